// Pieces let go where no target is: the chapter walkthroughs are played in process on each screen
// a player has, and the first time each piece that drags (a mini-game's or a close-up puzzle's
// piece, a scene's fragment, a slider's handle, a bar item, and what hands its press on to a drag:
// a tool's icon, a pile of cards) can be taken, a forked copy of the game takes it by position and
// lets it go on each heads-up button's centre, at both edges of the screen level with it and on
// the black bar's line. After each release, and the flight home it may take, the piece must be one
// a player can take again: drawn on the screen, taking input, and the first thing a press on it
// reaches.
//
// The same pieces are also carried to the black bar's line and their drag is cut short there by
// what takes the pointer from the player (the menu button pressed with a second finger, the back
// key, the app put away); the finger lifts and the player comes back to the game. The piece must
// then be home as a missed drop leaves it, with the same turn and no step done (no tap), and, where
// its scene still shows, one a player can take again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/interface/int_dialog_hint.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/int_strategy_guide.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "runtime/runtime.h"
#include "tests/game/common/done_steps.h"
#include "tests/game/common/fork_copy.h"
#include "tests/game/common/script_lines.h"
#include "tests/game/common/story_walk.h"
#include "tests/game/let_go.h"

namespace {

namespace fs = std::filesystem;

using script_lines::ReadLines;
using script_lines::Waits;
using story_walk::Screen;

bool Bound(const rt::Scene& scene, const std::string& name, rt::InputEvent e) {
  const rt::BoundHandler* h = scene.GetHandler(name, e);
  return h && *h;
}

// A piece the pointer carries: something of a drag is bound to it.
bool Drags(const rt::Scene& scene, const std::string& name) {
  return Bound(scene, name, rt::InputEvent::DragStart) || Bound(scene, name, rt::InputEvent::DragMove) ||
         Bound(scene, name, rt::InputEvent::Drop);
}

// A press handler by its module and name, as the scene data binds it.
using HandlerName = std::pair<std::string, std::string>;

HandlerName PressHandler(const rt::Scene& scene, const std::string& name) {
  const rt::BoundHandler* h = scene.GetHandler(name, rt::InputEvent::Press);
  return h && *h ? HandlerName{h->module, h->handler} : HandlerName{};
}

// A bar item in its slot scrolled out of the bar's window: the bar's arrows bring it back.
bool ScrolledOut(rt::Runtime& r, const std::string& name) {
  const auto* bar = r.modules().Get<game::int_inventory>("int_inventory");
  if (!bar) return false;
  const auto& items = bar->Objects();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) {
      const int at = static_cast<int>(i);
      return at < bar->WindowStart() || at >= bar->WindowStart() + bar->WindowSize();
    }
  return false;
}

using let_go::Centre;
using let_go::Grip;
using let_go::NotTaken;

// The flight is looked at every few frames.
constexpr double kStep = 0.05;
// The longest a piece let go may take to be back where it can be taken.
constexpr double kFlightBound = 5;

struct DropPoint {
  std::string where;
  rt::Vec2 at;
};

// Where the piece is let go: the middle of each heads-up button drawn on the screen, the screen's
// left and right edges level with the piece (a drag straight sideways into a margin), and the
// black bar's line.
std::vector<DropPoint> DropPoints(rt::Runtime& r, rt::Vec2 grip) {
  const rt::Scene& scene = r.scene();
  const rt::Rect screen = r.display().ScreenRect();
  std::vector<DropPoint> out;
  for (const std::string& button : scene.InputObjects("obj_int_button_")) {
    const rt::Rect b = scene.WorldRect(button);
    if (!b.Empty() && screen.Contains(Centre(b))) out.push_back({"the centre of " + button, Centre(b)});
  }
  out.push_back({"the left edge", {screen.x + 1, grip.y}});
  out.push_back({"the right edge", {screen.x + screen.w - 1, grip.y}});
  if (const rt::Rect line = scene.WorldRect("obj_int_blackbartext_transpanent"); !line.Empty())
    out.push_back({"the black bar's line", Centre(line)});
  return out;
}

