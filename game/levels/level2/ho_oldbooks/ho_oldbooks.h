#pragma once
// `ho_oldbooks`: the desk of old books on the library's second floor
// ("assets/levels/level2/ho_oldbooks/mod_oldbooks"). Stage 1 lists twelve desk objects; each one
// found lets its key be clicked, and the key flies into its slot in a box. Stage 2 lists the
// secret book, marked until the twelfth key is in and the box has opened. Winning gives the book
// with the secret. Replayed from the extras room on "secret".
#include <map>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_oldbooks : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level2/ho_oldbooks/mod_oldbooks";
  static constexpr const char* kRoom = "ho_oldbooks";
  static constexpr const char* kElement = "win_oldbooks";
  static constexpr const char* kKeysElement = "clk_oldbookskeys";
  static constexpr const char* kExitRoom = "rm_secondfloor";
  static constexpr const char* kExitGate = "oldbooks_secondfloor";
  static constexpr const char* kRoomGate = "gho_secondfloor_oldbooks";
  static constexpr const char* kReward = "inv_bookwithsecret";
  static constexpr const char* kWinPicture = "spr_oldbooks_win";
  static constexpr const char* kBook = "spr_oldbooks_booksecret";
  static constexpr const char* kBookTask = "booksecret";
  static constexpr const char* kBoxClosed = "spr_oldbooks_box_close";
  static constexpr const char* kBoxKeys = "obj_oldbooks_keys_2";
  static constexpr const char* kBoxOpen = "spr_oldbooks_box_open";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_secondfloor_env";
  static constexpr int kKeys = 12;
  static constexpr int kStages = 2;

  struct Task {
    const char* task;
    int stage;
  };
  struct Key {
    const char* key;
    rt::Vec2 from, to;
  };
  // The thirteen tasks in panel order (the book last), the twelve keys in box order.
  static const std::vector<Task>& Tasks();
  static const std::vector<Key>& Keys();
  static std::string TaskObject(const std::string& task) { return "spr_oldbooks_" + task; }
  static std::string KeyOf(const std::string& object) { return object + "_key"; }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void PreClose() override;
  void HoComplete() override;
  bool Stage(int k) override;

  void stage_1() {}
  void stage_2();
  // A listed object found; anything not findable now is traced and ignored.
  void ItemFound(const std::string& item_name, const std::string& task_name);
  // A key clicked; a key that cannot be clicked now is ignored.
  void KeyFound(const std::string& key_name);

  // Not saved: the current stage of the visit, the keys in the box, whether the stage-2 list is up.
  int cur_stage = 1;
  int key_sum = 0;
  bool stage_2_task_is_set = false;

 private:
  void FindPressed(const rt::Pointer& p);
  void KeyPressed(const rt::Pointer& p);
  void DrawScene();
  void KeyFoundEnd(const std::string& key_name, int count);
  void OpenBox();
  std::vector<TaskRecord> stages_task();
  void CreateNewObjects();
  // The saved stage, keys and finds are taken only when they agree as play leaves them; else the
  // scene starts over.
  void CheckRecord();
  void ResetRecord();
  rt::Value* Record();
  // The secret book is among the record's finds.
  bool BookFound();
  int SavedStage();
  const Key* FindKey(const std::string& key) const;
  // The box's opening runs from the twelfth key's landing until it stands open.
  bool box_opening_ = false;
  // The objects the keys change, in restore order.
  std::vector<std::string> actions_;
  ho::SceneSnapshot start_, start_sh_, start_actions_;
};

}  // namespace game
