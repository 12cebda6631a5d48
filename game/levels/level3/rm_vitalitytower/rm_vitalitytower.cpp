/*
 * Runs the tower room at the end of chapter 3: it registers what each take, item use and opening
 * does to the scene, then answers the player's actions by raising those events. Init registers the
 * handlers and clears the visit's state, PreOpen prepares the look and the input lock, and Open
 * picks one way on: the outro once the story is won, otherwise the openings and perhaps the
 * battle. Progress lives in named events read through Done, so most methods begin by testing them.
 * Scott's dialog and the outro share dialog_ and outro_ with these methods, and the lens puzzle is
 * handed on to zz_smalltable.
 */
#include "game/levels/level3/rm_vitalitytower/rm_vitalitytower.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_vitalitytower/audio/";
constexpr const char* kFolder = "assets/levels/level3/rm_vitalitytower/";
// The room's gates to its close-ups. Hints point at them and the use methods accept a drop on
// them; once nothing is left to do behind a gate it is deleted or switched off.
constexpr const char* kPrince = "gzz_vitalitytower_prince";
constexpr const char* kTable = "gzz_vitalitytower_smalltable";
constexpr const char* kCup = "gzz_vitalitytower_memorycup";
constexpr const char* kDialog = "obj_vitalitytower_dialog_scott";
constexpr const char* kScott = "spr_vitalitytower_scott_1";
constexpr const char* kCupVideo = "vid_memorycup_use_jarwithwater";
}  // namespace

rm_vitalitytower::rm_vitalitytower() : chapter_room(kRoom, kAudio) {}

// Maps handler names to methods. The strings are the lookup keys, so renaming a method leaves its
// key as it was, and a changed key must also change wherever it is looked up. The last three
// entries carry a tumbler drag: start, movement and drop.
void rm_vitalitytower::Bind(rt::Bindings& b) {
  b.Add("get_spideramulet2", &rm_vitalitytower::get_spideramulet2);
  b.Add("get_nuts", &rm_vitalitytower::get_nuts);
  b.Add("get_lvl3lense", &rm_vitalitytower::get_lvl3lense);
  b.Add("get_crownamulet1", &rm_vitalitytower::get_crownamulet1);
  b.Add("get_silverspoon", &rm_vitalitytower::get_silverspoon);
  b.Add("use_fineamulet", &rm_vitalitytower::use_fineamulet);
  b.Add("use_livingwatercapsule", &rm_vitalitytower::use_livingwatercapsule);
  b.Add("use_hairpin", &rm_vitalitytower::use_hairpin);
  b.Add("use_jarwithwater", &rm_vitalitytower::use_jarwithwater);
  b.Add("touch_box", &rm_vitalitytower::touch_box);
  b.Add("touch_wire", &rm_vitalitytower::touch_wire);
  b.Add("skip_dlg_scott", &rm_vitalitytower::skip_dlg_scott);
  b.Add("StartDrag", &rm_vitalitytower::StartDrag);
  b.Add("OnDrag", &rm_vitalitytower::OnDrag);
  b.Add("DropTumbler", &rm_vitalitytower::DropTumbler);
}

// Gives out the puzzle for its own close-up key only; any other key yields null, which the caller
// has to expect.
minigame_table* rm_vitalitytower::MiniGame(const std::string& key) {
  return key == smalltable::kZoom ? &zz_smalltable : nullptr;
}

void rm_vitalitytower::StartDrag(const rt::Pointer& p) {
  // The tumbler's number is read from the dragged object's "n" with the bounds 1 to kTumblers.
  // When no value comes back, 0 is passed on, and the puzzle's StartDrag refuses it, so a badly
  // marked object starts no drag.
  zz_smalltable.StartDrag(rt::ReadInt(O(p.object).Data("n"), 1, smalltable::kTumblers).value_or(0));
}

// ------------------------------------------------------------------------------ life

