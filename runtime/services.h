#pragma once
// Plain platform services: strings, configuration, display, trace and random numbers (the device
// services are in device.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/device.h"
#include "runtime/files.h"
#include "runtime/scene.h"
#include "runtime/value.h"

namespace rt {

class Runtime;

// String tables loaded by path ("assets/strings" reads "<data>/assets/strings.json").
class Strings {
 public:
  explicit Strings(Runtime& rt) : rt_(rt) {}
  bool LoadTable(const std::string& path);
  bool Has(const std::string& id) const;
  // The text of an id with "%1".."%9" or "{name}" filled from params; the id itself when unknown.
  std::string Get(const std::string& id, const Value& params = Value()) const;
  void Set(const std::string& id, const std::string& text) { table_[id] = text; }
  // The strategy-guide document at a path inside the data folder (XML, runtime/guide_document.h).
  // A missing or damaged one, or a path that leaves the data folder, is reported on the trace
  // naming the path, and out is left alone.
  DocStatus GuideDocument(const std::string& path, Value& out) const;

 private:
  Runtime& rt_;
  std::map<std::string, std::string> table_;
};

// Configuration and build information.
class Config {
 public:
  int visible_inventory_slots = 7;
  std::map<std::string, double> hint_time;  // by mode key "casual" / "adv"; missing: not configured
  std::map<std::string, double> skip_time;
  std::string project_version = "1.0.0";
  std::string engine_version = "headless-1";
  bool cheater = false;
  bool editor = false;
  // A cheater build that asks for the touch-screen cheat window.
  bool cheat_window = false;

  std::optional<double> HintTime(const std::string& key) const;
  std::optional<double> SkipTime(const std::string& key) const;
  // Takes the settings of "<data>/assets/config.json"; answers what it ignored, and why.
  std::vector<std::string> Load(const Value& v);
};

class Display {
 public:
  int screen_w = 1024, screen_h = 768;
  int app_w = 1024, app_h = 768;
  bool fullscreen = false, fullscreen_forced = false;
  bool widescreen = false;
  double gamma = 1;
  bool system_cursor = false;
  bool performance_mode = false;
  double fps = 60;
  // When set, the next full-screen or wide-screen change fails (for tests of the failure path).
  bool refuse_mode_change = false;

  // The logical field the game is laid out on.
  static constexpr double kFieldW = 1024, kFieldH = 768;

  // Sets the screen and application size (the application is as wide as the screen).
  void SetScreen(int w, int h);
  // The screen in field coordinates: the field, a wider application's margins either side of it
  // and a taller one's strip below it.
  Rect ScreenRect() const;
  // Answers whether the change was made.
  bool SetFullscreen(bool on);
  bool SetWidescreen(bool on);
};

// Debug trace: lines kept for tests and written to a sink.
class Trace {
 public:
  void Line(const std::string& text);
  void Warn(const std::string& text) { Line("[ runtime.WARNING ] " + text); }
  // A fault of the data or the game (a damaged file, a script error); a strict run fails on it.
  void Error(const std::string& text) { Line("[ runtime.ERROR ] " + text); }
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Lines since the last call (the player's "trace" command).
  std::vector<std::string> TakeNew();
  bool Contains(const std::string& fragment) const;
  void Clear() {
    lines_.clear();
    read_ = 0;
  }

 private:
  std::vector<std::string> lines_;
  size_t read_ = 0;
  std::function<void(const std::string&)> sink_;
};

// Screenshots: the game asks on the bus, the platform saves the picture at the next frame and
// answers with the saved message. Held back, requests wait until they are answered by hand. Nothing
// is written to disk: the saved paths are recorded state.
struct Screenshots {
  bool hold = false;
  int requested = 0;
  int held = 0;  // requests waiting for an answer
  std::vector<std::string> saved;
};

// A seedable random source; one sequence for the whole run.
class Random {
 public:
  void Seed(uint64_t seed) {
    gen_.seed(seed);
    draws_ = 0;
  }
  // Integer in [lo, hi].
  int Int(int lo, int hi);
  // Real in [0, 1).
  double Real();
  // How many values were drawn since the start (or the last seed): what drew when shows in it.
  uint64_t Draws() const { return draws_; }

 private:
  std::mt19937_64 gen_{12345};
  uint64_t draws_ = 0;
};

}  // namespace rt
