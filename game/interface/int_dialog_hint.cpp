/*
 * Offers the way to another room through a picture and a teleport button, opened and closed by two
 * commands. event_anim_end holds the fades whose end still counts: showing and hiding each enter
 * their own id and remove the other's, and EventAnimEnd acts only on an id it can remove. A press
 * on either object goes to MouseDown, which starts the journey and closes the dialog through
 * interface_impl.
 */
#include "game/interface/int_dialog_hint.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

void int_dialog_hint::Init(double pos_z) {
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  event_anim_end.clear();
  SHOW_ANIM_TIME = 0.3;
  BUTTON_CLOSE_MOUSE_OVER_TIME = 0.3;
  Subscribe(Command_DialogHint_Show, [this](const std::string& msg, const rt::Value& p) { ShowHintDialog(msg, p); });
  Subscribe(Command_DialogHint_Hide, [this](const std::string&, const rt::Value&) { HideHintDialog(); });
}

void int_dialog_hint::Destroy() { UnsubscribeAll(); }

void int_dialog_hint::Bind(rt::Bindings& b) {
  b.Add("ButtonCloseMouseEnterAnim", &int_dialog_hint::ButtonCloseMouseEnterAnim);
  b.Add("ButtonCloseMouseLeaveAnim", &int_dialog_hint::ButtonCloseMouseLeaveAnim);
  b.Add("ButtonCloseMouseDown", &int_dialog_hint::ButtonCloseMouseDown);
}

void int_dialog_hint::ShowHintDialog(const std::string& msg, const rt::Value& message_params) {
  (void)msg;
  const std::string room = rt::Str(rt::At(message_params, "room"));
  std::string chapter;
  if (common* c = Common(); c && prg().current) chapter = rt::Str(rt::At(c->ProgressCommon(*prg().current), "chapter"));
  // The room is captured by value, as the handler runs after the message's parameters may be gone.
  auto teleport = SafeHandler([this, room](const rt::Pointer&) { MouseDown(room); });
  O(kMiniature).SetInput(true).SetVisible(true).SetPicture("assets/levels/" + chapter + "/" + room + "/miniback");
  O(kMiniature).SetHandler(rt::InputEvent::Press, teleport);
  O(kTeleport).SetHandler(rt::InputEvent::Press, teleport);
  // Input is on from the start of the fade, so the dialog can be pressed before it is fully shown.
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  // A fade-out still running must not end in a hidden dialog.
  event_anim_end.erase("hide");
  // Only the key matters; the value stays an empty object.
  event_anim_end["show"] = rt::Value::object();
  ShowAnim("show");
}

void int_dialog_hint::HideHintDialog() {
  // Closed again while it fades out (its teleport's journey has closed it already): one fade.
  if (event_anim_end.contains("hide")) return;
  // Input goes off at once, so the dialog takes no further press while it fades.
  O(kRoot).SetInput(false);
  // Without this, a fade-in cut short could still report its end and turn input back on.
  event_anim_end.erase("show");
  event_anim_end["hide"] = rt::Value::object();
  HideAnim("hide");
}

void int_dialog_hint::ShowAnim(const std::string& event_id) {
  O(kRoot).Animate(rt::Prop::Alpha, {{0, 2, {0}}, {SHOW_ANIM_TIME, 2, {1}}},
                   Safe([this, event_id] { EventAnimEnd(event_id); }));
}

void int_dialog_hint::HideAnim(const std::string& event_id) {
  O(kRoot).Animate(rt::Prop::Alpha, {{0, 2, {1}}, {kHideTime, 2, {0}}},
                   Safe([this, event_id] { EventAnimEnd(event_id); }));
}

void int_dialog_hint::EventAnimEnd(const std::string& event_id) {
  // An id already removed belongs to a fade that was overtaken, and its end changes nothing. For
  // show, hide, show in quick succession, only "show" is left to act on.
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  } else if (event_id == "hide") {
    // The record of the dialog in common_impl is cleared when the fade is over, not when the hide
    // begins.
    if (auto* impl = Mod<common_impl>("common_impl")) impl->show_hint.dialog.clear();
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
  }
}

void int_dialog_hint::MouseDown(const std::string& dialog_room) {
  common* c = Common();
  if (!c) return;
  // The dialog stays over a walk through a gate; the way it offers waits for the walk's end.
  if (!dialog_room.empty() && JourneyRefused(R(), "[ int_dialog_hint ] no journey to " + dialog_room)) return;
  // A message without a room gives no place to go; the dialog only closes.
  if (!dialog_room.empty()) {
    // An open sub-room is closed before the journey starts.
    if (c->IsInSubRoom()) c->CloseSubRoom();
    cmn().GotoRoom(dialog_room);
  }
  // Reached with or without a room, so the dialog closes in both cases; the sound below goes with
  // a journey alone.
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->DialogHintHide();
  if (!dialog_room.empty()) cmn().PlayAudio("snd", kSound);
}

void int_dialog_hint::ButtonCloseMouseEnterAnim(const rt::Pointer& sender) {
  if (auto* ui = Ui()) ui->ButtonMouseEnterAnim(sender.object);
}

void int_dialog_hint::ButtonCloseMouseLeaveAnim(const rt::Pointer& sender) {
  if (auto* ui = Ui()) ui->ButtonMouseLeaveAnim(sender.object);
}

// Closes by the same call as a teleport press, but with no journey and no sound.
void int_dialog_hint::ButtonCloseMouseDown() {
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->DialogHintHide();
}

}  // namespace game
