// The coffee-table mosaic: its kept board and the check of a saved one, the first opening, the
// order in which a drop is placed, quick clicks that turn, the touch-screen offset, the win by
// play and by skip, the reset, and the board and the opened box after a reload.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/let_go.h"
#include "tests/game/level1/coffeetable_fixture.h"

namespace level1_test {
namespace {

using V = rt::Vec2;

// Checks the mosaic in three ways: by calling the puzzle's handlers through the fixture, by moving
// the pointer, and by loading saved records. A saved board holds the picture in each place (0 for
// none), the turn step of each picture and each picture's position; pictures and places count from
// 1 and the lists from 0, hence the many n - 1. StartBoard gives the untouched board that loads
// and resets are compared with. Timed sequences move only with the clock, so a test advances it a
// little to look inside one, or settles to see its end.
rt::Value StartBoard() {
  rt::Value places = rt::Value::array(), steps = rt::Value::array(), pos = rt::Value::array();
  for (int n = 0; n < 9; ++n) {
    places.push_back(0);
    steps.push_back(game::coffeetable::kStartSteps[n]);
    pos.push_back(rt::Value::array({game::coffeetable::kStartPos[n].x, game::coffeetable::kStartPos[n].y}));
  }
  return {{"skip", 0}, {"state", rt::Value::array({places, steps})}, {"state_pos", pos}};
}

// Reads the places from the running puzzle, not from the saved record, in the same order as the
// record's first list.
std::vector<int> Places(game::coffeetable& p) {
  std::vector<int> out;
  for (int i = 1; i <= 9; ++i) out.push_back(p.Place(i));
  return out;
}

TEST_F(CoffeetableTest, LoadKeepsASoundBoardAndStartsAfreshFromADamagedOne) {
  Start({"beg_level1"});
  // A reference into the live record: what the test writes through it is what Load reads, and what
  // Load repairs shows here without another lookup.
  rt::Value& rec = Std()[Board::kElement];
  EXPECT_EQ(rt::At(rec, "state"), StartBoard()["state"]) << "a record without a board gets the start board";
  EXPECT_EQ(rt::At(rec, "state_pos"), StartBoard()["state_pos"]);

  rt::Value sound = LockedBoard({2, 5});
  // Both numbers sit exactly on the board's limit and must be accepted; the 251 among the damaged
  // boards below is the first whole number beyond it.
  sound["state_pos"][0] = rt::Value::array({-250, 250});
  for (const auto& [k, v] : sound.items()) rec[k] = v;
  rt.Call([&] { P().Load(); });
  EXPECT_EQ(rec["state"], sound["state"]) << "a sound board is kept as saved";
  EXPECT_EQ(rec["state_pos"], sound["state_pos"]);

  struct Case {
    const char* what;
    const char* path;  // a JSON pointer into the record
    rt::Value bad;
  };
  // Each case spoils one spot of a board that is otherwise sound. LockedBoard({2, 5}) has the
  // places 0 2 0 0 5 0 0 0 0, so a 5 written at index 0 puts picture 5 in places 1 and 5 at once.
  // Index 2 of the state lies one past its two lists, so that write adds a third.
  const std::vector<Case> cases = {
      {"a picture number beyond nine", "/state/0/3", 10},
      {"a place holding a negative picture", "/state/0/3", -1},
      {"one picture in two places", "/state/0/0", 5},
      {"a step of eight", "/state/1/0", 8},
      {"a step that is no whole number", "/state/1/0", 1.5},
      {"a step that is text", "/state/1/0", "3"},
      {"a position off the board", "/state_pos/4/1", 251},
      {"a position that is no number", "/state_pos/4/0", nullptr},
      {"eight positions", "/state_pos", rt::Value::array({rt::Value::array({0, 0})})},
      {"places that are no list", "/state/0", 7},
      {"a third list", "/state/2", rt::Value::array()},
      {"a skip mark of two", "/skip", 2},
  };
  for (const Case& c : cases) {
    rt::Value damaged = LockedBoard({2, 5});
    damaged[rt::Value::json_pointer(c.path)] = c.bad;
    // All three parts of the board are written again, so neither the damage nor the repair of the
    // case before carries over; the record's other keys stay as they are.
    for (const auto& [k, v] : damaged.items()) rec[k] = v;
    // Drops the lines traced so far, so that an "out of range" found below can come only from this
    // Load.
    rt.trace().TakeNew();
    rt.Call([&] { P().Load(); });
    EXPECT_EQ(rec["state"], StartBoard()["state"]) << c.what;
    EXPECT_EQ(rec["state_pos"], StartBoard()["state_pos"]) << c.what;
    EXPECT_EQ(rt::Num(rec["skip"]), 0) << c.what;
    bool traced = false;
    for (const auto& line : rt.trace().TakeNew()) traced |= line.find("out of range") != std::string::npos;
    EXPECT_TRUE(traced) << c.what;
  }
}

TEST_F(CoffeetableTest, FirstOpeningScattersThePicturesThenHandsTheBoardOverUnlocked) {
  Start({"beg_level1"});
  Zoom();
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(O(Board::Pic(n)).Pos(), Board::kPlacePos[n - 1]) << "the mosaic whole";
  int ended = 0;
  rt.Call([&] {
    // Subscribed before OpenMg so that no end can be missed; a counter instead of a flag also
    // shows an end that is sent twice.
    Cmn().AddSubscriber("use_mosaic_end", [&] { ++ended; });
    Cmn().SetEventDone("use_mosaic");
    P().OpenMg();
  });
  rt.Advance(0.9);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(ended, 0);
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(ended, 1) << "the mosaic's use ends once";
  EXPECT_TRUE(Cmn().IsEventStart(Board::kElement));
  EXPECT_TRUE(O("obj_coffeetable_game").Input());
  EXPECT_EQ(O("obj_coffeetable_game").Alpha(), 1);
  for (int n = 1; n <= 9; ++n) {
    EXPECT_EQ(O(Board::Pic(n)).Pos(), Board::kStartPos[n - 1]) << n;
    // One step is 0.785 radians, about an eighth of a turn, with a negative sign: step 2 stands at
    // -1.57.
    EXPECT_NEAR(O(Board::Pic(n)).Angle(), -0.785 * Board::kStartSteps[n - 1], 1e-9) << n;
    EXPECT_TRUE(O(Board::Handle(n)).Input()) << n;
  }
  // The in-zoom gate over a board already up brings nothing more.
  rt.Call([&] { P().ZoomMg(); });
  EXPECT_FALSE(Locked());
}

TEST_F(CoffeetableTest, TheMosaicLaidOnTheBoxOpensThePuzzleAndTheButtonsReachIt) {
  Start({"beg_level1", "opn_inhouse", "clk_cameravideo", "get_camera"});
  Give("inv_mosaic");
  rt.Settle(3);
  Zoom();
  // Goes by way of the item itself, where the test above marks use_mosaic done and calls OpenMg by
  // hand.
  Drop("inv_mosaic", "obj_coffeetable_use_mosaic");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_mosaic"));
  EXPECT_FALSE(InBar("inv_mosaic"));
  EXPECT_TRUE(Cmn().IsEventStart(Board::kElement));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("obj_coffeetable_game").Input());
  EXPECT_TRUE(O("gzz_coffeetable_mmg").Visible());
}

// The list of places is complete, so a picture that strays into a wrong place is noticed; the map
// names only the positions that matter to the case.
struct DropCase {
  const char* what;
  rt::Value board;
  int n;
  V at;                     // the drop point in the close-up's frame
  std::vector<int> places;  // by place, after the drop
  std::map<int, V> pos;     // positions kept, by picture
};

TEST_F(CoffeetableTest, ADropTakesItsOwnPlaceFirstThenTheFirstPlaceHitElseLiesLoose) {
  Play();
  const auto& place = Board::kPlacePos;
  // Builds a board whose pictures lie at their start positions except those named. Places and
  // positions are given separately, so a case that puts a picture in a place must also move it
  // there.
  auto board = [](std::vector<int> places, std::vector<int> steps, std::map<int, V> moved) {
    std::vector<V> pos(Board::kStartPos.begin(), Board::kStartPos.end());
    for (const auto& [n, p] : moved) pos[n - 1] = p;
    return BoardOf(places, steps, pos);
  };
  const std::vector<int> start(Board::kStartSteps.begin(), Board::kStartSteps.end());
  // Index 1 is picture 2. With step 0 and in its own place it counts as locked, and a locked
  // picture is not pushed out by a drop.
  std::vector<int> two_locked = start;
  two_locked[1] = 0;
  // The point (155, 29) serves two cases: picture 4 goes to place 4 from it and picture 8 to place
  // 8, so a picture's own place wins where places overlap. A loose drop at (-300.5, 120.7) ends at
  // (-250, 120): x is held at the limit and y rounded down. In an exchange the picture pushed out
  // takes over what the dropped one left, its former place if it had one, else the spot where it
  // lay.
  const std::vector<DropCase> cases = {
      {"own place before a nearer centre (4)",
       StartBoard(),
       4,
       {155, 29},
       {0, 0, 0, 4, 0, 0, 0, 0, 0},
       {{4, place[3]}}},
      {"own place before a nearer centre (8)",
       StartBoard(),
       8,
       {155, 29},
       {0, 0, 0, 0, 0, 0, 0, 8, 0},
       {{8, place[7]}}},
      {"an empty place of another picture", StartBoard(), 1, {-80, -20}, {0, 1, 0, 0, 0, 0, 0, 0, 0}, {{1, place[1]}}},
      {"loose: rounded down and kept on the board",
       StartBoard(),
       1,
       {-300.5, 120.7},
       {0, 0, 0, 0, 0, 0, 0, 0, 0},
       {{1, V{-250, 120}}}},
      {"loose below zero rounds down",
       StartBoard(),
       1,
       {-200.5, -150.2},
       {0, 0, 0, 0, 0, 0, 0, 0, 0},
       {{1, V{-201, -151}}}},
      {"own place held by another: it lies loose where n lay",
       board({0, 5, 0, 0, 0, 0, 0, 0, 0}, start, {{5, place[1]}}),
       2,
       place[1],
       {0, 2, 0, 0, 0, 0, 0, 0, 0},
       {{2, place[1]}, {5, Board::kStartPos[1]}}},
      {"own place held by another: it takes n's former place",
       board({2, 5, 0, 0, 0, 0, 0, 0, 0}, start, {{2, place[0]}, {5, place[1]}}),
       2,
       place[1],
       {5, 2, 0, 0, 0, 0, 0, 0, 0},
       {{2, place[1]}, {5, place[0]}}},
      {"another place held by an unlocked picture: exchanged",
       board({0, 0, 5, 0, 0, 0, 0, 0, 0}, start, {{5, place[2]}}),
       1,
       place[2],
       {0, 0, 1, 0, 0, 0, 0, 0, 0},
       {{1, place[2]}, {5, Board::kStartPos[0]}}},
      {"a place held by its locked picture: back where it lay",
       board({0, 2, 0, 0, 0, 0, 0, 0, 0}, two_locked, {{2, place[1]}}),
       1,
       place[1],
       {0, 2, 0, 0, 0, 0, 0, 0, 0},
       {{1, Board::kStartPos[0]}, {2, place[1]}}},
      {"a place held by its locked picture: back into its former place",
       board({0, 2, 1, 0, 0, 0, 0, 0, 0}, two_locked, {{1, place[2]}, {2, place[1]}}),
       1,
       place[1],
       {0, 2, 1, 0, 0, 0, 0, 0, 0},
       {{1, place[2]}}},
  };
  for (const DropCase& c : cases) {
    for (const auto& [k, v] : c.board.items()) Std()[Board::kElement][k] = v;
    // Brings the puzzle and its objects in line with the record just written; without it the drop
    // would act on the board the last case left.
    rt.Call([&] { P().PreOpen(); });
    DragTo(c.n, c.at);
    EXPECT_EQ(Places(P()), c.places) << c.what;
    // The picture seen and the handle that takes the press are separate objects, and both must
    // follow the stored position, or the player would press beside what he sees.
    for (const auto& [n, p] : c.pos) {
      EXPECT_EQ(P().PosOf(n), p) << c.what << ": picture " << n;
      EXPECT_EQ(O(Board::Pic(n)).Pos(), p) << c.what << ": picture " << n;
      EXPECT_EQ(O(Board::Handle(n)).Pos(), p) << c.what << ": handle " << n;
    }
    EXPECT_EQ(P().Step(c.n), rt::Num(c.board["state"][1][c.n - 1])) << c.what << ": a drag does not turn";
    EXPECT_FALSE(Locked()) << c.what;
    // Back from the layer that carries a dragged picture to the common one; a picture that locks
    // goes to obj_coffeetable_rihgt_place instead.
    EXPECT_EQ(O(Board::Pic(c.n)).Parent(), "obj_coffeetable_mosaic_parts") << c.what;
  }
}

// A picture let go by the pointer loose under one of the interface's buttons would lie out of the
// player's reach: the drop is refused and the picture goes back where it lay, in reach. Laid
// loose beside the button, it stays there.
TEST_F(CoffeetableTest, ALooseDropUnderAButtonGoesBackWhereThePictureLay) {
  Play();
  rt::Input& in = rt.input();
  const int n = 1;
  const V lay = P().PosOf(n);
  int refused = 0;
  for (const char* over :
       {"obj_int_button_map", "obj_int_button_skip_button", "obj_int_button_guide", "obj_int_frame_subroom_button"}) {
    SCOPED_TRACE(over);
    const rt::Rect button = rt.scene().WorldRect(over);
    // A button without an area covers nothing, so there is nothing to try under it.
    if (button.Empty()) continue;
    const V at = let_go::Centre(button);
    in.MoveTo(*let_go::Grip(rt, Board::Handle(n)));
    ASSERT_EQ(in.PressHere().receiver, Board::Handle(n));
    rt.Advance(0.6);  // past the press window: a drag, not a turn
    in.MoveTo(at);
    in.ReleaseHere();
    rt.Settle(3);
    // Only a point on the board (its limits keep the rest on it) can hold the picture there.
    if (rt.scene().HitAbove(at, "") != over) continue;
    ++refused;
    EXPECT_EQ(P().PosOf(n), lay);
    EXPECT_EQ(O(Board::Handle(n)).Pos(), lay);
    EXPECT_EQ(O(Board::Pic(n)).Pos(), lay);
    EXPECT_EQ(let_go::NotTaken(rt, Board::Handle(n)), "");
  }
  // The loop may pass over buttons, so this makes sure that at least one drop was really put to
  // the test.
  EXPECT_GT(refused, 0) << "no button lies over the board";
  // Beside the map button, in reach, the picture lies loose where it was let go.
  const rt::Rect map = rt.scene().WorldRect("obj_int_button_map");
  const V beside{map.x + map.w + 60, map.y - 60};
  in.MoveTo(*let_go::Grip(rt, Board::Handle(n)));
  in.PressHere();
  rt.Advance(0.6);
  in.MoveTo(beside);
  in.ReleaseHere();
  rt.Settle(3);
  const V origin = O(Board::kZoom).WorldPos();
  // The pointer works in screen coordinates and the puzzle in the close-up's own, so the
  // close-up's origin is taken off before the rounding down.
  EXPECT_EQ(P().PosOf(n), (V{std::floor(beside.x - origin.x), std::floor(beside.y - origin.y)}));
  EXPECT_EQ(let_go::NotTaken(rt, Board::Handle(n)), "");
}

TEST_F(CoffeetableTest, QuickClicksTurnAPictureOneStepAndLockItUprightInItsOwnPlace) {
  Play();
  // A loose picture away from every place: laid at the pointer and turned.
  ClickAt(1, {-200.7, -150.2});
  EXPECT_EQ(P().PosOf(1), (V{-201, -151}));
  EXPECT_EQ(P().Step(1), 2);
  EXPECT_NEAR(O(Board::Pic(1)).Angle(), -0.785 * 2, 1e-9);
  EXPECT_FALSE(Locked());
  // Eight clicks bring it back to its step; the stored step stays within 0..7.
  for (int i = 0; i < 8; ++i) {
    // From step 2 the clicks run 3, 4, 5, 6, 7, 0, 1, 2. Passing through 0 does not lock the
    // picture here, as it lies outside its own place.
    ClickAt(1, {-201, -151});
    EXPECT_GE(P().Step(1), 0);
    EXPECT_LE(P().Step(1), 7);
  }
  EXPECT_EQ(P().Step(1), 2);

  // In a wrong place it stays there and turns when the click hits that place.
  DragTo(1, Board::kPlacePos[2]);
  // The click lands 20 beside the centre and still hits place 3, so the picture keeps that place
  // and turns from 2 to 3.
  ClickAt(1, {Board::kPlacePos[2].x + 20, Board::kPlacePos[2].y});
  EXPECT_EQ(P().Place(3), 1);
  EXPECT_EQ(P().Step(1), 3);

  // Picture 4 in its own place at step 7: one click turns it upright and it locks.
  DragTo(4, Board::kPlacePos[3]);
  ASSERT_EQ(P().Step(4), 7);
  // Step 7 and one more wraps round to 0, which is upright, and upright in its own place means
  // locked.
  ClickAt(4, Board::kPlacePos[3]);
  EXPECT_EQ(P().Step(4), 0);
  EXPECT_TRUE(P().Locked(4));
  EXPECT_FALSE(O(Board::Handle(4)).Input());
  EXPECT_EQ(O(Board::Pic(4)).Parent(), "obj_coffeetable_rihgt_place");
  EXPECT_FALSE(Locked());

  // Picture 5 starts upright: a quick drop on its own place locks it without a turn.
  ClickAt(5, Board::kPlacePos[4]);
  EXPECT_EQ(P().Step(5), 0);
  EXPECT_TRUE(P().Locked(5));
  // A locked picture takes nothing more.
  rt.Call([&] { P().DropPic(5, Field({200, 200})); });
  EXPECT_EQ(P().Place(5), 5);
}

// A picture carried over the black bar's line whose drag is cut short by what takes the pointer
// (the options by the menu button, the pause, the close-up closed) goes back where it lay, at
// once and unturned, though the cut comes within the press window that reads a quick drop as a
// tap; the player takes it again once he is back.
TEST_F(CoffeetableTest, APictureWhoseDragIsCutShortGoesBackWhereItLayUnturned) {
  struct Case {
    const char* cut;
    // Two halves of one interruption: the first takes the pointer away in mid-drag, the second
    // brings the player back to a board that can be played.
    std::function<void()> cut_short, come_back;
  };
  const Case cases[] = {
      {"the options", [&] { rt.input().Click("obj_int_button_menu"); },
       [&] {
         rt.Advance(1);
         rt.input().Click("dialog_options_button_right");
       }},
      {"the pause", [&] { rt.bus().Send(rt::msg::kShowPause); }, [&] { rt.bus().Send(rt::msg::kHidePause); }},
      {"the close-up closed", [&] { rt.Call([&] { C().CloseSubRoom(); }); },
       [&] {
         rt.Settle(3);
         Zoom();
         // Zooming in again is not enough after a close: the game layer takes input only once
         // ZoomMg has brought it up.
         rt.Call([&] { P().ZoomMg(); });
       }},
  };
  Play();
  rt::Input& in = rt.input();
  const V start = Field(Board::kStartPos[0]);
  const V line = let_go::Centre(rt.scene().WorldRect("obj_int_blackbartext_transpanent"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut);
    in.MoveTo(start);
    ASSERT_EQ(in.PressHere().receiver, Board::Handle(1));
    in.MoveTo(line);
    ASSERT_EQ(in.Dragged(), Board::Handle(1));
    c.cut_short();
    // Checked before the clock moves at all, so the picture has to be back at once and not at the
    // end of some flight.
    EXPECT_EQ(in.Dragged(), "");
    EXPECT_EQ(O(Board::Pic(1)).Pos(), Board::kStartPos[0]);
    // The player's finger still comes up after the cut. This late release must neither drop the
    // picture nor count as a click that turns it.
    in.ReleaseHere();
    c.come_back();
    rt.Settle(3);
    EXPECT_EQ(P().PosOf(1), Board::kStartPos[0]);
    EXPECT_EQ(P().Step(1), Board::kStartSteps[0]);
    EXPECT_EQ(O(Board::Pic(1)).Pos(), Board::kStartPos[0]);
    EXPECT_EQ(let_go::NotTaken(rt, Board::Handle(1)), "");
  }
}

TEST_F(CoffeetableTest, OnTouchScreensTheDropIsTestedAboveTheFinger) {
  struct Case {
    const char* platform;
    bool tablet;
    double offset;
  };
  Play();
  for (const Case& c :
       {Case{"android", false, 100}, Case{"ios", false, 75}, Case{"ios", true, 50}, Case{"pc", false, 0}}) {
    rt.device().platform = c.platform;
    rt.device().tablet = c.tablet;
    const rt::Value fresh = StartBoard();
    for (const auto& [k, v] : fresh.items()) Std()[Board::kElement][k] = v;
    rt.Call([&] { P().PreOpen(); });
    // The finger is put below the place by the platform's offset, so the point tested falls on the
    // place's centre: on an Android phone 100 lower, on an iOS tablet 50. On the pc the two points
    // are the same.
    const V finger{Board::kPlacePos[0].x, Board::kPlacePos[0].y + c.offset};
    DragTo(1, finger);
    EXPECT_EQ(P().Place(1), 1) << c.platform << (c.tablet ? " tablet" : "");
    if (c.offset == 0) continue;
    // A loose drop lies at the finger itself.
    DragTo(2, {-240, 200});
    EXPECT_EQ(P().PosOf(2), (V{-240, 200})) << c.platform;
  }
}

TEST_F(CoffeetableTest, TheLastPictureWinsOpensTheBoxAndMarksAWinWithoutSkipOnce) {
  std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8};
  rt::Value board = LockedBoard(all);
  // LockedBoard leaves picture 9 at its start step. Set to 0, the drop alone locks it and the win
  // needs no further click.
  board["state"][1][8] = 0;
  Play({}, board);
  DragTo(9, Board::kPlacePos[8]);
  EXPECT_TRUE(Locked()) << "the win sequence runs locked";
  rt.Settle(10);
  EXPECT_TRUE(Done(Board::kElement));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_coffeetable_game"));
  EXPECT_FALSE(Exists("gzz_coffeetable_mmg"));
  EXPECT_FALSE(Exists("spr_inhouse_table_box_closed"));
  EXPECT_EQ(O("anm_coffeetable_box_open").Frame(), 72);
  EXPECT_EQ(O("spr_inhouse_table_box_open").Alpha(), 1);
  EXPECT_TRUE(O("obj_coffeetable_box_open").Input());
  // The mark for a win without skipping; the skip test below expects no number here.
  EXPECT_EQ(rt::At(rt.State()["noskipgames"], Board::kElement), 1);
  // The reset and skip buttons have nothing left to act on.
  rt.Call([&] {
    P().Reset();
    P().Skip();
  });
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt::Num(Std()[Board::kElement]["skip"]), 0);
}

