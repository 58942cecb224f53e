// Text out: the time from a page appearing (the frame that first draws its text ends) to
// its text read by the text socket's clients, for a page of the demo and for the longest
// page, with one client and with the most; and what a still page costs a frame with every
// output on.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/game_state.h"
#include "reader/text_out.h"
#include "support/sjis.h"
#include "support/socket_client.h"
#include "support/temp_dir.h"

namespace {

std::string PageText(bool longest) {
  if (!longest)
    return Sjis("七月の終わり、僕は七年ぶりに＊この海辺の町、汐見町へ帰ってきた。＊"
                "坂の上から見下ろす海は、＊あの頃と少しも変わらずに光っている。");
  std::string text;
  while (text.size() + 2 < kTextSize)
    text += Sjis("あ");
  return text;
}

int FreePort() {
  std::string reason;
  return TextSocket::Open(0, reason)->Port();
}

// Every text output on: the clipboard as a function that keeps the text, a log in a
// temporary folder, the socket with `clients` clients through their handshakes.
struct Outputs {
  explicit Outputs(int clients) {
    settings.copyText = true;
    settings.textSocket = FreePort();
    settings.textLog = dir.path() + "/log.txt";
    out = std::make_unique<TextOut>(
        settings, [this](const std::string &text) { clipboard = text; }, problems);
    for (int i = 0; i < clients; ++i) {
      readers.push_back(std::make_unique<SocketClient>("127.0.0.1", settings.textSocket));
      readers.back()->Handshake();
    }
  }
  TempDir dir;
  Settings settings;
  std::string clipboard;
  std::vector<std::string> problems;
  std::unique_ptr<TextOut> out;
  std::vector<std::unique_ptr<SocketClient>> readers;
};

GameView Page(int record, const std::string &text) {
  GameView view;
  view.inGame = true;
  view.recordIndex = record;
  view.text = text;
  return view;
}

void PageToSocket(benchmark::State &state) {
  const bool longest = state.range(0) != 0;
  Outputs outputs(static_cast<int>(state.range(1)));
  const std::string text = PageText(longest);
  int record = 0;
  for (auto _ : state) {
    outputs.out->FrameEnded(Page(++record, text));
    for (const std::unique_ptr<SocketClient> &reader : outputs.readers)
      if (!reader->Message())
        state.SkipWithError("a client got nothing");
  }
  state.SetLabel(std::string(longest ? "the longest page" : "a page of the demo") + ", " +
                 std::to_string(state.range(1)) + " client(s), every output on");
}
BENCHMARK(PageToSocket)
    ->ArgsProduct({{0, 1}, {1, 16}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void StillPageFrame(benchmark::State &state) {
  Outputs outputs(1);
  const GameView view = Page(1, PageText(true));
  outputs.out->FrameEnded(view);
  for (auto _ : state)
    benchmark::DoNotOptimize(outputs.out->FrameEnded(view));
  state.SetLabel("the longest page, every output on");
}
BENCHMARK(StillPageFrame)->Unit(benchmark::kNanosecond);

} // namespace
