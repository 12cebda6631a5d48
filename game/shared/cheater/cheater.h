#pragma once
// The developers' panel of cheater builds: loaded again at the menu's start and at the end of every
// chapter load, hidden until Alt+F1. It shows the room, the close-up last opened, the versions and
// the frame rate; its lists step the progress and jump between rooms; its hot keys work whether it
// is shown or not. Its objects come with its scene data; the lists' columns and records are made
// on first need and only detached afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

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
  // Detaches every record of the list numbered from `from` up to the highest ever made.
  void DetachRecords(const std::string& list, int from);
  int& ShiftRef(const std::string& list) { return list == "room" ? column_room_ : column_progress_; }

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
};

}  // namespace game
