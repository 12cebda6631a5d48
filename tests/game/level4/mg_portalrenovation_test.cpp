// The portal panel: the target rules and the socket hit test, each control's move under the lock,
// the slider drag, transistor drops and swaps, the win by play through the video to the place
// before the village, reset and skip, leaving mid-move and mid-drag, damaged saved panels, and
// the replay from the extras room.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level4/mg_portalrenovation/mg_portalrenovation.h"
#include "tests/game/level4/mg4a_fixture.h"

namespace level4_test {
namespace {

using game::mg_portalrenovation;
using M_ = mg_portalrenovation;

constexpr const char* kButton1 = "assets/levels/level4/mg_portalrenovation/audio/aud_clk_button1";
// The sound heard when sliders are sent back; it lies in another level's folder, so moving that
// folder touches this mini-game too.
constexpr const char* kSliderReset = "assets/levels/level3/rm_vitalitytower/audio/aud_moveslider_2";
constexpr double kPi = 3.14159265358979323846;

// Builds the nested array the record keeps: one row each for lamps, sockets, dials, sliders and
// switches, in that order.
rt::Value Panel(std::vector<std::vector<int>> groups) {
  rt::Value v = rt::Value::array();
  for (const auto& g : groups) {
    rt::Value row = rt::Value::array();
    for (int x : g) row.push_back(x);
    v.push_back(std::move(row));
  }
  return v;
}
// In the socket row each entry is the transistor standing there, 0 for none. So sockets 2, 3 and 5
// are filled and 1 and 4 empty.
const std::vector<std::vector<int>> kTarget = {{0, 1, 0, 1}, {0, 1, 2, 0, 3}, {0, 3, 1}, {248, 112}, {0, 1, 1}};

TEST(PortalRules, TheTargetAllowsInterchangedTransistorsAndSlidersWithinEight) {
  struct Case {
    // The index counts from 1 within its group; 0 stands for the target left as it is.
    int group, index, value;
    bool solved;
  };
  // Sliders pass up to 8 px off on either side: 240 to 256 around 248 and 104 to 120 around 112.
  // The values one pixel further fail, and lamps, dials and switches have no such margin.
  const std::vector<Case> cases = {{0, 0, 0, true},    {3, 1, 240, true}, {3, 1, 256, true}, {3, 1, 239, false},
                                   {3, 1, 257, false}, {3, 2, 104, true}, {3, 2, 120, true}, {3, 2, 103, false},
                                   {3, 2, 121, false}, {0, 3, 1, false},  {2, 1, 7, false},  {4, 1, 1, false},
                                   {4, 3, 0, false}};
  for (const Case& c : cases) {
    auto p = kTarget;
    if (c.index > 0) p[static_cast<size_t>(c.group)][static_cast<size_t>(c.index - 1)] = c.value;
    EXPECT_EQ(M_::Solved(Panel(p)), c.solved) << c.group << " " << c.index << " " << c.value;
  }
  auto swapped = kTarget;
  // The same three sockets are filled by other transistors, which still solves the panel. In the
  // next arrangement socket 1 is filled and socket 3 empty, and that does not.
  swapped[1] = {0, 3, 1, 0, 2};
  EXPECT_TRUE(M_::Solved(Panel(swapped)));
  swapped[1] = {3, 1, 0, 0, 2};
  EXPECT_FALSE(M_::Solved(Panel(swapped)));
  EXPECT_FALSE(M_::Solved(M_::StartState()));
}

TEST(PortalRules, ADropHitsTheFirstSocketWithin30Px) {
  // The sockets lie at x 34, 76, 120, 164 and 208 on y 314. The point at x 55 is 21 px from the
  // first two and goes to the first; x 142 is 22 px from sockets 3 and 4 and goes to 3. At 30 px a
  // drop still hits, at 31 it does not.
  const std::vector<std::pair<rt::Vec2, int>> cases = {{{55, 314}, 1},  {{34, 314}, 1},  {{76, 344}, 2},
                                                       {{76, 345}, 0},  {{120, 290}, 3}, {{208, 314}, 5},
                                                       {{239, 314}, 0}, {{142, 314}, 3}, {{100, 200}, 0}};
  for (const auto& [p, s] : cases) EXPECT_EQ(M_::CheckTrannyHit(p), s) << p.x << " " << p.y;
}

TEST(PortalRules, SavedPanelsAreRangeChecked) {
  auto rec = [](rt::Value state, rt::Value skip = 0) { return rt::Value{{"skip", skip}, {"state", state}}; };
  // Takes a fresh start panel and changes one value. Both indices count from 0 here, unlike the
  // control number that Saved takes.
  auto with = [](int g, int i, rt::Value v) {
    rt::Value p = mg_portalrenovation::StartState();
    p[static_cast<size_t>(g)][static_cast<size_t>(i)] = v;
    return p;
  };
  rt::Value two_in_one = mg_portalrenovation::StartState();
  // Transistor 1 stands in two sockets and 2 in none, although each number on its own is within
  // range.
  two_in_one[1] = rt::Value::array({1, 1, 0, 3, 0});
  rt::Value short_group = mg_portalrenovation::StartState();
  short_group[2] = rt::Value::array({6, 0});
  // The values sit right at the limits: lamps are 0 or 1, transistors go up to 3, dials up to 7
  // and sliders from 45 to 320. A fraction or a text is refused even where its number would fit.
  const std::vector<std::pair<rt::Value, bool>> cases = {
      {rec(mg_portalrenovation::StartState()), true},
      {rec(Panel(kTarget), 1), true},
      {rec(with(0, 0, 2)), false},
      {rec(with(1, 2, 4)), false},
      {rec(two_in_one), false},
      {rec(with(2, 0, 8)), false},
      {rec(with(3, 0, 44)), false},
      {rec(with(3, 1, 321)), false},
      {rec(with(3, 1, 100.5)), false},
      {rec(with(4, 2, "1")), false},
      {rec(short_group), false},
      {rec(rt::Value::array({1, 2, 3})), false},
      {rec(mg_portalrenovation::StartState(), 3), false},
      {rt::Value{{"state", mg_portalrenovation::StartState()}}, false}};
  for (const auto& [r, ok] : cases) EXPECT_EQ(mg_portalrenovation::ValidRecord(r), ok) << r.dump();
}

// Like the door lock's base, it leaves the start of the story to the derived class, so the replay
// tests can come from the menu instead.
class PortalBase : public Mg4aFixture {
 protected:
  mg_portalrenovation& M() { return *rt.modules().Get<mg_portalrenovation>("mg_portalrenovation"); }
  rt::Value& Pr(const std::string& type = "ext") { return Rec("win_portalrenovation", type); }
  // Reads the record, not the screen. The group counts from 0 but i from 1, to match the numbers
  // the controls carry: Saved(3, 2) is the second slider.
  int Saved(int g, int i, const std::string& type = "ext") {
    return static_cast<int>(rt::Num(Pr(type)["state"][static_cast<size_t>(g)][static_cast<size_t>(i - 1)]));
  }
  // A move played to its end.
  void Press(const std::string& name, double time = 0.46) {
    // The default of 0.46 s covers a button's move of 0.45 s; dials and switches take 0.3 s, so
    // their callers pass 0.31.
    ASSERT_TRUE(Click(name));
    Let(time);
  }
  // A transistor dragged and released at a point of the panel.
  void DropAt(int t, rt::Vec2 p) {
    // Returns at the release with the transistor still settling under the lock; callers let 0.21 s
    // pass before the next action.
    rt.input().DragStart(M_::Tranny(t));
    rt.input().MoveTo(p);
    rt.input().ReleaseHere();
  }
  void Slide(int k, double x) {
    rt.input().DragStart(M_::Tuner(k));
    // Keeps the slider's own height, so the drag differs from its present place only in x.
    rt.input().MoveTo({x, O(M_::Tuner(k)).Y()});
    rt.input().ReleaseHere();
  }
  void ExpectSockets(const std::vector<int>& s) {
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Saved(1, i), s[static_cast<size_t>(i - 1)]) << i;
  }
  // The panel is written before the entry, which is what reads it and sets the controls.
  void EnterWith(const rt::Value& state) {
    Pr()["state"] = state;
    Pr()["skip"] = 0;
    Go("mg_portalrenovation");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_portalrenovation");
  }
  // The shortest solution from the start.
  void Solve() {
    // Lamp 3 goes out, and transistors 1 and 3 move to sockets 3 and 5, leaving {0, 2, 1, 0, 3},
    // an allowed interchange. The dials run from 6, 0 and 4 to 0, 3 and 1, wrapping after 7: 4
    // plus 5 clicks is 9, which is position 1. The sliders end at 250 and 110, within their
    // margins.
    Press(M_::Button(3));
    DropAt(1, {120, 314});
    Let(0.21);
    DropAt(3, {208, 314});
    Let(0.21);
    for (int i = 0; i < 2; ++i) Press(M_::Tumbler(1), 0.31);
    for (int i = 0; i < 3; ++i) Press(M_::Tumbler(2), 0.31);
    for (int i = 0; i < 5; ++i) Press(M_::Tumbler(3), 0.31);
    Slide(1, 250);
    Slide(2, 110.7);
    Press(M_::Switch(2, 0), 0.31);
    Press(M_::Switch(3, 0), 0.31);
  }
};

class PortalTest : public PortalBase {
 protected:
  void SetUp() override {
    PortalBase::SetUp();
    StartExt();
    Go("mg_portalrenovation");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_portalrenovation");
  }
};

TEST_F(PortalTest, EnteredOnTheStartPanel) {
  EXPECT_EQ(Pr()["state"], M_::StartState());
  EXPECT_EQ(Pr()["start"], 1);
  EXPECT_EQ(O(M_::Lamp(1)).Alpha(), 0);
  EXPECT_EQ(O(M_::Lamp(2)).Alpha(), 1);
  // A dial has eight positions, each an eighth of a turn or pi / 4, so position 6 stands at -6 *
  // pi / 4.
  EXPECT_NEAR(O(M_::Tumbler(1)).Angle(), -6 * kPi / 4, 1e-9);
  EXPECT_EQ(O(M_::Tranny(3)).X(), 164);
  // A shadow lies 8 px to the left of its transistor.
  EXPECT_EQ(O(M_::Shadow(3)).X(), 156);
  EXPECT_EQ(O(M_::Tuner(2)).X(), 180);
  // A switch is two objects, one for each position, and only the one for the present position
  // takes clicks.
  EXPECT_TRUE(O(M_::Switch(1, 0)).Input());
  EXPECT_FALSE(O(M_::Switch(1, 1)).Input());
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_TRUE(rt.sound().IsPlaying(M_::kHomeEnv));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Std().contains("win_portalrenovation"));
  // The way back leads to the tower.
  ASSERT_TRUE(Click("grm_portalrenovation_intower"));
  rt.Settle(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_intower");
  EXPECT_FALSE(O("int_button_skip").Visible());
}

TEST_F(PortalTest, EachControlMovesUnderTheLockAndChangesOnlyItsOwnValue) {
  ASSERT_TRUE(Click(M_::Button(2)));
  EXPECT_TRUE(rt.sound().IsPlaying(kButton1));
  EXPECT_TRUE(Locked());
  // The record changes at the click, while the lamp is still lit and the move has just begun.
  EXPECT_EQ(Saved(0, 2), 0);
  Let(0.15);
  // The move has two parts: for 0.15 s the button lights up and the lamp waits, then the lamp
  // fades over 0.3 s. It is therefore at one half after 0.30 s and dark after 0.45 s.
  EXPECT_NEAR(O(M_::Lamp(2)).Alpha(), 1, 1e-9);
  EXPECT_NEAR(O(M_::Button(2)).Alpha(), 1, 1e-9);
  Let(0.15);
  EXPECT_NEAR(O(M_::Lamp(2)).Alpha(), 0.5, 1e-9);
  Let(0.16);
  EXPECT_EQ(O(M_::Lamp(2)).Alpha(), 0);
  EXPECT_FALSE(Locked());

  // A dial at 7 goes to 0 in one click.
  EnterWith(Panel({{0, 1, 1, 1}, {1, 2, 0, 3, 0}, {7, 0, 4}, {45, 180}, {0, 0, 0}}));
  Press(M_::Tumbler(1), 0.15);
  // Halfway between 7 and 8: the dial turns on in the same direction and ends at 0, and does not
  // run back through seven positions.
  EXPECT_NEAR(O(M_::Tumbler(1)).Angle(), -7.5 * kPi / 4, 1e-9);
  EXPECT_TRUE(Locked());
  Let(0.16);
  EXPECT_EQ(Saved(2, 1), 0);
  EXPECT_FALSE(Locked());

  Press(M_::Switch(2, 0), 0.31);
  EXPECT_EQ(Saved(4, 2), 1);
  EXPECT_EQ(O(M_::Switch(2, 1)).Alpha(), 1);
  EXPECT_TRUE(O(M_::Switch(2, 1)).Input());
  EXPECT_FALSE(O(M_::Switch(2, 0)).Input());
  EXPECT_FALSE(Locked());
  // Going back takes a click on the other object of the pair, as the first no longer takes input.
  Press(M_::Switch(2, 1), 0.31);
  EXPECT_EQ(Saved(4, 2), 0);
  // Nothing else moved.
  EXPECT_EQ(Saved(0, 1), 0);
  EXPECT_EQ(Saved(2, 2), 0);
  EXPECT_EQ(Saved(3, 1), 45);
}

TEST_F(PortalTest, ASliderFollowsThePointerWithinItsTrackAndSoundsEveryTenPixels) {
  rt.input().DragStart(M_::Tuner(1));
  EXPECT_EQ(M().TunerInHand(), 1);
  // Dragging a slider does not hold the lock, unlike the moves of the other controls.
  EXPECT_FALSE(Locked());
  const double y = O(M_::Tuner(1)).Y();
  // Counts by part of the path, so whichever of the numbered slider sounds is played, it is found.
  auto slides = [&] {
    int n = 0;
    for (const auto& s : rt.sound().Active())
      if (s.path.find("aud_moveslider_") != std::string::npos) ++n;
    return n;
  };
  rt.input().MoveTo({54.9, y});
  // Fractions are dropped, so 54.9 becomes 54. That is 9 px from the start at 45 and still silent;
  // 55 makes the ten.
  EXPECT_EQ(O(M_::Tuner(1)).X(), 54);
  EXPECT_EQ(slides(), 0);
  rt.input().MoveTo({55, y});
  EXPECT_EQ(slides(), 1);
  rt.input().MoveTo({330, y});
  // The track ends at 320, and the slider stays there though the pointer has gone on to 330. At
  // the other end 10 is held at 45.
  EXPECT_EQ(O(M_::Tuner(1)).X(), 320);
  rt.input().ReleaseHere();
  EXPECT_EQ(Saved(3, 1), 320);
  EXPECT_EQ(M().TunerInHand(), 0);
  Slide(2, 10);
  EXPECT_EQ(Saved(3, 2), 45);
  Slide(2, 133.6);
  EXPECT_EQ(Saved(3, 2), 133);
  EXPECT_FALSE(Locked());
}

TEST_F(PortalTest, TransistorDropsSettleSwapOrGoHome) {
  // A drop between sockets 1 and 2 lands in the first; on its own socket nothing changes.
  DropAt(1, {55, 314});
  EXPECT_TRUE(Locked());
  ExpectSockets({1, 2, 0, 3, 0});
  EXPECT_EQ(O(M_::Tranny(1)).Parent(), rt::Scene::kTransporter);
  // The sockets did not change, yet the transistor still has to settle from x 55 to 34 and holds
  // the lock while it does.
  Let(0.21);
  EXPECT_EQ(O(M_::Tranny(1)).Parent(), M_::kTrannyGroup);
  EXPECT_EQ(O(M_::Tranny(1)).X(), 34);
  EXPECT_EQ(O(M_::Shadow(1)).Alpha(), 1);
  EXPECT_FALSE(Locked());

  // Far from every socket: home over 0.001 s a pixel, no change.
  DropAt(3, {164, 214});
  Let(0.09);
  EXPECT_TRUE(Locked());
  Let(0.02);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(M_::Tranny(3)).Y(), 314);
  EXPECT_EQ(O(M_::Shadow(3)).Alpha(), 1);
  ExpectSockets({1, 2, 0, 3, 0});

