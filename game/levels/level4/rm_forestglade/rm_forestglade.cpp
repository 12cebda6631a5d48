/*
 * Drives a room with three close-ups whose puzzles feed one another, with progress kept as named
 * events read through Done. The methods bound to takes and uses play the live action, while the
 * handlers set up by InitTakes and InitUses put the objects into the state that follows from it.
 * Smoke opens the honey and the first sign half to input, honey leads to the second half, and both
 * halves open the guard's bag. The fish is accepted after the second half is taken, and reveals
 * the gate to the hidden-object scene. A close-up's gate is deleted once nothing is left to do
 * behind it.
 */
#include "game/levels/level4/rm_forestglade/rm_forestglade.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kGuard = "zz_guard";
constexpr const char* kLair = "zz_lair";
constexpr const char* kRoots = "zz_roots";
constexpr const char* kHalfSound = "assets/levels/level4/inv_complex/inv_splitpart/audio/aud_portalamulet";
constexpr const char* kBagTouch = "anm_guard_bag_touch";
constexpr const char* kBagOpen = "anm_guard_bag_open";
constexpr const char* kBearIdle = "anm_lair_bear_1";
constexpr const char* kBearTouch = "anm_lair_bear_touch";
constexpr const char* kBearEat = "anm_lair_bear_eat";
constexpr const char* kPawUp = "anm_lair_bear_paw_up";
constexpr const char* kPawDown = "anm_lair_bear_paw_down";
constexpr const char* kSleepingBear = "anm_forestglade_bear_2";
constexpr const char* kFishPlace = "obj_lair_use_tastyfish";
constexpr const char* kHoneyPlace = "obj_lair_use_honey";
constexpr const char* kSmokePlace = "obj_roots_use_smokingsmokegenerator";
constexpr const char* kSmokeVideo = "vid_roots_use_smoke";
// Lit by taking the hook, and also by taking the flatbread once use_lvl4hook is done.
constexpr const char* kStickGlow = "inv_lvl4stick_star_light";
constexpr int kBagOpenFrame = 200;

// Builds an animation key from a time and a single value, so K(0.3, 1) on Alpha means fully
// visible at time 0.3. Two keys with the same value, as in K(0.3, 1), K(0.6, 1), hold the picture
// still between them.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
std::string N(int n) { return std::to_string(n); }
std::string HalfPlace(int n) { return "obj_guard_use_guardsignhalf" + N(n); }
std::string HalfOnBag(int n) { return "anm_guard_bag_touch_" + N(n); }
}  // namespace

rm_forestglade::rm_forestglade() : chapter_room(kRoom, kAudio) {}

// Script names match their methods except for touch_bear, which goes through TouchBear because the
// text number must first be read from the pointer's object.
void rm_forestglade::Bind(rt::Bindings& b) {
  b.Add("get_lvl4hook", &rm_forestglade::get_lvl4hook);
  b.Add("get_pieceofflatbread", &rm_forestglade::get_pieceofflatbread);
  b.Add("get_beemedallion", &rm_forestglade::get_beemedallion);
  b.Add("get_guardsignhalf2", &rm_forestglade::get_guardsignhalf2);
  b.Add("get_honey", &rm_forestglade::get_honey);
  b.Add("get_guardsignhalf1", &rm_forestglade::get_guardsignhalf1);
  b.Add("get_lvl4stick", &rm_forestglade::get_lvl4stick);
  b.Add("use_guardsignhalf1", &rm_forestglade::use_guardsignhalf1);
  b.Add("use_guardsignhalf2", &rm_forestglade::use_guardsignhalf2);
  b.Add("use_tastyfish", &rm_forestglade::use_tastyfish);
  b.Add("use_honey", &rm_forestglade::use_honey);
  b.Add("use_smokingsmokegenerator", &rm_forestglade::use_smokingsmokegenerator);
  b.Add("touch_guard_bag", &rm_forestglade::touch_guard_bag);
  // The touched place names its text in its data "n".
  b.Add("touch_bear", &rm_forestglade::TouchBear);
}

