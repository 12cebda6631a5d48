#pragma once
// A piece taken and let go by position, as a player's pointer does it, and whether a press where
// the piece shows reaches it again.
#include <optional>
#include <string>

#include "runtime/runtime.h"

namespace let_go {

inline rt::Vec2 Centre(const rt::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Where a player takes an object: where a press by its name lands, the middle of its part on the
// screen; none when it lies wholly off the screen (or has no area).
inline std::optional<rt::Vec2> Grip(rt::Runtime& r, const std::string& name) {
  if (r.scene().WorldRect(name).Empty()) return std::nullopt;
  return r.input().OnScreen(name);
}

// Why a player cannot take the object now; "" when a press where it shows reaches it.
inline std::string NotTaken(rt::Runtime& r, const std::string& name) {
  const rt::Scene& scene = r.scene();
  if (!scene.Exists(name)) return "is gone";
  if (!scene.TakesInput(name)) return "takes no input";
  const std::optional<rt::Vec2> at = Grip(r, name);
  if (!at) return "lies off the screen";
  const std::string top = scene.HitAbove(*at, "");
  if (top == name || scene.IsDescendant(top, name)) return "";
  return "lies under " + (top.empty() ? std::string("nothing") : top);
}

// Presses the piece where it shows, carries it halfway and then to `at`, and lets go there; the
// receiver of the press (empty when the piece showed nowhere).
inline std::string LetGoAt(rt::Runtime& r, const std::string& piece, rt::Vec2 at) {
  const std::optional<rt::Vec2> grip = Grip(r, piece);
  if (!grip) return "";
  rt::Input& in = r.input();
  in.MoveTo(*grip);
  const rt::Outcome pressed = in.PressHere();
  in.MoveTo({(grip->x + at.x) / 2, (grip->y + at.y) / 2});
  in.MoveTo(at);
  in.ReleaseHere();
  return pressed.receiver;
}

}  // namespace let_go
