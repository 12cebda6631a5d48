#pragma once
// The core of the game logic: the platform's start call, the per-level hubs, the subscriber
// queue, room navigation, level switching and loading, profiles, and the game's bus events.
//
// The platform calls `Start` (through Entry) once with no arguments at application start and
// again in every level with the start text's level and parameter. Each Start rebuilds the hubs
// and the core modules (room, subroom, interface, common_impl) and then starts the level module
// "assets/levels/<point>/mod_<point>".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/dialog.h"
#include "game/shared/hubs.h"
#include "game/shared/module.h"

namespace game {

class room;
class subroom;
class interface;
class common_impl;

// The game's bus events; each value is its own name. Widgets send them with a parameter table.
namespace ev {
inline constexpr const char* Event_ButtonGuide_Click = "Event_ButtonGuide_Click";
inline constexpr const char* Event_ButtonHint_Click = "Event_ButtonHint_Click";  // hint_state
inline constexpr const char* Event_ButtonInfo_Click = "Event_ButtonInfo_Click";
inline constexpr const char* Event_ButtonReset_Click = "Event_ButtonReset_Click";
inline constexpr const char* Event_ButtonSkip_Click = "Event_ButtonSkip_Click";  // skip_ready
inline constexpr const char* Event_ButtonLock_Click = "Event_ButtonLock_Click";
inline constexpr const char* Event_ButtonMap_Click = "Event_ButtonMap_Click";
inline constexpr const char* Event_ButtonMenu_Click = "Event_ButtonMenu_Click";
inline constexpr const char* Event_FrameSubroom_Click = "Event_FrameSubroom_Click";
inline constexpr const char* Event_Tutorial_Click = "Event_Tutorial_Click";  // button_id
inline constexpr const char* Event_HoHint_NoObjects = "Event_HoHint_NoObjects";
inline constexpr const char* Event_DialogHo_Show = "Event_DialogHo_Show";
inline constexpr const char* Event_DialogHo_Hide = "Event_DialogHo_Hide";
inline constexpr const char* Event_PanelNotification_Click = "Event_PanelNotification_Click";  // notification_type
}  // namespace ev

class common : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_common";
  static constexpr const char* kTimers = "cmn_timers";
  static constexpr const char* kLoadingPicture = "spr_common_loading";

  // The hubs of the running level (made anew at every Start; empty ones before the first).
  Cmn& Cmn_();
  Prg& Prg_();
  GameData& Game_();
  // The game services make `game` anew in their Init.
  void NewGame() { game_ = std::make_unique<GameData>(); }

  // The platform's start call: "Start" with no argument, a level, or a level and a parameter.
  bool Entry(const std::string& op, const std::vector<std::string>& args) override;
  void Bind(rt::Bindings& b) override;

  // ---------------------------------------------------------------- start-up and hubs
  void Start(std::optional<std::string> point, std::optional<std::string> param);
  void Init() override;
  // Whether the start text may carry this level / parameter.
  static bool IsKnownLevel(const std::string& level);
  static bool IsPlainParam(const std::string& param);
  static bool IsAcceptedStart(const std::string& level, const std::optional<std::string>& param) {
    return IsKnownLevel(level) && (!param || IsPlainParam(*param));
  }

  // ---------------------------------------------------------------- subscriber queue
  void InitSubscribers();
  void AddSubscriber(const std::string& key, std::function<void()> func, const std::string& room = kInstant);
  void AddSubscribersToQueue(const std::string& key);
  void CallRoomEventHandlers(const std::string& room);
  void CallEventHandler(const std::string& key, std::optional<std::string> room = std::nullopt);
  void SetMultiTouch(const std::string& room) { (void)room; }

