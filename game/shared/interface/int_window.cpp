#include "game/shared/interface/int_window.h"

#include <algorithm>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/drag_cut.h"
#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

bool PauseOverlayHoldsLevel(rt::Runtime& r) {
  const auto* pause = r.modules().Get<int_pause>(int_pause::kRoot);
  return pause && pause->HoldsLevel();
}

namespace {
// The level resumed unless the options over the game or the pause overlay still hold it; the
// sounds and the dialog's video that their closes left to go on with the level go on with it.
void ResumeLevelIfFree(rt::Runtime& r) {
  common* c = CurrentCommon(r);
  dialog_options* options = c ? c->dialog().As<dialog_options>("options") : nullptr;
  if (options && options->HoldsLevel()) return;
  auto* pause = r.modules().Get<int_pause>(int_pause::kRoot);
  if (pause && pause->HoldsLevel()) return;
  r.PauseLevel(false);
  if (options) options->LevelGoesOn();
  if (pause) pause->LevelGoesOn();
}
}  // namespace

void ResumeLevelAfterWindows(rt::Runtime& r) {
  if (auto* stack = r.modules().Get<int_window>(int_window::kRoot)) return stack->ResumeLevel();
  ResumeLevelIfFree(r);
}

namespace {
// What the end of each kind of event completes.
enum class EndKind { ShowBlackback, HideBlackback, Shade, Bright, ShowWindow, HideWindow };

rt::Value Event(EndKind kind, const std::string& window = "") {
  return {{"kind", static_cast<int>(kind)}, {"window", window}};
}
}  // namespace

void int_window::Init(double pos_z) {
  stack_.clear();
  start_points_.clear();
  event_anim_end.clear();
  if (!R().scene().Exists(kRoot)) R().scene().Create(kRoot, rt::Scene::kInterface);
  if (!R().scene().Exists(kHub)) R().scene().Create(kHub, kRoot);
  O(kHub).Attach(kRoot);
  // Windows draw above the dark back.
  O(kHub).SetZ(O(kBlackback).Z() + 1);
  O(kRoot).SetZ(pos_z);
  O(kRoot).Attach(rt::Scene::kInterface);
  // The windows (and their dark back) run over a paused level.
  R().scene().SetRunsOverPause(kRoot);
}

void int_window::Show(const WindowShowParams& p) {
  // The window takes the pointer: a piece carried under it would stay where the pointer left it.
  CutDrag(R());
  if (!p.window_module_name.empty() && !R().modules().Loaded(p.window_module_name) && !p.window_module_path.empty()) {
    if (auto* m = dynamic_cast<GameModule*>(R().modules().Load(p.window_module_path))) m->Init();
  }
  const std::string& w = p.window_name;
  const bool stacked = std::find(stack_.begin(), stack_.end(), w) != stack_.end();
  // A window is shown once; showing it again only refills it.
  if (!stacked && R().scene().Exists(w)) {
    O(w).SetInput(false).Attach(kHub);
    stack_.push_back(w);
    // One entry per window on the stack, so a refill leaves no entry that no hide takes.
    if (interface* ui = Ui()) ui->AddIntToList(kRoot);
    if (stack_.size() == 1) {
      O(kBlackback).SetActive(true).SetVisible(true).SetInput(true);
      event_anim_end["show_blackback"] = Event(EndKind::ShowBlackback);
      O(kBlackback).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {SHOW_ANIM_TIME, 0, {BLACKBACK_ALPHA}}}, Safe([this] {
                              EventAnimEnd("show_blackback");
                            }));
    } else {
      const std::string below = stack_[stack_.size() - 2];
      const std::string id = "shade_" + below;
      O(below).SetInput(false);
      event_anim_end[id] = Event(EndKind::Shade, below);
      O(below).Animate(rt::Prop::Color, {{0, 0, {1, 1, 1}}, {SHOW_ANIM_TIME, 0, {SHADE_RGB, SHADE_RGB, SHADE_RGB}}},
                       Safe([this, id] { EventAnimEnd(id); }));
    }
    start_points_[w] = p.window_pos_beg;
    ZoomIn(w, p.window_pos_beg, p.window_pos_end);
  }
  if (p.func) p.func();
}

void int_window::ZoomIn(const std::string& w, rt::Vec2 beg, rt::Vec2 end) {
  const std::string id = "show_" + w;
  event_anim_end[id] = Event(EndKind::ShowWindow, w);
  const double t = SHOW_ANIM_TIME;
  O(w).Animate(rt::Prop::Pos, {{0, 0, {beg.x, beg.y}}, {t, 0, {end.x, end.y}}}, Safe([this, id] { EventAnimEnd(id); }));
  O(w).Animate(rt::Prop::Scale, {{0, 0, {0, 0}}, {t, 0, {1, 1}}});
  O(w).Animate(rt::Prop::Alpha, {{0, 2, {0}}, {t / 2, 2, {0}}, {t, 2, {1}}});
}

