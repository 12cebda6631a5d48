// The library-entrance figurines: the lights' chains, a play to the win and the door opened
// before the library and from the town square, reset and skip, a move cut short by leaving,
// damaged saved arrangements, and the replay from the extras room.
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level2/mg_libraryentrance/mg_libraryentrance.h"
#include "tests/game/level2/mg2_fixture.h"

namespace level2_test {
namespace {

using game::mg_libraryentrance;
using Swap = std::pair<int, int>;

// The twelve places form two rows, 1 to 6 and 7 to 12, with five lights in each. No light crosses
// from 6 to 7, so "6_7" gives 0, and the second row counts on from "7_8" as light 6 to "11_12" as
// light 10.
TEST(LibraryEntranceRules, LightsAreNamedByThePlacesTheyJoin) {
  EXPECT_EQ(mg_libraryentrance::FindIndexLight("1_2"), 1);
  EXPECT_EQ(mg_libraryentrance::FindIndexLight("11_12"), 10);
  EXPECT_EQ(mg_libraryentrance::FindIndexLight("6_7"), 0);
  // Names and places come from separate functions, and this loop holds them to the same numbering.
  for (int l = 1; l <= mg_libraryentrance::kLights; ++l) {
    const auto [a, b] = mg_libraryentrance::LightPlaces(l);
    EXPECT_EQ(mg_libraryentrance::Light(l), "fx_libraryentrance_light_" + std::to_string(a) + "_" + std::to_string(b));
  }
}

class EntranceBase : public Mg2Fixture {
 protected:
  // Everything set here has to be in place before the chapter is loaded, so the fixtures that
  // derive from this one call it first and boot afterwards.
  void SetUp() override {
    Mg2Fixture::SetUp();
    for (const char* room : {"rm_nearlibrary", "rm_lvl2square"}) {
      const std::string r = room;
      // The module's name is the room's without its first three letters: "rm_nearlibrary" is
      // registered under "mod_nearlibrary".
      game::Register<core_test::TestRoom>(rt.modules(), "assets/levels/level2/" + r + "/mod_" + r.substr(3), r);
    }
    setup.rooms = {"rm_nearlibrary", "rm_lvl2square", "mg_libraryentrance"};
    setup.progress = {"win_libraryentrance"};
    setup.start_room = "rm_nearlibrary";
    // The earlier hook is copied before it is replaced. The new one runs that copy first; calling
    // setup.before_load from inside would call itself without end.
    auto base = setup.before_load;
    setup.before_load = [this, base](game::common& c) {
      base(c);
      // What the place before the library and the town square hold of the door.
      for (const auto& [name, parent] :
           std::vector<std::pair<const char*, const char*>>{{"gmg_nearlibrary_libraryentrance", "rm_nearlibrary"},
                                                            {"spr_nearlibrary_door_figures", "rm_nearlibrary"},
                                                            {"spr_nearlibrary_door_open", "rm_nearlibrary"},
                                                            {"grm_nearlibrary_library", "rm_nearlibrary"},
                                                            {"spr_lvl2square_library_open", "rm_lvl2square"}}) {
        if (!Exists(name)) rt.scene().Create(name, parent, rt::Kind::Sprite);
      }
      if (!Exists("vid_nearlibrary_door_shield"))
        rt.scene().Create("vid_nearlibrary_door_shield", "rm_nearlibrary", rt::Kind::Video);
      // The opened door starts out hidden and the way through it inactive, so when a test finds
      // them shown, the win's steps have done it.
      O("spr_nearlibrary_door_open").SetAlpha(0);
      O("spr_lvl2square_library_open").SetAlpha(0);
      O("grm_nearlibrary_library").SetActive(false).SetVisible(false).SetInput(false);
    };
  }
  rt::Value& Door(const std::string& type = "std") { return Rec("win_libraryentrance", type); }
  mg_libraryentrance& M() { return *rt.modules().Get<mg_libraryentrance>("mg_libraryentrance"); }
  std::string Fig(int n) { return mg_libraryentrance::Figurine(n); }
  // Clicks the two figurines and lets the swap and its lights end.
  void Play(const std::vector<Swap>& swaps, double wait = 1.6) {
    // The numbers name figurines, not places. The default wait covers the second of the swap and
    // the half second its lights take; a shorter one can leave the input held, and the next click
    // would not be delivered.
    for (const auto& [a, b] : swaps) {
      ASSERT_TRUE(Delivered(Fig(a))) << a;
      ASSERT_TRUE(Delivered(Fig(b))) << b;
      Let(wait);
    }
  }
  // The swaps that bring every figurine home from the start: each inner pair of the two rows.
  static std::vector<Swap> Solution() { return {{2, 11}, {3, 10}, {4, 9}, {5, 8}}; }
  // This reads the record, where light l sits at index l - 1. Shown looks at the sprite instead,
  // and the two can differ while a light fades.
  std::vector<int> LitLights() {
    std::vector<int> out;
    for (int l = 1; l <= mg_libraryentrance::kLights; ++l)
      if (rt::Num(Door()["lights"][l - 1]) == 1) out.push_back(l);
    return out;
  }
  bool Shown(int light) { return O(mg_libraryentrance::Light(light)).Alpha() == 1; }
};

class EntranceTest : public EntranceBase {
 protected:
  // The base's setup must come before Boot. The last check stops a test whose chapter did not open
  // in the room set as its start.
  void SetUp() override {
    EntranceBase::SetUp();
    Boot();
    NewProfileWithSave();
    EnterChapter("level2");
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_nearlibrary");
  }
};

// Figurines 1, 6, 7 and 12 stand at home from the start, but a light needs both of its places
// right, and the neighbours 2, 5, 8 and 11 are all away.
TEST_F(EntranceTest, StartsWithNoLightThoughTheRowEndsAreHome) {
  Go("mg_libraryentrance");
  EXPECT_EQ(Door()["state"], mg_libraryentrance::StartState());
  EXPECT_EQ(Door()["skip"], 0);
  EXPECT_EQ(Door()["start"], 1);
  EXPECT_TRUE(LitLights().empty());
  for (int l = 1; l <= mg_libraryentrance::kLights; ++l) EXPECT_FALSE(O(mg_libraryentrance::Light(l)).Visible());
  EXPECT_EQ(O(Fig(11)).X(), 252) << "figurine 11 stands at place 2";
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(C().GetPrevRoom(), "rm_nearlibrary");
}

// A first click selects and lifts the figurine to the upper layer, a second on the same one undoes
// both, and a click on another one swaps the two.
TEST_F(EntranceTest, ClicksSelectDeselectAndSwap) {
  Go("mg_libraryentrance");
  ASSERT_TRUE(Delivered(Fig(4)));
  Let(0.3);
  EXPECT_EQ(M().Selected(), 4);
  EXPECT_EQ(O(Fig(4) + "_on").Alpha(), 1);
  EXPECT_EQ(O(Fig(4)).Parent(), mg_libraryentrance::kFly);
  ASSERT_TRUE(Delivered(Fig(4)));
  Let(0.3);
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_EQ(O(Fig(4) + "_on").Alpha(), 0);
  EXPECT_EQ(O(Fig(4)).Parent(), mg_libraryentrance::kBoard);
  // Any two figurines change places, wherever they stand.
  ASSERT_TRUE(Delivered(Fig(1)));
  ASSERT_TRUE(Delivered(Fig(12)));
  EXPECT_TRUE(Locked());
  // Index 0 is place 1 and index 11 is place 12. The record changes with the second click, a
  // second before the figurines arrive, so leaving in between loses nothing.
  EXPECT_EQ(Door()["state"][0], 12) << "the swap is in the record at once";
  EXPECT_EQ(Door()["state"][11], 1);
  Let(1.05);
  EXPECT_FALSE(Locked()) << "a swap that lights nothing ends after 1 s";
  EXPECT_EQ(O(Fig(12)).X(), 207);
  EXPECT_EQ(O(Fig(1)).Y(), 482);
  EXPECT_EQ(O(Fig(12)).Parent(), mg_libraryentrance::kFly) << "a row end keeps the upper layer";
}

TEST_F(EntranceTest, HoverLiftsAndZoomsAFigurine) {
  Go("mg_libraryentrance");
  rt.input().Enter(Fig(9));
  // The layer changes at once on entering and leaving, while the zoom needs up to a tenth of a
  // second.
  EXPECT_EQ(O(Fig(9)).Parent(), mg_libraryentrance::kFly);
  Let(0.1);
  EXPECT_EQ(O(Fig(9)).Scale(), (rt::Vec2{1.12, 1.12}));
  rt.input().Leave(Fig(9));
  EXPECT_EQ(O(Fig(9)).Parent(), mg_libraryentrance::kBoard);
  Let(0.1);
  EXPECT_EQ(O(Fig(9)).Scale(), (rt::Vec2{1, 1}));
}

// During play a light comes on only if the chain of right places reaches a row end. The swaps are
// chosen to build such a chain, to miss it, and to break it.
TEST_F(EntranceTest, LightsGrowInwardFromTheRowEnds) {
  Go("mg_libraryentrance");
  // 2 home beside 1: "1_2" lights at once.
  Play({{2, 11}});
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 10}));
  // 4 home between misplaced places: dark.
  Play({{4, 9}});
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 10}));
  EXPECT_FALSE(Shown(3));
  // 5 home: "5_6" from the right end, then "4_5"; 3 is still away.
  Play({{5, 8}});
  // Places 5 and 8 join the ends 6 and 7: lights 5 and 4 come on in the upper row, 6 and 7 in the
  // lower. Light 3 stays dark because place 3 is still wrong, which also stops the chain short of
  // light 1.
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 4, 5, 6, 7, 10}));
  EXPECT_FALSE(Locked());
  // A swap of two lit neighbours puts out the light between them and the chain around.
  Play({{4, 5}});
  // Only lights 4 and 5 touch the two places that became wrong. The lower row and light 1 must not
  // change.
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 6, 7, 10}));
  Let(0.6);
  EXPECT_EQ(O(mg_libraryentrance::Light(4)).Alpha(), 0);
}

