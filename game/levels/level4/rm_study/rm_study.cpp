/*
 * Runs the study: its close-ups of the coffee table, shelves, armchair and desk, the items taken
 * and used there, and the phoenix that moves on the coffee table. Init registers a handler for
 * each step, which puts the scene into the state after that step; the use and click methods play
 * the animation and leave the final state to those handlers. Steps are linked through done flags,
 * which also decide when a close-up has nothing left and its gate may go. The bird's cycle and the
 * falling cloth keep state of their own in current_bitd_vid and cloth_falling_, reset by Init.
 */
#include "game/levels/level4/rm_study/rm_study.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kCoffeeZz = "zz_lvl4coffeetable";
constexpr const char* kShelvesZz = "zz_lvl4shelves";
constexpr const char* kChairZz = "zz_lvl4armchair";
constexpr const char* kDeskZz = "zz_lvl4desk";
// The parent to which bird videos are returned while they are not playing in the close-up.
constexpr const char* kVideoHub = "study_video_hub";
constexpr const char* kBirdTimer = "tmr_lvl4coffeetable_timer";
constexpr const char* kCloth = "spr_lvl4coffeetable_cloth";
constexpr const char* kClothVideo = "vid_lvl4coffeetable_cloth_fall";
constexpr const char* kFilePlace = "obj_lvl4coffeetable_use_lvl4file";
constexpr const char* kFileAnim = "anm_lvl4coffeetable_use_file";
constexpr const char* kDrawerOpen = "anm_lvl4coffeetable_drawer_open";
constexpr const char* kDoorsTouch = "anm_lvl4shelves_doors_touch";
constexpr const char* kDoorsOpen = "anm_lvl4shelves_doors_open";
constexpr const char* kBagTouch = "anm_lvl4armchair_bag_touch";
constexpr const char* kBagButton = "spr_lvl4armchair_bag_button";
constexpr const char* kLampIdle = "anm_lvl4armchair_lamp";
constexpr const char* kLampTouch = "anm_lvl4armchair_lamp_touch";
constexpr const char* kCandle = "spr_lvl4desk_candle";
constexpr const char* kFlame = "vid_lvl4desk_candle_fire";
constexpr const char* kDrawerMusic = "assets/levels/common/audio/aud_tarn8_5_mus";
constexpr const char* kOpenMusic = "assets/levels/common/audio/audio3/aud_intolocation";
// Sets where the cycle wraps. The take of the bird lists the five videos by name, so a change here
// has to be made there as well.
constexpr int kBirdVideos = 5;

// A key holding a single value, for alpha tracks: K(0.3, 1) means value 1 at time 0.3. Scale needs
// two values per key, so clk_suitcasebutton writes its keys out in full.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
}  // namespace

rm_study::rm_study() : chapter_room(kRoom, kAudio) {}

void rm_study::Bind(rt::Bindings& b) {
  b.Add("use_deskhandle", &rm_study::use_deskhandle);
  b.Add("use_lvl4file", &rm_study::use_lvl4file);
  b.Add("use_goldenfeather", &rm_study::use_goldenfeather);
  b.Add("use_goldenmonogram", &rm_study::use_goldenmonogram);
  b.Add("use_suitcasebutton", &rm_study::use_suitcasebutton);
  b.Add("use_litcandle", &rm_study::use_litcandle);
  b.Add("get_mitten", &rm_study::get_mitten);
  b.Add("get_firelesscandle", &rm_study::get_firelesscandle);
  b.Add("get_bird", &rm_study::get_bird);
  b.Add("get_goldenfeather", &rm_study::get_goldenfeather);
  // The bound name ends in 13 like the sprite, while the step that gets recorded is get_lvl4gear1.
  // The lamp below follows the same pattern with get_lvl4lamp1; checks on progress must use the
  // step's name.
  b.Add("get_lvl4gear13", &rm_study::get_lvl4gear13);
  b.Add("get_suitcasebutton", &rm_study::get_suitcasebutton);
  b.Add("get_screwdriverhandle", &rm_study::get_screwdriverhandle);
  b.Add("get_forceball", &rm_study::get_forceball);
  b.Add("get_crown", &rm_study::get_crown);
  b.Add("get_bell1", &rm_study::get_bell1);
  b.Add("get_lvl4hammer", &rm_study::get_lvl4hammer);
  b.Add("get_fuse", &rm_study::get_fuse);
  b.Add("get_lvl4lamp13", &rm_study::get_lvl4lamp13);
  b.Add("get_collectable", &rm_study::get_collectable);
  // The clicked cloth and the touched shelves name their number in their data "n".
  b.Add("clk_clothcage", &rm_study::ClickCloth);
  b.Add("clk_suitcasebutton", &rm_study::clk_suitcasebutton);
  b.Add("touch_table_drawer", &rm_study::touch_table_drawer);
  b.Add("touch_chair_bag", &rm_study::touch_chair_bag);
  b.Add("touch_chair_lamp", &rm_study::touch_chair_lamp);
  b.Add("touch_shelves", &rm_study::TouchShelves);
}

