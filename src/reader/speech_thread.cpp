/*
 * Run opens the output, then hands it what Next takes from the queue until stopping. mutex_ guards
 * the queue, the flags and the trouble, but is not held during the output's Open or Say, so
 * callers need not wait for speech.
 */
#include "reader/speech_thread.h"

#include <utility>

// thread_ is declared last, so the members Run uses exist before it starts.
SpeechThread::SpeechThread(std::unique_ptr<SpeechOutput> output)
    : output_(std::move(output)), thread_([this] { Run(); }) {}

SpeechThread::~SpeechThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SpeechThread::Say(Utterance utterance) {
  {
    std::lock_guard lock(mutex_);
    if (mute_)
      return;
    queue_.Push(std::move(utterance));
  }
  wake_.notify_one();
}

std::optional<SpeechTrouble> SpeechThread::TakeTrouble() {
  std::lock_guard lock(mutex_);
  return std::exchange(trouble_, std::nullopt);
}

std::optional<Utterance> SpeechThread::Next() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !queue_.Empty(); });
  if (stopping_)
    return std::nullopt;
  return queue_.Pop();
}

void SpeechThread::Run() {
  std::string why;
  const bool opened = output_->Open(why);
  {
    std::lock_guard lock(mutex_);
    mute_ = !opened;
    if (!why.empty())
      trouble_ = SpeechTrouble{why, mute_};
    if (mute_) {
      // Drops what was queued while Open ran; mute_, set under the same lock, turns away the rest.
      queue_ = {};
      return;
    }
  }
  while (const std::optional<Utterance> utterance = Next())
    output_->Say(*utterance);
}