// What became of a piece let go.
struct Landing {
  // It was no piece let go off its target: it lay on its own target after all (one under a
  // button) and did its step, or its press leads elsewhere (the diary into its scene).
  bool used = false;
  // The game was pressed on again to find the piece (see LetGo): what follows starts afresh.
  bool probed = false;
  std::string why;  // why it cannot be taken again; "" when it can
};

// Where every object drawn stands in the world.
std::map<std::string, rt::Vec2> Places(const rt::Scene& scene) {
  std::map<std::string, rt::Vec2> out;
  for (const rt::Object* o : scene.DrawOrder()) out[o->name] = scene.WorldPos(o->name);
  return out;
}

bool Moved(rt::Vec2 a, rt::Vec2 b) { return std::abs(a.x - b.x) > 1 || std::abs(a.y - b.y) > 1; }

// Takes the piece by position and lets it go at `at`.
//
// A piece that hands its press on to a drag (`starter`: a pile, a tool's icon) may be spent by it
// or come back in another form: the piece is taken again when what the drag left taking input in
// its place is in reach (the card laid on the board from an emptied pile), or when a press on the
// nearest object its press handler is bound to carries again what the drag carried (the card put
// back into its pile, taken from the pile).
Landing LetGo(rt::Runtime& r, const std::string& piece, rt::Vec2 at, bool starter) {
  const std::optional<rt::Vec2> grip = Grip(r, piece);
  if (!grip) return {false, false, "lies off the screen"};
  std::set<std::string> before = done_steps::Of(r);
  const std::string room = game::GetCurrentRoom(r);
  const std::vector<std::string> inputs = r.scene().InputObjects();
  const std::map<std::string, rt::Vec2> places = starter ? Places(r.scene()) : std::map<std::string, rt::Vec2>{};
  rt::Input& in = r.input();
  in.MoveTo(*grip);
  const rt::Outcome pressed = in.PressHere();
  in.MoveTo({(grip->x + at.x) / 2, (grip->y + at.y) / 2});
  in.MoveTo(at);
  // What the drag carried along with the pointer; the farthest carried first.
  std::set<std::string> carried;
  std::string farthest;
  double far = 0;
  for (const auto& [name, place] : starter ? Places(r.scene()) : std::map<std::string, rt::Vec2>{}) {
    auto was = places.find(name);
    if (was == places.end() || !Moved(was->second, place)) continue;
    carried.insert(name);
    const double d = std::hypot(place.x - was->second.x, place.y - was->second.y);
    if (d > far) farthest = name, far = d;
  }
  in.ReleaseHere();
  if (pressed.receiver != piece) return {false, false, "cannot be taken (the press reached " + pressed.receiver + ")"};
  // What the drag left taking input that took none before.
  auto left = [&] {
    std::vector<std::string> out;
    for (const std::string& name : r.scene().InputObjects())
      if (std::find(inputs.begin(), inputs.end(), name) == inputs.end()) out.push_back(name);
    return out;
  };
  // A piece may fly home (a bar item does, under the input lock): it has the time of that flight.
  // A bar item back in a slot scrolled out of view is home too.
  auto back = [&] {
    if (ScrolledOut(r, piece)) return std::string();
    std::string why = NotTaken(r, piece);
    if (why.empty() || !starter) return why;
    const std::vector<std::string> instead = left();
    if (instead.empty()) return why;
    for (const std::string& name : instead)
      if (const std::string not_taken = NotTaken(r, name); !not_taken.empty()) return name + " " + not_taken;
    return std::string();
  };
  std::string why = back();
  for (double t = 0; !why.empty() && t < kFlightBound; t += kStep) {
    r.Advance(kStep, kStep);
    why = back();
  }
  if (!why.empty() && (done_steps::Of(r) != before || game::GetCurrentRoom(r) != room)) return {true, false, ""};
  if (why.empty() || !starter || carried.empty()) return {false, false, why};
  // The nearest object that the piece's press handler is bound to, pressed and moved.
  const HandlerName handler = PressHandler(r.scene(), piece);
  const rt::Vec2 now = r.scene().WorldPos(farthest);
  std::string source;
  double best = 0;
  for (const std::string& name : r.scene().InputObjects()) {
    if (PressHandler(r.scene(), name) != handler || !NotTaken(r, name).empty()) continue;
    const rt::Vec2 c = *Grip(r, name);
    const double d = std::hypot(c.x - now.x, c.y - now.y);
    if (source.empty() || d < best) source = name, best = d;
  }
  if (source.empty()) return {false, false, why};
  const std::map<std::string, rt::Vec2> lying = Places(r.scene());
  const rt::Vec2 from = *Grip(r, source);
  in.MoveTo(from);
  in.PressHere();
  in.MoveTo({from.x + 30, from.y + 30});
  const std::map<std::string, rt::Vec2> lifted = Places(r.scene());
  for (const std::string& name : carried)
    if (lying.count(name) && lifted.count(name) && Moved(lying.at(name), lifted.at(name))) return {false, true, ""};
  return {false, true, why + " (nor does " + source + " take it)"};
}

