#include "story_check.h"

#include <filesystem>
#include <stdexcept>

#include "lettering.h"

namespace {

constexpr char32_t kLineBreak = U'＊', kPictureOnly = U'＠', kChoice = U'＾';
constexpr int kGlyphsPerLine = 24, kLinesPerPage = 5;

struct Page {
  std::vector<std::u32string> lines;
  bool pictureOnly = false, choice = false;
};

[[noreturn]] void Fail(const Scenario &file, const Record &r, const std::string &what) {
  throw std::runtime_error(file.name + ":" + std::to_string(r.line) + ": " + what);
}

// The page as the player lays it out; markers only where they take effect, never two
// in a row (the second would be drawn as a glyph).
Page Layout(const Scenario &file, const Record &r) {
  Page page;
  page.lines.emplace_back();
  bool afterMarker = false;
  for (char32_t c : DecodeUtf8(r.text)) {
    const bool marker = c == kLineBreak || c == kPictureOnly || c == kChoice;
    if (marker && afterMarker)
      Fail(file, r, "two markers in a row");
    afterMarker = marker;
    if (c == kPictureOnly)
      page.pictureOnly = true;
    else if (c == kChoice)
      page.choice = true;
    if (c == kLineBreak || c == kChoice)
      page.lines.emplace_back();
    else if (!marker)
      page.lines.back() += c;
  }
  if (!page.lines.empty() && page.lines.back().empty())
    page.lines.pop_back();
  return page;
}

void CheckText(const Scenario &file, const Record &r) {
  // In CP932 every full-width character takes two bytes and every other one byte.
  if (ToCp932(r.text).size() != 2 * DecodeUtf8(r.text).size())
    Fail(file, r, "text must be full-width characters only");
  const Page page = Layout(file, r);
  if (page.lines.size() > kLinesPerPage)
    Fail(file, r, "more than five lines");
  for (const std::u32string &l : page.lines)
    if (l.size() > kGlyphsPerLine)
      Fail(file, r, "a line of more than 24 glyphs");
}

void CheckName(const Scenario &file, const Record &r, const std::string &name,
               const std::string &storyDir) {
  if (name.size() > 39)
    Fail(file, r, "name longer than 39 bytes: " + name);
  // In Shift-JIS a second byte can be 0x5C, which would pass for a backslash.
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80)
      Fail(file, r, "names are kept to ASCII: " + name);
  if (name == "S" || name == "E")
    return;
  std::string path = name;
  for (char &c : path)
    if (c == '\\')
      c = '/';
  if (!std::filesystem::is_regular_file(std::filesystem::path(storyDir) / path))
    Fail(file, r, "no such file in the story: " + name);
}

// A skip that passes over a record loading a picture must land on a record that names
// that layer afresh, or the page shows the picture of a branch the player never took.
void CheckLanding(const Scenario &file, size_t from, size_t count) {
  bool background = false, character = false;
  for (size_t k = from + 1; k <= from + count; ++k) {
    background |= file.records[k].background != "S" && file.records[k].background != "E";
    character |= file.records[k].character != "S" && file.records[k].character != "E";
  }
  const Record &landing = file.records[from + count + 1];
  if ((background && landing.background == "S") || (character && landing.character == "S"))
    Fail(file, landing, "reached past a skipped picture but keeps it (\"S\")");
}

void CheckBranches(const Scenario &file, size_t i, const Page &page) {
  const Record &r = file.records[i];
  const size_t last = file.records.size() - 1;
  for (int count : r.branch)
    if (count < 0)
      Fail(file, r, "negative branch count");
  if (page.choice) {
    if (r.choiceCount != 2 && r.choiceCount != 3)
      Fail(file, r, "a choice needs a choice count of 2 or 3");
    if (static_cast<int>(page.lines.size()) != r.choiceCount ||
        r.text.substr(r.text.size() - 3) != "＾")
      Fail(file, r, "a choice shows one answer per line and ends with the choice marker");
    for (int answer = 0; answer < r.choiceCount; ++answer) {
      if (i + r.branch[answer] + 1 > last)
        Fail(file, r, "an answer's branch starts past the end of the file");
      CheckLanding(file, i, r.branch[answer]);
    }
    return;
  }
  const size_t skip = r.branch[0] + r.branch[1] + r.branch[2];
  if (skip > 0 && i + skip + 1 > last)
    Fail(file, r, "branch counts run past the end of the file");
  if (skip > 0)
    CheckLanding(file, i, skip);
}

// The picture-only marker works once a game, on a page reached by a click that brings
// a new background; the flag it sets lasts until a file is opened, so the page must end
// its file.
void CheckPictureOnly(const Scenario &file, size_t i) {
  const Record &r = file.records[i];
  if (i == 0 || i + 1 != file.records.size())
    Fail(file, r, "a picture-only page must be the last page of its file, and not its first");
  if (r.background == "S" || r.background == "E" || r.character != "E")
    Fail(file, r, "a picture-only page brings a new background and no character");
}

} // namespace

void CheckStory(const std::vector<Scenario> &files, const std::string &storyDir) {
  int pictureOnlyPages = 0;
  for (const Scenario &file : files) {
    if (file.records.empty())
      throw std::runtime_error(file.name + ": no record");
    for (size_t i = 0; i < file.records.size(); ++i) {
      const Record &r = file.records[i];
      CheckText(file, r);
      for (const std::string *name : {&r.background, &r.character, &r.music})
        CheckName(file, r, *name, storyDir);
      if (i == 0 && (r.background == "S" || r.background == "E"))
        Fail(file, r, "a file's first page is shown with a wipe and needs its background");
      const Page page = Layout(file, r);
      CheckBranches(file, i, page);
      if (page.pictureOnly) {
        CheckPictureOnly(file, i);
        ++pictureOnlyPages;
      }
    }
  }
  if (pictureOnlyPages > 1)
    throw std::runtime_error("more than one picture-only page: only the first in a game holds");
}
