/*
 * Works through named events: Init registers the handlers that change the scene for a take, a use
 * or the first click, while the bound methods check that the action may run and play its animation
 * or video. The table kTakes drives the takes, and the same element names tie hints, inventory,
 * clean-up and the Done checks together. Later steps test earlier done flags: the amulet comes
 * before the paper, and the paper before the code lock accepts a button. The first-click event
 * gives the close-up gates their press and release handlers. The lock is a member object that gets
 * its load, draw, check and button calls from here.
 */
#include "game/levels/level1/rm_fishermanshouse/rm_fishermanshouse.h"

#include <array>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/rm_fishermanshouse/audio/";
constexpr const char* kTableGate = "gzz_fishermanshouse_table";
constexpr const char* kPictureGate = "gzz_fishermanshouse_picture";
constexpr const char* kKitGate = "gzz_fishermanshouse_firstaidkit";
constexpr const char* kHoGate = "gho_fishermanshouse_inpicture";
constexpr const char* kFirstClick = "obj_fishermanshouse_firstclick";

// One row per item to take. The element is the event name as well as the name passed to Done, so
// it must match the strings used in TakeAt, TakeCleanup and kEmpties.
struct TakeRow {
  const char* element;
  const char* get_obj;  // the sprite that flies into the inventory
  const char* zz;
  const char* gate;
  const char* item;
  // Rows with fewer than five names leave the rest null, and TakeCleanup skips the nulls.
  std::array<const char*, 5> deletes;  // its graphic, shadows and room-view mirror
};
constexpr std::array<TakeRow, 7> kTakes = {{
    {"get_slingshot",
     "spr_table_slingshot",
     "zz_table",
     kTableGate,
     "inv_slingshot",
     {"gfx_table_slingshot", "spr_table_slingshot_sh", "spr_fishermanshouse_table_slingshot"}},
    {"get_fish",
     "spr_table_fish",
     "zz_table",
     kTableGate,
     "inv_fish",
     {"gfx_table_fish", "spr_table_fish_sh", "spr_fishermanshouse_table_fish"}},
    {"get_lemon",
     "spr_table_lemon",
     "zz_table",
     kTableGate,
     "inv_lemon",
     {"gfx_table_lemon", "spr_table_lemon_sh", "spr_fishermanshouse_table_lemon"}},
    {"get_berries",
     "spr_picture_berries",
     "zz_picture",
     kPictureGate,
     "inv_berries",
     {"gfx_picture_berries", "spr_picture_berries_sh", "spr_picture_berries_sh2", "spr_picture_berries_sh4",
      "spr_fishermanshouse_picture_berries"}},
    {"get_repellentspray",
     "spr_firstaidkit_repellentspray",
     "zz_firstaidkit",
     kKitGate,
     "inv_repellentspray",
     {"gfx_firstaidkit_repellentspray", "spr_firstaidkit_repellentspray_sh", "spr_fishermanshouse_first_spray"}},
    {"get_gear1",
     "spr_firstaidkit_gear14",
     "zz_firstaidkit",
     kKitGate,
     "inv_gear",
     {"gfx_firstaidkit_gear14", "spr_firstaidkit_gear14_sh", "spr_fishermanshouse_first_gear1"}},
    {"get_gear3",
     "spr_firstaidkit_gear34",
     "zz_firstaidkit",
     kKitGate,
     "inv_gear",
     {"gfx_firstaidkit_gear34", "spr_firstaidkit_gear34_sh", "spr_fishermanshouse_first_gear3"}},
}};

// Compares by text, because element is a std::string. A name that is in no row falls through to
// the first row, the slingshot, so callers should pass only names from kTakes.
const TakeRow& FindTake(const std::string& element) {
  for (const TakeRow& t : kTakes)
    if (element == t.element) return t;
  return kTakes[0];
}

// The close-up that a take empties closes with it: the table with its fish and lemon, the kit
// with its three items; the slingshot and the berries never close theirs.
constexpr std::array<std::array<const char*, 3>, 2> kEmpties = {{
    {"get_fish", "get_lemon", nullptr},
    {"get_repellentspray", "get_gear1", "get_gear3"},
}};
}  // namespace