// Entry lights every pair that stands right, without asking for a row end as a swap does. Places 3
// and 4 give light 3, places 9 and 10 give light 8.
TEST_F(EntranceTest, AMiddlePairLightsWhenTheRoomIsEnteredAgain) {
  Go("mg_libraryentrance");
  Play({{3, 10}, {4, 9}});
  EXPECT_TRUE(LitLights().empty()) << "3 and 4 home, no row end reached";
  Go("rm_nearlibrary");
  Go("mg_libraryentrance");
  EXPECT_EQ(LitLights(), (std::vector<int>{3, 8}));
  EXPECT_TRUE(Shown(3));
}

TEST_F(EntranceTest, SolutionWinsOpensTheDoorAndGoesBack) {
  Go("mg_libraryentrance");
  Play({{2, 11}, {3, 10}, {4, 9}});
  // The last swap is clicked by hand, since Play would wait past the moments to be checked: the
  // swap's end, the turning gears and the win.
  ASSERT_TRUE(Delivered(Fig(5)));
  ASSERT_TRUE(Delivered(Fig(8)));
  Let(1.05);
  EXPECT_EQ(LitLights().size(), 10u);
  EXPECT_TRUE(Locked());
  Let(0.5);
  EXPECT_TRUE(O("spr_libraryentrance_gear_3").Angle() < 0) << "the gears turn";
  EXPECT_TRUE(Locked()) << "input stays held through the win";
  // The win is recorded only after the gears have turned, so at this point the arrangement is
  // complete but done is still 0.
  EXPECT_EQ(Door()["done"], 0);
  Let(1.55);
  EXPECT_EQ(Door()["done"], 1);
  EXPECT_EQ(State()["noskipgames"]["win_libraryentrance"], 1);
  EXPECT_EQ(State()["playedgames"]["win_libraryentrance"], 1);
  EXPECT_FALSE(rt.scene().TakesInput(Fig(1)));
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearlibrary");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("gmg_nearlibrary_libraryentrance"));
  EXPECT_FALSE(Exists("spr_nearlibrary_door_figures"));
  EXPECT_EQ(O("spr_nearlibrary_door_open").Alpha(), 1);
  EXPECT_TRUE(rt.scene().TakesInput("grm_nearlibrary_library"));
  EXPECT_EQ(O("vid_nearlibrary_door_shield").Parent(), "spr_nearlibrary_door_open");
  // The square's own picture is brought up to date when that room is entered, not at the moment of
  // the win.
  EXPECT_EQ(O("spr_lvl2square_library_open").Alpha(), 0) << "the square shows it once entered";
  Go("rm_lvl2square");
  EXPECT_EQ(O("spr_lvl2square_library_open").Alpha(), 1);
  // A reload replays the door's steps.
  ReloadChapter();
  Go("rm_nearlibrary");
  EXPECT_FALSE(Exists("gmg_nearlibrary_libraryentrance"));
  EXPECT_EQ(O("spr_nearlibrary_door_open").Alpha(), 1);
}

