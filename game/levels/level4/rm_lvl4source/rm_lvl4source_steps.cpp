// The source's steps: the hint records and the phases that change the scene, run live by the
// actions and again by the replay at a level load.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/rm_lvl4source/rm_lvl4source.h"
#include "game/shared/common.h"

namespace game {

namespace {
// Close-up names. BindGates cuts the first three characters off the one paired with a gate to
// build its room label, so the "zz_" prefix has to stay.
constexpr const char* kSpring = "zz_lvl4spring";
constexpr const char* kWay = "zz_waytoforestglade";
constexpr const char* kKing = "zz_king";
constexpr const char* kStash = "zz_lvl4stash";
constexpr const char* kStash2 = "zz_lvl4stash2";

struct PlainTake {
  const char* element;
  const char* zz;
  const char* from;
  std::initializer_list<const char*> gone;
};
}  // namespace

// Pairs each hint record with a take whose callback clears the picked object's leftovers from the
// scene. Some takes also hand on to another step, by enabling an object or by running a gate rule.
void rm_lvl4source::InitTakes() {
  // Compares text, since zz arrives as a std::string. The fallthrough serves both stash stages:
  // kStash and kStash2 share kStashGate, so a new close-up with its own gate needs a line here.
  auto gate_of = [](const std::string& zz) {
    if (zz == kSpring) return kSpringGate;
    if (zz == kWay) return kWayGate;
    if (zz == kKing) return kKingGate;
    return kStashGate;
  };
  auto hint = [this, gate_of](const char* element, const char* zz, const char* from) {
    AddHint(element, "get", zz, gate_of(zz), from);
  };
  // Builds a callback that tests the other step when it runs, not when it is registered. The wick
  // asks for use_hornwithgunpowder and the horn for use_explosivesrecipe, so the star lights at
  // the take only if that step is already done. The captured pointer is to a string literal, which
  // outlives the callback.
  auto pot_glow = [this](const char* needs) {
    return [this, needs] {
      if (Done(needs)) Alpha("inv_pot_star_light", 1);
    };
  };

  hint("get_spoiledfish", kSpring, "spr_lvl4spring_spoiledfish");
  AddTake("get_spoiledfish", "spr_lvl4spring_spoiledfish", [this] { Del({"gfx_lvl4spring_spoiledfish"}); });
  // Registered under rm_invillage rather than this room, because the object it enables is one of
  // that room's.
  cmn().AddSubscriber("get_spoiledfish", Safe([this] { Input("obj_invillage_use_spoiledfish", true); }),
                      "rm_invillage");

  hint("get_mandrakeroot2", kSpring, "spr_lvl4spring_mandrakeroot22");
  // The inventory object is spelled out here because it does not follow from the element:
  // "get_mandrakeroot2" yields inv_mandrakeroot, without the 2.
  AddTake(
      "get_mandrakeroot2", "inv_mandrakeroot", "spr_lvl4spring_mandrakeroot22",
      [this] {
        Del({"gfx_lvl4spring_mandrakeroot22", "spr_lvl4spring_mandrakeroot22_leaves_sh",
             "spr_lvl4spring_mandrakeroot22_leaves", "spr_lvl4source_spring_mandrake"});
        // The triangle button gets its input from this take, so the mandrake has to be out first.
        Input("spr_lvl4spring_trianglebutton", true);
      },
      {}, [this] { cmn().GetMultyObject("mandrakeroot", 2); });

  hint("get_trianglebutton", kSpring, "spr_lvl4spring_trianglebutton");
  AddTake("get_trianglebutton", "spr_lvl4spring_trianglebutton", [this] {
    Del({"gfx_lvl4spring_trianglebutton", "spr_lvl4spring_trianglebutton_sh", "spr_lvl4source_spring_button"});
  });

  hint("get_healingtouchleaves", kStash2, "obj_lvl4stash_healingtouchleaves");
  AddTake("get_healingtouchleaves", "obj_lvl4stash_healingtouchleaves", [this] {
    Del({"gfx_lvl4stash_healingtouchleaves", "spr_lvl4source_stash_leaves"});
    // The leaves, the needle and the smoke generator can be taken in differing orders, so all
    // three takes run this test and the last one removes the gate.
    StashTakes();
  });
  hint("get_lvl4pliers", kStash, "spr_lvl4stash_lvl4pliers");
  AddTake("get_lvl4pliers", "spr_lvl4stash_lvl4pliers", [this] {
    Del({"gfx_lvl4stash_lvl4pliers", "spr_lvl4stash_lvl4pliers_sh", "spr_lvl4source_stash_pliers"});
  });
  hint("get_wick", kStash, "spr_lvl4stash_wick");
  AddTake(
      "get_wick", "spr_lvl4stash_wick",
      [this] {
        Del({"gfx_lvl4stash_wick", "spr_lvl4stash_wick_sh", "spr_lvl4source_stash_wick"});
      },
      pot_glow("use_hornwithgunpowder"));
  hint("get_lvl4scoop", kStash, "spr_lvl4stash_lvl4scoop");
  // Taking the scoop redirects the gate by changing its data alone. The release handler set in
  // BindGates reads "zz" at that moment, so no rebinding is needed.
  AddTake("get_lvl4scoop", "spr_lvl4stash_lvl4scoop", [this] {
    Del({"gfx_lvl4stash_lvl4scoop", "spr_lvl4stash_lvl4scoop_sh", "spr_lvl4source_stash_scoop"});
    // The same gate leads on to the second stage.
    if (Exists(kStashGate)) O(kStashGate).SetData("zz", kStash2);
  });
  hint("get_needle", kStash2, "spr_lvl4stash_needle");
  AddTake(
      "get_needle", "spr_lvl4stash_needle",
      [this] {
        Del({"gfx_lvl4stash_needle"});
        StashTakes();
      },
      [this] { Alpha("inv_tornsieve_star_light", 1); });
  hint("get_smokegenerator", kStash2, "spr_lvl4stash_smokegenerator");
  AddTake(
      "get_smokegenerator", "spr_lvl4stash_smokegenerator",
      [this] {
        Del({"gfx_lvl4stash_smokegenerator", "spr_lvl4stash_smokegenerator_sh"});
        StashTakes();
      },
      {}, true);
  hint("get_snakepoison", kWay, "spr_waytoforestglade_snakepoison");
  AddTake("get_snakepoison", "spr_waytoforestglade_snakepoison", [this] { Del({"gfx_waytoforestglade_snakepoison"}); });
  hint("get_hornwithgunpowder", kWay, "spr_waytoforestglade_hornwithgunpowder");
  AddTake(
      "get_hornwithgunpowder", "spr_waytoforestglade_hornwithgunpowder",
      [this] {
        Del({"gfx_waytoforestglade_hornwithgunpowder", "spr_waytoforestglade_hornwithgunpowder_sh",
             "spr_lvl4source_way_horn"});
      },
      pot_glow("use_explosivesrecipe"));
  hint("get_lvl4fishdevice", kKing, "spr_king_lvl4fishdevice");
  AddTake("get_lvl4fishdevice", "spr_king_lvl4fishdevice", [this] {
    Del({"gfx_king_lvl4fishdevice", "spr_king_lvl4fishdevice_sh", "spr_king_lvl4fishdevice_sh_2",
         "spr_lvl4source_king_fishgun"});
    // Any of the king's three takes may be the one that completes the list in KingSpent, so each
    // of them runs the rule.
    KingGateRule();
  });
  hint("get_blueherbs", kKing, "spr_king_blueherbs");
  AddTake("get_blueherbs", "spr_king_blueherbs", [this] {
    Del({"gfx_king_blueherbs", "spr_king_blueherbs_sh", "spr_lvl4source_king_weed"});
    KingGateRule();
  });
  hint("get_codedscroll", kKing, "spr_king_codedscroll");
  AddTake("get_codedscroll", "spr_king_codedscroll", [this] {
    Del({"gfx_king_codedscroll", "spr_king_codedscroll_sh", "spr_lvl4source_king_code"});
    KingGateRule();
  });

  // The takes from the father's hand: the item, its held-out picture, the dialog object.
  struct HandTake {
    const char* element;
    const char* item;
    const char* from;
    // Removed by the mid phase, while the dialog object below goes with the end phase.
    const char* anim;
    const char* dialog;
    // Passed on to HandTaken.
    int father;  // his dialog that holds it out
  };
  for (const HandTake& t : {HandTake{"get_puzzlepart", "inv_puzzlepart", "spr_lvl4source_puzzlepart",
                                     "anm_lvl4source_puzzlepart", kDialog1, 1},
                            HandTake{"get_decodersolution", "inv_decodersolution", "spr_lvl4source_decodersolution",
                                     "anm_lvl4source_decodersolution", kDialog2, 2}}) {
    // Close-up and gate stay empty because the father holds the item out in the room itself.
    AddHint(t.element, "get", "", "", t.from);
    // The callbacks run after this loop, when the temporary list that t refers to is gone, so they
    // capture their own copies.
    const std::string item = t.item, from = t.from, anim = t.anim, dialog = t.dialog, e = t.element;
    const int n = t.father;
    auto inv = Safe([this, item, from] { AddItem(item, from); });
    auto mid = Safe([this, anim] { R().scene().Delete(anim); });
    auto end = Safe([this, dialog] { R().scene().Delete(dialog); });
    // The plain event runs the item and mid phases and then HandTaken. The suffixed events run one
    // phase apiece, which lets the steps be spread over an animation, and the dialog is deleted on
    // "_end".
    cmn().AddSubscriber(e, inv);
    cmn().AddSubscriber(e, mid, Room());
    cmn().AddSubscriber(e, Safe([this, n] { HandTaken(n); }), Room());
    cmn().AddSubscriber(e + "_inv", inv);
    cmn().AddSubscriber(e + "_mid", mid, Room());
    cmn().AddSubscriber(e + "_end", end, Room());
  }
}

// The stash's gate goes with the last thing its second stage holds, not with the smoke generator
// alone: the leaves or the needle may still lie there.
bool rm_lvl4source::KingSpent() const {
  // Two uses and three takes have to be done. With the cup, the pattern, the fish device and the
  // herbs done but the scroll still lying there, the result is false and the gate stays.
  for (const char* e : {"use_steamingcup", "use_pattern", "get_lvl4fishdevice", "get_blueherbs", "get_codedscroll"})
    if (!Done(e)) return false;
  return true;
}

// Hides and deactivates the gate instead of deleting it, so repeated calls do no harm and the
// object can still be found by name. use_pattern does not call this: its second callback gives the
// herbs and the scroll their input, so those takes follow it and run the rule.
void rm_lvl4source::KingGateRule() {
  if (KingSpent() && Exists(kKingGate)) O(kKingGate).SetAlpha(0).SetActive(false);
}

// The bee medallion needs no test of its own: the smoke generator gets its input from the box that
// the set medallion opens.
bool rm_lvl4source::StashSpent() const {
  return Done("get_smokegenerator") && Done("get_healingtouchleaves") && Done("get_needle");
}

// Unlike the king's gate this one is deleted, and BindGates then passes over it.
void rm_lvl4source::StashTakes() {
  if (StashSpent()) R().scene().Delete(kStashGate);
}

// Each use is a hint record plus two callbacks. The first removes the drop target and whatever
// idles around it; the second puts the result in place and often enables the next object, which is
// how the steps are chained.
void rm_lvl4source::InitUses() {
  struct UseRow {
    const char* element;
    const char* zz;
    const char* gate;
    const char* place;
  };
  auto hint = [this](const UseRow& u) {
    // The inventory name comes from the element with its first four characters cut:
    // "use_lvl4bucket" gives "inv_lvl4bucket". An element without the "use_" prefix would get a
    // wrong name.
    AddHint(u.element, "use", u.zz, u.gate, u.place, "inv_" + std::string(u.element).substr(4));
  };
  const UseRow fishingrod{"use_lvl4fishingrod", kSpring, kSpringGate, "obj_lvl4spring_use_lvl4fishingrod"};
  hint(fishingrod);
  AddUse(
      fishingrod.element,
      [this] {
        Del({"obj_lvl4spring_use_lvl4fishingrod", "vid_lvl4spring_fish"});
      },
      [this] {
        // The rod comes before the vial: the vial's target takes no part until this line gives it
        // input.
        Input("obj_lvl4spring_use_magicwatervial", true);
        if (Exists("vid_lvl4spring_water")) O("vid_lvl4spring_water").Attach(kSpring).SetAlpha(1).SetVisible(true);
        Del({"vid_lvl4spring_use_fishingrod"});
      });
  const UseRow vial{"use_magicwatervial", kSpring, kSpringGate, "obj_lvl4spring_use_magicwatervial"};
  hint(vial);
  AddUse(
      vial.element, [this] { Del({"obj_lvl4spring_use_magicwatervial"}); },
      [this] {
        // The cast gives null both when the module is absent and when it is of another type, and
        // the flag is then left alone.
        if (auto* chapter = dynamic_cast<ChapterInProgress*>(R().modules().Get("level4"))) chapter->in_progress = false;
        // The vial is the step that closes the spring, as its gate goes here.
        Del({kSpringGate});
      });
  const UseRow weedkiller{"use_weedkiller", kStash, kStashGate, "obj_lvl4stash_use_weedkiller"};
  hint(weedkiller);
  AddUse(
      weedkiller.element,
      [this] {
        Del({"obj_lvl4stash_use_weedkiller", "anm_lvl4stash_leaves_touch"});
      },
      [this] {
        // The first stash game becomes clickable once the leaves over it are gone.
        Input("obj_lvl4stash_game1", true);
        Del({"anm_lvl4stash_use_weedkiller", "spr_lvl4source_stash_game_leaves"});
      });
  const UseRow mosaic{"use_mosaicpart", kStash2, kStashGate, "obj_lvl4stash_use_mosaicpart22"};
  hint(mosaic);
  AddUse(
      mosaic.element, [this] { Del({"obj_lvl4stash_use_mosaicpart22"}); },
      [this] {
        // The two missing pieces appear before the second stash game accepts clicks.
        Alpha("spr_lvl4stash_mosaic_14", 1);
        Alpha("spr_lvl4stash_mosaic_20", 1);
        Input("obj_lvl4stash_game2", true);
      });
  const UseRow medallion{"use_beemedallion", kStash2, kStashGate, "obj_lvl4stash_use_beemedallion"};
  hint(medallion);
  AddUse(
      medallion.element, [this] { Del({"obj_lvl4stash_use_beemedallion"}); },
      [this] {
        Alpha("spr_lvl4stash_box_bee", 1);
        // Setting the medallion does not open the box. It enables a separate click, handled at the
        // end of this method.
        Input("obj_lvl4stash_clk_beemedallion", true);
      });
  // Registered ahead of the bucket but played after it: the flask's target gets its input from the
  // bucket's second callback.
  const UseRow poison{"use_poisonflask", kWay, kWayGate, "obj_waytoforestglade_use_poisonflask"};
  hint(poison);
  AddUse(
      poison.element,
      [this] {
        Del({"obj_waytoforestglade_use_poisonflask", "anm_waytoforestglade_snake_2"});
      },
      [this] {
        Del({"anm_waytoforestglade_snake_away", "anm_waytoforestglade_get_venom", "spr_waytoforestglade_snake_2",
             "spr_lvl4source_way_snake_2"});
      });
  const UseRow bucket{"use_lvl4bucket", kWay, kWayGate, "obj_waytoforestglade_use_lvl4bucket"};
  hint(bucket);
  AddUse(
      bucket.element,
      [this] {
        Del({"obj_waytoforestglade_use_lvl4bucket", "anm_waytoforestglade_snake_1",
             "anm_waytoforestglade_snake_touch"});
      },
      [this] {
        // With the first snake gone the horn can be taken, while the second snake appears and
        // waits for the flask.
        Input("spr_waytoforestglade_hornwithgunpowder", true);
        Alpha("obj_waytoforestglade_bucket", 1);
        Input("obj_waytoforestglade_bucket", true);
        Alpha("anm_waytoforestglade_snake_2", 1);
        Alpha("spr_waytoforestglade_snake_2", 1);
        Input("obj_waytoforestglade_use_poisonflask", true);
        Alpha("spr_lvl4source_way_bucket", 1);
        Del({"anm_waytoforestglade_use_bucket", "spr_lvl4source_way_snake_1"});
      });
  const UseRow coded{"use_codedscroll", kWay, kWayGate, "obj_waytoforestglade_use_codedscroll"};
  hint(coded);
  AddUse(
      coded.element, [this] { Del({"obj_waytoforestglade_use_codedscroll"}); },
      [this] {
        // The coded scroll has to be in place before the decoder's solution can be used on it.
        Input("obj_waytoforestglade_use_decodersolution", true);
        Alpha("spr_waytoforestglade_scroll", 1);
        Alpha("spr_lvl4source_way_scroll", 1);
      });
  const UseRow decoder{"use_decodersolution", kWay, kWayGate, "obj_waytoforestglade_use_decodersolution"};
  hint(decoder);
  AddUse(
      decoder.element, [this] { Del({"obj_waytoforestglade_use_decodersolution"}); },
      [this] {
        // Makes the slide puzzle clickable. The puzzle's own Unlocked() tests this same step, so
        // the two conditions agree.
        Input("obj_waytoforestglade_game", true);
        Alpha("spr_waytoforestglade_scroll_hint", 1);
        Del({"anm_waytoforestglade_use_decodersolution"});
      });
  const UseRow cup{"use_steamingcup", kKing, kKingGate, "obj_king_use_steamingcup"};
  hint(cup);
  AddUse(
      cup.element,
      [this] {
        Del({"obj_king_use_steamingcup", "anm_king_king"});
        // The second dialog joins the room in the first callback but gets its alpha in the second,
        // together with the father's hand.
        if (Exists(kDialog2)) O(kDialog2).Attach(Room());
      },
      [this] {
        Alpha(kDialog2, 1);
        Alpha("obj_lvl4source_dialog_father2_hand", 1);
        Input("obj_lvl4source_dialog_father2_hand", true);
        Alpha("spr_lvl4source_dialog_father2_king", 1);
        // Reverses what the end of the first dialog set up: the awake king is shown here and the
        // asleep one deleted below.
        Alpha("anm_lvl4source_king_awake", 1);
        Alpha("anm_king_king_2", 1);
        // The box, the herbs, the scroll and the fish device may still lie before the king.
        KingGateRule();
        Del({"anm_lvl4source_dialog_father2_cloak", "anm_king_potion", "anm_lvl4source_king_asleep",
             "vid_lvl4source_dialog_father2_lipsync1", "vid_lvl4source_dialog_father2_lipsync2"});
      });
  const UseRow pattern{"use_pattern", kKing, kKingGate, "obj_king_use_pattern"};
  hint(pattern);
  AddUse(
      pattern.element, [this] { Del({"obj_king_use_pattern"}); },
      [this] {
        // Opening the box is what lets the herbs and the scroll be taken. The fish device does not
        // depend on it.
        Input("spr_king_blueherbs", true);
        Input("spr_king_codedscroll", true);
        Alpha("spr_king_box_open", 1);
        Alpha("spr_lvl4source_king_code", 1);
        Alpha("spr_lvl4source_king_weed", 1);
        Del({"anm_king_box_touch", "spr_lvl4source_king_box_cover"});
      });

  // The box in the second stash, opened by a click on the set medallion.
  AddHint("clk_beemedallion", "click", kStash2, kStashGate, "obj_lvl4stash_clk_beemedallion");
  auto box_beg = Safe([this] { Del({"obj_lvl4stash_clk_beemedallion"}); });
  auto box_end = Safe([this] {
    // The smoke generator lies in the box, so it takes input from the moment the lid is open.
    Input("spr_lvl4stash_smokegenerator", true);
    Alpha("spr_lvl4stash_box_open", 1);
    Del({"anm_lvl4stash_box_touch"});
  });
  // The plain event runs both halves and the suffixed ones a half each. The halves touch different
  // objects, so neither relies on the other having run.
  cmn().AddSubscriber("clk_beemedallion", box_beg, Room());
  cmn().AddSubscriber("clk_beemedallion", box_end, Room());
  cmn().AddSubscriber("clk_beemedallion_beg", box_beg, Room());
  cmn().AddSubscriber("clk_beemedallion_end", box_end, Room());
}

// Wires the first talk with the father. Its end is what brings the room's gates to life and lays
// the king asleep, so the close-ups depend on this step.
void rm_lvl4source::InitFather() {
  AddHint("clk_lvl4sourcefirst", "click", "", "", kKingGate);
  auto beg = Safe([this] {
    Del({"obj_lvl4source_clk_lvl4sourcefirst"});
    if (Exists(kDialog1)) O(kDialog1).Attach(Room());
  });
  auto end = Safe([this] {
    Del({"vid_lvl4source_dialog_father1_lipsync", "anm_lvl4source_dialog_father1_cloak"});
    Alpha(kDialog1, 1);
    Alpha("obj_lvl4source_dialog_father1_hand", 1);
    Input("obj_lvl4source_dialog_father1_hand", true);
    Alpha("spr_lvl4source_dialog_father1_king_2", 1);
    Alpha("spr_lvl4source_dialog_father1_king", 1);
    Alpha("anm_lvl4source_king_asleep", 1);
    // Alpha 0 by itself would leave the awake king's sequence running unseen, so it is stopped as
    // well. The steaming cup shows him again.
    if (Exists("anm_lvl4source_king_awake")) {
      O("anm_lvl4source_king_awake").SetAlpha(0);
      R().clock().StopSequence("anm_lvl4source_king_awake");
    }
    BindGates();
  });
  auto task = Safe([this] {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
  });
  cmn().AddSubscriber("clk_lvl4sourcefirst", beg, Room());
  cmn().AddSubscriber("clk_lvl4sourcefirst", end, Room());
  cmn().AddSubscriber("clk_lvl4sourcefirst_beg", beg, Room());
  cmn().AddSubscriber("clk_lvl4sourcefirst_end", end, Room());
  // The task goes to the interface and not to this room's scene, so its two subscriptions name no
  // room.
  cmn().AddSubscriber("clk_lvl4sourcefirst", task);
  cmn().AddSubscriber("clk_lvl4sourcefirst_task", task);
  cmn().AddSubscriber("opn_lvl4source", Safe([this] { MapOpen(); }));
}

// The four gates open their close-ups from the first dialog's end on; the stash's leads to its
// second stage once the scoop is out.
void rm_lvl4source::BindGates() {
  struct Gate {
    const char* gate;
    const char* zz;
  };
  for (const Gate& g :
       {Gate{kSpringGate, kSpring}, Gate{kStashGate, kStash}, Gate{kWayGate, kWay}, Gate{kKingGate, kKing}}) {
    // A gate may already be gone, as the spring's is after the vial, the stash's once emptied and
    // the way's once its puzzle is won.
    if (!Exists(g.gate)) continue;
    const std::string gate = g.gate;
    // Skipping three characters turns "zz_king" into "lvl4source_king". The label is built before
    // the stage is chosen, so both stash stages share "lvl4source_lvl4stash".
    const std::string label = std::string("lvl4source_") + (g.zz + 3);
    std::string zz = g.zz;
    // Repeats the choice made by the scoop's take. Without it, binding the gates again after the
    // scoop is out would send the stash back to its first stage.
    if (zz == kStash && Done("get_lvl4scoop")) zz = kStash2;
    O(gate).SetData("zz", zz);
    O(gate).SetHandler(rt::InputEvent::Press,
                       SafeHandler([this, label](const rt::Pointer&) { cmn().GotoSubRoomMDown(label); }));
    // The close-up is read when the gate is released: a later phase may lead it elsewhere.
    O(gate).SetHandler(rt::InputEvent::Release, SafeHandler([this, label, gate](const rt::Pointer&) {
                         // The handler keeps the gate's name and looks it up again, since a step
                         // may have deleted the gate after it was bound.
                         if (Exists(gate)) cmn().GotoSubRoomMUp(label, rt::Str(O(gate).Data("zz")));
                       }));
  }
}

}  // namespace game
