#pragma once
// The developers' panel of cheater builds: loaded again at the menu's start and at the end of every
// chapter load, hidden until Alt+F1. It shows the room, the close-up last opened, the versions and
// the frame rate; its lists step the progress and jump between rooms; its console line only traces
// what is entered (nothing typed is ever run); review mode lays marks with remarks over the screen
// for a screenshot. Its hot keys work whether it is shown or not. Its objects come with its scene
// data; the lists' columns and records are made on first need and only detached afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"
#include "runtime/scene.h"

namespace game {

// The cheat panels' step of `element` while it is the scene's own where the player stands, so
// that the scene's own ending plays it, once: a puzzle shown (a mini-game's room, a close-up's or
// a complex item's puzzle) is skipped as its skip button skips it; a hidden-object scene's win
// completes the scene as its last find does, and a use of the scene's own plays as the scene
// plays it. False when no scene took the step (none is shown, or its board is not up).
bool FinishShownScene(rt::Runtime& r, const std::string& element);

class cheater : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/cheater/mod_cheater";
  static constexpr const char* kPanel = "cheater";
  static constexpr const char* kContent = "cheater_content";
  static constexpr const char* kRoomLine = "txt_cheater_current_room";
  static constexpr const char* kSubroomLine = "txt_cheater_current_subroom";
  static constexpr const char* kVersionLine = "txt_cheater_current_version";
  static constexpr const char* kFpsLine = "txt_cheater_current_fps";
  static constexpr const char* kSubroomTimer = "tmr_cheater_subroom";
  static constexpr const char* kFpsTimer = "tmr_cheater_fps";
  static constexpr const char* kClose = "cheater_close";
  static constexpr const char* kShowDoneLabel = "txt_cheater_progress_check";
  static constexpr double kSubroomDelay = 0.625;
  static constexpr double kFpsPeriod = 0.2;
  static constexpr double kPanelDepth = 13;
  // How often a step pressed during a sequence looks whether the sequence has ended.
  static constexpr double kStepPoll = 0.1;

  static constexpr int LINE_MAX_COUNT = 35;
  static constexpr int COLUMN_MAX_COUNT = 5;
  static constexpr int RECORD_WIDTH = 160;
  static constexpr int kRowPitch = 20;

  // Panel-key codes (Windows virtual keys).
  static constexpr int kStepKey = 81;       // Q
  static constexpr int kSkipKey = 83;       // S
  static constexpr int kPauseKey = 19;      // review mode
  static constexpr int kF12Key = 123;       // review mode
  static constexpr int kPadPlusKey = 107;   // review mark larger
  static constexpr int kPlusKey = 187;      //
  static constexpr int kPadMinusKey = 109;  // review mark smaller
  static constexpr int kMinusKey = 189;     //
  static constexpr double kSoundOnVolume = 0.7;
  static constexpr std::array<const char*, 4> kSoundChannels = {"sfx", "env", "soundtrack", "voice"};

  // Console line and its keyboard.
  static constexpr const char* kConsoleLine = "ted_cheater_execute";
  static constexpr const char* kKeyboard = "cheater_console_keyboard_keys";
  static constexpr const char* kKeyboardButton = "spr_cheater_console_keyboard";
  static constexpr std::array<int, 4> kKeyboardRows = {11, 9, 9, 4};

  // Review mode.
  static constexpr const char* kApplicationRoot = rt::Scene::kScreen;
  static constexpr const char* kReviewField = "obj_cheater_review_field";
  static constexpr const char* kReviewLabel = "txt_cheater_review_field";
  static constexpr const char* kScreenshotTimer = "tmr_cheater_review_screenshot";
  // Review mode ends by itself when the platform has not saved the screenshot by then.
  static constexpr double kScreenshotWait = 3;
  static constexpr double kBackUpdate = 0.01;
  static constexpr double kMarkHalf = 32;
  static constexpr double kBackHalfWidth = 150;
  static constexpr double kBackPictureHeight = 64;
  static constexpr double kBackOffset = 186;
  static constexpr double kLinkHalfWidth = 9;

