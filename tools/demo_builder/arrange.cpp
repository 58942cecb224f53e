/*
 * Turns chord changes into lists of notes timed in ticks, then shapes their loudness. The chordal
 * parts take their keys from Voicing, while bass notes are placed directly by Nearest; notes made
 * from a chord are cut off at its end. Phrase and Shade then change velocities in place, and
 * Concat joins the finished lines. Phrase measures the pitch range of the list it is given, so it
 * belongs on a single line before joining.
 */
#include "arrange.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Finds the key at or below `centre` first, then goes up an octave if that lies more than 6 away,
// so results run from centre - 6 to centre + 5. Around 60, pitch class 7 gives 55, while 4 gives
// 52 and then 64. The added 12 keeps the remainder from going negative.
int Nearest(int pitchClass, int centre) {
  int key = centre - ((centre - pitchClass) % 12 + 12) % 12;
  if (centre - key > 6)
    key += 12;
  return key;
}

// A gentle lift on the first beat of each chord and on the beats.
int Accent(int tick, int chordStart) {
  // Beats count from the chord's start, not from the bar.
  if (tick == chordStart)
    return 8;
  return (tick - chordStart) % kTicksPerQuarter == 0 ? 3 : 0;
}

} // namespace

// Tones 0, 4 and 7 around 60 become 55, 60, 64. Tones landing on the same key are kept once, so
// the result can be shorter than the chord.
std::vector<int> Voicing(const Chord &chord, int centre) {
  std::vector<int> keys;
  for (int pc : chord.tones)
    keys.push_back(Nearest(pc, centre));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

std::vector<Note> Pad(const std::vector<Chord> &chords, int centre, int velocity) {
  std::vector<Note> notes;
  for (const Chord &c : chords)
    for (int key : Voicing(c, centre))
      notes.push_back({key, c.start, c.length, velocity});
  return notes;
}

std::vector<Note> Arpeggio(const std::vector<Chord> &chords, int centre, int bassCentre,
                           const std::vector<int> &pattern, int step, int velocity, int ring) {
  std::vector<Note> notes;
  for (const Chord &c : chords) {
    const std::vector<int> voicing = Voicing(c, centre);
    const int n = static_cast<int>(voicing.size());
    int k = 0;
    // `step` must be positive for the loop to advance, and `pattern` must hold at least one entry.
    for (int t = c.start; t < c.start + c.length; t += step, ++k) {
      const int index = pattern[k % pattern.size()];
      // Index 4 in the voicing 55, 60, 64 is 60 plus one octave, 72. The chord needs a tone for
      // any index that is not negative.
      const int key =
          index < 0 ? Nearest(c.bass, bassCentre) : voicing[index % n] + 12 * (index / n);
      const int length = std::min(step * ring, c.start + c.length - t);
      notes.push_back({key, t, length, velocity + Accent(t, c.start)});
    }
  }
  return notes;
}

std::vector<Note> BassLine(const std::vector<Chord> &chords, int centre,
                           const std::vector<Hit> &pattern, int velocity) {
  std::vector<Note> notes;
  for (const Chord &c : chords)
    for (const Hit &h : pattern) {
      const int t = c.start + h.offset * kSixteenth;
      // Hits past the chord's end are dropped, so one pattern serves short and long chords.
      if (t >= c.start + c.length)
        continue;
      const int root = Nearest(c.bass, centre);
      // Centring on root + 6 limits the fifth to root through root + 11, so it never falls below
      // the bass note: over bass 36 of a chord rooted on 0 it is 43. Here `root` is the key of the
      // bass note, which may differ from the chord's root.
      const int key = h.degree == 0   ? root
                      : h.degree == 1 ? Nearest((c.root + 7) % 12, root + 6)
                                      : root + 12;
      notes.push_back({key, t, std::min(h.length * kSixteenth, c.start + c.length - t),
                       velocity + Accent(t, c.start)});
    }
  return notes;
}

std::vector<Note> Strum(const std::vector<Chord> &chords, int centre,
                        const std::vector<Hit> &pattern, int velocity, int spread) {
  std::vector<Note> notes;
  for (const Chord &c : chords) {
    const std::vector<int> voicing = Voicing(c, centre);
    for (const Hit &h : pattern) {
      const int t = c.start + h.offset * kSixteenth;
      if (t >= c.start + c.length)
        continue;
      for (size_t i = 0; i < voicing.size(); ++i) {
        // Later strings start later but all stop together, and one that would start at or after
        // the stop is left out. The accent comes from the hit's own time, so the delay does not
        // lose it.
        const int at = t + static_cast<int>(i) * spread;
        const int end = std::min(t + h.length * kSixteenth, c.start + c.length);
        if (at < end)
          notes.push_back(
              {voicing[i], at, end - at, velocity + Accent(t, c.start) - static_cast<int>(i) * 2});
      }
    }
  }
  return notes;
}

std::vector<Note> Drums(int key, const std::string &steps, int fromBar, int toBar, int barTicks,
                        int velocity) {
  std::vector<Note> notes;
  const int count = static_cast<int>(steps.size());
  for (int bar = fromBar; bar < toBar; ++bar)
    for (int i = 0; i < count; ++i) {
      if (steps[i] != 'x' && steps[i] != 'o')
        continue;
      // Multiplying before dividing keeps rounding from adding up when the bar does not divide
      // evenly by the step count.
      const int t = bar * barTicks + i * barTicks / count;
      notes.push_back({key, t, kSixteenth / 2, steps[i] == 'x' ? velocity : velocity * 2 / 3});
    }
  return notes;
}

void Phrase(std::vector<Note> &notes, int phraseTicks, int swell, int contour) {
  if (notes.empty())
    return;
  int lowest = 127, highest = 0;
  for (const Note &n : notes) {
    lowest = std::min(lowest, n.key);
    highest = std::max(highest, n.key);
  }
  // The range is at least half a key, so a line on one pitch does not divide by zero; its height
  // is then 0.
  const double middle = (lowest + highest) / 2.0, range = std::max(1, highest - lowest) / 2.0;
  for (Note &n : notes) {
    const double place = static_cast<double>(n.start % phraseTicks) / phraseTicks;
    // Rises from 0 to 1 over the first 70% of the phrase and falls back over the rest. With half
    // taken off below, a swell of 10 runs from -5 at the start to +5 at the peak.
    const double rise = place < 0.7 ? place / 0.7 : (1 - place) / 0.3;
    const double height = (n.key - middle) / range;
    n.velocity = std::clamp(
        n.velocity + static_cast<int>(std::lround(swell * (rise - 0.5) + contour * height)), 1,
        127);
  }
}

// Goes by a note's start alone: one that began before `from` and still sounds is unchanged.
void Shade(std::vector<Note> &notes, int from, int to, int delta) {
  for (Note &n : notes)
    if (n.start >= from && n.start < to)
      n.velocity += delta;
}

// Keeps the order of the lines; the result is not sorted by time.
std::vector<Note> Concat(std::vector<std::vector<Note>> lines) {
  std::vector<Note> all;
  for (auto &line : lines)
    all.insert(all.end(), line.begin(), line.end());
  return all;
}