// ------------------------------------------------------------------------------ life

void rm_study::Init_Subroom() {
  // Ties the bird's cycle to the coffee table: opening starts the current video and closing stops
  // the cycle. current_bitd_vid is kept between visits, so the bird goes on with the same video,
  // played again from its first frame.
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& table = sub->Define(kCoffeeZz);
  table.PreOpen = Safe([this] {
    if (!Done("get_bird")) PlayBird(current_bitd_vid);
  });
  table.Close = Safe([this] {
    cmn().HideNote(0);
    // Once the bird is taken its videos and timer have been deleted, so there is nothing to stop;
    // the note above is hidden in either case.
    if (Done("get_bird")) return;
    // Nothing of the cycle runs on behind the closed close-up.
    if (Exists(kBirdTimer)) R().clock().TimerStop(kBirdTimer);
    // Parks the whole set and not just the current video. During a pause the index is already one
    // ahead: after video 2 ends it is 3, while video 2 still hangs in the close-up.
    for (int n = 1; n <= kBirdVideos; ++n) ParkBird(n);
  });
}

void rm_study::Init() {
  Init_Subroom();
  // The index counts from 1, as the video names do; 0 would name a video outside the set.
  current_bitd_vid = 1;
  // Cleared so that a fall cut short before its callback cannot leave the cloth and the file
  // refused afterwards.
  cloth_falling_ = false;
  InitTakes();
  InitUses();
  cmn().AddSubscriber("opn_study", Safe([this] { MapOpen(); }));
  // The items used here take their drops here, whichever scene declared them.
  BindDrop("inv_deskhandle", [this] { use_deskhandle(); });
  BindDrop("inv_lvl4file", [this] { use_lvl4file(); });
  BindDrop("inv_goldenfeather", [this] { use_goldenfeather(); });
  BindDrop("inv_goldenmonogram", [this] { use_goldenmonogram(); });
  BindDrop("inv_suitcasebutton", [this] { use_suitcasebutton(); });
  BindDrop("inv_litcandle", [this] { use_litcandle(); });
}

void rm_study::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  if (cmn().IsCollectableAvailible(kCollectable)) MorphStatuette(kCollectable);
}

void rm_study::Open() { opn_study(); }

// The first visit. The flag is set before the handlers are called, so a second Open returns at
// once. Text and music stay outside the subscriber, which restores the map alone when the step is
// replayed.
void rm_study::opn_study() {
  if (Done("opn_study")) return;
  cmn().SetEventDone("opn_study");
  cmn().CallEventHandler("opn_study");
  cmn().ShowBbt("study_open");
  cmn().PlayAudio("mus", kOpenMusic, false);
}

// ------------------------------------------------------------------------------ steps

// A gate goes only once nothing behind it is still to be done: the coffee table also holds the
// drawer, the shelves also the screwdriver handle, or those items would be left without a way in.
bool rm_study::CoffeeTableSpent() const {
  // The cloth, the file and the candle are not listed because the others imply them: bird, feather
  // and gear get their input from the file's use, the file needs the cloth down, and the cloth
  // takes the candle along. The drawer follows from none of these, so the desk handle is asked for
  // by itself.
  for (const char* e :
       {"get_mitten", "get_bird", "get_goldenfeather", "get_lvl4gear1", "get_suitcasebutton", "use_deskhandle"})
    if (!Done(e)) return false;
  return true;
}