rm_fishermanshouse::rm_fishermanshouse() : level1_room(kRoom, kAudio), zz_firstaidkit_(*this) {}

void rm_fishermanshouse::Bind(rt::Bindings& b) {
  b.Add("get_slingshot", &rm_fishermanshouse::get_slingshot);
  b.Add("get_fish", &rm_fishermanshouse::get_fish);
  b.Add("get_lemon", &rm_fishermanshouse::get_lemon);
  b.Add("get_berries", &rm_fishermanshouse::get_berries);
  b.Add("get_repellentspray", &rm_fishermanshouse::get_repellentspray);
  // The two gear bindings carry the sprite numbers 14 and 34, but the methods take the elements
  // get_gear1 and get_gear3, which are the names the done flags and kTakes use.
  b.Add("get_gear14", &rm_fishermanshouse::get_gear14);
  b.Add("get_gear34", &rm_fishermanshouse::get_gear34);
  b.Add("use_dishhandle", &rm_fishermanshouse::use_dishhandle);
  b.Add("use_woodenfigurine", &rm_fishermanshouse::use_woodenfigurine);
  b.Add("use_amuletcaduceus", &rm_fishermanshouse::use_amuletcaduceus);
  b.Add("use_paperwithhint", &rm_fishermanshouse::use_paperwithhint);
  b.Add("clk_fishermanshousefirst", &rm_fishermanshouse::clk_fishermanshousefirst);
  b.Add("touch_firstid", &rm_fishermanshouse::touch_firstid);
  b.Add("touch_dish", &rm_fishermanshouse::touch_dish);
  b.Add("open_table_note", &rm_fishermanshouse::open_table_note);
  b.Add("hide_table_note", &rm_fishermanshouse::hide_table_note);
  b.Add("get_collectable", &rm_fishermanshouse::get_collectable);
  b.Add("PushButton", &rm_fishermanshouse::PushButton);
}

// ------------------------------------------------------------------------------ life

void rm_fishermanshouse::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  // Leaving the table also hides its note, so the note does not stay up over the room.
  sub->Define("zz_table").Close = Safe([this] { cmn().HideNote(0); });
  subroom_table& picture = sub->Define("zz_picture");
  // The picture has its own background sound only until the figurine is used.
  picture.PreOpen = Safe([this] {
    if (!Done("use_woodenfigurine")) cmn().PlayAudio("env", kPictureEnv, true);
  });
  picture.PreClose = Safe([this] {
    // After the figurine is used there is nothing to restore here: use_woodenfigurine switches
    // back to the room's sound itself before it closes the close-up.
    if (Done("use_woodenfigurine")) return;
    cmn().StopAllEnv(kEnv);
    cmn().PlayAudio("env", kEnv, true);
  });
  subroom_table& kit = sub->Define("zz_firstaidkit");
  // True while the code can be entered: the paper is in place and the lock is not yet won. It is
  // evaluated at each opening, not once at Init.
  auto entering = [this] { return Done("use_paperwithhint") && !Done(firstaidkit_lock::kElement); };
  kit.PreOpen = Safe([this, entering] {
    if (entering()) zz_firstaidkit_.DrawScene();
  });
  // Matters only for a state that already holds four entries; with fewer, CheckWin returns without
  // doing anything.
  kit.Open = Safe([this, entering] {
    if (entering()) zz_firstaidkit_.CheckWin(std::nullopt);
  });
}

