/*
 * Runs the king's path with its two close-ups, the precipice and the king's statue, and the
 * hammer, glass shard and chisel, whose places also lie in other rooms and in the father's coat.
 * Init registers the handlers that change scene and inventory; the methods listed in Bind check
 * where an item was dropped, play the animation and run those handlers through their phase keys.
 * Progress is kept as events marked done, which the Spent methods read to decide when a gate is
 * deleted and a close-up closes. Hammer, Shard and Chisel name the keys for both sides, so a place
 * needs the same number where it is registered and where it is used.
 */
#include "game/levels/level4/rm_kingspath/rm_kingspath.h"

#include <algorithm>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/videos_in_turn.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kPrecipice = "zz_precipice";
constexpr const char* kStatue = "zz_kingstatue";
constexpr const char* kSounds = "assets/levels/";
constexpr const char* kDragonTimer = "tmr_kingspath_dragon_timer";
constexpr const char* kDragon1 = "vid_kingspath_dragon_1";
constexpr const char* kDragon2 = "vid_kingspath_dragon_2";
constexpr const char* kSalamander = "vid_kingspath_salamander";
constexpr const char* kSalamanderTouch = "vid_kingspath_salamander_touch";
constexpr const char* kBirdVideo = "vid_precipice_use_bird";
constexpr const char* kOpenCover = "anm_kingstatue_open_cover";
constexpr const char* kCoverTouch = "anm_kingstatue_touch_cover";
constexpr const char* kHandTouch = "anm_kingstatue_hand_touch";
constexpr const char* kHand2 = "obj_kingstatue_hand_2";
constexpr const char* kChestKey = "spr_kingstatue_chestkey";
constexpr const char* kLamp = "anm_kingstatue_lamp";
constexpr const char* kLampTouch = "anm_kingstatue_lamp_touch";
constexpr const char* kDebrisStone = "anm_debris_stone";
constexpr const char* kWheelHammer = "anm_carriagewheel_use_hammer";
constexpr int kOpenCoverFrame = 300;

// get_chisel2 is not listed because use_lvl4hammer takes it itself at the end of the precipice
// stroke. The handle, chisel and hammer are covered by the amulet: each turns on the next one's
// place, and the hammer uncovers the amulet.
const char* const kPrecipiceTakes[] = {"get_lvl4screwdriver", "get_goldenmonogram", "get_kingsmedallion1",
                                       "get_portalamulet"};
// These are events, not bound names: the gear is get_lvl4gear2 here and get_lvl4gear23 in Bind.
// StatueSpent asks about the hairpin separately.
const char* const kStatueTakes[] = {"get_peacebird", "get_chestkey", "get_lvl4gear2", "get_lvl4lamp3"};
// In the order of Hammer(1) to Hammer(4) and of kPlaces in use_lvl4hammer. hammer_inv finds a use
// by its number less one, so the three have to stay in step.
const char* const kHammerUses[] = {"use_lvl4hammerprecipice", "use_lvl4hammerchest", "use_lvl4hammerdebris",
                                   "use_lvl4hammerwheel"};
// What the carriage wheel's close-up before the village still holds besides the hammer's place.
const char* const kWheelSteps[] = {"get_wheelpart", "get_lvl4rope", "get_thread", "use_lvl4nails", "use_carriagewheel"};

// A key with one value: K(0.3, 1) asks for the value 1 at time 0.3.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
// Turns a path below the levels folder into a full one: level4/rm_invillage/audio/aud_wedge
// becomes assets/levels/level4/rm_invillage/audio/aud_wedge.
std::string S(const std::string& tail) { return kSounds + tail; }
// Joins the parts of a phase event's name: the stem use_lvl4hammer, the phase _inv and the number
// 2 give use_lvl4hammer_inv2.
std::string Key(const char* stem, const char* phase, int n) { return std::string(stem) + phase + std::to_string(n); }
}  // namespace

// Places: 1 the precipice, 2 the chest, 3 the debris, 4 the carriage wheel. A number that differs
// between InitTools and the use would run the handlers of another place.
rm_kingspath::Phases rm_kingspath::Hammer(int n) {
  return {Key("use_lvl4hammer", "_inv", n), Key("use_lvl4hammer", "_beg", n), Key("use_lvl4hammer", "_end", n), ""};
}
rm_kingspath::Phases rm_kingspath::Shard(int n, const std::string& room) {
  return {Key("use_glassshard", "_inv", n), Key("use_glassshard", "_beg", n), Key("use_glassshard", "_end", n), room};
}
// 1 is inv_chisel at the precipice, 2 is inv_chisel2 at the village debris: two items and two
// events that share one stem of keys.
rm_kingspath::Phases rm_kingspath::Chisel(int n) {
  return {Key("use_chisel", "_inv", n), Key("use_chisel", "_beg", n), Key("use_chisel", "_end", n), ""};
}

rm_kingspath::rm_kingspath() : chapter_room(kRoom, kAudio) {}

