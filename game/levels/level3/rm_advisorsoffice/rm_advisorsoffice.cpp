/*
 * Runs the advisor's office with its two close-ups, the desk and the shelves. Init registers the
 * hints and the event handlers that set each step's finished picture, while the use_, get_ and
 * touch_ methods check the input and play the animation leading up to it. Progress is read back
 * through Done(element), so steps that can come in different orders ask what is already done
 * instead of counting. The shield opens the desk, the sixth ingredient leads on to the potion
 * mini-game, and the star, code and key open up the shelves and their safe.
 */
#include "game/levels/level3/rm_advisorsoffice/rm_advisorsoffice.h"

#include <array>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_advisorsoffice/audio/";
constexpr const char* kMusic = "assets/levels/common/audio/audio3/aud_intolocation";
constexpr const char* kDesk = "zz_deskwithchemicals";
constexpr const char* kDeskGate = "gzz_advisorsoffice_deskwithchemicals";
constexpr const char* kShelves = "zz_lvl3shelves";
constexpr const char* kShelvesGate = "gzz_advisorsoffice_lvl3shelves";
constexpr const char* kPotionGate = "gmg_advisorsoffice_makepotion";
constexpr const char* kShieldPlace = "obj_advisorsoffice_use_shield";
constexpr const char* kDrawer = "obj_deskwithchemicals_ingridients";
constexpr const char* kDrawerClose = "anm_deskwithchemicals_shelf_close";
constexpr const char* kStarPlace = "obj_lvl3shelves_use_lvl3star";
constexpr const char* kCodePlace = "obj_lvl3shelves_use_code";
constexpr const char* kKeyhole = "obj_lvl3shelves_use_thorvaldskey";
constexpr const char* kBooks = "anm_lvl3shelves_books_touch";
constexpr const char* kSafeOpen = "obj_lvl3shelves_safe_open";
constexpr const char* kSafeTouch1 = "anm_lvl3shelves_safe_touch";
constexpr const char* kSafeTouch2 = "anm_lvl3shelves_safe_touch_2";

// Time comes first, then the value: K(0.6, -132) puts the property at -132 when 0.6 has passed.
// Two neighbouring keys with the same value make a pause.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }

// The six ingredients of the potion: element, item, use place, sound, what the use shows (the
// ingredient in the close-up, the same seen from the room), and the frame a frame animation ends
// on (0 for a fade).
struct Ingredient {
  const char* element;
  const char* item;
  const char* place;
  const char* sound;
  const char* shown;
  const char* room_view;
  int last_frame;
};
const std::array<Ingredient, 6> kIngredients = {{
    {"use_moonflower", "inv_moonflower", "obj_deskwithchemicals_use_moonflower44", "aud_mourningflower",
     "spr_deskwithchemicals_moon_flowers", "spr_advisorsoffice_desk_flower_moon", 0},
    {"use_stardust", "inv_stardust", "obj_deskwithchemicals_use_stardust", "aud_silverpollen",
     "anm_deskwithchemicals_use_stardust", "spr_advisorsoffice_desk_dust_blue", 193},
    {"use_silverpollen", "inv_silverpollen", "obj_deskwithchemicals_use_silverpollen", "aud_silverpollen",
     "anm_deskwithchemicals_use_silverdust", "spr_advisorsoffice_desk_dust_silver", 214},
    {"use_mourningflower", "inv_mourningflower", "obj_deskwithchemicals_use_mourningflower", "aud_mourningflower",
     "spr_deskwithchemicals_mourningflower", "spr_advisorsoffice_desk_flower_red", 0},
    {"use_potionrecipe", "inv_potionrecipe", "obj_deskwithchemicals_use_potionrecipe", "aud_potionrecipe",
     "spr_deskwithchemicals_recipe", "spr_advisorsoffice_desk_recipe", 0},
    {"use_magiccapsule", "inv_magiccapsule", "obj_deskwithchemicals_use_magiccapsule", "aud_magiccapsule",
     "spr_deskwithchemicals_bottle", "spr_advisorsoffice_desk_bottle1", 0},
}};

// Returns a pointer into the constant table, so callbacks may keep it after the caller has
// returned. An element that isn't in the table gives nullptr.
const Ingredient* FindIngredient(const std::string& element) {
  for (const Ingredient& i : kIngredients)
    if (element == i.element) return &i;
  return nullptr;
}

