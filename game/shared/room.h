#pragma once
// Room manager, generic half: shows one room at a time in the level container and changes rooms
// through the black screen (or a cross-fade), calling the rooms' life hooks at fixed points.
//
// A room module (room, hidden-object scene or mini-game) is a GameModule published under the
// very name of the room's scene object; its hooks are found by that name and called only when
// the class has them (or when a run-time replacement is recorded for the module):
//   PreClose  the room is about to be left; still shown, still takes input
//   Close     the room is fully covered; it is parked right after
//   PreOpen   the room is attached and still covered; set up its look here
//   Open      the room has been uncovered; it takes input right after this hook, unless a
//             close-up opened during the change covers it (it takes input once that closes)
//
// Hook order of a change from A to B: A PreClose, fade in, A Close, save (autosave on),
// B PreOpen, fade out, B Open. The first change of a level has no fade-in. A hook that fails
// is reported as a script error and the change goes on to its end.
//
// One change at a time: a Switch asked for while a change runs (from a timer, a widget or a hook,
// the new room's Open included) is not started at once. It waits until the running change has
// fully ended (the new room opened and `change_inprogress` of room_impl cleared) and then runs;
// when several are asked for meanwhile, only the newest runs. Each deferral is written to the
// trace. So hooks never run twice and the flag always spans exactly one change.
#include <optional>
#include <string>

#include "game/shared/module.h"

namespace game {

class room_impl;

class room : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_room";
  static constexpr const char* kHub = "room_hub";

  // Step ids of a change; each names the end of one fade.
  static constexpr const char* kHideWithBlack = "hide_with_black";
  static constexpr const char* kShowWithBlack = "show_with_black";
  static constexpr const char* kHideWithoutBlack = "hide_without_black";
  static constexpr const char* kShowWithoutBlack = "show_without_black";

  // Sets the private state, loads room_impl and calls its Init.
  void Init() override;
  void Destroy() {}
  // Changes to that room (see above for a change asked for while one runs).
  void Switch(const std::string& name);
  // Parks that room's scene object under "room_hub".
  void Define(const std::string& name);
  // Performs a step of the running change; called by the fades' end triggers.
  void EventAnimEnd(const std::string& step);
  // The shown room, "" before the first change of the level.
  std::string GetCurrent() const { return current_; }
  void SetAutosave(bool on) { is_autosave_ = on; }
  bool IsAutosave() const { return is_autosave_; }
  // When a room is shown: for true the platform's restore-zoom command first, then activity.
  void SetCurrentRoomActive(bool on);
  void SetCurrentRoomInput(bool on);

  // True from a Switch until its new room has opened.
  bool Busy() const { return busy_; }
  // The room a deferred Switch will change to, "" when none waits.
  std::string Waiting() const { return waiting_.value_or(""); }
  // Called by room_impl once the last fade of a change has ended and the flag is cleared.
  void ChangeEnded();

 private:
  struct HideStep {
    std::string new_room, old_room;
  };
  void Start(const std::string& name);
  void StartWithBlack(const std::string& name);
  void StartWithoutBlack(const std::string& name);
  void HideWithBlack();
  void ShowWithBlack();
  void HideWithoutBlack();
  void ShowWithoutBlack();
  void Park(const std::string& name);
  void Save();
  room_impl* Impl() const;

  std::string level_;  // the level container
  std::string current_;
  std::optional<HideStep> hide_step_;
  std::optional<std::string> show_step_;
  bool is_autosave_ = false;
  bool busy_ = false;
  std::optional<std::string> waiting_;
};

// Calls a life hook of the module of that name: its run-time replacement when one is recorded,
// else the class's own when it has one. Answers whether anything ran.
bool CallRoomHook(rt::Runtime& rt, const std::string& module, Hook hook);
// The same, with a script error of the hook reported as the platform would and not passed on:
// a room change calls its hooks through it, so that it always runs to its end.
bool CallRoomHookGuarded(rt::Runtime& rt, const std::string& module, Hook hook);

// The room the room manager shows; "" when none is shown or no room manager is loaded.
std::string GetCurrentRoom(rt::Runtime& rt);

// True while a room change runs or another waits for it. A journey the player asks meanwhile (the
// map, the hint's way to a place, the back key, a trip) is refused: it would wait for the running
// change and then leave its new room at once, that room's entry (its video, dialog, line and
// first-visit step) played over the room the player went on to.
bool RoomChanging(rt::Runtime& rt);
// RoomChanging, and when it is, the trace line "WHAT while the room changes": the refusal of the
// journey `what` names.
bool JourneyRefused(rt::Runtime& rt, const std::string& what);

}  // namespace game
