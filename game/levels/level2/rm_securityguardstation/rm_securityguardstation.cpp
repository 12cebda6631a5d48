/*
 * Turns drops, takes and touches in the guard station's four close-ups into story events and scene
 * changes. The setup run from Init registers, under an event's name, handlers that leave the scene
 * as that event should leave it; the pointer methods below check whether the move is allowed now,
 * play its sound and animation, and lead to the same event. Progress is read back through Done, so
 * the order of the puzzles lives in those checks and in the places a finished step opens to input.
 * The firefly puzzle is a separate table that receives the room's and the close-up's hooks from
 * here. When a close-up has nothing left to give, its gate in the room is turned off, deleted or
 * replaced by another gate.
 */
#include "game/levels/level2/rm_securityguardstation/rm_securityguardstation.h"

#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_securityguardstation/audio/";
constexpr const char* kDesk = "gzz_securityguardstation_securityguarddesk";
constexpr const char* kGrindstone = "gzz_securityguardstation_grindstone";
constexpr const char* kGargoyle = "gzz_securityguardstation_gargoyle";
constexpr const char* kChest = "gzz_securityguardstation_chest";
constexpr const char* kDeskZz = "zz_securityguarddesk";
constexpr const char* kGrindstoneZz = "zz_grindstone";
constexpr const char* kChestZz = "zz_chest";
constexpr const char* kRock = "spr_chest_rock";
constexpr const char* kRockShadow = "spr_chest_rock_sh";
constexpr const char* kRockPlace = "obj_chest_use_rock";
// EyeEnd leaves the claws' animation on this frame, without playing it.
constexpr int kClawsOpenFrame = 78;

// A use of an inventory item on a place in a close-up.
struct ItemUse {
  // Serves both as the event's name and as the source of the item's name. ItemOf cuts four
  // characters from it, so it has to begin with "use_".
  const char* element;
  const char* zz;
  // The room's object that belongs to the close-up; the gate rules and the last uses remove it
  // once the close-up is finished.
  const char* gate;
  const char* place;
};
constexpr ItemUse kMatches{"use_lvl2matches", kDeskZz, kDesk, "obj_securityguarddesk_use_lvl2matches"};
constexpr ItemUse kKeymold{"use_keymold", kDeskZz, kDesk, "obj_securityguarddesk_use_keymold"};
constexpr ItemUse kClay{"use_clay", kDeskZz, kDesk, "obj_securityguarddesk_use_clay"};
constexpr ItemUse kNails{"use_crookednails", kDeskZz, kDesk, "obj_securityguarddesk_use_crookednails"};
constexpr ItemUse kClaykey{"use_claykey", kGrindstoneZz, kGrindstone, "obj_grindstone_use_claykey"};
constexpr ItemUse kIronpiece{"use_ironpiece", kGrindstoneZz, kGrindstone, "obj_grindstone_use_ironpiece"};
constexpr ItemUse kKnifehandle{"use_knifehandle", gargoyle::kZoom, kGargoyle, "obj_gargoyle_use_knifehandle"};
constexpr ItemUse kEye1{"use_gargoyleeye1", gargoyle::kZoom, kGargoyle, "obj_gargoyle_use_gargoyleeye1"};
constexpr ItemUse kEye2{"use_gargoyleeye2", gargoyle::kZoom, kGargoyle, "obj_gargoyle_use_gargoyleeye2"};
constexpr ItemUse kFishgun{"use_fishgun", kChestZz, kChest, "obj_chest_use_fishgun"};

// Swaps the four-character prefix: "use_claykey" becomes "inv_claykey". A name shorter than four
// characters would make substr throw.
std::string ItemOf(const ItemUse& u) { return "inv_" + std::string(u.element).substr(4); }