void rm_fishermanshouse::Init() {
  Init_Subroom();
  zz_firstaidkit_.Init_firstaidkit();
  first_click_running_ = false;
  InitTakes();
  InitUses();

  // The gates get their press and release handlers here and not in Init, so they do not react
  // through these handlers before the first click's event has run.
  AddClick("clk_fishermanshousefirst", [this] {
    struct GateRow {
      const char* gate;
      const char* sender;
      const char* zz;
    };
    for (const GateRow& g : {GateRow{kTableGate, "fishermanshouse_table", "zz_table"},
                             GateRow{kPictureGate, "fishermanshouse_picture", "zz_picture"},
                             GateRow{kKitGate, "fishermanshouse_firstaidkit", "zz_firstaidkit"}}) {
      // A gate may be gone already: the picture's is deleted when the figurine is used, the kit's
      // when its three items are taken.
      if (!R().scene().Exists(g.gate)) continue;
      // The handlers outlive this loop and its temporary rows, so they capture their own string
      // copies instead of the row.
      const std::string sender = g.sender, zz = g.zz;
      O(g.gate).SetHandler(rt::InputEvent::Press,
                           SafeHandler([this, sender](const rt::Pointer&) { cmn().GotoSubRoomMDown(sender); }));
      O(g.gate).SetHandler(rt::InputEvent::Release,
                           SafeHandler([this, sender, zz](const rt::Pointer&) { cmn().GotoSubRoomMUp(sender, zz); }));
    }
    // The first-click object has done its work once the gates respond, so it is removed.
    R().scene().Delete(kFirstClick);
  });

  cmn().AddSubscriber("opn_fishermanshouse", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(5);
                      }));

  // The items used here take their drops here, whichever scene declared them.
  BindDrop("inv_amuletcaduceus", [this] { use_amuletcaduceus(); });
  BindDrop("inv_paperwithhint", [this] { use_paperwithhint(); });
  BindDrop("inv_woodenfigurine", [this] { use_woodenfigurine(); });
  BindDrop("inv_dishhandle", [this] { use_dishhandle(); });
}

void rm_fishermanshouse::InitTakes() {
  // Each element gets two subscribers: this first one deals with the inventory, hint lights and
  // map, the second, registered with kRoom, removes the item's sprites from this room.
  for (const TakeRow& t : kTakes) {
    const std::string element = t.element, item = t.item, from = t.get_obj;
    AddHint(element, "get", t.zz, t.gate, t.get_obj);
    cmn().AddSubscriber(element, Safe([this, element, item, from] {
                          // The slingshot is added as a complex item and returns early, so none of
                          // the steps below apply to it.
                          if (element == "get_slingshot") {
                            if (auto* impl = Mod<common_impl>("common_impl")) impl->InventoryComplexItemAdd(item, from);
                            return;
                          }
                          // Both gears go into the same inventory item, inv_gear. The count out of
                          // 4 is reported in AddItem's callback and not straight after the call.
                          if (element == "get_gear1" || element == "get_gear3") {
                            AddItem(item, from, Safe([this] { cmn().GetMultyObject("gear", 4); }));
                          } else {
                            AddItem(item, from);
                          }
                          // A take can light the star on another item: the lemon lights the
                          // mysterious paper's, the berries light the slingshot's.
                          if (element == "get_lemon") Alpha("inv_mysteriouspaper_star_light", 1);
                          if (element == "get_berries") Alpha("inv_slingshot_star_light", 1);
                          if (element == "get_repellentspray" || element == "get_gear1" || element == "get_gear3")
                            MapTask();
                        }));
    cmn().AddSubscriber(element, Safe([this, element] { TakeCleanup(element); }), kRoom);
  }
}

void rm_fishermanshouse::TakeCleanup(const std::string& element) {
  for (const char* n : FindTake(element).deletes)
    if (n) R().scene().Delete(n);
  // The element's own flag must already be set when this runs, or the last take would not switch
  // the gate off. With the fish taken first, get_lemon is not done and the gate stays; the lemon
  // then finds both flags set and turns it off.
  if ((element == "get_fish" || element == "get_lemon") && Done("get_fish") && Done("get_lemon") &&
      R().scene().Exists(kTableGate))
    O(kTableGate).SetActive(false).SetVisible(false);
  // The gate names are compared as text, through a std::string, not as pointers. The test on the
  // gate limits the deletion to takes from the kit, so a late take elsewhere does not repeat it.
  if (Done("get_repellentspray") && Done("get_gear1") && Done("get_gear3") &&
      FindTake(element).gate == std::string(kKitGate))
    R().scene().Delete(kKitGate);
}

