// The house window, a close-up wider than the screen that scrolls sideways (rope, stick, needle,
// sun key and the hammer on its boards), and the hammer's drop, which also serves the guard
// station's desk and the library's stair.
#include <optional>

#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_lvl2square/rm_lvl2square.h"
#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kWindow = "zz_housewindow";
constexpr const char* kWindowGate = "gzz_lvl2square_housewindow";
constexpr const char* kLattice = "anm_housewindow_lattice";
constexpr const char* kWindowAnim = "anm_housewindow_window";
constexpr const char* kBox = "anm_housewindow_box";
constexpr const char* kBoards = "anm_housewindow_piecesofwood";
constexpr const char* kHammerPlace = "obj_housewindow_use_hammer";
constexpr int kHorizontal = 1;

// The takes that empty the house window: the last of them retires its gate. The knife handle
// and the second eye are not among them: the chapter has both taken before the box's figurine
// part can be (the needle lies behind the gargoyle's knife, the sun key behind its energy ball).
constexpr const char* kRuleTakes[] = {"get_crookednails",       "get_piecesofwood",       "get_dragon1",
                                      "get_librarianfigurine2", "get_librarianfigurine4", "get_knifehandle",
                                      "get_gargoyleeye2"};

// The hammer's other places, in the guard station and in the library.
constexpr const char* kDeskRoom = "rm_securityguardstation";
constexpr const char* kDesk = "zz_securityguarddesk";
constexpr const char* kDeskGate = "gzz_securityguardstation_securityguarddesk";
constexpr const char* kDeskPlace = "obj_securityguarddesk_use_hammer";
constexpr const char* kDeskAnim = "anm_securityguarddesk_use_hammer";
constexpr const char* kLibrary = "rm_library";
constexpr const char* kStair = "zz_stair";
constexpr const char* kStairGate = "gzz_library_stair";
constexpr const char* kStairPlace = "obj_stair_use_hammer";
constexpr const char* kStairAnim = "anm_stair_use_hammer";
}  // namespace

// ------------------------------------------------------------------------------ registration

