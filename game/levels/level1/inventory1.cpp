/*
 * Drives the ingredient drops and product takes of the chapter's complex items from two static
 * tables, one row per drop and one per take. The named entry points that Bind publishes are thin:
 * they pass an element name to UseAction or TakeAction, which look up its row and do the work. A
 * drop plays its animation and goes through three phases (inv, beg, end), while a take marks
 * itself done and then calls its handler. Both paths share one kind of state, the done flags, so
 * element names must be spelled the same in the tables, in Bind and in each Done call. The camera
 * does not fit the tables and is registered by hand inside Init.
 */
#include "game/levels/level1/inventory1.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/inv_complex/";
// The item folder and the file name are joined around "/audio/": Sound("inv_holeybasket",
// "aud_xx_basket") gives "assets/levels/level1/inv_complex/inv_holeybasket/audio/aud_xx_basket".
std::string Sound(const std::string& item, const std::string& file) { return kAudio + item + "/audio/" + file; }
}  // namespace

// ------------------------------------------------------------------------------ tables

const std::vector<inventory1::UseStep>& inventory1::UseSteps() {
  // Row fields follow the order of UseStep, so a swapped pair of strings or of phase handlers
  // still compiles. The hook is the one row with a blocker: it needs the fishing line on the rod
  // first. The gnome's head and strawberry have none and can be dropped in either order.
  static const std::vector<UseStep> kUses = {
      {"use_clip", "inv_clip", "obj_complex_cosmeticsbag_use_clip",
       "assets/levels/level1/inv_complex/inv_cosmeticsbag/audio/aud_pin", nullptr, &inventory1::anim_clip,
       &inventory1::clip_inv, &inventory1::clip_beg, &inventory1::clip_end},
      {"use_gnomeshead", "inv_gnomeshead", "obj_complex_brokengnome_use_gnomeshead",
       "assets/levels/level1/inv_complex/inv_brokengnome/audio/aud_gnomhead", nullptr, &inventory1::anim_gnomeshead,
       &inventory1::gnomeshead_inv, &inventory1::gnomeshead_beg, &inventory1::gnomeshead_end},
      {"use_strawberry", "inv_strawberry", "obj_complex_brokengnome_use_strawberry",
       "assets/levels/level1/inv_complex/inv_brokengnome/audio/aud_gnomhead", nullptr, &inventory1::anim_strawberry,
       &inventory1::strawberry_inv, &inventory1::strawberry_beg, &inventory1::strawberry_end},
      {"use_fishingline", "inv_fishingline", "obj_complex_brokenfishingrod_use_fishingline",
       "assets/levels/level1/inv_complex/inv_brokenfishingrod/audio/aud_fishingline", nullptr,
       &inventory1::anim_fishingline, &inventory1::fishingline_inv, &inventory1::fishingline_beg,
       &inventory1::fishingline_end},
      {"use_hook", "inv_hook", "obj_complex_brokenfishingrod_use_hook",
       "assets/levels/level1/inv_complex/inv_brokenfishingrod/audio/aud_hook", "use_fishingline",
       &inventory1::anim_hook, &inventory1::hook_inv, &inventory1::hook_beg, &inventory1::hook_end},
      {"use_bars", "inv_bars", "obj_complex_holeybasket_use_bars",
       "assets/levels/level1/inv_complex/inv_holeybasket/audio/aud_twigs", nullptr, &inventory1::anim_bars,
       &inventory1::bars_inv, &inventory1::bars_beg, &inventory1::bars_end},
      {"use_lemon", "inv_lemon", "obj_complex_mysteriouspaper_use_lemon",
       "assets/levels/level1/inv_complex/inv_mysteriouspaper/audio/aud_lemon", nullptr, &inventory1::anim_lemon,
       &inventory1::lemon_inv, &inventory1::lemon_beg, &inventory1::lemon_end},
      {"use_berries", "inv_berries", "obj_complex_slingshot_use_berries",
       "assets/levels/level1/inv_complex/inv_slingshot/audio/aud_berries", nullptr, &inventory1::anim_berries,
       &inventory1::berries_inv, &inventory1::berries_beg, &inventory1::berries_end},
  };
  // The table is a function-local static, built at the first call and kept until the program ends,
  // so pointers and references to its rows stay valid.
  return kUses;
}

