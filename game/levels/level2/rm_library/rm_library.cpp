// The library's frame: its life hooks, close-ups, first visit, the two character dialogs with the
// takes that end them, the touch places and the note of the shelves.
#include "game/levels/level2/rm_library/rm_library.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_library/audio/";
constexpr const char* kShared = "assets/levels/common/audio/";
constexpr const char* kLayoutEnv = "assets/levels/common/audio/audio2/aud_layout_env";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";

const rm_library::Dialog kLaila = {
    "laila",
    "obj_library_dialog_laila",
    "obj_library_dialog_laila_hands",
    "spr_library_dialog_laila_face",
    "tmr_library_dialog_laila_timer",
    "opn_library_end",
    {{"vid_library_dialog_laila_lipsync_1", "dlg_laila1_phrase_1", "aud_lila_1_voc", 5},
     {"vid_library_dialog_laila_lipsync_2", "dlg_laila1_phrase_2", "aud_lila_2_voc", 4.6}}};
const rm_library::Dialog kStranger3 = {
    "stranger3",
    "obj_library_dialog_stranger3",
    "obj_library_dialog_stranger3_hands",
    "spr_library_dialog_stranger3_face",
    "tmr_library_dialog_stranger3_timer",
    "use_regenerationelixir_end",
    {{"vid_library_dialog_stranger3_lipsync_1", "dlg_stranger3_phrase_1", "aud_ruby_3_voc", 8},
     {"vid_library_dialog_stranger3_lipsync_2", "dlg_stranger3_phrase_2", "aud_ruby_30_voc", 8.2},
     {"vid_library_dialog_stranger3_lipsync_3", "dlg_stranger3_phrase_3", "aud_ruby_31_voc", 11.6},
     {"vid_library_dialog_stranger3_lipsync_4", "dlg_stranger3_phrase_4", "aud_ruby_32_voc", 11}}};
}  // namespace

rm_library::rm_library() : chapter_room(kRoom, kAudio) {}

void rm_library::Bind(rt::Bindings& b) {
  b.Add("FocusBook", &rm_library::FocusBook);
  b.Add("UnFocusBook", &rm_library::UnFocusBook);
  b.Add("ChooseBook", &rm_library::ChooseBook);
  b.Add("OpenMg", &rm_library::OpenMg);
  b.Add("get_lvl2seal", &rm_library::get_lvl2seal);
  b.Add("get_book", &rm_library::get_book);
  b.Add("get_hammer", &rm_library::get_hammer);
  b.Add("get_agonysymbol", &rm_library::get_agonysymbol);
  b.Add("get_arrow", &rm_library::get_arrow);
  b.Add("get_rune12", &rm_library::get_rune12);
  b.Add("get_nippers", &rm_library::get_nippers);
  b.Add("get_lvl2valve", &rm_library::get_lvl2valve);
  b.Add("get_spirit", &rm_library::get_spirit);
  b.Add("get_bandages", &rm_library::get_bandages);
  b.Add("get_regenerationelixir", &rm_library::get_regenerationelixir);
  b.Add("get_glue", &rm_library::get_glue);
  b.Add("get_raker", &rm_library::get_raker);
  b.Add("get_burningsplinter", &rm_library::get_burningsplinter);
  b.Add("use_piecesofwood", &rm_library::use_piecesofwood);
  b.Add("use_straightnails", &rm_library::use_straightnails);
  b.Add("use_hourglass", &rm_library::use_hourglass);
  b.Add("use_spirit", &rm_library::use_spirit);
  b.Add("use_bandages", &rm_library::use_bandages);
  b.Add("use_regenerationelixir", &rm_library::use_regenerationelixir);
  b.Add("use_agonymedallion", &rm_library::use_agonymedallion);
  b.Add("use_lvl2seal", &rm_library::use_lvl2seal);
  b.Add("use_book", &rm_library::use_book);
  b.Add("use_splinter", &rm_library::use_splinter);
  b.Add("use_boxlever", &rm_library::use_boxlever);
  b.Add("use_dragon22", &rm_library::use_dragon22);
  b.Add("use_boyfigurine", &rm_library::use_boyfigurine);
  b.Add("use_agonyresidentfigurine", &rm_library::use_agonyresidentfigurine);
  b.Add("clk_lvl2seal", &rm_library::clk_lvl2seal);
  b.Add("touch_stair", &rm_library::touch_stair);
  b.Add("touch_secondfloor_door", &rm_library::touch_secondfloor_door);
  b.Add("touch_book", &rm_library::touch_book);
  b.Add("touch_drugbox", &rm_library::touch_drugbox);
  b.Add("touch_musicbox", &rm_library::touch_musicbox);
  b.Add("touch_secret_door", &rm_library::touch_secret_door);
  b.Add("touch_armchair", &rm_library::touch_armchair);
  b.Add("open_shelves_note", &rm_library::open_shelves_note);
  b.Add("close_shelves_note", &rm_library::close_shelves_note);
  b.Add("skip_dlg_laila", &rm_library::skip_dlg_laila);
  b.Add("skip_dlg_stranger3", &rm_library::skip_dlg_stranger3);
}

