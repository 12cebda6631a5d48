/*
 * Runs the house room: its close-ups, item takes, item uses, clicks and touch reactions, with the
 * mosaic handed on to zz_coffeetable. Init registers hooks, hint records and event subscribers; a
 * scene handler then plays its animation, marks an event done, and the subscribers change the room
 * to match. Done() flags are the shared state, so steps that can come in either order, such as the
 * kitten and the food, look at each other's flag. Handlers that lock input have to release it in
 * the callback that ends their sequence.
 */
#include "game/levels/level1/rm_inhouse/rm_inhouse.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/rm_inhouse/audio/";
constexpr const char* kShared = "assets/levels/common/audio/";
constexpr const char* kCorner = "zz_catscorner";
constexpr const char* kKittenPlace = "obj_catscorner_use_kitten";
constexpr const char* kFoodPlace = "obj_catscorner_use_catscannedfood";
constexpr const char* kFoodPlace2 = "obj_catscorner_use_catscannedfood_2";
constexpr const char* kRazor = "inv_razor";
constexpr const char* kSpringAnim = "anm_armchair_spring_touch";
constexpr const char* kSpringTouch = "play";
constexpr const char* kRazorCut = "func_use_razor";

std::string SharedAudio(const std::string& name) { return kShared + name; }
// Swaps the "zz_" prefix for the room's gate prefix: "zz_fireplace" becomes
// "gzz_inhouse_fireplace". The name must have at least three characters, or substr throws.
std::string GateOf(const std::string& zz) { return "gzz_inhouse_" + zz.substr(3); }

// An item use of the house: its item, the gate of its close-up and its place.
struct ItemUse {
  const char* element;
  const char* item;
  const char* zz;
  const char* place;
};
constexpr ItemUse kBucket{"use_bucketwithwater", "inv_bucketwithwater", "zz_fireplace",
                          "obj_fireplace_use_bucketwithwater"};
constexpr ItemUse kMosaic{"use_mosaic", "inv_mosaic", "zz_coffeetable", "obj_coffeetable_use_mosaic"};
constexpr ItemUse kScrewdriver{"use_screwdriver", "inv_screwdriver", "zz_coffeetable",
                               "obj_coffeetable_use_screwdriver"};
constexpr ItemUse kFlowerhandle{"use_flowerhandle", "inv_flowerhandle", "zz_armchair", "obj_armchair_use_flowerhandle"};
constexpr ItemUse kKitten{"use_kitten", "inv_kitten", "zz_catscorner", "obj_catscorner_use_kitten"};
constexpr ItemUse kFood{"use_catscannedfood", "inv_catscannedfood", "zz_catscorner",
                        "obj_catscorner_use_catscannedfood"};

// The takes: the scene object the item flies from and the close-up it lies in.
struct TakeRow {
  // The event name selects the branch in TakeRoom and the rule in TakeStep, so a new row needs its
  // case in both where the room has something to remove or a close-up to shut.
  const char* element;
  const char* item;
  const char* from;
  const char* zz;
  bool complex;
};
constexpr std::array<TakeRow, 11> kTakes = {{
    {"get_seal2", "inv_seal2", "spr_fireplace_seal2", "zz_fireplace", false},
    {"get_dishhandle", "inv_dishhandle", "spr_fireplace_dishhandle", "zz_fireplace", false},
    {"get_camera", "inv_camera", "spr_coffeetable_camera", "zz_coffeetable", true},
    {"get_gnomeshead", "inv_gnomeshead", "spr_coffeetable_gnomeshead", "zz_coffeetable", false},
    {"get_battery", "inv_battery", "spr_coffeetable_battery", "zz_coffeetable", false},
    {"get_brokengnome", "inv_brokengnome", "spr_armchair_brokengnome", "zz_armchair", true},
    {"get_spring", "inv_spring", "spr_armchair_spring", "zz_armchair", false},
    {"get_seal1", "inv_seal1", "spr_armchair_seal1", "zz_armchair", false},
    {"get_holeybasket", "inv_holeybasket", "spr_armchair_holeybasket", "zz_armchair", true},
    {"get_seagull1", "inv_seagull", "spr_armchair_seagull12", "zz_armchair", false},
    {"get_umbrella", "inv_umbrella", "spr_catscorner_umbrella", "zz_catscorner", false},
}};
// The second seagull half falls in the cat's corner; the room takes it itself.
constexpr TakeRow kSeagull2 = {"get_seagull2", "inv_seagull", "spr_catscorner_seagull22", "zz_catscorner", false};

// Taking the battery closes the coffee table for good: it waits for every other step of the table
// (the camera's take after its video, the mosaic's win after its use).
constexpr std::array<const char*, 4> kTableSteps = {"get_camera", "get_gnomeshead", "win_coffeetable",
                                                    "use_screwdriver"};

// The armchair's gate goes with the last of its takes, the cat's corner's with the last of its two:
// nothing the player has not taken is shut in.
constexpr std::array<const char*, 5> kArmchairTakes = {"get_spring", "get_seal1", "get_holeybasket", "get_seagull1",
                                                       "get_brokengnome"};
constexpr std::array<const char*, 2> kCornerTakes = {"get_umbrella", "get_seagull2"};

}  // namespace

rm_inhouse::rm_inhouse() : level1_room(kRoom, kAudio) {}

