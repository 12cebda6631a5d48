#pragma once
// `interface`: the widget framework of every level ("assets/shared/interface/mod_interface") and the
// facade through which rooms, scenes, services and widgets reach the widgets. Every forwarding step
// acts only when its widget is loaded in this level; the operation's own effects happen anyway and
// readers then give a neutral answer.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/widget.h"
#include "game/shared/module.h"

namespace game {

// Widget ids: each holds its own name.
inline constexpr const char* InterfaceWidget_FrameSubroom = "InterfaceWidget_FrameSubroom";
inline constexpr const char* InterfaceWidget_Inventory = "InterfaceWidget_Inventory";
inline constexpr const char* InterfaceWidget_TaskPanel = "InterfaceWidget_TaskPanel";
inline constexpr const char* InterfaceWidget_TaskHeader = "InterfaceWidget_TaskHeader";
inline constexpr const char* InterfaceWidget_ItemPanel = "InterfaceWidget_ItemPanel";
inline constexpr const char* InterfaceWidget_BtnHint = "InterfaceWidget_BtnHint";
inline constexpr const char* InterfaceWidget_BtnSkip = "InterfaceWidget_BtnSkip";
inline constexpr const char* InterfaceWidget_BtnInfo = "InterfaceWidget_BtnInfo";
inline constexpr const char* InterfaceWidget_BtnReset = "InterfaceWidget_BtnReset";
inline constexpr const char* InterfaceWidget_BtnGuide = "InterfaceWidget_BtnGuide";
inline constexpr const char* InterfaceWidget_Map = "InterfaceWidget_Map";
inline constexpr const char* InterfaceWidget_BtnMap = "InterfaceWidget_BtnMap";
inline constexpr const char* InterfaceWidget_BtnMenu = "InterfaceWidget_BtnMenu";
inline constexpr const char* InterfaceWidget_DialogHo = "InterfaceWidget_DialogHo";
inline constexpr const char* InterfaceWidget_Dialog = "InterfaceWidget_Dialog";
inline constexpr const char* InterfaceWidget_Tutorial = "InterfaceWidget_Tutorial";
inline constexpr const char* InterfaceWidget_BlackBarText = "InterfaceWidget_BlackBarText";
inline constexpr const char* InterfaceWidget_DialogVideo = "InterfaceWidget_DialogVideo";
inline constexpr const char* InterfaceWidget_DialogStory = "InterfaceWidget_DialogStory";
inline constexpr const char* InterfaceWidget_DialogCharacter = "InterfaceWidget_DialogCharacter";
inline constexpr const char* InterfaceWidget_Window = "InterfaceWidget_Window";
inline constexpr const char* InterfaceWidget_Popup = "InterfaceWidget_Popup";
inline constexpr const char* InterfaceWidget_Effects = "InterfaceWidget_Effects";
inline constexpr const char* InterfaceWidget_Pause = "InterfaceWidget_Pause";
inline constexpr const char* InterfaceWidget_Top = "InterfaceWidget_Top";
inline constexpr const char* InterfaceWidget_Transporter = "InterfaceWidget_Transporter";
inline constexpr const char* InterfaceWidget_StrategyGuide = "InterfaceWidget_StrategyGuide";
inline constexpr const char* InterfaceWidget_Custom = "InterfaceWidget_Custom";
inline constexpr const char* InterfaceWidget_Achiev = "InterfaceWidget_Achiev";
inline constexpr const char* InterfaceWidget_PopupAchievement = "InterfaceWidget_PopupAchievement";
inline constexpr const char* InterfaceWidget_Bonus = "InterfaceWidget_Bonus";
inline constexpr const char* InterfaceWidget_GlobalTask = "InterfaceWidget_GlobalTask";
inline constexpr const char* InterfaceWidget_BtnGlobalTask = "InterfaceWidget_BtnGlobalTask";
inline constexpr const char* InterfaceWidget_Secretroom = "InterfaceWidget_Secretroom";
// Ids of custom widgets that their Add operation registers.
inline constexpr const char* InterfaceWidget_BtnLock = "InterfaceWidget_BtnLock";
inline constexpr const char* InterfaceWidget_ComplexInv = "InterfaceWidget_ComplexInv";
inline constexpr const char* InterfaceWidget_PanelNotification = "InterfaceWidget_PanelNotification";
// Not a widget id: the name of the top layer object.
inline constexpr const char* InterfaceWidget_Top_Name = "int_top";

// Bus commands between widgets; each holds its own name.
inline constexpr const char* Command_TaskPanel_DecreaseZ = "Command_TaskPanel_DecreaseZ";
inline constexpr const char* Command_TaskPanel_IncreaseZ = "Command_TaskPanel_IncreaseZ";
inline constexpr const char* Command_Inventory_IncreaseZ = "Command_Inventory_IncreaseZ";
inline constexpr const char* Command_Inventory_DecreaseZ = "Command_Inventory_DecreaseZ";
inline constexpr const char* Command_Effect_ShowHoHint =
    "Command_Effect_ShowHoHint";  // hint: [{pos_x, pos_y, obj_name}]

// One task of a hidden-object task list, in display order.
struct TaskRecord {
  std::string name;                            // the scene's short name, later the task id
  int count = 0;                               // scene objects still to find
  int marked = 0;                              // 1: waits for an action in the scene
  std::vector<std::vector<std::string>> hint;  // groups of objects the hint may point at
  int collected = 0;                           // set by the task panel when shown
  int completed = 0;
};

// The running item-panel scene: items still to find.
struct ItemPanelRecord {
  int countdown = 0;
};

// Nine-slice frame layout request of FrameGridSet.
struct GridParams {
  double grid_w = 0, grid_h = 0;
  double corner_w = 0, corner_h = 0;
  double mid_w = 0, mid_h = 0;
};

struct GridSize {
  double width = 0, height = 0;
  bool operator==(const GridSize&) const = default;
};

class interface : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/mod_interface";
  static constexpr const char* kWidgetDir = "assets/shared/interface/";
  static constexpr const char* kLookDir = "assets/interface/";
  static constexpr double kWindowZ = 664;
  static constexpr double kTopZ = 665;
  static constexpr double kFadeTime = 0.6;
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  static constexpr double kFieldW = 1024;