// ------------------------------------------------------------------------------ life

void rm_forestglade::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& roots = sub->Define(kRoots);
  roots.PreOpen = Safe([this] {
    // The bees are heard until the smoke is used. Closing tests the same event: once the smoke has
    // worked, use_smokingsmokegenerator has already put the room's own sound back, so there is
    // nothing to reset.
    if (!Done("use_smokingsmokegenerator")) cmn().PlayAudio("env", kBeesEnv);
  });
  roots.PreClose = Safe([this] {
    if (!Done("use_smokingsmokegenerator")) EnvReset();
  });
  subroom_table& lair = sub->Define(kLair);
  lair.PreOpen = Safe([this] {
    cmn().PlayAudio("env", kBearEnv);
    // Picks the bear's animation for the stage reached. Between the honey and the taking of the
    // second sign half the bear eats; after that it idles. Before the honey neither is started
    // here.
    if (Done("use_honey") && !Done("get_guardsignhalf2") && Exists(kBearEat))
      R().clock().PlaySequence(kBearEat, "", true);
    if (Done("get_guardsignhalf2") && Exists(kBearIdle)) R().clock().PlaySequence(kBearIdle, "", true);
  });
  lair.PreClose = Safe([this] { EnvReset(); });
  lair.Close = Safe([this] {
    // Matches the start in PreOpen, so the idle bear does not go on running behind a closed
    // close-up.
    if (Done("get_guardsignhalf2") && Exists(kBearIdle)) R().clock().StopSequence(kBearIdle);
  });
}

