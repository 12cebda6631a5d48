/*
 * Runs the chapter's inventory items that open in a window of their own: covers are clicked open,
 * things are used on them and the parts or the finished item are taken out. The take and click
 * tables hold the data, Init registers their rows, and Bind ties element names to the methods that
 * answer the player. A pressed part goes through TakeByPress to Take, while the close handlers
 * hand their window's parts to TakeLeft. A click locks the input, plays its fades and calls
 * Clicked when the last one ends; the click's table row names the method that sets the opened
 * state. The notebook's minigame lives in complex_fathersnotebook, which the key, the opener and
 * the close handler drive in turn.
 */
#include "game/levels/level4/inventory4.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level4/inv_complex/inv_";
// The prefix ends in "inv_", so the item follows without a slash: Sound("tornsieve",
// "aud_xx_sieve") gives "assets/levels/level4/inv_complex/inv_tornsieve/audio/aud_xx_sieve".
std::string Sound(const std::string& item, const std::string& file) { return kAudio + item + "/audio/" + file; }

// The bag's sound is borrowed from the lair scene's folder, so moving that scene's audio also
// affects the click here.
constexpr const char* kBagSound = "assets/levels/level4/ho_inlair/audio/aud_bagopens";
constexpr const char* kCoatTouch = "anm_complex_fatherscoat_coat_touch";
constexpr const char* kBookTouch = "anm_complex_fathersnotebook_notebook";
constexpr const char* kSieveTouch = "anm_complex_tornsieve_sieve_touch";
constexpr const char* kKeyPlace = "obj_complex_fathersnotebook_use_fathersbookkey";
constexpr const char* kCapClosed = "spr_complex_smokegenerator_cover_closed";
constexpr const char* kCapOpen = "spr_complex_smokegenerator_cover_open";
// One name serves both as the click row's place and as the object smokegenerator_open deletes, so
// the two must stay the same.
constexpr const char* kCapPlace = "obj_complex_smokegenerator_clk_smokegenerator";
constexpr const char* kMatchesPlace = "obj_complex_smokegenerator_use_lvl4matches";
constexpr const char* kVillage = "rm_invillage";
}  // namespace

// ------------------------------------------------------------------------------ tables