const std::vector<inventory1::TakeStep>& inventory1::TakeSteps() {
  // The names in the braces are elements of UseSteps and are passed to Done as they stand; a
  // misspelt one would keep the product from ever becoming ready. Where the fourth field is set,
  // it names the same picture that the take handler gives to AddItem.
  static const std::vector<TakeStep> kTakes = {
      {"get_diamondring",
       "cosmeticsbag",
       "spr_complex_cosmeticsbag_diamondring",
       nullptr,
       {"use_clip"},
       &inventory1::took_diamondring},
      {"get_gardengnome",
       "brokengnome",
       "spr_complex_brokengnome_gardengnome",
       "spr_complex_brokengnome_inv_gnome",
       {"use_gnomeshead", "use_strawberry"},
       &inventory1::took_gardengnome},
      {"get_fishingrod",
       "brokenfishingrod",
       "gfx_complex_brokenfishingrod_fishingrod",
       nullptr,
       {"use_fishingline", "use_hook"},
       &inventory1::took_fishingrod},
      {"get_catsbasket",
       "holeybasket",
       "spr_complex_holeybasket_catsbasket",
       "spr_complex_holeybasket_catsbasket_fly",
       {"use_bars"},
       &inventory1::took_catsbasket},
      {"get_paperwithhint",
       "mysteriouspaper",
       "spr_complex_mysteriouspaper_paperwithhint",
       "spr_complex_mysteriouspaper_paperwithhint",
       {"use_lemon"},
       &inventory1::took_paperwithhint},
      {"get_slingshot2",
       "slingshot",
       "spr_complex_slingshot_slingshot2",
       nullptr,
       {"use_berries"},
       &inventory1::took_slingshot2},
  };
  return kTakes;
}

// A linear search by text, since element is a std::string and the comparison with the row's char
// pointer compares contents.
const inventory1::UseStep* inventory1::FindUse(const std::string& element) const {
  for (const UseStep& u : UseSteps())
    if (element == u.element) return &u;
  // Null means the name has no row; UseAction then returns without even a wrong-drop reaction.
  return nullptr;
}

// The camera's get_wire has no row here, so it must not be sent through TakeAction, which would
// ignore it.
const inventory1::TakeStep* inventory1::FindTake(const std::string& element) const {
  for (const TakeStep& t : TakeSteps())
    if (element == t.element) return &t;
  return nullptr;
}

// ------------------------------------------------------------------------------ Init

void inventory1::RegisterTake(const TakeStep& t) {
  // The hint and the handler are registered under the same element name, the one TakeAction later
  // uses to raise the event.
  Hint(t.element, "get", t.complex_item, t.get_obj);
  // The member pointer is copied into the closure, so the callback does not depend on the
  // reference t outliving this call.
  cmn().AddSubscriber(t.element, Safe([this, fn = t.handler] { (this->*fn)(); }));
}

// Derives everything from the row: the panel comes from the target's name, so a new drop needs a
// target name that PanelOf can resolve.
void inventory1::RegisterUse(const UseStep& u) {
  const std::string panel = PanelOf(u.target);
  // Hint takes the short item name, like the "camera" passed by hand in Init, so the panel prefix
  // is cut off. substr throws std::out_of_range if the panel name is shorter than the prefix.
  Hint(u.element, "use", panel.substr(std::string(kPanelPrefix).size()), "", u.item, u.target);
  const std::string e = u.element;
  // Turns a member pointer into a callable with no arguments. The inner lambda holds its own
  // copies of this and fn, so it stays usable after run goes out of scope.
  auto run = [this](void (inventory1::*fn)()) { return [this, fn] { (this->*fn)(); }; };
  AddUsePhases(e, panel, run(u.inv), run(u.beg), run(u.end));
}

