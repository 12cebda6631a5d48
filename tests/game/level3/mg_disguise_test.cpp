// The make-over: the saved record's checks, the panel's categories and tool availability, the
// traced hair lines and a trace that loses the pointer, the powder points over a visit, lenses and
// tattoos in two places, wrong drops, the whole make-over played to its win with what the town
// house and the tower get, the skip, a reset, leaving mid-trace with the visit's time held, a
// damaged save, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level3/mg_disguise/mg_disguise.h"
#include "tests/game/level3/mg3_fixture.h"

namespace level3_test {
namespace {

using game::mg_disguise;

// Feeds hand-built records to the validity check without booting a game. The indices here count
// from 0, while M().Get(group, element) in the later tests counts from 1: state[2][2] is the lens
// count that Get(3, 3) reads.
TEST(DisguiseRules, SavedRecordsAreRangeChecked) {
  auto rec = [](rt::Value state, rt::Value icons = mg_disguise::FreshIcons(), rt::Value skip = 0) {
    return rt::Value{{"skip", skip}, {"state", state}, {"icons", icons}};
  };
  // Takes the state by value, so a case changes its own copy and fresh stays usable for the cases
  // after it.
  auto with = [](rt::Value s, size_t g, size_t e, rt::Value v) {
    s[g][e] = v;
    return s;
  };
  const rt::Value fresh = mg_disguise::FreshState(), solved = mg_disguise::SolvedState();
  // A count must agree with its flags: one lens used in [2][2] goes with one eye marked in [4].
  // Changing just one of the two gives a rejected case below.
  rt::Value one_lens = with(with(fresh, 2, 2, 1), 4, 0, 1);
  rt::Value two_points = fresh;
  // Element 6 pairs a count with five point flags. Points 1 and 3 are set here and add up to the
  // stored 2; the gap at point 2 is allowed.
  two_points[6] = rt::Value::array({2, rt::Value::array({1, 0, 1, 0, 0})});
  // The combing may be marked as done only when both sides are traced. With {1, 0} in the line
  // flags the record contradicts itself. The reverse, a traced line without the finished step, is
  // an ordinary state in mid-game.
  rt::Value combed_one_line = with(fresh, 0, 0, 1);
  combed_one_line[8] = rt::Value::array({1, 0});
  // The cases change one thing at a time, so a failing one points at its rule. The icon table is
  // ragged: three rows of three tools and a last row of two, hence the cases with a row missing
  // and with a flag of 2.
  const std::vector<std::pair<rt::Value, bool>> cases = {
      {rec(fresh), true},
      {rec(solved, rt::Value::array({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0}}), 1), true},
      {rec(one_lens), true},
      {rec(two_points), true},
      {rec(fresh, mg_disguise::FreshIcons(), 2), false},
      {rec(with(fresh, 2, 2, 3)), false},    // three lenses
      {rec(with(fresh, 2, 2, 1)), false},    // a lens counted in no eye
      {rec(with(fresh, 3, 1, 1)), false},    // a tattoo counted at no place
      {rec(with(fresh, 0, 0, 2)), false},    // a flag of 2
      {rec(with(fresh, 1, 0, 1)), false},    // powdered without its points
      {rec(combed_one_line), false},         // combed with one line traced
      {rec(with(fresh, 9, 0, 1)), true},     // one dye line alone
      {rec(with(fresh, 0, 0, 0.5)), false},  // no whole number
      {rec(with(fresh, 6, 1, rt::Value::array({1, 1}))), false},
      {rec(with(fresh, 7, 0, "1")), false},
      {rec(rt::Value::array({1, 2, 3})), false},
      {rec(fresh, rt::Value::array({{1, 0, 0}, {1, 0, 0}, {0, 0, 1}})), false},
      {rec(fresh, rt::Value::array({{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 2}})), false},
      {rt::Value{{"skip", 0}, {"state", fresh}}, false},
      {rt::Value::array(), false}};
  for (const auto& [r, ok] : cases) EXPECT_EQ(mg_disguise::ValidRecord(r), ok) << r.dump();
}

inline ho_test::HoChapter DisguiseChapter() {
  ho_test::HoChapter c = Level3Minigames();
  c.plain_rooms.push_back("rm_vitalitytower");
  c.rooms = {"rm_agonianhome", "mg_disguise", "rm_infrontoftower", "rm_vitalitytower"};
  c.progress = {"win_disguise"};
  c.room_objects.push_back({"gmg_agonianhome_disguise", "rm_agonianhome"});
  for (const char* o :
       {"grm_vitalitytower_kingsroad", "grm_vitalitytower_kingsroad_focus", "obj_vitalitytowere_kingsroad_blocked_bbt"})
    c.room_objects.push_back({o, "rm_vitalitytower"});
  c.hidden.push_back("grm_vitalitytower_kingsroad");
  c.hidden.push_back("grm_vitalitytower_kingsroad_focus");
  return c;
}

// Drives the make-over through the pointer and the clock, as a player would, and reads the results
// from the module and the saved record. It does not enter the game by itself, so the replay test
// can start from the extras room instead.
class DisguiseBase : public Mg3Fixture {
 protected:
  // Replaces the chapter the base constructor was given. This has to happen before SetUp, which
  // builds on it.
  DisguiseBase() { chapter_ = DisguiseChapter(); }
  void SetUp() override {
    Mg3Fixture::SetUp();
    // Keeps the hook set by the base and calls it first; assigning a new one alone would drop the
    // base's preparation. The gate then starts without input, so the win test can see it gain
    // input.
    auto inner = setup.before_load;
    setup.before_load = [this, inner](game::common& c) {
      inner(c);
      O("grm_vitalitytower_kingsroad").SetInput(false);
    };
  }
  mg_disguise& M() { return *rt.modules().Get<mg_disguise>("mg_disguise"); }
  // Returns a reference, so tests can plant a state in the save as well as read it. The story's
  // record is "std", the replay's is "secret".
  rt::Value& Dg(const std::string& type = "std") { return Rec("win_disguise", type); }
  void Enter() {
    StartChapter();
    Go("mg_disguise");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_disguise");
  }
  void Move(double x, double y) { rt.input().MoveTo({x, y}); }
  // Shifts the target by d on both axes; the powder steps use 20.
  void Move(mg_disguise::Point p, double d = 0) { Move(p.x + d, p.y + d); }
  void Drop() { rt.input().ReleaseHere(); }
  // The panel moves under a lock of half a second, so 0.51 s is just past its end. A tool must not
  // be pressed earlier.
  void OpenCategory(int n) {
    ASSERT_TRUE(Click(mg_disguise::Category(n)));
    Let(0.51);
    ASSERT_EQ(M().Open_(), n);
    ASSERT_FALSE(Locked());
  }
  // A press on the tool's icon takes it into the hand.
  void Take(int n, int i) {
    const rt::Outcome out = rt.input().Press(mg_disguise::ToolIcon(n, i));
    ASSERT_EQ(out.result, rt::Delivery::Delivered) << mg_disguise::ToolIcon(n, i) << " " << out.receiver;
    ASSERT_FALSE(M().Dragged().empty());
  }
  double SideX(int side) { return O(mg_disguise::HairZone(side)).X(); }
  // Takes the comb (typ 1) or the dye brush (2) and traces the line of a side, the pointer kept
  // on the moving slider; then waits for the step's fade.
  void TraceLine(int typ, int side, bool drop_after = true) {
    // After this returns, both the trace and its fade are over. Pass drop_after as false to keep
    // the tool in hand, for instance to try it on the other side. The category of the hair tools
    // must be open already.
    Take(1, typ);
    // The dye brush is held 20 px further along y than the comb, at the start and all the way down
    // the line.
    const double lift = typ == 2 ? 20 : 0;
    Move(SideX(side), mg_disguise::kSliderStart + lift);
    Let(0.06);
    ASSERT_TRUE(M().Tracing()) << typ << " " << side;
    // Re-aims at the slider every 0.02 s, so the pointer never falls far behind. The bound of 200
    // rounds is 4 s of game time and keeps a stuck trace from looping forever.
    for (int k = 0; k < 200 && M().Tracing(); ++k) {
      Move(SideX(side), O(mg_disguise::Slider(typ, side)).Y() + lift + 15);
      Let(0.02);
    }
    ASSERT_FALSE(M().Tracing());
    // Tracing also stops when the pointer is lost, so the end of the loop proves nothing by
    // itself. The line flag, in group 9 for the comb and 10 for the dye, tells a finished line
    // from a lost one.
    EXPECT_EQ(M().Get(typ == 1 ? 9 : 10, side), 1);
    Let(0.51);
    if (drop_after) Drop();
    ASSERT_FALSE(Locked());
  }
  // Powders the five points in order with one take of the brush. For each it first waits, up to 10
  // s, for the marker to reach the point, since the brush has no effect elsewhere. After the fifth
  // the brush leaves the hand without a release.
  void PowderAll() {
    Take(2, 1);
    for (int p = 1; p <= 5; ++p) {
      for (int k = 0; k < 200 && M().CurPowder() != p; ++k) Let(0.05);
      Move(mg_disguise::PowderPoint(p), 20);
      Let(0.1);
      ASSERT_EQ(M().PowderDone(p), 1) << p;
      Let(0.25);
    }
    Let(0.1);
    ASSERT_FALSE(Locked());
    ASSERT_TRUE(M().Dragged().empty());
  }
  // A tool that acts during the drag taken to a place; the drop follows once its step is made.
  void UseOn(int n, int i, const std::string& place) {
    // The step happens while the button is still held: 0.06 s lets the module notice the tool at
    // its place, 0.6 s covers the fade, and the release comes last. Compare DropOn, where the
    // release itself makes the step.
    Take(n, i);
    Move(O(place).X(), O(place).Y());
    Let(0.06);
    Let(0.6);
    Drop();
    Let(0.01);
    ASSERT_FALSE(Locked()) << place;
  }
  // For tools that act on release, so the wait for the fade stands after the drop rather than
  // before it.
  void DropOn(int n, int i, const std::string& place) {
    Take(n, i);
    Move(O(place).X(), O(place).Y());
    Let(0.06);
    Drop();
    Let(0.6);
    ASSERT_FALSE(Locked()) << place;
  }
  // Both eyes are served by one take. The tool is already gone from the hand after the second
  // lens; the closing drop just lets the pointer button go.
  void Lenses() {
    Take(3, 3);
    Move(mg_disguise::LensPoint(1));
    Let(0.06);
    Let(0.6);
    Move(mg_disguise::LensPoint(2));
    Let(0.06);
    Let(0.6);
    Drop();
  }
  void Tattoos() {
    UseOn(4, 1, mg_disguise::TattooPlace(1));
    Take(4, 2);
    for (int k = 2; k <= 3; ++k) {
      Move(O(mg_disguise::TattooPlace(k)).X(), O(mg_disguise::TattooPlace(k)).Y());
      Let(0.06);
      Let(0.6);
    }
    Drop();
  }
  // Every step but the last tattoo of tattoo pen 2.
  void AllButLast() {
    // The order matters: the comb makes the dye brush available, and the tattoo pens stay grey
    // until the powdering is done. It ends with pen 2 still held and its first place,
    // TattooPlace(2), tattooed, so a caller finishes the make-over by moving to TattooPlace(3).
    OpenCategory(1);
    TraceLine(1, 1);
    TraceLine(1, 2);
    TraceLine(2, 1);
    TraceLine(2, 2);
    DropOn(1, 3, mg_disguise::Hair(3, 1));
    OpenCategory(2);
    PowderAll();
    UseOn(2, 2, mg_disguise::kEyes);
    UseOn(2, 3, mg_disguise::kEyes);
    OpenCategory(3);
    DropOn(3, 1, mg_disguise::kLips);
    DropOn(3, 2, mg_disguise::kFace);
    Lenses();
    OpenCategory(4);
    UseOn(4, 1, mg_disguise::TattooPlace(1));
    Take(4, 2);
    Move(O(mg_disguise::TattooPlace(2)).X(), O(mg_disguise::TattooPlace(2)).Y());
    Let(0.66);
  }
  // Step sounds started since t0.
  size_t StepSounds(double t0) {
    // The start time keeps out step sounds from earlier parts of a test; take t0 right before the
    // step to be measured.
    size_t n = 0;
    for (const rt::Playing& p : rt.sound().Active())
      if (p.path.find("mg_disguise/audio/aud_transform_") != std::string::npos && p.started >= t0) ++n;
    return n;
  }
  double Now() { return rt.clock().Now(); }
  // Usable and Spent each check input and colour together, so an icon that is grey but still takes
  // presses fails both. Spent covers a tool that is not available yet as well as one used up.
  bool Usable(const std::string& icon) { return O(icon).Input() && O(icon).GetColor().r == 1; }
  bool Spent(const std::string& icon) { return !O(icon).Input() && std::abs(O(icon).GetColor().r - 0.4) < 1e-9; }
};

class DisguiseTest : public DisguiseBase {
 protected:
  void SetUp() override {
    DisguiseBase::SetUp();
    Enter();
  }
};

TEST_F(DisguiseTest, AFreshStartOffersTheCombThePowderBrushAndTheLensTool) {
  EXPECT_EQ(Dg()["state"], mg_disguise::FreshState());
  EXPECT_EQ(Dg()["icons"], mg_disguise::FreshIcons());
  EXPECT_EQ(Dg()["start"], 1);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(Usable(mg_disguise::Category(n))) << n;
    for (int i = 1; i <= mg_disguise::ToolCount(n); ++i) {
      const bool usable = (n == 1 && i == 1) || (n == 2 && i == 1) || (n == 3 && i == 3);
      EXPECT_EQ(Usable(mg_disguise::ToolIcon(n, i)), usable) << n << i;
      EXPECT_EQ(Spent(mg_disguise::ToolIcon(n, i)), !usable) << n << i;
      // With no category open the icons wait at x = -80, outside the panel, yet their availability
      // is already set.
      EXPECT_EQ(O(mg_disguise::ToolIcon(n, i)).X(), -80);
    }
  }
  EXPECT_EQ(M().Open_(), 0);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_TRUE(rt.sound().IsPlaying(mg_disguise::kEnv));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_mg_mus"));
  EXPECT_FALSE(Locked());
}

