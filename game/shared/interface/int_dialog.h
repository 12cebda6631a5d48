#pragma once
// `int_dialog`: the plain dialog, one text in a frame sized to it; a press closes it.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog : public WidgetCore, public DialogApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_dialog";
  static constexpr const char* kRoot = "int_dialog";
  static constexpr const char* kLook = "int_dialog_impl";
  static constexpr const char* kText = "txt_int_dialog";

  using WidgetCore::Init;

  void Init(double z) override;
  void Show(const std::string& text_id, double x, double y, const rt::Value& extended) override;
  // Fades out whether or not the dialog is shown.
  void Hide(const rt::Value& extended) override;
  void MouseDown() { Hide(rt::Value()); }
  void EventAnimEnd(const std::string& event_id) override;
};

}  // namespace game