// The two emblems need no mention: the doors open after both, and that is what gives the force
// ball and the crown their input.
bool rm_study::ShelvesSpent() const {
  return Done("get_forceball") && Done("get_crown") && Done("get_screwdriverhandle");
}

bool rm_study::ArmchairSpent() const {
  return Done("get_bell1") && Done("get_lvl4hammer") && Done("get_fuse") && Done("get_lvl4lamp1");
}

// Lets TakeAt ask about a close-up without knowing its items. A value outside the three cases
// counts as not spent, so the close-up stays open.
bool rm_study::Spent(Closeup c) const {
  switch (c) {
    case kCoffee:
      return CoffeeTableSpent();
    case kShelves:
      return ShelvesSpent();
    case kChair:
      return ArmchairSpent();
  }
  return false;
}

// Called after the table's takes and after the drawer's use, as any of the six steps may be the
// last. This gate is hidden and switched off, whereas those of the shelves and the armchair are
// deleted.
void rm_study::HideCoffeeTableGate() {
  if (!CoffeeTableSpent() || !Exists(kCoffeeGate)) return;
  O(kCoffeeGate).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetActive(false);
}

void rm_study::InitTakes() {
  // These three rules are run at the end of the handlers. With one item left the check fails and
  // the gate stays; the last handler finds the flags complete and removes it.
  auto coffee = [this] { HideCoffeeTableGate(); };
  auto shelves = [this] {
    if (ShelvesSpent()) R().scene().Delete(kShelvesGate);
  };
  auto chair = [this] {
    if (ArmchairSpent()) R().scene().Delete(kChairGate);
  };
  // Registers the common kind of take: hint, objects to delete, then the close-up's rule, with an
  // optional extra callback passed through. Takes that name a separate inventory item, or have no
  // rule, are written out below instead.
  auto take = [this](const char* element, const char* zz, const char* gate, const char* sprite,
                     std::initializer_list<const char*> gone, std::function<void()> rule,
                     std::function<void()> extra = {}) {
    AddHint(element, "get", zz, gate, sprite);
    // Copied into owned strings because the array behind an initializer_list ends with the call,
    // while the handler reads the names much later.
    std::vector<std::string> names(gone.begin(), gone.end());
    AddTake(
        element, sprite,
        [this, names, rule] {
          for (const std::string& n : names) R().scene().Delete(n);
          if (rule) rule();
        },
        std::move(extra));
  };
  take("get_mitten", kCoffeeZz, kCoffeeGate, "spr_lvl4coffeetable_mitten",
       {"gfx_lvl4coffeetable_mitten", "spr_lvl4coffeetable_mitten_sh", "spr_study_table_mitten"}, coffee);
  // No gate rule here: the candle is not among the coffee table's conditions, since the cloth's
  // fall takes it if the player has not.
  AddHint("get_firelesscandle", "get", kCoffeeZz, kCoffeeGate, "spr_lvl4coffeetable_firelesscandle");
  AddTake(
      "get_firelesscandle", "spr_lvl4coffeetable_firelesscandle",
      [this] {
        Del({"gfx_lvl4coffeetable_firelesscandle", "spr_lvl4coffeetable_firelesscandle_sh", "spr_study_table_candle"});
      },
      {}, true);
  // Deleting the five videos and the timer ends the cycle. A change that is still due then finds
  // get_bird done in SwitchBird and goes no further.
  take("get_bird", kCoffeeZz, kCoffeeGate, "spr_lvl4coffeetable_bird",
       {"gfx_lvl4coffeetable_bird", "vid_lvl4coffeetable_bird_1", "vid_lvl4coffeetable_bird_2",
        "vid_lvl4coffeetable_bird_3", "vid_lvl4coffeetable_bird_4", "vid_lvl4coffeetable_bird_5", kBirdTimer,
        "vid_study_phoenix"},
       coffee);
  take("get_goldenfeather", kCoffeeZz, kCoffeeGate, "spr_lvl4coffeetable_goldenfeather",
       {"gfx_lvl4coffeetable_goldenfeather", "spr_lvl4coffeetable_goldenfeather_sh", "spr_study_table_feather"},
       coffee);
  AddHint("get_lvl4gear1", "get", kCoffeeZz, kCoffeeGate, "spr_lvl4coffeetable_lvl4gear13");
  AddTake(
      "get_lvl4gear1", "inv_lvl4gear", "spr_lvl4coffeetable_lvl4gear13",
      [this, coffee] {
        Del({"gfx_lvl4coffeetable_lvl4gear13", "spr_lvl4coffeetable_lvl4gear13_sh", "spr_study_table_gear"});
        coffee();
      },
      [this] {
        MapTask();
        // The last of the three gear parts lights the split part that takes the gear.
        if (Done("get_lvl4gear2") && Done("get_lvl4gear3")) Alpha("inv_splitpart_star_light", 1);
      },
      [this] { cmn().GetMultyObject("lvl4gear", 3); });
  // Found on the coffee table but used on the armchair's bag, so it ties the two close-ups
  // together.
  take("get_suitcasebutton", kCoffeeZz, kCoffeeGate, "spr_lvl4coffeetable_suitcasebutton",
       {"gfx_lvl4coffeetable_suitcasebutton", "spr_lvl4coffeetable_suitcasebutton_sh", "spr_study_table_button"},
       coffee);
  take("get_screwdriverhandle", kShelvesZz, kShelvesGate, "spr_lvl4shelves_screwdriverhandle",
       {"gfx_lvl4shelves_screwdriverhandle", "spr_lvl4shelves_screwdriverhandle_sh", "spr_study_shelves_handle"},
       shelves);
  take("get_forceball", kShelvesZz, kShelvesGate, "spr_lvl4shelves_forceball",
       {"anm_lvl4shelves_forceball", "spr_study_ball"}, shelves, [this] { MapTask(); });
  take("get_crown", kShelvesZz, kShelvesGate, "spr_lvl4shelves_crown",
       {"gfx_lvl4shelves_crown", "spr_lvl4shelves_crown_sh", "spr_study_crown"}, shelves);
  take("get_bell1", kChairZz, kChairGate, "spr_lvl4armchair_bell1",
       {"gfx_lvl4armchair_bell1", "spr_lvl4armchair_bell1_sh", "spr_study_chair_bell"}, chair);
  take("get_lvl4hammer", kChairZz, kChairGate, "spr_lvl4armchair_lvl4hammer",
       {"gfx_lvl4armchair_lvl4hammer", "spr_lvl4armchair_lvl4hammer_sh", "spr_study_chair_hammer"}, chair);
  take("get_fuse", kChairZz, kChairGate, "spr_lvl4armchair_fuse", {"gfx_lvl4armchair_fuse", "spr_study_chair_fuse"},
       chair, [this] { MapTask(); });
  AddHint("get_lvl4lamp1", "get", kChairZz, kChairGate, "spr_lvl4armchair_lvl4lamp13");
  AddTake(
      "get_lvl4lamp1", "inv_lvl4lamp", "spr_lvl4armchair_lvl4lamp13",
      [this, chair] {
        Del({"gfx_lvl4armchair_lvl4lamp13", "fx_lvl4armchair_p_lamp", "spr_study_chair_lamp"});
        chair();
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("lvl4lamp", 3); });
}

