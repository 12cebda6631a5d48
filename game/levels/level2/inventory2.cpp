/*
 * Runs the level's openable inventory items: clicks open them, tools dropped on them repair or
 * unlock them, and their contents then pass to the inventory bar. Three static tables drive the
 * takes, the uses and the window closes, while the four opening clicks are registered by hand. A
 * player's action checks its conditions and may play an animation; the lasting changes sit in
 * subscribers that Init registers per progress element. Those subscribers set end states outright,
 * so they give the same result whether or not the animation ran. Progress elements are the shared
 * state: every gate, such as a take's needs, is a Done test on them.
 */
#include "game/levels/level2/inventory2.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
// Sound puts this root before an item folder and a file: "inv_fardel" with "aud_clk_fardel_1"
// becomes "assets/levels/level2/inv_complex/inv_fardel/audio/aud_clk_fardel_1".
constexpr const char* kAudio = "assets/levels/level2/inv_complex/";
constexpr const char* kFardel = "inv_complex_fardel";
constexpr const char* kLoaf = "inv_complex_loaf";
constexpr const char* kFardelClick = "obj_complex_fardel_clk_fardelopen";
constexpr const char* kCompassFly = "spr_complex_brokencompass_compass_fly";
constexpr const char* kBookTouch = "anm_complex_bookwithsecret_touch";
constexpr const char* kMoon = "inv_moon";
std::string Sound(const std::string& item, const std::string& file) { return kAudio + item + "/audio/" + file; }
}  // namespace

// ------------------------------------------------------------------------------ tables

// In the order Init registers them.
const std::vector<inventory2::TakeRow>& inventory2::Takes() {
  // Each row reads: progress element, complex item, object the hint points at, elements needed
  // first, item given, object it comes from, objects deleted, and the other contents of the same
  // complex item. That last list must name every sibling, because TookContent removes the complex
  // item from the bar once all of them are done. The vector is a function static and is never
  // changed, so pointers and references to its rows stay valid for the subscribers that keep them.
  static const std::vector<TakeRow> kTakes = {
      {"get_lvl2matches",
       "fardel",
       "spr_complex_fardel_lvl2matches",
       {"clk_fardelopen2"},
       "inv_lvl2matches",
       "spr_complex_fardel_lvl2matches",
       {"gfx_complex_fardel_lvl2matches"},
       {"get_scoop", "get_lvl2spring"}},
      {"get_scoop",
       "fardel",
       "spr_complex_fardel_scoop",
       {"clk_fardelopen2"},
       "inv_scoop",
       "spr_complex_fardel_scoop",
       {"gfx_complex_fardel_scoop", "spr_complex_fardel_scoop_sh"},
       {"get_lvl2matches", "get_lvl2spring"}},
      {"get_lvl2spring",
       "fardel",
       "spr_complex_fardel_lvl2spring",
       {"clk_fardelopen2"},
       "inv_lvl2spring",
       "spr_complex_fardel_lvl2spring",
       {"gfx_complex_fardel_lvl2spring", "spr_complex_fardel_lvl2spring_sh"},
       {"get_scoop", "get_lvl2matches"}},
      {"get_file",
       "loaf",
       "spr_complex_loaf_file",
       {"clk_bread2"},
       "inv_file",
       "spr_complex_loaf_file",
       {"gfx_complex_loaf_file"},
       {"get_bread"}},
      {"get_bread",
       "loaf",
       "spr_complex_loaf_bread_1",
       {"clk_bread2"},
       "inv_bread",
       "spr_complex_loaf_bread_1",
       {"gfx_complex_loaf_bread_1"},
       {"get_file"}},
      {"get_agonymedallion",
       "agonysymbol",
       "spr_complex_agonysymbol_agonymedallion",
       {"use_moon"},
       "inv_agonymedallion",
       "spr_complex_agonysymbol_agonymedallion",
       {"gfx_complex_agonysymbol_agonymedallion"},
       {}},
      {"get_sleepydart",
       "cork",
       "obj_complex_cork_sleepydart",
       {"use_feathers", "use_needlewithsleepingpotion"},
       "inv_sleepydart",
       "obj_complex_cork_sleepydart",
       {"gfx_complex_cork_sleepydart"},
       {}},
      {"get_compass",
       "brokencompass",
       "spr_complex_brokencompass_compass",
       {"use_arrow", "use_magicgluecompass"},
       "inv_compass",
       kCompassFly,
       {"spr_complex_brokencompass_compass"},
       {}},
      {"get_necklace",
       "bookwithsecret",
       "spr_complex_bookwithsecret_necklace",
       {"use_rune"},
       "inv_necklace",
       "spr_complex_bookwithsecret_necklace",
       {"gfx_complex_bookwithsecret_necklace", "spr_complex_bookwithsecret_necklace_sh"},
       {"get_triangularkey"}},
      {"get_triangularkey",
       "bookwithsecret",
       "spr_complex_bookwithsecret_triangularkey",
       {"use_rune"},
       "inv_triangularkey",
       "spr_complex_bookwithsecret_triangularkey",
       {"gfx_complex_bookwithsecret_triangularkey", "spr_complex_bookwithsecret_triangularkey_sh"},
       {"get_necklace"}},
  };
  return kTakes;
}

