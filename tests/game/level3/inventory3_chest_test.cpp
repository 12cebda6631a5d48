// The chest of chapter 3 and its ring puzzle: the amulets placed in any order with the chest's
// glow, the energy passed by the kinds of the parts (rings held still where a line-up is tested),
// the dead end, reset and skip, the win by play with its takes, the buttons only once the window
// is open, a close and reopen with the board kept, and a damaged board from a save.
#include <cmath>
#include <numbers>

#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

using game::lvl3chest;

// Sounds are named by path without an extension, and the tests ask for them by these same strings
// through Plays and Playing.
constexpr const char* kTake = "assets/levels/common/audio/aud_takeobject";
constexpr const char* kChestEnv = "assets/levels/common/audio/audio3/aud_chest_env";
// The index of an amulet here is one less than its number in the scene: spideramulet2 has index 2
// and is shown by Amulet(3).
constexpr const char* kAmulets[] = {"dragonflyamulet", "spideramulet1", "spideramulet2"};
constexpr const char* kFound[] = {"get_lvl3chest", "get_dragonflyamulet", "get_spideramulet1", "get_spideramulet2"};

// The tests watch two things side by side: the puzzle's record, which a click changes at once, and
// the scene with its input lock, which follows as time is advanced. That is why many checks of the
// record stand before an Advance and the checks of the lock after it.
class ChestTest : public Level3Test {
 protected:
  void SetUp() override {
    Level3Test::SetUp();
    Enter("2");
  }
  // Looked up at each call and not kept in a member, since Load enters the level again in the
  // middle of a test.
  game::inventory3& Inv() { return *rt.modules().Get<game::inventory3>("inventory3"); }
  lvl3chest& Chest() { return Inv().complex_lvl3chest; }
  // The record of the puzzle. Its "state" is a pair, energy then amulets; energy holds a list of 3
  // flags for ring 1, 4 for ring 2, 5 for ring 3, and last the jewel's flag. All indexes start at
  // 0, so state[0][1][3] is part 2_4, state[0][3] is the jewel and state[1][0] is the first
  // amulet.
  rt::Value& Rec() { return Std()["win_lvl3chest"]; }

  // A save with the chest and the amulets found, and `placed` placed; the rooms' part, the items
  // in the bar, is given here.
  void Load(const std::vector<std::string>& extra = {}, bool placed = false) {
    // Tests call Load several times in a loop and expect to place the same amulets or start the
    // same puzzle again, so each pass relies on this Enter to begin anew.
    Enter("2");
    std::vector<std::string> done(std::begin(kFound), std::end(kFound));
    // With `placed` the uses go into the save and no amulet is given to the bar below. Load({},
    // true) thus saves eight elements: the four found, the three uses and the tower's visit.
    if (placed)
      for (const char* a : kAmulets) done.push_back(std::string("use_") + a);
    done.insert(done.end(), extra.begin(), extra.end());
    // The tower's first visit seen: its video would hold every item use.
    done.push_back("opn_vitalitytower");
    // The save has to be written before the Enter below, which replays it; the items are given
    // after it, because they belong to the level just entered.
    Saved(done, "rm_vitalitytower");
    Enter();
    GiveComplex("inv_lvl3chest");
    if (!placed)
      for (const char* a : kAmulets) Give(std::string("inv_") + a);
    rt.Settle();
  }
  // The chest opened as its icon opens it, and its window fully shown.
  void OpenChest() {
    // This calls the icon's handler and not the pointer, so it works whatever the lock or the bar
    // would let through. The 0.6 s that follow cover the window's fade, after which a chest with
    // all its amulets has its puzzle running.
    rt.Call([&] { Inv().opn_lvl3chest(); });
    rt.Advance(0.6);
  }
  // One name gives both ends of the drop: "spideramulet2" is dragged as inv_spideramulet2 onto
  // obj_complex_lvl3chest_use_spideramulet2. The 1.2 s let the amulet fade in and, after the third
  // one, let the puzzle wake.
  void Place(const char* amulet) {
    const std::string item = std::string("inv_") + amulet;
    // A fatal assertion ends just the function it stands in, so after a failed drop the calling
    // test runs on to its own checks.
    ASSERT_EQ(Drop(item, std::string("obj_complex_lvl3chest_use_") + amulet), rt::Delivery::Delivered);
    rt.Advance(1.2);
  }
  // A puzzle shown with its rings held still: ring r at deg[r - 1] degrees.
  void Hold(std::array<double, 3> deg) {
    // The turning animation is stopped before the angle is set, otherwise it would go on and move
    // the ring away from the line-up. Angles are in radians in the scene, so 45 degrees becomes
    // about 0.785.
    for (int r = 1; r <= 3; ++r)
      O(lvl3chest::Circle(r))
          .StopAnim(rt::Prop::Angle)
          .SetAngle(deg[static_cast<size_t>(r - 1)] * std::numbers::pi / 180);
  }
  // The board written as the record holds it.
  void Board(const rt::Value& energy, const rt::Value& amulets) {
    // Only the record is replaced here; no object in the scene is touched, so the parts may still
    // look and take input as they did for the board before.
    Rec()["state"] = rt::Value::array({energy, amulets});
  }
  bool SkipShown() { return O("int_button_skip").Visible(); }
  void Part(int ring, int ind) {
    // The handler is called directly, which makes the result depend on the record and the angles
    // and not on which parts the scene lets take a click after Board.
    rt.Call([&] { Chest().ClickPart(ring, ind); });
  }
  void Jewel() {
    rt.Call([&] { Chest().ClickJewell(); });
  }
  bool Playing(const std::string& path) { return Plays(path) > 0; }
};