// The two eyes mirror each other: the eye sprite in the close-up, its mirror in the room.
struct Eye {
  const ItemUse* use;
  const char* sprite;
  const char* mirror;
};
// Eyes are numbered 1 and 2 in the code below: kEyes[n - 1] is the eye itself and kEyes[2 - n] the
// other one. For n = 1 that gives entries 0 and 1, for n = 2 entries 1 and 0. A third entry would
// break this arithmetic.
const Eye kEyes[] = {{&kEye1, "spr_gargoyle_eye_left", "spr_securityguardstation_gargoyle_eye_1"},
                     {&kEye2, "spr_gargoyle_eye_right", "spr_securityguardstation_gargoyle_eye_2"}};
}  // namespace

rm_securityguardstation::rm_securityguardstation() : chapter_room(kRoom, kAudio) {}

// The Add names are what a pointer action is looked up by, so they must not change alone. The
// figurine's action ends in 14 while its event is "get_librarianfigurine1", and "touch_grindstone"
// goes to the wrapper that reads the number. The Function pairs are the object and function names
// that the Sequence calls in this room play; a new named sequence needs its pair here too.
void rm_securityguardstation::Bind(rt::Bindings& b) {
  b.Add("use_lvl2matches", &rm_securityguardstation::use_lvl2matches);
  b.Add("use_keymold", &rm_securityguardstation::use_keymold);
  b.Add("use_clay", &rm_securityguardstation::use_clay);
  b.Add("use_crookednails", &rm_securityguardstation::use_crookednails);
  b.Add("use_claykey", &rm_securityguardstation::use_claykey);
  b.Add("use_ironpiece", &rm_securityguardstation::use_ironpiece);
  b.Add("use_knifehandle", &rm_securityguardstation::use_knifehandle);
  b.Add("use_gargoyleeye1", &rm_securityguardstation::use_gargoyleeye1);
  b.Add("use_gargoyleeye2", &rm_securityguardstation::use_gargoyleeye2);
  b.Add("use_fishgun", &rm_securityguardstation::use_fishgun);
  b.Add("use_chestrock", &rm_securityguardstation::use_chestrock);
  b.Add("start_drag_rock", &rm_securityguardstation::start_drag_rock);
  b.Add("get_librarianfigurine14", &rm_securityguardstation::get_librarianfigurine14);
  b.Add("get_claykey", &rm_securityguardstation::get_claykey);
  b.Add("get_straightnails", &rm_securityguardstation::get_straightnails);
  b.Add("get_gargoyleeye1", &rm_securityguardstation::get_gargoyleeye1);
  b.Add("get_lvl2knife", &rm_securityguardstation::get_lvl2knife);
  b.Add("get_energyball", &rm_securityguardstation::get_energyball);
  b.Add("touch_grindstone", &rm_securityguardstation::touch_grindstone_scene);
  b.Add("touch_energyball", &rm_securityguardstation::touch_energyball);
  b.Add("touch_rock", &rm_securityguardstation::touch_rock);
  b.Add("touch_lock", &rm_securityguardstation::touch_lock);
  b.Function("anm_securityguarddesk_use_lvl2matches", "func_use_match");
  b.Function("anm_securityguarddesk_use_lvl2matches", "func_fire");
  b.Function("anm_securityguarddesk_use_keymold", "func_fire_with_form");
  b.Function("anm_securityguarddesk_use_clay", "func_use_clay");
  b.Function("anm_gargoyle_use_gargoyleeye", "func_use_eyes");
  b.Function("anm_gargoyle_use_gargoyleeye", "touch");
}

// ------------------------------------------------------------------------------ life

void rm_securityguardstation::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  // Without the subroom module no hooks are set, and the firefly table would then hear nothing of
  // its close-up opening or closing.
  if (!sub) return;
  sub->Define(kDeskZz).Close = Safe([this] { cmn().HideNote(0); });
  subroom_table& table = sub->Define(gargoyle::kZoom);
  table.PreOpen = Safe([this] { zz_gargoyle.PreOpen(); });
  table.Open = Safe([this] { zz_gargoyle.Open(); });
  table.PreClose = Safe([this] { zz_gargoyle.PreClose(); });
}

