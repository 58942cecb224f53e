/*
 * Speak drops its text while the voice is off, but Toggle goes straight to Say, so switching off
 * is announced too, starting the speech thread if there is none yet.
 */
#include "reader/voice.h"

Voice::Voice(bool on, OutputMaker makeOutput) : on_(on), makeOutput_(std::move(makeOutput)) {}

void Voice::Toggle() {
  on_ = !on_;
  Say({on_ ? "読み上げ オン" : "読み上げ オフ", false});
}

void Voice::Speak(const std::string &utf8, bool interrupts) {
  if (on_)
    Say({utf8, interrupts});
}

void Voice::Say(Utterance utterance) {
  if (!thread_)
    thread_ = std::make_unique<SpeechThread>(makeOutput_());
  thread_->Say(std::move(utterance));
}

std::optional<SpeechTrouble> Voice::TakeTrouble() {
  return thread_ ? thread_->TakeTrouble() : std::nullopt;
}
