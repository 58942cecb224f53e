// A small story in a temporary directory and the game brought up on the headless host,
// for tests that call the game's own routines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "support/temp_dir.h"

// The colours of the fixture pictures, as RGB565, so tests can tell layers apart.
namespace fixture {
constexpr uint16_t kTitleColour = 0x001F;  // blue
constexpr uint16_t kWindowColour = 0x07E0; // green (keyed on black around it)
constexpr uint16_t kBarColour = 0xFFE0;    // yellow
constexpr uint16_t kBlackColour = 0x0000;
constexpr uint16_t kMenuColour = 0xF81F; // magenta
constexpr uint16_t kWhite1Colour = 0xFFFF;
constexpr uint16_t kWhite2Colour = 0xC618; // light grey
constexpr uint16_t kWhite3Colour = 0x8410; // mid grey
} // namespace fixture

class GameTest : public ::testing::Test {
public:
  // One scenario record in file order (reserved fields 0 and "E"); the runner's
  // long runs write theirs with it too.
  static std::string Record(const std::string &text, const std::string &background,
                            const std::string &character = "S", const std::string &music = "S",
                            std::vector<int> branches = {0, 0, 0}, int choiceCount = 0);

protected:
  GameTest();
  ~GameTest() override;

  // A 24-bit picture of one colour (565); keyed pictures get a black top-left pixel.
  void WritePicture(const std::string &relative, int width, int height, uint16_t colour,
                    bool blackTopLeft = false);
  // The nine fixed pictures and the flash's third picture.
  void WriteFixedPictures();
  // A scenario file from UTF-8 records, converted to Shift-JIS.
  void WriteScenario(int number, const std::string &utf8);
  // Brings the game up as WinMain does, without the message loop.
  void StartUp();
  // The message loop for `frames` frames, handling what was posted first; stops early
  // when it takes the quit message, and says so in `quit`.
  void RunFrames(int frames);
  // Handles the waiting messages without running a frame.
  void HandleMessages();
  // Opens the first scenario file as the first play frame would, without drawing.
  void OpenStory();
  void Post(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
  void MovePointer(int x, int y);
  void Click(int x, int y);

  // Pixels as the player sees them, and as the next frame starts from.
  uint16_t FrontPixel(int x, int y) const;
  uint16_t BackPixel(int x, int y) const;
  // The boxes shown since the last call, as UTF-8 "caption|text".
  std::vector<std::string> TakeBoxes();

  HeadlessHost host;
  TempDir dir;
  bool quit = false;
};
