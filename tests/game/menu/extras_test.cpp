// The extras room and the replays started from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/levels/menu/menu.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"
#include "tests/game/data_options.h"

namespace extras_test {
namespace {

using game::rm_extra;
using Kind = rm_extra::ReplayKind;
using Lines = std::vector<std::string>;

constexpr const char* kTrack = "assets/levels/menu/rm_extra/music/soundtrack_";

// A room of the menu level that another engineer's module stands for here: its own object and
// the achievements room's return flag.
class FakeRoom : public game::GameModule, public game::AchievementsReturnFlag {
 public:
  void Init() override {
    if (!R().scene().Exists(Name())) R().scene().Create(Name());
  }
};

// Writes what a chapter scene module does and sees while it is replayed.
class FakeScene : public game::GameModule {
 public:
  // entered: the chapter room its exit gate leads back to.
  void Make(const std::string& entered) {
    gate_ = "grm_" + *game::common::GetObjectName(Name()) + "_" + entered;
    R().scene().Create(Name());
    R().scene().Create(gate_, Name());
    R().scene().Create(gate_ + "_focus", Name());
    O(gate_).SetSize(100, 100).SetPos(50, 700);
    O(gate_ + "_focus").SetAlpha(0).SetInput(false);
    if (auto* rm = Mod<game::room>("room")) rm->Define(Name());
  }
  void Note(const std::string& what) const {
    R().trace().Line("scene " + Name() + " " + what + " on " + rt::Str(rt::At(State(), "currentprogress")));
  }
  rm_extra* Extra() const { return Mod<rm_extra>("rm_extra"); }
  bool Replay() const { return rt::Str(rt::At(State(), "currentprogress")) == "secret"; }
  void PreOpen() override {
    Note("PreOpen");
    if (!Replay()) return;
    O(gate_).SetHandler(rt::InputEvent::Release,
                        SafeHandler([this](const rt::Pointer&) { Extra()->GoToSecretroom(); }));
    const std::string sender = gate_.substr(4);
    O(gate_).SetHandler(rt::InputEvent::Enter, SafeHandler([this, sender](const rt::Pointer&) {
                          Extra()->GateMouseEnter(sender, "CURSOR_DOWN", "extra");
                        }));
    O(gate_).SetInput(true);
  }
  void Close() override { Note("Close"); }

  std::string gate_;
};

class FakeHo : public FakeScene, public game::ho_scene {
 public:
  void Init() override {
    const auto& rel = game().relations;
    Note(std::string("Init relations=") + (rel && rel->count(Name()) ? "1" : "0"));
    Make("nearvillage");
    (*game().relations)[Name()]["exitroom"] = "rm_nearvillage";
  }
  void Load() override { Note("Load"); }
  void PreClose() override {
    Note("PreClose");
    if (Replay()) O(gate_).SetInput(false);
  }
  void HoComplete() override {}
};

class FakeMg : public FakeScene {
 public:
  void Init() override {
    Note("Init");
    Make("nearvillage");
  }
  void Load() override { Note("Load"); }
  void Open() override { Note(std::string("Open show=") + (Extra()->MiniGameShow() ? "1" : "0")); }
  void PreClose() override {
    const bool done = cmn().IsEventDone("win_doorlock");
    Note(std::string("PreClose hide=") + (!done && Extra()->MiniGameHide() ? "1" : "0"));
  }
  // The puzzle solved: its buttons go, the element is done and the result window opens.
  void Win() {
    Extra()->MiniGameHide();
    cmn().SetEventDone("win_doorlock");
    if (auto* impl = Mod<game::interface_impl>("interface_impl")) impl->ShowStarsWindow();
  }
};

constexpr int kCarriage = 11;  // entry of "carriage" and of "doorlock" in their lists

class ExtrasRoom : public ::testing::Test {
 protected:
  ExtrasRoom() : rt(game_data::Opts()) {}
  void SetUp() override {
    game::RegisterModules(rt.modules());
    for (const char* r : {"achievements", "collectable"})
      game::Register<FakeRoom>(rt.modules(), std::string("assets/levels/menu/rm_") + r + "/mod_" + r,
                               std::string("rm_") + r);
    game::Register<FakeHo>(rt.modules(), "assets/levels/level4/ho_carriage/mod_carriage", "ho_carriage");
    game::Register<FakeMg>(rt.modules(), "assets/levels/level4/mg_doorlock/mod_doorlock", "mg_doorlock");
    // A profile that has won the two fake scenes in its chapter.
    rt.Boot();
    rt.profiles().Add("tester");
    rt.Call([&] { C().ProfileSet("tester", false); });
    rt.State()["playedhops"]["win_carriage"] = 1;
    rt.State()["playedgames"]["win_doorlock"] = 1;
    rt.profiles().SaveAll();
    rt.Call([&] { C().LevelSwitch("menu", "game"); });
    rt.Advance(1.1);
    ASSERT_EQ(Shown(), "rm_menu");
    Do([&] { C().MenuExtra(); });
    rt.Advance(1.1);
    ASSERT_EQ(Shown(), "rm_extra");
    rt.trace().TakeNew();
  }

