// The spring's steps: the hiding place's bushes, box and takes, the two springs' uses and takes,
// the glasses that reveal the hiding place and the moon flower the sickle cuts.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level3/rm_sourceoflife/rm_sourceoflife.h"
#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kHidingZz = "zz_hidingplace";
constexpr const char* kSpring1Zz = "zz_spring1";
constexpr const char* kSpring2Zz = "zz_spring2";
constexpr const char* kWaterGate = "gho_sourceoflife_introubledwater";
constexpr const char* kGlassesPlace = "obj_sourceoflife_use_mysteryglasses";
constexpr const char* kBoxTouch = "anm_hidingplace_box_touch";
constexpr const char* kFlowerTouch = "anm_sourceoflife_flower_touch";
constexpr const char* kFragment1 = "spr_spring1_picturefragment24";
constexpr const char* kFragment2 = "spr_spring2_picturefragment24";
constexpr const char* kCapsule = "spr_spring2_livingwatercapsule";
constexpr const char* kFlower = "spr_sourceoflife_moonflower44";
constexpr const char* kPotionPlace = "obj_spring2_use_purifyingpotion";
constexpr const char* kClubsPlace = "obj_hidingplace_use_clubsamulet";
// Key of the mark inside the record of "use_clubsamulet"; clk_openedbox writes it and BoxNoteRead
// reads it.
constexpr const char* kBoxNoteRead = "note_read";
// The bushes need no entry here: the amulet can be used only after "clk_removebushes2", which in
// turn asks for "clk_removebushes1".
const char* const kHidingSteps[] = {"get_crownamulet2", "get_bagofchemicals", "use_clubsamulet", "get_pliers",
                                    "get_silverpollen"};

// One of the two things the first spring needs. `partner` names the other one's element, by which
// a step finds out whether it is the first or the second to be done.
struct SpringItem {
  const char* element;
  const char* partner;
  const char* place;
  const char* sound;
  const char* sprite;       // in the close-up
  const char* room_sprite;  // its small view in the room
};
const SpringItem kSpringItems[] = {
    {"use_rubbergloves", "use_neonlamp", "obj_spring1_use_rubbergloves", "aud_rubbergloves", "spr_spring1_glove_1",
     "spr_sourceoflife_spring_glove"},
    {"use_neonlamp", "use_rubbergloves", "obj_spring1_use_neonlamp", "aud_neonlamp", "spr_spring1_lamp_1",
     "spr_sourceoflife_spring_lamp_1"},
};
// Compares by content, and whatever is not the first element yields the second entry, so pass only
// these two names. The reference points into a static table and stays valid in callbacks that run
// later.
const SpringItem& Spring(const std::string& element) {
  return element == kSpringItems[0].element ? kSpringItems[0] : kSpringItems[1];
}

// The two layers of bushes. On a click `fade_out` gives way to `fade_in`, and the `click` area is
// deleted.
struct Bushes {
  const char* element;
  const char* click;
  const char* fade_out;
  const char* fade_in;
};
const Bushes kBushes[] = {
    {"clk_removebushes1", "obj_hidingplace_clk_removebushes1", "anm_hidingplace_bushes_1_2",
     "anm_hidingplace_bushes_2_2"},
    {"clk_removebushes2", "obj_hidingplace_clk_removebushes2", "anm_hidingplace_bushes_1_1",
     "anm_hidingplace_bushes_2_1"},
};
}  // namespace

// ------------------------------------------------------------------------------ registration

