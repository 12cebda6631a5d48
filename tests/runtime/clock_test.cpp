/*
 * Runs rt::Clock inside a complete rt::Runtime and checks what its animations, timers, videos,
 * particles and flights do to scene objects. A test makes objects by name, starts runs on them,
 * moves time by Advance or Settle, then compares object fields and a log of "tag@time" entries
 * written by the triggers. Time moves just when a test moves it, so expected times can be worked
 * out by hand. The fixture holds one runtime per test, and two derived fixtures add a flight scene
 * and a set of runners for the level's pause.
 */
#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace {

using rt::Key;
using rt::Kind;
using rt::Prop;

// rt_ has to be declared before clock_ and scene_: members are initialised in declaration order,
// and both references are taken from it.
class ClockTest : public ::testing::Test {
 protected:
  rt::Runtime rt_;
  rt::Clock& clock_ = rt_.clock();
  rt::Scene& scene_ = rt_.scene();
  std::vector<std::string> log_;

  // Hands on the pointer the scene returns. EXPECT_NE marks the test failed without leaving the
  // function, so a failed Create still gives the caller a null.
  rt::Object* Make(const std::string& name, Kind kind = Kind::Sprite, const std::string& parent = "") {
    rt::Object* o = scene_.Create(name, parent, kind);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  // Looks the name up afresh on each call, which matters in tests that delete an object and make
  // another of the same name. The object must exist, as the result of Find is dereferenced
  // unchecked.
  rt::Object& Get(const std::string& name) { return *scene_.Find(name); }
  // A trigger that notes its tag and the time it fired at.
  rt::Callback Log(const std::string& tag) {
    // The tag is captured by value because the trigger runs after Log has returned. Now() is read
    // when the trigger fires, so an entry shows the moment of firing and not the moment of
    // scheduling.
    return [this, tag] { log_.push_back(tag + "@" + Time(clock_.Now())); };
  }
  // The %g format keeps six significant digits and drops trailing zeros, so 2.0 gives "2" and a
  // sum like 0.30000000000000004 gives "0.3". Log entries can therefore be compared as exact
  // strings in spite of rounding in the clock.
  static std::string Time(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", t);
    return buf;
  }
  // Builds two one-value keys, at 0 and at the given seconds. The interpolation kind goes on the
  // first key, since the key that starts a segment decides its shape; the kind of the last key has
  // no segment to act on.
  static std::vector<Key> Line(double from, double to, double seconds, int interp = 0) {
    return {Key{0, interp, {from}}, Key{seconds, 0, {to}}};
  }
};

// ---- properties and interpolation ----

TEST(ClockProps, NamesAndArities) {
  struct Case {
    const char* name;
    Prop prop;
    int arity;
  };
  const Case cases[] = {
      {"x", Prop::X, 1},
      {"y", Prop::Y, 1},
      {"pos", Prop::Pos, 2},
      {"z", Prop::Z, 1},
      {"alpha", Prop::Alpha, 1},
      {"scale_x", Prop::ScaleX, 1},
      {"scale_y", Prop::ScaleY, 1},
      {"scale", Prop::Scale, 2},
      {"angle", Prop::Angle, 1},
      {"color", Prop::Color, 3},
      {"font_size", Prop::FontSize, 1},
      {"font_color", Prop::FontColor, 3},
      {"offset_y", Prop::OffsetY, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(rt::PropFromName(c.name), c.prop);
    EXPECT_STREQ(rt::PropName(c.prop), c.name);
    EXPECT_EQ(rt::PropArity(c.prop), c.arity);
  }
  // A name without a property gives an empty optional, and so does the empty name.
  EXPECT_FALSE(rt::PropFromName("width").has_value());
  EXPECT_FALSE(rt::PropFromName("").has_value());
}

TEST_F(ClockTest, InterpolationKindsShapeTheSegment) {
  struct Case {
    int interp;
    double u;
    double expected;
  };
  // The expected values follow u*u for kind 1, 1-(1-u)*(1-u) for kind 2 and 3u*u-2u*u*u for kind
  // 3. At u = 0.25 that makes 0.0625, 1-0.5625 = 0.4375 and 0.1875-0.03125 = 0.15625.
  const Case cases[] = {
      {0, 0.5, 0.5},     {1, 0.5, 0.25},     {2, 0.5, 0.75},  {3, 0.5, 0.5},    {0, 0.25, 0.25}, {1, 0.25, 0.0625},
      {2, 0.25, 0.4375}, {3, 0.25, 0.15625}, {7, 0.25, 0.25}, {-1, 0.25, 0.25},  // unknown kinds are linear
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.interp) + " at " + Time(c.u));
    EXPECT_DOUBLE_EQ(rt::Ease(c.interp, c.u), c.expected);
    EXPECT_DOUBLE_EQ(rt::Ease(c.interp, 0), 0);
    EXPECT_DOUBLE_EQ(rt::Ease(c.interp, 1), 1);

    // Kind and position together make the name unique, so each case animates a fresh object in the
    // shared scene.
    const std::string name = "obj" + std::to_string(c.interp) + "_" + Time(c.u);
    Make(name);
    const double t0 = clock_.Now();
    clock_.Animate(name, Prop::X, Line(0, 100, 2, c.interp));
    // The segment lasts 2 s, so 2*u seconds reach the fraction u: for u = 0.25 the clock moves 0.5
    // s, and kind 1 puts x at 100*0.0625 = 6.25.
    clock_.Advance(2 * c.u);
    EXPECT_NEAR(Get(name).x, 100 * c.expected, 1e-9);
    clock_.Settle();
    EXPECT_DOUBLE_EQ(Get(name).x, 100);
    // Settle moves on by just what is left of the run, here 2-2*u, and stops at its end.
    EXPECT_DOUBLE_EQ(clock_.Now() - t0, 2);
  }
}

// Started at any time, an animation ends on its last key exactly, so code can test the value.
TEST_F(ClockTest, AnimationEndsExactlyOnItsLastKey) {
  Make("plane");
  for (double start : {0.6, 1.7, 3.05}) {
    SCOPED_TRACE(Time(start));
    clock_.Advance(start - clock_.Now());
    clock_.Animate("plane", Prop::X, Line(0, -512, 1.024));
    clock_.Advance(1.1);
    // The 1.1 s step goes past the 1.024 s end, and EXPECT_EQ allows no rounding at all: a value
    // merely interpolated close to -512 would fail.
    EXPECT_EQ(Get("plane").x, -512);
    clock_.Animate("plane", Prop::X, Line(-512, 0, 1.024));
    clock_.Advance(1.1);
    EXPECT_EQ(Get("plane").x, 0);
  }
}

