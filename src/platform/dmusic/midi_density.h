// How densely a piece's events come, all its tracks together in the order they play.
// FluidSynth's player sends every event that falls in one 1.5 ms block of audio at
// once, and parses the whole file again each time it repeats it: a note storm, or a
// big file of a few milliseconds played over and over, would take the synth far more
// than the time it plays. Such music is refused as broken.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Far above any real piece. A General MIDI file sets up its 16 channels (a bank, a
// program, a dozen controllers each) and strikes its first chords in a few hundred
// events at one tick; a dense orchestral piece, its controllers swept, plays a few
// thousand events a second, and turns a channel to another instrument a few times a
// minute; and a file is some kilobytes a minute.
inline constexpr int kMaxMidiEventsATick = 2048;
inline constexpr int kMaxMidiEventsASecond = 32768;
inline constexpr double kMaxMidiBytesASecond = 1 << 20;
// A channel turned to another preset has the synth load its samples: up to 6 ms of
// the large soundfont's.
inline constexpr int kMaxMidiSwitchesASecond = 32;

class MidiDensity {
public:
  explicit MidiDensity(uint16_t division) : division_(division) {}

  // The next event, at a tick no earlier than the last one's; false once more than
  // the caps have come at one tick or within a second.
  bool Event(uint64_t tick);
  void Tempo(uint64_t tick, uint32_t microsecondsPerQuarter);
  // A bank select (controller 0 or 32) chooses the bank of the channel's next program.
  void BankSelect(int channel, int controller, int value);
  // False once more than kMaxMidiSwitchesASecond channels were switched within a
  // second. A channel's first program is no switch: the synth chooses it at the start.
  bool ProgramChange(uint64_t tick, int channel, int program);
  // Once every event is counted: whether the piece, `lengthTicks` long and of `bytes`,
  // stays within the caps when it repeats (a piece shorter than a second repeats
  // more than once in one).
  bool Repeatable(uint64_t lengthTicks, size_t bytes) const;

private:
  // A ring of the times of the last `cap` events of a kind: false when the one it
  // overwrites came less than a second before.
  class Window {
  public:
    explicit Window(int cap) : cap_(cap) {}
    bool Add(double seconds);
    uint64_t Count() const { return count_; }

  private:
    const int cap_;
    uint64_t count_ = 0;
    std::vector<double> times_;
  };

  double Seconds(uint64_t tick) const;

  const uint16_t division_;
  uint64_t tempoTick_ = 0;
  double tempoSeconds_ = 0;                 // at tempoTick_
  double secondsPerTick_ = 0.5 / division_; // the files' default: 120 beats a minute
  uint64_t lastTick_ = 0;
  int atLastTick_ = 0;
  Window events_{kMaxMidiEventsASecond};
  Window switches_{kMaxMidiSwitchesASecond};
  std::array<int, 16> bank_{};                // by channel: MSB << 7 | LSB
  std::array<int, 16> firstPreset_ = Unset(); // by channel: bank << 7 | program
  std::array<int, 16> preset_ = Unset();

  static std::array<int, 16> Unset() {
    std::array<int, 16> presets;
    presets.fill(-1);
    return presets;
  }
};
