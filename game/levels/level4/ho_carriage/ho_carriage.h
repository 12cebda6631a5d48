#pragma once
// `ho_carriage`: the hidden-object scene in the father's carriage before the village, in the bonus
// chapter ("assets/levels/level4/ho_carriage/mod_carriage"). Thirteen items on the item panel,
// seven findable at a time: each find lets the next item of the list come onto the panel. Winning
// gives the guard's axe and clears the carriage's gate from the place before the village.
// Replayed from the extras room on "secret", where it rebuilds itself from its Init snapshot.
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/module.h"

namespace game {

class ho_carriage : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_carriage/mod_carriage";
  static constexpr const char* kRoom = "ho_carriage";
  static constexpr const char* kName = "carriage";
  static constexpr const char* kElement = "win_carriage";
  static constexpr const char* kExitRoom = "rm_nearvillage";
  static constexpr const char* kExitGate = "carriage_nearvillage";
  static constexpr const char* kRoomGate = "gho_nearvillage_carriage";
  static constexpr const char* kItemsHub = "obj_carriage_items";
  static constexpr const char* kReward = "inv_guardaxe";
  static constexpr const char* kWinPicture = "spr_carriage_win";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_nearvillage_env";

  struct Row {
    const char* item;
    bool shadow;
  };
  // The item table in panel order; the scene object is "spr_carriage_<item>".
  static const std::vector<Row>& Rows();
  static std::string SceneObject(const std::string& item) { return "spr_carriage_" + item; }
  static std::string PanelPicture(const std::string& item) { return "itm_carriage_" + item; }
  static std::string Shadow(const std::string& item) { return SceneObject(item) + "_shadow"; }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void HoComplete() override;

  // One find; an item outside the table, or one that is not findable now, is traced and ignored.
  void ItemFound(const std::string& item);

  // By item in table order, 1 when the item has a shadow.
  std::vector<int> tasks_sh;

 private:
  void ItemPressed(const rt::Pointer& p);
  // Saved finds that name no item of the table, one twice, or all of them without the win start
  // the scene over: they would delete other objects of the scene or leave an empty panel.
  void CheckRecord();
  void CreateNewObjects();
  ho::SceneSnapshot start_, start_items_, start_sh_;
  // Entered already won: the completion waits for the scene's Open.
  bool complete_on_open_ = false;
};

}  // namespace game
