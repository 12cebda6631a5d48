#include "tests/sweep/step_load.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "tests/game/common/script_lines.h"
#include "tests/soak/soak.h"
#include "tests/sweep/sweep.h"

namespace sweep {

namespace {

// How long the game may hold the input after the step (a skipped puzzle's win and its video
// included), and how long nothing may hold it before the scene counts as standing, in seconds.
constexpr double kBound = 120;
constexpr double kStill = 3;
constexpr double kTick = 0.25;
// Between two presses of the step key.
constexpr double kBetween = 2;
// The most presses a scene's own elements take (a scene's uses, its win).
constexpr int kMostSteps = 16;
constexpr const char* kBarLine = "obj_int_blackbartext_transpanent";
constexpr const char* kResultButton = "obj_int_dialog_ho_button";
constexpr const char* kFrameButton = "obj_int_frame_subroom_button";

using script_lines::StartsWith;

std::string Tail(const std::string& name) { return game::common::GetObjectName(name).value_or(""); }

const rt::Value* WinRecord(rt::Runtime& r, const std::string& scene) {
  const rt::Value& state = r.State();
  const std::string type = rt::Str(rt::At(state, "currentprogress"));
  const rt::Value& rec = rt::At(rt::At(rt::At(state, "progress"), type), "win_" + Tail(scene));
  return rec.is_object() ? &rec : nullptr;
}

}  // namespace

bool Held(rt::Runtime& r) {
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  const auto* rm = r.modules().Get<game::room>("room");
  return TopLocked(r) || (impl && (impl->video_inprogress || impl->CutScenePlaying())) || (rm && rm->Busy());
}

bool Standing(rt::Runtime& r) {
  double still = 0;
  for (double t = 0; t < kBound; t += kTick) {
    still = Held(r) ? 0 : still + kTick;
    if (still >= kStill) return true;
    r.Advance(kTick, kFrame);
  }
  return false;
}

namespace {

std::string Rounded(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::round(v) == 0 ? 0.0 : std::round(v));
  return buf;
}

// The heads-up toasts and the flower counter slide and park on timers of their own, which a
// load starts afresh; the bar's items scroll as they came in, and a load lays them out from the
// first: what they take is not the scene's. (The bar's items are held to each other by name.)
bool Ours(const std::string& name) {
  return !StartsWith(name, "spr_int_achiev_") && name != "spr_int_bonus" && !StartsWith(name, "inv_") &&
         !StartsWith(name, "obj_int_inventory_btn_");
}

// An object the bar's first item shown covers is covered by the bar, whichever item that is.
std::string UnderTheBar(const std::string& line) {
  static const std::string kBlocked = " blocked by inv_";
  const size_t at = line.find(kBlocked);
  return at == std::string::npos ? line : line.substr(0, at) + " blocked by the bar's items";
}

// A picture, a text or a frame animation of the room that is drawn: it and every holder up to the
// room shown and not wholly faded (a closed close-up stays attached, faded out, or is taken off).
bool Piece(rt::Runtime& r, const std::string& name, const std::string& room) {
  const rt::Object* o = r.scene().Find(name);
  if (!o || (o->kind != rt::Kind::Sprite && o->kind != rt::Kind::Text && o->kind != rt::Kind::FrameAnim)) return false;
  for (size_t depth = 0; o && depth < 1000; ++depth, o = r.scene().Find(o->parent)) {
    if (!o->visible || o->alpha <= 0) return false;
    if (o->parent == room) return true;
  }
  return false;
}

}  // namespace

void ReadTheLines(player::Player& p) {
  for (int i = 0; i < 3 && soak::Live(p.runtime(), kBarLine); ++i) {
    Do(p, std::string("click ") + kBarLine);
    p.runtime().Advance(1, kFrame);
  }
}

void Answer(player::Player& p) {
  rt::Runtime& r = p.runtime();
  for (int round = 0; round < 3; ++round) {
    AnswerDialogs(p);
    if (soak::Live(r, kResultButton) && Do(p, std::string("click ") + kResultButton) == "delivered") {
      Standing(r);
      continue;
    }
    game::common* c = game::CurrentCommon(r);
    if (c && c->IsInSubRoom() && soak::Live(r, kFrameButton) &&
        Do(p, std::string("click ") + kFrameButton) == "delivered") {
      Standing(r);
      continue;
    }
    break;
  }
}

