// The prison cell: the chapter's opening, the takes of its close-ups, and the bed board read back
// from a save.
#include "game/levels/level2/rm_lvl2camera/rm_lvl2camera.h"

#include <algorithm>

#include "game/shared/interface/int_blackbartext.h"
#include "tests/game/level2/level2_fixture.h"

namespace level2_test {
namespace {

using game::rm_lvl2camera;

// The steps before the cell's close-ups: the chapter begun, the stranger met and his needle taken.
const std::vector<std::string> kMet = {"beg_level2", "clk_camerafirst", "get_needlewithsleepingpotion"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CellTest : public Level2Test {
 protected:
  void Take(const std::string& zz, const std::string& obj) {
    OpenZz(zz);
    rt.input().Click(obj);
    rt.Advance(2);
  }
  void OpenZz(const std::string& zz) {
    if (C().GetCurrentSubRoom() == zz) return;
    rt.Call([&] { C().GotoSubRoom(zz); });
    rt.Advance(1);
  }
  void CloseZz() {
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Advance(1);
  }
  rt::Value& Bed() { return Std()["win_bed"]; }
  rm_lvl2camera& Cell() { return *rt.modules().Get<rm_lvl2camera>("rm_lvl2camera"); }
  game::bed& Puzzle() { return Cell().zz_bed; }
  // The cell from a save with these steps done (the bed's board as given, else its start).
  void EnterCell(const std::vector<std::string>& done, const rt::Value& board = rt::Value()) {
    if (!board.is_null()) Std()["win_bed"] = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", board}};
    Saved(done, "rm_lvl2camera");
    Enter();
  }
  bool HasPress(const std::string& obj) {
    const rt::BoundHandler* h = rt.scene().GetHandler(obj, rt::InputEvent::Press);
    return h && *h;
  }
  void Swap(int a, int b) {
    rt.input().Click(game::bed::Symbol(a));
    rt.Advance(0.4);
    rt.input().Click(game::bed::Symbol(b));
  }
  static rt::Value Board(const game::bed::Board& b, std::array<int, 4> flags) {
    rt::Value rows = rt::Value::array();
    for (int r = 0; r < 4; ++r) {
      rt::Value row = rt::Value::array();
      for (int k = 0; k < game::bed::kRowSlots[r]; ++k) row.push_back(b[r][k]);
      rows.push_back(row);
    }
    return rt::Value::array({rows, rt::Value::array({flags[0], flags[1], flags[2], flags[3]})});
  }
};

TEST_F(CellTest, OpeningRunsOnceAndSetsTheFirstTask) {
  Enter("2");
  EXPECT_EQ(C().GetCurrentRoom(), "rm_lvl2camera");
  EXPECT_TRUE(Done("beg_level2"));
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 6);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_tarn8_22_mus"), 1);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_lvl2camera_env"), 1);
  EXPECT_TRUE(O("spr_col_4_2").Animating(rt::Prop::Alpha)) << "the statuette's two looks take turns";
  // A second entry runs no opening again; the statuette, once found, no longer changes.
  rt.Call([&] { Cmn().GetCollectable(4); });
  rt.Advance(3);
  rt.Call([&] { C().GotoRoom("rm_lvl2camera"); });
  rt.Advance(2);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 6);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_tarn8_22_mus"), 0);
  EXPECT_FALSE(Exists("obj_col_4"));
}

// The bird's song plays in the window while it waits for the bread; leaving, the cell's own
// ambience alone goes on.
TEST_F(CellTest, TheWindowsBirdsAreHeardUntilTheBread) {
  EnterCell(kMet);
  OpenZz("zz_window");
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_birds_env"), 1);
  CloseZz();
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_birds_env"), 0);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_lvl2camera_env"), 1);
}