  // Onto another: the two change places, the lock held until the displaced one has settled.
  DropAt(1, {76, 314});
  // Both sockets are exchanged in the record at the release, before either transistor has arrived.
  ExpectSockets({2, 1, 0, 3, 0});
  // The moves run one after the other: transistor 1 has settled, and only now is transistor 2
  // flying from 76 to 34.
  Let(0.21);
  EXPECT_EQ(O(M_::Tranny(1)).X(), 76);
  EXPECT_EQ(O(M_::Tranny(2)).Parent(), rt::Scene::kTransporter);
  EXPECT_TRUE(Locked());
  // It flies above the lock: picked up and let go in flight, it settles all the same.
  rt.input().DragStart(M_::Tranny(2));
  // The drag is not accepted, so the release at {300, 100} below can neither change the sockets
  // nor stop the flight.
  EXPECT_EQ(M().TrannyInHand(), 0);
  rt.input().MoveTo({300, 100});
  rt.input().ReleaseHere();
  EXPECT_TRUE(Locked());
  Let(0.21);
  EXPECT_EQ(O(M_::Tranny(2)).Parent(), M_::kTrannyGroup);
  EXPECT_EQ(O(M_::Tranny(2)).X(), 34);
  EXPECT_EQ(O(M_::Shadow(2)).X(), 26);
  EXPECT_EQ(O(M_::Shadow(2)).Alpha(), 1);
  EXPECT_FALSE(Locked());

