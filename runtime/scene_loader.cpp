// Scene data: a file is compiled once into a template of its objects, and every load builds the
// objects from the template and binds their handlers to the modules loaded now.
#include <sys/stat.h>
#include <time.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "runtime/files.h"
#include "runtime/runtime.h"
#include "runtime/scene_cache.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Scene files read numbers, pairs and rectangles; anything else in a known key is an error.
bool ReadNumber(const Value& v, double& out) {
  // On a mismatch out is left alone, so a property with a bad value keeps the default of the fresh
  // object and only an error step records the problem.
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
  // Writes out only when ReadInt yields a value; a refused number leaves the old one.
  auto n = ReadInt(v);
  if (n) out = *n;
  return n.has_value();
}
bool ReadNumbers(const Value& v, size_t n, std::vector<double>& out) {
  // The length must match exactly: [1, 2, 3] is refused for a pair. A failure partway leaves the
  // numbers read so far in out, so callers use it only after true.
  if (!v.is_array() || v.size() != n) return false;
  out.clear();
  for (const auto& x : v) {
    if (!x.is_number()) return false;
    out.push_back(x.get<double>());
  }
  return true;
}

// from_on decides when the error is reported. A load that finds the object already there runs only
// the steps with from_on, so errors in the handler table come up at each load, and errors in other
// keys only when the object is created.
SceneStep ErrorStep(std::string text, bool from_on = false) {
  SceneStep s;
  s.is_error = true;
  s.from_on = from_on;
  s.text = std::move(text);
  return s;
}

// Walks the document's objects depth first and appends them to out.nodes. It touches neither the
// scene nor the modules, which is what lets one template serve many loads.
struct Compiler {
  SceneTemplate& out;

  // Turns one entry of the 'on' table into a step. Only the names are stored: the module may be
  // replaced between loads, so the handler itself is looked up when the step runs.
  SceneStep Binding(const std::string& event, const Value& spec) {
    auto e = InputEventFromName(event);
    if (!e) return ErrorStep("unknown event '" + event + "'", true);
    if (!spec.is_string()) return ErrorStep("handler of '" + event + "' is not a name", true);
    SceneStep s;
    s.from_on = true;
    s.text = event;
    s.event = *e;
    s.handler = spec.get<std::string>();
    // Splits at the first dot: "menu.open" gives module "menu" and handler "open", and "a.b.c"
    // gives module "a" and handler "b.c". Without a dot module stays unset, and the load uses the
    // scene's default.
    if (auto dot = s.handler.find('.'); dot != std::string::npos) {
      s.module = s.handler.substr(0, dot);
      s.handler = s.handler.substr(dot + 1);
    }
    return s;
  }