// Only hooks and event handlers are set up here; the firefly board is prepared separately in Load.
void rm_securityguardstation::Init() {
  Init_Subroom();
  zz_gargoyle.Init_Gargoyle();
  InitTakes();
  InitUses();
  InitEyes();
  cmn().AddSubscriber("opn_securityguardstation", Safe([this] { MapOpen(); }));
}

void rm_securityguardstation::Load() { zz_gargoyle.Load(); }

void rm_securityguardstation::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv, true);
}

void rm_securityguardstation::Open() {
  opn_securityguardstation();
  // The firefly close-up may still be open from before the room was left, so the table is told
  // after the room's own opening event.
  zz_gargoyle.RoomOpened();
}

void rm_securityguardstation::PreClose() { zz_gargoyle.RoomClosing(); }

void rm_securityguardstation::opn_securityguardstation() {
  // The event runs once. It is marked done before the message and the handlers, so a later opening
  // stops here, and a handler that asks Done already gets yes.
  if (Done("opn_securityguardstation")) return;
  cmn().SetEventDone("opn_securityguardstation");
  cmn().ShowBbt("securityguardstation_open");
  cmn().CallEventHandler("opn_securityguardstation");
}

minigame_table* rm_securityguardstation::MiniGame(const std::string& key) {
  return key == gargoyle::kZoom ? &zz_gargoyle : nullptr;
}

// ------------------------------------------------------------------------------ takes

// The desk closes for good with the figurine part and the straight nails; the clay key and the
// crooked nails come first on the road (the hammer lies beyond the door the key machine opens).
void rm_securityguardstation::DeskGateRule() {
  // Both desk takes call this from their handlers, so their order is free: the first finds the
  // other event still missing and leaves the gate, the second finds both done and turns it off.
  if (Done("get_librarianfigurine1") && Done("get_straightnails")) Off(kDesk);
}

void rm_securityguardstation::GargoyleGateRule() {
  // The same two-take rule as at the desk, but the gate is deleted. The knife needs the fireflies
  // caught and the ball needs both eyes, so neither take alone may remove the way in.
  if (Done("get_lvl2knife") && Done("get_energyball")) R().scene().Delete(kGargoyle);
}

