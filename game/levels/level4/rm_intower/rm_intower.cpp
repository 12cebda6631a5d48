/*
 * Runs a room with two close-ups where items are put in, things are taken out, and a gate goes
 * away once nothing is left behind it. Init registers a hint and the lasting picture for the
 * takes, the uses and the key's click, and ties inventory items to their drop methods. A drop
 * method, the lamp's apart, asks Dropped whether the item landed on its place, then gives
 * UseAction a sound, an animation and, if needed, a closing step. Progress is read back through
 * Done, so the tests for "all in" or "all taken" hold in whatever order the steps come. The only
 * state kept here is key_turning_, which covers the chest key's turn.
 */
#include "game/levels/level4/rm_intower/rm_intower.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kPanel = "zz_portalmanagement";
constexpr const char* kChest = "zz_lvl4chest";
constexpr const char* kCoatPlace = "obj_portalmanagement_use_royalcoatofarms2";
constexpr const char* kSphere = "spr_portalmanagement_portal_sphera";
constexpr const char* kSphereTouch = "anm_portalmanagement_sphera_touch";
constexpr const char* kFuseHolder = "spr_portalmanagement_fuse_holder";
constexpr const char* kActivatorPlace = "obj_portalmanagement_use_portalactivator";
constexpr const char* kKey = "spr_lvl4chest_key_1";
constexpr const char* kKeyClick = "obj_lvl4chest_clk_chestkey";
constexpr const char* kChestTouch = "anm_lvl4chest_chest_touch";
constexpr const char* kChestOpen = "spr_lvl4chest_chest_open";
constexpr const char* kCoatSound = "assets/levels/level2/rm_corridor/audio/aud_guardsygn";
constexpr const char* kCoatMusic = "assets/levels/common/audio/audio2/aud_tarn8_16_mus";
// These are event names, not method names: the lamp's method is use_lvl4lamp33 but the event it
// marks is use_lvl4lamp. PartsIn looks these strings up with Done, so a spelling that differs from
// the UseAction call would keep the portal's gate shut.
constexpr const char* kParts[] = {"use_forceball", "use_fuse", "use_lvl4lamp", "use_portalactivator", "use_wires"};
// The holder's X with the fuse in. Both the slide in use_fuse (170 to 143) and the lasting picture
// in InitUses end on it, so the holder does not jump between the two.
constexpr double kFuseIn = 143;

// A key with one value, for alpha, X or Y; P below makes the two-value key that a position needs.
rt::Key K(double t, double v, int interp = 0) { return rt::Key{t, interp, {v}}; }
rt::Key P(double t, double x, double y, int interp = 0) { return rt::Key{t, interp, {x, y}}; }
std::string N(int n) { return std::to_string(n); }
std::string LampPlace(int n) { return "obj_portalmanagement_use_lvl4lamp33_" + N(n); }

// The lamp's cases and holders: where they stand before the lamp, and where it puts them.
struct Slide {
  const char* obj;
  double x0, y0, x1, y1;
};
// Every move goes towards the middle: case 1 travels from (-90, -72) to (-50, -31), which is +40
// and +41, and case 3 from (83, 83) to (42, 41). This table and kHolders must keep the same
// length, because InitUses puts pointers to both in one list and use_lvl4lamp33 counts to 3 in
// each.
constexpr Slide kCases[] = {{"spr_portalmanagement_lamp_case_1", -90, -72, -50, -31},
                            {"spr_portalmanagement_lamp_case_2", 87, -70, 52, -31},
                            {"spr_portalmanagement_lamp_case_3", 83, 83, 42, 41}};
constexpr Slide kHolders[] = {{"obj_portalmanagement_lamp_holder_1", -85, -88, -79, -80},
                              {"obj_portalmanagement_lamp_holder_2", 89, -88, 78, -80},
                              {"obj_portalmanagement_lamp_holder_3", 87, 83, 79, 76}};
}  // namespace

rm_intower::rm_intower() : chapter_room(kRoom, kAudio) {}

