/*
 * Runs the street room: a rucksack with a note, a garbage can with a kitten, a shop door, a
 * hydrant, and an amulet reached with an umbrella outside the close-ups. Init registers hints and
 * handlers under event names, Bind exposes the methods to the scene, and a take, use or click
 * plays its animation and settles the picture through the handler of the same name. Progress is
 * read back with Done, which decides what opens next. The diary frees the gun and matches, the
 * note frees the badge, and the hydrant's valve is accepted only after the water vision has ended.
 */
#include "game/levels/level1/rm_street/rm_street.h"

#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/rm_street/audio/";
constexpr const char* kTimer = "tmr_street_timer";
constexpr const char* kRucksack = "gzz_street_runawaysstuff";
constexpr const char* kGarbage = "gzz_street_garbagecan";
constexpr const char* kShopdoor = "gzz_street_shopdoor";
constexpr const char* kHydrant = "gzz_street_firehydrant";
constexpr const char* kUnravel = "obj_runawaysstuff_clk_unravelnote";
constexpr const char* kNote = "obj_runawaysstuff_note";
// Prefix for the note's pages; the code appends a number from 1 to 3.
constexpr const char* kNotePage = "spr_runawaysstuff_note_page_";
}  // namespace

rm_street::rm_street() : level1_room(kRoom, kAudio) {}

void rm_street::Bind(rt::Bindings& b) {
  b.Add("get_gun", &rm_street::get_gun);
  b.Add("get_matches", &rm_street::get_matches);
  b.Add("get_opener", &rm_street::get_opener);
  b.Add("get_badge", &rm_street::get_badge);
  b.Add("get_hodiary", &rm_street::get_hodiary);
  b.Add("get_kitten", &rm_street::get_kitten);
  b.Add("get_amuletcat", &rm_street::get_amuletcat);
  b.Add("get_amulettree", &rm_street::get_amulettree);
  b.Add("use_catsbasket", &rm_street::use_catsbasket);
  b.Add("use_jack", &rm_street::use_jack);
  b.Add("use_valve", &rm_street::use_valve);
  b.Add("use_umbrella", &rm_street::use_umbrella);
  b.Add("clk_unravelnote1", &rm_street::clk_unravelnote1);
  b.Add("clk_unravelnote2", &rm_street::clk_unravelnote2);
  b.Add("open_scotts_note", &rm_street::open_scotts_note);
  // The scene's name leads to the adapter, which reads the page number from the pressed object and
  // passes it to turn_note_page.
  b.Add("turn_note_page", &rm_street::turn_note_page_scene);
  b.Add("close_scotts_note", &rm_street::close_scotts_note);
  b.Add("touch_kitten", &rm_street::touch_kitten);
  b.Add("touch_rucksack", &rm_street::touch_rucksack);
  b.Add("touch_shopdoor", &rm_street::touch_shopdoor);
  b.Add("touch_amulettree", &rm_street::touch_amulettree);
}

// ------------------------------------------------------------------------------ life

void rm_street::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  // Without the subroom module the close-ups get no hooks of their own, and the rest of Init still
  // runs.
  if (!sub) return;
  subroom_table& hydrant = sub->Define("zz_firehydrant");
  hydrant.Open = Safe([this] {
    if (!Done("opn_firehydrant")) {
      cmn().SetEventDone("opn_firehydrant");
      cmn().ShowBbt("street_firehydrant");
    }
    // The close-up has its own water sound, played on each opening until the valve has been used.
    if (!Done("use_valve")) cmn().PlayAudio("env", "assets/levels/common/audio/aud_zz_hydrant_env");
  });
  hydrant.PreClose = Safe([this] {
    // Once the valve is in, use_valve has already reset the sound, and going on here would bring
    // the hydrant's noise back into the street.
    if (Done("use_valve")) return;
    cmn().StopAllEnv(kEnv);
    cmn().PlayAudio("env", kEnv);
    cmn().PlayAudio("env", kHydrantEnv);
  });
  // Closing the rucksack also puts its note away, so the note does not stay over the street.
  sub->Define("zz_runawaysstuff").Close = Safe([this] { cmn().HideNote(0); });
}

void rm_street::Init() {
  Init_Subroom();
  InitTakes();
  InitUses();
  InitClicks();
  cmn().AddSubscriber("opn_street", Safe([this] { MapOpen(); }));
}