// The strings are the names by which scene data reaches the handlers, so they have to stay as they
// are even where the method is called differently, as with clk_armchaircover and touch_kitten,
// whose bound versions read the number from the object first.
void rm_inhouse::Bind(rt::Bindings& b) {
  b.Add("use_bucketwithwater", &rm_inhouse::use_bucketwithwater);
  b.Add("use_mosaic", &rm_inhouse::use_mosaic);
  b.Add("PicMDown", &rm_inhouse::PicMDown);
  b.Add("StartDrag", &rm_inhouse::StartDrag);
  b.Add("OnDragPic", &rm_inhouse::OnDragPic);
  b.Add("DropPic", &rm_inhouse::DropPic);
  b.Add("ZoomMg", &rm_inhouse::ZoomMg);
  b.Add("use_screwdriver", &rm_inhouse::use_screwdriver);
  b.Add("use_razor", &rm_inhouse::use_razor);
  b.Function(kSpringAnim, kRazorCut);
  b.Add("use_flowerhandle", &rm_inhouse::use_flowerhandle);
  b.Add("use_kitten", &rm_inhouse::use_kitten);
  b.Add("use_catscannedfood", &rm_inhouse::use_catscannedfood);
  b.Add("get_seal2", &rm_inhouse::get_seal2);
  b.Add("get_dishhandle", &rm_inhouse::get_dishhandle);
  b.Add("get_camera", &rm_inhouse::get_camera);
  b.Add("get_gnomeshead", &rm_inhouse::get_gnomeshead);
  b.Add("get_battery", &rm_inhouse::get_battery);
  b.Add("get_brokengnome", &rm_inhouse::get_brokengnome);
  b.Add("get_spring", &rm_inhouse::get_spring);
  b.Add("get_seal1", &rm_inhouse::get_seal1);
  b.Add("get_holeybasket", &rm_inhouse::get_holeybasket);
  b.Add("get_umbrella", &rm_inhouse::get_umbrella);
  b.Add("get_seagull12", &rm_inhouse::get_seagull12);
  b.Add("get_seagull22", &rm_inhouse::get_seagull22);
  b.Add("clk_armchaircover", &rm_inhouse::clk_armchaircover_scene);
  b.Add("clk_cameravideo", &rm_inhouse::clk_cameravideo);
  b.Add("show_note", &rm_inhouse::show_note);
  b.Add("hide_note", &rm_inhouse::hide_note);
  b.Add("get_collectable", &rm_inhouse::get_collectable);
  b.Add("touch_box", &rm_inhouse::touch_box);
  b.Add("touch_spring", &rm_inhouse::touch_spring);
  b.Add("touch_gnome_box", &rm_inhouse::touch_gnome_box);
  b.Add("touch_rabbit", &rm_inhouse::touch_rabbit);
  b.Add("touch_cat", &rm_inhouse::touch_cat);
  b.Add("touch_kitten", &rm_inhouse::touch_kitten_scene);
}

// ------------------------------------------------------------------------------ helpers

void rm_inhouse::Sub(const std::string& key, std::function<void()> fn, const std::string& room) {
  cmn().AddSubscriber(key, Safe(std::move(fn)), room);
}

// An object may still be invisible from an earlier phase, so it is shown before its sequence
// starts. An empty done is passed on as an empty callback, not wrapped.
void rm_inhouse::Play(const std::string& obj, std::function<void()> done) {
  Alpha(obj, 1);
  Sequence(obj, done ? Safe(std::move(done)) : rt::Callback{});
}

void rm_inhouse::RoomAmbience() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv, true);
}

// ------------------------------------------------------------------------------ life

void rm_inhouse::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& table = sub->Define("zz_coffeetable");
  table.PreOpen = Safe([this] { zz_coffeetable.PreOpen(); });
  table.PreClose = Safe([this] { zz_coffeetable.PreClose(); });
  table.Close = Safe([this] {
    cmn().HideNote(0);
    zz_coffeetable.Close();
  });
  sub->Define("zz_armchair").Close = Safe([this] { cmn().HideNote(0); });
  subroom_table& corner = sub->Define(kCorner);
  corner.Open = Safe([this] {
    Tutorial1();
    // The sound follows the stage of the cats: the kitten alone plays, the kitten with food eats.
    // Before the kitten arrives, the room's ambience goes on, and PreClose then has nothing to
    // restore.
    if (Done("use_kitten") && !Done("use_catscannedfood"))
      cmn().PlayAudio("env", std::string(kAudio) + "aud_kitten_env", true);
    else if (Done("use_kitten") && Done("use_catscannedfood"))
      cmn().PlayAudio("env", std::string(kAudio) + "aud_eatingcats_env", true);
  });
  corner.PreClose = Safe([this] {
    if (Done("use_kitten")) RoomAmbience();
  });
  corner.Close = Safe([this] { cmn().HideNote(0); });
  subroom_table& fireplace = sub->Define("zz_fireplace");
  fireplace.Open = Safe([this] {
    if (!Done("use_bucketwithwater")) cmn().PlayAudio("env", SharedAudio("aud_zz_fireplace_env"), true);
  });
  fireplace.PreClose = Safe([this] {
    // Once the water is used, the fire sound has already been replaced by use_bucketwithwater, so
    // there is nothing to switch back.
    if (!Done("use_bucketwithwater")) RoomAmbience();
  });
}

void rm_inhouse::Init() {
  Init_Subroom();
  zz_coffeetable.Init_Coffeetable();
  RegisterTakes();
  RegisterUses();
  RegisterRazor();
  Sub(
      "opn_inhouse", [this] { MapOpen(); }, kInstant);
}

void rm_inhouse::PreOpen() {
  RoomAmbience();
  if (cmn().IsCollectableAvailible(2)) MorphStatuette(2);
}

void rm_inhouse::Open() { opn_inhouse(); }

