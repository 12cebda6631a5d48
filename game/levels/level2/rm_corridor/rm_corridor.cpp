/*
 * Plays the prison corridor as a set of recorded events: an action checks the record, shows its
 * animation, marks its event done and fires the subscribers that bring scene and inventory to the
 * new state. Init() sets up those subscribers and the hints, so it has to run before any action.
 * The guard's close-up gives up its objects piece by piece, two signs on one door open the guard
 * station, and the first click on the street door starts the stranger's dialog. That dialog is a
 * chain of steps on a single timer, which the skip cuts short but ends through the same
 * DialogFinish().
 */
#include "game/levels/level2/rm_corridor/rm_corridor.h"

#include <optional>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_corridor/audio/";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

constexpr const char* kGuardian = "zz_guardian";
constexpr const char* kGuardianGate = "gzz_corridor_guardian";
constexpr const char* kDoor = "zz_doortosecurityguard";
constexpr const char* kDoorGate = "gzz_corridor_doortosecurityguard";
constexpr const char* kStreet = "zz_doortostreet";
constexpr const char* kStreetGate = "gzz_corridor_doortostreet";
// Both signs are dropped on this one place, in spite of the 1 in its name; the object named for
// sign 2 serves only as that sign's hint target.
constexpr const char* kSignPlace = "obj_doortosecurityguard_use_securityguardsign1";
constexpr const char* kSignClick = "obj_doortosecurityguard_clk_securityguardsign";

constexpr const char* kBack = "obj_corridor_back";
constexpr const char* kGates = "obj_corridor_gates";
constexpr const char* kStranger = "obj_corridor_dialog_stranger2";
constexpr const char* kHand = "obj_corridor_dialog_stranger2_hand";
constexpr const char* kHead = "spr_corridor_dialog_stranger2_head";
// One timer carries every step of the dialog, so starting a step replaces the one still waiting.
constexpr const char* kDialogTimer = "tmr_corridor_dialog_stranger2";
constexpr const char* kLipsync = "vid_corridor_dialog_stranger2_lipsync_1";
constexpr const char* kKeymold = "spr_corridor_keymold";
constexpr const char* kFlowers[] = {"spr_bonus_18", "spr_bonus_19"};

// The guard close-up's takes: element, the object taken, and what the take removes besides it.
struct GuardianTake {
  const char* element;
  const char* object;
  std::initializer_list<const char*> gone;
};
// GuardianEmptied() and DragonInput() walk this table, so a row added here also holds back the
// dragon's part and the removal of the close-up's gate. The get_dragon2 row is picked out by its
// name in two places below, and a rename must reach both.
const GuardianTake kTakes[] = {
    {"get_chalk", "spr_guardian_chalk", {"gfx_guardian_chalk", "spr_guardian_chalk_sh"}},
    {"get_securityguardsign1",
     "spr_guardian_securityguardsign1",
     {"gfx_guardian_securityguardsign1", "spr_guardian_securityguardsign1_sh"}},
    {"get_fishgun",
     "spr_guardian_fishgun",
     {"gfx_guardian_fishgun", "spr_guardian_fishgun_sh", "spr_corridor_guard_fishgun"}},
    {"get_clay", "spr_guardian_clay", {"gfx_guardian_clay"}},
    {"get_ironpiece", "spr_guardian_ironpiece", {"gfx_guardian_ironpiece", "spr_guardian_ironpiece_sh"}},
    {"get_medal", "spr_guardian_medal", {"gfx_guardian_medal", "spr_guardian_medal_sh", "spr_corridor_guard_medal"}},
    {"get_dragon2",
     "spr_guardian_dragon22",
     {"gfx_guardian_dragon22", "spr_guardian_dragon22_sh", "spr_corridor_guard_dragon"}},
};
}  // namespace

rm_corridor::rm_corridor() : chapter_room(kRoom, kAudio) {}

