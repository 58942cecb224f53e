/*
 * Each SetUp writes the pictures and scenario file 1 before StartUp; only the choice story goes on
 * to OpenStory, so the thirty pages wait behind the title.
 */
#include "support/small_stories.h"

void ChoiceStoryTest::SetUp() {
  WriteFixedPictures();
  WriteScenario(1, Record("一", "S") + Record("二", "S") +
                       Record("はい＊いいえ＾", "S", "S", "S", {1, 0, 0}, 2) + Record("四", "S") +
                       Record("五", "S") + Record("六", "S"));
  StartUp();
  OpenStory();
}

void ThirtyPagesTest::SetUp() {
  WriteFixedPictures();
  std::string records;
  for (int i = 1; i <= 30; ++i)
    records += Record("ページ", "S");
  WriteScenario(1, records);
  StartUp();
}
