/*
 * Runs the shop room: Init registers the takes, uses and the badge click with their hints, and
 * Bind links pointer handlers to names. A drop or click handler checks its condition, plays sound
 * and animation, and leaves the lasting scene changes to the callback registered under the same
 * key. Progress flags, read through Done, decide the order: a step that empties or completes a
 * close-up looks at the flags of its sibling steps, so most of them can come in either order.
 * Three close-ups share this scheme: the cash register, which leads to the path puzzle, the
 * cabinet and the stand.
 */
#include "game/levels/level1/rm_shop/rm_shop.h"

#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/rm_shop/audio/";
constexpr const char* kRegister = "gzz_shop_cashregister";
constexpr const char* kCabinet = "gzz_shop_cabinet";
constexpr const char* kStand = "gzz_shop_stand";
constexpr const char* kPuzzleGate = "gmg_shop_atcashregister";
constexpr const char* kFiles = "obj_stand_files";
constexpr const char* kCasePage = "spr_stand_note_page_";
constexpr const char* kOpenCase = "spr_stand_note_open_case";
// Pages are numbered from 1 and their object names are kCasePage plus the number, so the count
// must match the page objects in the scene.
constexpr int kCasePages = 4;

// The register's three missing parts: element, the sprite placed, its room mirror, the sound.
struct RegisterPart {
  // Serves as the progress flag and as the key FindPart looks up.
  const char* element;
  const char* sprite;
  // The same part as seen from the room; the use's end turns it on together with the close-up's
  // sprite, so both views agree.
  const char* mirror;
  const char* sound;
};
const RegisterPart kParts[] = {
    {"use_button1", "spr_cashregister_button_1", "spr_shop_cashregister_button_1", "aud_use_button"},
    {"use_button2", "spr_cashregister_button_2", "spr_shop_cashregister_button_2", "aud_use_button"},
    {"use_cashregisterhandle", "spr_cashregister_handle", "spr_shop_cashregister_cashregisterhandle",
     "aud_cashregisterhandle"},
};

// Linear search by flag name; returns null for a name that is not in the table.
const RegisterPart* FindPart(const std::string& element) {
  for (const RegisterPart& p : kParts)
    if (element == p.element) return &p;
  return nullptr;
}
}  // namespace

rm_shop::rm_shop() : level1_room(kRoom, kAudio) {}

void rm_shop::Bind(rt::Bindings& b) {
  b.Add("get_hieroglyph", &rm_shop::get_hieroglyph);
  b.Add("get_hook", &rm_shop::get_hook);
  b.Add("get_wrench", &rm_shop::get_wrench);
  b.Add("get_brokenfishingrod", &rm_shop::get_brokenfishingrod);
  b.Add("get_flowerhandle", &rm_shop::get_flowerhandle);
  b.Add("get_pruners", &rm_shop::get_pruners);
  b.Add("get_catscannedfood", &rm_shop::get_catscannedfood);
  b.Add("use_button1", &rm_shop::use_button1);
  b.Add("use_button2", &rm_shop::use_button2);
  b.Add("use_cashregisterhandle", &rm_shop::use_cashregisterhandle);
  b.Add("use_badge", &rm_shop::use_badge);
  b.Add("use_opener", &rm_shop::use_opener);
  b.Add("use_amuletcat", &rm_shop::use_amuletcat);
  b.Add("use_elephant", &rm_shop::use_elephant);
  b.Add("clk_badge", &rm_shop::clk_badge);
  b.Add("touch_caabinetdoor", &rm_shop::touch_caabinetdoor);
  // The three handlers that need a number are bound through their `_scene` forms, which read "n"
  // from the object under the pointer and pass it to the plain method.
  b.Add("touch_stand_drawer", &rm_shop::touch_stand_drawer_scene);
  b.Add("touch_cashregister", &rm_shop::touch_cashregister_scene);
  b.Add("open_cashregister_note", &rm_shop::open_cashregister_note);
  b.Add("open_case_files", &rm_shop::open_case_files);
  b.Add("turn_note_page", &rm_shop::turn_note_page_scene);
  b.Add("close_case_files", &rm_shop::close_case_files);
}

// ------------------------------------------------------------------------------ life

