/*
 * Takes a puzzle room from darkness to the hand-over to the next chapter. Init registers hints and
 * scene changes under element names, and the methods bound in Bind answer clicks and drops,
 * checking the recorded events before they start an animation. Those records are the shared state:
 * Lit and StashEmpty are worked out from them and not stored. The last fire turns on the gates of
 * the close-ups, whose items and uses then open up, and the turned key leads through Escape to
 * HandOver, which saves before it switches level. The member flags keep a running animation or
 * video from starting twice.
 */
#include "game/levels/level2/rm_underpass/rm_underpass.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_underpass/audio/";
constexpr const char* kDark = "spr_underpass_back_2";
constexpr const char* kSplinter = "inv_burningsplinter";
constexpr const char* kFlower = "spr_bonus_31";
constexpr const char* kStatuetteObject = "obj_col_6";
constexpr const char* kBag = "zz_girlsbag";
constexpr const char* kBagGate = "gzz_underpass_girlsbag";
constexpr const char* kMushrooms = "zz_mushrooms";
constexpr const char* kMushroomsGate = "gzz_underpass_mushrooms";
constexpr const char* kStash = "zz_stash";
constexpr const char* kStashGate = "gzz_underpass_stash";
constexpr const char* kDoor = "zz_secretdoor";
constexpr const char* kDoorGate = "gzz_underpass_secretdoor";
constexpr const char* kGates[] = {kBagGate, kMushroomsGate, kStashGate, kDoorGate};
// StashEmpty walks this list, and both the gate of the stash and the closing of its close-up wait
// for it. A further item in the stash would need its element here, or the close-up would shut with
// that item still inside.
constexpr const char* kStashTakes[] = {"get_boxlever", "get_boyfigurine", "get_flower2"};
constexpr int kWaterFrame = 168;

// The numbered name is both the event that records a fire and the stem of its _inv, _beg and _end
// events: fire 2 gives use_burningsplinter2 and use_burningsplinter2_beg. Numbers run from 1 to
// kFires.
std::string FireElement(int n) { return "use_burningsplinter" + std::to_string(n); }
std::string FirePlace(int n) { return "obj_underpass_use_burningsplinter" + std::to_string(n); }
std::string FireVideo(int n) { return "vid_underpass_fire_" + std::to_string(n); }
}  // namespace

rm_underpass::rm_underpass() : chapter_room(kRoom, kAudio) {}

// The name touch_girlsbag goes to the scene variant, which reads the flower place's number from
// the pressed object before it calls touch_girlsbag(int).
void rm_underpass::Bind(rt::Bindings& b) {
  b.Add("use_flower1", &rm_underpass::use_flower1);
  b.Add("use_flower2", &rm_underpass::use_flower2);
  b.Add("use_raker", &rm_underpass::use_raker);
  b.Add("use_flaskwithdarkwater", &rm_underpass::use_flaskwithdarkwater);
  b.Add("use_triangularkey", &rm_underpass::use_triangularkey);
  b.Add("use_burningsplinter", &rm_underpass::use_burningsplinter);
  b.Add("get_splinter", &rm_underpass::get_splinter);
  b.Add("get_agonyresidentfigurine", &rm_underpass::get_agonyresidentfigurine);
  b.Add("get_flask", &rm_underpass::get_flask);
  b.Add("get_boxlever", &rm_underpass::get_boxlever);
  b.Add("get_boyfigurine", &rm_underpass::get_boyfigurine);
  b.Add("get_flower2", &rm_underpass::get_flower2);
  b.Add("get_collectable", &rm_underpass::get_collectable);
  b.Add("clk_flowers", &rm_underpass::clk_flowers);
  b.Add("clk_triangularkey", &rm_underpass::clk_triangularkey);
  b.Add("touch_flask", &rm_underpass::touch_flask);
  b.Add("touch_stash", &rm_underpass::touch_stash);
  b.Add("touch_secret_door", &rm_underpass::touch_secret_door);
  b.Add("touch_girlsbag", &rm_underpass::touch_girlsbag_scene);
}

// ------------------------------------------------------------------------------ life

void rm_underpass::Init() {
  // Left true, this flag would make use_burningsplinter refuse all three fires.
  use_splinter_progress = false;
  // The flower waits in the dark with the statuette; the third fire gives both their input.
  Input(kFlower, false);
  InitTakes();
  InitUses();
  InitFires();
  cmn().AddSubscriber("opn_underpass", Safe([this] { MapOpen(); }));
}

