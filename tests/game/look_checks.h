#pragma once
// Checks of what the screen shows against what takes presses, run by the walkthrough press checks
// at every action line: the black bar's line over the controls that stand above it, the gates
// whose effect is drawn while they take no input, the finds of a hidden-object scene that a load
// of the save takes away but the game still draws, and whatever takes presses where the player
// cannot see it.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"
#include "runtime/value.h"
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

// Drawn: the object and every holder up to the screen visible, not wholly faded, and of some size.
inline bool Drawn(const rt::Scene& scene, const std::string& name) {
  const rt::Object* o = scene.Find(name);
  if (!o || !scene.EffectivelyVisible(name) || scene.WorldRect(name).Empty()) return false;
  for (size_t depth = 0; o && depth < 1000; ++depth, o = scene.Find(o->parent))
    if (o->alpha <= 0) return false;
  return true;
}

// What a load of the save takes away of the hidden-object scene shown: each find of its record
// ("found", and the items waiting for their use), as the scene's rebuild deletes them.
inline std::vector<std::string> FoundObjects(rt::Runtime& r, const std::string& room) {
  std::vector<std::string> out;
  const std::string scene = game::common::GetObjectName(room).value_or("");
  const rt::Value& state = r.State();
  const rt::Value& rec =
      rt::At(rt::At(rt::At(state, "progress"), rt::Str(rt::At(state, "currentprogress"))), "win_" + scene);
  for (const char* list : {"found", "found_items_for_use"})
    if (const rt::Value& l = rt::At(rec, list); l.is_array())
      for (const rt::Value& f : l)
        if (const std::string o = rt::Str(rt::At(f, "object")); !o.empty()) out.push_back(o);
  return out;
}

// In a hidden-object scene, no find stays drawn once its flight has ended: a load of the save
// deletes it, so the player would see it only until he leaves.
inline void CheckFindsGone(rt::Runtime& r, const std::string& when, Faults& faults) {
  const std::string room = game::GetCurrentRoom(r);
  if (game::common::GetObjectPrefix(room).value_or("") != "ho") return;
  for (const std::string& name : FoundObjects(r, room))
    if (!r.clock().IsFlying(name) && !r.clock().IsAnimating(name) && Drawn(r.scene(), name))
      faults.emplace(name + ", found in " + room + ", stays drawn where its flight ended", when);
}

// ------------------------------------------------------------------------------ unseen presses

// The part of the world a scrolling close-up shows: its frame's window, as wide (or high) as the
// frame, around the close-up's origin; nullopt for a close-up that shows all it holds.
inline std::optional<rt::Rect> ScrollWindow(const rt::Scene& scene, const std::string& zz) {
  constexpr double kWindow = 512;
  const std::string name = game::common::GetObjectName(zz).value_or("");
  const std::string plane = "obj_" + name + "_background", back = "spr_" + name + "_back";
  if (name.empty() || !scene.Exists(plane) || !scene.Exists(back)) return std::nullopt;
  const rt::Vec2 size = scene.DrawnSize(back), scale = scene.WorldScale(zz), at = scene.WorldPos(zz);
  const bool across = size.x > size.y;
  const double w = across ? kWindow * std::abs(scale.x) : size.x, h = across ? size.y : kWindow * std::abs(scale.y);
  return rt::Rect{at.x - w / 2, at.y - h / 2, w, h};
}

// The part of the world an object's crop lets through (its local crop rectangle placed by its
// position and scale).
inline rt::Rect CropInWorld(const rt::Scene& scene, const rt::Object& o) {
  const rt::Rect c = *o.extra().crop;
  const rt::Vec2 at = scene.WorldPos(o.name), s = scene.WorldScale(o.name);
  const double x0 = at.x + c.x * s.x, x1 = at.x + (c.x + c.w) * s.x;
  const double y0 = at.y + c.y * s.y, y1 = at.y + (c.y + c.h) * s.y;
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// The pieces of `r` that lie outside `window`.
inline std::vector<rt::Rect> Outside(const rt::Rect& r, const rt::Rect& window) {
  const rt::Rect in = rects::Intersect(r, window);
  if (in.Empty()) return {r};
  std::vector<rt::Rect> out;
  auto add = [&](rt::Rect piece) {
    if (piece.w >= 1 && piece.h >= 1) out.push_back(piece);
  };
  add({r.x, r.y, in.x - r.x, r.h});
  add({in.x + in.w, r.y, r.x + r.w - in.x - in.w, r.h});
  add({in.x, r.y, in.w, in.y - r.y});
  add({in.x, in.y + in.h, in.w, r.y + r.h - in.y - in.h});
  return out;
}

// A picture the player sees as a thing of its own: a still, an animation or a video, not a click
// area laid over the background's picture.
inline bool IsPicture(const rt::Object& o) {
  const std::string prefix = game::common::GetObjectPrefix(o.name).value_or("");
  return (o.kind == rt::Kind::Sprite || o.kind == rt::Kind::FrameAnim || o.kind == rt::Kind::Video) &&
         (prefix == "spr" || prefix == "anm" || prefix == "vid");
}

// A still picture that hides what it is drawn over: neither a shadow nor a glow, nor glass (a
// showcase's case and fronts), which the scene data marks "see_through" as its pictures cannot
// tell.
inline bool IsCover(const rt::Object& o) {
  return o.kind == rt::Kind::Sprite && game::common::GetObjectPrefix(o.name).value_or("") == "spr" &&
         !o.name.ends_with("_sh") && rt::At(o.data, "see_through") != true;
}

// A numbered set of pictures ("..._circle_1", "..._circle_2", ...): the name without its number.
inline std::string SetOf(const std::string& name) {
  const size_t digits = name.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 == name.size() || name[digits] != '_') return "";
  return name.substr(0, digits + 1);
}