// In the order Init registers them.
const std::vector<inventory4::TakeRow>& inventory4::Takes() {
  // A row gives the element, the window's item, the picture, the elements needed first, the item
  // gained, the objects to delete and the other parts of the same window. Two optional values may
  // follow: a separate picture to fly from, and a flag for a gained item that is itself a complex
  // one. The lists of other parts mirror each other: the nails name the lever and the map piece,
  // and each of those names the other two. A new part must therefore be added to its neighbours'
  // rows as well, or the host item could go while the part is still inside.
  static const std::vector<TakeRow> kTakes = {
      {"get_lvl4nails",
       "bagoftools",
       "spr_complex_bagoftools_lvl4nails",
       {"clk_bagoftools"},
       "inv_lvl4nails",
       {"gfx_complex_bagoftools_lvl4nails", "spr_complex_bagoftools_lvl4nails_sh"},
       {"get_welllever", "get_mappiece3"}},
      {"get_welllever",
       "bagoftools",
       "spr_complex_bagoftools_welllever",
       {"clk_bagoftools"},
       "inv_welllever",
       {"gfx_complex_bagoftools_welllever", "spr_complex_bagoftools_welllever_sh"},
       {"get_lvl4nails", "get_mappiece3"}},
      {"get_mappiece3",
       "bagoftools",
       "spr_complex_bagoftools_mappiece33",
       {"clk_bagoftools"},
       "inv_mappiece",
       {"gfx_complex_bagoftools_mappiece33", "spr_complex_bagoftools_mappiece33_sh",
        "spr_complex_bagoftools_mappiece33_sh_2"},
       {"get_lvl4nails", "get_welllever"}},
      {"get_kingsmedallion2",
       "fatherscoat",
       "spr_complex_fatherscoat_kingsmedallion2",
       {"use_glassshardcoat"},
       "inv_kingsmedallion2",
       {"gfx_complex_fatherscoat_kingsmedallion2", "spr_complex_fatherscoat_kingsmedallion2_sh"},
       {"get_fathersnotebook"}},
      {"get_fathersnotebook",
       "fatherscoat",
       "spr_complex_fatherscoat_fathersnotebook",
       {"use_glassshardcoat"},
       "inv_fathersnotebook",
       {"gfx_complex_fatherscoat_fathersnotebook", "spr_complex_fatherscoat_fathersnotebook_sh"},
       {"get_kingsmedallion2"},
       nullptr,
       true},
      {"get_bagbutton",
       "fathersnotebook",
       "spr_complex_fathersnotebook_bagbutton",
       {"win_fathersnotebook"},
       "inv_bagbutton",
       {"gfx_complex_fathersnotebook_bagbutton", "spr_complex_fathersnotebook_bag_button_shadow"},
       {"get_mappiece2"}},
      {"get_mappiece2",
       "fathersnotebook",
       "spr_complex_fathersnotebook_mappiece23",
       {"win_fathersnotebook"},
       "inv_mappiece",
       {"gfx_complex_fathersnotebook_mappiece23", "spr_complex_fathersnotebook_map_piece_shadow"},
       {"get_bagbutton"}},
      {"get_pattern",
       "lvl4hairpin",
       "spr_complex_lvl4hairpin_pattern",
       {},
       "inv_pattern",
       {"gfx_complex_lvl4hairpin_pattern"},
       {"get_lockpick"}},
      {"get_lockpick",
       "lvl4hairpin",
       "spr_complex_lvl4hairpin_lockpick",
       {},
       "inv_lockpick",
       {"gfx_complex_lvl4hairpin_lockpick"},
       {"get_pattern"}},
      {"get_litcandle",
       "firelesscandle",
       "spr_complex_firelesscandle_litcandle",
       {"use_lvl4matchescandle"},
       "inv_litcandle",
       {"gfx_complex_firelesscandle_litcandle"},
       {}},
      {"get_loadedbow",
       "lvl4bow",
       "obj_complex_lvl4bow_loadedbow",
       {"use_lvl4arrow", "use_lvl4rope"},
       "inv_loadedbow",
       {"gfx_complex_lvl4bow_loadedbow"},
       {}},
      {"get_lvl4fishingrod",
       "lvl4stick",
       "spr_complex_lvl4stick_lvl4fishingrod",
       {"use_threadstick", "use_lvl4hook", "use_pieceofflatbread"},
       "inv_lvl4fishingrod",
       {"spr_complex_lvl4stick_lvl4fishingrod"},
       {},
       "spr_complex_lvl4stick_lvl4fishingrod_fly"},
      {"get_explosivepot",
       "pot",
       "spr_complex_pot_explosivepot",
       {"use_wick"},
       "inv_explosivepot",
       {"gfx_complex_pot_explosivepot"},
       {}},
      {"get_smokingsmokegenerator",
       "smokegenerator",
       "spr_complex_smokegenerator_smokingsmokegenerator",
       {"use_lvl4matchessmoke"},
       "inv_smokingsmokegenerator",
       {"gfx_complex_smokegenerator_smokingsmokegenerator"},
       {}},
      {"get_portalactivator",
       "splitpart",
       "spr_complex_splitpart_portalactivator",
       {"use_lvl4gear", "use_portalamulet"},
       "inv_portalactivator",
       {"gfx_complex_splitpart_portalactivator"},
       {}},
      {"get_sieve",
       "tornsieve",
       "spr_complex_tornsieve_sieve",
       {"use_threadsieve", "use_needle"},
       "inv_sieve",
       {"spr_complex_tornsieve_sieve", "obj_complex_tornsieve_objects"},
       {},
       "spr_complex_tornsieve_sieve_fly"},
      {"get_carriagewheel",
       "wheelpart",
       "spr_complex_wheelpart_carriagewheel",
       {"use_ironrim", "use_wheelspoke"},
       "inv_carriagewheel",
       {"gfx_complex_wheelpart_carriagewheel"},
       {}},
  };
  return kTakes;
}

