#pragma once
// `interface_impl`: the game half of the widget framework ("assets/interface/mod_interface_impl"):
// the screen-wide input blocker under int_top, the go-to-location dialog, and the completion of
// hidden-object lists between a scene and its task or item panel.
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

inline constexpr const char* InterfaceWidget_DialogHint = "InterfaceWidget_DialogHint";
inline constexpr const char* Command_DialogHint_Show = "Command_DialogHint_Show";  // room
inline constexpr const char* Command_DialogHint_Hide = "Command_DialogHint_Hide";

class interface_impl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/interface/mod_interface_impl";
  static constexpr const char* kTopLock = "obj_int_top_lock";
  static constexpr double kTopLockZ = 1000;

  // Creates the blocker anew under int_top, input off.
  void Init() override;
  // Adds the go-to-location dialog as a custom widget (no depth: 0).
  void DialogHintAdd(std::optional<double> pos_z = {});
  void DialogHintShow(const std::string& dlg_room);
  void DialogHintHide();
  // The blocker switch that Lock of cmn drives: while on, it swallows every press reaching it.
  void TopLockSet(bool input);
  bool TopLockOn() const;

  // ---- Hidden-object lists ----
  // The item panel shows this many pictures at once; the panel's own count must equal it.
  static constexpr int kItemPanelVisible = 7;
  // Task objects still to find in the list on the task panel.
  int taskpanel_countdown = 0;
  // Reconciles the scene's list with its saved finds and marks (in place) and shows the panel.
  void TaskPanelShow(std::vector<TaskRecord>& ho_tasks);
  // The list of the next stage, swapped in with the panel's stage-change animation.
  void TaskPanelSetNewTask(std::vector<TaskRecord>& ho_tasks);
  // One object of a task was found: counts down, raises the stage or completes the scene.
  void TaskPanelTaskComplete(const std::string& ho_name, const std::string& task_name, const std::string& object_name);
  void TaskPanelHide();
  // Appends {name, marked, hint} to ho_items unless that item was found before.
  void ItemPanelItemAdd(rt::Value& ho_items, const std::string& item_name, int item_marked, const std::string& ho_hint);
  void ItemPanelShow(const rt::Value& ho_items);
  void ItemPanelSetNewItem(const rt::Value& ho_items);
  void ItemPanelItemComplete(const std::string& ho_name, const std::string& item_object_name,
                             const std::string& item_name);
  void ItemPanelItemEnableToUse(const std::string& item_name);
  void ItemPanelItemRemove(const std::string& item_name, int countdown, bool trytocomplete = true);
  void ItemPanelHoHintShow();
  void ItemPanelHide();

  // ---- Achievement toasts and the multi-line tooltip ----
  static constexpr const char* kTipTimer = "tmr_tutorial_tutor";
  static constexpr const char* kPopupAchievementsTimer = "tmr_int_popup_achievements_show";
  void AchievAdd();
  // Reports the name, queues its toast and shows the first-time tip beside it.
  void ShowAchiev(const std::string& achiev_name);
  // Slides back the panel whose stay has ended.
  void HideAchiev();
  void ShowAchieveTutor(int panel, int tutor_ind);
  void PopupAchievementAdd();
  void PopupAchievementShow(const std::vector<TooltipEntry>& table);
  void PopupAchievementHide();

  // ---- Flowers, global task and secret-room window ----
  static constexpr int kFlowers = 150;
  void BonusAdd();
  // Collects flower num, worth count flowers.
  void GetBonus(int num, int count);
  // The press on a flower of the scene data: its number from its name "spr_bonus_N", its worth
  // from its data `count` (1 when none).
  void GetBonusPressed(const rt::Pointer& p);
  void Bind(rt::Bindings& b) override;
  void SetBonus();
  void AnimBonusObj(const std::string& sender);
  void AnimBonusObjEnd(const std::string& bonus_obj);
  void ShowBonus();
  void HideBonus();
  void SpendBonus(int count);
  // Deletes the objects of the flowers already collected.
  void RemoveFlowersTotal();
  void GlobalTaskAdd(std::optional<double> pos_z = {});
  void SetCurrentGlobalTask(int task_num);
  void ShowGlobalTask(rt::Callback trg_after = {});
  void HideGlobalTask();
  void SecretroomAdd();
  void ShowStarsWindow();
  // The screen mode changed outside the menu: re-place the banner, the toasts and the counter.
  void CheckScreens();

 private:
  // One more on the achievement's count (the game services offer its toast).
  void CompleteAchiev(const std::string& id);
  bool TutorialsAllowed() const;
  std::string Chapter() const;
  void AchievStackSetCollFirst();

  // The scene's record "win_<ho>" under a progress type, made when missing.
  rt::Value& HoRecord(const std::string& type, const std::string& ho);
  // Raises the stage counter of a staged scene; true when it holds one that was still running.
  bool RaiseStage(const std::string& ho, bool check_doors);
  // The single list's end: done, exit room, HoComplete.
  void CompleteScene(const std::string& ho);
  void CallHoComplete(const std::string& ho);
  // The item list's completion ran already (a stray find must not complete it twice).
  bool item_list_completed_ = false;
};

}  // namespace game
