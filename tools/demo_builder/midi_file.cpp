/*
 * Builds the file as one byte string: header, conductor track, then the parts in their order in
 * the piece. Each track gathers events at absolute ticks; Chunk sorts them, turns the ticks into
 * deltas and adds the end marker and byte count. A note that cannot sound within the piece throws
 * a runtime_error.
 */
#include "midi_file.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

struct Event {
  int tick;
  int order; // at one tick: set-up first, then note-offs, then note-ons
  std::string bytes;
};

void PutBig(std::string &out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutVariable(std::string &out, uint32_t value) {
  // Five groups of seven bits hold any 32-bit value. The groups are collected lowest first and
  // written in reverse: 480 becomes 0x83 0x60, the high bit meaning that more follows.
  uint8_t buffer[5];
  int n = 0;
  buffer[n++] = value & 0x7F;
  while (value >>= 7)
    buffer[n++] = 0x80 | (value & 0x7F);
  while (n)
    out.push_back(static_cast<char>(buffer[--n]));
}

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values)
    bytes.push_back(static_cast<char>(v & 0xFF));
  return bytes;
}

std::string Meta(int type, const std::string &data) {
  // The length takes a single byte, so data must stay below 128 bytes.
  return Bytes({0xFF, type, static_cast<int>(data.size())}) + data;
}

std::string Chunk(std::vector<Event> events, int endTick) {
  // Stability keeps events of equal tick and order as they were added.
  std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
    return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
  });
  std::string body;
  int now = 0;
  for (const Event &e : events) {
    PutVariable(body, e.tick - now);
    body += e.bytes;
    now = e.tick;
  }
  // endTick must not precede the last event, or the unsigned delta wraps to a huge value.
  PutVariable(body, endTick - now);
  // The explicit length keeps the final zero byte, which would otherwise end the string.
  body += std::string("\xFF\x2F\x00", 3);
  std::string chunk = "MTrk";
  PutBig(chunk, static_cast<uint32_t>(body.size()), 4);
  return chunk + body;
}

std::string ConductorTrack(const Piece &piece) {
  // Whole microseconds, rounded down: 116 beats a minute gives 517241.
  const int microsPerQuarter = 60000000 / piece.bpm;
  const std::vector<Event> events{
      {0, 0, Meta(0x03, piece.name)},
      {0, 0, Meta(0x58, Bytes({piece.beatsPerBar, 2, 24, 8}))},
      {0, 0, Meta(0x59, Bytes({piece.keySharps, 0}))},
      {0, 0, Meta(0x51, Bytes({microsPerQuarter >> 16, microsPerQuarter >> 8, microsPerQuarter}))}};
  return Chunk(events, piece.EndTick());
}

std::string PartTrack(const Part &part, int endTick) {
  const int ch = part.channel;
  std::vector<Event> events{{0, 0, Meta(0x03, part.name)},
                            {0, 0, Bytes({0xB0 | ch, 7, part.volume})},
                            {0, 0, Bytes({0xB0 | ch, 10, part.pan})},
                            {0, 0, Bytes({0xB0 | ch, 91, part.reverb})},
                            {0, 0, Bytes({0xB0 | ch, 93, part.chorus})}};
  // Channel 9 is percussion in General MIDI, where the key picks the instrument.
  if (part.channel != 9)
    events.push_back({0, 0, Bytes({0xC0 | ch, part.program})});
  // A key struck again while it sounds is released first, as a player would.
  std::vector<Note> notes = part.notes;
  // Sorting by key, then start, puts successive strikes of one key side by side.
  std::stable_sort(notes.begin(), notes.end(), [](const Note &a, const Note &b) {
    return std::tie(a.key, a.start) < std::tie(b.key, b.start);
  });
  // A note at tick 0 lasting 480 is cut to 240 if its key returns at 240. Two equal starts leave a
  // length of zero, which the check below rejects.
  for (size_t i = 0; i + 1 < notes.size(); ++i)
    if (notes[i + 1].key == notes[i].key)
      notes[i].length = std::min(notes[i].length, notes[i + 1].start - notes[i].start);
  for (const Note &n : notes) {
    const int end = std::min(n.start + n.length, endTick);
    if (n.start < 0 || n.start >= end || n.key < 0 || n.key > 127)
      throw std::runtime_error("note out of the piece in part " + part.name);
    // Velocity is at least 1 because a note-on with velocity 0 means a release.
    events.push_back({n.start, 2, Bytes({0x90 | ch, n.key, std::clamp(n.velocity, 1, 127)})});
    events.push_back({end, 1, Bytes({0x80 | ch, n.key, 64})});
  }
  return Chunk(events, endTick);
}

} // namespace

std::string EncodeMidiFile(const Piece &piece) {
  std::string file = "MThd";
  PutBig(file, 6, 4);
  PutBig(file, 1, 2);
  PutBig(file, static_cast<uint32_t>(piece.parts.size() + 1), 2);
  PutBig(file, kTicksPerQuarter, 2);
  file += ConductorTrack(piece);
  for (const Part &part : piece.parts)
    file += PartTrack(part, piece.EndTick());
  return file;
}
