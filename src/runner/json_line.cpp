/*
 * Builds one JSON object as text. Each adder goes through Key, which writes the comma, the quoted
 * name and the colon, then appends its value and returns the line for chaining. The closing brace
 * is added only to the copy that str() returns, so members can still follow.
 */
#include "runner/json_line.h"

#include <cstdio>

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
      // escaped instead of copied.
      if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        out += escape;
      } else {
        out += c;
      }
    }
  }
  return out + "\"";
}

JsonLine &JsonLine::Key(std::string_view key) {
  // More than the opening brace means that a member is already there.
  if (body_.size() > 1)
    body_ += ',';
  body_ += JsonString(key);
  body_ += ':';
  return *this;
}

JsonLine &JsonLine::Text(std::string_view key, std::string_view utf8) {
  Key(key).body_ += JsonString(utf8);
  return *this;
}

JsonLine &JsonLine::Number(std::string_view key, int64_t value) {
  Key(key).body_ += std::to_string(value);
  return *this;
}

JsonLine &JsonLine::Flag(std::string_view key, bool value) {
  Key(key).body_ += value ? "true" : "false";
  return *this;
}

JsonLine &JsonLine::Null(std::string_view key) {
  Key(key).body_ += "null";
  return *this;
}

JsonLine &JsonLine::Raw(std::string_view key, std::string_view json) {
  Key(key).body_ += json;
  return *this;
}
