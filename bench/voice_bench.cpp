// The voice's cost: from a page appearing (the reader's frame ended) to the speech
// request, with kanji read through MeCab or as written, and to the request answered by
// a real speech-dispatcher when SPEECHD_ADDRESS names one; and the memory MeCab takes.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "reader/kana_readings.h"
#include "reader/speech_dispatcher.h"
#include "reader/voice.h"
#include "reader/voice_cues.h"

namespace {

GameView PageView(int record) {
  GameView view;
  view.inGame = true;
  view.recordIndex = record;
  // "七月の終わり、僕は七年ぶりに＊この海辺の町、汐見町へ帰ってきた。＊坂の上から見下ろす海は、"
  view.text = "\x8e\xb5\x8c\x8e\x82\xcc\x8f\x49\x82\xed\x82\xe8\x81\x41\x96\x6c\x82\xcd"
              "\x8e\xb5\x94\x4e\x82\xd4\x82\xe8\x82\xc9\x81\x96\x82\xb1\x82\xcc\x8a\x43"
              "\x95\xd3\x82\xcc\x92\xac\x81\x41\x90\xa5\x8c\xa9\x92\xac\x82\xd6\x8b\x41"
              "\x82\xc1\x82\xc4\x82\xab\x82\xbd\x81\x42\x81\x96\x8d\xe2\x82\xcc\x8f\xe3"
              "\x82\xa9\x82\xe7\x8c\xa9\x89\xba\x82\xeb\x82\xb7\x8a\x43\x82\xcd\x81\x41";
  return view;
}

// Tells the benchmark when the thread has made its request.
struct Requests {
  std::mutex mutex;
  std::condition_variable made;
  int count = 0;

  void Made() {
    std::lock_guard lock(mutex);
    ++count;
    made.notify_one();
  }
  void WaitFor(int n) {
    std::unique_lock lock(mutex);
    made.wait(lock, [&] { return count >= n; });
  }
};

// The request as the voice makes it, without a server: the text read through MeCab or not.
class ReadingOutput : public SpeechOutput {
public:
  ReadingOutput(Requests &requests, bool kana) : requests_(requests), kana_(kana) {}
  // The benchmark needs its readings: without MeCab it ends here.
  bool Open(std::string &why) override {
    if (kana_ && !(readings_ = KanaReadings::Open(why))) {
      fprintf(stderr, "%s\n", why.c_str());
      std::exit(1);
    }
    return true;
  }
  void Say(const Utterance &utterance) override {
    benchmark::DoNotOptimize(readings_ ? readings_->Read(utterance.text) : utterance.text);
    requests_.Made();
  }

private:
  Requests &requests_;
  bool kana_;
  std::unique_ptr<KanaReadings> readings_;
};

// A real server's answer to each request.
class AnsweredOutput : public SpeechOutput {
public:
  explicit AnsweredOutput(Requests &requests) : requests_(requests), voice_(VoiceReadings::Kana) {}
  bool Open(std::string &why) override {
    if (!voice_.Open(why)) {
      fprintf(stderr, "%s\n", why.c_str());
      std::exit(1);
    }
    return true;
  }
  void Say(const Utterance &utterance) override {
    voice_.Say(utterance);
    requests_.Made();
  }

private:
  Requests &requests_;
  SpeechDispatcher voice_;
};

void PageToRequest(benchmark::State &state, Voice::OutputMaker maker, Requests &requests) {
  Voice voice(true, std::move(maker));
  Reader reader;
  VoiceCues cues("");
  int record = 0;
  // The voice opened and its first request made before the clock starts.
  voice.Speak("はじめ");
  requests.WaitFor(1);
  for (auto _ : state) {
    reader.FrameEnded(PageView(++record), 0);
    for (const Utterance &cue : cues.NewCues(reader))
      voice.Speak(cue.text, cue.interrupts);
    requests.WaitFor(record + 1);
  }
}

void PageToRequestAsWritten(benchmark::State &state) {
  Requests requests;
  PageToRequest(
      state, [&] { return std::make_unique<ReadingOutput>(requests, false); }, requests);
}
BENCHMARK(PageToRequestAsWritten)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PageToRequestInKana(benchmark::State &state) {
  Requests requests;
  PageToRequest(
      state, [&] { return std::make_unique<ReadingOutput>(requests, true); }, requests);
}
BENCHMARK(PageToRequestInKana)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Run only with SPEECHD_ADDRESS naming a server of its own, which it then must answer:
// without it libspeechd would start the desktop's.
void PageToRequestAnsweredBySpeechDispatcher(benchmark::State &state) {
  if (!std::getenv("SPEECHD_ADDRESS")) {
    state.SkipWithError("SPEECHD_ADDRESS names no speech-dispatcher");
    return;
  }
  Requests requests;
  PageToRequest(
      state, [&] { return std::make_unique<AnsweredOutput>(requests); }, requests);
}
BENCHMARK(PageToRequestAnsweredBySpeechDispatcher)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A line of /proc/self/status, in KiB: "RssAnon:" (the heap's) or "RssFile:" (mapped files).
long ResidentKiB(const char *line) {
  std::ifstream status("/proc/self/status");
  std::string word;
  long kib = 0;
  while (status >> word)
    if (word == line && status >> kib)
      return kib;
  return 0;
}

// The resident memory MeCab and its dictionary add once open, and once a hundred pages
// have been read through it: its own (anonymous) and the dictionary's mapped pages,
// which the page cache shares and can take back.
void MecabMemory(benchmark::State &state) {
  const long anonymous = ResidentKiB("RssAnon:"), mapped = ResidentKiB("RssFile:");
  std::string why;
  std::unique_ptr<KanaReadings> readings = KanaReadings::Open(why);
  if (!readings) {
    state.SkipWithError(why.c_str());
    return;
  }
  state.counters["opened_own_MiB"] = (ResidentKiB("RssAnon:") - anonymous) / 1024.0;
  state.counters["opened_mapped_MiB"] = (ResidentKiB("RssFile:") - mapped) / 1024.0;
  for (auto _ : state)
    for (int record = 0; record < 100; ++record)
      benchmark::DoNotOptimize(readings->Read(
          "七月の終わり、僕は七年ぶりにこの海辺の町、汐見町へ帰ってきた。坂の上から見下ろす海は、"
          "あの頃と少しも変わらずに光っている。振り返ると、白いワンピースの女の子が"));
  state.counters["read_own_MiB"] = (ResidentKiB("RssAnon:") - anonymous) / 1024.0;
  state.counters["read_mapped_MiB"] = (ResidentKiB("RssFile:") - mapped) / 1024.0;
}
BENCHMARK(MecabMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
