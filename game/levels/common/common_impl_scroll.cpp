// Close-ups whose picture is larger than their 512-pixel window: the frame's scroll controls,
// the slide between the two ends with the close-up's scroll hooks, and the pointer test over a
// control.
#include <cmath>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/subroom.h"

namespace game {

namespace {

constexpr double kWindow = 512;
// The slide's time grows with its length: 400 hidden pixels take 0.8 seconds.
constexpr double kSecondsPerPixel = 0.002;

std::string Button(const std::string& side) { return "obj_int_frame_subroom_frame_button_" + side; }
std::string Gate(const std::string& side) {
  // Only the gate objects call the lower side "bot"; the buttons and their lit sprites keep
  // "down".
  return "obj_int_frame_subroom_frame_gate_" + (side == "down" ? std::string("bot") : side);
}
std::string Lit(const std::string& side) { return "spr_int_frame_subroom_frame_button_" + side; }

// One slide seen from its starting end. The two sides swap roles at the other end, so the next
// move is the reverse of this one.
struct ScrollMove {
  const char* direction;
  const char* in;   // the side whose controls take input after the move
  const char* out;  // the side the player pressed
};
// By axis and whether the plane stands at its start: the move's direction and sides.
ScrollMove MoveFor(int axis, bool at_start) {
  if (axis == 1) return at_start ? ScrollMove{"right", "left", "right"} : ScrollMove{"left", "right", "left"};
  // On the vertical axis the direction passed to the hooks is "up" while the control's side is
  // "top"; the two are not interchangeable in object names.
  return at_start ? ScrollMove{"up", "down", "top"} : ScrollMove{"down", "top", "down"};
}

}  // namespace

// The plane is the object that moves; ScrollBack names the picture whose drawn size gives the axis
// and the length of the slide.
std::string common_impl::ScrollPlane(const std::string& zz) {
  return "obj_" + common::GetObjectName(zz).value_or("") + "_background";
}

std::string common_impl::ScrollBack(const std::string& zz) {
  return "spr_" + common::GetObjectName(zz).value_or("") + "_back";
}

// Returns 1 for a horizontal scroll and 2 for a vertical one. A 900 by 512 picture gives 1; a
// square one counts as vertical.
int common_impl::GetScrollSubroomOrient(const std::string& zz) const {
  const rt::Vec2 size = O(ScrollBack(zz)).DrawnSize();
  return size.x > size.y ? 1 : 2;
}

// Sets the controls at once to match where the plane stands, without animation. Only a coordinate
// of exactly 0 is the start; any other value is taken as the far end, so a call in mid-slide would
// read that way.
void common_impl::SubroomScrollButtSet(int axis, const std::string& zz) {
  const rt::Obj plane = O(ScrollPlane(zz));
  const bool at_start = (axis == 1 ? plane.X() : plane.Y()) == 0;
  // The controls that lead to the hidden end take input.
  const ScrollMove m = MoveFor(axis, at_start);
  const std::string on = m.out, off = m.in;
  for (const std::string& side : {on, off}) {
    const bool live = side == on;
    // Both sides stay active and visible; they differ only in input and in the lit sprite.
    for (const std::string& control : {Button(side), Gate(side)})
      O(control).SetActive(true).SetVisible(true).SetInput(live);
    O(Lit(side)).SetAlpha(live ? 1 : 0);
  }
}

// Moves the open close-up to its other end. A callback marks the scroll as scripted: it runs when
// the slide ends, and the input lock is then its sequence's to release.
void common_impl::ScrollSubroom(rt::Callback callback) {
  common* c = Common();
  const std::string zz = c ? c->GetCurrentSubRoom() : "";
  if (zz.empty() || !R().scene().Exists(ScrollPlane(zz)) || !R().scene().Exists(ScrollBack(zz))) {
    R().trace().Warn("[ common_impl ] ScrollSubroom: no scrolling close-up is open");
    // The caller's sequence goes on all the same.
    if (callback) callback();
    return;
  }
  const int axis = GetScrollSubroomOrient(zz);
  const rt::Vec2 size = O(ScrollBack(zz)).DrawnSize();
  const std::string plane = ScrollPlane(zz);
  const bool at_start = (axis == 1 ? O(plane).X() : O(plane).Y()) == 0;
  // The signs differ by axis: a 900-pixel wide picture ends at x = -388, an 800-pixel tall one at
  // y = 288.
  const double far_end = axis == 1 ? -(size.x - kWindow) : size.y - kWindow;
  // The slide starts from the computed end, not from the plane's actual coordinate.
  const double from = at_start ? 0 : far_end, to = at_start ? far_end : 0;
  const ScrollMove m = MoveFor(axis, at_start);
  const std::string direction = m.direction;

  HideNote(1);
  auto* sub = Mod<subroom>("subroom");
  if (sub) sub->CallPreScroll(direction);

  Lock(1);
  const double duration = std::abs(from - to) * kSecondsPerPixel;
  // Must be read before the callback is moved into the closure below; afterwards the variable no
  // longer tells whether one was given.
  const bool scripted = static_cast<bool>(callback);
  O(plane).Animate(axis == 1 ? rt::Prop::X : rt::Prop::Y, {{0, 0, {from}}, {duration, 0, {to}}},
                   Safe([this, callback = std::move(callback), direction] {
                     // A scripted scroll leaves the lock to the sequence that continues here.
                     if (callback) callback();
                     else Lock(0);
                     // Runs after the callback or the unlock. The module is looked up again
                     // because the slide has taken time since the first lookup.
                     if (auto* s = Mod<subroom>("subroom")) s->CallScroll(direction);
                   }));

  // Input changes sides as the slide starts, not when it ends, and for scripted scrolls too.
  for (const std::string& control : {Button(m.in), Gate(m.in)}) O(control).SetInput(true);
  for (const std::string& control : {Button(m.out), Gate(m.out)}) O(control).SetInput(false);
  if (!scripted) {
    PlayAudio("snd", kClickSound);
    O(Button(m.out)).Animate(rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.7, 0.7}}, {0.3, 0, {1, 1}}});
  }
  // The lit sprites cross-fade over the whole slide and finish in the state SubroomScrollButtSet
  // would set for the new end.
  O(Lit(m.in)).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {duration, 0, {1}}});
  O(Lit(m.out)).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {duration, 0, {0}}});
}

