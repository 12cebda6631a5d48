/*
 * Plays the game with seeded random input over one temporary save folder and stops at the first
 * thing that goes wrong. Run owns the loop: a Player makes one event per step, its Check reads the
 * runtime's trace, and LockWatch times how long input stays blocked. A closed game is started
 * again in a new session, which takes its state from the save folder, while the RunResult counts
 * on through all of them. At each session's end a second runtime loads the saves back, and after
 * the last step a soft-lock check continues the save and tries the steps the hint search offers.
 * Starts deep in a chapter use saves cut out of the walkthrough scripts, made at most once per
 * process or taken from a folder named in the environment.
 */
#include "soak.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/level1.h"
#include "game/levels/level2/level2.h"
#include "game/levels/level3/level3.h"
#include "game/levels/level4/level4.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "player/game_queries.h"
#include "player/player.h"

extern "C" {
// Present in sanitizer builds only: lets the run name its seed and step before the report ends it.
void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
}

namespace soak {

// Picks the mode whose game has begun and is not won: the one named by currentprogress first, then
// std, then ext. With currentprogress at std, std won and ext begun, the answer is ext. Without a
// current profile, or with nothing to go on with, it is empty, and GameInProgress rests on that.
std::string ProgressToContinue(rt::Runtime& r) {
  if (r.profiles().Current().empty()) return "";
  auto in_progress = [&](const std::string& type) {
    const rt::Value& common = rt::At(rt::At(rt::At(r.State(), "progress"), type), "common");
    return rt::At(common, "gamestart") == rt::Value(true) && rt::At(common, "gamewin") != rt::Value(true);
  };
  const std::string current = rt::Str(rt::At(r.State(), "currentprogress"));
  for (const std::string& type : {current, std::string("std"), std::string("ext")})
    if ((type == "std" || type == "ext") && in_progress(type)) return type;
  return "";
}

namespace {

// Length of one step of game time, so a random wait of 2 to 180 frames lasts from 1/30 s to 3 s.
constexpr double kFrame = 1.0 / 60;

// What the run is doing, for a crash report written from a signal handler.
char g_where[512] = "";

// Runs inside signal handlers, so it keeps to write and strlen on a fixed buffer: allocating or
// using stdio there could hang or crash again. An empty buffer means no run is under way, and
// nothing is printed.
void WriteWhere() {
  if (!g_where[0]) return;
  const char head[] = "\nsoak: died during ";
  // sizeof counts the terminating zero, which is left out of the output.
  [[maybe_unused]] ssize_t n = write(2, head, sizeof head - 1);
  n = write(2, g_where, strlen(g_where));
  n = write(2, "\n", 1);
}

// The default action is put back before the signal is raised again, so the process still dies of
// the same signal and its parent sees the true cause. With the handler left in place the raised
// signal would come straight back here.
extern "C" void OnFatalSignal(int sig) {
  WriteWhere();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Called at the head of every Run; the static flag makes all calls after the first do nothing.
void InstallCrashReport() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnFatalSignal);
  // The weak declaration leaves this address null when no sanitizer is linked in, so it has to be
  // tested before the call.
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(WriteWhere);
}

// Integers and floats share one name, so a counter that was 3 and loads as 3.5 has not changed its
// type. What fits none of the five tests, a discarded value included, comes out as null.
std::string TypeName(const rt::Value& v) {
  if (v.is_number()) return "number";
  if (v.is_string()) return "string";
  if (v.is_boolean()) return "boolean";
  if (v.is_object()) return "object";
  if (v.is_array()) return "array";
  return "null";
}

// Walks the fresh tree and looks up each of its keys in the saved one, stopping at the first loss.
// Values may differ and the save may hold extra keys; a missing key or a changed type fails. Fresh
// {a: 1} accepts {a: 7, b: 2}, but {a: "7"} gives "profile_state.a: number became string". Arrays
// are compared by type alone, not by their elements.
bool Keeps(const rt::Value& fresh, const rt::Value& saved, const std::string& path, std::string* why) {
  // A record that starts as null may be filled with any type later. Its key must still be there,
  // which the loop one level up has checked.
  if (fresh.is_null()) return true;
  if (TypeName(fresh) != TypeName(saved)) {
    *why = path + ": " + TypeName(fresh) + " became " + (saved.is_discarded() ? "missing" : TypeName(saved));
    return false;
  }
  if (!fresh.is_object()) return true;
  for (const auto& [key, value] : fresh.items()) {
    auto it = saved.find(key);
    if (it == saved.end()) {
      *why = path + "." + key + ": missing";
      return false;
    }
    if (!Keeps(value, *it, path + "." + key, why)) return false;
  }
  return true;
}

rt::Options OptionsFor(const std::string& data_dir, const std::string& platform, const std::filesystem::path& saves) {
  rt::Options o;
  o.data_dir = data_dir;
  o.saves_dir = saves;
  o.platform = platform;
  return o;
}

// The room the save stands in.
std::string SavedRoom(rt::Runtime& r) {
  const rt::Value& progress = rt::At(rt::At(r.State(), "progress"), ProgressToContinue(r));
  return rt::Str(rt::At(rt::At(progress, "common"), "currentroom"));
}

bool GameInProgress(rt::Runtime& r) { return !ProgressToContinue(r).empty(); }

void Tap(rt::Runtime& r, const std::string& obj) {
  r.Call([&] { r.input().Click(obj); }, "soak click");
}

}  // namespace

// Needs the main menu on screen and a game in progress, since the dialog's button is named after
// the mode: for ext it is dialog_playchoice_ext_button_play. The waits give the dialog and then
// the room time to come up. A click that did not work shows only in the room returned, so callers
// compare it.
std::string Continue(rt::Runtime& r) {
  Tap(r, "menu_but_play");
  r.Advance(1.2, kFrame);
  Tap(r, "dialog_playchoice_" + ProgressToContinue(r) + "_button_play");
  r.Advance(10, kFrame);
  return game::GetCurrentRoom(r);
}

