/*
 * Runs the room in front of the library, where a statue gives up its items and a door leads on to
 * the entrance puzzle. Init subscribes handlers that put the scene into the state after a take or
 * a use, while the bound methods check a drop, play the animation and let the event follow. The
 * two sides share progress through the event names asked with Done. The stone heart opens the
 * statue's hands and frees the hourglass and the compass. The door needs the sun key taken out of
 * it and all four figurines before it gives way.
 */
#include "game/levels/level2/rm_nearlibrary/rm_nearlibrary.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_nearlibrary/audio/";
constexpr const char* kStatue = "zz_statue";
constexpr const char* kStatueGate = "gzz_nearlibrary_statue";
constexpr const char* kDoor = "zz_librarydoor";
constexpr const char* kDoorGate = "gzz_nearlibrary_librarydoor";
constexpr const char* kHeartPlace = "obj_statue_use_stoneheart";
constexpr const char* kFigurinePlace = "obj_librarydoor_use_librarianfigurine44";
constexpr const char* kPuzzle = "mg_libraryentrance";

// The statue with its hands open, as the stone heart leaves it.
struct Pose {
  // Looked up by name when the pose is applied; an entry whose object is not in the scene is
  // skipped.
  const char* object;
  double x, y, angle;
};
// Position and angle are absolute, and a sprite and its _sh partner have separate entries. The
// hourglass goes to (-30, 137) at -0.3748 and its partner to (-34, 136) at -0.3911, so moving one
// means editing both.
const Pose kOpenPose[] = {
    {"spr_statue_hourglass", -30, 137, -0.3748},   {"spr_statue_hourglass_sh", -34, 136, -0.3911},
    {"spr_statue_brokencompass", 55, 189, 0.8076}, {"spr_statue_brokencompass_sh", 49, 214, 0},
    {"spr_statue_shoulder_1", -190, 107, -0.1128}, {"spr_statue_shoulder_2", 161, 91, 0.0153},
    {"spr_statue_hand_2_sh", -62, 111, 0.0949},    {"spr_statue_hand_2", -61, 124, 0.1163},
    {"spr_statue_hand_1_sh", 80, 90, -0.1284},     {"spr_statue_hand_1", 84, 95, -0.0761},
    {"spr_statue_niche", 107, 84, 0.0501},         {"spr_statue_niche_heart_sh", 107, 86, 0.051},
    {"spr_statue_niche_heart", 107, 86, 0.0584},
};
}  // namespace

rm_nearlibrary::rm_nearlibrary() : chapter_room(kRoom, kAudio) {}

void rm_nearlibrary::Bind(rt::Bindings& b) {
  b.Add("get_librarianfigurine34", &rm_nearlibrary::get_librarianfigurine34);
  b.Add("get_hourglass", &rm_nearlibrary::get_hourglass);
  b.Add("get_brokencompass", &rm_nearlibrary::get_brokencompass);
  b.Add("get_sunkey", &rm_nearlibrary::get_sunkey);
  b.Add("use_stoneheart", &rm_nearlibrary::use_stoneheart);
  // The bound name and the event differ: this method records use_librarianfigurine, and that is
  // the name Done has to be asked with.
  b.Add("use_librarianfigurine44", &rm_nearlibrary::use_librarianfigurine44);
  b.Add("touch_statue", &rm_nearlibrary::touch_statue);
  b.Add("touch_librarydoor", &rm_nearlibrary::touch_librarydoor);
}

// ------------------------------------------------------------------------------ life

void rm_nearlibrary::Init() {
  InitTakes();
  InitUses();
  // The map is opened through the event, not by a direct call, so it follows from CallEventHandler
  // in opn_nearlibrary.
  cmn().AddSubscriber("opn_nearlibrary", Safe([this] { MapOpen(); }));
}

void rm_nearlibrary::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

void rm_nearlibrary::Open() { opn_nearlibrary(); }

void rm_nearlibrary::opn_nearlibrary() {
  // Open may run on later visits too; this test keeps the text and the map step to the first. The
  // event is set before its handlers are called, so they already see it as done.
  if (Done("opn_nearlibrary")) return;
  cmn().SetEventDone("opn_nearlibrary");
  cmn().ShowBbt("nearlibrary_open");
  cmn().CallEventHandler("opn_nearlibrary");
}

// ------------------------------------------------------------------------------ takes

// The statue's gate goes only with the last of its takes, so nothing of the road stays inside.
bool rm_nearlibrary::StatueEmptied() const {
  return Done("get_hourglass") && Done("get_brokencompass") && Done("get_librarianfigurine3");
}