// The shelves' seven takes: element, item sprite, and what its end deletes besides the sparkle.
struct ShelfTake {
  const char* element;
  const char* sprite;
  std::array<const char*, 3> gone;
};
// Each element must start with "get_", because InitShelves cuts those four characters off to build
// the item name. Slots of gone that aren't needed hold nullptr and are skipped.
const std::array<ShelfTake, 7> kShelfTakes = {{
    {"get_moonsickle",
     "spr_lvl3shelves_moonsickle",
     {"spr_lvl3shelves_moonsickle_sh", "spr_advisorsoffice_shelves_sickle", nullptr}},
    {"get_fineamulet",
     "spr_lvl3shelves_fineamulet",
     {"spr_lvl3shelves_fineamulet_sh", "spr_advisorsoffice_safe_amulet", nullptr}},
    {"get_neonlamp",
     "spr_lvl3shelves_neonlamp",
     {"spr_lvl3shelves_neonlamp_sh", "fx_lvl3shelves_p_lamp", "spr_advisorsoffice_shelves_lamp"}},
    {"get_goldeneagle1",
     "spr_lvl3shelves_goldeneagle1",
     {"spr_lvl3shelves_goldeneagle1_sh", "spr_advisorsoffice_shelves_eagle", nullptr}},
    {"get_kingcup",
     "spr_lvl3shelves_kingcup",
     {"spr_lvl3shelves_kingcup_sh", "spr_advisorsoffice_shelves_cup", nullptr}},
    {"get_potionrecipe",
     "spr_lvl3shelves_potionrecipe",
     {"spr_lvl3shelves_potionrecipe_sh", "spr_advisorsoffice_safe_recipe", nullptr}},
    {"get_fishdevicecharge", "spr_lvl3shelves_fishdevicecharge", {"spr_advisorsoffice_safe_charge", nullptr, nullptr}},
}};

// Swaps the four-character prefix, so "spr_lvl3shelves_kingcup" becomes "gfx_lvl3shelves_kingcup".
// A name shorter than four characters would make substr throw.
std::string Gfx(const std::string& sprite) { return "gfx_" + sprite.substr(4); }
}  // namespace

rm_advisorsoffice::rm_advisorsoffice() : chapter_room(kRoom, kAudio) {}

void rm_advisorsoffice::Bind(rt::Bindings& b) {
  b.Add("use_shield", &rm_advisorsoffice::use_shield);
  // The scene's handler carries the 44 of the use place, while the progress element is plain
  // "use_moonflower". FindIngredient knows just the plain name.
  b.Add("use_moonflower44", &rm_advisorsoffice::use_moonflower44);
  b.Add("use_stardust", &rm_advisorsoffice::use_stardust);
  b.Add("use_silverpollen", &rm_advisorsoffice::use_silverpollen);
  b.Add("use_mourningflower", &rm_advisorsoffice::use_mourningflower);
  b.Add("use_potionrecipe", &rm_advisorsoffice::use_potionrecipe);
  b.Add("use_magiccapsule", &rm_advisorsoffice::use_magiccapsule);
  b.Add("use_potioningredients", &rm_advisorsoffice::use_potioningredients);
  b.Add("get_rubbergloves", &rm_advisorsoffice::get_rubbergloves);
  b.Add("touch_hidden_shelf", &rm_advisorsoffice::touch_hidden_shelf);
  b.Add("use_lvl3star", &rm_advisorsoffice::use_lvl3star);
  b.Add("use_code", &rm_advisorsoffice::use_code);
  b.Add("use_thorvaldskey", &rm_advisorsoffice::use_thorvaldskey);
  b.Add("touch_books", &rm_advisorsoffice::touch_books);
  // The scene's name is bound to the pointer version, which reads the number of the touched object
  // and passes it on to touch_safe.
  b.Add("touch_safe", &rm_advisorsoffice::touch_safe_scene);
  b.Add("get_moonsickle", &rm_advisorsoffice::get_moonsickle);
  b.Add("get_fineamulet", &rm_advisorsoffice::get_fineamulet);
  b.Add("get_neonlamp", &rm_advisorsoffice::get_neonlamp);
  b.Add("get_goldeneagle1", &rm_advisorsoffice::get_goldeneagle1);
  b.Add("get_kingcup", &rm_advisorsoffice::get_kingcup);
  b.Add("get_potionrecipe", &rm_advisorsoffice::get_potionrecipe);
  b.Add("get_fishdevicecharge", &rm_advisorsoffice::get_fishdevicecharge);
}

