// The touch-screen cheat window: loaded only by a cheater build that asks for it, with its
// buttons, its step and execute-up-to, its lists with their scrolling and the progress search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/cheater_ios/cheater_ios.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using game::cheater_ios;
using Lines = std::vector<std::string>;

// Of the four pairings of the two flags, three are tried: both set loads the window, and either
// one alone leaves it out. Each case builds and boots a runtime of its own, because the option has
// to be in place before the boot that decides it. The parent is looked at only where the window
// exists.
TEST(CheaterIosLoadTest, OnlyACheaterBuildThatAsksForItHasTheWindow) {
  struct Case {
    bool cheater, asks, loaded;
  };
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    rt::Options o = Opts(c.cheater);
    o.cheat_window = c.asks;
    rt::Runtime r(o);
    game::RegisterModules(r.modules());
    r.Boot();
    EXPECT_EQ(r.modules().Loaded("cheater_ios"), c.loaded) << c.cheater << c.asks;
    EXPECT_EQ(r.scene().Exists(cheater_ios::kWindow), c.loaded);
    if (c.loaded) {
      EXPECT_EQ(r.O(cheater_ios::kWindow).Parent(), rt::Scene::kInterface);
    }
  }
}

// No profile is made here. Tests that need a chapter call NewProfileWithSave and EnterChapter
// themselves, and the last test relies on the profile list being empty.
class CheaterIosTest : public CoreFixture {
 protected:
  CheaterIosTest() : CoreFixture(/*cheater=*/true) {}
  void SetUp() override {
    CoreFixture::SetUp();
    // Has to come before Boot: the window is loaded at boot, and only when this is set.
    rt.config().cheat_window = true;
    Boot();
  }
  cheater_ios& Window() {
    auto* w = rt.modules().Get<cheater_ios>("cheater_ios");
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // A press, then the taps blocked by the window's button press are free again.
  rt::Delivery Press(const std::string& name) {
    // The result is taken at the press itself, and the 0.2 s pass afterwards. A test that must not
    // let time run on between two actions clicks through the input directly.
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().Click(name).result; });
    rt.Advance(0.2);
    return d;
  }
  bool Done(const std::string& e) { return rt::ReadInt(rt::At(Std()[e], "done")) == 1; }
  std::string Info() { return rt.O(cheater_ios::kSearchInfo).Text(); }
};

// The same buttons are looked at first in the menu, then in a chapter. The label on the show/hide
// button names what its next press will do, so it reads "Hide" while the buttons are shown.
TEST_F(CheaterIosTest, ShowHideButtonAndTheButtonsGreyedInTheMenu) {
  ASSERT_EQ(Press("spr_dialog_cheater_visible"), rt::Delivery::Delivered);
  EXPECT_EQ(rt.O(cheater_ios::kVisibleLabel).Text(), "Hide");
  EXPECT_DOUBLE_EQ(rt.O(cheater_ios::kButtons).Alpha(), 1);
  EXPECT_FALSE(rt.O("wnd_dialog_cheater_next").Input()) << "nothing to step in the menu";
  EXPECT_DOUBLE_EQ(rt.O("wnd_dialog_cheater_rooms").GetColor().r, 0.5);

  NewProfileWithSave();
  EnterChapter("level1");
  rt.Advance(1);
  EXPECT_EQ(rt.O(cheater_ios::kRoomLabel).Text(), "rm_a");
  // The buttons were shown in the menu, yet this press shows them again: entering the chapter
  // starts with them hidden. If it did not, this press would hide them and the last one would
  // leave "Hide" on the label.
  Press("spr_dialog_cheater_visible");
  EXPECT_TRUE(rt.O("wnd_dialog_cheater_next").Input());
  EXPECT_DOUBLE_EQ(rt.O("wnd_dialog_cheater_rooms").GetColor().r, 1);
  Press("wnd_dialog_cheater_rooms");
  EXPECT_TRUE(rt.O(cheater_ios::kListPanel).Visible());
  // The room list comes without keys; they belong to the search in the progress list.
  EXPECT_FALSE(rt.O(cheater_ios::kKeyboard).Visible());
  Press("spr_dialog_cheater_visible");
  EXPECT_EQ(rt.O(cheater_ios::kVisibleLabel).Text(), "Show");
  EXPECT_FALSE(rt.O(cheater_ios::kListPanel).Visible()) << "hiding the buttons closes the list";
}