// The strings are the names by which these methods are called from outside the class. A method can
// be renamed freely in C++, but its string has to stay as the callers spell it.
void rm_intower::Bind(rt::Bindings& b) {
  b.Add("use_royalcoatofarms1", &rm_intower::use_royalcoatofarms1);
  b.Add("use_forceball", &rm_intower::use_forceball);
  b.Add("use_fuse", &rm_intower::use_fuse);
  b.Add("use_royalcoatofarms2", &rm_intower::use_royalcoatofarms2);
  b.Add("use_lvl4lamp33", &rm_intower::use_lvl4lamp33);
  b.Add("use_portalactivator", &rm_intower::use_portalactivator);
  b.Add("use_wires", &rm_intower::use_wires);
  b.Add("use_chestkey", &rm_intower::use_chestkey);
  b.Add("get_lvl4file", &rm_intower::get_lvl4file);
  b.Add("get_glassshard", &rm_intower::get_glassshard);
  b.Add("get_splitpart", &rm_intower::get_splitpart);
  b.Add("get_fleurdelis", &rm_intower::get_fleurdelis);
  b.Add("get_chisel", &rm_intower::get_chisel);
  b.Add("get_wires", &rm_intower::get_wires);
  b.Add("get_magicoil", &rm_intower::get_magicoil);
  b.Add("clk_chestkey", &rm_intower::clk_chestkey);
  b.Add("touch_fuse", &rm_intower::touch_fuse);
  // A lamp place names its holder's number in its data "n".
  b.Add("touch_lamp_holder", &rm_intower::TouchHolder);
  b.Add("touch_plates", &rm_intower::touch_plates);
  b.Add("touch_chest", &rm_intower::touch_chest);
  b.Add("touch_sphera", &rm_intower::touch_sphera);
}

// ------------------------------------------------------------------------------ life

void rm_intower::Init_Subroom() {
  // Without the subroom module there is nothing to define, and the rest of Init still runs.
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  for (const char* zz : {kPanel, kChest}) sub->Define(zz).Close = Safe([this] { cmn().HideNote(0); });
}

void rm_intower::Init() {
  Init_Subroom();
  // The flag is lowered again on each Init: left raised by a turn that did not finish, it would
  // make clk_chestkey refuse every later click.
  key_turning_ = false;
  InitTakes();
  InitUses();
  cmn().AddSubscriber("opn_intower", Safe([this] { MapOpen(); }));
  // Each drop handler is keyed by the inventory item, while the method is named after the place.
  // That is why inv_lvl4lamp leads to use_lvl4lamp33.
  BindDrop("inv_royalcoatofarms1", [this] { use_royalcoatofarms1(); });
  BindDrop("inv_royalcoatofarms2", [this] { use_royalcoatofarms2(); });
  BindDrop("inv_forceball", [this] { use_forceball(); });
  BindDrop("inv_fuse", [this] { use_fuse(); });
  BindDrop("inv_lvl4lamp", [this] { use_lvl4lamp33(); });
  BindDrop("inv_portalactivator", [this] { use_portalactivator(); });
  BindDrop("inv_wires", [this] { use_wires(); });
  BindDrop("inv_chestkey", [this] { use_chestkey(); });
}

void rm_intower::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // The way on to the place before the village leads through the renewed portal first.
  if (Done("win_portalrenovation")) On(kExitOn);
}

void rm_intower::Open() { opn_intower(); }

void rm_intower::opn_intower() {
  if (Done("opn_intower")) return;
  // Marked before the handlers are called, so that whatever they check already sees the room as
  // opened. With the test above, the handlers and the opening text come once.
  cmn().SetEventDone("opn_intower");
  cmn().CallEventHandler("opn_intower");
  cmn().ShowBbt("intower_open");
}

// ------------------------------------------------------------------------------ steps

bool rm_intower::PartsIn() const {
  // One missing part is enough for false, so the answer turns true with whichever part comes last.
  for (const char* e : kParts)
    if (!Done(e)) return false;
  return true;
}

// The five parts open the way to the portal's renewal, but the coats of arms and the panel's own
// items may still lie behind its gate: it goes only with the last of them.
bool rm_intower::PanelSpent() const {
  // Ten events must be done in all: the five parts and the five listed here. With all parts and
  // both coats in but the split part not taken, the answer is still false and the gate stays.
  if (!PartsIn()) return false;
  for (const char* e :
       {"use_royalcoatofarms1", "use_royalcoatofarms2", "get_lvl4file", "get_glassshard", "get_splitpart"})
    if (!Done(e)) return false;
  return true;
}

// Only the four takes count. The key's use and click are not asked for, since the wires and the
// fleur-de-lis get their input from that click and so imply it.
bool rm_intower::ChestSpent() const {
  return Done("get_fleurdelis") && Done("get_chisel") && Done("get_wires") && Done("get_magicoil");
}

