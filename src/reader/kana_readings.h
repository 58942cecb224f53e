// Kanji as the synthesizer can say them: MeCab's readings in katakana, found at run time
// (libmecab.so.2 and its system dictionary, mecab-ipadic-utf8 on Debian), so that the
// player runs without them. espeak-ng reads kana, but says each kanji as a "Chinese letter".
#pragma once

#include <memory>
#include <string>

class KanaReadings {
public:
  struct Library; // MeCab's functions, once found
  // Nothing, with why, when MeCab or its dictionary is not installed.
  static std::unique_ptr<KanaReadings> Open(std::string &why);
  ~KanaReadings();
  KanaReadings(const KanaReadings &) = delete;
  KanaReadings &operator=(const KanaReadings &) = delete;

  // UTF-8 text with each word as it is read: the particles は and へ as ワ and エ, words
  // the dictionary does not know as written. One thread at a time.
  std::string Read(const std::string &utf8);

private:
  KanaReadings(const Library &library, void *tagger) : library_(library), tagger_(tagger) {}
  std::string ReadLine(const std::string &line);

  const Library &library_;
  void *tagger_;
};