  // Into an empty socket.
  DropAt(3, {208, 320});
  Let(0.21);
  ExpectSockets({2, 1, 0, 0, 3});
  EXPECT_EQ(O(M_::Tranny(3)).X(), 208);
}

TEST_F(PortalTest, ATouchDropIsTestedAboveTheFinger) {
  struct Case {
    std::string platform;
    bool tablet;
    double raise;
  };
  // The raise is how far above the finger the hit is tested. On an Android phone a release at y
  // 414 is tested at 314, on the row of sockets; on a PC the pointer itself counts.
  for (const Case& c :
       std::vector<Case>{{"android", false, 100}, {"ios", false, 75}, {"ios", true, 50}, {"pc", false, 0}}) {
    rt.device().platform = c.platform;
    rt.device().tablet = c.tablet;
    DropAt(3, {208, 314 + c.raise});
    Let(0.5);
    EXPECT_EQ(M().FindTrannyInd(3), 5) << c.platform;
    // Brings transistor 3 back to socket 4, so each platform starts from the same panel.
    DropAt(3, {164, 314 + c.raise});
    Let(0.5);
    EXPECT_EQ(M().FindTrannyInd(3), 4) << c.platform;
  }
}

TEST_F(PortalTest, TheShortestSolutionWinsThroughThePortalToThePlaceBeforeTheVillage) {
  Solve();
  // The lock of the last switch passes straight into the win, leaving no moment in which another
  // control could be used.
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level4/mg_portalrenovation/audio/aud_win_portal"));
  EXPECT_EQ(O(M_::kWinAnim).Alpha(), 1);
  EXPECT_EQ(Pr()["done"], 0);
  Let(1.1);
  // The video plays; the controls refuse clicks meanwhile.
  rt.Call([&] { M().ClickButton(1); });
  EXPECT_EQ(Saved(0, 1), 0);
  // Runs through the rest of the video and the change of room that follows it.
  rt.Settle(20);
  EXPECT_EQ(Pr()["done"], 1);
  EXPECT_EQ(Pr()["skip"], 0);
  EXPECT_EQ(State()["noskipgames"]["win_portalrenovation"], 1);
  EXPECT_EQ(State()["playedgames"]["win_portalrenovation"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearvillage");
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_FALSE(Locked());
  // The tower loses its gate on its next visit; the panel stays inert.
  EXPECT_TRUE(Exists("gmg_intower_portalrenovation"));
  Go("rm_intower");
  EXPECT_FALSE(Exists("gmg_intower_portalrenovation"));
  Go("mg_portalrenovation");
  EXPECT_FALSE(rt.scene().TakesInput(M_::Button(1)));
  // With the win recorded, neither call may start a move; a lock left held would show that one
  // did.
  rt.Call([&] { M().Skip(); });
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked());
}

TEST_F(PortalTest, SkipFromTheStartAnimatesForSixTenthsThenWinsWithoutTheNoSkipMark) {
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Pr()["skip"], 1);
  EXPECT_EQ(Pr()["state"], Panel(kTarget));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(rt.sound().IsPlaying(kSliderReset));
  Let(0.59);
  EXPECT_TRUE(O(M_::Tumbler(1)).Animating(rt::Prop::Angle));
  // Dial 1 turns back from 6 to 0 at 0.1 s a position, 0.6 s in all. At 0.59 s a tenth of a
  // position is left.
  EXPECT_NEAR(O(M_::Tumbler(1)).Angle(), -0.1 * kPi / 4, 1e-6);
  Let(0.02);
  // Skip puts the transistors in the target's own order, 1 in socket 2 and 3 in socket 5, and not
  // in the interchanged order Solve ends with.
  EXPECT_EQ(O(M_::Tranny(1)).X(), 76);
  EXPECT_EQ(O(M_::Tranny(3)).X(), 208);
  EXPECT_EQ(O(M_::kWinAnim).Alpha(), 1);
  rt.Settle(20);
  EXPECT_EQ(Pr()["done"], 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_portalrenovation"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearvillage");
  EXPECT_FALSE(Locked());
}

