/*
 * Runs the place in front of the tower as chains of item steps in the close-ups of the gate, the
 * stone wall and the tree. Init registers hints and callbacks that carry the state changes, while
 * the use and click methods test a drop or a click, play the animation and let those callbacks
 * settle the result. The chains cross: the wedge and the stone free the nippers, the nippers free
 * the junk in the tree, the junk hides the bas-relief part, and that part opens the wall's phoenix
 * and chest. Done flags decide which step may run, so a flag must be set before a rule that reads
 * it.
 */
#include "game/levels/level3/rm_infrontoftower/rm_infrontoftower.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_infrontoftower/audio/";
constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_25_mus";
constexpr const char* kTowerRoom = "rm_vitalitytower";

// Close-ups and their gates go in pairs: the first name is compared with Subroom(), the second is
// the object in the room that takes a drop while no close-up is open.
constexpr const char* kGate = "zz_towergate";
constexpr const char* kGateGate = "gzz_infrontoftower_towergate";
constexpr const char* kWall = "zz_stonewall";
constexpr const char* kWallGate = "gzz_infrontoftower_stonewall";
constexpr const char* kTreeGate = "gzz_infrontoftower_lvl3tree";
constexpr const char* kPrince = "zz_prince";
// The prince's gate lies in the tower room, so it is tested with Exists before use.
constexpr const char* kPrinceGate = "gzz_vitalitytower_prince";

// Places where an item is dropped inside a close-up. The start callback of the matching step
// deletes the place, so the same item cannot land there twice.
constexpr const char* kPhoenixPlace = "obj_towergate_use_phoenixfigurine";
constexpr const char* kWedgePlace = "obj_stonewall_use_wedge";
constexpr const char* kStonePlace = "obj_stonewall_use_lvl3stone";
constexpr const char* kPartPlace = "obj_stonewall_use_basreliefpart";
constexpr const char* kStickPlace = "obj_lvl3tree_use_stickwithhook";
constexpr const char* kNippersPlace = "obj_lvl3tree_use_lvl3nippers";
constexpr const char* kNutsPlace = "obj_lvl3tree_use_nuts";
constexpr const char* kPrincePlace = "obj_prince_use_lvl3nippers";

// The junk over the bas-relief part: its click, the sprite slid away, where from and to, and what
// takes input after it.
struct Junk {
  // Deleted when its step starts, which ends further clicks on it.
  const char* click;
  const char* sprite;
  // The slide runs from x0, y0 to x1, y1; the end callback sets x1, y1 again, so the final
  // position does not depend on the slide.
  double x0, y0, x1, y1;
  // Gets input when the step ends, which links the four rows into a fixed order.
  const char* next;
};
// Step n uses row n - 1, while the sprites count down from 4 to 1. Step 1 moves junk_4 from (-141,
// 127) to (-196, 94) and then gives input to the click of step 2; step 4 hands the input to the
// bas-relief part itself.
const Junk kJunk[] = {
    {"obj_lvl3tree_clk_removejunk1", "spr_lvl3tree_junk_4", -141, 127, -196, 94, "obj_lvl3tree_clk_removejunk2"},
    {"obj_lvl3tree_clk_removejunk2", "spr_lvl3tree_junk_3", -52, 134, -14, 83, "obj_lvl3tree_clk_removejunk3"},
    {"obj_lvl3tree_clk_removejunk3", "spr_lvl3tree_junk_2", -140, 179, -210, 213, "obj_lvl3tree_clk_removejunk4"},
    {"obj_lvl3tree_clk_removejunk4", "spr_lvl3tree_junk_1", -86, 160, 11, 235, "spr_lvl3tree_basreliefpart"},
};
}  // namespace

rm_infrontoftower::rm_infrontoftower() : chapter_room(kRoom, kAudio) {}

