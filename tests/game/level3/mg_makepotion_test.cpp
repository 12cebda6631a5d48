// The potion brewing: the recipe, the zones and the saved board's checks; each tool's rule, the
// right and wrong mixtures, the pestle's and the tubes' refusals, the touch devices' test point,
// reset and skip, the win by play with the potion taken back to the office, leaving in the middle
// of an action or of the win, a missing animation, damaged saves, and the replay from the extras
// room.
#include <string>
#include <vector>

#include "game/levels/level3/mg_makepotion/mg_makepotion.h"
#include "game/shared/interface/interface.h"
#include "tests/game/ho_chapter_fixture.h"

namespace level3_test {
namespace {

using game::mg_makepotion;
using M_ = mg_makepotion;

TEST(PotionRules, TubesAndBowlsAreHitStrictlyInsideTheirZones) {
  struct Case {
    double x, y;
    int tube;  // the first tube whose zone holds the point, 0 for none
  };
  // Tube 1 is centred on x 205 and reaches 50 to each side. The edge itself is outside: 255
  // misses, 254.9 hits.
  const std::vector<Case> cases = {{205, 297, 1},   {127, 388, 2}, {712, 297, 3}, {813, 388, 4}, {255, 297, 0},
                                   {254.9, 297, 1}, {205, 197, 0}, {160, 300, 1}, {160, 450, 2}, {500, 300, 0}};
  for (const Case& c : cases) {
    // The search stops at the first hit because the zones of tubes 1 and 2 overlap, and the lower
    // number takes precedence.
    int hit = 0;
    for (int t = 1; t <= 4 && hit == 0; ++t)
      if (M_::InTube(t, {c.x, c.y})) hit = t;
    EXPECT_EQ(hit, c.tube) << c.x << " " << c.y;
  }
  // The bowls are tested 10 px to the left of the point.
  EXPECT_TRUE(M_::InBowl(M_::kStarDust, {718, 539}));
  // 683 is tested as 673 and misses, while 742 is tested as 732 and hits.
  EXPECT_FALSE(M_::InBowl(M_::kStarDust, {683, 539}));
  EXPECT_TRUE(M_::InBowl(M_::kStarDust, {742, 539}));
  EXPECT_TRUE(M_::InBowl(M_::kSilverDust, {657, 580}));
  EXPECT_FALSE(M_::InBowl(M_::kSilverDust, {718, 539}));
  // A tube's code is its powder times ten plus its water. Powders are 1 red, 2 yellow, 3 star
  // dust, 4 silver dust; waters are 5 sun water and 6 plain water. Tube 1 therefore needs red
  // powder and plain water: 10 + 6 = 16.
  const int wins[4] = {16, 26, 35, 45}, anims[4] = {2, 1, 4, 3};
  for (int t = 1; t <= 4; ++t) {
    EXPECT_EQ(M_::WinCode(t), wins[t - 1]);
    EXPECT_EQ(M_::AnimNumber(t), anims[t - 1]);
  }
  // The animations are numbered in another order than the tubes, so tube 1 plays the sequence
  // whose name carries a 2. Build such names through TubeSequence and not from the tube's number.
  EXPECT_EQ(M_::TubeSequence(1, "activation"), "func_testtube_2_activation");
}

// Builds a whole record for the rule tests. Inside the fixtures below, Rec means their own lookup
// of a live record instead.
rt::Value Rec(rt::Value state, int skip = 0) { return {{"skip", skip}, {"state", std::move(state)}}; }
// The cup is a pair: which flower it holds (0 none, 1 red, 2 yellow) and whether it is ground. The
// spoon holds 0, 3 or 4, and the flower fields are 1 for a flower still on the plate.
rt::Value Board(rt::Value tubes, rt::Value cup, int spoon, int red, rt::Value yellow) {
  return {{"testtubes", std::move(tubes)},
          {"cup", std::move(cup)},
          {"spoon", spoon},
          {"red_flower", red},
          {"moonflowers", std::move(yellow)}};
}

TEST(PotionRules, SavedBoardsAreRangeCheckedAndEachFlowerLiesInOnePlace) {
  // y4 has all four yellow flowers on the plate and y0 none of them, so a board with y0 must
  // account for them in the mortar or in a tube.
  const rt::Value y4 = {1, 1, 1, 1}, y0 = {0, 0, 0, 0}, none = {0, 0, 0, 0};
  // A finished tube, code 7, has used up its flower. So {7, 10, 0, 0} is refused: tube 1 has
  // already taken the red flower that tube 2 claims as powder. In the same way tube 2 at 7 rules
  // out a yellow flower left on the plate. Dust has no such limit.
  const std::vector<std::pair<rt::Value, bool>> cases = {
      {Rec(M_::StartState()), true},
      {Rec(M_::SolvedState(), 1), true},
      // Finished tubes, a powder, a water, whole yellow flowers in the mortar.
      {Rec(Board({7, 0, 30, 6}, {2, 0}, 4, 0, {0, 1, 0, 1})), true},
      {Rec(Board({10, 20, 0, 0}, {0, 0}, 0, 0, y0)), true},
      {Rec(Board(none, {2, 1}, 0, 1, y0)), true},
      {Rec(Board({0, 7, 7, 7}, {1, 1}, 3, 0, y0)), true},
      // Out of range or of the wrong kind.
      {Rec(M_::StartState(), 2), false},
      {Rec(Board({0, 0, 0, 8}, {0, 0}, 0, 1, y4)), false},
      {Rec(Board({0, 0, 0, 51}, {0, 0}, 0, 1, y4)), false},
      {Rec(Board({0, 0, 0, -1}, {0, 0}, 0, 1, y4)), false},
      {Rec(Board({0, 0, 0, 3}, {0, 0}, 0, 1, y4)), false},
      {Rec(Board({0, 0, 0, 0.5}, {0, 0}, 0, 1, y4)), false},
      {Rec(Board({0, 0, 0}, {0, 0}, 0, 1, y4)), false},
      {Rec(Board(none, {3, 0}, 0, 1, y4)), false},
      {Rec(Board(none, {0, 1}, 0, 1, y4)), false},
      {Rec(Board(none, {0, 0}, 2, 1, y4)), false},
      {Rec(Board(none, {0, 0}, 0, 2, y4)), false},
      {Rec(Board(none, {0, 0}, 0, 1, {1, 1, 1})), false},
      {Rec(Board(none, {0, 0}, 0, 1, {1, 1, 1, "1"})), false},
      {Rec("start"), false},
      {rt::Value{{"state", M_::StartState()}}, false},
      // A flower lost or in two places.
      {Rec(Board(none, {0, 0}, 0, 0, y4)), false},
      {Rec(Board(none, {1, 0}, 0, 1, y4)), false},
      {Rec(Board({7, 10, 0, 0}, {0, 0}, 0, 0, y4)), false},
      {Rec(Board(none, {0, 0}, 0, 1, {1, 0, 1, 1})), false},
      {Rec(Board({0, 26, 0, 0}, {2, 1}, 0, 1, y0)), false},
      {Rec(Board({0, 7, 0, 0}, {0, 0}, 0, 1, {1, 0, 0, 0})), false},
      {Rec(Board(none, {2, 0}, 0, 1, y4)), false}};
  for (const auto& [rec, ok] : cases) EXPECT_EQ(M_::ValidRecord(rec), ok) << rec.dump();
}

// ------------------------------------------------------------------------------ in the chapter

ho_test::HoChapter PotionChapter() {
  ho_test::HoChapter c;
  c.level = "level3";
  c.minigame_buttons = true;
  // The potion is the extras room's entry 9.
  c.minigame_tab = {"makepotion"};
  c.minigame_tab_first = 9;
  c.plain_rooms = {"rm_advisorsoffice"};
  c.rooms = {"rm_advisorsoffice", "mg_makepotion"};
  c.progress = {"win_makepotion", "get_purifyingpotion"};
  c.start_room = "rm_advisorsoffice";
  // These are the office objects the finished game acts on: once the potion is taken, the first
  // three are gone and the last one is shown.
  c.room_objects = {{"gmg_advisorsoffice_makepotion", "rm_advisorsoffice"},
                    {"spr_advisorsoffice_desk_bottle2", "rm_advisorsoffice"},
                    {"obj_advisorsoffice_game", "rm_advisorsoffice"},
                    {"obj_advisorsoffice_game_win", "rm_advisorsoffice"}};
  // Starts hidden, so that its alpha of 1 at the end proves the win brought it up.
  c.hidden = {"obj_advisorsoffice_game_win"};
  c.items = {"inv_purifyingpotion"};
  return c;
}

constexpr double kPour = 1.05;    // a pour, a dip or a grinding
// Counted from the end of the pour that completes the tube, so a test waits kPour first and then
// kFinish.
constexpr double kFinish = 2.55;  // a finished tube's mix and activation after its pour
constexpr double kWrong = 1.55;   // a wrong mixture's fade and animation

// Does not start the chapter by itself. PotionTest does that in its SetUp, while the replay tests
// use this class directly and begin from the menu.
class PotionBase : public ho_test::HoChapterFixture {
 protected:
  PotionBase() : HoChapterFixture(PotionChapter()) {}
  mg_makepotion& M() { return *rt.modules().Get<mg_makepotion>("mg_makepotion"); }
  // The chapter keeps its board under "std" and the replay under "secret", so the two never share
  // a state.
  rt::Value& Pt(const std::string& type = "std") { return Rec("win_makepotion", type); }
  std::string Tool(int t, int part = 0) { return M_::ToolObject(t, part); }
  int Code(int tube) { return M().TubeCode(tube); }
  std::vector<int> Codes() { return {Code(1), Code(2), Code(3), Code(4)}; }
  // A tool dragged and dropped onto an object, as the player does it.
  void Put(int tool, const std::string& target, int part = 0) {
    // The drop names its target, so no pointer position has to be set; PutAt is the one that puts
    // the zones to the test.
    rt.input().DragStart(Tool(tool, part));
    rt.input().Drop(Tool(tool, part), target);
  }
  // A tool dropped where the pointer is released.
  void PutAt(int tool, rt::Vec2 at, int part = 0) {
    rt.input().DragStart(Tool(tool, part));
    // The pointer is moved before the release, and the table has to find out from the point which
    // tube or bowl was meant.
    rt.input().MoveTo(at);
    rt.input().ReleaseHere();
  }
  // The spoon dipped into a bowl and, hanging on the pointer, poured into a tube.
  void Spoonful(int dust, int tube) {
    Put(M_::kSpoon, dust == M_::kStarDust ? "spr_makepotion_stardust" : "spr_makepotion_silverdust");
    Let(kPour);
    // After the dip the spoon is still being dragged, so the pour is a drop without a new
    // DragStart. If the dip failed, this assertion ends the helper here and nothing is poured.
    ASSERT_EQ(rt.input().Dragged(), Tool(M_::kSpoon));
    rt.input().Drop(Tool(M_::kSpoon), M_::Tube(tube));
    Let(kPour);
  }
  void YellowPowder() {
    // All four flowers have to go in, as the pestle refuses fewer.
    for (int p = 1; p <= 4; ++p) Put(M_::kYellowFlower, M_::kApplyCup, p);
    Put(M_::kPestle, M_::kApplyCup);
    // The additional 0.2 s is for the pestle's shadow, which comes back after the grinding; until
    // then the input stays locked and the next tool would be refused.
    Let(kPour + 0.2);
  }
  void RedPowder() {
    Put(M_::kRedFlower, M_::kApplyCup);
    Put(M_::kPestle, M_::kApplyCup);
    Let(kPour + 0.2);
  }
  void Pour(int tool, int tube) {
    Put(tool, M_::Tube(tube));
    Let(kPour);
  }
  // Every tube brewed right; the last one's finish starts the win.
  void BrewAll() {
    // The mortar holds one kind of flower at a time, so the red powder is ground and poured before
    // the yellow flowers go in. The codes made are 16, 26, 35 and 45, the last one with the water
    // first.
    RedPowder();
    Pour(M_::kMortar, 1);
    Pour(M_::kWater, 1);
    // A finished tube mixes under the lock, so the next tool has to wait until it is through.
    Let(kFinish);
    YellowPowder();
    Pour(M_::kMortar, 2);
    Pour(M_::kWater, 2);
    Let(kFinish);
    Spoonful(M_::kStarDust, 3);
    Pour(M_::kSunWater, 3);
    Let(kFinish);
    Pour(M_::kSunWater, 4);
    // No wait for the finish here: the callers add kFinish themselves, some of them stopping
    // inside the win that follows.
    Spoonful(M_::kSilverDust, 4);
  }
  // The wrong-use feedback given just now.
  bool Wrong() {
    // Accepts the sound only if it began at the present moment, so ask directly after the drop,
    // before any Let. The small tolerance absorbs rounding in the clock's value.
    for (const auto& p : rt.sound().Active())
      if (p.path == "assets/levels/common/audio/aud_wrong" && p.started >= rt.clock().Now() - 1e-9) return true;
    return false;
  }
  // The trace is asked as well, so a sound that has already ended still counts.
  bool Sounded(const std::string& name) { return Traced("aud_" + name) || Plays(name); }
  bool Plays(const std::string& name) {
    for (const auto& p : rt.sound().Active())
      if (p.path.find(name) != std::string::npos) return true;
    return false;
  }
};

class PotionTest : public PotionBase {
 protected:
  void SetUp() override {
    PotionBase::SetUp();
    StartChapter();
    // Entered through the office and not directly, which makes the office the room to go back to.
    Go("mg_makepotion");
    ASSERT_EQ(game::GetCurrentRoom(rt), "mg_makepotion");
  }
};

TEST_F(PotionTest, EnteredWithTheStartBoardFromTheOffice) {
  EXPECT_EQ(Pt()["state"], M_::StartState());
  EXPECT_EQ(Pt()["start"], 1);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_TRUE(rt.sound().IsPlaying(M_::kHomeEnv));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_mg_mus"));
  EXPECT_EQ(C().GetPrevRoom(), "rm_advisorsoffice");
  EXPECT_EQ(O(M_::kPotion).Alpha(), 0);
  EXPECT_FALSE(O(M_::kPotion).Input());
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(O(Tool(M_::kYellowFlower, p)).Input());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().Game_().hint["get_purifyingpotion"].get_obj, "spr_makepotion_purifyingpotion");
  // The table has no hint of its own under the game's name; the hint belongs to taking the potion.
  EXPECT_EQ(C().Game_().hint.count("win_makepotion"), 0u);
}

TEST_F(PotionTest, PowderFirstOrWaterFirstFinishesATubeUnderTheLock) {
  // Tube 3: star dust, then sun water.
  Spoonful(M_::kStarDust, 3);
  // 30 is star dust alone: the tens hold the powder and the units are still empty.
  EXPECT_EQ(Code(3), 30);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(M_::TubePowder(3, 3)).Alpha(), 1);
  EXPECT_EQ(O(Tool(M_::kSpoon)).Parent(), M_::kTable);
  Put(M_::kSunWater, M_::Tube(3));
  // The lock comes with the drop that completes a pair and lasts through the pour and the mixing.
  // After the spoonful before it the table was free again.
  EXPECT_TRUE(Locked());
  Let(kPour);
  // The pair 35 is turned into 7 by the end of the pour, while the mixing is still to be seen. The
  // record is ahead of the picture from here on.
  EXPECT_EQ(Code(3), 7);
  EXPECT_TRUE(Locked());
  Let(kFinish);
  EXPECT_FALSE(Locked());
  // Frame 400 is where a finished tube's activation comes to rest. It stands in for the tube,
  // whose own picture is hidden.
  EXPECT_EQ(O(M_::Activation(3)).Frame(), 400);
  EXPECT_EQ(O(M_::Activation(3)).Alpha(), 1);
  EXPECT_EQ(O(M_::Tube(3)).Alpha(), 0);
  // Tube 4: sun water, then silver dust.
  Pour(M_::kSunWater, 4);
  EXPECT_EQ(Code(4), 5);
  Spoonful(M_::kSilverDust, 4);
  EXPECT_TRUE(Locked());
  Let(kFinish);
  EXPECT_EQ(Codes(), (std::vector<int>{0, 0, 7, 7}));
  EXPECT_FALSE(Locked());
  // A finished tube takes nothing more.
  Put(M_::kWater, M_::Tube(3));
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(Code(3), 7);
}

