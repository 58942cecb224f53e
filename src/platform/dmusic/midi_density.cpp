/*
 * Turns ticks into seconds by the latest tempo and holds events and preset switches to their caps
 * as they are fed in play order. Ticks must never run backwards, since they are subtracted
 * unsigned; Repeatable then judges the finished piece by its totals.
 */
#include "platform/dmusic/midi_density.h"

bool MidiDensity::Window::Add(double seconds) {
  const size_t slot = count_ % cap_;
  ++count_;
  if (times_.size() < static_cast<size_t>(cap_)) {
    times_.push_back(seconds);
    return true;
  }
  // With a cap of 32, the 33rd entry lands on slot 0 and is refused if less than a second after
  // the first; exactly one second passes.
  if (seconds - times_[slot] < 1)
    return false;
  times_[slot] = seconds;
  return true;
}

bool MidiDensity::Event(uint64_t tick) {
  atLastTick_ = tick == lastTick_ ? atLastTick_ + 1 : 1;
  lastTick_ = tick;
  return atLastTick_ <= kMaxMidiEventsATick && events_.Add(Seconds(tick));
}

void MidiDensity::BankSelect(int channel, int controller, int value) {
  if (controller == 0)
    bank_[channel] = (value << 7) | (bank_[channel] & 0x7F);
  else if (controller == 32)
    bank_[channel] = (bank_[channel] & ~0x7F) | value;
}

bool MidiDensity::ProgramChange(uint64_t tick, int channel, int program) {
  const int preset = (bank_[channel] << 7) | program;
  const bool first = preset_[channel] < 0;
  if (first)
    firstPreset_[channel] = preset;
  const bool switched = !first && preset != preset_[channel];
  preset_[channel] = preset;
  return !switched || switches_.Add(Seconds(tick));
}

void MidiDensity::Tempo(uint64_t tick, uint32_t microsecondsPerQuarter) {
  // Must come first: Seconds still needs the old tempo's tick and rate.
  tempoSeconds_ = Seconds(tick);
  tempoTick_ = tick;
  secondsPerTick_ = microsecondsPerQuarter / 1e6 / division_;
}

// A repeat turns back each channel that ended on another preset than it began with.
bool MidiDensity::Repeatable(uint64_t lengthTicks, size_t bytes) const {
  const double seconds = Seconds(lengthTicks);
  uint64_t switches = switches_.Count();
  for (size_t channel = 0; channel < preset_.size(); ++channel)
    switches += preset_[channel] != firstPreset_[channel];
  // A half-second piece may have 524288 bytes, 16384 events and 16 switches; from one second up,
  // only bytes are checked here.
  return static_cast<double>(bytes) <= kMaxMidiBytesASecond * seconds &&
         (seconds >= 1 ||
          (static_cast<double>(events_.Count()) <= kMaxMidiEventsASecond * seconds &&
           static_cast<double>(switches) <= kMaxMidiSwitchesASecond * seconds));
}

double MidiDensity::Seconds(uint64_t tick) const {
  return tempoSeconds_ + static_cast<double>(tick - tempoTick_) * secondsPerTick_;
}
