#pragma once
// `int_effects_impl`: the look of the effects widget, under which the hint markers hang.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_effects_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_effects_impl";

  void Init() override {}
  // Points the game services' hint marker at one target; the item panel's own pictures ("itm_")
  // get nothing, so the player is pointed at the object in the scene.
  void HoHintShowAnim(const std::string& target_name, double hint_pos_x, double hint_pos_y,
                      const std::string& event_id);
};

}  // namespace game