// Each row reads: progress element, item dragged, target object, sound, the element handed to
// GlowOffUnless (null leaves the glow alone), the animation, and the method that sets the end
// state. UseAction plays the animation for a live drop, and RegisterUse hands the end method to
// AddUsePhases.
const std::vector<inventory2::UseRow>& inventory2::Uses() {
  static const std::vector<UseRow> kUses = {
      {"use_moon", "inv_moon", "obj_complex_agonysymbol_use_moon",
       "assets/levels/level2/inv_complex/inv_agonysymbol/audio/aud_moon", nullptr, &inventory2::anim_moon,
       &inventory2::moon_end},
      {"use_rune", "inv_rune", "obj_complex_bookwithsecret_use_rune",
       "assets/levels/level2/inv_complex/inv_bookwithsecret/audio/aud_runes", nullptr, &inventory2::anim_rune,
       &inventory2::rune_end},
      {"use_arrow", "inv_arrow", "obj_complex_brokencompass_use_arrow",
       "assets/levels/level2/inv_complex/inv_brokencompass/audio/aud_arrow", "get_magicglue", &inventory2::anim_arrow,
       &inventory2::arrow_end},
      {"use_feathers", "inv_feathers", "obj_complex_cork_use_feathers",
       "assets/levels/level2/inv_complex/inv_cork/audio/aud_feathers", "get_needlewithsleepingpotion",
       &inventory2::anim_feathers, &inventory2::feathers_end},
      {"use_needlewithsleepingpotion", "inv_needlewithsleepingpotion", "obj_complex_cork_use_needlewithsleepingpotion",
       "assets/levels/level2/inv_complex/inv_cork/audio/aud_sleepingpill", "get_feathers", &inventory2::anim_needle,
       &inventory2::needle_end},
  };
  return kUses;
}

// What closing a window hands over: if all elements of the second column are done, the contents in
// the third that were not taken yet are given. The second column repeats the needs of those
// contents in Takes, and the third must name elements that have a take row, since their
// subscribers do the actual giving. A change to one table has to be carried to the other.
const std::vector<inventory2::CloseRow>& inventory2::Closes() {
  static const std::vector<CloseRow> kCloses = {
      {"fardel", {"clk_fardelopen2"}, {"get_lvl2matches", "get_scoop", "get_lvl2spring"}},
      {"loaf", {"clk_bread2"}, {"get_file", "get_bread"}},
      {"agonysymbol", {"use_moon"}, {"get_agonymedallion"}},
      {"brokencompass", {"use_magicgluecompass", "use_arrow"}, {"get_compass"}},
      {"cork", {"use_feathers", "use_needlewithsleepingpotion"}, {"get_sleepydart"}},
      {"bookwithsecret", {"use_rune"}, {"get_necklace", "get_triangularkey"}},
  };
  return kCloses;
}

// Gives null for an element without a row; otherwise the pointer leads into the static table and
// may be kept.
const inventory2::TakeRow* inventory2::FindTake(const std::string& element) {
  for (const TakeRow& t : Takes())
    if (element == t.element) return &t;
  return nullptr;
}

const inventory2::UseRow* inventory2::FindUse(const std::string& element) {
  for (const UseRow& u : Uses())
    if (element == u.element) return &u;
  return nullptr;
}

