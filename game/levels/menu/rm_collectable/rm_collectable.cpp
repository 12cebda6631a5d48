/*
 * Runs a room of twelve statuette places. Each opening rebuilds the found flags from the saved
 * list and dresses the places from them, and the hover and click handlers wired in Init consult
 * the same flags. One window can be open at a time: window_ holds its number until ResetWindow
 * clears it, and locked_ tells whether a fade holds the screen lock. ResetWindow brings window,
 * video, lock and exit controls back to rest, and the room goes through it both on opening and on
 * closing.
 */
#include "game/levels/menu/rm_collectable/rm_collectable.h"

#include <set>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/showcase.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/room.h"

namespace game {

namespace {
// The widgets whose input the room takes as it opens over a chapter.
constexpr std::array<const char*, 6> kInputOff = {InterfaceWidget_Achiev,  InterfaceWidget_Inventory,
                                                  InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                                                  InterfaceWidget_BtnMap,  InterfaceWidget_BtnMenu};
}  // namespace

void rm_collectable::Bind(rt::Bindings& b) {
  b.Add("Exit", &rm_collectable::Exit);
  b.Add("Hide", &rm_collectable::Hide);
  b.Add("MouseEnterBack", &rm_collectable::MouseEnterBack);
  b.Add("MouseLeaveBack", &rm_collectable::MouseLeaveBack);
}

bool rm_collectable::InChapter() const { return showcase::InChapter(*this); }

void rm_collectable::Init() {
  rm_collectable_state = {};
  window_ = 0;
  // A chapter loads the room without the menu's room list: park it out of sight itself.
  if (auto* r = Mod<room>("room")) r->Define(Name());
  // Places count from 1, and each handler captures its own copy of n, so it still names its place
  // after the loop has ended.
  for (int n = 1; n <= kCount; ++n) {
    O(Place(n)).SetHandler(rt::InputEvent::Enter, SafeHandler([this, n](const rt::Pointer&) { AreaEnter(n, 1); }));
    O(Place(n)).SetHandler(rt::InputEvent::Leave, SafeHandler([this, n](const rt::Pointer&) { AreaEnter(n, 0); }));
    O(Place(n)).SetHandler(rt::InputEvent::Release, SafeHandler([this, n](const rt::Pointer&) { ShowWindow(n); }));
  }
}

void rm_collectable::RebuildState() {
  rm_collectable_state = {};
  // Held by reference because the loop below writes to the entries of the saved list.
  rt::Value& list = State()["collectable"];
  if (!list.is_array()) return;
  std::set<int> flashed;
  for (rt::Value& entry : list) {
    // The bounds passed here keep the subscript below inside the array: num 1 sets flag 0 and num
    // 12 sets flag 11.
    auto n = rt::ReadInt(rt::At(entry, "num"), 1, kCount);
    if (!n) continue;  // a damaged record names no place
    rm_collectable_state[*n - 1] = 1;
    if (!rt::Truth(rt::At(entry, "first_appearance"))) continue;
    // Cleared in the saved entry itself, so the next opening finds false and does not flash this
    // statuette again.
    entry["first_appearance"] = false;
    // A statuette recorded twice still flashes once.
    if (!flashed.insert(*n).second) continue;
    O(Flash(*n)).SetActive(true);
    R().clock().ParticlesStart(Flash(*n));
    cmn().PlayAudio("snd", kFlashSound);
  }
}

void rm_collectable::PreOpen() {
  if (auto* gi = Mod<interface_impl>("interface_impl")) gi->DialogHintHide();
  cmn().StopAllEnv();
  cmn().PlayAudio("mus", kMusic, true);
  if (InChapter()) {
    if (auto* ui = Mod<interface>("interface")) {
      for (const char* id : kInputOff) ui->WidgetSetInput(id, false);
    }
    showcase::FadeWidgets(*this, false);
    if (R().scene().Exists(showcase::kInventoryLook)) O(showcase::kInventoryLook).SetInput(false);
  }
  // Init wires only the places; this call also puts the Exit handler on the gate and the exit
  // control.
  ResetWindow();
  // Must come before the loop, which decides by Found how each place looks.
  RebuildState();
  for (int n = 1; n <= kCount; ++n) {
    const bool found = Found(n);
    // A hover may have left a fade running on this outline; it is stopped first so that it cannot
    // change the 0 set next.
    if (!found) O(Outline(n)).StopAnim(rt::Prop::Alpha);
    O(Outline(n)).SetAlpha(0);
    O(Statuette(n)).SetAlpha(found ? 1 : 0);
    if (found) R().clock().PlaySequence(Statuette(n), "", true);
    else R().clock().StopSequence(Statuette(n));
    O(Shadow(n)).SetAlpha(found ? 1 : 0);
  }
}

void rm_collectable::PreClose() {
  // The pointer may still rest on a place, so the tooltip is hidden here without waiting for a
  // leave event.
  if (auto* gi = Mod<interface_impl>("interface_impl")) gi->PopupAchievementHide();
  cmn().StopAllMus();
  if (InChapter()) showcase::FadeWidgets(*this, true);
}

void rm_collectable::Close() {
  // The extras room reads this flag in its own Close to decide whether its soundtrack plays on.
  if (auto* impl = Mod<common_impl>("common_impl")) impl->go_acievements = false;
  // A window left open by the back key does not play on behind the next room, nor a flash.
  ResetWindow();
  for (int n = 1; n <= kCount; ++n) {
    R().clock().ParticlesStop(Flash(n));
    O(Flash(n)).SetActive(false);
  }
  if (InChapter()) showcase::GiveBackInput(*this);
}

void rm_collectable::Exit() { showcase::Leave(*this, "rm_collectable"); }

void rm_collectable::MouseEnterBack() {
  showcase::FadeAlpha(O(kExitFocus), 1, kFocusTime);
  R().input().SetCursor(cursor::CURSOR_HAND);
}

void rm_collectable::MouseLeaveBack() {
  showcase::FadeAlpha(O(kExitFocus), 0, kFocusTime);
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
}

void rm_collectable::AreaEnter(int n, int state) {
  if (!Valid(n)) return;
  auto* gi = Mod<interface_impl>("interface_impl");
  if (state == 1) {
    TooltipEntry entry;
    entry.str_1 = NameId(n);
    if (gi) gi->PopupAchievementShow({entry});
    if (Found(n)) R().input().SetCursor(cursor::CURSOR_LOUPE);
  } else {
    if (gi) gi->PopupAchievementHide();
    R().input().SetCursor(cursor::CURSOR_DEFAULT);
  }
  // Only an empty place lights up: state 1 fades its outline to 0.5 * 1 = 0.5, state 0 back to 0.
  if (!Found(n)) showcase::FadeAlpha(O(Outline(n)), kOutlineLit * (state == 1 ? 1 : 0), kOutlineTime);
}

// Swaps the meaning of both exit controls together: they close the window while one is open and
// leave the room otherwise.
void rm_collectable::ExitControlsRelease(rt::Handler h) {
  O(kGate).SetHandler(rt::InputEvent::Release, h);
  O(kExit).SetHandler(rt::InputEvent::Release, h);
}

void rm_collectable::ShowWindow(int n) {
  // window_ stays set through the fade-in, the open window and the fade-out, so a second click in
  // that span is refused. Found also turns away a number outside 1 to 12.
  if (!Found(n) || window_ != 0) return;
  window_ = n;
  auto* gi = Mod<interface_impl>("interface_impl");
  // Released by the callback at the end of the fade, or by ResetWindow if the fade is cut short.
  SetLock(true);
  if (gi) gi->PopupAchievementHide();
  O(kWindow).SetInput(true);
  O(kWindowHead).SetStringId(NameId(n));
  O(kWindowText).SetStringId(NameId(n) + "_text");
  ExitControlsRelease(SafeHandler([this, n](const rt::Pointer&) { HideWindow(n); }));
  // The video is moved out of its hub into the window; ResetWindow moves it back.
  O(Video(n)).Attach(kWindow);
  R().clock().VideoSetFrame(Video(n), 0);
  // The loop setting comes from the video object's own data; without a raw object the test stops
  // early and gives false.
  R().clock().VideoPlay(Video(n), O(Video(n)).Raw() && O(Video(n)).Raw()->extra().loop);
  O(kWindow).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kWindowFade, 0, {1}}}, Safe([this] {
                       SetLock(false);
                       if (auto* tip = Mod<interface_impl>("interface_impl")) tip->PopupAchievementHide();
                     }));
}

