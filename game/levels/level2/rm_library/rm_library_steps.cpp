// The library's progress steps: the takes, item uses and the seal's click of its close-ups, with
// their hint records and phases, and the phases the library registers for the place before it.
#include <algorithm>
#include <memory>
#include <optional>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_library/rm_library.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kStair = "zz_stair";
constexpr const char* kGirl = "zz_girl";
constexpr const char* kPassage = "zz_secretpassage";
constexpr const char* kShelves = "zz_shelves";
constexpr const char* kLayout = "zz_layout";
constexpr const char* kDoor = "zz_secondfloordoor";

std::string GateOf(const std::string& zz) { return "gzz_library_" + zz.substr(3); }

// An item use of the library: its element, its close-up and its place.
struct ItemUse {
  const char* element;
  const char* zz;
  const char* place;
  const char* item;
};
constexpr ItemUse kWood{"use_piecesofwood", kStair, "obj_stair_use_piecesofwood", "inv_piecesofwood"};
constexpr ItemUse kNails{"use_straightnails", kStair, "obj_stair_use_straightnails", "inv_straightnails"};
constexpr ItemUse kHourglass{"use_hourglass", kGirl, "obj_girl_use_hourglass", "inv_hourglass"};
constexpr ItemUse kSpirit{"use_spirit", kGirl, "obj_girl_use_spirit", "inv_spirit"};
constexpr ItemUse kBandages{"use_bandages", kGirl, "obj_girl_use_bandages", "inv_bandages"};
constexpr ItemUse kElixir{"use_regenerationelixir", kGirl, "obj_girl_use_regenerationelixir", "inv_regenerationelixir"};
constexpr ItemUse kMedallion{"use_agonymedallion", kPassage, "obj_secretpassage_use_agonymedallion",
                             "inv_agonymedallion"};
constexpr ItemUse kSeal{"use_lvl2seal", kShelves, "obj_shelves_use_lvl2seal", "inv_lvl2seal"};
constexpr ItemUse kBook{"use_book", kShelves, "obj_shelves_use_book", "inv_book"};
constexpr ItemUse kSplinter{"use_splinter", kShelves, "obj_shelves_use_splinter", "inv_splinter"};
constexpr ItemUse kBoxlever{"use_boxlever", kShelves, "obj_shelves_use_boxlever", "inv_boxlever"};
constexpr ItemUse kDragon{"use_dragon", kLayout, "obj_layout_use_dragon22", "inv_dragon"};
constexpr ItemUse kBoy{"use_boyfigurine", kDoor, "obj_secondfloordoor_use_boyfigurine", "inv_boyfigurine"};
constexpr ItemUse kMan{"use_agonyresidentfigurine", kDoor, "obj_secondfloordoor_use_agonyresidentfigurine",
                       "inv_agonyresidentfigurine"};
constexpr const ItemUse* kUses[] = {&kWood, &kNails,    &kHourglass, &kSpirit,    &kBandages, &kElixir, &kSeal,
                                    &kBook, &kSplinter, &kBoxlever,  &kMedallion, &kDragon,   &kBoy,    &kMan};
}  // namespace

// The steps that empty the girl's close-up and the shelves: a gate goes with the last of them,
// in whatever order the player plays them, so nothing still to do is shut in behind it.
const std::vector<const char*>& rm_library::GirlSteps() {
  static const std::vector<const char*> kSteps = {"get_agonysymbol",       "get_arrow",  "get_rune1",
                                                  "use_hourglass",         "use_spirit", "use_bandages",
                                                  "use_regenerationelixir"};
  return kSteps;
}

const std::vector<const char*>& rm_library::ShelvesSteps() {
  static const std::vector<const char*> kSteps = {
      "get_nippers",   "get_lvl2valve",       "get_raker",    "get_spirit",   "get_bandages", "get_regenerationelixir",
      "get_magicglue", "get_burningsplinter", "use_lvl2seal", "clk_lvl2seal", "use_book",     "win_shelves",
      "use_splinter",  "use_boxlever"};
  return kSteps;
}