void inventory1::Init() {
  // The popup and video set-up is skipped when common_impl is absent; the registrations below do
  // not depend on it.
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->Port().InventoryPopupInit(kItemsHub);
    impl->Port().VideoResizeInRoom("inventory1");
  }
  const std::vector<TakeStep>& takes = TakeSteps();
  const std::vector<UseStep>& uses = UseSteps();
  // The first row is registered apart from the loop to put the camera's wire second in the
  // registration order. A new row placed at the head of the table would therefore move in front of
  // the wire.
  RegisterTake(takes[0]);
  Hint("get_wire", "get", "camera", "spr_complex_camera_wire");
  cmn().AddSubscriber("get_wire", Safe([this] { took_wire(); }));
  // Starts at 1 because row 0 is already registered; starting at 0 would subscribe its handler
  // twice.
  for (size_t i = 1; i < takes.size(); ++i) RegisterTake(takes[i]);
  // The same split as for the takes: clip first, then the camera's battery, then the remaining
  // rows.
  RegisterUse(uses[0]);
  {
    Hint("use_battery", "use", "camera", "", "inv_battery", "obj_complex_camera_use_battery");
    // The battery gives its panel directly and binds its three phases by hand, because its action
    // runs through use_battery and not through UseAction.
    AddUsePhases(
        "use_battery", kCameraPanel, [this] { battery_inv(); }, [this] { battery_beg(); }, [this] { battery_end(); });
  }
  for (size_t i = 1; i < uses.size(); ++i) RegisterUse(uses[i]);
  RegisterCamera();
}

// Maps the names used from outside to methods. Names and methods differ in a few places:
// GotoRoomMDown leads to hodiary_down and ShowComplexItem to ShowComplexItemOf.
void inventory1::Bind(rt::Bindings& b) {
  b.Add("use_clip", &inventory1::use_clip);
  b.Add("use_gnomeshead", &inventory1::use_gnomeshead);
  b.Add("use_strawberry", &inventory1::use_strawberry);
  b.Add("use_fishingline", &inventory1::use_fishingline);
  b.Add("use_hook", &inventory1::use_hook);
  b.Add("use_bars", &inventory1::use_bars);
  b.Add("use_lemon", &inventory1::use_lemon);
  b.Add("use_berries", &inventory1::use_berries);
  b.Add("get_diamondring", &inventory1::get_diamondring);
  b.Add("get_gardengnome", &inventory1::get_gardengnome);
  b.Add("get_fishingrod", &inventory1::get_fishingrod);
  b.Add("get_catsbasket", &inventory1::get_catsbasket);
  b.Add("get_paperwithhint", &inventory1::get_paperwithhint);
  b.Add("get_slingshot2", &inventory1::get_slingshot2);
  b.Add("inv_complex_cosmeticsbag_close", &inventory1::inv_complex_cosmeticsbag_close);
  b.Add("inv_complex_brokengnome_close", &inventory1::inv_complex_brokengnome_close);
  b.Add("inv_complex_brokenfishingrod_close", &inventory1::inv_complex_brokenfishingrod_close);
  b.Add("inv_complex_holeybasket_close", &inventory1::inv_complex_holeybasket_close);
  b.Add("inv_complex_mysteriouspaper_close", &inventory1::inv_complex_mysteriouspaper_close);
  b.Add("inv_complex_slingshot_close", &inventory1::inv_complex_slingshot_close);
  b.Add("inv_complex_camera_close", &inventory1::inv_complex_camera_close);
  b.Add("touch_cosmeticsbag", &inventory1::touch_cosmeticsbag);
  b.Add("touch_holeybasket", &inventory1::touch_holeybasket);
  b.Add("touch_brokenfishingrod", &inventory1::touch_brokenfishingrod);
  b.Add("open_cosmeticsbag", &inventory1::open_cosmeticsbag);
  b.Add("opn_hobalcony", &inventory1::opn_hobalcony);
  b.Add("GotoRoomMDown", &inventory1::hodiary_down);
  b.Add("ShowComplexItem", &inventory1::ShowComplexItemOf);
  // The two camera clicks are bound through wrappers without parameters that pass 1, the mode in
  // which a step stands alone and releases the input lock itself.
  b.Add("clk_battery", &inventory1::clk_battery_click);
  b.Add("clk_batteryout", &inventory1::clk_batteryout_click);
  b.Add("use_battery", &inventory1::use_battery);
  b.Add("get_wire", &inventory1::get_wire);
}