TEST_F(CheaterIosTest, StepAndExecuteUpToMarkEachOpenElementOnceAndRunTheQueue) {
  NewProfileWithSave();
  EnterChapter("level1");
  Press("spr_dialog_cheater_visible");
  // Sets aside the trace written so far, so the check below sees just what this step ran.
  SkipLines();
  Press("wnd_dialog_cheater_next");
  EXPECT_TRUE(Done("e1"));
  EXPECT_FALSE(Done("e2"));
  EXPECT_EQ(TraceSince("run "), (Lines{"e1 @rm_a"}));

  // Written straight into the record, so that e3 makes a done gap between the open e2 and e4.
  // Executing up to e4 has to pass over it.
  Std()["e3"]["done"] = 1;
  Press("wnd_dialog_cheater_progress");
  EXPECT_TRUE(rt.O(cheater_ios::kKeyboard).Visible());
  EXPECT_EQ(rt.O("txt_dialog_cheater_progress_2").Text(), "e2");
  EXPECT_FALSE(rt.scene().Exists("txt_dialog_cheater_progress_3")) << "done elements are not listed";
  // A row is named by its element's place in the whole progress, not by its place on screen: e4
  // keeps the number 4 but stands second, one row of 32 px down, because e3 is left out.
  EXPECT_DOUBLE_EQ(rt.O("obj_dialog_cheater_progress_4").Y(), 32);
  EXPECT_DOUBLE_EQ(rt.O("spr_dialog_cheater_progress_4").GetColor().r, 0.5);
  SkipLines();
  Press("spr_dialog_cheater_progress_4");
  EXPECT_TRUE(Done("e2") && Done("e4"));
  EXPECT_EQ(TraceSince("run "), (Lines{"e2 @rm_a", "e4 @rm_a"}));
  EXPECT_FALSE(rt.O(cheater_ios::kListPanel).Visible());

  // Every element done: the step marks nothing and the queue still runs.
  const rt::Value before = State();
  Press("wnd_dialog_cheater_next");
  EXPECT_EQ(State()["progress"], before["progress"]);
}

// The window's jump is a journey too: refused in either half of a running change.
TEST_F(CheaterIosTest, TheRoomListJumpsNowhereWhileTheRoomChanges) {
  NewProfileWithSave();
  EnterChapter("level1");
  rt.Settle(5);
  Press("spr_dialog_cheater_visible");
  std::string from = "rm_a";
  // Both times count from the start of the room change, one in each half of it. The first pass
  // goes from rm_a to rm_b and the second comes back; row 3 is rm_c, which is neither end, so an
  // accepted jump would show.
  for (const double at : {0.05, 0.55}) {
    SCOPED_TRACE(at);
    const std::string to = from == "rm_a" ? "rm_b" : "rm_a";
    Press("wnd_dialog_cheater_rooms");
    // The list has to be open before the change starts, so that its row is there to be pressed in
    // the middle of it.
    ASSERT_TRUE(rt.scene().Exists("spr_dialog_cheater_room_3"));
    rt.Call([&] { C().GotoRoom(to); });
    rt.Advance(at);
    ASSERT_TRUE(game::RoomChanging(rt));
    SkipLines();
    // Delivered says only that the row took the press. The refusal comes after that, in the
    // window's own handling, and shows in the trace line checked below.
    rt.Call([&] { EXPECT_EQ(rt.input().Click("spr_dialog_cheater_room_3").result, rt::Delivery::Delivered); });
    rt.Settle(5);
    EXPECT_EQ(game::GetCurrentRoom(rt), to);
    EXPECT_EQ(C().GetCurrentRoom(), to) << "the refused jump records no room";
    EXPECT_EQ(TraceSince("hook rm_c"), Lines{});
    EXPECT_TRUE(rt.trace().Contains("[ cheater_ios ] no jump to rm_c while the room changes"));
    from = to;
  }
}

