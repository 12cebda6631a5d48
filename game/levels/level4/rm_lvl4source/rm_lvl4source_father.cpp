// The father in the source: the first click and his first dialog (the puzzle part held out), the
// steaming cup that wakes him and his second dialog (the decoder solution held out), their skips,
// the takes from his hand, and the vial of magic water that ends the bonus chapter.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_lvl4source/rm_lvl4source.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kLipsync1 = "vid_lvl4source_dialog_father1_lipsync";
constexpr const char* kLipsync21 = "vid_lvl4source_dialog_father2_lipsync1";
constexpr const char* kLipsync22 = "vid_lvl4source_dialog_father2_lipsync2";
constexpr const char* kAsleep = "anm_lvl4source_king_asleep";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
constexpr const char* kCupMusic = "assets/levels/common/audio/audio3/aud_tarn8_24_mus";
constexpr const char* kOutroMusic = "assets/levels/level4/rm_lvl4source/audio/aud_lvl4outro_mus";
constexpr const char* kOutroVoice = "assets/levels/level4/rm_lvl4source/audio/aud_lvl4outro_voc";
}  // namespace

// Any number but 2 gives the first dialog's row, so callers must pass 1 or 2. The table is static,
// so the returned reference stays valid for good.
const rm_lvl4source::Talk& rm_lvl4source::Father(int n) {
  static const Talk kTalks[2] = {
      {1, kDialog1, "tmr_lvl4source_dialog_father1_timer", "obj_lvl4source_dialog_father1_hand",
       "anm_lvl4source_dialog_father1_cloak", "clk_lvl4sourcefirst_end", "lvl4source_after_dlg_father1"},
      {2, kDialog2, "tmr_lvl4source_dialog_father2_timer", "obj_lvl4source_dialog_father2_hand",
       "anm_lvl4source_dialog_father2_cloak", "use_steamingcup_end", "lvl4source_after_dlg_father2"}};
  return kTalks[n == 2 ? 1 : 0];
}

// Runs `next` once `seconds` are over on the dialog's timer; without the timer at once, so the
// interface is never left without input. Restarting replaces the pending end.
void rm_lvl4source::DialogTimer(int n, double seconds, std::function<void()> next) {
  const char* timer = Father(n).timer;
  if (!Exists(timer)) {
    next();
    return;
  }
  // One timer serves all steps of a dialog, so a callback may start the next step on the timer
  // that has just run out.
  O(timer).TimerStop().SetDuration(seconds).OnEnd(Safe(std::move(next))).TimerStart(seconds);
}

// The cloak fades out while the hand fades in. `done` hangs on the hand's fade alone, which takes
// the same 0.5 s.
void rm_lvl4source::HandOut(int n, rt::Callback done) {
  Fade(Father(n).cloak, 1, 0, 0.5);
  Fade(Father(n).hand, 0, 1, 0.5, std::move(done));
}

// ------------------------------------------------------------------------------ dialog 1

void rm_lvl4source::clk_lvl4sourcefirst() {
  if (Done("clk_lvl4sourcefirst") || dialog_ != Dialog::None) return;
  // Marked done before anything is shown, so a second click during the fade returns at the guard,
  // and a dialog cut short by leaving the room doesn't start again.
  cmn().SetEventDone("clk_lvl4sourcefirst");
  cmn().CallEventHandler("clk_lvl4sourcefirst_beg");
  cmn().CallEventHandler("clk_lvl4sourcefirst_task");
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  // Both fields must be set before the fade starts: dialog_father1_beg() checks them and gives up
  // if either differs.
  dialog_ = Dialog::Fading;
  talking_ = 1;
  Fade(kDialog1, 0, 1, 0.5, Safe([this] { dialog_father1_beg(); }));
}

