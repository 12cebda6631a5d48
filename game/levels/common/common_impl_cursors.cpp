// The action-cursor filter and the shared behaviour of the core dialogs' controls: click sound,
// hover highlights, option sliders, the credits button and the game's two dialog entries.
#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/shared/dialog.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"

namespace game {

// Mode 2 hides every action cursor behind the default one. Mode 3 does so only if the custom
// "icon" setting is 0; an absent setting falls back to 1 and keeps the action cursor.
void common_impl::ShowCursor(int cursor_id) {
  const int mode = GameMode();
  const bool plain = mode == 2 || (mode == 3 && rt::Num(Custom("icon"), 1) == 0);
  R().input().SetCursor(plain ? cursor::CURSOR_DEFAULT : cursor_id);
}

// Only logs the press and plays the click; param appears in the trace and nowhere else.
void common_impl::DialogButtonMouseDown(const std::string& dialog, const std::string& button,
                                        const std::string& param) {
  R().trace().Line("[ common_impl ] dialog " + dialog + " button " + button + (param.empty() ? "" : " " + param));
  PlayAudio("snd", kClickSound);
}

// The duration shrinks with the distance left, so a fade reversed halfway keeps its speed: from
// alpha 0.25 to 1 takes 0.75 of animtime. A dialog without this focus sprite is passed over.
void common_impl::FocusFade(const std::string& focus, double to) {
  if (!R().scene().Exists(focus)) return;
  const double from = O(focus).Alpha();
  O(focus).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {std::fabs(to - from) * animtime, 0, {to}}});
}

void common_impl::DialogButtonMouseEnter(const std::string& dialog, const std::string& side) {
  if (auto* c = Common()) c->SetCursor("CURSOR_HAND");
  FocusFade("spr_dialog_" + dialog + "_button_" + side + "_focus", 1);
}

void common_impl::DialogButtonMouseLeave(const std::string& dialog, const std::string& side) {
  if (auto* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  FocusFade("spr_dialog_" + dialog + "_button_" + side + "_focus", 0);
}

// Pointer form: dialog and side are taken from the object's name, and a name that does not split
// is ignored.
void common_impl::DialogButtonMouseEnter(const rt::Pointer& p) {
  std::string dialog, side;
  if (SplitDialogButton(p.object, dialog, side)) DialogButtonMouseEnter(dialog, side);
}

void common_impl::DialogButtonMouseLeave(const rt::Pointer& p) {
  std::string dialog, side;
  if (SplitDialogButton(p.object, dialog, side)) DialogButtonMouseLeave(dialog, side);
}

void common_impl::DialogCheckMouseEnter(const std::string& sender) {
  if (auto* c = Common()) c->SetCursor("CURSOR_HAND");
  const std::string focus = "spr_dialog_" + sender + "_check_focus";
  // Read before FocusFade starts changing it, because the circle below uses the same start value
  // and duration to stay in step. A missing check sprite gives 0, so the circle then runs the full
  // fade.
  const double from = R().scene().Exists(focus) ? O(focus).Alpha() : 0;
  FocusFade(focus, 1);
  if (common::GetObjectPrefix(sender).value_or("") == "gamemode") {
    // The circle follows the check focus's alpha.
    const std::string circle = "spr_dialog_" + sender + "_circle_focus";
    if (R().scene().Exists(circle))
      O(circle).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {(1 - from) * animtime, 0, {1}}});
  }
}

// Mirror of the enter handler: from alpha 0.4 both sprites reach 0 after 0.4 of animtime.
void common_impl::DialogCheckMouseLeave(const std::string& sender) {
  if (auto* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  const std::string focus = "spr_dialog_" + sender + "_check_focus";
  const double from = R().scene().Exists(focus) ? O(focus).Alpha() : 0;
  FocusFade(focus, 0);
  if (common::GetObjectPrefix(sender).value_or("") == "gamemode") {
    const std::string circle = "spr_dialog_" + sender + "_circle_focus";
    if (R().scene().Exists(circle)) O(circle).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {from * animtime, 0, {0}}});
  }
}

void common_impl::DialogOptionsScrollMouseEnter(const std::string& slider) {
  if (auto* c = Common()) c->SetCursor("CURSOR_HAND");
  FocusFade("spr_dialog_options_" + slider + "_scroll_slider_focus", 1);
}

void common_impl::DialogOptionsScrollMouseLeave(const std::string& slider) {
  if (auto* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  FocusFade("spr_dialog_options_" + slider + "_scroll_slider_focus", 0);
}

// Passes the press to the options dialog, which does the dragging; nothing happens if that dialog
// is not available.
void common_impl::DialogOptionsScrollDown(const std::string& slider) {
  common* c = Common();
  if (!c) return;
  if (auto* options = c->dialog().As<dialog_options>("options")) options->ScrollDown(slider);
}

void common_impl::DialogButtonCreditsMouseDown() {
  common* c = Common();
  if (!c) return;
  PlayAudio("snd", kClickSound);
  // Taken before any window closes or the room changes, and recorded as the previous room ahead of
  // the journey to the credits.
  const std::string shown = game::GetCurrentRoom(R());
  c->SetPreviousRoom(shown);
  // From the menu the options window is hidden through common. Elsewhere the dialog closes itself
  // by its "right" button, and the level is unpaused unless the pause overlay still holds it.
  if (shown == "rm_menu") {
    c->DialogWindowHide("options");
  } else if (auto* options = c->dialog().As<dialog_options>("options")) {
    options->Close("right");
    // The credits come at once, not after the window's fade: the level goes on into them.
    if (!PauseOverlayHoldsLevel(R())) R().PauseLevel(false);
  }
  c->GotoRoom("rm_credits", 0, true);
}

// Hides the "common" box before switching to the menu level.
void common_impl::DialogCommonThxPlaying() {
  common* c = Common();
  if (!c) return;
  c->DialogWindowHide("common");
  cmn().LevelSwitch("menu", std::string("game"));
}

}  // namespace game