// Open calls this on every visit, but the body runs once. The event is marked before its handlers
// are called, so a handler that gets back here returns at once.
void rm_inhouse::opn_inhouse() {
  if (Done("opn_inhouse")) return;
  cmn().SetEventDone("opn_inhouse");
  cmn().CallEventHandler("opn_inhouse");
  cmn().ShowBbt("inhouse_open");
  cmn().PlayAudio("mus", SharedAudio("aud_inhouse"));
}

void rm_inhouse::get_collectable() { cmn().GetCollectable(2); }

void rm_inhouse::hide_note() { cmn().HideNote(1); }

// Places the tutorial's parts by hand before showing it. It is called each time the corner opens,
// until tutor_1 is done.
void rm_inhouse::Tutorial1() {
  if (Done("tutor_1")) return;
  O("obj_tutorial_tutor_1").SetPos(-580, -335);
  O("obj_tutorial_tutor_1_1").SetPos(580, 60);
  O("obj_tutorial_tutor_1_2").SetPos(324, 79);
  cmn().TutorialShow("tutor_1", 0, 580, 335, {TutorialArrow{0, -230, 0}});
}

// ------------------------------------------------------------------------------ takes

void rm_inhouse::RegisterTakes() {
  // Each take gets two subscribers: the instant one puts the item in the bar and updates hints
  // there, the room one removes the item's traces from the scene through TakeRoom.
  auto add = [this](const TakeRow& t) {
    AddHint(t.element, "get", t.zz, GateOf(t.zz), t.from);
    // Copied into strings for two reasons: the handlers run long after this call, and the == tests
    // below must compare text, which they would not do between a const char* and a literal.
    const std::string element = t.element, item = t.item, from = t.from;
    const bool complex = t.complex;
    Sub(
        element,
        [this, element, item, from, complex] {
          if (complex) {
            if (auto* impl = Mod<common_impl>("common_impl")) impl->InventoryComplexItemAdd(item, from);
          } else if (item == "inv_seagull") {
            // The item shows the halves taken once the half has arrived.
            AddItem(item, from, Safe([this] { cmn().GetMultyObject("seagull", 2); }));
          } else {
            AddItem(item, from);
          }
          if (element == "get_seal2" || element == "get_dishhandle") MapTask();
          if (element == "get_gnomeshead") Alpha("inv_brokengnome_star_light", 1);
          if (element == "get_battery") Alpha("inv_camera_star_light", 1);
        },
        kInstant);
    Sub(
        element, [this, element] { TakeRoom(element); }, kRoom);
  };
  for (const TakeRow& t : kTakes) add(t);
  add(kSeagull2);
  // The note on the armchair is a click with a take's hint record.
  AddHint("clk_armchairnote", "get", "zz_armchair", "gzz_inhouse_armchair", "spr_armchair_paper");
  // The basket can be taken only from here on: opening the note switches its input on and sets its
  // depth.
  AddClick("clk_armchairnote", [this] {
    Alpha("spr_armchair_paper_2", 1);
    Input("spr_armchair_paper_2", true);
    Input("spr_armchair_holeybasket", true);
    if (Exists("spr_armchair_holeybasket")) O("spr_armchair_holeybasket").SetZ(2);
    Alpha("spr_inhouse_chair_note_2", 1);
    Del({"spr_inhouse_chair_note", "obj_armchair_paper_1"});
  });
  AddHint("clk_cameravideo", "click", "zz_coffeetable", "gzz_inhouse_coffeetable", "spr_coffeetable_camera");
  Sub(
      "clk_cameravideo",
      [this] {
        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(2);
      },
      kInstant);
  AddClick("clk_cameravideo", [this] {
    // From now on the camera is a take.
    if (Exists("spr_coffeetable_camera")) {
      // One sprite serves two steps. Its first click plays the video; afterwards the release
      // handler is replaced so that the same object is taken instead, and the cursor changes with
      // it.
      O("spr_coffeetable_camera")
          .SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { get_camera(); }))
          .SetHandler(rt::InputEvent::Enter,
                      SafeHandler([this](const rt::Pointer&) { cmn().ShowCursor(cursor::CURSOR_GET); }));
    }
    Del({"vid_coffeetable_camera"});
  });
  AddHint("clk_armchaircover", "click", "zz_armchair", "gzz_inhouse_armchair", "spr_armchair_cloth");
  // The cloth covers the razor's place, so that place starts to accept input only when the cloth
  // is gone.
  AddClick("clk_armchaircover", [this] {
    Input("obj_armchair_use_razor", true);
    Del({"spr_armchair_cloth"});
  });
}

// Called after each of the five takes, in whatever order they come. With four done it returns at
// the missing one; the fifth call switches the gate off.
void rm_inhouse::ArmchairGateRule() {
  for (const char* e : kArmchairTakes)
    if (!Done(e)) return;
  Off("gzz_inhouse_armchair");
}

void rm_inhouse::CornerGateRule() {
  for (const char* e : kCornerTakes)
    if (!Done(e)) return;
  Off("gzz_inhouse_catscorner");
}

// Every step in kTableSteps ends in a call to this, and the last one to finish lets the battery
// go. A step added to that list needs such a call too, or the battery could stay out of reach when
// that step comes last.
void rm_inhouse::BatteryInput() {
  if (Done("get_battery")) return;
  for (const char* e : kTableSteps)
    if (!Done(e)) return;
  Input("spr_coffeetable_battery", true);
}

