/*
 * Shows the player's achievements from the saved records, read afresh at each opening. PreOpen
 * decides which pictures are visible and notes them in a shared state array, Open then plays the
 * flashes and marks them as seen, and Close stops them. Hovering goes through AreaEnter, which
 * consults that array to decide on the highlight. Inside a chapter the same steps also take away
 * the chapter's widgets and input, and PreClose and Close give them back.
 */
#include "game/levels/menu/rm_achievements/rm_achievements.h"

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/showcase.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

// The position matters: place i is entry i - 1, and the same number picks the sprites, areas and
// flashes. Reordering would pair ids with the wrong pictures and break the flower range 20 to 25
// and the collector's place 26. The ids are also keys into the saved "achiev" table and parts of
// the tooltip text keys.
const std::vector<std::string>& rm_achievements::Ids() {
  static const std::vector<std::string> kIds = {"one_ho_without_hint",
                                                "three_ho_without_hint",
                                                "five_ho_without_hint",
                                                "ten_ho_without_hint",
                                                "all_ho_without_hint",
                                                "three_ho_three_min",
                                                "five_ho_three_min",
                                                "ten_ho_three_min",
                                                "three_item_ho",
                                                "five_item_ho",
                                                "ten_item_ho",
                                                "one_ho_less_one_min",
                                                "one_ho_more_ten_min",
                                                "one_mg_without_skip",
                                                "three_mg_without_skip",
                                                "seven_mg_without_skip",
                                                "fifteen_mg_without_skip",
                                                "all_mg_without_skip",
                                                "one_mg_less_one_min",
                                                "collect_1_flower",
                                                "collect_5_flowers",
                                                "collect_15_flowers",
                                                "collect_30_flowers",
                                                "collect_100_flowers",
                                                "collect_200_flowers",
                                                "collector"};
  return kIds;
}

void rm_achievements::Bind(rt::Bindings& b) {
  b.Add("Exit", &rm_achievements::Exit);
  b.Add("Hide", &rm_achievements::Exit);
  b.Add("MouseEnterBack", &rm_achievements::MouseEnterBack);
  b.Add("MouseLeaveBack", &rm_achievements::MouseLeaveBack);
}

bool rm_achievements::InChapter() const { return showcase::InChapter(*this); }

void rm_achievements::Init() {
  game().rm_achievements_array = Ids();
  game().rm_acievements_state.assign(kPlaces, 0);
  in_rm_acievements = false;
  from_int_bonus = false;
  // A chapter loads the room without the menu's room list: park it out of sight itself.
  if (auto* r = Mod<room>("room")) r->Define(Name());
  for (int i = 1; i <= kPlaces; ++i) {
    // The handlers copy i, since the loop variable is gone by the time the pointer arrives.
    O(Area(i)).SetHandler(rt::InputEvent::Enter, SafeHandler([this, i](const rt::Pointer&) { AreaEnter(i, 1); }));
    O(Area(i)).SetHandler(rt::InputEvent::Leave, SafeHandler([this, i](const rt::Pointer&) { AreaEnter(i, 0); }));
  }
}

// A record is a list of count, flash mark and goal: {5, 0, 5} is reached, {4, 0, 5} is not. A
// missing or malformed record counts as not reached.
bool rm_achievements::Reached(int place) const {
  if (!Valid(place)) return false;
  const rt::Value& rec = rt::At(rt::At(State(), "achiev"), Ids()[place - 1]);
  if (!rec.is_array() || rec.size() < 3 || !rec[0].is_number() || !rec[2].is_number()) return false;
  return rec[0].get<double>() >= rec[2].get<double>();
}

// Answers from the array PreOpen filled, not from the records, so it agrees with the pictures on
// screen even if a count changes during the visit. The size check guards the index into an array
// that lives in shared game state.
bool rm_achievements::Shown(int place) const {
  const auto& state = game().rm_acievements_state;
  return Valid(place) && static_cast<size_t>(place) <= state.size() && state[place - 1] == 1;
}

void rm_achievements::HideCollector() {
  for (const char* anim : {kCollectorAppear, kCollectorReflection}) {
    O(anim).SetAlpha(0);
    R().clock().StopSequence(anim);
  }
  O(Area(kPlaces)).SetActive(false).SetVisible(false).SetInput(false).SetAlpha(0);
}

void rm_achievements::PlayFlash(int place) {
  O(Flash(place)).SetActive(true);
  R().clock().ParticlesStart(Flash(place));
  cmn().PlayAudio("snd", kFlashSound);
}

