// The read memory's lookup, once a page as it comes: in a story read in short runs
// (10,000 runs of 5 pages over four files, every other stretch unread) and along with
// the reader's whole frame.
#include <benchmark/benchmark.h>

#include "reader/reader.h"

namespace {

ReadMemory ShortRuns() {
  ReadMemory memory;
  for (int run = 0; run < 10000; ++run)
    memory.AddRun(run % 4, run * 10, run * 10 + 4);
  return memory;
}

void LookupOfAPage(benchmark::State &state) {
  const ReadMemory memory = ShortRuns();
  int record = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(memory.Has({record % 4, record}));
    record = (record + 7919) % 100000;
  }
}
BENCHMARK(LookupOfAPage)->Unit(benchmark::kNanosecond);

// A new page each frame, read before or not, as Ctrl reads on.
void ReaderFrameOnANewPage(benchmark::State &state) {
  Reader reader;
  reader.Reading().Remember(ShortRuns(), false);
  GameView view;
  view.inGame = true;
  view.text = "\x82\xa0";
  int record = 0;
  for (auto _ : state) {
    view.scenarioIndex = record % 4;
    view.recordIndex = record;
    benchmark::DoNotOptimize(reader.FrameEnded(view, 0));
    benchmark::DoNotOptimize(reader.EnterDown(0));
    record = (record + 7919) % 100000;
  }
}
BENCHMARK(ReaderFrameOnANewPage)->Unit(benchmark::kMicrosecond);

} // namespace