TEST_F(ClockTest, KeysAreSortedPaddedAndTheStartKeyShapesItsSegment) {
  rt::Object* o = Make("box");
  // Values that differ from the first key, so the checks after Animate can tell that this key was
  // applied without any Advance.
  o->x = 7;
  o->y = 9;
  // Given out of order; the middle key leaves out y, which then holds the first key's y.
  clock_.Animate("box", Prop::Pos, {Key{2, 0, {40, 80, 999}}, Key{0, 1, {0, 0}}, Key{1, 0, {20}}});
  EXPECT_DOUBLE_EQ(o->x, 0);  // the first key applies at once
  EXPECT_DOUBLE_EQ(o->y, 0);
  // Sorted by time the keys are (0,0), (20,0) and (40,80); the 999 exceeds the two values of Pos
  // and has no effect. Halfway through the first segment the ease in gives x = 20*0.25 = 5.
  clock_.Advance(0.5);  // ease in on the first segment
  EXPECT_DOUBLE_EQ(o->x, 5);
  EXPECT_DOUBLE_EQ(o->y, 0);
  // Now at 1.5 s, halfway from (20,0) to (40,80), which gives (30,40). The first key's ease in
  // must not carry over, or x would be 25.
  clock_.Advance(1.0);  // linear on the second
  EXPECT_DOUBLE_EQ(o->x, 30);
  EXPECT_DOUBLE_EQ(o->y, 40);
  clock_.Advance(10);
  EXPECT_DOUBLE_EQ(o->x, 40);
  EXPECT_DOUBLE_EQ(o->y, 80);
  EXPECT_FALSE(clock_.IsAnimating("box"));

  // A key with no values at all keeps the object's current colour.
  o->mutable_extra().color = {0.2, 0.4, 0.6};
  // The empty first key is filled from the object, so halfway to 1 red is 0.2+0.8*0.5 = 0.6 and
  // blue is 0.6+0.4*0.5 = 0.8.
  clock_.Animate("box", Prop::Color, {Key{0, 0, {}}, Key{1, 0, {1, 1, 1}}});
  clock_.Advance(0.5);
  EXPECT_DOUBLE_EQ(o->extra().color.r, 0.6);
  EXPECT_DOUBLE_EQ(o->extra().color.b, 0.8);
}

TEST_F(ClockTest, EveryPropertyWritesItsFields) {
  rt::Object* o = Make("all", Kind::Text);
  // A single key at time 0 is written by Animate itself, so the checks below need no Advance.
  clock_.Animate("all", Prop::Z, {Key{0, 0, {3}}});
  clock_.Animate("all", Prop::Alpha, {Key{0, 0, {0.5}}});
  clock_.Animate("all", Prop::Scale, {Key{0, 0, {2, 3}}});
  clock_.Animate("all", Prop::Angle, {Key{0, 0, {90}}});
  clock_.Animate("all", Prop::FontSize, {Key{0, 0, {18}}});
  clock_.Animate("all", Prop::FontColor, {Key{0, 0, {0.1, 0.2, 0.3}}});
  EXPECT_DOUBLE_EQ(o->z, 3);
  EXPECT_DOUBLE_EQ(o->alpha, 0.5);
  EXPECT_DOUBLE_EQ(o->scale_x, 2);
  EXPECT_DOUBLE_EQ(o->scale_y, 3);
  EXPECT_DOUBLE_EQ(o->angle, 90);
  EXPECT_DOUBLE_EQ(o->extra().font_size, 18);
  EXPECT_EQ(o->extra().font_color, (rt::Color{0.1, 0.2, 0.3}));
  // The two-value Scale has set both fields to 2 and 3; the one-value ScaleY must then change
  // scale_y and leave scale_x at 2.
  clock_.Animate("all", Prop::ScaleY, {Key{0, 0, {5}}});
  EXPECT_DOUBLE_EQ(o->scale_x, 2);
  EXPECT_DOUBLE_EQ(o->scale_y, 5);
}

// ---- replacing and stopping ----

TEST_F(ClockTest, ReplacingAnAnimationDropsTheOldTrigger) {
  Make("a");
  clock_.Animate("a", Prop::X, Line(0, 100, 1), Log("old"));
  clock_.Advance(0.5);
  // The replacement starts at 0.5 and lasts 1 s, so it ends at 1.5. At 1.0, where the first run
  // would have ended, it is halfway and x is 5.
  clock_.Animate("a", Prop::X, Line(0, 10, 1), Log("new"));
  // The key of a run is object and property together: a second Animate on the same pair replaces
  // the entry instead of adding one.
  EXPECT_EQ(clock_.AnimationCount(), 1u);
  clock_.Advance(0.5);  // the old end time: nothing fires, the new one keeps going
  EXPECT_TRUE(log_.empty());
  EXPECT_DOUBLE_EQ(Get("a").x, 5);
  clock_.Settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"new@1.5"}));

  // Another property of the same object is no replacement.
  clock_.Animate("a", Prop::X, Line(0, 1, 1), Log("x"));
  clock_.Animate("a", Prop::Y, Line(0, 1, 1), Log("y"));
  clock_.Settle();
  // One entry from before plus one each for X and Y, as both of these runs reach their end.
  EXPECT_EQ(log_.size(), 3u);
}

TEST_F(ClockTest, StopKeepsTheValueAndFiresNothing) {
  Make("a");
  clock_.Animate("a", Prop::X, Line(0, 100, 1), Log("x"));
  clock_.Animate("a", Prop::Alpha, Line(1, 0, 1), Log("alpha"));
  clock_.Advance(0.3);
  clock_.Stop("a", Prop::X);
  EXPECT_NEAR(Get("a").x, 30, 1e-9);
  EXPECT_FALSE(clock_.IsAnimating("a", Prop::X));
  // Stop takes just the named property, so the alpha run goes on and IsAnimating without a
  // property still answers true.
  EXPECT_TRUE(clock_.IsAnimating("a"));
  clock_.Advance(0.2);
  clock_.StopAll("a");
  // Alpha has run 0.3+0.2 = 0.5 s of its way from 1 to 0, so StopAll leaves it at 0.5.
  EXPECT_NEAR(Get("a").alpha, 0.5, 1e-9);
  EXPECT_FALSE(clock_.IsAnimating("a"));
  EXPECT_FALSE(clock_.Pending());
  clock_.Advance(5);
  EXPECT_NEAR(Get("a").x, 30, 1e-9);
  EXPECT_TRUE(log_.empty());
  clock_.Stop("a", Prop::X);  // nothing left to stop
  // A name that has no object is accepted and does nothing.
  clock_.StopAll("nobody");
}

TEST_F(ClockTest, DeletedObjectDropsItsAnimationSilently) {
  Make("gone");
  Make("kept");
  clock_.Animate("gone", Prop::X, Line(0, 100, 1), Log("gone"));
  clock_.Animate("kept", Prop::X, Line(0, 100, 1), Log("kept"));
  clock_.Advance(0.5);
  scene_.Delete("gone");
  // Both runs would have ended at 1. The deleted one neither fires nor stays in the list, so the
  // count below falls to zero once the kept one is done.
  clock_.Settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"kept@1"}));
  EXPECT_EQ(clock_.AnimationCount(), 0u);
}

TEST_F(ClockTest, ReparentingKeepsTheAnimation) {
  Make("holder");
  Make("a");
  clock_.Animate("a", Prop::X, Line(0, 100, 1), Log("end"));
  clock_.Advance(0.5);
  // ASSERT is used because the rest means nothing if the move fails. The run belongs to the
  // object, not to its place in the tree, so it carries on to its last key under the new parent.
  ASSERT_TRUE(scene_.Attach("a", "holder"));
  clock_.Settle();
  EXPECT_DOUBLE_EQ(Get("a").x, 100);
  EXPECT_EQ(log_.size(), 1u);
}

// A walker moved under another parent mid-walk and then stopped there: it stands where the stop
// found it, in its new parent's space, and its end trigger never runs.
TEST_F(ClockTest, StopAfterReparentingEndsWhereItStandsWithoutTrigger) {
  Make("layer");
  Make("crop", Kind::Plain, "layer");
  Make("walker", Kind::Sprite, "layer");
  clock_.Animate("walker", Prop::Pos, {Key{0, 0, {0, 100}}, Key{1, 0, {100, 100}}, Key{2, 0, {100, 0}}}, Log("end"));
  clock_.Advance(0.5);
  ASSERT_TRUE(scene_.Attach("walker", "crop"));
  EXPECT_TRUE(clock_.IsAnimating("walker", Prop::Pos));
  // At 1.5 s the walker is halfway through the second segment, from (100,100) to (100,0), hence
  // (100,50). The move at 0.5 s has neither restarted the run nor shifted its keys.
  clock_.Advance(1);
  EXPECT_NEAR(Get("walker").x, 100, 1e-9);
  EXPECT_NEAR(Get("walker").y, 50, 1e-9);
  clock_.Stop("walker", Prop::Pos);
  // Nothing is pending after the stop, so Settle leaves the clock at 1.5. That is why the
  // one-second run started below ends at 2.5.
  clock_.Settle();
  EXPECT_NEAR(Get("walker").y, 50, 1e-9);
  EXPECT_EQ(Get("walker").parent, "crop");
  EXPECT_TRUE(log_.empty());
  // Started again after the stop, it runs to its end as any other.
  clock_.Animate("walker", Prop::Pos, Line(0, 10, 1), Log("again"));
  clock_.Settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"again@2.5"}));
}

