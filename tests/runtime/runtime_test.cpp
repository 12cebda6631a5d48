// The runtime's own entry points: start text, level switch, script errors, modules, scene data.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/missing.h"
#include "runtime/runtime.h"

namespace {

struct Fixture : rt::Module {
  int presses = 0;
  int releases = 0;
  std::vector<std::vector<std::string>> starts;
  void clk_button() { ++presses; }
  void on_release(const rt::Pointer& p) {
    ++releases;
    last_pointer = p.object;
  }
  std::string last_pointer;
  // The strings are the names by which scene data reaches a handler, so they must match the
  // fixture files. The one handler takes no argument and the other takes the pointer; Add is given
  // both forms.
  void Bind(rt::Bindings& b) override {
    b.Add("clk_button", &Fixture::clk_button);
    b.Add("on_release", &Fixture::on_release);
    b.Function("anm_flag", "wave");
    b.Function("anm_elsewhere", "wave");  // an object of another file: not this file's to give
  }
  bool Entry(const std::string& op, const std::vector<std::string>& args) override {
    // Another operation is answered with false and leaves no record, so starts holds one entry for
    // each Start that arrived, in order.
    if (op != "Start") return false;
    starts.push_back(args);
    return true;
  }
};

rt::Options TestOptions() {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  return o;
}

TEST(StartText, OnlyTheTwoPlainFormsAreAccepted) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<std::string> args;
  };
  // A row passes whole or not at all: a good call followed by more text is refused, not cut short.
  // In the row with \xc3\xa9 the two bytes are one accented letter in UTF-8, which a name may not
  // contain; the 'v' after it is no hex digit, so the escape ends there.
  const Case cases[] = {
      {"common.Start('level1');", true, {"level1"}},
      {"common.Start('level2','2');", true, {"level2", "2"}},
      {"common.Start('menu','game');", true, {"menu", "game"}},
      {"common.Start('menu','');", true, {"menu", ""}},
      {"common.Start('level1'); os.exit()", false, {}},
      {"common.Start('lev el1');", false, {}},
      {"common.Start('../x');", false, {}},
      {"common.Start(\"level1\");", false, {}},
      {"common.Start('level1',2);", false, {}},
      {"common.Start('a','b','c');", false, {}},
      {"common.Stop('level1');", false, {}},
      {"", false, {}},
      {"common.Start('level1')", false, {}},
      {"common.Start('level1');;", false, {}},
      {"common.Start('level1',);", false, {}},
      {"common.Start('level1','x'", false, {}},
      {"common.Start('');", false, {}},
      {"common.start('level1');", false, {}},
      {"9common.Start('level1');", false, {}},
      {".Start('level1');", false, {}},
      {"common.Start('l\xc3\xa9vel');", false, {}},
      {"common.Start('level_4','2b');", true, {"level_4", "2b"}},
  };
  for (const auto& c : cases) {
    auto call = rt::Runtime::ParseStartText(c.text);
    EXPECT_EQ(call.has_value(), c.ok) << c.text;
    // Both conditions are needed: the call must exist before it is read, and a row wrongly
    // accepted has already failed above and has no arguments worth comparing. The loop then goes
    // on to the next row.
    if (call && c.ok) {
      EXPECT_EQ(call->module, "common");
      EXPECT_EQ(call->args, c.args) << c.text;
    }
  }
}

// gtest builds a new object of this class for each test, so modules, scene, clock and state start
// afresh and no test depends on another's leftovers.
class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() : rt(TestOptions()) {
    // Registering makes no instance; that takes a Load by the path or a level switch. Get and the
    // start text use the short name, the second argument.
    rt.modules().Register<Fixture>("assets/test/mod_fixture", "fixture");
    rt.modules().Register<Fixture>("assets/test/mod_common", "common");
  }
  // The member has the same name as the namespace. Both work side by side because a name in front
  // of :: is looked up among namespaces and types only, so rt::Value is the namespace's and
  // rt.bus() is this object's.
  rt::Runtime rt;
};

TEST_F(RuntimeTest, RefusedStartTextIsTracedAndChangesNothing) {
  rt.modules().Load("assets/test/mod_fixture");
  // The text starts with a call that would be accepted on its own. Had that part been run, the
  // fixture module would be gone, which the last check rules out.
  EXPECT_FALSE(rt.RequestLevelSwitch("common.Start('x'); evil()"));
  EXPECT_FALSE(rt.LevelSwitchPending());
  EXPECT_TRUE(rt.trace().Contains("start text not accepted"));
  EXPECT_NE(rt.modules().Get("fixture"), nullptr);
}