// Sixteen rows of 32 px fit, so the seventeenth leaves 32 px to scroll. The thumb can travel 474
// px, which makes the list move 32 / 474 px for each pixel of the thumb.
TEST_F(CheaterIosTest, AListOfSeventeenRowsScrollsByOneRow) {
  setup.progress.clear();
  for (int i = 1; i <= 17; ++i) setup.progress.push_back("use_" + std::to_string(i));
  NewProfileWithSave();
  EnterChapter("level1");
  Press("spr_dialog_cheater_visible");
  Press("wnd_dialog_cheater_progress");
  EXPECT_DOUBLE_EQ(Window().Value(), 32.0 / 474);
  EXPECT_TRUE(rt.O(cheater_ios::kScrollBar).Visible());
  // Drags well past the end: the thumb stops at 474, and the list moves 474 * 32 / 474 = 32 px up
  // from -233.
  rt.Call([&] { rt.input().DragMove(cheater_ios::kThumb, {0, 900}); });
  EXPECT_DOUBLE_EQ(rt.O(cheater_ios::kThumb).Y(), 474);
  EXPECT_DOUBLE_EQ(rt.O(cheater_ios::kList).Y(), -233 - 32);

  // Sixteen rows need no scrolling.
  Std()["use_1"]["done"] = 1;
  // Pressing the button again builds the list anew, now without use_1, and the value falls back to
  // 0.
  Press("wnd_dialog_cheater_progress");
  EXPECT_DOUBLE_EQ(Window().Value(), 0);
  EXPECT_FALSE(rt.O(cheater_ios::kScrollBar).Visible());
}

// Presses by position over an open list's panel (below a short list's rows, on the scroll bar's
// track, between and beside the keys) are the window's: none reaches the game under it.
TEST_F(CheaterIosTest, AnOpenListTakesThePressesOverItsPanel) {
  NewProfileWithSave();
  EnterChapter("level1");
  rt::Scene& scene = rt.scene();
  scene.Create("spr_game_floor", "rm_a", rt::Kind::Sprite);
  rt.O("spr_game_floor").SetFillsScreen(true).SetInput(true);
  int floor = 0;
  // Counts the presses that get through to the game. The sprite fills the screen, so any point the
  // window leaves open ends up here.
  rt.O("spr_game_floor").SetHandler(rt::InputEvent::Press, [&](const rt::Pointer&) { ++floor; });
  // Presses by position instead of by name, so the scene decides who receives it, and returns the
  // receiver's name. The 0.2 s let the next press through, as in Press.
  auto press_at = [&](rt::Vec2 at) {
    std::string got;
    rt.Call([&] {
      rt.input().MoveTo(at);
      got = rt.input().PressHere().receiver;
      rt.input().ReleaseHere();
    });
    rt.Advance(0.2);
    return got;
  };
  // Shows that the floor can be reached at all; without this, an unchanged count below would prove
  // nothing.
  ASSERT_EQ(press_at({600, 600}), "spr_game_floor") << "the game takes the press with no list open";
  Press("spr_dialog_cheater_visible");
  struct Case {
    const char* list;
    std::vector<rt::Vec2> points;
  };
  // The two points by the keys are tried with the progress list only, as the room list shows no
  // keyboard.
  const rt::Vec2 below_rows{412, 600}, track{662, 500}, between_keys{718, 200}, beside_keys{990, 232};
  for (const Case& c : {Case{"wnd_dialog_cheater_progress", {below_rows, track, between_keys, beside_keys}},
                        Case{"wnd_dialog_cheater_rooms", {below_rows, track}}}) {
    for (const rt::Vec2 at : c.points) {
      Press(c.list);
      const int before = floor;
      const std::string got = press_at(at);
      EXPECT_EQ(floor, before) << c.list << " at " << at.x << " " << at.y << " reached " << got;
      EXPECT_TRUE(scene.IsDescendant(got, cheater_ios::kWindow))
          << c.list << " at " << at.x << " " << at.y << ": " << got;
    }
  }
}

