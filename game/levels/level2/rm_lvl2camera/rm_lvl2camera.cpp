/*
 * Connects the room's scene to its saved events: Bind gives scene names their methods, Init
 * subscribes handlers to events, and actions mark an event done and call its handlers. Those
 * handlers put the scene into its state after the event, so the same ones serve a live action and
 * a replay. The stranger's dialog is a chain of stages on one timer, and its closing event gives
 * the close-up gates their input. The bed puzzle is left to zz_bed, which gets its Init, Load and
 * close-up hooks from here.
 */
#include "game/levels/level2/rm_lvl2camera/rm_lvl2camera.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_lvl2camera/audio/";
constexpr const char* kMusic = "assets/levels/common/audio/audio2/aud_tarn8_22_mus";
constexpr const char* kGrid = "gzz_lvl2camera_grid";
constexpr const char* kWindow = "gzz_lvl2camera_window";
// Must stay equal to the gate name that bed.cpp puts into its hint record.
constexpr const char* kBed = "gzz_lvl2camera_bed";
constexpr const char* kBack = "obj_lvl2camera_back";
constexpr const char* kDialog = "obj_lvl2camera_dialog_stranger1";
constexpr const char* kHand = "obj_lvl2camera_dialog_stranger1_hand";
constexpr const char* kHead = "spr_lvl2camera_dialog_stranger1_head";
constexpr const char* kLipsync = "vid_lvl2camera_dialog_stranger1_lipsync_1";
constexpr const char* kDialogTimer = "tmr_lvl2camera_dialog_stranger1";
constexpr const char* kNeedle = "spr_lvl2camera_needlewithsleepingpotion";
constexpr const char* kVoice = "aud_ruby_1_voc";
constexpr int kStatuette = 4;

// What moves with the back while the view pans onto the stranger.
const char* const kPanned[] = {"obj_lvl2camera_gates", "spr_bonus_16", "obj_col_4"};

// gate is the scene object, label the name passed on both press and release, and zz the close-up's
// name, passed on release only.
struct Gate {
  const char* gate;
  const char* label;
  const char* zz;
};
const Gate kGates[] = {{kGrid, "lvl2camera_grid", "zz_grid"},
                       {kWindow, "lvl2camera_window", "zz_window"},
                       {kBed, "lvl2camera_bed", "zz_bed"}};

// The dialog's stages on its one timer: the phrase, the hand held out, the bar going, the end;
// and the end of a skip.
enum DialogStep { kPhrase = 1, kHandOut = 2, kBarOut = 3, kEnd = 4, kSkipEnd = 5 };
}  // namespace

rm_lvl2camera::rm_lvl2camera() : chapter_room(kRoom, kAudio) {}

// The strings are the names used on the scene's side, so a rename has to be made in both places.
// They need not equal the method's name: turn_note leads to turn_note_scene.
void rm_lvl2camera::Bind(rt::Bindings& b) {
  b.Add("get_loaf", &rm_lvl2camera::get_loaf);
  b.Add("get_feathers", &rm_lvl2camera::get_feathers);
  b.Add("get_glass", &rm_lvl2camera::get_glass);
  b.Add("get_cork", &rm_lvl2camera::get_cork);
  b.Add("get_securityguardsign2", &rm_lvl2camera::get_securityguardsign2);
  b.Add("get_lvl2screwdriver", &rm_lvl2camera::get_lvl2screwdriver);
  b.Add("get_needlewithsleepingpotion", &rm_lvl2camera::get_needlewithsleepingpotion);
  b.Add("get_collectable", &rm_lvl2camera::get_collectable);
  b.Add("use_sleepydart", &rm_lvl2camera::use_sleepydart);
  b.Add("use_file", &rm_lvl2camera::use_file);
  b.Add("use_bread", &rm_lvl2camera::use_bread);
  b.Add("use_glass", &rm_lvl2camera::use_glass);
  b.Add("use_chalk", &rm_lvl2camera::use_chalk);
  b.Add("clk_camerafirst", &rm_lvl2camera::clk_camerafirst);
  b.Add("clk_dressclothes", &rm_lvl2camera::clk_dressclothes);
  b.Add("skip_dlg_stranger1", &rm_lvl2camera::skip_dlg_stranger1);
  b.Add("touch_guardian", &rm_lvl2camera::touch_guardian);
  b.Add("touch_grid", &rm_lvl2camera::touch_grid);
  b.Add("touch_pillow", &rm_lvl2camera::touch_pillow);
  b.Add("touch_bedwall", &rm_lvl2camera::touch_bedwall);
  b.Add("turn_note", &rm_lvl2camera::turn_note_scene);
  b.Add("ChooseSymbol", &rm_lvl2camera::ChooseSymbol);
  b.Add("AnimFocusIn", &rm_lvl2camera::AnimFocusIn);
  b.Add("AnimFocusOut", &rm_lvl2camera::AnimFocusOut);
  b.Function("anm_bed_use_glass", "func_use_glass");
  b.Function("anm_bed_use_chalk", "func_use_chalk");
}