TEST_F(CoffeetableTest, PlayedWithThePointerEveryPictureDraggedHomeAndTurnedUprightWins) {
  Play();
  rt::Input& in = rt.input();
  for (int n = 1; n <= 9; ++n) {
    const V start = Field(Board::kStartPos[n - 1]), home = Field(Board::kPlacePos[n - 1]);
    in.MoveTo(start);
    ASSERT_EQ(in.PressHere().receiver, Board::Handle(n));
    in.DragStart(Board::Handle(n));
    // Lets the press window pass, so the release counts as the end of a drag; a quicker one would
    // turn the picture and upset the number of clicks worked out below.
    rt.Advance(0.6);
    in.MoveTo(home);
    EXPECT_EQ(O(Board::Pic(n)).Pos(), Board::kPlacePos[n - 1]) << "the picture follows the pointer";
    EXPECT_EQ(O(Board::Pic(n)).Parent(), "obj_coffeetable_game_fly");
    EXPECT_EQ(in.ReleaseHere().receiver, Board::Handle(n));
    rt.Advance(0.4);
    // The clicks still missing to a full round of eight: step 1 needs 7, step 7 needs 1, and the
    // remainder makes step 0 need none instead of 8.
    for (int turns = (8 - Board::kStartSteps[n - 1]) % 8; turns > 0; --turns) {
      ASSERT_FALSE(Locked()) << n;
      // The pointer has not moved since the drop, so this also shows that the handle came to rest
      // under it.
      ASSERT_EQ(in.PressHere().receiver, Board::Handle(n));
      in.ReleaseHere();
      rt.Advance(0.4);
    }
    rt.Advance(1.0);
    EXPECT_TRUE(P().Locked(n)) << n;
  }
  rt.Settle(10);
  EXPECT_TRUE(Done(Board::kElement));
  EXPECT_FALSE(Locked());
}

