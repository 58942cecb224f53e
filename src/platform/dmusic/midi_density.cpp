#include "platform/dmusic/midi_density.h"

bool MidiDensity::Event(uint64_t tick) {
  atLastTick_ = tick == lastTick_ ? atLastTick_ + 1 : 1;
  lastTick_ = tick;
  if (atLastTick_ > kMaxMidiEventsATick)
    return false;
  // A ring of the last events' times: the one it overwrites came that many events ago.
  const double now = Seconds(tick);
  const size_t slot = count_ % kMaxMidiEventsASecond;
  ++count_;
  if (recent_.size() < static_cast<size_t>(kMaxMidiEventsASecond)) {
    recent_.push_back(now);
    return true;
  }
  if (now - recent_[slot] < 1)
    return false;
  recent_[slot] = now;
  return true;
}

void MidiDensity::Tempo(uint64_t tick, uint32_t microsecondsPerQuarter) {
  tempoSeconds_ = Seconds(tick);
  tempoTick_ = tick;
  secondsPerTick_ = microsecondsPerQuarter / 1e6 / division_;
}

bool MidiDensity::Repeatable(uint64_t lengthTicks, size_t bytes) const {
  const double seconds = Seconds(lengthTicks);
  return static_cast<double>(bytes) <= kMaxMidiBytesASecond * seconds &&
         (seconds >= 1 || static_cast<double>(count_) <= kMaxMidiEventsASecond * seconds);
}

double MidiDensity::Seconds(uint64_t tick) const {
  return tempoSeconds_ + static_cast<double>(tick - tempoTick_) * secondsPerTick_;
}
