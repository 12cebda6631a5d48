/*
 * Turns drops, clicks and touches in the place before the village into recorded story steps. Bind
 * and Init connect script names and inventory items to the methods; a use first asks Dropped
 * whether the item landed on its place, then hands UseAction the step's name, its sound and its
 * animation. Progress passes between methods through Done and SetEventDone, while dialog_,
 * leaves_running_, carriage_leaving_ and map_taking_ cover scenes still running. A longer scene
 * holds the input with Lock(1) and carries it through its callbacks until one calls Lock(0). The
 * card battle is the member zz_emptystamp, which gets its input and close-up hooks from here.
 */
#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kBycarriage = "zz_bycarriage";
constexpr const char* kWheel = "zz_carriagewheel";
constexpr const char* kVillage = "zz_villagegate";
constexpr const char* kStamp = emptystamp::kZoom;
constexpr const char* kCarriage = "obj_nearvillage_carriage";
constexpr const char* kCarriageOut = "vid_nearvillage_carriage_out";
constexpr const char* kHeffaIdle = "vid_carriagewheel_heffa_idle";
constexpr const char* kHeffaBump = "vid_carriagewheel_heffa_bump";
constexpr const char* kLeaves = "anm_emptystamp_touch_leaves";
constexpr const char* kBox = "anm_emptystamp_touch_box";
constexpr const char* kOpenMusic = "assets/levels/common/audio/audio3/aud_tarn8_24_mus";

// One animation key: the value v at time t in seconds, for the alpha tracks given to Keys.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
}  // namespace

rm_nearvillage::rm_nearvillage() : chapter_room(kRoom, kAudio) {}

void rm_nearvillage::Bind(rt::Bindings& b) {
  b.Add("OpenMg", &rm_nearvillage::OpenMg);
  b.Add("ChooseCard", &rm_nearvillage::ChooseCard);
  b.Add("OnDragMove", &rm_nearvillage::OnDragMove);
  b.Add("OnDragDrop", &rm_nearvillage::OnDragDrop);
  b.Add("use_kingsmedallion1", &rm_nearvillage::use_kingsmedallion1);
  b.Add("use_kingsmedallion2", &rm_nearvillage::use_kingsmedallion2);
  b.Add("use_woodenmosaic22", &rm_nearvillage::use_woodenmosaic22);
  b.Add("use_lvl4scoop", &rm_nearvillage::use_lvl4scoop);
  b.Add("use_apple", &rm_nearvillage::use_apple);
  b.Add("use_carriagewheel", &rm_nearvillage::use_carriagewheel);
  b.Add("use_lvl4nails", &rm_nearvillage::use_lvl4nails);
  b.Add("use_wheelcover", &rm_nearvillage::use_wheelcover);
  b.Add("use_arrowshaft", &rm_nearvillage::use_arrowshaft);
  b.Add("use_guardaxe", &rm_nearvillage::use_guardaxe);
  b.Add("use_mappiece33", &rm_nearvillage::use_mappiece33);
  b.Add("get_fatherscoat", &rm_nearvillage::get_fatherscoat);
  b.Add("get_arrowshaft", &rm_nearvillage::get_arrowshaft);
  b.Add("get_warbird", &rm_nearvillage::get_warbird);
  b.Add("get_mandrakeroot12", &rm_nearvillage::get_mandrakeroot12);
  b.Add("get_mosaicpart12", &rm_nearvillage::get_mosaicpart12);
  b.Add("get_wheelpart", &rm_nearvillage::get_wheelpart);
  b.Add("get_lvl4rope", &rm_nearvillage::get_lvl4rope);
  b.Add("get_thread", &rm_nearvillage::get_thread);
  b.Add("get_lvl4arrow", &rm_nearvillage::get_lvl4arrow);
  b.Add("get_mappiece1", &rm_nearvillage::get_mappiece1);
  b.Add("get_collectable", &rm_nearvillage::get_collectable);
  b.Add("clk_opencarriage", &rm_nearvillage::clk_opencarriage);
  // The click goes through LeavesClicked, which passes 1, so the input is released once the leaves
  // are gone; the wooden mosaic calls the same method with 2 and keeps it held.
  b.Add("clk_removestampleaves", &rm_nearvillage::LeavesClicked);
  b.Add("skip_dlg_herbalist1", &rm_nearvillage::skip_dlg_herbalist1);
  b.Add("touch_mandrake", &rm_nearvillage::touch_mandrake);
  b.Add("touch_stamp_box", &rm_nearvillage::touch_stamp_box);
  b.Add("touch_arrow", &rm_nearvillage::touch_arrow);
  b.Add("touch_door", &rm_nearvillage::touch_door);
  b.Add("touch_heffa", &rm_nearvillage::touch_heffa);
  b.Add("touch_carriage", &rm_nearvillage::touch_carriage);
  b.Add("touch_carriage_door", &rm_nearvillage::touch_carriage_door);
  // The touched place names its number in its data "n".
  b.Add("touch_carriage_wheel_1", &rm_nearvillage::TouchWheel1);
  b.Add("touch_carriage_wheel_2", &rm_nearvillage::touch_carriage_wheel_2);
}