// An empty list counts as done. TookContent relies on this: the medallion has no siblings, so
// taking it removes its complex item at once.
bool inventory2::AllDone(const std::vector<const char*>& elements) const {
  for (const char* e : elements)
    if (!Done(e)) return false;
  return true;
}

// ------------------------------------------------------------------------------ Init

void inventory2::RegisterTake(const TakeRow& t) {
  Hint(t.element, "get", t.complex_item, t.get_obj);
  // The lambda keeps a reference to the row, not a copy, so RegisterTake may only be given rows
  // that outlive the subscriber, as those of Takes() do.
  cmn().AddSubscriber(t.element, Safe([this, &t] { TookContent(t); }));
}

void inventory2::RegisterUse(const UseRow& u) {
  const std::string panel = PanelOf(u.target);
  // Cutting the prefix off the panel name leaves the bare complex item name, from which the glow's
  // name is built: "cork" gives "inv_cork_star_light".
  const std::string complex_item = panel.substr(std::string(kPanelPrefix).size());
  Hint(u.element, "use", complex_item, "", u.item, u.target);
  // These strings are locals, so the phases below capture them by value; they run long after this
  // method has returned.
  const std::string item = u.item, target = u.target, glow = "inv_" + complex_item + "_star_light";
  const char* unless = u.glow_unless;
  AddUsePhases(
      u.element, panel,
      [this, item, glow, unless] {
        RemoveItem(item);
        if (unless) GlowOffUnless(glow, unless);
      },
      [this, target] { Del(target); }, [this, fn = u.end] { (this->*fn)(); });
}

// The click elements do not fit the take or use tables, so each gets its hint and its end-state
// method here. The subscribers are tied to the same panel names that clk_fardelopen and clk_bread
// pass to CallEventHandler.
void inventory2::RegisterClicks() {
  Hint("clk_fardelopen1", "click", "fardel", "", "", kFardelClick);
  cmn().AddSubscriber("clk_fardelopen1", Safe([this] { fardelopen1_done(); }), kFardel);
  Hint("clk_fardelopen2", "click", "fardel", "", "", kFardelClick);
  cmn().AddSubscriber("clk_fardelopen2", Safe([this] { fardelopen2_done(); }), kFardel);
  Hint("clk_bread1", "click", "loaf", "", "", "spr_complex_loaf_bread_3");
  cmn().AddSubscriber("clk_bread1", Safe([this] { bread1_done(); }), kLoaf);
  Hint("clk_bread2", "click", "loaf", "", "", "spr_complex_loaf_bread_2");
  cmn().AddSubscriber("clk_bread2", Safe([this] { bread2_done(); }), kLoaf);
}

void inventory2::Init() {
  // Without common_impl only the popup and video setup is skipped; the subscribers below are
  // registered all the same.
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->Port().InventoryPopupInit(kItemsHub);
    impl->Port().VideoResizeInRoom("inventory2");
  }
  for (const TakeRow& t : Takes()) RegisterTake(t);
  for (const UseRow& u : Uses()) RegisterUse(u);
  RegisterClicks();
  // The moon's picture belongs to the town-layout scene that gives it: its drop is bound here
  // when it arrives, live or in a replay.
  // A replay runs the subscriber for a scene only started too: the moon stays hidden until won.
  cmn().AddSubscriber("win_townlayout", Safe([this] {
                        if (Done("win_townlayout")) BindMoonDrop();
                      }));
}

void inventory2::BindMoonDrop() {
  // A missing moon leaves only a warning in the trace, and no drop handler is set.
  if (!Exists(kMoon)) {
    R().trace().Warn("inventory2: no item '" + std::string(kMoon) + "' to take its drop");
    return;
  }
  // The scene that gives it keeps its picture hidden and still; in the bar it shows and is
  // dragged like any item.
  O(kMoon).SetVisible(true).SetInput(true).SetHandler(rt::InputEvent::Drop,
                                                      SafeHandler([this](const rt::Pointer&) { use_moon(); }));
}