// Tests the pointer against a control's area around the close-up's centre, taken from zz_end_pos
// or, without an entry, the field's middle. The button must be given by its full object name; any
// other name gives false.
bool common_impl::CheckScrollButtonState(const std::string& zz, const std::string& button) const {
  rt::Vec2 centre{512, 384};
  const auto& ends = game().zz_end_pos;
  if (auto it = ends.find(zz); it != ends.end()) centre = it->second;
  const rt::Vec2 p = R().input().PointerInScene();
  auto in = [&](double x0, double x1, double y0, double y1) {
    return p.x >= centre.x + x0 && p.x <= centre.x + x1 && p.y >= centre.y + y0 && p.y <= centre.y + y1;
  };
  // Each area is a 60-pixel strip inside the window's edge plus a 90-pixel wide tab reaching 58
  // pixels outside it. Around (512, 384) the top one covers x 256 to 768, y 128 to 188, and x 467
  // to 557, y 70 to 128. Strips overlap in the corners, so a point there can match two buttons.
  if (button == Button("top")) return in(-256, 256, -256, -196) || in(-45, 45, -314, -256);
  if (button == Button("down")) return in(-256, 256, 196, 256) || in(-45, 45, 256, 314);
  if (button == Button("left")) return in(-256, -196, -256, 256) || in(-314, -256, -45, 45);
  if (button == Button("right")) return in(196, 256, -256, 256) || in(256, 314, -45, 45);
  return false;
}

}  // namespace game