void rm_lvl4source::dialog_father1_beg() {
  // Leaving the room during the fade resets the state through EndTalk(), so a fade that ends late
  // starts nothing.
  if (dialog_ != Dialog::Fading || talking_ != 1) return;
  dialog_ = Dialog::Phrase1;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsShow("lvl4source", "father1", 1);
  dlg_lipsync = kLipsync1;
  cmn().ShowDlgBbt("dlg_father1_phrase_1");
  Snd("aud_king_1_voc");
  // The first dialog runs Phrase1 for 9.2 s, Giving for 1 s and Closing for 0.5 s, 10.7 s in all.
  // Each step first checks that the state is still its own, because a skip or leaving the room may
  // have changed it meanwhile.
  DialogTimer(1, 9.2, [this] {
    if (dialog_ != Dialog::Phrase1) return;
    dialog_ = Dialog::Giving;
    DialogTimer(1, 1, [this] {
      if (dialog_ != Dialog::Giving) return;
      // Closing has to be set before the last timer starts. Without a timer object DialogTimer()
      // calls DialogEnd() at once, and that accepts no other state.
      dialog_ = Dialog::Closing;
      dlg_lipsync.clear();
      if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
      DialogTimer(1, 0.5, [this] { DialogEnd(1); });
      if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
    });
    // The hand's 0.5 s fade fits into the 1 s of Giving, so the hand is fully out before the text
    // is hidden.
    HandOut(1);
  });
  if (Exists(kLipsync1)) PlayVideo(kLipsync1);
}

// ------------------------------------------------------------------------------ dialog 2

void rm_lvl4source::use_steamingcup() {
  // `taking_` keeps the cup from being used while something taken from the father's hand is still
  // fading out.
  const bool ready = !Done("use_steamingcup") && !taking_;
  if (!UseAt("inv_steamingcup", kKingGate, "zz_king", "obj_king_use_steamingcup", ready)) return;
  UseAction(
      "use_steamingcup", {"use_steamingcup_inv", "use_steamingcup_beg", "", ""}, "",
      [this](rt::Callback done) {
        Alpha("anm_king_potion", 1);
        Sequence("anm_king_potion", std::move(done));
      },
      [this] {
        // The blocker stays on until the close-up has zoomed out and the dialog begins.
        cmn().Lock(1);
        CloseSubRoom();
        cmn().PlayAudio("mus", kCupMusic);
        if (Exists("anm_lvl4source_king_awake")) {
          O("anm_lvl4source_king_awake").SetAlpha(1);
          R().clock().PlaySequence("anm_lvl4source_king_awake", "", true);
        }
        if (Exists("anm_king_king_2")) R().clock().PlaySequence("anm_king_king_2", "", true);
      });
}

void rm_lvl4source::KingClosed() {
  cmn().HideNote(0);
  // The second dialog belongs only to the time between the cup's use and the taking of the decoder
  // solution. In any other case, or with a dialog under way, closing the close-up just hides the
  // note.
  if (!Done("use_steamingcup") || Done("get_decodersolution") || dialog_ != Dialog::None) return;
  // A dialog already played to its end (a load) shows the father holding out the decoder.
  if (Exists(Father(2).hand) && O(Father(2).hand).Input()) {
    cmn().Lock(0);
    return;
  }
  cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  dialog_ = Dialog::Fading;
  talking_ = 2;
  Fade(kDialog2, 0, 1, 0.5, Safe([this] { dialog_father2_beg(); }));
}

void rm_lvl4source::dialog_father2_beg() {
  if (dialog_ != Dialog::Fading || talking_ != 2) return;
  dialog_ = Dialog::Phrase1;
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->CharacterDialogButtonsShow("lvl4source", "father2", 2);
    // One handler serves both phrases and picks the step by the state. Once the hand is being held
    // out the state is Closing, and a further press does nothing.
    R().scene().SetHandler(common_impl::kDialogContinue, rt::InputEvent::Release,
                           rt::BoundHandler{SafeHandler([this](const rt::Pointer&) {
                                              if (dialog_ == Dialog::Phrase1) Father2Phrase2();
                                              else if (dialog_ == Dialog::Phrase2) Father2Give();
                                            }),
                                            kRoom, "continue"});
  }
  // Left alone, the dialog takes 8.4 s, 3.5 s and 0.5 s, 12.4 s in all. Continue only shortens
  // this: pressed after 3 s, it enters Phrase2, whose 3.5 s timer replaces the 5.4 s still
  // pending.
  DialogTimer(2, 8.4, [this] { Father2Phrase2(); });
  if (Exists(kLipsync21)) PlayVideo(kLipsync21);
  dlg_lipsync = kLipsync21;
  cmn().ShowDlgBbt("dlg_father2_phrase_1");
  Snd("aud_king_2_voc");
}

