// A bright summer day: a skipping tune in G over strummed guitar, bass and brushes.
#include "arrange.h"
#include "music.h"

// Sixteen bars of four beats; the tune, chords and rhythm patterns must all agree on that length
// to loop together.
Piece ComposeSummerDay() {
  Piece piece{"Natsu", 112, 4, 1, 16, {}};
  const int bar = piece.BarTicks();
  // One bar stands between two strokes, and the last two bars hold two chords each.
  const std::vector<Chord> chords = ParseChords(
      "G | D/F# | Em | C | G | D | C | D | C | D | Bm | Em | Am7 | D | G/B C | Am7 D7 |", bar);
  std::vector<Note> melody =
      ParseMelody("d5:2 g5:2 b5:4 a5:2 g5:2 d5:4 | f#5:2 a5:2 d6:4 c6:2 b5:2 a5:4 | g5:2 b5:2 e6:4 "
                  "d6:2 b5:2 g5:4 |"
                  "e5:4 g5:4 c6:6 r:2 | d5:2 g5:2 b5:4 a5:2 g5:2 b5:4 | a5:4 f#5:4 d5:6 r:2 |"
                  "e5:2 g5:2 c6:4 b5:2 a5:2 g5:4 | a5:8 r:4 d5:4 |"
                  "e5:4 g5:2 e5:2 c6:4 b5:4 | a5:4 f#5:2 a5:2 d6:8 | d6:4 b5:2 a5:2 f#5:8 | g5:4 "
                  "b5:2 g5:2 e5:8 |"
                  "c6:4 b5:2 a5:2 e5:4 g5:4 | f#5:4 a5:4 d6:8 | b5:4 d6:4 e6:4 c6:4 | a5:4 g5:2 "
                  "e5:2 f#5:4 e5:2 c5:2 |",
                  bar, 92);
  Phrase(melody, 2 * bar, 12, 6);
  // These are the melody's last eight bars note for note, parsed from the start and then moved to
  // bar 8 counting from 0. A change to the tune there has to be made here too.
  std::vector<Note> flute = Shifted(ParseMelody("e5:4 g5:2 e5:2 c6:4 b5:4 | a5:4 f#5:2 a5:2 d6:8 | "
                                                "d6:4 b5:2 a5:2 f#5:8 | g5:4 b5:2 g5:2 e5:8 |"
                                                "c6:4 b5:2 a5:2 e5:4 g5:4 | f#5:4 a5:4 d6:8 | b5:4 "
                                                "d6:4 e6:4 c6:4 | a5:4 g5:2 e5:2 f#5:4 e5:2 c5:2 |",
                                                bar, 64),
                                    8 * bar);
  // Twelve semitones down, so the flute doubles the tune an octave below.
  for (Note &n : flute)
    n.key -= 12;
  Phrase(flute, 2 * bar, 10, 4);

  std::vector<Note> guitar =
      Strum(chords, 57, {{0, 3, 0}, {4, 2, 0}, {6, 2, 0}, {10, 2, 0}, {12, 4, 0}}, 62, 12);
  Phrase(guitar, 4 * bar, 8);
  // The first two numbers of each group join end to end: 0+6, 6+2, 8+4 and 12+4 fill the 16
  // sixteenths of the bar.
  std::vector<Note> bass = BassLine(chords, 43, {{0, 6, 0}, {6, 2, 1}, {8, 4, 1}, {12, 4, 2}}, 80);
  Phrase(bass, 4 * bar, 6);
  // Each pattern has 16 characters, one per sixteenth. Bar ranges leave out their end, so key 49
  // sounds only in bars 0 and 8, opening each half.
  const std::vector<Note> drums = Concat(
      {Drums(36, "x.......x..o....", 0, 16, bar, 76), Drums(37, "....x.......x...", 0, 16, bar, 60),
       Drums(70, "x.o.x.o.x.o.x.o.", 0, 16, bar, 46), Drums(49, "x...............", 0, 1, bar, 60),
       Drums(49, "x...............", 8, 9, bar, 60)});
  // The drums must stay on channel 9, where PartTrack sends no program.
  piece.parts = {{"Vibraphone", 0, 11, 94, 64, 60, 0, melody},
                 {"Flute", 1, 73, 79, 76, 60, 0, flute},
                 {"Guitar", 2, 25, 83, 44, 40, 20, guitar},
                 {"Bass", 3, 32, 91, 64, 20, 0, bass},
                 {"Drums", 9, 0, 79, 64, 30, 0, drums}};
  return piece;
}
