// Notes read over a half-dark backdrop, and the skip / continue bar of character dialogs.
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"
#include "runtime/missing.h"

namespace game {

namespace {
constexpr double kNoteFade = 0.3;
// The dialog bar's height on the field.
constexpr double kDialogBarY = 700;
}  // namespace

std::string common_impl::CurrentPlace() const {
  common* c = Common();
  if (c && c->IsInSubRoom()) return c->GetCurrentSubRoom();
  return game::GetCurrentRoom(R());
}

void common_impl::ShowNote(const std::string& note, const std::vector<int>& pages, const std::string& sound,
                           rt::Callback gives) {
  if (!R().scene().Exists(note)) {
    rt::TraceMissing(R(), note, "[ common_impl ] ShowNote: no note '" + note + "'");
    return;
  }
  // Another note that gives something is left for this one: its gift comes now.
  if (rt::Callback left = std::exchange(note_gives_, {}); left && current_note != note) left();
  note_gives_ = std::move(gives);
  const std::string place = CurrentPlace();
  // Recorded first: a diary page's flight starts at the open note.
  current_note = note;
  if (auto* diary = Mod<DiaryApi>("int_map_impl"))
    for (int page : pages) diary->AddDiarypage(page);
  if (auto* ui = Mod<interface>("interface")) ui->BBTShow("bbt_" + note);
  PlayAudio("snd", sound.empty() ? kNoteSound : sound);
  const bool in_zz = common::GetObjectPrefix(place).value_or("") == "zz";
  O(kNoteBack).StopAnim(rt::Prop::Alpha).Attach(place);
  O(kNoteBack).SetPos(in_zz ? 0 : 512, in_zz ? 0 : 384).SetScale(23, 13).SetAlpha(0).SetZ(O(note).Z() - 1);
  O(kNoteBack).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kNoteFade, 0, {0.5}}});
  O(note).StopAnim(rt::Prop::Alpha).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kNoteFade, 0, {1}}});
  O(note).SetInput(true);
}

