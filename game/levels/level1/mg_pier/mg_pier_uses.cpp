// The pier's item uses: the drop tests, the subscribers of each use's phases and the animated
// steps (the seals, the gear insertion and the slingshot shot).
#include "game/levels/level1/mg_pier/mg_pier.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
// Shared by the scroll check, the drop test and the beg handler that deletes the place, so the
// three always speak of the same object.
constexpr const char* kStoreScrollPlace = "obj_store_use_anchor";
}  // namespace

// Joins the prefix, the phase and an optional number: ("use_pruners", "1") gives use_pruners_inv1,
// use_pruners_beg1 and use_pruners_end1. The number keeps the two pruners uses apart, since they
// share one prefix. The prefix need not be the element's own name: the element use_slingshot2 runs
// under use_slingshot_inv, _beg and _end.
mg_pier::Phases mg_pier::PhasesOf(const std::string& prefix, const std::string& n) {
  return {prefix + "_inv" + n, prefix + "_beg" + n, prefix + "_end" + n};
}

// Subscribes the same three handlers twice: under the element, where inv goes to kInstant instead
// of kRoom, and under the phase keys that PierUse calls by name. Since the progress flags rebuild
// the scene at a level load, a handler has to reach the finished look by itself, with no animation
// played before it.
void mg_pier::RegisterUse(const std::string& element, const Phases& keys, std::function<void()> inv,
                          std::function<void()> beg, std::function<void()> end) {
  auto b = Safe(std::move(beg)), i = Safe(std::move(inv)), e = Safe(std::move(end));
  cmn().AddSubscriber(element, b, kRoom);
  cmn().AddSubscriber(element, i, kInstant);
  cmn().AddSubscriber(element, e, kRoom);
  cmn().AddSubscriber(keys.inv, i, kRoom);
  cmn().AddSubscriber(keys.beg, b, kRoom);
  cmn().AddSubscriber(keys.end, e, kRoom);
}

