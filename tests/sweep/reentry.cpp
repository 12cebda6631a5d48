#include "tests/sweep/reentry.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "tests/game/common/done_steps.h"
#include "tests/game/common/script_lines.h"
#include "tests/soak/soak.h"
#include "tests/sweep/map_walk.h"
#include "tests/sweep/sweep.h"

namespace sweep {

namespace {

using script_lines::StartsWith;

// How long the trip by the counter may take to reach the achievements room and to come back.
constexpr double kTripBound = 10;
constexpr double kBackBound = 30;

std::string Tail(const std::string& name) { return game::common::GetObjectName(name).value_or(""); }

const rt::Value& Record(rt::Runtime& r, const std::string& scene) {
  return rt::At(done_steps::Progress(r), "win_" + Tail(scene));
}

// What the record has found: its finds, the items waiting for their use and the parts of items.
size_t Finds(const rt::Value& rec) {
  size_t n = 0;
  for (const char* list : {"found", "found_items_for_use"})
    if (const rt::Value& l = rt::At(rec, list); l.is_array()) n += l.size();
  if (const rt::Value& parts = rt::At(rec, "item_parts"); parts.is_array())
    for (const rt::Value& pair : parts)
      if (pair.is_array() && !pair.empty()) n += static_cast<size_t>(rt::ReadInt(pair[0]).value_or(0));
  return n;
}

// The objects of what the record has found.
std::vector<std::string> FoundObjects(rt::Runtime& r, const std::string& scene) {
  std::vector<std::string> out;
  for (const char* list : {"found", "found_items_for_use"})
    if (const rt::Value& l = rt::At(Record(r, scene), list); l.is_array())
      for (const rt::Value& f : l)
        if (const std::string o = rt::Str(rt::At(f, "object")); !o.empty()) out.push_back(o);
  return out;
}

// The screen the counter stands out on: a tablet's 1280 x 800, the desktop's 1920 x 1080.
void WideScreen(rt::Runtime& r, const std::string& platform) {
  const bool tablet = platform != "pc";
  r.display().widescreen = true;
  r.SendPlatform(rt::msg::kScreenChange, rt::Value{{"width", tablet ? 1280 : 1920}, {"height", tablet ? 800 : 1080}});
  r.Advance(1, kFrame);
}

// A way out of the scene: "" when the player left it (or, the trip, went and came back), "-" when
// the scene has no such way as it stands, else the fault.
struct Way {
  const char* name;
  bool android;  // Android's only
  bool wide;     // on the wide screen
  std::function<std::string(player::Player&, const std::string& scene)> leave;
};

std::string ByExit(player::Player& p, const std::string& scene) {
  rt::Runtime& r = p.runtime();
  for (const std::string& gate : r.scene().InputObjects("grm_" + Tail(scene) + "_"))
    if (!gate.ends_with("_focus") && soak::Live(r, gate)) {
      const std::string a = Do(p, "click " + gate);
      return a == "delivered" ? "" : "its exit " + gate + " answers " + a;
    }
  return "-";
}

std::string ByBackKey(player::Player& p, const std::string&) {
  p.runtime().SendPlatform(rt::msg::kBackKey, rt::Value::object());
  return "";
}

std::string ByMap(player::Player& p, const std::string& scene) {
  if (!soak::Live(p.runtime(), "obj_int_button_map")) return "-";
  const std::string asked = AskMap(p, scene, "");
  return StartsWith(asked, "the map's journey") ? "" : "-";
}

std::string ByCounter(player::Player& p, const std::string& scene) {
  rt::Runtime& r = p.runtime();
  const std::optional<rt::Vec2> tab = CounterTab(r);
  if (!tab || r.scene().HitAbove(*tab, "") != kCounter) return "-";
  Do(p, "move " + std::to_string(tab->x) + " " + std::to_string(tab->y));
  Do(p, "press");
  Do(p, "release");
  for (double t = 0; game::GetCurrentRoom(r) != "rm_achievements" && t < kTripBound; t += 0.5) r.Advance(0.5, kFrame);
  if (game::GetCurrentRoom(r) != "rm_achievements") return "the counter takes the press and no trip follows";
  r.Advance(3, kFrame);
  for (double t = 0; game::GetCurrentRoom(r) == "rm_achievements" && t < kBackBound; t += 1) {
    Do(p, std::string("click ") + kAchievementsExit);
    r.Advance(1, kFrame);
  }
  if (game::GetCurrentRoom(r) != scene)
    return "the achievements room's exit leads to " + game::GetCurrentRoom(r) + ", not back to the scene";
  return "";
}

const std::vector<Way>& Ways() {
  static const std::vector<Way> ways = {
      {"its exit", false, false, ByExit},
      {"the back key", true, false, ByBackKey},
      {"the map", false, false, ByMap},
      {"the counter's trip", false, true, ByCounter},
  };
  return ways;
}

// Back in the scene by its gate in its room, the room entered straight where the way out led
// elsewhere (the map and the gates lead there): "" when the player stands in it again.
std::string EnterAgain(player::Player& p, const std::string& scene) {
  rt::Runtime& r = p.runtime();
  Standing(r);
  AnswerDialogs(p);
  if (game::GetCurrentRoom(r) == scene) return "";
  game::common* c = game::CurrentCommon(r);
  if (!c) return "no chapter after the way out";
  const auto rec = c->Game_().hint.find("win_" + Tail(scene));
  if (rec == c->Game_().hint.end()) return "no hint record of the scene to find its gate by";
  const std::string room = rec->second.room, gate = rec->second.zz_gate;
  if (game::GetCurrentRoom(r) != room) {
    r.Call([&] { c->Cmn_().GotoRoom(room); }, "sweep goto room");
    Standing(r);
  }
  if (!soak::Live(r, gate)) return "the scene's gate " + gate + " takes no press in " + game::GetCurrentRoom(r);
  Do(p, "click " + gate);
  Standing(r);
  AnswerDialogs(p);
  if (game::GetCurrentRoom(r) != scene) return "the scene's gate " + gate + " leads to " + game::GetCurrentRoom(r);
  return "";
}

// The parts of the record a load keeps as they stood.
constexpr const char* kKept[] = {"start", "stage", "found", "found_items_for_use", "item_parts", "unmark"};

std::string OneWay(player::Player& p, const Way& way, const std::string& scene, const std::string& platform,
                   const Fork& fork, const Restart& restart) {
  rt::Runtime& r = p.runtime();
  if (way.wide) WideScreen(r, platform);
  r.trace().Clear();
  const std::string left = way.leave(p, scene);
  if (!left.empty()) return left;
  // A way that only closes again (the map, whose places the scene does not let the player reach)
  // is no way out here.
  Standing(r);
  if (!way.wide && game::GetCurrentRoom(r) == scene) return "-";
  if (std::string f = EnterAgain(p, scene); !f.empty()) return f;
  if (!Standing(r)) return "the input stays held in the scene entered again";
  if (std::string f = Fault(r); !f.empty()) return f;
  ReadTheLines(p);
  const SceneView live = Now(p);
  const rt::Value kept = Record(r, scene);
  const rt::Vec2 pointer = r.input().Pointer();
  std::string out = fork("reentry_load", [&]() -> std::string {
    std::string why;
    player::Player* now = restart(&why);
    if (!now) return "after a restart on the save: " + why;
    rt::Runtime& after = now->runtime();
    if (way.wide) WideScreen(after, platform);
    if (!Standing(after))
      return "after a restart on the save the input stays held (" + game::GetCurrentRoom(after) + ")";
    Do(*now, "move " + std::to_string(pointer.x) + " " + std::to_string(pointer.y));
    after.Advance(1, kFrame);
    ReadTheLines(*now);
    std::string d = Differences(live, Now(*now), "entering again");
    const rt::Value& loaded = Record(after, scene);
    for (const char* key : kKept)
      if (rt::At(loaded, key) != rt::At(kept, key))
        d += (d.empty() ? "" : "; ") + std::string("a load of the save has the record's ") + key + " " +
             rt::At(loaded, key).dump() + ", the scene entered again " + rt::At(kept, key).dump();
    return d;
  });
  if (!out.empty() && out[0] == '\x01') out = "the load: " + out.substr(1);
  // A find counts once: a press on each thing found takes nothing.
  const size_t finds = Finds(Record(r, scene));
  for (const std::string& o : FoundObjects(r, scene))
    if (soak::Live(r, o) && Do(p, "click " + o) == "delivered") r.Advance(2, kFrame);
  if (std::string twice = FoundTwice(r); !twice.empty())
    out += (out.empty() ? "" : "; ") + std::string("a press on what was found counts it again: ") + twice;
  else if (Finds(Record(r, scene)) != finds)
    out += (out.empty() ? "" : "; ") + std::string("a press on what was found counts a find");
  if (std::string f = Fault(r); !f.empty()) out += (out.empty() ? "" : "; ") + f;
  return out;
}

}  // namespace

bool StageMiddles::Due(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  if (!c || r.modules().Get("menu") || c->IsInSubRoom()) return false;
  const std::string room = game::GetCurrentRoom(r);
  if (!StartsWith(room, "ho_") || rt::Str(rt::At(r.State(), "currentprogress")) == "secret") return false;
  const rt::Value& rec = Record(r, room);
  if (!rec.is_object() || rt::At(rec, "done") == rt::Value(1)) return false;
  const rt::Value& stage = rt::At(rec, "stage");
  const std::string key = room + " stage " + (stage.is_array() && !stage.empty() ? stage[0].dump() : "1");
  const size_t finds = Finds(rec);
  const auto seen = first_seen_.emplace(key, finds).first;
  // At a stage's start while the stages before it have found something, and once something of the
  // stage itself is found.
  const bool start = seen->second > 0 && finds == seen->second, middle = finds > seen->second;
  const std::string moment = key + (middle ? " middle" : " start");
  if (!(start || middle) || tried_.count(moment) || Held(r)) return false;
  return tried_.insert(moment).second;
}

std::string ReEnter(player::Player& p, const std::string& platform, const Fork& fork, const Restart& restart) {
  rt::Runtime& r = p.runtime();
  const std::string scene = game::GetCurrentRoom(r);
  // A piece the walkthrough holds is let go first: the way out comes between two of its actions.
  if (!r.input().Dragged().empty()) r.Call([&] { r.input().CancelDrag(); }, "sweep let go");
  if (r.input().Pressed()) r.Call([&] { r.input().Lift(); }, "sweep let go");
  std::string out;
  for (const Way& way : Ways()) {
    if (way.android && platform != "android") continue;
    std::string what = fork("reentry", [&] { return OneWay(p, way, scene, platform, fork, restart); });
    if (!what.empty() && what[0] == '\x01') what = what.substr(1);
    if (what == "-") {
      std::printf("sweep: %s has no way out by %s here\n", scene.c_str(), way.name);
      continue;
    }
    if (!what.empty()) out += "left by " + std::string(way.name) + " and entered again: " + what + "\n";
  }
  return out;
}

}  // namespace sweep