// Two bound names differ from the events they belong to: the dragon's take is bound as
// get_dragon22 but tested as get_dragon2, and use_scoop records use_scoopguardian. Code that asks
// Done() needs the event's name.
void rm_corridor::Bind(rt::Bindings& b) {
  b.Add("get_chalk", &rm_corridor::get_chalk);
  b.Add("get_securityguardsign1", &rm_corridor::get_securityguardsign1);
  b.Add("get_fishgun", &rm_corridor::get_fishgun);
  b.Add("get_clay", &rm_corridor::get_clay);
  b.Add("get_ironpiece", &rm_corridor::get_ironpiece);
  b.Add("get_medal", &rm_corridor::get_medal);
  b.Add("get_dragon22", &rm_corridor::get_dragon22);
  b.Add("get_keymold", &rm_corridor::get_keymold);
  b.Add("use_scoop", &rm_corridor::use_scoop);
  b.Add("use_nippers", &rm_corridor::use_nippers);
  b.Add("use_securityguardsign2", &rm_corridor::use_securityguardsign2);
  b.Add("use_securityguardsign1", &rm_corridor::use_securityguardsign1);
  b.Add("use_dungeonkey", &rm_corridor::use_dungeonkey);
  b.Add("clk_chalkbagopen", &rm_corridor::clk_chalkbagopen);
  b.Add("clk_securityguardsign", &rm_corridor::clk_securityguardsign);
  b.Add("opn_doortostreet", &rm_corridor::opn_doortostreet);
  b.Add("touch_ground", &rm_corridor::touch_ground);
  b.Add("touch_plant_wires", &rm_corridor::touch_plant_wires);
  b.Add("touch_guard_door", &rm_corridor::touch_guard_door);
  b.Add("touch_door_out", &rm_corridor::touch_door_out);
  b.Add("skip_dlg_stranger2", &rm_corridor::skip_dlg_stranger2);
}

// ------------------------------------------------------------------------------ life

void rm_corridor::Init() {
  // An empty name means that no lipsync video is showing; skip_dlg_stranger2() fades out whatever
  // is named here.
  dlg_lipsync.clear();
  InitTakes();
  InitUses();
  InitClicks();
}

// A saved dialog whose mold has not been taken stays as it is, because taking the mold is what
// ends it.
void rm_corridor::Load() {
  // A save that still names the stranger's dialog once the mold is taken would refuse every item
  // use for good: the dialog is over.
  if (Done("get_keymold") && rt::Str(rt::At(State(), "current_dialog")) == kStranger) {
    R().trace().Warn("[ rm_corridor ] the saved dialog of the stranger had ended; cleared");
    State()["current_dialog"] = "";
  }
}

void rm_corridor::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

void rm_corridor::Open() { opn_corridor(); }

// Open() calls this on each entry, but the text, the map's opening and the start of the music
// belong to the first one. The event is recorded before its handlers are called, so they already
// find it done.
void rm_corridor::opn_corridor() {
  if (Done("opn_corridor")) return;
  cmn().SetEventDone("opn_corridor");
  cmn().ShowBbt("corridor_open");
  cmn().CallEventHandler("opn_corridor");
  cmn().PlayAudio("mus", kMusic);
}

// ------------------------------------------------------------------------------ takes

bool rm_corridor::GuardianEmptied() const {
  // The dragon's own row counts here, unlike in DragonInput(): with six of the seven takes done
  // the close-up and its gate remain.
  for (const GuardianTake& t : kTakes)
    if (!Done(t.element)) return false;
  return true;
}

// Taking the dragon part closes the guard close-up for good, so the part waits for the medal and
// for every other take of the close-up.
void rm_corridor::DragonInput() {
  if (Done("get_dragon2")) return;
  // The dragon's row is passed over, or the part would wait for itself. Once the six other takes
  // are done, the loop falls through and the part accepts clicks.
  for (const GuardianTake& t : kTakes)
    if (std::string(t.element) != "get_dragon2" && !Done(t.element)) return;
  Input("spr_guardian_dragon22", true);
}

