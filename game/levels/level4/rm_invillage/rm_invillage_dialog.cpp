// The village's takes, the click that opens the frozen bag, the touch reactions, and the
// herbalist's second and third dialogs: their phrases paced by one timer and the continue button,
// the pot held out at the second's end, the closing of the third, and their skips.
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_invillage/rm_invillage.h"
#include "game/levels/level4/rm_invillage/rm_invillage_names.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

namespace {
using namespace invillage;
// The dialog's hand and the room's hand trade places: both Offer and the skip of the second dialog
// fade this one in while kRoomHand fades out over the same half second.
constexpr const char* kHand = "obj_invillage_dialog_herbalist2_hand";
constexpr const char* kRoomHand = "spr_invillage_herbalist_hand1";
constexpr const char* kHead = "spr_invillage_dialog_herbalist2_head";
// Seconds each phrase stays before the timer moves on, read at index n - 1: the second phrase of
// the third dialog waits kTimes3[1], 4.4 seconds. Each table holds three entries to match the last
// phrase number tested in Next; a fourth phrase needs both changed.
constexpr double kTimes2[] = {7.5, 7.5, 3.5};
constexpr double kTimes3[] = {6.8, 4.4, 2.7};

// One scale key at time t with the same value on both axes, so the shape keeps its proportions.
rt::Key S(double t, double v) { return rt::Key{t, 0, {v, v}}; }
std::string D(int dialog) { return "herbalist" + std::to_string(dialog); }
// Lipsync(2, 1) gives "vid_invillage_dialog_herbalist2_lipsync1"; the object names in the scene
// have to follow this pattern, or Exists fails and the phrase runs without its picture.
std::string Lipsync(int dialog, int n) { return "vid_invillage_dialog_" + D(dialog) + "_lipsync" + std::to_string(n); }
std::string Timer(int dialog) { return "tmr_invillage_dialog_" + D(dialog) + "_timer"; }
}  // namespace

// ------------------------------------------------------------------------------ takes

void rm_invillage::get_wheelcover() {
  // The spent test runs only after Take has returned true, so a refused take never closes the
  // close-up. The other takes that may empty a close-up keep this order too.
  if (Take("get_wheelcover") && WellSpent()) CloseIfOpen(kWell);
}
void rm_invillage::get_pickaxe() {
  if (Take("get_pickaxe") && WellSpent()) CloseIfOpen(kWell);
}
void rm_invillage::get_woodenmosaic12() {
  // The event is named without the method's last digit; code that asks whether this piece was
  // taken must use "get_woodenmosaic1". The second piece and the mosaic part follow the same rule.
  if (Take("get_woodenmosaic1") && WellSpent()) CloseIfOpen(kWell);
}
void rm_invillage::get_lvl4bucket() {
  if (Take("get_lvl4bucket") && WellSpent()) CloseIfOpen(kWell);
}
void rm_invillage::get_woodenmosaic22() {
  if (Take("get_woodenmosaic2") && DebrisSpent()) CloseIfOpen(kDebris);
}
void rm_invillage::get_bell2() {
  if (Take("get_bell2") && DebrisSpent()) CloseIfOpen(kDebris);
}
void rm_invillage::get_wheelspoke() {
  if (Take("get_wheelspoke") && DebrisSpent()) CloseIfOpen(kDebris);
}

// The hand's gifts fly from their sprites; the bow makes no take sound.
void rm_invillage::get_lvl4bow() {
  // This take bypasses Take, so it guards against a repeat itself, and it records the event before
  // the spent test, which can then count the bow as gone.
  if (Done("get_lvl4bow")) return;
  Alpha("spr_totem_lvl4bow", 1);
  cmn().SetEventDone("get_lvl4bow");
  cmn().CallEventHandler("get_lvl4bow");
  if (TotemSpent()) CloseIfOpen(kTotem);
}
void rm_invillage::get_pickaxeshaft() {
  // The guard stands before Alpha: a repeated call would otherwise show the sprite again although
  // the shaft has already been taken.
  if (Done("get_pickaxeshaft")) return;
  Alpha("spr_totem_pickaxeshaft", 1);
  if (Take("get_pickaxeshaft") && TotemSpent()) CloseIfOpen(kTotem);
}
void rm_invillage::get_ironrim() {
  if (Done("get_ironrim")) return;
  Alpha("spr_totem_ironrim", 1);
  if (Take("get_ironrim") && TotemSpent()) CloseIfOpen(kTotem);
}

