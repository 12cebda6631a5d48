#include "tests/sweep/step_key.h"

#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "player/player.h"
#include "tests/game/common/closeup_covers.h"
#include "tests/game/common/script_lines.h"
#include "tests/soak/soak.h"
#include "tests/sweep/sweep.h"

namespace sweep {

namespace {

using script_lines::StartsWith;
using soak::Live;

// A puzzle button (info, reset, skip) standing with no puzzle shown, or the hint button gone; ""
// when none.
std::string PuzzleButtons(rt::Runtime& r) {
  for (const char* b : {"int_button_info", "int_button_reset", "int_button_skip"})
    if (r.scene().Exists(b) && r.O(b).Visible()) return std::string(b) + " stands outside a puzzle";
  if (r.scene().Exists("int_button_hint") && !r.O("int_button_hint").Visible()) return "int_button_hint is gone";
  return "";
}

}  // namespace

double LockMiddle(rt::Runtime& r) {
  constexpr double kTick = 0.1;
  double t = 0, on = -1;
  for (; t < kRunOn + kLockBound; t += kTick) {
    if (TopLocked(r) && on < 0) on = t;
    if (!TopLocked(r) && on >= 0) break;
    if (on < 0 && t >= kRunOn) return 0;
    r.Advance(kTick, kFrame);
  }
  return on < 0 ? 0 : (on + t) / 2;
}

std::string StepAt(player::Player& p, double delay, const std::string& home) {
  rt::Runtime& r = p.runtime();
  r.trace().Clear();
  r.Advance(delay, kFrame);
  if (!InChapter(r)) return "";
  r.SendPlatform(rt::msg::kPanelKey, rt::Value{{"key", 81}});
  if (std::string f = Unlocked(r); !f.empty()) return f;
  RunOn(r);
  if (std::string f = Fault(r); !f.empty()) return f;
  if (std::string f = Unlocked(r); !f.empty()) return f + ", after the run-on";
  AnswerDialogs(p);
  if (!InChapter(r)) return "";
  // A close-up the step opened (a puzzle's win leading back into it) covers its room.
  closeup_covers::Faults covers;
  closeup_covers::Watch watch;
  closeup_covers::Check(r, watch, "", covers);
  if (!covers.empty()) return covers.begin()->first;
  // Out of the puzzle, as the player goes: the close-up by its frame, the complex item closed, a
  // mini-game's or a scene's room for the room he came from.
  game::common* c = game::CurrentCommon(r);
  if (c && c->IsInSubRoom() && Live(r, "obj_int_frame_subroom_button")) {
    Do(p, "click obj_int_frame_subroom_button");
    r.Advance(1.5, kFrame);
  }
  auto* ui = r.modules().Get<game::interface>("interface");
  if (auto* impl = r.modules().Get<game::common_impl>("common_impl");
      ui && impl && !ui->GetCurrentComplexInv().empty()) {
    r.Call([&] { impl->HideComplexItem(); }, "sweep close the complex item");
    r.Advance(1, kFrame);
  }
  c = game::CurrentCommon(r);
  if (c && !StartsWith(game::GetCurrentRoom(r), "rm_") && StartsWith(home, "rm_")) {
    r.Call([&] { c->Cmn_().GotoRoom(home); }, "sweep goto room");
    r.Settle(5);
  }
  if (std::string f = Unlocked(r); !f.empty()) return f + ", out of the puzzle";
  closeup_covers::Check(r, watch, "", covers);
  if (!covers.empty()) return covers.begin()->first + ", out of the puzzle";
  c = game::CurrentCommon(r);
  if (!InChapter(r) || !c || c->IsInSubRoom() || !StartsWith(game::GetCurrentRoom(r), "rm_")) return Fault(r);
  if (std::string f = PuzzleButtons(r); !f.empty()) return f + " (" + game::GetCurrentRoom(r) + ")";
  return Fault(r);
}

}  // namespace sweep