void rm_securityguardstation::InitTakes() {
  AddHint("get_librarianfigurine1", "get", kDeskZz, kDesk, "spr_securityguarddesk_librarianfigurine14");
  AddTake(
      "get_librarianfigurine1", "inv_librarianfigurine", "spr_securityguarddesk_librarianfigurine14",
      [this] {
        Del({"gfx_securityguarddesk_librarianfigurine14", "spr_securityguarddesk_librarianfigurine_shadow",
             "spr_securityguardstation_desk_figure"});
        DeskGateRule();
      },
      {}, [this] { cmn().GetMultyObject("librarianfigurine", 4); });
  AddHint("get_claykey", "get", kDeskZz, kDesk, "spr_securityguarddesk_claykey");
  AddTake("get_claykey", "spr_securityguarddesk_claykey", [this] {
    Del({"gfx_securityguarddesk_claykey", "spr_securityguardstation_desk_claykey"});
  });
  AddHint("get_straightnails", "get", kDeskZz, kDesk, "obj_securityguarddesk_straightnails");
  AddTake(
      "get_straightnails", "obj_securityguarddesk_straightnails",
      [this] {
        Del({"gfx_securityguarddesk_straightnails", "spr_securityguarddesk_nail_1_shadow",
             "spr_securityguarddesk_nail_2_shadow", "spr_securityguarddesk_nail_3_shadow",
             "obj_securityguarddesk_get_straightnails", "spr_securityguardstation_desk_nails_2"});
        DeskGateRule();
      },
      [this] { MapTask(); });

  // The first eye comes in phases: its place lies under the grindstone's cover, which lifts.
  AddHint("get_gargoyleeye1", "get", kGrindstoneZz, kGrindstone, "spr_grindstone_gargoyleeye1");
  auto inv = Safe([this] { AddItem("inv_gargoyleeye1", "spr_grindstone_gargoyleeye1"); });
  auto mid = Safe([this] {
    Del({"gfx_grindstone_gargoyleeye1", "spr_grindstone_gargoyleeye1_sh", "spr_grindstone_gargoyleeye1_bl"});
  });
  auto end = Safe([this] {
    // The clay key's place takes input only once the eye is gone, which matches the check in
    // use_claykey.
    Input("obj_grindstone_use_claykey");
    Alpha("anm_grindstone_touch_cover", 1);
    // The cover's picture in the room follows the close-up: y is 302 once the eye is taken and 250
    // once the clay key is in.
    if (Exists("spr_securityguardstation_grind_cover")) O("spr_securityguardstation_grind_cover").SetY(302);
    Del({"anm_grindstone_touch_eye", "spr_securityguardstation_grind_eye"});
  });
  // Each phase is subscribed twice, to the whole event and to an event of its own. A call of
  // "get_gargoyleeye1" therefore brings the complete result, while the live take calls the _inv,
  // _mid and _end events at the moments that suit its animation. A change to one phase thus
  // reaches both ways. The two phases that touch the scene are registered with the room, the
  // inventory one without it.
  cmn().AddSubscriber("get_gargoyleeye1", inv);
  cmn().AddSubscriber("get_gargoyleeye1_inv", inv);
  cmn().AddSubscriber("get_gargoyleeye1", mid, Room());
  cmn().AddSubscriber("get_gargoyleeye1_mid", mid, Room());
  cmn().AddSubscriber("get_gargoyleeye1", end, Room());
  cmn().AddSubscriber("get_gargoyleeye1_end", end, Room());

  AddHint("get_lvl2knife", "get", gargoyle::kZoom, kGargoyle, "gfx_gargoyle_lvl2knife");
  AddTake("get_lvl2knife", gargoyle::kKnife, [this] {
    Del({"gfx_gargoyle_lvl2knife", gargoyle::kBottle, "spr_securityguardstation_gargoyle_bottle_2"});
    GargoyleGateRule();
  });
  AddHint("get_energyball", "get", gargoyle::kZoom, kGargoyle, "spr_gargoyle_energyball");
  AddTake("get_energyball", "spr_gargoyle_energyball", [this] {
    Del({"gfx_gargoyle_energyball", "spr_securityguardstation_gargoyle_ball"});
    GargoyleGateRule();
  });
  AddHint("get_unloadedfishgun", "get", kChestZz, kChest, "spr_chest_unloadedfishgun");
  AddTake("get_unloadedfishgun", "spr_chest_unloadedfishgun", {}, {}, true);
}

void rm_securityguardstation::get_librarianfigurine14() {
  // Take has to stand on the left of the &&. With the operands swapped, the first of the two takes
  // would never be carried out, because the other event is not done yet. As written, the first
  // take leaves the desk open and the second closes it.
  if (Take("get_librarianfigurine1") && Done("get_straightnails")) CloseSubRoom();
}

void rm_securityguardstation::get_straightnails() {
  if (Take("get_straightnails") && Done("get_librarianfigurine1")) CloseSubRoom();
}

void rm_securityguardstation::get_lvl2knife() {
  // The knife can be taken only after the bottle is won, so a click during the herding does
  // nothing.
  if (Done("get_lvl2knife") || !Done(gargoyle::kElement)) return;
  Alpha("spr_gargoyle_lvl2knife", 1);
  if (Take("get_lvl2knife") && Done("get_energyball")) CloseSubRoom();
}

void rm_securityguardstation::get_energyball() {
  if (Take("get_energyball") && Done("get_lvl2knife")) CloseSubRoom();
}

void rm_securityguardstation::get_unloadedfishgun() {
  // Runs as the last step of use_fishgun, not from a binding of its own; the check makes a
  // repeated call harmless.
  if (Done("get_unloadedfishgun")) return;
  Alpha("spr_chest_unloadedfishgun", 1);
  Take("get_unloadedfishgun");
}