TEST_F(PortalTest, ResetAnimatesBackAndDoesNothingFromTheStart) {
  // The panel already equals the start, so neither the lock nor the timer may be used.
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O(M_::kTimer).Running());

  // One transistor from socket 4 to 5: 44 px, no sound.
  DropAt(3, {208, 314});
  Let(0.21);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(rt.sound().IsPlaying(kButton1));
  EXPECT_EQ(Pr()["state"], M_::StartState());
  // The way back takes 0.002 s a pixel, so 44 px last 0.088 s: the lock is held at 0.087 s and
  // gone at 0.089 s.
  Let(0.087);
  EXPECT_TRUE(Locked());
  Let(0.002);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(M_::Tranny(3)).X(), 164);

  // A dial from 1 to 6 turns back through 5 positions.
  EnterWith(Panel({{0, 1, 1, 1}, {1, 2, 0, 3, 0}, {1, 0, 4}, {45, 180}, {0, 0, 0}}));
  rt.Call([&] { M().Reset(); });
  Let(0.25);
  // Five positions take 0.5 s. After half of that the dial has done 2.5 and stands at 1 + 2.5 =
  // 3.5.
  EXPECT_NEAR(O(M_::Tumbler(1)).Angle(), -3.5 * kPi / 4, 1e-6);
  Let(0.26);
  EXPECT_FALSE(Locked());
  EXPECT_NEAR(O(M_::Tumbler(1)).Angle(), -6 * kPi / 4, 1e-9);
}

