#pragma once
// `int_popup`: the tooltip. One text, a string id with up to five parameters, shows in a frame
// sized to it 0.35 s after it is asked for, growing out of the pointer to a place above (or, near
// the top, below and beside) it within the visible width. The game's own tooltips ("pop_" or
// "inv_" texts) grow out of a fixed point near the bottom centre and hide by themselves.
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/widget.h"

namespace game {

class int_popup : public WidgetCore, public PopupApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_popup";
  static constexpr const char* kRoot = "int_popup";
  static constexpr const char* kLook = "int_popup_impl";
  static constexpr const char* kText = "txt_int_popup";
  static constexpr const char* kTimer = "tmr_int_popup_show";
  // The game tooltips' start point.
  static constexpr rt::Vec2 kGamePoint{512, 645};
  // Width of the pointer when the tooltip goes to its right.
  static constexpr double kPointerW = 32;

  using WidgetCore::Init;

  void Init(double z) override;
  void Destroy() override {}
  // Stores the request and (re)starts the delay; a newer request replaces a waiting one.
  void Show(const std::string& text_id, const std::vector<std::string>& params) override;
  // Drops a waiting request; a shown tooltip disappears, one still appearing does so when its
  // appearance ends.
  void Hide() override;
  void EventAnimEnd(const std::string& event_id) override;

  bool IsHidden() const { return hidden_; }
  double SHOW_TIME = 0.35;

 private:
  struct Request {
    std::string text;
    std::vector<std::string> params;
  };
  void Appear();
  void StartHide();

  bool hidden_ = true;
  bool appearing_ = false;
  bool hide_pending_ = false;
  std::optional<Request> waiting_;
};

}  // namespace game
