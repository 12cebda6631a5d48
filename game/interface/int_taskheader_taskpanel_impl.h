#pragma once
// The chapters' look of the task panel (module `int_taskpanel_impl`, file
// "int_taskheader_taskpanel_impl"): the rows in three lines of four with their colours, counts,
// strike lines and pictures, the flight of a found object into its row, the change of list between
// stages, the panel doors, and the panel's slides together with the task header.
#include <string>
#include <vector>

#include "game/interface/int_taskpanel.h"
#include "game/interface/task_panel_look.h"

namespace game {

class int_taskheader_taskpanel_impl : public TaskPanelLook, public TaskPanelLookApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_taskheader_taskpanel_impl";
  static constexpr const char* kTasks = "obj_int_taskpanel_tasks";
  static constexpr const char* kCollect = "obj_int_taskpanel_collect";
  static constexpr const char* kSubstrate = "spr_int_taskpanel_substrate";
  static constexpr const char* kDoorSound = "assets/levels/common/audio/aud_windowslidedown";
  static constexpr const char* kFindEffect = "assets/interface/resources/fx/ho_get_obj";
  static constexpr const char* kStrikeEffect = "assets/interface/resources/fx/ho_item_list";

  static constexpr rt::Color TASK_COLOR{1, 1, 1};
  static constexpr rt::Color TASK_MARKED_COLOR{0.517647, 0.835294, 0.960784};
  static constexpr rt::Color TASK_COMPLETED_COLOR{0.552941, 0.454902, 0.443137};
  static constexpr TaskRowColors kColors{TASK_COLOR, TASK_MARKED_COLOR, TASK_COMPLETED_COLOR};
  static constexpr double MOVE_ANIM_POS_Y_TOP = 500;
  static constexpr double MOVE_ANIM_POS_Y_BOT = 1000;
  static constexpr double CHANGE_TASK_ALP_TIME = 0.3;
  static constexpr double task_line_pos_x_offset = 81;
  static constexpr double task_line_pos_y_offset = 11;
  static constexpr double kLineScale = 0.526;
  static constexpr double kLineAlpha = 0.7;
  static constexpr double kFlightReduction = 0.2;
  static constexpr double PANEL_DOORS_1_MOVE_ANIM_POS_Y_TOP = 86, PANEL_DOORS_1_MOVE_ANIM_POS_Y_BOT = 187;
  static constexpr double PANEL_DOORS_2_MOVE_ANIM_POS_Y_TOP = 84, PANEL_DOORS_2_MOVE_ANIM_POS_Y_BOT = 180;

  // Copied from the task header's look when the look starts.
  double TASKHEADER_MOVE_ANIM_TIME_BEG = 0.6;
  double TASKHEADER_MOVE_ANIM_TIME_END = 1.2;
  double TASKHEADER_MOVE_ANIM_POS_Y_TOP = 646;
  double TASKHEADER_MOVE_ANIM_POS_Y_BOT = 830;

  // The list waiting for a stage change.
  std::vector<TaskRecord> HO_TASK_NEW;

  void Init() override;
  // Scene data of the door scene binds PanelDoorsObjStartDrag as its objects' drag start.
  void Bind(rt::Bindings& b) override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void TaskHeaderShowAnim(const std::string& event_id);
  void TaskHeaderHideAnim(const std::string& event_id);
  void SetTask(int row, const TaskRow& task);
  void SetTaskImg(int row, const std::string& task_id);
  bool IsTaskImg(const std::string& task_id) const;
  void SetTaskPos(int count);
  void CompleteTaskAnim(const std::string& task_id, const std::string& object, int row, int left,
                        const std::string& event_id);
  void UnmarkTaskAnim(int row, const std::string& event_id);
  void MarkTaskAnim(int row, const std::string& event_id) {
    (void)row;
    (void)event_id;
  }
  void SetNewTaskAnim();
  // step 1 door opened, 2 column done, 3 all door items used.
  void OpenPanelDoorAnim(int door, int step, const std::string& scene, rt::Callback on_end);
  bool IsAllPanelDoorsItmUsed(const std::string& scene) const override;
  // The pair scene's icons of its open objects.
  void IconShowAnim();
  void IconHideAnim();
  // Door objects dragged onto or out of the panel draw above it while dragged.
  void PanelDoorsObjStartDrag(const std::string& object);
  void PanelDoorsObjDragDrop();

  static constexpr double ICONS_POS_Y = 70;
  static constexpr double MOVE_ICON_ANIM_POS_X_START = 360;
  static constexpr double MOVE_ICON_ANIM_POS_X_END = 200;
  static constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeinvobject";
  static constexpr const char* kPlaceSound = "assets/levels/common/audio/aud_placinginvobject";
  std::string PANEL_DOORS_DRAG_OBJ;
  std::string PANEL_DOORS_DRAG_OBJ_PARENT;

  // "spr_<scene>_<task>_task_img" of a task id "tsk_<scene>_<task>".
  static std::string TaskImage(const std::string& task_id);

 private:
  int_taskpanel* Panel() const;
  rt::Callback EndOf(const std::string& event_id);
  void ApplyDoorLayers();
  void ApplyIcons();
  void DoorObjDragStart(const rt::Pointer& p);
  void IconSlide(const std::string& icon, double from_x);
  void StageIn(bool fade);
};

}  // namespace game
