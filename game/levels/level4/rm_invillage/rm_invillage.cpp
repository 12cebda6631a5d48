/*
 * Carries out the item drops of a room, its guards' attack, and two uses that play a full-screen
 * video and then a dialog. An ordinary drop goes from Dropped to UseAction, which gets an
 * animation that must call done when its last part ends. The fish device and the explosive pot
 * bypass UseAction: their video's end fades in a dialog, which holds the interface's input. One
 * flag per video and the dialog_ state make sure an ending is played once, either by the video's
 * callback or by PreClose when the room is left. The state's "current_dialog" carries the dialog
 * into a save, and Load puts it right before the room is shown.
 */
#include "game/levels/level4/rm_invillage/rm_invillage.h"
#include "game/levels/level4/rm_invillage/rm_invillage_names.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/inventory4.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
using namespace invillage;
// These two places lie in close-ups of inventory items, not in the room's own, so use_lvl4matches
// tests them apart from the gates.
constexpr const char* kCandlePlace = "obj_complex_firelesscandle_use_lvl4matches";
constexpr const char* kSmokePlace = "obj_complex_smokegenerator_use_lvl4matches";
constexpr const char* kSmokeVideo = "vid_complex_smokegenerator_smoke";
constexpr const char* kAttackLoop = "vid_invillage_guards_attack";
constexpr const char* kOpenMusic = "assets/levels/common/audio/aud_tarn8_25_mus";
constexpr const char* kAttackVideo = "assets/levels/level4/rm_invillage/vid_lvl4guardsattack";
constexpr const char* kAttackMusic = "assets/levels/level4/rm_invillage/audio/aud_lvl4guardsattack_mus";
constexpr const char* kAfterAttackMusic = "assets/levels/common/audio/audio2/aud_tarn8_22_mus";
constexpr const char* kFreezeVideo = "assets/levels/level4/rm_invillage/vid_frozenguards";
constexpr const char* kFreezeMusic = "assets/levels/level4/rm_invillage/audio/aud_frozenguards_mus";
constexpr const char* kAfterFreezeMusic = "assets/levels/common/audio/aud_tarn8_4_mus";
constexpr const char* kExplosionVideo = "assets/levels/level4/rm_invillage/vid_4lvl_explosion";
constexpr const char* kExplosionMusic = "assets/levels/level4/rm_invillage/audio/aud_4lvl_explosion";
constexpr const char* kAfterExplosionMusic = "assets/levels/common/audio/audio3/aud_tarn8_21_mus";

rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
// The same value twice, for a scale that is equal in both directions.
rt::Key S(double t, double v) { return rt::Key{t, 0, {v, v}}; }

// The seven ingredients as their drops see them: element, item, place, sprite and sound.
struct DeskDrop {
  const char* element;
  const char* item;
  const char* place;
  const char* sprite;
  const char* sound;
};
// UseIngredient picks a row by its number, so the order matters: row 1 must stay the mandrake
// root, the only one for which two pieces are asked. Its event is use_mandrakeroot, though its
// place ends in "mandrakeroot22".
const DeskDrop kDeskDrops[] = {
    {"use_magicoil", "inv_magicoil", "obj_herbalistdesk_use_magicoil", "spr_herbalistdesk_magicoil",
     "aud_putonthetable2"},
    {"use_mandrakeroot", "inv_mandrakeroot", "obj_herbalistdesk_use_mandrakeroot22", "spr_herbalistdesk_mandrake",
     "aud_putonthetable"},
    {"use_snakepoison", "inv_snakepoison", "obj_herbalistdesk_use_snakepoison", "spr_herbalistdesk_snake_venom",
     "aud_putonthetable2"},
    {"use_blueherbs", "inv_blueherbs", "obj_herbalistdesk_use_blueherbs", "spr_herbalistdesk_blue_grass",
     "aud_putonthetable"},
    {"use_redberries", "inv_redberries", "obj_herbalistdesk_use_redberries", "spr_herbalistdesk_red_berries",
     "aud_putonthetable"},
    {"use_healingtouchleaves", "inv_healingtouchleaves", "obj_herbalistdesk_use_healingtouchleaves",
     "spr_herbalistdesk_leaves", "aud_putonthetable"},
    {"use_sieve", "inv_sieve", "obj_herbalistdesk_use_sieve", "spr_herbalistdesk_sieve", "aud_putonthetable2"},
};
}  // namespace

rm_invillage::rm_invillage() : chapter_room(kRoom, kAudio) {}

