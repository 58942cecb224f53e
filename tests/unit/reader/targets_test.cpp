/*
 * Checks where the arrow keys put the pointer and when Enter counts as a click. The targets depend
 * on the view alone: title items, or a choice's answers followed by the button bar. NextTarget
 * steps from wherever the pointer is, so a walk has to feed each result back as the new mouse
 * position. Reader adds a memory of where the arrows went, which makes the order of frames and
 * inputs in its test matter.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "reader/reader.h"
#include "reader/targets.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

GameView Screen(bool inGame, bool choice = false, int choiceCount = 0) {
  GameView view;
  view.inGame = inGame;
  view.choice = choice;
  view.choiceCount = choiceCount;
  view.text = std::string("x"); // not = "x", on which GCC 12 warns of a false overlap
  return view;
}

// Where Right puts the pointer, press after press, from nowhere.
Points Walk(GameView view, int presses) {
  Points points;
  // (0, 0) lies on no target, so the first press must give the first one.
  view.mouseX = 0;
  view.mouseY = 0;
  for (int i = 0; i < presses; ++i) {
    const std::optional<Target> next = NextTarget(view, 1);
    if (!next)
      break;
    points.emplace_back(next->x, next->y);
    view.mouseX = next->x;
    view.mouseY = next->y;
  }
  return points;
}

const Points bar{{735, 434}, {735, 455}, {735, 480}, {735, 505}, {735, 530}, {735, 555}};

TEST(ReaderTargets, InReadingOrderAndWrapping) {
  EXPECT_EQ(Walk(Screen(false), 5),
            (Points{{400, 378}, {400, 429}, {400, 531}, {400, 378}, {400, 429}}));
  GameView extra = Screen(false);
  extra.extraItem = true;
  EXPECT_EQ(Walk(extra, 4), (Points{{400, 378}, {400, 429}, {400, 480}, {400, 531}}));
  // Seven presses over six buttons, so the last comes round to the first.
  Points barAndRound = bar;
  barAndRound.push_back(bar[0]);
  EXPECT_EQ(Walk(Screen(true), 7), barAndRound);
  // The answers stand 25 pixels apart and come before the bar; 3 + 6 = 9 presses visit each target
  // once.
  Points three{{312, 445}, {312, 470}, {312, 495}};
  three.insert(three.end(), bar.begin(), bar.end());
  EXPECT_EQ(Walk(Screen(true, true, 3), 9), three);
  GameView picture = Screen(true);
  picture.pictureOnly = true;
  EXPECT_TRUE(Walk(picture, 3).empty()) << "no button works on a picture-only page";
}

// Every target lies where the game's own tests find the item, answer or button.
TEST(ReaderTargets, ThePointerLandsInsideTheGamesOwnRectangles) {
  for (const Target &t : TargetsOf(Screen(false)))
    EXPECT_TRUE(t.x >= 345 && t.x <= 456) << t.y;
  // With two answers, indexes 0 and 1 are the answers and 2 is the first button of the bar.
  const std::vector<Target> choice = TargetsOf(Screen(true, true, 2));
  EXPECT_TRUE(choice[0].y >= 430 && choice[0].y < 455) << "in the first band only";
  EXPECT_TRUE(choice[1].y > 460 && choice[1].y <= 485) << "in the second band only";
  EXPECT_NE(choice[2].y, 445) << "button 1 alone, not button 2 as well";
}

TEST(ReaderTargets, LeftGoesBackAndEnterClicksOnlyWhereTheArrowsWent) {
  Reader reader;
  GameView page = Screen(true);
  page.mouseX = 300;
  page.mouseY = 300;
  reader.FrameEnded(page, 0);
  ReaderAction action = reader.Handle(ReaderInput::Left, 0, 0);
  EXPECT_EQ(action.answer, ReaderAnswer::MovePointer);
  // The mouse at (300, 300) is on no target, and from there Left takes the last button, as Right
  // would take the first.
  EXPECT_EQ(std::make_pair(action.x, action.y), bar.back());
  EXPECT_EQ(reader.Handle(ReaderInput::Enter, 1, 0).answer, ReaderAnswer::Click);
  EXPECT_EQ(reader.Handle(ReaderInput::Enter, 1, 0).answer, ReaderAnswer::Take)
      << "the next Enter turns a page";
  reader.Handle(ReaderInput::Right, 0, 0);
  GameView movedOn = page;
  // Right went to the first button, (735, 434). This frame has the mouse on the fourth, so the
  // arrows no longer own the pointer, though it does rest on a button.
  movedOn.mouseX = 735;
  movedOn.mouseY = 505;
  reader.FrameEnded(movedOn, 0);
  EXPECT_EQ(reader.Handle(ReaderInput::Enter, 1, 0).answer, ReaderAnswer::Take)
      << "the mouse went to another button: Enter is Enter again";
  EXPECT_EQ(reader.Handle(ReaderInput::Down, 2, 0).answer, ReaderAnswer::Take)
      << "Down turns the page of a page that is no choice";

  GameView title = Screen(false);
  // On the title the mouse resting on the second item is enough for Enter to click, with no arrow
  // pressed since. Down then goes from 429 to 531, as 480 belongs to the extra item.
  title.mouseX = 400;
  title.mouseY = 429;
  reader.FrameEnded(title, 0);
  EXPECT_EQ(reader.Handle(ReaderInput::Enter, 1, 0).answer, ReaderAnswer::Click);
  action = reader.Handle(ReaderInput::Down, 0, 0);
  EXPECT_EQ(std::make_pair(action.x, action.y), std::make_pair(400, 531));
}

} // namespace
