/*
 * Runs one room of the level: it routes scene events, item drops and close-up hooks to the room's
 * own actions and to three puzzles it owns. Bind ties scene names to methods; Init sets the hooks,
 * the puzzles' win handlers and the drops; Load then lets the puzzles check their saved records.
 * Progress is kept as named events tested with Done, so the same tests decide what an item may do,
 * which animation loops on opening and when a close-up shuts. Uses pass through UseAt and
 * UseAction, and some finish by starting a puzzle whose Open hook had nothing to do before.
 */
#include "game/levels/level4/rm_lvl4source/rm_lvl4source.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kSpring = "zz_lvl4spring";
constexpr const char* kWay = "zz_waytoforestglade";
constexpr const char* kKing = "zz_king";
constexpr const char* kStash = "zz_lvl4stash";
constexpr const char* kStash2 = "zz_lvl4stash2";
constexpr const char* kWater = "vid_lvl4spring_water";
constexpr const char* kSnake2 = "anm_waytoforestglade_snake_2";
constexpr const char* kAsleep = "anm_lvl4source_king_asleep";
constexpr const char* kAwake = "anm_lvl4source_king_awake";
constexpr const char* kBucket = "obj_waytoforestglade_bucket";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";

rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
}  // namespace

// The room owns both stash puzzles and hands itself to them as host. It is still under
// construction here, so their constructors must not call into it.
rm_lvl4source::rm_lvl4source()
    : chapter_room(kRoom, kAudio),
      zz_lvl4stash(std::make_unique<lvl4stash>(*this, kRoom)),
      zz_lvl4stash2(std::make_unique<lvl4stash2>(*this, kRoom)) {}

// Gives out a plain pointer to a puzzle the room goes on owning. A close-up without a puzzle, such
// as the king's or the spring's, yields null.
minigame_table* rm_lvl4source::MiniGame(const std::string& key) {
  if (key == kWay) return &zz_waytoforestglade;
  if (key == kStash) return zz_lvl4stash.get();
  if (key == kStash2) return zz_lvl4stash2.get();
  return nullptr;
}