// The handlers below write end states directly: alpha, input, deleted objects. What belongs to the
// live drop alone, such as music, a take or a change of room, sits in the hooks passed to PierUse,
// so that rebuilding the scene does not repeat it.
void mg_pier::InitUses() {
  // The returned closure keeps the bare pointer, not a copy of the text, so pass string literals,
  // which outlive it.
  auto remove = [this](const char* item) { return [this, item] { RemoveItem(item); }; };
  // The pruners leave with the second of their two uses, in either order.
  auto pruners_out = [this](const char* other) {
    // Only the other use is tested because PierUse runs inv before it marks its own element. With
    // the boat first, use_prunersbush is not done and the pruners stay; the bush use then finds
    // use_prunersboat done and removes them.
    return [this, other] {
      if (Done(other)) RemoveItem("inv_pruners");
    };
  };

  RegisterUse(
      "use_prunersboat", PhasesOf("use_pruners", "1"), pruners_out("use_prunersbush"),
      [this] {
        Del({"obj_oldboat_use_pruners", "anm_oldboat_bars_touch", "anm_oldboat_bars"});
      },
      [this] {
        // use_pruners hides the still boat during the cut, so it has to be shown again here. The
        // named last scene puts the cut bars in place even when the cutting animation was not
        // played.
        Alpha("spr_oldboat_boat", 1);
        Alpha("anm_oldboat_use_pruners", 1);
        PlayNamed("anm_oldboat_use_pruners", "func_bars_lastscene");
        if (R().scene().Exists("obj_oldboat_bars")) O("obj_oldboat_bars").SetZ(12);
      });
  RegisterUse(
      "use_prunersbush", PhasesOf("use_pruners", "2"), pruners_out("use_prunersboat"),
      [this] {
        Del({"obj_bushes_use_pruners", "anm_bushes_touch_thorn"});
      },
      [this] {
        // Cutting the thorns is what makes the seal places react; UseSeal asks for the same flag
        // before it accepts a seal.
        Input("obj_bushes_use_seal1", true);
        Input("obj_bushes_use_seal2", true);
        Del({"anm_bushes_use_pruners", "anm_bushes_use_pruners_2", "spr_pier_bushes_thorns"});
      });
  RegisterUse(
      "use_fishingrod", PhasesOf("use_fishingrod"), remove("inv_fishingrod"),
      [this] {
        Del({"anm_oldboat_paper_boat", "obj_oldboat_use_fishingrod"});
      },
      [this] {
        // The elephant becomes visible and clickable only with this step. The video object goes
        // too, which is why the live use has to finish playing it before this handler runs.
        Alpha("obj_oldboat_elephant", 1);
        Input("obj_oldboat_elephant", true);
        Alpha("spr_pier_boat_paper_2", 1);
        Del({"vid_oldboat_use_fishingrod", "spr_pier_boat_paper_1"});
      });
  // The end handler is empty because the live use finishes in get_bucketwithwater, called from its
  // after hook.
  RegisterUse(
      "use_bucket", PhasesOf("use_bucket"), remove("inv_bucket"), [this] { Del({"obj_oldboat_use_bucket"}); }, [] {});
  RegisterUse(
      "use_anchor", PhasesOf("use_anchor"), remove("inv_anchor"), [this] { Del({kStoreScrollPlace}); },
      [this] {
        Input("obj_store_clk_anchor", true);
        Alpha("spr_store_chest_anchor", 1);
      });
  RegisterUse(
      "use_fish", PhasesOf("use_fish"), remove("inv_fish"),
      [this] {
        Del({"obj_store_use_fish", "anm_store_pelican", "anm_store_pelican_touch"});
      },
      [this] {
        Input("spr_store_glovecompartmentkey", true);
        Del({"anm_store_use_fish", "anm_pier_pelican_sit"});
      });
  RegisterUse(
      "use_seal2", PhasesOf("use_seal2"), remove("inv_seal2"),
      [this] {
        // Both seals are dropped on obj_bushes_use_seal1, so that place must outlive the first
        // seal. Seal 2 first: only its own place goes, and seal 1 later deletes the shared one.
        // Seal 1 first: nothing is deleted, and seal 2 then removes both places.
        Del({"obj_bushes_use_seal2"});
        if (Done("use_seal1")) Del({"obj_bushes_use_seal1"});
      },
      [this] {
        Alpha("spr_bushes_seal_2", 1);
        // The second seal opens the chest; the first merely shows its mark on the closed chest in
        // the room view. If both flags are already set when the handlers run, both call
        // ChestOpens, so it has to bear being run twice.
        if (Done("use_seal1")) ChestOpens();
        else Alpha("spr_pier_bushes_chest_seal_2", 1);
      });
  RegisterUse(
      "use_seal1", PhasesOf("use_seal1"), remove("inv_seal1"),
      [this] {
        if (Done("use_seal2")) Del({"obj_bushes_use_seal1"});
      },
      [this] {
        Alpha("spr_bushes_seal_1", 1);
        if (Done("use_seal2")) ChestOpens();
        else Alpha("spr_pier_bushes_chest_seal_1", 1);
      });
  RegisterUse(
      "use_repellentspray", PhasesOf("use_repellentspray"), remove("inv_repellentspray"),
      [this] {
        Del({"obj_bushes_use_repellentspray", "anm_bushes_insects_touch"});
      },
      [this] {
        Input("spr_bushes_pioneerspade", true);
        Del({"anm_bushes_insects", "anm_bushes_use_spray"});
      });
  RegisterUse(
      "use_seagull", PhasesOf("use_seagull"), remove("inv_seagull"),
      [this] {
        Del({"obj_doorhouse_use_seagull22", "anm_doorhouse_lock_touch"});
      },
      [this] {
        Input("obj_doorhouse_clk_seagull", true);
        Alpha("spr_doorhouse_seagull", 1);
      });
  RegisterUse(
      "use_gear", PhasesOf("use_gear"), remove("inv_gear"), [this] { Del({"obj_strangemechanism_use_gear44"}); },
      [this] {
        // The gate to the close-up is replaced by the gate to the mechanism, so the room view
        // leads straight there from now on.
        On("gmg_pier_mechanism");
        Del({"gzz_pier_strangemechanism"});
      });
  RegisterUse(
      "use_slingshot2", PhasesOf("use_slingshot"), remove("inv_slingshot2"),
      [this] { Del({"obj_pier_use_slingshot"}); },
      [this] {
        // The figurine can be taken in the store from here on. The loop below cuts "zz_" off each
        // name to build its gate: "zz_store" becomes "gzz_pier_store".
        Alpha("obj_store_woodenfigurine", 1);
        Input("obj_store_woodenfigurine", true);
        // A close-up already emptied keeps its gate away, whatever the replay order.
        for (const char* zz : {"zz_oldboat", "zz_store", "zz_bushes"})
          if (!Emptied(zz)) On("gzz_pier_" + std::string(zz).substr(3));
        // The gear's end handler deletes this gate for good, so it is lit only while the gear is
        // still to be placed.
        if (!Done("use_gear")) On("gzz_pier_strangemechanism");
        LightGate("grm_pier_fishermanshouse");
        Alpha("spr_pier_store_figurine", 1);
        Del({"obj_pier_game", "anm_pier_rope_figurine", "anm_pier_rope_figurine_glow"});
      });
}