namespace {

// One random player on one runtime.
class Player {
 public:
  // Both references are borrowed. Run keeps the result across sessions and builds the runtime
  // before the Player, so both outlive it.
  Player(rt::Runtime& r, RunResult& result) : r_(r), result_(result) {}

  // Plays the start of a run as a person would; false when the game does not get there.
  bool Begin(const Start& start) {
    r_.Boot();
    Wait(11);
    // Sessions after the first begin this way too, on the saves the closed game left behind.
    if (start.kind == Start::Kind::Menu) return Check();
    if (start.kind == Start::Kind::Continue) {
      const std::string room = Continue(r_);
      if (!Check()) return false;
      const std::string saved = SavedRoom(r_);
      if (room != saved) {
        // Check fills the result from trace lines only, and a wrong room need not leave one, so
        // this failure is written down here.
        result_.ok = false;
        result_.what = "the save " + start.name + " did not continue in " + saved + " but '" + room + "'";
        result_.last = "start";
        return false;
      }
      return true;
    }
    // A new profile goes through two dialogs by their middle buttons: the one that adds the
    // profile, then the choice of mode that play brings up. Each wait lets the next target appear
    // before it is clicked.
    Click("dialog_addprofile_button_center");
    Wait(2);
    Click("menu_but_play");
    Wait(1.2);
    Click("dialog_gamemode_button_center");
    Wait(8);
    if (!Check()) return false;
    const std::string room = game::GetCurrentRoom(r_);
    if (room != "rm_square") {
      result_.ok = false;
      result_.what = "a new game did not reach rm_square but '" + room + "'";
      result_.last = "start";
      return false;
    }
    return true;
  }

  // One random event; false once the game was closed. A player who has stood in the menu for a
  // while with a game begun goes back to it.
  bool Step(std::string* what) {
    // Counts steps in a row with the menu module loaded and drops to zero once it is gone. With a
    // patience of 100, the 101st such step goes back to the game instead of drawing a random
    // event.
    menu_events_ = r_.modules().Get("menu") ? menu_events_ + 1 : 0;
    if (menu_events_ > kMenuPatience && GameInProgress(r_)) {
      BackToTheGame(what);
      return true;
    }
    rt::Random& rnd = r_.random();
    // One draw out of 1000 chooses the kind of event: 600 pointer, 200 wait, 80 key, 120 platform.
    // The generator is the runtime's own, seeded by Run, so a seed can be played again; adding,
    // removing or reordering a draw changes everything that follows it.
    const int roll = rnd.Int(0, 999);
    if (roll < 600) return Pointer(roll, what);
    if (roll < 800) {
      const int frames = rnd.Int(2, 180);
      *what = "wait " + std::to_string(frames) + " frames";
      Wait(frames * kFrame);
      return true;
    }
    if (roll < 880) {
      const int k = rnd.Int(0, 2);
      if (k == 0) {
        *what = "key backspace";
        r_.Call([&] { r_.input().Backspace(); }, "soak key");
      } else if (k == 1) {
        *what = "key enter";
        r_.Call([&] { r_.input().EnterKey(); }, "soak key");
      } else {
        const std::string letter(1, static_cast<char>('a' + rnd.Int(0, 25)));
        *what = "type " + letter;
        r_.Call([&] { r_.input().Type(letter); }, "soak type");
      }
      return true;
    }
    // A second draw, as Platform splits its own range of 130.
    return Platform(rnd.Int(0, 129), what);
  }

  // Fails the run on a fault line the runtime traced since the last look.
  bool Check() {
    // The trace is emptied after a look without a fault, so no line is judged twice. On a fault it
    // stays as it is, and the first offending line becomes the result.
    for (const std::string& line : r_.trace().Lines()) {
      if (!IsFault(line)) continue;
      result_.ok = false;
      result_.what = line;
      return false;
    }
    r_.trace().Clear();
    return true;
  }

 private:
  // From the main menu the play button continues; from a room of the menu its way back leads there.
  // Tried again after a while when something stands in the way.
  void BackToTheGame(std::string* what) {
    // Falling back to 50 spaces out the tries: if this one does not leave the menu, 50 ordinary
    // steps pass and the 51st tries again.
    menu_events_ = kMenuPatience - 50;
    // A dialog standing over the menu is closed by its middle button first.
    for (const std::string& obj : r_.scene().InputObjects())
      if (obj.rfind("dialog_", 0) == 0 && obj.size() > 14 && obj.compare(obj.size() - 14, 14, "_button_center") == 0) {
        *what = "click " + obj + " (back to the game)";
        // The suffix "_button_center" has 14 characters, which is where the 14 in the test above
        // comes from.
        Click(obj);
        Wait(1);
        // Set to the limit itself, so the very next step counts to 101 and carries on from the
        // menu now that the dialog has been clicked.
        menu_events_ = kMenuPatience;
        return;
      }
    // Continue needs the play button of rm_menu. From another room of the menu, this try only
    // finds the way back, and a later one continues the game.
    if (game::GetCurrentRoom(r_) == "rm_menu") {
      *what = "continue the game";
      Continue(r_);
      return;
    }
    // A name with "_background" in it also contains "_back", so backdrops have to be ruled out or
    // they would be clicked as the way back.
    for (const std::string& obj : r_.scene().InputObjects())
      if (obj.find("_back") != std::string::npos && obj.find("background") == std::string::npos) {
        *what = "click " + obj + " (back to the main menu)";
        Click(obj);
        Wait(2);
        return;
      }
    *what = "back key (back to the main menu)";
    // Nothing on screen looks like a way back, so the platform's back key is the last resort.
    r_.SendPlatform(rt::msg::kBackKey, rt::Value::object());
    Wait(2);
  }