void rm_lvl4source::Bind(rt::Bindings& b) {
  b.Add("get_spoiledfish", &rm_lvl4source::get_spoiledfish);
  // The method's name and the event's name can differ: this one takes "get_mandrakeroot2", and
  // use_mosaicpart22 completes "use_mosaicpart". Done must be asked with the event's name.
  b.Add("get_mandrakeroot22", &rm_lvl4source::get_mandrakeroot22);
  b.Add("get_trianglebutton", &rm_lvl4source::get_trianglebutton);
  b.Add("get_healingtouchleaves", &rm_lvl4source::get_healingtouchleaves);
  b.Add("get_lvl4pliers", &rm_lvl4source::get_lvl4pliers);
  b.Add("get_wick", &rm_lvl4source::get_wick);
  b.Add("get_lvl4scoop", &rm_lvl4source::get_lvl4scoop);
  b.Add("get_needle", &rm_lvl4source::get_needle);
  b.Add("get_smokegenerator", &rm_lvl4source::get_smokegenerator);
  b.Add("get_snakepoison", &rm_lvl4source::get_snakepoison);
  b.Add("get_hornwithgunpowder", &rm_lvl4source::get_hornwithgunpowder);
  b.Add("get_lvl4fishdevice", &rm_lvl4source::get_lvl4fishdevice);
  b.Add("get_blueherbs", &rm_lvl4source::get_blueherbs);
  b.Add("get_codedscroll", &rm_lvl4source::get_codedscroll);
  b.Add("get_puzzlepart", &rm_lvl4source::get_puzzlepart);
  b.Add("get_decodersolution", &rm_lvl4source::get_decodersolution);
  b.Add("use_lvl4fishingrod", &rm_lvl4source::use_lvl4fishingrod);
  b.Add("use_weedkiller", &rm_lvl4source::use_weedkiller);
  b.Add("use_mosaicpart22", &rm_lvl4source::use_mosaicpart22);
  b.Add("use_beemedallion", &rm_lvl4source::use_beemedallion);
  b.Add("use_poisonflask", &rm_lvl4source::use_poisonflask);
  b.Add("use_lvl4bucket", &rm_lvl4source::use_lvl4bucket);
  b.Add("use_codedscroll", &rm_lvl4source::use_codedscroll);
  b.Add("use_decodersolution", &rm_lvl4source::use_decodersolution);
  b.Add("use_pattern", &rm_lvl4source::use_pattern);
  b.Add("use_steamingcup", &rm_lvl4source::use_steamingcup);
  b.Add("use_magicwatervial", &rm_lvl4source::use_magicwatervial);
  b.Add("clk_beemedallion", &rm_lvl4source::clk_beemedallion);
  b.Add("clk_lvl4sourcefirst", &rm_lvl4source::clk_lvl4sourcefirst);
  b.Add("touch_snake1", &rm_lvl4source::touch_snake1);
  b.Add("touch_snake2", &rm_lvl4source::touch_snake2);
  b.Add("touch_weed", &rm_lvl4source::touch_weed);
  b.Add("touch_box", &rm_lvl4source::touch_box);
  b.Add("touch_box_king", &rm_lvl4source::touch_box_king);
  b.Add("touch_mandrake", &rm_lvl4source::touch_mandrake);
  b.Add("skip_dlg_father1", &rm_lvl4source::skip_dlg_father1);
  b.Add("skip_dlg_father2", &rm_lvl4source::skip_dlg_father2);
  // The slides name their number in their data "n"; enter and leave hover, a press turns.
  b.Add("FocusSlideIn", &rm_lvl4source::FocusSlideIn);
  b.Add("FocusSlideOut", &rm_lvl4source::FocusSlideOut);
  b.Add("ClickSlide", &rm_lvl4source::ClickSlide);
  b.Add("ChoseFlower", &rm_lvl4source::ChoseFlower);
  b.Add("FocusFlowerIn", &rm_lvl4source::FocusFlowerIn);
  b.Add("FocusFlowerOut", &rm_lvl4source::FocusFlowerOut);
  b.Add("CancelLine", &rm_lvl4source::CancelLine);
  b.Add("FocusLineIn", &rm_lvl4source::FocusLineIn);
  b.Add("FocusLineOut", &rm_lvl4source::FocusLineOut);
  b.Add("ClickMosaic", &rm_lvl4source::ClickMosaic);
  b.Add("FocusMosaicIn", &rm_lvl4source::FocusMosaicIn);
  b.Add("FocusMosaicOut", &rm_lvl4source::FocusMosaicOut);
}

// `n` counts from 1, which leaves 0 free to mean no slide.
int rm_lvl4source::SlideOf(const rt::Pointer& p) const {
  return Exists(p.object) ? rt::ReadInt(O(p.object).Data("n"), 1, waytoforestglade::kSlides).value_or(0) : 0;
}
void rm_lvl4source::FocusSlideIn(const rt::Pointer& p) { zz_waytoforestglade.FocusSlide(SlideOf(p), 1); }
void rm_lvl4source::FocusSlideOut(const rt::Pointer& p) { zz_waytoforestglade.FocusSlide(SlideOf(p), 0); }
void rm_lvl4source::ClickSlide(const rt::Pointer& p) { zz_waytoforestglade.ClickSlide(SlideOf(p)); }

