// The bonus chapter's complex items that are assembled from parts: the bow, the stick, the pot,
// the split part, the torn sieve and the wheel part. Each part dropped on its place plays under
// the input lock; the finished thing is taken by a press on it or by closing the window.
#include "game/levels/common/common_impl.h"
#include "game/levels/level4/inventory4.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
// The same stem serves sounds and icons, and it stops in the middle of a folder name. The item's
// name is joined straight on: "pot/audio/aud_wick" gives
// "assets/levels/level4/inv_complex/inv_pot/audio/aud_wick".
constexpr const char* kAudio = "assets/levels/level4/inv_complex/inv_";
constexpr const char* kIcons = "assets/levels/level4/inv_complex/inv_";
constexpr const char* kCover = "obj_complex_pot_cover";
// These two names are shared between the rows in Uses and, for the sieve, the test in use_thread,
// so the place tested is also the place registered.
constexpr const char* kSieveThreadPlace = "obj_complex_tornsieve_use_thread";
constexpr const char* kStickThreadPlace = "obj_complex_lvl4stick_use_thread";
// Needle 1 is the needle lying in the sieve while the thread is still missing. Needle 2 shows
// briefly once both parts are in, just before the sewing plays.
constexpr const char* kNeedle1 = "spr_complex_tornsieve_needle_1";
constexpr const char* kNeedle2 = "spr_complex_tornsieve_needle_2";
constexpr const char* kSieveTouch = "anm_complex_tornsieve_sieve_touch";
constexpr const char* kSewing = "anm_complex_tornsieve_sewing";
// Must match the name Icon builds from "wheelpart", since the wheel's handlers read the picture
// through this name and change it through Icon.
constexpr const char* kWheelIcon = "inv_wheelpart";

// The pot's cover: on the pot, and aside.
constexpr double kCoverOn[2] = {1, -83};
// The opening move ends on this point, the closing move starts from it and potcover_open jumps to
// it, so played and rebuilt states agree.
constexpr double kCoverAside[2] = {-204, 48};
}  // namespace

