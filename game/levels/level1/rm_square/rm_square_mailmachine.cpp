// The square's mail machine, showcase, wicket gate and street gates.
#include "game/levels/level1/rm_square/rm_square.h"
#include "game/shared/common.h"

namespace game {

// Registers the hints and event handlers for the mail machine, the showcase, the wicket gate and
// the street gates. The handlers set final alphas and inputs outright, so the picture they leave
// does not depend on how far a fade in the matching use or click method has run.
void rm_square::InitMailmachine() {
  Hint("use_coins", "use", "zz_mailmachine", "obj_mailmachine_use_coins", "inv_coins");
  Hint("get_clip", "get", "zz_mailmachine", "spr_mailmachine_clip");
  Hint("clk_suit", "click", "zz_mailmachine", "obj_mailmachine_suit");
  Hint("use_amulethouse", "use", "zz_mailmachine", "obj_mailmachine_use_amulethouse", "inv_amulethouse");
  Hint("use_amulettree", "use", "zz_mailmachine", "obj_mailmachine_use_amulettree", "inv_amulettree");
  Hint("get_jack", "get", "zz_mailmachine", "spr_mailmachine_jack");
  Hint("use_diamondring", "use", "zz_showcase", "obj_showcase_use_diamondring", "inv_diamondring");
  Hint("clk_oldlamp", "click", "zz_showcase", "spr_showcase_bulb_1");
  Hint("use_lamp", "use", "zz_showcase", "obj_showcase_use_lamp", "inv_lamp");
  Hint("get_knife", "get", "zz_gate", "spr_gate_knife");
  Hint("use_metalworkingsaw", "use", "zz_gate", "obj_gate_use_metalworkingsaw", "inv_metalworkingsaw");
  Hint("use_gatekey", "use", "zz_squaregates", "obj_squaregates_use_gatekey", "inv_gatekey");
  Hint("clk_gatekey", "click", "zz_squaregates", "obj_squaregates_clk_gatekey");

  AddTake(
      "get_clip", "spr_mailmachine_clip",
      [this] {
        Del({"spr_mailmachine_clip_sh", "gfx_mailmachine_clip"});
        JackInput();
      },
      [this] { Alpha("inv_cosmeticsbag_star_light", 1); });
  AddTake("get_jack", "spr_mailmachine_jack", [this] {
    Del({"spr_square_mailmachine_jack", "gfx_mailmachine_jack", "spr_mailmachine_jack_sh"});
    // The jack is the last thing to take here, so the way into the close-up is switched off with
    // it; get_jack then closes the close-up itself.
    Off("gzz_square_mailmachine");
  });
  AddTake("get_knife", "spr_gate_knife", [this] {
    Del({"gfx_gate_knife", "spr_square_gate_knife", "anm_gate_door_touch"});
    // The saw's place takes input once the knife is out. use_metalworkingsaw still checks for the
    // knife, because this handler is also what shows anm_gate_door_touch_2, the animation the saw
    // plays.
    Input("obj_gate_use_metalworkingsaw");
    Alpha("anm_gate_door_touch_2", 1);
  });

  // Opening the box frees both the clip and the newspaper, two ways to the same take. The deleted
  // anm_mailmachine_box_cover_touch is also what use_coins plays, so this handler has to come
  // after that sequence.
  AddPlaceUse("use_coins", "obj_mailmachine_use_coins", [this] {
    Input("spr_mailmachine_clip");
    Input("obj_mailmachine_newspaper");
    Alpha("spr_mailmachine_box_cover_open", 1);
    Alpha("spr_square_box_open", 1);
    Del({"anm_mailmachine_box_cover_touch", "spr_square_box_close"});
  });
  AddPlaceUse("use_amulethouse", "obj_mailmachine_use_amulethouse", [this] { use_amulet_end("house", "tree"); });
  AddPlaceUse("use_amulettree", "obj_mailmachine_use_amulettree", [this] { use_amulet_end("tree", "house"); });
  AddPlaceUse("use_diamondring", "obj_showcase_use_diamondring",
              [this] {
                Input("spr_showcase_bulb_1");
                // The animation is posed on a fixed frame rather than played, so the handkerchief
                // is in place even where use_diamondring has not just run the sequence.
                if (Exists("anm_showcase_use_handkerchief"))
                  O("anm_showcase_use_handkerchief").SetAlpha(1).SetFrame(198);
                Alpha("spr_showcase_handkerchief", 1);
                Alpha("spr_square_showcase_handkerchief", 1);
                Del({"spr_square_showcase_glass2"});
              },
              {"anm_showcase_glass_touch"});
  AddPlaceUse("use_lamp", "obj_showcase_use_lamp", [this] {
    // Switches on the dollshop's own entry in the square before the showcase zone is deleted
    // below; use_lamp_end goes to mg_dollshop directly the first time.
    On("gmg_square_dollshop");
    Alpha("spr_square_showcase_light", 1);
    if (Exists("spr_square_showcase_handkerchief")) O("spr_square_showcase_handkerchief").SetPos(-14, 14);
    Del({"gzz_square_showcase"});
  });
  AddPlaceUse("use_metalworkingsaw", "obj_gate_use_metalworkingsaw", [this] {
    Alpha("spr_square_gate_open", 1);
    LightGate("grm_square_courtyard");
    Del({"gzz_square_gate", "spr_square_gate_close"});
  });
  AddPlaceUse(
      "use_gatekey", "obj_squaregates_use_gatekey",
      [this] {
        Alpha("spr_squaregates_key_1", 1);
        // Inserting the key does not open the gates: it frees the click that turns the key, and
        // clk_gatekey lights the way to the street.
        Input("obj_squaregates_clk_gatekey");
        Alpha("spr_square_squaregates_key", 1);
      },
      {"anm_squaregates_gate_touch"},
      [this] {
        // Both gate pictures are shown together because clk_gatekey opens the gates by fading
        // spr_squaregates_gate_2 from 1 to 0, which needs it opaque beforehand.
        Alpha("spr_squaregates_gate_1", 1);
        Alpha("spr_squaregates_gate_2", 1);
      });

  AddClick("clk_suit", [this] {
    Del({"obj_mailmachine_suit", "spr_square_mailmachine_suit"});
    // Both amulet places lie under the suit and take input together, so the amulets can be placed
    // in either order.
    Input("obj_mailmachine_use_amulethouse");
    Input("obj_mailmachine_use_amulettree");
    Alpha("spr_square_mailmachine_suit_2", 1);
  });
  AddClick("clk_oldlamp", [this] {
    Input("obj_showcase_use_lamp");
    Del({"anm_showcase_lamp_1", "spr_showcase_bulb_1"});
  });
  AddClick("clk_gatekey", [this] {
    Alpha("spr_square_squaregates_open", 1);
    LightGate("grm_square_street");
    Del({"spr_square_squaregates_close", "obj_squaregates_clk_gatekey", "gzz_square_squaregates",
         "spr_square_squaregates_key"});
  });
  // This event has no click of its own: ShowcaseFirstOpening marks it done and calls this handler
  // when the lamp video is over. The lamp shown here is the one clk_oldlamp later plays and
  // deletes.
  AddClick("opn_showcase", [this] {
    Alpha("anm_showcase_lamp_1", 1);
    Del({"spr_square_showcase_light_1", "vid_showcase_lamp_explode"});
  });
}

// Taking the jack closes the mail machine for good: it waits for the clip, the one step of the
// machine that the open box does not already need.
void rm_square::JackInput() {
  // Called from the clip's handler and from the second amulet's, so the last of the three steps
  // frees the box whatever their order. With house, tree, clip, the call after the tree finds no
  // clip and does nothing, and the call after the clip passes. The finishing event must already
  // count as done when its handler gets here.
  if (Done("use_amulethouse") && Done("use_amulettree") && Done("get_clip") && !Done("get_jack"))
    Input("obj_mailmachine_box_open");
}

// ------------------------------------------------------------------------------ takes

void rm_square::get_clip() { Take("get_clip"); }

void rm_square::get_jack() {
  if (Take("get_jack")) CloseSubRoom();
}

void rm_square::get_knife() {
  // get_knife can be reached from a click or from use_metalworkingsaw; returning here keeps a
  // later call from making the knife's sprite opaque again.
  if (Done("get_knife")) return;
  Alpha("spr_gate_knife", 1);
  Take("get_knife");
}

// Since the clip goes through get_clip, its handler runs JackInput too, so reading the newspaper
// can be the step that frees the jack.
void rm_square::show_newspaper_note() {
  cmn().ShowNote("spr_mailmachine_note");
  // Reading the newspaper takes the clip lying on it.
  if (!Done("get_clip")) get_clip();
}

// ------------------------------------------------------------------------------ uses

void rm_square::use_coins(const rt::Pointer&) {
  // The last argument says whether the item may be used yet. It is plainly true here, while
  // use_lamp passes a condition. A result other than DropAt::Place ends the use with nothing
  // changed.
  if (DroppedIn("inv_coins", "zz_mailmachine", "obj_mailmachine_use_coins", true) != DropAt::Place) return;
  UseAction("use_coins", "aud_coins",
            [this](rt::Callback done) { Sequence("anm_mailmachine_box_cover_touch", "func_use_coins", done); });
}

// An amulet dropped while the suit still hangs there first removes the suit. The number tells
// clk_suit which amulet to go on with: 2 for the house, 3 for the tree.
void rm_square::use_amulethouse(const rt::Pointer&) {
  if (DroppedIn("inv_amulethouse", "zz_mailmachine", "obj_mailmachine_use_amulethouse", true) != DropAt::Place) return;
  if (!Done("clk_suit")) clk_suit(2);
  else use_amulethouse_end();
}

void rm_square::use_amulettree(const rt::Pointer&) {
  if (DroppedIn("inv_amulettree", "zz_mailmachine", "obj_mailmachine_use_amulettree", true) != DropAt::Place) return;
  if (!Done("clk_suit")) clk_suit(3);
  else use_amulettree_end();
}

void rm_square::use_amulethouse_end() {
  // Read before UseAction starts, so the animation knows whether the tree is already in place. A
  // first amulet just fades in over 0.3; a second one fades in by 0.3, holds until 0.6 and then
  // opens the box.
  const bool second = Done("use_amulettree");
  UseAction("use_amulethouse", "aud_woodenamulet", [this, second](rt::Callback done) {
    if (!second) return Fade("spr_mailmachine_cover_house", 0, 1, 0.3, done);
    Keys("spr_mailmachine_cover_house", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}},
         Safe([this, done] {
           Snd("aud_open_woodenbox");
           // The two fades last 0.5 each and run together; done goes to just one of them so that
           // the step finishes once.
           Fade("obj_mailmachine_box", 1, 0, 0.5, done);
           Fade("spr_mailmachine_cover_open", 0, 1, 0.5);
         }));
  });
}