// The table returned is a member of the room, so the caller must not delete it; any key but the
// stamp's close-up gives null.
minigame_table* rm_nearvillage::MiniGame(const std::string& key) {
  return key == emptystamp::kZoom ? &zz_emptystamp : nullptr;
}

// The pointer's object may be gone by now, hence the check before its data is read.
void rm_nearvillage::ChooseCard(const rt::Pointer& p) {
  if (!Exists(p.object)) return;
  const auto kind = rt::ReadInt(O(p.object).Data("kind"), 1, 3);
  const auto n = rt::ReadInt(O(p.object).Data("n"), 0, 2);
  // Tests that both numbers were read, not that they are nonzero: a pile has n = 0 and must get
  // through, so kind 2 with n 0 becomes ChooseCard(2, 0).
  if (kind && n) zz_emptystamp.ChooseCard(*kind, *n);
}

// Falls back to place 1 when the object is gone or its "n" gives no number from 1 to 2, so a touch
// still gets an answer.
void rm_nearvillage::TouchWheel1(const rt::Pointer& p) {
  touch_carriage_wheel_1(Exists(p.object) ? rt::ReadInt(O(p.object).Data("n"), 1, 2).value_or(1) : 1);
}

// ------------------------------------------------------------------------------ life

void rm_nearvillage::Init_Subroom() {
  // Without the subroom module no close-up hooks are set, and the rest of Init still runs.
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  // Any dialog_ other than None stops a second start, Ended included, so closing the door's
  // close-up again does not replay the talk.
  sub->Define(kBycarriage).Close = Safe([this] {
    // The door opened: the herbalist comes out once the close-up is gone.
    if (!Done("clk_opencarriage") || dialog_ != Dialog::None) return;
    // The piece taken by a step on the way out: there is no dialog to hand the held input to.
    if (Done("get_mappiece1")) return cmn().Lock(0);
    DialogFadeIn();
  });
  // Runs at each closing of the wheel's close-up; CarriageOut itself decides whether the carriage
  // is due to leave.
  sub->Define(kWheel).Close = Safe([this] { CarriageOut(); });
  subroom_table& stamp = sub->Define(kStamp);
  stamp.PreOpen = Safe([this] { zz_emptystamp.PreOpen(); });
  stamp.PreClose = Safe([this] { zz_emptystamp.PreClose(); });
  stamp.Close = Safe([this] {
    cmn().HideNote(0);
    zz_emptystamp.Close();
  });
}

// The flags go back to rest first, since one left set by an interrupted animation would block its
// step: leaves_running_ alone refuses both the leaves and the mosaic.
void rm_nearvillage::Init() {
  dialog_ = Dialog::None;
  phrase_ = 0;
  carriage_leaving_ = leaves_running_ = map_taking_ = false;
  dlg_lipsync.clear();
  Init_Subroom();
  zz_emptystamp.Init_Emptystamp();
  InitTakes();
  InitUses();
  InitClicks();
  // From here each inventory item gets its use method. The names do not always match:
  // inv_woodenmosaic leads to use_woodenmosaic22 and inv_mappiece to use_mappiece33.
  BindDrop("inv_kingsmedallion1", [this] { use_kingsmedallion1(); });
  BindDrop("inv_kingsmedallion2", [this] { use_kingsmedallion2(); });
  BindDrop("inv_woodenmosaic", [this] { use_woodenmosaic22(); });
  BindDrop("inv_lvl4scoop", [this] { use_lvl4scoop(); });
  BindDrop("inv_apple", [this] { use_apple(); });
  BindDrop("inv_carriagewheel", [this] { use_carriagewheel(); });
  BindDrop("inv_lvl4nails", [this] { use_lvl4nails(); });
  BindDrop("inv_wheelcover", [this] { use_wheelcover(); });
  BindDrop("inv_arrowshaft", [this] { use_arrowshaft(); });
  BindDrop("inv_guardaxe", [this] { use_guardaxe(); });
  BindDrop("inv_mappiece", [this] { use_mappiece33(); });
}

