/*
 * Runs the upper-floor puzzles as elements, with hint records, handlers that set the finished
 * picture and bound methods that play the step. The heart and glue steps lock the input, play
 * their motion, mark the element done and then call the end handlers, so Init has to register
 * these before a bound method needs them. Progress is read through Done; the running flags only
 * stop a step from starting twice during its motion. The heart follows one chain (placed, glued,
 * joined, taken), and it shares the magic glue with the broken compass.
 */
#include "game/levels/level2/rm_secondfloor/rm_secondfloor.h"

#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_secondfloor/audio/";
constexpr const char* kDesk = "zz_librariandesk";
constexpr const char* kDeskGate = "gzz_secondfloor_librariandesk";
constexpr const char* kCabinet = "zz_lvl2cabinet";
constexpr const char* kCabinetGate = "gzz_secondfloor_lvl2cabinet";
constexpr const char* kBooks = "zz_books";
constexpr const char* kBooksGate = "gzz_secondfloor_books";
constexpr const char* kGlue = "inv_magicglue";
constexpr const char* kGluePlace = "obj_librariandesk_use_magicglue";
constexpr const char* kGlueAnim = "anm_librariandesk_use_magicglue";
constexpr const char* kTapePlace = "obj_complex_brokencompass_use_adhesivetape";
constexpr const char* kTapeAnim = "anm_complex_brokencompass_use_glue";
constexpr const char* kCompassHalf = "spr_complex_brokencompass_compass_2";
constexpr const char* kJoin = "obj_librariandesk_clk_stoneheart";
constexpr const char* kWholeHeart = "obj_librariandesk_heart_parts_2";
constexpr const char* kHeartShadow = "spr_librariandesk_heart_shadow_main";
// The frame on which the glue animation is held once the heart is glued; end2 sets it outright,
// whether or not the sequence has just played.
constexpr int kGlueStopFrame = 274;

// A heart part: the object that takes its click (the hint record's place), the part, its two
// shadows, where it moves from and to, and its turn.
struct HeartPart {
  const char* place;
  const char* part;
  const char* loose_shadow;
  const char* placed_shadow;
  rt::Vec2 from, to;
  double angle_from, angle_to;
  const char* beg_deletes;  // nullptr: nothing
};
const HeartPart kParts[rm_secondfloor::kHeartParts] = {
    {"spr_librariandesk_heart_part_1a",
     "spr_librariandesk_heart_part_1a",
     "spr_librariandesk_heart_shadow_1a",
     "spr_librariandesk_heart_shadow_1b",
     {-199, -220},
     {-164, -17},
     0.25,
     0,
     nullptr},
    {"obj_librariandesk_heart_part_2_hint",
     "spr_librariandesk_heart_part_2",
     "spr_librariandesk_heart_shadow_2a",
     "spr_librariandesk_heart_shadow_2b",
     {-67, 164},
     {-46, 51},
     0.65,
     0.24,
     "obj_librariandesk_heart_part_2_hint"},
    {"spr_librariandesk_heart_part_3",
     "spr_librariandesk_heart_part_3",
     "spr_librariandesk_heart_shadow_3a",
     "spr_librariandesk_heart_shadow_3b",
     {67, -175},
     {65, -91},
     0.3,
     1.95578E-08,
     nullptr},
    {"obj_librariandesk_heart_part_4_hint",
     "spr_librariandesk_heart_part_4",
     "spr_librariandesk_heart_shadow_4a",
     "spr_librariandesk_heart_shadow_4b",
     {-84, -160},
     {-55, -106},
     -0.78,
     0.609999,
     "obj_librariandesk_heart_part_4_hint"},
    {"spr_librariandesk_heart_part_5",
     "spr_librariandesk_heart_part_5",
     "spr_librariandesk_heart_shadow_5a",
     "spr_librariandesk_heart_shadow_5b",
     {157, 140},
     {92, 28},
     -0.77,
     -0.35,
     nullptr},
};

// PartElement(3) gives "clk_stoneheartassembling3". Hint, done mark and handlers use this name,
// and Bind spells it out by hand, so the two must stay alike.
std::string PartElement(int n) { return "clk_stoneheartassembling" + std::to_string(n); }
}  // namespace