TEST_F(CoffeetableTest, SkipSolvesTheBoardInHalfASecondAndTheWinFollowsUnmarked) {
  Play();
  DragTo(1, {-240, 0});
  // Goes through the level's own button handler, so the way from the button to the puzzle is
  // tested as well.
  rt.Call([&] { Impl().ButtonSkip_Click(true); });
  EXPECT_TRUE(Locked());
  rt.Advance(0.5);
  // Half a second in, the win is not yet recorded; the step is marked done only in the sequence
  // that follows.
  EXPECT_FALSE(Done(Board::kElement));
  rt.Settle(5);
  EXPECT_TRUE(Done(Board::kElement));
  EXPECT_EQ(rt::Num(Std()[Board::kElement]["skip"]), 1);
  EXPECT_FALSE(rt::At(rt.State()["noskipgames"], Board::kElement).is_number());
  EXPECT_FALSE(Locked());
}

TEST_F(CoffeetableTest, ResetDoesNothingOnAnUntouchedBoardAndRestoresTheStartAfterMoves) {
  Play();
  rt.Call([&] { Impl().ButtonReset_Click(); });
  EXPECT_FALSE(Locked()) << "an untouched board: no lock";
  EXPECT_FALSE(O("tmr_coffeetable_timer").Running());

  ClickAt(5, Board::kPlacePos[4]);  // locked
  // With the locked picture 5, this drag and the click on picture 2 give the reset three kinds of
  // change to undo: a lock, a move, and a move with a turn.
  DragTo(1, {-240, 0});
  ClickAt(2, {-240, 100});
  rt.Call([&] { Impl().ButtonReset_Click(); });
  EXPECT_TRUE(Locked());
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Std()[Board::kElement]["state"], StartBoard()["state"]);
  EXPECT_EQ(Std()[Board::kElement]["state_pos"], StartBoard()["state_pos"]);
  for (int n : {1, 2, 5}) {
    EXPECT_EQ(O(Board::Pic(n)).Pos(), Board::kStartPos[n - 1]) << n;
    EXPECT_NEAR(O(Board::Pic(n)).Angle(), -0.785 * Board::kStartSteps[n - 1], 1e-9) << n;
    // Locking took the input from picture 5's handle. The reset has to give it back, or the
    // picture would lie at its start and could not be taken.
    EXPECT_TRUE(O(Board::Handle(n)).Input()) << n;
  }
  EXPECT_EQ(O(Board::Pic(5)).Parent(), "obj_coffeetable_mosaic_parts");
}

