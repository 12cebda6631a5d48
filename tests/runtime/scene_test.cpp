/*
 * Exercises the scene tree of one runtime: naming, parenting, drawing order, transforms, hit
 * testing, snapshots and access by property name or through the Obj wrapper. The tests create
 * objects by name, write fields straight through the returned pointers and read the outcome as
 * rectangles, names or trace lines. World values are worked out from the parent chain when asked
 * for, so a field written directly shows up in the next query. Timers and animations move only
 * when a test calls Advance, which keeps results independent of real time. The trace is shared by
 * a whole test, so it is cleared before a check that something was silent.
 */
#include "runtime/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

using rt::Kind;
using rt::Rect;
using rt::Scene;
using rt::Value;
using rt::Vec2;

// A quarter turn in radians. The stored value is not exact, so its cosine is only close to zero
// and rotated results are compared with a tolerance.
constexpr double kHalfPi = 1.5707963267948966;

// The framework builds a new fixture for each test, so objects never carry over. The reference is
// taken from the runtime and needs it to be built first, so the two members have to stay in this
// order.
class SceneTest : public ::testing::Test {
 protected:
  rt::Runtime rt_;
  Scene& scene_ = rt_.scene();

  // A sized sprite at (x, y) under parent.
  rt::Object* Sprite(const std::string& name, const std::string& parent, double x, double y, double w, double h) {
    // An empty parent means the level. Create gives null for a name already in use; the failure is
    // reported here and null passed on.
    rt::Object* o = scene_.Create(name, parent);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return nullptr;
    o->x = x;
    o->y = y;
    o->width = w;
    o->height = h;
    return o;
  }
  // Names in the order they are drawn, the backmost first.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const rt::Object* o : scene_.DrawOrder()) names.push_back(o->name);
    return names;
  }
};

// Absolute tolerance, enough for rounding in sines and cosines at coordinates of a few hundred.
void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
}
void ExpectNear(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.w, want.w, 1e-9);
  EXPECT_NEAR(got.h, want.h, 1e-9);
}

// The prefix counts only with its underscore, in lower case and at the very start: "spr",
// "SPR_key" and "xspr_key" are all plain. Two prefixes, fx_ and gfx_, lead to the same kind.
TEST(SceneNames, KindsFollowThePrefix) {
  struct Case {
    const char* name;
    Kind kind;
  } cases[] = {
      {"spr_key", Kind::Sprite},      {"txt_title", Kind::Text},  {"tmr_hint", Kind::Timer},
      {"anm_bird", Kind::FrameAnim},  {"vid_intro", Kind::Video}, {"fx_sparks", Kind::Particles},
      {"gfx_smoke", Kind::Particles}, {"grd_frame", Kind::Grid},  {"edt_name", Kind::TextEdit},
      {"obj_door", Kind::Plain},      {"spr", Kind::Plain},       {"xspr_key", Kind::Plain},
      {"SPR_key", Kind::Plain},       {"", Kind::Plain},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::KindFromName(c.name), c.kind) << c.name;
}

TEST(SceneNames, KindAndEventNamesRoundTrip) {
  for (Kind k : {Kind::Plain, Kind::Sprite, Kind::Text, Kind::Timer, Kind::FrameAnim, Kind::Video, Kind::Particles,
                 Kind::Grid, Kind::TextEdit})
    EXPECT_EQ(rt::KindFromString(rt::KindName(k), Kind::Grid), k) << rt::KindName(k);
  // A text that names no kind gives back the second argument. "frame_anim" is not the name
  // KindName uses for FrameAnim, so the fallback, Video, comes out.
  EXPECT_EQ(rt::KindFromString("frame_anim", Kind::Video), Kind::Video);

  // Listed in the numeric order of the enum, because the loop compares the index with the value.
  // The loop runs to kInputEventCount, so a new event needs its name here at the same position, or
  // the array is read past its end.
  const char* events[] = {"press", "release", "enter", "leave", "drag_start", "drag_move", "drop", "enter_key"};
  for (int i = 0; i < rt::kInputEventCount; ++i) {
    auto e = rt::InputEventFromName(events[i]);
    ASSERT_TRUE(e.has_value()) << events[i];
    EXPECT_EQ(static_cast<int>(*e), i);
    EXPECT_STREQ(rt::InputEventName(*e), events[i]);
  }
  EXPECT_FALSE(rt::InputEventFromName("click").has_value());
}

// An object from before the reset is gone, while the platform's own nodes are there again.
TEST_F(SceneTest, ResetMakesThePlatformTree) {
  scene_.Create("spr_old");
  scene_.Reset();
  EXPECT_FALSE(scene_.Exists("spr_old"));
  EXPECT_EQ(scene_.Find(Scene::kScreen)->parent, "");
  EXPECT_EQ(scene_.Find(Scene::kInterface)->parent, Scene::kInterfaceOuter);
  // Depth first: a parent comes before its children, and the level comes before the interface, so
  // anything in the interface is drawn over the level.
  EXPECT_EQ(Order(), (std::vector<std::string>{Scene::kScreen, Scene::kLevel, Scene::kInterfaceOuter, Scene::kInterface,
                                               Scene::kTransporter}));
  // The level has no size of its own, so its rectangle is empty although it can hold objects.
  EXPECT_TRUE(scene_.WorldRect(Scene::kLevel).Empty());
}