  // Expects the part of Step's roll from 0 to 599 and uses it again to choose the gesture: 100
  // press, 100 release, 200 click and 50 each for enter, leave, drag and drop. A press need not be
  // followed by its release, so gestures come in any order and half done.
  bool Pointer(int roll, std::string* what) {
    // The list is a local copy, so obj and target stay valid while the event changes the scene.
    const std::vector<std::string> objects = r_.scene().InputObjects();
    // An empty list leaves no index to draw. One frame passes instead, so game time moves on and
    // LockWatch can measure how long nothing takes input.
    if (objects.empty()) {
      *what = "wait 1 frame (nothing takes input)";
      Wait(kFrame);
      return true;
    }
    rt::Random& rnd = r_.random();
    const std::string& obj = objects[static_cast<size_t>(rnd.Int(0, static_cast<int>(objects.size()) - 1))];
    rt::Input& in = r_.input();
    if (roll < 100) {
      *what = "press " + obj;
      r_.Call([&] { in.Press(obj); }, "soak press");
    } else if (roll < 200) {
      *what = "release " + obj;
      r_.Call([&] { in.Release(obj); }, "soak release");
    } else if (roll < 400) {
      *what = "click " + obj;
      r_.Call([&] { in.Click(obj); }, "soak click");
    } else if (roll < 450) {
      *what = "enter " + obj;
      r_.Call([&] { in.Enter(obj); }, "soak enter");
    } else if (roll < 500) {
      *what = "leave " + obj;
      r_.Call([&] { in.Leave(obj); }, "soak leave");
    } else if (roll < 550) {
      *what = "drag " + obj;
      r_.Call([&] { in.DragStart(obj); }, "soak drag");
    } else {
      // Drop what is dragged, else anything, onto anything.
      const std::string dragged = in.Dragged().empty() ? obj : in.Dragged();
      // Drawn on its own, so an object may also be dropped onto itself.
      const std::string& target = objects[static_cast<size_t>(rnd.Int(0, static_cast<int>(objects.size()) - 1))];
      *what = "drop " + dragged + " " + target;
      r_.Call([&] { in.Drop(dragged, target); }, "soak drop");
    }
    return true;
  }

  // Of 130 values, 50 are the back key, 35 pause or unpause, 33 a screen change, 10 a trip to the
  // menu and 2 close the game. With platform events at 12 percent, a random step closes the game
  // about once in 540. Closing alone returns false, which ends the session in Run.
  bool Platform(int roll, std::string* what) {
    if (roll < 50) {
      *what = "back key";
      r_.SendPlatform(rt::msg::kBackKey, rt::Value::object());
    } else if (roll < 85) {
      // The flag makes the two messages alternate, beginning with pause; each session has a new
      // Player and starts unpaused. Other events go on arriving while the game is paused.
      paused_ = !paused_;
      *what = paused_ ? "pause" : "unpause";
      r_.SendPlatform(paused_ ? rt::msg::kApplicationPaused : rt::msg::kApplicationUnpaused, rt::Value::object());
    } else if (roll < 118) {
      static const int kSizes[][2] = {{1024, 768}, {1366, 768}, {1280, 720}, {800, 600}, {2048, 1536}};
      // The upper bound has to follow the number of rows in kSizes.
      const auto& s = kSizes[r_.random().Int(0, 4)];
      *what = "screen change " + std::to_string(s[0]) + "x" + std::to_string(s[1]);
      r_.SendPlatform(rt::msg::kScreenChange, rt::Value{{"width", s[0]}, {"height", s[1]}});
    } else if (roll >= 120) {
      // Through the interface's menu button and the options dialog, as the player leaves.
      *what = "to the main menu and on again";
      // Both clicks are sent without asking whether the buttons are there. The room read
      // afterwards tells whether the trip reached the menu; if it did not, the step ends with
      // whatever the clicks have done.
      Click("obj_int_button_menu");
      Wait(1);
      Click("dialog_options_button_left");
      Wait(12);
      if (game::GetCurrentRoom(r_) == "rm_menu" && GameInProgress(r_)) Continue(r_);
    } else {
      *what = "application closing";
      r_.SendPlatform(rt::msg::kApplicationClosing, rt::Value::object());
      return false;
    }
    return true;
  }

  void Wait(double seconds) { r_.Advance(seconds, kFrame); }

  void Click(const std::string& obj) {
    r_.Call([&] { r_.input().Click(obj); }, "soak click");
  }

  rt::Runtime& r_;
  RunResult& result_;
  bool paused_ = false;
  int menu_events_ = 0;
  static constexpr int kMenuPatience = 100;
};

}  // namespace

// Any error counts, a warning only when it mentions a handler or a module. "[ runtime.WARNING ] no
// handler for x" is a fault, "[ runtime.WARNING ] slow frame" is not. Both words are matched
// anywhere in the line.
bool IsFault(const std::string& line) {
  if (line.find("[ runtime.ERROR ]") != std::string::npos) return true;
  if (line.find("[ runtime.WARNING ]") == std::string::npos) return false;
  return line.find("handler") != std::string::npos || line.find("module") != std::string::npos;
}

bool KeepsEveryRecord(const rt::Value& fresh, const rt::Value& saved, std::string* why) {
  return Keeps(fresh, saved, "profile_state", why);
}

// Boots the game, adds a profile and lets the game's own ProfileSet fill it, so the tree holds the
// records a new profile begins with. It is returned by value because the runtime ends with this
// function.
rt::Value FreshTree(const std::string& data_dir) {
  rt::Runtime r(OptionsFor(data_dir, "pc", {}));
  game::RegisterModules(r.modules());
  r.Boot();
  r.profiles().Add("fresh");
  if (game::common* c = game::CurrentCommon(r)) r.Call([&] { c->ProfileSet("fresh", true); }, "fresh profile");
  return r.State();
}

// The save check after a session: the saves load back, and the current profile still holds
// every record of a fresh one.
bool SaveLoadsBack(const std::string& data_dir, const RunSpec& spec, const std::filesystem::path& saves,
                   const std::string& profile, const rt::Value& fresh, RunResult& result) {
  // No current profile at the end of a session means there is no save to compare.
  if (profile.empty()) return true;
  // No modules are registered and the game is not booted, so no game code can fill in a lost
  // record before the comparison.
  rt::Runtime r(OptionsFor(data_dir, spec.platform, saves));
  std::string why;
  if (r.profiles().Current() != profile) why = "the saved current profile '" + profile + "' did not load back";
  else if (!r.profiles().LoadCurrent()) why = "the save of '" + profile + "' does not load";
  else if (!KeepsEveryRecord(fresh, r.profiles().State(), &why)) why = "the save lost a record: " + why;
  if (why.empty()) return true;
  result.ok = false;
  result.what = why;
  result.last = "save check";
  return false;
}