void rm_lvl2square::InitWindow() {
  // Fills in what the window's takes share, leaving the event name and the sprite to be picked up.
  auto hint_get = [this](const char* e, const char* obj) { AddHint(e, "get", kWindow, kWindowGate, obj); };
  // Shared by the seven take handlers, so the gate goes with the last take whatever the order. It
  // relies on a take being marked done before its handler runs; otherwise the last one would find
  // itself missing and the gate would stay.
  auto emptied = [this] {
    if (WindowEmptied()) R().scene().Delete(kWindowGate);
  };
  hint_get("get_knifehandle", "spr_housewindow_knifehandle");
  AddTake("get_knifehandle", "spr_housewindow_knifehandle", [this, emptied] {
    Del({"gfx_housewindow_knifehandle", "spr_housewindow_knifehandle_sh", "spr_lvl2square_window_bottle"});
    emptied();
  });
  hint_get("get_gargoyleeye2", "spr_housewindow_gargoyleeye2");
  AddTake("get_gargoyleeye2", "spr_housewindow_gargoyleeye2", [this, emptied] {
    Del({"gfx_housewindow_gargoyleeye2", "spr_housewindow_gargoyleeye2_sh", "spr_lvl2square_window_eye"});
    emptied();
  });
  hint_get("get_dragon1", "spr_housewindow_dragon12");
  // The event and the item differ here: get_dragon1 records this take, while inv_dragon is the one
  // item that stands for both parts, hence the total of 2.
  AddTake(
      "get_dragon1", "inv_dragon", "spr_housewindow_dragon12",
      [this, emptied] {
        Del({"gfx_housewindow_dragon12", "spr_housewindow_dragon12_sh", "spr_housewindow_dragon12_bl",
             "spr_lvl2square_window_dragon"});
        emptied();
      },
      {}, [this] { cmn().GetMultyObject("dragon", 2); });
  hint_get("get_librarianfigurine2", "spr_housewindow_librarianfigurine24");
  // Two of the four figurines lie in this window and both feed inv_librarianfigurine. The total of
  // 4 must agree with the count that the library door asks for in
  // rm_nearlibrary::use_librarianfigurine44.
  AddTake(
      "get_librarianfigurine2", "inv_librarianfigurine", "spr_housewindow_librarianfigurine24",
      [this, emptied] {
        Del({"gfx_housewindow_librarianfigurine24", "spr_lvl2square_window_figure2"});
        emptied();
      },
      {}, [this] { cmn().GetMultyObject("librarianfigurine", 4); });
  hint_get("get_librarianfigurine4", "spr_housewindow_librarianfigurine44");
  AddTake(
      "get_librarianfigurine4", "inv_librarianfigurine", "spr_housewindow_librarianfigurine44",
      [this, emptied] {
        Del({"gfx_housewindow_librarianfigurine44", "spr_housewindow_librarianfigurine44_sh",
             "spr_lvl2square_window_figure4"});
        emptied();
      },
      {}, [this] { cmn().GetMultyObject("librarianfigurine", 4); });
  hint_get("get_crookednails", "spr_housewindow_crookednails");
  AddTake("get_crookednails", "spr_housewindow_crookednails", [this, emptied] {
    Del({"gfx_housewindow_crookednails"});
    emptied();
  });
  hint_get("get_piecesofwood", "spr_housewindow_piecesofwood");
  AddTake("get_piecesofwood", "spr_housewindow_piecesofwood", [this, emptied] {
    Del({"gfx_housewindow_piecesofwood", "spr_lvl2square_window_deck"});
    emptied();
  });

  auto hint_use = [this](const char* e, const char* place, const char* item) {
    AddHint(e, "use", kWindow, kWindowGate, place, item);
  };
  hint_use("use_rope", "obj_housewindow_use_rope", "inv_rope");
  // Rope, stick, needle and sun key form a chain in which each handler turns on the next place.
  // The handlers also set outright the look that the use's animation ends on, so the result does
  // not depend on that animation having played.
  AddPlaceUse("use_rope", "obj_housewindow_use_rope", [this] {
    Input("obj_housewindow_use_stick");
    for (const char* s : {"spr_housewindow_rope_2", "spr_housewindow_rope_1", "spr_housewindow_rope_knot",
                          "spr_lvl2square_window_rope"})
      Alpha(s, 1);
  });
  hint_use("use_stick", "obj_housewindow_use_stick", "inv_stick");
  AddPlaceUse("use_stick", "obj_housewindow_use_stick", [this] {
    // use_stick already deletes the first two names before the lattice moves. They are repeated
    // here so that the handler clears them by itself too.
    Del({"spr_housewindow_rope_2", "obj_housewindow_rope_1", "anm_housewindow_touch_knife_handle",
         "obj_housewindow_touch_knifehandle", "spr_lvl2square_window_grid_1"});
    Alpha("spr_housewindow_knifehandle", 1);
    Input("spr_housewindow_knifehandle");
    Input("obj_housewindow_use_knittingneedle");
    Alpha("spr_lvl2square_window_grid_2", 1);
    // StopOn names the same animation and function that use_stick plays, so the two must be
    // changed together. The same pairing holds for the window and the box below.
    StopOn(kLattice, "func_use_stick", 153);
  });
  hint_use("use_knittingneedle", "obj_housewindow_use_knittingneedle", "inv_knittingneedle");
  AddPlaceUse("use_knittingneedle", "obj_housewindow_use_knittingneedle", [this] {
    // The needle frees two takes at once, the second figurine and the eye, as well as the sun
    // key's place.
    Input("spr_housewindow_librarianfigurine24");
    Input("spr_housewindow_gargoyleeye2");
    Input("obj_housewindow_use_sunkey");
    Alpha("spr_lvl2square_window_open", 1);
    StopOn(kWindowAnim, "func_use_knittingneedle", 108);
  });
  hint_use("use_sunkey", "obj_housewindow_use_sunkey", "inv_sunkey");
  AddPlaceUse("use_sunkey", "obj_housewindow_use_sunkey", [this] {
    Input("spr_housewindow_librarianfigurine44");
    StopOn(kBox, "func_use_key", 85);
    Alpha("spr_lvl2square_window_sundoor_2", 1);
    Del({"spr_lvl2square_window_sundoor_1"});
  });
}

