#include "game/levels/level1/rm_inhouse/rm_inhouse.h"

#include <array>
#include <memory>
#include <optional>

#include "game/interface/int_map_impl.h"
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

std::string SharedAudio(const std::string& name) { return kShared + name; }
std::string GateOf(const std::string& zz) { return "gzz_inhouse_" + zz.substr(3); }

// The takes: the scene object the item flies from and the close-up it lies in.
struct TakeRow {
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

// The armchair's gate goes with the last of these four takes.
constexpr std::array<const char*, 4> kArmchairTakes = {"get_spring", "get_seal1", "get_holeybasket", "get_seagull1"};

}  // namespace

rm_inhouse::rm_inhouse() : level1_room(kRoom, kAudio) {}

void rm_inhouse::Bind(rt::Bindings& b) {
  b.Add("use_bucketwithwater", &rm_inhouse::use_bucketwithwater);
  b.Add("use_mosaic", &rm_inhouse::use_mosaic);
  b.Add("use_screwdriver", &rm_inhouse::use_screwdriver);
  b.Add("use_razor", &rm_inhouse::use_razor);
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

// ------------------------------------------------------------------------------ life

void rm_inhouse::RoomAmbience() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv, true);
}

void rm_inhouse::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  sub->Define("zz_coffeetable").Close = Safe([this] { cmn().HideNote(0); });
  sub->Define("zz_armchair").Close = Safe([this] { cmn().HideNote(0); });
  subroom_table& corner = sub->Define(kCorner);
  corner.Open = Safe([this] {
    Tutorial1();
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
    if (!Done("use_bucketwithwater")) RoomAmbience();
  });
}

void rm_inhouse::Init() {
  Init_Subroom();
  RegisterTakes();
  RegisterUses();
  Subscribe("opn_inhouse", [this] {
    if (auto* map = Mod<int_map_impl>("int_map_impl")) map->OpenRoom(kRoom);
  }, kInstant);
}

void rm_inhouse::PreOpen() {
  RoomAmbience();
  if (cmn().IsCollectableAvailible(2)) AnimMorphObject();
}

void rm_inhouse::Open() { opn_inhouse(); }

void rm_inhouse::opn_inhouse() {
  if (Done("opn_inhouse")) return;
  cmn().SetEventDone("opn_inhouse");
  cmn().CallEventHandler("opn_inhouse");
  cmn().ShowBbt("inhouse_open");
  cmn().PlayAudio("mus", SharedAudio("aud_inhouse"));
}

void rm_inhouse::AnimMorphObject() { MorphStatuette(2); }

void rm_inhouse::get_collectable() { cmn().GetCollectable(2); }

void rm_inhouse::hide_note() { cmn().HideNote(1); }

void rm_inhouse::Tutorial1() {
  if (Done("tutor_1")) return;
  O("obj_tutorial_tutor_1").SetPos(-580, -335);
  O("obj_tutorial_tutor_1_1").SetPos(580, 60);
  O("obj_tutorial_tutor_1_2").SetPos(324, 79);
  cmn().TutorialShow("tutor_1", 0, 580, 335, {TutorialArrow{0, -230, 0}});
}

// ------------------------------------------------------------------------------ takes