const std::vector<inventory4::ClickRow>& inventory4::Clicks() {
  // The last column is a pointer to a member function, so a row holds no instance and needs an
  // inventory4 object to be run on. The bag's and the smoke generator's methods write the opened
  // state outright, without fades or sounds.
  static const std::vector<ClickRow> kClicks = {
      {"clk_bagoftools", "bagoftools", "obj_complex_bagoftools_clk_bagoftools", &inventory4::bagoftools_open},
      {"clk_smokegenerator", "smokegenerator", kCapPlace, &inventory4::smokegenerator_open},
      {"clk_potcover", "pot", "obj_complex_pot_clk_potcover", &inventory4::potcover_open},
  };
  return kClicks;
}

// ------------------------------------------------------------------------------ Init

void inventory4::Init() {
  // Without common_impl only the popup and video set-up is skipped; the notebook and the tables
  // are still made ready.
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->Port().InventoryPopupInit(kItemsHub);
    impl->Port().VideoResizeInRoom("inventory4");
  }
  complex_fathersnotebook.Init_fathersnotebook();
  // The rows live in function-local statics, so references and pointers to them stay valid until
  // the program ends.
  for (const TakeRow& t : Takes()) RegisterTake(t);
  for (const UseRow& u : Uses()) RegisterUse(u);
  for (const ClickRow& c : Clicks()) RegisterClick(c);
}

// Any key but the notebook's gives null, so the caller has to test the result. The pointer leads
// to a member of this module and must not be deleted.
minigame_table* inventory4::MiniGame(const std::string& key) {
  return key == fathersnotebook::kKey ? &complex_fathersnotebook : nullptr;
}