void rm_nearlibrary::InitTakes() {
  // Shared by the three statue takes, so their order does not matter. It needs the current take to
  // be marked done already, or the last one would leave the gate behind.
  auto statue_done = [this] {
    if (StatueEmptied()) R().scene().Delete(kStatueGate);
  };

  const std::string figurine = "spr_statue_librarianfigurine34";
  AddHint("get_librarianfigurine3", "get", kStatue, kStatueGate, figurine);
  // One item of four parts: the item shows which are held and how many.
  cmn().AddSubscriber("get_librarianfigurine3", Safe([this, figurine] {
                        AddItem("inv_librarianfigurine", figurine,
                                Safe([this] { cmn().GetMultyObject("librarianfigurine", 4); }));
                      }));
  // The scene's part is a separate subscription tied to this room, while the one above, which adds
  // the item, names no room.
  cmn().AddSubscriber("get_librarianfigurine3", Safe([this, statue_done] {
                        Del({"gfx_statue_librarianfigurine34", "spr_statue_librarianfigurine34_sh"});
                        statue_done();
                      }),
                      Room());

  AddHint("get_hourglass", "get", kStatue, kStatueGate, "spr_statue_hourglass");
  AddTake(
      "get_hourglass", "spr_statue_hourglass",
      [this, statue_done] {
        Del({"gfx_statue_hourglass", "spr_statue_hourglass_sh", "spr_nearlibrary_hourglass"});
        statue_done();
      },
      [this] { MapTask(); });

  AddHint("get_brokencompass", "get", kStatue, kStatueGate, "spr_statue_brokencompass");
  AddTake(
      "get_brokencompass", "spr_statue_brokencompass",
      [this, statue_done] {
        Del({"gfx_statue_brokencompass", "spr_statue_brokencompass_sh", "spr_nearlibrary_compass"});
        statue_done();
      },
      [this] { MapTask(); }, true);

  AddHint("get_sunkey", "get", kDoor, kDoorGate, "spr_librarydoor_sunkey");
  // The sun key is not counted in StatueEmptied, as it sits in the door. Taking it opens a longer
  // path: it works the box in the square's house window, which frees one of the four figurines
  // that this door asks for.
  AddTake("get_sunkey", "spr_librarydoor_sunkey", [this] {
    Del({"gfx_librarydoor_sunkey", "spr_librarydoor_sunkey_sh", "spr_nearlibrary_door_key"});
  });
}

void rm_nearlibrary::TakeStatue(const std::string& element) {
  // Closes the statue after the last successful take; a refused one leaves the close-up as it is.
  if (Take(element) && StatueEmptied()) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_nearlibrary::StatueOpenPose() {
  // Running animations are stopped before the position and the angle are set, or they could move
  // the object away from the pose again.
  for (const Pose& p : kOpenPose)
    if (Exists(p.object)) O(p.object).StopAnims().SetPos(p.x, p.y).SetAngle(p.angle);
  // The two items become takeable here, once the hands are open.
  Input("spr_statue_hourglass", true);
  Input("spr_statue_brokencompass", true);
  for (const char* o :
       {"spr_statue_niche_heart_sh", "spr_statue_niche_heart", "spr_statue_mouth_open", "obj_statue_position"})
    Alpha(o, 1);
}

void rm_nearlibrary::InitUses() {
  AddHint("use_stoneheart", "use", kStatue, kStatueGate, kHeartPlace, "inv_stoneheart");
  AddUse(
      "use_stoneheart",
      [this] {
        Del({kHeartPlace, "anm_statue_hands_touch"});
      },
      [this] {
        // The still sprites are put into the open pose before the hands' animation is deleted, so
        // the statue does not lose its hands in between.
        StatueOpenPose();
        Del({"anm_statue_hands"});
      });

  AddHint("use_librarianfigurine", "use", kDoor, kDoorGate, kFigurinePlace, "inv_librarianfigurine");
  AddUse(
      "use_librarianfigurine", [this] { Del({kFigurinePlace}); },
      [this] {
        // Replaces the door's close-up with the way into the puzzle: one gate is turned on and the
        // other deleted in the same handler.
        On("gmg_nearlibrary_libraryentrance");
        Alpha("spr_nearlibrary_door_figures", 1);
        Del({kDoorGate, "anm_librarydoor_door_touch", "spr_librarydoor_sunkey_bl"});
      });
}

void rm_nearlibrary::use_stoneheart() {
  if (Dropped("inv_stoneheart", kStatueGate, kStatue, kHeartPlace, !Done("use_stoneheart")) != DropAt::Place) return;
  UseAction("use_stoneheart", "aud_useheart", [this](rt::Callback done) {
    Alpha("obj_statue_position", 1);
    Fade("spr_statue_niche_heart_sh", 0, 1, 0.3);
    // The heart is fully visible at 0.3 and holds until 0.6; the hands start to move after that.
    Keys("spr_statue_niche_heart", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
           Alpha("anm_statue_hands", 1);
           Sequence("anm_statue_hands", done);
           // Hidden while the animation shows the hands; StatueOpenPose brings it back to 1 when
           // the use ends.
           Alpha("obj_statue_position", 0);
           // Runs beside the hands and carries no callback: the mouth stays at 0 until 0.3 and
           // reaches 1 at 0.6. The use ends with the hands, and StatueOpenPose then sets the mouth
           // to 1 in any case.
           Keys("spr_statue_mouth_open", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.6, 0, {1}}});
         }));
  });
}

void rm_nearlibrary::use_librarianfigurine44() {
  // All four figurines, and the sun key out of the door.
  const bool ready =
      !Done("use_librarianfigurine") && cmn().CheckMultiObject("librarianfigurine", 4) && Done("get_sunkey");
  if (Dropped("inv_librarianfigurine", kDoorGate, kDoor, kFigurinePlace, ready) != DropAt::Place) return;
  UseAction(
      "use_librarianfigurine", "aud_figurines",
      [this](rt::Callback done) {
        Keys("obj_librarydoor_figures", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}},
             Safe([this, done] {
               Alpha("anm_librarydoor_open_mg", 1);
               Sequence("anm_librarydoor_open_mg", done);
               Alpha("anm_librarydoor_door_touch", 0);
               Alpha("spr_librarydoor_sunkey_bl", 0);
             }));
      },
      [this] {
        // The close-up is left before the room changes to the puzzle, so the door is not still
        // open as a sub-room during the move.
        CloseSubRoom();
        cmn().GotoRoom(kPuzzle);
      });
}

}  // namespace game