// ---- time order ----

TEST_F(ClockTest, TriggersFireInTimeOrderWithTiesInStartOrder) {
  Make("anim");
  Make("watch");
  Make("timer", Kind::Timer);
  // Started first but due last: the due time decides the order, and the order of starting counts
  // just between equal due times.
  clock_.After(3, Log("after3"));
  clock_.TimerStart("timer", 2);
  clock_.Animate("anim", Prop::X, Line(0, 1, 1), [this] {
    log_.push_back("anim@" + Time(clock_.Now()));
    clock_.After(0.2, Log("inner"));  // due inside the same step, before the ties below
  });
  // The three ties at 1.5 mix delayed calls with an animation, which shows that one start order
  // holds across the different sorts of run.
  clock_.After(1.5, Log("tie1"));
  clock_.Animate("watch", Prop::X, Line(0, 100, 1.5), Log("tie2"));
  clock_.After(1.5, Log("tie3"));
  // Each trigger sees the others' values at its own time.
  clock_.Animate("watch", Prop::Y, Line(0, 100, 4));
  // A value the animation can't reach, so a timer that didn't fire would be noticed in the final
  // check.
  double y_at_timer = -1;
  Get("timer").mutable_extra().on_end = [&] {
    y_at_timer = Get("watch").y;
    log_.push_back("timer@" + Time(clock_.Now()));
  };

  // One step covers every due time, so the clock has to stop at each on the way. The timer fires
  // at 2 and must see y at 100*2/4 = 50, not the 100 it has at the end of the step.
  clock_.Advance(10);
  EXPECT_EQ(log_, (std::vector<std::string>{"anim@1", "inner@1.2", "tie1@1.5", "tie2@1.5", "tie3@1.5", "timer@2",
                                            "after3@3"}));
  EXPECT_DOUBLE_EQ(y_at_timer, 50);
  EXPECT_DOUBLE_EQ(clock_.Now(), 10);
  EXPECT_DOUBLE_EQ(Get("watch").y, 100);
}

TEST_F(ClockTest, TriggerStartsAnAnimationDueInTheSameStep) {
  Make("a");
  clock_.Animate("a", Prop::X, Line(0, 10, 1), [this] {
    log_.push_back("first@" + Time(clock_.Now()));
    // Replaces the very run whose trigger is executing. The new run counts from the trigger's own
    // time of 1, not from the end of the step at 5, so it ends at 2 within the same Advance.
    clock_.Animate("a", Prop::X, Line(10, 20, 1), Log("second"));
  });
  clock_.Advance(5);
  EXPECT_EQ(log_, (std::vector<std::string>{"first@1", "second@2"}));
  EXPECT_DOUBLE_EQ(Get("a").x, 20);
  EXPECT_FALSE(clock_.Pending());
}

TEST_F(ClockTest, ZeroDelayTriggersFireWithinTheStep) {
  clock_.After(0, Log("now"));
  // A negative delay counts as zero: the call fires at the current time, and after the one
  // scheduled before it.
  clock_.After(-3, Log("negative"));
  // A step of no length still fires what is already due.
  clock_.Advance(0);
  EXPECT_EQ(log_, (std::vector<std::string>{"now@0", "negative@0"}));
  clock_.Advance(-1);  // time never runs back
  EXPECT_DOUBLE_EQ(clock_.Now(), 0);
}

TEST_F(ClockTest, EndlessZeroRearmIsCappedPerFrame) {
  Make("loop", Kind::Timer);
  int fired = 0;
  Get("loop").mutable_extra().on_end = [&] {
    ++fired;
    // Due again at the same instant, so time alone would never get past this timer; the cap on
    // triggers per frame is what lets Advance return.
    clock_.TimerStart("loop", 0);
  };
  clock_.TimerStart("loop", 0);
  clock_.Advance(1);
  EXPECT_GT(fired, 0);
  EXPECT_TRUE(rt_.trace().Contains("triggers in one frame"));
  // Cutting the triggers short doesn't cut the time: the clock still reaches the end of the step.
  EXPECT_DOUBLE_EQ(clock_.Now(), 1);
  const int after_first = fired;
  EXPECT_LT(clock_.Settle(), 1.0);  // ends despite the timer being pending forever
  // The next call gets a new budget and takes up the same timer again.
  EXPECT_GT(fired, after_first);
}

// A timer re-arming every nanosecond: each frame fires a bounded number of its triggers, says so
// once a call, and the next frame goes on with it.
TEST_F(ClockTest, ARunawayTimerIsBoundedPerFrame) {
  Make("tmr_runaway", Kind::Timer);
  int fired = 0;
  Get("tmr_runaway").mutable_extra().on_end = [&] {
    ++fired;
    clock_.TimerStart("tmr_runaway", 1e-9);
  };
  struct Case {
    const char* what;
    std::function<void()> call;
    // Expected triggers are this number times kMaxTriggersPerCall. Advance(0.05, 1.0 / 60) is cut
    // into three frames with a budget each, while Advance(60) without a frame length is one single
    // frame.
    int budgets;      // frames cut by the budget
    double advanced;  // the time the call moves on (negative: not checked)
  } cases[] = {
      {"settle", [&] { clock_.Settle(); }, 1, -1},
      {"three frames", [&] { clock_.Advance(0.05, 1.0 / 60); }, 3, 0.05},
      {"one long advance", [&] { clock_.Advance(60); }, 1, 60},
  };
  // Started once for the whole table: the timer keeps itself going, so each case picks up what the
  // one before it left pending.
  clock_.TimerStart("tmr_runaway", 1e-9);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing trace and counter makes the checks cover this call alone. The trace must then hold
    // exactly one notice, even for the case where three frames run out of budget.
    rt_.trace().Clear();
    fired = 0;
    const double before = clock_.Now();
    c.call();
    EXPECT_EQ(fired, c.budgets * rt::Clock::kMaxTriggersPerCall);
    const auto& lines = rt_.trace().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("triggers in one frame") != std::string::npos; }),
              1);
    if (c.advanced >= 0) {
      EXPECT_NEAR(clock_.Now() - before, c.advanced, 1e-9);
    }
    // Running out of budget postpones the timer and doesn't drop it.
    EXPECT_TRUE(clock_.TimerRunning("tmr_runaway")) << "the rest waits for the next frame";
  }
}

// A burst of triggers that spends one frame's budget leaves the later frames of the same wait
// whole: what is due later fires on time.
TEST_F(ClockTest, ABurstSpendsOnlyItsFrame) {
  Make("tmr_burst", Kind::Timer);
  Make("tmr_later", Kind::Timer)->mutable_extra().on_end = Log("later");
  int fired = 0;
  Get("tmr_burst").mutable_extra().on_end = [&] {
    // The counter goes up before the test, so the last firing doesn't re-arm and the total is
    // exactly the limit. That limit lies 50000 above the budget, more than a single frame may
    // fire.
    if (++fired < rt::Clock::kMaxTriggersPerCall + 50000) clock_.TimerStart("tmr_burst", 1e-6);
  };
  clock_.TimerStart("tmr_burst", 0.5);
  clock_.TimerStart("tmr_later", 10);
  clock_.Advance(20, 1.0 / 60);
  EXPECT_EQ(fired, rt::Clock::kMaxTriggersPerCall + 50000);
  // The later timer fires at its due time of 10 and isn't held up by what the burst used.
  EXPECT_EQ(log_, (std::vector<std::string>{"later@10"}));
}

