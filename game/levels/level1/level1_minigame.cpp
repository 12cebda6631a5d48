/*
 * Carries a chapter minigame from loading to leaving. Load settles the saved record, Enter starts
 * the sound, and Leave stops the music and, for an unsolved game, hides the buttons and logs the
 * close. Replay() splits these paths: a replay starts over, uses the buttons of rm_extra and binds
 * its own exit gate.
 */
#include "game/levels/level1/level1_minigame.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/ho_support.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kMusic = "assets/levels/common/audio/aud_mg_mus";
}

bool level1_minigame::Replay() const { return ho1::InReplay(*this); }

// Records are kept per progress type; with no current type, "std" is used.
rt::Value& level1_minigame::Rec() { return State()["progress"][prg().current.value_or("std")][place_.element]; }

void level1_minigame::Load() {
  rt::Value& rec = Rec();
  // A replay ignores what was saved, and a record without "state" has nothing to resume.
  if (Replay() || !rec.contains("state")) return StartConditions();
  if (!Playable(rec)) {
    R().trace().Line(std::string("[ ") + place_.room + " ] Load: the saved " + place_.what +
                     " is damaged; it starts again from its start");
    StartConditions();
  }
}

void level1_minigame::Enter() {
  if (!Replay()) {
    if (common* c = Common()) c->SetPreviousRoom(place_.home);
    cmn().StopAllEnv(place_.home_env);
    cmn().PlayAudio("env", place_.home_env);
  } else {
    // A fresh puzzle on every replay.
    StartConditions();
    ho1::BindReplayGate(*this, place_.exit);
  }
  cmn().PlayAudio("mus", kMusic, true);
}

void level1_minigame::ShowReplayButtons() {
  if (auto* extra = Mod<rm_extra>("rm_extra")) extra->MiniGameShow();
}

void level1_minigame::Leave(bool unsolved) {
  cmn().StopAllMus();
  if (unsolved) {
    if (!Replay()) {
      cmn().MiniGameHide();
    } else if (auto* extra = Mod<rm_extra>("rm_extra")) {
      extra->MiniGameHide();
    }
    if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().LogEvent(place_.element, "close", "0");
  }
  // Undoes the gate that Enter binds on replay.
  if (Replay()) ho1::ReplayGateOff(*this, place_.exit);
}

}  // namespace game
