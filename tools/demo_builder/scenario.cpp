/*
 * Loads a scenario both as records and as converted bytes. ReadScenario takes the whole source
 * into memory, has ToCp932 convert it, then has Tokenise cut the same UTF-8 text into fields,
 * which it groups by eleven, with Number parsing the numeric ones. Faults found on the way are
 * thrown, so a returned Scenario has passed every step; an empty source passes too, with no
 * records.
 */
#include "scenario.h"

#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

struct Token {
  std::string text;
  int line;
};

std::vector<Token> Tokenise(const std::string &source) {
  std::vector<Token> tokens;
  int line = 1;
  std::string current;
  int start = 1;
  for (char c : source) {
    // Only ASCII whitespace separates fields. The bytes of a multi-byte UTF-8 character are all
    // 0x80 or above, so a full-width space stays inside its field.
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
      if (!current.empty())
        tokens.push_back({current, start});
      current.clear();
      if (c == '\n')
        ++line;
      continue;
    }
    if (current.empty())
      start = line;
    current += c;
  }
  if (!current.empty())
    tokens.push_back({current, start});
  return tokens;
}

int Number(const Token &t, const std::string &where) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(t.text, &used);
  } catch (const std::exception &) {
    // A token is never empty, so zero characters used cannot match its size, and a failed parse
    // meets the same throw as a partial one such as "12x", where 2 of 3 are used.
    used = 0;
  }
  if (used != t.text.size())
    throw std::runtime_error(where + ":" + std::to_string(t.line) + ": not a number: " + t.text);
  return value;
}

} // namespace

std::string ToCp932(const std::string &utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("iconv has no CP932");
  // A character takes at least one byte in UTF-8 and at most two in CP932, so the output cannot
  // run out of room.
  std::string out(utf8.size() * 2 + 1, '\0');
  char *in = const_cast<char *>(utf8.data());
  size_t inLeft = utf8.size();
  char *outAt = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &in, &inLeft, &outAt, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1))
    throw std::runtime_error("not convertible to CP932 at: " +
                             std::string(in, std::min<size_t>(inLeft, 12)));
  out.resize(out.size() - outLeft);
  return out;
}

Scenario ReadScenario(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw std::runtime_error("cannot read " + path);
  std::ostringstream source;
  source << file.rdbuf();
  Scenario scenario{std::filesystem::path(path).filename().string(), {}, ToCp932(source.str())};
  const std::vector<Token> tokens = Tokenise(source.str());
  if (tokens.size() % 11 != 0)
    throw std::runtime_error(scenario.name + ": " + std::to_string(tokens.size()) +
                             " fields, not a whole number of 11-field records");
  for (size_t i = 0; i < tokens.size(); i += 11) {
    const Token *f = &tokens[i];
    const std::string &where = scenario.name;
    scenario.records.push_back({f[0].line,
                                f[0].text,
                                f[1].text,
                                {Number(f[2], where), Number(f[3], where), Number(f[4], where)},
                                Number(f[5], where),
                                Number(f[6], where),
                                f[7].text,
                                f[8].text,
                                f[9].text,
                                Number(f[10], where)});
  }
  return scenario;
}