  game::common& C() { return *game::CurrentCommon(rt); }
  rm_extra& X() { return *rt.modules().Get<rm_extra>("rm_extra"); }
  std::string Shown() { return game::GetCurrentRoom(rt); }
  void Do(const std::function<void()>& fn) { rt.Call(fn); }
  rt::Delivery Press(const std::string& name) {
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().Press(name).result; });
    return d;
  }
  rt::Delivery Release(const std::string& name) {
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().Release(name).result; });
    return d;
  }
  void Tab(const std::string& t) { ASSERT_EQ(Press("obj_extra_btn_" + t), rt::Delivery::Delivered) << t; }
  // The shared play button of the tab shown.
  void Play() { ASSERT_EQ(Release(rm_extra::kPlayButton), rt::Delivery::Delivered); }
  std::string Box() {
    auto* stack = rt.modules().Get<game::int_window>("int_window");
    auto* box = C().dialog().As<game::dialog_common>("common");
    if (!stack || !box || stack->Stack().empty() || stack->Stack().back() != "wnd_dialog_common") return "";
    return box->current.value_or("");
  }
  // Presses a side of the message box once it has shown.
  void Answer(const std::string& side) {
    rt.Advance(0.6);
    ASSERT_EQ(Press("dialog_common_button_" + side), rt::Delivery::Delivered);
    rt.Advance(0.6);
  }
  std::string Progress() { return rt::Str(rt::At(rt.State(), "currentprogress")); }
  std::string PrgCurrent() { return C().Prg_().current.value_or("(none)"); }
  rt::Value& Secret(const std::string& e) { return rt.State()["progress"]["secret"][e]; }
  Lines SceneLines() {
    Lines out;
    for (const auto& l : rt.trace().TakeNew())
      if (l.rfind("scene ", 0) == 0) out.push_back(l);
    return out;
  }
  // What a replay may not touch.
  rt::Value Untouched() {
    const rt::Value& s = rt.State();
    return rt::Value{{"std", s["progress"]["std"]},
                     {"ext", s["progress"]["ext"]},
                     {"playedhops", s["playedhops"]},
                     {"playedgames", s["playedgames"]}};
  }
  void StartCarriage() {
    Tab("hop");
    C().Game_().hop_scr = kCarriage;
    Play();
  }

  rt::Runtime rt;
};

// ------------------------------------------------------------------------------ replay table

