#pragma once
// What a chapter's puzzle mini-games that keep their whole state in their element record share
// (the cash register, the mechanism): the record of the progress type in use; a `Load` that writes
// the start state when the record has none, always in a replay, and when a saved one cannot be
// played (traced); and the bookkeeping of entering and leaving in chapter play and in a replay.
#include <functional>
#include <string>

#include "game/levels/common/minigame_table.h"
#include "game/shared/module.h"

namespace game {

class chapter_minigame : public GameModule, public minigame_table {
 public:
  struct Place {
    const char* room;      // the mini-game's room, "mg_mechanism"
    const char* element;   // its record, "win_mechanism"
    const char* home;      // where the way back leads in chapter play
    const char* home_env;  // the ambience kept playing from there
    const char* exit;      // the replay's exit gate, without "grm_"
    const char* what;      // what a damaged record held, for the trace
  };
  explicit chapter_minigame(const Place& place) : place_(place) {}

  void Load() override;
  void Close() override {}

  // The record of the progress type in use (created empty when missing).
  rt::Value& Rec();
  bool Replay() const;

 protected:
  // Writes the start state into the record.
  virtual void StartConditions() = 0;
  // Whether a record read back from a save holds a state the puzzle can show.
  virtual bool Playable(const rt::Value& rec) const = 0;
  // The start of `PreOpen`: in chapter play the way back and the home's ambience; in a replay a
  // fresh start and the exit gate. Then the mini-game music.
  void Enter();
  // The buttons of `Open` in a replay (the extras room's).
  void ShowReplayButtons();
  // The start of a win: the buttons go (the extras room's in a replay); in chapter play the
  // achievements wait and the puzzle's time is no longer counted.
  void HideForWin();
  // `PreClose`: the music stops; a close of an unsolved puzzle hides its buttons and is logged; a
  // replay's exit gate goes off.
  void Leave(bool unsolved);
  // The end of a win: the element done. In chapter play (true) its handlers run, for the room the
  // player goes to when the win ended by leaving (the game's own room waits for its next visit),
  // and the won game's bookkeeping follows; the caller leads the way on. In a replay (false)
  // nothing more: the caller makes its board inert and shows the result (ShowReplayResult).
  bool WinDone(bool leaving = false);
  // The replay's result window.
  void ShowReplayResult();
  // `then` after `seconds` on the timer object `timer` (restarted); without the timer at once,
  // traced, rather than holding the input for ever.
  void RunOnTimer(const char* timer, double seconds, std::function<void()> then);

  // ---- a visit's waits and the input lock of its actions
  // A new visit of the room (its Init, PreOpen and PreClose): what the last one waits for is dropped.
  void NewVisit() { ++visit_; }
  // `fn` as a callback that runs only within the visit it was made in.
  rt::Callback Later(std::function<void()> fn);
  // The input lock taken for an action (Begin) and given back at its end (End).
  void Begin();
  void End();
  bool HoldsLock() const { return holds_lock_; }

 private:
  Place place_;
  unsigned visit_ = 0;
  bool holds_lock_ = false;
};

}  // namespace game