  // The properties a new object takes from its keys, and the steps left for the load.
  void Apply(Object& o, const Value& spec, std::vector<SceneStep>& steps) {
    // One buffer shared by the keys that take lists; ReadNumbers clears it before filling it.
    std::vector<double> nums;
    for (const auto& [key, v] : spec.items()) {
      bool ok = true;
      // Node reads these four itself; without this line they would end up as unknown keys below.
      if (key == "name" || key == "parent" || key == "kind" || key == "children") continue;
      if (key == "x") ok = ReadNumber(v, o.x);
      else if (key == "y") ok = ReadNumber(v, o.y);
      else if (key == "z") ok = ReadNumber(v, o.z);
      else if (key == "pos") {
        // The numbers go through nums first, so a pair with one bad half changes neither
        // coordinate.
        ok = ReadNumbers(v, 2, nums);
        if (ok) {
          o.x = nums[0];
          o.y = nums[1];
        }
      } else if (key == "w") ok = ReadNumber(v, o.width);
      else if (key == "h") ok = ReadNumber(v, o.height);
      else if (key == "size") {
        ok = ReadNumbers(v, 2, nums);
        if (ok) {
          o.width = nums[0];
          o.height = nums[1];
        }
      } else if (key == "alpha") ok = ReadNumber(v, o.alpha);
      else if (key == "visible") ok = ReadBool(v, o.visible);
      else if (key == "active") ok = ReadBool(v, o.active);
      else if (key == "input") ok = ReadBool(v, o.input);
      else if (key == "picture") {
        ok = v.is_string();
        if (ok) o.picture = v.get<std::string>();
      } else if (key == "scale") {
        // A single number scales both axes: 2 gives the same as [2, 2].
        if (v.is_number()) {
          o.scale_x = o.scale_y = v.get<double>();
        } else {
          ok = ReadNumbers(v, 2, nums);
          if (ok) {
            o.scale_x = nums[0];
            o.scale_y = nums[1];
          }
        }
      } else if (key == "angle") ok = ReadNumber(v, o.angle);
      else if (key == "color") {
        ok = ReadNumbers(v, 3, nums);
        if (ok) o.mutable_extra().color = {nums[0], nums[1], nums[2]};
      } else if (key == "font_color") {
        ok = ReadNumbers(v, 3, nums);
        if (ok) o.mutable_extra().font_color = {nums[0], nums[1], nums[2]};
      } else if (key == "font_size") ok = ReadNumber(v, o.mutable_extra().font_size);
      else if (key == "text") {
        ok = v.is_string();
        if (ok) o.mutable_extra().text = v.get<std::string>();
      } else if (key == "string_id") {
        ok = v.is_string();
        if (ok) o.mutable_extra().string_id = v.get<std::string>();
      } else if (key == "input_rect" || key == "crop") {
        ok = ReadNumbers(v, 4, nums);
        // Both keys hold x, y, w, h in that order and differ only in the field they fill.
        if (ok)
          (key == "crop" ? o.mutable_extra().crop : o.mutable_extra().input_rect) =
              Rect{nums[0], nums[1], nums[2], nums[3]};
      } else if (key == "frame") ok = ReadInteger(v, o.frame);
      else if (key == "duration")
        ok = ReadNumber(v, o.kind == Kind::Video ? o.mutable_extra().video_duration : o.mutable_extra().duration);
      else if (key == "fps") ok = ReadNumber(v, o.mutable_extra().video_fps);
      else if (key == "max_length") ok = ReadInteger(v, o.mutable_extra().max_length);
      else if (key == "text_width") ok = ReadNumber(v, o.mutable_extra().text_width);
      else if (key == "loop") ok = ReadBool(v, o.mutable_extra().loop);
      else if (key == "fills_screen") ok = ReadBool(v, o.mutable_extra().fills_screen);
      else if (key == "data") {
        ok = v.is_object();
        if (ok) o.data = v;
      } else if (key == "sequences") {
        ok = v.is_object();
        if (ok) {
          for (const auto& [seq, s] : v.items()) {
            // The last frame, first + frames - 1, must be an int too.
            auto frames = ReadInt(At(s, "frames"), 1, INT_MAX);
            // The upper bound for first depends on frames: with 10 frames it is INT_MAX - 9, so
            // the last frame is at most INT_MAX. When frames is bad the bound 0 only keeps the
            // expression valid, since the check below refuses the entry anyway. A missing first
            // means 0.
            auto first = At(s, "first").is_null() ? std::optional<int>(0)
                                                  : ReadInt(At(s, "first"), 0, frames ? INT_MAX - *frames + 1 : 0);
            double fps = Num(At(s, "fps"), 25);
            ok = s.is_object() && frames && first && std::isfinite(fps) && fps > 0;
            // Stops at the first bad entry. The sequences stored before it stay, the ones after it
            // are not read, and the key gets one error.
            if (!ok) break;
            o.mutable_extra().sequences[seq] = Sequence{*first, *frames, fps};
          }
        }
      } else if (key == "on") {
        if (!v.is_object()) {
          steps.push_back(ErrorStep("'on' is not a table of handlers"));
          continue;
        }
        // Each event makes its own step, good or bad, so one wrong entry doesn't cost the object
        // its other handlers. Binding has already worded the errors, hence the continue past the
        // general check.
        for (const auto& [event, h] : v.items()) steps.push_back(Binding(event, h));
        continue;
      } else {
        // An unknown key is reported but doesn't stop the object from being built.
        steps.push_back(ErrorStep("unknown key '" + key + "'"));
        continue;
      }
      if (!ok) steps.push_back(ErrorStep("bad value of '" + key + "'"));
    }
  }

