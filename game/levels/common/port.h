#pragma once
// `port`: the touch-device layer, made anew with common_impl at every level start. It answers
// that the device is portable on every platform, so its touch behaviour (tap blocker, pop-up
// auto-hide, video enlarging, gate glow, zoom rule, analytics) is the game's behaviour everywhere;
// devices differ only by isTablet, inDevices, ios_lang and the platform's name.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/scene.h"

namespace rt {
class Runtime;
class Module;
}  // namespace rt

namespace game {

class common_impl;

class port {
 public:
  static constexpr const char* kTapBlocker = "obj_port_tap_down";
  static constexpr const char* kTapTimer = "tmr_port_tap_down";
  static constexpr const char* kPopupTimer = "tmr_port_show_popup";
  static constexpr double kDefaultTap = 0.7;

  explicit port(common_impl& owner);

  // ---- queries
  int isPortable() const { return 1; }
  int isTablet() const;
  int inDevices() const;
  std::string ios_lang() const;

  // ---- tap blocker: one timer; a new call replaces the running one and its end action
  // No time stands for 0.7 s.
  void TapDown(std::optional<double> seconds = std::nullopt);
  void TapDownTimer(std::optional<double> seconds, std::function<void()> action);
  void TapDownEnd();
  void TapDownLocker(int on);

  // ---- videos shown at twice their authored size
  struct VideoRow {
    std::string key;
    std::vector<std::pair<std::string, std::string>> videos;  // object, authored scale as text
  };
  void VideoResizeInRoom(const std::string& room);

  // ---- analytics: each key once per level
  // win: none counts as "close"; a number or true is written as text.
  void LogEvent(const std::string& element, const std::string& status, std::optional<std::string> win = std::nullopt);

  // ---- inventory hubs: hover actions become press actions
  void InventoryPopupInit(const std::string& hub);
  void InventoryPopupItem(const std::string& object);

  // ---- pop-up auto-hide
  void ShowPopUp();
  void ShowPopUpHO(const std::string& text_id);
  void DebugEndTimer();

  // ---- gate glow
  struct GateRow {
    std::string room;
    std::string focus;  // "grm_<room without prefix>_<destination>_focus"
    int glow = 0;       // 1: pulses when the room is entered
  };
  // The list of the chapter in play (nullptr while no progress type is in use).
  std::vector<GateRow>* GetCurListGates();
  void GrmLightOn(const std::string& room);
  void GrmEventLightOn(const std::string& focus);
  void GrmEventLightOff(const std::string& focus);

  // ---- zoom rule: 0 forbids; 1 applies the rule for the room (default: the logical room)
  void Scale(int enable, std::optional<std::string> room = std::nullopt);

  // The table's entries.
  std::vector<std::string> lang_array = {"en", "ja", "ru", "de", "fr"};
  std::vector<VideoRow> list_video_resize;
  std::vector<std::string> logevent_array;
  bool skip_mg = false;
  bool active_popup = false;
  std::vector<GateRow> list_gates_1, list_gates_2, list_gates_3, list_gates_4;
  // Entry that the sneak-peek room hangs on the table.
  struct Sequel {
    int screen_curr = 1;
  };
  std::optional<Sequel> sequel;

 private:
  rt::Runtime& R() const;
  void StartPulse(const std::string& focus);
  void StartPopupTimer(double seconds);
  common_impl* owner_;
  std::function<void()> tap_action_;
};

}  // namespace game
