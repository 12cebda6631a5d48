// Thorvald in the throne room: his appearance after the horse is taken, his dialog (two phrases
// paced by one timer and the continue button, the code held out), its skip, and the code's take.
#include "game/levels/common/common_impl.h"
#include "game/levels/level3/rm_throneroom/rm_throneroom.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kAfterHorse = "opn_throneroomaftermechanichorse";
constexpr const char* kStill = "spr_throneroom_dialog_thorvald_thorvald";
constexpr const char* kLipsync1 = "vid_throneroom_dialog_thorvald_lipsync1";
constexpr const char* kLipsync2 = "vid_throneroom_dialog_thorvald_lipsync2";
constexpr const char* kHand1 = "spr_throneroom_dialog_thorvald_hand_1";
constexpr const char* kHand2 = "obj_throneroom_dialog_thorvald_hand_2";
constexpr const char* kTimer = "tmr_throneroom_dialog_thorvald_timer";
constexpr const char* kCode = "spr_throneroom_code";
constexpr const char* kAppearance = "assets/levels/level3/rm_throneroom/vid_torvaldsappearance";
constexpr const char* kDialogMusic = "assets/levels/common/audio/audio2/aud_tarn8_13_mus";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
}  // namespace

void rm_throneroom::InitDialog() {
  // Thorvald stays in the room holding out the code, his hand taking input.
  cmn().AddSubscriber(kAfterHorse, Safe([this] {
                        if (Exists(kDialog)) O(kDialog).Attach(Room());
                        Alpha(kDialog, 1);
                        Alpha(kStill, 1);
                        Alpha(kHand2, 1);
                        Input(kHand2, true);
                        Del({kHand1, kLipsync1, kLipsync2});
                      }),
                      Room());

  AddHint("get_code", "get", "", "", kCode);
  auto inv = Safe([this] { AddItem("inv_code", kCode); });
  auto beg = Safe([this] { Del({"gfx_throneroom_code", "spr_throneroom_code_effect"}); });
  auto end = Safe([this] { Del({kDialog}); });
  cmn().AddSubscriber("get_code", inv);
  cmn().AddSubscriber("get_code", beg, Room());
  cmn().AddSubscriber("get_code", end, Room());
  cmn().AddSubscriber("get_code_inv", inv);
  cmn().AddSubscriber("get_code_beg", beg, Room());
  cmn().AddSubscriber("get_code_end", end, Room());
}

void rm_throneroom::Load() {
  // A save that still names Thorvald's dialog once the code is taken would refuse every item use
  // for good: the dialog is over.
  if (Done("get_code") && rt::Str(rt::At(State(), "current_dialog")) == kDialog) {
    R().trace().Warn("[ rm_throneroom ] the saved dialog of Thorvald had ended; cleared");
    State()["current_dialog"] = "";
  }
}

// ------------------------------------------------------------------------------ the appearance

void rm_throneroom::opn_throneroomaftermechanichorse() {
  // Marked before the video: a level load from here on shows Thorvald with the code at once.
  cmn().SetEventDone(kAfterHorse);
  auto after = Safe([this] {
    cmn().Lock(0);
    if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
    if (Exists(kDialog)) O(kDialog).Attach(Room());
    dialog_thorvald_beg();
    cmn().PlayAudio("mus", kDialogMusic);
  });
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl) return after();
  impl->PlayFullscreenVideo(kAppearance, after, std::string(kAudio) + "aud_torvaldsappearance_mus");
}

// ------------------------------------------------------------------------------ the dialog

// Runs `next` once `seconds` are over on the dialog's timer; without the timer at once, so the
// interface is never left without input.
void rm_throneroom::DialogTimer(double seconds, std::function<void()> next) {
  if (!Exists(kTimer)) {
    next();
    return;
  }
  O(kTimer).TimerStop().SetDuration(seconds).OnEnd(Safe(std::move(next))).TimerStart(seconds);
}

void rm_throneroom::HandFades(rt::Callback done) {
  Keys(kHand1, rt::Prop::Alpha, {rt::Key{0, 0, {1}}, rt::Key{0.5, 0, {0}}});
  Keys(kHand2, rt::Prop::Alpha, {rt::Key{0, 0, {0}}, rt::Key{0.5, 0, {1}}}, std::move(done));
}

void rm_throneroom::dialog_thorvald_beg() {
  dialog_ = Dialog::Phrase1;
  // While he speaks his view covers the room; holding out the code afterwards it covers nothing.
  if (Exists(kDialog)) O(kDialog).SetInputRect({-512, -384, 1024, 768});
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->CharacterDialogButtonsShow("throneroom", "thorvald", 2);
    R().scene().SetHandler(
        common_impl::kDialogContinue, rt::InputEvent::Release,
        rt::BoundHandler{SafeHandler([this](const rt::Pointer&) { DialogContinue(); }), kRoom, "continue"});
  }
  DialogTimer(10.7, [this] { DialogHandover(); });
  if (Exists(kLipsync1)) {
    O(kLipsync1).SetAlpha(1);
    PlayVideo(kLipsync1);
    dlg_lipsync = kLipsync1;
  }
  cmn().ShowDlgBbt("dlg_thorvald_phrase_1");
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_thorvald_voc");
}

