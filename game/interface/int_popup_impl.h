#pragma once
// `int_popup_impl`: the look of the tooltip. It grows the widget's root from the start point to
// the end point and shrinks it where it stands.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_popup_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_popup_impl";

  using WidgetImpl::ShowAnim;

  void Init() override;
  void ShowAnim(rt::Vec2 start, rt::Vec2 end, const std::string& event_id);
  void HideAnim(const std::string& event_id) override;

  double OFFSET_POS_X = 20, OFFSET_POS_Y = 20;
  double SHOW_ANIM_TIME = 0.2;
  double HIDE_ANIM_TIME = 0.2;

 private:
  void Ended(const std::string& event_id);
};

}  // namespace game
