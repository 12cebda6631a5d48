/*
 * Registers hints and event handlers for the road's takes, uses and clicks in Init, and gives the
 * bound actions methods that check their state, play an animation and shut the close-up when it
 * has nothing more to give. Most lasting scene changes sit in the handlers, while the methods deal
 * with the player's action itself. Progress is kept as done events, so takes and uses in one
 * close-up can come in either order. A close-up's gate is deleted by a shared test that several
 * handlers call, and whichever comes last passes it. The ring puzzle's calls are handed on to
 * `zz_stonestatue`.
 */
#include "game/levels/level3/rm_kingsroad/rm_kingsroad.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/videos_in_turn.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_kingsroad/audio/";
constexpr const char* kMusic = "assets/levels/common/audio/audio3/aud_tarn8_24_mus";
constexpr const char* kStatue = "zz_stonestatue";
// A `zz_` name is a close-up and the matching `gzz_` name is the gate on the road that leads into
// it. Deleting the gate ends the visits, so handlers do it only when nothing inside is left to do.
constexpr const char* kStatueGate = "gzz_kingsroad_stonestatue";
constexpr const char* kPathZz = "zz_pathtospring";
constexpr const char* kPathGate = "gzz_kingsroad_pathtospring";
constexpr const char* kGates = "zz_castlegates";
constexpr const char* kGatesGate = "gzz_kingsroad_castlegates";
constexpr const char* kDiskPlace = "obj_stonestatue_use_sundisk";
constexpr const char* kClubPlace = "obj_pathtospring_use_indianclub";
constexpr const char* kClubVideo = "vid_pathtospring_use_indianclub";
constexpr const char* kToSpring = "grm_kingsroad_sourceoflife";
constexpr const char* kToThrone = "grm_kingsroad_throneroom";
constexpr const char* kAmuletsClick = "obj_castlegates_clk_crownamulets";
constexpr const char* kFlower = "spr_kingsroad_moonflower34";
constexpr const char* kDragonTimer = "tmr_kingsroad_dragon_timer";
constexpr const char* kDragon1 = "vid_kingsroad_dragon_1";
constexpr const char* kDragon2 = "vid_kingsroad_dragon_2";

// A key for a track with one value, such as alpha: first the time, then the value.
rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
// InitUses and UseAmulet both build the zone's name here, so the hint, the drop test and the
// deletion agree: 2 gives "obj_castlegates_use_crownamulet2".
std::string AmuletPlace(int n) { return "obj_castlegates_use_crownamulet" + std::to_string(n); }
}  // namespace

rm_kingsroad::rm_kingsroad() : chapter_room(kRoom, kAudio) {}

void rm_kingsroad::Bind(rt::Bindings& b) {
  b.Add("get_shield", &rm_kingsroad::get_shield);
  b.Add("get_indianclub", &rm_kingsroad::get_indianclub);
  b.Add("get_jar", &rm_kingsroad::get_jar);
  b.Add("get_tape", &rm_kingsroad::get_tape);
  // Called by the sickle's use in the start street's module once its cut here has ended.
  b.Add("get_moonflower34", &rm_kingsroad::get_moonflower34);
  b.Add("use_sundisk", &rm_kingsroad::use_sundisk);
  b.Add("use_indianclub", &rm_kingsroad::use_indianclub);
  b.Add("use_crownamulet1", &rm_kingsroad::use_crownamulet1);
  b.Add("use_crownamulet2", &rm_kingsroad::use_crownamulet2);
  b.Add("clk_clearway1", &rm_kingsroad::clk_clearway1);
  b.Add("clk_clearway2", &rm_kingsroad::clk_clearway2);
  b.Add("clk_crownamulets", &rm_kingsroad::clk_crownamulets);
  b.Add("touch_armor", &rm_kingsroad::touch_armor);
  b.Add("touch_thorns", &rm_kingsroad::touch_thorns);
  b.Add("touch_gates", &rm_kingsroad::touch_gates);
  b.Add("touch_flower", &rm_kingsroad::touch_flower);
  b.Add("GotoSourse", &rm_kingsroad::GotoSourse);
  // The puzzle's names go through thin wrappers of the room to `zz_stonestatue`. The bound
  // RotateRing2 passes true there, which means the small ring turns alone.
  b.Add("OpenMg", &rm_kingsroad::OpenMg);
  b.Add("RotateRing1", &rm_kingsroad::RotateRing1);
  b.Add("RotateRing2", &rm_kingsroad::RotateRing2);
  b.Add("FocusRingIn", &rm_kingsroad::FocusRingIn);
  b.Add("FocusRingOut", &rm_kingsroad::FocusRingOut);
}