void common_impl::HideNote(int anim) {
  if (current_note.empty()) return;
  // Whichever way the note is left, what its close gives comes with it.
  if (rt::Callback gives = std::exchange(note_gives_, {})) {
    gives();
    if (current_note.empty()) return;
  }
  const std::string note = current_note;
  rt::Scene& scene = R().scene();
  // A close already under way holds the note's own handler: it is not overwritten by ours.
  if (!note_mup_) {
    const rt::BoundHandler* own = scene.GetHandler(note, rt::InputEvent::Release);
    note_mup_ = own ? *own : rt::BoundHandler{};
  }
  auto closed = [this, note] {
    O(note).SetInput(false);
    R().scene().SetHandler(note, rt::InputEvent::Release, note_mup_.value_or(rt::BoundHandler{}));
    R().scene().SetHandler(note, rt::InputEvent::Enter,
                           rt::BoundHandler{SafeHandler([this](const rt::Pointer&) {
                                              if (common* c = Common()) c->SetCursor("CURSOR_HAND");
                                            }),
                                            "common_impl", "NoteMouseEnter"});
    current_note.clear();
    note_mup_.reset();
  };
  if (anim == 0) {
    O(kNoteBack).StopAnim(rt::Prop::Alpha).SetAlpha(0).Detach();
    O(note).StopAnim(rt::Prop::Alpha).SetAlpha(0);
    closed();
    return;
  }
  if (common* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  scene.SetHandler(note, rt::InputEvent::Release,
                   rt::BoundHandler{SafeHandler([](const rt::Pointer&) {}), "common_impl", ""});
  scene.SetHandler(note, rt::InputEvent::Enter,
                   rt::BoundHandler{SafeHandler([this](const rt::Pointer&) {
                                      if (common* c = Common()) c->SetCursor("CURSOR_DEFAULT");
                                    }),
                                    "common_impl", "NoteMouseEnter"});
  const double back_a = O(kNoteBack).Alpha();
  O(kNoteBack).Animate(rt::Prop::Alpha, {{0, 0, {back_a}}, {kNoteFade, 0, {0}}},
                       Safe([this] { R().scene().Detach(kNoteBack); }));
  const double note_a = O(note).Alpha();
  O(note).Animate(rt::Prop::Alpha, {{0, 0, {note_a}}, {kNoteFade, 0, {0}}}, Safe(std::move(closed)));
}

double common_impl::WideOffset() const {
  const rt::Display& d = R().display();
  return 0.5 * (d.app_w - 1024);
}

void common_impl::CharacterDialogButtonsShow(const std::string& location, const std::string& dialog, int buttons) {
  const bool cont = buttons != 1;
  O(kDialogContinue).SetAlpha(cont ? 1 : 0).SetInput(cont);
  const std::string object = "obj_" + location + "_dialog_" + dialog;
  State()["current_dialog"] = object;
  // While it plays the dialog's view takes the presses of the whole screen.
  if (R().scene().Exists(object)) O(object).SetFillsScreen(true);
  O(kDialogBar).StopAnim(rt::Prop::X).SetInput(false).Attach(object);
  // The room's skip handler is looked up now, so a misspelt one is reported at once.
  rt::Handler skip;
  const std::string room = "rm_" + location, handler = "skip_dlg_" + dialog;
  if (rt::Module* m = R().modules().Get<rt::Module>(room)) {
    rt::Bindings b(*m);
    m->Bind(b);
    if (const rt::Handler* h = b.Find(handler)) skip = *h;
  }
  if (skip) R().scene().SetHandler(kDialogSkip, rt::InputEvent::Release, rt::BoundHandler{skip, room, handler});
  else R().trace().Warn("[ common_impl ] CharacterDialogButtonsShow: no handler " + handler + " of " + room);
  // The bar rides on the dialog object but slides at its places on the field, wherever that
  // object stands.
  const rt::Vec2 at = R().scene().WorldPos(object);
  const double off = WideOffset() - at.x;
  O(kDialogBar).SetY(kDialogBarY - at.y);
  O(kDialogBar).Animate(rt::Prop::X, {{0, 2, {kDialogBarOut + off}}, {0.5, 2, {kDialogBarIn + off}}}, Safe([this] {
                          O(kDialogBar).SetInput(true);
                        }));
}

void common_impl::CharacterDialogButtonsHide() {
  O(kDialogBar).SetInput(false);
  const std::string parent = O(kDialogBar).Parent();
  // The view left holding out an item is the room's again, at its own size.
  if (!parent.empty() && R().scene().Exists(parent)) O(parent).SetFillsScreen(false);
  const double off = WideOffset() - (parent.empty() ? 0 : R().scene().WorldPos(parent).x);
  O(kDialogBar).Animate(rt::Prop::X, {{0, 1, {kDialogBarIn + off}}, {0.5, 1, {kDialogBarOut + off}}}, Safe([this] {
                          R().scene().ClearHandler(kDialogSkip, rt::InputEvent::Release);
                          R().scene().ClearHandler(kDialogContinue, rt::InputEvent::Release);
                          R().scene().Detach(kDialogBar);
                        }));
}

void common_impl::CharacterDialogButtonMouseEnter(const std::string& button) {
  if (common* c = Common()) c->SetCursor("CURSOR_HAND");
  CharacterDialogFocus(button, 1);
}

void common_impl::CharacterDialogButtonMouseLeave(const std::string& button) {
  if (common* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  CharacterDialogFocus(button, 0);
}

void common_impl::CharacterDialogFocus(const std::string& button, double to) {
  if (button != "skip" && button != "continue") return;
  const std::string sprite = "spr_character_dialog_" + button + "_focus";
  const std::string text = "txt_character_dialog_" + button + "_focus";
  const double a = O(sprite).Alpha();
  const double t = to > a ? animtime * (1 - a) : animtime * a;
  for (const std::string& o : {sprite, text}) O(o).Animate(rt::Prop::Alpha, {{0, 0, {a}}, {t, 0, {to}}});
}

}  // namespace game