// The bound name is not always the event a method marks: use_lvl4hammer ends in one of four
// events, and use_chisel and use_chisel2 mark use_chiselprecipice and use_chiseldebris.
void rm_kingspath::Bind(rt::Bindings& b) {
  b.Add("use_bird", &rm_kingspath::use_bird);
  b.Add("use_screwdriverhandle", &rm_kingspath::use_screwdriverhandle);
  b.Add("use_lvl4hammer", &rm_kingspath::use_lvl4hammer);
  b.Add("use_glassshard", &rm_kingspath::use_glassshard);
  b.Add("use_chisel", &rm_kingspath::use_chisel);
  b.Add("use_chisel2", &rm_kingspath::use_chisel2);
  b.Add("use_royalnecklace", &rm_kingspath::use_royalnecklace);
  b.Add("use_preciousstaff", &rm_kingspath::use_preciousstaff);
  b.Add("use_crown", &rm_kingspath::use_crown);
  b.Add("get_lvl4screwdriver", &rm_kingspath::get_lvl4screwdriver);
  b.Add("get_goldenmonogram", &rm_kingspath::get_goldenmonogram);
  b.Add("get_kingsmedallion1", &rm_kingspath::get_kingsmedallion1);
  b.Add("get_portalamulet", &rm_kingspath::get_portalamulet);
  b.Add("get_lvl4hairpin", &rm_kingspath::get_lvl4hairpin);
  b.Add("get_peacebird", &rm_kingspath::get_peacebird);
  b.Add("get_chestkey", &rm_kingspath::get_chestkey);
  b.Add("get_lvl4gear23", &rm_kingspath::get_lvl4gear23);
  b.Add("get_lvl4lamp33", &rm_kingspath::get_lvl4lamp33);
  b.Add("get_chisel2", &rm_kingspath::get_chisel2);
  b.Add("get_collectable", &rm_kingspath::get_collectable);
  b.Add("touch_salamander", &rm_kingspath::touch_salamander);
  b.Add("touch_lamp", &rm_kingspath::touch_lamp);
  b.Add("touch_statue_cover", &rm_kingspath::touch_statue_cover);
  b.Add("touch_amulet", &rm_kingspath::touch_amulet);
  b.Add("touch_screw", &rm_kingspath::touch_screw);
  b.Add("touch_net", &rm_kingspath::touch_net);
  b.Add("touch_stone", &rm_kingspath::touch_stone);
  b.Add("touch_king_hand", &rm_kingspath::touch_king_hand);
}

// ------------------------------------------------------------------------------ life

void rm_kingspath::Init() {
  // Cleared so that the next PreOpen starts the dragons; PreOpen sets it.
  dragon_process = false;
  InitTakes();
  InitUses();
  InitTools();
  cmn().AddSubscriber("opn_kingspath", Safe([this] { MapOpen(); }));
}

void rm_kingspath::PreOpen() {
  cmn().StopAllEnv(kEnv);
  for (const char* env : {kEnv, kPangolinEnv, kDragonEnv}) cmn().PlayAudio("env", env);
  if (cmn().IsCollectableAvailible(kStatuette)) MorphStatuette(kStatuette);
  // One dragon crosses the sky, then the other, for as long as the level stands.
  if (!dragon_process) {
    // The pair of videos keeps itself going once started. Without the flag, another PreOpen would
    // start a second chain with the same videos and the same timer.
    dragon_process = true;
    PlayInTurn(*this, Room(), kDragon1, kDragon2, kDragonTimer);
  }
}

void rm_kingspath::Open() { opn_kingspath(); }

// Does its work on the first visit only. The event is marked before its handlers run, so a handler
// that asks Done gets true, and a later call returns at the top without the handlers or the text.
void rm_kingspath::opn_kingspath() {
  if (Done("opn_kingspath")) return;
  cmn().SetEventDone("opn_kingspath");
  cmn().CallEventHandler("opn_kingspath");
  cmn().ShowBbt("kingspath_open");
}

// ------------------------------------------------------------------------------ takes

bool rm_kingspath::PrecipiceSpent() const {
  // The bird and the glass shard work behind the same gate: it stays until they are spent too.
  return std::all_of(std::begin(kPrecipiceTakes), std::end(kPrecipiceTakes),
                     [this](const char* e) { return Done(e); }) &&
         Done("use_bird") && Done("use_glassshardprecipice");
}

// The three gifts to the statue are not asked about because the takes imply them: necklace and
// staff together turn on the peace bird, and the crown shows the chest key.
bool rm_kingspath::StatueSpent() const {
  return std::all_of(std::begin(kStatueTakes), std::end(kStatueTakes), [this](const char* e) { return Done(e); }) &&
         Done("get_lvl4hairpin");
}

// The hammer's event must stay out of this list. The stroke's _beg handler asks here before
// use_lvl4hammerwheel is marked done, so with it in the list the gate could not go at the stroke.
bool rm_kingspath::WheelSpent() const {
  return std::all_of(std::begin(kWheelSteps), std::end(kWheelSteps), [this](const char* e) { return Done(e); });
}