// The strings are lookup names of their own and need not match the C++ names: "clk_fardelopen"
// leads to clk_fardelopen_click and "ShowComplexItem" to ShowComplexItemOf. Renaming a method is
// harmless to callers by name; renaming a string is not.
void inventory2::Bind(rt::Bindings& b) {
  b.Add("use_moon", &inventory2::use_moon);
  b.Add("use_rune", &inventory2::use_rune);
  b.Add("use_arrow", &inventory2::use_arrow);
  b.Add("use_feathers", &inventory2::use_feathers);
  b.Add("use_needlewithsleepingpotion", &inventory2::use_needlewithsleepingpotion);
  b.Add("get_lvl2matches", &inventory2::get_lvl2matches);
  b.Add("get_scoop", &inventory2::get_scoop);
  b.Add("get_lvl2spring", &inventory2::get_lvl2spring);
  b.Add("get_file", &inventory2::get_file);
  b.Add("get_bread", &inventory2::get_bread);
  b.Add("get_agonymedallion", &inventory2::get_agonymedallion);
  b.Add("get_compass", &inventory2::get_compass);
  b.Add("get_sleepydart", &inventory2::get_sleepydart);
  b.Add("get_necklace", &inventory2::get_necklace);
  b.Add("get_triangularkey", &inventory2::get_triangularkey);
  b.Add("clk_fardelopen", &inventory2::clk_fardelopen_click);
  b.Add("clk_bread1", &inventory2::clk_bread1);
  b.Add("clk_bread2", &inventory2::clk_bread2);
  b.Add("touch_bookwithsecret", &inventory2::touch_bookwithsecret);
  b.Add("inv_complex_fardel_close", &inventory2::inv_complex_fardel_close);
  b.Add("inv_complex_loaf_close", &inventory2::inv_complex_loaf_close);
  b.Add("inv_complex_agonysymbol_close", &inventory2::inv_complex_agonysymbol_close);
  b.Add("inv_complex_brokencompass_close", &inventory2::inv_complex_brokencompass_close);
  b.Add("inv_complex_cork_close", &inventory2::inv_complex_cork_close);
  b.Add("inv_complex_bookwithsecret_close", &inventory2::inv_complex_bookwithsecret_close);
  b.Add("ShowComplexItem", &inventory2::ShowComplexItemOf);
}

// ------------------------------------------------------------------------------ takes

void inventory2::TookContent(const TakeRow& t) {
  // Only the siblings are tested, as this content is the one being taken. With the matches and the
  // scoop done, the spring's take finds both and removes "inv_fardel"; with only the matches done,
  // the fardel stays in the bar.
  if (AllDone(t.with)) RemoveItem(std::string("inv_") + t.complex_item);
  // The item is added before the pictures go, because t.from names where it comes from and may
  // itself be on the delete list, as with the matches.
  AddItem(t.item, t.from);
  for (const char* d : t.deletes) Del(d);
}

bool inventory2::Take(const std::string& element) {
  // A refused take changes nothing and returns false, so callers can skip their sound and window
  // closing.
  const TakeRow* t = FindTake(element);
  // Only a finished item gives its content, and each content only once.
  if (!t || Done(element) || !AllDone(t->needs)) return false;
  // Marked done before the handler is called, so a repeated call is turned away by the Done test
  // above and the callers' sibling checks see the new state.
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element, kPanelPrefix + std::string(t->complex_item));
  return true;
}

void inventory2::get_lvl2matches() {
  if (!Take("get_lvl2matches")) return;
  cmn().PlayAudio("snd", kTakeSound);
  // Its own element was just marked by Take, so testing the other two is enough. The window stays
  // open until the third content is taken, in whatever order they go.
  if (Done("get_scoop") && Done("get_lvl2spring")) CloseWindow();
}

void inventory2::get_scoop() {
  if (!Take("get_scoop")) return;
  cmn().PlayAudio("snd", kTakeSound);
  if (Done("get_lvl2matches") && Done("get_lvl2spring")) CloseWindow();
}

void inventory2::get_lvl2spring() {
  if (!Take("get_lvl2spring")) return;
  cmn().PlayAudio("snd", kTakeSound);
  if (Done("get_scoop") && Done("get_lvl2matches")) CloseWindow();
}

// One click on the broken loaf takes both halves, with one take sound.
void inventory2::get_file() {
  if (!Take("get_file")) return;
  // This ends the mutual call with get_bread. A click here marks get_file, plays the sound and
  // calls get_bread; that marks get_bread, finds get_file done and closes the window without a
  // second sound.
  if (Done("get_bread")) return CloseWindow();
  cmn().PlayAudio("snd", kTakeSound);
  get_bread();
}