TEST_F(PotionTest, ASecondPowderOrWaterIsRefusedAndTheToolKeepsItsLoad) {
  Spoonful(M_::kStarDust, 1);
  ASSERT_EQ(Code(1), 30);
  Put(M_::kSpoon, "spr_makepotion_silverdust");
  Let(kPour);
  rt.input().Drop(Tool(M_::kSpoon), M_::Tube(1));
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Locked());
  // The refusal costs nothing: the spoon returns to the table and the silver dust stays in it,
  // visible as before.
  EXPECT_EQ(M().SpoonLoad(), M_::kSilverDust);
  EXPECT_EQ(O("spr_makepotion_spoon_silverdust").Alpha(), 1);
  EXPECT_EQ(O(Tool(M_::kSpoon)).Parent(), M_::kTable);
  Pour(M_::kSunWater, 2);
  Put(M_::kWater, M_::Tube(2));
  EXPECT_TRUE(Wrong());
  // The second water is not added to the first: the code remains 5 and does not become 11 or 6.
  EXPECT_EQ(Code(2), 5);
  // Ground powder is kept when refused.
  RedPowder();
  Put(M_::kMortar, M_::Tube(1));
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(M().CupContent(), 1);
  EXPECT_TRUE(M().CupGround());
  // A mortar without powder pours nothing.
  Pour(M_::kMortar, 4);
  // Tube 4 takes the red powder although it needs silver dust. A mixture is judged when powder and
  // water have met, not when the first of them goes in.
  EXPECT_EQ(Code(4), 10);
  Pour(M_::kMortar, 3);
  // The mortar was emptied into tube 4 just before, so there is nothing left for tube 3.
  EXPECT_EQ(Code(3), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(PotionTest, ThePestleGrindsOnlyAWholeRedFlowerOrAllFourYellowOnes) {
  // Nothing in the mortar.
  Put(M_::kPestle, M_::kApplyCup);
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Locked());
  // Three yellow flowers in, one left on the plate.
  for (int p = 1; p <= 3; ++p) Put(M_::kYellowFlower, M_::kApplyCup, p);
  EXPECT_EQ(M().CupContent(), 2);
  EXPECT_EQ(O(M_::CupYellow(2)).Alpha(), 1);
  // A flower in the mortar is shown by the mortar's own picture; the one on the plate must stop
  // taking input or it could be used twice.
  EXPECT_FALSE(O(Tool(M_::kYellowFlower, 2)).Input());
  Put(M_::kPestle, M_::kApplyCup);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(M().CupGround());
  // The red flower does not join yellow ones.
  Put(M_::kRedFlower, M_::kApplyCup);
  EXPECT_TRUE(M().RedOnPlate());
  // The refused flower is back on the plate in the record at once, while its shadow needs up to
  // 0.2 s to return.
  EXPECT_EQ(O("spr_makepotion_mourningflower_sh").Alpha(), 0);
  Let(0.2);
  EXPECT_EQ(O("spr_makepotion_mourningflower_sh").Alpha(), 1);
  // Dropped beside the mortar, a flower stays on the plate.
  PutAt(M_::kYellowFlower, {900, 150}, 4);
  EXPECT_TRUE(M().YellowOnPlate(4));
  EXPECT_EQ(O(Tool(M_::kYellowFlower, 4)).Parent(), M_::kPlate);
  Put(M_::kYellowFlower, M_::kApplyCup, 4);
  Put(M_::kPestle, M_::kApplyCup);
  EXPECT_TRUE(Locked());
  // The mortar is hidden during the grinding because the action animation is shown in its place;
  // both were visible at once otherwise.
  EXPECT_EQ(O(Tool(M_::kMortar)).Alpha(), 0);
  Let(kPour);
  EXPECT_EQ(O(M_::kAction).Alpha(), 0);
  EXPECT_EQ(O("spr_makepotion_cup_moonflower_powder").Alpha(), 1);
  EXPECT_EQ(O(M_::CupYellow(1)).Alpha(), 0);
  EXPECT_TRUE(Locked());  // until the pestle's shadow is back
  Let(0.2);
  EXPECT_FALSE(Locked());
  // The saved pair says yellow and ground, which is what a reload needs to show the powder instead
  // of four flowers.
  EXPECT_EQ(Pt()["state"]["cup"], rt::Value::array({2, 1}));
  // Already ground: refused; the yellow powder takes no red flower either.
  Put(M_::kPestle, M_::kApplyCup);
  EXPECT_FALSE(Locked());
  Put(M_::kRedFlower, M_::kApplyCup);
  EXPECT_TRUE(M().RedOnPlate());
  EXPECT_EQ(O(Tool(M_::kPestle)).Angle(), 0);
}

