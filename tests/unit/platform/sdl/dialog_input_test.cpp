/*
 * Feeds pointer and key events to DialogInput and checks which button it answers with and which it
 * shows as hovered, held or highlighted. No window is opened: LayOutDialog places the buttons,
 * PointOn turns a named place into a point of that layout, and AnswerAfter plays a list of actions
 * into a fresh input. An answer comes on a release, and only if the matching press was seen first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/dialog_input.h"
#include "platform/win32.h"

namespace {

// Sizes are all that the layout needs, so no text is rendered here.
const DialogTexts kTexts{{154, 22}, {40, 18}, {22, 18}, {90, 18}};

enum class Step { Press, Release, KeyDown, KeyUp };
// Unscoped, so that its values convert to the int in Action.
enum Place { OnOk, OnCancel, Outside };

struct Action {
  Step step;
  int where; // a Place, or a DialogKey for key steps
};

// The outside point lies within the box, near its corner, but on neither button.
PicturePoint PointOn(const DialogLayout &layout, int where) {
  if (where == Outside)
    return {layout.box.x + 3, layout.box.y + 3};
  const PixelRect &b = layout.buttons[where == OnOk ? kOkButton : kCancelButton];
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// The first answer the actions give.
std::optional<int> AnswerAfter(bool withCancel, const std::vector<Action> &actions) {
  // The points and the input use the same layout, so the actions hit the buttons wherever the
  // layout puts them.
  const DialogLayout layout = LayOutDialog(kGamePicture, kTexts, withCancel);
  DialogInput input(layout);
  for (const Action &a : actions) {
    std::optional<int> answer;
    switch (a.step) {
    case Step::Press:
      input.PointerPressed(PointOn(layout, a.where));
      break;
    case Step::Release:
      answer = input.PointerReleased(PointOn(layout, a.where));
      break;
    case Step::KeyDown:
      input.KeyPressed(static_cast<DialogKey>(a.where));
      break;
    case Step::KeyUp:
      answer = input.KeyReleased(static_cast<DialogKey>(a.where));
      break;
    }
    // Stops at the first answer, so any later actions aren't played.
    if (answer)
      return answer;
  }
  return std::nullopt;
}

constexpr int kAccept = static_cast<int>(DialogKey::Accept);
constexpr int kDismiss = static_cast<int>(DialogKey::Dismiss);
constexpr int kNext = static_cast<int>(DialogKey::Next);
constexpr int kPrevious = static_cast<int>(DialogKey::Previous);
// A full press and release, because the press alone gives no answer.
const Action kEnter[] = {{Step::KeyDown, kAccept}, {Step::KeyUp, kAccept}};

// Takes the first list by value and returns it with the second appended, so the shared kEnter
// stays as it is.
std::vector<Action> Then(std::vector<Action> first, std::span<const Action> then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// A click counts only if press and release are on the same button, and a key only if its own press
// came first. That way an Enter held since before the box opened doesn't answer it. Next and
// Previous move the highlight round, so with two buttons either one leads from OK to Cancel and
// two moves lead back. Enter answers with the highlighted button, and Escape with Cancel wherever
// the highlight is, or with OK if that is the only button.
TEST(SdlDialogInput, AnswersFromButtonsAndKeys) {
  const struct {
    const char *name;
    bool withCancel;
    std::vector<Action> actions;
    std::optional<int> answer;
  } cases[] = {
      {"click OK", true, {{Step::Press, OnOk}, {Step::Release, OnOk}}, IDOK},
      {"click Cancel", true, {{Step::Press, OnCancel}, {Step::Release, OnCancel}}, IDCANCEL},
      {"pressed on OK, released on Cancel",
       true,
       {{Step::Press, OnOk}, {Step::Release, OnCancel}},
       std::nullopt},
      {"released without a press", true, {{Step::Release, OnOk}}, std::nullopt},
      {"pressed outside, released on OK",
       true,
       {{Step::Press, Outside}, {Step::Release, OnOk}},
       std::nullopt},
      {"a second click after a slip",
       true,
       {{Step::Press, OnOk},
        {Step::Release, Outside},
        {Step::Press, OnCancel},
        {Step::Release, OnCancel}},
       IDCANCEL},
      {"Enter", true, {{Step::KeyDown, kAccept}, {Step::KeyUp, kAccept}}, IDOK},
      {"Escape", true, {{Step::KeyDown, kDismiss}, {Step::KeyUp, kDismiss}}, IDCANCEL},
      {"Escape on an OK box", false, {{Step::KeyDown, kDismiss}, {Step::KeyUp, kDismiss}}, IDOK},
      {"Enter held from before the box", true, {{Step::KeyUp, kAccept}}, std::nullopt},
      {"Enter down, Escape up",
       true,
       {{Step::KeyDown, kAccept}, {Step::KeyUp, kDismiss}},
       std::nullopt},
      {"click OK on an OK box", false, {{Step::Press, OnOk}, {Step::Release, OnOk}}, IDOK},
      {"→ then Enter", true, Then({{Step::KeyDown, kNext}}, kEnter), IDCANCEL},
      {"← then Enter", true, Then({{Step::KeyDown, kPrevious}}, kEnter), IDCANCEL},
      {"→ → then Enter, round to OK", true,
       Then({{Step::KeyDown, kNext}, {Step::KeyDown, kNext}}, kEnter), IDOK},
      {"→ ← then Enter", true, Then({{Step::KeyDown, kNext}, {Step::KeyDown, kPrevious}}, kEnter),
       IDOK},
      {"a move's release answers nothing",
       true,
       {{Step::KeyDown, kNext}, {Step::KeyUp, kNext}},
       std::nullopt},
      {"→ then Escape",
       true,
       {{Step::KeyDown, kNext}, {Step::KeyDown, kDismiss}, {Step::KeyUp, kDismiss}},
       IDCANCEL},
      {"Cancel highlighted, Escape",
       true,
       {{Step::KeyDown, kPrevious}, {Step::KeyDown, kDismiss}, {Step::KeyUp, kDismiss}},
       IDCANCEL},
      {"Tab on an OK box", false, Then({{Step::KeyDown, kNext}}, kEnter), IDOK},
      {"Enter held from before, then →",
       true,
       {{Step::KeyDown, kNext}, {Step::KeyUp, kAccept}},
       std::nullopt},
  };
  // Each case gets its own input, so no press or highlight carries over to the next.
  for (const auto &c : cases)
    EXPECT_EQ(AnswerAfter(c.withCancel, c.actions), c.answer) << c.name;
}

// Closing the window answers as Escape does, so a box without Cancel still gives an answer its
// caller knows.
TEST(SdlDialogInput, CloseRequestAnswersCancelOrTheOnlyButton) {
  EXPECT_EQ(DialogInput(LayOutDialog(kGamePicture, kTexts, true)).CloseAnswer(), IDCANCEL);
  EXPECT_EQ(DialogInput(LayOutDialog(kGamePicture, kTexts, false)).CloseAnswer(), IDOK);
}

// Hovered and Held give a button's index, or -1 for none. A pressed button is held only while the
// pointer is still on it.
TEST(SdlDialogInput, ShowsTheButtonUnderThePointerAndTheOneHeld) {
  const DialogLayout layout = LayOutDialog(kGamePicture, kTexts, true);
  DialogInput input(layout);
  EXPECT_EQ(input.Hovered(), -1);
  input.PointerMoved(PointOn(layout, OnCancel));
  EXPECT_EQ(input.Hovered(), kCancelButton);
  EXPECT_EQ(input.Held(), -1);
  input.PointerPressed(PointOn(layout, OnCancel));
  EXPECT_EQ(input.Held(), kCancelButton);
  input.PointerMoved(PointOn(layout, OnOk)); // slid off: not held any more
  EXPECT_EQ(input.Held(), -1);
  // The keys haven't moved the highlight, so Enter holds the default button, OK.
  input.KeyPressed(DialogKey::Accept);
  EXPECT_EQ(input.Held(), kOkButton);
}

// The keys' highlight shows once moved, lit as the pointer lights a button, and held
// with Enter down.
TEST(SdlDialogInput, ShowsTheButtonTheKeysMovedTo) {
  const DialogLayout layout = LayOutDialog(kGamePicture, kTexts, true);
  DialogInput input(layout);
  EXPECT_EQ(input.Highlighted(), -1) << "OK is the default, not shown before a move";
  input.KeyPressed(DialogKey::Next);
  EXPECT_EQ(input.Highlighted(), kCancelButton);
  input.KeyPressed(DialogKey::Accept);
  EXPECT_EQ(input.Held(), kCancelButton);
  // The button shown as held is the one that the release answers with.
  EXPECT_EQ(input.KeyReleased(DialogKey::Accept), IDCANCEL);
}

} // namespace
