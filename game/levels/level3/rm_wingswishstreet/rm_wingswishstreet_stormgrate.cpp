// The storm grate and the wall with vines: the box wrench opens the grate, the stick and the jar
// fish out what lies in the drain, and the iron pipes bring up the door scene's gate.
#include "game/levels/level3/rm_wingswishstreet/rm_wingswishstreet.h"

#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kGrate = "gzz_wingswishstreet_stormgrate";
constexpr const char* kGrateZz = "zz_stormgrate";
constexpr const char* kWall = "gzz_wingswishstreet_wallwithvines";
constexpr const char* kWallZz = "zz_wallwithvines";
constexpr const char* kStone = "spr_stormgrate_grindingstone";
}  // namespace

// Sets up a chain: the wrench opens the grate, which frees the crowbar and the places for the
// stick and the jar. The stick brings up the second stick and the key, and the jar brings up the
// water and the item from the mud.
void rm_wingswishstreet::InitStormgrate() {
  AddHint("get_grindingstone", "get", kGrateZz, kGrate, kStone);
  AddTake(
      "get_grindingstone", kStone,
      [this] {
        // The gate is not checked here, because the stone can't be the last step: use_boxwrench
        // takes it itself before the grate opens.
        Del({"gfx_stormgrate_grindingstone", "spr_stormgrate_grindingstone_sh", "spr_wingswishstreet_grate_stone"});
      },
      [this] { Alpha("inv_paperknife_star_light", 1); });

  AddHint("use_boxwrench", "use", kGrateZz, kGrate, "obj_stormgrate_use_boxwrench", "inv_boxwrench");
  AddUse(
      "use_boxwrench",
      [this] {
        // The touch animation goes together with the drop place, since it shows a shut grate.
        Del({"obj_stormgrate_use_boxwrench", "anm_stormgrate_grate_touch"});
      },
      [this] {
        // These three lie under the grate, so their input comes on only after it has opened.
        for (const char* o :
             {"obj_stormgrate_crowbar_get", "obj_stormgrate_use_lvl3stick1", "obj_stormgrate_use_jarontape"})
          Input(o, true);
        Del({"anm_stormgrate_grate_open", "spr_wingswishstreet_grate"});
      });

  AddHint("get_crowbar", "get", kGrateZz, kGrate, "spr_stormgrate_crowbar");
  AddTake("get_crowbar", "spr_stormgrate_crowbar", [this] {
    Del({"gfx_stormgrate_crowbar", "spr_stormgrate_crowbar_sh", "obj_stormgrate_crowbar_get",
         "spr_wingswishstreet_grate_crowbar"});
    // The crowbar can be taken at any time after the grate opens, even as the last thing in the
    // drain, so the gate is checked here.
    RemoveSpentGates();
  });

  AddHint("use_lvl3stick1", "use", kGrateZz, kGrate, "obj_stormgrate_use_lvl3stick1", "inv_lvl3stick1");
  AddUse(
      "use_lvl3stick1", [this] { Del({"obj_stormgrate_use_lvl3stick1"}); },
      [this] { Del({"anm_stormgrate_paper_boat"}); });

  AddHint("get_lvl3stick2", "get", kGrateZz, kGrate, "spr_stormgrate_lvl3stick2");
  // No check of the gate for this stick or for the key: the jar can be used only after the key is
  // taken, so later steps still remain.
  AddTake(
      "get_lvl3stick2", "spr_stormgrate_lvl3stick2", [this] { Del({"gfx_stormgrate_lvl3stick2"}); }, {}, true);
  AddHint("get_cabinetkey", "get", kGrateZz, kGrate, "spr_stormgrate_cabinetkey");
  AddTake("get_cabinetkey", "spr_stormgrate_cabinetkey", [this] { Del({"gfx_stormgrate_cabinetkey"}); });

  AddHint("use_jarontape", "use", kGrateZz, kGrate, "obj_stormgrate_use_jarontape", "inv_jarontape");
  AddUse(
      "use_jarontape", [this] { Del({"obj_stormgrate_use_jarontape"}); },
      [this] { Del({"anm_stormgrate_get_water"}); });

  AddHint("get_jarwithwater", "get", kGrateZz, kGrate, "spr_stormgrate_jarwithwater");
  AddTake("get_jarwithwater", "spr_stormgrate_jarwithwater", [this] { Del({"gfx_stormgrate_jarwithwater"}); });
  AddHint("get_iteminrivermud", "get", kGrateZz, kGrate, "spr_stormgrate_iteminrivermud");
  AddTake(
      "get_iteminrivermud", "spr_stormgrate_iteminrivermud",
      [this] {
        Del({"gfx_stormgrate_iteminrivermud"});
        // The other take that can come last. When the crowbar is already gone, this one empties
        // the drain.
        RemoveSpentGates();
      },
      {}, true);

  AddHint("use_ironpipes", "use", kWallZz, kWall, "obj_wallwithvines_use_ironpipes", "inv_ironpipes");
  AddUse(
      "use_ironpipes", [this] { Del({"obj_wallwithvines_use_ironpipes"}); },
      [this] {
        // Opens the way to the door scene. The wall has only this one use, so its gate is deleted
        // here directly and has no test of its own among the spent gates.
        On("gho_wingswishstreet_lvl3door");
        Alpha("spr_wingswishstreet_house_boards", 1);
        Del({kWall});
      });

  // Items taken elsewhere that are used here.
  BindDrop("inv_lvl3stick1", [this] { use_lvl3stick1(); });
  BindDrop("inv_jarontape", [this] { use_jarontape(); });
}