void rm_shop::Init_Subroom() {
  // Both the register and the stand can have a note open, so closing either close-up hides it too.
  // Without the module no close handlers are set.
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  sub->Define("zz_cashregister").Close = Safe([this] { cmn().HideNote(0); });
  sub->Define("zz_stand").Close = Safe([this] { cmn().HideNote(0); });
}

void rm_shop::Init() {
  Init_Subroom();
  InitTakes();
  InitUses();
  // Has to be subscribed before Open raises the event, or MapOpen would miss the first visit.
  cmn().AddSubscriber("opn_shop", Safe([this] { MapOpen(); }));
}

void rm_shop::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

void rm_shop::Open() {
  // The flag limits the music, the event and the opening line to the first visit. It is set before
  // the handlers are called, so a handler that asks Done already finds the visit recorded.
  if (Done("opn_shop")) return;
  cmn().PlayAudio("mus", "assets/levels/common/audio/aud_shop");
  cmn().SetEventDone("opn_shop");
  cmn().CallEventHandler("opn_shop");
  cmn().ShowBbt("shop_open");
}

// ------------------------------------------------------------------------------ takes

void rm_shop::FilesInput() {
  // Called from both takes, so whichever of the two items goes second unlocks the files.
  if (Done("get_flowerhandle") && Done("get_pruners")) Input(kFiles, true);
}

// Taking the can closes the stand for good, so the can waits for every other step of the stand.
void rm_shop::CanInput() {
  // Each of the four steps calls this when it finishes, and the last one makes the can takeable.
  // The cat amulet needs no test of its own: use_opener is accepted only after use_amuletcat is
  // done.
  if (Done("use_opener") && Done("use_elephant") && Done("get_flowerhandle") && Done("get_pruners"))
    Input("obj_stand_catscannedfood", true);
}

void rm_shop::InitTakes() {
  const std::string cr = "zz_cashregister", cb = "zz_cabinet", st = "zz_stand";
  AddHint("get_hieroglyph", "get", cr, kRegister, "spr_cashregister_hieroglyph");
  AddTake("get_hieroglyph", "spr_cashregister_hieroglyph", [this] {
    Del({"gfx_cashregister_hieroglyph", "spr_cashregister_hieroglyph_sh", "spr_shop_cashregister_hieroglyph"});
    // Taking the hook closes the register for good, so the hook waits for the hieroglyph.
    if (!Done("get_hook")) Input("spr_cashregister_hook", true);
  });
  AddHint("get_hook", "get", cr, kRegister, "spr_cashregister_hook");
  AddTake(
      "get_hook", "spr_cashregister_hook",
      [this] {
        Del({"gfx_cashregister_hook", "spr_cashregister_hook_sh", "spr_shop_cashregister_hook"});
        Off(kRegister);
      },
      [this] { Alpha("inv_brokenfishingrod_star_light", 1); });
  AddHint("get_wrench", "get", cb, kCabinet, "spr_cabinet_wrench");
  AddTake("get_wrench", "spr_cabinet_wrench", [this] {
    Del({"gfx_cabinet_wrench", "spr_cabinet_wrench_sh", "spr_shop_cabinet_wrench"});
    // The wrench and the rod can be taken in either order. The first take finds the other flag
    // unset and leaves the cabinet; the second deletes its entry from the room. get_wrench and
    // get_brokenfishingrod make the same test to close the close-up.
    if (Done("get_brokenfishingrod")) R().scene().Delete(kCabinet);
  });
  AddHint("get_brokenfishingrod", "get", cb, kCabinet, "spr_cabinet_brokenfishingrod");
  AddTake(
      "get_brokenfishingrod", "spr_cabinet_brokenfishingrod",
      [this] {
        Del({"gfx_cabinet_brokenfishingrod", "spr_cabinet_brokenfishingrod_sh", "spr_shop_cabinet_rod"});
        if (Done("get_wrench")) R().scene().Delete(kCabinet);
      },
      {}, true);
  AddHint("get_flowerhandle", "get", st, kStand, "spr_stand_flowerhandle");
  AddTake("get_flowerhandle", "spr_stand_flowerhandle", [this] {
    Del({"gfx_stand_flowerhandle", "spr_stand_flowerhandle_sh", "spr_shop_stand_flowerhandle"});
    FilesInput();
    CanInput();
  });
  AddHint("get_pruners", "get", st, kStand, "spr_stand_pruners");
  AddTake("get_pruners", "spr_stand_pruners", [this] {
    Del({"gfx_stand_pruners", "spr_stand_pruners_sh", "obj_stand_pruners_bl", "spr_shop_stand_pruners"});
    FilesInput();
    CanInput();
  });
  AddHint("get_catscannedfood", "get", st, kStand, "obj_stand_catscannedfood");
  AddTake(
      "get_catscannedfood", "obj_stand_catscannedfood",
      [this] {
        // Deletes the stand's own entry along with the can, which is why CanInput holds the can
        // back until nothing else is left there.
        Del({"gfx_stand_catscannedfood", kStand, "spr_shop_stand_catscannedfood"});
      },
      [this] { MapTask(); });
}