// ------------------------------------------------------------------------------ use action

void inventory1::UseAction(const std::string& element) {
  const UseStep* u = FindUse(element);
  if (!u) return;
  // A row without a blocker is ready at once. For use_hook this is false until use_fishingline is
  // done.
  const bool ready = !u->blocker || Done(u->blocker);
  // A blocked drop and a drop that misses the target get the same reaction. With the hook dropped
  // too early, ready is false and the overlap check is not even made.
  if (!ready || !cmn().ObjIntersectCheck(u->item, u->target)) {
    cmn().WrongApply();
    return;
  }
  // The row's animation is handed over as a function that receives completed. An animation must
  // call it on every path, also when its scene object is missing, or the use has no end.
  PlayUse(element, PanelOf(u->target), u->sound,
          [this, fn = u->animate](rt::Callback completed) { (this->*fn)(std::move(completed)); });
}

// These wrappers exist because Bind needs a separate method per name; the string must equal the
// element of a row in UseSteps.
void inventory1::use_clip() { UseAction("use_clip"); }
void inventory1::use_gnomeshead() { UseAction("use_gnomeshead"); }
void inventory1::use_strawberry() { UseAction("use_strawberry"); }
void inventory1::use_fishingline() { UseAction("use_fishingline"); }
void inventory1::use_hook() { UseAction("use_hook"); }
void inventory1::use_bars() { UseAction("use_bars"); }
void inventory1::use_lemon() { UseAction("use_lemon"); }
void inventory1::use_berries() { UseAction("use_berries"); }

// Two stages: the clip appears first, and when that fade ends the closed bag fades out while the
// open one fades in.
void inventory1::anim_clip(rt::Callback completed) {
  Fade(
      "spr_complex_cosmeticsbag_clip", 0, 1, 0.3,
      [this, completed] {
        Fade("anm_complex_cosmeticsbag_bag_touch", 1, 0, 0.5);
        // Only one of the two parallel fades carries completed, so it is called once. Both last
        // 0.5, so the closed bag is due to be gone by then too.
        Fade("obj_complex_cosmeticsbag_bag_open", 0, 1, 0.5, completed);
      },
      0.6);
}

// The shadow and the head fade in together over the same 0.5; the callback hangs on the head
// alone, so completion is reported once.
void inventory1::anim_gnomeshead(rt::Callback completed) {
  Fade("spr_complex_brokengnome_gardengnome_head_sh", 0, 1, 0.5);
  Fade("spr_complex_brokengnome_gardengnome_head", 0, 1, 0.5, completed);
}

void inventory1::anim_strawberry(rt::Callback completed) {
  Fade("spr_complex_brokengnome_gardengnome_strawberry_sh", 0, 1, 0.5);
  Fade("spr_complex_brokengnome_gardengnome_strawberry", 0, 1, 0.5, completed);
}

