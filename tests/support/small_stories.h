// Small stories more than one game test plays, the game brought up on them.
#pragma once

#include "support/game_fixture.h"

// Six pages, the third a choice of two (はい skips a page, いいえ none); the first file
// open.
class ChoiceStoryTest : public GameTest {
protected:
  void SetUp() override;
};

// Thirty pages of one text; the game on its title.
class ThirtyPagesTest : public GameTest {
protected:
  void SetUp() override;
};