void rm_corridor::InitTakes() {
  for (const GuardianTake& t : kTakes) {
    const std::string e = t.element, object = t.object;
    // The handler below outlives this turn of the loop, so it captures its own copies of the
    // names.
    const std::vector<std::string> gone(t.gone.begin(), t.gone.end());
    AddHint(e, "get", kGuardian, kGuardianGate, object);
    auto room = [this, e, gone] {
      for (const std::string& o : gone) R().scene().Delete(o);
      // Each take asks again whether the dragon's part is free. The take just made counts only if
      // its event is recorded before this handler runs, so that order matters for the sixth take.
      DragonInput();
      if (GuardianEmptied()) R().scene().Delete(kGuardianGate);
    };
    if (e == "get_dragon2") {
      // The dragon's second part: the item shows which of its parts are held.
      cmn().AddSubscriber(e, Safe([this, object] {
                            AddItem("inv_dragon", object, Safe([this] { cmn().GetMultyObject("dragon", 2); }));
                            MapTask();
                          }));
      // Work on the room's objects is subscribed with Room(), while the inventory and map part
      // above goes without it; the mold and the scoop are split the same way.
      cmn().AddSubscriber(e, Safe(room), Room());
    } else {
      AddTake(e, object, room);
    }
  }

  // The stranger's key mold, in three phases.
  AddHint("get_keymold", "get", "", "", kKeymold);
  auto inv = Safe([this] { AddItem("inv_keymold", kKeymold); });
  auto mid = Safe([this] { Del({"anm_corridor_keymold"}); });
  auto end = Safe([this] { Del({kStranger}); });
  // The element's own event carries all three phases, for when it is fired as a whole.
  // get_keymold() fires only the _inv, _mid and _end events, so that the last phase can wait for
  // the fade; a change to a phase serves both ways through the shared callbacks.
  cmn().AddSubscriber("get_keymold", inv);
  cmn().AddSubscriber("get_keymold", mid, Room());
  cmn().AddSubscriber("get_keymold", end, Room());
  cmn().AddSubscriber("get_keymold_inv", inv);
  cmn().AddSubscriber("get_keymold_mid", mid, Room());
  cmn().AddSubscriber("get_keymold_end", end, Room());
}

void rm_corridor::TakeGuardian(const std::string& element) {
  // Take() has to stand first, so that the check after it can count the element just taken. As the
  // dragon's part waits for the other six, its take is the one that closes the close-up.
  if (Take(element) && GuardianEmptied()) CloseSubRoom();
}

void rm_corridor::get_keymold() {
  if (Done("get_keymold")) return;
  Alpha(kKeymold, 1);
  cmn().SetEventDone("get_keymold");
  cmn().CallEventHandler("get_keymold_inv");
  cmn().CallEventHandler("get_keymold_mid");
  cmn().PlayAudio("snd", kTakeSound);
  // The dialog is ended in the record before the fade starts; otherwise a save made during that
  // half second would still name it.
  State()["current_dialog"] = "";
  // The lock covers the 0.5 s fade and is released in its callback. The stranger's picture is
  // deleted only after that, since the fade still needs it.
  cmn().Lock(1);
  Fade(kStranger, 1, 0, 0.5, Safe([this] {
         cmn().Lock(0);
         cmn().CallEventHandler("get_keymold_end");
       }));
}

// ------------------------------------------------------------------------------ uses

void rm_corridor::SignEnd(int n) {
  const std::string k = std::to_string(n);
  Alpha("spr_doortosecurityguard_securityguardsign" + k, 1);
  Alpha("spr_corridor_door_sign_" + k, 1);
  // Sign n looks at the other sign's event: if sign 1 goes in first, SignEnd(1) finds sign 2
  // missing and leaves the click target alone, and SignEnd(2) then switches it on.
  if (Done(n == 1 ? "use_securityguardsign2" : "use_securityguardsign1")) Input(kSignClick, true);
}

