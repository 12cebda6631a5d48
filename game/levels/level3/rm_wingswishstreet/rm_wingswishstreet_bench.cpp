// The bench and the statue: the crowbar, the fruits of the cornucopia and the moon sickle on the
// bench; the sharp knife, the cornucopia and the necklace on the statue, with the takes that
// follow. The sickle's handler serves its places in four rooms, the knife's also the mask.
#include <array>

#include "game/levels/level3/inventory3.h"
#include "game/levels/level3/rm_wingswishstreet/rm_wingswishstreet.h"
#include "game/shared/common.h"

namespace game {

namespace {
// The gate is the object in the room that opens a close-up, and the matching zz name is what
// Subroom() is compared with while that close-up is open. Both are needed, because a drop may land
// on the gate or on a place inside.
constexpr const char* kBench = "gzz_wingswishstreet_bench";
constexpr const char* kBenchZz = "zz_bench";
constexpr const char* kStatue = "gzz_wingswishstreet_statueundercover";
constexpr const char* kStatueZz = "zz_statueundercover";
constexpr const char* kSickle = "inv_moonsickle";
constexpr const char* kKnife = "inv_sharpknife";
constexpr const char* kCutSound = "assets/levels/level3/rm_agonianhome/audio/aud_cutflower";
constexpr const char* kMaskSound = "assets/levels/level3/inv_complex/inv_mask/audio/aud_sharpknifemask";
constexpr const char* kStatueMusic = "assets/levels/common/audio/audio2/aud_tarn8_19_mus";
constexpr const char* kMask = "inv_complex_mask";

// One fruit lying on the bench: the clickable object, the shadow that fades as it leaves, and the
// picture in the cornucopia that replaces the object when its flight ends.
struct Fruit {
  const char* object;
  const char* shadow;
  const char* sprite;
  // Positions at the start and end of the 0.2-second flight in clk_cornucopiaclick. The peach goes
  // from (-176, -22) to (-80, -86), a move of 96 in x and -64 in y.
  rt::Vec2 from, to;
};
// Entry n - 1 belongs to clk_cornucopiaclick<n>, so the grapes are click 2 and the apple is click
// 4. Changing the order would tie a recorded click to another fruit.
const std::array<Fruit, 4> kFruits = {{
    {"obj_bench_clk_peach", "spr_bench_peach_sh", "spr_bench_cornucopia_peach", {-176, -22}, {-80, -86}},
    {"obj_bench_clk_grapes", "spr_bench_grapes_sh", "spr_bench_cornucopia_grapes", {-77, 58}, {-76, -26}},
    {"obj_bench_clk_pineapple", "spr_bench_pineapple_sh", "spr_bench_cornucopia_pineapple", {45, 13}, {-54, -53}},
    {"obj_bench_clk_apple", "spr_bench_apple_sh", "spr_bench_cornucopia_apple", {-218, 115}, {-81, -52}},
}};

// The sickle's four places: element n is use_moonsickle<n>.
struct SicklePlace {
  const char* room;
  // use_moonsickle tests the first character before it looks the gate up, so an empty string
  // simply means that there is no gate to hit.
  const char* gate;  // the close-up gate over the place, "" when the place is in the room itself
  const char* zz;
  const char* place;
  const char* touch;  // the touch animation its use ends, "" when none
  const char* anim;
  const char* take_module;  // who takes the flower after the cut
  const char* take;
};
// The row number is part of the element name, so rows can't change places without changing what a
// recorded use means. Rows 3 and 4 have an empty zz, which equals Subroom() just when no close-up
// is open.
const std::array<SicklePlace, 4> kSicklePlaces = {{
    {"rm_agonianhome", "gzz_agonianhome_awardboard", "zz_awardboard", "obj_awardboard_use_moonsickle",
     "anm_awardboard_flower_touch", "anm_awardboard_use_moonsickle", "rm_agonianhome", "get_moonflower14"},
    {"rm_wingswishstreet", kBench, kBenchZz, "obj_bench_use_moonsickle", "anm_bench_flower_touch",
     "anm_bench_use_moonsickle", "rm_wingswishstreet", "get_moonflower24"},
    {"rm_kingsroad", "", "", "obj_kingsroad_use_moonsickle", "", "anm_kingsroad_use_moonsickle", "rm_kingsroad",
     "get_moonflower34"},
    {"rm_sourceoflife", "", "", "obj_sourceoflife_use_moonsickle", "", "anm_sourceoflife_use_moonsickle",
     "rm_sourceoflife", "get_moonflower44"},
}};

// The name under which use n is recorded: 3 gives "use_moonsickle3". InitBench adds _inv, _beg and
// _end to it for the separate phases.
std::string SickleUse(int n) { return "use_moonsickle" + std::to_string(n); }

// Calls a handler that another module lists in its binding table (rooms this one has no header
// of); traced when that module or handler is missing.
void CallBound(GameModule& self, const std::string& module, const std::string& handler) {
  // Lets the other module fill a temporary binding table, then looks the handler up in it by name.
  // A missing module and an unknown name both fall through to the warning at the end.
  rt::Module* m = self.R().modules().Get(module);
  if (m) {
    rt::Bindings table(*m);
    m->Bind(table);
    if (const rt::Handler* fn = table.Find(handler)) {
      (*fn)(rt::Pointer{});
      return;
    }
  }
  self.R().trace().Warn("[ rm_wingswishstreet ] no handler " + handler + " of " + module);
}
}  // namespace

// ------------------------------------------------------------------------------ registration

void rm_wingswishstreet::InitBench() {
  // Sets up the bench's elements. For a use, the first callback clears the drop place and the
  // second leaves the final look; a take's callback deletes what belonged to the item, both in the
  // close-up and in the room.
  AddHint("use_crowbar", "use", kBenchZz, kBench, "obj_bench_use_crowbar", "inv_crowbar");
  AddUse(
      "use_crowbar", [this] { Del({"obj_bench_use_crowbar"}); }, [this] { StopOn("anm_bench_use_crowbar", "", 156); });
  AddHint("get_ironpipes", "get", kBenchZz, kBench, "spr_bench_ironpipes");
  AddTake("get_ironpipes", "spr_bench_ironpipes", [this] {
    Del({"gfx_bench_ironpipes", "spr_wingswishstreet_bench_boards"});
    // The four takes that BenchSpent checks can be finished in different orders, so each of them
    // asks whether the gate can go now.
    RemoveSpentGates();
  });

  for (int n = 1; n <= 4; ++n) {
    const Fruit& f = kFruits[static_cast<size_t>(n - 1)];
    const std::string element = "clk_cornucopiaclick" + std::to_string(n);
    AddHint(element, "click", kBenchZz, kBench, f.object);
    AddClick(element, [this, f] {
      Alpha(f.sprite, 1);
      Del({f.object, f.shadow});
      bool all = true;
      // The fruits may be clicked in any order, so the whole set is checked after each one. With
      // 1, 2 and 4 done and 3 still open, all turns false at k = 3 and the cornucopia stays
      // locked.
      for (int k = 1; k <= 4; ++k) all = all && Done("clk_cornucopiaclick" + std::to_string(k));
      if (!all) return;
      // This is what unlocks the take: get_cornucopia refuses while the sprite's input is off.
      Input("spr_bench_cornucopia", true);
      Alpha("spr_wingswishstreet_bench_fruits_2", 1);
      Del({"spr_wingswishstreet_bench_fruits_1"});
    });
  }
  AddHint("get_cornucopia", "get", kBenchZz, kBench, "spr_bench_cornucopia");
  AddTake("get_cornucopia", "spr_bench_cornucopia", [this] {
    Del({"gfx_bench_cornucopia", "spr_bench_cornucopia_sh", "spr_wingswishstreet_bench_cornucopia"});
    RemoveSpentGates();
  });

  // The sickle's uses in its four rooms, each bound to its own room.
  for (int n = 1; n <= 4; ++n) {
    const SicklePlace& s = kSicklePlaces[static_cast<size_t>(n - 1)];
    const std::string element = SickleUse(n);
    AddHint(element, "use", s.zz, s.gate, s.place, kSickle);
    // AddHint is given no room, so the entry's room is set here; three of the four places lie
    // outside this one.
    game().hint[element].room = s.room;
    // The sickle leaves the inventory only with the last of the four cuts. Use n skips itself and
    // looks at the other three: for n = 2, uses 1, 3 and 4 must be done, and one open use keeps
    // the item.
    auto inv = Safe([this, n] {
      for (int k = 1; k <= 4; ++k)
        if (k != n && !Done(SickleUse(k))) return;
      RemoveItem(kSickle);
    });
    auto beg = Safe([this, s] {
      Del({s.place});
      // Rows 3 and 4 have an empty touch name, so nothing more is deleted for them.
      if (*s.touch) Del({s.touch});
    });
    auto end = Safe([this, s, n] {
      // The bench's cut frees the fragment beside the flower.
      if (n == 2) Input("spr_bench_picturefragment44", true);
      Del({s.anim});
    });
    // The order of subscription is beg, inv, end, the same order as in the knife's block for the
    // statue. beg and end work on objects of the place's own room and are registered for it; inv
    // only concerns the inventory item.
    cmn().AddSubscriber(element, beg, s.room);
    cmn().AddSubscriber(element, inv);
    cmn().AddSubscriber(element, end, s.room);
    cmn().AddSubscriber(element + "_inv", inv, s.room);
    cmn().AddSubscriber(element + "_beg", beg, s.room);
    cmn().AddSubscriber(element + "_end", end, s.room);
  }

  // The element is get_moonflower2, while the sprite and the method that takes it carry the number
  // 24. BenchSpent and TakeShown go by the element name, so the two must not be mixed up.
  AddHint("get_moonflower2", "get", kBenchZz, kBench, "spr_bench_moonflower24");
  AddTake(
      "get_moonflower2", "inv_moonflower", "spr_bench_moonflower24",
      [this] {
        Del({"gfx_bench_moonflower24", "gfx_bench_moonflower2", "anm_bench_flower", "fx_bench_p_flower",
             "spr_wingswishstreet_bench_flower"});
        RemoveSpentGates();
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("moonflower", 4); });
  AddHint("get_picturefragment4", "get", kBenchZz, kBench, "spr_bench_picturefragment44");
  AddTake(
      "get_picturefragment4", "inv_picturefragment", "spr_bench_picturefragment44",
      [this] {
        Del({"gfx_bench_picturefragment44", "spr_bench_picturefragment44_sh"});
        RemoveSpentGates();
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("picturefragment", 4); });
}

// Sets up the statue and both uses of the sharp knife. The uses share one item but have their own
// phase keys, ending in 1 for the statue and 2 for the mask, so that use_sharpknife can run the
// phases of one without the other.
void rm_wingswishstreet::InitStatue() {
  // The knife on the statue: shaped like any use of the room, under numbered phase keys.
  AddHint("use_sharpknifestatue", "use", kStatueZz, kStatue, "obj_statueundercover_use_sharpknife", kKnife);
  {
    // Each knife use checks the other before it gives up the item. If the statue comes first, the
    // mask is still open and the knife stays; the mask's own inv phase then finds the statue done
    // and removes it.
    auto inv = Safe([this] {
      if (Done("use_sharpknifemask")) RemoveItem(kKnife);
    });
    auto beg = Safe([this] {
      Del({"obj_statueundercover_use_sharpknife", "anm_statueundercover_statue_cover_touch",
           "spr_wingswishstreet_statue_cover"});
      // The uncovered statue is only made visible here. Input for the amulet and for the places of
      // the cornucopia and the necklace is turned on in the end phase.
      for (const char* o :
           {"spr_statueundercover_statue", "anm_statueundercover_statue_touch", "obj_statueundercover_hand_right",
            "spr_statueundercover_spideramulet1_sh", "spr_statueundercover_spideramulet1", "obj_statueundercover_game"})
        Alpha(o, 1);
    });
    auto end = Safe([this] {
      for (const char* o : {"spr_statueundercover_spideramulet1", "obj_statueundercover_use_cornucopia",
                            "obj_statueundercover_use_lvl3necklace", "obj_statueundercover_hand_touch"})
        Input(o, true);
      // The video is played by use_sharpknife between the phases; the end phase deletes it, as it
      // has no further use.
      Del({"vid_statueundercover_use_sharpknife"});
    });
    cmn().AddSubscriber("use_sharpknifestatue", beg, Room());
    cmn().AddSubscriber("use_sharpknifestatue", inv);
    cmn().AddSubscriber("use_sharpknifestatue", end, Room());
    cmn().AddSubscriber("use_sharpknife_inv1", inv, Room());
    cmn().AddSubscriber("use_sharpknife_beg1", beg, Room());
    cmn().AddSubscriber("use_sharpknife_end1", end, Room());
  }
  // The knife on the mask, inside its complex item.
  AddHint("use_sharpknifemask", "use", kMask, "inv_mask", "obj_complex_mask_use_sharpknife", kKnife);
  // The mask is reached through its complex item and not through this room, so its hint is moved
  // to the room of those items.
  game().hint["use_sharpknifemask"].room = "int_complex_inv";
  {
    auto inv = Safe([this] {
      if (Done("use_sharpknifestatue")) RemoveItem(kKnife);
    });
    auto beg = Safe([this] { Del({"obj_complex_mask_use_sharpknife", "anm_complex_mask_touch_diamond"}); });
    auto end = Safe([this] {
      Alpha("spr_complex_mask_final", 1);
      Del({"anm_complex_mask_use_sharpknife"});
    });
    cmn().AddSubscriber("use_sharpknifemask", inv);
    // Registered for the mask's complex item instead of Room(). use_sharpknife names the same
    // kMask as the last of its phase keys, and the two have to agree.
    cmn().AddSubscriber("use_sharpknifemask", beg, kMask);
    cmn().AddSubscriber("use_sharpknifemask", end, kMask);
    cmn().AddSubscriber("use_sharpknife_inv2", inv);
    cmn().AddSubscriber("use_sharpknife_beg2", beg, kMask);
    cmn().AddSubscriber("use_sharpknife_end2", end, kMask);
  }

  AddHint("get_spideramulet1", "get", kStatueZz, kStatue, "spr_statueundercover_spideramulet1");
  AddTake(
      "get_spideramulet1", "spr_statueundercover_spideramulet1",
      [this] {
        Del({"gfx_statueundercover_spideramulet1", "spr_statueundercover_spideramulet1_sh",
             "spr_wingswishstreet_statue_spider"});
        RemoveSpentGates();
      },
      [this] { Alpha("inv_lvl3chest_star_light", 1); });

  AddHint("use_cornucopia", "use", kStatueZz, kStatue, "obj_statueundercover_use_cornucopia", "inv_cornucopia");
  AddUse(
      "use_cornucopia", [this] { Del({"obj_statueundercover_use_cornucopia"}); },
      [this] {
        Alpha("spr_statueundercover_cornucopia", 1);
        Alpha("spr_wingswishstreet_statue_cornucopia", 1);
        // The cornucopia and the necklace may come in either order. Whichever is placed second
        // finds the other one done and raises the arm; the first one skips this.
        if (Done("use_lvl3necklace")) RaiseArm();
      });
  AddHint("use_lvl3necklace", "use", kStatueZz, kStatue, "obj_statueundercover_use_lvl3necklace", "inv_lvl3necklace");
  AddUse(
      "use_lvl3necklace", [this] { Del({"obj_statueundercover_use_lvl3necklace"}); },
      [this] {
        // Stones 1, 4 and 9 come with the necklace. They are the three that the puzzle's start
        // board puts into slots 4 to 6.
        for (const char* o :
             {"spr_statueundercover_necklace", "spr_statueundercover_game_stone_1", "spr_statueundercover_game_stone_4",
              "spr_statueundercover_game_stone_9", "spr_wingswishstreet_statue_necklace"})
          Alpha(o, 1);
        if (Done("use_cornucopia")) RaiseArm();
      });

  AddHint("get_oldglasscutter", "get", kStatueZz, kStatue, "spr_statueundercover_oldglasscutter");
  AddTake(
      "get_oldglasscutter", "spr_statueundercover_oldglasscutter",
      [this] {
        Del({"gfx_statueundercover_oldglasscutter", "spr_wingswishstreet_statue_glasscuter"});
        // Nothing more lies in the raised hand.
        Input("obj_statueundercover_hand_up", false);
        RemoveSpentGates();
      },
      {}, true);

  // One drop handler serves both knife places; use_sharpknife finds out which of them was hit.
  BindDrop(kKnife, [this] { use_sharpknife(); });
}

// The arm rises once both the cornucopia and the necklace are in place.
void rm_wingswishstreet::RaiseArm() {
  // Does not check that both parts are in place, so callers must. The raised hand is only shown
  // here: its input is turned on by the puzzle's win and off again when the glass cutter is taken.
  Alpha("obj_statueundercover_hand_up", 1);
  Input("obj_statueundercover_game", true);
  Alpha("spr_wingswishstreet_statue_hand_2", 1);
  // Removes the lowered arm together with anm_statueundercover_start_mg, the rising animation that
  // ShowUp has played by then.
  Del({"obj_statueundercover_hand_touch", "anm_statueundercover_statue_touch", "anm_statueundercover_start_mg",
       "spr_wingswishstreet_statue_hand_1"});
}

// ------------------------------------------------------------------------------ bench

void rm_wingswishstreet::use_crowbar() {
  // Only a drop on the place itself, with the use still open, goes on. Any other result of Dropped
  // ends the handler here.
  if (Dropped("inv_crowbar", kBench, kBenchZz, "obj_bench_use_crowbar", !Done("use_crowbar")) != DropAt::Place) return;
  // The animation gets done as its end callback, and the pipes are taken in the follow-up, so the
  // player needs no extra click for them.
  UseAction(
      "use_crowbar", "aud_crowbar", [this](rt::Callback done) { Sequence("anm_bench_use_crowbar", std::move(done)); },
      [this] { get_ironpipes(); });
}

void rm_wingswishstreet::get_ironpipes() {
  // The close-up closes only when this very take succeeded and nothing is left on the bench. A
  // refused take leaves it open.
  if (TakeShown("get_ironpipes", "spr_bench_ironpipes") && BenchSpent()) CloseSubRoom();
}

void rm_wingswishstreet::clk_cornucopiaclick(int n) {
  // Keeps the index n - 1 inside the four entries of kFruits; n = 0 would otherwise wrap to a huge
  // index.
  if (n < 1 || n > 4) return;
  const Fruit f = kFruits[static_cast<size_t>(n - 1)];
  const std::string element = "clk_cornucopiaclick" + std::to_string(n);
  // The click's callback in InitBench deletes the object, so a second click on the same fruit ends
  // here.
  if (!Exists(f.object)) return;
  ClickAction(element, "aud_clk_fruit", [this, f](rt::Callback done) {
    Fade(f.shadow, 1, 0, 0.1);
    // After the flight the picture in the cornucopia fades in while the fruit fades out, both in
    // 0.3 seconds. Only the fruit's fade carries done, so the click is finished once and not
    // twice.
    Keys(f.object, rt::Prop::Pos, {{0, 0, {f.from.x, f.from.y}}, {0.2, 0, {f.to.x, f.to.y}}}, Safe([this, f, done] {
           Fade(f.sprite, 0, 1, 0.3);
           Fade(f.object, 1, 0, 0.3, done);
         }));
  });
}

void rm_wingswishstreet::get_cornucopia() {
  // The cornucopia is on the bench before it is filled, so being there is not enough: its input
  // comes on with the last fruit. Exists is tested first, so that O is not asked for an object
  // already taken.
  if (!Exists("spr_bench_cornucopia") || !O("spr_bench_cornucopia").Input()) return;
  if (Take("get_cornucopia") && BenchSpent()) CloseSubRoom();
}

void rm_wingswishstreet::get_moonflower24() {
  // Moonsickle calls this directly after the bench's cut, while the flowers of the other rooms go
  // through CallBound.
  if (TakeShown("get_moonflower2", "spr_bench_moonflower24") && BenchSpent()) CloseSubRoom();
}

void rm_wingswishstreet::get_picturefragment44() {
  // The fragment lies beside the flower before the cut, so the take is refused until the sickle
  // has been used here.
  if (!Done("use_moonsickle2")) return;
  if (Take("get_picturefragment4") && BenchSpent()) CloseSubRoom();
}

void rm_wingswishstreet::use_moonsickle() {
  // Over a close-up's gate in the room on screen: that close-up opens.
  auto over_gate = [this](const char* gate) {
    // The order of the tests matters: an empty gate name stops first, and Exists comes before the
    // calls to O. A gate counts only while no close-up is open.
    return *gate && Subroom().empty() && Exists(gate) && O(gate).Active() && O(gate).Visible() &&
           cmn().ApplyObj(kSickle, gate);
  };
  auto over_place = [this](int n) {
    const SicklePlace& s = kSicklePlaces[static_cast<size_t>(n - 1)];
    // For rows 3 and 4 zz is empty, so the comparison holds in the room itself; for row 2 it holds
    // only inside the bench close-up.
    return !Done(SickleUse(n)) && Exists(s.place) && Subroom() == s.zz && cmn().ApplyObj(kSickle, s.place);
  };
  // The bench is tried first, then the other places. For each one the gate is tested before the
  // place, so a drop on a gate only opens the close-up and the sickle must be dropped again
  // inside.
  for (int n : {2, 1, 3, 4}) {
    const SicklePlace& s = kSicklePlaces[static_cast<size_t>(n - 1)];
    if (over_gate(s.gate)) {
      cmn().GotoSubRoom(s.zz);
      return;
    }
    if (over_place(n)) {
      Moonsickle(n);
      return;
    }
  }
  cmn().WrongApply();
}

// n must be 1 to 4, because the table index is not checked here; use_moonsickle passes only those
// values.
void rm_wingswishstreet::Moonsickle(int n) {
  const SicklePlace s = kSicklePlaces[static_cast<size_t>(n - 1)];
  UseAction(
      SickleUse(n), kCutSound,
      [this, s](rt::Callback done) {
        Alpha(s.anim, 1);
        Sequence(s.anim, std::move(done));
      },
      [this, s] {
        // Turning the name into a std::string makes this a comparison of text and not of
        // addresses. Row 2 calls the take directly; row 3 goes to get_moonflower34 of
        // rm_kingsroad.
        if (std::string(s.take_module) == Room()) get_moonflower24();
        else CallBound(*this, s.take_module, s.take);
      });
}

void rm_wingswishstreet::touch_flower() {
  const char* idle = "anm_bench_flower";
  const char* anim = "anm_bench_flower_touch";
  // Swaps the flower's idle animation for the touch animation and back. The idle one is stopped
  // and hidden first, so that the two pictures don't lie over each other.
  Touch("aud_xx_blue_flower", "obj_bench_use_moonsickle", anim, [this, idle, anim](rt::Callback end) {
    if (Exists(idle)) {
      R().clock().StopSequence(idle);
      O(idle).SetAlpha(0);
    }
    Alpha(anim, 1);
    Sequence(anim, Safe([this, idle, anim, end] {
               end();
               // Both objects are looked up again at the end, since the sickle's use deletes the
               // touch animation and taking the flower deletes the idle one.
               if (Exists(anim)) {
                 R().clock().StopSequence(anim);
                 O(anim).SetFrame(0).SetAlpha(0);
               }
               if (Exists(idle)) {
                 O(idle).SetAlpha(1);
                 R().clock().PlaySequence(idle, "", true);
               }
             }));
  });
}

// ------------------------------------------------------------------------------ statue

void rm_wingswishstreet::use_sharpknife() {
  // Three targets are tried in turn: the statue's gate, which only opens the close-up, then the
  // place on the statue, then the place on the mask. A drop that hits none of them is a wrong use.
  if (Subroom().empty() && Exists(kStatue) && O(kStatue).Active() && O(kStatue).Visible() &&
      cmn().ApplyObj(kKnife, kStatue)) {
    cmn().GotoSubRoom(kStatueZz);
    return;
  }
  const char* statue_place = "obj_statueundercover_use_sharpknife";
  if (!Done("use_sharpknifestatue") && Subroom() == kStatueZz && Exists(statue_place) &&
      cmn().ApplyObj(kKnife, statue_place)) {
    // The braces list the phase keys from InitStatue in the order inv, beg, end. The fourth entry
    // is empty for the statue and kMask for the mask.
    UseAction(
        "use_sharpknifestatue", {"use_sharpknife_inv1", "use_sharpknife_beg1", "use_sharpknife_end1", ""},
        "aud_sharpknifestatue",
        [this](rt::Callback done) {
          const char* video = "vid_statueundercover_use_sharpknife";
          if (Exists(video)) O(video).SetAlpha(1).Attach(kStatueZz);
          PlayVideo(video, std::move(done));
        },
        [this] { cmn().PlayAudio("mus", kStatueMusic); });
    return;
  }
  const char* mask_place = "obj_complex_mask_use_sharpknife";
  // The mask is tested by overlap with the dragged knife and without asking for an open close-up
  // of this room.
  if (!Done("use_sharpknifemask") && Exists(mask_place) && cmn().ObjIntersectCheck(kKnife, mask_place)) {
    UseAction(
        "use_sharpknifemask", {"use_sharpknife_inv2", "use_sharpknife_beg2", "use_sharpknife_end2", kMask}, kMaskSound,
        [this](rt::Callback done) {
          Alpha("anm_complex_mask_use_sharpknife", 1);
          Sequence("anm_complex_mask_use_sharpknife", std::move(done));
        },
        [this] {
          if (auto* inv = Mod<inventory3>("inventory3")) inv->get_diamond();
        });
    return;
  }
  cmn().WrongApply();
}

// Shows a part newly placed on the statue. When the other part is already there, the arm's rise is
// played as well and done waits for it; otherwise done follows the plain 0.3-second fade.
void rm_wingswishstreet::ShowUp(const std::string& sprite, const std::string& other, rt::Callback done) {
  if (!Done(other)) {
    Fade(sprite, 0, 1, 0.3, std::move(done));
    return;
  }
  // Fades in until 0.3, then holds full alpha until 0.6, so the new part is seen for a moment
  // before the arm starts to move.
  Keys(sprite, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
         Snd("aud_armup");
         Alpha("anm_statueundercover_statue_touch", 0);
         Alpha("anm_statueundercover_start_mg", 1);
         Sequence("anm_statueundercover_start_mg", done);
       }));
}

