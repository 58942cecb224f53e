/*
 * Keeps utterances in the order they came; a new one that interrupts first removes its waiting
 * like, so at most one such waits.
 */
#include "reader/speech_queue.h"

void SpeechQueue::Push(Utterance utterance) {
  if (utterance.text.empty())
    return;
  if (utterance.interrupts)
    std::erase_if(waiting_, [](const Utterance &waiting) { return waiting.interrupts; });
  waiting_.push_back(std::move(utterance));
}

std::optional<Utterance> SpeechQueue::Pop() {
  if (waiting_.empty())
    return std::nullopt;
  Utterance first = std::move(waiting_.front());
  waiting_.pop_front();
  return first;
}