void rm_invillage::Bind(rt::Bindings& b) {
  b.Add("use_pickaxeshaft", &rm_invillage::use_pickaxeshaft);
  b.Add("use_welllever", &rm_invillage::use_welllever);
  b.Add("use_lvl4pliers", &rm_invillage::use_lvl4pliers);
  b.Add("use_bagbutton", &rm_invillage::use_bagbutton);
  b.Add("use_bell1", &rm_invillage::use_bell1);
  b.Add("use_bell2", &rm_invillage::use_bell2);
  b.Add("use_peacebird", &rm_invillage::use_peacebird);
  b.Add("use_warbird", &rm_invillage::use_warbird);
  b.Add("use_pickaxe", &rm_invillage::use_pickaxe);
  b.Add("use_puzzlepart", &rm_invillage::use_puzzlepart);
  b.Add("use_magicoil", &rm_invillage::use_magicoil);
  b.Add("use_mandrakeroot22", &rm_invillage::use_mandrakeroot22);
  b.Add("use_snakepoison", &rm_invillage::use_snakepoison);
  b.Add("use_blueherbs", &rm_invillage::use_blueherbs);
  b.Add("use_redberries", &rm_invillage::use_redberries);
  b.Add("use_healingtouchleaves", &rm_invillage::use_healingtouchleaves);
  b.Add("use_sieve", &rm_invillage::use_sieve);
  b.Add("use_lvl4matches", &rm_invillage::use_lvl4matches);
  // Bound by name but tied to no item in Init: lighting the generator is reached from
  // use_lvl4matches or after its cap has opened.
  b.Add("use_lvl4matches_smoke", &rm_invillage::use_lvl4matches_smoke);
  b.Add("use_trianglebutton", &rm_invillage::use_trianglebutton);
  b.Add("use_loadedbow", &rm_invillage::use_loadedbow);
  b.Add("use_lvl4fishdevice", &rm_invillage::use_lvl4fishdevice);
  b.Add("use_explosivepot", &rm_invillage::use_explosivepot);
  b.Add("use_spoiledfish", &rm_invillage::use_spoiledfish);
  b.Add("get_wheelcover", &rm_invillage::get_wheelcover);
  b.Add("get_pickaxe", &rm_invillage::get_pickaxe);
  b.Add("get_woodenmosaic12", &rm_invillage::get_woodenmosaic12);
  b.Add("get_lvl4bucket", &rm_invillage::get_lvl4bucket);
  b.Add("get_woodenmosaic22", &rm_invillage::get_woodenmosaic22);
  b.Add("get_bell2", &rm_invillage::get_bell2);
  b.Add("get_wheelspoke", &rm_invillage::get_wheelspoke);
  b.Add("get_apple", &rm_invillage::get_apple);
  b.Add("get_fathersbookkey", &rm_invillage::get_fathersbookkey);
  b.Add("get_explosivesrecipe", &rm_invillage::get_explosivesrecipe);
  b.Add("get_weedkiller", &rm_invillage::get_weedkiller);
  b.Add("get_poisonflask", &rm_invillage::get_poisonflask);
  b.Add("get_redberries", &rm_invillage::get_redberries);
  b.Add("get_tornsieve", &rm_invillage::get_tornsieve);
  b.Add("get_mosaicpart22", &rm_invillage::get_mosaicpart22);
  b.Add("get_tastyfish", &rm_invillage::get_tastyfish);
  b.Add("get_pot", &rm_invillage::get_pot);
  b.Add("clk_trianglebutton", &rm_invillage::clk_trianglebutton);
  b.Add("touch_stone", &rm_invillage::touch_stone);
  b.Add("touch_chisel", &rm_invillage::touch_chisel);
  b.Add("touch_bag", &rm_invillage::touch_bag);
  b.Add("touch_bag_frozen", &rm_invillage::touch_bag_frozen);
  b.Add("touch_prison_stone", &rm_invillage::touch_prison_stone);
  b.Add("touch_prison_niche", &rm_invillage::touch_prison_niche);
  b.Add("touch_well_chain", &rm_invillage::touch_well_chain);
  b.Add("touch_well_pickaxe", &rm_invillage::touch_well_pickaxe);
  b.Add("touch_well_bucket", &rm_invillage::touch_well_bucket);
  b.Add("touch_birds_hand", &rm_invillage::touch_birds_hand);
  b.Add("touch_bells_hand", &rm_invillage::touch_bells_hand);
  b.Add("skip_dlg_herbalist2", &rm_invillage::skip_dlg_herbalist2);
  b.Add("skip_dlg_herbalist3", &rm_invillage::skip_dlg_herbalist3);
}

// ------------------------------------------------------------------------------ life

void rm_invillage::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  // Only the desk gets a closing step here: its note is hidden along with it.
  sub->Define(kDesk).Close = Safe([this] { cmn().HideNote(0); });
}