// Steps that add up to a due time meet it, however the time is cut.
TEST_F(ClockTest, DueTimesAreMetHoweverTimeIsCut) {
  struct Case {
    const char* what;
    double due;
    std::vector<double> steps;
    double frame;  // steps are advanced frame by frame when set
  };
  // The head is taken by value and extended, so repeat({0.5}, 0.3, 10) gives eleven steps that add
  // up to 3.5.
  auto repeat = [](std::vector<double> head, double step, int n) {
    for (int i = 0; i < n; ++i) head.push_back(step);
    return head;
  };
  // Sums of decimal steps miss their target in binary: eight times 0.1 makes 0.7999999999999999, a
  // hair under 0.8. The clock has to count such a due time as met on the last step.
  const Case cases[] = {
      {"0.5 then ten 0.3", 3.5, repeat({0.5}, 0.3, 10), 0},
      {"0.5 then ten 0.3, in frames", 3.5, repeat({0.5}, 0.3, 10), 1.0 / 60},
      {"eight 0.1", 0.8, repeat({}, 0.1, 8), 0},
      {"three thirds", 1.0, repeat({}, 1.0 / 3, 3), 0},
      {"sixty sixtieths", 1.0, repeat({}, 1.0 / 60, 60), 0},
      {"a thousand milliseconds", 1.0, repeat({}, 0.001, 1000), 0},
      {"0.7, 0.6, 0.7", 2.0, {0.7, 0.6, 0.7}, 0},
      {"one step", 2.5, {2.5}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A runtime of its own for each case, so time starts at 0 and the sum of the steps can be
    // compared with the due time directly.
    rt::Runtime r;
    rt::Clock& clock = r.clock();
    r.scene().Create("tmr_due", "", Kind::Timer);
    int fired = 0;
    r.scene().Find("tmr_due")->mutable_extra().on_end = [&] { ++fired; };
    clock.TimerStart("tmr_due", c.due);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // Checked before each step, so the tolerance can't be too generous either: after 999 steps
      // of a millisecond, at 0.999, a timer due at 1 must still be waiting.
      EXPECT_EQ(fired, 0) << "fired early, before step " << i;
      clock.Advance(c.steps[i], c.frame);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(clock.Now(), c.due, 1e-6);
    EXPECT_FALSE(clock.TimerRunning("tmr_due"));
  }
}

// Deleting an object drops everything that runs on it: nothing of it fires later, and a new
// object of the same name starts with nothing running.
TEST_F(ClockTest, DeleteDropsEverythingThatRunsOnTheObject) {
  // The target of the flight case lies at 500, so a flight that outlived its object would pull the
  // new object's x away from 0.
  Make("slot", Kind::Sprite)->x = 500;
  struct Case {
    const char* name;
    Kind kind;
    std::function<void(const std::string&)> start;
  };
  const Case cases[] = {
      {"tmr_x", Kind::Timer, [&](const std::string& n) { clock_.TimerStart(n, 1); }},
      {"anm_x", Kind::FrameAnim,
       [&](const std::string& n) {
         // Starts at frame 5 and shows ten frames at ten a second, so it lasts 1 s. A run that
         // survived would also show in the new object's frame, which must be 0.
         Get(n).mutable_extra().sequences["s"] = rt::Sequence{5, 10, 10};
         clock_.PlaySequence(n, "s", false, Log("old " + n));
       }},
      {"vid_x", Kind::Video, [&](const std::string& n) { clock_.VideoPlay(n, false, Log("old " + n)); }},
      {"fx_x", Kind::Particles, [&](const std::string& n) { clock_.ParticlesStart(n, 1, Log("old " + n)); }},
      {"spr_x", Kind::Sprite,
       [&](const std::string& n) { clock_.Animate(n, Prop::X, Line(0, 100, 1), Log("old " + n)); }},
      {"spr_f", Kind::Sprite,
       [&](const std::string& n) { clock_.Fly(rt::FlightKind::SceneToInventory, n, "slot", {}, Log("old " + n)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Make(c.name, c.kind)->mutable_extra().on_end = Log("old " + std::string(c.name));
    c.start(c.name);
    // A quarter of a second leaves the one-second runs in the middle when their object is deleted.
    clock_.Advance(0.25);
    scene_.Delete(c.name);
    rt::Object* fresh = Make(c.name, c.kind);
    // The new object gets a trigger with a different tag. A leftover timer that found its object
    // by name would call this one and be caught, too.
    fresh->mutable_extra().on_end = Log("new " + std::string(c.name));
    EXPECT_FALSE(clock_.TimerRunning(c.name));
    EXPECT_FALSE(clock_.IsAnimating(c.name));
    EXPECT_FALSE(clock_.IsFlying(c.name));
    clock_.Advance(3);
    // GoogleTest evaluates the streamed message just when the check fails, which means the log has
    // an entry, so front() is not called on an empty vector.
    EXPECT_TRUE(log_.empty()) << log_.front();
    EXPECT_FALSE(Get(c.name).extra().running);
    EXPECT_EQ(Get(c.name).frame, 0);
    EXPECT_EQ(Get(c.name).x, 0);
    EXPECT_FALSE(Get(c.name).extra().emitting);
    // And gone for good: a deleted run never fires either.
    c.start(c.name);
    scene_.Delete(c.name);
    clock_.Advance(3);
    EXPECT_TRUE(log_.empty()) << log_.front();
  }
  EXPECT_FALSE(clock_.Pending());
}

TEST_F(ClockTest, ExceptionInTriggerIsReportedAndTimeGoesOn) {
  clock_.After(1, [] { throw std::runtime_error("boom"); });
  clock_.After(2, Log("later"));
  // The exception ends in the clock, which notes it in the trace with its text and goes on to the
  // call due at 2.
  EXPECT_NO_THROW(clock_.Advance(3));
  EXPECT_TRUE(rt_.trace().Contains("script error"));
  EXPECT_TRUE(rt_.trace().Contains("boom"));
  EXPECT_EQ(log_, (std::vector<std::string>{"later@2"}));
}

TEST_F(ClockTest, CancelledCallNeverFires) {
  uint64_t id = clock_.After(1, Log("cancelled"));
  clock_.After(2, Log("kept"));
  clock_.Cancel(id);
  clock_.Cancel(987654);  // unknown ids are ignored
  // Settle returns the time it moved. It runs to the remaining call at 2, and the cancelled one
  // leaves no entry in the log.
  EXPECT_DOUBLE_EQ(clock_.Settle(), 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"kept@2"}));
}

// ---- timers ----

TEST_F(ClockTest, TimerCountsDownAndFires) {
  rt::Object* t = Make("t", Kind::Timer);
  t->mutable_extra().duration = 5;
  t->mutable_extra().on_end = Log("t");
  // Without a length, TimerStart takes the object's own duration, here 5.
  clock_.TimerStart("t");
  clock_.Advance(2);
  EXPECT_TRUE(clock_.TimerRunning("t"));
  EXPECT_DOUBLE_EQ(clock_.TimerRemaining("t"), 3);
  EXPECT_DOUBLE_EQ(t->extra().elapsed, 2);
  clock_.TimerStart("t");  // restart re-arms from now: ends at 7, once
  // The restart at 2 moves the end from 5 to 7. This step goes to 6, past the first end, and must
  // fire nothing.
  clock_.Advance(4);
  EXPECT_TRUE(log_.empty());
  clock_.Advance(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"t@7"}));
  EXPECT_FALSE(t->extra().running);
  EXPECT_DOUBLE_EQ(clock_.TimerRemaining("t"), 0);

  clock_.TimerStart("t", 1.5);
  clock_.Advance(1);
  // Stopping clears the remaining 0.5 s, and the trigger doesn't run.
  clock_.TimerStop("t");
  EXPECT_FALSE(clock_.TimerRunning("t"));
  EXPECT_DOUBLE_EQ(clock_.TimerRemaining("t"), 0);
  EXPECT_FALSE(clock_.Pending());
  clock_.Advance(5);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ClockTest, TimerRearmsItselfInsideItsTrigger) {
  Make("tick", Kind::Timer);
  Get("tick").mutable_extra().on_end = [this] {
    log_.push_back("tick@" + Time(clock_.Now()));
    // The entry is pushed before the test, so the third firing sees a size of 3 and doesn't
    // re-arm. Each start counts from the trigger's own time, which puts the firings at 1, 2 and 3
    // within one step.
    if (log_.size() < 3) clock_.TimerStart("tick", 1);
  };
  clock_.TimerStart("tick", 1);
  clock_.Advance(10);
  EXPECT_EQ(log_, (std::vector<std::string>{"tick@1", "tick@2", "tick@3"}));
}

