#pragma once
// `ho_fathersnotes`: the hidden-object scene on the father's desk in the study, in the bonus
// chapter ("assets/levels/level4/ho_fathersnotes/mod_fathersnotes"). Twelve stages of one task
// each: on the odd ones the panel shows the picture of a missing part that is dragged onto its
// place, on the even ones an object is named and clicked; the last is the ring, whose find opens
// a box. Winning gives the second royal coat of arms, sets the next global task and clears the
// study's gate. Replayed from the extras room on "secret".
#include <map>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_fathersnotes : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_fathersnotes/mod_fathersnotes";
  static constexpr const char* kRoom = "ho_fathersnotes";
  static constexpr const char* kName = "fathersnotes";
  static constexpr const char* kElement = "win_fathersnotes";
  static constexpr const char* kChapterProgress = "ext";
  static constexpr const char* kExitRoom = "rm_study";
  static constexpr const char* kExitGate = "fathersnotes_study";
  static constexpr const char* kRoomGate = "gho_study_fathersnotes";
  static constexpr const char* kReward = "inv_royalcoatofarms2";
  static constexpr const char* kWinPicture = "spr_fathersnotes_win";
  static constexpr const char* kMarker = "gfx_fathersnotes_use";
  static constexpr const char* kPictureHub = "obj_fathersnotes_tasks_img";
  static constexpr const char* kRing = "spr_fathersnotes_ring";
  static constexpr const char* kRingTask = "ring";
  static constexpr const char* kBoxClosed = "spr_fathersnotes_box_close";
  static constexpr const char* kBoxOpen = "spr_fathersnotes_box_open";
  // The study's own ambience, which goes on in the scene.
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_advisorsoffice_env";
  static constexpr int kGlobalTask = 16;
  static constexpr int kStages = 12;

  struct StageRow {
    const char* task;
    bool picture;                     // a picture stage: the panel's picture is dragged onto the place
    std::vector<const char*> others;  // the task's other objects, below its object in the scene
    bool shadow;                      // the task object has a shadow "<object>_shadow"
    double marker_x, marker_y;
  };
  // Stage k is row k - 1.
  static const std::vector<StageRow>& StageRows();
  static const std::vector<ho::StageTask>& StageTasks();
  static std::string Object(const std::string& task) { return "spr_fathersnotes_" + task; }
  static std::string Picture(const std::string& task) { return Object(task) + "_task_img"; }
  static std::string Completed(const std::string& task) { return Object(task) + "2"; }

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
  // A click on the ring, the last stage's object.
  void RingFound();
  // The drop of the shown stage's picture onto its place; a drop off its place changes nothing.
  void ItemUse(const std::string& object, const std::string& task);

  // The progress type of the visit: "ext" or "secret" (Close runs after a replay has gone back
  // to the story's type).
  std::string cur_progress = kChapterProgress;
  // By stage 1 to 11, the picture task of an odd stage, "" on an even one.
  std::vector<std::string> tsk_images;
  // By task in stage order, 1 when the task object has a shadow.
  std::vector<int> tasks_sh;

 private:
  void FindPressed(const rt::Pointer& p);
  void RingPressed(const rt::Pointer& p);
  void PictureDropped(const rt::Pointer& p);
  std::vector<TaskRecord> stages_task();
  rt::Value* Record(const std::string& type);
  rt::Value* Record();
  int CurrentStage(const std::string& type);
  int CurrentStage();
  // A saved record whose stage is out of range or disagrees with its finds starts the scene over.
  void CheckRecord();
  void ShowBoxOpen();
  void PlacementEnded(unsigned visit, const std::string& object, const std::string& task);
  // A placement cut short by leaving the scene: the picture waits in its row again.
  void StopPlacement();

  ho::SceneSnapshot start_, start_sh_, start_items_;
  // Where each picture lies in its holder, for its way back after a missed drop.
  std::map<std::string, rt::Vec2> picture_pos_;
  // Counts the scene's closings: the end of a placement begun in an earlier visit does nothing.
  unsigned visit_ = 0;
  // The task whose placed part is fading in, "" for none.
  std::string placing_;
  // Entered with its stages done: the completion waits for the scene's Open.
  bool complete_on_open_ = false;
};

}  // namespace game
