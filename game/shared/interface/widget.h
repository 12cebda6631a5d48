#pragma once
// The widget protocols: a widget is a logic module (WidgetCore) that loads a separate look module
// (WidgetImpl), or a CustomWidget whose id is registered only when it is added. The small API
// classes below are what the facade `interface` forwards to; a widget module implements the one of
// its kind beside WidgetCore, and the facade finds it with dynamic_cast, so an absent widget (or one
// of another kind) simply is not called and the facade alone gives the neutral answer.
//
// Rules every widget follows:
// - The APIs are abstract: every method is pure, so a missed override, or one whose signature is
//   slightly off, fails to build instead of answering neutrally.
// - One way in per operation. WidgetCore has no Show or Hide of its own: a widget is shown and
//   hidden only through the methods of its API, so the facade, the back key and HideInt of the
//   shown-overlay list all reach the same call. Where a generic caller needs a fixed entry
//   (OverlayApi::HideOverlay), the API routes it to one of its own methods with a `final`
//   override, so the widget still writes each operation once.
// - Constants that the framework reads (a look's DIRECTION, POSITION and grid constants, the skip
//   button's full recharge time) are held privately by the base and set through its setters, so
//   a field of the same name in a widget cannot shadow them.
// - WidgetAdd always passes a depth to Init(z). A widget whose Init takes no z derives from
//   SceneDepthWidget and keeps the depth its root has in the scene data.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class interface;
struct TaskRecord;

// The logic module "int_<name>": its global name, file and root object share that name. A widget
// class declares `using WidgetCore::Init;` beside its Init(z), and registers with
// `registry.Register<T>(path, name)`: it has no room hooks to record.
class WidgetCore : public GameModule {
 public:
  // The room hook Init() stays reachable; a widget is started with its depth instead.
  using GameModule::Init;
  // Called once per level by WidgetAdd; z is the depth its root takes, always given (the counter,
  // the window stack's default or 0 for a custom widget fill a missing one).
  virtual void Init(double z) = 0;
  // Unsubscribes whatever Init subscribed; called before a level switch and by WidgetRemove.
  virtual void Destroy() {}
  // Completes the state change of an animation event ("show", "hide" or the widget's own).
  virtual void EventAnimEnd(const std::string& event_id) { (void)event_id; }

 protected:
  // The level's `interface` (nullptr outside a level).
  interface* Ui() const;
  // A bus subscription that ends with this instance and with UnsubscribeAll (for Destroy).
  void Subscribe(const std::string& msg, rt::BusHandler fn);
  // Re-anchors the look "int_<short_name>_impl" on every screen change.
  void SubscribeScreenChange(const std::string& short_name);
  void UnsubscribeAll();
  // Parameters of the animation events still running, by event id.
  std::map<std::string, rt::Value> event_anim_end;

 private:
  std::vector<uint64_t> subscriptions_;
};

// A widget whose id enters the registry when CustomWidgetAdd adds it.
class CustomWidget : public WidgetCore {};

// A custom widget whose Init takes no z: its root keeps the depth of its scene data, whatever
// depth the add works out. It writes Init() instead of Init(z).
class SceneDepthWidget : public CustomWidget {
 public:
  void Init() override = 0;
  void Init(double z) final {
    (void)z;
    Init();
  }
};

// Constants a look declares for the framework; an unset one counts as absent.
// (Each one is initialised, so a look may name only the ones it sets.)
struct LookConstants {
  std::optional<double> DIRECTION{};  // -1 left edge, 1 right edge, 0 stays put
  std::optional<double> POSITION{};   // x on the 1024-wide field when anchored
  std::optional<double> GRID_CORNER_W{}, GRID_CORNER_H{};
  std::optional<double> GRID_MID_W{}, GRID_MID_H{};
  std::optional<double> GRID_BORDER_W{}, GRID_BORDER_H{};
  std::optional<double> GRID_FIXED_W{}, GRID_FIXED_H{};
  std::optional<double> GRID_MIN_W{}, GRID_MIN_H{};
  std::optional<double> GRID_MAX_W{}, GRID_MAX_H{};
};

// The look module "int_<name>_impl", loaded by LoadImplementation of `interface`.
class WidgetImpl : public GameModule {
 public:
  // Sets the constants (SetConstants) and binds the look's handlers.
  void Init() override {}
  virtual void ShowAnim(const std::string& event_id) { (void)event_id; }
  virtual void HideAnim(const std::string& event_id) { (void)event_id; }
  // Further adjustments after the wide-screen anchoring.
  virtual void WideScreenUpdate() {}