// The names are plain strings: the compiler checks the methods but not the spelling, and a wrong
// name shows up only when the lookup fails.
void inventory4::Bind(rt::Bindings& b) {
  b.Add("get_lvl4nails", &inventory4::get_lvl4nails);
  b.Add("get_welllever", &inventory4::get_welllever);
  b.Add("get_mappiece3", &inventory4::get_mappiece3);
  b.Add("get_pattern", &inventory4::get_pattern);
  b.Add("get_lockpick", &inventory4::get_lockpick);
  b.Add("get_kingsmedallion2", &inventory4::get_kingsmedallion2);
  b.Add("get_fathersnotebook", &inventory4::get_fathersnotebook);
  b.Add("get_bagbutton", &inventory4::get_bagbutton);
  b.Add("get_mappiece2", &inventory4::get_mappiece2);
  b.Add("get_litcandle", &inventory4::get_litcandle);
  b.Add("get_smokingsmokegenerator", &inventory4::get_smokingsmokegenerator);
  b.Add("get_loadedbow", &inventory4::get_loadedbow);
  b.Add("get_lvl4fishingrod", &inventory4::get_lvl4fishingrod);
  b.Add("get_explosivepot", &inventory4::get_explosivepot);
  b.Add("get_portalactivator", &inventory4::get_portalactivator);
  b.Add("get_sieve", &inventory4::get_sieve);
  b.Add("get_carriagewheel", &inventory4::get_carriagewheel);
  b.Add("use_fathersbookkey", &inventory4::use_fathersbookkey);
  b.Add("use_lvl4arrow", &inventory4::use_lvl4arrow);
  b.Add("use_lvl4rope", &inventory4::use_lvl4rope);
  b.Add("use_thread", &inventory4::use_thread);
  b.Add("use_lvl4hook", &inventory4::use_lvl4hook);
  b.Add("use_pieceofflatbread", &inventory4::use_pieceofflatbread);
  b.Add("use_explosivesrecipe", &inventory4::use_explosivesrecipe);
  b.Add("use_hornwithgunpowder", &inventory4::use_hornwithgunpowder);
  b.Add("use_wick", &inventory4::use_wick);
  b.Add("use_lvl4gear", &inventory4::use_lvl4gear);
  b.Add("use_portalamulet", &inventory4::use_portalamulet);
  b.Add("use_needle", &inventory4::use_needle);
  b.Add("use_ironrim", &inventory4::use_ironrim);
  b.Add("use_wheelspoke", &inventory4::use_wheelspoke);
  b.Add("clk_potcover", &inventory4::clk_potcover_press);
  b.Add("clk_bagoftools", &inventory4::clk_bagoftools);
  // clk_smokegenerator takes a mode that a player's press doesn't supply, so its _press form is
  // bound instead; touch_sieve is handled the same way.
  b.Add("clk_smokegenerator", &inventory4::clk_smokegenerator_press);
  b.Add("touch_coat", &inventory4::touch_coat);
  b.Add("touch_fathersbook", &inventory4::touch_fathersbook);
  b.Add("touch_sieve", &inventory4::touch_sieve_press);
  b.Add("opn_fathersnotebook", &inventory4::opn_fathersnotebook);
  b.Add("opn_smokegenerator", &inventory4::opn_smokegenerator);
  b.Add("ShowComplexItem", &inventory4::ShowComplexItemOf);
  b.Add("inv_complex_bagoftools_close", &inventory4::inv_complex_bagoftools_close);
  b.Add("inv_complex_lvl4hairpin_close", &inventory4::inv_complex_lvl4hairpin_close);
  b.Add("inv_complex_fatherscoat_close", &inventory4::inv_complex_fatherscoat_close);
  b.Add("inv_complex_fathersnotebook_close", &inventory4::inv_complex_fathersnotebook_close);
  b.Add("inv_complex_firelesscandle_close", &inventory4::inv_complex_firelesscandle_close);
  b.Add("inv_complex_smokegenerator_close", &inventory4::inv_complex_smokegenerator_close);
  b.Add("inv_complex_lvl4bow_close", &inventory4::inv_complex_lvl4bow_close);
  b.Add("inv_complex_lvl4stick_close", &inventory4::inv_complex_lvl4stick_close);
  b.Add("inv_complex_pot_close", &inventory4::inv_complex_pot_close);
  b.Add("inv_complex_splitpart_close", &inventory4::inv_complex_splitpart_close);
  b.Add("inv_complex_tornsieve_close", &inventory4::inv_complex_tornsieve_close);
  b.Add("inv_complex_wheelpart_close", &inventory4::inv_complex_wheelpart_close);
  b.Add("StartDragItems", &inventory4::StartDragItems);
  b.Add("DragDropItems", &inventory4::DragDropItems);
}

// ------------------------------------------------------------------------------ takes

void inventory4::TookPart(const TakeRow& t) {
  // The list names the other parts, never the one just taken. With the lever and the map piece
  // already out, taking the nails removes inv_bagoftools; if the nails come first, the test fails
  // and the bag stays.
  if (AllDone(t.with)) RemoveItem(std::string("inv_") + t.complex_item);
  const std::string item = t.item;
  // The notebook from the coat is the one row with this flag: it has a window of its own, so it's
  // added as a complex item instead of a plain one.
  if (t.complex) {
    if (auto* impl = Mod<common_impl>("common_impl")) impl->InventoryComplexItemAdd(item, t.Source());
  } else if (item == "inv_mappiece") {
    // One item collects the chapter's three map pieces; it shows the pieces taken so far.
    if (auto* ui = Mod<interface>("interface"))
      ui->InventoryItemAdd(item, t.Source(), Safe([this] { cmn().GetMultyObject("mappiece", 3); }));
  } else {
    AddItem(item, t.Source());
  }
  // The pictures go last, after the item has been handed over together with its source.
  for (const char* d : t.deletes) Del(d);
}