TEST_F(ExtrasRoom, ReplayTableFollowsTheMenuLevelsElementsAndPictureOrder) {
  // The scenes' and mini-games' win elements appear in the menu level's list in table order.
  const Lines& names = game::menu::ReplayElements();
  for (Kind kind : {Kind::Ho, Kind::Mg}) {
    size_t last = 0;
    for (const auto& e : rm_extra::Replays(kind)) {
      auto it = std::find(names.begin(), names.end(), "win_" + std::string(e.name));
      ASSERT_NE(it, names.end()) << e.name;
      const size_t at = static_cast<size_t>(it - names.begin());
      EXPECT_GE(at, last) << e.name;
      last = at;
      EXPECT_GE(e.chapter, 1);
      EXPECT_LE(e.chapter, 4);
    }
  }
  EXPECT_EQ(rm_extra::PreviewPicture(Kind::Ho, 1, false), "assets/levels/menu/rm_extra/ho/ho_13_a");
  EXPECT_EQ(rm_extra::PreviewPicture(Kind::Mg, 13, true), "assets/levels/menu/rm_extra/mg/mg_1");
  // The previews follow the played marks when the room opens.
  EXPECT_EQ(rt.O("spr_extra_hop_back").Picture(), "assets/levels/menu/rm_extra/ho/ho_13_a");
}

// ------------------------------------------------------------------------------ replays

TEST_F(ExtrasRoom, ALockedEntryOnlyShowsItsMessage) {
  struct Case {
    const char* tab;
    const char* box;
  };
  for (const Case& c : {Case{"hop", "playhop"}, Case{"minigame", "playmg"}}) {
    Tab(c.tab);
    Play();  // entry 1, never won in its chapter
    EXPECT_EQ(Box(), c.box);
    EXPECT_EQ(Progress(), "std");
    EXPECT_TRUE(X().LoadedReplays().empty());
    EXPECT_FALSE(X().ReplayRunning());
    Answer("center");
    EXPECT_EQ(Box(), "");
  }
  EXPECT_EQ(Shown(), "rm_extra");
}

TEST_F(ExtrasRoom, ASceneReplaysOnSecretAndTheLeaveBoxEndsIt) {
  const rt::Value before = Untouched();
  Secret("win_carriage")["found"] = rt::Value::array({rt::Value{{"task", "x"}}});
  StartCarriage();
  Release(rm_extra::kPlayButton);  // a second press while the first starts does nothing
  EXPECT_EQ(Progress(), "secret");
  EXPECT_EQ(PrgCurrent(), "secret");
  EXPECT_EQ(SceneLines(), (Lines{"scene ho_carriage Init relations=1 on secret", "scene ho_carriage Load on secret"}));
  EXPECT_EQ(Secret("win_carriage"), (rt::Value{{"done", 0}, {"start", 0}, {"found", rt::Value::array()}}));
  rt.Advance(1.1);
  ASSERT_EQ(Shown(), "ho_carriage");
  EXPECT_EQ(SceneLines(), (Lines{"scene ho_carriage PreOpen on secret"}));
  EXPECT_FALSE(rt.sound().IsPlaying(std::string(kTrack) + "1")) << "the extras music stops";

  // Hovering the exit gate shows the way back.
  rt.Call([&] { rt.input().Enter("grm_carriage_nearvillage"); });
  rt.Advance(0.4);
  EXPECT_NEAR(rt.O("grm_carriage_nearvillage_focus").Alpha(), 1, 1e-9);

  // "no" keeps the replay going.
  Release("grm_carriage_nearvillage");
  EXPECT_EQ(Box(), "secretroom_leave_challenge");
  Answer("right");
  EXPECT_EQ(Shown(), "ho_carriage");
  EXPECT_EQ(Progress(), "secret");

  // "yes" goes back: PreClose still on the replay's progress, Close on the story's.
  Release("grm_carriage_nearvillage");
  Answer("left");
  rt.Advance(1.1);
  EXPECT_EQ(Shown(), "rm_extra");
  EXPECT_EQ(SceneLines(), (Lines{"scene ho_carriage PreClose on secret", "scene ho_carriage Close on std"}));
  EXPECT_EQ(Progress(), "std");
  EXPECT_EQ(PrgCurrent(), "std");
  EXPECT_EQ(Untouched(), before);

  // A second replay reuses the module and starts the scene afresh.
  Secret("win_carriage")["done"] = 1;
  StartCarriage();
  EXPECT_EQ(X().LoadedReplays(), Lines{"carriage"});
  EXPECT_EQ(SceneLines(), Lines{});
  EXPECT_EQ(rt::Num(Secret("win_carriage")["done"]), 0);
  rt.Advance(1.1);
  EXPECT_EQ(Shown(), "ho_carriage");
}

