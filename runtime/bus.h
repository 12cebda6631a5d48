#pragma once
// Named messages with a parameter tree; synchronous send, also from inside a handler.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace rt {

class Runtime;

using BusHandler = std::function<void(const std::string& msg, const Value& params)>;

class Bus {
 public:
  explicit Bus(Runtime& rt) : rt_(rt) {}

  // Subscriptions outlive level switches. When `owner` is given, the subscription is dropped as
  // soon as the owner is gone (a module of a past level can never be called).
  uint64_t Subscribe(const std::string& msg, BusHandler fn, std::weak_ptr<void> owner = {});
  void Unsubscribe(uint64_t id);
  void Unsubscribe(const std::string& msg, uint64_t id) {
    (void)msg;
    Unsubscribe(id);
  }
  bool IsSubscribed(uint64_t id) const;
  size_t SubscriberCount(const std::string& msg) const;

  // Calls every subscriber of msg in subscription order. A subscriber removed during the send is
  // not called; one added during the send waits for the next send. Unknown messages do nothing.
  void Send(const std::string& msg, const Value& params = Value::object());

  // Every message sent, for tests (kept only while recording).
  void Record(bool on) {
    recording_ = on;
    if (!on) sent_.clear();
  }
  const std::vector<std::pair<std::string, Value>>& Sent() const { return sent_; }

 private:
  struct Sub {
    uint64_t id;
    BusHandler fn;
    std::weak_ptr<void> owner;
    bool owned;
  };
  Runtime& rt_;
  uint64_t next_id_ = 1;
  std::map<std::string, std::vector<Sub>> subs_;
  std::map<uint64_t, std::string> msg_of_;
  bool recording_ = false;
  std::vector<std::pair<std::string, Value>> sent_;
};

// The platform's own messages.
namespace msg {
inline constexpr const char* kApplicationClosing = "Platform_ApplicationClosing";
inline constexpr const char* kApplicationPaused = "Platform_ApplicationPaused";
inline constexpr const char* kApplicationUnpaused = "Platform_ApplicationUnpaused";
inline constexpr const char* kGotoMainMenu = "Platform_GotoMainMenu";
inline constexpr const char* kFullHideWait = "Platform_FullHideWait";
inline constexpr const char* kFullBack = "Platform_FullBack";
inline constexpr const char* kBackKey = "Platform_BackKey";
inline constexpr const char* kScreenMode = "Platform_ScreenMode";      // togglefullscreen, togglewidescreen
inline constexpr const char* kScreenChange = "Platform_ScreenChange";  // width, height
inline constexpr const char* kCheatKey = "Platform_CheatKey";          // key (112..123 are F1..F12)
inline constexpr const char* kPanelKey = "Platform_PanelKey";          // key (virtual-key code)
inline constexpr const char* kAltF1 = "Platform_AltF1";
inline constexpr const char* kScriptError = "Platform_ScriptError";  // error, handler, ...
inline constexpr const char* kShowPause = "Platform_ShowPause";
inline constexpr const char* kHidePause = "Platform_HidePause";
inline constexpr const char* kPause = "Platform_Pause";        // pause (bool)
inline constexpr const char* kSubtitle = "Platform_Subtitle";  // show, text_id
inline constexpr const char* kGameModeChange = "Platform_GameModeChange";
inline constexpr const char* kLoadingState = "Platform_LoadingState";
inline constexpr const char* kLevelLoaded = "Platform_LevelLoaded";
inline constexpr const char* kLoadingAllowed = "Platform_LoadingAllowed";
inline constexpr const char* kZoom = "Platform_Zoom";  // zoom (bool)
inline constexpr const char* kZoomReset = "Platform_ZoomReset";
inline constexpr const char* kZoomRestore = "Platform_ZoomRestore";
inline constexpr const char* kMove = "Platform_Move";
inline constexpr const char* kExpansionState = "Platform_ExpansionState";        // stateCode, state
inline constexpr const char* kExpansionProgress = "Platform_ExpansionProgress";  // total, progress
inline constexpr const char* kExpansionComplete = "Platform_ExpansionComplete";
inline constexpr const char* kScreenshot = "Platform_Screenshot";            // request
inline constexpr const char* kScreenshotSaved = "Platform_ScreenshotSaved";  // path
}  // namespace msg

}  // namespace rt
