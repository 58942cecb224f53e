// Grandmother's old record: a minuet in G for harpsichord, in two voices.
#include "arrange.h"
#include "music.h"

// Sixteen bars of three beats. The durations are sixteenths, so each bar in both voices adds up to
// 12.
Piece ComposeOldMinuet() {
  Piece piece{"Classic", 104, 3, 1, 16, {}};
  const int bar = piece.BarTicks();
  std::vector<Note> upper = ParseMelody(
      "d5:4 g4:2 a4:2 b4:2 c5:2 | d5:4 g4:4 g4:4 | e5:4 c5:2 d5:2 e5:2 f#5:2 | g5:4 g4:4 g4:4 |"
      "c5:4 d5:2 c5:2 b4:2 a4:2 | b4:4 c5:2 b4:2 a4:2 g4:2 | f#4:4 g4:2 a4:2 b4:2 g4:2 | a4:12 |"
      "g5:4 e5:2 f#5:2 g5:2 e5:2 | f#5:4 d5:2 e5:2 f#5:2 d5:2 | e5:4 c5:2 d5:2 e5:2 c5:2 | d5:4 "
      "b4:2 c5:2 d5:2 b4:2 |"
      "c5:4 a4:2 b4:2 c5:2 a4:2 | b4:4 g4:2 a4:2 b4:2 d5:2 | c5:4 b4:4 a4:4 | g4:8 r:4 |",
      bar, 92);
  // Phrase is called for its effect on the notes, so it must run before they are copied into the
  // parts.
  Phrase(upper, 2 * bar, 14, 6);
  std::vector<Note> lower = ParseMelody(
      "g3:8 a3:4 | b3:8 g3:4 | c4:8 d4:4 | b3:8 g3:4 | a3:8 f#3:4 | g3:8 b3:4 | d4:4 b3:4 g3:4 |"
      "d3:4 a3:4 c4:4 | c4:4 a3:4 c4:4 | d4:4 a3:4 f#3:4 | a3:8 c4:4 | g3:8 d4:4 | a3:8 e3:4 |"
      "g3:8 b3:4 | a3:4 g3:4 f#3:4 | g2:8 r:4 |",
      bar, 80);
  Phrase(lower, 2 * bar, 10);
  // Each voice has its own channel, since program, volume and pan are sent per channel.
  piece.parts = {{"Harpsichord upper", 0, 6, 108, 72, 50, 0, upper},
                 {"Harp lower", 1, 46, 98, 56, 50, 0, lower}};
  return piece;
}