void rm_invillage::Init() {
  // Nothing may seem to be running after a fresh start. A video flag left raised would make
  // PreClose play the ending of a video that is not on, and a stale dialog_ would make it end a
  // dialog that never began.
  dialog_ = Dialog::None;
  dialog_n_ = phrase_ = 0;
  attack_running_ = fish_running_ = explosion_running_ = pot_taking_ = smoke_running_ = false;
  dlg_lipsync.clear();
  Init_Subroom();
  InitTakes();
  InitUses();
  InitMatches();
  InitRoomSteps();
  struct Drop {
    const char* item;
    void (rm_invillage::*use)();
  };
  // Twenty-three items, each with its method. The handler is looked up by item, so the matches
  // have a single row and use_lvl4matches itself finds out which of their targets was meant.
  static const Drop kDrops[] = {{"inv_pickaxeshaft", &rm_invillage::use_pickaxeshaft},
                                {"inv_welllever", &rm_invillage::use_welllever},
                                {"inv_lvl4pliers", &rm_invillage::use_lvl4pliers},
                                {"inv_bagbutton", &rm_invillage::use_bagbutton},
                                {"inv_bell1", &rm_invillage::use_bell1},
                                {"inv_bell2", &rm_invillage::use_bell2},
                                {"inv_peacebird", &rm_invillage::use_peacebird},
                                {"inv_warbird", &rm_invillage::use_warbird},
                                {"inv_pickaxe", &rm_invillage::use_pickaxe},
                                {"inv_puzzlepart", &rm_invillage::use_puzzlepart},
                                {"inv_magicoil", &rm_invillage::use_magicoil},
                                {"inv_mandrakeroot", &rm_invillage::use_mandrakeroot22},
                                {"inv_snakepoison", &rm_invillage::use_snakepoison},
                                {"inv_blueherbs", &rm_invillage::use_blueherbs},
                                {"inv_redberries", &rm_invillage::use_redberries},
                                {"inv_healingtouchleaves", &rm_invillage::use_healingtouchleaves},
                                {"inv_sieve", &rm_invillage::use_sieve},
                                {"inv_lvl4matches", &rm_invillage::use_lvl4matches},
                                {"inv_trianglebutton", &rm_invillage::use_trianglebutton},
                                {"inv_loadedbow", &rm_invillage::use_loadedbow},
                                {"inv_lvl4fishdevice", &rm_invillage::use_lvl4fishdevice},
                                {"inv_explosivepot", &rm_invillage::use_explosivepot},
                                {"inv_spoiledfish", &rm_invillage::use_spoiledfish}};
  // The member pointer is copied into the lambda, so the handler does not depend on the loop
  // variable.
  for (const Drop& d : kDrops) BindDrop(d.item, [this, use = d.use] { (this->*use)(); });
}

void rm_invillage::Load() {
  // A save made between the second dialog and the pot's take names the dialog still; the replay
  // shows her holding out the pot, so it is what refuses the uses until the pot is taken, as live.
  // One made during the third dialog finds the scene as the dialog's end leaves it: nothing waits.
  const std::string dlg = rt::Str(rt::At(State(), "current_dialog"));
  // With the fish device used and the pot not taken, the second dialog is named even if the save
  // held something else. Otherwise a saved second or third dialog is cleared, and any other value
  // is left as it is.
  if (Done("use_lvl4fishdevice") && !Done("get_pot")) State()["current_dialog"] = kDialog2;
  else if (dlg == kDialog2 || dlg == kDialog3) State()["current_dialog"] = "";
}

void rm_invillage::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // The same condition makes opn_invillage start the attack. The room is darkened here, before it
  // is shown, and AttackEnded lights it again.
  const bool attack_due = Done("get_lvl4fishdevice") && !Done("opn_invillagefishdevice");
  if (attack_due) DarkFirstVisit();
  // The guards' loop runs from the time the device is held until it is used, on every visit in
  // between.
  if (Done("get_lvl4fishdevice") && !Done("use_lvl4fishdevice") && Exists(kAttackLoop))
    R().clock().VideoPlay(kAttackLoop, true);
  // Between the explosion and win_herbalist the second figure is animated; after the win, the
  // first. Before the explosion neither is started here.
  if (Done("use_explosivepot") && !Done("win_herbalist")) {
    if (Exists(kHerbalist2)) R().clock().PlaySequence(kHerbalist2, "", true);
  } else if (Done("win_herbalist") && Exists(kHerbalist1)) {
    Alpha(kHerbalist1, 1);
    R().clock().PlaySequence(kHerbalist1, "", true);
  }
}

void rm_invillage::Open() { opn_invillage(); }