// The continue button leads where the timer leads.
void rm_throneroom::DialogContinue() {
  if (dialog_ == Dialog::Phrase1 || dialog_ == Dialog::Handover) DialogPhrase2();
  else if (dialog_ == Dialog::Phrase2) DialogClosing();
}

void rm_throneroom::DialogHandover() {
  if (dialog_ != Dialog::Phrase1) return;
  dialog_ = Dialog::Handover;
  DialogTimer(0.5, [this] { DialogPhrase2(); });
  HandFades();
}

void rm_throneroom::DialogPhrase2() {
  if (dialog_ != Dialog::Phrase1 && dialog_ != Dialog::Handover) return;
  dialog_ = Dialog::Phrase2;
  StopVoice(0.5);
  Del({kLipsync1});
  DialogTimer(6, [this] { DialogClosing(); });
  if (Exists(kLipsync2)) {
    O(kLipsync2).Attach(kDialog).SetAlpha(1);
    PlayVideo(kLipsync2);
    dlg_lipsync = kLipsync2;
  } else {
    dlg_lipsync.clear();
  }
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_thorvald_1_voc");
  cmn().ShowDlgBbt("dlg_thorvald_phrase_2");
  // Continue pressed before the hand-over: the code is held out now.
  if (Exists(kHand2) && O(kHand2).Alpha() == 0) HandFades();
}

void rm_throneroom::DialogClosing() {
  if (dialog_ != Dialog::Phrase2) return;
  dialog_ = Dialog::Closing;
  dlg_lipsync.clear();
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  StopVoice(0.5);
  DialogTimer(0.5, [this] { DialogEnd(); });
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
}

void rm_throneroom::DialogEnd() {
  if (dialog_ != Dialog::Closing) return;
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  AfterDialog();
}

void rm_throneroom::AfterDialog() {
  if (dialog_ == Dialog::Ended) return;
  dialog_ = Dialog::Ended;
  if (Exists(kDialog)) O(kDialog).SetInputRect({});
  cmn().CallEventHandler(kAfterHorse, Room());
}

void rm_throneroom::skip_dlg_thorvald() {
  if (dialog_ != Dialog::Phrase1 && dialog_ != Dialog::Handover && dialog_ != Dialog::Phrase2) return;
  dialog_ = Dialog::Skipping;  // neither the timer nor the continue button may follow
  DialogSkipBegin(dlg_lipsync, kTimer, kStill);
  auto finish = [this] {
    if (dialog_ != Dialog::Skipping) return;
    cmn().Lock(0);
    AfterDialog();
  };
  auto* impl = Mod<common_impl>("common_impl");
  if (Exists(kHand2) && O(kHand2).Alpha() > 0) {
    if (impl) impl->CharacterDialogButtonsHide();
    DialogTimer(0.5, finish);
  } else {
    if (Exists(kHand2)) O(kHand2).StopAnim(rt::Prop::Alpha);
    HandFades(Safe(finish));
    if (impl) impl->CharacterDialogButtonsHide();
  }
}

// Leaving the room while Thorvald speaks ends his dialog at once: nothing of it runs in another
// room, and the interface and the input are given back.
void rm_throneroom::PreClose() {
  if (dialog_ == Dialog::None || dialog_ == Dialog::Ended) return;
  if (Exists(kTimer)) O(kTimer).TimerStop();
  StopVoice(0.5);
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  auto* impl = Mod<common_impl>("common_impl");
  if (impl && dialog_ != Dialog::Closing && dialog_ != Dialog::Skipping) impl->CharacterDialogButtonsHide();
  if (dialog_ == Dialog::Skipping) cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  dlg_lipsync.clear();
  AfterDialog();
}

// ------------------------------------------------------------------------------ the code

void rm_throneroom::get_code() {
  if (Done("get_code") || code_taking_ || !Done(kAfterHorse)) return;
  code_taking_ = true;
  Input(kHand2, false);
  cmn().SetEventDone("get_code");
  cmn().CallEventHandler("get_code_inv");
  cmn().CallEventHandler("get_code_beg");
  cmn().PlayAudio("snd", kTakeSound);
  State()["current_dialog"] = "";
  cmn().Lock(1);
  Fade(kDialog, 1, 0, 0.5, Safe([this] {
         code_taking_ = false;
         cmn().Lock(0);
         cmn().CallEventHandler("get_code_end");
         auto* impl = Mod<common_impl>("common_impl");
         if (impl && impl->Port().isPortable() == 1) R().device().RatingRequest();
       }));
}

}  // namespace game
