/*
 * Checks that Tokenize splits a file's bytes into the same tokens as fscanf reads through the
 * game's file layer, and that each token knows its line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "story/story_tokens.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> Texts(const std::vector<Token> &tokens) {
  std::vector<std::string> texts;
  for (const Token &token : tokens)
    texts.push_back(token.bytes);
  return texts;
}

// What the game's reader gets from the file: "%s" after "%s" through the game's files.
std::vector<std::string> ScannedByTheGame(const std::string &bytes) {
  HeadlessHost host;
  InstallHost(&host);
  TempDir dir;
  dir.Write("txt/scn01.txt", bytes);
  SetGameDirectory(dir.path());
  FILE *file = OpenGameFile("txt\\scn01.txt", "r");
  std::vector<std::string> tokens;
  std::vector<char> field(70000);
  // The limit leaves one byte for the terminator and exceeds the longest token here, 66000 bytes,
  // which would otherwise be split.
  while (std::fscanf(file, "%69999s", field.data()) == 1)
    tokens.emplace_back(field.data());
  std::fclose(file);
  // The host is a local object, so it is uninstalled before it goes out of scope.
  InstallHost(nullptr);
  return tokens;
}

TEST(CheckerTokens, AreTheTokensTheGameReads) {
  // No expected tokens are listed, as the game's own reading is the reference, also for control
  // bytes such as 0x1A.
  const std::string files[] = {
      "",
      " \t\n\v\f\r ",
      "one",
      "a\tb\nc\vd\fe\rf g",
      "crlf\r\nlines\r\n\r\nend\r\n",
      Sjis("全角　スペースは＊区切らない ソ表\\") + " \x85\xA0 byte",
      "before\x1A"
      "after the end",
      "\x1A",
      std::string(66000, 'x') + " tail",
  };
  for (const std::string &bytes : files)
    EXPECT_EQ(Texts(Tokenize(bytes)), ScannedByTheGame(bytes)) << Utf8(bytes.substr(0, 40));
}

TEST(CheckerTokens, KnowTheLineEachStartsOn) {
  std::vector<Token> tokens = Tokenize("a b\n\nc\r\n d\re\n\n\nf");
  std::vector<std::pair<std::string, int>> seen;
  for (const Token &token : tokens)
    seen.emplace_back(token.bytes, token.line);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                      {"a", 1}, {"b", 1}, {"c", 3}, {"d", 4}, {"e", 4}, {"f", 7}}));
}

} // namespace
