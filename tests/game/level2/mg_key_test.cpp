// The key-drilling machine: the merge and judging rules, a play to the win and the key's take,
// breaks, reset and skip, damaged saved boards, the won machine entered again after a reload, and
// the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level2/mg_key/mg_key.h"
#include "tests/game/level2/mg2_fixture.h"

namespace level2_test {
namespace {

using game::mg_key;
using Hole = mg_key::Hole;
using Judge = mg_key::Judge;

// Drills the codes one after another into an empty place, merging as the machine does.
Hole Drill(const std::vector<int>& codes) {
  // A place holds at most two codes, and 0 marks an empty half, so {0, 0} is a place not drilled
  // yet.
  Hole h{0, 0};
  // Mix gives no value when the machine has no entry for the pair and code. The place then keeps
  // what it held, which is why {11, 22, 12} in the table still ends as {11, 22}.
  for (int c : codes)
    if (auto m = mg_key::Mix(h, c)) h = *m;
  return h;
}

// Each row is drilled from an empty place and then judged for its segment. For segment 2, the
// codes 11, 22, 21 go from {11, 0} to {11, 22} to {21, 0}, which is Finished there. The same {21,
// 0} is Wrong at segments 3 and 4, so contents and judgement are checked apart.
TEST(KeyRules, DrillingsGiveTheirContentsAndJudgement) {
  struct Case {
    int segment;
    std::vector<int> codes;
    Hole contents;
    Judge judge;
  };
  const std::vector<Case> cases = {
      {1, {12}, {12, 0}, Judge::Finished},
      {1, {11}, {11, 0}, Judge::Wrong},
      {1, {22}, {22, 0}, Judge::Wrong},
      {2, {32}, {32, 0}, Judge::Acceptable},
      {2, {11, 22}, {11, 22}, Judge::Acceptable},
      {2, {11, 22, 21}, {21, 0}, Judge::Finished},
      {2, {31, 21}, {21, 0}, Judge::Finished},
      {3, {11, 32}, {11, 32}, Judge::Finished},
      {3, {32, 11}, {11, 32}, Judge::Finished},
      {3, {12, 11}, {11, 0}, Judge::Acceptable},
      {3, {11, 22}, {11, 22}, Judge::Acceptable},
      {3, {11, 22, 12}, {11, 22}, Judge::Acceptable},  // no entry: unchanged
      {3, {11, 22, 32}, {11, 22}, Judge::Acceptable},
      {3, {11, 22, 21}, {21, 0}, Judge::Wrong},
      {3, {11, 22, 31}, {31, 0}, Judge::Wrong},
      {4, {11}, {11, 0}, Judge::Wrong},
      {4, {21}, {21, 0}, Judge::Wrong},
      {4, {31, 11}, {31, 0}, Judge::Finished},
      {4, {31, 12}, {31, 0}, Judge::Finished},
      {4, {31, 22}, {31, 0}, Judge::Finished},
      {4, {31, 32}, {31, 0}, Judge::Finished},
      {4, {31, 31}, {31, 0}, Judge::Finished},
      {4, {31, 21}, {21, 0}, Judge::Wrong},
      {4, {12, 22}, {22, 0}, Judge::Acceptable},
  };
  for (const Case& c : cases) {
    const Hole h = Drill(c.codes);
    // A pair is expected with the smaller code first whatever the drilling order: both {11, 32}
    // and {32, 11} end as {11, 32}.
    EXPECT_EQ(h, c.contents) << "segment " << c.segment << " after " << testing::PrintToString(c.codes);
    EXPECT_EQ(mg_key::CheckHole(c.segment, h), c.judge)
        << "segment " << c.segment << " after " << testing::PrintToString(c.codes);
  }
  // A code the place holds already, alone or in its pair, changes nothing.
  EXPECT_EQ(mg_key::Mix({11, 32}, 32), (Hole{11, 32}));
  // Drill hides the difference between "same contents" and "no entry", so Mix is asked directly
  // here: a code already held gives the pair back, an unknown combination gives nullopt.
  EXPECT_EQ(mg_key::Mix({11, 32}, 12), std::nullopt);
}

class KeyBase : public Mg2Fixture {
 protected:
  // The type picks the record: "std" is the one the chapter plays on, "secret" the one a replay
  // writes to.
  rt::Value& Key(const std::string& type = "std") { return Rec("win_key", type); }
  // The module pointer is dereferenced unchecked, so call this only once a chapter with mg_key in
  // it is loaded.
  mg_key& M() { return *rt.modules().Get<mg_key>("mg_key"); }
  // The player's moves: "1".."3" clicks a nozzle's holder, else a button by name.
  void Play(const std::vector<std::string>& moves) {
    // Each wait outlasts its move, because the input is held until the move ends and Delivered
    // fails on a click that goes elsewhere. A failed ASSERT leaves only Play; the calling test
    // runs on.
    for (const std::string& m : moves) {
      if (m.size() == 1) {
        ASSERT_TRUE(Delivered("obj_key_drill_holder_" + m)) << m;
        Let(1.05);
      } else {
        ASSERT_TRUE(Delivered("obj_key_button_" + m)) << m;
        Let(m == "push" ? 3.1 : 0.55);
      }
    }
  }
  // A code is the nozzle's number followed by the height, 1 for up and 2 for down: nozzle 3 with
  // the drill down makes 32. The moves rely on the start board, with the drill up at place 1 and
  // nozzle 2 in use, and on height and nozzle carrying over from one place to the next.
  static std::vector<std::string> Solution() {
    return {"1",     "down", "push",                          // place 1: 12
            "right", "up",   "2",    "push",                  // place 2: 21
            "right", "1",    "push", "3",    "down", "push",  // place 3: 11, then 32
            "right", "up",   "push"};                         // place 4: 31
  }
  // Only a full alpha counts, so a picture still fading reads as 0.
  int Shown(const std::string& name) { return O(name).Alpha() == 1 ? 1 : 0; }
};

class KeyTest : public KeyBase {
 protected:
  // The chapter is started here and not in KeyBase, because the replay test shares the helpers but
  // begins in the menu.
  void SetUp() override {
    KeyBase::SetUp();
    StartChapter();
  }
};

// Controls that could do nothing are off: there is no place left of 1, the drill is already up,
// and nozzle 2 is the one in use.
TEST_F(KeyTest, StartBoardAndInput) {
  Go("mg_key");
  EXPECT_EQ(Key()["state"], mg_key::StartState());
  EXPECT_EQ(Key()["skip"], 0);
  EXPECT_EQ(Key()["start"], 1);
  EXPECT_FALSE(O("obj_key_button_left").Input());
  EXPECT_TRUE(O("obj_key_button_right").Input());
  EXPECT_FALSE(O("obj_key_button_up").Input());
  EXPECT_TRUE(O("obj_key_button_down").Input());
  EXPECT_TRUE(O("obj_key_drill_holder_1").Input());
  EXPECT_FALSE(O("obj_key_drill_holder_2").Input());
  EXPECT_TRUE(O("obj_key_drill_holder_3").Input());
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("int_button_skip").Visible());
}

// A machine whose timer object is missing ends each move at once instead of keeping the input.
TEST_F(KeyTest, AMissingTimerLeavesNoMoveHoldingTheInput) {
  Go("mg_key");
  // The timer goes after the room is entered, so only the moves that follow have to do without it.
  rt.scene().Delete(mg_key::kTimer);
  Play({"1", "down"});
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Traced("no timer 'tmr_key_timer'"));
}

