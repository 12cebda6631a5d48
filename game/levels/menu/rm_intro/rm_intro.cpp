#include "game/levels/menu/rm_intro/rm_intro.h"

#include "game/shared/common.h"

namespace game {

void rm_intro::Init() { left_ = false; }

void rm_intro::Bind(rt::Bindings& b) { b.Add("Skip", &rm_intro::Skip); }

void rm_intro::Open() { O(kTimer).OnEnd(Safe([this] { Skip(); })).TimerStart(kShowTime); }

void rm_intro::Skip() {
  if (left_) return;
  left_ = true;
  O(kTimer).TimerStop();
  cmn().GotoRoom("rm_menu");
}

}  // namespace game
