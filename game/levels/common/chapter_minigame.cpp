/*
 * Carries a puzzle through a visit: its record is loaded or reset, entering sets the sound, and a
 * win or a close hides the buttons and settles the bookkeeping. Nearly every step splits on
 * Replay(), since a replay goes through the extras room and must not run the chapter's handlers.
 * Waits are tied to a visit number, so a callback from an earlier visit does nothing.
 */
#include "game/levels/common/chapter_minigame.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kMusic = "assets/levels/common/audio/aud_mg_mus";
}

bool chapter_minigame::Replay() const { return ho::InReplay(*this); }

// The indexing creates missing levels, so even a mere look at the record leaves an empty one
// behind. With no progress type in use the key is "std".
rt::Value& chapter_minigame::Rec() { return State()["progress"][prg().current.value_or("std")][place_.element]; }

void chapter_minigame::Load() {
  rt::Value& rec = Rec();
  if (Replay() || !rec.contains("state")) return StartConditions();
  // Only a saved state in chapter play gets this far; a playable one is left untouched.
  if (!Playable(rec)) {
    R().trace().Line(std::string("[ ") + place_.room + " ] Load: the saved " + place_.what +
                     " is damaged; it starts again from its start");
    StartConditions();
  }
}

void chapter_minigame::Enter() {
  if (!Replay()) {
    if (common* c = Common()) c->SetPreviousRoom(place_.home);
    cmn().StopAllEnv(place_.home_env);
    cmn().PlayAudio("env", place_.home_env);
  } else {
    // A fresh puzzle on every replay.
    StartConditions();
    ho::BindReplayGate(*this, place_.exit);
  }
  cmn().PlayAudio("mus", kMusic, true);
}

void chapter_minigame::ShowReplayButtons() {
  if (auto* extra = Mod<rm_extra>("rm_extra")) extra->MiniGameShow();
}

void chapter_minigame::HideForWin() {
  if (Replay()) {
    if (auto* extra = Mod<rm_extra>("rm_extra")) extra->MiniGameHide();
    return;
  }
  cmn().MiniGameHide();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  cmn().EndTimePassing(place_.room);
}

void chapter_minigame::Leave(bool unsolved) {
  cmn().StopAllMus();
  if (unsolved) {
    if (!Replay()) {
      cmn().MiniGameHide();
    } else if (auto* extra = Mod<rm_extra>("rm_extra")) {
      extra->MiniGameHide();
    }
    if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().LogEvent(place_.element, "close", "0");
  }
  if (Replay()) ho::ReplayGateOff(*this, place_.exit);
}

void chapter_minigame::RunOnTimer(const char* timer, double seconds, std::function<void()> then) {
  if (!O(timer).Exists()) {
    R().trace().Line("[ " + std::string(place_.room) + " ] no timer '" + timer + "'");
    return then();
  }
  // The timer is stopped first so that a wait still running on it is replaced by this one.
  O(timer).TimerStop();
  O(timer).SetDuration(seconds).OnEnd(Safe(std::move(then))).TimerStart(seconds);
}

bool chapter_minigame::WinDone(bool leaving) {
  cmn().SetEventDone(place_.element);
  if (Replay()) return false;
  std::optional<std::string> room;
  // The room is looked up only when the win ended by leaving; otherwise `room` stays nullopt.
  if (common* c = Common(); c && leaving) room = c->GetCurrentRoom();
  cmn().CallEventHandler(place_.element, room);
  ho::MiniGameWon(*this, place_.element);
  return true;
}

void chapter_minigame::ShowReplayResult() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowStarsWindow();
}

void chapter_minigame::Begin() {
  holds_lock_ = true;
  cmn().Lock(1);
}

void chapter_minigame::End() {
  holds_lock_ = false;
  cmn().Lock(0);
}

rt::Callback chapter_minigame::Later(std::function<void()> fn) {
  // The visit number is copied now and compared when the callback fires: made in visit 3, it is
  // dropped once NewVisit has counted to 4. An End() inside a dropped callback does not run
  // either, so the lock has to be given back elsewhere, which HoldsLock() helps to decide.
  return Safe([this, v = visit_, fn = std::move(fn)] {
    if (v == visit_ && fn) fn();
  });
}

}  // namespace game