void rm_securityguardstation::get_gargoyleeye1() {
  if (Done("get_gargoyleeye1")) return;
  // Marked done before anything plays, so a second click during the animation returns at the check
  // above.
  cmn().SetEventDone("get_gargoyleeye1");
  cmn().CallEventHandler("get_gargoyleeye1_inv");
  cmn().CallEventHandler("get_gargoyleeye1_mid");
  // Input stays locked while the cover moves. The callback of the sequence below is the place that
  // lifts the lock, so whatever replaces that sequence must still call it.
  cmn().Lock(1);
  Snd("aud_takegargoyleeye");
  Snd("assets/levels/common/audio/aud_takeobject");
  Sequence("anm_grindstone_touch_eye", Safe([this] {
             cmn().Lock(0);
             // The end phase waits for the animation because it deletes
             // "anm_grindstone_touch_eye", the very object being played.
             cmn().CallEventHandler("get_gargoyleeye1_end");
           }));
}

// ------------------------------------------------------------------------------ uses

void rm_securityguardstation::InitUses() {
  // Builds the hint from the same record the drop check uses, so the two cannot drift apart; for
  // kClay the item comes out as "inv_clay".
  auto hint = [this](const ItemUse& u) { AddHint(u.element, "use", u.zz, u.gate, u.place, ItemOf(u)); };

  hint(kMatches);
  // The pairs of handlers here share one pattern. The first takes the drop place away, so the item
  // cannot be used there twice; the second sets the finished picture in the close-up and its
  // mirror in the room. The second sets alpha outright instead of fading, so the result does not
  // depend on how far the live animation got.
  AddUse(
      kMatches.element, [this] { Del({kMatches.place}); },
      [this] {
        Sequence("anm_securityguarddesk_use_lvl2matches", "func_fire");
        // The desk is a chain: the fire opens the mold's place, the mold opens the clay's place,
        // and the clay brings out the clay key. The nails stand apart from it.
        Input(kKeymold.place);
        On("fx_securityguardstation_desk_fire");
        // Comes after On so that the fire in the room is a picture only and takes no clicks.
        Input("fx_securityguardstation_desk_fire", false);
        Alpha("spr_securityguardstation_desk_fire", 1);
      });
  hint(kKeymold);
  AddUse(
      kKeymold.element,
      [this] {
        Del({kKeymold.place});
        Sequence("anm_securityguarddesk_use_keymold", "func_fire_with_form");
      },
      [this] {
        Alpha("anm_securityguarddesk_use_keymold", 1);
        Input(kClay.place);
        Alpha("spr_securityguardstation_desk_form", 1);
      });
  hint(kClay);
  AddUse(
      kClay.element, [this] { Del({kClay.place}); },
      [this] {
        Del({"anm_securityguarddesk_use_clay"});
        On("spr_securityguarddesk_claykey");
        Alpha("spr_securityguarddesk_claykey", 1);
        Alpha("spr_securityguardstation_desk_claykey", 1);
      });
  hint(kNails);
  AddUse(
      kNails.element, [this] { Del({kNails.place}); },
      [this] {
        Alpha("anm_securityguarddesk_use_hammer", 1);
        Input("obj_securityguarddesk_use_hammer");
        Alpha("spr_securityguardstation_desk_nails_1", 1);
      });
  hint(kClaykey);
  AddUse(
      kClaykey.element,
      [this] {
        // The first cover's touch animation goes together with the place it belonged to; from here
        // on "anm_grindstone_touch_cover_2" and the iron piece's place take over.
        Del({kClaykey.place, "anm_grindstone_touch_cover"});
      },
      [this] {
        Alpha("anm_grindstone_touch_cover_2", 1);
        Input(kIronpiece.place);
        Alpha("spr_securityguardstation_grind_claykey", 1);
        if (Exists("spr_securityguardstation_grind_cover")) O("spr_securityguardstation_grind_cover").SetY(250);
        Del({"anm_grindstone_use_claykey"});
      });
  hint(kIronpiece);
  AddUse(
      kIronpiece.element, [this] { Del({kIronpiece.place}); },
      [this] {
        Alpha("spr_securityguardstation_grind_key", 1);
        // The drop already asks for the clay key, but the handler checks again before it swaps the
        // gates: the grindstone must not vanish while the clay key is still to be used there.
        if (!Done(kClaykey.element)) return;
        On("gmg_securityguardstation_key");
        R().scene().Delete(kGrindstone);
      });
  hint(kKnifehandle);
  AddUse(
      kKnifehandle.element, [this] { Del({kKnifehandle.place}); },
      [this] {
        Alpha(gargoyle::kWinAnim, 1);
        if (Exists("gfx_gargoyle_lvl2knife")) O("gfx_gargoyle_lvl2knife").SetActive(true);
        Alpha("spr_securityguardstation_gargoyle_bottle_1", 1);
        Del({"anm_gargoyle_use_bottle"});
      });
  hint(kFishgun);
  AddUse(
      kFishgun.element, [this] { Del({kFishgun.place}); },
      [this] {
        Alpha("spr_chest_lock_2", 1);
        // The rock and the spot it is dropped on come alive together, and the objects for touching
        // the locked chest are deleted below, so clicks now reach the rock itself.
        Input(kRock);
        Alpha(kRock, 1);
        Input(kRockPlace);
        Alpha("spr_securityguardstation_chest_frozen", 1);
        Alpha(kRockShadow, 1);
        if (Exists("fx_chest_p_frozen")) O("fx_chest_p_frozen").SetActive(true).SetVisible(true);
        Del({"obj_chest_lock_1", "vid_chest_use_fishgun", "anm_chest_rock_touch", "obj_chest_touch_rock"});
      });
  AddHint("use_chestrock", "use", kChestZz, kChest, kRockPlace, kRock);
  AddUse(
      "use_chestrock",
      [this] {
        Del({kRockPlace, kRock, kRockShadow});
      },
      [this] {
        On("gho_securityguardstation_stuff");
        Alpha("spr_securityguardstation_chest_ho", 1);
        Del({kChest, "spr_chest_lock_2", "spr_securityguardstation_chest_lock",
             "spr_securityguardstation_chest_stone"});
      });
}