void rm_invillage::get_apple() {
  if (Take("get_apple") && PrisonSpent()) CloseIfOpen(kPrison);
}
void rm_invillage::get_fathersbookkey() {
  if (Take("get_fathersbookkey") && PrisonSpent()) CloseIfOpen(kPrison);
}
void rm_invillage::get_explosivesrecipe() {
  if (Take("get_explosivesrecipe") && PrisonSpent()) CloseIfOpen(kPrison);
}
void rm_invillage::get_weedkiller() {
  if (Take("get_weedkiller") && PrisonSpent()) CloseIfOpen(kPrison);
}
void rm_invillage::get_poisonflask() {
  if (Take("get_poisonflask") && DeskSpent()) CloseIfOpen(kDesk);
}
void rm_invillage::get_redberries() {
  if (Take("get_redberries") && FrozenSpent()) CloseIfOpen(kFrozen);
}
void rm_invillage::get_tornsieve() {
  if (Take("get_tornsieve") && FrozenSpent()) CloseIfOpen(kFrozen);
}
void rm_invillage::get_mosaicpart22() {
  if (Take("get_mosaicpart2") && FrozenSpent()) CloseIfOpen(kFrozen);
}
void rm_invillage::get_bagoftools() {
  if (Done("get_bagoftools")) return;
  Alpha("spr_invillage_bagoftools_fly", 1);
  Take("get_bagoftools");
}
void rm_invillage::get_tastyfish() { Take("get_tastyfish"); }

// The pot from the herbalist's hand ends the second dialog's scene: the uses work again and the
// dialog fades out under the blocker.
void rm_invillage::get_pot() {
  // The pot is refused while the dialog still fades in, speaks, holds out the hand or is being
  // skipped. The state None passes, so in a room object where no dialog has run the pot can still
  // be taken, provided the fish device has been used.
  if (Done("get_pot") || pot_taking_ || !Done("use_lvl4fishdevice") || dialog_ == Dialog::Phrase ||
      dialog_ == Dialog::Fading || dialog_ == Dialog::Offer || dialog_ == Dialog::Skipping)
    return;
  pot_taking_ = true;
  Input(kHand, false);
  Alpha("spr_invillage_pot", 1);
  // The event is recorded at once, before the half-second fade, so a second click during the fade
  // stops at the first test.
  cmn().SetEventDone("get_pot");
  cmn().CallEventHandler("get_pot_inv");
  cmn().CallEventHandler("get_pot_mid");
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  State()["current_dialog"] = "";
  // Held for the length of the fade and released in its callback, before "get_pot_end" is called;
  // an exit added in between must release it too.
  cmn().Lock(1);
  Fade(kDialog2, 1, 0, 0.5, Safe([this] {
         pot_taking_ = false;
         cmn().Lock(0);
         cmn().CallEventHandler("get_pot_end");
       }));
}

// ------------------------------------------------------------------------------ the click

void rm_invillage::clk_trianglebutton() {
  if (!Done("use_trianglebutton")) return;
  // The steps run in a chain: the button dips to 0.9 of its size and back in 0.3 seconds, then the
  // closed bag and the open one cross-fade for 0.5. Only the second fade carries `done`, so the
  // click action ends after about 0.8 seconds.
  ClickAction("clk_trianglebutton", "assets/levels/level4/rm_study/audio/aud_opensuitcase", [this](rt::Callback done) {
    Keys("spr_frozen_bag_button", rt::Prop::Scale, {S(0, 1), S(0.15, 0.9), S(0.3, 1)}, Safe([this, done] {
           Fade("anm_frozen_bag_touch", 1, 0, 0.5);
           Fade("obj_frozen_bag_open", 0, 1, 0.5, done);
         }));
  });
}

