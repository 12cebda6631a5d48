// The progress subscriber queue: which queued handlers a scan runs, and in what order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shared/hubs.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using Lines = std::vector<std::string>;

// Drives the subscriber queue of a bare Cmn, without a booted game, and at the end the queue of a
// real level. A key is registered with a handler and an optional room; firing the key puts an
// entry in the queue for each of its subscribers. A scan for a room runs and removes the entries
// of that room and those without a room, and leaves the others in order. Handlers append their
// names to ran, so comparing it checks both which ones ran and when. queue_ready has to be set
// before registering, which the constructor does.
class CoreQueueTest : public ::testing::Test {
 protected:
  CoreQueueTest() : rt(Opts()), cmn(rt) { cmn.queue_ready = true; }

  // A handler that records its name.
  std::function<void()> Note(const std::string& what) {
    // The name is captured by value, because the handler runs long after the argument is gone; the
    // fixture itself is captured by pointer.
    return [this, what] { ran.push_back(what); };
  }

  // Declared ahead of cmn, which is constructed from it: members are initialised in the order of
  // declaration.
  rt::Runtime rt;
  game::Cmn cmn;
  Lines ran;
};

TEST_F(CoreQueueTest, ScanRunsInstantAndOwnRoomAndKeepsTheRestInOrder) {
  cmn.AddSubscriber("use_knife", Note("courtyard"), "rm_courtyard");
  cmn.AddSubscriber("use_knife", Note("instant"));
  cmn.AddSubscriber("get_key", Note("key"), "rm_courtyard");

  // Queues both use_knife entries, then scans for rm_square: "instant" has no room and runs,
  // "courtyard" stays.
  cmn.CallEventHandler("use_knife", "rm_square");
  EXPECT_EQ(ran, (Lines{"instant"}));
  // Only queues, without a scan, so the queue now holds "courtyard" and "key".
  cmn.AddSubscribersToQueue("get_key");
  EXPECT_EQ(cmn.event_queue.Size(), 2u);

  cmn.ExecuteQueue("rm_courtyard");
  EXPECT_EQ(ran, (Lines{"instant", "courtyard", "key"}));
  EXPECT_TRUE(cmn.event_queue.Empty());
}

TEST_F(CoreQueueTest, AKeyQueuedTwiceRunsItsHandlersTwice) {
  cmn.AddSubscriber("use_knife", Note("a"), "rm_courtyard");
  cmn.AddSubscriber("use_knife", Note("b"), "rm_courtyard");
  cmn.CallEventHandler("use_knife", "rm_square");
  cmn.CallEventHandler("use_knife", "rm_square");
  EXPECT_TRUE(ran.empty());
  cmn.ExecuteQueue("rm_courtyard");
  EXPECT_EQ(ran, (Lines{"a", "b", "a", "b"}));
}

TEST_F(CoreQueueTest, EntriesAppendedDuringAScanRunInTheSameScanAfterEarlierOnes) {
  cmn.AddSubscriber(
      "step1",
      [this] {
        ran.push_back("step1");
        cmn.AddSubscribersToQueue("step2");  // a chain: step1 fires step2
      },
      "rm_a");
  cmn.AddSubscriber("step2", Note("step2"), "rm_a");
  cmn.AddSubscriber("other", Note("other"), "rm_a");
  cmn.AddSubscribersToQueue("step1");
  cmn.AddSubscribersToQueue("other");
  // The queue starts as step1, other; running step1 appends step2 behind other. The scan must look
  // at the queue's end as it grows, or step2 would be left waiting.
  cmn.ExecuteQueue("rm_a");
  EXPECT_EQ(ran, (Lines{"step1", "other", "step2"}));
}