void rm_study::InitUses() {
  AddHint("use_deskhandle", "use", kCoffeeZz, kCoffeeGate, "obj_lvl4coffeetable_use_deskhandle", "inv_deskhandle");
  // The drawer can be opened to input at the end of the use, when its opening animation is
  // removed. The gate's rule runs here too: if the items were taken earlier, this use is the
  // table's last step.
  AddUse(
      "use_deskhandle",
      [this] {
        Del({"obj_lvl4coffeetable_use_deskhandle", "anm_lvl4coffeetable_drawer_touch"});
      },
      [this] {
        Alpha("obj_lvl4coffeetable_drawer", 1);
        Input("obj_lvl4coffeetable_drawer", true);
        Alpha("spr_study_table_drawer", 1);
        Del({kDrawerOpen});
        HideCoffeeTableGate();
      });
  AddHint("use_lvl4file", "use", kCoffeeZz, kCoffeeGate, kFilePlace, "inv_lvl4file");
  // The cage is what keeps the bird, the feather and the gear from being taken: they get their
  // input together at the end of this use.
  AddUse(
      "use_lvl4file", [this] { Del({kFilePlace}); },
      [this] {
        for (const char* s :
             {"spr_lvl4coffeetable_bird", "spr_lvl4coffeetable_goldenfeather", "spr_lvl4coffeetable_lvl4gear13"})
          Input(s, true);
        Del({kFileAnim, "spr_study_table_cage"});
      });
  // The shared ending of the two emblem uses. It is captured by value in their handlers, because
  // this local is gone when they run.
  auto open_shelves = [this] {
    Input("spr_lvl4shelves_forceball", true);
    Input("spr_lvl4shelves_crown", true);
    Alpha("obj_lvl4shelves_open_doors", 1);
    Alpha("spr_study_selves_open", 1);
    Del({kDoorsOpen, kDoorsTouch, "obj_study_selves_closed"});
  };
  struct Emblem {
    const char* mine;
    const char* other;
    const char* sprite;
    const char* picture;
  };
  for (const Emblem& e :
       {Emblem{"goldenfeather", "goldenmonogram", "spr_lvl4shelves_feather", "spr_study_selves_feather"},
        Emblem{"goldenmonogram", "goldenfeather", "spr_lvl4shelves_monogram", "spr_study_selves_monogram"}}) {
    // The names are put together from the emblem: goldenfeather gives the step use_goldenfeather,
    // the place obj_lvl4shelves_use_goldenfeather and the item inv_goldenfeather. A new emblem
    // must follow the same pattern, as UseEmblem builds the same names.
    const std::string element = std::string("use_") + e.mine, place = std::string("obj_lvl4shelves_use_") + e.mine;
    const std::string other = std::string("use_") + e.other, sprite = e.sprite, picture = e.picture;
    AddHint(element, "use", kShelvesZz, kShelvesGate, place, "inv_" + std::string(e.mine));
    AddUse(
        element, [this, place] { R().scene().Delete(place); },
        [this, other, sprite, picture, open_shelves] {
          Alpha(sprite, 1);
          Alpha(picture, 1);
          // The first emblem finds the other missing and only shows itself; the second opens the
          // doors, whichever of the two it is.
          if (Done(other)) open_shelves();
        });
  }
  AddHint("use_suitcasebutton", "use", kChairZz, kChairGate, "obj_lvl4armchair_use_suitcasebutton",
          "inv_suitcasebutton");
  // Putting the button on does not open the bag: it gives input to the button, and the click on it
  // is a step of its own.
  AddUse(
      "use_suitcasebutton", [this] { Del({"obj_lvl4armchair_use_suitcasebutton"}); },
      [this] {
        Alpha(kBagButton, 1);
        Input("obj_lvl4armchair_clk_suitcasebutton", true);
      });
  AddHint("use_litcandle", "use", kDeskZz, kDeskGate, "obj_lvl4desk_use_litcandle", "inv_litcandle");
  // The desk has this one step, so its gate is deleted without a check, and the kHoGate object is
  // switched on in the room.
  AddUse(
      "use_litcandle", [this] { Del({"obj_lvl4desk_use_litcandle"}); },
      [this] {
        On(kHoGate);
        Alpha(kHoGate, 1);
        Alpha("spr_study_desk_candle", 1);
        Del({kDeskGate});
      });
  AddHint("clk_clothcage", "click", kCoffeeZz, kCoffeeGate, kCloth);
  AddClick("clk_clothcage", [this] {
    Del({kCloth, kClothVideo, "spr_study_table_coth"});
    // The file's place opens with the uncovered cage. When the fall was started by dropping the
    // file, FileAction raises the file's beg event right after this.
    Input(kFilePlace, true);
  });
  AddHint("clk_suitcasebutton", "click", kChairZz, kChairGate, "obj_lvl4armchair_clk_suitcasebutton");
  AddClick("clk_suitcasebutton", [this] {
    Alpha("obj_lvl4armchair_bag_open", 1);
    Input("obj_lvl4armchair_bag_open", true);
    Alpha("spr_study_chair_bag_open", 1);
    Del({kBagTouch, "obj_lvl4armchair_clk_suitcasebutton"});
  });
}

