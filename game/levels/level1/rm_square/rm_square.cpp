// The square itself: its hooks, the first visit and the first click, the statuette, and the
// square's form of the step patterns (one gate a close-up).
#include "game/levels/level1/rm_square/rm_square.h"

#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
// The trailing slash is needed: the sound names are appended straight to this folder.
constexpr const char* kAudio = "assets/levels/level1/rm_square/audio/";

// The close-up gates that the first click binds, with the end point each passes.
struct GateRow {
  const char* gate;
  const char* zz;
  rt::Vec2 end;
};
// The mail machine has no row, as the first click's handler only turns its gate on. Each gate name
// must start with the four characters "gzz_", which that handler cuts off to get the sender.
const GateRow kGates[] = {
    {"gzz_square_showcase", "zz_showcase", {650, 320}}, {"gzz_square_statuepieces", "zz_statuepieces", {310, 330}},
    {"gzz_square_gate", "zz_gate", {512, 330}},         {"gzz_square_squaregates", "zz_squaregates", {325, 285}},
    {"gzz_square_car", "zz_car", {550, 384}},           {"gzz_square_cartrunk", "zz_cartrunk", {714, 380}}};
}  // namespace

rm_square::rm_square() : level1_room(kRoom, kAudio) {}

void rm_square::Bind(rt::Bindings& b) {
  b.Add("clk_squarefirst", &rm_square::clk_squarefirst);
  b.Add("get_collectable", &rm_square::get_collectable);
  // car and trunk
  b.Add("get_carkey", &rm_square::get_carkey);
  b.Add("get_cosmeticsbag", &rm_square::get_cosmeticsbag);
  b.Add("get_strawberry", &rm_square::get_strawberry);
  b.Add("get_amuletcaduceus", &rm_square::get_amuletcaduceus);
  b.Add("use_medallionheart", &rm_square::use_medallionheart);
  b.Add("use_glovecompartmentkey", &rm_square::use_glovecompartmentkey);
  b.Add("use_carkey", &rm_square::use_carkey);
  b.Add("clk_medallionheart", &rm_square::clk_medallionheart);
  b.Add("clk_compartmentbutton", &rm_square::clk_compartmentbutton);
  b.Add("clk_carkey", &rm_square::clk_carkey);
  b.Add("touch_heart_bag", &rm_square::touch_heart_bag);
  b.Add("touch_compartment", &rm_square::touch_compartment);
  b.Add("touch_car_trunk", &rm_square::touch_car_trunk);
  // mail machine, showcase and gates
  b.Add("get_clip", &rm_square::get_clip);
  b.Add("get_jack", &rm_square::get_jack);
  b.Add("get_knife", &rm_square::get_knife);
  b.Add("use_coins", &rm_square::use_coins);
  b.Add("use_amulethouse", &rm_square::use_amulethouse);
  b.Add("use_amulettree", &rm_square::use_amulettree);
  b.Add("use_diamondring", &rm_square::use_diamondring);
  b.Add("use_lamp", &rm_square::use_lamp);
  b.Add("use_metalworkingsaw", &rm_square::use_metalworkingsaw);
  b.Add("use_gatekey", &rm_square::use_gatekey);
  // The methods that take a number are bound through SceneClick, which calls them with 1. Other
  // values are for code that goes on from a use's action, so binding such a method directly would
  // lose that distinction.
  b.Add("clk_suit", &rm_square::SceneClick<&rm_square::clk_suit>);
  b.Add("clk_oldlamp", &rm_square::SceneClick<&rm_square::clk_oldlamp>);
  b.Add("clk_gatekey", &rm_square::clk_gatekey);
  b.Add("show_newspaper_note", &rm_square::show_newspaper_note);
  b.Add("hide_note", &rm_square::hide_note);
  b.Add("touch_box_cover", &rm_square::touch_box_cover);
  b.Add("touch_cover_1", &rm_square::touch_cover_1);
  b.Add("touch_cover_2", &rm_square::touch_cover_2);
  b.Add("touch_glass_showcase", &rm_square::touch_glass_showcase);
  b.Add("touch_gate", &rm_square::touch_gate);
  b.Add("touch_square_gate", &rm_square::touch_square_gate);
  // statue
  b.Add("get_gatekey", &rm_square::get_gatekey);
  b.Add("get_button1", &rm_square::get_button1);
  b.Add("get_mosaic", &rm_square::get_mosaic);
  b.Add("use_wire", &rm_square::use_wire);
  b.Add("clk_openstatuedoor", &rm_square::SceneClick<&rm_square::clk_openstatuedoor>);
  b.Add("clk_unravelstatuenote1", &rm_square::clk_unravelstatuenote1);
  b.Add("open_statue_note", &rm_square::open_statue_note);
  b.Add("close_statue_note", &rm_square::close_statue_note);
  b.Add("touch_statue_mosaic", &rm_square::touch_statue_mosaic);
}

