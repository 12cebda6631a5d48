// The map's diary: pages added by the notes the player reads, shown two at a time.
#include <algorithm>
#include <string>

#include "game/interface/int_map_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"

namespace game {

namespace {
constexpr const char* kNoteFxSound = "assets/levels/common/audio/aud_note_fx";
constexpr const char* kOpenSound = "assets/levels/common/audio/aud_taskjournal";
constexpr const char* kCloseSound = "assets/levels/common/audio/aud_taskjournal_close";
constexpr const char* kTurnSound = "assets/levels/common/audio/aud_turnpage";
constexpr const char* kPageParticles = "assets/interface/resources/map/fx/p_diary";
constexpr const char* kPagePicture = "assets/interface/resources/map/map_diary/diary_page_";
constexpr double kFade = 0.3;

std::string Arrow(const std::string& side) { return "obj_int_map_btn_" + side; }
std::string ArrowOff(const std::string& side) { return "spr_int_map_btn_" + side + "_na"; }
std::string ArrowFocus(const std::string& side) { return "spr_int_map_btn_" + side + "_focus"; }
bool IsSide(const std::string& side) { return side == "left" || side == "right"; }
}  // namespace

// ------------------------------------------------------------------------------ diary fields

std::string int_map_impl::DiaryType() const {
  // A progress type other than std and ext gives an empty string, at which adding, glowing,
  // filling and turning pages all stop.
  const std::string type = rt::Str(rt::At(State(), "currentprogress"));
  return type == "std" || type == "ext" ? type : "";
}

rt::Value& int_map_impl::DiaryField(const std::string& field, const std::string& type) {
  // The result refers into the saved state, so assigning to it stores the value.
  rt::Value& table = State()[field];
  // A damaged table is made a table again; the other type's entry goes with it only then.
  if (!table.is_object()) table = rt::Value::object();
  return table[type];
}

rt::Value& int_map_impl::DiaryNotes(const std::string& type) {
  rt::Value& notes = DiaryField("map_diary_notes", type);
  // The empty list replaces the bad value in the state itself. Null stands for a diary not yet
  // begun and is replaced without a warning.
  if (!notes.is_array()) {
    if (!notes.is_null())
      R().trace().Warn("[ int_map_impl ] map_diary_notes of '" + type + "' is no list: read as empty");
    notes = rt::Value::array();
  }
  return notes;
}

int int_map_impl::DiaryInt(const std::string& field, const std::string& type) {
  return rt::ReadInt(DiaryField(field, type)).value_or(0);
}

// ------------------------------------------------------------------------------ adding pages

void int_map_impl::AddDiarypage(int index) {
  const std::string type = DiaryType();
  if (type.empty()) return;
  rt::Value& notes = DiaryNotes(type);
  // A page already held changes nothing: no second entry, no jump of the current page, no flight.
  for (const rt::Value& id : notes)
    if (rt::ReadInt(id) == index) return;
  notes.push_back(index);
  const int n = static_cast<int>(notes.size());
  DiaryField("map_diary_pages", type) = n;
  // The newest page becomes current, so the next ShowDiary opens on its spread; with 5 pages that
  // is page 5 on the left.
  DiaryField("map_diary_current_page", type) = n;
  StartPageFlight();
}

void int_map_impl::StartPageFlight() {
  rt::Scene& scene = R().scene();
  // Pages added together fly one particle.
  if (scene.Exists(kPageEffect)) return;
  // Without the map button there is nowhere to fly to, and no particle is left waiting.
  if (!scene.Exists(kPageEffectTarget)) return;
  // The flight starts from the current note if it is in the scene, else from the current sub room,
  // else from this fixed point.
  rt::Vec2 from{512, 384};
  const std::string note = cmn().GetCurrentNote();
  const std::string zz = Common() ? Common()->GetCurrentSubRoom() : "";
  if (!note.empty() && scene.Exists(note)) from = scene.WorldPos(note);
  else if (!zz.empty() && scene.Exists(zz)) from = scene.WorldPos(zz);
  cmn().PlayAudio("snd", kNoteFxSound);
  if (!scene.Create(kPageEffect, rt::Scene::kInterface, rt::Kind::Particles)) return;
  const rt::Vec2 at = scene.ToLocal(rt::Scene::kInterface, from);
  O(kPageEffect).SetPicture(kPageParticles).SetPos(at.x, at.y).SetZ(1000).SetInput(false);
  R().clock().ParticlesStart(kPageEffect);
  // Deleting the effect on landing also frees its name; until then the Exists test above holds
  // back further flights.
  R().clock().Fly(rt::FlightKind::SceneToTaskPanel, kPageEffect, kPageEffectTarget, {},
                  Safe([this] { R().scene().Delete(kPageEffect); }));
}

// ------------------------------------------------------------------------------ the glow

void int_map_impl::StartDiaryGlow() {
  const std::string type = DiaryType();
  if (type.empty()) return;
  // The glow depends on a numeric read count: with 2 read of 3 pages it runs, with 3 of 3 or no
  // number it does not.
  const rt::Value& read = rt::At(rt::At(State(), "map_diary_notes_read"), type);
  if (!read.is_number()) return;
  const int pages = static_cast<int>(DiaryNotes(type).size());
  if (rt::Num(read) >= pages) return;
  O(kDiaryGlow).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {1, 0, {1}}, {1.6, 0, {1}}, {2.6, 0, {0}}}, {}, true);
}