void rm_sourceoflife::InitTakes() {
  const std::string gate = kHidingGate;
  AddHint("get_crownamulet2", "get", kHidingZz, gate, "spr_hidingplace_crownamulet2");
  AddTake("get_crownamulet2", "spr_hidingplace_crownamulet2", [this] {
    // Like the other takes of the hiding place, this one clears its companion sprites and then
    // asks whether the gate can go, since the takes may come in differing orders.
    Del({"gfx_hidingplace_crownamulet2", "spr_hidingplace_crownamulet2_sh", "spr_sourceoflife_hide_crown"});
    HideSpentHiding();
  });
  AddHint("get_bagofchemicals", "get", kHidingZz, gate, "spr_hidingplace_bagofchemicals");
  AddTake(
      "get_bagofchemicals", "spr_hidingplace_bagofchemicals",
      [this] {
        Del({"gfx_hidingplace_bagofchemicals", "spr_hidingplace_bagofchemicals_sh", "spr_sourceoflife_hide_bag"});
        HideSpentHiding();
      },
      {}, true);
  AddHint("get_pliers", "get", kHidingZz, gate, "spr_hidingplace_pliers");
  AddTake("get_pliers", "spr_hidingplace_pliers", [this] {
    Del({"gfx_hidingplace_pliers", "spr_hidingplace_pliers_sh", "spr_sourceoflife_hide_pliers"});
    HideSpentHiding();
  });
  AddHint("get_silverpollen", "get", kHidingZz, gate, "spr_hidingplace_silverpollen");
  AddTake("get_silverpollen", "spr_hidingplace_silverpollen", [this] {
    Del({"gfx_hidingplace_silverpollen", "spr_hidingplace_silverpollen_sh", "spr_sourceoflife_hide_dust"});
    HideSpentHiding();
  });

  // The fragment lies in the first spring, and after the scene in troubled water in the second.
  const std::string fragment = "get_picturefragment2";
  // The hint starts out at the first spring; SetFragmentHint moves or removes it as the springs
  // change.
  AddHint(fragment, "get", kSpring1Zz, kSpring1Gate, kFragment1);
  cmn().AddSubscriber(fragment, Safe([this] {
                        // The sprite is chosen when the event is raised and not at registration,
                        // because the scene may be won in between.
                        AddItem("inv_picturefragment", Done("win_introubledwater") ? kFragment2 : kFragment1,
                                Safe([this] { cmn().GetMultyObject("picturefragment", 4); }));
                      }));
  cmn().AddSubscriber(fragment, Safe([this] {
                        Del({"gfx_spring1_picturefragment24", "spr_spring1_picturefragment24_sh",
                             "gfx_spring2_picturefragment24", "spr_spring2_picturefragment24_sh"});
                        // A fragment taken from the first spring must not turn up again in the
                        // second, so its copy there goes as well.
                        if (!Done("win_introubledwater")) Del({kFragment2});
                        Del({"spr_sourceoflife_spring_picture"});
                        RemoveSpentSpring2();
                      }),
                      Room());

  AddHint("get_livingwatercapsule", "get", kSpring2Zz, kSpring2Gate, kCapsule);
  AddTake(
      "get_livingwatercapsule", kCapsule,
      [this] {
        Del({"gfx_spring2_livingwatercapsule"});
        RemoveSpentSpring2();
      },
      [this] {
        // Sets the task only; get_livingwatercapsule shows it once the take is made and the
        // close-up closed.
        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTaskCapsule);
      });

  AddHint("get_moonflower4", "get", "", "", kFlower);
  AddTake(
      "get_moonflower4", "inv_moonflower", kFlower,
      [this] {
        // The touch must end before its animation is deleted. Otherwise a flower cut in the middle
        // of a touch would leave that touch's lock waiting for an end that never comes.
        EndTouch(kFlowerTouch);
        Del({"gfx_sourceoflife_moonflower44", kFlowerTouch});
      },
      {}, [this] { cmn().GetMultyObject("moonflower", 4); });
}

void rm_sourceoflife::InitUses() {
  AddHint("use_clubsamulet", "use", kHidingZz, kHidingGate, kClubsPlace, "inv_clubsamulet");
  AddUse(
      "use_clubsamulet", [this] { Del({kClubsPlace}); },
      [this] {
        Input("obj_hidingplace_box", true);
        for (const char* o : {"spr_hidingplace_box_open", "spr_hidingplace_note_small", "spr_hidingplace_box_clubs",
                              "spr_sourceoflife_hide_box_open"})
          Alpha(o, 1);
        // Same order as for the flower: first release the touch's lock, then delete the animation
        // that would have released it.
        EndTouch(kBoxTouch);
        Del({kBoxTouch, "spr_sourceoflife_hide_box"});
        HideSpentHiding();
      });

  for (const SpringItem& s : kSpringItems) {
    const std::string element = s.element;
    // The item's name comes from the element's: "use_neonlamp" without its first four characters
    // is "neonlamp", which gives "inv_neonlamp".
    AddHint(element, "use", kSpring1Zz, kSpring1Gate, s.place, "inv_" + element.substr(4));
    AddUse(
        element, [this, place = std::string(s.place)] { Del({place.c_str()}); },
        [this, element] {
          const SpringItem& me = Spring(element);
          // With the gloves used first, the lamp is not done yet and the glove's two sprites
          // appear. When the lamp follows, its partner is done and the spring changes over as a
          // pair. The other order works the same way.
          if (Done(me.partner)) {
            SpringPairDone();
          } else {
            Alpha(me.sprite, 1);
            Alpha(me.room_sprite, 1);
          }
        });
  }

  AddHint("use_purifyingpotion", "use", kSpring2Zz, kSpring2Gate, kPotionPlace, "inv_purifyingpotion");
  AddUse(
      "use_purifyingpotion", [this] { Del({kPotionPlace}); },
      [this] {
        // Sets the still picture of the purified spring; the iris's sequence is started apart from
        // this, by the end of the potion's video or by PreOpen.
        for (const char* o : {"spr_spring2_water_2", "spr_sourceoflife_lake", "anm_sourceoflife_iris_2"}) Alpha(o, 1);
        Del({"anm_sourceoflife_iris_1"});
      });
  // The room's one map task is the potion.
  cmn().AddSubscriber("use_purifyingpotion", Safe([this] { MapTask(); }));
  // "_inv" is raised as soon as the potion is dropped, so the map task is brought up to date
  // before the video and not only with the finished element.
  cmn().AddSubscriber("use_purifyingpotion_inv", Safe([this] { MapTask(); }), Room());

  AddHint("use_mysteryglasses", "use", "", "", kGlassesPlace, kGlasses);
  AddUse(
      "use_mysteryglasses", [this] { Del({kGlassesPlace}); },
      [this] {
        // The gate is switched on and made visible here, after the animation that revealed the
        // hiding place; that animation has then served and is deleted.
        On(kHidingGate);
        Alpha(kHidingGate, 1);
        Del({"anm_sourceoflife_ecoofpast"});
      });
}

