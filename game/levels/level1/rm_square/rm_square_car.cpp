// The square's car and its trunk: four takes, the bag and the glove compartment, the trunk's lock,
// and the tutorials they show.
#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_square/rm_square.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

namespace {
// Taking the amulet closes the car for good: it waits for every other step of the car (each
// click comes after its use).
constexpr const char* kCarSteps[] = {"get_carkey", "get_cosmeticsbag", "get_strawberry", "clk_medallionheart",
                                     "clk_compartmentbutton"};
}  // namespace

// Called by the handlers of all five steps, so whichever comes last opens the amulet, and a level
// load may run them in any order. It needs a step to be marked done before its handler runs, or
// the last one would fail the loop. The first test keeps a taken amulet from being given input
// again.
void rm_square::AmuletInput() {
  if (Done("get_amuletcaduceus")) return;
  for (const char* e : kCarSteps)
    if (!Done(e)) return;
  Input("spr_car_amuletcaduceus");
}

// The handlers set final states (alpha 1, objects deleted) with no animation, because they also
// rebuild the car at level load. The fades that lead to the same states are in the use and click
// methods; a change to one side needs the same change to the other. The bag, the compartment and
// the trunk each go from a use to a click: the use's end turns on the object that the click needs.
void rm_square::InitCar() {
  Hint("get_carkey", "get", "zz_car", "spr_car_carkey");
  Hint("get_cosmeticsbag", "get", "zz_car", "spr_car_cosmeticsbag");
  Hint("get_strawberry", "get", "zz_car", "spr_car_strawberry");
  Hint("get_amuletcaduceus", "get", "zz_car", "spr_car_amuletcaduceus");
  // Only the use hints name an inventory item; the others leave it empty.
  Hint("use_medallionheart", "use", "zz_car", "obj_car_use_medallionheart", "inv_medallionheart");
  Hint("use_glovecompartmentkey", "use", "zz_car", "obj_car_use_glovecompartmentkey", "inv_glovecompartmentkey");
  Hint("clk_medallionheart", "click", "zz_car", "obj_car_clk_medallionheart");
  Hint("clk_compartmentbutton", "click", "zz_car", "obj_car_clk_glovecompartment_button");
  Hint("use_carkey", "use", "zz_cartrunk", "obj_cartrunk_use_carkey", "inv_carkey");
  Hint("clk_carkey", "click", "zz_cartrunk", "obj_cartrunk_clk_carkey");

  AddTake("get_carkey", "spr_car_carkey", [this] {
    Del({"gfx_car_carkey"});
    AmuletInput();
  });
  AddTake(
      "get_cosmeticsbag", "spr_car_cosmeticsbag",
      [this] {
        Del({"gfx_car_cosmeticsbag", "spr_car_cosmeticsbag_sh", "spr_car_cosmeticsbag_sh_2"});
        AmuletInput();
      },
      {}, true);
  AddTake(
      "get_strawberry", "spr_car_strawberry",
      [this] {
        Del({"gfx_car_strawberry", "spr_car_strawberry_sh", "spr_car_strawberry_sh_2"});
        AmuletInput();
      },
      [this] { Alpha("inv_brokengnome_star_light", 1); });
  AddTake(
      "get_amuletcaduceus", "spr_car_amuletcaduceus",
      [this] {
        Del({"gfx_car_amuletcaduceus", "spr_car_amuletcaduceus_sh"});
        // All the other steps of the car are done by now, since AmuletInput let the amulet be
        // taken, so shutting the gate strands nothing.
        Off("gzz_square_car");
      },
      [this] { MapTask(); });

  AddPlaceUse("use_medallionheart", "obj_car_use_medallionheart", [this] {
    Input("obj_car_clk_medallionheart");
    Alpha("spr_car_bag_heart", 1);
  });
  AddPlaceUse("use_glovecompartmentkey", "obj_car_use_glovecompartmentkey", [this] {
    Input("obj_car_clk_glovecompartment_button");
    Alpha("spr_car_compartment_button", 1);
  });
  // The touch animation is deleted as this use begins. The heart and the compartment keep theirs
  // until the click, which fades it out before its handler deletes it.
  AddPlaceUse("use_carkey", "obj_cartrunk_use_carkey",
              [this] {
                Alpha("obj_cartrunk_key_1", 1);
                Input("obj_cartrunk_clk_carkey");
                // The key is also shown on the square itself; the handler of clk_carkey removes
                // it.
                Alpha("spr_square_cartrunk_key", 1);
              },
              {"anm_cartrunk_touch"});

  AddClick("clk_medallionheart", [this] {
    // Deleting the click's object keeps the step from being clicked twice; the bag takes input in
    // its place.
    Del({"obj_car_clk_medallionheart", "anm_car_bag_touch"});
    Input("obj_car_bag");
    Alpha("spr_car_bag_open", 1);
    AmuletInput();
  });
  AddClick("clk_compartmentbutton", [this] {
    Del({"obj_car_clk_glovecompartment_button", "anm_car_compartment_touch"});
    Input("obj_car_compartment");
    Alpha("spr_car_compartment_open", 1);
    AmuletInput();
  });
  // The trunk changes from a close-up to "gho_square_trunk": the old gate is deleted and the new
  // one turned on, so the key's place cannot be reached again.
  AddClick("clk_carkey", [this] {
    On("gho_square_trunk");
    Alpha("spr_square_ho_trunk_stuff", 1);
    Alpha("spr_square_ho_trunk", 1);
    Del({"obj_cartrunk_clk_carkey", "spr_square_cartrunk_key", "gzz_square_cartrunk", "spr_square_trunk_rope"});
  });
}

