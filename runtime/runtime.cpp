#include "runtime/runtime.h"

#include "runtime/missing.h"

#include <climits>
#include <cstdio>
#include <cmath>
#include <string_view>

#include "runtime/files.h"
#include "runtime/scene_cache.h"

namespace rt {

namespace {
constexpr int kMaxScreenSide = 100000;
}  // namespace

Runtime::Runtime(Options opts) : opts_(std::move(opts)) {
  scene_ = std::make_unique<Scene>(*this);
  clock_ = std::make_unique<Clock>(*this);
  input_ = std::make_unique<Input>(*this);
  bus_ = std::make_unique<Bus>(*this);
  sound_ = std::make_unique<Sound>(*this);
  profiles_ = std::make_unique<Profiles>(*this);
  strings_ = std::make_unique<Strings>(*this);
  modules_ = std::make_unique<ModuleRegistry>(*this);
  scene_cache_ = std::make_unique<SceneCache>();
  config_.cheater = opts_.cheater;
  config_.editor = opts_.editor;
  config_.cheat_window = opts_.cheater && opts_.cheat_window;
  device_.platform = opts_.platform;
  device_.language = opts_.language;
  device_.internet = opts_.internet;
  if (opts_.rated) device_.rating_state = "rated";
  device_.tablet = opts_.tablet;
  device_.expansion_state = opts_.expansion;
  documents_.writable = opts_.documents_writable;
  display_.SetScreen(opts_.screen_w, opts_.screen_h);
  scene_->Reset();
  if (!opts_.saves_dir.empty()) profiles_->Open(opts_.saves_dir);
  // A missing file keeps the defaults; a damaged one says so, naming the file.
  auto read_document = [this](const char* rel, Value& out) {
    std::string why;
    const DocStatus st = ReadJsonFile(DataPath(rel), out, &why);
    if (st == DocStatus::Damaged) trace_.Error(DataPath(rel).string() + " is damaged: " + why + "; defaults kept");
    if (st == DocStatus::Ok && !out.is_object()) {
      trace_.Warn(DataPath(rel).string() + " is not a JSON object; defaults kept");
      return false;
    }
    return st == DocStatus::Ok;
  };
  Value config;
  if (read_document("assets/config.json", config))
    for (const auto& why : config_.Load(config)) trace_.Warn("assets/config.json: " + why + "; ignored");
  // The platform's own listener: it outlives every level.
  bus_->Subscribe(msg::kScreenshot, [this](const std::string&, const Value&) { ScreenshotRequested(); });
  Value durations;
  if (read_document("assets/sound_durations.json", durations)) {
    for (auto& [path, secs] : durations.items())
      if (secs.is_number()) sound_->SetDuration(path, secs.get<double>());
  }
}

Runtime::~Runtime() {
  // Modules may hold callbacks into services; drop them while the services still stand.
  modules_->DropAll();
}

// The one form a start text takes: MODULE.Start('LEVEL') or MODULE.Start('LEVEL','ARG'), the
// names of ASCII letters, digits and '_' (the module's not starting with a digit, ARG may be
// empty). Read by hand: a regular expression costs more to build than a level switch to run.
std::optional<StartCall> Runtime::ParseStartText(const std::string& text) {
  const std::string_view s = text;
  size_t i = 0;
  auto name_char = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  auto name = [&](size_t least) -> std::optional<std::string_view> {
    const size_t from = i;
    while (i < s.size() && name_char(s[i])) ++i;
    if (i - from < least) return std::nullopt;
    return s.substr(from, i - from);
  };
  auto literal = [&](std::string_view w) {
    if (s.substr(i, w.size()) != w) return false;
    i += w.size();
    return true;
  };
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return std::nullopt;
  const auto module = name(1);
  if (!module || !literal(".Start('")) return std::nullopt;
  const auto level = name(1);
  if (!level || !literal("'")) return std::nullopt;
  StartCall call{std::string(*module), "Start", {std::string(*level)}};
  if (literal(",'")) {
    const auto arg = name(0);
    if (!literal("'")) return std::nullopt;
    call.args.emplace_back(*arg);
  }
  if (!literal(");") || i != s.size()) return std::nullopt;
  return call;
}

bool Runtime::RequestLevelSwitch(const std::string& start_text) {
  auto call = ParseStartText(start_text);
  if (!call) {
    trace_.Line("[ runtime.ERROR ] level switch refused, start text not accepted: " + start_text);
    return false;
  }
  // The start text handed over is what a test of a level's end reads back.
  trace_.Line("[ runtime ] level switch: " + start_text);
  pending_start_ = *call;
  if (depth_ == 0) RunLevelSwitch();
  return true;
}

void Runtime::ResetLevel() {
  modules_->DropAll();
  clock_->Reset();
  sound_->Reset();
  input_->Reset();
  scene_->Reset();
  scene_cache_->DropTables();
  declared_.clear();
}

void Runtime::Boot() {
  pending_start_ = StartCall{"", "Start", {}};
  RunLevelSwitch();
}

void Runtime::RunLevelSwitch() {
  while (pending_start_) {
    // A drag the switch cuts short goes home first, as a missed drop does, so that what the game
    // saves as it leaves holds the piece where it lay. Its drop runs as a handler: a switch it asks
    // for waits for this loop.
    if (!input_->Dragged().empty()) {
      ++depth_;
      input_->CancelDrag();
      --depth_;
    }
    StartCall call = *pending_start_;
    pending_start_.reset();
    // What the game holds as it leaves a level is what the next one starts from: its load takes
    // the profile as the save reads back (kept from the write, not read again), and a run killed
    // after the switch keeps it too. The boot has nothing to keep yet.
    if (!call.module.empty() && profiles_->StateIsCurrent()) {
      profiles_->SaveAll();
      profiles_->KeepSavedState();
    }
    ResetLevel();
    ++level_count_;
    std::string path;
    if (call.module.empty()) {
      path = opts_.boot_module;
    } else if (const ModuleInfo* info = modules_->InfoByName(call.module)) {
      path = info->path;
    }
    loading_ = true;
    Call(
        [&] {
          Module* m = path.empty() ? nullptr : modules_->Load(path);
          if (!m) {
            trace_.Line("[ runtime.ERROR ] no start module for '" + call.module + "'");
            return;
          }
          if (!m->Entry(call.op, call.args))
            trace_.Line("[ runtime.ERROR ] module '" + m->Name() + "' has no entry " + call.op);
        },
        "start");
    // A start that never loaded the profile must not leave it moved aside.
    profiles_->ReleaseKept();
    loading_ = false;
  }
}

void Runtime::Call(const std::function<void()>& fn, const std::string& where) {
  ++depth_;
  try {
    fn();
  } catch (const std::exception& e) {
    ReportScriptError(e.what(), where);
  } catch (...) {
    ReportScriptError("unknown exception", where);
  }
  --depth_;
  if (depth_ == 0 && pending_start_) RunLevelSwitch();
}

void Runtime::ReportScriptError(const std::string& error, const std::string& where) {
  trace_.Line("[ runtime.ERROR ] script error in " + where + ": " + error);
  // An error raised while an error is reported is reported once more from inside; deeper
  // nesting would only repeat itself.
  if (error_depth_ >= 2) return;
  ++error_depth_;
  bus_->Send(msg::kScriptError, Value{{"error", error}, {"where", where}});
  --error_depth_;
}

bool Runtime::SendPlatform(const std::string& message, const Value& params) {
  const bool developer_key = message == msg::kCheatKey || message == msg::kPanelKey || message == msg::kAltF1;
  if (developer_key && !opts_.cheater) {
    trace_.Line("[ runtime.INFO ] " + message + " ignored: not a cheater build");
    return false;
  }
  if (message == msg::kScreenChange && params.is_object()) {
    const Value &w = At(params, "width"), &h = At(params, "height");
    auto width = w.is_null() ? display_.screen_w : ReadInt(w, 1, kMaxScreenSide);
    auto height = h.is_null() ? display_.screen_h : ReadInt(h, 1, kMaxScreenSide);
    if (width && height) display_.SetScreen(*width, *height);
    else trace_.Warn(message + ": screen size " + w.dump() + " x " + h.dump() + " out of range; ignored");
  }
  Call([&] { bus_->Send(message, params.is_object() ? params : Value::object()); }, "platform " + message);
  // The platform saves the profiles as the application closes and as it is put away (a phone
  // may end it there without a word). A tree that is not the current profile's own is not saved
  // over it: before the first load the state is still empty.
  if (message == msg::kApplicationClosing || message == msg::kApplicationPaused) {
    if (profiles_->StateIsCurrent()) profiles_->SaveAll();
    else profiles_->SaveSettings();
  }
  return true;
}

void Runtime::Advance(double dt, double step) {
  // A level switch asked for on the way runs at the end of its frame, and the new level gets the
  // rest of the time. Nested in another call the switch waits, and so does the loop.
  int64_t left = Clock::Ticks(dt);
  const int64_t step_ticks = Clock::Ticks(step);
  while (left > 0) {
    int64_t advanced = 0;
    const int before = level_count_;
    Call([&] { advanced = clock_->AdvanceTicks(left, step_ticks); }, "clock");
    left -= advanced;
    if (advanced <= 0 || level_count_ == before) break;
  }
}

double Runtime::Settle(double max_seconds) {
  double advanced = 0;
  for (;;) {
    double round = 0;
    const int before = level_count_;
    Call([&] { round = clock_->Settle(max_seconds - advanced); }, "clock");
    advanced += round;
    // The new level settles too, within what is left of the bound.
    if (level_count_ == before || !(advanced < max_seconds)) break;
  }
  return advanced;
}

void Runtime::ScreenshotRequested() {
  ++screenshots_.requested;
  if (screenshots_.hold) {
    ++screenshots_.held;
    trace_.Line("[ runtime.INFO ] screenshot request held back");
    return;
  }
  // Saved as the next frame is drawn: the answer never arrives inside the request.
  clock_->After(
      0, [this] { SaveScreenshot(); }, true);
}

void Runtime::SaveScreenshot() {
  char name[64];
  std::snprintf(name, sizeof name, "screenshots/screenshot_%03zu.png", screenshots_.saved.size() + 1);
  screenshots_.saved.push_back(name);
  trace_.Line(std::string("[ runtime ] screenshot saved: ") + name);
  bus_->Send(msg::kScreenshotSaved, Value{{"path", name}});
}

int Runtime::AnswerScreenshots() {
  const int n = screenshots_.held;
  screenshots_.held = 0;
  screenshots_.hold = false;
  for (int i = 0; i < n; ++i) Call([this] { SaveScreenshot(); }, "platform " + std::string(msg::kScreenshotSaved));
  return n;
}

void Runtime::StrictError(const std::string& text) {
  strict_errors_.push_back(text);
  trace_.Line("[ runtime.ERROR ] strict: " + text);
}

void TraceMissing(Runtime& r, const std::string& name, const std::string& line) {
  r.trace().Warn(line);
  if (r.options().strict && !r.Declared(name)) r.StrictError("unknown object '" + name + "'");
}

bool Runtime::Declared(const std::string& name) const { return declared_.count(name) != 0 || scene_->Exists(name); }

}  // namespace rt