// Reset has three lengths: nothing on a start board, about 0.3 s to drop a selection, and about 1
// s when figurines must fly back.
TEST_F(EntranceTest, ResetFliesHomeOrOnlyClearsASelection) {
  Go("mg_libraryentrance");
  rt.Call([&] { M().Reset(); });
  EXPECT_FALSE(Locked()) << "a start board has nothing to reset";
  ASSERT_TRUE(Delivered(Fig(7)));
  Let(0.3);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(M().Selected(), 0);
  Let(0.32);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(Fig(7) + "_on").Alpha(), 0);
  Play({{2, 11}, {1, 12}});
  rt.Call([&] { M().Reset(); });
  // The record is back at the start before the flight ends, so leaving during a reset finds it
  // already done.
  EXPECT_EQ(Door()["state"], mg_libraryentrance::StartState());
  EXPECT_TRUE(LitLights().empty());
  Let(0.9);
  EXPECT_TRUE(Locked());
  Let(0.15);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(Fig(1)).X(), 207);
  EXPECT_EQ(O(Fig(1)).Y(), 209);
  EXPECT_FALSE(O(mg_libraryentrance::Light(1)).Visible());
}

TEST_F(EntranceTest, SkipBringsEveryFigurineHomeThenWinsWithoutTheNoSkipMark) {
  Go("mg_libraryentrance");
  Play({{2, 11}});
  // A figurine is left selected on purpose: Skip has to drop the selection before it moves
  // everything.
  ASSERT_TRUE(Delivered(Fig(6)));
  rt.Call([&] { M().Skip(); });
  EXPECT_EQ(Door()["skip"], 1);
  EXPECT_EQ(Door()["state"], mg_libraryentrance::SolvedState());
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_TRUE(Locked());
  Let(1.05);
  EXPECT_EQ(O(Fig(9)).X(), 426);
  EXPECT_TRUE(Shown(5));
  EXPECT_EQ(Door()["done"], 0);
  // After the flight a skip follows the same course as a played win, half a second for the lights
  // and then the gears. Only the no-skip entry differs.
  Let(0.5 + 1.55);
  EXPECT_EQ(Door()["done"], 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_libraryentrance"));
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearlibrary");
  EXPECT_FALSE(Locked());
}

TEST_F(EntranceTest, LeavingMidSwapKeepsTheArrangementAndFreesInput) {
  Go("mg_libraryentrance");
  ASSERT_TRUE(Delivered(Fig(2)));
  ASSERT_TRUE(Delivered(Fig(11)));
  // Leaving at 0.4 s of a one-second swap: the new arrangement is already stored, its lights are
  // not.
  Let(0.4);
  Go("rm_nearlibrary");
  EXPECT_FALSE(Locked()) << "the swap's lock is not carried into the next room";
  Let(2);
  EXPECT_TRUE(LitLights().empty()) << "nothing of the puzzle runs while it is closed";
  Go("mg_libraryentrance");
  EXPECT_EQ(Door()["state"][1], 2);
  EXPECT_EQ(O(Fig(2)).X(), 252);
  // The lights the swap never got to set are worked out from the arrangement on entry.
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 10}));
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Delivered(Fig(3)));
}