void rm_kingspath::InitTakes() {
  // The same rule stands in InitUses and InitTools, because a use can be the last step as well as
  // a take.
  auto precipice_rule = [this] {
    if (PrecipiceSpent()) R().scene().Delete(kPrecipiceGate);
  };
  auto statue_rule = [this] {
    if (StatueSpent()) R().scene().Delete(kStatueGate);
  };
  AddHint("get_lvl4screwdriver", "get", kPrecipice, kPrecipiceGate, "spr_precipice_lvl4screwdriver");
  AddTake("get_lvl4screwdriver", "spr_precipice_lvl4screwdriver", [this, precipice_rule] {
    Del({"spr_kingspath_precipice_screwdriver"});
    precipice_rule();
  });
  AddHint("get_goldenmonogram", "get", kPrecipice, kPrecipiceGate, "spr_precipice_goldenmonogram");
  AddTake("get_goldenmonogram", "spr_precipice_goldenmonogram", [this, precipice_rule] {
    Del({"gfx_precipice_goldenmonogram", "spr_precipice_goldenmonogram_sh", "spr_kingspath_precipice_net_monogram"});
    precipice_rule();
  });
  AddHint("get_kingsmedallion1", "get", kPrecipice, kPrecipiceGate, "spr_precipice_kingsmedallion1");
  AddTake("get_kingsmedallion1", "spr_precipice_kingsmedallion1", [this, precipice_rule] {
    Del({"gfx_precipice_kingsmedallion1", "spr_precipice_kingsmedallion1_sh", "spr_kingspath_precipice_amulet"});
    precipice_rule();
  });
  AddHint("get_portalamulet", "get", kPrecipice, kPrecipiceGate, "spr_precipice_portalamulet");
  AddTake(
      "get_portalamulet", "spr_precipice_portalamulet",
      [this, precipice_rule] {
        Del({"gfx_precipice_portalamulet", "spr_precipice_portalamulet_sh", "spr_kingspath_precipice_portal_amulet"});
        precipice_rule();
      },
      [this] {
        MapTask();
        Alpha("inv_splitpart_star_light", 1);
      });
  AddHint("get_lvl4hairpin", "get", kStatue, kStatueGate, "spr_kingstatue_lvl4hairpin");
  AddTake(
      "get_lvl4hairpin", "spr_kingstatue_lvl4hairpin",
      [this, statue_rule] {
        Del({"gfx_kingstatue_lvl4hairpin", "spr_kingspath_statue_hairpin"});
        statue_rule();
      },
      {}, true);
  AddHint("get_peacebird", "get", kStatue, kStatueGate, "spr_kingstatue_peacebird");
  AddTake("get_peacebird", "spr_kingstatue_peacebird", [this, statue_rule] {
    // The hairpin gets its input from this take, so the order at the cover is: cover open, bird,
    // hairpin.
    Input("spr_kingstatue_lvl4hairpin");
    Del({"gfx_kingstatue_peacebird", "spr_kingstatue_peacebird_sh", "spr_kingspath_statue_bird"});
    statue_rule();
  });
  AddHint("get_chestkey", "get", kStatue, kStatueGate, kChestKey);
  AddTake("get_chestkey", kChestKey, [this, statue_rule] {
    Del({"gfx_kingstatue_chestkey"});
    // The gear gets its input from the key's take, so the order at the hand is: crown, key, gear.
    Input("spr_kingstatue_lvl4gear23");
    // The open hand held the key: it has nothing more to give.
    Input(kHand2, false);
    Del({"spr_kingspath_statue_key"});
    statue_rule();
  });
  AddHint("get_lvl4gear2", "get", kStatue, kStatueGate, "spr_kingstatue_lvl4gear23");
  AddTake(
      "get_lvl4gear2", "inv_lvl4gear", "spr_kingstatue_lvl4gear23",
      [this, statue_rule] {
        Del({"gfx_kingstatue_lvl4gear23", "spr_kingspath_statue_gear"});
        statue_rule();
      },
      [this] {
        MapTask();
        // This is part 2, so parts 1 and 3 are asked about: the star lights if both are in
        // already. If either is still to come, nothing is lit here.
        if (Done("get_lvl4gear1") && Done("get_lvl4gear3")) Alpha("inv_splitpart_star_light", 1);
      },
      [this] { cmn().GetMultyObject("lvl4gear", 3); });
  AddHint("get_lvl4lamp3", "get", kStatue, kStatueGate, "spr_kingstatue_lvl4lamp33");
  AddTake(
      "get_lvl4lamp3", "inv_lvl4lamp", "spr_kingstatue_lvl4lamp33",
      [this, statue_rule] {
        Del({"gfx_kingstatue_lvl4lamp33", "fx_kingstatue_p_lamp", "spr_kingspath_statue_lamp"});
        statue_rule();
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("lvl4lamp", 3); });
  cmn().AddSubscriber("get_chisel2", Safe([this] { AddItem("inv_chisel2", "spr_precipice_chisel"); }));
}

// If Take answers false, the close-up stays as it is. After a true answer the list of that
// close-up is asked, and the take that completes it closes the view. The gate itself is deleted by
// the handler from InitTakes, not here.
void rm_kingspath::TakeIn(const std::string& element, bool precipice) {
  if (Take(element) && (precipice ? PrecipiceSpent() : StatueSpent())) CloseSubRoom();
}

// A use may be the precipice's last step too: the close-up closes with it.
void rm_kingspath::CloseWhenSpent() {
  if (PrecipiceSpent()) CloseSubRoom();
}

// Bound by name and also called at the end of use_screwdriverhandle. The check comes first so that
// a second call does not make the sprite visible again after the take.
void rm_kingspath::get_lvl4screwdriver() {
  if (Done("get_lvl4screwdriver")) return;
  Alpha("spr_precipice_lvl4screwdriver", 1);
  TakeIn("get_lvl4screwdriver", true);
}
void rm_kingspath::get_goldenmonogram() { TakeIn("get_goldenmonogram", true); }
void rm_kingspath::get_kingsmedallion1() { TakeIn("get_kingsmedallion1", true); }
void rm_kingspath::get_portalamulet() { TakeIn("get_portalamulet", true); }
void rm_kingspath::get_lvl4hairpin() { TakeIn("get_lvl4hairpin", false); }
void rm_kingspath::get_peacebird() { TakeIn("get_peacebird", false); }
void rm_kingspath::get_chestkey() { TakeIn("get_chestkey", false); }
// Bound as get_lvl4gear23, but the event is get_lvl4gear2: the hint, the handlers and StatueSpent
// know it by that name.
void rm_kingspath::get_lvl4gear23() { TakeIn("get_lvl4gear2", false); }

