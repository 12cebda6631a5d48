#include "tests/sweep/result_dialog.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "tests/game/common/script_lines.h"
#include "tests/soak/soak.h"
#include "tests/sweep/sweep.h"

namespace sweep {

namespace {

using game::int_dialog_ho;

// How long the dialog may take to come up after the cut, and how long the game runs on after a
// press and after the dialog's close, in seconds of game time.
constexpr double kComesUp = 10;
constexpr double kStep = 0.25;
constexpr double kSettle = 2;
constexpr const char* kButton = "obj_int_dialog_ho_button";

using script_lines::StartsWith;

int_dialog_ho* Dialog(rt::Runtime& r) { return r.modules().Get<int_dialog_ho>(int_dialog_ho::kRoot); }

bool Stands(rt::Runtime& r) {
  const int_dialog_ho* d = Dialog(r);
  return d && d->GetPhase() == int_dialog_ho::Phase::Shown;
}

bool OfDialog(rt::Runtime& r, const std::string& name) {
  return name == int_dialog_ho::kRoot || r.scene().IsDescendant(name, int_dialog_ho::kRoot);
}

std::string Bar(rt::Runtime& r) {
  std::set<std::string> items;
  if (auto* bar = r.modules().Get<game::int_inventory>("int_inventory"))
    for (const auto& e : bar->Objects()) items.insert(e.name);
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : " ") + i;
  return out;
}

// A point of the object where it is drawn on top, the dialog left out: its centre, else the first
// of a grid over its part on the screen; none when everything of it lies under something else.
std::optional<rt::Vec2> Where(rt::Runtime& r, const std::string& name) {
  const rt::Scene& s = r.scene();
  const rt::Rect w = s.WorldRect(name);
  const double right = std::max<double>(1024, r.display().screen_w);
  const double bottom = std::max<double>(768, r.display().screen_h);
  const double x0 = std::max(0.0, w.x), y0 = std::max(0.0, w.y);
  const double x1 = std::min(right, w.x + w.w), y1 = std::min(bottom, w.y + w.h);
  if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
  auto on_top = [&](rt::Vec2 at) {
    const std::string top = s.HitAbove(at, "", int_dialog_ho::kRoot);
    return top == name || s.IsDescendant(top, name);
  };
  const rt::Vec2 centre{std::round((x0 + x1) / 2), std::round((y0 + y1) / 2)};
  if (on_top(centre)) return centre;
  constexpr int kGrid = 8;
  for (int i = 1; i < kGrid; ++i)
    for (int j = 1; j < kGrid; ++j) {
      const rt::Vec2 at{std::round(x0 + (x1 - x0) * j / kGrid), std::round(y0 + (y1 - y0) * i / kGrid)};
      if (on_top(at)) return at;
    }
  return std::nullopt;
}

struct Target {
  std::string name;
  rt::Vec2 at;
};

// What a player can press under the dialog while it stands: every widget of the interface drawn
// below it that answers a press (the heads-up buttons, the bar's items, the counter) and the
// scene's gates. (What is drawn above it, a black-bar text, say, is not the dialog's to hold.)
std::vector<Target> Targets(rt::Runtime& r) {
  const rt::Scene& s = r.scene();
  std::map<std::string, size_t> drawn;
  for (const rt::Object* o : s.DrawOrder()) drawn.emplace(o->name, drawn.size());
  const auto dialog = drawn.find(int_dialog_ho::kRoot);
  std::vector<Target> out;
  for (const std::string& name : s.InputObjects()) {
    if (OfDialog(r, name)) continue;
    if (const auto at = drawn.find(name); dialog != drawn.end() && at != drawn.end() && at->second > dialog->second)
      continue;
    if (s.IsDescendant(name, rt::Scene::kLevel) && !StartsWith(name, "grm_") && !StartsWith(name, "gho_") &&
        !StartsWith(name, "gzz_") && !StartsWith(name, "gmg_"))
      continue;
    // (A press on a bar item starts its drag.)
    if (!s.GetHandler(name, rt::InputEvent::Press) && !s.GetHandler(name, rt::InputEvent::Release) &&
        !s.GetHandler(name, rt::InputEvent::DragStart))
      continue;
    if (const auto at = Where(r, name)) out.push_back({name, *at});
  }
  return out;
}

std::string Num(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// A press and release where the pointer is moved to; answers the object the press reached.
std::string PressAt(player::Player& p, rt::Vec2 at) {
  Do(p, "move " + Num(at.x) + " " + Num(at.y));
  const std::string answer = Do(p, "press");
  Do(p, "release");
  for (const char* lead : {"delivered to ", "no handler on ", "blocked by "})
    if (StartsWith(answer, lead)) return answer.substr(std::string(lead).size());
  return "";
}

// What the press brought up put away as the player does: the options resumed, the map, the guide
// and a complex item closed, the achievements room left.
void PutAway(player::Player& p) {
  rt::Runtime& r = p.runtime();
  for (int round = 0; round < 6; ++round) {
    bool any = false;
    for (const char* close : {"dialog_options_button_right", "obj_int_map_impl_close",
                              "btn_int_strategy_guide_button_close", "spr_achievements_exit"})
      if (soak::Live(r, close) && Do(p, std::string("click ") + close) == "delivered") any = true;
    auto* ui = r.modules().Get<game::interface>("interface");
    auto* impl = r.modules().Get<game::common_impl>("common_impl");
    if (ui && impl && !ui->GetCurrentComplexInv().empty()) {
      r.Call([&] { impl->HideComplexItem(); }, "sweep close the complex item");
      any = true;
    }
    r.Advance(2, kFrame);
    if (!any) break;
  }
}

// A journey from the map, when the press opened it: the first room it offers that takes a press
// where it is drawn. Answers the room pressed, or "".
std::string Journey(player::Player& p) {
  rt::Runtime& r = p.runtime();
  if (!soak::Live(r, "obj_int_map_impl_close")) return "";
  for (const std::string& name : r.scene().InputObjects("spr_int_map_rm_")) {
    const auto at = Where(r, name);
    if (!at || r.scene().HitAbove(*at, "") != name) continue;
    PressAt(p, *at);
    r.Advance(3, kFrame);
    return name;
  }
  return "";
}

}  // namespace

bool ResultDialogMayCome(rt::Runtime& r) {
  const int_dialog_ho* d = Dialog(r);
  return d && d->GetPhase() != int_dialog_ho::Phase::Shown && StartsWith(game::GetCurrentRoom(r), "ho_");
}

std::string ResultDialogPresses(player::Player& p, const Fork& fork) {
  rt::Runtime& r = p.runtime();
  for (double t = 0; !Stands(r); t += kStep) {
    if (t >= kComesUp) return "-";
    r.Advance(kStep, kFrame);
  }
  // The panels the scene's end moves settle first, as they do before the player reads the dialog.
  r.Advance(kSettle, kFrame);
  if (!Stands(r)) return "-";
  const std::string scene = game::GetCurrentRoom(r);
  // The reward as the dialog's own button hands it out.
  const std::string ref = fork("result_ref", [&] {
    Do(p, std::string("click ") + kButton);
    RunOn(r);
    return Bar(r);
  });
  if (!ref.empty() && ref[0] == '\x01') return "the dialog's own close: " + ref.substr(1);
  const std::set<std::string> reward = WordSet(ref);
  std::string faults;
  for (const Target& t : Targets(r)) {
    const std::string where = t.name + " (at " + Num(t.at.x) + " " + Num(t.at.y) + ")";
    std::string what = fork("result_press", [&]() -> std::string {
      std::string out;
      const std::string reached = PressAt(p, t.at);
      if (!reached.empty() && !OfDialog(r, reached)) out = reached + " takes a press under the result dialog";
      r.Advance(2, kFrame);
      if (const std::string room = Journey(p); !room.empty()) out += ", and the map's " + room + " one";
      PutAway(p);
      // The dialog closed where it stands now, as the player closes it.
      for (double w = 0; Dialog(r) && Dialog(r)->GetPhase() != int_dialog_ho::Phase::Hidden && !Stands(r) && w < 3;
           w += kStep)
        r.Advance(kStep, kFrame);
      const std::string shown = game::GetCurrentRoom(r);
      if (Stands(r)) Do(p, std::string("click ") + kButton);
      RunOn(r);
      std::string missing;
      const std::set<std::string> now = WordSet(Bar(r));
      for (const std::string& item : reward)
        if (!now.count(item)) missing += (missing.empty() ? "" : " ") + item;
      if (!missing.empty())
        out += std::string(out.empty() ? "" : "; ") + "the dialog closed over " + shown + ", " + missing +
               " never reaches the bar";
      return out;
    });
    if (!what.empty() && what[0] == '\x01') what = what.substr(1);
    if (!what.empty()) faults += "press on " + where + " in " + scene + ": " + what + "\n";
  }
  return faults;
}

}  // namespace sweep