void rm_underpass::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  for (int n = 1; n <= kFires; ++n) {
    // One burning fire is enough for the sound, so the loop stops at the first one found: with
    // fires 2 and 3 lit it plays once, at n = 2.
    if (!Done(FireElement(n))) continue;
    cmn().PlayAudio("env", kFireEnv);
    break;
  }
  if (cmn().IsCollectableAvailible(kStatuette)) AnimMorphObject();
}

void rm_underpass::Open() {
  // The door's last step done and the chapter still here (a cheat step, or a save left so): the
  // escape plays again and hands over, else the underpass would hold the story for good.
  if (Done("clk_triangularkey")) return Escape();
  opn_underpass();
}

void rm_underpass::opn_underpass() {
  if (Done("opn_underpass")) return;
  cmn().SetEventDone("opn_underpass");
  cmn().ShowBbt("underpass_open");
  cmn().CallEventHandler("opn_underpass");
  cmn().PlayAudio("mus", kFirstMusic);
}

// Asks the records on each call, so the answer needs no rebuilding after a load. While the last
// fire is still fading in, its record is missing and the answer stays false.
bool rm_underpass::Lit() const {
  for (int n = 1; n <= kFires; ++n)
    if (!Done(FireElement(n))) return false;
  return true;
}

// The statuette's two looks while it is still to be found: 5 s each, crossing in 0.3 s.
void rm_underpass::AnimMorphObject() {
  // One round lasts 10.3 s: the first picture holds for 5 s, the second then runs keys up to 5 s
  // with its fade-in inside them, and the crossing back takes 0.3 s. Each callback starts the next
  // step. If either picture is missing, nothing is animated.
  const std::string first = "spr_col_6_1", second = "spr_col_6_2";
  if (!Exists(first) || !Exists(second)) return;
  O(first).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  O(second).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  Keys(first, rt::Prop::Alpha, {{0, 0, {1}}, {5, 0, {1}}}, Safe([this, first, second] {
         Keys(first, rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
         Keys(second, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {5, 0, {1}}}, Safe([this, first, second] {
                Keys(second, rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
                Keys(first, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}}, Safe([this] {
                       // Asked again at the end of each round, so the chain stops by itself once
                       // the statuette is no longer available.
                       if (cmn().IsCollectableAvailible(kStatuette)) AnimMorphObject();
                     }));
              }));
       }));
}

void rm_underpass::get_collectable() { cmn().GetCollectable(kStatuette); }

// ------------------------------------------------------------------------------ takes

bool rm_underpass::StashEmpty() const {
  for (const char* e : kStashTakes)
    if (!Done(e)) return false;
  return true;
}

void rm_underpass::InitTakes() {
  AddHint("get_splinter", "get", "", "", "gfx_underpass_splinter");
  AddTake("get_splinter", "spr_underpass_splinter", [this] {
    Del({"gfx_underpass_splinter", "spr_underpass_splinter_backlayer"});
  });
  AddHint("get_agonyresidentfigurine", "get", kBag, kBagGate, "spr_girlsbag_agonyresidentfigurine");
  AddTake("get_agonyresidentfigurine", "spr_girlsbag_agonyresidentfigurine", [this] {
    // The figurine is the last step in the bag, so the gate goes with it. The flask below ends the
    // mushrooms close-up in the same way.
    Del({"gfx_girlsbag_agonyresidentfigurine", "spr_girlsbag_agonyresidentfigurine_sh", kBagGate,
         "spr_underpass_bag_figure"});
  });
  AddHint("get_flask", "get", kMushrooms, kMushroomsGate, "spr_mushrooms_flask");
  AddTake("get_flask", "spr_mushrooms_flask", [this] {
    Del({"gfx_mushrooms_flask", "spr_mushrooms_flask_sh", kMushroomsGate, "spr_underpass_flask"});
  });
  // The stash holds three items: whichever is taken last closes it and takes its gate, so the box
  // lever is never shut in behind the other two.
  AddHint("get_boxlever", "get", kStash, kStashGate, "spr_stash_boxlever");
  AddTake("get_boxlever", "spr_stash_boxlever", [this] {
    Del({"gfx_stash_boxlever", "spr_stash_boxlever_bl", "spr_stash_boxlever_sh", "spr_underpass_niche_key"});
    // This works in any order of the three takes, provided that the record of the current take is
    // set before the clean-up runs.
    if (StashEmpty()) Del({kStashGate});
  });
  AddHint("get_boyfigurine", "get", kStash, kStashGate, "spr_stash_boyfigurine");
  AddTake("get_boyfigurine", "spr_stash_boyfigurine", [this] {
    Del({"gfx_stash_boyfigurine", "spr_stash_boyfigurine_sh", "spr_underpass_boy_fig"});
    if (StashEmpty()) Del({kStashGate});
  });
  AddHint("get_flower2", "get", kStash, kStashGate, "spr_stash_flower2");
  AddTake("get_flower2", "spr_stash_flower2", [this] {
    Del({"gfx_stash_flower2", "spr_stash_flower2_sh", "spr_underpass_niche_flower"});
    if (StashEmpty()) Del({kStashGate});
  });
}

