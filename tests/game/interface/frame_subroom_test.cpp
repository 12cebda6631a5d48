/*
 * Checks the frame drawn round a close-up: its size, its zoom, the presses that close it and the
 * controls that scroll a wide or tall picture. The fixture adds the widget to a menu level, and
 * the tests either call the interface directly or make a close-up with CloseUp and enter it with
 * Open. Entering goes through the core, which sizes and shows the frame; a press on the frame then
 * sends the click event, and the core closes the close-up in turn. Nothing moves until a test
 * advances the clock, so state is read both right after a call and after the zoom has ended.
 */
#include <gtest/gtest.h>

#include "game/interface/int_frame_subroom_impl.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_frame_subroom.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_frame_subroom;

constexpr const char* kClose = "obj_int_frame_subroom_button";
constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";

// The frame added the way a chapter adds it, over a close-up that the test makes.
class FrameTest : public MenuLevelTest {
 protected:
  void SetUp() override {
    MenuLevelTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_FrameSubroom, 0);
    frame = rt.modules().Get<int_frame_subroom>("int_frame_subroom");
    ASSERT_NE(frame, nullptr);
    Listen(game::ev::Event_FrameSubroom_Click);
    // A trace line with ERROR written during the set-up fails the test here, even when the module
    // itself was found.
    for (const auto& line : rt.trace().TakeNew()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  }
  // The size has to be set before Open, because the frame is measured while the close-up is being
  // entered. The sprite starts hidden, as the core is the one to show it.
  void CloseUp(const std::string& zz, double w, double h) {
    rt.scene().Create(zz, rt::Scene::kLevel, rt::Kind::Sprite);
    O(zz).SetSize(w, h).SetVisible(false);
  }
  // Returns while the zoom is still running, so a caller that needs the frame to take presses must
  // advance the clock by more than half a second first.
  void Open(const std::string& zz) {
    rt.Call([&] { c->GotoSubRoom(zz, rt::Vec2{100, 100}); });
  }
  // The outer corners of the nine-slice lattice.
  std::pair<rt::Vec2, rt::Vec2> Lattice() {
    // The points run row by row from the top left, so the first and the last are opposite corners.
    const auto& pts = O("grd_int_frame_subroom").Raw()->extra().grid_points;
    return {pts.front(), pts.back()};
  }
  // This answers for any recorded event, so a test that listens for more than the click event has
  // to tell them apart itself.
  bool Clicked() { return !TakeEvents().empty(); }

  int_frame_subroom* frame = nullptr;
};

TEST_F(FrameTest, StartsHiddenAtDepthZeroWithItsLook) {
  EXPECT_EQ(O("int_frame_subroom").Parent(), rt::Scene::kInterface);
  EXPECT_EQ(O("int_frame_subroom").Z(), 0);
  EXPECT_FALSE(O("int_frame_subroom").Visible());
  EXPECT_EQ(O("int_frame_subroom_impl").Parent(), "int_frame_subroom");
}

// The picture gets the border and never drops below its corners; the strips stay on the
// close-up's own edges.
TEST_F(FrameTest, SizedToTheCloseUp) {
  // Twice lattice_max is the close-up plus 24, raised to at least 368 x 366 and halved with the
  // fraction dropped. For 343 x 343 the sum is 367 x 367: the width is raised to 368 and gives
  // 184, while the height stays and 183.5 becomes 183.
  struct Case {
    double w, h;
    rt::Vec2 lattice_max;
  } cases[] = {
      {600, 400, {312, 212}},
      {300, 200, {184, 183}},  // raised to 368 x 366
      {343, 343, {184, 183}},
      {401, 351, {212, 187}},  // 425 x 375: the lattice floors its halves
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    ui->ConstructFrameSubroom(k.w, k.h);
    auto [lo, hi] = Lattice();
    EXPECT_EQ(hi, k.lattice_max);
    EXPECT_EQ(lo, (rt::Vec2{-k.lattice_max.x, -k.lattice_max.y}));
    // The strips use the close-up's size with neither border nor minimum nor rounding. At 300 x
    // 200 the top strip sits at -100 although the lattice reaches up to -183.
    EXPECT_EQ(O(int_frame_subroom::kStripTop).Y(), -k.h / 2);
    EXPECT_EQ(O(int_frame_subroom::kStripBot).Y(), k.h / 2);
    EXPECT_EQ(O(int_frame_subroom::kStripLeft).X(), -k.w / 2);
    EXPECT_EQ(O(int_frame_subroom::kStripRight).X(), k.w / 2);
    const rt::Rect top = *O(int_frame_subroom::kStripTop).Raw()->extra().input_rect;
    EXPECT_EQ(top.x, -k.w / 2);
    EXPECT_EQ(top.w, k.w);
    EXPECT_GT(top.h, 0);
  }
}