void rm_vitalitytower::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  // Ties the puzzle to its close-up: the puzzle starts in Open if the hairpin has been used, and
  // PreClose lets go of a held tumbler and restores the drag mode before the view goes.
  subroom_table& table = sub->Define(smalltable::kZoom);
  table.PreOpen = Safe([this] { zz_smalltable.PreOpen(); });
  table.Open = Safe([this] { zz_smalltable.Open(); });
  table.PreClose = Safe([this] { zz_smalltable.PreClose(); });
  table.Close = Safe([this] { cmn().HideNote(0); });
}

void rm_vitalitytower::Init() {
  // State of one visit, not of the save: a dialog or outro cut short earlier must not leave its
  // stage behind, or Open would take the dialog for still running and the capsule would be
  // refused.
  dlg_lipsync.clear();
  dialog_ = Dialog::None;
  outro_ = false;
  Init_Subroom();
  zz_smalltable.Init_Smalltable();
  InitTakes();
  InitUses();
  InitOpenings();
  // The hairpin lies in the chapter's inventory scene; its drop is this room's.
  BindDrop("inv_hairpin", [this] { use_hairpin(); });
}

void rm_vitalitytower::Load() {
  zz_smalltable.Load();
  // A save made while Scott spoke still names his dialog; the replay goes on into the battle, so
  // the dialog is over and must not refuse every item use from now on.
  if (Done("opn_vitalitytowercapsule") && rt::Str(rt::At(State(), "current_dialog")) == kDialog) {
    R().trace().Warn("[ rm_vitalitytower ] the saved dialog with Scott had begun; cleared");
    State()["current_dialog"] = "";
  }
}

void rm_vitalitytower::PreOpen() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
  // With the story won, Open goes straight to the outro, so the room is darkened beforehand.
  if (StoryWon()) DarkFirstVisit();
  if (!Done("opn_vitalitytower")) cmn().Lock(1);
  // The same condition as in opn_vitalitytowercapsule. The lock set here holds the input until
  // Open runs that opening, which releases it; if the two conditions drift apart, the room can
  // stay locked. The first-visit lock above pairs with opn_vitalitytower in the same way.
  if (Done("get_livingwatercapsule") && !Done("opn_vitalitytowercapsule")) {
    cmn().Lock(1);
    Alpha(kScott, 1);
  }
}

void rm_vitalitytower::Open() {
  if (StoryWon()) {
    // The story is over: every entry replays the outro and leaves for the credits, and none of
    // the entry's one-shot steps may start beside it.
    cmn().Lock(0);
    PlayOutro(false);
    return;
  }
  // Each opening tests its own events and returns when it is not due, so all three can be called
  // on an ordinary entry.
  opn_vitalitytower();
  opn_vitalitytowercapsule();
  opn_vitalitytowerindisguise();
  // Back from the battle before its win (a complex item's click leads to the previous room): the
  // dialog that leads there is spent, so the way goes back into the battle.
  if (Done("opn_vitalitytowercapsule") && !Done("win_finale") && dialog_ == Dialog::None) {
    R().trace().Line("[ rm_vitalitytower ] the battle is not won yet; back into it");
    cmn().GotoRoom(kBattle);
  }
}

// ------------------------------------------------------------------------------ openings

