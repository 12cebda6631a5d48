#include "runtime/input.h"

#include <algorithm>
#include <utility>

#include "runtime/crop.h"
#include "runtime/runtime.h"
#include "runtime/text.h"

namespace rt {

const char* DeliveryName(Delivery d) {
  switch (d) {
    case Delivery::Delivered:
      return "delivered";
    case Delivery::NoHandler:
      return "no handler";
    case Delivery::Blocked:
      return "blocked";
    case Delivery::NoInput:
      return "no input";
    case Delivery::Missing:
      return "missing";
    case Delivery::OffScreen:
      return "off the screen";
  }
  return "missing";
}

Vec2 Input::PointerInScene() const {
  if (zoom_ <= 0) return pointer_;
  return {(pointer_.x - zoom_offset_.x) / zoom_, (pointer_.y - zoom_offset_.y) / zoom_};
}

namespace {
Vec2 Centre(Scene& scene, const std::string& name) {
  Rect r = scene.WorldRect(name);
  if (r.Empty()) return scene.WorldPos(name);
  return {r.x + r.w / 2, r.y + r.h / 2};
}

bool HasHandler(const Scene& scene, const std::string& name, InputEvent e) {
  const BoundHandler* h = scene.GetHandler(name, e);
  return h && *h;
}

// An object a held button carries along: it has a handler for some part of a drag.
bool Drags(const Scene& scene, const std::string& name) {
  return HasHandler(scene, name, InputEvent::DragStart) || HasHandler(scene, name, InputEvent::DragMove) ||
         HasHandler(scene, name, InputEvent::Drop);
}
}  // namespace

std::optional<Vec2> Input::OnScreen(const std::string& name) const {
  Scene& scene = rt_.scene();
  const Rect r = scene.WorldRect(name);
  // Without an area (a picture the scene data gives no size) the object is taken at its position,
  // which is all there is to know of where it is drawn.
  if (r.Empty()) return scene.WorldPos(name);
  // What shows of the screen there: a crop lets only its part through (a scrolling close-up's window).
  Rect screen = rt_.display().ScreenRect();
  if (const std::optional<Rect> crop = CropRect(scene, name)) screen = Intersection(screen, *crop);
  const double x0 = std::max(r.x, screen.x), y0 = std::max(r.y, screen.y);
  const double x1 = std::min(r.x + r.w, screen.x + screen.w), y1 = std::min(r.y + r.h, screen.y + screen.h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  const Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
  // An object that gives way to what lies beneath it is pressed on a part that is its own: of the
  // points of a grid over its part on the screen, the one nearest the middle that a press there
  // reaches. Where there is none, the middle, whose press goes to what it gives way to.
  const Object* o = scene.Find(name);
  if (!o || !o->extra().gives_way || scene.HitAbove(centre, "") == name) return centre;
  constexpr int kColumns = 16, kRows = 4;
  std::optional<Vec2> best;
  double best_d = 0;
  for (int i = 0; i < kColumns; ++i)
    for (int j = 0; j < kRows; ++j) {
      const Vec2 p{x0 + (x1 - x0) * (i + 0.5) / kColumns, y0 + (y1 - y0) * (j + 0.5) / kRows};
      const double d = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
      if ((!best || d < best_d) && scene.HitAbove(p, "") == name) {
        best = p;
        best_d = d;
      }
    }
  return best.value_or(centre);
}

Outcome Input::Deliver(const std::string& name, InputEvent e, const std::string& target, bool at_pointer, bool held) {
  Scene& scene = rt_.scene();
  if (!scene.Exists(name)) return {Delivery::Missing, ""};
  // By name the pointer goes to the part of the object a player sees; an object wholly off the
  // screen is out of every pointer's reach.
  const bool by_name = !at_pointer && e != InputEvent::Drop && e != InputEvent::DragMove;
  const std::optional<Vec2> at = by_name ? OnScreen(name) : std::nullopt;
  if (at) pointer_ = *at;
  // The object being dragged holds the pointer: its release reaches it even while its own input
  // is off (a game may switch that off until the dragged object has reached the pointer).
  const bool captured = held || (e == InputEvent::Drop && name == dragged_);
  if (!captured && !scene.TakesInput(name)) return {Delivery::NoInput, name};
  if (by_name && !at) return {Delivery::OffScreen, name};
  std::string receiver = name;
  Delivery result = Delivery::Delivered;
  // Drags keep their object: the pointer is captured while it is held.
  if (!captured && e != InputEvent::Drop && e != InputEvent::DragMove) {
    std::string above = scene.HitAbove(pointer_, name);
    if (!above.empty()) {
      receiver = above;
      result = Delivery::Blocked;
    }
  }
  // A press on a text field gives it the typing, as a click into a field does.
  if (e == InputEvent::Press) {
    const Object* hit = scene.Find(receiver);
    if (hit && hit->kind == Kind::TextEdit) focused_ = receiver;
  }
  const BoundHandler* h = scene.GetHandler(receiver, e);
  if (!h || !*h) return {result == Delivery::Blocked ? Delivery::Blocked : Delivery::NoHandler, receiver};
  Handler fn = h->fn;  // the handler may replace or delete itself
  rt::Pointer p{receiver, PointerInScene(), target};
  rt_.Call([&] { fn(p); }, std::string(InputEventName(e)) + " " + receiver);
  return {result, receiver};
}

Outcome Input::Press(const std::string& name) {
  held_.clear();
  Outcome o = Deliver(name, InputEvent::Press);
  if (o.result == Delivery::Missing || o.result == Delivery::OffScreen) return o;
  pressed_ = true;
  // The same press as one at that point: what it reached, when that drags, is carried by the moves.
  if (o.result != Delivery::NoInput) HoldIfDrags(o.receiver);
  return o;
}

void Input::HoldIfDrags(const std::string& name) {
  const Scene& scene = rt_.scene();
  if (pressed_ && dragged_.empty() && scene.Exists(name) && Drags(scene, name)) held_ = name;
}

void Input::RunReleaseWaits() {
  pressed_ = false;
  held_.clear();
  // They belong to the level's presses: a paused level sees the release after it resumes.
  if (rt_.clock().LevelPaused()) return;
  auto waiting = std::move(wait_release_);
  wait_release_.clear();
  for (auto& fn : waiting) rt_.Call(fn, "release wait");
}

Outcome Input::Release(const std::string& name) {
  if (!rt_.scene().Exists(name)) return {Delivery::Missing, ""};
  RunReleaseWaits();
  if (Outcome held; HeldRelease(&held)) return held;
  return Deliver(name, InputEvent::Release);
}

bool Input::HeldRelease(Outcome* out) {
  if (release_to_.empty()) return false;
  const std::string name = std::exchange(release_to_, "");
  if (!rt_.scene().Exists(name)) return false;
  *out = Deliver(name, InputEvent::Release, "", true, true);
  return true;
}

Outcome Input::MoveTo(Vec2 pos) {
  Scene& scene = rt_.scene();
  // A button held on an object that drags carries it off: the drag starts where it was pressed.
  if (pressed_ && dragged_.empty() && !held_.empty()) {
    const std::string name = std::exchange(held_, "");
    if (scene.Exists(name) && scene.TakesInput(name)) BeginDrag(name, true);
  }
  pointer_ = pos;
  if (!dragged_.empty() && scene.Exists(dragged_)) return DragMove(dragged_, pos);
  Hover();
  return {Delivery::Delivered, ""};
}

void Input::CallOwn(const std::string& name, InputEvent e) {
  const BoundHandler* h = rt_.scene().GetHandler(name, e);
  if (!h || !*h) return;
  Handler fn = h->fn;
  rt::Pointer p{name, PointerInScene(), ""};
  rt_.Call([&] { fn(p); }, std::string(InputEventName(e)) + " " + name);
}

void Input::Hover() {
  Scene& scene = rt_.scene();
  const std::string top = scene.HitAbove(pointer_, "");
  if (top == hovered_) return;
  const std::string left = std::exchange(hovered_, top);
  // A paused level hears nothing of the pointer, its leaves neither.
  if (!left.empty() && scene.Exists(left) && !scene.PausedByLevel(left)) CallOwn(left, InputEvent::Leave);
  // A leave handler may have changed what lies under the pointer; the enter goes to what was hit.
  if (!top.empty() && hovered_ == top && scene.Exists(top)) CallOwn(top, InputEvent::Enter);
}

Outcome Input::PressHere() {
  Scene& scene = rt_.scene();
  std::string name = scene.HitAbove(pointer_, "");
  if (name.empty()) return {Delivery::Missing, ""};
  pressed_ = true;
  held_.clear();
  Outcome o = Deliver(name, InputEvent::Press, "", true);
  HoldIfDrags(name);
  return o;
}

Outcome Input::ReleaseHere() {
  Scene& scene = rt_.scene();
  if (!dragged_.empty() && scene.Exists(dragged_)) {
    std::string name = dragged_;
    // A paused level keeps its drag as it stood, for the player to go on with once it resumes.
    if (scene.PausedByLevel(name)) {
      pressed_ = false;
      return {Delivery::NoInput, name};
    }
    Object* o = scene.Find(name);
    Vec2 local = o->parent.empty() ? PointerInScene() : scene.ToLocal(o->parent, PointerInScene());
    o->x = local.x;
    o->y = local.y;
    std::string target = scene.HitAbove(pointer_, "", name);
    RunReleaseWaits();
    // The drag ends as its drop begins: what the drop sets off (a window, a room change) finds no
    // drag left to cut short, and nothing is dropped twice.
    dragged_.clear();
    return Deliver(name, InputEvent::Drop, target, false, true);
  }
  dragged_.clear();
  RunReleaseWaits();
  if (Outcome held; HeldRelease(&held)) return held;
  std::string name = scene.HitAbove(pointer_, "");
  if (name.empty()) return {Delivery::Missing, ""};
  return Deliver(name, InputEvent::Release, "", true);
}

Outcome Input::Click(const std::string& name) {
  Outcome o = Press(name);
  if (o.result == Delivery::Missing || o.result == Delivery::OffScreen) return o;
  Outcome r = Release(name);
  if (r.result == Delivery::Missing) return o;
  // A press that found no handler but a release that did is still a delivered click; a press
  // that something above caught is that object's click, whatever the release reached.
  if (o.result == Delivery::Blocked) return o;
  return o.result == Delivery::Delivered ? o : r;
}

Outcome Input::Enter(const std::string& name) {
  Outcome o = Deliver(name, InputEvent::Enter);
  if (o.result == Delivery::Delivered || o.result == Delivery::NoHandler) hovered_ = o.receiver;
  return o;
}

Outcome Input::Leave(const std::string& name) {
  Outcome o = Deliver(name, InputEvent::Leave);
  if (o.receiver == hovered_) hovered_.clear();
  return o;
}

Outcome Input::DragStart(const std::string& name) { return BeginDrag(name, false); }

Outcome Input::BeginDrag(const std::string& name, bool at_pointer) {
  const std::string before = dragged_;
  Scene& scene = rt_.scene();
  // Taken before the handler, which may lift the object elsewhere.
  const Vec2 from = scene.Exists(name) ? scene.WorldPos(name) : Vec2{0, 0};
  const Vec2 at = at_pointer || !scene.Exists(name) ? pointer_ : OnScreen(name).value_or(pointer_);
  Outcome o = Deliver(name, InputEvent::DragStart, "", at_pointer);
  // A handler may hand the drag to another object (StartDrag); that one is dragged then.
  const bool handed = o.result == Delivery::Delivered && dragged_ != before && !dragged_.empty();
  if (!handed && (o.result == Delivery::Delivered || o.result == Delivery::NoHandler)) {
    dragged_ = name;
    drag_pointer_ = at;
    drag_from_ = from;
  }
  return o;
}

void Input::StartDrag(const std::string& name) {
  dragged_ = name;
  drag_pointer_ = pointer_;
  drag_from_ = rt_.scene().Exists(name) ? rt_.scene().WorldPos(name) : pointer_;
}

Outcome Input::CancelDrag() {
  Scene& scene = rt_.scene();
  // A press held on an object that drags starts no drag once it is called off either.
  held_.clear();
  const std::string name = dragged_;
  Object* o = name.empty() ? nullptr : scene.Find(name);
  if (!o) {
    dragged_.clear();
    return {Delivery::Missing, ""};
  }
  const Vec2 pointer = pointer_;
  pointer_ = drag_pointer_;
  const Vec2 local = o->parent.empty() ? drag_from_ : scene.ToLocal(o->parent, drag_from_);
  o->x = local.x;
  o->y = local.y;
  RunReleaseWaits();
  // Ended as its drop begins, as a release ends it. It is carried back first: what the drag did
  // as it went (a slider's value, a ring turned round) goes back with it.
  dragged_.clear();
  Deliver(name, InputEvent::DragMove, "", false, true);
  Outcome out = Deliver(name, InputEvent::Drop, "", false, true);
  // The pointer stays where the player has it.
  pointer_ = pointer;
  return out;
}

Outcome Input::DragMove(const std::string& name, Vec2 pos) {
  Scene& scene = rt_.scene();
  Object* o = scene.Find(name);
  if (!o) return {Delivery::Missing, ""};
  pointer_ = pos;
  if (scene.PausedByLevel(name)) return {Delivery::NoInput, name};
  Vec2 local = o->parent.empty() ? PointerInScene() : scene.ToLocal(o->parent, PointerInScene());
  o->x = local.x;
  o->y = local.y;
  return Deliver(name, InputEvent::DragMove);
}

Outcome Input::Drop(const std::string& name, const std::string& target) {
  Scene& scene = rt_.scene();
  Object* o = scene.Find(name);
  if (!o || !scene.Exists(target)) return {Delivery::Missing, ""};
  pointer_ = Centre(scene, target);
  if (scene.PausedByLevel(name)) {
    pressed_ = false;
    return {Delivery::NoInput, name};
  }
  Vec2 local = o->parent.empty() ? PointerInScene() : scene.ToLocal(o->parent, PointerInScene());
  o->x = local.x;
  o->y = local.y;
  // A drop is the button's release.
  RunReleaseWaits();
  // Ended as its drop begins, as a release ends it; the object carried holds the pointer.
  const bool carried = dragged_ == name;
  if (carried) dragged_.clear();
  return Deliver(name, InputEvent::Drop, target, false, carried);
}

bool Input::ApplyObject(const std::string& dragged, const std::string& target, const std::string& within) const {
  const Scene& scene = rt_.scene();
  if (!scene.Exists(dragged) || !scene.Exists(target)) return false;
  if (!scene.EffectivelyVisible(target)) return false;
  if (!within.empty() && target != within && !scene.IsDescendant(target, within)) return false;
  // Only the part of the target its crops show takes the drop.
  Rect area = scene.WorldRect(target);
  if (const std::optional<Rect> crop = CropRect(scene, target)) area = Intersection(area, *crop);
  if (area.Contains(PointerInScene())) return true;
  return area.Intersects(scene.WorldRect(dragged));
}

void Input::Focus(const std::string& name, bool select_all) {
  focused_ = name;
  if (!select_all) return;
  if (Object* o = rt_.scene().Find(name); o && o->kind == Kind::TextEdit) o->mutable_extra().selected = true;
}

bool Input::Selected(const std::string& name) const {
  const Object* o = rt_.scene().Find(name);
  return o && o->kind == Kind::TextEdit && o->extra().selected;
}

bool Input::Type(const std::string& text) {
  Object* o = rt_.scene().Find(focused_);
  if (!o || o->kind != Kind::TextEdit) return false;
  for (size_t i = 0; i < text.size();) {
    // Whole valid characters only: broken bytes and control characters (TAB, NUL, ESC) are not
    // taken, and a limit never cuts a character in half.
    char32_t cp = 0;
    const size_t len = Utf8CharAt(text, i, &cp);
    if (len == 0 || IsControl(cp)) {
      i += len == 0 ? 1 : len;
      continue;
    }
    if (o->extra().selected) {
      o->mutable_extra().selected = false;
      o->mutable_extra().text.clear();
    }
    if (o->extra().max_length > 0 && static_cast<int>(Utf8Count(o->extra().text) + 1) > o->extra().max_length) break;
    if (o->extra().max_bytes > 0 && o->extra().text.size() + len > o->extra().max_bytes) break;
    o->mutable_extra().text.append(text, i, len);
    i += len;
  }
  return true;
}

bool Input::HasFocus() const {
  const Object* o = rt_.scene().Find(focused_);
  return o && o->kind == Kind::TextEdit;
}

bool Input::Backspace() {
  if (!HasFocus()) return false;
  Object* o = rt_.scene().Find(focused_);
  if (o->extra().text.empty()) return true;
  if (o->extra().selected) {
    o->mutable_extra().selected = false;
    o->mutable_extra().text.clear();
    return true;
  }
  o->mutable_extra().text.erase(Utf8LastStart(o->extra().text));
  return true;
}

bool Input::EnterKey() {
  if (!rt_.scene().Exists(focused_)) return false;
  const BoundHandler* h = rt_.scene().GetHandler(focused_, InputEvent::Enter_Key);
  if (!h || !*h) return false;
  Handler fn = h->fn;
  rt::Pointer p{focused_, PointerInScene(), ""};
  rt_.Call([&] { fn(p); }, "enter_key " + focused_);
  return true;
}

void Input::Reset() {
  pressed_ = false;
  release_to_.clear();
  wait_release_.clear();
  dragged_.clear();
  held_.clear();
  hovered_.clear();
  focused_.clear();
  zoom_ = 1;
  zoom_offset_ = {0, 0};
}

}  // namespace rt
