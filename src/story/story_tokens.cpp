#include "story/story_tokens.h"

namespace {

bool IsSpace(char byte) {
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

} // namespace

std::vector<Token> Tokenize(std::string_view fileBytes) {
  std::string_view bytes = fileBytes.substr(0, fileBytes.find('\x1A'));
  std::vector<Token> tokens;
  int line = 1;
  size_t at = 0;
  while (at < bytes.size()) {
    if (IsSpace(bytes[at])) {
      line += bytes[at] == '\n';
      ++at;
      continue;
    }
    size_t end = at;
    while (end < bytes.size() && !IsSpace(bytes[end]))
      ++end;
    tokens.push_back({std::string(bytes.substr(at, end - at)), line});
    at = end;
  }
  return tokens;
}