TEST_F(DisguiseTest, CategoriesOpenCloseAndSwapUnderAHalfSecondLock) {
  ASSERT_TRUE(Click(mg_disguise::Category(1)));
  EXPECT_TRUE(Locked());
  Let(0.51);
  EXPECT_FALSE(Locked());
  // Open icons stand 90 px apart: the third at 228, the second, checked further down, at 138.
  EXPECT_EQ(O(mg_disguise::ToolIcon(1, 3)).X(), 228);
  // Another category: both sounds, the old icons back and the new ones out.
  ASSERT_TRUE(Click(mg_disguise::Category(4)));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level3/mg_disguise/audio/aud_openmakeupinv"));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level3/mg_disguise/audio/aud_closemakeupinv"));
  Let(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(M().Open_(), 4);
  EXPECT_EQ(O(mg_disguise::ToolIcon(1, 3)).X(), -80);
  EXPECT_EQ(O(mg_disguise::ToolIcon(4, 2)).X(), 138);
  // Before the powdering both tattoo pens are grey and cannot be taken.
  EXPECT_TRUE(Spent(mg_disguise::ToolIcon(4, 1)));
  EXPECT_EQ(rt.input().Press(mg_disguise::ToolIcon(4, 2)).result, rt::Delivery::NoInput);
  EXPECT_TRUE(M().Dragged().empty());
  // The open one pressed again closes.
  ASSERT_TRUE(Click(mg_disguise::Category(4)));
  Let(0.51);
  EXPECT_EQ(M().Open_(), 0);
  EXPECT_EQ(O(mg_disguise::ToolIcon(4, 1)).X(), -80);
  EXPECT_FALSE(Locked());
}