void rm_lvl4source::Father2Phrase2() {
  // Both the timer and the continue button lead here; whichever comes first changes the state, and
  // the other then returns.
  if (dialog_ != Dialog::Phrase1) return;
  dialog_ = Dialog::Phrase2;
  Del({kLipsync21});
  if (Exists(kLipsync22)) O(kLipsync22).Attach(kDialog2).SetAlpha(1);
  DialogTimer(2, 3.5, [this] { Father2Give(); });
  if (Exists(kLipsync22)) PlayVideo(kLipsync22);
  dlg_lipsync = kLipsync22;
  cmn().ShowDlgBbt("dlg_father2_phrase_2");
  // After a press of continue the first phrase may still be sounding, so it is faded out before
  // the second one starts.
  StopVoice(0.5);
  Snd("aud_king_3_voc");
}

void rm_lvl4source::Father2Give() {
  if (dialog_ != Dialog::Phrase2) return;
  // Unlike the first dialog there is no Giving step: the hand comes out during the 0.5 s of
  // Closing itself.
  dialog_ = Dialog::Closing;
  dlg_lipsync.clear();
  Del({kLipsync22});
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  StopVoice(0.5);
  DialogTimer(2, 0.5, [this] { DialogEnd(2); });
  HandOut(2);
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
}

// ------------------------------------------------------------------------------ ends and skips

void rm_lvl4source::DialogEnd(int n) {
  // A skip sets Skipping, so an end still pending on the timer is refused here and the dialog
  // can't be ended twice.
  if (dialog_ != Dialog::Closing || talking_ != n) return;
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  AfterDialog(n);
}

// The common end of a dialog played out, skipped or left. The state is cleared before the handlers
// are called, so they find no dialog under way and a second call returns at once.
void rm_lvl4source::AfterDialog(int n) {
  if (dialog_ == Dialog::Ended || dialog_ == Dialog::None) return;
  dialog_ = Dialog::None;
  talking_ = 0;
  // The `_end` step of the click or of the cup comes only now, after the talk, not when the action
  // itself is over.
  cmn().CallEventHandler(Father(n).end_key, Room());
  if (n == 1)
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().ShowBbt(Father(n).after);
  if (n == 1 && Exists(kAsleep)) R().clock().PlaySequence(kAsleep, "", true);
}

void rm_lvl4source::skip_dlg_father1() { SkipDialog(1); }
void rm_lvl4source::skip_dlg_father2() { SkipDialog(2); }

void rm_lvl4source::SkipDialog(int n) {
  // A dialog still fading in can't be skipped, and a second skip during the first is ignored.
  if (talking_ != n || (dialog_ != Dialog::Phrase1 && dialog_ != Dialog::Phrase2 && dialog_ != Dialog::Giving &&
                        dialog_ != Dialog::Closing))
    return;
  // Any opacity means the hand is already on its way out. Its fade is then left to run and 0.5 s
  // is waited, its full length: skipped 0.2 s into the fade, the remaining 0.3 s are covered.
  const bool giving = Exists(Father(n).hand) && O(Father(n).hand).Alpha() > 0;
  dialog_ = Dialog::Skipping;  // neither the timer nor the continue button may follow
  DialogSkipBegin(dlg_lipsync, Father(n).timer);
  auto finish = [this, n] {
    if (dialog_ != Dialog::Skipping || talking_ != n) return;
    cmn().Lock(0);
    dialog_ = Dialog::Closing;
    AfterDialog(n);
  };
  auto* impl = Mod<common_impl>("common_impl");
  if (impl) impl->CharacterDialogButtonsHide();
  if (giving) {
    DialogTimer(n, 0.5, finish);
    return;
  }
  // A fade that has begun but still stands at zero opacity is stopped, so that it doesn't compete
  // with the new one.
  if (Exists(Father(n).hand)) O(Father(n).hand).StopAnim(rt::Prop::Alpha);
  HandOut(n, Safe(finish));
}

// Leaving the room while the father speaks ends his dialog at once: nothing of it runs in another
// room, and the interface and the input are given back.
void rm_lvl4source::PreClose() { EndTalk(); }

