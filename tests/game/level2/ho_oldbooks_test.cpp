// The old books: twelve desk objects and their keys, the box and the secret book of stage 2, the
// twelfth key before and after the stage-2 list, resumes, a damaged saved record, and the replay.
#include <string>
#include <vector>

#include "game/interface/int_taskpanel.h"
#include "game/levels/level2/ho_oldbooks/ho_oldbooks.h"
#include "tests/game/level2/ho2_fixture.h"

namespace level2_test {
namespace {

using game::ho_oldbooks;

// Plays the old books scene through clicks and checks the saved record, the sprites and the task
// panel. Finding a desk object frees its key, clicking the key sends it to the box, and the
// twelfth key opens the box so that the book can be found once stage 2 is listed. FindDesk or Find
// therefore has to come before ClickKey for the same task. The helpers read the record of the
// progress type in force, which lets the replay tests share them with the story tests.
std::vector<std::string> DeskTasks() {
  std::vector<std::string> out;
  for (const auto& t : ho_oldbooks::Tasks())
    if (t.stage == 1) out.push_back(t.task);
  return out;
}
// Goes from task to object to key: "feather" gives spr_oldbooks_feather, and that gives
// spr_oldbooks_feather_key.
std::string Key(const std::string& task) { return ho_oldbooks::KeyOf(ho_oldbooks::TaskObject(task)); }

class BooksTest : public Ho2Fixture {
 protected:
  void SetUp() override {
    Ho2Fixture::SetUp();
    StartChapter();
    TutorialsSeen();
  }
  std::string type() { return rt::Str(State()["currentprogress"], "std"); }
  // The type is read afresh on each call, so the same helper reaches the "std" record in the story
  // and the "secret" one during a replay.
  rt::Value& Books() { return Rec("win_oldbooks", type()); }
  // The record holds stage as a pair of current stage and number of stages, [1,2] at the start;
  // this takes the first.
  int Stage() { return static_cast<int>(rt::Num(Books()["stage"][0])); }
  // With settle false the flight is still running on return, for tests that look at or interrupt
  // it. A failed ASSERT leaves this helper but not the test that called it.
  void Find(const std::string& task, bool settle = true) {
    ASSERT_TRUE(Click(ho_oldbooks::TaskObject(task))) << task;
    if (settle) rt.Settle(3);
  }
  void ClickKey(const std::string& task, bool settle = true) {
    ASSERT_TRUE(Click(Key(task))) << task;
    if (settle) rt.Settle(3);
  }
  // Takes the first n tasks in list order, so FindDesk(5) leaves the objects at index 5 to 11
  // unfound.
  void FindDesk(size_t n) {
    const auto desk = DeskTasks();
    for (size_t k = 0; k < n; ++k) Find(desk[k]);
  }
  bool BookMarked() {
    auto* panel = rt.modules().Get<game::int_taskpanel>("int_taskpanel");
    for (const auto& row : panel->task_params)
      if (row.name == "tsk_oldbooks_booksecret") return row.marked == 1;
    // A missing row is reported as a failure of its own; the plain false would otherwise satisfy
    // an EXPECT_FALSE(BookMarked()).
    ADD_FAILURE() << "no book row";
    return false;
  }
};

TEST_F(BooksTest, FirstOpeningListsTheDeskWithTheBookMarkedForLater) {
  Go("ho_oldbooks");
  EXPECT_EQ(Books()["stage"], rt::Value::array({1, 2}));
  EXPECT_EQ(Books()["key_state"], rt::Value::object());
  EXPECT_EQ(Books()["unmark"]["booksecret"]["done"], 0);
  // Twelve desk objects are counted here; the book belongs to stage 2 and is not among them.
  EXPECT_EQ(Gi().taskpanel_countdown, 12);
  EXPECT_FALSE(O("spr_oldbooks_compass_key").Input()) << "a key waits for its object";
  EXPECT_FALSE(O(ho_oldbooks::kBook).Input());
  EXPECT_EQ(O(ho_oldbooks::kBoxClosed).Alpha(), 1);
  EXPECT_EQ(C().GetPrevRoom(), "rm_secondfloor");
}

TEST_F(BooksTest, AFoundObjectFreesItsKeyWhichFliesIntoTheBox) {
  Go("ho_oldbooks");
  Find("feather", false);
  // A key has no entry until its object is found, then 1 while it waits to be clicked and 2 once
  // it has been clicked.
  EXPECT_EQ(Books()["key_state"][Key("feather")], 1);
  EXPECT_FALSE(Exists("spr_oldbooks_feather_shadow"));
  EXPECT_TRUE(O(Key("feather")).Input()) << "clickable at once";
  ClickKey("feather", false);
  EXPECT_EQ(Books()["key_state"][Key("feather")], 2);
  EXPECT_FALSE(O(Key("feather")).Input());
  EXPECT_EQ(O(Key("feather")).Parent(), "transporter_layer");
  rt.Advance(0.09);  // 88 px at 1 ms a pixel
  EXPECT_EQ(O(Key("feather")).Pos().y, 199);
  // With 0.74 s gone in all, the flying key and its _2 sprite are removed, and _3 is what stays
  // visible in the box.
  rt.Advance(0.65);
  EXPECT_FALSE(Exists(Key("feather")));
  EXPECT_FALSE(Exists(Key("feather") + "_2"));
  EXPECT_EQ(O(Key("feather") + "_3").Alpha(), 1);
  auto* books = rt.modules().Get<ho_oldbooks>("ho_oldbooks");
  // KeyFound is called directly because input on these keys is off. The feather's key is already
  // at 2 and the glass has not been found, so neither call may raise key_sum above 1.
  rt.Call([&] { books->KeyFound(Key("feather")); });
  rt.Call([&] { books->KeyFound(Key("glass")); });
  EXPECT_EQ(books->key_sum, 1) << "a key counts once, and only once its object is found";
}

TEST_F(BooksTest, TheTwelfthKeyInStageTwoOpensTheBoxForTheBook) {
  Go("ho_oldbooks");
  FindDesk(12);
  EXPECT_EQ(Stage(), 2);
  EXPECT_TRUE(BookMarked());
  // While keys are outstanding the hint data holds one pair for each, with the key named on both
  // sides.
  EXPECT_EQ(C().Game_().extra["oldbooks"]["double_hint"].size(), 12u);
  EXPECT_EQ(C().Game_().extra["oldbooks"]["double_hint"][0],
            rt::Value::array({"spr_oldbooks_feather_key", "spr_oldbooks_feather_key"}));
  const auto desk = DeskTasks();
  // Stops one short: eleven keys must leave clk_oldbookskeys undone.
  for (size_t k = 0; k + 1 < desk.size(); ++k) ClickKey(desk[k]);
  EXPECT_EQ(Rec("clk_oldbookskeys")["done"], 0);
  // Not settled, so the checks below see the moment of the click: the records are written at once,
  // while the lock and the book's input wait for the box to open.
  ClickKey(desk.back(), false);
  EXPECT_EQ(Rec("clk_oldbookskeys")["done"], 1);
  EXPECT_FALSE(BookMarked()) << "unmarked at the click";
  EXPECT_EQ(Books()["unmark"]["booksecret"]["done"], 1);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(O(ho_oldbooks::kBook).Input());
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O(ho_oldbooks::kBook).Input());
  EXPECT_FALSE(C().Game_().extra["oldbooks"].contains("double_hint")) << "the hint turns to the book";
  EXPECT_EQ(O(ho_oldbooks::kBoxClosed).Alpha(), 0);
  EXPECT_EQ(O(ho_oldbooks::kBoxOpen).Alpha(), 1);

