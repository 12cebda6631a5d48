/*
 * Drives the level 3 inventory items that open in a window of their own, where parts are clicked,
 * other items are applied and new items are taken out. Three static tables describe the takes,
 * uses and clicks; Init turns their rows into event subscriptions, and Bind maps event names to
 * the methods that answer them. A click or use claims its element, plays an animation and is then
 * marked done, and its end handler sets the final picture and switches on the next step. So a
 * click can open a use, a use opens a take, and closing the window collects what was earned but
 * left lying.
 */
#include "game/levels/level3/inventory3.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/level3/rm_sourceoflife/rm_sourceoflife.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/inv_complex/inv_";
// Joins the parts into one path: Sound("mask", "aud_maskstick") gives
// "assets/levels/level3/inv_complex/inv_mask/audio/aud_maskstick".
std::string Sound(const std::string& item, const std::string& file) { return kAudio + item + "/audio/" + file; }

constexpr const char* kBagTouch = "anm_complex_bagofchemicals_touch";
constexpr const char* kMudTouch = "anm_complex_iteminrivermud_mud_touch";
constexpr const char* kMaskTouch = "anm_complex_mask_touch_diamond";
// A prefix, like kKnot below: the knot's number, 1 to 4, is appended to get the real object name.
constexpr const char* kKnotClick = "obj_complex_bedsheets_clk_tiesheets";
constexpr const char* kKnot = "anm_complex_bedsheets_tiedsheets_tie_";
constexpr const char* kTiedSheets = "obj_complex_bedsheets_tiedsheets";
constexpr const char* kGlassesNote = "spr_complex_brokenglasses_note";
constexpr const char* kShardsVideo = "vid_complex_shards_tobottle";
// The frame on which tiesheets4_done leaves the fourth knot's animation standing.
constexpr int kKnotTiedFrame = 400;

// Where the four shards lie once spread: x, y, angle.
struct ShardPlace {
  // x0, y0 is where the shard's move starts and x1, y1 where it ends. The angle is the final one;
  // the turn starts from 0.
  const char* name;
  double x0, y0, x1, y1, angle;
};
// The first row has a special part: clk_shards ends the click with the move of index 0. The end
// positions serve twice, as the last animation key and as the resting place set by shards_done.
constexpr ShardPlace kShards[] = {
    {"spr_complex_shards_1", -13, 35, -92, 129, -0.17},
    {"spr_complex_shards_2", 104, -79, 218, -185, 0.2},
    {"spr_complex_shards_3", -75, -98, -189, 86, 0},
    {"spr_complex_shards_4", 13, -55, 245, -23, 0},
};
}  // namespace

// ------------------------------------------------------------------------------ tables

// In the order Init registers them.
const std::vector<inventory3::TakeRow>& inventory3::Takes() {
  // Each row gives the element, the complex item, the picture taken, the events that must be done
  // first, the item gained, the objects to delete and the sibling takes from the same complex
  // item. The siblings decide when the complex item itself leaves the inventory: with the sun disk
  // taken first, get_hairpin is still open and the item stays; the hairpin then finds get_sundisk
  // done and removes it. Sibling rows therefore have to name each other.
  static const std::vector<TakeRow> kTakes = {
      {"get_potioningredients",
       "bagofchemicals",
       "spr_complex_bagofchemicals_potioningredients",
       {"use_bunchofkeys"},
       "inv_potioningredients",
       {"gfx_complex_bagofchemicals_potioningredients", "spr_complex_bagofchemicals_potioningredients_sh"},
       {"get_clubsamulet"}},
      {"get_clubsamulet",
       "bagofchemicals",
       "spr_complex_bagofchemicals_clubsamulet",
       {"use_bunchofkeys"},
       "inv_clubsamulet",
       {"gfx_complex_bagofchemicals_clubsamulet", "spr_complex_bagofchemicals_clubsamulet_sh"},
       {"get_potioningredients"}},
      {"get_tiedbedsheets",
       "bedsheets",
       "spr_complex_bedsheets_tiedbedsheets",
       {"clk_tiesheets4"},
       "inv_tiedbedsheets",
       {kTiedSheets, "anm_complex_bedsheets_tiedsheets_tie_4"},
       {}},
      {"get_chargedfishdevice",
       "fishdevice",
       "spr_complex_fishdevice_gun",
       {"use_fishdevicecharge"},
       "inv_chargedfishdevice",
       {"gfx_complex_fishdevice_gun"},
       {},
       "obj_complex_fishdevice_gun"},
      {"get_sundisk",
       "iteminrivermud",
       "spr_complex_iteminrivermud_sundisk",
       {"use_silverspoon"},
       "inv_sundisk",
       {"gfx_complex_iteminrivermud_sundisk"},
       {"get_hairpin"}},
      {"get_hairpin",
       "iteminrivermud",
       "spr_complex_iteminrivermud_hairpin",
       {"use_silverspoon"},
       "inv_hairpin",
       {"gfx_complex_iteminrivermud_hairpin"},
       {"get_sundisk"}},
      {"get_jarontape",
       "jar",
       "spr_complex_jar_jarontape",
       {"use_tape"},
       "inv_jarontape",
       {"gfx_complex_jar_jarontape"},
       {}},
      {"get_stickwithhook",
       "lvl3stick2",
       "spr_complex_lvl3stick2_stickwithhook",
       {"use_lvl3wire", "use_lvl3hook"},
       "inv_stickwithhook",
       {"gfx_complex_lvl3stick2_stickwithhook"},
       {}},
      {"get_lvl3stick1",
       "mask",
       "spr_complex_mask_lvl3stick1",
       {"clk_removemaskfromstick"},
       "inv_lvl3stick1",
       {"gfx_complex_mask_lvl3stick1"},
       {"get_diamond"}},
      {"get_diamond",
       "mask",
       "spr_complex_mask_diamond",
       {"use_sharpknifemask"},
       "inv_diamond",
       {"gfx_complex_mask_diamond"},
       {"get_lvl3stick1"}},
      {"get_glasscutter",
       "oldglasscutter",
       "spr_complex_oldglasscutter_glasscutter",
       {"use_diamond"},
       "inv_glasscutter",
       {"gfx_complex_oldglasscutter_glasscutter"},
       {}},
      {"get_sharpknife",
       "paperknife",
       "spr_complex_paperknife_sharpknife",
       {"use_grindingstone"},
       "inv_sharpknife",
       {"gfx_complex_paperknife_sharpknife"},
       {}},
      {"get_mysteryglasses",
       "brokenglasses",
       "spr_complex_brokenglasses_mysteryglasses",
       {"use_lvl3lense"},
       "inv_mysteryglasses",
       {"gfx_complex_brokenglasses_mysteryglasses"},
       {}},
      {"get_goldeneagle2",
       "shards",
       "spr_complex_shards_goldeneagle2",
       {"clk_shards"},
       "inv_goldeneagle2",
       {"gfx_complex_shards_goldeneagle2"},
       {"get_magiccapsule"}},
      {"get_magiccapsule",
       "shards",
       "spr_complex_shards_magiccapsule",
       {"clk_shards2"},
       "inv_magiccapsule",
       {"gfx_complex_shards_magiccapsule"},
       {"get_goldeneagle2"}},
  };
  return kTakes;
}