void rm_corridor::InitUses() {
  // The scoop's phases carry the tool's name, not the element's.
  AddHint("use_scoopguardian", "use", kGuardian, kGuardianGate, "obj_guardian_use_scoop", "inv_scoop");
  auto scoop_inv = Safe([this] { RemoveItem("inv_scoop"); });
  auto scoop_beg = Safe([this] { Del({"obj_guardian_use_scoop", "anm_guardian_touch_ground"}); });
  auto scoop_end = Safe([this] {
    // The dig is what makes the clay and the iron piece clickable, so both takes, and with them
    // the dragon's part, wait for the scoop.
    Input("spr_guardian_clay", true);
    Input("spr_guardian_ironpiece", true);
    Del({"anm_guardian_use_scoop"});
  });
  // As with the mold, the whole event repeats what the three phases do one by one; use_scoop()
  // fires the phases alone, with the digging animation between _beg and _end.
  cmn().AddSubscriber("use_scoopguardian", scoop_beg, Room());
  cmn().AddSubscriber("use_scoopguardian", scoop_end, Room());
  cmn().AddSubscriber("use_scoopguardian", scoop_inv);
  cmn().AddSubscriber("use_scoop_inv", scoop_inv);
  cmn().AddSubscriber("use_scoop_beg", scoop_beg, Room());
  cmn().AddSubscriber("use_scoop_end", scoop_end, Room());

  AddHint("use_nippers", "use", kGuardian, kGuardianGate, "obj_guardian_use_nippers", "inv_nippers");
  AddUse(
      "use_nippers",
      [this] {
        Del({"obj_guardian_use_nippers", "anm_guardian_touch_wires"});
      },
      [this] {
        // The medal gets its input here, once the wire is cut. The dragon's part waits for the
        // medal and so for the nippers too.
        Input("spr_guardian_medal", true);
        Del({"anm_guardian_use_nippers", "spr_corridor_guard_wire"});
      });

  // Both signs hang on the one place, which goes once both are in.
  AddHint("use_securityguardsign2", "use", kDoor, kDoorGate, "obj_doortosecurityguard_use_securityguardsign2",
          "inv_securityguardsign2");
  AddUse(
      "use_securityguardsign2",
      [this] {
        Del({"obj_doortosecurityguard_use_securityguardsign2"});
        // The signs may go in either order, so each one checks the other's event: the first leaves
        // the shared place for the second, and the second deletes it.
        if (Done("use_securityguardsign1")) R().scene().Delete(kSignPlace);
      },
      [this] { SignEnd(2); });
  AddHint("use_securityguardsign1", "use", kDoor, kDoorGate, kSignPlace, "inv_securityguardsign1");
  AddUse(
      "use_securityguardsign1",
      [this] {
        if (Done("use_securityguardsign2")) R().scene().Delete(kSignPlace);
      },
      [this] { SignEnd(1); });

  AddHint("use_dungeonkey", "use", kStreet, kStreetGate, "obj_doortostreet_use_dungeonkey", "inv_dungeonkey");
  AddUse(
      "use_dungeonkey",
      [this] {
        Del({"obj_doortostreet_use_dungeonkey", "anm_doortostreet_door_touch"});
      },
      [this] {
        LightGate("grm_corridor_lvl2square");
        Alpha("spr_corridor_door_out_open", 1);
        // The street gate goes together with the press and release handlers that StrangerWaits()
        // put on it, which is why that method checks that the gate exists.
        Del({kStreetGate, "spr_corridor_door_out"});
      });
}

bool rm_corridor::DroppedOnGuardian(const std::string& item, const std::string& place, bool ready) {
  auto* impl = Mod<common_impl>("common_impl");
  std::optional<std::string> button;
  // The scroll check applies only while the guard's close-up is open. If it names a button, the
  // drop is refused as a wrong use and never reaches Dropped(), even when `ready` is true.
  if (impl && Subroom() == kGuardian) button = impl->CheckScrollSubroomHintPos(kGuardian, 2, place);
  if (button) {
    // A button can only have been set through a non-null impl, so the pointer needs no second
    // check here.
    if (!impl->CheckScrollButtonState(kGuardian, *button)) impl->HintShowPlace(*button);
    cmn().WrongApply();
    return false;
  }
  // Only a hit on the place itself counts as a use; any other result of Dropped() gives false, and
  // the caller then leaves the tool and the scene as they are.
  return Dropped(item, kGuardianGate, kGuardian, place, ready) == DropAt::Place;
}

