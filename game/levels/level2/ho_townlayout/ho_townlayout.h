#pragma once
// `ho_townlayout`: the town model in the library ("assets/levels/level2/ho_townlayout/mod_townlayout").
// Seven tools are found into the item panel and stay there until dragged onto their places on
// the model, each freeing a missing part (the brush only after the paint); the six parts are
// dragged onto their places, and the sixth moves the moon. Winning gives the moon. Every use and
// placement is a progress element whose step is replayed when a loaded level enters the scene.
// Replayed from the extras room on "secret".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/module.h"

namespace game {

class ho_townlayout : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level2/ho_townlayout/mod_townlayout";
  static constexpr const char* kRoom = "ho_townlayout";
  static constexpr const char* kElement = "win_townlayout";
  static constexpr const char* kExitRoom = "rm_library";
  static constexpr const char* kExitGate = "townlayout_library";
  static constexpr const char* kLibraryGate = "gho_library_townlayout";
  static constexpr const char* kReward = "inv_moon";
  static constexpr const char* kWinPicture = "spr_townlayout_win";
  static constexpr const char* kWinAnim = "anm_townlayout_win";
  static constexpr const char* kBlockTimer = "tmr_townlayout_blockbbt";
  static constexpr const char* kItemsHub = "obj_townlayout_items";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_librari_env";

  enum class Motion { Frames, Lense, Ship };
  struct Tool {
    const char* tool;
    const char* element;
    const char* sound;
    Motion motion;
    bool shadow;
  };
  struct Part {
    const char* part;
    const char* element;
    const char* dragged;
    const char* home;
  };
  // The tools in panel order, the parts in their table's order.
  static const std::vector<Tool>& Tools();
  static const std::vector<Part>& Parts();
  static std::string SceneObject(const std::string& tool) { return "spr_townlayout_" + tool; }
  static std::string PanelItem(const std::string& tool) { return "itm_townlayout_" + tool; }
  static std::string Place(const std::string& name) { return "obj_townlayout_use_" + name; }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  // Nothing to prepare: the scene has no stages; a saved record that cannot come from play is
  // put back to the scene's start.
  void Load() override;
  void PreOpen() override;
  void PreClose() override;
  void HoComplete() override;

  // A tool found in the scene; a name outside the tool table is traced and ignored.
  void ItemFound(const std::string& tool);
  // A tool's panel item dropped: its use on its own place, else the wrong-use feedback.
  void UseTool(const std::string& tool);
  // A freed part dropped: its placement on its own place, else the wrong-use feedback.
  void UsePart(const std::string& part);
  // A part's drag begins; the name is the dragged object's without "spr_townlayout_".
  void StartDragItemsOnHo(const std::string& obj_name);
  void StartDragItemWallOnHo();
  void start_drag_event();
  void end_drag_event();
  bool checkFindObject(const std::string& name);

  // The order in which the drag hooks walk the panel items.
  std::vector<std::string> array_name_item;
  std::vector<int> tasks_sh;

 private:
  void Pressed(const rt::Pointer& p);
  void ToolDropped(const rt::Pointer& p);
  void PartDropped(const rt::Pointer& p);
  void PartLifted(const rt::Pointer& p);
  void WallLifted(const rt::Pointer& p);
  void DragStarted(const rt::Pointer& p);
  void PlayToolMotion(const Tool& t, rt::Callback done);
  void CheckWin();
  void CreateNewObjects();
  // Registers each element's step for the scene's room; a step acts only while its element is
  // done, so a reset replay record never replays it.
  void InitSteps();
  // The saved lists of found tools are taken only when they name the scene's tools, each once.
  void CheckRecord();
  rt::Value* Record();
  const Tool* FindTool(const std::string& tool) const;
  const Part* FindPart(const std::string& part) const;
  // Per element, the objects its step deletes or changes, in restore order.
  std::vector<std::pair<std::string, std::vector<std::string>>> actions_;
  // Where a part lay when its drag began, to put it back after a miss.
  std::map<std::string, rt::Vec2> drag_from_;
  ho::SceneSnapshot start_, start_sh_, start_items_, start_items2_, start_actions_;
};

}  // namespace game