// ------------------------------------------------------------------------------ helpers

int rm_library::Number(const rt::Pointer& p) const { return rt::ReadInt(O(p.object).Data("n"), 0, 99).value_or(0); }

void rm_library::Sub(const std::string& key, std::function<void()> fn, const std::string& room) {
  cmn().AddSubscriber(key, Safe(std::move(fn)), room);
}

void rm_library::RoomAmbience() {
  cmn().StopAllEnv(kEnv);
  cmn().PlayAudio("env", kEnv, true);
}

void rm_library::Play(const std::string& obj, rt::Callback done) {
  Alpha(obj, 1);
  Sequence(obj, done ? Safe(std::move(done)) : rt::Callback{});
}

minigame_table* rm_library::MiniGame(const std::string& key) { return key == shelves::kZoom ? &zz_shelves : nullptr; }

// ------------------------------------------------------------------------------ life

void rm_library::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& shelf = sub->Define(shelves::kZoom);
  shelf.PreOpen = Safe([this] { zz_shelves.PreOpen(); });
  shelf.PreClose = Safe([this] { zz_shelves.PreClose(); });
  shelf.Close = Safe([this] { zz_shelves.Close(); });
  subroom_table& layout = sub->Define("zz_layout");
  layout.PreOpen = Safe([this] { cmn().PlayAudio("env", kLayoutEnv, true); });
  layout.PreClose = Safe([this] {
    if (!Done("use_dragon")) RoomAmbience();
  });
}

void rm_library::Init() {
  dlg_lipsync.clear();
  dialog_ = nullptr;
  dialog_ending_ = false;
  busy_.clear();
  Init_Subroom();
  zz_shelves.Init_Shelves();
  RegisterTakes();
  RegisterUses();
  RegisterDialogTakes();
  RegisterClicks();
  Sub(
      "opn_library", [this] { opn_library_map(); }, kInstant);
  Sub(
      "opn_library", [this] { opn_library_end(); }, kRoom);
  Sub(
      "opn_library_map", [this] { opn_library_map(); }, kInstant);
  Sub(
      "opn_library_end", [this] { opn_library_end(); }, kRoom);
}

void rm_library::Load() { zz_shelves.Load(); }

void rm_library::PreOpen() {
  RoomAmbience();
  if (!Done("opn_library")) cmn().Lock(1);
}

void rm_library::Open() { opn_library(); }

// ------------------------------------------------------------------------------ first visit

void rm_library::opn_library() {
  if (Done("opn_library")) return;
  cmn().SetEventDone("opn_library");
  cmn().Lock(0);
  cmn().PlayFullscreenVideo("assets/levels/level2/rm_library/vid_meeting", Safe([this] {
                              cmn().CallEventHandler("opn_library_map");
                              if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
                              if (Exists(kLaila.figure)) O(kLaila.figure).Attach(kRoom).SetAlpha(1).SetInput(true);
                              dialog_laila_beg();
                              cmn().PlayAudio("mus", std::string(kShared) + "aud_tarn8_11_mus");
                            }),
                            "assets/levels/level2/rm_library/audio/aud_meeting_mus");
}

void rm_library::opn_library_map() {
  MapOpen();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->SetCurrentGlobalTask(8);
}

void rm_library::opn_library_end() {
  if (Exists(kLaila.figure)) O(kLaila.figure).Attach(kRoom).SetAlpha(1).SetInput(true);
  if (Exists(kLaila.hands)) O(kLaila.hands).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
  Alpha(kLaila.face, 1);
  if (Exists("anm_library_laila_2")) {
    O("anm_library_laila_2").SetAlpha(1);
    R().clock().PlaySequence("anm_library_laila_2", "", true);
  }
  Del({"spr_library_laila_1", "vid_library_dialog_laila_lipsync_1", "vid_library_dialog_laila_lipsync_2"});
}

// ------------------------------------------------------------------------------ dialogs

void rm_library::dialog_laila_beg() { DialogBeg(kLaila); }

void rm_library::show_dialog_stranger3() {
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(false);
  cmn().PlayAudio("mus", std::string(kShared) + "audio2/aud_tarn8_13_mus");
  if (Exists(kStranger3.figure)) O(kStranger3.figure).Attach(kRoom).SetInput(true);
  Fade(kStranger3.figure, 0, 1, 0.5);
  dialog_stranger3_beg();
}

