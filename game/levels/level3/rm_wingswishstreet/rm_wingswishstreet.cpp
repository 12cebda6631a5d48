/*
 * Drives the start street's chapter opening, ruby's dialog, the take of the first picture fragment
 * and the unlocking of the close-up gates. Init registers the subscribers; the entry, click and
 * take methods then mark an event done and fire its key, so the scene changes sit in the
 * subscribers rather than in the methods. The dialog is a chain of fades and waits on one timer,
 * with dialog_ as the shared state: every step checks it first, so a skip can cut in at any point
 * without a later step running too. Normal end and skip both finish in AfterDialog.
 */
#include "game/levels/level3/rm_wingswishstreet/rm_wingswishstreet.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kFirstClick = "obj_wingswishstreet_clk_wingswishstreetfirst";
constexpr const char* kHand = "obj_wingswishstreet_dialog_ruby1_hand";
constexpr const char* kFace = "spr_wingswishstreet_dialog_ruby1_face";
constexpr const char* kFragment = "spr_wingswishstreet_picturefragment1";
constexpr const char* kLipsync = "vid_wingswishstreet_dialog_ruby1_lipsync1";
// One timer serves every wait of the dialog, so starting a new wait replaces the one still
// pending.
constexpr const char* kDialogTimer = "tmr_wingswishstreet_dialog_ruby1_timer";
constexpr const char* kGirls = "obj_wingswishstreet_girls_bbt";
constexpr const char* kVoice = "aud_ruby_4_voc";
// Task 0 is set when the chapter begins, task 10 by the first click's handlers.
constexpr int kGlobalTaskStart = 0;
constexpr int kGlobalTaskStreet = 10;

// Pairs a gate object in the street with the close-up it opens.
struct Gate {
  const char* gate;
  const char* zz;
};
const Gate kGates[] = {{"gzz_wingswishstreet_stormgrate", "zz_stormgrate"},
                       {"gzz_wingswishstreet_bench", "zz_bench"},
                       {"gzz_wingswishstreet_wallwithvines", "zz_wallwithvines"},
                       {"gzz_wingswishstreet_statueundercover", "zz_statueundercover"}};
}  // namespace

rm_wingswishstreet::rm_wingswishstreet() : chapter_room(kRoom, kAudio) {}

// Ties the entry names to the methods; a renamed method must keep its string here. The four
// cornucopia clicks are separate entries because each forwards its own number to
// clk_cornucopiaclick.
void rm_wingswishstreet::Bind(rt::Bindings& b) {
  b.Add("clk_wingswishstreetfirst", &rm_wingswishstreet::clk_wingswishstreetfirst);
  b.Add("skip_dlg_ruby1", &rm_wingswishstreet::skip_dlg_ruby1);
  b.Add("get_picturefragment1", &rm_wingswishstreet::get_picturefragment1);
  b.Add("get_grindingstone", &rm_wingswishstreet::get_grindingstone);
  b.Add("get_crowbar", &rm_wingswishstreet::get_crowbar);
  b.Add("touch_stormgrate", &rm_wingswishstreet::touch_stormgrate);
  b.Add("use_boxwrench", &rm_wingswishstreet::use_boxwrench);
  b.Add("use_lvl3stick1", &rm_wingswishstreet::use_lvl3stick1);
  b.Add("use_jarontape", &rm_wingswishstreet::use_jarontape);
  b.Add("use_ironpipes", &rm_wingswishstreet::use_ironpipes);
  b.Add("use_crowbar", &rm_wingswishstreet::use_crowbar);
  b.Add("use_cornucopia", &rm_wingswishstreet::use_cornucopia);
  b.Add("use_lvl3necklace", &rm_wingswishstreet::use_lvl3necklace);
  b.Add("use_moonsickle", &rm_wingswishstreet::use_moonsickle);
  b.Add("use_sharpknife", &rm_wingswishstreet::use_sharpknife);
  b.Add("clk_cornucopiaclick1", &rm_wingswishstreet::clk_cornucopiaclick1);
  b.Add("clk_cornucopiaclick2", &rm_wingswishstreet::clk_cornucopiaclick2);
  b.Add("clk_cornucopiaclick3", &rm_wingswishstreet::clk_cornucopiaclick3);
  b.Add("clk_cornucopiaclick4", &rm_wingswishstreet::clk_cornucopiaclick4);
  b.Add("get_cornucopia", &rm_wingswishstreet::get_cornucopia);
  b.Add("get_picturefragment44", &rm_wingswishstreet::get_picturefragment44);
  b.Add("get_spideramulet1", &rm_wingswishstreet::get_spideramulet1);
  b.Add("get_oldglasscutter", &rm_wingswishstreet::get_oldglasscutter);
  b.Add("touch_flower", &rm_wingswishstreet::touch_flower);
  b.Add("touch_statue_cover", &rm_wingswishstreet::touch_statue_cover);
  b.Add("touch_statue_hand", &rm_wingswishstreet::touch_statue_hand);
  b.Add("ChoseStone", &rm_wingswishstreet::ChoseStone);
  b.Add("DropStone", &rm_wingswishstreet::DropStone);
  b.Add("ShowHint", &rm_wingswishstreet::ShowHint);
}