// What the copy of the game answers for a run of points.
struct Run {
  int at = -1;  // the point it stopped at; -1 when every point was let go and taken again
  // Used: the drop did a step; Probed: the piece was found again by a press of the game; Again:
  // the piece, spent by the drops before, is tried there afresh.
  enum { Fault, Used, Probed, Again } kind = Fault;
  std::string why;
  std::string error;  // the copy could not be made or died
};

// The points from `from` on, each let go in turn in one forked copy of the game, until one after
// which the piece cannot be taken again or which did a step, or one before which the piece, spent
// by the drops before (an emptied pile), can no longer be taken.
Run LetGoForked(player::Player& p, const std::string& piece, bool starter, const std::vector<DropPoint>& points,
                size_t from) {
  const std::string got = fork_copy::InChild(60, [&] {
    for (size_t k = from; k < points.size(); ++k) {
      if (k > from && !NotTaken(p.runtime(), piece).empty())
        return std::to_string(k) + " " + std::to_string(Run::Again) + "\n";
      const Landing l = LetGo(p.runtime(), piece, points[k].at, starter);
      if (l.used || l.probed || !l.why.empty()) {
        const int kind = !l.why.empty() ? Run::Fault : l.used ? Run::Used : Run::Probed;
        return std::to_string(k) + " " + std::to_string(kind) + "\n" + l.why;
      }
    }
    return std::string("-1 0\n");
  });
  Run run;
  int kind = 0;
  const size_t nl = got.find('\n');
  if (!got.empty() && got[0] == '\x01') {
    run.error = "the copy of the game " + got.substr(1);
    return run;
  }
  if (nl == std::string::npos || std::sscanf(got.c_str(), "%d %d", &run.at, &kind) != 2) {
    run.error = "the copy of the game died";
    return run;
  }
  run.kind = static_cast<decltype(run.kind)>(kind);
  run.why = got.substr(nl + 1);
  return run;
}

// ------------------------------------------------------------------------------ drags cut short

bool OptionsUp(rt::Runtime& r) {
  const auto* stack = r.modules().Get<game::int_window>(game::int_window::kRoot);
  if (!stack) return false;
  for (const std::string& w : stack->Stack())
    if (w.find("options") != std::string::npos) return true;
  return false;
}

bool Delivered(const rt::Outcome& o) { return o.result == rt::Delivery::Delivered; }