void rm_inhouse::RegisterTakes() {
  auto add = [this](const TakeRow& t) {
    Hint(t.element, "get", kRoom, t.zz, GateOf(t.zz), t.from, "", "");
    const std::string element = t.element, item = t.item, from = t.from;
    const bool complex = t.complex;
    Subscribe(element, [this, element, item, from, complex] {
      if (complex) {
        if (auto* impl = Mod<common_impl>("common_impl")) impl->InventoryComplexItemAdd(item, from);
      } else if (item == "inv_seagull") {
        ItemAdd(item, from, [this] { cmn().GetMultyObject("seagull", 2); });
      } else {
        ItemAdd(item, from);
      }
      if (element == "get_seal2" || element == "get_dishhandle") MapTask();
      if (element == "get_gnomeshead") O("inv_brokengnome_star_light").SetAlpha(1);
      if (element == "get_battery") O("inv_camera_star_light").SetAlpha(1);
    }, kInstant);
    Subscribe(element, [this, element] { TakeRoom(element); }, kRoom);
  };
  for (const TakeRow& t : kTakes) add(t);
  add(kSeagull2);
  // The note on the armchair is a click with a take's hint record.
  Hint("clk_armchairnote", "get", kRoom, "zz_armchair", "gzz_inhouse_armchair", "spr_armchair_paper", "", "");
  Subscribe("clk_armchairnote", [this] {
    O("spr_armchair_paper_2").SetAlpha(1).SetInput(true);
    O("spr_armchair_holeybasket").SetInput(true).SetZ(2);
    O("spr_inhouse_chair_note_2").SetAlpha(1);
    DeleteAll({"spr_inhouse_chair_note", "obj_armchair_paper_1"});
  }, kRoom);
  Hint("clk_cameravideo", "click", kRoom, "zz_coffeetable", "gzz_inhouse_coffeetable", "", "", "spr_coffeetable_camera");
  Subscribe("clk_cameravideo", [this] {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(2);
  }, kInstant);
  Subscribe("clk_cameravideo", [this] {
    // From now on the camera is a take.
    if (R().scene().Exists("spr_coffeetable_camera")) {
      O("spr_coffeetable_camera")
          .SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { get_camera(); }))
          .SetHandler(rt::InputEvent::Enter, SafeHandler([this](const rt::Pointer&) { cmn().ShowCursor(cursor::CURSOR_GET); }));
    }
    DeleteAll({"vid_coffeetable_camera"});
  }, kRoom);
  Hint("clk_armchaircover", "click", kRoom, "zz_armchair", "gzz_inhouse_armchair", "", "", "spr_armchair_cloth");
  Subscribe("clk_armchaircover", [this] {
    O("obj_armchair_use_razor").SetInput(true);
    DeleteAll({"spr_armchair_cloth"});
  }, kRoom);
}

void rm_inhouse::ArmchairGateRule() {
  for (const char* e : kArmchairTakes)
    if (!Done(e)) return;
  O("gzz_inhouse_armchair").SetActive(false).SetVisible(false);
}

void rm_inhouse::TakeRoom(const std::string& e) {
  if (e == "get_seal2" || e == "get_dishhandle") {
    if (e == "get_seal2") {
      O("spr_fireplace_dishhandle").SetInput(true);
      DeleteAll({"gfx_fireplace_seal2", "spr_fireplace_seal_sh", "spr_inhouse_fireplace_seal"});
    } else {
      DeleteAll({"gfx_fireplace_dishhandle", "spr_fireplace_dishhandle_sh", "spr_inhouse_fireplace_handle"});
    }
    if (Done("get_seal2") && Done("get_dishhandle")) DeleteAll({"gzz_inhouse_fireplace"});
  } else if (e == "get_camera") {
    DeleteAll({"gfx_coffeetable_camera", "spr_coffeetable_camera_sh", "spr_inhouse_table_camera"});
    O("obj_coffeetable_use_mosaic").SetInput(true).SetAlpha(1);
  } else if (e == "get_gnomeshead") {
    DeleteAll({"gfx_coffeetable_gnomeshead", "spr_coffeetable_gnomeshead_sh", "spr_inhouse_table_gnome"});
  } else if (e == "get_battery") {
    DeleteAll({"gfx_coffeetable_battery", "spr_inhouse_table_battery"});
    O("gzz_inhouse_coffeetable").SetActive(false).SetVisible(false);
  } else if (e == "get_brokengnome") {
    DeleteAll({"gfx_armchair_brokengnome", "spr_armchair_brokengnome_sh", "spr_inhouse_chair_gnome"});
  } else if (e == "get_spring") {
    O("spr_armchair_seal1").SetInput(true);
    DeleteAll({"gfx_armchair_spring", "spr_armchair_spring_sh", "spr_inhouse_chair_spring"});
    ArmchairGateRule();
  } else if (e == "get_seal1") {
    DeleteAll({"gfx_armchair_seal1", "spr_inhouse_chair_seal"});
    ArmchairGateRule();
  } else if (e == "get_holeybasket") {
    DeleteAll({"gfx_armchair_holeybasket", "spr_inhouse_chair_basket"});
    ArmchairGateRule();
  } else if (e == "get_seagull1") {
    DeleteAll({"gfx_armchair_seagull12", "spr_armchair_seagull12_sh", "spr_inhouse_chair_seagull"});
    ArmchairGateRule();
  } else if (e == "get_umbrella") {
    DeleteAll({"gfx_catscorner_umbrella", "spr_catscorner_umbrella_sh", "spr_inhouse_corner_umbrella"});
  } else if (e == "get_seagull2") {
    O("gzz_inhouse_catscorner").SetActive(false).SetVisible(false);
    DeleteAll({"gfx_catscorner_seagull22", "spr_catscorner_seagull22_sh", "spr_inhouse_corner_seagull",
               "anm_catscorner_seagull_fall"});
  }
}

