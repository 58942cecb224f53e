/*
 * Checks the save and load screen against real files in a temporary game folder. Open shows a page
 * of slots, Go and PointAt move the selection, and the cells tell what each slot holds. Tests that
 * need files write them before Open, and Open comes before the cells are looked at. One SlotScreen
 * serves a whole test, so a later Open must also undo what earlier moves left.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "reader/slot_picture.h"
#include "reader/slot_screen.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace {

class SlotScreenTest : public ::testing::Test {
protected:
  SlotScreenTest() { SetGameDirectory(dir.path()); }
  void Fill(int number) {
    const std::string slot = "save/slots/" + NumberedSlot(number);
    dir.Write(slot + ".txt", "3 0 bmp\\a.bmp E E midi\\b.mid 0");
    dir.Write(slot + ".info", "2027/01/02 17:05\n" + Sjis("「やっぱり！") + "\n");
    // One colour throughout, so a pixel of the shrunken picture must still be 0xF800 wherever it
    // was sampled; 800 by 600 becomes 160 by 120, a fifth each way.
    std::vector<uint16_t> picture(800 * 600, 0xF800);
    dir.Write(slot + ".png", *SlotPicturePng({picture.data(), 800, 600, 800}));
  }
  std::string Slots() { return dir.path() + "/save/slots/"; }

  TempDir dir;
  SlotScreen screen;
};

using Move = SlotScreen::Move;

struct MoveCase {
  SlotScreenMode mode;
  int page, selected;
  Move move;
  int toPage, toSelected;
};

TEST_F(SlotScreenTest, TheArrowsAndPagesMoveAmongTheSlots) {
  // A page is three rows of four. Down adds 4 and Up takes 4, held within the page: 1 goes to 5, 9
  // would be 13 and stops at 11, 2 would be -2 and stops at 0. A page move keeps the position if
  // the new page has it, so 7 stays 7 but becomes 1 on the quick page.
  const MoveCase cases[] = {
      {SlotScreenMode::Save, 0, 0, Move::Right, 0, 1},
      {SlotScreenMode::Save, 0, 11, Move::Right, 1, 0}, // on to the next page
      {SlotScreenMode::Save, 0, 0, Move::Left, 4, 11},  // round to the last page
      {SlotScreenMode::Save, 4, 11, Move::Right, 0, 0}, // saving has no quick page
      {SlotScreenMode::Load, 4, 11, Move::Right, 5, 0}, // loading has
      {SlotScreenMode::Load, 5, 1, Move::Right, 0, 0},
      {SlotScreenMode::Save, 0, 1, Move::Down, 0, 5},
      {SlotScreenMode::Save, 0, 9, Move::Down, 0, 11},
      {SlotScreenMode::Save, 0, 2, Move::Up, 0, 0},
      {SlotScreenMode::Save, 2, 7, Move::PageOn, 3, 7},
      {SlotScreenMode::Load, 4, 7, Move::PageOn, 5, 1}, // two slots on the quick page
      {SlotScreenMode::Save, 0, 7, Move::PageBack, 4, 7},
  };
  for (const MoveCase &c : cases) {
    screen.Open(c.mode, c.page);
    // Counts on Open selecting slot 0; the page check below shows that no press ran over to
    // another page.
    for (int i = 0; i < c.selected; ++i)
      screen.Go(Move::Right);
    ASSERT_EQ(screen.Page(), c.page);
    screen.Go(c.move);
    EXPECT_EQ(screen.Page(), c.toPage) << c.page << ":" << c.selected;
    EXPECT_EQ(screen.Selected(), c.toSelected) << c.page << ":" << c.selected;
  }
}

TEST_F(SlotScreenTest, SixtySlotsAndTheQuickAndAutomaticOnes) {
  screen.Open(SlotScreenMode::Load, 4);
  EXPECT_EQ(screen.Cells().back().slot, "slot-60");
  screen.Go(Move::PageOn);
  ASSERT_EQ(screen.Cells().size(), 2u);
  EXPECT_EQ(screen.Cells()[0].slot, "quick");
  EXPECT_EQ(screen.Cells()[1].slot, "auto");
  screen.Open(SlotScreenMode::Save, 9);
  EXPECT_EQ(screen.Page(), 4) << "a remembered page past the last";
}

TEST_F(SlotScreenTest, ThePointerChoosesTheSlotUnderIt) {
  screen.Open(SlotScreenMode::Save, 0);
  // Five pixels into column 2 of row 1, so slot 1 * 4 + 2 = 6. The misses below must leave it
  // selected.
  EXPECT_TRUE(screen.PointAt(SlotScreen::kCellLeft + 2 * SlotScreen::kCellWidth + 5,
                             SlotScreen::kCellTop + SlotScreen::kCellHeight + 5));
  EXPECT_EQ(screen.Selected(), 6);
  EXPECT_FALSE(screen.PointAt(5, 5));
  EXPECT_FALSE(screen.PointAt(799, 599));
  EXPECT_EQ(screen.Selected(), 6);
}

TEST_F(SlotScreenTest, ASlotShowsItsPictureDateAndFirstLine) {
  Fill(2);
  screen.Open(SlotScreenMode::Load, 0);
  const SlotCell &cell = screen.Cells()[1];
  ASSERT_TRUE(cell.info);
  EXPECT_EQ(cell.info->when, "2027/01/02 17:05");
  EXPECT_EQ(Utf8(cell.info->firstLine), "「やっぱり！");
  ASSERT_EQ(cell.picture.size(), 160u * 120u);
  EXPECT_EQ(cell.picture[0], 0xF800);
  EXPECT_FALSE(screen.Cells()[0].info) << "an empty slot";
}

// Whatever the folder holds, the screen shows what it can, waits on nothing and writes
// nothing.
TEST_F(SlotScreenTest, BrokenSlotFilesShowWhatTheyCan) {
  for (int number : {3, 4, 5, 6})
    Fill(number);
  dir.Write("save/slots/slot-01.txt", std::string(64 * 1024 + 1, '1'));
  // Opening a FIFO plainly for reading blocks until a writer comes, and none comes here, so a
  // careless read would hang the test.
  ASSERT_EQ(mkfifo((Slots() + "slot-02.txt").c_str(), 0600), 0);
  dir.Write("save/slots/slot-03.png", "not a picture");
  dir.Write("save/slots/slot-04.info", std::string(5000, '\n'));
  // mkfifo fails on a name that exists, so the picture from Fill has to go first.
  std::filesystem::remove(Slots() + "slot-05.png");
  ASSERT_EQ(mkfifo((Slots() + "slot-05.png").c_str(), 0600), 0);
  dir.Write("outside.txt", "1 0 bmp\\a.bmp E E midi\\b.mid 0");
  std::filesystem::create_symlink(dir.path() + "/outside.txt", Slots() + "slot-07.txt");
  std::filesystem::create_directory(Slots() + "slot-08.txt");
  for (int i = 0; i < 10000; ++i)
    dir.Write("save/slots/junk-" + std::to_string(i), "x");
  // Taken after the last step of the set-up: adding, removing or renaming an entry moves a
  // folder's time, so the same time at the end means Open did none of these.
  const auto before = std::filesystem::last_write_time(Slots());

  screen.Open(SlotScreenMode::Load, 0);
  const std::vector<SlotCell> &cells = screen.Cells();
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_FALSE(cells[0].info) << "too large";
  EXPECT_FALSE(cells[1].info) << "a FIFO";
  EXPECT_TRUE(cells[2].info && cells[2].picture.empty()) << "no PNG";
  EXPECT_TRUE(cells[3].info && cells[3].info->when == "----/--/-- --:--") << "a broken info";
  EXPECT_TRUE(cells[4].info && cells[4].picture.empty()) << "a FIFO for a picture";
  EXPECT_TRUE(cells[5].info && cells[5].picture.size() == 160u * 120u);
  EXPECT_FALSE(cells[6].info) << "a link out";
  EXPECT_FALSE(cells[7].info) << "a folder";
  EXPECT_EQ(std::filesystem::last_write_time(Slots()), before);
}

} // namespace