void rm_shop::get_hook() {
  // Closes only when Take reports success. No sibling test is needed, because the hook gets its
  // input only after the hieroglyph is taken.
  if (Take("get_hook")) CloseSubRoom();
}

void rm_shop::get_wrench() {
  if (Take("get_wrench") && Done("get_brokenfishingrod")) CloseSubRoom();
}

void rm_shop::get_brokenfishingrod() {
  if (Take("get_brokenfishingrod") && Done("get_wrench")) CloseSubRoom();
}

void rm_shop::get_catscannedfood() {
  if (Take("get_catscannedfood")) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_shop::RegisterUse(const std::string& element, const std::string& place, std::function<void()> end,
                          std::function<void()> beg_extra) {
  // Common shape of a use: the first callback removes the drop place, then runs the optional extra
  // step, and `end` applies the lasting result. The strings and functions are captured by value
  // because the callbacks run long after this call has returned.
  AddUse(
      element,
      [this, place, beg_extra] {
        R().scene().Delete(place);
        if (beg_extra) beg_extra();
      },
      std::move(end));
}

// Computed from the three flags each time instead of being counted, so the order in which the
// parts go in does not matter.
bool rm_shop::RegisterComplete() const {
  for (const RegisterPart& p : kParts)
    if (!Done(p.element)) return false;
  return true;
}

void rm_shop::CompleteRegister() {
  // Runs at the end of each of the three uses and does nothing for the first two. The last part
  // passes only if its own flag already counts as done at this point.
  if (!RegisterComplete()) return;
  On(kPuzzleGate);
  // The register's entry is hidden and disabled, not deleted: the hieroglyph and hook takes still
  // refer to it. The puzzle's entry takes its place in the room.
  if (Exists(kRegister)) O(kRegister).SetInput(false).SetVisible(false).SetActive(false);
  Alpha("obj_cashregister_drawer", 1);
  Del({"anm_cashregister_drawer_touch"});
}

void rm_shop::InitUses() {
  const std::string cr = "zz_cashregister", cb = "zz_cabinet", st = "zz_stand";
  for (const RegisterPart& p : kParts) {
    // Item and place names are built from the flag by dropping its four-character "use_" prefix:
    // "use_button1" gives "inv_button1" and "obj_cashregister_use_button1". A new part in the
    // table must follow the same naming.
    const std::string e = p.element, item = "inv_" + e.substr(4), place = "obj_cashregister_" + e;
    AddHint(e, "use", cr, kRegister, place, item);
    const std::string sprite = p.sprite, mirror = p.mirror;
    auto end = [this, sprite, mirror] {
      Alpha(sprite, 1);
      Alpha(mirror, 1);
      CompleteRegister();
    };
    if (e == "use_button1") {
      // The two button places overlap: button 1's goes once button 2 is in too.
      AddUse(
          e,
          [this] {
            if (Done("use_button2")) R().scene().Delete("obj_cashregister_use_button1");
          },
          end);
    } else if (e == "use_button2") {
      // The other half of the overlap rule. If button 1 went in first, its place was left
      // standing, so button 2 removes its own place and then button 1's. If button 2 goes first,
      // button 1 removes its own place later.
      RegisterUse(e, place, end, [this] {
        if (Done("use_button1")) R().scene().Delete("obj_cashregister_use_button1");
      });
    } else {
      RegisterUse(e, place, end);
    }
  }

  AddHint("use_badge", "use", cb, kCabinet, "obj_cabinet_use_badge", "inv_badge");
  RegisterUse("use_badge", "obj_cabinet_use_badge", [this] {
    Alpha("spr_cabinet_badge", 1);
    Alpha("spr_shop_cabinet_badge", 1);
    // The badge must be in before the click place reacts; clk_badge tests the same flag again.
    Input("obj_cabinet_clk_badge", true);
  });
  AddHint("clk_badge", "click", cb, kCabinet, "obj_cabinet_clk_badge");
  AddClick("clk_badge", [this] {
    // The wrench and the rod become takeable only here, once the doors are open.
    Input("spr_cabinet_wrench", true);
    Input("spr_cabinet_brokenfishingrod", true);
    if (Exists("anm_cabinet_doors_open")) O("anm_cabinet_doors_open").SetAlpha(1).SetFrame(33);
    Alpha("spr_shop_cabinet_door_open", 1);
    Del({"anm_cabinet_doors_touch", "obj_cabinet_clk_badge", "spr_shop_cabinet_door"});
  });

  AddHint("use_amuletcat", "use", st, kStand, "obj_stand_use_amuletcat", "inv_amuletcat");
  RegisterUse("use_amuletcat", "obj_stand_use_amuletcat", [this] {
    // Stops the slide and puts the drawer at its final spot outright, so the result does not
    // depend on the animation. The position must equal the target in clk_amuletcat, or the drawer
    // would jump at the end.
    if (Exists("obj_stand_drawer_2")) O("obj_stand_drawer_2").StopAnims().SetPos(-192, 81).SetInput(true);
    for (const char* o :
         {"spr_stand_drawer_cat", "spr_stand_drawer_2_sh", "spr_shop_stand_box", "obj_stand_catscannedfood"})
      Alpha(o, 1);
    // The can is visible from here on, but only the opener's place becomes active; the can itself
    // waits for CanInput.
    Input("obj_stand_use_opener", true);
    Input(kFiles, false);
    Del({"obj_stand_clk_amuletcat", "spr_shop_stand_cat"});
  });
  AddHint("use_elephant", "use", st, kStand, "obj_stand_use_elephant", "inv_elephant");
  RegisterUse("use_elephant", "obj_stand_use_elephant", [this] {
    // Same rule as for the cat drawer: this position must equal the target in clk_elephant.
    if (Exists("obj_stand_drawer_1")) O("obj_stand_drawer_1").StopAnims().SetPos(-113, 40).SetInput(true);
    for (const char* o : {"spr_stand_drawer_elephant", "spr_shop_stand_box_2", "obj_stand_drawer_1_objects"})
      Alpha(o, 1);
    Del({"obj_stand_clk_elephant", "spr_shop_stand_elephant"});
    CanInput();
  });
  AddHint("use_opener", "use", st, kStand, "obj_stand_use_opener", "inv_opener");
  RegisterUse("use_opener", "obj_stand_use_opener", [this] {
    if (Exists("anm_stand_use_opener")) O("anm_stand_use_opener").SetAlpha(1).SetFrame(180);
    CanInput();
    Del({"spr_shop_stand_catscannedfood_2"});
  });
}

// Shared drop handler of the three register parts. `element` must be in kParts, since the table
// entry is used without a null test. Any result other than a hit on the part's place ends the call
// here. The `!Done` argument matters for button 1, whose place can outlast its use.
void rm_shop::RegisterUseDrop(const std::string& element) {
  const RegisterPart* p = FindPart(element);
  const std::string item = "inv_" + element.substr(4), place = "obj_cashregister_" + element;
  if (Dropped(item, kRegister, "zz_cashregister", place, !Done(element)) != DropAt::Place) return;
  const std::string sprite = p->sprite;
  UseAction(
      element, p->sound, [this, sprite](rt::Callback done) { Fade(sprite, 0, 1, 0.5, std::move(done)); },
      [this] {
        // Whichever part goes in last leads straight into the path puzzle.
        if (!RegisterComplete()) return;
        CloseSubRoom();
        cmn().GotoRoom("mg_atcashregister");
      });
}

void rm_shop::use_button1(const rt::Pointer&) { RegisterUseDrop("use_button1"); }
void rm_shop::use_button2(const rt::Pointer&) { RegisterUseDrop("use_button2"); }
void rm_shop::use_cashregisterhandle(const rt::Pointer&) { RegisterUseDrop("use_cashregisterhandle"); }

void rm_shop::use_badge(const rt::Pointer&) {
  if (Dropped("inv_badge", kCabinet, "zz_cabinet", "obj_cabinet_use_badge", !Done("use_badge")) != DropAt::Place)
    return;
  UseAction("use_badge", "aud_badge",
            [this](rt::Callback done) { Fade("spr_cabinet_badge", 0, 1, 0.3, std::move(done)); });
}

void rm_shop::use_opener(const rt::Pointer&) {
  // The can shows only once the cat drawer is open.
  const bool ready = !Done("use_opener") && Done("use_amuletcat");
  if (Dropped("inv_opener", kStand, "zz_stand", "obj_stand_use_opener", ready) != DropAt::Place) return;
  UseAction("use_opener", "aud_opener", [this](rt::Callback done) {
    if (Exists("anm_stand_use_opener")) O("anm_stand_use_opener").SetAlpha(1);
    Sequence("anm_stand_use_opener", std::move(done));
  });
}

void rm_shop::use_amuletcat(const rt::Pointer&) {
  if (Dropped("inv_amuletcat", kStand, "zz_stand", "obj_stand_use_amuletcat", !Done("use_amuletcat")) != DropAt::Place)
    return;
  UseAction("use_amuletcat", "aud_elephant", [this](rt::Callback done) {
    // The amulet fades in, then the drawer opens. `done` is handed on to the drawer's slide, so
    // the use finishes only when the drawer has stopped, not when the fade ends.
    Fade("spr_stand_drawer_cat", 0, 1, 0.3, Safe([this, done] { clk_amuletcat(done); }));
  });
}

void rm_shop::use_elephant(const rt::Pointer&) {
  if (Dropped("inv_elephant", kStand, "zz_stand", "obj_stand_use_elephant", !Done("use_elephant")) != DropAt::Place)
    return;
  UseAction("use_elephant", "aud_elephant", [this](rt::Callback done) {
    // Chained like the cat amulet: `done` travels through the fade and the lock's pulse to the end
    // of the slide.
    Fade("spr_stand_drawer_elephant", 0, 1, 0.3, Safe([this, done] { clk_elephant(done); }));
  });
}

// ------------------------------------------------------------------------------ clicks and drawers

void rm_shop::Pulse(const std::string& obj, rt::Callback done) {
  // Shrinks the object to 0.9 of its size at 0.15 and restores it at 0.3, a short press effect
  // before something opens.
  Keys(obj, rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.9, 0.9}}, {0.3, 0, {1, 1}}}, std::move(done));
}

