/*
 * Checks that a string is a well-formed MIDI file and works out its length and each channel's
 * starting program, playing nothing. The header is read first, then chunk after chunk; a track
 * gets a reader confined to its own bytes and is walked event by event with a running tick. Notes
 * and program changes of all tracks gather in one collector, asked for its answer after the last
 * track. A failed read ends the whole check with an empty result.
 */
#include "platform/dmusic/midi_file.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr uint32_t kMaxTracks = 127;

// Reads big-endian numbers and variable-length quantities, failing past the end.
class ByteReader {
public:
  ByteReader(const std::string &bytes, size_t begin, size_t end)
      : bytes_(bytes), at_(begin), end_(end) {}

  bool AtEnd() const { return at_ >= end_; }
  size_t Offset() const { return at_; }

  std::optional<uint32_t> Number(int size) {
    if (end_ - at_ < static_cast<size_t>(size))
      return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
      value = (value << 8) | static_cast<uint8_t>(bytes_[at_++]);
    return value;
  }

  // At most four bytes, as the file format allows.
  std::optional<uint32_t> VariableLength() {
    // Seven bits a byte, high ones first; a set top bit means another follows: 0x81 0x00 gives (1
    // << 7) | 0 = 128.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      auto byte = Number(1);
      if (!byte)
        return std::nullopt;
      value = (value << 7) | (*byte & 0x7F);
      if ((*byte & 0x80) == 0)
        return value;
    }
    return std::nullopt;
  }

  bool Skip(uint32_t count) {
    if (end_ - at_ < count)
      return false;
    at_ += count;
    return true;
  }

  // Moves on only when the tag matches, so a caller can still skip the four bytes of another.
  bool Tag(const char *tag) {
    if (end_ - at_ < 4 || bytes_.compare(at_, 4, tag) != 0)
      return false;
    at_ += 4;
    return true;
  }

private:
  const std::string &bytes_;
  // Never more than end_: each read checks what is left before it moves, so end_ - at_ cannot wrap
  // around.
  size_t at_;
  size_t end_;
};

// What a channel's first note plays with.
struct ChannelStart {
  uint64_t firstNote = UINT64_MAX; // tick
  uint64_t programTick = 0;        // of the last program change at or before it
  int program = 0;
};

// A track's notes and program changes, by channel and tick.
class ChannelStarts {
public:
  void Note(int channel, uint64_t tick) {
    ChannelStart &start = starts_[channel];
    start.firstNote = std::min(start.firstNote, tick);
  }
  // Only recorded here: a track walked later can still bring an earlier first note, which decides
  // the changes that count.
  void ProgramChange(int channel, uint64_t tick, int program) {
    changes_.push_back({channel, tick, program});
  }
  // Once every track has been walked.
  std::array<int8_t, 16> Programs() {
    // Keeps the latest change not after the first note: with that note at 480 and changes at 0,
    // 240 and 960, the one at 240 wins. Of two at the same tick, the one recorded last does.
    for (const Change &change : changes_) {
      ChannelStart &start = starts_[change.channel];
      if (change.tick <= start.firstNote && change.tick >= start.programTick) {
        start.programTick = change.tick;
        start.program = change.program;
      }
    }
    std::array<int8_t, 16> programs;
    for (size_t channel = 0; channel < programs.size(); ++channel)
      programs[channel] = starts_[channel].firstNote == UINT64_MAX
                              ? int8_t{-1}
                              : static_cast<int8_t>(starts_[channel].program);
    return programs;
  }

private:
  struct Change {
    int channel;
    uint64_t tick;
    int program;
  };
  std::array<ChannelStart, 16> starts_{};
  std::vector<Change> changes_;
};

