#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "platform/win32.h"
#include "reader/game_snapshot.h"
#include "reader/reader.h"
#include "reader/slot_keeper.h"
#include "reader/slot_picture.h"
#include "save/save_file.h"
#include "support/game_fixture.h"
#include "support/sjis.h"

namespace {

// The slots as the desktop uses them, the game asked and answered as a person would:
// the reader and the keeper looking at the real game after each of its frames.
class SlotKeeperTest : public GameTest {
protected:
  void SetUp() override {
    WriteFixedPictures();
    WritePicture("bmp/a.bmp", 800, 600, 0xF800);
    WritePicture("bmp/b.bmp", 800, 600, 0x07E0);
    WritePicture("bmp/girl.bmp", 404, 572, 0x03E0, true);
    WriteScenario(1, Record("一", "bmp\\a.bmp") + Record("二", "S", "bmp\\girl.bmp") +
                         Record("はい＊いいえ＾", "S", "S", "S", {1, 0, 0}, 2) +
                         Record("四", "bmp\\b.bmp") + Record("五", "S", "E") + Record("六", "S"));
    WriteScenario(2, Record("二の一", "bmp\\a.bmp") + Record("二の二", "S"));
    dir.Write("save/save.txt", "0 0 bmp\\title.bmp E E midi\\title.mid 0");
    Begin();
  }
  void Begin() {
    host.onOpen = [this](const std::string &name, bool) {
      reader.FileOpened(name);
      keeper.FileOpened(name);
    };
    StartUp();
    OpenStory();
    Settle();
  }
  void Frame() {
    RunFrames(1);
    const GameView view = TakeGameView();
    reader.FrameEnded(view, host.clock);
    const PixelView picture = host.front ? *host.front : PixelView{nullptr, 0, 0, 0};
    const SlotKeeper::Outcome outcome = keeper.FrameEnded(view, reader, picture);
    notice = outcome.notice.empty() ? notice : outcome.notice;
    if (outcome.action)
      Do(*outcome.action);
  }
  void Settle() {
    Frame();
    while (game.stage != 0 || keeper.Busy())
      Frame();
    Frame();
  }
  void Do(const ReaderAction &action) {
    if (action.answersOk)
      host.answers.push_back(IDOK);
    if (action.answer == ReaderAnswer::ClickAt)
      Click(action.x, action.y);
    else if (action.answer == ReaderAnswer::PointGame)
      MovePointer(action.x, action.y);
    else
      FAIL() << "an action the slots never take";
    HandleMessages();
  }
  void Turn(int x = 300, int y = 300) {
    MovePointer(x, y);
    Frame();
    Click(x, y);
    HandleMessages();
    Settle();
  }
  void Act(std::optional<ReaderAction> action) {
    ASSERT_TRUE(action);
    Do(*action);
    Settle();
  }
  std::string Text() { return Utf8(game.text); }
  std::vector<std::string> Pages() {
    std::vector<std::string> pages;
    for (const BacklogPage &page : reader.PagesRead().Pages())
      pages.push_back(Utf8(page.Shown()));
    return pages;
  }
  // What the game's save would write, the page, and the picture.
  struct Seen {
    std::string text;
    int scenario, record, choice;
    std::string saveText;
    std::vector<uint16_t> picture;
    bool operator==(const Seen &) const = default;
    friend void PrintTo(const Seen &seen, std::ostream *out) {
      *out << seen.text << " " << seen.scenario << ":" << seen.record << " choice " << seen.choice
           << " save " << seen.saveText << " picture "
           << std::hash<std::string_view>()(std::string_view(
                  reinterpret_cast<const char *>(seen.picture.data()), seen.picture.size() * 2));
    }
  };
  Seen Look() {
    const PixelView front = *host.front;
    return {Text(),
            game.scenarioIndex,
            game.recordIndex,
            game.choiceMode,
            TakeGameView().saveText,
            std::vector<uint16_t>(front.pixels, front.pixels + front.height * front.pitch)};
  }
  // The game's own load of `saveText` where it stands, its save file kept.
  Seen OwnLoadOf(const std::string &saveText) {
    const std::string save = dir.Read("save/save.txt");
    dir.Write("save/save.txt", saveText);
    host.answers.push_back(IDOK);
    Turn(735, 480);
    dir.Write("save/save.txt", save);
    return Look();
  }
  // Back to the page before, checked against the page as it first stood (`first`) and
  // the game's own load of the save text it had then; the reader's save file kept.
  void CheckBack(size_t page, const Seen &first) {
    const std::string save = dir.Read("save/save.txt");
    Act(keeper.Back(page, TakeGameView(), reader.PagesRead()));
    const Seen back = Look();
    EXPECT_EQ(dir.Read("save/save.txt"), save);
    EXPECT_EQ(back.text, first.text) << "page " << page;
    EXPECT_EQ(back.scenario, first.scenario) << "page " << page;
    EXPECT_EQ(back.record, first.record) << "page " << page;
    EXPECT_EQ(back.choice, first.choice) << "page " << page;
    EXPECT_EQ(back.saveText, first.saveText) << "page " << page;
    EXPECT_EQ(back, OwnLoadOf(first.saveText)) << "page " << page;
  }
  std::string Slot(const std::string &name) { return dir.Read("save/slots/" + name); }

