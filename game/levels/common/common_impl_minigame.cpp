// The mini-game driver: the puzzle buttons stand in for the hint button while a puzzle is shown,
// and each puzzle keeps its own skip charge in its progress element.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame_table.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

// Gives the place's name without its prefix: the open close-up's when the caller asks for it and
// one is open, else the room's. A place that yields no name gives an empty string, which
// MiniGameRecord turns down.
std::string common_impl::ShownPlaceName(bool with_close_up) const {
  common* c = Common();
  if (with_close_up && c && c->IsInSubRoom()) return common::GetObjectName(c->GetCurrentSubRoom()).value_or("");
  return common::GetObjectName(game::GetCurrentRoom(R())).value_or("");
}

// Hands out a pointer into the current progress, so SetSkipTimer's write through it lands in the
// record itself. Null comes back, with a trace line, when there is no current progress, the name
// is empty or the element is not an object; a non-object counts as absent because callers index it
// by key.
rt::Value* common_impl::MiniGameRecord(const std::string& name) {
  common* c = Common();
  rt::Value* rec = c && prg().current && !name.empty() ? c->ElementRecord(*prg().current, "win_" + name) : nullptr;
  if (rec && !rec->is_object()) rec = nullptr;
  if (!rec) R().trace().Line("[ common_impl ] no progress record for puzzle '" + name + "'");
  return rec;
}

// The charge is the share of the recharge still ahead: 1 is all of it, 0 none. A puzzle without a
// record reads as 1.
double common_impl::GetSkipTimer(const std::string& name) {
  const rt::Value* rec = MiniGameRecord(name);
  const rt::Value& v = rec ? rt::At(*rec, "skiptimer") : rt::Null();
  // A charge read from a save that is no share of the recharge is a full recharge ahead.
  if (!v.is_number()) return 1;
  const double share = v.get<double>();
  // NaN passes through clamp unchanged, so finiteness is tested first. A stored 1.7 becomes 1 and
  // -0.2 becomes 0.
  return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 1;
}

// Stores the share as given; the range is enforced on reading, in GetSkipTimer. Without a record
// nothing is written.
void common_impl::SetSkipTimer(const std::string& name, double share) {
  if (rt::Value* rec = MiniGameRecord(name)) (*rec)["skiptimer"] = share;
}

// Returns true only when this call starts the puzzle for the first time. False means either a
// later opening or no record, and in the second case the buttons stay as they were.
bool common_impl::MiniGameShow(std::optional<std::string> name) {
  const std::string n = name ? *name : ShownPlaceName(true);
  const std::string element = "win_" + n;
  if (!MiniGameRecord(n)) return false;
  Port().LogEvent(element, "open");
  bool first = false;
  // The full charge is written only at the first start; later openings go on from what
  // MiniGameHide stored.
  if (!cmn().IsEventStart(element)) {
    cmn().SetEventStart(element);
    SetSkipTimer(n, 1);
    first = true;
  }
  if (auto* ui = Mod<interface>("interface")) {
    ui->ButtonHintHide();
    ui->ButtonInfoShow();
    ui->ButtonResetShow();
    ui->ButtonSkipShow();
    // Read after the first-start write above: a new puzzle reloads from 1, one left at 0.4 from
    // 0.4.
    ui->ButtonSkipReload(GetSkipTimer(n), 1);
  }
  return first;
}

// Acts only on a puzzle that is started and not yet won. Otherwise it returns false and touches
// neither the charge nor the buttons.
bool common_impl::MiniGameHide(std::optional<std::string> name) {
  const std::string n = name ? *name : ShownPlaceName(false);
  const std::string element = "win_" + n;
  if (!MiniGameRecord(n) || !cmn().IsEventStart(element) || cmn().IsEventDone(element)) return false;
  auto* ui = Mod<interface>("interface");
  // Keeps the remaining charge for the next MiniGameShow. With no interface module 0 is stored,
  // which reads back as no recharge left.
  SetSkipTimer(n, ui ? ui->ButtonSkipGetTime() : 0);
  if (ui) {
    ui->ButtonInfoHide();
    ui->ButtonResetHide();
    ui->ButtonSkipHide();
    ui->ButtonHintShow();
  }
  return true;
}