// In the order Init registers them.
const std::vector<inventory4::UseRow>& inventory4::Uses() {
  // The rows keep bare c_str() pointers, so these strings are static and stand before the table:
  // they must be built first and live as long as it does.
  static const std::string kArrow = std::string(kAudio) + "lvl4bow/audio/aud_arrowlvl4";
  static const std::string kThread = std::string(kAudio) + "lvl4stick/audio/aud_thread2";
  static const std::string kBread = std::string(kAudio) + "lvl4stick/audio/aud_pieceofflatbread";
  static const std::string kPowder = std::string(kAudio) + "pot/audio/aud_powder";
  static const std::string kWick = std::string(kAudio) + "pot/audio/aud_wick";
  static const std::string kGears = std::string(kAudio) + "splitpart/audio/aud_gears";
  static const std::string kAmulet = std::string(kAudio) + "splitpart/audio/aud_portalamulet";
  static const std::string kNeedle = std::string(kAudio) + "tornsieve/audio/aud_needle";
  static const std::string kRim = std::string(kAudio) + "wheelpart/audio/aud_ironrim";
  static const std::string kSpokes = std::string(kAudio) + "wheelpart/audio/aud_wheelspoke";
  static const std::string kKey = std::string(kAudio) + "fathersnotebook/audio/aud_fathersbookkey";
  // Built once, at the first call. The rows never move afterwards, so a pointer returned by
  // FindUse can be kept.
  static const std::vector<UseRow> kUses = {
      {"use_ironrim", "wheelpart", "inv_ironrim", "obj_complex_wheelpart_use_ironrim", nullptr, kRim.c_str(),
       &inventory4::anim_ironrim, &inventory4::ironrim_inv, &inventory4::ironrim_end},
      {"use_wheelspoke", "wheelpart", "inv_wheelspoke", "obj_complex_wheelpart_use_wheelspoke", nullptr,
       kSpokes.c_str(), &inventory4::anim_wheelspoke, &inventory4::wheelspoke_inv, &inventory4::wheelspoke_end},
      {"use_needle", "tornsieve", "inv_needle", "obj_complex_tornsieve_use_needle", nullptr, kNeedle.c_str(),
       &inventory4::anim_needle, &inventory4::needle_inv, &inventory4::needle_end},
      {"use_threadsieve", "tornsieve", "inv_thread", kSieveThreadPlace, nullptr, kThread.c_str(),
       &inventory4::anim_threadsieve, &inventory4::threadsieve_inv, &inventory4::threadsieve_end},
      {"use_threadstick", "lvl4stick", "inv_thread", kStickThreadPlace, nullptr, kThread.c_str(),
       &inventory4::anim_threadstick, &inventory4::threadstick_inv, &inventory4::threadstick_end},
      {"use_pieceofflatbread", "lvl4stick", "inv_pieceofflatbread", "obj_complex_lvl4stick_use_pieceofflatbread",
       "use_lvl4hook", kBread.c_str(), &inventory4::anim_pieceofflatbread, &inventory4::pieceofflatbread_inv,
       &inventory4::pieceofflatbread_end},
      {"use_lvl4hook", "lvl4stick", "inv_lvl4hook", "obj_complex_lvl4stick_use_lvl4hook", "use_threadstick",
       "assets/levels/level1/ho_inpicture/audio/aud_drag_element", &inventory4::anim_lvl4hook,
       &inventory4::lvl4hook_inv, &inventory4::lvl4hook_end},
      {"use_portalamulet", "splitpart", "inv_portalamulet", "obj_complex_splitpart_use_portalamulet", "use_lvl4gear",
       kAmulet.c_str(), &inventory4::anim_portalamulet, &inventory4::portalamulet_inv, &inventory4::portalamulet_end},
      // Ready only with its three gears, which UseAction counts.
      {"use_lvl4gear", "splitpart", "inv_lvl4gear", "obj_complex_splitpart_use_lvl4gear", nullptr, kGears.c_str(),
       &inventory4::anim_lvl4gear, &inventory4::lvl4gear_inv, &inventory4::lvl4gear_end},
      {"use_hornwithgunpowder", "pot", "inv_hornwithgunpowder", "obj_complex_pot_use_hornwithgunpowder",
       "use_explosivesrecipe", kPowder.c_str(), &inventory4::anim_hornwithgunpowder, &inventory4::hornwithgunpowder_inv,
       &inventory4::hornwithgunpowder_end},
      // Played through the cover: use_explosivesrecipe.
      {"use_explosivesrecipe", "pot", "inv_explosivesrecipe", "obj_complex_pot_use_explosivesrecipe", nullptr,
       "assets/levels/level3/rm_agonianhome/audio/aud_photo", &inventory4::anim_explosivesrecipe,
       &inventory4::explosivesrecipe_inv, &inventory4::explosivesrecipe_end},
      {"use_wick", "pot", "inv_wick", "obj_complex_pot_use_wick", "use_hornwithgunpowder", kWick.c_str(),
       &inventory4::anim_wick, &inventory4::wick_inv, &inventory4::wick_end},
      {"use_fathersbookkey", "fathersnotebook", "inv_fathersbookkey", "obj_complex_fathersnotebook_use_fathersbookkey",
       nullptr, kKey.c_str(), &inventory4::anim_fathersbookkey, &inventory4::fathersbookkey_inv,
       &inventory4::fathersbookkey_end},
      {"use_lvl4arrow", "lvl4bow", "inv_lvl4arrow", "obj_complex_lvl4bow_use_lvl4arrow", nullptr, kArrow.c_str(),
       &inventory4::anim_lvl4arrow, &inventory4::lvl4arrow_inv, &inventory4::lvl4arrow_end},
      {"use_lvl4rope", "lvl4bow", "inv_lvl4rope", "obj_complex_lvl4bow_use_lvl4rope", "use_lvl4arrow",
       "assets/levels/level2/rm_lvl2square/audio/aud_rope", &inventory4::anim_lvl4rope, &inventory4::lvl4rope_inv,
       &inventory4::lvl4rope_end},
  };
  return kUses;
}