// The nippers have one bound name for two steps, on the tree and on the prince; use_lvl3nippers
// finds out which one is meant.
void rm_infrontoftower::Bind(rt::Bindings& b) {
  b.Add("get_lvl3wire", &rm_infrontoftower::get_lvl3wire);
  b.Add("get_phoenixfigurine", &rm_infrontoftower::get_phoenixfigurine);
  b.Add("get_lvl3hook", &rm_infrontoftower::get_lvl3hook);
  b.Add("get_lvl3nippers", &rm_infrontoftower::get_lvl3nippers);
  b.Add("get_lvl3chest", &rm_infrontoftower::get_lvl3chest);
  b.Add("get_basreliefpart", &rm_infrontoftower::get_basreliefpart);
  b.Add("get_dragonflyamulet", &rm_infrontoftower::get_dragonflyamulet);
  b.Add("use_phoenixfigurine", &rm_infrontoftower::use_phoenixfigurine);
  b.Add("use_wedge", &rm_infrontoftower::use_wedge);
  b.Add("use_lvl3stone", &rm_infrontoftower::use_lvl3stone);
  b.Add("use_basreliefpart", &rm_infrontoftower::use_basreliefpart);
  b.Add("use_lvl3nippers", &rm_infrontoftower::use_lvl3nippers);
  b.Add("use_stickwithhook", &rm_infrontoftower::use_stickwithhook);
  b.Add("use_nuts", &rm_infrontoftower::use_nuts);
  b.Add("clk_removejunk1", &rm_infrontoftower::clk_removejunk1);
  b.Add("clk_removejunk2", &rm_infrontoftower::clk_removejunk2);
  b.Add("clk_removejunk3", &rm_infrontoftower::clk_removejunk3);
  b.Add("clk_removejunk4", &rm_infrontoftower::clk_removejunk4);
  b.Add("touch_stone", &rm_infrontoftower::touch_stone);
  b.Add("touch_wedge", &rm_infrontoftower::touch_wedge);
  b.Add("touch_gate", &rm_infrontoftower::touch_gate);
  b.Add("touch_squirell1", &rm_infrontoftower::touch_squirell1);
  b.Add("touch_squirell2", &rm_infrontoftower::touch_squirell2);
  b.Add("show_note", &rm_infrontoftower::show_note);
  b.Add("hide_note", &rm_infrontoftower::hide_note);
  b.Add("get_collectable", &rm_infrontoftower::get_collectable);
}

// ------------------------------------------------------------------------------ life

void rm_infrontoftower::Init_Subroom() {
  // Without the subroom module the close-ups simply get no extra handlers.
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  // The note is opened from the wall, so leaving the wall hides it; it would otherwise outlast its
  // close-up.
  sub->Define(kWall).Close = Safe([this] { cmn().HideNote(0); });
  // Once the nuts are given, the second squirrel's video is started at each opening of the tree.
  // The end of use_nuts starts it only for the visit in which the nuts are given.
  sub->Define(kTree).PreOpen = Safe([this] {
    if (Done("use_nuts") && Exists("vid_lvl3tree_squirell_2")) R().clock().VideoPlay("vid_lvl3tree_squirell_2", true);
  });
}

// The running guards are cleared before anything is registered. A number left in junk_running_ by
// a broken off slide would make RemoveJunk refuse that step, and a set nippers_running_ would
// block both nippers steps.
void rm_infrontoftower::Init() {
  junk_running_.clear();
  nippers_running_ = false;
  Init_Subroom();
  InitTakes();
  InitUses();
  InitNippers();
  InitClicks();
  cmn().AddSubscriber("opn_infrontoftower", Safe([this] { MapOpen(); }));
}

// The old background sounds are stopped before the room's own one starts. The statuette morphs
// only while it can still be collected.
void rm_infrontoftower::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  if (cmn().IsCollectableAvailible(kStatuette)) MorphStatuette(kStatuette);
}

void rm_infrontoftower::Open() { opn_infrontoftower(); }

// First visit only, the music included. The flag is set before the handlers are called, so a
// handler that asks Done already gets true.
void rm_infrontoftower::opn_infrontoftower() {
  if (Done("opn_infrontoftower")) return;
  cmn().SetEventDone("opn_infrontoftower");
  cmn().ShowBbt("infrontoftower_open");
  cmn().CallEventHandler("opn_infrontoftower");
  cmn().PlayAudio("mus", kMusic);
}

// ------------------------------------------------------------------------------ takes

bool rm_infrontoftower::WallEmptied() const { return Done("get_phoenixfigurine") && Done("get_lvl3chest"); }

// The squirrel's nuts come from the tower, often after the tree's two takes: the tree stays open
// until they are given too.
bool rm_infrontoftower::TreeEmptied() const {
  return Done("get_basreliefpart") && Done("get_dragonflyamulet") && Done("use_nuts");
}