// Finds the puzzle in front of the player: an open close-up comes first, then an open complex
// item, then the room itself. The first that applies decides, so a close-up without a puzzle gives
// null and not the room's puzzle.
minigame_table* common_impl::MiniGameTarget() {
  common* c = Common();
  auto* ui = Mod<interface>("interface");
  const std::string room = game::GetCurrentRoom(R());
  if (c && c->IsInSubRoom()) {
    auto* holder = dynamic_cast<minigame_holder*>(R().modules().Get(room));
    return holder ? holder->MiniGame(c->GetCurrentSubRoom()) : nullptr;
  }
  const std::string complex_item = ui ? ui->GetCurrentComplexInv() : "";
  if (!complex_item.empty()) {
    const std::string inventory = InventoryModuleName();
    auto* holder = inventory.empty() ? nullptr : dynamic_cast<minigame_holder*>(R().modules().Get(inventory));
    // The inventory's holder is asked by the item's name without prefix, while a room's holder
    // above gets the close-up's full name.
    return holder ? holder->MiniGame(common::GetObjectName(complex_item).value_or("")) : nullptr;
  }
  return dynamic_cast<minigame_table*>(R().modules().Get(room));
}

// A module that holds several puzzles is asked for the one under key; a module that is itself a
// puzzle ignores key. An empty or unknown module name ends here without effect.
void ResumeWinOf(rt::Runtime& r, const std::string& module, const std::string& key) {
  rt::Module* m = module.empty() ? nullptr : r.modules().Get(module);
  minigame_table* target = nullptr;
  if (auto* holder = dynamic_cast<minigame_holder*>(m)) target = holder->MiniGame(key);
  else target = dynamic_cast<minigame_table*>(m);
  if (target) target->ResumeWin();
}

void common_impl::ButtonReset_Click() {
  if (minigame_table* target = MiniGameTarget()) target->Reset();
  else R().trace().Line("[ common_impl ] reset: no puzzle shown");
}

void common_impl::ButtonSkip_Click(bool skip_ready) {
  auto* ui = Mod<interface>("interface");
  const int mode = GameMode();
  // Modes 0 and 1 allow skipping; mode 3 does unless its use_skip setting is something other than
  // 1, a missing setting counting as 1.
  const bool allowed = mode == 0 || mode == 1 || (mode == 3 && rt::Num(Custom("use_skip"), 1) == 1);
  // The mode is judged before the charge: in mode 3 with use_skip 0 the answer is skp_hardcore
  // even when the button is ready.
  const char* refusal = !allowed ? "skp_hardcore" : !skip_ready ? "skip_not_ready" : nullptr;
  minigame_table* target = refusal ? nullptr : MiniGameTarget();
  if (refusal) {
    // The button marks every press; a refused one must not mark the next win as skipped.
    Port().skip_mg = false;
    if (ui) ui->DialogShow(refusal, 512, 384);
    return;
  }
  if (!target) {
    R().trace().Line("[ common_impl ] skip: no puzzle shown");
    return;
  }
  target->Skip();
  // A skip uses up the charge, so the button starts again with the full recharge ahead.
  if (ui) ui->ButtonSkipReload(1, 1);
}

void common_impl::ButtonInfo_Click() {
  common* c = Common();
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  // The room's name is the fallback; a close-up wins over a complex item, the same order as in
  // MiniGameTarget.
  std::string name = ShownPlaceName(false);
  const std::string complex_item = ui->GetCurrentComplexInv();
  if (c && c->IsInSubRoom()) name = ShownPlaceName(true);
  else if (!complex_item.empty()) name = common::GetObjectName(complex_item).value_or("");
  ui->DialogShow("info_" + name, 512, 384);
}

void common_impl::ButtonMap_Click() {
  if (auto* ui = Mod<interface>("interface")) ui->MapShow();
}

}  // namespace game