// ------------------------------------------------------------------------------ open and close

void int_map_impl::BindCloseButtons(bool to_diary) {
  // The same two buttons close the diary or the map, so each opening and closing of the diary must
  // rebind them; otherwise a release would close the wrong one.
  for (const char* button : {kClose, kBtnBack}) {
    if (to_diary)
      O(button).SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { HideDiary(); }));
    else O(button).SetHandler(rt::InputEvent::Release, SafeHandler([this](const rt::Pointer&) { CloseLd(); }));
  }
}

void int_map_impl::ShowDiary() {
  if (diary_open_) return;
  diary_open_ = true;
  O(kDiaryBack).SetInput(true);
  // The close button stays off until the fade in ends, so a quick release on it cannot close the
  // diary as it appears.
  O(kClose).SetInput(false);
  BindCloseButtons(true);
  cmn().PlayAudio("snd", kOpenSound);
  O(kDiaryBack).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kFade, 0, {1}}}, Safe([this] {
                          O(kClose).SetInput(true);
                          // SetDiary stops the glow only for a numeric read count and leaves its
                          // alpha as it was; this clears it in either case once the fade is over.
                          O(kDiaryGlow).StopAnim(rt::Prop::Alpha).SetAlpha(0);
                        }));
  SetDiary();
}

void int_map_impl::HideDiary() {
  if (!diary_open_) return;
  diary_open_ = false;
  O(kDiaryBack).SetInput(false);
  O(kClose).SetInput(false);
  BindCloseButtons(false);
  cmn().PlayAudio("snd", kCloseSound);
  O(kDiaryBack).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kFade, 0, {0}}}, Safe([this] { O(kClose).SetInput(true); }));
}

// ------------------------------------------------------------------------------ the spread

void int_map_impl::SetPage(const std::string& side, int number, int id) {
  // The number is the place in the diary, the id the note stored there: with notes 7 and 4 the
  // right page shows number 2 and the text str_diary_page_4.
  const std::string n = std::to_string(id);
  O("txt_int_map_diary_page_" + side).SetText(std::to_string(number));
  O("txt_int_map_diary_" + side).SetStringId("str_diary_page_" + n).SetAlpha(1);
  O("spr_int_map_diary_" + side).SetPicture(kPagePicture + n).SetAlpha(1);
  O("spr_int_map_diary_" + side + "_back").SetAlpha(1);
}