  // ---------------------------------------------------------------- room navigation and names
  void GotoRoom(const std::string& room, int need_fade = 1, bool dontsave = false);
  // The logical current room: the last one GotoRoom recorded ("" when none).
  std::string GetCurrentRoom() const { return current_room_; }
  std::string GetPrevRoom() const { return prev_room_; }
  void SetPreviousRoom(const std::string& room) { prev_room_ = room; }
  void GotoStartRoom(const std::string& start_room);
  void GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start = std::nullopt,
                   std::optional<rt::Vec2> end = std::nullopt);
  void CloseSubRoom();
  bool IsInSubRoom() const { return cmn_ && cmn_->current_zz.has_value(); }
  std::string GetCurrentSubRoom() const { return cmn_ ? cmn_->current_zz.value_or("") : ""; }
  std::string GetPrevSubRoom() const { return prev_subroom_; }
  static std::optional<std::string> GetObjectName(const std::string& name);
  static std::optional<std::string> GetObjectPrefix(const std::string& name);
  template <class T>
  static T ConditionChoose(bool condition, T a, T b) {
    return condition ? a : b;
  }
  // Every property of a scene object but its name; null when the object does not exist.
  rt::Value GetObjParamsForSet(const std::string& object) const;
  void LogTrace(int level, const std::string& text) const;
  void LogTrace(const std::string& text) const { LogTrace(1, text); }
  bool ApplyObj(const std::string& dragged, const std::string& target) const;

  // ---------------------------------------------------------------- levels
  void LevelSwitch(const std::string& level, std::optional<std::string> param = std::nullopt);
  void LevelLoad(const std::string& level, const std::string& type, const std::string& start_room,
                 std::optional<std::string> key = std::nullopt);
  void MenuLoad(std::optional<std::string> from_game, const std::vector<std::string>& modules);
  void InitLevelModules(const std::string& level, std::optional<std::vector<std::string>> modules = std::nullopt);
  void LoadLevelModules(const std::string& level, std::optional<std::vector<std::string>> modules = std::nullopt);
  void SetCheaterKeyF(int key, const std::string& level, std::optional<std::string> element = std::nullopt,
                      std::optional<std::string> start_room = std::nullopt);
  void CheaterReset();
  // An entry of the function-key table, keyed "F1", "F2" ...
  struct CheaterKey {
    std::string level;
    std::optional<std::string> prg_elem;
    std::optional<std::string> startroom;
  };
  const std::map<std::string, CheaterKey>& CheaterKeys() const { return cheater_key_f_; }
  // The menu record: the menu level's parameter ("game" when coming back from a chapter).
  struct MenuRecord {
    std::optional<std::string> is_fromgame;
  };
  MenuRecord& Menu() { return menu_; }

  // ---------------------------------------------------------------- profiles
  // The progress types of a fresh tree, in order.
  static const std::vector<std::string>& ProfileTypes();
  void ProfileInit();
  void ProgressReset(const std::string& prg, const rt::Value* save = nullptr);
  void ProfileSet(const std::string& newprofile, bool needcheck);
  void ProfileSetIos(const std::string& newprofile, bool needcheck) { ProfileSet(newprofile, needcheck); }
  void ProfileCheck();
  static std::string ProfileNameTrim(const std::string& text);
  // The `common` record of a progress type (null when absent); Mutable creates the path.
  const rt::Value& ProgressCommon(const std::string& type) const;
  rt::Value& ProgressCommonMutable(const std::string& type);
  // The record of an element under a progress type; nullptr when absent.
  rt::Value* ElementRecord(const std::string& type, const std::string& element);

  // ---------------------------------------------------------------- bus events
  void InitEvents();
  void SubscribeEvents();
  // Removes the subscriptions made by SubscribeEvents (the closing handler holds them).
  struct Subscriptions;
  void UnubscribeEvents(Subscriptions& subs);
  void ApplicationClose();
  void SaveInterfaceTimers();
  static std::string TableToString(const rt::Value& table_in, int table_depth = 0, const std::string& symbol_lf = "\n",
                                   const std::string& symbol_ct = "\t");
  void Handle_Script_Error(const std::string& msg, const rt::Value& params);
  void AndroidBackPressed();
  // The function-key jump of the cheat-key message (key codes 112..123 are F1..F12).
  void CheaterKeyJump(int key);
  void ScreenModeChanged(const rt::Value& params);

  // BEGIN dialogs
  // ---------------------------------------------------------------- dialog windows
  // The registry `dialog` (controllers by name, ButtonMouseDown, ButtonsSet, newprofileclick).
  // (The elaborated name declares game::DialogTable, defined in game/shared/dialogs/dialogs.h.)
  class DialogTable& dialog();
  void DialogWindowShow(const std::string& dlgname, const std::string& trgparam = "", bool showfromcursor = false);
  void DialogWindowHide(const std::string& dlgname);
  // Scene handlers of the dialog windows; common's binding table lists them.
  void BindDialogs(rt::Bindings& b);
  // A press on a dialog control: data "dialog", "button", "param" of the object, else the
  // standard button's name "dialog_<name>_button_<side>".
  void DialogControlDown(const rt::Pointer& p);
  // The on-screen keyboard of the new-profile dialog (data "word", else the key's name).
  void DialogKeyTap(const rt::Pointer& p);
  void DialogBackspaceTap();
  // Options sliders (data "slider"): a press on the track, the knob's drag moves and drop.
  void DialogSliderDown(const rt::Pointer& p);
  void DialogSliderDrag(const rt::Pointer& p);
  void DialogSliderDrop(const rt::Pointer& p);
  // Hover of the standard buttons: the game half's handlers, found when the pointer moves (the
  // windows load before the game half does).
  void DialogButtonEnter(const rt::Pointer& p);
  void DialogButtonLeave(const rt::Pointer& p);

  // ---------------------------------------------------------------- menu entry checks
  // Allows the screen-mode dialogs and the frame-rate check of the screen-mode reaction.
  bool is_enabled_show_window = true;
  std::optional<bool> is_sounddevicechecked;
  struct fps_record {
    explicit fps_record(common& c) : owner(&c) {}
    common* owner;
    bool is_checkdone = false;
    double time = 1;
    static constexpr const char* kTimer = "tmr_common_fps";
    // Stops and deletes the timer; shows nothing.
    void Check(bool is_showagain);
  } fps{*this};
  void CheckForceFullScreen();
  void SoundDeviceCheck();

  // ---------------------------------------------------------------- cursors
  int cursors_count = 0;
  // The global cur_name gets the next id; the platform loads the picture.
  void CursorLoad(const std::string& cur_name, const std::string& cur_path, int cur_idx);
  // The id a cursor global holds (nullopt when not registered in this level).
  std::optional<int> CursorId(const std::string& cur_name) const;
  // Selects a cursor by its global's name; nothing when not registered.
  void SetCursor(const std::string& cur_name);

  // ---------------------------------------------------------------- project banner
  struct ProjectRecord {
    std::string name;
    std::string version;
  };
  std::optional<ProjectRecord> project;
  void ProjectSet();
  void ProjectVersion();

  // ---------------------------------------------------------------- game mode
  void UpdateGameMode(int gamemode);
  int GetGameMode() const;
  // The loaded save's mode, written back as GetGameMode counts it.
  int LoadGameMode();

  // ---------------------------------------------------------------- main-menu commands
  void MenuPlay();
  void MenuOptions();
  void MenuQuit();
  void MenuCredits();
  void MenuExtra();
  void MenuAchievements();
  void MenuProfile();
  void MenuSneakPeak();

  // ---------------------------------------------------------------- options
  // The platform channel of a slider ("" for an unknown name).
  static std::string GetSlideType(const std::string& type);
  // On only while the options dialog applies its wide-screen box.
  bool common_dialog_togglescreen_is_changed_widescreen = false;

 private:
  std::shared_ptr<DialogTable> dialog_;
  std::map<std::string, int> cursor_ids_;

 public:
  // END dialogs

 private:
  void SetupScreen();
  void ShowLoadingPicture(bool full_lock);
  // Loads the loading screen's widget once per level; CheckLoadingLevel picks its picture.
  void LoadingScreenInit();
  void CheckLoadingLevel(const std::string& level);
  room* Room() const;
  subroom* Subroom() const;
  interface* Interface() const;
  common_impl* Impl() const;
  void RunOneTimeMenuOpen();
  void StartFpsTimer();

  std::unique_ptr<Cmn> cmn_;
  std::unique_ptr<Prg> prg_;
  std::unique_ptr<GameData> game_;
  std::string current_room_;
  std::string prev_room_;
  std::string prev_subroom_;
  bool logging_ = false;
  bool subscribe_android_back_pressed_ = false;
  std::map<std::string, CheaterKey> cheater_key_f_;
  MenuRecord menu_;
};

// The running level's `common` (nullptr between levels).
common* CurrentCommon(rt::Runtime& rt);

}  // namespace game