// ------------------------------------------------------------------------------ takes

void rm_square::get_carkey() { Take("get_carkey"); }

void rm_square::get_cosmeticsbag() {
  // The tutorial comes 1 s later even inside the close-up.
  if (Take("get_cosmeticsbag")) DelayOutside(kTimer, 1, [this] { ShowTutor8(); });
}

void rm_square::get_strawberry() { Take("get_strawberry"); }

void rm_square::get_amuletcaduceus() {
  // The close-up closes only when the amulet was really taken.
  if (Take("get_amuletcaduceus")) CloseSubRoom();
}

void rm_square::ShowTutor8() { InventoryTutorial("tutor_8", "inv_cosmeticsbag"); }

// ------------------------------------------------------------------------------ uses

void rm_square::use_medallionheart(const rt::Pointer&) {
  // `ready` is plainly true: unlike the trunk, the car has no first opening to wait for.
  if (DroppedIn("inv_medallionheart", "zz_car", "obj_car_use_medallionheart", true) != DropAt::Place) return;
  // `done` goes to the fade so that the use finishes with the picture and not before it.
  UseAction("use_medallionheart", "aud_medallion_heart",
            [this](rt::Callback done) { Fade("spr_car_bag_heart", 0, 1, 0.5, done); });
}

void rm_square::use_glovecompartmentkey(const rt::Pointer&) {
  if (DroppedIn("inv_glovecompartmentkey", "zz_car", "obj_car_use_glovecompartmentkey", true) != DropAt::Place) return;
  UseAction("use_glovecompartmentkey", "aud_glovekey",
            [this](rt::Callback done) { Fade("spr_car_compartment_button", 0, 1, 0.3, done); });
}

void rm_square::use_carkey(const rt::Pointer&) {
  // In tutorial mode the key is not accepted for the first 0.31 s of the trunk's first opening,
  // until CartrunkOpen's timer marks the step.
  const DropAt at = DroppedIn("inv_carkey", "zz_cartrunk", "obj_cartrunk_use_carkey", Done("opn_cartrunk"));
  // A drop on the gate has not tried the lock yet, so the tutorial stays.
  if (at == DropAt::Gate) return;
  // The trunk's tutorial goes away with the key's first try, right or wrong.
  if (auto* impl = Mod<common_impl>("common_impl"); impl && impl->tutorial.current == "tutor_4" && !Done("tutor_4"))
    impl->Tutorial_Click("empty");
  if (at != DropAt::Place) return;
  UseAction("use_carkey", "aud_insert_key_1",
            [this](rt::Callback done) { Fade("obj_cartrunk_key_1", 0, 1, 0.3, done); });
}

// ------------------------------------------------------------------------------ clicks

