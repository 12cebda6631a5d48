// The square itself: its hooks, the first visit and the statuette, the fountain and the
// flowerbed with the valve that starts the fountain.
#include "game/levels/level2/rm_lvl2square/rm_lvl2square.h"

#include <utility>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_lvl2square/audio/";
constexpr const char* kFountain = "zz_fountain";
constexpr const char* kFountainGate = "gzz_lvl2square_fountain";
constexpr const char* kFlowerbed = "zz_flowerbed";
constexpr const char* kFlowerbedGate = "gzz_lvl2square_flowerbed";
constexpr const char* kFlowers = "anm_flowerbed_flowers";
constexpr const char* kValveAnim = "anm_flowerbed_use_valve";
constexpr const char* kFountainVideo = "assets/levels/level2/rm_lvl2square/vid_loc_fountain_start";
constexpr const char* kFountainVideoMusic = "assets/levels/level2/rm_lvl2square/audio/aud_loc_fountain_start_mus";
constexpr const char* kFirstVisitMusic = "assets/levels/common/audio/audio2/aud_tarn8_16_mus";
constexpr const char* kFountainMusic = "assets/levels/common/audio/aud_tarn8_4_mus";
// Set by the opening's subscriber in Init.
constexpr int kGlobalTask = 7;
}  // namespace

rm_lvl2square::rm_lvl2square() : chapter_room(kRoom, kAudio) {}

void rm_lvl2square::Bind(rt::Bindings& b) {
  b.Add("get_collectable", &rm_lvl2square::get_collectable);
  // fountain and flowerbed
  b.Add("get_flower1", &rm_lvl2square::get_flower1);
  b.Add("get_rope", &rm_lvl2square::get_rope);
  b.Add("get_knittingneedle", &rm_lvl2square::get_knittingneedle);
  // get_flaskwithdarkwater has no binding of its own here, because use_flask calls it directly
  // when the pouring ends.
  b.Add("use_flask", &rm_lvl2square::use_flask);
  b.Add("use_lvl2knife", &rm_lvl2square::use_lvl2knife);
  b.Add("use_lvl2valve", &rm_lvl2square::use_lvl2valve);
  b.Add("clk_lvl2valve", &rm_lvl2square::clk_lvl2valve);
  b.Add("touch_flowers", &rm_lvl2square::touch_flowers);
  b.Add("touch_flower_fountain", &rm_lvl2square::touch_flower_fountain);
  // These animation and function names are the ones later passed to Sequence by use_lvl2knife,
  // touch_flowers and clk_lvl2valve, so the strings must agree.
  b.Function(kFlowers, "func_use_bugs");
  b.Function(kFlowers, "func_touch_flowers");
  b.Function(kFlowers, "func_flowers");
  b.Function(kValveAnim, "func_use_valve");
  // the horse
  b.Add("get_stick", &rm_lvl2square::get_stick);
  b.Add("use_lvl2screwdriver", &rm_lvl2square::use_lvl2screwdriver);
  b.Add("use_energyball", &rm_lvl2square::use_energyball);
  b.Add("use_lvl2spring", &rm_lvl2square::use_lvl2spring);
  // The scene's click passes no number, while clk_lvl2spring takes one; the wrapper supplies 1,
  // the removal of the old spring.
  b.Add("clk_lvl2spring", &rm_lvl2square::clk_lvl2spring_scene);
  b.Add("touch_horse_cover", &rm_lvl2square::touch_horse_cover);
  b.Add("touch_horse_ball", &rm_lvl2square::touch_horse_ball);
  b.Add("touch_horse_spring", &rm_lvl2square::touch_horse_spring);
  // the house window and the hammer
  b.Add("get_knifehandle", &rm_lvl2square::get_knifehandle);
  b.Add("get_gargoyleeye2", &rm_lvl2square::get_gargoyleeye2);
  b.Add("get_dragon12", &rm_lvl2square::get_dragon12);
  b.Add("get_librarianfigurine24", &rm_lvl2square::get_librarianfigurine24);
  b.Add("get_librarianfigurine44", &rm_lvl2square::get_librarianfigurine44);
  b.Add("use_rope", &rm_lvl2square::use_rope);
  b.Add("use_stick", &rm_lvl2square::use_stick);
  b.Add("use_knittingneedle", &rm_lvl2square::use_knittingneedle);
  b.Add("use_sunkey", &rm_lvl2square::use_sunkey);
  b.Add("use_hammer", &rm_lvl2square::use_hammer);
  b.Add("touch_lattice", &rm_lvl2square::touch_lattice);
  b.Add("touch_knifehandle", &rm_lvl2square::touch_knifehandle);
  b.Add("touch_window", &rm_lvl2square::touch_window);
  b.Add("touch_box", &rm_lvl2square::touch_box);
  b.Add("touch_piecesofwood", &rm_lvl2square::touch_piecesofwood);
  b.Function("anm_housewindow_lattice", "func_use_stick");
  b.Function("anm_housewindow_window", "func_use_knittingneedle");
  b.Function("anm_housewindow_box", "func_use_key");
  b.Function("anm_housewindow_piecesofwood", "func_use_hammer");
}

