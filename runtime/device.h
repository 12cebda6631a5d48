#pragma once
// Phone and tablet services: what the device is, what the platform answers (set by tests and by
// the player's options) and every call the game makes of it, recorded in order.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace rt {

struct AnalyticsEvent {
  int code;
  std::string name;
};

// A dialog of the platform itself (not a scene object): a name, fields to show, and the two
// triggers of its accept and reject buttons.
struct DeviceDialog {
  std::string name;
  Value fields = Value::object();
  std::function<void()> accept, reject;
};

class Device {
 public:
  // What the device is.
  std::string platform = "pc";  // "pc", "mac", "android", "ios"
  bool tablet = false;
  std::string language = "en";
  bool multitouch = true;
  std::string drag_mode = "drag";

  // What the platform answers.
  std::string expansion_state = "ready";  // "download", "ready", "error" or a state of its own
  bool internet = true;
  bool may_start = true;
  std::string rating_state = "none";  // "rated" once the player has rated the game

  // What the game asked for.
  std::vector<AnalyticsEvent> analytics;
  std::vector<std::string> opened_links;  // store, forum, support, terms, privacy
  std::vector<std::string> opened_urls;   // web addresses opened in the browser
  std::vector<std::string> requests;      // rating, feedback, more_games, performance_warning, exit ...
  std::vector<std::string> calls;         // every call above and the checks, one line each, in order
  bool quit_requested = false;            // a quit, or the phone's "exit" request
  bool level_paused = false;
  bool wait_indicator = false;

  void Analytics(int code, const std::string& name);
  void OpenLink(const std::string& what);
  void Request(const std::string& what);
  bool IsMobile() const { return platform == "android" || platform == "ios"; }

  // The internet check: true while a connection is up.
  bool InternetConnected();
  // Whether the player has rated the game.
  bool IsRated();
  void RatingRequest() { Request("rating"); }
  void FeedbackRequest() { Request("feedback"); }
  void MoreGames() { Request("more_games"); }
  // Opens a web address in the user's browser. Only a plain http or https address is opened;
  // anything else is refused (recorded as refused) and the answer is false.
  bool OpenUrl(const std::string& address);
  static bool IsWebAddress(const std::string& address);
  // The expansion-file check: "download", "ready", "error" or another state.
  std::string ExpansionCheck();

  // The platform's own dialogs. A second dialog replaces the first (whose triggers never run).
  void ShowDialog(DeviceDialog dialog);
  const DeviceDialog* Dialog() const { return dialog_ ? &*dialog_ : nullptr; }
  // Presses accept or reject of the open dialog: the dialog closes, then its trigger runs.
  // False when no dialog is open.
  bool AnswerDialog(bool accept);
  void CloseDialog();
  void ShowWaitIndicator(bool on);

  // The calls since the last take (the player's "device calls").
  std::vector<std::string> TakeCalls();

 private:
  void Call(const std::string& line) { calls.push_back(line); }
  std::optional<DeviceDialog> dialog_;
  size_t calls_read_ = 0;
};

}  // namespace rt