// The event is get_lvl4lamp3. The sprite is made visible before Take uses it, and the check keeps
// a lamp already taken from being shown again.
void rm_kingspath::get_lvl4lamp33() {
  if (Done("get_lvl4lamp3")) return;
  Alpha("spr_kingstatue_lvl4lamp33", 1);
  TakeIn("get_lvl4lamp3", false);
}

// Called by use_lvl4hammer when the precipice stroke ends. It uses Take and not TakeIn, so it does
// not close the close-up, where the same stroke has just uncovered the amulet.
void rm_kingspath::get_chisel2() {
  if (Done("get_chisel2")) return;
  Alpha("spr_precipice_chisel", 1);
  Take("get_chisel2");
}

// ------------------------------------------------------------------------------ the room's uses

void rm_kingspath::InitUses() {
  auto precipice_rule = [this] {
    if (PrecipiceSpent()) R().scene().Delete(kPrecipiceGate);
  };
  AddHint("use_bird", "use", kPrecipice, kPrecipiceGate, "obj_precipice_use_bird", "inv_bird");
  AddUse(
      "use_bird", [this] { Del({"obj_precipice_use_bird"}); },
      [this, precipice_rule] {
        Alpha("anm_precipice_net_touch", 1);
        Input("anm_precipice_net_touch");
        Alpha("spr_kingspath_precipice_net", 1);
        // The shard's place gets its input from the bird; use_glassshard asks Done("use_bird") to
        // keep the same order.
        Input("obj_precipice_use_glassshard");
        Del({"spr_precipice_net_1", kBirdVideo});
        precipice_rule();
      });
  AddHint("use_screwdriverhandle", "use", kPrecipice, kPrecipiceGate, "obj_precipice_use_screwdriverhandle",
          "inv_screwdriverhandle");
  AddUse(
      "use_screwdriverhandle",
      [this] {
        Del({"obj_precipice_use_screwdriverhandle", "anm_precipice_screw_touch"});
      },
      [this] {
        Alpha("anm_precipice_stone_touch", 1);
        Input("anm_precipice_stone_touch");
        Input("obj_precipice_use_chisel");
        Del({"anm_precipice_use_handle"});
      });
  AddHint("use_royalnecklace", "use", kStatue, kStatueGate, "obj_kingstatue_use_royalnecklace", "inv_royalnecklace");
  AddUse(
      "use_royalnecklace", [this] { Del({"obj_kingstatue_use_royalnecklace"}); },
      [this] {
        Alpha("spr_kingstatue_necklace", 1);
        Alpha("spr_kingspath_statue_necklace", 1);
        // The necklace and the staff each pass the other's event, so CoverRule acts at the later
        // one, whichever that is.
        CoverRule("use_preciousstaff");
      });
  AddHint("use_preciousstaff", "use", kStatue, kStatueGate, "obj_kingstatue_use_preciousstaff", "inv_preciousstaff");
  AddUse(
      "use_preciousstaff", [this] { Del({"obj_kingstatue_use_preciousstaff"}); },
      [this] {
        for (const char* o : {"spr_kingstatue_staff", "spr_kingstatue_staff_bl", "spr_kingspath_statue_staff"})
          Alpha(o, 1);
        CoverRule("use_royalnecklace");
      });
  AddHint("use_crown", "use", kStatue, kStatueGate, "obj_kingstatue_use_crown", "inv_crown");
  AddUse(
      "use_crown",
      [this] {
        Del({"obj_kingstatue_use_crown", "obj_kingstatue_hand_touch"});
      },
      [this] {
        Alpha("spr_kingstatue_crown", 1);
        Alpha(kHand2, 1);
        Alpha("spr_kingspath_statue_crown", 1);
        Alpha("obj_kingspath_statue_hand_2", 1);
        Del({kHandTouch, "spr_kingspath_statue_hand_1"});
        // The crowned king opens his hand: the chest key lies in it.
        if (!Done("get_chestkey")) {
          // Skipped once the key is taken: a replay then shows the open hand empty, and the key
          // does not appear a second time.
          Input(kHand2);
          Alpha(kChestKey, 1);
          Input(kChestKey);
        }
      });
}

// Puts the cover in its final state and frees the bird. It plays nothing: in live play CoverOpens
// has run the animation before, and stopping it at kOpenCoverFrame gives a replay the same open
// cover.
void rm_kingspath::CoverRule(const std::string& other) {
  if (!Done(other)) return;
  Input("spr_kingstatue_peacebird");
  Alpha(kOpenCover, 1);
  StopOn(kOpenCover, "", kOpenCoverFrame);
  Del({kCoverTouch, "obj_kingstatue_touch_cover", "spr_kingspath_statue_cover"});
}

