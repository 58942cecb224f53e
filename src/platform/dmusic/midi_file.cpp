#include "platform/dmusic/midi_file.h"

#include <algorithm>
#include <array>
#include <functional>
#include <queue>
#include <vector>

#include "platform/dmusic/midi_density.h"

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

// Where one track's walk has come to.
struct TrackWalk {
  ByteReader track;
  uint64_t tick = 0; // of the next event, once its delta time is read
  uint8_t runningStatus = 0;
  bool ended = false; // at the end-of-track event
  bool done = false;  // no event left
};

// The meta event after its type: a tempo tells the density.
bool ReadMeta(TrackWalk &walk, uint32_t type, MidiDensity &density) {
  auto length = walk.track.VariableLength();
  if (!length)
    return false;
  walk.ended = type == 0x2F;
  if (type != 0x51 || *length != 3)
    return walk.track.Skip(*length);
  auto tempo = walk.track.Number(3);
  if (tempo)
    density.Tempo(walk.tick, *tempo);
  return tempo.has_value();
}

// A channel event's data, the first byte already read when the status was running;
// false when it is cut short or switches programs too often.
bool ReadChannelEvent(TrackWalk &walk, uint8_t status, std::optional<uint32_t> first,
                      ChannelStarts &starts, MidiDensity &density) {
  walk.runningStatus = status;
  const uint8_t kind = status & 0xF0;
  const int channel = status & 0x0F;
  const auto data0 = first ? first : walk.track.Number(1);
  const auto data1 =
      kind == 0xC0 || kind == 0xD0 ? std::optional<uint32_t>(0) : walk.track.Number(1);
  if (!data0 || !data1)
    return false;
  if (kind == 0x90 && *data1 > 0)
    starts.Note(channel, walk.tick);
  if (kind == 0xB0)
    density.BankSelect(channel, static_cast<int>(*data0 & 0x7F), static_cast<int>(*data1 & 0x7F));
  if (kind != 0xC0)
    return true;
  const int program = static_cast<int>(*data0 & 0x7F);
  starts.ProgramChange(channel, walk.tick, program);
  return density.ProgramChange(walk.tick, channel, program);
}

// The event after its delta time; false when it is malformed or comes too densely.
bool ReadEvent(TrackWalk &walk, ChannelStarts &starts, MidiDensity &density) {
  ByteReader &track = walk.track;
  auto first = track.Number(1);
  if (!first)
    return false;
  uint8_t status = static_cast<uint8_t>(*first);
  bool running = status < 0x80;
  if (running) {
    if (walk.runningStatus == 0)
      return false;
    status = walk.runningStatus;
  }
  if (status == 0xFF) {
    auto type = track.Number(1);
    return type && ReadMeta(walk, *type, density);
  }
  if (status == 0xF0 || status == 0xF7) {
    auto length = track.VariableLength();
    return length && track.Skip(*length);
  }
  if (status >= 0xF0)
    return false;
  return ReadChannelEvent(walk, status, running ? first : std::nullopt, starts, density);
}

// Every track's events in the order they play, by tick: the end of the longest track,
// or nothing when one is malformed or the events come too densely.
class TrackMerge {
public:
  TrackMerge(ChannelStarts &starts, MidiDensity &density) : starts_(starts), density_(density) {}

  bool Add(ByteReader track) {
    walks_.push_back({track});
    const size_t index = walks_.size() - 1;
    if (!ReadDelta(index))
      return false;
    if (!walks_[index].done)
      next_.push({walks_[index].tick, index});
    return true;
  }

  // A track's events are read one after another until another track's are due.
  std::optional<uint64_t> Walk() {
    while (!next_.empty()) {
      const size_t index = next_.top().second;
      next_.pop();
      TrackWalk &walk = walks_[index];
      do {
        if (!ReadEvent(walk, starts_, density_) || !density_.Event(walk.tick) || !ReadDelta(index))
          return std::nullopt;
      } while (!walk.done && (next_.empty() || walk.tick <= next_.top().first));
      if (!walk.done)
        next_.push({walk.tick, index});
    }
    return length_;
  }

private:
  // The tick of the track's next event, or its end.
  bool ReadDelta(size_t index) {
    TrackWalk &walk = walks_[index];
    walk.done = walk.track.AtEnd() || walk.ended;
    if (walk.done) {
      length_ = std::max(length_, walk.tick);
      return true;
    }
    auto delta = walk.track.VariableLength();
    if (!delta)
      return false;
    walk.tick += *delta;
    return true;
  }

  using Next = std::pair<uint64_t, size_t>; // tick, track
  ChannelStarts &starts_;
  MidiDensity &density_;
  std::vector<TrackWalk> walks_;
  std::priority_queue<Next, std::vector<Next>, std::greater<>> next_;
  uint64_t length_ = 0;
};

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

  ChannelStarts starts;
  MidiDensity density(static_cast<uint16_t>(*division));
  TrackMerge merge(starts, density);
  for (uint32_t found = 0; found < *tracks;) {
    bool isTrack = file.Tag("MTrk");
    if (!isTrack && !file.Skip(4))
      return std::nullopt;
    auto length = file.Number(4);
    if (!length)
      return std::nullopt;
    size_t begin = file.Offset();
    if (!file.Skip(*length))
      return std::nullopt;
    if (!isTrack)
      continue;
    if (!merge.Add(ByteReader(bytes, begin, begin + *length)))
      return std::nullopt;
    ++found;
  }
  auto lengthTicks = merge.Walk();
  // A piece that takes no time could never be repeated.
  if (!lengthTicks || *lengthTicks == 0 || !density.Repeatable(*lengthTicks, bytes.size()))
    return std::nullopt;
  return MidiFileShape{static_cast<uint32_t>(std::min<uint64_t>(*lengthTicks, UINT32_MAX)),
                       static_cast<uint16_t>(*division), starts.Programs()};
}