// Closes what a heads-up button opened over the game: the options, the map, a window (the guide),
// the hint's dialog, a plain dialog (a mini-game's info); each as it comes up.
void CloseWhatStands(rt::Runtime& r) {
  for (int k = 0; k < 4; ++k) {
    if (OptionsUp(r)) r.input().Click("dialog_options_button_right");
    auto* impl = r.modules().Get<game::common_impl>("common_impl");
    if (impl && impl->is_in_map == 1) r.input().Click("obj_int_map_impl_btn_back");
    if (auto* guide = r.modules().Get<game::int_strategy_guide>(game::int_strategy_guide::kRoot);
        guide && r.scene().Exists("spr_int_strategy_guide_back") &&
        r.scene().EffectivelyVisible("spr_int_strategy_guide_back"))
      r.Call([guide] { guide->Hide(); });
    if (r.scene().Exists(game::int_dialog_hint::kRoot) && r.O(game::int_dialog_hint::kRoot).Input())
      if (auto* gi = r.modules().Get<game::interface_impl>("interface_impl")) r.Call([gi] { gi->DialogHintHide(); });
    if (impl && impl->PlainDialogStands())
      if (auto* dialog = r.modules().Get<game::int_dialog>(game::int_dialog::kRoot))
        r.Call([dialog] { dialog->MouseDown(); });
    r.Advance(1, 0.05);
  }
}

// What takes the pointer from a player carrying a piece, and how he comes back to the game after.
struct Cut {
  const char* what;
  bool android_only;
  // Cuts the drag short; false when it is not to be had here.
  bool (*cut)(rt::Runtime&);
  void (*back)(rt::Runtime&);
  // What the cut does of itself changes the pieces (a reset, a skip), hides the bar (its lock)
  // or opens what the hint points at: then only the end of the drag is looked at.
  bool changes = false;
  // The steps the cut does of itself (the map's tip) are its own, not the piece's.
  bool own_steps = false;
};

// A heads-up button pressed with a second finger.
template <const char* kButton>
bool PressButton(rt::Runtime& r) {
  return Delivered(r.input().Click(kButton));
}
constexpr char kMap[] = "obj_int_button_map", kGuide[] = "obj_int_button_guide", kHint[] = "obj_int_button_hint_button",
               kInfo[] = "obj_int_button_info", kLock[] = "obj_int_button_lock", kSkip[] = "obj_int_button_skip_button",
               kReset[] = "obj_int_button_reset";

const Cut kCuts[] = {
    {"the map button pressed with a second finger", false, PressButton<kMap>, CloseWhatStands, false, true},
    {"the guide button pressed with a second finger", false, PressButton<kGuide>, CloseWhatStands},
    {"the hint button pressed with a second finger", false, PressButton<kHint>, CloseWhatStands, true},
    {"the info button pressed with a second finger", false, PressButton<kInfo>, CloseWhatStands},
    {"the bar's lock pressed with a second finger", false, PressButton<kLock>, CloseWhatStands, true},
    {"the skip button pressed with a second finger", false, PressButton<kSkip>, CloseWhatStands, true},
    {"the reset button pressed with a second finger", false, PressButton<kReset>, CloseWhatStands, true},
    {"the menu button pressed with a second finger", false,
     [](rt::Runtime& r) { return Delivered(r.input().Click("obj_int_button_menu")); },
     [](rt::Runtime& r) {
       if (OptionsUp(r)) r.input().Click("dialog_options_button_right");
     }},
    {"the back key", true,
     [](rt::Runtime& r) {
       r.SendPlatform(rt::msg::kBackKey, rt::Value::object());
       return true;
     },
     [](rt::Runtime& r) {
       if (OptionsUp(r)) r.SendPlatform(rt::msg::kBackKey, rt::Value::object());
     }},
    {"the app put away", true,
     [](rt::Runtime& r) {
       r.SendPlatform(rt::msg::kApplicationPaused, rt::Value::object());
       r.SendPlatform(rt::msg::kPause, {{"pause", false}});
       return true;
     },
     [](rt::Runtime& r) { r.input().Click(game::int_pause::kOverlay); }},
};

// How long the player stays away from the game.
constexpr double kAway = 1;

