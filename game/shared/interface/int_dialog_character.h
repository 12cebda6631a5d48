#pragma once
// `int_dialog_character`: a speaking character: a portrait the caller names, a framed text of
// fixed size, a continue area and a skip button that call the caller's functions. A further line
// for the same portrait fades the frame out, changes the text and fades it back in.
#include <optional>
#include <string>

#include "game/shared/interface/picture_dialog.h"

namespace game {

class int_dialog_character : public PictureDialog, public DialogCharacterApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog_character";
  static constexpr const char* kRoot = "int_dialog_character";
  static constexpr const char* kLook = "int_dialog_character_impl";
  static constexpr const char* kText = "txt_int_dialog_character";
  static constexpr const char* kFrame = "grd_int_dialog_character";
  static constexpr const char* kInput = "obj_int_dialog_character_input";
  static constexpr const char* kContinue = "obj_int_dialog_character_continue";
  static constexpr const char* kSkip = "obj_int_dialog_character_skip";

  using WidgetCore::Init;

  void Init(double z) override;
  void Destroy() override;
  void Show(const std::string& text_id, const std::string& object_name, rt::Callback click_func, rt::Callback skip_func,
            double pos_x, double pos_y) override;
  // The same with an optional frame position: a missing one keeps where the frame stands.
  void ShowAt(const std::string& text_id, const std::string& object_name, rt::Callback click_func,
              rt::Callback skip_func, std::optional<double> pos_x, std::optional<double> pos_y);
  // Fades out; ignored without a portrait or while already fading out.
  void Hide() override;
  void SkipClick() override;
  void ContinueClick();
  void EventAnimEnd(const std::string& event_id) override;

  const std::string& Portrait() const { return object_; }

 private:
  void LayOut(const std::string& text_id);
  void FinishHide();

  std::optional<double> x_, y_;
};

}  // namespace game