// One event after its delta time, at `tick`; false when it is malformed. Sets `ended`
// at the end-of-track event.
bool ReadEvent(ByteReader &track, uint64_t tick, uint8_t &runningStatus, ChannelStarts &starts,
               bool &ended) {
  auto first = track.Number(1);
  if (!first)
    return false;
  uint8_t status = static_cast<uint8_t>(*first);
  bool running = status < 0x80;
  // A byte below 0x80 is already data, and the last channel status applies again: after 0x90, the
  // bytes 3C 40 are note 60 at velocity 64.
  if (running) {
    if (runningStatus == 0)
      return false;
    status = runningStatus;
  }
  if (status == 0xFF) {
    auto type = track.Number(1);
    auto length = track.VariableLength();
    ended = type && *type == 0x2F;
    return length && track.Skip(*length);
  }
  if (status == 0xF0 || status == 0xF7) {
    auto length = track.VariableLength();
    return length && track.Skip(*length);
  }
  if (status >= 0xF0)
    return false;
  runningStatus = status;
  uint8_t kind = status & 0xF0;
  int dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
  std::optional<uint32_t> data[2] = {running ? first : track.Number(1)};
  if (dataBytes == 2)
    data[1] = track.Number(1);
  if (!data[0] || (dataBytes == 2 && !data[1]))
    return false;
  int channel = status & 0x0F;
  // A note-on with velocity 0 is a note-off in MIDI and starts nothing.
  if (kind == 0x90 && *data[1] > 0)
    starts.Note(channel, tick);
  if (kind == 0xC0)
    starts.ProgramChange(channel, tick, static_cast<int>(*data[0] & 0x7F));
  return true;
}

// The tick of the track's end, or nothing when it is malformed.
std::optional<uint32_t> WalkTrack(ByteReader track, ChannelStarts &starts) {
  uint64_t tick = 0;
  uint8_t runningStatus = 0;
  bool ended = false;
  // Bytes after an end-of-track event are not looked at; a track without one passes if its last
  // event ends exactly with the chunk.
  while (!track.AtEnd() && !ended) {
    auto delta = track.VariableLength();
    if (!delta)
      return std::nullopt;
    tick += *delta;
    if (!ReadEvent(track, tick, runningStatus, starts, ended))
      return std::nullopt;
  }
  // Summed in 64 bits and capped, so a very long track cannot wrap round to a short length.
  return static_cast<uint32_t>(std::min<uint64_t>(tick, UINT32_MAX));
}

} // namespace

std::optional<MidiFileShape> ReadMidiFileShape(const std::string &bytes) {
  ByteReader file(bytes, 0, bytes.size());
  if (!file.Tag("MThd"))
    return std::nullopt;
  auto headerLength = file.Number(4);
  if (!headerLength || *headerLength < 6)
    return std::nullopt;
  auto format = file.Number(2);
  auto tracks = file.Number(2);
  auto division = file.Number(2);
  // FluidSynth's player can time neither SMPTE divisions nor more tracks than it holds.
  if (!format || !tracks || !division || *format > 2 || *tracks == 0 || *tracks > kMaxTracks ||
      *division == 0 || (*division & 0x8000) != 0 || !file.Skip(*headerLength - 6))
    return std::nullopt;

  MidiFileShape shape{0, static_cast<uint16_t>(*division), {}};
  ChannelStarts starts;
  // Only MTrk chunks count towards the announced number. Each pass fails or consumes at least
  // eight bytes, so the loop ends.
  for (uint32_t found = 0; found < *tracks;) {
    bool isTrack = file.Tag("MTrk");
    if (!isTrack && !file.Skip(4))
      return std::nullopt;
    auto length = file.Number(4);
    if (!length)
      return std::nullopt;
    size_t begin = file.Offset();
    // Skipping first proves that the whole chunk lies in the file, which gives the track's reader
    // valid bounds.
    if (!file.Skip(*length))
      return std::nullopt;
    if (!isTrack)
      continue;
    auto trackLength = WalkTrack(ByteReader(bytes, begin, begin + *length), starts);
    if (!trackLength)
      return std::nullopt;
    shape.lengthTicks = std::max(shape.lengthTicks, *trackLength);
    ++found;
  }
  // A piece that takes no time could never be repeated.
  if (shape.lengthTicks == 0)
    return std::nullopt;
  shape.channelPrograms = starts.Programs();
  return shape;
}