void rm_street::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // The street stays dark until the first video has played; LightAfterFirstVisit, in that video's
  // callback, is the counterpart.
  if (!Done("opn_street")) DarkFirstVisit();
  // When the water vision is due, input is locked from here until WaterVision releases it just
  // before the video, so nothing can be clicked in between.
  if (Done("get_valve") && !Done("opn_streetvision")) cmn().Lock(1);
  // A vision broken off by leaving the game counts as seen.
  if (Done("opn_streetvision") && !Done("opn_streetvisionend")) cmn().SetEventDone("opn_streetvisionend");
  if (!Done("use_valve")) cmn().PlayAudio("env", kHydrantEnv);
}

void rm_street::Open() { opn_street(); }

void rm_street::opn_street() {
  // On later visits the first video is skipped, but the valve may have been found since, so the
  // vision still gets its chance.
  if (Done("opn_street")) return WaterVision();
  // Marked done before the video starts, while the handler waits for its end; leaving in the
  // middle does not make the video due again.
  cmn().SetEventDone("opn_street");
  cmn().Lock(0);
  cmn().PlayFullscreenVideo("assets/levels/level1/rm_street/vid_disappearence", Safe([this] {
                              LightAfterFirstVisit();
                              cmn().CallEventHandler("opn_street");
                              cmn().ShowBbt("street_after_disappearence_vid");
                              cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_4_mus");
                              // One video at a time: the vision, when due, follows this one.
                              WaterVision();
                            }),
                            std::string(kAudio) + "aud_disappearence_mus");
}

// Two events track the vision: opn_streetvision when it starts and opn_streetvisionend when it has
// played out. use_valve waits for the second, and this method will not start the vision twice.
// PreOpen therefore has to complete a broken-off pair, or the valve would be refused for good.
void rm_street::WaterVision() {
  if (!Done("get_valve") || Done("opn_streetvision")) return;
  cmn().SetEventDone("opn_streetvision");
  cmn().Lock(0);
  cmn().PlayFullscreenVideo("assets/levels/level1/rm_street/zz_firehydrant/vid_1_vision_water", Safe([this] {
                              cmn().ShowBbt("street_after_watervision_vid");
                              cmn().SetEventDone("opn_streetvisionend");
                              cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_6_mus");
                            }),
                            std::string(kAudio) + "aud_1_vision_water_mus",
                            std::string(kAudio) + "aud_1_vision_water_voc");
}

// ------------------------------------------------------------------------------ takes

void rm_street::RazorPlace() {
  // Called by the gun's and the matches' handlers; the first of the two returns here and the
  // second opens the razor's place.
  if (!Done("get_gun") || !Done("get_matches")) return;
  if (Exists("obj_runawaysstuff_use_razor")) O("obj_runawaysstuff_use_razor").SetInput(true).SetAlpha(1);
}

void rm_street::RucksackGate() {
  // The opener and the badge can be taken in either order, so both handlers ask here and the later
  // one switches the rucksack off.
  if (Done("get_opener") && Done("get_badge")) Off(kRucksack);
}

void rm_street::GarbageGate() {
  // The garbage can is deleted from the scene, where the rucksack is merely switched off.
  if (Done("get_kitten") && Done("get_amuletcat")) R().scene().Delete(kGarbage);
}