void rm_invillage::PreClose() {
  // The full-screen videos leave the room's exit, gates and menu open: left during one, its end is
  // played here, so the dialog it leads to is not started in another room with the interface off.
  if (fish_running_) {
    // Lowered first, so that a callback arriving late from the video finds FishDeviceEnded with
    // nothing to do.
    fish_running_ = false;
    // The device's event is marked only when its video ends, so leaving early has to mark it here.
    // The explosion's branch below does not, because use_explosivepot marks its event before the
    // video starts.
    cmn().SetEventDone("use_lvl4fishdevice");
    State()["current_dialog"] = kDialog2;
    // The picture as the dialog would leave it: the guards frozen and the hand holding out the
    // pot.
    Alpha("spr_invillage_frozen_guards", 1);
    Alpha("obj_invillage_dialog_herbalist2_hand", 1);
    cmn().CallEventHandler("use_lvl4fishdevice_end", Room());
    // The input lock held during the video is released here, since the video's own ending will no
    // longer do it.
    cmn().Lock(0);
    return;
  }
  if (explosion_running_) {
    explosion_running_ = false;
    // The third dialog leaves nothing to wait for, so the name is emptied, where the second keeps
    // its name until the pot is taken.
    State()["current_dialog"] = "";
    Alpha("spr_invillage_wall_broken", 1);
    cmn().CallEventHandler("use_explosivepot_end", Room());
    cmn().Lock(0);
    return;
  }
  // Leaving mid-dialog (a menu over the room): it ends here as its skip would end it, so the
  // interface gets its input back and the step that started it is not left half done.
  if (dialog_ == Dialog::None || dialog_ == Dialog::Ended) return;
  // Both values are read before dialog_ is overwritten, as the steps below still need them.
  const int which = dialog_n_;
  const bool skipping = dialog_ == Dialog::Skipping;
  // Set before anything is stopped: the fade-in callbacks start a dialog only while dialog_ is
  // Fading, so from here on they do nothing.
  dialog_ = Dialog::Ended;
  const std::string timer = "tmr_invillage_dialog_herbalist" + std::to_string(which) + "_timer";
  // For dialog 2 the name is "tmr_invillage_dialog_herbalist2_timer". If left running, it could go
  // on to the next phrase after the room is gone.
  if (Exists(timer)) O(timer).TimerStop();
  StopVoice(0.5);
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  // The lock is lifted only when a skip was under way; a dialog that is merely fading in or
  // talking holds the interface's input instead, which is given back on the next line.
  if (skipping) cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  dlg_lipsync.clear();
  // Each dialog closes the step that began it: the second calls the fish device's end handlers,
  // the third the explosive pot's.
  if (which == 2) {
    // The pot is held out: the uses wait for it, as at the dialog's own end.
    State()["current_dialog"] = kDialog2;
    Alpha("obj_invillage_dialog_herbalist2_hand", 1);
    cmn().CallEventHandler("use_lvl4fishdevice_end", Room());
  } else {
    State()["current_dialog"] = "";
    cmn().CallEventHandler("use_explosivepot_end", Room());
  }
}

void rm_invillage::opn_invillage() {
  // Only the first visit marks the event, shows the text and the task, and starts the music.
  if (!Done("opn_invillage")) {
    cmn().SetEventDone("opn_invillage");
    cmn().CallEventHandler("opn_invillage");
    cmn().ShowBbt("invillage_open");
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
    cmn().PlayAudio("mus", kOpenMusic, false);
  }
  // Tested apart from the first visit, because the device may be obtained after the room has been
  // seen. The attack then comes on the next opening.
  if (Done("get_lvl4fishdevice") && !Done("opn_invillagefishdevice")) GuardsAttack();
}

// Marked before the video: a game left during it does not see the attack again.
void rm_invillage::GuardsAttack() {
  cmn().SetEventDone("opn_invillagefishdevice");
  cmn().Lock(0);
  // Raised before the video starts, so that its callback finds it up however soon it comes.
  attack_running_ = true;
  cmn().PlayFullscreenVideo(kAttackVideo, Safe([this] { AttackEnded(); }), kAttackMusic, "");
}

void rm_invillage::AttackEnded() {
  // The video's end and its skip both come here; the attack ends once.
  if (!attack_running_) return;
  attack_running_ = false;
  // The lighting is restored before the text and the handlers, which then work on the room as it
  // is to remain.
  LightAfterFirstVisit();
  cmn().ShowBbt("invillage_after_attack");
  cmn().CallEventHandler("opn_invillagefishdevice");
  cmn().PlayAudio("mus", kAfterAttackMusic, false);
}