// ------------------------------------------------------------------------------ touches

void rm_invillage::touch_stone() { Touch("aud_xx_stonevil", "obj_debris_use_chisel", "anm_debris_stone"); }
void rm_invillage::touch_chisel() {
  // Uses the same object as touch_stone but hands over its own reaction, which plays the named
  // sequence "chiesel_click" and must pass `done` on to finish the touch.
  Touch("assets/levels/level4/rm_kingspath/audio/aud_xx_screwdriverpart", "obj_debris_use_lvl4hammer",
        "anm_debris_stone",
        [this](rt::Callback done) { Sequence("anm_debris_stone", "chiesel_click", std::move(done)); });
}
void rm_invillage::touch_bag() { Touch("aud_xx_baginstones", "obj_debris_use_bagbutton", "anm_debris_bag"); }
void rm_invillage::touch_bag_frozen() {
  Touch("aud_xx_frozenbag", "obj_frozen_use_trianglebutton", "anm_frozen_bag_touch");
}
void rm_invillage::touch_prison_stone() {
  Touch("aud_xx_stonevil", "obj_prison_use_pickaxe", "anm_prison_stone_touch");
}
void rm_invillage::touch_prison_niche() {
  Touch("aud_xx_presonlatch", "obj_prison_use_puzzlepart", "anm_prison_mosaic_touch");
}
void rm_invillage::touch_well_chain() { Touch("aud_xx_chain4", "obj_well_use_welllever", "anm_well_chain_touch"); }
void rm_invillage::touch_well_pickaxe() { Touch("aud_xx_pickaxe", "obj_well_use_pickaxeshaft", "anm_well_pick_touch"); }
// The text always; the bucket moves only once the wheel cover is off it.
void rm_invillage::touch_well_bucket() {
  if (!Done("get_wheelcover")) {
    cmn().ShowBbt("obj_well_use_lvl4pliers");
    return;
  }
  Touch("aud_xx_bucket", "obj_well_use_lvl4pliers", "anm_well_bucket_touch");
}

// A hand's touch plays every animation of the hand at once; the hand's own ends the reaction.
void rm_invillage::touch_birds_hand() {
  Touch("aud_xx_birdarm", "obj_totem_use_peacebird", "anm_totem_hand1_touch", [this](rt::Callback done) {
    Sequence("anm_totem_bird1_touch");
    // The sprite numbers cross over: the peace bird is bird3 and the war bird is bird2. With only
    // the peace bird placed, bird1, bird3 and the hand move.
    if (Done("use_peacebird")) Sequence("anm_totem_bird3_touch");
    if (Done("use_warbird")) Sequence("anm_totem_bird2_touch");
    Sequence("anm_totem_hand1_touch", std::move(done));
  });
}
void rm_invillage::touch_bells_hand() {
  Touch("aud_xx_bellarm", "obj_totem_use_bell1", "anm_totem_hand2_touch", [this](rt::Callback done) {
    Sequence("anm_totem_bell1_touch");
    // Here the sprite number is one above the bell's: the first bell used is bell2, the second
    // bell3.
    if (Done("use_bell1")) Sequence("anm_totem_bell2_touch");
    if (Done("use_bell2")) Sequence("anm_totem_bell3_touch");
    Sequence("anm_totem_hand2_touch", std::move(done));
  });
}

// ------------------------------------------------------------------------------ the dialogs

void rm_invillage::dialog_herbalist2_beg() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsShow("invillage", "herbalist2", 2);
  // Starts the chain: each Phrase arms the step to the next through Next, and after the third
  // phrase Offer and Dialog2End finish the scene.
  Phrase(2, 1);
}

void rm_invillage::dialog_herbalist3_beg() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsShow("invillage", "herbalist3", 2);
  Phrase(3, 1);
}

