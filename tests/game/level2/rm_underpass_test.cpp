// The underpass: the dark room and its splinter, the three fires in any order, the four close-ups
// (the stash's three takes in every order), the touch remarks, the replay of done steps, and the
// escape that hands the game over to chapter 3.
#include <array>
#include <string>
#include <vector>

#include "game/levels/level2/rm_underpass/rm_underpass.h"
#include "game/shared/interface/int_dialog_video.h"
#include "tests/game/level2/upper_rooms_fixture.h"

namespace level2_test {
namespace {

using game::rm_underpass;

// Start drops the last entry to leave the first visit undone, so opn_underpass has to stay at the
// end of this list.
const std::vector<std::string> kReached = {"beg_level2", "use_agonymedallion", "opn_underpass"};
// Holds the three single fires as well as the step that sums them up, since the room is lit only
// when all of them are recorded.
const std::vector<std::string> kLit = {"get_splinter",           "use_splinter",         "get_burningsplinter",
                                       "use_burningsplinter1",   "use_burningsplinter2", "use_burningsplinter3",
                                       "use_allburningsplinters"};
// Checked as a group: none of these may be live in the dark room, and all of them must be live
// once it is lit.
const char* const kGates[] = {"gzz_underpass_girlsbag", "gzz_underpass_mushrooms", "gzz_underpass_stash",
                              "gzz_underpass_secretdoor"};

// Names the place that takes the splinter, not the fire itself, which is vid_underpass_fire_n.
// Fire(2) gives "obj_underpass_use_burningsplinter2"; a place disappears once its fire burns.
std::string Fire(int n) { return "obj_underpass_use_burningsplinter" + std::to_string(n); }

class UnderpassTest : public Level2RoomTest {
 protected:
  // This overload hides the two-argument Start of the base, hence the qualified call at the end.
  // The given steps go after kReached, so callers name only what was done inside the room.
  void Start(std::vector<std::string> done = {}, bool first = false) {
    std::vector<std::string> all = kReached;
    if (first) all.pop_back();
    all.insert(all.end(), done.begin(), done.end());
    Level2RoomTest::Start("rm_underpass", all);
  }
  // The extra steps follow the fires, as in play: StartLit({"get_raker"}) saves the three kReached
  // steps, the seven of kLit, then get_raker.
  void StartLit(const std::vector<std::string>& more = {}) {
    std::vector<std::string> all = kLit;
    all.insert(all.end(), more.begin(), more.end());
    Start(all);
  }
  // Judged by whether the dark layer exists, not by its alpha, so a layer that is still fading out
  // counts as dark.
  bool Dark() { return Exists("spr_underpass_back_2"); }
  // Gives direct access to the module for handlers and state that a click or drop cannot reach.
  // The lookup is dereferenced at once, so the room must have been entered first.
  rm_underpass& M() { return *rt.modules().Get<rm_underpass>("rm_underpass"); }
};

TEST_F(UnderpassTest, FirstVisitOpensTheMapWithItsTextAndMusicOnce) {
  // Saved and Enter are called directly because the fixture's Start would settle the room, and the
  // music has to be looked at half a second in.
  Saved({"beg_level2", "use_agonymedallion"}, "rm_underpass");
  Enter();
  rt.Advance(0.5);
  EXPECT_TRUE(rt.sound().IsPlaying(rm_underpass::kFirstMusic));
  EXPECT_TRUE(Done("opn_underpass"));
  EXPECT_EQ(BarText(), "bbt_underpass_open");
  EXPECT_EQ(G().map_rooms["rm_underpass"][0], 1);
  EXPECT_EQ(Plays(rm_underpass::kEnv), 1);
  EXPECT_EQ(Plays(rm_underpass::kFireEnv), 0) << "no fire burns yet";
}

TEST_F(UnderpassTest, TheDarkRoomOffersOnlyTheSplinter) {
  // With get_flower1 done, the bag's gate has a fitting item to refuse; the refusal is then due to
  // the dark and not to the item.
  Start({"get_flower1"});
  EXPECT_TRUE(Dark());
  for (const char* gate : kGates) EXPECT_FALSE(Live(gate)) << gate;
  EXPECT_FALSE(Clickable("spr_bonus_31"));
  EXPECT_FALSE(Clickable("obj_col_6"));
  // A drop on a gate in the dark is a wrong use, not an opening.
  Use("inv_flower1", "gzz_underpass_girlsbag");
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(InBar("inv_flower1"));

  // Counted before the click, so requests made while the room was starting do not matter: the take
  // must add exactly one.
  const size_t asked = rt.device().requests.size();
  ASSERT_TRUE(Click("spr_underpass_splinter"));
  rt.Settle(3);
  EXPECT_TRUE(Done("get_splinter"));
  EXPECT_TRUE(InBar("inv_splinter"));
  EXPECT_FALSE(Exists("gfx_underpass_splinter"));
  EXPECT_FALSE(Exists("spr_underpass_splinter_backlayer"));
  // Asserted rather than expected, because back() on the next line needs a request to be there.
  ASSERT_EQ(rt.device().requests.size(), asked + 1);
  EXPECT_EQ(rt.device().requests.back(), "rating");
}

TEST_F(UnderpassTest, TheHintOffersNoCloseUpWhileTheRoomIsDark) {
  // Each of the three items belongs to a close-up, so a hint that ignored the dark would have
  // somewhere to send the player.
  Start({"get_splinter", "get_raker", "get_flower1", "get_triangularkey"});
  for (const char* item : {"inv_raker", "inv_flower1", "inv_triangularkey"}) Give(item);
  rt.Settle(2);
  EXPECT_EQ(Impl().FindCurrentHintPlace("rm_underpass"), std::nullopt) << "the items wait for the fires";
  // Sets the step straight in the saved state without playing it, so this is the only thing that
  // changes between the two hint queries.
  Std()["get_burningsplinter"]["done"] = 1;
  EXPECT_EQ(Impl().FindCurrentHintPlace("rm_underpass"), std::optional<std::string>("use_burningsplinter1"));
}

TEST_F(UnderpassTest, TheRatingRequestIsNeverReplayed) {
  Start({"get_splinter"});
  // Replaying get_splinter must give the item back without the request that the live take makes.
  for (const std::string& r : rt.device().requests) EXPECT_NE(r, "rating");
  EXPECT_TRUE(InBar("inv_splinter"));
}

// The parameter is the order in which the fires are lit, a permutation of 1, 2 and 3.
class UnderpassFireOrder : public UnderpassTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(UnderpassFireOrder, TheThirdFireLightsTheRoom) {
  Start({"get_splinter", "use_splinter", "get_burningsplinter"});
  Give("inv_burningsplinter");
  rt.Settle(2);
  const std::array<int, 3> order = GetParam();
  // Only the first two fires go through the loop; the third takes the lock and starts the
  // lighting, so it is followed separately below.
  for (size_t k = 0; k < 2; ++k) {
    Drop("inv_burningsplinter", Fire(order[k]));
    // Read straight after the drop, before settling, since a lock taken and released during the
    // fade would be missed later.
    EXPECT_FALSE(Locked()) << "the first two fires take no lock";
    rt.Settle(5);
    EXPECT_TRUE(Done("use_burningsplinter" + std::to_string(order[k])));
    EXPECT_TRUE(InBar("inv_burningsplinter"));
    EXPECT_TRUE(Dark());
    EXPECT_EQ(O("vid_underpass_fire_" + std::to_string(order[k])).Alpha(), 1);
  }
  // Two fires burn by now, yet the sound was started once: the second fire must not start it
  // again.
  EXPECT_EQ(Plays(rm_underpass::kFireEnv), 1);
  Drop("inv_burningsplinter", Fire(order[2]));
  EXPECT_TRUE(Locked()) << "the third fire locks";
  // The three advances sample the change at 0.4, 0.75 and 1.1 seconds after the drop: still fully
  // dark, partly faded, then with the lit music playing. Settling first would skip past all of
  // them.
  rt.Advance(0.4);
  EXPECT_EQ(O("spr_underpass_back_2").Alpha(), 1) << "the dark holds for half a second";
  rt.Advance(0.35);
  EXPECT_GT(O("spr_underpass_back_2").Alpha(), 0.1);
  EXPECT_LT(O("spr_underpass_back_2").Alpha(), 0.9);
  rt.Advance(0.35);
  EXPECT_TRUE(rt.sound().IsPlaying(rm_underpass::kLitMusic));
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Dark());
  EXPECT_TRUE(Done("use_allburningsplinters"));
  EXPECT_FALSE(InBar("inv_burningsplinter"));
  for (const char* gate : kGates) EXPECT_TRUE(Live(gate)) << gate;
  EXPECT_TRUE(Clickable("spr_bonus_31"));
  EXPECT_TRUE(Clickable("obj_col_6"));
  EXPECT_EQ(O("obj_col_6").Z(), 95);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Exists(Fire(n)));
}