TEST_F(PotionTest, YellowPowderWithWaterInTubeOneIsThrownAwayAndTheFlowersComeBack) {
  YellowPowder();
  Pour(M_::kMortar, 1);
  EXPECT_EQ(Code(1), 20);
  for (int p = 1; p <= 4; ++p) EXPECT_FALSE(M().YellowOnPlate(p));
  Put(M_::kWater, M_::Tube(1));
  Let(kPour);
  // Yellow powder and water make 26, the code of tube 2, but tube 1 needs 16. The tube is emptied
  // in the record as soon as the pour ends; the fade that follows is for the eye.
  EXPECT_EQ(Code(1), 0);
  EXPECT_TRUE(Locked());
  // The flowers are returned in the record under the lock, before they can be taken again. Without
  // their return tubes 1 and 2 could no longer both be finished.
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(M().YellowOnPlate(p));
  Let(kWrong);
  EXPECT_FALSE(Locked());
  for (int p = 1; p <= 4; ++p) {
    EXPECT_TRUE(O(Tool(M_::kYellowFlower, p)).Input()) << p;
    EXPECT_EQ(O(Tool(M_::kYellowFlower, p)).Alpha(), 1) << p;
  }
  EXPECT_EQ(O(M_::Tube(1)).Alpha(), 1);
  EXPECT_EQ(O(M_::TubeMixWrong(1)).Alpha(), 0);
  EXPECT_EQ(O(M_::Activation(1)).Alpha(), 0);
  EXPECT_EQ(O(M_::TubeWater(1, 6)).Alpha(), 0);
  // Played again at once, right this time.
  YellowPowder();
  Pour(M_::kMortar, 2);
  Pour(M_::kWater, 2);
  Let(kFinish);
  EXPECT_EQ(Code(2), 7);
}