void rm_nearvillage::Load() {
  zz_emptystamp.Load();
  // A save made during the herbalist's dialog names it still; the replay shows her holding out the
  // piece, so the dialog is what refuses the uses until it is taken, as it did live.
  const rt::Value& dlg = rt::At(State(), "current_dialog");
  // The name is put back while the door is open and the piece not taken. Otherwise it is cleared
  // only if it is this dialog's own, so another dialog's name in the state stays as it is.
  if (Done("clk_opencarriage") && !Done("get_mappiece1")) State()["current_dialog"] = kDialog;
  else if (rt::Str(dlg) == kDialog) State()["current_dialog"] = "";
}

void rm_nearvillage::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // The statuette's morphing starts only while it can still be collected.
  if (cmn().IsCollectableAvailible(kStatuette)) AnimMorphObject();
}

void rm_nearvillage::Open() { opn_nearvillage(); }

// Leaving mid-dialog (the map, a menu): it ends here, the interface back and the piece held out.
void rm_nearvillage::PreClose() { EndTalk(); }

// Ends the talk from whichever stage it is in; with no talk, or one already ended, it does
// nothing, so PreClose and MapPieceTaken can both call it freely.
void rm_nearvillage::EndTalk() {
  if (dialog_ == Dialog::None || dialog_ == Dialog::Ended) return;
  // The old stage is kept because the steps below differ for a skip, and dialog_ is set to Ended
  // before them so that a nested call returns at once.
  const Dialog was = dialog_;
  dialog_ = Dialog::Ended;
  if (Exists("tmr_nearvillage_dialog_herbalist1_timer")) O("tmr_nearvillage_dialog_herbalist1_timer").TimerStop();
  StopVoice(0.5);
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  auto* impl = Mod<common_impl>("common_impl");
  // The dialog buttons are hidden here except during a skip; a skip gets the input lock released
  // instead, on the next line.
  if (impl && was != Dialog::Skipping) impl->CharacterDialogButtonsHide();
  if (was == Dialog::Skipping) cmn().Lock(0);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  dlg_lipsync.clear();
  // The event that closes the door's step is sent here too, so a talk cut short still reaches its
  // end.
  cmn().CallEventHandler("clk_opencarriage_end", Room());
}

void rm_nearvillage::opn_nearvillage() {
  // Recorded before the task, the text and the music start, so the entrance plays once per profile
  // and later openings return here.
  if (Done("opn_nearvillage")) return;
  cmn().SetEventDone("opn_nearvillage");
  cmn().CallEventHandler("opn_nearvillage");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().ShowBbt("nearvillage_open");
  cmn().PlayAudio("mus", kOpenMusic, false);
}

// The hammer closed the wheel's close-up with the input held: the carriage leaves, then the map's
// place shows. Once only: a second closing finds the carriage gone.
void rm_nearvillage::CarriageOut() {
  // carriage_leaving_ refuses a second start while the video runs, and the check on the carriage
  // object refuses one after it is gone.
  if (!Done("use_lvl4hammerwheel") || carriage_leaving_ || !Exists(kCarriage)) return;
  carriage_leaving_ = true;
  // The still carriage is hidden as the video of it leaving is attached and shown, so the two are
  // not seen together.
  Alpha(kCarriage, 0);
  if (Exists(kCarriageOut)) O(kCarriageOut).Attach(Room()).SetAlpha(1);
  PlayVideo(kCarriageOut, Safe([this] {
              carriage_leaving_ = false;
              // The input held since the hammer is released only at the video's end, and before
              // the event that follows it.
              cmn().Lock(0);
              cmn().CallEventHandler("use_lvl4hammer_end4", Room());
            }));
}

