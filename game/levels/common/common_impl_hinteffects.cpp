// Hint effects: the comet that flies to a place, the circle on a button the player must press
// first, the marker on an inventory item, and the scroll test of scrolling close-ups.
#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"

namespace game {

namespace {

// Shows hints as short-lived scene objects that are deleted when a fade or a timer ends.
// HintShowPlace chooses between a circle on a button and a comet on the effects layer, and the
// marker's name allows one comet per slot at a time. HintShowAnim marks an item and hands over to
// HintShowAnimEnd, which may also give the inventory its auto-hide back. Every marker created
// raises hint_marks_. CheckScrollSubroomHintPos creates nothing: it names the frame button to
// press first, and those names are in the circle list.
constexpr const char* kEffectsLayer = "int_effects_impl";
constexpr const char* kTrailRes = "assets/interface/resources/hint_effect/pfx_line2";
constexpr const char* kCircleRes = "assets/interface/resources/hint_effect/pfx_circle2";
constexpr const char* kComplexSlot = "int_complex_inv";
constexpr rt::Vec2 kCometStart{940, 675};

// The buttons that get a circle instead of a comet.
constexpr const char* kCircleButtons[] = {
    "obj_int_frame_subroom_button",
    "obj_int_frame_subroom_frame_button_down",
    "obj_int_frame_subroom_frame_button_top",
    "obj_int_frame_subroom_frame_button_right",
    "obj_int_frame_subroom_frame_button_left",
    "btn_int_complex_inv_impl_close",
};

bool IsCircleButton(const std::string& name) {
  return std::find(std::begin(kCircleButtons), std::end(kCircleButtons), name) != std::end(kCircleButtons);
}

ComplexInvApi* ComplexWindow(rt::Runtime& rt) {
  // Null if the module does not have this interface, so callers test the pointer before use.
  return dynamic_cast<ComplexInvApi*>(rt.modules().Get("int_complex_inv"));
}

}  // namespace

void common_impl::HintInit() {
  // Forgets which items are marked but deletes nothing from the scene; HintShowAnim clears a
  // leftover marker itself.
  show_hint = ShowHint{};
  save_autohide = 1;
  autohide_off_by_hint_ = false;
}

std::string common_impl::HintSlot(const std::string& element) const {
  if (!element.empty()) {
    auto it = game().hint.find(element);
    auto* window = ComplexWindow(R());
    // The window counts as the place only while it is on screen and the hint's own room is that
    // window. Otherwise the slot is the open close-up or, without one, the current room.
    if (it != game().hint.end() && it->second.room == kComplexSlot && window && window->IsOnScreen())
      return kComplexSlot;
  }
  return cmn().current_zz.value_or(GetCurrentRoom(R()));
}

bool common_impl::HintShowPlace(const std::string& place, const std::string& element, bool dbl) {
  rt::Scene& scene = R().scene();
  // The suffix gives a double hint a marker of its own, so it can run beside the single one.
  const std::string slot = HintSlot(element) + (dbl ? "_double_hint" : "");
  const std::string marker = "obj_hint_place_" + slot;
  if (!scene.Exists(place)) return false;
  // A comet still on its way counts as shown, so the answer is true and no second one starts.
  if (scene.Exists(marker)) return true;
  if (IsCircleButton(place)) {
    HintShowZZClose(slot, place);
    return true;
  }
  if (!scene.Exists(kEffectsLayer)) {
    R().trace().Line("[ common_impl ] HintShowPlace: no effects layer for the comet to " + place);
    return false;
  }
  // The comet is drawn on the effects layer, so the target is converted to that layer's
  // coordinates.
  rt::Vec2 target = scene.PosIn(place, kEffectsLayer);
  // An item of the bar whose own window is not on screen: the comet goes to the bar's strip.
  bool on_strip = false;
  if (auto* window = ComplexWindow(R()); window && place.find("inv_") != std::string::npos) {
    const std::string own = "inv_complex_" + common::GetObjectName(place).value_or("");
    if (!window->IsOnScreen() || window->GetCurrentName() != own) {
      // x is held within the strip: a target at 100 becomes 222, one at 500 stays. No circle is
      // made in this case, as the item itself is not in view.
      target = {std::clamp(target.x, 222.0, 792.0), 722};
      on_strip = true;
    }
  }
  const std::string trail = "fx_hint_place_" + slot;
  const std::string circle = trail + "_2";
  // Both effects hang under this marker because only the marker is faded and deleted at the end.
  scene.Create(marker, kEffectsLayer, rt::Kind::Plain);
  ++hint_marks_;
  O(marker).SetZ(555).SetPos(0, 0).SetData("place", place);
  scene.Create(trail, marker, rt::Kind::Particles);
  O(trail).SetPicture(kTrailRes).SetPos(kCometStart.x, kCometStart.y);
  R().clock().ParticlesStart(trail);
  if (!on_strip) {
    scene.Create(circle, marker, rt::Kind::Particles);
    O(circle).SetPicture(kCircleRes).SetPos(target.x, target.y).SetActive(true);
    R().clock().ParticlesStart(circle);
  }
  // One axis eases in, the other out, so the path bends one way or the other.
  const bool x_first = R().random().Int(0, 1) == 0;
  const int kx = x_first ? 1 : 2, ky = x_first ? 2 : 1;
  O(trail).Animate(rt::Prop::X, {{0, kx, {kCometStart.x}}, {1, kx, {target.x}}});
  O(trail).Animate(rt::Prop::Y, {{0, ky, {kCometStart.y}}, {1, ky, {target.y}}});
  // The comet arrives after 1 second at full strength and fades during the next, while the marker
  // starts fading at 2.
  O(trail).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {1, 0, {1}}, {2, 2, {0}}});
  O(marker).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {2, 0, {1}}, {kCometLife, 0, {0}}},
                    Safe([this, marker] { R().scene().Delete(marker); }));
  return true;
}