void rm_corridor::use_scoop() {
  if (!DroppedOnGuardian("inv_scoop", "obj_guardian_use_scoop", !Done("use_scoopguardian"))) return;
  // A second drop during the dig is not a second use.
  if (scooping_) return;
  // Done("use_scoopguardian") stays false until the animation ends, so this flag has to cover the
  // time between.
  scooping_ = true;
  cmn().CallEventHandler("use_scoop_inv");
  cmn().CallEventHandler("use_scoop_beg");
  cmn().Lock(1);
  Snd("aud_shovel");
  Alpha("anm_guardian_use_scoop", 1);
  Sequence("anm_guardian_use_scoop", Safe([this] {
             scooping_ = false;
             cmn().Lock(0);
             // The event is recorded before the end phase is fired, so a handler that asks Done()
             // already sees the dig as finished.
             cmn().SetEventDone("use_scoopguardian");
             cmn().CallEventHandler("use_scoop_end");
           }));
}

void rm_corridor::use_nippers() {
  if (!DroppedOnGuardian("inv_nippers", "obj_guardian_use_nippers", !Done("use_nippers"))) return;
  // The use ends through the callback handed to the animation: the step must pass `done` on, or
  // nothing would tell UseAction that the cutting is over.
  UseAction("use_nippers", "aud_nippers", [this](rt::Callback done) {
    Alpha("anm_guardian_use_nippers", 1);
    Sequence("anm_guardian_use_nippers", std::move(done));
  });
}

void rm_corridor::PlaySign(const std::string& element) {
  // Dropping the four characters of "use_" gives the shared part of the names:
  // use_securityguardsign2 becomes inv_securityguardsign2 here and
  // spr_doortosecurityguard_securityguardsign2 below. An element name without that prefix would
  // yield wrong names.
  const std::string item = "inv_" + element.substr(4);
  if (Dropped(item, kDoorGate, kDoor, kSignPlace, !Done(element)) != DropAt::Place) return;
  const std::string sprite = "spr_doortosecurityguard_" + element.substr(4);
  UseAction(element, "aud_guardsygn", [this, sprite](rt::Callback done) { Fade(sprite, 0, 1, 0.3, std::move(done)); });
}

void rm_corridor::use_securityguardsign2() { PlaySign("use_securityguardsign2"); }
void rm_corridor::use_securityguardsign1() { PlaySign("use_securityguardsign1"); }

