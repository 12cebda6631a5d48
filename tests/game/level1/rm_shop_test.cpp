// The shop: its first visit, the cash register's three parts in every order and the way into the
// path puzzle, the cabinet, the stand's drawers and can, the case files, the touch remarks and the
// replay of done steps at a level load.
#include <algorithm>
#include <array>
#include <utility>
#include <string>
#include <vector>

#include "game/levels/level1/rm_shop/rm_shop.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

// Base of the shop's tests. Start() lays down the saved steps and enters the room; a test then
// hands out items, works in a close-up and reads back both the recorded steps and the objects.
// Both are checked because a step can be recorded while its object is left in the wrong state.
class ShopTest : public Level1RoomTest {
 protected:
  // GoogleTest builds the fixture before it calls SetUp(), so the value is in place before a test
  // does anything.
  ShopTest() { click_frames = 5; }
  // The four street steps always go in first, so a caller lists just the shop's own steps. With
  // first left at false, opn_shop is added too and the entry counts as a later visit, which keeps
  // the first visit's music and bar text out of the test.
  void Start(const std::vector<std::string>& done = {}, bool first = false) {
    std::vector<std::string> all = {"beg_level1", "tutor_enable", "opn_street", "use_jack"};
    if (!first) all.push_back("opn_shop");
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, "rm_shop");
    Enter();
    rt.Settle(3);
    // GoogleTest allows ASSERT_EQ only in a function that returns void. A failure here leaves
    // Start(), not the test that called it.
    ASSERT_EQ(C().GetCurrentRoom(), "rm_shop");
  }
  void GiveAll(const std::vector<std::string>& items) {
    for (const std::string& i : items) Give(i);
    rt.Settle(2);
  }
};

// Start() would add opn_shop, so this test saves its own list without it and enters as a first
// visit.
TEST_F(ShopTest, FirstEntryStartsTheMusicAndOpensTheMapLaterEntriesOnlyTheAmbience) {
  Saved({"beg_level1", "tutor_enable", "opn_street", "use_jack"}, "rm_shop");
  Enter();
  rt.Advance(0.5);
  EXPECT_TRUE(Done("opn_shop"));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_shop"));
  EXPECT_EQ(BarText(), "bbt_shop_open");
  EXPECT_EQ(G().map_rooms["rm_shop"][0], 1);
  EXPECT_EQ(Plays(game::rm_shop::kEnv), 1);

  rt.Call([&] { Cmn().GotoRoom("rm_street"); });
  rt.Settle(20);
  // Music left over from the first visit would look like music started by the second, so it is
  // stopped before the return.
  rt.Call([&] { Cmn().StopAllMus(); });
  rt.Settle(2);
  // The bar text is emptied for the same reason: an old bbt_shop_open would pass for a new one.
  O("txt_int_blackbartext").SetStringId("");
  rt.Call([&] { Cmn().GotoRoom("rm_shop"); });
  rt.Advance(1.5);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_shop");
  EXPECT_EQ(Plays(game::rm_shop::kEnv), 1);
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_shop"));
  EXPECT_EQ(BarText(), "");
}

// The parameter is an order of indices into the test's three tables: 0 is the first button, 1 the
// second, 2 the handle.
class RegisterOrder : public ShopTest, public ::testing::WithParamInterface<std::array<int, 3>> {};