TEST_F(ChestTest, TheAmuletsGoInInAnyOrderAndTheThirdWakesTheRings) {
  // Three of the six possible orders are enough to put each amulet once first, once second and
  // once third.
  const std::vector<std::array<int, 3>> kOrders = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
  for (const auto& order : kOrders) {
    SCOPED_TRACE(kAmulets[order[0]]);
    Load();
    // The glow is lit by hand, so that the checks in the loop show whether placing an amulet puts
    // it out.
    O("inv_lvl3chest_star_light").SetAlpha(1);
    OpenChest();
    EXPECT_FALSE(SkipShown()) << "no puzzle before the amulets";
    EXPECT_FALSE(Playing(kChestEnv));
    for (int k = 0; k < 3; ++k) {
      const char* a = kAmulets[order[static_cast<size_t>(k)]];
      Place(a);
      EXPECT_TRUE(Done(std::string("use_") + a));
      EXPECT_FALSE(InBar(std::string("inv_") + a));
      // The order holds indexes from 0 while the scene counts from 1: in the order {2, 0, 1} the
      // first drop is spideramulet2 and the picture looked at is Amulet(3).
      EXPECT_EQ(O(lvl3chest::Amulet(order[static_cast<size_t>(k)] + 1)).Alpha(), 1);
      EXPECT_FALSE(Locked());
      // The glow stays while another amulet waits in the bar, and with the third.
      EXPECT_EQ(O("inv_lvl3chest_star_light").Alpha(), 1);
      EXPECT_EQ(SkipShown(), k == 2);
    }
    EXPECT_TRUE(O(lvl3chest::kGame).Input());
    EXPECT_TRUE(rt.scene().TakesInput(lvl3chest::kJewel)) << "the jewel is clickable at once";
    // "start" marks that the puzzle has begun. Other tests here find it still 0 while the window
    // fades in and when the chest is closed before the third amulet has settled.
    EXPECT_EQ(rt::Num(rt::At(Rec(), "start")), 1);
    EXPECT_FALSE(Done("win_lvl3chest")) << "no win test at the waking";
    EXPECT_TRUE(Playing(kChestEnv));
    EXPECT_TRUE(O(lvl3chest::Circle(2)).Animating(rt::Prop::Angle));
    CloseWindow();
  }
}