  // Builds the panel's state, binds its buttons and listens to Alt+F1, the panel keys and the
  // screen change.
  void Init() override;
  // Deletes the panel's objects and stops listening.
  void Destroy();

  // The step of the progress (Q key and the interface's forwarder).
  void Step();
  // Shows the room (none keeps the previous one) and clears the close-up line.
  void UpdateRoom(const std::string& room = "");
  // Shows the close-up ("" after one was closed) 0.625 s later; a later call replaces it.
  void StartUpdateSubroom(const std::string& zz);

  // Bus handlers.
  void HandleAltF1();
  void HotKey(const rt::Value& params);
  void WideScreenUpdate() {}

  // Bar button: version label, frame-rate refresh switch, list buttons by level.
  void ButDown();
  void ShowFPS(bool running);
  // Opens the list of the word ("room", "progress", "execute") and closes the others, or closes
  // it when it is open.
  void ButtonDown(const std::string& list);
  void Close();
  void ButtonMouseEnter(const std::string& part, const std::string& name);
  void ButtonMouseLeave(const std::string& part, const std::string& name);

  // Options.
  void ChangeMode();
  void HeightChange();
  void SkipVideo();
  void SoundOnOff();
  void ControlButtons(int mode, int skip, int sound);

  // Column lists.
  void CreateColumn(const std::string& list, int c);
  void CreateRecord(const std::string& list, int n, int c, const std::string& text, rt::Handler press,
                    rt::Handler enter, rt::Handler leave, double green, double blue);
  void SetArrow(const std::string& side, const std::string& list, bool on);
  void DetachColumn(const std::string& list);
  void MoveList(const std::string& side, const std::string& list);

  // Progress list.
  void ProgressStep();
  // Marks done the elements from position `first` to `last` (1-based) that are not done yet and
  // runs the queue for the panel's room.
  void ProgressExecute(int first, int last);
  // The position of the first element not done (the length when all are done).
  int ProgressFindPos() const;
  // That element's name (the last name when all are done; "" for an empty list).
  std::string ProgressFind() const;
  void ShowProgress(std::optional<int> shift = std::nullopt);
  void ProgressCheckDown();
  void ProgressMouseOver(int n, int v);

  // Console line: entering it writes it to the trace; nothing is run.
  void ShowConsole() {}
  void ConsoleClearDown();
  void ConsoleDown();
  void InitKeyboard();
  // The keyboard button: shows or hides the keyboard, back on letters without shift.
  void KeyboardDown();
  void KeyboardUpdate();
  void ShiftDown();
  void Switch();
  void Backspace();
  void Space();
  void KeyDown(int row, int place, std::optional<std::string> ch = std::nullopt);
  void KeyEnter(int row, int place);
  void KeyLeave(int row, int place);
  // A key's back and label by row and place.
  static std::string KeyBackName(int row, int place);
  static std::string KeyLabelName(int row, int place);
  const std::string& Layout() const { return layout_; }
  const std::string& ShiftState() const { return shift_; }

  // Review mode.
  void InitReviewMode();
  // Pause or F12: enters review mode, or asks for the screenshot that ends it.
  void ReviewMode();
  void ReviewMark();
  void ReviewBackUpdate();
  void ReviewTextEditingDone();
  void ReviewMarkDragStart(int n);
  void ReviewMarkDrag(int n);
  void ReviewMarkDrop(int n);
  void ReviewBackDragStart(int n);
  void ReviewBackDrag(int n);
  void ReviewBackDrop(int n);
  void ReviewLinkUpdatePos(int n);
  void ReviewMarkUp();
  void ReviewMarkDown();
  // The screenshot is saved: the field and its marks go and the level takes input again.
  void ReleaseReview();
  bool ReviewModeOn() const { return reviewmode_enabled_; }
  int ReviewMarkCount() const { return review_mark_count_; }
  std::optional<int> ReviewMarkDragged() const { return review_mark_dragged_; }
  bool ReviewTextEditing() const { return review_text_editing_; }

