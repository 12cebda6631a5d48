#include "game/interface/int_achiev.h"

#include <algorithm>

#include "game/interface/int_dialog_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kCollectablePrefix = "ce_col_";
bool IsCollectable(const std::string& name) { return name.rfind(kCollectablePrefix, 0) == 0; }
}  // namespace

bool GotoAchievementsRoom(GameModule& from, const std::string& room, bool from_bonus) {
  rt::Runtime& r = from.R();
  auto* impl = r.modules().Get<common_impl>("common_impl");
  // A full-screen video or a cut scene covers the screen: a press that reaches here passed its
  // cover, and the trip would leave the sequence's end to a room no longer shown.
  if (impl && (impl->video_inprogress || impl->CutScenePlaying())) {
    r.trace().Line("[ int_achiev ] no trip to " + room + " while a video plays");
    return false;
  }
  // A dialog standing over the chapter would stand over the achievements room too: the counter
  // drawn above its dark back is no way out of it.
  if (auto* stack = r.modules().Get<int_window>("int_window"); stack && !stack->Stack().empty()) {
    r.trace().Line("[ int_achiev ] no trip to " + room + " while " + stack->Stack().back() + " stands");
    return false;
  }
  // So would a plain dialog (a refused hint's), whose press catcher is up while it shows.
  if (r.scene().Exists(int_dialog_impl::kCatcher) && r.scene().TakesInput(int_dialog_impl::kCatcher)) {
    r.trace().Line("[ int_achiev ] no trip to " + room + " while a dialog stands");
    return false;
  }
  // A trip asked during a room change would wait for its end and then leave the new room's entry
  // (its video, its sequence) to run over this room: it is refused while the change runs.
  if (JourneyRefused(r, "[ int_achiev ] no trip to " + room)) return false;
  if (impl) impl->go_acievements = true;
  if (from_bonus) {
    if (auto* rm = r.modules().Get<AchievementsRoomApi>("rm_achievements")) rm->SetFromIntBonus(true);
  }
  auto* ui = r.modules().Get<interface>("interface");
  if (ui) {
    ui->WidgetSetInput(InterfaceWidget_Achiev, false);
    if (from_bonus) ui->WidgetSetInput(InterfaceWidget_Bonus, false);
    for (const char* id : {InterfaceWidget_Inventory, InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                           InterfaceWidget_BtnMap, InterfaceWidget_BtnMenu})
      ui->WidgetSetInput(id, false);
  }
  if (r.scene().Exists("int_inventory_impl")) r.O("int_inventory_impl").SetInput(false);
  if (ui) ui->ComplexInvHide();
  // The guide's book would stand over the achievements room, its exit under it.
  if (auto* guide = r.modules().Get<StrategyGuideApi>("int_strategy_guide"); guide && guide->isActive()) guide->Hide();
  common* c = from.Common();
  if (!c) return false;
  if (c->IsInSubRoom()) c->CloseSubRoom();
  from.cmn().GotoRoom(room, 1, true);
  if (impl && impl->is_in_map == 1) {
    if (auto* map = r.modules().Get<MapApi>("int_map")) map->Close();
  }
  return true;
}

void int_achiev::Init() {
  SetAnimTimes(SHOW_ANIM_TIME, HIDE_ANIM_TIME);
  stack_name.clear();
  close_id = 0;
  busy_panel = {};
  hovered_ = 0;
  event_anim_end.clear();
  O(kRoot).Attach(rt::Scene::kInterface);
  for (int i = 1; i <= kPanels; ++i) {
    O(Panel(i)).SetHandler(rt::InputEvent::Enter,
                           SafeHandler([this, i](const rt::Pointer&) { AchMouseEnter(i, false); }));
    O(Panel(i)).SetHandler(rt::InputEvent::Leave,
                           SafeHandler([this, i](const rt::Pointer&) { AchMouseLeave(i, false); }));
    Park(i);
  }
}

void int_achiev::CheckScreen() {
  const auto& d = R().display();
  O(kRoot).SetX(d.widescreen ? kBaseX - 0.5 * (d.app_w - 1024) : kBaseX);
  for (int i = 1; i <= kPanels; ++i)
    if (!Busy(i)) Park(i);
}

double int_achiev::RestX(int i) {
  const double half = 0.5 * R().scene().WorldRect(Panel(i)).w;
  return std::min(kRestX, R().display().ScreenRect().x - O(kRoot).X() - half);
}

void int_achiev::Park(int i) { O(Panel(i)).StopAnim(rt::Prop::X).SetX(RestX(i)).SetInput(false); }