// The bed is the one puzzle reached this way; for another key the caller gets nullptr.
minigame_table* rm_lvl2camera::MiniGame(const std::string& key) { return key == bed::kZoom ? &zz_bed : nullptr; }

// ------------------------------------------------------------------------------ life

void rm_lvl2camera::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  // Without the subroom module no close-up hooks are set, and the rest of Init still runs.
  if (!sub) return;
  subroom_table& window = sub->Define("zz_window");
  window.Open = Safe([this] {
    if (!Done("use_bread")) cmn().PlayAudio("env", "assets/levels/common/audio/audio2/aud_birds_env");
  });
  // Puts the room's own ambience back after the birds. It tests the same event as Open, so once
  // use_bread is done neither hook touches the sound.
  window.PreClose = Safe([this] {
    if (Done("use_bread")) return;
    cmn().StopAllEnv(kEnv);
    cmn().PlayAudio("env", kEnv);
  });
  subroom_table& bed_zz = sub->Define("zz_bed");
  bed_zz.PreOpen = Safe([this] { zz_bed.PreOpen(); });
  bed_zz.Open = Safe([this] { zz_bed.Open(); });
  bed_zz.PreClose = Safe([this] { zz_bed.PreClose(); });
  bed_zz.Close = Safe([this] { cmn().HideNote(0); });
}

// The dialog, dressing and note states live in members, so they are cleared here before any
// handler can read them.
void rm_lvl2camera::Init() {
  dlg_lipsync.clear();
  dressing_ = false;
  dialog_stage_ = 0;
  dialog_ended_ = false;
  note_turning_ = false;
  Init_Subroom();
  zz_bed.Init_Bed();
  // The puzzle's win is one of the steps BedSpent asks for and may be the last, so the gate is
  // checked on it as well.
  cmn().AddSubscriber(bed::kElement, Safe([this] { HideBedGateWhenSpent(); }), Room());
  InitTakes();
  InitUses();
  InitClicks();
  // opn_lvl2camera calls this event on the first opening, after marking it done.
  cmn().AddSubscriber("beg_level2", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
}

void rm_lvl2camera::Load() {
  // Init has already run Init_Bed, which clears only the puzzle's passing state; the saved board
  // is checked and repaired here.
  zz_bed.Load();
  // A player who skipped chapter 1's tutorials sees none of chapter 2's.
  if (State().value("lvl1_tutor_skip", false)) {
    rt::Value& std_progress = State()["progress"]["std"];
    // Marks tutor_19 to tutor_23, five records, as done. Indexing by name adds a record the
    // profile does not hold yet.
    for (int n = 19; n <= 23; ++n) std_progress["tutor_" + std::to_string(n)]["done"] = 1;
  }
}

void rm_lvl2camera::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  if (cmn().IsCollectableAvailible(kStatuette)) MorphStatuette(kStatuette);
}

