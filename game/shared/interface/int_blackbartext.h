#pragma once
// `int_blackbartext`: one line of text on a dark bar. A new text waits for the shown line to fade
// out and then fades in; the line stays until it is clicked, replaced or hidden.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_blackbartext : public WidgetCore, public BlackBarTextApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_blackbartext";
  static constexpr const char* kRoot = "int_blackbartext";
  static constexpr const char* kLook = "int_blackbartext_impl";
  static constexpr const char* kText = "txt_int_blackbartext";

  using WidgetCore::Init;

  void Init(double z) override;
  void Destroy() override;
  void Show(const std::string& text_id, const rt::Value& extended) override;
  // Dismisses the line and drops a text waiting to replace it.
  void Hide() override;
  void MouseDown() { Hide(); }
  void EventAnimEnd(const std::string& event_id) override;

  // Set while a line fades in, is shown, or fades out to make room for the next one.
  bool IsShown() const { return shown_; }
  std::optional<std::string> Waiting() const {
    return waiting_ ? std::optional<std::string>(waiting_->text) : std::nullopt;
  }

 protected:
  // Extension hook for extra display parameters; this game's bar has none.
  virtual void ShowExtended(const std::string& text_id, const rt::Value& extended) {
    (void)text_id;
    (void)extended;
  }

 private:
  struct Request {
    std::string text;
    rt::Value extended;
  };
  void PutUp(const Request& r);
  void StartHide();

  bool shown_ = false;
  std::optional<Request> waiting_;
};

}  // namespace game
