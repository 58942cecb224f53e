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
  std::vector<Note> flute = ParseMelody(
      "d6:2 e6:2 d6:2 b5:2 a5:4 b5:2 d6:2 | e6:4 d6:2 b5:2 a5:8 | g5:2 a5:2 b5:2 d6:2 e6:4 d6:2 "
      "b5:2 |"
      "a5:8 e5:4 g5:4 | b5:2 d6:2 b5:2 a5:2 b5:4 d6:4 | e6:2 d6:2 b5:2 a5:2 g5:8 |"
      "e5:2 g5:2 a5:2 b5:2 d6:4 b5:4 | a5:12 r:4 |"
      "d6:4 d6:2 e6:2 g6:4 e6:4 | d6:2 e6:2 d6:2 b5:2 a5:8 | b5:4 a5:2 b5:2 d6:4 e6:4 | d6:8 a5:4 "
      "b5:4 |"
      "g5:2 a5:2 b5:2 d6:2 e6:2 g6:2 e6:4 | d6:2 b5:2 a5:2 g5:2 e5:8 | a5:4 b5:2 a5:2 e5:4 d5:4 |"
      "e5:4 g5:4 a5:8 |",
      bar, 90);
  Phrase(flute, 2 * bar, 14, 6);
  std::vector<Note> koto =
      Arpeggio(chords, 62, 50, {0, 1, 2, 3, 4, 3, 2, 1}, kTicksPerQuarter / 2, 58, 2);
  Phrase(koto, 4 * bar, 10);
  std::vector<Note> shamisen =
      BassLine(chords, 45, {{0, 2, 0}, {4, 2, 2}, {6, 2, 1}, {10, 2, 2}, {12, 2, 0}}, 70);
  Phrase(shamisen, 4 * bar, 8);
  // The big drum strikes the bar's first beat; the beats between are lighter, and the
  // phrase's last bar rolls into the next.
  std::vector<Note> taiko = Concat({Drums(45, "x.....o.o...o...", 0, 15, bar, 96),
                                    Drums(45, "x...o...x.o.o.x.", 15, 16, bar, 100)});
  Phrase(taiko, 4 * bar, 16);
  std::vector<Note> bell = Concat({Drums(67, "x.o.o...x.o.o...", 0, 16, bar, 44),
                                   Drums(75, "....o.......o...", 0, 16, bar, 50)});
  Phrase(bell, 4 * bar, 10);
  piece.parts = {{"Flute", 0, 73, 97, 64, 60, 0, flute},
                 {"Koto", 1, 107, 85, 44, 50, 0, koto},
                 {"Shamisen", 2, 106, 76, 84, 30, 0, shamisen},
                 {"Taiko", 3, 116, 89, 64, 40, 0, taiko},
                 {"Bell", 9, 0, 74, 70, 30, 0, bell}};
  return piece;
}
