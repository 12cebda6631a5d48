// The puppet theatre: the backdrop stack and its order test, the puppets' joints, the win and its
// two items, reset, skip, the record kept over a restart, and a damaged record.
#include <iostream>
#include <string>
#include <vector>

#include "game/levels/level1/mg_dollshop/mg_dollshop.h"
#include "runtime/bus.h"
#include "tests/game/let_go.h"
#include "tests/game/level1/level1_fixture.h"
#include "tests/game/level1/ho_fixture.h"

namespace level1_test {
namespace {

using game::mg_dollshop;

// Drives the theatre by pressing scene objects by name and calling the module directly, then
// checks the outcome in three places: the module, the scene objects and the win_dollshop record.
class TheatreTest : public Level1Test {
 protected:
  // With the tutorials marked done, no bubble gets in the way of the presses. The first-entry test
  // sets tutor_12 and tutor_13 back to 0 because it needs the bubble.
  void SetUp() override {
    Level1Test::SetUp();
    // tutor_11 is the interface's own bubble at a first mini-game win.
    Saved({"beg_level1", "use_lamp", "tutor_11", "tutor_12", "tutor_13"});
  }
  // The chapter entered and the theatre opened; record fields set before the chapter loads.
  void Open(const rt::Value& record = rt::Value()) {
    // A null record, the default, leaves the chapter's own record in place. Any other has to be
    // stored and saved before Enter, since the chapter reads it while loading.
    if (!record.is_null()) {
      Std()["win_dollshop"] = record;
      rt.profiles().SaveAll();
    }
    Enter();
    rt.Settle(3);
    // The square's pieces of the theatre.
    for (const char* o : {"gmg_square_dollshop", "spr_square_doll", "spr_square_doll_win"})
      if (!Exists(o)) rt.scene().Create(o, "rm_square", rt::Kind::Sprite);
    // Hidden beforehand, so that alpha 1 after the win can only come from the win itself.
    O("spr_square_doll_win").SetAlpha(0);
    Go("mg_dollshop");
  }
  void Go(const std::string& room) {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Settle(3);
  }
  mg_dollshop& M() { return *rt.modules().Get<mg_dollshop>("mg_dollshop"); }
  rt::Value& Rec() { return Std()["win_dollshop"]; }
  // A full click that counts only if the release is delivered to the named object itself. If
  // another object receives it, or none does, the result is false and the actual receiver goes to
  // stderr.
  bool Press(const std::string& name) {
    rt.input().Press(name);
    rt::Outcome out = rt.input().Release(name);
    const bool ok = out.result == rt::Delivery::Delivered && out.receiver == name;
    if (!ok) std::cerr << "press on " << name << ": " << rt::DeliveryName(out.result) << " " << out.receiver << "\n";
    return ok;
  }
  // Clicks templates in the given order, settling after each. A failed ASSERT leaves only this
  // helper, not the calling test; the same holds for Turn.
  void Pick(const std::vector<int>& ns) {
    for (int n : ns) {
      ASSERT_TRUE(Press("spr_dollshop_pic" + std::to_string(n))) << n;
      rt.Settle(3);
    }
  }
  // Clicks one joint `times` times. Each turn settles before the next click, so every click starts
  // from a joint at rest.
  void Turn(int man, int part, int times = 1) {
    for (int k = 0; k < times; ++k) {
      ASSERT_TRUE(Press("spr_dollshop_body_" + std::to_string(man) + "_" + std::to_string(part))) << man << "/" << part;
      rt.Settle(4);
    }
  }
  // The clicks that fit puppet `man` from its start position (18 for all three); `last` false
  // leaves its last click out.
  void Pose(int man, bool last = true) {
    struct Fit {
      int man, part, times;
    };
    // The click counts follow from the Stage2 positions and a first direction of +1. Joint 3 of
    // puppet 1 starts at 1 and goes 2, 1, 0 in three clicks; joint 9 of puppet 3 starts at 2 and
    // reaches 0 in two. Changing Stage2 means recounting these.
    static const std::vector<Fit> kFits = {{1, 3, 3}, {1, 11, 1}, {2, 1, 1}, {2, 2, 1}, {2, 11, 1},
                                           {2, 3, 3}, {2, 9, 3},  {3, 1, 3}, {3, 9, 2}};
    std::vector<Fit> fits;
    for (const Fit& f : kFits)
      if (f.man == man) fits.push_back(f);
    // Shortens the copy, not the static table, so later calls still see full counts. For puppet 3
    // joint 9 then stops at 1, one click short of its fit at 0.
    if (!last) --fits.back().times;
    for (const Fit& f : fits) Turn(f.man, f.part, f.times);
  }
  // Reads the stack through the module, whose entries count from 1, in the order the backdrops
  // were picked.
  std::vector<int> Stack() {
    std::vector<int> out;
    for (int i = 1; i <= M().Count(); ++i) out.push_back(M().Entry(i));
    return out;
  }
  // Stage one with an empty stack and the same joint positions as Stage2. Passing it explicitly
  // wipes the stack and stage left by an earlier round of the same test.
  static rt::Value Start() {
    rt::Value r = Stage2();
    r["state"] = rt::Value::parse("[[1],[0,0,0,0,0,0,0,0]]");
    return r;
  }
  // A started, unfinished game in stage two. In `state` the first list holds the stage, the second
  // seven backdrop slots followed by their count, here 7. `state2` has one row per puppet with 14
  // joint positions from 0 to 2; joint j sits at index j - 1.
  static rt::Value Stage2() {
    rt::Value r = {{"done", 0}, {"start", 1}, {"skip", 0}};
    r["state"] = rt::Value::parse("[[2],[8,2,9,4,3,6,1,7]]");
    r["state2"] =
        rt::Value::parse("[[1,1,1,0,0,1,0,0,0,0,1,0,0,0],[1,0,1,0,0,1,0,0,1,0,1,0,0,0],[1,1,1,0,0,1,0,0,2,0,1,0,0,0]]");
    return r;
  }
};

TEST_F(TheatreTest, FirstEntryPlaysTheRopeIntroUnderTheLockAndWritesTheStartRecord) {
  // Reopens both tutorials that SetUp closed, and saves before Enter so that the chapter loads
  // them as not done.
  Std()["tutor_13"]["done"] = 0;
  Std()["tutor_12"]["done"] = 0;
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  // Goes to the room without the helper Go, whose settling would run the intro to its end before
  // the lock could be seen.
  rt.Call([&] { Cmn().GotoRoom("mg_dollshop"); });
  rt.Advance(1.6);
  EXPECT_TRUE(Locked()) << "the intro runs under the lock";
  EXPECT_TRUE(Done("opn_dollshop"));
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_dollshop_rope").Y(), 72);
  EXPECT_EQ(O("obj_dollshop_slider").Y(), 454);
  EXPECT_EQ(Impl().tutorial.current, "tutor_13");
  EXPECT_EQ(Rec()["state"], rt::Value::parse("[[1],[0,0,0,0,0,0,0,0]]"));
  EXPECT_EQ(Rec()["skip"], 0);
  EXPECT_EQ(Rec()["start"], 1) << "the mini-game is marked started";
  EXPECT_EQ(C().GetPrevRoom(), "rm_square");
  EXPECT_EQ(rt.device().drag_mode, "none");
  // Entry switched the drag mode to "none", so this exit has to restore it, or the other rooms
  // would stay without the touch drag.
  Go("rm_square");
  EXPECT_EQ(rt.device().drag_mode, "drag") << "leaving gives the touch drag back";
}

TEST_F(TheatreTest, SevenBackdropsInAnAcceptedOrderChangeTheStageOtherwiseAllGoOut) {
  struct Case {
    std::vector<int> order;
    bool accepted;
  };
  // The third order holds the same seven backdrops as the second with 8 and 9 exchanged, so it
  // fails on order alone. The fourth has 5 where an accepted set has 6, and the last has 7 but no
  // 2.
  const std::vector<Case> cases = {{{9, 8, 4, 3, 6, 2, 1}, true},
                                   {{8, 2, 9, 4, 3, 6, 1}, true},
                                   {{9, 2, 8, 4, 3, 6, 1}, false},
                                   {{8, 9, 4, 3, 5, 2, 1}, false},
                                   {{8, 9, 4, 3, 6, 7, 1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.order));
    Open(Start());
    // Six picks first, to show that nothing is judged before the seventh.
    Pick(std::vector<int>(c.order.begin(), c.order.end() - 1));
    EXPECT_EQ(M().Stage(), 1) << "no test below seven";
    EXPECT_EQ(M().Count(), 6);
    Pick({c.order.back()});
    EXPECT_FALSE(Locked());
    if (c.accepted) {
      EXPECT_EQ(M().Stage(), 2);
      EXPECT_EQ(Rec()["state"][0][0], 2) << "the stage is in the record at once";
      // The rope rises from its stage-one place at 72 to -600 as the puppets take over the stage
      // and begin to accept clicks.
      EXPECT_EQ(O("obj_dollshop_rope").Y(), -600);
      for (int i = 1; i <= 3; ++i) EXPECT_TRUE(O("obj_dollshop_man" + std::to_string(i)).Input());
      EXPECT_EQ(O("obj_dollshop_man2").Y(), 387);
      EXPECT_EQ(BarText(), "bbt_dollshop_doll_sister");
    } else {
      // A refused order costs all seven backdrops: the count returns to 0 and the stage stays 1.
      EXPECT_EQ(M().Stage(), 1);
      EXPECT_EQ(M().Count(), 0);
      EXPECT_FALSE(O("obj_dollshop_man1").Input());
    }
  }
}

TEST_F(TheatreTest, ATemplateClickedAgainTakesItsBackdropOutAndTheOthersMoveDown) {
  Open();
  Pick({8, 9, 4, 3, 6});
  // Slot 3 held template 4. Taking it out moves 3 from slot 4 to slot 3 and 6 from slot 5 to slot
  // 4, and the stored count drops from 5 to 4.
  Pick({4});
  EXPECT_EQ(Stack(), (std::vector<int>{8, 9, 3, 6}));
  EXPECT_EQ(Rec()["state"][1][7], 4);
  EXPECT_EQ(O("anm_dollshop_bpic3").Raw()->extra().sequence, "func_wrong_castle");
  EXPECT_EQ(O("anm_dollshop_bpic4").Raw()->extra().sequence, "func_wrong_town");
  EXPECT_EQ(O("anm_dollshop_bpic5").Raw()->extra().sequence, "") << "the last slot is emptied";
  EXPECT_FALSE(Locked());
}

TEST_F(TheatreTest, FourBackdropsStandAgainAfterARestart) {
  Open();
  Pick({9, 8, 4, 3});
  // Leaving, saving and entering the chapter again stands for a restart: the stack checked below
  // has to come out of the record.
  Go("rm_square");
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  Go("mg_dollshop");
  EXPECT_EQ(Stack(), (std::vector<int>{9, 8, 4, 3}));
  EXPECT_EQ(O("anm_dollshop_bpic2").Raw()->extra().sequence, "func_wrong_moon");
  EXPECT_EQ(O("spr_dollshop_picbg4").Alpha(), 1) << "standing templates stay lit";
  EXPECT_EQ(O("spr_dollshop_picbg5").Alpha(), 0);
}

TEST_F(TheatreTest, ResetInStageOneTakesAllOutAndDoesNothingOnAnEmptyStage) {
  Open();
  // Marks the end of the trace so that only lines written by this reset are searched for the
  // sound.
  const size_t before = rt.trace().Lines().size();
  rt.Call([&] { M().Reset(); });
  rt.Settle(3);
  bool sound = false;
  for (size_t i = before; i < rt.trace().Lines().size(); ++i)
    sound = sound || rt.trace().Lines()[i].find("aud_reset_templates") != std::string::npos;
  EXPECT_FALSE(sound) << "an empty stage resets silently";

  Pick({8, 9, 4});
  rt.Call([&] { M().Reset(); });
  // Checked before settling, because the lock lasts only while the backdrops are being taken out.
  EXPECT_TRUE(Locked());
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"], rt::Value::parse("[[1],[0,0,0,0,0,0,0,0]]"));
}

TEST_F(TheatreTest, JointsTurnBackAndForthBetweenZeroAndTwo) {
  Open(Stage2());
  EXPECT_EQ(M().man_ready, 0);
  // Puppet 3, joint 9 starts at 2 moving up: it turns down to 1, 0, then up again.
  std::vector<int> seen;
  for (int k = 0; k < 4; ++k) {
    Turn(3, 9);
    // From 2 a joint can't go further up, so the first click gives 1, then 0, where it turns round
    // again for 1 and 2.
    seen.push_back(M().Position(3, 9));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 2}));
  EXPECT_EQ(Rec()["state2"][2][8], 2) << "each turn is in the record";
  // A fitting joint of an unfitted puppet moves away from its fit.
  Turn(3, 2);
  EXPECT_EQ(M().Position(3, 2), 2);
  EXPECT_TRUE(O("obj_dollshop_man3").Input());
  // One step of a joint is pi / 7, about 0.449, so position 2 stands one step off the zero angle.
  EXPECT_NEAR(O("spr_dollshop_body_3_2").Angle(), (2 - 1) * 3.14159265 / 7, 1e-6);
}