void rm_kingspath::use_bird() {
  if (Dropped("inv_bird", kPrecipiceGate, kPrecipice, "obj_precipice_use_bird", true) != DropAt::Place) return;
  UseAction(
      "use_bird", "aud_fawkesfishingnet",
      [this](rt::Callback done) {
        // Takes the medallion for the player if it is still there. This cannot close the close-up
        // under the bird: PrecipiceSpent also asks for the shard's use, and the shard has to wait
        // for use_bird.
        if (!Done("get_kingsmedallion1")) get_kingsmedallion1();
        if (Exists(kBirdVideo)) O(kBirdVideo).Attach(kPrecipice);
        PlayVideo(kBirdVideo, std::move(done));
      },
      [this] { CloseWhenSpent(); });
}

void rm_kingspath::use_screwdriverhandle() {
  if (Dropped("inv_screwdriverhandle", kPrecipiceGate, kPrecipice, "obj_precipice_use_screwdriverhandle", true) !=
      DropAt::Place)
    return;
  // The finish takes the screwdriver for the player: completing the tool and getting it are one
  // action, though they stay two events.
  UseAction(
      "use_screwdriverhandle", "aud_screwdriverhandle",
      [this](rt::Callback done) {
        Alpha("anm_precipice_use_handle", 1);
        Sequence("anm_precipice_use_handle", std::move(done));
      },
      [this] { get_lvl4screwdriver(); });
}

void rm_kingspath::use_chisel() {
  if (Dropped("inv_chisel", kPrecipiceGate, kPrecipice, "obj_precipice_use_chisel", true) != DropAt::Place) return;
  UseAction("use_chiselprecipice", Chisel(1), S("level3/rm_infrontoftower/audio/aud_wedge"), [this](rt::Callback done) {
    Alpha("anm_precipice_use_chisel", 1);
    Sequence("anm_precipice_use_chisel", std::move(done));
  });
}

// The debris belongs to the village, but its chisel and hammer steps are kept here with the other
// places of these tools. It marks use_chiseldebris, the event use_lvl4hammer waits for at its
// third place.
void rm_kingspath::use_chisel2() {
  if (Dropped("inv_chisel2", kDebrisGate, "zz_debris", "obj_debris_use_chisel", true) != DropAt::Place) return;
  UseAction("use_chiseldebris", Chisel(2), S("level4/rm_invillage/audio/aud_wedge"),
            [this](rt::Callback done) { Sequence(kDebrisStone, "chiesel_insertion", std::move(done)); });
}

// The statue's uses: the necklace and the staff, whichever comes second opens the cover; the crown
// opens the hand.
void rm_kingspath::CoverOpens(rt::Callback done) {
  Snd("aud_openstatue");
  Alpha(kCoverTouch, 0);
  Alpha(kOpenCover, 1);
  Sequence(kOpenCover, std::move(done));
}

void rm_kingspath::use_royalnecklace() {
  if (Dropped("inv_royalnecklace", kStatueGate, kStatue, "obj_kingstatue_use_royalnecklace", true) != DropAt::Place)
    return;
  UseAction("use_royalnecklace", "aud_royalnecklace", [this](rt::Callback done) {
    if (!Done("use_preciousstaff")) {
      Keys("spr_kingstatue_necklace", rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, std::move(done));
      return;
    }
    // The later gift: the key at 0.6 repeats the value 1, so the necklace stands still for 0.3
    // before CoverOpens starts. done is handed on and called when the cover has opened, not when
    // the fade ends.
    Keys("spr_kingstatue_necklace", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)},
         Safe([this, done] { CoverOpens(done); }));
  });
}

void rm_kingspath::use_preciousstaff() {
  if (Dropped("inv_preciousstaff", kStatueGate, kStatue, "obj_kingstatue_use_preciousstaff", true) != DropAt::Place)
    return;
  UseAction("use_preciousstaff", "aud_preciousstuff", [this](rt::Callback done) {
    // This picture fades in beside the staff without a callback. The staff's own track carries
    // done, so the action is finished once.
    Keys("spr_kingstatue_staff_bl", rt::Prop::Alpha, {K(0, 0), K(0.3, 1)});
    if (!Done("use_royalnecklace")) {
      Keys("spr_kingstatue_staff", rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, std::move(done));
      return;
    }
    Keys("spr_kingstatue_staff", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)},
         Safe([this, done] { CoverOpens(done); }));
  });
}

void rm_kingspath::use_crown() {
  if (Dropped("inv_crown", kStatueGate, kStatue, "obj_kingstatue_use_crown", true) != DropAt::Place) return;
  UseAction("use_crown", "aud_crownstat", [this](rt::Callback done) {
    // The crown fades in and rests until 0.6, then the two hands cross-fade over 0.5. Both tracks
    // take the same time, and done hangs on the second hand alone so that it is called once.
    Keys("spr_kingstatue_crown", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Keys(kHandTouch, rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
           Keys(kHand2, rt::Prop::Alpha, {K(0, 0), K(0.5, 1)}, done);
         }));
  });
}

// ------------------------------------------------------------------------------ tools of several places

