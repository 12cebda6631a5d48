#pragma once
// What a hidden-object scene module ("ho_<name>") offers the game services and the interface
// besides its room hooks. A scene module derives from it beside GameModule.
#include <string>

namespace game {

class ho_scene {
 public:
  virtual ~ho_scene() = default;
  // Runs once per completion of the scene: at the last find of a single list, or when the list
  // of the last stage is finished.
  virtual void HoComplete() = 0;
  // Found items stay on the item panel and are later dragged onto the scene.
  bool use_ho_items = false;
};

}  // namespace game