// All six permutations of three fires, so no fire can be special as the first or the last.
INSTANTIATE_TEST_SUITE_P(AllOrders, UnderpassFireOrder,
                         ::testing::Values(std::array<int, 3>{1, 2, 3}, std::array<int, 3>{1, 3, 2},
                                           std::array<int, 3>{2, 1, 3}, std::array<int, 3>{2, 3, 1},
                                           std::array<int, 3>{3, 1, 2}, std::array<int, 3>{3, 2, 1}));

TEST_F(UnderpassTest, ASecondFireWhileOneFadesInIsAWrongUse) {
  Start({"get_splinter", "use_splinter", "get_burningsplinter"});
  Give("inv_burningsplinter");
  rt.Settle(2);
  Drop("inv_burningsplinter", Fire(1));
  // Short enough that the first fire is still fading in, which is the state SplinterInProgress
  // reports.
  rt.Advance(0.2);
  // The bar still brings the item back; the drop's handler runs as a second drop would.
  EXPECT_TRUE(M().SplinterInProgress());
  rt.Call([&] { M().use_burningsplinter(); });
  rt.Advance(0.05);
  EXPECT_TRUE(Wrong()) << BarText();
  rt.Settle(5);
  // The refused drop must neither stop the first fire nor mark or use up the place of the second.
  EXPECT_TRUE(Done("use_burningsplinter1"));
  EXPECT_FALSE(Done("use_burningsplinter2"));
  EXPECT_TRUE(Exists(Fire(2)));
  EXPECT_FALSE(M().SplinterInProgress());
  // A fire already burning takes no second splinter: its place is gone, the drop meets its fire.
  rt.Advance(1);
  // Empties the bar of the text from the earlier refusal, so the check below concerns this drop.
  ClearBar();
  Drop("inv_burningsplinter", "vid_underpass_fire_1");
  rt.Settle(2);
  EXPECT_TRUE(Wrong());
}

