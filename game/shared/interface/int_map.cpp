/*
 * Opens and closes the map in two steps: Show or Close changes is_in_map at once and starts a
 * fade, and EventAnimEnd finishes the job when the look reports the fade's end. event_anim_end
 * holds the one end still awaited, so an opening and a closing can overtake each other. While a
 * fade runs, the look takes no input and kInput takes it instead.
 */
#include "game/shared/interface/int_map.h"

#include "game/interface/int_map_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

int int_map::InMap() const {
  auto* impl = Mod<common_impl>("common_impl");
  return impl ? impl->is_in_map : 0;
}

void int_map::SetInMap(int value) const {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->is_in_map = value;
}

void int_map::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation("map");
  O(kRoot).Attach(rt::Scene::kInterface).SetZ(pos_z);
  if (R().scene().Exists(kLook)) R().scene().Detach(kLook);
  event_anim_end.clear();
  SubscribeScreenChange("map");
}

void int_map::Show() {
  if (InMap() == 1) return;
  auto* look = Mod<int_map_impl>(kLook);
  if (!look || !R().scene().Exists(kLook)) return;
  O(kLook).Attach(kRoot);
  // Phones and tablets dropped the graphics at the last close; attaching loads them again.
  if (rt::Object* raw = O(kLook).Raw()) raw->graphics_loaded = true;
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  O(kLook).SetInput(false);
  O(kInput).SetInput(true);
  // Set before the fade, so a second Show returns at its first line and a Close can cut in while
  // the map is still fading in.
  SetInMap(1);
  // A closing overtaken by this opening never completes.
  event_anim_end.erase("hide");
  event_anim_end["show"] = rt::Value::object();
  look->ShowAnim("show");
}

void int_map::Close() {
  if (InMap() != 1) return;
  SetInMap(0);
  O(kLook).SetInput(false);
  O(kInput).SetInput(true);
  event_anim_end.erase("show");
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_map_impl>(kLook)) look->HideAnim("hide");
  else EventAnimEnd("hide");
}

void int_map::EventAnimEnd(const std::string& event_id) {
  // An id with no entry belongs to a fade that was overtaken or has already been handled; acting
  // on it would, for example, hide a map just reopened.
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    O(kLook).SetInput(true);
    O(kInput).SetInput(false);
    O(int_map_impl::kClose).SetInput(true);
  } else if (event_id == "hide") {
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
    O(kInput).SetInput(false);
    if (R().scene().Exists(kLook)) R().scene().Detach(kLook);
    if (R().device().IsMobile()) {
      if (rt::Object* raw = O(kLook).Raw()) raw->graphics_loaded = false;
      R().device().Request("release_unused_resources");
    }
  }
}

}  // namespace game
