#pragma once
// Fades that run at a fixed speed: from wherever an interrupted fade left the alpha, at the speed of
// a full fade over full_time, so a hover that flickers in and out never jumps.
#include "runtime/runtime.h"

namespace game {

// Fades o's alpha to `to`; `end` runs on arrival, at once when o is already there.
void FadeAtFullSpeed(rt::Obj o, double to, double full_time, int kind, rt::Callback end = {});

// A focus picture's hover fade: in to 1 with kind 2, out to 0 with kind 1; a missing picture is skipped.
void FocusFadeAtFullSpeed(rt::Runtime& rt, const std::string& picture, bool in, double full_time);

}  // namespace game
