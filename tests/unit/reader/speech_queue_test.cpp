/*
 * Checks which utterances survive in the speech queue, first on the queue alone, then through the
 * thread that feeds a voice from it. The voice is a fake whose state lives in a struct the test
 * keeps, so the test can hold it in mid-speech and see what was said. That state is shared by two
 * threads and guarded by its mutex, and it must outlive the SpeechThread.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "reader/speech_queue.h"
#include "reader/speech_thread.h"

namespace {

std::vector<Utterance> Drained(SpeechQueue &queue) {
  std::vector<Utterance> taken;
  while (const std::optional<Utterance> next = queue.Pop())
    taken.push_back(*next);
  return taken;
}

struct Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char *name;
  std::vector<Utterance> pushed;
  std::vector<Utterance> taken;
};

class SpeechQueueTest : public testing::TestWithParam<Case> {};

TEST_P(SpeechQueueTest, KeepsWhatIsStillToBeSaid) {
  SpeechQueue queue;
  for (const Utterance &utterance : GetParam().pushed)
    queue.Push(utterance);
  EXPECT_EQ(Drained(queue), GetParam().taken);
}

const Utterance kPage1{"一ページ", true};
const Utterance kPage2{"二ページ", true};
const Utterance kNotice{"保存しました", false};

// A new page takes out a waiting page but leaves notices in place. In the last case the empty page
// is not queued, and it does not push out kPage1 either.
INSTANTIATE_TEST_SUITE_P(
    Pushes, SpeechQueueTest,
    testing::Values(
        Case{"one", {kPage1}, {kPage1}},
        Case{"a_page_drops_the_one_waiting", {kPage1, kPage2}, {kPage2}},
        Case{"a_notice_waits_after_the_page", {kPage1, kNotice}, {kPage1, kNotice}},
        Case{"a_page_keeps_a_waiting_notice", {kNotice, kPage2}, {kNotice, kPage2}},
        Case{"a_page_drops_a_page_after_a_notice", {kPage1, kNotice, kPage2}, {kNotice, kPage2}},
        Case{"nothing_to_say_is_not_queued", {kPage1, {"", true}}, {kPage1}}),
    [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

// A voice that writes down what it is given, and can be held in the middle of saying
// something, as a slow speech server would be.
class RecordingOutput : public SpeechOutput {
public:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool opens = true;
    int opened = 0;
    bool held = false;
    std::vector<Utterance> said;

    // Until `done` holds; a hang would be a failure, not a wait to time.
    template <typename Done> bool Until(Done done) {
      // wait_for calls `done` with the lock held, so the conditions may read the fields directly.
      // The result is false if ten seconds pass first.
      std::unique_lock lock(mutex);
      return changed.wait_for(lock, std::chrono::seconds(10), done);
    }
  };

  explicit RecordingOutput(Shared &shared) : shared_(shared) {}

  bool Open(std::string &why) override {
    std::lock_guard lock(shared_.mutex);
    // Counts failed attempts too, which lets a test see that a voice that would not open is not
    // tried again.
    ++shared_.opened;
    if (!shared_.opens)
      why = "no voice here";
    return shared_.opens;
  }

  void Say(const Utterance &utterance) override {
    std::unique_lock lock(shared_.mutex);
    shared_.said.push_back(utterance);
    shared_.changed.notify_all();
    // The wait lets go of the mutex, so the test can look at `said` and clear `held` while the
    // voice is still busy here.
    shared_.changed.wait(lock, [this] { return !shared_.held; });
  }

private:
  Shared &shared_;
};

TEST(SpeechThreadTest, SaysInTurnAndAPageDropsThePageThatWaitedWhileTheVoiceWasBusy) {
  RecordingOutput::Shared shared;
  shared.held = true;
  {
    SpeechThread thread(std::make_unique<RecordingOutput>(shared));
    thread.Say(kPage1);
    // The first page must have left the queue before more is pushed, or kPage2 could replace it
    // unsaid. After this the queue goes kPage2, then kNotice, and the last kPage1 drops kPage2.
    ASSERT_TRUE(shared.Until([&] { return shared.said.size() == 1; }));
    thread.Say(kPage2);
    thread.Say(kNotice);
    thread.Say(kPage1);
    {
      // Changed under the mutex, so the change cannot slip in between the voice's check of `held`
      // and its going to sleep, where the notify would be lost.
      std::lock_guard lock(shared.mutex);
      shared.held = false;
    }
    shared.changed.notify_all();
    ASSERT_TRUE(shared.Until([&] { return shared.said.size() == 3; }));
    EXPECT_FALSE(thread.TakeTrouble());
  }
  EXPECT_EQ(shared.said, (std::vector<Utterance>{kPage1, kNotice, kPage1}));
  EXPECT_EQ(shared.opened, 1);
}

TEST(SpeechThreadTest, WithoutAVoiceTellsWhyOnceAndDropsTheRest) {
  RecordingOutput::Shared shared;
  shared.opens = false;
  SpeechThread thread(std::make_unique<RecordingOutput>(shared));
  thread.Say(kPage1);
  std::optional<SpeechTrouble> trouble;
  // The trouble comes from the other thread, so it is polled for: 1000 looks of 10 ms, about ten
  // seconds at most.
  for (int look = 0; look < 1000 && !trouble; ++look) {
    trouble = thread.TakeTrouble();
    if (!trouble)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(trouble);
  EXPECT_EQ(trouble->why, "no voice here");
  EXPECT_TRUE(trouble->mute);
  thread.Say(kPage2);
  EXPECT_FALSE(thread.TakeTrouble());
  EXPECT_TRUE(shared.said.empty());
  EXPECT_EQ(shared.opened, 1);
}

// Dropped while it waits for something to say, the thread ends.
TEST(SpeechThreadTest, EndsWhenDroppedWithNothingToSay) {
  RecordingOutput::Shared shared;
  { SpeechThread thread(std::make_unique<RecordingOutput>(shared)); }
  // The main check is that the block above was left at all: a thread that missed its end would
  // hang there.
  EXPECT_TRUE(shared.said.empty());
}

} // namespace