// The elements in also go straight to Take, with no test of their needs or of Done here. Pressing
// the map piece after the bag button passes the button a second time, so Take has to cope with an
// element already done.
void inventory4::TakeByPress(const std::string& element, const std::vector<const char*>& also, bool close) {
  const TakeRow* t = FindTake(element);
  // A press that comes too early or twice ends here without sound or closing. The lit candle, for
  // example, ignores presses until use_lvl4matchescandle is done.
  if (!t || Done(element) || !AllDone(t->needs)) return;
  // The stick and the sieve fly from a picture of their own, shown for the take.
  if (t->from) Alpha(t->from, 1);
  // What the press takes first (the bag button before the map piece) comes before its own take.
  if (element == "get_mappiece2")
    for (const char* e : also) Take(e);
  Take(element);
  if (element != "get_mappiece2")
    for (const char* e : also) Take(e);
  // One sound for the whole press, even when it takes two parts.
  cmn().PlayAudio("snd", kTakeSound);
  // Closing comes after the takes, because the close handlers offer the same parts to TakeLeft.
  if (close) CloseWindow();
}

// The last argument is worked out before the take, so it asks only about the other two parts. The
// first and second part taken leave the window open; the third, whichever it is, closes it.
void inventory4::get_lvl4nails() { TakeByPress("get_lvl4nails", {}, AllDone({"get_welllever", "get_mappiece3"})); }
void inventory4::get_welllever() { TakeByPress("get_welllever", {}, AllDone({"get_lvl4nails", "get_mappiece3"})); }
void inventory4::get_mappiece3() { TakeByPress("get_mappiece3", {}, AllDone({"get_lvl4nails", "get_welllever"})); }
// The hairpin comes apart at one press: both parts, and the window closes.
void inventory4::get_pattern() { TakeByPress("get_pattern", {"get_lockpick"}, true); }
void inventory4::get_lockpick() { TakeByPress("get_lockpick", {"get_pattern"}, true); }
// The coat's two parts come out singly, and the window closes with the second.
void inventory4::get_kingsmedallion2() { TakeByPress("get_kingsmedallion2", {}, Done("get_fathersnotebook")); }
void inventory4::get_fathersnotebook() { TakeByPress("get_fathersnotebook", {}, Done("get_kingsmedallion2")); }
// The button never closes the window, because the map piece is still inside: pressing the map
// piece takes the button along with it.
void inventory4::get_bagbutton() { TakeByPress("get_bagbutton", {}, false); }
void inventory4::get_mappiece2() { TakeByPress("get_mappiece2", {"get_bagbutton"}, true); }
void inventory4::get_litcandle() { TakeByPress("get_litcandle", {}, true); }
void inventory4::get_smokingsmokegenerator() { TakeByPress("get_smokingsmokegenerator", {}, true); }

// ------------------------------------------------------------------------------ closing

void inventory4::inv_complex_bagoftools_close() { TakeLeft({"get_lvl4nails", "get_welllever", "get_mappiece3"}); }
// The close handlers pass all the parts of their window, taken or not; sorting out what is left is
// up to TakeLeft.
void inventory4::inv_complex_lvl4hairpin_close() { TakeLeft({"get_pattern", "get_lockpick"}); }
void inventory4::inv_complex_fatherscoat_close() { TakeLeft({"get_kingsmedallion2", "get_fathersnotebook"}); }
void inventory4::inv_complex_firelesscandle_close() { TakeLeft({"get_litcandle"}); }
void inventory4::inv_complex_smokegenerator_close() { TakeLeft({"get_smokingsmokegenerator"}); }