void inventory2::get_bread() {
  if (!Take("get_bread")) return;
  // The mirror of get_file: when the bread is clicked first, the nested get_file call is the one
  // that closes the window.
  if (Done("get_file")) return CloseWindow();
  cmn().PlayAudio("snd", kTakeSound);
  get_file();
}

void inventory2::get_agonymedallion() {
  if (!Take("get_agonymedallion")) return;
  cmn().PlayAudio("snd", kTakeSound);
  CloseWindow();
}

void inventory2::get_sleepydart() {
  if (!Take("get_sleepydart")) return;
  cmn().PlayAudio("snd", kTakeSound);
  CloseWindow();
}

void inventory2::get_compass() {
  // Take makes the same tests, but they are needed earlier here: the flying picture must not show
  // for a compass that is unfinished or already taken. The row is used without a null test, so
  // "get_compass" must stay in Takes.
  if (Done("get_compass") || !AllDone(FindTake("get_compass")->needs)) return;
  // The flight starts from the mended compass's flying picture.
  Alpha(kCompassFly, 1);
  // The result can be ignored, since the line above has already checked everything that could
  // refuse it.
  Take("get_compass");
  cmn().PlayAudio("snd", kTakeSound);
  CloseWindow();
}

void inventory2::get_necklace() {
  if (!Take("get_necklace")) return;
  cmn().PlayAudio("snd", kTakeSound);
  // The book holds two contents, so the first one taken leaves the window open for the other.
  if (Done("get_triangularkey")) CloseWindow();
}

void inventory2::get_triangularkey() {
  if (!Take("get_triangularkey")) return;
  cmn().PlayAudio("snd", kTakeSound);
  if (Done("get_necklace")) CloseWindow();
}

// Closing a finished item's window gives whatever was left inside, so no content has to be
// clicked. An unfinished item gives nothing and keeps its contents.
void inventory2::CloseItem(const std::string& complex_item) {
  for (const CloseRow& c : Closes()) {
    if (complex_item != c.complex_item) continue;
    if (!AllDone(c.when)) return;
    std::vector<const char*> missing;
    for (const char* e : c.contents)
      if (!Done(e)) missing.push_back(e);
    // With everything already taken there is nothing to give, and the close stays silent.
    if (missing.empty()) return;
    // The same preparation as in get_compass, which this path does not go through.
    if (complex_item == "brokencompass") Alpha(kCompassFly, 1);
    // One sound covers all the contents given, so it stays outside the loop.
    cmn().PlayAudio("snd", kTakeSound);
    const std::string panel = kPanelPrefix + complex_item;
    for (const char* e : missing) {
      // Marking and calling go in pairs, as in Take. If all were marked first, each subscriber
      // would find its siblings done and try to remove the complex item again.
      cmn().SetEventDone(e);
      cmn().CallEventHandler(e, panel);
    }
    return;
  }
}

// ------------------------------------------------------------------------------ uses

void inventory2::UseAction(const std::string& element) {
  const UseRow* u = FindUse(element);
  if (!u) return;
  // Only the rune has an extra condition, the "rune" multi-object check with 2. When it fails, the
  // intersection is not even tested.
  const bool ready = element != "use_rune" || cmn().CheckMultiObject("rune", 2);
  if (!ready || !cmn().ObjIntersectCheck(u->item, u->target)) {
    cmn().WrongApply();
    return;
  }
  // The animation is handed a completion callback and has to pass it to its last step; without
  // that call PlayUse would never learn that the animation ended.
  PlayUse(element, PanelOf(u->target), u->sound,
          [this, fn = u->animate](rt::Callback completed) { (this->*fn)(std::move(completed)); });
}

void inventory2::use_moon() { UseAction("use_moon"); }
void inventory2::use_rune() { UseAction("use_rune"); }
void inventory2::use_arrow() { UseAction("use_arrow"); }
void inventory2::use_feathers() { UseAction("use_feathers"); }
void inventory2::use_needlewithsleepingpotion() { UseAction("use_needlewithsleepingpotion"); }