TEST_F(FrameTest, ZoomsWithTheCloseUpAndTakesPressesOnlyWhenShown) {
  CloseUp("zz_shelf", 600, 400);
  Open("zz_shelf");
  EXPECT_TRUE(O("int_frame_subroom").Visible());
  EXPECT_EQ(Lattice().second, (rt::Vec2{312, 212}));
  // Half way through the zoom the frame must match the close-up's position and scale, yet neither
  // the button nor a strip may take a press.
  rt.Advance(0.25);
  EXPECT_EQ(O("int_frame_subroom").Pos(), O("zz_shelf").Pos());
  EXPECT_EQ(O("int_frame_subroom").Scale(), O("zz_shelf").Scale());
  EXPECT_FALSE(Delivered(kClose));
  EXPECT_FALSE(Delivered(int_frame_subroom::kStripTop));
  // The two steps add up to 0.51 s, just past the end of the zoom.
  rt.Advance(0.26);
  EXPECT_TRUE(O("int_frame_subroom").Input());
  EXPECT_EQ(O("int_frame_subroom").Pos(), (rt::Vec2{512, 384}));

  EXPECT_TRUE(Delivered(kClose));
  EXPECT_TRUE(Clicked());
  EXPECT_TRUE(rt.sound().IsPlaying(kClick));
  // The core closes the close-up: the frame zooms out with it and stops answering at once.
  EXPECT_FALSE(O("int_frame_subroom").Input());
  EXPECT_FALSE(Delivered(int_frame_subroom::kStripLeft));
  rt.Advance(0.51);
  EXPECT_FALSE(c->IsInSubRoom());
  EXPECT_FALSE(O("int_frame_subroom").Visible());
  EXPECT_FALSE(O("int_frame_subroom").Active());
}

TEST_F(FrameTest, EdgeStripsCloseAndSetTheCursor) {
  CloseUp("zz_shelf", 600, 400);
  Open("zz_shelf");
  rt.Advance(0.6);
  // Entering a strip changes the cursor and leaving restores it. Pressing a strip sends the same
  // event as the close button but plays no click sound.
  EXPECT_TRUE(Delivered(int_frame_subroom::kStripRight, rt::InputEvent::Enter));
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DOWN);
  rt.input().Leave(int_frame_subroom::kStripRight);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
  EXPECT_TRUE(Delivered(int_frame_subroom::kStripBot));
  EXPECT_TRUE(Clicked());
  EXPECT_FALSE(rt.sound().IsPlaying(kClick));
}

TEST_F(FrameTest, BlockedCloseSendsNothing) {
  CloseUp("zz_shelf", 600, 400);
  Open("zz_shelf");
  rt.Advance(0.6);
  // The block holds back the event, not the press: the strip and the button still receive it and
  // the button still sounds. Lifting the block is enough to make the button work again, without
  // reopening the close-up.
  ui->BlockSubroomClose(true);
  EXPECT_TRUE(Delivered(int_frame_subroom::kStripTop));
  EXPECT_FALSE(rt.sound().IsPlaying(kClick));
  EXPECT_TRUE(Delivered(kClose));
  EXPECT_TRUE(rt.sound().IsPlaying(kClick));
  EXPECT_FALSE(Clicked());
  EXPECT_TRUE(c->IsInSubRoom());
  ui->BlockSubroomClose(false);
  EXPECT_TRUE(Delivered(kClose));
  EXPECT_TRUE(Clicked());
}

// A hide that overtakes the zoom-in ends hidden, and the frame never takes input in between.
TEST_F(FrameTest, HideOvertakingShowEndsHidden) {
  // In each key the first number is the time and the last is the alpha, so the show runs for 0.5 s
  // and the hide for 0.2 s.
  const game::KeyList alpha_in = {{0, 0, {0}}, {0.5, 0, {1}}};
  const game::KeyList alpha_out = {{0, 0, {1}}, {0.2, 0, {0}}};
  ui->ShowFrameSubroom(alpha_in, {}, {});
  rt.Advance(0.1);
  ui->HideFrameSubroom(alpha_out, {}, {});
  // The hide began at 0.1 s and ends at 0.3 s, so 0.25 s falls inside both fades.
  rt.Advance(0.15);
  EXPECT_FALSE(O("int_frame_subroom").Input());
  // This passes 0.5 s, where the overtaken show would have ended. If its end still ran, it would
  // turn input back on for a hidden frame.
  rt.Advance(1);
  EXPECT_FALSE(O("int_frame_subroom").Input());
  EXPECT_FALSE(O("int_frame_subroom").Visible());
  // Without an alpha list there is no end to wait for.
  ui->ShowFrameSubroom({}, {}, {});
  EXPECT_TRUE(O("int_frame_subroom").Input());
}

TEST_F(FrameTest, ScrollingCloseUpGetsA512Window) {
  CloseUp("zz_gallery", 1400, 600);
  // The plane and its picture share the close-up's stem: zz_gallery goes with
  // obj_gallery_background and spr_gallery_back. They must exist, with their size, before Open.
  rt.scene().Create("obj_gallery_background", "zz_gallery");
  rt.scene().Create("spr_gallery_back", "obj_gallery_background", rt::Kind::Sprite);
  O("spr_gallery_back").SetSize(1400, 600);
  Open("zz_gallery");
  // 512 x 600 plus the border of 24.
  EXPECT_EQ(Lattice().second, (rt::Vec2{268, 312}));
  EXPECT_EQ(O(int_frame_subroom::kStripTop).Raw()->extra().input_rect->w, 512);
}

