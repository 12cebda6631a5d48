#pragma once
// Checks of what the screen shows against what takes presses, run by the walkthrough press checks
// at every action line: the gates whose effect is drawn while they take no input.
#include <map>
#include <string>

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace look_checks {

// A fault told once, with the first moment that showed it.
using Faults = std::map<std::string, std::string>;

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