TEST_F(KeyTest, SolutionWinsAndTheKeyGoesToTheInventory) {
  Go("mg_key");
  Play(Solution());
  Let(1);
  EXPECT_EQ(Key()["done"], 1);
  // Only the places' contents are compared with the solved board. The nozzle order, drill position
  // and height depend on the moves played and may differ.
  EXPECT_EQ(Key()["state"][2], mg_key::SolvedState()[2]);
  EXPECT_EQ(State()["noskipgames"]["win_key"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_key") << "the player stays at the machine";
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_key_dungeonkey").Input());
  EXPECT_FALSE(rt.scene().TakesInput("obj_key_button_push"));
  EXPECT_FALSE(rt.scene().TakesInput("obj_key_drill_holder_1"));
  for (int seg = 1; seg <= 4; ++seg) EXPECT_EQ(Shown(mg_key::Blank(seg)), 0) << seg;

  // Winning and taking the key are two steps with a record each. Only the take sends the player
  // back and removes the room's way into the machine, so a win alone must leave both untouched.
  ASSERT_TRUE(Click("spr_key_dungeonkey"));
  rt.Settle(3);
  EXPECT_EQ(Rec("get_dungeonkey")["done"], 1);
  EXPECT_TRUE(InInventory("inv_dungeonkey"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_securityguardstation");
  EXPECT_FALSE(Exists("gmg_securityguardstation_key"));
  EXPECT_FALSE(Exists("spr_securityguardstation_grind_key"));
}

TEST_F(KeyTest, BreakEmptiesEveryPlaceAndShowsTheBlanksWhereHolesWere) {
  Go("mg_key");
  // Place 1 finished, place 2 holds 22, then 11 at place 4 breaks the key.
  Play({"1", "down", "push", "right", "3", "push", "right", "right", "1", "up", "push"});
  // One wrong hole costs the whole key: 11 is Wrong at segment 4, and place 1 is emptied as well
  // although its 12 was Finished. Contents and hole pictures, fields 2 and 3 of the state, must go
  // back together, since a saved board where they disagree is rejected.
  EXPECT_EQ(Key()["state"][2], mg_key::StartState()[2]);
  EXPECT_EQ(Key()["state"][3], mg_key::StartState()[3]);
  for (int seg = 1; seg <= 4; ++seg) EXPECT_EQ(Shown(mg_key::Blank(seg)), 1) << seg;
  EXPECT_EQ(Shown("spr_key_keyhole_2_22"), 0);
  EXPECT_EQ(Shown("spr_key_dungeonkey"), 1);
  EXPECT_EQ(Shown("spr_key_key_broken"), 0);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Key()["state"][0][1], 4) << "the machine stays where it was";
}

TEST_F(KeyTest, ResetTakesAsLongAsTheLongestWayBack) {
  Go("mg_key");
  // With nothing to move back, Reset must not take the input at all, as no move would follow to
  // give it back.
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked()) << "a start board has nothing to reset";
  Play({"right", "right", "right", "down"});
  rt.Call([&] { M().Reset(); });
  // The record is at its start as soon as Reset returns, while the pictures still travel. The way
  // back of three places ends between 1.4 and 1.6 s; the single step in height runs alongside and
  // adds nothing.
  EXPECT_EQ(Key()["state"], mg_key::StartState());
  Let(1.4);
  EXPECT_TRUE(Locked());
  Let(0.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_key_drill").X(), -36);
  EXPECT_EQ(O("obj_key_holder").Y(), 0);
}

TEST_F(KeyTest, SkipWinsWithoutCountingForTheNoSkipList) {
  Go("mg_key");
  Play({"1", "down", "push"});
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Key()["skip"], 1);
  EXPECT_TRUE(Locked());
  Let(1.2);
  EXPECT_EQ(Key()["done"], 1);
  // The entry has to be absent, not merely 0. A win by play sets it to 1.
  EXPECT_FALSE(State()["noskipgames"].contains("win_key"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_key_dungeonkey").Input());
}

TEST_F(KeyTest, HalfwayBoardIsKeptAcrossAReload) {
  Go("mg_key");
  Play({"right", "push"});
  Go("rm_securityguardstation");
  ReloadChapter();
  Go("mg_key");
  // Nozzle 2 with the drill up makes 21, which finishes place 2. Its hole field then holds -1
  // instead of a picture's code.
  EXPECT_EQ(Key()["state"][2][1], rt::Value::array({21, 0}));
  EXPECT_EQ(Key()["state"][3][1], -1);
  EXPECT_EQ(O("obj_key_drill").X(), 0);
  EXPECT_EQ(Shown(mg_key::Blank(2)), 0);
  EXPECT_EQ(Shown(mg_key::Blank(1)), 1);
}

// The machine is won but the key not yet taken. After the reload the key must still accept its
// click while the buttons stay dead, or the player could never get it.
TEST_F(KeyTest, WonMachineEnteredAgainAfterAReloadKeepsTheKeyTakeable) {
  Go("mg_key");
  rt.Call([&] { M().Skip(); });
  Let(1.2);
  Go("rm_securityguardstation");
  ReloadChapter();
  Go("mg_key");
  EXPECT_TRUE(O("spr_key_dungeonkey").Input());
  EXPECT_FALSE(rt.scene().TakesInput("obj_key_button_right"));
  EXPECT_FALSE(Locked());
}

TEST_F(KeyTest, DamagedSavedBoardIsTracedAndStartsOver) {
  const rt::Value good = mg_key::SolvedState();
  // Every case edits a fresh start board in one respect, so a case that is accepted points at a
  // single rule.
  auto with = [&](auto edit) {
    rt::Value s = mg_key::StartState();
    edit(s);
    return s;
  };
  const std::vector<rt::Value> bad = {
      rt::Value("board"),
      with([](rt::Value& s) {
        // Each nozzle still appears once here, so looking for duplicates would not be enough to
        // refuse this order.
        s[0][0] = rt::Value::array({1, 3, 2});
      }),                                       // not a turn of the holder
      with([](rt::Value& s) { s[0][1] = 5; }),  // drill past the key
      with([](rt::Value& s) { s[1] = 0; }),     // no such height
      with([](rt::Value& s) {
        s[2][0] = rt::Value::array({99, 0});
      }),  // no such code
      with([](rt::Value& s) {
        // Contents and hole agree in this case. It is refused because 11 is Wrong at segment 1,
        // and a wrong hole breaks the key rather than staying on the board.
        s[2][0] = rt::Value::array({11, 0});
        s[3][0] = 11;
      }),  // a broken place
      with([](rt::Value& s) {
        s[2][1] = rt::Value::array({22, 0});
      }),  // hole without its picture
      with([](rt::Value& s) { s[3][2] = "11_99"; }),
      with([](rt::Value& s) { s[2].erase(3); }),
  };
  // A sound record with the skip mark must pass, otherwise a check that refuses everything would
  // satisfy the cases below.
  EXPECT_TRUE(mg_key::ValidRecord(rt::Value{{"skip", 1}, {"state", good}}));
  for (size_t i = 0; i < bad.size(); ++i) {
    Key()["state"] = bad[i];
    Key()["skip"] = 0;
    ReloadChapter();
    EXPECT_EQ(Key()["state"], mg_key::StartState()) << "case " << i;
    EXPECT_TRUE(Traced("[ mg_key ] Load: the saved board is damaged")) << "case " << i;
  }
  Go("mg_key");
  EXPECT_FALSE(Locked());
}

using KeyReplayTest = KeyBase;

// The replay plays on the "secret" record. It must leave the chapter's own win unset and the key
// without input, as there is nothing to collect in a replay.
TEST_F(KeyReplayTest, ReplayStartsBlankAndEndsWithTheResultWindow) {
  InMenuPlayed("key");
  StartMgReplay("key");
  auto& rec = Rec("win_key", "secret");
  EXPECT_EQ(rec["state"], mg_key::StartState());
  EXPECT_FALSE(O("int_button_skip").Visible());
  // Half a board, left by the exit gate and replayed again: no hole picture of the last visit.
  Play({"right", "3", "down", "push"});
  // 32 is only Acceptable at place 2, so its hole picture stays visible and would show up in the
  // next replay if the entry did not clear it.
  EXPECT_EQ(O("spr_key_keyhole_2_32").Alpha(), 1);
  EndReplay();
  StartMgReplay("key");
  EXPECT_EQ(rec["state"], mg_key::StartState());
  EXPECT_EQ(O("spr_key_keyhole_2_32").Alpha(), 0);
  EXPECT_EQ(O(mg_key::Blank(2)).Alpha(), 1);
  Play(Solution());
  Let(1);
  EXPECT_EQ(rec["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(O("spr_key_dungeonkey").Input());
  EXPECT_FALSE(Std().contains("win_key") && rt::Num(Std()["win_key"]["done"]) == 1);
}

}  // namespace
}  // namespace level2_test
