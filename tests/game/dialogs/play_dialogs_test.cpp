// The main-menu commands, the play-choice and the game-mode dialogs.
#include "tests/game/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Exercises the menu's play command, the play-choice and game-mode dialogs, and the checks that
// run as the menu comes up, all against a simulated runtime. Tests on Play start with the profile
// "hero" initialised, write its progress records straight into the live tree, and only then open a
// dialog, since the tiles are filled from those records. Chapter starts go through SwitchesLevel,
// which keeps a copy of the tree for later checks. MenuChecks tests use the bare fixture and add a
// profile themselves where one is needed.
class Play : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    rt.profiles().Add("hero");
    rt.Call([&] { C().ProfileInit(); });
  }
  // Returns a reference into the live tree, so assigning through it changes what the dialogs read.
  // It is looked up afresh on each call, so a reading after a reset sees the record as it then
  // stands.
  rt::Value& Rec(const std::string& type) { return rt.State()["progress"][type]["common"]; }
  // Runs fn as one platform call and tells whether a level switch follows once the menu's
  // transition (fly-out and portal video) has run; state_at_call is the tree right after fn.
  bool SwitchesLevel(const std::function<void()>& fn) {
    bool pending = false;
    // The pending flag is read inside the call, because a switch requested by fn may already be
    // carried out once the call returns.
    rt.Call([&] {
      fn();
      pending = rt.LevelSwitchPending();
    });
    // Copied before settling, since the transition and the new level may go on to change the tree.
    state_at_call = rt.State();
    const int levels = rt.LevelCount();
    rt.Settle(30);
    // Either sign is enough: a switch requested at once shows as pending, one requested after the
    // transition raises the count, say from 1 to 2.
    return pending || rt.LevelCount() > levels;
  }
  rt::Value state_at_call;
};

TEST_F(Play, MenuPlayOpensGameModeUntilTheStoryIsStarted) {
  rt.Call([&] { C().MenuPlay(); });
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_gamemode"});
  EXPECT_TRUE(rt.O("dialog_gamemode_button_center").Visible());
  EXPECT_FALSE(rt.O("dialog_gamemode_button_left").Visible());
  EXPECT_EQ(rt.O("spr_dialog_gamemode_casual_check_light").Alpha(), 1);
  // Closed first, so that the second MenuPlay starts without the game-mode dialog on the stack.
  rt.Call([&] { C().DialogWindowHide("gamemode"); });

  Rec("std")["gamestart"] = true;
  rt.Call([&] { C().MenuPlay(); });
  EXPECT_EQ(Stack().back(), "wnd_dialog_playchoice");
}

TEST_F(Play, OneTileUntilTheMainStoryIsWon) {
  Show("playchoice");
  // A single tile sits in the middle at x 0; with two, this one moves left to -226.
  EXPECT_EQ(rt.O("obj_dialog_playchoice_std").X(), 0);
  EXPECT_FALSE(rt.O("obj_dialog_playchoice_ext").Visible());
  EXPECT_FALSE(rt.O("obj_dialog_playchoice_ext").Input());
  EXPECT_TRUE(rt.O("spr_dialog_playchoice_std").Visible());
  // The hidden tile is filled anyway.
  EXPECT_EQ(StringId("txt_dialog_playchoice_ext_button_play"), "str_dialog_playchoice_play");
  EXPECT_EQ(rt.O("spr_dialog_playchoice_std_miniback").Picture(), "assets/levels/common/playchoice_std_miniback");
  // The reset button of a story not yet started stays visible but takes no input.
  EXPECT_FALSE(rt.O("spr_dialog_playchoice_std_button_reset").Input());
  EXPECT_TRUE(rt.O("spr_dialog_playchoice_std_button_reset").Visible());
}

