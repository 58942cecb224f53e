/*
 * Parses one line of JSON in a single pass, with a position that only moves forward. The
 * constructor drives the reader through key, colon and value up to the closing brace, and stores
 * the values by key with the key order beside them. The accessors then look a member up and check
 * or convert its text on demand. No blanks are skipped around keys and values, so the line has to
 * be compact; a failed parse reports the position and the whole text.
 */
#include "runner/json_object.h"

#include <cctype>

namespace {

class Reader {
public:
  explicit Reader(const std::string &text) : text_(text) {}

  [[noreturn]] void Fail(const std::string &what) const {
    throw std::runtime_error(what + " at " + std::to_string(at_) + " in " + text_);
  }
  bool AtEnd() const { return at_ == text_.size(); }
  // The end reads as a NUL, so Expect fails there instead of reading past the text, and the
  // constructor's loop cannot run on.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void Expect(char c) {
    if (Peek() != c)
      Fail(std::string("expected ") + c);
    ++at_;
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      if (AtEnd())
        Fail("unterminated string");
      char c = text_[at_++];
      if (c == '"')
        return out;
      // Where char is signed, a UTF-8 byte such as 0xE3 is negative and would pass for a control
      // character without the cast.
      if (static_cast<unsigned char>(c) < 0x20)
        Fail("raw control character");
      if (c != '\\') {
        out += c;
        continue;
      }
      out += Escape();
    }
  }

  std::string Other() {
    size_t start = at_;
    if (Peek() == '[') {
      // The first ']' ends the value, which is enough for arrays of numbers but not for nested
      // ones.
      while (!AtEnd() && text_[at_] != ']')
        ++at_;
      Expect(']');
    } else {
      while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                          text_[at_] == '-' || text_[at_] == '.'))
        ++at_;
    }
    std::string value = text_.substr(start, at_ - start);
    if (value.empty())
      Fail("expected a value");
    return value;
  }

private:
  std::string Escape() {
    if (AtEnd())
      Fail("unterminated escape");
    char c = text_[at_++];
    switch (c) {
    case '"':
    case '\\':
    case '/':
      return std::string(1, c);
    case 'n':
      return "\n";
    case 'r':
      return "\r";
    case 't':
      return "\t";
    case 'b':
      return "\b";
    case 'f':
      return "\f";
    case 'u': {
      if (at_ + 4 > text_.size())
        Fail("short \\u escape");
      unsigned code = std::stoul(text_.substr(at_, 4), nullptr, 16);
      at_ += 4;
      // Below 0x80 one byte is the whole UTF-8 character: 0041 gives "A".
      if (code >= 0x80)
        Fail("only ASCII \\u escapes are expected");
      return std::string(1, static_cast<char>(code));
    }
    default:
      Fail("bad escape");
    }
  }

  const std::string &text_;
  size_t at_ = 0;
};

} // namespace

JsonObject::JsonObject(const std::string &line) {
  Reader in(line);
  in.Expect('{');
  while (in.Peek() != '}') {
    // A comma before the closing brace fails too, because String then finds no quote.
    if (!keys_.empty())
      in.Expect(',');
    std::string key = in.String();
    in.Expect(':');
    JsonValue value;
    value.isString = in.Peek() == '"';
    value.text = value.isString ? in.String() : in.Other();
    if (values_.count(key))
      in.Fail("duplicate key " + key);
    values_[key] = value;
    keys_.push_back(key);
  }
  in.Expect('}');
  if (!in.AtEnd())
    in.Fail("text after the object");
}

const JsonValue &JsonObject::At(const std::string &key) const {
  auto found = values_.find(key);
  if (found == values_.end())
    throw std::runtime_error("no member " + key);
  return found->second;
}

std::string JsonObject::Str(const std::string &key) const {
  const auto &value = At(key);
  if (!value.isString)
    throw std::runtime_error(key + " is not a string");
  return value.text;
}

long long JsonObject::Num(const std::string &key) const {
  const auto &value = At(key);
  size_t used = 0;
  // stoll stops at the first character it cannot use: 1.5 leaves used at 1 of 3 and is refused.
  long long number = value.isString ? 0 : std::stoll(value.text, &used);
  if (value.isString || used != value.text.size())
    throw std::runtime_error(key + " is not a number");
  return number;
}

std::string JsonObject::Raw(const std::string &key) const {
  return At(key).text;
}
