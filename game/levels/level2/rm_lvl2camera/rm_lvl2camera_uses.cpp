// The cell's item uses, its touches, the dressing and the bed's two-sided note.
#include "game/levels/level2/rm_lvl2camera/rm_lvl2camera.h"

#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kGrid = "gzz_lvl2camera_grid";
constexpr const char* kWindow = "gzz_lvl2camera_window";
constexpr const char* kBed = "gzz_lvl2camera_bed";
constexpr const char* kDressing = "vid_lvl2camera_dressing";
constexpr rt::Vec2 kBedReopenFrom{641, 376};
}  // namespace

// Steps are chained through the scene: the first handler of a use removes its drop place, and the
// second leaves the scene as the next step needs it. The place and gate names here are repeated as
// plain strings in the matching use_ and touch_ methods, so a rename has to reach both.
void rm_lvl2camera::InitUses() {
  AddHint("use_sleepydart", "use", "zz_grid", kGrid, "obj_grid_use_sleepydart", "inv_sleepydart");
  AddUse(
      "use_sleepydart",
      [this] {
        Del({"obj_grid_use_sleepydart", "vid_grid_guard_touch"});
      },
      [this] {
        // The grate accepts the file through this switch, so the dart has to be settled before the
        // file can be used. use_file checks the same order through Done.
        Input("obj_grid_use_file", true);
        Alpha("spr_lvl2camera_guard_2", 1);
        Del({"vid_grid_use_dart", "anm_lvl2camera_guard"});
      });
  AddHint("use_file", "use", "zz_grid", kGrid, "obj_grid_use_file", "inv_file");
  AddUse(
      "use_file",
      [this] {
        Del({"obj_grid_use_file", "anm_grid_door_touch"});
      },
      [this] {
        // With the grate gone the corridor gate takes over, and deleting kGrid removes the way
        // back into a close-up that has nothing left to do.
        LightGate("grm_lvl2camera_corridor");
        Del({kGrid, "spr_lvl2camera_grid_grate"});
      });
  AddHint("use_bread", "use", "zz_window", kWindow, "obj_window_use_bread", "inv_bread");
  AddUse(
      "use_bread", [this] { Del({"obj_window_use_bread"}); },
      [this] {
        // The feathers need both visibility and input here, while the glass is only given input.
        Alpha("spr_window_feathers", 1);
        Input("spr_window_feathers", true);
        Alpha("spr_window_feather_3_shadow", 1);
        Input("spr_window_glass", true);
        Del({"vid_window_bird", "vid_window_bird_yumyum"});
      });
  AddHint("use_glass", "use", "zz_bed", kBed, "obj_bed_use_glass", "inv_glass");
  AddUse(
      "use_glass",
      [this] {
        Del({"obj_bed_use_glass", "anm_bed_touch_pillow"});
      },
      [this] {
        for (const char* o : {"spr_bed_hole1", "spr_bed_cork_shadow", "spr_bed_hole2", "spr_lvl2camera_bed_pillow_2"})
          Alpha(o, 1);
        Alpha("spr_bed_cork", 1);
        Input("spr_bed_cork", true);
        Del({"anm_bed_use_glass", "spr_lvl2camera_bed_pillow_1"});
      });
  AddHint("use_chalk", "use", "zz_bed", kBed, "obj_bed_use_chalk", "inv_chalk");
  AddUse(
      "use_chalk", [this] { Del({"obj_bed_use_chalk"}); },
      [this] {
        // The puzzle object has to be visible and accept input before it can be played; use_chalk
        // then opens the puzzle through MiniGameShow.
        Alpha("obj_bed_game", 1);
        Input("obj_bed_game", true);
        Del({"anm_bed_use_chalk"});
      });
}

// ------------------------------------------------------------------------------ uses

