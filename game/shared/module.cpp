#include "game/shared/module.h"

#include <stdexcept>

#include "game/shared/common.h"

namespace game {

common* GameModule::Common() const { return CurrentCommon(R()); }

namespace {
// Without a running level there are no hubs; the runtime reports this as a script error.
common& Need(common* c) {
  if (!c) throw std::logic_error("no level is running: module 'common' is not loaded");
  return *c;
}
}  // namespace

Cmn& GameModule::cmn() const { return Need(Common()).Cmn_(); }
Prg& GameModule::prg() const { return Need(Common()).Prg_(); }
GameData& GameModule::game() const { return Need(Common()).Game_(); }

GameModule* FindModule(rt::Runtime& rt, const std::string& name) { return rt.modules().Get<GameModule>(name); }

}  // namespace game