const std::vector<inventory3::UseRow>& inventory3::Uses() {
  // Each row gives the element, the item dropped, the drop target, the sound, the animation and
  // the end handler, then two optional extras: one run when the item leaves the inventory, one
  // when the use begins. The extras may be null, but the animation and the end handler are called
  // without a check, so a new row must set both.
  static const std::vector<UseRow> kUses = {
      {"use_bunchofkeys", "inv_bunchofkeys", "obj_complex_bagofchemicals_use_bunchofkeys",
       Sound("bagofchemicals", "aud_bunchofkeys"), &inventory3::anim_bunchofkeys, &inventory3::bunchofkeys_end, nullptr,
       nullptr},
      {"use_fishdevicecharge", "inv_fishdevicecharge", "obj_complex_fishdevice_use_fuel",
       Sound("fishdevice", "aud_fishguncharge"), &inventory3::anim_fishdevicecharge, &inventory3::fishdevicecharge_end,
       nullptr, nullptr},
      {"use_silverspoon", "inv_silverspoon", "obj_complex_iteminrivermud_use_silverspoon",
       Sound("iteminrivermud", "aud_silverspoon"), &inventory3::anim_silverspoon, &inventory3::silverspoon_end, nullptr,
       &inventory3::silverspoon_beg},
      // The tape on the jar sounds like the wire on the stick.
      {"use_tape", "inv_tape", "obj_complex_jar_use_tape", Sound("lvl3stick2", "aud_wiretostick"),
       &inventory3::anim_tape, &inventory3::tape_end, nullptr, nullptr},
      {"use_lvl3wire", "inv_lvl3wire", "obj_complex_lvl3stick2_use_lvl3wire", Sound("lvl3stick2", "aud_wiretostick"),
       &inventory3::anim_lvl3wire, &inventory3::lvl3wire_end, &inventory3::lvl3wire_inv, nullptr},
      {"use_lvl3hook", "inv_lvl3hook", "obj_complex_lvl3stick2_use_lvl3hook", Sound("lvl3stick2", "aud_hooktowire"),
       &inventory3::anim_lvl3hook, &inventory3::lvl3hook_end, nullptr, nullptr},
      {"use_diamond", "inv_diamond", "obj_complex_oldglasscutter_use_diamond", Sound("oldglasscutter", "aud_diamond"),
       &inventory3::anim_diamond, &inventory3::diamond_end, nullptr, nullptr},
      {"use_grindingstone", "inv_grindingstone", "obj_complex_paperknife_use_grindingstone",
       Sound("paperknife", "aud_grindingstone"), &inventory3::anim_grindingstone, &inventory3::grindingstone_end,
       nullptr, nullptr},
      {"use_lvl3lense", "inv_lvl3lense", "obj_complex_brokenglasses_use_lvl3lense",
       Sound("brokenglasses", "aud_newlens"), &inventory3::anim_lvl3lense, &inventory3::lvl3lense_end, nullptr,
       nullptr},
  };
  return kUses;
}

const std::vector<inventory3::ClickRow>& inventory3::Clicks() {
  // The last column is the handler that sets the scene once the click is done. A null there tells
  // RegisterClickRow to subscribe separate beginning and end handlers.
  static const std::vector<ClickRow> kClicks = {
      {"clk_tiesheets1", "bedsheets", "obj_complex_bedsheets_clk_tiesheets1", &inventory3::tiesheets1_done},
      {"clk_tiesheets2", "bedsheets", "obj_complex_bedsheets_clk_tiesheets2", &inventory3::tiesheets2_done},
      {"clk_tiesheets3", "bedsheets", "obj_complex_bedsheets_clk_tiesheets3", &inventory3::tiesheets3_done},
      {"clk_tiesheets4", "bedsheets", "obj_complex_bedsheets_clk_tiesheets4", &inventory3::tiesheets4_done},
      {"clk_removemaskfromstick", "mask", "obj_complex_mask_clk_removemaskfromstick",
       &inventory3::removemaskfromstick_done},
      {"clk_lvl3lense", "brokenglasses", "obj_complex_brokenglasses_clk_lvl3lense", &inventory3::lvl3lense_done},
      {"clk_diamond", "oldglasscutter", "obj_complex_oldglasscutter_clk_diamond", &inventory3::diamond_clicked},
      {"clk_shards", "shards", "obj_complex_shards_clk_shards", &inventory3::shards_done},
      // Two phases: registered apart below.
      {"clk_shards2", "shards", "obj_complex_shards_clk_shards2", nullptr},
  };
  return kClicks;
}

