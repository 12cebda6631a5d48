// The cash-register path puzzle: its saved record, the keys the path may take, jumps, crossings
// and dead ends, reset and skip, the win's way back into the shop's register, the replay of the
// won step at level load, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level1/mg_atcashregister/mg_atcashregister.h"
#include "game/shared/dialogs/dialogs.h"
#include "runtime/bus.h"
#include "tests/game/level1/level1_fixture.h"
#include "tests/game/level1/ho_fixture.h"

namespace level1_test {
namespace {

using game::mg_atcashregister;
using M = mg_atcashregister;

// The solution's presses.
const std::vector<int> kSolution = {14, 25, 34, 24, 23, 33, 32, 22, 11, 21, 41, 42, 44, 55, 54, 52};
// Pressing 22 last meets 12 already on the path.
const std::vector<int> kCrossing = {12, 21, 32, 22};
// After these the path stands on 24 with no key left to press.
const std::vector<int> kDeadEnd = {23, 33, 34, 24};

// Starts a test in a loaded chapter with the puzzle's record at hand and the shop's side of the
// register present, since a win here ends in another room. The helpers name a key by row and
// column digits, so 14 is row 1, column 4, and read the board back from what the scene shows.
// Tests can thus compare the saved record with the drawn board.
class CashRegisterTest : public Level1Test {
 protected:
  void SetUp() override {
    Level1Test::SetUp();
    Enter();
    rt.Settle(3);
    // Comes after Enter because the register's objects hang from rm_shop, which the level load
    // brings. A test that calls Enter again and looks at these objects from their starting look
    // has to call this again too.
    ShopRegister();
  }
  // What the shop holds of the register: its close-up with the drawer, the room's box and gates.
  void ShopRegister() {
    // A parent stands before its children in the list, so zz_cashregister exists when the drawer
    // is hung on it. Objects the scene already has are kept; a missing one is created, including a
    // gate that a win has removed.
    for (const auto& [name, parent] :
         std::vector<std::pair<const char*, const char*>>{{"zz_cashregister", "rm_shop"},
                                                          {"obj_cashregister_drawer", "zz_cashregister"},
                                                          {"spr_cashregister_drawer_over_sh", "zz_cashregister"},
                                                          {"spr_shop_cashregister_box", "rm_shop"},
                                                          {"gzz_shop_cashregister", "rm_shop"},
                                                          {"gmg_shop_atcashregister", "rm_shop"}}) {
      if (!Exists(name)) rt.scene().Create(name, parent, rt::Kind::Sprite);
    }
    O("zz_cashregister").SetSize(600, 450);
    // The drawer's shadow, the box and the close-up's gate are put in their look from before the
    // win, so that a later alpha of 1 or an open gate can only come from the win.
    O("spr_cashregister_drawer_over_sh").SetAlpha(0);
    O("spr_shop_cashregister_box").SetAlpha(0);
    O("gzz_shop_cashregister").SetInput(false).SetVisible(false).SetActive(false);
  }
  M& P() { return *rt.modules().Get<M>("mg_atcashregister"); }
  // A reference into the live progress, so tests can damage or fill the record in place. To
  // compare with an earlier moment, take a copy first.
  rt::Value& Rec() { return Std()["win_atcashregister"]; }
  void Go(const std::string& room = "mg_atcashregister") {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Settle(2);
  }
  // A press on a key as the player makes it; true when the key took it.
  bool Press(int cell) {
    // The receiver is compared as well, because a click can be delivered to another object lying
    // over the key.
    const rt::Outcome out = rt.input().Click(M::Key(cell));
    // Lets the jump end and its lock go; a following press would otherwise fall into the running
    // move.
    rt.Advance(0.35);
    return out.result == rt::Delivery::Delivered && out.receiver == M::Key(cell);
  }
  void Play(const std::vector<int>& cells) {
    // The assertion leaves this helper at the first refused key but does not end the calling test,
    // which goes on to its own checks.
    for (int cell : cells) ASSERT_TRUE(Press(cell)) << "key " << cell;
  }
  // Collects row by row, so expected lists must be in ascending order: the start key 13 gives 12,
  // 14, 23.
  std::vector<int> Enabled() {
    std::vector<int> keys;
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 5; ++c)
        if (O(M::Key(M::Cell(r, c))).Input()) keys.push_back(M::Cell(r, c));
    return keys;
  }
  std::vector<std::string> DrawnLines() {
    std::vector<std::string> lines;
    // The order is that of AllLines, not the order of play, and a segment still fading is left out
    // because its alpha is not yet exactly 1.
    for (const std::string& l : M::AllLines())
      if (O("spr_atcashregister_line_" + l).Alpha() == 1) lines.push_back(l);
    return lines;
  }
  int PressedLooks() {
    int n = 0;
    // The comparison is exact, so a key counts only when its scale rests at 0.88, not while it is
    // still shrinking.
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 5; ++c) n += O(M::Key(M::Cell(r, c))).Scale().x == 0.88;
    return n;
  }
  rt::Value Path(const std::vector<std::array<int, 2>>& segs) {
    // Begins as an empty array rather than null, so that a path without segments equals the saved
    // empty list. Pairs keep the direction walked, {13, 12} for a move to the left, while the
    // scene object for that segment is named 12_13.
    rt::Value v = rt::Value::array();
    for (const auto& s : segs) v.push_back({s[0], s[1]});
    return v;
  }
  // Expects the board at its start: only the start key pressed, nothing drawn.
  void ExpectStartBoard() {
    EXPECT_EQ(Rec()["state"], M::StartState());
    EXPECT_EQ(Rec()["lines"], rt::Value::array());
    // Key 13 is in the top row, so it has three neighbours: left, right and below.
    EXPECT_EQ(Enabled(), (std::vector<int>{12, 14, 23}));
    EXPECT_TRUE(DrawnLines().empty());
    EXPECT_EQ(PressedLooks(), 1);
    EXPECT_FALSE(Locked());
  }
};