// Called at the end of every panel take and use registered below. The one that completes the set
// deletes the gate, whichever it is, and the earlier calls do nothing.
void rm_intower::PanelEnd() {
  if (PanelSpent()) R().scene().Delete(kPanelGate);
}

void rm_intower::SphereRule() {
  // Both coats call this, so the first call returns here and the second one opens the sphere, in
  // either order.
  if (!Done("use_royalcoatofarms1") || !Done("use_royalcoatofarms2")) return;
  // The portal behind the sphere takes input only from now on, when both coats are in.
  Input("obj_portalmanagement_portal", true);
  Alpha("spr_intower_portal_sphere_2", 1);
  // The sphere's touch goes with the closed sphere.
  Del({kSphere, kSphereTouch, "spr_intower_portal_sphere"});
}

void rm_intower::InitTakes() {
  // The chest's gate is hidden and switched off, not deleted as the panel's is. Its alpha
  // animation is stopped first, or one still running could bring the gate back into view after the
  // 0 is set.
  auto chest = [this] {
    if (ChestSpent() && Exists(kChestGate)) O(kChestGate).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetActive(false);
  };
  AddHint("get_lvl4file", "get", kPanel, kPanelGate, "spr_portalmanagement_lvl4file");
  // With the item go its glow, its shadow and its small copy in the room view. PanelEnd comes
  // last, since this may have been the last thing behind the gate.
  AddTake("get_lvl4file", "spr_portalmanagement_lvl4file", [this] {
    Del({"gfx_portalmanagement_lvl4file", "spr_portalmanagement_lvl4file_sh", "spr_intower_portal_file"});
    PanelEnd();
  });
  AddHint("get_glassshard", "get", kPanel, kPanelGate, "spr_portalmanagement_glassshard");
  AddTake(
      "get_glassshard", "spr_portalmanagement_glassshard",
      [this] {
        Del({"gfx_portalmanagement_glassshard", "spr_portalmanagement_glassshard_sh", "spr_intower_portal_glass"});
        PanelEnd();
      },
      [this] { Alpha("inv_fatherscoat_star_light", 1); });
  AddHint("get_splitpart", "get", kPanel, kPanelGate, "spr_portalmanagement_splitpart");
  AddTake(
      "get_splitpart", "spr_portalmanagement_splitpart",
      [this] {
        Del({"gfx_portalmanagement_splitpart"});
        PanelEnd();
      },
      {}, true);
  // The picture is the item's copy in the room view; nullptr means that it has none there.
  struct ChestTake {
    const char* element;
    const char* sprite;
    const char* picture;
  };
  for (const ChestTake& t : {ChestTake{"get_fleurdelis", "spr_lvl4chest_fleurdelis", nullptr},
                             ChestTake{"get_chisel", "spr_lvl4chest_chisel", "spr_intower_chest_chisel"},
                             ChestTake{"get_wires", "spr_lvl4chest_wires", nullptr},
                             ChestTake{"get_magicoil", "spr_lvl4chest_magicoil", "spr_intower_chest_bottle"}}) {
    // A null picture becomes an empty string, as a std::string must not be built from nullptr.
    // Dropping the first four characters turns "spr_lvl4chest_chisel" into "lvl4chest_chisel",
    // from which the effect's name "gfx_lvl4chest_chisel" is made.
    const std::string sprite = t.sprite, tail = sprite.substr(4), picture = t.picture ? t.picture : "";
    AddHint(t.element, "get", kChest, kChestGate, sprite);
    // Everything is captured by value, the chest lambda included, because the callback outlives
    // both the loop's table and InitTakes itself.
    AddTake(t.element, sprite, [this, sprite, tail, picture, chest] {
      R().scene().Delete("gfx_" + tail);
      R().scene().Delete(sprite + "_sh");
      if (!picture.empty()) R().scene().Delete(picture);
      chest();
    });
  }
}

