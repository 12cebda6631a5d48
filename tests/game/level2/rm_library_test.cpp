// The chapter 2 library: its first visit and dialogs, the steps that close its close-ups played in
// every early order, and the book-swap puzzle of the shelves.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/level2/rm_library/rm_library.h"
#include "game/levels/level2/rm_library/shelves.h"
#include "game/shared/interface/int_blackbartext.h"
#include "runtime/bus.h"
#include "tests/game/level2/level2_fixture.h"
#include "tests/game/common/in_view.h"

namespace level2_test {
namespace {

using Steps = std::vector<std::string>;

// Everything the chapter does before the library opens.
Steps BeforeLibrary() {
  Steps out;
  for (const std::string& e : game::level2::ProgressNames()) {
    if (e == "opn_library") break;
    out.push_back(e);
  }
  return out;
}

// Up to the mended stair, which shows the shelves.
const Steps kShelvesBase = {"opn_library",      "get_lvl2seal",      "get_hammer",
                            "use_piecesofwood", "use_straightnails", "use_hammerstair"};

class LibraryTest : public Level2Test {
 protected:
  bool BarShown() {
    auto* bar = rt.modules().Get<game::int_blackbartext>(game::int_blackbartext::kRoot);
    return bar && bar->IsShown();
  }
  // The library entered on a save with these steps done after everything before it.
  void EnterWith(const Steps& done) {
    Steps all = BeforeLibrary();
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, "rm_library");
    Enter();
    rt.Settle(5);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_library");
    // What the town square's hammer does at the mended stair.
    if (Done("use_hammerstair") && Exists("gzz_library_shelves"))
      O("gzz_library_shelves").SetActive(true).SetVisible(true).SetInput(true);
  }
  bool Click(const std::string& name) { return ClickFor(name, 60); }
  void Use(const std::string& item, const std::string& target) {
    if (!InBar(item)) Give(item);
    rt.Settle(3);
    Drop(item, target);
    rt.Settle(60);
  }
  game::rm_library& Room() { return *rt.modules().Get<game::rm_library>("rm_library"); }
  game::shelves& Puzzle() { return Room().zz_shelves; }
  std::vector<int> Board() {
    std::vector<int> out;
    for (int i = 1; i <= 6; ++i) out.push_back(Puzzle().State(i));
    return out;
  }
};

// ------------------------------------------------------------------------------ first visit

TEST_F(LibraryTest, FirstVisitPlaysTheVideoThenLailasDialogAndHerSeal) {
  Saved(BeforeLibrary(), "rm_library");
  Enter();
  EXPECT_TRUE(Done("opn_library"));
  // The video, then Laila's two phrases, each after its time.
  rt.Settle(1);
  for (int i = 0; i < 200 && O("obj_library_dialog_laila").Parent() != "rm_library"; ++i) rt.Advance(0.1);
  ASSERT_EQ(O("obj_library_dialog_laila").Parent(), "rm_library");
  EXPECT_EQ(Room().dlg_lipsync, "vid_library_dialog_laila_lipsync_1");
  EXPECT_EQ(BarText(), "bbt_dlg_laila1_phrase_1");
  EXPECT_EQ(rt::Str(rt::At(rt.State(), "current_dialog")), "obj_library_dialog_laila");
  rt.Advance(5.05);
  EXPECT_EQ(Room().dlg_lipsync, "vid_library_dialog_laila_lipsync_2");
  rt.Advance(1);  // the bar's line swaps
  EXPECT_EQ(BarText(), "bbt_dlg_laila1_phrase_2");
  rt.Advance(3.7);
  EXPECT_EQ(Room().dlg_lipsync, "");
  rt.Advance(1);
  EXPECT_DOUBLE_EQ(O("obj_library_dialog_laila_hands").Alpha(), 1);
  EXPECT_FALSE(BarShown()) << "the last phrase leaves with the dialog";
  EXPECT_EQ(rt::Num(rt::At(rt.State(), "global_task_first")), 8);
  EXPECT_FALSE(Exists("spr_library_laila_1"));

  // Until the seal is taken every drop is refused.
  Zoom("zz_stair");
  Give("inv_piecesofwood");
  rt.Settle(3);
  Drop("inv_piecesofwood", "obj_stair_use_piecesofwood");
  rt.Settle(10);
  EXPECT_FALSE(Done("use_piecesofwood"));
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(3);

  EXPECT_TRUE(Click("spr_library_lvl2seal"));
  EXPECT_TRUE(Done("get_lvl2seal"));
  EXPECT_TRUE(InBar("inv_lvl2seal"));
  EXPECT_EQ(rt::Str(rt::At(rt.State(), "current_dialog")), "");
  EXPECT_FALSE(Exists("obj_library_dialog_laila"));
  EXPECT_FALSE(Locked());
}

// The walk in through the gate, a journey to the town square asked on the way: it is refused, and
// the first visit plays in the library, not over the square.
enum class Journey { Map, HintDialog };

class LibraryWalkTest : public LibraryTest, public ::testing::WithParamInterface<Journey> {};

TEST_P(LibraryWalkTest, AJourneyAskedOnTheWalkInLeavesTheFirstVisitToTheLibrary) {
  Saved(BeforeLibrary(), "rm_nearlibrary");
  Enter();
  rt.Settle(10);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_nearlibrary");
  ASSERT_FALSE(Done("opn_library"));
  Tap("grm_nearlibrary_library");
  ASSERT_TRUE(game::RoomChanging(rt));
  if (GetParam() == Journey::HintDialog) {
    // The hint asked on the way offers the square (the heads-up buttons take presses meanwhile).
    rt.Advance(0.05);
    rt.Call([&] { rt.modules().Get<game::interface_impl>("interface_impl")->DialogHintShow("rm_lvl2square"); });
    rt.Advance(0.3);
    Tap("spr_int_dialog_hint");
  } else {
    // (From the black screen on, the visit's sequence holds the input.)
    rt.Advance(0.05);
    Tap("obj_int_button_map");
    rt.Advance(0.3);
    Tap("spr_int_map_rm_lvl2square");
  }
  for (int i = 0; i < 300 && O("obj_library_dialog_laila").Parent() != "rm_library"; ++i) rt.Advance(0.1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_library");
  EXPECT_EQ(O("obj_library_dialog_laila").Parent(), "rm_library");
  EXPECT_EQ(rt::Str(rt::At(rt.State(), "current_dialog")), "obj_library_dialog_laila");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_library");
  EXPECT_FALSE(rt.trace().Contains("waits for the running change"));
}

INSTANTIATE_TEST_SUITE_P(Journeys, LibraryWalkTest, ::testing::Values(Journey::Map, Journey::HintDialog));

TEST_F(LibraryTest, SkippingLailasFirstPhraseEndsTheDialogOnce) {
  Saved(BeforeLibrary(), "rm_library");
  Enter();
  for (int i = 0; i < 200 && Room().dlg_lipsync.empty(); ++i) rt.Advance(0.1);
  ASSERT_FALSE(Room().dlg_lipsync.empty());
  rt.Advance(0.6);  // the bar has slid in
  rt.Call([&] { Room().skip_dlg_laila(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Room().dlg_lipsync, "");
  // A second skip and the phrase's timer bring nothing more.
  rt.Call([&] { Room().skip_dlg_laila(); });
  rt.Advance(6);
  EXPECT_FALSE(Locked());
  EXPECT_DOUBLE_EQ(O("obj_library_dialog_laila_hands").Alpha(), 1);
  EXPECT_EQ(BarText() == "bbt_dlg_laila1_phrase_2", false);
  EXPECT_TRUE(O("obj_library_dialog_laila_hands").Input());
}

TEST_F(LibraryTest, TheHealedGirlsDialogEndsWithHerBook) {
  EnterWith({"opn_library", "get_lvl2seal", "use_spirit", "use_bandages"});
  Zoom("zz_girl");
  Give("inv_regenerationelixir");
  rt.Settle(3);
  Drop("inv_regenerationelixir", "obj_girl_use_regenerationelixir");
  rt.Advance(1.2);
  EXPECT_TRUE(Done("use_regenerationelixir")) << "done before the dialog";
  rt.Advance(0.6);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(rt::Num(rt::At(rt.State(), "global_task_first")), 9);
  EXPECT_EQ(rt::Str(rt::At(rt.State(), "current_dialog")), "obj_library_dialog_stranger3");
  EXPECT_EQ(Room().dlg_lipsync, "vid_library_dialog_stranger3_lipsync_1");
  // Four phrases of 8, 8.2, 11.6 and 11 s, then the book held out.
  rt.Advance(8.1);
  EXPECT_EQ(Room().dlg_lipsync, "vid_library_dialog_stranger3_lipsync_2");
  rt.Advance(8.3 + 11.7 + 11.1 + 1);
  EXPECT_EQ(Room().dlg_lipsync, "");
  EXPECT_DOUBLE_EQ(O("obj_library_dialog_stranger3_hands").Alpha(), 1);
  EXPECT_FALSE(BarShown()) << "the last phrase leaves with the dialog";
  EXPECT_FALSE(Exists("anm_girl_use_elixir"));
  EXPECT_TRUE(Click("spr_girl_book"));
  EXPECT_TRUE(Done("get_book"));
  EXPECT_TRUE(InBar("inv_book"));
  EXPECT_EQ(rt::Str(rt::At(rt.State(), "current_dialog")), "");
  EXPECT_FALSE(Exists("obj_library_dialog_stranger3"));
  EXPECT_TRUE(Live("gzz_library_girl")) << "the arrow, the rune and the rest are still there";
  EXPECT_FALSE(Locked());
}

TEST_F(LibraryTest, ALoadBeforeTheSealShowsLailaHoldingItOut) {
  EnterWith({"opn_library"});
  EXPECT_EQ(O("obj_library_dialog_laila").Parent(), "rm_library");
  EXPECT_DOUBLE_EQ(O("obj_library_dialog_laila_hands").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_library_laila_1"));
  EXPECT_EQ(rt::Num(rt::At(rt.State(), "global_task_first")), 8);
  EXPECT_TRUE(Room().dlg_lipsync.empty());
}

// ------------------------------------------------------------------------------ uses

// A use whose step before it is missing is a wrong use: nothing changes, the item stays.
TEST_F(LibraryTest, AUseBeforeItsStepIsAWrongUse) {
  struct Row {
    Steps done;
    std::string zz, item, place;
  };
  const std::vector<Row> rows = {
      {{}, "zz_stair", "inv_straightnails", "obj_stair_use_straightnails"},
      {{}, "zz_girl", "inv_bandages", "obj_girl_use_bandages"},
      {{"use_spirit"}, "zz_girl", "inv_regenerationelixir", "obj_girl_use_regenerationelixir"},
      {{"get_dragon1"}, "zz_layout", "inv_dragon", "obj_layout_use_dragon22"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    Steps done = {"opn_library", "get_lvl2seal"};
    done.insert(done.end(), r.done.begin(), r.done.end());
    EnterWith(done);
    Zoom(r.zz);
    Use(r.item, r.place);
    EXPECT_EQ(BarText(), "bbt_wrongapply");
    EXPECT_TRUE(InBar(r.item));
    EXPECT_FALSE(Done("use_" + r.item.substr(4)));
    EXPECT_FALSE(Locked());
  }
}

TEST_F(LibraryTest, AShelvesItemOnTheShelvesGateOpensThemOnlyOnceTheStairIsMended) {
  EnterWith({"opn_library", "get_lvl2seal"});
  EXPECT_FALSE(Live("gzz_library_shelves"));
  Use("inv_lvl2seal", "gzz_library_shelves");
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EnterWith({"opn_library", "get_lvl2seal", "use_piecesofwood", "use_straightnails", "use_hammerstair"});
  Use("inv_lvl2seal", "gzz_library_shelves");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_shelves");
  EXPECT_TRUE(InBar("inv_lvl2seal")) << "a drop on a gate spends nothing";
  // The book's place lies in the half not shown: the comet points at the scroll button.
  Use("inv_book", "obj_shelves_use_book");
  EXPECT_FALSE(Done("use_book"));
  EXPECT_EQ(BarText(), "bbt_wrongapply");
}

TEST_F(LibraryTest, TheMendedStairShowsTheShelvesAndTheBoardsOutside) {
  EnterWith({"opn_library", "get_lvl2seal", "get_hammer"});
  Zoom("zz_stair");
  Use("inv_piecesofwood", "obj_stair_use_piecesofwood");
  EXPECT_TRUE(Done("use_piecesofwood"));
  EXPECT_TRUE(O("obj_stair_use_straightnails").Input());
  EXPECT_TRUE(Click("obj_stair_use_straightnails"));
  EXPECT_EQ(BarText(), "bbt_obj_stair_use_straightnails");
  Use("inv_straightnails", "obj_stair_use_straightnails");
  EXPECT_TRUE(Done("use_straightnails"));
  EXPECT_FALSE(Exists("anm_stair_piecesofwood_touch"));
  // The town square's hammer ends the stair's repair.
  Use("inv_hammer", "obj_stair_use_hammer");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_hammerstair"));
  EXPECT_TRUE(Live("gzz_library_shelves"));
  EXPECT_FALSE(Exists("gzz_library_stair"));
  EXPECT_FALSE(Locked());
  rt.Call([&] { Cmn().GotoRoom("rm_nearlibrary"); });
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_nearlibrary");
  EXPECT_DOUBLE_EQ(O("spr_nearlibrary_door_boards").Alpha(), 1);
}

TEST_F(LibraryTest, TheLitUnderpassShowsInTheLibrary) {
  EnterWith({"opn_library", "get_lvl2seal", "use_allburningsplinters"});
  EXPECT_DOUBLE_EQ(O("spr_library_pass_lit").Alpha(), 1);
}

TEST_F(LibraryTest, TheDragonOpensTheTownLayoutAndShowsOnTheLibraryDoorOutside) {
  EnterWith({"opn_library", "get_lvl2seal", "get_dragon1", "get_dragon2"});
  Zoom("zz_layout");
  Use("inv_dragon", "obj_layout_use_dragon22");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_dragon"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(Live("gho_library_townlayout"));
  EXPECT_FALSE(Exists("gzz_library_layout"));
  EXPECT_FALSE(Exists("vid_library_town_shield"));
  EXPECT_FALSE(Locked());
  // What the dragon changes outside waits for the place before the library.
  rt.Call([&] { Cmn().GotoRoom("rm_nearlibrary"); });
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_nearlibrary");
  EXPECT_DOUBLE_EQ(O("spr_nearlibrary_door_dragons").Alpha(), 1);
  EXPECT_FALSE(Exists("vid_nearlibrary_door_shield"));
}

TEST_F(LibraryTest, TheSecondFigurineOpensTheDoorAndEntersItsGame) {
  EnterWith({"opn_library", "get_lvl2seal"});
  Zoom("zz_secondfloordoor");
  Use("inv_agonyresidentfigurine", "obj_secondfloordoor_use_agonyresidentfigurine");
  EXPECT_TRUE(Done("use_agonyresidentfigurine"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_secondfloordoor") << "one figurine: the close-up stays";
  EXPECT_DOUBLE_EQ(O("spr_secondfloordoor_man").Alpha(), 1);
  Use("inv_boyfigurine", "obj_secondfloordoor_use_boyfigurine");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_boyfigurine"));
  EXPECT_EQ(C().GetCurrentRoom(), "mg_ondoor");
  EXPECT_FALSE(Exists("gzz_library_secondfloordoor"));
  EXPECT_TRUE(Live("gmg_library_ondoor"));
}

TEST_F(LibraryTest, TheSplintersUseEndsWithTheBurningSplinterInTheBar) {
  EnterWith(kShelvesBase);
  Zoom("zz_shelves");
  rt.Call([&] { Impl().ScrollSubroom(); });
  rt.Settle(5);
  Use("inv_splinter", "obj_shelves_use_splinter");
  rt.Settle(10);
  EXPECT_TRUE(Done("use_splinter"));
  EXPECT_TRUE(Done("get_burningsplinter"));
  EXPECT_TRUE(InBar("inv_burningsplinter"));
  EXPECT_FALSE(InBar("inv_splinter"));
  EXPECT_FALSE(Locked());
}

TEST_F(LibraryTest, TheBooksRemarkNamesTheLostBooksPlaceUntilItIsBack) {
  EnterWith(kShelvesBase);
  Zoom("zz_shelves");
  in_view::ScrollTo(rt, "obj_shelves_use_book_2");
  EXPECT_TRUE(Click("obj_shelves_use_book_2"));
  EXPECT_EQ(BarText(), "bbt_obj_shelves_use_book");
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ close-up ends

// A step of a close-up that ends for good with the last of its steps, and how the player plays it.
struct EndRow {
  std::string zz, gate;
  std::string step;           // the step played
  std::string object;         // clicked, or the place its item is dropped on
  std::string item;           // "" for a click
  Steps allow;                // what the step needs before it can be played at all
  std::vector<Steps> others;  // the close-up's other steps, each chain in the order it is played
  bool closes = true;         // the step's live action closes the close-up whatever is left
};

struct EndCase {
  const EndRow* row;
  int chain;    // -1: every other step done
  size_t open;  // the chain's steps from here on are left open
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.row->step << " " << c.chain << " " << c.open; }

const Steps kGirlBase = {"opn_library", "get_lvl2seal"};

const std::vector<EndRow>& EndRows() {
  static const std::vector<EndRow> kRows = [] {
    const std::vector<Steps> girl = {{"get_agonysymbol"},
                                     {"get_arrow"},
                                     {"get_rune1"},
                                     {"use_hourglass"},
                                     {"use_spirit", "use_bandages", "use_regenerationelixir"}};
    const std::vector<Steps> shelf = {
        {"get_nippers"},
        {"get_lvl2valve"},
        {"use_lvl2seal", "clk_lvl2seal", "get_spirit", "get_bandages", "get_regenerationelixir"},
        {"use_book", "win_shelves", "get_magicglue", "get_raker"},
        {"use_splinter", "get_burningsplinter"},
        {"use_boxlever"}};
    // The other steps: the chains without the step itself and what it needs.
    auto without = [](std::vector<Steps> chains, const std::string& step, const Steps& allow) {
      for (Steps& c : chains)
        c.erase(std::remove_if(c.begin(), c.end(),
                               [&](const std::string& e) {
                                 return e == step || std::find(allow.begin(), allow.end(), e) != allow.end();
                               }),
                c.end());
      chains.erase(std::remove_if(chains.begin(), chains.end(), [](const Steps& c) { return c.empty(); }),
                   chains.end());
      return chains;
    };
    auto girl_row = [&](const std::string& step, const std::string& object, const std::string& item, Steps allow) {
      Steps a = kGirlBase;
      a.insert(a.end(), allow.begin(), allow.end());
      return EndRow{"zz_girl", "gzz_library_girl", step, object, item, a, without(girl, step, a)};
    };
    auto shelf_row = [&](const std::string& step, const std::string& object, const std::string& item, Steps allow) {
      Steps a = kShelvesBase;
      a.insert(a.end(), allow.begin(), allow.end());
      return EndRow{"zz_shelves", "gzz_library_shelves", step, object, item, a, without(shelf, step, a)};
    };
    std::vector<EndRow> rows = {
        girl_row("get_arrow", "spr_girl_arrow", "", {}),
        girl_row("get_rune1", "spr_girl_rune12", "", {}),
        girl_row("get_agonysymbol", "spr_girl_agonysymbol", "", {}),
        girl_row("use_hourglass", "obj_girl_use_hourglass", "inv_hourglass", {}),
        shelf_row("get_nippers", "spr_shelves_nippers", "", {}),
        shelf_row("get_lvl2valve", "spr_shelves_lvl2valve", "", {}),
        shelf_row("get_raker", "spr_shelves_raker", "", {"use_book", "win_shelves"}),
        shelf_row("get_magicglue", "spr_shelves_glue", "", {"use_book", "win_shelves"}),
        shelf_row("use_boxlever", "obj_shelves_use_boxlever", "inv_boxlever", {}),
        shelf_row("get_regenerationelixir", "spr_shelves_regenerationelixir", "", {"use_lvl2seal", "clk_lvl2seal"}),
    };
    // The elixir's use closes the close-up for its dialog in any case.
    EndRow elixir = girl_row("use_regenerationelixir", "obj_girl_use_regenerationelixir", "inv_regenerationelixir",
                             {"use_spirit", "use_bandages"});
    elixir.closes = false;
    rows.push_back(elixir);
    return rows;
  }();
  return kRows;
}

std::vector<EndCase> EndCases() {
  std::vector<EndCase> out;
  for (const EndRow& row : EndRows()) {
    out.push_back({&row, -1, 0});
    for (size_t c = 0; c < row.others.size(); ++c)
      for (size_t k = 0; k < row.others[c].size(); ++k) out.push_back({&row, static_cast<int>(c), k});
  }
  return out;
}

class LibraryCloseUpEnds : public LibraryTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LibraryCloseUpEnds, TheGateGoesOnlyWithTheLastStepOfItsCloseUp) {
  const EndCase& c = GetParam();
  const EndRow& row = *c.row;
  Steps done = row.allow, open;
  for (size_t i = 0; i < row.others.size(); ++i)
    for (size_t k = 0; k < row.others[i].size(); ++k)
      (static_cast<int>(i) == c.chain && k >= c.open ? open : done).push_back(row.others[i][k]);
  // The healed girl's book is taken from her hands in the room, not in the close-up.
  if (std::find(done.begin(), done.end(), "use_regenerationelixir") != done.end()) done.push_back("get_book");
  EnterWith(done);
  ASSERT_TRUE(Live(row.gate)) << row.gate << " before the step";
  Zoom(row.zz);
  in_view::ScrollTo(rt, row.object);
  if (row.item.empty()) {
    EXPECT_TRUE(Click(row.object)) << row.object;
  } else {
    Use(row.item, row.object);
  }
  rt.Settle(60);
  EXPECT_TRUE(Done(row.step)) << row.step << " plays as soon as its scene allows";
  EXPECT_FALSE(Locked());
  if (!open.empty()) {
    EXPECT_TRUE(Live(row.gate)) << row.gate << " stays while " << open.front() << " is still to do";
    if (row.closes) {
      EXPECT_EQ(C().GetCurrentSubRoom(), row.zz) << "the close-up stays open";
    }
    return;
  }
  EXPECT_FALSE(Live(row.gate)) << row.gate << " goes with the last step";
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryCloseUpEnds, ::testing::ValuesIn(EndCases()),
                         [](const ::testing::TestParamInfo<EndCase>& p) {
                           std::string name = p.param.row->step + (p.param.chain < 0 ? "_last" : "_before_");
                           if (p.param.chain >= 0)
                             name += p.param.row->others[static_cast<size_t>(p.param.chain)][p.param.open];
                           return name;
                         });

// The shelves' note, opened and closed where the player sees it: by position, the pointer on its
// centre, pressed and released there.
TEST_F(LibraryTest, TheShelvesNoteOpensAndClosesByAClickOnIt) {
  EnterWith(kShelvesBase);
  Zoom("zz_shelves");
  auto centre = [&](const std::string& name) {
    const rt::Rect r = rt.scene().WorldRect(name);
    return rt::Vec2{r.x + r.w / 2, r.y + r.h / 2};
  };
  auto click_at = [&](const std::string& name) {
    std::string reached;
    rt.Call([&] {
      rt.input().MoveTo(centre(name));
      reached = rt.input().PressHere().receiver;
      rt.input().ReleaseHere();
    });
    rt.Settle(2);
    return reached;
  };
  if (centre("obj_shelves_note").x < 0) {
    rt.Call([&] { Impl().ScrollSubroom(); });
    rt.Settle(5);
  }
  ASSERT_EQ(click_at("obj_shelves_note"), "obj_shelves_note");
  ASSERT_EQ(Impl().GetCurrentNote(), "obj_shelves_background_2");
  EXPECT_EQ(click_at("obj_shelves_background_2"), "obj_shelves_background_2");
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  // Closed, the note takes no clicks; the shelves do again.
  EXPECT_EQ(rt.scene().HitAbove(centre("obj_shelves_note"), ""), "obj_shelves_note");
}

// ------------------------------------------------------------------------------ the book-swap puzzle

class ShelvesTest : public LibraryTest {
 protected:
  // The puzzle shown: the book back on the shelf just now, or the in-zoom gate clicked later.
  void OpenPuzzle(const Steps& done = {}) {
    Steps all = kShelvesBase;
    all.insert(all.end(), done.begin(), done.end());
    EnterWith(all);
    Zoom("zz_shelves");
    if (O("obj_shelves_background").X() == 0) {
      rt.Call([&] { Impl().ScrollSubroom(); });
      rt.Settle(5);
    }
    if (!Done("use_book")) {
      Use("inv_book", "obj_shelves_use_book");
    } else {
      EXPECT_TRUE(Click("gzz_shelves_mmg"));
    }
    rt.Settle(5);
    ASSERT_TRUE(O("obj_shelves_game").Input());
  }
  void Swap(int a, int b) {
    ASSERT_TRUE(Click(game::shelves::Book(a)));
    ASSERT_TRUE(Click(game::shelves::Book(b)));
    rt.Settle(5);
  }
};

TEST_F(ShelvesTest, FourSwapsSolveTheShelfAndOpenItsBooks) {
  OpenPuzzle();
  EXPECT_TRUE(Done("use_book"));
  EXPECT_TRUE(Live("gzz_shelves_mmg"));
  EXPECT_EQ(Board(), (std::vector<int>{4, 1, 5, 6, 3, 2}));
  EXPECT_FALSE(O("obj_int_frame_subroom_frame_button_left").Input());
  Swap(4, 1);
  Swap(4, 2);
  Swap(5, 3);
  Swap(6, 4);
  rt.Settle(10);
  EXPECT_TRUE(Done("win_shelves"));
  EXPECT_EQ(rt::Num(rt::At(rt::At(Std(), "win_shelves"), "skip")), 0);
  EXPECT_EQ(rt::Num(rt::At(rt::At(rt.State(), "noskipgames"), "win_shelves")), 1);
  EXPECT_FALSE(Exists("obj_shelves_game"));
  EXPECT_FALSE(Exists("gzz_shelves_mmg"));
  EXPECT_TRUE(O("obj_shelves_books_open").Input());
  EXPECT_TRUE(O("obj_int_frame_subroom_frame_button_left").Input());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_shelves");
  EXPECT_FALSE(Locked());
  // What the opened books hold can be taken.
  EXPECT_TRUE(Click("spr_shelves_glue"));
  EXPECT_TRUE(Done("get_magicglue"));
}

// The game closed between the winning swap and the opened books: the next start's opening of the
// shelves ends the win by itself.
TEST_F(ShelvesTest, ClosedAfterTheWinningSwapTheShelfWinsAtTheNextOpening) {
  using game::shelves;
  for (double delay : {0.3, 1.0, 2.0}) {
    SCOPED_TRACE(delay);
    Std().erase("use_book");
    Std().erase(shelves::kElement);
    OpenPuzzle();
    Swap(4, 1);
    Swap(4, 2);
    Swap(5, 3);
    ASSERT_TRUE(Click(shelves::Book(6)));
    rt.input().Press(shelves::Book(4));
    rt.input().Release(shelves::Book(4));
    rt.Advance(delay);
    ASSERT_FALSE(Done(shelves::kElement));
    rt.SendPlatform(rt::msg::kApplicationClosing);
    EnterWith(kShelvesBase);
    EXPECT_EQ(Board(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the swap is saved whole";
    Zoom("zz_shelves");
    rt.Settle(10);
    EXPECT_TRUE(Done(shelves::kElement));
    EXPECT_TRUE(O("obj_shelves_books_open").Input());
    EXPECT_FALSE(Locked());
    Unzoom();
  }
}

TEST_F(ShelvesTest, ASkipWithABookSelectedLeavesNoBookAboveTheOpenedShelf) {
  OpenPuzzle();
  ASSERT_TRUE(Click(game::shelves::Book(3)));
  EXPECT_EQ(O(game::shelves::Book(3)).Parent(), "obj_shelves_game_fly");
  rt.Call([&] { Puzzle().Skip(); });
  rt.Settle(10);
  EXPECT_TRUE(Done("win_shelves"));
  EXPECT_EQ(rt::Num(rt::At(rt::At(Std(), "win_shelves"), "skip")), 1);
  EXPECT_FALSE(rt::At(rt.State(), "noskipgames").contains("win_shelves"));
  EXPECT_FALSE(Exists(game::shelves::Book(3)));
  EXPECT_TRUE(Click("spr_shelves_raker"));
  EXPECT_TRUE(Done("get_raker"));
}

TEST_F(ShelvesTest, AResetWithOnlyASelectionPutsTheBookBackOnTheField) {
  OpenPuzzle();
  ASSERT_TRUE(Click(game::shelves::Book(2)));
  rt.Call([&] { Puzzle().Reset(); });
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Puzzle().Selected(), 0);
  EXPECT_EQ(O(game::shelves::Book(2)).Parent(), "obj_shelves_game");
  // After swaps a reset slides the books home and clears the skip mark.
  Swap(4, 1);
  rt.Call([&] { Puzzle().Reset(); });
  rt.Settle(5);
  EXPECT_EQ(Board(), (std::vector<int>{4, 1, 5, 6, 3, 2}));
  EXPECT_FALSE(Locked());
}

TEST_F(ShelvesTest, LeftHalfwayTheShelfKeepsItsBooksAndItsScrollControlsComeBack) {
  OpenPuzzle();
  Swap(4, 1);
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Settle(5);
  EXPECT_FALSE(O("obj_shelves_game").Input());
  EXPECT_FALSE(O("obj_int_frame_subroom_frame_button_left").Alpha() < 1);
  Zoom("zz_shelves");
  // The close-up opens where it was left, and its frame scrolls back from the puzzle's half.
  EXPECT_LT(O("obj_shelves_background").X(), 0);
  EXPECT_TRUE(O("obj_int_frame_subroom_frame_button_left").Input());
  EXPECT_FALSE(O("obj_shelves_game").Input()) << "the field waits for its gate";
  EXPECT_EQ(Board(), (std::vector<int>{1, 4, 5, 6, 3, 2}));
  EXPECT_TRUE(Click("gzz_shelves_mmg"));
  EXPECT_TRUE(O("obj_shelves_game").Input());
  Swap(4, 2);
  Swap(5, 3);
  Swap(6, 4);
  rt.Settle(10);
  EXPECT_TRUE(Done("win_shelves"));
}

// A saved arrangement that is no permutation of the six books starts the puzzle afresh.
TEST_F(LibraryTest, ADamagedSavedArrangementStartsFromTheStart) {
  const std::vector<rt::Value> damaged = {
      rt::Value::array({1, 1, 2, 3, 4, 5}), rt::Value::array({1, 2, 3}), rt::Value::array({0, 1, 2, 3, 4, 5}),
      rt::Value::array({7, 1, 2, 3, 4, 5}), rt::Value("1,2,3,4,5,6"),    rt::Value::array({1.5, 2, 3, 4, 5, 6})};
  for (const rt::Value& bad : damaged) {
    SCOPED_TRACE(bad.dump());
    Std()["win_shelves"] = {{"done", 0}, {"start", 1}, {"state", bad}, {"skip", 0}};
    Steps all = BeforeLibrary();
    all.insert(all.end(), kShelvesBase.begin(), kShelvesBase.end());
    all.push_back("use_book");
    Saved(all, "rm_library");
    Enter();
    rt.Settle(5);
    EXPECT_EQ(Board(), (std::vector<int>{4, 1, 5, 6, 3, 2}));
    EXPECT_TRUE(game::shelves::BoardSound(rt::At(Std(), "win_shelves")));
  }
}

}  // namespace
}  // namespace level2_test