// Shows the loose line for a moment. The pictures are reset before completed is called, so
// anything the end phase sets afterwards is not overwritten.
void inventory1::anim_fishingline(rt::Callback completed) {
  Fade("spr_complex_brokenfishingrod_fishing_line_1", 0, 1, 0.3);
  // Both line pictures go back to 0 once the action completes; the end phase shows the rod.
  Fade("spr_complex_brokenfishingrod_fishing_line", 0, 1, 0.3, [this, completed] {
    Alpha("spr_complex_brokenfishingrod_fishing_line", 0);
    Alpha("spr_complex_brokenfishingrod_fishing_line_1", 0);
    completed();
  });
}

// The loose line fades out while the strung line and the hook fade in, all over 0.3, so the change
// reads as one movement and the last fade reports its end.
void inventory1::anim_hook(rt::Callback completed) {
  Fade("spr_complex_brokenfishingrod_fishing_line_2", 0, 1, 0.3);
  Fade("spr_complex_brokenfishingrod_hook", 0, 1, 0.3);
  Fade("spr_complex_brokenfishingrod_fishing_line_1", 1, 0, 0.3, completed);
}

void inventory1::anim_bars(rt::Callback completed) {
  const std::string anim = "anm_complex_holeybasket_use_twigs";
  // Without the animation in the scene the use completes at once, so the item can still be
  // finished.
  if (!R().scene().Exists(anim)) return completed();
  // The object has to be shown and activated before the sequence runs on it.
  O(anim).SetVisible(true).SetActive(true);
  R().clock().PlaySequence(anim, "", false, Safe(std::move(completed)));
}

void inventory1::anim_lemon(rt::Callback completed) {
  const std::string anim = "anm_complex_mysteriouspaper_use_lemon";
  // The same fallback as for the basket: no animation means immediate completion.
  if (!R().scene().Exists(anim)) return completed();
  R().clock().PlaySequence(anim, "", false, Safe(std::move(completed)));
}

void inventory1::anim_berries(rt::Callback completed) { Fade("spr_complex_slingshot_berries", 0, 1, 0.5, completed); }

// ------------------------------------------------------------------------------ phase handlers

void inventory1::clip_inv() { RemoveItem("inv_clip"); }
void inventory1::clip_beg() { Del("obj_complex_cosmeticsbag_use_clip"); }
// Sets the final look outright and does not rely on the fades of anim_clip, because the phase
// handlers also rebuild the item after a load, when no animation has run.
void inventory1::clip_end() {
  InputOn("obj_complex_cosmeticsbag_bag_open");
  Alpha("obj_complex_cosmeticsbag_bag_open", 1);
  // The closed bag is removed only now, since anim_clip still fades it out before the end phase.
  Del("anm_complex_cosmeticsbag_bag_touch");
}

void inventory1::gnomeshead_inv() {
  RemoveItem("inv_gnomeshead");
  GlowOffUnless("inv_brokengnome_star_light", "get_strawberry");
}
void inventory1::gnomeshead_beg() { Del("obj_complex_brokengnome_use_gnomeshead"); }
void inventory1::gnomeshead_end() {
  // The gnome can be pressed only when both parts are in. If the head comes first, use_strawberry
  // is not done and nothing opens here; strawberry_end later finds use_gnomeshead done and opens
  // it. Both handlers need the check because either part may come last.
  if (Done("use_strawberry")) InputOn("spr_complex_brokengnome_gardengnome");
  Alpha("spr_complex_brokengnome_gardengnome_head", 1);
  Alpha("spr_complex_brokengnome_gardengnome_head_sh", 1);
}

void inventory1::strawberry_inv() {
  RemoveItem("inv_strawberry");
  GlowOffUnless("inv_brokengnome_star_light", "get_gnomeshead");
}
void inventory1::strawberry_beg() { Del("obj_complex_brokengnome_use_strawberry"); }
void inventory1::strawberry_end() {
  // The mirror of the check in gnomeshead_end, matching the two names in ready_when of
  // get_gardengnome.
  if (Done("use_gnomeshead")) InputOn("spr_complex_brokengnome_gardengnome");
  Alpha("spr_complex_brokengnome_gardengnome_strawberry", 1);
  Alpha("spr_complex_brokengnome_gardengnome_strawberry_sh", 1);
}

