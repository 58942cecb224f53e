// A scenario file's tokens as the game's formatted input sees them, each with the line
// it starts on, so that a problem can be reported where an author can find it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Token {
  std::string bytes;
  int line; // from 1
};

// Whitespace is the bytes 0x09 to 0x0D and 0x20, as for "%s"; the file is read in text
// mode, so a byte 0x1A ends it.
class TokenReader {
public:
  explicit TokenReader(std::string_view fileBytes);
  // The next token, or null after the last; valid until the next call.
  const Token *Next();

private:
  std::string_view bytes_;
  size_t at_ = 0;
  Token token_{"", 1};
};

std::vector<Token> Tokenize(std::string_view fileBytes);