  // The object every widget's root hangs under, and the one above it.
  const std::string originhub = rt::Scene::kInterface;
  const std::string outerhub = rt::Scene::kInterfaceOuter;

  // ---- Framework ----
  // Registry with count 0, the top layer int_top, then the game half's Init.
  void Init() override;
  // Loads the widget's module (path, else the widget folder plus its name), works out the depth and
  // calls its Init(z), always with a depth.
  void WidgetAdd(const std::string& id, std::optional<double> z = {}, const std::string& path = "");
  // Registers id -> name, then adds it; no depth means 0.
  void CustomWidgetAdd(const std::string& id, const std::string& path, const std::string& name,
                       std::optional<double> z = {});
  void WidgetRemove(const std::string& id);
  void WidgetSetInput(const std::string& id, bool flag);
  // At once, or with a 0.6 s alpha fade that sets the final visibility at its end.
  void WidgetSetVisible(const std::string& id, bool visible, bool fade = false);
  // Loads the look of widget "int_<impl_name>" (from impl_module_name when given), starts it, hangs
  // it under the widget's root and anchors it.
  void LoadImplementation(const std::string& impl_name, const std::string& impl_module_name = "");
  // Re-anchors the look to the application width and runs the look's own adjustment.
  void WideScreenUpdate(const std::string& impl_name);
  // Lays out the frame "grd_<grid_name>" and its nine anchors "pnt_<grid_name>_...".
  void FrameGridSet(const std::string& grid_name, const GridParams& params);
  // The frame size for a content size by the grid constants of the look table `widget`.
  GridSize GetParamsForGrid(const std::string& widget, double width, double height);
  void InterfaceSetVisible(bool visible, bool fade = false);
  // Off also lifts the pause overlay above the interface so that it keeps taking presses.
  void InterfaceSetInput(bool flag);
  // The text after the first "_"; none without one.
  static std::optional<std::string> GetObjectName(const std::string& name);
  // "casual" for game modes 0 and 1, else "adv".
  std::string GetGameModeDesc() const;
  double GetGlobalVector(const std::string& first, const std::string& last) const;

  // The registered name of an id ("" when unknown or not a module), and the adds of this level.
  std::string WidgetName(const std::string& id) const;
  int WidgetCount() const { return count_; }
  // The widget's logic module when loaded in this level.
  WidgetCore* Widget(const std::string& name) const;

  // ---- Shown-overlay list (last entry on top) ----
  void AddIntToList(const std::string& name);  // "" is none
  // Removes that widget's own latest entry, so a widget hiding below another never takes the
  // other's entry; nothing when it has none.
  void RemoveIntFromList(const std::string& name);
  std::optional<std::string> GetIntShown() const;
  // Closes the top overlay (SkipClick of a dialog that has one, else its HideOverlay); the name
  // closed.
  std::optional<std::string> HideInt();
  const std::vector<std::string>& ShownList() const { return shown_; }

  // ---- Inventory bar ----
  void InventoryShowObject(const std::string& item);
  void InventoryOpen();
  void InventoryClose();
  void InventoryAutoHideSet(bool on, bool force = false);
  bool InventoryAutoHideGet() const;
  void InventoryAutoHideSave();
  void InventoryAutoHideLoad();
  void InventoryItemAdd(const std::string& item, const std::string& object = "", rt::Callback on_arrive = {});
  void InventoryItemRemove(const std::string& item);
  void InventoryHoldLayout(bool hold);