// Covers the six table entries and nothing else: the gloves and use_potioningredients belong to
// the desk too but don't hold up the potion.
bool rm_advisorsoffice::used_all_items_for_mg_makepotion() const {
  for (const Ingredient& i : kIngredients)
    if (!Done(i.element)) return false;
  return true;
}

bool rm_advisorsoffice::get_all_items_in_zz_lvl3shelves() const {
  for (const ShelfTake& t : kShelfTakes)
    if (!Done(t.element)) return false;
  return true;
}

// ------------------------------------------------------------------------------ life

void rm_advisorsoffice::Init() {
  InitDesk();
  InitShelves();
  cmn().AddSubscriber("opn_advisorsoffice", Safe([this] { MapOpen(); }));
  // The items used here take their drops here, whichever scene declared them.
  BindDrop("inv_shield", [this] { use_shield(); });
  BindDrop("inv_moonflower", [this] { use_moonflower44(); });
  BindDrop("inv_stardust", [this] { use_stardust(); });
  BindDrop("inv_silverpollen", [this] { use_silverpollen(); });
  BindDrop("inv_mourningflower", [this] { use_mourningflower(); });
  BindDrop("inv_potionrecipe", [this] { use_potionrecipe(); });
  BindDrop("inv_magiccapsule", [this] { use_magiccapsule(); });
  BindDrop("inv_potioningredients", [this] { use_potioningredients(); });
  BindDrop("inv_lvl3star", [this] { use_lvl3star(); });
  BindDrop("inv_code", [this] { use_code(); });
  BindDrop("inv_thorvaldskey", [this] { use_thorvaldskey(); });
}

void rm_advisorsoffice::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

void rm_advisorsoffice::Open() { opn_advisorsoffice(); }

void rm_advisorsoffice::opn_advisorsoffice() {
  // The element is marked on the first visit, so the remark and the music start from here once and
  // later openings return at once.
  if (Done("opn_advisorsoffice")) return;
  cmn().SetEventDone("opn_advisorsoffice");
  cmn().CallEventHandler("opn_advisorsoffice");
  cmn().ShowBbt("advisorsoffice_open");
  cmn().PlayAudio("mus", kMusic);
}

// ------------------------------------------------------------------------------ the desk

void rm_advisorsoffice::DeskSpentCheck() {
  // Either the gloves or the last ingredient can come last, so both endings call this and the gate
  // goes when the second condition is met. The drawer needs no test of its own, because
  // get_rubbergloves refuses to run before use_potioningredients is done.
  if (used_all_items_for_mg_makepotion() && Done("get_rubbergloves")) R().scene().Delete(kDeskGate);
}