// Returns a pointer into the static table, so it stays valid for the whole run; an unknown element
// gives null, which the callers test.
const inventory3::UseRow* inventory3::FindUse(const std::string& element) {
  for (const UseRow& u : Uses())
    if (element == u.element) return &u;
  return nullptr;
}

// ------------------------------------------------------------------------------ Init

void inventory3::Init() {
  // Without common_impl just the popup and video set-up is skipped; the registrations below still
  // run.
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->Port().InventoryPopupInit(kItemsHub);
    impl->Port().VideoResizeInRoom("inventory3");
  }
  Init_lvl3chest();
  for (const TakeRow& t : Takes()) RegisterTakeRow(t);
  for (const UseRow& u : Uses()) RegisterUse(u);
  for (const ClickRow& c : Clicks()) RegisterClickRow(c);
  RegisterChest();
}

void inventory3::RegisterTakeRow(const TakeRow& t) {
  // The common registration comes first for each row; only the golden eagle goes on to the extra
  // subscriptions below.
  RegisterTake(t);
  const std::string element = t.element;
  if (element != "get_goldeneagle2") return;
  // The lambda keeps a reference to the row, so the row must outlive the subscription. Rows of
  // Takes() do, being held in a static vector; a temporary row would leave the reference dangling.
  auto took = Safe([this, &t] { TookPart(t); });
  // The eagle's take opens the shards' second stage; the live take fires its two halves apart.
  auto second_stage = Safe([this] { InputOn("obj_complex_shards_clk_shards2"); });
  // The second stage hangs on both the plain event and its "_end" half. get_goldeneagle2 calls the
  // "_inv" and "_end" handlers itself, so without the second subscription the shards could not be
  // clicked again after a live take.
  cmn().AddSubscriber(element, second_stage, Panel("shards"));
  cmn().AddSubscriber(element + "_inv", took);
  cmn().AddSubscriber(element + "_end", second_stage, Panel("shards"));
}

void inventory3::RegisterUse(const UseRow& u) {
  const std::string panel = PanelOf(u.target);
  // Cutting the prefix off the panel name leaves the bare item name, the form the other two tables
  // store directly. The panel name must be at least as long as the prefix, since substr throws
  // when its start lies past the end.
  const std::string complex_item = panel.substr(std::string(kPanelPrefix).size());
  Hint(u.element, "use", complex_item, "", u.item, u.target);
  // The names are copied into strings that the lambdas own, so these do not depend on the row.
  const std::string item = u.item, target = u.target;
  // A use has three phases: the item leaves the inventory, the drop target is deleted as the use
  // begins, and the end handler sets the final scene. The row's extras run after the standard step
  // of their phase, so lvl3wire_inv finds the wire already removed from the inventory.
  AddUsePhases(
      u.element, panel,
      [this, item, fn = u.inv_extra] {
        RemoveItem(item);
        if (fn) (this->*fn)();
      },
      [this, target, fn = u.beg_extra] {
        Del(target);
        if (fn) (this->*fn)();
      },
      [this, fn = u.end] { (this->*fn)(); });
}

void inventory3::RegisterClickRow(const ClickRow& c) {
  RegisterClick(c);
  // A row with a done handler needs nothing more. Of the present rows only clk_shards2 goes on,
  // because a video plays between its two halves.
  if (c.done) return;
  const std::string panel = Panel(c.complex_item);
  auto beg = Safe([this] { shards2_beg(); });
  auto end = Safe([this] { shards2_end(); });
  // The plain event gets both halves, beginning first, and so reaches the end state without the
  // video. The live click calls "_beg" and "_end" one at a time, with the video between them.
  cmn().AddSubscriber(c.element, beg, panel);
  cmn().AddSubscriber(c.element, end, panel);
  cmn().AddSubscriber(std::string(c.element) + "_beg", beg, panel);
  cmn().AddSubscriber(std::string(c.element) + "_end", end, panel);
}