// Compares text, not pointers, and returns the table's own row. A name that is not in the table
// gives nullptr.
const inventory4::UseRow* inventory4::FindUse(const std::string& element) {
  for (const UseRow& u : Uses())
    if (element == u.element) return &u;
  return nullptr;
}

void inventory4::RegisterUse(const UseRow& u) {
  // The hint gets both the part to drop and its place. The empty argument is passed for uses
  // alike, whether or not the row has a `needs`.
  Hint(u.element, "use", u.complex_item, "", u.item, u.place);
  const std::string place = u.place;
  // The handlers outlast this call, so they hold copies of the member pointers and of the place's
  // name. The second one removes the drop place; the state a use leaves behind is split between
  // the row's `inv` and `end`.
  AddUsePhases(
      u.element, Panel(u.complex_item), [this, fn = u.inv] { (this->*fn)(); }, [this, place] { Del(place); },
      [this, fn = u.end] { (this->*fn)(); });
}

// The common path of the plain drops: find the row, test that its turn has come and that the item
// lies over its place, then play it. The recipe does not come this way, because the pot's cover
// may have to open first.
void inventory4::UseAction(const std::string& element) {
  const UseRow* u = FindUse(element);
  // An element without a row ends here silently, without even the wrong-use reaction, so a
  // mistyped name shows as a drop that does nothing.
  if (!u) return;
  bool ready = !u->needs || Done(u->needs);
  // Replaces the `needs` test instead of adding to it. The gears' row has no `needs`, so nothing
  // is lost; a `needs` added to that row would be ignored.
  if (element == "use_lvl4gear") ready = cmn().CheckMultiObject("lvl4gear", 3);
  // A drop too early and a drop beside the place get the same answer. The flatbread laid exactly
  // on its place before the hook is in counts as a wrong use, as its row needs "use_lvl4hook".
  if (!ready || !cmn().ObjIntersectCheck(u->item, u->place)) {
    cmn().WrongApply();
    return;
  }
  // The row's animation gets `completed` from PlayUse and has to pass it on to the step that
  // finishes last; otherwise the use would not reach its end.
  PlayUse(element, Panel(u->complex_item), u->sound,
          [this, fn = u->animate](rt::Callback completed) { (this->*fn)(std::move(completed)); });
}

// ------------------------------------------------------------------------------ use actions

void inventory4::use_fathersbookkey() { UseAction("use_fathersbookkey"); }
void inventory4::use_lvl4arrow() { UseAction("use_lvl4arrow"); }
void inventory4::use_lvl4rope() { UseAction("use_lvl4rope"); }
void inventory4::use_lvl4hook() { UseAction("use_lvl4hook"); }
void inventory4::use_pieceofflatbread() { UseAction("use_pieceofflatbread"); }
void inventory4::use_hornwithgunpowder() { UseAction("use_hornwithgunpowder"); }
void inventory4::use_wick() { UseAction("use_wick"); }
void inventory4::use_lvl4gear() { UseAction("use_lvl4gear"); }
void inventory4::use_portalamulet() { UseAction("use_portalamulet"); }
void inventory4::use_needle() { UseAction("use_needle"); }
void inventory4::use_ironrim() { UseAction("use_ironrim"); }
void inventory4::use_wheelspoke() { UseAction("use_wheelspoke"); }

// Both thread rows name the same item, "inv_thread", so the place has to pick the row before
// UseAction can look it up.
void inventory4::use_thread() {
  // The sieve's place first; a place already used is gone and tests false.
  if (cmn().ObjIntersectCheck("inv_thread", kSieveThreadPlace)) {
    UseAction("use_threadsieve");
  } else {
    // Also taken when the thread lies over neither place: UseAction then repeats the test for the
    // stick, fails it and gives the wrong-use reaction.
    UseAction("use_threadstick");
  }
}