TEST_F(ChestTest, TheChestGlowGoesWhenNoAmuletWaitsForIt) {
  Enter("2");
  // Load would put all three amulets in the bar, so this test writes its own save with one of them
  // found. Once that one is placed nothing else waits, and the glow has to go out.
  Saved({"get_lvl3chest", "get_dragonflyamulet", "opn_vitalitytower"}, "rm_vitalitytower");
  Enter();
  GiveComplex("inv_lvl3chest");
  Give("inv_dragonflyamulet");
  O("inv_lvl3chest_star_light").SetAlpha(1);
  OpenChest();
  Place("dragonflyamulet");
  EXPECT_EQ(O("inv_lvl3chest_star_light").Alpha(), 0);
  // An amulet dropped outside the open chest is a wrong use and stays in the bar.
  CloseWindow();
  rt.Settle();
  Saved({"get_spideramulet1"});
  Give("inv_spideramulet1");
  // Delivered says that the drop reached a handler, not that the item was accepted: here it comes
  // together with the wrong-use answer, and the amulet keeps its place.
  EXPECT_EQ(Drop("inv_spideramulet1", "inv_lvl3chest"), rt::Delivery::Delivered);
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(InBar("inv_spideramulet1"));
  EXPECT_FALSE(Done("use_spideramulet1"));
}

TEST_F(ChestTest, TheEnergyGoesWhereThePartsKindsSendIt) {
  struct Case {
    const char* what;
    std::array<double, 3> rings;  // degrees
    rt::Value energy, amulets;    // the board before
    int ring, ind;                // the part clicked
    rt::Value energy_after, amulets_after;
  };
  using V = rt::Value;
  // A board without any energy, the jewel spent too. The cases add their charged parts to it, so
  // each one names just what differs.
  const V none = V::array({V::array({0, 0, 0}), V::array({0, 0, 0, 0}), V::array({0, 0, 0, 0, 0}), 0});
  // Ring and part are counted from 1 as in the scene, hence the two subtractions: with(2, 4) sets
  // e[1][3].
  auto with = [&](int ring, int ind) {
    V e = none;
    e[static_cast<size_t>(ring - 1)][static_cast<size_t>(ind - 1)] = 1;
    return e;
  };
  auto with2 = [&](int r1, int i1, int r2, int i2) {
    V e = with(r1, i1);
    e[static_cast<size_t>(r2 - 1)][static_cast<size_t>(i2 - 1)] = 1;
    return e;
  };
  // Line-ups depend on the angle between neighbouring rings. Ring 3's part 3_1 meets ring 2 at -15
  // - 0 = -15 degrees, and again at 45 - 60 = -15, but in the second case it no longer faces an
  // amulet; it then keeps its energy, so a two-way part needs both its ends. When both ends meet,
  // one energy becomes two: 2_3 is emptied and 3_1 and 1_1 are both charged. Flags never add up,
  // so an energy sent into a charged part or a lit amulet is gone.
  const std::vector<Case> kCases = {
      {"ring 1 outward", {0, 45, 0}, with(1, 1), V::array({0, 0, 0}), 1, 1, with(2, 4), V::array({0, 0, 0})},
      {"into a charged part it is lost",
       {0, 45, 0},
       with2(1, 1, 2, 4),
       V::array({0, 0, 0}),
       1,
       1,
       with(2, 4),
       V::array({0, 0, 0})},
      {"nothing lined up: nothing happens",
       {0, 0, 0},
       with(1, 1),
       V::array({0, 0, 0}),
       1,
       1,
       with(1, 1),
       V::array({0, 0, 0})},
      {"ring 3 both ways: amulet and ring 2",
       {0, -15, 0},
       with(3, 1),
       V::array({0, 0, 0}),
       3,
       1,
       with(2, 1),
       V::array({0, 1, 0})},
      {"ring 3 both ways without an amulet: nothing",
       {0, 45, 60},
       with(3, 1),
       V::array({0, 0, 0}),
       3,
       1,
       with(3, 1),
       V::array({0, 0, 0})},
      {"ring 2 both ways: ring 3 and ring 1",
       {0, 135, -30},
       with(2, 3),
       V::array({0, 0, 0}),
       2,
       3,
       with2(1, 1, 3, 1),
       V::array({0, 0, 0})},
      {"ring 3 inward", {0, -213, 0}, with(3, 2), V::array({0, 0, 0}), 3, 2, with(2, 4), V::array({0, 0, 0})},
      {"into a lit amulet it is lost",
       {0, 0, -48},
       with2(3, 5, 1, 1),
       V::array({1, 0, 0}),
       3,
       5,
       with(1, 1),
       V::array({1, 0, 0})},
      {"a dead part does not act",
       {0, 0, 0},
       with2(2, 2, 1, 1),
       V::array({0, 0, 0}),
       2,
       2,
       with2(2, 2, 1, 1),
       V::array({0, 0, 0})},
  };
  Load({}, true);
  OpenChest();
  // The cases need a running puzzle, so the test stops here if it has not started. All of them
  // then share this one opening, each writing its own board over the last.
  ASSERT_TRUE(SkipShown());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Board(c.energy, c.amulets);
    // No time passes between holding the rings and the click, so the angles of the case are the
    // ones the click reads.
    Hold(c.rings);
    Part(c.ring, c.ind);
    EXPECT_EQ(Rec()["state"], V::array({c.energy_after, c.amulets_after}));
    // The click's lock runs out within this time. Each case leaves a part that can still act, for
    // example 1_1 beside the dead 2_2; with none left the dead end would keep the input held.
    rt.Advance(0.4);
    EXPECT_FALSE(Locked());
  }
}