  Find("booksecret");
  EXPECT_EQ(Books()["done"], 1);
  EXPECT_EQ(State()["nohintho"]["win_oldbooks"], 1);
  EXPECT_EQ(O("spr_oldbooks_win").Parent(), "obj_int_dialog_ho");
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_bookwithsecret"));
  for (const char* gone : {"gho_secondfloor_oldbooks", "spr_secondfloor_ho_book", "spr_secondfloor_ho_objects"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_secondfloor");
  EXPECT_EQ(O("spr_secondfloor_ho_box_open").Alpha(), 1) << "shown on the return to the room";
}

// Left while the book flies to the panel (a trip to the achievements room, say) and entered again:
// the book is found once and stays so; its end window comes back for it.
TEST_F(BooksTest, TheBookFoundAsTheSceneIsLeftIsNotFoundAgain) {
  Go("ho_oldbooks");
  FindDesk(12);
  for (const auto& t : DeskTasks()) ClickKey(t);
  Find("booksecret", false);
  Go("rm_secondfloor");
  Go("ho_oldbooks");
  // Twelve desk finds and one book; a second find of the book would make 14.
  EXPECT_EQ(Books()["found"].size(), 13u);
  EXPECT_FALSE(O(ho_oldbooks::kBook).Input());
  EXPECT_EQ(Books()["done"], 1);
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_bookwithsecret"));
}

TEST_F(BooksTest, TheTwelfthKeyBeforeTheStageTwoListLeavesTheBookUnmarked) {
  Go("ho_oldbooks");
  const auto desk = DeskTasks();
  for (size_t k = 0; k + 1 < desk.size(); ++k) {
    Find(desk[k]);
    ClickKey(desk[k]);
  }
  EXPECT_EQ(O("spr_secondfloor_ho_box_open").Alpha(), 0);
  // The key is clicked before the last object's flight has ended, so the twelfth key arrives while
  // the stage 2 list is not yet up. When that list appears, the book must come without its mark,
  // because the keys are already done.
  Find(desk.back(), false);  // the last object flies to the panel
  ClickKey(desk.back(), false);
  EXPECT_EQ(Rec("clk_oldbookskeys")["done"], 1);
  EXPECT_TRUE(Locked());
  rt.Settle(4);
  EXPECT_EQ(Stage(), 2);
  EXPECT_FALSE(BookMarked());
  EXPECT_FALSE(C().Game_().extra["oldbooks"].contains("double_hint"));
  EXPECT_TRUE(O(ho_oldbooks::kBook).Input());
  EXPECT_FALSE(Locked());
  Go("rm_secondfloor");
  EXPECT_EQ(O("spr_secondfloor_ho_box_open").Alpha(), 1);
}

TEST_F(BooksTest, LeavingInStageTwoKeepsTheKeysInTheirSlots) {
  Go("ho_oldbooks");
  FindDesk(12);
  for (const char* t : {"compass", "frame", "glass"}) ClickKey(t);
  Go("rm_secondfloor");
  EXPECT_EQ(O("spr_secondfloor_ho_box_open").Alpha(), 0);
  Go("ho_oldbooks");
  for (const char* t : {"compass", "frame", "glass"}) {
    EXPECT_FALSE(Exists(Key(t))) << t;
    EXPECT_EQ(O(Key(t) + "_3").Alpha(), 1) << t;
  }
  EXPECT_TRUE(O(Key("paper")).Input());
  EXPECT_TRUE(BookMarked());
  // The count must come back as three, not grow by the stored keys on each entry.
  EXPECT_EQ(rt.modules().Get<ho_oldbooks>("ho_oldbooks")->key_sum, 3);
}

TEST_F(BooksTest, AReloadedLevelResumesKeysFindsAndStage) {
  Go("ho_oldbooks");
  FindDesk(5);
  ClickKey(DeskTasks()[0]);
  Go("rm_secondfloor");
  ReloadChapter();
  Go("ho_oldbooks");
  // 12 less the 5 found. The reload leaves three kinds of key to restore: index 0 clicked and in
  // the box, index 1 freed and waiting, index 6 still shut off because its object is unfound.
  EXPECT_EQ(Gi().taskpanel_countdown, 7);
  EXPECT_FALSE(Exists(ho_oldbooks::TaskObject(DeskTasks()[1])));
  EXPECT_FALSE(Exists(Key(DeskTasks()[0])));
  EXPECT_EQ(O(Key(DeskTasks()[0]) + "_3").Alpha(), 1);
  EXPECT_TRUE(O(Key(DeskTasks()[1])).Input());
  EXPECT_FALSE(O(Key(DeskTasks()[6])).Input());
  for (size_t k = 5; k < 12; ++k) Find(DeskTasks()[k]);
  for (size_t k = 1; k < 12; ++k) ClickKey(DeskTasks()[k]);
  Find("booksecret");
  EXPECT_EQ(Books()["done"], 1);
}

// A saved record that cannot come from play is traced, and the scene starts over.
TEST_F(BooksTest, ADamagedSavedRecordStartsTheSceneOver) {
  struct Case {
    const char* what;
    const char* stage;
    const char* keys;
    const char* found;
  };
  // Each row breaks one rule: the stage lies within its count, keys form an object, a key belongs
  // to a task and has state 1 or 2 only with its object found, a find names its own task's object,
  // and stage 2 needs the whole desk found.
  const std::vector<Case> cases = {
      {"stage past the end", "[7,2]", "{}", "[]"},
      {"a key of nothing", "[1,2]", R"({"obj_int_top_lock":2})", "[]"},
      {"a key state out of range", "[1,2]", R"({"spr_oldbooks_feather_key":9})",
       R"([{"task":"feather","object":"spr_oldbooks_feather"}])"},
      {"a key before its object", "[1,2]", R"({"spr_oldbooks_glass_key":1})", "[]"},
      {"a foreign find", "[1,2]", "{}", R"([{"task":"feather","object":"ho_oldbooks"}])"},
      {"stage two with the desk unfound", "[2,2]", "{}", "[]"},
      {"keys as a list", "[1,2]", "[1,2]", "[]"},
  };
  Go("ho_oldbooks");
  Find("feather");
  Go("rm_secondfloor");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.trace().Clear();
    Books()["start"] = 1;
    Books()["stage"] = rt::Value::parse(c.stage);
    Books()["key_state"] = rt::Value::parse(c.keys);
    Books()["found"] = rt::Value::parse(c.found);
    ReloadChapter();
    // Asked before the scene is entered, so the check has to run as the level loads.
    EXPECT_TRUE(Traced("win_oldbooks do not agree"));
    Go("ho_oldbooks");
    EXPECT_TRUE(Exists("ho_oldbooks"));
    // Entering the scene removes keys stored as 2 and objects stored as found. A bad record that
    // names this lock or the scene itself must be thrown out before that, or they would be removed
    // too.
    EXPECT_TRUE(Exists("obj_int_top_lock"));
    EXPECT_EQ(Books()["stage"], rt::Value::array({1, 2}));
    EXPECT_EQ(Gi().taskpanel_countdown, 12);
    EXPECT_TRUE(O("spr_oldbooks_feather").Input());
    Go("rm_secondfloor");
  }
}

class BooksReplayTest : public BooksTest {
 protected:
  void SetUp() override {
    // Calls Ho2Fixture's SetUp and skips BooksTest's, since a replay starts from the menu and not
    // from inside the chapter.
    Ho2Fixture::SetUp();
    InMenu("win_oldbooks");
  }
};

TEST_F(BooksReplayTest, ASecondReplayStartsWithTheBoxShutAndEveryKeyInPlace) {
  StartReplay("oldbooks");
  EXPECT_EQ(Books()["unmark"]["booksecret"], rt::Value({{"done", 0}, {"start", 0}}));
  FindDesk(12);
  for (const std::string& t : DeskTasks()) ClickKey(t);
  EXPECT_EQ(Rec("clk_oldbookskeys", "secret")["done"], 1);
  EndReplay();
  StartReplay("oldbooks");
  EXPECT_EQ(Rec("clk_oldbookskeys", "secret")["done"], 0);
  EXPECT_EQ(Books()["stage"], rt::Value::array({1, 2}));
  EXPECT_EQ(O(ho_oldbooks::kBoxClosed).Alpha(), 1);
  EXPECT_EQ(O(ho_oldbooks::kBoxOpen).Alpha(), 0);
  EXPECT_FALSE(O(ho_oldbooks::kBook).Input());
  for (const std::string& t : DeskTasks()) {
    EXPECT_TRUE(Exists(Key(t))) << t;
    // A clicked key is moved to transporter_layer and later removed, so the second replay has to
    // have it both present and back under the scene.
    EXPECT_EQ(O(Key(t)).Parent(), "ho_oldbooks") << t;
    EXPECT_EQ(O(Key(t) + "_3").Alpha(), 0) << t;
    EXPECT_TRUE(O(ho_oldbooks::TaskObject(t)).Input()) << t;
  }
  FindDesk(12);
  for (const std::string& t : DeskTasks()) ClickKey(t);
  Find("booksecret");
  EXPECT_EQ(Books()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(State()["nohintho"].contains("win_oldbooks"));
}

}  // namespace
}  // namespace level2_test