// Does by hand what UseAction does for other parts, in two halves. With the cover open the second
// half follows at once; with it closed, clk_potcover(2) opens the cover and calls the second half
// when the move is over.
void inventory4::use_explosivesrecipe() {
  const std::string element = "use_explosivesrecipe";
  if (!cmn().ObjIntersectCheck("inv_explosivesrecipe", "obj_complex_pot_use_explosivesrecipe")) {
    cmn().WrongApply();
    return;
  }
  // A second drop while the cover moves or the recipe fades is not a second use.
  if (Done(element) || !Begin(element)) return;
  // The bar and the icon change before any movement, so the recipe has already left the bar while
  // the cover is still opening.
  cmn().CallEventHandler(element + "_inv", Panel("pot"));
  if (Done("clk_potcover")) {
    use_explosivesrecipe_end();
  } else {
    clk_potcover(2);
  }
}

// The second half of the recipe's use, reached directly or from the cover's move. The "_inv" step
// has already run in use_explosivesrecipe and must not be repeated here.
void inventory4::use_explosivesrecipe_end() {
  const std::string element = "use_explosivesrecipe";
  cmn().CallEventHandler(element + "_beg", Panel("pot"));
  // Released in the animation's completion below, so anim_explosivesrecipe must pass its callback
  // on or the input would stay locked.
  cmn().Lock(1);
  // FindUse is not tested for nullptr because this element is a fixed row of Uses; renaming the
  // row means renaming it here too.
  cmn().PlayAudio("snd", FindUse(element)->sound);
  anim_explosivesrecipe(Safe([this, element] {
    End(element);
    cmn().Lock(0);
    // The flag is set before the "_end" handler is called, so that handler already sees the recipe
    // as done.
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element + "_end", Panel("pot"));
  }));
}

// Opens the cover once, for either caller. `num` does not change the move, it only decides what
// follows it.
void inventory4::clk_potcover(int num) {
  // Done stops a cover that is already open, Begin one that is still on its way during the 1.5
  // seconds of the move.
  if (Done("clk_potcover") || !Begin("clk_potcover")) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", std::string(kAudio) + "pot/audio/aud_openpot");
  // Three legs of half a second: y goes from -83 to -144 with little change in x, then x runs from
  // -8 to -205, then y comes to 48 beside the pot. anim_wick plays the same points backwards.
  Keys(kCover, rt::Prop::Pos,
       {{0, 2, {kCoverOn[0], kCoverOn[1]}},
        {0.5, 2, {-8, -144}},
        {1, 2, {-205, -140}},
        {1.5, 2, {kCoverAside[0], kCoverAside[1]}}},
       [this, num] {
         // Stays empty for a press on the cover, so nothing follows the opening then.
         rt::Callback then;
         // From the recipe's drop the recipe goes in under the lock still held.
         if (num != 1) then = [this] { use_explosivesrecipe_end(); };
         Clicked("clk_potcover", "pot", std::move(then));
       });
}

// The lasting result of the opening. After the played move the cover already stands aside and
// SetPos changes nothing; in a rebuild this line puts it there. wick_end sets the cover back on
// the pot, so for a finished pot it has to run after this.
void inventory4::potcover_open() {
  InputOn("obj_complex_pot_use_explosivesrecipe");
  if (Exists(kCover)) O(kCover).SetPos(kCoverAside[0], kCoverAside[1]);
  // With its click place gone the opened cover cannot be pressed again.
  Del("obj_complex_pot_clk_potcover");
}

// ------------------------------------------------------------------------------ the finished things

void inventory4::get_loadedbow() { TakeByPress("get_loadedbow", {}, true); }
// The empty list means no second part goes along with the take, and `true` asks for the window to
// close: with the finished thing gone nothing is left to do in it.
void inventory4::get_lvl4fishingrod() { TakeByPress("get_lvl4fishingrod", {}, true); }
void inventory4::get_explosivepot() { TakeByPress("get_explosivepot", {}, true); }
void inventory4::get_portalactivator() { TakeByPress("get_portalactivator", {}, true); }
void inventory4::get_sieve() { TakeByPress("get_sieve", {}, true); }
void inventory4::get_carriagewheel() { TakeByPress("get_carriagewheel", {}, true); }