void rm_street::InitTakes() {
  const std::string rz = "zz_runawaysstuff", gz = "zz_garbagecan";
  AddHint("get_gun", "get", rz, kRucksack, "spr_runawaysstuff_gun");
  AddTake("get_gun", "spr_runawaysstuff_gun", [this] {
    Del({"gfx_runawaysstuff_gun", "spr_runawaysstuff_gun_sh", "spr_street_rucksack_gun"});
    RazorPlace();
  });
  AddHint("get_matches", "get", rz, kRucksack, "spr_runawaysstuff_matches");
  AddTake("get_matches", "spr_runawaysstuff_matches", [this] {
    Del({"gfx_runawaysstuff_matches", "spr_runawaysstuff_matches_sh", "spr_street_rucksack_matches"});
    RazorPlace();
  });
  AddHint("get_opener", "get", rz, kRucksack, "spr_runawaysstuff_opener");
  AddTake("get_opener", "spr_runawaysstuff_opener", [this] {
    Del({"gfx_runawaysstuff_opener", "spr_runawaysstuff_opener_sh", "spr_street_rucksack_opener"});
    RucksackGate();
  });
  AddHint("get_badge", "get", rz, kRucksack, "spr_runawaysstuff_badge");
  AddTake("get_badge", "spr_runawaysstuff_badge", [this] {
    Del({"gfx_runawaysstuff_badge", "spr_runawaysstuff_badge_sh", "spr_street_rucksack_badge"});
    RucksackGate();
  });
  // The empty zone names mean that the amulet lies in the street itself, not in a close-up.
  AddHint("get_amulettree", "get", "", "", "spr_street_amulettree");
  AddTake("get_amulettree", "spr_street_amulettree", [this] { Del({"anm_street_use_umbrella"}); });
  AddHint("get_kitten", "get", gz, kGarbage, "spr_garbagecan_kitten");
  // The take is tied to the basket, not to the kitten the hint points at: once use_catsbasket is
  // done, the kitten sits in the basket and the two leave together.
  AddTake(
      "get_kitten", "obj_garbagecan_basket",
      [this] {
        Del({"spr_garbagecan_kitten_sh", "anm_garbagecan_kitten_blink_2", "obj_garbagecan_get_basket",
             "spr_garbagecan_basket_sh", "spr_street_garbage_basket"});
        GarbageGate();
      },
      [this] { MapTask(); });
  AddHint("get_amuletcat", "get", gz, kGarbage, "spr_garbagecan_amuletcat");
  AddTake(
      "get_amuletcat", "spr_garbagecan_amuletcat",
      [this] {
        Del({"gfx_garbagecan_amuletcat", "spr_garbagecan_amuletcat_sh"});
        GarbageGate();
      },
      [this] { MapTask(); });
  AddHint("get_hodiary", "get", rz, kRucksack, "spr_runawaysstuff_hodiary");
  AddTake(
      "get_hodiary", "spr_runawaysstuff_hodiary",
      [this] {
        Del({"spr_runawaysstuff_hodiary_sh", "gfx_runawaysstuff_hodiary", "spr_street_rucksack_journal"});
        // The diary comes first: the gun and the matches take input only after it is gone, and
        // those two in turn lead to the razor's place.
        Input("spr_runawaysstuff_gun", true);
        Input("spr_runawaysstuff_matches", true);
      },
      {}, true);
}

void rm_street::get_opener() {
  // Closes the rucksack when this was the last of the pair. If the badge is still there, the
  // close-up stays open for it; get_badge does the same the other way round.
  if (Take("get_opener") && Done("get_badge")) CloseSubRoom();
}

void rm_street::get_badge() {
  if (Take("get_badge") && Done("get_opener")) CloseSubRoom();
}

void rm_street::get_hodiary() {
  // A take that does not go through must not start the tutorial's timer.
  if (!Take("get_hodiary")) return;
  DelayOutside(kTimer, 1, [this] { ShowTutor17(); });
}

void rm_street::ShowTutor17() { InventoryTutorial("tutor_17", "inv_hodiary"); }

void rm_street::get_amulettree() {
  // Reached from a click and from the end of use_umbrella; a second call must not make the amulet
  // visible again.
  if (Done("get_amulettree")) return;
  Alpha("spr_street_amulettree", 1);
  Take("get_amulettree");
}

