// Every close-up puzzle and mini-game of the four chapters, the game closed at a delay after the
// solving move (the skip's, or the player's last move), before the win has ended: the save holds
// the solved board with the win not done, and at the next start the puzzle wins as soon as its
// close-up, window or room opens as the player opens it, without a click, and the input is free
// again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "game/levels/level2/rm_library/rm_library.h"
#include "game/levels/level3/inventory3_chest.h"
#include "game/levels/level3/rm_kingsroad/rm_kingsroad.h"
#include "game/levels/level4/rm_lvl4source/lvl4stash2.h"
#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"
#include "runtime/bus.h"
#include "tests/game/chapter_fixture.h"

namespace {

class ResumeWinTest;

struct Puzzle {
  const char* name;
  const char* level;
  const char* element;
  const char* room;
  std::vector<std::string> done;
  // Opens the puzzle's close-up or window as the player does.
  std::function<void(ResumeWinTest&)> open;
  // Brings the puzzle's field up where a click on its zone does (nothing when it shows at once).
  std::function<void(ResumeWinTest&)> show = {};
  // The solving move: the skip, or the last move as the player makes it on `board`, the board
  // saved one move short of solved.
  std::function<void(ResumeWinTest&)> solve = {};
  rt::Value board = nullptr;
};

struct Case {
  Puzzle puzzle;
  double delay;  // seconds from the solving move to the game's closing
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.puzzle.name << ", closed after " << c.delay << " s"; }

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ResumeWinTest : public chapter_test::ChapterTest, public ::testing::WithParamInterface<Case> {
 public:
  ResumeWinTest() : ChapterTest(GetParam().puzzle.level) {}
  // For the rows' openers.
  using ChapterTest::rt;
  using ChapterTest::Tap;

  bool Ext() const { return level_ == "level4"; }
  rt::Value& Progress() { return rt.State()["progress"][Ext() ? "ext" : "std"]; }
  bool IsDone(const std::string& e) { return rt::Num(rt::At(rt::At(Progress(), e), "done")) == 1; }

  // The chapter loaded in the puzzle's room with its steps done.
  void Load(const Puzzle& p) {
    if (Ext()) {
      Std()["common"]["gamewin"] = true;
      Std()["common"]["chapter"] = "level3";
      Std()["win_finale"] = {{"done", 1}, {"start", 1}};
    }
    for (const std::string& e : p.done) Progress()[e] = {{"done", 1}, {"start", 1}};
    if (!p.board.is_null()) Progress()[p.element] = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", p.board}};
    Progress()["common"]["currentroom"] = p.room;
    rt.profiles().SaveAll();
    Restart();
  }
  void Restart() {
    Enter();
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
  }
  void Zoomed(const char* zz) { Zoom(zz); }
  // A mini-game entered as its gate enters it (nothing when the game starts in it).
  void Visit(const char* mg) {
    if (C().GetCurrentRoom() != mg) rt.Call([&] { Cmn().GotoRoom(mg); });
    rt.Settle(3);
    HideWindows();
    rt.Settle(1);
  }
  void Window(const char* item, const std::function<void()>& opener) {
    GiveComplex(item);
    rt.Settle();
    rt.Call(opener);
    rt.Advance(0.6);
  }
  // A complex item opened by a click on its bar item; the restart keeps it in the bar.
  void BarItem(const char* item) {
    if (!InBar(item)) GiveComplex(item);
    rt.Settle();
    Tap(item);
    rt.Advance(0.6);
  }
  // The chest's last ring move: its one charged part clicked once it lines up with the unlit third
  // amulet alone (a ring turns once in 8 s).
  void ChestLastMove() {
    const std::string part = game::lvl3chest::Part(3, 5);
    auto over = [&](int n) { return rt.scene().Overlap(part, game::lvl3chest::Amulet(n)); };
    for (int frame = 0; frame < 8 * 60; ++frame, rt.Advance(1.0 / 60))
      if (over(3) && !over(1) && !over(2)) return Tap(part);
    ADD_FAILURE() << part << " never lines up with the third amulet";
  }
  // A close-up opened by its gate, as the player opens it.
  void Gate(const char* gate, const char* zz) {
    Tap(gate);
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz) << "by " << gate;
  }
};