void rm_invillage::CloseIfOpen(const std::string& zz) {
  // Closes nothing if another close-up, or none, is open at the end of an animation.
  if (Subroom() == zz) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_invillage::use_pickaxeshaft() {
  if (Dropped("inv_pickaxeshaft", kWellGate, kWell, "obj_well_use_pickaxeshaft", true) != DropAt::Place) return;
  UseAction("use_pickaxeshaft", "aud_pickaxeshaft",
            [this](rt::Callback done) { Fade("spr_well_pickaxe", 0, 1, 0.3, std::move(done)); });
}

void rm_invillage::use_welllever() {
  if (Dropped("inv_welllever", kWellGate, kWell, "obj_well_use_welllever", true) != DropAt::Place) return;
  UseAction("use_welllever", "aud_welllever", [this](rt::Callback done) {
    // All the moves of the lever's turn are alpha keys, so this shortens the calls. The end
    // callback is empty unless given.
    auto keys = [this](const char* o, std::vector<rt::Key> k, rt::Callback end = {}) {
      Keys(o, rt::Prop::Alpha, std::move(k), std::move(end));
    };
    // The turn is shown by swapping two pictures: handle 1 is full at 0.5 s, handle 2 at 1 s, and
    // handle 1 again at 1.5 s. The log's two pictures change over in the same rhythm.
    keys("spr_well_handle1", {K(0, 0), K(0.5, 1), K(1, 0), K(1.5, 1)});
    keys("spr_well_handle2", {K(0, 0), K(0.5, 0), K(1, 1), K(1.5, 0)});
    keys("spr_well_log1", {K(0, 1), K(0.5, 1), K(1, 0), K(1.5, 1)});
    keys("spr_well_log2", {K(0, 0), K(0.5, 0), K(1, 1), K(1.5, 0)});
    // The chain winds up in two steps, the second picture between 0.5 and 1 s and the third
    // between 1.5 and 2 s, together with the bucket.
    keys("spr_well_chainonlog_2", {K(0, 0), K(0.5, 0), K(1, 1)});
    keys("spr_well_chainonlog_3", {K(0, 0), K(1.5, 0), K(2, 1)});
    // The bucket coming up ends the turn.
    keys("obj_well_lvl4bucket", {K(0, 0), K(1.5, 0), K(2, 1)}, std::move(done));
  });
}

void rm_invillage::use_lvl4pliers() {
  // The pliers count only after the lever has been used, which is what brings the bucket into
  // view.
  if (Dropped("inv_lvl4pliers", kWellGate, kWell, "obj_well_use_lvl4pliers", Done("use_welllever")) != DropAt::Place)
    return;
  UseAction("use_lvl4pliers", "aud_pliers4", [this](rt::Callback done) {
    Alpha("anm_well_use_pliers", 1);
    Sequence("anm_well_use_pliers", std::move(done));
  });
}

void rm_invillage::use_bagbutton() {
  if (Dropped("inv_bagbutton", kDebrisGate, kDebris, "obj_debris_use_bagbutton", Done("use_lvl4hammerdebris")) !=
      DropAt::Place)
    return;
  UseAction("use_bagbutton", "aud_bagbutton", [this](rt::Callback done) {
    Fade("spr_debris_button_shadow", 0, 1, 0.3);
    // The button keeps its size while it fades in for 0.3 s, shrinks to 0.8 at 0.45 s as if
    // pressed, and is back to 1 at 0.6 s. Then the bag changes to the opened one in 0.5 s, and
    // done goes with the picture that stays.
    Keys("spr_debris_button_shadow", rt::Prop::Scale, {S(0, 1), S(0.3, 1), S(0.45, 0.8), S(0.6, 1)}, Safe([this, done] {
           Fade("spr_debris_button_shadow", 1, 0, 0.5);
           Fade("anm_debris_bag", 1, 0, 0.5);
           Fade("obj_debris_opened_bag", 0, 1, 0.5, done);
         }));
  });
}

// The statue's hand opens with the second of its pair: its sound, its opening played to its end.
void rm_invillage::OpenHand(int hand, rt::Callback done) {
  // The touch picture is hidden as the opening one is shown, so the hand is not seen twice. The
  // caller's done runs when the sequence ends.
  const std::string h = std::to_string(hand);
  Snd("aud_statuehand");
  Alpha("anm_totem_hand" + h + "_open", 1);
  Alpha("anm_totem_hand" + h + "_touch", 0);
  Sequence("anm_totem_hand" + h + "_open", std::move(done));
}

void rm_invillage::UseBell(int n) {
  // 3 - n gives the partner: bell 2 for bell 1, and bell 1 for bell 2.
  const std::string m = std::to_string(n), element = "use_bell" + m, other = "use_bell" + std::to_string(3 - n);
  if (Dropped("inv_bell" + m, kTotemGate, kTotem, "obj_totem_use_bell" + m, true) != DropAt::Place) return;
  UseAction(element, "aud_bell", [this, m, other](rt::Callback done) {
    Fade("obj_totem_rope_" + m + "_bell", 0, 1, 0.3, Safe([this, other, done] {
           // The first bell ends its use right after the 0.3 s fade. The second opens hand 2,
           // takes the iron rim and only then calls done, so the use is not over before the rim
           // has been handed out.
           if (!Done(other)) return done();
           OpenHand(2, Safe([this, done] {
                      get_ironrim();
                      done();
                    }));
         }));
  });
}

void rm_invillage::UseBird(bool peace) {
  const std::string element = peace ? "use_peacebird" : "use_warbird", other = peace ? "use_warbird" : "use_peacebird";
  const std::string item = peace ? "inv_peacebird" : "inv_warbird";
  // substr(4) cuts "use_" off the element, so the peace bird's place is "obj_totem_use_peacebird".
  if (Dropped(item, kTotemGate, kTotem, "obj_totem_use_" + element.substr(4), true) != DropAt::Place) return;
  const std::string bird = peace ? "anm_totem_bird3_touch" : "anm_totem_bird2_touch";
  UseAction(element, "aud_peacewarbird", [this, bird, other](rt::Callback done) {
    Fade(bird, 0, 1, 0.3, Safe([this, other, done] {
           // The same pairing as the bells, in either order, but with hand 1 and two things handed
           // out before done.
           if (!Done(other)) return done();
           OpenHand(1, Safe([this, done] {
                      get_pickaxeshaft();
                      get_lvl4bow();
                      done();
                    }));
         }));
  });
}

void rm_invillage::use_pickaxe() {
  // Nothing has to come before the pickaxe, so the ready argument is plain true; the puzzle part
  // below waits for it.
  if (Dropped("inv_pickaxe", kPrisonGate, kPrison, "obj_prison_use_pickaxe", true) != DropAt::Place) return;
  UseAction("use_pickaxe", "aud_pickaxe", [this](rt::Callback done) {
    Alpha("anm_prison_use_pickaxe", 1);
    Sequence("anm_prison_use_pickaxe", std::move(done));
  });
}

void rm_invillage::use_puzzlepart() {
  if (Dropped("inv_puzzlepart", kPrisonGate, kPrison, "obj_prison_use_puzzlepart", Done("use_pickaxe")) !=
      DropAt::Place)
    return;
  UseAction("use_puzzlepart", "aud_puzzlepart", [this](rt::Callback done) {
    // The part is in view for 0.3 s at full alpha before the mosaic changes to its open picture,
    // and the open picture's fade carries done.
    Keys("spr_prison_mosaic_part", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Fade("anm_prison_mosaic_touch", 1, 0, 0.5);
           Fade("spr_prison_mosaic_open", 0, 1, 0.5, done);
         }));
  });
}