void inventory4::inv_complex_fathersnotebook_close() {
  TakeLeft({"get_bagbutton", "get_mappiece2"});
  // The minigame is left only between the key's use and the win, the same span in which
  // opn_fathersnotebook shows it.
  if (Done("use_fathersbookkey") && !Done(fathersnotebook::kElement)) complex_fathersnotebook.Leave();
}

// ------------------------------------------------------------------------------ the book key

void inventory4::anim_fathersbookkey(rt::Callback completed) {
  // The turn takes 0.6 seconds: the first key picture appears by 0.3 and is gone by 0.6, while the
  // second stays hidden until 0.3 and is full at 0.6. Both tracks end together, so the callback on
  // the second one serves for both; if one is retimed, the other must follow.
  Fade("spr_complex_fathersnotebook_key_shadow", 0, 1, 0.3);
  Keys("spr_complex_fathersnotebook_key1", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {0}}});
  Keys("spr_complex_fathersnotebook_key2", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}},
       [this, completed = std::move(completed)] {
         // The key has turned: the notebook opens on its first page.
         Fade(kBookTouch, 1, 0, 0.5);
         // These fades share one length and only the page's carries the callback, so completed
         // runs about 1.1 seconds after the start. This method has returned long before that,
         // which is why the callbacks own completed instead of referring to it.
         Fade(fathersnotebook::kCheck, 0, 1, 0.5);
         Fade("spr_complex_fathersnotebook_page_1", 0, 1, 0.5, [this, completed] {
           // The use is completed before the minigame is shown and narrated, and the page takes
           // input only now that it's fully visible.
           completed();
           cmn().PlayAudio("mus", kKeyMusic);
           InputOn("spr_complex_fathersnotebook_page_1");
           cmn().MiniGameShow(std::string(fathersnotebook::kName));
           complex_fathersnotebook.StartNarration();
         });
       });
}

// Keeps just the lasting result of the key: the touch picture, which the animation has faded to 0,
// is deleted.
void inventory4::fathersbookkey_end() { Del(kBookTouch); }

// ------------------------------------------------------------------------------ clicks

void inventory4::clk_bagoftools() {
  // Done stops a bag that is already open; Begin stops a second press while the fades run and
  // Clicked has not been reached.
  if (Done("clk_bagoftools") || !Begin("clk_bagoftools")) return;
  // Nothing in this method releases the lock; that is left to what follows the last fade.
  cmn().Lock(1);
  cmn().PlayAudio("snd", kBagSound);
  Fade("spr_complex_bagoftools_bag_closed", 1, 0, 0.5);
  Fade("spr_complex_bagoftools_mappiece33_sh", 0, 1, 0.5);
  Fade("spr_complex_bagoftools_mappiece33", 0, 1, 0.5);
  // The last of four fades of equal length reports the click. A longer one among the others would
  // still be running when the opened state is set.
  Fade("spr_complex_bagoftools_bag_open", 0, 1, 0.5, [this] { Clicked("clk_bagoftools", "bagoftools"); });
}

// Sets again the values the fades end on, so the result doesn't depend on their having played.
// Deleting the click place leaves nothing to press a second time, and the bag itself takes input
// from here on.
void inventory4::bagoftools_open() {
  InputOn("obj_complex_bagoftools_bag");
  for (const char* n :
       {"spr_complex_bagoftools_bag_open", "spr_complex_bagoftools_mappiece33_sh", "spr_complex_bagoftools_mappiece33"})
    Alpha(n, 1);
  Del("obj_complex_bagoftools_clk_bagoftools");
  Del("spr_complex_bagoftools_bag_closed");
}