// Brings the scene in line with a finished take: removes the glow, the shadow and the item's small
// copy in the room, then opens whatever the take uncovered. Deleting the gate or switching it off
// waits until the close-up has nothing left to take.
void rm_inhouse::TakeRoom(const std::string& e) {
  if (e == "get_seal2" || e == "get_dishhandle") {
    if (e == "get_seal2") {
      // The handle becomes available only after the seal, as the seal does only after the water,
      // so the fireplace is worked through in a fixed order.
      Input("spr_fireplace_dishhandle", true);
      Del({"gfx_fireplace_seal2", "spr_fireplace_seal_sh", "spr_inhouse_fireplace_seal"});
    } else {
      Del({"gfx_fireplace_dishhandle", "spr_fireplace_dishhandle_sh", "spr_inhouse_fireplace_handle"});
    }
    if (Done("get_seal2") && Done("get_dishhandle")) Del({"gzz_inhouse_fireplace"});
  } else if (e == "get_camera") {
    Del({"gfx_coffeetable_camera", "spr_coffeetable_camera_sh", "spr_inhouse_table_camera"});
    Input("obj_coffeetable_use_mosaic", true);
    Alpha("obj_coffeetable_use_mosaic", 1);
    BatteryInput();
  } else if (e == "get_gnomeshead") {
    Del({"gfx_coffeetable_gnomeshead", "spr_coffeetable_gnomeshead_sh", "spr_inhouse_table_gnome"});
    BatteryInput();
  } else if (e == "get_battery") {
    Del({"gfx_coffeetable_battery", "spr_inhouse_table_battery"});
    Off("gzz_inhouse_coffeetable");
  } else if (e == "get_brokengnome") {
    Del({"gfx_armchair_brokengnome", "spr_armchair_brokengnome_sh", "spr_inhouse_chair_gnome"});
    ArmchairGateRule();
  } else if (e == "get_spring") {
    // The seal lies behind the spring: it accepts input only after the spring is taken.
    Input("spr_armchair_seal1", true);
    Del({"gfx_armchair_spring", "spr_armchair_spring_sh", "spr_inhouse_chair_spring"});
    ArmchairGateRule();
  } else if (e == "get_seal1") {
    Del({"gfx_armchair_seal1", "spr_inhouse_chair_seal"});
    ArmchairGateRule();
  } else if (e == "get_holeybasket") {
    Del({"gfx_armchair_holeybasket", "spr_inhouse_chair_basket"});
    ArmchairGateRule();
  } else if (e == "get_seagull1") {
    Del({"gfx_armchair_seagull12", "spr_armchair_seagull12_sh", "spr_inhouse_chair_seagull"});
    ArmchairGateRule();
  } else if (e == "get_umbrella") {
    Del({"gfx_catscorner_umbrella", "spr_catscorner_umbrella_sh", "spr_inhouse_corner_umbrella"});
    CornerGateRule();
  } else if (e == "get_seagull2") {
    CornerGateRule();
    Del({"gfx_catscorner_seagull22", "spr_catscorner_seagull22_sh", "spr_inhouse_corner_seagull",
         "anm_catscorner_seagull_fall"});
  }
}

// Takes the item and leaves the close-up when it was the last one there. The tests include e
// itself, so they hold only if its event is done by the time Take returns true.
void rm_inhouse::TakeStep(const std::string& e) {
  if (!Take(e)) return;
  // The battery needs no further test, since BatteryInput releases it only after the rest of the
  // table is finished.
  bool empty = e == "get_battery";
  if (e == "get_umbrella" || e == "get_seagull2") empty = Done("get_umbrella") && Done("get_seagull2");
  if (e == "get_seal2" || e == "get_dishhandle") empty = Done("get_seal2") && Done("get_dishhandle");
  if (std::find(kArmchairTakes.begin(), kArmchairTakes.end(), e) != kArmchairTakes.end()) {
    empty = true;
    for (const char* other : kArmchairTakes) empty = empty && Done(other);
  }
  if (empty) CloseSubRoom();
}

// Reached by the player's click and also straight from KittenEnd and FoodEnd, which collect the
// half as soon as it has fallen. The position is set first because the flight starts from the
// sprite.
void rm_inhouse::get_seagull22() {
  // The half flies into the bar from where it fell.
  if (Exists("spr_catscorner_seagull22")) O("spr_catscorner_seagull22").SetPos(-199, 236);
  TakeStep("get_seagull2");
}

// ------------------------------------------------------------------------------ uses