void rm_underpass::get_splinter() {
  // The rating prompt comes with the live take only, never from a replay.
  if (!Take("get_splinter")) return;
  auto* impl = Mod<common_impl>("common_impl");
  if (impl && impl->Port().isPortable() == 1) R().device().RatingRequest();
}

void rm_underpass::get_agonyresidentfigurine() {
  if (Take("get_agonyresidentfigurine")) CloseSubRoom();
}

void rm_underpass::get_flask() {
  if (Take("get_flask")) CloseSubRoom();
}

void rm_underpass::TakeFromStash(const std::string& element) {
  // StashEmpty is asked only after the take has succeeded. With the lever and the figurine already
  // gone, the flower closes the close-up; taken first, it leaves it open for the other two.
  if (Take(element) && StashEmpty()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses in the close-ups

void rm_underpass::InitUses() {
  AddHint("use_flower1", "use", kBag, kBagGate, "obj_girlsbag_use_flower1", "inv_flower1");
  AddUse(
      "use_flower1", [this] { Del({"obj_girlsbag_use_flower1"}); },
      [this] {
        Alpha("spr_girlsbag_flower1", 1);
        // The flowers may be placed in either order, so each checks for the other. If flower 2
        // came first, this line makes the bag clickable; otherwise its twin in use_flower2 does.
        if (Done("use_flower2")) Input("obj_girlsbag_clk_flowers", true);
      });
  AddHint("use_flower2", "use", kBag, kBagGate, "obj_girlsbag_use_flower2", "inv_flower2");
  AddUse(
      "use_flower2", [this] { Del({"obj_girlsbag_use_flower2"}); },
      [this] {
        Alpha("spr_girlsbag_flower2", 1);
        if (Done("use_flower1")) Input("obj_girlsbag_clk_flowers", true);
      });
  AddHint("clk_flowers", "click", kBag, kBagGate, "obj_girlsbag_clk_flowers");
  AddClick("clk_flowers", [this] {
    // The fade-in started by clk_flowers may still be driving the alpha, hence the stop before the
    // final value is set.
    if (Exists("obj_girlsbag_bag_open")) O("obj_girlsbag_bag_open").StopAnims().SetAlpha(1).SetInput(true);
    Alpha("spr_underpass_girl_bag_open", 1);
    Del({"obj_girlsbag_bag_closed", "obj_girlsbag_clk_flowers"});
  });
  AddHint("use_raker", "use", kMushrooms, kMushroomsGate, "obj_mushrooms_use_scoop", "inv_raker");
  AddUse(
      "use_raker",
      [this] {
        Del({"obj_mushrooms_use_scoop", "anm_mushrooms_flask_touch"});
      },
      [this] {
        if (Exists("spr_mushrooms_flask")) O("spr_mushrooms_flask").SetAlpha(1).SetInput(true);
        Alpha("spr_mushrooms_flask_sh", 1);
        Alpha("spr_underpass_leaves_2", 1);
        Del({"anm_mushrooms_use_scoop", "spr_underpass_leaves_1"});
      });
  AddHint("use_flaskwithdarkwater", "use", kStash, kStashGate, "obj_stash_use_flaskwithdarkwater",
          "inv_flaskwithdarkwater");
  AddUse(
      "use_flaskwithdarkwater",
      [this] {
        Del({"obj_stash_use_flaskwithdarkwater", "anm_stash_branches_touch"});
      },
      [this] {
        // The dark water frees these two items. The box lever is not switched here, because its
        // take does not depend on the water.
        Input("spr_stash_boyfigurine", true);
        Input("spr_stash_flower2", true);
        if (Exists("anm_stash_use_water")) {
          // Stopped before the frame is set, since a running sequence would move on from it. The
          // object then rests on kWaterFrame even if the animation was not played in this visit.
          R().clock().StopSequence("anm_stash_use_water");
          O("anm_stash_use_water").SetAlpha(1).SetFrame(kWaterFrame);
        }
        Alpha("spr_underpass_niche_growth_2", 1);
        Del({"spr_stash_branches_1", "spr_stash_branches_2", "spr_underpass_niche_growth_1"});
      });
  AddHint("use_triangularkey", "use", kDoor, kDoorGate, "obj_secretdoor_use_triangularkey", "inv_triangularkey");
  AddUse(
      "use_triangularkey",
      [this] {
        Alpha("spr_secretdoor_door", 1);
        Del({"obj_secretdoor_use_triangularkey", "anm_secretdoor_door_touch"});
      },
      [this] {
        Alpha("spr_secretdoor_key_1", 1);
        Input("obj_secretdoor_clk_triangularkey", true);
      });
  AddHint("clk_triangularkey", "click", kDoor, kDoorGate, "obj_secretdoor_clk_triangularkey");
  // The record of this click is written in HandOver, after the escape video, and not when the key
  // is turned.
  AddClick("clk_triangularkey", [this] { Del({kDoorGate}); });
}

void rm_underpass::UseInCloseUp(const std::string& element, const std::string& gate, const std::string& zz,
                                const std::string& place, const std::string& sound,
                                std::function<void(rt::Callback)> play) {
  // The gates stay inactive in the dark, so a drop on them there is a wrong use.
  const std::string item = "inv_" + element.substr(4);
  // The item's name is the element without its first four characters: use_raker gives inv_raker,
  // so an element passed in has to start with use_. Results other than DropAt::Place end the use
  // here, before anything is played.
  if (Dropped(item, Lit() ? gate : "", zz, place, !Done(element)) != DropAt::Place) return;
  UseAction(element, sound, std::move(play));
}

void rm_underpass::use_flower1() {
  UseInCloseUp("use_flower1", kBagGate, kBag, "obj_girlsbag_use_flower1", "aud_flower",
               [this](rt::Callback done) { Fade("spr_girlsbag_flower1", 0, 1, 0.3, std::move(done)); });
}

void rm_underpass::use_flower2() {
  UseInCloseUp("use_flower2", kBagGate, kBag, "obj_girlsbag_use_flower2", "aud_flower",
               [this](rt::Callback done) { Fade("spr_girlsbag_flower2", 0, 1, 0.3, std::move(done)); });
}

void rm_underpass::use_raker() {
  UseInCloseUp("use_raker", kMushroomsGate, kMushrooms, "obj_mushrooms_use_scoop", "aud_raker",
               [this](rt::Callback done) {
                 // The object is made visible before its frames run; the end step of use_raker
                 // deletes it afterwards.
                 Alpha("anm_mushrooms_use_scoop", 1);
                 Sequence("anm_mushrooms_use_scoop", std::move(done));
               });
}

void rm_underpass::use_flaskwithdarkwater() {
  UseInCloseUp("use_flaskwithdarkwater", kStashGate, kStash, "obj_stash_use_flaskwithdarkwater", "aud_darkwater",
               [this](rt::Callback done) {
                 Alpha("anm_stash_use_water", 1);
                 Sequence("anm_stash_use_water", std::move(done));
               });
}

void rm_underpass::use_triangularkey() {
  UseInCloseUp("use_triangularkey", kDoorGate, kDoor, "obj_secretdoor_use_triangularkey", "aud_triangularkey",
               [this](rt::Callback done) { Fade("spr_secretdoor_key_1", 0, 1, 0.3, std::move(done)); });
}

// ------------------------------------------------------------------------------ the three fires

void rm_underpass::InitFires() {
  for (int n = 1; n <= kFires; ++n) {
    const std::string e = FireElement(n);
    AddHint(e, "use", "", "", FirePlace(n), kSplinter);
    // The burning splinter serves every fire: it leaves the bar with the third.
    auto others_done = [this, n] {
      // Fire n itself is left out, so the answer is the same before and after its own record is
      // set. LightFire relies on this: it calls the _inv event first and records the fire only
      // when the fade ends. With fires 1 and 3 burning, n = 2 gets true.
      for (int k = 1; k <= kFires; ++k)
        if (k != n && !Done(FireElement(k))) return false;
      return true;
    };
    auto inv = Safe([this, others_done] {
      if (others_done()) RemoveItem(kSplinter);
    });
    auto beg = Safe([this, n] {
      // The place goes as soon as the lighting starts, and use_burningsplinter passes over a fire
      // whose place does not exist.
      R().scene().Delete(FirePlace(n));
      if (Exists(FireVideo(n))) O(FireVideo(n)).Attach(Room());
    });
    auto end = Safe([this, n, others_done] {
      const std::string video = FireVideo(n);
      if (Exists(video)) {
        // Cuts off any fade at full strength, so a fire set from its record looks the same as one
        // just lit.
        O(video).StopAnim(rt::Prop::Alpha).SetAlpha(1);
        R().clock().VideoPlay(video, true);
      }
      if (!others_done()) return;
      Del({kDark});
      for (const char* gate : kGates) On(gate);
      for (const char* o : {kFlower, kStatuetteObject})
        if (Exists(o)) O(o).SetInput(true).SetZ(95);
    });
    // The plain event carries all three steps, for setting the finished state in one go. LightFire
    // calls the split events below instead, so that its fade can lie between the first two steps
    // and the last.
    cmn().AddSubscriber(e, beg, Room());
    cmn().AddSubscriber(e, inv);
    cmn().AddSubscriber(e, end, Room());
    cmn().AddSubscriber(e + "_inv", inv, Room());
    cmn().AddSubscriber(e + "_beg", beg, Room());
    cmn().AddSubscriber(e + "_end", end, Room());
  }
  // Seen from the library: the passage lit.
  cmn().AddSubscriber("use_allburningsplinters", Safe([this] { Alpha("spr_library_pass_lit", 1); }), "rm_library");
}

// Lights the first open place that accepts the splinter. While a fire is fading in,
// use_splinter_progress makes the loop pass over all of them, so a drop made then ends as a wrong
// use.
void rm_underpass::use_burningsplinter() {
  for (int n = 1; n <= kFires; ++n) {
    if (use_splinter_progress || Done(FireElement(n)) || !Exists(FirePlace(n))) continue;
    if (!cmn().ApplyObj(kSplinter, FirePlace(n))) continue;
    return LightFire(n);
  }
  cmn().WrongApply();
}

void rm_underpass::LightFire(int n) {
  const std::string e = FireElement(n), video = FireVideo(n);
  bool third = true;
  // The third fire is the one that finds the other two burning, not the one numbered 3: lighting
  // 3, 1 and then 2 makes this true at n = 2.
  for (int k = 1; k <= kFires; ++k)
    if (k != n && !Done(FireElement(k))) third = false;
  use_splinter_progress = true;
  cmn().CallEventHandler(e + "_inv");
  cmn().CallEventHandler(e + "_beg");
  if (Exists(video)) R().clock().VideoPlay(video, true);
  Snd("aud_torch");
  auto burning = Safe([this, e, third] {
    use_splinter_progress = false;
    // Recorded before the _end handlers and use_allburningsplinters are called, so Lit is already
    // true for them on the last fire.
    cmn().SetEventDone(e);
    cmn().CallEventHandler(e + "_end");
    cmn().PlayAudio("env", kFireEnv);
    if (!third) return;
    // Pairs with the Lock(1) taken below for the third fire. The first two take no lock and have
    // returned by now, so they release none.
    cmn().Lock(0);
    cmn().PlayAudio("mus", kLitMusic);
    cmn().SetEventDone("use_allburningsplinters");
    cmn().CallEventHandler("use_allburningsplinters");
  });
  if (third) {
    cmn().Lock(1);
    Fade(video, 0, 1, 0.5);
    // The dark layer stays at 1 for 0.5 s while the fire fades in, then reaches 0 at 1 s. The
    // callback hangs on this longer track, so the third fire finishes after 1 s and the others
    // after 0.5 s.
    Keys(kDark, rt::Prop::Alpha, {{0, 0, {1}}, {0.5, 0, {1}}, {1, 0, {0}}}, burning);
  } else {
    Fade(video, 0, 1, 0.5, burning);
  }
}

// ------------------------------------------------------------------------------ clicks

void rm_underpass::clk_flowers() {
  if (!Done("use_flower1") || !Done("use_flower2")) return;
  ClickAction("clk_flowers", "aud_clk_flower", [this](rt::Callback done) {
    const std::vector<rt::Key> turn = {{0, 0, {0}}, {0.5, 0, {0.77}}, {1, 0, {0}}};
    // Both flowers turn on the same keys, from 0 to 0.77 and back within 1 s, so a single callback
    // serves the pair.
    Keys("spr_girlsbag_flower2", rt::Prop::Angle, turn);
    Keys("spr_girlsbag_flower1", rt::Prop::Angle, turn, Safe([this, done] {
           Fade("obj_girlsbag_bag_open", 0, 1, 0.5);
           Fade("obj_girlsbag_bag_closed", 1, 0, 0.5, done);
         }));
  });
}

void rm_underpass::clk_triangularkey() {
  // A turn already running needs its own flag, because the record stays unset until HandOver.
  if (!Done("use_triangularkey") || Done("clk_triangularkey") || key_turning_) return;
  key_turning_ = true;
  cmn().Lock(1);
  Snd("aud_clk_triangularkey");
  Keys("spr_secretdoor_key_2", rt::Prop::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}});
  // The two pictures cross within 0.5 s. The extra point at 1 s keeps the turned key in view for
  // another 0.5 s before the callback leaves the close-up.
  Keys("spr_secretdoor_key_1", rt::Prop::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}, {1, 0, {0}}}, Safe([this] {
         cmn().Lock(0);
         CloseSubRoom();
         Escape();
       }));
}

