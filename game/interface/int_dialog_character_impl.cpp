/*
 * Passes clicks on the character dialog to its logic and reports the end of each dialog fade back
 * with the event id it was started with. Showing and hiding fade the whole root, while a line
 * change fades only the frame, out in ChangeBeginAnim and in again in ChangeProcAnim. These two
 * halves are not chained here; the logic learns of the first one's end through EventAnimEnd. The
 * hover highlights run apart from this and do not reach the logic.
 */
#include "game/interface/int_dialog_character_impl.h"

#include <cmath>

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/interface/int_dialog_character.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
// May be null, so each caller below tests it.
int_dialog_character* Logic(rt::Runtime& r) {
  return r.modules().Get<int_dialog_character>(int_dialog_character::kRoot);
}
}  // namespace

void int_dialog_character_impl::Init() {
  SetConstants({.GRID_CORNER_W = 87,
                .GRID_CORNER_H = 63,
                .GRID_MID_W = 4,
                .GRID_MID_H = 2,
                .GRID_FIXED_W = 500,
                .GRID_FIXED_H = 300});

  // Wraps each handler in SafeHandler, so the bindings below need no wrapping of their own.
  auto on = [this](const char* object, rt::InputEvent e, rt::Handler fn) { O(object).SetHandler(e, SafeHandler(fn)); };
  const auto cont = [this](const rt::Pointer&) {
    if (auto* d = Logic(R())) d->ContinueClick();
  };
  on(int_dialog_character::kInput, rt::InputEvent::Press, cont);
  // The continue label continues too, and lights up like the skip button.
  on(int_dialog_character::kContinue, rt::InputEvent::Press, cont);
  on(int_dialog_character::kContinue, rt::InputEvent::Enter, [this](const rt::Pointer&) {
    Hover("txt_int_dialog_character_continue_focus", CONTINUE_MOUSE_OVER_ANIM_TIME, true);
  });
  on(int_dialog_character::kContinue, rt::InputEvent::Leave, [this](const rt::Pointer&) {
    Hover("txt_int_dialog_character_continue_focus", CONTINUE_MOUSE_OVER_ANIM_TIME, false);
  });
  on(int_dialog_character::kSkip, rt::InputEvent::Press, [this](const rt::Pointer&) {
    if (auto* d = Logic(R())) d->SkipClick();
  });
  on(int_dialog_character::kSkip, rt::InputEvent::Enter,
     [this](const rt::Pointer&) { Hover("txt_int_dialog_character_skip_focus", SKIP_MOUSE_OVER_ANIM_TIME, true); });
  on(int_dialog_character::kSkip, rt::InputEvent::Leave,
     [this](const rt::Pointer&) { Hover("txt_int_dialog_character_skip_focus", SKIP_MOUSE_OVER_ANIM_TIME, false); });
}

void int_dialog_character_impl::WideScreenUpdate() {
  const rt::Display& d = R().display();
  // Worked out from the constant and not from the present place, so repeated updates do not add
  // up. On a wide screen with app_w 1366 the button stands at 977 + 171 = 1148.
  O(int_dialog_character::kSkip).SetX(d.widescreen ? SKIP_POS_X + 0.5 * (d.app_w - 1024) : SKIP_POS_X);
}

void int_dialog_character_impl::ShowAnim(const std::string& event_id) {
  if (auto* ui = R().modules().Get<interface>("interface")) ui->AddIntToList(int_dialog_character::kRoot);
  // The fade starts from the current alpha, so without this reset a dialog still partly visible
  // would not fade in from nothing.
  O(int_dialog_character::kRoot).SetAlpha(0);
  Fade(int_dialog_character::kRoot, 1, SHOW_ANIM_TIME, 3, event_id);
}

void int_dialog_character_impl::HideAnim(const std::string& event_id) {
  // The dialog leaves the list as the fade-out begins, not when it ends.
  if (auto* ui = R().modules().Get<interface>("interface")) ui->RemoveIntFromList(int_dialog_character::kRoot);
  // From where an interrupted fade-in stands, at the speed of a full fade.
  Fade(int_dialog_character::kRoot, 0, SHOW_ANIM_TIME, 3, event_id);
}

void int_dialog_character_impl::ChangeBeginAnim(const std::string& event_id) {
  // Half of CHANGE_ANIM_TIME: out and in take 0.4 s each when they run the full way.
  Fade(int_dialog_character::kFrame, 0, CHANGE_ANIM_TIME / 2, 1, event_id);
}

void int_dialog_character_impl::ChangeProcAnim(const std::string& event_id) {
  Fade(int_dialog_character::kFrame, 1, CHANGE_ANIM_TIME / 2, 2, event_id);
}

// From the current alpha at the speed of a full fade in full_time; the end reaches the logic.
void int_dialog_character_impl::Fade(const std::string& object, double to, double full_time, int kind,
                                     const std::string& event_id) {
  // A hide that begins at alpha 0.5 takes 0.3 s instead of 0.6.
  FadeAtFullSpeed(O(object), to, full_time, kind, Safe([this, event_id] {
                    if (auto* d = Logic(R())) d->EventAnimEnd(event_id);
                  }));
}

void int_dialog_character_impl::Hover(const std::string& highlight, double full_time, bool in) {
  // The cursor changes at once, while the highlight takes its time to fade.
  R().input().SetCursor(in ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  FocusFadeAtFullSpeed(R(), highlight, in, full_time);
}

}  // namespace game
