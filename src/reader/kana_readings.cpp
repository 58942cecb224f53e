#include "reader/kana_readings.h"

#include <dlfcn.h>

#include <string_view>
#include <vector>

// MeCab's C API, the few functions used, as its documentation gives them.
struct KanaReadings::Library {
  void *(*newTagger)(const char *arguments) = nullptr;
  const char *(*parse)(void *tagger, const char *text, size_t length) = nullptr;
  const char *(*error)(void *tagger) = nullptr;
  void (*destroy)(void *tagger) = nullptr;
};

namespace {

// Each word on a line of its own: the white space before it, the word, its part of
// speech and its reading; a word the dictionary does not know has no reading.
constexpr const char *kArguments = "--node-format=%pS\\t%m\\t%f[0]\\t%f[7]\\n "
                                   "--unk-format=%pS\\t%m\\t\\t\\n --eos-format=";

template <typename Function> bool Find(void *library, const char *name, Function &function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Opened once and kept: taggers may be made at any time.
const KanaReadings::Library *Mecab() {
  static const KanaReadings::Library *const mecab = []() -> const KanaReadings::Library * {
    void *library = dlopen("libmecab.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
      return nullptr;
    static KanaReadings::Library found;
    const bool all = Find(library, "mecab_new2", found.newTagger) &&
                     Find(library, "mecab_sparse_tostr2", found.parse) &&
                     Find(library, "mecab_strerror", found.error) &&
                     Find(library, "mecab_destroy", found.destroy);
    return all ? &found : nullptr;
  }();
  return mecab;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos)
      return parts;
    from = at + 1;
  }
}

// What the synthesizer is to say for one word of MeCab's output.
std::string Said(std::string_view word) {
  const std::vector<std::string_view> fields = Split(word, '\t');
  if (fields.size() < 4)
    return std::string(word);
  const std::string_view space = fields[0], surface = fields[1], kind = fields[2];
  std::string_view reading = fields[3];
  if (kind == "助詞" && surface == "は")
    reading = "ワ";
  else if (kind == "助詞" && surface == "へ")
    reading = "エ";
  else if (reading.empty() || reading == "*")
    reading = surface;
  return std::string(space) + std::string(reading);
}

} // namespace

std::unique_ptr<KanaReadings> KanaReadings::Open(std::string &why) {
  const Library *mecab = Mecab();
  if (!mecab) {
    why = "MeCab (libmecab2) is not installed";
    return nullptr;
  }
  void *tagger = mecab->newTagger(kArguments);
  if (!tagger) {
    why = std::string("MeCab has no dictionary (mecab-ipadic-utf8): ") + mecab->error(nullptr);
    return nullptr;
  }
  return std::unique_ptr<KanaReadings>(new KanaReadings(*mecab, tagger));
}

KanaReadings::~KanaReadings() {
  library_.destroy(tagger_);
}

std::string KanaReadings::Read(const std::string &utf8) {
  const std::vector<std::string_view> lines = Split(utf8, '\n');
  std::string read = ReadLine(std::string(lines[0]));
  for (size_t line = 1; line < lines.size(); ++line)
    read += '\n' + ReadLine(std::string(lines[line]));
  return read;
}

// Tabs would split MeCab's fields: they are white space to the reader as spaces are.
std::string KanaReadings::ReadLine(const std::string &line) {
  std::string text = line;
  for (char &c : text)
    if (c == '\t')
      c = ' ';
  const char *parsed = library_.parse(tagger_, text.data(), text.size());
  if (!parsed)
    return line;
  std::string said;
  for (const std::string_view word : Split(parsed, '\n'))
    if (!word.empty())
      said += Said(word);
  return said;
}