// Runs `next` once `seconds` are over on the dialog's timer; without the timer at once, so the
// interface is never left without input.
void rm_invillage::DialogTimer(const std::string& timer, double seconds, std::function<void()> next) {
  if (!Exists(timer)) return next();
  // One timer serves all phrases of a dialog and its ending, so the running countdown is stopped
  // and its end handler replaced before the new one starts.
  O(timer).TimerStop().SetDuration(seconds).OnEnd(Safe(std::move(next))).TimerStart(seconds);
}

void rm_invillage::Phrase(int dialog, int n) {
  // These three fields are set before any handler is armed, because Next compares its arguments
  // with them to tell a current call from a late one.
  dialog_ = Dialog::Phrase;
  dialog_n_ = dialog;
  phrase_ = n;
  const std::string object = dialog == 2 ? kDialog2 : kDialog3;
  if (n > 1) {
    // From the second phrase on, the previous voice fades out and its video is deleted; the new
    // video is attached to the dialog object so that it goes along with it.
    StopVoice(0.5);
    R().scene().Delete(Lipsync(dialog, n - 1));
    if (Exists(Lipsync(dialog, n))) O(Lipsync(dialog, n)).Attach(object);
  }
  const std::string video = Lipsync(dialog, n);
  // A missing video costs only the picture: the text, voice and timer below still run.
  if (Exists(video)) {
    O(video).SetAlpha(1);
    PlayVideo(video);
    dlg_lipsync = video;
  }
  // The continue button leads to the same next step as the timer, whichever comes first.
  R().scene().SetHandler(
      common_impl::kDialogContinue, rt::InputEvent::Release,
      rt::BoundHandler{SafeHandler([this, dialog, n](const rt::Pointer&) { Next(dialog, n); }), kRoom, "continue"});
  cmn().ShowDlgBbt("dlg_" + D(dialog) + "_phrase_" + std::to_string(n));
  // Voice files are numbered through both dialogs: the second uses 4 to 6 and the third 7 to 9, so
  // phrase 2 of the third dialog plays number 8.
  const int voice = (dialog == 2 ? 3 : 6) + n;
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_herbalist_" + std::to_string(voice) + "_voc");
  const double seconds = dialog == 2 ? kTimes2[n - 1] : kTimes3[n - 1];
  DialogTimer(Timer(dialog), seconds, [this, dialog, n] { Next(dialog, n); });
}

// The timer and the continue button lead to the same next step: it comes once.
void rm_invillage::Next(int dialog, int from) {
  // If the button moves phrase 1 on to phrase 2, a late call with from = 1 no longer matches
  // phrase_ and is dropped, so no phrase is jumped over. Skipping changes dialog_, which drops
  // such calls as well.
  if (dialog_ != Dialog::Phrase || dialog_n_ != dialog || phrase_ != from) return;
  if (from < 3) return Phrase(dialog, from + 1);
  if (dialog == 2) Offer();
  else Closing();
}

void rm_invillage::Offer() {
  // Leaving the Phrase state first makes Next and the skip refuse from here on, so the ending
  // cannot be started twice.
  dialog_ = Dialog::Offer;
  StopVoice(0.5);
  R().scene().Delete(Lipsync(2, 3));
  // The still head takes the place of the last lip-sync video, which has just been deleted.
  Alpha(kHead, 1);
  dlg_lipsync.clear();
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  // The wait equals the length of the two fades below. Without the timer object Dialog2End runs
  // immediately, before the fades have begun.
  DialogTimer(Timer(2), 0.5, [this] { Dialog2End(); });
  Fade(kHand, 0, 1, 0.5);
  Fade(kRoomHand, 1, 0, 0.5);
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
}