SceneView Now(player::Player& p) {
  rt::Runtime& r = p.runtime();
  SceneView s;
  s.room = game::GetCurrentRoom(r);
  std::istringstream lines(Do(p, "objects"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && Ours(line.substr(0, line.find(' ')))) s.input.insert(UnderTheBar(line));
  if (auto* bar = r.modules().Get<game::int_inventory>("int_inventory"))
    for (const auto& e : bar->Objects()) s.input.insert(e.name + " in the bar");
  if (!r.scene().Exists(s.room)) return s;
  for (const std::string& name : r.scene().Names()) {
    // A gate's glow follows the pointer's way over it.
    if (!Piece(r, name, s.room) || name.ends_with("_focus")) continue;
    if (r.clock().IsAnimating(name)) s.moving.insert(name);
    const rt::Rect at = r.scene().WorldRect(name);
    s.pieces[name] = Rounded(at.x) + " " + Rounded(at.y) + " " + Rounded(at.w) + " " + Rounded(at.h);
  }
  return s;
}

namespace {

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& e : v) out += (out.empty() ? "" : ", ") + e;
  return out;
}

}  // namespace

std::string Differences(const SceneView& live, const SceneView& load, const std::string& after) {
  if (live.room != load.room) return after + " stands in " + live.room + ", a load of its save in " + load.room;
  std::vector<std::string> only_live, only_load, moved;
  for (const std::string& o : live.input)
    if (!load.input.count(o)) only_live.push_back(o);
  for (const std::string& o : load.input)
    if (!live.input.count(o)) only_load.push_back(o);
  auto moving = [&](const std::string& name) { return live.moving.count(name) || load.moving.count(name); };
  for (const auto& [name, at] : live.pieces) {
    if (moving(name)) continue;
    auto it = load.pieces.find(name);
    if (it == load.pieces.end()) moved.push_back(name + " drawn only after " + after);
    else if (it->second != at)
      moved.push_back(name + " at " + at + " after " + after + ", " + it->second + " after a load");
  }
  for (const auto& [name, at] : load.pieces)
    if (!live.pieces.count(name) && !moving(name)) moved.push_back(name + " drawn only after a load");
  std::string out;
  auto add = [&](const char* what, std::vector<std::string>& v) {
    if (v.empty()) return;
    if (v.size() > 6) v.resize(6), v.push_back("...");
    out += (out.empty() ? "" : "; ") + std::string(what) + Join(v);
  };
  const std::string only = "takes input only after " + after + ": ";
  add(only.c_str(), only_live);
  add("takes input only after a load: ", only_load);
  add("", moved);
  return out.empty() ? "" : "in " + live.room + ", " + out;
}

namespace {

// Some object of the names' prefix takes a click.
bool Clickable(player::Player& p, const std::string& prefix) {
  std::istringstream lines(Do(p, "objects " + prefix));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.find(' ') == std::string::npos) return true;
  return false;
}

// The game plays on: the player stands in one of the chapter's rooms (a scene the game left by
// itself) or the scene's way out takes a click, or, its win not done, something of the scene does.
bool PlaysOn(player::Player& p) {
  rt::Runtime& r = p.runtime();
  const std::string room = game::GetCurrentRoom(r);
  if (StartsWith(room, "rm_") || Clickable(p, "grm_" + Tail(room) + "_")) return true;
  const rt::Value* rec = WinRecord(r, room);
  if (!rec || rt::At(*rec, "done") == rt::Value(1)) return false;
  std::istringstream lines(Do(p, "objects"));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.find(' ') == std::string::npos && r.scene().IsDescendant(line, room)) return true;
  return false;
}

// The first of the chapter's elements not done, "" when all are.
std::string FirstLeft(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  if (!c) return "";
  for (const std::string& e : c->Game_().progress_names)
    if (!c->Cmn_().IsEventDone(e)) return e;
  return "";
}