void rm_inhouse::Take(const std::string& e) {
  // A second press during the flight takes nothing twice.
  if (Done(e)) return;
  cmn().SetEventDone(e);
  cmn().CallEventHandler(e);
  Sound(SharedAudio("aud_takeobject"));
  bool empty = e == "get_battery" || e == "get_seagull2";
  if (e == "get_seal2" || e == "get_dishhandle") empty = Done("get_seal2") && Done("get_dishhandle");
  if (e == "get_spring" || e == "get_seal1" || e == "get_holeybasket" || e == "get_seagull1") {
    empty = true;
    for (const char* other : kArmchairTakes) empty = empty && Done(other);
  }
  if (empty) CloseZoom();
}

void rm_inhouse::get_seagull22() {
  // The half flies into the bar from where it fell.
  if (R().scene().Exists("spr_catscorner_seagull22")) O("spr_catscorner_seagull22").SetPos(-199, 236);
  Take("get_seagull2");
}

// ------------------------------------------------------------------------------ uses

void rm_inhouse::RegisterUses() {
  auto leaves = [this](const char* item) {
    return [this, item] { ItemRemove(item); };
  };
  auto input_on = [this](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (R().scene().Exists(n)) O(n).SetInput(true);
  };

  Hint("use_bucketwithwater", "use", kRoom, "zz_fireplace", "gzz_inhouse_fireplace", "", "inv_bucketwithwater",
       "obj_fireplace_use_bucketwithwater");
  RegisterUse("use_bucketwithwater", kRoom,
              [this] { DeleteAll({"obj_fireplace_use_bucketwithwater", "vid_fireplace_fire"}); },
              leaves("inv_bucketwithwater"), [this, input_on] {
                input_on({"spr_fireplace_seal2"});
                DeleteAll({"vid_fireplace_use_bucket", "vid_inhouse_fire"});
              });

  Hint("use_mosaic", "use", kRoom, "zz_coffeetable", "gzz_inhouse_coffeetable", "", "inv_mosaic",
       "obj_coffeetable_use_mosaic");
  RegisterUse("use_mosaic", kRoom, [this] { DeleteAll({"obj_coffeetable_use_mosaic"}); },
              leaves("inv_mosaic"), [this] {
                O("gzz_coffeetable_mmg").SetInput(true).SetActive(true).SetVisible(true);
                O("spr_coffeetable_box_game").SetAlpha(1);
                DeleteAll({"anm_coffeetable_box_cover_touch"});
              });

  Hint("use_screwdriver", "use", kRoom, "zz_coffeetable", "gzz_inhouse_coffeetable", "", "inv_screwdriver",
       "obj_coffeetable_use_screwdriver");
  RegisterUse("use_screwdriver", kRoom,
              [this] { DeleteAll({"obj_coffeetable_use_screwdriver", "anm_coffeetable_battery_cover_touch"}); },
              leaves("inv_screwdriver"), [this, input_on] {
                input_on({"spr_coffeetable_battery"});
                DeleteAll({"anm_coffeetable_use_screwdriver", "spr_inhouse_table_battery_cover"});
              });

  // The razor leaves the bar with the second of its two uses, in either order.
  auto razor_out = [this](const char* other) {
    return [this, other] {
      if (Done(other)) ItemRemove(kRazor);
    };
  };
  Hint("use_razorhouse", "use", kRoom, "zz_armchair", "gzz_inhouse_armchair", "", kRazor, "obj_armchair_use_razor");
  RegisterUse(
      "use_razorhouse", kRoom, [this] { DeleteAll({"obj_armchair_use_razor"}); }, razor_out("use_razorstreet"),
      [this] {
        if (R().scene().Exists("obj_armchair_after_razor")) O("obj_armchair_after_razor").SetAlpha(1).SetInput(true);
        DeleteAll({"anm_armchair_spring_touch"});
      },
      "use_razor", "1");
  Hint("use_razorstreet", "use", kStreet, "zz_runawaysstuff", "gzz_street_runawaysstuff", "", kRazor,
       "obj_runawaysstuff_use_razor");
  RegisterUse("use_razorstreet", kStreet,
              [this] { DeleteAll({"obj_runawaysstuff_use_razor", "anm_runawaysstuff_touch_bag"}); },
              razor_out("use_razorhouse"), [this, input_on] {
                input_on({"spr_runawaysstuff_opener", "obj_runawaysstuff_clk_unravelnote"});
                if (R().scene().Exists("anm_runawaysstuff_use_razor"))
                  O("anm_runawaysstuff_use_razor").SetAlpha(1).SetFrame(210);
                if (R().scene().Exists("spr_street_rucksack_open")) O("spr_street_rucksack_open").SetAlpha(1);
                DeleteAll({"spr_street_rucksack_closed"});
              },
              "use_razor", "2");

  Hint("use_flowerhandle", "use", kRoom, "zz_armchair", "gzz_inhouse_armchair", "", "inv_flowerhandle",
       "obj_armchair_use_flowerhandle");
  RegisterUse("use_flowerhandle", kRoom, [this] { DeleteAll({"obj_armchair_use_flowerhandle"}); },
              leaves("inv_flowerhandle"), [this] {
                DeleteAll({"anm_armchair_box_touch", "spr_armchair_box_flower_sh", "spr_inhouse_chair_box_closed"});
                O("spr_armchair_seagull12").SetAlpha(1).SetInput(true);
                O("spr_armchair_box_cover_open").SetAlpha(1);
                O("spr_inhouse_chair_box_open").SetAlpha(1);
              });

  Hint("use_kitten", "use", kRoom, kCorner, "gzz_inhouse_catscorner", "", "inv_kitten", kKittenPlace);
  RegisterUse("use_kitten", kRoom, [this] { DeleteAll({kKittenPlace}); }, leaves("inv_kitten"),
              [this, input_on] {
                input_on({kFoodPlace, kFoodPlace2});
                for (const char* a : {"anm_catscorner_cat_blink_2", "anm_catscorner_kitten_play_1"}) PlayAnim(a);
                DeleteAll({"anm_catscorner_cat_blink_1", "anm_catscorner_cat_touch_1", "anm_inhouse_cat_1"});
                if (Done("use_catscannedfood")) {
                  EatingScene();
                } else {
                  PlayAnim("anm_inhouse_cat_2");
                  if (R().scene().Exists("spr_inhouse_corner_seagull")) O("spr_inhouse_corner_seagull").SetAlpha(0);
                }
              });

  Hint("use_catscannedfood", "use", kRoom, kCorner, "gzz_inhouse_catscorner", "", "inv_catscannedfood", kFoodPlace);
  RegisterUse("use_catscannedfood", kRoom, [this] { DeleteAll({kFoodPlace, kFoodPlace2}); },
              leaves("inv_catscannedfood"), [this] {
                if (R().scene().Exists("anm_catscorner_use_cat_food"))
                  O("anm_catscorner_use_cat_food").SetAlpha(1).SetFrame(169);
                O("obj_inhouse_corner_bowl_food").SetAlpha(1);
                if (Done("use_kitten")) {
                  EatingScene();
                  if (R().scene().Exists("spr_inhouse_corner_seagull")) O("spr_inhouse_corner_seagull").SetAlpha(1);
                }
              });
}

