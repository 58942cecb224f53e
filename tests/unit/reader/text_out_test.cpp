/*
 * Follows a page's text from the frame that shows it to the places it can be sent: a copy
 * callback, a socket and a log file. PageAppearance turns a run of frames into one event per page,
 * and TextOut passes pages on to the outputs that are turned on. An output that fails gives a
 * reason and must neither block the caller nor stop the others.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "reader/page_appearance.h"
#include "reader/text_log.h"
#include "reader/text_out.h"
#include "support/sjis.h"
#include "support/socket_client.h"
#include "support/temp_dir.h"

namespace {

GameView Title() {
  return GameView{};
}

GameView Page(int record, const std::string &utf8, int stage = 0) {
  GameView view;
  view.inGame = true;
  view.recordIndex = record;
  view.text = Sjis(utf8);
  view.stage = stage;
  return view;
}

TEST(PageAppearance, GivesEachPageOnceAsItsTextIsDrawn) {
  struct Step {
    GameView view;
    std::optional<std::string> appeared;
  };
  const std::string title = "はじめから\nつづきから\n終了";
  PageAppearance appearance;
  // The steps share one PageAppearance, so their order matters. Page 1 gives nothing while its
  // stage is 1 and its text at stage 0. It comes again at the end because the title stood in
  // between. The page of "＠" alone leaves no text, so it gives nothing.
  for (const Step &step : {
           Step{Title(), title},
           Step{Title(), std::nullopt},
           Step{Page(1, "一", 1), std::nullopt},
           Step{Page(1, "一"), "一"},
           Step{Page(1, "一"), std::nullopt},
           Step{Page(2, "＠"), std::nullopt},
           Step{Page(3, "三＊行"), "三\n行"},
           Step{Title(), title},
           Step{Page(1, "一"), "一"},
       })
    EXPECT_EQ(appearance.Observe(step.view), step.appeared);
}

class TextLogTest : public testing::Test {
protected:
  std::string Path(const std::string &name) const { return dir.path() + "/" + name; }
  TempDir dir;
  std::string reason;
};

TEST_F(TextLogTest, AppendsEachPageABlankLineBetween) {
  {
    std::unique_ptr<TextLog> log = TextLog::Open(Path("log.txt"), reason);
    ASSERT_TRUE(log) << reason;
    EXPECT_TRUE(log->Append("一\n行", reason));
    EXPECT_TRUE(log->Append("二", reason));
  }
  std::unique_ptr<TextLog> again = TextLog::Open(Path("log.txt"), reason);
  EXPECT_TRUE(again->Append("三", reason));
  // `again` is still open here, so Append must have got its text to the file before returning. The
  // blank line before the third page shows that a log opened anew takes account of what the file
  // already holds.
  EXPECT_EQ(dir.Read("log.txt"), "一\n行\n\n二\n\n三\n");
}

TEST_F(TextLogTest, AFileThatCannotBeOpenedIsAReason) {
  EXPECT_FALSE(TextLog::Open(Path("no/such/folder/log.txt"), reason));
  EXPECT_EQ(reason, "text_log: cannot open " + Path("no/such/folder/log.txt") +
                        ": No such file or directory");
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  // Opening a FIFO plainly for writing waits for a reader; without one this must fail at once
  // instead.
  EXPECT_FALSE(TextLog::Open(Path("pipe"), reason)) << "a pipe no one reads";
}

TEST_F(TextLogTest, AFullDiskEndsTheLogWithAReason) {
  // On Linux /dev/full opens like a file but fails writes with ENOSPC, so the failure comes at the
  // first Append and not at Open.
  std::unique_ptr<TextLog> log = TextLog::Open("/dev/full", reason);
  ASSERT_TRUE(log) << reason;
  EXPECT_FALSE(log->Append("一", reason));
  EXPECT_EQ(reason, "text_log: cannot write /dev/full: No space left on device; the log stops");
  // False means there is a new reason to tell, not that a page was lost: after the failure Append
  // does nothing and returns true.
  EXPECT_TRUE(log->Append("二", reason)) << "said once";
}

TEST_F(TextLogTest, AFullPipeLosesThePageAndWaitsForNothing) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  // Opened before the log, which would find no reader otherwise, and with O_NONBLOCK, as a plain
  // open would wait for a writer.
  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  std::unique_ptr<TextLog> log = TextLog::Open(Path("pipe"), reason);
  ASSERT_TRUE(log) << reason;
  // A mebibyte is far more than a pipe holds by default, 64 KiB on Linux, and nothing reads it, so
  // a blocking write would never return.
  EXPECT_TRUE(log->Append(std::string(1 << 20, 'a'), reason));
  EXPECT_TRUE(log->Append("次", reason));
  close(reader);
}

// A port no one listens on now.
int FreePort() {
  std::string reason;
  // Port 0 lets the system choose. The socket is a temporary, destroyed at the end of this
  // statement, so the port is free again for the caller.
  return TextSocket::Open(0, reason)->Port();
}

TEST(TextOut, EachPageGoesToEveryOutputTurnedOn) {
  TempDir dir;
  Settings settings;
  settings.copyText = true;
  settings.textSocket = FreePort();
  settings.textLog = dir.path() + "/log.txt";
  std::vector<std::string> copied;
  std::vector<std::string> problems;
  TextOut out(
      settings, [&](const std::string &text) { copied.push_back(text); }, problems);
  EXPECT_TRUE(problems.empty());
  SocketClient client("127.0.0.1", settings.textSocket);
  // The client must be in before the first page, since one that joins late gets the page on screen
  // and not the earlier ones.
  ASSERT_FALSE(client.Handshake().empty());
  out.FrameEnded(Title());
  out.FrameEnded(Page(1, "一"));
  out.FrameEnded(Page(1, "一"));
  out.FrameEnded(Page(2, "二"));
  EXPECT_EQ(copied, (std::vector<std::string>{"一", "二"})) << "the title is no page";
  EXPECT_EQ(dir.Read("log.txt"), "一\n\n二\n");
  EXPECT_EQ(client.Message(), "一");
  EXPECT_EQ(client.Message(), "二");
}

TEST(TextOut, AnOutputThatCannotStartIsAProblemAndTheOthersGoOn) {
  TempDir dir;
  std::string reason;
  // Kept alive to the end of the test, so that its port stays in use.
  const std::unique_ptr<TextSocket> taken = TextSocket::Open(0, reason);
  Settings settings;
  settings.textSocket = taken->Port();
  settings.textLog = dir.path() + "/no/log.txt";
  std::vector<std::string> copied;
  std::vector<std::string> problems;
  TextOut out(
      settings, [&](const std::string &text) { copied.push_back(text); }, problems);
  // An assertion, because the checks below index both entries; the socket's problem comes before
  // the log's.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_TRUE(problems[0].starts_with("text_socket: cannot listen on 127.0.0.1:")) << problems[0];
  EXPECT_TRUE(problems[1].starts_with("text_log: cannot open ")) << problems[1];
  out.FrameEnded(Page(1, "一"));
  EXPECT_TRUE(copied.empty()) << "copy_text is off";
}

TEST(TextOut, NothingTurnedOnCopiesNothing) {
  std::vector<std::string> copied;
  std::vector<std::string> problems;
  TextOut out(
      Settings{}, [&](const std::string &text) { copied.push_back(text); }, problems);
  out.FrameEnded(Page(1, "一"));
  EXPECT_TRUE(copied.empty());
  EXPECT_TRUE(problems.empty());
}

} // namespace