TEST_F(ExtrasRoom, AWonSceneEndsThroughTheResultWindow) {
  StartCarriage();
  rt.Advance(1.1);
  ASSERT_EQ(Shown(), "ho_carriage");
  SceneLines();
  // The last find: the driver hides the panels, opens the window and marks the scene done.
  Do([&] { rt.modules().Get<game::common_impl>("common_impl")->DialogHo_Show(); });
  EXPECT_EQ(rt::Num(Secret("win_carriage")["done"]), 1);
  rt.Advance(0.7);
  ASSERT_EQ(Press(game::int_dialog_secretroom::kButton), rt::Delivery::Delivered);
  rt.Advance(0.7);
  EXPECT_EQ(Progress(), "std");
  rt.Advance(1.1);
  EXPECT_EQ(Shown(), "rm_extra");
  EXPECT_EQ(SceneLines(), (Lines{"scene ho_carriage PreClose on secret", "scene ho_carriage Close on std"}));
}

TEST_F(ExtrasRoom, AMiniGameReplayShowsItsButtonsAndItsWinHidesNothingTwice) {
  const rt::Value before = Untouched();
  Tab("minigame");
  C().Game_().minigame_scr = kCarriage;
  Play();
  rt.Advance(1.1);
  ASSERT_EQ(Shown(), "mg_doorlock");
  EXPECT_EQ(SceneLines(), (Lines{"scene mg_doorlock Init on secret", "scene mg_doorlock Load on secret",
                                 "scene mg_doorlock PreOpen on secret", "scene mg_doorlock Open show=1 on secret"}));
  EXPECT_EQ(rt::Num(Secret("win_doorlock")["start"]), 1);
  EXPECT_FALSE(Secret("win_doorlock").contains("found")) << "only a scene's finds are emptied";
  EXPECT_FALSE(X().MiniGameShow()) << "already started";

  Do([&] { rt.modules().Get<FakeMg>("mg_doorlock")->Win(); });
  EXPECT_FALSE(X().MiniGameHide()) << "a won puzzle has nothing left to hide";
  rt.Advance(0.7);
  Press(game::int_dialog_secretroom::kButton);
  rt.Advance(0.7 + 1.1);
  EXPECT_EQ(Shown(), "rm_extra");
  EXPECT_EQ(SceneLines(), (Lines{"scene mg_doorlock PreClose hide=0 on secret", "scene mg_doorlock Close on std"}));
  EXPECT_EQ(Progress(), "std");
  EXPECT_EQ(Untouched(), before);
  // A second end (the window and the box both end a replay) does nothing.
  Do([&] { X().GoToSecretroom_end(); });
  rt.Advance(1.1);
  EXPECT_EQ(Shown(), "rm_extra");
}