// Mirror of use_amulethouse_end with the amulets swapped; a change to the timing or to the opening
// of the box belongs in both.
void rm_square::use_amulettree_end() {
  const bool second = Done("use_amulethouse");
  UseAction("use_amulettree", "aud_woodenamulet", [this, second](rt::Callback done) {
    if (!second) return Fade("spr_mailmachine_cover_tree", 0, 1, 0.3, done);
    Keys("spr_mailmachine_cover_tree", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
           Snd("aud_open_woodenbox");
           Fade("obj_mailmachine_box", 1, 0, 0.5, done);
           Fade("spr_mailmachine_cover_open", 0, 1, 0.5);
         }));
  });
}

// Shared end state of both amulets, with object and event names built from the arguments. For own
// "house" and other "tree" it shows spr_mailmachine_cover_house and asks for use_amulettree. If
// that is done, the box opens and both amulets' pictures in the square go; if not, just the house
// appears in the square.
void rm_square::use_amulet_end(const std::string& own, const std::string& other) {
  Alpha("spr_mailmachine_cover_" + own, 1);
  if (Done("use_amulet" + other)) {
    Alpha("spr_mailmachine_cover_open", 1);
    JackInput();
    Del({"obj_mailmachine_box", "spr_square_mailmachine_house", "spr_square_mailmachine_tree",
         "spr_square_mailmachine_cover"});
  } else {
    Alpha("spr_square_mailmachine_" + own, 1);
  }
}