TEST_F(Play, TwoTilesAndTheResumePreview) {
  Rec("std")["gamewin"] = true;
  Rec("std")["gamestart"] = true;
  Rec("std")["chapter"] = "level3";
  Rec("std")["currentroom"] = "rm_tower";
  Rec("ext")["gamestart"] = true;  // started, without a room to resume
  Show("playchoice");
  EXPECT_EQ(rt.O("obj_dialog_playchoice_std").X(), -226);
  EXPECT_TRUE(Shows("obj_dialog_playchoice_ext"));
  EXPECT_FALSE(rt.O("spr_dialog_playchoice_std").Visible());
  EXPECT_TRUE(rt.O("spr_dialog_playchoice_ext").Visible());
  EXPECT_EQ(StringId("txt_dialog_playchoice_std_button_play"), "str_dialog_playchoice_continue");
  EXPECT_EQ(rt.O("spr_dialog_playchoice_std_miniback").Picture(), "assets/levels/level3/rm_tower/miniback");
  // The preview path is built from chapter and room. The second story stands at level4 with no
  // room, so the room part is empty and two slashes meet.
  EXPECT_EQ(rt.O("spr_dialog_playchoice_ext_miniback").Picture(), "assets/levels/level4//miniback");
  EXPECT_TRUE(rt.O("spr_dialog_playchoice_std_button_reset").Input());
}

TEST_F(Play, PlayStartsTheChapterOfTheChosenType) {
  Rec("std")["gamewin"] = true;
  // A leftover dialog name, which the start has to clear.
  rt.State()["current_dialog"] = "dlg_intro";
  Show("playchoice");
  // The handler is called directly because SwitchesLevel already wraps it in a platform call.
  EXPECT_TRUE(SwitchesLevel([&] { T().ButtonMouseDown("playchoice", "play", "ext"); }));
  EXPECT_EQ(state_at_call["currentprogress"], "ext");
  EXPECT_EQ(state_at_call["current_dialog"], "");
  EXPECT_TRUE(rt::Truth(state_at_call["progress"]["ext"]["common"]["gamestart"]));
}

TEST_F(Play, ConfirmedResetLeavesOnlyTheGameModeDialog) {
  Rec("std")["gamestart"] = true;
  Rec("std")["gamewin"] = true;
  Rec("std")["currentroom"] = "rm_tower";
  Show("playchoice");
  Press("spr_dialog_playchoice_std_button_reset");
  EXPECT_EQ(Box().current, "reset");
  // The dialog remembers which story is to be reset while the box waits for its answer.
  EXPECT_EQ(Dlg<game::dialog_playchoice>("playchoice").resetprogress, "std");
  Press("dialog_common_button_left");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_gamemode"});
  EXPECT_FALSE(rt::Truth(Rec("std")["gamestart"]));
  // The win outlives the reset, so the second story's tile stays available.
  EXPECT_TRUE(rt::Truth(Rec("std")["gamewin"]));
  EXPECT_FALSE(Rec("std").contains("currentroom"));
}

TEST_F(Play, ResetDeclinedKeepsThePlayChoice) {
  Rec("std")["gamestart"] = true;
  Show("playchoice");
  Press("spr_dialog_playchoice_std_button_reset");
  Press("dialog_common_button_right");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_playchoice"});
  EXPECT_TRUE(rt::Truth(Rec("std")["gamestart"]));
}

TEST_F(Play, GameModeRightDropsTheMarkAndLeftAppliesIt) {
  // Recording has to be on before the mode changes, or the loop at the end would find no message.
  rt.bus().Record(true);
  Show("options", "menu");
  Press("dialog_options_button_gamemode");
  EXPECT_EQ(Stack().back(), "wnd_dialog_gamemode");
  EXPECT_TRUE(rt.O("dialog_gamemode_button_right").Visible());
  // Pressing a check only moves the mark; the mode in force stays 0 until a button applies it.
  Press("dialog_gamemode_hardcore_check");
  EXPECT_EQ(rt.O("spr_dialog_gamemode_hardcore_check_2").Alpha(), 1);
  EXPECT_TRUE(rt.O("fx_dialog_gamemode_hardcore_light").Visible());
  EXPECT_EQ(rt.O("spr_dialog_gamemode_casual_check_light").Alpha(), 0);
  Press("dialog_gamemode_button_right");
  EXPECT_EQ(C().GetGameMode(), 0);
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_options"});

  Press("dialog_options_button_gamemode");
  Press("dialog_gamemode_advanced_check");
  Press("dialog_gamemode_button_left");
  EXPECT_EQ(C().GetGameMode(), 1);
  EXPECT_EQ(StringId("txt_dialog_options_button_gamemode_mode"), "str_dialog_advanced");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_options"});
  bool announced = false;
  // The whole record is searched, as other messages may have been sent around this one.
  for (const auto& [msg, params] : rt.bus().Sent())
    announced = announced || (msg == rt::msg::kGameModeChange && params["mode"] == 1);
  EXPECT_TRUE(announced);
}