TEST_F(CashRegisterTest, LoadWritesTheStartAndKeepsAPartialPathOverARestart) {
  EXPECT_EQ(Rec()["state"], M::StartState());
  EXPECT_EQ(Rec()["skip"], 0);
  EXPECT_EQ(G().hint["win_atcashregister"].room, "rm_shop");
  EXPECT_EQ(G().hint["win_atcashregister"].zz_gate, "gmg_shop_atcashregister");
  Go();
  // Two presses make four segments: 14 carries the path from 13 over 14 to 15, and 25 carries it
  // on over 25 to 35.
  Play({14, 25});
  // A copy, because Rec() refers to the live record that the room changes and the restart below
  // would alter.
  const rt::Value played = Rec();
  Go("rm_shop");
  Go();
  EXPECT_EQ(Rec()["lines"], played["lines"]) << "leaving keeps the path";
  EXPECT_EQ(DrawnLines(), (std::vector<std::string>{"13_14", "14_15", "15_25", "25_35"}));
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  EXPECT_EQ(Rec()["state"], played["state"]) << "a restart keeps the path";
  EXPECT_EQ(Rec()["lines"], played["lines"]);
}

TEST_F(CashRegisterTest, DamagedSavedPathsAreTracedAndStartAgain) {
  const struct {
    const char* what;
    std::function<void(rt::Value&)> damage;
  } cases[] = {
      {"point off the board",
       [](rt::Value& r) {
         // The point is stored column first: {5, 1} is key 15, so {6, 1} lies one column past the
         // edge.
         r["state"][0] = {6, 1};
       }},
      {"flag not 0 or 1", [](rt::Value& r) { r["state"][1][2][2] = 2; }},
      {"row too short",
       [](rt::Value& r) {
         r["state"][1][4] = {0, 0};
       }},
      {"segment not between neighbours",
       [](rt::Value& r) {
         // Both ends are on the board, but key 14 lies between them.
         r["lines"] = {{13, 15}};
       }},
      {"path not from the start key",
       [](rt::Value& r) {
         // The two keys are neighbours, so what is wrong is that the path begins at 11 instead of
         // 13.
         r["lines"] = {{11, 12}};
       }},
      {"pressed cells not the path", [](rt::Value& r) { r["state"][1][4][4] = 1; }},
      {"point not the path's end",
       [](rt::Value& r) {
         // This is key 14, while the segments end on 15.
         r["state"][0] = {4, 1};
       }},
      {"segment out of range",
       [](rt::Value& r) {
         // The number does not fit a signed 32-bit integer, so the check has to hold before the
         // value is narrowed to one.
         r["lines"] = {{13, 4000000000LL}};
       }},
      {"skip not a flag", [](rt::Value& r) { r["skip"] = "yes"; }},
      {"lines missing", [](rt::Value& r) { r.erase("lines"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A sound partial path: 13, 14, 15 with the point on 15.
    Rec()["skip"] = 0;
    Rec()["state"] = M::StartState();
    Rec()["state"][0] = {5, 1};
    Rec()["state"][1][0] = {0, 0, 1, 1, 1};
    Rec()["lines"] = {{13, 14}, {14, 15}};
    // Proves the record sound before the damage, so the rejection below is due to that one change.
    ASSERT_TRUE(M::ValidRecord(Rec()));
    c.damage(Rec());
    rt.profiles().SaveAll();
    // Without this the message from the previous case would satisfy the check below.
    rt.trace().Clear();
    Enter();
    EXPECT_TRUE(rt.trace().Contains("[ mg_atcashregister ] Load: the saved path is damaged"));
    EXPECT_EQ(Rec()["state"], M::StartState());
    EXPECT_EQ(Rec()["lines"], rt::Value::array());
  }
  // The solved record is sound.
  rt::Value solved = {{"skip", 1}, {"state", M::SolvedState()}, {"lines", Path(M::RightWay())}};
  EXPECT_TRUE(M::ValidRecord(solved));
}

TEST_F(CashRegisterTest, EntryOpensTheStartKeysNeighboursAndTheButtons) {
  Go();
  ExpectStartBoard();
  EXPECT_EQ(rt::Num(Rec()["start"]), 1);
  // The chapter was entered in the square and the shop not visited, so the room to go back to
  // comes from the puzzle and not from the rooms walked through.
  EXPECT_EQ(C().GetPrevRoom(), "rm_shop");
  EXPECT_TRUE(rt.sound().IsPlaying(M::kShopEnv));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_mg_mus"));
  EXPECT_TRUE(O("int_button_skip").Visible());
  // The start key never takes a press.
  EXPECT_NE(rt.input().Click(M::Key(13)).result, rt::Delivery::Delivered);
  Go("rm_shop");
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_mg_mus"));
}

TEST_F(CashRegisterTest, AJumpOfTwoCoversTwoKeysUnderTheLock) {
  Go();
  // A bare click instead of Press, which would run the time past the lock that the next lines look
  // for.
  rt.input().Click(M::Key(14));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(P().press_progress);
  rt.Advance(0.35);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(P().press_progress);
  EXPECT_EQ(Rec()["state"][0], rt::Value::array({5, 1}));
  EXPECT_EQ(Rec()["lines"], Path({{13, 14}, {14, 15}}));
  EXPECT_EQ(O(M::Key(14)).Scale().x, 0.88);
  EXPECT_EQ(O(M::Key(15)).GetColor().r, 0.7);
  EXPECT_EQ(O(M::Spot(13)).Alpha(), 1);
  EXPECT_EQ(O(M::Spot(14)).Alpha(), 1);
  EXPECT_EQ(O(M::Spot(15)).Alpha(), 0) << "the current point shows no spot";
  EXPECT_EQ(DrawnLines(), (std::vector<std::string>{"13_14", "14_15"}));
  // From 15 the keys above and to the right are off the board and 14 is already pressed, which
  // leaves 25.
  EXPECT_EQ(Enabled(), (std::vector<int>{25}));
}

TEST_F(CashRegisterTest, ACrossingAndADeadEndResetTheBoard) {
  Go();
  for (const auto* moves : {&kCrossing, &kDeadEnd}) {
    SCOPED_TRACE(moves == &kCrossing ? "crossing" : "dead end");
    for (int cell : *moves) rt.input().Click(M::Key(cell)), rt.Advance(0.35);
    EXPECT_TRUE(Locked()) << "the path fades out first";
    // The record is back at its start while the old path is still fading, so the saved state does
    // not wait for the animation.
    EXPECT_EQ(Rec()["state"], M::StartState());
    EXPECT_TRUE(Played("assets/levels/level1/mg_atcashregister/audio/aud_reset_buttons"));
    rt.Advance(0.6);
    ExpectStartBoard();
  }
}

TEST_F(CashRegisterTest, TheResetButtonFadesThePathAndDoesNothingOnAnEmptyBoard) {
  Go();
  rt.Call([&] { P().Reset(); });
  EXPECT_FALSE(Locked());
  ExpectStartBoard();
  Play({14, 25});
  // Goes through the level's button handler rather than the module, so the way from the button to
  // the puzzle is covered too.
  rt.Call([&] { Impl().ButtonReset_Click(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Rec()["lines"], rt::Value::array());
  rt.Advance(0.6);
  ExpectStartBoard();
}

TEST_F(CashRegisterTest, TheSolutionWinsIntoTheShopsOpenDrawer) {
  Go();
  // Leaves out the last press. The path then stands beside 52, and pressing that key carries it
  // over 52 and 51, the two keys still free.
  Play(std::vector<int>(kSolution.begin(), kSolution.end() - 1));
  EXPECT_FALSE(Done("win_atcashregister"));
  rt.input().Click(M::Key(52));
  rt.Advance(0.35);
  EXPECT_TRUE(Locked()) << "a full board wins although no key is left";
  rt.Advance(0.5);
  // The hold is over: the shop and, over the switch, the register's close-up.
  EXPECT_EQ(C().GetCurrentRoom(), "rm_shop");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_cashregister");
  rt.Advance(1.6);
  EXPECT_TRUE(Done("win_atcashregister"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(O("obj_cashregister_drawer").Pos(), (rt::Vec2{-50, 52}));
  EXPECT_TRUE(O("obj_cashregister_drawer").Input());
  EXPECT_EQ(O("spr_cashregister_drawer_over_sh").Alpha(), 1);
  EXPECT_EQ(O("spr_shop_cashregister_box").Alpha(), 1);
  EXPECT_TRUE(O("gzz_shop_cashregister").Input());
  // With the gate gone, the shop offers no way back to the solved board.
  EXPECT_FALSE(Exists("gmg_shop_atcashregister"));
  EXPECT_EQ(rt.State()["noskipgames"]["win_atcashregister"], 1);
  EXPECT_EQ(rt.State()["playedgames"]["win_atcashregister"], 1);
}

TEST_F(CashRegisterTest, SkipAnimatesToTheSolvedLookAndWinsWithoutTheNoSkipMark) {
  Go();
  // The solution leaves 13 by way of 14, so a press on 12 draws a segment that the skip has to
  // take away again.
  Play({12});
  rt.Call([&] { P().Skip(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Rec()["skip"], 1);
  EXPECT_EQ(Rec()["state"], M::SolvedState());
  EXPECT_EQ(Rec()["lines"], Path(M::RightWay()));
  rt.Advance(0.5);
  EXPECT_EQ(PressedLooks(), 25);
  // A path through 25 keys has 24 segments.
  EXPECT_EQ(DrawnLines().size(), 24u);
  EXPECT_EQ(O("spr_atcashregister_line_12_13").Alpha(), 0) << "the played segment not on the way goes";
  // The solved path ends on 51, and the current point shows no spot.
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c)
      EXPECT_EQ(O(M::Spot(M::Cell(r, c))).Alpha(), M::Cell(r, c) == 51 ? 0 : 1) << M::Cell(r, c);
  rt.Settle(4);
  EXPECT_TRUE(Done("win_atcashregister"));
  EXPECT_EQ(C().GetCurrentRoom(), "rm_shop");
  // Asked with contains, since indexing would itself add the missing entry.
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_atcashregister"));
  EXPECT_EQ(rt.State()["playedgames"]["win_atcashregister"], 1);
  // Nothing runs twice: a second skip or reset after the win does nothing.
  rt.Call([&] {
    P().Skip();
    P().Reset();
  });
  EXPECT_FALSE(Locked());
}

TEST_F(CashRegisterTest, AFullBoardNotYetWonWinsOnEntry) {
  // A full board without the done mark: the last key was pressed, but the win was not recorded.
  // Entering the room has to finish the win by itself, as no key is left to press.
  Rec()["state"] = M::SolvedState();
  Rec()["lines"] = Path(M::RightWay());
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  ShopRegister();
  Go();
  rt.Settle(4);
  EXPECT_TRUE(Done("win_atcashregister"));
  EXPECT_EQ(C().GetCurrentRoom(), "rm_shop");
  EXPECT_FALSE(O("int_button_skip").Visible()) << "the entry's buttons are not shown over the win";
}

// The game closed while the drawer slides in the shop: the win was recorded as the way led out,
// so the restart finds the drawer open with no board left to enter.
TEST_F(CashRegisterTest, AGameClosedDuringTheDrawersSlideKeepsTheWin) {
  Go();
  Play(std::vector<int>(kSolution.begin(), kSolution.end() - 1));
  rt.input().Click(M::Key(52));
  // The jump, then the hold on the board, then a short way into the drawer's slide.
  rt.Advance(0.35 + 0.5 + 0.3);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_shop");
  rt.SendPlatform(rt::msg::kApplicationClosing);
  Enter();
  // ShopRegister is not called after this restart: it would create the removed gate anew, and the
  // last gate check would fail.
  rt.Settle(3);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_shop");
  EXPECT_TRUE(Done("win_atcashregister"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("obj_cashregister_drawer").Pos(), (rt::Vec2{-50, 52}));
  EXPECT_FALSE(Exists("gmg_shop_atcashregister"));
  EXPECT_EQ(rt.State()["noskipgames"]["win_atcashregister"], 1);
}

TEST_F(CashRegisterTest, AWonStepIsReplayedOnBothRoomsAtLevelLoad) {
  Rec()["done"] = 1;
  Rec()["start"] = 1;
  Rec()["state"] = M::SolvedState();
  Rec()["lines"] = Path(M::RightWay());
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  ShopRegister();
  // ShopRegister has just put back a gate that was missing, so the replay must remove it on the
  // way into the shop for the check below to hold.
  Go("rm_shop");
  EXPECT_EQ(O("obj_cashregister_drawer").Pos(), (rt::Vec2{-50, 52}));
  EXPECT_FALSE(Exists("gmg_shop_atcashregister"));
  Go();
  EXPECT_FALSE(O(M::kButtons).Input());
  EXPECT_TRUE(Enabled().empty());
  EXPECT_FALSE(Locked());
}

// The info button shows the puzzle's rules, and the path's spots and segments have their pictures.
TEST_F(CashRegisterTest, InfoShowsTheRulesAndThePathIsDrawn) {
  Go();
  rt.Call([&] { Impl().ButtonInfo_Click(); });
  EXPECT_EQ(O("txt_int_dialog").StringId(), "info_atcashregister");
  EXPECT_TRUE(rt.strings().Has("info_atcashregister"));
  EXPECT_NE(rt.strings().Get("info_atcashregister").find("25 keys"), std::string::npos);
  for (const std::string& l : M::AllLines()) EXPECT_FALSE(O("spr_atcashregister_line_" + l).Picture().empty()) << l;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) EXPECT_FALSE(O(M::Spot(M::Cell(r, c))).Picture().empty()) << r << c;
}

TEST_F(CashRegisterTest, HoverGrowsAFreeKeyButDuringAMoveOnlyTheCursorChanges) {
  Go();
  rt.input().Enter(M::Key(14));
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  rt.Advance(0.1);
  EXPECT_NEAR(O(M::Key(14)).Scale().x, 1.12, 1e-9);
  rt.input().Leave(M::Key(14));
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  rt.Advance(0.1);
  EXPECT_EQ(O(M::Key(14)).Scale().x, 1);
  // No time passes after this click, so the jump is still running when the pointer comes onto key
  // 23.
  rt.input().Click(M::Key(12));
  rt.Call([&] { P().FocusButton(2, 3, 1); });
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  rt.Advance(0.1);
  EXPECT_EQ(O(M::Key(23)).Scale().x, 1);
}

// ---- the replay from the extras room

class CashRegisterReplayTest : public HoFixture {};

TEST_F(CashRegisterReplayTest, EveryReplayStartsFreshAndItsWinLeavesTheStoryAlone) {
  InMenuPlayed("atcashregister");
  Std()["win_atcashregister"] = {{"done", 1}, {"start", 1}, {"skip", 0}, {"state", M::SolvedState()}};
  // Copied before the replays, so the last line can show that the story's record did not change.
  const rt::Value story = Std()["win_atcashregister"];
  StartMgReplay("atcashregister");
  // Replays keep their progress under "secret", apart from the story's record.
  rt::Value& rec = State()["progress"]["secret"]["win_atcashregister"];
  EXPECT_EQ(rec["state"], M::StartState());
  EXPECT_EQ(rec["start"], 1);
  EXPECT_TRUE(O("grm_atcashregister_shop").Input());
  // The way to the shop takes input but has no press handler, so a press on it does not lead out
  // of the replay.
  EXPECT_EQ(rt.scene().GetHandler("grm_atcashregister_shop", rt::InputEvent::Press), nullptr);
  for (int cell : {14, 25}) rt.input().Click(M::Key(cell)), rt.Advance(0.35);
  EndReplay();

  StartMgReplay("atcashregister");
  EXPECT_EQ(rec["lines"], rt::Value::array()) << "a second replay starts from the start key";
  for (int cell : kSolution) rt.input().Click(M::Key(cell)), rt.Advance(0.35);
  rt.Settle(2);
  EXPECT_EQ(rec["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  // A replay's win stays on the board under its dialog instead of going on to the shop's drawer.
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_atcashregister");
  EXPECT_EQ(Std()["win_atcashregister"], story);
}

}  // namespace
}  // namespace level1_test