// ------------------------------------------------------------------------------ takes

void rm_study::TakeAt(const std::string& element, const std::string& sprite, Closeup c) {
  // A step already done is refused before its sprite is touched, or the Alpha call below would
  // show a taken item again.
  if (Done(element)) return;
  // These items lie hidden until taken: the flight starts from their shown sprite.
  if (!sprite.empty()) Alpha(sprite, 1);
  // Spent is asked after Take, so that the item just taken counts. If the take is refused the
  // close-up stays open, even when its conditions are met.
  if (Take(element) && Spent(c)) CloseSubRoom();
}

// Never closes the close-up, unlike TakeAt: ClothFall calls it in the middle of the fall, which
// goes on in that close-up.
void rm_study::get_firelesscandle() { Take("get_firelesscandle"); }

void rm_study::get_lvl4hammer() {
  if (!Take("get_lvl4hammer")) return;
  // The bell comes with the hammer, without a second take sound; the close-up closes once.
  if (!Done("get_bell1")) {
    // The flag comes before the handlers, because the bell's handler asks ArmchairSpent, which
    // must already see the bell as taken. The check that closes the close-up follows both items
    // for the same reason.
    cmn().SetEventDone("get_bell1");
    cmn().CallEventHandler("get_bell1");
  }
  if (ArmchairSpent()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_study::use_deskhandle() {
  // The uses below share this opening. Dropped is told where the item belongs and whether the step
  // is still open, and any answer but Place ends the method before something is played.
  if (Dropped("inv_deskhandle", kCoffeeGate, kCoffeeZz, "obj_lvl4coffeetable_use_deskhandle",
              !Done("use_deskhandle")) != DropAt::Place)
    return;
  UseAction(
      "use_deskhandle", "aud_deskhandle",
      [this](rt::Callback done) {
        Alpha(kDrawerOpen, 1);
        Sequence(kDrawerOpen, std::move(done));
      },
      [this] {
        cmn().PlayAudio("mus", kDrawerMusic, false);
        // Asked after the step is finished, so the handle counts; with the table's other items
        // gone, the player is led back to the room.
        if (CoffeeTableSpent()) CloseSubRoom();
      });
}

void rm_study::use_lvl4file() {
  // A drop during a fall started by a click is refused; it would start the cloth a second time, as
  // clk_clothcage is not done before the video ends.
  if (Dropped("inv_lvl4file", kCoffeeGate, kCoffeeZz, kFilePlace, !Done("use_lvl4file") && !cloth_falling_) !=
      DropAt::Place)
    return;
  // The file on the covered cage lets the cloth fall first; the input stays held throughout.
  UseAction(
      "use_lvl4file", "",
      [this](rt::Callback done) {
        if (Done("clk_clothcage")) return FileAction(std::move(done));
        // On a covered cage the order is: cloth video, clk_clothcage done and applied, then the
        // file's animation, whose end calls done and finishes the use. On an open cage the first
        // two parts are left out.
        ClothFall([this, done] { FileAction(done); });
      },
      {}, true);
}

// The beg event and the sound are issued here, and UseAction is given an empty sound name, so that
// both wait for the cloth. Raised at the drop, they would come while the cage is still covered.
void rm_study::FileAction(rt::Callback done) {
  cmn().CallEventHandler("use_lvl4file_beg");
  Snd("aud_lvl4file");
  Alpha(kFileAnim, 1);
  Sequence(kFileAnim, std::move(done));
}

void rm_study::UseEmblem(const std::string& mine, const std::string& other, const std::string& emblem) {
  const std::string element = "use_" + mine;
  if (Dropped("inv_" + mine, kShelvesGate, kShelvesZz, "obj_lvl4shelves_use_" + mine, !Done(element)) != DropAt::Place)
    return;
  UseAction(element, "aud_ambryamulet4", [this, other, emblem](rt::Callback done) {
    // The first emblem fades in over 0.3 and the use is over. For the second one, done is handed
    // on to the doors' sequence, so the step is not finished before the doors are open.
    if (!Done("use_" + other)) return Fade(emblem, 0, 1, 0.3, std::move(done));
    // The emblem is fully visible at 0.3 and then holds until 0.6, a short rest before the doors
    // move.
    Keys(emblem, rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Snd("aud_ambryopen");
           Alpha(kDoorsTouch, 0);
           Alpha(kDoorsOpen, 1);
           Sequence(kDoorsOpen, done);
         }));
  });
}

