/*
 * Fades the complex-item window in and out and lets the chapter's inventory module act as it opens
 * and closes. The close controls ask the logic to hide, and each fade reports its end to the logic
 * through EventAnimEnd. Input is locked as a fade starts and released when it ends. The item's
 * handlers are found by name, from the item now shown and a suffix.
 */
#include "game/interface/int_complex_inv_impl.h"

#include <cmath>

#include "game/levels/common/minigame_table.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_complex_inv_impl::Init() {
  SetConstants({.DIRECTION = 0});
  O(kClose).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                         HideWindow();
                         cmn().PlayAudio("snd", kClickSound);
                       }));
  O(kClose).SetHandler(rt::InputEvent::Enter,
                       SafeHandler([this](const rt::Pointer&) { Focus(kCloseFocus, true, cursor::CURSOR_HAND); }));
  O(kClose).SetHandler(rt::InputEvent::Leave,
                       SafeHandler([this](const rt::Pointer&) { Focus(kCloseFocus, false, cursor::CURSOR_DEFAULT); }));
  // The exit area and the back picture close the window without the click sound of the close
  // button.
  O(kExit).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) { HideWindow(); }));
  O(kExit).SetHandler(rt::InputEvent::Enter,
                      SafeHandler([this](const rt::Pointer&) { Focus(kExitFocus, true, cursor::CURSOR_DOWN); }));
  O(kExit).SetHandler(rt::InputEvent::Leave,
                      SafeHandler([this](const rt::Pointer&) { Focus(kExitFocus, false, cursor::CURSOR_DEFAULT); }));
  O(kBack).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) { HideWindow(); }));
}

void int_complex_inv_impl::HideWindow() {
  if (auto* w = Mod<int_complex_inv>(int_complex_inv::kRoot)) w->Hide();
}

void int_complex_inv_impl::Focus(const std::string& picture, bool in, int cursor_id) {
  // The cursor changes even when the scene has no such highlight picture.
  R().input().SetCursor(cursor_id);
  if (!R().scene().Exists(picture)) return;
  rt::Obj o = O(picture);
  const double from = o.Alpha(), to = in ? 1 : 0;
  // The time shrinks with the distance left: from alpha 0.4 to 1 it is 0.6 * 0.5 = 0.3 s, so a
  // highlight turned round halfway keeps its speed.
  const double time = std::abs(to - from) * SKIP_MOUSE_OVER_ANIM_TIME;
  if (time <= 0) {
    // Already at the goal, but a fade may still be running and would carry the alpha away again.
    o.StopAnim(rt::Prop::Alpha).SetAlpha(to);
    return;
  }
  const int kind = in ? 2 : 1;
  o.Animate(rt::Prop::Alpha, {{0, kind, {from}}, {time, kind, {to}}});
}

void int_complex_inv_impl::Fade(double from, double to, const std::string& event_id) {
  O(int_complex_inv::kRoot)
      .Animate(rt::Prop::Alpha, {{0, 3, {from}}, {SHOW_ANIM_TIME, 3, {to}}}, Safe([this, event_id] {
                 // Unlocked before the logic and the item's handler run, so a lock that either of
                 // them sets is not undone here.
                 cmn().Lock(0);
                 auto* w = Mod<int_complex_inv>(int_complex_inv::kRoot);
                 if (w) w->EventAnimEnd(event_id);
                 // An item that plays in the window starts once it is really there.
                 if (w && event_id == "show" && w->IsOnScreen()) RunItemHandler("_open");
               }));
}

void int_complex_inv_impl::ShowAnim(const std::string& event_id) {
  cmn().Lock(1);
  Fade(0, 1, event_id);
}

void int_complex_inv_impl::HideAnim(const std::string& event_id) {
  Fade(1, 0, event_id);
  cmn().Lock(1);
  RunItemHandler("_close");
}

void int_complex_inv_impl::RunItemHandler(const std::string& suffix) {
  auto* ui = Mod<interface>("interface");
  common* c = Common();
  if (!ui || !c) return;
  const std::string item = ui->GetCurrentComplexInv();
  // Without a current progress the saved one is used, and "std" when none is saved.
  const std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress"), "std"));
  const std::string chapter = rt::Str(rt::At(c->ProgressCommon(type), "chapter"));
  // The chapter test also guards the substr below, where size() - 1 of an empty string would wrap
  // round.
  if (item.empty() || chapter.empty()) return;
  // The chapter's inventory module lists its open and close handlers by name beside its scene
  // handlers.
  const std::string name = "inventory" + chapter.substr(chapter.size() - 1);
  // Only the last character of the chapter is used: one ending in 2 leads to "inventory2". The
  // shared pointer keeps the module alive while its handler runs.
  std::shared_ptr<rt::Module> inventory = R().modules().Shared(name);
  if (!inventory) return;
  // The table is filled afresh and lives only for this call; an item without a handler for the
  // suffix finds none, and nothing is run.
  rt::Bindings table(*inventory);
  inventory->Bind(table);
  if (const rt::Handler* h = table.Find(item + suffix)) (*h)(rt::Pointer{item, {}, ""});
  // A puzzle in the item, saved solved, wins once the window is there.
  if (suffix == "_open") ResumeWinOf(R(), name, common::GetObjectName(item).value_or(""));
}

}  // namespace game