// Runs at the closing of the window whatever state the item is in, so it sorts out the cases
// itself: a thing already taken by a press, or one whose parts are not all in, is left alone.
void inventory4::TakeFinished(const std::string& element) {
  const TakeRow* t = FindTake(element);
  if (!t || Done(element) || !AllDone(t->needs)) return;
  // The source may still be invisible at this point, and the flight should start from something
  // that can be seen. A row without a source skips this.
  if (t->from) Alpha(t->from, 1);
  TakeLeft({t->element});
}

void inventory4::inv_complex_lvl4bow_close() { TakeFinished("get_loadedbow"); }
void inventory4::inv_complex_lvl4stick_close() { TakeFinished("get_lvl4fishingrod"); }
void inventory4::inv_complex_pot_close() { TakeFinished("get_explosivepot"); }
void inventory4::inv_complex_splitpart_close() { TakeFinished("get_portalactivator"); }
void inventory4::inv_complex_tornsieve_close() { TakeFinished("get_sieve"); }
void inventory4::inv_complex_wheelpart_close() { TakeFinished("get_carriagewheel"); }

// ------------------------------------------------------------------------------ icons and glows

void inventory4::Icon(const std::string& complex_item, int n) {
  const std::string icon = "inv_" + complex_item;
  // Icon("pot", 3) sets the picture ".../inv_complex/inv_pot/inv_pot_3" on the object "inv_pot".
  // If that object does not exist, nothing is set.
  if (Exists(icon)) O(icon).SetPicture(kIcons + complex_item + "/inv_" + complex_item + "_" + std::to_string(n));
}

// The callers pass the take of a part that is still to go in, such as "get_wick" after the powder,
// so the glow on the icon depends on that part.
void inventory4::DarkUnless(const std::string& complex_item, const std::string& element) {
  GlowOffUnless("inv_" + complex_item + "_star_light", element);
}

// ------------------------------------------------------------------------------ animations

void inventory4::anim_lvl4arrow(rt::Callback completed) {
  // The two strings cross over in the same half second. `completed` goes to one of the fades only;
  // given to both it would finish the use twice.
  Fade("spr_complex_lvl4bow_string_2", 0, 1, 0.5, std::move(completed));
  Fade("spr_complex_lvl4bow_string_1", 1, 0, 0.5);
}

void inventory4::anim_lvl4rope(rt::Callback completed) {
  Fade("spr_complex_lvl4bow_rope_sh", 0, 1, 0.5);
  Fade("spr_complex_lvl4bow_rope", 0, 1, 0.5, std::move(completed));
}

void inventory4::anim_threadstick(rt::Callback completed) {
  Fade("spr_complex_lvl4stick_thread", 0, 1, 0.3, std::move(completed));
}

void inventory4::anim_lvl4hook(rt::Callback completed) {
  Fade("spr_complex_lvl4stick_hook", 0, 1, 0.3, std::move(completed));
}

void inventory4::anim_pieceofflatbread(rt::Callback completed) {
  Fade("spr_complex_lvl4stick_bread", 0, 1, 0.3, std::move(completed));
}

void inventory4::anim_explosivesrecipe(rt::Callback completed) {
  Fade("spr_complex_pot_recipe", 0, 1, 0.3, std::move(completed));
  Fade("spr_complex_pot_recipe_sh", 0, 1, 0.3);
}

void inventory4::anim_hornwithgunpowder(rt::Callback completed) {
  // The still pot is hidden while the pouring animation stands in for it; hornwithgunpowder_end
  // shows it again and deletes the animation.
  Alpha("spr_complex_pot_explosivepot", 0);
  PlayOnce("anm_complex_pot_use_gunpowder", std::move(completed));
}