void rm_sourceoflife::InitClicks() {
  for (const Bushes& b : kBushes) {
    const std::string element = b.element;
    AddHint(element, "click", kHidingZz, kHidingGate, b.click);
    // Deleting the click area at the start keeps a second click from landing during the fade.
    auto beg = Safe([this, click = std::string(b.click)] { Del({click.c_str()}); });
    const bool first = element == kBushes[0].element;
    auto end = Safe([this, first, in = std::string(b.fade_in), out = std::string(b.fade_out)] {
      Alpha(in, 1);
      Del({out.c_str()});
      // The first layer only frees the click on the second. The second frees the crown, the bag
      // and the amulet's place; the pliers and the pollen need no such step.
      if (first) {
        Input("obj_hidingplace_clk_removebushes2", true);
      } else {
        for (const char* o : {"spr_hidingplace_crownamulet2", "spr_hidingplace_bagofchemicals", kClubsPlace})
          Input(o, true);
        Del({"spr_sourceoflife_hide_bushes"});
      }
    });
    // The bare element's event runs both halves, in this order. A click in play raises "_beg" by
    // itself, so the fade can run before the "_end" half sets the final picture.
    cmn().AddSubscriber(element, beg, Room());
    cmn().AddSubscriber(element, end, Room());
    cmn().AddSubscriber(element + "_beg", beg, Room());
    cmn().AddSubscriber(element + "_end", end, Room());
  }
}

// ------------------------------------------------------------------------------ spent gates

bool rm_sourceoflife::HidingSpent() const {
  for (const char* step : kHidingSteps)
    if (!Done(step)) return false;
  return BoxNoteRead();
}

// The note lies in the box the clubs amulet opens, read by a press on the opened box; kept in the
// use's record, so that the gate stays for it across loads.
bool rm_sourceoflife::BoxNoteRead() const {
  const rt::Value& use = rt::At(rt::At(rt::At(State(), "progress"), "std"), "use_clubsamulet");
  // A record without the mark does not equal 1 and counts as unread.
  return rt::At(use, kBoxNoteRead) == rt::Value(1);
}

bool rm_sourceoflife::Spring2Spent() const { return Done("get_livingwatercapsule") && Done("get_picturefragment2"); }

// The pliers and the pollen lie free from the start, and the pliers are needed before the box can
// be opened: the gate goes with whichever step of the hiding place comes last, the opened box's
// note among them.
void rm_sourceoflife::HideSpentHiding() {
  // The gate is made inactive and transparent but stays in the scene, unlike the spring gates,
  // which are deleted.
  if (HidingSpent() && Exists(kHidingGate)) O(kHidingGate).SetActive(false).SetAlpha(0);
}

// The capsule is taken with the potion's use; a fragment still lying beside it keeps the gate.
void rm_sourceoflife::RemoveSpentSpring2() {
  if (Spring2Spent()) Del({kSpring2Gate});
}