// ------------------------------------------------------------------------------ life

void rm_square::Init() {
  room_objname = kRoom;
  Init_Subroom();
  InitCar();
  InitMailmachine();
  InitStatue();

  // Builds the state after the first click. It runs at the end of the conversion video and again
  // for a done step at level load, so it sets the end state directly and must not depend on the
  // video having just played.
  cmn().AddSubscriber(
      "clk_squarefirst", Safe([this] {
        Del({"obj_square_firstclick", "spr_square_back_2"});
        Input("obj_square_house_bbt");
        On("gzz_square_mailmachine");
        // Each of these may be absent from the scene, so it is looked up before it is touched.
        for (const char* name : {"spr_bonus_1", "spr_bonus_2", "obj_col_1"})
          if (Exists(name)) O(name).SetInput(true).SetZ(95);
        for (const GateRow& row : kGates) {
          // A gate can be gone for good: the handler of clk_carkey deletes "gzz_square_cartrunk".
          if (!Exists(row.gate)) continue;
          // Dropping "gzz_" turns "gzz_square_car" into the sender "square_car". The strings and
          // the end point are captured by value because the handlers run long after the loop has
          // ended.
          const std::string sender = std::string(row.gate).substr(4), zz = row.zz;
          const rt::Vec2 end = row.end;
          // Entering a close-up takes two halves with the same sender: the press announces it, and
          // the release adds the close-up and its end point.
          O(row.gate).SetHandler(rt::InputEvent::Press,
                                 SafeHandler([this, sender](const rt::Pointer&) { cmn().GotoSubRoomMDown(sender); }));
          O(row.gate).SetHandler(rt::InputEvent::Release, SafeHandler([this, sender, zz, end](const rt::Pointer&) {
                                   cmn().GotoSubRoomMUp(sender, zz, end);
                                 }));
        }
      }),
      kRoom);
  cmn().AddSubscriber("beg_level1", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(1);
                      }));
}

void rm_square::Init_Subroom() {
  auto* sr = Mod<subroom>("subroom");
  if (!sr) return;
  subroom_table& car = sr->Define("zz_car");
  // The tutorial is asked for at every opening until the car key is taken; Close hides its note.
  car.Open = Safe([this] {
    if (!Done("get_carkey")) cmn().TutorialShow("tutor_3", 0, 512, 220, {{-100, 200, 2.3}});
  });
  car.Close = Safe([this] { cmn().HideNote(0); });

  subroom_table& trunk = sr->Define("zz_cartrunk");
  // Outside tutorial mode the trunk counts as opened before CartrunkOpen runs, so the key can be
  // used at once. In tutorial mode CartrunkOpen marks the step itself, after a short timer.
  trunk.PreOpen = Safe([this] {
    if (!TutorialMode()) cmn().SetEventDone("opn_cartrunk");
  });
  trunk.Open = Safe([this] { CartrunkOpen(); });
  // Turning the key ends by closing this close-up, so tutor_5 appears over the square.
  trunk.Close = Safe([this] {
    if (Done("clk_carkey")) cmn().TutorialShow("tutor_5", 0, 350, 284, {{300, 140, -2.3}});
  });

  subroom_table& statue = sr->Define("zz_statuepieces");
  statue.Open = Safe([this] {
    if (!Done("use_wire")) cmn().PlayAudio("env", kStatueEnv);
    if (!Done("tutor_1")) {
      O("obj_tutorial_tutor_1").SetPos(-310, -330);
      cmn().TutorialShow("tutor_1", 0, 310, 330, {{0, -230, 0}});
    }
  });
  // Puts the square's ambient sound back under the same condition by which Open started the
  // statue's own: until use_wire is done.
  statue.PreClose = Safe([this] {
    if (Done("use_wire")) return;
    cmn().StopAllEnv(kEnv);
    cmn().PlayAudio("env", kEnv);
  });
  statue.Close = Safe([this] {
    cmn().HideNote(0);
    PointNoteHints();
  });
  // Scroll passes an argument and is not wrapped in Safe, so the weak pointer does the lifetime
  // check by hand. A strong pointer here would let the callback keep the room alive.
  std::weak_ptr<rt::Module> self = weak_from_this();
  statue.Scroll = [this, self](const std::string&) {
    if (self.lock()) PointNoteHints();
  };

  subroom_table& mail = sr->Define("zz_mailmachine");
  mail.Close = Safe([this] { cmn().HideNote(0); });

  subroom_table& showcase = sr->Define("zz_showcase");
  // Done in PreOpen so that the lock is set before Open starts the first opening.
  showcase.PreOpen = Safe([this] {
    if (!Done("opn_showcase")) cmn().Lock(1);
  });
  showcase.Open = Safe([this] { ShowcaseFirstOpening(); });
}

