/*
 * Keeps the tree of named objects and answers questions about it: where an object stands in the
 * world, what is drawn, what lies under a point, what a property holds. Parent and child links are
 * names kept on both sides, and the creating, attaching, detaching, deleting and restoring methods
 * change the two together. Geometry follows one path: the parent chain is collected from the root
 * down, each link's affine map is multiplied in, and rectangles become axis-aligned world boxes.
 * Script access by property name goes through one static table of getters and setters, some of
 * which hand the work to the clock, the input or the tree methods. Reset must run before anything
 * else, since the screen object it makes is the root every walk starts from.
 */
#include "runtime/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "runtime/crop.h"
#include "runtime/runtime.h"

namespace rt {

namespace {

using ObjectMap = ObjectTable;

struct KindPrefix {
  const char* prefix;
  Kind kind;
};
// The prefix is matched at the start of the name, so "gfx_" names do not match "fx_" and the order
// of the rows does not matter.
constexpr KindPrefix kKindPrefixes[] = {
    {"spr_", Kind::Sprite},    {"txt_", Kind::Text},  {"tmr_", Kind::Timer},
    {"anm_", Kind::FrameAnim}, {"vid_", Kind::Video}, {"fx_", Kind::Particles},
    {"gfx_", Kind::Particles}, {"grd_", Kind::Grid},  {"edt_", Kind::TextEdit},
};

struct KindEntry {
  const char* name;
  Kind kind;
};
// Read in both directions, name to kind and kind to name, so each kind needs one row here; a kind
// without a row would read back as "plain".
constexpr KindEntry kKindNames[] = {
    {"plain", Kind::Plain},         {"sprite", Kind::Sprite},       {"text", Kind::Text},
    {"timer", Kind::Timer},         {"frameanim", Kind::FrameAnim}, {"video", Kind::Video},
    {"particles", Kind::Particles}, {"grid", Kind::Grid},           {"textedit", Kind::TextEdit},
};

// Indexed by the numeric value of InputEvent, so the order here has to follow the order of that
// enum.
constexpr const char* kEventNames[kInputEventCount] = {
    "press", "release", "enter", "leave", "drag_start", "drag_move", "drop", "enter_key",
};

bool IsTextKind(Kind k) { return k == Kind::Text || k == Kind::TextEdit; }

// Guards the array index: an enum value can be cast from an integer outside the range of the event
// tables.
bool ValidEvent(InputEvent e) {
  int i = static_cast<int>(e);
  return i >= 0 && i < kInputEventCount;
}

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  // The defaults are the identity map, which is what a walk starts from above the root.
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates, then moves to the object's position. With scale 2, angle 0 and x
  // 10, the local point (3, 0) lands on x 16; with scale 1, a quarter turn and no offset, (1, 0)
  // becomes (0, 1).
  static Affine Local(const Object& o) {
    double cs = std::cos(o.angle), sn = std::sin(o.angle);
    return {cs * o.scale_x, sn * o.scale_x, -sn * o.scale_y, cs * o.scale_y, o.x, o.y};
  }
  // The right-hand map is applied first, so a parent's map stands on the left and its child's on
  // the right. Swapping the operands would turn and scale the parent's offset by the child.
  Affine operator*(const Affine& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // A singular map (a zero scale) has no inverse; the caller gets the neutral answer.
  std::optional<Vec2> Invert(Vec2 p) const {
    // The determinant is the factor by which the map changes area: scales of 0.5 and 0.5 give
    // 0.25. The test against 1e-12 keeps the division from blowing up, and the finiteness test is
    // needed as well because a NaN compares false with any bound.
    double det = a * d - b * c;
    if (std::abs(det) < 1e-12 || !std::isfinite(det)) return std::nullopt;
    double px = p.x - tx, py = p.y - ty;
    return Vec2{(d * px - c * py) / det, (a * py - b * px) / det};
  }
};

// The parent chain from the root down to o (o last). A broken chain never loops forever.
std::vector<const Object*> Chain(const ObjectMap& objects, const Object* o) {
  // Climbs by parent name and reverses at the end. A parent name with no object ends the climb, so
  // the first element is the topmost object found and need not be the screen. A null start gives
  // an empty vector, so callers that read front() check the object first.
  std::vector<const Object*> chain;
  while (o && chain.size() <= objects.size()) {
    chain.push_back(o);
    if (o->parent.empty()) break;
    o = objects.Find(KeyOf(o->parent));
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Multiplying from the root down leaves the object's own map rightmost, so a local point passes
// through it first and through the root's last.
Affine WorldOf(const ObjectMap& objects, const Object* o) {
  Affine m;
  for (const Object* p : Chain(objects, o)) m = m * Affine::Local(*p);
  return m;
}

// The part of `r` inside an earlier clip (all of `r` without one).
Rect Clipped(const std::optional<Rect>& clip, const Rect& r) { return clip ? Intersection(*clip, r) : r; }

// Children in draw order: by z, equal z in attach order.
std::vector<const Object*> SortedChildren(const ObjectMap& objects, const Object& o) {
  // A child counts when both sides agree: the name is in this list and the object names this
  // parent. A leftover name therefore cannot draw an object under two parents.
  std::vector<const Object*> out;
  out.reserve(o.children.size());
  for (const auto& name : o.children) {
    const Object* c = objects.Find(KeyOf(name));
    if (c && c->parent == o.name) out.push_back(c);
  }
  // The sort has to be stable, since the attach order decides between equal z. Testing first skips
  // the sort when the children are already in order.
  auto by_z = [](const Object* l, const Object* r) { return l->z < r->z; };
  if (!std::is_sorted(out.begin(), out.end(), by_z)) std::stable_sort(out.begin(), out.end(), by_z);
  return out;
}

// The result is the upright box around the four mapped corners, so a rotated rectangle grows: a 10
// by 10 square turned by 45 degrees gives a box of about 14.1 by 14.1. Hit tests and overlaps work
// with this box, not with the turned shape.
Rect Bounds(const Affine& m, const Rect& r) {
  Vec2 corners[] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  double lx = std::numeric_limits<double>::infinity(), ly = lx, hx = -lx, hy = -lx;
  for (Vec2 c : corners) {
    Vec2 w = m.Apply(c);
    lx = std::min(lx, w.x);
    ly = std::min(ly, w.y);
    hx = std::max(hx, w.x);
    hy = std::max(hy, w.y);
  }
  return {lx, ly, hx - lx, hy - ly};
}

// The text an object shows: its own text, else its string id resolved.
std::string ShownText(Runtime& rt, const Object& o) {
  // An object's own text wins over its string id. The setters of "text" and "string_id" each clear
  // the other field, so the one written last is the one shown.
  if (!o.extra().text.empty() || o.extra().string_id.empty()) return o.extra().text;
  return rt.strings().Get(o.extra().string_id, o.extra().text_params);
}

// An explicit input_rect replaces the size altogether. Otherwise the rectangle is centred on the
// object's origin: 100 by 40 gives (-50, -20, 100, 40). Text is measured when neither width nor
// height is positive; with one of them set, both are taken as they stand.
Rect LocalRect(Runtime& rt, const Object& o) {
  if (o.extra().input_rect) return *o.extra().input_rect;
  double w = o.width, h = o.height;
  if (IsTextKind(o.kind) && w <= 0 && h <= 0) {
    Vec2 s = Scene::TextSize(ShownText(rt, o), o.extra().font_size, o.extra().text_width);
    w = s.x;
    h = s.y;
  }
  return {-w / 2, -h / 2, w, h};
}

// Looks at the object's own flags alone; callers have to test the ancestors too, since a hidden
// parent hides its children.
bool Flag(const Object& o) { return o.visible && o.active; }

// Property table: one getter and, unless read-only, one setter per name.
using Getter = std::function<Value(Runtime&, const Object&)>;
using Setter = std::function<bool(Runtime&, Object&, const Value&)>;
// An empty set marks the property read-only. A setter answers false for a value it does not take,
// and SetProp turns that into a trace line.
struct PropAccess {
  Getter get;
  Setter set;
};

Value ColorValue(const Color& c) { return Value::array({c.r, c.g, c.b}); }
Value RectValue(const std::optional<Rect>& r) {
  if (!r) return Value();
  return Value::array({r->x, r->y, r->w, r->h});
}
// Checks the array's exact length before reading, and out needs room for n numbers. On failure
// some of them may already be written, so the setters use out only after a true answer and leave
// the field untouched otherwise.
bool Numbers(const Value& v, size_t n, double* out) {
  if (!v.is_array() || v.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<double>();
  }
  return true;
}

// Built on the first call and shared from then on by every scene, so the accessors hold no runtime
// or object of their own: both arrive as arguments.
const std::unordered_map<std::string, PropAccess>& PropTable() {
  static const std::unordered_map<std::string, PropAccess> table = [] {
    std::unordered_map<std::string, PropAccess> t;
    // FieldRef hides whether a member lives in Object itself or in its ObjectExtra, which lets one
    // loop serve both.
    for (const auto& entry :
         std::initializer_list<std::pair<const char*, FieldRef<double>>>{{"x", &Object::x},
                                                                         {"y", &Object::y},
                                                                         {"z", &Object::z},
                                                                         {"alpha", &Object::alpha},
                                                                         {"scale_x", &Object::scale_x},
                                                                         {"scale_y", &Object::scale_y},
                                                                         {"angle", &Object::angle},
                                                                         {"font_size", &ObjectExtra::font_size},
                                                                         {"width", &Object::width},
                                                                         {"height", &Object::height},
                                                                         {"text_width", &ObjectExtra::text_width},
                                                                         {"offset_y", &ObjectExtra::offset_y}}) {
      const char* name = entry.first;
      // Copied out of the entry and captured by value, because the list ends with the loop while
      // the lambdas stay in the static table.
      auto field = entry.second;
      t[name] = {[field](Runtime&, const Object& o) { return Value(field.Get(o)); },
                 [field](Runtime&, Object& o, const Value& v) {
                   if (!v.is_number()) return false;
                   field.Set(o) = v.get<double>();
                   return true;
                 }};
    }
    for (const auto& entry :
         std::initializer_list<std::pair<const char*, FieldRef<bool>>>{{"visible", &Object::visible},
                                                                       {"active", &Object::active},
                                                                       {"input", &Object::input},
                                                                       {"loop", &ObjectExtra::loop}}) {
      const char* name = entry.first;
      auto field = entry.second;
      t[name] = {[field](Runtime&, const Object& o) { return Value(field.Get(o)); },
                 [field](Runtime&, Object& o, const Value& v) {
                   if (!v.is_boolean()) return false;
                   field.Set(o) = v.get<bool>();
                   return true;
                 }};
    }
    for (const auto& entry : std::initializer_list<std::pair<const char*, FieldRef<std::string>>>{
             {"picture", &Object::picture}, {"sequence", &ObjectExtra::sequence}}) {
      const char* name = entry.first;
      auto field = entry.second;
      t[name] = {[field](Runtime&, const Object& o) { return Value(field.Get(o)); },
                 [field](Runtime&, Object& o, const Value& v) {
                   if (!v.is_string()) return false;
                   field.Set(o) = v.get<std::string>();
                   return true;
                 }};
    }
    for (const auto& entry : std::initializer_list<std::pair<const char*, FieldRef<Color>>>{
             {"color", &ObjectExtra::color}, {"font_color", &ObjectExtra::font_color}}) {
      const char* name = entry.first;
      auto field = entry.second;
      t[name] = {[field](Runtime&, const Object& o) { return ColorValue(field.Get(o)); },
                 [field](Runtime&, Object& o, const Value& v) {
                   double c[3];
                   if (!Numbers(v, 3, c)) return false;
                   field.Set(o) = Color{c[0], c[1], c[2]};
                   return true;
                 }};
    }
    for (const auto& entry : std::initializer_list<std::pair<const char*, FieldRef<std::optional<Rect>>>>{
             {"input_rect", &ObjectExtra::input_rect}, {"crop", &ObjectExtra::crop}}) {
      const char* name = entry.first;
      auto field = entry.second;
      t[name] = {[field](Runtime&, const Object& o) { return RectValue(field.Get(o)); },
                 [field](Runtime&, Object& o, const Value& v) {
                   // Null takes the rectangle away, matching the getter, which gives null where
                   // there is none; anything else has to be four numbers in the order x, y, width,
                   // height.
                   if (v.is_null()) {
                     field.Set(o).reset();
                     return true;
                   }
                   double r[4];
                   if (!Numbers(v, 4, r)) return false;
                   field.Set(o) = Rect{r[0], r[1], r[2], r[3]};
                   return true;
                 }};
    }

    // Read-only because the object table and the parent's list of children find the object by this
    // name.
    t["name"] = {[](Runtime&, const Object& o) { return Value(o.name); }, nullptr};
    t["kind"] = {[](Runtime&, const Object& o) { return Value(KindName(o.kind)); },
                 [](Runtime&, Object& o, const Value& v) {
                   if (!v.is_string()) return false;
                   std::string s = v.get<std::string>();
                   // KindFromString answers the fallback for an unknown name, which would look
                   // like success, so the name is looked up first and an unknown one is refused.
                   bool known = std::any_of(std::begin(kKindNames), std::end(kKindNames),
                                            [&](const KindEntry& k) { return s == k.name; });
                   if (known) o.kind = KindFromString(s, o.kind);
                   return known;
                 }};
    t["parent"] = {[](Runtime&, const Object& o) { return Value(o.parent); },
                   [](Runtime& rt, Object& o, const Value& v) {
                     if (!v.is_string()) return false;
                     std::string p = v.get<std::string>();
                     // Goes through Attach and Detach so that the children lists follow and cycles
                     // are refused. An empty string detaches. A refused parent is traced twice: by
                     // Attach with the reason, and by SetProp as a bad value.
                     return p.empty() ? rt.scene().Detach(o.name) : rt.scene().Attach(o.name, p);
                   }};
    t["children"] = {[](Runtime&, const Object& o) { return Value(o.children); }, nullptr};
    t["text"] = {[](Runtime& rt, const Object& o) { return Value(ShownText(rt, o)); },
                 [](Runtime&, Object& o, const Value& v) {
                   if (!v.is_string()) return false;
                   o.mutable_extra().text = v.get<std::string>();
                   // Without this, setting an empty text would bring the old string id back into
                   // view.
                   o.mutable_extra().string_id.clear();
                   return true;
                 }};
    t["string_id"] = {[](Runtime&, const Object& o) { return Value(o.extra().string_id); },
                      [](Runtime&, Object& o, const Value& v) {
                        if (!v.is_string()) return false;
                        o.mutable_extra().string_id = v.get<std::string>();
                        // The text is cleared because ShownText prefers it and would go on hiding
                        // the new id.
                        o.mutable_extra().text.clear();
                        return true;
                      }};
    t["text_params"] = {[](Runtime&, const Object& o) { return o.extra().text_params; },
                        [](Runtime&, Object& o, const Value& v) {
                          o.mutable_extra().text_params = v;
                          return true;
                        }};
    // A video's frame belongs to the clock, which is asked and told by object name; for other
    // kinds the frame is a plain field.
    t["frame"] = {[](Runtime& rt, const Object& o) {
                    return Value(o.kind == Kind::Video ? rt.clock().VideoFrame(o.name) : o.frame);
                  },
                  [](Runtime& rt, Object& o, const Value& v) {
                    auto frame = ReadInt(v);
                    if (!frame) return false;
                    int f = *frame;
                    if (o.kind == Kind::Video) rt.clock().VideoSetFrame(o.name, f);
                    else o.frame = f;
                    return true;
                  }};
    // A video reads its length from the clock, and a write goes to video_duration, apart from the
    // duration that the other kinds use.
    t["duration"] = {[](Runtime& rt, const Object& o) {
                       return Value(o.kind == Kind::Video ? rt.clock().VideoDuration(o.name) : o.extra().duration);
                     },
                     [](Runtime&, Object& o, const Value& v) {
                       if (!v.is_number()) return false;
                       (o.kind == Kind::Video ? o.mutable_extra().video_duration : o.mutable_extra().duration) =
                           v.get<double>();
                       return true;
                     }};
    t["max_length"] = {[](Runtime&, const Object& o) { return Value(o.extra().max_length); },
                       [](Runtime&, Object& o, const Value& v) {
                         auto n = ReadInt(v);
                         if (n) o.mutable_extra().max_length = *n;
                         return n.has_value();
                       }};
    // Run states go through the clock so that writing them starts or stops the run.
    t["running"] = {[](Runtime& rt, const Object& o) {
                      return Value(o.kind == Kind::Timer ? rt.clock().TimerRunning(o.name) : o.extra().running);
                    },
                    [](Runtime& rt, Object& o, const Value& v) {
                      if (!v.is_boolean()) return false;
                      bool on = v.get<bool>();
                      // For anything but a timer this is a stored flag; nothing is started.
                      if (o.kind != Kind::Timer) o.mutable_extra().running = on;
                      else if (on) rt.clock().TimerStart(o.name);
                      else rt.clock().TimerStop(o.name);
                      return true;
                    }};
    t["remaining"] = {[](Runtime& rt, const Object& o) { return Value(rt.clock().TimerRemaining(o.name)); }, nullptr};
    // A stopwatch is asked first, whatever the object's kind. A running timer's value is its
    // duration less what remains, 10 - 3.5 = 6.5, held at zero in case the duration was shortened
    // during the run. Everything else gives the stored figure.
    t["elapsed"] = {[](Runtime& rt, const Object& o) {
                      if (o.extra().stopwatch) return Value(rt.clock().StopwatchTime(o.name));
                      if (o.kind == Kind::Timer && rt.clock().TimerRunning(o.name))
                        return Value(std::max(0.0, o.extra().duration - rt.clock().TimerRemaining(o.name)));
                      return Value(o.extra().elapsed);
                    },
                    nullptr};
    t["playing"] = {[](Runtime&, const Object& o) { return Value(o.extra().playing); },
                    [](Runtime& rt, Object& o, const Value& v) {
                      if (!v.is_boolean()) return false;
                      bool on = v.get<bool>();
                      if (o.kind == Kind::FrameAnim) {
                        // Takes the sequence and loop flag the object holds at this moment, so
                        // both have to be set before playing is switched on.
                        if (on) rt.clock().PlaySequence(o.name, o.extra().sequence, o.extra().loop);
                        else rt.clock().StopSequence(o.name);
                      } else if (o.kind == Kind::Video) {
                        if (on) rt.clock().VideoPlay(o.name, o.extra().loop);
                        else rt.clock().VideoStop(o.name);
                      } else {
                        o.mutable_extra().playing = on;
                      }
                      return true;
                    }};
    t["paused"] = {[](Runtime&, const Object& o) { return Value(o.extra().paused); },
                   [](Runtime& rt, Object& o, const Value& v) {
                     if (!v.is_boolean()) return false;
                     if (o.kind == Kind::Video) rt.clock().VideoPause(o.name, v.get<bool>());
                     else o.mutable_extra().paused = v.get<bool>();
                     return true;
                   }};
    t["emitting"] = {[](Runtime&, const Object& o) { return Value(o.extra().emitting); },
                     [](Runtime& rt, Object& o, const Value& v) {
                       if (!v.is_boolean()) return false;
                       bool on = v.get<bool>();
                       if (o.kind != Kind::Particles) o.mutable_extra().emitting = on;
                       else if (on) rt.clock().ParticlesStart(o.name);
                       else rt.clock().ParticlesStop(o.name);
                       return true;
                     }};
    t["focused"] = {[](Runtime&, const Object& o) { return Value(o.extra().focused); },
                    [](Runtime& rt, Object& o, const Value& v) {
                      if (!v.is_boolean()) return false;
                      o.mutable_extra().focused = v.get<bool>();
                      if (o.extra().focused) rt.input().Focus(o.name);
                      return true;
                    }};
    // Builds a fresh array of [x, y] pairs, so changing the answer does not change the grid.
    t["grid_points"] = {[](Runtime&, const Object& o) {
                          Value out = Value::array();
                          for (const Vec2& p : o.extra().grid_points) out.push_back(Value::array({p.x, p.y}));
                          return out;
                        },
                        nullptr};
    // Worked out from the whole parent chain at each read, and read-only: an object is moved
    // through x and y, in its parent's coordinates.
    t["world_x"] = {[](Runtime& rt, const Object& o) { return Value(rt.scene().WorldPos(o.name).x); }, nullptr};
    t["world_y"] = {[](Runtime& rt, const Object& o) { return Value(rt.scene().WorldPos(o.name).y); }, nullptr};
    // Replaces the whole tree and takes nothing but an object; a single key is written through the
    // "data." form of SetProp.
    t["data"] = {[](Runtime&, const Object& o) { return o.data; },
                 [](Runtime&, Object& o, const Value& v) {
                   if (!v.is_object()) return false;
                   o.data = v;
                   return true;
                 }};
    return t;
  }();
  return table;
}

// Addresses one key of an object's data: writing "data.score" sets the key "score". What follows
// the prefix is one key as it stands, so "data.a.b" writes the key "a.b".
constexpr const char* kDataPrefix = "data.";

}  // namespace

// rfind with position 0 tests the start of the name alone: "spr_door" is a sprite, while "door"
// and "my_spr_door" are plain.
Kind KindFromName(const std::string& name) {
  for (const auto& p : kKindPrefixes)
    if (name.rfind(p.prefix, 0) == 0) return p.kind;
  return Kind::Plain;
}

// The caller chooses what an unknown name means; nothing is traced here.
Kind KindFromString(const std::string& kind, Kind fallback) {
  for (const auto& k : kKindNames)
    if (kind == k.name) return k.kind;
  return fallback;
}

const char* KindName(Kind kind) {
  for (const auto& k : kKindNames)
    if (k.kind == kind) return k.name;
  return "plain";
}

// A value outside the range gives "unknown" instead of reading past the table, so the result can
// go straight into a message.
const char* InputEventName(InputEvent e) { return ValidEvent(e) ? kEventNames[static_cast<int>(e)] : "unknown"; }

std::optional<InputEvent> InputEventFromName(const std::string& name) {
  for (int i = 0; i < kInputEventCount; ++i)
    if (name == kEventNames[i]) return static_cast<InputEvent>(i);
  return std::nullopt;
}

// The runtime builds the scene before its clock, input and other services, so Reset must not reach
// for any of them.
Scene::Scene(Runtime& rt) : rt_(rt) { Reset(); }

void Scene::Reset() {
  ++generation_;
  objects_.Clear();
  over_pause_.clear();
  // Clearing the table destroys objects, and a destructor may look names up while it runs. Moving
  // the generation on a second time makes whatever was found in between out of date too.
  ++generation_;
  // The parent has to be made before its child, because the child is entered in the parent's list
  // only when Find finds the parent.
  auto make = [this](const char* name, const char* parent, double z) {
    Object& o = *objects_.Insert(KeyOf(name));
    o.parent = parent;
    o.z = z;
    if (Object* p = Find(parent)) p->children.push_back(name);
  };
  // The z values put the transporter (2) over the interface (1) and the interface over the level
  // (0), each with everything beneath it.
  make(kScreen, "", 0);
  make(kLevel, kScreen, 0);
  make(kInterfaceOuter, kScreen, 1);
  make(kInterface, kInterfaceOuter, 0);
  make(kTransporter, kScreen, 2);
}

Object* Scene::Create(const std::string& name, const std::string& parent, std::optional<Kind> kind) {
  if (name.empty()) {
    rt_.trace().Warn("create: an object needs a name");
    return nullptr;
  }
  // An empty parent name means the level container, without a warning; a name that is given but
  // missing is warned about in Make.
  std::string_view where = parent.empty() ? std::string_view(kLevel) : std::string_view(parent);
  Object* above = Find(where);  // before the new object stands: it is never its own parent
  return Make(KeyOf(name), above, where, kind);
}

// Saves the look-up of the parent. The reference has to be an object of this scene, since its
// child list is changed directly.
Object* Scene::Create(const std::string& name, Object& parent, std::optional<Kind> kind) {
  if (name.empty()) {
    rt_.trace().Warn("create: an object needs a name");
    return nullptr;
  }
  return Make(KeyOf(name), &parent, parent.name, kind);
}

// For callers that already hold the key, so the name is not hashed again.
Object* Scene::Create(const NameKey& name, Object& parent, std::optional<Kind> kind) {
  if (name.name.empty()) {
    rt_.trace().Warn("create: an object needs a name");
    return nullptr;
  }
  return Make(name, &parent, parent.name, kind);
}

Object* Scene::Make(const NameKey& key, Object* above, std::string_view where, std::optional<Kind> kind) {
  // One look-up finds the name taken or makes its place.
  Object* raw = objects_.Insert(key);
  if (!raw) {
    rt_.trace().Warn("create: object '" + std::string(key.name) + "' already exists");
    return nullptr;
  }
  // A missing parent does not fail the call: the object already stands in the table, so it goes
  // under the level container and the caller still gets its pointer.
  if (!above) {
    rt_.trace().Warn("create '" + raw->name + "': parent '" + std::string(where) + "' is missing, using '" + kLevel +
                     "'");
    above = Find(kLevel);
  }
  // A kind that is given wins; otherwise the name's prefix decides, so "tmr_x" becomes a timer.
  raw->kind = kind ? *kind : KindFromName(raw->name);
  // The parent found is the one named (or the level container): its own name is copied whole.
  if (above) raw->parent = above->name;
  // A live object counts as declared by being there; its name is kept when it is deleted.
  // Objects live in their own allocations, so the parent's pointer outlives the insertion.
  if (above) above->children.push_back(raw->name);
  return raw;
}

// Takes the object and everything under it, in four steps: cut it from its parent, collect the
// names, stop what runs on them, then erase. A missing object is passed over without a trace.
void Scene::Delete(const std::string& name) {
  Object* root = Find(name);
  if (!root) return;
  if (name == kScreen) {
    rt_.trace().Warn("delete: the platform's object '" + name + "' cannot be deleted");
    return;
  }
  // Only the root needs unlinking: the lists that name its descendants belong to objects that go
  // with it.
  Unlink(*root);
  // The list grows while the loop below walks it, each object adding its children, so the loop
  // goes by index; an iterator would be lost when the vector reallocates.
  std::vector<std::string> doomed{name};
  for (size_t i = 0; i < doomed.size(); ++i)
    if (const Object* o = Find(doomed[i]))
      for (const auto& c : o->children)
        if (const Object* child = Find(c); child && child->parent == o->name) doomed.push_back(c);
  // What runs on them stops while the objects still exist, so nothing writes into a freed
  // object and nothing of theirs fires for a later object of the same name.
  for (const auto& n : doomed) rt_.clock().Forget(n);
  for (const auto& n : doomed) rt_.Declare(n);
  ++generation_;
  for (const auto& n : doomed) objects_.Erase(KeyOf(n));
  ++generation_;  // a destructor that looked objects up meanwhile kept nothing
}

// Every check comes before Unlink, so a refused call leaves the object where it was. Position,
// scale and angle are kept as they are, so the object's place in the world changes with its new
// parent.
bool Scene::Attach(const std::string& name, const std::string& parent) {
  Object* o = Find(name);
  if (!o) {
    WarnMissing(name, "parent");
    return false;
  }
  if (!Exists(parent)) {
    rt_.trace().Warn("attach '" + name + "': parent '" + parent + "' is missing");
    return false;
  }
  // With a panel inside a room, attaching the room under the panel is refused, because the panel
  // is a descendant of the room. The screen stays the root and cannot be attached at all.
  if (name == kScreen || parent == name || IsDescendant(parent, name)) {
    rt_.trace().Warn("attach '" + name + "' under '" + parent + "' refused: it would make a cycle");
    return false;
  }
  Unlink(*o);
  o->parent = parent;
  // The object goes to the end of the list, so among siblings of equal z it is drawn last;
  // attaching it again under the same parent brings it to the front of them.
  Find(parent)->children.push_back(name);
  return true;
}

// The object and its children live on and are found by name, but with no path to the screen they
// are neither drawn nor take input until attached again.
bool Scene::Detach(const std::string& name) {
  Object* o = Find(name);
  if (!o) {
    WarnMissing(name, "parent");
    return false;
  }
  if (name == kScreen) return false;
  Unlink(*o);
  return true;
}

// An object is not its own descendant. The chain includes the object itself, which is why equal
// names are turned away before the walk.
bool Scene::IsDescendant(const std::string& name, const std::string& ancestor) const {
  const Object* o = Find(name);
  if (!o || ancestor.empty() || name == ancestor) return false;
  for (const Object* p : Chain(objects_, o))
    if (p->name == ancestor) return true;
  return false;
}

// Removes every mention of the name from the parent's list, then clears the parent even where no
// such parent exists, so the object ends up detached in either case.
void Scene::Unlink(Object& o) {
  if (Object* p = Find(o.parent)) {
    auto& kids = p->children;
    kids.erase(std::remove(kids.begin(), kids.end(), o.name), kids.end());
  }
  o.parent.clear();
}

// Copies the one object with its fields and the names of its children, not the children
// themselves. A missing object gives a snapshot that Restore refuses.
Snapshot Scene::Take(const std::string& name) const {
  const Object* o = Find(name);
  if (!o) return {};
  return {*o, true};
}

// Puts back the fields and the parent, in one of two ways: over the object if it still stands, or
// as a new object under the old name. The children are not taken from the snapshot in either case.
bool Scene::Restore(const Snapshot& snap) {
  if (!snap.valid || snap.object.name.empty()) return false;
  const std::string& name = snap.object.name;
  std::string want = snap.object.parent;
  // When the old parent is gone the level container takes its place, and without that the object
  // is left with no parent.
  if (!want.empty() && !Exists(want)) want = Exists(kLevel) ? kLevel : "";

  if (Object* o = Find(name)) {
    // The living object may have gained or lost children since the snapshot, so its current list
    // is saved before the assignment overwrites it.
    std::vector<std::string> children = std::move(o->children);
    std::string parent = o->parent;
    *o = snap.object;
    o->children = std::move(children);
    // The tree still holds the object under its current parent. That name has to be back in place
    // before Attach or Detach, which use it to find the list to remove the object from.
    o->parent = parent;
    // With the parent unchanged nothing is moved, so the object keeps its rank among siblings of
    // equal z.
    if (name == kScreen || parent == want) return true;
    return want.empty() ? Detach(name) : Attach(name, want);
  }

  Object& o = *objects_.Insert(KeyOf(name), snap.object);
  o.children.clear();  // the old children went with the object
  o.parent = want;
  if (Object* p = Find(want)) p->children.push_back(name);
  return true;
}

// The object's own origin passed through the whole chain. A child at (10, 5) under a parent at
// (100, 50) with scale 2 stands at (120, 60).
Vec2 Scene::WorldPos(const std::string& name) const {
  const Object* o = Find(name);
  if (!o) return {};
  return WorldOf(objects_, o).Apply({0, 0});
}

// Multiplies the factors along the chain and leaves rotation out of it, so signs survive: one
// mirrored ancestor makes the result negative.
Vec2 Scene::WorldScale(const std::string& name) const {
  const Object* o = Find(name);
  if (!o) return {};
  Vec2 s{1, 1};
  for (const Object* p : Chain(objects_, o)) {
    s.x *= p->scale_x;
    s.y *= p->scale_y;
  }
  return s;
}

// A plain sum in radians, not brought back into one turn. A missing object gives an empty chain
// and so 0.
double Scene::WorldAngle(const std::string& name) const {
  double a = 0;
  for (const Object* p : Chain(objects_, Find(name))) a += p->angle;
  return a;
}

// The reverse of the world map: for an object at (100, 50) with scale 2, the world point (120, 60)
// is (10, 5). For a missing object the point comes back unchanged, as if world space had been
// asked for.
Vec2 Scene::ToLocal(const std::string& name, Vec2 world) const {
  const Object* o = Find(name);
  if (!o) return world;
  return WorldOf(objects_, o).Invert(world).value_or(Vec2{});
}

Vec2 Scene::PosIn(const std::string& obj, const std::string& space) const { return ToLocal(space, WorldPos(obj)); }

// A screen-filling object answers the screen rectangle whatever its own transform. Visibility and
// crops are not looked at, so a hidden object still has a rectangle.
Rect Scene::WorldRect(const std::string& name) const {
  const Object* o = Find(name);
  if (!o) return {};
  if (o->extra().fills_screen) return rt_.display().ScreenRect();
  Rect local = LocalRect(rt_, *o);
  if (local.Empty()) return {};
  return Bounds(WorldOf(objects_, o), local);
}

bool Scene::Overlap(const std::string& a, const std::string& b) const { return WorldRect(a).Intersects(WorldRect(b)); }

// Text is measured here even when the object has a width and height, and input_rect plays no part,
// so the size can differ from WorldRect's. The absolute value keeps a mirrored object positive:
// width 100 at scale -0.5 gives 50.
Vec2 Scene::DrawnSize(const std::string& name) const {
  const Object* o = Find(name);
  if (!o) return {};
  Vec2 size = IsTextKind(o->kind) ? TextSize(ShownText(rt_, *o), o->extra().font_size, o->extra().text_width)
                                  : Vec2{o->width, o->height};
  Vec2 s = WorldScale(name);
  return {size.x * std::abs(s.x), size.y * std::abs(s.y)};
}

// The chain has to reach the screen, so a detached object is not visible however its flags stand.
// Alpha, crops and objects lying on top are not considered.
bool Scene::EffectivelyVisible(const std::string& name) const {
  const Object* o = Find(name);
  if (!o) return false;
  auto chain = Chain(objects_, o);
  if (chain.front()->name != kScreen) return false;
  return std::all_of(chain.begin(), chain.end(), [](const Object* p) { return Flag(*p); });
}

// Every ancestor must be visible, active and taking input, so switching input off on a container
// silences all it holds. During a level pause, a root that runs over the pause must also be in the
// chain.
bool Scene::TakesInput(const std::string& name) const {
  const Object* o = Find(name);
  if (!o) return false;
  auto chain = Chain(objects_, o);
  if (chain.front()->name != kScreen) return false;
  if (!std::all_of(chain.begin(), chain.end(), [](const Object* p) { return Flag(*p) && p->input; })) return false;
  return !rt_.clock().LevelPaused() || OverPause(chain);
}

bool Scene::OverPause(const std::vector<const Object*>& chain) const {
  if (over_pause_.empty()) return false;
  return std::any_of(chain.begin(), chain.end(), [this](const Object* p) { return over_pause_.count(p->name) != 0; });
}

// Held by name, so a root can be entered before its object exists, and it covers everything
// beneath it. Reset empties the set.
void Scene::SetRunsOverPause(const std::string& root, bool on) {
  if (on) over_pause_.insert(root);
  else over_pause_.erase(root);
}

bool Scene::RunsOverPause(std::string_view name) const {
  if (over_pause_.empty()) return false;
  const Object* o = Find(name);
  return o && OverPause(Chain(objects_, o));
}

bool Scene::PausedByLevel(std::string_view name) const { return rt_.clock().LevelPaused() && !RunsOverPause(name); }

// A walk with a stack of its own, each object ahead of its children. Children are pushed in
// reverse so that the lowest z is popped first and its whole subtree comes before the next
// sibling. Hidden objects are included; the size bound ends the walk if the links form a loop.
std::vector<const Object*> Scene::DrawOrder() const {
  std::vector<const Object*> out;
  const Object* screen = Find(kScreen);
  if (!screen) return out;
  std::vector<const Object*> stack{screen};
  while (!stack.empty() && out.size() <= objects_.size()) {
    const Object* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    auto kids = SortedChildren(objects_, *o);
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return out;
}

std::string Scene::HitAbove(Vec2 point, const std::string& below, const std::string& skip) const {
  const Object* screen = Find(kScreen);
  if (!screen) return "";
  // One walk in draw order carries the world map of the chain down, so the test costs one pass
  // whatever the depth. Everything drawn after `below` counts, its own children too (a button on
  // a panel); its ancestors come before it and never count. A subtree whose root takes no input
  // holds nothing that does, so the walk steps over it (hidden rooms, closed panels).
  struct Item {
    const Object* o;
    Affine parent_world;
    bool over_pause;  // under a root that runs over a paused level
    // The part of the world that the crops above it let through (a close-up's window, a
    // scrolled list): outside it nothing of the subtree is drawn, so nothing takes the press.
    std::optional<Rect> clip;
  };
  const bool paused = rt_.clock().LevelPaused();
  // Nothing of the drawing lies below an object that is not drawn: then everything counts.
  const Object* under = Find(below);
  std::vector<const Object*> under_chain;
  if (under) under_chain = Chain(objects_, under);
  // Counting starts at once when below is missing or detached, so an empty name asks for the
  // topmost object of all.
  bool counting = !under || under_chain.front()->name != kScreen;
  const Object* skipped = skip.empty() ? nullptr : Find(skip);
  const Object* hit = nullptr;
  // The topmost object under the point drawn so far, counted or not: what an object that gives
  // way finds beneath it.
  const Object* beneath = nullptr;
  const Rect screen_rect = rt_.display().ScreenRect();
  std::vector<Item> stack{{screen, Affine{}, false, std::nullopt}};
  size_t visited = 0;
  while (!stack.empty() && visited++ <= objects_.size()) {
    Item it = stack.back();
    stack.pop_back();
    // Steps over the object to be skipped together with everything under it.
    if (it.o == skipped) continue;
    if (!(Flag(*it.o) && it.o->input)) {
      // `below` inside the subtree: what is drawn after it counts, and nothing in between could hit.
      if (!counting && std::find(under_chain.begin(), under_chain.end(), it.o) != under_chain.end()) counting = true;
      continue;
    }
    Affine world = it.parent_world * Affine::Local(*it.o);
    const bool over = it.over_pause || (!over_pause_.empty() && over_pause_.count(it.o->name) != 0);
    const ObjectExtra& extra = it.o->extra();
    std::optional<Rect> clip = it.clip;
    // A crop limits the object itself as well as its children, and a crop inside another leaves
    // just their common part.
    if (extra.crop) clip = Clipped(clip, Bounds(world, *extra.crop));
    // A paused level takes no pointer input: only what runs over the pause is hit.
    if (!paused || over) {
      bool inside = false;
      if (clip && !clip->Contains(point)) {
        // Cropped away here: not drawn, not hit.
      } else if (extra.fills_screen) {
        inside = screen_rect.Contains(point);
      } else if (Rect local = LocalRect(rt_, *it.o); !local.Empty()) {
        inside = Bounds(world, local).Contains(point);
      }
      if (inside && extra.gives_way && beneath && extra.gives_way(beneath->name)) {
        // A press aimed at the object itself reaches what it gives way to.
        if (it.o == under) hit = beneath;
      } else if (inside) {
        // Kept up even before counting starts, so that an object giving way can find something
        // drawn under below.
        beneath = it.o;
        // Later objects are drawn on top, so each new hit replaces the one before and the last one
        // standing is the answer.
        if (counting) hit = it.o;
      }
    }
    // Set after the object's own test, so below itself does not count while its children and all
    // drawn later do.
    if (it.o == under) counting = true;
    auto kids = SortedChildren(objects_, *it.o);
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back({*k, world, over, clip});
  }
  return hit ? hit->name : std::string();
}

void Scene::SetHandler(const std::string& name, InputEvent e, BoundHandler h) {
  Object* o = Find(name);
  if (!o) {
    WarnMissing(name, (std::string(InputEventName(e)) + " handler").c_str());
    return;
  }
  if (!ValidEvent(e)) return;
  o->handlers[static_cast<int>(e)] = std::move(h);
}

// An empty slot answers null, the same as a missing object. The pointer leads into the object, so
// it must not be kept past the object's deletion or a change of its handlers.
const BoundHandler* Scene::GetHandler(const std::string& name, InputEvent e) const {
  const Object* o = Find(name);
  if (!o || !ValidEvent(e)) return nullptr;
  const BoundHandler& h = o->handlers[static_cast<int>(e)];
  return h ? &h : nullptr;
}

void Scene::ClearHandler(const std::string& name, InputEvent e) {
  Object* o = Find(name);
  if (!o || !ValidEvent(e)) return;
  o->handlers.Clear(static_cast<size_t>(e));
}

// An estimate without real font metrics: each character is half the font size wide and each row
// 1.2 times as high. "hello" at size 20 measures 50 by 24; with max_width 30 three characters fit,
// giving two rows and 30 by 48. Wrapping counts characters and pays no heed to words.
Vec2 Scene::TextSize(const std::string& text, double font_size, double max_width) {
  if (text.empty()) return {0, 0};
  double font = font_size > 0 ? font_size : 20;
  const double advance = font * 0.5;
  // Characters that fit on a wrapped line (at least one).
  const size_t fit = max_width > 0 ? std::max<size_t>(1, static_cast<size_t>(max_width / advance)) : 0;
  size_t lines = 0, longest = 0, current = 0;
  auto end_line = [&] {
    // Division rounded up: 5 characters at 3 to a row give (5 + 3 - 1) / 3 = 2. An empty line
    // still takes one row.
    size_t rows = fit && current > fit ? (current + fit - 1) / fit : 1;
    lines += rows;
    longest = std::max(longest, fit ? std::min(current, fit) : current);
    current = 0;
  };
  for (unsigned char c : text) {
    // Counts UTF-8 characters, not bytes: continuation bytes (10xxxxxx) are passed over, so a
    // two-byte letter counts once. A carriage return has no width, so both line-ending styles
    // measure the same.
    if (c == '\n') end_line();
    else if ((c & 0xC0) != 0x80 && c != '\r') ++current;
  }
  // Closes the last line, which has no newline of its own; a text ending in a newline therefore
  // gains an empty row.
  end_line();
  return {static_cast<double>(longest) * advance, static_cast<double>(lines) * font * 1.2};
}

std::vector<std::string> Scene::Names() const {
  std::vector<std::string> names;
  names.reserve(objects_.size());
  objects_.ForEach([&](const Object& o) { names.push_back(o.name); });
  std::sort(names.begin(), names.end());
  return names;
}

// Lists objects that hold at least one handler and could receive input now, sorted by name and not
// in draw order. An empty prefix matches them all.
std::vector<std::string> Scene::InputObjects(const std::string& prefix) const {
  std::vector<std::string> names;
  for (const Object* o : DrawOrder()) {
    if (o->name.rfind(prefix, 0) != 0) continue;
    if (!o->handlers.Any()) continue;
    if (TakesInput(o->name)) names.push_back(o->name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A missing object and an unknown property both give null without a trace, unlike SetProp, so a
// caller cannot tell them from a property that is itself null.
Value Scene::GetProp(const std::string& name, const std::string& prop) const {
  const Object* o = Find(name);
  if (!o) return Value();
  if (prop.rfind(kDataPrefix, 0) == 0) return At(o->data, prop.substr(std::char_traits<char>::length(kDataPrefix)));
  const auto& table = PropTable();
  auto it = table.find(prop);
  return it == table.end() ? Value() : it->second.get(rt_, *o);
}

// Each refusal answers false and leaves the property as it was.
bool Scene::SetProp(const std::string& name, const std::string& prop, const Value& v) {
  Object* o = Find(name);
  if (!o) {
    WarnMissing(name, prop.c_str());
    return false;
  }
  if (prop.rfind(kDataPrefix, 0) == 0) {
    std::string key = prop.substr(std::char_traits<char>::length(kDataPrefix));
    if (key.empty()) return false;
    // A key can be set on an object alone, so data of another type is replaced by an empty object
    // first.
    if (!o->data.is_object()) o->data = Value::object();
    o->data[key] = v;
    return true;
  }
  const auto& table = PropTable();
  auto it = table.find(prop);
  if (it == table.end()) {
    rt_.trace().Warn("set: object '" + name + "' has no property '" + prop + "'");
    return false;
  }
  if (!it->second.set) {
    rt_.trace().Warn("set: property '" + prop + "' of '" + name + "' is read-only");
    return false;
  }
  if (!it->second.set(rt_, *o, v)) {
    rt_.trace().Warn("set: bad value " + v.dump() + " for property '" + prop + "' of '" + name + "'");
    return false;
  }
  return true;
}

void Scene::WarnMissing(const std::string& name, const char* what) const {
  rt_.trace().Warn(std::string("set ") + (what ? what : "property") + " of missing object '" + name + "'");
  // In strict mode a name that no scene ever declared is a misspelling, not a deleted object.
  if (rt_.options().strict && !rt_.Declared(name)) rt_.StrictError("unknown object '" + name + "'");
}

// Rectangles that merely touch have no common area and give the empty rectangle. (0, 0, 10, 10)
// and (5, 5, 10, 10) share (5, 5, 5, 5).
Rect Intersection(const Rect& a, const Rect& b) {
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// No value means that nothing in the chain crops; an empty rectangle means the crops leave nothing
// to see. Callers have to keep the two apart. The object's own crop is included, as in HitAbove.
std::optional<Rect> CropRect(const Scene& scene, const std::string& name) {
  std::vector<const Object*> chain;
  for (const Object* p = scene.Find(name); p && chain.size() <= scene.Count(); p = scene.Find(p->parent)) {
    chain.push_back(p);
    if (p->parent.empty()) break;
  }
  std::optional<Rect> clip;
  Affine world;
  // The chain was gathered from the object upwards, so it is read backwards. Each crop is mapped
  // with the world map built up to its own object, before the maps of the objects below it are
  // multiplied in.
  for (auto p = chain.rbegin(); p != chain.rend(); ++p) {
    world = world * Affine::Local(**p);
    if ((*p)->extra().crop) clip = Clipped(clip, Bounds(world, *(*p)->extra().crop));
  }
  return clip;
}

}  // namespace rt