minigame_table* rm_kingsroad::MiniGame(const std::string& key) {
  // Any key but the statue's close-up gives null, so a caller has to test the result.
  return key == stonestatue::kZoom ? &zz_stonestatue : nullptr;
}

void rm_kingsroad::FocusRing(const rt::Pointer& p, int inout) {
  // An object whose "n" is missing or outside 1 to 2 gives no value, and the pointer then lights
  // nothing.
  if (auto n = rt::ReadInt(O(p.object).Data("n"), 1, 2)) zz_stonestatue.FocusRing(*n, inout);
}

// ------------------------------------------------------------------------------ life

void rm_kingsroad::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& statue = sub->Define(kStatue);
  // The three hooks tie the puzzle to its close-up: the board is drawn before the view opens, and
  // the running game is stored and hidden as it closes.
  statue.PreOpen = Safe([this] { zz_stonestatue.PreOpen(); });
  statue.PreClose = Safe([this] { zz_stonestatue.PreClose(); });
  statue.Close = Safe([this] { zz_stonestatue.Close(); });
}

void rm_kingsroad::Init() {
  Init_Subroom();
  zz_stonestatue.Init_Stonestatue();
  // Cleared here so that the first PreOpen after an Init starts the dragon videos. Later openings
  // find it set and leave the running loop alone, so two loops never play over each other.
  dragon_process = false;
  InitTakes();
  InitUses();
  InitClicks();
  // Runs when opn_kingsroad raises the event, and sets the task that opn_kingsroad shows straight
  // afterwards.
  cmn().AddSubscriber("opn_kingsroad", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
  // The items used here take their drops here, whichever scene declared them.
  BindDrop("inv_sundisk", [this] { use_sundisk(); });
  BindDrop("inv_indianclub", [this] { use_indianclub(); });
  BindDrop("inv_crownamulet1", [this] { use_crownamulet1(); });
  BindDrop("inv_crownamulet2", [this] { use_crownamulet2(); });
}

void rm_kingsroad::Load() {
  // Gives the puzzle its chance to replace a stored ring board that cannot be played.
  zz_stonestatue.Load();
  // A save from before the clearing clicks were listed holds the club's use without them.
  if (Done("use_indianclub")) ClearWayByClub();
}

void rm_kingsroad::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  cmn().PlayAudio("env", kDragonEnv);
  // The dragon crosses the sky again and again; the room only starts the loop once.
  if (!dragon_process) {
    dragon_process = true;
    PlayInTurn(*this, Room(), kDragon1, kDragon2, kDragonTimer);
  }
}

void rm_kingsroad::Open() { opn_kingsroad(); }

void rm_kingsroad::opn_kingsroad() {
  // The remark, the task and the music belong to the first visit; on later ones the event is done
  // and nothing here runs.
  if (Done("opn_kingsroad")) return;
  // The event is recorded before its handlers are called, and they are called before the task is
  // shown, because the handler added in Init is what sets the current task.
  cmn().SetEventDone("opn_kingsroad");
  cmn().CallEventHandler("opn_kingsroad");
  cmn().ShowBbt("kingsroad_open");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().PlayAudio("mus", kMusic);
}

// ------------------------------------------------------------------------------ takes