void rm_lvl2camera::Open() { opn_lvl2camera(); }

void rm_lvl2camera::opn_lvl2camera() {
  // Everything below belongs to the first opening; later ones return here.
  if (Done("beg_level2")) return;
  // Marked before the handlers are called, so a handler that asks for this event already finds it
  // done.
  cmn().SetEventDone("beg_level2");
  cmn().ShowBbt("lvl2camera_open");
  cmn().CallEventHandler("beg_level2");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().PlayAudio("mus", kMusic);
}

void rm_lvl2camera::get_collectable() { cmn().GetCollectable(kStatuette); }

// ------------------------------------------------------------------------------ the bed's gate

bool rm_lvl2camera::BedSpent() const {
  // Everything the bed close-up holds: its takes, the dressing, the pillow, the wall and its puzzle.
  for (const char* step : {"get_cork", "get_securityguardsign2", "get_lvl2screwdriver", "clk_dressclothes", "use_glass",
                           "use_chalk", bed::kElement})
    if (!Done(step)) return false;
  return true;
}

// The player chooses the order of the steps, so several handlers call this. Until the last of the
// seven steps is done the call changes nothing.
void rm_lvl2camera::HideBedGateWhenSpent() {
  if (BedSpent()) Off(kBed);
}

// ------------------------------------------------------------------------------ takes

void rm_lvl2camera::InitTakes() {
  // A take pairs a hint with its handlers: the first removes the object together with the shadow
  // and other pieces that belong to it, and the second, where there is one, does what follows.
  AddHint("get_loaf", "get", "zz_grid", kGrid, "spr_grid_loaf");
  AddTake(
      "get_loaf", "spr_grid_loaf",
      [this] {
        Del({"gfx_grid_loaf", "spr_grid_baguette_shadow", "spr_lvl2camera_grid_bread"});
      },
      {}, true);
  AddHint("get_feathers", "get", "zz_window", kWindow, "gfx_window_feathers");
  AddTake(
      "get_feathers", "spr_window_feathers",
      [this] {
        Del({"gfx_window_feathers", "spr_window_feather_3_shadow"});
        // Feathers and glass share the window's gate, so the second one taken deletes it. With the
        // glass taken first, its handler finds the feathers missing and leaves the gate, and this
        // line removes it later.
        if (Done("get_glass")) Del({kWindow});
      },
      [this] { Alpha("inv_cork_star_light", 1); });
  AddHint("get_glass", "get", "zz_window", kWindow, "gfx_window_glass");
  AddTake("get_glass", "spr_window_glass", [this] {
    Del({"gfx_window_glass", "spr_window_glass_shadow"});
    if (Done("get_feathers")) Del({kWindow});
  });
  AddHint("get_cork", "get", "zz_bed", kBed, "spr_bed_cork");
  AddTake(
      "get_cork", "spr_bed_cork",
      [this] {
        Del({"gfx_bed_cork", "spr_bed_cork_shadow", "spr_lvl2camera_bed_cork"});
        HideBedGateWhenSpent();
      },
      {}, true);
  AddHint("get_securityguardsign2", "get", "zz_bed", kBed, "spr_bed_securityguardsign2");
  AddTake(
      "get_securityguardsign2", "spr_bed_securityguardsign2",
      [this] {
        Del({"gfx_bed_securityguardsign2", "spr_bed_sign2_shadow", "spr_lvl2camera_bed_sign"});
      },
      [this] { MapTask(); });
  AddHint("get_lvl2screwdriver", "get", "zz_bed", kBed, "spr_bed_lvl2screwdriver");
  AddTake(
      "get_lvl2screwdriver", "spr_bed_lvl2screwdriver",
      [this] {
        Del({"gfx_bed_lvl2screwdriver", "spr_bed_screwdriver_shadow", "spr_lvl2camera_bed_screwdriver"});
        HideBedGateWhenSpent();
      },
      [this] { MapTask(); });

  // The needle the stranger holds out: its phases run under its own key for the replay too.
  AddHint("get_needlewithsleepingpotion", "get", "", "", kNeedle);
  const std::string needle = "get_needlewithsleepingpotion";
  // The three phases are each subscribed twice. Under the plain key they all run on one call,
  // while the live take calls _inv and _beg at once and _end only after the dialog has faded out.
  auto inv = Safe([this] {
    AddItem("inv_needlewithsleepingpotion", kNeedle);
    Alpha("inv_cork_star_light", 1);
  });
  auto beg = Safe([this] { Del({"anm_lvl2camera_needlewithsleepingpotion"}); });
  // Deleting the dialog belongs to the last phase; any sooner it would remove the picture that
  // dialog_stranger1_hide is still fading.
  auto end = Safe([this] { Del({kDialog}); });
  cmn().AddSubscriber(needle, inv);
  cmn().AddSubscriber(needle, beg, Room());
  cmn().AddSubscriber(needle, end, Room());
  cmn().AddSubscriber(needle + "_inv", inv);
  cmn().AddSubscriber(needle + "_beg", beg, Room());
  cmn().AddSubscriber(needle + "_end", end, Room());
}