TEST_F(DisguiseTest, TheCombTracesOneLineATimeAndTheDyeBrushFollows) {
  OpenCategory(1);
  TraceLine(1, 1, false);
  // Each side changes its look as soon as its own line is traced: layer 1 gives way to layer 2.
  // The combing as a whole, Get(1, 1), stays 0 until the second side is done.
  EXPECT_EQ(O(mg_disguise::Hair(1, 1)).Alpha(), 0);
  EXPECT_EQ(O(mg_disguise::Hair(2, 1)).Alpha(), 1);
  EXPECT_EQ(M().Get(1, 1), 0);
  // Still in hand, the comb does nothing on the other side.
  Move(SideX(2), mg_disguise::kSliderStart);
  Let(0.3);
  EXPECT_FALSE(M().Tracing());
  Drop();
  EXPECT_TRUE(M().Dragged().empty());
  TraceLine(1, 2);
  EXPECT_EQ(M().Get(1, 1), 1);
  EXPECT_TRUE(Spent(mg_disguise::ToolIcon(1, 1)));
  EXPECT_TRUE(Usable(mg_disguise::ToolIcon(1, 2)));
  // The saved icon row follows: comb spent, dye brush offered, third tool still waiting.
  EXPECT_EQ(Dg()["icons"][0], rt::Value::array({0, 1, 0}));
}

