#pragma once
// `ho_inpicture`: the hidden-object scene inside the painting of the fisherman's house
// ("assets/levels/level1/ho_inpicture/mod_inpicture"). Stage 1: twelve fragments are dragged
// from the tray onto their places, each making the object there findable (its row stays marked
// until then); stage 2: the painting tears and the anchor is found. Winning gives the anchor
// and leaves a hole in the house's painting. Replayed from the extras room on "secret".
#include <map>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_inpicture : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level1/ho_inpicture/mod_inpicture";
  static constexpr const char* kRoom = "ho_inpicture";
  static constexpr const char* kElement = "win_inpicture";
  static constexpr const char* kExitRoom = "rm_fishermanshouse";
  static constexpr const char* kExitGate = "inpicture_fishermanshouse";
  static constexpr const char* kHouseGate = "gho_fishermanshouse_inpicture";
  static constexpr const char* kTray = "obj_inpicture_drag";
  static constexpr const char* kDragLayer = "obj_inpicture_drag_fly";
  static constexpr const char* kAnchorHub = "obj_inpicture_anchor";
  static constexpr const char* kAnchor = "spr_inpicture_anchor";
  static constexpr const char* kAnchorShadow = "spr_inpicture_anchor_sh";
  static constexpr const char* kReward = "inv_anchor";
  static constexpr const char* kWinPicture = "spr_inpicture_win";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_fishermanshouse_env";
  static constexpr int kStages = 2;

  // A stage-1 task: its findable object and the fragment word of its drop.
  struct Task {
    const char* task;
    const char* findable;
    const char* word;
  };
  static const std::vector<Task>& Tasks();
  static std::string Fragment(const Task& t) { return std::string("spr_inpicture_") + t.word + "_drag"; }
  static std::string Target(const Task& t) { return std::string("obj_inpicture_apply_") + t.word; }
  static std::string Part(const Task& t) { return std::string("spr_inpicture_") + t.task + "_2"; }
  static std::string Element(const Task& t) { return std::string("use_ho") + t.word; }
  static std::string Effect(const Task& t) { return std::string("gfx_inpicture_apply_") + t.word; }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void PreClose() override;
  void HoComplete() override;
  bool Stage(int k) override;

  void stage_1() {}
  void stage_2();
  // Lifts a fragment, named without "spr_inpicture_" ("mill_drag").
  void start_drag(const std::string& fragment);
  // The drop of a task's fragment: its placement on its own target, else the wrong-use feedback.
  void UseFragment(const Task& t);
  // A findable object or the anchor was clicked.
  void FindTask(const std::string& object, const std::string& task);

  // The names of the twelve stage-1 tasks, in panel order.
  std::vector<std::string> objects;

 private:
  void InitMarked();
  std::vector<TaskRecord> stages_task();
  void CreateNewObjects();
  void Lifted(const rt::Pointer& p);
  void Dropped(const rt::Pointer& p);
  void Pressed(const rt::Pointer& p);
  const Task* TaskOfFragment(const std::string& fragment) const;
  rt::Value* Record();
  // The current stage, and whether the record holds one.
  int CurrentStage();
  // Per placement element its five objects in restore order.
  std::vector<std::vector<std::string>> actions_;
  ho::SceneSnapshot start_actions_, start_, start_sh_;
  // Each fragment's place in the tray, where a missed drop puts it back.
  std::map<std::string, rt::Vec2> tray_places_;
};

}  // namespace game
