// Hint effects: the marker over the place a hint points at.
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

void common_impl::HintShowPlace(const std::string& place, const std::string& element, bool dbl) {
  (void)element;
  static constexpr const char* kLayer = "int_effects_impl";
  if (!R().scene().Exists(place) || !R().scene().Exists(kLayer)) return;
  const std::string room = cmn().current_zz.value_or(GetCurrentRoom(R()));
  const std::string marker = "obj_hint_place_" + room + (dbl ? "_double_hint" : "");
  if (R().scene().Exists(marker)) return;
  R().scene().Create(marker, kLayer, rt::Kind::Plain);
  const rt::Vec2 at = R().scene().PosIn(place, kLayer);
  O(marker).SetZ(555).SetPos(at.x, at.y).SetData("place", place);
  O(marker).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {2, 0, {1}}, {kHintMarkerTime, 0, {0}}},
                    Safe([this, marker] { R().scene().Delete(marker); }));
}

}  // namespace game