// DarkFirstVisit belongs here and not in Open: opn_square, called from Open, marks beg_level1
// done, and the test would then fail.
void rm_square::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  if (!Done("beg_level1")) DarkFirstVisit();
  if (cmn().IsCollectableAvailible(1)) AnimMorphObject();
}

void rm_square::Open() { opn_square(); }

void rm_square::get_collectable() { cmn().GetCollectable(1); }

void rm_square::hide_note() { cmn().HideNote(1); }

// Runs once. The step is marked before the video starts, so another Open during the video returns
// at the first line.
void rm_square::opn_square() {
  if (Done("beg_level1")) return;
  cmn().Lock(0);
  cmn().SetEventDone("beg_level1");
  // The handler sets global task 1, which has to happen before the video's end shows the task.
  cmn().CallEventHandler("beg_level1");
  cmn().PlayFullscreenVideo("assets/levels/level1/rm_square/vid_intro", Safe([this] {
                              LightAfterFirstVisit();
                              cmn().ShowBbt("square_open");
                              if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
                            }),
                            std::string(kAudio) + "aud_intro_mus", std::string(kAudio) + "aud_intro_voc");
}

void rm_square::clk_squarefirst() {
  // One video: a second click while it plays is not a second first click.
  if (Done("clk_squarefirst") || first_click_running_) return;
  // The step is marked done only when the video ends, so until then Done cannot stop a second
  // click and this flag does. It is not an event: a new room object starts with it false.
  first_click_running_ = true;
  cmn().PlayFullscreenVideo("assets/levels/level1/rm_square/vid_conversion", Safe([this] {
                              first_click_running_ = false;
                              // The step is marked first, so whatever the handler runs already
                              // sees it as done. The gates are bound before the text and the
                              // tutorial appear.
                              cmn().SetEventDone("clk_squarefirst");
                              cmn().CallEventHandler("clk_squarefirst");
                              cmn().ShowBbt("square_after_conversion_vid");
                              cmn().PlayAudio("mus", "assets/levels/common/audio/aud_tarn8_4_mus");
                              cmn().TutorialShow("tutor_enable");
                            }),
                            std::string(kAudio) + "aud_conversion_mus");
}

// ------------------------------------------------------------------------------ step patterns

void rm_square::Hint(const std::string& element, const std::string& type, const std::string& zz,
                     const std::string& object, const std::string& item) {
  // Fills in the gate from the close-up: "zz_car" gives "gzz_square_car". The name must have its
  // three-character prefix, since substr(3) throws on anything shorter.
  AddHint(element, type, zz, Gate(zz), object, item);
}

// The place goes away when the use begins, not when it ends, so it cannot take a second drop
// during the animation. For use_carkey the beginning deletes the lock's place and
// "anm_cartrunk_touch", and the end shows the key and lets it be clicked. The lists are captured
// by value as the lambda outlives this call.
void rm_square::AddPlaceUse(const std::string& element, const std::string& place, std::function<void()> end,
                            std::vector<std::string> beg_deletes, std::function<void()> beg_extra) {
  AddUse(
      element,
      [this, place, beg_deletes, beg_extra] {
        R().scene().Delete(place);
        for (const std::string& n : beg_deletes) R().scene().Delete(n);
        // Calling an empty std::function throws, and most uses pass none.
        if (beg_extra) beg_extra();
      },
      std::move(end));
}

// Callers go on with the use only when the result is DropAt::Place. `ready` tells whether the
// place may take the item yet; the trunk passes false until its first opening is done.
rm_square::DropAt rm_square::DroppedIn(const std::string& item, const std::string& zz, const std::string& place,
                                       bool ready) {
  return Dropped(item, Gate(zz), zz, place, ready);
}

}  // namespace game