TEST_F(ExtrasRoom, TheTrunkIsRefusedUntilWonThenReplaysAndItsExitGateLeadsBack) {
  if (!rt.modules().Known("assets/levels/level1/ho_trunk/mod_trunk")) GTEST_SKIP() << "no trunk scene yet";
  Tab("hop");
  Play();
  EXPECT_EQ(Box(), "playhop");
  Answer("center");
  EXPECT_FALSE(rt.modules().Loaded("ho_trunk"));

  rt.State()["playedhops"]["win_trunk"] = 1;
  const rt::Value before = Untouched();
  Play();
  rt.Advance(1.1);
  ASSERT_EQ(Shown(), "ho_trunk");
  EXPECT_EQ(Progress(), "secret");
  ASSERT_EQ(Release("grm_trunk_square"), rt::Delivery::Delivered);
  EXPECT_EQ(Box(), "secretroom_leave_challenge");
  Answer("left");
  rt.Advance(1.1);
  EXPECT_EQ(Shown(), "rm_extra");
  EXPECT_EQ(Progress(), "std");
  EXPECT_EQ(PrgCurrent(), "std");
  EXPECT_EQ(Untouched(), before);
}

TEST_F(ExtrasRoom, ADamagedReplayRecordIsMadeAfresh) {
  rt.State()["progress"]["secret"] = "junk";
  StartCarriage();
  EXPECT_EQ(Secret("win_carriage"), (rt::Value{{"done", 0}, {"start", 0}, {"found", rt::Value::array()}}));
  rt.Advance(1.1);
  EXPECT_EQ(Shown(), "ho_carriage");
}

TEST_F(ExtrasRoom, AReplayWithoutItsModuleStaysInTheExtrasRoomOnStd) {
  rt.State()["playedhops"]["win_inlair"] = 1;
  // An install without the lair's module.
  rt.modules().Unregister("assets/levels/level4/ho_inlair/mod_inlair");
  Tab("hop");
  C().Game_().hop_scr = 13;
  Play();
  rt.Advance(1.1);
  EXPECT_EQ(Shown(), "rm_extra");
  EXPECT_EQ(Progress(), "std");
  EXPECT_EQ(PrgCurrent(), "std");
  EXPECT_FALSE(X().ReplayRunning());
  EXPECT_TRUE(rt.trace().Contains("SecretLevelLoad: no module assets/levels/level4/ho_inlair/mod_inlair"));
}

TEST_F(ExtrasRoom, SecretLevelLoadTakesOnlyChapterScenesAndSetsTheLoadingPicture) {
  auto* impl = rt.modules().Get<game::common_impl>("common_impl");
  struct Case {
    const char* level;
    const char* room;
  };
  for (const Case& c : {Case{"menu", "ho_carriage"}, Case{"level9", "ho_carriage"}, Case{"level4", "rm_carriage"},
                        Case{"level4", "ho_"}, Case{"../x", "ho_carriage"}}) {
    EXPECT_EQ(impl->SecretLevelLoad(c.level, c.room), nullptr) << c.level << " " << c.room;
  }
  EXPECT_FALSE(rt.modules().Loaded("ho_carriage"));
  Do([&] { EXPECT_NE(impl->SecretLevelLoad("level4", "mg_doorlock"), nullptr); });
  EXPECT_EQ(rt.O("spr_int_loading_loading").Picture(), "assets/interface/resources/loading");
  EXPECT_FALSE(C().Game_().relations->count("mg_doorlock")) << "only scenes get a relations entry";
}

// ------------------------------------------------------------------------------ the room

TEST_F(ExtrasRoom, TabsShowOnePanelAndTheMusicTabHidesThePlayButton) {
  for (const char* t : {"wallpaper", "music", "hop"}) {
    Tab(t);
    const bool music = std::string(t) == "music";
    for (const char* other : {"gameplay", "wallpaper", "conceptart", "music", "hop", "minigame"}) {
      const bool chosen = std::string(other) == t;
      EXPECT_EQ(rt.O(std::string("obj_extra_") + other).Visible(), chosen) << t << " " << other;
      EXPECT_EQ(rt.O(std::string("spr_extra_") + other + "_sel_btn").Alpha(), chosen ? 1 : 0);
    }
    EXPECT_EQ(rt.O(rm_extra::kPlayButton).Visible(), !music) << t;
    EXPECT_EQ(rt.O(rm_extra::kPlayButton).Input(), !music) << t;
    EXPECT_EQ(rt.O(rm_extra::kDownButtons).Alpha(), music ? 0 : 1) << t;
    EXPECT_FALSE(rt.O("obj_extra_arr_music").Visible());
  }
  // The screensaver is never offered: the touch layer is on everywhere.
  EXPECT_FALSE(rt.O("obj_extra_btn_screensaver").Input());
  EXPECT_FALSE(rt.O("obj_extra_btn_screensaver").Visible());
}

