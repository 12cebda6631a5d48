#pragma once
// Screen rectangles as the checks measure what lies over what.
#include <algorithm>

#include "runtime/scene.h"

namespace rects {

// The part of a that b covers too; empty when they do not overlap.
inline rt::Rect Intersect(const rt::Rect& a, const rt::Rect& b) {
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? rt::Rect{x0, y0, x1 - x0, y1 - y0} : rt::Rect{};
}

}  // namespace rects