void rm_intower::InitUses() {
  // The first coat is dropped where the second is: its hint points there.
  AddHint("use_royalcoatofarms1", "use", kPanel, kPanelGate, kCoatPlace, "inv_royalcoatofarms1");
  AddUse(
      "use_royalcoatofarms1",
      [this] {
        Del({"obj_portalmanagement_use_royalcoatofarms1"});
        // The shared place may go only with the second coat. If coat 2 comes first, it finds coat
        // 1 not done and leaves the place; coat 1 then finds coat 2 done and deletes it. Deleted
        // any earlier, it would leave the other coat nowhere to go.
        if (Done("use_royalcoatofarms2")) Del({kCoatPlace});
      },
      [this] {
        Alpha("spr_portalmanagement_arms_1", 1);
        Alpha("spr_intower_portal_sphere_amulet_1", 1);
        // The coat's own pictures are set first; then SphereRule and PanelEnd each decide whether
        // this coat completed their set.
        SphereRule();
        PanelEnd();
      });
  AddHint("use_royalcoatofarms2", "use", kPanel, kPanelGate, kCoatPlace, "inv_royalcoatofarms2");
  AddUse(
      "use_royalcoatofarms2",
      [this] {
        if (Done("use_royalcoatofarms1")) Del({kCoatPlace});
      },
      [this] {
        Alpha("spr_portalmanagement_arms_2", 1);
        Alpha("spr_intower_portal_sphere_amulet_2", 1);
        SphereRule();
        PanelEnd();
      });
  // The five parts: the fifth shows the way to the portal's renewal.
  auto parts = [this] {
    // Runs after each of the five parts and does something only with the last. PanelEnd is called
    // either way, but it deletes the panel's gate only if the coats and takes are finished too.
    if (PartsIn()) {
      On(kMgGate);
      Alpha(kMgGate, 1);
    }
    PanelEnd();
  };
  AddHint("use_forceball", "use", kPanel, kPanelGate, "obj_portalmanagement_use_forceball", "inv_forceball");
  AddUse(
      "use_forceball", [this] { Del({"obj_portalmanagement_use_forceball"}); },
      [this, parts] {
        Alpha("spr_portalmanagement_ball", 1);
        // The activator's place wakes up with the ball, which matches the Done("use_forceball")
        // test in use_portalactivator.
        Input(kActivatorPlace, true);
        parts();
      });
  AddHint("use_fuse", "use", kPanel, kPanelGate, "obj_portalmanagement_use_fuse", "inv_fuse");
  AddUse(
      "use_fuse", [this] { Del({"obj_portalmanagement_use_fuse"}); },
      [this, parts] {
        Alpha("spr_portalmanagement_fuse", 1);
        // A touch or the slide may still be moving the holder along X. It is stopped first, so
        // that the final position is not overwritten by a later key.
        if (Exists(kFuseHolder)) O(kFuseHolder).StopAnim(rt::Prop::X).SetX(kFuseIn);
        parts();
      });
  // The hint names the first of the three places only, though use_lvl4lamp33 accepts the drop on
  // any of them.
  AddHint("use_lvl4lamp", "use", kPanel, kPanelGate, LampPlace(1), "inv_lvl4lamp");
  AddUse(
      "use_lvl4lamp",
      [this] {
        // One use fills all three places, so all three are deleted together.
        Del({"obj_portalmanagement_use_lvl4lamp33_1", "obj_portalmanagement_use_lvl4lamp33_2",
             "obj_portalmanagement_use_lvl4lamp33_3"});
      },
      [this, parts] {
        for (int n = 1; n <= 3; ++n) Alpha("spr_portalmanagement_lamp_" + N(n), 1);
        // Puts cases and holders where the slides in use_lvl4lamp33 end. The list holds pointers
        // to whole arrays, so it compiles only while both tables have the same number of rows.
        for (const auto* group : {&kCases, &kHolders})
          for (const Slide& s : *group)
            if (Exists(s.obj)) O(s.obj).StopAnim(rt::Prop::Pos).SetPos(s.x1, s.y1);
        parts();
      });
  AddHint("use_portalactivator", "use", kPanel, kPanelGate, kActivatorPlace, "inv_portalactivator");
  AddUse(
      "use_portalactivator", [this] { Del({kActivatorPlace}); },
      [this, parts] {
        Alpha("spr_portalmanagement_amulet", 1);
        parts();
      });
  AddHint("use_wires", "use", kPanel, kPanelGate, "obj_portalmanagement_use_wires", "inv_wires");
  AddUse(
      "use_wires", [this] { Del({"obj_portalmanagement_use_wires"}); },
      [this, parts] {
        Alpha("spr_portalmanagement_wire", 1);
        parts();
      });
  AddHint("use_chestkey", "use", kChest, kChestGate, "obj_lvl4chest_use_chestkey", "inv_chestkey");
  AddUse(
      "use_chestkey", [this] { Del({"obj_lvl4chest_use_chestkey"}); },
      [this] {
        Alpha(kKey, 1);
        Alpha("spr_lvl4chest_key_bl", 1);
        Alpha("spr_intower_chest_key", 1);
        // The key can be clicked only once it is in the lock; clk_chestkey checks the same through
        // Done.
        Input(kKeyClick, true);
      });
  AddHint("clk_chestkey", "click", kChest, kChestGate, kKeyClick);
  // The open chest's lasting picture: the click area goes, the two things behind the lock take
  // input, and the closed pictures give way to the open ones, both in the close-up and in the
  // room.
  AddClick("clk_chestkey", [this] {
    Del({kKeyClick});
    Input("spr_lvl4chest_wires", true);
    Input("spr_lvl4chest_fleurdelis", true);
    Alpha(kChestOpen, 1);
    Alpha("spr_intower_chest_open", 1);
    Del({kChestTouch, "spr_intower_chest_closed"});
  });
}

