#pragma once
// `int_taskheader`: the strip with the tasks and inventory tabs that rises at the foot of the field
// while a hidden-object scene shows its task list. The chosen tab decides which of the task panel
// and the inventory bar lies above the other, and whether the bar takes input.
#include <optional>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_taskheader : public WidgetCore, public TaskHeaderApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_taskheader";
  static constexpr const char* kRoot = "int_taskheader";

  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  // Rises on the tasks tab; the header takes input once it stands.
  void Show() override;
  // Drops below the field; at the end the bar gets its input back.
  void Hide() override;
  // A press on a tab: "inventory" or "taskpanel"; only while shown.
  void MouseDown(const std::string& tab);
  void EventAnimEnd(const std::string& event_id) override;

  // "hide", "show" or "hiding".
  const std::string& GetState() const { return m_state; }
  bool IsTask() const { return is_task; }

 private:
  void ToTaskTab();
  void ToInventoryTab();
  void SetBarInput(bool on);

  std::string m_state = "hide";
  bool is_task = true;
};

}  // namespace game