void rm_inhouse::EatingScene() {
  if (R().scene().Exists("obj_catscorner_seagull22")) O("obj_catscorner_seagull22").SetAlpha(1).SetInput(true);
  if (R().scene().Exists("obj_catscorner_cat_eat")) O("obj_catscorner_cat_eat").SetAlpha(1);
  for (const char* a : {"anm_catscorner_kitten_eat", "anm_catscorner_cat_eat", "anm_inhouse_cat_eat"}) PlayAnim(a);
  DeleteAll({"anm_catscorner_kitten_touch_1", "anm_catscorner_kitten_play_1", "anm_catscorner_cat_breath_1",
             "anm_catscorner_cat_blink_2", "spr_catscorner_bowls", "anm_inhouse_cat_2"});
}

bool rm_inhouse::OpensZoom(const ItemUse& use) {
  if (!cmn().ApplyObj(use.item, use.gate)) return false;
  cmn().GotoSubRoom(use.zz);
  return true;
}

void rm_inhouse::UseBegin(const ItemUse& use, const std::string& sound) {
  const std::string e = use.element;
  cmn().CallEventHandler(e + "_inv", std::string(kRoom));
  cmn().CallEventHandler(e + "_beg", std::string(kRoom));
  cmn().Lock(1);
  Sound(sound);
}