TEST_F(Play, NewGameCentreAppliesTheMarkedModeThenStarts) {
  Show("gamemode", "newgame");
  Press("dialog_gamemode_custom_check");
  EXPECT_TRUE(SwitchesLevel([&] { T().ButtonMouseDown("gamemode", "center", ""); }));
  // Read from the copy taken right after the press, so the mode must be written before the level
  // switch runs.
  EXPECT_EQ(rt::Num(state_at_call["gamemode"]), 3);
  EXPECT_TRUE(rt::Truth(state_at_call["progress"]["std"]["common"]["gamestart"]));
}

// A save naming no chapter: the start is refused before anything changes, so the menu stays the
// menu and closing the game writes nothing over the save.
TEST_F(Play, StartOfAnUnknownChapterChangesNothing) {
  struct Case {
    const char* chapter;
    bool from_playchoice;
  };
  const Case cases[] = {{"level9", true},  {"menu", true},  {"", true},
                        {"level9", false}, {"menu", false}, {"level1'); x('", false}};
  for (const Case& c : cases) {
    const std::string label = std::string(c.chapter) + (c.from_playchoice ? " play" : " new game");
    Rec("std")["chapter"] = c.chapter;
    Rec("std")["gamestart"] = c.from_playchoice;
    // Distinct values here and in the auto-hide flag let the comparison of whole trees reveal a
    // start that touched them.
    Rec("std")["hinttimer"] = 0.25;
    rt.State()["inventory_autohide"] = true;
    Show(c.from_playchoice ? "playchoice" : "gamemode", c.from_playchoice ? "" : "newgame");
    const std::vector<std::string> stack = Stack();
    // Taken after the dialog is open, so changes made by opening it do not count as changes made
    // by the refused start.
    const rt::Value before = rt.State();
    EXPECT_FALSE(SwitchesLevel([&] {
      if (c.from_playchoice) T().ButtonMouseDown("playchoice", "play", "std");
      else T().ButtonMouseDown("gamemode", "center", "");
    })) << label;
    // Gives delayed effects of a wrongly accepted start time to show.
    rt.Advance(0.5);
    EXPECT_EQ(rt.State(), before) << label;
    EXPECT_TRUE(C().Cmn_().is_inmenunow) << label;
    EXPECT_EQ(Stack(), stack) << label << ": the dialog stays open to be left";
    EXPECT_TRUE(rt.trace().Contains("[ common ] game start refused: the saved chapter '" + std::string(c.chapter) +
                                    "' is no chapter"))
        << label;
    rt.SendPlatform(rt::msg::kApplicationClosing);
    EXPECT_EQ(rt.State(), before) << label;
    rt.Call([&] { C().DialogWindowHide(c.from_playchoice ? "playchoice" : "gamemode"); });
    rt.Advance(0.5);
  }
}

// Closed while the menu flies out into a chapter: the menu has no bar, so no auto-hide choice is
// recorded and the chapter's own stays.
TEST_F(Play, ClosingOnTheWayIntoAChapterKeepsTheAutoHideChoice) {
  Rec("std")["gamestart"] = true;
  // The opposite of true, so a choice recorded on closing would be noticed.
  rt.State()["inventory_autohide"] = false;
  Show("playchoice");
  rt.Call([&] { T().ButtonMouseDown("playchoice", "play", "std"); });
  rt.Advance(1);
  // Makes sure the menu has already been left; otherwise the closing below would test a different
  // moment.
  ASSERT_FALSE(C().Cmn_().is_inmenunow);
  rt.SendPlatform(rt::msg::kApplicationClosing);
  EXPECT_EQ(rt.State()["inventory_autohide"], false);
}