TEST_F(EntranceTest, HalfwayArrangementIsKeptAcrossAReloadAndASolvedOneWinsOnEntry) {
  Go("mg_libraryentrance");
  Play({{2, 11}, {3, 10}});
  Go("rm_nearlibrary");
  ReloadChapter();
  Go("mg_libraryentrance");
  EXPECT_EQ(Door()["state"][2], 3);
  EXPECT_EQ(O(Fig(3)).X(), 426);
  // Right places 1 to 3 give lights 1 and 2, and right places 10 to 12 give lights 9 and 10.
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 2, 9, 10}));
  // Saved solved (the game closed during the win): the entry wins at once.
  Go("rm_nearlibrary");
  // The solved row is written with done still 0, which is how a save looks when the game closes
  // between the last swap and the win. Without a win on entry no move could bring the door to
  // open.
  Door()["state"] = mg_libraryentrance::SolvedState();
  ReloadChapter();
  Go("mg_libraryentrance");
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_EQ(Door()["done"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearlibrary");
}

TEST_F(EntranceTest, DamagedSavedArrangementIsTracedAndStartsOver) {
  auto rec = [](rt::Value state, rt::Value lights, rt::Value skip = 0) {
    return rt::Value{{"state", std::move(state)}, {"lights", std::move(lights)}, {"skip", std::move(skip)}};
  };
  const rt::Value dark = rt::Value::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  rt::Value twice = mg_libraryentrance::StartState();
  // Figurine 1 now stands at places 1 and 4, and the one that belonged there is missing. Every
  // number is in range, so only a check for duplicates finds it.
  twice[3] = 1;
  rt::Value out_of_range = mg_libraryentrance::StartState();
  out_of_range[0] = 13;
  rt::Value short_row = mg_libraryentrance::StartState();
  short_row.erase(11);
  rt::Value bad_light = dark;
  bad_light[2] = 2;
  const std::vector<rt::Value> bad = {
      rec(twice, dark),
      rec(out_of_range, dark),
      rec(short_row, dark),
      rec(mg_libraryentrance::StartState(), bad_light),
      rec(mg_libraryentrance::StartState(), rt::Value::array({0, 0})),
      rec(mg_libraryentrance::StartState(), dark, 7),
      rec("figurines", dark),
  };
  // A solved row with dark lights is accepted: the lights are checked for their number and values,
  // not against the arrangement.
  EXPECT_TRUE(mg_libraryentrance::ValidRecord(rec(mg_libraryentrance::SolvedState(), dark, 1)));
  for (size_t i = 0; i < bad.size(); ++i) {
    // The keys are overwritten one by one so that the rest of the record stays as the chapter made
    // it.
    for (const auto& [k, v] : bad[i].items()) Door()[k] = v;
    ReloadChapter();
    EXPECT_EQ(Door()["state"], mg_libraryentrance::StartState()) << "case " << i;
    EXPECT_EQ(Door()["lights"], dark) << "case " << i;
    EXPECT_TRUE(Traced("[ mg_libraryentrance ] Load: the saved arrangement is damaged")) << "case " << i;
  }
  Go("mg_libraryentrance");
  EXPECT_FALSE(Locked());
  Play({{2, 11}});
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 10}));
}