bool rm_library::AllDone(const std::vector<const char*>& steps) const {
  return std::all_of(steps.begin(), steps.end(), [this](const char* e) { return Done(e); });
}

void rm_library::GirlGateRule() {
  if (AllDone(GirlSteps())) Del({"gzz_library_girl"});
}

void rm_library::ShelvesGateRule() {
  if (AllDone(ShelvesSteps())) Off("gzz_library_shelves");
}

void rm_library::TakeIn(const std::string& element, const std::vector<const char*>& steps) {
  if (!Take(element)) return;
  if (AllDone(steps)) CloseSubRoom();
}

bool rm_library::Busy(const std::string& element) {
  if (std::find(busy_.begin(), busy_.end(), element) != busy_.end()) return true;
  busy_.push_back(element);
  return false;
}

void rm_library::Finish(const std::string& element) {
  busy_.erase(std::remove(busy_.begin(), busy_.end(), element), busy_.end());
}

// ------------------------------------------------------------------------------ takes

void rm_library::RegisterTakes() {
  struct TakeRow {
    const char* element;
    const char* zz;
    const char* from;
    std::initializer_list<const char*> gone;
  };
  const TakeRow rows[] = {
      {"get_hammer",
       kStair,
       "spr_stair_hammer",
       {"gfx_stair_hammer", "spr_stair_hammer_sh", "spr_library_stair_hammer"}},
      {"get_agonysymbol",
       kGirl,
       "spr_girl_agonysymbol",
       {"gfx_girl_agonysymbol", "spr_girl_agonysymbol_sh", "spr_library_ruby_amulet"}},
      {"get_arrow", kGirl, "spr_girl_arrow", {"gfx_girl_arrow", "spr_girl_arrow_sh"}},
      {"get_rune1", kGirl, "spr_girl_rune12", {"gfx_girl_rune12", "spr_girl_rune12_sh"}},
      {"get_nippers", kShelves, "spr_shelves_nippers", {"gfx_shelves_nippers", "spr_shelves_nippers_sh"}},
      {"get_lvl2valve", kShelves, "spr_shelves_lvl2valve", {"gfx_shelves_lvl2valve"}},
      {"get_raker", kShelves, "spr_shelves_raker", {"gfx_shelves_raker", "spr_shelves_raker_sh"}},
      {"get_spirit",
       kShelves,
       "spr_shelves_spirit",
       {"gfx_shelves_spirit", "spr_shelves_spirit_sh", "spr_library_shelves_spirit"}},
      {"get_bandages",
       kShelves,
       "spr_shelves_bandages",
       {"gfx_shelves_bandages", "spr_shelves_bandages_sh", "spr_library_shelves_bandages"}},
      {"get_regenerationelixir",
       kShelves,
       "spr_shelves_regenerationelixir",
       {"gfx_shelves_regenerationelixir", "spr_shelves_regenerationelixir_sh"}},
      {"get_magicglue", kShelves, "spr_shelves_glue", {"gfx_shelves_glue", "spr_shelves_glue_sh"}},
      {"get_burningsplinter", kShelves, "vid_shelves_burningsplinter", {"gfx_shelves_burningsplinter"}},
  };
  for (const TakeRow& t : rows) {
    AddHint(t.element, "get", t.zz, GateOf(t.zz), t.from);
    const std::vector<std::string> gone(t.gone.begin(), t.gone.end());
    const bool girl = std::string(t.zz) == kGirl, shelf = std::string(t.zz) == kShelves;
    auto room = [this, gone, girl, shelf] {
      for (const std::string& g : gone) R().scene().Delete(g);
      if (girl) GirlGateRule();
      if (shelf) ShelvesGateRule();
    };
    const std::string element = t.element;
    if (element == "get_rune1") {
      // The rune is one of two parts: the bar shows the parts taken once it has arrived.
      Sub(
          element,
          [this] {
            AddItem("inv_rune", "spr_girl_rune12", Safe([this] { cmn().GetMultyObject("rune", 2); }));
            MapTask();
            if (Done("get_rune2")) Alpha("inv_bookwithsecret_star_light", 1);
          },
          kInstant);
      Sub(element, room, kRoom);
      continue;
    }
    std::function<void()> extra;
    if (element == "get_arrow") {
      extra = [this] {
        MapTask();
        Alpha("inv_brokencompass_star_light", 1);
      };
    } else if (element == "get_magicglue") {
      extra = [this] { Alpha("inv_brokencompass_star_light", 1); };
    }
    AddTake(element, t.from, room, extra, element == "get_agonysymbol");
  }
}