// 0 when the object or its number is missing or out of range: the puzzles ignore it.
int rm_lvl4source::DataOf(const rt::Pointer& p, const char* key, int most) const {
  // With `most` at 21, an `n` of 22 reads as 0, just like a missing one.
  return Exists(p.object) ? rt::ReadInt(O(p.object).Data(key), 1, most).value_or(0) : 0;
}
void rm_lvl4source::ChoseFlower(const rt::Pointer& p) {
  zz_lvl4stash->ChoseFlower(DataOf(p, "n", lvl4stash::kFlowers));
}
void rm_lvl4source::FocusFlowerIn(const rt::Pointer& p) {
  zz_lvl4stash->FocusFlower(DataOf(p, "n", lvl4stash::kFlowers), 1);
}
void rm_lvl4source::FocusFlowerOut(const rt::Pointer& p) {
  zz_lvl4stash->FocusFlower(DataOf(p, "n", lvl4stash::kFlowers), 0);
}
void rm_lvl4source::CancelLine(const rt::Pointer& p) {
  // The two ends of the link are read separately, so either one alone can come back as 0.
  zz_lvl4stash->CancelLine(DataOf(p, "a", lvl4stash::kFlowers), DataOf(p, "b", lvl4stash::kFlowers));
}
void rm_lvl4source::FocusLineIn(const rt::Pointer& p) {
  zz_lvl4stash->FocusLine(DataOf(p, "a", lvl4stash::kFlowers), DataOf(p, "b", lvl4stash::kFlowers), 1);
}
void rm_lvl4source::FocusLineOut(const rt::Pointer& p) {
  zz_lvl4stash->FocusLine(DataOf(p, "a", lvl4stash::kFlowers), DataOf(p, "b", lvl4stash::kFlowers), 0);
}
void rm_lvl4source::ClickMosaic(const rt::Pointer& p) {
  // Tile 0 stands in no slot, so FindInd returns 0 and the click ends there, before any lock or
  // sound.
  zz_lvl4stash2->ClickMosaic(DataOf(p, "n", lvl4stash2::kSlots));
}
void rm_lvl4source::FocusMosaicIn(const rt::Pointer& p) {
  zz_lvl4stash2->FocusMosaic(DataOf(p, "n", lvl4stash2::kSlots), 1);
}
void rm_lvl4source::FocusMosaicOut(const rt::Pointer& p) {
  zz_lvl4stash2->FocusMosaic(DataOf(p, "n", lvl4stash2::kSlots), 0);
}

// ------------------------------------------------------------------------------ life

void rm_lvl4source::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  // Without the subroom module none of the close-up hooks are set; the rest of Init still runs.
  if (!sub) return;
  subroom_table& king = sub->Define(kKing);
  king.PreOpen = Safe([this] {
    if (Done("use_steamingcup") && Exists("anm_king_king_2")) R().clock().PlaySequence("anm_king_king_2", "", true);
  });
  king.Close = Safe([this] { KingClosed(); });
  subroom_table& way = sub->Define(kWay);
  way.PreOpen = Safe([this] {
    // The close-up has its own ambience and needs its puzzle prepared only until that puzzle is
    // won.
    if (!Done("win_waytoforestglade")) {
      cmn().PlayAudio("env", kWayEnv, true);
      zz_waytoforestglade.PreOpen();
    }
    // The second snake loops just between the two uses: the bucket brings it and the flask removes
    // it.
    if (Done("use_lvl4bucket") && !Done("use_poisonflask") && Exists(kSnake2))
      R().clock().PlaySequence(kSnake2, "", true);
  });
  way.Open = Safe([this] { zz_waytoforestglade.Open(); });
  way.PreClose = Safe([this] {
    zz_waytoforestglade.PreClose();
    if (!Done("win_waytoforestglade")) EnvReset();
  });
  // The first stage shows the mosaic's copy in the stored order.
  subroom_table& stash = sub->Define(kStash);
  stash.PreOpen = Safe([this] {
    zz_lvl4stash2->PreDrawScene();
    zz_lvl4stash->PreOpen();
  });
  // This hook also fires while the weeds still cover the flowers; use_weedkiller therefore calls
  // the puzzle's Open once more when they are gone.
  stash.Open = Safe([this] { zz_lvl4stash->Open(); });
  stash.PreClose = Safe([this] { zz_lvl4stash->PreClose(); });
  subroom_table& stash2 = sub->Define(kStash2);
  stash2.PreOpen = Safe([this] { zz_lvl4stash2->PreOpen(); });
  stash2.Open = Safe([this] { zz_lvl4stash2->Open(); });
  stash2.PreClose = Safe([this] { zz_lvl4stash2->PreClose(); });
  subroom_table& spring = sub->Define(kSpring);
  spring.PreOpen = Safe([this] {
    // The water video starts here on later visits. On the visit in which the rod is used,
    // use_lvl4fishingrod starts it, and Close stops it in both cases.
    if (Done("use_lvl4fishingrod") && Exists(kWater)) R().clock().VideoPlay(kWater, true);
  });
  spring.Close = Safe([this] {
    if (Done("use_lvl4fishingrod") && Exists(kWater)) R().clock().VideoStop(kWater);
  });
}