void rm_shop::clk_badge() {
  if (!Done("use_badge")) return;
  ClickAction("clk_badge", "aud_open_closet", [this](rt::Callback done) {
    Pulse("spr_cabinet_badge", Safe([this, done] {
            // The closed-door touch animation is hidden before the opening one is shown, so the
            // two sets of doors are not drawn together. The click completes when the opening
            // sequence ends.
            Alpha("anm_cabinet_doors_touch", 0);
            if (Exists("anm_cabinet_doors_open")) O("anm_cabinet_doors_open").SetAlpha(1);
            Sequence("anm_cabinet_doors_open", done);
          }));
  });
}

// Opens a stand drawer: the content is made visible first, the lock pulses, and only then does the
// drawer slide from (0, 0) to `to`. `done` is tied to the slide alone.
void rm_shop::Drawer(const std::string& drawer, const std::string& content, const std::string& lock, rt::Vec2 to,
                     bool shadow, rt::Callback done) {
  Snd("aud_open_drawer");
  Alpha(content, 1);
  Pulse(lock, Safe([this, drawer, to, shadow, done] {
          // The shadow stays at alpha 0 until 0.3 and reaches 1 together with the end of the
          // slide.
          if (shadow) Keys("spr_stand_drawer_2_sh", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {1, 0, {1}}});
          Keys(drawer, rt::Prop::Pos, {{0, 0, {0, 0}}, {1, 0, {to.x, to.y}}}, done);
        }));
}

