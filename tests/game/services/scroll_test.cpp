// Scrolling close-ups: the axis, the frame's controls, the slide with its hooks and lock, and the
// pointer test over a control; and the replay records the menu makes.
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/shared/subroom.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

// The frame's names are not uniform: the lower button is "down" while the lower gate is "bot". The
// helpers add the side as given, so the caller has to pick the right word.
std::string Button(const std::string& side) { return "obj_int_frame_subroom_frame_button_" + side; }
std::string Gate(const std::string& side) { return "obj_int_frame_subroom_frame_gate_" + side; }
std::string Lit(const std::string& side) { return "spr_int_frame_subroom_frame_button_" + side; }

// Supplies the frame's controls and a way to open close-ups that scroll. The hooks write into one
// list, so that their order can be compared.
class ScrollTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
    for (const char* side : {"top", "down", "left", "right"}) Make(Button(side), "rm_a");
    for (const char* side : {"top", "bot", "left", "right"}) Make(Gate(side), "rm_a");
    for (const char* side : {"top", "down", "left", "right"}) Make(Lit(side), "rm_a");
  }
  // An object that already exists is left as it is, so a loop may ask for the same name again.
  void Make(const std::string& name, const std::string& parent) {
    if (!rt.scene().Exists(name)) rt.scene().Create(name, parent, rt::Kind::Sprite);
  }
  // Opens a scrolling close-up whose back picture has the given size.
  void Open(const std::string& name, double w, double h) {
    // The names must follow this scheme, for the service gets from "zz_shelves" to the sliding
    // "obj_shelves_background" and to the measured "spr_shelves_back" by name alone.
    const std::string zz = "zz_" + name;
    Make(zz, "rm_a");
    Make("obj_" + name + "_background", zz);
    Make("spr_" + name + "_back", "obj_" + name + "_background");
    rt.O("spr_" + name + "_back").SetSize(w, h);
    // The hooks are set before the close-up opens, through a reference to the table that is kept
    // for it.
    auto& table = rt.modules().Get<game::subroom>("subroom")->Define(zz);
    table.PreScroll = [this](const std::string& d) { hooks.push_back("pre " + d); };
    // Notes whether the lock was on at the moment of the call, which could not be learned
    // afterwards.
    table.Scroll = [this](const std::string& d) { hooks.push_back("scroll " + d + (Locked() ? " locked" : "")); };
    Do([&] { C().GotoSubRoom(zz); });
    // Waits out the opening, including the half second for which a new close-up blocks taps.
    rt.Advance(0.6);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz);
  }
  bool Locked() { return rt.O(game::interface_impl::kTopLock).Input(); }
  std::vector<std::string> hooks;
};

// 1 means a horizontal axis and 2 a vertical one; a square picture counts as vertical.
TEST_F(ScrollTest, AxisFollowsTheBackPicture) {
  struct Case {
    double w, h;
    int axis;
  } cases[] = {{1024, 500, 1}, {600, 900, 2}, {700, 700, 2}};
  for (const Case& c : cases) {
    // No zz_case object is made: the size of the picture found through the name is enough.
    Make("spr_case_back", "rm_a");
    rt.O("spr_case_back").SetSize(c.w, c.h);
    EXPECT_EQ(Impl().GetScrollSubroomOrient("zz_case"), c.axis) << c.w << "x" << c.h;
  }
}