// Returns the one puzzle of this room, or null for any other key. The table is a member of the
// room, so the caller must not delete it or keep it longer than the room.
minigame_table* rm_wingswishstreet::MiniGame(const std::string& key) {
  return key == statueundercover::kZoom ? &zz_statueundercover : nullptr;
}

// ------------------------------------------------------------------------------ life

void rm_wingswishstreet::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& statue = sub->Define("zz_statueundercover");
  // The room holds no puzzle logic of its own for this close-up; its hooks only pass the calls on.
  statue.PreOpen = Safe([this] { zz_statueundercover.PreOpen(); });
  statue.Open = Safe([this] { zz_statueundercover.Open(); });
  statue.PreClose = Safe([this] { zz_statueundercover.PreClose(); });
  subroom_table& bench = sub->Define("zz_bench");
  bench.Close = Safe([this] { cmn().HideNote(0); });
}

void rm_wingswishstreet::Init() {
  dlg_lipsync.clear();
  // With dialog_ back at None, a leftover DialogGive or DialogEnd, or a skip pressed outside the
  // dialog, returns at its guard.
  dialog_ = Dialog::None;
  fruit_moving_ = false;
  Init_Subroom();
  zz_statueundercover.Init_Statueundercover();
  InitStreet();
  InitStormgrate();
  InitBench();
  InitStatue();
}

void rm_wingswishstreet::Load() {
  zz_statueundercover.Load();
  // A player who skipped chapter 1's tutorials sees none of chapter 3's.
  if (State().value("lvl1_tutor_skip", false)) {
    rt::Value& std_progress = State()["progress"]["std"];
    // Marks tutor_24, tutor_25 and tutor_26 as done in the saved progress.
    for (int n = 24; n <= 26; ++n) std_progress["tutor_" + std::to_string(n)]["done"] = 1;
  }
}

void rm_wingswishstreet::PreOpen() {
  opn_wingswishstreet();
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv);
}

// Runs once per profile: the event is marked done before its handlers fire, and later entries
// return at the first line. The music started here therefore belongs to the first entry, while
// PreOpen starts the ambience on each one.
void rm_wingswishstreet::opn_wingswishstreet() {
  if (Done("beg_level3")) return;
  cmn().SetEventDone("beg_level3");
  cmn().CallEventHandler("beg_level3");
  cmn().PlayAudio("mus", kMusic);
  cmn().ShowBbt("wingswishstreet_open");
}

// ------------------------------------------------------------------------------ the street's steps