// Called at the end of both the phoenix and the chest take, so whichever comes second shuts the
// gate. The gate is switched off and made invisible here, not deleted as the tree's gate is.
void rm_infrontoftower::WallRule() {
  if (WallEmptied() && Exists(kWallGate)) O(kWallGate).SetActive(false).SetAlpha(0);
}

// Called after both takes and after the nuts, since any of the three can be the last. With the
// part and the amulet taken but the nuts still to give, the gate stays.
void rm_infrontoftower::TreeRule() {
  if (TreeEmptied()) Del({kTreeGate});
}

// Each take has a hint that names its close-up, gate and object, and a callback that removes what
// belongs to the item: its glow, its shadow and, for most, its small picture in the room. Where a
// second callback is given, it deals with the item bar or the map and not with the room's objects.
void rm_infrontoftower::InitTakes() {
  AddHint("get_lvl3wire", "get", kGate, kGateGate, "spr_towergate_lvl3wire");
  AddTake(
      "get_lvl3wire", "spr_towergate_lvl3wire",
      [this] {
        // The wire blocks the phoenix place; only its take makes the place visible and open to
        // input. use_phoenixfigurine asks for the same take in its ready test.
        if (Exists(kPhoenixPlace)) O(kPhoenixPlace).SetAlpha(1).SetInput(true);
        Del({"gfx_towergate_lvl3wire", "spr_towergate_lvl3wire_sh", "spr_infrontoftower_gate_rope"});
      },
      [this] { Alpha("inv_lvl3stick2_star_light", 1); });

  AddHint("get_phoenixfigurine", "get", kWall, kWallGate, "spr_stonewall_phoenixfigurine");
  AddTake("get_phoenixfigurine", "spr_stonewall_phoenixfigurine", [this] {
    Del({"gfx_stonewall_phoenixfigurine", "spr_stonewall_phoenixfigurine_sh", "spr_infrontoftower_wall_phoenix"});
    WallRule();
  });
  AddHint("get_lvl3hook", "get", kWall, kWallGate, "spr_stonewall_lvl3hook");
  AddTake("get_lvl3hook", "spr_stonewall_lvl3hook", [this] {
    Del({"gfx_stonewall_lvl3hook", "spr_stonewall_lvl3hook_sh", "spr_infrontoftower_wall_hook"});
  });
  AddHint("get_lvl3nippers", "get", kWall, kWallGate, "spr_stonewall_lvl3nippers");
  AddTake("get_lvl3nippers", "spr_stonewall_lvl3nippers", [this] {
    Del({"gfx_stonewall_lvl3nippers", "spr_stonewall_lvl3nippers_sh", "spr_infrontoftower_wall_nippers"});
  });
  AddHint("get_lvl3chest", "get", kWall, kWallGate, "spr_stonewall_lvl3chest");
  AddTake(
      "get_lvl3chest", "spr_stonewall_lvl3chest",
      [this] {
        Del({"gfx_stonewall_lvl3chest", "spr_stonewall_lvl3chest_sh", "spr_infrontoftower_wall_chest"});
        WallRule();
      },
      [this] { MapTask(); }, true);

  AddHint("get_basreliefpart", "get", kTree, kTreeGate, "spr_lvl3tree_basreliefpart");
  AddTake("get_basreliefpart", "spr_lvl3tree_basreliefpart", [this] {
    Del({"gfx_lvl3tree_basreliefpart", "spr_lvl3tree_basreliefpart_sh"});
    TreeRule();
  });
  AddHint("get_dragonflyamulet", "get", kTree, kTreeGate, "spr_lvl3tree_dragonflyamulet");
  AddTake(
      "get_dragonflyamulet", "spr_lvl3tree_dragonflyamulet",
      [this] {
        Del({"gfx_lvl3tree_dragonflyamulet", "spr_lvl3tree_dragonflyamulet_sh"});
        TreeRule();
      },
      [this] {
        MapTask();
        Alpha("inv_lvl3chest_star_light", 1);
      });
}

// WallEmptied is asked after Take, so the item just taken counts: with the phoenix done, taking
// the chest makes both true and the close-up closes. The hook and the nippers are not part of that
// test.
void rm_infrontoftower::TakeOnWall(const std::string& element) {
  if (Take(element) && WallEmptied()) CloseSubRoom();
}

