/*
 * Splits a file's bytes at whitespace and counts lines on the way; Tokenize copies each token
 * because Next reuses its storage.
 */
#include "story/story_tokens.h"

namespace {

bool IsSpace(char byte) {
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

} // namespace

// Only a view is kept, so the file's bytes must outlive the reader.
TokenReader::TokenReader(std::string_view fileBytes)
    : bytes_(fileBytes.substr(0, fileBytes.find('\x1A'))) {}

const Token *TokenReader::Next() {
  // Only a newline raises the line, so "\r\n" counts once.
  while (at_ < bytes_.size() && IsSpace(bytes_[at_]))
    token_.line += bytes_[at_++] == '\n';
  if (at_ == bytes_.size())
    return nullptr;
  size_t end = at_;
  while (end < bytes_.size() && !IsSpace(bytes_[end]))
    ++end;
  token_.bytes.assign(bytes_.substr(at_, end - at_));
  at_ = end;
  return &token_;
}

std::vector<Token> Tokenize(std::string_view fileBytes) {
  TokenReader reader(fileBytes);
  std::vector<Token> tokens;
  while (const Token *token = reader.Next())
    tokens.push_back(*token);
  return tokens;
}