TEST_F(CoffeetableTest, LeavingKeepsTheChargeAndAReloadBringsTheBoardBackAsLeft) {
  Play();
  DragTo(3, Board::kPlacePos[2]);
  ClickAt(1, {-200, -150});
  ClickAt(5, Board::kPlacePos[4]);
  // A copy, not a reference: it has to keep the board as it was left while the record is saved and
  // loaded again.
  const rt::Value kept = Std()[Board::kElement];
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(3);
  EXPECT_TRUE(Std()[Board::kElement]["skiptimer"].is_number()) << "the charge is kept on leaving";
  EXPECT_EQ(O("obj_coffeetable_game").Alpha(), 0);
  EXPECT_FALSE(O("obj_coffeetable_game").Input());

  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  EXPECT_EQ(Std()[Board::kElement]["state"], kept["state"]);
  EXPECT_EQ(Std()[Board::kElement]["state_pos"], kept["state_pos"]);
  Zoom();
  EXPECT_EQ(O(Board::Pic(3)).Pos(), Board::kPlacePos[2]);
  EXPECT_EQ(O(Board::Pic(1)).Pos(), (V{-200, -150}));
  EXPECT_NEAR(O(Board::Pic(1)).Angle(), -0.785 * 2, 1e-9);
  EXPECT_EQ(O(Board::Pic(5)).Parent(), "obj_coffeetable_rihgt_place");
  EXPECT_FALSE(O(Board::Handle(5)).Input());
  EXPECT_FALSE(O("obj_coffeetable_game").Input()) << "the game layer waits for the in-zoom gate";
}

