/*
 * Drives the bubble's animation and input, while the int_tutorial module receives the results.
 * Presses become answer ids for MouseDown, and the end of a bubble fade hands the caller's event
 * id to EventAnimEnd. Arrows are scene sprites created on show, bobbed and faded by separate
 * animations, and deleted once their own fade-out ends.
 */
#include "game/interface/int_tutorial_impl.h"

#include <cmath>

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/common.h"
#include "game/shared/fade.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_tutorial.h"

namespace game {

namespace {
struct Answer {
  const char* button;
  const char* id;
  bool sound;
};
constexpr Answer kAnswers[] = {
    {"obj_int_tutorial_buttons_left", "yes", true},
    {"obj_int_tutorial_buttons_right", "no", true},
    {"obj_int_tutorial_buttons_center", "some", true},
    {int_tutorial::kCatcher, "empty", false},
};

// Anything but a number reads as 0, so arrow parameters may leave out the angle or a coordinate.
double Number(const rt::Value& v, const char* key) {
  const rt::Value& n = rt::At(v, key);
  return n.is_number() ? n.get<double>() : 0;
}
}  // namespace

void int_tutorial_impl::Init() {
  SetConstants({.GRID_CORNER_W = 84,
                .GRID_CORNER_H = 60,
                .GRID_MID_W = 4,
                .GRID_MID_H = 4,
                .GRID_BORDER_H = 20,
                .GRID_FIXED_W = 500,
                .GRID_MIN_H = 100});

  for (const Answer& a : kAnswers) {
    const std::string id = a.id;
    const bool sound = a.sound;
    O(a.button).SetHandler(rt::InputEvent::Press, SafeHandler([this, id, sound](const rt::Pointer&) {
                             if (auto* t = Mod<int_tutorial>(int_tutorial::kRoot)) t->MouseDown(id);
                             if (sound) cmn().PlayAudio("snd", kClickSound);
                           }));
    // The catcher, the one silent entry, gets no hover handlers, so passing over it leaves the
    // cursor alone.
    if (!sound) continue;
    const std::string button = a.button;
    O(a.button).SetHandler(rt::InputEvent::Enter,
                           SafeHandler([this, button](const rt::Pointer&) { HoverFade(button, true); }));
    O(a.button).SetHandler(rt::InputEvent::Leave,
                           SafeHandler([this, button](const rt::Pointer&) { HoverFade(button, false); }));
  }
}

void int_tutorial_impl::ShowAnim(const std::string& event_id) { Fade(0, 1, event_id); }

void int_tutorial_impl::HideAnim(const std::string& event_id) { Fade(1, 0, event_id); }

void int_tutorial_impl::Fade(double from, double to, const std::string& event_id) {
  // The first key sets the starting alpha outright: a hide that interrupts a show begins from 1,
  // not from the alpha reached so far.
  O(int_tutorial::kRoot).Animate(rt::Prop::Alpha, {{0, 2, {from}}, {kShowTime, 2, {to}}}, Safe([this, event_id] {
                                   if (auto* t = Mod<int_tutorial>(int_tutorial::kRoot)) t->EventAnimEnd(event_id);
                                 }));
}

void int_tutorial_impl::ArrowShow(int arrow_id, const rt::Value& arrow_params) {
  const std::string arrow = ArrowName(arrow_id);
  // An arrow of a bubble cut short by a forced hide may still be fading out: this one replaces it.
  R().scene().Delete(arrow);
  R().scene().Create(arrow, int_tutorial::kLook, rt::Kind::Sprite);
  O(arrow).SetPicture(kArrowPicture).SetInput(false).SetZ(10);
  O(arrow).SetPos(Number(arrow_params, "pos_x"), Number(arrow_params, "pos_y")).SetAngle(Number(arrow_params, "ang"));
  ArrowAnim(arrow);
  O(arrow).SetAlpha(0).Animate(rt::Prop::Alpha, {{0, 3, {0}}, {kShowTime, 3, {1}}});
}

// Position and angle must be set before this call, since both are read as the resting pose. Called
// again in mid-bob, it would take the displaced position as the new rest.
void int_tutorial_impl::ArrowAnim(const std::string& arrow) {
  const rt::Vec2 rest = O(arrow).Pos();
  const double a = O(arrow).Angle();
  // With an angle of 1.57 the sine is about 1 and the cosine about 0, so the arrow swings 20 units
  // along x; with angle 0 it swings 20 along y.
  const rt::Vec2 out{rest.x + kBobDistance * std::sin(a), rest.y + kBobDistance * std::cos(a)};
  O(arrow).Animate(rt::Prop::Pos,
                   {{0, 3, {rest.x, rest.y}}, {kBobTime, 3, {out.x, out.y}}, {2 * kBobTime, 3, {rest.x, rest.y}}}, {},
                   true);
}

void int_tutorial_impl::ArrowHide(int arrow_id) {
  const std::string arrow = ArrowName(arrow_id);
  if (!R().scene().Exists(arrow)) return;
  // Starting from the current alpha keeps an arrow hidden during its fade-in from flashing to full
  // first.
  const double from = O(arrow).Alpha();
  O(arrow).Animate(rt::Prop::Alpha, {{0, 2, {from}}, {kShowTime, 2, {0}}},
                   Safe([this, arrow] { R().scene().Delete(arrow); }));
}

void int_tutorial_impl::HoverFade(const std::string& button, bool in) {
  R().input().SetCursor(in ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  const auto name = common::GetObjectName(button);
  const std::string focus = "spr_" + name.value_or(button) + "_focus";
  if (!R().scene().Exists(focus)) return;
  FadeAtFullSpeed(O(focus), in ? 1 : 0, kHoverTime, 0);
}

}  // namespace game
