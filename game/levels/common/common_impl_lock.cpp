// The input lock of scripted animations and the black-bar feedback of item uses.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kBackKeyWaits = "back_key_waits";
}  // namespace

void common_impl::Lock(int state, LockOption option) {
  auto* ui = Mod<interface>("interface");
  auto blocker = [this](bool on) { O(interface_impl::kTopLock).SetInput(on); };
  // Locks are not counted: one unlock frees everything.
  if (state == 0) {
    if (ui) ui->InterfaceSetInput(true);
    blocker(false);
    // A back key waits for this: after the handler that unlocked, so that its step is done first.
    if (game().extra.contains(kBackKeyWaits))
      R().clock().After(0, Safe([this] {
                          if (game().extra.contains(kBackKeyWaits)) AndroidBackPressed();
                        }));
    return;
  }
  if (option == LockOption::Interface) {
    if (ui) ui->InterfaceSetInput(false);
    return;
  }
  if (option == LockOption::Room) {
    blocker(true);
    return;
  }
  common* c = Common();
  const std::string place = c && c->IsInSubRoom() ? c->GetCurrentSubRoom() : game::GetCurrentRoom(R());
  // Hidden-object scenes stay playable under a plain lock.
  if (common::GetObjectPrefix(place).value_or("") != "ho") blocker(true);
}

void common_impl::WrongApply() {
  const bool texts_off = GameMode() == 3 && rt::Num(Custom("texts"), 1) == 0;
  if (!texts_off) {
    if (auto* ui = Mod<interface>("interface")) ui->BBTShow("bbt_wrongapply");
    wrongapply_bbt_lock = true;
    if (R().scene().Exists(kWrongTimer)) {
      // Under cmn_timers the window survives a room change.
      O(kWrongTimer).Attach(common::kTimers);
      O(kWrongTimer).OnEnd(Safe([this] {
        wrongapply_bbt_lock = false;
        R().scene().Detach(kWrongTimer);
      }));
      O(kWrongTimer).TimerStart(0.3);
    } else {
      R().clock().After(0.3, Safe([this] { wrongapply_bbt_lock = false; }));
    }
  }
  PlayAudio("snd", "assets/levels/common/audio/aud_wrong");
}

void common_impl::ShowBbt(const std::string& id) {
  if (GameMode() == 3 && rt::Num(Custom("texts"), 1) == 0) return;
  if (wrongapply_bbt_lock) return;
  if (auto* ui = Mod<interface>("interface")) ui->BBTShow("bbt_" + id);
}

void common_impl::ShowDlgBbt(const std::string& id) {
  if (auto* ui = Mod<interface>("interface")) ui->BBTShow("bbt_" + id);
}

}  // namespace game
