#pragma once
// `int_dialog_story`: a part of the story told over a picture the caller names: a line of text, a
// continue area and a skip button (which may be held back for a delay) that call the caller's
// functions. Further lines for the same picture cross-fade the text only.
#include <optional>
#include <string>

#include "game/shared/interface/picture_dialog.h"

namespace game {

class int_dialog_story : public PictureDialog, public DialogStoryApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_story";
  static constexpr const char* kRoot = "int_dialog_story";
  static constexpr const char* kLook = "int_dialog_story_impl";
  static constexpr const char* kText = "txt_int_dialog_story";
  static constexpr const char* kInput = "obj_int_dialog_story_input";
  static constexpr const char* kContinue = "obj_int_dialog_story_continue";
  static constexpr const char* kSkip = "obj_int_dialog_story_skip";
  static constexpr const char* kSkipTimer = "tmr_int_dialog_story_skip";

  using WidgetCore::Init;

  void Init(double z) override;
  void Destroy() override;
  // show_character has no effect.
  void Show(const std::string& text_id, const std::string& object_name, rt::Callback click_func, rt::Callback skip_func,
            double skip_time, int show_character) override;
  // Fades out; ignored without a picture or while already fading out.
  void Hide() override;
  void SkipClick() override;
  void ContinueClick();
  void EventAnimEnd(const std::string& event_id) override;

  const std::string& Picture() const { return object_; }

 private:
  void FinishHide();
  void SkipDelayEnd();
};

}  // namespace game
