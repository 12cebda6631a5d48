// What the village registers: the hint records and the handlers that apply each step to the room,
// its close-ups, the two complex items that take the matches, the inventory and the map, live and
// at the replay.
#include <algorithm>
#include <iterator>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_invillage/rm_invillage.h"
#include "game/levels/level4/rm_invillage/rm_invillage_names.h"
#include "game/shared/common.h"

namespace game {

namespace {
using namespace invillage;
constexpr const char* kNearVillage = "rm_nearvillage";

// Every take and use a close-up holds: its gate goes only once all of them are done, in whatever
// order they were made, so no item the road needs is left behind a deleted gate.
const char* const kWellSteps[] = {"get_wheelcover", "get_pickaxe", "get_woodenmosaic1", "get_lvl4bucket"};
// The mosaic's input is turned on by the hammer's stroke at the debris stone, which rm_kingspath
// registers, so waiting for this take also waits for that stroke.
const char* const kDebrisSteps[] = {"get_bell2", "get_wheelspoke", "get_woodenmosaic2"};
// The four uses at the totem are not listed: the shaft and the rim lie in the two hands that those
// uses open, so their takes stand for them.
const char* const kTotemSteps[] = {"get_pickaxeshaft", "get_ironrim", "get_lvl4bow"};
// use_pickaxe and use_puzzlepart are left out because they come before the takes: the first turns
// on the input of the apple and the key, the second that of the recipe and the weedkiller.
const char* const kPrisonSteps[] = {"get_apple", "get_explosivesrecipe", "get_weedkiller", "get_fathersbookkey"};
// The way into the bag is matches, triangle button, click. The click opens it, so these three
// takes cover the steps before them.
const char* const kFrozenSteps[] = {"get_redberries", "get_tornsieve", "get_mosaicpart2"};
// The same seven names as in kIngredients. InitUses registers handlers from that table while
// all_used_zz_herbalistdesk asks this list, so a name added to one has to be added to the other.
const char* const kDeskUses[] = {"use_magicoil",   "use_mandrakeroot",       "use_snakepoison", "use_blueherbs",
                                 "use_redberries", "use_healingtouchleaves", "use_sieve"};

// The seven ingredients: element, place, the sprite on the desk and its picture in the room.
struct Ingredient {
  // Event name with the prefix use_. InitUses cuts its first four characters and puts inv_ in
  // their place, so use_sieve is dropped from the bar as inv_sieve.
  const char* element;
  const char* place;
  // Also the stem of the shadow's name: InitUses adds _shadow, so spr_herbalistdesk_leaves goes
  // with spr_herbalistdesk_leaves_shadow.
  const char* sprite;
  const char* room_view;
};
const Ingredient kIngredients[] = {
    {"use_magicoil", "obj_herbalistdesk_use_magicoil", "spr_herbalistdesk_magicoil", "spr_invillage_herbalist_oil"},
    {"use_mandrakeroot", "obj_herbalistdesk_use_mandrakeroot22", "spr_herbalistdesk_mandrake",
     "spr_invillage_herbalist_mandrake"},
    {"use_snakepoison", "obj_herbalistdesk_use_snakepoison", "spr_herbalistdesk_snake_venom",
     "spr_invillage_herbalist_venom"},
    {"use_blueherbs", "obj_herbalistdesk_use_blueherbs", "spr_herbalistdesk_blue_grass",
     "spr_invillage_herbalist_weed"},
    {"use_redberries", "obj_herbalistdesk_use_redberries", "spr_herbalistdesk_red_berries",
     "spr_invillage_herbalist_berries"},
    {"use_healingtouchleaves", "obj_herbalistdesk_use_healingtouchleaves", "spr_herbalistdesk_leaves",
     "spr_invillage_herbalist_leaves"},
    {"use_sieve", "obj_herbalistdesk_use_sieve", "spr_herbalistdesk_sieve", "spr_invillage_herbalist_seive"},
};
}  // namespace

// Asked by each ingredient's last handler. Six of seven done gives false; the seventh gives true
// only if its event is already marked done when the handler asks.
bool rm_invillage::all_used_zz_herbalistdesk() const {
  return std::all_of(std::begin(kDeskUses), std::end(kDeskUses), [this](const char* e) { return Done(e); });
}

// True once the four takes are done, in whatever order. It reads the event flags and keeps no
// count of its own, so a replay gives the same answer as live play.
bool rm_invillage::WellSpent() const {
  return std::all_of(std::begin(kWellSteps), std::end(kWellSteps), [this](const char* e) { return Done(e); });
}
bool rm_invillage::DebrisSpent() const {
  return std::all_of(std::begin(kDebrisSteps), std::end(kDebrisSteps), [this](const char* e) { return Done(e); });
}
bool rm_invillage::TotemSpent() const {
  return std::all_of(std::begin(kTotemSteps), std::end(kTotemSteps), [this](const char* e) { return Done(e); });
}
bool rm_invillage::PrisonSpent() const {
  return std::all_of(std::begin(kPrisonSteps), std::end(kPrisonSteps), [this](const char* e) { return Done(e); });
}
bool rm_invillage::FrozenSpent() const {
  return std::all_of(std::begin(kFrozenSteps), std::end(kFrozenSteps), [this](const char* e) { return Done(e); });
}
// The poison flask lies on the desk too: the desk's gate waits for it as well as the ingredients.
bool rm_invillage::DeskSpent() const { return all_used_zz_herbalistdesk() && Done("get_poisonflask"); }

// Registers a hint record for each take and the handlers that remove the pictures left over from
// the item. In a close-up the handler then asks whether the gate can go; the room's own takes have
// no gate and pass empty names to AddHint.
void rm_invillage::InitTakes() {
  // These five rules are locals, so the handlers capture them by value: they run after InitTakes
  // has returned. The list behind each rule includes the take being handled, so the gate goes only
  // if that take is already marked done by then.
  auto well = [this] {
    if (WellSpent()) Del({kWellGate});
  };
  auto debris = [this] {
    if (DebrisSpent()) Del({kDebrisGate});
  };
  auto totem = [this] {
    if (TotemSpent()) Del({kTotemGate});
  };
  auto prison = [this] {
    if (PrisonSpent()) Del({kPrisonGate});
  };
  auto frozen = [this] {
    if (FrozenSpent()) Del({kFrozenGate});
  };

  // --- the well
  AddHint("get_wheelcover", "get", kWell, kWellGate, "spr_well_wheelcover");
  AddTake("get_wheelcover", "spr_well_wheelcover", [this, well] {
    Del({"gfx_well_wheelcover", "spr_well_wheel_cover_baclatyer", "spr_invillage_well_wheelcover"});
    well();
  });
  AddHint("get_pickaxe", "get", kWell, kWellGate, "spr_well_pickaxe");
  // The take is bound to the blade although the hint points at the whole pickaxe, because
  // use_pickaxeshaft turns on the input of the blade and not of the pickaxe's picture.
  AddTake("get_pickaxe", "spr_well_pick_blade", [this, well] {
    // The pickaxe's picture is the shaft drawn over the blade: it goes with the take, as the blade does.
    Del({"gfx_well_pickaxe", "spr_well_pickaxe", "spr_well_pick_blade_shadow", "spr_invillage_well_pickaxe_1"});
    well();
  });
  AddHint("get_woodenmosaic1", "get", kWell, kWellGate, "spr_well_woodenmosaic12");
  // The first of two mosaic parts; the second lies in the debris. Both takes give the same
  // inv_woodenmosaic item and pass the same name and the count 2 to GetMultyObject, so these have
  // to stay equal in both places.
  AddTake(
      "get_woodenmosaic1", "inv_woodenmosaic", "spr_well_woodenmosaic12",
      [this, well] {
        Del({"gfx_well_woodenmosaic12", "spr_well_woodenmosaic12_shadow", "spr_invillage_well_mosaic"});
        well();
      },
      {}, [this] { cmn().GetMultyObject("woodenmosaic", 2); });
  AddHint("get_lvl4bucket", "get", kWell, kWellGate, "spr_well_lvl4bucket");
  // The bucket comes after the lever and the pliers: use_welllever turns on the pliers' place, and
  // use_lvl4pliers shows this sprite and turns on its input.
  AddTake("get_lvl4bucket", "spr_well_lvl4bucket", [this, well] {
    Del({"spr_well_wheel_cover_baclatyer", "gfx_well_lvl4bucket", "spr_well_bucket_shadow",
         "spr_invillage_well_bucket"});
    well();
  });

  // --- the debris
  AddHint("get_woodenmosaic2", "get", kDebris, kDebrisGate, "spr_debris_woodenmosaic22");
  AddTake(
      "get_woodenmosaic2", "inv_woodenmosaic", "spr_debris_woodenmosaic22",
      [this, debris] {
        Del({"gfx_debris_woodenmosaic22", "spr_debris_woodenmosaic22_shadow"});
        debris();
      },
      {}, [this] { cmn().GetMultyObject("woodenmosaic", 2); });
  AddHint("get_bell2", "get", kDebris, kDebrisGate, "spr_debris_bell2");
  AddTake("get_bell2", "spr_debris_bell2", [this, debris] {
    Del({"gfx_debris_bell2", "spr_debris_bell2_shadow", "spr_invillage_debris_bell"});
    debris();
  });
  AddHint("get_wheelspoke", "get", kDebris, kDebrisGate, "spr_debris_wheelspoke");
  // The spoke and the iron rim from the totem light the same star on the wheel part. Either may
  // come first; setting the alpha to 1 a second time changes nothing.
  AddTake(
      "get_wheelspoke", "spr_debris_wheelspoke",
      [this, debris] {
        Del({"gfx_debris_wheelspoke", "spr_debris_wheelspoke_shadow", "spr_invillage_debris_spokes"});
        debris();
      },
      [this] { Alpha("inv_wheelpart_star_light", 1); });

  // --- the totem: its hands give what they hold
  AddHint("get_lvl4bow", "get", kTotem, kTotemGate, "spr_totem_lvl4bow");
  AddTake(
      "get_lvl4bow", "spr_totem_lvl4bow",
      [this, totem] {
        Del({"gfx_totem_lvl4bow", "spr_invillage_totem_bow"});
        totem();
      },
      {}, true);
  AddHint("get_pickaxeshaft", "get", kTotem, kTotemGate, "spr_totem_pickaxeshaft");
  AddTake("get_pickaxeshaft", "spr_totem_pickaxeshaft", [this, totem] {
    Del({"gfx_totem_pickaxeshaft"});
    // The same picture that the hand rule in InitUses shows once both birds are placed: the hand
    // stays open after the shaft has left it.
    Alpha("spr_totem_openhand1", 1);
    totem();
  });
  AddHint("get_ironrim", "get", kTotem, kTotemGate, "spr_totem_ironrim");
  AddTake(
      "get_ironrim", "spr_totem_ironrim",
      [this, totem] {
        Del({"gfx_totem_ironrim", "spr_invillage_totem_ring"});
        totem();
        Alpha("spr_totem_openhand2", 1);
      },
      [this] { Alpha("inv_wheelpart_star_light", 1); });

  // --- the prison
  AddHint("get_apple", "get", kPrison, kPrisonGate, "spr_prison_apple");
  AddTake("get_apple", "spr_prison_apple", [this, prison] {
    Del({"gfx_prison_apple", "spr_prison_apple_sh"});
    prison();
  });
  AddHint("get_fathersbookkey", "get", kPrison, kPrisonGate, "spr_prison_fathersbookkey");
  AddTake(
      "get_fathersbookkey", "spr_prison_fathersbookkey",
      [this, prison] {
        Del({"gfx_prison_fathersbookkey", "spr_prison_fathersbookkey_sh"});
        prison();
      },
      [this] { Alpha("inv_fathersnotebook_star_light", 1); });
  AddHint("get_explosivesrecipe", "get", kPrison, kPrisonGate, "spr_prison_explosivesrecipe");
  AddTake(
      "get_explosivesrecipe", "spr_prison_explosivesrecipe",
      [this, prison] {
        Del({"gfx_prison_explosivesrecipe", "spr_prison_explosivesrecipe_sh"});
        prison();
      },
      [this] { Alpha("inv_pot_star_light", 1); });
  AddHint("get_weedkiller", "get", kPrison, kPrisonGate, "spr_prison_weedkiller");
  AddTake("get_weedkiller", "spr_prison_weedkiller", [this, prison] {
    Del({"gfx_prison_weedkiller", "spr_prison_weedkiller_sh"});
    prison();
  });

  // --- the desk
  AddHint("get_poisonflask", "get", kDesk, kDeskGate, "spr_herbalistdesk_poisonflask");
  AddTake("get_poisonflask", "spr_herbalistdesk_poisonflask", [this] {
    Del({"gfx_herbalistdesk_poisonflask", "spr_herbalistdesk_bottle_poison_shadow",
         "spr_invillage_herbalist_venom_bottle"});
    // Needed for the case where the flask is the last thing on the desk. If it is taken earlier,
    // DeskSpent is false at this point and the seventh ingredient's handler deletes the gate
    // instead.
    if (DeskSpent()) Del({kDeskGate});
  });

  // --- the frozen bag
  AddHint("get_redberries", "get", kFrozen, kFrozenGate, "spr_frozen_redberries");
  AddTake("get_redberries", "spr_frozen_redberries", [this, frozen] {
    Del({"gfx_frozen_redberries", "spr_invillage_frozen_berries"});
    frozen();
  });
  AddHint("get_tornsieve", "get", kFrozen, kFrozenGate, "spr_frozen_tornsieve");
  AddTake(
      "get_tornsieve", "spr_frozen_tornsieve",
      [this, frozen] {
        Del({"gfx_frozen_tornsieve", "spr_invillage_frozen_sieve"});
        frozen();
      },
      {}, true);
  AddHint("get_mosaicpart2", "get", kFrozen, kFrozenGate, "spr_frozen_mosaicpart22");
  AddTake(
      "get_mosaicpart2", "inv_mosaicpart", "spr_frozen_mosaicpart22",
      [this, frozen] {
        Del({"gfx_frozen_mosaicpart22", "spr_invillage_frozen_mosaic"});
        frozen();
      },
      {}, [this] { cmn().GetMultyObject("mosaicpart", 2); });

  // --- the room
  AddHint("get_bagoftools", "get", "", "", "spr_invillage_bagoftools");
  // The take uses the separate _fly sprite because use_loadedbow deletes the bag's own sprites in
  // its first handler. Nothing is left to clear up, so both handlers are empty.
  AddTake("get_bagoftools", "spr_invillage_bagoftools_fly", {}, {}, true);
  AddHint("get_tastyfish", "get", "", "", "spr_invillage_tastyfish");
  AddTake(
      "get_tastyfish", "spr_invillage_tastyfish",
      [this] {
        Del({"gfx_invillage_tastyfish", "spr_invillage_tastyfish_sh"});
      },
      [this] { MapTask(); });

  // The pot from the herbalist's hand: the item, its animation gone, then the dialog object gone.
  AddHint("get_pot", "get", "", "", "spr_invillage_pot");
  // The pot goes into the inventory as a complex item, so its three handlers are built by hand. If
  // common_impl is not there, the item is not added, but the other two handlers still do their
  // work.
  auto inv = Safe([this] {
    if (auto* impl = Mod<common_impl>("common_impl")) impl->InventoryComplexItemAdd("inv_pot", "spr_invillage_pot");
  });
  auto mid = Safe([this] { Del({"anm_invillage_pot"}); });
  auto end = Safe([this] { Del({kDialog2}); });
  // Each handler is subscribed twice: under get_pot, where one key applies the entire step in the
  // order item, animation, dialog, and under a phase key of its own, so that the phases can be run
  // one at a time.
  cmn().AddSubscriber("get_pot", inv);
  cmn().AddSubscriber("get_pot", mid, Room());
  cmn().AddSubscriber("get_pot", end, Room());
  cmn().AddSubscriber("get_pot_inv", inv);
  cmn().AddSubscriber("get_pot_mid", mid, Room());
  cmn().AddSubscriber("get_pot_end", end, Room());
}

void rm_invillage::InitUses() {
  // Makes the first handler of a use that has nothing to clear but its drop place. It keeps the
  // pointer and not a copy of the text, so pass string literals.
  auto place = [this](const char* p) { return [this, p] { Del({p}); }; };

  // --- the well
  AddHint("use_pickaxeshaft", "use", kWell, kWellGate, "obj_well_use_pickaxeshaft", "inv_pickaxeshaft");
  AddUse(
      "use_pickaxeshaft",
      [this] {
        Del({"obj_well_use_pickaxeshaft", "anm_well_pick_touch"});
        Alpha("spr_well_pick_blade", 1);
      },
      [this] {
        Alpha("spr_well_pickaxe", 1);
        Input("spr_well_pick_blade");
        Alpha("spr_invillage_well_pickaxe_2", 1);
      });
  AddHint("use_welllever", "use", kWell, kWellGate, "obj_well_use_welllever", "inv_welllever");
  AddUse("use_welllever", place("obj_well_use_welllever"), [this] {
    Del({"spr_well_handle2", "spr_well_log2"});
    for (const char* o :
         {"spr_well_handle1", "spr_well_log1", "spr_well_chainonlog_2", "spr_well_chainonlog_3", "obj_well_lvl4bucket"})
      Alpha(o, 1);
    Input("obj_well_lvl4bucket");
    Input("obj_well_use_lvl4pliers");
    for (const char* o : {"spr_invillage_well_lever", "spr_invillage_well_chain_3", "spr_invillage_well_chain_4",
                          "spr_invillage_well_bucket"})
      Alpha(o, 1);
  });
  AddHint("use_lvl4pliers", "use", kWell, kWellGate, "obj_well_use_lvl4pliers", "inv_lvl4pliers");
  AddUse(
      "use_lvl4pliers",
      [this] {
        Del({"obj_well_use_lvl4pliers", "anm_well_bucket_touch"});
      },
      [this] {
        Del({"anm_well_use_pliers", "spr_invillage_well_chain_4"});
        Alpha("spr_well_lvl4bucket", 1);
        Input("spr_well_lvl4bucket");
        Alpha("spr_well_bucket_shadow", 1);
      });

  // --- the debris
  AddHint("use_bagbutton", "use", kDebris, kDebrisGate, "obj_debris_use_bagbutton", "inv_bagbutton");
  AddUse("use_bagbutton", place("obj_debris_use_bagbutton"), [this] {
    Del({"spr_debris_button_shadow", "anm_debris_bag", "spr_invillage_debris_bag_closed"});
    Alpha("obj_debris_opened_bag", 1);
    Input("obj_debris_opened_bag");
    Alpha("spr_invillage_debris_bag_open", 1);
  });

  // --- the totem: the second of a pair opens its hand
  auto hand = [this](int n, const char* other) {
    // The first of a pair returns here, the second goes on. With use_bell1 first, hand(2,
    // "use_bell2") finds the partner not done; use_bell2 then calls hand(2, "use_bell1"), which
    // shows spr_totem_openhand2 and deletes the two animations of hand 2. The birds do the same
    // with hand 1. Since it asks about the partner alone, the current use need not be marked done
    // yet.
    if (!Done(other)) return;
    const std::string h = std::to_string(n);
    Alpha("spr_totem_openhand" + h, 1);
    R().scene().Delete("anm_totem_hand" + h + "_touch");
    R().scene().Delete("anm_totem_hand" + h + "_open");
  };
  AddHint("use_bell1", "use", kTotem, kTotemGate, "obj_totem_use_bell1", "inv_bell1");
  AddUse("use_bell1", place("obj_totem_use_bell1"), [this, hand] {
    hand(2, "use_bell2");
    Del({"spr_totem_rope_1", "obj_totem_rope_1_bell"});
    Alpha("anm_totem_bell2_touch", 1);
    Alpha("spr_invillage_totem_bell2", 1);
  });
  AddHint("use_peacebird", "use", kTotem, kTotemGate, "obj_totem_use_peacebird", "inv_peacebird");
  AddUse("use_peacebird", place("obj_totem_use_peacebird"), [this, hand] {
    hand(1, "use_warbird");
    Alpha("anm_totem_bird3_touch", 1);
    Alpha("spr_invillage_totem_bird3", 1);
  });
  AddHint("use_warbird", "use", kTotem, kTotemGate, "obj_totem_use_warbird", "inv_warbird");
  AddUse("use_warbird", place("obj_totem_use_warbird"), [this, hand] {
    hand(1, "use_peacebird");
    Alpha("anm_totem_bird2_touch", 1);
    Alpha("spr_invillage_totem_bird2", 1);
  });
  AddHint("use_bell2", "use", kTotem, kTotemGate, "obj_totem_use_bell2", "inv_bell2");
  AddUse("use_bell2", place("obj_totem_use_bell2"), [this, hand] {
    hand(2, "use_bell1");
    Del({"spr_totem_rope_2", "obj_totem_rope_2_bell"});
    Alpha("anm_totem_bell3_touch", 1);
    Alpha("spr_invillage_totem_bell3", 1);
  });

  // --- the prison
  AddHint("use_pickaxe", "use", kPrison, kPrisonGate, "obj_prison_use_pickaxe", "inv_pickaxe");
  AddUse(
      "use_pickaxe",
      [this] {
        Del({"obj_prison_use_pickaxe", "anm_prison_stone_touch"});
      },
      [this] {
        for (const char* o : {"spr_prison_apple", "spr_prison_fathersbookkey", "obj_prison_use_puzzlepart"}) Input(o);
        Alpha("anm_prison_use_pickaxe", 1);
        if (Exists("anm_prison_use_pickaxe")) {
          // The animation stays in the scene as the picture of the broken stone, so it is not
          // deleted like those of other uses. Stopped and set to frame 200, it looks the same
          // whether it has just played or, at a replay, has not played at all.
          R().clock().StopSequence("anm_prison_use_pickaxe");
          O("anm_prison_use_pickaxe").SetFrame(200);
        }
        Del({"spr_invillage_prison_stone"});
      });
  AddHint("use_puzzlepart", "use", kPrison, kPrisonGate, "obj_prison_use_puzzlepart", "inv_puzzlepart");
  AddUse("use_puzzlepart", place("obj_prison_use_puzzlepart"), [this] {
    Input("spr_prison_explosivesrecipe");
    Input("spr_prison_weedkiller");
    Alpha("spr_prison_mosaic_open", 1);
    Del({"anm_prison_mosaic_touch"});
  });

  // --- the desk: the seventh ingredient opens the hidden-object scene
  for (const Ingredient& g : kIngredients) {
    // The handlers outlive the loop, so they hold their own strings and do not refer to g.
    const std::string sprite = g.sprite, view = g.room_view, where = g.place;
    AddHint(g.element, "use", kDesk, kDeskGate, where, "inv_" + std::string(g.element).substr(4));
    AddUse(
        g.element, [this, where] { R().scene().Delete(where); },
        [this, sprite, view] {
          Alpha(sprite, 1);
          Alpha(sprite + "_shadow", 1);
          Alpha(view, 1);
          // The first six ingredients show their pictures and return here. The seventh goes on to
          // the hidden-object gate, in whatever order the seven were placed.
          if (!all_used_zz_herbalistdesk()) return;
          // The ingredients alone open the scene; the flask counts only for the desk's gate on the
          // next line. With the flask still on the desk, this gate opens and the desk stays
          // reachable.
          if (Exists(kHoGate)) O(kHoGate).SetAlpha(1).SetInput(true).SetActive(true).SetVisible(true);
          if (DeskSpent()) Del({kDeskGate});
        });
  }
}

// One item, three places. The phase keys are numbered by place: 1 the candle, 2 the frozen bag, 3
// the smoke generator. The triangle button is registered here too, because its place gets its
// input from the frozen bag's matches.
void rm_invillage::InitMatches() {
  AddHint("use_lvl4matchesfrozen", "use", kFrozen, kFrozenGate, "obj_frozen_use_lvl4matches", "inv_lvl4matches");
  AddHint("use_lvl4matchescandle", "use", kCandle, "inv_firelesscandle", "obj_complex_firelesscandle_use_lvl4matches",
          "inv_lvl4matches");
  // The place lies inside a complex item and not in the village, so the hint's room is changed to
  // int_complex_inv. The smoke generator's hint below needs the same.
  game().hint["use_lvl4matchescandle"].room = "int_complex_inv";
  AddHint("use_lvl4matchessmoke", "use", kSmoke, "inv_smokegenerator", "obj_complex_smokegenerator_use_lvl4matches",
          "inv_lvl4matches");
  game().hint["use_lvl4matchessmoke"].room = "int_complex_inv";

  // The matches leave the bar with the later of the frozen bag's and the smoke generator's uses.
  auto inv_after = [this](const char* other) {
    // With the bag thawed first, use_lvl4matchessmoke is not done and the matches stay; the smoke
    // generator then finds use_lvl4matchesfrozen done and removes them. The other order works the
    // same way. The current use is not asked about.
    return Safe([this, other] {
      if (Done(other)) RemoveItem("inv_lvl4matches");
    });
  };
  // The frozen bag.
  AddUseAt(
      "use_lvl4matchesfrozen", Room(), {"use_lvl4matches_inv2", "use_lvl4matches_beg2", "use_lvl4matches_end2", ""},
      inv_after("use_lvl4matchessmoke"),
      [this] {
        Del({"obj_frozen_use_lvl4matches", "spr_frozen_ice"});
      },
      [this] {
        // The thawed bag offers the place for the triangle button; use_trianglebutton then turns
        // on the click, and clk_trianglebutton opens the bag. Each step gives the next one its
        // input.
        Input("obj_frozen_use_trianglebutton");
        Del({"vid_frozen_use_lvl4matches", "fx_frozen_p_atmo_2", "spr_invillage_frozen_bag_ice"});
      });
  // The candle keeps the matches: no handler under its `_inv1`.
  auto beg1 = Safe([this] {
    Del({"obj_complex_firelesscandle_use_lvl4matches", "spr_complex_firelesscandle_candle_1"});
  });
  auto end1 = Safe([this] {
    Alpha("spr_complex_firelesscandle_litcandle", 1);
    Input("spr_complex_firelesscandle_litcandle");
    Del({"vid_complex_firelesscandle_use_lvl4matches"});
  });
  cmn().AddSubscriber("use_lvl4matchescandle", beg1, kCandle);
  cmn().AddSubscriber("use_lvl4matchescandle", end1, kCandle);
  cmn().AddSubscriber("use_lvl4matches_beg1", beg1, kCandle);
  cmn().AddSubscriber("use_lvl4matches_end1", end1, kCandle);
  // The smoke generator.
  auto inv3 = inv_after("use_lvl4matchesfrozen");
  auto beg3 = Safe([this] { Del({"obj_complex_smokegenerator_use_lvl4matches"}); });
  auto end3 = Safe([this] {
    constexpr const char* kSmoking = "spr_complex_smokegenerator_smokingsmokegenerator";
    if (Exists("vid_complex_smokegenerator_smoke") && Exists(kSmoking))
      O("vid_complex_smokegenerator_smoke").Attach(kSmoking);
    Alpha(kSmoking, 1);
    Input(kSmoking);
    Alpha("spr_complex_smokegenerator_cover_closed", 1);
    Del({"spr_complex_smokegenerator_cover_open", "vid_complex_smokegenerator_use_lvl4matches"});
  });
  cmn().AddSubscriber("use_lvl4matchessmoke", inv3);
  cmn().AddSubscriber("use_lvl4matchessmoke", beg3, kSmoke);
  cmn().AddSubscriber("use_lvl4matchessmoke", end3, kSmoke);
  cmn().AddSubscriber("use_lvl4matches_inv3", inv3);
  cmn().AddSubscriber("use_lvl4matches_beg3", beg3, kSmoke);
  cmn().AddSubscriber("use_lvl4matches_end3", end3, kSmoke);

  AddHint("use_trianglebutton", "use", kFrozen, kFrozenGate, "obj_frozen_use_trianglebutton", "inv_trianglebutton");
  AddUse(
      "use_trianglebutton", [this] { Del({"obj_frozen_use_trianglebutton"}); },
      [this] {
        Alpha("spr_frozen_bag_button", 1);
        Input("obj_frozen_clk_trianglebutton");
        Alpha("spr_invillage_frozen_bag_button", 1);
      });
}

void rm_invillage::InitRoomSteps() {
  AddHint("use_loadedbow", "use", "", "", "obj_invillage_use_loadedbow", "inv_loadedbow");
  AddUse(
      "use_loadedbow",
      [this] {
        Del({"obj_invillage_use_loadedbow", "spr_invillage_bagoftools_sh", "spr_invillage_bagoftools_bl",
             "spr_invillage_bagoftools"});
      },
      [this] { Del({"vid_invillage_bowshoot"}); });
  AddHint("use_lvl4fishdevice", "use", "", "", "obj_invillage_use_lvl4fishdevice", "inv_lvl4fishdevice");
  AddUse(
      "use_lvl4fishdevice",
      [this] {
        Del({"obj_invillage_use_lvl4fishdevice"});
        if (Exists(kDialog2)) O(kDialog2).Attach(Room());
      },
      [this] {
        for (const char* o : {kDialog2, "obj_invillage_dialog_herbalist2_hand", "spr_invillage_dialog_herbalist2_head",
                              "spr_invillage_frozen_guards"})
          Alpha(o, 1);
        Input("obj_invillage_dialog_herbalist2_hand");
        // The explosive pot's place gets its input here, so that use follows the fish device.
        Input("obj_invillage_use_explosivepot");
        Input("obj_invillage_herbalist_bbt");
        // The frozen bag's close-up can be entered from now on. Its gate may already have been
        // deleted by the rule in InitTakes, so the alpha is set only if the gate is there.
        if (Exists(kFrozenGate)) O(kFrozenGate).SetAlpha(1);
        On(kFrozenGate);
        Del({"spr_invillage_herbalist_hand1", "vid_invillage_dialog_herbalist2_lipsync1",
             "vid_invillage_dialog_herbalist2_lipsync2", "vid_invillage_dialog_herbalist2_lipsync3",
             "obj_invillage_guards_attack"});
      });
  AddHint("use_explosivepot", "use", "", "", "obj_invillage_use_explosivepot", "inv_explosivepot");
  AddUse(
      "use_explosivepot",
      [this] {
        Del({"obj_invillage_use_explosivepot", "obj_invillage_herbalist_bbt"});
        if (Exists(kDialog3)) O(kDialog3).Attach(Room());
      },
      [this] {
        Del({kDialog3, "vid_invillage_dialog_herbalist3_lipsync2", "vid_invillage_dialog_herbalist3_lipsync3"});
        // The desk comes into reach with the explosion. Like the frozen gate, this one may have
        // been deleted by its own rule, so Exists is asked first.
        if (Exists(kDeskGate)) O(kDeskGate).SetAlpha(1);
        On(kDeskGate);
        Alpha("spr_invillage_wall_broken", 1);
        Alpha("anm_invillage_herbalist_2", 1);
        // The first herbalist is stopped and hidden but not deleted, so the object is still in the
        // scene after the second has taken its place.
        if (Exists("anm_invillage_herbalist_1")) {
          R().clock().StopSequence("anm_invillage_herbalist_1");
          Alpha("anm_invillage_herbalist_1", 0);
        }
      });
  AddHint("use_spoiledfish", "use", "", "", "obj_invillage_use_spoiledfish", "inv_spoiledfish");
  AddUse(
      "use_spoiledfish", [this] { Del({"obj_invillage_use_spoiledfish"}); },
      [this] {
        Alpha("spr_invillage_tastyfish", 1);
        Input("spr_invillage_tastyfish");
        Alpha("spr_invillage_tastyfish_sh", 1);
        Del({"spr_invillage_spoiled_fish", "anm_invillage_herbalist_magic"});
      });

  AddHint("clk_trianglebutton", "click", kFrozen, kFrozenGate, "obj_frozen_clk_trianglebutton");
  // A click without an item, the last step before the bag's takes. It shows the three items in the
  // village view as well, and their takes remove those pictures one by one.
  AddClick("clk_trianglebutton", [this] {
    Alpha("obj_frozen_bag_open", 1);
    Input("obj_frozen_bag_open");
    for (const char* o : {"spr_invillage_frozen_mosaic", "spr_invillage_frozen_sieve", "spr_invillage_frozen_berries"})
      Alpha(o, 1);
    Del({"obj_frozen_clk_trianglebutton", "anm_frozen_bag_touch", "spr_invillage_frozen_bag_cover"});
  });

  // The first visit: the village on the map and its task; the herbalist has left the place before.
  cmn().AddSubscriber("opn_invillage", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
  // Subscribed under rm_nearvillage because the sprite belongs to that room's scene and not to the
  // village.
  cmn().AddSubscriber("opn_invillage", Safe([this] { Del({"spr_nearvillage_herbalist"}); }), kNearVillage);
  // The last handler of use_lvl4fishdevice deletes the guards' attack, so the object may be
  // missing when this runs after that step.
  cmn().AddSubscriber("opn_invillagefishdevice", Safe([this] {
                        if (Exists("obj_invillage_guards_attack")) O("obj_invillage_guards_attack").Attach(Room());
                      }),
                      Room());
}

}  // namespace game