void rm_securityguardstation::use_lvl2matches(const rt::Pointer&) {
  const ItemUse& u = kMatches;
  // Readiness is handed to Dropped instead of being tested first, so drops that come too early or
  // too late also pass through it. Only a result of Place starts the use. The other item drops
  // follow the same form and differ in what they require.
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element)) != DropAt::Place) return;
  UseAction(u.element, "aud_matches", [this](rt::Callback done) {
    Sequence("anm_securityguarddesk_use_lvl2matches", "func_use_match", std::move(done));
  });
}

void rm_securityguardstation::use_keymold(const rt::Pointer&) {
  const ItemUse& u = kKeymold;
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element) && Done(kMatches.element)) != DropAt::Place) return;
  UseAction(u.element, "aud_clay",
            [this](rt::Callback done) { Fade("anm_securityguarddesk_use_keymold", 0, 1, 0.3, std::move(done)); });
}

void rm_securityguardstation::use_clay(const rt::Pointer&) {
  const ItemUse& u = kClay;
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element) && Done(kKeymold.element)) != DropAt::Place) return;
  UseAction(u.element, "aud_keymold", [this](rt::Callback done) {
    Sequence("anm_securityguarddesk_use_clay", "func_use_clay", std::move(done));
  });
}

void rm_securityguardstation::use_crookednails(const rt::Pointer&) {
  const ItemUse& u = kNails;
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element)) != DropAt::Place) return;
  UseAction(u.element, "aud_crookednails",
            [this](rt::Callback done) { Fade("anm_securityguarddesk_use_hammer", 0, 1, 0.3, std::move(done)); });
}

void rm_securityguardstation::use_claykey(const rt::Pointer&) {
  const ItemUse& u = kClaykey;
  // The place lies under the cover that lifts when the eye is taken, so that event is required as
  // well.
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element) && Done("get_gargoyleeye1")) != DropAt::Place) return;
  UseAction(u.element, "aud_keyamulet", [this](rt::Callback done) {
    Alpha("anm_grindstone_use_claykey", 1);
    Sequence("anm_grindstone_use_claykey", std::move(done));
  });
}