// Where a piece lies: its parent, its place there and its turn.
struct Lying {
  std::string parent;
  rt::Vec2 at;
  double angle = 0;
};

std::optional<Lying> LyingOf(const rt::Scene& scene, const std::string& name) {
  const rt::Object* o = scene.Find(name);
  if (!o) return std::nullopt;
  return Lying{o->parent, {o->x, o->y}, o->angle};
}

constexpr double kPi = 3.14159265358979323846;

// Where the player stands: the room shown, the close-up open in it, the inventory item opened
// and the windows over it.
std::string Place(rt::Runtime& r) {
  std::string out = game::GetCurrentRoom(r);
  if (game::common* c = game::CurrentCommon(r); c && c->IsInSubRoom()) out += " " + c->GetCurrentSubRoom();
  if (auto* ui = r.modules().Get<game::interface>("interface")) out += " " + ui->GetCurrentComplexInv();
  if (const auto* stack = r.modules().Get<game::int_window>(game::int_window::kRoot))
    for (const std::string& w : stack->Stack()) out += " " + w;
  return out;
}

// Why the piece, carried to `at` and cut short there, is not home as a missed drop leaves it;
// "" when it is, "-" when the cut is not to be had.
std::string CutShort(rt::Runtime& r, const std::string& piece, rt::Vec2 at, const Cut& cut, bool starter) {
  const std::optional<rt::Vec2> grip = Grip(r, piece);
  if (!grip) return "-";
  std::set<std::string> before = done_steps::Of(r);
  const std::string place = Place(r);
  const std::optional<Lying> was = LyingOf(r.scene(), piece);
  rt::Input& in = r.input();
  in.MoveTo(*grip);
  const rt::Outcome pressed = in.PressHere();
  if (pressed.receiver != piece) return "-";
  in.MoveTo({(grip->x + at.x) / 2, (grip->y + at.y) / 2});
  in.MoveTo(at);
  if (in.Dragged().empty() || !cut.cut(r)) return "-";
  if (cut.own_steps) before = done_steps::Of(r);
  // The finger lifts where it stood; what the cut opened has come up when the player comes back.
  in.SetPointer(at);
  in.ReleaseHere();
  r.Advance(kAway, kStep);
  cut.back(r);
  auto home = [&]() -> std::string {
    if (!in.Dragged().empty()) return "is still carried (" + in.Dragged() + ")";
    if (cut.changes) return "";
    // Where the cut took the player elsewhere (the back key closes a close-up, a window or an
    // opened inventory item, which may hand out what it holds, or leaves a scene) the piece is
    // not there to take.
    if (Place(r) != place) return "";
    if (const std::set<std::string> now = done_steps::Of(r); now != before) {
      std::string steps;
      for (const std::string& step : now)
        if (!before.count(step)) steps += " " + step;
      return "did a step:" + steps;
    }
    const std::optional<Lying> now = LyingOf(r.scene(), piece);
    if (!starter && was && now) {
      if (now->parent != was->parent) return "lies under " + now->parent + ", not " + was->parent;
      if (Moved(now->at, was->at))
        return "lies at (" + std::to_string(now->at.x) + ", " + std::to_string(now->at.y) + "), not at (" +
               std::to_string(was->at.x) + ", " + std::to_string(was->at.y) + ")";
      if (std::abs(std::remainder(now->angle - was->angle, 2 * kPi)) > 0.05)
        return "is turned from " + std::to_string(was->angle) + " to " + std::to_string(now->angle) + " (a tap)";
    }
    if (ScrolledOut(r, piece)) return "";
    return NotTaken(r, piece);
  };
  std::string why = home();
  for (double t = 0; !why.empty() && t < kFlightBound; t += kStep) {
    r.Advance(kStep, kStep);
    why = home();
  }
  return why;
}