  // What the framework reads.
  const LookConstants& Constants() const { return constants_; }

 protected:
  // Typically from Init: SetConstants({.DIRECTION = 1, .POSITION = 956}).
  void SetConstants(const LookConstants& constants) { constants_ = constants; }

 private:
  LookConstants constants_;
};

// A widget that pushes its name on the shown-overlay list: HideInt closes it through HideOverlay,
// which each API routes to its own hide with a final override.
class OverlayApi {
 public:
  virtual ~OverlayApi() = default;
  virtual void HideOverlay() = 0;
};

// A widget that a skip click closes (HideInt prefers it to the hide for dialogs).
class SkipClickApi {
 public:
  virtual ~SkipClickApi() = default;
  virtual void SkipClick() = 0;
};

// Animation keys handed through the facade (the close-up frame's alpha, position and scale).
using KeyList = std::vector<rt::Key>;

// The inventory bar int_inventory.
class InventoryApi {
 public:
  virtual ~InventoryApi() = default;
  virtual void ShowObject(const std::string& item) = 0;
  virtual void Show(bool pointer_over) = 0;
  virtual void Hide(std::optional<bool> pointer_over) = 0;
  virtual void SetAutohide(bool on, bool force) = 0;
  virtual bool GetAutohide() const = 0;
  // Runs on_arrive when the item is in its slot (at once without a flight).
  virtual void AddObject(const std::string& item, const std::string& object, rt::Callback on_arrive) = 0;
  virtual void DeleteObject(const std::string& item) = 0;
  virtual void ShowForTaskHeader() = 0;
  virtual void HideForTaskHeader() = 0;
  // While held, the bar lays itself out once on the release instead of at every add and removal.
  virtual void HoldLayout(bool /*hold*/) {}
};

// The inventory lock button int_button_lock.
class ButtonLockApi {
 public:
  virtual ~ButtonLockApi() = default;
  virtual void SetLock(bool autohide) = 0;
};

// The task header int_taskheader.
class TaskHeaderApi {
 public:
  virtual ~TaskHeaderApi() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// The task panel int_taskpanel.
class TaskPanelApi {
 public:
  virtual ~TaskPanelApi() = default;
  // Shows the list; with stage_change the rows of the next stage replace the shown ones.
  virtual void Show(const std::vector<TaskRecord>& tasks, bool for_taskheader, bool stage_change) = 0;
  virtual void ShowForTaskHeader(const std::vector<TaskRecord>& tasks) = 0;
  // One object of the task was found: it flies to its row; the emptied list sends Event_DialogHo_Show.
  virtual void CompleteTask(const std::string& task_id, const std::string& object) = 0;
  virtual void Hide(bool for_taskheader) = 0;
  virtual void HideForTaskHeader() = 0;
  virtual void ShowHoHint() = 0;
  virtual void SetTaskMark(const std::string& task_id, int mark) = 0;
};

// The plain look of the framework's default task panel (word rows only).
class TaskPanelPlainLookApi {
 public:
  virtual ~TaskPanelPlainLookApi() = default;
  virtual void ShowAnim(const std::string& event_id) = 0;
  virtual void HideAnim(const std::string& event_id) = 0;
  virtual void SetTask(int row, const std::string& task_id, int count, int marked) = 0;
  // The found object's end (its flight or its vanishing), then the panel's end step.
  virtual void CompleteTaskAnim(const std::string& object, int row, int left, const std::string& event_id) = 0;
  virtual void UnmarkTaskAnim(int row, const std::string& event_id) = 0;
  virtual void MarkTaskAnim(int row, const std::string& event_id) = 0;
};

// The item panel int_itempanel.
class ItemPanelApi {
 public:
  virtual ~ItemPanelApi() = default;
  // Takes the picture off the panel and shifts the visible window.
  virtual void DeleteObject(const std::string& item) = 0;
  // The list last shown (deletions do not shorten it).
  virtual const rt::Value& HoItems() const = 0;
  // Hidden or hiding.
  virtual bool AlreadyHide() const = 0;
  virtual void Show(const rt::Value& items, bool stage_change) = 0;
  virtual void Hide() = 0;
  virtual void ShowHoHint() = 0;
  virtual void TryCompleteHo() = 0;
};

// The look of the task panel, int_taskpanel_impl.
class TaskPanelLookApi {
 public:
  virtual ~TaskPanelLookApi() = default;
  // All four panel doors of the scene's record have had their item used.
  virtual bool IsAllPanelDoorsItmUsed(const std::string& room) const = 0;
};

// The look of the item panel, int_itempanel_impl.
class ItemPanelLookApi {
 public:
  virtual ~ItemPanelLookApi() = default;
  // The found scene object flies to its picture; at the end the game half enables the picture
  // (use-items scene) or removes it with the countdown, and the scene object is deleted.
  virtual void HoItemContourFindAnim(const std::string& object, const std::string& item, int countdown,
                                     bool use_items) = 0;
  // A part of an item assembled from parts flies to its picture, which then shows the next stage.
  virtual void HoItemColorFindAnim(const std::string& object, const std::string& item, int item_num, int countdown) = 0;
};

// The hint button int_button_hint.
class ButtonHintApi {
 public:
  virtual ~ButtonHintApi() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Reload(double share) = 0;
  // Share of the recharge still to run: 0 charged, 1 just started.
  virtual double GetTime() const = 0;
};

// The skip button int_button_skip. Its share of the recharge is read by the facade from the reload
// timer and the full time that Reload records here.
class ButtonSkipApi {
 public:
  static constexpr const char* kReloadTimer = "tmr_int_button_skip_reload";
  virtual ~ButtonSkipApi() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Reload(double share, double multiplier) = 0;
  // Full recharge time of the last charging reload; unset until the first.
  std::optional<double> ReloadTimeFull() const { return reload_time_full_; }

