#pragma once
// The hover light of a puzzle's piece, lit while the pointer stands over the piece.
#include <string>

#include "runtime/runtime.h"

namespace game {

// A whole fade of a hover light, in seconds.
inline constexpr double kHoverFade = 0.3;

// Fades the light from where it stands towards lit (on) or dark, in the part of a whole fade that
// is left, so that a quick enter and leave never jumps; a light already there is stopped there.
// A missing light is left out.
void HoverLight(rt::Runtime& r, const std::string& light, bool on, double whole = kHoverFade);

}  // namespace game