void rm_vitalitytower::InitOpenings() {
  // Raised by opn_vitalitytower when its video ends. The task number is set here because
  // ShowGlobalTask follows right after the event and shows the current task.
  cmn().AddSubscriber("opn_vitalitytower", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTask);
                      }));
  // The inventory and map half of the step. The branch for the uncharged device runs once at most,
  // since it marks use_fishdevicecharge itself; the charged device goes in either case, and the
  // listed rooms are blocked on the map.
  auto inv = Safe([this] {
    if (!Done("use_fishdevicecharge")) {
      // The device never charged: the battle's gun needs no charge any more.
      cmn().SetEventDone("use_fishdevicecharge");
      cmn().SetEventDone("get_chargedfishdevice");
      RemoveItem("inv_fishdevice");
      RemoveItem("inv_fishdevicecharge");
    }
    RemoveItem("inv_chargedfishdevice");
    if (auto* map = Mod<MapRoomsApi>("int_map_impl"))
      for (const char* room : {"rm_wingswishstreet", "rm_agonianhome", "rm_infrontoftower", "rm_kingsroad",
                               "rm_sourceoflife", "rm_throneroom", "rm_advisorsoffice"})
        map->BlockRoom(room);
  });
  // The scene half: the dialog's objects go and Scott's still picture stays in the room.
  auto loc = Safe([this] {
    Del({kDialog, "vid_vitalitytower_dialog_scott_lipsync2"});
    Alpha(kScott, 1);
  });
  // Both halves are subscribed twice. In live play DialogStart raises the "_inv" name as the
  // dialog begins and DialogGone raises "_loc" after its picture has faded; the plain event name
  // covers the step as a whole. A change to either half therefore affects both routes.
  cmn().AddSubscriber("opn_vitalitytowercapsule", inv);
  cmn().AddSubscriber("opn_vitalitytowercapsule", loc, Room());
  cmn().AddSubscriber("opn_vitalitytowercapsule_inv", inv);
  cmn().AddSubscriber("opn_vitalitytowercapsule_loc", loc, Room());
  AddHint("opn_vitalitytowerindisguise", "click", "", "", "grm_vitalitytower_kingsroad");
  // The click has no work of its own: opn_vitalitytowerindisguise marks the event done when the
  // room opens.
  AddClick("opn_vitalitytowerindisguise", [] {});
}

void rm_vitalitytower::opn_vitalitytower() {
  if (Done("opn_vitalitytower")) return;
  // Marked before the video: a save made while it plays does not show it again.
  cmn().SetEventDone("opn_vitalitytower");
  cmn().Lock(0);
  cmn().PlayFullscreenVideo(std::string(kFolder) + "vid_3lvl_talk", Safe([this] {
                              cmn().ShowBbt("vitalitytower_open");
                              cmn().CallEventHandler("opn_vitalitytower");
                              if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
                              cmn().PlayAudio("mus", "assets/levels/common/audio/audio3/aud_tarn8_21_mus");
                            }),
                            std::string(kAudio) + "aud_3lvl_talk_mus", std::string(kAudio) + "aud_3lvl_talk_voc");
}

void rm_vitalitytower::opn_vitalitytowercapsule() {
  // Due once the capsule is held, and only once: the event is marked below before the dialog
  // starts. If the game is left in mid-dialog after that was saved, the next entry skips the
  // dialog and Open leads into the battle.
  if (!Done("get_livingwatercapsule") || Done("opn_vitalitytowercapsule")) return;
  cmn().Lock(0);
  cmn().SetEventDone("opn_vitalitytowercapsule");
  dialog_ = Dialog::Line1;
  // Input to the interface stays off for the whole dialog; DialogGone turns it on again, or
  // skip_dlg_scott when the player skips.
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  cmn().PlayAudio("mus", "assets/levels/common/audio/aud_shop");
  if (Exists(kDialog)) O(kDialog).Attach(Room()).SetVisible(true).SetActive(true);
  // The first line waits for the half-second fade. A skip during the fade moves dialog_ to
  // Closing, and DialogStart then returns at its first test instead of speaking over the closing
  // dialog.
  Fade(kDialog, 0, 1, 0.5, Safe([this] { DialogStart(); }));
}

void rm_vitalitytower::opn_vitalitytowerindisguise() {
  // Comes once, on the first entry after win_disguise.
  if (!Done("win_disguise") || Done("opn_vitalitytowerindisguise")) return;
  cmn().Lock(0);
  cmn().SetEventDone("opn_vitalitytowerindisguise");
  cmn().ShowBbt("vitalitytower_in_disguise");
}

// ------------------------------------------------------------------------------ takes