rm_secondfloor::rm_secondfloor() : chapter_room(kRoom, kAudio) {}

void rm_secondfloor::Bind(rt::Bindings& b) {
  b.Add("use_magicglue", &rm_secondfloor::use_magicglue);
  b.Add("use_compass", &rm_secondfloor::use_compass);
  b.Add("use_dusterbrush", &rm_secondfloor::use_dusterbrush);
  b.Add("get_stoneheart", &rm_secondfloor::get_stoneheart);
  b.Add("get_lvl2wrench", &rm_secondfloor::get_lvl2wrench);
  b.Add("get_dusterbrush", &rm_secondfloor::get_dusterbrush);
  // The bound name ends in 22, but the element behind it is get_rune2, and Done has to be asked
  // for that one.
  b.Add("get_rune22", &rm_secondfloor::get_rune22);
  b.Add("clk_stoneheartassembling1", &rm_secondfloor::clk_stoneheartassembling1);
  b.Add("clk_stoneheartassembling2", &rm_secondfloor::clk_stoneheartassembling2);
  b.Add("clk_stoneheartassembling3", &rm_secondfloor::clk_stoneheartassembling3);
  b.Add("clk_stoneheartassembling4", &rm_secondfloor::clk_stoneheartassembling4);
  b.Add("clk_stoneheartassembling5", &rm_secondfloor::clk_stoneheartassembling5);
  b.Add("clk_stoneheart", &rm_secondfloor::clk_stoneheart);
  b.Add("touch_cabinet", &rm_secondfloor::touch_cabinet);
  b.Add("touch_cobweb", &rm_secondfloor::touch_cobweb);
}

// ------------------------------------------------------------------------------ life

void rm_secondfloor::Init() {
  InitTakes();
  InitHeart();
  InitGlue();
  InitUses();
  cmn().AddSubscriber("opn_secondfloor", Safe([this] { MapOpen(); }));
}

void rm_secondfloor::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // The scene's first list found: its objects have left the desk picture.
  if (Done("use_dusterbrush") && !Done("win_oldbooks")) {
    const rt::Value& stage = rt::At(rt::At(rt::At(rt::At(State(), "progress"), "std"), "win_oldbooks"), "stage");
    if (stage.is_array() && !stage.empty() && rt::Num(stage[0]) == 2) Alpha("spr_secondfloor_ho_objects", 0);
  }
}

void rm_secondfloor::Open() {
  if (Done("opn_secondfloor")) return;
  // The test above lets this happen once, so the text and the music come with the first opening
  // only, while PreOpen starts the ambience each time it runs.
  cmn().SetEventDone("opn_secondfloor");
  cmn().ShowBbt("secondfloor_open");
  cmn().CallEventHandler("opn_secondfloor");
  cmn().PlayAudio("mus", kMusic);
}

// ------------------------------------------------------------------------------ takes

void rm_secondfloor::InitTakes() {
  AddHint("get_lvl2wrench", "get", kDesk, kDeskGate, "spr_librariandesk_lvl2wrench");
  AddTake("get_lvl2wrench", "spr_librariandesk_lvl2wrench", [this] {
    Del({"gfx_librariandesk_lvl2wrench", "spr_librariandesk_wrench_shadow", "spr_librariandesk_lvl2wrench_get",
         "spr_secondfloor_desk_wrench"});
    // The wrench and the heart share one gate. Each take looks for the other one, so the later of
    // the two removes the gate; removed at the first, it would leave no way back to what still
    // lies on the desk.
    if (Done("get_stoneheart")) Del({kDeskGate});
  });
  AddHint("get_stoneheart", "get", kDesk, kDeskGate, "gfx_librariandesk_stoneheart");
  AddTake("get_stoneheart", kWholeHeart, [this] {
    Del({"gfx_librariandesk_stoneheart", kHeartShadow, "spr_secondfloor_desk_heart_3"});
    if (Done("get_lvl2wrench")) Del({kDeskGate});
  });
  AddHint("get_dusterbrush", "get", kCabinet, kCabinetGate, "spr_lvl2cabinet_dusterbrush");
  AddTake("get_dusterbrush", "spr_lvl2cabinet_dusterbrush", [this] {
    Del({"gfx_lvl2cabinet_dusterbrush", "spr_lvl2cabinet_dusterbrush_sh"});
    if (Done("get_rune2")) Del({kCabinetGate});
  });
  AddHint("get_rune2", "get", kCabinet, kCabinetGate, "spr_lvl2cabinet_rune22");
  // This form names the item, inv_rune, apart from the element. The first callback clears the
  // cabinet, the second turns on the book's star light if get_rune1 is already done, and the last
  // passes part 2 to GetMultyObject.
  AddTake(
      "get_rune2", "inv_rune", "spr_lvl2cabinet_rune22",
      [this] {
        Del({"gfx_lvl2cabinet_rune22", "spr_lvl2cabinet_rune22_sh"});
        if (Done("get_dusterbrush")) Del({kCabinetGate});
      },
      [this] {
        if (Done("get_rune1")) Alpha("inv_bookwithsecret_star_light", 1);
      },
      [this] { cmn().GetMultyObject("rune", 2); });
}