TEST_F(PortalTest, LeavingMidMoveOrMidDragStopsItAndTheControlsWorkOnReturn) {
  Press(M_::Button(1), 0.1);
  ASSERT_TRUE(Locked());
  Go("rm_intower");
  EXPECT_FALSE(Locked());
  Let(1);
  Go("mg_portalrenovation");
  // The click had already saved the new value, so leaving after 0.1 s keeps it, and on return the
  // lamp is shown at its end state.
  EXPECT_EQ(Saved(0, 1), 1);
  EXPECT_EQ(O(M_::Lamp(1)).Alpha(), 1);
  EXPECT_FALSE(Locked());
  Press(M_::Button(1));
  EXPECT_EQ(Saved(0, 1), 0);

  // A transistor in hand and a slider in hand go back where the panel has them.
  rt.input().DragStart(M_::Tranny(1));
  rt.input().MoveTo({300, 100});
  // What is still in the hand has not been saved, since a drop writes the record only at the
  // release. Entering again therefore puts the transistor back in socket 1, and the slider below
  // back at 45.
  Go("rm_intower");
  Go("mg_portalrenovation");
  EXPECT_EQ(O(M_::Tranny(1)).Parent(), M_::kTrannyGroup);
  EXPECT_EQ(O(M_::Tranny(1)).X(), 34);
  EXPECT_EQ(M().TrannyInHand(), 0);
  rt.input().DragStart(M_::Tuner(1));
  rt.input().MoveTo({200, O(M_::Tuner(1)).Y()});
  Go("rm_intower");
  Go("mg_portalrenovation");
  EXPECT_EQ(O(M_::Tuner(1)).X(), 45);
  EXPECT_EQ(M().TunerInHand(), 0);
  // A new drag must work after the interrupted ones; it would be refused if the module still
  // counted something as in hand.
  DropAt(1, {120, 314});
  Let(0.21);
  ExpectSockets({0, 2, 1, 3, 0});
  EXPECT_FALSE(Locked());

  // Kept across a reload too.
  ReloadChapter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_portalrenovation");
  ExpectSockets({0, 2, 1, 3, 0});
  EXPECT_EQ(O(M_::Tranny(1)).X(), 120);
}

