/*
 * Wires the pointer handlers of the hidden-object window and plays its opening and closing. A
 * press on the button or on the won-item area goes through Close to the logic widget's MouseDown.
 * ShowAnim and HideAnim run the body's scale and the look's alpha side by side, and the end of the
 * scale track hands the event id back to the logic widget. The window enters the interface's list
 * when it starts to open and leaves it when it starts to close.
 */
#include "game/interface/int_dialog_ho_impl.h"

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/interface.h"

namespace game {

using Ho = int_dialog_ho;

void int_dialog_ho_impl::Init() {
  SHOW_ANIM_TIME = 0.6;
  MOUSE_OVER_ANIM_TIME = 0.3;
  // The button gives two sounds, the take sound before the close and the click after it; the
  // won-item area below gives only the first.
  O(kButton).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                          Sound(kTakeSound);
                          Close();
                          Sound(kClickSound);
                        }));
  O(kButton).SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer& p) {
                          if (auto* ui = Mod<interface>("interface"))
                            ui->ButtonMouseEnterAnim(p.object, "", kButtonFocus);
                        }));
  O(kButton).SetHandler(rt::InputEvent::Leave, SafeHandler([this](const rt::Pointer& p) {
                          if (auto* ui = Mod<interface>("interface"))
                            ui->ButtonMouseLeaveAnim(p.object, "", kButtonFocus);
                        }));
  O(kGet).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                       Sound(kTakeSound);
                       Close();
                     }));
  O(Ho::kExit).SetHandler(rt::InputEvent::Enter,
                          SafeHandler([this](const rt::Pointer&) { R().input().SetCursor(cursor::CURSOR_DOWN); }));
  O(Ho::kExit).SetHandler(rt::InputEvent::Leave,
                          SafeHandler([this](const rt::Pointer&) { R().input().SetCursor(cursor::CURSOR_DEFAULT); }));
}

void int_dialog_ho_impl::Sound(const char* path) {
  if (Common()) cmn().PlayAudio("snd", path);
}

void int_dialog_ho_impl::Close() {
  if (auto* w = Mod<Ho>(Ho::kRoot)) w->MouseDown();
}

void int_dialog_ho_impl::ShowAnim(const std::string& event_id) {
  if (auto* ui = Mod<interface>("interface")) ui->AddIntToList(Ho::kRoot);
  const double t = SHOW_ANIM_TIME;
  O(Ho::kBody).Animate(rt::Prop::Scale, {{0, 2, {0, 0}}, {t, 2, {1, 1}}}, Safe([this, event_id] {
                         // The widget is looked up again when the animation ends, so the id is
                         // dropped if the widget is gone by then.
                         if (auto* w = Mod<Ho>(Ho::kRoot)) w->EventAnimEnd(event_id);
                       }));
  // The look stays transparent for the first half: with t = 0.6 its alpha is 0 until 0.3 s and
  // reaches 1 at 0.6 s, together with the full scale.
  O(Ho::kLook).Animate(rt::Prop::Alpha, {{0, 2, {0}}, {t / 2, 2, {0}}, {t, 2, {1}}});
}

void int_dialog_ho_impl::HideAnim(const std::string& event_id) {
  if (auto* ui = Mod<interface>("interface")) ui->RemoveIntFromList(Ho::kRoot);
  const double t = SHOW_ANIM_TIME;
  O(Ho::kBody).Animate(rt::Prop::Scale, {{0, 1, {1, 1}}, {t, 1, {0, 0}}}, Safe([this, event_id] {
                         if (auto* w = Mod<Ho>(Ho::kRoot)) w->EventAnimEnd(event_id);
                       }));
  // The reverse of the opening: the look is gone at 0.3 s, while the body still shrinks until 0.6
  // s.
  O(Ho::kLook).Animate(rt::Prop::Alpha, {{0, 1, {1}}, {t / 2, 1, {0}}, {t, 1, {0}}});
}

}  // namespace game