void rm_kingsroad::InitTakes() {
  // Shared by the two takes below. After the shield alone the club is still inside and the gate
  // stays; the handler that finds both events done deletes it.
  auto statue_spent = [this] {
    if (Done("get_shield") && Done("get_indianclub")) R().scene().Delete(kStatueGate);
  };
  AddHint("get_shield", "get", kStatue, kStatueGate, "spr_stonestatue_shield");
  AddTake("get_shield", "spr_stonestatue_shield", [this, statue_spent] {
    // The item's pictures in the close-up and on the road go together, so the road does not still
    // show a shield that has been taken.
    Del({"gfx_stonestatue_shield", "spr_kingsroad_statue_shield"});
    statue_spent();
  });
  AddHint("get_indianclub", "get", kStatue, kStatueGate, "spr_stonestatue_indianclub");
  AddTake("get_indianclub", "spr_stonestatue_indianclub", [this, statue_spent] {
    Del({"gfx_stonestatue_indianclub", "spr_kingsroad_statue_mace"});
    statue_spent();
  });
  AddHint("get_jar", "get", kPathZz, kPathGate, "spr_pathtospring_jar");
  AddTake(
      "get_jar", "spr_pathtospring_jar",
      [this] {
        Del({"gfx_pathtospring_jar", "spr_pathtospring_jar_sh", "spr_kingsroad_path_jar"});
        // The jar may come out before or after the way is opened. This take and both ways of
        // clearing the path therefore call the same test, and the last of them deletes the gate.
        ClosePathWhenSpent();
      },
      {}, true);
  AddHint("get_tape", "get", kGates, kGatesGate, "spr_castlegates_tape");
  AddTake(
      "get_tape", "spr_castlegates_tape",
      [this] {
        Del({"gfx_castlegates_tape", "spr_castlegates_tape_sh", "spr_kingsroad_gate_tape"});
        CloseGatesWhenSpent();
      },
      [this] {
        // The tape is spent inside the jar.
        Alpha("inv_jar_star_light", 1);
      });
  // The close-up and gate names are empty because the flower stands on the road itself.
  AddHint("get_moonflower3", "get", "", "", kFlower);
  // The event, the inventory item and the sprite have different names here, so this longer form
  // gives all three.
  AddTake(
      "get_moonflower3", "inv_moonflower", kFlower,
      [this] {
        Del({"gfx_kingsroad_moonflower34", "anm_kingsroad_flower_touch"});
      },
      [this] { MapTask(); }, [this] { cmn().GetMultyObject("moonflower", 4); });
}

// A take that does not succeed leaves the view as it is. The first of the two items also leaves it
// open, so the player can take the second; the second closes it.
void rm_kingsroad::TakeFromStatue(const std::string& element, const std::string& other) {
  if (Take(element) && Done(other)) CloseSubRoom();
}

void rm_kingsroad::get_jar() {
  if (Take("get_jar") && Done("use_indianclub")) CloseSubRoom();
}

// Taken before the amulets are clicked, the tape leaves the close-up open, since the castle gates
// have yet to be opened from there.
void rm_kingsroad::get_tape() {
  if (Take("get_tape") && Done("clk_crownamulets")) CloseSubRoom();
}

// The take is recorded as get_moonflower3, not under this method's name, so that is the event
// tested against a second run. The sprite is made visible before Take is called on it.
void rm_kingsroad::get_moonflower34() {
  if (Done("get_moonflower3")) return;
  Alpha(kFlower, 1);
  Take("get_moonflower3");
}

// The way to the spring is open and nothing is left on the path: its close-up goes for good.
void rm_kingsroad::ClosePathWhenSpent() {
  // Either way of clearing counts. With the jar out and clk_clearway2 done the gate goes even if
  // the club was never used; with the jar still inside it stays in both cases.
  if (Done("get_jar") && (Done("use_indianclub") || Done("clk_clearway2"))) R().scene().Delete(kPathGate);
}

// The same rule for the castle gates, called from the tape's take and from the amulets' click, so
// their order does not matter.
void rm_kingsroad::CloseGatesWhenSpent() {
  if (Done("get_tape") && Done("clk_crownamulets")) R().scene().Delete(kGatesGate);
}

// ------------------------------------------------------------------------------ uses

