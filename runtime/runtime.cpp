#include "runtime/runtime.h"

#include <climits>
#include <cmath>
#include <regex>

#include "runtime/files.h"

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
  config_.cheater = opts_.cheater;
  config_.editor = opts_.editor;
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
    if (st == DocStatus::Damaged) trace_.Warn(DataPath(rel).string() + " is damaged: " + why + "; defaults kept");
    if (st == DocStatus::Ok && !out.is_object()) {
      trace_.Warn(DataPath(rel).string() + " is not a JSON object; defaults kept");
      return false;
    }
    return st == DocStatus::Ok;
  };
  Value config;
  if (read_document("assets/config.json", config))
    for (const auto& why : config_.Load(config)) trace_.Warn("assets/config.json: " + why + "; ignored");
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

std::optional<StartCall> Runtime::ParseStartText(const std::string& text) {
  static const std::regex form(R"(^([A-Za-z_][A-Za-z0-9_]*)\.(Start)\('([A-Za-z0-9_]+)'(?:,'([A-Za-z0-9_]*)')?\);$)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return std::nullopt;
  StartCall call{m[1].str(), m[2].str(), {m[3].str()}};
  if (m[4].matched) call.args.push_back(m[4].str());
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
  declared_.clear();
}

void Runtime::Boot() {
  pending_start_ = StartCall{"", "Start", {}};
  RunLevelSwitch();
}

void Runtime::RunLevelSwitch() {
  while (pending_start_) {
    StartCall call = *pending_start_;
    pending_start_.reset();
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
  const bool developer_key =
      message == msg::kCheatKey || message == msg::kPanelKey || message == msg::kAltF1;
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
  // The platform saves the profiles as the application closes.
  if (message == msg::kApplicationClosing) profiles_->SaveAll();
  return true;
}

void Runtime::Advance(double dt, double step) {
  Call([&] { clock_->Advance(dt, step); }, "clock");
}

double Runtime::Settle(double max_seconds) {
  double advanced = 0;
  Call([&] { advanced = clock_->Settle(max_seconds); }, "clock");
  return advanced;
}

void Runtime::StrictError(const std::string& text) {
  strict_errors_.push_back(text);
  trace_.Line("[ runtime.ERROR ] strict: " + text);
}

bool Runtime::Declared(const std::string& name) const {
  return declared_.count(name) != 0 || scene_->Exists(name);
}

namespace {

// Scene files read numbers, pairs and rectangles; anything else in a known key is an error.
bool ReadNumber(const Value& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return true;
}
bool ReadBool(const Value& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}
bool ReadInteger(const Value& v, int& out) {
  auto n = ReadInt(v);
  if (n) out = *n;
  return n.has_value();
}
bool ReadNumbers(const Value& v, size_t n, std::vector<double>& out) {
  if (!v.is_array() || v.size() != n) return false;
  out.clear();
  for (const auto& x : v) {
    if (!x.is_number()) return false;
    out.push_back(x.get<double>());
  }
  return true;
}

struct SceneLoader {
  Runtime& rt;
  std::string file;
  std::string default_module;
  std::vector<std::string> errors;

  void Error(const std::string& object, const std::string& text) {
    errors.push_back(file + ": object '" + object + "': " + text);
  }

  void Bind(Object& o, const std::string& event, const Value& spec) {
    auto e = InputEventFromName(event);
    if (!e) return Error(o.name, "unknown event '" + event + "'");
    if (!spec.is_string()) return Error(o.name, "handler of '" + event + "' is not a name");
    std::string name = spec.get<std::string>();
    std::string module = default_module;
    if (auto dot = name.find('.'); dot != std::string::npos) {
      module = name.substr(0, dot);
      name = name.substr(dot + 1);
    }
    auto instance = rt.modules().Shared(module);
    if (!instance) {
      return Error(o.name, "module '" + module + "' of handler '" + name + "' (" + event + ") is not loaded");
    }
    Bindings table(*instance);
    instance->Bind(table);
    const Handler* fn = table.Find(name);
    if (!fn) return Error(o.name, "module '" + module + "' has no handler '" + name + "' (" + event + ")");
    o.handlers[static_cast<int>(*e)] = BoundHandler{*fn, module, name};
  }

  void Apply(Object& o, const Value& spec) {
    std::vector<double> nums;
    for (const auto& [key, v] : spec.items()) {
      bool ok = true;
      if (key == "name" || key == "parent" || key == "kind" || key == "children") continue;
      if (key == "x") ok = ReadNumber(v, o.x);
      else if (key == "y") ok = ReadNumber(v, o.y);
      else if (key == "z") ok = ReadNumber(v, o.z);
      else if (key == "pos") { ok = ReadNumbers(v, 2, nums); if (ok) { o.x = nums[0]; o.y = nums[1]; } }
      else if (key == "w") ok = ReadNumber(v, o.width);
      else if (key == "h") ok = ReadNumber(v, o.height);
      else if (key == "size") { ok = ReadNumbers(v, 2, nums); if (ok) { o.width = nums[0]; o.height = nums[1]; } }
      else if (key == "alpha") ok = ReadNumber(v, o.alpha);
      else if (key == "visible") ok = ReadBool(v, o.visible);
      else if (key == "active") ok = ReadBool(v, o.active);
      else if (key == "input") ok = ReadBool(v, o.input);
      else if (key == "picture") { ok = v.is_string(); if (ok) o.picture = v.get<std::string>(); }
      else if (key == "scale") {
        if (v.is_number()) { o.scale_x = o.scale_y = v.get<double>(); }
        else { ok = ReadNumbers(v, 2, nums); if (ok) { o.scale_x = nums[0]; o.scale_y = nums[1]; } }
      }
      else if (key == "angle") ok = ReadNumber(v, o.angle);
      else if (key == "color") { ok = ReadNumbers(v, 3, nums); if (ok) o.color = {nums[0], nums[1], nums[2]}; }
      else if (key == "font_color") { ok = ReadNumbers(v, 3, nums); if (ok) o.font_color = {nums[0], nums[1], nums[2]}; }
      else if (key == "font_size") ok = ReadNumber(v, o.font_size);
      else if (key == "text") { ok = v.is_string(); if (ok) o.text = v.get<std::string>(); }
      else if (key == "string_id") { ok = v.is_string(); if (ok) o.string_id = v.get<std::string>(); }
      else if (key == "input_rect" || key == "crop") {
        ok = ReadNumbers(v, 4, nums);
        if (ok) (key == "crop" ? o.crop : o.input_rect) = Rect{nums[0], nums[1], nums[2], nums[3]};
      }
      else if (key == "frame") ok = ReadInteger(v, o.frame);
      else if (key == "duration") ok = ReadNumber(v, o.kind == Kind::Video ? o.video_duration : o.duration);
      else if (key == "fps") ok = ReadNumber(v, o.video_fps);
      else if (key == "max_length") ok = ReadInteger(v, o.max_length);
      else if (key == "loop") ok = ReadBool(v, o.loop);
      else if (key == "data") { ok = v.is_object(); if (ok) o.data = v; }
      else if (key == "sequences") {
        ok = v.is_object();
        if (ok) {
          for (const auto& [seq, s] : v.items()) {
            // The last frame, first + frames - 1, must be an int too.
            auto frames = ReadInt(At(s, "frames"), 1, INT_MAX);
            auto first = At(s, "first").is_null() ? std::optional<int>(0)
                                                  : ReadInt(At(s, "first"), 0, frames ? INT_MAX - *frames + 1 : 0);
            double fps = Num(At(s, "fps"), 25);
            ok = s.is_object() && frames && first && std::isfinite(fps) && fps > 0;
            if (!ok) break;
            o.sequences[seq] = Sequence{*first, *frames, fps};
          }
        }
      }
      else if (key == "on") {
        if (!v.is_object()) { Error(o.name, "'on' is not a table of handlers"); continue; }
        for (const auto& [event, h] : v.items()) Bind(o, event, h);
        continue;
      }
      else { Error(o.name, "unknown key '" + key + "'"); continue; }
      if (!ok) Error(o.name, "bad value of '" + key + "'");
    }
  }

  void Load(const Value& spec, const std::string& parent) {
    if (!spec.is_object() || !At(spec, "name").is_string()) {
      errors.push_back(file + ": an object without a name under '" + parent + "'");
      return;
    }
    std::string name = spec["name"].get<std::string>();
    std::string where = Str(At(spec, "parent"), parent);
    rt.Declare(name);
    Object* o = rt.scene().Find(name);
    if (o) {
      // Loaded again in the same level: keep its state, bind the handlers to the new module.
      if (At(spec, "on").is_object())
        for (const auto& [event, h] : spec["on"].items()) Bind(*o, event, h);
    } else {
      std::optional<Kind> kind;
      if (At(spec, "kind").is_string()) kind = KindFromString(spec["kind"].get<std::string>(), KindFromName(name));
      if (!rt.scene().Exists(where)) {
        Error(name, "parent '" + where + "' does not exist");
        where = Scene::kLevel;
      }
      o = rt.scene().Create(name, where, kind);
      if (!o) return Error(name, "could not be created");
      Apply(*o, spec);
    }
    const Value& children = At(spec, "children");
    if (!children.is_null() && !children.is_array()) return Error(name, "'children' is not a list");
    if (children.is_array())
      for (const auto& child : children) Load(child, name);
  }
};

}  // namespace

std::vector<std::string> Runtime::LoadScene(const std::string& path, const std::string& default_module) {
  SceneLoader loader{*this, path, default_module, {}};
  Value doc;
  std::string why;
  switch (ReadJsonFile(DataPath(path), doc, &why)) {
    case DocStatus::Missing:
      loader.errors.push_back(path + ": scene file not found");
      break;
    case DocStatus::Damaged:
      loader.errors.push_back(path + ": damaged: " + why);
      break;
    case DocStatus::Ok:
      if (!doc.is_object()) {
        loader.errors.push_back(path + ": not a JSON object");
        break;
      }
      if (At(doc, "module").is_string()) loader.default_module = doc["module"].get<std::string>();
      if (const Value& objects = At(doc, "objects"); !objects.is_array()) {
        loader.errors.push_back(path + ": no 'objects' list");
      } else {
        for (const auto& o : objects) loader.Load(o, Scene::kLevel);
      }
      break;
  }
  for (const auto& e : loader.errors) trace_.Line("[ runtime.ERROR ] scene " + e);
  return loader.errors;
}

}  // namespace rt
