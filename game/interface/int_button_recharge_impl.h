#pragma once
// The look that the hint and skip buttons share: the ready group, the recharge group with its
// start clip and its 2700-frame recharge video stepped every 0.03 s, the fades, the hover glow and
// the normal or hints-off face.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class RechargeButton;

class RechargeButtonLook : public WidgetImpl {
 public:
  static constexpr int RELOAD_ANIM_FRAME_COUNT = 2700;
  static constexpr double SHOW_ANIM_TIME = 0.3;
  static constexpr double BUTTON_MOUSE_OVER_ANIM_TIME = 0.3;

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  // The ready look.
  virtual void ChangeToStatic();
  // The recharge look; is_begin plays the start clip first.
  void ChangeToReload(bool is_begin);
  // The face by the profile's mode (the flag of the message is not used).
  void SetHardcore(bool is_hardcore);
  void MouseEnterAnim();
  void MouseLeaveAnim();

 protected:
  // kind: "hint" or "skip"; hover_pc_only: no hover look on phones and tablets.
  RechargeButtonLook(std::string kind, bool hover_pc_only) : kind_(std::move(kind)), hover_pc_only_(hover_pc_only) {}
  std::string Obj(const std::string& suffix) const { return "obj_int_button_" + kind_ + "_" + suffix; }
  std::string Vid(const std::string& suffix) const { return "vid_int_button_" + kind_ + "_" + suffix; }
  std::string Root() const { return "int_button_" + kind_; }
  RechargeButton* Logic() const;
  // Hides, or shows, an object and switches it off, or on.
  void Switch(const std::string& object, bool on);
  // Stops what runs of the recharge look (start clip and frame step).
  void StopRecharge();
  const std::string& Kind() const { return kind_; }

 private:
  void ReloadAnim(bool is_first);
  void Fade(const std::string& event_id, double from, double to);

  std::string kind_;
  bool hover_pc_only_;
};

}  // namespace game
