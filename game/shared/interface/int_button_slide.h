#pragma once
// The logic that the info and reset buttons share: a puzzle button that slides in from the right
// edge while a puzzle is open and reports its click with its own game event.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class SlideButton : public WidgetCore {
 public:
  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  void EventAnimEnd(const std::string& event_id) override;
  // Sends the button's game event.
  void MouseDown();

 protected:
  SlideButton(std::string kind, std::string event) : kind_(std::move(kind)), event_(std::move(event)) {}
  void ShowButton();
  void HideButton();
  std::string Root() const { return "int_button_" + kind_; }

 private:
  std::string kind_;
  std::string event_;
};

}  // namespace game
