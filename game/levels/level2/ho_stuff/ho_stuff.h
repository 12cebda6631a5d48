#pragma once
// `ho_stuff`: the hidden-object scene in the chest of the guard station
// ("assets/levels/level2/ho_stuff/mod_stuff"). Twelve stages of one task each: on the odd ones
// the panel shows a picture that is dragged onto its place in the chest, on the even ones an
// object is named and clicked. Twelve lights count the stages done. Winning gives the fardel and
// clears the chest's gate from the guard station. Replayed from the extras room on "secret".
#include <map>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_stuff : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level2/ho_stuff/mod_stuff";
  static constexpr const char* kRoom = "ho_stuff";
  static constexpr const char* kElement = "win_stuff";
  static constexpr const char* kExitRoom = "rm_securityguardstation";
  static constexpr const char* kExitGate = "stuff_securityguardstation";
  static constexpr const char* kStationGate = "gho_securityguardstation_stuff";
  static constexpr const char* kChestClutter = "spr_securityguardstation_chest_ho_objects";
  static constexpr const char* kReward = "inv_fardel";
  static constexpr const char* kWinPicture = "spr_stuff_win";
  static constexpr const char* kMarker = "gfx_stuff_use";
  static constexpr const char* kPictureHub = "obj_stuff_tasks_img";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_securityguardstation_env";
  static constexpr int kStages = 12;

  struct StageRow {
    const char* task;
    bool picture;  // a picture stage: the panel's picture is dragged onto the place
    double marker_x, marker_y;
  };
  // Stage k is row k - 1.
  static const std::vector<StageRow>& StageRows();
  static const std::vector<ho::StageTask>& StageTasks();
  static std::string Place(const std::string& task) { return "spr_stuff_" + task; }
  static std::string Picture(const std::string& task) { return Place(task) + "_task_img"; }
  static std::string Completed(const std::string& task) { return Place(task) + "2"; }
  static std::string Light(int n) { return "spr_stuff_light_" + std::to_string(n); }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void HoComplete() override;
  bool Stage(int k) override;

  // A click on the object of a find stage; anything but the shown stage's object is ignored.
  void ItemFound(const std::string& object, const std::string& task);
  // The drop of the shown stage's picture; a drop off its place changes nothing but the sound.
  void ItemUse(const std::string& place, const std::string& task);

  // The progress type of the visit: "std" or "secret".
  std::string cur_progress = "std";
  // By stage, the picture task of that stage or "" on a find stage (stage 12 needs none).
  std::vector<std::string> tsk_images;
  // By task in stage order, 1 when the first object of its group has a shadow.
  std::vector<int> tasks_sh;

 private:
  void FindPressed(const rt::Pointer& p);
  void PictureDropped(const rt::Pointer& p);
  std::vector<TaskRecord> stages_task();
  void ShowCompletedForms();
  void LightUp(int n);
  // The saved record is taken as it stands only when its stage and finds agree; else the scene
  // starts over.
  void CheckRecord();
  rt::Value* Record(const std::string& type);
  rt::Value* Record();
  int CurrentStage(const std::string& type);
  int CurrentStage();
  ho::SceneSnapshot start_, start_sh_, start_items_;
  // Where each picture lies in its holder, for its way back after a missed drop.
  std::map<std::string, rt::Vec2> picture_pos_;
  // Entered with its stages done: the completion waits for the scene's Open.
  bool complete_on_open_ = false;
};

}  // namespace game