void rm_street::get_kitten() {
  if (Done("get_kitten")) return;
  Alpha("spr_garbagecan_kitten", 1);
  // The amulet comes with the kitten, once: no sound and no closing of its own.
  if (!Done("get_amuletcat")) {
    // The amulet's handler runs while the kitten still counts as not taken, so GarbageGate leaves
    // the garbage can alone. The kitten's own handler then finds both done and deletes it.
    cmn().SetEventDone("get_amuletcat");
    cmn().CallEventHandler("get_amuletcat");
  }
  Take("get_kitten");
  CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_street::InitUses() {
  // Registers two handlers for each use. The first, run under the name with "_beg", clears the
  // drop place and the animations the item replaces; the second sets the lasting result.
  AddHint("use_catsbasket", "use", "zz_garbagecan", kGarbage, "obj_garbagecan_use_catsbasket", "inv_catsbasket");
  AddUse(
      "use_catsbasket",
      [this] {
        Del({"obj_garbagecan_use_catsbasket", "anm_garbagecan_kitten_touch", "anm_garbagecan_kitten_blink"});
      },
      [this] {
        // Replayed after the kitten's take, the basket stays gone whatever the order.
        if (Done("get_kitten")) return Del({"anm_garbagecan_use_basket", "spr_street_garbage_kitten"});
        if (Exists("obj_garbagecan_basket")) O("obj_garbagecan_basket").SetAlpha(1).SetInput(true);
        // The kitten now blinks in the basket, so the second blink animation takes over from the
        // one the first handler deleted.
        if (Exists("anm_garbagecan_kitten_blink_2")) {
          O("anm_garbagecan_kitten_blink_2").SetAlpha(1);
          R().clock().PlaySequence("anm_garbagecan_kitten_blink_2", "", true);
        }
        Alpha("spr_street_garbage_basket", 1);
        Del({"anm_garbagecan_use_basket", "spr_street_garbage_kitten"});
      });
  AddHint("use_jack", "use", "zz_shopdoor", kShopdoor, "obj_shopdoor_use_jack", "inv_jack");
  AddUse(
      "use_jack", [this] { Del({"obj_shopdoor_use_jack"}); },
      [this] {
        LightGate("grm_street_shop");
        Alpha("spr_street_shop_open", 1);
        Del({"anm_shopdoor_touch_door", kShopdoor});
      });
  AddHint("use_valve", "use", "zz_firehydrant", kHydrant, "obj_firehydrant_use_valve", "inv_valve");
  AddUse(
      "use_valve", [this] { Del({"obj_firehydrant_use_valve"}); },
      [this] {
        LightGate("grm_street_pier");
        Alpha("spr_street_hydrant_valve", 1);
        // The water videos are deleted here and not in the first handler, because use_valve still
        // fades one of them while the valve turns.
        Del({kHydrant, "vid_firehydrant_water", "vid_street_water"});
      });
  AddHint("use_umbrella", "use", "", "", "obj_street_use_umbrella", "inv_umbrella");
  AddUse(
      "use_umbrella",
      [this] {
        // The amulet's idle and touch animations go as the umbrella starts, since the umbrella's
        // own animation takes their place.
        Del({"obj_street_use_umbrella", "anm_street_amulettree", "anm_street_amulettree_touch"});
      },
      [this] { Del({"anm_street_use_umbrella"}); });
}

void rm_street::use_catsbasket(const rt::Pointer&) {
  const std::string e = "use_catsbasket";
  if (Dropped("inv_catsbasket", kGarbage, "zz_garbagecan", "obj_garbagecan_use_catsbasket", !Done(e)) != DropAt::Place)
    return;
  // Only the basket leaves first; the place goes once the basket has faded in.
  UseAction(
      e, "aud_catbasket",
      [this, e](rt::Callback done) {
        // The basket fades in over 0.3, then the first handler removes the drop place and the
        // kitten's old animations, and then the sequence plays. Calling that handler earlier would
        // make the kitten vanish before the basket covers it.
        Fade("anm_garbagecan_use_basket", 0, 1, 0.3, Safe([this, e, done] {
               cmn().CallEventHandler(e + "_beg");
               Sequence("anm_garbagecan_use_basket", done);
             }));
      },
      {}, true);
}

void rm_street::use_jack(const rt::Pointer&) {
  if (Dropped("inv_jack", kShopdoor, "zz_shopdoor", "obj_shopdoor_use_jack", !Done("use_jack")) != DropAt::Place)
    return;
  UseAction(
      "use_jack", "aud_jack",
      [this](rt::Callback done) {
        // The video is attached to the close-up and made visible before it plays, so it appears as
        // part of the shop door's view.
        if (Exists("vid_shopdoor_use_jack")) O("vid_shopdoor_use_jack").Attach("zz_shopdoor").SetAlpha(1);
        PlayVideo("vid_shopdoor_use_jack", std::move(done));
      },
      [this] { CloseSubRoom(); });
}

void rm_street::use_valve(const rt::Pointer&) {
  // The valve fits only once the water vision has been seen.
  const bool ready = !Done("use_valve") && Done("opn_streetvisionend");
  if (Dropped("inv_valve", kHydrant, "zz_firehydrant", "obj_firehydrant_use_valve", ready) != DropAt::Place) return;
  UseAction(
      "use_valve", "aud_tap",
      [this](rt::Callback done) {
        if (Exists("vid_firehydrant_water"))
          O("vid_firehydrant_water").Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.6, 0, {1}}, {1.2, 0, {0}}});
        if (Exists("anm_firehydrant_use_valve")) O("anm_firehydrant_use_valve").SetAlpha(1);
        Sequence("anm_firehydrant_use_valve", std::move(done));
      },
      [this] {
        // The sound is reset before the close-up closes, because the hydrant's PreClose returns
        // early once use_valve is done and would leave its water sound running.
        cmn().StopAllEnv(kEnv);
        cmn().PlayAudio("env", kEnv);
        CloseSubRoom();
      });
}