TEST_F(DisguiseTest, ATraceThatLosesThePointerStartsItsLineOver) {
  OpenCategory(1);
  Take(1, 1);
  Move(SideX(1), mg_disguise::kSliderStart);
  Let(0.06);
  ASSERT_TRUE(M().Tracing());
  // The pointer rests at 240 while the slider moves past it. The trace goes on, because the
  // distance is still within the 100 px allowed.
  Move(SideX(1), 240);
  Let(0.3);
  ASSERT_TRUE(M().Tracing());
  EXPECT_GT(O(mg_disguise::Slider(1, 1)).Y(), 240);
  // More than 100 px off the moving point.
  Move(SideX(1), 500);
  Let(0.02);
  EXPECT_FALSE(M().Tracing());
  // Slider and line crop both return to their starting values: a lost trace is begun anew, not
  // resumed.
  EXPECT_EQ(O(mg_disguise::Slider(1, 1)).Y(), mg_disguise::kSliderStart);
  EXPECT_EQ(O(mg_disguise::Line(1, 1)).Raw()->extra().crop->y, -370);
  // Back on the top: the same comb starts it again.
  Move(SideX(1), mg_disguise::kSliderStart);
  Let(0.06);
  EXPECT_TRUE(M().Tracing());
  EXPECT_FALSE(Locked());
}