// After both takes the close-up still stays open if the nuts are missing; use_nuts then closes it.
void rm_infrontoftower::TakeInTree(const std::string& element) {
  if (Take(element) && TreeEmptied()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_infrontoftower::InitUses() {
  // The first callback of a use belongs to its start and removes the drop place; the second sets
  // the finished look. The second also sets things the animation has already shown, so the result
  // is complete without the animation.
  AddHint("use_phoenixfigurine", "use", kGate, kGateGate, kPhoenixPlace, "inv_phoenixfigurine");
  AddUse(
      "use_phoenixfigurine", [this] { Del({kPhoenixPlace}); },
      [this] {
        // The way into the tower is lit and shown together with the open gates. The close-up's
        // gate is deleted, as nothing is left to do there.
        LightGate("grm_infrontoftower_vitalitytower");
        Alpha("grm_infrontoftower_vitalitytower", 1);
        Alpha("spr_infrontoftower_gates_open", 1);
        Del({kGateGate});
      });

  AddHint("use_wedge", "use", kWall, kWallGate, kWedgePlace, "inv_wedge");
  AddUse(
      "use_wedge",
      [this] {
        Del({kWedgePlace, "anm_stonewall_touch_stone"});
      },
      [this] {
        // The stone's place gets input only now, which keeps the order wedge, then stone.
        Input(kStonePlace);
        Alpha("anm_stonewall_touch_wedge", 1);
        Del({"anm_stonewall_use_wedge"});
      });

  AddHint("use_lvl3stone", "use", kWall, kWallGate, kStonePlace, "inv_lvl3stone");
  AddUse(
      "use_lvl3stone",
      [this] {
        Del({kStonePlace, "anm_stonewall_touch_wedge"});
      },
      [this] {
        // The stone holds back the hook, the nippers and the small note; all three become
        // clickable together.
        for (const char* o : {"spr_stonewall_lvl3hook", "spr_stonewall_lvl3nippers", "spr_stonewall_note_small"})
          Input(o);
        Del({"anm_stonewall_use_stone", "spr_infrontoftower_wall_stone"});
      });

  AddHint("use_basreliefpart", "use", kWall, kWallGate, kPartPlace, "inv_basreliefpart");
  AddUse(
      "use_basreliefpart", [this] { Del({kPartPlace}); },
      [this] {
        // The phoenix and the chest lie behind the bas-relief and get input once it has moved.
        // These are the two takes that WallEmptied waits for.
        Input("spr_stonewall_phoenixfigurine");
        Input("spr_stonewall_lvl3chest");
        Alpha("obj_stonewall_basrelief_part", 1);
        Alpha("spr_infrontoftower_basrelief_part", 1);
        // The room's small relief is moved as well, to match the close-up, where the large one has
        // slid away and is deleted.
        if (Exists("spr_infrontoftower_basrelief")) O("spr_infrontoftower_basrelief").SetPos(70, 513);
        Del({"spr_stonewall_basrelief"});
      });

  AddHint("use_stickwithhook", "use", kTree, kTreeGate, kStickPlace, "inv_stickwithhook");
  AddUse(
      "use_stickwithhook", [this] { Del({kStickPlace}); },
      [this] {
        // The nippers' place opens only after the stick has pulled the net, the same condition
        // that use_lvl3nippers tests.
        Input(kNippersPlace);
        Alpha("obj_lvl3tree_net_2", 1);
        Alpha("spr_infrontoftower_tree_net_2", 1);
        Del({"anm_lvl3tree_use_stick", "spr_infrontoftower_tree_net_1"});
      });

  AddHint("use_nuts", "use", kTree, kTreeGate, kNutsPlace, "inv_nuts");
  AddUse(
      "use_nuts",
      [this] {
        Del({kNutsPlace, "vid_lvl3tree_squirell_1", "vid_lvl3tree_squirell_1_touch"});
      },
      [this] {
        // Both videos of the second squirrel are attached to the background, but only the idle one
        // is made visible here. TouchSquirrel shows the other when the squirrel is clicked.
        for (const char* v : {"vid_lvl3tree_squirell_2", "vid_lvl3tree_squirell_2_touch"})
          if (Exists(v)) O(v).Attach("obj_lvl3tree_background");
        if (Exists("obj_lvl3tree_squirell_2")) O("obj_lvl3tree_squirell_2").SetAlpha(1).SetInput(true);
        Alpha("vid_lvl3tree_squirell_2", 1);
        Alpha("spr_infrontoftower_tree_squirell_2", 1);
        Input("obj_lvl3tree_touch_squirell");
        Del({"vid_lvl3tree_squirell_eat", "spr_infrontoftower_tree_squirell_1"});
        // The nuts may be the last of the three conditions, so the gate has to be tested here too.
        TreeRule();
      });
}

void rm_infrontoftower::use_phoenixfigurine() {
  // Ready needs the wire gone and the step not yet done. A drop that does not end on the place
  // goes no further than the next line.
  const bool ready = Done("get_lvl3wire") && !Done("use_phoenixfigurine");
  if (Dropped("inv_phoenixfigurine", kGateGate, kGate, kPhoenixPlace, ready) != DropAt::Place) return;
  // The player callback receives done and must reach it on every path, because done ends the step
  // and unlocks the input. The last callback runs after that and closes the close-up.
  UseAction(
      "use_phoenixfigurine", "aud_phoenixfigurine",
      [this](rt::Callback done) {
        Keys("spr_towergate_phoenix_sh", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
        // The figurine and its shadow fade in until 0.3; the figurine's key at 0.6 holds it still
        // a moment before the gate changes. Then the closed gate's animation is hidden, the
        // opening one shown, and its end finishes the step.
        Keys("spr_towergate_phoenix", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
               Alpha("anm_towergate_gate_touch", 0);
               Alpha("anm_towergate_gate_open", 1);
               Sequence("anm_towergate_gate_open", done);
             }));
      },
      [this] { CloseSubRoom(); });
}

void rm_infrontoftower::use_wedge() {
  if (Dropped("inv_wedge", kWallGate, kWall, kWedgePlace, !Done("use_wedge")) != DropAt::Place) return;
  UseAction("use_wedge", "aud_wedge", [this](rt::Callback done) {
    Alpha("anm_stonewall_use_wedge", 1);
    Sequence("anm_stonewall_use_wedge", done);
  });
}

void rm_infrontoftower::use_lvl3stone() {
  // The stone needs the wedge first; without it the drop is not accepted at the place.
  const bool ready = Done("use_wedge") && !Done("use_lvl3stone");
  if (Dropped("inv_lvl3stone", kWallGate, kWall, kStonePlace, ready) != DropAt::Place) return;
  UseAction("use_lvl3stone", "aud_stonetowedge", [this](rt::Callback done) {
    Alpha("anm_stonewall_use_stone", 1);
    Sequence("anm_stonewall_use_stone", done);
  });
}

void rm_infrontoftower::use_basreliefpart() {
  // The part does not depend on the wedge or the stone, so the only test is that it has not been
  // used yet.
  if (Dropped("inv_basreliefpart", kWallGate, kWall, kPartPlace, !Done("use_basreliefpart")) != DropAt::Place) return;
  // Three stages follow one another through callbacks: the part fades in, the cut scene plays, the
  // relief slides away. The step ends with the slide, not with the cut scene.
  UseAction("use_basreliefpart", "aud_basreliefpart", [this](rt::Callback done) {
    Keys("obj_stonewall_basrelief_part", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}},
         Safe([this, done] {
           // The cut scene's own skip takes the input meanwhile.
           cmn().Lock(0);
           cmn().PlayCutScene("flashback1", "assets/levels/level3/rm_infrontoftower/cs/anm_cs1", {0, 8},
                              Safe([this, done] {
                                // Locks again what was unlocked for the cut scene, so no click
                                // gets in during the slide and the unlock at the step's end has
                                // its lock to match.
                                cmn().Lock(1);
                                Snd("assets/levels/level2/rm_lvl2camera/audio/aud_openhiddenplace");
                                // The relief slides from x -35 to -442 in one second. The end
                                // callback deletes it, so done has to wait for the last key.
                                Keys("spr_stonewall_basrelief", rt::Prop::X, {{0, 0, {-35}}, {1, 0, {-442}}}, done);
                              }),
                              "assets/levels/common/audio/aud_tarn8_17_mus",
                              "assets/levels/level3/rm_infrontoftower/audio/aud_flashback_1_voc", 0);
         }));
  });
}

