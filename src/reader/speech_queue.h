// What is waiting to be said. Something that interrupts (a new page, the answer the
// highlight moved onto) makes everything said before it moot: what is still waiting is
// dropped, and the voice is to stop what it is saying.
#pragma once

#include <deque>
#include <optional>
#include <string>

struct Utterance {
  std::string text; // UTF-8
  bool interrupts = true;
  bool operator==(const Utterance &) const = default;
};

class SpeechQueue {
public:
  void Push(Utterance utterance);
  // The oldest waiting, taken out.
  std::optional<Utterance> Pop();
  bool Empty() const { return waiting_.empty(); }

private:
  std::deque<Utterance> waiting_;
};