// ------------------------------------------------------------------------------ takes

void rm_wingswishstreet::get_grindingstone() { Take("get_grindingstone"); }

void rm_wingswishstreet::get_crowbar() {
  if (Take("get_crowbar") && StormgrateSpent()) CloseSubRoom();
}

// This take and the next two don't try to close the close-up; get_crowbar and get_iteminrivermud
// do, as only they can be last.
void rm_wingswishstreet::get_lvl3stick2() { TakeShown("get_lvl3stick2", "spr_stormgrate_lvl3stick2"); }
void rm_wingswishstreet::get_cabinetkey() { TakeShown("get_cabinetkey", "spr_stormgrate_cabinetkey"); }
void rm_wingswishstreet::get_jarwithwater() { TakeShown("get_jarwithwater", "spr_stormgrate_jarwithwater"); }

void rm_wingswishstreet::get_iteminrivermud() {
  if (TakeShown("get_iteminrivermud", "spr_stormgrate_iteminrivermud") && StormgrateSpent()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_wingswishstreet::use_boxwrench() {
  const char* place = "obj_stormgrate_use_boxwrench";
  if (Dropped("inv_boxwrench", kGrate, kGrateZz, place, !Done("use_boxwrench")) != DropAt::Place) return;
  UseAction("use_boxwrench", "aud_winch", [this](rt::Callback done) {
    // The stone on the grate is taken before the grate opens, with its own take sound.
    if (!Done("get_grindingstone")) get_grindingstone();
    const char* anim = "anm_stormgrate_grate_open";
    Alpha(anim, 1);
    // done is given to the fade and not to the sequence, so the use ends after the open grate has
    // faded for 0.5 seconds. Its end phase then deletes the animation.
    Sequence(anim, Safe([this, anim, done] { Fade(anim, 1, 0, 0.5, done); }));
  });
}

// The grate shut, the stick's and the jar's places take nothing.
void rm_wingswishstreet::use_lvl3stick1() {
  const char* place = "obj_stormgrate_use_lvl3stick1";
  // With the grate still shut, ready is false and the drop does not count as one on the place,
  // even though the item is the right one.
  if (Dropped("inv_lvl3stick1", kGrate, kGrateZz, place, Done("use_boxwrench") && !Done("use_lvl3stick1")) !=
      DropAt::Place)
    return;
  UseAction(
      "use_lvl3stick1", "aud_lvl3stick1",
      [this](rt::Callback done) {
        Alpha("anm_stormgrate_paper_boat", 1);
        Sequence("anm_stormgrate_paper_boat", std::move(done));
      },
      [this] {
        // The second stick is taken before the key, because the key is what unlocks the jar's
        // place.
        get_lvl3stick2();
        get_cabinetkey();
      });
}

void rm_wingswishstreet::use_jarontape() {
  const char* place = "obj_stormgrate_use_jarontape";
  // The jar comes after the stick: with the grate open but the key not yet taken, ready is false.
  // Once the key is taken it is true until the jar has been used.
  const bool ready = Done("use_boxwrench") && Done("get_cabinetkey") && !Done("use_jarontape");
  if (Dropped("inv_jarontape", kGrate, kGrateZz, place, ready) != DropAt::Place) return;
  UseAction(
      "use_jarontape", "aud_jarontape",
      [this](rt::Callback done) {
        Alpha("anm_stormgrate_get_water", 1);
        if (Exists("fx_stormgrate_p_water")) O("fx_stormgrate_p_water").SetZ(6);
        Sequence("anm_stormgrate_get_water", std::move(done));
      },
      [this] {
        // The item from the mud is taken last, because its take may close the close-up.
        get_jarwithwater();
        get_iteminrivermud();
      });
}

void rm_wingswishstreet::use_ironpipes() {
  const char* place = "obj_wallwithvines_use_ironpipes";
  if (Dropped("inv_ironpipes", kWall, kWallZz, place, !Done("use_ironpipes")) != DropAt::Place) return;
  UseAction(
      "use_ironpipes", "aud_ironpipes",
      [this](rt::Callback done) { Sequence("anm_wallwithvines_use_boards", std::move(done)); },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ touch

void rm_wingswishstreet::touch_stormgrate() {
  const char* anim = "anm_stormgrate_grate_touch";
  Touch("aud_xx_hatch", "obj_stormgrate_use_boxwrench", anim, [this, anim](rt::Callback end) {
    if (!Done("get_grindingstone")) {
      // The stone rattles on the shut grate.
      auto at = [](double t, double x, double y) { return rt::Key{t, 0, {x, y}}; };
      if (Exists(kStone))
        O(kStone).Animate(rt::Prop::Pos,
                          {at(0, -61, -115), at(0.133, -59, -116), at(0.68, -59, -116), at(0.78, -61, -115)});
      if (Exists("spr_stormgrate_grindingstone_sh"))
        O("spr_stormgrate_grindingstone_sh")
            .Animate(rt::Prop::Pos, {at(0, -64, -106), at(0.133, -62, -107), at(0.68, -62, -107), at(0.78, -64, -106)});
    }
    Sequence(anim, std::move(end));
  });
}

// ------------------------------------------------------------------------------ spent gates

// The drain holds the crowbar too: its gate goes only once that is taken as well.
bool rm_wingswishstreet::StormgrateSpent() const {
  // Seven steps must be done: the wrench's use and six takes. One open step is enough to keep the
  // gate.
  for (const char* step : {"get_grindingstone", "use_boxwrench", "get_crowbar", "get_lvl3stick2", "get_cabinetkey",
                           "get_jarwithwater", "get_iteminrivermud"})
    if (!Done(step)) return false;
  return true;
}

// The bench holds the pipes and the cornucopia besides the flower and the fragment.
bool rm_wingswishstreet::BenchSpent() const {
  for (const char* step : {"get_ironpipes", "get_cornucopia", "get_moonflower2", "get_picturefragment4"})
    if (!Done(step)) return false;
  return true;
}

bool rm_wingswishstreet::StatueSpent() const { return Done("get_spideramulet1") && Done("get_oldglasscutter"); }

// Tests the three gates independently, so a take in one close-up may call it without knowing about
// the others. Where the items run out, the gate goes and the close-up can't be entered through it
// again.
void rm_wingswishstreet::RemoveSpentGates() {
  if (StormgrateSpent()) Del({kGrate});
  // The bench gate is switched off and hidden while the other two are deleted. It may therefore
  // still exist, which is why use_moonsickle also asks whether a gate is active.
  if (BenchSpent() && Exists("gzz_wingswishstreet_bench")) O("gzz_wingswishstreet_bench").SetActive(false).SetAlpha(0);
  if (StatueSpent()) Del({"gzz_wingswishstreet_statueundercover"});
}

}  // namespace game