void rm_kingspath::InitTools() {
  auto precipice_rule = [this] {
    if (PrecipiceSpent()) R().scene().Delete(kPrecipiceGate);
  };
  // The hammer leaves the bar with the last of its four uses, in whatever order they come.
  auto hammer_inv = [this](int n) {
    // For n = 2 the loop asks about uses 1, 3 and 4: if one is open the hammer stays, if the three
    // are done it goes. Its own number is skipped because this handler runs before the current use
    // is marked done, as HammerAtWheel shows; counting it would keep the hammer in the bar for
    // good.
    return [this, n] {
      for (int k = 1; k <= 4; ++k)
        if (k != n && !Done(kHammerUses[k - 1])) return;
      RemoveItem("inv_lvl4hammer");
    };
  };
  AddHint("use_lvl4hammerprecipice", "use", kPrecipice, kPrecipiceGate, "obj_precipice_use_lvl4hammer",
          "inv_lvl4hammer");
  AddUseAt(
      "use_lvl4hammerprecipice", kRoom, Hammer(1), hammer_inv(1),
      [this] {
        Del({"obj_precipice_use_lvl4hammer", "obj_precipice_touch_amulet", "anm_precipice_amulet_touch"});
        // The stroke deletes the object for touching the amulet and turns on the item itself, so
        // get_portalamulet becomes possible here.
        On("spr_precipice_portalamulet");
        Alpha("spr_precipice_portalamulet", 1);
        Alpha("spr_precipice_portalamulet_sh", 1);
        Alpha("spr_kingspath_precipice_stone_2", 1);
        Del({"spr_kingspath_precipice_stone_1"});
      },
      [this] {
        Del({"anm_precipice_use_hammer"});
        Alpha("spr_precipice_stones_end", 1);
      });
  // The stroke at the precipice also changes the road in rm_intower, so this handler is subscribed
  // under that room and stands apart from the phases: use_lvl4hammer calls use_lvl4hammer1_preloc
  // itself when the stroke ends.
  auto road = Safe([this] {
    Del({"spr_intower_road_stone_1"});
    Alpha("spr_intower_road_stone_2", 1);
  });
  cmn().AddSubscriber("use_lvl4hammerprecipice", road, "rm_intower");
  cmn().AddSubscriber("use_lvl4hammer1_preloc", road, "rm_intower");

  AddHint("use_lvl4hammerchest", "use", "zz_lvl4chest", kChestGate, "obj_lvl4chest_use_lvl4hammer", "inv_lvl4hammer");
  game().hint["use_lvl4hammerchest"].room = "rm_intower";
  AddUseAt(
      "use_lvl4hammerchest", "rm_intower", Hammer(2), hammer_inv(2),
      [this] {
        Del({"obj_lvl4chest_use_lvl4hammer", "anm_lvl4chest_plates_touch"});
      },
      [this] {
        Input("spr_lvl4chest_chisel");
        Input("spr_lvl4chest_magicoil");
        Alpha("obj_intower_chest_hole", 1);
        Del({"anm_lvl4chest_use_hammer", "spr_intower_chest_plate"});
      });

  AddHint("use_lvl4hammerdebris", "use", "zz_debris", kDebrisGate, "obj_debris_use_lvl4hammer", "inv_lvl4hammer");
  game().hint["use_lvl4hammerdebris"].room = "rm_invillage";
  AddUseAt(
      "use_lvl4hammerdebris", "rm_invillage", Hammer(3), hammer_inv(3), [this] { Del({"obj_debris_use_lvl4hammer"}); },
      [this] {
        Del({kDebrisStone, "spr_invillage_debris_stone"});
        // Breaking the stone frees two steps that the village registers: get_woodenmosaic2 and
        // use_bagbutton.
        Input("spr_debris_woodenmosaic22");
        Input("obj_debris_use_bagbutton");
      });

  AddHint("use_lvl4hammerwheel", "use", "zz_carriagewheel", kWheelGate, "obj_carriagewheel_use_lvl4hammer",
          "inv_lvl4hammer");
  game().hint["use_lvl4hammerwheel"].room = "rm_nearvillage";
  // The wheel's gate goes only once the close-up holds nothing more: at the hammer's stroke or,
  // when the stroke came first, at the carriage's departure.
  auto wheel_rule = [this] {
    if (WheelSpent()) R().scene().Delete(kWheelGate);
  };
  AddUseAt(
      "use_lvl4hammerwheel", "rm_nearvillage", Hammer(4), hammer_inv(4),
      [this, wheel_rule] {
        Del({"obj_carriagewheel_use_lvl4hammer", "anm_carriagewheel_wheel2_touch"});
        wheel_rule();
        Alpha("anm_carriagewheel_wheel_touch", 1);
        if (Exists("spr_nearvillage_carriage_wheel_nail")) O("spr_nearvillage_carriage_wheel_nail").SetPos(9, -15);
      },
      [this, wheel_rule] {
        On("obj_nearvillage_use_mappiece33");
        Alpha("obj_nearvillage_use_mappiece33", 1);
        Del({"obj_nearvillage_carriage", "vid_nearvillage_carriage_out"});
        wheel_rule();
      });

  // The glass shard leaves with the second of its two uses.
  auto shard_inv = [this](const char* other) {
    // With the coat cut first, use_glassshardprecipice is not done and the shard stays; the
    // precipice then finds use_glassshardcoat done and removes it.
    return [this, other] {
      if (Done(other)) RemoveItem("inv_glassshard");
    };
  };
  AddHint("use_glassshardprecipice", "use", kPrecipice, kPrecipiceGate, "obj_precipice_use_glassshard",
          "inv_glassshard");
  AddUseAt(
      "use_glassshardprecipice", kRoom, Shard(1), shard_inv("use_glassshardcoat"),
      [this] {
        Del({"obj_precipice_use_glassshard", "anm_precipice_net_touch"});
      },
      [this, precipice_rule] {
        On("obj_precipice_net_3");
        Alpha("obj_precipice_net_3", 1);
        Del({"anm_precipice_use_glass", "spr_kingspath_precipice_net_cover"});
        precipice_rule();
      });
  AddHint("use_glassshardcoat", "use", kCoat, "inv_fatherscoat", "obj_complex_fatherscoat_use_glassshard",
          "inv_glassshard");
  game().hint["use_glassshardcoat"].room = "int_complex_inv";
  AddUseAt(
      "use_glassshardcoat", kCoat, Shard(2), shard_inv("use_glassshardprecipice"),
      [this] {
        Del({"obj_complex_fatherscoat_use_glassshard", "anm_complex_fatherscoat_coat_touch"});
      },
      [this] {
        Input("spr_complex_fatherscoat_kingsmedallion2");
        Input("spr_complex_fatherscoat_fathersnotebook");
        Del({"anm_complex_fatherscoat_use_glass"});
      });

  // The chisel goes into the precipice's stone and comes back as the second chisel.
  AddHint("use_chiselprecipice", "use", kPrecipice, kPrecipiceGate, "obj_precipice_use_chisel", "inv_chisel");
  // inv_chisel has this one use, so it leaves the bar without asking about another.
  AddUseAt(
      "use_chiselprecipice", kRoom, Chisel(1), [this] { RemoveItem("inv_chisel"); },
      [this] {
        Del({"obj_precipice_use_chisel", "anm_precipice_stone_touch"});
      },
      [this] {
        // The hammer's place gets its input, and the hammer's animation is already shown before
        // the stroke, in place of the chisel's animation deleted below.
        Input("obj_precipice_use_lvl4hammer");
        Alpha("anm_precipice_use_hammer", 1);
        Alpha("spr_kingspath_precipice_chisel", 1);
        Del({"anm_precipice_use_chisel"});
      });
  AddHint("use_chiseldebris", "use", "zz_debris", kDebrisGate, "obj_debris_use_chisel", "inv_chisel2");
  game().hint["use_chiseldebris"].room = "rm_invillage";
  AddUseAt(
      "use_chiseldebris", "rm_invillage", Chisel(2), [this] { RemoveItem("inv_chisel2"); },
      [this] { Del({"obj_debris_use_chisel"}); },
      [this] {
        Input("obj_debris_use_lvl4hammer");
        // The debris stone is one object with several named sequences. It rests at frame 0 of
        // chiesel_click until the hammer plays stone_breaking on it.
        StopOn(kDebrisStone, "chiesel_click", 0);
        Alpha("spr_invillage_debris_chisel", 1);
      });
}