void rm_underpass::Escape() {
  // Reached from the turned key and from Open when the record is already there; the flags let the
  // video start once.
  if (escaping_ || handed_over_) return;
  escaping_ = true;
  // The end and the skip of the video run the same continuation.
  cmn().PlayFullscreenVideo(kEscape, Safe([this] { HandOver(); }),
                            "assets/levels/level2/rm_underpass/audio/aud_escape_mus",
                            "assets/levels/level2/rm_underpass/audio/aud_escape_voc");
}

void rm_underpass::HandOver() {
  // Should both the end and the skip of the video arrive, the second stops here and the level is
  // switched once.
  if (handed_over_) return;
  handed_over_ = true;
  cmn().SetEventDone("clk_triangularkey");
  cmn().CallEventHandler("clk_triangularkey");
  O(Room()).SetColor(0, 0, 0);
  // Chapter 3 starts from the saved profile: the chapter and its room are recorded and saved
  // before the switch leaves this level, so nothing of the hand-over waits on the switch.
  rt::Value& rec = State()["progress"]["std"]["common"];
  // rec refers into the state itself, so these two writes have to stay above SaveAll to be part of
  // what is saved.
  rec["chapter"] = kNextLevel;
  rec["currentroom"] = kNextRoom;
  R().profiles().SaveAll();
  cmn().LevelSwitch(kNextLevel, "2");
}