// ------------------------------------------------------------------------------ takes

void rm_intower::TakePanel(const std::string& element) {
  // Taken after everything else of the panel, the item was all it still held.
  if (Take(element) && PanelSpent()) CloseSubRoom();
}

// Take must succeed first, so a refused take leaves the close-up open even when the chest is
// already empty.
void rm_intower::TakeChest(const std::string& element) {
  if (Take(element) && ChestSpent()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

// The fifth part closes the panel and goes to the portal's renewal.
void rm_intower::PanelTail() {
  // Asks for the parts only, not for PanelSpent: the mini-game starts even if a coat or a take is
  // still outstanding, and the gate then remains for coming back.
  if (!PartsIn()) return;
  CloseSubRoom();
  cmn().GotoRoom(kMiniGame);
}

void rm_intower::UseCoat(int n) {
  // 3 - n names the other coat: 2 for 1, and 1 for 2.
  const std::string element = "use_royalcoatofarms" + N(n), other = "use_royalcoatofarms" + N(3 - n);
  // Both coats go onto the sphere's one place.
  if (Dropped("inv_royalcoatofarms" + N(n), kPanelGate, kPanel, kCoatPlace, !Done(element)) != DropAt::Place) return;
  UseAction(
      element, kCoatSound,
      [this, n, other](rt::Callback done) {
        const std::string coat = "spr_portalmanagement_arms_" + N(n);
        // The first coat only fades in, in 0.3 s. The second also stays in view until 0.6 s, and
        // then the sphere fades for 0.5 s, so its done comes after about 1.1 s.
        if (!Done(other)) return Fade(coat, 0, 1, 0.3, std::move(done));
        Keys(coat, rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
               Snd("aud_globeopen");
               Fade(kSphere, 1, 0, 0.5, done);
             }));
      },
      [this, other] {
        // The music belongs to the sphere's opening, so only the second coat starts it. The
        // close-up closes only if that coat was also the last thing the panel waited for.
        if (Done(other)) cmn().PlayAudio("mus", kCoatMusic, false);
        if (PanelSpent()) CloseSubRoom();
      });
}

// The last argument of Dropped says whether the place still wants the item. Any answer but Place
// ends the method here, as in the other drops of this room.
void rm_intower::use_forceball() {
  if (Dropped("inv_forceball", kPanelGate, kPanel, "obj_portalmanagement_use_forceball", !Done("use_forceball")) !=
      DropAt::Place)
    return;
  UseAction(
      "use_forceball", "aud_forceball",
      [this](rt::Callback done) { Fade("spr_portalmanagement_ball", 0, 1, 0.3, std::move(done)); },
      [this] { PanelTail(); });
}

void rm_intower::use_fuse() {
  if (Dropped("inv_fuse", kPanelGate, kPanel, "obj_portalmanagement_use_fuse", !Done("use_fuse")) != DropAt::Place)
    return;
  UseAction(
      "use_fuse", "aud_fuse",
      [this](rt::Callback done) {
        // The fuse appears by 0.3 s and rests until 0.6 s; only then does the holder slide from
        // 170 to 143. Done hangs on the slide, so the panel cannot close before it ends.
        Keys("spr_portalmanagement_fuse", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, Safe([this, done] {
               Keys(kFuseHolder, rt::Prop::X, {K(0, 170), K(0.5, kFuseIn)}, done);
             }));
      },
      [this] { PanelTail(); });
}

