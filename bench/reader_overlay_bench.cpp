// What the reader's overlays cost a presented frame: the auto-advance mark drawn over
// every frame while it is on, the backlog drawn once for each scroll, and a page coming
// at a text speed: its cover drawn over a frame, and the reader's look at each frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "reader/overlay_painter.h"
#include "reader/reader.h"

namespace {

GameView PageView(int record) {
  GameView view;
  view.inGame = true;
  view.recordIndex = record;
  // "七月の終わり、僕は七年ぶりに＊この海辺の町へ帰ってきた。"
  view.text = "\x8e\xb5\x8c\x8e\x82\xcc\x8f\x49\x82\xed\x82\xe8\x81\x41\x96\x6c\x82\xcd"
              "\x8e\xb5\x94\x4e\x82\xd4\x82\xe8\x82\xc9\x81\x96\x82\xb1\x82\xcc\x8a\x43"
              "\x95\xd3\x82\xcc\x92\xac\x82\xd6\x8b\x41\x82\xc1\x82\xc4\x82\xab\x82\xbd\x81\x42";
  return view;
}

void Paint(benchmark::State &state, bool backlog) {
  std::vector<uint16_t> picture(800 * 600, 0x4208);
  const PixelView view{picture.data(), 800, 600, 800};
  Reader reader;
  for (int record = 1; record <= 200; ++record)
    reader.FrameEnded(PageView(record), 0);
  reader.Handle(ReaderInput::AutoKey, 0, 0);
  if (backlog)
    reader.Handle(ReaderInput::PageUp, 0, 0);
  OverlayPainter painter({});
  for (auto _ : state)
    benchmark::DoNotOptimize(painter.Paint(view, reader).pixels);
}

void AutoMarkOverAFrame(benchmark::State &state) {
  Paint(state, false);
}
BENCHMARK(AutoMarkOverAFrame)->Unit(benchmark::kMicrosecond);

void BacklogOfTwoHundredPages(benchmark::State &state) {
  Paint(state, true);
}
BENCHMARK(BacklogOfTwoHundredPages)->Unit(benchmark::kMicrosecond);

// Four full lines, "あ" to "ん" and round again.
GameView LongPage() {
  GameView view = PageView(1);
  view.text.clear();
  for (int glyph = 0; glyph < 96; ++glyph) {
    view.text += '\x82';
    view.text += static_cast<char>(0xa0 + glyph % 80);
  }
  return view;
}

// Half of the page shown: two lines and a half to cover, row by row.
void RevealOverAFrame(benchmark::State &state) {
  std::vector<uint16_t> picture(800 * 600, 0x4208);
  const PixelView view{picture.data(), 800, 600, 800};
  Reader reader;
  reader.SetTextSpeed(10);
  reader.Presenting(LongPage(), 0);
  reader.Tick(4000);
  OverlayPainter painter({});
  for (auto _ : state)
    benchmark::DoNotOptimize(painter.Paint(view, reader).pixels);
}
BENCHMARK(RevealOverAFrame)->Unit(benchmark::kMicrosecond);

// What the reader does with each frame of a page coming before it is shown.
void RevealLookAtAFrame(benchmark::State &state) {
  Reader reader;
  reader.SetTextSpeed(10);
  const GameView page = LongPage();
  uint32_t frame = 0;
  for (auto _ : state) {
    reader.Presenting(page, 4000 + frame++ % 16);
    benchmark::DoNotOptimize(reader.Revision());
  }
}
BENCHMARK(RevealLookAtAFrame);

} // namespace