void rm_library::get_hammer() { Take("get_hammer"); }
void rm_library::get_agonysymbol() { TakeIn("get_agonysymbol", GirlSteps()); }
void rm_library::get_arrow() { TakeIn("get_arrow", GirlSteps()); }
void rm_library::get_rune12() { TakeIn("get_rune1", GirlSteps()); }
void rm_library::get_nippers() { TakeIn("get_nippers", ShelvesSteps()); }
void rm_library::get_lvl2valve() { TakeIn("get_lvl2valve", ShelvesSteps()); }
void rm_library::get_spirit() { TakeIn("get_spirit", ShelvesSteps()); }
void rm_library::get_bandages() { TakeIn("get_bandages", ShelvesSteps()); }
void rm_library::get_regenerationelixir() { TakeIn("get_regenerationelixir", ShelvesSteps()); }
void rm_library::get_glue() { TakeIn("get_magicglue", ShelvesSteps()); }
void rm_library::get_raker() { TakeIn("get_raker", ShelvesSteps()); }

void rm_library::get_burningsplinter() {
  if (Done("get_burningsplinter")) return;
  if (Exists("vid_shelves_burningsplinter")) {
    O("vid_shelves_burningsplinter").SetAlpha(1);
    PlayVideo("vid_shelves_burningsplinter");
  }
  TakeIn("get_burningsplinter", ShelvesSteps());
}

// ------------------------------------------------------------------------------ uses