void rm_kingsroad::InitUses() {
  AddHint("use_sundisk", "use", kStatue, kStatueGate, kDiskPlace, "inv_sundisk");
  AddUse(
      "use_sundisk",
      [this] {
        Del({kDiskPlace, "anm_stonestatue_touch_shield", "anm_stonestatue_touch_mace"});
        Alpha("anm_stonestatue_win_game", 1);
      },
      [this] {
        // This is the zone the puzzle's hint points at. It is turned on when the disk is in, and
        // winning the puzzle deletes it.
        On("gzz_stonestatue_mmg");
        Alpha("spr_stonestatue_sundisk", 1);
        Alpha("spr_kingsroad_statue_disk", 1);
      });

  AddHint("use_indianclub", "use", kPathZz, kPathGate, kClubPlace, "inv_indianclub");
  AddUse(
      "use_indianclub",
      [this] {
        Del({kClubPlace, "anm_pathtospring_thorns_touch"});
      },
      [this] {
        // The second clearing click opens the way with the same two steps, but its handler returns
        // early once the club is used, so the way is not opened twice.
        LightGate(kToSpring);
        Alpha(kToSpring, 1);
        Del({kClubVideo, "spr_kingsroad_thorns"});
        ClosePathWhenSpent();
      });
  // The road's rock by the tower goes with the thorns.
  auto rock = Safe([this] { R().scene().Delete("spr_vitalitytower_road_rock"); });
  // The handler is filed under the tower's room, both for the event itself and for the `_preloc`
  // call that use_indianclub raises by hand.
  cmn().AddSubscriber("use_indianclub", rock, "rm_vitalitytower");
  cmn().AddSubscriber("use_indianclub_preloc", rock, "rm_vitalitytower");

  for (int n = 1; n <= 2; ++n) {
    const std::string element = "use_crownamulet" + std::to_string(n);
    // 3 - n names the other amulet: 1 gives 2 and 2 gives 1.
    const std::string other = "use_crownamulet" + std::to_string(3 - n);
    const std::string place = AmuletPlace(n);
    AddHint(element, "use", kGates, kGatesGate, place, "inv_crownamulet" + std::to_string(n));
    AddUse(
        element, [this, place] { R().scene().Delete(place); },
        [this, n, other] {
          Alpha("obj_castlegates_crownamulet" + std::to_string(n), 1);
          Alpha("spr_kingsroad_gate_crown_" + std::to_string(n), 1);
          // The click zone wakes with the second amulet. If amulet 2 goes in first,
          // use_crownamulet1 is not done and nothing happens; placing amulet 1 then finds
          // use_crownamulet2 done and turns the zone on.
          if (Done(other)) Input(kAmuletsClick, true);
        });
  }
}

void rm_kingsroad::use_sundisk() {
  // The last argument turns false once the disk is in. With any answer but Place the method ends
  // and the disk is not used.
  if (Dropped("inv_sundisk", kStatueGate, kStatue, kDiskPlace, !Done("use_sundisk")) != DropAt::Place) return;
  // The disk fades in by 0.3 and is held until 0.6 before `done` is called. Opening the puzzle is
  // the last step because OpenMg does nothing until use_sundisk is recorded.
  UseAction(
      "use_sundisk", "aud_sundisk",
      [this](rt::Callback done) {
        Keys("spr_stonestatue_sundisk", rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1)}, std::move(done));
      },
      [this] { zz_stonestatue.OpenMg(); });
}

void rm_kingsroad::use_indianclub() {
  if (Dropped("inv_indianclub", kPathGate, kPathZz, kClubPlace, !Done("use_indianclub")) != DropAt::Place) return;
  UseAction(
      "use_indianclub", "aud_mace",
      [this](rt::Callback done) {
        // The video is attached to the close-up before it starts, so that it plays as part of that
        // view.
        if (Exists(kClubVideo)) O(kClubVideo).Attach(kPathZz);
        PlayVideo(kClubVideo, std::move(done));
      },
      [this] {
        cmn().CallEventHandler("use_indianclub_preloc");
        ClearWayByClub();
        // The path stays open while the jar still lies on it.
        if (Done("get_jar")) CloseSubRoom();
      });
}