void rm_square::clk_medallionheart() {
  ClickAction("clk_medallionheart", "aud_clk_heart",
              [this](rt::Callback done) {
                // The heart shrinks to 0.95 and returns within 0.3 s, then the bag opens in 0.5 s,
                // about 0.8 s in all. `done` is given to only one of the two equal fades so that
                // it is called once.
                Keys("spr_car_bag_heart", rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.95, 0.95}}, {0.3, 0, {1, 1}}},
                     Safe([this, done] {
                       Fade("anm_car_bag_touch", 1, 0, 0.5);
                       Fade("spr_car_bag_open", 0, 1, 0.5, done);
                     }));
              },
              {});
}

void rm_square::clk_compartmentbutton() {
  ClickAction("clk_compartmentbutton", "aud_openglove",
              [this](rt::Callback done) {
                // The same pattern with a 0.4 s press, so about 0.9 s in all.
                Keys("spr_car_compartment_button", rt::Prop::Scale,
                     {{0, 0, {1, 1}}, {0.2, 0, {0.9, 0.9}}, {0.4, 0, {1, 1}}}, Safe([this, done] {
                       Fade("anm_car_compartment_touch", 1, 0, 0.5, done);
                       Fade("spr_car_compartment_open", 0, 1, 0.5);
                     }));
              },
              {});
}

void rm_square::clk_carkey() {
  ClickAction(
      "clk_carkey", "aud_rotete_key_1",
      [this](rt::Callback done) {
        // The first key is gone at 0.3 s, just when the turned one is fully visible. The extra
        // frame at 0.6 s holds `done` back for another 0.3 s, so the turned key can be seen before
        // the close-up closes.
        Keys("obj_cartrunk_key_1", rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}, {0.6, 0, {0}}}, done);
        Fade("obj_cartrunk_key_2", 0, 1, 0.3);
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ touch places

void rm_square::touch_heart_bag() { Touch("aud_xx_bagincar", "obj_car_use_medallionheart", "anm_car_bag_touch"); }
// A touch names the place of the matching use, which is deleted once that use begins.
void rm_square::touch_compartment() {
  Touch("aud_xx_glove", "obj_car_use_glovecompartmentkey", "anm_car_compartment_touch");
}
void rm_square::touch_car_trunk() { Touch("aud_xx_trunk", "obj_cartrunk_use_carkey", "anm_cartrunk_touch"); }

// ------------------------------------------------------------------------------ trunk's first opening

void rm_square::CartrunkOpen() {
  // Reached with the step not done only in tutorial mode, as PreOpen marks it otherwise. Until the
  // timer ends, use_carkey passes `ready` as false.
  if (!Done("opn_cartrunk") && Exists(kTrunkTimer)) {
    O(kTrunkTimer).SetDuration(0.31).OnEnd(Safe([this] { cmn().SetEventDone("opn_cartrunk"); })).TimerStart(0.31);
  }
  auto* impl = Mod<common_impl>("common_impl");
  // The tutorial needs the key taken but not yet used. A null `impl` does not hold it back.
  if (Done("tutor_4") || !Done("get_carkey") || Done("use_carkey") || (impl && impl->go_acievements)) return;
  auto* ui = Mod<interface>("interface");
  const std::string slot = "hub_int_inventory_carkey";
  // The inventory slot's x places both the tutorial object and the second arrow; without the slot
  // it is 0.
  const int px = Exists(slot) ? static_cast<int>(std::floor(O(slot).WorldPos().x)) : 0;
  if (TutorialMode() && ui) {
    // The auto-hide setting is saved before it is switched off. The bar is then shown so that the
    // arrow has a visible slot to point at.
    ui->InventoryAutoHideSave();
    if (ui->InventoryAutoHideGet()) {
      ui->InventoryAutoHideSet(false, false);
      if (auto* bar = Mod<int_inventory>("int_inventory")) bar->Show(true);
    }
  }
  if (Exists("obj_tutorial_tutor_4_2")) O("obj_tutorial_tutor_4_2").SetPos(px, 730);
  auto* bar = Mod<int_inventory>("int_inventory");
  std::vector<TutorialArrow> arrows = {{320, 0, -1}};
  // The arrow's x is relative to the 350 passed to TutorialShow: a slot at 600 gives 250. It is
  // left out while an item is being dragged, when pointing at the slot would be no help.
  if (!(bar && bar->GetDraggingObject())) arrows.push_back({static_cast<double>(px) - 350, 246, 3.14});
  cmn().TutorialShow("tutor_4", 0, 350, 400, arrows);
}

}  // namespace game