// Each cut in a forked copy of its own: the faults, one a line, as "CUT\tWHY".
std::string CutsForked(player::Player& p, const std::string& piece, rt::Vec2 at, bool starter, bool android,
                       std::string* error) {
  std::string out;
  for (const Cut& cut : kCuts) {
    if (cut.android_only && !android) continue;
    const std::string got = fork_copy::InChild(60, [&] { return CutShort(p.runtime(), piece, at, cut, starter); });
    if (!got.empty() && got[0] == '\x01') {
      *error = "the copy of the game " + got.substr(1);
      return out;
    }
    if (!got.empty() && got != "-") out += std::string(cut.what) + "\t" + got + "\n";
  }
  return out;
}

// Where a piece is carried to have its drag cut: the black bar's line, which covers what lies
// under it, or else the screen's left edge level with it.
rt::Vec2 CutPoint(rt::Runtime& r, rt::Vec2 grip) {
  if (const rt::Rect line = r.scene().WorldRect("obj_int_blackbartext_transpanent"); !line.Empty()) return Centre(line);
  return {r.display().ScreenRect().x + 1, grip.y};
}

// The pieces' faults, each told once with the first place in the script that showed it.
using Faults = std::map<std::string, std::string>;

// The pieces that drag and can be taken now. A piece may also hand its press on to a drag
// (a tool lifted from its icon, a card from its pile): `starters` are the press handlers seen to
// do so, and every object they are bound to counts (the cards laid on the board too).
std::vector<std::string> PiecesNow(rt::Runtime& r, const std::set<HandlerName>& starters) {
  std::vector<std::string> out;
  for (const std::string& name : r.scene().InputObjects())
    if ((Drags(r.scene(), name) || starters.count(PressHandler(r.scene(), name))) && NotTaken(r, name).empty())
      out.push_back(name);
  return out;
}

// The object a press of the line lands on: "press NAME", or a press where the pointer stands.
std::string Pressed(player::Player& p, const std::string& line) {
  std::vector<std::string> w = player::SplitWords(line);
  if (!w.empty() && w[0] == "expect") w.erase(w.begin());
  if (w.size() > 2 && w[0] == "when") w.erase(w.begin(), w.begin() + 2);
  if (w.empty() || w[0] != "press") return "";
  if (w.size() > 1 && w[1] != "=") return w[1];
  return p.runtime().scene().HitAbove(p.runtime().input().Pointer(), "");
}

struct Walk {
  Faults faults;
  Faults cut_faults;               // drags cut short
  bool cuts = false;               // whether the drags are cut too
  std::set<std::string> checked;   // pieces let go so far
  std::set<HandlerName> starters;  // press handlers that started a drag
  std::string error;
};