void rm_fishermanshouse::InitUses() {
  // Builds the inventory name by cutting the four characters "use_" from the element:
  // use_dishhandle becomes inv_dishhandle. An element passed here must therefore start with that
  // prefix.
  auto use_hint = [this](const char* element, const char* zz, const char* gate, const char* place) {
    AddHint(element, "use", zz, gate, place, "inv_" + std::string(element).substr(4));
  };

  use_hint("use_dishhandle", "zz_table", kTableGate, "obj_table_use_dishhandle");
  // The uses below share one pattern: the first handler removes the drop place, the second puts
  // the scene into its final state. That final state must agree with where the fades in the
  // matching use method end, or the picture would jump.
  AddUse(
      "use_dishhandle",
      [this] {
        Del({"obj_table_use_dishhandle", "anm_table_dish_touch"});
      },
      [this] {
        // Running animations are stopped before the alpha is set, so a fade still in progress
        // cannot overwrite the final value.
        if (R().scene().Exists("obj_table_box_open")) O("obj_table_box_open").StopAnims().SetInput(true).SetAlpha(1);
        Alpha("spr_fishermanshouse_table_box_open", 1);
        Del({"spr_table_box_closed", "spr_fishermanshouse_table_box_closed"});
      });

  use_hint("use_woodenfigurine", "zz_picture", kPictureGate, "obj_picture_use_woodenfigurine");
  AddUse(
      "use_woodenfigurine", [this] { Del({"obj_picture_use_woodenfigurine"}); },
      [this] {
        // The hidden-object gate takes over from the picture's close-up gate, which is deleted two
        // lines below along with both water videos.
        if (R().scene().Exists(kHoGate)) O(kHoGate).SetInput(true).SetVisible(true).SetActive(true);
        Alpha("spr_fishermanshouse_picture_figurine", 1);
        Del({"vid_picture_water", kPictureGate, "vid_fishermanshouse_water_picture"});
      });

  use_hint("use_amuletcaduceus", "zz_firstaidkit", kKitGate, "obj_firstaidkit_use_amuletcaduceus");
  AddUse(
      "use_amuletcaduceus", [this] { Del({"obj_firstaidkit_use_amuletcaduceus"}); },
      [this] {
        Alpha("spr_firstaidkit_open_lock", 1);
        // The paper's drop place takes input only from here on, which matches the condition in
        // use_paperwithhint that the amulet is done.
        Input("obj_firstaidkit_use_paperwithhint", true);
        Alpha("spr_fishermanshouse_first_panel", 1);
        Del({"anm_firstaidkit_door_idle", "anm_firstaidkit_door_open"});
      });

  use_hint("use_paperwithhint", "zz_firstaidkit", kKitGate, "obj_firstaidkit_use_paperwithhint");
  AddUse(
      "use_paperwithhint", [this] { Del({"obj_firstaidkit_use_paperwithhint"}); },
      [this] {
        Alpha("spr_firstaidkit_paper_hint", 1);
        // Switches the keypad's input on; the lock's PushButton tests the use_paperwithhint flag
        // as well.
        Input("obj_firstaidkit_game", true);
        Alpha("spr_fishermanshouse_first_paper", 1);
      });
}

// The lock is the part of this room with a saved state beyond done flags, so it checks its own
// record here.
void rm_fishermanshouse::Load() { zz_firstaidkit_.Load(); }

void rm_fishermanshouse::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv, true);
  // The hidden-object progress is stored per program type, with "std" used when no current type is
  // set.
  const std::string type = prg().current.value_or("std");
  const rt::Value& stage = rt::At(rt::At(rt::At(rt::At(State(), "progress"), type), "win_inpicture"), "stage");
  // The hole shows only when stage is a non-empty array whose first element reads as 2; anything
  // else leaves the sprite as it is.
  if (stage.is_array() && !stage.empty() && rt::ReadInt(stage[0]) == 2) Alpha("spr_fishermanshouse_ho_hole", 1);
  if (cmn().IsCollectableAvailible(3)) AnimMorphObject();
}