// The scene as it stands, its lines read, held to a fresh load of its save in a fork: "" when they
// agree, else the differences; the game started again must play on.
std::string AsLoad(player::Player& p, const std::string& by, const Fork& fork, const Restart& restart) {
  rt::Runtime& r = p.runtime();
  ReadTheLines(p);
  const SceneView live = Now(p);
  const rt::Vec2 pointer = r.input().Pointer();
  return fork("load", [&]() -> std::string {
    std::string why;
    player::Player* now = restart(&why);
    if (!now) return "after a restart on the save: " + why;
    rt::Runtime& after = now->runtime();
    if (!Standing(after))
      return "after a restart on the save the input stays held (" + game::GetCurrentRoom(after) + ")";
    // The pointer where the player left it: what follows it (a light) stands there again.
    Do(*now, "move " + Rounded(pointer.x) + " " + Rounded(pointer.y));
    after.Advance(1, kFrame);
    ReadTheLines(*now);
    std::string d = Differences(live, Now(*now), by);
    // The game plays on from the save: its dialogs answered, the player can leave.
    Answer(*now);
    Standing(after);
    if (std::string f = Fault(after); !f.empty()) return d + (d.empty() ? "" : "; ") + "after a restart: " + f;
    if (!PlaysOn(*now))
      d += (d.empty() ? "" : "; ") + std::string("after a restart on the save nothing plays on in ") +
           game::GetCurrentRoom(after);
    return d;
  });
}

// A piece the walkthrough holds is let go first: what follows comes between two of the player's
// actions.
void LetGo(rt::Runtime& r) {
  if (!r.input().Dragged().empty()) r.Call([&] { r.input().CancelDrag(); }, "sweep let go");
  if (r.input().Pressed()) r.Call([&] { r.input().Lift(); }, "sweep let go");
}

}  // namespace

bool SceneStarts::Due(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  if (!c || r.modules().Get("menu") || c->IsInSubRoom()) return false;
  const std::string room = game::GetCurrentRoom(r);
  if (!StartsWith(room, "ho_") && !StartsWith(room, "mg_")) return false;
  const rt::Value* rec = WinRecord(r, room);
  if (!rec || rt::At(*rec, "done") == rt::Value(1) || Held(r)) return false;
  return tried_.insert(room).second;
}

std::string StepAsLoad(player::Player& p, int presses, const Fork& fork, const Restart& restart) {
  rt::Runtime& r = p.runtime();
  const std::string scene = game::GetCurrentRoom(r);
  LetGo(r);
  std::string out;
  // Twice 2 s apart, the second press falls inside what the first set going; once a press, the
  // step goes on through the scene's own elements until its win is done or the player has left.
  for (int press = 0; press < (presses > 1 ? 1 : kMostSteps); ++press) {
    const std::string element = FirstLeft(r);
    if (element.empty()) break;
    r.trace().Clear();
    for (int i = 0; i < presses; ++i) {
      if (i > 0) r.Advance(kBetween, kFrame);
      r.SendPlatform(rt::msg::kPanelKey, rt::Value{{"key", 81}});
    }
    const std::string what = "the step of " + element + (presses > 1 ? " twice" : "") + ": ";
    if (!Standing(r)) return out + what + "the input stays held (" + game::GetCurrentRoom(r) + ")\n";
    Answer(p);
    if (!Standing(r)) return out + what + "the input stays held after the dialogs (" + game::GetCurrentRoom(r) + ")\n";
    if (std::string f = Fault(r); !f.empty()) return out + what + f + "\n";
    std::string load = AsLoad(p, "the step", fork, restart);
    if (!load.empty() && load[0] == '\x01') load = load.substr(1);
    if (!load.empty()) out += what + load + "\n";
    const rt::Value* rec = WinRecord(r, scene);
    if (game::GetCurrentRoom(r) != scene || !rec || rt::At(*rec, "done") == rt::Value(1)) break;
  }
  return out;
}

std::string LeaveAsLoad(player::Player& p, const Fork& fork, const Restart& restart) {
  rt::Runtime& r = p.runtime();
  LetGo(r);
  if (!Standing(r)) return "before the player leaves, the input stays held (" + game::GetCurrentRoom(r) + ")\n";
  Answer(p);
  if (!Standing(r))
    return "before the player leaves, the input stays held after the dialogs (" + game::GetCurrentRoom(r) + ")\n";
  if (std::string f = Fault(r); !f.empty()) return "before the player leaves: " + f + "\n";
  std::string load = AsLoad(p, "the play", fork, restart);
  if (!load.empty() && load[0] == '\x01') load = load.substr(1);
  return load.empty() ? "" : "as the player leaves: " + load + "\n";
}

}  // namespace sweep
