/*
 * Gives the plain buttons their press, hover and sound, with separate behaviour for the map and
 * lock buttons. The shared look handles pointer events on the click area: a press goes to the
 * logic module named after the button's kind, and hovers go to the interface. The map look clears
 * the close-up and the complex item and may show a tip before its logic gets the press. The lock
 * look swaps two pictures and fades its focus by itself, telling its logic of each enter and
 * leave.
 */
#include "game/interface/int_button_plain_impl.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/drag_cut.h"
#include "game/shared/interface/int_button_plain.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kMapFocusSound = "assets/levels/common/audio/aud_mapfocus";
constexpr const char* kLockOpenSound = "assets/levels/common/audio/aud_inventory_lock_open";
constexpr const char* kLockCloseSound = "assets/levels/common/audio/aud_inventory_lock_close";
constexpr const char* kLockFocus[] = {"spr_int_button_lock_focus_0", "spr_int_button_lock_focus_1"};
}  // namespace

// ------------------------------------------------------------------------------ shared

void PlainButtonLook::Init() {
  SetConstants({.DIRECTION = 0});
  // Pressed by another finger while one carries a piece: what the button opens or changes takes
  // over, and the piece goes home first.
  O(Area()).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                         CutDrag(R());
                         Press();
                       }));
  O(Area()).SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer&) { MouseEnterAnim(); }));
  O(Area()).SetHandler(rt::InputEvent::Leave, SafeHandler([this](const rt::Pointer&) { MouseLeaveAnim(); }));
}

void PlainButtonLook::ClickSound() const {
  if (common* c = Common()) c->Cmn_().PlayAudio("snd", common_impl::kClickSound);
}

void PlainButtonLook::Press() {
  // The module is looked up at each press; if there is none, the press still clicks.
  if (auto* logic = Mod<PlainButton>("int_button_" + kind_)) logic->MouseDown();
  ClickSound();
}

void PlainButtonLook::MouseEnterAnim() {
  if (interface* ui = Mod<interface>("interface")) ui->ButtonMouseEnterAnim(Area());
}

void PlainButtonLook::MouseLeaveAnim() {
  if (interface* ui = Mod<interface>("interface")) ui->ButtonMouseLeaveAnim(Area());
}

// ------------------------------------------------------------------------------ map

void int_button_map_impl::MouseDown() {
  // No journey is taken while a room change runs, so the map does not open meanwhile either.
  if (JourneyRefused(R(), "[ int_button_map_impl ] no map")) return;
  ClickSound();
  common* c = Common();
  if (c && c->IsInSubRoom()) c->CloseSubRoom();
  auto* ui = Mod<interface>("interface");
  auto* impl = Mod<common_impl>("common_impl");
  // The item is hidden only when one is open, which a non-empty name from GetCurrentComplexInv
  // tells.
  if (ui && impl && !ui->GetCurrentComplexInv().empty()) impl->HideComplexItem();
  MapTutorial();
  if (auto* logic = Mod<int_button_map>(int_button_map::kRoot)) logic->MouseDown();
}

// Once per main story: the map tip of chapter 1, after the tip that points at the map button.
void int_button_map_impl::MapTutorial() {
  common* c = Common();
  if (!c) return;
  const rt::Value& state = State();
  const std::string type = rt::Str(rt::At(state, "currentprogress"));
  const rt::Value& records = rt::At(rt::At(state, "progress"), type);
  // The current progress type is also the key of its records, so the chapter is read from the
  // "std" records and no others.
  if (type != "std" || rt::Str(rt::At(rt::At(records, "common"), "chapter")) != "level1") return;
  Cmn& hub = c->Cmn_();
  // Three things must hold: tutor_10 is done, the records have an opn_maptutor object, and that
  // event is not done yet.
  if (!hub.IsEventDone("tutor_10") || !rt::At(records, "opn_maptutor").is_object() || hub.IsEventDone("opn_maptutor"))
    return;
  // Marked done before the tip shows, so a later press finds it done and returns above.
  hub.SetEventDone("opn_maptutor");
  hub.TutorialShow("tutor_16", 0, 512, 384);
}