void mg_pier::ChestOpens() {
  // Shows the open chest in the close-up and in the room view together, and makes the close-up's
  // one clickable.
  Alpha("obj_bushes_chest_open", 1);
  Input("obj_bushes_chest_open", true);
  Alpha("spr_pier_bushes_chest_open", 1);
  // The room's seals were drawn on the closed chest and go with it, whichever came first.
  Del({"anm_bushes_chest_touch", "anm_bushes_chest_open", "spr_pier_bushes_chest_closed",
       "spr_pier_bushes_chest_seal_1", "spr_pier_bushes_chest_seal_2"});
}

// ------------------------------------------------------------------------------ drop tests

bool mg_pier::DropPlays(const std::string& item, const std::string& zz, const std::string& place, bool ready) {
  // Only a hit on the place itself counts. Any other result returns false, and the callers then
  // stop with no flag set and no item removed by them.
  return Dropped(item, LiveGate(zz), zz, place, ready) == DropAt::Place;
}

void mg_pier::PierUse(const std::string& element, const Phases& keys, const std::string& sound,
                      std::function<void(rt::Callback)> play, UseHooks hooks) {
  // One run per step: a second drop while it plays starts nothing.
  if (Done(element) || !running_.insert(element).second) return;
  // The item leaves and the drop place is deleted before the animation starts. The element is not
  // yet marked here, so handlers can ask about the other half of a pair but not about their own.
  cmn().CallEventHandler(keys.inv);
  cmn().CallEventHandler(keys.beg);
  cmn().Lock(1);
  Snd(sound);
  // `play` must call this callback exactly once: if it never does, the lock stays on and the
  // element stays in running_, refusing later drops. The strings and hooks are captured by value
  // because the arguments may be gone when the animation ends.
  play(Safe([this, element, keys, hooks] {
    running_.erase(element);
    cmn().Lock(0);
    if (hooks.unlocked) hooks.unlocked();
    // The flag is set before the end key, so end handlers and the `marked` hook see this step as
    // done. `after` comes last because it may take an item or leave the room, which needs the
    // finished scene.
    cmn().SetEventDone(element);
    if (hooks.marked) hooks.marked();
    cmn().CallEventHandler(keys.end);
    if (hooks.after) hooks.after();
  }));
}

// ------------------------------------------------------------------------------ the uses