void rm_library::RegisterUses() {
  for (const ItemUse* u : kUses) AddHint(u->element, "use", u->zz, GateOf(u->zz), u->place, u->item);

  AddUse(
      kWood.element, [this] { Del({kWood.place}); },
      [this] {
        Alpha("anm_stair_piecesofwood_touch", 1);
        Alpha("spr_library_stair_steps", 1);
        Input(kNails.place);
        Del({"anm_stair_use_piecesofwood"});
      });
  AddUse(
      kNails.element,
      [this] {
        Del({kNails.place, "anm_stair_piecesofwood_touch"});
      },
      [this] {
        Alpha("anm_stair_nails_touch", 1);
        Input("obj_stair_use_hammer");
        Del({"anm_stair_use_nails"});
      });
  AddUse(
      kHourglass.element,
      [this] {
        Del({kHourglass.place, "anm_girl_hourglass_touch"});
      },
      [this] {
        Alpha("spr_girl_chair_open", 1);
        Input("spr_girl_chair_open");
        Alpha("spr_girl_hourglass", 1);
        Alpha("spr_girl_hourglass_bl", 1);
        Alpha("spr_library_ruby_hourglass", 1);
        Del({"anm_girl_use_hourglass"});
        GirlGateRule();
      });
  AddUse(
      kSpirit.element, [this] { Del({kSpirit.place}); },
      [this] {
        Alpha(kBandages.place, 1);
        Input(kBandages.place);
        Del({"anm_girl_use_spirit"});
        GirlGateRule();
      });
  AddUse(
      kBandages.element,
      [this] {
        Del({kBandages.place, "anm_girl_ruby_1"});
      },
      [this] {
        Alpha(kElixir.place, 1);
        Input(kElixir.place);
        Alpha("anm_girl_ruby_2", 1);
        if (Exists("anm_girl_ruby_2")) R().clock().PlaySequence("anm_girl_ruby_2", "", true);
        Del({"anm_girl_use_bandage"});
        GirlGateRule();
      });
  AddUse(
      kElixir.element, [this] { Del({kElixir.place}); },
      [this] {
        if (Exists("obj_library_dialog_stranger3"))
          O("obj_library_dialog_stranger3").Attach(kRoom).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
        if (Exists("obj_library_dialog_stranger3_hands"))
          O("obj_library_dialog_stranger3_hands").StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
        Alpha("spr_library_dialog_stranger3_face", 1);
        Del({"anm_girl_use_elixir", "vid_library_dialog_stranger3_lipsync_1", "vid_library_dialog_stranger3_lipsync_2",
             "vid_library_dialog_stranger3_lipsync_3", "vid_library_dialog_stranger3_lipsync_4"});
        GirlGateRule();
      });
  // The healing sets the chapter's next task as the elixir leaves the bar.
  auto task = [this] {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(9);
  };
  Sub(kElixir.element, task, kInstant);
  Sub(std::string(kElixir.element) + "_inv", task, kRoom);

  AddUse(
      kMedallion.element, [this] { Del({kMedallion.place}); },
      [this] {
        LightGate("grm_library_underpass");
        Del({"gzz_library_secretpassage", "spr_library_pass_door"});
      });
  AddUse(
      kSeal.element, [this] { Del({kSeal.place}); },
      [this] {
        Input("obj_shelves_clk_lvl2seal");
        Alpha("spr_shelves_drugbox_seal", 1);
        ShelvesGateRule();
      });
  AddUse(
      kBook.element, [this] { Del({kBook.place}); },
      [this] {
        Alpha("spr_shelves_lost_book", 1);
        On("gzz_shelves_mmg");
        ShelvesGateRule();
      });
  AddUse(
      kSplinter.element, [this] { Del({kSplinter.place}); },
      [this] {
        Del({"vid_shelves_use_splinter"});
        ShelvesGateRule();
      });
  AddUse(
      kBoxlever.element,
      [this] {
        Del({kBoxlever.place, "anm_shelves_musicbox_touch"});
      },
      [this] {
        Alpha("obj_shelves_musicbox", 1);
        Input("obj_shelves_musicbox");
        Del({"anm_shelves_use_key", "spr_library_shelves_musicbox"});
        ShelvesGateRule();
      });
  AddUse(
      kDragon.element, [this] { Del({kDragon.place}); },
      [this] {
        On("gho_library_townlayout");
        Alpha("spr_library_town_dragon_1", 1);
        Alpha("spr_library_town_dragon_2", 1);
        Del({"gzz_library_layout", "vid_layout_sphera", "vid_layout_sphera_disappear", "vid_library_town_shield"});
      });
  for (const ItemUse* u : {&kBoy, &kMan}) {
    const bool boy = u == &kBoy;
    const std::string other = boy ? kMan.element : kBoy.element;
    const std::string sprite = boy ? "spr_secondfloordoor_boy" : "spr_secondfloordoor_man";
    const std::string picture = boy ? "spr_library_secondfloor_boy" : "spr_library_secondfloor_man";
    const std::string place = u->place;
    AddUse(
        u->element, [this, place] { R().scene().Delete(place); },
        [this, other, sprite, picture] {
          Alpha(sprite, 1);
          Alpha(picture, 1);
          if (!Done(other)) return;
          On("gmg_library_ondoor");
          Alpha("spr_library_secondfloor_game", 1);
          Del({"gzz_library_secondfloordoor", "obj_library_secondfloor_figs"});
        });
  }

  // What the library changes at the place before it, shown when the player next goes there.
  auto boards = [this] { Alpha("spr_nearlibrary_door_boards", 1); };
  auto dragons = [this] {
    Alpha("spr_nearlibrary_door_dragons", 1);
    Del({"vid_nearlibrary_door_shield"});
  };
  Sub(kWood.element, boards, kNearLibrary);
  Sub(std::string(kWood.element) + "_preloc", boards, kNearLibrary);
  Sub(kDragon.element, dragons, kNearLibrary);
  Sub(std::string(kDragon.element) + "_preloc", dragons, kNearLibrary);

  // The shelves' won state is one of their steps too.
  Sub(
      shelves::kElement, [this] { ShelvesGateRule(); }, kRoom);
}