TEST_F(UnderpassTest, AReloadWithTwoFiresKeepsTheRoomDarkAndTheSplinter) {
  // Fires 1 and 3 leave a gap on purpose: a replay that went by the number of fires would light 1
  // and 2 instead.
  Start({"get_splinter", "use_splinter", "get_burningsplinter", "use_burningsplinter1", "use_burningsplinter3"});
  EXPECT_TRUE(Dark());
  EXPECT_EQ(O("vid_underpass_fire_1").Alpha(), 1);
  EXPECT_EQ(O("vid_underpass_fire_3").Alpha(), 1);
  EXPECT_EQ(O("vid_underpass_fire_2").Alpha(), 0);
  EXPECT_TRUE(Exists(Fire(2)));
  EXPECT_EQ(Plays(rm_underpass::kEnv), 1);
  // As in live play, two restored fires share one start of the sound.
  EXPECT_EQ(Plays(rm_underpass::kFireEnv), 1);
  for (const char* gate : kGates) EXPECT_FALSE(Live(gate)) << gate;
}

TEST_F(UnderpassTest, AReloadWithThreeFiresLightsTheRoomWithoutTheSplinter) {
  StartLit();
  EXPECT_FALSE(Dark());
  // The replay has to use up the splinter as the third fire does, although get_burningsplinter is
  // among the saved steps.
  EXPECT_FALSE(InBar("inv_burningsplinter"));
  for (const char* gate : kGates) EXPECT_TRUE(Live(gate)) << gate;
  EXPECT_TRUE(Clickable("spr_bonus_31"));
  EXPECT_TRUE(Clickable("obj_col_6"));
  EXPECT_FALSE(Locked());
}