TEST_F(EntranceTest, AMissingTimerDoesNotHoldTheInput) {
  Go("mg_libraryentrance");
  rt.scene().Delete(mg_libraryentrance::kTimer);
  // The swap still takes its second without the timer, but the steps after it end at once. That is
  // why 1.1 s is enough here, and why the win is already recorded after the last swap.
  Play({{2, 11}}, 1.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(LitLights(), (std::vector<int>{1, 10}));
  Play({{3, 10}, {4, 9}, {5, 8}}, 1.1);
  EXPECT_EQ(Door()["done"], 1);
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_nearlibrary");
  EXPECT_FALSE(Locked());
}

// Built on EntranceBase, not EntranceTest, because a replay starts from the menu and must not have
// the chapter entered first.
class EntranceReplayTest : public EntranceBase {};

TEST_F(EntranceReplayTest, ReplayStartsFreshEveryTimeAndEndsWithTheResultWindow) {
  InMenuPlayed("libraryentrance");
  StartMgReplay("libraryentrance");
  auto& rec = Rec("win_libraryentrance", "secret");
  EXPECT_EQ(rec["state"], mg_libraryentrance::StartState());
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(O("int_button_reset").Visible());
  Play({{2, 11}});
  ASSERT_TRUE(Delivered(Fig(6)));
  EndReplay();
  StartMgReplay("libraryentrance");
  // The second replay must show nothing of the first: not the swap, nor its light, nor the
  // figurine left selected on the way out.
  EXPECT_EQ(rec["state"], mg_libraryentrance::StartState());
  EXPECT_EQ(M().Selected(), 0);
  EXPECT_EQ(O(Fig(6) + "_on").Alpha(), 0);
  EXPECT_FALSE(O(mg_libraryentrance::Light(1)).Visible());
  Play(Solution(), 2.2);
  Let(1.6);
  EXPECT_EQ(rec["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  // A replay ends at the machine with the result window over it; the walk back to the room before
  // the library belongs to the chapter alone.
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_libraryentrance");
  EXPECT_FALSE(rt.scene().TakesInput(Fig(1)));
  EXPECT_FALSE(rt.scene().TakesInput(Fig(12)));
  EXPECT_FALSE(State()["noskipgames"].contains("win_libraryentrance"));
}

}  // namespace
}  // namespace level2_test