// The hammer stays in the bar through the window and the desk; the stair spends it.
void rm_lvl2square::InitHammer() {
  // Registers the same pair twice: under the plain event name, which gives the whole result in one
  // go, and under the _beg and _end names, which split it between the start and the end of a
  // played use. For use_hammerwindow that makes four subscriptions from two callbacks.
  auto both = [this](const std::string& element, const std::string& room, std::function<void()> beg,
                     std::function<void()> end) {
    auto b = Safe(std::move(beg)), e = Safe(std::move(end));
    cmn().AddSubscriber(element, b, room);
    cmn().AddSubscriber(element, e, room);
    cmn().AddSubscriber(element + "_beg", b, room);
    cmn().AddSubscriber(element + "_end", e, room);
  };
  // The record is filled by hand because the room has to be named: the desk and the stair lie
  // outside this room, and the AddHint calls above carry no room.
  auto hint = [this](const std::string& element, const std::string& room, const std::string& zz,
                     const std::string& gate, const std::string& place) {
    hint_record h;
    h.type = "use";
    h.room = room;
    h.zz = zz;
    h.zz_gate = gate;
    h.use_place = place;
    h.inv_obj = "inv_hammer";
    game().hint[element] = h;
  };

  hint("use_hammerwindow", kRoom, kWindow, kWindowGate, kHammerPlace);
  // The place is deleted at the start and the boards at the end. use_hammer tests Exists on the
  // place and not Done on the event, so this early deletion is what keeps a second drop from
  // starting the use again. The desk and the stair work the same way.
  both(
      "use_hammerwindow", kRoom, [this] { R().scene().Delete(kHammerPlace); }, [this] { Del({kBoards}); });

  hint("use_hammerdesk", kDeskRoom, kDesk, kDeskGate, kDeskPlace);
  both(
      "use_hammerdesk", kDeskRoom, [this] { R().scene().Delete(kDeskPlace); },
      [this] {
        Del({kDeskAnim, "spr_securityguardstation_desk_nails_1"});
        // Any running alpha animation is stopped before the alpha is set, or it could overwrite
        // the 1 on its next step.
        if (Exists("obj_securityguarddesk_straightnails"))
          O("obj_securityguarddesk_straightnails").StopAnim(rt::Prop::Alpha).SetAlpha(1).SetActive(true);
        Input("obj_securityguarddesk_get_straightnails");
        Alpha("spr_securityguardstation_desk_nails_2", 1);
      });

  hint("use_hammerstair", kLibrary, kStair, kStairGate, kStairPlace);
  // The stair has a third part that the helper above does not cover, taking the hammer from the
  // bar. It is subscribed without a room, since the item is not one of the library's objects,
  // while the other two parts are tied to kLibrary.
  auto inv = Safe([this] { RemoveItem("inv_hammer"); });
  auto beg = Safe([this] { Del({kStairPlace, "anm_stair_nails_touch"}); });
  auto end = Safe([this] {
    On("gzz_library_shelves");
    Del({kStairGate});
  });
  cmn().AddSubscriber("use_hammerstair", inv);
  cmn().AddSubscriber("use_hammerstair", beg, kLibrary);
  cmn().AddSubscriber("use_hammerstair", end, kLibrary);
  cmn().AddSubscriber("use_hammerstair_inv", inv);
  cmn().AddSubscriber("use_hammerstair_beg", beg, kLibrary);
  cmn().AddSubscriber("use_hammerstair_end", end, kLibrary);
}

// ------------------------------------------------------------------------------ takes

bool rm_lvl2square::WindowEmptied() const {
  // All seven events in kRuleTakes must be done, the knife handle and the second eye included. Six
  // done and one open gives false, so both the gate and the close-up stay. A take added to the
  // window needs an entry here as well as a handler that calls emptied.
  for (const char* e : kRuleTakes)
    if (!Done(e)) return false;
  return true;
}

void rm_lvl2square::WindowTake(const std::string& element) {
  // Take is asked first, so a take that did not go through cannot close the window. The gate
  // itself is deleted by the take's handler; this part just leaves the close-up.
  if (Take(element) && WindowEmptied()) CloseSubRoom();
}

void rm_lvl2square::get_knifehandle() { WindowTake("get_knifehandle"); }
void rm_lvl2square::get_gargoyleeye2() { WindowTake("get_gargoyleeye2"); }
// The method carries the sprite's number, the event does not: get_dragon12 records get_dragon1.
// kRuleTakes and Done use the event name, and the longer name there would keep the window from
// counting as emptied.
void rm_lvl2square::get_dragon12() { WindowTake("get_dragon1"); }
void rm_lvl2square::get_librarianfigurine24() { WindowTake("get_librarianfigurine2"); }
void rm_lvl2square::get_librarianfigurine44() { WindowTake("get_librarianfigurine4"); }

