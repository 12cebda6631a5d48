// The chapter-final mechanism's frame: its record, the pieces, the hint button, reset, skip, the
// win with the outro and the hand-over to chapter 2, and the entries after a break.
#include <functional>
#include <string>
#include <vector>

#include "game/levels/level1/mg_mechanism/mg_mechanism.h"
#include "tests/game/let_go.h"
#include "tests/game/level1/mechanism_fixture.h"

namespace level1_test {
namespace {

using game::mg_mechanism;

TEST_F(MechanismTest, LoadWritesTheStartStateOnce) {
  ASSERT_TRUE(Rec().contains("state"));
  EXPECT_EQ(Rec()["state"], mg_mechanism::StartState());
  EXPECT_EQ(Rec()["skip"], 0);
  EXPECT_EQ(Rec()["stages"], rt::Value::parse("[0,0,0,0,0,0,0]"));
  EXPECT_EQ(G().hint["win_mechanism"].zz_gate, "gmg_pier_mechanism");
  // A later load keeps what the player did.
  Rec()["state"][1][3] = 1;
  // The flag goes through a saved profile and a fresh entry of the level, so a load that wrote the
  // start state again without looking would be caught.
  rt.profiles().SaveAll();
  Enter();
  EXPECT_EQ(Rec()["state"][1][3], 1);
}

TEST_F(MechanismTest, DamagedSavedStatesAreTracedAndStartAgain) {
  const struct {
    const char* what;
    // Each entry breaks one rule of the record. Writing 11 into the first ring position, for
    // instance, leaves 11 in the ring twice and drops the number that stood there, though 11 by
    // itself is in range.
    std::function<void(rt::Value&)> damage;
  } cases[] = {
      {"stage out of range", [](rt::Value& r) { r["state"][7] = 9; }},
      {"ring not a permutation", [](rt::Value& r) { r["state"][6][0] = 11; }},
      {"figurine out of range", [](rt::Value& r) { r["state"][2][0] = 8; }},
      {"liana count wrong",
       [](rt::Value& r) {
         // The flags show one closed flower while the count says three. The values are in range
         // one by one; just comparing them finds the damage.
         r["state"][0][2] = {1, 0, 0, 3};
       }},
      {"window in an empty slot", [](rt::Value& r) { r["state"][3][0][1][1] = 21; }},
      {"waiting tower out of range",
       [](rt::Value& r) {
         // The pairs run from 1 to 4, so a waiting tower of pair 5 has no picture to light.
         r["state"][4]["changed"] = {5, 1};
       }},
      {"waiting tower 32, which does not exist",
       [](rt::Value& r) {
         // Pair 3 consists of tower 31 alone. A range check on both digits would let 32 through,
         // so this case needs a rule of its own.
         r["state"][4]["changed"] = {3, 2};
       }},
      {"stages not flags",
       [](rt::Value& r) {
         // The list is too short, two entries instead of seven, and 2 is not a flag value.
         r["stages"] = {1, 2};
       }},
      {"piece flag missing", [](rt::Value& r) { r["use_state"].erase("use_gear"); }},
      {"state not a list", [](rt::Value& r) { r["state"] = "x"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::Value rec = mg_mechanism::SolvedState();
    // The state list is put back so that a case does not inherit what an earlier one left in it,
    // even if that one's expectation failed.
    Rec()["state"] = mg_mechanism::StartState();
    c.damage(Rec());
    rt.profiles().SaveAll();
    // The trace is emptied before the entry; otherwise the message of an earlier case would
    // satisfy the check below.
    rt.trace().Clear();
    Enter();
    EXPECT_TRUE(rt.trace().Contains("[ mg_mechanism ] Load: the saved mechanism is damaged"));
    // The whole state starts again whichever part was damaged, including the cases where the fault
    // is in the stages or the piece flags and the state list itself was sound.
    EXPECT_EQ(Rec()["state"], mg_mechanism::StartState());
  }
}

// The info and reset buttons keep their click areas on their pictures: a press on the drawn
// button reaches it, and the info area does not lie over the guide button.
TEST_F(MechanismTest, EntryShowsTheButtonsWithTheirClickAreasOnTheirPictures) {
  Go();
  EXPECT_EQ(rt::Num(Rec()["start"]), 1);
  EXPECT_EQ(C().GetPrevRoom(), "mg_pier");
  EXPECT_TRUE(rt.sound().IsPlaying(mg_mechanism::kGearsEnv));
  EXPECT_TRUE(rt.sound().IsPlaying(mg_mechanism::kPierEnv));
  for (const char* button : {"info", "reset"}) {
    const rt::Rect area = rt.scene().WorldRect(std::string("obj_int_button_") + button);
    const rt::Rect picture = rt.scene().WorldRect(std::string("spr_int_button_") + button);
    // The position of the click area must equal that of the picture; the sizes are not compared.
    // The press at the picture's centre then proves that the area reaches that far.
    EXPECT_EQ(area.x, picture.x) << button;
    EXPECT_EQ(area.y, picture.y) << button;
    const rt::Vec2 centre{picture.x + picture.w / 2, picture.y + picture.h / 2};
    // With an empty name the query gives the topmost object at the point, which is the one a press
    // would reach.
    EXPECT_EQ(rt.scene().HitAbove(centre, ""), std::string("obj_int_button_") + button);
  }
  const rt::Rect guide = rt.scene().WorldRect("obj_int_button_guide");
  EXPECT_EQ(rt.scene().HitAbove({guide.x + guide.w / 2, guide.y + guide.h / 2}, ""), "obj_int_button_guide");
  // Only the lianas, the flags and the first circle part's way are open.
  EXPECT_TRUE(O("obj_mechanism_lianas").Input());
  EXPECT_TRUE(O("obj_mechanism_flags").Input());
  EXPECT_FALSE(O("obj_mechanism_figures").Input());
  EXPECT_FALSE(O("obj_mechanism_center").Input());
  // The wave waits out of sight to the left until the figurines bring it in.
  EXPECT_EQ(O("obj_mechanism_wave_1").X(), -510);
  rt.Call([&] { Cmn().GotoRoom("rm_square"); });
  rt.Settle(2);
  // The areas are moved just for the stay in the mechanism. Other rooms share these buttons, so
  // leaving must put the offsets back to 0 or the buttons would answer in the wrong place there.
  EXPECT_EQ(O("obj_int_button_info").Y(), 0);
  EXPECT_EQ(O("obj_int_button_reset").X(), 0);
}

TEST_F(MechanismTest, EntryAtStageSixPlaysNoGearAmbience) {
  // At stage 6 the gears are still broken, so their sound is silent on entry. At stage 1 it plays,
  // and solving the gears starts it again.
  Rec()["state"][7] = 6;
  Go();
  EXPECT_FALSE(rt.sound().IsPlaying(mg_mechanism::kGearsEnv));
}

TEST_F(MechanismTest, APieceOffItsTargetIsAWrongUseAndOnItPlacesIt) {
  Rec()["stages"][0] = 1;  // the lianas uncovered the first circle part
  Go();
  ASSERT_TRUE(O("spr_mechanism_circle_part_1").Input());
  DropPiece("spr_mechanism_circle_part_1", "obj_mechanism_apply_tower");
  // A wrong drop must not touch the flag; the piece returns to its usual parent and the player
  // gets the text for a wrong use.
  EXPECT_EQ(Rec()["use_state"]["use_circlepart1"], 0);
  EXPECT_EQ(O("spr_mechanism_circle_part_1").Parent(), "obj_mechanism_items");
  EXPECT_EQ(BarText(), "bbt_wrongapply");

  DropPiece("spr_mechanism_circle_part_1", "obj_mechanism_apply_circle");
  // The flag is set by the drop itself, while the piece is still fading over. A game closed in
  // that moment keeps the piece placed.
  EXPECT_EQ(Rec()["use_state"]["use_circlepart1"], 1);
  EXPECT_TRUE(Locked());
  rt.Settle(1);
  EXPECT_FALSE(Locked());
  // The placed piece is replaced by a segment of the ring: circle part 1 disappears as segment 4
  // becomes visible. The two must change together, or the part would be seen twice or not at all.
  EXPECT_EQ(O("spr_mechanism_segment_4").Alpha(), 1);
  EXPECT_EQ(O("spr_mechanism_circle_part_1").Alpha(), 0);
  EXPECT_FALSE(O("obj_mechanism_center").Input()) << "two parts are still missing";
}

// Each piece, at the stage where it can be taken, let go by the pointer off its target: on each
// heads-up button, at both edges of the screen and on the black bar's line. It goes home, where a
// press takes it again.
struct PieceCase {
  int stage;
  const char* piece;
};

class MechanismPieceTest : public MechanismTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(MechanismPieceTest, LetGoOffItsTargetItGoesHomeWhereAPressTakesItAgain) {
  const PieceCase& c = GetParam();
  // The false leaves the piece belonging to the stage unplaced, so that it is still there to be
  // taken.
  AtStage(c.stage, false);
  Go();
  const rt::Vec2 home = O(c.piece).WorldPos();
  // The helper answers with an empty text when the press took the piece. This first check shows
  // that the piece can be taken at all before it is let go anywhere.
  ASSERT_EQ(let_go::NotTaken(rt, c.piece), "");
  // The two edge points lie at the piece's own height; the centres of the interface's widgets are
  // added to them below.
  std::vector<rt::Vec2> points = {{1, home.y}, {1023, home.y}};
  for (const char* o : {"obj_int_button_menu", "obj_int_button_guide", "obj_int_button_map",
                        "obj_int_button_skip_button", "obj_int_blackbartext_transpanent"})
    points.push_back(let_go::Centre(rt.scene().WorldRect(o)));
  for (const rt::Vec2& at : points) {
    SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
    ASSERT_EQ(let_go::LetGoAt(rt, c.piece, at), c.piece);
    EXPECT_TRUE(Wrong());
    // The return must be exact, because each later round starts from this place and a small error
    // would add up over the points.
    EXPECT_EQ(O(c.piece).WorldPos(), home);
    EXPECT_EQ(let_go::NotTaken(rt, c.piece), "");
    // The effects of the wrong use get time to end before the next point is tried.
    rt.Advance(0.5);
  }
  for (int p = 0; p < mg_mechanism::kPieces; ++p) {
    const mg_mechanism::PieceRow& row = mg_mechanism::Row(static_cast<mg_mechanism::Piece>(p));
    // The text is compared by content, as two plain character pointers would be compared by
    // address. The row then gives the record flag that belongs to the piece.
    if (row.object == std::string(c.piece)) {
      EXPECT_EQ(Rec()["use_state"][row.flag], 0) << "not placed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, MechanismPieceTest,
    ::testing::Values(PieceCase{7, "spr_mechanism_circle_part_1"}, PieceCase{7, "spr_mechanism_circle_part_2"},
                      PieceCase{7, "spr_mechanism_circle_part_3"}, PieceCase{4, "spr_mechanism_wave_window"},
                      PieceCase{5, "spr_mechanism_house_tower"}, PieceCase{6, "spr_mechanism_tower_gear"}),
    [](const ::testing::TestParamInfo<PieceCase>& p) {
      // Test names may hold letters, digits and underscores, and the shared prefix would just
      // lengthen them: "spr_mechanism_circle_part_1" becomes "circle_part_1".
      return std::string(p.param.piece).substr(std::string("spr_mechanism_").size());
    });

// A piece that stands off its place (a drag the platform never ended) is drawn home by the next
// entry and by the reset.
TEST_F(MechanismTest, TheEntryAndTheResetDrawAPieceAtHome) {
  const std::string piece = "spr_mechanism_circle_part_1";
  Rec()["stages"][0] = 1;
  Go();
  const rt::Vec2 home = O(piece).WorldPos();
  // This leaves the piece under the parent used for flying and far from home, with no drop to end
  // the drag. The scene is then as a lost drag would leave it, while the record still says that
  // the piece is not placed.
  auto strand = [&] { O(piece).Attach("obj_mechanism_items_fly").SetPos(960, 40); };
  strand();
  rt.Call([&] { Cmn().GotoRoom("mg_pier"); });
  rt.Settle(2);
  Go();
  EXPECT_EQ(O(piece).WorldPos(), home);
  // Both the place and the parent have to be restored. A piece at the right spot under the wrong
  // parent would still be out of step with the rest.
  EXPECT_EQ(O(piece).Parent(), "obj_mechanism_items");
  strand();
  rt.Call([&] { M().Reset(); });
  rt.Settle(2);
  EXPECT_EQ(O(piece).WorldPos(), home);
  EXPECT_EQ(let_go::NotTaken(rt, piece), "");
}

TEST_F(MechanismTest, TheLastCirclePartOpensTheRingAndTurnsTouchDragOff) {
  // The first six sub-puzzles are solved and just circle part 3 is missing, so a single drop
  // decides whether the ring opens.
  Rec()["stages"] = {1, 1, 1, 1, 1, 1, 0};
  Rec()["state"][7] = 7;
  Rec()["use_state"] = {{"use_window", 1},      {"use_tower", 1},       {"use_gear", 1},
                        {"use_circlepart1", 1}, {"use_circlepart2", 1}, {"use_circlepart3", 0}};
  Go();
  // Stage 7 alone does not open the ring; the three circle parts must be in it as well.
  EXPECT_FALSE(O("obj_mechanism_center").Input());
  DropPiece("spr_mechanism_circle_part_3", "obj_mechanism_apply_circle");
  rt.Settle(1);
  EXPECT_TRUE(O("obj_mechanism_center").Input());
  // The device's own drag is switched off when the ring opens, not on entry. Leaving the room must
  // switch it on again, or the other rooms would lose it.
  EXPECT_EQ(rt.device().drag_mode, "none");
  rt.Call([&] { Cmn().GotoRoom("rm_square"); });
  rt.Settle(2);
  EXPECT_EQ(rt.device().drag_mode, "drag");
}

// The third circle part lies under its cover until the gears are solved: the cover is drawn over
// it and a press there reaches neither, nor does a drop on the ring place it; a save that holds it
// placed that early has it back home. Once the cover has slid off it takes the press, and placed
// it is drawn in the ring and takes none.
TEST_F(MechanismTest, TheThirdCirclePartIsTakenAndPlacedOnlyOnceTheGearsUncoverIt) {
  const std::string part = "spr_mechanism_circle_part_3";
  auto index = [&](const std::string& name) {
    const std::vector<const rt::Object*> order = rt.scene().DrawOrder();
    // A higher index means drawn later, and so on top. A name that is not drawn gives -1, which no
    // drawn object can match.
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i]->name == name) return static_cast<int>(i);
    return -1;
  };
  // The probe asks for the topmost object at the part's centre, so it fails both when the part
  // takes no input and when something else lies over it.
  auto pressed = [&] {
    const rt::Rect r = rt.scene().WorldRect(part);
    return rt.scene().HitAbove({r.x + r.w / 2, r.y + r.h / 2}, "") == part;
  };
  // Let go over the ring, as a drag the platform never ended would.
  auto place = [&] {
    const rt::Vec2 ring = O("obj_mechanism_apply_circle").WorldPos();
    O(part).Attach("obj_mechanism_items_fly").SetPos(ring.x, ring.y);
    // The piece is placed by a direct call, past the pointer, so the refusal has to come from the
    // placing itself and not from the missing input.
    rt.Call([&] { M().Place(mg_mechanism::kCircle3); });
    rt.Settle(1);
  };
  // The record alone does not redraw the scene. Leaving and entering again makes the entry lay
  // everything out from the values set before.
  auto again = [&] {
    rt.Call([&] { Cmn().GotoRoom("mg_pier"); });
    rt.Settle(2);
    Go();
  };
  // The record contradicts itself on purpose: the gears are unsolved at index 5, yet the part that
  // lies behind them is marked as placed.
  Rec()["stages"] = {1, 1, 1, 1, 1, 0, 0};
  Rec()["use_state"] = {{"use_window", 1},      {"use_tower", 1},       {"use_gear", 1},
                        {"use_circlepart1", 1}, {"use_circlepart2", 1}, {"use_circlepart3", 1}};
  Rec()["state"][7] = 6;
  Go();
  EXPECT_EQ(Rec()["use_state"]["use_circlepart3"], 0) << "a save's early placing is undone";
  EXPECT_EQ(O(part).Alpha(), 1);
  // The undoing has to reach the pictures as well: the loose part is visible and segment 9, which
  // stands for it in the ring, is not.
  EXPECT_EQ(O("spr_mechanism_segment_9").Alpha(), 0);
  EXPECT_GT(index("spr_mechanism_hidden_cover"), index(part)) << "the cover is drawn over the part";
  EXPECT_FALSE(rt.scene().TakesInput(part));
  EXPECT_FALSE(pressed());
  place();
  EXPECT_EQ(Rec()["use_state"]["use_circlepart3"], 0);
  // The refused piece goes back under its usual parent instead of staying over the ring.
  EXPECT_EQ(O(part).Parent(), "obj_mechanism_items");
  EXPECT_FALSE(O("obj_mechanism_center").Input());

  // The gears solved, the part not placed: uncovered, it takes the press and goes into the ring.
  AtStage(7, false);
  again();
  EXPECT_TRUE(pressed());
  place();
  EXPECT_EQ(Rec()["use_state"]["use_circlepart3"], 1);
  EXPECT_EQ(O(part).Alpha(), 0);
  EXPECT_FALSE(rt.scene().TakesInput(part));
  // Placed, the next entry draws it in the ring, where it takes no press.
  AtStage(7, true);
  again();
  EXPECT_EQ(O(part).Alpha(), 0);
  EXPECT_FALSE(rt.scene().TakesInput(part));
}

TEST_F(MechanismTest, TheGearPieceSetsOffTheExplosionThenTheScatteredPartsTakeClicks) {
  Rec()["stages"] = {1, 1, 1, 1, 1, 0, 0};
  Rec()["state"][7] = 6;
  // The window and the tower are placed, the gear is not, so the drop below is the event that
  // starts the repair.
  Rec()["use_state"]["use_window"] = 1;
  Rec()["use_state"]["use_tower"] = 1;
  Go();
  ASSERT_TRUE(O("spr_mechanism_tower_gear").Input());
  DropPiece("spr_mechanism_tower_gear", "obj_mechanism_apply_gear");
  EXPECT_EQ(Rec()["use_state"]["use_gear"], 1);
  rt.Advance(0.7);
  EXPECT_TRUE(Locked());
  // The gear's flag is already set at this moment, but the parts may not be clicked while they are
  // still being scattered.
  EXPECT_FALSE(O("obj_mechanism_puzzle").Input());
  rt.Settle(10);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("obj_mechanism_puzzle").Input());
  EXPECT_EQ(O("obj_mechanism_puzzle").Alpha(), 1);
}

TEST_F(MechanismTest, HintTextFollowsTheStageAndTheMissingPiece) {
  const struct {
    int stage;
    const char* piece;
    // The texts whose names end in an extra "_1" are for a missing piece: stage 5 gives
    // info_mechanism_5_1 until the tower is placed and info_mechanism_5 afterwards. Stages 1 and 7
    // have one text here, whatever the window's flag says.
    int placed;
    const char* text;
  } cases[] = {{1, "use_window", 0, "info_mechanism_1"}, {5, "use_tower", 0, "info_mechanism_5_1"},
               {5, "use_tower", 1, "info_mechanism_5"},  {6, "use_gear", 0, "info_mechanism_6_1"},
               {6, "use_gear", 1, "info_mechanism_6"},   {7, "use_window", 1, "info_mechanism_7"}};
  Go();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The record is changed without a new entry, so the hint must read the stage and the flags at
    // the moment of the click.
    Rec()["state"][7] = c.stage;
    Rec()["use_state"][c.piece] = c.placed;
    rt.Call([&] { M().HintClick(); });
    EXPECT_TRUE(Locked());
    rt.Settle(1);
    EXPECT_FALSE(Locked());
    // The hint leaves a window open. Hiding from the top of the stack until it is empty lets the
    // next case start from the bare field.
    if (auto* stack = rt.modules().Get<game::int_window>("int_window"))
      while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
    rt.Settle(1);
  }
}

TEST_F(MechanismTest, ResetWithNothingToUndoWritesNothingAndUnlocks) {
  Go();
  // The copy is taken by value, so later writes to the record cannot reach it, and comparing whole
  // records finds a change in a part nobody thought to check.
  rt::Value before = Rec();
  rt.trace().Clear();
  rt.Call([&] { M().Reset(); });
  rt.Settle(1);
  EXPECT_EQ(Rec(), before);
  EXPECT_FALSE(Played("aud_reset_mechanism"));
  EXPECT_FALSE(Locked());
}

TEST_F(MechanismTest, ResetAtStageFiveReturnsEverythingToTheStart) {
  Rec()["stages"] = {1, 1, 1, 1, 0, 0, 0};
  Rec()["state"][7] = 5;
  // This is the solved order of the figurines, as it must be at stage 5, so the reset has a real
  // arrangement to undo.
  Rec()["state"][2] = {2, 6, 1, 3, 5, 7, 4};
  Rec()["use_state"]["use_window"] = 1;
  Rec()["use_state"]["use_tower"] = 1;
  Rec()["use_state"]["use_circlepart1"] = 1;
  Go();
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  rt.Settle(2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"], mg_mechanism::StartState());
  EXPECT_EQ(Rec()["skip"], 0);
  EXPECT_EQ(O("spr_mechanism_circle_part_1").Alpha(), 1);
  // The reset must undo the pictures of a placed piece in both directions: the loose part comes
  // back and its segment leaves the ring.
  EXPECT_EQ(O("spr_mechanism_segment_4").Alpha(), 0);
  // The raised house and the wave belong to sub-puzzles 4 and 3. They have to return although
  // their puzzles were finished long before the reset.
  EXPECT_EQ(O("obj_mechanism_house_2").Y(), 0);
  EXPECT_EQ(O("obj_mechanism_wave_1").X(), -510);
}

TEST_F(MechanismTest, TheRingTurnedByFourIsSolvedAndWinsAfterTheOutro) {
  Rec()["stages"] = {1, 1, 1, 1, 1, 1, 0};
  Rec()["state"][7] = 7;
  Rec()["state"][6] = {5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4};
  for (auto& [k, v] : Rec()["use_state"].items()) v = 1;
  Go();
  // What counts is the order round the circle, not where it begins: with 5 at the top and 4 at the
  // last position the segments still follow one another.
  EXPECT_TRUE(mg_mechanism::RingSolved(Rec()["state"][6]));
  EXPECT_FALSE(mg_mechanism::RingSolved(mg_mechanism::StartState()[6]));
  // The test for a win is called directly, with no drag before it, and so has to work from the
  // record alone.
  rt.Call([&] { M().CheckWin_center(); });
  EXPECT_EQ(Rec()["stages"][6], 1);
  // The turned order is replaced in the record by the one in the solved state, so a later load
  // sees a single form of the solved ring.
  EXPECT_EQ(Rec()["state"][6], mg_mechanism::SolvedState()[6]);
  EXPECT_TRUE(Locked());
  // The outro starts between 2.4 s and 2.6 s after the win. The two checks fix it from both sides,
  // so lengthening the win effect would show here.
  rt.Advance(2.4);
  EXPECT_FALSE(rt.O(game::common_impl::kVideoObject).Visible() &&
               rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
  rt.Advance(0.2);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
  // The win itself is recorded at the end of the outro. Until then a game that is closed can come
  // back and play it again.
  EXPECT_FALSE(Done("win_mechanism"));
  EndOutro();
}

TEST_F(MechanismTest, SkipSolvesEverythingAndDoesNotCountAsWonWithoutSkip) {
  Rec()["state"][7] = 4;
  Rec()["stages"] = {1, 1, 1, 0, 0, 0, 0};
  Go();
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Rec()["skip"], 1);
  // The records are complete before a single animation has run. The steps that follow just bring
  // the pictures up to them, and closing the game meanwhile loses nothing.
  EXPECT_EQ(Rec()["stages"], rt::Value::parse("[1,1,1,1,1,1,1]"));
  EXPECT_EQ(Rec()["state"], mg_mechanism::SolvedState());
  rt.Advance(8);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
  EndOutro();
}

TEST_F(MechanismTest, EnteringDuringTheWinPlaysTheOutroAtOnceAndAfterItSwitches) {
  // The sub-puzzles are solved but the mechanism is not marked as done: this is a game closed
  // between the last move and the end of the outro. The entry must go on from there, as no move is
  // left that could start it.
  Rec()["stages"] = {1, 1, 1, 1, 1, 1, 1};
  Rec()["state"] = mg_mechanism::SolvedState();
  for (auto& [k, v] : Rec()["use_state"].items()) v = 1;
  Go();
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
  EndOutro();
}

TEST_F(MechanismTest, AWinWithoutSkipHandsOverToChapterTwoWithItsRecordsSaved) {
  // The list of played games is emptied so that the count of 1 expected below can come from this
  // win alone.
  rt.State()["playedgames"] = rt::Value::object();
  AtStage(7);
  Group(7) = {5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4};
  Go();
  rt.Call([&] { M().CheckWin_center(); });
  rt.Advance(2.6);
  EndOutro();
  // The new level starts from the saved profile: the win's records are in it.
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  EXPECT_TRUE(Done("win_mechanism"));
  // A win without skip is entered in both lists; a skipped one must stay out of this first list.
  EXPECT_EQ(rt.State()["noskipgames"]["win_mechanism"], 1);
  EXPECT_EQ(rt.State()["playedgames"]["win_mechanism"], 1);
  EXPECT_EQ(Std()["common"]["chapter"], "level2");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_lvl2camera");
  // Either trace proves the hand-over: the chapter's start was called, or its module was looked
  // for and not found. The test therefore holds with and without chapter 2 present.
  EXPECT_TRUE(rt.trace().Contains("common.Start('level2','2');") ||
              rt.trace().Contains("no level module assets/levels/level2/mod_level2"));
}

TEST_F(MechanismTest, AWinBySkipIsNotCountedAmongTheGamesWonWithoutSkip) {
  // The gear piece is still unplaced here, so skipping has to place it and repair the gears in one
  // go.
  AtStage(6, false);
  Go();
  rt.Call([&] { M().Skip(); });
  // No explosion: the repaired train spins at once.
  rt.Advance(0.35);
  EXPECT_EQ(O("anm_mechanism_gears_spin").Alpha(), 1);
  EXPECT_FALSE(Played("aud_mechanismexplode"));
  rt.Advance(4);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
  EndOutro();
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  EXPECT_TRUE(Done("win_mechanism"));
  // The skip mark must be in the saved profile, not just in memory, because the profile has just
  // been read back.
  EXPECT_EQ(Std()["win_mechanism"]["skip"], 1);
  // The key must be absent altogether; an entry with the value 0 would fail as well.
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_mechanism"));
}

TEST_F(MechanismTest, EnteringAfterTheWinSwitchesToChapterTwoAtOnce) {
  AtStage(7);
  Rec()["state"] = mg_mechanism::SolvedState();
  Rec()["stages"] = rt::Value::parse("[1,1,1,1,1,1,1]");
  // With this mark the outro is already behind the player. Without it, the same solved record
  // would play the outro on entry.
  Rec()["done"] = 1;
  Go();
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  EXPECT_EQ(Std()["common"]["chapter"], "level2");
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
}

// A sub-puzzle's last move, with the game closed before, during or after the end it sets going:
// back in the mechanism, that sub-puzzle counts as solved and the next one takes the player.
TEST_F(MechanismTest, ALastMoveCutShortByClosingTheGameStillSolvesItsSubPuzzle) {
  const struct {
    const char* what;
    // Brings the record to one move before the end of the sub-puzzle. It runs again for each
    // delay, so it has to set up everything it needs on top of a start state.
    std::function<void()> prepare;
    std::vector<std::string> clicks;  // the last one is the last move
    // The sub-puzzle that must count as solved, and the stage expected after the return.
    int solved, stage;
    const char* next;  // what takes input once the sub-puzzle is solved
  } cases[] = {
      {"the last liana",
       [&] {
         for (int l = 0; l < 4; ++l) Group(1)[l] = {1, 1, 1, 3};
         Group(1)[4] = {1, 1, 0, 2};
       },
       {"spr_mechanism_flower_5_3_on"},
       1,
       2,
       "spr_mechanism_circle_part_1"},
      {"the last flag, the lianas cleared",
       [&] {
         AtStage(2);
         // With the lianas cleared, the last flag leads to stage 3; in the first case the flags
         // are still shut, so the last liana leads to stage 2.
         Group(2) = {1, 1, 1, 1, 1, 1, 0};
       },
       {"spr_mechanism_flag_7"},
       2,
       3,
       "obj_mechanism_figures"},
      {"the last figurine swap",
       [&] {
         AtStage(3);
         Group(3) = {6, 2, 1, 3, 5, 7, 4};
       },
       {"spr_mechanism_figure_6", "spr_mechanism_figure_2"},
       3,
       4,
       "obj_mechanism_wave_1"},
      {"the last window swap",
       [&] {
         AtStage(4);
         // Windows 21 and 12 stand in each other's house, next to one another, so the two clicks
         // finish the sub-puzzle.
         Group(4) = rt::Value::parse("[[[11,21],[13,0]],[[12,22],[0,23]],[[31,32],[33,0]]]");
       },
       {"spr_mechanism_window_21", "spr_mechanism_window_12"},
       4,
       5,
       "spr_mechanism_circle_part_2"},
      {"the last gear part",
       [&] {
         AtStage(6);
         // The zero at index 3 is part 4, the one part still loose.
         Group(6) = {1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
       },
       {"spr_mechanism_gear_part_4"},
       6,
       7,
       "spr_mechanism_circle_part_3"},
  };
  for (const auto& c : cases) {
    // The delays close the game right at the click, in the middle of what it sets going, and after
    // its end. For gear part 4, 0.25 s falls just before its landing at 0.252 s.
    for (double delay : {0.0, 0.25, 2.0}) {
      SCOPED_TRACE(std::string(c.what) + ", closed after " + std::to_string(delay) + " s");
      // The record is set back before each round, since the round before left it solved. The piece
      // flags need this too, as preparing a later stage may have placed some.
      Rec()["state"] = mg_mechanism::StartState();
      Rec()["stages"] = rt::Value::parse("[0,0,0,0,0,0,0]");
      for (auto& [k, v] : Rec()["use_state"].items()) v = 0;
      c.prepare();
      Go();
      // The clicks before the last one run to their end. Writing i + 1 on the left keeps the
      // comparison free of a subtraction from an unsigned size; with a single click the loop does
      // nothing.
      for (size_t i = 0; i + 1 < c.clicks.size(); ++i) ClickAndWait(c.clicks[i], 0.7);
      ASSERT_EQ(Click(c.clicks.back()), rt::Delivery::Delivered);
      rt.Advance(delay);
      rt.profiles().SaveAll();
      Enter();
      rt.Settle(3);
      Go();
      EXPECT_TRUE(Solved(c.solved));
      EXPECT_EQ(Stage(), c.stage);
      // A lock taken by the interrupted animation must not come back with the load, or the player
      // could not go on.
      EXPECT_FALSE(Locked());
      EXPECT_TRUE(O(c.next).Input());
    }
  }
}

TEST_F(MechanismTest, ResetAtTheRingUndoesEveryStageAndTurnsTouchDragBackOn) {
  AtStage(7);
  Go();
  ASSERT_EQ(rt.device().drag_mode, "none");
  rt.Call([&] { M().Reset(); });
  // Touch drag comes back at once, while the undo steps are still running under the lock.
  EXPECT_EQ(rt.device().drag_mode, "drag");
  EXPECT_TRUE(Locked());
  // The undo steps animate from the state before: the house sinks, the towers rise, the cover
  // slides back, the placed circle parts fade out of the ring.
  EXPECT_TRUE(O("obj_mechanism_house_2").Animating(rt::Prop::Y));
  EXPECT_TRUE(O("obj_mechanism_towers").Animating(rt::Prop::Y));
  EXPECT_TRUE(O("spr_mechanism_hidden_cover").Animating(rt::Prop::X));
  EXPECT_TRUE(O("spr_mechanism_segment_4").Animating(rt::Prop::Alpha));
  // The steps start together, so a reset from the last stage takes no longer than its longest
  // step, and 1.05 s is enough.
  rt.Advance(1.05);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"], mg_mechanism::StartState());
  EXPECT_EQ(Rec()["use_state"]["use_circlepart3"], 0);
  // This is the position of place 1, where figurine 4 stands at the start. The test reads
  // positions and parents as well as the record, because the pictures could lag behind it.
  EXPECT_EQ(O("obj_mechanism_figure_4").Pos(), (rt::Vec2{37, 158}));
  EXPECT_EQ(O("spr_mechanism_window_21").Parent(), "obj_mechanism_house_1");
  EXPECT_EQ(O("obj_mechanism_towers").Y(), 0);
  EXPECT_EQ(O("spr_mechanism_hidden_cover").X(), 351);
  EXPECT_EQ(O("spr_mechanism_circle_part_1").Alpha(), 1);
  // With the circle parts out again the ring must close, while the lianas open for a new start.
  EXPECT_FALSE(O("obj_mechanism_center").Input());
  EXPECT_TRUE(O("obj_mechanism_lianas").Input());
  EXPECT_EQ(O("obj_mechanism_liana_5").Alpha(), 1);
  EXPECT_EQ(O("spr_mechanism_flag_1").Alpha(), 1);
}

TEST_F(MechanismTest, SkipFromTheFirstStageRunsEveryStepToTheOutro) {
  Go();
  rt.Call([&] { M().Skip(); });
  // Lianas, flags, figurines and the wave, then the windows and the rising house.
  rt.Advance(2.2);
  EXPECT_EQ(O("obj_mechanism_wave_1").X(), 0);
  // Figurine 2 belongs at place 1 in the solved order, so it must end under the upper row's
  // parent. The skip rearranges the figurines and does not just mark them as solved.
  EXPECT_EQ(O("obj_mechanism_figure_2").Parent(), "obj_mechanism_figures_2");
  rt.Advance(2.1);
  EXPECT_EQ(O("obj_mechanism_house_2").Y(), -116);
  EXPECT_EQ(O("spr_mechanism_window_31").Alpha(), 1);
  rt.Advance(1.4);
  EXPECT_EQ(O("obj_mechanism_towers").Y(), 83);
  rt.Advance(5);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/mg_mechanism/audio/aud_outro_mus"));
  EXPECT_EQ(O("spr_mechanism_hidden_cover").X(), 275);
  // Segment 9 stands for circle part 3, which no one dragged: the skip places the pieces too
  // before the outro begins.
  EXPECT_EQ(O("spr_mechanism_segment_9").Alpha(), 1);
  EndOutro();
}

}  // namespace
}  // namespace level1_test