void rm_intower::use_lvl4lamp33() {
  const char* item = "inv_lvl4lamp";
  // In the room view only the panel's gate counts.
  if (Subroom() != kPanel) {
    // Passing no place and false means that this call can never count as a placed lamp; the method
    // returns whatever the answer.
    Dropped(item, kPanelGate, kPanel, "", false);
    return;
  }
  // All three parts are needed; any of the three places takes the lamp.
  bool placed = false;
  // The lamp is asked for only if all three pieces are held. The loop stops at the first place
  // that accepts, and Exists is tested first so that a deleted place is not asked.
  if (!Done("use_lvl4lamp") && cmn().CheckMultiObject("lvl4lamp", 3))
    for (int n = 1; n <= 3 && !placed; ++n) placed = Exists(LampPlace(n)) && cmn().ApplyObj(item, LampPlace(n));
  // Reached with too few pieces, with the lamp already in, or with a drop beside all three places.
  if (!placed) {
    cmn().WrongApply();
    return;
  }
  UseAction(
      "use_lvl4lamp", "aud_crystal",
      [this](rt::Callback done) {
        // The lamps come one after another: the first by 0.3 s, the second from 0.3 to 0.6, the
        // third from 0.6 to 0.9. The next step hangs on the third because it ends last.
        Fade("spr_portalmanagement_lamp_1", 0, 1, 0.3);
        Keys("spr_portalmanagement_lamp_2", rt::Prop::Alpha, {K(0, 0), K(0.3, 0), K(0.6, 1)});
        Keys("spr_portalmanagement_lamp_3", rt::Prop::Alpha, {K(0, 0), K(0.6, 0), K(0.9, 1)}, Safe([this, done] {
               for (size_t k = 0; k < 3; ++k) {
                 const Slide& c = kCases[k];
                 rt::Callback next;
                 // All three cases slide at once for the same 0.5 s, so one callback is enough.
                 // Given to each case, it would start the holders three times.
                 if (k == 0)
                   next = Safe([this, done] {
                     for (size_t h = 0; h < 3; ++h) {
                       const Slide& s = kHolders[h];
                       // Likewise only the first holder carries done, which must be called once.
                       // The whole use takes about 0.9 + 0.5 + 0.5 = 1.9 s.
                       Keys(s.obj, rt::Prop::Pos, {P(0, s.x0, s.y0, 2), P(0.5, s.x1, s.y1, 2)},
                            h == 0 ? done : rt::Callback{});
                     }
                   });
                 Keys(c.obj, rt::Prop::Pos, {P(0, c.x0, c.y0, 2), P(0.5, c.x1, c.y1, 2)}, next);
               }
             }));
      },
      [this] { PanelTail(); });
}

void rm_intower::use_portalactivator() {
  // The activator sits on the force ball.
  if (Dropped("inv_portalactivator", kPanelGate, kPanel, kActivatorPlace,
              !Done("use_portalactivator") && Done("use_forceball")) != DropAt::Place)
    return;
  UseAction(
      "use_portalactivator", "aud_portalactivator",
      [this](rt::Callback done) {
        // The keys hold full alpha from 0.3 to 0.6 s, so the amulet is seen in place before
        // PanelTail may leave the panel.
        Keys("spr_portalmanagement_amulet", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, std::move(done));
      },
      [this] { PanelTail(); });
}

void rm_intower::use_wires() {
  if (Dropped("inv_wires", kPanelGate, kPanel, "obj_portalmanagement_use_wires", !Done("use_wires")) != DropAt::Place)
    return;
  UseAction(
      "use_wires", "aud_wires",
      [this](rt::Callback done) { Fade("spr_portalmanagement_wire", 0, 1, 0.3, std::move(done)); },
      [this] { PanelTail(); });
}

void rm_intower::use_chestkey() {
  if (Dropped("inv_chestkey", kChestGate, kChest, "obj_lvl4chest_use_chestkey", !Done("use_chestkey")) != DropAt::Place)
    return;
  // No closing step is given: the close-up stays open because the key is to be clicked next.
  UseAction("use_chestkey", "aud_keytochest", [this](rt::Callback done) {
    Fade("spr_lvl4chest_key_bl", 0, 1, 0.3);
    Fade(kKey, 0, 1, 0.3, std::move(done));
  });
}

// ------------------------------------------------------------------------------ the key