// ------------------------------------------------------------------------------ uses

void rm_nearvillage::UseMedallion(int n) {
  // The number builds every name: for n = 1 the element is use_kingsmedallion1, the item
  // inv_kingsmedallion1 and the events use_kingsmedallion1_inv, _beg and _end.
  const std::string m = std::to_string(n), element = "use_kingsmedallion" + m;
  if (Dropped("inv_kingsmedallion" + m, kCarriageGate, kBycarriage, "obj_bycarriage_use_kingsmedallion" + m,
              !Done(element)) != DropAt::Place)
    return;
  UseAction(element, {element + "_inv", element + "_beg", element + "_end", ""}, "aud_kingsmedallion",
            [this, m](rt::Callback done) {
              // The coat still hangs there: it comes along first.
              if (!Done("get_fatherscoat")) get_fatherscoat();
              // The use ends when the crown has faded in, since done travels with the fade.
              Fade("obj_bycarriage_door_crown_" + m, 0, 1, 0.3, std::move(done));
            });
}

void rm_nearvillage::use_woodenmosaic22() {
  // The mosaic comes in two parts, and a drop counts only when both are held.
  const bool whole = cmn().CheckMultiObject("woodenmosaic", 2);
  if (Dropped("inv_woodenmosaic", kStampGate, kStamp, "obj_emptystamp_use_woodenmosaic22",
              whole && !Done("use_woodenmosaic") && !leaves_running_) != DropAt::Place)
    return;
  if (Done("use_woodenmosaic") || leaves_running_) return;
  cmn().CallEventHandler("use_woodenmosaic_inv");
  // With the leaves already cleared the cards fall at once; otherwise the leaves go first and
  // their callback calls use_woodenmosaic_end.
  if (Done("clk_removestampleaves")) use_woodenmosaic_end();
  else clk_removestampleaves(2);
}

// The two cards fall into the box, the box fades, and the lock runs on into the card game's opening.
void rm_nearvillage::use_woodenmosaic_end() {
  // The leaves' flag also covers the cards and the box, so neither the leaves nor the mosaic can
  // start again before the box is gone.
  leaves_running_ = true;
  cmn().CallEventHandler("use_woodenmosaic_beg");
  cmn().Lock(1);
  Snd("aud_woodenmosaik");
  Fade("spr_emptystamp_box_card_1", 0, 1, 0.3);
  // Card 2 waits for card 1: it stays at 0 until 0.3 s, is full at 0.6 s and holds to 0.9 s. Then
  // the box fades for 0.5 s, so the step is recorded about 1.4 s after the start.
  Keys("spr_emptystamp_box_card_2", rt::Prop::Alpha, {K(0, 0), K(0.3, 0), K(0.6, 1), K(0.9, 1)}, Safe([this] {
         Fade(kBox, 1, 0, 0.5, Safe([this] {
                leaves_running_ = false;
                cmn().SetEventDone("use_woodenmosaic");
                cmn().CallEventHandler("use_woodenmosaic_end");
                // The lock runs on into the card game's opening, which releases it at its end.
                zz_emptystamp.OpenMg();
                // If OpenMg started neither an opening nor play, nothing there will release the
                // input, so it is released here; without this the player would be stuck.
                if (!zz_emptystamp.Busy() && !zz_emptystamp.Playing()) cmn().Lock(0);
              }));
       }));
}

// number tells who asked: 1 for a click on the leaves, 2 for the mosaic dropped while they still
// lie there.
void rm_nearvillage::clk_removestampleaves(int number) {
  if (Done("clk_removestampleaves") || leaves_running_) return;
  leaves_running_ = true;
  cmn().Lock(1);
  Snd("aud_clk_leaves4");
  Sequence(kLeaves, Safe([this, number] {
             leaves_running_ = false;
             cmn().SetEventDone("clk_removestampleaves");
             cmn().CallEventHandler("clk_removestampleaves");
             // A click ends here with the input free. For the mosaic the lock is kept, and the
             // cards follow straight on.
             if (number == 1) {
               cmn().Lock(0);
               return;
             }
             use_woodenmosaic_end();
           }));
}