void rm_forestglade::Init() {
  Init_Subroom();
  InitTakes();
  InitUses();
  // Runs from opn_forestglade below, which calls this handler before ShowGlobalTask. The current
  // task is therefore set by the time it is shown.
  cmn().AddSubscriber("opn_forestglade", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
  // The items used here take their drops here, whichever scene declared them.
  BindDrop("inv_guardsignhalf1", [this] { use_guardsignhalf1(); });
  BindDrop("inv_guardsignhalf2", [this] { use_guardsignhalf2(); });
  BindDrop("inv_tastyfish", [this] { use_tastyfish(); });
  BindDrop("inv_honey", [this] { use_honey(); });
  BindDrop("inv_smokingsmokegenerator", [this] { use_smokingsmokegenerator(); });
}

// Stops the surrounding sounds before starting the room's own, so that the bees or the bear do not
// carry on beside it. Used on entering the room, on leaving a close-up that had its own sound, and
// when the smoke or the fish silences one.
void rm_forestglade::EnvReset() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

void rm_forestglade::PreOpen() {
  EnvReset();
  if (Done("use_tastyfish") && !Done("win_inlair")) {
    // The lair's scene left at its second stage: the bag lies open and emptied.
    const std::string type = prg().current.value_or("ext");
    // Looks up progress, then the play type, then win_inlair, then stage, with "ext" standing in
    // when no type is current. The array and empty tests must come before stage[0] is read. A
    // stage of [2] shows the second bag and removes the first one with its objects and lantern;
    // [1], an empty array or no array leaves the scene as it was.
    const rt::Value& stage = rt::At(rt::At(rt::At(rt::At(State(), "progress"), type), "win_inlair"), "stage");
    if (stage.is_array() && !stage.empty() && rt::Num(stage[0]) == 2) {
      Del({"spr_forestglade_ho_bag_1", "spr_forestglade_ho_objects", "spr_forestglade_ho_lantern"});
      Alpha("spr_forestglade_ho_bag_2", 1);
    }
  }
  if (Done("use_tastyfish") && Exists(kSleepingBear)) R().clock().PlaySequence(kSleepingBear, "", true);
}

void rm_forestglade::Open() { opn_forestglade(); }

void rm_forestglade::opn_forestglade() {
  // Makes the opening a one-time event. Later visits return here, so the task, the opening text
  // and the music start are not repeated.
  if (Done("opn_forestglade")) return;
  cmn().SetEventDone("opn_forestglade");
  cmn().CallEventHandler("opn_forestglade");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().ShowBbt("forestglade_open");
  cmn().PlayAudio("mus", kMusic, false);
}

// ------------------------------------------------------------------------------ takes

void rm_forestglade::InitTakes() {
  // Called from both of the guard's takes, so the order of taking does not matter: the first call
  // finds one event missing and keeps the gate, the last one deletes it. The roots work the same
  // way with three takes.
  auto guard_spent = [this] {
    if (Done("get_lvl4hook") && Done("get_pieceofflatbread")) R().scene().Delete(kGuardGate);
  };
  auto roots_spent = [this] {
    if (Done("get_honey") && Done("get_guardsignhalf1") && Done("get_lvl4stick")) R().scene().Delete(kRootsGate);
  };
  AddHint("get_lvl4hook", "get", kGuard, kGuardGate, "spr_guard_lvl4hook");
  AddTake(
      "get_lvl4hook", "spr_guard_lvl4hook",
      [this, guard_spent] {
        Del({"gfx_guard_lvl4hook", "spr_guard_lvl4hook_sh", "spr_forestglade_guard_hook"});
        guard_spent();
      },
      [this] { Alpha(kStickGlow, 1); });
  AddHint("get_pieceofflatbread", "get", kGuard, kGuardGate, "spr_guard_pieceofflatbread");
  AddTake(
      "get_pieceofflatbread", "spr_guard_pieceofflatbread",
      [this, guard_spent] {
        Del({"gfx_guard_pieceofflatbread", "spr_guard_pieceofflatbread_sh", "spr_forestglade_guard_bread"});
        guard_spent();
      },
      [this] {
        if (Done("use_lvl4hook")) Alpha(kStickGlow, 1);
      });
  AddHint("get_beemedallion", "get", kLair, kLairGate, "spr_lair_beemedallion");
  AddTake("get_beemedallion", "spr_lair_beemedallion", [this] {
    Del({"gfx_lair_beemedallion", "spr_lair_beemedallion_sh", "spr_forestglade_lair_bee"});
    RemoveSpentLair();
  });

  // The second sign half comes in three phases: the item, the bear's eating gone, the idle bear.
  AddHint("get_guardsignhalf2", "get", kLair, kLairGate, "spr_lair_guardsignhalf2");
  // The phases are subscribed twice: together under the plain event name, which gives the final
  // state in one go, and separately under _inv, _mid and _end, which the live take calls with the
  // paw animation between them. A change to one of these lambdas thus reaches both paths.
  auto half_inv = Safe([this] { AddItem("inv_guardsignhalf2", "spr_lair_guardsignhalf2"); });
  auto half_mid = Safe([this] { Del({"gfx_lair_guardsignhalf2", "spr_lair_guardsignhalf2_sh", kBearEat}); });
  auto half_end = Safe([this] {
    Del({"obj_lair_bear_1_paw_2", kPawDown});
    // The fish's place takes input from here on, which agrees with the condition in use_tastyfish
    // that the second half is already taken.
    Input(kFishPlace, true);
    Alpha(kBearIdle, 1);
  });
  cmn().AddSubscriber("get_guardsignhalf2", half_inv);
  cmn().AddSubscriber("get_guardsignhalf2", half_mid, Room());
  cmn().AddSubscriber("get_guardsignhalf2", half_end, Room());
  cmn().AddSubscriber("get_guardsignhalf2_inv", half_inv);
  cmn().AddSubscriber("get_guardsignhalf2_mid", half_mid, Room());
  cmn().AddSubscriber("get_guardsignhalf2_end", half_end, Room());

  AddHint("get_honey", "get", kRoots, kRootsGate, "spr_roots_honey");
  AddTake("get_honey", "spr_roots_honey", [this, roots_spent] {
    Del({"gfx_roots_honey", "spr_forestglade_roots_honey"});
    roots_spent();
  });
  AddHint("get_guardsignhalf1", "get", kRoots, kRootsGate, "spr_roots_guardsignhalf1");
  AddTake("get_guardsignhalf1", "spr_roots_guardsignhalf1", [this, roots_spent] {
    Del({"gfx_roots_guardsignhalf1", "spr_roots_guardsignhalf1_sh", "spr_forestglade_roots_sign"});
    roots_spent();
  });
  AddHint("get_lvl4stick", "get", kRoots, kRootsGate, "spr_roots_lvl4stick");
  AddTake(
      "get_lvl4stick", "spr_roots_lvl4stick",
      [this, roots_spent] {
        Del({"gfx_roots_lvl4stick", "spr_roots_lvl4stick_sh", "obj_roots_lvl4stick_get",
             "spr_forestglade_roots_stick"});
        roots_spent();
      },
      {}, true);
}

bool rm_forestglade::LairSpent() const { return Done("use_tastyfish") && Done("get_beemedallion"); }

// The fish ends the lair, but its gate stays while the medallion still lies inside.
void rm_forestglade::RemoveSpentLair() {
  // Reached from both the fish and the medallion, since either may come last. Fish first: the
  // medallion is missing, so the gate stays and the lair can be entered again; taking the
  // medallion then deletes it.
  if (LairSpent()) R().scene().Delete(kLairGate);
}

void rm_forestglade::get_lvl4hook() {
  // Take must stand first in the condition because it does the work. With the operands swapped,
  // the hook could not be taken while the flatbread was still in the bag. The close-up closes when
  // this was the last of the two; the other takes follow the same pattern.
  if (Take("get_lvl4hook") && Done("get_pieceofflatbread")) CloseSubRoom();
}

void rm_forestglade::get_pieceofflatbread() {
  if (Take("get_pieceofflatbread") && Done("get_lvl4hook")) CloseSubRoom();
}

void rm_forestglade::get_beemedallion() {
  // Taken after the fish, the medallion was all the lair still held.
  if (Take("get_beemedallion") && Done("use_tastyfish")) CloseSubRoom();
}

void rm_forestglade::get_honey() {
  if (Take("get_honey") && Done("get_guardsignhalf1") && Done("get_lvl4stick")) CloseSubRoom();
}

void rm_forestglade::get_guardsignhalf1() {
  if (Take("get_guardsignhalf1") && Done("get_honey") && Done("get_lvl4stick")) CloseSubRoom();
}

void rm_forestglade::get_lvl4stick() {
  if (Take("get_lvl4stick") && Done("get_honey") && Done("get_guardsignhalf1")) CloseSubRoom();
}

void rm_forestglade::get_guardsignhalf2() {
  // Refuses a second take, and a take before the honey, when the bear's paw has not been raised
  // yet.
  if (Done("get_guardsignhalf2") || !Done("use_honey")) return;
  cmn().SetEventDone("get_guardsignhalf2");
  cmn().CallEventHandler("get_guardsignhalf2_inv");
  // Removes the eating bear before the lowering paw is shown, so the two are not seen together.
  // The end phase has to wait for the sequence, because it deletes the very object that is
  // playing.
  cmn().CallEventHandler("get_guardsignhalf2_mid");
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  // Held while the paw goes down and released first thing in the callback. The two calls belong
  // together: an early exit added between them would leave the lock on.
  cmn().Lock(1);
  Alpha(kPawDown, 1);
  Sequence(kPawDown, Safe([this] {
             cmn().Lock(0);
             if (Exists(kBearIdle)) R().clock().PlaySequence(kBearIdle, "", true);
             cmn().CallEventHandler("get_guardsignhalf2_end");
           }));
}

// ------------------------------------------------------------------------------ uses

void rm_forestglade::InitUses() {
  for (int n = 1; n <= 2; ++n) {
    const std::string element = "use_guardsignhalf" + N(n);
    AddHint(element, "use", kGuard, kGuardGate, HalfPlace(n), "inv_guardsignhalf" + N(n));
    // The lambdas capture n by value, so each half keeps its own number after the loop has ended.
    AddUse(
        element, [this, n] { R().scene().Delete(HalfPlace(n)); }, [this, n] { BagRule(n); });
  }
  AddHint("use_tastyfish", "use", kLair, kLairGate, kFishPlace, "inv_tastyfish");
  AddUse(
      "use_tastyfish", [this] { Del({kFishPlace}); },
      [this] {
        On(kHoGate);
        Alpha(kHoGate, 1);
        Alpha(kSleepingBear, 1);
        Del({"anm_forestglade_bear_1"});
        // The lair shows the sleeping bear from now on, also after a load.
        Alpha("obj_lair_bear_1", 0);
        Alpha("obj_lair_bear_2", 1);
        RemoveSpentLair();
      });
  AddHint("use_honey", "use", kLair, kLairGate, kHoneyPlace, "inv_honey");
  AddUse(
      "use_honey",
      [this] {
        Del({kHoneyPlace});
        // The idle bear is hidden and stopped before the paw rises. The second handler then swaps
        // the raised paw for the eating bear and opens the sign half to input.
        Alpha(kBearIdle, 0);
        if (Exists(kBearIdle)) R().clock().StopSequence(kBearIdle);
      },
      [this] {
        Input("spr_lair_guardsignhalf2", true);
        Alpha(kBearEat, 1);
        Del({kPawUp});
      });
  AddHint("use_smokingsmokegenerator", "use", kRoots, kRootsGate, kSmokePlace, "inv_smokingsmokegenerator");
  AddUse(
      "use_smokingsmokegenerator",
      [this] {
        Del({kSmokePlace, "vid_roots_bees"});
      },
      [this] {
        // Honey and sign half take input once the bees are gone. The stick is not among them, as
        // it does not depend on the smoke.
        Input("spr_roots_honey", true);
        Input("spr_roots_guardsignhalf1", true);
        Del({kSmokeVideo, "fx_forestglade_bee"});
      });
}

void rm_forestglade::BagRule(int n) {
  // The number 3 - n names the other half: 2 for 1, and 1 for 2. If half 2 goes in first, half 1
  // is not done, so half 2 is just drawn on the closed bag, in the close-up and in the room.
  // Placing half 1 then finds half 2 done and opens the bag, with the same result in the opposite
  // order.
  if (Done("use_guardsignhalf" + N(3 - n))) {
    Input("spr_guard_pieceofflatbread", true);
    Alpha(kBagOpen, 1);
    StopOn(kBagOpen, "", kBagOpenFrame);
    Alpha("spr_forestglade_guard_bag_open", 1);
    Del({"anm_guard_bag_touch_2", "anm_guard_bag_touch_1", kBagTouch, "spr_forestglade_guard_bag_closed"});
    // The room's view of the half placed first goes with the closed bag, as a load draws the open one.
    for (int k = 1; k <= 2; ++k) Alpha("spr_forestglade_guard_sign_" + N(k), 0);
    return;
  }
  Alpha(HalfOnBag(n), 1);
  Alpha("spr_forestglade_guard_sign_" + N(n), 1);
}

void rm_forestglade::UseHalf(int n) {
  const std::string element = "use_guardsignhalf" + N(n);
  // The last argument says whether the item is still wanted here. A result other than
  // DropAt::Place ends the method with nothing used.
  if (Dropped("inv_guardsignhalf" + N(n), kGuardGate, kGuard, HalfPlace(n), !Done(element)) != DropAt::Place) return;
  UseAction(element, kHalfSound, [this, n](rt::Callback done) {
    const std::string half = HalfOnBag(n);
    if (!Done("use_guardsignhalf" + N(3 - n))) {
      Fade(half, 0, 1, 0.3, std::move(done));
      return;
    }
    // The second half appears by 0.3 and rests until 0.6, so it is seen in place before the bag
    // opens. The closed bag and both halves are then hidden together, as the opening sequence
    // takes their place.
    Keys(half, rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Snd("aud_bagopens");
           Alpha(kBagOpen, 1);
           for (const char* o : {"anm_guard_bag_touch_1", "anm_guard_bag_touch_2", kBagTouch}) Alpha(o, 0);
           Sequence(kBagOpen, done);
         }));
  });
}