void rm_lvl4source::Init() {
  // Passing state goes back to its defaults here; what must outlast the visit is in the events and
  // the records.
  dialog_ = Dialog::None;
  talking_ = 0;
  taking_ = false;
  outro_ = false;
  dlg_lipsync.clear();
  Init_Subroom();
  zz_waytoforestglade.Init_Waytoforestglade();
  zz_lvl4stash->Init_Lvl4stash();
  // The win handlers are registered before Load, in which the puzzles look at their saved state.
  zz_lvl4stash2->Init_Lvl4stash2();
  InitTakes();
  InitUses();
  InitFather();
  // The items used here take their drops here, whichever scene declared them.
  BindDrop("inv_lvl4fishingrod", [this] { use_lvl4fishingrod(); });
  BindDrop("inv_magicwatervial", [this] { use_magicwatervial(); });
  BindDrop("inv_weedkiller", [this] { use_weedkiller(); });
  BindDrop("inv_mosaicpart", [this] { use_mosaicpart22(); });
  BindDrop("inv_poisonflask", [this] { use_poisonflask(); });
  BindDrop("inv_lvl4bucket", [this] { use_lvl4bucket(); });
  BindDrop("inv_codedscroll", [this] { use_codedscroll(); });
  BindDrop("inv_decodersolution", [this] { use_decodersolution(); });
  BindDrop("inv_steamingcup", [this] { use_steamingcup(); });
  BindDrop("inv_pattern", [this] { use_pattern(); });
}

void rm_lvl4source::Load() {
  // The forest glade's scene, loaded after this room's, declares the medallion.
  BindDrop("inv_beemedallion", [this] { use_beemedallion(); });
  // Each puzzle checks its own record. The mosaic, for one, writes its start order over a list it
  // cannot play from.
  zz_waytoforestglade.Load();
  zz_lvl4stash->Load();
  zz_lvl4stash2->Load();
  // A save that still names a father's dialog once its item is taken would refuse every drop.
  const std::string shown = rt::Str(rt::At(State(), "current_dialog"));
  // Each dialog is matched with the item that ends it. If that item has not been taken yet, the
  // name stays.
  if ((shown == kDialog1 && Done("get_puzzlepart")) || (shown == kDialog2 && Done("get_decodersolution"))) {
    R().trace().Warn("[ rm_lvl4source ] the saved dialog of the father had ended; cleared");
    State()["current_dialog"] = "";
  }
}

void rm_lvl4source::EnvReset() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv, true);
}

void rm_lvl4source::PreOpen() {
  EnvReset();
  // Remembered for Open, which has to take the matching branch: the lock set here is released only
  // there.
  finished_look_ = Done("use_magicwatervial");
  if (finished_look_) {
    cmn().Lock(1);
    DarkFirstVisit();
    // Black from the first frame, so the finished room does not show before the outro starts in
    // Open.
    if (Exists(Room())) O(Room()).SetColor(0, 0, 0);
  }
  // The king sleeps from the end of the first visit's scene until the cup is used and is awake
  // from then on. Before that scene neither loop is started.
  if (Done("clk_lvl4sourcefirst") && !Done("use_steamingcup")) {
    if (Exists(kAsleep)) R().clock().PlaySequence(kAsleep, "", true);
  } else if (Done("use_steamingcup") && Exists(kAwake)) {
    R().clock().PlaySequence(kAwake, "", true);
  }
}

void rm_lvl4source::Open() {
  if (finished_look_) {
    // Cleared at once, so one PreOpen leads to one outro.
    finished_look_ = false;
    cmn().Lock(0);
    PlayOutro(false);
    return;
  }
  opn_lvl4source();
}

void rm_lvl4source::opn_lvl4source() {
  // The event is saved, so the text and the music come on the first opening only.
  if (Done("opn_lvl4source")) return;
  // Marked done before the handlers run, so that a handler asking for the event finds it set.
  cmn().SetEventDone("opn_lvl4source");
  cmn().CallEventHandler("opn_lvl4source");
  cmn().ShowBbt("lvl4source_open");
  cmn().PlayAudio("mus", kMusic, false);
}

// ------------------------------------------------------------------------------ takes

