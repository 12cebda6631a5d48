#pragma once
// `int_blackbartext_impl`: the look of the black-bar text; its alpha fades.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_blackbartext_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_blackbartext_impl";
  static constexpr const char* kLook = "int_blackbartext_impl";
  static constexpr const char* kClickArea = "obj_int_blackbartext_transpanent";
  static constexpr const char* kText = "txt_int_blackbartext";
  // The click area: the text's width plus a margin, at most the span between the bar's buttons.
  static constexpr double kClickMargin = 40;
  static constexpr double kClickMaxWidth = 620;
  static constexpr double kClickHeight = 56;

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void WideScreenUpdate() override {}
  // Under a full-screen cover the line takes no press: a press there belongs to the cover, and
  // the line stays to be read once the cover is gone.
  void SetCovered(bool covered);
  // Where the line lies over a window, the tutorial's bubble (which holds every click beside it)
  // or a room's exit or gate, the press is theirs: they stand above the line.
  bool GivesWayTo(const std::string& beneath) const;

  double SHOW_ANIM_TIME = 0.3;
  double HIDE_ANIM_TIME = 0.3;

 private:
  void Fade(double from, double to, double time, const std::string& event_id);
};

}  // namespace game