TEST_F(DisguiseTest, PowderPointsKeepOverAVisitAndAResetClearsThem) {
  OpenCategory(2);
  Take(2, 1);
  EXPECT_EQ(M().CurPowder(), 1);
  for (int p = 1; p <= 2; ++p) {
    for (int k = 0; k < 100 && M().CurPowder() != p; ++k) Let(0.05);
    Move(mg_disguise::PowderPoint(p), 20);
    Let(0.4);
  }
  EXPECT_EQ(M().Get(7, 1), 2);
  // Each powdered point adds 0.2 to the layer's opacity: two points give 0.4 and the third, after
  // the return to the room, 0.6.
  EXPECT_NEAR(O(mg_disguise::kPowder).Alpha(), 0.4, 1e-9);
  // A point is powdered only while the marker stands on it.
  Move(mg_disguise::PowderPoint(4), 20);
  for (int k = 0; k < 100 && M().CurPowder() != 3; ++k) Let(0.05);
  Let(0.3);
  EXPECT_EQ(M().PowderDone(4), 0);
  Drop();
  Go("rm_agonianhome");
  Go("mg_disguise");
  EXPECT_NEAR(O(mg_disguise::kPowder).Alpha(), 0.4, 1e-9);
  Take(2, 1);
  for (int k = 0; k < 100 && M().CurPowder() != 3; ++k) Let(0.05);
  Move(mg_disguise::PowderPoint(3), 20);
  Let(0.4);
  EXPECT_NEAR(O(mg_disguise::kPowder).Alpha(), 0.6, 1e-9);
  Drop();
  // The reset clears the record at once, while the picture takes the locked half second to fade.
  // That is why the count is checked before the wait and the opacity after it.
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(M().Get(7, 1), 0);
  Let(0.51);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(mg_disguise::kPowder).Alpha(), 0);
  EXPECT_EQ(Dg()["state"], mg_disguise::FreshState());
}

