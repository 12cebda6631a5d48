// The tower's end of the story: Scott's dialog, which leads into the final battle, and the outro
// after the capsule of living water, which records the story as won and shows the credits.
#include "game/levels/common/common_impl.h"
#include "game/levels/level3/rm_vitalitytower/rm_vitalitytower.h"
#include "game/shared/common.h"
#include "game/shared/interface/widget.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_vitalitytower/audio/";
constexpr const char* kDialog = "obj_vitalitytower_dialog_scott";
constexpr const char* kTimer = "tmr_vitalitytower_dialog_scott_timer";
constexpr const char* kLipsync1 = "vid_vitalitytower_dialog_scott_lipsync1";
constexpr const char* kLipsync2 = "vid_vitalitytower_dialog_scott_lipsync2";
constexpr const char* kOutro = "assets/levels/level3/rm_vitalitytower/vid_lvl3outro";
constexpr const char* kOutroMusic = "assets/levels/level3/rm_vitalitytower/audio/aud_lvl3outro_mus";
constexpr const char* kOutroVoice = "assets/levels/level3/rm_vitalitytower/audio/aud_lvl3outro_voc";
}  // namespace

// ------------------------------------------------------------------------------ Scott's dialog

void rm_vitalitytower::DialogTimer(double seconds, void (rm_vitalitytower::*next)()) {
  if (!Exists(kTimer)) {
    // Without its timer the line has nothing to wait for: the next comes at once.
    (this->*next)();
    return;
  }
  O(kTimer).TimerStop().SetDuration(seconds).OnEnd(Safe([this, next] { (this->*next)(); })).TimerStart(seconds);
}

void rm_vitalitytower::DialogStart() {
  if (dialog_ != Dialog::Line1) return;
  cmn().CallEventHandler("opn_vitalitytowercapsule_inv");
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->CharacterDialogButtonsShow("vitalitytower", "scott", 2);
    R().scene().SetHandler(common_impl::kDialogContinue, rt::InputEvent::Release,
                           rt::BoundHandler{SafeHandler([this](const rt::Pointer&) {
                                              if (dialog_ == Dialog::Line1) DialogLine2();
                                              else if (dialog_ == Dialog::Line2) DialogEnd();
                                            }),
                                            kRoom, "continue"});
  }
  // From here on a restart resumes in the battle.
  if (common* c = Common()) c->ProgressCommonMutable("std")["currentroom"] = kBattle;
  if (Exists(kLipsync1)) {
    O(kLipsync1).SetAlpha(1);
    PlayVideo(kLipsync1);
    dlg_lipsync = kLipsync1;
  }
  cmn().ShowDlgBbt("dlg_scott_phrase_1");
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_scott_voc");
  // Last: without its timer the next line comes at once and must find this one complete.
  DialogTimer(7.9, &rm_vitalitytower::DialogLine2);
}

void rm_vitalitytower::DialogLine2() {
  // The timer and the continue button lead here alike: the line comes once.
  if (dialog_ != Dialog::Line1) return;
  dialog_ = Dialog::Line2;
  Del({kLipsync1});
  if (Exists(kLipsync2)) O(kLipsync2).Attach(kDialog).SetAlpha(1);
  cmn().ShowDlgBbt("dlg_scott_phrase_2");
  StopVoice(0.5);
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_scott_1_voc");
  dlg_lipsync = Exists(kLipsync2) ? kLipsync2 : "";
  PlayVideo(kLipsync2);
  DialogTimer(4.4, &rm_vitalitytower::DialogEnd);
}

void rm_vitalitytower::DialogEnd() {
  if (dialog_ != Dialog::Line2) return;
  dialog_ = Dialog::Closing;
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  dlg_lipsync.clear();
  StopVoice(0.5);
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  if (Exists(kTimer)) O(kTimer).TimerStop();
  Fade(kDialog, 1, 0, 0.6, Safe([this] { DialogGone(false); }));
}

void rm_vitalitytower::skip_dlg_scott() {
  if (dialog_ != Dialog::Line1 && dialog_ != Dialog::Line2) return;
  dialog_ = Dialog::Closing;
  cmn().PlayAudio("snd", common_impl::kClickSound);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  cmn().Lock(1);
  State()["current_dialog"] = "";
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  StopVoice(1);
  if (!dlg_lipsync.empty()) {
    if (Exists(dlg_lipsync)) R().clock().VideoStop(dlg_lipsync);
    dlg_lipsync.clear();
  }
  if (Exists(kTimer)) O(kTimer).TimerStop();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  if (Exists(kDialog)) O(kDialog).StopAnim(rt::Prop::Alpha);
  Fade(kDialog, 1, 0, 0.6, Safe([this] { DialogGone(true); }));
}

// The dialog's picture has faded: into the battle, the same way whether it was skipped or not.
void rm_vitalitytower::DialogGone(bool skipped) {
  if (dialog_ != Dialog::Closing) return;
  dialog_ = Dialog::None;
  if (!skipped)
    if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  cmn().Lock(0);
  State()["current_dialog"] = "";
  cmn().CallEventHandler("opn_vitalitytowercapsule_loc");
  cmn().GotoRoom(kBattle);
}

// ------------------------------------------------------------------------------ the end of the story

void rm_vitalitytower::PlayOutro(bool live) {
  outro_ = true;
  // A later entry replays it with its music only.
  cmn().PlayFullscreenVideo(kOutro, Safe([this, live] { OutroEnded(live); }), kOutroMusic, live ? kOutroVoice : "");
}

void rm_vitalitytower::OutroEnded(bool live) {
  if (!outro_) return;
  outro_ = false;
  if (live) {
    cmn().CallEventHandler("use_livingwatercapsule_end");
    // The room dark and the heads-up widgets gone, but no lock: the credits take the input next.
    DarkFirstVisit();
    cmn().Lock(0);
  }
  common* c = Common();
  if (c) c->ProgressCommonMutable("std")["gamewin"] = true;
  // Saved before the credits: a quit or a crash there keeps the won story.
  if (!R().profiles().SaveAll()) R().trace().Warn("[ rm_vitalitytower ] saving the won story failed");
  if (live) R().device().Request("gameplay_registration level_4");
  cmn().GotoRoom("rm_credits", 0, true);
}

}  // namespace game