void rm_lvl4source::get_spoiledfish() {
  // use_lvl4fishingrod calls this straight after its video, so the fish is made visible before it
  // is taken.
  Alpha("spr_lvl4spring_spoiledfish", 1);
  Take("get_spoiledfish");
}
void rm_lvl4source::get_mandrakeroot22() { Take("get_mandrakeroot2"); }
void rm_lvl4source::get_trianglebutton() { Take("get_trianglebutton"); }
void rm_lvl4source::get_healingtouchleaves() {
  // The leaves, the needle and the smoke generator can be taken in any order. Each of them asks
  // StashSpent after its own take, so whichever comes last closes the close-up.
  if (Take("get_healingtouchleaves") && StashSpent()) CloseSubRoom();
}
void rm_lvl4source::get_lvl4pliers() { Take("get_lvl4pliers"); }
void rm_lvl4source::get_wick() { Take("get_wick"); }
void rm_lvl4source::get_lvl4scoop() {
  if (!Take("get_lvl4scoop")) return;
  // The scoop brings what still lies beside it, with the one take sound.
  for (const char* other : {"get_wick", "get_lvl4pliers"}) {
    // An item taken earlier is skipped, so its handlers do not run twice. With the wick already
    // gone, only the pliers follow the scoop.
    if (Done(other)) continue;
    cmn().SetEventDone(other);
    cmn().CallEventHandler(other);
  }
}
void rm_lvl4source::get_needle() {
  if (Take("get_needle") && StashSpent()) CloseSubRoom();
}
void rm_lvl4source::get_smokegenerator() {
  // The stash closes with its last take; the leaves or the needle may still lie there.
  if (Take("get_smokegenerator") && StashSpent()) CloseSubRoom();
}
void rm_lvl4source::get_snakepoison() {
  // use_poisonflask calls this in the middle of its animation, hence the sprite is shown first.
  Alpha("spr_waytoforestglade_snakepoison", 1);
  Take("get_snakepoison");
}
void rm_lvl4source::get_hornwithgunpowder() { Take("get_hornwithgunpowder"); }
void rm_lvl4source::get_lvl4fishdevice() { TakeFromKing("get_lvl4fishdevice"); }
void rm_lvl4source::get_blueherbs() { TakeFromKing("get_blueherbs"); }
void rm_lvl4source::get_codedscroll() { TakeFromKing("get_codedscroll"); }

