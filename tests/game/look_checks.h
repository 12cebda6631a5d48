#pragma once
// Checks of what the screen shows against what takes presses, run by the walkthrough press checks
// at every action line: the black bar's line over the controls that stand above it, and the gates
// whose effect is drawn while they take no input.
#include <algorithm>
#include <map>
#include <string>

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"
#include "tests/game/common/rects.h"

namespace look_checks {

// A fault told once, with the first moment that showed it.
using Faults = std::map<std::string, std::string>;

inline constexpr const char* kLine = "obj_int_blackbartext_transpanent";

// The widgets whose every part stands above the line: the windows and the tutorial's bubble,
// which holds every click beside it.
inline constexpr const char* kAboveTheLine[] = {
    "int_window",      "int_strategy_guide", "int_map",          "int_dialog",           "int_dialog_ho",
    "int_dialog_hint", "int_dialog_video",   "int_dialog_story", "int_dialog_character", "int_dialog_secretroom",
    "int_complex_inv", "int_tutorial",       "int_pause"};

// A room's exits and gates: to another room, a close-up, a hidden-object scene, a mini-game.
inline bool IsGate(const rt::Scene& scene, const std::string& name) {
  const std::string prefix = game::common::GetObjectPrefix(name).value_or("");
  return (prefix == "grm" || prefix == "gzz" || prefix == "gho" || prefix == "gmg") &&
         scene.IsDescendant(name, rt::Scene::kLevel);
}

// The widget of kAboveTheLine that holds `name`, or "".
inline std::string WindowOf(const rt::Scene& scene, const std::string& name) {
  for (const char* root : kAboveTheLine)
    if (name == root || scene.IsDescendant(name, root)) return root;
  return "";
}

// Whether the line gives way to `top`, drawn beneath it.
inline bool StandsAboveTheLine(const rt::Scene& scene, const std::string& top) {
  return IsGate(scene, top) || !WindowOf(scene, top).empty();
}

// While the line is up, no window, bubble, exit or gate that takes input where the line's click
// area lies is covered by it: a press there reaches the control, not the line.
inline void CheckLineGivesWay(rt::Runtime& r, const std::string& when, Faults& faults) {
  const rt::Scene& scene = r.scene();
  if (!scene.TakesInput(kLine)) return;
  const rt::Rect line = scene.WorldRect(kLine);
  if (line.Empty()) return;
  const rt::Rect screen = r.display().ScreenRect();
  // `name`, a part of `window` ("" for a gate), is covered where a press reaches it (or its window)
  // without the line and the line with it.
  auto check = [&](const rt::Object& o, const std::string& window) {
    const rt::Rect part = rects::Intersect(o.extra().fills_screen ? screen : scene.WorldRect(o.name), line);
    if (part.Empty()) return;
    const rt::Vec2 at{part.x + part.w / 2, part.y + part.h / 2};
    if (scene.HitAbove(at, "") != kLine) return;
    const std::string bare = scene.HitAbove(at, "", "int_blackbartext");
    if (window.empty() ? bare != o.name : WindowOf(scene, bare) != window) return;
    const std::string what = window.empty() ? o.name : window + " (" + o.name + ")";
    faults.emplace((window.empty() ? o.name : window) + " lies under the black bar's line",
                   when + ": " + what + " at " + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)));
  };
  // Each window's parts that take input, its tree walked from its root.
  for (const char* root : kAboveTheLine) {
    if (!scene.TakesInput(root)) continue;
    for (std::vector<std::string> todo{root}; !todo.empty();) {
      const rt::Object* o = scene.Find(todo.back());
      todo.pop_back();
      if (!o || !o->visible || !o->active || !o->input) continue;
      check(*o, root);
      todo.insert(todo.end(), o->children.begin(), o->children.end());
    }
  }
  for (const std::string& name : scene.InputObjects())
    if (IsGate(scene, name)) check(*scene.Find(name), "");
}

// The effect pictures the game modes give a room's gates.
inline bool IsGateEffect(const std::string& picture) {
  return picture == "assets/levels/common/fx/sparkle_effect" || picture == "assets/levels/common/fx/ho_effect";
}

// Every gate of the room shown whose effect is drawn takes input by its own switches and those of
// the group it stands in (the room's own input goes off under a close-up, its gates with it).
inline void CheckGateEffects(rt::Runtime& r, const std::string& when, Faults& faults) {
  const rt::Scene& scene = r.scene();
  const std::string room = game::GetCurrentRoom(r);
  const std::string name = game::common::GetObjectName(room).value_or("");
  const rt::Object* group = scene.Find("obj_" + name + "_gates");
  if (!group || !scene.EffectivelyVisible(room)) return;
  for (const std::string& gate : group->children) {
    const rt::Object* g = scene.Find(gate);
    if (!g || g->parent != group->name || !IsGateEffect(g->picture) || !scene.EffectivelyVisible(gate)) continue;
    double alpha = 1;
    bool input = true;
    for (const rt::Object* p = g; p && p->name != rt::Scene::kScreen; p = scene.Find(p->parent)) {
      alpha *= p->alpha;
      if (p->name != room && !scene.IsDescendant(room, p->name)) input = input && p->input;
    }
    if (alpha > 0 && !input) faults.emplace(gate + " shows its effect and takes no input", when);
  }
}

}  // namespace look_checks
