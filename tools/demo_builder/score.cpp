/*
 * Turns hand-written melody and chord text into timed notes and chords. Both parsers split the
 * text with Tokens, read note letters with PitchClass and keep a running tick that places each
 * result. In a melody the lengths move the tick and bar lines only check it; in chord text the bar
 * line itself moves it, by one bar. Text that fails a check ends in an exception.
 */
#include "score.h"

#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Leaves `at` just past the accidentals, where the caller finds the octave or the chord quality.
// The first b is the note and later ones are flats, so "bb" is 11 - 1 = 10. Adding 12 before the
// modulo turns C flat into 11 instead of -1.
int PitchClass(const std::string &token, size_t &at) {
  static const std::map<char, int> letters{{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                           {'g', 7}, {'a', 9}, {'b', 11}};
  const auto it = letters.find(static_cast<char>(std::tolower(token.at(at))));
  if (it == letters.end())
    throw std::runtime_error("not a note: " + token);
  int pc = it->second;
  for (++at; at < token.size() && (token[at] == '#' || token[at] == 'b'); ++at)
    pc += token[at] == '#' ? 1 : -1;
  return (pc + 12) % 12;
}

// Bar lines need no spaces around them.
std::vector<std::string> Tokens(std::string text) {
  // The padded bar is three characters long; resuming the search any nearer would find the same
  // bar again and never end.
  for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 3))
    text.replace(at, 1, " | ");
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;)
    tokens.push_back(t);
  return tokens;
}

} // namespace

std::vector<Note> ParseMelody(const std::string &text, int barTicks, int velocity, int startTick) {
  std::vector<Note> notes;
  int tick = startTick;
  for (const std::string &token : Tokens(text)) {
    if (token == "|") {
      if ((tick - startTick) % barTicks != 0)
        throw std::runtime_error("bar line off the bar in: " + text.substr(0, 60));
      continue;
    }
    const size_t colon = token.find(':');
    if (colon == std::string::npos)
      throw std::runtime_error("no length: " + token);
    const int length = std::stoi(token.substr(colon + 1)) * kSixteenth;
    const std::string pitch = token.substr(0, colon);
    if (pitch != "r") {
      size_t at = 0;
      const int pc = PitchClass(pitch, at);
      const int octave = std::stoi(pitch.substr(at));
      // "a5:6" becomes key 12 * 6 + 9 = 81 with a length of 6 * 120 = 720 ticks. A rest adds no
      // note and only moves the tick.
      notes.push_back({12 * (octave + 1) + pc, tick, length, velocity});
    }
    tick += length;
  }
  if ((tick - startTick) % barTicks != 0)
    throw std::runtime_error("melody does not fill its last bar: " + text.substr(0, 60));
  return notes;
}

std::vector<Chord> ParseChords(const std::string &text, int barTicks) {
  static const std::map<std::string, std::vector<int>> qualities{
      {"", {0, 4, 7}},       {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}}, {"sus4", {0, 5, 7}}, {"sus2", {0, 2, 7}},      {"add9", {0, 4, 7, 2}},
      {"6", {0, 4, 7, 9}},   {"dim", {0, 3, 6}},  {"7sus4", {0, 5, 7, 10}}, {"m6", {0, 3, 7, 9}}};
  std::vector<Chord> chords;
  std::vector<std::string> bar;
  int tick = 0;
  // Places the collected bar's chords and steps to the next bar. An empty bar adds no chord but
  // still takes its time, so a leading "|" delays the first chord by a bar.
  const auto flush = [&] {
    for (size_t i = 0; i < bar.size(); ++i) {
      const std::string &name = bar[i];
      size_t at = 0;
      const int root = PitchClass(name, at);
      const size_t slash = name.find('/');
      const std::string quality =
          name.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
      const auto q = qualities.find(quality);
      if (q == qualities.end())
        throw std::runtime_error("unknown chord: " + name);
      int bass = root;
      if (slash != std::string::npos) {
        size_t b = slash + 1;
        bass = PitchClass(name, b);
      }
      // Starts are computed from the whole bar, not by adding up lengths, so rounding does not
      // build up when the chords do not divide it evenly.
      Chord c{tick + static_cast<int>(barTicks * i / bar.size()),
              static_cast<int>(barTicks / bar.size()),
              root,
              bass,
              {}};
      // Dm7 has root 2, giving tones 2, 5, 9 and 0, the last wrapped from 12.
      for (int interval : q->second)
        c.tones.push_back((root + interval) % 12);
      chords.push_back(c);
    }
    tick += barTicks;
    bar.clear();
  };
  for (const std::string &token : Tokens(text)) {
    if (token == "|")
      flush();
    else
      bar.push_back(token);
  }
  if (!bar.empty())
    flush();
  return chords;
}

std::vector<Note> Shifted(std::vector<Note> notes, int ticks) {
  for (Note &n : notes)
    n.start += ticks;
  return notes;
}