// Adds the scrolled view to the usual drop test. If CheckScrollSubroomHintPos returns a button,
// the place is out of view: ready becomes false, the drop cannot count as placed, and a wrong drop
// shows the player where to scroll. With ready true and a button set, the result is therefore
// false.
bool rm_infrontoftower::DroppedInTree(const std::string& item, const std::string& place, bool ready, bool view_test) {
  auto* impl = Mod<common_impl>("common_impl");
  std::optional<std::string> button;
  if (view_test && impl && Subroom() == kTree && Exists(place))
    button = impl->CheckScrollSubroomHintPos(kTree, 2, place);
  const DropAt at = Dropped(item, kTreeGate, kTree, place, ready && !button);
  if (at == DropAt::Wrong && button && impl && Subroom() == kTree) impl->HintShowPlace(*button);
  return at == DropAt::Place;
}

void rm_infrontoftower::use_stickwithhook() {
  if (!DroppedInTree("inv_stickwithhook", kStickPlace, !Done("use_stickwithhook"))) return;
  UseAction("use_stickwithhook", "aud_stickwithhook", [this](rt::Callback done) {
    Alpha("anm_lvl3tree_use_stick", 1);
    Sequence("anm_lvl3tree_use_stick", Safe([this, done] {
               // The pulled net replaces the stick's animation before the view scrolls, so the
               // scroll already shows the new state.
               Alpha("obj_lvl3tree_net_2", 1);
               Alpha("anm_lvl3tree_use_stick", 0);
               // The scroll's end ends the step, which unlocks.
               auto* impl = Mod<common_impl>("common_impl");
               // If the tree is no longer open there is nothing to scroll, and done is called at
               // once; otherwise the step would stay locked.
               if (impl && Subroom() == kTree) impl->ScrollSubroom(done);
               else done();
             }));
  });
}