void rm_secondfloor::get_lvl2wrench() {
  // Closes the desk only on the take that empties it. Take is tested first, so a take that fails
  // closes nothing.
  if (Take("get_lvl2wrench") && Done("get_stoneheart")) CloseSubRoom();
}

void rm_secondfloor::get_stoneheart() {
  if (Take("get_stoneheart") && Done("get_lvl2wrench")) CloseSubRoom();
}

void rm_secondfloor::get_dusterbrush() {
  if (Take("get_dusterbrush") && Done("get_rune2")) CloseSubRoom();
}

void rm_secondfloor::get_rune22() {
  if (Take("get_rune2") && Done("get_dusterbrush")) CloseSubRoom();
}

// ------------------------------------------------------------------------------ the stone heart

bool rm_secondfloor::HeartAssembled() const {
  for (int n = 1; n <= kHeartParts; ++n)
    if (!Done(PartElement(n))) return false;
  return true;
}

// Called at the end of a part's placement, in whatever order the parts come, and acts only when
// the fifth is in. PlacePart therefore sets the done mark before it calls the _end handler; the
// other way round, the last part would not count itself and the glue place would not be opened.
void rm_secondfloor::CompleteHeart() {
  if (!HeartAssembled()) return;
  Input(kGluePlace, true);
  // The room's own picture of the desk changes with the heart: sprite 1 for loose parts, 2 for
  // placed ones, 3 for the joined heart, and none after it is taken.
  Alpha("spr_secondfloor_desk_heart_2", 1);
  Del({"spr_secondfloor_desk_heart_1", "obj_librariandesk_heart_bbt"});
}

void rm_secondfloor::InitHeart() {
  for (int n = 1; n <= kHeartParts; ++n) {
    const HeartPart& p = kParts[n - 1];
    const std::string e = PartElement(n);
    AddHint(e, "click", kDesk, kDeskGate, p.place);
    auto beg = Safe([this, n] {
      if (const char* gone = kParts[n - 1].beg_deletes) R().scene().Delete(gone);
    });
    auto end = Safe([this, n] {
      const HeartPart& part = kParts[n - 1];
      Del({part.loose_shadow});
      // Sets the same pose in which the motion of PlacePart ends. Animations are stopped first, as
      // one still running would overwrite the position and the angle.
      if (Exists(part.part))
        O(part.part).StopAnims().SetPos(part.to.x, part.to.y).SetAngle(part.angle_to).SetInput(false);
      Alpha(part.placed_shadow, 1);
      CompleteHeart();
    });
    // Both halves hang on the plain name, which gives the finished state in one go, and each also
    // on its own name, so that PlacePart can play the motion between them.
    cmn().AddSubscriber(e, beg, Room());
    cmn().AddSubscriber(e, end, Room());
    cmn().AddSubscriber(e + "_beg", beg, Room());
    cmn().AddSubscriber(e + "_end", end, Room());
  }

  AddHint("clk_stoneheart", "click", kDesk, kDeskGate, kJoin);
  auto beg = Safe([this] { Del({kJoin}); });
  auto end = Safe([this] {
    Del({"obj_librariandesk_heart_parts", kGlueAnim, "obj_librariandesk_heart_shadows_2",
         "spr_secondfloor_desk_heart_2"});
    if (Exists(kWholeHeart)) O(kWholeHeart).StopAnims().SetAlpha(1).SetInput(true);
    Alpha(kHeartShadow, 1);
    Alpha("spr_secondfloor_desk_heart_3", 1);
  });
  cmn().AddSubscriber("clk_stoneheart", beg, Room());
  cmn().AddSubscriber("clk_stoneheart", end, Room());
  cmn().AddSubscriber("clk_stoneheart_beg", beg, Room());
  cmn().AddSubscriber("clk_stoneheart_end", end, Room());
}