void rm_square::use_diamondring(const rt::Pointer&) {
  if (DroppedIn("inv_diamondring", "zz_showcase", "obj_showcase_use_diamondring", true) != DropAt::Place) return;
  UseAction("use_diamondring", "aud_shawl", [this](rt::Callback done) {
    if (Exists("anm_showcase_use_handkerchief")) O("anm_showcase_use_handkerchief").SetAlpha(1);
    // The steps are chained: the sequence runs first, then the still handkerchief fades in over
    // 0.5, and the end of that fade finishes the use.
    Sequence("anm_showcase_use_handkerchief",
             Safe([this, done] { Fade("spr_showcase_handkerchief", 0, 1, 0.5, done); }));
  });
}

void rm_square::use_lamp(const rt::Pointer&) {
  // The lamp is refused until the ring has cleaned the glass.
  if (DroppedIn("inv_lamp", "zz_showcase", "obj_showcase_use_lamp", Done("use_diamondring")) != DropAt::Place) return;
  // A lamp dropped while the old bulb is still in removes the bulb first; the 2 makes clk_oldlamp
  // carry on into use_lamp_end.
  if (!Done("clk_oldlamp")) clk_oldlamp(2);
  else use_lamp_end();
}

void rm_square::use_lamp_end() {
  UseAction(
      "use_lamp", "aud_bulb",
      [this](rt::Callback done) {
        if (Exists("anm_showcase_lamp_2")) O("anm_showcase_lamp_2").SetAlpha(1);
        Sequence("anm_showcase_lamp_2", done);
      },
      [this] {
        // The close-up is closed before the room changes, so the square is not left with the
        // showcase open.
        CloseSubRoom();
        cmn().GotoRoom("mg_dollshop");
      });
}

