// Standard MIDI files: whether bytes are one, and how long it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct MidiFileShape {
  uint32_t lengthTicks; // the end of the longest track
  uint16_t division;    // the header's time division, as stored
};

// Called by the loader: nothing when the bytes are not a well-formed standard MIDI file
// (header, every track the header announces, every event inside its track).
std::optional<MidiFileShape> ReadMidiFileShape(const std::string &bytes);