TEST_F(ClockTest, TimerDeletesItselfInsideItsTrigger) {
  Make("once", Kind::Timer);
  Get("once").mutable_extra().on_end = [this] {
    // Deletes the object whose on_end is executing. The captured this is read on the next line, so
    // the clock has to keep the callable alive until it returns.
    scene_.Delete("once");
    log_.push_back("deleted");  // the trigger runs on after its object is gone
  };
  clock_.TimerStart("once", 1);
  clock_.Advance(2);
  EXPECT_EQ(log_, (std::vector<std::string>{"deleted"}));
  EXPECT_FALSE(scene_.Exists("once"));
  EXPECT_FALSE(clock_.TimerRunning("once"));
  EXPECT_DOUBLE_EQ(clock_.TimerRemaining("once"), 0);
}

// A timer's trigger that deletes its timer and makes one anew under the same name, or stops and
// restarts it with another trigger: the old trigger's state lives until it returns, the stale
// run never fires, and the new one fires once.
TEST_F(ClockTest, TimerMadeAnewOrRestartedInsideItsTrigger) {
  Make("t", Kind::Timer);
  // The trigger shares ownership of this string. After the reset below the test holds no
  // reference, so reading *held after the Delete works just if the trigger's captures are still
  // alive.
  auto held = std::make_shared<std::string>("first");
  Get("t").mutable_extra().on_end = [this, held] {
    scene_.Delete("t");
    log_.push_back(*held + "@" + Time(clock_.Now()));  // read after its timer went away
    Make("t", Kind::Timer);
    Get("t").mutable_extra().on_end = [this] {
      clock_.TimerStop("t");
      // Assigns over the trigger that is executing, and its captured this is used again
      // afterwards. The 0.5 s count from the firing at 2, so the third entry comes at 2.5.
      Get("t").mutable_extra().on_end = Log("third");
      clock_.TimerStart("t", 0.5);
      log_.push_back("second@" + Time(clock_.Now()));
    };
    // Starts the new timer of the same name at time 1 from inside the old one's trigger. It must
    // fire once, at 2, and the end of the old run must not stop it.
    clock_.TimerStart("t", 1);
  };
  clock_.TimerStart("t", 1);
  held.reset();
  clock_.Advance(10);
  EXPECT_EQ(log_, (std::vector<std::string>{"first@1", "second@2", "third@2.5"}));
  EXPECT_FALSE(clock_.TimerRunning("t"));
  EXPECT_FALSE(clock_.Pending());
}

TEST_F(ClockTest, StopwatchCountsUpUntilStopped) {
  rt::Object* w = Make("sw", Kind::Timer);
  clock_.StopwatchStart("sw");
  clock_.Advance(2.5);
  EXPECT_DOUBLE_EQ(clock_.StopwatchTime("sw"), 2.5);
  EXPECT_DOUBLE_EQ(w->extra().elapsed, 2.5);
  EXPECT_FALSE(clock_.Pending());  // a stopwatch holds no Settle back
  // TimerStop ends a stopwatch as well. Its time stays readable at 2.5, unlike a timer's remaining
  // time, which drops to 0.
  clock_.TimerStop("sw");
  clock_.Advance(3);
  EXPECT_DOUBLE_EQ(clock_.StopwatchTime("sw"), 2.5);
  EXPECT_FALSE(w->extra().running);
}

// ---- frame animations, videos, particles ----

TEST_F(ClockTest, SequencePlaysOnceOrLoops) {
  rt::Object* a = Make("anim", Kind::FrameAnim);
  // First frame 10, four frames, ten a second: after 0.25 s it shows 10+2 = 12, and after 0.4 s it
  // ends and rests on 13.
  a->mutable_extra().sequences["idle"] = rt::Sequence{10, 4, 10};
  a->mutable_extra().sequences["blink"] = rt::Sequence{0, 2, 10};
  clock_.PlaySequence("anim", "idle", false, Log("idle"));
  EXPECT_EQ(a->frame, 10);
  EXPECT_EQ(a->extra().sequence, "idle");
  clock_.Advance(0.25);
  EXPECT_EQ(a->frame, 12);
  EXPECT_TRUE(a->extra().playing);
  clock_.Settle();
  EXPECT_EQ(log_, (std::vector<std::string>{"idle@0.4"}));
  EXPECT_EQ(a->frame, 13);
  EXPECT_FALSE(a->extra().playing);

  clock_.PlaySequence("anim", "", true, Log("never"));  // the first declared one ("blink")
  EXPECT_EQ(a->extra().sequence, "blink");
  clock_.Advance(0.3);
  EXPECT_EQ(a->frame, 1);  // frame 3 wrapped over 2 frames
  // A looping sequence has no end to wait for, so it doesn't count as pending.
  EXPECT_FALSE(clock_.Pending());
  clock_.StopSequence("anim");
  EXPECT_FALSE(a->extra().playing);

  clock_.PlaySequence("anim", "missing", false, Log("missing"));
  EXPECT_TRUE(rt_.trace().Contains("no sequence 'missing'"));
  rt::Object* bare = Make("bare", Kind::FrameAnim);
  clock_.PlaySequence("bare", "", false, Log("bare"));  // no sequences: one frame
  clock_.Settle();
  EXPECT_EQ(bare->frame, 0);
  // The clock stood at 0.4+0.3 = 0.7, so the single frame of an object without sequences lasts
  // 0.04 s.
  EXPECT_EQ(log_.back(), "bare@0.74");
}