void rm_secondfloor::PlacePart(int n) {
  // Keeps the index n - 1 inside kParts and part_running_; other numbers are ignored.
  if (n < 1 || n > kHeartParts) return;
  const std::string e = PartElement(n);
  // A placed part takes no click; a second press while it moves places nothing twice.
  if (Done(e) || part_running_[n - 1]) return;
  part_running_[n - 1] = true;
  cmn().CallEventHandler(e + "_beg");
  // The wrench lies on the parts: the first click takes it, and the desk stays open.
  if (!Done("get_lvl2wrench")) Take("get_lvl2wrench");
  const HeartPart& p = kParts[n - 1];
  Keys(p.part, rt::Prop::Angle, {{0, 0, {p.angle_from}}, {0.3, 0, {p.angle_to}}});
  // The loose shadow is gone after 0.05 s and the placed one stays at 0 until 0.25 s, so no shadow
  // is drawn while the part is in between.
  Keys(p.loose_shadow, rt::Prop::Alpha, {{0, 0, {1}}, {0.05, 0, {0}}});
  Keys(p.placed_shadow, rt::Prop::Alpha, {{0, 0, {0}}, {0.25, 0, {0}}, {0.3, 0, {1}}});
  cmn().Lock(1);
  Snd("aud_clk_heartpart");
  // Of the four motions only this one carries the callback; none of the others runs longer than
  // its 0.3 s. The input comes back last, when the end picture is set.
  Keys(p.part, rt::Prop::Pos, {{0, 0, {p.from.x, p.from.y}}, {0.3, 0, {p.to.x, p.to.y}}}, Safe([this, n, e] {
         part_running_[n - 1] = false;
         cmn().SetEventDone(e);
         cmn().CallEventHandler(e + "_end");
         cmn().Lock(0);
       }));
}

void rm_secondfloor::clk_stoneheart() {
  // The done mark comes only after the 0.5 s fade, so join_running_ has to turn away a second
  // click until then.
  if (!Done("use_magicgluelibrarian") || Done("clk_stoneheart") || join_running_) return;
  join_running_ = true;
  cmn().CallEventHandler("clk_stoneheart_beg");
  cmn().Lock(1);
  Snd("aud_glueheart");
  // The five fades start together and last 0.5 s each, so one callback, hung on the parts, ends
  // the step for them all.
  auto fade_out = [this](const char* obj, rt::Callback done = {}) { Fade(obj, 1, 0, 0.5, std::move(done)); };
  fade_out("obj_librariandesk_heart_parts", Safe([this] {
             join_running_ = false;
             cmn().SetEventDone("clk_stoneheart");
             cmn().CallEventHandler("clk_stoneheart_end");
             cmn().Lock(0);
           }));
  fade_out(kGlueAnim);
  fade_out("obj_librariandesk_heart_shadows_2");
  Fade(kWholeHeart, 0, 1, 0.5);
  Fade(kHeartShadow, 0, 1, 0.5);
}

// ------------------------------------------------------------------------------ the magic glue