TEST_F(DisguiseTest, LensesAndTattooPenTwoStayInHandForTheSecondPlace) {
  OpenCategory(3);
  const double t0 = Now();
  Take(3, 3);
  // Starts with eye 2 to show that the places may be served in either order. Get(5, eye) marks the
  // eye, Get(3, 3) counts the lenses used.
  Move(mg_disguise::LensPoint(2));
  Let(0.06);
  EXPECT_EQ(M().Get(5, 2), 1);
  EXPECT_TRUE(Locked());
  Let(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(M().Dragged(), mg_disguise::DragObject("eylense"));
  Move(mg_disguise::LensPoint(1));
  Let(0.06);
  EXPECT_EQ(M().Get(3, 3), 2);
  Let(0.6);
  EXPECT_TRUE(M().Dragged().empty());
  EXPECT_EQ(StepSounds(t0), 0u);
  EXPECT_TRUE(Spent(mg_disguise::ToolIcon(3, 3)));
  Drop();
  // Tattoo pen 2 after the powdering: silent at its first place, the step sound at the second.
  OpenCategory(2);
  PowderAll();
  OpenCategory(4);
  const double t1 = Now();
  Take(4, 2);
  Move(O(mg_disguise::TattooPlace(3)).X(), O(mg_disguise::TattooPlace(3)).Y());
  Let(0.06);
  // Place 1 belongs to the first pen, so the flags of group 6 begin at place 2: TattooPlace(3) is
  // element 2.
  EXPECT_EQ(M().Get(6, 2), 1);
  EXPECT_EQ(StepSounds(t1), 0u);
  Let(0.6);
  EXPECT_EQ(M().Dragged(), mg_disguise::DragObject("pen_3"));
  Move(O(mg_disguise::TattooPlace(2)).X(), O(mg_disguise::TattooPlace(2)).Y());
  Let(0.06);
  EXPECT_EQ(M().Get(4, 2), 2);
  EXPECT_EQ(StepSounds(t1), 1u);
  Let(0.6);
  EXPECT_TRUE(M().Dragged().empty());
  EXPECT_FALSE(Locked());
}

TEST_F(DisguiseTest, ADropOffItsTargetIsAWrongUseAndChangesNothing) {
  OpenCategory(2);
  PowderAll();
  OpenCategory(3);
  const rt::Value before = Dg()["state"];
  Take(3, 1);
  Move(300, 500);
  Drop();
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_wrong"));
  EXPECT_EQ(Dg()["state"], before);
  // The tool in the picture vanishes at the drop, but the hand counts as full a little longer; a
  // new take has to wait until Dragged() is empty.
  EXPECT_EQ(O(mg_disguise::DragObject("lipstick")).Alpha(), 0);
  EXPECT_FALSE(Locked());
  Let(0.25);
  EXPECT_TRUE(M().Dragged().empty());
  DropOn(3, 1, mg_disguise::kLips);
  EXPECT_EQ(M().Get(3, 1), 1);
  EXPECT_EQ(O("spr_disguise_lips").Alpha(), 1);
}

TEST_F(DisguiseTest, PlayedThroughItWinsAndOpensTheRoadFromTheTower) {
  AllButLast();
  EXPECT_EQ(M().Get(4, 2), 1);
  Move(O(mg_disguise::TattooPlace(3)).X(), O(mg_disguise::TattooPlace(3)).Y());
  Let(0.06);
  EXPECT_TRUE(Locked());
  // The timeline of the win: the last tattoo locks the input, its fade takes half a second, then
  // the sound plays with the win still unsaved. The record is marked done 1 s later, and the
  // return to the town house follows.
  Let(0.5);
  // The last fade ends: the win sound, 1 s later the win.
  EXPECT_TRUE(M().Winning());
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level2/mg_ondoor/audio/aud_win_mg_fx"));
  EXPECT_NE(Dg()["done"], 1);
  Drop();
  Let(1.0);
  EXPECT_EQ(Dg()["done"], 1);
  EXPECT_EQ(Dg()["state"], mg_disguise::SolvedState());
  // Set because no skip was used; the skip test finds this entry absent while playedgames is still
  // set.
  EXPECT_EQ(State()["noskipgames"]["win_disguise"], 1);
  EXPECT_EQ(State()["playedgames"]["win_disguise"], 1);
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_agonianhome");
  EXPECT_FALSE(Exists("gmg_agonianhome_disguise"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O("int_button_skip").Visible());
  // The road from the tower opens at its next visit.
  EXPECT_TRUE(Exists("obj_vitalitytowere_kingsroad_blocked_bbt"));
  Go("rm_vitalitytower");
  EXPECT_FALSE(Exists("obj_vitalitytowere_kingsroad_blocked_bbt"));
  EXPECT_TRUE(O("grm_vitalitytower_kingsroad").Input());
  EXPECT_EQ(O("grm_vitalitytower_kingsroad").Alpha(), 1);
  // A reload replays both for their rooms; the won make-over is not entered again.
  ReloadChapter();
  Go("mg_disguise");
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_agonianhome");
  EXPECT_FALSE(Exists("gmg_agonianhome_disguise"));
}

TEST_F(DisguiseTest, SkipWithACategoryOpenFadesEveryMissingLayerInAndWins) {
  OpenCategory(1);
  TraceLine(1, 1);
  OpenCategory(3);
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Dg()["skip"], 1);
  // The solved state is written at the moment of the skip, before any layer has faded, so the
  // record runs ahead of the picture for half a second.
  EXPECT_EQ(Dg()["state"], mg_disguise::SolvedState());
  EXPECT_EQ(M().Open_(), 0);
  EXPECT_TRUE(Locked());
  Let(0.49);
  EXPECT_FALSE(M().Winning());
  for (const std::string& l : {mg_disguise::FaceLayer(4), std::string(mg_disguise::kPinned),
                               std::string("spr_disguise_lips"), mg_disguise::Eye(2), mg_disguise::Tattoo(3)})
    EXPECT_GT(O(l).Alpha(), 0.9) << l;
  // Both looks of the loose hair must go, the combed left over from side 1 and the untouched one
  // of side 2, since the pinned hair takes their place.
  EXPECT_LT(O(mg_disguise::Hair(2, 1)).Alpha(), 0.1);
  EXPECT_LT(O(mg_disguise::Hair(1, 2)).Alpha(), 0.1);
  Let(0.02);
  EXPECT_TRUE(M().Winning());
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level2/mg_ondoor/audio/aud_win_mg_fx"));
  Let(1.0);
  EXPECT_EQ(Dg()["done"], 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_disguise"));
  EXPECT_EQ(State()["playedgames"]["win_disguise"], 1);
  Let(2);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_agonianhome");
  EXPECT_FALSE(Locked());
}

TEST_F(DisguiseTest, EnteredWithEveryStepMadeItWinsAtOnce) {
  // Plants a save in which the steps are complete but the win was never recorded. The skip flag
  // stays 0, so the win counts as one without a skip.
  Dg()["state"] = mg_disguise::SolvedState();
  Dg()["icons"] = rt::Value::array({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0}});
  // The reload enters it, and the win runs without a step more.
  ReloadChapter();
  Let(2);
  EXPECT_EQ(Dg()["done"], 1);
  EXPECT_EQ(Dg()["skip"], 0);
  EXPECT_EQ(State()["noskipgames"]["win_disguise"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_agonianhome");
  EXPECT_FALSE(Locked());
}

TEST_F(DisguiseTest, LeftMidTraceNothingRunsOnAndTheVisitsTimeHolds) {
  const char* timer = game::common_impl::kAchievTimer;
  ASSERT_TRUE(rt.clock().TimerRunning(timer));
  OpenCategory(1);
  Take(1, 1);
  Move(SideX(1), mg_disguise::kSliderStart);
  Let(0.06);
  ASSERT_TRUE(M().Tracing());
  Let(0.2);
  Go("rm_agonianhome");
  EXPECT_FALSE(M().Tracing());
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt.clock().TimerRunning(timer));
  // The time left is stored when the room is left. The 30 s spent outside must not be taken from
  // it, and the tolerance of 1.1 s on the return is far too small to hide them.
  const double left = rt::Num(State()["start_room"][0][2]);
  EXPECT_LT(left, 600);
  Let(30);
  // A half-traced line is not kept: neither its flag nor the slider's place survives leaving.
  EXPECT_EQ(M().Get(9, 1), 0);
  EXPECT_EQ(O(mg_disguise::Slider(1, 1)).Y(), mg_disguise::kSliderStart);
  Go("mg_disguise");
  // Back again: the time goes on from where it stood, the panel as it was left.
  EXPECT_TRUE(rt.clock().TimerRunning(timer));
  EXPECT_NEAR(O(timer).Remaining(), left, 1.1);
  EXPECT_EQ(M().Open_(), 1);
  EXPECT_TRUE(M().Dragged().empty());
  // No category is opened first, since the panel came back open; the line can be traced from its
  // top as usual.
  TraceLine(1, 1);
}

TEST_F(DisguiseTest, ADamagedSaveIsTracedAndStartsFromTheStart) {
  OpenCategory(2);
  // Powdered beforehand so that the fallback shows: a layer left over from the old state would
  // fail the opacity check below.
  PowderAll();
  // Three kinds of damage: an array of the wrong shape, a value that is no array, and a
  // well-shaped state with a lens count of 7, out of range.
  const std::vector<rt::Value> bad = {rt::Value::array({1}), "x", [] {
                                        rt::Value s = mg_disguise::FreshState();
                                        s[2][2] = 7;
                                        return s;
                                      }()};
  for (const rt::Value& state : bad) {
    Dg()["state"] = state;
    ReloadChapter();
    EXPECT_TRUE(Traced("[ mg_disguise ] Load: the saved make-over is damaged")) << state.dump();
    EXPECT_EQ(Dg()["state"], mg_disguise::FreshState()) << state.dump();
    EXPECT_EQ(game::GetCurrentRoom(rt), "mg_disguise");
    EXPECT_EQ(O(mg_disguise::kPowder).Alpha(), 0);
    EXPECT_TRUE(Usable(mg_disguise::ToolIcon(2, 1)));
    EXPECT_FALSE(Locked());
  }
}

using DisguiseReplayTest = DisguiseBase;

TEST_F(DisguiseReplayTest, AReplayEndsWithTheResultWindowAndStartsAfreshNextTime) {
  InMenuPlayed("disguise");
  StartMgReplay("disguise");
  EXPECT_EQ(Dg("secret")["state"], mg_disguise::FreshState());
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("grm_disguise_agonianhome").Input());
  // A replay cannot be skipped: the button is hidden, and a direct call leaves the flag at 0 and
  // the make-over still to be played.
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Dg("secret")["skip"], 0);
  AllButLast();
  Move(O(mg_disguise::TattooPlace(3)).X(), O(mg_disguise::TattooPlace(3)).Y());
  Let(0.6);
  Drop();
  Let(1.1);
  EXPECT_EQ(Dg("secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_disguise");
  // The replay's win stays in its own record; the story must not count the make-over as done
  // because of it.
  EXPECT_FALSE(Std().contains("win_disguise") && rt::Num(Std()["win_disguise"]["done"]) == 1);
  EndReplay();
  StartMgReplay("disguise");
  EXPECT_EQ(Dg("secret")["state"], mg_disguise::FreshState());
  EXPECT_EQ(O(mg_disguise::kPinned).Alpha(), 0);
  EXPECT_EQ(O("spr_disguise_lips").Alpha(), 0);
  EXPECT_EQ(O(mg_disguise::Hair(1, 1)).Alpha(), 1);
  // The first replay ended with category 4 open. Unlike a return during the story, which keeps the
  // panel as it was, a new replay begins with it closed.
  EXPECT_EQ(M().Open_(), 0);
  EXPECT_EQ(O(mg_disguise::ToolIcon(4, 1)).X(), -80);
  EXPECT_TRUE(Usable(mg_disguise::Category(4)));
}

}  // namespace
}  // namespace level3_test