void rm_corridor::use_dungeonkey() {
  if (Dropped("inv_dungeonkey", kStreetGate, kStreet, "obj_doortostreet_use_dungeonkey", !Done("use_dungeonkey")) !=
      DropAt::Place)
    return;
  // The use's handlers delete the gate of this close-up, so the last step leaves the close-up as
  // well.
  UseAction(
      "use_dungeonkey", "aud_opencorridordoor",
      [this](rt::Callback done) {
        Alpha("anm_doortostreet_use_key", 1);
        Sequence("anm_doortostreet_use_key", std::move(done));
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ clicks

void rm_corridor::InitClicks() {
  AddHint("clk_securityguardsign", "click", kDoor, kDoorGate, kSignClick);
  AddClick("clk_securityguardsign", [this] {
    Del({kSignClick});
    LightGate("grm_corridor_securityguardstation");
    Alpha("spr_corridor_security_door_open", 1);
    Del({kDoorGate, "obj_corridor_security_door"});
  });
  AddHint("clk_chalkbagopen", "click", kGuardian, kGuardianGate, "spr_guardian_smallbag_closed");
  AddClick("clk_chalkbagopen", [this] {
    // The bag is drawn both in the close-up and in the room, so both pictures have to change
    // together.
    Alpha("spr_guardian_smallbag_open", 1);
    Input("spr_guardian_smallbag_open", true);
    Alpha("spr_corridor_guard_bag_open", 1);
    Del({"spr_guardian_smallbag_closed", "spr_corridor_guard_bag_closed"});
  });
  cmn().AddSubscriber("opn_corridor", Safe([this] { MapOpen(); }));
  AddHint("opn_doortostreet", "click", "", "", kStreetGate);
  AddClick("opn_doortostreet", [this] { StrangerWaits(); });
}

void rm_corridor::clk_chalkbagopen() {
  ClickAction("clk_chalkbagopen", "aud_chalkbagopen", [this](rt::Callback done) {
    Fade("spr_guardian_smallbag_closed", 1, 0, 0.5);
    // Both fades last 0.5 s, so the end of this one stands for both; the click's handler deletes
    // the closed bag, which must not happen while it is still fading.
    Fade("spr_guardian_smallbag_open", 0, 1, 0.5, std::move(done));
  });
}

void rm_corridor::clk_securityguardsign() {
  // The click needs both signs in place, whichever was hung last, and is ignored until then.
  if (!Done("use_securityguardsign1") || !Done("use_securityguardsign2")) return;
  ClickAction(
      "clk_securityguardsign", "aud_openguardstation",
      [this](rt::Callback done) {
        // Both signs shrink to 95 percent at 0.15 s and are back at full size at 0.3 s. The tracks
        // are equally long, so only the second carries the callback.
        const std::vector<rt::Key> pulse = {{0, 0, {1, 1}}, {0.15, 0, {0.95, 0.95}}, {0.3, 0, {1, 1}}};
        Keys("spr_doortosecurityguard_securityguardsign2", rt::Prop::Scale, pulse);
        Keys("spr_doortosecurityguard_securityguardsign1", rt::Prop::Scale, pulse, std::move(done));
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ the street-door dialog

// The state after the dialog: the stranger holds out the mold, and the street-door gate opens its
// close-up from now on.
void rm_corridor::StrangerWaits() {
  // Every value is set outright and not faded, so the outcome is the same whether the dialog ran
  // to its end, was skipped or was never shown.
  if (Exists(kStranger)) O(kStranger).Attach(Room());
  Alpha(kHand, 1);
  Input(kHand, true);
  Alpha(kStranger, 1);
  Input(kStranger, true);
  Alpha(kHead, 1);
  if (Exists(kStreetGate)) {
    O(kStreetGate).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                                cmn().GotoSubRoomMDown("corridor_doortostreet");
                              }));
    O(kStreetGate).SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) {
                                cmn().GotoSubRoomMUp("corridor_doortostreet", kStreet);
                              }));
  }
  Del({"anm_corridor_ruby", kLipsync});
}

void rm_corridor::opn_doortostreet() {
  if (Done("opn_doortostreet") || dialog_running_) return;
  dialog_running_ = true;
  // Recorded at the start, so the dialog cannot be started twice, while the event's handlers wait
  // for DialogFinish().
  cmn().SetEventDone("opn_doortostreet");
  // The interface stays without input until the dialog's last timer fires or the player skips.
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  // The gates and the flowers zoom with the background; the stranger does not.
  for (const char* o : {kGates, kFlowers[0], kFlowers[1]})
    if (Exists(o)) O(o).Attach(kBack);
  if (Exists(kStranger)) O(kStranger).Attach(Room());
  // The stranger's picture, still clear, catches the room's clicks from now on: nothing in the
  // room is played while the scene zooms, nor beyond the field.
  Input(kStranger, true);
  if (Exists(kStranger)) O(kStranger).SetFillsScreen(true);
  // Scale and position both run for 1.5 s, so the callback on the position track marks the end of
  // the zoom. The stranger then fades in for 0.5 s, and the dialog begins 2 s after the click.
  Keys(kBack, rt::Prop::Scale, {{0, 0, {1, 1}}, {1.5, 0, {2, 2}}});
  Keys(kBack, rt::Prop::Pos, {{0, 0, {0, 0}}, {1.5, 0, {-362, -215}}},
       Safe([this] { Fade(kStranger, 0, 1, 0.5, Safe([this] { dialog_stranger2_beg(); })); }));
}