  // Appends the object and then its descendants, so a subtree is the contiguous range from its
  // index up to end. For A with children B and C, in slots 0, 1 and 2, A ends at 3, B at 2 and C
  // at 3. The load relies on this to skip a whole subtree in one jump.
  void Node(const Value& spec, const std::string& parent) {
    const size_t index = out.nodes.size();
    // The slot is taken before the children are compiled, which puts the parent ahead of them.
    out.nodes.emplace_back();
    SceneNode node;
    // Without a name string the children are not compiled, so the range holds just this node. A
    // name that is an empty string passes here and does get its children compiled; the load then
    // skips them through end.
    if (!spec.is_object() || !At(spec, "name").is_string()) {
      node.where = parent;
      node.end = index + 1;
      out.nodes[index] = std::move(node);
      return;
    }
    node.name = spec["name"].get<std::string>();
    // An object's own 'parent' wins over the object it is nested in. It may name an object outside
    // this file, so whether it exists is checked only at load.
    node.where = Str(At(spec, "parent"), parent);
    node.name_hash = HashName(node.name);
    node.where_hash = HashName(node.where);
    if (At(spec, "kind").is_string())
      node.kind = KindFromString(spec["kind"].get<std::string>(), KindFromName(node.name));
    Object fresh;
    // The kind has to be set before Apply runs, because 'duration' fills video_duration for a
    // video and duration for other kinds.
    fresh.kind = node.kind ? *node.kind : KindFromName(node.name);
    Object set = fresh;
    Apply(set, spec, node.steps);
    node.steps.shrink_to_fit();
    // Comparing against an untouched twin of the same kind leaves only what the file changed.
    node.props = ObjectDelta::Between(fresh, set);
    const Value& children = At(spec, "children");
    const bool listed = children.is_array();
    if (!children.is_null() && !listed) node.children_error = "'children' is not a list";
    if (listed) node.child_count = children.size();
    // A copy, because node is moved away on the next line and a reference into out.nodes would
    // dangle once the children make the vector grow.
    const std::string name = node.name;
    out.nodes[index] = std::move(node);
    if (listed)
      for (const auto& child : children) Node(child, name);
    // Indexed afresh for the same reason: the recursion may have moved the nodes.
    out.nodes[index].end = out.nodes.size();
  }
};

// Widened before the multiplication, so a narrower tv_sec cannot overflow: 1 s and 5 ns give
// 1000000005.
int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// A file written this recently may be written again within the same timestamp tick.
constexpr int64_t kRacyNs = 2'000'000'000;

}  // namespace