void int_window::Hide(const std::string& name) {
  // A copy: the caller's name may live in the stack entry about to go.
  const std::string window_name = name;
  // Hiding a window that is not shown would take another window's place on the stack.
  auto it = std::find(stack_.begin(), stack_.end(), window_name);
  if (it == stack_.end()) return;
  if (interface* ui = Ui()) ui->RemoveIntFromList(kRoot);
  const bool was_top = std::next(it) == stack_.end();
  O(window_name).SetInput(false);
  stack_.erase(it);
  if (stack_.empty()) {
    event_anim_end["hide_blackback"] = Event(EndKind::HideBlackback);
    O(kBlackback).Animate(rt::Prop::Alpha, {{0, 0, {BLACKBACK_ALPHA}}, {SHOW_ANIM_TIME, 0, {0}}}, Safe([this] {
                            EventAnimEnd("hide_blackback");
                          }));
  } else if (was_top) {
    const std::string top = stack_.back();
    const std::string id = "bright_" + top;
    event_anim_end[id] = Event(EndKind::Bright, top);
    O(top).Animate(rt::Prop::Color, {{0, 0, {SHADE_RGB, SHADE_RGB, SHADE_RGB}}, {SHOW_ANIM_TIME, 0, {1, 1, 1}}},
                   Safe([this, id] { EventAnimEnd(id); }));
  }
  ZoomOut(window_name);
}

void int_window::ZoomOut(const std::string& w) {
  const std::string id = "hide_" + w;
  event_anim_end[id] = Event(EndKind::HideWindow, w);
  const rt::Vec2 from = O(w).Pos();
  auto sp = start_points_.find(w);
  const rt::Vec2 to = sp == start_points_.end() ? rt::Vec2{512, 384} : sp->second;
  const double t = SHOW_ANIM_TIME;
  O(w).Animate(rt::Prop::Pos, {{0, 0, {from.x, from.y}}, {t, 0, {to.x, to.y}}}, Safe([this, id] { EventAnimEnd(id); }));
  O(w).Animate(rt::Prop::Scale, {{0, 0, {1, 1}}, {t, 0, {0, 0}}});
  O(w).Animate(rt::Prop::Alpha, {{0, 1, {1}}, {t / 2, 1, {0}}, {t, 1, {0}}});
}

void int_window::EventAnimEnd(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  const rt::Value ev = it->second;
  event_anim_end.erase(it);
  const std::string w = rt::Str(rt::At(ev, "window"));
  switch (static_cast<EndKind>(rt::Num(rt::At(ev, "kind")))) {
    case EndKind::ShowBlackback:
    case EndKind::Shade:
      break;
    case EndKind::HideBlackback:
      O(kBlackback).SetActive(false).SetVisible(false).SetInput(false);
      if (resume_pending_) {
        resume_pending_ = false;
        ResumeLevelIfFree(R());
      }
      break;
    case EndKind::ShowWindow:
    case EndKind::Bright:
      O(w).SetInput(true);
      break;
    case EndKind::HideWindow:
      O(w).Detach();
      break;
  }
}

void int_window::HideOverlay() {
  if (stack_.empty()) return;
  const std::string top = stack_.back();
  const std::string cut = top.substr(top.rfind('_') + 1);
  common* c = Common();
  Dialog* d = c ? c->dialog().Get(cut) : nullptr;
  if (d && d->HasClose()) {
    d->Close();
  } else {
    Hide(top);
  }
  // The options dialog opened over the game paused the level (the pause overlay may still hold it).
  if (stack_.empty()) ResumeLevel();
}

void int_window::ResumeLevel() {
  if (event_anim_end.count("hide_blackback")) {
    resume_pending_ = true;
    return;
  }
  resume_pending_ = false;
  ResumeLevelIfFree(R());
}

bool int_window::GetIntShown() {
  if (!stack_.empty()) {
    HideOverlay();
    return true;
  }
  if (!Common()) return false;
  if (game().room_names.empty()) return false;
  return BackKeyInChapter();
}

bool int_window::BackKeyInChapter() {
  if (auto* inv = Mod<ComplexInvApi>("int_complex_inv"); inv && inv->IsOnScreen()) {
    inv->Hide();
    return true;
  }
  if (auto* guide = Mod<StrategyGuideApi>("int_strategy_guide"); guide && guide->isActive()) {
    guide->Hide();
    return true;
  }
  auto* impl = Mod<common_impl>("common_impl");
  if (impl && impl->is_in_map == 1) {
    if (GetCurrentRoom(R()) == "rm_achievements") {
      if (auto* rm = Mod<RoomOverlayApi>("rm_achievements")) rm->Hide();
    } else if (auto* map = Mod<MapApi>("int_map")) {
      map->Close();
    }
    return true;
  }
  if (impl && !impl->show_hint.dialog.empty()) {
    if (auto* gi = Mod<interface_impl>("interface_impl")) gi->DialogHintHide();
    return true;
  }
  if (auto* bubble = Mod<TutorialApi>("int_tutorial")) return bubble->GetTutorialActive();
  return false;
}

}  // namespace game