void inventory2::anim_moon(rt::Callback completed) { Fade("spr_complex_agonysymbol_moon", 0, 1, 0.3, completed); }
void inventory2::anim_arrow(rt::Callback completed) { Fade("spr_complex_brokencompass_arrow", 0, 1, 0.3, completed); }
void inventory2::anim_feathers(rt::Callback completed) { Fade("spr_complex_cork_feather", 0, 1, 0.3, completed); }
void inventory2::anim_needle(rt::Callback completed) { Fade("spr_complex_cork_ampoule", 0, 1, 0.3, completed); }

// The pictures follow one another on a shared clock: the first rune appears from 0 to 0.3, the
// second from 0.3 to 0.6, the light from 0.6 to 1.0 and holds until 1.5. Then the closed book
// fades out while the open case fades in, ending at 2.0.
void inventory2::anim_rune(rt::Callback completed) {
  Keys("spr_complex_bookwithsecret_rune_1", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
  Keys("spr_complex_bookwithsecret_rune_2", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}});
  // The light's track is the longest, so the change of pictures hangs on it. Its keys at 1.0 and
  // 1.5 are equal, which makes the pause before the case opens.
  Keys("spr_complex_bookwithsecret_light", rt::Prop::Alpha, {{0, 0, {0}}, {0.6, 0, {0}}, {1.0, 0, {1}}, {1.5, 0, {1}}},
       [this, completed] {
         Fade(kBookTouch, 1, 0, 0.5);
         // Completion goes with this fade alone; giving it to both would report the end twice.
         Fade("spr_complex_bookwithsecret_case_open", 0, 1, 0.5, completed);
       });
}

// Sets the fade's final value again, so the moon shows even when no animation was played, and only
// then lets the medallion be clicked.
void inventory2::moon_end() {
  Alpha("spr_complex_agonysymbol_moon", 1);
  InputOn("spr_complex_agonysymbol_agonymedallion");
}

void inventory2::arrow_end() {
  Alpha("spr_complex_brokencompass_arrow", 1);
  InputOn("obj_complex_brokencompass_use_adhesivetape");
  // The compass needs both the arrow and the glue, so it stays unclickable here while the glue is
  // still missing.
  if (Done("use_magicgluecompass")) InputOn("spr_complex_brokencompass_compass");
}

void inventory2::feathers_end() {
  Alpha("spr_complex_cork_feather", 1);
  // The feathers and the needle may come in either order. The first finds the other undone and
  // leaves the dart alone; the second finds it done and makes the dart clickable. needle_end holds
  // the other half of this test.
  if (Done("use_needlewithsleepingpotion")) InputOn("obj_complex_cork_sleepydart");
}

void inventory2::needle_end() {
  Alpha("spr_complex_cork_ampoule", 1);
  if (Done("use_feathers")) InputOn("obj_complex_cork_sleepydart");
}

void inventory2::rune_end() {
  Alpha("spr_complex_bookwithsecret_case_open", 1);
  InputOn("obj_complex_bookwithsecret_open");
  // The closed picture is removed only at the end, because anim_rune still fades it out.
  Del(kBookTouch);
}

// ------------------------------------------------------------------------------ clicks

void inventory2::clk_fardelopen(int num) {
  const std::string element = num == 1 ? "clk_fardelopen1" : "clk_fardelopen2";
  // The bag opens in its order and each opening once.
  if (Done(element) || (num != 1 && !Done("clk_fardelopen1")) || !Begin("clk_fardelopen")) return;
  cmn().Lock(1);
  // Runs when the fade-out ends. The element is marked and its subscriber called before the lock
  // is lifted, so the next click meets the finished state.
  auto opened = [this, element] {
    End("clk_fardelopen");
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element, kFardel);
    cmn().Lock(0);
  };
  Fade(num == 1 ? "spr_complex_fardel_bag_1" : "spr_complex_fardel_bag_2", 1, 0, 0.5, opened);
  if (num == 1) {
    cmn().PlayAudio("snd", Sound("inv_fardel", "aud_clk_fardel_1"));
    Fade("spr_complex_fardel_bag_2", 0, 1, 0.5);
  } else {
    cmn().PlayAudio("snd", Sound("inv_fardel", "aud_clk_fardel_2"));
    Fade("obj_complex_fardel_bag_3", 0, 1, 0.5);
  }
}

