// The title theme, in F major: a falling phrase answered by a rising one, the second
// half climbing to the high D before the dominant leads back to the start.
#include "arrange.h"
#include "music.h"

Piece ComposeTitleTheme() {
  Piece piece{"Natsuakari", 76, 4, -1, 16, {}};
  const int bar = piece.BarTicks();
  const std::vector<Chord> chords = ParseChords("F | C/E | Dm | Bb | Gm7 | C | F/A Bb | Gm7 C7 | "
                                                "Bb | C | Am7 | Dm7 | Bb | C | Dm Bb | Gm7 C7 |",
                                                bar);
  std::vector<Note> melody = ParseMelody(
      "a5:6 g5:2 f5:4 c5:4 | e5:6 d5:2 c5:4 g4:4 | f5:6 e5:2 d5:4 a4:4 | bb4:4 c5:4 d5:8 |"
      "g5:6 f5:2 d5:4 bb4:4 | c5:4 d5:2 e5:2 g5:8 | a5:6 c6:2 bb5:4 d6:4 | c6:6 bb5:2 g5:4 e5:4 |"
      "f5:4 d6:8 c6:4 | c6:6 bb5:2 a5:4 g5:4 | a5:6 g5:2 e5:4 c5:4 | d5:4 f5:4 a5:8 |"
      "bb5:6 a5:2 g5:4 f5:4 | e5:4 g5:4 c6:8 | a5:6 g5:2 f5:4 d5:4 | bb4:4 d5:4 e5:4 g5:4 |",
      bar, 88);
  Shade(melody, 8 * bar, 16 * bar, 6);
  Phrase(melody, 2 * bar, 14, 6);

  std::vector<Note> piano =
      Arpeggio(chords, 64, 41, {-1, 0, 1, 2, 3, 2, 1, 0}, kTicksPerQuarter / 2, 56, 2);
  Phrase(piano, 4 * bar, 10);
  std::vector<Note> strings = Pad(chords, 60, 44);
  Shade(strings, 0, 8 * bar, -14);
  Phrase(strings, 4 * bar, 12);
  // A harp sweep up through the dominant on the last two beats, into the top again.
  const std::vector<Note> sweep =
      ParseMelody("r:8 c5:1 e5:1 g5:1 bb5:1 c6:1 e6:1 g6:1 bb6:1 |", bar, 60, 15 * bar);
  std::vector<Note> cello = BassLine(chords, 41, {{0, 8, 0}, {8, 8, 1}}, 58);

  piece.parts = {{"Flute", 0, 73, 112, 60, 70, 10, melody},
                 {"Piano", 1, 0, 103, 70, 50, 0, piano},
                 {"Strings", 2, 49, 90, 54, 80, 20, strings},
                 {"Cello", 3, 42, 85, 48, 60, 0, cello},
                 {"Harp", 4, 46, 90, 80, 70, 0, sweep}};
  return piece;
}