void rm_lvl2square::get_crookednails() {
  // The sprite is made visible before the take because HammerWindow calls this straight after the
  // boards' animation, and the take starts from this sprite.
  Alpha("spr_housewindow_crookednails", 1);
  WindowTake("get_crookednails");
}

void rm_lvl2square::get_piecesofwood() {
  Alpha("spr_housewindow_piecesofwood", 1);
  WindowTake("get_piecesofwood");
}

// ------------------------------------------------------------------------------ uses

chapter_room::DropAt rm_lvl2square::DroppedInWindow(const std::string& item, const std::string& place, bool ready) {
  // impl may be null, so its uses are guarded. Without it button stays empty and the place is
  // treated as in view.
  auto* impl = Mod<common_impl>("common_impl");
  const bool open = Subroom() == kWindow;
  // The frame's scroll button that would bring the place into view, while it lies out of view.
  std::optional<std::string> button;
  if (open && impl) button = impl->CheckScrollSubroomHintPos(kWindow, kHorizontal, place);
  // A drop on the gate from the room itself opens the close-up and returns Gate, not Place. The
  // callers stop on that, so the item has to be dropped a second time, on the place inside.
  if (!open && Subroom().empty() && Over(item, kWindowGate)) {
    cmn().GotoSubRoom(kWindow);
    return DropAt::Gate;
  }
  // An empty button means the place is in view. ApplyObj comes last, so the item is tried on the
  // place when the step is ready and the place is there to take it.
  if (open && ready && !button && Exists(place) && cmn().ApplyObj(item, place)) return DropAt::Place;
  // Dropped on the button itself the player is already on the way: no comet.
  if (open && button && impl && !impl->CheckScrollButtonState(kWindow, *button)) impl->HintShowPlace(*button);
  cmn().WrongApply();
  return DropAt::Wrong;
}

// Exists stands first because the tests after it look the object up. A gate that has been deleted,
// or that belongs to a room not in the scene, therefore gives a plain false.
bool rm_lvl2square::Over(const std::string& item, const std::string& target) {
  return Exists(target) && O(target).Active() && O(target).Visible() && cmn().ApplyObj(item, target);
}

void rm_lvl2square::use_rope(const rt::Pointer&) {
  if (DroppedInWindow("inv_rope", "obj_housewindow_use_rope", !Done("use_rope")) != DropAt::Place) return;
  UseAction("use_rope", "aud_rope", [this](rt::Callback done) {
    // One of the three fades carries done. They start together and last 0.3 each, so the use ends
    // when all three pieces are in; a longer fade on another piece would need to carry it instead.
    Fade("spr_housewindow_rope_2", 0, 1, 0.3, std::move(done));
    Fade("spr_housewindow_rope_1", 0, 1, 0.3);
    Fade("spr_housewindow_rope_knot", 0, 1, 0.3);
  });
}

void rm_lvl2square::use_stick(const rt::Pointer&) {
  // The ready tests repeat the chain from InitWindow: stick after rope, needle after stick, sun
  // key after needle. An item dropped too early ends in WrongApply and changes no progress.
  const bool ready = !Done("use_stick") && Done("use_rope");
  if (DroppedInWindow("inv_stick", "obj_housewindow_use_stick", ready) != DropAt::Place) return;
  UseAction("use_stick", "aud_stick", [this](rt::Callback done) {
    // The stick fades in first, then the rope in front is removed, and then the lattice plays, so
    // the loose rope sprites do not hang over the moving lattice. done() is left to the lattice
    // animation.
    Fade("spr_housewindow_stick", 0, 1, 0.3, Safe([this, done] {
           Del({"spr_housewindow_rope_2", "obj_housewindow_rope_1"});
           Sequence(kLattice, "func_use_stick", done);
         }));
  });
}

void rm_lvl2square::use_knittingneedle(const rt::Pointer&) {
  const bool ready = !Done("use_knittingneedle") && Done("use_stick");
  if (DroppedInWindow("inv_knittingneedle", "obj_housewindow_use_knittingneedle", ready) != DropAt::Place) return;
  UseAction("use_knittingneedle", "aud_knittingneedle",
            [this](rt::Callback done) { Sequence(kWindowAnim, "func_use_knittingneedle", std::move(done)); });
}