void rm_street::use_umbrella(const rt::Pointer&) {
  // The place lies in the street, hence the empty zone names. The amulet needs no click
  // afterwards: the end of the use takes it through get_amulettree.
  if (Dropped("inv_umbrella", "", "", "obj_street_use_umbrella", !Done("use_umbrella")) != DropAt::Place) return;
  UseAction(
      "use_umbrella", "aud_cane",
      [this](rt::Callback done) {
        if (Exists("anm_street_use_umbrella")) O("anm_street_use_umbrella").SetAlpha(1);
        Sequence("anm_street_use_umbrella", std::move(done));
      },
      [this] { get_amulettree(); });
}

// ------------------------------------------------------------------------------ the note

void rm_street::InitClicks() {
  const std::string rz = "zz_runawaysstuff";
  AddHint("clk_unravelnote1", "click", rz, kRucksack, kUnravel);
  AddClick("clk_unravelnote1", [this] {
    Alpha("spr_runawaysstuff_note_2", 1);
    // One object serves both clicks on the note. After the first, its release handler is replaced
    // so that the next press goes to clk_unravelnote2, whose handler finally deletes the object.
    if (Exists(kUnravel))
      O(kUnravel).SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { clk_unravelnote2(); }));
    Del({"spr_runawaysstuff_note_1"});
  });
  AddHint("clk_unravelnote2", "click", rz, kRucksack, kUnravel);
  AddClick("clk_unravelnote2", [this] {
    if (Exists("obj_runawaysstuff_note_3")) O("obj_runawaysstuff_note_3").SetAlpha(1).SetInput(true);
    Alpha("spr_street_rucksack_paper_2", 1);
    Del({"spr_runawaysstuff_note_2", "spr_street_rucksack_paper_1", kUnravel});
  });
  // Though registered as a click, this step is fired by open_scotts_note on the first reading; its
  // handler is what makes the badge takeable.
  AddHint("clk_unravelnote3", "click", rz, kRucksack, "spr_runawaysstuff_small_note");
  AddClick("clk_unravelnote3", [this] { Input("spr_runawaysstuff_badge", true); });
}

void rm_street::clk_unravelnote1() {
  // If the object still leads here after the first step, the press is passed on to the second
  // instead of being lost.
  if (Done("clk_unravelnote1")) return clk_unravelnote2();
  ClickAction("clk_unravelnote1", "aud_clk_paper", [this](rt::Callback done) {
    // The two pictures crossfade over the same 0.5, and just the incoming one carries done, so the
    // step ends once.
    Fade("spr_runawaysstuff_note_1", 1, 0, 0.5);
    Fade("spr_runawaysstuff_note_2", 0, 1, 0.5, std::move(done));
  });
}

void rm_street::clk_unravelnote2() {
  // The second picture exists for the player only after the first step, so an early call is
  // ignored.
  if (!Done("clk_unravelnote1")) return;
  ClickAction("clk_unravelnote2", "aud_clk_paper", [this](rt::Callback done) {
    Fade("spr_runawaysstuff_note_2", 1, 0, 0.5);
    Fade("obj_runawaysstuff_note_3", 0, 1, 0.5, std::move(done));
  });
}