void rm_invillage::Dialog2End() {
  if (dialog_ != Dialog::Offer && dialog_ != Dialog::Skipping) return;
  // Read before the state is overwritten: only the skipped path gives the lock back here, since
  // Offer takes none.
  const bool skipped = dialog_ == Dialog::Skipping;
  dialog_ = Dialog::Ended;
  if (skipped) cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  cmn().CallEventHandler("use_lvl4fishdevice_end");
  cmn().ShowBbt("invillage_after_dlg_herbalist2");
  // `current_dialog` stays set until the pot is taken.
}

void rm_invillage::Closing() {
  dialog_ = Dialog::Closing;
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  StopVoice(0.5);
  dlg_lipsync.clear();
  Fade(kDialog3, 1, 0, 0.6, Safe([this] { Dialog3End(); }));
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  // The two figures in the room are exchanged as the fade starts, so the second one already stands
  // there when the dialog has gone.
  Alpha(kHerbalist2, 1);
  if (Exists(kHerbalist2)) R().clock().PlaySequence(kHerbalist2, "", true);
  if (Exists(kHerbalist1)) R().clock().StopSequence(kHerbalist1);
  Alpha(kHerbalist1, 0);
}

void rm_invillage::Dialog3End() {
  // Reached from the fade in Closing or the one in the skip; any other state means the end has
  // already run or is not due.
  if (dialog_ != Dialog::Closing && dialog_ != Dialog::Skipping) return;
  const bool skipped = dialog_ == Dialog::Skipping;
  dialog_ = Dialog::Ended;
  if (skipped) cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  cmn().CallEventHandler("use_explosivepot_end");
  cmn().ShowBbt("invillage_after_dlg_herbalist3");
  // The third dialog hands nothing over: the uses work again at its end.
  State()["current_dialog"] = "";
}

void rm_invillage::skip_dlg_herbalist2() {
  // Only a speaking dialog can be skipped. Once Offer has begun, the ending is under way and a
  // skip would run it again.
  if (dialog_ != Dialog::Phrase || dialog_n_ != 2) return;
  dialog_ = Dialog::Skipping;  // neither the timer nor the continue button may follow
  DialogSkipBegin(dlg_lipsync, Timer(2), kHead);
  auto* impl = Mod<common_impl>("common_impl");
  // If the hand is already visible it is not faded in again; only the half-second wait before the
  // common ending remains.
  if (Exists(kHand) && O(kHand).Alpha() > 0) {
    if (impl) impl->CharacterDialogButtonsHide();
    DialogTimer(Timer(2), 0.5, [this] { Dialog2End(); });
    return;
  }
  // An alpha animation still running on the hand is stopped first, so it cannot work against the
  // new fade, whose end calls Dialog2End.
  if (Exists(kHand)) O(kHand).StopAnim(rt::Prop::Alpha);
  Fade(kHand, 0, 1, 0.5, Safe([this] { Dialog2End(); }));
  Fade(kRoomHand, 1, 0, 0.5);
  if (impl) impl->CharacterDialogButtonsHide();
}

void rm_invillage::skip_dlg_herbalist3() {
  if (dialog_ != Dialog::Phrase || dialog_n_ != 3) return;
  dialog_ = Dialog::Skipping;
  State()["current_dialog"] = "";
  Alpha(kHerbalist2, 1);
  if (Exists(kHerbalist2)) R().clock().PlaySequence(kHerbalist2, "", true);
  if (Exists(kHerbalist1)) R().clock().StopSequence(kHerbalist1);
  Alpha(kHerbalist1, 0);
  // The lip-sync fades with the dialog object: no still picture to bring back.
  std::string lipsync = dlg_lipsync;
  // The name is copied above before it is cleared: DialogSkipBegin is to receive it empty, while
  // the copy is still needed to stop the video.
  dlg_lipsync.clear();
  DialogSkipBegin(dlg_lipsync, Timer(3));
  if (!lipsync.empty() && Exists(lipsync)) R().clock().VideoStop(lipsync);
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  // Same fade and same ending as Closing, but with the state left at Skipping, which tells
  // Dialog3End to release the lock.
  Fade(kDialog3, 1, 0, 0.6, Safe([this] { Dialog3End(); }));
}

}  // namespace game