void rm_corridor::DialogTimer(double seconds, std::function<void()> next) {
  if (!Exists(kDialogTimer)) {
    // Without its timer the dialog must still end.
    next();
    return;
  }
  // Stopping first drops a step that is still pending, so at most one waits at a time. The skip
  // relies on this when it puts its own ending in place of the next step.
  O(kDialogTimer).TimerStop().SetDuration(seconds).OnEnd(Safe(std::move(next))).TimerStart(seconds);
}

void rm_corridor::dialog_stranger2_beg() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsShow("corridor", "stranger2", 1);
  for (const char* o : {kGates, kFlowers[0], kFlowers[1]})
    if (Exists(o)) O(o).Attach(Room());
  // The stranger has fully faded in by now, so the zoom behind can be undone in one step. The
  // gates and flowers are back on the room before the background is reset.
  if (Exists(kBack)) O(kBack).StopAnims().SetScale(1, 1).SetPos(0, 0);
  // Counted from the click on the door, the hand starts to appear at 2 + 2.5 = 4.5 s, DialogEnd()
  // runs at 11.5 s and the dialog finishes at 12 s.
  DialogTimer(2.5, [this] { DialogGive(); });
  if (Exists(kLipsync)) {
    // The name is kept so that a skip knows which video to fade out.
    dlg_lipsync = kLipsync;
    O(kLipsync).SetAlpha(1);
    PlayVideo(kLipsync);
  }
  cmn().ShowDlgBbt("dlg_stranger2_phrase_1");
  cmn().PlayAudio("voc", std::string(kAudio) + "aud_ruby_2_voc");
}

void rm_corridor::DialogGive() {
  // The hand's alpha also tells skip_dlg_stranger2() whether this step has begun.
  Fade(kHand, 0, 1, 0.5);
  DialogTimer(7, [this] { DialogEnd(); });
}

void rm_corridor::DialogEnd() {
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  // The dialog still counts as running for this half second. A skip during it replaces the timer's
  // step, so the ending is reached once and not twice.
  DialogTimer(0.5, [this] {
    if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
    DialogFinish();
  });
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
}

void rm_corridor::DialogFinish() {
  // The timed ending and the skip both arrive here, and the flag lets only the first of them
  // through.
  if (!dialog_running_) return;
  dialog_running_ = false;
  // Cleared before the event is fired, because StrangerWaits() deletes the video that this name
  // refers to.
  dlg_lipsync.clear();
  cmn().CallEventHandler("opn_doortostreet");
}

void rm_corridor::skip_dlg_stranger2() {
  if (!dialog_running_) return;
  cmn().PlayAudio("snd", kClickSound);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  // The interface gets its input back at once, so this lock is what holds the player off until
  // `finish` releases it.
  cmn().Lock(1);
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  R().sound().StopChannel("voice", 1);
  if (!dlg_lipsync.empty()) {
    if (Exists(dlg_lipsync)) Fade(dlg_lipsync, 1, 0, 0.3);
    dlg_lipsync.clear();
  }
  // The pending step must not fire any more: it could start the hand's fade or DialogEnd() in the
  // middle of the skip.
  if (Exists(kDialogTimer)) O(kDialogTimer).TimerStop();
  auto finish = [this] {
    cmn().Lock(0);
    DialogFinish();
  };
  auto* impl = Mod<common_impl>("common_impl");
  // With the hand already visible, only a pause is left to wait out. Its 0.5 s outlasts the
  // video's 0.3 s fade, so the video is still there until that fade is over.
  if (Exists(kHand) && O(kHand).Alpha() > 0) {
    if (impl) impl->CharacterDialogButtonsHide();
    DialogTimer(0.5, finish);
  } else {
    if (Exists(kHand)) O(kHand).StopAnim(rt::Prop::Alpha);
    // If the skip came before the hand appeared, the hand is faded in now and `finish` hangs on
    // that fade, so both branches take 0.5 s and end with the mold held out.
    Fade(kHand, 0, 1, 0.5, Safe(finish));
    if (impl) impl->CharacterDialogButtonsHide();
  }
}

}  // namespace game