void rm_street::open_scotts_note() {
  // The first reading alone starts the music, frees the badge and adds diary pages 2, 3 and 4;
  // later readings go straight to the pages.
  if (!Done("clk_unravelnote3")) {
    cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_9_mus");
    cmn().SetEventDone("clk_unravelnote3");
    cmn().CallEventHandler("clk_unravelnote3");
    for (int page : {2, 3, 4}) AddDiaryPage(page);
  }
  for (int n = 1; n <= 3; ++n) {
    const std::string page = kNotePage + std::to_string(n);
    // An earlier reading may have left pages faded out or in mid-fade. The fade is stopped first
    // so it cannot overwrite the alpha, then all three pages are made opaque and page 1 alone
    // takes input, so reading starts from the front.
    if (Exists(page)) O(page).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(n == 1);
  }
  // Putting the note away takes the badge, however it is put away.
  cmn().ShowNote(kNote, {}, "", Safe([this] { Take("get_badge"); }));
}

void rm_street::turn_note_page(int n) {
  // There are three pages, so only 1 and 2 have a next one; 0 or 3 is ignored.
  if (n < 1 || n > 2) return;
  const std::string page = kNotePage + std::to_string(n);
  const std::string next = kNotePage + std::to_string(n + 1);
  cmn().Lock(1);
  Snd("aud_turn_pages");
  // Only the current page fades, because the next one already lies opaque beneath it. For n = 2,
  // page 2 fades out over 0.3 and page 3 then takes the input. The lock keeps a second press from
  // turning the page again meanwhile.
  Fade(page, 1, 0, 0.3, Safe([this, page, next] {
         cmn().Lock(0);
         Input(page, false);
         Input(next, true);
       }));
}

void rm_street::turn_note_page_scene(const rt::Pointer& p) {
  // The page number comes from the pressed object's "n" value, and the cast drops a fraction if
  // there is one.
  turn_note_page(static_cast<int>(rt::Num(O(p.object).Data("n"))));
}

void rm_street::close_scotts_note() {
  // Goes through get_badge rather than a bare Take, so the rucksack also closes when the opener
  // has already been taken.
  if (!Done("get_badge")) get_badge();
  cmn().HideNote(1);
}

// ------------------------------------------------------------------------------ touch places

void rm_street::touch_kitten() {
  const std::string anim = "anm_garbagecan_kitten_touch", idle = "anm_garbagecan_kitten_blink";
  Touch("aud_xx_titten", "obj_garbagecan_use_catsbasket", anim, [this, anim, idle](rt::Callback done) {
    // The idle blink is stopped and hidden first, or two pictures of the kitten would overlap
    // while the touch animation plays.
    if (Exists(idle)) {
      R().clock().StopSequence(idle);
      O(idle).SetAlpha(0);
    }
    O(anim).SetAlpha(1);
    R().clock().PlaySequence(anim, "", false, Safe([this, anim, idle, done] {
                               // Both objects are looked up again, since use_catsbasket may have
                               // deleted them while the animation ran. done is called in either
                               // case, so the touch ends even when nothing is left to restore.
                               if (Exists(anim)) R().clock().StopSequence(anim);
                               if (Exists(idle)) {
                                 O(idle).SetAlpha(1);
                                 R().clock().PlaySequence(idle, "", true);
                               }
                               done();
                             }));
  });
}

// The place named here is the one RazorPlace opens after the gun and the matches.
void rm_street::touch_rucksack() { Touch("aud_xx_bag", "obj_runawaysstuff_use_razor", "anm_runawaysstuff_touch_bag"); }

void rm_street::touch_shopdoor() { Touch("aud_xx_shop_door", "obj_shopdoor_use_jack", "anm_shopdoor_touch_door"); }

void rm_street::touch_amulettree() {
  const std::string anim = "anm_street_amulettree_touch", idle = "anm_street_amulettree";
  // Works like touch_kitten, with the names captured by value because the callbacks outlive this
  // call.
  Touch("aud_xx_amulet", "obj_street_use_umbrella", anim, [this, anim, idle](rt::Callback done) {
    if (Exists(idle)) {
      R().clock().StopSequence(idle);
      O(idle).SetAlpha(0);
    }
    O(anim).SetAlpha(1);
    R().clock().PlaySequence(anim, "", false, Safe([this, anim, idle, done] {
                               if (Exists(anim)) {
                                 R().clock().StopSequence(anim);
                                 // The touch animation is hidden before the idle one returns, so
                                 // the amulet is not drawn twice.
                                 O(anim).SetAlpha(0);
                               }
                               if (Exists(idle)) {
                                 O(idle).SetAlpha(1);
                                 R().clock().PlaySequence(idle, "", true);
                               }
                               done();
                             }));
  });
}

}  // namespace game