TEST_F(PotionTest, StarDustWithWaterInTubeThreeIsLostAndANewSpoonfulComesAtOnce) {
  Spoonful(M_::kStarDust, 3);
  // 30 + 6 gives 36 where tube 3 needs 35.
  Pour(M_::kWater, 3);
  Let(kWrong);
  EXPECT_EQ(Code(3), 0);
  EXPECT_FALSE(Locked());
  // Dust comes from a bowl that does not run out, so nothing has to be given back and the flowers
  // are untouched.
  EXPECT_TRUE(M().RedOnPlate());
  Spoonful(M_::kStarDust, 3);
  EXPECT_EQ(Code(3), 30);
  // Red powder with sun water in tube 1: the red flower comes back.
  RedPowder();
  Pour(M_::kMortar, 1);
  Pour(M_::kSunWater, 1);
  Let(kWrong);
  // 10 + 5 gives 15 instead of 16, and the one red flower has to return or tube 1 could never be
  // brewed.
  EXPECT_TRUE(M().RedOnPlate());
  EXPECT_TRUE(O(Tool(M_::kRedFlower)).Input());
  EXPECT_EQ(M().CupContent(), 0);
}

TEST_F(PotionTest, WhereTubesOneAndTwoOverlapTheFirstUnfinishedIsTaken) {
  const rt::Vec2 both{165, 350};
  // The point is 40 px from the centre of tube 1 and 38 px from that of tube 2 across, inside the
  // 50 px of both.
  ASSERT_TRUE(M_::InTube(1, both) && M_::InTube(2, both));
  PutAt(M_::kWater, both);
  Let(kPour);
  EXPECT_EQ(Codes(), (std::vector<int>{6, 0, 0, 0}));
  RedPowder();
  PutAt(M_::kMortar, both);
  Let(kPour + kFinish);
  ASSERT_EQ(Code(1), 7);
  // Tube 1 is finished by now and is passed over, so the same point that filled it before now
  // reaches tube 2.
  PutAt(M_::kSunWater, both);
  Let(kPour);
  EXPECT_EQ(Codes(), (std::vector<int>{7, 5, 0, 0}));
  EXPECT_EQ(O(M_::TubeWater(2, 5)).Alpha(), 1);
}