namespace {

// The folder a start's saves are copied from; empty with `error` when there is none.
std::filesystem::path StartSaves(const Start& start, const std::string& data_dir, std::string* error) {
  if (!start.from_walkthrough) return std::filesystem::path(data_dir) / start.saves;
  const std::filesystem::path all = WalkthroughSaves(data_dir, error);
  // An empty folder is handed on as it is. Joined with start.saves it would turn into a relative
  // path, and the caller would take it for a folder that was found.
  return all.empty() ? all : all / start.saves;
}

}  // namespace

// Returns at the first failure with the step and the event that led to it. A failing run leaves
// before the final remove_all, so its save folder stays on disk.
RunResult Run(const RunSpec& spec, const std::string& data_dir) {
  InstallCrashReport();
  // Built by the first call and shared by all later runs of the process, so it reflects the
  // data_dir of that first call.
  static const rt::Value fresh = FreshTree(data_dir);
  // Process id, start, platform and seed in the name keep runs side by side out of each other's
  // folder. Running the same spec again in one process gives the same name, so the folder is
  // emptied first.
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() / ("soak-" + std::to_string(getpid()) + "-" + spec.start.name + "-" +
                                                spec.platform + "-" + std::to_string(spec.seed));
  std::filesystem::remove_all(saves);
  RunResult result;
  auto fail_start = [&](const std::string& why) {
    result.ok = false;
    result.what = why;
    result.last = "start";
    return result;
  };
  if (spec.start.kind == Start::Kind::Continue) {
    // A copy: the run writes its profile back.
    std::string error;
    const std::filesystem::path from = StartSaves(spec.start, data_dir, &error);
    if (from.empty()) return fail_start("no saves for " + spec.start.name + ": " + error);
    // With an error code the copy reports a failure instead of throwing, and the failure becomes
    // the run's result.
    std::error_code ec;
    std::filesystem::copy(from, saves, std::filesystem::copy_options::recursive, ec);
    if (ec) return fail_start("the save " + from.string() + " cannot be copied: " + ec.message());
  }
  const std::string run = spec.start.name + "/" + spec.platform + " seed " + std::to_string(spec.seed);
  const Start menu{"menu", Start::Kind::Menu, "", false};
  // Sessions: a closed game is started again on its saves, until the run has played its steps.
  for (int session = 0; result.events < spec.steps; ++session) {
    // Lives outside the inner block because it is read after that session's runtime is gone.
    std::string profile;
    {
      // The block ends this runtime before the save check opens the same folder with another one.
      rt::Runtime r(OptionsFor(data_dir, spec.platform, saves));
      game::RegisterModules(r.modules());
      // Each session gets a seed of its own: seed 2, session 1 gives 2 * 1000003 + 1 = 2000007.
      // Neighbouring seeds lie a million sessions apart, so their runs do not share a sequence.
      r.random().Seed(spec.seed * 1000003u + static_cast<uint64_t>(session));
      Player player(r, result);
      // One watch per session, since the times it keeps belong to this runtime's clock.
      LockWatch locks;
      std::snprintf(g_where, sizeof g_where, "%s session %d: start", run.c_str(), session);
      if (!player.Begin(session == 0 ? spec.start : menu)) {
        // Begin normally leaves a reason; this text stands in when it did not.
        if (result.what.empty()) result.what = "the start failed";
        result.ok = false;
        result.last = "start of session " + std::to_string(session);
        return result;
      }
      while (result.events < spec.steps) {
        // The index of this event from zero, taken before the count goes up; it is what a failure
        // reports.
        const int step = result.events;
        std::string what;
        std::snprintf(g_where, sizeof g_where, "%s step %d", run.c_str(), step);
        const bool open = player.Step(&what);
        // Counted before the checks and for the closing event too, so the outer loop ends even
        // when every session is short.
        ++result.events;
        result.rooms.insert(game::GetCurrentRoom(r));
        if (!r.modules().Get("menu")) ++result.chapter_events;
        // Mixes the text of each event into one number. The multiplication makes order matter, so
        // runs with the same events in the same order agree. The cast keeps bytes above 127 from
        // being extended as negative numbers.
        for (char ch : what)
          result.fingerprint = (result.fingerprint ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        if (!player.Check()) {
          result.step = step;
          result.last = what;
          return result;
        }
        if (std::string held = locks.Look(r); !held.empty()) {
          result.ok = false;
          result.step = step;
          result.last = what;
          result.what = held;
          return result;
        }
        // Tested after both checks, so a fault traced while the game was closing still fails the
        // run.
        if (!open) break;
      }
      std::snprintf(g_where, sizeof g_where, "%s session %d: save", run.c_str(), session);
      // Reached whether the game was closed or the steps ran out, so the check below finds a save
      // written just now.
      r.profiles().SaveAll();
      profile = r.profiles().Current();
    }
    std::snprintf(g_where, sizeof g_where, "%s session %d: save check", run.c_str(), session);
    if (!SaveLoadsBack(data_dir, spec, saves, profile, fresh, result)) {
      // The last event is already counted, hence one less.
      result.step = result.events - 1;
      return result;
    }
  }
  std::snprintf(g_where, sizeof g_where, "%s: soft-lock check", run.c_str());
  // Plays on from the saves of the last session, whose runtime has ended by now.
  if (std::string sign = SoftLockAfterRun(data_dir, spec.platform, saves); !sign.empty()) {
    result.ok = false;
    result.what = "soft-lock: " + sign;
    result.last = "soft-lock check";
    return result;
  }
  // An empty text silences WriteWhere, so a crash after this point is not put down to the finished
  // run.
  g_where[0] = 0;
  std::filesystem::remove_all(saves);
  return result;
}

// Times two conditions apart: the top input lock being up and taking input, and no object taking
// input at all. Both Held calls must run at every look, as each keeps its own start time; when
// both are over the limit, the lock is the one reported. Run looks once per step, so a release and
// a new hold within one step go unnoticed.
std::string LockWatch::Look(rt::Runtime& r) {
  const double now = r.clock().Now();
  const bool top = r.scene().Exists(game::interface_impl::kTopLock) && r.O(game::interface_impl::kTopLock).Input();
  const bool none = r.scene().InputObjects().empty();
  std::string why = Held(top, now, top_since_, "the input lock " + std::string(game::interface_impl::kTopLock));
  std::string idle = Held(none, now, none_since_, "nothing taking input");
  return why.empty() ? idle : why;
}

// A negative `since` means the condition was off at the last look, and the clock starts at the
// first look that finds it on. First seen at 40 s and still on at 100.4 s, it has held for 60.4 s
// and is reported as 60 if that is over the limit. Exactly at the limit still passes.
std::string LockWatch::Held(bool on, double now, double& since, const std::string& what) {
  if (!on) {
    since = -1;
    return "";
  }
  if (since < 0) since = now;
  if (now - since <= kLongestLock) return "";
  return what + " held for " + std::to_string(std::lround(now - since)) + " s of game time";
}

// Gives for example "menu/pc seed 7 step 12 (back key): ..."; a negative step means no step is to
// blame, and that part is left out.
std::string Describe(const RunSpec& spec, const RunResult& r) {
  std::string s = spec.start.name + "/" + spec.platform + " seed " + std::to_string(spec.seed);
  s += r.step >= 0 ? " step " + std::to_string(r.step) : "";
  s += " (" + r.last + "): " + r.what;
  return s;
}

// ------------------------------------------------------------------------------ walkthroughs

namespace {

// A file that cannot be opened gives an empty list, which StoryChapters then takes for a chapter
// that is not played to its end.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// The chapter's step names in story order, the last being the one that finishes it. Callers pass 1
// to 4; the default branch serves 4.
const std::vector<std::string>& Road(int chapter) {
  switch (chapter) {
    case 1:
      return game::level1::ProgressNames();
    case 2:
      return game::level2::ProgressNames();
    case 3:
      return game::level3::ProgressNames();
    default:
      return game::level4::ProgressNames();
  }
}

// Whether the walkthrough plays its chapter to the end: it checks the chapter's last step done.
bool PlaysToTheEnd(const std::vector<std::string>& script, const std::string& last_step) {
  // Whole lines are compared, so even a trailing space in the script keeps its check from being
  // found.
  for (const std::string& line : script)
    if (line == "expect state progress.std." + last_step + ".done = 1" ||
        line == "expect state progress.ext." + last_step + ".done = 1")
      return true;
  return false;
}

}  // namespace

// The line after the first one past the middle that names the room the walkthrough stands in.
size_t MiddleCut(const std::vector<std::string>& script) {
  for (size_t i = script.size() / 2; i < script.size(); ++i)
    if (StartsWith(script[i], "expect room = rm_") && script[i] != "expect room = rm_menu") return i + 1;
  return 0;
}

// The line after the walkthrough checks the chapter's second-last step done: the last check of
// another step's done before the first check of the last one's; for a walkthrough that stops
// short of the chapter's last step, the last check before its own last one.
size_t EndCut(const std::vector<std::string>& script, const std::string& last_step) {
  static const std::regex kDone(R"(^expect state progress\.(std|ext)\.([A-Za-z0-9_]+)\.done = 1$)");
  size_t cut = 0, before = 0;
  std::string at_cut;
  for (size_t i = 0; i < script.size(); ++i) {
    std::smatch m;
    if (!std::regex_match(script[i], m, kDone)) continue;
    if (m[2] == last_step) return cut;
    if (m[2] == at_cut) {
      cut = i + 1;  // the same step checked again
      continue;
    }
    before = cut;
    cut = i + 1;
    at_cut = m[2];
  }
  return before;
}

// ------------------------------------------------------------------------------ starts

std::filesystem::path Walkthrough(const std::string& data_dir, int chapter) {
  return std::filesystem::path(data_dir) / ("tests/scenarios/level" + std::to_string(chapter) + "_walkthrough.txt");
}

// Stops at the first chapter whose walkthrough does not reach its end, since each chapter is
// played on the save the one before it left. With chapters 1 and 3 complete and 2 cut short, the
// answer is 1.
int StoryChapters(const std::string& data_dir) {
  int n = 0;
  while (n < 4 && PlaysToTheEnd(ReadLines(Walkthrough(data_dir, n + 1)), Road(n + 1).back())) ++n;
  return n;
}

std::vector<Start> Starts(const std::string& data_dir) {
  // These three are listed whatever the walkthroughs hold. Two complete chapters add
  // level1_middle, level1_end, level2_start, level2_middle and level2_end, eight starts in all.
  std::vector<Start> out = {{"menu", Start::Kind::Menu, "", false},
                            {"chapter1", Start::Kind::NewProfile, "", false},
                            {"halfway", Start::Kind::Continue, "tests/data/level1_halfway", false}};
  for (int chapter = 1; chapter <= StoryChapters(data_dir); ++chapter) {
    const std::string level = "level" + std::to_string(chapter);
    for (const char* part : {"_start", "_middle", "_end"}) {
      if (chapter == 1 && std::string(part) == "_start") continue;  // the new profile
      // The text serves as the start's name and as its folder, so it has to match the folders
      // MakeWalkthroughSaves writes.
      out.push_back({level + part, Start::Kind::Continue, level + part, true});
    }
  }
  return out;
}

// ------------------------------------------------------------------------------ walkthrough saves

namespace {

// Plays one walkthrough in slices on a single player, so the game's state carries over from one
// Run to the next. A slice ends before line `to`, which makes one cut's end the next one's
// beginning.
struct ScriptSession {
  ScriptSession(const std::string& data_dir, const std::filesystem::path& saves) : p(Opts(data_dir, saves)) {
    p.SetTraceStream(nullptr);
    player::InstallGameQueries(p);
  }
  static rt::Options Opts(const std::string& data_dir, const std::filesystem::path& saves) {
    rt::Options o;
    o.data_dir = data_dir;
    o.saves_dir = saves;
    return o;
  }
  bool Run(const std::vector<std::string>& script, size_t from, size_t to, std::string* error) {
    return p.RunLines(script, from, to, error);
  }
  player::Player p;
};

// The target is removed first, so files of an earlier copy do not mix with the new ones. The copy
// sets ec anew, and its outcome alone decides the result.
bool CopyTree(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
  std::error_code ec;
  std::filesystem::remove_all(to, ec);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
  if (ec) *error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
  return !ec;
}

// Name of the marker file written after everything else; a folder without it is not taken as a
// finished set.
constexpr const char* kComplete = "complete";

}  // namespace

// Plays the chapters in turn on one living save, `story`, and copies that folder aside at each
// cut. Whatever `to` held before is deleted. On failure the folder stays partly filled, without
// the marker.
bool MakeWalkthroughSaves(const std::string& data_dir, const std::filesystem::path& to, std::string* error) {
  std::error_code ec;
  std::filesystem::remove_all(to, ec);
  const std::filesystem::path story = to / "story";
  std::filesystem::create_directories(story, ec);
  if (ec) {
    *error = "cannot make " + story.string() + ": " + ec.message();
    return false;
  }
  for (int chapter = 1; chapter <= StoryChapters(data_dir); ++chapter) {
    const std::string level = "level" + std::to_string(chapter);
    const std::vector<std::string> script = ReadLines(Walkthrough(data_dir, chapter));
    const size_t middle = MiddleCut(script), end = EndCut(script, Road(chapter).back());
    // Zero means that no cut was found, and the end must lie past the middle or the second slice
    // would have nothing to play.
    if (!middle || end <= middle) {
      *error = Walkthrough(data_dir, chapter).string() + " has no middle and end to cut at";
      return false;
    }
    // Taken before this chapter's player opens the folder and after the last chapter's player has
    // gone, so it holds the story as that chapter left it.
    if (chapter > 1 && !CopyTree(story, to / (level + "_start"), error)) return false;
    ScriptSession s(data_dir, story);
    // With cuts at 40 and 90 in a script of 100 lines, the slices are 0 to 40, 40 to 90 and 90 to
    // 100. The empty name marks the last slice, which is played for the next chapter's sake and
    // not copied.
    const std::pair<size_t, const char*> cuts[] = {{middle, "_middle"}, {end, "_end"}, {script.size(), ""}};
    size_t from = 0;
    for (const auto& [cut, part] : cuts) {
      if (!s.Run(script, from, cut, error)) {
        *error = level + " walkthrough " + *error;
        return false;
      }
      from = cut;
      if (!*part) break;
      // Brings the folder up to the state in play; without it the copy could hold an older one.
      s.p.runtime().profiles().SaveAll();
      if (!CopyTree(story, to / (level + part), error)) return false;
    }
  }
  std::ofstream(to / kComplete) << "made\n";
  return true;
}

std::filesystem::path WalkthroughSaves(const std::string& data_dir, std::string* error) {
  // A folder from the environment counts only with its marker file in place; otherwise the saves
  // are made here.
  if (const char* env = std::getenv("SOAK_SAVES");
      env && *env && std::filesystem::exists(std::filesystem::path(env) / kComplete))
    return env;
  // The saves are tried once per process, so the reason for a failure is kept here and given to
  // each later caller too.
  static std::string made_error;
  static const std::filesystem::path made = [&] {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("soak-saves-" + std::to_string(getpid()));
    if (!MakeWalkthroughSaves(data_dir, dir, &made_error)) return std::filesystem::path();
    // atexit takes a plain function, so the lambda cannot capture dir and builds the same path
    // again. The error code keeps an exception from leaving an exit handler, which would end the
    // process abnormally.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("soak-saves-" + std::to_string(getpid())),
                                  ec);
    });
    return dir;
  }();
  if (made.empty()) *error = made_error;
  return made;
}