void rm_invillage::UseIngredient(int n) {
  // n is used as an index unchecked, so callers must pass 0 to 6.
  const DeskDrop& d = kDeskDrops[n];
  // Only row 1 needs a count: two mandrake roots must be held. The other six rows are always
  // ready.
  const bool ready = n != 1 || cmn().CheckMultiObject("mandrakeroot", 2);
  // The desk's gate takes an ingredient only once the wall is broken.
  const char* gate = Done("use_explosivepot") ? kDeskGate : "";
  if (Dropped(d.item, gate, kDesk, d.place, ready) != DropAt::Place) return;
  const std::string sprite = d.sprite;
  UseAction(
      d.element, d.sound,
      [this, sprite](rt::Callback done) {
        // The shadow and the item fade for the same 0.3 s, so it is enough that the item's fade
        // calls done.
        Fade(sprite + "_shadow", 0, 1, 0.3);
        Fade(sprite, 0, 1, 0.3, std::move(done));
      },
      [this] {
        // The last step at the desk closes it, but only if the desk is still the open close-up.
        if (DeskSpent()) CloseIfOpen(kDesk);
      });
}

void rm_invillage::use_lvl4matches() {
  const char* item = "inv_lvl4matches";
  // Over the frozen bag's gate in the room: the close-up opens.
  if (Subroom().empty() && Exists(kFrozenGate) && O(kFrozenGate).Active() && O(kFrozenGate).Visible() &&
      cmn().ApplyObj(item, kFrozenGate)) {
    cmn().GotoSubRoom(kFrozen);
    return;
  }
  // Inside the close-up the same item lights the fire. The matches serve three separate events, so
  // the handler names are given in full, numbered 1 for the candle, 2 for the frozen bag and 3 for
  // the smoke generator.
  if (Subroom() == kFrozen && Exists("obj_frozen_use_lvl4matches") &&
      cmn().ApplyObj(item, "obj_frozen_use_lvl4matches")) {
    UseAction("use_lvl4matchesfrozen", {"use_lvl4matches_inv2", "use_lvl4matches_beg2", "use_lvl4matches_end2", ""},
              "aud_matches4", [this](rt::Callback done) {
                Fade("fx_frozen_p_atmo_2", 1, 0, 1);
                // The video is attached to the close-up and made visible before it is played, or
                // it would run unseen.
                if (Exists("vid_frozen_use_lvl4matches")) O("vid_frozen_use_lvl4matches").Attach(kFrozen).SetAlpha(1);
                PlayVideo("vid_frozen_use_lvl4matches", std::move(done));
              });
    return;
  }
  // Tried after the room's own targets. Each branch returns, so one drop lights one thing at most.
  if (Exists(kCandlePlace) && cmn().ObjIntersectCheck(item, kCandlePlace)) {
    UseAction("use_lvl4matchescandle",
              {"use_lvl4matches_inv1", "use_lvl4matches_beg1", "use_lvl4matches_end1", kCandle},
              "assets/levels/level4/inv_complex/inv_firelesscandle/audio/aud_matches", [this](rt::Callback done) {
                constexpr const char* kVideo = "vid_complex_firelesscandle_use_lvl4matches";
                if (Exists(kVideo)) O(kVideo).Attach(kCandle).SetAlpha(1);
                PlayVideo(kVideo, std::move(done));
              });
    return;
  }
  if (Exists(kSmokePlace) && cmn().ObjIntersectCheck(item, kSmokePlace)) {
    // A second drop while the cap is opening or the match is burning is ignored, not counted as a
    // wrong use.
    if (Done("use_lvl4matchessmoke") || smoke_running_) return;
    // Raised before the cap opens, because the event is not marked until the lighting runs, and a
    // second drop in between would start it all again.
    smoke_running_ = true;
    // Called here, before the cap, and for that reason use_lvl4matches_smoke passes an empty name
    // in its place.
    cmn().CallEventHandler("use_lvl4matches_inv3", std::string(kSmoke));
    if (Done("clk_smokegenerator")) {
      use_lvl4matches_smoke();
      return;
    }
    // The cap opens first under the same lock, then calls the lighting.
    if (auto* inv = Mod<inventory4>("inventory4")) inv->clk_smokegenerator(2);
    else use_lvl4matches_smoke();
    return;
  }
  // None of the targets took the matches.
  cmn().WrongApply();
}