void rm_fishermanshouse::Open() { opn_fishermanshouse(); }

void rm_fishermanshouse::opn_fishermanshouse() {
  // Open calls this on every entry, so the done flag limits the text, the music and the task
  // display to the first visit.
  if (Done("opn_fishermanshouse")) return;
  cmn().SetEventDone("opn_fishermanshouse");
  // The event handler comes before ShowGlobalTask, because the subscriber added in Init sets the
  // current global task to 5.
  cmn().CallEventHandler("opn_fishermanshouse");
  cmn().ShowBbt("fishermanshouse_open");
  cmn().PlayAudio("mus", "assets/levels/common/audio/aud_fishermanhouse");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
}

// ------------------------------------------------------------------------------ takes

void rm_fishermanshouse::TakeAt(const std::string& element) {
  // A refused take stops here, so it cannot close the close-up.
  if (!Take(element)) return;
  for (const auto& group : kEmpties) {
    // The close-up closes when the element belongs to the group and the whole group is done.
    // Taking the lemon after the fish gives mine and empty both true for the first group; the
    // slingshot is in neither group, so mine stays false. Take must have set the element's flag by
    // now.
    bool mine = false, empty = true;
    for (const char* e : group) {
      if (!e) continue;
      mine = mine || element == e;
      empty = empty && Done(e);
    }
    if (mine && empty) CloseSubRoom();
  }
}

void rm_fishermanshouse::get_berries() {
  // Goes round TakeAt because the berries empty no close-up; the rating request follows only a
  // take that succeeded.
  if (!Take("get_berries")) return;
  R().device().RatingRequest();
}

// ------------------------------------------------------------------------------ uses

void rm_fishermanshouse::Alphas(const std::string& obj, std::vector<std::pair<double, double>> keys,
                                rt::Callback done) {
  // Turns each {time, value} pair into a key with a single component, since alpha is one number.
  std::vector<rt::Key> k;
  for (const auto& [t, v] : keys) k.push_back(rt::Key{t, 0, {v}});
  Keys(obj, rt::Prop::Alpha, std::move(k), std::move(done));
}

void rm_fishermanshouse::use_dishhandle() {
  // Anything but a drop on the place itself ends here: a drop on the gate or elsewhere has been
  // dealt with by Dropped.
  if (Dropped("inv_dishhandle", kTableGate, "zz_table", "obj_table_use_dishhandle", !Done("use_dishhandle")) !=
      DropAt::Place)
    return;
  UseAction("use_dishhandle", "aud_dishhandle", [this](rt::Callback end) {
    // The handle fades in until 0.3 and holds until 0.6, then the open box fades in over 0.5 while
    // the closed one fades out, 1.1 in all. Only the last fade carries end, so the use finishes
    // once; a new step must pass end on, or the use would not finish.
    Alphas("spr_table_box_handle_sh", {{0, 0}, {0.3, 1}});
    Alphas("spr_table_box_handle", {{0, 0}, {0.3, 1}, {0.6, 1}}, Safe([this, end] {
             Alphas("obj_table_box_open", {{0, 0}, {0.5, 1}});
             Alphas("spr_table_box_closed", {{0, 1}, {0.5, 0}}, end);
           }));
  });
}

void rm_fishermanshouse::use_woodenfigurine() {
  if (Dropped("inv_woodenfigurine", kPictureGate, "zz_picture", "obj_picture_use_woodenfigurine",
              !Done("use_woodenfigurine")) != DropAt::Place)
    return;
  UseAction(
      "use_woodenfigurine", "aud_woodenfigurine",
      [this](rt::Callback end) {
        Alphas("spr_picture_figurine", {{0, 0}, {0.3, 1}, {0.6, 1}}, Safe([this, end] {
                 Alphas("vid_picture_water", {{0, 1}, {0.5, 0}}, end);
               }));
      },
      [this] {
        // Runs after the use: the room's sound returns and the close-up closes, as the picture's
        // gate no longer exists by its end handler.
        cmn().StopAllEnv(kEnv);
        cmn().PlayAudio("env", kEnv, true);
        CloseSubRoom();
      });
}