void rm_inhouse::RegisterUses() {
  auto hint = [this](const ItemUse& u) { AddHint(u.element, "use", u.zz, GateOf(u.zz), u.place, u.item); };
  hint(kBucket);
  // In each of these pairs the first function removes the drop place and the second leaves the
  // scene as it looks after the use. Both have to work without the animation having played, so
  // they set final states.
  AddUse(
      kBucket.element,
      [this] {
        Del({kBucket.place, "vid_fireplace_fire"});
      },
      [this] {
        Input("spr_fireplace_seal2", true);
        Del({"vid_fireplace_use_bucket", "vid_inhouse_fire"});
      });

  hint(kMosaic);
  AddUse(
      kMosaic.element, [this] { Del({kMosaic.place}); },
      [this] {
        // The gate brings the mosaic back on later visits, when the first opening through OpenMg
        // is over.
        On("gzz_coffeetable_mmg");
        Alpha("spr_coffeetable_box_game", 1);
        Del({"anm_coffeetable_box_cover_touch"});
      });

  hint(kScrewdriver);
  AddUse(
      kScrewdriver.element,
      [this] {
        Del({kScrewdriver.place, "anm_coffeetable_battery_cover_touch"});
      },
      [this] {
        Del({"anm_coffeetable_use_screwdriver", "spr_inhouse_table_battery_cover"});
        BatteryInput();
      });
  // This comes on top of the puzzle's own subscriber to the same event, which opens the box; this
  // one only checks whether the battery may now be taken.
  Sub(
      coffeetable::kElement, [this] { BatteryInput(); }, kRoom);

  hint(kFlowerhandle);
  AddUse(
      kFlowerhandle.element, [this] { Del({kFlowerhandle.place}); },
      [this] {
        Del({"anm_armchair_box_touch", "spr_armchair_box_flower_sh", "spr_inhouse_chair_box_closed"});
        Alpha("spr_armchair_seagull12", 1);
        Input("spr_armchair_seagull12", true);
        Alpha("spr_armchair_box_cover_open", 1);
        Alpha("spr_inhouse_chair_box_open", 1);
      });

  hint(kKitten);
  AddUse(
      kKitten.element, [this] { Del({kKittenPlace}); },
      [this] {
        Input(kFoodPlace, true);
        Input(kFoodPlace2, true);
        Play("anm_catscorner_cat_blink_2");
        Play("anm_catscorner_kitten_play_1");
        Del({"anm_catscorner_cat_blink_1", "anm_catscorner_cat_touch_1", "anm_inhouse_cat_1"});
        // With the food already there, the eating scene replaces the playing one that was just set
        // up; its deletions remove the two animations started above.
        if (Done("use_catscannedfood")) return EatingScene();
        Play("anm_inhouse_cat_2");
        Alpha("spr_inhouse_corner_seagull", 0);
      });

  hint(kFood);
  AddUse(
      kFood.element,
      [this] {
        Del({kFoodPlace, kFoodPlace2});
      },
      [this] {
        // Jumps to a fixed frame in place of playing, so the animation stands where feeding leaves
        // it.
        if (Exists("anm_catscorner_use_cat_food")) O("anm_catscorner_use_cat_food").SetAlpha(1).SetFrame(169);
        Alpha("obj_inhouse_corner_bowl_food", 1);
        // Food put down before the kitten only fills the bowls. The kitten's own handler starts
        // the eating scene later, because it finds use_catscannedfood done.
        if (!Done("use_kitten")) return;
        EatingScene();
        // Undoes the alpha of 0 that the kitten's handler gave this sprite while there was no
        // food.
        Alpha("spr_inhouse_corner_seagull", 1);
      });
}

// The razor's two uses: one drop handler, phase keys numbered 1 (the armchair) and 2 (the
// street's bag), and the razor leaves the bar only with the second of them, in either order.
void rm_inhouse::RegisterRazor() {
  struct RazorUse {
    const char* element;
    const char* other;
    const char* room;
    const char* number;
    std::function<void()> beg, end;
  };
  const RazorUse uses[] = {
      {"use_razorhouse", "use_razorstreet", kRoom, "1", [this] { Del({"obj_armchair_use_razor"}); },
       [this] {
         Alpha("obj_armchair_after_razor", 1);
         Input("obj_armchair_after_razor", true);
         Del({"anm_armchair_spring_touch"});
       }},
      {"use_razorstreet", "use_razorhouse", kStreet, "2",
       [this] {
         Del({"obj_runawaysstuff_use_razor", "anm_runawaysstuff_touch_bag"});
       },
       [this] {
         Input("spr_runawaysstuff_opener", true);
         Input("obj_runawaysstuff_clk_unravelnote", true);
         if (Exists("anm_runawaysstuff_use_razor")) O("anm_runawaysstuff_use_razor").SetAlpha(1).SetFrame(210);
         Alpha("spr_street_rucksack_open", 1);
         Del({"spr_street_rucksack_closed"});
       }},
  };
  AddHint("use_razorhouse", "use", "zz_armchair", "gzz_inhouse_armchair", "obj_armchair_use_razor", kRazor);
  // Written out directly because this use belongs to the street: the record names kStreet as its
  // room, with that room's close-up and gate.
  game().hint["use_razorstreet"] = hint_record{"use", kStreet, "zz_runawaysstuff",           "gzz_street_runawaysstuff",
                                               "",    kRazor,  "obj_runawaysstuff_use_razor"};
  for (const RazorUse& u : uses) {
    const std::string other = u.other, key = std::string("use_razor_"), n = u.number;
    // Looks only at the other use. If the house is cut first, use_razorstreet is not done and the
    // razor stays; at the street's cut use_razorhouse is done and the razor goes. The reverse
    // order works the same way.
    auto inv = [this, other] {
      if (Done(other)) RemoveItem(kRazor);
    };
    // The event's own key carries all three phases, while the numbered keys let a live drop run
    // them apart: two before the animation and "end" after it.
    Sub(u.element, u.beg, u.room);
    Sub(u.element, inv, kInstant);
    Sub(u.element, u.end, u.room);
    Sub(key + "inv" + n, inv, u.room);
    Sub(key + "beg" + n, u.beg, u.room);
    Sub(key + "end" + n, u.end, u.room);
  }
}

// The common final state for both orders of kitten and food: whichever handler finds the other use
// done calls this. It also removes the animations of the earlier stages, which would otherwise
// show through.
void rm_inhouse::EatingScene() {
  Alpha("obj_catscorner_seagull22", 1);
  Input("obj_catscorner_seagull22", true);
  Alpha("obj_catscorner_cat_eat", 1);
  Play("anm_catscorner_kitten_eat");
  Play("anm_catscorner_cat_eat");
  Play("anm_inhouse_cat_eat");
  Del({"anm_catscorner_kitten_touch_1", "anm_catscorner_kitten_play_1", "anm_catscorner_cat_breath_1",
       "anm_catscorner_cat_blink_2", "spr_catscorner_bowls", "anm_inhouse_cat_2"});
}