TEST_F(CellTest, StartBoardWrittenAndDamagedBoardReplaced) {
  struct Row {
    const char* what;
    rt::Value state;
    bool kept;
  };
  const rt::Value good =
      rt::Value::array({rt::Value::array({rt::Value::array({11, 51, 21, 12, 22}), rt::Value::array({31, 41, 32}),
                                          rt::Value::array({23, 24, 52, 53, 13}), rt::Value::array({54, 33, 42})}),
                        rt::Value::array({1, 1, 0, 0})});
  rt::Value dup = good;
  dup[0][0][0] = 51;  // a symbol twice
  rt::Value range = good;
  range[0][1][2] = 99;
  rt::Value shape = good;
  shape[0][1].push_back(13);
  rt::Value flag = good;
  flag[1][0] = 7;
  rt::Value undone = good;
  undone[0][0][1] = 31;  // 51 and 31 change rows: the first row, flagged, is not complete
  undone[0][1][0] = 51;
  rt::Value text = good;
  text[0][3][0] = "54";
  const Row rows[] = {{"kept", good, true},
                      {"duplicate", dup, false},
                      {"unknown symbol", range, false},
                      {"row too long", shape, false},
                      {"bad flag", flag, false},
                      {"a flag on a row not complete", undone, false},
                      {"a symbol as text", text, false},
                      {"not a list", "x", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(game::bed::StatePlayable(row.state), row.kept);
  }
  EXPECT_TRUE(game::bed::StatePlayable(
      rt::Value::array({rt::Value::array({rt::Value::array({11, 31, 21, 51, 22}), rt::Value::array({32, 52, 23}),
                                          rt::Value::array({12, 41, 33, 24, 53}), rt::Value::array({42, 13, 54})}),
                        rt::Value::array({0, 0, 0, 0})})));

  // Read back from a save: a damaged board starts from the start board.
  Std()["win_bed"] = {{"done", 0}, {"start", 1}, {"state", dup}};
  rt.profiles().SaveAll();
  Enter("2");
  EXPECT_EQ(Bed()["state"][0][0], rt::Value::array({11, 31, 21, 51, 22}));
  EXPECT_EQ(Bed()["state"][1], rt::Value::array({0, 0, 0, 0}));
  EXPECT_EQ(rt::Num(Bed()["skip"]), 0);

  // A record that is no table at all: the puzzle starts afresh too.
  Std()["win_bed"] = "broken";
  rt.profiles().SaveAll();
  Enter();
  EXPECT_EQ(Bed()["state"][0][0], rt::Value::array({11, 31, 21, 51, 22}));
  EXPECT_EQ(rt::Num(Bed()["done"]), 0);
}

TEST_F(CellTest, SkippedTutorialsMarkChapterTwosDone) {
  rt.State()["lvl1_tutor_skip"] = true;
  Saved({}, "rm_lvl2camera");
  Enter("2");
  for (int n = 19; n <= 23; ++n) EXPECT_TRUE(Done("tutor_" + std::to_string(n))) << n;
}

class CellWindowTest : public CellTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CellWindowTest, ClosesWithItsSecondTake) {
  {
    const bool feathers_first = GetParam();
    Enter("2");
    rt.Call([&] { O("spr_window_feathers").SetInput(true).SetAlpha(1); });
    rt.Call([&] { O("spr_window_glass").SetInput(true); });
    const std::string first = feathers_first ? "spr_window_feathers" : "spr_window_glass";
    const std::string second = feathers_first ? "spr_window_glass" : "spr_window_feathers";
    Take("zz_window", first);
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_window");
    EXPECT_TRUE(Exists("gzz_lvl2camera_window"));
    rt.input().Click(second);
    rt.Advance(2);
    EXPECT_EQ(C().GetCurrentSubRoom(), "");
    EXPECT_FALSE(Exists("gzz_lvl2camera_window"));
    EXPECT_TRUE(InBar("inv_feathers"));
    EXPECT_TRUE(InBar("inv_glass"));
  }
}
INSTANTIATE_TEST_SUITE_P(EitherOrder, CellWindowTest, ::testing::Bool());