// The strings are the names by which the methods are found, so renaming a method here is harmless
// while renaming its string is not. A few names differ on purpose: clk_lvl3lense and clk_diamond
// take a number, so their events are bound to the separate press methods.
void inventory3::Bind(rt::Bindings& b) {
  b.Add("get_potioningredients", &inventory3::get_potioningredients);
  b.Add("get_clubsamulet", &inventory3::get_clubsamulet);
  b.Add("get_tiedbedsheets", &inventory3::get_tiedbedsheets);
  b.Add("get_chargedfishdevice", &inventory3::get_chargedfishdevice);
  b.Add("get_sundisk", &inventory3::get_sundisk);
  b.Add("get_hairpin", &inventory3::get_hairpin);
  b.Add("get_jarontape", &inventory3::get_jarontape);
  b.Add("get_stickwithhook", &inventory3::get_stickwithhook);
  b.Add("get_lvl3stick1", &inventory3::get_lvl3stick1);
  b.Add("get_diamond", &inventory3::get_diamond);
  b.Add("get_glasscutter", &inventory3::get_glasscutter);
  b.Add("get_sharpknife", &inventory3::get_sharpknife);
  b.Add("get_mysteryglasses", &inventory3::get_mysteryglasses);
  b.Add("get_goldeneagle2", &inventory3::get_goldeneagle2);
  b.Add("get_magiccapsule", &inventory3::get_magiccapsule);
  b.Add("use_bunchofkeys", &inventory3::use_bunchofkeys);
  b.Add("use_fishdevicecharge", &inventory3::use_fishdevicecharge);
  b.Add("use_silverspoon", &inventory3::use_silverspoon);
  b.Add("use_tape", &inventory3::use_tape);
  b.Add("use_lvl3wire", &inventory3::use_lvl3wire);
  b.Add("use_lvl3hook", &inventory3::use_lvl3hook);
  b.Add("use_diamond", &inventory3::use_diamond);
  b.Add("use_grindingstone", &inventory3::use_grindingstone);
  b.Add("use_lvl3lense", &inventory3::use_lvl3lense);
  b.Add("clk_tiesheets1", &inventory3::clk_tiesheets1);
  b.Add("clk_tiesheets2", &inventory3::clk_tiesheets2);
  b.Add("clk_tiesheets3", &inventory3::clk_tiesheets3);
  b.Add("clk_tiesheets4", &inventory3::clk_tiesheets4);
  b.Add("clk_removemaskfromstick", &inventory3::clk_removemaskfromstick);
  b.Add("clk_lvl3lense", &inventory3::clk_lvl3lense_press);
  b.Add("clk_diamond", &inventory3::clk_diamond_press);
  b.Add("clk_shards", &inventory3::clk_shards);
  b.Add("clk_shards2", &inventory3::clk_shards2);
  b.Add("touch_bagofchemicalst", &inventory3::touch_bagofchemicalst);
  b.Add("touch_mud", &inventory3::touch_mud);
  b.Add("touch_diamond", &inventory3::touch_diamond);
  b.Add("inv_complex_bagofchemicals_close", &inventory3::inv_complex_bagofchemicals_close);
  b.Add("inv_complex_bedsheets_close", &inventory3::inv_complex_bedsheets_close);
  b.Add("inv_complex_fishdevice_close", &inventory3::inv_complex_fishdevice_close);
  b.Add("inv_complex_iteminrivermud_close", &inventory3::inv_complex_iteminrivermud_close);
  b.Add("inv_complex_jar_close", &inventory3::inv_complex_jar_close);
  b.Add("inv_complex_lvl3stick2_close", &inventory3::inv_complex_lvl3stick2_close);
  b.Add("inv_complex_mask_close", &inventory3::inv_complex_mask_close);
  b.Add("inv_complex_oldglasscutter_close", &inventory3::inv_complex_oldglasscutter_close);
  b.Add("inv_complex_paperknife_close", &inventory3::inv_complex_paperknife_close);
  b.Add("inv_complex_brokenglasses_close", &inventory3::inv_complex_brokenglasses_close);
  b.Add("inv_complex_shards_close", &inventory3::inv_complex_shards_close);
  b.Add("ShowComplexItem", &inventory3::ShowComplexItemOf);
  b.Add("opn_lvl3chest", &inventory3::opn_lvl3chest);
  b.Add("use_dragonflyamulet", &inventory3::use_dragonflyamulet);
  b.Add("use_spideramulet1", &inventory3::use_spideramulet1);
  b.Add("use_spideramulet2", &inventory3::use_spideramulet2);
  b.Add("get_beautybag", &inventory3::get_beautybag);
  b.Add("get_supervisorsbadge", &inventory3::get_supervisorsbadge);
  b.Add("get_supervisorsphoto", &inventory3::get_supervisorsphoto);
  b.Add("inv_complex_lvl3chest_open", &inventory3::inv_complex_lvl3chest_open);
  b.Add("inv_complex_lvl3chest_close", &inventory3::inv_complex_lvl3chest_close);
  b.Add("ClickJewell", &inventory3::ClickJewell);
  b.Add("ClickPart", &inventory3::ClickPartOf);
}

// ------------------------------------------------------------------------------ takes

void inventory3::TookPart(const TakeRow& t) {
  const std::string element = t.element;
  // The mask icon changes its picture once the stick is out. This happens before the removal test
  // below, which drops the icon altogether if the diamond has been taken too. The glow is tied to
  // get_sharpknife because taking that knife is what lights it further down.
  if (element == "get_lvl3stick1") {
    GlowOffUnless("inv_mask_star_light", "get_sharpknife");
    if (Exists("inv_mask")) O("inv_mask").SetPicture("assets/levels/level3/inv_complex/inv_mask/inv_mask_2");
  }
  // Only the siblings are asked about, not this take itself, so the complex item goes with the
  // last of its parts whichever order they are taken in.
  if (AllDone(t.with)) RemoveItem(std::string("inv_") + t.complex_item);
  AddItem(t.item, t.Source());
  // The diamond can now be applied to the old glass cutter, so that item starts to glow; the sharp
  // knife does the same for the mask on the next line.
  if (element == "get_diamond") Alpha("inv_oldglasscutter_star_light", 1);
  if (element == "get_sharpknife") Alpha("inv_mask_star_light", 1);
  // Deletion comes last, so the listed objects still exist while AddItem is given the source of
  // the new item.
  for (const char* d : t.deletes) Del(d);
}

void inventory3::TakeAndClose(const std::string& element) {
  // A refused take ends here, without sound or closing. The element must name a row of Takes(), as
  // the row found below is used without a null check.
  if (!Take(element)) return;
  cmn().PlayAudio("snd", kTakeSound);
  // The window stays open while a sibling is still inside: after the sun disk alone it remains for
  // the hairpin, and the second take closes it.
  if (AllDone(FindTake(element)->with)) CloseWindow();
}

void inventory3::get_potioningredients() { TakeAndClose("get_potioningredients"); }
void inventory3::get_clubsamulet() { TakeAndClose("get_clubsamulet"); }
void inventory3::get_chargedfishdevice() { TakeAndClose("get_chargedfishdevice"); }
void inventory3::get_sundisk() { TakeAndClose("get_sundisk"); }
void inventory3::get_hairpin() { TakeAndClose("get_hairpin"); }
void inventory3::get_jarontape() { TakeAndClose("get_jarontape"); }
void inventory3::get_stickwithhook() { TakeAndClose("get_stickwithhook"); }
void inventory3::get_lvl3stick1() { TakeAndClose("get_lvl3stick1"); }
void inventory3::get_glasscutter() { TakeAndClose("get_glasscutter"); }
void inventory3::get_sharpknife() { TakeAndClose("get_sharpknife"); }