void inventory4::anim_wick(rt::Callback completed) {
  Fade("spr_complex_pot_wick_sh", 0, 1, 0.3);
  // The use is not over with the wick's fade: `completed` travels on into the cover's move, so the
  // end comes after 0.3 + 1.5 = 1.8 seconds.
  Fade("spr_complex_pot_wick", 0, 1, 0.3, [this, completed = std::move(completed)] {
    // The cover goes back on the pot.
    Keys(kCover, rt::Prop::Pos,
         {{0, 2, {kCoverAside[0], kCoverAside[1]}},
          {0.5, 2, {-205, -140}},
          {1, 2, {-8, -144}},
          {1.5, 2, {kCoverOn[0], kCoverOn[1]}}},
         completed);
  });
}

void inventory4::anim_lvl4gear(rt::Callback completed) {
  Fade("spr_complex_splitpart_gears", 0, 1, 0.3, std::move(completed));
}

void inventory4::anim_portalamulet(rt::Callback completed) {
  Fade("spr_complex_splitpart_cover", 0, 1, 0.3, std::move(completed));
}

void inventory4::anim_needle(rt::Callback completed) {
  // The needle's own flag tells nothing here, the thread's does. Without the thread the needle
  // just appears and waits.
  if (!Done("use_threadsieve")) {
    Fade(kNeedle1, 0, 1, 0.3, std::move(completed));
    return;
  }
  // The last two keys have the same value: the needle fades in by 0.3 and then rests until 0.6, so
  // it can be seen before the sewing starts.
  Keys(kNeedle2, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}},
       [this, completed = std::move(completed)] { Sewing(completed); });
}

void inventory4::anim_threadsieve(rt::Callback completed) {
  // The counterpart of anim_needle: without the needle the thread only appears.
  if (!Done("use_needle")) {
    Fade("spr_complex_tornsieve_thread", 0, 1, 0.3, std::move(completed));
    return;
  }
  // The thread comes first, and only then does the waiting needle change into needle 2. The sewing
  // starts about 0.3 + 0.6 = 0.9 seconds after the animation begins.
  Fade("spr_complex_tornsieve_thread", 0, 1, 0.3, [this, completed = std::move(completed)] {
    Fade(kNeedle1, 1, 0, 0.3);
    Keys(kNeedle2, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}},
         [this, completed] { Sewing(completed); });
  });
}

// The last stage for both orders of needle and thread. `completed` hangs on the sewing, so the
// second part's use ends when the sewing has been played.
void inventory4::Sewing(rt::Callback completed) {
  cmn().PlayAudio("snd", std::string(kAudio) + "tornsieve/audio/aud_sewing");
  // The sewing animation takes the place of these two objects, so they are made invisible first.
  // Deleting them is left to SieveSewn.
  Alpha(kSieveTouch, 0);
  Alpha(kNeedle2, 0);
  PlayOnce(kSewing, std::move(completed));
}

void inventory4::anim_ironrim(rt::Callback completed) {
  Fade("spr_complex_wheelpart_ironrim", 0, 1, 0.3, std::move(completed));
}

void inventory4::anim_wheelspoke(rt::Callback completed) {
  Fade("spr_complex_wheelpart_spokes", 0, 1, 0.3, std::move(completed));
}

// ------------------------------------------------------------------------------ _inv handlers

void inventory4::fathersbookkey_inv() { RemoveItem("inv_fathersbookkey"); }

void inventory4::lvl4arrow_inv() {
  RemoveItem("inv_lvl4arrow");
  Icon("lvl4bow", 2);
  DarkUnless("lvl4bow", "get_lvl4rope");
}

// The last part of the bow: no further part is awaited, so neither the icon nor its glow is
// touched here.
void inventory4::lvl4rope_inv() { RemoveItem("inv_lvl4rope"); }

void inventory4::threadstick_inv() {
  // The thread stays in the bar until it has gone into both items.
  if (Done("use_threadsieve")) RemoveItem("inv_thread");
  Icon("lvl4stick", 2);
  DarkUnless("lvl4stick", "get_lvl4hook");
}

