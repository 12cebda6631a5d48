// The touch-device layer: tap blocker, videos, analytics, inventory hubs, pop-ups, gate glow and
// the zoom rule.
#include <gtest/gtest.h>

#include "game/shared/room.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using Lines = std::vector<std::string>;

// Runs in a chapter and reaches the layer through the interface service. Time-based behaviour is
// checked just before and just after its limit.
class PortTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
  }
  game::port& P() { return Impl().Port(); }
  // The blocker object stays in the scene; whether it takes input tells if taps are being
  // swallowed.
  bool Blocked() { return rt.O(game::port::kTapBlocker).Input(); }
};

TEST_F(PortTest, QueriesOnADesktop) {
  // The layer reports itself as portable on a desktop too, while isTablet and inDevices still
  // answer 0.
  EXPECT_EQ(P().isPortable(), 1);
  // The blocker and the two timers hang on the level itself and not on a room, and they exist
  // before anything has used them.
  for (const char* o : {game::port::kTapBlocker, game::port::kTapTimer, game::port::kPopupTimer})
    EXPECT_EQ(rt.O(o).Parent(), rt::Scene::kLevel) << o;
  EXPECT_EQ(P().isTablet(), 0);
  EXPECT_EQ(P().inDevices(), 0);
  rt.device().language = "ru";
  EXPECT_EQ(P().ios_lang(), "en") << "desktops always answer en";
  rt.device().platform = "ios";
  EXPECT_EQ(P().ios_lang(), "ru");
  EXPECT_EQ(P().inDevices(), 1);
  // On a device the system language passes through if it is supported, as "ru" is; "pt" falls back
  // to "en".
  rt.device().language = "pt";
  EXPECT_EQ(P().ios_lang(), "en");
}

