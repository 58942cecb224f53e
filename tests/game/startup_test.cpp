/*
 * Runs the whole of WinMain with one step failing, one picture missing or nothing wrong, and
 * checks the boxes shown and the objects still alive afterwards. Live counts are compared with a
 * baseline taken before the first run, so what the fixture itself holds does not matter. Windowing
 * and the game state are reset before each repeated run, because several starts share one process.
 */
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/win_main.h"
#include "platform/faults.h"
#include "platform/gdi.h"
#include "platform/objects.h"
#include "platform/win32.h"
#include "support/game_fixture.h"
#include "support/sjis.h"

namespace {

class StartupTest : public GameTest {
protected:
  // Runs the whole program; the loop leaves at once when start-up gets that far.
  int RunProgram() {
    // Quitting is posted from the idle hook, so it takes effect only when start-up reached the
    // message loop. A run that fails earlier ends by itself.
    host.onIdle = [] { PostQuitMessage(0); };
    return WinMain(ProgramInstance(), nullptr, nullptr, SW_SHOW);
  }
};

// The boxes are listed in the order shown. For DirectDraw failures up to the back buffer, the
// message of the step comes first and the general set-up message second. The input steps show just
// their own, and CoInitialize fails silently. The exit code is 0 in each case.
TEST_F(StartupTest, EachFailingStepShowsItsMessagesAndReleasesEverything) {
  struct Case {
    const char *fault;
    std::vector<std::string> boxes;
  } cases[] = {
      {"CoInitialize", {}},
      {"RegisterClassA", {"セットアップ|ウィンドウがセットアップされていません"}},
      {"CreateWindowExA", {"セットアップ|ウィンドウがセットアップされていません"}},
      {"DirectDrawCreateEx",
       {"ウィンドウ|失敗", "セットアップ|ＤｉｒｅｃｔＸがセットアップされていません"}},
      {"SetDisplayMode",
       {"ウィンドウ|sss///", "セットアップ|ＤｉｒｅｃｔＸがセットアップされていません"}},
      {"CreateSurface.flipchain",
       {"ウィンドウ|SF失敗", "セットアップ|ＤｉｒｅｃｔＸがセットアップされていません"}},
      {"GetAttachedSurface",
       {"ウィンドウ|BB作成失敗", "セットアップ|ＤｉｒｅｃｔＸがセットアップされていません"}},
      {"DirectInput8Create", {"ウィンドウ|DINPUTキーボード"}},
      {"CreateDevice", {"ウィンドウ|DINPUTキーボード2"}},
      {"SetDataFormat", {"ウィンドウ|DINPUT3"}},
      {"dinput.SetCooperativeLevel", {"ウィンドウ|DINPUT4"}},
      {"ddraw.SetCooperativeLevel", {"ウィンドウ|aaa///"}},
  };
  WriteFixedPictures();
  int baseline = LivePlatformObjects();
  int gdiBaseline = LiveGdiObjects();
  for (const auto &c : cases) {
    ResetWindowing();
    game = GameState{};
    SetFault(c.fault, true);
    EXPECT_EQ(RunProgram(), 0) << c.fault;
    // The fault is lifted before the checks so that it cannot carry over into the next case.
    SetFault(c.fault, false);
    EXPECT_EQ(TakeBoxes(), c.boxes) << c.fault;
    EXPECT_EQ(LivePlatformObjects(), baseline) << c.fault;
    EXPECT_EQ(LiveGdiObjects(), gdiBaseline) << c.fault;
  }
}

// Start-up gives up at the first picture it cannot load, so one specific message is followed by
// the general one.
TEST_F(StartupTest, MissingFixedPicturesStopAtTheFirstThatFails) {
  struct Case {
    const char *missing;
    const char *text;
  } cases[] = {
      {"bmp/MW.bmp", "メッセージウィンドウが用意されていません"},
      {"bmp/title.bmp", "タイトル画面が用意されていないか、ファイル名が違います"},
      {"bmp/bar.bmp", "ビットマップＸ3"},
      {"bmp/titlemsg.bmp", "ビットマップＸ3"},
      {"bmp/black3.bmp", "ビットマップＸ3"},
  };
  int baseline = LivePlatformObjects();
  for (const auto &c : cases) {
    // Writes the whole set again to restore the picture removed by the case before; exactly one is
    // then missing.
    WriteFixedPictures();
    std::remove((dir.path() + "/" + c.missing).c_str());
    ResetWindowing();
    game = GameState{};
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(TakeBoxes(),
              (std::vector<std::string>{std::string("ビットマップチェック|") + c.text,
                                        "セットアップ|ＤｉｒｅｃｔＸがセットアップされていません"}))
        << c.missing;
    EXPECT_EQ(LivePlatformObjects(), baseline) << c.missing;
  }
}

// Comparing for equality catches both an object left alive and a count that fell below the
// baseline.
TEST_F(StartupTest, ACleanRunReleasesEveryObjectOnceAndExitsWithZero) {
  WriteFixedPictures();
  int baseline = LivePlatformObjects();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_EQ(LivePlatformObjects(), baseline);
  EXPECT_EQ(host.windowTitle, Sjis("ウィンドウ"));
}

} // namespace