TEST_F(PotionTest, TouchDevicesTestAPointAboveTheFinger) {
  struct Case {
    const char* platform;
    bool tablet;
    double above;
  };
  // The last number is how far above the release point, in pixels, the drop is tested: none on a
  // pc, most on an Android device, and less on an iOS tablet than on an iOS phone.
  const std::vector<Case> cases = {{"pc", false, 0}, {"android", false, 100}, {"ios", false, 75}, {"ios", true, 50}};
  int tube = 0;
  for (const Case& c : cases) {
    ++tube;
    rt.device().platform = c.platform;
    rt.device().tablet = c.tablet;
    // A new tube is used for each case, so no earlier water is in the way. Odd tubes stand at y
    // 297 and even ones at 388.
    const rt::Vec2 centre{tube == 1 ? 205.0 : tube == 2 ? 127.0 : tube == 3 ? 712.0 : 813.0, tube % 2 ? 297.0 : 388.0};
    // Released that far below the tube's zone, the drop reaches the tube on a touch device only.
    PutAt(M_::kSunWater, {centre.x, centre.y + 50 + c.above});
    Let(kPour);
    EXPECT_EQ(Code(tube), 5) << c.platform << c.tablet;
    if (c.above > 0) {
      // The same release is tried again as a pc. For tube 2 it is at y 538: on Android it was
      // tested at 438 and hit, here it is tested where it is and misses. The first case is left
      // out because its point lies inside the zone anyway.
      rt.device().platform = "pc";
      PutAt(M_::kWater, {centre.x, centre.y + 50 + c.above});
      EXPECT_TRUE(Wrong()) << c.platform << c.tablet;
      Let(0.5);
    }
  }
}

TEST_F(PotionTest, AResetWithNothingDoneDoesNothingAndOneLaterPutsEverythingBack) {
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked());
  // Sounded also looks into the trace, so this covers the whole test up to here and not just the
  // present moment.
  EXPECT_FALSE(Sounded("resetmg"));
  RedPowder();
  Pour(M_::kMortar, 1);
  Pour(M_::kWater, 1);
  Let(kFinish);
  for (int p = 1; p <= 2; ++p) Put(M_::kYellowFlower, M_::kApplyCup, p);
  Put(M_::kSpoon, "spr_makepotion_stardust");
  Let(kPour);
  // The spoonful hanging on the pointer is put back by the reset.
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Sounded("resetmg"));
  // The record is back at the start at once, while the objects follow under the lock within 0.55
  // s. A save made in between already holds the clean board.
  EXPECT_EQ(Pt()["state"], M_::StartState());
  // The drag has to be ended by the reset; a spoon still hanging on the pointer could be dropped
  // on the new board.
  EXPECT_EQ(rt.input().Dragged(), "");
  EXPECT_EQ(O(Tool(M_::kSpoon)).Parent(), M_::kTable);
  Let(0.55);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(M_::Tube(1)).Alpha(), 1);
  EXPECT_EQ(O(M_::Activation(1)).Alpha(), 0);
  EXPECT_EQ(O("spr_makepotion_spoon_stardust").Alpha(), 0);
  EXPECT_TRUE(O(Tool(M_::kRedFlower)).Input());
  EXPECT_EQ(O(Tool(M_::kRedFlower)).Alpha(), 1);
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(O(Tool(M_::kYellowFlower, p)).Input()) << p;
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(O(M_::CupYellow(j)).Alpha(), 0) << j;
  // Played from there.
  RedPowder();
  Pour(M_::kMortar, 1);
  // Brewing again shows that record and objects agree: had the flower, the mortar or the tube kept
  // something, the code would not be 10.
  EXPECT_EQ(Code(1), 10);
}