// Plays the script and, before each of its lines but the waits (where the player stands still
// and the game settles what he did), lets go every piece not let go before.
void Play(const std::string& script_name, const fs::path& saves, const Screen& screen, Walk& walk) {
  const std::vector<std::string> script = ReadLines(fs::path(TEST_DATA_DIR) / "tests/scenarios" / script_name);
  ASSERT_FALSE(script.empty()) << script_name;
  player::Player p(story_walk::Opts(saves, screen));
  story_walk::Prepare(p, screen);
  for (size_t i = 0; i < script.size(); ++i) {
    const std::string& line = script[i];
    if (!line.empty() && line[0] != '#' && !Waits(line) && !p.runtime().input().Pressed() &&
        p.runtime().input().Dragged().empty()) {
      for (const std::string& piece : PiecesNow(p.runtime(), walk.starters)) {
        if (!walk.checked.insert(piece).second) continue;
        const std::string where = screen.name + std::string(" ") + script_name + ":" + std::to_string(i + 1);
        const bool starter = !Drags(p.runtime().scene(), piece);
        if (walk.cuts) {
          std::string error;
          const rt::Vec2 at = CutPoint(p.runtime(), *Grip(p.runtime(), piece));
          const std::string got = CutsForked(p, piece, at, starter, std::string("android") == screen.platform, &error);
          if (!error.empty()) {
            walk.error = script_name + ":" + std::to_string(i + 1) + " " + piece + ": " + error;
            return;
          }
          for (size_t from = 0, nl; (nl = got.find('\n', from)) != std::string::npos; from = nl + 1) {
            const std::string fault = got.substr(from, nl - from);
            const size_t tab = fault.find('\t');
            walk.cut_faults.emplace(piece + " cut short by " + fault.substr(0, tab) + " " + fault.substr(tab + 1),
                                    where);
          }
          continue;
        }
        const std::vector<DropPoint> points = DropPoints(p.runtime(), *Grip(p.runtime(), piece));
        for (size_t from = 0; from < points.size();) {
          const Run run = LetGoForked(p, piece, starter, points, from);
          if (!run.error.empty()) {
            walk.error = script_name + ":" + std::to_string(i + 1) + " " + piece + ": " + run.error;
            return;
          }
          if (run.at < 0) break;
          if (run.kind == Run::Fault)
            walk.faults.emplace(piece + " let go on " + points[run.at].where + " " + run.why, where);
          from = static_cast<size_t>(run.at) + (run.kind == Run::Again ? 0 : 1);
        }
      }
    }
    const std::string pressed = Pressed(p, line);
    std::string error;
    if (!p.RunLines(script, i, i + 1, &error)) {
      walk.error = script_name + " " + error;
      return;
    }
    const std::string& dragged = p.runtime().input().Dragged();
    if (!pressed.empty() && !dragged.empty() && dragged != pressed && p.runtime().scene().Exists(pressed)) {
      const HandlerName h = PressHandler(p.runtime().scene(), pressed);
      if (!h.second.empty()) walk.starters.insert(h);
    }
    if (p.QuitRequested()) return;
  }
}

class DropChecks : public ::testing::TestWithParam<Screen> {};

// The story played once a screen, on one save carried from chapter to chapter.
TEST_P(DropChecks, EveryPieceLetGoOffItsTargetCanBeTakenAgainAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
  // Its drops call the same handlers the unit tests call; under the sanitizers the forks of the
  // whole story would cost many times the normal build's, which plays it.
  GTEST_SKIP() << "played in the normal build";
#endif
  const Screen& screen = GetParam();
  Walk walk;
  story_walk::PlayChain("drop-checks-" + std::string(screen.name), story_walk::kWalkthroughs,
                        [&](const char* script, const fs::path& saves) {
                          Play(script, saves, screen, walk);
                          return walk.error.empty();
                        });
  EXPECT_EQ(walk.error, "");
  EXPECT_GT(walk.checked.size(), 50u);
  for (const auto& [fault, when] : walk.faults) ADD_FAILURE() << fault << "   [" << when << "]";
}

// The story played once more a screen, each piece's drag cut short the first time it can be taken.
TEST_P(DropChecks, EveryPieceWhoseDragIsCutShortGoesHome) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "played in the normal build";
#endif
  const Screen& screen = GetParam();
  Walk walk;
  walk.cuts = true;
  story_walk::PlayChain("drop-cuts-" + std::string(screen.name), story_walk::kWalkthroughs,
                        [&](const char* script, const fs::path& saves) {
                          Play(script, saves, screen, walk);
                          return walk.error.empty();
                        });
  EXPECT_EQ(walk.error, "");
  EXPECT_GT(walk.checked.size(), 50u);
  for (const auto& [fault, when] : walk.cut_faults) ADD_FAILURE() << fault << "   [" << when << "]";
}

INSTANTIATE_TEST_SUITE_P(Screens, DropChecks,
                         ::testing::Values(Screen{"1024x768", 1024, 768, "pc", "casual", false},
                                           Screen{"1366x768", 1366, 768, "pc", "casual", false},
                                           Screen{"1920x1080", 1920, 1080, "pc", "casual", true},
                                           Screen{"1280x800", 1280, 800, "android", "hardcore", true}),
                         story_walk::ScreenName);

}  // namespace