TEST_F(ClockTest, VideoEndsOnceAndPauseFreezesIt) {
  rt::Object* v = Make("movie", Kind::Video);
  EXPECT_DOUBLE_EQ(clock_.VideoDuration("movie"), rt::Clock::kDefaultVideoDuration);
  v->mutable_extra().video_duration = 2;
  v->mutable_extra().video_fps = 25;
  clock_.VideoPlay("movie", false, Log("end"));
  clock_.Advance(1);
  EXPECT_EQ(clock_.VideoFrame("movie"), 25);
  // Played 1 s of 2. The five paused seconds don't count, so the end moves from 2 to 7, and the
  // trigger must still be silent after 0.75 of the last second.
  clock_.VideoPause("movie", true);
  clock_.Advance(5);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(clock_.VideoFrame("movie"), 25);
  clock_.VideoPause("movie", false);
  clock_.Advance(0.75);
  EXPECT_TRUE(log_.empty());
  clock_.Advance(0.25);
  EXPECT_EQ(log_, (std::vector<std::string>{"end@7"}));
  EXPECT_FALSE(v->extra().playing);
  // Two seconds at 25 frames a second are frames 0 to 49, and the video rests on the last one.
  EXPECT_EQ(v->frame, 49);
  clock_.Settle();
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ClockTest, VideoSeekStopAndLoop) {
  rt::Object* v = Make("movie", Kind::Video);
  v->mutable_extra().video_duration = 2;
  clock_.VideoSetFrame("movie", 25);  // before play: where it starts
  clock_.VideoPlay("movie", false, Log("seeked"));
  EXPECT_EQ(v->frame, 25);
  // Frame 25 is 1 s into the video, so one of its two seconds is left.
  EXPECT_DOUBLE_EQ(clock_.Settle(), 1);
  clock_.VideoPlay("movie", false, Log("seeked"));  // the seek was used up: from the start
  clock_.VideoSetFrame("movie", 0);                 // while playing: re-arms the end
  EXPECT_DOUBLE_EQ(clock_.Settle(), 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"seeked@1", "seeked@3"}));

  clock_.VideoPlay("movie", false, Log("stopped"));
  clock_.Advance(1);
  clock_.VideoStop("movie");
  EXPECT_FALSE(v->extra().playing);
  clock_.VideoPlay("movie", true, Log("looped"));
  EXPECT_FALSE(clock_.Pending());
  clock_.Advance(2.5);
  // 2.5 s into a two-second loop is 0.5 s into its second pass: 12.5 frames, cut down to 12.
  EXPECT_EQ(v->frame, 12);
  EXPECT_TRUE(v->extra().playing);
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(ClockTest, ParticlesStopAfterTheirDuration) {
  rt::Object* p = Make("sparks", Kind::Particles);
  clock_.ParticlesStart("sparks", 1, Log("sparks"));
  EXPECT_TRUE(p->extra().emitting);
  clock_.Settle();
  EXPECT_FALSE(p->extra().emitting);
  EXPECT_EQ(log_, (std::vector<std::string>{"sparks@1"}));

  clock_.ParticlesStart("sparks", 0, Log("endless"));
  // A duration of 0 emits without end, so nothing is pending and its trigger isn't due at any
  // time.
  EXPECT_FALSE(clock_.Pending());
  clock_.ParticlesStart("sparks", 2, Log("stopped"));
  // Stopping by hand drops the trigger, and the log keeps just its one entry from the first run.
  clock_.ParticlesStop("sparks");
  clock_.Settle();
  EXPECT_FALSE(p->extra().emitting);
  EXPECT_EQ(log_.size(), 1u);
}

// ---- repeat and settle ----

TEST_F(ClockTest, RepeatingAnimationNeverEndsAndSettleReturns) {
  Make("spin");
  clock_.Animate("spin", Prop::Angle, Line(0, 360, 1), Log("never"), true);
  EXPECT_FALSE(clock_.Pending());
  // The repeating run alone gives Settle nothing to wait for, so it returns without moving time.
  EXPECT_DOUBLE_EQ(clock_.Settle(), 0);
  clock_.After(3, Log("done"));
  EXPECT_DOUBLE_EQ(clock_.Settle(), 3);
  clock_.Advance(7.25);
  // The spin began at 0 and the clock is at 3+7.25 = 10.25: ten full turns and a quarter, so 90
  // degrees.
  EXPECT_NEAR(Get("spin").angle, 90, 1e-6);
  EXPECT_TRUE(clock_.IsAnimating("spin", Prop::Angle));
  EXPECT_EQ(log_, (std::vector<std::string>{"done@3"}));

  // A loop of no length plays once instead of spinning in place.
  Make("flat");
  clock_.Animate("flat", Prop::X, {Key{0, 0, {5}}}, Log("flat"), true);
  clock_.Advance(0);
  EXPECT_EQ(log_.back(), "flat@10.25");
  EXPECT_FALSE(clock_.IsAnimating("flat"));
}