TEST_F(PotionTest, SkipWithTwoTubesFinishedAnimatesTheOtherTwoAndWins) {
  RedPowder();
  Pour(M_::kMortar, 1);
  Pour(M_::kWater, 1);
  Let(kFinish);
  Pour(M_::kSunWater, 4);
  Spoonful(M_::kSilverDust, 4);
  Let(kFinish);
  ASSERT_EQ(Codes(), (std::vector<int>{7, 0, 0, 7}));
  // A flower left in the mortar makes sure that the skip also clears what lies between plate and
  // tube.
  Put(M_::kYellowFlower, M_::kApplyCup, 1);
  rt.Call([&] { M().Skip(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Pt()["skip"], 1);
  // The whole solved board is written at once, ahead of the animations, so leaving now loses
  // nothing of the skip.
  EXPECT_EQ(Pt()["state"], M_::SolvedState());
  EXPECT_TRUE(Impl().Port().skip_mg);
  EXPECT_EQ(O(M_::Activation(2)).Raw()->extra().sequence, "func_testtube_1_activation");
  // Tubes 1 and 4 were finished by play and stay at their resting frame; just 2 and 3 are
  // animated.
  EXPECT_EQ(O(M_::Activation(1)).Frame(), 400);
  Let(0.55);
  EXPECT_TRUE(rt.clock().IsAnimating(M_::Activation(2)) || O(M_::Activation(2)).Raw()->extra().playing);
  EXPECT_TRUE(O(M_::Activation(3)).Raw()->extra().playing);
  EXPECT_FALSE(O(M_::Activation(4)).Raw()->extra().playing);
  // The win waits for the tubes still running and starts within the next 2.1 s.
  EXPECT_FALSE(M().Winning());
  Let(2.1);
  EXPECT_TRUE(M().Winning());
  Let(2.1);
  EXPECT_EQ(Pt()["done"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(M_::kPotion).Alpha(), 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_makepotion"));
  EXPECT_EQ(State()["playedgames"]["win_makepotion"], 1);
  // A second skip or a reset of the won table does nothing.
  rt.Call([&] { M().Skip(); });
  rt.Call([&] { M().Reset(); });
  EXPECT_EQ(Pt()["state"], M_::SolvedState());
  EXPECT_FALSE(Locked());
}

TEST_F(PotionTest, BrewedByPlayThePotionIsTakenAndTheWayLeadsBackToTheOffice) {
  BrewAll();
  EXPECT_TRUE(Locked());
  Let(kFinish);
  EXPECT_TRUE(M().Winning());
  EXPECT_TRUE(Sounded("win_makepotion"));
  Let(2.1);
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(Pt()["done"], 1);
  EXPECT_EQ(Pt()["skip"], 0);
  EXPECT_EQ(State()["noskipgames"]["win_makepotion"], 1);
  EXPECT_EQ(State()["playedgames"]["win_makepotion"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_makepotion");
  // The tools no longer react; the potion waits.
  EXPECT_FALSE(Exists(M_::kToBottle));
  EXPECT_FALSE(Exists(M_::kGameAnim));
  // The tools stay on the won table but no longer take input, while the potion now does.
  EXPECT_FALSE(rt.scene().TakesInput(Tool(M_::kSpoon)));
  EXPECT_TRUE(rt.scene().TakesInput(M_::kPotion));
  ASSERT_TRUE(Click(M_::kPotion));
  // The taking is recorded with the click, before the potion has reached the inventory, so leaving
  // early cannot lose it.
  EXPECT_EQ(Rec("get_purifyingpotion")["done"], 1);
  EXPECT_FALSE(Exists("gfx_makepotion_purifyingpotion"));
  EXPECT_FALSE(Exists("spr_makepotion_purifyingpotion_sh"));
  EXPECT_TRUE(Sounded("takeobject"));
  rt.Settle(3);
  EXPECT_TRUE(InInventory(M_::kItem));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_advisorsoffice");
  EXPECT_FALSE(Exists("gmg_advisorsoffice_makepotion"));
  EXPECT_FALSE(Exists("spr_advisorsoffice_desk_bottle2"));
  EXPECT_FALSE(Exists("obj_advisorsoffice_game"));
  EXPECT_EQ(O("obj_advisorsoffice_game_win").Alpha(), 1);
  // Taken once only.
  rt.Call([&] { M().get_purifyingpotion(); });
  // A second call must neither give the item again nor send the player to another room.
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_advisorsoffice");
}

TEST_F(PotionTest, AWonTableLeftWithoutThePotionShowsItAgainAfterAReload) {
  rt.Call([&] { M().Skip(); });
  Let(5);
  ASSERT_EQ(Pt()["done"], 1);
  Go("rm_advisorsoffice");
  // Until the potion is taken the way to the table has to remain, or it could not be fetched. The
  // unsolved game's picture is gone already.
  EXPECT_TRUE(Exists("gmg_advisorsoffice_makepotion"));
  EXPECT_FALSE(Exists("obj_advisorsoffice_game"));
  Go("mg_makepotion");
  EXPECT_EQ(O(M_::kPotion).Alpha(), 1);
  EXPECT_FALSE(O("int_button_skip").Visible());
  ReloadChapter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_makepotion");
  EXPECT_EQ(O(M_::kPotion).Alpha(), 1);
  EXPECT_TRUE(rt.scene().TakesInput(M_::kPotion));
  EXPECT_FALSE(rt.scene().TakesInput(Tool(M_::kWater)));
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(O(M_::Activation(t)).Frame(), 400) << t;
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Click(M_::kPotion));
  rt.Settle(3);
  EXPECT_TRUE(InInventory(M_::kItem));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_advisorsoffice");
}

TEST_F(PotionTest, LeftInTheMiddleOfAPourNothingRunsOnAndTheBoardIsFoundAsLeft) {
  Spoonful(M_::kStarDust, 3);
  Put(M_::kSunWater, M_::Tube(3));
  // 0.3 s is well inside the pour of 1.05 s, so leaving cuts it short.
  Let(0.3);
  ASSERT_TRUE(Locked());
  Go("rm_advisorsoffice");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(M().Busy());
  EXPECT_FALSE(O("int_button_skip").Visible());
  // Long enough for any step of the cut pour to have come due; one that still ran would lock the
  // input in the office.
  Let(5);
  EXPECT_FALSE(Locked());
  Go("mg_makepotion");
  // Star dust and sun water were both in when the room was left, so the tube is found finished,
  // with no mixing left to play.
  EXPECT_EQ(Code(3), 7);
  EXPECT_EQ(O(M_::Tube(3)).Alpha(), 0);
  EXPECT_EQ(O(M_::Activation(3)).Frame(), 400);
  EXPECT_EQ(O(M_::kAction).Alpha(), 0);
  EXPECT_EQ(O(Tool(M_::kSunWater)).Alpha(), 1);
  EXPECT_FALSE(Locked());
  // A spoon left while dipping is back on the table with its load.
  Put(M_::kSpoon, "spr_makepotion_silverdust");
  Let(0.3);
  Go("rm_advisorsoffice");
  EXPECT_EQ(O(Tool(M_::kSpoon)).Parent(), M_::kTable);
  EXPECT_EQ(rt.input().Dragged(), "");
  Go("mg_makepotion");
  // The spoon was loaded when the dip began, so cutting its movement short does not lose the
  // silver dust.
  EXPECT_EQ(M().SpoonLoad(), M_::kSilverDust);
  EXPECT_EQ(O(Tool(M_::kSpoon)).Alpha(), 1);
  EXPECT_TRUE(O(Tool(M_::kSpoon)).Input());
  EXPECT_EQ(O(Tool(M_::kSpoon)).Angle(), 0);
  EXPECT_EQ(rt.input().Dragged(), "");
  ReloadChapter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_makepotion");
  EXPECT_EQ(Codes(), (std::vector<int>{0, 0, 7, 0}));
  EXPECT_EQ(O("spr_makepotion_spoon_silverdust").Alpha(), 1);
  Pour(M_::kSpoon, 4);
  // The load has survived the reload as well: 4 in the spoon becomes 40 in the tube.
  EXPECT_EQ(Code(4), 40);
}

TEST_F(PotionTest, AWrongPairLeftInTheMiddleIsThrownAwayOnTheNextVisit) {
  YellowPowder();
  Pour(M_::kMortar, 1);
  Put(M_::kWater, M_::Tube(1));
  Let(0.2);
  Go("rm_advisorsoffice");
  Go("mg_makepotion");
  // 26 is wrong for tube 1, and the pour was left after 0.2 s. The next visit settles it without
  // an animation: the tube is empty and all four flowers lie on the plate.
  EXPECT_EQ(Code(1), 0);
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(O(Tool(M_::kYellowFlower, p)).Alpha(), 1) << p;
  EXPECT_EQ(O(M_::TubeWater(1, 6)).Alpha(), 0);
  EXPECT_EQ(O(M_::TubePowder(1, 2)).Alpha(), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(PotionTest, AWinLeftWhileThePotionRunsIntoTheBottleEndsAtOnce) {
  BrewAll();
  Let(kFinish + 0.5);
  ASSERT_TRUE(M().Winning());
  Go("rm_advisorsoffice");
  EXPECT_FALSE(M().Winning());
  // Leaving during the win completes it on the spot, with the same entries as a win watched to its
  // end.
  EXPECT_EQ(Pt()["done"], 1);
  EXPECT_EQ(State()["noskipgames"]["win_makepotion"], 1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_advisorsoffice_game"));
  Let(5);
  Go("mg_makepotion");
  EXPECT_EQ(O(M_::kPotion).Alpha(), 1);
  EXPECT_FALSE(O("int_button_skip").Visible());
}

TEST_F(PotionTest, ASkipLeftBeforeItsTubesEndWinsOnceOnTheNextVisit) {
  rt.Call([&] { M().Skip(); });
  Let(0.8);
  ASSERT_TRUE(Locked());
  Go("rm_advisorsoffice");
  EXPECT_FALSE(Locked());
  Let(5);
  // The tubes were still running at 0.8 s, so no win had begun that leaving could complete. What
  // remains is the solved board, and the next entry turns it into the win.
  EXPECT_EQ(Pt()["done"], 0);
  EXPECT_FALSE(M().Winning());
  // Entered again, the solved board is drawn finished and wins at once.
  Go("mg_makepotion");
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(Code(t), 7) << t;
  EXPECT_TRUE(M().Winning());
  Let(2.1);
  EXPECT_EQ(Pt()["done"], 1);
  // The skip is remembered across the visit: a win that comes this late still does not count as
  // made without skipping.
  EXPECT_FALSE(State()["noskipgames"].contains("win_makepotion"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(M_::kPotion).Alpha(), 1);
}

TEST_F(PotionTest, ASecondToolTakenWhileTheSpoonfulHangsPutsTheSpoonBack) {
  Put(M_::kSpoon, "spr_makepotion_stardust");
  Let(kPour);
  ASSERT_EQ(rt.input().Dragged(), Tool(M_::kSpoon));
  // While it hangs on the pointer the spoon is a child of the transporter. Its return to the table
  // as parent is how the tests see that it was put back.
  EXPECT_EQ(O(Tool(M_::kSpoon)).Parent(), rt::Scene::kTransporter);
  Put(M_::kWater, M_::Tube(2));
  EXPECT_EQ(O(Tool(M_::kSpoon)).Parent(), M_::kTable);
  EXPECT_EQ(O(Tool(M_::kSpoon)).Angle(), 0);
  EXPECT_EQ(O("spr_makepotion_spoon_sh").Alpha(), 1);
  Let(kPour);
  EXPECT_EQ(Code(2), 6);
  EXPECT_EQ(M().SpoonLoad(), M_::kStarDust);
  // A drop of a drag the table refused changes nothing.
  Put(M_::kSunWater, M_::Tube(3));
  rt.input().DragStart(Tool(M_::kWater));
  // The sun water is still being poured, so the table refuses the drag just started; the drop that
  // follows must then do nothing, and tube 4 stays at 0.
  Let(0.1);
  rt.input().Drop(Tool(M_::kWater), M_::Tube(4));
  Let(kPour);
  EXPECT_EQ(Codes(), (std::vector<int>{0, 6, 5, 0}));
  EXPECT_EQ(O(Tool(M_::kWater)).Parent(), M_::kTable);
}

TEST_F(PotionTest, AMissingAnimationDoesNotHoldTheInput) {
  // With the action object gone there is no animation whose end could release the lock, so the
  // pour has to be carried out without it.
  rt.scene().Delete(M_::kAction);
  Pour(M_::kWater, 2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Code(2), 6);
  EXPECT_EQ(O(M_::TubeWater(2, 6)).Alpha(), 1);
  rt.scene().Delete(M_::Activation(2));
  YellowPowder();
  EXPECT_TRUE(M().CupGround());
  Pour(M_::kMortar, 2);
  // Much shorter than kFinish, because the deleted activation has nothing to play; the tube must
  // be finished and the lock gone all the same.
  Let(0.6);
  EXPECT_EQ(Code(2), 7);
  EXPECT_FALSE(Locked());
}

TEST_F(PotionTest, DamagedSavedBoardsStartFromTheStartBoard) {
  // In order: an array, a string, a tube code out of range, a red flower that is nowhere, and a
  // spoon load that does not exist.
  const std::vector<rt::Value> bad = {rt::Value::array({0}), "board", Board({0, 0, 0, 99}, {0, 0}, 0, 1, {1, 1, 1, 1}),
                                      Board({0, 0, 0, 0}, {0, 0}, 0, 0, {1, 1, 1, 1}),
                                      Board({0, 0, 0, 0}, {0, 0}, 7, 1, {1, 1, 1, 1})};
  for (const rt::Value& state : bad) {
    Pt()["state"] = state;
    ReloadChapter();
    EXPECT_TRUE(Traced("[ mg_makepotion ] Load: the saved board is damaged")) << state.dump();
    // The board is replaced as a whole; no part of a damaged one is kept, not even where the other
    // fields are good.
    EXPECT_EQ(Pt()["state"], M_::StartState()) << state.dump();
    EXPECT_EQ(game::GetCurrentRoom(rt), "mg_makepotion");
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(O(Tool(M_::kRedFlower)).Input());
  }
  // A pour at the end shows that the replaced board can also be played.
  Pour(M_::kWater, 1);
  EXPECT_EQ(Code(1), 6);
}

using PotionReplayTest = PotionBase;

TEST_F(PotionReplayTest, ReplayStartsAfreshAndEndsWithTheResultWindow) {
  InMenuPlayed("makepotion");
  StartMgReplay("makepotion");
  EXPECT_EQ(Pt("secret")["state"], M_::StartState());
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("int_button_reset").Visible());
  EXPECT_TRUE(O("grm_makepotion_advisorsoffice").Input());
  EXPECT_FALSE(rt.sound().IsPlaying(M_::kHomeEnv));
  Pour(M_::kWater, 1);
  EXPECT_EQ(Pt("secret")["state"]["testtubes"][0], 6);
  // The skip is not the replay's.
  rt.Call([&] { M().Skip(); });
  // The replay's skip flag stays 0, so the call was refused before it wrote anything.
  EXPECT_EQ(Pt("secret")["skip"], 0);
  EndReplay();
  StartMgReplay("makepotion");
  // The first replay left water in tube 1, code 6. The second one begins from the start board, not
  // from where the other ended.
  EXPECT_EQ(Code(1), 0);
  EXPECT_EQ(O(M_::TubeWater(1, 6)).Alpha(), 0);
  BrewAll();
  Let(kFinish + 2.1);
  EXPECT_EQ(Pt("secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  // The replay ends with its result window and gives no potion, so the bottle stays hidden
  // although the table is won.
  EXPECT_EQ(O(M_::kPotion).Alpha(), 0);
  EXPECT_FALSE(rt.scene().TakesInput(Tool(M_::kWater)));
  EXPECT_FALSE(State()["noskipgames"].contains("win_makepotion"));
  EXPECT_FALSE(Std().contains("win_makepotion") && rt::Num(Std()["win_makepotion"]["done"]) == 1);
}

}  // namespace
}  // namespace level3_test
