/*
 * Passes a hint's target name to common_impl for marking, and ignores the position and the event
 * id.
 */
#include "game/interface/int_effects_impl.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"

namespace game {

void int_effects_impl::HoHintShowAnim(const std::string& target_name, double hint_pos_x, double hint_pos_y,
                                      const std::string& event_id) {
  (void)hint_pos_x;
  (void)hint_pos_y;
  (void)event_id;
  // A name without a prefix compares as empty and so is still marked.
  if (common::GetObjectPrefix(target_name).value_or("") == "itm") return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->HintShowPlace(target_name);
}

}  // namespace game