void common_impl::HintShowZZClose(const std::string& slot, const std::string& button) {
  (void)slot;
  rt::Scene& scene = R().scene();
  // Named after the button and not the slot, so the test in HintShowPlace does not find it; the
  // test below stops a second circle on the same button.
  const std::string marker = "obj_hint_place_" + button;
  if (scene.Exists(marker) || !scene.Exists(button)) return;
  const std::string circle = "fx_hint_place_" + button + "_2";
  // The marker is a child of the button, so position 0, 0 puts it at the button's own origin.
  scene.Create(marker, button, rt::Kind::Plain);
  ++hint_marks_;
  O(marker).SetPos(0, 0);
  scene.Create(circle, marker, rt::Kind::Particles);
  O(circle).SetPicture(kCircleRes).SetPos(0, 0);
  R().clock().ParticlesStart(circle);
  O(circle).Animate(rt::Prop::Scale, {{0, 0, {0, 0}}, {0.75, 0, {1, 1}}});
  O(marker).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.75, 0, {1}}, {kCircleLife, 0, {0}}},
                    Safe([this, marker] { R().scene().Delete(marker); }));
}

void common_impl::HintShowAnim(const std::string& item) {
  rt::Scene& scene = R().scene();
  // An item stays in this set until HintShowAnimEnd, which keeps repeated hints from stacking
  // markers on it.
  if (show_hint.items.count(item) || !scene.Exists(item)) return;
  show_hint.items.insert(item);
  ++hint_marks_;
  if (auto* ui = Mod<interface>("interface")) ui->InventoryShowObject(item);
  const std::string marker = "obj_hint_" + item;
  const std::string fx = "pfx_hint_" + item;
  const std::string timer = "tmr_inv_" + item;
  // HintInit may have emptied the set while an old marker still stands; its name must be free
  // before the new one is created.
  scene.Delete(marker);
  scene.Create(marker, item, rt::Kind::Plain);
  O(marker).SetPos(0, 0);
  scene.Create(fx, marker, rt::Kind::Particles);
  O(fx).SetPicture(kCircleRes).SetPos(0, 0);
  R().clock().ParticlesStart(fx);
  O(fx).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {2.5, 0, {1}}, {kItemMarkerLife, 0, {0}}});
  scene.Delete(timer);
  // The timer is not placed under the item, so the clean-up does not hang on the item staying in
  // the scene.
  const std::string holder = scene.Exists(common::kTimers) ? common::kTimers : rt::Scene::kLevel;
  scene.Create(timer, holder, rt::Kind::Timer);
  O(timer).OnEnd(Safe([this, item] { HintShowAnimEnd(item); }));
  // Runs as long as the fade above, so the marker is already invisible when it is deleted.
  O(timer).TimerStart(kItemMarkerLife);
}

void common_impl::RestoreAutohide() {
  if (auto* ui = Mod<interface>("interface")) {
    ui->InventoryAutoHideSet(true);
    ui->InventoryClose();
  }
  // Zero marks the restoring as done, so the end of a later item marker does not close the
  // inventory again.
  save_autohide = 0;
  autohide_off_by_hint_ = false;
}

void common_impl::HintShowAnimEnd(const std::string& item) {
  R().scene().Delete("tmr_inv_" + item);
  // Applies only to items with "inv" in their name. The first one to end restores auto-hide, even
  // if other markers are still running.
  if (item.find("inv") != std::string::npos && save_autohide == 1) RestoreAutohide();
  R().scene().Delete("obj_hint_" + item);
  show_hint.items.erase(item);
}

std::optional<std::string> common_impl::CheckScrollSubroomHintPos(const std::string& zz, int orient,
                                                                  const std::string& place) const {
  rt::Scene& scene = R().scene();
  const std::string name = common::GetObjectName(zz).value_or("");
  const std::string back = "spr_" + name + "_back";
  const std::string plane = "obj_" + name + "_background";
  // No answer means that no scrolling is needed or that it cannot be worked out: an object is
  // missing, or orient is neither 1 (sideways) nor 2 (up and down).
  if (!scene.Exists(place) || !scene.Exists(plane) || (orient != 1 && orient != 2)) return std::nullopt;
  const rt::Vec2 size = scene.Exists(back) ? scene.DrawnSize(back) : rt::Vec2{0, 0};
  // The place on the movable plane, also for one held in a group on it (a note's key).
  const rt::Vec2 on_plane = scene.PosIn(place, plane);
  if (orient == 1) {
    const double x = on_plane.x;
    // The plane counts as either at its start, 0, or scrolled. With a back 1400 wide, a place at
    // 700 needs the right button from the start and none once scrolled, as 700 is over 632; a
    // place at 100 needs the left button only when scrolled.
    if (O(plane).X() == 0) {
      if (x > 256) return std::string("obj_int_frame_subroom_frame_button_right");
    } else if (x <= size.x - 768) {
      return std::string("obj_int_frame_subroom_frame_button_left");
    }
  } else {
    const double y = on_plane.y;
    // The same test with y running negative. With a back 1400 high, a place at -700 needs the top
    // button from the start, and one at -100 needs the down button once scrolled, as it is above
    // -632.
    if (O(plane).Y() == 0) {
      if (y < -256) return std::string("obj_int_frame_subroom_frame_button_top");
    } else if (y >= 768 - size.y) {
      return std::string("obj_int_frame_subroom_frame_button_down");
    }
  }
  return std::nullopt;
}

}  // namespace game