void rm_lvl2camera::get_feathers() {
  // The close-up closes once both of its objects are taken, whichever came second; get_glass
  // mirrors this.
  if (Take("get_feathers") && Done("get_glass")) CloseSubRoom();
}

void rm_lvl2camera::get_glass() {
  if (Take("get_glass") && Done("get_feathers")) CloseSubRoom();
}

// The sign and the clothes are one action: whichever comes first brings the other and the
// dressing, which runs once.
void rm_lvl2camera::get_securityguardsign2() {
  if (!Take("get_securityguardsign2")) return;
  // With the clothes already clicked only the dressing is still due. Otherwise clk_dressclothes is
  // called to supply the missing half.
  if (Done("clk_dressclothes")) Dressing();
  else clk_dressclothes();
}

void rm_lvl2camera::get_lvl2screwdriver() {
  // The screwdriver closes the view only when the other six steps of BedSpent are already done.
  if (Take("get_lvl2screwdriver") && BedSpent()) CloseSubRoom();
}

void rm_lvl2camera::get_needlewithsleepingpotion() {
  const std::string needle = "get_needlewithsleepingpotion";
  // The event is marked below before the dialog starts to fade, so another press during the fade
  // ends here and adds no second item.
  if (Done(needle)) return;
  Alpha(kNeedle, 1);
  cmn().SetEventDone(needle);
  cmn().CallEventHandler(needle + "_inv");
  cmn().CallEventHandler(needle + "_beg");
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  dialog_stranger1_hide();
  State()["current_dialog"] = "";
}

// ------------------------------------------------------------------------------ the stranger's dialog

void rm_lvl2camera::AddPhases(const std::string& element, std::function<void()> beg, std::function<void()> end) {
  // Each handler is wrapped once and subscribed under two keys. A call of the plain key gets
  // beginning and end in one go; a live action calls _beg, plays its animation and then calls
  // _end.
  auto b = Safe(std::move(beg));
  auto e = Safe(std::move(end));
  cmn().AddSubscriber(element, b, Room());
  cmn().AddSubscriber(element, e, Room());
  cmn().AddSubscriber(element + "_beg", b, Room());
  cmn().AddSubscriber(element + "_end", e, Room());
}