void rm_securityguardstation::use_ironpiece(const rt::Pointer&) {
  const ItemUse& u = kIronpiece;
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element) && Done(kClaykey.element)) != DropAt::Place) return;
  UseAction(
      u.element, "aud_usekeymod",
      [this](rt::Callback done) {
        // Alpha climbs from 0 to 1 in the first 0.3 seconds and stays at 1 until 0.6, so the piece
        // rests in full view for another 0.3 seconds before `done` is called.
        Keys("spr_grindstone_ironpiece", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, std::move(done));
      },
      [this] {
        // The close-up is closed before the room changes, so it is not left open behind the key
        // machine.
        CloseSubRoom();
        cmn().GotoRoom("mg_key");
      });
}

void rm_securityguardstation::use_knifehandle(const rt::Pointer&) {
  const ItemUse& u = kKnifehandle;
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element)) != DropAt::Place) return;
  UseAction(
      u.element, "aud_usebotle",
      [this](rt::Callback done) {
        Alpha("anm_gargoyle_use_bottle", 1);
        Sequence("anm_gargoyle_use_bottle", std::move(done));
      },
      [this] { zz_gargoyle.Begin(); });
}

void rm_securityguardstation::use_fishgun(const rt::Pointer&) {
  const ItemUse& u = kFishgun;
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, !Done(u.element)) != DropAt::Place) return;
  UseAction(
      u.element, "aud_usefishgun",
      [this](rt::Callback done) {
        // The video object is made opaque and hung into the close-up before it plays, so that it
        // shows there; the rock's video is handled the same way.
        if (Exists("vid_chest_use_fishgun")) O("vid_chest_use_fishgun").SetAlpha(1).Attach(kChestZz);
        PlayVideo("vid_chest_use_fishgun", std::move(done));
      },
      [this] { get_unloadedfishgun(); });
}

// ------------------------------------------------------------------------------ the eyes

void rm_securityguardstation::InitEyes() {
  for (int n = 1; n <= 2; ++n) {
    const ItemUse& u = *kEyes[n - 1].use;
    AddHint(u.element, "use", u.zz, u.gate, u.place, ItemOf(u));
    const std::string place = u.place;
    AddUse(
        u.element, [this, place] { R().scene().Delete(place); }, [this, n] { EyeEnd(n); });
  }
}

// The second eye in place opens the claws on the energy ball.
void rm_securityguardstation::EyeEnd(int n) {
  const Eye& eye = kEyes[n - 1];
  Alpha(eye.mirror, 1);
  // With one eye in, the sprite stays as the picture and nothing else changes. With both in, the
  // eyes' object goes and the claws' animation carries the picture.
  if (!Done(kEyes[2 - n].use->element)) {
    Alpha(eye.sprite, 1);
    return;
  }
  Del({"obj_gargoyle_eyes", "obj_gargoyle_touch_energyball", "spr_securityguardstation_gargoyle_claws_1"});
  // The ball takes input only now, after the object that caught touches on the closed claws is
  // deleted.
  Input("spr_gargoyle_energyball");
  if (Exists("anm_gargoyle_use_gargoyleeye")) {
    // The sequence is stopped before the frame is set; while still running it could move the
    // animation off that frame again.
    R().clock().StopSequence("anm_gargoyle_use_gargoyleeye");
    O("anm_gargoyle_use_gargoyleeye").SetFrame(kClawsOpenFrame);
  }
  Alpha("spr_securityguardstation_gargoyle_claws_2", 1);
}