// Tries the four places in turn and acts at the first one hit. at stays 0 when none was, and the
// switch then does nothing.
void rm_kingspath::use_lvl4hammer() {
  struct Place {
    const char* gate;
    const char* zz;
    const char* place;
    // Event that must be done before the hammer counts at this place; null means there is no such
    // step, as for the chest.
    const char* ready;
  };
  static const Place kPlaces[] = {
      {kPrecipiceGate, kPrecipice, "obj_precipice_use_lvl4hammer", "use_chiselprecipice"},
      {kChestGate, "zz_lvl4chest", "obj_lvl4chest_use_lvl4hammer", nullptr},
      {kDebrisGate, "zz_debris", "obj_debris_use_lvl4hammer", "use_chiseldebris"},
      {kWheelGate, "zz_carriagewheel", "obj_carriagewheel_use_lvl4hammer", "use_lvl4nails"},
  };
  int at = 0;
  for (int n = 1; n <= 4 && !at; ++n) {
    const Place& p = kPlaces[n - 1];
    // The last argument is true for the fourth place alone. The first three tries pass false, as
    // use_glassshard does before its own second check, because a miss there may still be a hit at
    // a later place.
    const DropAt d = Dropped("inv_lvl4hammer", p.gate, p.zz, p.place, !p.ready || Done(p.ready), n == 4);
    if (d == DropAt::Gate) return;
    if (d == DropAt::Place) at = n;
  }
  // Builds the action for strokes that have an animation object of their own. The debris has none:
  // its stroke is a sequence of the stone itself.
  auto struck = [this](const char* anim) {
    return [this, anim](rt::Callback done) {
      Alpha(anim, 1);
      Sequence(anim, std::move(done));
    };
  };
  switch (at) {
    case 1:
      UseAction("use_lvl4hammerprecipice", Hammer(1), S("level4/rm_kingspath/audio/aud_stonetowedge4"),
                struck("anm_precipice_use_hammer"), [this] {
                  cmn().CallEventHandler("use_lvl4hammer1_preloc");
                  get_chisel2();
                });
      return;
    case 2:
      UseAction("use_lvl4hammerchest", Hammer(2), S("level4/rm_intower/audio/aud_lvl4hammer2"),
                struck("anm_lvl4chest_use_hammer"));
      return;
    case 3:
      UseAction("use_lvl4hammerdebris", Hammer(3), S("level4/rm_intower/audio/aud_lvl4hammer"),
                [this](rt::Callback done) { Sequence(kDebrisStone, "stone_breaking", std::move(done)); });
      return;
    case 4:
      HammerAtWheel();
      return;
    default:
      return;
  }
}