TEST_F(ChestTest, TheJewelChargesRingOneAndALastSpentPartEndsInAResetAfterTheBlink) {
  Load({}, true);
  OpenChest();
  Jewel();
  EXPECT_TRUE(Locked());
  // One click on the jewel empties it and charges all three parts of ring 1, and the record shows
  // it before any time has passed.
  EXPECT_EQ(Rec()["state"][0], rt::Value::array({rt::Value::array({1, 1, 1}), rt::Value::array({0, 0, 0, 0}),
                                                 rt::Value::array({0, 0, 0, 0, 0}), 0}));
  rt.Advance(0.35);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt.scene().TakesInput(lvl3chest::kJewel));
  EXPECT_TRUE(rt.scene().TakesInput(lvl3chest::Part(1, 2)));
  // The last energy into the first amulet: nothing is clickable and the dead part 3_3 blinks.
  Board(rt::Value::array(
            {rt::Value::array({0, 0, 0}), rt::Value::array({0, 0, 0, 0}), rt::Value::array({0, 0, 1, 0, 1}), 0}),
        rt::Value::array({0, 0, 0}));
  // At -48 degrees part 3_5 faces the first amulet. Its energy goes there, and 3_3 is then the one
  // charged part on the board; it is dead, so no move remains.
  Hold({0, 0, -48});
  Part(3, 5);
  // The same 0.35 s freed the input after the jewel's click above, so a lock still held now comes
  // from the dead end and not from the click.
  rt.Advance(0.35);
  EXPECT_TRUE(Locked()) << "the dead end holds the input";
  EXPECT_EQ(Rec()["state"][1], rt::Value::array({1, 0, 0}));
  rt.Advance(1.2);
  // The blink is over 1.55 s after the click and the record is already at the start: no charged
  // part, no lit amulet, and the jewel's flag back at 1. The lock stays on for the scene to
  // follow, up to 0.6 s more.
  EXPECT_EQ(Rec()["state"],
            rt::Value::array({rt::Value::array({rt::Value::array({0, 0, 0}), rt::Value::array({0, 0, 0, 0}),
                                                rt::Value::array({0, 0, 0, 0, 0}), 1}),
                              rt::Value::array({0, 0, 0})}))
      << "back at the start";
  EXPECT_TRUE(Locked());
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(rt.scene().TakesInput(lvl3chest::kJewel));
  EXPECT_EQ(O(lvl3chest::kJewelOn).Alpha(), 1);
  EXPECT_EQ(O(lvl3chest::Amulet(1) + "_win").Alpha(), 0);
}

TEST_F(ChestTest, AResetBeforeTheJewelDoesNothingAndAfterItStartsAgain) {
  Load({}, true);
  OpenChest();
  // The jewel is still charged, so the board is already at its start; the press neither locks the
  // input nor plays its sound.
  rt.Call([&] { Impl().ButtonReset_Click(); });
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Played("aud_clk_arrow"));
  Jewel();
  rt.Advance(0.35);
  rt.Call([&] { Impl().ButtonReset_Click(); });
  EXPECT_TRUE(Locked());
  // Index 3 of the energy comes after the three ring lists and is the jewel. A reset asked for by
  // the button restores it at once, without the blink of a dead end before it.
  EXPECT_EQ(rt::Num(Rec()["state"][0][3]), 1);
  // A second press while the reset runs starts nothing more.
  rt.Call([&] { Chest().Reset(); });
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O(lvl3chest::Circle(1)).Animating(rt::Prop::Angle)) << "the rings keep turning";
}

