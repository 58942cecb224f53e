/*
 * Turns a list of notes into the bytes of a complete MIDI file. Each note becomes an on and an off
 * event in one sorted timeline, which is written as the time since the previous event, key and
 * velocity. The track is built before the headers because its chunk header stores its length.
 */
#include "support/midi_writer.h"

#include <algorithm>

namespace {

struct TimedEvent {
  uint32_t tick;
  bool on;
  uint8_t key;
  uint8_t velocity;
};

// Writes the high byte first, as MIDI headers require: 480 in two bytes is 01 E0.
void AppendNumber(std::string &out, uint32_t value, int size) {
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
    out += static_cast<char>((value >> shift) & 0xFF);
}

// Collects groups of 7 bits from the low end, then appends them reversed. The top bit marks every
// byte but the last: 480 becomes 83 60.
void AppendVariableLength(std::string &out, uint32_t value) {
  std::string reversed(1, static_cast<char>(value & 0x7F));
  while (value >>= 7)
    reversed += static_cast<char>(0x80 | (value & 0x7F));
  out.append(reversed.rbegin(), reversed.rend());
}

std::vector<TimedEvent> Timeline(const std::vector<MidiNote> &notes) {
  std::vector<TimedEvent> events;
  for (const auto &note : notes) {
    events.push_back({note.start, true, note.key, note.velocity});
    events.push_back({note.start + note.length, false, note.key, 0});
  }
  // At the same tick a note ends before the next one starts.
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent &a, const TimedEvent &b) {
    return a.tick != b.tick ? a.tick < b.tick : !a.on && b.on;
  });
  return events;
}

} // namespace

std::string MidiFileBytes(const std::vector<MidiNote> &notes, uint8_t program,
                          uint16_t ticksPerQuarter) {
  std::string track = {0, static_cast<char>(0xC0), static_cast<char>(program)};
  uint32_t tick = 0;
  bool statusSent = false;
  for (const auto &event : Timeline(notes)) {
    AppendVariableLength(track, event.tick - tick);
    tick = event.tick;
    if (!statusSent)
      track += static_cast<char>(0x90);
    statusSent = true;
    track += static_cast<char>(event.key);
    track += static_cast<char>(event.velocity);
  }
  // The explicit length is needed because the literal starts with a zero byte, which would
  // otherwise end it at once.
  track += std::string("\x00\xFF\x2F\x00", 4);

  std::string file = "MThd";
  AppendNumber(file, 6, 4);
  AppendNumber(file, 0, 2);
  AppendNumber(file, 1, 2);
  AppendNumber(file, ticksPerQuarter, 2);
  file += "MTrk";
  AppendNumber(file, static_cast<uint32_t>(track.size()), 4);
  return file + track;
}