// With {2, 0, 1} the handle goes in first, then button 1, and button 2 is the last part. The first
// two must leave the player in the close-up; the third must lead to the puzzle, whichever part it
// is.
TEST_P(RegisterOrder, TheLastPartLeadsIntoThePathPuzzle) {
  // The three tables run in parallel: index i has to name the same part in each of them, as the
  // loop takes item, place and step from one index.
  static const char* const kItems[] = {"inv_button1", "inv_button2", "inv_cashregisterhandle"};
  static const char* const kPlaces[] = {"obj_cashregister_use_button1", "obj_cashregister_use_button2",
                                        "obj_cashregister_use_cashregisterhandle"};
  static const char* const kElements[] = {"use_button1", "use_button2", "use_cashregisterhandle"};
  Start({"get_button1", "get_button2", "get_cashregisterhandle"});
  GiveAll({kItems[0], kItems[1], kItems[2]});
  // Using an item on the room's gate opens the close-up and does not spend the item: button 1 is
  // still there for the loop to place.
  Use("inv_button1", "gzz_shop_cashregister");
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_cashregister");
  const std::array<int, 3> order = GetParam();
  for (size_t k = 0; k < 3; ++k) {
    const int i = order[k];
    Drop(kItems[i], kPlaces[i]);
    // For k = 0 and k = 1 parts are still to come, so the step is recorded, the close-up stays and
    // the puzzle's gate remains hidden.
    if (k < 2) {
      rt.Settle(3);
      EXPECT_TRUE(Done(kElements[i]));
      EXPECT_EQ(C().GetCurrentSubRoom(), "zz_cashregister") << "only the last part leaves";
      EXPECT_FALSE(O("gmg_shop_atcashregister").Visible());
      continue;
    }
    // A short advance instead of a settle, so that the lock is read while the animation still
    // runs. Settling first would let it end unseen.
    rt.Advance(0.3);
    EXPECT_TRUE(Locked()) << "the last part's animation runs";
    rt.Settle(5);
  }
  // The puzzle is a room and not a close-up, so the room name changes and the sub-room name is
  // empty.
  EXPECT_EQ(C().GetCurrentRoom(), "mg_atcashregister");
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
  // The gates change places: the puzzle's gate shows and takes clicks, the register's gate is
  // hidden. The drop places and the drawer's touch animation are removed from the scene
  // altogether, hence Exists() for them and Visible() for the gates.
  EXPECT_TRUE(O("gmg_shop_atcashregister").Visible() && O("gmg_shop_atcashregister").Input());
  EXPECT_FALSE(O("gzz_shop_cashregister").Visible());
  EXPECT_FALSE(Exists("anm_cashregister_drawer_touch"));
  for (const char* place : kPlaces) EXPECT_FALSE(Exists(place)) << place;
  for (const char* item : kItems) EXPECT_FALSE(InBar(item)) << item;
}

// Three parts give 3 * 2 * 1 = 6 orders, all written out.
INSTANTIATE_TEST_SUITE_P(AllOrders, RegisterOrder,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1},
                                           std::array<int, 3>{1, 0, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1}, std::array<int, 3>{2, 1, 0}));

// The place of button 1 outlives its own step and goes together with that of button 2. Code must
// therefore not read "the place still exists" as "the button is not in yet"; the step and the
// button's picture, at alpha 1, tell that.
TEST_F(ShopTest, ButtonOnesPlaceStaysUntilButtonTwoIsIn) {
  Start({"get_button1", "get_button2"});
  GiveAll({"inv_button1", "inv_button2"});
  Zoom("zz_cashregister");
  Use("inv_button1", "obj_cashregister_use_button1");
  EXPECT_TRUE(Done("use_button1"));
  EXPECT_TRUE(Exists("obj_cashregister_use_button1"));
  EXPECT_EQ(O("spr_shop_cashregister_button_1").Alpha(), 1);
  Use("inv_button2", "obj_cashregister_use_button2");
  EXPECT_FALSE(Exists("obj_cashregister_use_button1"));
  EXPECT_FALSE(Exists("obj_cashregister_use_button2"));
  EXPECT_TRUE(O("gzz_shop_cashregister").Visible()) << "the handle is still missing";
}

