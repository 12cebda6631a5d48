// The dialog registry, DialogWindowShow and the message box.
#include "tests/game/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

using MessageBox = DialogsFixture;

// Opens message boxes by type and follows presses on their buttons to the actions behind them. All
// types share the one window wnd_dialog_common: the type picks the text and which of the left,
// centre and right buttons are shown and bound. Show and Press each let half a second pass, since
// a window takes input only once its zoom has ended. Most cases then compare the window stack,
// listed from the bottom up, with what should remain open. The last cases build a runtime of their
// own.
TEST_F(MessageBox, QuitFromPointerZoomsAtCentreWithYesAndNo) {
  rt.input().SetPointer({100, 700});
  Show("common", "quit", true);
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_common"});
  EXPECT_EQ(rt.O("wnd_dialog_common").Pos(), (rt::Vec2{512, 384}));
  EXPECT_EQ(StringId("txt_dialog_common"), "str_dialog_common_quit");
  EXPECT_TRUE(Shows("dialog_common_button_left"));
  EXPECT_TRUE(Shows("dialog_common_button_right"));
  EXPECT_FALSE(rt.O("dialog_common_button_center").Visible());
  EXPECT_FALSE(rt.O("dialog_common_button_center").Input());
  EXPECT_EQ(rt.scene().GetHandler("dialog_common_button_center", rt::InputEvent::Press), nullptr);
  EXPECT_EQ(StringId("txt_dialog_common_button_left"), "str_common_yes");
  EXPECT_EQ(StringId("txt_dialog_common_button_right"), "str_common_no");
  EXPECT_EQ(Box().current, "quit");
}

TEST_F(MessageBox, EveryTypeNamesKnownActionsAndLabels) {
  // Goes through the whole table of types, so a newly added type is checked for its action names
  // and strings without a change here.
  for (const auto& [type, sides] : game::dialog_common::Types()) {
    int buttons = 0;
    for (const auto& b : sides) {
      if (!b) continue;
      ++buttons;
      EXPECT_TRUE(Box().HasAction(b->func)) << type << ": " << b->func;
      EXPECT_TRUE(rt.strings().Has("str_common_" + b->text)) << type;
    }
    // A type whose sides are all empty would give a box with no button to answer it.
    EXPECT_GT(buttons, 0) << type;
    EXPECT_TRUE(rt.strings().Has("str_dialog_common_" + type)) << type;
  }
}

TEST_F(MessageBox, SecondTypeReplacesTheFirstInPlace) {
  Show("common", "quit");
  Show("common", "emptyfield");
  EXPECT_EQ(Stack().size(), 1u);
  EXPECT_EQ(StringId("txt_dialog_common"), "str_dialog_common_emptyfield");
  EXPECT_TRUE(Shows("dialog_common_button_center"));
  EXPECT_FALSE(rt.O("dialog_common_button_left").Visible());
  EXPECT_FALSE(rt.O("dialog_common_button_right").Input());
  // The side left empty now is neither pressable nor bound.
  EXPECT_EQ(rt.scene().GetHandler("dialog_common_button_left", rt::InputEvent::Press), nullptr);
}

TEST_F(MessageBox, UnknownTypeChangesNothing) {
  Show("common", "quit");
  // Neither the current type nor the text moves, so the quit box shown before stays usable as it
  // was.
  Show("common", "no_such_type");
  EXPECT_EQ(Box().current, "quit");
  EXPECT_EQ(StringId("txt_dialog_common"), "str_dialog_common_quit");
}

TEST_F(MessageBox, PressesReachActionsAndClickFirst) {
  Show("common", "quit");
  // "No" is pressed first, while quit_requested is still false; nothing here resets the flag once
  // "yes" has set it.
  EXPECT_EQ(Press("dialog_common_button_right"), rt::Delivery::Delivered);
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(rt.device().quit_requested);
  EXPECT_TRUE(rt.sound().IsPlaying(game::common_impl::kClickSound));

  Show("common", "quit");
  Press("dialog_common_button_left");
  EXPECT_TRUE(rt.device().quit_requested);
}

TEST_F(MessageBox, ReplacedActionIsLookedUpAtThePress) {
  Show("common", "thxplaying");
  int calls = 0;
  // Set after the box is already shown: the button must hold the action's name and look it up when
  // pressed, or the old action would run.
  Box().SetAction("ThxPlaying", [&] { ++calls; });
  Press("dialog_common_button_center");
  EXPECT_EQ(calls, 1);
}

TEST_F(MessageBox, OkOverTheNewProfileDialogClosesTheBoxAlone) {
  Show("addprofile", "new");
  Show("common", "emptyfield", true);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"wnd_dialog_addprofile", "wnd_dialog_common"}));
  // The box lies on top of the stack, so its button takes away that one entry and leaves the
  // profile dialog under it.
  Press("dialog_common_button_center");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_addprofile"});
}