namespace {
// Bit for bit: a file's -0 stays -0.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// Covers the fields that Compiler::Apply can set and no others. A new key there needs a Field, a
// line here and a case in ApplyTo, or its value is silently lost between file and object. A value
// equal to the default, such as "alpha": 1, leaves no entry.
ObjectDelta ObjectDelta::Between(const Object& fresh, const Object& set) {
  ObjectDelta d;
  // The numbers and flags are gathered first, so that the kept list is taken once at its size.
  std::array<Scalar, 32> scalars;
  size_t count = 0;
  // The index is not checked. The calls below add at most 21 entries (14 numbers, 5 flags, 2 whole
  // numbers) to the 32 places, so the array must grow if the fields ever outnumber it.
  auto scalar = [&](Field f, double v) { scalars[count++] = Scalar{f, v}; };
  // FieldRef lets one lambda take members of Object and of ObjectExtra. Get reads through the
  // shared defaults, so comparing doesn't create an extra part.
  auto num = [&](Field f, FieldRef<double> m) {
    if (!Same(m.Get(fresh), m.Get(set))) scalar(f, m.Get(set));
  };
  num(Field::X, &Object::x);
  num(Field::Y, &Object::y);
  num(Field::Z, &Object::z);
  num(Field::Alpha, &Object::alpha);
  num(Field::ScaleX, &Object::scale_x);
  num(Field::ScaleY, &Object::scale_y);
  num(Field::Angle, &Object::angle);
  num(Field::FontSize, &ObjectExtra::font_size);
  num(Field::Width, &Object::width);
  num(Field::Height, &Object::height);
  num(Field::TextWidth, &ObjectExtra::text_width);
  num(Field::Duration, &ObjectExtra::duration);
  num(Field::VideoDuration, &ObjectExtra::video_duration);
  num(Field::VideoFps, &ObjectExtra::video_fps);
  auto flag = [&](Field f, FieldRef<bool> m) {
    if (m.Get(fresh) != m.Get(set)) scalar(f, m.Get(set) ? 1.0 : 0.0);
  };
  flag(Field::Visible, &Object::visible);
  flag(Field::Active, &Object::active);
  flag(Field::Input, &Object::input);
  flag(Field::Loop, &ObjectExtra::loop);
  flag(Field::FillsScreen, &ObjectExtra::fills_screen);
  // A 32-bit int fits a double exactly, so the cast back in ApplyTo returns the same number.
  if (fresh.frame != set.frame) scalar(Field::Frame, static_cast<double>(set.frame));
  if (fresh.extra().max_length != set.extra().max_length)
    scalar(Field::MaxLength, static_cast<double>(set.extra().max_length));
  d.scalars_.assign(scalars.begin(), scalars.begin() + static_cast<std::ptrdiff_t>(count));
  auto str = [&](Field f, FieldRef<std::string> m) {
    if (m.Get(fresh) != m.Get(set)) d.texts_.emplace_back(f, m.Get(set));
  };
  str(Field::Picture, &Object::picture);
  str(Field::Text, &ObjectExtra::text);
  str(Field::StringId, &ObjectExtra::string_id);
  auto color = [&](Field f, FieldRef<Color> m) {
    const Color &a = m.Get(fresh), &b = m.Get(set);
    // One differing channel stores the whole colour, since ApplyTo replaces all three at once.
    if (!Same(a.r, b.r) || !Same(a.g, b.g) || !Same(a.b, b.b)) d.wide_.emplace_back(f, b);
  };
  color(Field::Color, &ObjectExtra::color);
  color(Field::FontColor, &ObjectExtra::font_color);
  auto rect = [&](Field f, FieldRef<std::optional<Rect>> m) {
    // A fresh object has no rectangle, so this is true exactly when the file gave one, even one of
    // zero size.
    if (m.Get(fresh).has_value() || m.Get(set).has_value()) d.wide_.emplace_back(f, m.Get(set));
  };
  rect(Field::InputRect, &ObjectExtra::input_rect);
  rect(Field::Crop, &ObjectExtra::crop);
  // The type is compared too, so values that compare equal but differ in type still count as a
  // change.
  if (fresh.data != set.data || fresh.data.type() != set.data.type()) d.wide_.emplace_back(Field::Data, set.data);
  // A fresh object has no sequences, so any entry is a change and an empty table leaves nothing to
  // keep.
  if (!set.extra().sequences.empty()) d.wide_.emplace_back(Field::Sequences, set.extra().sequences);
  d.texts_.shrink_to_fit();
  d.wide_.shrink_to_fit();
  return d;
}

// Replays the kept changes on a newly created object. mutable_extra() is called only for entries
// that need it, so an object with just a position and a picture gets no ObjectExtra of its own.
void ObjectDelta::ApplyTo(Object& o) const {
  for (const auto& [field, v] : scalars_) {
    switch (field) {
      case Field::X:
        o.x = v;
        break;
      case Field::Y:
        o.y = v;
        break;
      case Field::Z:
        o.z = v;
        break;
      case Field::Alpha:
        o.alpha = v;
        break;
      case Field::ScaleX:
        o.scale_x = v;
        break;
      case Field::ScaleY:
        o.scale_y = v;
        break;
      case Field::Angle:
        o.angle = v;
        break;
      case Field::FontSize:
        o.mutable_extra().font_size = v;
        break;
      case Field::Width:
        o.width = v;
        break;
      case Field::Height:
        o.height = v;
        break;
      case Field::TextWidth:
        o.mutable_extra().text_width = v;
        break;
      case Field::Duration:
        o.mutable_extra().duration = v;
        break;
      case Field::VideoDuration:
        o.mutable_extra().video_duration = v;
        break;
      case Field::VideoFps:
        o.mutable_extra().video_fps = v;
        break;
      case Field::Visible:
        // Flags were stored as 1.0 or 0.0, so comparing with zero restores them exactly.
        o.visible = v != 0;
        break;
      case Field::Active:
        o.active = v != 0;
        break;
      case Field::Input:
        o.input = v != 0;
        break;
      case Field::Loop:
        o.mutable_extra().loop = v != 0;
        break;
      case Field::FillsScreen:
        o.mutable_extra().fills_screen = v != 0;
        break;
      case Field::Frame:
        o.frame = static_cast<int>(v);
        break;
      case Field::MaxLength:
        o.mutable_extra().max_length = static_cast<int>(v);
        break;
      // Fields of the other two lists don't occur here; Between decides which list a field goes
      // to, and the matching case must stand in that list's switch.
      default:
        break;
    }
  }
  for (const auto& [field, text] : texts_) {
    switch (field) {
      case Field::Picture:
        o.picture = text;
        break;
      case Field::Text:
        o.mutable_extra().text = text;
        break;
      case Field::StringId:
        o.mutable_extra().string_id = text;
        break;
      default:
        break;
    }
  }
  for (const auto& [field, v] : wide_) {
    switch (field) {
      case Field::Color:
        // std::get throws if the variant holds another type, so the type stored for a field in
        // Between and the one asked for here must change together.
        o.mutable_extra().color = std::get<Color>(v);
        break;
      case Field::FontColor:
        o.mutable_extra().font_color = std::get<Color>(v);
        break;
      case Field::InputRect:
        o.mutable_extra().input_rect = std::get<std::optional<Rect>>(v);
        break;
      case Field::Crop:
        o.mutable_extra().crop = std::get<std::optional<Rect>>(v);
        break;
      case Field::Data:
        o.data = std::get<Value>(v);
        break;
      case Field::Sequences:
        o.mutable_extra().sequences = std::get<std::map<std::string, Sequence>>(v);
        break;
      default:
        break;
    }
  }
}

// A document of the wrong shape still gives a template, one with error set and no nodes. As it did
// parse, SceneCache keeps it, and the load reports its error from there.
SceneTemplate CompileScene(const Value& doc) {
  SceneTemplate out;
  if (!doc.is_object()) {
    out.error = "not a JSON object";
    return out;
  }
  if (At(doc, "module").is_string()) out.module = doc["module"].get<std::string>();
  const Value& objects = At(doc, "objects");
  if (!objects.is_array()) {
    out.error = "no 'objects' list";
    return out;
  }
  Compiler compiler{out};
  // Objects at the top of the list hang under the level container unless they name a parent.
  for (const auto& o : objects) compiler.Node(o, Scene::kLevel);
  const Value& videos = At(doc, "videos");
  if (videos.is_object()) {
    for (const auto& [resource, length] : videos.items()) {
      // Zero, negative and non-finite lengths are refused one by one; the good entries beside them
      // are still used.
      if (length.is_number() && std::isfinite(length.get<double>()) && length.get<double>() > 0)
        out.videos.emplace_back(resource, length.get<double>());
      else out.video_errors.push_back("video '" + resource + "': its length is no positive number");
    }
  } else if (!videos.is_null()) {
    out.video_errors.push_back("'videos' is not an object");
  }
  // Kept for the rest of the run: without the slack its growth left.
  out.nodes.shrink_to_fit();
  return out;
}

std::shared_ptr<const SceneTemplate> SceneCache::Get(const fs::path& file, std::string& why) {
  const std::string key = file.string();
  struct stat st {};
  std::optional<Identity> id;
  // The identity is taken before the text is read. If the file changes in between, the kept
  // identity is the older one, so the next call sees a difference and reads again. When stat fails
  // or the path is no regular file, id stays empty and the result is not kept.
  if (::stat(key.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    id = Identity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
                  Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
  auto it = files_.find(key);
  // A difference in any part of the identity drops the entry, as does a file that can no longer be
  // identified.
  if (it != files_.end() && (!id || !(it->second.id == *id))) {
    files_.erase(it);
    it = files_.end();
  }
  // An entry without a text has settled, so its identity alone vouches for it and the file isn't
  // opened. One that still has its text goes on to be compared.
  if (it != files_.end() && !it->second.text) return it->second.scene;

  std::string text, reason;
  switch (ReadWhole(file, text, &reason)) {
    case ReadResult::Missing:
      files_.erase(key);
      why = "scene file not found";
      return nullptr;
    case ReadResult::Unreadable:
      files_.erase(key);
      why = "damaged: cannot be read: " + reason;
      return nullptr;
    case ReadResult::Ok:
      break;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Takes the later of the two times: a change 1.5 s ago is racy, one 3 s ago is not. A time ahead
  // of the clock gives a negative age and counts as racy too.
  const bool racy = id && (Nanoseconds(now) - std::max(id->mtime_ns, id->ctime_ns) < kRacyNs);
  if (it != files_.end()) {
    // Same text, so the template stands and nothing is compiled. Once the file is old enough its
    // text is dropped, and later calls return early above.
    if (*it->second.text == text) {
      if (!racy) it->second.text.reset();
      return it->second.scene;
    }
    // The identity matched but the text did not: the change that the timestamps could not show.
    files_.erase(it);
  }
  Value doc;
  // Nothing is kept on this path, as any older entry is already gone by now.
  if (!ParseJson(text, doc, &reason)) {
    why = "damaged: " + reason;
    return nullptr;
  }
  // Shared, so a load still working through a template keeps it alive even if the cache drops or
  // replaces its entry.
  auto scene = std::make_shared<const SceneTemplate>(CompileScene(doc));
  ++compiles_;
  if (id) {
    Entry& e = files_[key];
    e.id = *id;
    e.scene = scene;
    if (racy) e.text = std::move(text);
  }
  return scene;
}

const Handler* SceneCache::FindHandler(const std::shared_ptr<Module>& instance, const std::string& module,
                                       const std::string& handler) {
  return TableOf(instance, module).Find(handler);
}

// The instance must not be null. The reference holds until another instance is passed under the
// same module name or DropTables runs; tables added for other names don't disturb it, since each
// sits in its own allocation.
const Bindings& SceneCache::TableOf(const std::shared_ptr<Module>& instance, const std::string& module) {
  Table& t = tables_[module];
  // Instances are the same when neither owner orders before the other. This compares control
  // blocks, not addresses: a new module may be given the address of a freed one, but the weak
  // pointer keeps the old control block from being reused.
  const bool same =
      t.bindings && !t.instance.expired() && !t.instance.owner_before(instance) && !instance.owner_before(t.instance);
  if (!same) {
    // Filled completely before it is stored, so if Bind throws, the entry is unchanged and the
    // next call tries again.
    auto table = std::make_unique<Bindings>(*instance);
    instance->Bind(*table);
    t.instance = instance;
    t.bindings = std::move(table);
  }
  return *t.bindings;
}

// Builds or rebinds the objects of one file. Problems are gathered, not thrown, and a bad key,
// handler or object doesn't stop the rest; the caller gets the same list that goes to the trace.
std::vector<std::string> Runtime::LoadScene(const std::string& path, const std::string& default_module) {
  std::vector<std::string> errors;
  auto fail = [&](const std::string& object, const std::string& text) {
    errors.push_back(path + ": object '" + object + "': " + text);
  };
  std::string why;
  const std::shared_ptr<const SceneTemplate> scene = scene_cache_->Get(DataPath(path), why);
  if (!scene) {
    errors.push_back(path + ": " + why);
  } else if (!scene->error.empty()) {
    errors.push_back(path + ": " + scene->error);
  } else {
    for (const auto& [resource, length] : scene->videos) clock_->SetVideoLength(resource, length);
    for (const auto& e : scene->video_errors) errors.push_back(path + ": " + e);
    // The file's own module goes before the caller's default.
    const std::string& fallback_module = scene->module ? *scene->module : default_module;
    // Nothing of the game runs while the file loads, so the modules stand still: each module the
    // file names and its handler table are looked up once, not once per binding.
    std::vector<std::pair<std::string_view, const Bindings*>> tables;
    auto table_of = [&](const std::string& module) -> const Bindings* {
      for (const auto& [name, table] : tables)
        if (name == module) return table;
      auto instance = modules_->Shared(module);
      // A module that isn't loaded is remembered as null, so it is looked up once while each
      // binding that names it still reports its own error.
      const Bindings* table = instance ? &scene_cache_->TableOf(instance, module) : nullptr;
      tables.emplace_back(module, table);  // the template or the caller keeps the name alive
      return table;
    };
    auto run = [&](Object& o, const SceneStep& step) {
      if (step.is_error) return fail(o.name, step.text);
      const std::string& module = step.module ? *step.module : fallback_module;
      const Bindings* table = table_of(module);
      if (!table)
        return fail(o.name,
                    "module '" + module + "' of handler '" + step.handler + "' (" + step.text + ") is not loaded");
      const Handler* fn = table->Find(step.handler);
      if (!fn) return fail(o.name, "module '" + module + "' has no handler '" + step.handler + "' (" + step.text + ")");
      // Replaces what the slot held. The failures above return before this, so on an object loaded
      // again such an event keeps its earlier handler.
      o.handlers[static_cast<int>(step.event)] = BoundHandler{*fn, module, step.handler};
    };
    const std::vector<SceneNode>& nodes = scene->nodes;
    std::vector<std::string_view> seen;  // the template's names, which it keeps alive
    seen.reserve(nodes.size());
    // No increment here, because the body either moves on by one or jumps to n.end. If node 2 ends
    // at 5 and cannot be used, the next one is 5.
    for (size_t i = 0; i < nodes.size();) {
      const SceneNode& n = nodes[i];
      seen.push_back(n.name);
      if (n.name.empty()) {
        errors.push_back(path + ": an object without a name under '" + n.where + "'");
        i = n.end;
        continue;
      }
      const NameKey key{n.name, n.name_hash};
      if (Object* o = scene_->Find(key)) {
        Declare(n.name);
        // Loaded again in the same level: keep its state, bind the handlers to the new module.
        for (const auto& step : n.steps)
          if (step.from_on) run(*o, step);
      } else {
        // The parent is looked up once, for the check and the creation.
        Object* above = scene_->Find(NameKey{n.where, n.where_hash});
        // Only reported: the object is still created, under the level container, so its children
        // and handlers are not lost with it.
        if (!above) fail(n.name, "parent '" + n.where + "' does not exist");
        // Creating declares the name.
        o = above ? scene_->Create(key, *above, n.kind) : scene_->Create(n.name, Scene::kLevel, n.kind);
        // Its descendants are skipped as well, since the parent they were nested in isn't there.
        if (!o) {
          Declare(n.name);
          fail(n.name, "could not be created");
          i = n.end;
          continue;
        }
        o->children.reserve(n.child_count);
        // Properties go in before any handler is bound, and the steps then run in file order, so
        // errors come out in that order too.
        n.props.ApplyTo(*o);
        for (const auto& step : n.steps) run(*o, step);
      }
      if (!n.children_error.empty()) {
        fail(n.name, n.children_error);
        i = n.end;
        continue;
      }
      ++i;
    }
    // The frame functions the file's module plays on objects of this file.
    if (auto instance = fallback_module.empty() ? nullptr : modules_->Shared(fallback_module)) {
      // Returns the table already listed if a binding above used this module; otherwise it is
      // listed now.
      const auto& functions = scene_cache_->TableOf(instance, fallback_module).Functions();
      // The names this load went through, only when there is something to look up in them.
      std::unordered_set<std::string_view> here;
      if (!functions.empty()) here.insert(seen.begin(), seen.end());
      for (const auto& [object, function] : functions) {
        // Functions for objects this file doesn't name are passed over, as one module may also
        // play on objects from elsewhere.
        if (!here.count(object)) continue;
        const Object* o = scene_->Find(object);
        // Checked after the whole file is built, when the sequences of its new objects are in
        // place. An object that could not be created is reported here as well.
        if (!o || !o->extra().sequences.count(function))
          fail(object, "module '" + fallback_module + "' plays the frame function '" + function +
                           "', which the object does not have");
      }
    }
  }
  for (const auto& e : errors) trace_.Line("[ runtime.ERROR ] scene " + e);
  return errors;
}

}  // namespace rt