void rm_shop::clk_elephant(rt::Callback done) {
  // An empty `done` is replaced by a do-nothing callback, so the drawer can also be opened without
  // anyone waiting for it.
  Drawer("obj_stand_drawer_1", "obj_stand_drawer_1_objects", "spr_stand_drawer_elephant", {-113, 40}, false,
         done ? done : rt::Callback([] {}));
}

void rm_shop::clk_amuletcat(rt::Callback done) {
  Drawer("obj_stand_drawer_2", "obj_stand_catscannedfood", "spr_stand_drawer_cat", {-192, 81}, true,
         done ? done : rt::Callback([] {}));
}

// ------------------------------------------------------------------------------ touch places

void rm_shop::touch_caabinetdoor() { Touch("aud_xx_closetdoor", "obj_cabinet_use_badge", "anm_cabinet_doors_touch"); }

void rm_shop::touch_stand_drawer(int n) {
  // 1 picks the elephant drawer; every other number falls to the cat drawer.
  const std::string drawer = "obj_stand_drawer_" + std::to_string(n == 1 ? 1 : 2);
  Touch("aud_xx_drawer", n == 1 ? "obj_stand_use_elephant" : "obj_stand_use_amuletcat", drawer,
        [this, drawer](rt::Callback done) {
          // A locked drawer gives a little, out to (-5, 3) at 0.3, and is back at (0, 0) by 0.6,
          // where the real slide in Drawer starts.
          Keys(drawer, rt::Prop::Pos, {{0, 0, {0, 0}}, {0.3, 0, {-5, 3}}, {0.6, 0, {0, 0}}}, std::move(done));
        });
}

