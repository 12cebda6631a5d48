/*
 * Connects the story dialog's press and hover events and performs the fades its logic widget asks
 * for. Presses go to that widget, and each fade started through Fade answers with EventAnimEnd and
 * the id the caller gave. A text change is split into ChangeBeginAnim, which fades the text out,
 * and ChangeProcAnim, which fades it in; nothing here starts the second after the first. The hover
 * highlights fade on their own and report no end.
 */
#include "game/interface/int_dialog_story_impl.h"

#include <cmath>

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/interface/int_dialog_story.h"

namespace game {

namespace {
// Looked up on each use instead of being kept; the callers test the result for null.
int_dialog_story* Logic(rt::Runtime& r) { return r.modules().Get<int_dialog_story>(int_dialog_story::kRoot); }
}  // namespace

void int_dialog_story_impl::Init() {
  auto on = [this](const char* object, rt::InputEvent e, rt::Handler fn) { O(object).SetHandler(e, SafeHandler(fn)); };
  // One handler serves both the input area and the continue label, so either press has the same
  // effect.
  const auto cont = [this](const rt::Pointer&) {
    if (auto* d = Logic(R())) d->ContinueClick();
  };
  on(int_dialog_story::kInput, rt::InputEvent::Press, cont);
  // The continue label continues too, and lights up like the skip button.
  on(int_dialog_story::kContinue, rt::InputEvent::Press, cont);
  on(int_dialog_story::kContinue, rt::InputEvent::Enter,
     [this](const rt::Pointer&) { Hover("txt_int_dialog_story_continue_focus", CONTINUE_MOUSE_OVER_ANIM_TIME, true); });
  on(int_dialog_story::kContinue, rt::InputEvent::Leave, [this](const rt::Pointer&) {
    Hover("txt_int_dialog_story_continue_focus", CONTINUE_MOUSE_OVER_ANIM_TIME, false);
  });
  on(int_dialog_story::kSkip, rt::InputEvent::Press, [this](const rt::Pointer&) {
    if (auto* d = Logic(R())) d->SkipClick();
  });
  on(int_dialog_story::kSkip, rt::InputEvent::Enter,
     [this](const rt::Pointer&) { Hover("txt_int_dialog_story_skip_focus", SKIP_MOUSE_OVER_ANIM_TIME, true); });
  on(int_dialog_story::kSkip, rt::InputEvent::Leave,
     [this](const rt::Pointer&) { Hover("txt_int_dialog_story_skip_focus", SKIP_MOUSE_OVER_ANIM_TIME, false); });
}

void int_dialog_story_impl::WideScreenUpdate() {
  const rt::Display& d = R().display();
  // Half the width beyond 1024 is added: an app_w of 1366 gives 0.5 * 342 = 171 and puts both
  // controls at 465 + 171 = 636. The sum starts from the constants, so repeated calls do not add
  // up.
  const double shift = d.widescreen ? 0.5 * (d.app_w - 1024) : 0;
  O(int_dialog_story::kSkip).SetX(SKIP_POS_X + shift);
  O(int_dialog_story::kContinue).SetX(CONTINUE_POS_X + shift);
}

void int_dialog_story_impl::ShowAnim(const std::string& event_id) {
  // Reset first, so that showing starts from transparent even if an earlier fade left the root
  // partly visible.
  O(int_dialog_story::kRoot).SetAlpha(0);
  Fade(int_dialog_story::kRoot, 1, SHOW_ANIM_TIME, 3, event_id);
}

void int_dialog_story_impl::HideAnim(const std::string& event_id) {
  // From where an interrupted fade-in stands, at the speed of a full fade.
  Fade(int_dialog_story::kRoot, 0, SHOW_ANIM_TIME, 3, event_id);
}

void int_dialog_story_impl::ChangeBeginAnim(const std::string& event_id) {
  // Each half of the change gets 0.3 / 2 = 0.15 s, so fading out and in again takes 0.3 s of
  // animation.
  Fade(int_dialog_story::kText, 0, CHANGE_ANIM_TIME / 2, 1, event_id);
}

void int_dialog_story_impl::ChangeProcAnim(const std::string& event_id) {
  Fade(int_dialog_story::kText, 1, CHANGE_ANIM_TIME / 2, 2, event_id);
}

void int_dialog_story_impl::SkipShowAnim(const std::string& event_id) {
  O(int_dialog_story::kSkip).SetAlpha(0);
  Fade(int_dialog_story::kSkip, 1, SKIP_SHOW_ANIM_TIME, 3, event_id);
}

void int_dialog_story_impl::Fade(const std::string& object, double to, double full_time, int kind,
                                 const std::string& event_id) {
  // The id is copied into the callback, since the reference may no longer be valid when the fade
  // ends.
  FadeAtFullSpeed(O(object), to, full_time, kind, Safe([this, event_id] {
                    if (auto* d = Logic(R())) d->EventAnimEnd(event_id);
                  }));
}

void int_dialog_story_impl::Hover(const std::string& highlight, double full_time, bool in) {
  R().input().SetCursor(in ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  FocusFadeAtFullSpeed(R(), highlight, in, full_time);
}

}  // namespace game