  // ---- Hidden-object task panel ----
  static void TaskPanelTaskAdd(std::vector<TaskRecord>& list, const std::string& name, int count, int marked,
                               std::vector<std::vector<std::string>> hint = {});
  static std::string TaskPanelGetTaskId(const std::string& scene, const std::string& task);
  void TaskPanelHide();
  void TaskPanelHoHintShow();
  void TaskPanelTaskUnmark(const std::string& scene, const std::string& task);
  void TaskPanelTaskMark(const std::string& scene, const std::string& task);

  // ---- Hidden-object item panel ----
  ItemPanelRecord itempanel;
  void ItemPanelShow(const rt::Value& items);
  void ItemPanelHide();
  void ItemPanelHoHintShow();
  void ItemPanelTryToComplete();

  // ---- Buttons ----
  void ButtonHintShow();
  void ButtonHintHide();
  void ButtonHintReload(double share);
  double ButtonHintGetTime() const;
  void ButtonSkipShow();
  void ButtonSkipHide();
  void ButtonSkipReload(double share, double multiplier = 1);
  double ButtonSkipGetTime() const;
  void ButtonInfoShow();
  void ButtonInfoHide();
  void ButtonResetShow();
  void ButtonResetHide();

  // ---- Dialogs ----
  void BBTShow(const std::string& text_id, const rt::Value& extended = rt::Value::object());
  void DialogShow(const std::string& text_id, double x = 512, double y = 384, const rt::Value& extended = {});
  void DialogHide(const rt::Value& extended = {});
  void DialogHoShow();
  void DialogVideoShow(const std::string& video, int input_block = 0, rt::Callback skip = {}, double skip_delay = 0);
  void DialogVideoHide();
  void DialogVideoSubtitleShow(const std::string& text_id);
  void DialogVideoSubtitleHide();
  void DialogCharacterShow(const std::string& object, const std::string& text_id, rt::Callback click, rt::Callback skip,
                           double x, double y);
  void DialogCharacterHide();
  void DialogStoryShow(const std::string& object, const std::string& text_id, rt::Callback click, rt::Callback skip,
                       double skip_delay = 0, int show_character = 0);
  void DialogStoryHide();

  // ---- Close-up frame ----
  void ConstructFrameSubroom(double width = 0, double height = 0, const rt::Value& extended = {});
  void ShowFrameSubroom(const KeyList& alpha, const KeyList& pos, const KeyList& scale);
  void HideFrameSubroom(const KeyList& alpha, const KeyList& pos, const KeyList& scale);
  void BlockSubroomClose(bool flag);

  // ---- Modal windows ----
  void WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                  rt::Callback func = {}, std::optional<rt::Vec2> pos_beg = {}, std::optional<rt::Vec2> pos_end = {});
  void WindowHide(const std::string& window);

  // ---- Tooltip ----
  void PopupShow(const std::string& text_id, const std::string& p0 = "", const std::string& p1 = "",
                 const std::string& p2 = "", const std::string& p3 = "", const std::string& p4 = "");
  void PopupHide();

  // ---- Tutorial bubble ----
  // Arrows given once per text id when TutorialShow gets none; nothing of this game fills it.
  std::map<std::string, rt::Value> tutorial_arrows_show;
  void TutorialShow(const std::string& text_id, bool input_block = false, double x = 512, double y = 384,
                    const rt::Value& arrows = {}, bool force = false);
  void TutorialHide(bool force = false);

  // ---- Notification panel ----
  void PanelNotificationAdd(std::optional<double> z = {});
  void PanelNotificationShow(const std::string& type, const rt::Value& data = {});
  void PanelNotificationHide();

  // ---- Developer cheat panel ----
  void CheaterStep(const std::string& room = "");
  void CheaterUpdateRoom(const std::string& room);
  void CheaterUpdateSubroom(const std::string& subroom);

  // ---- Other widgets ----
  void StrategyGuideShow(std::optional<int> page = {});
  void MapShow();
  void ButtonLockAdd(std::optional<double> z = {});
  void ComplexInvAdd(std::optional<double> z = {});
  std::string GetCurrentComplexInv() const;
  void ComplexInvShow(const std::string& complex_item);
  void ComplexInvHide();

  // ---- Button focus and scene zoom ----
  // focus: the focus picture, else "spr_" + the sender's name after its first "_" + "_focus".
  void ButtonMouseEnterAnim(const std::string& sender, const std::string& prop = "", const std::string& focus = "");
  void ButtonMouseLeaveAnim(const std::string& sender, const std::string& prop = "", const std::string& focus = "");
  void EnableZoom(bool on);
  void EnableHoZoom(const std::string& object, bool on, bool only_object);

 private:
  template <class Api>
  Api* Find(const std::string& name) const {
    return dynamic_cast<Api*>(R().modules().Get(name));
  }
  void BuildRegistry();
  void SetVisible(const std::string& object, bool visible, bool fade);
  void FocusFade(const std::string& sender, const std::string& focus, bool in);

  std::map<std::string, std::string> widgets_;
  int count_ = 0;
  std::vector<std::string> shown_;
};

}  // namespace game