TEST_F(ClockTest, SettleStopsAtItsLimit) {
  clock_.After(100, Log("far"));
  EXPECT_DOUBLE_EQ(clock_.Settle(10), 10);
  // Reaching the limit leaves the call in place, still due at 100, so the second Settle has 90 s
  // to go.
  EXPECT_TRUE(clock_.Pending());
  EXPECT_TRUE(log_.empty());
  EXPECT_DOUBLE_EQ(clock_.Settle(), 90);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(ClockTest, ResetDropsEverythingButTime) {
  Make("a");
  Make("t", Kind::Timer);
  Get("t").mutable_extra().on_end = Log("t");
  clock_.Animate("a", Prop::X, Line(0, 1, 1), Log("a"));
  clock_.TimerStart("t", 1);
  clock_.After(1, Log("after"));
  clock_.Advance(0.5);
  clock_.Reset();
  // The clock keeps its 0.5 s while animation, timer and delayed call are all dropped without
  // firing.
  EXPECT_DOUBLE_EQ(clock_.Now(), 0.5);
  EXPECT_FALSE(clock_.Pending());
  EXPECT_EQ(clock_.AnimationCount(), 0u);
  clock_.Advance(5);
  EXPECT_TRUE(log_.empty());
}

// ---- flights ----

class FlightTest : public ClockTest {
 protected:
  void SetUp() override {
    rt::Object* panel = Make("panel");
    panel->x = 100;
    panel->y = 50;
    rt::Object* slot = Make("slot", Kind::Sprite, "panel");
    slot->x = 10;
    slot->y = 20;
    Make("item");
  }
  int arrivals_ = 0;
  rt::Callback Arrive() {
    return [this] { ++arrivals_; };
  }
  // Compares in world space, so the check doesn't depend on the item's parent.
  void ExpectWorldAt(double x, double y) {
    rt::Vec2 p = scene_.WorldPos("item");
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
  }
};

TEST_F(FlightTest, ArrivesOnceAtTheTargetsWorldPosition) {
  rt::FlightOptions opts;
  opts.show = false;
  clock_.Fly(rt::FlightKind::SceneToInventory, "item", "slot", opts, Arrive());
  EXPECT_TRUE(clock_.IsFlying("item"));
  clock_.Advance(rt::Clock::kFlightTime / 2);
  // Halfway in time is halfway in space: 110/2 = 55.
  EXPECT_NEAR(Get("item").x, 55, 1e-9);
  EXPECT_TRUE(Get("item").visible);
  EXPECT_DOUBLE_EQ(clock_.Settle(), rt::Clock::kFlightTime / 2);
  EXPECT_EQ(arrivals_, 1);
  ExpectWorldAt(110, 70);
  // The show option acts on arrival: the item was still visible in mid-flight and is hidden at the
  // end.
  EXPECT_FALSE(Get("item").visible);
  EXPECT_FALSE(clock_.IsFlying("item"));
  clock_.Advance(5);
  EXPECT_EQ(arrivals_, 1);
}

TEST_F(FlightTest, DestinationIsInTheFlyersParentSpace) {
  ASSERT_TRUE(scene_.Attach("item", "panel"));
  clock_.Fly(rt::FlightKind::SceneToInventory, "item", "slot", {}, Arrive());
  clock_.Settle();
  // The item shares the slot's parent here, so the target is the slot's own (10,20). Writing the
  // world position (110,70) into these fields would put the item off by the panel's offset.
  EXPECT_NEAR(Get("item").x, 10, 1e-9);
  EXPECT_NEAR(Get("item").y, 20, 1e-9);
  EXPECT_TRUE(Get("item").visible);
}

TEST_F(FlightTest, KindsTimeAndScale) {
  rt::FlightOptions opts;
  opts.time_reduction = 0.5;
  clock_.Fly(rt::FlightKind::SceneToTaskPanel, "item", "slot", opts, Arrive());
  EXPECT_NEAR(clock_.Settle(), rt::Clock::kFlightTime - 0.5, 1e-9);
  opts.time_reduction = 5;  // never shorter than a blink
  clock_.Fly(rt::FlightKind::SceneToTaskPanel, "item", "panel", opts, Arrive());
  // A reduction of 5 would make the time negative; the flight is held to at least 0.05 s.
  EXPECT_NEAR(clock_.Settle(), 0.05, 1e-9);

  opts.end_scale = 0.5;
  clock_.Fly(rt::FlightKind::PointerToInventory, "item", "slot", opts, Arrive());
  // The options still carry the reduction of 5, yet the flight takes the full time: this kind
  // ignores it, unlike the two flights before.
  EXPECT_NEAR(clock_.Settle(), rt::Clock::kFlightTime, 1e-9);
  EXPECT_DOUBLE_EQ(Get("item").scale_x, 0.5);
  EXPECT_DOUBLE_EQ(Get("item").scale_y, 0.5);

  rt_.input().SetPointer({300, 200});
  // The target name is empty because this kind flies to the pointer's position, set just above.
  clock_.Fly(rt::FlightKind::InventoryToPointer, "item", "", opts, Arrive());
  clock_.Settle();
  ExpectWorldAt(300, 200);
  EXPECT_EQ(arrivals_, 4);
}

TEST_F(FlightTest, StoppedOrReplacedFlightNeverArrives) {
  clock_.Fly(rt::FlightKind::SceneToInventory, "item", "slot", {}, Arrive());
  clock_.Advance(0.4);
  clock_.StopFlight("item");
  EXPECT_FALSE(clock_.IsFlying("item"));
  EXPECT_NEAR(Get("item").x, 55, 1e-9);  // stays where it was stopped
  clock_.Settle();
  EXPECT_EQ(arrivals_, 0);

  // A new flight, or a plain position animation, takes over the object.
  clock_.Fly(rt::FlightKind::SceneToInventory, "item", "slot", {}, Arrive());
  clock_.Fly(rt::FlightKind::SceneToInventory, "item", "panel", {}, Arrive());
  clock_.Settle();
  // The second flight took over from the first, whose arrival was dropped: two flights started,
  // one counted.
  EXPECT_EQ(arrivals_, 1);
  ExpectWorldAt(100, 50);
  clock_.Fly(rt::FlightKind::SceneToInventory, "item", "slot", {}, Arrive());
  // A plain position animation ends the flight as well, and the count stays at 1.
  clock_.Animate("item", Prop::Pos, {Key{0, 0, {1, 2}}});
  clock_.Settle();
  EXPECT_EQ(arrivals_, 1);
  EXPECT_FALSE(clock_.IsFlying("item"));
}

// ---- missing objects ----

TEST_F(ClockTest, MissingObjectsWarnAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"animate", [&] { EXPECT_EQ(clock_.Animate("ghost", Prop::X, Line(0, 1, 1), Log("x")), 0u); }},
      {"timer", [&] { clock_.TimerStart("ghost", 1); }},
      {"stopwatch", [&] { clock_.StopwatchStart("ghost"); }},
      {"sequence", [&] { clock_.PlaySequence("ghost", "", false, Log("x")); }},
      {"video", [&] { clock_.VideoPlay("ghost", false, Log("x")); }},
      {"particles", [&] { clock_.ParticlesStart("ghost", 1, Log("x")); }},
      {"flight", [&] { clock_.Fly(rt::FlightKind::SceneToInventory, "ghost", "", {}, Log("x")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt_.trace().Clear();
    c.call();
    EXPECT_TRUE(rt_.trace().Contains("ghost")) << "no warning";
    EXPECT_FALSE(clock_.Pending());
  }
  Make("item");
  rt_.trace().Clear();
  // The flyer exists but its target doesn't; the warning names the target and no flight starts.
  clock_.Fly(rt::FlightKind::SceneToInventory, "item", "nowhere", {}, Log("x"));
  EXPECT_TRUE(rt_.trace().Contains("nowhere"));
  EXPECT_FALSE(clock_.IsFlying("item"));

  // An empty key list starts nothing, and its trigger isn't called, not even at once.
  EXPECT_EQ(clock_.Animate("item", Prop::X, {}, Log("empty")), 0u);
  clock_.Settle();
  EXPECT_TRUE(log_.empty());
  // Queries about an unknown name answer with zero or false instead of failing.
  EXPECT_DOUBLE_EQ(clock_.TimerRemaining("ghost"), 0);
  EXPECT_DOUBLE_EQ(clock_.StopwatchTime("ghost"), 0);
  EXPECT_EQ(clock_.VideoFrame("ghost"), 0);
  EXPECT_DOUBLE_EQ(clock_.VideoDuration("ghost"), 0);
  EXPECT_FALSE(clock_.TimerRunning("ghost"));
  EXPECT_FALSE(clock_.IsFlying("ghost"));
}

}  // namespace

// ---- the level's pause ----

namespace {

// Keeps one example of each sort of run in a table, so every pause test covers all of them. Tests
// call MakeRunners first, then StartRunners with the same suffix, as starting needs the objects to
// exist.
class LevelPauseTest : public ClockTest {
 protected:
  struct Runner {
    const char* name;
    Kind kind;
    // Takes the fixture as an argument and captures nothing, because the table is static and
    // outlives the fixture of any single test.
    std::function<void(LevelPauseTest&, const std::string&)> start;
  };
  // Everything that runs on the clock, each ending 2 s after its start.
  static const std::vector<Runner>& Runners() {
    static const std::vector<Runner> runners = {
        {"tmr_p", Kind::Timer, [](LevelPauseTest& t, const std::string& n) { t.clock_.TimerStart(n, 2); }},
        {"anm_p", Kind::FrameAnim,
         [](LevelPauseTest& t, const std::string& n) {
           // Twenty frames at ten a second make the 2 s the other runners take.
           t.Get(n).mutable_extra().sequences["s"] = rt::Sequence{0, 20, 10};
           t.clock_.PlaySequence(n, "s", false, t.Log(n));
         }},
        {"vid_p", Kind::Video,
         [](LevelPauseTest& t, const std::string& n) {
           t.Get(n).mutable_extra().video_duration = 2;
           t.clock_.VideoPlay(n, false, t.Log(n));
         }},
        {"fx_p", Kind::Particles,
         [](LevelPauseTest& t, const std::string& n) { t.clock_.ParticlesStart(n, 2, t.Log(n)); }},
        {"spr_p", Kind::Sprite,
         [](LevelPauseTest& t, const std::string& n) { t.clock_.Animate(n, Prop::X, Line(0, 100, 2), t.Log(n)); }},
    };
    return runners;
  }
  // Where a run stands: its frame, position, timer's time left.
  std::string Where(const std::string& n) {
    const rt::Object& o = Get(n);
    return Time(o.frame) + " " + Time(o.x) + " " + Time(clock_.TimerRemaining(n)) + " " + Time(o.extra().elapsed);
  }
  void MakeRunners(const std::string& parent, const std::string& suffix) {
    for (const auto& r : Runners()) {
      const std::string n = r.name + suffix;
      Make(n, r.kind, parent);
      // TimerStart takes no trigger, so a timer gets its own through the object, while the other
      // runners pass theirs when they start.
      if (r.kind == Kind::Timer) Get(n).mutable_extra().on_end = Log(n);
    }
  }
  void StartRunners(const std::string& suffix) {
    for (const auto& r : Runners()) r.start(*this, r.name + suffix);
  }
};

}  // namespace

// A paused level's runs stand still where they stood and fire nothing; on resume each goes on
// from there and ends as long after the resume as it had left. Runs over the pause go on.
TEST_F(LevelPauseTest, ThePausedLevelStandsStillAndGoesOnFromWhereItStood) {
  Make("wnd_over", Kind::Plain, rt::Scene::kInterface);
  // Marked once on the window; the runners made under it share the exemption.
  scene_.SetRunsOverPause("wnd_over");
  MakeRunners("", "");
  MakeRunners("wnd_over", "_w");
  StartRunners("");
  StartRunners("_w");
  clock_.After(2, Log("delayed"));
  // A delayed call has no object to carry the mark, so the last argument says that it runs over
  // the pause.
  clock_.After(2, Log("delayed_w"), true);
  clock_.Advance(0.5, 1.0 / 60);
  const double level_before = clock_.LevelNow();
  std::map<std::string, std::string> stood;
  for (const auto& r : Runners()) stood[r.name] = Where(r.name);

  rt_.PauseLevel(true);
  clock_.Advance(60, 1.0 / 60);
  for (const auto& r : Runners()) EXPECT_EQ(Where(r.name), stood[r.name]) << r.name;
  EXPECT_EQ(clock_.LevelNow(), level_before);
  // What runs over the pause ended in its own time.
  std::vector<std::string> over(log_.begin(), log_.end());
  // All of these end at the same moment; sorting makes the check independent of the order in which
  // they fired.
  std::sort(over.begin(), over.end());
  EXPECT_EQ(over,
            (std::vector<std::string>{"anm_p_w@2", "delayed_w@2", "fx_p_w@2", "spr_p_w@2", "tmr_p_w@2", "vid_p_w@2"}));
  log_.clear();
  EXPECT_FALSE(clock_.Pending()) << "a paused level has nothing pending";

  rt_.PauseLevel(false);
  // The level had run 0.5 s and paused from 0.5 to 60.5. After 1.4 s more it has run 1.9 of 2 s,
  // so x is 95 and nothing has fired; the last 0.1 s ends everything at 62.
  clock_.Advance(1.4, 1.0 / 60);
  EXPECT_TRUE(log_.empty());
  EXPECT_NEAR(Get("spr_p").x, 95, 1e-6);
  clock_.Advance(0.1, 1.0 / 60);
  std::sort(log_.begin(), log_.end());
  EXPECT_EQ(log_, (std::vector<std::string>{"anm_p@62", "delayed@62", "fx_p@62", "spr_p@62", "tmr_p@62", "vid_p@62"}));
  // Level time grew by 1.4+0.1 = 1.5 and took in none of the 60 paused seconds.
  EXPECT_NEAR(clock_.LevelNow(), level_before + 1.5, 1e-9);
}

// What the level starts while it is paused waits for the resume, from its own start; a stopwatch
// counts no paused time; a level switch resumes the level.
TEST_F(LevelPauseTest, RunsStartedWhilePausedWaitForTheResume) {
  MakeRunners("", "");
  Make("tmr_watch", Kind::Timer);
  clock_.StopwatchStart("tmr_watch");
  clock_.Advance(1);
  rt_.PauseLevel(true);
  clock_.Advance(5);
  // Started at 6, inside the pause. The 30 s that follow don't count, so each keeps its full 2 s
  // and ends 2 s after the resume at 36, which is 38.
  StartRunners("");
  clock_.After(2, Log("delayed"));
  clock_.Advance(30);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(clock_.StopwatchTime("tmr_watch"), 1);
  EXPECT_EQ(Get("spr_p").x, 0);
  EXPECT_EQ(clock_.TimerRemaining("tmr_p"), 2);
  rt_.PauseLevel(false);
  clock_.Advance(2);
  EXPECT_EQ(log_.size(), 6u);
  // Compares the time alone: the entry's own tag is put before "@38", as which runner fires first
  // isn't fixed here.
  EXPECT_EQ(log_.front(), std::string(log_.front().substr(0, log_.front().find('@'))) + "@38");
  // One second before the pause and two after it.
  EXPECT_EQ(clock_.StopwatchTime("tmr_watch"), 3);

  rt_.PauseLevel(true);
  clock_.Reset();
  EXPECT_FALSE(rt_.LevelPaused());
}

// A video paused by the game and a paused level hold it together: it resumes where both left it.
TEST_F(LevelPauseTest, AVideoPausedUnderThePauseResumesWhereItStood) {
  Make("vid_p", Kind::Video)->mutable_extra().video_duration = 4;
  clock_.VideoPlay("vid_p", false, Log("video"));
  clock_.Advance(1);
  rt_.PauseLevel(true);
  // The second hold begins inside the first and outlasts it. The video has played 1 of 4 s; time
  // held twice must not be subtracted twice, so from 11 it needs 3 s more and ends at 14.
  clock_.VideoPause("vid_p", true);
  clock_.Advance(10);
  rt_.PauseLevel(false);
  clock_.VideoPause("vid_p", false);
  clock_.Advance(2.9);
  EXPECT_TRUE(log_.empty());
  clock_.Advance(0.1);
  EXPECT_EQ(log_, (std::vector<std::string>{"video@14"}));
}

// A paused level takes no pointer input, by name or by position, and a drag of its own stays
// where it stood; the windows over it take theirs.
TEST_F(LevelPauseTest, APausedLevelTakesNoPointerInput) {
  auto button = [&](const std::string& name, const std::string& parent, double z) {
    rt::Object* o = Make(name, Kind::Sprite, parent);
    o->x = 512;
    o->y = 384;
    o->z = z;
    o->width = 200;
    o->height = 200;
    scene_.SetHandler(name, rt::InputEvent::Press,
                      {[this, name](const rt::Pointer&) { log_.push_back(name); }, "test", "press"});
    scene_.SetHandler(name, rt::InputEvent::DragMove, {[](const rt::Pointer&) {}, "test", "drag"});
  };
  button("obj_level", "", 0);
  Make("wnd_over", Kind::Plain, rt::Scene::kInterface);
  scene_.SetRunsOverPause("wnd_over");
  button("obj_window", "wnd_over", 0);
  // Moved away from the level's button, so that a press at either spot can meet just one of the
  // two.
  Get("obj_window").x = 100;
  rt::Input& in = rt_.input();
  // The drag begins before the pause, so the checks below can tell whether it is held instead of
  // moved or dropped.
  in.DragStart("obj_level");
  rt_.PauseLevel(true);
  EXPECT_EQ(in.Press("obj_level").result, rt::Delivery::NoInput);
  EXPECT_EQ(in.MoveTo({700, 600}).result, rt::Delivery::NoInput);
  EXPECT_EQ(Get("obj_level").x, 512);
  // The release is refused as well; otherwise it would end the drag that has to last until the
  // resume.
  EXPECT_EQ(in.ReleaseHere().result, rt::Delivery::NoInput);
  EXPECT_EQ(in.Dragged(), "obj_level") << "the drag waits for the resume";
  in.MoveTo({512, 384});
  EXPECT_EQ(in.PressHere().result, rt::Delivery::Missing) << "nothing of the level is hit";
  in.MoveTo({100, 384});
  EXPECT_EQ(in.PressHere().receiver, "obj_window");
  EXPECT_EQ(log_, (std::vector<std::string>{"obj_window"}));
  rt_.PauseLevel(false);
  // Input by name reaches the level again as soon as the pause is lifted.
  EXPECT_EQ(in.Press("obj_level").result, rt::Delivery::Delivered);
}
