// The mechanical horse: the stick, the cover off with the screwdriver, the old spring out and the
// new one in, and the energy ball; the second of spring and ball opens the way to the library.
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_lvl2square/rm_lvl2square.h"
#include "game/shared/common.h"

namespace game {

namespace {
// The names here serve both the registration below and the play methods, so an object renamed in
// the scene is changed once, except where a literal repeats the name, as HorseOpening does with
// the gate.
constexpr const char* kHorse = "zz_horse";
constexpr const char* kHorseGate = "gzz_lvl2square_horse";
constexpr const char* kSpringAnim = "anm_horse_use_spring";
constexpr const char* kTimer = "tmr_horse_timer";
constexpr const char* kHorseVideo = "assets/levels/level2/rm_lvl2square/vid_horse";
constexpr const char* kHorseVideoMusic = "assets/levels/level2/rm_lvl2square/audio/aud_horse_mus";
constexpr const char* kHorseMusic = "assets/levels/common/audio/aud_tarn8_5_mus";
constexpr double kSpringWait = 0.8;
}  // namespace

// The handlers chain the steps by turning on the next place: stick, screwdriver, then the ball's
// place and the old spring together, then the new spring's place. The play methods test the cover
// again through Done.
void rm_lvl2square::InitHorse() {
  AddHint("get_stick", "get", kHorse, kHorseGate, "spr_horse_stick");
  AddTake("get_stick", "spr_horse_stick", [this] {
    Del({"gfx_horse_stick", "spr_lvl2square_horse_stick"});
    Input("obj_horse_use_lvl2screwdriver");
  });
  AddHint("use_lvl2screwdriver", "use", kHorse, kHorseGate, "obj_horse_use_lvl2screwdriver", "inv_lvl2screwdriver");
  AddPlaceUse("use_lvl2screwdriver", "obj_horse_use_lvl2screwdriver",
              [this] {
                // One cover frees two independent steps: the ball may go in before, between or
                // after the two spring steps.
                Input("obj_horse_use_energyball");
                Input("obj_horse_clk_lvl2spring");
                Del({"anm_horse_use_screwdrive", "spr_lvl2square_horse_cover"});
              },
              {"anm_horse_touch_cover"});
  AddHint("use_energyball", "use", kHorse, kHorseGate, "obj_horse_use_energyball", "inv_energyball");
  AddPlaceUse("use_energyball", "obj_horse_use_energyball",
              [this] {
                Alpha("spr_horse_energyball", 1);
                // Ball and spring each test the other's event, so the way opens on whichever comes
                // second. With the ball first, use_lvl2spring is not done and nothing opens here;
                // the spring's handler later finds use_energyball done and calls HorseOpening.
                if (Done("use_lvl2spring")) HorseOpening();
              },
              {"anm_horse_touch_ballplace"});
  AddHint("clk_lvl2spring", "click", kHorse, kHorseGate, "obj_horse_clk_lvl2spring");
  AddClick("clk_lvl2spring", [this] {
    Input("obj_horse_use_lvl2spring");
    Del({"anm_horse_touch_spring_1", "obj_horse_clk_lvl2spring"});
  });
  AddHint("use_lvl2spring", "use", kHorse, kHorseGate, "obj_horse_use_lvl2spring", "inv_lvl2spring");
  AddPlaceUse("use_lvl2spring", "obj_horse_use_lvl2spring", [this] {
    // The animation is started here as well as in use_lvl2spring_end, so this handler gives the
    // same result without that method's fade.
    if (Exists(kSpringAnim)) {
      O(kSpringAnim).SetAlpha(1);
      R().clock().PlaySequence(kSpringAnim, "", true);
    }
    Del({"anm_horse_touch_spring"});
    if (Done("use_energyball")) HorseOpening();
  });
}

// The way to the place before the library; the horse's close-up is gone for good.
void rm_lvl2square::HorseOpening() {
  LightGate("grm_lvl2square_nearlibrary");
  Alpha("spr_lvl2square_library_wreck", 1);
  Alpha("spr_lvl2square_horse_2", 1);
  Del({"gzz_lvl2square_horse", "spr_lvl2square_library_door", "spr_lvl2square_horse_1"});
}

void rm_lvl2square::get_stick() { Take("get_stick"); }

void rm_lvl2square::use_lvl2screwdriver(const rt::Pointer&) {
  if (Dropped("inv_lvl2screwdriver", kHorseGate, kHorse, "obj_horse_use_lvl2screwdriver",
              !Done("use_lvl2screwdriver")) != DropAt::Place)
    return;
  UseAction("use_lvl2screwdriver", "aud_screwdriwer", [this](rt::Callback done) {
    // The stick still lying over the cover goes into the bar first.
    if (!Done("get_stick")) get_stick();
    // The animation stands in for the left cover: the sprite is hidden while it plays and shown
    // again before done() ends the use.
    Alpha("anm_horse_use_screwdrive", 1);
    Alpha("spr_horse_left_cover", 0);
    Sequence("anm_horse_use_screwdrive", Safe([this, done] {
               Alpha("spr_horse_left_cover", 1);
               done();
             }));
  });
}

void rm_lvl2square::use_energyball(const rt::Pointer&) {
  const bool ready = !Done("use_energyball") && Done("use_lvl2screwdriver");
  if (Dropped("inv_energyball", kHorseGate, kHorse, "obj_horse_use_energyball", ready) != DropAt::Place) return;
  UseAction("use_energyball", "aud_magicball", [this](rt::Callback done) {
    // done() is held back until the fade or the video is over, so the use does not count as
    // finished while the ball is still moving in.
    auto complete = [this, done] {
      cmn().PlayAudio("mus", kHorseMusic);
      done();
    };
    if (!Done("use_lvl2spring")) {
      Fade("spr_horse_energyball", 0, 1, 0.3, Safe(complete));
      return;
    }
    // The second of ball and spring: the horse comes alive in its video.
    Keys("spr_horse_energyball", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, complete] {
           cmn().Lock(0);
           CloseSubRoom();
           cmn().PlayFullscreenVideo(kHorseVideo, Safe(complete), kHorseVideoMusic);
         }));
  });
}