TEST_F(FrameTest, PlainCloseUpHidesScrollControlsLeftOn) {
  const std::string gate = "obj_int_frame_subroom_frame_gate_right";
  O(gate).SetVisible(true).SetActive(true).SetInput(true);
  ui->ConstructFrameSubroom(500, 500);
  EXPECT_FALSE(O(gate).Visible() || O(gate).Active() || O(gate).Input());
}

TEST_F(FrameTest, ScrollControlHoverFadesItsHighlight) {
  const std::string button = "obj_int_frame_subroom_frame_button_left";
  // No close-up is open here to switch the controls on, so the button and the frame's root are
  // both enabled by hand before the pointer enters.
  O(button).SetVisible(true).SetActive(true).SetInput(true);
  O("int_frame_subroom").SetVisible(true).SetActive(true).SetInput(true);
  ASSERT_TRUE(Delivered(button, rt::InputEvent::Enter));
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_frame_subroom_frame_button_left_focus").Alpha(), 1, 1e-9);
  rt.input().Leave(button);
  rt.Advance(0.3);
  EXPECT_NEAR(O("spr_int_frame_subroom_frame_button_left_focus").Alpha(), 0, 1e-9);
}

// The controls come from the scene data: those leading to the hidden end take input, and a press
// on one slides the close-up's plane to that end.
TEST_F(FrameTest, ScrollingCloseUpControlsLeadToTheHiddenEnd) {
  auto button = [](const std::string& side) { return "obj_int_frame_subroom_frame_button_" + side; };
  auto gate = [](const std::string& side) { return "obj_int_frame_subroom_frame_gate_" + side; };
  struct Case {
    const char* name;
    double w, h;
    const char* on;    // the side offered at the start
    const char* back;  // its opposite
    // Kept apart from the button's side because the names differ: the lower button ends in "down"
    // and the lower gate in "bot".
    const char* back_gate;
    const char* other[2];  // the other axis stays hidden
    rt::Prop axis;
    // The plane starts at 0 and travels by the picture's size less the 512 window: 1024 - 512 =
    // 512 to the left for the shelves, 900 - 512 = 388 downwards for the tree, whose hidden part
    // lies above.
    double far_end;
  } cases[] = {
      {"shelves", 1024, 500, "right", "left", "left", {"top", "down"}, rt::Prop::X, -512},
      {"tree", 600, 900, "top", "down", "bot", {"left", "right"}, rt::Prop::Y, 388},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string zz = std::string("zz_") + k.name, plane = std::string("obj_") + k.name + "_background";
    CloseUp(zz, k.w, k.h);
    rt.scene().Create(plane, zz);
    rt.scene().Create(std::string("spr_") + k.name + "_back", plane, rt::Kind::Sprite);
    O(std::string("spr_") + k.name + "_back").SetSize(k.w, k.h);
    Open(zz);
    rt.Advance(0.6);
    for (const std::string& control : {button(k.on), gate(k.on)}) {
      EXPECT_TRUE(O(control).Visible() && O(control).Active()) << control;
      EXPECT_TRUE(rt.scene().TakesInput(control)) << control;
    }
    EXPECT_TRUE(O(button(k.back)).Visible());
    // The opposite button is drawn but takes no input, as the plane already stands at that end.
    EXPECT_FALSE(O(button(k.back)).Input());
    for (const char* side : k.other) EXPECT_FALSE(O(button(side)).Visible()) << side;

    // The gate lies over its button; both scroll.
    for (const std::string& control : {button(k.on), gate(k.on)}) {
      const rt::BoundHandler* h = rt.scene().GetHandler(control, rt::InputEvent::Press);
      ASSERT_TRUE(h && h->module == "common_impl" && h->handler == "ScrollSubroom") << control;
    }
    ASSERT_TRUE(Delivered(gate(k.on)));
    rt.Advance(1.1);
    const double at = k.axis == rt::Prop::X ? O(plane).X() : O(plane).Y();
    EXPECT_DOUBLE_EQ(at, k.far_end);
    EXPECT_FALSE(O(button(k.on)).Input());
    // After the first slide the roles are swapped, so the opposite gate must now take the press
    // and bring the plane back to 0.
    ASSERT_TRUE(Delivered(gate(k.back_gate)));
    rt.Advance(1.1);
    EXPECT_DOUBLE_EQ(k.axis == rt::Prop::X ? O(plane).X() : O(plane).Y(), 0);

    // The next case enters another close-up, so this one is closed and given time to zoom out.
    rt.Call([&] { c->CloseSubRoom(); });
    rt.Advance(0.6);
  }
}

}  // namespace
}  // namespace interface_test