void Zz(ResumeWinTest& t, const char* zz) { t.Zoomed(zz); }

const std::vector<std::string> kBegun2 = {"beg_level2", "tutor_19", "tutor_20", "tutor_21", "tutor_22", "tutor_23"};
const std::vector<std::string> kBegun3 = {"beg_level3",  "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26",
                                          "win_lvl3door"};
const std::vector<std::string> kBegun4 = {"beg_level4", "tutor_27", "tutor_28", "tutor_29"};
const std::vector<std::string> kSource = With(kBegun4, {"opn_lvl4source", "clk_lvl4sourcefirst", "get_puzzlepart"});

// The mosaic one swap short of its picture: the tile in slot 1 swapped with its partner's.
const game::lvl4stash2::Order kMosaicShort = game::lvl4stash2::Swapped(game::lvl4stash2::win, 1);
rt::Value MosaicBoard(const game::lvl4stash2::Order& o) {
  rt::Value list = rt::Value::array();
  for (size_t s = 1; s < o.size(); ++s) list.push_back(o[s]);
  return list;
}

std::vector<Puzzle> Puzzles() {
  return {
      {"coffeetable",
       "level1",
       "win_coffeetable",
       "rm_inhouse",
       {"beg_level1", "use_mosaic"},
       [](ResumeWinTest& t) { Zz(t, "zz_coffeetable"); },
       [](ResumeWinTest& t) { t.Tap("gzz_coffeetable_mmg"); }},
      {"bed", "level2", "win_bed", "rm_lvl2camera", With(kBegun2, {"use_chalk"}),
       [](ResumeWinTest& t) { Zz(t, "zz_bed"); }},
      {"shelves", "level2", "win_shelves", "rm_library", With(kBegun2, {"use_book"}),
       [](ResumeWinTest& t) { Zz(t, "zz_shelves"); }, [](ResumeWinTest& t) { t.Tap("gzz_shelves_mmg"); }},
      {"gargoyle", "level2", "win_gargoyle", "rm_securityguardstation", With(kBegun2, {"use_knifehandle"}),
       [](ResumeWinTest& t) { Zz(t, "zz_gargoyle"); }},
      {"chest",
       "level3",
       "win_lvl3chest",
       "rm_vitalitytower",
       With(kBegun3, {"get_lvl3chest", "get_dragonflyamulet", "get_spideramulet1", "get_spideramulet2",
                      "use_dragonflyamulet", "use_spideramulet1", "use_spideramulet2", "opn_vitalitytower"}),
       [](ResumeWinTest& t) { t.BarItem("inv_lvl3chest"); },
       {},
       [](ResumeWinTest& t) { t.ChestLastMove(); },
       {{{0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0, 1}, 0}, {1, 1, 0}}},
      {"stonestatue",
       "level3",
       "win_stonestatue",
       "rm_kingsroad",
       {"beg_level3", "tutor_24", "tutor_25", "tutor_26", "opn_kingsroad", "use_sundisk"},
       [](ResumeWinTest& t) { Zz(t, "zz_stonestatue"); },
       [](ResumeWinTest& t) { t.Tap("gzz_stonestatue_mmg"); }},
      {"smalltable",
       "level3",
       "win_smalltable",
       "rm_vitalitytower",
       {"beg_level3", "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26", "opn_vitalitytower",
        "get_hairpin", "use_hairpin"},
       [](ResumeWinTest& t) { Zz(t, "zz_smalltable"); }},
      {"statueundercover", "level3", "win_statueundercover", "rm_wingswishstreet",
       With(kBegun3, {"use_sharpknifestatue", "use_cornucopia", "use_lvl3necklace", "get_sharpknife"}),
       [](ResumeWinTest& t) { Zz(t, "zz_statueundercover"); }},
      // The stash's one gate leads to the mosaic once the scoop is taken.
      {"lvl4stash", "level4", "win_lvl4stash", "rm_lvl4source", With(kSource, {"use_weedkiller"}),
       [](ResumeWinTest& t) { t.Gate("gzz_lvl4source_lvl4stash", "zz_lvl4stash"); }},
      {"lvl4stash2",
       "level4",
       "win_lvl4stash2",
       "rm_lvl4source",
       With(kSource, {"use_weedkiller", "win_lvl4stash", "get_lvl4scoop", "use_mosaicpart"}),
       [](ResumeWinTest& t) { t.Gate("gzz_lvl4source_lvl4stash", "zz_lvl4stash2"); },
       {},
       [](ResumeWinTest& t) { t.Tap("spr_lvl4stash_mosaic_" + std::to_string(kMosaicShort[1])); },
       MosaicBoard(kMosaicShort)},
      {"waytoforestglade", "level4", "win_waytoforestglade", "rm_lvl4source",
       With(kSource, {"use_codedscroll", "use_decodersolution"}),
       [](ResumeWinTest& t) { Zz(t, "zz_waytoforestglade"); }},
      {"emptystamp", "level4", "win_emptystamp", "rm_nearvillage", With(kBegun4, {"use_woodenmosaic"}),
       [](ResumeWinTest& t) { Zz(t, "zz_emptystamp"); },
       [](ResumeWinTest& t) { t.rt.modules().Get<game::rm_nearvillage>("rm_nearvillage")->OpenMg(); }},
  };
}