TEST_F(UnderpassTest, TheStatuetteMorphsWhileItIsToBeFound) {
  Start();
  // Over two cycles each look shows alone at some time, and the first comes back.
  int second_alone = 0, first_back = 0;
  // 210 steps of 0.1 seconds cover 21 seconds.
  for (int i = 0; i < 210; ++i) {
    rt.Advance(0.1);
    const double a = O("spr_col_6_1").Alpha(), b = O("spr_col_6_2").Alpha();
    // Exact 0 and 1 leave the samples taken in the middle of a crossfade out of both counts.
    if (a == 0 && b == 1) ++second_alone;
    // Counted only once the second look has been seen, so the first look showing at the start does
    // not pass for its return.
    if (second_alone > 0 && a == 1 && b == 0) ++first_back;
  }
  // More than 20 samples at 0.1 seconds means each look stands alone for over two seconds in
  // total.
  EXPECT_GT(second_alone, 20);
  EXPECT_GT(first_back, 20);
}

// True places flower 1 first, false flower 2.
class GirlsBagOrder : public UnderpassTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GirlsBagOrder, TheFlowersOpenTheBagInEitherOrder) {
  const bool first_flower_first = GetParam();
  StartLit();
  // Flower 1 opens the gate in both runs; only the order inside the close-up varies. Use gives an
  // item only when it is not in the bar, so the flower kept here is the one placed later.
  Use("inv_flower1", "gzz_underpass_girlsbag");
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_girlsbag");
  EXPECT_TRUE(InBar("inv_flower1")) << "the gate only opens the bag";
  const std::string a = first_flower_first ? "1" : "2", b = first_flower_first ? "2" : "1";
  Use("inv_flower" + a, "obj_girlsbag_use_flower" + a);
  EXPECT_TRUE(Done("use_flower" + a));
  // One flower is not enough: the clasp takes a click only after the second, whichever that is.
  EXPECT_FALSE(Clickable("obj_girlsbag_clk_flowers"));
  Use("inv_flower" + b, "obj_girlsbag_use_flower" + b);
  EXPECT_TRUE(Clickable("obj_girlsbag_clk_flowers"));
  EXPECT_FALSE(InBar("inv_flower1") || InBar("inv_flower2"));
  EXPECT_FALSE(Clickable("spr_girlsbag_agonyresidentfigurine")) << "the bag is shut";
  ASSERT_TRUE(Click("obj_girlsbag_clk_flowers"));
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("clk_flowers"));
  EXPECT_FALSE(Exists("obj_girlsbag_bag_closed"));
  EXPECT_EQ(O("spr_underpass_girl_bag_open").Alpha(), 1);
  ASSERT_TRUE(Click("spr_girlsbag_agonyresidentfigurine"));
  rt.Settle(5);
  EXPECT_TRUE(InBar("inv_agonyresidentfigurine"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_underpass_girlsbag"));
  EXPECT_FALSE(Exists("spr_underpass_bag_figure"));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, GirlsBagOrder, ::testing::Bool());

TEST_F(UnderpassTest, TheRakerUncoversTheFlaskWhoseTakeClosesTheMushrooms) {
  StartLit({"get_raker"});
  Zoom("zz_mushrooms");
  EXPECT_FALSE(Clickable("spr_mushrooms_flask"));
  // Clears the text left by entering, so the remark read next can only come from the click without
  // the raker.
  ClearBar();
  ASSERT_TRUE(Click("obj_mushrooms_use_scoop"));
  EXPECT_EQ(BarText(), "bbt_obj_mushrooms_use_scoop");
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  Use("inv_raker", "obj_mushrooms_use_scoop");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_raker"));
  EXPECT_FALSE(Exists("anm_mushrooms_flask_touch"));
  EXPECT_FALSE(Exists("spr_underpass_leaves_1"));
  EXPECT_EQ(O("spr_underpass_leaves_2").Alpha(), 1);
  ASSERT_TRUE(Click("spr_mushrooms_flask"));
  rt.Settle(5);
  EXPECT_TRUE(InBar("inv_flask"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_underpass_mushrooms"));
}

// The stash's three takes in every order: the box lever is never shut in; the last take, whichever
// it is, closes the stash and takes its gate.
class UnderpassStashOrder : public UnderpassTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

TEST_P(UnderpassStashOrder, TheLastTakeClosesTheStash) {
  // Parallel to kItems: index 0 is the box lever, which is free from the start, while 1 and 2 lie
  // behind the branches.
  static const char* const kObjects[] = {"spr_stash_boxlever", "spr_stash_boyfigurine", "spr_stash_flower2"};
  static const char* const kItems[] = {"inv_boxlever", "inv_boyfigurine", "inv_flower2"};
  StartLit({"get_flaskwithdarkwater"});
  Zoom("zz_stash");
  const std::array<int, 3> order = GetParam();
  bool watered = false;
  for (size_t k = 0; k < order.size(); ++k) {
    const int i = order[k];
    // The water is used just before the first hidden take. Order {0, 1, 2} takes the lever dry and
    // waters at k = 1; order {1, 0, 2} waters at k = 0.
    if (i != 0 && !watered) {
      EXPECT_FALSE(Clickable(kObjects[i])) << "the branches hide it";
      Use("inv_flaskwithdarkwater", "obj_stash_use_flaskwithdarkwater");
      rt.Settle(10);
      ASSERT_TRUE(Done("use_flaskwithdarkwater"));
      EXPECT_EQ(O("anm_stash_use_water").Frame(), 168);
      EXPECT_FALSE(Exists("spr_stash_branches_1"));
      watered = true;
    }
    ASSERT_TRUE(Click(kObjects[i])) << kObjects[i];
    rt.Settle(5);
    EXPECT_TRUE(InBar(kItems[i])) << kItems[i];
    // True at k = 2 only; until then both the close-up and its gate must survive each take.
    const bool last = k + 1 == order.size();
    EXPECT_EQ(C().GetCurrentSubRoom(), last ? "" : "zz_stash") << k;
    EXPECT_EQ(Exists("gzz_underpass_stash"), !last) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(AllOrders, UnderpassStashOrder,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1},
                                           std::array<int, 3>{1, 0, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1}, std::array<int, 3>{2, 1, 0}));

TEST_F(UnderpassTest, AReloadWithTheBoyAndTheFlowerTakenKeepsTheStashForTheBoxLever) {
  // The lever is the one take left undone, so the replay may not drop the gate just because the
  // two takes behind the branches are done.
  StartLit({"get_flaskwithdarkwater", "use_flaskwithdarkwater", "get_boyfigurine", "get_flower2"});
  EXPECT_TRUE(Live("gzz_underpass_stash"));
  Zoom("zz_stash");
  EXPECT_TRUE(Clickable("spr_stash_boxlever"));
  EXPECT_FALSE(Exists("spr_stash_boyfigurine"));
}

TEST_F(UnderpassTest, TouchRemarksLockUntilTheirAnimationEndsAndStopWithTheirUse) {
  StartLit({"get_triangularkey"});
  Zoom("zz_secretdoor");
  ClearBar();
  ASSERT_TRUE(Click("obj_secretdoor_use_triangularkey"));
  EXPECT_EQ(BarText(), "bbt_obj_secretdoor_use_triangularkey");
  // The remark's lock has to be released before the key can be used on the same place.
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  Use("inv_triangularkey", "obj_secretdoor_use_triangularkey");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_triangularkey"));
  EXPECT_FALSE(Exists("anm_secretdoor_door_touch"));
  EXPECT_FALSE(Exists("obj_secretdoor_use_triangularkey"));
  EXPECT_EQ(O("spr_secretdoor_door").Alpha(), 1);
  EXPECT_TRUE(Clickable("obj_secretdoor_clk_triangularkey"));
  Unzoom();
  Zoom("zz_girlsbag");
  ClearBar();
  ASSERT_TRUE(Click("obj_girlsbag_use_flower2"));
  EXPECT_EQ(BarText(), "bbt_obj_girlsbag_use_flower2");
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  ClearBar();
  ASSERT_TRUE(Click("obj_girlsbag_use_flower1"));
  EXPECT_EQ(BarText(), "bbt_obj_girlsbag_use_flower1");
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  // Touching the flower moves it; once the animation is over it must rest at this height, with a
  // tolerance for rounding.
  EXPECT_NEAR(O("spr_girlsbag_flower1").Y(), 23, 1e-9);
}

// The escape's end or its skip: the chapter's last step, the room black, the chapter and its
// room recorded and saved before the switch asks for chapter 3 with its jump.
class UnderpassEscapeEnd : public UnderpassTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnderpassEscapeEnd, TheEscapeHandsOverToChapterThree) {
  const bool skip = GetParam();
  StartLit({"get_triangularkey", "use_triangularkey"});
  Zoom("zz_secretdoor");
  // The escape runs long enough for its skip to be offered.
  ASSERT_TRUE(Exists(game::common_impl::kVideoObject));
  // Ten seconds keeps the video running at the checks below, the last of which falls 5.7 seconds
  // after the press (0.5 + 0.7 + 4.5).
  O(game::common_impl::kVideoObject).Raw()->mutable_extra().video_duration = 10;
  rt.input().Press("obj_secretdoor_clk_triangularkey");
  rt.Advance(0.5);
  EXPECT_TRUE(Locked()) << "the key turns";
  rt.Advance(0.7);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Done("clk_triangularkey")) << "the video plays first";
  rt.Advance(4.5);
  EXPECT_FALSE(Done("clk_triangularkey")) << "the escape still plays";
  if (skip) {
    ASSERT_TRUE(rt.scene().TakesInput(game::int_dialog_video::kSkip));
    rt.input().Click(game::int_dialog_video::kSkip);
    rt.Advance(1);
    EXPECT_TRUE(Done("clk_triangularkey")) << "the skip runs the end at once";
  }
  const std::string text = "common.Start('level3','2');";
  bool switched = false;
  // Waits up to 20 seconds in steps of 0.1 and stops at the first trace line holding the call,
  // which serves the long natural end and the quick skip alike.
  for (int i = 0; i < 200 && !switched; ++i) {
    rt.Advance(0.1);
    for (const std::string& line : rt.trace().Lines()) switched = switched || line.find(text) != std::string::npos;
  }
  ASSERT_TRUE(switched);
  // These two read the state still in memory; the checks after the load read what was written to
  // the profile, so a hand-over that forgot to save would fail there.
  EXPECT_EQ(rt::Str(Std()["common"]["chapter"]), "level3");
  EXPECT_EQ(rt::Num(Std()["clk_triangularkey"]["done"]), 1);
  // What the switch left in the save.
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  const rt::Value& rec = rt::At(Std(), "common");
  EXPECT_EQ(rt::Str(rt::At(rec, "chapter")), "level3");
  EXPECT_EQ(rt::Str(rt::At(rec, "currentroom")), "rm_wingswishstreet");
  EXPECT_EQ(rt::Num(rt::At(rt::At(Std(), "clk_triangularkey"), "done")), 1);
}

// False lets the escape play to its end, true skips it; both must leave the same state and save.
INSTANTIATE_TEST_SUITE_P(EndAndSkip, UnderpassEscapeEnd, ::testing::Bool());

}  // namespace
}  // namespace level2_test
