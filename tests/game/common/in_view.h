#pragma once
// A scrolling close-up shows one end of its picture at a time: what lies on the other end takes
// presses and drops only once the close-up has scrolled there.
#include <optional>
#include <string>

#include "game/levels/common/common_impl.h"
#include "runtime/crop.h"
#include "runtime/runtime.h"

namespace in_view {

// Scrolls the open close-up when `object` lies outside its window, and lets the slide end.
inline void ScrollTo(rt::Runtime& r, const std::string& object) {
  const rt::Rect area = r.scene().WorldRect(object);
  const std::optional<rt::Rect> crop = rt::CropRect(r.scene(), object);
  if (!crop || crop->Contains({area.x + area.w / 2, area.y + area.h / 2})) return;
  if (auto* impl = r.modules().Get<game::common_impl>("common_impl")) r.Call([&] { impl->ScrollSubroom(); });
  r.Settle(3);
}

}  // namespace in_view