void rm_secondfloor::InitGlue() {
  // On the desk: the glue leaves the bar at the second of its two uses.
  AddHint("use_magicgluelibrarian", "use", kDesk, kDeskGate, kGluePlace, kGlue);
  // Asks for the other use, because its own is marked only after the animation. If the heart is
  // glued first, use_magicgluecompass is not done and the glue stays; the compass later finds
  // use_magicgluelibrarian done in inv1 and removes it. In the reverse order the glue goes here.
  auto inv2 = Safe([this] {
    if (Done("use_magicgluecompass")) RemoveItem(kGlue);
  });
  auto beg2 = Safe([this] { Del({kGluePlace}); });
  // Joining the heart deletes the glue animation, and then there is nothing to hold and no join
  // place to open. Otherwise the sequence is stopped before the frame is set, or it would run on
  // past it.
  auto end2 = Safe([this] {
    if (!Exists(kGlueAnim)) return;
    R().clock().StopSequence(kGlueAnim);
    O(kGlueAnim).SetAlpha(1).SetFrame(kGlueStopFrame);
    Input(kJoin, true);
  });
  cmn().AddSubscriber("use_magicgluelibrarian", beg2, Room());
  cmn().AddSubscriber("use_magicgluelibrarian", inv2);
  cmn().AddSubscriber("use_magicgluelibrarian", end2, Room());
  cmn().AddSubscriber("use_magicglue_inv2", inv2, Room());
  cmn().AddSubscriber("use_magicglue_beg2", beg2, Room());
  cmn().AddSubscriber("use_magicglue_end2", end2, Room());

  // In the broken compass, wherever the complex item is open.
  AddHint("use_magicgluecompass", "use", kCompassRoom, "inv_brokencompass", kTapePlace, kGlue);
  // Points the record at the complex item instead of this room, since the compass can be glued
  // elsewhere too.
  game().hint["use_magicgluecompass"].room = "int_complex_inv";
  auto inv1 = Safe([this] {
    if (Done("use_magicgluelibrarian")) RemoveItem(kGlue);
    if (!Done("get_arrow")) Alpha("inv_brokencompass_star_light", 0);
  });
  auto beg1 = Safe([this] { Del({kTapePlace}); });
  auto end1 = Safe([this] {
    Del({kTapeAnim});
    Alpha("spr_complex_brokencompass_tape", 1);
    // (-1, 64) is also the last key of the slide in GlueCompass, so the two must change together.
    if (Exists(kCompassHalf)) O(kCompassHalf).StopAnims().SetPos(-1, 64);
    // The arrow may be used before or after the glue. If it is already in, the compass itself
    // starts to take clicks; if not, the place that waits for the arrow is moved.
    if (Done("use_arrow")) {
      Input("spr_complex_brokencompass_compass", true);
    } else if (Exists("obj_complex_brokencompass_use_arrow")) {
      O("obj_complex_brokencompass_use_arrow").SetPos(9, -88);
    }
  });
  cmn().AddSubscriber("use_magicgluecompass", beg1, kCompassRoom);
  cmn().AddSubscriber("use_magicgluecompass", inv1);
  cmn().AddSubscriber("use_magicgluecompass", end1, kCompassRoom);
  cmn().AddSubscriber("use_magicglue_inv1", inv1, kCompassRoom);
  cmn().AddSubscriber("use_magicglue_beg1", beg1, kCompassRoom);
  cmn().AddSubscriber("use_magicglue_end1", end1, kCompassRoom);
}

void rm_secondfloor::use_magicglue() {
  // Inside the open broken compass nothing of a room takes the drop, so the compass is tried first.
  if (!glue_running_ && !Done("use_magicgluecompass") && Exists(kTapePlace) &&
      cmn().ObjIntersectCheck(kGlue, kTapePlace, kCompassRoom))
    return GlueCompass();
  const bool ready = HeartAssembled() && !Done("use_magicgluelibrarian") && !glue_running_;
  if (Dropped(kGlue, kDeskGate, kDesk, kGluePlace, ready) == DropAt::Place) GlueHeart();
}

void rm_secondfloor::GlueHeart() {
  // The flag is shared with GlueCompass, so neither use starts during the other. The removal rule
  // needs this: two uses under way at once would each find the other not done, and the glue would
  // stay in the bar.
  glue_running_ = true;
  cmn().CallEventHandler("use_magicglue_inv2");
  cmn().CallEventHandler("use_magicglue_beg2");
  cmn().Lock(1);
  Snd("aud_magicglue");
  Alpha(kGlueAnim, 1);
  Sequence(kGlueAnim, Safe([this] {
             glue_running_ = false;
             cmn().Lock(0);
             cmn().SetEventDone("use_magicgluelibrarian");
             cmn().CallEventHandler("use_magicglue_end2");
           }));
}