  Reader reader;
  SlotKeeper keeper;
  std::string notice;
};

using Strings = std::vector<std::string>;

TEST_F(SlotKeeperTest, ASlotHoldsTheGamesOwnSaveAndLoadsAsTheGamesOwnLoad) {
  Turn();
  Turn();
  Turn(300, 470); // いいえ
  ASSERT_EQ(Text(), "四");
  const Strings pagesAtSave = Pages();
  Act(keeper.Save("slot-01", TakeGameView()));
  EXPECT_EQ(notice, "保存しました");
  EXPECT_EQ(Slot("slot-01.txt"), dir.Read("save/save.txt"));
  EXPECT_EQ(ReadSlotPicture(Slot("slot-01.png")).size(), 160u * 120u);
  EXPECT_NE(Slot("slot-01.info").find(Sjis("四")), std::string::npos);

  host.answers.push_back(IDOK);
  Turn(735, 480); // the game's own load of the same save
  const Seen own = Look();
  Turn();
  Turn();
  Act(keeper.Load("slot-01", TakeGameView()));
  EXPECT_EQ(Look(), own);
  EXPECT_EQ(Text(), "四");
  EXPECT_EQ(Pages(), pagesAtSave) << "the backlog as it was at the save";
}

TEST_F(SlotKeeperTest, ASlotLoadsFromTheTitleThroughItsContinueItem) {
  Turn();
  Act(keeper.Save("slot-02", TakeGameView()));
  host.answers.push_back(IDOK);
  Turn(735, 530); // back to the title
  ASSERT_EQ(game.inGame, 0);
  Act(keeper.Load("slot-02", TakeGameView()));
  EXPECT_EQ(game.inGame, 1);
  EXPECT_EQ(Text(), "二");
  EXPECT_EQ(Pages(), (Strings{"一", "二"}));
}

// つづきから, the game's own load, after a slot's save: the backlog at the save; after a
// save file no slot left, the page loaded alone.
TEST_F(SlotKeeperTest, TheGamesOwnLoadOfASlotsSaveGivesItsBacklog) {
  Turn();
  Turn();
  Turn(300, 470);
  const Strings pagesAtSave = Pages();
  Act(keeper.Save("slot-04", TakeGameView()));
  const auto toTitleAndContinue = [this] {
    host.answers.push_back(IDOK);
    Turn(735, 530);
    ASSERT_EQ(game.inGame, 0);
    host.answers.push_back(IDOK);
    Turn(kTitleMenuLeft + 10, TitleRowTop(kTitleItemRows[1]) + 8);
    ASSERT_EQ(game.inGame, 1);
  };
  toTitleAndContinue();
  EXPECT_EQ(Text(), "四");
  EXPECT_EQ(Pages(), pagesAtSave);

  dir.Write("save/save.txt", "1 0 bmp\\a.bmp bmp\\girl.bmp E midi\\title.mid 0");
  toTitleAndContinue();
  EXPECT_EQ(Text(), "二");
  EXPECT_EQ(Pages(), Strings{"二"});
}

// Every page read, then back one page at a time to the first: each as it first stood and
// as the game's own load of its save gives it, over the choice and the file boundary, and
// the reader's own save never changed.
TEST_F(SlotKeeperTest, GoingBackGivesEachPageAsItFirstStood) {
  std::vector<Seen> seen{Look()};
  Turn();
  seen.push_back(Look());
  Turn();
  seen.push_back(Look());
  Turn(300, 430); // はい skips a page
  seen.push_back(Look());
  Turn();
  seen.push_back(Look());
  ASSERT_EQ(Text(), "六");
  Turn(); // into the second file
  seen.push_back(Look());
  ASSERT_EQ(Text(), "二の一");
  for (size_t page = seen.size() - 1; page > 0; --page)
    CheckBack(page - 1, seen[page - 1]);
  EXPECT_EQ(Pages(), Strings{"一"});
  EXPECT_FALSE(keeper.Back(0, TakeGameView(), reader.PagesRead())) << "nothing before the first";
}

TEST_F(SlotKeeperTest, BackOverAChoiceAsksItAgainAndTheOtherAnswerCanBeTaken) {
  Turn();
  Turn();
  Turn(300, 430);
  ASSERT_EQ(Text(), "五");
  Act(keeper.Back(reader.PagesRead().Pages().size() - 2, TakeGameView(), reader.PagesRead()));
  EXPECT_EQ(Text(), "はい＊いいえ＾");
  EXPECT_EQ(Pages(), (Strings{"一", "二", "はい＊いいえ＾"}));
  Turn(300, 470);
  EXPECT_EQ(Text(), "四");
  EXPECT_EQ(Pages(), (Strings{"一", "二", "→いいえ", "四"}));
}

TEST_F(SlotKeeperTest, NothingIsSavedOrLoadedWhileAPageTurns) {
  Click(300, 300);
  HandleMessages();
  RunFrames(1);
  ASSERT_NE(game.stage, 0);
  EXPECT_FALSE(keeper.Save("slot-03", TakeGameView()));
  EXPECT_FALSE(keeper.Load("slot-03", TakeGameView())) << "no such slot";
}

TEST_F(SlotKeeperTest, BrokenSlotFilesAreNotLoadedAndNothingIsWrittenOutside) {
  const std::string slots = dir.path() + "/save/slots";
  std::filesystem::create_directories(slots);
  dir.Write("save/slots/big.txt", std::string(64 * 1024 + 1, '1'));
  ASSERT_EQ(mkfifo((slots + "/fifo.txt").c_str(), 0600), 0);
  dir.Write("outside.txt", "0 0 bmp\\title.bmp E E midi\\title.mid 0");
  std::filesystem::create_symlink(dir.path() + "/outside.txt", slots + "/link.txt");
  std::filesystem::create_directory(slots + "/folder.txt");
  const std::string save = dir.Read("save/save.txt");
  for (const char *slot : {"big", "fifo", "link", "folder", "missing", "../save", "a/b"})
    EXPECT_FALSE(keeper.Load(slot, TakeGameView())) << slot;
  EXPECT_EQ(dir.Read("save/save.txt"), save);
  EXPECT_TRUE(ReadSlotPicture("not a picture").empty());
  Act(keeper.Save("../outside", TakeGameView()));
  EXPECT_EQ(notice, "保存できませんでした");
  EXPECT_EQ(dir.Read("outside.txt"), "0 0 bmp\\title.bmp E E midi\\title.mid 0");
}

// The demo read from its first page to its end, the first answer taken at each choice,
// then back one page at a time to the first.
class DemoSlotKeeperTest : public SlotKeeperTest {
protected:
  void SetUp() override {
    std::filesystem::copy(VN_DEMO_STORY, dir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    CheckSaveFileAtStartup();
    Begin();
  }
};

TEST_F(DemoSlotKeeperTest, GoingBackGivesEveryPageOfTheDemoAsItFirstStood) {
  std::vector<Seen> seen{Look()};
  // Its last page stands until 題名 is clicked.
  while (Text().find("おわり") == std::string::npos && seen.size() < 1000) {
    Turn(300, 440); // the first answer's rows, or the message window
    if (reader.PagesRead().Pages().size() > seen.size())
      seen.push_back(Look());
  }
  ASSERT_GT(seen.size(), 20u);
  ASSERT_EQ(seen.size(), reader.PagesRead().Pages().size());
  for (size_t page = seen.size() - 1; page > 0; --page)
    CheckBack(page - 1, seen[page - 1]);
}

} // namespace