void rm_study::use_suitcasebutton() {
  if (Dropped("inv_suitcasebutton", kChairGate, kChairZz, "obj_lvl4armchair_use_suitcasebutton",
              !Done("use_suitcasebutton")) != DropAt::Place)
    return;
  UseAction("use_suitcasebutton", "aud_suitcasebutton",
            [this](rt::Callback done) { Fade(kBagButton, 0, 1, 0.3, std::move(done)); });
}

void rm_study::use_litcandle() {
  if (Dropped("inv_litcandle", kDeskGate, kDeskZz, "obj_lvl4desk_use_litcandle", !Done("use_litcandle")) !=
      DropAt::Place)
    return;
  // The desk's only step, so the close-up is closed without asking whether anything is left.
  UseAction(
      "use_litcandle", "aud_lightcandle",
      [this](rt::Callback done) {
        if (Exists(kFlame)) {
          // Hung on the candle, the flame appears together with it during the fade. The check lets
          // the use go on without a flame if the video is absent.
          O(kFlame).Attach(kCandle);
          R().clock().VideoPlay(kFlame, true);
        }
        Fade("spr_lvl4desk_candle_sh", 0, 1, 0.3);
        // The light follows the candle: after the 0.3 fade the second background rises to full by
        // 0.5 and holds until 1. Done is called at the end of that, about 1.3 after the start.
        Fade(kCandle, 0, 1, 0.3, Safe([this, done] {
               Keys("spr_lvl4desk_back2", rt::Prop::Alpha, {K(0, 0), K(0.5, 1), K(1, 1)}, done);
             }));
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ clicks

void rm_study::ClickCloth(const rt::Pointer& p) {
  // The number falls back to 1 when the clicked object is gone or its data gives none.
  clk_clothcage(Exists(p.object) ? rt::ReadInt(O(p.object).Data("n"), 1, 2).value_or(1) : 1);
}

void rm_study::clk_clothcage(int n) {
  // Only the player's click comes here; the file's drop lets the cloth fall within its own use.
  (void)n;
  // The done flag is set at the end of the fall, so cloth_falling_ is what refuses a second click
  // in the meantime.
  if (Done("clk_clothcage") || cloth_falling_) return;
  cmn().Lock(1);
  ClothFall([this] { cmn().Lock(0); });
}

// The candle comes off with the cloth; the cage stands uncovered at the end of the fall.
void rm_study::ClothFall(std::function<void()> then) {
  // Shared by the click and by the file's drop. The input is left to the caller: the click locks
  // and unlocks around it, the file's use holds it through its own action.
  cloth_falling_ = true;
  Snd("aud_clk_cloth");
  // The candle may have been taken earlier by itself; the check keeps it from being taken twice.
  if (!Done("get_firelesscandle")) get_firelesscandle();
  // The still cloth is hidden as the video takes its place in the close-up.
  Alpha(kCloth, 0);
  if (Exists(kClothVideo)) O(kClothVideo).Attach(kCoffeeZz).SetAlpha(1);
  PlayVideo(kClothVideo, Safe([this, then] {
              // The callback's order matters: the fall is over, the step is marked and applied,
              // and then the caller continues. FileAction, run by then, counts on the cage being
              // uncovered already.
              cloth_falling_ = false;
              cmn().SetEventDone("clk_clothcage");
              cmn().CallEventHandler("clk_clothcage");
              then();
            }));
}

void rm_study::clk_suitcasebutton() {
  // The button has to be on the bag before it can be pressed.
  if (!Done("use_suitcasebutton")) return;
  ClickAction("clk_suitcasebutton", "aud_opensuitcase", [this](rt::Callback done) {
    // The press: the button shrinks to 0.9 at 0.15 and is back at full size at 0.3. Then the
    // closed bag fades out while the open one fades in over 0.5, and the click is finished with
    // the second of these fades.
    Keys(kBagButton, rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.9, 0.9}}, {0.3, 0, {1, 1}}}, Safe([this, done] {
           Fade(kBagTouch, 1, 0, 0.5);
           Fade("obj_lvl4armchair_bag_open", 0, 1, 0.5, done);
         }));
  });
}

