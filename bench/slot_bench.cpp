// The slots: opening the slot screen with every slot filled, going back one page late in
// a long scenario file (a load, as the game's own), and the memory the page-back store
// takes for 10,000 pages read.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <vector>

#include "bench_game.h"

#include "core/frame.h"
#include "core/game_state.h"
#include "platform/win32.h"
#include "reader/backlog.h"
#include "reader/game_snapshot.h"
#include "reader/reader.h"
#include "reader/slot_keeper.h"
#include "reader/slot_picture.h"
#include "reader/slot_screen.h"
#include "save/save_file.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"

namespace {

void OpenSlotScreenWithEverySlotFilled(benchmark::State &state) {
  BenchGame story;
  std::vector<uint16_t> picture(800 * 600);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint16_t>(i * 31);
  const std::string png = *SlotPicturePng({picture.data(), 800, 600, 800});
  for (int number = 1; number <= 60; ++number) {
    const std::string slot = "save/slots/" + NumberedSlot(number);
    story.dir.Write(slot + ".txt", "3 0 bmp\\a.bmp E E midi\\b.mid 0");
    story.dir.Write(slot + ".info",
                    "2027/01/02 17:05\n" + Sjis("「やっぱり！　わたし、ひなた。") + "\n");
    story.dir.Write(slot + ".png", png);
  }
  SlotScreen screen;
  for (auto _ : state) {
    screen.Open(SlotScreenMode::Load, 0);
    if (!screen.Cells()[11].info || screen.Cells()[11].picture.empty())
      state.SkipWithError("a slot did not read");
  }
}
BENCHMARK(OpenSlotScreenWithEverySlotFilled)->Unit(benchmark::kMillisecond);

constexpr int kRecords = 3001;

// A page at record 3000 of a long file, its backlog holding the page before.
class LongStory : public BenchGame {
public:
  LongStory() {
    dir.Write("bmp/bg0.bmp", EncodeBmp24(800, 600, [](int x, int y) { return uint32_t(x + y); }));
    std::string records;
    for (int i = 0; i < kRecords; ++i)
      records += Sjis("ページ") + std::to_string(i) + " bmp\\bg0.bmp 0 0 0 0 0 S E S 0\n";
    dir.Write("txt/scn01.txt", records);
    dir.Write("save/save.txt", "2999 0 bmp\\bg0.bmp E E midi\\a.mid 0");
    host.onOpen = [this](const std::string &name, bool) { keeper.FileOpened(name); };
    Start();
    game.inGame = 1;
    game.titleSelection = 1; // clicks go to the page, as after a load from the title
    LoadSavedGame();
    Settle();
  }
  // Frames, the clock running, until the page stands.
  void Settle() {
    while (game.stage != 0) {
      host.clock += 16;
      RunFrame();
    }
  }
  // The messages the keeper's click posted, handled as the message loop would.
  void Handle(const ReaderAction &action) {
    host.answers.push_back(IDOK);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(action.x), static_cast<WORD>(action.y));
    PostMessageA(game.mainWindow, WM_MOUSEMOVE, 0, at);
    PostMessageA(game.mainWindow, WM_LBUTTONDOWN, 0, at);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageA(&message);
  }

  Reader reader;
  SlotKeeper keeper;
};

void GoBackOnePageAtRecord3000(benchmark::State &state) {
  LongStory story;
  GameView page = TakeGameView();
  GameView before = page;
  before.recordIndex -= 1;
  before.saveText = "2998 0 bmp\\bg0.bmp E E midi\\a.mid 0";
  for (auto _ : state) {
    state.PauseTiming();
    Backlog backlog;
    backlog.Observe(before);
    backlog.Observe(page);
    state.ResumeTiming();
    const std::optional<ReaderAction> back = story.keeper.Back(0, page, backlog);
    if (!back) {
      state.SkipWithError("no way back");
      break;
    }
    story.Handle(*back);
    story.keeper.FrameEnded(TakeGameView(), story.reader, {nullptr, 0, 0, 0});
    if (game.recordIndex != before.recordIndex)
      state.SkipWithError("the load did not reach the page before");
    state.PauseTiming();
    // Back to record 3000 for the next round, by the game's own load of the reader's save.
    LoadSavedGame();
    story.Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(GoBackOnePageAtRecord3000)->Unit(benchmark::kMillisecond);

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// Pages as long as the demo's, each with its own save text.
void PageBackStoreMemoryFor10000Pages(benchmark::State &state) {
  const std::string text = Sjis("祭りの夜。通りには提灯がずらりと灯り、＊太鼓の音が胸の奥まで響いて"
                                "くる。＊「じゃーん！　どう？　浴衣、似合う？」");
  for (auto _ : state) {
    const size_t start = HeapInUse();
    auto backlog = std::make_unique<Backlog>();
    GameView view;
    view.inGame = true;
    view.text = text;
    for (int record = 1; record <= 10000; ++record) {
      view.recordIndex = record;
      view.saveText = std::to_string(record - 1) + " 2 bmp\\street.bmp bmp\\yukata_happy.bmp E " +
                      (record % 50 < 25 ? "midi\\natsu.mid" : "midi\\yoru.mid") + " 0";
      backlog->Observe(view);
    }
    const size_t whole = HeapInUse() - start;
    state.counters["store_bytes"] = static_cast<double>(whole - 10000 * text.size());
    state.counters["with_text_bytes"] = static_cast<double>(whole);
  }
}
BENCHMARK(PageBackStoreMemoryFor10000Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