// Run by the end phase of clk_camerafirst, so the gates get these handlers when the dialog is
// over, whether it was played, skipped or replayed.
void rm_lvl2camera::BindGates() {
  for (const Gate& g : kGates) {
    // A gate can already be gone, like the window's after both of its takes.
    if (!Exists(g.gate)) continue;
    // The names are copied into the handlers, which outlive this loop.
    const std::string label = g.label, zz = g.zz;
    O(g.gate).SetHandler(rt::InputEvent::Press,
                         SafeHandler([this, label](const rt::Pointer&) { cmn().GotoSubRoomMDown(label); }));
    O(g.gate).SetHandler(rt::InputEvent::Release,
                         SafeHandler([this, label, zz](const rt::Pointer&) { cmn().GotoSubRoomMUp(label, zz); }));
  }
}

void rm_lvl2camera::InitClicks() {
  AddHint("clk_camerafirst", "click", "", "", kWindow);
  AddPhases(
      "clk_camerafirst",
      [this] {
        Del({"obj_lvl2camera_clk_camerafirst"});
        // The dialog is attached to the room before the pan starts, so the back's scaling and
        // shift do not carry it along.
        if (Exists(kDialog)) O(kDialog).Attach(Room());
      },
      [this] {
        // Sets the complete end state without animation, so the scene comes out the same after a
        // full dialog, after a skip and when nothing was played. The hand accepts input from here
        // on.
        Del({kDialogTimer, "anm_lvl2camera_ruby", kLipsync});
        if (Exists(kHand)) O(kHand).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
        Alpha(kDialog, 1);
        Alpha(kHead, 1);
        BindGates();
      });
  AddHint("clk_dressclothes", "click", "zz_bed", kBed, "spr_bed_clothes");
  AddPhases(
      "clk_dressclothes", [this] { Del({"spr_lvl2camera_bed_clothes"}); },
      [this] {
        // The dressing can be the last step in the bed's close-up, so the gate is checked here
        // too.
        HideBedGateWhenSpent();
        Del({"spr_bed_clothes", "spr_bed_clothes_shadow", "spr_lvl2camera_bed_clothes", "vid_lvl2camera_dressing"});
      });
}

void rm_lvl2camera::clk_camerafirst() {
  if (Done("clk_camerafirst")) return;
  cmn().SetEventDone("clk_camerafirst");
  cmn().CallEventHandler("clk_camerafirst_beg");
  // Input stays off through the pan and the dialog; the kEnd stage turns it on again.
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  for (const char* o : kPanned)
    if (Exists(o)) O(o).Attach(kBack);
  // The view pans onto the stranger, then his picture fades in; from now on it takes the presses
  // of the whole screen.
  if (Exists(kDialog)) O(kDialog).SetFillsScreen(true);
  Keys(kBack, rt::Prop::Scale, {{0, 0, {1, 1}}, {1, 0, {1.5, 1.5}}});
  // Scale and shift run together for one second and the fade adds half a second, so the dialog
  // begins 1.5 seconds after the click.
  Keys(kBack, rt::Prop::X, {{0, 0, {0}}, {1, 0, {-524}}},
       Safe([this] { Fade(kDialog, 0, 1, 0.5, Safe([this] { dialog_stranger1_beg(); })); }));
}

void rm_lvl2camera::dialog_stranger1_beg() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsShow("lvl2camera", "stranger1", 1);
  for (const char* o : kPanned)
    if (Exists(o)) O(o).Attach(Room());
  // The pan is undone once the dialog's picture has faded in, so the back stands in its normal
  // place when that picture goes away.
  if (Exists(kBack)) O(kBack).StopAnims().SetScale(1, 1).SetX(0);
  // Set before the timer is started: without a timer object DialogTimer runs the following stages
  // on the spot, and a later assignment would turn the stage back.
  dialog_stage_ = kPhrase;
  // Left alone, the stages last 5, 3.1 and 0.5 seconds, so the dialog ends 8.6 seconds after this
  // call.
  DialogTimer(5, kHandOut);
  if (Exists(kLipsync)) {
    R().clock().VideoPlay(kLipsync);
    dlg_lipsync = kLipsync;
  }
  cmn().ShowDlgBbt("dlg_stranger1_phrase_1");
  cmn().PlayAudio("voc", kAudio + std::string(kVoice));
}