// The mini-games, entered from the chapter's first room. (The father's notebook and the way
// through the guards mark their win done with the skip itself: a close after it leaves nothing
// waiting, so they have no row.)
std::vector<Puzzle> MiniGames() {
  struct Row {
    const char* level;
    const char* room;
    const char* element;
  };
  const Row rows[] = {
      {"level1", "mg_atcashregister", "win_atcashregister"},
      {"level1", "mg_dollshop", "win_dollshop"},
      {"level1", "mg_mechanism", "win_mechanism"},
      {"level2", "mg_key", "win_key"},
      {"level2", "mg_libraryentrance", "win_libraryentrance"},
      {"level2", "mg_ondoor", "win_ondoor"},
      {"level3", "mg_disguise", "win_disguise"},
      {"level3", "mg_makepotion", "win_makepotion"},
      {"level3", "mg_finale", "win_finale"},
      {"level4", "mg_doorlock", "win_doorlock"},
      {"level4", "mg_portalrenovation", "win_portalrenovation"},
      {"level4", "mg_throughwoods", "win_throughwoods"},
  };
  const std::map<std::string, std::pair<const char*, std::vector<std::string>>> start = {
      {"level1", {"rm_square", {"beg_level1"}}},
      {"level2", {"rm_lvl2camera", kBegun2}},
      {"level3", {"rm_wingswishstreet", kBegun3}},
      {"level4", {"rm_lvl4throneroom", kBegun4}},
  };
  std::vector<Puzzle> out;
  for (const Row& r : rows) {
    const auto& [room, done] = start.at(r.level);
    const std::string mg = r.room;
    out.push_back({r.room + 3, r.level, r.element, room, done, [mg](ResumeWinTest& t) { t.Visit(mg.c_str()); }});
  }
  return out;
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  std::vector<Puzzle> all = Puzzles();
  for (Puzzle& p : MiniGames()) all.push_back(std::move(p));
  for (const Puzzle& p : all)
    for (double delay : {0.05, 0.4, 0.8}) out.push_back({p, delay});
  return out;
}

TEST_P(ResumeWinTest, ASolvedBoardSavedBeforeItsWinWinsAtTheNextOpening) {
  const Puzzle& p = GetParam().puzzle;
  Load(p);
  ASSERT_EQ(C().GetCurrentRoom(), p.room);
  p.open(*this);
  ASSERT_FALSE(Locked()) << "the puzzle is ready";
  if (p.show) {
    p.show(*this);
    rt.Advance(2);
  }
  if (p.solve) p.solve(*this);
  else rt.Call([&] { Impl().ButtonSkip_Click(true); });
  rt.Advance(GetParam().delay);
  if (IsDone(p.element)) GTEST_SKIP() << "the win ended within the delay";
  rt.SendPlatform(rt::msg::kApplicationClosing);

  // A mini-game the save stands in wins as the chapter enters it again.
  Restart();
  p.open(*this);
  rt.Settle(60);  // the bed's win plays a cut scene of 39 s
  EXPECT_TRUE(IsDone(p.element)) << "no click was needed";
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(EveryCloseUpPuzzle, ResumeWinTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.puzzle.name) + "_" +
                                  std::to_string(static_cast<int>(param.param.delay * 100)) + "cs";
                         });

}  // namespace