void inventory4::lvl4hook_inv() {
  RemoveItem("inv_lvl4hook");
  Icon("lvl4stick", 3);
  DarkUnless("lvl4stick", "get_pieceofflatbread");
}

void inventory4::pieceofflatbread_inv() { RemoveItem("inv_pieceofflatbread"); }

void inventory4::explosivesrecipe_inv() {
  RemoveItem("inv_explosivesrecipe");
  Icon("pot", 2);
  // From here the glow follows the next part in the pot's fixed order: the powder after the
  // recipe, the wick after the powder.
  DarkUnless("pot", "get_hornwithgunpowder");
}

void inventory4::hornwithgunpowder_inv() {
  RemoveItem("inv_hornwithgunpowder");
  Icon("pot", 3);
  DarkUnless("pot", "get_wick");
}

void inventory4::wick_inv() {
  RemoveItem("inv_wick");
  // No glow step, as the wick is the pot's last part.
  Icon("pot", 4);
}

void inventory4::lvl4gear_inv() {
  // The one item holds the three gears.
  RemoveItem("inv_lvl4gear");
  Icon("splitpart", 2);
  DarkUnless("splitpart", "get_portalamulet");
}

void inventory4::portalamulet_inv() {
  RemoveItem("inv_portalamulet");
  if (!cmn().CheckMultiObject("lvl4gear", 3)) Alpha("inv_splitpart_star_light", 0);
}

void inventory4::needle_inv() {
  RemoveItem("inv_needle");
  // The sieve takes its two parts in either order, so each handler asks about the other one.
  // Neither changes the icon's picture.
  DarkUnless("tornsieve", "get_thread");
}

void inventory4::threadsieve_inv() {
  // The counterpart of threadstick_inv. If the thread goes into the sieve first, the stick's flag
  // is not set and the thread stays; the later use on the stick finds the sieve's flag and removes
  // it.
  if (Done("use_threadstick")) RemoveItem("inv_thread");
  DarkUnless("tornsieve", "get_needle");
}

// The wheel part's icon shows the first part that went in. Live, the other part's flag tells; a
// replay finds both flags done, so the icon still bare decides and the first replayed part shows.
void inventory4::ironrim_inv() {
  RemoveItem("inv_ironrim");
  DarkUnless("wheelpart", "get_wheelspoke");
  // The bare picture has no number: ".../inv_wheelpart/inv_wheelpart", against "..._2" and "..._3"
  // from Icon. It is read before Icon can change it.
  const bool bare = Exists(kWheelIcon) && O(kWheelIcon).Picture() == std::string(kIcons) + "wheelpart/inv_wheelpart";
  // Played live with the rim first, the spokes are not done and picture 2 is set. The spokes then
  // find the rim done and the icon no longer bare, and leave picture 2.
  if (!Done("use_wheelspoke") || bare) Icon("wheelpart", 2);
}

void inventory4::wheelspoke_inv() {
  RemoveItem("inv_wheelspoke");
  DarkUnless("wheelpart", "get_ironrim");
  const bool bare = Exists(kWheelIcon) && O(kWheelIcon).Picture() == std::string(kIcons) + "wheelpart/inv_wheelpart";
  // The same rule from the other side: spokes first set picture 3, and the rim that follows leaves
  // it.
  if (!Done("use_ironrim") || bare) Icon("wheelpart", 3);
}

// ------------------------------------------------------------------------------ _end handlers

void inventory4::lvl4arrow_end() {
  // These are the values the fades end on. Setting them again costs nothing after a played use and
  // gives the right look when no animation ran.
  Alpha("spr_complex_lvl4bow_string_2", 1);
  Alpha("spr_complex_lvl4bow_string_1", 0);
  // The end of one part switches on the place of the next, which keeps the assembly in order; the
  // last part switches on the finished thing instead.
  InputOn("obj_complex_lvl4bow_use_lvl4rope");
}