void rm_inhouse::UseEnd(const std::string& element, const std::string& end_key, const std::string& room) {
  cmn().Lock(0);
  cmn().SetEventDone(element);
  cmn().CallEventHandler(end_key, room);
}

void rm_inhouse::use_bucketwithwater(const rt::Pointer&) {
  const ItemUse use{"use_bucketwithwater", "inv_bucketwithwater", "gzz_inhouse_fireplace", "zz_fireplace",
                    "obj_fireplace_use_bucketwithwater"};
  if (OpensZoom(use)) return;
  if (Done(use.element) || !cmn().ApplyObj(use.item, use.place)) return cmn().WrongApply();
  UseBegin(use, "aud_bucketwithwater");
  if (R().scene().Exists("anm_fireplace_decor")) O("anm_fireplace_decor").SetAlpha(0);
  if (R().scene().Exists("vid_fireplace_use_bucket")) R().scene().Attach("vid_fireplace_use_bucket", "zz_fireplace");
  PlayVideo("vid_fireplace_use_bucket", [this] {
    cmn().Lock(0);
    if (R().scene().Exists("anm_fireplace_decor")) O("anm_fireplace_decor").SetAlpha(1);
    UseEnd("use_bucketwithwater", "use_bucketwithwater_end", kRoom);
    RoomAmbience();
  });
}

void rm_inhouse::use_mosaic(const rt::Pointer&) {
  const ItemUse use{"use_mosaic", "inv_mosaic", "gzz_inhouse_coffeetable", "zz_coffeetable",
                    "obj_coffeetable_use_mosaic"};
  if (OpensZoom(use)) return;
  if (Done(use.element) || !Done("get_camera") || !cmn().ApplyObj(use.item, use.place)) return cmn().WrongApply();
  UseBegin(use, "aud_mosaicpart");
  // A plain wait: it ends even if the box's animation object went meanwhile.
  R().clock().After(0.3, Safe([this] {
    cmn().SetEventDone("use_mosaic");
    OpenMosaic();
  }));
}

void rm_inhouse::OpenMosaic() {
  cmn().CallEventHandler("use_mosaic_end", std::string(kRoom));
  cmn().Lock(0);
}

void rm_inhouse::use_screwdriver(const rt::Pointer&) {
  const ItemUse use{"use_screwdriver", "inv_screwdriver", "gzz_inhouse_coffeetable", "zz_coffeetable",
                    "obj_coffeetable_use_screwdriver"};
  if (OpensZoom(use)) return;
  if (Done(use.element) || !cmn().ApplyObj(use.item, use.place)) return cmn().WrongApply();
  UseBegin(use, "aud_screwdriwer");
  PlayAnim("anm_coffeetable_use_screwdriver", [this] { UseEnd("use_screwdriver", "use_screwdriver_end", kRoom); });
}