// ------------------------------------------------------------------------------ soft-lock check

namespace {

// A name that does not split gives an empty text here and in Tail, so comparisons with a kind such
// as "ho" simply fail.
std::string Prefix(const std::string& name) { return game::common::GetObjectPrefix(name).value_or(""); }
std::string Tail(const std::string& name) { return game::common::GetObjectName(name).value_or(""); }

// A tutorial's bubble clicked away as the player clicks it, its offer declined where it makes one.
void DeclineTutorial(rt::Runtime& r) {
  // Clicks the right button if it takes input, else the center one, else the blocker itself. The
  // limit of five lets several bubbles in a row go, yet ends the loop when one will not.
  for (int i = 0;
       i < 5 && r.scene().Exists(game::int_tutorial::kBlocker) && r.scene().TakesInput(game::int_tutorial::kBlocker);
       ++i) {
    std::string button = game::int_tutorial::kBlocker;
    for (const char* b : {"obj_int_tutorial_buttons_right", "obj_int_tutorial_buttons_center"})
      if (r.scene().Exists(b) && r.scene().TakesInput(b)) {
        button = b;
        break;
      }
    Tap(r, button);
    r.Settle(2);
  }
}

// Takes down what stands over the scene on arrival: windows, a tutorial's bubble, the black bar's
// line.
void ClearScreen(rt::Runtime& r) {
  // Works from the back of the stack and reads it anew each time, as Hide changes it. The bubble
  // and the black bar come after the windows.
  if (auto* stack = r.modules().Get<game::int_window>("int_window"))
    while (!stack->Stack().empty()) stack->Hide(stack->Stack().back());
  r.Settle(2);
  DeclineTutorial(r);
  if (r.scene().Exists("obj_int_blackbartext_transpanent") &&
      r.scene().TakesInput("obj_int_blackbartext_transpanent")) {
    Tap(r, "obj_int_blackbartext_transpanent");
    r.Settle(2);
  }
}

// A scrolling close-up brings `place` into view by its frame's button.
void ScrollTo(rt::Runtime& r, game::common_impl& impl, game::common& c, const std::string& place) {
  // Does nothing outside a close-up, in one without a background object, or when no scrolling is
  // called for.
  const std::string zz = c.GetCurrentSubRoom();
  if (zz.empty() || !r.scene().Exists("obj_" + Tail(zz) + "_background")) return;
  if (auto button = impl.CheckScrollSubroomHintPos(zz, impl.GetScrollSubroomOrient(zz), place)) {
    Tap(r, *button);
    r.Settle(5);
  }
}

// "" when a click at the middle of `place` reaches it, or an object of the scene drawn over it
// that takes the click for it; not the room's or the close-up's backdrop, a gate or the interface.
std::string Unreachable(rt::Runtime& r, game::common_impl& impl, game::common& c, const std::string& place) {
  if (!r.scene().Exists(place)) return place + " is gone";
  DeclineTutorial(r);
  ScrollTo(r, impl, c, place);
  // The click is aimed at the middle: a box at 100, 50 of 40 by 20 is hit at 120, 60. A place
  // without an area is tried at its own position.
  const rt::Rect box = r.scene().WorldRect(place);
  const rt::Vec2 mid = box.Empty() ? r.scene().WorldPos(place) : rt::Vec2{box.x + box.w / 2, box.y + box.h / 2};
  const std::string hit = r.scene().HitAbove(mid, "");
  static const std::set<std::string> kNotForIt = {"rm", "zz", "ho", "mg", "grm", "gzz", "gho", "gmg"};
  const bool backdrop = kNotForIt.count(Prefix(hit)) || Tail(hit).find("background") != std::string::npos;
  // An object such as obj_int_button_menu over the place therefore blocks it, while another object
  // of the scene lying there does not.
  const bool interface = hit.find("_int_") != std::string::npos || StartsWith(hit, "int_");
  if (hit == place || (!hit.empty() && !backdrop && !interface)) return "";
  // A group without an area of its own (a puzzle's board) is played on its pieces: a click on
  // one of them reaches it.
  if (box.Empty())
    for (const std::string& piece : r.scene().InputObjects()) {
      // One piece that receives the click at its own middle is enough; here nothing may lie over
      // it.
      if (!r.scene().IsDescendant(piece, place)) continue;
      const rt::Rect pb = r.scene().WorldRect(piece);
      const rt::Vec2 at = pb.Empty() ? r.scene().WorldPos(piece) : rt::Vec2{pb.x + pb.w / 2, pb.y + pb.h / 2};
      if (r.scene().HitAbove(at, "") == piece) return "";
    }
  return "a click on " + place + " reaches " + (hit.empty() ? "nothing" : hit);
}

// The game went on by itself into a scene or a mini-game whose win is still open and comes before
// `step` on the road (a room that leads on into its battle): the player is led where the road goes
// first, which is no soft-lock.
bool LedOnIntoEarlierScene(rt::Runtime& r, game::common& c, const std::string& step) {
  // With a road of a, win_x, b and ho_x on screen, step b is excused while win_x is open. A step
  // that is not on the road is searched to its end, so any open win on the road then counts as
  // earlier.
  const std::string shown = game::GetCurrentRoom(r);
  if (Prefix(shown) != "ho" && Prefix(shown) != "mg") return false;
  const std::string win = "win_" + Tail(shown);
  if (c.Cmn_().IsEventDone(win)) return false;
  const std::vector<std::string>& road = c.Game_().progress_names;
  const auto at_win = std::find(road.begin(), road.end(), win);
  return at_win != road.end() && at_win < std::find(road.begin(), road.end(), step);
}

// "" when the step can be taken: its room and close-up open (or its complex item from the bar, or
// the scene its item in the bar leads into), the way in takes the click and so does its place (a
// used item is in the bar and its place on screen); else why not.
std::string Unplayable(rt::Runtime& r, game::common_impl& impl, const std::string& step) {
  // More than a test: it opens and closes windows, close-ups and rooms on the way to the step, so
  // the game stands elsewhere afterwards.
  game::common* c = game::CurrentCommon(r);
  if (!c) return "the chapter is gone";
  const auto it = c->Game_().hint.find(step);
  if (it == c->Game_().hint.end()) return "it has no hint record";
  // A copy, because changing rooms further down can replace the chapter's module and the table
  // this record came from.
  const game::hint_record rec = it->second;
  auto* ui = r.modules().Get<game::interface>("interface");
  const std::string scene_kind = Prefix(rec.zz);
  const bool scene = scene_kind == "ho" || scene_kind == "mg";
  // A step inside the scene shown is the scene's own to offer.
  if (scene && game::GetCurrentRoom(r) == rec.zz) return "";
  if (rec.room == "int_complex_inv" && scene) {
    // A scene opened by a click on its item in the bar (a diary, say), not a complex item's window.
    if (!InBar(r, rec.zz_gate)) return "its item " + rec.zz_gate + " is not in the bar";
    // One scrolled out of the bar's view takes the click once scrolled in.
    return r.O(rec.zz_gate).Input() ? "" : "the way into " + rec.zz + ", " + rec.zz_gate + ", takes no click";
  }
  if (rec.room == "int_complex_inv") {
    if (!InBar(r, rec.zz_gate)) return "its complex item " + rec.zz_gate + " is not in the bar";
    // An item that is already open is left alone, and the test after this block judges both cases.
    if (ui && ui->GetCurrentComplexInv() != rec.zz) {
      r.Call([&] { impl.ShowComplexItem(Tail(rec.zz_gate)); }, "soak open complex item");
      r.Advance(0.6, kFrame);
    }
    if (!ui || ui->GetCurrentComplexInv() != rec.zz) return "its complex item " + rec.zz_gate + " does not open";
  } else {
    // Whatever an earlier step left open is closed before the room is changed: first the complex
    // item's window, then a close-up other than the one wanted.
    if (ui && !ui->GetCurrentComplexInv().empty()) {
      r.Call([&] { impl.HideComplexItem(); }, "soak close complex item");
      r.Settle(2);
    }
    if (!c->GetCurrentSubRoom().empty() && c->GetCurrentSubRoom() != rec.zz) {
      r.Call([&] { c->CloseSubRoom(); }, "soak close-up");
      r.Settle(3);
    }
    if (game::GetCurrentRoom(r) != rec.room) {
      r.Call([&] { c->Cmn_().GotoRoom(rec.room); }, "soak goto room");
      r.Settle(5);
      ClearScreen(r);
      // Going to a room may end or replace the chapter, so the old pointer must not be used after
      // it.
      c = game::CurrentCommon(r);
      if (!c) return "the chapter is gone";
    }
    if (LedOnIntoEarlierScene(r, *c, step)) return "";
    if (game::GetCurrentRoom(r) != rec.room || !r.scene().Exists(rec.room))
      return "its room " + rec.room + " does not open (" + game::GetCurrentRoom(r) + " shows)";
    // The scene itself is not entered; a gate that takes the click is enough.
    if (scene) return Live(r, rec.zz_gate) ? "" : "the way into " + rec.zz + ", " + rec.zz_gate + ", takes no click";
    if (!rec.zz.empty() && c->GetCurrentSubRoom() != rec.zz) {
      if (!Live(r, rec.zz_gate)) return "the way into " + rec.zz + ", " + rec.zz_gate + ", takes no click";
      r.Call([&] { c->Cmn_().GotoSubRoom(rec.zz); }, "soak close-up");
      r.Settle(3);
      if (c->GetCurrentSubRoom() != rec.zz) return "its close-up " + rec.zz + " does not open";
    }
  }
  // For an item from the bar the place need only be visible, as it may take no click by itself. It
  // is scrolled into view first, if it exists.
  if (rec.type == "use" && Prefix(rec.inv_obj) == "inv") {
    if (!InBar(r, rec.inv_obj)) return "its item " + rec.inv_obj + " is not in the bar";
    if (r.scene().Exists(rec.use_place)) ScrollTo(r, impl, *c, rec.use_place);
    return r.scene().EffectivelyVisible(rec.use_place) ? "" : "its place " + rec.use_place + " is not on screen";
  }
  // Steps of other kinds end in one click: on the object to get, or on the place to use.
  const std::string place = rec.type == "get" ? rec.get_obj : rec.use_place;
  return Unreachable(r, impl, *c, place);
}

}  // namespace