inline bool HasPressHandler(const rt::Scene& scene, const std::string& name) {
  for (rt::InputEvent e :
       {rt::InputEvent::Press, rt::InputEvent::Release, rt::InputEvent::DragStart, rt::InputEvent::Drop}) {
    const rt::BoundHandler* h = scene.GetHandler(name, e);
    if (h && *h) return true;
  }
  return false;
}

// Nothing takes a press where the player cannot see it:
// - a picture under a cover: an opaque still drawn over the whole of it that lets the press
//   through (a find on its flight away from its place, uncovering what it lay on, is none; nor
//   is a ring of concentric rings over what its hole shows);
// - a part of anything outside the window of the scrolling close-up it belongs to, or off a crop
//   of its own or of a parent;
// - a piece the player drags while it is not drawn (at alpha 0). A button at alpha 0 may be a
//   flash over the background's own picture of it; a piece carries its picture along.
inline void CheckUnseenPresses(rt::Runtime& r, const std::string& when, Faults& faults) {
  const rt::Scene& scene = r.scene();
  const rt::Rect screen = r.display().ScreenRect();
  game::common* cmn = game::CurrentCommon(r);
  const std::string zz = cmn && cmn->IsInSubRoom() ? cmn->GetCurrentSubRoom() : "";
  const std::optional<rt::Rect> scroll = zz.empty() ? std::nullopt : ScrollWindow(scene, zz);
  // One walk of the drawing: each object's drawn alpha and whether its switches and its parents'
  // let it take input; the covers drawn, and what takes presses, each with its place.
  struct Drawn {
    const rt::Object* o;
    size_t at;
    rt::Rect rect;
  };
  struct State {
    double alpha;
    bool input;
  };
  std::vector<Drawn> covers, pressable;
  std::unordered_map<const rt::Object*, State> state;
  // Rings: the pictures of a numbered set drawn so far, and, for a cover of such a set, the hole
  // it leaves over the smaller ones of its set drawn before it on its centre (concentric rings
  // drawn smallest first: each would hide the ones inside it whole unless it were a ring).
  std::unordered_map<std::string, std::vector<rt::Rect>> sets;
  std::unordered_map<const rt::Object*, rt::Rect> holes;
  const std::vector<const rt::Object*> drawn = scene.DrawOrder();
  state.reserve(drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    const rt::Object* o = drawn[i];
    const rt::Object* p = o->name == rt::Scene::kScreen ? nullptr : scene.Find(o->parent);
    const State up = p ? state[p] : State{1, true};
    const bool on = o->visible && o->active;
    const State here{on ? up.alpha * o->alpha : 0, on && up.input && o->input};
    state[o] = here;
    if (here.input && o->handlers.Any() && HasPressHandler(scene, o->name)) {
      const rt::Rect area = rects::Intersect(o->extra().fills_screen ? screen : scene.WorldRect(o->name), screen);
      if (!area.Empty()) pressable.push_back({o, i, area});
    } else if (!here.input && here.alpha >= 0.99 && IsCover(*o) && !r.clock().IsFlying(o->name)) {
      if (const rt::Rect rect = scene.WorldRect(o->name); !rect.Empty()) {
        covers.push_back({o, i, rect});
        if (const std::string set = SetOf(o->name); !set.empty()) {
          std::vector<rt::Rect>& drawn_of_set = sets[set];
          for (const rt::Rect& inner : drawn_of_set)
            if (std::abs(inner.x + inner.w / 2 - rect.x - rect.w / 2) < 1 &&
                std::abs(inner.y + inner.h / 2 - rect.y - rect.h / 2) < 1 && inner.w < rect.w && inner.h < rect.h &&
                inner.w * inner.h > holes[o].w * holes[o].h)
              holes[o] = inner;
          drawn_of_set.push_back(rect);
        }
      }
    }
  }
  for (const Drawn& d : pressable) {
    const rt::Object* o = d.o;
    const std::string& name = o->name;
    const rt::Rect& area = d.rect;
    // Where a press reaches it though the player does not see it there.
    auto reached = [&](const rt::Rect& piece, const std::string& why) {
      const rt::Vec2 at{piece.x + piece.w / 2, piece.y + piece.h / 2};
      if (scene.HitAbove(at, "") != name) return;
      faults.emplace(name + " takes presses " + why,
                     when + ": at " + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)));
    };
    const bool picture = IsPicture(*o), shown = state[o].alpha > 0;
    const rt::BoundHandler* drag = scene.GetHandler(name, rt::InputEvent::DragStart);
    if (picture && !shown && drag && *drag) reached(area, "while it is not drawn (alpha 0)");
    if (scroll && scene.IsDescendant(name, zz))
      for (const rt::Rect& piece : Outside(area, *scroll)) reached(piece, "outside the window of " + zz);
    for (const rt::Object* p = o; p; p = scene.Find(p->parent))
      if (p->extra().crop)
        for (const rt::Rect& piece : Outside(area, CropInWorld(scene, *p)))
          reached(piece, "off the crop of " + p->name);
    if (!picture || !shown) continue;
    // Its own looks (lit, blurred, open), named after it, are how it shows.
    for (const Drawn& c : covers)
      if (c.at > d.at && Outside(area, c.rect).empty() && !c.o->name.starts_with(name + "_") &&
          !scene.IsDescendant(c.o->name, name)) {
        const auto hole = holes.find(c.o);
        if (hole == holes.end() || !Outside(area, hole->second).empty()) reached(area, "under " + c.o->name);
      }
  }
}

}  // namespace look_checks