  // Room list.
  void ShowRooms(std::optional<int> shift = std::nullopt);
  const std::vector<std::string>& GetRoomNames() const;

  bool is_progress_executing_now = false;
  const std::string& Room() const { return currentroom_; }
  bool OnScreen() const { return on_screen_; }
  bool IsShowDone() const { return is_show_done_; }
  bool SoundOn() const { return sound_on_; }
  bool FpsRefresh() const { return fps_refresh_; }
  const std::string& HeightMode() const { return height_mode_; }
  int Shift(const std::string& list) const { return list == "room" ? column_room_ : column_progress_; }

 private:
  void InitButtons();
  void BindPress(const std::string& obj, std::function<void()> press);
  void BindHover(const std::string& obj, std::function<void()> enter, std::function<void()> leave);
  void BindPartHover(const std::string& obj, const std::string& part, const std::string& name);
  void BindArrow(const std::string& obj, const std::string& side, const std::string& list);
  void ShowList(const std::string& list);
  void SetCursor(int id);
  // True when the element's record exists in the progress type in use; else traces the element.
  bool HasRecord(const std::string& element) const;
  bool ElementDone(const std::string& element) const;
  // Marks the element done and queues its subscribers, once.
  void MarkElement(const std::string& element);
  void RunQueue();
  // A sequence holds the input (the lock, a room change under way, a full-screen video or cut
  // scene).
  bool SequenceUnderWay() const;
  // Closes a hidden-object scene's result dialog, once fully shown, as its button closes it; true
  // while one stands (showing or closing).
  bool CloseResultDialog();
  // The step of `element` ("": every element done): its puzzle skipped when it is the one shown,
  // else the element marked; then the queue runs.
  void StepOn(const std::string& element);
  // The chapter's end, when the marks just made finished it.
  void EndIfFinished(bool was_finished);
  // Polls until no sequence holds the input, then steps the element it waits for.
  void PollStep();
  // Detaches every record of the list numbered from `from` up to the highest ever made.
  void DetachRecords(const std::string& list, int from);
  int& ShiftRef(const std::string& list) { return list == "room" ? column_room_ : column_progress_; }
  // Makes an object from a template's properties and handlers under `parent`.
  void FromTemplate(const rt::Snapshot& tmpl, const std::string& name, const std::string& parent, rt::Kind kind);
  void ResizeMark(double step);
  // Ends review mode without a screenshot (the wait ran out, or the panel goes).
  void EndReview(const std::string& why);

  bool on_screen_ = false;
  std::string currentroom_;
  int column_room_ = 0;
  int column_progress_ = 0;
  bool is_show_done_ = false;
  std::string height_mode_ = "custom";
  bool sound_on_ = true;
  std::array<double, 4> sound_kept_{};
  bool sound_kept_valid_ = false;
  std::string pending_subroom_;
  bool fps_refresh_ = false;  // the bar button's switch; the timer runs only while shown too
  int records_made_progress_ = 0;
  int records_made_room_ = 0;
  std::vector<uint64_t> subscriptions_;
  // The element a step pressed during a sequence waits to step.
  std::optional<std::string> step_waits_;

  std::string layout_ = "abc";
  std::string shift_ = "usual";

  rt::Snapshot field_tmpl_, mark_tmpl_, back_tmpl_, text_tmpl_, link_tmpl_;
  bool reviewmode_enabled_ = false;
  int review_mark_count_ = 0;
  std::optional<int> review_mark_dragged_;
  bool review_dragging_ = false;  // a mark or a back is held: the pointer is hidden
  bool review_text_editing_ = false;
  std::optional<uint64_t> saved_subscription_;
};

}  // namespace game