// One item with two places, the spring and the stamp; each has its own element, so using the scoop
// at one does not use up the other.
void rm_nearvillage::use_lvl4scoop() {
  // Either the spring's close-up or the source room is enough to choose the spring; anywhere else
  // the drop is tried on the stamp.
  const bool in_source = Subroom() == "zz_lvl4spring" || game::GetCurrentRoom(R()) == "rm_lvl4source";
  if (in_source) {
    if (Dropped("inv_lvl4scoop", "gzz_lvl4source_lvl4spring", "zz_lvl4spring", "obj_lvl4spring_use_lvl4scoop",
                !Done("use_lvl4scoopspring")) != DropAt::Place)
      return;
    UseAction("use_lvl4scoopspring", {"use_lvl4scoop_inv2", "use_lvl4scoop_beg2", "use_lvl4scoop_end2", ""},
              "aud_scoop2", [this](rt::Callback done) {
                Alpha("anm_lvl4spring_use_scoop", 1);
                Sequence("anm_lvl4spring_use_scoop", std::move(done));
              });
    return;
  }
  if (Dropped("inv_lvl4scoop", kStampGate, kStamp, "obj_emptystamp_use_lvl4scoop", !Done("use_lvl4scoopstamp")) !=
      DropAt::Place)
    return;
  // The second ground sprite is hidden while the digging animation plays and comes back in the
  // closing callback, after the animation.
  UseAction(
      "use_lvl4scoopstamp", {"use_lvl4scoop_inv1", "use_lvl4scoop_beg1", "use_lvl4scoop_end1", ""}, "aud_scoop2",
      [this](rt::Callback done) {
        Alpha("anm_emptystamp_use_lvl4scoop", 1);
        Alpha("spr_emptystamp_ground_2", 0);
        Sequence("anm_emptystamp_use_lvl4scoop", std::move(done));
      },
      [this] { Alpha("spr_emptystamp_ground_2", 1); });
}

void rm_nearvillage::use_apple() {
  if (Dropped("inv_apple", kWheelGate, kWheel, "obj_carriagewheel_use_apple", !Done("use_apple")) != DropAt::Place)
    return;
  // The use lasts as long as the eating video, as done is handed to PlayVideo.
  UseAction("use_apple", "aud_apple", [this](rt::Callback done) {
    if (Exists("vid_carriagewheel_heffa_yum")) O("vid_carriagewheel_heffa_yum").Attach(kWheel).SetAlpha(1);
    PlayVideo("vid_carriagewheel_heffa_yum", std::move(done));
  });
}

void rm_nearvillage::use_carriagewheel() {
  if (Dropped("inv_carriagewheel", kWheelGate, kWheel, "obj_carriagewheel_use_carriagewheel",
              !Done("use_carriagewheel")) != DropAt::Place)
    return;
  UseAction("use_carriagewheel", "aud_carriagewheel", [this](rt::Callback done) {
    // Shadow and wheel fade over the same 0.3 s, so it is enough for one of them to carry done.
    Fade("spr_carriagewheel_wheel_shadow", 0, 1, 0.3);
    Fade("anm_carriagewheel_wheel_touch", 0, 1, 0.3, std::move(done));
  });
}

// The wheel is mended in a fixed order: the cover needs use_carriagewheel done, and the nails need
// use_wheelcover done. Changing an element's name here means changing the check in the next step
// too.
void rm_nearvillage::use_wheelcover() {
  if (Dropped("inv_wheelcover", kWheelGate, kWheel, "obj_carriagewheel_use_wheelcover",
              Done("use_carriagewheel") && !Done("use_wheelcover")) != DropAt::Place)
    return;
  UseAction("use_wheelcover", "aud_wheelcover", [this](rt::Callback done) {
    Fade("spr_carriagewheel_wheelcover_shadow", 0, 1, 0.3);
    Fade("spr_carriagewheel_wheel_cover", 0, 1, 0.3, std::move(done));
  });
}

void rm_nearvillage::use_lvl4nails() {
  if (Dropped("inv_lvl4nails", kWheelGate, kWheel, "obj_carriagewheel_use_lvl4nails",
              Done("use_wheelcover") && !Done("use_lvl4nails")) != DropAt::Place)
    return;
  UseAction("use_lvl4nails", "aud_nails4", [this](rt::Callback done) {
    Alpha("anm_carriagewheel_use_nail", 1);
    Sequence("anm_carriagewheel_use_nail", std::move(done));
  });
}