// The slide covers the picture's length less the 512 window: 1024 - 512 = 512. It is still running
// after 1 s and over at 1.03 s, which fits 500 units a second, or 1.024 s.
TEST_F(ScrollTest, APressSlidesAHorizontalCloseUpAndBack) {
  Open("shelves", 1024, 500);
  Do([&] { Impl().SubroomScrollButtSet(1, "zz_shelves"); });
  EXPECT_TRUE(rt.O(Button("right")).Input());
  EXPECT_TRUE(rt.O(Gate("right")).Input());
  // The control of the side already reached stays visible but takes no press.
  EXPECT_FALSE(rt.O(Button("left")).Input());
  EXPECT_TRUE(rt.O(Button("left")).Visible());
  EXPECT_DOUBLE_EQ(rt.O(Lit("right")).Alpha(), 1);
  EXPECT_DOUBLE_EQ(rt.O(Lit("left")).Alpha(), 0);

  Do([&] { Impl().ScrollSubroom(); });
  // With no time passed, the first hook has run, the lock is on and the controls have changed
  // sides; the second hook waits for the end of the slide.
  EXPECT_EQ(hooks, std::vector<std::string>{"pre right"});
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(rt.O(Button("left")).Input());
  EXPECT_FALSE(rt.O(Button("right")).Input());
  EXPECT_TRUE(rt.sound().IsPlaying(game::common_impl::kClickSound));
  rt.Advance(0.15);
  EXPECT_NEAR(rt.O(Button("right")).Scale().x, 0.7, 1e-9);
  rt.Advance(0.85);
  EXPECT_TRUE(Locked());
  rt.Advance(0.03);
  EXPECT_DOUBLE_EQ(rt.O("obj_shelves_background").X(), -512);
  EXPECT_FALSE(Locked());
  // No " locked" in the entry: after a press, the lock is released before the hook runs.
  EXPECT_EQ(hooks.back(), "scroll right");
  EXPECT_DOUBLE_EQ(rt.O(Lit("left")).Alpha(), 1);

  // The same call goes the other way now, since the direction follows from the end at which the
  // picture stands.
  Do([&] { Impl().ScrollSubroom(); });
  rt.Advance(1.1);
  EXPECT_DOUBLE_EQ(rt.O("obj_shelves_background").X(), 0);
  EXPECT_EQ(hooks.back(), "scroll left");
}

// The window shows 512 of the picture around the close-up's origin: what lies beyond it takes no
// press until the slide brings it in, and then the end left behind takes none.
TEST_F(ScrollTest, OnlyWhatTheWindowShowsTakesPresses) {
  struct Case {
    const char* name;
    double w, h;
    rt::Vec2 far;  // on the plane, at the window's middle once scrolled
  } cases[] = {{"shelves", 1024, 500, {512, 0}}, {"guardian", 600, 900, {0, -388}}};
  // Asks what would take a press at the object's own place in the world. An object outside the
  // window loses that test even though nothing covers it.
  auto takes = [&](const std::string& name) { return rt.scene().HitAbove(rt.scene().WorldPos(name), "") == name; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.name, c.w, c.h);
    const std::string plane = std::string("obj_") + c.name + "_background";
    const std::string near = std::string("spr_") + c.name + "_near", far = std::string("spr_") + c.name + "_far";
    Make(near, plane);
    Make(far, plane);
    rt.O(near).SetSize(60, 60);
    // The far object stands at the reverse of the slide: the plane moves by -512 across or by +388
    // down, which brings it to the close-up's origin.
    rt.O(far).SetSize(60, 60).SetPos(c.far.x, c.far.y);
    EXPECT_TRUE(takes(near));
    EXPECT_FALSE(takes(far));
    Do([&] { Impl().ScrollSubroom(); });
    rt.Advance(1.1);
    EXPECT_FALSE(takes(near));
    EXPECT_TRUE(takes(far));
    // Closes and waits, so that the next Open does not begin inside this close-up.
    Do([&] { C().CloseSubRoom(); });
    rt.Advance(1);
  }
}