void rm_intower::clk_chestkey() {
  // The event is marked only about 1 s after the click, so Done alone would let a second click
  // start the turn again. key_turning_ covers that gap.
  if (!Done("use_chestkey") || Done("clk_chestkey") || key_turning_) return;
  key_turning_ = true;
  cmn().Lock(1);
  Snd("aud_openchest");
  // The turned key shows from 0.2 to 0.3 s while the resting key is hidden, and by 0.5 s they have
  // changed back. The chest then opens with a cross-fade of another 0.5 s.
  Keys("spr_lvl4chest_key_2", rt::Prop::Alpha, {K(0, 0), K(0.2, 1), K(0.3, 1), K(0.5, 0)});
  Keys(kKey, rt::Prop::Alpha, {K(0, 1), K(0.2, 0), K(0.3, 0), K(0.5, 1)}, Safe([this] {
         Fade(kChestTouch, 1, 0, 0.5);
         Fade(kChestOpen, 0, 1, 0.5, Safe([this] {
                key_turning_ = false;
                // The chest's things take input before the blocker goes.
                cmn().SetEventDone("clk_chestkey");
                cmn().CallEventHandler("clk_chestkey");
                cmn().Lock(0);
              }));
       }));
}

// ------------------------------------------------------------------------------ touches

// Each reaction is offered only while its place still waits for its item.
void rm_intower::touch_fuse() {
  if (Done("use_fuse")) return;
  Touch("aud_xx_portal", "obj_portalmanagement_use_fuse", kFuseHolder, [this](rt::Callback done) {
    // The holder gives way from 170 to 160, waits, and is back at 170 by 0.6 s. 170 is its rest
    // without the fuse, so playing this after the fuse is in would pull it away from 143.
    Keys(kFuseHolder, rt::Prop::X, {K(0, 170, 2), K(0.2, 160, 2), K(0.4, 160, 1), K(0.6, 170, 1)}, std::move(done));
  });
}

void rm_intower::TouchHolder(const rt::Pointer& p) {
  // Holder 1 stands in when the touched object is gone or its data gives no number.
  touch_lamp_holder(Exists(p.object) ? rt::ReadInt(O(p.object).Data("n"), 1, 3).value_or(1) : 1);
}

void rm_intower::touch_lamp_holder(int n) {
  // The range test also protects the lookup kD[n - 1], which has three rows.
  if (Done("use_lvl4lamp") || n < 1 || n > 3) return;
  // The nudge has the same direction as the later slide in kHolders: holder 2 goes by (-2, 2) here
  // and by (-11, 8) there. It moves the spr_ object around (0, 0), while the slide moves the obj_
  // one.
  static constexpr double kD[3][2] = {{2, 2}, {-2, 2}, {-2, -2}};
  const std::string holder = "spr_portalmanagement_lamp_holder_" + N(n);
  const double dx = kD[n - 1][0], dy = kD[n - 1][1];
  Touch("aud_xx_portal", "obj_portalmanagement_use_lvl4lamp33", holder, [this, holder, dx, dy](rt::Callback done) {
    Keys(holder, rt::Prop::Pos, {P(0, 0, 0, 2), P(0.2, dx, dy, 2), P(0.4, dx, dy, 1), P(0.6, 0, 0, 1)},
         std::move(done));
  });
}

void rm_intower::touch_plates() {
  // The sound is given by its full path because it belongs to another room's folder.
  Touch("assets/levels/level4/rm_study/audio/aud_xx_tile4", "obj_lvl4chest_use_lvl4hammer",
        "anm_lvl4chest_plates_touch");
}

void rm_intower::touch_chest() { Touch("aud_xx_chest4", "obj_lvl4chest_use_chestkey", kChestTouch); }

void rm_intower::touch_sphera() {
  Touch("", "obj_portalmanagement_use_royalcoatofarms", kSphereTouch, [this](rt::Callback done) {
    // The touch ends with the sequence. The two coats shake along for 0.5 s, one in Y from 27 to
    // 34 and back, one in X from -168 to -176 and back, and nothing waits for them.
    Sequence(kSphereTouch, std::move(done));
    Keys("spr_portalmanagement_arms_1", rt::Prop::Y, {K(0, 27), K(0.25, 34), K(0.5, 27)});
    Keys("spr_portalmanagement_arms_2", rt::Prop::X, {K(0, -168), K(0.25, -176), K(0.5, -168)});
  });
}

}  // namespace game