void mg_pier::use_pruners(const rt::Pointer&) {
  // The bushes are chosen when their close-up is open, or from the room view when their gate is
  // live, exists and is hit. Everything else falls to the boat branch, whose drop test settles it.
  const std::string item = "inv_pruners";
  // From the room view the bushes' gate is tried after the boat's.
  const bool bushes =
      Subroom() == "zz_bushes" || (Subroom().empty() && !LiveGate("zz_bushes").empty() && Exists("gzz_pier_bushes") &&
                                   cmn().ApplyObj(item, "gzz_pier_bushes"));
  if (!bushes) {
    if (!DropPlays(item, "zz_oldboat", "obj_oldboat_use_pruners", !Done("use_prunersboat"))) return;
    return PierUse(
        "use_prunersboat", PhasesOf("use_pruners", "1"), "aud_pruners_1",
        [this](rt::Callback done) {
          // The still boat and the small note would show through the animation. The boat returns
          // in the end handler, the note in the `unlocked` hook below.
          Alpha("spr_oldboat_boat", 0);
          Alpha("spr_oldboat_note_small", 0);
          Alpha("anm_oldboat_use_pruners", 1);
          PlayNamed("anm_oldboat_use_pruners", "play", std::move(done));
        },
        // The small note comes back as it stood: it shows only once the elephant is taken.
        {[this] { Alpha("spr_oldboat_note_small", Done("get_elephant") ? 1 : 0); }, {}, [this] { get_bars(); }});
  }
  if (!DropPlays(item, "zz_bushes", "obj_bushes_use_pruners", !Done("use_prunersbush"))) return;
  PierUse("use_prunersbush", PhasesOf("use_pruners", "2"), "aud_pruners_2", [this](rt::Callback done) {
    // Two animations start together, but only anm_bushes_use_pruners reports the end. The end
    // handler deletes both, so that one sets the length of the step.
    Alpha("anm_bushes_use_pruners", 1);
    Alpha("anm_bushes_use_pruners_2", 1);
    Sequence("anm_bushes_use_pruners_2");
    Sequence("anm_bushes_use_pruners", std::move(done));
  });
}

void mg_pier::use_fishingrod(const rt::Pointer&) {
  if (!DropPlays("inv_fishingrod", "zz_oldboat", "obj_oldboat_use_fishingrod", !Done("use_fishingrod"))) return;
  PierUse("use_fishingrod", PhasesOf("use_fishingrod"), "aud_fishingrod", [this](rt::Callback done) {
    const std::string vid = "vid_oldboat_use_fishingrod";
    // The video has to hang in the close-up before it starts, so that it plays there.
    if (Exists(vid)) R().scene().Attach(vid, "zz_oldboat");
    PlayVideo(vid, std::move(done));
  });
}

void mg_pier::use_bucket(const rt::Pointer&) {
  if (!DropPlays("inv_bucket", "zz_oldboat", "obj_oldboat_use_bucket", !Done("use_bucket"))) return;
  PierUse("use_bucket", PhasesOf("use_bucket"), "aud_bucket",
          [this](rt::Callback done) {
            Alpha("anm_oldboat_bucket", 1);
            Sequence("anm_oldboat_bucket", std::move(done));
          },
          {{}, {}, [this] { get_bucketwithwater(); }});
}

void mg_pier::use_anchor(const rt::Pointer&) {
  const std::string item = "inv_anchor";
  // Stays empty when the module is absent or the check names no button; the ordinary drop test
  // then decides.
  std::optional<std::string> button;
  if (auto* impl = Mod<common_impl>("common_impl"))
    button = impl->CheckScrollSubroomHintPos("zz_store", 1, kStoreScrollPlace);
  // Tested before the drop, so a wrongly scrolled store costs nothing: the anchor stays and no
  // flag changes. The button matters only inside the store, not for a drop from the room view.
  if (Subroom() == "zz_store" && button) {
    // The chest lies in the part scrolled away: the hint marks the button that brings it in.
    if (auto* impl = Mod<common_impl>("common_impl")) impl->HintShowPlace(*button);
    return cmn().WrongApply();
  }
  if (!DropPlays(item, "zz_store", kStoreScrollPlace, !Done("use_anchor"))) return;
  PierUse("use_anchor", PhasesOf("use_anchor"), "aud_anchor",
          [this](rt::Callback done) { Fade("spr_store_chest_anchor", 0, 1, 0.5, std::move(done)); });
}