// The screwdriver is not the bed's last step: its take leaves the gate to the chalk's wall and
// the puzzle behind it.
TEST_F(CellTest, ScrewdriverKeepsTheBedOpenForTheWall) {
  EnterCell(With(kMet, {"clk_dressclothes", "get_securityguardsign2"}));
  Take("zz_bed", "spr_bed_lvl2screwdriver");
  EXPECT_TRUE(Done("get_lvl2screwdriver"));
  EXPECT_TRUE(InBar("inv_lvl2screwdriver"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_bed");
  EXPECT_TRUE(O("gzz_lvl2camera_bed").Visible());
}

// ------------------------------------------------------------------------------ the stranger

TEST_F(CellTest, TheFirstClickPlaysTheDialogAndItsEndBindsTheGates) {
  Enter("2");
  EXPECT_FALSE(HasPress("gzz_lvl2camera_grid"));
  rt.input().Click("obj_lvl2camera_clk_camerafirst");
  rt.Advance(0.1);
  EXPECT_TRUE(Done("clk_camerafirst"));
  EXPECT_FALSE(Exists("obj_lvl2camera_clk_camerafirst"));
  EXPECT_FALSE(O("interface_root").Input());
  rt.Advance(1.5);
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "obj_lvl2camera_dialog_stranger1");
  EXPECT_EQ(Cell().dlg_lipsync, "vid_lvl2camera_dialog_stranger1_lipsync_1");
  EXPECT_EQ(O("obj_lvl2camera_back").X(), 0) << "the back is home again behind the dialog";
  rt.Advance(5.5);
  EXPECT_GT(O("obj_lvl2camera_dialog_stranger1_hand").Alpha(), 0.9);
  EXPECT_FALSE(HasPress("gzz_lvl2camera_grid"));
  rt.Advance(3.2);
  EXPECT_TRUE(O("interface_root").Input());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Cell().dlg_lipsync, "");
  EXPECT_FALSE(Exists("tmr_lvl2camera_dialog_stranger1"));
  EXPECT_TRUE(O("obj_lvl2camera_dialog_stranger1_hand").Input());
  for (const char* g : {"gzz_lvl2camera_grid", "gzz_lvl2camera_window", "gzz_lvl2camera_bed"}) EXPECT_TRUE(HasPress(g));

  // Until the needle is taken no item is used, not even on a gate.
  Give("inv_bread");
  Drop("inv_bread", "gzz_lvl2camera_window");
  rt.Advance(1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(BarText(), "bbt_wrongapply");
  // While he holds out the needle his dialog view covers the room: a click on a gate reaches the
  // view, and the gate opens nothing.
  const rt::Outcome o = rt.input().Click("gzz_lvl2camera_grid");
  EXPECT_EQ(o.result, rt::Delivery::Blocked);
  EXPECT_EQ(o.receiver, "obj_lvl2camera_dialog_stranger1");
  rt.Advance(1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");

  rt.input().Click("obj_lvl2camera_dialog_stranger1_hand");
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "") << "cleared at once";
  rt.Advance(1.5);
  EXPECT_TRUE(Done("get_needlewithsleepingpotion"));
  EXPECT_TRUE(InBar("inv_needlewithsleepingpotion"));
  EXPECT_FALSE(Exists("obj_lvl2camera_dialog_stranger1"));
  EXPECT_EQ(O("inv_cork_star_light").Alpha(), 1);
  EXPECT_TRUE(O("interface_root").Input());
}

// The skip cuts the stages short: before the hand shows it fades in first, after it showed the
// end follows 0.5 s later; either way the end runs once and leaves the input free.
class CellSkipTest : public CellTest, public ::testing::WithParamInterface<double> {};

TEST_P(CellSkipTest, SkipEndsTheDialogOnce) {
  const double at = GetParam();
  Enter("2");
  rt.input().Click("obj_lvl2camera_clk_camerafirst");
  rt.Advance(at);
  ASSERT_TRUE(O("spr_character_dialog_skip").Exists());
  rt.Call([&] { Cell().skip_dlg_stranger1(); });
  EXPECT_TRUE(O("interface_root").Input());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Cell().dlg_lipsync, "");
  rt.Advance(0.45);
  EXPECT_FALSE(HasPress("gzz_lvl2camera_bed")) << "the gates wait for the end";
  rt.Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(HasPress("gzz_lvl2camera_bed"));
  EXPECT_EQ(O("obj_lvl2camera_dialog_stranger1_hand").Alpha(), 1);
  // A second skip and the time the stages would have taken change nothing.
  rt.Call([&] { Cell().skip_dlg_stranger1(); });
  rt.Advance(10);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("interface_root").Input());
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "obj_lvl2camera_dialog_stranger1");
}
INSTANTIATE_TEST_SUITE_P(BeforeAndAfterTheHand, CellSkipTest, ::testing::Values(2.5, 7.5));