TEST_F(CoffeetableTest, ASolvedBoardWhoseWinDidNotRunWinsAtTheOpeningWithoutTheInZoomGate) {
  // All nine pictures are locked but the puzzle's own step is not among those done, as when the
  // game ends between the last lock and the win. Zooming in must finish the win, since no picture
  // is left to be dropped.
  Start({"beg_level1", "use_mosaic"}, LockedBoard({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  Zoom();
  rt.Settle(5);
  EXPECT_TRUE(Done(Board::kElement));
  EXPECT_FALSE(Locked());
}

TEST_F(CoffeetableTest, AWonPuzzleOpensTheBoxAgainAtLoad) {
  // Here the puzzle's step itself is recorded, so the end state has to stand right after loading,
  // with no zoom and no win sequence played.
  Start({"beg_level1", "use_mosaic", Board::kElement});
  EXPECT_FALSE(Exists("obj_coffeetable_game"));
  EXPECT_FALSE(Exists("gzz_coffeetable_mmg"));
  EXPECT_FALSE(Exists("spr_coffeetable_box_game"));
  EXPECT_EQ(O("anm_coffeetable_box_open").Alpha(), 1);
  EXPECT_EQ(O("anm_coffeetable_box_open").Frame(), 72);
  EXPECT_TRUE(O("obj_coffeetable_box_open").Input());
}

}  // namespace
}  // namespace level1_test