void rm_advisorsoffice::InitDesk() {
  // The close-up and gate arguments are empty because the shield is placed in the room itself, not
  // in a close-up.
  AddHint("use_shield", "use", "", "", kShieldPlace, "inv_shield");
  AddUse(
      "use_shield", [this] { R().scene().Delete(kShieldPlace); },
      [this] {
        // The shield is what makes the desk available: the gate to the close-up is switched on and
        // shown here.
        On(kDeskGate);
        Alpha(kDeskGate, 1);
        Alpha("spr_advisorsoffice_deck_2", 1);
        Alpha("spr_advisorsoffice_deck_shield", 1);
        R().scene().Delete("spr_advisorsoffice_deck_1");
      });

  for (const Ingredient& ing : kIngredients) {
    AddHint(ing.element, "use", kDesk, kDeskGate, ing.place, ing.item);
    // Capturing ing by reference outlives this loop because it refers to an element of the
    // constant table, not to a local copy.
    AddUse(
        ing.element, [this, &ing] { R().scene().Delete(ing.place); },
        [this, &ing] {
          // The running sequence is stopped before the last frame is set, so that it can't move
          // the picture on again. Stardust, for example, comes to rest on frame 193.
          if (ing.last_frame > 0) {
            if (Exists(ing.shown)) {
              R().clock().StopSequence(ing.shown);
              O(ing.shown).SetAlpha(1).SetFrame(ing.last_frame);
            }
          } else {
            Alpha(ing.shown, 1);
          }
          Alpha(ing.room_view, 1);
          // The ingredients may arrive in any order, and the one that completes the six opens the
          // way to the potion. That relies on its own element already counting as done when this
          // handler runs.
          if (used_all_items_for_mg_makepotion()) {
            DeskSpentCheck();
            On(kPotionGate);
            Alpha(kPotionGate, 1);
          }
        });
  }

  AddHint("use_potioningredients", "use", kDesk, kDeskGate, "obj_deskwithchemicals_use_potioningredients",
          "inv_potioningredients");
  AddUse(
      "use_potioningredients",
      [this] {
        Del({"obj_deskwithchemicals_use_potioningredients", "obj_deskwithchemicals_touch_hidden_shelf"});
      },
      [this] {
        // Leaves the drawer pulled out at -132 and hands its picture over to the closing
        // animation, which get_rubbergloves plays later. The touch and opening animations have no
        // further use.
        On(kDrawerClose);
        Alpha(kDrawerClose, 1);
        if (Exists(kDrawer)) O(kDrawer).StopAnims().SetInput(true).SetY(-132);
        Del({"anm_deskwithchemicals_touch_shelf", "anm_deskwithchemicals_shelf_open"});
      });

  // The gloves: the item, then the drawer's dressing, then the drawer closed, each under its own
  // phase key as well.
  AddHint("get_rubbergloves", "get", kDesk, kDeskGate, "spr_deskwithchemicals_rubbergloves");
  auto inv = Safe([this] { AddItem("inv_rubbergloves", "spr_deskwithchemicals_rubbergloves"); });
  auto mid = Safe([this] {
    Del({"gfx_deskwithchemicals_rubbergloves", "spr_deskwithchemicals_rubbergloves_sh",
         "spr_deskwithchemicals_rubbergloves_bl", "spr_deskwithchemicals_rubbergloves_bl_2"});
  });
  // Sets the closed drawer directly, at frame 40 and Y 0, so the result is the same whether the
  // closing animation has played or not.
  auto end = Safe([this] {
    if (Exists(kDrawerClose)) {
      R().clock().StopSequence(kDrawerClose);
      O(kDrawerClose).SetAlpha(1).SetFrame(40);
    }
    if (Exists(kDrawer)) O(kDrawer).StopAnims().SetY(0);
    DeskSpentCheck();
  });
  // The plain event runs all three phases in a row. get_rubbergloves() calls the phase keys
  // instead, so that the end can wait for the drawer's animation while the first two run at once.
  cmn().AddSubscriber("get_rubbergloves", inv);
  cmn().AddSubscriber("get_rubbergloves", mid, Room());
  cmn().AddSubscriber("get_rubbergloves", end, Room());
  cmn().AddSubscriber("get_rubbergloves_inv", inv);
  cmn().AddSubscriber("get_rubbergloves_mid", mid, Room());
  cmn().AddSubscriber("get_rubbergloves_end", end, Room());
}

void rm_advisorsoffice::use_shield() {
  if (Dropped("inv_shield", "", "", kShieldPlace, !Done("use_shield")) != DropAt::Place) return;
  UseAction("use_shield", "aud_shield", [this](rt::Callback done) {
    Fade("spr_advisorsoffice_deck_shield", 0, 1, 0.3);
    // The desk's two pictures cross over between 0.6 and 1.1, after the shield has faded in. The
    // callback hangs on the second of them, and both share the same end time.
    Keys("spr_advisorsoffice_deck_2", rt::Prop::Alpha, {K(0, 0), K(0.6, 0), K(1.1, 1)});
    Keys("spr_advisorsoffice_deck_1", rt::Prop::Alpha, {K(0, 1), K(0.6, 1), K(1.1, 0)}, std::move(done));
  });
}