// The cabinet takes two steps: use_badge puts the badge in and spends it, clk_badge presses it and
// opens the doors.
TEST_F(ShopTest, CabinetOpensWithTheBadgeAndAPress) {
  Start({"get_badge"});
  GiveAll({"inv_badge"});
  Zoom("zz_cabinet");
  rt.input().Press("obj_cabinet_use_badge");
  EXPECT_EQ(BarText(), "bbt_obj_cabinet_use_badge");
  // The remark is given time to run out, so that the refused click below is due to the badge and
  // not to the remark.
  rt.Settle(3);
  EXPECT_FALSE(Click("obj_cabinet_clk_badge")) << "no press before the badge";
  Use("inv_badge", "obj_cabinet_use_badge");
  EXPECT_TRUE(Done("use_badge"));
  EXPECT_FALSE(InBar("inv_badge"));
  EXPECT_TRUE(Click("obj_cabinet_clk_badge"));
  EXPECT_TRUE(Done("clk_badge"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_shop_cabinet_door_open").Alpha(), 1);
  EXPECT_FALSE(Exists("anm_cabinet_doors_touch"));
  // Both items take clicks as soon as the doors are open, so the player may take either one first.
  EXPECT_TRUE(O("spr_cabinet_wrench").Input() && O("spr_cabinet_brokenfishingrod").Input());
}

// True takes the wrench first, false the broken fishing rod.
class CabinetOrder : public ShopTest, public ::testing::WithParamInterface<bool> {};

// The cabinet is open from the saved steps. The close-up must stay after the first take, whichever
// item that is, and the second must close it and remove its gate; neither item may be treated as
// the fixed last one.
TEST_P(CabinetOrder, TheSecondTakeClosesTheCabinetForGood) {
  const bool wrench_first = GetParam();
  Start({"use_badge", "clk_badge"});
  Zoom("zz_cabinet");
  const std::string first = wrench_first ? "spr_cabinet_wrench" : "spr_cabinet_brokenfishingrod";
  const std::string second = wrench_first ? "spr_cabinet_brokenfishingrod" : "spr_cabinet_wrench";
  EXPECT_TRUE(Click(first));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_cabinet");
  EXPECT_TRUE(Click(second));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_shop_cabinet"));
  EXPECT_TRUE(InBar("inv_wrench") && InBar("inv_brokenfishingrod"));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, CabinetOrder, ::testing::Bool());

// The flower handle and the pruners are saved as taken, because the can is refused while either is
// still in the stand.
TEST_F(ShopTest, DrawersSlideOpenAndTheCanNeedsTheCatDrawerAndTheOpener) {
  Start({"get_elephant", "get_amuletcat", "get_opener", "get_flowerhandle", "get_pruners"});
  GiveAll({"inv_elephant", "inv_amuletcat", "inv_opener"});
  Zoom("zz_stand");
  Use("inv_opener", "obj_stand_use_opener");
  EXPECT_TRUE(Wrong()) << "the opener waits for the cat drawer";
  // A refused item stays in the bar, so the same opener can be used again further down.
  EXPECT_TRUE(InBar("inv_opener"));

  Drop("inv_elephant", "obj_stand_use_elephant");
  rt.Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O("obj_stand_drawer_1_objects").Alpha(), 1) << "the content shows as the slide begins";
  rt.Settle(5);
  EXPECT_TRUE(Done("use_elephant"));
  EXPECT_FALSE(Locked());
  // A shut drawer stands at (0, 0); this is where the slide must end. The load test expects the
  // same numbers, so the animation and the rebuilt scene have to agree.
  EXPECT_EQ(O("obj_stand_drawer_1").Pos(), (rt::Vec2{-113, 40}));
  EXPECT_FALSE(Exists("obj_stand_clk_elephant"));

  Use("inv_amuletcat", "obj_stand_use_amuletcat");
  EXPECT_TRUE(Done("use_amuletcat"));
  EXPECT_EQ(O("obj_stand_drawer_2").Pos(), (rt::Vec2{-192, 81}));
  EXPECT_EQ(O("spr_stand_drawer_2_sh").Alpha(), 1);
  // The open cat drawer shows the can but does not release it: use_opener has to come in between.
  EXPECT_FALSE(Click("obj_stand_catscannedfood")) << "the can is shut";

  Use("inv_opener", "obj_stand_use_opener");
  EXPECT_TRUE(Done("use_opener"));
  EXPECT_TRUE(Click("obj_stand_catscannedfood"));
  EXPECT_TRUE(Done("get_catscannedfood"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_shop_stand"));
  // This entry falls to 0 while the cabinet and the cash register are still untouched, so it does
  // not wait for them.
  EXPECT_EQ(G().map_rooms["rm_shop"][2], 0);
}

// Taking the can closes the stand for good: it waits for every other step of the stand, so that
// neither the elephant drawer nor the stand's two takes can be lost.
class ShopCanTest : public ShopTest, public ::testing::WithParamInterface<std::string> {};

// The cat drawer and the opener are already done, so the refused click can come only from the one
// step left out. For "get_pruners" the saved list is use_amuletcat, use_opener, use_elephant and
// get_flowerhandle.
TEST_P(ShopCanTest, TheCanWaitsForEveryOtherStepOfTheStand) {
  std::vector<std::string> done = {"use_amuletcat", "use_opener"};
  for (const std::string e : {"use_elephant", "get_flowerhandle", "get_pruners"})
    if (e != GetParam()) done.push_back(e);
  Start(done);
  Zoom("zz_stand");
  EXPECT_FALSE(Click("obj_stand_catscannedfood"));
  EXPECT_FALSE(Done("get_catscannedfood"));
  EXPECT_TRUE(Exists("gzz_shop_stand"));
}
// Each value must be spelled as in the test's own list. A name that matches none would leave
// nothing out, and the can would no longer have a step to wait for.
INSTANTIATE_TEST_SUITE_P(StandStepMissing, ShopCanTest,
                         ::testing::Values("use_elephant", "get_flowerhandle", "get_pruners"));

// The files need both takes, so one alone leaves them without input; opening the cat drawer
// afterwards takes the input away again.
TEST_F(ShopTest, CaseFilesTakeClicksOnlyWithBothTakesAndTheCatDrawerShut) {
  Start({"get_amuletcat"});
  GiveAll({"inv_amuletcat"});
  Zoom("zz_stand");
  EXPECT_TRUE(Click("spr_stand_flowerhandle"));
  EXPECT_FALSE(O("obj_stand_files").Input());
  EXPECT_TRUE(Click("spr_stand_pruners"));
  EXPECT_TRUE(O("obj_stand_files").Input());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_stand") << "neither take closes the stand";

  EXPECT_TRUE(Click("obj_stand_files"));
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_stand_note");
  EXPECT_TRUE(O("spr_stand_note_page_1").Input());
  EXPECT_EQ(O("spr_stand_note_page_2").Alpha(), 0);
  EXPECT_TRUE(Click("spr_stand_note_page_1"));
  EXPECT_EQ(O("spr_stand_note_page_2").Alpha(), 1) << "turning page 1 lays out the others";
  EXPECT_EQ(O("spr_stand_note_open_case").Alpha(), 1);
  EXPECT_TRUE(O("spr_stand_note_page_2").Input());
  EXPECT_FALSE(Locked());
  // Page 2 is the one just seen to take clicks, so it comes first; page 4 must be last for the
  // check after the loop.
  for (const char* page : {"spr_stand_note_page_2", "spr_stand_note_page_3", "spr_stand_note_page_4"})
    EXPECT_TRUE(Click(page)) << page;
  EXPECT_FALSE(O("spr_stand_note_page_4").Input()) << "after the last page no page takes clicks";
  EXPECT_TRUE(Click("spr_stand_note"));
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  // Opened again: page 1 on top, the open case hidden.
  EXPECT_TRUE(Click("obj_stand_files"));
  EXPECT_EQ(O("spr_stand_note_page_1").Alpha(), 1);
  EXPECT_EQ(O("spr_stand_note_open_case").Alpha(), 0);
  EXPECT_FALSE(O("spr_stand_note_page_2").Input());
  // Closing the stand with the files shown removes them at once.
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(2);
  EXPECT_EQ(Impl().GetCurrentNote(), "");

  Zoom("zz_stand");
  Use("inv_amuletcat", "obj_stand_use_amuletcat");
  EXPECT_FALSE(O("obj_stand_files").Input()) << "the open cat drawer covers the files";
}

// This ends with the same steps done as the test above, both takes and the cat drawer, yet the
// files take clicks here and not there. Their input follows whichever came last: the drawer turns
// it off, the second take turns it on.
TEST_F(ShopTest, CatDrawerBeforeTheSecondTakeGivesTheFilesTheirClicksBack) {
  Start({"get_amuletcat", "get_flowerhandle"});
  GiveAll({"inv_amuletcat"});
  Zoom("zz_stand");
  Use("inv_amuletcat", "obj_stand_use_amuletcat");
  EXPECT_FALSE(O("obj_stand_files").Input());
  EXPECT_TRUE(Click("spr_stand_pruners"));
  EXPECT_TRUE(O("obj_stand_files").Input());
}

TEST_F(ShopTest, HookFromTheOpenDrawerClosesTheRegisterForGood) {
  Start({"get_hieroglyph", "use_button1", "use_button2", "use_cashregisterhandle", "win_atcashregister"});
  // The path puzzle's win opens the drawer and the register's gate again.
  O("gzz_shop_cashregister").SetVisible(true).SetActive(true).SetInput(true);
  O("obj_cashregister_drawer").SetInput(true);
  Zoom("zz_cashregister");
  EXPECT_TRUE(Click("spr_cashregister_hook"));
  EXPECT_TRUE(Done("get_hook"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(O("gzz_shop_cashregister").Visible());
  // The star on the broken fishing rod lights up although get_brokenfishingrod is not among the
  // saved steps.
  EXPECT_EQ(O("inv_brokenfishingrod_star_light").Alpha(), 1);
  EXPECT_TRUE(InBar("inv_hook"));
}

TEST_F(ShopTest, TouchRemarksLockOnlyWhileTheyRunAndDrawersShakeBackInPlace) {
  Start();
  struct Row {
    const char* zz;
    const char* place;
    const char* text;
  };
  // Rows of one close-up stand together, so the branch below changes close-ups just twice, at the
  // first and the third row. The text is a column of its own because it cannot be built from the
  // place: obj_cashregister_use_button1 answers with a text that has no number.
  for (const Row& r : {Row{"zz_stand", "obj_stand_use_elephant", "bbt_obj_stand_use_elephant"},
                       Row{"zz_stand", "obj_stand_use_amuletcat", "bbt_obj_stand_use_amuletcat"},
                       Row{"zz_cashregister", "obj_cashregister_use_button1", "bbt_obj_cashregister_use_button"},
                       Row{"zz_cashregister", "obj_cashregister_use_cashregisterhandle",
                           "bbt_obj_cashregister_use_cashregisterhandle"}}) {
    SCOPED_TRACE(r.place);
    if (C().GetCurrentSubRoom() != r.zz) {
      rt.Call([&] { C().CloseSubRoom(); });
      rt.Settle(2);
      Zoom(r.zz);
    }
    rt.input().Press(r.place);
    EXPECT_TRUE(Locked());
    rt.Settle(3);
    EXPECT_FALSE(Locked());
    EXPECT_EQ(BarText(), r.text);
  }
  // The comparison is exact: a shake must end at the very point where it began.
  EXPECT_EQ(O("obj_stand_drawer_1").Pos(), (rt::Vec2{0, 0}));
  EXPECT_EQ(O("obj_stand_drawer_2").Pos(), (rt::Vec2{0, 0}));
}

// Nothing is clicked or given here, so whatever is checked comes from the saved steps. All three
// register parts without win_atcashregister mean the puzzle's gate shows in place of the
// register's; use_opener is not saved, so its place still takes input.
TEST_F(ShopTest, LoadRebuildsTheShopFromItsDoneSteps) {
  Start({"use_button1", "use_button2", "use_cashregisterhandle", "get_hieroglyph", "use_badge", "clk_badge",
         "get_wrench", "get_brokenfishingrod", "use_elephant", "use_amuletcat", "get_flowerhandle", "get_pruners"});
  EXPECT_FALSE(Exists("obj_cashregister_use_button1"));
  EXPECT_FALSE(Exists("obj_cashregister_use_button2"));
  EXPECT_TRUE(O("gmg_shop_atcashregister").Visible());
  EXPECT_FALSE(O("gzz_shop_cashregister").Visible());
  EXPECT_FALSE(Exists("gzz_shop_cabinet"));
  EXPECT_EQ(O("obj_stand_drawer_1").Pos(), (rt::Vec2{-113, 40}));
  EXPECT_EQ(O("obj_stand_drawer_2").Pos(), (rt::Vec2{-192, 81}));
  EXPECT_TRUE(O("obj_stand_use_opener").Input());
  // The load puts an item back in the bar when its take is saved and its use is not: get_wrench
  // alone brings inv_wrench.
  for (const char* item : {"inv_hieroglyph", "inv_wrench", "inv_brokenfishingrod", "inv_flowerhandle", "inv_pruners"})
    EXPECT_TRUE(InBar(item)) << item;
  EXPECT_EQ(G().map_rooms["rm_shop"][0], 1);
}

}  // namespace
}  // namespace level1_test

namespace level1_test {
namespace {

// The hint and replay order of the street's and the shop's steps: each after what it needs.
TEST(StreetShopOrder, EachStepComesAfterWhatItNeeds) {
  const std::vector<std::string>& names = game::level1::ProgressNames();
  // Gives a name's index in the list, or the list's size when the name is not in it.
  auto at = [&](const std::string& e) { return std::find(names.begin(), names.end(), e) - names.begin(); };
  // Each pair is one direct need. Longer chains follow from their links: note 1 before 2, 2 before
  // 3 and 3 before the badge also puts note 1 before the badge.
  const std::vector<std::pair<std::string, std::string>> before = {
      {"opn_street", "get_hodiary"},
      {"get_hodiary", "get_gun"},
      {"get_hodiary", "get_matches"},
      {"get_gun", "use_razorstreet"},
      {"get_matches", "use_razorstreet"},
      {"use_razorstreet", "get_opener"},
      {"use_razorstreet", "clk_unravelnote1"},
      {"clk_unravelnote1", "clk_unravelnote2"},
      {"clk_unravelnote2", "clk_unravelnote3"},
      {"clk_unravelnote3", "get_badge"},
      {"get_kitten", "get_amuletcat"},
      {"use_umbrella", "get_amulettree"},
      {"get_hodiary", "win_balcony"},
      {"get_valve", "opn_streetvision"},
      {"opn_streetvision", "opn_streetvisionend"},
      {"opn_streetvisionend", "use_valve"},
      {"get_hieroglyph", "use_button2"},
      {"use_button1", "win_atcashregister"},
      {"use_button2", "win_atcashregister"},
      {"use_cashregisterhandle", "win_atcashregister"},
      {"win_atcashregister", "get_hook"},
      {"get_hieroglyph", "get_hook"},
      {"use_badge", "clk_badge"},
      {"clk_badge", "get_wrench"},
      {"clk_badge", "get_brokenfishingrod"},
      {"use_amuletcat", "use_opener"},
  };
  for (const auto& [first, then] : before) {
    // Both names must be found before they are compared. In a list of 50, an unknown second name
    // would get index 50, and any known first name would pass as coming before it.
    ASSERT_LT(at(first), static_cast<long>(names.size())) << first;
    ASSERT_LT(at(then), static_cast<long>(names.size())) << then;
    EXPECT_LT(at(first), at(then)) << first << " before " << then;
  }
}

}  // namespace
}  // namespace level1_test
