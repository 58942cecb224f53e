// Self-voicing: what the reader is to hear, said through a speech thread that starts the
// first time there is something to say, so that a player who never turns the voice on
// never connects to a speech server.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "reader/speech_thread.h"

class Voice {
public:
  using OutputMaker = std::function<std::unique_ptr<SpeechOutput>()>;

  Voice(bool on, OutputMaker makeOutput);

  bool On() const { return on_; }
  // On or off, announced either way.
  void Toggle();
  // Said while the voice is on: interrupting, or as an announcement (speech_queue.h).
  void Speak(const std::string &utf8, bool interrupts = true);
  // Why there is no voice (or what it goes without), once it is known.
  std::optional<SpeechTrouble> TakeTrouble();

private:
  void Say(Utterance utterance);

  bool on_;
  OutputMaker makeOutput_;
  std::unique_ptr<SpeechThread> thread_;
};
