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
  // The stage operation "stage_<k>": builds the list of stage k and hands it to the task panel.
  // False when the scene has no such stage.
  virtual bool Stage(int k) {
    (void)k;
    return false;
  }
  // The scene's own ending in place of the completion dialog, for scenes that have one.
  virtual bool HasWin() const { return false; }
  virtual void win() {}
  // The cheat step of one of the scene's own use elements while the scene is shown in chapter
  // play: a use that writes more than its element (a door of the task panel, which the scene's
  // record keeps) plays as the player's drop plays it, and the answer is true. False leaves the
  // step to the element's replay, as a load replays it.
  virtual bool StepUse(const std::string& element) {
    (void)element;
    return false;
  }

  // Found items stay on the item panel and are later dragged onto the scene.
  bool use_ho_items = false;
  // Task names shown as pictures on the task panel.
  std::vector<std::string> tasks_img;
  // The scene's own use elements, marked done when the scene completes.
  std::vector<std::string> ho_hint_progress_names;
  // A scene of items assembled from parts: the scene pictures of its items, in order.
  std::vector<std::string> items;
  // "alp": the task panel fades its rows at a stage change instead of sliding.
  std::string change_stage_anim_type;
  // The pair scene's two open objects ("" for none), whose icons the task panel shows.
  std::vector<std::string> changed_name = {"", ""};
};

}  // namespace game
