// encode_literals IN OUT: copies a UTF-8 C++ source, writing every non-ASCII character
// inside a string or character literal as the octal escapes of its CP932 bytes. Clang
// knows no execution character set but UTF-8; the copy compiles under it to the same
// bytes that g++ gives the original with -fexec-charset=CP932.
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Given one character at a time by EncodeLiteral, and throws when CP932 has no form for it. For
// example E3 81 82 becomes 82 A0.
std::string ToCp932(const std::string &utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("iconv has no CP932");
  // Twice the input is room enough, since CP932 uses at most two bytes a character. iconv lowers
  // outLeft as it writes: three bytes in and two out leave 4 of 6, and the resize below keeps 2.
  std::string out(utf8.size() * 2, '\0');
  char *in = const_cast<char *>(utf8.data());
  size_t inLeft = utf8.size();
  char *outStart = out.data();
  size_t outLeft = out.size();
  size_t result = iconv(converter, &in, &inLeft, &outStart, &outLeft);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1))
    throw std::runtime_error("no CP932 form for \"" + utf8 + "\"");
  out.resize(out.size() - outLeft);
  return out;
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0)
    return 4;
  if (lead >= 0xE0)
    return 3;
  return 2;
}

// An octal escape ends after three digits, so a digit that follows it in the literal stays a
// character of its own. 82 A0 gives \202\240.
std::string OctalEscapes(const std::string &bytes) {
  std::string out;
  for (unsigned char byte : bytes) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", byte);
    out += escape;
  }
  return out;
}

bool IdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class Encoder {
public:
  explicit Encoder(const std::string &source) : in_(source) {}

  std::string Run() {
    while (at_ < in_.size()) {
      // Comments are tried first, so a quote inside one opens no literal; literals are taken
      // whole, so // inside a string opens no comment. Raw strings come before ordinary ones
      // because a backslash in them escapes nothing.
      if (Starts("//"))
        CopyUntil("\n");
      else if (Starts("/*"))
        CopyUntil("*/");
      else if (in_[at_] == '"' && at_ > 0 && in_[at_ - 1] == 'R')
        CopyRawString();
      else if (in_[at_] == '"' || (in_[at_] == '\'' && !AfterNumberOrName()))
        EncodeLiteral(in_[at_]);
      else
        out_ += in_[at_++];
    }
    return out_;
  }

private:
  bool Starts(const char *text) const {
    return in_.compare(at_, std::char_traits<char>::length(text), text) == 0;
  }

  // A quote after a digit is a digit separator; after a name, only a prefix such as u8.
  bool AfterNumberOrName() const {
    if (at_ == 0 || !IdentifierChar(in_[at_ - 1]))
      return false;
    // The whole word is compared, not just its last character: in 1'000 the word is 1 and the
    // quote is copied plainly, while in u8'x' it is a prefix and a literal opens.
    size_t start = at_;
    while (start > 0 && IdentifierChar(in_[start - 1]))
      --start;
    std::string word = in_.substr(start, at_ - start);
    return !(word == "u8" || word == "u" || word == "U" || word == "L");
  }

  void CopyUntil(const std::string &end) {
    size_t stop = in_.find(end, at_ + 2);
    stop = stop == std::string::npos ? in_.size() : stop + end.size();
    out_ += in_.substr(at_, stop - at_);
    at_ = stop;
  }

  // Raw strings cannot hold escapes: one with a non-ASCII character is refused.
  void CopyRawString() {
    size_t open = in_.find('(', at_);
    if (open == std::string::npos)
      throw std::runtime_error("a raw string without its opening parenthesis");
    // The delimiter between quote and parenthesis belongs to the end mark: R"ab(x)ab" closes at
    // )ab".
    std::string close = ")" + in_.substr(at_ + 1, open - at_ - 1) + "\"";
    size_t stop = in_.find(close, open);
    if (stop == std::string::npos)
      throw std::runtime_error("a raw string without its end");
    stop += close.size();
    std::string literal = in_.substr(at_, stop - at_);
    for (unsigned char c : literal)
      if (c >= 0x80)
        throw std::runtime_error("a raw string with a non-ASCII character");
    out_ += literal;
    at_ = stop;
  }

  void EncodeLiteral(char quote) {
    out_ += in_[at_++];
    while (at_ < in_.size() && in_[at_] != quote) {
      unsigned char c = static_cast<unsigned char>(in_[at_]);
      // A backslash and the byte after it go together, so an escaped quote does not end the
      // literal.
      if (c == '\\') {
        out_ += in_.substr(at_, 2);
        at_ += 2;
      } else if (c >= 0x80) {
        size_t length = Utf8Length(c);
        out_ += OctalEscapes(ToCp932(in_.substr(at_, length)));
        at_ += length;
      } else {
        out_ += in_[at_++];
      }
    }
    if (at_ < in_.size())
      out_ += in_[at_++];
  }

  // Only a reference: the source must outlive the encoder.
  const std::string &in_;
  size_t at_ = 0;
  std::string out_;
};

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: encode_literals IN OUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "encode_literals: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Encoding finishes before OUT is opened, so a source that is refused leaves an existing OUT
  // untouched.
  try {
    std::string encoded = Encoder(source).Run();
    std::ofstream out(argv[2], std::ios::binary);
    out << encoded;
    if (!out) {
      std::cerr << "encode_literals: cannot write " << argv[2] << "\n";
      return 1;
    }
  } catch (const std::exception &error) {
    std::cerr << "encode_literals: " << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