// Clears every place before showing the reached ones, so nothing lingers from an earlier visit.
void rm_achievements::PreOpen() {
  in_rm_acievements = true;
  if (auto* gi = Mod<interface_impl>("interface_impl")) gi->DialogHintHide();
  cmn().StopAllEnv();
  cmn().PlayAudio("env", kAmbience);
  if (InChapter()) {
    showcase::SetInput(*this, showcase::kInputBack, false);
    showcase::FadeWidgets(*this, false);
    cmn().PlayAudio("mus", kMusic, true);
  }
  game().rm_acievements_state.assign(kPlaces, 0);
  for (int i = 1; i <= kPlaces; ++i) {
    // A highlight may still be fading from the last hover; stopping it first keeps that fade from
    // overwriting the zero set below.
    O(Highlight(i)).StopAnim(rt::Prop::Alpha);
    O(Picture(i)).SetAlpha(0);
    O(Highlight(i)).SetAlpha(0);
  }
  for (int i = 1; i <= kShown; ++i) {
    if (!Reached(i)) continue;
    game().rm_acievements_state[i - 1] = 1;
    O(Picture(i)).SetAlpha(1);
  }
  HideCollector();
}

void rm_achievements::Open() {
  for (int i = 1; i <= kShown; ++i) {
    if (!Reached(i)) continue;  // so "achiev" is a table and the record a list of three
    rt::Value& rec = State()["achiev"][Ids()[i - 1]];
    // A nonzero mark means this achievement has already flashed. Setting it in the saved state
    // keeps later openings from flashing it again.
    if (rt::Num(rec[1]) != 0) continue;
    rec[1] = 1;
    PlayFlash(i);
  }
  // Coming from the flower counter, the first unreached flower place flashes as the next goal:
  // with 20 and 21 reached, that is 22. Its record stays unmarked, so it still gets its own flash
  // once reached. With all six reached, nothing extra plays.
  if (from_int_bonus) {
    for (int i = kFirstFlower; i <= kLastFlower; ++i) {
      if (Reached(i)) continue;
      PlayFlash(i);
      break;
    }
  }
  HideCollector();
}

// Music and widgets are handled here, before the room has closed; the chapter's input comes back
// later, in Close.
void rm_achievements::PreClose() {
  if (auto* gi = Mod<interface_impl>("interface_impl")) gi->PopupAchievementHide();
  if (!InChapter()) return;
  cmn().StopAllMus();
  showcase::FadeWidgets(*this, true);
}

void rm_achievements::Close() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->go_acievements = false;
  // Dropped after each visit, so the next opening points at a flower goal only if the flag is set
  // again.
  from_int_bonus = false;
  // A flash belongs to one visit.
  for (int i = 1; i <= kPlaces; ++i) {
    R().clock().ParticlesStop(Flash(i));
    O(Flash(i)).SetActive(false);
  }
  if (InChapter()) showcase::GiveBackInput(*this);
}

void rm_achievements::Exit() {
  if (InChapter()) in_rm_acievements = false;
  showcase::Leave(*this, "rm_achievements");
}

// `inside` is 1 on entering and 0 on leaving.
void rm_achievements::AreaEnter(int place, int inside) {
  if (!Valid(place)) return;
  if (auto* gi = Mod<interface_impl>("interface_impl")) {
    if (inside == 1) {
      TooltipEntry entry;
      // Place 20 gives "ce_ach_collect_1_flower" for the name and the same key with "_text" for
      // the description.
      entry.str_1 = "ce_ach_" + Ids()[place - 1];
      entry.str_2 = entry.str_1 + "_text";
      gi->PopupAchievementShow({entry});
    } else {
      gi->PopupAchievementHide();
    }
  }
  // Places whose picture is shown get no highlight. The others fade to 0.5 on entering and back to
  // 0 on leaving.
  if (!Shown(place)) showcase::FadeAlpha(O(Highlight(place)), kHighlightLit * (inside == 1 ? 1 : 0), kHighlightTime);
}

void rm_achievements::MouseEnterBack() {
  R().input().SetCursor(cursor::CURSOR_HAND);
  showcase::FadeAlpha(O(kExitFocus), 1, kFocusTime);
}

void rm_achievements::MouseLeaveBack() {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  showcase::FadeAlpha(O(kExitFocus), 0, kFocusTime);
}

}  // namespace game
