#pragma once
// `ho_lvl3door`: the hidden-object scene of the boarded house door in chapter 3's start street
// ("assets/levels/level3/ho_lvl3door/mod_lvl3door"). Stage 1: twelve objects hidden on five
// posters; a poster falls with its last object. Stage 2: the scene scrolls onto the overgrown
// door, where twelve leaves hide six pairs of insects, lifted two at a time as a memory game.
// The sixth pair opens the door and leads back to the street. Replayed from the extras room.
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_lvl3door : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level3/ho_lvl3door/mod_lvl3door";
  static constexpr const char* kRoom = "ho_lvl3door";
  static constexpr const char* kName = "lvl3door";
  static constexpr const char* kElement = "win_lvl3door";
  static constexpr const char* kExitRoom = "rm_wingswishstreet";
  static constexpr const char* kExitGate = "lvl3door_wingswishstreet";
  static constexpr const char* kStreetGate = "gho_wingswishstreet_lvl3door";
  static constexpr const char* kHomeGate = "grm_wingswishstreet_agonianhome";
  static constexpr const char* kHouseOpen = "spr_wingswishstreet_house_open";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_wingswishstreet_env";
  static constexpr const char* kBack = "obj_lvl3door_back";
  static constexpr const char* kLock = "obj_lvl3door_lock";
  static constexpr const char* kFoundInsects = "obj_lvl3door_found_insects";
  static constexpr const char* kPanelIcons = "obj_lvl3door_panel_icons";
  static constexpr const char* kBranches = "spr_lvl3door_branches";
  static constexpr const char* kLeaves = "obj_lvl3door_leaves";
  static constexpr int kPosters = 5;
  static constexpr int kPairs = 6;
  static constexpr int kStages = 2;
  static constexpr double kScroll = -1366;

  struct PairPos {
    rt::Vec2 first, second, join;
  };
  // The items of each poster, in order.
  static const std::vector<std::vector<std::string>>& PostersItems();
  // The stage-1 rows in panel order.
  static const std::vector<std::string>& Tasks();
  static const std::array<PairPos, kPairs>& ItemsPos();
  // The task object of an item: the sword and the spear are holders of their pictures.
  static std::string FoundObject(const std::string& item);
  static std::string Poster(int n) { return "obj_lvl3door_poster_" + std::to_string(n); }
  static std::string Insect(int k, int n) {
    return "spr_lvl3door_insect" + std::to_string(k) + "_" + std::to_string(n);
  }
  static std::string Closed(int k, int n) { return Insect(k, n) + "_leave_1"; }
  static std::string Lifted(int k, int n) { return Insect(k, n) + "_leave_2"; }
  static std::string Icon(int k, int n) { return Closed(k, n) + "_panel_icon"; }
  static std::string Fly(int k) { return "obj_lvl3door_fly_" + std::to_string(k); }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void HoComplete() override;
  bool Stage(int k) override;
  bool HasWin() const override { return true; }
  void win() override;

  // A click on a stage-1 task object with its task name.
  void ItemFound(const std::string& item);
  // A click on the closed leaf of insect k.n.
  void clk_overlap(int k, int n);

  // Items of each poster, made by Init.
  std::vector<std::vector<std::string>> posters_items;
  std::array<PairPos, kPairs> items_pos{};

 private:
  void FindPressed(const rt::Pointer& p);
  void LeafPressed(const rt::Pointer& p);
  rt::Value* Record();
  int CurrentStage();
  // The saved fields: missing or damaged ones start at their initial values.
  void MakeFields(bool fresh);
  void SettleUncheckedPair(rt::Value& rec);
  void ResetFields();
  std::vector<TaskRecord> stages_task();
  void DrawScene();
  std::pair<int, int> FindPoster(const std::string& item) const;
  bool CheckPoster(int n);
  void RendPoster(int n);
  void check_identity();
  void fly(int k);
  void CreateNewObjects();
  void SetDoubleHint(bool on);
  void ReturnToStreet();

  ho::SceneSnapshot start_, start_pairs_, start_pairs_sh_, start_items_, start_sh_;
  std::vector<int> tasks_sh;
  // A win under way: it runs once per visit.
  bool winning_ = false;
  // A win found due while entering waits for the entry to end.
  bool win_on_open_ = false;
};

}  // namespace game
