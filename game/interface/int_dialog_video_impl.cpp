/*
 * Wires the video dialog's skip button and animates the dialog's root, the skip button and the
 * subtitle line. The calls that take an event id build their callback with End, which reports the
 * finished animation to the logic widget. Showing and hiding the root also adds the dialog to the
 * interface's list and removes it. The hover fades of the skip button stand apart from this and
 * report nothing.
 */
#include "game/interface/int_dialog_video_impl.h"

#include <cmath>

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/interface.h"

namespace game {

using Video = int_dialog_video;

void int_dialog_video_impl::Init() {
  SetConstants({.DIRECTION = 0});
  SKIP_POS_X = 465;
  SHOW_ANIM_TIME = 0.6;
  SUBTITLE_SHOW_ANIM_TIME = 0.3;
  SKIP_MOUSE_OVER_ANIM_TIME = 0.3;
  SKIP_SHOW_ANIM_TIME = 0.3;
  // The skip is handled before the click sounds, and the sound does not depend on the video widget
  // being found.
  O(Video::kSkip).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                               if (auto* w = Mod<Video>(Video::kRoot)) w->SkipClick();
                               if (Common()) cmn().PlayAudio("snd", kClickSound);
                             }));
  O(Video::kSkip).SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer&) { SkipMouseEnterAnim(); }));
  O(Video::kSkip).SetHandler(rt::InputEvent::Leave, SafeHandler([this](const rt::Pointer&) { SkipMouseLeaveAnim(); }));
}

void int_dialog_video_impl::WideScreenUpdate() {
  // Half the width beyond the field is added to the fixed SKIP_POS_X, not to the current position,
  // so calling this again does not move the button further.
  const double extra = R().display().widescreen ? 0.5 * (R().display().app_w - interface::kFieldW) : 0;
  O(Video::kSkip).SetX(SKIP_POS_X + extra);
}

// The callback owns a copy of the id and finds the widget only when it runs; if the widget is
// gone, the end goes unreported.
rt::Callback int_dialog_video_impl::End(const std::string& event_id) {
  return Safe([this, event_id] {
    if (auto* w = Mod<Video>(Video::kRoot)) w->EventAnimEnd(event_id);
  });
}

void int_dialog_video_impl::ShowAnim(const std::string& event_id) {
  if (auto* ui = Mod<interface>("interface")) ui->AddIntToList(Video::kRoot);
  O(Video::kRoot).Animate(rt::Prop::Alpha, {{0, 3, {0}}, {SHOW_ANIM_TIME, 3, {1}}}, End(event_id));
}

void int_dialog_video_impl::HideAnim(const std::string& event_id) {
  if (auto* ui = Mod<interface>("interface")) ui->RemoveIntFromList(Video::kRoot);
  O(Video::kRoot).Animate(rt::Prop::Alpha, {{0, 3, {1}}, {SHOW_ANIM_TIME, 3, {0}}}, End(event_id));
}

void int_dialog_video_impl::SkipShowAnim(const std::string& event_id) {
  O(Video::kSkip).Animate(rt::Prop::Alpha, {{0, 3, {0}}, {SKIP_SHOW_ANIM_TIME, 3, {1}}}, End(event_id));
}

void int_dialog_video_impl::SubtitleShowAnim(const std::string& event_id) { SubtitleFade(1, event_id); }

void int_dialog_video_impl::SubtitleHideAnim(const std::string& event_id) { SubtitleFade(0, event_id); }

// Unlike the root's fades, this one sets no starting alpha, so a subtitle hidden while still
// fading in goes on from where it stands.
void int_dialog_video_impl::SubtitleFade(double to, const std::string& event_id) {
  FadeAtFullSpeed(O(Video::kSubtitle), to, SUBTITLE_SHOW_ANIM_TIME, 3, End(event_id));
}

void int_dialog_video_impl::SkipMouseEnterAnim() {
  R().input().SetCursor(cursor::CURSOR_HAND);
  SkipFocusFade(true);
}

void int_dialog_video_impl::SkipMouseLeaveAnim() {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  SkipFocusFade(false);
}

void int_dialog_video_impl::SkipFocusFade(bool in) {
  // The button's two highlight sprites get the same target and time, so they light up and go dark
  // together.
  for (const char* sprite : {kSkipFocus, kSkipTextFocus}) {
    FadeAtFullSpeed(O(sprite), in ? 1 : 0, SKIP_MOUSE_OVER_ANIM_TIME, in ? 2 : 1);
  }
}

}  // namespace game
