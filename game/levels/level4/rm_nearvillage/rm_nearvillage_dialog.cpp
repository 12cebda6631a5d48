// The carriage door and the herbalist's first dialog: the click that opens the door, her three
// phrases paced by one timer and the continue button, the hand held out with the first map piece,
// the skip, and the piece's take that ends the scene.
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

namespace {
constexpr const char* kHand = "obj_nearvillage_dialog_herbalist1_hand";
constexpr const char* kRoomHand = "spr_nearvillage_herbalist_hand1";
constexpr const char* kHead = "spr_nearvillage_dialog_herbalist1_head";
constexpr const char* kTimer = "tmr_nearvillage_dialog_herbalist1_timer";
constexpr const char* kDoorTouch = "anm_bycarriage_door_touch";
constexpr const char* kDialogMusic = "assets/levels/common/audio/audio3/aud_tarn8_21_mus";
constexpr double kTimes[] = {9.5, 7.8, 8.5};

std::string Lipsync(int n) { return "vid_nearvillage_dialog_herbalist1_lipsync" + std::to_string(n); }
}  // namespace

void rm_nearvillage::clk_opencarriage() {
  if (Done("clk_opencarriage") || dialog_ != Dialog::None || !Done("use_kingsmedallion1") ||
      !Done("use_kingsmedallion2"))
    return;
  dialog_ = Dialog::Fading;
  cmn().CallEventHandler("clk_opencarriage_beg");
  cmn().Lock(1);
  Snd("aud_clk_kingsmedallion");
  Fade(kDoorTouch, 1, 0, 0.5, Safe([this] {
         cmn().SetEventDone("clk_opencarriage");
         dialog_ = Dialog::None;
         // The input stays held: the close-up's Close hands it to the dialog.
         CloseSubRoom();
         cmn().PlayAudio("mus", kDialogMusic, false);
       }));
}

void rm_nearvillage::DialogFadeIn() {
  dialog_ = Dialog::Fading;
  cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  if (Exists(kDialog)) O(kDialog).Attach(Room());
  // From the start until the piece is taken, item uses are refused.
  State()["current_dialog"] = kDialog;
  Fade(kDialog, 0, 1, 0.5, Safe([this] {
         if (dialog_ == Dialog::Fading) dialog_herbalist1_beg();
       }));
}

void rm_nearvillage::dialog_herbalist1_beg() {
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->CharacterDialogButtonsShow("nearvillage", "herbalist1", 2);
    R().scene().SetHandler(
        common_impl::kDialogContinue, rt::InputEvent::Release,
        rt::BoundHandler{SafeHandler([this](const rt::Pointer&) { Next(phrase_); }), kRoom, "continue"});
  }
  Phrase(1);
}

// Runs `next` once `seconds` are over on the dialog's timer; without the timer at once, so the
// interface is never left without input.
void rm_nearvillage::DialogTimer(double seconds, std::function<void()> next) {
  if (!Exists(kTimer)) return next();
  O(kTimer).TimerStop().SetDuration(seconds).OnEnd(Safe(std::move(next))).TimerStart(seconds);
}

void rm_nearvillage::Phrase(int n) {
  dialog_ = Dialog::Phrase;
  phrase_ = n;
  if (n > 1) {
    StopVoice(0.5);
    R().scene().Delete(Lipsync(n - 1));
    if (Exists(Lipsync(n))) O(Lipsync(n)).Attach(kDialog);
  }
  const std::string video = Lipsync(n);
  if (Exists(video)) {
    O(video).SetAlpha(1);
    PlayVideo(video);
    dlg_lipsync = video;
  }
  cmn().ShowDlgBbt("dlg_herbalist1_phrase_" + std::to_string(n));
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_herbalist_" + std::to_string(n) + "_voc");
  DialogTimer(kTimes[n - 1], [this, n] { Next(n); });
}

// The timer and the continue button lead to the same next step: it comes once.
void rm_nearvillage::Next(int from) {
  if (dialog_ != Dialog::Phrase || phrase_ != from) return;
  if (from < 3) return Phrase(from + 1);
  Giving();
}

void rm_nearvillage::Giving() {
  dialog_ = Dialog::Giving;
  StopVoice(0.5);
  R().scene().Delete(Lipsync(3));
  Alpha(kHead, 1);
  dlg_lipsync.clear();
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  DialogTimer(0.5, [this] { DialogEnd(); });
  Fade(kHand, 0, 1, 0.5);
  Fade(kRoomHand, 1, 0, 0.5);
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
}

void rm_nearvillage::DialogEnd() {
  if (dialog_ != Dialog::Giving && dialog_ != Dialog::Skipping) return;
  const bool skipped = dialog_ == Dialog::Skipping;
  dialog_ = Dialog::Ended;
  if (skipped) cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  cmn().CallEventHandler("clk_opencarriage_end");
}

void rm_nearvillage::skip_dlg_herbalist1() {
  if (dialog_ != Dialog::Phrase) return;
  dialog_ = Dialog::Skipping;  // neither the timer nor the continue button may follow
  DialogSkipBegin(dlg_lipsync, kTimer, kHead);
  auto* impl = Mod<common_impl>("common_impl");
  if (Exists(kHand) && O(kHand).Alpha() > 0) {
    if (impl) impl->CharacterDialogButtonsHide();
    DialogTimer(0.5, [this] { DialogEnd(); });
    return;
  }
  if (Exists(kHand)) O(kHand).StopAnim(rt::Prop::Alpha);
  Fade(kHand, 0, 1, 0.5, Safe([this] { DialogEnd(); }));
  Fade(kRoomHand, 1, 0, 0.5);
  if (impl) impl->CharacterDialogButtonsHide();
}

}  // namespace game
