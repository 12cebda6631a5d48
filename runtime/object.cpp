/*
 * Turns calls on a name into reads and writes of the scene object that holds the name at that
 * moment. Most setters go through Write, which looks the object up once and runs a small lambda on
 * it, and they return the handle so that calls chain. Most getters go through Raw and fall back to
 * a neutral value. Handlers, parenting and world geometry are handed to the scene by name, while
 * animations, timers and video frames are handed to the clock.
 */
#include "runtime/object.h"

#include <utility>

#include "runtime/runtime.h"

namespace rt {

bool Obj::Exists() const { return rt_->scene().Exists(name_); }

// Null when the name has no object, so each getter tests it before reading. Use the pointer at
// once and do not store it: unlike the handle, it does not outlive the object.
Object* Obj::Raw() const { return rt_->scene().Find(name_); }

namespace {

// Runs a write on the object, or warns once and does nothing when it is gone.
template <class F>
void Write(Runtime& rt, const std::string& name, const char* what, F&& f) {
  // f runs before Write returns, or not at all. That is why the setters' lambdas may capture their
  // arguments by reference, and why an argument moved inside one is moved only when the object
  // exists.
  if (Object* o = rt.scene().Find(name)) f(*o);
  else rt.scene().WarnMissing(name, what);
}

}  // namespace

Obj& Obj::SetPos(double x, double y) {
  // Both coordinates go in under one look-up, so a missing object gives one warning, not two.
  Write(*rt_, name_, "position", [&](Object& o) {
    o.x = x;
    o.y = y;
  });
  return *this;
}
Obj& Obj::SetX(double x) {
  Write(*rt_, name_, "x", [&](Object& o) { o.x = x; });
  return *this;
}
Obj& Obj::SetY(double y) {
  Write(*rt_, name_, "y", [&](Object& o) { o.y = y; });
  return *this;
}
Obj& Obj::SetZ(double z) {
  Write(*rt_, name_, "z", [&](Object& o) { o.z = z; });
  return *this;
}
Obj& Obj::SetAlpha(double a) {
  Write(*rt_, name_, "alpha", [&](Object& o) { o.alpha = a; });
  return *this;
}
Obj& Obj::SetVisible(bool v) {
  Write(*rt_, name_, "visible", [&](Object& o) { o.visible = v; });
  return *this;
}
Obj& Obj::SetActive(bool v) {
  Write(*rt_, name_, "active", [&](Object& o) { o.active = v; });
  return *this;
}
Obj& Obj::SetInput(bool v) {
  Write(*rt_, name_, "input", [&](Object& o) { o.input = v; });
  return *this;
}
Obj& Obj::SetPicture(const std::string& res) {
  Write(*rt_, name_, "picture", [&](Object& o) { o.picture = res; });
  return *this;
}
Obj& Obj::SetScale(double sx, double sy) {
  Write(*rt_, name_, "scale", [&](Object& o) {
    o.scale_x = sx;
    o.scale_y = sy;
  });
  return *this;
}
Obj& Obj::SetAngle(double a) {
  Write(*rt_, name_, "angle", [&](Object& o) { o.angle = a; });
  return *this;
}
Obj& Obj::SetColor(double r, double g, double b) {
  Write(*rt_, name_, "color", [&](Object& o) { o.mutable_extra().color = {r, g, b}; });
  return *this;
}
// Text and string id replace each other: the last one set is what the object shows.
Obj& Obj::SetText(const std::string& text) {
  Write(*rt_, name_, "text", [&](Object& o) {
    o.mutable_extra().text = text;
    // Without this StringId() would go on answering the old id. The old text_params stay in place.
    o.mutable_extra().string_id.clear();
    o.mutable_extra().selected = false;
  });
  return *this;
}
Obj& Obj::SetStringId(const std::string& id, const Value& params) {
  Write(*rt_, name_, "string id", [&](Object& o) {
    o.mutable_extra().string_id = id;
    // Replaces the earlier parameters whole: a call without params stores a null Value over them.
    o.mutable_extra().text_params = params;
    // Own text wins over a string id in Text(), so text left here would hide the new id.
    o.mutable_extra().text.clear();
    o.mutable_extra().selected = false;
  });
  return *this;
}
Obj& Obj::SetFontSize(double s) {
  Write(*rt_, name_, "font size", [&](Object& o) { o.mutable_extra().font_size = s; });
  return *this;
}
Obj& Obj::SetFontColor(double r, double g, double b) {
  Write(*rt_, name_, "font color", [&](Object& o) { o.mutable_extra().font_color = {r, g, b}; });
  return *this;
}

Obj& Obj::SetTextWidth(double w) {
  Write(*rt_, name_, "text width", [&](Object& o) { o.mutable_extra().text_width = w; });
  return *this;
}

// Kept apart from y: Pos() and Y() do not show this offset.
Obj& Obj::SetOffsetY(double y) {
  Write(*rt_, name_, "offset", [&](Object& o) { o.mutable_extra().offset_y = y; });
  return *this;
}
Obj& Obj::SetInputRect(Rect r) {
  Write(*rt_, name_, "input rectangle", [&](Object& o) { o.mutable_extra().input_rect = r; });
  return *this;
}
Obj& Obj::SetFillsScreen(bool on) {
  Write(*rt_, name_, "screen cover", [&](Object& o) { o.mutable_extra().fills_screen = on; });
  return *this;
}
Obj& Obj::SetGivesWay(GivesWay gives_way) {
  Write(*rt_, name_, "giving way", [&](Object& o) { o.mutable_extra().gives_way = std::move(gives_way); });
  return *this;
}
Obj& Obj::SetCrop(Rect r) {
  Write(*rt_, name_, "crop", [&](Object& o) { o.mutable_extra().crop = r; });
  return *this;
}
Obj& Obj::SetFrame(int f) {
  Write(*rt_, name_, "frame", [&](Object& o) {
    // A video's frame lives in the clock, and Frame() makes the same split. Writing o.frame for a
    // video would not show in Frame().
    if (o.kind == Kind::Video) rt_->clock().VideoSetFrame(name_, f);
    else o.frame = f;
  });
  return *this;
}
Obj& Obj::SetSize(double w, double h) {
  Write(*rt_, name_, "size", [&](Object& o) {
    o.width = w;
    o.height = h;
  });
  return *this;
}
Obj& Obj::SetData(const std::string& key, const Value& v) {
  Write(*rt_, name_, "data", [&](Object& o) {
    // The JSON library's operator[] with a string key throws on an array, a number or a string, so
    // such data is dropped for an empty object first. In an existing object the other keys stay.
    if (!o.data.is_object()) o.data = Value::object();
    o.data[key] = v;
  });
  return *this;
}
Obj& Obj::SetGridPoint(size_t index, Vec2 p) {
  // A grid has a handful of corners; an index far past them is a fault of the caller.
  constexpr size_t kMaxPoints = 1024;
  // The last index taken is 1023; from 1024 on the call returns without a warning, before the
  // object is looked up. The bound also keeps index + 1 below from wrapping to 0.
  if (index >= kMaxPoints) return *this;
  Write(*rt_, name_, "grid point", [&](Object& o) {
    // Only ever grows. With 2 points, index 5 resizes the list to 6 and leaves points 2 to 4 at
    // their default; with 6 points, an unconditional resize for index 2 would cut the list to 3.
    if (o.extra().grid_points.size() <= index) o.mutable_extra().grid_points.resize(index + 1);
    o.mutable_extra().grid_points[index] = p;
  });
  return *this;
}
Obj& Obj::SetHandler(InputEvent e, Handler h) {
  // Goes straight to the scene without Write, so what happens for a missing object is the scene's
  // decision.
  rt_->scene().SetHandler(name_, e, BoundHandler{std::move(h), "", ""});
  return *this;
}
Obj& Obj::ClearHandler(InputEvent e) {
  rt_->scene().ClearHandler(name_, e);
  return *this;
}
Obj& Obj::Attach(const std::string& parent) {
  rt_->scene().Attach(name_, parent);
  return *this;
}
Obj& Obj::Detach() {
  rt_->scene().Detach(name_);
  return *this;
}
// The handle stays usable afterwards: it acts as on a missing object, and reaches a new object if
// one is later made under the same name.
void Obj::Delete() { rt_->scene().Delete(name_); }

Vec2 Obj::Pos() const {
  const Object* o = Raw();
  // A missing object reads like one at the origin; Exists() tells them apart.
  return o ? Vec2{o->x, o->y} : Vec2{};
}
double Obj::X() const { return Pos().x; }
double Obj::Y() const { return Pos().y; }
double Obj::Z() const {
  const Object* o = Raw();
  return o ? o->z : 0;
}
double Obj::Alpha() const {
  const Object* o = Raw();
  return o ? o->alpha : 0;
}
bool Obj::Visible() const {
  const Object* o = Raw();
  return o && o->visible;
}
bool Obj::Active() const {
  const Object* o = Raw();
  return o && o->active;
}
bool Obj::Input() const {
  const Object* o = Raw();
  return o && o->input;
}
std::string Obj::Picture() const {
  const Object* o = Raw();
  return o ? o->picture : "";
}
Vec2 Obj::Scale() const {
  const Object* o = Raw();
  // A missing object answers a scale of 0, 0, not 1, 1.
  return o ? Vec2{o->scale_x, o->scale_y} : Vec2{};
}
double Obj::Angle() const {
  const Object* o = Raw();
  return o ? o->angle : 0;
}
Color Obj::GetColor() const {
  const Object* o = Raw();
  return o ? o->extra().color : Color{};
}
// The text shown: the object's own text, else its string id's text.
std::string Obj::Text() const { return Str(rt_->scene().GetProp(name_, "text")); }
std::string Obj::StringId() const {
  const Object* o = Raw();
  return o ? o->extra().string_id : "";
}
int Obj::Frame() const {
  const Object* o = Raw();
  if (!o) return 0;
  return o->kind == Kind::Video ? rt_->clock().VideoFrame(name_) : o->frame;
}
std::string Obj::Parent() const {
  const Object* o = Raw();
  return o ? o->parent : "";
}
// Returns a copy, so a caller may attach, detach or delete children while walking it.
std::vector<std::string> Obj::Children() const {
  const Object* o = Raw();
  return o ? o->children : std::vector<std::string>{};
}
Value Obj::Data(const std::string& key) const {
  const Object* o = Raw();
  return o ? At(o->data, key) : Value();
}
std::vector<Vec2> Obj::GridPoints() const {
  const Object* o = Raw();
  return o ? o->extra().grid_points : std::vector<Vec2>{};
}
Vec2 Obj::WorldPos() const { return rt_->scene().WorldPos(name_); }
Vec2 Obj::DrawnSize() const { return rt_->scene().DrawnSize(name_); }
Rect Obj::WorldRect() const { return rt_->scene().WorldRect(name_); }

Obj& Obj::Animate(Prop p, std::vector<Key> keys, Callback on_end, bool repeat) {
  // The object itself is not touched: Write serves as the existence check and the warning. For a
  // missing object on_end is dropped without being called, so nothing may depend on it running.
  Write(*rt_, name_, "animation",
        [&](Object&) { rt_->clock().Animate(name_, p, std::move(keys), std::move(on_end), repeat); });
  return *this;
}
Obj& Obj::StopAnim(Prop p) {
  Write(*rt_, name_, "animation", [&](Object&) { rt_->clock().Stop(name_, p); });
  return *this;
}
Obj& Obj::StopAnims() {
  Write(*rt_, name_, "animations", [&](Object&) { rt_->clock().StopAll(name_); });
  return *this;
}
bool Obj::Animating(Prop p) const { return Exists() && rt_->clock().IsAnimating(name_, p); }

Obj& Obj::TimerStart(std::optional<double> duration) {
  Write(*rt_, name_, "timer", [&](Object&) { rt_->clock().TimerStart(name_, duration); });
  return *this;
}
Obj& Obj::TimerStop() {
  Write(*rt_, name_, "timer", [&](Object&) { rt_->clock().TimerStop(name_); });
  return *this;
}
Obj& Obj::OnEnd(Callback fn) {
  // One callback per object: a later call replaces the earlier one. It is stored on the object,
  // whereas Animate's on_end is given to the clock.
  Write(*rt_, name_, "end trigger", [&](Object& o) { o.mutable_extra().on_end = std::move(fn); });
  return *this;
}
Obj& Obj::SetDuration(double d) {
  // Only stores the value on the object; unlike TimerStart, it makes no call to the clock.
  Write(*rt_, name_, "duration", [&](Object& o) { o.mutable_extra().duration = d; });
  return *this;
}
// Existence is tested first, so the clock is not asked about a name without an object, and no
// warning is given.
double Obj::Remaining() const { return Exists() ? rt_->clock().TimerRemaining(name_) : 0; }
bool Obj::Running() const { return Exists() && rt_->clock().TimerRunning(name_); }

}  // namespace rt