rm_library::DropAt rm_library::DroppedOnShelves(const std::string& item, const std::string& place, bool ready,
                                                bool view_test) {
  auto* impl = Mod<common_impl>("common_impl");
  std::optional<std::string> button;
  if (view_test && impl) button = impl->CheckScrollSubroomHintPos(kShelves, 1, place);
  // The shelves stand behind the stair: its gate takes an item only once the stair is mended.
  const std::string gate = Done("use_hammerstair") ? GateOf(kShelves) : "";
  const DropAt at = Dropped(item, gate, kShelves, place, ready && !button);
  if (at == DropAt::Wrong && button && impl && Subroom() == kShelves &&
      !impl->CheckScrollButtonState(kShelves, *button))
    impl->HintShowPlace(*button);
  return at;
}

void rm_library::use_piecesofwood() {
  if (Dropped(kWood.item, GateOf(kWood.zz), kWood.zz, kWood.place, !Done(kWood.element)) != DropAt::Place) return;
  UseAction(
      kWood.element, "aud_boards", [this](rt::Callback done) { Play("anm_stair_use_piecesofwood", done); },
      [this] { cmn().CallEventHandler("use_piecesofwood_preloc"); });
}

void rm_library::use_straightnails() {
  if (Dropped(kNails.item, GateOf(kNails.zz), kNails.zz, kNails.place, Done(kWood.element)) != DropAt::Place) return;
  UseAction(kNails.element, "aud_nails", [this](rt::Callback done) { Play("anm_stair_use_nails", done); });
}

void rm_library::use_hourglass() {
  if (Dropped(kHourglass.item, GateOf(kGirl), kGirl, kHourglass.place, true) != DropAt::Place) return;
  UseAction(
      kHourglass.element, "aud_hourglass", [this](rt::Callback done) { Play("anm_girl_use_hourglass", done); },
      [this] {
        if (AllDone(GirlSteps())) CloseSubRoom();
      });
}

void rm_library::use_spirit() {
  if (Dropped(kSpirit.item, GateOf(kGirl), kGirl, kSpirit.place, true) != DropAt::Place) return;
  UseAction(
      kSpirit.element, "aud_spirit",
      [this](rt::Callback done) {
        if (Exists("anm_girl_ruby_1")) {
          R().clock().StopSequence("anm_girl_ruby_1");
          O("anm_girl_ruby_1").SetAlpha(0);
        }
        Alpha("anm_girl_hourglass_touch", 0);
        Play("anm_girl_use_spirit", done);
      },
      [this] {
        if (Exists("anm_girl_ruby_1")) {
          O("anm_girl_ruby_1").SetAlpha(1);
          R().clock().PlaySequence("anm_girl_ruby_1", "", true);
        }
        Alpha("anm_girl_hourglass_touch", 1);
        if (AllDone(GirlSteps())) CloseSubRoom();
      });
}

void rm_library::use_bandages() {
  if (Dropped(kBandages.item, GateOf(kGirl), kGirl, kBandages.place, Done(kSpirit.element)) != DropAt::Place) return;
  UseAction(
      kBandages.element, "aud_bondages", [this](rt::Callback done) { Play("anm_girl_use_bandage", done); },
      [this] {
        if (AllDone(GirlSteps())) CloseSubRoom();
      });
}

