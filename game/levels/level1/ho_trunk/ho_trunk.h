#pragma once
// `ho_trunk`: the hidden-object scene in the opened car trunk on the town square
// ("assets/levels/level1/ho_trunk/mod_trunk"). Twelve items on the item panel, seven findable at
// a time; the rucksack opens once and shows a note; the ball and the kettle only react. Winning
// gives the metalworking saw and clears the trunk's gate from the square. Replayed from the
// extras room on the progress type "secret", where it rebuilds itself from its Init snapshot.
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/module.h"

namespace game {

class ho_trunk : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level1/ho_trunk/mod_trunk";
  static constexpr const char* kRoom = "ho_trunk";
  static constexpr const char* kElement = "win_trunk";
  static constexpr const char* kExitRoom = "rm_square";
  static constexpr const char* kExitGate = "trunk_square";
  static constexpr const char* kItemsHub = "obj_trunk_items";
  static constexpr const char* kReward = "inv_metalworkingsaw";
  static constexpr const char* kWinPicture = "spr_trunk_win";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_square_env";

  struct Row {
    const char* item;
    bool shadow;
  };
  // The item table in panel order; the scene object is "spr_trunk_<item>".
  static const std::vector<Row>& Rows();
  static std::string SceneObject(const std::string& item) { return "spr_trunk_" + item; }
  static std::string PanelPicture(const std::string& item) { return "itm_trunk_" + item; }
  static std::string Shadow(const std::string& item) { return SceneObject(item) + "_sh"; }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override {}
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void HoComplete() override;

  // One find; an item outside the table is traced and ignored.
  void ItemFound(const std::string& item);
  void touch_ball();
  void touch_kettle();
  void touch_zipper();
  // A press on the open note closes it.
  void CloseNote();

  std::vector<int> tasks_sh;

 private:
  void ItemPressed(const rt::Pointer& p);
  void React(const std::string& zone, const std::string& anim, const std::string& sound);
  void CreateNewObjects();
  ho::SceneSnapshot start_, start_items_, start_sh_;
};

}  // namespace game