void rm_inhouse::use_flowerhandle(const rt::Pointer&) {
  const ItemUse use{"use_flowerhandle", "inv_flowerhandle", "gzz_inhouse_armchair", "zz_armchair",
                    "obj_armchair_use_flowerhandle"};
  if (OpensZoom(use)) return;
  if (Done(use.element) || !cmn().ApplyObj(use.item, use.place)) return cmn().WrongApply();
  UseBegin(use, "aud_flowerhandle");
  auto open = [this] {
    // The first of the three fades to end ends the use, once.
    auto ended = std::make_shared<bool>(false);
    auto end = [this, ended] {
      if (*ended) return;
      *ended = true;
      UseEnd("use_flowerhandle", "use_flowerhandle_end", kRoom);
    };
    Fade("anm_armchair_box_touch", 1, 0, 0.5, end);
    Fade("spr_armchair_box_flower_sh", 1, 0, 0.5, end);
    Fade("spr_armchair_box_cover_open", 0, 1, 0.5, end);
  };
  if (!R().scene().Exists("spr_armchair_box_flower_sh")) return open();
  O("spr_armchair_box_flower_sh")
      .Animate(rt::Prop::Alpha, {rt::Key{0, 0, {0}}, rt::Key{0.3, 0, {1}}, rt::Key{0.6, 0, {1}}}, Safe(open));
}

// ------------------------------------------------------------------------------ the razor

void rm_inhouse::use_razor(const rt::Pointer&) {
  if (cmn().ApplyObj(kRazor, "gzz_inhouse_armchair")) return cmn().GotoSubRoom("zz_armchair");
  if (!Done("use_razorhouse") && cmn().ApplyObj(kRazor, "obj_armchair_use_razor")) {
    if (!Done("clk_armchaircover")) return clk_armchaircover(2);
    cmn().Lock(1);
    return use_razorinhouse_end();
  }
  if (cmn().ApplyObj(kRazor, "gzz_street_runawaysstuff")) return cmn().GotoSubRoom("zz_runawaysstuff");
  if (!Done("use_razorstreet") && Done("get_matches") && Done("get_gun") &&
      cmn().ApplyObj(kRazor, "obj_runawaysstuff_use_razor")) {
    cmn().CallEventHandler("use_razor_inv2", std::string(kStreet));
    cmn().CallEventHandler("use_razor_beg2", std::string(kStreet));
    cmn().Lock(1);
    Sound("assets/levels/level1/rm_street/audio/aud_blade_2");
    PlayAnim("anm_runawaysstuff_use_razor",
             [this] { UseEnd("use_razorstreet", "use_razor_end2", kStreet); });
    return;
  }
  if (!Done("use_prunersboat") && cmn().ApplyObj(kRazor, "obj_oldboat_use_pruners")) {
    cmn().Lock(1);
    Sound(SharedAudio("aud_wrong"));
    cmn().ShowBbt("oldboat_razor_wrongapply");
    // A plain wait: the place may go meanwhile, the lock must not stay.
    R().clock().After(0.3, Safe([this] { cmn().Lock(0); }));
    return;
  }
  cmn().WrongApply();
}

void rm_inhouse::use_razorinhouse_end() {
  cmn().CallEventHandler("use_razor_inv1", std::string(kRoom));
  cmn().CallEventHandler("use_razor_beg1", std::string(kRoom));
  Sound("aud_blade_1");
  if (R().scene().Exists("anm_armchair_spring_touch")) O("anm_armchair_spring_touch").SetFrame(0);
  PlayAnim("anm_armchair_spring_touch", [this] { UseEnd("use_razorhouse", "use_razor_end1", kRoom); });
}

// ------------------------------------------------------------------------------ the cats

void rm_inhouse::use_kitten(const rt::Pointer&) {
  const ItemUse use{"use_kitten", "inv_kitten", "gzz_inhouse_catscorner", kCorner, kKittenPlace};
  std::optional<std::string> button;
  if (auto* impl = Mod<common_impl>("common_impl")) button = impl->CheckScrollSubroomHintPos(kCorner, 2, kKittenPlace);
  if (OpensZoom(use)) return;
  const bool in_corner = Common() && Common()->GetCurrentSubRoom() == kCorner;
  if (!Done(use.element) && !button && cmn().ApplyObj(use.item, use.place)) {
    UseBegin(use, "aud_use_kitten");
    Fade("anm_catscorner_kitten_play_1", 0, 1, 0.5);
    Fade("obj_catscorner_seagull22", 1, 0, 0.5, [this] {
      PlayAnim("anm_catscorner_kitten_play_1");
      if (R().scene().Exists("anm_catscorner_cat_blink_1"))
        O("anm_catscorner_cat_blink_1").Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}, {0.6, 0, {0}}});
      Fade("anm_catscorner_cat_blink_2", 0, 1, 0.3);
      R().clock().After(0.6, Safe([this] {
        if (!Done("use_catscannedfood")) return KittenEnd();
        if (auto* impl = Mod<common_impl>("common_impl"))
          impl->ScrollSubroom(Safe([this] { CatsEat([this] { KittenEnd(); }); }));
        else
          CatsEat([this] { KittenEnd(); });
      }));
    });
    return;
  }
  if (!Done(use.element) && in_corner && button) {
    if (auto* impl = Mod<common_impl>("common_impl")) impl->HintShowPlace(*button);
  }
  cmn().WrongApply();
}