void rm_shop::touch_cashregister(int n) {
  Touch("aud_xx_cashbox", n == 1 ? "obj_cashregister_use_button" : "obj_cashregister_use_cashregisterhandle",
        "anm_cashregister_drawer_touch");
}

void rm_shop::touch_stand_drawer_scene(const rt::Pointer& p) {
  touch_stand_drawer(static_cast<int>(rt::Num(O(p.object).Data("n"))));
}

void rm_shop::touch_cashregister_scene(const rt::Pointer& p) {
  touch_cashregister(static_cast<int>(rt::Num(O(p.object).Data("n"))));
}

// ------------------------------------------------------------------------------ notes

void rm_shop::open_cashregister_note() { cmn().ShowNote("spr_cashregister_note", {5}); }

void rm_shop::open_case_files() {
  for (int n = 1; n <= kCasePages; ++n) {
    const std::string page = kCasePage + std::to_string(n);
    // Resets the pages on every opening, however far they were turned before: page 1 is visible
    // and active, the others are hidden and inactive. The alpha animation is stopped first,
    // because a fade still running would overwrite the value set here.
    if (Exists(page)) O(page).StopAnim(rt::Prop::Alpha).SetAlpha(n == 1 ? 1 : 0).SetInput(n == 1);
  }
  Alpha(kOpenCase, 0);
  cmn().ShowNote("spr_stand_note", {6, 7});
}

void rm_shop::turn_note_page(int n) {
  // Numbers outside 1 to 4 are ignored, so bad object data cannot address a page that does not
  // exist.
  if (n < 1 || n > kCasePages) return;
  const std::string page = kCasePage + std::to_string(n);
  // Opening the files left pages 2 to 4 at alpha 0. They are shown before page 1 starts to fade,
  // so that its fade uncovers the next page.
  if (n == 1)
    for (int k = 2; k <= kCasePages; ++k) Alpha(kCasePage + std::to_string(k), 1);
  // Held for the length of the fade and released in its callback, so a second turn cannot start
  // while a page is still fading.
  cmn().Lock(1);
  Snd("assets/levels/level1/rm_street/audio/aud_turn_pages");
  if (n == 1) Fade(kOpenCase, 0, 1, 0.3);
  Fade(page, 1, 0, 0.3, Safe([this, n, page] {
         cmn().Lock(0);
         // Input moves from the turned page to the next: after page 2 fades, page 2 goes off and
         // page 3 on. After page 4 there is no next page, and what stays visible is the open case
         // that was faded in with the first turn.
         Input(page, false);
         if (n < kCasePages) Input(kCasePage + std::to_string(n + 1), true);
       }));
}

void rm_shop::turn_note_page_scene(const rt::Pointer& p) {
  turn_note_page(static_cast<int>(rt::Num(O(p.object).Data("n"))));
}

void rm_shop::close_case_files() { cmn().HideNote(1); }

}  // namespace game
