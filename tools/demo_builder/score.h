// Music as the tool composes it: notes in ticks, parts for General MIDI instruments,
// and a small notation for writing melodies and chord changes by hand.
#pragma once

#include <string>
#include <vector>

constexpr int kTicksPerQuarter = 480;
constexpr int kSixteenth = kTicksPerQuarter / 4;

struct Note {
  int key;    // MIDI key, middle C = 60
  int start;  // ticks
  int length; // ticks
  int velocity;
};

struct Part {
  std::string name;
  int channel; // 0..15; 9 is the drum kit
  int program; // General MIDI program, 0-based
  int volume = 100, pan = 64, reverb = 40, chorus = 0;
  std::vector<Note> notes;
};

struct Piece {
  std::string name;
  int bpm;
  int beatsPerBar; // quarter notes
  int keySharps;   // negative for flats
  int bars;
  std::vector<Part> parts;

  int BarTicks() const { return beatsPerBar * kTicksPerQuarter; }
  int EndTick() const { return bars * BarTicks(); }
};

struct Chord {
  int start, length;      // ticks
  int root;               // pitch class, C = 0
  int bass;               // pitch class of the lowest note
  std::vector<int> tones; // pitch classes, root first
};

// A melody: "a5:6 g5:2 f5:4 r:4 | ..." - pitch with octave (c4 is middle C, '#' or 'b'
// after the letter), a colon and the length in sixteenths; "r" is a rest; "|" marks a
// bar line and must fall on one. Throws on anything else.
std::vector<Note> ParseMelody(const std::string &text, int barTicks, int velocity,
                              int startTick = 0);

// Chord changes: "F | C/E | Dm7 | Bb C |" - each bar's chords share it equally.
std::vector<Chord> ParseChords(const std::string &text, int barTicks);

// Every note shifted by `ticks`, for repeating a phrase later in the piece.
std::vector<Note> Shifted(std::vector<Note> notes, int ticks);
