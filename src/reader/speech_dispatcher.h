// The voice through speech-dispatcher, so that the reader's own voice, speed and output
// module apply (and a screen reader's speech comes first). libspeechd.so.2 is found at run
// time: the player runs without it. It honours SPEECHD_ADDRESS, and starts the server
// itself when none is running, as the desktop's other clients do.
#pragma once

#include <memory>
#include <string>

#include "reader/kana_readings.h"
#include "reader/speech_thread.h"
#include "reader/voice_readings.h"

class SpeechDispatcher : public SpeechOutput {
public:
  explicit SpeechDispatcher(VoiceReadings readings) : readings_(readings) {}
  ~SpeechDispatcher() override;

  // On a success `why` may still tell what the voice goes without (MeCab's readings).
  bool Open(std::string &why) override;
  void Say(const Utterance &utterance) override;

private:
  // Kana readings when they are to be had and wanted.
  void ChooseReadings(std::string &why);

  VoiceReadings readings_;
  void *connection_ = nullptr;
  std::unique_ptr<KanaReadings> kana_;
};
