// The voice on a thread of its own, so that no frame of the game waits on speech: the
// frame loop only queues what is to be said. The voice is opened once, on that thread;
// when it cannot be, why is told once and what is queued afterwards is dropped.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "reader/speech_queue.h"

// Why the voice is missing, or what it goes without.
struct SpeechTrouble {
  std::string why;
  bool mute; // nothing is said at all
};

// What the thread speaks through.
class SpeechOutput {
public:
  virtual ~SpeechOutput() = default;
  // Once, before anything is said: false, with why, when there is no voice.
  virtual bool Open(std::string &why) = 0;
  // Said as its kind is (speech_queue.h).
  virtual void Say(const Utterance &utterance) = 0;
};

class SpeechThread {
public:
  explicit SpeechThread(std::unique_ptr<SpeechOutput> output);
  // Waits for the utterance being said to be handed over; what is still queued is dropped.
  ~SpeechThread();
  SpeechThread(const SpeechThread &) = delete;
  SpeechThread &operator=(const SpeechThread &) = delete;

  void Say(Utterance utterance);
  // What went wrong on opening the voice, once it is known; nothing after it was taken once.
  std::optional<SpeechTrouble> TakeTrouble();

private:
  void Run();
  // The next utterance, or nothing once stopping.
  std::optional<Utterance> Next();

  std::unique_ptr<SpeechOutput> output_;
  std::mutex mutex_;
  std::condition_variable wake_;
  SpeechQueue queue_;
  bool stopping_ = false;
  bool mute_ = false; // the voice could not be opened
  std::optional<SpeechTrouble> trouble_;
  std::thread thread_;
};