void rm_forestglade::use_tastyfish() {
  if (Dropped("inv_tastyfish", kLairGate, kLair, kFishPlace, !Done("use_tastyfish") && Done("get_guardsignhalf2")) !=
      DropAt::Place)
    return;
  UseAction(
      "use_tastyfish", "aud_tastyfish",
      [this](rt::Callback done) {
        // The fish appears by 0.3 and stays until 0.8, then the waking bear fades into the
        // sleeping one over 0.5. Both fades have the same length, so passing done to the second
        // one is enough to end the action after both.
        Keys("spr_lair_bear_fish", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.8, 1)}, Safe([this, done] {
               EnvReset();
               Fade("obj_lair_bear_1", 1, 0, 0.5);
               Fade("obj_lair_bear_2", 0, 1, 0.5, done);
             }));
      },
      [this] {
        if (Exists(kSleepingBear)) R().clock().PlaySequence(kSleepingBear, "", true);
        // Closes the lair even if the medallion is still inside; its gate then remains for another
        // visit.
        CloseSubRoom();
      });
}

void rm_forestglade::use_honey() {
  if (Dropped("inv_honey", kLairGate, kLair, kHoneyPlace, !Done("use_honey")) != DropAt::Place) return;
  UseAction(
      "use_honey", "aud_honey",
      [this](rt::Callback done) {
        Alpha(kPawUp, 1);
        Sequence(kPawUp, std::move(done));
      },
      [this] {
        // Starts the eating here because the lair is already open. On later openings the lair's
        // PreOpen starts it again.
        if (Exists(kBearEat)) R().clock().PlaySequence(kBearEat, "", true);
      });
}