void rm_infrontoftower::use_nuts() {
  if (!DroppedInTree("inv_nuts", kNutsPlace, !Done("use_nuts"))) return;
  UseAction(
      "use_nuts", "aud_nuts",
      [this](rt::Callback done) {
        // The eating video is attached and shown just for this step; the end callback deletes it
        // together with the room's first squirrel.
        if (Exists("vid_lvl3tree_squirell_eat")) O("vid_lvl3tree_squirell_eat").Attach(kTree).SetAlpha(1);
        PlayVideo("vid_lvl3tree_squirell_eat", done);
      },
      [this] {
        // Runs after the step is done, so TreeEmptied already counts the nuts. If the part or the
        // amulet is still there, the tree stays open with the new squirrel moving.
        if (Exists("vid_lvl3tree_squirell_2")) R().clock().VideoPlay("vid_lvl3tree_squirell_2", true);
        if (TreeEmptied()) CloseSubRoom();
      });
}

// ------------------------------------------------------------------------------ the nippers

// One item, two elements: the tree's net and the wire on the prince in the tower. Each phase key
// carries its number; the item leaves the bar with the second of the two.
void rm_infrontoftower::InitNippers() {
  AddHint("use_lvl3nipperstree", "use", kTree, kTreeGate, kNippersPlace, "inv_lvl3nippers");
  AddHint("use_lvl3nippersprince", "use", kPrince, kPrinceGate, kPrincePlace, "inv_lvl3nippers");
  // The prince is in another room than this class serves, so the hint's room is set by hand.
  game().hint["use_lvl3nippersprince"].room = kTowerRoom;

  // One side of the nippers: its step, the step that must also be done before the item goes, the
  // room its objects belong to, and its start and end callbacks.
  struct Side {
    const char* element;
    const char* other;
    const char* room;
    std::function<void()> beg, end;
  };
  // The order gives the numbers: the tree is 1, the prince 2. NippersAction relies on the same
  // numbers to build its event names.
  const Side sides[] = {{"use_lvl3nipperstree", "use_lvl3nippersprince", kRoom, [this] { Del({kNippersPlace}); },
                         [this] {
                           Input("obj_lvl3tree_clk_removejunk1");
                           Alpha("obj_lvl3tree_net_3", 1);
                           Alpha("spr_infrontoftower_tree_net_3", 1);
                           Del({"obj_lvl3tree_net_2", "spr_infrontoftower_tree_net_2"});
                         }},
                        {"use_lvl3nippersprince", "use_lvl3nipperstree", kTowerRoom,
                         [this] {
                           Del({kPrincePlace, "spr_prince_wire", "anm_prince_touch_scarab"});
                         },
                         [this] {
                           Input("spr_prince_spideramulet2");
                           Del({"anm_prince_use_lvl3nippers"});
                         }}};
  int n = 1;
  for (const Side& s : sides) {
    // Copied as strings, because the callback that keeps the other step's name outlives this local
    // table.
    const std::string other = s.other, k = std::to_string(n++);
    auto beg = Safe(s.beg);
    // Asks about the other step only, as it runs before its own step is marked done. Tree first:
    // the prince is not done, so the nippers stay; prince next: the tree is done, so they leave
    // the bar.
    auto inv = Safe([this, other] {
      if (Done(other)) RemoveItem("inv_lvl3nippers");
    });
    auto end = Safe(s.end);
    // Under the plain step name the start, item and end callbacks are registered together, which
    // gives the finished state without the animation. The numbered names below let NippersAction
    // run them one at a time around it.
    cmn().AddSubscriber(s.element, beg, s.room);
    // Registered without a room, unlike its neighbours, since it changes the item bar and no
    // object of a room.
    cmn().AddSubscriber(s.element, inv);
    cmn().AddSubscriber(s.element, end, s.room);
    cmn().AddSubscriber("use_lvl3nippers_inv" + k, inv, s.room);
    cmn().AddSubscriber("use_lvl3nippers_beg" + k, beg, s.room);
    cmn().AddSubscriber("use_lvl3nippers_end" + k, end, s.room);
  }
}