void rm_fishermanshouse::use_amuletcaduceus() {
  if (Dropped("inv_amuletcaduceus", kKitGate, "zz_firstaidkit", "obj_firstaidkit_use_amuletcaduceus",
              !Done("use_amuletcaduceus")) != DropAt::Place)
    return;
  UseAction("use_amuletcaduceus", "aud_ambryamulet", [this](rt::Callback end) {
    Alphas("spr_firstaidkit_amulet", {{0, 0}, {0.3, 1}, {0.6, 1}}, Safe([this, end] {
             // The idle door is swapped for the opening animation in one step; when that sequence
             // ends it fades out while the open panel fades in, and that last fade carries end.
             Alpha("anm_firstaidkit_door_idle", 0);
             Alpha("anm_firstaidkit_door_open", 1);
             Sequence("anm_firstaidkit_door_open", Safe([this, end] {
                        Alphas("anm_firstaidkit_door_open", {{0, 1}, {0.5, 0}});
                        Alphas("spr_firstaidkit_open_lock", {{0, 0}, {0.5, 1}}, end);
                      }));
           }));
  });
}

void rm_fishermanshouse::use_paperwithhint() {
  if (Dropped("inv_paperwithhint", kKitGate, "zz_firstaidkit", "obj_firstaidkit_use_paperwithhint",
              Done("use_amuletcaduceus") && !Done("use_paperwithhint")) != DropAt::Place)
    return;
  UseAction("use_paperwithhint", "aud_code", [this](rt::Callback end) {
    Alphas("spr_firstaidkit_paper_hint", {{0, 0}, {0.5, 1}}, end);
  });
}

// ------------------------------------------------------------------------------ clicks

void rm_fishermanshouse::clk_fishermanshousefirst() {
  // One video: a second click while it plays is not a second first click.
  if (Done("clk_fishermanshousefirst") || first_click_running_) return;
  // The done flag is set only when the video ends, so this flag covers the time in between; the
  // callback clears it.
  first_click_running_ = true;
  cmn().PlayFullscreenVideo("assets/levels/level1/rm_fishermanshouse/vid_3_water_vision", Safe([this] {
                              first_click_running_ = false;
                              cmn().SetEventDone("clk_fishermanshousefirst");
                              // This event runs the subscriber from Init that makes the close-up
                              // gates respond, so the room opens up only after the video.
                              cmn().CallEventHandler("clk_fishermanshousefirst");
                              cmn().ShowBbt("fishermanshouse_after_watervision_vid");
                              cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_11_mus");
                            }),
                            std::string(kAudio) + "aud_3_water_vision_mus");
}

void rm_fishermanshouse::touch_firstid() {
  Touch("aud_xx_ambry", "obj_firstaidkit_use_amuletcaduceus", "anm_firstaidkit_door_idle");
}

void rm_fishermanshouse::touch_dish() { Touch("aud_xx_dish", "obj_table_use_dishhandle", "anm_table_dish_touch"); }

void rm_fishermanshouse::open_table_note() { cmn().ShowNote("spr_table_note", {8}); }

void rm_fishermanshouse::hide_table_note() { cmn().HideNote(1); }

void rm_fishermanshouse::get_collectable() { cmn().GetCollectable(3); }

void rm_fishermanshouse::PushButton(const rt::Pointer& p) {
  // A number that is missing or out of range becomes 0, which the lock's PushButton rejects
  // because its buttons start at 1.
  zz_firstaidkit_.PushButton(rt::ReadInt(O(p.object).Data("n"), 0, firstaidkit_lock::kButtons).value_or(0));
}

}  // namespace game
