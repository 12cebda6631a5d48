#pragma once
// `ho_inlair`: the lair of the bonus chapter ("assets/levels/level4/ho_inlair/mod_inlair"), entered
// from the forest glade. Stage 1: twelve objects behind the four doors of the task panel; an acorn
// dragged onto its door's silhouette opens the door, the column's third find uncovers the door's
// item, and the four items dragged onto the tree begin stage 2: the bag opens on the bottle. The
// win gives the magic water vial and clears the glade's view of the lair. Replayed from the extras
// room on "secret".
#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_inlair : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_inlair/mod_inlair";
  static constexpr const char* kRoom = "ho_inlair";
  static constexpr const char* kName = "inlair";
  static constexpr const char* kElement = "win_inlair";
  static constexpr const char* kExitRoom = "rm_forestglade";
  static constexpr const char* kExitGate = "inlair_forestglade";
  static constexpr const char* kGladeGate = "gho_forestglade_inlair";
  static constexpr const char* kReward = "inv_magicwatervial";
  static constexpr const char* kWinPicture = "spr_inlair_win";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_inlair_env";
  static constexpr const char* kGladeEnv = "assets/levels/common/audio/audio4/aud_forestglade_env";
  static constexpr const char* kTreePlace = "obj_inlair_use_lvl4hotree";
  static constexpr const char* kBagCover = "spr_inlair_bag_cover";
  static constexpr const char* kBottle = "spr_inlair_bottle";
  static constexpr int kStages = 2;
  static constexpr int kDoors = 4;
  static constexpr int kRows = 12;
  static constexpr int kGlobalTask = 20;
  static constexpr double kTreeFade = 0.3;
  static constexpr double kBagFade = 0.5;
  static constexpr double kSlotPoll = 0.1;
  static constexpr int kSlotTries = 100;

  struct Task {
    const char* task;
    bool shadow;
  };
  // The twelve rows of stage 1 in panel order, then the bottle.
  static const std::array<Task, kRows + 1>& Tasks();
  static std::string Object(const std::string& task) { return "spr_inlair_" + task; }
  static int DoorOfRow(int row) { return ((row - 1) % kDoors) + 1; }
  static std::string Acorn(int n) { return "spr_inlair_acorn" + std::to_string(n); }
  static std::string Silhouette(int n) { return "spr_inlair_panel_doors_sil_" + std::to_string(n); }
  static std::string DoorItem(int n) { return "spr_inlair_panel_doors_itm_" + std::to_string(n); }
  static std::string TreePart(int n) { return "spr_inlair_tree" + std::to_string(n); }
  static std::string AcornElement(int n) { return "use_lvl4hoacorn" + std::to_string(n); }
  static std::string TreeElement(int n) { return "use_lvl4hotree" + std::to_string(n); }
  static std::string Cover(int layer, int door) {
    return "spr_int_taskpanel_panel_doors_" + std::to_string(layer) + std::to_string(door);
  }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void PreClose() override;
  void Close() override;
  void HoComplete() override;
  bool Stage(int k) override;

  void stage_1() {}
  void stage_2();
  // A click on a task object.
  void ItemFound(const std::string& object, const std::string& task);
  // The drop of acorn n (1 to 4) and of door item n.
  void UseAcorn(int n);
  void UseTree(int n);
  // The cheat step of an acorn's or a door item's use: the door opens, or the door's column is
  // found and its item goes onto the tree, as the player's drops play them.
  bool StepUse(const std::string& element) override;

  // The progress type of the current visit: Close runs after a replay has set the story's back.
  std::string cur_progress = "ext";

 private:
  void Pressed(const rt::Pointer& p);
  void DragStarted(const rt::Pointer& p);
  template <int N>
  void AcornDropped(const rt::Pointer&) {
    UseAcorn(N);
  }
  template <int N>
  void TreeDropped(const rt::Pointer&) {
    UseTree(N);
  }
  void InitMarked();
  rt::Value* Record(const std::string& type);
  rt::Value* Record();
  int CurrentStage();
  bool Done(const std::string& type, const std::string& element);
  // The saved record out of range, or door states, uses and finds that disagree: the scene starts over.
  void CheckRecord();
  std::vector<TaskRecord> stages_task();
  void JapaneseRows();
  // The dragged object back under its former parent where it was dropped.
  void PutBack(const std::string& object);
  // A missed drop: the object goes back where it lay before its drag.
  void SendHome(const std::string& object);
  // Ends a door opening, a tree part's fade or the bag's opening cut short by leaving.
  void FinishPending();
  // The uses' own plays, after their drops' tests.
  void OpenDoor(int n);
  void PlaceOnTree(int n);
  void StepTree(int n);
  // Places door item n once its slot takes it, polled a while.
  void PlaceWhenReady(int n, unsigned visit, int tries);
  void AcornOpened(int n);
  void TreePlaced(int n);
  void BagOpened();
  void CreateNewObjects();

  std::vector<std::vector<std::string>> actions_;
  ho::SceneSnapshot start_, start_sh_, start_actions_;
  std::map<std::string, rt::Vec2> homes_;
  // Counts the scene's closings: an end begun in an earlier visit does nothing.
  unsigned visit_ = 0;
  int opening_acorn_ = 0, placing_tree_ = 0;
  bool opening_bag_ = false;
  // Entered with its lists done: the completion waits for the scene's Open.
  bool complete_on_open_ = false;

 public:
  void Open() override { ho::ShowWaitingCompletion(*this, complete_on_open_); }
};

}  // namespace game
