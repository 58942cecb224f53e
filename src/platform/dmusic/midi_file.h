// Standard MIDI files: whether bytes are one, and how long it plays.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct MidiFileShape {
  uint32_t lengthTicks; // the end of the longest track
  uint16_t division;    // the header's ticks a quarter note
  // By channel, the program its first note plays with: the last program change at or
  // before that note, else 0; -1 for a channel without notes.
  std::array<int8_t, 16> channelPrograms;
};

// Called by the loader: nothing when the bytes are not a well-formed standard MIDI file
// (header, every track the header announces, every event inside its track) that the
// synth can play: one of no length, with an SMPTE time division, with more than 127
// tracks, or whose events come too densely (midi_density.h) is refused too.
std::optional<MidiFileShape> ReadMidiFileShape(const std::string &bytes);
