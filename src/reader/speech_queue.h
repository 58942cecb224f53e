// What is waiting to be said, in two kinds, as speech-dispatcher's priorities have them.
// Something that interrupts (a page, the answer the highlight moved onto) makes the one
// said before it moot: that one stops, or is dropped while it waits. An announcement (a
// notice, the voice turned on) is said whole, stopping what interrupts, in turn with the
// other announcements.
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