// ------------------------------------------------------------------------------ touch places

void rm_underpass::touch_flask() { Touch("aud_xx_leaves", "obj_mushrooms_use_scoop", "anm_mushrooms_flask_touch"); }

void rm_underpass::touch_stash() {
  Touch("assets/levels/level1/mg_pier/audio/aud_xx_bushes", "obj_stash_use_flaskwithdarkwater",
        "anm_stash_branches_touch");
}

void rm_underpass::touch_secret_door() {
  Touch("aud_xx_triangdoor", "obj_secretdoor_use_triangularkey", "anm_secretdoor_door_touch");
}

void rm_underpass::touch_girlsbag(int n) {
  // A number other than 1 means the second flower place; the bag's animation is the same for both.
  Touch("aud_xx_bag", n == 1 ? "obj_girlsbag_use_flower1" : "obj_girlsbag_use_flower2", "anm_girlsbag_bag_touch");
  // The flowers shake with the bag.
  const double t[] = {0, 0.08, 0.25, 0.33, 0.47, 0.57, 0.8, 0.88};
  const double y1[] = {23, 17, 17, 23, 23, 17, 17, 23}, y2[] = {-7, -13, -13, -7, -7, -13, -13, -7};
  std::vector<rt::Key> k1, k2;
  for (int i = 0; i < 8; ++i) {
    k1.push_back({t[i], 0, {y1[i]}});
    k2.push_back({t[i], 0, {y2[i]}});
  }
  Keys("spr_girlsbag_flower1", rt::Prop::Y, std::move(k1));
  Keys("spr_girlsbag_flower2", rt::Prop::Y, std::move(k2));
}

void rm_underpass::touch_girlsbag_scene(const rt::Pointer& p) {
  // The pressed object carries the number in its data field n; the cast drops any fraction.
  touch_girlsbag(static_cast<int>(rt::Num(O(p.object).Data("n"))));
}

}  // namespace game