void rm_library::dialog_stranger3_beg() { DialogBeg(kStranger3); }

void rm_library::DialogBeg(const Dialog& d) {
  dialog_ = &d;
  dialog_ending_ = false;
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->CharacterDialogButtonsShow("library", d.id, 2);
    const Dialog* which = &d;
    R().scene().SetHandler(common_impl::kDialogContinue, rt::InputEvent::Release,
                           rt::BoundHandler{SafeHandler([this, which](const rt::Pointer&) {
                                              if (dialog_ == which) PhraseNext(*which, phrase_);
                                            }),
                                            kRoom, "continue"});
  }
  PhraseStart(d, 0);
}

void rm_library::PhraseStart(const Dialog& d, size_t i) {
  phrase_ = i;
  const Phrase& p = d.phrases[i];
  if (i > 0) {
    StopVoice(0.5);
    Del({d.phrases[i - 1].video});
    if (Exists(p.video)) O(p.video).Attach(d.figure);
  }
  if (Exists(d.timer)) {
    const Dialog* which = &d;
    O(d.timer).TimerStop();
    O(d.timer).SetDuration(p.time).OnEnd(Safe([this, which, i] { PhraseNext(*which, i); })).TimerStart(p.time);
  }
  if (Exists(p.video)) {
    O(p.video).SetAlpha(1);
    PlayVideo(p.video);
    dlg_lipsync = p.video;
  }
  cmn().ShowDlgBbt(p.bbt);
  cmn().PlayAudio("voc", std::string(kAudio) + p.voice);
}

void rm_library::PhraseNext(const Dialog& d, size_t i) {
  // The timer and the continue button lead to the same next phrase: it comes once.
  if (dialog_ != &d || dialog_ending_ || phrase_ != i) return;
  if (i + 1 < d.phrases.size()) return PhraseStart(d, i + 1);
  Giving(d);
}

void rm_library::Giving(const Dialog& d) {
  dialog_ending_ = true;
  dlg_lipsync.clear();
  Del({d.phrases.back().video});
  StopVoice(0.5);
  Fade(d.hands, 0, 1, 0.5);
  // The last phrase goes with the bar, as a skip takes it: the hands and the gates below take the
  // player's clicks.
  if (auto* bar = Mod<BlackBarTextApi>("int_blackbartext")) bar->Hide();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CharacterDialogButtonsHide();
  const Dialog* which = &d;
  auto end = [this, which] { DialogEnd(*which); };
  if (!Exists(d.timer)) return end();
  O(d.timer).TimerStop();
  O(d.timer).SetDuration(0.5).OnEnd(Safe(end)).TimerStart(0.5);
}

void rm_library::DialogEnd(const Dialog& d) {
  if (dialog_ != &d) return;
  dialog_ = nullptr;
  dialog_ending_ = false;
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowGlobalTask();
  cmn().CallEventHandler(d.end_phase);
}

void rm_library::SkipDialog(const Dialog& d) {
  // Only while the dialog's bar is open: the giving closes it.
  if (dialog_ != &d || dialog_ending_) return;
  dialog_ending_ = true;
  DialogSkipBegin(dlg_lipsync, d.timer);
  const Dialog* which = &d;
  auto end = Safe([this, which] {
    cmn().Lock(0);
    DialogEnd(*which);
  });
  auto* impl = Mod<common_impl>("common_impl");
  if (Exists(d.hands) && O(d.hands).Alpha() > 0) {
    if (impl) impl->CharacterDialogButtonsHide();
    if (!Exists(d.timer)) return end();
    O(d.timer).SetDuration(0.5).OnEnd(end).TimerStart(0.5);
    return;
  }
  if (Exists(d.hands)) O(d.hands).StopAnim(rt::Prop::Alpha);
  Fade(d.hands, 0, 1, 0.5, end);
  if (impl) impl->CharacterDialogButtonsHide();
}

void rm_library::skip_dlg_laila() { SkipDialog(kLaila); }
void rm_library::skip_dlg_stranger3() { SkipDialog(kStranger3); }

// ------------------------------------------------------------------------------ the dialogs' takes