void rm_inhouse::KittenEnd() {
  cmn().Lock(0);
  cmn().SetEventDone("use_kitten");
  cmn().CallEventHandler("use_kitten_end", std::string(kRoom));
  cmn().PlayAudio("mus", SharedAudio("aud_pizz_mus"));
  if (Done("use_catscannedfood")) {
    get_seagull22();
    RoomAmbience();
  } else {
    cmn().PlayAudio("env", std::string(kAudio) + "aud_kitten_env", true);
  }
}

void rm_inhouse::use_catscannedfood(const rt::Pointer&) {
  const ItemUse use{"use_catscannedfood", "inv_catscannedfood", "gzz_inhouse_catscorner", kCorner, kFoodPlace};
  std::optional<std::string> button;
  if (auto* impl = Mod<common_impl>("common_impl")) button = impl->CheckScrollSubroomHintPos(kCorner, 2, kFoodPlace);
  if (OpensZoom(use)) return;
  const bool in_corner = Common() && Common()->GetCurrentSubRoom() == kCorner;
  if (!Done(use.element) && !button && cmn().ApplyObj(use.item, use.place)) {
    cmn().CallEventHandler("use_catscannedfood_inv", std::string(kRoom));
    return use_catscannedfood_end();
  }
  if (!Done(use.element) && in_corner && button) {
    // The bowls lie out of view: the corner scrolls to them and the food goes in there.
    cmn().CallEventHandler("use_catscannedfood_inv", std::string(kRoom));
    if (auto* impl = Mod<common_impl>("common_impl")) return impl->ScrollSubroom(Safe([this] { use_catscannedfood_end(); }));
    return use_catscannedfood_end();
  }
  cmn().WrongApply();
}

void rm_inhouse::use_catscannedfood_end() {
  cmn().CallEventHandler("use_catscannedfood_beg", std::string(kRoom));
  cmn().Lock(1);
  Sound("aud_catfood");
  PlayAnim("anm_catscorner_use_cat_food", [this] {
    if (Done("use_kitten")) return CatsEat([this] { FoodEnd(); });
    FoodEnd();
  });
}

void rm_inhouse::FoodEnd() {
  cmn().Lock(0);
  cmn().SetEventDone("use_catscannedfood");
  cmn().CallEventHandler("use_catscannedfood_end", std::string(kRoom));
  if (Done("use_kitten")) {
    get_seagull22();
    RoomAmbience();
  }
}

void rm_inhouse::CatsEat(std::function<void()> then) {
  Sound("aud_catjump");
  Fade("anm_catscorner_cat_breath_1", 1, 0, 0.5);
  Fade("obj_catscorner_cat_eat", 0, 1, 0.5);
  Fade("spr_catscorner_bowls", 1, 0, 0.5);
  R().clock().After(0.5, Safe([this, then] {
    PlayAnim("anm_catscorner_kitten_eat");
    PlayAnim("anm_catscorner_cat_eat");
    PlayAnim("anm_catscorner_seagull_fall", then);
  }));
}

// ------------------------------------------------------------------------------ clicks

void rm_inhouse::clk_armchaircover_scene(const rt::Pointer& p) {
  clk_armchaircover(static_cast<int>(rt::Num(O(p.object).Data("n"), 1)));
}

void rm_inhouse::clk_armchaircover(int from) {
  if (Done("clk_armchaircover")) return;
  cmn().Lock(1);
  Sound("aud_armchair_cover");
  Fade("spr_armchair_cloth", 1, 0, 0.5, [this, from] {
    cmn().SetEventDone("clk_armchaircover");
    cmn().CallEventHandler("clk_armchaircover");
    if (from == 1) return cmn().Lock(0);
    use_razorinhouse_end();
  });
}