void inventory1::fishingline_inv() {
  RemoveItem("inv_fishingline");
  GlowOffUnless("inv_brokenfishingrod_star_light", "get_hook");
}
void inventory1::fishingline_beg() { Del("obj_complex_brokenfishingrod_use_fishingline"); }
void inventory1::fishingline_end() {
  Del("anm_complex_brokenfishingrod_fishingrod");
  // The hook's target starts to take input here, in step with the blocker that makes UseAction
  // refuse the hook before the line is done.
  InputOn("obj_complex_brokenfishingrod_use_hook");
  // The rod's second look shows and now answers the press with the hook's reminder.
  Alpha("anm_complex_brokenfishingrod_fishingrod_2", 1);
  InputOn("anm_complex_brokenfishingrod_fishingrod_2");
  Alpha("spr_complex_brokenfishingrod_rod_part", 1);
}

void inventory1::hook_inv() { RemoveItem("inv_hook"); }
// The rod's second look is deleted and the plain rod and line pictures are set to full in the same
// handler, so the rod does not disappear between the two.
void inventory1::hook_beg() {
  Del("obj_complex_brokenfishingrod_use_hook");
  Del("anm_complex_brokenfishingrod_fishingrod_2");
  Alpha("spr_complex_brokenfishingrod_fishingrod", 1);
  Alpha("spr_complex_brokenfishingrod_fishing_line", 1);
}
void inventory1::hook_end() {
  // From here the finished rod can be pressed and taken.
  InputOn("obj_complex_brokenfishingrod_get_fishingrod");
  Alpha("spr_complex_brokenfishingrod_fishing_line_2", 1);
  Alpha("spr_complex_brokenfishingrod_hook", 1);
  Del("spr_complex_brokenfishingrod_fishing_line_1");
}

void inventory1::bars_inv() { RemoveItem("inv_bars"); }
void inventory1::bars_beg() {
  Del("obj_complex_holeybasket_use_bars");
  // The untouched basket goes in the beg phase, unlike the bag's in clip_end, as the twigs
  // animation takes its place.
  Del("anm_complex_holeybasket_basket_touch");
}
void inventory1::bars_end() {
  InputOn("spr_complex_holeybasket_catsbasket");
  const std::string anim = "anm_complex_holeybasket_use_twigs";
  if (!R().scene().Exists(anim)) return;
  // After a load the sequence has not been played, so visibility, activity, alpha and frame are
  // all set here; leaving one out could make the rebuilt basket differ from the one just finished.
  O(anim).SetVisible(true).SetActive(true).SetAlpha(1).SetFrame(348);
}

void inventory1::lemon_inv() { RemoveItem("inv_lemon"); }
void inventory1::lemon_beg() { Del("obj_complex_mysteriouspaper_use_lemon"); }
void inventory1::lemon_end() {
  InputOn("spr_complex_mysteriouspaper_paperwithhint");
  // Puts the paper on a fixed frame of the lemon animation, so the result is the same whether the
  // sequence was played or the state was rebuilt.
  if (R().scene().Exists("anm_complex_mysteriouspaper_use_lemon"))
    O("anm_complex_mysteriouspaper_use_lemon").SetFrame(241);
}

void inventory1::berries_inv() { RemoveItem("inv_berries"); }
void inventory1::berries_beg() { Del("obj_complex_slingshot_use_berries"); }
void inventory1::berries_end() {
  InputOn("spr_complex_slingshot_slingshot2");
  Alpha("spr_complex_slingshot_berries", 1);
}

// ------------------------------------------------------------------------------ taking the product

bool inventory1::ProductReady(const TakeStep& t) const {
  // Every listed step must be done: with only use_gnomeshead done, the loop stops at
  // use_strawberry and the gnome is not ready. An empty list would count as ready.
  for (const char* e : t.ready_when)
    if (!Done(e)) return false;
  return true;
}