// ------------------------------------------------------------------------------ touches

void rm_study::touch_table_drawer() {
  Touch("assets/levels/level1/rm_shop/audio/aud_xx_drawer", "obj_lvl4coffeetable_use_deskhandle",
        "anm_lvl4coffeetable_drawer_touch");
}

void rm_study::touch_chair_bag() { Touch("aud_xx_suitecase1", "obj_lvl4armchair_use_suitcasebutton", kBagTouch); }

void rm_study::touch_chair_lamp() {
  // The lamp has an idle loop that must give way: it is hidden and stopped, the touch animation
  // plays, and the callback restores the loop. Without the last step the lamp would stay still
  // after the first touch.
  Touch("aud_xx_crystal", "obj_lvl4armchair_use_mitten", kLampTouch, [this](rt::Callback done) {
    Alpha(kLampIdle, 0);
    if (Exists(kLampIdle)) R().clock().StopSequence(kLampIdle);
    Alpha(kLampTouch, 1);
    Sequence(kLampTouch, Safe([this, done] {
               done();
               Alpha(kLampTouch, 0);
               if (Exists(kLampTouch)) R().clock().StopSequence(kLampTouch);
               Alpha(kLampIdle, 1);
               if (Exists(kLampIdle)) R().clock().PlaySequence(kLampIdle, "", true);
             }));
  });
}