void rm_infrontoftower::use_lvl3nippers() {
  const std::string item = "inv_lvl3nippers";
  // Once the tree's net is cut, the tree's place is no longer tried, but the nippers are still
  // needed for the prince.
  const bool tree_open = !Done("use_lvl3nipperstree");
  auto* impl = Mod<common_impl>("common_impl");
  // The tree's gate, then its place (in view, after the stick), then the prince's gate and place.
  if (Subroom().empty() && Exists(kTreeGate) && O(kTreeGate).Active() && cmn().ApplyObj(item, kTreeGate)) {
    // A drop on a gate only opens the close-up; the step itself needs a second drop on the place.
    cmn().GotoSubRoom(kTree);
    return;
  }
  // A button is set only in the open tree with its place out of view. It then blocks the drop
  // below and is used for the scroll hint at the end.
  std::optional<std::string> button;
  if (tree_open && impl && Subroom() == kTree && Exists(kNippersPlace))
    button = impl->CheckScrollSubroomHintPos(kTree, 2, kNippersPlace);
  if (tree_open && !button && Subroom() == kTree && Exists(kNippersPlace) && Done("use_stickwithhook") &&
      cmn().ApplyObj(item, kNippersPlace)) {
    NippersAction(1);
    return;
  }
  if (Subroom().empty() && Exists(kPrinceGate) && O(kPrinceGate).Active() && cmn().ApplyObj(item, kPrinceGate)) {
    cmn().GotoSubRoom(kPrince);
    return;
  }
  if (!Done("use_lvl3nippersprince") && Subroom() == kPrince && Exists(kPrincePlace) &&
      cmn().ApplyObj(item, kPrincePlace)) {
    NippersAction(2);
    return;
  }
  // Nothing accepted the nippers. With the place out of view the scroll button is shown first, yet
  // the drop still counts as wrong.
  if (button && impl) impl->HintShowPlace(*button);
  cmn().WrongApply();
}