void rm_forestglade::use_smokingsmokegenerator() {
  if (Dropped("inv_smokingsmokegenerator", kRootsGate, kRoots, kSmokePlace, !Done("use_smokingsmokegenerator")) !=
      DropAt::Place)
    return;
  UseAction(
      "use_smokingsmokegenerator", "aud_smoke",
      [this](rt::Callback done) {
        // The video is attached to the roots close-up before it plays, so that it belongs to that
        // view.
        if (Exists(kSmokeVideo)) O(kSmokeVideo).Attach(kRoots);
        PlayVideo(kSmokeVideo, std::move(done));
      },
      [this] { EnvReset(); });
}

// ------------------------------------------------------------------------------ touches

// The touched place names its text in its data "n".
void rm_forestglade::TouchBear(const rt::Pointer& p) {
  // A missing object or a number that cannot be read falls back to 2, the fish's text; 1 selects
  // the honey's.
  touch_bear(Exists(p.object) ? rt::ReadInt(O(p.object).Data("n"), 1, 2).value_or(2) : 2);
}

void rm_forestglade::touch_guard_bag() {
  Touch("aud_xx_suitecase1", "obj_guard_use_guardsignhalf", kBagTouch, [this](rt::Callback done) {
    Sequence(kBagTouch, std::move(done));
    // Halves already placed are separate pictures on top of the bag, so they must be played along
    // with it. With half 1 placed, its picture moves and the one for half 2 is skipped.
    for (int n = 1; n <= 2; ++n)
      if (Done("use_guardsignhalf" + N(n)) && Exists(HalfOnBag(n))) R().clock().PlaySequence(HalfOnBag(n), "", false);
  });
}

void rm_forestglade::touch_bear(int n) {
  Touch("aud_xx_bear", n == 1 ? "obj_lair_use_honey" : "obj_lair_use_tastyfish", kBearTouch, [this](rt::Callback done) {
    Alpha(kBearTouch, 1);
    Alpha(kBearIdle, 0);
    // The idle bear is hidden and stopped while the touched one plays, so that two bears are not
    // drawn at once. The callback swaps them back and starts the idle again.
    if (Exists(kBearIdle)) R().clock().StopSequence(kBearIdle);
    Sequence(kBearTouch, Safe([this, done] {
               done();
               Alpha(kBearTouch, 0);
               Alpha(kBearIdle, 1);
               if (Exists(kBearIdle)) R().clock().PlaySequence(kBearIdle, "", true);
             }));
  });
}

}  // namespace game