void rm_study::TouchShelves(const rt::Pointer& p) {
  touch_shelves(Exists(p.object) ? rt::ReadInt(O(p.object).Data("n"), 1, 2).value_or(1) : 1);
}

void rm_study::touch_shelves(int n) {
  // Both shelves use the same door animation; the number selects the place passed along, the
  // feather's for 1 and the monogram's otherwise.
  Touch("aud_xx_ambry", n == 1 ? "obj_lvl4shelves_use_goldenfeather" : "obj_lvl4shelves_use_goldenmonogram",
        kDoorsTouch);
}

// ------------------------------------------------------------------------------ the bird

std::string rm_study::BirdVideo(int n) const { return "vid_lvl4coffeetable_bird_" + std::to_string(n); }

// One link of the cycle: show the video, rewind it, play it once, and let its end call
// change_bird. If the video is gone, no callback is set and the cycle ends quietly.
void rm_study::PlayBird(int n) {
  const std::string v = BirdVideo(n);
  if (!Exists(v)) return;
  O(v).Attach(kCoffeeZz).SetAlpha(1);
  R().clock().VideoSetFrame(v, 0);
  R().clock().VideoPlay(v, false, Safe([this] { change_bird(); }));
}

// Undoes PlayBird. The rewind leaves the video at its first frame, and the change of parent takes
// it out of the close-up, so two birds are not shown there together.
void rm_study::ParkBird(int n) {
  const std::string v = BirdVideo(n);
  if (!Exists(v)) return;
  R().clock().VideoStop(v);
  R().clock().VideoSetFrame(v, 0);
  O(v).Attach(kVideoHub);
}

void rm_study::change_bird() {
  // The index moves on before the pause. After video 2 it becomes 3, the timer waits, and
  // SwitchBird then plays 3. After video 5 it would be 6, so it returns to 1 and the switch comes
  // at once, without a pause.
  if (++current_bitd_vid > kBirdVideos) {
    current_bitd_vid = 1;
    SwitchBird();
    return;
  }
  // Without the timer the next video follows directly, so the cycle does not stall.
  if (!Exists(kBirdTimer)) return SwitchBird();
  const double pause = R().random().Int(1, 2);
  O(kBirdTimer).SetDuration(pause).OnEnd(Safe([this] { SwitchBird(); })).TimerStart(pause);
}

void rm_study::SwitchBird() {
  // The cycle belongs to the open coffee table.
  if (Done("get_bird") || Subroom() != kCoffeeZz) return;
  // Finds the video that has just ended: for 3 it is 2, and for 1 it wraps round to 5. It is
  // parked before the next one is attached.
  ParkBird(current_bitd_vid == 1 ? kBirdVideos : current_bitd_vid - 1);
  PlayBird(current_bitd_vid);
}

}  // namespace game