void rm_lvl2square::use_lvl2spring(const rt::Pointer&) {
  // The event is marked done at the very end of the sequence, so Done alone would let a second
  // drop in while the first is still playing; spring_running_ closes that gap.
  const bool ready = !Done("use_lvl2spring") && !spring_running_ && Done("use_lvl2screwdriver");
  if (Dropped("inv_lvl2spring", kHorseGate, kHorse, "obj_horse_use_lvl2spring", ready) != DropAt::Place) return;
  spring_running_ = true;
  cmn().CallEventHandler("use_lvl2spring_inv");
  if (Done("clk_lvl2spring")) return use_lvl2spring_end();
  // The old spring comes out first, in the same locked sequence.
  clk_lvl2spring(2);
}

// With n == 1 the old spring comes out on its own, and this method claims and releases
// spring_running_ itself. Any other value continues use_lvl2spring, which has already set the flag
// and tested both conditions below; an early return in that case would leave the flag set.
void rm_lvl2square::clk_lvl2spring(int n) {
  if (Done("clk_lvl2spring") || !Done("use_lvl2screwdriver")) return;
  if (n == 1) {
    if (spring_running_) return;
    spring_running_ = true;
  }
  cmn().Lock(1);
  Snd("aud_removespring");
  Sequence("anm_horse_touch_spring_1", Safe([this, n] {
             cmn().SetEventDone("clk_lvl2spring");
             cmn().CallEventHandler("clk_lvl2spring");
             // In the combined sequence the flag and the lock are kept and handed to
             // use_lvl2spring_end, whose finish step releases them.
             if (n != 1) return use_lvl2spring_end();
             spring_running_ = false;
             cmn().Lock(0);
           }));
}

void rm_lvl2square::use_lvl2spring_end() {
  cmn().CallEventHandler("use_lvl2spring_beg");
  cmn().Lock(1);
  Snd("aud_spring");
  // Read once at the start and captured, so the choice between video and plain ending cannot
  // change during the fade and the wait.
  const bool ball_in = Done("use_energyball");
  // The event is set before the _end handlers are called. When the ball is in, this runs as the
  // video's callback, so the close-up's gate is removed after the video and not under it.
  auto finish = Safe([this] {
    spring_running_ = false;
    cmn().Lock(0);
    cmn().SetEventDone("use_lvl2spring");
    cmn().CallEventHandler("use_lvl2spring_end");
    cmn().PlayAudio("mus", kHorseMusic);
  });
  auto after_wait = Safe([this, ball_in, finish] {
    if (!ball_in) return finish();
    cmn().Lock(0);
    CloseSubRoom();
    cmn().PlayFullscreenVideo(kHorseVideo, finish, kHorseVideoMusic);
  });
  Fade("spr_horse_spring", 0, 1, 0.3, Safe([this, after_wait] {
         if (Exists(kSpringAnim)) {
           O(kSpringAnim).SetAlpha(1);
           R().clock().PlaySequence(kSpringAnim, "", true);
         }
         Alpha("anm_horse_touch_spring", 0);
         // Without its timer nothing would end the wait.
         if (!Exists(kTimer)) return after_wait();
         O(kTimer).SetDuration(kSpringWait).OnEnd(after_wait).TimerStart(kSpringWait);
       }));
}

void rm_lvl2square::touch_horse_cover() {
  Touch("aud_metalplate", "obj_horse_use_lvl2screwdriver", "anm_horse_touch_cover");
}

void rm_lvl2square::touch_horse_ball() {
  Touch("aud_xx_ballplace", "obj_horse_use_energyball", "anm_horse_touch_ballplace");
}

void rm_lvl2square::touch_horse_spring() {
  Touch("aud_xx_pistons", "obj_horse_use_lvl2spring", "anm_horse_touch_spring");
}

}  // namespace game