void int_button_map_impl::MouseEnterAnim() {
  R().input().SetCursor(cursor::CURSOR_HAND);
  const double p = O(kDiary).X(), q = O(kMap).X();
  // The time shrinks with the distance left: from its rest at 13 the diary takes 13/16 of the full
  // time, from 8 half of it. A hover that comes back midway thus does not crawl.
  O(kDiary).Animate(rt::Prop::X, {{0, 2, {p}}, {p / 16 * MOUSE_OVER_ANIM_TIME, 2, {0}}});
  O(kMap).Animate(rt::Prop::X, {{0, 2, {q}}, {(1 - q / 34) * MOUSE_OVER_ANIM_TIME, 2, {36}}});
  if (common* c = Common()) c->Cmn_().PlayAudio("snd", kMapFocusSound);
}

void int_button_map_impl::MouseLeaveAnim() {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  const double p = O(kDiary).X(), q = O(kMap).X();
  // The reverse measure of the enter slide: from 0 the diary takes the full time to reach 13, from
  // 8 only half.
  O(kDiary).Animate(rt::Prop::X, {{0, 1, {p}}, {(1 - p / 16) * MOUSE_OVER_ANIM_TIME, 1, {13}}});
  O(kMap).Animate(rt::Prop::X, {{0, 1, {q}}, {q / 34 * MOUSE_OVER_ANIM_TIME, 1, {14}}});
}

// ------------------------------------------------------------------------------ lock

void int_button_lock_impl::Init() {
  PlainButtonLook::Init();
  // The click area rides on the bar's picture.
  if (R().scene().Exists("spr_int_inventory")) O(Area()).Attach("spr_int_inventory");
}

void int_button_lock_impl::LockAnim(bool lock, const std::string& event_id) {
  (void)event_id;
  // The two pictures are switched as a pair, so one of them shows at a time: 1 when locked, 0 when
  // not.
  O("spr_int_button_lock_0").SetVisible(!lock);
  O("spr_int_button_lock_1").SetVisible(lock);
}

void int_button_lock_impl::LdMouseDown() {
  auto* ui = Mod<interface>("interface");
  // The flag is read before the logic gets the press, so the sound goes by the state the press
  // found: the open sound with auto-hide on, the close sound with it off. With no interface,
  // auto-hide counts as on.
  const bool autohide = !ui || ui->InventoryAutoHideGet();
  if (common* c = Common()) c->Cmn_().PlayAudio("snd", autohide ? kLockOpenSound : kLockCloseSound);
  if (auto* logic = Mod<int_button_lock>(int_button_lock::kRoot)) logic->MouseDown();
}

void int_button_lock_impl::FadeFocus(bool in) {
  // On a mobile device neither the cursor nor the focus pictures change.
  if (R().device().IsMobile()) return;
  R().input().SetCursor(in ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  const double a = O(kLockFocus[0]).Alpha();
  // The first picture's alpha stands for both, and the time covers only what is left: at 0.25,
  // fading in takes 0.75 of the full time and fading out 0.25.
  const double time = (in ? 1 - a : a) * BUTTON_MOUSE_OVER_ANIM_TIME;
  const int kind = in ? 2 : 1;
  for (const char* focus : kLockFocus) {
    // With nothing left to fade, a running fade is stopped and the end value set directly, so no
    // animation of zero length is started.
    if (time <= 0) O(focus).StopAnim(rt::Prop::Alpha).SetAlpha(in ? 1 : 0);
    else O(focus).Animate(rt::Prop::Alpha, {{0, kind, {a}}, {time, kind, {in ? 1.0 : 0.0}}});
  }
}

void int_button_lock_impl::MouseEnterAnim() {
  // The logic hears of the hover before the fade, and also on mobile, where FadeFocus returns at
  // once.
  if (auto* logic = Mod<int_button_lock>(int_button_lock::kRoot)) logic->MouseEnter();
  FadeFocus(true);
}

void int_button_lock_impl::MouseLeaveAnim() {
  if (auto* logic = Mod<int_button_lock>(int_button_lock::kRoot)) logic->MouseLeave();
  FadeFocus(false);
}

}  // namespace game
