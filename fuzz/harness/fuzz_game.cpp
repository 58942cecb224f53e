/*
 * Writes a small story directory and runs the global `game` in it. The FuzzGame constructor resets
 * the state and points the game at the story, StartUp makes the window, display, keyboard and
 * music in that order, and the remaining methods drive it with queued messages and frames. The
 * destructor clears up because `game` outlives the object.
 */
#include "harness/fuzz_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/frame.h"
#include "core/game_state.h"
#include "core/win_main.h"
#include "display/display_setup.h"
#include "input/keyboard.h"
#include "music/background_music.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "save/save_file.h"
#include "support/bmp_writer.h"
#include "support/midi_writer.h"

namespace {

// A timed hold of 2 s ends within a few frames.
constexpr DWORD kFrameTick = 250;

std::string Picture(uint32_t rgb, bool blackTopLeft) {
  return EncodeBmp24(8, 8,
                     [=](int x, int y) { return blackTopLeft && x == 0 && y == 0 ? 0u : rgb; });
}

} // namespace

// What tests/sanitizers/lsan.supp says for the tests: fontconfig keeps caches for the
// life of the process, which a target that starts up once meets inside an input.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

FuzzStory::FuzzStory() {
  const struct {
    const char *name;
    uint32_t rgb;
    bool keyed;
  } pictures[] = {
      {"bmp/MW.bmp", 0x00FF00, true},       {"bmp/title.bmp", 0x0000FF, false},
      {"bmp/bar.bmp", 0xFFFF00, true},      {"bmp/black.bmp", 0x000000, false},
      {"bmp/titlemsg.bmp", 0xFF00FF, true}, {"bmp/white1.bmp", 0xFFFFFF, true},
      {"bmp/white2.bmp", 0xC0C0C0, true},   {"bmp/black2.bmp", 0x000000, true},
      {"bmp/black3.bmp", 0x000000, true},   {"bmp/白３.bmp", 0x808080, false},
      {"bmp/a.bmp", 0xFF0000, false},       {"bmp/b.bmp", 0x00FFFF, true},
  };
  for (const auto &picture : pictures)
    Write(picture.name, Picture(picture.rgb, picture.keyed));
  Write("midi/a.mid", MidiFileBytes({{0, 480, 60}}));
  // Empty, but writing it creates the save directory.
  Write("save/.keep", "");
  for (int file = 1; file <= 4; ++file)
    Write("txt/scn0" + std::to_string(file) + ".txt",
          "file" + std::to_string(file) + " bmp\\a.bmp 0 0 0 0 0 E E S 0\n");
}

void FuzzStory::Write(const std::string &relative, std::string_view bytes) const {
  auto full = std::filesystem::path(path()) / relative;
  std::filesystem::create_directories(full.parent_path());
  // An existing file is replaced whole, and the temporary stream closes with this statement, so
  // the bytes can be read once Write returns.
  std::ofstream(full, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

FuzzGame::FuzzGame(const FuzzStory &story) {
  InstallHost(&host);
  ClearFaults();
  // Set after ClearFaults, so that it isn't cleared with the rest; StartUp still calls InitMusic.
  SetFault("InitAudio", true);
  ResetWindowing();
  game = GameState{};
  SetGameDirectory(story.path());
}

FuzzGame::~FuzzGame() {
  ReleaseAll();
  CloseGameFiles();
  game.scenarioFile = nullptr;
  game.saveFile = nullptr;
  ResetWindowing();
  ClearFaults();
}

bool FuzzGame::StartUp() {
  game.moduleInstance = ProgramInstance();
  CheckSaveFileAtStartup();
  ResetToTitle();
  // Evaluated left to right, so `game.mainWindow` is read only after CreateMainWindow has
  // succeeded.
  if (!CreateMainWindow(ProgramInstance(), SW_SHOW) || !InitDisplay(game.mainWindow) ||
      !InitKeyboard())
    return false;
  InitMusic();
  return true;
}

void FuzzGame::RunFrames(int frames) {
  MSG message;
  while (frames > 0) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT is taken off the queue and dropped, so the frames asked for still run.
      if (message.message != WM_QUIT)
        DispatchMessageA(&message);
      continue;
    }
    RunFrame();
    // Eight frames move the clock by 2000 ms.
    host.clock += kFrameTick;
    --frames;
  }
}

void FuzzGame::HandleMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    if (message.message != WM_QUIT)
      DispatchMessageA(&message);
}

void FuzzGame::Settle(int limit) {
  // With a limit of 3 and a stage that stays nonzero, three frames run and the stage is left as it
  // is.
  while (game.stage != 0 && limit-- > 0)
    RunFrames(1);
}
