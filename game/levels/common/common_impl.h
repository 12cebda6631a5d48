#pragma once
// `common_impl`: the game half of the core ("assets/levels/common/mod_common_impl"), loaded anew
// at every level start, the menu level included. Its Init makes `game` anew, writes the game's
// defaults into profile_state, registers the chapter jump keys, loads the standard cursors and
// adjusts the core's dialogs; the core then calls its hooks around profiles, rooms, close-ups,
// the game mode and application closing, and forwards the game's bus events to its handlers.
//
// The operations are grouped by area; each area lives in its own file common_impl_<area>.cpp.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/port.h"
#include "game/shared/hubs.h"
#include "game/shared/module.h"
#include "runtime/scene.h"

namespace game {

class ho_scene;
class minigame_table;

class common_impl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_common_impl";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

  // ---- start-up and the core's hooks (common_impl.cpp)
  void Init() override;
  void Bind(rt::Bindings& b) override;
  void GotoRoom(const std::string& room, int need_fade, bool dontsave);
  void GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start, std::optional<rt::Vec2> end);
  void SaveInterfaceTimers() {}
  void GotoMainMenu() {}
  void FullHideWait() {}
  void FullBack() {}
  // The progress type the flags address (replays of the extras room switch to "secret").
  void SetCurrentProgress(const std::string& type);
  // Gives every element of progress_names without a record under the type a fresh one.
  void CreateMenuProgress(const std::string& type);
  // Loads a chapter's scene or mini-game module ("ho_<n>" / "mg_<n>" of level "level<k>") into
  // the menu level for a replay: the loading picture of that level, the module, its room, an
  // empty `relations` entry for a scene, then its Init and Load. nullptr when the level or the
  // module is unknown (nothing is loaded then).
  GameModule* SecretLevelLoad(const std::string& level, const std::string& room);
  // 1 while the chapter map is open.
  int is_in_map = 0;
  // Full fade time of the focus highlights of dialog controls.
  double animtime = 0.3;
  port& Port() { return *port_; }

  // ---- profile defaults (common_impl_defaults.cpp)
  // The fields written at every level start, before the save is loaded.
  void LevelDefaults();
  void ProfileInit();
  void ProgressReset(const std::string& prg, const rt::Value* save);
  static rt::Value CustomGamemodeDefaults();
  // The 26 achievement ids in profile order, and their goals.
  static const std::vector<std::string>& AchievementIds();
  static int AchievementGoal(const std::string& id);
  static constexpr int kFlowerSlots = 150;

  // ---- game modes and the custom-mode dialog (common_impl_gamemode.cpp)
  void UpdateGameMode(int gamemode) { (void)gamemode; }
  void DialogCustomOpen();
  void DialogCustomCheckDown(const std::string& sw);
  void DialogCustomScrollDown(const std::string& slider);
  void DialogCustomScrollDrag(const std::string& slider);
  void DialogCustomScrollDrop(const std::string& slider);
  void DialogCustomScrollMouseEnter(const std::string& slider);
  void DialogCustomScrollMouseLeave(const std::string& slider);
  void DialogCustomClose();
  // The game-mode window's control that opens the custom-mode dialog in its place.
  void DialogButtonCustomMouseDown();
  // Full recharge time in seconds of the "hint" or "skip" button in the profile's game mode, and
  // whether each of its recharges starts from full (custom mode with the button switched on).
  double FullRechargeTime(const std::string& button) const;
  bool RechargesFromFull(const std::string& button) const;
  // Applies the custom and casual modes' sparkle pictures to the loaded chapter's gates.
  void DialogCustomUpdate();
  // Slider arithmetic of the custom-mode dialog (track 0..210, values 15..90 s).
  static double CustomSliderPos(double value);
  static int CustomSliderValue(double x);
  double CustomSliderSeconds(const std::string& slider) const;
  static const std::vector<std::string>& CustomSwitches();
  // The objects the last DialogCustomUpdate set (in the order set).
  const std::vector<std::string>& CustomEffectObjects() const { return fx_objects_; }

  // ---- cursors and dialog controls (common_impl_cursors.cpp)
  // An action cursor, filtered by the game mode (hardcore and custom without icons: default).
  void ShowCursor(int cursor_id);
  bool IsSubscribersIncluded() const { return true; }
  void DialogButtonMouseDown(const std::string& dialog, const std::string& button, const std::string& param);
  void DialogButtonCreditsMouseDown();
  void DialogButtonMouseEnter(const std::string& dialog, const std::string& side);
  void DialogButtonMouseLeave(const std::string& dialog, const std::string& side);
  // Hover of the standard buttons "dialog_<name>_button_<side>", from the core's dispatcher.
  void DialogButtonMouseEnter(const rt::Pointer& p);
  void DialogButtonMouseLeave(const rt::Pointer& p);
  void DialogCheckMouseEnter(const std::string& sender);
  void DialogCheckMouseLeave(const std::string& sender);
  void DialogOptionsScrollMouseEnter(const std::string& slider);
  void DialogOptionsScrollMouseLeave(const std::string& slider);
  void DialogOptionsScrollDown(const std::string& slider);
  // Closes the message box and goes back to the main menu.
  void DialogCommonThxPlaying();
  void DialogHelpOpen() {}
  // Fades a focus object from its alpha towards `to` at the speed of a full fade in animtime.
  void FocusFade(const std::string& focus, double to);

  // ---- progress flags and application hooks (common_impl_flags.cpp)
  void SetEventDone(const std::string& element);
  bool IsEventDone(const std::string& element);
  void SetEventStart(const std::string& element);
  bool IsEventStart(const std::string& element);
  void CheaterKeyPress(int key);
  void Application_Closing() {}
  void Application_Unpaused() {}
  void PanelNotification_Click(const std::string& notification_type);
  // The parts of a text between its underscores.
  static std::vector<std::string> StringDivide(const std::string& text);

  // ---- input lock and black-bar feedback (common_impl_lock.cpp)
  void Lock(int state, LockOption option = LockOption::None);
  void WrongApply();
  void ShowBbt(const std::string& id = "");
  void ShowDlgBbt(const std::string& id = "");
  bool wrongapply_bbt_lock = false;
  static constexpr const char* kWrongTimer = "tmr_common_wrongapply_bbt_lock";

  // ---- audio channels (common_impl_audio.cpp)
  // "snd", "env", "mus", "vid_mus", "voc"; loop only for "mus".
  void PlayAudio(const std::string& channel, const std::string& path, int loop = 0);
  void StopAllEnv(const std::string& keep = "");
  void StopAllMus();
  void PauseAllEnv();
  void UnPauseAllEnv();
  struct Audio {
    std::string voc;  // the last voice line started
  } audio;
  // Ambience tracks started here: 1 playing, 0 paused.
  const std::map<std::string, int>& EnvTracks() const { return env_; }
  const std::string& MusicTrack() const { return mus_; }

  // ---- achievements and scene timing (common_impl_achievements.cpp)
  void CompleteAchiev(const std::string& id);
  void PauseAchiev(int hold);
  void CheckAchiev(const std::string& kind);
  void StartTimePassing(const std::string& scene);
  void EndTimePassing(const std::string& scene);
  // A scene left before its end: its visit's countdown stops with the time left kept (and marked
  // as paused) in its entry, so nothing counts while the player is away; the next StartTimePassing
  // of the scene resumes it from there.
  void PauseTimePassing(const std::string& scene);
  void StopwatchHoClose();
  void StopwatchHoStart();
  void StopwatchHoEnd();
  static constexpr const char* kAchievTimer = "tmr_common_achiev";
  static constexpr double kSceneCountdown = 600;
  // Run-time table: the find intervals of the current visit to a hidden-object scene.
  struct Achiev {
    std::vector<double> stopwatch;
  } achiev;
  int pause_achiev = 0;
  std::vector<std::string> paused_achiev_tab;

  // ---- back key (common_impl_backkey.cpp)
  void AndroidBackPressed();
  void EnableAndroidBackButton(bool on);
  static int FindIndexAndroid(const std::vector<std::string>& list, const std::string& element);
  bool enable_android_back_button = true;
  // The plain dialog (a refusal, a mini-game's info) is up, fading in or shown: the key closes it.
  bool PlainDialogStands() const;

  // ---- hint search and dispatch (common_impl_hints.cpp)
  // The step of the story that can be taken at a place: a room, a location mini-game, a close-up
  // ("zz_") or an open complex item's object ("inv_complex_"); none when there is nothing to do.
  std::optional<std::string> FindCurrentHintPlace(const std::string& place) const;
  // Whether a step not yet done can be taken now, by the level's exception lists.
  bool IsHintAvailable(const std::string& element) const;
  // The first step of the story not done that has a hint record, whether or not it can be taken.
  std::optional<std::string> NextStoryStep() const;
  // A step acted in a close-up, scene or complex item: shown when here is that place, else the way
  // to it (the close-up's close button or the gate); the way costs no charge.
  void CheckRoomState(const std::string& element, const std::string& here, bool scrolling = false);
  // Shows a step's own objects by its type and starts the hint button's recharge; a place
  // scrolled out of view gets the frame's scroll button instead, free.
  void CheckHintType(const std::string& element, bool scrolling = false);
  // A press of the hint button (charged or not): the mode gate, the hint inside a hidden-object
  // scene, else the step here, the way to it, or the go-to-location dialog.
  void ButtonHint_Click(bool hint_state);
  // The panels of a hidden-object scene found nothing: the scene's own next step.
  void HoHint_NoObjects();
  // The pair hint of scene stages that point at two objects at once; false when it found nothing
  // to point at.
  bool HoDoubleHintShow();
  // What the pair hint points at: the partner of a turned-up object, else a pair that takes input
  // (one object when both sides are the same); empty when nothing qualifies.
  std::vector<std::string> HoDoubleHintTargets();
  // Points the hint at the pair hint's targets.
  void ShowHoPair(const std::vector<std::string>& targets);

  // ---- hint effects (common_impl_hinteffects.cpp)
  void HintInit();
  // A comet to a place (one per slot), or a circle when the place is one of the frame's or the
  // complex-item window's buttons. The slot is the open close-up or the room on screen, or the
  // complex-item window for an element of its own; dbl takes the place's second slot.
  // Answers whether anything points at the place (false for a place that is gone).
  bool HintShowPlace(const std::string& place, const std::string& element = "", bool dbl = false);
  void HintShowZZClose(const std::string& slot, const std::string& button);
  // The 3 s marker on an inventory item, with the bar scrolled to it.
  void HintShowAnim(const std::string& item);
  // The frame's scroll button that brings a place of a scrolling close-up into view (orientation
  // 1 horizontal, 2 vertical); none when the place is on view.
  std::optional<std::string> CheckScrollSubroomHintPos(const std::string& zz, int orient,
                                                       const std::string& place) const;
  static constexpr double kCometLife = 3.5;
  static constexpr double kCircleLife = 1.5;
  static constexpr double kItemMarkerLife = 3;
  // 1: the end of the next item marker turns the bar's auto-hide back on and closes the bar.
  int save_autohide = 1;
  // Counts the hint marks shown; a hint that adds none points at nothing.
  int hint_marks_ = 0;
  // While the hint button searches a scene, the search does not recharge the button itself.
  bool hold_hint_reload_ = false;

  // ---- full-screen videos and cut scenes (common_impl_video.cpp)
  static constexpr const char* kVideoObject = "vid_fullscreen_video";
  static constexpr const char* kVideoBarTop = "spr_int_dialog_video_top";
  static constexpr const char* kVideoBarBot = "spr_int_dialog_video_bot";
  static constexpr const char* kCutSceneTimer = "tmr_common_cutscene";
  static constexpr const char* kCutSceneSequence = "DoAnim";
  // The trigger runs once, at the end or at the skip, whichever comes first.
  void PlayFullscreenVideo(const std::string& video, rt::Callback trigger = {}, const std::string& music = "",
                           const std::string& voice = "", int skip_music = 1, double skip_delay = 3.5,
                           bool no_bars = false);
  void PlayCutScene(const std::string& name, const std::string& resource, std::vector<double> times,
                    rt::Callback trigger = {}, const std::string& music = "", const std::string& voice = "",
                    int skip_music = 1);
  // Subtitle start times of the running cut scene.
  const std::vector<double>& CutSceneTimes() const { return cutscene_times_; }
  bool CutScenePlaying() const { return !cutscene_stopped_; }

  // ---- menu-to-game transition and geometry (common_impl_menu.cpp)
  static constexpr const char* kMenuTimer = "tmr_menu_timer";
  static constexpr const char* kPortalSound = "assets/levels/menu/rm_menu/audio/aud_portal";
  static constexpr const char* kPortalVideo = "assets/levels/menu/rm_menu/vid_portal";
  // The menu flies off, the portal video plays; the action runs when it ends or is skipped.
  void MenuMorph(rt::Callback action);
  PlaneMath math;

  // ---- notes and character-dialog buttons (common_impl_notes.cpp)
  static constexpr const char* kNoteBack = "spr_common_note_back";
  static constexpr const char* kNoteSound = "assets/levels/common/audio/aud_paperzoom";
  static constexpr const char* kDialogBar = "obj_character_dialog_buttons";
  static constexpr const char* kDialogSkip = "spr_character_dialog_skip";
  static constexpr const char* kDialogContinue = "spr_character_dialog_continue";
  static constexpr double kDialogBarOut = 1106;
  static constexpr double kDialogBarIn = 948;
  // `gives` is what the note's close gives (a take, a step). It comes with every way out of the
  // note, once: its own close, its place's close (a journey by the map, the counter's trip, the
  // back key, a hint that leads elsewhere), a scroll, a level switch, the application's closing.
  void ShowNote(const std::string& note, const std::vector<int>& pages = {}, const std::string& sound = "",
                rt::Callback gives = {});
  // 1: fade out over 0.3 s; 0: at once. The note stays current until it is gone.
  void HideNote(int anim = 1);
  // The release of an open note whose place has no closing step of its own: it fades out.
  void HideNoteReleased() { HideNote(1); }
  void CharacterDialogButtonsShow(const std::string& location, const std::string& dialog, int buttons);
  void CharacterDialogButtonsHide();
  void CharacterDialogButtonMouseEnter(const std::string& button);
  void CharacterDialogButtonMouseLeave(const std::string& button);
  // The open close-up, else the room the room manager shows.
  std::string CurrentPlace() const;

  // ---- collectables (common_impl_collectables.cpp)
  static constexpr int kCollectables = 12;
  static constexpr const char* kCollectableFx = "assets/levels/menu/rm_collectable/fx/p_collectable";
  void GetCollectable(int n);
  void RemoveCollectable();
  bool IsCollectableAvailible(int n) const;
  bool IsFlowersTaken(int n) const;

  // ---- scrolling close-ups (common_impl_scroll.cpp)
  // 1: horizontal (back picture wider than high), 2: vertical.
  int GetScrollSubroomOrient(const std::string& zz) const;
  // The frame's controls of the axis: those leading to the hidden end take input.
  void SubroomScrollButtSet(int axis, const std::string& zz);
  // Slides the open close-up to its other end under the lock. A callback (a scripted scroll)
  // runs at the end in place of the unlock.
  void ScrollSubroom(rt::Callback callback = {});
  void ScrollSubroomClick() { ScrollSubroom(); }
  bool CheckScrollButtonState(const std::string& zz, const std::string& button) const;
  static std::string ScrollPlane(const std::string& zz);
  static std::string ScrollBack(const std::string& zz);

  // ---- records other services read
  struct ShowHint {
    std::string dialog;           // the element whose go-to-location dialog is open
    std::set<std::string> items;  // inventory items whose hint marker runs
  } show_hint;
  bool go_acievements = false;

  // ---- tutorial flow (common_impl_tutorial.cpp)
  struct Tutorial {
    std::string current;  // the step shown last ("" until one shows); kept after it is answered
  } tutorial;
  static constexpr const char* kTutorialLockTimer = "tmr_tutorial_tutor";
  // A step not yet done: shown in casual mode and in custom mode with tutorials on, else marked
  // done at once. The input flag is not read: the bubble always blocks.
  void TutorialShow(const std::string& element, int input = 0, double x = 512, double y = 384,
                    const std::vector<TutorialArrow>& arrows = {});
  // Tutorials show: casual mode, or custom mode with its tutorials on.
  bool TutorialsShown() const;
  // An answer to the step shown last: "ok", "skip", "yes", "no", "some", or "empty" from code.
  void Tutorial_Click(const std::string& button_id);
  // The click areas of the achievement and collectable tips: into those rooms.
  void Tutorial11_Click();
  void Tutorial15_Click();
  // The inventory steps open the bar with its auto-hide off; the player's recorded choice comes
  // back when such a step ends, is skipped or is not shown at all.
  void TutorialInventoryBack();
  // The tutorial steps of a chapter ("level1" .. "level4"; any other: chapter 1's).
  static std::pair<int, int> TutorialRange(const std::string& chapter);

  // ---- gates and hover pop-ups (common_impl_gates.cpp)
  void GotoRm(const std::string& name, int need_fade = 1);
  // An unfinished scene is entered with the inventory's input off.
  void GotoHo(const std::string& name, int need_fade = 1);
  void GotoMg(const std::string& name, int need_fade = 1);
  void GotoZz(const std::string& name, std::optional<rt::Vec2> start = std::nullopt);
  // Only a release on the gate that was pressed moves (one remembered gate for rooms and close-ups).
  void GotoRoomMDown(const std::string& sender);
  void GotoRoomMUp(const std::string& sender, const std::string& room);
  // Whether a release on this gate now completes a click that began on it.
  bool GateClickCompletes(const std::string& sender) const {
    return !sender.empty() && (sender == gate_pressed_ || sender == gate_released_);
  }
  void GotoSubRoomMDown(const std::string& sender);
  void GotoSubRoomMUp(const std::string& sender, const std::string& zz, std::optional<rt::Vec2> end = std::nullopt);
  // sender: the gate's name less "grm_"; its focus picture is "grm_<sender>_focus". Without a
  // label the pop-up names the text after the sender's last "_" (the whole sender without one).
  void GateMouseEnter(const std::string& sender, const std::string& cursor = "", const std::string& label = "");
  void GateMouseLeave(const std::string& sender);
  void PopupShow(const std::string& label);
  void PopupHide();
  void ShowPopupInv(const std::string& label, const std::string& cursor = "");
  void HidePopupInv();
  // The gate remembered by the last press, "" when none.
  std::string RememberedGate() const { return gate_pressed_.empty() ? gate_released_ : gate_pressed_; }

  // ---- mini-game driver and puzzle buttons (common_impl_minigame.cpp)
  // A puzzle became playable: the puzzle buttons replace the hint button and the skip button
  // recharges from the puzzle's stored charge. No name: the open close-up's, else the room's.
  // True only at the first entry.
  bool MiniGameShow(std::optional<std::string> name = std::nullopt);
  // The player leaves an unfinished puzzle: its charge is stored and the hint button returns.
  // No name: the room's. True when it acted.
  bool MiniGameHide(std::optional<std::string> name = std::nullopt);
  void ButtonInfo_Click();
  void ButtonReset_Click();
  // A refused press (not ready, or skipping not allowed in the mode) leaves no skip mark.
  void ButtonSkip_Click(bool skip_ready);
  void ButtonMap_Click();
  // The core does what these buttons do before or after calling them.
  void ButtonLock_Click() {}
  void ButtonMenu_Click() {}
  void FrameSubroom_Click() {}
  void ButtonGuide_Click() {}

  // ---- hidden-object scene driver (common_impl_ho.cpp)
  // Operations without a scene take it from the room shown ("ho_<scene>").
  void InitHo(const std::string& scene);
  void ProcessHoStart(const std::string& scene, bool delete_shadows);
  // name_mode 1 floats "tsk_<n>", 2 "tsk_<n>_name" over the find (n: the object less its prefix).
  void HoTaskFind(const std::string& object, const std::string& task, std::optional<int> name_mode = std::nullopt);
  void HoItemFind(const std::string& object, std::optional<int> name_mode = std::nullopt);
  // A part of the item at that position (from 1) of the scene's `items`.
  void HoItemFind(int item_index, std::optional<int> name_mode, int part);
  void ItemPanelColorItemAdd(rt::Value& list, const std::string& item_name, int parts_needed, int marked,
                             const std::string& hint);
  void HoItemCountColor();
  void HoItemUse(const std::string& item_name);
  void SetMarkedTask(const std::string& scene, const std::string& task);
  void UnmarkTask(const std::string& scene, const std::string& task);
  bool IsUnmarkedTask(const std::string& scene, const std::string& task);
  // The next stage, the scene's own ending or the completion dialog (the result window on "secret").
  void DialogHo_Show();
  // After the completion dialog: the scene's reward and the way out.
  void DialogHo_Hide();
  // The cheat step of the shown scene's win in chapter play: every stage counts as won and the
  // scene completes as its last find completes it, once (its result dialog, or its own ending).
  // False when no scene of chapter play is shown or its win is done.
  bool HoStepWin();
  // The floating name of a find: "obj_<n>_name" holding "txt_<n>_name" (suffixes "_2".."_5").
  void ShowFoundName(const std::string& object, const std::string& text_id);

  // ---- item use and complex items (common_impl_items.cpp)
  // The drop test of every use handler in the rooms: the item lies on the target in the place
  // shown and nothing else holds the player (room switch, complex item, note, dialog, video).
  bool ApplyObj(const std::string& item, const std::string& target);
  // The drop test inside an open complex item; the panel object defaults to
  // "inv_complex_" + the third "_"-part of the target.
  bool ObjIntersectCheck(const std::string& item, const std::string& target, const std::string& complex_item = "");
  // A click on a complex item: opens it (or closes the open one).
  void ShowComplexItem(const std::string& item_name);
  void HideComplexItem();
  void InventoryComplexItemAdd(const std::string& inv_object, const std::string& scene_object,
                               rt::Callback on_arrive = {});
  // Items collected in numbered parts "get_<item><k>".
  void GetMultyObject(const std::string& item_name, int parts);
  bool CheckMultiObject(const std::string& item_name, int parts);
  // "inventory1" .. "inventory4" from the chapter of the progress in use; "" when that chapter
  // is not one of the four.
  std::string InventoryModuleName() const;
  // Kept by the full-screen video: true from its start until its fade-out has ended.
  bool video_inprogress = false;
  // The open note's object name, "" when none (kept by the notes).
  std::string GetCurrentNote() const { return current_note; }
  std::string current_note;

 private:
  // Gates: scene handlers reading the destination from the gate's data ("room", "zz", "end",
  // "cursor", "label").
  void BindGates(rt::Bindings& b);
  void GateRoomDown(const rt::Pointer& p);
  void GateRoomUp(const rt::Pointer& p);
  void GateSubRoomDown(const rt::Pointer& p);
  void GateSubRoomUp(const rt::Pointer& p);
  void GateEnter(const rt::Pointer& p);
  void GateLeave(const rt::Pointer& p);
  void PopupInvEnter(const rt::Pointer& p);
  void PopupInvLeave(const rt::Pointer& p);
  void RememberGate(const std::string& sender);
  bool TakeGate(const std::string& sender);
  bool HoUnfinished(const std::string& room);
  void InventoryOffForScene(const std::string& room);
  std::string gate_pressed_;
  std::string gate_released_;
  // Puzzles.
  std::string ShownPlaceName(bool with_close_up) const;
  rt::Value* MiniGameRecord(const std::string& name);
  double GetSkipTimer(const std::string& name);
  void SetSkipTimer(const std::string& name, double share);
  minigame_table* MiniGameTarget();
  // Hidden-object scenes.
  std::string HoProgressType() const;
  std::string ShownHoScene() const;
  rt::Value* HoRecord(const std::string& scene);
  ho_scene* HoModule(const std::string& scene) const;
  std::string HoExitRoom(const std::string& room) const;
  void HoFindStopwatch(const std::string& scene);
  // Start-up.
  void BindCoreDialogControls();
  // A scene handler that passes the control's data `param` to an operation.
  template <void (common_impl::*Fn)(const std::string&)>
  void ByParam(const rt::Pointer& p) {
    (this->*Fn)(ParamOf(p));
  }
  std::string ParamOf(const rt::Pointer& p) const;
  // Profile defaults.
  void WriteSharedDefaults();
  void WriteAchievements();
  // Game modes.
  void DialogCustomCheckScroll();
  void DialogCustomScrollSet(const std::string& slider, double x);
  void CollectEffects(const std::string& root);
  int GameMode() const;
  const rt::Value& Custom(const std::string& sw) const;
  // Achievements.
  void OfferAchiev(const std::string& id);
  void CompleteOnce(const std::string& id);
  int AchievCount(const std::string& id) const;
  rt::Value* TimingEntry(const std::string& scene);
  double CountdownLeft() const;
  void StopCountdown();
  std::string FindStopwatchName() const;
  // Empties the find intervals and stops the shown scene's find stopwatch at 0.
  void StopFindStopwatch();
  bool SceneUnfinished() const;
  bool InReplay() const;

  // Notes, dialog bar, collectables.
  double WideOffset() const;
  void CharacterDialogFocus(const std::string& button, double to);
  void GetCollectableAnim(int n);
  void GetCollectableAnimEnd(int n);
  // The open note's own release handler while a close of it runs.
  std::optional<rt::BoundHandler> note_mup_;
  // What the open note's close gives, until it is given.
  rt::Callback note_gives_;
  // Videos and cut scenes.
  void StopFullscreenVideo(uint64_t run, const rt::Callback& trigger, const std::string& voice, bool skipped,
                           int skip_music);
  void PlayCutSceneSub(uint64_t run, size_t n);
  void StopCutScene(uint64_t run, const rt::Callback& trigger, const std::string& object, const std::string& voice,
                    bool skipped, int skip_music);
  uint64_t video_run_ = 0;
  bool video_stopped_ = true;
  uint64_t cutscene_run_ = 0;
  bool cutscene_stopped_ = true;
  std::string cutscene_name_;
  std::vector<double> cutscene_times_;
  std::unique_ptr<port> port_ = std::make_unique<port>(*this);
  // Audio bookkeeping.
  std::map<std::string, int> env_;
  std::string mus_;
  // Custom-mode dialog.
  double custom_drag_offset_ = 0;
  bool custom_drag_started_ = false;
  // The game-mode dialog's layout when the custom dialog took its place; its close opens it so again.
  std::string custom_return_layout_;
  std::vector<std::string> fx_objects_;
  // The countdown's seconds left when it was last stopped.
  double countdown_stopped_left_ = 0;
  // Tutorial.
  std::string TutorialChapter() const;
  void TutorialHide();
  void TutorialButtonsForSteps();
  void TutorialContinue(const std::string& step);
  void TutorialAfterFlower();
  void ReleaseBusyToasts();
  void CloseMap();
  // What stands over the room a journey leaves goes with it: the map, the complex item's window,
  // the hint's way to a place and a plain dialog.
  void CloseRoomOverlays();
  bool tutorial_buttons_set_ = false;
  // Hints.
  const rt::Value* HintProgress() const;
  bool HintElementDone(const std::string& element) const;
  bool HintPartnerDone(const std::string& element) const;
  std::string HintSlot(const std::string& element) const;
  void HintShowAnimEnd(const std::string& item);
  void RestoreAutohideWithoutMarker(const std::string& item);
  void RestoreAutohide();
  void MarkHoHint(const std::string& scene, const char* field);
  void PointAtClosedComplexItem(const hint_record& rec);
  void DialogHintShow(const std::string& room);
  // The bar's auto-hide is off because a hint turned it off, and not yet turned back on.
  bool autohide_off_by_hint_ = false;
};

}  // namespace game