void rm_invillage::use_lvl4matches_smoke() {
  if (Done("use_lvl4matchessmoke")) {
    // Reached from the cap's opening with the input held: nothing to light, nothing left locked.
    smoke_running_ = false;
    cmn().Lock(0);
    return;
  }
  // Raised again for a call that did not come through use_lvl4matches; for the others it is up
  // already.
  smoke_running_ = true;
  UseAction(
      "use_lvl4matchessmoke", {"", "use_lvl4matches_beg3", "use_lvl4matches_end3", kSmoke},
      "assets/levels/level4/inv_complex/inv_smokegenerator/audio/aud_matches44",
      [this](rt::Callback done) {
        constexpr const char* kVideo = "vid_complex_smokegenerator_use_lvl4matches";
        // The picture of the smoking generator is hidden while the lighting video plays over the
        // same spot.
        Alpha("spr_complex_smokegenerator_smokingsmokegenerator", 0);
        if (Exists(kVideo)) O(kVideo).Attach(kSmoke).SetAlpha(1);
        PlayVideo(kVideo, std::move(done));
      },
      [this] {
        // The flag is lowered when the lighting is over, and the smoke then loops from here on.
        smoke_running_ = false;
        if (Exists(kSmokeVideo)) R().clock().VideoPlay(kSmokeVideo, true);
      });
}

void rm_invillage::use_trianglebutton() {
  // The button fits only after the matches have been used on the frozen bag.
  if (Dropped("inv_trianglebutton", kFrozenGate, kFrozen, "obj_frozen_use_trianglebutton",
              Done("use_lvl4matchesfrozen")) != DropAt::Place)
    return;
  UseAction("use_trianglebutton", "assets/levels/level4/rm_study/audio/aud_suitcasebutton",
            [this](rt::Callback done) { Fade("spr_frozen_bag_button", 0, 1, 0.3, std::move(done)); });
}

void rm_invillage::use_loadedbow() {
  // The gate and the close-up are empty because the target stands in the room view itself. The
  // fish device, the explosive pot and the spoiled fish are dropped the same way.
  if (Dropped("inv_loadedbow", "", "", "obj_invillage_use_loadedbow", true) != DropAt::Place) return;
  UseAction(
      "use_loadedbow", "aud_bowshoot",
      [this](rt::Callback done) {
        // Attached to the room and shown first, as PlayVideo is given only the name and the
        // callback.
        if (Exists("vid_invillage_bowshoot")) O("vid_invillage_bowshoot").Attach(Room()).SetAlpha(1);
        PlayVideo("vid_invillage_bowshoot", std::move(done));
      },
      [this] { get_bagoftools(); });
}

