// Accompaniment made from chord changes: pads, broken chords, bass lines, strums and
// drum grooves, so that each piece's hand-written part is its melody.
#pragma once

#include <string>
#include <vector>

#include "score.h"

// The chord's tones, each at the octave nearest `centre`, lowest first.
std::vector<int> Voicing(const Chord &chord, int centre);

// Each chord held for its whole length.
std::vector<Note> Pad(const std::vector<Chord> &chords, int centre, int velocity);

// Broken chords: `pattern` indexes the voicing (counting on into the next octave; -1 is
// the chord's bass note near `bassCentre`), one index per `step` ticks, restarting with
// each chord. Notes ring for `ring` steps.
std::vector<Note> Arpeggio(const std::vector<Chord> &chords, int centre, int bassCentre,
                           const std::vector<int> &pattern, int step, int velocity, int ring = 1);

struct Hit {
  int offset, length; // sixteenths from the chord's start
  int degree;         // 0 the bass note, 1 the fifth above the root, 2 the octave
};
std::vector<Note> BassLine(const std::vector<Chord> &chords, int centre,
                           const std::vector<Hit> &pattern, int velocity);

// The voicing played as a strum: one hit per entry of `pattern` (degree unused), the
// strings sounding `spread` ticks apart.
std::vector<Note> Strum(const std::vector<Chord> &chords, int centre,
                        const std::vector<Hit> &pattern, int velocity, int spread);

// A drum line: `steps` has one character per sixteenth ('x' hit, 'o' soft hit), repeated
// over bars `fromBar` to `toBar` (exclusive).
std::vector<Note> Drums(int key, const std::string &steps, int fromBar, int toBar, int barTicks,
                        int velocity);

// Velocities that follow the phrase: in each phrase of `phraseTicks` the notes swell by
// up to `swell` towards its last third and ease off at its close, and of a line's notes
// the higher sound a little louder than the lower (up to `contour` either way).
void Phrase(std::vector<Note> &notes, int phraseTicks, int swell, int contour = 0);

// Notes in [from, to) ticks made louder or softer, for shaping sections.
void Shade(std::vector<Note> &notes, int from, int to, int delta);
std::vector<Note> Concat(std::vector<std::vector<Note>> lines);
