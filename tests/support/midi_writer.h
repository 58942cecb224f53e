// Small standard MIDI files for fixtures: one track (format 0) on channel 0, at the
// files' default tempo of 120 beats a minute.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MidiNote {
  uint32_t start;  // ticks
  uint32_t length; // ticks
  uint8_t key;
  uint8_t velocity = 100;
};

// The notes with one General MIDI program; note-offs are note-ons of velocity 0 in
// running status, as many files write them.
std::string MidiFileBytes(const std::vector<MidiNote> &notes, uint8_t program = 0,
                          uint16_t ticksPerQuarter = 480);