void int_map_impl::HidePage(const std::string& side) {
  // The page number is not among these objects, so its text stays as last set.
  for (const std::string& o :
       {"txt_int_map_diary_" + side, "spr_int_map_diary_" + side, "spr_int_map_diary_" + side + "_back"})
    O(o).SetAlpha(0);
}

void int_map_impl::SetDiary() {
  const std::string type = DiaryType();
  if (type.empty()) return;
  const rt::Value notes = DiaryNotes(type);
  const int pages = static_cast<int>(notes.size());
  // Filling a spread counts every page as read, even those on spreads not turned to.
  if (rt::At(rt::At(State(), "map_diary_notes_read"), type).is_number()) {
    DiaryField("map_diary_notes_read", type) = pages;
    O(kDiaryGlow).StopAnim(rt::Prop::Alpha);
  }
  // A page beyond the diary (a damaged save) shows the nearest spread there is.
  const int current = pages > 0 ? std::clamp(DiaryInt("map_diary_current_page", type), 1, pages) : 0;
  // Left pages are odd: current 4 and current 3 both show pages 3 and 4. An empty diary has
  // current 0, which makes left -1 and keeps both arrows off.
  const int left = current % 2 != 0 ? current : current - 1;

  const bool back = left > 1, next = left + 1 < pages;
  O(Arrow("left")).SetInput(back);
  O(ArrowOff("left")).SetAlpha(back ? 0 : 1);
  O(Arrow("right")).SetInput(next);
  O(ArrowOff("right")).SetAlpha(next ? 0 : 1);

  if (pages > 0) {
    SetPage("left", left, rt::ReadInt(notes[left - 1]).value_or(0));
    // The right page gets its number even when it holds no note, as after an odd last page.
    O("txt_int_map_diary_page_right").SetText(std::to_string(left + 1));
    if (left < pages) SetPage("right", left + 1, rt::ReadInt(notes[left]).value_or(0));
    else HidePage("right");
  } else {
    HidePage("left");
  }
  O(kDiary).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kFade, 0, {1}}});
}

void int_map_impl::MouseClkBtnDiary(const std::string& side) {
  const std::string type = DiaryType();
  if (!IsSide(side) || type.empty()) return;
  // Both arrows wait for the new spread, so a turn is never taken twice.
  O(Arrow("left")).SetInput(false);
  O(Arrow("right")).SetInput(false);
  rt::Value& page = DiaryField("map_diary_current_page", type);
  const int current = rt::ReadInt(page).value_or(0);
  // Both steps land on the neighbouring spread: left takes 4 to 2 and 3 to 1, right takes 4 to 5
  // and 3 to 5. SetDiary clamps a value out of range for display but does not store the result.
  if (side == "left") page = current - 2;
  else page = current + (current % 2 == 0 ? 1 : 2);
  cmn().PlayAudio("snd", kTurnSound);
  // SetDiary runs only once the old spread has faded out; it swaps the texts unseen and then
  // decides which arrows take input again.
  O(kDiary).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kFade, 0, {0}}}, Safe([this] { SetDiary(); }));
}

void int_map_impl::MouseEnterBtnDiary(const std::string& side) {
  if (IsSide(side)) FadeFocus(ArrowFocus(side), true);
}

void int_map_impl::MouseLeaveBtnDiary(const std::string& side) {
  if (IsSide(side)) FadeFocus(ArrowFocus(side), false);
}

// One handler serves both arrows; an object whose param is neither side is ignored by the IsSide
// test.
void int_map_impl::ArrowClick(const rt::Pointer& p) { MouseClkBtnDiary(rt::Str(O(p.object).Data("param"))); }
void int_map_impl::ArrowEnter(const rt::Pointer& p) { MouseEnterBtnDiary(rt::Str(O(p.object).Data("param"))); }
void int_map_impl::ArrowLeave(const rt::Pointer& p) { MouseLeaveBtnDiary(rt::Str(O(p.object).Data("param"))); }

}  // namespace game