// The decoration is hidden while the video plays and shown again before done(), so it is back when
// the use finishes. RoomAmbience then replaces the fire's sound.
void rm_inhouse::use_bucketwithwater(const rt::Pointer&) {
  if (Dropped(kBucket.item, GateOf(kBucket.zz), kBucket.zz, kBucket.place, !Done(kBucket.element)) != DropAt::Place)
    return;
  UseAction(
      kBucket.element, "aud_bucketwithwater",
      [this](rt::Callback done) {
        Alpha("anm_fireplace_decor", 0);
        if (Exists("vid_fireplace_use_bucket")) O("vid_fireplace_use_bucket").Attach("zz_fireplace").SetAlpha(1);
        PlayVideo("vid_fireplace_use_bucket", Safe([this, done] {
                    Alpha("anm_fireplace_decor", 1);
                    done();
                  }));
      },
      [this] { RoomAmbience(); });
}

// Calls its phases by hand in place of UseAction, because the use ends only when the pictures have
// scattered: OpenMg calls use_mosaic_end and releases the lock taken here.
void rm_inhouse::use_mosaic(const rt::Pointer&) {
  if (Dropped(kMosaic.item, GateOf(kMosaic.zz), kMosaic.zz, kMosaic.place,
              !Done(kMosaic.element) && Done("get_camera")) != DropAt::Place)
    return;
  cmn().CallEventHandler("use_mosaic_inv");
  cmn().CallEventHandler("use_mosaic_beg");
  cmn().Lock(1);
  Snd("aud_mosaicpart");
  // A plain wait: it ends even if the box's animation object went meanwhile.
  R().clock().After(0.3, Safe([this] {
                      // Must come before OpenMosaic: the puzzle treats itself as started only when
                      // this event is done, and its DrawScene depends on that.
                      cmn().SetEventDone("use_mosaic");
                      OpenMosaic();
                    }));
}

void rm_inhouse::OpenMosaic() { zz_coffeetable.OpenMg(); }

void rm_inhouse::Load() { zz_coffeetable.Load(); }

// Returns a pointer to the puzzle this room holds, so the caller must not delete it; any other key
// gives null.
minigame_table* rm_inhouse::MiniGame(const std::string& key) {
  return key == coffeetable::kZoom ? &zz_coffeetable : nullptr;
}

void rm_inhouse::use_screwdriver(const rt::Pointer&) {
  if (Dropped(kScrewdriver.item, GateOf(kScrewdriver.zz), kScrewdriver.zz, kScrewdriver.place,
              !Done(kScrewdriver.element)) != DropAt::Place)
    return;
  UseAction(kScrewdriver.element, "aud_screwdriwer",
            [this](rt::Callback done) { Play("anm_coffeetable_use_screwdriver", done); });
}

// First brings up the flower for 0.3 seconds and holds it until 0.6, then fades the closed box out
// and the open cover in.
void rm_inhouse::use_flowerhandle(const rt::Pointer&) {
  if (Dropped(kFlowerhandle.item, GateOf(kFlowerhandle.zz), kFlowerhandle.zz, kFlowerhandle.place,
              !Done(kFlowerhandle.element)) != DropAt::Place)
    return;
  UseAction(kFlowerhandle.element, "aud_flowerhandle", [this](rt::Callback done) {
    Keys("spr_armchair_box_flower_sh", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
           // The first of the three fades to end ends the use, once.
           auto ended = std::make_shared<bool>(false);
           auto end = Safe([ended, done] {
             if (*ended) return;
             *ended = true;
             done();
           });
           Fade("anm_armchair_box_touch", 1, 0, 0.5, end);
           Fade("spr_armchair_box_flower_sh", 1, 0, 0.5, end);
           Fade("spr_armchair_box_cover_open", 0, 1, 0.5, end);
         }));
  });
}

// ------------------------------------------------------------------------------ the razor

void rm_inhouse::use_razor(const rt::Pointer&) {
  const bool zoomed = !Subroom().empty();
  if (!zoomed && cmn().ApplyObj(kRazor, "gzz_inhouse_armchair")) return cmn().GotoSubRoom("zz_armchair");
  if (!Done("use_razorhouse") && cmn().ApplyObj(kRazor, "obj_armchair_use_razor")) {
    // With the cloth still on, the drop first pulls it away; the argument 2 tells
    // clk_armchaircover to go on into the cut.
    if (!Done("clk_armchaircover")) return clk_armchaircover(2);
    cmn().Lock(1);
    return use_razorinhouse_end();
  }
  if (!zoomed && cmn().ApplyObj(kRazor, "gzz_street_runawaysstuff")) return cmn().GotoSubRoom("zz_runawaysstuff");
  // The bag can be cut only after the matches and the gun are taken, so an earlier drop there
  // falls through to the tests below.
  if (!Done("use_razorstreet") && Done("get_matches") && Done("get_gun") &&
      cmn().ApplyObj(kRazor, "obj_runawaysstuff_use_razor")) {
    // Called before use_razorstreet is marked: the decision to remove the razor rests on the
    // house's event alone.
    cmn().CallEventHandler("use_razor_inv2", std::string(kStreet));
    cmn().CallEventHandler("use_razor_beg2", std::string(kStreet));
    cmn().Lock(1);
    Snd("assets/levels/level1/rm_street/audio/aud_blade_2");
    Play("anm_runawaysstuff_use_razor", [this] {
      cmn().Lock(0);
      cmn().SetEventDone("use_razorstreet");
      cmn().CallEventHandler("use_razor_end2", std::string(kStreet));
    });
    return;
  }
  if (!Done("use_prunersboat") && cmn().ApplyObj(kRazor, "obj_oldboat_use_pruners")) {
    cmn().Lock(1);
    Snd(SharedAudio("aud_wrong"));
    cmn().ShowBbt("oldboat_razor_wrongapply");
    // A plain wait: the place may go meanwhile, the lock must not stay.
    R().clock().After(0.3, Safe([this] { cmn().Lock(0); }));
    return;
  }
  cmn().WrongApply();
}

