#pragma once
// Subroom manager, generic half: one close-up (prefix "zz_") at a time opens over the shown room,
// growing out of a start point while it moves to its end point, over a dimmed backdrop. While it
// is open, opening or closing, the room below is inactive and takes no input.
//
// States: closed -> Open -> opening (zoom-in) -> open -> Close -> closing (zoom-out) -> closed.
// Open is ignored in every state but closed. A Close during the zoom-in waits until the zoom-in
// has ended and then closes; a Close during the zoom-out is ignored. So no animation is ever
// started over a running one and every hook runs once per visit.
#include <functional>
#include <exception>
#include <map>
#include <string>

#include "game/shared/module.h"

namespace game {

// The hooks of one close-up, all optional; the room module that owns the close-up fills them in
// its Init after Define. Scroll hooks take "left", "right", "up" or "down".
struct subroom_table {
  std::function<void()> PreOpen;   // zoom-in started, frame sized; no input yet
  std::function<void()> Open;      // zoom-in ended; takes input
  std::function<void()> PreClose;  // input already off; the zoom-out starts right after
  std::function<void()> Close;     // zoom-out ended; detached right after
  std::function<void(const std::string& direction)> PreScroll;
  std::function<void(const std::string& direction)> Scroll;
};

class subroom : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_subroom";
  static constexpr const char* kContainer = "subroom";
  static constexpr const char* kShow = "show";
  static constexpr const char* kHide = "hide";

  enum class Phase { Closed, Opening, Opened, Closing };

  // Clears the state, attaches "subroom" to the level container, loads subroom_impl.
  void Init() override;
  void Destroy() {}
  // Makes the empty hook table of that close-up, replacing any earlier one.
  subroom_table& Define(const std::string& name);
  // The hook table of that close-up; nullptr when none was defined.
  subroom_table* Table(const std::string& name);
  // Opens the close-up unless one is current; answers whether the request was taken.
  bool Open(const std::string& zz, rt::Vec2 start, rt::Vec2 end);
  // Closes the current close-up; nothing when there is none.
  void Close();
  // Ends the zoom-in ("show") or the zoom-out ("hide").
  void EventAnimEnd(const std::string& step);

  // The open, opening or closing close-up; "" when closed.
  std::string GetCurrent() const { return current_; }
  // The current close-up unless it is going away (closing, or asked to close once opened).
  std::string GetStaying() const {
    return phase_ == Phase::Opened || (phase_ == Phase::Opening && !close_waiting_) ? current_ : std::string();
  }
  Phase GetPhase() const { return phase_; }
  rt::Vec2 StartPoint() const { return start_; }
  rt::Vec2 EndPoint() const { return end_; }

  // Scroll hooks of the current close-up, called by the scroll function of the game services.
  void CallPreScroll(const std::string& direction);
  void CallScroll(const std::string& direction);

 private:
  void BeginClose();
  void ShowEnded();
  void HideEnded();
  // Calls a hook of the current close-up's table when it is set. A hook that fails is reported
  // as a script error and the visit goes on, so that the close-up never stays half open.
  template <class Fn, class... Args>
  void CallHook(Fn subroom_table::*hook, const Args&... args) {
    const subroom_table* t = Table(current_);
    if (!t || !(t->*hook)) return;
    Fn fn = t->*hook;  // a copy: the hook may define its table anew
    try {
      fn(args...);
    } catch (const std::exception& e) {
      R().ReportScriptError(e.what(), "subroom " + current_);
    } catch (...) {
      R().ReportScriptError("unknown exception", "subroom " + current_);
    }
  }

  std::map<std::string, subroom_table> tables_;
  std::string current_;
  rt::Vec2 start_, end_;
  Phase phase_ = Phase::Closed;
  bool close_waiting_ = false;
};

}  // namespace game
