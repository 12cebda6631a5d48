#pragma once
// `ho_balcony`: the hidden-object scene of the diary ("assets/levels/level1/ho_balcony/mod_balcony"),
// entered from the inventory wherever the player is. The cover opens, then fourteen stages of one
// task each run over five pages, every third stage turning a page and stages 2 to 13 each
// starting a voice line. Winning gives the amulet and takes the diary away. The scene leads back
// to the room it was entered from (`exitroom` of the "std" record). Replayed on "secret".
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_balcony : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level1/ho_balcony/mod_balcony";
  static constexpr const char* kRoom = "ho_balcony";
  static constexpr const char* kElement = "win_balcony";
  static constexpr const char* kCoverElement = "opn_balcony";
  static constexpr const char* kDefaultExit = "rm_street";
  static constexpr const char* kExitGate = "balcony_street";
  static constexpr const char* kCover = "obj_balcony_cover";
  static constexpr const char* kCoverVideo = "vid_balcony_cover_open";
  static constexpr const char* kFirstRow = "txt_int_taskpanel_task_1";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_17_mus";
  static constexpr int kStages = 14;
  static constexpr int kVoices = 12;

  struct StageRow {
    const char* task;
    int page;
    bool turns;  // the stage turns to its page
  };
  // Stage k is row k - 1.
  static const std::vector<StageRow>& StageRows();
  static std::string TaskObject(const std::string& task) {
    return task == "magic" ? "obj_balcony_magic" : "spr_balcony_" + task;
  }
  static std::string Voice(int k) {
    return "assets/levels/level1/ho_balcony/audio/aud_scott_" + std::to_string(k) + "_voc";
  }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void HoComplete() override;
  bool Stage(int k) override;

  // The cover opens.
  void stage_1();
  // Stages 2 to 14.
  void StageStart(int n);
  void StageTwoTutorial();
  // One find; a task outside the stage table is traced and ignored.
  void ItemFound(const std::string& task);

  // The room the scene leads back to in chapter play: the recorded one when it names a room of the
  // level other than this scene, else the street.
  std::string ExitRoom();

 private:
  void ItemPressed(const rt::Pointer& p);
  void DrawScene();
  std::vector<TaskRecord> stages_task();
  void ChangePage(int page, const std::string& task);
  void CreateNewObjects();
  void BindChapterGate(const std::string& exit);
  void StartVoice(int k);
  void StopVoice(int k);
  rt::Value* Record();
  int CurrentStage();
  int VoiceFlag(int k);
  void SetVoiceFlag(int k);
  bool Japanese();
  void RowFontSize(double size);
  // The voice line last started (0: none).
  int voice_ = 0;
  ho::SceneSnapshot start_, start_sh_, cover_;
};

}  // namespace game
