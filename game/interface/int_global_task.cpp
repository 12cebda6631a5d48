#include "game/interface/int_global_task.h"

#include "game/shared/common.h"

namespace game {

void int_global_task::Init() {
  shown = false;
  O(kRoot).Attach(rt::Scene::kInterface);
  TakePresses(false);
  // The interface's own controls under it stay live: only the room is kept from the press.
  std::weak_ptr<rt::Module> self = weak_from_this();
  O(kBanner).SetGivesWay([self, this](const std::string& beneath) {
    const auto alive = self.lock();
    return alive && R().scene().IsDescendant(beneath, rt::Scene::kInterface);
  });
}

void int_global_task::CheckScreen() { O(kRoot).SetX(R().display().widescreen ? kRootWideX : kRootX); }

void int_global_task::ShowAnim(rt::Callback after) {
  cmn().PlayAudio("snd", kShowSound);
  shown = true;
  TakePresses(true);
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
  Slide(kBackX, 1, [this] {
    shown = false;
    TakePresses(false);
  });
}

// While it is out, a press on the banner over the room is the banner's: it must not reach what it
// hides.
void int_global_task::TakePresses(bool on) {
  O(kRoot).SetInput(on);
  O(kBanner).SetInput(on);
}

void int_global_task::Slide(double to, int kind, rt::Callback on_end) {
  const double from = O(kBanner).X();
  O(kBanner).Animate(rt::Prop::X, {{0, kind, {from}}, {kSlideTime, kind, {to}}}, Safe([on_end] {
                       if (on_end) on_end();
                     }));
}

}  // namespace game