void rm_advisorsoffice::UseIngredient(const std::string& element) {
  const Ingredient* ing = FindIngredient(element);
  if (!ing) return;
  // The moonflower also needs CheckMultiObject to confirm four pieces. For the other five the
  // element comparison is already true and that check isn't made.
  const bool ready = !Done(element) && (element != "use_moonflower" || cmn().CheckMultiObject("moonflower", 4));
  // Dropped takes the gate before the close-up, the reverse of AddHint. Both are plain strings, so
  // the compiler won't notice a swap.
  if (Dropped(ing->item, kDeskGate, kDesk, ing->place, ready) != DropAt::Place) return;
  UseAction(
      element, ing->sound,
      [this, ing](rt::Callback done) {
        if (ing->last_frame > 0) {
          Alpha(ing->shown, 1);
          Sequence(ing->shown, std::move(done));
        } else {
          Fade(ing->shown, 0, 1, 0.3, std::move(done));
        }
      },
      [this] {
        // Five ingredients end here with nothing more to do. The sixth closes the close-up first
        // and then goes to the mini-game.
        if (!used_all_items_for_mg_makepotion()) return;
        CloseSubRoom();
        cmn().GotoRoom("mg_makepotion");
      });
}

void rm_advisorsoffice::touch_hidden_shelf() {
  Touch("aud_xx_table", "obj_deskwithchemicals_use_potioningredients", "anm_deskwithchemicals_touch_shelf");
  // The drawer jerks 8 toward its open position, swings 2 past its rest and is back at 0 by 0.467.
  // The touch animation is deleted once the drawer is open, and testing for it keeps this from
  // pulling an open drawer back to 0.
  if (Exists(kDrawer) && Exists("anm_deskwithchemicals_touch_shelf"))
    O(kDrawer).Animate(rt::Prop::Y, {K(0, 0), K(0.2, -8), K(0.4, 2), K(0.467, 0)});
}

void rm_advisorsoffice::use_potioningredients() {
  if (Dropped("inv_potioningredients", kDeskGate, kDesk, "obj_deskwithchemicals_use_potioningredients",
              !Done("use_potioningredients")) != DropAt::Place)
    return;
  UseAction("use_potioningredients", "aud_potioningredient", [this](rt::Callback done) {
    Fade("spr_deskwithchemicals_sun_bottle_sh", 0, 1, 0.3);
    // The bottle is fully visible at 0.3 and stands still until 0.6 before the drawer moves. The
    // touch picture is then hidden as the opening one appears, and done waits for the opening
    // sequence.
    Keys("spr_deskwithchemicals_sun_bottle", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Alpha("anm_deskwithchemicals_touch_shelf", 0);
           if (Exists(kDrawer)) O(kDrawer).Animate(rt::Prop::Y, {K(0, 0), K(0.6, -132)});
           Alpha("anm_deskwithchemicals_shelf_open", 1);
           Sequence("anm_deskwithchemicals_shelf_open", done);
         }));
  });
}

void rm_advisorsoffice::get_rubbergloves() {
  // A second press while the drawer closes takes nothing twice.
  if (Done("get_rubbergloves") || !Done("use_potioningredients")) return;
  // Marked before the handlers and the animation, so another press is turned away at once and
  // DeskSpentCheck in the end phase already counts the gloves.
  cmn().SetEventDone("get_rubbergloves");
  cmn().CallEventHandler("get_rubbergloves_inv");
  cmn().CallEventHandler("get_rubbergloves_mid");
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  // Released by Lock(0) in the closing sequence's callback below, so a change to that sequence
  // must still let its callback run.
  cmn().Lock(1);
  Snd("aud_getrubbergloves");
  if (Exists(kDrawer)) O(kDrawer).Animate(rt::Prop::Y, {K(0, -132), K(0.6, 0)});
  Sequence(kDrawerClose, Safe([this] {
             cmn().Lock(0);
             cmn().CallEventHandler("get_rubbergloves_end");
             // Nothing is left in the desk once the potion is set as well.
             if (used_all_items_for_mg_makepotion()) CloseSubRoom();
           }));
}

// ------------------------------------------------------------------------------ the shelves