void rm_lvl2camera::use_sleepydart() {
  const char* place = "obj_grid_use_sleepydart";
  // The last argument says whether the step is still open. Any result other than DropAt::Place
  // ends the method, so nothing below runs for a drop that missed the place.
  if (Dropped("inv_sleepydart", kGrid, "zz_grid", place, !Done("use_sleepydart")) != DropAt::Place) return;
  UseAction("use_sleepydart", "aud_sleepydart", [this](rt::Callback done) {
    if (Exists("vid_grid_use_dart")) O("vid_grid_use_dart").SetAlpha(1).Attach("zz_grid");
    // Handing `done` to the player ties the end of the use to the end of the video, which the
    // use's second handler then deletes.
    PlayVideo("vid_grid_use_dart", std::move(done));
  });
}

void rm_lvl2camera::use_file() {
  const char* place = "obj_grid_use_file";
  // The guard still awake: the file on the grate only wakes his remark.
  if (!Done("use_sleepydart") && Subroom() == "zz_grid" && Exists(place) && cmn().ApplyObj("inv_file", place)) {
    touch_guardian();
    return;
  }
  // This check has to come after the awake guard's case: until the dart is done the ready argument
  // is false, so Dropped alone could not give the remark.
  if (Dropped("inv_file", kGrid, "zz_grid", place, Done("use_sleepydart") && !Done("use_file")) != DropAt::Place)
    return;
  UseAction(
      "use_file", "aud_file",
      [this](rt::Callback done) {
        Alpha("anm_grid_use_file", 1);
        Sequence("anm_grid_use_file", std::move(done));
      },
      [this] { CloseSubRoom(); });
}

void rm_lvl2camera::use_bread() {
  const char* place = "obj_window_use_bread";
  if (Dropped("inv_bread", kWindow, "zz_window", place, !Done("use_bread")) != DropAt::Place) return;
  // The env channel is reset to the room's own track before the bird's music starts on the mus
  // channel.
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  UseAction(
      "use_bread", "",
      [this](rt::Callback done) {
        cmn().PlayAudio("mus", "assets/levels/level2/rm_lvl2camera/audio/aud_bird_yumyum_mus");
        const char* video = "vid_window_bird_yumyum";
        if (Exists(video)) O(video).Attach("zz_window");
        // The fade has no callback, so the video starts playing while it is still fading in over
        // 0.3. Only the end of the video completes the use.
        Fade(video, 0, 1, 0.3);
        PlayVideo(video, std::move(done));
      },
      [this] { cmn().PlayAudio("mus", "assets/levels/common/audio/audio2/aud_tarn8_19_mus"); });
}

void rm_lvl2camera::use_glass() {
  const char* place = "obj_bed_use_glass";
  if (Dropped("inv_glass", kBed, "zz_bed", place, !Done("use_glass")) != DropAt::Place) return;
  UseAction("use_glass", "aud_glass", [this](rt::Callback done) {
    Alpha("anm_bed_use_glass", 1);
    Sequence("anm_bed_use_glass", "func_use_glass", std::move(done));
  });
}

void rm_lvl2camera::use_chalk() {
  const char* place = "obj_bed_use_chalk";
  if (Dropped("inv_chalk", kBed, "zz_bed", place, !Done("use_chalk")) != DropAt::Place) return;
  UseAction(
      "use_chalk", "aud_chalk",
      [this](rt::Callback done) { Sequence("anm_bed_use_chalk", "func_use_chalk", std::move(done)); },
      [this] { cmn().MiniGameShow(); });
}

// ------------------------------------------------------------------------------ touches

void rm_lvl2camera::touch_guardian() {
  const char* video = "vid_grid_guard_touch";
  Touch("aud_xx_guard", "obj_grid_use_sleepydart", video, [this, video](rt::Callback end) {
    PlayVideo(video, [this, video, end] {
      // Rewinding to frame 0 puts the guard back in his starting pose for the next touch. The
      // video may be gone by now, since use_sleepydart's first handler deletes it, hence the
      // check; `end` is called either way.
      if (Exists(video)) R().clock().VideoSetFrame(video, 0);
      end();
    });
  });
}

