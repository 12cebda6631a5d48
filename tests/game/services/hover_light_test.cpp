#include "game/levels/common/hover_light.h"

#include <gtest/gtest.h>

#include "runtime/runtime.h"

namespace {

constexpr const char* kLight = "spr_piece_light";

rt::Obj MakeLight(rt::Runtime& r, double alpha) {
  r.scene().Create(kLight, "", rt::Kind::Sprite);
  return r.O(kLight).SetAlpha(alpha);
}

// A light fades from where it stands, in the part of a whole fade still to go: a quick enter and
// leave never jumps.
TEST(HoverLight, FadesFromWhereItStandsInTheTimeLeft) {
  struct Case {
    double from;
    bool on;
    double time;
  };
  const Case cases[] = {{0, true, 0.3}, {1, false, 0.3}, {0.5, true, 0.15}, {0.25, false, 0.075}, {0.75, true, 0.075}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << (c.on ? " on" : " off"));
    rt::Runtime r;
    rt::Obj light = MakeLight(r, c.from);
    game::HoverLight(r, kLight, c.on);
    EXPECT_DOUBLE_EQ(light.Alpha(), c.from) << "no jump";
    r.Advance(c.time - 0.01);
    EXPECT_GT(light.Alpha(), 0);
    EXPECT_LT(light.Alpha(), 1);
    r.Advance(0.02);
    EXPECT_EQ(light.Alpha(), c.on ? 1 : 0);
    EXPECT_FALSE(light.Animating(rt::Prop::Alpha));
  }
}

// A light already where the pointer wants it stays there: a fade the other way that has not yet
// moved it is stopped, not left to darken a hovered piece.
TEST(HoverLight, ALightAlreadyThereIsStoppedThere) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    rt::Runtime r;
    const double at = on ? 1 : 0;
    rt::Obj light = MakeLight(r, at);
    light.Animate(rt::Prop::Alpha, {{0, 0, {at}}, {0.3, 0, {1 - at}}});
    game::HoverLight(r, kLight, on);
    r.Advance(0.5);
    EXPECT_EQ(light.Alpha(), at);
    EXPECT_FALSE(light.Animating(rt::Prop::Alpha));
  }
  rt::Runtime r;
  game::HoverLight(r, "spr_no_light", true);
  EXPECT_FALSE(r.scene().Exists("spr_no_light")) << "a missing light is left out";
}

}  // namespace