void mg_pier::use_fish(const rt::Pointer&) {
  if (!DropPlays("inv_fish", "zz_store", "obj_store_use_fish", !Done("use_fish"))) return;
  PierUse("use_fish", PhasesOf("use_fish"), "aud_fish",
          [this](rt::Callback done) {
            Alpha("anm_store_use_fish", 1);
            // The music is started from the `unlocked` hook, after this animation and before the
            // fish is marked done.
            Sequence("anm_store_use_fish", std::move(done));
          },
          {[this] { cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_4_mus"); }, {}, {}});
}

void mg_pier::UseSeal(int n) {
  // n must be 1 or 2. For 1, own is use_seal1 and other is use_seal2; for 2 the reverse.
  const std::string own = "use_seal" + std::to_string(n), other = n == 1 ? "use_seal2" : "use_seal1";
  const std::string item = "inv_seal" + std::to_string(n);
  // Both seals go on the chest's one place, once the thorns are cut.
  if (!DropPlays(item, "zz_bushes", "obj_bushes_use_seal1", !Done(own) && Done("use_prunersbush"))) return;
  const std::string sprite = "spr_bushes_seal_" + std::to_string(n);
  PierUse(own, PhasesOf(own), "aud_seal", [this, sprite, other](rt::Callback done) {
    // The first seal just fades in and ends the step.
    if (!Done(other)) return Fade(sprite, 0, 1, 0.3, std::move(done));
    // The second seal is fully visible at 0.3 and held until 0.6, so it is seen in place before
    // the chest moves. Only then does the opening start, and `done` is handed to that sequence,
    // keeping the lock on until the chest is open.
    Keys(sprite, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
           Snd("aud_allseals");
           Alpha("anm_bushes_chest_touch", 0);
           Alpha("anm_bushes_chest_open", 1);
           Sequence("anm_bushes_chest_open", done);
         }));
  });
}

void mg_pier::use_repellentspray(const rt::Pointer&) {
  if (!DropPlays("inv_repellentspray", "zz_bushes", "obj_bushes_use_repellentspray", !Done("use_repellentspray")))
    return;
  PierUse("use_repellentspray", PhasesOf("use_repellentspray"), "aud_repelentspray",
          [this](rt::Callback done) {
            Alpha("anm_bushes_use_spray", 1);
            // The ants stay fully visible until 1.3 and are gone at 2.5, under the running spray.
            // This track signals nothing: the spray sequence ends the step, and its end handler
            // deletes the ants, so a spray shorter than 2.5 would cut the fade.
            Keys("anm_bushes_insects", rt::Prop::Alpha, {{0, 0, {1}}, {1.3, 0, {1}}, {2.5, 0, {0}}});
            Sequence("anm_bushes_use_spray", std::move(done));
          },
          {{}, {}, [this] { PierEnv(); }});
}

void mg_pier::use_seagull22(const rt::Pointer&) {
  // One drop stands for the whole set, so the place is ready only when the check for 2 passes; the
  // gears below work the same way with 4.
  const bool ready = !Done("use_seagull") && cmn().CheckMultiObject("seagull", 2);
  if (!DropPlays("inv_seagull", "zz_doorhouse", "obj_doorhouse_use_seagull22", ready)) return;
  PierUse("use_seagull", PhasesOf("use_seagull"), "aud_seagulls",
          [this](rt::Callback done) { Fade("spr_doorhouse_seagull", 0, 1, 0.5, std::move(done)); });
}

void mg_pier::use_gear44(const rt::Pointer&) {
  const bool ready = !Done("use_gear") && cmn().CheckMultiObject("gear", 4);
  if (!DropPlays("inv_gear", "zz_strangemechanism", "obj_strangemechanism_use_gear44", ready)) return;
  // The room change waits for the `after` hook: by then the gear is marked done and the
  // mechanism's gate is lit. The close-up is closed first, so the pier is not left with it open.
  PierUse("use_gear", PhasesOf("use_gear"), "aud_gear44", [this](rt::Callback done) { GearInsert(std::move(done)); },
          {{}, {}, [this] {
             CloseSubRoom();
             cmn().GotoRoom("mg_mechanism");
           }});
}

void mg_pier::GearInsert(rt::Callback done) {
  const std::string gears = "anm_strangemechanism_insert_gears";
  // Runs alongside the fade below. Both reach their end values at 0.3, when the fade's callback
  // starts the sequence, so the gears turn up fully visible before they move. Only the sequence
  // calls `done`.
  Keys(gears, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}});
  Fade("anm_strangemechanism_gear_touch", 1, 0, 0.3, Safe([this, gears, done] { Sequence(gears, done); }));
}