TEST_F(ScrollTest, AScriptedVerticalScrollLeavesTheLockToItsCallback) {
  Open("guardian", 600, 900);
  Do([&] { Impl().SubroomScrollButtSet(2, "zz_guardian"); });
  EXPECT_TRUE(rt.O(Button("top")).Input());
  EXPECT_FALSE(rt.O(Gate("bot")).Input());
  int callbacks = 0;
  Do([&] {
    Impl().ScrollSubroom([&] {
      ++callbacks;
      hooks.push_back("callback");
    });
  });
  EXPECT_FALSE(rt.sound().IsPlaying(game::common_impl::kClickSound));
  rt.Advance(0.77);
  EXPECT_EQ(callbacks, 0);
  rt.Advance(0.01);
  EXPECT_EQ(callbacks, 1);
  EXPECT_DOUBLE_EQ(rt.O("obj_guardian_background").Y(), 388);
  // The callback comes before the closing hook, and that hook still sees the lock.
  EXPECT_EQ(hooks, (std::vector<std::string>{"pre up", "callback", "scroll up locked"}));
  EXPECT_TRUE(rt.O(Button("down")).Input());
  EXPECT_TRUE(rt.O(Gate("bot")).Input());
  // Nothing else releases the lock after a scripted scroll.
  Do([&] { Impl().Lock(0); });
}

TEST_F(ScrollTest, AScrollClosesAnOpenNoteWithItsFade) {
  Open("store", 1024, 500);
  Make("spr_store_note", "zz_store");
  Do([&] { Impl().ShowNote("spr_store_note"); });
  rt.Advance(0.3);
  Do([&] { Impl().ScrollSubroom(); });
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_store_note");
  // The note's 0.3 s fade runs alongside the slide and is over long before it.
  rt.Advance(0.31);
  EXPECT_EQ(Impl().GetCurrentNote(), "");
}

// A script may depend on its callback to go on, so it is called at once, and no lock is left
// behind.
TEST_F(ScrollTest, AScrollWithoutAScrollingCloseUpStillRunsItsCallback) {
  int callbacks = 0;
  Do([&] { Impl().ScrollSubroom([&] { ++callbacks; }); });
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(Locked());
}

TEST_F(ScrollTest, PointerOverTheRightControl) {
  struct Case {
    rt::Vec2 p;
    bool over;
  } cases[] = {{{760, 384}, true}, {{800, 420}, true}, {{800, 440}, false}, {{512, 384}, false}};
  for (const Case& c : cases) {
    rt.input().SetPointer(c.p);
    EXPECT_EQ(Impl().CheckScrollButtonState("zz_any", Button("right")), c.over) << c.p.x << "," << c.p.y;
  }
  rt.input().SetPointer({760, 384});
  // The pointer has not left the right control's area; the unknown name alone makes the answer
  // false.
  EXPECT_FALSE(Impl().CheckScrollButtonState("zz_any", "obj_other"));
  // The close-up's end point moves the areas with it.
  rt.input().SetPointer({460, 384});
  // The end point lies 300 to the left of the field's middle, 512 - 212, and the area moves with
  // it: 760 becomes 460.
  Do([&] { C().Game_().zz_end_pos["zz_side"] = {212, 384}; });
  EXPECT_TRUE(Impl().CheckScrollButtonState("zz_side", Button("right")));
}

TEST_F(ScrollTest, MenuProgressAddsMissingRecordsOnly) {
  auto& names = C().Game_().progress_names;
  names = {"win_trunk", "opn_balcony", "win_balcony"};
  rt::Value& secret = State()["progress"]["secret"];
  // A record with progress in it, to show that the call fills gaps and does not start existing
  // records afresh.
  secret["win_trunk"] = rt::Value{{"done", 1}, {"start", 1}, {"found", rt::Value::array({"a"})}};
  Do([&] { Impl().CreateMenuProgress("secret"); });
  // A copy and not a reference, so that it keeps the state after the first call for comparison
  // with the second.
  const rt::Value once = secret;
  Do([&] { Impl().CreateMenuProgress("secret"); });
  EXPECT_EQ(secret, once);
  EXPECT_EQ(secret["win_trunk"]["done"], 1);
  EXPECT_EQ(secret["win_trunk"]["found"].size(), 1u);
  EXPECT_EQ(secret["win_balcony"]["done"], 0);
  EXPECT_EQ(secret["win_balcony"]["start"], 0);
}

}  // namespace
}  // namespace services_test
