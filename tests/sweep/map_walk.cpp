#include "tests/sweep/map_walk.h"

#include <functional>
#include <optional>
#include <sstream>

#include "game/interface/int_map_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "tests/game/common/done_steps.h"
#include "tests/game/common/script_lines.h"
#include "tests/soak/soak.h"
#include "tests/sweep/sweep.h"

namespace sweep {

namespace {

// The moments of the walk a journey is asked at, in seconds after the gate's press: the screen
// is black at 0.5 s and uncovered again at 1 s.
constexpr double kMoments[] = {0.05, 0.55};
// What asking takes: the map's fade-in before its places take presses.
constexpr double kAsking = 0.3;
constexpr const char* kMapButton = "obj_int_button_map";
constexpr const char* kDeferred = "waits for the running change to end";

using script_lines::StartsWith;

bool Hit(rt::Runtime& r, const std::string& name) {
  const rt::Rect w = r.scene().WorldRect(name);
  const std::string top = r.scene().HitAbove({w.x + w.w / 2, w.y + w.h / 2}, "");
  return top == name || r.scene().IsDescendant(top, name);
}

bool Pressable(rt::Runtime& r, const std::string& name) {
  const rt::Scene& s = r.scene();
  const rt::BoundHandler* down = s.GetHandler(name, rt::InputEvent::Press);
  const rt::BoundHandler* up = s.GetHandler(name, rt::InputEvent::Release);
  return s.IsDescendant(name, rt::Scene::kLevel) && ((down && *down) || (up && *up)) && Hit(r, name);
}

// The room's places that take a press where they stand.
std::set<std::string> Places(rt::Runtime& r) {
  std::set<std::string> out;
  for (const std::string& name : r.scene().InputObjects())
    if ((StartsWith(name, "grm_") || StartsWith(name, "gzz_") || StartsWith(name, "gho_") || StartsWith(name, "gmg_") ||
         StartsWith(name, "obj_")) &&
        Pressable(r, name))
      out.insert(name);
  return out;
}

std::string Join(const std::set<std::string>& s) {
  std::string out;
  for (const std::string& e : s) out += (out.empty() ? "" : " ") + e;
  return out;
}

// The walk alone, run on for as long as a journey's copy runs: the room it ends in (its new room's
// entry may send the player on), its steps done, its places and whether the walk itself left a
// change waiting.
struct Outcome {
  std::string room;
  std::set<std::string> done, places;
  bool deferred = false;
};
std::string Record(rt::Runtime& r) {
  return game::GetCurrentRoom(r) + "\n" + Join(done_steps::Of(r)) + "\n" + Join(Places(r)) + "\n" +
         (r.trace().Contains(kDeferred) ? "deferred" : "");
}
std::optional<Outcome> Parse(const std::string& text) {
  if (text.empty() || text[0] == '\x01') return std::nullopt;
  std::stringstream in(text);
  std::string room, done, places, deferred;
  std::getline(in, room);
  std::getline(in, done);
  std::getline(in, places);
  std::getline(in, deferred);
  return Outcome{room, WordSet(done), WordSet(places), deferred == "deferred"};
}

}  // namespace

std::string AskMap(player::Player& p, const std::string& walk_to, const std::string& walk_from) {
  rt::Runtime& r = p.runtime();
  const std::string button = Do(p, std::string("click ") + kMapButton);
  r.Advance(kAsking, kFrame);
  game::common* c = game::CurrentCommon(r);
  if (!c || !soak::Live(r, game::int_map_impl::kClose)) return "the map (its button: " + button + ")";
  std::string place;
  for (const auto& [room, row] : c->Game_().map_rooms) {
    const std::string loc = game::int_map_impl::Picture(room);
    if (room == walk_to || row[game::int_map_impl::kOpen] != 1 || row[game::int_map_impl::kBlocked] == 1 ||
        !r.scene().Exists(loc) || !r.scene().TakesInput(loc) || !Hit(r, loc))
      continue;
    if (place.empty() || room != walk_from) place = room;
    if (room != walk_from) break;
  }
  if (place.empty()) {
    Do(p, std::string("click ") + game::int_map_impl::kClose);
    return "the map (no other place)";
  }
  Do(p, "click " + game::int_map_impl::Picture(place));
  return "the map's journey to " + place;
}

namespace {

// The back key: inside a hidden-object scene it leads to the scene's exit room.
std::string AskBackKey(player::Player& p) {
  rt::Runtime& r = p.runtime();
  r.SendPlatform(rt::msg::kBackKey, rt::Value::object());
  r.Advance(kAsking, kFrame);
  return "the back key";
}

// After the journey: "" when the walk ends as it may, else the fault.
std::string Held(rt::Runtime& r, const std::string& asked, const std::string& walk_to, const Outcome& alone,
                 const std::set<std::string>& before) {
  if (std::string f = Fault(r); !f.empty()) return asked + ": " + f;
  if (!Unlocked(r).empty()) return asked + ": the input stays locked in " + game::GetCurrentRoom(r);
  const std::string shown = game::GetCurrentRoom(r);
  const std::set<std::string> now = done_steps::Of(r);
  const bool went = shown != alone.room;
  if (went) {
    for (const std::string& e : alone.done)
      if (!before.count(e) && now.count(e))
        return asked + " leads to " + shown + " with " + walk_to + "'s " + e + " done";
    const std::string dialog = rt::Str(rt::At(r.State(), "current_dialog"));
    if (!dialog.empty() && r.scene().Exists(dialog) && !r.scene().IsDescendant(dialog, shown))
      return asked + " leads to " + shown + " under " + dialog;
  }
  if (!alone.deferred && r.trace().Contains(kDeferred))
    return asked + " waits for the walk's end: " + walk_to + " opens and is left at once for " + shown;
  if (went) return "";
  // Refused: the walk as it is alone.
  for (const std::string& e : alone.done)
    if (!now.count(e)) return asked + ": " + e + " is not done in " + shown + ", which the walk alone does";
  const std::set<std::string> places = Places(r);
  for (const std::string& name : alone.places)
    if (!places.count(name))
      return asked + ": " + name + " takes no press in " + shown + ", as it does after the walk alone";
  for (const std::string& name : places)
    if (!alone.places.count(name))
      return asked + ": " + name + " takes a press in " + shown + ", as it does not after the walk alone";
  return "";
}

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

bool WalkStarts(player::Player& p, const std::string& gate) {
  return Do(p, "click " + gate) == "delivered" && game::RoomChanging(p.runtime());
}

// Presses the gate and asks the journeys during the walk it starts, each in a fork of its own:
// "-" when the press starts no walk, "" when every journey held, else the faults, one a line.
std::string WalkJourneys(player::Player& p, const std::string& gate, const std::string& platform, const Fork& fork) {
  rt::Runtime& r = p.runtime();
  r.trace().Clear();
  const std::set<std::string> before = done_steps::Of(r);
  const std::string from = game::GetCurrentRoom(r);
  if (!WalkStarts(p, gate)) return "-";
  game::common* c = game::CurrentCommon(r);
  const std::string to = c ? c->GetCurrentRoom() : "";
  std::string faults;
  for (const double at : kMoments) {
    const std::string when = " " + Num(at) + " s into the walk to " + to;
    const std::optional<Outcome> alone = Parse(fork("walk_alone", [&] {
      r.Advance(at + kAsking, kFrame);
      RunOn(r);
      return Record(r);
    }));
    if (!alone) {
      faults += "the walk alone to " + to + " ends otherwise\n";
      continue;
    }
    struct Ask {
      bool on;
      bool in_scene;  // asked only when a hidden-object scene is shown
      std::function<std::string()> ask;
    };
    const Ask asks[] = {
        {true, false, [&] { return AskMap(p, to, from); }},
        {platform == "android", true, [&] { return AskBackKey(p); }},
    };
    for (const Ask& a : asks) {
      if (!a.on) continue;
      std::string what = fork("walk_journey", [&]() -> std::string {
        r.Advance(at, kFrame);
        if (a.in_scene && !StartsWith(game::GetCurrentRoom(r), "ho_")) return "";
        const std::string asked = a.ask() + when;
        RunOn(r);
        return Held(r, asked, to, *alone, before);
      });
      if (!what.empty() && what[0] == '\x01') what = "a journey" + when + ": " + what.substr(1);
      if (!what.empty()) faults += what + "\n";
    }
  }
  return faults;
}

}  // namespace

std::vector<std::string> Walks::Due(rt::Runtime& r) {
  std::vector<std::string> out;
  const size_t steps = done_steps::Of(r).size();
  for (const std::string& name : r.scene().InputObjects("grm_")) {
    if (walked_gates_.count(name) || name.find("_focus") != std::string::npos || !Pressable(r, name)) continue;
    auto [at, fresh] = tried_.emplace(name, steps);
    if (!fresh && at->second == steps) continue;
    at->second = steps;
    out.push_back(name);
  }
  return out;
}

std::vector<std::string> Walks::Before(player::Player& p, const std::string& platform, bool own, const Fork& fork) {
  std::vector<std::string> faults;
  for (const std::string& gate : Due(p.runtime())) {
    if (!own) {
      if (fork("walk", [&] { return std::string(WalkStarts(p, gate) ? "1" : ""); }) == "1") walked_gates_.insert(gate);
      continue;
    }
    std::string what = fork("walk", [&] { return WalkJourneys(p, gate, platform, fork); });
    if (!what.empty() && what[0] == '\x01') what = "the walk: " + what.substr(1);
    if (what == "-") continue;
    walked_gates_.insert(gate);
    ++walked_;
    std::stringstream lines(what);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) faults.push_back(gate + ": " + line);
  }
  return faults;
}

}  // namespace sweep