void inventory3::get_tiedbedsheets() {
  // The test stands before the picture is shown. Left to the take itself, a press that came too
  // early would be refused but would leave the tied sheets visible.
  if (!Done("clk_tiesheets4") || Done("get_tiedbedsheets")) return;
  // The tied sheets fly from their own picture, shown for the take.
  Alpha("spr_complex_bedsheets_tiedbedsheets", 1);
  TakeAndClose("get_tiedbedsheets");
}

void inventory3::get_diamond() {
  // As with the tied sheets, the test keeps the diamond's own picture hidden until the take can
  // really happen.
  if (!Done("use_sharpknifemask") || Done("get_diamond")) return;
  Alpha("spr_complex_mask_diamond", 1);
  TakeAndClose("get_diamond");
}

void inventory3::get_mysteryglasses() {
  // The follow-up in the room must start only after a successful take, which TakeAndClose does not
  // report; hence the steps are written out here.
  if (!Take("get_mysteryglasses")) return;
  cmn().PlayAudio("snd", kTakeSound);
  CloseWindow();
  SourceOfLifeFollowUp();
}

void inventory3::get_goldeneagle2() {
  // This take is spelled out in its two halves. The event is marked done first because clk_shards2
  // refuses to start without it. The "_inv" call then adds the eagle through TookPart, and the
  // shards stay in the inventory since the capsule has still to come out of them.
  if (Done("get_goldeneagle2") || !Done("clk_shards")) return;
  cmn().SetEventDone("get_goldeneagle2");
  cmn().CallEventHandler("get_goldeneagle2_inv", Panel("shards"));
  cmn().PlayAudio("snd", kTakeSound);
  // The window stays open for its second stage.
  cmn().CallEventHandler("get_goldeneagle2_end", Panel("shards"));
}

void inventory3::get_magiccapsule() {
  if (!Take("get_magiccapsule")) return;
  cmn().PlayAudio("snd", kTakeSound);
  // The window closes only if the eagle is out as well, the same sibling rule that TakeAndClose
  // applies through the table.
  if (Done("get_goldeneagle2")) CloseWindow();
  cmn().PlayAudio("mus", kCapsuleMusic);
}

// ------------------------------------------------------------------------------ closing

void inventory3::inv_complex_bagofchemicals_close() { TakeLeft({"get_clubsamulet", "get_potioningredients"}); }

void inventory3::inv_complex_bedsheets_close() {
  // Closing takes the finished sheets along, so their picture is shown first, just as for a press.
  // The condition guards only the picture; TakeLeft is called in either case.
  if (Done("clk_tiesheets4") && !Done("get_tiedbedsheets")) Alpha("spr_complex_bedsheets_tiedbedsheets", 1);
  TakeLeft({"get_tiedbedsheets"});
}

void inventory3::inv_complex_fishdevice_close() { TakeLeft({"get_chargedfishdevice"}); }
void inventory3::inv_complex_iteminrivermud_close() { TakeLeft({"get_hairpin", "get_sundisk"}); }
void inventory3::inv_complex_jar_close() { TakeLeft({"get_jarontape"}); }
void inventory3::inv_complex_lvl3stick2_close() { TakeLeft({"get_stickwithhook"}); }

void inventory3::inv_complex_mask_close() {
  // The diamond needs its own picture shown before it is taken, as in get_diamond; the stick needs
  // no such step.
  if (Done("use_sharpknifemask") && !Done("get_diamond")) Alpha("spr_complex_mask_diamond", 1);
  TakeLeft({"get_diamond"});
  TakeLeft({"get_lvl3stick1"});
}

void inventory3::inv_complex_oldglasscutter_close() { TakeLeft({"get_glasscutter"}); }
void inventory3::inv_complex_paperknife_close() { TakeLeft({"get_sharpknife"}); }

void inventory3::inv_complex_brokenglasses_close() {
  // The note is hidden only when it is the one belonging to the glasses, so that closing this
  // window leaves a different note alone.
  if (cmn().GetCurrentNote() == kGlassesNote) cmn().HideNote(1);
  // The follow-up depends on the result, so closing the window before the glasses are repaired, or
  // after they were taken, does not start it again.
  if (TakeLeft({"get_mysteryglasses"})) SourceOfLifeFollowUp();
}

void inventory3::inv_complex_shards_close() {
  // Taken on closing, the capsule comes without the music of its press.
  TakeLeft({"get_goldeneagle2"});
  // The capsule comes after the eagle, in the order of play: clk_shards2, which its row requires,
  // waits for get_goldeneagle2.
  TakeLeft({"get_magiccapsule"});
}

// ------------------------------------------------------------------------------ the glasses

void inventory3::SourceOfLifeFollowUp() {
  // The glasses can be finished in any room, but the shaking belongs to this one; elsewhere
  // nothing happens.
  if (GetCurrentRoom(R()) != kSourceOfLife) return;
  // The room's own timer: it goes with the room, so the jiggle never starts after it is left.
  if (!Exists(kSourceOfLifeTimer)) {
    R().trace().Warn("inventory3: no timer '" + std::string(kSourceOfLifeTimer) + "' in the source of life");
    return;
  }
  // The room shakes the glasses itself: it keeps their resting place and puts them back there.
  O(kSourceOfLifeTimer)
      .SetDuration(1)
      .OnEnd(Safe([this] {
        // The room is looked up when the timer ends, not when it is set, and a missing room is
        // passed over.
        if (auto* room = Mod<rm_sourceoflife>(kSourceOfLife)) room->StartJiggle();
      }))
      .TimerStart(1);
}

// ------------------------------------------------------------------------------ uses

