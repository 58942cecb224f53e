// What the voice says as the reader goes: each page as it appears, a choice's question
// and then the answer the highlight moves onto, the backlog's pages as its scrolling
// (or the pointer) reaches them, F1's help as it opens, each notice, and the row or slot
// the settings and slot screens are on.
// Host-independent: it looks at the reader after each frame and input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reader/reader.h"
#include "reader/slot_screen.h"
#include "reader/speech_queue.h"

class VoiceCues {
public:
  // `help`: what F1's help says, UTF-8.
  explicit VoiceCues(std::string help) : help_(std::move(help)) {}

  // After each frame and each input: what there is newly to say, in order.
  std::vector<Utterance> NewCues(const Reader &reader);
  // The backlog's page on row `row`, under the pointer, when it is not the one last said.
  std::optional<Utterance> PointedAt(const Reader &reader, int row);
  // R: the page on screen again, a choice's question with all its answers.
  static Utterance Again(const Reader &reader);
  // The slot screen's chosen slot, when it is not the one last said.
  std::optional<Utterance> SlotCue(const SlotScreen &screen);

private:
  struct Page {
    bool inGame = false;
    int scenario = -1;
    int record = -1;
    std::string text;
    bool operator==(const Page &) const = default;
  };
  void PageCue(const GameView &view, std::vector<Utterance> &said);
  void AnswerCue(const Reader &reader, std::vector<Utterance> &said);
  void BacklogCue(const Reader &reader, bool opened, std::vector<Utterance> &said);
  void SettingsCue(const Reader &reader, bool opened, std::vector<Utterance> &said);

  std::string help_;
  Page page_;
  bool pageSeen_ = false;
  int answer_ = 0;
  Cover cover_ = Cover::None;
  std::string backlogPage_; // the backlog's page last said, as it shows it
  std::string notice_;
  std::string settingsRow_;
  std::string slot_; // empty while the slot screen is closed
};