void rm_library::RegisterDialogTakes() {
  AddHint("get_lvl2seal", "get", "", "", "spr_library_lvl2seal");
  AddHint("get_book", "get", "", "", "spr_girl_book");
  auto seal_inv = [this] { AddItem("inv_lvl2seal", "spr_library_lvl2seal"); };
  auto seal_mid = [this] { Del({"anm_library_lvl2seal"}); };
  auto seal_end = [this] { Del({kLaila.figure}); };
  auto book_inv = [this] { AddItem("inv_book", "spr_girl_book"); };
  auto book_mid = [this] { Del({"anm_library_book"}); };
  auto book_end = [this] { Del({kStranger3.figure}); };
  Sub("get_lvl2seal", seal_inv, kInstant);
  Sub("get_lvl2seal", seal_mid, kRoom);
  Sub("get_lvl2seal", seal_end, kRoom);
  Sub("get_lvl2seal_inv", seal_inv, kInstant);
  Sub("get_lvl2seal_mid", seal_mid, kRoom);
  Sub("get_lvl2seal_end", seal_end, kRoom);
  Sub("get_book", book_inv, kInstant);
  Sub("get_book", book_mid, kRoom);
  Sub("get_book", book_end, kRoom);
  Sub("get_book_inv", book_inv, kInstant);
  Sub("get_book_mid", book_mid, kRoom);
  Sub("get_book_end", book_end, kRoom);
}

void rm_library::DialogTake(const std::string& element, const char* figure, const char* held, bool seal) {
  if (Done(element) || Busy(element)) return;
  Alpha(held, 1);
  cmn().SetEventDone(element);
  if (seal) {
    cmn().CallEventHandler(element + "_inv");
    cmn().CallEventHandler(element + "_mid");
  } else {
    cmn().CallEventHandler(element + "_mid");
    cmn().CallEventHandler(element + "_inv");
  }
  cmn().PlayAudio("snd", kTakeSound);
  State()["current_dialog"] = "";
  cmn().Lock(1);
  Fade(figure, 1, 0, 0.5, Safe([this, element, seal] {
         Finish(element);
         cmn().Lock(0);
         cmn().CallEventHandler(element + "_end");
         if (seal) cmn().ShowBbt("library_open");
       }));
}

void rm_library::get_lvl2seal() { DialogTake("get_lvl2seal", kLaila.figure, "spr_library_lvl2seal", true); }
void rm_library::get_book() { DialogTake("get_book", kStranger3.figure, "spr_girl_book", false); }

// ------------------------------------------------------------------------------ touch places

void rm_library::touch_stair(const rt::Pointer& p) {
  if (Number(p) == 1) return Touch("aud_xx_boards", "obj_stair_use_straightnails", "anm_stair_piecesofwood_touch");
  Touch("aud_xx_nails1", "obj_stair_use_hammer", "anm_stair_nails_touch");
}

void rm_library::touch_secondfloor_door(const rt::Pointer& p) {
  const char* place =
      Number(p) == 1 ? "obj_secondfloordoor_use_boyfigurine" : "obj_secondfloordoor_use_agonyresidentfigurine";
  if (!Exists("anm_secondfloordoor_door_touch") || O("anm_secondfloordoor_door_touch").Alpha() <= 0) return;
  Touch("aud_xx_secondfloordoor", place, "anm_secondfloordoor_door_touch", [this](rt::Callback done) {
    Keys("spr_secondfloordoor_boy", rt::Prop::X, {{0, 0, {85}}, {0.2, 0, {83}}, {0.4, 0, {85}}});
    Keys("spr_secondfloordoor_man", rt::Prop::X, {{0, 0, {-39}}, {0.2, 0, {-41}}, {0.4, 0, {-39}}});
    Sequence("anm_secondfloordoor_door_touch", std::move(done));
  });
}

void rm_library::touch_book(const rt::Pointer& p) {
  const char* bbt = Done("use_book") ? "obj_shelves_use_book_2" : "obj_shelves_use_book";
  Touch("aud_xx_books", bbt, Number(p) == 1 ? "anm_shelves_book_touch" : "anm_shelves_books_touch");
}

void rm_library::touch_drugbox() { Touch("aud_xx_bigbox", "obj_shelves_use_lvl2seal", "anm_shelves_drugbox_touch"); }

void rm_library::touch_musicbox() {
  Touch("aud_xx_smallbox", "obj_shelves_use_boxlever", "anm_shelves_musicbox_touch");
}

void rm_library::touch_secret_door() {
  Touch("assets/levels/level2/rm_underpass/audio/aud_xx_triangdoor", "obj_secretpassage_use_agonymedallion",
        "anm_secretpassage_door_touch");
}

void rm_library::touch_armchair() {
  // Hidden while the spirit's animation plays over it: nothing to touch then.
  if (!Exists("anm_girl_hourglass_touch") || O("anm_girl_hourglass_touch").Alpha() <= 0) return;
  Touch("aud_xx_inthechair", "obj_girl_use_hourglass", "anm_girl_hourglass_touch");
}

// ------------------------------------------------------------------------------ the note

void rm_library::open_shelves_note() {
  if (Exists("spr_shelves_note_back") && Exists("obj_shelves_background"))
    O("spr_shelves_note_back").SetX(O("obj_shelves_background").X());
  cmn().ShowNote("obj_shelves_background_2", {11});
}

void rm_library::close_shelves_note() { cmn().HideNote(1); }

}  // namespace game