void inventory3::UseAction(const std::string& element) {
  const UseRow* u = FindUse(element);
  if (!u) return;
  // Only the hook has a condition: it goes on after the wire. A hook dropped earlier counts as a
  // wrong use and stays in the inventory, even if it hits the target.
  const bool ready = element != "use_lvl3hook" || Done("use_lvl3wire");
  if (!ready || !cmn().ObjIntersectCheck(u->item, u->target)) {
    cmn().WrongApply();
    return;
  }
  // The animation gets the completed callback and must call it when its last part ends, since that
  // is what lets the use finish.
  PlayUse(element, PanelOf(u->target), u->sound,
          [this, fn = u->animate](rt::Callback completed) { (this->*fn)(std::move(completed)); });
}

void inventory3::use_bunchofkeys() { UseAction("use_bunchofkeys"); }
void inventory3::use_fishdevicecharge() { UseAction("use_fishdevicecharge"); }
void inventory3::use_silverspoon() { UseAction("use_silverspoon"); }
void inventory3::use_tape() { UseAction("use_tape"); }
void inventory3::use_lvl3wire() { UseAction("use_lvl3wire"); }
void inventory3::use_lvl3hook() { UseAction("use_lvl3hook"); }
void inventory3::use_grindingstone() { UseAction("use_grindingstone"); }

void inventory3::UseAfterClick(const std::string& element, const std::string& click,
                               void (inventory3::*click_fn)(int)) {
  // Serves items whose old part has to come out first. Take the diamond dropped on the cutter with
  // the old stone still in: the use is claimed, the new diamond leaves the inventory,
  // clk_diamond(2) fades the old stone out, and its continuation reaches UseContinuation. If the
  // stone was clicked out before, UseContinuation runs at once.
  const UseRow* u = FindUse(element);
  if (!u) return;
  if (!cmn().ObjIntersectCheck(u->item, u->target)) {
    cmn().WrongApply();
    return;
  }
  if (Done(element)) return;
  // A click already under way would not go on into the use: the item stays out of it.
  if (!Done(click)) {
    // This claim is only a probe. It is released at once because click_fn makes the same claim
    // itself and would give up if it were still held.
    if (!Begin(click)) return cmn().WrongApply();
    End(click);
  }
  // Held from the drop to the use's end, through the click it may do first.
  if (!Begin(element)) return;
  // The item leaves the inventory at the drop, before the old part's animation, so it cannot be
  // dropped a second time meanwhile.
  cmn().CallEventHandler(element + "_inv", PanelOf(u->target));
  if (Done(click)) {
    UseContinuation(element);
  } else {
    (this->*click_fn)(2);
  }
}

void inventory3::UseContinuation(const std::string& element) {
  const UseRow* u = FindUse(element);
  if (!u || Done(element)) return;
  // The result is ignored on purpose: UseAfterClick normally holds the claim already, and stopping
  // on that would strand the use halfway.
  Begin(element);
  const std::string panel = PanelOf(u->target);
  cmn().CallEventHandler(element + "_beg", panel);
  cmn().Lock(1);
  cmn().PlayAudio("snd", u->sound);
  (this->*(u->animate))(Safe([this, element, panel] {
    // The event is marked done before the "_end" handlers are called, so that a handler asking
    // Done for this element gets true.
    End(element);
    cmn().Lock(0);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element + "_end", panel);
  }));
}

void inventory3::use_diamond() { UseAfterClick("use_diamond", "clk_diamond", &inventory3::clk_diamond); }
void inventory3::use_lvl3lense() { UseAfterClick("use_lvl3lense", "clk_lvl3lense", &inventory3::clk_lvl3lense); }
// In spite of its name this starts the use proper once the click is over. The handler that sets
// the final scene is diamond_end, and lvl3lense_end for the lens.
void inventory3::use_diamond_end() { UseContinuation("use_diamond"); }
void inventory3::use_lvl3lense_end() { UseContinuation("use_lvl3lense"); }

void inventory3::anim_bunchofkeys(rt::Callback completed) {
  // The first key appears from 0 to 0.3; the second is held invisible until 0.6 and is in by 0.9.
  // Then the closed and the open bag cross-fade for 0.5. The callback hangs on the last fade
  // alone, so the use ends once, at about 1.4.
  Fade("spr_complex_bagofchemicals_key_1", 0, 1, 0.3);
  Keys("spr_complex_bagofchemicals_key_2", rt::Prop::Alpha, {{0, 0, {0}}, {0.6, 0, {0}}, {0.9, 0, {1}}},
       [this, completed] {
         Fade(kBagTouch, 1, 0, 0.5);
         Fade("spr_complex_bagofchemicals_2", 0, 1, 0.5, completed);
       });
}

void inventory3::anim_fishdevicecharge(rt::Callback completed) {
  Fade(
      "spr_complex_fishdevice_charge", 0, 1, 0.3,
      [this, completed] {
        for (int k = 1; k <= 5; ++k) {
          // The lights come on one after another, 0.5 apart: light 1 runs from 0 to 0.3, light 3
          // waits until 1.0 and is full at 1.3, light 5 ends at 2.3. The last one to finish
          // therefore carries the callback.
          const double start = 0.5 * (k - 1);
          std::vector<rt::Key> keys = {{0, 0, {0}}};
          // Holds the light dark until its turn. For light 1 the start is 0, and this key would
          // fall on the same time as the first.
          if (start > 0) keys.push_back({start, 0, {0}});
          keys.push_back({start + 0.3, 0, {1}});
          Keys("spr_complex_fishdevice_gun_light_" + std::to_string(k), rt::Prop::Alpha, std::move(keys),
               k == 5 ? completed : rt::Callback{});
        }
      },
      0.6);
}

