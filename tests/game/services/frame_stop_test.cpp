#include <gtest/gtest.h>

#include "game/levels/common/ho_support.h"
#include "runtime/runtime.h"

namespace {

constexpr const char* kAnim = "anm_piece";

// An animation left on a frame of one of its functions shows that function's frame, never one of
// the function after it; without the function the frame counts from the animation's start.
TEST(StopOnFrame, StopsOnAFrameOfItsFunction) {
  struct Case {
    const char* seq;
    int frame;
    int shown;
    const char* current;
  };
  const Case cases[] = {
      {"func_open", 0, 10, "func_open"},  {"func_open", 4, 14, "func_open"},  {"func_open", 5, 14, "func_open"},
      {"func_open", 99, 14, "func_open"}, {"func_open", -3, 10, "func_open"}, {"func_none", 7, 7, "func_idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seq << " frame " << c.frame);
    rt::Runtime r;
    rt::Object* o = r.scene().Create(kAnim, "", rt::Kind::Sprite);
    ASSERT_NE(o, nullptr);
    o->mutable_extra().sequences["func_idle"] = {0, 10, 25};
    o->mutable_extra().sequences["func_open"] = {10, 5, 25};
    o->mutable_extra().sequences["func_close"] = {15, 5, 25};
    r.clock().PlaySequence(kAnim, "func_idle", true);
    game::ho::StopOnFrame(r, kAnim, c.seq, c.frame);
    EXPECT_EQ(r.O(kAnim).Frame(), c.shown);
    EXPECT_EQ(r.scene().Find(kAnim)->extra().sequence, c.current);
    r.Advance(1);
    EXPECT_EQ(r.O(kAnim).Frame(), c.shown) << "stopped, not playing on";
  }
  rt::Runtime r;
  game::ho::StopOnFrame(r, "anm_missing", "func_open", 1);
  EXPECT_FALSE(r.scene().Exists("anm_missing"));
}

}  // namespace