void rm_lvl2camera::DialogTimer(double seconds, int next_stage) {
  if (!Exists(kDialogTimer)) {
    // No timer: the next stage comes at once, so the interface is never left without input.
    DialogStage(next_stage);
    return;
  }
  // One timer carries the whole dialog. Stopping it and giving it a new OnEnd replaces the pending
  // stage, so no two stages are waiting on it at once.
  O(kDialogTimer)
      .TimerStop()
      .SetDuration(seconds)
      .OnEnd(Safe([this, next_stage] { DialogStage(next_stage); }))
      .TimerStart(seconds);
}

// Each stage books its successor: kHandOut leads to kBarOut and that to kEnd. kSkipEnd is reached
// only from the skip, and both endings meet in DialogEnd.
void rm_lvl2camera::DialogStage(int stage) {
  switch (stage) {
    case kHandOut:
      // As in dialog_stranger1_beg, the stage is stored before DialogTimer, which may already run
      // the later stages inside this call.
      dialog_stage_ = kHandOut;
      DialogTimer(3.1, kBarOut);
      Fade(kHand, 0, 1, 0.5);
      break;
    case kBarOut:
      dialog_stage_ = kBarOut;
      // From this stage on skip_dlg_stranger1 turns back, so the video's name is no longer needed.
      dlg_lipsync.clear();
      if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
      DialogTimer(0.5, kEnd);
      if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
      break;
    case kEnd:
      if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
      DialogEnd();
      break;
    case kSkipEnd:
      cmn().Lock(0);
      DialogEnd();
      break;
    default:
      break;
  }
}

void rm_lvl2camera::DialogEnd() {
  // The end phase deletes objects and sets the gates' handlers, so it is called once per Init,
  // whichever ending arrives first.
  if (dialog_ended_) return;
  dialog_ended_ = true;
  dialog_stage_ = kEnd;
  cmn().CallEventHandler("clk_camerafirst_end");
}

// The skip bar's button, while the phrase plays or the hand comes out.
void rm_lvl2camera::skip_dlg_stranger1() {
  if (dialog_stage_ != kPhrase && dialog_stage_ != kHandOut) return;
  // Leaves the two skippable stages at once, so a second press of the button is ignored.
  dialog_stage_ = kSkipEnd;
  DialogSkipBegin(dlg_lipsync, kDialogTimer);
  auto* impl = Mod<common_impl>("common_impl");
  // With the hand already fading in, the end just waits 0.5 seconds, the full length of that fade:
  // a skip 5.2 seconds into the dialog leaves about 0.3 of it to run. With the hand still
  // invisible, the other branch fades it in and the end of that fade finishes the skip.
  if (Exists(kHand) && O(kHand).Alpha() > 0) {
    if (impl) impl->CharacterDialogButtonsHide();
    DialogTimer(0.5, kSkipEnd);
  } else {
    if (Exists(kHand)) O(kHand).StopAnim(rt::Prop::Alpha);
    Fade(kHand, 0, 1, 0.5, Safe([this] { DialogStage(kSkipEnd); }));
    if (impl) impl->CharacterDialogButtonsHide();
  }
}

void rm_lvl2camera::dialog_stranger1_hide() {
  cmn().ShowBbt("lvl2camera_after_dlg_stranger");
  auto* ui = Mod<interface>("interface");
  // Input is off only while the picture fades and comes back in the callback, before the end phase
  // deletes the dialog.
  if (ui) ui->InterfaceSetInput(false);
  Fade(kDialog, 1, 0, 0.5, Safe([this] {
         if (auto* u = Mod<interface>("interface")) u->InterfaceSetInput(true);
         // This is the _end key alone; the item and the first phase were already handled when the
         // needle was taken.
         cmn().CallEventHandler("get_needlewithsleepingpotion_end");
       }));
}

}  // namespace game
