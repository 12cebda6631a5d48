#pragma once
// The headless platform: one object that owns every service the game calls.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/bus.h"
#include "runtime/clock.h"
#include "runtime/device_files.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/media.h"
#include "runtime/modules.h"
#include "runtime/object.h"
#include "runtime/profiles.h"
#include "runtime/scene.h"
#include "runtime/services.h"

namespace rt {

class SceneCache;

struct Options {
  std::filesystem::path data_dir = ".";  // holds assets/
  std::filesystem::path saves_dir;       // empty: profiles are kept in memory only
  std::string platform = "pc";
  std::string language = "en";
  int screen_w = 1024, screen_h = 768;
  bool cheater = false;
  bool editor = false;
  bool cheat_window = false;  // a cheater build loads the touch-screen cheat window
  bool strict = false;        // an object name that no scene declares is an error
  std::string boot_module = "assets/shared/mod_common";
  // Answers of the phone and tablet services.
  bool internet = true;
  bool rated = false;
  bool tablet = false;
  std::string expansion = "ready";  // the expansion-file check's answer
  // False: copies into the user's documents fail.
  bool documents_writable = true;
};

// A parsed start text: "common.Start('L');" or "common.Start('L','P');".
struct StartCall {
  std::string module;
  std::string op;
  std::vector<std::string> args;
};

class Runtime {
 public:
  explicit Runtime(Options opts = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const Options& options() const { return opts_; }
  Scene& scene() { return *scene_; }
  Clock& clock() { return *clock_; }
  Input& input() { return *input_; }
  Bus& bus() { return *bus_; }
  Sound& sound() { return *sound_; }
  Profiles& profiles() { return *profiles_; }
  Strings& strings() { return *strings_; }
  Config& config() { return config_; }
  Display& display() { return display_; }
  Device& device() { return device_; }
  DeviceFiles& documents() { return documents_; }
  Trace& trace() { return trace_; }
  Random& random() { return random_; }
  Screenshots& screenshots() { return screenshots_; }
  ModuleRegistry& modules() { return *modules_; }

  Obj O(const std::string& name) { return Obj(*this, name); }
  Value& State() { return profiles_->State(); }

  // The platform's first call: a fresh scene, then Start of the boot module with no arguments.
  void Boot();

  // Asks for a level switch; it runs when the running handler has returned. Only the two start
  // text forms with plain names are accepted; anything else is refused with a trace line. The
  // switch saves the profiles first when the state in memory is the current profile's.
  bool RequestLevelSwitch(const std::string& start_text);
  static std::optional<StartCall> ParseStartText(const std::string& text);
  bool LevelSwitchPending() const { return pending_start_.has_value(); }
  int LevelCount() const { return level_count_; }
  // True while a level's start runs (modules loading), the platform's "still loading" answer.
  bool Loading() const { return loading_; }

  // Runs fn as a call from the platform: an escaping exception becomes the script-error message
  // on the bus; a pending level switch runs once the outermost call has returned.
  void Call(const std::function<void()>& fn, const std::string& where = "");
  void ReportScriptError(const std::string& error, const std::string& where);

  // Platform messages from outside; the cheat-key message reaches the game only in a cheater build.
  bool SendPlatform(const std::string& msg, const Value& params = Value::object());

  // Advances the clock as a platform call (in steps of at most `step` seconds when given). A level
  // switch asked for on the way runs at the end of the frame that asked, and the rest of the time
  // (or of the settle's bound) runs in the new level.
  void Advance(double dt, double step = 0);
  double Settle(double max_seconds = Clock::kMaxSettle);

  // Scene data: objects and handler bindings from "<data>/<path>" (JSON). Bindings are resolved
  // against the loaded modules at once; every miss is reported, naming file, object, module and
  // handler. Answers the misses (empty: all resolved).
  std::vector<std::string> LoadScene(const std::string& path, const std::string& default_module = "");
  std::filesystem::path DataPath(const std::string& rel) const { return opts_.data_dir / rel; }
  // Scene files kept compiled between loads, and the handler tables of the loaded modules.
  SceneCache& scene_cache() { return *scene_cache_; }
  // Object names every loaded scene file declared (for the strict check).
  bool Declared(const std::string& name) const;
  void Declare(const std::string& name) { declared_.insert(name); }
  // Names used by code that no scene declared (strict mode only); tests and the player fail on them.
  void StrictError(const std::string& text);
  const std::vector<std::string>& StrictErrors() const { return strict_errors_; }

  // Saves a screenshot for every held request and sends the saved message for each, as platform
  // calls; answers how many were saved. Requests made later are answered by the platform again.
  int AnswerScreenshots();

  // The platform's pause of the level (the options over a chapter, the pause overlay): see Clock.
  void PauseLevel(bool on) { clock_->SetLevelPaused(on); }
  bool LevelPaused() const { return clock_->LevelPaused(); }

  void Quit() { device_.quit_requested = true; }

 private:
  void RunLevelSwitch();
  void ResetLevel();
  void ScreenshotRequested();
  void SaveScreenshot();

  Options opts_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Bus> bus_;
  std::unique_ptr<Sound> sound_;
  std::unique_ptr<Profiles> profiles_;
  std::unique_ptr<Strings> strings_;
  std::unique_ptr<ModuleRegistry> modules_;
  std::unique_ptr<SceneCache> scene_cache_;
  Config config_;
  Display display_;
  Device device_;
  DeviceFiles documents_;
  Trace trace_;
  Random random_;
  Screenshots screenshots_;
  std::optional<StartCall> pending_start_;
  std::unordered_set<std::string> declared_;
  std::vector<std::string> strict_errors_;
  int depth_ = 0;
  int level_count_ = 0;
  bool loading_ = false;
  int error_depth_ = 0;
};

}  // namespace rt