void rm_sourceoflife::SpringPairDone() {
  // The way into the scene in troubled water opens as the first spring's gate goes. In the room,
  // the two small views of glove and lamp give way to one picture of the lamp.
  On(kWaterGate);
  Alpha(kWaterGate, 1);
  Alpha("spr_sourceoflife_spring_lamp_2", 1);
  Del({kSpring1Gate, "spr_sourceoflife_spring_glove", "spr_sourceoflife_spring_lamp_1"});
}

// ------------------------------------------------------------------------------ takes

bool rm_sourceoflife::TakeInHiding(const std::string& element) {
  // A take that fails leaves the close-up as it is. HidingSpent is asked only afterwards, so that
  // the step just made counts: with the other four steps and the note done, taking the pliers
  // closes the close-up.
  if (!Take(element)) return false;
  if (HidingSpent()) CloseSubRoom();
  return true;
}

void rm_sourceoflife::get_crownamulet2() { TakeInHiding("get_crownamulet2"); }
void rm_sourceoflife::get_bagofchemicals() { TakeInHiding("get_bagofchemicals"); }
void rm_sourceoflife::get_pliers() { TakeInHiding("get_pliers"); }
void rm_sourceoflife::get_silverpollen() { TakeInHiding("get_silverpollen"); }

void rm_sourceoflife::get_picturefragment24() {
  // Read before the take, so that the test below speaks of the close-up the fragment was taken in.
  // Taking it from the first spring closes nothing.
  const std::string zz = Subroom();
  if (!Take("get_picturefragment2")) return;
  if (zz == kSpring2Zz && Spring2Spent()) CloseSubRoom();
}

void rm_sourceoflife::get_livingwatercapsule() {
  // Reached by its bound name and from the end of the potion's video, so a capsule already taken
  // must stop here.
  if (Done("get_livingwatercapsule")) return;
  Alpha(kCapsule, 1);
  Take("get_livingwatercapsule");
  // The close-up closes even if the fragment still lies there. The gate then stays, and the player
  // can come back for it.
  CloseSubRoom();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
}

void rm_sourceoflife::get_moonflower44() {
  if (Done("get_moonflower4")) return;
  // The sprite has to be visible before it is taken. The same is done for the capsule.
  Alpha(kFlower, 1);
  Take("get_moonflower4");
}

// ------------------------------------------------------------------------------ uses

void rm_sourceoflife::use_clubsamulet() {
  // The amulet's place takes input only after the second layer of bushes, and this asks for the
  // same step again from the record.
  const bool ready = Done("clk_removebushes2") && !Done("use_clubsamulet");
  if (Dropped("inv_clubsamulet", kHidingGate, kHidingZz, kClubsPlace, ready) != DropAt::Place) return;
  UseAction(
      "use_clubsamulet", "aud_clubsamulet",
      [this](rt::Callback done) {
        // The clubs sign appears within 0.3 seconds and holds until 0.6; then the open box and the
        // note fade in as the closed box fades out. These three fades last 0.5 seconds each, so
        // the last one alone can carry `done`.
        Keys("spr_hidingplace_box_clubs", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}},
             Safe([this, done] {
               Fade("spr_hidingplace_box_open", 0, 1, 0.5);
               Fade("spr_hidingplace_note_small", 0, 1, 0.5);
               Fade(kBoxTouch, 1, 0, 0.5, done);
             }));
      },
      [this] {
        if (HidingSpent()) CloseSubRoom();
      });
}

void rm_sourceoflife::clk_openedbox() {
  if (!Done("use_clubsamulet")) return;
  cmn().ShowBbt("sourceoflife_box_note");
  // The note can be read again on later presses, but the mark and the checks below are needed
  // once.
  if (BoxNoteRead()) return;
  // The mark goes into the current profile's own record. Without a profile or a record nothing is
  // written, and the gate stays.
  if (common* c = Common(); c && prg().current)
    if (rt::Value* use = c->ElementRecord(*prg().current, "use_clubsamulet"); use && use->is_object())
      (*use)[kBoxNoteRead] = 1;
  // Has to follow the write above, because the note's mark is part of what HidingSpent asks.
  HideSpentHiding();
  if (HidingSpent()) CloseSubRoom();
}

void rm_sourceoflife::use_rubbergloves() { SpringUse("use_rubbergloves"); }
void rm_sourceoflife::use_neonlamp() { SpringUse("use_neonlamp"); }