TEST_F(RuntimeTest, LevelSwitchWaitsForTheRunningHandlerAndKeepsStateAndSubscriptions) {
  rt.State()["kept"] = 1;
  int heard = 0;
  rt.bus().Subscribe("Msg", [&](const std::string&, const rt::Value&) { ++heard; });
  rt.modules().Load("assets/test/mod_fixture");
  rt.scene().Create("obj_level_one");
  bool after_request_in_same_handler = false;
  // Call runs the lambda as a handler. The request returns true at once, but the switch is made
  // only when the lambda has returned, so code after the request still sees the old scene and
  // modules.
  rt.Call([&] {
    EXPECT_TRUE(rt.RequestLevelSwitch("common.Start('level2','2');"));
    // Still the old level until the handler returns.
    after_request_in_same_handler = rt.scene().Exists("obj_level_one") && rt.modules().Get("fixture");
    // Written after the request and still found in the new level: the switch must carry over the
    // state as it stands when the handler ends, not as it was when the switch was asked for.
    rt.State()["written_before_switch"] = true;
  });
  EXPECT_TRUE(after_request_in_same_handler);
  EXPECT_FALSE(rt.scene().Exists("obj_level_one"));
  EXPECT_EQ(rt.modules().Get("fixture"), nullptr);
  auto* common = rt.modules().Get<Fixture>("common");
  ASSERT_NE(common, nullptr);
  // Stops the test here if the count is wrong, since the next line indexes the first entry.
  ASSERT_EQ(common->starts.size(), 1u);
  EXPECT_EQ(common->starts[0], (std::vector<std::string>{"level2", "2"}));
  EXPECT_EQ(rt.State()["kept"], 1);
  EXPECT_EQ(rt.State()["written_before_switch"], true);
  rt.bus().Send("Msg");
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(rt.scene().Exists(rt::Scene::kInterface));
}

TEST_F(RuntimeTest, EscapingExceptionBecomesScriptErrorAndTheRuntimeGoesOn) {
  std::vector<rt::Value> errors;
  rt.bus().Subscribe(rt::msg::kScriptError, [&](const std::string&, const rt::Value& p) { errors.push_back(p); });
  // Call catches what the lambda throws and sends it as a message: the exception's text goes under
  // "error" and Call's second argument under "where". The later Call shows that handlers still run
  // afterwards.
  rt.Call([] { throw std::runtime_error("boom"); }, "press obj_x");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["error"], "boom");
  EXPECT_EQ(errors[0]["where"], "press obj_x");
  int after = 0;
  rt.Call([&] { ++after; });
  EXPECT_EQ(after, 1);
}

TEST_F(RuntimeTest, ErrorInsideTheErrorHandlerIsReportedOnceMoreThenStops) {
  int calls = 0;
  rt.bus().Subscribe(rt::msg::kScriptError, [&](const std::string&, const rt::Value&) {
    ++calls;
    throw std::runtime_error("handler fails too");
  });
  // "first" is reported (call 1), the subscriber throws, that failure is reported too (call 2),
  // and the throw from call 2 is not sent again. Without that stop a broken error handler would
  // call itself without end.
  rt.Call([] { throw std::runtime_error("first"); });
  EXPECT_EQ(calls, 2);
}

TEST_F(RuntimeTest, ModulesLoadFreshAndHandlersOfAReplacedInstanceDoNothing) {
  auto* first = rt.modules().Load("assets/test/mod_fixture");
  // Safe ties the callback to the instance that made it. Once the second Load has put another
  // instance in its place, calling cb must do nothing; if the body were reached, FAIL would end
  // the test as failed.
  auto cb = first->Safe([] { FAIL() << "old instance called"; });
  auto* second = rt.modules().Load("assets/test/mod_fixture");
  EXPECT_NE(first, second);
  cb();
  EXPECT_EQ(rt.modules().Get("fixture"), second);
  EXPECT_EQ(rt.modules().Load("assets/none/mod_none"), nullptr);
}

TEST_F(RuntimeTest, SceneDataBindsHandlersAndInput) {
  auto* fixture = rt.modules().Get<Fixture>("fixture");
  ASSERT_EQ(fixture, nullptr);
  fixture = static_cast<Fixture*>(rt.modules().Load("assets/test/mod_fixture"));
  auto errors = rt.LoadScene("tests/runtime/fixtures/scene_ok.scene.json");
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // One Click is a press and a release, which is why both counters stand at 1 afterwards. The
  // release handler also shows that the pointer it gets names the object.
  EXPECT_EQ(rt.input().Click("obj_button").result, rt::Delivery::Delivered);
  EXPECT_EQ(fixture->presses, 1);
  EXPECT_EQ(fixture->releases, 1);
  EXPECT_EQ(fixture->last_pointer, "obj_button");
  EXPECT_EQ(rt.scene().Find("tmr_fixture")->kind, rt::Kind::Timer);
  EXPECT_DOUBLE_EQ(rt.scene().Find("tmr_fixture")->extra().duration, 1.5);
  EXPECT_EQ(rt.scene().Find("anm_flag")->extra().sequences.at("wave").frames, 10);
  EXPECT_EQ(rt.scene().Find("obj_button")->parent, "rm_fixture");
}