void rm_vitalitytower::SmallTableSpent() {
  if (!Done("get_nuts") || !Done("get_lvl3lense")) return;
  // The gate is switched off and made invisible but stays in the scene, unlike the memory cup's
  // gate, which is deleted.
  if (Exists(kTable)) O(kTable).SetActive(false).SetAlpha(0);
}

// Registers the scene changes of each take. The small table's two takes both call SmallTableSpent
// and the cup's two takes test each other, so the order in which the player collects a pair makes
// no difference: the second one retires the gate.
void rm_vitalitytower::InitTakes() {
  AddHint("get_spideramulet2", "get", "zz_prince", kPrince, "spr_prince_spideramulet2");
  AddTake(
      "get_spideramulet2", "spr_prince_spideramulet2",
      [this] {
        Del({"gfx_prince_spideramulet2", "spr_prince_spideramulet2_sh"});
      },
      [this] { Alpha("inv_lvl3chest_star_light", 1); });
  AddHint("get_nuts", "get", "zz_smalltable", kTable, "spr_smalltable_nuts");
  AddTake("get_nuts", "spr_smalltable_nuts", [this] {
    Del({"gfx_smalltable_nuts", "spr_smalltable_nuts_sh", "spr_vitalitytower_table_nuts"});
    SmallTableSpent();
  });
  AddHint("get_lvl3lense", "get", "zz_smalltable", kTable, "spr_smalltable_lvl3lense");
  AddTake(
      "get_lvl3lense", "spr_smalltable_lvl3lense",
      [this] {
        Del({"gfx_smalltable_lvl3lense", "spr_vitalitytower_table_lense"});
        SmallTableSpent();
      },
      [this] { Alpha("inv_brokenglasses_star_light", 1); });
  AddHint("get_crownamulet1", "get", "zz_memorycup", kCup, "spr_memorycup_crownamulet1");
  AddTake("get_crownamulet1", "spr_memorycup_crownamulet1", [this] {
    Del({"gfx_memorycup_crownamulet1", "spr_memorycup_crownamulet1_sh"});
    if (Done("get_silverspoon")) Del({kCup});
  });
  AddHint("get_silverspoon", "get", "zz_memorycup", kCup, "spr_memorycup_silverspoon");
  AddTake(
      "get_silverspoon", "spr_memorycup_silverspoon",
      [this] {
        Del({"gfx_memorycup_silverspoon", "spr_memorycup_silverspoon_sh"});
        if (Done("get_crownamulet1")) Del({kCup});
      },
      [this] { Alpha("inv_iteminrivermud_star_light", 1); });
}

// The nuts and the lens are the small table's last takes: whichever comes second closes it.
void rm_vitalitytower::get_nuts() {
  // Take must stand first. With the operands swapped, && would stop at a missing lens and the nuts
  // could not be taken before it. Nuts first: Take succeeds, get_lvl3lense is not done, the
  // close-up stays open; the lens then closes it. The other paired takes follow the same pattern.
  if (Take("get_nuts") && Done("get_lvl3lense")) CloseSubRoom();
}

void rm_vitalitytower::get_lvl3lense() {
  if (Take("get_lvl3lense") && Done("get_nuts")) CloseSubRoom();
}

void rm_vitalitytower::get_crownamulet1() {
  if (Take("get_crownamulet1") && Done("get_silverspoon")) CloseSubRoom();
}

void rm_vitalitytower::get_silverspoon() {
  if (Take("get_silverspoon") && Done("get_crownamulet1")) CloseSubRoom();
}

// ------------------------------------------------------------------------------ uses