// The rings as the scene places them, from their start: the times a part lines up.
struct LineUp {
  double at;  // seconds after the rings started
  // Ring 0 stands for the jewel, and its ind is not used.
  int ring, ind;
};
// The jewel gives three energies and each takes the same road, from its part of ring 1 to 2_4,
// then 3_5, then an amulet. One must have left 2_4 and 3_5 before the next arrives or it would be
// lost: the first reaches its amulet at 4.35 s and the second leaves 1_2 at 6.0 s. The times must
// rise, and they hold only while the rings start from 0 and keep their speeds.
const std::vector<LineUp>& WinningPlay() {
  static const std::vector<LineUp> kPlay = {{0.7, 0, 0}, {3.5, 1, 1}, {3.9, 2, 4},  {4.35, 3, 5}, {6.0, 1, 2},
                                            {7.9, 2, 4}, {9.5, 3, 5}, {12.5, 1, 3}, {15.9, 2, 4}, {22.8, 3, 5}};
  return kPlay;
}

TEST_F(ChestTest, PlayedToItsWinTheChestOpensAndGivesItsThreeItems) {
  // The first achievement's tutorial seen before, so that nothing stands over the chest.
  Load({"tutor_25"}, true);
  OpenChest();
  // The rings started at the click, 0.6 s ago.
  double now = 0.6;
  for (const LineUp& c : WinningPlay()) {
    // Each wait is the difference from the time already spent, so the first one is 0.7 - 0.6 = 0.1
    // s. The shortest gap, from 3.5 to 3.9 s, still leaves the lock of the click before it time to
    // end.
    rt.Advance(c.at - now);
    now = c.at;
    const std::string name = c.ring ? lvl3chest::Part(c.ring, c.ind) : lvl3chest::kJewel;
    SCOPED_TRACE(name);
    EXPECT_TRUE(ClickFor(name, 0));
  }
  // The three clicks on 3_5 have to meet three different amulets, since a second energy for a lit
  // one would be lost and leave a 0 here.
  EXPECT_EQ(Rec()["state"][1], rt::Value::array({1, 1, 1}));
  rt.Advance(0.35);
  EXPECT_TRUE(Locked()) << "the win holds the input";
  rt.Advance(1.6);
  EXPECT_FALSE(SkipShown());
  EXPECT_TRUE(Done("win_lvl3chest"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(lvl3chest::kGame));
  EXPECT_TRUE(O("spr_complex_lvl3chest_open").Input());
  // A win by play is noted here for the achievement; the test of the skip checks that a skipped
  // win leaves no such entry.
  EXPECT_EQ(rt::Num(rt::At(rt::At(rt.State(), "noskipgames"), "win_lvl3chest")), 1);
  EXPECT_TRUE(Playing("assets/levels/common/audio/audio3/aud_vitalitytower_env"));
  EXPECT_EQ(Shown(), "inv_complex_lvl3chest") << "the chest stays open";
  const char* kItems[] = {"supervisorsphoto", "beautybag", "supervisorsbadge"};
  for (int k = 0; k < 3; ++k) {
    const std::string item = kItems[k];
    // The count is taken before the tap, so a take sound still counted from the item before does
    // not spoil the comparison.
    const int sounds = Plays(kTake);
    Tap("spr_complex_lvl3chest_" + item);
    EXPECT_TRUE(Done("get_" + item));
    EXPECT_EQ(Plays(kTake), sounds + 1);
    rt.Advance(1);
    EXPECT_TRUE(InBar("inv_" + item));
    // The chest and its window stay for the first two items, k = 0 and 1, and leave with the
    // third.
    EXPECT_EQ(InBar("inv_lvl3chest"), k < 2);
    EXPECT_EQ(Shown(), k < 2 ? "inv_complex_lvl3chest" : "");
  }
}

TEST_F(ChestTest, ASkipSolvesTheBoardAndWinsWithoutTheAchievement) {
  Load({}, true);
  OpenChest();
  Jewel();
  rt.Advance(0.35);
  rt.Call([&] { Chest().Skip(); });
  EXPECT_TRUE(Locked());
  // The skip flag and the solved board are in the record at once, while the win itself is recorded
  // later: it is still missing 0.6 s after the skip and there after 2.2 s in all.
  EXPECT_EQ(rt::Num(Rec()["skip"]), 1);
  EXPECT_EQ(Rec()["state"][1], rt::Value::array({1, 1, 1}));
  rt.Advance(0.6);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("win_lvl3chest"));
  rt.Advance(1.6);
  EXPECT_TRUE(Done("win_lvl3chest"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt::At(rt.State(), "noskipgames").contains("win_lvl3chest"));
  // Closing the won chest takes the three items with one take sound.
  CloseWindow();
  EXPECT_TRUE(Done("get_beautybag") && Done("get_supervisorsbadge") && Done("get_supervisorsphoto"));
  EXPECT_FALSE(InBar("inv_lvl3chest"));
  EXPECT_TRUE(InBar("inv_supervisorsphoto"));
}

TEST_F(ChestTest, TheButtonsComeOnlyOnceTheWindowIsOpen) {
  Load({}, true);
  rt.Call([&] { Inv().opn_lvl3chest(); });
  // The two waits, 0.25 and 0.35 s, add up to the 0.6 s of OpenChest, so the first set of checks
  // falls inside the fade and the second after it.
  rt.Advance(0.25);
  EXPECT_FALSE(SkipShown()) << "the window still fades in";
  EXPECT_EQ(rt::Num(rt::At(Rec(), "start")), 0);
  // A second click on the icon during the fade starts nothing twice.
  rt.Call([&] { Inv().opn_lvl3chest(); });
  rt.Advance(0.35);
  EXPECT_TRUE(SkipShown());
  EXPECT_TRUE(O("int_button_reset").Visible());
  EXPECT_FALSE(Locked());
  // The value 1 also shows that the second click on the icon did not begin the puzzle again.
  EXPECT_EQ(rt::Num(rt::At(Rec(), "start")), 1);
  // The skip charge starts full at 1 and falls while the puzzle is open, as the reopening test
  // shows.
  EXPECT_EQ(rt::Num(rt::At(Rec(), "skiptimer")), 1);
}

TEST_F(ChestTest, AChestClosedAsItsThirdAmuletGoesInShowsNoButtonsUntilItOpensAgain) {
  // Closed by the game's own call (the window's controls are under the lock) while the amulet
  // fades in, and while the jewel lights.
  for (double at : {0.4, 0.8}) {
    SCOPED_TRACE(at);
    // The two amulets go in as extra elements with `placed` left false, so Load still puts all
    // three in the bar; the one that matters is the third, whose use is not done yet.
    Load({"use_dragonflyamulet", "use_spideramulet1"});
    OpenChest();
    ASSERT_EQ(Drop("inv_spideramulet2", "obj_complex_lvl3chest_use_spideramulet2"), rt::Delivery::Delivered);
    rt.Advance(at);
    rt.Call([&] { Impl().HideComplexItem(); });
    // This carries the time past the point where the puzzle would have woken, so a step left
    // running behind the closed window would show itself in the checks.
    rt.Advance(1);
    EXPECT_TRUE(Done("use_spideramulet2")) << "the amulet is placed all the same";
    EXPECT_FALSE(SkipShown());
    EXPECT_FALSE(Playing(kChestEnv));
    EXPECT_EQ(rt::Num(rt::At(Rec(), "start")), 0);
    EXPECT_FALSE(Locked());
    OpenChest();
    EXPECT_TRUE(SkipShown());
    EXPECT_TRUE(rt.scene().TakesInput(lvl3chest::kJewel));
    CloseWindow();
  }
}

TEST_F(ChestTest, TheChestsIconWhileAnotherItemIsOpenOnlyClosesThatItem) {
  Load({}, true);
  GiveComplex("inv_jar");
  Open("jar");
  ASSERT_EQ(Shown(), "inv_complex_jar");
  rt.Call([&] { Inv().opn_lvl3chest(); });
  rt.Advance(0.6);
  EXPECT_EQ(Shown(), "");
  // Load writes no board; the list appears in the record when the chest is opened, so its absence
  // proves that the icon did not get that far.
  EXPECT_FALSE(rt::At(Rec(), "state").is_array()) << "the chest was not opened";
  EXPECT_FALSE(SkipShown());
  EXPECT_FALSE(Locked());
}

TEST_F(ChestTest, AClosedAndReopenedChestKeepsItsBoardAndTakesInputAgain) {
  Load({}, true);
  OpenChest();
  Jewel();
  rt.Advance(0.35);
  // Part 1_1 is spent, 1_2 and 1_3 are charged, and amulets 2 and 3 are lit. The scene still shows
  // the board after the jewel, so after the reopening it can match these values only by being
  // rebuilt from the record.
  Board(rt::Value::array(
            {rt::Value::array({0, 1, 1}), rt::Value::array({0, 0, 0, 0}), rt::Value::array({0, 0, 0, 0, 0}), 0}),
        rt::Value::array({0, 1, 1}));
  const rt::Value kept = Rec()["state"];
  // The rings turn on and the skip charge runs down meanwhile, which gives the later checks of the
  // angle and the charge something to tell apart.
  rt.Advance(2);
  CloseWindow();
  EXPECT_FALSE(SkipShown());
  EXPECT_TRUE(O("int_button_hint").Visible());
  EXPECT_LT(rt::Num(Rec()["skiptimer"]), 1) << "the skip charge is kept";
  EXPECT_FALSE(Playing(kChestEnv));
  EXPECT_TRUE(Playing("assets/levels/common/audio/audio3/aud_vitalitytower_env"));
  EXPECT_FALSE(O(lvl3chest::Circle(1)).Animating(rt::Prop::Angle)) << "nothing turns behind the closed window";
  EXPECT_FALSE(Locked());
  OpenChest();
  EXPECT_EQ(Rec()["state"], kept);
  EXPECT_TRUE(SkipShown());
  // The bound is in radians, about 34 degrees, and leaves room for what ring 1 turns during the
  // 0.6 s of OpenChest.
  EXPECT_LT(std::abs(O(lvl3chest::Circle(1)).Angle()), 0.6) << "the rings start again from 0";
  EXPECT_TRUE(rt.scene().TakesInput(lvl3chest::Part(1, 2)));
  EXPECT_FALSE(rt.scene().TakesInput(lvl3chest::Part(1, 1)));
  EXPECT_EQ(O(lvl3chest::Amulet(2) + "_win").Alpha(), 1);
  // The board held at a line-up: the part passes its energy.
  Hold({0, -195, 0});
  EXPECT_TRUE(ClickFor(lvl3chest::Part(1, 2), 0));
  EXPECT_EQ(rt::Num(Rec()["state"][0][1][3]), 1);
}

TEST_F(ChestTest, ABoardFromTheSaveIsCheckedAndADamagedOneStartsAfresh) {
  struct Case {
    const char* what;
    rt::Value state;
    rt::Value skip;
    // True when the board has to come through unchanged; false when it has to be replaced by the
    // starting board with a line in the trace.
    bool sound;
  };
  using V = rt::Value;
  const V start = V::array(
      {V::array({V::array({0, 0, 0}), V::array({0, 0, 0, 0}), V::array({0, 0, 0, 0, 0}), 1}), V::array({0, 0, 0})});
  // A legal board in the middle of play: 1_2 and 2_4 charged, the jewel spent, the first amulet
  // lit. Each damaged board but the plain text differs from it in one place.
  const V mid = V::array(
      {V::array({V::array({0, 1, 0}), V::array({0, 0, 0, 1}), V::array({0, 0, 0, 0, 0}), 0}), V::array({1, 0, 0})});
  V two = mid;
  two[0][0][1] = 2;
  V short_ring = mid;
  short_ring[0][2] = V::array({0, 0, 0});
  V text = mid;
  text[1][2] = "lit";
  V negative = mid;
  negative[0][3] = -1;
  const std::vector<Case> kCases = {
      {"a board in play", mid, 0, true},
      {"a flag of 2", two, 0, false},
      {"a ring short of parts", short_ring, 0, false},
      {"a text for a flag", text, 0, false},
      {"a negative jewel", negative, 0, false},
      {"no list", V("rings"), 0, false},
      {"a bad skip", mid, 5, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Load({}, true);
    Rec()["state"] = c.state;
    Rec()["skip"] = c.skip;
    // The values are written out and the level entered again, so the chest meets them as loaded
    // data. The bar needs its chest once more after that.
    rt.profiles().SaveAll();
    Enter();
    GiveComplex("inv_lvl3chest");
    // Cleared right before the opening, so that a line found below comes from the check of this
    // board and not from an earlier case.
    rt.trace().Clear();
    OpenChest();
    EXPECT_EQ(Rec()["state"], c.sound ? c.state : start);
    bool traced = false;
    for (const auto& line : rt.trace().Lines()) traced = traced || line.find("out of range") != std::string::npos;
    // The comparison works both ways: a damaged board must leave its line, and a good one must
    // leave none. A skip of 5 counts as damage even though the board beside it is good.
    EXPECT_EQ(traced, !c.sound);
    EXPECT_TRUE(SkipShown());
    EXPECT_FALSE(Locked());
    CloseWindow();
  }
}

TEST_F(ChestTest, ASolvedBoardSavedBeforeItsWinWinsAtTheOpeningAndADeadEndResets) {
  using V = rt::Value;
  Load({}, true);
  Rec()["state"] = V::array(
      {V::array({V::array({0, 0, 0}), V::array({0, 0, 0, 0}), V::array({0, 0, 0, 0, 0}), 0}), V::array({1, 1, 1})});
  // This is the record as a skip leaves it before the win is noted: three lit amulets and the flag
  // at 1.
  Rec()["skip"] = 1;
  rt.profiles().SaveAll();
  Enter();
  GiveComplex("inv_lvl3chest");
  OpenChest();
  EXPECT_TRUE(Locked());
  rt.Advance(1.6);
  EXPECT_TRUE(Done("win_lvl3chest"));
  EXPECT_FALSE(Locked());
  CloseWindow();

  Load({}, true);
  // The only charged part is 2_2, which is dead, so the board has no move left although an amulet
  // is lit.
  Rec()["state"] = V::array(
      {V::array({V::array({0, 0, 0}), V::array({0, 1, 0, 0}), V::array({0, 0, 0, 0, 0}), 0}), V::array({0, 1, 0})});
  rt.profiles().SaveAll();
  Enter();
  GiveComplex("inv_lvl3chest");
  OpenChest();
  EXPECT_TRUE(Locked()) << "the dead end blinks";
  // The same times as for a dead end reached by play, 1.2 s of blinking and 0.6 s of reset,
  // counted here from the end of OpenChest.
  rt.Advance(1.2 + 0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt::Num(Rec()["state"][0][3]), 1);
  EXPECT_EQ(Rec()["state"][1], V::array({0, 0, 0}));
}

TEST_F(ChestTest, AClosingDuringTheWinRecordsItAndTakesTheItems) {
  Load({}, true);
  OpenChest();
  Jewel();
  rt.Advance(0.35);
  rt.Call([&] { Chest().Skip(); });
  // At this moment the win is not recorded yet, as the test of the skip shows, so the record
  // checked below is made by the closing itself.
  rt.Advance(0.6);
  // The window's own controls are under the lock; only the game's close call reaches it.
  rt.Call([&] { Impl().HideComplexItem(); });
  EXPECT_TRUE(Done("win_lvl3chest"));
  EXPECT_TRUE(Done("get_beautybag") && Done("get_supervisorsbadge") && Done("get_supervisorsphoto"));
  EXPECT_EQ(Plays(kTake), 1);
  // The time runs past the point where the win would have ended, to show that nothing left from it
  // holds the input.
  rt.Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(InBar("inv_lvl3chest"));
}

TEST_F(ChestTest, AReloadRebuildsTheOpenedChest) {
  Load({"win_lvl3chest", "get_beautybag"}, true);
  // Load gives just the chest here, so the bag in the bar comes from the replay of its take,
  // before the window is opened.
  EXPECT_TRUE(InBar("inv_beautybag"));
  OpenChest();
  EXPECT_FALSE(Exists(lvl3chest::kGame));
  EXPECT_TRUE(O("spr_complex_lvl3chest_open").Input());
  EXPECT_EQ(O(lvl3chest::Amulet(3)).Alpha(), 1);
  EXPECT_FALSE(Exists("obj_complex_lvl3chest_use_spideramulet2"));
  EXPECT_FALSE(SkipShown());
  CloseWindow();
  // The bag was already taken in the save, so the closing has two items left to take, and the
  // chest leaves the bar with them.
  EXPECT_TRUE(Done("get_supervisorsbadge") && Done("get_supervisorsphoto"));
  EXPECT_FALSE(InBar("inv_lvl3chest"));
}

}  // namespace
}  // namespace level3_test
