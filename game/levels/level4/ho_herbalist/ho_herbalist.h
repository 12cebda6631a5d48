#pragma once
// `ho_herbalist`: the herbalist's brew in the bonus chapter ("assets/levels/level4/ho_herbalist/mod_herbalist"),
// entered from the village. Twelve stages of one ingredient each: the herbalist calls each one out
// by a voice line and the panel names it; a click fades its picture out and plays its animation.
// At the twelfth the animations give way to the potion and the jar is asked for. The win gives the
// steaming cup and changes the village's herbalist. Replayed from the extras room on "secret".
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_herbalist : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_herbalist/mod_herbalist";
  static constexpr const char* kRoom = "ho_herbalist";
  static constexpr const char* kName = "herbalist";
  static constexpr const char* kElement = "win_herbalist";
  static constexpr const char* kCallOut = "opn_herbalist";
  static constexpr const char* kExitRoom = "rm_invillage";
  static constexpr const char* kExitGate = "herbalist_invillage";
  static constexpr const char* kVillageGate = "gho_invillage_herbalist";
  static constexpr const char* kVillageHerbalist1 = "anm_invillage_herbalist_1";
  static constexpr const char* kVillageHerbalist2 = "anm_invillage_herbalist_2";
  static constexpr const char* kReward = "inv_steamingcup";
  static constexpr const char* kWinPicture = "spr_herbalist_win";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_invillage_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_17_mus";
  static constexpr const char* kTimer = "tmr_herbalist_timer";
  static constexpr const char* kItemsAnim = "obj_herbalist_items_anim";
  static constexpr const char* kPotion = "spr_herbalist_potion";
  static constexpr int kStages = 12;
  static constexpr double kCallOutDelay = 0.5;
  static constexpr double kFade = 0.3;
  static constexpr double kVoiceFade = 0.5;

  // One stage's ingredient: its task id, whether its picture has a shadow, and the frame its
  // animation shows on a later entry (-1: the jar, whose animation is not kept).
  struct Task {
    const char* task;
    bool shadow;
    int frame;
  };
  static const std::array<Task, kStages>& Tasks();
  static std::string Picture(const std::string& task) { return "spr_herbalist_" + task; }
  static std::string Shadow(const std::string& task) { return Picture(task) + "_shadow"; }
  static std::string Found(const std::string& task) { return "obj_herbalist_" + task; }
  static std::string Anim(const std::string& task) { return "anm_herbalist_" + task; }
  // The voice line of stage s (1 to 12) is number s + 9.
  static std::string Voice(int stage);

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void HoComplete() override;
  bool Stage(int k) override;

  // The first call-out, at the end of the start timer.
  void stage_1();
  // A click on the picture of an ingredient of stages 1 to 11.
  void ItemFound(const std::string& task);
  // A click on the jar of stage 12.
  void JarFound();

 private:
  void PicturePressed(const rt::Pointer& p);
  void JarPressed(const rt::Pointer&) { JarFound(); }
  rt::Value* Record();
  int CurrentStage();
  // The saved record out of range, or finds that disagree with its stage: the scene starts over.
  void CheckRecord();
  void ResetRecord(rt::Value& rec);
  std::vector<TaskRecord> stages_task();
  void CallOut(int stage);
  void Find(const std::string& task);
  void CreateNewObjects();

  ho::SceneSnapshot start_holders_, start_, start_sh_, start_potion_;
  // Entered with its lists done: the completion waits for the scene's Open.
  bool complete_on_open_ = false;
};

}  // namespace game