void mg_pier::use_slingshot(const rt::Pointer&) {
  // The place lies in the room view: there is no gate to try.
  if (!DropPlays("inv_slingshot2", "", "obj_pier_use_slingshot", !Done("use_slingshot2"))) return;
  PierUse("use_slingshot2", PhasesOf("use_slingshot"), "aud_slingshot", [this](rt::Callback done) {
    // The shot has no miss: recorded as it starts, a game closed during it keeps the win and the
    // fallen figurine rather than a slingshot gone from the bar with the pier unwon.
    cmn().SetEventDone("use_slingshot2");
    // PierUse marks use_slingshot2 again at the end, but win_pier is set nowhere else in this use.
    // A second drop during the shot is refused by the flag as well as by running_.
    cmn().SetEventDone("win_pier");
    SlingshotShot(std::move(done));
  });
}

// A chain in which each step starts the next: the slingshot fades in, the berry flies, the game's
// layer fades out, the figurine falls, and then `done` releases the lock. A broken link would
// leave the lock on.
void mg_pier::SlingshotShot(rt::Callback done) {
  Fade("obj_pier_slingshot", 0, 1, 0.5, Safe([this, done] {
         Snd("aud_shot");
         // The sideways motion of the line and the slingshot is stopped, so they stand still
         // during the shot.
         for (const char* obj : {"spr_pier_shot_line", "obj_pier_slingshot"})
           if (Exists(obj)) O(obj).StopAnim(rt::Prop::X);
         const std::string berry = "spr_pier_sling_berry";
         if (Exists(berry)) {
           // The berry is moved to its new parent before its position is set, and the flight
           // starts from that same 990, 660, so it does not jump.
           if (Exists("obj_pier_game_click")) R().scene().Attach(berry, "obj_pier_game_click");
           O(berry).SetPos(990, 660);
         }
         Fade("spr_pier_sling_2", 1, 0, 0.2);
         Fade("spr_pier_sling_1", 0, 1, 0.2);
         // Shrinks the berry to nothing over the same time, 0 to 1, as it flies from 990, 660 to
         // 574, 60, which makes it seem to recede. Only the position track carries the next step.
         Keys(berry, rt::Prop::Scale, {{0, 2, {1, 1}}, {1, 2, {0, 0}}});
         Keys(berry, rt::Prop::Pos, {{0, 2, {990, 660}}, {1, 2, {574, 60}}}, Safe([this, done] {
                Fade("obj_pier_game", 1, 0, 0.5,
                     Safe([this, done] { PlayNamed("anm_pier_rope_figurine", "func_figure_fall", done); }));
              }));
       }));
}

}  // namespace game
