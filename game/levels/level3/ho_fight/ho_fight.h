#pragma once
// `ho_fight`: the hidden-object scene of the guards' attack at the source of life in chapter 3
// ("assets/levels/level3/ho_fight/mod_fight"). Stages 1 to 4 ask for three pictograms each, shown
// as pictures on the task panel; each change of stage plays one exchange of blows between a guard
// and the lead. After the fourth the guards fall, the glasses drop out and stage 5 asks for them.
// The win gives the broken glasses, reopens the town on the map and shows the beaten guards in the
// source of life. Replayed from the extras room on "secret".
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_fight : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level3/ho_fight/mod_fight";
  static constexpr const char* kRoom = "ho_fight";
  static constexpr const char* kName = "fight";
  static constexpr const char* kElement = "win_fight";
  static constexpr const char* kExitRoom = "rm_sourceoflife";
  static constexpr const char* kExitGate = "fight_sourceoflife";
  static constexpr const char* kSourceGate = "gho_sourceoflife_fight";
  static constexpr const char* kSourceGuardsEnd = "obj_sourceoflife_guards_end";
  static constexpr const char* kReward = "inv_brokenglasses";
  static constexpr const char* kWinPicture = "spr_fight_win";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_sourceoflife_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/audio3/aud_ho_fight_mus";
  static constexpr const char* kGlasses = "spr_fight_glasses";
  static constexpr const char* kGlassesShadow = "spr_fight_glasses_sh";
  static constexpr const char* kGlassesOut = "anm_fight_glasses_out";
  static constexpr const char* kGuardsEnd = "obj_fight_guards_end";
  static constexpr const char* kPictureHub = "obj_fight_tasks_img";
  static constexpr int kStages = 5;
  static constexpr int kSymbols = 12;
  static constexpr int kPerStage = 3;

  // The exchange of blows that begins a stage (2 to 5): the end of `first` goes on.
  struct Exchange {
    const char* sound;
    const char* first;
    const char* second;
    const char* idle_first;
    const char* idle_second;
  };
  static const Exchange& ExchangeOf(int stage);
  // The three fighters, their idle animations and their eight action animations.
  static const std::array<const char*, 3>& Fighters();
  static const std::array<const char*, 3>& Idles();
  static const std::array<const char*, 8>& Actions();
  // The rooms the win reopens on the map, in order.
  static const std::array<const char*, 5>& ReopenedRooms();
  static std::string Symbol(int n) { return "obj_fight_symbol" + std::to_string(n); }
  static std::string SymbolTask(int n) { return "symbol" + std::to_string(n); }
  static std::string Picture(int n) { return "spr_fight_symbol" + std::to_string(n) + "_task_img"; }
  // The stage whose list holds pictogram n.
  static int StageOf(int n) { return (n - 1) / kPerStage + 1; }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void HoComplete() override;
  bool Stage(int k) override;

  // A press on pictogram n (1 to 12).
  void ItemFound(int n);
  // A press on the glasses lying on the ground.
  void GlassesFound();

  // The progress type of the last opening: "std" or "secret".
  std::string cur_progress = "std";

 private:
  void SymbolPressed(const rt::Pointer& p);
  rt::Value* Record(const std::string& type);
  rt::Value* Record();
  int CurrentStage(const std::string& type);
  int CurrentStage();
  // A saved record out of range, or whose finds disagree with its stage, starts the scene over.
  void CheckRecord();
  std::vector<TaskRecord> stages_task();
  void DrawScene();
  void CreateNewObjects();
  void ExchangeEnded(int stage, unsigned visit);
  void GuardsFall(unsigned visit);
  void GlassesReady(unsigned visit);
  // Ends an exchange cut short by leaving: the fighters stand idle, the lock is given back.
  void StopExchange();

  ho::SceneSnapshot start_, start_items_, start_sh_;
  // Counts the scene's closings: a step of an exchange begun in an earlier visit does nothing.
  unsigned visit_ = 0;
  // The stage whose exchange plays, 0 for none.
  int exchange_ = 0;
  // Entered with its lists done: the completion waits for the scene's Open.
  bool complete_on_open_ = false;
};

}  // namespace game