void rm_secondfloor::GlueCompass() {
  glue_running_ = true;
  cmn().CallEventHandler("use_magicglue_inv1", kCompassRoom);
  cmn().CallEventHandler("use_magicglue_beg1", kCompassRoom);
  cmn().Lock(1);
  Snd("assets/levels/level2/inv_complex/inv_brokencompass/audio/aud_magicglue2");
  Alpha(kTapeAnim, 1);
  // Two motions in a row under one lock: the animation, then a 1 s slide of the compass half from
  // (25, 99) to (-1, 64). The use is marked done only after the slide.
  Sequence(kTapeAnim, Safe([this] {
             Alpha(kTapeAnim, 0);
             Alpha("spr_complex_brokencompass_tape", 1);
             Keys(kCompassHalf, rt::Prop::Pos, {{0, 2, {25, 99}}, {1, 2, {-1, 64}}}, Safe([this] {
                    glue_running_ = false;
                    cmn().Lock(0);
                    cmn().SetEventDone("use_magicgluecompass");
                    cmn().CallEventHandler("use_magicglue_end1", kCompassRoom);
                  }));
           }));
}

// ------------------------------------------------------------------------------ the compass and the brush

void rm_secondfloor::InitUses() {
  AddHint("use_compass", "use", kCabinet, kCabinetGate, "obj_lvl2cabinet_use_compass", "inv_compass");
  AddUse(
      "use_compass", [this] { Del({"obj_lvl2cabinet_use_compass"}); },
      [this] {
        if (Exists("obj_lvl2cabinet_drawer_open")) O("obj_lvl2cabinet_drawer_open").SetAlpha(1).SetInput(true);
        Alpha("spr_secondfloor_cabinet_2", 1);
        Del({"anm_lvl2cabinet_touch_drawer", "anm_lvl2cabinet_use_compass", "spr_secondfloor_cabinet_1"});
      });
  AddHint("use_dusterbrush", "use", kBooks, kBooksGate, "obj_books_use_dusterbrush", "inv_dusterbrush");
  AddUse(
      "use_dusterbrush",
      [this] {
        Del({"obj_books_use_dusterbrush", "anm_books_touch_web"});
      },
      [this] {
        On("gho_secondfloor_oldbooks");
        Del({kBooksGate, "spr_secondfloor_books_web"});
      });
}

void rm_secondfloor::use_compass() {
  const char* place = "obj_lvl2cabinet_use_compass";
  if (Dropped("inv_compass", kCabinetGate, kCabinet, place, !Done("use_compass")) != DropAt::Place) return;
  // The body has to hand done on to its last motion, or the use would not be completed. The
  // compass fades in over 0.3 s and is held until 0.6 s; then the drawer animation takes over and
  // calls done at its end.
  UseAction("use_compass", "aud_compas", [this](rt::Callback done) {
    Keys("obj_lvl2cabinet_compas", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
           Alpha("anm_lvl2cabinet_touch_drawer", 0);
           Alpha("anm_lvl2cabinet_use_compass", 1);
           Sequence("anm_lvl2cabinet_use_compass", done);
         }));
  });
}

void rm_secondfloor::use_dusterbrush() {
  const char* place = "obj_books_use_dusterbrush";
  if (Dropped("inv_dusterbrush", kBooksGate, kBooks, place, !Done("use_dusterbrush")) != DropAt::Place) return;
  // The last callback leaves the close-up, whose gate the end of this use deletes.
  UseAction(
      "use_dusterbrush", "aud_dustbrush",
      [this](rt::Callback done) {
        Alpha("anm_books_use_dusterbrush", 1);
        Sequence("anm_books_use_dusterbrush", std::move(done));
      },
      [this] { CloseSubRoom(); });
}

// ------------------------------------------------------------------------------ touch places

void rm_secondfloor::touch_cabinet() {
  // Both the place and the animation given to Touch are deleted by the use_compass handlers, so
  // neither is there once the compass has opened the drawer.
  Touch("aud_xx_drawer", "obj_lvl2cabinet_use_compass", "anm_lvl2cabinet_touch_drawer");
}

void rm_secondfloor::touch_cobweb() { Touch("aud_xx_web", "obj_books_use_dusterbrush", "anm_books_touch_web"); }

}  // namespace game
