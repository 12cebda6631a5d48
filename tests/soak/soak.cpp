#include "soak.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

extern "C" {
// Present in sanitizer builds only: lets the run name its seed and step before the report ends it.
void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
}

namespace soak {

namespace {

constexpr double kFrame = 1.0 / 60;

// What the run is doing, for a crash report written from a signal handler.
char g_where[512] = "";

void WriteWhere() {
  if (!g_where[0]) return;
  const char head[] = "\nsoak: died during ";
  [[maybe_unused]] ssize_t n = write(2, head, sizeof head - 1);
  n = write(2, g_where, strlen(g_where));
  n = write(2, "\n", 1);
}

extern "C" void OnFatalSignal(int sig) {
  WriteWhere();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void InstallCrashReport() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnFatalSignal);
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(WriteWhere);
}

std::string TypeName(const rt::Value& v) {
  if (v.is_number()) return "number";
  if (v.is_string()) return "string";
  if (v.is_boolean()) return "boolean";
  if (v.is_object()) return "object";
  if (v.is_array()) return "array";
  return "null";
}

bool Keeps(const rt::Value& fresh, const rt::Value& saved, const std::string& path, std::string* why) {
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

// One random player on one runtime.
class Player {
 public:
  Player(rt::Runtime& r, RunResult& result) : r_(r), result_(result) {}

  // Plays the start of a run as a person would; false when the game does not get there.
  bool Begin(Start start) {
    r_.Boot();
    Wait(11);
    if (start == Start::MenuNoProfiles) return Check();
    const bool halfway = start == Start::Chapter1Halfway;
    if (halfway) {
      Click("menu_but_play");
      Wait(1.2);
      Click("dialog_playchoice_std_button_play");
      Wait(10);
    } else {
      Click("dialog_addprofile_button_center");
      Wait(2);
      Click("menu_but_play");
      Wait(1.2);
      Click("dialog_gamemode_button_center");
      Wait(8);
    }
    if (!Check()) return false;
    const std::string room = game::GetCurrentRoom(r_);
    const char* expected = halfway ? "rm_inhouse" : "rm_square";
    if (room != expected) {
      result_.ok = false;
      result_.what = std::string(halfway ? "the halfway save" : "a new game") + " did not reach " + expected +
                     " but '" + room + "'";
      result_.last = "start";
      return false;
    }
    return true;
  }

  // One random event; false once the game was closed.
  bool Step(std::string* what) {
    rt::Random& rnd = r_.random();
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
    return Platform(rnd.Int(0, 119), what);
  }

  // Fails the run on a fault line the runtime traced since the last look.
  bool Check() {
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
  bool Pointer(int roll, std::string* what) {
    const std::vector<std::string> objects = r_.scene().InputObjects();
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
      const std::string& target = objects[static_cast<size_t>(rnd.Int(0, static_cast<int>(objects.size()) - 1))];
      *what = "drop " + dragged + " " + target;
      r_.Call([&] { in.Drop(dragged, target); }, "soak drop");
    }
    return true;
  }

  bool Platform(int roll, std::string* what) {
    if (roll < 50) {
      *what = "back key";
      r_.SendPlatform(rt::msg::kBackKey, rt::Value::object());
    } else if (roll < 85) {
      paused_ = !paused_;
      *what = paused_ ? "pause" : "unpause";
      r_.SendPlatform(paused_ ? rt::msg::kApplicationPaused : rt::msg::kApplicationUnpaused, rt::Value::object());
    } else if (roll < 118) {
      static const int kSizes[][2] = {{1024, 768}, {1366, 768}, {1280, 720}, {800, 600}, {2048, 1536}};
      const auto& s = kSizes[r_.random().Int(0, 4)];
      *what = "screen change " + std::to_string(s[0]) + "x" + std::to_string(s[1]);
      r_.SendPlatform(rt::msg::kScreenChange, rt::Value{{"width", s[0]}, {"height", s[1]}});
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
};

}  // namespace

bool IsFault(const std::string& line) {
  if (line.find("[ runtime.ERROR ]") != std::string::npos) return true;
  if (line.find("[ runtime.WARNING ]") == std::string::npos) return false;
  return line.find("handler") != std::string::npos || line.find("module") != std::string::npos;
}

bool KeepsEveryRecord(const rt::Value& fresh, const rt::Value& saved, std::string* why) {
  return Keeps(fresh, saved, "profile_state", why);
}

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
  if (profile.empty()) return true;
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

RunResult Run(const RunSpec& spec, const std::string& data_dir) {
  InstallCrashReport();
  static const rt::Value fresh = FreshTree(data_dir);
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() / ("soak-" + std::to_string(getpid()) + "-" + StartName(spec.start) + "-" +
                                                spec.platform + "-" + std::to_string(spec.seed));
  std::filesystem::remove_all(saves);
  RunResult result;
  if (spec.start == Start::Chapter1Halfway) {
    // A copy: the run writes its profile back.
    std::error_code ec;
    std::filesystem::copy(std::filesystem::path(data_dir) / "tests/data/level1_halfway", saves,
                          std::filesystem::copy_options::recursive, ec);
    if (ec) {
      result.ok = false;
      result.what = "the halfway save cannot be copied: " + ec.message();
      result.last = "start";
      return result;
    }
  }
  const std::string run =
      std::string(StartName(spec.start)) + "/" + spec.platform + " seed " + std::to_string(spec.seed);
  // Sessions: a closed game is started again on its saves, until the run has played its steps.
  for (int session = 0; result.events < spec.steps; ++session) {
    std::string profile;
    {
      rt::Runtime r(OptionsFor(data_dir, spec.platform, saves));
      game::RegisterModules(r.modules());
      r.random().Seed(spec.seed * 1000003u + static_cast<uint64_t>(session));
      Player player(r, result);
      std::snprintf(g_where, sizeof g_where, "%s session %d: start", run.c_str(), session);
      if (!player.Begin(session == 0 ? spec.start : Start::MenuNoProfiles)) {
        if (result.what.empty()) result.what = "the start failed";
        result.ok = false;
        result.last = "start of session " + std::to_string(session);
        return result;
      }
      while (result.events < spec.steps) {
        const int step = result.events;
        std::string what;
        std::snprintf(g_where, sizeof g_where, "%s step %d", run.c_str(), step);
        const bool open = player.Step(&what);
        ++result.events;
        result.rooms.insert(game::GetCurrentRoom(r));
        for (char ch : what)
          result.fingerprint = (result.fingerprint ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        if (!player.Check()) {
          result.step = step;
          result.last = what;
          return result;
        }
        if (!open) break;
      }
      std::snprintf(g_where, sizeof g_where, "%s session %d: save", run.c_str(), session);
      r.profiles().SaveAll();
      profile = r.profiles().Current();
    }
    std::snprintf(g_where, sizeof g_where, "%s session %d: save check", run.c_str(), session);
    if (!SaveLoadsBack(data_dir, spec, saves, profile, fresh, result)) {
      result.step = result.events - 1;
      return result;
    }
  }
  g_where[0] = 0;
  std::filesystem::remove_all(saves);
  return result;
}

std::string Describe(const RunSpec& spec, const RunResult& r) {
  std::string s = std::string(StartName(spec.start)) + "/" + spec.platform + " seed " + std::to_string(spec.seed);
  s += r.step >= 0 ? " step " + std::to_string(r.step) : "";
  s += " (" + r.last + "): " + r.what;
  return s;
}

const char* StartName(Start s) {
  switch (s) {
    case Start::MenuNoProfiles:
      return "menu";
    case Start::Chapter1NewProfile:
      return "chapter1";
    case Start::Chapter1Halfway:
      return "halfway";
  }
  return "menu";
}

}  // namespace soak