void rm_wingswishstreet::use_cornucopia() {
  // The place takes nothing until the knife has cut the cover, and nothing again after the first
  // use.
  const bool ready = Done("use_sharpknifestatue") && !Done("use_cornucopia");
  if (Dropped("inv_cornucopia", kStatue, kStatueZz, "obj_statueundercover_use_cornucopia", ready) != DropAt::Place)
    return;
  UseAction(
      "use_cornucopia", "aud_cornucopia",
      [this](rt::Callback done) { ShowUp("spr_statueundercover_cornucopia", "use_lvl3necklace", std::move(done)); },
      [this] {
        // The puzzle's interface comes up only with the second part, the same condition that
        // Running() in statueundercover checks.
        if (Done("use_lvl3necklace")) cmn().MiniGameShow();
      });
}

void rm_wingswishstreet::use_lvl3necklace() {
  const bool ready = Done("use_sharpknifestatue") && !Done("use_lvl3necklace");
  if (Dropped("inv_lvl3necklace", kStatue, kStatueZz, "obj_statueundercover_use_lvl3necklace", ready) != DropAt::Place)
    return;
  UseAction(
      "use_lvl3necklace", "aud_necklace",
      [this](rt::Callback done) {
        // These fades have no callback; done travels with the necklace alone, so the use ends
        // once.
        for (const char* stone : {"spr_statueundercover_game_stone_1", "spr_statueundercover_game_stone_4",
                                  "spr_statueundercover_game_stone_9"})
          Fade(stone, 0, 1, 0.3);
        ShowUp("spr_statueundercover_necklace", "use_cornucopia", std::move(done));
      },
      [this] {
        if (Done("use_cornucopia")) cmn().MiniGameShow();
      });
}

void rm_wingswishstreet::get_spideramulet1() {
  if (Take("get_spideramulet1") && Done("get_oldglasscutter")) CloseSubRoom();
}

void rm_wingswishstreet::get_oldglasscutter() {
  // The glass cutter lies in the raised hand and can't be taken before the stone puzzle is won.
  if (!Done(statueundercover::kElement)) return;
  if (Take("get_oldglasscutter") && Done("get_spideramulet1")) CloseSubRoom();
}

void rm_wingswishstreet::touch_statue_cover() {
  Touch("aud_xx_cloth", "obj_statueundercover_use_sharpknife", "anm_statueundercover_statue_cover_touch");
}

void rm_wingswishstreet::touch_statue_hand() { Touch("aud_xx_statuearm", "", "anm_statueundercover_statue_touch"); }

}  // namespace game