TEST_F(SceneTest, CreateRefusesDuplicatesAndFallsBackToTheLevel) {
  rt::Object* first = scene_.Create("spr_a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->kind, Kind::Sprite);
  EXPECT_EQ(first->parent, Scene::kLevel);
  first->x = 5;

  // A refused duplicate leaves a line in the trace and must not touch the first object: its x
  // stays 5, and its parent stays the level rather than the interface asked for here.
  EXPECT_EQ(scene_.Create("spr_a", Scene::kInterface), nullptr);
  EXPECT_TRUE(rt_.trace().Contains("spr_a"));
  EXPECT_EQ(scene_.Find("spr_a")->x, 5);
  EXPECT_EQ(scene_.Find("spr_a")->parent, Scene::kLevel);
  EXPECT_EQ(scene_.Create(""), nullptr);

  // Cleared so that the next check sees only the line about the missing parent.
  rt_.trace().Clear();
  rt::Object* lost = scene_.Create("obj_lost", "no_such_parent");
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->parent, Scene::kLevel);
  EXPECT_TRUE(rt_.trace().Contains("no_such_parent"));

  // A kind given outright wins over the one the prefix would give.
  EXPECT_EQ(scene_.Create("spr_as_text", "", Kind::Text)->kind, Kind::Text);
  // Children stand in order of creation, and the two refused calls left no entry.
  EXPECT_EQ(scene_.Find(Scene::kLevel)->children, (std::vector<std::string>{"spr_a", "obj_lost", "spr_as_text"}));
}

TEST_F(SceneTest, DeleteTakesTheSubtreeAndIsSilentTheSecondTime) {
  scene_.Create("obj_panel");
  scene_.Create("obj_sibling");
  scene_.Create("spr_btn", "obj_panel");
  scene_.Create("txt_label", "spr_btn");
  // Set on the deepest object, so the deletion of the panel two levels up has to reach the clock
  // as well as the tree.
  rt_.clock().Animate("txt_label", rt::Prop::X, {{0, 0, {0}}, {1, 0, {100}}});
  ASSERT_TRUE(rt_.clock().IsAnimating("txt_label"));

  scene_.Delete("obj_panel");
  EXPECT_FALSE(scene_.Exists("obj_panel"));
  EXPECT_FALSE(scene_.Exists("spr_btn"));
  EXPECT_FALSE(scene_.Exists("txt_label"));
  EXPECT_TRUE(scene_.Exists("obj_sibling"));
  EXPECT_FALSE(rt_.clock().IsAnimating("txt_label"));
  EXPECT_EQ(scene_.Find(Scene::kLevel)->children, std::vector<std::string>{"obj_sibling"});
  rt_.Advance(2);  // a stale animation would write into a freed object here

  // Deleting something already gone leaves no trace line, unlike a write to a missing object.
  rt_.trace().Clear();
  scene_.Delete("obj_panel");
  scene_.Delete("never_existed");
  EXPECT_TRUE(rt_.trace().Lines().empty());

  // The platform's own nodes cannot be deleted; otherwise this call would take the whole tree with
  // it.
  scene_.Delete(Scene::kScreen);
  EXPECT_TRUE(scene_.Exists(Scene::kScreen));
  EXPECT_TRUE(scene_.Exists("obj_sibling"));
}

