/*
 * Sets up a headless game for each test, drives it and reads back what it did. The constructor
 * installs the host, resets the global state and points the game at a temporary directory, where a
 * test writes its pictures and scenarios before the game reads them. Input is only posted to the
 * message queue and takes effect when RunFrames or HandleMessages dispatches it. Results come from
 * the two surfaces and from the boxes the host recorded.
 */
#include "support/game_fixture.h"

#include <cstring>
#include <filesystem>

#include "core/frame.h"
#include "core/game_state.h"
#include "core/win_main.h"
#include "display/display_setup.h"
#include "input/keyboard.h"
#include "music/background_music.h"
#include "platform/dmusic/soundfont.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/win32.h"
#include "scenario/scenario_reader.h"
#include "support/bmp_writer.h"
#include "support/sjis.h"

namespace {

constexpr const char *smallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Widens a 565 colour to 0xRRGGBB by repeating each channel's top bits in its empty low ones: 0x1F
// becomes 0xFF and 0 stays 0. Truncating back to 565 gives the starting value again, so a pixel
// can be compared with the constant it was drawn from.
uint32_t Rgb(uint16_t colour) {
  uint32_t r = (colour >> 11) & 0x1F, g = (colour >> 5) & 0x3F, b = colour & 0x1F;
  return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

} // namespace

GameTest::GameTest() {
  InstallHost(&host);
  // The small soundfont loads in a fraction of the time, and the tests only need a sound.
  if (std::filesystem::exists(smallSoundFont))
    UseSoundFont(smallSoundFont);
  ClearFaults();
  ResetWindowing();
  // `game` is global, so without this a test would start with the state left by the one before.
  game = GameState{};
  SetGameDirectory(dir.path());
  dir.Write("save/.keep", "");
}

GameTest::~GameTest() {
  ReleaseAll();
  if (game.scenarioFile)
    std::fclose(game.scenarioFile);
  // Leaves no pointer to the closed file for the next fixture to find.
  game.scenarioFile = nullptr;
  ResetWindowing();
  ClearFaults();
  UseSoundFont("");
}

void GameTest::WritePicture(const std::string &relative, int width, int height, uint16_t colour,
                            bool blackTopLeft) {
  dir.Write(relative, EncodeBmp24(width, height, [&](int x, int y) {
              return blackTopLeft && x == 0 && y == 0 ? 0u : Rgb(colour);
            }));
}

void GameTest::WriteFixedPictures() {
  WritePicture("bmp/MW.bmp", 700, 150, fixture::kWindowColour, true);
  WritePicture("bmp/title.bmp", 800, 600, fixture::kTitleColour);
  WritePicture("bmp/bar.bmp", 570, 25, fixture::kBarColour, true);
  WritePicture("bmp/black.bmp", 800, 600, fixture::kBlackColour);
  WritePicture("bmp/titlemsg.bmp", 444, 17, fixture::kMenuColour, true);
  WritePicture("bmp/white1.bmp", 800, 600, fixture::kWhite1Colour, true);
  WritePicture("bmp/white2.bmp", 800, 600, fixture::kWhite2Colour, true);
  WritePicture("bmp/black2.bmp", 800, 600, fixture::kBlackColour, true);
  WritePicture("bmp/black3.bmp", 800, 600, fixture::kBlackColour, true);
  WritePicture("bmp/白３.bmp", 800, 600, fixture::kWhite3Colour);
}

// With its defaults, Record("A", "B") gives "A B 0 0 0 0 0 S E S 0" and a line feed. `branches`
// must hold at least three numbers.
std::string GameTest::Record(const std::string &text, const std::string &background,
                             const std::string &character, const std::string &music,
                             std::vector<int> branches, int choiceCount) {
  return text + " " + background + " " + std::to_string(branches[0]) + " " +
         std::to_string(branches[1]) + " " + std::to_string(branches[2]) + " 0 " +
         std::to_string(choiceCount) + " " + character + " E " + music + " 0\n";
}

void GameTest::WriteScenario(int number, const std::string &utf8) {
  dir.Write("txt/scn0" + std::to_string(number) + ".txt", Sjis(utf8));
}

// The window comes before the display, which is given `game.mainWindow`. A failed ASSERT_EQ leaves
// only this function: the later steps are skipped, but the calling test goes on.
void GameTest::StartUp() {
  game.moduleInstance = ProgramInstance();
  ResetToTitle();
  ASSERT_EQ(CreateMainWindow(ProgramInstance(), SW_SHOW), 1);
  ASSERT_EQ(InitDisplay(game.mainWindow), 1);
  ASSERT_EQ(InitKeyboard(), 1);
  InitMusic();
}

void GameTest::RunFrames(int frames) {
  MSG message;
  // `quit` is not cleared here, so once the quit message is taken, later calls return at once.
  // With `frames` at 0 nothing is handled.
  while (frames > 0 && !quit) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT)
        quit = true;
      else
        DispatchMessageA(&message);
      // Takes the next message without counting a frame, so the queue is empty before each
      // RunFrame.
      continue;
    }
    RunFrame();
    // The host's clock advances by a fixed step, not by real time: 10 frames add 160.
    host.clock += 16;
    --frames;
  }
}

void GameTest::HandleMessages() {
  MSG message;
  while (!quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT)
      quit = true;
    else
      DispatchMessageA(&message);
  }
}

void GameTest::OpenStory() {
  // Sets the state directly, so no menu click or frame is needed to enter the story.
  game.inGame = 1;
  game.titleSelection = 1;
  game.stage = 0;
  EnsureScenarioOpen();
}

void GameTest::Post(unsigned message, uintptr_t wParam, intptr_t lParam) {
  PostMessageA(game.mainWindow, message, wParam, lParam);
}

void GameTest::MovePointer(int x, int y) {
  Post(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

void GameTest::Click(int x, int y) {
  MovePointer(x, y);
  Post(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// Needs a surface from StartUp and a position inside it, as the index y * width + x is not
// checked.
uint16_t GameTest::FrontPixel(int x, int y) const {
  return primarySurface->Pixels()[y * primarySurface->Width() + x];
}

uint16_t GameTest::BackPixel(int x, int y) const {
  return backBuffer->Pixels()[y * backBuffer->Width() + x];
}

std::vector<std::string> GameTest::TakeBoxes() {
  std::vector<std::string> taken;
  for (const auto &box : host.boxes)
    taken.push_back(Utf8(box.caption) + "|" + Utf8(box.text));
  host.boxes.clear();
  return taken;
}