// Serves both amulets by building the event, item and sprite names from n. No closing step is
// passed, so the close-up stays open for the other amulet or for the click that follows.
void rm_kingsroad::UseAmulet(int n) {
  const std::string element = "use_crownamulet" + std::to_string(n);
  const std::string item = "inv_crownamulet" + std::to_string(n);
  if (Dropped(item, kGatesGate, kGates, AmuletPlace(n), !Done(element)) != DropAt::Place) return;
  const std::string amulet = "obj_castlegates_crownamulet" + std::to_string(n);
  UseAction(element, "aud_crown", [this, amulet](rt::Callback done) {
    Keys(amulet, rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, std::move(done));
  });
}

// ------------------------------------------------------------------------------ clicks

void rm_kingsroad::InitClicks() {
  // A click has two halves: the first removes its zone, the second shows the result. The plain
  // name gets both, while the `_beg` and `_end` names let a method run each half alone, as
  // clk_clearway1 does around its fade.
  auto add = [this](const std::string& element, std::function<void()> beg, std::function<void()> end) {
    auto b = Safe(std::move(beg));
    auto e = Safe(std::move(end));
    cmn().AddSubscriber(element, b, Room());
    cmn().AddSubscriber(element, e, Room());
    cmn().AddSubscriber(element + "_beg", b, Room());
    cmn().AddSubscriber(element + "_end", e, Room());
  };
  AddHint("clk_clearway1", "click", kPathZz, kPathGate, "obj_pathtospring_clk_clearway1");
  // Spent by the club, the clicks have nothing left to do: the club's own step opened the way.
  add(
      "clk_clearway1", [this] { R().scene().Delete("obj_pathtospring_clk_clearway1"); },
      [this] {
        if (Done("use_indianclub")) return;
        // The first click is what makes the second zone visible and lets it take input, which
        // gives the two clicks their order.
        Alpha("obj_pathtospring_clk_clearway2", 1);
        Input("obj_pathtospring_clk_clearway2", true);
      });
  AddHint("clk_clearway2", "click", kPathZz, kPathGate, "obj_pathtospring_clk_clearway2");
  add(
      "clk_clearway2", [this] { R().scene().Delete("obj_pathtospring_clk_clearway2"); },
      [this] {
        if (Done("use_indianclub")) return;
        LightGate(kToSpring);
        Alpha(kToSpring, 1);
        ClosePathWhenSpent();
      });
  AddHint("clk_crownamulets", "click", kGates, kGatesGate, kAmuletsClick);
  add(
      "clk_crownamulets", [this] { R().scene().Delete(kAmuletsClick); },
      [this] {
        // Lights the way to the throne room and swaps the road's closed gate for the open one, so
        // the road view agrees with the close-up.
        LightGate(kToThrone);
        Alpha(kToThrone, 1);
        Alpha("spr_kingsroad_gate_open", 1);
        R().scene().Delete("obj_kingsroad_gate_closed");
        CloseGatesWhenSpent();
      });
}

// The club clears the path the two clearing clicks would have cleared: they are spent with it, so
// that the hint never points at their zones, which the close-up's gate no longer reaches.
void rm_kingsroad::ClearWayByClub() {
  // Each click is tested by itself. If the first was already made by hand, only the second is
  // added, and a repeated call from Load changes nothing.
  for (const char* e : {"clk_clearway1", "clk_clearway2"})
    if (!Done(e)) cmn().SetEventDone(e);
}

void rm_kingsroad::clk_clearway1() {
  // The click is recorded when the fade ends, so during the fade the Done test alone would let a
  // second click through. Exists stops it, because the `_beg` handler has already deleted the
  // zone.
  if (Done("clk_clearway1") || !Exists("obj_pathtospring_clk_clearway1")) return;
  cmn().CallEventHandler("clk_clearway1_beg");
  // Held until the event is recorded and the second zone is awake; the unlock is the last step of
  // the fade's callback.
  cmn().Lock(1);
  Keys("obj_pathtospring_clk_clearway2", rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, Safe([this] {
         cmn().SetEventDone("clk_clearway1");
         cmn().CallEventHandler("clk_clearway1_end");
         cmn().Lock(0);
       }));
}