TEST_F(PortalTest, APanelSavedSolvedWinsOnEntry) {
  Go("rm_intower");
  EnterWith(Panel(kTarget));
  rt.Settle(20);
  EXPECT_EQ(Pr()["done"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearvillage");
}

TEST_F(PortalTest, AWinLeftBeforeItsVideoIsRecordedOnce) {
  EnterWith(Panel(kTarget));
  // Early in the win, before the video. Leaving now records the win at once, and the tower entered
  // next has already lost its gate.
  Let(0.5);
  Go("rm_intower");
  EXPECT_EQ(Pr()["done"], 1);
  EXPECT_FALSE(Exists("gmg_intower_portalrenovation"));
  EXPECT_FALSE(Locked());
  // Long enough for the whole win sequence; the room must still be the tower, so nothing left over
  // has carried the player on to the village.
  rt.Settle(20);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_intower");
}

TEST_F(PortalTest, DamagedSavedPanelsStartFromTheStartPanel) {
  rt::Value two_in_one = M_::StartState();
  two_in_one[1] = rt::Value::array({3, 3, 0, 1, 0});
  rt::Value big = M_::StartState();
  // A whole number, but far beyond the slider's end at 320.
  big[3][0] = 4000;
  const std::vector<rt::Value> bad = {two_in_one, big, rt::Value::array({1}), rt::Value("start")};
  for (const rt::Value& state : bad) {
    Pr()["state"] = state;
    ReloadChapter();
    EXPECT_TRUE(Traced("[ mg_portalrenovation ] Load: the saved panel is damaged")) << state.dump();
    EXPECT_EQ(Pr()["state"], M_::StartState()) << state.dump();
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_portalrenovation");
    EXPECT_EQ(O(M_::Tranny(3)).X(), 164);
    EXPECT_EQ(O(M_::Tuner(1)).X(), 45);
    EXPECT_FALSE(Locked());
  }
  // The repaired panel can be played: lamp 3 is lit at the start and goes out.
  Press(M_::Button(3));
  EXPECT_EQ(Saved(0, 3), 0);
}

using PortalReplayTest = PortalBase;

TEST_F(PortalReplayTest, EveryReplayStartsFromTheStartAndEndsWithTheResultWindow) {
  InMenuPlayed("portalrenovation");
  StartMgReplay("portalrenovation");
  EXPECT_EQ(Pr("secret")["state"], M_::StartState());
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("grm_portalrenovation_intower").Input());
  // Leaves a changed lamp behind, so the next replay proves that it begins anew and does not
  // continue the last one.
  Press(M_::Button(3));
  EndReplay();
  StartMgReplay("portalrenovation");
  EXPECT_EQ(Pr("secret")["state"], M_::StartState());
  EXPECT_EQ(O(M_::Lamp(3)).Alpha(), 1);
  rt.Call([&] { M().Skip(); });
  // Skip is refused in a replay; the record keeps 0 and the panel still has to be solved by hand.
  EXPECT_EQ(Pr("secret")["skip"], 0);
  Solve();
  Let(1.1);
  EXPECT_EQ(Pr("secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(rt.scene().TakesInput(M_::Button(1)));
  // In a replay the win ends in the result window with the room unchanged, where the story would
  // have gone on to the village.
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_portalrenovation");
  EXPECT_FALSE(rt::At(State()["progress"], "ext").contains("win_portalrenovation"));
  // Replayed after a win: inert no more.
  EndReplay();
  StartMgReplay("portalrenovation");
  EXPECT_TRUE(rt.scene().TakesInput(M_::Button(1)));
  EXPECT_EQ(Pr("secret")["state"], M_::StartState());
}

}  // namespace
}  // namespace level4_test
