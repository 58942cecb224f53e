#include "reader/readable_text.h"

#include <algorithm>

#include "platform/encoding.h"
#include "story/page_walk.h"

namespace {

// The items that act, as the title's picture shows them; its third never does.
const std::vector<std::string> kTitleItems = {"はじめから", "つづきから", "終了"};

// C0, DEL and C1 controls: nothing a reader sees, and nothing a terminal or a tool should
// be handed raw.
std::string WithoutControls(const std::string &utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    const bool c1 =
        byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) <= 0x9F;
    if (c1)
      ++at;
    else if (byte >= 0x20 && byte != 0x7F)
      kept += utf8[at];
  }
  return kept;
}

// The lines the markers make, in UTF-8; the empty ones at the end dropped.
std::vector<std::string> Pieces(const std::string &cp932) {
  std::vector<std::string> pieces;
  WalkPage(cp932, [&](const PageGlyph &glyph) {
    const auto piece = static_cast<size_t>(glyph.piece);
    if (pieces.size() <= piece)
      pieces.resize(piece + 1);
    pieces[piece] += glyph.bytes;
  });
  for (std::string &piece : pieces)
    piece = WithoutControls(Cp932ToUtf8Lossy(piece));
  while (!pieces.empty() && pieces.back().empty())
    pieces.pop_back();
  return pieces;
}

std::string Joined(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines) {
    if (!text.empty())
      text += '\n';
    text += line;
  }
  return text;
}

size_t AnswerCount(const GameView &view) {
  return static_cast<size_t>(std::max(0, view.choiceCount));
}

// The answers are the first lines of a choice page, one a line.
std::vector<std::string> NumberedAnswers(const GameView &view) {
  std::vector<std::string> lines = Pieces(view.text);
  for (size_t answer = 0; answer < lines.size() && answer < AnswerCount(view); ++answer)
    lines[answer] = std::to_string(answer + 1) + ". " + lines[answer];
  return lines;
}

} // namespace

std::string ReadablePage(const std::string &cp932) {
  return Joined(Pieces(cp932));
}

std::vector<std::string> ReadableChoices(const GameView &view) {
  if (!view.inGame)
    return kTitleItems;
  if (!view.choice)
    return {};
  std::vector<std::string> answers = NumberedAnswers(view);
  if (answers.size() > AnswerCount(view))
    answers.resize(AnswerCount(view));
  return answers;
}

std::string ReadableText(const GameView &view) {
  if (!view.inGame)
    return Joined(kTitleItems);
  if (!view.choice)
    return ReadablePage(view.text);
  const std::string question = ReadablePage(view.question);
  const std::string answers = Joined(NumberedAnswers(view));
  return question.empty() ? answers : question + '\n' + answers;
}