void rm_advisorsoffice::InitShelves() {
  for (const ShelfTake& t : kShelfTakes) {
    AddHint(t.element, "get", kShelves, kShelvesGate, t.sprite);
    // "get_kingcup" gives "inv_kingcup".
    const std::string item = "inv_" + std::string(t.element).substr(4);
    cmn().AddSubscriber(t.element, Safe([this, item, &t] {
                          AddItem(item, t.sprite);
                          if (std::string(t.element) == "get_fishdevicecharge") Alpha("inv_fishdevice_star_light", 1);
                        }));
    // A second handler for the same event, registered for this room, clears the scene, while the
    // one above hands over the item.
    cmn().AddSubscriber(t.element, Safe([this, &t] {
                          R().scene().Delete(Gfx(t.sprite));
                          for (const char* g : t.gone)
                            if (g) R().scene().Delete(g);
                          // Runs on every take, and the gate is removed on the one that completes
                          // the seven, whichever that is.
                          if (get_all_items_in_zz_lvl3shelves()) R().scene().Delete(kShelvesGate);
                        }),
                        Room());
  }

  AddHint("use_lvl3star", "use", kShelves, kShelvesGate, kStarPlace, "inv_lvl3star");
  AddUse(
      "use_lvl3star", [this] { R().scene().Delete(kStarPlace); },
      [this] {
        // The moon sickle, the cup and the place for the code start taking input once the star has
        // moved the books aside.
        for (const char* o : {"spr_lvl3shelves_moonsickle", "spr_lvl3shelves_kingcup", kCodePlace}) Input(o, true);
        Alpha("spr_lvl3shelves_star", 1);
        Alpha("spr_advisorsoffice_shelves_books_2", 1);
        // Stops just the sideways movement before setting its end value, because a slide still
        // running would overwrite -240.
        if (Exists(kBooks)) O(kBooks).StopAnim(rt::Prop::X).SetX(-240);
        R().scene().Delete("spr_advisorsoffice_shelves_books_1");
      });

  AddHint("use_code", "use", kShelves, kShelvesGate, kCodePlace, "inv_code");
  AddUse(
      "use_code", [this] { R().scene().Delete(kCodePlace); },
      [this] {
        Alpha("spr_lvl3shelves_safe_code", 1);
        // Code and key are handled in either order, and the second of them opens the safe. If the
        // key came first, its step has already deleted the touch animations, so this returns
        // before using them.
        if (Done("use_thorvaldskey")) {
          OpenSafe();
          return;
        }
        // The second touch takes clicks only once it shows.
        Alpha(kSafeTouch2, 1);
        Input(kSafeTouch2, true);
        Input(kKeyhole, true);
        R().scene().Delete(kSafeTouch1);
      });

  AddHint("use_thorvaldskey", "use", kShelves, kShelvesGate, kKeyhole, "inv_thorvaldskey");
  AddUse(
      "use_thorvaldskey",
      [this] {
        // With the key in place both touch animations go, and touch_safe then answers with a
        // remark alone. The closed safe shown here is the picture DialTurn fades out.
        Del({kKeyhole, kSafeTouch1, kSafeTouch2});
        Alpha("spr_lvl3shelves_safe_closed", 1);
      },
      [this] {
        Alpha("spr_lvl3shelves_safe_key", 1);
        if (Done("use_code")) OpenSafe();
      });
}

// Shared by the code's and the key's endings, and called by whichever finds the other done. It
// removes the closed safe from the close-up and from the room view.
void rm_advisorsoffice::OpenSafe() {
  Input(kSafeOpen, true);
  Del({"spr_lvl3shelves_safe_closed", "spr_advisorsoffice_safe_closed"});
}

void rm_advisorsoffice::use_lvl3star() {
  if (Dropped("inv_lvl3star", kShelvesGate, kShelves, kStarPlace, !Done("use_lvl3star")) != DropAt::Place) return;
  UseAction("use_lvl3star", "aud_startobook", [this](rt::Callback done) {
    // The slide starts in the star's callback, so the books don't move until the star has been
    // fully visible for 0.3.
    Keys("spr_lvl3shelves_star", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
           Keys(kBooks, rt::Prop::X, {K(0, 0), K(1, -240)}, done);
         }));
  });
}