void rm_securityguardstation::UseEye(int n) {
  const Eye& eye = kEyes[n - 1];
  const ItemUse& u = *eye.use;
  // The sockets open to the eyes only with the bottle filled: their places take no input before.
  const bool ready = !Done(u.element) && Done(gargoyle::kElement);
  if (Dropped(ItemOf(u), u.gate, u.zz, u.place, ready) != DropAt::Place) return;
  // Both names are copied into the callbacks, which run after this method has returned.
  const std::string sprite = eye.sprite, other = kEyes[2 - n].use->element;
  UseAction(u.element, "aud_gargolyeeye", [this, sprite, other](rt::Callback done) {
    Fade(sprite, 0, 1, 0.3, Safe([this, other, done] {
           // Asked when the fade ends. If the other eye is missing, the use finishes at once, 0.3
           // seconds after the drop. If it is in place, `done` is handed on to the claws'
           // sequence, so the use finishes only when they have opened. The eyes may come in either
           // order.
           if (!Done(other)) return done();
           Snd("aud_magicballrelease");
           Del({"obj_gargoyle_eyes"});
           Sequence("anm_gargoyle_use_gargoyleeye", "func_use_eyes", done);
         }));
  });
}

void rm_securityguardstation::use_gargoyleeye1(const rt::Pointer&) { UseEye(1); }
void rm_securityguardstation::use_gargoyleeye2(const rt::Pointer&) { UseEye(2); }

// ------------------------------------------------------------------------------ the rock

void rm_securityguardstation::start_drag_rock(const rt::Pointer&) {
  if (!Exists(kRock)) return;
  Snd("aud_takestone");
  // The home position is read only while the rock still hangs in the chest, and before Attach
  // changes its parent. Picked up again from the transporter, it would otherwise save a spot along
  // the drag as its home.
  if (O(kRock).Parent() == kChestZz) rock_home_ = O(kRock).Pos();
  O(kRock).Attach(rt::Scene::kTransporter);
  Fade(kRockShadow, 1, 0, 0.05);
}

void rm_securityguardstation::use_chestrock(const rt::Pointer&) {
  if (!Exists(kRock)) return;
  const bool hit =
      !Done("use_chestrock") && Subroom() == kChestZz && Exists(kRockPlace) && cmn().ApplyObj(kRock, kRockPlace);
  if (!hit) {
    // Back where it lay in the chest, its shadow under it again.
    cmn().WrongApply();
    // The saved position was read with the chest as parent, so the rock is attached there again
    // before it is set; the same numbers under another parent would mean another spot.
    O(kRock).Attach(kChestZz).SetPos(rock_home_.x, rock_home_.y);
    Fade(kRockShadow, 0, 1, 0.1);
    return;
  }
  UseAction(
      "use_chestrock", "aud_usestone",
      [this](rt::Callback done) {
        if (Exists("vid_chest_use_rock")) O("vid_chest_use_rock").SetAlpha(1).Attach(kChestZz);
        PlayVideo("vid_chest_use_rock", std::move(done));
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ touch places

void rm_securityguardstation::touch_grindstone(int n) {
  // Number 1 is the cover over the clay key's place, 2 the one over the iron piece's place; other
  // numbers do nothing.
  if (n == 1) Touch("aud_xx_shutter", kClaykey.place, "anm_grindstone_touch_cover");
  else if (n == 2) Touch("", kIronpiece.place, "anm_grindstone_touch_cover_2");
}

void rm_securityguardstation::touch_grindstone_scene(const rt::Pointer& p) {
  // The scene stores the number as data. A missing or unreadable value, or one outside 1 to 2,
  // becomes 0, which matches neither branch of touch_grindstone.
  touch_grindstone(rt::ReadInt(O(p.object).Data("n"), 1, 2).value_or(0));
}

void rm_securityguardstation::touch_energyball() {
  // The animation object has two named functions, "touch" here and "func_use_eyes" for the
  // opening, so this touch supplies its own playback to pick the right one.
  Touch("aud_xx_magicball", "obj_gargoyle_use_gargoyleeye", "anm_gargoyle_use_gargoyleeye",
        [this](rt::Callback done) { Sequence("anm_gargoyle_use_gargoyleeye", "touch", std::move(done)); });
}

void rm_securityguardstation::touch_rock() { Touch("aud_xx_stoneonflor", "", "anm_chest_rock_touch"); }

void rm_securityguardstation::touch_lock() { Touch("aud_xx_lock", kFishgun.place, "anm_chest_lock_touch"); }

}  // namespace game
