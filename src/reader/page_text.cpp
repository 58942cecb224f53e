#include "reader/page_text.h"

#include <string_view>

namespace {

constexpr size_t kGlyphsPerLine = 24;
// "＊", "＾" and "＠" in Shift-JIS.
constexpr std::string_view kLineBreak = "\x81\x96";
constexpr std::string_view kChoiceEnd = "\x81\x4f";
constexpr std::string_view kPictureOnly = "\x81\x97";

// Each glyph of the text in turn, stepping two bytes as the layout does.
template <typename F> void EachGlyph(const std::string &text, F f) {
  for (size_t index = 0; index < text.size(); index += 2)
    f(std::string_view(text).substr(index, 2));
}

} // namespace

std::vector<std::string> PageLines(const std::string &text) {
  std::vector<std::string> lines(1);
  size_t column = 0;
  EachGlyph(text, [&](std::string_view glyph) {
    if (glyph == kLineBreak || glyph == kChoiceEnd) {
      lines.emplace_back();
      column = 0;
      return;
    }
    if (glyph == kPictureOnly)
      return;
    if (column == kGlyphsPerLine) {
      lines.emplace_back();
      column = 0;
    }
    lines.back() += glyph;
    ++column;
  });
  while (lines.size() > 1 && lines.back().empty())
    lines.pop_back();
  return lines;
}

int GlyphCount(const std::string &text) {
  int count = 0;
  EachGlyph(text, [&](std::string_view glyph) {
    if (glyph != kLineBreak && glyph != kChoiceEnd && glyph != kPictureOnly)
      ++count;
  });
  return count;
}

std::string AnswerText(const std::string &text, int answer) {
  std::vector<std::string> answers(1);
  EachGlyph(text, [&](std::string_view glyph) {
    if (glyph == kLineBreak || glyph == kChoiceEnd)
      answers.emplace_back();
    else if (glyph != kPictureOnly)
      answers.back() += glyph;
  });
  if (answer < 1 || static_cast<size_t>(answer) > answers.size() || answers[answer - 1].empty())
    return text;
  return "\x81\xa8" + answers[answer - 1]; // "→"
}