// Only starts the fade-out. window_ keeps n and the video plays on until ResetWindow runs at the
// end of it; a call for a number whose window is not the open one does nothing.
void rm_collectable::HideWindow(int n) {
  if (window_ != n) return;
  SetLock(true);
  O(kWindow).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kWindowFade, 0, {0}}}, Safe([this] {
                       SetLock(false);
                       ResetWindow();
                     }));
}

void rm_collectable::SetLock(bool on) {
  locked_ = on;
  cmn().Lock(on ? 1 : 0);
}

// Can be called with no window open: the video part is then skipped and the rest merely sets the
// resting state again.
void rm_collectable::ResetWindow() {
  // Stopped before the alpha is set to 0 below, or a running fade could raise it again.
  O(kWindow).StopAnim(rt::Prop::Alpha);
  // A fade cut short leaves no screen lock behind.
  if (locked_) SetLock(false);
  if (window_ != 0) {
    const int n = window_;
    window_ = 0;
    R().clock().VideoStop(Video(n));
    R().clock().VideoSetFrame(Video(n), 0);
    O(Video(n)).Attach(kVideoHub);
  }
  O(kWindow).SetAlpha(0).SetInput(false);
  O(kWindowHead).SetText("");
  O(kWindowText).SetText("");
  ExitControlsRelease(SafeHandler([this](const rt::Pointer&) { Exit(); }));
}

}  // namespace game