// First step at the village gate; the guard axe is refused until this one is recorded.
void rm_nearvillage::use_arrowshaft() {
  if (Dropped("inv_arrowshaft", kVillageGate, kVillage, "obj_villagegate_use_arrowshaft", !Done("use_arrowshaft")) !=
      DropAt::Place)
    return;
  UseAction("use_arrowshaft", "aud_arrowshaft",
            [this](rt::Callback done) { Fade("spr_villagegate_lvl4arrow_part2", 0, 1, 0.3, std::move(done)); });
}

void rm_nearvillage::use_guardaxe() {
  if (Dropped("inv_guardaxe", kVillageGate, kVillage, "obj_villagegate_use_guardaxe",
              Done("use_arrowshaft") && !Done("use_guardaxe")) != DropAt::Place)
    return;
  // The last callback closes the close-up once the axe's animation is over.
  UseAction(
      "use_guardaxe", "aud_guardaxe",
      [this](rt::Callback done) {
        // The arrow still in the gate comes along first.
        if (!Done("get_lvl4arrow")) get_lvl4arrow();
        Alpha("anm_villagegate_useaxe", 1);
        Sequence("anm_villagegate_useaxe", std::move(done));
      },
      [this] { CloseSubRoom(); });
}

void rm_nearvillage::use_mappiece33() {
  // All three map pieces must be held and the hammer step done, because the map's place is freed
  // by the carriage leaving.
  const bool ready = cmn().CheckMultiObject("mappiece", 3) && Done("use_lvl4hammerwheel") && !Done("use_mappiece");
  if (Dropped("inv_mappiece", "", "", "obj_nearvillage_use_mappiece33", ready) != DropAt::Place) return;
  UseAction(
      "use_mappiece", "aud_mappiece",
      [this](rt::Callback done) {
        // The map is full at 0.3 s and stays until 0.6 s, so it is seen whole for 0.3 s before the
        // room changes.
        Keys("spr_nearvillage_map", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, std::move(done));
      },
      [this] { cmn().GotoRoom("mg_throughwoods"); });
}

// ------------------------------------------------------------------------------ takes

void rm_nearvillage::get_fatherscoat() { Take("get_fatherscoat"); }

// Take comes before StampSpent so that this take is already counted when asking whether the
// close-up still holds anything; a take that fails leaves it open.
void rm_nearvillage::get_arrowshaft() {
  if (Take("get_arrowshaft") && StampSpent()) CloseSubRoom();
}

void rm_nearvillage::get_warbird() {
  // The bird can be taken only after the card battle is won, and the check stands first so that
  // Take is not tried before that.
  if (Done("win_emptystamp") && Take("get_warbird") && StampSpent()) CloseSubRoom();
}

void rm_nearvillage::get_mandrakeroot12() {
  // The recorded element is get_mandrakeroot1, without the method's final 2; get_mosaicpart12
  // checks that name.
  if (Done("use_lvl4scoopstamp") && Take("get_mandrakeroot1") && StampSpent()) CloseSubRoom();
}

void rm_nearvillage::get_mosaicpart12() {
  // The mosaic part waits for the mandrake root, which itself waits for the scoop.
  if (Done("get_mandrakeroot1") && Take("get_mosaicpart1") && StampSpent()) CloseSubRoom();
}

// Brings the room to the state after the take without its fade: the talk ends, its name leaves the
// state, and the herbalist's object is deleted.
void rm_nearvillage::MapPieceTaken() {
  EndTalk();
  if (rt::Str(rt::At(State(), "current_dialog")) == kDialog) State()["current_dialog"] = "";
  Del({kDialog});
}