TEST_F(ExtrasRoom, ArrowsPageWithinTheListAndThePlayButtonSavesTheEntryShown) {
  Tab("wallpaper");
  const std::string left = "spr_extra_arr_wallpaper_left", right = "spr_extra_arr_wallpaper_right";
  EXPECT_FALSE(rt.O(left).Input()) << "nothing before the first";
  for (int i = 0; i < 8; ++i) Press(right);
  EXPECT_EQ(C().Game_().wallp_scr, 9);
  EXPECT_EQ(rt.O("txt_extra_btnplay_wallpaper").Text(), "9/10");
  Press(right);
  rt.Advance(0.2);
  EXPECT_EQ(C().Game_().wallp_scr, 10);
  EXPECT_EQ(rt.O("txt_extra_btnplay_wallpaper").Text(), "10/10");
  EXPECT_EQ(rt.O("spr_extra_wallpaper_back").Picture(), "assets/levels/menu/rm_extra/wallpaper/mini_wall_10");
  EXPECT_TRUE(rt.O("wall10").Visible());
  EXPECT_FALSE(rt.O(right).Input());
  EXPECT_NEAR(rt.O(right).Alpha(), 0, 1e-9);
  EXPECT_TRUE(rt.O(left).Input());
  EXPECT_DOUBLE_EQ(rt.O(left).Alpha(), 1);
  EXPECT_EQ(Press(right), rt::Delivery::NoInput);
  EXPECT_EQ(C().Game_().wallp_scr, 10);

  Play();
  EXPECT_EQ(Box(), "setwlp");
  Answer("left");
  EXPECT_EQ(rt.documents().Delivered(), Lines{"assets/levels/menu/rm_extra/wallpaper/wall_10"});
  EXPECT_EQ(Box(), "");

  // Concept art pages on its own index, back to its first entry.
  Tab("conceptart");
  Press("spr_extra_arr_conceptart_right");
  Press("spr_extra_arr_conceptart_left");
  EXPECT_EQ(C().Game_().cart_scr, 1);
  EXPECT_FALSE(rt.O("spr_extra_arr_conceptart_left").Input());
  EXPECT_TRUE(rt.O("spr_extra_arr_conceptart_right").Input());
  Play();
  EXPECT_EQ(Box(), "savecart");
  Answer("right");
  EXPECT_EQ(rt.documents().Requests().size(), 1u) << "\"no\" copies nothing";

  // The replay tabs page their previews.
  Tab("hop");
  Press("spr_extra_arr_hop_right");
  EXPECT_EQ(rt.O("spr_extra_hop_back").Picture(), "assets/levels/menu/rm_extra/ho/ho_12_a");
}