 protected:
  // Called by Reload when it starts a charging reload.
  void SetReloadTimeFull(double seconds) { reload_time_full_ = seconds; }

 private:
  std::optional<double> reload_time_full_;
};

// The info button int_button_info.
class ButtonInfoApi {
 public:
  virtual ~ButtonInfoApi() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// The reset button int_button_reset.
class ButtonResetApi {
 public:
  virtual ~ButtonResetApi() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// The black-bar text int_blackbartext.
class BlackBarTextApi {
 public:
  virtual ~BlackBarTextApi() = default;
  virtual void Show(const std::string& text_id, const rt::Value& extended) = 0;
  // Dismisses the line (also its click).
  virtual void Hide() = 0;
};

// The plain dialog int_dialog; its press on the dialog is the same as Hide.
class DialogApi : public OverlayApi {
 public:
  virtual void Show(const std::string& text_id, double x, double y, const rt::Value& extended) = 0;
  virtual void Hide(const rt::Value& extended) = 0;
  void HideOverlay() final { Hide(rt::Value{}); }
};

// The hidden-object complete dialog int_dialog_ho. Its one close is MouseDown, which also reports
// the close (the scene's win step), so no way of closing it skips the report.
class DialogHoApi : public OverlayApi {
 public:
  virtual void Show(const std::string& won_picture) = 0;
  virtual void MouseDown() = 0;
  void HideOverlay() final { MouseDown(); }
};

// The video dialog int_dialog_video (its skip click does not hide it).
class DialogVideoApi : public OverlayApi, public SkipClickApi {
 public:
  virtual void Show(const std::string& video, int input_block, rt::Callback skip, double skip_delay) = 0;
  virtual void Hide() = 0;
  virtual void ShowSubtitle(const std::string& msg, const rt::Value& params) = 0;
  virtual void HideSubtitle() = 0;
  void HideOverlay() final { Hide(); }
};

// The character dialog int_dialog_character (the text id comes first here).
class DialogCharacterApi : public OverlayApi, public SkipClickApi {
 public:
  virtual void Show(const std::string& text_id, const std::string& object, rt::Callback click, rt::Callback skip,
                    double x, double y) = 0;
  virtual void Hide() = 0;
  void HideOverlay() final { Hide(); }
};

// The story dialog int_dialog_story (the text id comes first here).
class DialogStoryApi : public SkipClickApi {
 public:
  virtual void Show(const std::string& text_id, const std::string& object, rt::Callback click, rt::Callback skip,
                    double skip_delay, int show_character) = 0;
  virtual void Hide() = 0;
};

// The close-up frame int_frame_subroom.
class FrameSubroomApi {
 public:
  virtual ~FrameSubroomApi() = default;
  virtual void Construct(double width, double height, const rt::Value& extended) = 0;
  virtual void Show(const KeyList& alpha, const KeyList& pos, const KeyList& scale) = 0;
  virtual void Hide(const KeyList& alpha, const KeyList& pos, const KeyList& scale) = 0;
  virtual void BlockClose(bool flag) = 0;
};

// The tooltip int_popup.
class PopupApi {
 public:
  virtual ~PopupApi() = default;
  virtual void Show(const std::string& text_id, const std::vector<std::string>& params) = 0;
  virtual void Hide() = 0;
};

// The tutorial bubble int_tutorial.
class TutorialApi {
 public:
  virtual ~TutorialApi() = default;
  // Not closed: showing, shown or closing.
  virtual bool IsActive() const = 0;
  virtual void Show(const std::string& text_id, bool input_block, rt::Vec2 pos, const rt::Value& arrows) = 0;
  virtual void Hide() = 0;
  virtual void ForceShowEnd() = 0;
  virtual void ForceHideEnd() = 0;
  // The back key: presses "yes" on a shown bubble and answers true, else false.
  virtual bool GetTutorialActive() = 0;
  // A press that answers with this id (sent only while the bubble is fully shown).
  virtual void MouseDown(const std::string& button_id) = 0;
};

// The notification panel int_panel_notification.
class PanelNotificationApi {
 public:
  virtual ~PanelNotificationApi() = default;
  virtual void Show(const std::string& type, const rt::Value& data) = 0;
  virtual void Hide() = 0;
};

// The strategy guide int_strategy_guide.
class StrategyGuideApi : public OverlayApi {
 public:
  // -1 the contents, 0 an empty page, 1 and up a page.
  virtual void Show(int page) = 0;
  virtual void Hide() = 0;
  // From Show until Hide starts.
  virtual bool isActive() const = 0;
  void HideOverlay() final { Hide(); }
};

// The chapter map int_map; Close is its hide.
class MapApi : public OverlayApi {
 public:
  virtual void Show() = 0;
  virtual void Close() = 0;
  void HideOverlay() final { Close(); }
};

// The map's diary (look int_map_impl): a page id not yet among the diary notes of the progress
// in use is added and becomes the current page.
class DiaryApi {
 public:
  virtual ~DiaryApi() = default;
  virtual void AddDiarypage(int page) = 0;
};

// The map's rooms (look int_map_impl): CreateRooms prepares the map of a level once `map_rooms`
// of `game` is filled; the chapters' steps keep the rows up to date. A room must be a key of
// `map_rooms`.
class MapRoomsApi {
 public:
  virtual ~MapRoomsApi() = default;
  virtual void CreateRooms(const std::string& level) = 0;
  // Reached (and no longer blocked): a press on the location travels there.
  virtual void OpenRoom(const std::string& room) = 0;
  // Travel there is barred for the moment; the location stays reached.
  virtual void BlockRoom(const std::string& room) = 0;
  // One counted task of the location is done.
  virtual void DecreaseRoomTasks(const std::string& room) = 0;
  virtual void AddRoomCollectible(const std::string& room) = 0;
  // Closes the map as its own buttons do (callers test is_in_map first).
  virtual void CloseLd() = 0;
};

// A menu room shown over the chapter map (rm_achievements), closed by the back key.
class RoomOverlayApi {
 public:
  virtual ~RoomOverlayApi() = default;
  virtual void Hide() = 0;
};

// The complex-item window int_complex_inv.
class ComplexInvApi {
 public:
  virtual ~ComplexInvApi() = default;
  virtual void Show(const std::string& complex_item) = 0;
  virtual void Hide() = 0;
  // Fully shown; false while hidden, opening or closing.
  virtual bool IsOnScreen() const = 0;
  virtual std::string GetCurrentName() const = 0;
};

// One entry of the multi-line tooltip: a header line and an optional description, each in its colour.
struct TooltipEntry {
  std::string str_1;
  std::string str_2;  // "" for none
  double color_r_1 = 1, color_g_1 = 1, color_b_1 = 1;
  double color_r_2 = 1, color_g_2 = 1, color_b_2 = 1;
};

// The achievement and collectable toasts int_achiev: three panels and a queue of names. Like the
// game's other own custom widgets it takes no z (SceneDepthWidget).
class AchievApi {
 public:
  virtual ~AchievApi() = default;
  // Places the toast column at the left screen edge.
  virtual void CheckScreen() = 0;
  // Puts the head of the queue on the first free panel; with none free the name waits.
  virtual void SetAchiev(const std::string& name) = 0;
  // Slides panel 1..3 back; its end frees it and takes the head of the queue.
  virtual void HideAnim(const std::string& event_id, int panel) = 0;
  virtual void AchMouseEnter(int panel, bool from_tutor) = 0;
  virtual void AchMouseLeave(int panel, bool from_tutor) = 0;
  // Marks the panel hovered without moving it.
  virtual void AchMouseEnterSet(int panel) = 0;
  // The panel (1..3) shows a toast: from its fill until its slide-out has ended.
  virtual bool IsPanelBusy(int panel) const = 0;
  // A click on an achievement or collectable toast: into that room, over the chapter.
  virtual void GotoAchievements() = 0;
  virtual void GotoCollectable() = 0;
  // Names waiting for a panel, head first.
  std::vector<std::string> stack_name;
  // The panel whose stay ended last.
  int close_id = 0;
  double ShowAnimTime() const { return show_anim_time_; }
  double HideAnimTime() const { return hide_anim_time_; }