void rm_library::use_regenerationelixir() {
  if (Dropped(kElixir.item, GateOf(kGirl), kGirl, kElixir.place, Done(kBandages.element)) != DropAt::Place) return;
  const std::string e = kElixir.element;
  if (Done(e) || Busy(e)) return;
  cmn().CallEventHandler(e + "_inv");
  cmn().CallEventHandler(e + "_beg");
  cmn().Lock(1);
  Snd("aud_regenerationelixir");
  if (Exists("anm_girl_ruby_2")) {
    R().clock().StopSequence("anm_girl_ruby_2");
    O("anm_girl_ruby_2").SetAlpha(0);
  }
  // The element is done before the dialog: a game left during it resumes with the book held out.
  Play("anm_girl_use_elixir", [this, e] {
    Finish(e);
    cmn().Lock(0);
    cmn().SetEventDone(e);
    if (Exists("anm_girl_ruby_2")) {
      O("anm_girl_ruby_2").SetAlpha(1);
      R().clock().PlaySequence("anm_girl_ruby_2", "", true);
    }
    CloseSubRoom();
    show_dialog_stranger3();
  });
}

void rm_library::use_agonymedallion() {
  if (Dropped(kMedallion.item, GateOf(kPassage), kPassage, kMedallion.place, true) != DropAt::Place) return;
  UseAction(
      kMedallion.element, "aud_agonymedalion",
      [this](rt::Callback done) {
        Fade("spr_secretpassage_symbol_sh", 0, 1, 0.3);
        Fade("spr_secretpassage_symbol", 0, 1, 0.3, Safe([this, done] {
               Keys("spr_secretpassage_symbol_shine", rt::Prop::Alpha,
                    {{0, 2, {0}}, {0.3, 2, {1}}, {0.4, 2, {0.6}}, {0.6, 2, {1}}, {0.8, 2, {0.8}}, {1, 2, {1}}},
                    Safe([this, done] {
                      Keys("anm_secretpassage_door_touch", rt::Prop::Alpha, {{0, 0, {1}}, {0.5, 0, {1}}, {1, 0, {0}}},
                           done);
                    }));
             }));
      },
      [this] { CloseSubRoom(); });
}

void rm_library::use_lvl2seal() {
  if (DroppedOnShelves(kSeal.item, kSeal.place, true, true) != DropAt::Place) return;
  UseAction(kSeal.element, "aud_kadutsei",
            [this](rt::Callback done) { Fade("spr_shelves_drugbox_seal", 0, 1, 0.3, done); });
}

void rm_library::use_book() {
  if (DroppedOnShelves(kBook.item, kBook.place, true, true) != DropAt::Place) return;
  const std::string e = kBook.element;
  if (Done(e) || Busy(e)) return;
  cmn().CallEventHandler(e + "_inv");
  cmn().CallEventHandler(e + "_beg");
  cmn().Lock(1);
  Snd("aud_book");
  // The use's end phase comes with the puzzle's opening.
  Keys("spr_shelves_lost_book", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, e] {
         Finish(e);
         cmn().Lock(0);
         cmn().SetEventDone(e);
         zz_shelves.OpenMg();
       }));
}

void rm_library::use_splinter() {
  if (DroppedOnShelves(kSplinter.item, kSplinter.place, true, true) != DropAt::Place) return;
  UseAction(
      kSplinter.element, "aud_maketorch",
      [this](rt::Callback done) {
        if (Exists("vid_shelves_use_splinter"))
          O("vid_shelves_use_splinter").Attach("obj_shelves_background").SetAlpha(1);
        PlayVideo("vid_shelves_use_splinter", done);
      },
      [this] { get_burningsplinter(); });
}

void rm_library::use_boxlever() {
  if (DroppedOnShelves(kBoxlever.item, kBoxlever.place, true, false) != DropAt::Place) return;
  UseAction(
      kBoxlever.element, "aud_boxkey", [this](rt::Callback done) { Play("anm_shelves_use_key", done); },
      [this] {
        if (AllDone(ShelvesSteps())) CloseSubRoom();
      });
}