// The stroke at the wheel ends with the close-up closed and the input still held: the close hook of
// the place before the village plays the carriage's departure and lets go. Without that hook
// nothing would let go, so the finish is done here.
void rm_kingspath::HammerAtWheel() {
  if (Done("use_lvl4hammerwheel")) return;
  const Phases keys = Hammer(4);
  // _inv and _beg run before the event is marked done, so hammer_inv(4) and wheel_rule must not
  // expect to find this stroke among the finished steps.
  cmn().CallEventHandler(keys.inv);
  cmn().CallEventHandler(keys.beg);
  cmn().Lock(1);
  Snd(S("level4/rm_nearvillage/audio/aud_hammer4"));
  Alpha(kWheelHammer, 1);
  Sequence(kWheelHammer, Safe([this, keys] {
             cmn().SetEventDone("use_lvl4hammerwheel");
             auto* sub = Mod<subroom>("subroom");
             // The table is looked up before the close-up is closed; whether it has a Close hook
             // decides who finishes the step.
             const subroom_table* t = sub ? sub->Table("zz_carriagewheel") : nullptr;
             CloseSubRoom();
             // With a hook, the lock stays at 1 and keys.end is not called here. Without one, the
             // next two lines release the input and then run the last handler.
             if (t && t->Close) return;
             cmn().Lock(0);
             cmn().CallEventHandler(keys.end);
           }));
}

void rm_kingspath::use_glassshard() {
  // At the net the shard counts only after the bird. The last argument is false because a miss
  // here may still be a hit in the coat, which is checked below; only a miss at both ends in
  // WrongApply.
  const DropAt d =
      Dropped("inv_glassshard", kPrecipiceGate, kPrecipice, "obj_precipice_use_glassshard", Done("use_bird"), false);
  if (d == DropAt::Gate) return;
  if (d == DropAt::Place) {
    UseAction(
        "use_glassshardprecipice", Shard(1), "aud_glassshard",
        [this](rt::Callback done) {
          Alpha("anm_precipice_use_glass", 1);
          Sequence("anm_precipice_use_glass", std::move(done));
        },
        [this] { CloseWhenSpent(); });
    return;
  }
  // Inside the open coat the shard cuts its lining; the keys name the coat as the room.
  if (!cmn().ObjIntersectCheck("inv_glassshard", "obj_complex_fatherscoat_use_glassshard")) {
    cmn().WrongApply();
    return;
  }
  UseAction("use_glassshardcoat", Shard(2, kCoat), S("level4/inv_complex/inv_fatherscoat/audio/aud_glassshard1"),
            [this](rt::Callback done) {
              Alpha("anm_complex_fatherscoat_use_glass", 1);
              Sequence("anm_complex_fatherscoat_use_glass", std::move(done));
            });
}

// ------------------------------------------------------------------------------ touches

void rm_kingspath::touch_salamander() {
  // The idle video is stopped and hidden while the touch video plays in its place, so the two
  // salamanders are not seen together. The touch video is attached to the room just for this time.
  Touch("aud_xx_pangolin", "kingspath_lizard", kSalamanderTouch, [this](rt::Callback done) {
    O(kSalamanderTouch).Attach(Room());
    if (Exists(kSalamander)) {
      R().clock().VideoStop(kSalamander);
      O(kSalamander).SetVisible(false);
    }
    O(kSalamanderTouch).SetVisible(true);
    // done is called first, then the pictures are put back. The objects are looked up again
    // because the scene may have changed while the video ran. The touch video is detached, set to
    // frame 0 and stopped, so the next touch starts from its beginning.
    PlayVideo(kSalamanderTouch, Safe([this, done] {
                done();
                if (Exists(kSalamanderTouch)) {
                  R().scene().Detach(kSalamanderTouch);
                  R().clock().VideoSetFrame(kSalamanderTouch, 0);
                  R().clock().VideoStop(kSalamanderTouch);
                  O(kSalamanderTouch).SetVisible(false);
                }
                if (Exists(kSalamander)) {
                  O(kSalamander).SetVisible(true);
                  R().clock().VideoPlay(kSalamander, true);
                }
              }));
  });
}

void rm_kingspath::touch_lamp() {
  // The same exchange as for the salamander, with sequences: the lamp's idle sequence is stopped
  // and hidden, and it is shown and started again when the touch has played. Nothing is attached
  // or detached here.
  Touch(S("level4/rm_study/audio/aud_xx_crystal"), "obj_kingstatue_use_mitten", kLampTouch, [this](rt::Callback done) {
    if (Exists(kLamp)) {
      R().clock().StopSequence(kLamp);
      O(kLamp).SetVisible(false);
    }
    O(kLampTouch).SetVisible(true);
    Sequence(kLampTouch, Safe([this, done] {
               done();
               if (Exists(kLampTouch)) O(kLampTouch).SetVisible(false);
               if (Exists(kLamp)) {
                 O(kLamp).SetVisible(true);
                 R().clock().PlaySequence(kLamp, "", true);
               }
             }));
  });
}

void rm_kingspath::touch_statue_cover() { Touch("aud_xx_statuebreast", "kingstatue_statue_cover", kCoverTouch); }
void rm_kingspath::touch_amulet() { Touch("aud_xx_chain", "precipice_amulet_touch", "anm_precipice_amulet_touch"); }
void rm_kingspath::touch_screw() {
  Touch("aud_xx_screwdriverpart", "obj_precipice_use_screwdriverhandle", "anm_precipice_screw_touch");
}
void rm_kingspath::touch_net() { Touch("aud_xx_netting", "obj_precipice_use_glassshard", "anm_precipice_net_touch"); }
void rm_kingspath::touch_stone() { Touch("aud_xx_stone1", "obj_precipice_use_chisel", "anm_precipice_stone_touch"); }
void rm_kingspath::touch_king_hand() { Touch("aud_xx_statuearm", "", kHandTouch); }

}  // namespace game
