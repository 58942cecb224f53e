// One JSON object on one line, its members in the order they are added: the runner's
// output format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class JsonLine {
public:
  // `utf8` must be valid UTF-8.
  JsonLine &Text(std::string_view key, std::string_view utf8);
  JsonLine &Number(std::string_view key, int64_t value);
  JsonLine &Flag(std::string_view key, bool value);
  JsonLine &Null(std::string_view key);
  // `json` is already a JSON value, e.g. an array.
  JsonLine &Raw(std::string_view key, std::string_view json);

  // The object, without a line break.
  std::string str() const { return body_ + "}"; }

private:
  JsonLine &Key(std::string_view key);
  std::string body_ = "{";
};

// A JSON string literal, quotes included.
std::string JsonString(std::string_view utf8);