void rm_lvl2square::use_sunkey(const rt::Pointer&) {
  const bool ready = !Done("use_sunkey") && Done("use_knittingneedle");
  if (DroppedInWindow("inv_sunkey", "obj_housewindow_use_sunkey", ready) != DropAt::Place) return;
  UseAction("use_sunkey", "aud_safekey",
            [this](rt::Callback done) { Sequence(kBox, "func_use_key", std::move(done)); });
}

// One item with three targets, so the open close-up decides: an empty Subroom tests the gates and
// opens the one hit, and a named one tests its own place. Each match returns at once, and what is
// left falls through to a single WrongApply.
void rm_lvl2square::use_hammer(const rt::Pointer&) {
  const std::string item = "inv_hammer";
  auto* impl = Mod<common_impl>("common_impl");
  const std::string zz = Subroom();
  std::optional<std::string> button;
  // The scroll position is asked for just while the window is open and its place still exists;
  // after the boards are gone there is no place to point at.
  if (zz == kWindow && Exists(kHammerPlace) && impl)
    button = impl->CheckScrollSubroomHintPos(kWindow, kHorizontal, kHammerPlace);
  if (zz.empty() && Over(item, kWindowGate)) return cmn().GotoSubRoom(kWindow);
  if (zz == kWindow && !button && Exists(kHammerPlace) && cmn().ApplyObj(item, kHammerPlace)) return HammerWindow();
  if (zz == kWindow && button && impl && !impl->CheckScrollButtonState(kWindow, *button)) {
    impl->HintShowPlace(*button);
    return cmn().WrongApply();
  }
  if (zz.empty() && Over(item, kDeskGate)) return cmn().GotoSubRoom(kDesk);
  // The desk wants the crooked nails laid down first, and the stair below wants the straight ones.
  // Until then a drop on the place is a wrong use and the hammer stays in the bar.
  if (zz == kDesk && Done("use_crookednails") && Exists(kDeskPlace) && cmn().ApplyObj(item, kDeskPlace))
    return HammerDesk();
  if (zz.empty() && Over(item, kStairGate)) return cmn().GotoSubRoom(kStair);
  if (zz == kStair && Done("use_straightnails") && Exists(kStairPlace) && cmn().ApplyObj(item, kStairPlace))
    return HammerStair();
  cmn().WrongApply();
}

void rm_lvl2square::HammerWindow() {
  UseAction("use_hammerwindow", "aud_hammer", [this](rt::Callback done) {
    // Both takes go through WindowTake, so the second may complete the seven and call CloseSubRoom
    // before done() runs. Code added after them must not count on the close-up still being open.
    Sequence(kBoards, "func_use_hammer", Safe([this, done] {
               // The nails and the wood come off the boards before the use counts as done.
               get_crookednails();
               get_piecesofwood();
               done();
             }));
  });
}

void rm_lvl2square::HammerDesk() {
  // The sound is given by its full path because it lies in the guard station's folder, not in this
  // room's.
  UseAction("use_hammerdesk", "assets/levels/level2/rm_securityguardstation/audio/aud_hammer2",
            [this](rt::Callback done) { Sequence(kDeskAnim, "func_use_hammer_1", std::move(done)); });
}

void rm_lvl2square::HammerStair() {
  UseAction(
      "use_hammerstair", "assets/levels/level2/rm_library/audio/aud_hammer3",
      [this](rt::Callback done) {
        // The animation object is made visible before it plays. The stair's close-up is left by
        // the last callback, apart from the sequence, as the _end handler deletes its gate.
        Alpha(kStairAnim, 1);
        Sequence(kStairAnim, std::move(done));
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ touches

void rm_lvl2square::touch_lattice() { Touch("aud_xx_grill", "obj_housewindow_use_rope", kLattice); }

void rm_lvl2square::touch_knifehandle() {
  // This touch lasts until the stick is used: that handler deletes the animation played here and
  // turns on the handle's own sprite for taking.
  Touch("aud_xx_bottle", "housewindow_cant_get_bottle", "anm_housewindow_touch_knife_handle");
}

void rm_lvl2square::touch_window() { Touch("aud_xx_window", "obj_housewindow_use_knittingneedle", kWindowAnim); }

void rm_lvl2square::touch_box() { Touch("aud_xx_safe", "obj_housewindow_use_sunkey", kBox); }

void rm_lvl2square::touch_piecesofwood() { Touch("aud_xx_nails", kHammerPlace, kBoards); }

}  // namespace game
