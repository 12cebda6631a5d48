#pragma once
// The close-up-covers check: an open close-up covers its room however it opened (by its gate, a
// puzzle's win or skip leading back into it, the cheat panel's step), looked at any moment of a run:
// - standing open (its zoom-in over, no room change running), nothing of the room under it takes
//   a press where it is drawn: its exits and gates lie under the close-up's backdrop;
// - it stands over the room it opened over only: nothing of it follows the player elsewhere;
// - once closed, nothing of it takes input.
// Header-only: the unit tests walk the walkthroughs with it, the step sweep looks after each step.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "runtime/runtime.h"
#include "tests/game/common/rects.h"

namespace closeup_covers {

// Faults keyed by what they are, each with the first moment that showed it.
using Faults = std::map<std::string, std::string>;

// The close-up the run last saw standing open, the room it stood over and the moment it was first
// seen there; and every close-up seen open.
struct Watch {
  std::string zz, room, since;
  std::set<std::string> seen;
};

using rects::Intersect;

inline bool Within(const rt::Scene& scene, const std::string& name, const std::string& root) {
  return !root.empty() && (name == root || scene.IsDescendant(name, root));
}

// What of the room under the open close-up a press reaches where it is drawn, as "NAME at X, Y".
inline std::vector<std::string> Uncovered(rt::Runtime& r, const std::string& room) {
  const rt::Scene& scene = r.scene();
  const rt::Rect screen = r.display().ScreenRect();
  std::vector<std::string> out;
  // A room that takes no input holds nothing that does (the usual case, looked at cheaply).
  if (!scene.TakesInput(room)) return out;
  for (const std::string& name : scene.InputObjects()) {
    if (!scene.IsDescendant(name, room)) continue;
    const rt::Rect part = Intersect(scene.WorldRect(name), screen);
    if (part.Empty()) continue;
    const rt::Vec2 at{part.x + part.w / 2, part.y + part.h / 2};
    const std::string hit = scene.HitAbove(at, "");
    if (Within(scene, hit, room))
      out.push_back(hit + " at " + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)));
  }
  return out;
}

// Looks at the moment `when`; the faults it finds are added to `faults`.
inline void Check(rt::Runtime& r, Watch& w, const std::string& when, Faults& faults) {
  const auto* sub = r.modules().Get<game::subroom>("subroom");
  const auto* rooms = r.modules().Get<game::room>("room");
  if (!sub || !rooms) return;
  const std::string zz = sub->GetCurrent(), shown = rooms->GetCurrent();
  if (zz.empty()) {
    w.zz = w.room = w.since = "";
    // Nothing of a close-up takes input once it has closed: it is detached, or back in its room
    // with its input off.
    for (const std::string& closed : w.seen)
      if (r.scene().TakesInput(closed)) faults.emplace(closed + " takes input once closed (" + shown + ")", when);
    return;
  }
  if (sub->GetPhase() == game::subroom::Phase::Closing) {
    w.zz = w.room = w.since = "";
    return;
  }
  if (rooms->Busy() || shown.empty()) return;
  if (w.zz != zz) {
    w.zz = zz;
    w.room = shown;
    w.since = when;
    w.seen.insert(zz);
  }
  if (w.room != shown)
    faults.emplace(zz + " follows the player from " + w.room + " into " + shown,
                   when + " (open since " + w.since + ")");
  if (sub->GetPhase() != game::subroom::Phase::Opened) return;
  for (const std::string& hit : Uncovered(r, shown))
    faults.emplace(hit.substr(0, hit.find(" at ")) + " of " + shown + " takes a press under " + zz,
                   when + " at " + hit.substr(hit.find(" at ") + 4) + " (open since " + w.since + ")");
}

}  // namespace closeup_covers