TEST_F(CellTest, AReloadBeforeTheNeedleShowsTheStrangerHoldingItOut) {
  rt.State()["current_dialog"] = "obj_lvl2camera_dialog_stranger1";
  EnterCell({"beg_level2", "clk_camerafirst"});
  EXPECT_EQ(O("obj_lvl2camera_dialog_stranger1").Parent(), "rm_lvl2camera");
  EXPECT_EQ(O("obj_lvl2camera_dialog_stranger1_hand").Alpha(), 1);
  EXPECT_TRUE(O("obj_lvl2camera_dialog_stranger1_hand").Input());
  EXPECT_FALSE(Exists("obj_lvl2camera_clk_camerafirst"));
  EXPECT_TRUE(HasPress("gzz_lvl2camera_window"));
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "obj_lvl2camera_dialog_stranger1");
  rt.input().Click("obj_lvl2camera_dialog_stranger1_hand");
  rt.Advance(1.5);
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  EXPECT_TRUE(InBar("inv_needlewithsleepingpotion"));
}

// ------------------------------------------------------------------------------ uses and touches

TEST_F(CellTest, DropsOnGatesOpenOnPlacesUseAndElsewhereAreWrong) {
  EnterCell(kMet);
  Give("inv_bread");
  Give("inv_file");
  // Anywhere else: the wrong use.
  Drop("inv_bread", "gzz_lvl2camera_bed");
  rt.Advance(0.5);
  EXPECT_EQ(BarText(), "bbt_wrongapply");
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // On the window's gate the bread only opens the window.
  rt.Advance(3);
  Drop("inv_bread", "gzz_lvl2camera_window");
  rt.Advance(1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_window");
  EXPECT_FALSE(Done("use_bread"));
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_birds_env"), 1);
  Drop("inv_bread", "obj_window_use_bread");
  EXPECT_TRUE(Locked());
  rt.Advance(3);
  EXPECT_TRUE(Done("use_bread"));
  EXPECT_FALSE(InBar("inv_bread"));
  EXPECT_TRUE(O("spr_window_feathers").Input());
  EXPECT_TRUE(O("spr_window_glass").Input());
  EXPECT_FALSE(Exists("vid_window_bird"));
  CloseZz();
  EXPECT_EQ(Plays("assets/levels/common/audio/audio2/aud_lvl2camera_env"), 1);

  // The file on the grate while the guard is awake: his remark, nothing filed.
  OpenZz("zz_grid");
  Drop("inv_file", "obj_grid_use_file");
  EXPECT_TRUE(Locked());
  rt.Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done("use_file"));
  EXPECT_TRUE(InBar("inv_file"));
  EXPECT_EQ(rt.clock().VideoFrame("vid_grid_guard_touch"), 0);
}