// Taken after the cup, the last thing before the king closes his close-up.
void rm_lvl4source::TakeFromKing(const std::string& element) {
  // KingSpent is asked only after a successful take, so a refused one never closes the close-up.
  if (Take(element) && KingSpent()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

bool rm_lvl4source::UseAt(const std::string& item, const std::string& gate, const std::string& zz,
                          const std::string& place, bool ready) {
  // True only for a drop on the place itself. On any other result the callers return at once and
  // start no animation.
  return Dropped(item, gate, zz, place, ready) == DropAt::Place;
}

void rm_lvl4source::use_lvl4fishingrod() {
  if (!UseAt("inv_lvl4fishingrod", kSpringGate, kSpring, "obj_lvl4spring_use_lvl4fishingrod",
             !Done("use_lvl4fishingrod")))
    return;
  UseAction(
      "use_lvl4fishingrod", "aud_fishing",
      [this](rt::Callback done) {
        if (Exists("vid_lvl4spring_use_fishingrod")) O("vid_lvl4spring_use_fishingrod").Attach(kSpring).SetAlpha(1);
        PlayVideo("vid_lvl4spring_use_fishingrod", std::move(done));
      },
      [this] {
        if (Exists(kWater)) R().clock().VideoPlay(kWater, true);
        get_spoiledfish();
      });
}

void rm_lvl4source::use_weedkiller() {
  if (!UseAt("inv_weedkiller", kStashGate, kStash, "obj_lvl4stash_use_weedkiller", !Done("use_weedkiller"))) return;
  UseAction(
      "use_weedkiller", "aud_weedkiller",
      [this](rt::Callback done) {
        Alpha("anm_lvl4stash_use_weedkiller", 1);
        Sequence("anm_lvl4stash_use_weedkiller", std::move(done));
      },
      [this] { zz_lvl4stash->Open(); });
}

void rm_lvl4source::use_mosaicpart22() {
  // One part is not enough: both must have been collected before the drop counts.
  const bool ready = !Done("use_mosaicpart") && cmn().CheckMultiObject("mosaicpart", 2);
  if (!UseAt("inv_mosaicpart", kStashGate, kStash2, "obj_lvl4stash_use_mosaicpart22", ready)) return;
  UseAction(
      "use_mosaicpart", "aud_mosaikparts22",
      [this](rt::Callback done) {
        // Both tiles fade in together, but only the second fade carries `done`, so the use
        // finishes once. In the start order they lie in slots 21 and 18.
        Fade("spr_lvl4stash_mosaic_20", 0, 1, 0.3);
        Fade("spr_lvl4stash_mosaic_14", 0, 1, 0.3, std::move(done));
      },
      [this] { zz_lvl4stash2->Open(); });
}

void rm_lvl4source::use_beemedallion() {
  // The medallion needs the mosaic parts in place. The spot it is dropped on is among the objects
  // whose input the mosaic's win handler turns on.
  const bool ready = !Done("use_beemedallion") && Done("use_mosaicpart");
  if (!UseAt("inv_beemedallion", kStashGate, kStash2, "obj_lvl4stash_use_beemedallion", ready)) return;
  UseAction("use_beemedallion", "aud_beemedalion",
            [this](rt::Callback done) { Fade("spr_lvl4stash_box_bee", 0, 1, 0.3, std::move(done)); });
}

void rm_lvl4source::use_lvl4bucket() {
  if (!UseAt("inv_lvl4bucket", kWayGate, kWay, "obj_waytoforestglade_use_lvl4bucket", !Done("use_lvl4bucket"))) return;
  UseAction(
      "use_lvl4bucket", "aud_bucket",
      [this](rt::Callback done) {
        Alpha("anm_waytoforestglade_use_bucket", 1);
        Sequence("anm_waytoforestglade_use_bucket", std::move(done));
      },
      [this] {
        // Starts the loop for the current visit; on later ones the close-up's PreOpen does it
        // under the same condition.
        if (Exists(kSnake2)) R().clock().PlaySequence(kSnake2, "", true);
      });
}

void rm_lvl4source::use_poisonflask() {
  // The flask works only on the snake that the bucket has brought out.
  const bool ready = !Done("use_poisonflask") && Done("use_lvl4bucket");
  if (!UseAt("inv_poisonflask", kWayGate, kWay, "obj_waytoforestglade_use_poisonflask", ready)) return;
  UseAction(
      "use_poisonflask", "aud_poisonflask",
      [this](rt::Callback done) {
        Alpha("anm_waytoforestglade_get_venom", 1);
        // Two sequences run one after the other, and `done` is copied into the inner callback
        // because the outer lambda has returned long before the first one ends.
        Sequence("anm_waytoforestglade_get_venom", Safe([this, done] {
                   // The venom is taken before the flask's use is done.
                   get_snakepoison();
                   Del({"anm_waytoforestglade_get_venom", "spr_waytoforestglade_snake_2"});
                   // The bucket is hidden while the snake leaves and shown again by the last
                   // lambda, once the use is done.
                   Alpha(kBucket, 0);
                   Alpha("anm_waytoforestglade_snake_away", 1);
                   Sequence("anm_waytoforestglade_snake_away", done);
                 }));
      },
      [this] { Alpha(kBucket, 1); });
}

void rm_lvl4source::use_codedscroll() {
  if (!UseAt("inv_codedscroll", kWayGate, kWay, "obj_waytoforestglade_use_codedscroll", !Done("use_codedscroll")))
    return;
  UseAction("use_codedscroll", "aud_codedtablet",
            [this](rt::Callback done) { Fade("spr_waytoforestglade_scroll", 0, 1, 0.3, std::move(done)); });
}

void rm_lvl4source::use_decodersolution() {
  // The solution can only be laid on a scroll that is already there.
  const bool ready = !Done("use_decodersolution") && Done("use_codedscroll");
  if (!UseAt("inv_decodersolution", kWayGate, kWay, "obj_waytoforestglade_use_decodersolution", ready)) return;
  UseAction(
      "use_decodersolution", "aud_decodersolution",
      [this](rt::Callback done) { Sequence("anm_waytoforestglade_use_decodersolution", std::move(done)); },
      [this] { zz_waytoforestglade.Open(); });
}

void rm_lvl4source::use_pattern() {
  if (!UseAt("inv_pattern", kKingGate, kKing, "obj_king_use_pattern", !Done("use_pattern"))) return;
  UseAction("use_pattern", "aud_openbox4", [this](rt::Callback done) {
    // The pattern fades in over 0.3 s and holds for another 0.3 s; then the closed box gives way
    // to the open one in 0.5 s. Only the second fade calls `done`.
    Keys("spr_king_box_pattern", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Fade("anm_king_box_touch", 1, 0, 0.5);
           Fade("spr_king_box_open", 0, 1, 0.5, done);
         }));
  });
}

