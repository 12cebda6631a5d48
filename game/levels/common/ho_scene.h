#pragma once
// What a hidden-object scene module ("ho_<name>") offers the game services and the interface
// besides its room hooks. A scene module derives from it beside GameModule.
#include <string>
#include <vector>

namespace game {

class ho_scene {
 public:
  virtual ~ho_scene() = default;
  // Runs once per completion of the scene: at the last find of a single list, or when the list
  // of the last stage is finished.
  virtual void HoComplete() = 0;
  // Found items stay on the item panel and are later dragged onto the scene.
  bool use_ho_items = false;
  // Task names shown on the task panel as pictures instead of words.
  std::vector<std::string> tasks_img;
  // "alp": the task panel fades its rows at a stage change instead of sliding.
  std::string change_stage_anim_type;
};

}  // namespace game