void rm_wingswishstreet::InitStreet() {
  cmn().AddSubscriber("beg_level3", Safe([this] {
                        MapOpen();
                        if (auto* impl = Mod<interface_impl>("interface_impl"))
                          impl->SetCurrentGlobalTask(kGlobalTaskStart);
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->InventoryComplexItemAdd("inv_fishdevice", "");
                        for (const char* item : {"inv_lvl3medal", "inv_boxwrench", "inv_lvl3necklace"})
                          AddItem(item, "");
                      }));

  // The first click: ruby comes in; at the dialog's end the gates work and she holds out the
  // fragment. Its phases run under its own key for the replay too.
  const std::string first = "clk_wingswishstreetfirst";
  // Runs twice in a live dialog, first under "_beg" at the click and again under the plain key
  // from AfterDialog, so it has to bear repetition.
  auto beg = Safe([this] {
    Del({kFirstClick});
    if (Exists(kDialog)) O(kDialog).Attach(Room());
  });
  auto end = Safe([this] {
    Del({kDialogTimer, kLipsync});
    // The fade is stopped before alpha is set, otherwise one still running would go on changing
    // the value. From here the hand takes input and the fragment can be picked up.
    if (Exists(kHand)) O(kHand).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
    Alpha(kDialog, 1);
    Alpha(kFace, 1);
    if (Exists(kGirls))
      O(kGirls).SetHandler(rt::InputEvent::Release,
                           SafeHandler([this](const rt::Pointer&) { cmn().ShowBbt("wingswishstreet_girls"); }));
    // The gates get their handlers only here, so they stay dead until the dialog's end phase has
    // run.
    BindGates();
  });
  auto task = Safe([this] {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(kGlobalTaskStreet);
  });
  cmn().AddSubscriber(first, beg, Room());
  cmn().AddSubscriber(first, end, Room());
  cmn().AddSubscriber(first, task);
  cmn().AddSubscriber(first + "_beg", beg, Room());
  cmn().AddSubscriber(first + "_end", end, Room());
  cmn().AddSubscriber(first + "_task", task);

  // The fragment from ruby's hand.
  AddHint("get_picturefragment1", "get", "", "", kFragment);
  const std::string fragment = "get_picturefragment1";
  // A live take fires "_inv", "_mid" and "_end" one by one and not the plain key, so the item is
  // added once. The plain key carries all three phases together.
  auto inv = Safe([this] {
    AddItem("inv_picturefragment", kFragment, Safe([this] { cmn().GetMultyObject("picturefragment", 4); }));
  });
  auto mid = Safe([this] { Del({"anm_wingswishstreet_picture"}); });
  auto gone = Safe([this] { Del({kDialog}); });
  cmn().AddSubscriber(fragment, inv);
  cmn().AddSubscriber(fragment, mid, Room());
  cmn().AddSubscriber(fragment, gone, Room());
  cmn().AddSubscriber(fragment + "_inv", inv);
  cmn().AddSubscriber(fragment + "_mid", mid, Room());
  cmn().AddSubscriber(fragment + "_end", gone, Room());
}

// Gives each gate that still exists its press and release handlers; a gate already removed is
// passed over.
void rm_wingswishstreet::BindGates() {
  for (const Gate& g : kGates) {
    if (!Exists(g.gate)) continue;
    // Cuts the four characters "gzz_": "gzz_wingswishstreet_bench" gives the label
    // "wingswishstreet_bench". The handlers capture label and zz by value because they outlive
    // this loop.
    const std::string label = std::string(g.gate).substr(4), zz = g.zz;
    O(g.gate).SetHandler(rt::InputEvent::Press,
                         SafeHandler([this, label](const rt::Pointer&) { cmn().GotoSubRoomMDown(label); }));
    O(g.gate).SetHandler(rt::InputEvent::Release,
                         SafeHandler([this, label, zz](const rt::Pointer&) { cmn().GotoSubRoomMUp(label, zz); }));
  }
}

void rm_wingswishstreet::clk_wingswishstreetfirst() {
  if (Done("clk_wingswishstreetfirst")) return;
  // Marked done at the click, before the dialog has played, so a second click cannot start it
  // again.
  cmn().SetEventDone("clk_wingswishstreetfirst");
  cmn().CallEventHandler("clk_wingswishstreetfirst_beg");
  cmn().CallEventHandler("clk_wingswishstreetfirst_task");
  // The interface stays without input through the phrase; DialogEnd gives it back.
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  dialog_ = Dialog::Phrase;
  Fade(kDialog, 0, 1, 0.5, Safe([this] { dialog_ruby1_beg(); }));
}

// Runs `next` once `seconds` are over on the dialog's timer; without the timer at once, so the
// interface is never left without input.
void rm_wingswishstreet::DialogTimer(double seconds, std::function<void()> next) {
  if (!Exists(kDialogTimer)) {
    next();
    return;
  }
  // The timer is stopped before it gets its new duration and callback, so a wait under way cannot
  // fire the old step.
  O(kDialogTimer).TimerStop().SetDuration(seconds).OnEnd(Safe(std::move(next))).TimerStart(seconds);
}