void rm_kingsroad::clk_clearway2() {
  if (Done("clk_clearway2")) return;
  // There is no animation, so both halves run at once with the record between them. That order
  // matters: the `_end` handler calls ClosePathWhenSpent, which looks for clk_clearway2 among the
  // done events.
  cmn().CallEventHandler("clk_clearway2_beg");
  cmn().SetEventDone("clk_clearway2");
  cmn().CallEventHandler("clk_clearway2_end");
  if (Done("get_jar")) CloseSubRoom();
}

void rm_kingsroad::clk_crownamulets() {
  // Both amulets have to be in; with one of them the click is ignored.
  if (!Done("use_crownamulet1") || !Done("use_crownamulet2")) return;
  ClickAction(
      "clk_crownamulets", "aud_clk_crown",
      [this](rt::Callback done) {
        const std::vector<rt::Key> pulse = {rt::Key{0, 0, {1, 1}}, rt::Key{0.15, 0, {0.95, 0.95}},
                                            rt::Key{0.3, 0, {1, 1}}};
        // Both amulets shrink to 0.95 and return to full size by 0.3. `done` hangs on the first
        // one's animation alone, so the action is finished once and not twice.
        if (Exists("spr_castlegates_crownamulet2")) O("spr_castlegates_crownamulet2").Animate(rt::Prop::Scale, pulse);
        Keys("spr_castlegates_crownamulet1", rt::Prop::Scale, pulse, std::move(done));
      },
      [this] {
        // The gates stay while the tape still hangs on them.
        if (Done("get_tape")) CloseSubRoom();
      });
}

// ------------------------------------------------------------------------------ touches

void rm_kingsroad::touch_armor() {
  // The shield and the mace move together, but only the mace's sequence is given `done`, so the
  // touch ends once.
  Touch("aud_xx_armor", kDiskPlace, "anm_stonestatue_touch_mace", [this](rt::Callback done) {
    Sequence("anm_stonestatue_touch_shield");
    Sequence("anm_stonestatue_touch_mace", std::move(done));
  });
}

void rm_kingsroad::touch_thorns() { Touch("aud_xx_thorns", kClubPlace, "anm_pathtospring_thorns_touch"); }

void rm_kingsroad::touch_flower() {
  // The sound is given by its full path because it lies in another room's folder.
  Touch("assets/levels/level3/rm_wingswishstreet/audio/aud_xx_blue_flower", "obj_kingsroad_use_moonsickle",
        "anm_kingsroad_flower_touch");
}

void rm_kingsroad::touch_gates() {
  // Once either amulet is in, the remark is still shown, but without the sound and the animation
  // of the untouched gates.
  if (Done("use_crownamulet1") || Done("use_crownamulet2")) {
    cmn().ShowBbt("obj_castlegates_use_crownamulet");
    return;
  }
  Touch("aud_xx_throneroomdoor", "obj_castlegates_use_crownamulet", "anm_castlegates_gate_touch");
}

// The spring's first visit forces a fight in which the inventory takes nothing.
void rm_kingsroad::GotoSourse(const rt::Pointer& p) {
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl) return;
  // Tested before the move. A click that does not complete the gate leaves the player on the road,
  // where the inventory must go on working; once opn_sourceoflife is done the inventory is left
  // alone as well.
  if (impl->GateClickCompletes(p.object) && !Done("opn_sourceoflife")) {
    // Input is switched off in two places, on the inventory object and through the interface's
    // widget call, and each is passed over if it is not there.
    if (Exists("int_inventory_impl")) O("int_inventory_impl").SetInput(false);
    if (auto* ui = Mod<interface>("interface")) ui->WidgetSetInput(InterfaceWidget_Inventory, false);
  }
  impl->GotoRoomMUp(p.object, "rm_sourceoflife");
}

}  // namespace game