// Expects the caller to have locked input and releases it when the cut ends. The "end" phase
// deletes the spring's animation object, so it has to wait for the sequence playing on that same
// object.
void rm_inhouse::use_razorinhouse_end() {
  cmn().CallEventHandler("use_razor_inv1", std::string(kRoom));
  cmn().CallEventHandler("use_razor_beg1", std::string(kRoom));
  Snd("aud_blade_1");
  Sequence(kSpringAnim, kRazorCut, [this] {
    cmn().Lock(0);
    cmn().SetEventDone("use_razorhouse");
    cmn().CallEventHandler("use_razor_end1", std::string(kRoom));
  });
}

// ------------------------------------------------------------------------------ the cats

void rm_inhouse::use_kitten(const rt::Pointer&) {
  std::optional<std::string> button;
  if (auto* impl = Mod<common_impl>("common_impl")) button = impl->CheckScrollSubroomHintPos(kCorner, 2, kKittenPlace);
  if (Subroom() == kCorner && button && !Done(kKitten.element)) {
    // The kitten's place is scrolled out of view: the comet shows the way.
    if (auto* impl = Mod<common_impl>("common_impl")) impl->HintShowPlace(*button);
    return cmn().WrongApply();
  }
  if (Dropped(kKitten.item, GateOf(kKitten.zz), kKitten.zz, kKitten.place, !Done(kKitten.element)) != DropAt::Place)
    return;
  UseAction(
      kKitten.element, "aud_use_kitten",
      [this](rt::Callback done) {
        Fade("anm_catscorner_kitten_play_1", 0, 1, 0.5);
        Fade("obj_catscorner_seagull22", 1, 0, 0.5, Safe([this, done] {
               Play("anm_catscorner_kitten_play_1");
               Keys("anm_catscorner_cat_blink_1", rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}, {0.6, 0, {0}}});
               Fade("anm_catscorner_cat_blink_2", 0, 1, 0.3);
               // Waits out the cat's change of pose, whose keys run to 0.6, before the use is
               // ended or the cats start to eat.
               R().clock().After(0.6, Safe([this, done] {
                                   if (!Done("use_catscannedfood")) return done();
                                   // The eating takes place at the bowls, so the corner is
                                   // scrolled there first; without common_impl the scene simply
                                   // plays where it is.
                                   auto* impl = Mod<common_impl>("common_impl");
                                   if (!impl) return CatsEat(done);
                                   impl->ScrollSubroom(Safe([this, done] { CatsEat(done); }));
                                 }));
             }));
      },
      [this] { KittenEnd(); });
}

// Without food the corner just changes to the kitten's sound. With food the seagull half has
// fallen by now, so it is taken at once and the room's ambience returns.
void rm_inhouse::KittenEnd() {
  cmn().PlayAudio("mus", SharedAudio("aud_pizz_mus"));
  if (!Done("use_catscannedfood")) return cmn().PlayAudio("env", std::string(kAudio) + "aud_kitten_env", true);
  get_seagull22();
  RoomAmbience();
}

void rm_inhouse::use_catscannedfood(const rt::Pointer&) {
  std::optional<std::string> button;
  if (auto* impl = Mod<common_impl>("common_impl")) button = impl->CheckScrollSubroomHintPos(kCorner, 2, kFoodPlace);
  if (Subroom() == kCorner && button && !Done(kFood.element)) {
    // The bowls lie out of view: a drop anywhere in the corner scrolls there and feeds the cats.
    cmn().CallEventHandler("use_catscannedfood_inv");
    auto* impl = Mod<common_impl>("common_impl");
    if (!impl) return use_catscannedfood_end();
    return impl->ScrollSubroom(Safe([this] { use_catscannedfood_end(); }));
  }
  if (Dropped(kFood.item, GateOf(kFood.zz), kFood.zz, kFood.place, !Done(kFood.element)) != DropAt::Place) return;
  cmn().CallEventHandler("use_catscannedfood_inv");
  use_catscannedfood_end();
}

// Both ways into the feeding meet here, each having called the "inv" phase already. Input stays
// locked through the food animation and, with the kitten present, through the cats' meal, until
// FoodEnd.
void rm_inhouse::use_catscannedfood_end() {
  cmn().CallEventHandler("use_catscannedfood_beg", std::string(kRoom));
  cmn().Lock(1);
  Snd("aud_catfood");
  Play("anm_catscorner_use_cat_food", [this] {
    if (Done("use_kitten")) return CatsEat([this] { FoodEnd(); });
    FoodEnd();
  });
}

// Marks the event before calling the "end" handlers. With no kitten yet it stops there, and the
// seagull half is left for KittenEnd to collect.
void rm_inhouse::FoodEnd() {
  cmn().Lock(0);
  cmn().SetEventDone("use_catscannedfood");
  cmn().CallEventHandler("use_catscannedfood_end", std::string(kRoom));
  if (!Done("use_kitten")) return;
  get_seagull22();
  RoomAmbience();
}

