#include "tests/sweep/pause_leave.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "game/interface/interface_impl.h"
#include "game/interface/int_pause_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "tests/soak/soak.h"
#include "tests/sweep/sweep.h"

namespace sweep {

namespace {

// How long the player stays in the options (or away from the app), in seconds.
constexpr double kAway = 60;
// In a sequence's lock: the longest it may hold, the steps it is looked for by, how long the app is
// away (half of it before the platform's resume), and how long the level then runs on past the
// lock's end before the end states are compared.
constexpr double kLockHolds = 30;
constexpr double kLockTick = 0.1;
constexpr double kAwayInLock = 10;
constexpr double kPastLock = 2;

std::string Num(double v) {
  // An animation's value at its end may come out a rounding away from it.
  if (std::abs(v) < 1e-9) v = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

bool OptionsUp(rt::Runtime& r) {
  auto* stack = r.modules().Get<game::int_window>("int_window");
  if (!stack) return false;
  for (const std::string& w : stack->Stack())
    if (w.find("options") != std::string::npos) return true;
  return false;
}

// Whether the back key would open the options (and do nothing else): in a room or a mini-game of
// the chapter, with nothing open over it that the key would close first.
bool BackKeyOpensOptions(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  auto* stack = r.modules().Get<game::int_window>("int_window");
  auto* ui = r.modules().Get<game::interface>("interface");
  if (!c || !impl || !stack || !ui) return false;
  if (!soak::Live(r, "obj_int_button_menu")) return false;
  if (!stack->Stack().empty() || c->IsInSubRoom() || impl->is_in_map == 1 || !impl->show_hint.dialog.empty() ||
      impl->PlainDialogStands())
    return false;
  if (!ui->GetCurrentComplexInv().empty()) return false;
  if (!r.O(rt::Scene::kInterface).Input()) return false;
  // Under a sequence's lock the key waits for its end.
  if (soak::Live(r, game::interface_impl::kTopLock)) return false;
  const std::string shown = game::GetCurrentRoom(r);
  return shown.rfind("rm_", 0) == 0 || shown.rfind("mg_", 0) == 0;
}

// Under a root that runs over the pause (the windows, the pause overlay): its own time goes on.
bool OverPause(rt::Runtime& r, const std::string& name) { return r.scene().RunsOverPause(name); }

// Attached under the screen.
bool Drawn(rt::Runtime& r, const std::string& name) {
  std::string at = name;
  for (size_t depth = 0; depth < 1000 && !at.empty(); ++depth) {
    if (at == rt::Scene::kScreen) return true;
    const rt::Object* o = r.scene().Find(at);
    if (!o) return false;
    at = o->parent;
  }
  return false;
}

// A press and release where the object is drawn, as the mouse or a finger gives them: the press's
// answer ("delivered to ..."), or what stands over the object there.
std::string Tap(player::Player& p, const std::string& name) {
  rt::Runtime& r = p.runtime();
  if (!r.scene().Exists(name)) return "no object " + name;
  const rt::Rect at = r.scene().WorldRect(name);
  const rt::Vec2 centre{at.x + at.w / 2, at.y + at.h / 2};
  const std::string top = r.scene().HitAbove(centre, "");
  if (top != name && !r.scene().IsDescendant(top, name)) return top.empty() ? "nothing there" : "covered by " + top;
  // Set, not moved: a move would hover what it crosses, and the level must stand as it stood.
  r.input().SetPointer(centre);
  const std::string answer = Do(p, "press");
  Do(p, "release");
  return answer;
}

bool Delivered(const std::string& answer) { return answer.rfind("delivered", 0) == 0; }

// Advances by `n` ticks.
void Ticks(rt::Runtime& r, int n) {
  for (int i = 0; i < n; ++i) r.Advance(kLockTick, kFrame);
}

// Advances by ticks while the lock stands as `locked` says, `within` seconds at most: the ticks
// advanced, or -1 when it still stands so.
int TicksWhile(rt::Runtime& r, bool locked, double within) {
  const int most = static_cast<int>(std::lround(within / kLockTick));
  for (int n = 0; n < most; ++n) {
    if (TopLocked(r) != locked) return n;
    Ticks(r, 1);
  }
  return TopLocked(r) != locked ? most : -1;
}

// What of the level the snapshot leaves to the windows' pause: the sounds (which play on under the
// options) and where the videos stand.
std::map<std::string, std::string> WithSoundsAndVideos(rt::Runtime& r, std::map<std::string, std::string> s) {
  for (const rt::Playing& sound : r.sound().Active())
    s["sound " + std::to_string(sound.id)] = sound.path + " " + sound.channel + (sound.paused ? " paused" : "") +
                                             (sound.stopping ? " stopping" : "") + (sound.loop ? " looped" : "");
  for (const std::string& name : r.scene().Names()) {
    const rt::Object* o = r.scene().Find(name);
    if (o && o->kind == rt::Kind::Video && !OverPause(r, name))
      s["video " + name] = "frame " + std::to_string(r.clock().VideoFrame(name));
  }
  return s;
}

std::string Serial(const std::map<std::string, std::string>& m) {
  std::string out;
  for (const auto& [k, v] : m) out += k + "\t" + v + "\n";
  return out;
}

std::map<std::string, std::string> Parse(const std::string& s) {
  std::map<std::string, std::string> m;
  std::stringstream in(s);
  for (std::string line; std::getline(in, line);)
    if (const size_t tab = line.find('\t'); tab != std::string::npos) m[line.substr(0, tab)] = line.substr(tab + 1);
  return m;
}

// The state without the hint's and skip's charges: the app's pause saves as its closing does, and
// writes them then, as they stand.
rt::Value WithoutCharges(const rt::Value& v) {
  if (v.is_array()) {
    rt::Value out = rt::Value::array();
    for (const rt::Value& e : v) out.push_back(WithoutCharges(e));
    return out;
  }
  if (!v.is_object()) return v;
  rt::Value out = rt::Value::object();
  for (const auto& [k, e] : v.items())
    if (k != "skiptimer" && k != "hinttimer") out[k] = WithoutCharges(e);
  return out;
}

}  // namespace

std::map<std::string, std::string> LevelSnapshot(rt::Runtime& r) {
  std::map<std::string, std::string> s;
  s["profile state"] = WithoutCharges(r.State()).dump();
  // A draw made under the pause puts every later one of the level out of step.
  s["random draws"] = std::to_string(r.random().Draws());
  for (const std::string& name : r.scene().Names()) {
    // The windows run over the pause; what is not drawn (a window put away) is no part of the level.
    // The pause overlay fades the interface's top layers back in as it goes: their alpha is its.
    if (OverPause(r, name) || !Drawn(r, name) || name == "int_top" || name == rt::Scene::kTransporter) {
      s["over " + name] = "";
      continue;
    }
    const rt::Object* o = r.scene().Find(name);
    if (!o) continue;
    std::ostringstream line;
    line << "at " << Num(o->x) << "," << Num(o->y) << " z " << Num(o->z) << " alpha " << Num(o->alpha) << " scale "
         << Num(o->scale_x) << "," << Num(o->scale_y) << " angle " << Num(o->angle) << " frame " << o->frame
         << (o->visible ? " visible" : " hidden") << (o->active ? " active" : " inactive")
         << (o->input ? " input" : " no input") << " parent " << o->parent;
    if (o->kind == rt::Kind::Timer)
      line << " timer " << (r.clock().TimerRunning(name) ? "running " : "stopped ")
           << Num(r.clock().TimerRemaining(name)) << " elapsed " << Num(o->extra().elapsed) << " watch "
           << Num(r.clock().StopwatchTime(name));
    if (o->kind == rt::Kind::Video || o->kind == rt::Kind::FrameAnim)
      line << (o->extra().playing ? " playing" : "") << (o->extra().paused ? " paused" : "");
    if (r.clock().IsAnimating(name)) line << " animating";
    if (r.clock().IsFlying(name)) line << " flying";
    s["object " + name] = line.str();
  }
  return s;
}

std::string SnapshotDiff(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
  // What lies outside the level on either side is left out on both.
  auto outside = [&](const std::string& key) {
    return key.rfind("over ", 0) == 0 || before.count("over " + key.substr(key.find(' ') + 1)) ||
           after.count("over " + key.substr(key.find(' ') + 1));
  };
  for (const auto& [key, value] : before) {
    if (key != "profile state" && outside(key)) continue;
    auto it = after.find(key);
    if (it == after.end()) return key + " is gone (was " + value.substr(0, 200) + ")";
    if (it->second == value) continue;
    if (key == "profile state") {
      // Numbers compare by value: a 0.0 is the 0 it was.
      const rt::Value patch = rt::Value::diff(rt::Value::parse(value), rt::Value::parse(it->second));
      if (patch.empty()) continue;
      return "the profile state changed: " + patch.dump().substr(0, 300);
    }
    return key + " changed: " + value + " became " + it->second;
  }
  for (const auto& [key, value] : after)
    if (!before.count(key) && !outside(key)) return key + " appeared (" + value.substr(0, 200) + ")";
  return "";
}

std::string PauseLeave(player::Player& p, const std::string& platform, bool lets_go) {
  rt::Runtime& r = p.runtime();
  const bool android = platform == "android";
  // Between a press and its release the player cannot reach the menu button, nor tap the
  // overlay. A press the walkthrough follows with another lets go in between.
  if (r.input().Pressed()) {
    if (!lets_go || !r.input().Dragged().empty()) return "-";
    r.Call([&] { r.input().Lift(); }, "sweep let go");
  }
  const bool options = android ? BackKeyOpensOptions(r) : soak::Live(r, "obj_int_button_menu");
  // On the desktop the options are the level's only pause.
  if (!options && !android) return "-";
  const auto before = LevelSnapshot(r);
  const bool sounds_paused = r.sound().AllPaused();
  const rt::Vec2 pointer = r.input().Pointer();
  // Options the walkthrough itself opened: it stands in them, not in the level.
  if (OptionsUp(r)) return "-";
  if (options) {
    // The button and the key hold back while a sequence runs (and a cover may lie over the
    // button): no pause to be had here.
    if (android) r.SendPlatform(rt::msg::kBackKey, rt::Value::object());
    else if (!Delivered(Tap(p, "obj_int_button_menu"))) return "-";
    if (!OptionsUp(r)) return "-";
    if (!r.LevelPaused()) return "the options over the chapter leave the level running";
  }
  if (android) {
    // The app goes to the background and comes back: the level stays paused under the overlay.
    r.SendPlatform(rt::msg::kApplicationPaused, rt::Value::object());
    r.SendPlatform(rt::msg::kPause, {{"pause", false}});
    if (!r.LevelPaused()) return "coming back to the app leaves the level running";
  }
  // The player moves the pointer about while he is away from the level.
  for (int i = 0; i < 4; ++i) {
    r.Advance(kAway / 4, kFrame);
    Do(p, "move " + std::to_string(100 + 250 * i) + " " + std::to_string(150 + 150 * i));
  }
  if (!r.LevelPaused()) return "the level runs on under the pause";
  Do(p, "move " + Num(pointer.x) + " " + Num(pointer.y));
  // The overlay's tap lets the level go at once (the fading overlay takes no more input); the
  // options' close fades out over the level still paused, which goes on at the fade's end: the
  // player waits that long before he plays on, and the level has lost no time to it.
  if (android) {
    if (const std::string a = Tap(p, "obj_int_pause_pause"); !Delivered(a)) return "the pause overlay's tap: " + a;
    if (r.scene().TakesInput("obj_int_pause_pause")) return "the tapped overlay still takes input";
    if (options) {
      r.Advance(game::int_pause_impl::kHideTime, kFrame);
      if (!r.LevelPaused()) return "a tap on the overlay resumes the level under the options";
    } else if (r.LevelPaused() || r.sound().AllPaused() != sounds_paused) {
      return "the overlay's tap leaves the level or its sounds paused";
    }
  }
  if (options) {
    if (android) r.SendPlatform(rt::msg::kBackKey, rt::Value::object());
    else if (const std::string a = Tap(p, "dialog_options_button_right"); !Delivered(a))
      return "the options' resume: " + a;
    if (!r.LevelPaused()) return "the level goes on behind the closing options";
    r.Advance(game::int_window::SHOW_ANIM_TIME, kFrame);
  }
  if (r.LevelPaused()) return "the level stays paused after the resume";
  if (r.sound().AllPaused() != sounds_paused) return "the sounds stay paused after the resume";
  // The pointer stands where the player left it (the resume's press moved it), set there without
  // hovering what lies under it.
  r.input().SetPointer(pointer);
  if (std::string d = SnapshotDiff(before, LevelSnapshot(r)); !d.empty()) return "after the pause: " + d;
  // (The window's close runs on over the level: the walkthrough's own waits let it end.)
  return "";
}

std::string PauseInLock(player::Player& p, const Fork& fork, double within, double* at) {
  rt::Runtime& r = p.runtime();
  // The overlay comes over a press held, whose drag it sends home: the level does not stand still.
  if (r.input().Pressed()) return "-";
  const int on = TicksWhile(r, false, within);
  if (on < 0) return "-";
  // In a copy left alone: how long the lock's first stretch holds, and the level a moment past its
  // end. The copy paused in its middle then goes on by the same ticks.
  const int past = static_cast<int>(std::lround(kPastLock / kLockTick));
  const std::string ref = fork("lock_ref", [&] {
    const int holds = TicksWhile(r, true, kLockHolds);
    if (holds < 0) return std::string("-");
    Ticks(r, past);
    return std::to_string(holds) + "\n" + Serial(WithSoundsAndVideos(r, LevelSnapshot(r)));
  });
  // (A lock that stays, or a copy that dies, is the leaves' to report.)
  const size_t nl = ref.find('\n');
  if (ref.empty() || ref[0] == '\x01' || nl == std::string::npos) return "-";
  const int holds = std::stoi(ref.substr(0, nl));
  const int middle = holds / 2;
  Ticks(r, middle);
  *at = (on + middle) * kLockTick;
  if (!TopLocked(r) || r.input().Pressed()) return "-";
  const rt::Vec2 pointer = r.input().Pointer();
  const std::string overlay = game::int_pause::kOverlay;
  // The overlay takes the tap where it is drawn, and the level waits under it: as the app goes
  // away, while it is away (the pointer moving about), and back after the platform's resume.
  auto waits = [&](const std::string& when) -> std::string {
    const rt::Rect drawn = r.scene().WorldRect(overlay);
    const std::string top = r.scene().HitAbove({drawn.x + drawn.w / 2, drawn.y + drawn.h / 2}, "");
    if (top != overlay) return "the overlay " + when + " lies under " + (top.empty() ? "nothing" : top);
    if (!r.LevelPaused()) return "the level runs on under the overlay " + when;
    if (!r.sound().AllPaused()) return "the sounds play on under the overlay " + when;
    return "";
  };
  r.SendPlatform(rt::msg::kApplicationPaused, rt::Value::object());
  if (std::string f = waits("as the app goes away"); !f.empty()) return f;
  for (int i = 0; i < 4; ++i) {
    if (i == 2) r.SendPlatform(rt::msg::kPause, {{"pause", false}});
    r.Advance(kAwayInLock / 4, kFrame);
    Do(p, "move " + std::to_string(100 + 250 * i) + " " + std::to_string(150 + 150 * i));
    if (std::string f = waits(i < 2 ? "while the app is away" : "back in the app"); !f.empty()) return f;
  }
  Do(p, "move " + Num(pointer.x) + " " + Num(pointer.y));
  if (const std::string a = Tap(p, overlay); !Delivered(a)) return "the pause overlay's tap: " + a;
  if (r.LevelPaused() || r.sound().AllPaused()) return "the overlay's tap leaves the level or its sounds paused";
  r.input().SetPointer(pointer);
  // Whatever of the level did not wait (a timer, an animation, a sound, a video) stands otherwise
  // past the lock's end than in the copy left alone.
  Ticks(r, holds - middle + past);
  const auto end = WithSoundsAndVideos(r, LevelSnapshot(r));
  if (ref.compare(nl + 1, std::string::npos, Serial(end)) == 0) return "";
  const std::string d = SnapshotDiff(Parse(ref.substr(nl + 1)), end);
  return d.empty() ? "" : "past the lock's end, otherwise than without the pause: " + d;
}

}  // namespace sweep