TEST_F(PortTest, TapBlockerSwallowsTapsForItsTime) {
  P().TapDown();
  EXPECT_TRUE(Blocked());
  // The target accepts presses 10 units to either side of its origin, so it could take the press
  // itself if the blocker were not in the way.
  rt.scene().Create("spr_tap_target", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  EXPECT_EQ(rt.input().Press("spr_tap_target").receiver, game::port::kTapBlocker);
  // Checked at 0.69 s and 0.71 s, on both sides of the limit.
  rt.Advance(0.69);
  EXPECT_TRUE(Blocked());
  rt.Advance(0.02);
  EXPECT_FALSE(Blocked()) << "0.7 s by default";

  int runs = 0;
  // An empty optional selects the default time, the same 0.7 s as TapDown.
  P().TapDownTimer(std::nullopt, [&] {
    // Checked inside the action, since afterwards the order of unblocking and acting could no
    // longer be seen.
    EXPECT_FALSE(Blocked()) << "the blocker is off before the action";
    ++runs;
  });
  rt.Advance(0.71);
  EXPECT_EQ(runs, 1);
}

// The first block would end at 0.5 s. The second replaces it at 0.3 s and ends at 1.3 s. At 0.8 s
// taps are still blocked and no action has run; at 1.4 s the second action alone has.
TEST_F(PortTest, ANewTapBlockReplacesTheRunningOneAndItsAction) {
  Lines ran;
  P().TapDownTimer(0.5, [&] { ran.push_back("first"); });
  rt.Advance(0.3);
  P().TapDownTimer(1.0, [&] { ran.push_back("second"); });
  rt.Advance(0.5);
  EXPECT_TRUE(Blocked());
  EXPECT_TRUE(ran.empty());
  rt.Advance(0.6);
  EXPECT_EQ(ran, (Lines{"second"}));
  // The locker is a plain switch: 1 blocks until a call with 0.
  P().TapDownLocker(1);
  rt.Advance(5);
  EXPECT_TRUE(Blocked()) << "the locker has no timer";
  P().TapDownLocker(0);
  EXPECT_FALSE(Blocked());
}

TEST_F(PortTest, CloseUpsBlockTapsForHalfASecond) {
  rt.scene().Create("zz_box", rt::Scene::kLevel);
  // Opening the close-up starts the block by itself, with a time of 0.5 s in place of the default
  // 0.7 s.
  Do([&] { C().GotoSubRoom("zz_box"); });
  EXPECT_TRUE(Blocked());
  rt.Advance(0.51);
  EXPECT_FALSE(Blocked());
}

// Growing doubles a video's scale and halves its offset. The doubled scale then differs from the
// starting one, so a second call leaves the video alone; a scale set elsewhere, such as 1.5, is
// left for the same reason.
TEST_F(PortTest, VideosOfARoomGrowOnce) {
  for (const char* v : {"vid_street_water", "vid_shopdoor_use_jack"}) rt.scene().Create(v, "rm_a", rt::Kind::Video);
  rt.O("vid_street_water").SetPos(100, 0);
  rt.O("vid_shopdoor_use_jack").SetScale(1.5, 1.5);
  P().VideoResizeInRoom("rm_street");
  P().VideoResizeInRoom("rm_street");
  EXPECT_EQ(rt.O("vid_street_water").Scale(), (rt::Vec2{2, 2}));
  EXPECT_EQ(rt.O("vid_street_water").Pos(), (rt::Vec2{50, 0})) << "offsets halved, a 0 stays 0";
  EXPECT_EQ(rt.O("vid_shopdoor_use_jack").Scale(), (rt::Vec2{1.5, 1.5})) << "changed elsewhere: untouched";

  rt.scene().Create("vid_menu_fish", "rm_a", rt::Kind::Video);
  // The menu's video starts from 1.334 and not from 1, and its double, 2.668, must also survive
  // the second call.
  rt.O("vid_menu_fish").SetScale(1.334, 1.334);
  P().VideoResizeInRoom("rm_menu");
  P().VideoResizeInRoom("rm_menu");
  EXPECT_DOUBLE_EQ(rt.O("vid_menu_fish").Scale().x, 2.668);
  rt.scene().Create("vid_complex_camera_video", "rm_a", rt::Kind::Video);
  P().VideoResizeInRoom("inventory1");
  EXPECT_DOUBLE_EQ(rt.O("vid_complex_camera_video").Scale().x, 2) << "inventory keys are used whole";
}

TEST_F(PortTest, EachAnalyticsKeyIsSentOnceAndASkipMarksTheNextWin) {
  // The event name is expected as "mg_key", made from the "win_key" that is logged.
  rt.scene().Create("mg_key", rt::Scene::kLevel);
  Do([&] { C().GotoRoom("mg_x"); });
  rt.Settle(2);
  ASSERT_EQ(game::GetCurrentRoom(rt), "mg_x");
  // Drops what entering the room has sent, so the indexes below count from the first call here.
  rt.device().analytics.clear();
  P().LogEvent("win_key", "open");
  P().LogEvent("win_key", "open");
  P().LogEvent("win_key", "close", "0");
  // The mark is used up by the next win that goes out, and that win clears it.
  P().skip_mg = true;
  P().LogEvent("win_key", "close", "1");
  EXPECT_FALSE(P().skip_mg);
  P().LogEvent("win_door", "close", "true");
  // Five calls give four different keys, the repeated open being dropped, yet three events: a key
  // can be recorded without an event going out.
  ASSERT_EQ(rt.device().analytics.size(), 3u);
  EXPECT_EQ(rt.device().analytics[0].code, 5);
  EXPECT_EQ(rt.device().analytics[0].name, "mg_key");
  EXPECT_EQ(rt.device().analytics[1].code, 7);
  EXPECT_EQ(rt.device().analytics[2].code, 6);
  // A key is the three arguments run together, and a missing third one counts as "close":
  // "win_key", "open" becomes "win_keyopenclose". Two calls are therefore the same only if all
  // three parts agree.
  EXPECT_EQ(P().logevent_array, (Lines{"win_keyopenclose", "win_keyclose0", "win_keyclose1", "win_doorclosetrue"}));
  P().skip_mg = true;
  P().LogEvent("win_key", "close", "1");
  EXPECT_TRUE(P().skip_mg) << "a key already sent leaves the flag";
}

// Mode 0 keeps the mark if the skip is ready, mode 2 drops it even then, and mode 3 also asks for
// use_skip. A mark left by a refused press would turn the next honest win into a skipped one.
TEST_F(PortTest, ARefusedSkipPressLeavesNoSkipMark) {
  struct Case {
    int mode;
    int use_skip;
    bool ready;
    bool marked;
  };
  const Case kCases[] = {
      {0, 1, true, true}, {0, 1, false, false}, {2, 1, true, false}, {3, 0, true, false}, {3, 1, true, true}};
  for (const Case& c : kCases) {
    State()["gamemode"] = c.mode;
    State()["custom_gamemode"]["use_skip"] = c.use_skip;
    P().skip_mg = true;  // the button marks every press
    // The bus delivers within the call, so the flag can be read on the next line.
    rt.bus().Send(game::ev::Event_ButtonSkip_Click, {{"skip_ready", c.ready}});
    EXPECT_EQ(P().skip_mg, c.marked) << "mode " << c.mode << " ready " << c.ready;
  }
}

// Covers an item with both actions, one with hover alone and one with press alone. Touch has no
// hovering, so the hover action has to run on the press, ahead of the item's own press action, and
// the leave action goes.
TEST_F(PortTest, InventoryHubHoversBecomePresses) {
  rt.scene().Create("inventory1_hub", rt::Scene::kLevel);
  Lines calls;
  // Makes a handler that writes its label into calls. The list is captured by reference, so it
  // must outlive the handlers' use in this test.
  auto h = [&](const char* what) {
    return rt::BoundHandler{[&calls, what](const rt::Pointer&) { calls.push_back(what); }, "t", what};
  };
  for (const char* n : {"inv_both", "inv_hover", "inv_press"}) rt.scene().Create(n, "inventory1_hub");
  rt.scene().SetHandler("inv_both", rt::InputEvent::Enter, h("enter"));
  rt.scene().SetHandler("inv_both", rt::InputEvent::Leave, h("leave"));
  rt.scene().SetHandler("inv_both", rt::InputEvent::Press, h("press"));
  rt.scene().SetHandler("inv_hover", rt::InputEvent::Enter, h("enter"));
  rt.scene().SetHandler("inv_press", rt::InputEvent::Press, h("press"));
  rt.scene().SetHandler("inv_press", rt::InputEvent::Leave, h("leave"));
  P().InventoryPopupInit("inventory1_hub");
  for (const char* n : {"inv_both", "inv_hover", "inv_press"}) {
    EXPECT_EQ(rt.scene().GetHandler(n, rt::InputEvent::Enter), nullptr) << n;
    const rt::BoundHandler* leave = rt.scene().GetHandler(n, rt::InputEvent::Leave);
    EXPECT_TRUE(!leave || !*leave) << n;
    const rt::BoundHandler* press = rt.scene().GetHandler(n, rt::InputEvent::Press);
    ASSERT_TRUE(press && *press) << n;
    press->fn({});
  }
  // The first two entries come from inv_both, which runs both of its actions in one press; the
  // other two items add one each.
  EXPECT_EQ(calls, (Lines{"enter", "press", "enter", "press"}));
  P().InventoryPopupItem("inv_press");  // no hover action: left as it is
  EXPECT_NE(rt.scene().GetHandler("inv_press", rt::InputEvent::Press), nullptr);
}

// A pop-up hides after 2 s, or after 0.5 s in a hidden-object scene. ShowPopUpHO keeps to 2 s even
// there, as the last wait shows.
TEST_F(PortTest, PopupsHideByThemselves) {
  auto* popup = Load<FakePopup>(kFakePopup);
  ASSERT_NE(popup, nullptr);
  P().ShowPopUp();
  EXPECT_TRUE(P().active_popup);
  rt.Advance(1.9);
  EXPECT_EQ(popup->hides, 0);
  rt.Advance(0.2);
  EXPECT_EQ(popup->hides, 1);
  EXPECT_FALSE(P().active_popup);

  rt.scene().Create("ho_x", rt::Scene::kLevel);
  Do([&] { C().GotoRoom("ho_x"); });
  // Lets the room change finish, because the shorter time depends on the current room.
  rt.Settle(2);
  P().ShowPopUp();
  rt.Advance(0.51);
  EXPECT_EQ(popup->hides, 2) << "0.5 s in a hidden-object scene";
  P().ShowPopUpHO("pop_lamp");
  EXPECT_EQ(popup->shown, (Lines{"pop_lamp"}));
  rt.Advance(2.01);
  EXPECT_EQ(popup->hides, 3);
}

// With zoom enabled, a phone zooms in hidden-object scenes and mini-games, a tablet in
// hidden-object scenes alone. Other rooms do not zoom, and enable 0 switches it off even where the
// room would allow it.
TEST_F(PortTest, ZoomRule) {
  struct Case {
    bool tablet;
    int enable;
    const char* room;
    bool zoom;
  };
  const Case kCases[] = {{false, 1, "ho_x", true},       {false, 1, "mg_x", true}, {false, 1, "rm_a", false},
                         {true, 1, "ho_x", true},        {true, 1, "mg_x", false}, {false, 0, "ho_x", false},
                         {false, 1, "rm_credits", false}};
  // Recording has to be on before the first call, as the loop reads the last message sent.
  rt.bus().Record(true);
  for (const Case& c : kCases) {
    rt.device().tablet = c.tablet;
    P().Scale(c.enable, std::string(c.room));
    EXPECT_EQ(rt.device().multitouch, c.zoom) << c.room << " tablet " << c.tablet;
    ASSERT_FALSE(rt.bus().Sent().empty());
    EXPECT_EQ(rt.bus().Sent().back().second["zoom"], c.zoom);
  }
  // With no room given, the current one decides. The last case left the device as a phone, so the
  // room alone is the reason for the refusal.
  P().Scale(1);
  EXPECT_FALSE(rt.device().multitouch) << "the logical room rm_a";
}

// ------------------------------------------------------------------------------ gate glow

class GateGlowTest : public PortTest {
 protected:
  // Builds gates under the names the service looks up: substr(3) cuts "rm_", so "rm_square" and
  // "street" give "grm_square_street" and its "_focus" glow. The glow starts hidden and inactive,
  // and both objects get a hover handler whose removal can be noticed.
  void MakeGates(const std::string& room, const Lines& dests) {
    const std::string n = room.substr(3);
    for (const std::string& d : dests) {
      const std::string gate = "grm_" + n + "_" + d;
      rt.scene().Create(gate, rt::Scene::kLevel);
      rt.scene().Create(gate + "_focus", rt::Scene::kLevel);
      rt.O(gate + "_focus").SetAlpha(0).SetVisible(false).SetActive(false);
      for (const std::string& o : {gate, gate + "_focus"})
        rt.scene().SetHandler(o, rt::InputEvent::Enter, rt::BoundHandler{[](const rt::Pointer&) {}, "t", "hover"});
    }
  }
  // True while any animation of the alpha runs, a fade-out as well as the pulse.
  bool Pulsing(const std::string& focus) { return rt.clock().IsAnimating(focus, rt::Prop::Alpha); }
  bool Hover(const std::string& o) {
    const rt::BoundHandler* h = rt.scene().GetHandler(o, rt::InputEvent::Enter);
    return h && *h;
  }
};

TEST_F(GateGlowTest, OpenedGatesPulseAndLoseTheirHover) {
  MakeGates("rm_square", {"courtyard", "street"});
  // Neither gate is marked open yet, so nothing pulses. The gates lose their hover all the same,
  // while the glow objects keep theirs until they are lit.
  P().GrmLightOn("rm_square");
  EXPECT_FALSE(Pulsing("grm_square_courtyard_focus"));
  EXPECT_FALSE(Pulsing("grm_square_street_focus"));
  EXPECT_FALSE(Hover("grm_square_courtyard")) << "gate hovers go whatever the flag";
  EXPECT_TRUE(Hover("grm_square_courtyard_focus"));

  P().GrmEventLightOn("grm_square_courtyard_focus");
  EXPECT_TRUE(Pulsing("grm_square_courtyard_focus"));
  EXPECT_FALSE(Hover("grm_square_courtyard_focus"));
  // Going through the room again must keep the opened gate lit and must not light its neighbour.
  P().GrmLightOn("rm_square");
  EXPECT_TRUE(rt.O("grm_square_courtyard_focus").Visible());
  EXPECT_FALSE(Pulsing("grm_square_street_focus"));

  P().GrmEventLightOff("grm_square_courtyard_focus");
  // The fade-out also animates the alpha, so a running animation is accepted here as long as the
  // glow is not still bright.
  EXPECT_FALSE(Pulsing("grm_square_courtyard_focus") && rt.O("grm_square_courtyard_focus").Alpha() > 0.5);
  rt.Advance(0.11);
  EXPECT_DOUBLE_EQ(rt.O("grm_square_courtyard_focus").Alpha(), 0);
  EXPECT_FALSE(Pulsing("grm_square_courtyard_focus"));
}

// The chapter name selects one of four lists. Without "currentprogress" in the state there is
// none, and the caller must cope with a null pointer.
TEST_F(GateGlowTest, TheChapterPicksItsListAndEveryListIsComplete) {
  EXPECT_EQ(P().list_gates_1.size(), 18u);
  EXPECT_EQ(P().list_gates_2.size(), 20u);
  EXPECT_EQ(P().list_gates_3.size(), 21u);
  EXPECT_EQ(P().list_gates_4.size(), 21u);
  EXPECT_EQ(P().GetCurListGates(), &P().list_gates_1);
  Std()["common"]["chapter"] = "level3";
  EXPECT_EQ(P().GetCurListGates(), &P().list_gates_3);
  State().erase("currentprogress");
  EXPECT_EQ(P().GetCurListGates(), nullptr);
  P().GrmLightOn("rm_square");  // nothing while no progress type is in use
}

TEST_F(GateGlowTest, GatesOfOneRoomPulseOutOfStep) {
  MakeGates("rm_street", {"square", "shop"});
  // Marks the shop gate as open first, so that GrmLightOn has two glows of the same room to run.
  P().GrmEventLightOn("grm_street_shop_focus");
  P().GrmLightOn("rm_street");
  rt.Advance(0.75);
  // Periods drawn apart: the two alphas differ at some moment of the first cycle.
  bool apart = false;
  // Samples for up to 2 s in steps of 0.05 s and stops at the first difference, since the two
  // alphas may happen to meet at a single moment.
  for (int i = 0; i < 40 && !apart; ++i) {
    rt.Advance(0.05);
    apart = std::abs(rt.O("grm_street_shop_focus").Alpha() - rt.O("grm_street_square_focus").Alpha()) > 1e-6;
  }
  EXPECT_TRUE(apart);
}

TEST_F(GateGlowTest, TheCoresRoomChangeLightsTheNewRoomsGates) {
  // An entry holds the room, the glow object and the open flag. It is added before the room
  // change, which reads the list.
  P().list_gates_1.push_back({"rm_b", "grm_b_c_focus", 1});
  rt.scene().Create("grm_b_c", "rm_b");
  rt.scene().Create("grm_b_c_focus", "rm_b");
  rt.O("grm_b_c_focus").SetVisible(false);
  Do([&] { C().GotoRoom("rm_b"); });
  // No time has passed since GotoRoom, so the pulse was started within the call.
  EXPECT_TRUE(Pulsing("grm_b_c_focus")) << "lit before the switch";
  EXPECT_TRUE(rt.O("grm_b_c_focus").Visible());
}

TEST_F(PortTest, ACloseUpInAHiddenObjectSceneStopsZoomUntilItCloses) {
  rt.scene().Create("ho_x", rt::Scene::kLevel);
  rt.scene().Create("zz_box", rt::Scene::kLevel);
  Do([&] { C().GotoRoom("ho_x"); });
  // The scene change has to be complete first, so that the zoom seen next belongs to ho_x.
  rt.Settle(2);
  EXPECT_TRUE(rt.device().multitouch);
  Do([&] { C().GotoSubRoom("zz_box"); });
  // Zoom goes off within the call that opens the close-up, and below it returns within the call
  // that closes it.
  EXPECT_FALSE(rt.device().multitouch);
  rt.Settle(2);
  Do([&] { C().CloseSubRoom(); });
  EXPECT_TRUE(rt.device().multitouch) << "the scene zooms again";
}

}  // namespace
}  // namespace services_test