TEST_F(CellTest, TheDartThenTheFileOpenTheWayToTheCorridor) {
  EnterCell(kMet);
  Give("inv_sleepydart");
  Give("inv_file");
  OpenZz("zz_grid");
  Drop("inv_sleepydart", "obj_grid_use_sleepydart");
  rt.Advance(3);
  EXPECT_TRUE(Done("use_sleepydart"));
  EXPECT_FALSE(Exists("obj_grid_use_sleepydart"));
  EXPECT_TRUE(O("obj_grid_use_file").Input());
  EXPECT_EQ(O("spr_lvl2camera_guard_2").Alpha(), 1);
  Drop("inv_file", "obj_grid_use_file");
  rt.Advance(2);
  EXPECT_TRUE(Done("use_file"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists("gzz_lvl2camera_grid"));
  EXPECT_TRUE(O("grm_lvl2camera_corridor").Visible() && O("grm_lvl2camera_corridor").Input());
  // The replay rebuilds the same cell.
  rt.profiles().SaveAll();
  Enter();
  EXPECT_FALSE(Exists("gzz_lvl2camera_grid"));
  EXPECT_FALSE(Exists("spr_lvl2camera_grid_grate"));
  EXPECT_TRUE(O("grm_lvl2camera_corridor").Visible());
  EXPECT_FALSE(InBar("inv_file"));
}

TEST_F(CellTest, TouchesRemindOfWhatThePlaceWaitsFor) {
  struct Row {
    const char* zz;
    const char* object;
    const char* bbt;
  };
  const Row rows[] = {{"zz_grid", "obj_grid_use_sleepydart", "bbt_obj_grid_use_sleepydart"},
                      {"zz_bed", "obj_bed_use_glass", "bbt_obj_bed_use_glass"},
                      {"zz_bed", "obj_bed_use_chalk", "bbt_obj_bed_use_chalk"}};
  EnterCell(kMet);
  rt.Advance(5);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.object);
    OpenZz(row.zz);
    rt.input().Click(row.object);
    EXPECT_TRUE(Locked());
    rt.Advance(0.5);
    EXPECT_EQ(BarText(), row.bbt);
    rt.Advance(3);
    EXPECT_FALSE(Locked());
    CloseZz();
    rt.Call([&] { rt.modules().Get<game::int_blackbartext>(game::int_blackbartext::kRoot)->Hide(); });
    rt.Advance(1);
  }
}

// ------------------------------------------------------------------------------ the dressing