// Fades the waiting cat and the bowls out for 0.5 seconds, then plays three animations together.
// Only the falling seagull carries `then`, so the step goes on when the half is down, whatever the
// cats are doing.
void rm_inhouse::CatsEat(std::function<void()> then) {
  Snd("aud_catjump");
  Fade("anm_catscorner_cat_breath_1", 1, 0, 0.5);
  Fade("obj_catscorner_cat_eat", 0, 1, 0.5);
  Fade("spr_catscorner_bowls", 1, 0, 0.5);
  R().clock().After(0.5, Safe([this, then] {
                      Play("anm_catscorner_kitten_eat");
                      Play("anm_catscorner_cat_eat");
                      Play("anm_catscorner_seagull_fall", then);
                    }));
}

// ------------------------------------------------------------------------------ clicks

void rm_inhouse::clk_armchaircover_scene(const rt::Pointer& p) {
  // An object without the number counts as 1, a plain click that only removes the cloth.
  clk_armchaircover(static_cast<int>(rt::Num(O(p.object).Data("n"), 1)));
}

void rm_inhouse::clk_armchaircover(int from) {
  // The razor's drop goes on into the cut under the same lock.
  ClickAction(
      "clk_armchaircover", "aud_armchair_cover",
      [this](rt::Callback done) { Fade("spr_armchair_cloth", 1, 0, 0.5, done); },
      [this, from] {
        // Only the razor's call goes further. Its cut has to start after the cover event is
        // finished, which is why it sits in this last callback and not in the fade.
        if (from == 1) return;
        cmn().Lock(1);
        use_razorinhouse_end();
      });
}

void rm_inhouse::clk_cameravideo() {
  ClickAction(
      "clk_cameravideo", "",
      [this](rt::Callback done) {
        cmn().ShowDlgBbt("father_appeal_voc_1");
        if (Exists("vid_coffeetable_camera")) O("vid_coffeetable_camera").Attach("zz_coffeetable").SetAlpha(1);
        cmn().PlayAudio("mus", std::string(kAudio) + "aud_father_1_appeal_mus");
        cmn().PlayAudio("voc", std::string(kAudio) + "aud_father_1_appeal_voc");
        // Runs when the video ends: the subtitle bar is hidden before the next text appears, and
        // done() comes last, so the camera turns into a take only after all this.
        PlayVideo("vid_coffeetable_camera", Safe([this, done] {
                    if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
                    cmn().ShowBbt("after_father1_vid");
                    cmn().PlayAudio("mus", SharedAudio("aud_tarn8_7_mus"));
                    done();
                  }));
      },
      [this] {
        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
      });
}

// The first click unfolds the paper, shows the note after the 0.5 second fade and marks the event
// through ClickAction; later clicks show the note directly, without animation or music.
void rm_inhouse::show_note() {
  if (Done("clk_armchairnote")) return cmn().ShowNote("spr_armchair_note");
  ClickAction("clk_armchairnote", "", [this](rt::Callback done) {
    Fade("obj_armchair_paper_1", 1, 0, 0.5);
    Fade("spr_armchair_paper_2", 0, 1, 0.5, Safe([this, done] {
           cmn().ShowNote("spr_armchair_note");
           cmn().PlayAudio("mus", SharedAudio("aud_tarn8_5_mus"));
           done();
         }));
  });
}

// ------------------------------------------------------------------------------ touch places

void rm_inhouse::TouchSwap(const std::string& bbt, const std::string& sound, const std::string& anim,
                           const std::string& still) {
  // Once the use it points at is done its place is gone: nothing to hint at.
  if (!Exists(bbt)) return;
  Touch(sound, bbt, anim, [this, anim, still](rt::Callback done) {
    if (Exists(still)) {
      O(still).SetAlpha(0);
      R().clock().StopSequence(still);
    }
    Play(anim, [this, anim, still, done] {
      Alpha(anim, 0);
      // Tested again because the idle object can be deleted while the reaction plays, as the
      // kitten's use does with the cat's.
      if (Exists(still)) Play(still);
      done();
    });
  });
}

// Like the other touches, it reacts only while the place it hints at exists; the use deletes that
// place, and the box then stays still.
void rm_inhouse::touch_box() {
  if (!Exists(kFlowerhandle.place)) return;
  Touch("aud_xx_boxcover", kFlowerhandle.place, "anm_armchair_box_touch");
}
void rm_inhouse::touch_spring() {
  if (!Exists("obj_armchair_use_razor")) return;
  // The spring's animation holds the cut too: the touch names its own frames.
  Touch("aud_xx_spring", "obj_armchair_use_razor", kSpringAnim,
        [this](rt::Callback done) { Sequence(kSpringAnim, kSpringTouch, std::move(done)); });
}
void rm_inhouse::touch_gnome_box() {
  if (!Exists(kMosaic.place)) return;
  Touch("aud_xx_wood_box", kMosaic.place, "anm_coffeetable_box_cover_touch");
}
void rm_inhouse::touch_rabbit() {
  if (!Exists(kScrewdriver.place)) return;
  Touch("aud_xx_toy", kScrewdriver.place, "anm_coffeetable_battery_cover_touch");
}
void rm_inhouse::touch_cat() {
  TouchSwap(kKittenPlace, "aud_xx_cat", "anm_catscorner_cat_touch_1", "anm_catscorner_cat_blink_1");
}

void rm_inhouse::touch_kitten_scene(const rt::Pointer& p) {
  touch_kitten(static_cast<int>(rt::Num(O(p.object).Data("n"))));
}

// The number 1 only shows the food's hint text, while any other number also plays the kitten's
// reaction. Both stop once the food has been used and its place is gone.
void rm_inhouse::touch_kitten(int n) {
  if (n != 1)
    return TouchSwap(kFoodPlace, "aud_clk_kitten", "anm_catscorner_kitten_touch_1", "anm_catscorner_kitten_play_1");
  if (Exists(kFoodPlace)) cmn().ShowBbt(kFoodPlace);
}

}  // namespace game