// "ke" is found inside get_key and use_key but not in opn_hall, so two rows stay white and the
// third is dimmed to 0.3. Adding "q" matches nothing, which lifts the dimming instead of dimming
// every row.
TEST_F(CheaterIosTest, SearchDimsTheRowsThatDoNotMatch) {
  setup.progress = {"get_key", "use_key", "opn_hall"};
  NewProfileWithSave();
  EnterChapter("level1");
  Press("spr_dialog_cheater_visible");
  Press("wnd_dialog_cheater_progress");
  for (const char* key : {"k", "e"}) Press(std::string(cheater_ios::kKeyPrefix) + key);
  EXPECT_EQ(rt.O(cheater_ios::kSearch).Text(), "ke");
  EXPECT_EQ(Info(), "Found: 2");
  EXPECT_DOUBLE_EQ(rt.O("obj_dialog_cheater_progress_3").GetColor().r, 0.3);
  EXPECT_DOUBLE_EQ(rt.O("obj_dialog_cheater_progress_1").GetColor().r, 1);
  Press(std::string(cheater_ios::kKeyPrefix) + "q");
  EXPECT_EQ(Info(), "Not Found");
  EXPECT_EQ(rt.O(cheater_ios::kSearchInfo).Raw()->extra().font_color, (rt::Color{1, 0, 0}));
  EXPECT_DOUBLE_EQ(rt.O("obj_dialog_cheater_progress_3").GetColor().r, 1) << "no match: every row white";
  // Three presses for the three characters of "keq". An empty search shows no message, neither a
  // count nor "Not Found".
  for (int i = 0; i < 3; ++i) Press("wnd_cheater_ios_keyboard_backspace");
  EXPECT_EQ(Info(), "");

  // A full search text takes no more characters.
  for (int i = 0; i < 16; ++i) Press(std::string(cheater_ios::kKeyPrefix) + "e");
  // Sixteen presses leave fifteen characters: the last one is dropped.
  EXPECT_EQ(rt.O(cheater_ios::kSearch).Text(), std::string(15, 'e'));
}

// Starts with no profile at all, so the chapter key has to make one and select it before the
// chapter can start. The finish button then sets the win in the common progress of both "std" and
// "ext", whichever story is being played.
TEST_F(CheaterIosTest, FinishWinsBothStoriesAndAChapterKeyMakesAProfileWhenThereIsNone) {
  ASSERT_TRUE(rt.profiles().List().empty());
  Press("spr_dialog_cheater_visible");
  Press("wnd_dialog_cheater_f1");
  rt.Advance(1);
  EXPECT_EQ(rt.profiles().List(), (Lines{"Cheater"}));
  EXPECT_EQ(rt.profiles().Current(), "Cheater");
  ASSERT_FALSE(setup.starts.empty());
  EXPECT_EQ(setup.starts.back(), "level1:1");

  Press("spr_dialog_cheater_visible");
  Press("wnd_dialog_cheater_finish");
  EXPECT_EQ(rt::At(C().ProgressCommon("std"), "gamewin"), rt::Value(true));
  EXPECT_EQ(rt::At(C().ProgressCommon("ext"), "gamewin"), rt::Value(true));
  Press("wnd_dialog_cheater_drag0");
  EXPECT_EQ(rt.device().drag_mode, "none");
}

}  // namespace
}  // namespace core_test