// ------------------------------------------------------------------------------ life

void rm_lvl2square::Init() {
  room_objname = kRoom;
  Init_Subroom();
  // The global task is set in the subscriber rather than in opn_lvl2square, which raises this
  // event just before it calls ShowGlobalTask.
  cmn().AddSubscriber("opn_lvl2square", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
  InitFountain();
  InitHorse();
  InitWindow();
  InitHammer();
}

void rm_lvl2square::Init_Subroom() {
  auto* sr = Mod<subroom>("subroom");
  // Without the subroom module no close-up hooks are defined, and the rest of Init still runs.
  if (!sr) return;
  subroom_table& flowerbed = sr->Define(kFlowerbed);
  flowerbed.Close = Safe([this] { cmn().HideNote(0); });
  // Once the fountain runs, its close-up brings the near fountain's sound.
  subroom_table& fountain = sr->Define(kFountain);
  // Before the valve's turn is done neither fountain hook touches the sound. Afterwards PreOpen
  // and PreClose swap the near and the distant track, so a change to one needs its counterpart in
  // the other.
  fountain.PreOpen = Safe([this] {
    if (Done("clk_lvl2valve")) RoomEnv(kNearFountainEnv);
  });
  fountain.PreClose = Safe([this] {
    if (Done("clk_lvl2valve")) RoomEnv(kFountainEnv);
  });
}

void rm_lvl2square::RoomEnv(const std::string& fountain) {
  // The env channel is cleared first, so that an earlier fountain track does not go on under the
  // new one. The room's own track is then restarted and the fountain, if given, is layered over
  // it.
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  if (!fountain.empty()) cmn().PlayAudio("env", fountain);
}

void rm_lvl2square::PreOpen() {
  // The sound is chosen from the done step at each opening, so a return to the square after the
  // valve's turn has the fountain running again.
  RoomEnv(Done("clk_lvl2valve") ? kFountainEnv : "");
  if (cmn().IsCollectableAvailible(kStatuette)) AnimMorphObject();
}

void rm_lvl2square::Open() { opn_lvl2square(); }

void rm_lvl2square::opn_lvl2square() {
  // The first visit's text, task and music run once; later openings stop here.
  if (Done("opn_lvl2square")) return;
  cmn().SetEventDone("opn_lvl2square");
  cmn().ShowBbt("lvl2square_open");
  cmn().CallEventHandler("opn_lvl2square");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().PlayAudio("mus", kFirstVisitMusic);
}

void rm_lvl2square::get_collectable() { cmn().GetCollectable(kStatuette); }

// ------------------------------------------------------------------------------ step patterns

void rm_lvl2square::AddPlaceUse(const std::string& element, const std::string& place, std::function<void()> end,
                                std::initializer_list<const char*> beg_deletes) {
  // The names are copied into strings because the array behind an initializer_list ends with the
  // call, while the handler that deletes them runs later.
  std::vector<std::string> extra(beg_deletes.begin(), beg_deletes.end());
  AddUse(
      element,
      [this, place, extra] {
        R().scene().Delete(place);
        for (const std::string& n : extra) R().scene().Delete(n);
      },
      std::move(end));
}

// ------------------------------------------------------------------------------ fountain and flowerbed

// The flowerbed is spent once the rope, the needle and the valve's turn are all done, whichever
// comes last; its gate only hides. The turn counts from its middle on, before its video.
void rm_lvl2square::FlowerbedDone(bool turned) {
  // `turned` stands in for a flag that is not yet set. If rope and needle are taken first and the
  // valve is turned last, Done("clk_lvl2valve") is still false when the middle handler runs, and
  // without the argument the gate would stay.
  if (Done("get_rope") && Done("get_knittingneedle") && (turned || Done("clk_lvl2valve"))) Off(kFlowerbedGate);
}

void rm_lvl2square::InitFountain() {
  AddHint("get_flower1", "get", kFountain, kFountainGate, "obj_fountain_get_flower");
  AddTake(
      "get_flower1", "obj_fountain_get_flower",
      [this] {
        Del({"gfx_fountain_flower2"});
        // The flower and the flask each check only the other one, so whichever is taken last
        // removes the gate, and neither handler relies on its own step being marked already.
        if (Done("get_flaskwithdarkwater")) R().scene().Delete(kFountainGate);
      },
      [this] { MapTask(); });
  AddTake(
      "get_flaskwithdarkwater", "obj_fountain_flaskwithdarkwater",
      [this] {
        if (Done("get_flower1")) R().scene().Delete(kFountainGate);
      },
      [this] { MapTask(); });
  AddHint("get_rope", "get", kFlowerbed, kFlowerbedGate, "spr_flowerbed_rope");
  AddTake("get_rope", "spr_flowerbed_rope", [this] {
    Del({"gfx_flowerbed_rope", "spr_flowerbed_rope_shadow", "spr_lvl2square_flower_rope"});
    // Unlike the fountain's handlers, FlowerbedDone also reads the rope's own step, so the gate
    // can only go if get_rope is already marked when this runs.
    FlowerbedDone();
  });
  AddHint("get_knittingneedle", "get", kFlowerbed, kFlowerbedGate, "gfx_flowerbed_knittingneedle");
  AddTake("get_knittingneedle", "spr_flowerbed_knittingneedle", [this] {
    Del({"gfx_flowerbed_knittingneedle", "spr_flowerbed_knittingneedle_shadow"});
    FlowerbedDone();
  });

  AddHint("use_flask", "use", kFountain, kFountainGate, "obj_fountain_use_flask", "inv_flask");
  AddPlaceUse("use_flask", "obj_fountain_use_flask", [this] { Del({"anm_fountain_use_flask"}); });
  AddHint("use_lvl2knife", "use", kFlowerbed, kFlowerbedGate, "obj_flowerbed_use_lvl2knife", "inv_lvl2knife");
  AddPlaceUse("use_lvl2knife", "obj_flowerbed_use_lvl2knife", [this] {
    StopOn(kFlowers, "func_use_bugs", 132);
    // The knife's result opens two independent steps, the valve's place and the needle, which can
    // then be done in either order.
    Input("obj_flowerbed_use_lvl2valve");
    Input("spr_flowerbed_knittingneedle");
    Alpha("spr_lvl2square_flowers_2", 1);
    Del({"spr_lvl2square_flowers_1"});
  });
  AddHint("use_lvl2valve", "use", kFlowerbed, kFlowerbedGate, "obj_flowerbed_use_lvl2valve", "inv_lvl2valve");
  AddPlaceUse("use_lvl2valve", "obj_flowerbed_use_lvl2valve", [this] {
    // use_lvl2valve has already faded the valve in when played live; setting the alpha here gives
    // the same final picture when the handler runs without that fade.
    Alpha(kValveAnim, 1);
    Input("obj_flowerbed_clk_lvl2valve");
    Alpha("spr_lvl2square_flower_valve", 1);
  });

  AddHint("clk_lvl2valve", "clk", kFlowerbed, kFlowerbedGate, "obj_flowerbed_clk_lvl2valve");
  // The turn is split in two: `mid` readies the fountain's close-up while the flowerbed is still
  // open, and `end` starts the running water once the fullscreen video is over.
  auto mid = Safe([this] {
    if (Exists("obj_fountain_get_flower")) O("obj_fountain_get_flower").SetAlpha(1).SetInput(true);
    Input("obj_fountain_use_flask");
    if (Exists("anm_fountain_flower_swim")) R().clock().PlaySequence("anm_fountain_flower_swim", "", true);
    // The dry fountain's reactions go together with the valve's click area, so neither can be
    // triggered once the water is on.
    Del({"obj_fountain_no_water_bbt", "anm_fountain_touch_flower", "spr_fountain_flower_sh",
         "obj_flowerbed_clk_lvl2valve"});
    FlowerbedDone(true);
  });
  auto end = Safe([this] {
    // The running fountain, seen from the square and from near.
    for (const auto& [video, parent] : {std::pair<const char*, const char*>{"vid_lvl2square_fountain", kRoom},
                                        std::pair<const char*, const char*>{"vid_fountain_fountain", kFountain}}) {
      // A pair is skipped if its video or its parent is missing, and the other one still plays.
      if (!Exists(video) || !Exists(parent)) continue;
      O(video).Attach(parent);
      R().clock().VideoPlay(video, true);
    }
    Del({"spr_lvl2square_fountain_flower"});
  });
  // clk_lvl2valve raises only the `_mid` and `_end` keys. The plain key gets both handlers,
  // subscribed in the order of the live run, so raising it alone gives the whole result.
  cmn().AddSubscriber("clk_lvl2valve", mid, kRoom);
  cmn().AddSubscriber("clk_lvl2valve", end, kRoom);
  cmn().AddSubscriber("clk_lvl2valve_mid", mid, kRoom);
  cmn().AddSubscriber("clk_lvl2valve_end", end, kRoom);
}

void rm_lvl2square::get_flower1() {
  // The close-up closes only after a successful take that was the fountain's last. With the flask
  // still to be filled it stays open.
  if (Take("get_flower1") && Done("get_flaskwithdarkwater")) CloseSubRoom();
}

void rm_lvl2square::get_flaskwithdarkwater() {
  // The full flask is made visible before it is taken, as it is reached from the end of the
  // pouring and not from a click on it.
  Alpha("obj_fountain_flaskwithdarkwater", 1);
  if (Take("get_flaskwithdarkwater") && Done("get_flower1")) CloseSubRoom();
}

void rm_lvl2square::get_rope() {
  // Leaves the flowerbed only when valve and needle are done too. get_knittingneedle mirrors this
  // test, so the last of the two takes closes the close-up.
  if (Take("get_rope") && Done("clk_lvl2valve") && Done("get_knittingneedle")) CloseSubRoom();
}

void rm_lvl2square::get_knittingneedle() {
  if (Take("get_knittingneedle") && Done("clk_lvl2valve") && Done("get_rope")) CloseSubRoom();
}

void rm_lvl2square::use_flask(const rt::Pointer&) {
  // Needs the finished turn, which is marked after the fountain's video, although the place
  // already accepts input from the middle handler on.
  const bool ready = !Done("use_flask") && Done("clk_lvl2valve");
  if (Dropped("inv_flask", kFountainGate, kFountain, "obj_fountain_use_flask", ready) != DropAt::Place) return;
  UseAction("use_flask", "aud_flask", [this](rt::Callback done) {
    Alpha("anm_fountain_use_flask", 1);
    // The flask comes back full before the use counts as done.
    Sequence("anm_fountain_use_flask", Safe([this, done] {
               // If the flower is already taken, this call also closes the close-up, so `done` may
               // run after the fountain has been left.
               get_flaskwithdarkwater();
               done();
             }));
  });
}

void rm_lvl2square::use_lvl2knife(const rt::Pointer&) {
  if (Dropped("inv_lvl2knife", kFlowerbedGate, kFlowerbed, "obj_flowerbed_use_lvl2knife", !Done("use_lvl2knife")) !=
      DropAt::Place)
    return;
  UseAction("use_lvl2knife", "aud_glowworms",
            [this](rt::Callback done) { Sequence(kFlowers, "func_use_bugs", std::move(done)); });
}

void rm_lvl2square::use_lvl2valve(const rt::Pointer&) {
  // The valve is refused until the knife has cleared the flowers, in step with the input that
  // use_lvl2knife's second handler switches on.
  const bool ready = !Done("use_lvl2valve") && Done("use_lvl2knife");
  if (Dropped("inv_lvl2valve", kFlowerbedGate, kFlowerbed, "obj_flowerbed_use_lvl2valve", ready) != DropAt::Place)
    return;
  UseAction("use_lvl2valve", "aud_faucet", [this](rt::Callback done) { Fade(kValveAnim, 0, 1, 0.3, std::move(done)); });
}

// The valve's turn closes the flowerbed and plays the fountain's start; the step counts as done
// only once that video has ended.
void rm_lvl2square::clk_lvl2valve() {
  // Done stays false until the video ends, so valve_running_ is what stops a second click from
  // starting the sequence again in the meantime.
  if (Done("clk_lvl2valve") || !Done("use_lvl2valve") || valve_running_) return;
  valve_running_ = true;
  cmn().Lock(1);
  Snd("aud_clk_faucet");
  Sequence(kValveAnim, "func_use_valve", Safe([this] {
             // The lock covers only the valve's animation; valve_running_ stays set through the
             // fullscreen video.
             cmn().Lock(0);
             cmn().CallEventHandler("clk_lvl2valve_mid");
             CloseSubRoom();
             cmn().PlayFullscreenVideo(kFountainVideo, Safe([this] {
                                         valve_running_ = false;
                                         // The step is marked before `_end` is raised, so handlers
                                         // of that event already see it as done.
                                         cmn().SetEventDone("clk_lvl2valve");
                                         cmn().CallEventHandler("clk_lvl2valve_end");
                                         // Added on top of the room's track without a reset; the
                                         // next RoomEnv call rebuilds the same two layers.
                                         cmn().PlayAudio("env", kFountainEnv);
                                         cmn().PlayAudio("mus", kFountainMusic);
                                       }),
                                       kFountainVideoMusic);
           }));
}

void rm_lvl2square::touch_flowers() {
  Touch("aud_xx_flower", "obj_flowerbed_use_lvl2knife", kFlowers, [this](rt::Callback done) {
    // The touch and the idle movement share one animation object. The touch is reported as
    // finished first, and then func_flowers takes the flowers back to their idle movement.
    Sequence(kFlowers, "func_touch_flowers", Safe([this, done] {
               done();
               Sequence(kFlowers, "func_flowers");
             }));
  });
}

void rm_lvl2square::touch_flower_fountain() {
  // Belongs to the dry fountain: the middle of the valve's turn deletes this animation.
  Touch("aud_xx_fountain", "fountain_no_water", "anm_fountain_touch_flower");
}

}  // namespace game
