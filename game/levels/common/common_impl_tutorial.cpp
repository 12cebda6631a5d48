// The tutorial flow: which step shows, the bubble's buttons for the ordinary steps, and the
// answers that chain the steps, skip them, or lead into the achievements and collectables rooms.
#include <algorithm>
#include <array>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

namespace {

constexpr const char* kBubble = "int_tutorial";
constexpr const char* kAchiev = "int_achiev";
constexpr const char* kBonus = "int_bonus";
constexpr const char* kRetryTimer = "tmr_int_tutorial";
constexpr const char* kLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kRight = "obj_int_tutorial_buttons_right";
constexpr const char* kCenter = "obj_int_tutorial_buttons_center";
constexpr const char* kEnable = "tutor_enable";
constexpr int kToastPanels = 3;
// A toast panel right of this x is out (the panels rest at -183).
constexpr double kToastOutX = -182;

constexpr std::array<int, 4> kFlowerSteps = {14, 21, 24, 27};
constexpr std::array<int, 8> kToastSteps = {11, 15, 22, 23, 25, 26, 28, 29};
// "some" on the opening question: the steps it passes over.
constexpr std::array<int, 11> kSomeSteps = {2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 16};
// The steps whose trigger opened the inventory bar with its auto-hide off.
constexpr std::array<int, 3> kInventorySteps = {4, 8, 17};

std::string Step(int n) { return "tutor_" + std::to_string(n); }

template <size_t N>
bool IsStep(const std::array<int, N>& steps, const std::string& element) {
  return std::any_of(steps.begin(), steps.end(), [&](int n) { return Step(n) == element; });
}

std::string Highlight(const std::string& element) { return "obj_tutorial_" + element; }

rt::Value Arrows(const std::vector<TutorialArrow>& arrows) {
  if (arrows.empty()) return {};
  // The bubble's look reads each arrow as {pos_x, pos_y, ang}.
  rt::Value out = rt::Value::array();
  for (const TutorialArrow& a : arrows) out.push_back({{"pos_x", a.x}, {"pos_y", a.y}, {"ang", a.angle}});
  return out;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::pair<int, int> common_impl::TutorialRange(const std::string& chapter) {
  if (chapter == "level2") return {19, 23};
  if (chapter == "level3") return {24, 26};
  if (chapter == "level4") return {27, 29};
  return {1, 18};
}

bool common_impl::TutorialsShown() const {
  const int mode = GameMode();
  return mode == 0 || (mode == 3 && rt::ReadInt(Custom("tutorial")).value_or(0) == 1);
}

std::string common_impl::TutorialChapter() const {
  const common* c = Common();
  if (!c) return "";
  const std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress")));
  return rt::Str(rt::At(c->ProgressCommon(type), "chapter"));
}

void common_impl::CloseMap() {
  if (is_in_map != 1) return;
  // The map's own close clears the flag.
  if (auto* map = Mod<MapApi>("int_map")) {
    if (R().scene().Exists("int_map")) O("int_map").SetInput(false);
    map->Close();
  } else {
    is_in_map = 0;
  }
}

void common_impl::TutorialButtonsForSteps() {
  // Set once; they stay for the rest of the level.
  rt::Scene& scene = R().scene();
  if (tutorial_buttons_set_ || !scene.Exists(kLeft)) return;
  tutorial_buttons_set_ = true;
  if (scene.Exists("txt_int_tutorial_buttons_left"))
    O("txt_int_tutorial_buttons_left").SetStringId("str_int_tutorial_ok");
  if (scene.Exists("txt_int_tutorial_buttons_right"))
    O("txt_int_tutorial_buttons_right").SetStringId("str_int_tutorial_skip");
  for (const char* text : {"spr_int_tutorial_buttons_left_text", "spr_int_tutorial_buttons_right_text"})
    if (scene.Exists(text)) O(text).SetScale(0.5, O(text).Scale().y);
  if (scene.Exists(kCenter)) O(kCenter).SetActive(false).SetVisible(false).SetInput(false);
  struct Button {
    const char* object;
    double x;
    const char* id;
  };
  for (const Button& b : {Button{kLeft, -137, "ok"}, Button{kRight, 137, "skip"}}) {
    if (!scene.Exists(b.object)) continue;
    const std::string id = b.id;
    O(b.object).SetX(b.x).SetHandler(rt::InputEvent::Press, SafeHandler([this, id](const rt::Pointer&) {
                                       if (auto* bubble = Mod<TutorialApi>(kBubble)) bubble->MouseDown(id);
                                     }));
  }
}

void common_impl::TutorialShow(const std::string& element, int input, double x, double y,
                               const std::vector<TutorialArrow>& arrows) {
  (void)input;
  if (element.empty() || IsEventDone(element)) return;
  if (!TutorialsShown()) {
    SetEventDone(element);
    return;
  }
  CloseMap();
  tutorial.current = element;
  if (element != kEnable) TutorialButtonsForSteps();
  if (R().scene().Exists(Highlight(element))) O(Highlight(element)).SetInput(true);
  if (auto* ui = Mod<interface>("interface")) ui->TutorialShow("str_" + element, true, x, y, Arrows(arrows));
}

void common_impl::TutorialHide() {
  // A show still waiting for the previous bubble to close is for a step answered now.
  if (R().scene().Exists(kRetryTimer)) O(kRetryTimer).TimerStop();
  // A bubble still fading in is hidden all the same.
  if (auto* bubble = Mod<TutorialApi>(kBubble)) bubble->ForceShowEnd();
  if (auto* ui = Mod<interface>("interface")) ui->TutorialHide();
}

void common_impl::ReleaseBusyToasts() {
  auto* toasts = Mod<AchievApi>(kAchiev);
  if (!toasts) return;
  for (int panel = 1; panel <= kToastPanels; ++panel)
    if (toasts->IsPanelBusy(panel)) toasts->AchMouseLeave(panel, false);
}

void common_impl::Tutorial_Click(const std::string& button_id) {
  const std::string c = tutorial.current;
  // A bubble the flow did not show is its owner's to answer.
  if (c.empty()) return;
  // An answer belongs to the step shown last; once that step is answered a later answer (a
  // second code path, a press on a bubble shown late) only closes what is still up.
  if (IsEventDone(c)) {
    TutorialHide();
    return;
  }
  if (R().scene().Exists(Highlight(c))) O(Highlight(c)).SetInput(false);
  SetEventDone(c);

  if (button_id == "no" || button_id == "skip") {
    const auto [first, last] = TutorialRange(TutorialChapter());
    for (int n = first; n <= last; ++n) SetEventDone(Step(n));
    State()["lvl1_tutor_skip"] = true;
    TutorialHide();
    if (IsStep(kInventorySteps, c)) TutorialInventoryBack();
    if (IsStep(kFlowerSteps, c)) {
      if (auto* counter = Mod<BonusApi>(kBonus)) counter->BonusMouseLeave();
      if (rt::Num(rt::At(rt::At(State(), "bonus_tutors_shown"), "ach")) == 0) ReleaseBusyToasts();
    } else if (IsStep(kToastSteps, c)) {
      ReleaseBusyToasts();
    }
    return;
  }
  if (button_id == "some") {
    for (int n : kSomeSteps) SetEventDone(Step(n));
    TutorialHide();
    return;
  }
  // "yes" answers the opening question; on an ordinary step (the back key presses "yes") it is
  // that step's left button.
  if (button_id == "yes" && c == kEnable) {
    TutorialShow(Step(2), 0, 300, 160, {{120, 200, -2.42}});
    return;
  }
  TutorialContinue(c);
}

void common_impl::TutorialContinue(const std::string& step) {
  if (IsStep(kInventorySteps, step)) {
    TutorialHide();
    TutorialInventoryBack();
    return;
  }
  if (step == Step(6)) {
    if (IsEventDone(Step(7))) {
      TutorialHide();
      return;
    }
    TutorialShow(Step(7), 0, 600, 384, {{240, 140, -2.6}});
    return;
  }
  if (step == Step(13)) {
    const bool wide = R().display().widescreen;
    const std::string area = Highlight(Step(12));
    if (R().scene().Exists(area)) O(area).SetX(wide ? -700 : -512);
    if (R().scene().Exists(area + "_1")) O(area + "_1").SetX(wide ? 1127 : 956);
    TutorialShow(Step(12), 0, wide ? 700 : 512, 431, {{320, 0, -1.57}});
    return;
  }
  if (IsStep(kToastSteps, step)) {
    TutorialHide();
    auto* toasts = Mod<AchievApi>(kAchiev);
    if (!toasts) return;
    for (int panel = 1; panel <= kToastPanels; ++panel) {
      const std::string picture = "spr_int_achiev_" + std::to_string(panel);
      if (R().scene().Exists(picture) && O(picture).X() > kToastOutX) toasts->AchMouseLeave(panel, false);
    }
    return;
  }
  if (IsStep(kFlowerSteps, step)) {
    if (auto* counter = Mod<BonusApi>(kBonus)) counter->BonusMouseLeave();
    TutorialHide();
    TutorialAfterFlower();
    return;
  }
  TutorialHide();
}

void common_impl::TutorialInventoryBack() {
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  ui->InventoryAutoHideLoad();
  if (ui->InventoryAutoHideGet()) ui->InventoryClose();
}

// After the first flower's tip: the achievement tip that the flower's achievement waited for.
void common_impl::TutorialAfterFlower() {
  rt::Value& shown = State()["bonus_tutors_shown"];
  if (!shown.is_object()) shown = rt::Value::object();
  if (rt::Num(rt::At(shown, "ach")) != 0) return;
  const std::string chapter = TutorialChapter();
  const int step = chapter == "level2" ? 22 : chapter == "level3" ? 25 : chapter == "level4" ? 28 : 11;
  shown["ach"] = 1;
  auto* toasts = Mod<AchievApi>(kAchiev);
  if (!toasts) return;
  bool any_busy = false;
  int panel = 0;
  for (int i = 1; i <= kToastPanels; ++i) {
    if (!toasts->IsPanelBusy(i)) continue;
    any_busy = true;
    const std::string title = "txt_int_achiev_" + std::to_string(i);
    if (!panel && R().scene().Exists(title) && StartsWith(O(title).StringId(), "ce_ach_")) panel = i;
  }
  if (!panel && !toasts->stack_name.empty()) {
    // Panel 1 makes room at once and the waiting achievement comes in on it; input waits for both.
    Lock(1, LockOption::Room);
    rt::Scene& scene = R().scene();
    if (!scene.Exists(kTutorialLockTimer)) {
      const char* parent = scene.Exists("cmn_timers") ? "cmn_timers" : InterfaceWidget_Top_Name;
      scene.Create(kTutorialLockTimer, parent, rt::Kind::Timer);
    }
    O(kTutorialLockTimer).OnEnd(Safe([this] { Lock(0); }));
    O(kTutorialLockTimer).TimerStart(toasts->HideAnimTime() + toasts->ShowAnimTime());
    toasts->AchMouseLeave(1, true);
    toasts->AchMouseEnterSet(1);
    panel = 1;
  }
  if (any_busy && panel) {
    if (auto* gi = Mod<interface_impl>("interface_impl")) gi->ShowAchieveTutor(panel, step);
  }
}

void common_impl::Tutorial11_Click() {
  go_acievements = true;
  Tutorial_Click("empty");
  if (auto* toasts = Mod<AchievApi>(kAchiev)) toasts->GotoAchievements();
  ReleaseBusyToasts();
}

void common_impl::Tutorial15_Click() {
  go_acievements = true;
  Tutorial_Click("empty");
  if (auto* toasts = Mod<AchievApi>(kAchiev)) toasts->GotoCollectable();
  ReleaseBusyToasts();
}

}  // namespace game