void rm_vitalitytower::InitUses() {
  AddHint("use_fineamulet", "use", "zz_prince", kPrince, "obj_prince_use_fineamulet", "inv_fineamulet");
  // In these registrations the first function removes the place the item is dropped on, and the
  // last one sets the finished look and clears the objects of the animation.
  AddUse(
      "use_fineamulet", [this] { Del({"obj_prince_use_fineamulet"}); },
      [this] {
        // The capsule's place takes input only from here on, which fixes the order at the prince:
        // fine amulet first, then the capsule.
        Input("obj_prince_use_livingwatercapsule", true);
        Del({"spr_prince_glass", "anm_prince_use_fineamulet"});
      });
  AddHint("use_livingwatercapsule", "use", "zz_prince", kPrince, "obj_prince_use_livingwatercapsule",
          "inv_livingwatercapsule");
  AddUse(
      "use_livingwatercapsule", [this] { Del({"obj_prince_use_livingwatercapsule"}); },
      [this] {
        // The cast gives null both for an absent module and for one of another type, so the
        // chapter is marked as over only where that is possible. In live play OutroEnded raises
        // the end of this step, after the video.
        auto* chapter = dynamic_cast<ChapterInProgress*>(R().modules().Get("level3"));
        if (chapter) chapter->in_progress = false;
        Del({kPrince});
      });
  AddHint("use_hairpin", "use", "zz_smalltable", kTable, "obj_smalltable_use_hairpin", "inv_hairpin");
  AddUse(
      "use_hairpin",
      [this] {
        Del({"obj_smalltable_use_hairpin", "anm_smalltable_touch_box"});
      },
      [this] {
        // Opens the puzzle to input and gives the picture, lamp and tumblers the full opacity that
        // use_hairpin fades them to, so the end state does not depend on the fades having run.
        Input("obj_smalltable_game", true);
        for (const char* o : {"obj_smalltable_picrure", "anm_smalltable_lamp", "obj_smalltable_game_tumblers",
                              "spr_vitalitytower_table_chest_open"})
          Alpha(o, 1);
        Del({"anm_smalltable_use_hairpin", "spr_vitalitytower_table_chest_closed"});
      });
  // The hairpin's middle phase: the lid comes off and the lamp lights.
  auto mid = Safe([this] {
    Alpha("obj_smalltable_boxcover", 1);
    if (Exists("anm_smalltable_lamp")) R().clock().PlaySequence("anm_smalltable_lamp", "", true);
  });
  // The same function serves two names: use_hairpin raises "_mid" when the hairpin's animation
  // ends, and the plain name covers the whole step.
  cmn().AddSubscriber("use_hairpin", mid, Room());
  cmn().AddSubscriber("use_hairpin_mid", mid, Room());
  AddHint("use_jarwithwater", "use", "zz_memorycup", kCup, "obj_memorycup_use_jarwithwater", "inv_jarwithwater");
  AddUse(
      "use_jarwithwater", [this] { Del({"obj_memorycup_use_jarwithwater"}); },
      [this] {
        // The amulet and the spoon become takeable only once the water is gone, so the jar always
        // precedes both takes.
        Input("spr_memorycup_crownamulet1", true);
        Input("spr_memorycup_silverspoon", true);
        Del({"spr_memorycup_water", kCupVideo, "anm_memorycup_water"});
      });
}

void rm_vitalitytower::use_fineamulet() {
  if (Dropped("inv_fineamulet", kPrince, "zz_prince", "obj_prince_use_fineamulet", !Done("use_fineamulet")) !=
      DropAt::Place)
    return;
  UseAction("use_fineamulet", "aud_fineamulet", [this](rt::Callback done) {
    // The amulet's picture appears within 0.3 s and holds until 0.6 s; only then do its animation
    // and the fading of the glass start. The glass fades from its present alpha, so it does not
    // jump. done goes to the sequence, the last part to finish.
    Keys("spr_prince_amulet", rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this, done] {
           Alpha("anm_prince_use_fineamulet", 1);
           Fade("spr_prince_glass", O("spr_prince_glass").Alpha(), 0, 0.5);
           Sequence("anm_prince_use_fineamulet", done);
         }));
  });
}