void inventory2::fardelopen1_done() {
  // The same click object serves both openings, and after the first its release is pointed at the
  // second. The existence test covers the case where the object is already gone, as
  // fardelopen2_done deletes it.
  if (Exists(kFardelClick))
    O(kFardelClick).SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { clk_fardelopen(2); }));
  Alpha("spr_complex_fardel_bag_2", 1);
  Del("spr_complex_fardel_bag_1");
}

void inventory2::fardelopen2_done() {
  Alpha("obj_complex_fardel_bag_3", 1);
  InputOn("obj_complex_fardel_bag_3");
  Del("spr_complex_fardel_bag_2");
  // No opening is left, so the click object goes too; the contents are reached from here on
  // through their own objects.
  Del(kFardelClick);
}

// Cuts the loaf in two steps, the second only after the first. The slice flies off with its shade,
// both fade, and only then is the step marked done.
void inventory2::clk_bread(int k) {
  const std::string element = "clk_bread" + std::to_string(k);
  if (Done(element) || (k != 1 && !Done("clk_bread1")) || !Begin("clk_bread")) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", Sound("inv_loaf", "aud_clk_bread"));
  // The file is made visible before the slice moves away, not at the end of the flight;
  // bread1_done sets it again for when no click was played.
  if (k == 1) Alpha("spr_complex_loaf_file", 1);
  const std::string slice = k == 1 ? "spr_complex_loaf_bread_3" : "spr_complex_loaf_bread_2";
  const std::string shade = k == 1 ? "spr_complex_loaf_file_bl_1" : "spr_complex_loaf_file_bl_2";
  const std::vector<rt::Key> slice_path =
      k == 1 ? std::vector<rt::Key>{{0, 0, {212, -136}}, {0.5, 0, {357, -176}}, {1, 0, {349, -228}}}
             : std::vector<rt::Key>{{0, 0, {10, -74}}, {0.5, 0, {21, -105}}, {1, 0, {-1, -177}}};
  // The shade keeps a fixed offset from its slice at every key: (-6, 16) for the first, as in
  // 206-212 and -120+136, and (9, 8) for the second. Times match as well, so a change to one path
  // must be made in the other or the shade drifts.
  const std::vector<rt::Key> shade_path =
      k == 1 ? std::vector<rt::Key>{{0, 0, {206, -120}}, {0.5, 0, {351, -160}}, {1, 0, {343, -212}}}
             : std::vector<rt::Key>{{0, 0, {19, -66}}, {0.5, 0, {30, -97}}, {1, 0, {8, -169}}};
  Keys(shade, rt::Prop::Pos, shade_path);
  // Only the slice's track and fade carry callbacks. The shade runs for the same lengths, 1 for
  // the flight and 0.3 for the fade, so both are finished when the step is marked.
  Keys(slice, rt::Prop::Pos, slice_path, [this, k, element, slice, shade] {
    Fade(shade, 1, 0, 0.3);
    Fade(slice, 1, 0, 0.3, [this, k, element] {
      End("clk_bread");
      cmn().SetEventDone(element);
      cmn().CallEventHandler(element, kLoaf);
      // Shown from the click and not from bread1_done, so running the subscriber alone does not
      // bring up the message.
      if (k == 1) cmn().ShowBbt("complex_loaf_after_click");
      cmn().Lock(0);
    });
  });
}

void inventory2::bread1_done() {
  // Hands the click over from the first zone to the second, which becomes active only now that the
  // first slice is gone.
  InputOn("obj_complex_loaf_bread_click_2");
  Alpha("spr_complex_loaf_file", 1);
  Del("spr_complex_loaf_bread_3");
  Del("spr_complex_loaf_file_bl_1");
  Del("obj_complex_loaf_bread_click_1");
}

void inventory2::bread2_done() {
  // Both halves become clickable together; a click on either takes both through get_file and
  // get_bread.
  InputOn("spr_complex_loaf_file");
  InputOn("spr_complex_loaf_bread_1");
  Del("spr_complex_loaf_bread_2");
  Del("spr_complex_loaf_file_bl_2");
  Del("obj_complex_loaf_bread_click_2");
}

void inventory2::touch_bookwithsecret() {
  Touch(Sound("inv_bookwithsecret", "aud_xx_bookbox"), "obj_complex_bookwithsecret_use_rune", kBookTouch);
}

}  // namespace game