void inventory4::clk_smokegenerator(int mode) {
  // The matches' drop calls this with the cap still closed; the lighting follows under the same
  // lock. A cap already open or opening does not open twice.
  if (Done("clk_smokegenerator") || !Begin("clk_smokegenerator")) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("smokegenerator", "aud_opencap"));
  Fade(kCapClosed, 1, 0, 0.5);
  Fade(kCapOpen, 0, 1, 0.5, [this, mode] {
    // With mode 1 the callback stays empty and the cap just opens. Any other mode hands on the
    // lighting, which therefore can't start before the cap's fade has ended.
    rt::Callback then;
    if (mode != 1) then = [this] { LightSmokeGenerator(); };
    Clicked("clk_smokegenerator", "smokegenerator", std::move(then));
  });
}

void inventory4::smokegenerator_open() {
  // The matches' place starts taking input as the cap's own place is deleted. The closed cap is
  // only made invisible, unlike the bag's closed picture, which is deleted.
  InputOn(kMatchesPlace);
  Alpha(kCapOpen, 1);
  Alpha(kCapClosed, 0);
  Del(kCapPlace);
}

void inventory4::LightSmokeGenerator() {
  // The village owns the matches and their lighting; without it the input must not stay locked.
  if (rt::Module* village = R().modules().Get(kVillage)) {
    // The village fills a temporary table with its handlers, so the one needed is found by name
    // without a direct link to the room's class. The handler is called while the table still
    // exists, and it gets a hand-made pointer that names the matches' place, as a drop there
    // would.
    rt::Bindings table(*village);
    village->Bind(table);
    if (const rt::Handler* h = table.Find("use_lvl4matches_smoke")) {
      (*h)(rt::Pointer{kMatchesPlace, {}, ""});
      // Returns with the input still locked: the lock taken in clk_smokegenerator now belongs to
      // the lighting handler.
      return;
    }
  }
  // Reached both when the village module is absent and when it binds no handler of that name.
  R().trace().Warn("inventory4: no lighting of the smoke generator in '" + std::string(kVillage) + "'");
  cmn().Lock(0);
}

// ------------------------------------------------------------------------------ touches

void inventory4::touch_coat() {
  Touch(Sound("fatherscoat", "aud_xx_coat"), "obj_complex_fatherscoat_use_glassshard", kCoatTouch);
}

void inventory4::touch_fathersbook() { Touch(Sound("fathersnotebook", "aud_xx_fatherbook"), kKeyPlace, kBookTouch); }

// The mode picks only the place: 1 names the thread's, any other value the needle's. Sound and
// picture stay the same.
void inventory4::touch_sieve(int mode) {
  Touch(Sound("tornsieve", "aud_xx_sieve"),
        mode == 1 ? "obj_complex_tornsieve_use_thread" : "obj_complex_tornsieve_use_needle", kSieveTouch);
}

// ------------------------------------------------------------------------------ openers

void inventory4::opn_fathersnotebook() {
  complex_fathersnotebook.PrepareOpening();
  auto* ui = Mod<interface>("interface");
  // Read before ShowComplexItem below, while the answer still tells whether another complex item
  // is open. Without the interface it counts as not opening, and the minigame isn't shown.
  const bool opening = ui && ui->GetCurrentComplexInv().empty();
  if (opening && Done("use_fathersbookkey") && !Done(fathersnotebook::kElement)) {
    // The pages are drawn before the minigame is shown, and the win is checked last, against the
    // scene as it now stands.
    complex_fathersnotebook.DrawScene();
    cmn().MiniGameShow(std::string(fathersnotebook::kName));
    complex_fathersnotebook.CheckWin();
  }
  // Asked for in every case: before the key, after the win, and when the minigame was skipped
  // above.
  if (auto* impl = Mod<common_impl>("common_impl")) impl->ShowComplexItem(fathersnotebook::kName);
}

void inventory4::opn_smokegenerator() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->ShowComplexItem("smokegenerator");
  // The smoke moves at every opening.
  if (Done("use_lvl4matchessmoke") && Exists(kSmokeVideo)) R().clock().VideoPlay(kSmokeVideo, true);
}

}  // namespace game