void rm_vitalitytower::use_hairpin() {
  if (Dropped("inv_hairpin", kTable, "zz_smalltable", "obj_smalltable_use_hairpin", !Done("use_hairpin")) !=
      DropAt::Place)
    return;
  UseAction(
      "use_hairpin", "aud_harpintochest",
      [this](rt::Callback done) {
        Alpha("anm_smalltable_use_hairpin", 1);
        // The handler for the lid and lamp must run before the fades, because the lamp fades in
        // while already playing. The fades all last 0.3 s, so hanging done on one of them is
        // enough to end the step after all.
        Sequence("anm_smalltable_use_hairpin", Safe([this, done] {
                   cmn().CallEventHandler("use_hairpin_mid");
                   Fade("anm_smalltable_use_hairpin", 1, 0, 0.3);
                   Fade("obj_smalltable_picrure", 0, 1, 0.3);
                   Fade("obj_smalltable_game_tumblers", 0, 1, 0.3);
                   Fade("anm_smalltable_lamp", 0, 1, 0.3, done);
                 }));
      },
      [this] {
        // The puzzle starts at once in the open close-up.
        cmn().MiniGameShow();
        // The puzzle's own Open did nothing when this close-up opened, as the hairpin was not yet
        // used, so its two starting steps, showing the controls and switching the drag mode, are
        // made here.
        R().device().drag_mode = "none";
      });
}

void rm_vitalitytower::use_jarwithwater() {
  if (Dropped("inv_jarwithwater", kCup, "zz_memorycup", "obj_memorycup_use_jarwithwater", !Done("use_jarwithwater")) !=
      DropAt::Place)
    return;
  UseAction("use_jarwithwater", "aud_jarwithwater", [this](rt::Callback done) {
    if (Exists(kCupVideo)) O(kCupVideo).Attach("zz_memorycup").SetAlpha(1);
    PlayVideo(kCupVideo, Safe([this, done] {
                // The lock is lifted for the flashback and set again when it returns, so no click
                // gets in while the water fades. done is called after that fade, not after the
                // cutscene.
                cmn().Lock(0);
                cmn().PlayCutScene(
                    "flashback2", std::string(kFolder) + "cs/anm_cs2", {0, 4.7, 10.9, 19}, Safe([this, done] {
                      cmn().Lock(1);
                      Del({kCupVideo});
                      Fade("spr_memorycup_water", 1, 0, 0.5, done);
                    }),
                    "assets/levels/common/audio/aud_tarn8_17_mus", std::string(kAudio) + "aud_flashback_2_voc", 0);
              }));
  });
}

void rm_vitalitytower::use_livingwatercapsule() {
  const char* place = "obj_prince_use_livingwatercapsule";
  // Needs the amulet in place, and refuses a second capsule both after the win and while the outro
  // plays.
  const bool ready = Done("use_fineamulet") && !StoryWon() && !outro_;
  if (Dropped("inv_livingwatercapsule", kPrince, "zz_prince", place, ready) != DropAt::Place) return;
  // No animation of its own: the outro is the step's end.
  outro_ = true;
  // This step does not go through UseAction, so its events are raised by hand and in order:
  // inventory, beginning, then the mark as done. The end follows from OutroEnded. The mark comes
  // before the video, so from here StoryWon is true and a later entry replays the outro.
  cmn().CallEventHandler("use_livingwatercapsule_inv");
  cmn().CallEventHandler("use_livingwatercapsule_beg");
  cmn().Lock(0);
  cmn().SetEventDone("use_livingwatercapsule");
  CloseSubRoom();
  PlayOutro(true);
}

// ------------------------------------------------------------------------------ touches

void rm_vitalitytower::touch_box() {
  // Using the hairpin deletes both the touched object and this animation, so the box can be tried
  // only while it is locked.
  Touch("aud_xx_lilchest", "obj_smalltable_use_hairpin", "anm_smalltable_touch_box");
}

void rm_vitalitytower::touch_wire() {
  Touch("aud_xx_bugamulet", "obj_prince_use_lvl3nippers", "anm_prince_touch_scarab");
}

}  // namespace game
