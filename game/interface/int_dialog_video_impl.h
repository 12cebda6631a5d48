#pragma once
// `int_dialog_video_impl`: the look of the video dialog: the root's fade, the skip button placed
// for wide screens and its highlight, and the subtitle line's fade.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_video_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_video_impl";
  static constexpr const char* kSkipFocus = "txt_int_dialog_video_skip_focus";
  static constexpr const char* kSkipTextFocus = "txt_int_dialog_video_skip_text_focus";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

  void Init() override;
  void WideScreenUpdate() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void SkipShowAnim(const std::string& event_id);
  void SubtitleShowAnim(const std::string& event_id);
  void SubtitleHideAnim(const std::string& event_id);
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();

  double SKIP_POS_X = 465;
  double SHOW_ANIM_TIME = 0.6;
  double SUBTITLE_SHOW_ANIM_TIME = 0.3;
  double SKIP_MOUSE_OVER_ANIM_TIME = 0.3;
  double SKIP_SHOW_ANIM_TIME = 0.3;

 private:
  rt::Callback End(const std::string& event_id);
  void SubtitleFade(double to, const std::string& event_id);
  void SkipFocusFade(bool in);
};

}  // namespace game