// Empty when no sign is found, and also when no chapter is loaded or its last step is done. It
// acts on the live game, so the runtime given to it should not be needed in its present state.
std::string SoftLockSign(rt::Runtime& r) {
  game::common* c = game::CurrentCommon(r);
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  if (!c || !impl) return "";
  const std::vector<std::string> road = c->Game_().progress_names;
  // The road's last step stands for the whole chapter: once done, nothing is left to be locked out
  // of.
  if (road.empty() || c->Cmn_().IsEventDone(road.back())) return "";
  ClearScreen(r);
  const std::optional<std::string> next = impl->NextStoryStep();
  if (!next) {
    std::string open;
    // Tutorial steps are passed over, so the message names the first open step of the story
    // itself.
    for (const std::string& e : road)
      if (!c->Cmn_().IsEventDone(e) && !StartsWith(e, "tutor_")) {
        open = e;
        break;
      }
    return "the chapter is not finished (" + open + " is not done) and the hint search offers no step";
  }
  // The step the hint offers where the player stands, then the story's next one.
  const std::string here = c->GetCurrentSubRoom().empty() ? game::GetCurrentRoom(r) : c->GetCurrentSubRoom();
  // Holds one or two steps, as a local hint equal to the story's next step is not tried twice. The
  // local one goes first, because trying the other may lead away from the place it belongs to.
  std::vector<std::string> steps;
  if (std::optional<std::string> found = impl->FindCurrentHintPlace(here)) steps.push_back(*found);
  if (steps.empty() || steps.front() != *next) steps.push_back(*next);
  for (const std::string& step : steps) {
    // Fetched again for each step, since trying the one before may have changed the chapter's
    // modules.
    impl = r.modules().Get<game::common_impl>("common_impl");
    if (!impl) return "the chapter is gone on the way to " + step;
    if (std::string why = Unplayable(r, *impl, step); !why.empty()) return "the hint offers " + step + ", but " + why;
  }
  return "";
}

