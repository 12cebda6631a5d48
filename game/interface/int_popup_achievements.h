#pragma once
// `int_popup_achievements`: a framed tooltip of one or more entries (a header line and an optional
// description line, each in its colour) that grows out of the pointer to a place kept on screen
// and shrinks away when hidden. interface_impl times the request and the hide.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_popup_achievements : public SceneDepthWidget, public PopupAchievementsApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_popup_achievements";
  static constexpr const char* kRoot = "int_popup_achievements";
  static constexpr const char* kFrame = "grd_int_popup_achievements";
  static constexpr const char* kHub = "obj_int_popup_achievements_hub";
  static constexpr const char* kHeaderTemplate = "txt_int_popup_achievements_1_default";
  static constexpr const char* kDescriptionTemplate = "txt_int_popup_achievements_2_default";
  static constexpr const char* kTimer = "tmr_int_popup_achievements_show";
  static constexpr double kAnimTime = 0.2;
  static constexpr double GRID_CORNER_W = 50, GRID_CORNER_H = 22, GRID_MID_W = 2, GRID_MID_H = 2;

  static std::string Header(size_t i) { return "txt_int_popup_achievements_header_" + std::to_string(i); }
  static std::string Description(size_t i) { return "txt_int_popup_achievements_description_" + std::to_string(i); }

  using SceneDepthWidget::Init;
  void Init() override;
  void Show() override;
  void ShowAnim(rt::Vec2 from, rt::Vec2 to, const std::string& event_id);
  void HideAnim(const std::string& event_id) override;
  void EventAnimEnd(const std::string& event_id) override;
  bool IsAppearing() const override { return appearing_; }

 private:
  // Lays out the entries in the holder; answers the frame's width and height.
  rt::Vec2 Layout();
  void MakeLine(const std::string& name, const std::string& from_template);
  bool appearing_ = false;
};

}  // namespace game