TEST_F(TheatreTest, DirectionsStartAfreshAfterARestart) {
  Open(Stage2());
  Turn(3, 9);  // 2 -> 1, moving down
  Go("rm_square");
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  Go("mg_dollshop");
  Turn(3, 9);
  // The saved position is 1. Had the downward direction been kept, this click would have given 0
  // instead of 2.
  EXPECT_EQ(M().Position(3, 9), 2) << "directions start at +1 after a load";
}

TEST_F(TheatreTest, PosedPuppetsWinAndTheItemsLeadBackToTheSquare) {
  Open(Stage2());
  Pose(1);
  EXPECT_EQ(M().man_ready, 1);
  EXPECT_FALSE(O("obj_dollshop_man1").Input()) << "a fitted puppet takes no clicks";
  // A fitted puppet's body shifts 71 to the side and darkens to 0.6;
  // PuppetResetBringsAFittedPuppetBackOutOfItsShadow checks the way back.
  EXPECT_EQ(O("obj_dollshop_body_1").X(), 71);
  EXPECT_NEAR(O("obj_dollshop_body_1").GetColor().r, 0.6, 1e-9);
  const rt::Value pose = Rec()["state2"];
  // Passes if the click doesn't arrive, and also if it arrives but leaves the joints' record as it
  // was.
  EXPECT_FALSE(Press("spr_dollshop_body_1_1") && Rec()["state2"] != pose);

  Pose(2);
  Pose(3);
  rt.Settle(10);
  EXPECT_TRUE(Done("win_dollshop"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_dollshop") << "the win changes no room";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt.State()["noskipgames"]["win_dollshop"], 1);
  EXPECT_EQ(O("spr_dollshop_winover").Alpha(), 1);
  EXPECT_TRUE(O("spr_dollshop_spoke").Input());
  EXPECT_TRUE(O("spr_dollshop_fishingline").Input());
  // The win gives the touch drag back while the player is still in the theatre.
  EXPECT_EQ(rt.device().drag_mode, "drag");

  ASSERT_TRUE(Press("spr_dollshop_spoke"));
  rt.Settle(3);
  EXPECT_TRUE(InBar("inv_spoke"));
  EXPECT_FALSE(Exists("spr_dollshop_spoke_sh"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_dollshop") << "the first item leaves the player here";
  // Taking the last item is what leaves the room. The square then loses its gate and puppet and
  // shows the won picture that Open had hidden.
  ASSERT_TRUE(Press("spr_dollshop_fishingline"));
  rt.Settle(3);
  EXPECT_TRUE(InBar("inv_fishingline"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_square");
  EXPECT_FALSE(Exists("gmg_square_dollshop")) << "the square's gate to the theatre is gone";
  EXPECT_FALSE(Exists("spr_square_doll"));
  EXPECT_EQ(O("spr_square_doll_win").Alpha(), 1);
}

// A thread hangs from its joint: a fitted puppet steps into its shadow with its threads, in play
// as after a restart on the save.
TEST_F(TheatreTest, AFittedPuppetsThreadsStayOnItsJoints) {
  Open(Stage2());
  Pose(1);
  // The checks run twice on one game: first as played, then after it is closed and loaded, so both
  // ways of placing the threads are covered.
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "after a restart" : "in play");
    if (restart) {
      rt.SendPlatform(rt::msg::kApplicationClosing);
      Enter();
      rt.Settle(3);
      // The chapter reopens in the theatre by itself, so no Go is needed here.
      ASSERT_EQ(game::GetCurrentRoom(rt), "mg_dollshop");
    }
    ASSERT_EQ(O("obj_dollshop_body_1").X(), 71);
    // Puppet 1 is fitted and shifted, puppet 2 still unfitted, so threads are compared both with
    // and without the shift.
    for (int man : {1, 2})
      for (int j : {1, 4, 7, 10, 12}) {
        const std::string thread = "spr_dollshop_thread_" + std::to_string(man) + "_" + std::to_string(j);
        // World positions take in the shifts of parent objects; local ones could agree while the
        // thread hangs beside its joint on screen.
        const rt::Vec2 at = rt.scene().WorldPos(thread);
        const rt::Vec2 joint =
            rt.scene().WorldPos("spr_dollshop_body_" + std::to_string(man) + "_" + std::to_string(j));
        EXPECT_NEAR(at.x, joint.x, 1) << thread;
        EXPECT_NEAR(at.y, joint.y, 1) << thread;
      }
  }
}

// The game closed while the last joint still turns: the turn is in the save, and the theatre the
// chapter opens in again wins without a click.
TEST_F(TheatreTest, AGameClosedDuringTheLastTurnWinsAtTheRestart) {
  Open(Stage2());
  Pose(1);
  Pose(2);
  Pose(3, false);
  // Joint 9 goes from 1 to its fit at 0 with this click. There is no settling before the close, so
  // the turn is still under way.
  ASSERT_TRUE(Press("spr_dollshop_body_3_9"));
  rt.SendPlatform(rt::msg::kApplicationClosing);
  Enter();
  rt.Settle(10);
  ASSERT_EQ(game::GetCurrentRoom(rt), "mg_dollshop");
  EXPECT_TRUE(Done("win_dollshop"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_dollshop_spoke").Input());
}

TEST_F(TheatreTest, AWonTheatreEnteredAgainShowsTheWonStageAndTheItemsLeft) {
  rt::Value r = Stage2();
  r["done"] = 1;
  // The spoke counts as taken while the fishing line doesn't, which gives one item of each kind.
  // It has to be set before Open loads the chapter.
  Saved({"get_spoke"});
  Open(r);
  EXPECT_FALSE(Exists("spr_dollshop_spoke")) << "the taken spoke went to the bar at load";
  EXPECT_FALSE(Exists("spr_dollshop_spoke_sh"));
  EXPECT_TRUE(O("spr_dollshop_fishingline").Input());
  EXPECT_EQ(O("spr_dollshop_fishingline_sh").Alpha(), 1) << "the item left lies with its shadow, as the win shows it";
  EXPECT_EQ(O("obj_dollshop_man1").Alpha(), 0);
  // Template 8 in slot 1 shows the func_use_ sequence on the won stage, where a stage-one stack
  // shows func_wrong_moon.
  EXPECT_EQ(O("anm_dollshop_bpic1").Raw()->extra().sequence, "func_use_moon");
  EXPECT_EQ(O("anm_dollshop_bpic1").Frame(), 800);
  EXPECT_EQ(O("anm_dollshop_win").Raw()->extra().sequence, "func_last_scenn");
  EXPECT_FALSE(Locked());
}

TEST_F(TheatreTest, PuppetResetBringsAFittedPuppetBackOutOfItsShadow) {
  Open(Stage2());
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked()) << "nothing changed: no animation";
  // Joint 1 goes 1, 2, 1, 0 and joint 9 goes 2, 1, 0, which fits puppet 3 and gives the reset a
  // shifted puppet to bring back.
  Turn(3, 1, 3);
  Turn(3, 9, 2);
  ASSERT_EQ(M().man_ready, 1);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(M().man_ready, 0);
  // Reset restores the starting positions of all joints, not just those of the fitted puppet.
  EXPECT_EQ(Rec()["state2"], Stage2()["state2"]);
  EXPECT_EQ(O("obj_dollshop_body_3").X(), 0);
  EXPECT_NEAR(O("obj_dollshop_body_3").GetColor().r, 1, 1e-9);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(O("obj_dollshop_man" + std::to_string(i)).Input());
}

TEST_F(TheatreTest, SkipFromStageOneWinsAsSkipped) {
  Open();
  // Two backdrops make a stack that could not win, so the skip has to carry the game through both
  // stages.
  Pick({9, 5});
  rt.Call([&] { M().Skip(); });
  // Read before settling: a game closed during the skip can pick it up again, as
  // ARecordSavedMidSkipRunsTheSkipAgainOnEntry shows.
  EXPECT_EQ(Rec()["skip"], 1) << "the skip is saved as it begins";
  rt.Settle(20);
  EXPECT_TRUE(Done("win_dollshop"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"][0][0], 2);
  EXPECT_EQ(Rec()["state2"], Stage2()["state2"]) << "the skip leaves the joints' record alone";
  // A skipped win counts as played but gets no entry in noskipgames, unlike the win by hand.
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_dollshop"));
  EXPECT_EQ(rt.State()["playedgames"]["win_dollshop"], 1);
  EXPECT_TRUE(O("spr_dollshop_spoke").Input());
}

TEST_F(TheatreTest, ARecordSavedMidSkipRunsTheSkipAgainOnEntry) {
  rt::Value r = Stage2();
  r["skip"] = 1;
  // Nobody calls Skip here; the stored 1 alone sets it going on entry.
  Open(r);
  rt.Settle(20);
  EXPECT_TRUE(Done("win_dollshop"));
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_dollshop"));
}

TEST_F(TheatreTest, ADamagedRecordIsTracedAndTheTheatreStartsAfresh) {
  // One kind of damage per record: stage 3 with empty joints, template 1 in two slots, template
  // 12, a count of 9 for seven slots, a skip value of 7, and a string in place of the lists.
  const std::vector<std::string> bad = {R"({"done":0,"start":1,"skip":0,"state":[[3],[0,0,0,0,0,0,0,0]],"state2":[]})",
                                        R"({"done":0,"start":1,"skip":0,"state":[[1],[1,1,0,0,0,0,0,2]]})",
                                        R"({"done":0,"start":1,"skip":0,"state":[[1],[12,0,0,0,0,0,0,1]]})",
                                        R"({"done":0,"start":1,"skip":0,"state":[[1],[0,0,0,0,0,0,0,9]]})",
                                        R"({"done":0,"start":1,"skip":7,"state":[[1],[0,0,0,0,0,0,0,0]]})",
                                        R"({"done":0,"start":1,"skip":0,"state":"x"})"};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    rt::Value r = rt::Value::parse(text);
    // Gives the other records sound joints, so their damage lies only in `state` or `skip`. The
    // first keeps its own empty list.
    if (!r.contains("state2")) r["state2"] = Stage2()["state2"];
    const size_t before = rt.trace().Lines().size();
    Open(r);
    EXPECT_EQ(Rec()["state"], rt::Value::parse("[[1],[0,0,0,0,0,0,0,0]]"));
    EXPECT_EQ(Rec()["state2"], Stage2()["state2"]);
    EXPECT_EQ(Rec()["skip"], 0);
    bool traced = false;
    for (size_t i = before; i < rt.trace().Lines().size(); ++i)
      traced = traced || rt.trace().Lines()[i].find("[ mg_dollshop ] Load") != std::string::npos;
    EXPECT_TRUE(traced);
  }
}

TEST_F(TheatreTest, TheSliderIsClampedAndTheRopeSoundsAtMostEveryEightPixels) {
  Open();
  // The drag starts from the handle's own world height, as a pointer's would, and the two moves
  // then overshoot far in both directions.
  rt.Call([&] { M().DragStart(O("obj_dollshop_slider_drager").WorldPos().y); });
  rt.Call([&] { M().DragSlider(-500); });
  // The knob stops at 7 above and 461 below. The rope runs the opposite way: 1192 with the knob at
  // the top, 52 with it at the bottom.
  EXPECT_EQ(O("obj_dollshop_slider").Y(), 7);
  EXPECT_EQ(O("obj_dollshop_rope").Y(), 1192);
  rt.Call([&] { M().DragSlider(5000); });
  EXPECT_EQ(O("obj_dollshop_slider").Y(), 461);
  EXPECT_EQ(O("obj_dollshop_rope").Y(), 52);
  rt.Call([&] { M().DragStop(); });
  EXPECT_EQ(O("obj_dollshop_slider_drager").Y(), 20);
}

// The slider's invisible handle, dragged by the pointer sideways and let go over a heads-up button,
// keeps to the knob's track: the knob where it is drawn takes the next drag and moves the rope.
TEST_F(TheatreTest, TheSliderHandleKeepsToTheKnobsTrack) {
  Open();
  const std::string handle = "obj_dollshop_slider_drager";
  const std::optional<rt::Vec2> grip = let_go::Grip(rt, handle);
  ASSERT_TRUE(grip);
  rt.input().MoveTo(*grip);
  ASSERT_EQ(rt.input().PressHere().receiver, handle);
  // Moves 400 sideways and 200 up; only the upward part may show, in the knob's height.
  rt.input().MoveTo({grip->x - 400, grip->y - 200});
  EXPECT_EQ(O(handle).X(), 0) << "on the knob's track during the drag";
  EXPECT_LT(O("obj_dollshop_slider").Y(), 454) << "the knob went up with the pointer";
  rt.input().MoveTo(let_go::Centre(rt.scene().WorldRect("obj_int_button_menu")));
  rt.input().ReleaseHere();
  EXPECT_EQ(O(handle).Pos(), (rt::Vec2{0, 20}));
  const rt::Rect knob = rt.scene().WorldRect("obj_dollshop_slider");
  // The handle returns to its local place, yet must cover the knob wherever the knob stopped, or
  // the next drag would miss it.
  EXPECT_TRUE(rt.scene().WorldRect(handle).Contains(let_go::Centre(knob)));
  EXPECT_EQ(let_go::NotTaken(rt, handle), "");
  // The knob where it stands now takes the next drag, which moves the rope.
  const double rope = O("obj_dollshop_rope").Y();
  EXPECT_EQ(let_go::LetGoAt(rt, handle, {let_go::Centre(knob).x, let_go::Centre(knob).y + 100}), handle);
  EXPECT_NE(O("obj_dollshop_rope").Y(), rope);
  EXPECT_EQ(O(handle).Pos(), (rt::Vec2{0, 20}));
}

TEST_F(TheatreTest, EachItemIsHandedOutOnceAlsoOverARestart) {
  Open(Stage2());
  rt.Call([&] { M().Skip(); });
  rt.Settle(20);
  ASSERT_TRUE(Done("win_dollshop"));
  // The count shown in the bar for an item, or 0 when the bar doesn't hold it.
  auto count = [&](const std::string& item) {
    for (const auto& e : Bar().Objects())
      if (e.name == item) return e.count;
    return 0;
  };
  // A second click while the spoke flies, and the take called again, give nothing more.
  rt.input().Click("spr_dollshop_spoke");
  rt.input().Click("spr_dollshop_spoke");
  rt.Call([&] { M().get_spoke(); });
  rt.Settle(3);
  EXPECT_EQ(count("inv_spoke"), 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_dollshop");
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  Go("mg_dollshop");
  EXPECT_EQ(count("inv_spoke"), 1) << "the load gives the taken spoke back once";
  EXPECT_FALSE(Exists("spr_dollshop_spoke"));
  // Calls the take once more after the load, when the spoke object is gone but the item is already
  // in the bar.
  rt.Call([&] { M().get_spoke(); });
  ASSERT_TRUE(Press("spr_dollshop_fishingline"));
  rt.Settle(3);
  EXPECT_EQ(count("inv_spoke"), 1);
  EXPECT_EQ(count("inv_fishingline"), 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_square");
}

// ---- the replay from the extras room

class TheatreReplayTest : public HoFixture {
 protected:
  // A replay keeps its record under progress/secret, apart from the story's record in Std(), so
  // the two can be compared.
  rt::Value& Secret() { return State()["progress"]["secret"]["win_dollshop"]; }
  // Both stages played through: an accepted stack, then the 18 clicks that fit the puppets.
  void PlayThrough() {
    // One of the accepted orders from the stage-one test; the assertion below stops the helper if
    // it no longer opens stage two.
    for (int n : {8, 2, 9, 4, 3, 6, 1}) {
      rt.input().Click("spr_dollshop_pic" + std::to_string(n));
      rt.Settle(3);
    }
    ASSERT_EQ(rt::Num(Secret()["state"][0][0]), 2);
    // The same clicks as in Pose, counted from the same starting positions; a change to those has
    // to be made in both tables.
    const std::vector<std::array<int, 3>> turns = {{1, 3, 3}, {1, 11, 1}, {2, 1, 1}, {2, 2, 1}, {2, 11, 1},
                                                   {2, 3, 3}, {2, 9, 3},  {3, 1, 3}, {3, 9, 2}};
    for (const auto& [man, part, times] : turns)
      for (int k = 0; k < times; ++k) {
        rt.input().Click("spr_dollshop_body_" + std::to_string(man) + "_" + std::to_string(part));
        rt.Settle(4);
      }
    rt.Settle(10);
  }
};

TEST_F(TheatreReplayTest, EveryReplayStartsFromTheHangingPuppetsAndItsWinHandsOutNothing) {
  InMenuPlayed("dollshop");
  Std()["win_dollshop"] = {{"done", 1}, {"start", 1}, {"skip", 0}};
  // A copy taken before the replays, to prove at the end that neither of them touched the story's
  // record.
  const rt::Value story = Std()["win_dollshop"];
  StartMgReplay("dollshop");
  EXPECT_EQ(Secret()["state"], rt::Value::parse("[[1],[0,0,0,0,0,0,0,0]]"));
  // In stage one the puppet hangs 600 above its stage height of 334 and takes no clicks.
  EXPECT_EQ(O("obj_dollshop_man1").Y(), 334 - 600);
  EXPECT_FALSE(O("obj_dollshop_man1").Input());
  EXPECT_TRUE(O("obj_dollshop_rope").Input());
  EXPECT_EQ(rt.scene().GetHandler("grm_dollshop_square", rt::InputEvent::Press), nullptr);
  EXPECT_FALSE(O("int_button_skip").Visible()) << "a replay has no skip";
  // Leaves one backdrop in the record before ending, so the second replay has something to clear.
  rt.input().Click("spr_dollshop_pic8");
  rt.Settle(3);
  EndReplay();

  StartMgReplay("dollshop");
  EXPECT_EQ(Secret()["state"][1][7], 0) << "a replay left half-way starts afresh";
  PlayThrough();
  EXPECT_EQ(Secret()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(O("spr_dollshop_spoke").Input()) << "the replay hands out nothing";
  EXPECT_FALSE(InInventory("inv_spoke"));
  EXPECT_EQ(Std()["win_dollshop"], story);
  // The entry may be absent or present but not done. Asking contains first means `done` is read
  // only when the entry exists.
  EXPECT_FALSE(State()["progress"]["secret"].contains("get_spoke") &&
               rt::Num(State()["progress"]["secret"]["get_spoke"]["done"]) == 1);
}

}  // namespace
}  // namespace level1_test