// ------------------------------------------------------------------------------ the stash box

void rm_lvl4source::clk_beemedallion() {
  // The event is set only when the animation ends, so taking_ has to turn away a second click
  // until then.
  if (Done("clk_beemedallion") || taking_ || !Done("use_beemedallion")) return;
  taking_ = true;
  cmn().CallEventHandler("clk_beemedallion_beg");
  Snd("aud_clk_beemedalion");
  cmn().Lock(1);
  // A short press: the medallion shrinks to 0.9 and is back at full size after 0.3 s. The box then
  // opens in 0.5 s, so the input is locked for about 0.8 s.
  Keys("spr_lvl4stash_box_bee", rt::Prop::Scale,
       {rt::Key{0, 0, {1, 1}}, rt::Key{0.15, 0, {0.9, 0.9}}, rt::Key{0.3, 0, {1, 1}}}, Safe([this] {
         Fade("anm_lvl4stash_box_touch", 1, 0, 0.5);
         Fade("spr_lvl4stash_box_open", 0, 1, 0.5, Safe([this] {
                // Released before the handlers run, so they find the room free and the event
                // already done.
                taking_ = false;
                cmn().SetEventDone("clk_beemedallion");
                cmn().CallEventHandler("clk_beemedallion_end");
                cmn().Lock(0);
              }));
       }));
}

// ------------------------------------------------------------------------------ touches

void rm_lvl4source::touch_snake1() {
  constexpr const char* kLoop = "anm_waytoforestglade_snake_1";
  constexpr const char* kTouch = "anm_waytoforestglade_snake_touch";
  Touch("aud_xx_snake", "obj_waytoforestglade_use_lvl4bucket", kTouch, [this, kLoop, kTouch](rt::Callback done) {
    // The idle loop is hidden and stopped first, so that two snakes are not seen at once.
    if (Exists(kLoop)) {
      O(kLoop).SetAlpha(0);
      R().clock().StopSequence(kLoop);
    }
    Alpha(kTouch, 1);
    Sequence(kTouch, Safe([this, kLoop, kTouch, done] {
               // The objects are looked up again, since this runs later and either may have been
               // deleted during the sequence.
               if (Exists(kTouch)) {
                 R().clock().StopSequence(kTouch);
                 // Rewound to its first frame while hidden, so the next touch starts from the
                 // beginning.
                 O(kTouch).SetFrame(0).SetAlpha(0);
               }
               if (Exists(kLoop)) {
                 O(kLoop).SetAlpha(1);
                 R().clock().PlaySequence(kLoop, "", true);
               }
               // Called last, when the idle loop is back and the touch is really over.
               done();
             }));
  });
}

// Only the text: the snake waits for the flask without a lock.
void rm_lvl4source::touch_snake2() { cmn().ShowBbt("obj_waytoforestglade_use_poisonflask"); }
void rm_lvl4source::touch_weed() { Touch("aud_xx_leaves", "obj_stash_use_weedkiller", "anm_lvl4stash_leaves_touch"); }
void rm_lvl4source::touch_box() { Touch("aud_xx_woodbox4", "obj_stash_use_beemedallion", "anm_lvl4stash_box_touch"); }
void rm_lvl4source::touch_box_king() { Touch("", "obj_king_use_pattern", "anm_king_box_touch"); }
void rm_lvl4source::touch_mandrake() {
  // The sound belongs to another room, so it is given by its full path; the other touches here
  // name only files of their own room.
  Touch("assets/levels/level4/rm_nearvillage/audio/aud_xx_mandrake", "obj_lvl4spring_use_lvl4scoop",
        "anm_lvl4spring_mandrake_touch");
}

}  // namespace game
