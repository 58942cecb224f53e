// Where the game looks for the pointer, in picture pixels, every bound inclusive as the
// game compares them. The title's hover, the choice's hover, the command bar's clicks and
// Enter's leave question read these; so do the reader's arrow-key targets, which must put
// the pointer where the game looks.
#pragma once

// The title menu: rows of kTitleRowUnit from kTitleMenuTop, an item on rows 0, 3, 6 and 9.
// An item's rows run from its row's top to the next row's top.
constexpr int kTitleRowUnit = 17;
constexpr int kTitleMenuTop = 370;
constexpr int kTitleMenuLeft = 345;
constexpr int kTitleMenuRight = 456;
inline constexpr int kTitleItemRows[] = {0, 3, 6, 9}; // items 1 to 4; 3 only when enabled

constexpr int TitleRowTop(int row) {
  return kTitleMenuTop + row * kTitleRowUnit;
}

// A choice's answers: the rows that choose each one, for two and for three answers, and
// where its highlight is drawn below the first's.
struct AnswerBand {
  int choiceCount;
  int answer;
  int top;
  int bottom;
  int highlightOffset;
};

// Tried in this order: where two bands overlap, the earlier answer wins.
inline constexpr AnswerBand kAnswerBands[] = {
    {2, 1, 430, 460, 0},  {2, 2, 455, 485, 26}, {3, 1, 430, 460, 0},
    {3, 2, 455, 485, 25}, {3, 3, 480, 510, 53},
};
constexpr int kAnswerLeft = 55;
constexpr int kAnswerRight = 570;

// The command bar: one column of buttons, top to bottom.
constexpr int kBarLeft = 720;
constexpr int kBarRight = 750;

struct ButtonRows {
  int top;
  int bottom;
};
// The hide and save buttons share row 445: a click there hides the window and asks to save.
constexpr ButtonRows kHideButton{425, 445};
constexpr ButtonRows kSaveButton{445, 465};
constexpr ButtonRows kLoadButton{470, 490};
constexpr ButtonRows kSkipButton{495, 515};
constexpr ButtonRows kReturnButton{520, 540};
constexpr ButtonRows kLeaveButton{545, 565};

// Enter asks the leave question only with the pointer here.
constexpr bool OverHideButton(int x, int y) {
  return x >= kBarLeft && x <= kBarRight && y >= kHideButton.top && y <= kHideButton.bottom;
}