void rm_lvl4source::EndTalk() {
  if (talking_ == 0) return;
  const int n = talking_;
  if (Exists(Father(n).timer)) O(Father(n).timer).TimerStop();
  StopVoice(0.5);
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  // A skip's finish() would have called Lock(0), but it returns once the state is reset below, so
  // the call is made here instead.
  if (dialog_ == Dialog::Skipping) cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  dlg_lipsync.clear();
  if (dialog_ == Dialog::Fading) dialog_ = Dialog::Closing;
  // A dialog left early still counts as finished: its end event and following text come as if it
  // had been played out.
  AfterDialog(n);
}

void rm_lvl4source::HandTaken(int n) {
  if (talking_ == n) EndTalk();
  // The saved mark is cleared only if it names this dialog, so a mark set for the other one
  // survives.
  if (rt::Str(rt::At(State(), "current_dialog")) == Father(n).object) State()["current_dialog"] = "";
  R().scene().Delete(Father(n).object);
}

void rm_lvl4source::TakeFromHand(int n) {
  const char* element = n == 1 ? "get_puzzlepart" : "get_decodersolution";
  const char* sprite = n == 1 ? "spr_lvl4source_puzzlepart" : "spr_lvl4source_decodersolution";
  const bool ready = n == 1 ? Done("clk_lvl4sourcefirst") : Done("use_steamingcup");
  // The hand may be visible before the talk is over, but nothing can be taken from it until
  // `talking_` is back to 0.
  if (Done(element) || taking_ || !ready || talking_ != 0) return;
  taking_ = true;
  Input(Father(n).hand, false);
  Alpha(sprite, 1);
  cmn().SetEventDone(element);
  // For the first dialog the events run get_puzzlepart_inv, get_puzzlepart_mid and, after the 0.5
  // s fade, get_puzzlepart_end.
  cmn().CallEventHandler(std::string(element) + "_inv");
  cmn().CallEventHandler(std::string(element) + "_mid");
  cmn().PlayAudio("snd", kTakeSound);
  State()["current_dialog"] = "";
  cmn().Lock(1);
  const std::string end = std::string(element) + "_end";
  // `end` is captured by value because the fade finishes after this method has returned. The
  // callback also undoes both `taking_` and the lock set above.
  Fade(Father(n).object, 1, 0, 0.5, Safe([this, end] {
         taking_ = false;
         cmn().Lock(0);
         cmn().CallEventHandler(end);
       }));
}

// ------------------------------------------------------------------------------ the finale

void rm_lvl4source::use_magicwatervial() {
  if (!UseAt("inv_magicwatervial", kSpringGate, "zz_lvl4spring", "obj_lvl4spring_use_magicwatervial",
             !Done("use_magicwatervial") && !outro_))
    return;
  cmn().CallEventHandler("use_magicwatervial_inv");
  cmn().CallEventHandler("use_magicwatervial_beg");
  cmn().Lock(0);
  cmn().SetEventDone("use_magicwatervial");
  CloseSubRoom();
  PlayOutro(true);
}

void rm_lvl4source::PlayOutro(bool live) {
  // Set before the video starts: it blocks a second use of the vial, and OutroEnded() acts only
  // while it is set, so a repeated end does nothing.
  outro_ = true;
  // A later entry replays it without its music and voice.
  cmn().PlayFullscreenVideo(kOutro, Safe([this, live] { OutroEnded(live); }), live ? kOutroMusic : "",
                            live ? kOutroVoice : "");
}

void rm_lvl4source::OutroEnded(bool live) {
  if (!outro_) return;
  outro_ = false;
  // A replay skips this event, which belongs to the vial's actual use, but still goes through the
  // win mark, the saving and the credits.
  if (live) cmn().CallEventHandler("use_magicwatervial_end");
  if (Exists(Room())) O(Room()).SetColor(0, 0, 0);
  // The room dark and the heads-up widgets gone, but no lock: the credits take the input next.
  DarkFirstVisit();
  cmn().Lock(0);
  if (common* c = Common()) c->ProgressCommonMutable("ext")["gamewin"] = true;
  // Saved before the credits: a quit there keeps the won bonus story.
  if (!R().profiles().SaveAll()) R().trace().Warn("[ rm_lvl4source ] saving the won bonus story failed");
  cmn().GotoRoom("rm_credits", 0, true);
}

}  // namespace game