TEST_F(MessageBox, FileActionsCopyTheShownExtrasAndClose) {
  // The numbers of the shown extras end up in the requested paths: 3 gives wall_3, 7 gives
  // concept_7 and 2 gives soundtrack_2. The screensaver's path takes none of them.
  C().Game_().wallp_scr = 3;
  C().Game_().cart_scr = 7;
  C().Game_().num_track = 2;
  for (const char* type : {"setwlp", "savecart", "savemusic", "setscr"}) {
    Show("common", type);
    Press("dialog_common_button_left");
    EXPECT_TRUE(Stack().empty()) << type;
  }
  const auto& req = rt.documents().Requests();
  // An assertion rather than an expectation, because the loop below indexes the requests by the
  // length of the expected list.
  ASSERT_EQ(req.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"picture", "assets/levels/menu/rm_extra/wallpaper/wall_3"},
      {"picture", "assets/levels/menu/rm_extra/concept_art/concept_7"},
      {"sound", "assets/levels/menu/rm_extra/music/soundtrack_2"},
      {"screensaver", "assets/levels/menu/rm_extra/screensaver/screensaver/tarnwell_kessimor_ce.scr"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(req[i].kind, expected[i].first);
    EXPECT_EQ(req[i].path, expected[i].second);
    EXPECT_TRUE(req[i].ok);
  }
}

TEST_F(MessageBox, ARefusedCopyIsReportedAndNotClosedAsDone) {
  // Makes the copy fail. The box then changes its type to savefailed in the same window, with only
  // the centre button to close it.
  rt.documents().writable = false;
  Show("common", "setwlp");
  Press("dialog_common_button_left");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_common"}) << "the box stays with the failure";
  EXPECT_EQ(Box().current, "savefailed");
  EXPECT_EQ(StringId("txt_dialog_common"), "str_dialog_common_savefailed");
  EXPECT_FALSE(rt.O("dialog_common_button_left").Visible());
  EXPECT_TRUE(rt.documents().Delivered().empty());
  EXPECT_TRUE(rt.trace().Contains("did not reach the user's documents"));
  Press("dialog_common_button_center");
  EXPECT_TRUE(Stack().empty());

  // "no" asks for nothing.
  Show("common", "savemusic");
  Press("dialog_common_button_right");
  // The one request counted is the refused one from above; pressing "no" has added none.
  EXPECT_EQ(rt.documents().Requests().size(), 1u);
}

TEST_F(MessageBox, ButtonsSetFollowsTheLayoutAndIgnoresUnknownKeys) {
  // The three flags stand for left, centre and right, so "a" hides only the centre button.
  const game::DialogTable::Layouts layouts = {{"a", {true, false, true}}};
  T().ButtonsSet("options", layouts, "a");
  EXPECT_TRUE(rt.O("dialog_options_button_left").Visible());
  EXPECT_FALSE(rt.O("dialog_options_button_center").Active());
  // A key missing from the layouts leaves the buttons as the last call set them, so the right one
  // still takes input.
  T().ButtonsSet("options", layouts, "zzz");
  EXPECT_TRUE(rt.O("dialog_options_button_right").Input());
}

TEST_F(MessageBox, HoverReachesTheGameHalfFocus) {
  Show("common", "quit");
  rt.input().Enter("dialog_common_button_left");
  // Time for the focus sprite to fade in; its alpha is compared only at the end, 1 after entering
  // and 0 after leaving.
  rt.Advance(0.5);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  EXPECT_EQ(rt.O("spr_dialog_common_button_left_focus").Alpha(), 1);
  rt.input().Leave("dialog_common_button_left");
  rt.Advance(0.5);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  EXPECT_EQ(rt.O("spr_dialog_common_button_left_focus").Alpha(), 0);
}

// A second start in the same scene makes a new common: the windows' presses must reach it.
TEST_F(MessageBox, RestartedCoreStillGetsThePresses) {
  StartLevel();
  Show("options", "menu");
  EXPECT_EQ(Press("dialog_options_button_center"), rt::Delivery::Delivered);
  EXPECT_TRUE(Stack().empty());
}

TEST(DialogScene, EveryBindingResolves) {
  rt::Runtime rt(Opts());
  game::RegisterModules(rt.modules());
  rt.Call([&] { rt.modules().Load(game::common::kPath); });
  EXPECT_TRUE(rt.LoadScene(game::kDialogsScene, "common").empty());
}

TEST(DialogAndroid, QuitUsesThePhoneExitCall) {
  rt::Runtime rt(Opts("android"));
  game::RegisterModules(rt.modules());
  rt.Call([&] {
    auto* c = dynamic_cast<game::common*>(rt.modules().Load(game::common::kPath));
    c->Init();
    // No window widget is added in this case, so the box is opened and answered through the dialog
    // table instead of by window and press. The platform is given to the runtime when it is built.
    c->dialog().As<game::dialog_common>("common")->Open("quit", std::nullopt);
    c->dialog().ButtonMouseDown("common", "left");
  });
  EXPECT_EQ(rt.device().requests, std::vector<std::string>{"exit"});
  EXPECT_TRUE(rt.device().quit_requested) << "the exit call quits the application";
}

}  // namespace
}  // namespace dialogs_test