TEST_F(CoreQueueTest, InnerScanRunsWhatTheOuterHasNotReachedAndEachEntryRunsOnce) {
  cmn.AddSubscriber(
      "a",
      [this] {
        ran.push_back("a");
        // At this point b, b-elsewhere and then c are queued. The inner scan runs b and c, so the
        // outer one must find them gone when it resumes, or they would run twice.
        cmn.CallEventHandler("c", "rm_a");  // an inner scan from inside a handler
      },
      "rm_a");
  cmn.AddSubscriber("b", Note("b"), "rm_a");
  cmn.AddSubscriber("b", Note("b-elsewhere"), "rm_b");
  cmn.AddSubscriber("c", Note("c"));
  cmn.AddSubscribersToQueue("a");
  cmn.AddSubscribersToQueue("b");
  cmn.ExecuteQueue("rm_a");
  EXPECT_EQ(ran, (Lines{"a", "b", "c"}));
  ASSERT_EQ(cmn.event_queue.Size(), 1u);
  EXPECT_EQ(cmn.event_queue.Entries()[0]->room, "rm_b");
  cmn.ExecuteQueue("rm_b");
  EXPECT_EQ(ran.back(), "b-elsewhere");
}

TEST_F(CoreQueueTest, ComplexItemScanLeavesTheShownRoomsEntries) {
  cmn.AddSubscriber("opn_mask", Note("mask"), "inv_complex_mask");
  cmn.AddSubscriber("opn_mask", Note("room"), "rm_square");
  cmn.AddSubscriber("opn_mask", Note("instant"));
  cmn.AddSubscribersToQueue("opn_mask");
  cmn.ExecuteQueue("inv_complex_mask");
  EXPECT_EQ(ran, (Lines{"mask", "instant"}));
  EXPECT_EQ(cmn.event_queue.Size(), 1u);
}

TEST_F(CoreQueueTest, KeyWithoutSubscribersStillScansAndEmptyScanDoesNothing) {
  cmn.ExecuteQueue("rm_a");
  cmn.AddSubscriber("k", Note("k"), "rm_a");
  cmn.AddSubscribersToQueue("k");
  // "nobody" adds no entry, yet the call still scans rm_a and so runs the waiting k.
  cmn.CallEventHandler("nobody", "rm_a");
  EXPECT_EQ(ran, (Lines{"k"}));
  EXPECT_FALSE(cmn.IsSubscribersIncluded("nobody"));
}

TEST_F(CoreQueueTest, RegistrationBeforeTheQueueIsSetUpIsIgnored) {
  game::Cmn early(rt);
  early.AddSubscriber("k", Note("k"));
  EXPECT_FALSE(early.IsSubscribersIncluded("k"));
  early.CallEventHandler("k", "rm_a");
  EXPECT_TRUE(ran.empty());
}

// The level's own queue: LevelLoad's subscribers wait for their rooms and GotoRoom runs them.
class CoreLevelQueueTest : public CoreFixture {};

TEST_F(CoreLevelQueueTest, GotoRoomRunsTheRoomsQueueBeforeTheOldRoomCloses) {
  Boot();
  NewProfileWithSave();
  EnterChapter("level1");
  SkipLines();
  rt.Call([&] {
    Cmn().SetEventDone("e2");
    Cmn().CallEventHandler("e2");
  });
  // Only the shown room's handler runs now; the others wait for their rooms.
  EXPECT_EQ(TraceSince("run "), (Lines{"e2 @rm_a"}));
  rt.Call([&] { C().GotoRoom("rm_b"); });
  const auto& all = rt.trace().Lines();
  // A line that is absent gets the length of the trace as its position, so a handler that never
  // ran fails the comparison below.
  auto pos = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) - all.begin(); };
  EXPECT_LT(pos("run e2 @rm_b"), pos("hook rm_a PreClose"));
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
  EXPECT_EQ(C().GetPrevRoom(), "rm_a");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");

  // Without recording nothing runs and nothing is written, yet the change happens.
  rt.Advance(1);
  rt.Call([&] { C().GotoRoom("rm_c", 1, true); });
  EXPECT_EQ(C().GetCurrentRoom(), "rm_b");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  // The change takes time: right after the call the room is still rm_b, and a second later it is
  // rm_c.
  rt.Advance(1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_c");
  EXPECT_EQ(Cmn().event_queue.Size(), 2u) << "e2 still waits for rm_c and mg_x";
}

}  // namespace
}  // namespace core_test