void inventory1::TakeAction(const std::string& element, bool close_window) {
  const TakeStep* t = FindTake(element);
  // Only a finished item gives its product, and only once.
  if (!t || !ProductReady(*t) || Done(element)) return;
  // The picture is made visible before the handler runs, because the handler passes it to AddItem
  // as the source of the new inventory item.
  if (t->flight_source_to_show) Alpha(t->flight_source_to_show, 1);
  // The flag is set before the handler and before the window is hidden, so a take that arrives
  // again for the same element, such as from the close handler, stops at the Done check above.
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element, kPanelPrefix + std::string(t->complex_item));
  cmn().PlayAudio("snd", kTakeSound);
  // Close handlers pass false: their window is already closing and must not be told to hide again.
  if (!close_window) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->HideComplexItem();
}

// Closing the window on a finished item also takes the product, so it cannot be left behind
// inside. On an unfinished item, or after the take, TakeAction returns at its first check and the
// close has no effect here.
void inventory1::CloseHandler(const std::string& element) { TakeAction(element, false); }

// A press on the product takes it and hides the window, hence true.
void inventory1::get_diamondring() { TakeAction("get_diamondring", true); }
void inventory1::get_gardengnome() { TakeAction("get_gardengnome", true); }
void inventory1::get_fishingrod() { TakeAction("get_fishingrod", true); }
void inventory1::get_catsbasket() { TakeAction("get_catsbasket", true); }
void inventory1::get_paperwithhint() { TakeAction("get_paperwithhint", true); }
void inventory1::get_slingshot2() { TakeAction("get_slingshot2", true); }

// Each close name is tied to the product of its own item; the camera has a separate version
// because its wire is not in TakeSteps.
void inventory1::inv_complex_cosmeticsbag_close() { CloseHandler("get_diamondring"); }
void inventory1::inv_complex_brokengnome_close() { CloseHandler("get_gardengnome"); }
void inventory1::inv_complex_brokenfishingrod_close() { CloseHandler("get_fishingrod"); }
void inventory1::inv_complex_holeybasket_close() { CloseHandler("get_catsbasket"); }
void inventory1::inv_complex_mysteriouspaper_close() { CloseHandler("get_paperwithhint"); }
void inventory1::inv_complex_slingshot_close() { CloseHandler("get_slingshot2"); }

// The take handlers share one pattern: the complex item leaves the inventory, its product enters,
// and then the leftover scene objects are deleted.
void inventory1::took_diamondring() {
  RemoveItem("inv_cosmeticsbag");
  AddItem("inv_diamondring", "spr_complex_cosmeticsbag_diamondring");
  Del("gfx_complex_cosmeticsbag_diamondring");
}

void inventory1::took_gardengnome() {
  RemoveItem("inv_brokengnome");
  AddItem("inv_gardengnome", "spr_complex_brokengnome_inv_gnome");
  Del("gfx_complex_brokengnome_gardengnome");
  // The gnome in the window can go because AddItem was given a different picture, the one
  // TakeAction has just made visible.
  Del("spr_complex_brokengnome_gardengnome");
}

void inventory1::took_fishingrod() {
  RemoveItem("inv_brokenfishingrod");
  AddItem("inv_fishingrod", "obj_complex_brokenfishingrod_get");
  Del("gfx_complex_brokenfishingrod_fishingrod");
  Del("obj_complex_brokenfishingrod_get_fishingrod");
}

void inventory1::took_catsbasket() {
  RemoveItem("inv_holeybasket");
  AddItem("inv_catsbasket", "spr_complex_holeybasket_catsbasket_fly");
  // Only the standing basket and its animation are deleted; the separate fly picture given to
  // AddItem is left alone.
  Del("spr_complex_holeybasket_catsbasket");
  Del("anm_complex_holeybasket_use_twigs");
}