void rm_wingswishstreet::dialog_ruby1_beg() {
  // A skip during the fade-in has already ended the dialog.
  if (dialog_ != Dialog::Phrase) return;
  // While she speaks her view covers the street; holding out the fragment afterwards it covers
  // nothing.
  if (Exists(kDialog)) O(kDialog).SetInputRect({-512, -384, 1024, 768});
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsShow("wingswishstreet", "ruby1", 1);
  dlg_lipsync = kLipsync;
  cmn().ShowDlgBbt("dlg_ruby1_phrase_1");
  cmn().PlayAudio("voc", kAudio + std::string(kVoice));
  // The wait of 9 seconds, not the end of the voice or the video, moves the dialog on to the give.
  DialogTimer(9, [this] { DialogGive(); });
  if (Exists(kLipsync)) R().clock().VideoPlay(kLipsync);
}

void rm_wingswishstreet::DialogGive() {
  if (dialog_ != Dialog::Phrase) return;
  // Must be set before DialogTimer: without a timer object DialogEnd runs at once, and its guard
  // lets only Give through.
  dialog_ = Dialog::Give;
  DialogTimer(0.5, [this] { DialogEnd(); });
  Fade(kHand, 0, 1, 0.5);
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
}

void rm_wingswishstreet::DialogEnd() {
  if (dialog_ != Dialog::Give) return;
  dlg_lipsync.clear();
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  AfterDialog();
}

// The dialog's end and the skip's end meet here; exactly one of them runs it.
void rm_wingswishstreet::AfterDialog() {
  if (dialog_ == Dialog::Ended) return;
  dialog_ = Dialog::Ended;
  if (Exists(kDialog)) O(kDialog).SetInputRect({});
  cmn().CallEventHandler("clk_wingswishstreetfirst");
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
}

// Ends the dialog early from either phase. A second press finds dialog_ at None and returns, and
// so does a fade-in callback that arrives late.
void rm_wingswishstreet::skip_dlg_ruby1() {
  if (dialog_ != Dialog::Phrase && dialog_ != Dialog::Give) return;
  dialog_ = Dialog::None;  // the skip runs; neither the give nor the dialog's end may follow
  DialogSkipBegin(dlg_lipsync, kDialogTimer);
  auto* impl = Mod<common_impl>("common_impl");
  auto skip_end = [this] {
    cmn().Lock(0);
    AfterDialog();
  };
  // The group itself may still be fading in: it stands whole from here on.
  Alpha(kDialog, 1);
  // A hand already partly visible is in its give fade, so that fade is left to finish: the skip
  // waits 0.5 seconds, the fade's full length, on the same timer, which also drops the pending
  // DialogEnd. A hand still at 0 has to be faded in first, and the end then hangs on that fade.
  if (Exists(kHand) && O(kHand).Alpha() > 0) {
    if (impl) impl->CharacterDialogButtonsHide();
    DialogTimer(0.5, skip_end);
  } else {
    if (Exists(kHand)) O(kHand).StopAnim(rt::Prop::Alpha);
    Fade(kHand, 0, 1, 0.5, Safe(skip_end));
    if (impl) impl->CharacterDialogButtonsHide();
  }
}

void rm_wingswishstreet::get_picturefragment1() {
  const std::string fragment = "get_picturefragment1";
  // The first click's event is done from the moment of the click, so this check alone does not
  // prove the dialog is over; the hand's input is switched on by the end phase.
  if (Done(fragment) || !Done("clk_wingswishstreetfirst")) return;
  Alpha(kFragment, 1);
  cmn().SetEventDone(fragment);
  // The item is added before the fade, while the fragment's sprite that AddItem is given still
  // exists; the dialog group is deleted only by "_end" after it.
  cmn().CallEventHandler(fragment + "_inv");
  cmn().CallEventHandler(fragment + "_mid");
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  State()["current_dialog"] = "";
  if (Exists(kHand)) O(kHand).SetInput(false);
  // Input is locked for the 0.5 second fade and released in its callback before the group is
  // deleted.
  cmn().Lock(1);
  Fade(kDialog, 1, 0, 0.5, Safe([this, fragment] {
         cmn().Lock(0);
         cmn().CallEventHandler(fragment + "_end");
       }));
}

// Returns false without touching the sprite when the element is already done, so an item taken
// earlier does not show up again. Otherwise the result is that of Take.
bool rm_wingswishstreet::TakeShown(const std::string& element, const std::string& sprite) {
  if (Done(element)) return false;
  Alpha(sprite, 1);
  return Take(element);
}

}  // namespace game