void int_achiev::SetAchiev(const std::string& name) {
  for (int i = 1; i <= kPanels; ++i) {
    if (busy_panel[i - 1]) continue;
    busy_panel[i - 1] = 1;
    O(Panel(i)).SetInput(true);
    std::string head = name;
    if (!stack_name.empty()) {
      head = stack_name.front();
      stack_name.erase(stack_name.begin());
    }
    Fill(i, head);
    ShowAnim("hide", i);
    return;
  }
}

void int_achiev::Fill(int i, const std::string& name) {
  const bool collectable = IsCollectable(name);
  O(Title(i)).SetStringId(collectable ? name : "ce_ach_" + name).SetY(collectable ? -25 : -20);
  O(Line(i)).SetStringId(collectable ? "ce_col_find" : "ce_ach_" + name + "_text").SetY(collectable ? 4 : 19);
  O(Picture(i))
      .SetPicture(collectable ? "assets/levels/common/collectable/" + name
                              : "assets/levels/common/achievement/" + name);
  if (collectable) {
    const rt::Value& found = rt::At(State(), "collectable");
    int total = kCollectables;
    if (auto* room = Mod<CollectablesRoomApi>("rm_collectable")) total = room->CollectableTotal();
    O(Counter(i))
        .SetText(std::to_string(found.is_array() ? found.size() : 0) + "/" + std::to_string(total))
        .SetAlpha(1);
  } else {
    O(Counter(i)).SetAlpha(0);
  }
  O(Panel(i)).SetHandler(rt::InputEvent::Release, SafeHandler([this, collectable](const rt::Pointer&) {
                           if (collectable) {
                             GotoCollectable();
                           } else {
                             GotoAchievements();
                           }
                         }));
}

void int_achiev::ShowAnim(const std::string& event_id, int i) {
  if (!Valid(i)) return;
  const double from = O(Panel(i)).X();
  O(Panel(i)).Animate(rt::Prop::X, {{0, 2, {from}}, {SHOW_ANIM_TIME, 2, {kShownX}}});
  if (i == hovered_) {
    O(Timer(i)).TimerStop();
    return;
  }
  O(Timer(i)).OnEnd(Safe([this, event_id, i] { EventAnimEnd(event_id, i); }));
  O(Timer(i)).TimerStart(SET_ANIM_TIME);
  cmn().PlayAudio("snd", kSound);
}

void int_achiev::EventAnimEnd(const std::string& event_id, int i) {
  if (event_id != "hide" || !Busy(i)) return;
  close_id = i;
  if (auto* gi = Mod<interface_impl>("interface_impl")) {
    gi->HideAchiev();
  } else {
    HideAnim("show", close_id);
  }
}

void int_achiev::HideAnim(const std::string& event_id, int i) {
  (void)event_id;
  if (!Busy(i)) return;
  O(Timer(i)).TimerStop();
  // Back to rest, not a further 366 from wherever it stands: a second slide-out asked for while
  // one runs must not carry the panel past its resting place.
  const double from = O(Panel(i)).X();
  O(Panel(i)).Animate(rt::Prop::X, {{0, 2, {from}}, {HIDE_ANIM_TIME, 2, {RestX(i)}}},
                      Safe([this, i] { HideAchiev(i); }));
}

void int_achiev::HideAchiev(int i) {
  if (!Valid(i)) return;
  busy_panel[i - 1] = 0;
  // (The screen may have changed during the slide-out.)
  Park(i);
  if (!stack_name.empty()) SetAchiev(stack_name.front());
}

void int_achiev::AchMouseEnter(int i, bool from_tutor) {
  if (!Valid(i)) return;
  if (!from_tutor) R().input().SetCursor(cursor::CURSOR_HAND);
  hovered_ = i;
  // A free panel has no toast to hold out.
  if (Busy(i)) ShowAnim("hide", i);
}

void int_achiev::AchMouseEnterSet(int i) {
  if (Valid(i)) hovered_ = i;
}

void int_achiev::AchMouseLeave(int i, bool from_tutor) {
  if (!Valid(i)) return;
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  hovered_ = 0;
  if (!Busy(i)) return;
  if (from_tutor) {
    O(Timer(i)).TimerStop();
    EventAnimEnd("hide", i);
    return;
  }
  O(Timer(i)).OnEnd(Safe([this, i] { EventAnimEnd("hide", i); }));
  O(Timer(i)).TimerStart(SET_ANIM_TIME);
}

void int_achiev::GotoAchievements() { Go("rm_achievements"); }

void int_achiev::GotoCollectable() { Go("rm_collectable"); }

void int_achiev::Go(const std::string& room) {
  // The trip takes the toasts' input, so no leave follows the press on the toast held out: it is
  // let go here, and its stay sends it home.
  if (GotoAchievementsRoom(*this, room, false) && Busy(hovered_)) AchMouseLeave(hovered_, false);
}

}  // namespace game