void inventory1::took_paperwithhint() {
  RemoveItem("inv_mysteriouspaper");
  AddItem("inv_paperwithhint", "spr_complex_mysteriouspaper_paperwithhint");
  // The paper picture itself is not deleted, since it is also the source passed to AddItem.
  Del("anm_complex_mysteriouspaper_use_lemon");
}

void inventory1::took_slingshot2() {
  RemoveItem("inv_slingshot");
  AddItem("inv_slingshot2", "spr_complex_slingshot_slingshot2");
  Del("gfx_complex_slingshot_slingshot2");
}

// ------------------------------------------------------------------------------ reminders

void inventory1::touch_cosmeticsbag() {
  Touch(Sound("inv_cosmeticsbag", "aud_xx_beautician"), "obj_complex_cosmeticsbag_use_clip",
        "anm_complex_cosmeticsbag_bag_touch");
}

void inventory1::touch_holeybasket() {
  Touch(Sound("inv_holeybasket", "aud_xx_basket"), "obj_complex_holeybasket_use_bars",
        "anm_complex_holeybasket_basket_touch");
}

// The rod has two looks with a reminder each. Before use_fishingline the first look asks for the
// line; afterwards fishingline_end has deleted that look, so the reminder must use the second one
// and point to the hook's target.
void inventory1::touch_brokenfishingrod() {
  if (!Done("use_fishingline"))
    Touch(Sound("inv_brokenfishingrod", "aud_xx_fishingrod_1"), "obj_complex_brokenfishingrod_use_fishingline",
          "anm_complex_brokenfishingrod_fishingrod");
  else
    Touch(Sound("inv_brokenfishingrod", "aud_xx_fishingrod_2"), "obj_complex_brokenfishingrod_use_hook",
          "anm_complex_brokenfishingrod_fishingrod_2");
}

// ------------------------------------------------------------------------------ icons

void inventory1::open_cosmeticsbag() {
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl) return;
  impl->ShowComplexItem("cosmeticsbag");
  // The rest belongs to the tutorial and is skipped once tutor_9 is done; the window has been
  // opened by then in either case.
  if (Done("tutor_9")) return;
  InputOn("obj_tutorial_tutor_8", false);
  auto* ui = Mod<interface>("interface");
  if (ui) {
    // The setting is loaded before it is read, and the inventory is closed only if auto-hide is
    // on.
    ui->InventoryAutoHideLoad();
    if (ui->InventoryAutoHideGet()) ui->InventoryClose();
  }
  cmn().TutorialShow("tutor_9", 0, 512, 384);
}

void inventory1::hodiary_down(const rt::Pointer& p) {
  // The gate id comes from the data of the pressed object, so one handler can serve any icon that
  // carries a "gate" entry. An empty id makes the press do nothing.
  const std::string gate = rt::Str(O(p.object).Data("gate"));
  if (!gate.empty()) cmn().GotoRoomMDown(gate);
}

void inventory1::opn_hobalcony() {
  // Read before the subroom is closed below, so the exit recorded is the room shown at the moment
  // of the press.
  const std::string shown = game::GetCurrentRoom(R());
  // From inside the scene itself the diary leads nowhere: the recorded way out stays.
  if (shown == "ho_balcony") {
    R().trace().Line("[ inventory1 ] the diary is already open");
    return;
  }
  common* c = Common();
  if (c && c->IsInSubRoom()) c->CloseSubRoom();
  if (c) {
    // Writes the way back into the record of win_balcony before the transition starts. If the
    // record is missing, only a trace line is written and the scene is entered all the same.
    if (rt::Value* rec = c->ElementRecord("std", "win_balcony")) (*rec)["exitroom"] = shown;
    else R().trace().Line("[ inventory1 ] no record of win_balcony");
  }
  cmn().GotoRoomMUp("street_balcony", "ho_balcony");
}

}  // namespace game
