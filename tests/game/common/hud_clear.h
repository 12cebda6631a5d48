#pragma once
// The heads-up buttons stand clear of the flower counter and the achievement toasts: at every
// screen a player plays on, no button that takes input is overlapped where it is drawn by the
// counter or a toast that is drawn, and a free toast panel takes no press and is drawn nowhere on
// the screen. The leave sweep looks after each trip by the counter, the flower walk while the
// counter is out for each flower taken.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/int_achiev.h"
#include "game/interface/int_bonus.h"
#include "game/interface/interface_impl.h"
#include "runtime/runtime.h"
#include "tests/game/common/rects.h"

namespace hud_clear {

struct Screen {
  const char* name;
  int w, h;
  bool wide;  // the options' wide box
};

inline const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"1024x768", 1024, 768, false},     {"1280x800 wide", 1280, 800, true}, {"1280x800", 1280, 800, false},
      {"1366x768 wide", 1366, 768, true}, {"1366x768", 1366, 768, false},     {"1920x1080 wide", 1920, 1080, true},
      {"1920x1080", 1920, 1080, false},
  };
  return screens;
}

// The heads-up buttons' click areas.
inline constexpr const char* kButtons[] = {
    "obj_int_button_menu",  "obj_int_button_hint_button", "obj_int_button_skip_button", "obj_int_button_map",
    "obj_int_button_guide", "obj_int_button_lock",        "obj_int_button_reset",       "obj_int_button_info"};

using rects::Intersect;

inline rt::Rect Union(const rt::Rect& a, const rt::Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Drawn: attached under the screen, visible and active with some alpha all the way up.
inline bool Drawn(const rt::Scene& scene, const std::string& name) {
  for (const rt::Object* o = scene.Find(name); o; o = o->parent.empty() ? nullptr : scene.Find(o->parent)) {
    if (!o->visible || !o->active || o->alpha <= 0) return false;
    if (o->name == rt::Scene::kScreen) return true;
  }
  return false;
}

// The pictures drawn under `root`, as one rectangle.
inline rt::Rect DrawnPictures(const rt::Scene& scene, const std::string& root) {
  rt::Rect out{};
  const rt::Object* o = scene.Find(root);
  if (!o) return out;
  if (o->kind == rt::Kind::Sprite && !o->picture.empty() && Drawn(scene, root)) out = scene.WorldRect(root);
  for (const std::string& child : o->children) out = Union(out, DrawnPictures(scene, child));
  return out;
}

// Lays the game out on a screen as the platform's size change and a toggle of the wide box do.
inline void Place(rt::Runtime& r, int w, int h, bool wide) {
  r.display().widescreen = wide;
  r.SendPlatform(rt::msg::kScreenChange, rt::Value{{"width", w}, {"height", h}});
  if (auto* gi = r.modules().Get<game::interface_impl>("interface_impl")) r.Call([&] { gi->CheckScreens(); });
}

// The faults of the screen the game stands on now.
inline void FaultsHere(rt::Runtime& r, std::vector<std::string>& out) {
  const rt::Scene& scene = r.scene();
  const rt::Rect shown = r.display().ScreenRect();
  std::vector<std::string> covers = {game::int_bonus::kPanel};
  for (int i = 1; i <= game::int_achiev::kPanels; ++i) covers.push_back(game::int_achiev::Panel(i));
  for (const char* button : kButtons) {
    const rt::Object* o = scene.Find(button);
    if (!o || !scene.TakesInput(button)) continue;
    // Where the button is drawn: its look's pictures over its click area.
    const rt::Rect drawn = Intersect(Intersect(DrawnPictures(scene, o->parent), scene.WorldRect(button)), shown);
    if (drawn.Empty()) continue;
    for (const std::string& cover : covers)
      if (scene.Exists(cover) && Drawn(scene, cover) && !Intersect(scene.WorldRect(cover), drawn).Empty())
        out.push_back(cover + " over " + button);
  }
  const auto* toasts = r.modules().Get<game::int_achiev>(game::int_achiev::kRoot);
  if (!toasts) return;
  for (int i = 1; i <= game::int_achiev::kPanels; ++i) {
    const std::string panel = game::int_achiev::Panel(i);
    if (toasts->IsPanelBusy(i) || !scene.Exists(panel)) continue;
    if (scene.TakesInput(panel)) out.push_back("the free " + panel + " takes presses");
    if (Drawn(scene, panel) && !Intersect(scene.WorldRect(panel), shown).Empty())
      out.push_back("the free " + panel + " is drawn on the screen");
  }
}

// The faults at every screen, each with the screens that show it ("... on 1024x768, 1280x800"),
// the game laid out on each in turn and then on its own again.
inline std::vector<std::string> Faults(rt::Runtime& r) {
  const int w = r.display().screen_w, h = r.display().screen_h;
  const bool wide = r.display().widescreen;
  std::vector<std::pair<std::string, std::string>> found;  // fault, its screens
  for (const Screen& s : Screens()) {
    Place(r, s.w, s.h, s.wide);
    std::vector<std::string> here;
    FaultsHere(r, here);
    for (const std::string& f : here) {
      auto it = std::find_if(found.begin(), found.end(), [&](const auto& e) { return e.first == f; });
      if (it == found.end()) found.push_back({f, s.name});
      else it->second += std::string(", ") + s.name;
    }
  }
  Place(r, w, h, wide);
  std::vector<std::string> out;
  for (const auto& [fault, screens] : found) out.push_back(fault + " on " + screens);
  return out;
}

// The flower counter out of its home: "" when it stands home (its panel at x 0, out of sight).
inline std::string CounterOut(rt::Runtime& r) {
  if (!r.scene().Exists(game::int_bonus::kPanel)) return "";
  const double x = r.O(game::int_bonus::kPanel).X();
  return std::abs(x) < 0.5 ? "" : "the flower counter stays out (its panel at x " + std::to_string(int(x)) + ")";
}

}  // namespace hud_clear