void rm_nearvillage::get_mappiece1() {
  // The piece cannot be taken while she fades in or speaks a phrase, only from the later stages or
  // when no talk is running, as after loading a save.
  if (Done("get_mappiece1") || map_taking_ || !Done("clk_opencarriage") || dialog_ == Dialog::Phrase ||
      dialog_ == Dialog::Fading)
    return;
  map_taking_ = true;
  // Her hand stops taking clicks before anything else, so a second click cannot land during the
  // fade.
  Input("obj_nearvillage_dialog_herbalist1_hand", false);
  Alpha("spr_nearvillage_mappiece1", 1);
  // Recorded before the fade, not after it, so the piece counts as taken even if the room is left
  // within the next half second.
  cmn().SetEventDone("get_mappiece1");
  cmn().CallEventHandler("get_mappiece1_inv");
  cmn().CallEventHandler("get_mappiece1_mid");
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  // Clearing the name lets the room's item uses work again.
  State()["current_dialog"] = "";
  cmn().Lock(1);
  // The input stays held for the 0.5 s in which she fades, and is released before the closing
  // event is sent.
  Fade(kDialog, 1, 0, 0.5, Safe([this] {
         map_taking_ = false;
         cmn().Lock(0);
         cmn().CallEventHandler("get_mappiece1_end");
       }));
}

// ------------------------------------------------------------------------------ touches

void rm_nearvillage::touch_mandrake() {
  Touch("aud_xx_mandrake", "obj_emptystamp_use_lvl4scoop", "anm_emptystamp_touch_mandrake");
}
void rm_nearvillage::touch_stamp_box() { Touch("aud_xx_stashinthegrownd", "obj_emptystamp_use_woodenmosaic22", kBox); }
void rm_nearvillage::touch_arrow() {
  Touch("aud_xx_arrowhead", "obj_villagegate_use_arrowshaft", "anm_villagegate_arrow_touch");
}
void rm_nearvillage::touch_door() { Touch("aud_xx_bar", "obj_villagegate_use_guardaxe", "anm_villagegate_door_touch"); }
void rm_nearvillage::touch_carriage() {
  Touch("aud_xx_coach", "obj_carriagewheel_use_carriagewheel", "anm_carriagewheel_carriage_touch");
}
void rm_nearvillage::touch_carriage_wheel_1(int number) {
  // 1 asks for the wheel cover and any other number for the nails; both places move the same
  // wheel.
  Touch("aud_xx_wheel", number == 1 ? "obj_carriagewheel_use_wheelcover" : "obj_carriagewheel_use_lvl4nails",
        "anm_carriagewheel_wheel_touch");
}
void rm_nearvillage::touch_carriage_wheel_2() {
  Touch("aud_xx_wheel", "obj_carriagewheel_use_lvl4hammer", "anm_carriagewheel_wheel2_touch");
}

void rm_nearvillage::touch_carriage_door() {
  // The door moves only with the coat taken and neither medallion set. With the coat gone and
  // medallion 1 in place, for example, only the text is shown.
  if (!Done("get_fatherscoat") || Done("use_kingsmedallion1") || Done("use_kingsmedallion2")) {
    cmn().ShowBbt("obj_bycarriage_use_kingsmedallion");
    return;
  }
  Touch("aud_xx_coachdoor", "obj_bycarriage_use_kingsmedallion", "anm_bycarriage_door_touch");
}

// Heffa bumps: the idle video gives way to the bump video and comes back at its end. Without the
// bump video (Heffa fed) there is nothing to wait for.
void rm_nearvillage::touch_heffa() {
  if (!Exists(kHeffaBump) || !Exists(kHeffaIdle)) return;
  Touch("aud_xx_elephant", "obj_carriagewheel_use_apple", kHeffaBump, [this](rt::Callback done) {
    O(kHeffaBump).Attach(kWheel).SetAlpha(1);
    // The idle video is stopped and hidden before the bump starts, so Heffa is not drawn twice.
    R().clock().VideoStop(kHeffaIdle);
    O(kHeffaIdle).SetAlpha(0);
    PlayVideo(kHeffaBump, Safe([this, done] {
                // The bump video is detached and the idle one shown and restarted, if it still
                // exists by then: feeding Heffa may have removed it.
                R().scene().Detach(kHeffaBump);
                if (Exists(kHeffaIdle)) {
                  O(kHeffaIdle).SetAlpha(1);
                  R().clock().VideoPlay(kHeffaIdle, true);
                }
                // Called whether or not the idle video came back, as Touch is waiting for it to
                // end the touch.
                done();
              }));
  });
}

}  // namespace game