// Plays when the second of code and key goes in, and calls done after the closed safe has faded
// away.
void rm_advisorsoffice::DialTurn(rt::Callback done) {
  Snd("aud_movearrow");
  // Three turns of 0.5 each with a pause of 0.3 after each: to -1.23, on to -4.44, then back to
  // -2.5. The key and the arrow share this list so that they turn together. With the fade of 0.5
  // the whole takes 2.9.
  const std::vector<rt::Key> turn = {K(0, 0),       K(0.5, -1.23), K(0.8, -1.23), K(1.3, -4.44),
                                     K(1.6, -4.44), K(2.1, -2.5),  K(2.4, -2.5)};
  if (Exists("spr_lvl3shelves_safe_key")) O("spr_lvl3shelves_safe_key").Animate(rt::Prop::Angle, turn);
  Keys("spr_lvl3shelves_safe_arrow", rt::Prop::Angle, turn, Safe([this, done] {
         Keys("spr_lvl3shelves_safe_closed", rt::Prop::Alpha, {K(0, 1), K(0.5, 0)}, done);
       }));
}

void rm_advisorsoffice::use_code() {
  if (Dropped("inv_code", kShelvesGate, kShelves, kCodePlace, !Done("use_code")) != DropAt::Place) return;
  UseAction("use_code", "aud_safecode", [this](rt::Callback done) {
    // The dial turns only if the key is already in. Otherwise the code just fades in and the turn
    // is left to use_thorvaldskey, which makes the opposite test.
    if (Done("use_thorvaldskey")) {
      Keys("spr_lvl3shelves_safe_code", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)},
           Safe([this, done] { DialTurn(done); }));
    } else {
      Fade("spr_lvl3shelves_safe_code_1", 0, 1, 0.3, std::move(done));
    }
  });
}

void rm_advisorsoffice::use_thorvaldskey() {
  if (Dropped("inv_thorvaldskey", kShelvesGate, kShelves, kKeyhole, !Done("use_thorvaldskey")) != DropAt::Place) return;
  UseAction("use_thorvaldskey", "aud_thorveldskey", [this](rt::Callback done) {
    if (Done("use_code")) {
      Keys("spr_lvl3shelves_safe_key", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)},
           Safe([this, done] { DialTurn(done); }));
    } else {
      Fade("spr_lvl3shelves_safe_key", 0, 1, 0.3, std::move(done));
    }
  });
}

void rm_advisorsoffice::touch_books() { Touch("aud_xx_books", kStarPlace, kBooks); }

void rm_advisorsoffice::touch_safe_scene(const rt::Pointer& p) {
  // Without a readable num of 1 or 2 on the object, the click does nothing.
  if (auto n = rt::ReadInt(O(p.object).Data("num"), 1, 2)) touch_safe(*n);
}

void rm_advisorsoffice::touch_safe(int num) {
  // 1 is the safe before the code and 2 the safe waiting for its key. The name of the use place
  // serves as the key of the remark as well.
  const char* bbt = num == 1 ? kCodePlace : kKeyhole;
  const char* anim = num == 1 ? kSafeTouch1 : kSafeTouch2;
  // Once its step has taken the animation away, the touch only remarks.
  if (!Exists(anim)) {
    cmn().ShowBbt(bbt);
    return;
  }
  Touch("aud_xx_safe", bbt, anim);
}

// Marks and hands over the element together with any partner, then plays one sound for the whole
// take.
void rm_advisorsoffice::TakeShelf(const std::string& element) {
  // The fine amulet and the fish device's charge come out of the safe together.
  std::vector<std::string> takes = {element};
  if (element == "get_fineamulet") takes.push_back("get_fishdevicecharge");
  if (element == "get_fishdevicecharge") takes.push_back("get_fineamulet");
  bool any = false;
  for (const std::string& e : takes) {
    // A partner already taken is skipped. If both are done, any stays false and the press ends
    // without a sound.
    if (Done(e)) continue;
    // Set before the handler, which tests for the full set. With five takes done, the amulet makes
    // six and the gate stays; the charge makes seven and its handler deletes the gate.
    cmn().SetEventDone(e);
    cmn().CallEventHandler(e);
    any = true;
  }
  if (!any) return;
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  // Checked after the loop, so the close-up closes once both items of a pair have been handed
  // over.
  if (get_all_items_in_zz_lvl3shelves()) CloseSubRoom();
}

}  // namespace game
