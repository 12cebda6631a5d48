// The door scene: the posters' finds, the scroll onto the door, the leaves' memory game, the win
// back to the street, resumes within a visit and after a level load, damaged saved records, the
// refused room change, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level3/ho_lvl3door/ho_lvl3door.h"
#include "tests/game/level3/ho3_fixture.h"

namespace level3_test {
namespace {

using game::ho_lvl3door;

// Shared steps for the door scene's tests. Each test runs in a started chapter, plays through the
// real clicks or through a hand-written record, and then compares the saved record with what the
// scene shows. Clicks start timed animations, so the helpers let time pass before they return; a
// test that has to look into the middle of an animation clicks directly and advances the time
// itself.
class DoorTest : public Ho3Fixture {
 protected:
  void SetUp() override {
    Ho3Fixture::SetUp();
    StartChapter();
  }
  // Falls back to "std" when the state holds no current progress type.
  std::string type() { return rt::Str(State()["currentprogress"], "std"); }
  // Follows the progress type, so the same helper reads the replay's record during a replay. It
  // returns a reference: assigning to it changes the record itself.
  rt::Value& Door() { return Rec("win_lvl3door", type()); }
  ho_lvl3door& Scene() { return *rt.modules().Get<ho_lvl3door>("ho_lvl3door"); }
  int Countdown() { return Gi().taskpanel_countdown; }
  // The ASSERT leaves this helper only, not the test that called it. After a failed click the test
  // runs on, so the first failure in the output is the one to read.
  void Find(const std::string& item) {
    ASSERT_TRUE(Click(ho_lvl3door::FoundObject(item))) << item;
    rt.Settle(2);
  }
  void FindAll() {
    for (const std::string& t : ho_lvl3door::Tasks()) Find(t);
    // Longer than after a single find, since the last object also brings down its poster and
    // starts the scroll to the door.
    rt.Settle(4);
  }
  // k is the pair, 1 to 6, and n the leaf within it, 1 or 2. This waits until the leaf's animation
  // has ended, so it can't be used to look at the scene while a pair is being resolved.
  void Leaf(int k, int n) {
    ASSERT_TRUE(Click(ho_lvl3door::Closed(k, n))) << k << "." << n;
    rt.Settle(2);
  }
  void Pair(int k) {
    Leaf(k, 1);
    Leaf(k, 2);
  }
  // A saved record played up to stage 2 with pairs matched and the scene entered after a load.
  void SaveStage2(const std::vector<int>& matched, int open_code, int stage = 2, bool done = false) {
    rt::Value found = rt::Value::array();
    for (const std::string& t : ho_lvl3door::Tasks())
      found.push_back(rt::Value::object({{"task", t}, {"object", ho_lvl3door::FoundObject(t)}}));
    // One flag per pair, counted from zero: pair 3 sets complete[2]. Each matched pair also needs
    // its entry in the found list, because the tests count both and expect them to agree.
    rt::Value complete = rt::Value::parse("[0,0,0,0,0,0]");
    for (int k : matched) {
      complete[static_cast<size_t>(k - 1)] = 1;
      found.push_back(rt::Value::object({{"task", "pairs"}, {"object", ho_lvl3door::Fly(k)}}));
    }
    rt::Value& r = Rec("win_lvl3door");
    r["start"] = 1;
    // The first number is the stage reached: 1 for the posters, 2 for the leaves, 3 once the door
    // is open. The second stays 2 throughout.
    r["stage"] = rt::Value::array({stage, 2});
    // Sets the flag but doesn't clear one left by an earlier pass, so a loop that wins must empty
    // the record or order its cases with that in mind.
    if (done) r["done"] = 1;
    r["posters"] = rt::Value::parse("[[1,1],[1,1,1],[1,1,1],[1,1,1],[1]]");
    r["complete"] = complete;
    r["found"] = found;
    r["changed"] = rt::Value::array({open_code, 0});
    // Leaf n of pair k has the code 2 * (k - 1) + n, and 0 means no open leaf. The name keeps only
    // the pair: code 8 gives (8 + 1) / 2 = 4, so "insect4", and code 7 gives the same.
    r["changed_name"] =
        rt::Value::array({open_code ? "insect" + std::to_string((open_code + 1) / 2) : std::string(), ""});
    // The record has to be complete before this, as the load is what reads and checks it. The
    // scene itself is not entered here; the caller does that.
    ReloadChapter();
  }
  // The end state shared by every way of winning. The caller must let the win and the room change
  // finish first.
  void ExpectInStreetWon() {
    EXPECT_EQ(game::GetCurrentRoom(rt), "rm_wingswishstreet");
    EXPECT_EQ(Rec("win_lvl3door")["done"], 1);
    EXPECT_FALSE(Exists("gho_wingswishstreet_lvl3door"));
    EXPECT_TRUE(O("grm_wingswishstreet_agonianhome").Input());
    EXPECT_TRUE(O("grm_wingswishstreet_agonianhome").Active());
    EXPECT_EQ(O("spr_wingswishstreet_house_open").Alpha(), 1);
    EXPECT_FALSE(Locked());
  }
};

TEST_F(DoorTest, FirstOpeningListsTwelveObjectsOnFivePosters) {
  Go("ho_lvl3door");
  EXPECT_EQ(Door()["start"], 1);
  EXPECT_EQ(Door()["stage"], rt::Value::parse("[1,2]"));
  // The posters hold 2, 3, 3, 3 and 1 objects, which makes the countdown of 12 below.
  EXPECT_EQ(Door()["posters"], rt::Value::parse("[[0,0],[0,0,0],[0,0,0],[0,0,0],[0]]"));
  EXPECT_EQ(Countdown(), 12);
  EXPECT_EQ(C().GetPrevRoom(), "rm_wingswishstreet");
  EXPECT_TRUE(rt.sound().IsPlaying(ho_lvl3door::kEnv));
  EXPECT_EQ(O(ho_lvl3door::kBack).X(), 0);
  // Pairs get their hints only in stage 2, where this entry appears with six items.
  EXPECT_FALSE(C().Game_().extra["lvl3door"].contains("double_hint"));
  EXPECT_EQ(C().Game_().hint["win_lvl3door"].zz_gate, "gho_wingswishstreet_lvl3door");
  EXPECT_EQ((*C().Game_().relations)["ho_lvl3door"]["exitroom"], "rm_wingswishstreet");
}

TEST_F(DoorTest, APosterFallsWithItsLastObject) {
  Go("ho_lvl3door");
  Find("spear");
  EXPECT_EQ(O(ho_lvl3door::Poster(5)).Alpha(), 0) << "the spear is poster 5's only object";
  EXPECT_EQ(Door()["posters"][4], rt::Value::parse("[1]"));
  Find("flag");
  Find("shield");
  EXPECT_EQ(O(ho_lvl3door::Poster(2)).Alpha(), 1);
  Find("sword");
  EXPECT_EQ(O(ho_lvl3door::Poster(2)).Alpha(), 0);
  // Four finds so far, spear, flag, shield and sword: 12 - 4 = 8.
  EXPECT_EQ(Countdown(), 8);
  EXPECT_FALSE(Locked()) << "a falling poster leaves nothing locked";
  // A found object does not count twice.
  EXPECT_FALSE(O("obj_lvl3door_sword").Input());
  // Calls the handler directly, because the object no longer takes input and a click couldn't
  // reach it.
  rt.Call([&] { Scene().ItemFound("sword"); });
  EXPECT_EQ(Countdown(), 8);
  // The door's leaves lift only once the scene has scrolled onto them.
  rt.Call([&] { Scene().clk_overlap(1, 1); });
  rt.Settle(1);
  EXPECT_EQ(Door()["changed"], rt::Value::parse("[0,0]"));
  EXPECT_EQ(O(ho_lvl3door::Lifted(1, 1)).Alpha(), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(DoorTest, ReenteringAfterALoadInStage1KeepsTheFindsAndTheFallenPosters) {
  Go("ho_lvl3door");
  for (const char* item : {"bow", "feather", "flag"}) Find(item);
  Go("rm_wingswishstreet");
  ReloadChapter();
  Go("ho_lvl3door");
  // Bow and feather were poster 1's two objects, so it fell before the load and isn't built again.
  // Poster 2 has lost only the flag and still hangs.
  EXPECT_FALSE(Exists(ho_lvl3door::Poster(1)));
  EXPECT_TRUE(Exists(ho_lvl3door::Poster(2)));
  EXPECT_EQ(O(ho_lvl3door::Poster(2)).Alpha(), 1);
  for (const char* item : {"spr_lvl3door_bow", "spr_lvl3door_feather", "spr_lvl3door_flag"})
    EXPECT_FALSE(Exists(item)) << item;
  EXPECT_EQ(Countdown(), 9);
}

TEST_F(DoorTest, TheLastFindScrollsOntoTheDoorAndListsThePairs) {
  Go("ho_lvl3door");
  FindAll();
  EXPECT_EQ(Door()["stage"], rt::Value::parse("[2,2]"));
  EXPECT_EQ(O(ho_lvl3door::kBack).X(), -1366);
  EXPECT_FALSE(O(ho_lvl3door::kLock).Input());
  EXPECT_FALSE(Locked());
  // The countdown now counts pairs instead of objects, so it goes up from 0 to 6 here.
  EXPECT_EQ(Countdown(), 6);
  EXPECT_EQ(C().Game_().extra["lvl3door"]["double_hint"].size(), 6u);
  EXPECT_FALSE(O("int_dialog_ho").Visible()) << "no completion dialog between the stages";
}

TEST_F(DoorTest, AMissClosesBothLeavesAndAMatchCountsThePair) {
  Go("ho_lvl3door");
  FindAll();
  Leaf(1, 1);
  EXPECT_EQ(Door()["changed"], rt::Value::parse("[1,0]"));
  EXPECT_EQ(Door()["changed_name"], rt::Value::parse(R"(["insect1",""])"));
  // The scene's own changed_name holds the object's name, while the record's field of the same
  // name holds only the pair's "insect1".
  EXPECT_EQ(Scene().changed_name[0], ho_lvl3door::Closed(1, 1));
  EXPECT_EQ(O(ho_lvl3door::Lifted(1, 1)).Alpha(), 1);
  EXPECT_FALSE(O(ho_lvl3door::Closed(1, 1)).Input()) << "a lifted leaf is not tested against itself";
  EXPECT_FALSE(Locked());
  // A miss: under the blocker until both leaves are closed again.
  ASSERT_TRUE(Click(ho_lvl3door::Closed(2, 2)));
  rt.Advance(0.7);
  EXPECT_TRUE(Locked());
  rt.Settle(2);
  EXPECT_FALSE(Locked());
  for (auto [k, n] : {std::pair{1, 1}, std::pair{2, 2}}) {
    EXPECT_EQ(O(ho_lvl3door::Closed(k, n)).Alpha(), 1);
    EXPECT_TRUE(O(ho_lvl3door::Closed(k, n)).Input());
    EXPECT_EQ(O(ho_lvl3door::Lifted(k, n)).Alpha(), 0);
  }
  EXPECT_EQ(Door()["changed"], rt::Value::parse("[0,0]"));
  EXPECT_EQ(Countdown(), 6);
  // A match: the insects join and fade, then the row counts one down.
  Leaf(3, 2);
  ASSERT_TRUE(Click(ho_lvl3door::Closed(3, 1)));
  rt.Advance(1.1);
  EXPECT_EQ(O(ho_lvl3door::Insect(3, 1)).Parent(), ho_lvl3door::kFoundInsects);
  EXPECT_EQ(O(ho_lvl3door::Insect(3, 2)).X(), 2030);
  rt.Settle(3);
  EXPECT_EQ(Door()["complete"], rt::Value::parse("[0,0,1,0,0,0]"));
  EXPECT_EQ(Countdown(), 5);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O(ho_lvl3door::Closed(3, 1)).Input());
  EXPECT_EQ(O(ho_lvl3door::Lifted(3, 1)).Alpha(), 1);
}

// The game closed at any moment after a pair's second leaf: the save keeps the stage and every
// find made before the pair, and the pair itself either counted whole or not at all.
TEST_F(DoorTest, ClosingDuringAPairKeepsTheStageAndTheFindsBeforeIt) {
  // The delays fall before, during and after the pair's animation, so the save is cut off at
  // different steps of it.
  for (double delay : {0.05, 0.2, 0.4, 0.45, 0.55, 0.8, 1.2, 2.0}) {
    SCOPED_TRACE(delay);
    SaveStage2({3}, 0);
    Go("ho_lvl3door");
    Leaf(1, 1);
    ASSERT_TRUE(Click(ho_lvl3door::Closed(1, 2)));
    rt.Advance(delay);
    ReloadChapter();
    EXPECT_EQ(Door()["stage"], rt::Value::parse("[2,2]"));
    const rt::Value& complete = Door()["complete"];
    EXPECT_EQ(complete[2], 1) << "the pair before is kept";
    int pairs = 0;
    for (const rt::Value& f : Door()["found"]) pairs += rt::Str(rt::At(f, "task")) == "pairs";
    // Pair 3 was matched beforehand, and complete[0] adds 1 if pair 1 got counted. The total is
    // therefore 1 or 2, and a flag without its found entry, or the reverse, fails here.
    EXPECT_EQ(pairs, 1 + rt::Num(complete[0])) << "the pair counts whole or not at all";
    EXPECT_EQ(Door()["found"].size(), ho_lvl3door::Tasks().size() + static_cast<size_t>(pairs));
    Go("ho_lvl3door");
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Countdown(), 6 - pairs);
    Go("rm_wingswishstreet");
  }
}

// The game closed at any moment after the second leaf of the last pair: the pair counts, and the
// scene opens the door as it is entered again. Two leaves of different pairs close again.
TEST_F(DoorTest, ClosingAfterTheLastPairsSecondLeafOpensTheDoorAtTheRestart) {
  struct Case {
    int partner;  // the pair of the second leaf
    double delay;
  };
  for (const Case c : {Case{6, 0.0}, Case{6, 0.2}, Case{6, 0.45}, Case{6, 0.5}, Case{6, 0.8}, Case{6, 1.2},
                       Case{6, 1.35}, Case{6, 1.6}, Case{5, 0.2}, Case{5, 0.8}}) {
    const bool match = c.partner == 6;
    SCOPED_TRACE(testing::Message() << "leaf " << c.partner << ".2, closed after " << c.delay << " s");
    // A winning pass leaves its done flag behind, and SaveStage2 wouldn't remove it. Without this
    // the next pass would start from a door already won.
    Door() = rt::Value::object();
    // Traces from an earlier pass must not answer for this one.
    rt.trace().Clear();
    SaveStage2(match ? std::vector<int>{1, 2, 3, 4, 5} : std::vector<int>{1, 2, 3, 4}, 0);
    Go("ho_lvl3door");
    Leaf(6, 1);
    ASSERT_TRUE(Click(ho_lvl3door::Closed(c.partner, 2)));
    rt.Advance(c.delay);
    ReloadChapter();
    EXPECT_FALSE(Traced("the scene starts over"));
    int pairs = 0;
    for (const rt::Value& f : Door()["found"]) pairs += rt::Str(rt::At(f, "task")) == "pairs";
    // With partner 6 the five saved pairs become six even at delay 0.0, so the match has to be in
    // the record as soon as the click is handled. Leaf 5.2 doesn't match 6.1, and the four saved
    // pairs stay four.
    EXPECT_EQ(pairs, match ? 6 : 4);
    EXPECT_EQ(Door()["found"].size(), ho_lvl3door::Tasks().size() + static_cast<size_t>(pairs));
    Go("ho_lvl3door");
    rt.Settle(4);
    if (match) {
      ExpectInStreetWon();
    } else {
      EXPECT_EQ(Door()["stage"], rt::Value::parse("[2,2]"));
      EXPECT_FALSE(Locked());
      EXPECT_EQ(Countdown(), 2);
      Go("rm_wingswishstreet");
    }
  }
}

TEST_F(DoorTest, ALoadInStage2RestoresTheMatchedPairsAndTheOpenLeaf) {
  SaveStage2({2, 5}, 8);  // leaf 2 of pair 4 open
  Go("ho_lvl3door");
  EXPECT_EQ(O(ho_lvl3door::kBack).X(), -1366);
  // The posters fell in the first stage, as the play left them.
  for (int p = 1; p <= 5; ++p) EXPECT_FALSE(Exists("obj_lvl3door_poster_" + std::to_string(p))) << p;
  for (int k : {2, 5})
    for (int n : {1, 2}) {
      EXPECT_FALSE(Exists(ho_lvl3door::Insect(k, n)));
      EXPECT_EQ(O(ho_lvl3door::Lifted(k, n)).Alpha(), 1);
      EXPECT_FALSE(O(ho_lvl3door::Closed(k, n)).Input());
    }
  EXPECT_EQ(O(ho_lvl3door::Lifted(4, 2)).Alpha(), 1);
  EXPECT_TRUE(O(ho_lvl3door::Insect(4, 2)).Input());
  // The open leaf's icon must already stand at the end position of its animation, since nothing
  // plays when a record is restored.
  EXPECT_EQ(O(ho_lvl3door::Icon(4, 2)).X(), -200);
  EXPECT_EQ(O(ho_lvl3door::Icon(4, 2)).Alpha(), 1);
  EXPECT_EQ(Countdown(), 4);
  // The hint points at the open leaf's partner.
  rt.Call([&] { Impl().HoDoubleHintShow(); });
  EXPECT_TRUE(Traced(ho_lvl3door::Closed(4, 1))) << "hint at the partner";
  // The next leaf is tested against the open one.
  Leaf(4, 1);
  rt.Settle(2);
  // Two pairs came from the record and pair 4 is the third: 6 - 3 = 3.
  EXPECT_EQ(Countdown(), 3);
}

TEST_F(DoorTest, TheRentPostersStayGoneInStage2AfterALoadAsAfterEnteringAgain) {
  Go("ho_lvl3door");
  FindAll();
  ASSERT_EQ(Door()["stage"], rt::Value::parse("[2,2]"));
  Go("rm_wingswishstreet");
  Go("ho_lvl3door");
  for (int p = 1; p <= 5; ++p)
    EXPECT_FALSE(Exists(ho_lvl3door::Poster(p)) && O(ho_lvl3door::Poster(p)).Alpha() > 0) << p;
  Go("rm_wingswishstreet");
  ReloadChapter();
  Go("ho_lvl3door");
  for (int p = 1; p <= 5; ++p) EXPECT_FALSE(Exists(ho_lvl3door::Poster(p))) << p;
}

TEST_F(DoorTest, TheSixthPairOpensTheDoorAndLeadsBackToTheStreet) {
  Go("ho_lvl3door");
  FindAll();
  for (int k = 1; k <= 5; ++k) Pair(k);
  Leaf(6, 2);
  ASSERT_TRUE(Click(ho_lvl3door::Closed(6, 1)));
  // Long enough for the stage to reach 3, yet short of the change to the street, which the later
  // Settle completes.
  rt.Advance(1.6);
  EXPECT_EQ(Door()["stage"], rt::Value::parse("[3,2]"));
  EXPECT_FALSE(O("int_dialog_ho").Visible());
  rt.Settle(4);
  ExpectInStreetWon();
  EXPECT_EQ(State()["playedhops"]["win_lvl3door"], 1);
  EXPECT_FALSE(Traced("waits for the running change")) << "no room change asked for during one";
}

TEST_F(DoorTest, EnteringPastTheLastStageOrWonOpensTheDoorOnce) {
  // The order matters: the first pass ends won and leaves done set, which only the second pass
  // wants.
  for (bool done : {false, true}) {
    SCOPED_TRACE(done ? "won" : "past the last stage");
    SaveStage2({1, 2, 3, 4, 5, 6}, 0, 3, done);
    SkipLines();
    Go("ho_lvl3door");
    rt.Settle(3);
    ExpectInStreetWon();
    int switches = 0;
    for (const std::string& line : TraceSince(""))
      if (line.find("waits for the running change") != std::string::npos) ++switches;
    EXPECT_EQ(switches, 0);
  }
}

TEST_F(DoorTest, AWinEndingDuringARoomChangeAsksForNoSecondChange) {
  SaveStage2({1, 2, 3, 4, 5}, 0);
  Go("ho_lvl3door");
  // The win's fade ends while a change of room is running.
  rt.Call([&] {
    C().GotoRoom("rm_wingswishstreet");
    Scene().win();
  });
  rt.Advance(0.6);
  EXPECT_TRUE(Traced("[ ho_lvl3door ] win: a room change is under way"));
  EXPECT_FALSE(Traced("waits for the running change")) << "no second change is queued";
  rt.Settle(3);
  ExpectInStreetWon();
}

TEST_F(DoorTest, ADamagedSavedRecordStartsTheSceneOver) {
  // Each entry spoils one field of an otherwise sound stage 1 record. Some values have the wrong
  // type or shape, some are out of range, such as 40 where the codes end at 12, and others
  // contradict the rest: code 3 is leaf 1 of pair 2, which can't be open before the door is
  // reached.
  const std::vector<std::pair<const char*, const char*>> kDamaged = {
      {"stage", "[7,2]"},
      {"stage", "\"x\""},
      {"posters", "[[1,1],[0,0,0]]"},
      {"posters", "[[2,0],[0,0,0],[0,0,0],[0,0,0],[0]]"},
      {"complete", "[0,0,9,0,0,0]"},
      {"changed", "[40,0]"},
      {"changed", "[3,0]"},  // a leaf open in stage 1
      {"changed_name", "[\"insect9\",\"\"]"},
      {"found", "[{\"task\":\"bow\",\"object\":\"spr_lvl3door_bow\"}]"},  // no poster flag
  };
  for (const auto& [field, value] : kDamaged) {
    SCOPED_TRACE(std::string(field) + " = " + value);
    rt::Value& r = Rec("win_lvl3door");
    // Every field is written again in each pass, so the damage from the pass before doesn't carry
    // over.
    r["start"] = 1;
    r["stage"] = rt::Value::parse("[1,2]");
    r["posters"] = rt::Value::parse("[[0,0],[0,0,0],[0,0,0],[0,0,0],[0]]");
    r["complete"] = rt::Value::parse("[0,0,0,0,0,0]");
    r["changed"] = rt::Value::parse("[0,0]");
    r["changed_name"] = rt::Value::parse(R"(["",""])");
    r["found"] = rt::Value::array();
    r[field] = rt::Value::parse(value);
    SkipLines();
    ReloadChapter();
    bool traced = false;
    // Read before the scene is entered, because the check belongs to the load. The record must
    // already be back at its starting values by then.
    for (const std::string& line : TraceSince("[ ho_lvl3door ]"))
      traced = traced || line.find("starts over") != std::string::npos;
    EXPECT_TRUE(traced);
    EXPECT_EQ(Rec("win_lvl3door")["stage"], rt::Value::parse("[1,2]"));
    EXPECT_EQ(Rec("win_lvl3door")["posters"], rt::Value::parse("[[0,0],[0,0,0],[0,0,0],[0,0,0],[0]]"));
    EXPECT_EQ(Rec("win_lvl3door")["found"], rt::Value::array());
    Go("ho_lvl3door");
    EXPECT_EQ(Countdown(), 12);
    EXPECT_EQ(O(ho_lvl3door::kBack).X(), 0);
    Go("rm_wingswishstreet");
  }
}

// Replays start from the menu level, not from the chapter.
class DoorReplayTest : public DoorTest {
 protected:
  // Calls the base fixture's SetUp and passes over DoorTest's, which would start the chapter. The
  // inherited helpers still work.
  void SetUp() override { Ho3Fixture::SetUp(); }
};

TEST_F(DoorReplayTest, AReplayAfterTheWinStartsAtThePostersAndChangesNothingOfTheStory) {
  InMenu("win_lvl3door");
  StartReplay("lvl3door");
  EXPECT_EQ(Door()["stage"], rt::Value::parse("[1,2]"));
  EXPECT_EQ(O(ho_lvl3door::kBack).X(), 0);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(O(ho_lvl3door::Poster(p)).Alpha(), 1);
  EXPECT_TRUE(O("grm_lvl3door_wingswishstreet").Input());
  FindAll();
  for (int k = 1; k <= 6; ++k) Pair(k);
  // Unlike a win in the story, this one stays in the scene: the dialog comes up and the way back
  // to the street stops taking input.
  rt.Settle(3);
  EXPECT_EQ(Door()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(O("grm_lvl3door_wingswishstreet").Input());
  EXPECT_EQ(O(ho_lvl3door::kBranches).Alpha(), 1) << "the door stays shut in a replay";
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_lvl3door");
  EndReplay();
  // A second replay in the same menu starts afresh.
  StartReplay("lvl3door");
  EXPECT_EQ(O(ho_lvl3door::kBack).X(), 0);
  EXPECT_EQ(Countdown(), 12);
  // The objects and insects used up by the first replay must be there again, so nothing of its
  // record or its scene may carry over.
  for (const std::string& t : ho_lvl3door::Tasks()) EXPECT_TRUE(Exists(ho_lvl3door::FoundObject(t))) << t;
  EXPECT_TRUE(Exists(ho_lvl3door::Insect(1, 1)));
  EXPECT_TRUE(O(ho_lvl3door::Closed(1, 1)).Input());
}

}  // namespace
}  // namespace level3_test
