// The sea at dusk: a slow piano song in D, strings underneath, the cello joining in the
// second half.
#include <algorithm>

#include "arrange.h"
#include "music.h"

Piece ComposeSunsetSea() {
  Piece piece{"Umi", 68, 4, 2, 16, {}};
  const int bar = piece.BarTicks();
  // Sixteen bars; a bar with two chords, such as "G A", shares its time between them.
  const std::vector<Chord> chords = ParseChords(
      "D | A/C# | Bm | G | Em7 | A | D/F# G | Em7 A | G | A | F#m | Bm | G | A | G A | Asus4 A7 |",
      bar);
  std::vector<Note> melody = ParseMelody(
      "f#5:6 e5:2 d5:4 a4:4 | e5:6 d5:2 c#5:4 a4:4 | d5:4 f#5:4 b5:6 a5:2 | g5:6 f#5:2 d5:8 |"
      "e5:4 g5:4 b5:4 a5:4 | a5:6 g5:2 e5:4 c#5:4 | d5:4 f#5:4 g5:4 b5:4 | b5:4 g5:4 a5:8 |"
      "b5:6 a5:2 g5:4 d5:4 | c#6:6 b5:2 a5:4 e5:4 | f#5:4 a5:4 c#6:6 b5:2 | d6:8 b5:4 f#5:4 |"
      "g5:6 a5:2 b5:4 d6:4 | e6:8 c#6:4 a5:4 | d6:4 b5:4 c#6:4 a5:4 | d5:8 c#5:4 e5:4 |",
      bar, 96);
  // The range is in ticks and spans the second eight bars, the half in which the cello plays; the
  // strings get the same range below.
  Shade(melody, 8 * bar, 16 * bar, 8);
  Phrase(melody, 2 * bar, 16, 6);
  std::vector<Note> accompaniment =
      Arpeggio(chords, 62, 45, {-1, 0, 1, 2, 1, 2, 3, 2}, kTicksPerQuarter / 2, 60, 3);
  Phrase(accompaniment, 4 * bar, 10);
  std::vector<Note> strings = Pad(chords, 62, 54);
  Shade(strings, 8 * bar, 16 * bar, 10);
  Phrase(strings, 4 * bar, 12);
  // One group of 16 sixteenths makes a note last the whole bar.
  std::vector<Note> cello = BassLine(chords, 38, {{0, 16, 0}}, 66);
  // The line is built for all the chords, then notes starting before bar 8 are dropped; one
  // exactly at 8 * bar stays.
  cello.erase(std::remove_if(cello.begin(), cello.end(),
                             [bar](const Note &n) { return n.start < 8 * bar; }),
              cello.end());
  // Both piano parts use program 0 but need separate channels to keep their own volumes.
  piece.parts = {{"Piano melody", 0, 0, 113, 64, 50, 0, melody},
                 {"Piano", 1, 0, 97, 60, 50, 0, accompaniment},
                 {"Strings", 2, 48, 93, 70, 80, 20, strings},
                 {"Cello", 3, 42, 89, 50, 60, 0, cello}};
  return piece;
}