std::string SoftLockAfterRun(const std::string& data_dir, const std::string& platform,
                             const std::filesystem::path& saves) {
  // A new runtime on the saves sees what a player would find on coming back, not what the run
  // still had in memory.
  rt::Runtime r(OptionsFor(data_dir, platform, saves));
  game::RegisterModules(r.modules());
  r.Boot();
  r.Advance(11, kFrame);
  // A run that never began a game, or has won it, leaves nothing to continue and so nothing to
  // lock.
  if (!GameInProgress(r)) return "";
  const std::string room = Continue(r);
  // Staying in the menu is a sign in itself, as the save says there is a game to go on with.
  if (room == "rm_menu" || room.empty())
    return "the save in " + SavedRoom(r) + " does not continue from the main menu ('" + room + "' shows)";
  return SoftLockSign(r);
}

// Existence is tested first, as the object is looked up only after it.
bool Live(rt::Runtime& r, const std::string& name) {
  if (!r.scene().Exists(name)) return false;
  rt::Obj o = r.O(name);
  return o.Visible() && o.Active() && o.Input();
}

// Goes by name alone, whether or not the entry is in view; without an inventory module the item
// counts as not there.
bool InBar(rt::Runtime& r, const std::string& item) {
  auto* bar = r.modules().Get<game::int_inventory>("int_inventory");
  if (!bar) return false;
  for (const auto& e : bar->Objects())
    if (e.name == item) return true;
  return false;
}

}  // namespace soak
