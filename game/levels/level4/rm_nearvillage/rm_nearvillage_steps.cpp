// What the place before the village registers: the hint records and the handlers that apply each
// step to the room, its close-ups, the inventory and the map, live and at the replay.
#include <algorithm>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"
#include "game/shared/common.h"
#include "game/shared/interface/widget.h"

namespace game {

namespace {
constexpr const char* kBycarriage = "zz_bycarriage";
constexpr const char* kWheel = "zz_carriagewheel";
constexpr const char* kVillage = "zz_villagegate";
constexpr const char* kHammerPlace = "obj_carriagewheel_use_lvl4hammer";
constexpr const char* kSource = "rm_lvl4source";
}  // namespace

// Collects the hint records whose room matches, keeps those whose element is in the chapter's
// progress list, and asks for each in turn. The first one not done makes the answer false. A room
// that has no such record comes out as spent, so the first-visit handler below would block it.
bool rm_nearvillage::CastleRoomSpent(const std::string& room) const {
  // The room's hint records are few: they are found among the chapter's elements, and asked for
  // in the chapter's order, rather than every element looked up among the hints.
  const GameData& g = game();
  // Holds positions in progress_names rather than names, so that sorting plain numbers restores
  // the chapter's order. With matches found at 40, 12 and 31, the steps are asked for as 12, 31,
  // 40.
  std::vector<size_t> at;
  for (const auto& [e, h] : g.hint) {
    if (h.room != room) continue;
    // A hint whose element is not among the chapter's steps is dropped here and does not keep its
    // room open.
    const auto it = std::find(g.progress_names.begin(), g.progress_names.end(), e);
    if (it != g.progress_names.end()) at.push_back(static_cast<size_t>(it - g.progress_names.begin()));
  }
  std::sort(at.begin(), at.end());
  for (size_t i : at)
    if (!Done(g.progress_names[i])) return false;
  return true;
}

// Counts takes and not the steps that lead to them. The scoop is left out because its end is what
// gives the mandrake root its input, and the mosaic piece gets its own from the root's take. A new
// item placed in this close-up has to be added here, or the gate may go while the item is still
// inside.
bool rm_nearvillage::StampSpent() const {
  for (const char* e : {"get_mandrakeroot1", "get_mosaicpart1", "get_warbird", "get_arrowshaft"})
    if (!Done(e)) return false;
  return true;
}

// The hammer sends the carriage off and its wheel's gate with it: Heffa's rope and thread first.
bool rm_nearvillage::WheelSpent() const {
  // Covers the takes and the apple, not the repair of the wheel: the nails are asked for
  // separately in HammerPlace, and the hammer's place is what this answer helps to open.
  for (const char* e : {"get_wheelpart", "use_apple", "get_lvl4rope", "get_thread"})
    if (!Done(e)) return false;
  return true;
}

// The stamp's gate goes off only once all it held is taken, whichever take comes last.
void rm_nearvillage::StampTaken() {
  // Called from the handlers of the four takes that StampSpent lists, so it does nothing until the
  // last of them. It relies on a take's done flag being set before its handler runs; otherwise the
  // last take would still count itself as open.
  if (!StampSpent() || !Exists(kStampGate)) return;
  // The fade is stopped first, so that a running one cannot write over the zero alpha. The gate
  // stays in the scene, hidden and inactive, so a later Exists still finds it.
  O(kStampGate).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetActive(false);
}

// The hammer's place shows once the nails are in and nothing else is left at the wheel.
void rm_nearvillage::HammerPlace() {
  // Asked again after the wheel part, the rope, the thread and the nails, since any of them may
  // come last. Nails in but thread still there: nothing happens, and the thread's take asks again.
  // The apple's handler need not ask, because it gives the rope and the thread their input and
  // their takes follow it.
  if (!Done("use_lvl4nails") || !WheelSpent() || !Exists(kHammerPlace)) return;
  O(kHammerPlace).SetVisible(true).SetInput(true);
}

// Pairs a hint record with a handler for each item of this room. The handler clears the item's
// effects and shadow in the close-up along with the small picture of it in the room, so both views
// agree after a live take and after a replay. Rules that look at other steps, such as StampTaken
// and HammerPlace, are called from the same handlers.
void rm_nearvillage::InitTakes() {
  AddHint("get_fatherscoat", "get", kBycarriage, kCarriageGate, "spr_bycarriage_fatherscoat");
  AddTake(
      "get_fatherscoat", "spr_bycarriage_fatherscoat",
      [this] {
        Del({"gfx_bycarriage_fatherscoat", "spr_bycarriage_fatherscoat_sh", "spr_bycarriage_door_bl",
             "spr_nearvillage_carriage_coat"});
      },
      {}, true);
  AddHint("get_arrowshaft", "get", emptystamp::kZoom, kStampGate, "spr_emptystamp_arrowshaft");
  AddTake("get_arrowshaft", "spr_emptystamp_arrowshaft", [this] {
    Del({"gfx_emptystamp_arrowshaft", "spr_emptystamp_arrowshaft_sh", "spr_nearvillage_stamp_arrow"});
    StampTaken();
  });
  AddHint("get_warbird", "get", emptystamp::kZoom, kStampGate, "spr_emptystamp_warbird");
  AddTake("get_warbird", "spr_emptystamp_warbird", [this] {
    Del({"gfx_emptystamp_warbird", "spr_emptystamp_warbird_sh", "spr_nearvillage_stamp_bird"});
    StampTaken();
  });
  AddHint("get_mandrakeroot1", "get", emptystamp::kZoom, kStampGate, "spr_emptystamp_mandrakeroot12");
  // The inventory item is named separately because the step carries a number that the item lacks:
  // get_mandrakeroot1 gives inv_mandrakeroot, the item shared by the root's parts.
  AddTake(
      "get_mandrakeroot1", "inv_mandrakeroot", "spr_emptystamp_mandrakeroot12",
      [this] {
        Del({"gfx_emptystamp_mandrakeroot12", "spr_emptystamp_ground_2"});
        // The mosaic piece receives its input from the root's take, so the two come in a fixed
        // order: scoop, root, mosaic piece.
        Input("spr_emptystamp_mosaicpart12", true);
        StampTaken();
        Del({"spr_nearvillage_stamp_mandrake"});
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("mandrakeroot", 2); });
  AddHint("get_mosaicpart1", "get", emptystamp::kZoom, kStampGate, "spr_emptystamp_mosaicpart12");
  AddTake(
      "get_mosaicpart1", "inv_mosaicpart", "spr_emptystamp_mosaicpart12",
      [this] {
        Del({"gfx_emptystamp_mosaicpart12", "spr_nearvillage_stamp_mosaic"});
        StampTaken();
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("mosaicpart", 2); });
  AddHint("get_wheelpart", "get", kWheel, kWheelGate, "spr_carriagewheel_wheelpart");
  AddTake(
      "get_wheelpart", "spr_carriagewheel_wheelpart",
      [this] {
        Del({"gfx_carriagewheel_wheelpart", "spr_carriagewheel_wheelpart_shadow"});
        HammerPlace();
      },
      {}, true);
  AddHint("get_lvl4rope", "get", kWheel, kWheelGate, "spr_carriagewheel_lvl4rope");
  AddTake(
      "get_lvl4rope", "spr_carriagewheel_lvl4rope",
      [this] {
        Del({"spr_carriagewheel_lvl4rope_backlayer", "spr_carriagewheel_lvl4rope_shadow",
             "spr_nearvillage_carriage_rope"});
        HammerPlace();
      },
      [this] { Alpha("inv_lvl4bow_star_light", 1); });
  AddHint("get_thread", "get", kWheel, kWheelGate, "spr_carriagewheel_thread");
  AddTake(
      "get_thread", "spr_carriagewheel_thread",
      [this] {
        Del({"gfx_carriagewheel_thread", "spr_carriagewheel_thread_shadow", "spr_nearvillage_carriage_thread"});
        HammerPlace();
      },
      [this] {
        Alpha("inv_tornsieve_star_light", 1);
        Alpha("inv_lvl4stick_star_light", 1);
      });
  AddHint("get_lvl4arrow", "get", kVillage, kVillageGate, "spr_villagegate_lvl4arrow");
  // The arrow lies between two uses at the village gate: the arrow shaft's end gives it input, and
  // its take in turn gives input to the place of the guard's axe. Without the line that does so,
  // the axe could not be placed.
  AddTake(
      "get_lvl4arrow", "spr_villagegate_lvl4arrow",
      [this] {
        Del({"gfx_villagegate_lvl4arrow", "spr_villagegate_lvl4arrow_sh", "spr_villagegate_lvl4arrow_vl"});
        Input("obj_villagegate_use_guardaxe", true);
        Del({"spr_nearvillage_village_arrow1"});
      },
      [this] { Alpha("inv_lvl4bow_star_light", 1); });

  // The herbalist's map piece: the item, its animation gone, then the dialog object gone.
  AddHint("get_mappiece1", "get", "", "", "spr_nearvillage_mappiece1");
  // The map piece is registered by hand instead of through AddTake, because its take also has to
  // close the dialog. The same closure serves the plain event and the _inv phase, so a change to
  // what the item does is made once.
  auto inv = Safe([this] {
    AddItem("inv_mappiece", "spr_nearvillage_mappiece1", Safe([this] { cmn().GetMultyObject("mappiece", 3); }));
  });
  auto mid = Safe([this] { Del({"anm_nearvillage_mappiece1"}); });
  auto end = Safe([this] { Del({kDialog}); });
  // The inventory part is registered without a room, unlike the parts below that change this
  // room's own objects.
  cmn().AddSubscriber("get_mappiece1", inv);
  cmn().AddSubscriber("get_mappiece1_inv", inv);
  cmn().AddSubscriber("get_mappiece1", mid, Room());
  cmn().AddSubscriber("get_mappiece1_mid", mid, Room());
  cmn().AddSubscriber("get_mappiece1", Safe([this] { MapPieceTaken(); }), Room());
  cmn().AddSubscriber("get_mappiece1_end", end, Room());
}

void rm_nearvillage::InitUses() {
  // Both medallions share one body, and 3 - n names the other one: for n = 1 the other is
  // use_kingsmedallion2, for n = 2 it is use_kingsmedallion1. The strings are captured by value
  // because the handlers run long after the loop's locals are gone.
  for (int n = 1; n <= 2; ++n) {
    const std::string m = std::to_string(n), other = "use_kingsmedallion" + std::to_string(3 - n);
    const std::string place = "obj_bycarriage_use_kingsmedallion" + m;
    AddHint("use_kingsmedallion" + m, "use", kBycarriage, kCarriageGate, place, "inv_kingsmedallion" + m);
    AddUse(
        "use_kingsmedallion" + m, [this, place] { R().scene().Delete(place); },
        [this, m, other] {
          Alpha("obj_bycarriage_door_crown_" + m, 1);
          Alpha("spr_nearvillage_carriage_crown_" + m, 1);
          // Whichever medallion comes second finds the other done and gives the door its click.
          // After the first one the test fails and the door stays without it, in either order.
          if (Done(other)) Input("obj_bycarriage_clk_opencarriage", true);
        });
  }
  AddHint("use_woodenmosaic", "use", emptystamp::kZoom, kStampGate, "obj_emptystamp_use_woodenmosaic22",
          "inv_woodenmosaic");
  // The use does not finish the mosaic: it uncovers the zone of the mini-game, which needs to be
  // visible, active and open to input. The place itself received its input when the leaves were
  // removed.
  AddUse(
      "use_woodenmosaic", [this] { Del({"obj_emptystamp_use_woodenmosaic22"}); },
      [this] {
        if (Exists("gzz_emptystamp_mmg")) O("gzz_emptystamp_mmg").SetVisible(true).SetActive(true).SetAlpha(1);
        Input("gzz_emptystamp_mmg", true);
        Del({"anm_emptystamp_touch_box", "spr_nearvillage_stamp_game_cover"});
      });

  // The scoop: one item, two places, each use removing it only when the other is done too.
  AddHint("use_lvl4scoopstamp", "use", emptystamp::kZoom, kStampGate, "obj_emptystamp_use_lvl4scoop", "inv_lvl4scoop");
  AddHint("use_lvl4scoopspring", "use", "zz_lvl4spring", "gzz_lvl4source_lvl4spring", "obj_lvl4spring_use_lvl4scoop",
          "inv_lvl4scoop");
  // The spring is registered from this room but lies in rm_lvl4source, so its record is moved
  // there. Code that groups hints by room, as CastleRoomSpent does, would otherwise count the step
  // under the wrong room.
  game().hint["use_lvl4scoopspring"].room = kSource;
  // One use of the scoop: its step, the step of the other place, the room whose objects it
  // changes, the number that ends its phase events, and the two halves of its effect.
  struct Scoop {
    const char* element;
    const char* other;
    const char* room;
    std::string n;
    std::function<void()> beg, end;
  };
  const Scoop scoops[] = {
      {"use_lvl4scoopstamp", "use_lvl4scoopspring", kRoom, "1",
       [this] {
         Del({"obj_emptystamp_use_lvl4scoop", "spr_emptystamp_ground", "anm_emptystamp_touch_mandrake"});
       },
       [this] {
         // Both objects are checked because at the replay the root may already have been taken.
         // The loose ground is hung on the root first and then given its position.
         if (Exists("spr_emptystamp_ground_2") && Exists("spr_emptystamp_mandrakeroot12"))
           O("spr_emptystamp_ground_2").Attach("spr_emptystamp_mandrakeroot12").SetPos(20, 92);
         Alpha("spr_emptystamp_mandrakeroot12", 1);
         Input("spr_emptystamp_mandrakeroot12", true);
         Del({"anm_emptystamp_use_lvl4scoop"});
       }},
      {"use_lvl4scoopspring", "use_lvl4scoopstamp", kSource, "2",
       [this] {
         Del({"obj_lvl4spring_use_lvl4scoop", "anm_lvl4spring_mandrake_touch"});
       },
       [this] {
         Alpha("spr_lvl4spring_mandrakeroot22", 1);
         Input("spr_lvl4spring_mandrakeroot22", true);
         Del({"anm_lvl4spring_use_scoop"});
       }}};
  for (const Scoop& s : scoops) {
    const std::string other = s.other;
    auto beg = Safe(s.beg);
    // Keeps the scoop while the other place still needs it. Stamp first: use_lvl4scoopspring is
    // not done, so the item stays; spring next: the stamp is done, so the item goes. The reverse
    // order works the same way.
    auto inv = Safe([this, other] {
      if (Done(other)) RemoveItem("inv_lvl4scoop");
    });
    auto end = Safe(s.end);
    // Under the plain step the three parts are registered as beg, inv, end, so a replay clears the
    // place before it shows the root.
    cmn().AddSubscriber(s.element, beg, s.room);
    cmn().AddSubscriber(s.element, inv);
    cmn().AddSubscriber(s.element, end, s.room);
    // The phase events put the number last, after the phase: use_lvl4scoop_beg1 for the stamp and
    // use_lvl4scoop_beg2 for the spring. They are not built from the element's name, so a caller
    // must use this form.
    cmn().AddSubscriber("use_lvl4scoop_inv" + s.n, inv, s.room);
    cmn().AddSubscriber("use_lvl4scoop_beg" + s.n, beg, s.room);
    cmn().AddSubscriber("use_lvl4scoop_end" + s.n, end, s.room);
  }

  AddHint("use_apple", "use", kWheel, kWheelGate, "obj_carriagewheel_use_apple", "inv_apple");
  // The beginning clears the idle and bump videos and the end clears the yum video, which
  // therefore remains available in between. Rope and thread can be taken from the end on.
  AddUse(
      "use_apple",
      [this] {
        Del({"obj_carriagewheel_use_apple", "vid_carriagewheel_heffa_idle", "vid_carriagewheel_heffa_bump"});
      },
      [this] {
        Del({"vid_carriagewheel_heffa_yum", "vid_nearvillage_heff"});
        Input("spr_carriagewheel_lvl4rope", true);
        Input("spr_carriagewheel_thread", true);
      });
  AddHint("use_carriagewheel", "use", kWheel, kWheelGate, "obj_carriagewheel_use_carriagewheel", "inv_carriagewheel");
  // The repair is a chain in which one use opens the place of the next: the wheel gives input to
  // the cover's place, the cover to the nails' place, and the nails lead to the hammer. The order
  // of registration below is not the order of play.
  AddUse(
      "use_carriagewheel", [this] { Del({"obj_carriagewheel_use_carriagewheel"}); },
      [this] {
        Input("obj_carriagewheel_use_wheelcover", true);
        for (const char* o :
             {"anm_carriagewheel_wheel_touch", "spr_carriagewheel_wheel_shadow", "spr_nearvillage_carriage_wheel"})
          Alpha(o, 1);
      });
  AddHint("use_lvl4nails", "use", kWheel, kWheelGate, "obj_carriagewheel_use_lvl4nails", "inv_lvl4nails");
  AddUse(
      "use_lvl4nails", [this] { Del({"obj_carriagewheel_use_lvl4nails"}); },
      [this] {
        // The hammer's place may still stay hidden here if the wheel part, rope or thread is left;
        // the take that comes last then shows it.
        HammerPlace();
        Alpha("anm_carriagewheel_wheel2_touch", 1);
        Alpha("spr_nearvillage_carriage_wheel_nail", 1);
        Alpha("anm_carriagewheel_wheel_touch", 0);
        Del({"anm_carriagewheel_use_nail"});
      });
  AddHint("use_wheelcover", "use", kWheel, kWheelGate, "obj_carriagewheel_use_wheelcover", "inv_wheelcover");
  AddUse(
      "use_wheelcover", [this] { Del({"obj_carriagewheel_use_wheelcover"}); },
      [this] {
        // The nails' place is both shown and given input here, as the cover has to be on before
        // the nails.
        Alpha("obj_carriagewheel_use_lvl4nails", 1);
        Input("obj_carriagewheel_use_lvl4nails", true);
        for (const char* o : {"spr_carriagewheel_wheel_cover", "spr_carriagewheel_wheelcover_shadow",
                              "spr_nearvillage_carriage_wheel_cover"})
          Alpha(o, 1);
      });
  AddHint("use_arrowshaft", "use", kVillage, kVillageGate, "obj_villagegate_use_arrowshaft", "inv_arrowshaft");
  // The arrow is shown at the beginning of the use but takes input at its end, so it cannot be
  // picked up while the use is still running.
  AddUse(
      "use_arrowshaft",
      [this] {
        Del({"obj_villagegate_use_arrowshaft", "anm_villagegate_arrow_touch"});
        Alpha("spr_villagegate_lvl4arrow", 1);
      },
      [this] {
        Input("spr_villagegate_lvl4arrow", true);
        Alpha("spr_villagegate_lvl4arrow_part2", 1);
        Alpha("spr_nearvillage_village_arrow2", 1);
      });
  AddHint("use_guardaxe", "use", kVillage, kVillageGate, "obj_villagegate_use_guardaxe", "inv_guardaxe");
  // The axe is the last step at this gate, because its place is opened by the arrow's take. The
  // close-up's gate can thus be deleted without a check like StampSpent, and the way into the
  // village takes its place.
  AddUse(
      "use_guardaxe",
      [this] {
        Del({"obj_villagegate_use_guardaxe", "anm_villagegate_door_touch"});
      },
      [this] {
        LightGate("grm_nearvillage_invillage");
        Alpha("grm_nearvillage_invillage", 1);
        Del({kVillageGate, "spr_nearvillage_village_gates"});
      });
  AddHint("use_mappiece", "use", "", "", "obj_nearvillage_use_mappiece33", "inv_mappiece");
  AddUse(
      "use_mappiece", [this] { Del({"obj_nearvillage_use_mappiece33"}); },
      [this] {
        On("gmg_nearvillage_throughwoods");
        Alpha("gmg_nearvillage_throughwoods", 1);
        Alpha("spr_nearvillage_map", 1);
      });
}

void rm_nearvillage::InitClicks() {
  AddHint("clk_opencarriage", "click", kBycarriage, kCarriageGate, "obj_bycarriage_clk_opencarriage");
  // The live click splits the step in two: clk_opencarriage raises _beg when the door is touched,
  // and DialogEnd raises _end after the herbalist's phrases. The plain event runs both halves in a
  // row and so gives the same final state without the dialog.
  auto beg = Safe([this] {
    Del({"obj_bycarriage_clk_opencarriage"});
    // DialogFadeIn attaches the dialog too, but it belongs to the live scene; this line puts the
    // dialog on the room when the step is applied without it.
    if (Exists(kDialog)) O(kDialog).Attach(Room());
    Del({kCarriageGate, "obj_nearvillage_carriage_closed"});
    Alpha("spr_nearvillage_carriage_open", 1);
  });
  // Sets the state in which the map piece waits to be taken. A skipped dialog does not pass
  // through Giving, so the head, the hand and the removal of the lipsync videos are settled here
  // for both ways.
  auto end = Safe([this] {
    Alpha("obj_nearvillage_dialog_herbalist1_hand", 1);
    Input("obj_nearvillage_dialog_herbalist1_hand", true);
    Alpha(kDialog, 1);
    Alpha("spr_nearvillage_dialog_herbalist1_head", 1);
    On("gho_nearvillage_carriage");
    Alpha("gho_nearvillage_carriage", 1);
    Del({"spr_nearvillage_herbalist_hand1", "vid_nearvillage_dialog_herbalist1_lipsync1",
         "vid_nearvillage_dialog_herbalist1_lipsync2", "vid_nearvillage_dialog_herbalist1_lipsync3"});
  });
  cmn().AddSubscriber("clk_opencarriage", beg, Room());
  cmn().AddSubscriber("clk_opencarriage", end, Room());
  cmn().AddSubscriber("clk_opencarriage_beg", beg, Room());
  cmn().AddSubscriber("clk_opencarriage_end", end, Room());

  AddHint("clk_removestampleaves", "click", emptystamp::kZoom, kStampGate, "obj_emptystamp_clk_removestampleaves");
  // Until the leaves are gone the place for the wooden mosaic has no input, so this click comes
  // before that use.
  AddClick("clk_removestampleaves", [this] {
    Del({"obj_emptystamp_clk_removestampleaves"});
    Input("obj_emptystamp_use_woodenmosaic22", true);
    Del({"anm_emptystamp_touch_leaves", "spr_nearvillage_stamp_leaves"});
  });

  // The first visit: this room on the map, the castle behind for good, the task of the village.
  // A castle room whose steps are not all done stays open: the portal's renewal does not need the
  // medallion, the glass shard or the matches, which the way on does.
  cmn().AddSubscriber("opn_nearvillage", Safe([this] {
                        MapOpen();
                        // The rooms are judged when this event is handled. One that still has an
                        // open step is passed over, and finishing it later does not block it from
                        // here.
                        if (auto* map = Mod<MapRoomsApi>("int_map_impl"))
                          for (const char* r : {"rm_lvl4throneroom", "rm_kingspath", "rm_study", "rm_intower"})
                            if (CastleRoomSpent(r)) map->BlockRoom(r);
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
}

}  // namespace game
