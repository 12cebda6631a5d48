#pragma once
// `int_dialog_video`: presents a video (or a frame animation) that the caller plays, with an
// optional input blocker, a skip button offered at once or after a delay, and subtitle lines.
// The caller hides the dialog when its video ends or is skipped.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_video : public WidgetCore, public DialogVideoApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_video";
  static constexpr const char* kRoot = "int_dialog_video";
  static constexpr const char* kLook = "int_dialog_video_impl";
  static constexpr const char* kInput = "obj_int_dialog_video_input";
  static constexpr const char* kSkip = "obj_int_dialog_video_skip";
  static constexpr const char* kSkipLabel = "txt_int_dialog_video_skip";
  static constexpr const char* kSkipTimer = "tmr_int_dialog_video_skip";
  static constexpr const char* kSubtitle = "obj_int_dialog_video_subtitle";
  static constexpr const char* kSubtitleText = "txt_int_dialog_video_subtitle";
  static constexpr double kVideoZ = -1000;

  using WidgetCore::Init;

  void Init(double z) override;
  void Destroy() override;
  // Ignored while a video is shown; asked while one fades out, it shows once that fade has ended.
  void Show(const std::string& video, int input_block, rt::Callback skip, double skip_delay) override;
  // Ignored when no video is shown; during a fade-out it drops the show waiting for its end.
  void Hide() override;
  void EventAnimEnd(const std::string& event_id) override;
  // Runs the skip function once per shown video, never once its fade-out has begun.
  void SkipClick() override;
  // The object shown, none when no video is.
  std::optional<std::string> GetDialogVideoActive() const { return current_; }
  void ShowSubtitle(const std::string& msg, const rt::Value& params) override;
  void HideSubtitle() override;

 private:
  void SkipDelayOver();

  struct WaitingShow {
    std::string video;
    int input_block = 0;
    rt::Callback skip;
    double skip_delay = 0;
  };

  std::optional<std::string> current_;
  rt::Callback skip_;
  bool hiding_ = false;
  bool skipped_ = false;
  std::optional<WaitingShow> waiting_;
};

}  // namespace game
