#pragma once
// The scene: named objects in one tree, with the properties the game reads and writes.
#include <array>
#include <cstdint>
#include <forward_list>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/object_table.h"
#include "runtime/value.h"

namespace rt {

class Runtime;

struct Vec2 {
  double x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(Vec2 p) const { return !Empty() && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool Intersects(const Rect& o) const {
    return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool operator==(const Rect&) const = default;
};

struct Color {
  double r = 1, g = 1, b = 1;
  bool operator==(const Color&) const = default;
};

// Object kinds follow the name prefix unless scene data says otherwise.
enum class Kind { Plain, Sprite, Text, Timer, FrameAnim, Video, Particles, Grid, TextEdit };
Kind KindFromName(const std::string& name);
Kind KindFromString(const std::string& kind, Kind fallback);
const char* KindName(Kind kind);

enum class InputEvent { Press, Release, Enter, Leave, DragStart, DragMove, Drop, Enter_Key };
constexpr int kInputEventCount = 8;
const char* InputEventName(InputEvent e);
std::optional<InputEvent> InputEventFromName(const std::string& name);

// What an input handler learns about the event.
struct Pointer {
  std::string object;  // the object that received the event
  Vec2 pos;            // pointer position in scene coordinates
  std::string target;  // for a drop: the object dropped onto
};

using Handler = std::function<void(const Pointer&)>;
using Callback = std::function<void()>;
// Whether an object gives way, at a point of its area, to the object drawn beneath it there.
using GivesWay = std::function<bool(const std::string& beneath)>;

struct BoundHandler {
  Handler fn;
  std::string module;  // for reporting: which module and handler scene data named
  std::string handler;
  explicit operator bool() const { return static_cast<bool>(fn); }
};

// An object's handler slots, one per event. Most objects have no handler at all and the rest a
// few, so only the slots written are kept; reading a slot never written sees an empty one.
class HandlerSlots {
 public:
  class const_iterator {
   public:
    const_iterator(const HandlerSlots* slots, size_t i) : slots_(slots), i_(i) {}
    const BoundHandler& operator*() const { return (*slots_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const HandlerSlots* slots_;
    size_t i_;
  };

  BoundHandler& operator[](size_t i) { return Own(i); }
  const BoundHandler& operator[](size_t i) const { return View(i); }
  BoundHandler& at(size_t i) { return Own(Checked(i)); }
  const BoundHandler& at(size_t i) const { return View(Checked(i)); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  static constexpr size_t size() { return kInputEventCount; }

  // Empties one slot without making the slots of an object that has none.
  void Clear(size_t i) {
    slots_.remove_if([i](const Slot& s) { return s.first == i; });
  }
  bool Any() const {
    for (const auto& s : slots_)
      if (s.second) return true;
    return false;
  }

 private:
  using Slot = std::pair<size_t, BoundHandler>;
  static size_t Checked(size_t i) {
    if (i >= size()) throw std::out_of_range("handler slot");
    return i;
  }
  BoundHandler& Own(size_t i) {
    for (auto& s : slots_)
      if (s.first == i) return s.second;
    return slots_.emplace_front(i, BoundHandler{}).second;
  }
  const BoundHandler& View(size_t i) const {
    static const BoundHandler* none = new BoundHandler();  // never destroyed: read while statics go
    for (const auto& s : slots_)
      if (s.first == i) return s.second;
    return *none;
  }
  std::forward_list<Slot> slots_;
};

// Frame sequence of a frame animation (from scene data).
struct Sequence {
  int first = 0;
  int frames = 1;
  double fps = 25;
};

// An object's part made on demand: most objects never write it, so it is held apart and made on
// the first write; reading an object without it sees the defaults. A copy copies it too.
template <class T>
class OnDemand {
 public:
  OnDemand() = default;
  OnDemand(const OnDemand& o) : part_(o.part_ ? std::make_unique<T>(*o.part_) : nullptr) {}
  OnDemand(OnDemand&&) noexcept = default;
  OnDemand& operator=(const OnDemand& o) {
    if (this != &o) part_ = o.part_ ? std::make_unique<T>(*o.part_) : nullptr;
    return *this;
  }
  OnDemand& operator=(OnDemand&&) noexcept = default;

  const T& View() const {
    static const T* none = new T();  // never destroyed, as in HandlerSlots
    return part_ ? *part_ : *none;
  }
  T& Own() {
    if (!part_) part_ = std::make_unique<T>();
    return *part_;
  }

 private:
  std::unique_ptr<T> part_;
};

// The properties that only some kinds use (texts, timers, animations, videos, particles, text
// edits, grids) or that few objects set. A level is mostly plain sprites.
struct ObjectExtra {
  Color color;
  std::optional<Rect> input_rect;  // local coordinates
  // A cover: its area is the whole screen, whatever the object's size and the screen's (a wide
  // screen's margins and a tall screen's strip below the field included).
  bool fills_screen = false;
  // A caption over controls: where what is drawn beneath it is one it gives way to, a press
  // there reaches that object instead (also a press aimed at this one).
  GivesWay gives_way;
  std::optional<Rect> crop;
  double offset_y = 0;  // vertical draw offset of the picture or text (drawn only)

  // Texts.
  std::string text;
  std::string string_id;
  Value text_params;
  double font_size = 0;
  Color font_color;
  double text_width = 0;  // a text line wider than this wraps; 0: no limit

  // Timers (kind Timer).
  double duration = 0;
  double elapsed = 0;  // time run since the start
  Callback on_end;
  bool running = false;
  bool stopwatch = false;  // counts up from 0 instead of down

  // Frame animations and videos.
  bool playing = false;
  bool paused = false;
  bool loop = false;
  std::string sequence;
  std::map<std::string, Sequence> sequences;
  double video_duration = 0;
  double video_fps = 25;

  // Particles.
  bool emitting = false;

  // Text edit.
  bool focused = false;
  // The whole text is selected, as a field shows a suggestion: the next character typed replaces
  // it and a Backspace empties it. Setting the text drops the selection.
  bool selected = false;
  int max_length = 0;    // characters; 0: no limit
  size_t max_bytes = 0;  // bytes of UTF-8; 0: no limit

  // Grid: corner points set one by one.
  std::vector<Vec2> grid_points;
};

struct Object {
  std::string name;
  std::string parent;
  std::vector<std::string> children;  // in creation / attach order; draw order sorts by z
  Kind kind = Kind::Plain;
  int frame = 0;

  double x = 0, y = 0, z = 0;
  double alpha = 1;
  double scale_x = 1, scale_y = 1, angle = 0;
  double width = 0, height = 0;  // size of the picture (centred on the position) from scene data
  bool visible = true, active = true, input = true;
  bool flattened = false;
  bool graphics_loaded = true;
  std::string picture;
  Value data;  // open-ended per-object data from scene data or code

  HandlerSlots handlers;

  // The rarer properties: extra() reads them (defaults when never written), mutable_extra()
  // makes them to write.
  const ObjectExtra& extra() const { return extra_.View(); }
  ObjectExtra& mutable_extra() { return extra_.Own(); }

 private:
  OnDemand<ObjectExtra> extra_;
};

// A field of an object or of its extra part, so that one table of names reaches both.
template <class T>
class FieldRef {
 public:
  FieldRef(T Object::*own) : own_(own) {}             // NOLINT(google-explicit-constructor)
  FieldRef(T ObjectExtra::*extra) : extra_(extra) {}  // NOLINT(google-explicit-constructor)
  const T& Get(const Object& o) const { return own_ ? o.*own_ : o.extra().*extra_; }
  T& Set(Object& o) const { return own_ ? o.*own_ : o.mutable_extra().*extra_; }

 private:
  T Object::*own_ = nullptr;
  T ObjectExtra::*extra_ = nullptr;
};

// A copy of an object's properties and parent, to restore or re-create it later.
struct Snapshot {
  Object object;  // children and handlers are kept too
  bool valid = false;
};

class Scene {
 public:
  explicit Scene(Runtime& rt);

  // Names of the objects the platform provides in every level.
  static constexpr const char* kScreen = "screen";
  static constexpr const char* kLevel = "level_root";
  static constexpr const char* kInterfaceOuter = "interface_outer_root";
  static constexpr const char* kInterface = "interface_root";
  static constexpr const char* kTransporter = "transporter_layer";

  // Drops every object and makes the platform's own objects anew.
  void Reset();

  Object* Find(std::string_view name) { return objects_.Find(KeyOf(name)); }
  const Object* Find(std::string_view name) const { return objects_.Find(KeyOf(name)); }
  // The same with the name's hash already taken (KeyOf), for a name looked up more than once.
  Object* Find(const NameKey& key) { return objects_.Find(key); }
  const Object* Find(const NameKey& key) const { return objects_.Find(key); }
  bool Exists(std::string_view name) const { return Find(name) != nullptr; }

  // Creates an object under parent (the level container when empty). An existing name is refused.
  Object* Create(const std::string& name, const std::string& parent = "", std::optional<Kind> kind = {});
  // The same under a parent already found (a live object of this scene).
  Object* Create(const std::string& name, Object& parent, std::optional<Kind> kind = {});
  Object* Create(const NameKey& name, Object& parent, std::optional<Kind> kind = {});
  // Deletes an object and everything under it; a missing object does nothing.
  void Delete(const std::string& name);
  // Moves an object under a new parent, keeping its local properties and running animations.
  bool Attach(const std::string& name, const std::string& parent);
  // Takes an object out of the tree without deleting it (it is no longer drawn or hit).
  bool Detach(const std::string& name);
  bool IsDescendant(const std::string& name, const std::string& ancestor) const;

  // While the level is paused only what lies under a root marked here keeps its time and takes
  // pointer input (the windows over the level, the pause overlay). A level's reset drops the marks.
  void SetRunsOverPause(const std::string& root, bool on = true);
  bool RunsOverPause(std::string_view name) const;
  // The level is paused and the object lies outside every root that runs over the pause.
  bool PausedByLevel(std::string_view name) const;

  Snapshot Take(const std::string& name) const;
  // Restores properties and parent; re-creates the object when it was deleted.
  bool Restore(const Snapshot& snap);

  // World transform through parents (position, scale, angle).
  Vec2 WorldPos(const std::string& name) const;
  Vec2 WorldScale(const std::string& name) const;
  double WorldAngle(const std::string& name) const;
  // A point of the world in another object's local coordinates.
  Vec2 ToLocal(const std::string& name, Vec2 world) const;
  // The position of obj in the coordinate space of space.
  Vec2 PosIn(const std::string& obj, const std::string& space) const;
  // Axis-aligned world rectangle of an object's input rectangle, else of its picture size.
  Rect WorldRect(const std::string& name) const;
  bool Overlap(const std::string& a, const std::string& b) const;
  // Drawn size: picture size times scale; text gets a size as soon as its text is set.
  Vec2 DrawnSize(const std::string& name) const;

  // Visible, active and with input along the whole parent chain up to the screen.
  bool EffectivelyVisible(const std::string& name) const;
  bool TakesInput(const std::string& name) const;
  // Objects in draw order (back to front), only those attached under the screen.
  std::vector<const Object*> DrawOrder() const;
  // The topmost object that takes input and whose rectangle holds the point, drawn above `below`
  // ("" for anywhere); `skip` and its children never count (a dragged object under the pointer).
  std::string HitAbove(Vec2 point, const std::string& below, const std::string& skip = "") const;

  void SetHandler(const std::string& name, InputEvent e, BoundHandler h);
  const BoundHandler* GetHandler(const std::string& name, InputEvent e) const;
  void ClearHandler(const std::string& name, InputEvent e);

  // Text objects get a drawn size from their text: a fixed advance per character and line; with a
  // width, longer lines wrap.
  static Vec2 TextSize(const std::string& text, double font_size, double max_width = 0);

  std::vector<std::string> Names() const;
  // Objects that take input now and have a handler bound, by name (only those starting with prefix).
  std::vector<std::string> InputObjects(const std::string& prefix = "") const;
  size_t Count() const { return objects_.size(); }
  // Changes whenever an object is destroyed: a pointer found while it stays the same still points
  // at that live object (objects never move while they live).
  uint64_t Generation() const { return generation_; }

  // Property access by name, for scene data, the player and snapshots.
  Value GetProp(const std::string& name, const std::string& prop) const;
  bool SetProp(const std::string& name, const std::string& prop, const Value& v);

  // Warns in the trace about a property write to a missing object.
  void WarnMissing(const std::string& name, const char* what) const;

 private:
  void Unlink(Object& o);
  bool OverPause(const std::vector<const Object*>& chain) const;
  // Creates under `above` (named `where`), or when it is missing under the level container.
  Object* Make(const NameKey& key, Object* above, std::string_view where, std::optional<Kind> kind);
  Runtime& rt_;
  // Each object lives in its own allocation, and it never moves while it lives.
  ObjectTable objects_;
  uint64_t generation_ = 0;
  std::unordered_set<std::string> over_pause_;
};

}  // namespace rt