 protected:
  void SetAnimTimes(double show, double hide) {
    show_anim_time_ = show;
    hide_anim_time_ = hide;
  }

 private:
  double show_anim_time_ = 1;
  double hide_anim_time_ = 1;
};

// The multi-line tooltip int_popup_achievements.
class PopupAchievementsApi {
 public:
  virtual ~PopupAchievementsApi() = default;
  // Lays out event_tmr_end, places the tooltip at the pointer and starts its appearance.
  virtual void Show() = 0;
  // Starts the disappearance of that event; its end removes the lines and hides the root.
  virtual void HideAnim(const std::string& event_id) = 0;
  // The appearance runs (started, not yet ended).
  virtual bool IsAppearing() const = 0;
  // The entries the next Show lays out, top first.
  std::vector<TooltipEntry> event_tmr_end;
  // True from the start of a hide until an appearance has ended.
  bool ishideanim = false;
  // A hide asked for during the appearance, carried out when the appearance ends.
  bool hide_after_show = false;
  // Delay before the tooltip appears.
  double ShowTime() const { return show_time_; }

 protected:
  void SetShowTime(double seconds) { show_time_ = seconds; }

 private:
  double show_time_ = 0.35;
};

// The flower counter int_bonus.
class BonusApi {
 public:
  virtual ~BonusApi() = default;
  // Places the counter at the right screen edge.
  virtual void CheckScreen() = 0;
  virtual void ShowAnim(const std::string& event_id) = 0;
  virtual void HideAnim(const std::string& event_id) = 0;
  // (Re)starts the 2 s stay, whose end asks the game half to hide the counter.
  virtual void WaitAnim(const std::string& event_id) = 0;
  // Rolls the digits to the prepared target, or retargets a running roll.
  virtual void CountTotal(const std::string& event_id) = 0;
  virtual void BonusMouseEnter(bool from_tutor) = 0;
  virtual void BonusMouseLeave() = 0;
  int iter = 0;   // digit steps still to roll
  int state = 0;  // 1 while rolling
  int fly = 0;    // flowers in flight to the counter
};

// The global-task banner int_global_task.
class GlobalTaskApi {
 public:
  virtual ~GlobalTaskApi() = default;
  virtual void CheckScreen() = 0;
  // Slides the banner in with the current task's text; after runs once it is out.
  virtual void ShowAnim(rt::Callback after) = 0;
  virtual void HideAnim() = 0;
};

// The achievements room rm_achievements, as the flower counter enters it.
class AchievementsRoomApi {
 public:
  virtual ~AchievementsRoomApi() = default;
  // The next opening highlights the next flower achievement.
  virtual void SetFromIntBonus(bool from_bonus) = 0;
};

// The collectables room rm_collectable, as the collectable toasts count it.
class CollectablesRoomApi {
 public:
  virtual ~CollectablesRoomApi() = default;
  // Statuettes there are to find (the entries of rm_collectable_state).
  virtual int CollectableTotal() const = 0;
};

// The replay result window int_dialog_secretroom.
class SecretroomApi {
 public:
  virtual ~SecretroomApi() = default;
  virtual void ShowAnim() = 0;
};

}  // namespace game