TEST_F(ExtrasRoom, MusicPlayerPlaysOneTrackAndPauseKeepsItChosen) {
  EXPECT_TRUE(rt.sound().IsPlaying(std::string(kTrack) + "1"));
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_main_mus")) << "menu music stopped";
  Tab("music");
  EXPECT_DOUBLE_EQ(rt.O("spr_extra_music_pause_1").Alpha(), 1);
  Press("spr_extra_music_play_3");
  rt.Advance(2);
  EXPECT_FALSE(rt.sound().IsPlaying(std::string(kTrack) + "1"));
  EXPECT_TRUE(rt.sound().IsPlaying(std::string(kTrack) + "3"));
  EXPECT_TRUE(rt.O("spr_extra_music_pause_3").Input());
  EXPECT_FALSE(rt.O("spr_extra_music_play_3").Input());
  EXPECT_DOUBLE_EQ(rt.O("spr_extra_music_track_1_focus").Alpha(), 0);
  EXPECT_DOUBLE_EQ(rt.O("spr_extra_music_track_3_focus").Alpha(), 1);
  EXPECT_TRUE(rt.O("spr_extra_music_play_1").Input());

  Press("spr_extra_music_pause_3");
  rt.Advance(2);
  EXPECT_FALSE(rt.sound().IsPlaying(std::string(kTrack) + "3"));
  EXPECT_TRUE(rt.O("spr_extra_music_play_3").Input());
  EXPECT_EQ(C().Game_().num_track, 3);
  Release("obj_extra_btn_savemusic");
  Answer("left");
  ASSERT_EQ(rt.documents().Requests().size(), 1u);
  EXPECT_EQ(rt.documents().Requests()[0].kind, "sound");
  EXPECT_EQ(rt.documents().Requests()[0].path, std::string(kTrack) + "3");
}

TEST_F(ExtrasRoom, TheSoundtrackRunsOnIntoTheAchievementsRoomOnly) {
  Tab("music");
  Press("spr_extra_music_play_2");
  rt.Advance(2);
  Press("obj_extra_btn_ach");
  rt.Advance(1.1);
  ASSERT_EQ(Shown(), "rm_achievements");
  EXPECT_TRUE(rt.sound().IsPlaying(std::string(kTrack) + "2"));
  // The achievements room marks the way back and clears its flag as it closes.
  rt.modules().Get<FakeRoom>("rm_achievements")->in_rm_acievements = true;
  rt.modules().Get<game::common_impl>("common_impl")->go_acievements = false;
  Do([&] { C().GotoRoom("rm_extra"); });
  rt.Advance(1.1);
  EXPECT_TRUE(rt.sound().IsPlaying(std::string(kTrack) + "2"));
  EXPECT_FALSE(rt.sound().IsPlaying(std::string(kTrack) + "1"));
  EXPECT_TRUE(rt.O("spr_extra_music_pause_2").Input()) << "the player shows what plays";
  EXPECT_FALSE(rt.modules().Get<FakeRoom>("rm_achievements")->in_rm_acievements);

  Press("obj_extra_btn_collect");
  rt.Advance(1.1);
  ASSERT_EQ(Shown(), "rm_collectable");
  EXPECT_FALSE(rt.sound().IsPlaying(std::string(kTrack) + "2"));
  Do([&] { C().GotoRoom("rm_extra"); });
  rt.Advance(1.1);
  EXPECT_TRUE(rt.sound().IsPlaying(std::string(kTrack) + "1")) << "soundtrack 1 again";
  EXPECT_EQ(C().Game_().num_track, 1);
}

TEST_F(ExtrasRoom, TheBonusChapterOpensOnlyOnceTheStoryIsWon) {
  Tab("gameplay");
  Play();
  EXPECT_EQ(Box(), "extgame");
  EXPECT_EQ(Progress(), "std");
  Answer("center");

  C().ProgressCommonMutable("std")["gamewin"] = true;
  C().ProgressCommonMutable("ext")["chapter"] = "../level1";
  const int levels = rt.LevelCount();
  Play();
  EXPECT_EQ(rt.LevelCount(), levels + 1);
  EXPECT_TRUE(rt.trace().Contains("unknown chapter '../level1' ignored"));
  EXPECT_TRUE(rt.trace().Contains("common.Start('level4')")) << "the bonus chapter's level is switched to";
  EXPECT_EQ(Progress(), "ext");
  EXPECT_TRUE(rt::Truth(rt::At(rt.State()["progress"]["ext"]["common"], "gamestart")));
}

}  // namespace
}  // namespace extras_test