// The place and animation named here are the ones use_file's first handler deletes, so this
// reaction belongs to the time before the file is used. The pillow and use_glass are paired in the
// same way.
void rm_lvl2camera::touch_grid() { Touch("aud_xx_bars", "obj_grid_use_file", "anm_grid_door_touch"); }
void rm_lvl2camera::touch_pillow() { Touch("aud_xx_pillowcase", "obj_bed_use_glass", "anm_bed_touch_pillow"); }
void rm_lvl2camera::touch_bedwall() { Touch("aud_xx_stoneinwall", "obj_bed_use_chalk", "anm_bed_touch_wall"); }

// ------------------------------------------------------------------------------ the dressing

void rm_lvl2camera::clk_dressclothes() {
  if (Done("clk_dressclothes")) return;
  // Marked done before anything plays, so a second click returns at the check above.
  cmn().SetEventDone("clk_dressclothes");
  cmn().CallEventHandler("clk_dressclothes_beg");
  // A sign not yet taken goes first, and this branch does not start the dressing itself.
  if (!Done("get_securityguardsign2")) get_securityguardsign2();
  else Dressing();
}

void rm_lvl2camera::Dressing() {
  // The flag and the lock both hold from the click through the fade and the video, and are
  // released together in the video's callback. An exit added in between must release both.
  if (dressing_) return;
  dressing_ = true;
  cmn().Lock(1);
  Snd("aud_cloth");
  Fade("spr_bed_clothes_shadow", 1, 0, 0.3);
  Fade("spr_bed_clothes", 1, 0, 0.3, Safe([this] {
         // The video is attached to the room, not to the bed, so the close-up is closed before it
         // plays.
         CloseSubRoom();
         if (Exists(kDressing)) O(kDressing).SetAlpha(1).Attach(Room());
         PlayVideo(kDressing, Safe([this] {
                     dressing_ = false;
                     cmn().Lock(0);
                     cmn().ShowBbt("lvl2camera_after_clothes");
                     cmn().CallEventHandler("clk_dressclothes_end");
                     // The bed reopens only if the screwdriver is still to be taken and no other
                     // close-up is open.
                     if (!Done("get_lvl2screwdriver") && Subroom().empty()) {
                       if (common* c = Common()) c->GotoSubRoom("zz_bed", kBedReopenFrom);
                     }
                   }));
       }));
}

// ------------------------------------------------------------------------------ the note

void rm_lvl2camera::turn_note_scene(const rt::Pointer& p) {
  // Falls back to side 1 when the paper's data gives no usable number.
  turn_note(rt::ReadInt(O(p.object).Data("n"), 1, 2).value_or(1));
}

void rm_lvl2camera::turn_note(int n) {
  // For n = 1, paper 1 fades out and paper 2 fades in; for n = 2 the other way round.
  const int other = n == 2 ? 1 : 2;
  const std::string paper = "spr_bed_paper_" + std::to_string(n);
  const std::string back = "spr_bed_paper_" + std::to_string(other);
  // Ignores a click during a turn, on a missing paper or on the side whose input is off, so two
  // turns cannot overlap.
  if (note_turning_ || !Exists(paper) || !O(paper).Input()) return;
  note_turning_ = true;
  cmn().Lock(1);
  cmn().ShowBbt("bed_minigame_hint");
  cmn().PlayAudio("snd", "assets/levels/level1/rm_street/audio/aud_turn_pages");
  Fade(back, 0, 1, 0.3);
  // Both fades last 0.3, but only this one carries the callback that unlocks and swaps the input.
  Fade(paper, 1, 0, 0.3, Safe([this, n, other, paper, back] {
         note_turning_ = false;
         cmn().Lock(0);
         Input(paper, false);
         // The opened wall takes the note's input for good.
         Input(back, !Done(bed::kElement));
         // A second pair of note sprites follows the turn: after n = 1, note 1 is hidden and note
         // 2 shown.
         Alpha("spr_lvl2camera_bed_note_" + std::to_string(n), 0);
         Alpha("spr_lvl2camera_bed_note_" + std::to_string(other), 1);
       }));
}

}  // namespace game