void rm_sourceoflife::SpringUse(const std::string& element) {
  const SpringItem& s = Spring(element);
  const std::string item = "inv_" + element.substr(4);
  if (Dropped(item, kSpring1Gate, kSpring1Zz, s.place, !Done(element)) != DropAt::Place) return;
  UseAction(
      element, s.sound,
      [this, &s](rt::Callback done) {
        // The first of the two just appears and stays. The second shows briefly, then the lamp
        // gives way to its animation in the water, and `done` waits for the end of that.
        if (!Done(s.partner)) {
          Fade(s.sprite, 0, 1, 0.3, done);
          return;
        }
        Keys(s.sprite, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {0}}}, Safe([this, done] {
               Snd("aud_lamptowater");
               // Named outright and not through `s`: if the gloves come second, the lamp has been
               // standing there since its own use and must go too.
               Alpha("spr_spring1_lamp_1", 0);
               Alpha("anm_spring1_lamp_inwater", 1);
               Sequence("anm_spring1_lamp_inwater", done);
             }));
      },
      [this, &s] {
        if (!Done(s.partner)) return;
        CloseSubRoom();
        // The first spring's gate has just gone with the fragment behind it. This applies
        // SetFragmentHint's rule at once, without waiting for the room to be entered again.
        game().hint.erase("get_picturefragment2");
      });
}

// The potion's step takes no lock: the full-screen video covers the screen. Its end and its skip
// meet in one trigger, which runs once.
void rm_sourceoflife::use_purifyingpotion() {
  const std::string element = "use_purifyingpotion";
  // The element is marked done only when the video ends; until then `purifying_` is what turns a
  // second drop away.
  const bool ready = !Done(element) && !purifying_;
  if (Dropped("inv_purifyingpotion", kSpring2Gate, kSpring2Zz, kPotionPlace, ready) != DropAt::Place) return;
  purifying_ = true;
  cmn().CallEventHandler(element + "_inv");
  cmn().CallEventHandler(element + "_beg");
  cmn().PlayFullscreenVideo(kPurifyVideo, Safe([this, element] {
                              if (!purifying_) return;
                              purifying_ = false;
                              // Done comes before the "_end" event, and the capsule follows both,
                              // so the water is already changed when the capsule is taken. The
                              // player does not have to click for it.
                              cmn().SetEventDone(element);
                              cmn().CallEventHandler(element + "_end");
                              if (Exists("anm_sourceoflife_iris_2"))
                                R().clock().PlaySequence("anm_sourceoflife_iris_2", "", true);
                              get_livingwatercapsule();
                              cmn().PlayAudio("mus", kMusic);
                            }),
                            kAudio + std::string("aud_sourcepurification_mus"));
}

// The glasses are used on the room itself, where the hiding place shows through.
void rm_sourceoflife::use_mysteryglasses() {
  const std::string element = "use_mysteryglasses";
  const bool ready = Subroom().empty() && Done("get_mysteryglasses") && !Done(element) && Exists(kGlassesPlace) &&
                     O(kGlassesPlace).Input();
  // The item is applied only when the step is open: the test stops at `!ready`, so a refused drop
  // never reaches ApplyObj.
  if (!ready || !cmn().ApplyObj(kGlasses, kGlassesPlace)) {
    cmn().WrongApply();
    return;
  }
  // The shaking stops with the item's use.
  if (Exists(kGlasses)) O(kGlasses).StopAnim(rt::Prop::Pos).SetPos(0, lense_pos);
  // `done` is handed to the reveal animation, so the step ends, and the gate appears, when that
  // has played through.
  UseAction(element, "aud_glasses", [this](rt::Callback done) {
    Alpha("anm_sourceoflife_ecoofpast", 1);
    Sequence("anm_sourceoflife_ecoofpast", std::move(done));
  });
}

// ------------------------------------------------------------------------------ clicks

void rm_sourceoflife::ClearBushes(int n) {
  // `n` is 1 or 2 and is not checked; 1 takes entry 0.
  const Bushes& b = kBushes[n - 1];
  const std::string element = b.element;
  // The order is kept here as well as by the click areas: the second layer does nothing until the
  // first is done.
  if (Done(element) || (n == 2 && !Done(kBushes[0].element))) return;
  ClickAction(element, "aud_clk_leaves", [this, &b, element](rt::Callback done) {
    cmn().CallEventHandler(element + "_beg");
    Fade(b.fade_in, 0, 1, 0.5);
    // Both fades take 0.5 seconds, so the step ends with this one.
    Fade(b.fade_out, 1, 0, 0.5, std::move(done));
  });
}

void rm_sourceoflife::clk_removebushes1() { ClearBushes(1); }
void rm_sourceoflife::clk_removebushes2() { ClearBushes(2); }

}  // namespace game