void inventory3::anim_silverspoon(rt::Callback completed) {
  PlayOnce("anm_complex_iteminrivermud_use_silverspoon", completed);
}
void inventory3::anim_tape(rt::Callback completed) { Fade("spr_complex_jar_tape", 0, 1, 0.5, completed); }
void inventory3::anim_lvl3wire(rt::Callback completed) { Fade("spr_complex_lvl3stick2_tape", 0, 1, 0.5, completed); }
void inventory3::anim_lvl3hook(rt::Callback completed) { Fade("spr_complex_lvl3stick2_hook", 0, 1, 0.3, completed); }
void inventory3::anim_diamond(rt::Callback completed) {
  Fade("spr_complex_oldglasscutter_diamond_2", 0, 1, 0.3, completed);
}
void inventory3::anim_grindingstone(rt::Callback completed) {
  PlayOnce("anm_complex_paperknife_use_grindingstone", completed);
}
void inventory3::anim_lvl3lense(rt::Callback completed) { PlayOnce("anm_complex_brokenglasses_use_lense", completed); }

void inventory3::lvl3wire_inv() {
  // The icon may be missing, since taking the finished stick with the hook removes it from the
  // inventory.
  if (Exists("inv_lvl3stick2"))
    O("inv_lvl3stick2").SetPicture("assets/levels/level3/inv_complex/inv_lvl3stick2/inv_lvl3stick2_2");
  GlowOffUnless("inv_lvl3stick2_star_light", "get_lvl3hook");
}

// Clears away the mud's touch animation before the spoon's own animation plays over the same spot.
void inventory3::silverspoon_beg() { Del(kMudTouch); }

void inventory3::bunchofkeys_end() {
  // Like the other end handlers, this sets the final picture outright and does not rely on the
  // animation having run, then switches on what can be pressed next.
  Alpha("spr_complex_bagofchemicals_2", 1);
  InputOn("spr_complex_bagofchemicals_2");
  Del(kBagTouch);
}

void inventory3::fishdevicecharge_end() {
  InputOn("spr_complex_fishdevice_gun");
  Alpha("spr_complex_fishdevice_charge", 1);
  InputOn("spr_complex_fishdevice_charge");
  // Sets the same five lights that the charging animation brings up one by one.
  for (int k = 1; k <= 5; ++k) Alpha("spr_complex_fishdevice_gun_light_" + std::to_string(k), 1);
}

void inventory3::silverspoon_end() {
  Alpha("obj_complex_iteminrivermud_items", 1);
  InputOn("obj_complex_iteminrivermud_items");
  Del("anm_complex_iteminrivermud_use_silverspoon");
}

void inventory3::tape_end() {
  InputOn("spr_complex_jar_jarontape");
  Alpha("spr_complex_jar_tape", 1);
}

void inventory3::lvl3wire_end() {
  Alpha("spr_complex_lvl3stick2_tape", 1);
  // From here on the hook has a live target; UseAction also checks that the wire is done.
  InputOn("obj_complex_lvl3stick2_use_lvl3hook");
}

void inventory3::lvl3hook_end() {
  Alpha("spr_complex_lvl3stick2_hook", 1);
  InputOn("spr_complex_lvl3stick2_stickwithhook");
}

void inventory3::diamond_end() {
  InputOn("spr_complex_oldglasscutter_glasscutter");
  Alpha("spr_complex_oldglasscutter_diamond_2", 1);
}

void inventory3::grindingstone_end() {
  Alpha("spr_complex_paperknife_sharpknife", 1);
  InputOn("spr_complex_paperknife_sharpknife");
  Del("anm_complex_paperknife_use_grindingstone");
}

void inventory3::lvl3lense_end() {
  Alpha("spr_complex_brokenglasses_mysteryglasses", 1);
  InputOn("spr_complex_brokenglasses_mysteryglasses");
  Del("anm_complex_brokenglasses_use_lense");
}

// ------------------------------------------------------------------------------ clicks

void inventory3::clk_tiesheets(int num) {
  if (num < 1 || num > 4) return;
  const std::string element = "clk_tiesheets" + std::to_string(num);
  // The knots are tied in their order, each once.
  if (Done(element) || (num > 1 && !Done("clk_tiesheets" + std::to_string(num - 1))) || !Begin(element)) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("bedsheets", "aud_seetsknots"));
  PlayOnce(kKnot + std::to_string(num), [this, element] { Clicked(element, "bedsheets"); });
}

// Hands over from one knot to the next: KnotDone(1) opens click 2, shows animation 2 and deletes
// both objects of knot 1. It fits knots 1 to 3; there is no fifth, so the fourth has its own
// handler.
void inventory3::KnotDone(int num) {
  const std::string next = std::to_string(num + 1);
  InputOn(kKnotClick + next);
  Alpha(kKnot + next, 1);
  Del(kKnot + std::to_string(num));
  Del(kKnotClick + std::to_string(num));
}

void inventory3::tiesheets4_done() {
  InputOn(kTiedSheets);
  // Unlike the earlier knots, this animation is kept, because it now shows the tied sheets. The
  // row of get_tiedbedsheets deletes it when they are taken.
  Frame(std::string(kKnot) + "4", kKnotTiedFrame);
  Del(std::string(kKnotClick) + "4");
}

void inventory3::clk_removemaskfromstick() {
  const std::string element = "clk_removemaskfromstick";
  if (Done(element) || !Begin(element)) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("mask", "aud_maskstick"));
  Fade("spr_complex_mask_stick", 1, 0, 0.5);
  // Both fades last 0.5, so the stick with the mask turns into the bare stick; one of them is
  // enough to end the click.
  Fade("spr_complex_mask_lvl3stick1", 0, 1, 0.5, [this, element] { Clicked(element, "mask"); });
}

void inventory3::removemaskfromstick_done() {
  Alpha("spr_complex_mask_lvl3stick1", 1);
  InputOn("spr_complex_mask_lvl3stick1");
  Del("obj_complex_mask_clk_removemaskfromstick");
  Del("spr_complex_mask_stick");
}

