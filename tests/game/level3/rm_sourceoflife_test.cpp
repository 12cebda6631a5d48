// The source of life: the first visit and its forced fight, the glasses and the hiding place, the
// two springs, the touches, and the close-ups' gates against what still lies behind them.
#include "game/levels/level3/rm_sourceoflife/rm_sourceoflife.h"

#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

constexpr const char* kHidingGate = "gzz_sourceoflife_hidingplace";
constexpr const char* kSpring1Gate = "gzz_sourceoflife_spring1";
constexpr const char* kSpring2Gate = "gzz_sourceoflife_spring2";
constexpr const char* kWaterGate = "gho_sourceoflife_introubledwater";
constexpr const char* kGlassesPlace = "obj_sourceoflife_use_mysteryglasses";
constexpr const char* kSkip = "obj_int_dialog_video_skip";

class SourceTest : public Level3Test {
 protected:
  // The chapter under way up to the spring's first visit.
  static std::vector<std::string> Road() {
    return {"beg_level3",   "clk_wingswishstreetfirst", "get_picturefragment1", "tutor_24", "tutor_25", "tutor_26",
            "opn_kingsroad"};
  }
  // The fight won and the glasses used: the hiding place stands open.
  static std::vector<std::string> Revealed() {
    return {"opn_sourceoflife", "win_fight",          "clk_lvl3lense",
            "use_lvl3lense",    "get_mysteryglasses", "use_mysteryglasses"};
  }
  // With `box_note_read`, the opened box's note was read on an earlier visit.
  void At(std::vector<std::string> done, bool box_note_read = false) {
    for (const std::string& e : Road()) done.push_back(e);
    Saved(done, "rm_sourceoflife");
    if (box_note_read) {
      Std()["use_clubsamulet"]["note_read"] = 1;
      rt.profiles().SaveAll();
    }
    Enter();
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
  }
  game::rm_sourceoflife& Room() { return *rt.modules().Get<game::rm_sourceoflife>("rm_sourceoflife"); }
  bool Click(const std::string& name) { return ClickFor(name, 10); }
  void Use(const std::string& item, const std::string& target) {
    if (!InBar(item)) Give(item);
    rt.Settle(2);
    Drop(item, target);
    rt.Settle(10);
  }
  bool Traced(const std::string& part) {
    for (const auto& line : rt.trace().Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// ------------------------------------------------------------------------------ first visit

class SourceFirstVisitTest : public SourceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SourceFirstVisitTest, TheAttackEndsOrIsSkippedIntoTheFightOnce) {
  Saved(Road(), "rm_sourceoflife");
  rt.Call([&] { C().LevelSwitch("level3", std::nullopt); });
  rt.Advance(0.1);
  // Long enough for its skip to be offered.
  O(game::common_impl::kVideoObject).Raw()->mutable_extra().video_duration = 10;
  rt.Advance(2);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_sourceoflife");
  EXPECT_EQ(O("rm_sourceoflife").GetColor().r, 0);
  EXPECT_TRUE(Impl().video_inprogress);
  EXPECT_FALSE(Done("opn_sourceoflife"));
  if (GetParam()) {
    rt.Advance(2);
    Tap(kSkip);
  } else {
    rt.Advance(11);
  }
  rt.Settle(10);
  EXPECT_TRUE(Done("opn_sourceoflife"));
  EXPECT_EQ(C().GetCurrentRoom(), "ho_fight");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(G().map_rooms.at("rm_sourceoflife")[0], 1);
  // Back before the fight is won, at its last stage: no second video, the room black, the guards down.
  Std()["win_fight"]["stage"] = rt::Value::array({5, 5});
  rt.Call([&] { Cmn().GotoRoom("rm_sourceoflife"); });
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_sourceoflife");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("rm_sourceoflife").GetColor().r, 0);
  EXPECT_EQ(O("obj_sourceoflife_guards_end").Alpha(), 1);
  EXPECT_TRUE(Live("gho_sourceoflife_fight"));
}

INSTANTIATE_TEST_SUITE_P(EndOrSkip, SourceFirstVisitTest, ::testing::Values(false, true));

TEST_F(SourceTest, ADamagedFightStageShowsNoFallenGuards) {
  Std()["win_fight"]["stage"] = rt::Value::array({"five", 5});
  At({"opn_sourceoflife"});
  EXPECT_EQ(O("obj_sourceoflife_guards_end").Alpha(), 0);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentRoom(), "rm_sourceoflife");
}

// ------------------------------------------------------------------------------ the glasses

TEST_F(SourceTest, HeldGlassesShakeAndRevealTheHidingPlace) {
  At({"opn_sourceoflife", "win_fight", "clk_lvl3lense", "use_lvl3lense", "get_mysteryglasses"});
  Give(game::rm_sourceoflife::kGlasses);
  rt.Settle(2);
  // Entered with the glasses held: the place takes them and the item shakes.
  Saved({}, "rm_sourceoflife");
  Enter();
  rt.Settle(5);
  EXPECT_EQ(O("rm_sourceoflife").GetColor().r, 1);
  EXPECT_TRUE(O(kGlassesPlace).Input());
  EXPECT_FALSE(Live(kHidingGate));
  Use(game::rm_sourceoflife::kGlasses, kGlassesPlace);
  rt.Settle(60);
  EXPECT_TRUE(Done("use_mysteryglasses"));
  EXPECT_FALSE(InBar(game::rm_sourceoflife::kGlasses));
  EXPECT_TRUE(Live(kHidingGate));
  EXPECT_FALSE(Exists("anm_sourceoflife_ecoofpast"));
  EXPECT_FALSE(Locked());
}

TEST_F(SourceTest, LeavingPutsTheShakenGlassesBack) {
  At({"opn_sourceoflife", "win_fight", "clk_lvl3lense", "use_lvl3lense", "get_mysteryglasses"});
  Give(game::rm_sourceoflife::kGlasses);
  rt.Settle(2);
  Saved({}, "rm_sourceoflife");
  Enter();
  rt.Settle(5);
  const double rest = Room().lense_pos;
  rt.Advance(0.3);
  EXPECT_NE(O(game::rm_sourceoflife::kGlasses).Pos(), (rt::Vec2{0, rest})) << "the glasses shake";
  rt.Call([&] { Cmn().GotoRoom("rm_wingswishstreet"); });
  rt.Advance(3);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_wingswishstreet");
  EXPECT_EQ(O(game::rm_sourceoflife::kGlasses).Pos(), (rt::Vec2{0, rest}));
  EXPECT_EQ(Room().lense_pos, 0);
  rt.Advance(2);
  EXPECT_EQ(O(game::rm_sourceoflife::kGlasses).Pos(), (rt::Vec2{0, rest})) << "nothing shakes them elsewhere";
}

// Taken out of the broken glasses here, the glasses shake once the room's second has passed, as
// the room's own; leaving puts them back where the bar holds them.
TEST_F(SourceTest, GlassesTakenHereShakeAsTheRoomsOwn) {
  At({"opn_sourceoflife", "win_fight", "clk_lvl3lense", "use_lvl3lense"});
  GiveComplex("inv_brokenglasses");
  rt.Settle(2);
  Open("brokenglasses");
  Tap("spr_complex_brokenglasses_mysteryglasses");
  rt.Settle(2);
  ASSERT_TRUE(Done("get_mysteryglasses"));
  ASSERT_TRUE(InBar(game::rm_sourceoflife::kGlasses));
  const rt::Vec2 rest = O(game::rm_sourceoflife::kGlasses).Pos();
  rt.Advance(1.3);
  EXPECT_TRUE(rt.clock().IsAnimating(game::rm_sourceoflife::kGlasses, rt::Prop::Pos)) << "the glasses shake";
  EXPECT_TRUE(O(kGlassesPlace).Input());
  EXPECT_EQ(Room().lense_pos, rest.y);
  rt.Call([&] { Cmn().GotoRoom("rm_wingswishstreet"); });
  rt.Advance(3);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_wingswishstreet");
  EXPECT_FALSE(rt.clock().IsAnimating(game::rm_sourceoflife::kGlasses, rt::Prop::Pos));
  EXPECT_EQ(O(game::rm_sourceoflife::kGlasses).Pos(), (rt::Vec2{0, rest.y}));
}

// ------------------------------------------------------------------------------ the hiding place

struct HidingStep {
  const char* step;
  const char* object;
  const char* item;  // "" for a take
};
const HidingStep kHiding[] = {
    {"get_crownamulet2", "spr_hidingplace_crownamulet2", ""},
    {"get_bagofchemicals", "spr_hidingplace_bagofchemicals", ""},
    {"use_clubsamulet", "obj_hidingplace_use_clubsamulet", "inv_clubsamulet"},
    {"get_pliers", "spr_hidingplace_pliers", ""},
    {"get_silverpollen", "spr_hidingplace_silverpollen", ""},
};

class SourceHidingTest : public SourceTest, public ::testing::WithParamInterface<HidingStep> {
 protected:
  void Play(const HidingStep& s) {
    if (*s.item) Use(s.item, s.object);
    else EXPECT_TRUE(Click(s.object)) << s.object;
    rt.Settle(10);
  }
};

// Each step played as early as the scene allows, with every other step still open: it plays, the
// gate stays and the close-up stays open.
TEST_P(SourceHidingTest, AnEarlyStepKeepsTheGate) {
  const HidingStep& s = GetParam();
  std::vector<std::string> done = Revealed();
  // The pliers and the pollen lie free; the rest waits for the bushes.
  if (std::string(s.step) != "get_pliers" && std::string(s.step) != "get_silverpollen") {
    done.push_back("clk_removebushes1");
    done.push_back("clk_removebushes2");
  }
  At(done);
  ASSERT_TRUE(Live(kHidingGate));
  Zoom("zz_hidingplace");
  Play(s);
  EXPECT_TRUE(Done(s.step));
  EXPECT_TRUE(Live(kHidingGate)) << s.step;
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_hidingplace");
  EXPECT_FALSE(Locked());
}

// Whichever step comes last hides the gate and closes the close-up; when it is the clubs amulet's,
// the box it opens is pressed first, and the note read then is the last step.
TEST_P(SourceHidingTest, TheLastStepHidesTheGate) {
  const HidingStep& s = GetParam();
  const bool box_last = std::string(s.step) == "use_clubsamulet";
  std::vector<std::string> done = Revealed();
  done.push_back("clk_removebushes1");
  done.push_back("clk_removebushes2");
  for (const HidingStep& other : kHiding)
    if (std::string(other.step) != s.step) done.push_back(other.step);
  At(done, !box_last);
  ASSERT_TRUE(Live(kHidingGate));
  Zoom("zz_hidingplace");
  Play(s);
  EXPECT_TRUE(Done(s.step));
  if (box_last) {
    EXPECT_TRUE(Live(kHidingGate));
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_hidingplace");
    EXPECT_TRUE(Click("obj_hidingplace_box"));
    EXPECT_EQ(BarText(), "bbt_sourceoflife_box_note");
    rt.Settle(3);
  }
  EXPECT_FALSE(Live(kHidingGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Steps, SourceHidingTest, ::testing::ValuesIn(kHiding),
                         [](const ::testing::TestParamInfo<HidingStep>& i) { return std::string(i.param.step); });

// The pliers are spent in the throne room before the club amulet can come out of the bag: taking
// them and the pollen first leaves the box to be opened later.
TEST_F(SourceTest, PliersAndPollenFirstLeaveTheBoxToOpen) {
  At(Revealed());
  Zoom("zz_hidingplace");
  EXPECT_TRUE(Click("spr_hidingplace_pliers"));
  EXPECT_TRUE(Click("spr_hidingplace_silverpollen"));
  rt.Settle(5);
  EXPECT_TRUE(Live(kHidingGate));
  // The box waits for the bushes.
  Use("inv_clubsamulet", "obj_hidingplace_use_clubsamulet");
  EXPECT_FALSE(Done("use_clubsamulet"));
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(Click("obj_hidingplace_clk_removebushes1"));
  rt.Settle(40);
  EXPECT_TRUE(Done("clk_removebushes1"));
  EXPECT_TRUE(Click("obj_hidingplace_clk_removebushes2"));
  rt.Settle(40);
  EXPECT_TRUE(Done("clk_removebushes2"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("spr_hidingplace_crownamulet2").Input());
  // Left and entered again mid-way: the gate still leads in.
  Unzoom();
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(5);
  EXPECT_TRUE(Live(kHidingGate));
  Zoom("zz_hidingplace");
  Use("inv_clubsamulet", "obj_hidingplace_use_clubsamulet");
  rt.Settle(40);
  EXPECT_TRUE(Done("use_clubsamulet"));
  EXPECT_TRUE(O("obj_hidingplace_box").Input());
  EXPECT_FALSE(Exists("anm_hidingplace_box_touch"));
  EXPECT_TRUE(Live(kHidingGate)) << "the crown amulet and the bag still lie there";
}

// A save whose steps are all done but whose box's note was never read (the box opened last closed
// the hiding place at once): the gate leads in until the box is pressed, and not after a reload.
TEST_F(SourceTest, AnUnreadBoxNoteKeepsTheGateUntilItsPress) {
  std::vector<std::string> done = Revealed();
  done.push_back("clk_removebushes1");
  done.push_back("clk_removebushes2");
  for (const HidingStep& s : kHiding) done.push_back(s.step);
  At(done);
  ASSERT_TRUE(Live(kHidingGate));
  Zoom("zz_hidingplace");
  EXPECT_TRUE(O("obj_hidingplace_box").Input());
  EXPECT_TRUE(Click("obj_hidingplace_box"));
  rt.Settle(3);
  EXPECT_FALSE(Live(kHidingGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(5);
  EXPECT_FALSE(Live(kHidingGate));
}

// ------------------------------------------------------------------------------ touches

TEST_F(SourceTest, ATouchLocksUntilItsAnimationEndsAndNeverWithoutIt) {
  std::vector<std::string> done = Revealed();
  done.push_back("clk_removebushes1");
  done.push_back("clk_removebushes2");
  At(done);
  Zoom("zz_hidingplace");
  Tap("obj_hidingplace_use_clubsamulet");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(BarText(), "bbt_obj_hidingplace_use_clubsamulet");
  rt.Settle(60);
  EXPECT_FALSE(Locked());
  // The room left while a touch plays: the lock goes with it.
  Unzoom();
  Tap("obj_sourceoflife_use_moonsickle");
  EXPECT_TRUE(Locked());
  rt.Call([&] { Cmn().GotoRoom("rm_wingswishstreet"); });
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  // Once the flower is cut its touch is gone: nothing locks.
  rt.Call([&] { Cmn().GotoRoom("rm_sourceoflife"); });
  rt.Settle(5);
  rt.Call([&] { Room().get_moonflower44(); });
  rt.Settle(10);
  EXPECT_TRUE(Done("get_moonflower4"));
  EXPECT_FALSE(Exists("anm_sourceoflife_flower_touch"));
  rt.Call([&] { Room().touch_flower(); });
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ the springs

class SourceSpringTest : public SourceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SourceSpringTest, GlovesAndLampInEitherOrderOpenTheSceneInTroubledWater) {
  const bool gloves_first = GetParam();
  const char* first = gloves_first ? "inv_rubbergloves" : "inv_neonlamp";
  const char* second = gloves_first ? "inv_neonlamp" : "inv_rubbergloves";
  const char* first_place = gloves_first ? "obj_spring1_use_rubbergloves" : "obj_spring1_use_neonlamp";
  const char* second_place = gloves_first ? "obj_spring1_use_neonlamp" : "obj_spring1_use_rubbergloves";
  At(Revealed());
  Give(first);
  Give(second);
  // Dropped on the gate, an item opens the close-up and stays.
  Use(first, kSpring1Gate);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_spring1");
  EXPECT_TRUE(InBar(first));
  Use(first, first_place);
  rt.Settle(20);
  EXPECT_EQ(O(gloves_first ? "spr_sourceoflife_spring_glove" : "spr_sourceoflife_spring_lamp_1").Alpha(), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_spring1");
  EXPECT_FALSE(Live(kWaterGate));
  Use(second, second_place);
  rt.Settle(60);
  EXPECT_TRUE(Done("use_rubbergloves") && Done("use_neonlamp"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kSpring1Gate));
  EXPECT_TRUE(Live(kWaterGate));
  EXPECT_EQ(O("spr_sourceoflife_spring_lamp_2").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_sourceoflife_spring_glove"));
  EXPECT_FALSE(G().hint.count("get_picturefragment2")) << "the fragment cannot be reached now";
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Orders, SourceSpringTest, ::testing::Values(true, false));

TEST_F(SourceTest, AFragmentTakenEarlyLeavesNoCopyInTheSecondSpring) {
  At(Revealed());
  Zoom("zz_spring1");
  EXPECT_TRUE(Click("spr_spring1_picturefragment24"));
  rt.Settle(5);
  EXPECT_TRUE(Done("get_picturefragment2"));
  EXPECT_TRUE(InBar("inv_picturefragment"));
  EXPECT_FALSE(Exists("spr_spring2_picturefragment24"));
  EXPECT_FALSE(Exists("spr_sourceoflife_spring_picture"));
}

// The fragment left in the first spring moves to the second; the potion's capsule does not shut it in.
class SourcePotionTest : public SourceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SourcePotionTest, ThePotionYieldsTheCapsuleAndKeepsTheFragmentReachable) {
  std::vector<std::string> done = Revealed();
  for (const char* e :
       {"use_rubbergloves", "use_neonlamp", "win_introubledwater", "win_makepotion", "get_purifyingpotion"})
    done.push_back(e);
  At(done);
  EXPECT_TRUE(Live(kSpring2Gate));
  ASSERT_TRUE(G().hint.count("get_picturefragment2"));
  EXPECT_EQ(G().hint.at("get_picturefragment2").zz, "zz_spring2");
  Zoom("zz_spring2");
  O(game::common_impl::kVideoObject).Raw()->mutable_extra().video_duration = 10;
  Give("inv_purifyingpotion");
  rt.Settle(2);
  Drop("inv_purifyingpotion", "obj_spring2_use_purifyingpotion");
  rt.Advance(0.5);
  EXPECT_FALSE(Done("use_purifyingpotion"));
  EXPECT_FALSE(InBar("inv_purifyingpotion"));
  if (GetParam()) {
    rt.Advance(2);
    Tap(kSkip);
  } else {
    rt.Advance(11);
  }
  rt.Settle(10);
  EXPECT_TRUE(Done("use_purifyingpotion"));
  EXPECT_TRUE(Done("get_livingwatercapsule"));
  EXPECT_TRUE(InBar("inv_livingwatercapsule"));
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 14);
  EXPECT_EQ(Impl().MusicTrack(), game::rm_sourceoflife::kMusic);
  EXPECT_EQ(O("spr_sourceoflife_lake").Alpha(), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
  // The fragment still lies there: the gate stays until it is taken.
  EXPECT_TRUE(Live(kSpring2Gate));
  Zoom("zz_spring2");
  EXPECT_TRUE(Click("spr_spring2_picturefragment24"));
  rt.Settle(10);
  EXPECT_TRUE(Done("get_picturefragment2"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kSpring2Gate));
}

INSTANTIATE_TEST_SUITE_P(EndOrSkip, SourcePotionTest, ::testing::Values(false, true));

// A later load replays every step: the scene comes back as the steps left it.
TEST_F(SourceTest, AReplayRebuildsTheRoom) {
  std::vector<std::string> done = Revealed();
  for (const char* e : {"clk_removebushes1", "clk_removebushes2", "get_crownamulet2", "get_bagofchemicals",
                        "use_clubsamulet", "get_pliers", "get_silverpollen", "get_picturefragment2", "use_rubbergloves",
                        "use_neonlamp", "win_introubledwater", "use_purifyingpotion", "get_livingwatercapsule"})
    done.push_back(e);
  At(done, true);
  EXPECT_FALSE(Live(kHidingGate));
  EXPECT_FALSE(Exists(kSpring1Gate));
  EXPECT_FALSE(Exists(kSpring2Gate));
  EXPECT_FALSE(Exists(kWaterGate)) << "the scene's win deleted it, whatever runs after";
  EXPECT_FALSE(Exists("gho_sourceoflife_fight"));
  EXPECT_EQ(O("rm_sourceoflife").GetColor().r, 1);
  EXPECT_TRUE(InBar("inv_livingwatercapsule"));
  EXPECT_TRUE(InBar("inv_pliers"));
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level3_test
