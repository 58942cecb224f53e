/*
 * Finds what to say by comparing the reader's state with what was last said, so a second NewCues
 * with nothing changed yields nothing. NewCues first notes which cover is up, then lets the cues
 * for that cover compare and store their own state, and adds the notice last. PointedAt shares
 * backlogPage_ with BacklogCue, so a page that scrolling has just said is not repeated for the
 * pointer.
 */
#include "reader/voice_cues.h"

#include "reader/readable_text.h"
#include "reader/settings_screen.h"

namespace {

// A choice page as it appears: its question, and how many answers the arrows go among.
std::string ChoiceCue(const GameView &view) {
  const std::string question = ReadablePage(view.question);
  const std::string count = "選択肢 " + std::to_string(view.choiceCount);
  return question.empty() ? count : question + '\n' + count;
}

} // namespace

std::vector<Utterance> VoiceCues::NewCues(const Reader &reader) {
  std::vector<Utterance> said;
  const bool covered = reader.Covering() != cover_;
  if (covered) {
    cover_ = reader.Covering();
    if (cover_ == Cover::Help)
      said.push_back({help_, true});
  }
  // covered is true only on the call in which the cover changed, so the cues take it as the sign
  // that their screen has just opened.
  if (cover_ == Cover::Backlog)
    BacklogCue(reader, covered, said);
  if (cover_ == Cover::Settings)
    SettingsCue(reader, covered, said);
  if (cover_ == Cover::None) {
    PageCue(reader.LastView(), said);
    AnswerCue(reader, said);
  }
  if (reader.Notice() != notice_) {
    // An emptied notice is stored too, so the same words are said again if they come back.
    notice_ = reader.Notice();
    if (!notice_.empty())
      said.push_back({notice_, false});
  }
  return said;
}

void VoiceCues::PageCue(const GameView &view, std::vector<Utterance> &said) {
  const Page page{view.inGame, view.scenarioIndex, view.recordIndex, view.text};
  // pageSeen_ lets the first view be said even if it equals a default Page.
  if (pageSeen_ && page == page_)
    return;
  pageSeen_ = true;
  page_ = page;
  // Forgets the last answer, so one already highlighted as the new page appears is said after the
  // question.
  answer_ = 0;
  if (view.inGame && view.choice)
    said.push_back({ChoiceCue(view), true});
  else
    said.push_back({ReadableText(view), true});
}

// The reader's own highlight, else the answer under the pointer.
void VoiceCues::AnswerCue(const Reader &reader, std::vector<Utterance> &said) {
  const GameView &view = reader.LastView();
  if (!view.inGame || !view.choice)
    return;
  const int answer = reader.PickedAnswer() ? reader.PickedAnswer() : view.selectedChoice;
  if (answer == answer_)
    return;
  // Stored even when it is 0, so going from answer 1 to none and back to 1 says it again.
  answer_ = answer;
  const std::vector<std::string> answers = ReadableChoices(view);
  if (answer > 0 && static_cast<size_t>(answer) <= answers.size())
    said.push_back({answers[static_cast<size_t>(answer) - 1], true});
}

// The page on the lowest row shown: scrolling back, each page is said as it is reached.
void VoiceCues::BacklogCue(const Reader &reader, bool opened, std::vector<Utterance> &said) {
  const BacklogPage *page = nullptr;
  for (int row = Reader::kBacklogRows - 1; row >= 0 && !page; --row)
    page = reader.BacklogPageAtRow(row);
  if (!page || (page->Shown() == backlogPage_ && !opened))
    return;
  backlogPage_ = page->Shown();
  const std::string text = ReadablePage(backlogPage_);
  said.push_back({opened ? "バックログ\n" + text : text, true});
}

// The row the focus is on, as it moves or its value changes; the screen named as it opens.
void VoiceCues::SettingsCue(const Reader &reader, bool opened, std::vector<Utterance> &said) {
  const SettingsScreen *screen = reader.SettingsShown();
  if (!screen)
    return;
  const std::string row = screen->FocusedText();
  if (row == settingsRow_ && !opened)
    return;
  settingsRow_ = row;
  said.push_back({opened ? "設定\n" + row : row, true});
}

std::optional<Utterance> VoiceCues::SlotCue(const SlotScreen &screen) {
  const SlotCell *cell = screen.IsOpen() ? screen.SelectedCell() : nullptr;
  if (!cell) {
    // With slot_ cleared, the next cell found counts as a newly opened screen and gets the
    // heading.
    slot_.clear();
    return std::nullopt;
  }
  std::string text = cell->label + '\n';
  text += cell->info ? cell->info->when + '\n' + ReadablePage(cell->info->firstLine) : "空き";
  if (text == slot_)
    return std::nullopt;
  const bool opened = slot_.empty();
  // Stored without the heading added below; with it, the next comparison would differ and the slot
  // would be said again.
  slot_ = text;
  if (opened)
    text = (screen.Mode() == SlotScreenMode::Save ? "保存\n" : "読込\n") + text;
  return Utterance{text, true};
}

std::optional<Utterance> VoiceCues::PointedAt(const Reader &reader, int row) {
  const BacklogPage *page = reader.BacklogPageAtRow(row);
  if (!page || page->Shown() == backlogPage_)
    return std::nullopt;
  backlogPage_ = page->Shown();
  return Utterance{ReadablePage(backlogPage_), true};
}

Utterance VoiceCues::Again(const Reader &reader) {
  return {ReadableText(reader.LastView()), true};
}
