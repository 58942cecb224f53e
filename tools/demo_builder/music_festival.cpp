// The festival night: a flute tune on the Japanese "yo" scale (D E G A B) over koto,
// shamisen, taiko and the clang of the bell.
#include "arrange.h"
#include "music.h"

Piece ComposeFestivalNight() {
  Piece piece{"Yoru", 116, 4, 2, 16, {}};
  const int bar = piece.BarTicks();
  const std::vector<Chord> chords =
      ParseChords("Dsus2 | Dsus2 | G | Asus4 | Bm7 | G | Em7 | Asus4 | G | Asus4 | Bm7 | Dsus2 | G "
                  "| Em7 | Asus4 | Asus4 A |",
                  bar);
  const std::vector<Note> flute = ParseMelody(
      "d6:2 e6:2 d6:2 b5:2 a5:4 b5:2 d6:2 | e6:4 d6:2 b5:2 a5:8 | g5:2 a5:2 b5:2 d6:2 e6:4 d6:2 "
      "b5:2 |"
      "a5:8 e5:4 g5:4 | b5:2 d6:2 b5:2 a5:2 b5:4 d6:4 | e6:2 d6:2 b5:2 a5:2 g5:8 |"
      "e5:2 g5:2 a5:2 b5:2 d6:4 b5:4 | a5:12 r:4 |"
      "d6:4 d6:2 e6:2 g6:4 e6:4 | d6:2 e6:2 d6:2 b5:2 a5:8 | b5:4 a5:2 b5:2 d6:4 e6:4 | d6:8 a5:4 "
      "b5:4 |"
      "g5:2 a5:2 b5:2 d6:2 e6:2 g6:2 e6:4 | d6:2 b5:2 a5:2 g5:2 e5:8 | a5:4 b5:2 a5:2 e5:4 d5:4 |"
      "e5:4 g5:4 a5:8 |",
      bar, 90);
  const std::vector<Note> koto =
      Arpeggio(chords, 62, 50, {0, 1, 2, 3, 4, 3, 2, 1}, ticksPerQuarter / 2, 58, 2);
  const std::vector<Note> shamisen =
      BassLine(chords, 45, {{0, 2, 0}, {4, 2, 2}, {6, 2, 1}, {10, 2, 2}, {12, 2, 0}}, 70);
  const std::vector<Note> taiko = Concat({Drums(45, "x.....x.x...x...", 0, 15, bar, 100),
                                          Drums(45, "x...x...x.x.x.x.", 15, 16, bar, 106)});
  const std::vector<Note> bell = Concat({Drums(67, "x.x.x...x.x.x...", 0, 16, bar, 44),
                                         Drums(75, "....x.......x...", 0, 16, bar, 50)});
  piece.parts = {{"Flute", 0, 73, 92, 64, 60, 0, flute},
                 {"Koto", 1, 107, 80, 44, 50, 0, koto},
                 {"Shamisen", 2, 106, 72, 84, 30, 0, shamisen},
                 {"Taiko", 3, 116, 84, 64, 40, 0, taiko},
                 {"Bell", 9, 0, 70, 70, 30, 0, bell}};
  return piece;
}