void inventory3::clk_lvl3lense(int num) {
  const std::string element = "clk_lvl3lense";
  if (Done(element) || !Begin(element)) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("brokenglasses", "aud_sensremove"));
  rt::Callback then;
  // With 1 the click stands alone and the continuation stays empty. Any other number comes from
  // UseAfterClick and carries on into fitting the new lens.
  if (num != 1) then = [this] { use_lvl3lense_end(); };
  PlayOnce("anm_complex_brokenglasses_touch", [this, element, then] { Clicked(element, "brokenglasses", then); });
}

void inventory3::lvl3lense_done() {
  InputOn("obj_complex_brokenglasses_use_lvl3lense");
  // The lens animation is made visible here because anim_lvl3lense later plays this same object
  // without showing it first.
  Alpha("anm_complex_brokenglasses_use_lense", 1);
  Del("obj_complex_brokenglasses_clk_lvl3lense");
  Del("anm_complex_brokenglasses_touch");
}

void inventory3::clk_diamond(int num) {
  const std::string element = "clk_diamond";
  if (Done(element) || !Begin(element)) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("oldglasscutter", "aud_stoneremove"));
  rt::Callback then;
  // The same rule as for the lens: only a click started by the dropped diamond continues into the
  // use.
  if (num != 1) then = [this] { use_diamond_end(); };
  Fade("spr_complex_oldglasscutter_diamond_1", 1, 0, 0.3,
       [this, element, then] { Clicked(element, "oldglasscutter", then); });
}

void inventory3::diamond_clicked() {
  InputOn("obj_complex_oldglasscutter_use_diamond");
  Del("obj_complex_oldglasscutter_clk_diamond");
  Del("spr_complex_oldglasscutter_diamond_1");
}

void inventory3::clk_shards() {
  const std::string element = "clk_shards";
  if (Done(element) || !Begin(element)) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("shards", "aud_clk_shards"));
  // Counts down from 3 to 0. The index is unsigned, so it is tested before it is decreased; a
  // plain k >= 0 test would never become false.
  for (size_t k = std::size(kShards); k-- > 0;) {
    const ShardPlace& s = kShards[k];
    // Only shards 1 and 2 turn; for the other two the angle is 0 and no key track is made.
    if (s.angle != 0) Keys(s.name, rt::Prop::Angle, {{0, 0, {0}}, {1, 0, {s.angle}}});
    // Shard 1 is the last to start: its move ends the click.
    Keys(s.name, rt::Prop::Pos, {{0, 0, {s.x0, s.y0}}, {1, 0, {s.x1, s.y1}}},
         k == 0 ? rt::Callback([this, element] { Clicked(element, "shards"); }) : rt::Callback{});
  }
}

void inventory3::shards_done() {
  InputOn("spr_complex_shards_goldeneagle2");
  for (const ShardPlace& s : kShards) {
    // The shards may be gone already, as shards2_beg deletes them in the second stage.
    if (!Exists(s.name)) continue;
    // The animations are stopped first, so that none still running can move the shard away from
    // the place set here. It also puts the shards right when the click's animation was never
    // played.
    O(s.name).StopAnims().SetPos(s.x1, s.y1).SetAngle(s.angle);
  }
  Del("obj_complex_shards_clk_shards");
}

void inventory3::clk_shards2() {
  const std::string element = "clk_shards2";
  // The second stage waits for the eagle, which still lies among the shards that shards2_beg is
  // about to delete.
  if (Done(element) || !Done("get_goldeneagle2") || !Begin(element)) return;
  const std::string panel = Panel("shards");
  cmn().Lock(1);
  // The shards and their click area go before the video starts, since the video shows them from
  // here on.
  cmn().CallEventHandler("clk_shards2_beg", panel);
  cmn().PlayAudio("snd", Sound("shards", "aud_bottle"));
  auto ended = [this, element, panel] {
    End(element);
    cmn().SetEventDone(element);
    cmn().CallEventHandler("clk_shards2_end", panel);
    cmn().Lock(0);
  };
  // A missing video must not stop the game: the end runs directly, which releases the lock and
  // makes the capsule available.
  if (!Exists(kShardsVideo)) {
    R().trace().Warn("inventory3: no video '" + std::string(kShardsVideo) + "' to play");
    ended();
    return;
  }
  // Attached to the panel, the video belongs to the item's window; without a panel it plays where
  // it is.
  if (Exists(panel)) O(kShardsVideo).Attach(panel);
  R().clock().VideoPlay(kShardsVideo, false, Safe(ended));
}

void inventory3::shards2_beg() {
  for (const ShardPlace& s : kShards) Del(s.name);
  Del("obj_complex_shards_clk_shards2");
}

void inventory3::shards2_end() {
  // Shows the capsule before the video object is deleted, so the picture is in place when the
  // video goes.
  Alpha("spr_complex_shards_magiccapsule", 1);
  InputOn("spr_complex_shards_magiccapsule");
  Del(kShardsVideo);
}

// A missing object is passed over silently, so callers need no check of their own.
void inventory3::Frame(const std::string& name, int frame) {
  if (Exists(name)) O(name).SetFrame(frame);
}

// ------------------------------------------------------------------------------ touches

void inventory3::touch_bagofchemicalst() {
  // The keys' use deletes both objects named here: the drop target when it begins and the bag
  // animation when it ends.
  Touch(Sound("bagofchemicals", "aud_xx_suitcase"), "obj_complex_bagofchemicals_use_bunchofkeys", kBagTouch);
}

void inventory3::touch_mud() {
  // The mud animation is the one silverspoon_beg deletes as the spoon is used.
  Touch(Sound("iteminrivermud", "aud_xx_girt"), "obj_complex_iteminrivermud_use_silverspoon", kMudTouch);
}

void inventory3::touch_diamond() {
  Touch(Sound("mask", "aud_xx_dimond"), "obj_complex_mask_use_sharpknife", kMaskTouch);
}

}  // namespace game