void rm_inhouse::clk_cameravideo() {
  if (Done("clk_cameravideo")) return;
  cmn().Lock(1);
  cmn().ShowDlgBbt("father_appeal_voc_1");
  if (R().scene().Exists("vid_coffeetable_camera")) R().scene().Attach("vid_coffeetable_camera", "zz_coffeetable");
  cmn().PlayAudio("mus", std::string(kAudio) + "aud_father_1_appeal_mus");
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_father_1_appeal_voc");
  PlayVideo("vid_coffeetable_camera", [this] {
    cmn().Lock(0);
    if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
    cmn().ShowBbt("after_father1_vid");
    cmn().PlayAudio("mus", SharedAudio("aud_tarn8_7_mus"));
    cmn().SetEventDone("clk_cameravideo");
    cmn().CallEventHandler("clk_cameravideo");
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  });
}

void rm_inhouse::show_note() {
  if (Done("clk_armchairnote")) return cmn().ShowNote("spr_armchair_note");
  cmn().Lock(1);
  Fade("obj_armchair_paper_1", 1, 0, 0.5);
  Fade("spr_armchair_paper_2", 0, 1, 0.5, [this] {
    cmn().Lock(0);
    cmn().ShowNote("spr_armchair_note");
    cmn().PlayAudio("mus", SharedAudio("aud_tarn8_5_mus"));
    cmn().SetEventDone("clk_armchairnote");
    cmn().CallEventHandler("clk_armchairnote");
  });
}

// ------------------------------------------------------------------------------ touch places

void rm_inhouse::Touch(const std::string& text, const std::string& sound, const std::string& anim) {
  // Once the use it points at is done its place and animation are gone: nothing to wait for.
  if (!R().scene().Exists(text) || !R().scene().Exists(anim)) return;
  cmn().ShowBbt(text);
  cmn().Lock(1);
  Sound(sound);
  PlayAnim(anim, [this] { cmn().Lock(0); });
}

void rm_inhouse::TouchSwap(const std::string& text, const std::string& sound, const std::string& anim,
                           const std::string& still) {
  if (!R().scene().Exists(text) || !R().scene().Exists(anim)) return;
  cmn().ShowBbt(text);
  cmn().Lock(1);
  Sound(sound);
  if (R().scene().Exists(still)) {
    O(still).SetAlpha(0);
    R().clock().StopSequence(still);
  }
  PlayAnim(anim, [this, anim, still] {
    cmn().Lock(0);
    if (R().scene().Exists(anim)) O(anim).SetAlpha(0);
    if (R().scene().Exists(still)) PlayAnim(still);
  });
}

void rm_inhouse::touch_box() { Touch("obj_armchair_use_flowerhandle", "aud_xx_boxcover", "anm_armchair_box_touch"); }
void rm_inhouse::touch_spring() { Touch("obj_armchair_use_razor", "aud_xx_spring", "anm_armchair_spring_touch"); }
void rm_inhouse::touch_gnome_box() {
  Touch("obj_coffeetable_use_mosaic", "aud_xx_wood_box", "anm_coffeetable_box_cover_touch");
}
void rm_inhouse::touch_rabbit() {
  Touch("obj_coffeetable_use_screwdriver", "aud_xx_toy", "anm_coffeetable_battery_cover_touch");
}
void rm_inhouse::touch_cat() {
  TouchSwap(kKittenPlace, "aud_xx_cat", "anm_catscorner_cat_touch_1", "anm_catscorner_cat_blink_1");
}

void rm_inhouse::touch_kitten_scene(const rt::Pointer& p) { touch_kitten(static_cast<int>(rt::Num(O(p.object).Data("n")))); }

void rm_inhouse::touch_kitten(int n) {
  if (n != 1) return TouchSwap(kFoodPlace, "aud_clk_kitten", "anm_catscorner_kitten_touch_1", "anm_catscorner_kitten_play_1");
  if (R().scene().Exists(kFoodPlace)) cmn().ShowBbt(kFoodPlace);
}

}  // namespace game