void rm_invillage::use_lvl4fishdevice() {
  if (Dropped("inv_lvl4fishdevice", "", "", "obj_invillage_use_lvl4fishdevice", Done("opn_invillagefishdevice")) !=
      DropAt::Place)
    return;
  // The event is marked only when the video ends, so the flag is what refuses a second drop while
  // it plays.
  if (Done("use_lvl4fishdevice") || fish_running_) return;
  fish_running_ = true;
  // These two handlers are called by hand, since this use does not go through UseAction.
  cmn().CallEventHandler("use_lvl4fishdevice_inv");
  cmn().CallEventHandler("use_lvl4fishdevice_beg");
  cmn().PlayFullscreenVideo(kFreezeVideo, Safe([this] { FishDeviceEnded(); }), kFreezeMusic, "");
}

void rm_invillage::FishDeviceEnded() {
  // Also turns away the callback when PreClose has already played the ending.
  if (!fish_running_) return;
  fish_running_ = false;
  cmn().Lock(0);
  cmn().PlayAudio("mus", kAfterFreezeMusic, false);
  // Marked at the end of the video, before the dialog. The end handlers are not called here; if
  // the room is left during the dialog, PreClose calls them.
  cmn().SetEventDone("use_lvl4fishdevice");
  // The dialog holds the interface until it ends or is skipped, and refuses the uses from its fade on.
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  State()["current_dialog"] = kDialog2;
  Alpha("spr_invillage_frozen_guards", 1);
  dialog_ = Dialog::Fading;
  dialog_n_ = 2;
  // The room may be left within the 0.5 s of the fade. PreClose then sets dialog_ to Ended, and
  // the test keeps the dialog from starting.
  Fade(kDialog2, 0, 1, 0.5, Safe([this] {
         if (dialog_ == Dialog::Fading && dialog_n_ == 2) dialog_herbalist2_beg();
       }));
}

void rm_invillage::use_explosivepot() {
  if (Dropped("inv_explosivepot", "", "", "obj_invillage_use_explosivepot", true) != DropAt::Place) return;
  // Here both tests matter: the event is marked at once, and the flag stays up until the video's
  // ending has been played.
  if (Done("use_explosivepot") || explosion_running_) return;
  explosion_running_ = true;
  cmn().CallEventHandler("use_explosivepot_inv");
  cmn().CallEventHandler("use_explosivepot_beg");
  // Marked before the video, unlike the fish device. A room opened again after leaving it midway
  // therefore finds the wall broken: the desk's gate takes ingredients and PreOpen animates the
  // second figure.
  cmn().SetEventDone("use_explosivepot");
  cmn().PlayFullscreenVideo(kExplosionVideo, Safe([this] { ExplosionEnded(); }), kExplosionMusic, "");
}

void rm_invillage::ExplosionEnded() {
  if (!explosion_running_) return;
  explosion_running_ = false;
  // The lock goes before the interface's input is switched off, so during the dialog only the
  // interface is held and the room can still take the skip.
  cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  State()["current_dialog"] = kDialog3;
  Alpha("spr_invillage_wall_broken", 1);
  cmn().PlayAudio("mus", kAfterExplosionMusic, false);
  dialog_ = Dialog::Fading;
  dialog_n_ = 3;
  // The same fade and test as for the second dialog; the number is compared too, so that a late
  // fade cannot start the wrong one.
  Fade(kDialog3, 0, 1, 0.5, Safe([this] {
         if (dialog_ == Dialog::Fading && dialog_n_ == 3) dialog_herbalist3_beg();
       }));
}

void rm_invillage::use_spoiledfish() {
  if (Dropped("inv_spoiledfish", "", "", "obj_invillage_use_spoiledfish", true) != DropAt::Place) return;
  UseAction(
      "use_spoiledfish", "aud_spoiledfish",
      [this](rt::Callback done) {
        // The fish is seen for 0.6 s and then vanishes as the magic begins. The herbalist's idle
        // loop is stopped and hidden first, so that only the magic sequence shows her.
        Keys("spr_invillage_spoiled_fish", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
               Alpha("spr_invillage_spoiled_fish", 0);
               if (Exists(kHerbalist1)) R().clock().StopSequence(kHerbalist1);
               Alpha(kHerbalist1, 0);
               Alpha("anm_invillage_herbalist_magic", 1);
               Sequence("anm_invillage_herbalist_magic", done);
             }));
      },
      [this] {
        // The idle figure comes back and loops again, undoing what the animation hid.
        Alpha(kHerbalist1, 1);
        if (Exists(kHerbalist1)) R().clock().PlaySequence(kHerbalist1, "", true);
      });
}

}  // namespace game
