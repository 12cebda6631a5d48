#pragma once
// `int_pause_impl`: the look of the pause overlay. While it is shown the top layer and the
// flight layer are transparent.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_pause_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_pause_impl";
  static constexpr double kHideTime = 0.3;

  void Init() override {}
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;

 private:
  void HideEnded(const std::string& event_id);
};

}  // namespace game
