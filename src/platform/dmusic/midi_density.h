// How densely a piece's events come, all its tracks together in the order they play.
// FluidSynth's player sends every event that falls in one 1.5 ms block of audio at
// once, and parses the whole file again each time it repeats it: a note storm, or a
// big file of a few milliseconds played over and over, would take the synth far more
// than the time it plays. Such music is refused as broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Far above any real piece. A General MIDI file sets up its 16 channels (a bank, a
// program, a dozen controllers each) and strikes its first chords in a few hundred
// events at one tick; a dense orchestral piece, its controllers swept, plays a few
// thousand events a second; and a file is some kilobytes a minute.
inline constexpr int kMaxMidiEventsATick = 2048;
inline constexpr int kMaxMidiEventsASecond = 32768;
inline constexpr double kMaxMidiBytesASecond = 1 << 20;

class MidiDensity {
public:
  explicit MidiDensity(uint16_t division) : division_(division) {}

  // The next event, at a tick no earlier than the last one's; false once more than
  // the caps have come at one tick or within a second.
  bool Event(uint64_t tick);
  void Tempo(uint64_t tick, uint32_t microsecondsPerQuarter);
  // Once every event is counted: whether the piece, `lengthTicks` long and of `bytes`,
  // stays within the caps when it repeats (a piece shorter than a second repeats
  // more than once in one).
  bool Repeatable(uint64_t lengthTicks, size_t bytes) const;

private:
  double Seconds(uint64_t tick) const;

  const uint16_t division_;
  uint64_t tempoTick_ = 0;
  double tempoSeconds_ = 0;                 // at tempoTick_
  double secondsPerTick_ = 0.5 / division_; // the files' default: 120 beats a minute
  uint64_t lastTick_ = 0;
  int atLastTick_ = 0;
  uint64_t count_ = 0;
  std::vector<double> recent_; // the times of the last events, kMaxMidiEventsASecond at most
};