void inventory4::lvl4rope_end() {
  Alpha("spr_complex_lvl4bow_rope", 1);
  Alpha("spr_complex_lvl4bow_rope_sh", 1);
  InputOn("obj_complex_lvl4bow_loadedbow");
}

void inventory4::threadstick_end() {
  Alpha("spr_complex_lvl4stick_thread", 1);
  InputOn("obj_complex_lvl4stick_use_lvl4hook");
}

void inventory4::lvl4hook_end() {
  Alpha("spr_complex_lvl4stick_hook", 1);
  InputOn("obj_complex_lvl4stick_use_pieceofflatbread");
}

void inventory4::pieceofflatbread_end() {
  Alpha("spr_complex_lvl4stick_bread", 1);
  // The flatbread is the stick's last part, so the input goes to the finished rod itself.
  InputOn("spr_complex_lvl4stick_lvl4fishingrod");
}

void inventory4::explosivesrecipe_end() {
  InputOn("obj_complex_pot_use_hornwithgunpowder");
  Alpha("spr_complex_pot_recipe_sh", 1);
  Alpha("spr_complex_pot_recipe", 1);
}

void inventory4::hornwithgunpowder_end() {
  InputOn("obj_complex_pot_use_wick");
  Alpha("spr_complex_pot_gunpowder", 1);
  // Undoes the hiding at the start of anim_hornwithgunpowder. Without it the pot would be missing
  // once the animation is deleted below.
  Alpha("spr_complex_pot_explosivepot", 1);
  Del("anm_complex_pot_use_gunpowder");
}

void inventory4::wick_end() {
  InputOn("spr_complex_pot_explosivepot");
  Alpha("spr_complex_pot_wick", 1);
  Alpha("spr_complex_pot_wick_sh", 1);
  // The same point where the cover's closing move ends. In a rebuild no move is played, and this
  // line brings the cover back from where potcover_open put it.
  if (Exists(kCover)) O(kCover).SetPos(kCoverOn[0], kCoverOn[1]);
}

void inventory4::lvl4gear_end() {
  Alpha("spr_complex_splitpart_gears", 1);
  InputOn("obj_complex_splitpart_use_portalamulet");
}

void inventory4::portalamulet_end() {
  Alpha("spr_complex_splitpart_cover", 1);
  // The amulet closes the split part, so the finished activator can now be pressed.
  InputOn("spr_complex_splitpart_portalactivator");
}

// When both parts are already done, a rebuild comes here from needle_end and again from
// threadsieve_end, so every step has to bear being repeated.
void inventory4::SieveSewn() {
  Alpha("spr_complex_tornsieve_sieve", 1);
  InputOn("spr_complex_tornsieve_sieve");
  Alpha("spr_complex_tornsieve_fixed", 1);
  // Sewing hides this needle too, but a rebuild does not play Sewing.
  Alpha(kNeedle2, 0);
  for (const char* n : {kNeedle1, kSieveTouch, kSewing}) Del(n);
}

void inventory4::needle_end() {
  // Needle last: the sieve is finished. Needle first: it stays visible as needle 1 until the
  // thread comes.
  if (Done("use_threadsieve")) SieveSewn();
  else Alpha(kNeedle1, 1);
}

void inventory4::threadsieve_end() {
  Alpha("spr_complex_tornsieve_thread", 1);
  // With the needle still missing, the visible thread is the whole end state and the finished
  // sieve gets no input.
  if (Done("use_needle")) SieveSewn();
}

void inventory4::ironrim_end() {
  Alpha("spr_complex_wheelpart_ironrim", 1);
  // The parts go in either order, so both handlers make this test and the one that runs second
  // makes the finished wheel pressable.
  if (Done("use_wheelspoke")) InputOn("spr_complex_wheelpart_carriagewheel");
}

void inventory4::wheelspoke_end() {
  Alpha("spr_complex_wheelpart_spokes", 1);
  // With the rim in first, ironrim_end found no spokes and left the wheel without input; this line
  // then switches it on.
  if (Done("use_ironrim")) InputOn("spr_complex_wheelpart_carriagewheel");
}

}  // namespace game