void rm_square::use_metalworkingsaw(const rt::Pointer&) {
  if (DroppedIn("inv_metalworkingsaw", "zz_gate", "obj_gate_use_metalworkingsaw", true) != DropAt::Place) return;
  // The knife still stuck in the wicket goes to the bar first.
  if (!Done("get_knife")) get_knife();
  UseAction(
      "use_metalworkingsaw", "aud_hacksaw",
      [this](rt::Callback done) { Sequence("anm_gate_door_touch_2", "anim_handsaw", done); },
      [this] { CloseSubRoom(); });
}

void rm_square::use_gatekey(const rt::Pointer&) {
  if (DroppedIn("inv_gatekey", "zz_squaregates", "obj_squaregates_use_gatekey", true) != DropAt::Place) return;
  UseAction("use_gatekey", "aud_insert_key_3",
            [this](rt::Callback done) { Fade("spr_squaregates_key_1", 0, 1, 0.5, done); });
}

// ------------------------------------------------------------------------------ clicks

void rm_square::clk_suit(int n) {
  // Returning here also skips the continuation below, which is why the amulet uses check clk_suit
  // themselves and call their end methods directly when the suit is gone.
  if (Done("clk_suit")) return;
  ClickAction(
      "clk_suit", "aud_clk_rag", [this](rt::Callback done) { Fade("obj_mailmachine_suit", 1, 0, 0.5, done); },
      [this, n] {
        if (n == 2) use_amulethouse_end();
        else if (n == 3) use_amulettree_end();
      });
}

void rm_square::clk_oldlamp(int n) {
  ClickAction(
      "clk_oldlamp", "aud_clk_bulb", [this](rt::Callback done) { Sequence("anm_showcase_lamp_1", done); },
      [this, n] {
        // 1 stands for a plain click that ends with the bulb; another value means a lamp is
        // waiting to be put in.
        if (n != 1) use_lamp_end();
      });
}

void rm_square::clk_gatekey() {
  ClickAction(
      "clk_gatekey", "aud_rotate_key_3",
      [this](rt::Callback done) {
        Fade("spr_squaregates_key_2", 0, 1, 0.3);
        // The turned key fades in over 0.3 while the first one fades out. The first key's track
        // then holds at 0 until 0.6, a pause before the gate fades for 0.5, so the step takes
        // about 1.1 in all.
        Keys("spr_squaregates_key_1", rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}, {0.6, 0, {0}}},
             Safe([this, done] { Fade("spr_squaregates_gate_2", 1, 0, 0.5, done); }));
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ showcase's first opening

void rm_square::ShowcaseFirstOpening() {
  if (Done("opn_showcase")) return;
  // Marked done before the video so that the showcase's next opening returns above. The handler
  // waits for the end because it deletes the video object.
  cmn().SetEventDone("opn_showcase");
  Snd("aud_lampboom");
  auto end = Safe([this] {
    cmn().CallEventHandler("opn_showcase");
    cmn().Lock(0);
  });
  // Without the video object the ending runs at once, so the handler and the unlock happen on both
  // paths.
  if (!Exists("vid_showcase_lamp_explode")) return end();
  R().clock().VideoPlay("vid_showcase_lamp_explode", false, end);
}

// ------------------------------------------------------------------------------ touch places

void rm_square::touch_box_cover() {
  Touch("aud_xx_bluebox", "obj_mailmachine_use_coins", "anm_mailmachine_box_cover_touch");
}
void rm_square::touch_cover_1() {
  Touch("aud_xx_woodenamulet", "obj_mailmachine_use_amulethouse", "anm_mailmachine_cover_touch");
}
void rm_square::touch_cover_2() {
  Touch("aud_xx_woodenamulet", "obj_mailmachine_use_amulettree", "anm_mailmachine_cover_touch");
}
void rm_square::touch_glass_showcase() {
  Touch("aud_xx_glass", "obj_showcase_use_diamondring", "anm_showcase_glass_touch");
}
void rm_square::touch_gate() {
  // The knife's handler deletes the first wicket animation and shows the second, so the choice has
  // to follow get_knife.
  Touch("aud_xx_wicket", "obj_gate_use_metalworkingsaw",
        Done("get_knife") ? "anm_gate_door_touch_2" : "anm_gate_door_touch");
}
void rm_square::touch_square_gate() {
  Touch("aud_xx_gates", "obj_squaregates_use_gatekey", "anm_squaregates_gate_touch");
}

}  // namespace game
