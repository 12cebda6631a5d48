#include "game/interface/int_global_task.h"

#include "game/shared/common.h"

namespace game {

void int_global_task::Init() {
  shown = false;
  O(kRoot).Attach(rt::Scene::kInterface);
}

void int_global_task::CheckScreen() { O(kRoot).SetX(R().display().widescreen ? kRootWideX : kRootX); }

void int_global_task::ShowAnim(rt::Callback after) {
  cmn().PlayAudio("snd", kShowSound);
  shown = true;
  const int task = rt::ReadInt(rt::At(State(), "global_task_first")).value_or(0);
  O(kText).SetText(R().strings().Get("str_global_task_" + std::to_string(task)));
  if (R().scene().Exists(kTimer)) {
    O(kTimer).OnEnd(Safe([this] { HideAnim(); }));
    O(kTimer).TimerStart(kShowTime);
  }
  Slide(kOutX, 2, std::move(after));
}

void int_global_task::HideAnim() {
  if (!shown) return;
  // Asked for before the timer ran out: the timer must not slide it back a second time.
  if (R().scene().Exists(kTimer)) O(kTimer).TimerStop();
  cmn().PlayAudio("snd", kHideSound);
  Slide(kBackX, 1, [this] { shown = false; });
}

void int_global_task::Slide(double to, int kind, rt::Callback on_end) {
  const double from = O(kBanner).X();
  O(kBanner).Animate(rt::Prop::X, {{0, kind, {from}}, {kSlideTime, kind, {to}}}, Safe([on_end] {
                       if (on_end) on_end();
                     }));
}

}  // namespace game