// The clothes and the sign are one action, whichever comes first: one sound, one video, the bed
// opening again from the bed while the screwdriver is there.
class CellDressingTest : public CellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CellDressingTest, RunsOnceWhicheverComesFirst) {
  EnterCell(kMet);
  OpenZz("zz_bed");
  rt.input().Click(GetParam());
  rt.Advance(0.1);
  EXPECT_TRUE(Done("clk_dressclothes"));
  EXPECT_TRUE(Done("get_securityguardsign2"));
  EXPECT_TRUE(InBar("inv_securityguardsign2"));
  EXPECT_EQ(Plays("assets/levels/level2/rm_lvl2camera/audio/aud_cloth"), 1);
  EXPECT_EQ(rt::Num(Std()["common"]["gamestart"]), 1);
  EXPECT_TRUE(Locked());
  rt.Advance(0.4);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(O("vid_lvl2camera_dressing").Parent(), "rm_lvl2camera");
  rt.Advance(2.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(BarText(), "bbt_lvl2camera_after_clothes");
  EXPECT_FALSE(Exists("spr_bed_clothes"));
  EXPECT_FALSE(Exists("vid_lvl2camera_dressing"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_bed");
  EXPECT_TRUE(O("gzz_lvl2camera_bed").Visible());
}
INSTANTIATE_TEST_SUITE_P(ClothesOrSign, CellDressingTest,
                         ::testing::Values("spr_bed_clothes", "spr_bed_securityguardsign2"));

TEST_F(CellTest, TheDressingAfterTheScrewdriverDoesNotReopenTheBed) {
  EnterCell(With(kMet, {"get_lvl2screwdriver"}));
  OpenZz("zz_bed");
  rt.input().Click("spr_bed_clothes");
  rt.Advance(4);
  EXPECT_TRUE(Done("clk_dressclothes"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(O("gzz_lvl2camera_bed").Visible()) << "the pillow, the cork and the wall still lie behind it";
}

// Every order of the bed's steps keeps its gate until the last of them, and only the last hides
// it: nothing behind the gate is ever shut in.
struct BedOrder {
  const char* name;
  std::vector<std::string> steps;
};
void PrintTo(const BedOrder& o, std::ostream* os) { *os << o.name; }

class CellBedOrderTest : public CellTest, public ::testing::WithParamInterface<BedOrder> {
 protected:
  void Step(const std::string& step) {
    if (step == "puzzle") {
      OpenZz("zz_bed");
      rt.Call([&] { Puzzle().Skip(); });
      rt.Advance(70);
      return;
    }
    if (step == "glass" || step == "chalk") {
      const std::string item = "inv_" + step;
      Give(item);
      OpenZz("zz_bed");
      Drop(item, step == "glass" ? "obj_bed_use_glass" : "obj_bed_use_chalk");
      rt.Advance(3);
      return;
    }
    const std::string obj = step == "sign"      ? "spr_bed_securityguardsign2"
                            : step == "clothes" ? "spr_bed_clothes"
                            : step == "cork"    ? "spr_bed_cork"
                                                : "spr_bed_lvl2screwdriver";
    OpenZz("zz_bed");
    rt.input().Click(obj);
    rt.Advance(4);
  }
};

TEST_P(CellBedOrderTest, TheGateGoesWithTheLastStep) {
  const BedOrder& order = GetParam();
  EnterCell(kMet);
  for (size_t k = 0; k < order.steps.size(); ++k) {
    SCOPED_TRACE(order.steps[k]);
    Step(order.steps[k]);
    const bool last = k + 1 == order.steps.size();
    EXPECT_EQ(O("gzz_lvl2camera_bed").Visible(), !last);
    EXPECT_EQ(O("gzz_lvl2camera_bed").Active(), !last);
    EXPECT_TRUE(Exists("gzz_lvl2camera_bed")) << "the gate is hidden, never deleted";
  }
  for (const char* e : {"get_cork", "get_securityguardsign2", "get_lvl2screwdriver", "clk_dressclothes", "use_glass",
                        "use_chalk", "win_bed"})
    EXPECT_TRUE(Done(e)) << e;
  EXPECT_TRUE(InBar("inv_cork") && InBar("inv_securityguardsign2") && InBar("inv_lvl2screwdriver"));
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CellBedOrderTest,
    ::testing::Values(BedOrder{"dressing_first", {"sign", "screwdriver", "glass", "cork", "chalk", "puzzle"}},
                      BedOrder{"cork_last", {"screwdriver", "clothes", "chalk", "puzzle", "glass", "cork"}},
                      BedOrder{"screwdriver_last", {"chalk", "puzzle", "glass", "cork", "clothes", "screwdriver"}},
                      BedOrder{"dressing_last", {"glass", "cork", "chalk", "puzzle", "screwdriver", "sign"}}),
    [](const ::testing::TestParamInfo<BedOrder>& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------------------ the note

TEST_F(CellTest, TheNoteTurnsBetweenItsTwoSides) {
  EnterCell(kMet);
  OpenZz("zz_bed");
  rt.input().Click("spr_bed_paper_1");
  EXPECT_TRUE(Locked());
  rt.Advance(0.4);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(BarText(), "bbt_bed_minigame_hint");
  EXPECT_FALSE(O("spr_bed_paper_1").Input());
  EXPECT_TRUE(O("spr_bed_paper_2").Input());
  EXPECT_EQ(O("spr_lvl2camera_bed_note_1").Alpha(), 0);
  EXPECT_EQ(O("spr_lvl2camera_bed_note_2").Alpha(), 1);
  rt.input().Click("spr_bed_paper_2");
  rt.Advance(0.4);
  EXPECT_TRUE(O("spr_bed_paper_1").Input());
  EXPECT_EQ(O("spr_lvl2camera_bed_note_1").Alpha(), 1);
}

// ------------------------------------------------------------------------------ the puzzle

const std::vector<std::string> kWall = With(kMet, {"get_chalk", "use_chalk"});

TEST_F(CellTest, TheChalkShowsThePuzzleAndItsButtons) {
  EnterCell(kMet);
  Give("inv_chalk");
  OpenZz("zz_bed");
  EXPECT_FALSE(O("obj_bed_game").Input());
  Drop("inv_chalk", "obj_bed_use_chalk");
  rt.Advance(2);
  EXPECT_TRUE(Done("use_chalk"));
  EXPECT_TRUE(O("obj_bed_game").Input());
  EXPECT_EQ(O("obj_bed_game").Alpha(), 1);
  EXPECT_EQ(rt::Num(Bed()["start"]), 1);
  EXPECT_TRUE(O("int_button_skip").Visible());
  CloseZz();
  EXPECT_EQ(rt::Num(Bed()["start"]), 1);
}

TEST_F(CellTest, SwapsCompleteRowsAndHoldTheInputUntilTheWinCheck) {
  EnterCell(kWall);
  OpenZz("zz_bed");
  // Two symbols of one kind: no row changes.
  Swap(11, 12);
  rt.Advance(1.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Bed()["state"][0][0], rt::Value::array({12, 31, 21, 51, 22}));
  EXPECT_EQ(Bed()["state"][1], rt::Value::array({0, 0, 0, 0}));
  Swap(12, 11);
  rt.Advance(1.2);
  // The first row finished in two swaps.
  Swap(31, 51);
  rt.Advance(1.2);
  Swap(31, 12);
  rt.Advance(1.05);
  EXPECT_EQ(Bed()["state"][1], rt::Value::array({1, 0, 0, 0}));
  for (int n : {11, 51, 21, 12, 22}) EXPECT_FALSE(O(game::bed::Symbol(n)).Input()) << n;
  // Until the win check a second later nothing may be chosen.
  rt.Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_NE(rt.input().Click(game::bed::Symbol(52)).result, rt::Delivery::Delivered);
  EXPECT_EQ(Puzzle().select, 0);
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_bed_drawing_1").Alpha(), 1);
  // A symbol of the finished row cannot be chosen.
  rt.Call([&] { Puzzle().ChooseSymbol(11); });
  EXPECT_EQ(Puzzle().select, 0);
  EXPECT_FALSE(Locked());
  // Closing and opening again draws the board from the save, its row still locked.
  CloseZz();
  OpenZz("zz_bed");
  EXPECT_FALSE(O(game::bed::Symbol(11)).Input());
  EXPECT_TRUE(O(game::bed::Symbol(52)).Input());
  EXPECT_EQ(O(game::bed::Symbol(12)).X(), 26) << "its slot's place";
}

TEST_F(CellTest, OneSwapMayFinishTwoRowsAndTheBoard) {
  game::bed::Board b = game::bed::win_state;
  std::swap(b[0][1], b[1][0]);  // 51 and 31 change rows
  EnterCell(kWall, Board(b, {0, 0, 1, 1}));
  OpenZz("zz_bed");
  EXPECT_TRUE(O(game::bed::Symbol(51)).Input());
  Swap(31, 51);
  rt.Advance(1.05);
  EXPECT_EQ(Bed()["state"][1], rt::Value::array({1, 1, 1, 1}));
  EXPECT_EQ(Plays("assets/levels/level2/rm_lvl2camera/audio/aud_seepicture"), 2);
  rt.Advance(70);
  EXPECT_TRUE(Done("win_bed"));
  EXPECT_EQ(rt::Num(rt.State()["noskipgames"]["win_bed"]), 1);
  EXPECT_FALSE(Exists("obj_bed_game"));
  EXPECT_FALSE(Exists("spr_bed_back"));
  EXPECT_EQ(O("spr_lvl2camera_bed_hole").Alpha(), 1);
  EXPECT_FALSE(Locked());
}

// A board of the right kinds wins whatever its numbers; so does one saved won without the win done
// (the game left during the cut scene), at the next opening of the bed; a win on a profile that
// counted it before counts nothing again.
TEST_F(CellTest, ABoardOfTheRightKindsWinsAtTheOpening) {
  game::bed::Board b = game::bed::win_state;
  std::swap(b[0][0], b[0][3]);  // 11 and 12
  std::swap(b[2][0], b[2][1]);  // 23 and 24
  rt.State()["noskipgames"] = {{"win_bed", 1}};
  EnterCell(kWall, Board(b, {1, 1, 1, 1}));
  OpenZz("zz_bed");
  EXPECT_TRUE(Locked());
  rt.Advance(70);
  EXPECT_TRUE(Done("win_bed"));
  EXPECT_EQ(rt.State()["noskipgames"], (rt::Value{{"win_bed", 1}}));
  EXPECT_FALSE(Locked());
  // Won, the bed shows the open wall at every load.
  rt.profiles().SaveAll();
  Enter();
  EXPECT_FALSE(Exists("obj_bed_game"));
  EXPECT_EQ(O("spr_bed_back2").Alpha(), 1);
  EXPECT_FALSE(O("spr_bed_paper_1").Input());
}

TEST_F(CellTest, ResetTakesTheBoardBackAndSkipSolvesIt) {
  EnterCell(kWall);
  OpenZz("zz_bed");
  // Nothing moved and nothing chosen: the reset does nothing at all.
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_FALSE(Locked());
  // Only a choice: its highlight goes, the board stays, no sound.
  rt.input().Click(game::bed::Symbol(31));
  rt.Advance(0.4);
  EXPECT_EQ(Puzzle().select, 31);
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_EQ(Plays("assets/levels/level2/rm_lvl2camera/audio/aud_changesigns"), 0);
  rt.Advance(0.6);
  EXPECT_EQ(Puzzle().select, 0);
  EXPECT_EQ(O(game::bed::Symbol(31) + "_on").Alpha(), 0);
  EXPECT_FALSE(Locked());
  // A finished row and a moved symbol: all back, the flags cleared, every symbol free.
  Swap(31, 51);
  rt.Advance(1.2);
  Swap(31, 12);
  rt.Advance(2.2);
  ASSERT_EQ(Bed()["state"][1], rt::Value::array({1, 0, 0, 0}));
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_EQ(Bed()["state"][1], rt::Value::array({0, 0, 0, 0}));
  rt.Advance(1.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Bed()["state"][0][0], rt::Value::array({11, 31, 21, 51, 22}));
  EXPECT_EQ(O("spr_bed_drawing_1").Alpha(), 0);
  EXPECT_EQ(O(game::bed::Symbol(31)).X(), -21);
  for (int n : {11, 31, 21, 51, 22}) EXPECT_TRUE(O(game::bed::Symbol(n)).Input()) << n;
  // The skip with a symbol chosen: the solution, the win, counted as skipped.
  rt.input().Click(game::bed::Symbol(52));
  rt.Advance(0.4);
  rt.Call([&] { Puzzle().Skip(); });
  EXPECT_EQ(rt::Num(Bed()["skip"]), 1);
  EXPECT_EQ(Puzzle().select, 0);
  rt.Advance(70);
  EXPECT_TRUE(Done("win_bed"));
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_bed"));
  EXPECT_FALSE(Locked());
}

// An animation that cannot play leaves no lock behind: the glass's cut without its frame function.
TEST_F(CellTest, AUseWhoseAnimationCannotPlayStillEnds) {
  EnterCell(kMet);
  rt.Call([&] { rt.scene().Find("anm_bed_use_glass")->mutable_extra().sequences.clear(); });
  Give("inv_glass");
  OpenZz("zz_bed");
  Drop("inv_glass", "obj_bed_use_glass");
  rt.Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_glass"));
  EXPECT_TRUE(O("spr_bed_cork").Input());
}

// The cell's steps in the chapter's list: each after what makes it possible, so the hint never
// offers one too early and the replay rebuilds the cell in story order.
TEST(CellOrder, TheCellsStepsFollowWhatMakesThemPossible) {
  const auto& names = game::level2::ProgressNames();
  auto pos = [&](const std::string& e) {
    const auto it = std::find(names.begin(), names.end(), e);
    EXPECT_NE(it, names.end()) << e;
    return it - names.begin();
  };
  const std::pair<const char*, const char*> kOrder[] = {
      {"beg_level2", "clk_camerafirst"},
      {"clk_camerafirst", "get_needlewithsleepingpotion"},
      {"use_bread", "get_feathers"},
      {"use_bread", "get_glass"},
      {"use_glass", "get_cork"},
      {"get_sleepydart", "use_sleepydart"},
      {"use_sleepydart", "use_file"},
      {"get_securityguardsign2", "clk_dressclothes"},
      {"get_chalk", "use_chalk"},
      {"use_chalk", "win_bed"},
      {"get_needlewithsleepingpotion", "use_needlewithsleepingpotion"}};
  for (const auto& [a, b] : kOrder) EXPECT_LT(pos(a), pos(b)) << a << " before " << b;
}

}  // namespace
}  // namespace level2_test