TEST(PlayJapanese, ModeDescriptionsGetTheJapaneseSize) {
  for (const char* lang : {"ja", "de"}) {
    // The language is given when the runtime is built, so each one needs its own runtime and
    // modules.
    rt::Runtime rt(Opts("ios", lang));
    game::RegisterModules(rt.modules());
    rt.Call([&] {
      auto* c = dynamic_cast<game::common*>(rt.modules().Load(game::common::kPath));
      c->Init();
      const double before = rt.scene().Find("txt_dialog_gamemode_hardcore_desc")->extra().font_size;
      c->dialog().Get("gamemode")->Open("newgame", std::nullopt);
      const double after = rt.scene().Find("txt_dialog_gamemode_hardcore_desc")->extra().font_size;
      // Only Japanese gets the fixed size 22; German, the control case, must keep the size the
      // text had before opening.
      EXPECT_EQ(after, std::string(lang) == "ja" ? 22 : before) << lang;
    });
  }
}

using MenuChecks = DialogsFixture;

TEST_F(MenuChecks, ForcedFullScreenThenNoAudioThenTheProfile) {
  rt.profiles().Add("hero");
  rt.Call([&] { C().ProfileInit(); });
  rt.State()["gamemode"] = 1;
  rt.profiles().SaveAll();
  rt.display().fullscreen_forced = true;
  rt.sound().SetDevicePresent(false);
  rt.Call([&] { C().CheckForceFullScreen(); });
  // The notice opens after a delay, not within the call.
  rt.Advance(0.5);
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_togglescreen"});
  EXPECT_EQ(StringId("txt_dialog_togglescreen"), "str_dialog_fullscreen");
  // Confirming each notice starts the next check: full screen, then sound, then the profile.
  Press("dialog_togglescreen_button_center");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_common"});
  EXPECT_EQ(Box().current, "noaudio");
  Press("dialog_common_button_center");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(C().GetGameMode(), 1);
  // The check ran once: the notice opened again does not run it a second time.
  Show("togglescreen");
  Press("dialog_togglescreen_button_center");
  EXPECT_TRUE(Stack().empty());
}

TEST_F(MenuChecks, BackFromAChapterSkipsTheChecks) {
  // Marks the menu as entered from a chapter. The two conditions below would each open a notice on
  // a cold start, so their absence proves the skip.
  C().Menu().is_fromgame = "game";
  rt.display().fullscreen_forced = true;
  rt.sound().SetDevicePresent(false);
  rt.profiles().Add("hero");
  rt.Call([&] { C().CheckForceFullScreen(); });
  rt.Advance(0.5);
  EXPECT_EQ(Stack().size(), 1u);  // only the box of the (unsaved) profile's check
  EXPECT_EQ(Box().current, "corrupt");
}

TEST_F(MenuChecks, CursorIdsFollowLoadOrder) {
  EXPECT_EQ(C().CursorId("CURSOR_NULL"), 0);
  EXPECT_EQ(C().CursorId("CURSOR_HAND"), game::cursor::CURSOR_HAND);
  EXPECT_EQ(C().CursorId("CURSOR_FINGER"), 10);
  C().CursorLoad("CURSOR_EXTRA", "assets/cursors/cursor_extra", 2);
  // The last cursor loaded so far has id 10, so the next gets 11.
  EXPECT_EQ(C().CursorId("CURSOR_EXTRA"), 11);
  // An unknown name gives no value rather than 0, which is the id of CURSOR_NULL.
  EXPECT_EQ(C().CursorId("CURSOR_NONE"), std::nullopt);
}

TEST_F(MenuChecks, GameModeOfATreeWithoutOneIsCasual) {
  // Emptied completely, so the mode has to come from the default and not from a stored value.
  rt.State() = rt::Value::object();
  EXPECT_EQ(C().GetGameMode(), 0);
}

TEST_F(MenuChecks, BannerOnlyOnAColdStart) {
  rt.strings().Set("window_title", "Quest");
  rt.trace().Clear();
  rt.Call([&] { C().ProjectSet(); });
  // The name is the window title with a suffix: "Quest" becomes "Quest_ce".
  EXPECT_EQ(C().project->name, "Quest_ce");
  EXPECT_TRUE(rt.trace().Contains("Project < Quest_ce > version: " + rt.config().project_version + " ( COLLECTORS )."));
  EXPECT_TRUE(rt.trace().Contains(std::string(92, '*')));
  // Cleared again, or the banner of the first call would still be found below.
  rt.trace().Clear();
  C().Menu().is_fromgame = "game";
  rt.Call([&] { C().ProjectSet(); });
  EXPECT_FALSE(rt.trace().Contains("Project <"));
}

}  // namespace
}  // namespace dialogs_test