// Plays one side: 1 is the tree, any other number the prince. A done step or a running one is
// refused, and one flag covers both sides. The item callback runs first, before this step is
// marked done, which its test depends on.
void rm_infrontoftower::NippersAction(int n) {
  const std::string element = n == 1 ? "use_lvl3nipperstree" : "use_lvl3nippersprince", k = std::to_string(n);
  if (Done(element) || nippers_running_) return;
  nippers_running_ = true;
  cmn().CallEventHandler("use_lvl3nippers_inv" + k);
  cmn().CallEventHandler("use_lvl3nippers_beg" + k);
  cmn().Lock(1);
  // The step is marked done before the end callback runs, so rules called from there see it.
  auto finish = Safe([this, element, k] {
    nippers_running_ = false;
    cmn().Lock(0);
    cmn().SetEventDone(element);
    cmn().CallEventHandler("use_lvl3nippers_end" + k);
  });
  if (n == 1) {
    Snd("aud_nippers");
    Alpha("anm_lvl3tree_use_pliers", 1);
    Sequence("anm_lvl3tree_use_pliers", finish);
  } else {
    Snd("assets/levels/level3/rm_vitalitytower/audio/aud_nipperstobug");
    // The amulet is made visible beneath the cutting animation; it gets input only in the end
    // callback.
    Alpha("spr_prince_spideramulet2", 1);
    Alpha("anm_prince_use_lvl3nippers", 1);
    Sequence("anm_prince_use_lvl3nippers", finish);
  }
}

// ------------------------------------------------------------------------------ the junk

void rm_infrontoftower::InitClicks() {
  for (int n = 1; n <= 4; ++n) {
    const Junk& j = kJunk[n - 1];
    const std::string element = "clk_removejunk" + std::to_string(n);
    AddHint(element, "click", kTree, kTreeGate, j.click);
    // The row is copied into the callbacks. Start removes the click object, end settles the sprite
    // and opens the next step; both are registered under the plain name and also apart, for
    // RemoveJunk.
    auto beg = Safe([this, j] { Del({j.click}); });
    auto end = Safe([this, j] {
      // A slide still running is stopped first, or it could move the sprite away from its final
      // position.
      if (Exists(j.sprite)) O(j.sprite).StopAnims().SetPos(j.x1, j.y1);
      Input(j.next);
    });
    cmn().AddSubscriber(element, beg, Room());
    cmn().AddSubscriber(element, end, Room());
    cmn().AddSubscriber(element + "_beg", beg, Room());
    cmn().AddSubscriber(element + "_end", end, Room());
  }
}

// The number is checked before the table is read. The insert comes last, so a refused number
// leaves no trace; a second click on 2 during its slide finds 2 in the set and is dropped.
void rm_infrontoftower::RemoveJunk(int n) {
  const std::string element = "clk_removejunk" + std::to_string(n);
  if (n < 1 || n > 4 || Done(element) || !junk_running_.insert(n).second) return;
  const Junk& j = kJunk[n - 1];
  cmn().CallEventHandler(element + "_beg");
  cmn().Lock(1);
  Snd("aud_removestuff");
  // The slide takes half a second. The next click object gets its input from the end callback
  // before the lock is released, so the following step is ready as soon as the player can click.
  Keys(j.sprite, rt::Prop::Pos, {{0, 0, {j.x0, j.y0}}, {0.5, 0, {j.x1, j.y1}}}, Safe([this, n, element] {
         junk_running_.erase(n);
         cmn().SetEventDone(element);
         cmn().CallEventHandler(element + "_end");
         cmn().Lock(0);
       }));
}

// ------------------------------------------------------------------------------ remarks

void rm_infrontoftower::TouchSquirrel(int n, const std::string& bbt, const std::string& sound) {
  // The number picks the squirrel: 2 gives vid_lvl3tree_squirell_2 and the same name with _touch.
  // The idle video before the nuts is 1, after them 2.
  const std::string idle = "vid_lvl3tree_squirell_" + std::to_string(n), touch = idle + "_touch";
  Touch(sound, bbt, touch, [this, idle, touch](rt::Callback done) {
    // The idle video is stopped and hidden so that the two do not show on top of each other.
    if (Exists(idle)) {
      R().clock().VideoStop(idle);
      O(idle).SetAlpha(0);
    }
    O(touch).SetAlpha(1);
    // The remark is finished first, then the videos change back. Both are tested again, since
    // use_nuts deletes the first squirrel's pair.
    PlayVideo(touch, Safe([this, idle, touch, done] {
                done();
                if (Exists(touch)) {
                  R().clock().VideoStop(touch);
                  // Back to frame 0, so the next touch starts from the beginning.
                  R().clock().VideoSetFrame(touch, 0);
                  O(touch).SetAlpha(0);
                }
                if (Exists(idle)) {
                  O(idle).SetAlpha(1);
                  R().clock().VideoPlay(idle, true);
                }
              }));
  });
}

}  // namespace game