void rm_library::use_dragon22() {
  if (Dropped(kDragon.item, GateOf(kLayout), kLayout, kDragon.place, cmn().CheckMultiObject("dragon", 2)) !=
      DropAt::Place)
    return;
  UseAction(
      kDragon.element, "aud_dragons",
      [this](rt::Callback done) {
        Fade("spr_layout_dragon_1", 0, 1, 0.3);
        Keys("spr_layout_dragon_2", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}, {1, 0, {1}}},
             Safe([this, done] {
               RoomAmbience();
               if (Exists("vid_layout_sphera")) {
                 R().clock().VideoStop("vid_layout_sphera");
                 O("vid_layout_sphera").SetAlpha(0);
               }
               if (Exists("vid_layout_sphera_disappear")) O("vid_layout_sphera_disappear").Attach(kLayout).SetAlpha(1);
               PlayVideo("vid_layout_sphera_disappear", done);
             }));
      },
      [this] {
        cmn().CallEventHandler("use_dragon_preloc");
        CloseSubRoom();
      });
}

void rm_library::Figurine(const std::string& element, const std::string& other, const std::string& sprite) {
  const bool last = Done(other);
  UseAction(
      element, "aud_agonyresidentfigure",
      [this, last, sprite](rt::Callback done) {
        if (!last) return Fade(sprite, 0, 1, 0.3, done);
        Keys(sprite, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
               Snd("aud_openmgondoor");
               Alpha("obj_secondfloordoor_door_left", 1);
               Alpha("anm_secondfloordoor_door_touch", 0);
               Fade("obj_secondfloordoor_door_left", 1, 0, 0.5, done);
             }));
      },
      [this, last] {
        if (!last) return;
        CloseSubRoom();
        cmn().GotoRoom("mg_ondoor");
      });
}

void rm_library::use_boyfigurine() {
  if (Dropped(kBoy.item, GateOf(kDoor), kDoor, kBoy.place, true) != DropAt::Place) return;
  Figurine(kBoy.element, kMan.element, "spr_secondfloordoor_boy");
}

void rm_library::use_agonyresidentfigurine() {
  if (Dropped(kMan.item, GateOf(kDoor), kDoor, kMan.place, true) != DropAt::Place) return;
  Figurine(kMan.element, kBoy.element, "spr_secondfloordoor_man");
}

// ------------------------------------------------------------------------------ the seal's click

void rm_library::RegisterClicks() {
  AddHint("clk_lvl2seal", "click", kShelves, GateOf(kShelves), "obj_shelves_clk_lvl2seal");
  AddClick("clk_lvl2seal", [this] {
    Input("obj_shelves_drugs");
    Alpha("spr_shelves_drugs_open_1", 1);
    Alpha("spr_shelves_drugs_open_2", 1);
    Del({"anm_shelves_drugbox_touch", "spr_shelves_drugbox_cover", "obj_shelves_clk_lvl2seal",
         "spr_library_shelves_drugbox"});
    ShelvesGateRule();
  });
}

void rm_library::clk_lvl2seal() {
  if (!Done(kSeal.element)) return;
  ClickAction("clk_lvl2seal", "aud_clk_kadutsei", [this](rt::Callback done) {
    Keys("spr_shelves_drugbox_seal", rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.95, 0.95}}, {0.3, 0, {1, 1}}},
         Safe([this, done] {
           // The first of the four fades to end breaks the seal, once.
           auto ended = std::make_shared<bool>(false);
           auto end = Safe([ended, done] {
             if (*ended) return;
             *ended = true;
             done();
           });
           Fade("anm_shelves_drugbox_touch", 1, 0, 0.5, end);
           Fade("spr_shelves_drugbox_cover", 1, 0, 0.5, end);
           Fade("spr_shelves_drugs_open_1", 0, 1, 0.5, end);
           Fade("spr_shelves_drugs_open_2", 0, 1, 0.5, end);
         }));
  });
}

}  // namespace game