TEST_F(SceneTest, AttachRefusesCyclesAndMissingObjects) {
  scene_.Create("a");
  scene_.Create("b", "a");
  scene_.Create("c", "b");
  scene_.Find("c")->x = 7;

  // The chain is a, b, c, so putting a under c would close a loop, and so would putting it under
  // itself. The other refusals are a missing parent, a missing child and a platform node. After
  // all five the tree is as it was.
  EXPECT_FALSE(scene_.Attach("a", "c"));
  EXPECT_FALSE(scene_.Attach("a", "a"));
  EXPECT_FALSE(scene_.Attach("a", "ghost"));
  EXPECT_FALSE(scene_.Attach("ghost", "a"));
  EXPECT_FALSE(scene_.Attach(Scene::kScreen, "a"));
  EXPECT_EQ(scene_.Find("a")->parent, Scene::kLevel);
  EXPECT_EQ(scene_.Find("b")->children, std::vector<std::string>{"c"});

  // Moving c up to a takes it out of b's list and adds it at the end of a's.
  EXPECT_TRUE(scene_.Attach("c", "a"));
  EXPECT_EQ(scene_.Find("c")->x, 7);  // local properties stay
  EXPECT_EQ(scene_.Find("a")->children, (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(scene_.Find("b")->children.empty());
  EXPECT_TRUE(scene_.IsDescendant("c", Scene::kScreen));
  EXPECT_FALSE(scene_.IsDescendant("a", "c"));

  // Detaching takes the object out of the tree without deleting it. What hangs below it still
  // exists but has no path to the screen, so it is neither visible nor drawn.
  EXPECT_TRUE(scene_.Detach("a"));
  EXPECT_EQ(scene_.Find("a")->parent, "");
  EXPECT_TRUE(scene_.Exists("c"));
  EXPECT_FALSE(scene_.EffectivelyVisible("c"));
  EXPECT_EQ(Order().size(), 5u);  // only the platform tree is drawn
}

TEST_F(SceneTest, DrawOrderSortsSiblingsByZKeepingAttachOrder) {
  scene_.Create("high")->z = 5;
  scene_.Create("first")->z = 1;
  scene_.Create("second")->z = 1;
  scene_.Create("low")->z = -1;
  scene_.Create("kid", "first");
  // Equal depths keep the order of attachment, so "first" comes before "second". Depth is compared
  // among siblings only: "kid" follows its parent at once and comes before "second", although its
  // own z was never set.
  EXPECT_EQ(Order(), (std::vector<std::string>{Scene::kScreen, Scene::kLevel, "low", "first", "kid", "second", "high",
                                               Scene::kInterfaceOuter, Scene::kInterface, Scene::kTransporter}));
}

TEST_F(SceneTest, RestoreRecreatesADeletedObjectUnderItsParent) {
  scene_.Create("obj_panel");
  rt::Object* btn = Sprite("spr_btn", "obj_panel", 3, 4, 10, 10);
  btn->alpha = 0.5;
  btn->data["n"] = 2;
  int pressed = 0;
  scene_.SetHandler("spr_btn", rt::InputEvent::Press, {[&](const rt::Pointer&) { ++pressed; }, "m", "h"});
  // Created after the button, so the list begins with the button. After the restore the button
  // stands at the end: the snapshot does not bring back its old place among its siblings.
  scene_.Create("spr_next", "obj_panel");
  rt::Snapshot snap = scene_.Take("spr_btn");
  ASSERT_TRUE(snap.valid);

  scene_.Delete("spr_btn");
  ASSERT_TRUE(scene_.Restore(snap));
  const rt::Object* back = scene_.Find("spr_btn");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->parent, "obj_panel");
  EXPECT_EQ(back->alpha, 0.5);
  EXPECT_EQ(back->data["n"], 2);
  EXPECT_EQ(scene_.Find("obj_panel")->children, (std::vector<std::string>{"spr_next", "spr_btn"}));
  // The handler comes back with the object and still calls the same function, which counts in the
  // test's own variable.
  const rt::BoundHandler* h = scene_.GetHandler("spr_btn", rt::InputEvent::Press);
  ASSERT_NE(h, nullptr);
  h->fn({});
  EXPECT_EQ(pressed, 1);

  // Without its parent it comes back under the level.
  scene_.Delete("obj_panel");
  // The same snapshot is used a second time. The deletion of the panel took the restored button
  // with it, so it is created anew once more.
  ASSERT_TRUE(scene_.Restore(snap));
  EXPECT_EQ(scene_.Find("spr_btn")->parent, Scene::kLevel);

  // A snapshot of a missing object is marked invalid, and restoring it is refused instead of
  // creating something empty.
  EXPECT_FALSE(scene_.Take("ghost").valid);
  EXPECT_FALSE(scene_.Restore(scene_.Take("ghost")));
}

// The snapshot's x and parent win over the later changes, but the list of children is the present
// one. A child made after the snapshot would otherwise be left with a parent that no longer lists
// it.
TEST_F(SceneTest, RestoreOverAnExistingObjectKeepsItsChildren) {
  scene_.Create("obj_box");
  scene_.Create("obj_panel")->x = 10;
  rt::Snapshot snap = scene_.Take("obj_panel");
  scene_.Create("spr_new_child", "obj_panel");
  scene_.Find("obj_panel")->x = 99;
  scene_.Attach("obj_panel", "obj_box");

  ASSERT_TRUE(scene_.Restore(snap));
  const rt::Object* panel = scene_.Find("obj_panel");
  EXPECT_EQ(panel->x, 10);
  EXPECT_EQ(panel->parent, Scene::kLevel);
  EXPECT_EQ(panel->children, std::vector<std::string>{"spr_new_child"});
  EXPECT_TRUE(scene_.Find("obj_box")->children.empty());
}

TEST_F(SceneTest, WorldTransformGoesThroughAScaledRotatedParent) {
  rt::Object* parent = scene_.Create("obj_parent");
  parent->x = 100;
  parent->y = 50;
  parent->scale_x = parent->scale_y = 2;
  parent->angle = kHalfPi;
  rt::Object* child = scene_.Create("obj_child", "obj_parent");
  child->x = 10;
  child->scale_x = 1.5;
  child->angle = 0.25;

  // (10, 0) scaled by 2 is (20, 0); a quarter turn (y down) makes it (0, 20).
  ExpectNear(scene_.WorldPos("obj_child"), {100, 70});
  // Scales multiply along the chain: 2 * 1.5 is 3 across and 2 * 1 is 2 down. Angles add up.
  ExpectNear(scene_.WorldScale("obj_child"), {3, 2});
  EXPECT_NEAR(scene_.WorldAngle("obj_child"), kHalfPi + 0.25, 1e-12);
  // The way back: (100, 70) less the parent's (100, 50) is (0, 20), a quarter turn back gives (20,
  // 0), and dividing by 2 gives (10, 0).
  ExpectNear(scene_.ToLocal("obj_parent", {100, 70}), {10, 0});
  ExpectNear(scene_.ToLocal("obj_parent", scene_.WorldPos("obj_parent")), {0, 0});

  rt::Object* other = scene_.Create("obj_other");
  other->x = 200;
  other->scale_x = other->scale_y = 0.5;
  // From world (100, 70) less (200, 0) comes (-100, 70), and dividing by 0.5 doubles it.
  ExpectNear(scene_.PosIn("obj_child", "obj_other"), {-200, 140});

  // A zero scale has no inverse: a neutral answer, not NaN.
  other->scale_x = 0;
  Vec2 p = scene_.ToLocal("obj_other", {1, 1});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  ExpectNear(scene_.WorldPos("ghost"), {0, 0});
}

TEST_F(SceneTest, WorldRectAndOverlap) {
  Sprite("spr_a", "", 100, 100, 40, 20);
  // A position is the centre of the picture: 100 - 40 / 2 is 80 and 100 - 20 / 2 is 90.
  ExpectNear(scene_.WorldRect("spr_a"), {80, 90, 40, 20});

  rt::Object* holder = scene_.Create("obj_holder");
  holder->x = 300;
  holder->scale_x = holder->scale_y = 2;
  Sprite("spr_in", "obj_holder", 10, 0, 40, 20);
  // The centre is at 300 + 2 * 10 = 320 and the drawn size is 80 by 40, so the left edge is 280
  // and the top -20.
  ExpectNear(scene_.WorldRect("spr_in"), {280, -20, 80, 40});
  ExpectNear(scene_.DrawnSize("spr_in"), {80, 40});
  holder->angle = kHalfPi;  // a quarter turn swaps the extents of the bounds
  // The turn moves the centre to (300, 20), and the bounds become 40 by 80. The corner happens to
  // fall on the same point as before.
  ExpectNear(scene_.WorldRect("spr_in"), {280, -20, 40, 80});

  // The input rectangle wins over the picture size, in local coordinates.
  scene_.Find("spr_a")->mutable_extra().input_rect = Rect{0, 0, 10, 5};
  ExpectNear(scene_.WorldRect("spr_a"), {100, 100, 10, 5});

  rt::Object* label = scene_.Create("txt_label");
  label->x = 50;
  label->y = 50;
  EXPECT_TRUE(scene_.WorldRect("txt_label").Empty());
  label->mutable_extra().text = "abcd";
  label->mutable_extra().font_size = 10;
  // Four characters of half the font size are 20 wide and one line of 1.2 times the font size is
  // 12 high, centred on (50, 50). Without text the same label had an empty rectangle.
  ExpectNear(scene_.WorldRect("txt_label"), {40, 44, 20, 12});
  EXPECT_TRUE(scene_.WorldRect("obj_holder").Empty());
  EXPECT_TRUE(scene_.WorldRect("ghost").Empty());

  Sprite("spr_b", "", 130, 100, 40, 20);  // overlaps spr_a's picture
  Sprite("spr_c", "", 140, 100, 40, 20);  // only touches it
  // The override has to go first: it spans 100 to 110, which only touches spr_b's left edge at
  // 110. By its picture spr_a spans 80 to 120 and overlaps spr_b by 10, while spr_c begins at
  // exactly 120.
  scene_.Find("spr_a")->mutable_extra().input_rect.reset();
  EXPECT_TRUE(scene_.Overlap("spr_a", "spr_b"));
  EXPECT_FALSE(scene_.Overlap("spr_a", "spr_c"));
  // An empty rectangle and a missing object overlap nothing.
  EXPECT_FALSE(scene_.Overlap("spr_a", "obj_holder"));
  EXPECT_FALSE(scene_.Overlap("spr_a", "ghost"));
}

// The size is an estimate from the font size alone: half of it for each character of the longest
// line, 1.2 times for each line. "ab\ncdef" at 10 gives 4 * 5 by 2 * 12. A final line break counts
// as one more, empty line. Wrapped at 20, ten letters take three lines and "ab" a fourth, which
// makes 48, while a line of exactly 20 is not broken.
TEST(SceneText, TextSizeCountsCharactersAndLines) {
  struct Case {
    const char* text;
    double font;
    Vec2 size;
    double width = 0;
  } cases[] = {
      {"", 30, {0, 0}},
      {"abc", 0, {30, 24}},  // font 0 is the default 20
      {"ab\ncdef", 10, {20, 24}},
      {"\xC3\xA9t\xC3\xA9", 10, {15, 12}},  // code points, not bytes
      {"a\n", 10, {5, 24}},
      // A width wraps longer lines: 4 characters of 5 fit in 20.
      {"abcdefghij\nab", 10, {20, 48}, 20},
      {"abcd", 10, {20, 12}, 20},
      {"abc", 10, {5, 36}, 3},  // narrower than one character: one a line
  };
  for (const auto& c : cases) {
    Vec2 s = Scene::TextSize(c.text, c.font, c.width);
    EXPECT_DOUBLE_EQ(s.x, c.size.x) << c.text;
    EXPECT_DOUBLE_EQ(s.y, c.size.y) << c.text;
  }
}

TEST_F(SceneTest, TextFollowsItsStringIdAndScale) {
  rt_.strings().Set("str_hello", "hello");
  rt::Object* label = scene_.Create("txt_greet");
  label->mutable_extra().font_size = 10;
  label->scale_x = 2;
  rt_.O("txt_greet").SetStringId("str_hello");
  // Five characters of 5 make 25, doubled by the horizontal scale; the height is not scaled.
  ExpectNear(scene_.DrawnSize("txt_greet"), {50, 12});
  EXPECT_EQ(rt_.O("txt_greet").Text(), "hello");
  // Text set directly replaces the link to the string table, so the id is empty afterwards.
  rt_.O("txt_greet").SetText("hi");
  ExpectNear(scene_.DrawnSize("txt_greet"), {20, 12});
  EXPECT_EQ(rt_.O("txt_greet").StringId(), "");
}

// The level holds a button that spans 75 to 125 both ways, and the interface a blocker over 0 to
// 1024 by 0 to 768. The interface is drawn later, so the blocker lies above the button whatever
// their depths.
class HitTest : public SceneTest {
 protected:
  void SetUp() override {
    Sprite("spr_button", "", 100, 100, 50, 50);
    // Screen-wide blocker in the interface, drawn above the whole level.
    Sprite("obj_lock", Scene::kInterface, 512, 384, 1024, 768);
  }
};

TEST_F(HitTest, ABlockerDrawnAboveTakesThePoint) {
  // The answer is the topmost object at the point that takes input and is drawn above the named
  // one. An empty text means that nothing stands in the way.
  EXPECT_EQ(scene_.HitAbove({100, 100}, "spr_button"), "obj_lock");
  scene_.Find("obj_lock")->input = false;
  EXPECT_EQ(scene_.HitAbove({100, 100}, "spr_button"), "");
  scene_.Find("obj_lock")->input = true;
  // The blocker hangs two levels below this node, so hiding an ancestor is enough to take it out
  // of hit testing.
  scene_.Find(Scene::kInterfaceOuter)->visible = false;
  EXPECT_EQ(scene_.HitAbove({100, 100}, "spr_button"), "");
}

TEST_F(HitTest, ABlockerDrawnBelowDoesNot) {
  // The blocker becomes a sibling of the button, and only now do their depths decide between them.
  scene_.Attach("obj_lock", Scene::kLevel);
  scene_.Find("obj_lock")->z = -1;
  EXPECT_EQ(scene_.HitAbove({100, 100}, "spr_button"), "");
  // Same depth, attached later: drawn above.
  scene_.Find("obj_lock")->z = 0;
  EXPECT_EQ(scene_.HitAbove({100, 100}, "spr_button"), "obj_lock");
}

// A cover takes the press on the whole screen at every size: a wide screen's margins and a tall
// screen's strip below the field, also after the screen changes under it, whatever its own size.
TEST_F(HitTest, ACoverFillsTheScreenAtEverySize) {
  // Lies in the right margin, outside the 1024 by 768 field, so only a cover that really follows
  // the screen can take the press here.
  Sprite("spr_counter", Scene::kLevel, 1150, 60, 80, 40);
  rt_.O("obj_lock").SetFillsScreen(true);
  struct Case {
    int w, h;
    Vec2 point;
  };
  // The field stays centred across, and extra height is added below. At 1366 wide each margin is
  // 171, so x runs from -171 to 1195; at 1920 it is 448. The points at -170, and at -447 with
  // 1079, are therefore just inside their screens.
  for (const Case& c : {Case{1024, 768, {10, 10}}, Case{1366, 768, {-170, 300}}, Case{1366, 768, {1150, 60}},
                        Case{1920, 1080, {-447, 1079}}, Case{1280, 800, {512, 790}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    rt_.SendPlatform(rt::msg::kScreenChange, Value{{"width", c.w}, {"height", c.h}});
    EXPECT_EQ(scene_.HitAbove(c.point, ""), "obj_lock");
    const Rect screen = scene_.WorldRect("obj_lock");
    EXPECT_DOUBLE_EQ(screen.x, -0.5 * std::max(0, c.w - 1024));
    EXPECT_DOUBLE_EQ(screen.w, std::max(1024, c.w));
    EXPECT_DOUBLE_EQ(screen.h, std::max(768, c.h));
  }
  // Beyond the screen nothing is covered; without the flag the picture's size counts again.
  EXPECT_EQ(scene_.HitAbove({512, 801}, ""), "");
  rt_.SendPlatform(rt::msg::kScreenChange, Value{{"width", 1366}, {"height", 800}});
  rt_.O("obj_lock").SetFillsScreen(false);
  // Back at its own size the blocker ends at 768 down and 1024 across. The first point now hits
  // nothing and the second reaches the counter.
  EXPECT_EQ(scene_.HitAbove({512, 790}, ""), "");
  EXPECT_EQ(scene_.HitAbove({1150, 60}, ""), "spr_counter");
}

TEST_F(HitTest, AChildOnTheObjectReceivesThePoint) {
  scene_.Find("obj_lock")->input = false;
  Sprite("spr_knob", "spr_button", 0, 0, 10, 10);
  EXPECT_EQ(scene_.HitAbove({100, 100}, "spr_button"), "spr_knob");
  // The point is on the button, but the named object itself is never the answer, and the knob
  // covers only 95 to 105.
  EXPECT_EQ(scene_.HitAbove({120, 120}, "spr_button"), "");  // outside the knob
  EXPECT_EQ(scene_.HitAbove({100, 100}, ""), "spr_knob");    // topmost of all
  EXPECT_EQ(scene_.HitAbove({100, 100}, "spr_knob"), "");    // its own parent never blocks it
}

// A caption that gives way where a chosen object lies beneath it: there the press is that
// object's, also one aimed at the caption itself; elsewhere, and over anything else, the caption
// takes it. An object drawn above the caption still takes its own.
TEST_F(HitTest, AnObjectGivesWayToWhatItChoosesBeneathIt) {
  scene_.Find("obj_lock")->input = false;
  Sprite("grm_exit", "", 100, 130, 40, 20);
  Sprite("obj_caption", Scene::kInterface, 100, 125, 200, 60);
  // The function receives the name of what lies beneath and says whether the press may pass to it.
  // The caption covers all of the exit and part of the button, so both answers can be tried.
  rt_.O("obj_caption").SetGivesWay([](const std::string& beneath) { return beneath == "grm_exit"; });
  EXPECT_EQ(scene_.HitAbove({100, 130}, ""), "grm_exit");
  EXPECT_EQ(scene_.HitAbove({100, 130}, "grm_exit"), "");
  EXPECT_EQ(scene_.HitAbove({100, 130}, "obj_caption"), "grm_exit");
  EXPECT_EQ(scene_.HitAbove({100, 105}, ""), "obj_caption");  // over the button, which it covers
  EXPECT_EQ(scene_.HitAbove({30, 130}, ""), "obj_caption");   // over nothing
  // Attached to the same parent after the caption, so it is drawn above it. What gives way is the
  // caption alone, not what lies over it.
  Sprite("spr_over", Scene::kInterface, 100, 130, 10, 10);
  EXPECT_EQ(scene_.HitAbove({100, 130}, ""), "spr_over");
  EXPECT_EQ(scene_.HitAbove({100, 130}, "grm_exit"), "spr_over");
  // An empty function takes the exception away. The point is outside spr_over but still on the
  // exit, which the caption now covers like anything else.
  rt_.O("obj_caption").SetGivesWay({});
  EXPECT_EQ(scene_.HitAbove({110, 135}, ""), "obj_caption");
}

// A crop clips the presses of its object and of all it holds as it clips their drawing: in the
// object's own coordinates, so what moves under it moves in and out of view, and a crop inside
// another takes their overlap.
TEST_F(HitTest, ACropClipsThePressesOfWhatItHolds) {
  scene_.Find("obj_lock")->input = false;
  // The window and the plane have no size, yet the crop still applies to all below them. Around
  // (500, 300) it leaves 244 to 756 across. The picture of spr_edge runs from 726 to 786, so 750
  // hits it and 770 does not.
  Sprite("obj_window", "", 500, 300, 0, 0)->mutable_extra().crop = Rect{-256, -256, 512, 512};
  Sprite("obj_plane", "obj_window", 0, 0, 0, 0);
  Sprite("spr_near", "obj_plane", 0, 0, 60, 60);
  Sprite("spr_edge", "obj_plane", 256, 0, 60, 60);
  Sprite("spr_far", "obj_plane", 400, 0, 60, 60);
  struct Case {
    Vec2 at;
    const char* hit;
  };
  // Each point is asked with no named object, so the answer is the topmost of all at that point.
  auto expect = [&](const char* what, std::initializer_list<Case> cases) {
    for (const Case& c : cases)
      EXPECT_EQ(scene_.HitAbove(c.at, ""), c.hit) << what << " at " << c.at.x << ", " << c.at.y;
  };
  expect("in the window", {{{500, 300}, "spr_near"}, {{750, 300}, "spr_edge"}, {{770, 300}, ""}, {{900, 300}, ""}});
  // The window stays while its content slides left by 400: spr_near goes to 100 and out of view,
  // spr_edge to 356 and spr_far to 500.
  scene_.Find("obj_plane")->x = -400;
  expect("scrolled", {{{100, 300}, ""}, {{500, 300}, "spr_far"}, {{350, 300}, "spr_edge"}});
  // The inner crop keeps the left half of spr_far, 470 to 500, so 485 hits and 515 does not,
  // although both are in the window.
  scene_.Find("spr_far")->mutable_extra().crop = Rect{-30, -30, 30, 60};
  expect("a crop in a crop", {{{485, 300}, "spr_far"}, {{515, 300}, ""}});
  // With the outer crop gone spr_far is reachable at its old place around 900, but its own crop
  // still leaves only 870 to 900.
  scene_.Find("obj_window")->mutable_extra().crop.reset();
  scene_.Find("obj_plane")->x = 0;
  expect("without the window's crop", {{{910, 300}, ""}, {{880, 300}, "spr_far"}});
}

TEST_F(SceneTest, InputAndVisibilityFollowTheParentChain) {
  rt::Object* panel = scene_.Create("obj_panel");
  Sprite("spr_btn", "obj_panel", 0, 0, 10, 10);
  EXPECT_TRUE(scene_.TakesInput("spr_btn"));

  panel->input = false;
  // Input and visibility are separate: switching off input on the parent leaves the child shown
  // but out of reach.
  EXPECT_TRUE(scene_.EffectivelyVisible("spr_btn"));
  EXPECT_FALSE(scene_.TakesInput("spr_btn"));
  EXPECT_EQ(scene_.HitAbove({0, 0}, ""), "");

  panel->input = true;
  panel->alpha = 0;  // transparent still counts as shown
  EXPECT_TRUE(scene_.TakesInput("spr_btn"));
  // Inactive hides the subtree just as invisible does, and either one also stops its input.
  panel->active = false;
  EXPECT_FALSE(scene_.EffectivelyVisible("spr_btn"));
  panel->active = true;
  scene_.Find(Scene::kLevel)->visible = false;
  EXPECT_FALSE(scene_.EffectivelyVisible("spr_btn"));
  EXPECT_FALSE(scene_.TakesInput("spr_btn"));
  EXPECT_FALSE(scene_.TakesInput("ghost"));
}

TEST_F(SceneTest, PropertiesRoundTripByName) {
  scene_.Create("obj_parent");
  scene_.Create("txt_any");
  // All rows are written to one object in turn and each is read back at once, so a later row may
  // undo an earlier one without harm. The "parent" row really moves the object, which the check of
  // "children" after the loop relies on.
  const std::pair<const char*, Value> cases[] = {
      {"x", 12.5},
      {"y", -3},
      {"z", 4},
      {"alpha", 0.25},
      {"visible", false},
      {"active", false},
      {"input", false},
      {"picture", "assets/pic"},
      {"scale_x", 2},
      {"scale_y", 3},
      {"angle", 0.5},
      {"color", Value::array({0.1, 0.2, 0.3})},
      {"font_color", Value::array({1, 0, 0})},
      {"font_size", 18},
      {"text", "hello"},
      {"string_id", "str_x"},
      {"text_params", Value{{"n", 1}}},
      {"input_rect", Value::array({-1, -2, 3, 4})},
      {"crop", Value::array({0, 0, 5, 5})},
      {"frame", 3},
      {"width", 40},
      {"height", 30},
      {"duration", 1.5},
      {"loop", true},
      {"sequence", "walk"},
      {"parent", "obj_parent"},
      {"data.key", Value{{"deep", true}}},
  };
  for (const auto& [prop, v] : cases) {
    EXPECT_TRUE(scene_.SetProp("txt_any", prop, v)) << prop;
    EXPECT_EQ(scene_.GetProp("txt_any", prop), v) << prop;
  }
  EXPECT_EQ(scene_.GetProp("obj_parent", "children"), Value::array({"txt_any"}));
  EXPECT_EQ(scene_.GetProp("txt_any", "kind"), "text");
  EXPECT_EQ(scene_.GetProp("txt_any", "name"), "txt_any");
  // Null clears an optional rectangle. A key missing under "data." also reads as null, so null
  // alone does not tell an empty value from an absent one.
  EXPECT_TRUE(scene_.SetProp("txt_any", "input_rect", Value()));
  EXPECT_TRUE(scene_.GetProp("txt_any", "input_rect").is_null());
  EXPECT_TRUE(scene_.GetProp("txt_any", "data.other").is_null());
}

TEST_F(SceneTest, PropertiesRefuseUnknownNamesAndWrongTypes) {
  scene_.Create("obj_a")->x = 1;
  // Types are not converted: "12" is no number and 1 is no truth value. A colour needs three
  // parts, and a name, a list of children or a world position can be read but not written.
  const std::pair<const char*, Value> refused[] = {
      {"x", "12"},         {"visible", 1},      {"picture", 3}, {"color", Value::array({1, 2})},
      {"input_rect", "r"}, {"no_such_prop", 1}, {"name", "b"},  {"children", Value::array()},
      {"parent", "ghost"}, {"kind", "wizard"},  {"world_x", 5},
  };
  for (const auto& [prop, v] : refused) EXPECT_FALSE(scene_.SetProp("obj_a", prop, v)) << prop;
  // A refused write leaves the old value in place, and a write to a missing object does not create
  // it.
  EXPECT_EQ(scene_.GetProp("obj_a", "x"), 1);
  EXPECT_EQ(scene_.GetProp("obj_a", "parent"), Scene::kLevel);
  EXPECT_TRUE(scene_.GetProp("obj_a", "no_such_prop").is_null());
  EXPECT_TRUE(scene_.GetProp("ghost", "x").is_null());
  EXPECT_FALSE(scene_.SetProp("ghost", "x", 1));
  EXPECT_FALSE(scene_.Exists("ghost"));
}

TEST_F(SceneTest, ComputedPropertiesAnswerFromWorldAndClock) {
  rt::Object* p = scene_.Create("obj_p");
  p->x = 10;
  p->scale_x = 2;
  scene_.Create("obj_c", "obj_p")->x = 5;
  // The parent's 10 plus its scale 2 times the local 5.
  EXPECT_EQ(scene_.GetProp("obj_c", "world_x"), 20);
  EXPECT_EQ(scene_.GetProp("obj_c", "world_y"), 0);

  scene_.Create("tmr_wait")->mutable_extra().duration = 3;
  rt_.clock().TimerStart("tmr_wait");
  rt_.Advance(1);
  EXPECT_EQ(scene_.GetProp("tmr_wait", "running"), true);
  EXPECT_NEAR(rt::Num(scene_.GetProp("tmr_wait", "remaining")), 2, 1e-9);
  // Writing false stops the timer through the same clock that TimerStart used, and a stopped timer
  // has nothing remaining, though 2 of its 3 seconds were left.
  EXPECT_TRUE(scene_.SetProp("tmr_wait", "running", false));
  EXPECT_FALSE(rt_.clock().TimerRunning("tmr_wait"));
  EXPECT_EQ(scene_.GetProp("tmr_wait", "remaining"), 0);
}

TEST_F(SceneTest, HandlersOnMissingObjectsWarnAndDoNothing) {
  scene_.SetHandler("ghost", rt::InputEvent::Press, {[](const rt::Pointer&) {}, "", ""});
  EXPECT_TRUE(rt_.trace().Contains("missing object 'ghost'"));
  EXPECT_FALSE(scene_.Exists("ghost"));
  EXPECT_EQ(scene_.GetHandler("ghost", rt::InputEvent::Press), nullptr);
  // Clearing on a missing object has to be harmless, as does asking for a handler there, which
  // gives null.
  scene_.ClearHandler("ghost", rt::InputEvent::Press);

  scene_.Create("obj_a");
  EXPECT_EQ(scene_.GetHandler("obj_a", rt::InputEvent::Drop), nullptr);
  scene_.SetHandler("obj_a", rt::InputEvent::Drop, {[](const rt::Pointer&) {}, "", ""});
  EXPECT_NE(scene_.GetHandler("obj_a", rt::InputEvent::Drop), nullptr);
  scene_.ClearHandler("obj_a", rt::InputEvent::Drop);
  EXPECT_EQ(scene_.GetHandler("obj_a", rt::InputEvent::Drop), nullptr);
}

TEST_F(SceneTest, ObjOnAMissingObjectWarnsAndAnswersNeutral) {
  // Obj can be made for a name that has no object. Each setter warns and returns the wrapper, so a
  // chain runs to its end even though nothing is written.
  rt::Obj ghost = rt_.O("ghost");
  ghost.SetPos(1, 2).SetAlpha(0.5).SetVisible(true).SetText("x").SetData("k", 1).SetDuration(2);
  ghost.OnEnd([] {}).Attach(Scene::kLevel).TimerStart();
  ghost.Animate(rt::Prop::X, {{0, 0, {0}}, {1, 0, {1}}});
  EXPECT_FALSE(scene_.Exists("ghost"));
  // The keyframes were dropped at once; kept, they could begin to move an object created later
  // under this name.
  EXPECT_EQ(rt_.clock().AnimationCount(), 0u);
  EXPECT_TRUE(rt_.trace().Contains("set position of missing object 'ghost'"));
  EXPECT_TRUE(rt_.trace().Contains("set alpha of missing object 'ghost'"));

  EXPECT_FALSE(ghost.Exists());
  EXPECT_EQ(ghost.Raw(), nullptr);
  EXPECT_EQ(ghost.Pos(), (Vec2{0, 0}));
  EXPECT_EQ(ghost.Alpha(), 0);
  EXPECT_FALSE(ghost.Visible());
  EXPECT_EQ(ghost.Text(), "");
  EXPECT_EQ(ghost.Parent(), "");
  EXPECT_TRUE(ghost.Children().empty());
  EXPECT_TRUE(ghost.Data("k").is_null());
  EXPECT_TRUE(ghost.WorldRect().Empty());
  EXPECT_EQ(ghost.Remaining(), 0);
  EXPECT_FALSE(ghost.Running());

  // The writes above filled the trace; it is cleared to show that this deletion adds nothing.
  rt_.trace().Clear();
  ghost.Delete();  // deleting twice is a normal thing for a replay
  EXPECT_TRUE(rt_.trace().Lines().empty());
}

TEST_F(SceneTest, ObjWritesThroughToTheScene) {
  scene_.Create("obj_panel");
  scene_.Create("spr_a");
  rt::Obj a = rt_.O("spr_a");
  a.SetPos(3, 4).SetZ(2).SetScale(2, 3).SetSize(10, 10).SetInputRect({0, 0, 1, 1}).SetData("k", "v");
  a.Attach("obj_panel");
  const rt::Object* o = scene_.Find("spr_a");
  EXPECT_EQ((Vec2{o->x, o->y}), (Vec2{3, 4}));
  EXPECT_EQ(o->z, 2);
  EXPECT_EQ(a.Scale(), (Vec2{2, 3}));
  EXPECT_EQ(a.Parent(), "obj_panel");
  EXPECT_EQ(a.Data("k"), "v");
  // The input rectangle of 1 by 1 is scaled to 2 by 3 and moved to (3, 4). The 10 by 10 size plays
  // no part, and the panel stands at the origin unscaled, so the move under it changes nothing.
  EXPECT_EQ(a.WorldRect(), (Rect{3, 4, 2, 3}));

  a.Animate(rt::Prop::X, {{0, 0, {0}}, {1, 0, {10}}});
  EXPECT_TRUE(a.Animating(rt::Prop::X));
  a.StopAnims();
  EXPECT_FALSE(a.Animating(rt::Prop::X));

  scene_.Create("tmr_t");
  rt::Obj t = rt_.O("tmr_t");
  int fired = 0;
  // The duration and the callback are set before the start, so the timer has both from its first
  // moment.
  t.SetDuration(1).OnEnd([&] { ++fired; }).TimerStart();
  EXPECT_TRUE(t.Running());
  // Goes past the end by half a second: the callback runs once, and the timer does not start
  // again.
  rt_.Advance(1.5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(t.Running());

  a.Delete();
  // The wrapper outlives its object and can still be asked; it answers that the object is gone.
  EXPECT_FALSE(a.Exists());
}

}  // namespace