TEST_F(RuntimeTest, SceneDataReportsEveryMissNamingFileObjectModuleAndHandler) {
  rt.modules().Load("assets/test/mod_fixture");
  auto errors = rt.LoadScene("tests/runtime/fixtures/scene_bad.scene.json", "fixture");
  // Both texts and the file name must stand in the same error. Found in two separate errors they
  // do not count, so a message that leaves out the object or the file fails the check.
  auto has = [&](const std::string& a, const std::string& b) {
    for (const auto& e : errors)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos &&
          e.find("scene_bad.scene.json") != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(has("obj_a", "no_such_handler"));
  EXPECT_TRUE(has("obj_b", "ghost"));
  EXPECT_TRUE(has("obj_c", "colour"));
  EXPECT_TRUE(has("obj_d", "nowhere"));
  EXPECT_TRUE(has("obj_d", "alpha"));
  EXPECT_TRUE(has("without a name", ""));
  // The module says in Bind that it plays "wave" for this object, and the scene file disagrees.
  // The module also names anm_elsewhere, but an object that this file does not have must raise no
  // error here.
  EXPECT_TRUE(has("anm_flag", "module 'fixture' plays the frame function 'wave'"));
  EXPECT_FALSE(has("anm_elsewhere", ""));
  EXPECT_TRUE(has("vid_negative", "no positive number"));
  EXPECT_TRUE(has("vid_text", "no positive number"));
  EXPECT_FALSE(has("vid_good", ""));
  // Objects are still made so the level can go on.
  EXPECT_TRUE(rt.scene().Exists("obj_d"));
  // A scene file that does not exist is reported through the returned list like other misses, not
  // by an exception.
  EXPECT_FALSE(rt.LoadScene("tests/runtime/fixtures/missing.scene.json").empty());
}

// A video object without a length of its own plays for the length scene data gives its picture,
// else for the default; its own length wins over both.
TEST_F(RuntimeTest, AVideoPlaysForTheLengthItsPictureHas) {
  rt.modules().Load("assets/test/mod_fixture");
  ASSERT_TRUE(rt.LoadScene("tests/runtime/fixtures/scene_ok.scene.json").empty());
  // The returned errors are ignored here because this scene is bad on purpose. It is loaded for
  // its picture lengths: the usable ones must count even though others in the same file are
  // refused.
  rt.LoadScene("tests/runtime/fixtures/scene_bad.scene.json", "fixture");
  rt::Object* v = rt.scene().Create("vid_shared", "", rt::Kind::Video);
  ASSERT_NE(v, nullptr);
  struct Case {
    const char* picture;
    double own;
    double length;
  };
  // An own length of 0 stands for none. So vid_story plays 12.5 with 0 and 3 with an own length of
  // 3, while a refused length (vid_negative) and a picture with no entry (vid_unknown) both fall
  // back to the default.
  const Case cases[] = {
      {"assets/test/vid_story", 0, 12.5},
      {"assets/test/vid_good", 0, 7},
      {"assets/test/vid_negative", 0, rt::Clock::kDefaultVideoDuration},
      {"assets/test/vid_unknown", 0, rt::Clock::kDefaultVideoDuration},
      {"assets/test/vid_story", 3, 3},
  };
  for (const auto& c : cases) {
    v->picture = c.picture;
    v->mutable_extra().video_duration = c.own;
    EXPECT_DOUBLE_EQ(rt.clock().VideoDuration("vid_shared"), c.length) << c.picture << " " << c.own;
    bool ended = false;
    rt.clock().VideoPlay("vid_shared", false, [&] { ended = true; });
    // The end is bracketed instead of hit exactly: for 12.5 the clock stops at 12.45, where the
    // video must still run, then at 12.55, where it must have ended. Rounding in the clock cannot
    // tip the result.
    rt.Advance(c.length - 0.05);
    EXPECT_FALSE(ended) << c.picture;
    rt.Advance(0.1);
    EXPECT_TRUE(ended) << c.picture;
  }
}

TEST_F(RuntimeTest, ABlockerDrawnAboveStopsAPress) {
  auto* fixture = static_cast<Fixture*>(rt.modules().Load("assets/test/mod_fixture"));
  rt.LoadScene("tests/runtime/fixtures/scene_ok.scene.json");
  auto* lock = rt.scene().Create("obj_lock", rt::Scene::kInterface);
  // The rectangle reaches from -171 to 1195 across and from 0 to 768 down, so it lies over the
  // button. The outcome then names the object that was in the way, not the one asked for.
  lock->mutable_extra().input_rect = rt::Rect{-171, 0, 1366, 768};
  auto out = rt.input().Press("obj_button");
  EXPECT_EQ(out.result, rt::Delivery::Blocked);
  EXPECT_EQ(out.receiver, "obj_lock");
  EXPECT_EQ(fixture->presses, 0);
  // With its input off the lock no longer takes part, though it still exists and is drawn above;
  // the same press now gets through.
  lock->input = false;
  EXPECT_EQ(rt.input().Press("obj_button").result, rt::Delivery::Delivered);
  EXPECT_EQ(fixture->presses, 1);
  EXPECT_EQ(rt.input().Press("obj_nowhere").result, rt::Delivery::Missing);
}

// A press by name on an object that gives way lands on a part that is its own; with no such part
// left it reaches what the object gives way to.
TEST_F(RuntimeTest, APressByNameFindsThePartAnObjectDoesNotGiveAway) {
  rt::Scene& scene = rt.scene();
  std::vector<std::string> pressed;
  // Takes an area in scene coordinates and turns it into a centre and a rectangle around it: {450,
  // 700, 120, 60} gives position 510,730 and rectangle {-60, -30, 120, 60}. The handler copies the
  // name because it is run long after this call has returned.
  auto make = [&](const std::string& name, const std::string& parent, rt::Rect area) {
    scene.Create(name, parent);
    rt.O(name)
        .SetPos(area.x + area.w / 2, area.y + area.h / 2)
        .SetInputRect({-area.w / 2, -area.h / 2, area.w, area.h});
    rt.O(name).SetHandler(rt::InputEvent::Press, [&pressed, name](const rt::Pointer&) { pressed.push_back(name); });
  };
  make("grm_exit", rt::Scene::kLevel, {450, 700, 120, 60});
  make("obj_caption", rt::Scene::kInterface, {300, 690, 420, 50});
  // The caption covers x 300 to 720 and y 690 to 740, the exit x 450 to 570 and y 700 to 760. The
  // caption's centre, 510,715, lies in the overlap it gives away, so the press must pick another
  // point of the caption.
  rt.O("obj_caption").SetGivesWay([](const std::string& beneath) { return beneath == "grm_exit"; });
  const rt::Outcome own = rt.input().Press("obj_caption");
  EXPECT_EQ(own.result, rt::Delivery::Delivered);
  EXPECT_EQ(own.receiver, "obj_caption");
  const rt::Vec2 at = rt.input().Pointer();
  EXPECT_FALSE(at.x > 450 && at.x < 570 && at.y > 700) << at.x << ", " << at.y;
  rt.input().Release("obj_caption");
  // Around 510,730 this now covers x 110 to 910 and y 630 to 830, the whole caption. No part of
  // its own is left, so the exit's handler runs and the outcome is Blocked with the exit as
  // receiver.
  rt.O("grm_exit").SetInputRect({-400, -100, 800, 200});
  const rt::Outcome beneath = rt.input().Press("obj_caption");
  EXPECT_EQ(beneath.result, rt::Delivery::Blocked);
  EXPECT_EQ(beneath.receiver, "grm_exit");
  EXPECT_EQ(pressed, (std::vector<std::string>{"obj_caption", "grm_exit"}));
}

TEST_F(RuntimeTest, TheDraggedObjectReceivesItsDropWhileItsInputIsOff) {
  int drops = 0;
  rt.scene().Create("obj_target", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt::Object* item = rt.scene().Create("obj_item", rt::Scene::kLevel);
  item->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt.scene().SetHandler("obj_item", rt::InputEvent::Drop, {[&](const rt::Pointer&) { ++drops; }, "", ""});
  // The object switches its own input off as soon as the drag starts. The first drop must still
  // arrive because the object is being dragged; the second comes after the drag is over and meets
  // the ordinary check.
  rt.scene().SetHandler("obj_item", rt::InputEvent::DragStart,
                        {[&](const rt::Pointer&) { rt.scene().Find("obj_item")->input = false; }, "", ""});
  EXPECT_EQ(rt.input().DragStart("obj_item").result, rt::Delivery::Delivered);
  EXPECT_EQ(rt.input().Drop("obj_item", "obj_target").result, rt::Delivery::Delivered);
  EXPECT_EQ(drops, 1);
  // Not dragged any more: an object without input gets no drop.
  EXPECT_EQ(rt.input().Drop("obj_item", "obj_target").result, rt::Delivery::NoInput);
  EXPECT_EQ(drops, 1);
}

// A drop is the button's release: the press is over and what waited for the release runs, both
// for a named drop and for a release over the dragged object.
TEST_F(RuntimeTest, ADropEndsThePressAndRunsTheReleaseWaits) {
  rt.scene().Create("obj_target", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt::Object* item = rt.scene().Create("obj_item", rt::Scene::kLevel);
  item->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt.scene().SetHandler("obj_item", rt::InputEvent::Press, {[&](const rt::Pointer&) {}, "", ""});
  rt.scene().SetHandler("obj_item", rt::InputEvent::Drop, {[&](const rt::Pointer&) {}, "", ""});
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named drop" : "release over the drag");
    int waited = 0;
    rt.input().Press("obj_item");
    // The callback must wait through the start of the drag, which leaves the button down, and run
    // once when the drop comes. The counter is new in each round, so a wait left over from the
    // first round cannot hide a miss in the second.
    rt.input().WaitRelease([&] { ++waited; });
    rt.input().DragStart("obj_item");
    ASSERT_TRUE(rt.input().Pressed());
    if (named) {
      EXPECT_EQ(rt.input().Drop("obj_item", "obj_target").result, rt::Delivery::Delivered);
    } else {
      // The second way round: the pointer is moved over the target and let go, with no names
      // given, and must end the press just as the named drop does.
      rt.input().MoveTo(rt.scene().WorldPos("obj_target"));
      EXPECT_EQ(rt.input().ReleaseHere().result, rt::Delivery::Delivered);
    }
    EXPECT_FALSE(rt.input().Pressed());
    EXPECT_EQ(waited, 1);
  }
}

// A drag the platform ends without a drop (the finger gone): the object is let go where it was
// picked up, onto nothing, whether it was dragged itself or a start handler handed the drag to a
// stand-in; the pointer stays where it is, and nothing is dragged any more.
TEST_F(RuntimeTest, ACancelledDragIsLetGoWhereItWasPickedUp) {
  rt.scene().Create("obj_holder", rt::Scene::kLevel);
  rt.O("obj_holder").SetPos(100, 100);
  rt.scene().Create("obj_target", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-50, -50, 100, 100};
  rt.O("obj_target").SetPos(600, 400);
  rt.scene().Create("obj_item", "obj_holder")->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt.O("obj_item").SetPos(20, 30);
  rt.scene().Create("obj_proxy", rt::Scene::kLevel);
  int drops = 0;
  bool applied = true;
  rt::Vec2 dropped_at;
  for (const bool handed : {false, true}) {
    SCOPED_TRACE(handed ? "handed to a stand-in" : "the object itself");
    const std::string dragged = handed ? "obj_proxy" : "obj_item";
    drops = 0;
    applied = true;
    rt.scene().SetHandler("obj_item", rt::InputEvent::DragStart,
                          {[this, handed](const rt::Pointer&) {
                             if (!handed) return;
                             rt.O("obj_proxy").SetPos(120, 130);
                             rt.input().StartDrag("obj_proxy");
                           },
                           "", ""});
    rt.scene().SetHandler(dragged, rt::InputEvent::Drop,
                          {[&, dragged](const rt::Pointer&) {
                             ++drops;
                             // Asked during the drop itself. Just before the cancel the same
                             // question is answered with true, and the pointer does not move, so
                             // false here shows that a cancelled drag is dropped onto nothing even
                             // with the pointer over the target. Starting from true makes sure the
                             // handler really set it.
                             applied = rt.input().ApplyObject(dragged, "obj_target");
                             dropped_at = rt.scene().WorldPos(dragged);
                           },
                           "", ""});
    ASSERT_EQ(rt.input().DragStart("obj_item").result, rt::Delivery::Delivered);
    ASSERT_EQ(rt.input().Dragged(), dragged);
    rt.input().MoveTo({600, 400});
    ASSERT_TRUE(rt.input().ApplyObject(dragged, "obj_target"));
    EXPECT_EQ(rt.input().CancelDrag().result, rt::Delivery::Delivered);
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(applied);
    EXPECT_EQ(dropped_at, (rt::Vec2{120, 130}));
    EXPECT_EQ(rt.input().Pointer(), (rt::Vec2{600, 400}));
    EXPECT_TRUE(rt.input().Dragged().empty());
    // With the drag over, a second cancel finds nothing to let go and must not run the drop
    // handler again.
    EXPECT_EQ(rt.input().CancelDrag().result, rt::Delivery::Missing);
    EXPECT_EQ(drops, 1);
  }
}

// A drop that itself ends the drag (it opens a window, it leaves the room, which cut a drag
// short) finds nothing left to drop a second time, whether a release, a named drop or a cut
// dropped it; and a drag cut short is dropped where it was picked up.
TEST_F(RuntimeTest, ADropThatCutsItsOwnDragDropsOnce) {
  rt.scene().Create("obj_item", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt.scene().Create("obj_target", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt.O("obj_target").SetPos(300, 300);
  std::vector<rt::Vec2> drops;
  rt.scene().SetHandler("obj_item", rt::InputEvent::Drop,
                        {[&](const rt::Pointer&) {
                           drops.push_back(rt.scene().WorldPos("obj_item"));
                           // A repeated drop is recorded but does not cancel again. A failure then
                           // shows up as two entries in the list instead of an endless chain of
                           // drops.
                           if (drops.size() > 1) return;
                           // Missing means that the drag was already over when the handler ran. If
                           // the runtime cleared it only afterwards, this call would drop the
                           // object a second time.
                           EXPECT_EQ(rt.input().CancelDrag().result, rt::Delivery::Missing);
                         },
                         "", ""});
  for (const char* how : {"released", "dropped by name", "cut short"}) {
    SCOPED_TRACE(how);
    drops.clear();
    rt.O("obj_item").SetPos(100, 100);
    rt.input().MoveTo({100, 100});
    // Pressing at the item and moving away starts the drag, with no DragStart by name. The item is
    // put back at 100,100 in each round because the earlier one may have left it elsewhere.
    rt.input().PressHere();
    rt.input().MoveTo({300, 300});
    ASSERT_EQ(rt.input().Dragged(), "obj_item");
    const std::string h = how;
    if (h == "released") rt.input().ReleaseHere();
    else if (h == "dropped by name") rt.input().Drop("obj_item", "obj_target");
    else rt.input().CancelDrag();
    // A release or a named drop leaves the item at the target, 300,300; a cut takes it back to
    // 100,100 before the drop handler reads its position.
    const rt::Vec2 at = h == "cut short" ? rt::Vec2{100, 100} : rt::Vec2{300, 300};
    EXPECT_EQ(drops, std::vector<rt::Vec2>{at});
    EXPECT_TRUE(rt.input().Dragged().empty());
  }
}

// A level switch asked for during a long advance or settle: the old level's time ends with the
// frame that asked, and the new level runs the rest of it.
class LevelSwitchInTimeTest : public RuntimeTest {
 protected:
  // The next level starts a 2 s timer; the log gets "next start @T" and "next timer @T".
  struct NextLevel : rt::Module {
    std::vector<std::string>* log = nullptr;
    bool Entry(const std::string& op, const std::vector<std::string>&) override {
      if (op != "Start") return false;
      // The timer's callback copies the log's address and the runtime reference, so it does not
      // reach through the module when it fires. Safe also makes it do nothing if this module has
      // been replaced by then.
      std::vector<std::string>* out = log;
      rt::Runtime& r = R();
      out->push_back("next start @" + At(r));
      r.scene().Create("tmr_next", rt::Scene::kLevel, rt::Kind::Timer);
      r.O("tmr_next").OnEnd(Safe([out, &r] { out->push_back("next timer @" + At(r)); })).TimerStart(2);
      return true;
    }
  };
  static std::string At(rt::Runtime& r) { return std::to_string(static_cast<int>(r.clock().Now() * 1000)); }

  LevelSwitchInTimeTest() {
    // Registered with a factory because the module needs the fixture's log before its Entry runs.
    // Old and new level write to that one log, so its order is the order in which things happened.
    rt.modules().Register("assets/test/mod_next", "next", [this] {
      auto m = std::make_shared<NextLevel>();
      m->log = &log;
      return m;
    });
  }
  // The old level: a timer at 0.99 s asks for the switch, one in the same frame still fires and
  // one in the next frame never does.
  void OldLevel() {
    auto timer = [&](const std::string& name, double at, std::function<void()> fn) {
      rt.scene().Create(name, rt::Scene::kLevel, rt::Kind::Timer);
      rt.O(name).OnEnd(std::move(fn)).TimerStart(at);
    };
    // With frames of 1/60 s, 0.99 and 0.995 both fall in the frame that ends at 1.0, and 1.01
    // falls in the one after. The request must let the first frame finish and keep the next from
    // starting in the old level.
    timer("tmr_ask", 0.99, [&] {
      log.push_back("old asks @" + At(rt));
      rt.RequestLevelSwitch("next.Start('x');");
    });
    timer("tmr_same_frame", 0.995, [&] { log.push_back("old same frame @" + At(rt)); });
    timer("tmr_next_frame", 1.01, [&] { log.push_back("old next frame @" + At(rt)); });
  }
  std::vector<std::string> log;
};

TEST_F(LevelSwitchInTimeTest, AStepwiseAdvanceSwitchesAtTheFrameEndAndRunsTheRestInTheNewLevel) {
  OldLevel();
  // The switch comes at the end of the frame, 1.0 s, not at 0.99 when it was asked for. The new
  // level's 2 s timer therefore ends at 3.0 s, and the advance still runs on to the full 10 s.
  rt.Advance(10, 1.0 / 60);
  EXPECT_EQ(log,
            (std::vector<std::string>{"old asks @990", "old same frame @995", "next start @1000", "next timer @3000"}));
  EXPECT_DOUBLE_EQ(rt.clock().Now(), 10);
  EXPECT_EQ(rt.LevelCount(), 1);
}

TEST_F(LevelSwitchInTimeTest, ASettleGoesOnSettlingTheNewLevel) {
  OldLevel();
  // Settle goes from one due time to the next without frames, so the switch follows the request at
  // 0.99 s and the timer at 0.995 s does not fire. The new timer ends at 0.99 + 2 = 2.99 s, which
  // is also the time returned.
  const double advanced = rt.Settle();
  EXPECT_EQ(log, (std::vector<std::string>{"old asks @990", "next start @990", "next timer @2990"}));
  EXPECT_NEAR(advanced, 2.99, 1e-9);
  EXPECT_FALSE(rt.clock().Pending());
}

// A switch that comes while a piece is carried lets it go home in the old level, before the save
// that leaves it: the next level starts with nothing dragged.
TEST_F(LevelSwitchInTimeTest, ALevelSwitchSendsTheCarriedPieceHomeBeforeTheLevelGoes) {
  rt.scene().Create("obj_item", rt::Scene::kLevel)->mutable_extra().input_rect = rt::Rect{-10, -10, 20, 20};
  rt.O("obj_item").SetPos(100, 100);
  std::vector<std::string> drops;
  rt.scene().SetHandler("obj_item", rt::InputEvent::Drop,
                        {[&](const rt::Pointer&) {
                           const rt::Vec2 at = rt.scene().WorldPos("obj_item");
                           drops.push_back(std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " in level " +
                                           std::to_string(rt.LevelCount()));
                         },
                         "", ""});
  rt.input().MoveTo({100, 100});
  rt.input().PressHere();
  rt.input().MoveTo({300, 300});
  ASSERT_EQ(rt.input().Dragged(), "obj_item");
  // No handler is running here, so the switch is complete when the call returns. The drop handler
  // saw level count 0, which proves that the piece was let go before the new level was counted.
  ASSERT_TRUE(rt.RequestLevelSwitch("next.Start('x');"));
  EXPECT_EQ(drops, std::vector<std::string>{"100,100 in level 0"});
  EXPECT_EQ(rt.LevelCount(), 1);
  EXPECT_TRUE(rt.input().Dragged().empty());
}

TEST_F(RuntimeTest, CheatKeysReachTheGameOnlyInACheaterBuild) {
  int keys = 0;
  rt.bus().Subscribe(rt::msg::kCheatKey, [&](const std::string&, const rt::Value&) { ++keys; });
  // The result tells whether the message was passed on. Both runtimes feed the same counter, so
  // the final 1 can only come from the cheater one.
  EXPECT_FALSE(rt.SendPlatform(rt::msg::kCheatKey, {{"key", 112}}));
  EXPECT_EQ(keys, 0);
  rt::Options o = TestOptions();
  o.cheater = true;
  rt::Runtime cheater(o);
  cheater.bus().Subscribe(rt::msg::kCheatKey, [&](const std::string&, const rt::Value&) { ++keys; });
  EXPECT_TRUE(cheater.SendPlatform(rt::msg::kCheatKey, {{"key", 112}}));
  EXPECT_EQ(keys, 1);
}

TEST_F(RuntimeTest, TextEditTypingKeepsWholeCharactersWithinTheLimit) {
  auto* edit = rt.scene().Create("edt_name");
  edit->mutable_extra().max_length = 3;
  rt.input().Focus("edt_name");
  // The limit of 3 counts characters, not bytes: each of these letters takes two bytes in UTF-8,
  // so the text kept is six bytes long and the "!" is dropped. Backspace must likewise take off
  // both bytes of the last letter.
  EXPECT_TRUE(rt.input().Type("Жук!"));
  EXPECT_EQ(edit->extra().text, "Жук");
  EXPECT_TRUE(rt.input().Backspace());
  EXPECT_EQ(edit->extra().text, "Жу");
}

TEST_F(RuntimeTest, APressOnATextFieldGivesItTheTypingAndEnterRunsItsHandler) {
  rt.scene().Create("edt_line")->mutable_extra().input_rect = rt::Rect{-50, -10, 100, 20};
  int entered = 0;
  rt.O("edt_line").SetHandler(rt::InputEvent::Enter_Key, [&](const rt::Pointer&) { ++entered; });
  EXPECT_FALSE(rt.input().Type("x")) << "nothing has the focus yet";
  // The field has no press handler, so the outcome is NoHandler, yet the press still gives it the
  // focus; the typing that follows depends on that.
  EXPECT_EQ(rt.input().Press("edt_line").result, rt::Delivery::NoHandler);
  EXPECT_TRUE(rt.input().Type("go"));
  EXPECT_TRUE(rt.input().EnterKey());
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(rt.O("edt_line").Text(), "go");
}

TEST_F(RuntimeTest, ScreenshotRequestsAreSavedAtTheNextFrameOrHeldUntilAnswered) {
  std::vector<std::string> saved;
  rt.bus().Subscribe(rt::msg::kScreenshotSaved,
                     [&](const std::string&, const rt::Value& p) { saved.push_back(rt::Str(rt::At(p, "path"))); });
  rt.Call([&] { rt.bus().Send(rt::msg::kScreenshot); });
  EXPECT_TRUE(saved.empty()) << "never inside the request";
  // 0.02 s is a little more than one frame of 1/60 s, enough for the request to be answered.
  rt.Advance(0.02);
  EXPECT_EQ(saved, (std::vector<std::string>{"screenshots/screenshot_001.png"}));

  // While held, requests pile up however long the clock runs. Answering returns how many there
  // were, here 2, and ends the hold. File names go by the running number of the request, so the
  // fourth is saved as 004.
  rt.screenshots().hold = true;
  rt.Call([&] { rt.bus().Send(rt::msg::kScreenshot); });
  rt.Call([&] { rt.bus().Send(rt::msg::kScreenshot); });
  rt.Advance(10);
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_EQ(rt.screenshots().held, 2);
  EXPECT_EQ(rt.AnswerScreenshots(), 2);
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_EQ(rt.AnswerScreenshots(), 0);
  EXPECT_EQ(rt.screenshots().requested, 3);
  // Answering by hand hands the requests back to the platform.
  rt.Call([&] { rt.bus().Send(rt::msg::kScreenshot); });
  rt.Advance(0.02);
  EXPECT_EQ(saved.back(), "screenshots/screenshot_004.png");
}

TEST_F(RuntimeTest, GridCornersAreSetOneByOne) {
  rt.scene().Create("grd_band");
  // Setting corner 2 first makes the list three long, with corners 0 and 1 at 0,0; corner 0 is
  // then overwritten and corner 1 keeps the filler. An index of about a million must not make the
  // list grow in the same way.
  rt.O("grd_band").SetGridPoint(2, {5, 6}).SetGridPoint(0, {1, 2});
  EXPECT_EQ(rt.O("grd_band").GridPoints(), (std::vector<rt::Vec2>{{1, 2}, {0, 0}, {5, 6}}));
  EXPECT_EQ(rt.scene().GetProp("grd_band", "grid_points").dump(), "[[1.0,2.0],[0.0,0.0],[5.0,6.0]]");
  rt.O("grd_band").SetGridPoint(1u << 20, {9, 9});
  EXPECT_EQ(rt.O("grd_band").GridPoints().size(), 3u) << "an index far past the corners is refused";
}

}  // namespace

namespace {

TEST(StrictMode, AMisspeltObjectNameIsAnErrorButADeletedOneIsNot) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.strict = true;
  rt::Runtime rt(o);
  rt.scene().Create("spr_known");
  // The name stays known after the object is deleted, so a late call on it is harmless. Only a
  // name that was not created at all, such as the misspelt one, counts as an error.
  rt.scene().Delete("spr_known");
  rt.O("spr_known").SetAlpha(0.5);
  EXPECT_TRUE(rt.StrictErrors().empty());
  rt.O("spr_knwon").SetAlpha(0.5);
  ASSERT_EQ(rt.StrictErrors().size(), 1u);
  EXPECT_NE(rt.StrictErrors()[0].find("spr_knwon"), std::string::npos);
}

// A step passed over for its missing object is traced; in strict mode a name that no scene of
// the level declared fails too, one deleted on the way does not.
TEST(StrictMode, AStepPassedOverForAnUndeclaredObjectIsAnError) {
  for (bool strict : {false, true}) {
    rt::Options o;
    o.data_dir = TEST_DATA_DIR;
    o.strict = strict;
    rt::Runtime rt(o);
    rt.scene().Create("anm_known");
    rt.scene().Delete("anm_known");
    rt::TraceMissing(rt, "anm_known", "no frame animation 'anm_known' to play");
    EXPECT_TRUE(rt.StrictErrors().empty());
    rt::TraceMissing(rt, "anm_never", "no frame animation 'anm_never' to play");
    ASSERT_EQ(rt.StrictErrors().size(), strict ? 1u : 0u);
    if (strict) {
      EXPECT_NE(rt.StrictErrors()[0].find("anm_never"), std::string::npos);
    }
    int traced = 0;
    // Adds 1 for each line that has the text. Both steps must be traced with strict mode on or
    // off; strict mode only decides whether the unknown name is an error as well.
    for (const std::string& line : rt.trace().Lines()) traced += line.find("to play") != std::string::npos;
    EXPECT_EQ(traced, 2);
  }
}

}  // namespace
