// The game's own heads-up extras: achievement toasts with their first-time tips, the multi-line
// tooltip, the flower counter, the global-task banner and the replay result window.
#include <array>
#include <charconv>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"

namespace game {

namespace {

constexpr const char* kAchiev = "int_achiev";
constexpr const char* kPopupAchievements = "int_popup_achievements";
constexpr const char* kBonus = "int_bonus";
constexpr const char* kGlobalTask = "int_global_task";
constexpr const char* kSecretroom = "int_dialog_secretroom";
constexpr const char* kCollectablePrefix = "ce_col_";
constexpr const char* kAchievementPrefix = "ce_ach_";
constexpr const char* kFlowerSound = "assets/levels/common/audio/aud_achive_flower";
constexpr const char* kFlowerTrail = "assets/interface/resources/fx/ho_get_obj";
// These repeat the flower numbers of TipsFor, so a change there has to be made here too.
// ShowAchiev withholds an achievement tip while one of them is current.
constexpr const char* kFlowerTips[] = {"tutor_14", "tutor_21", "tutor_24", "tutor_27"};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Tip numbers by chapter: achievements, collectables, flowers.
struct Tips {
  int ach, coll, flower;
};
// An unknown or empty chapter gets the level1 numbers, except that collectables then share tip 11
// with achievements.
Tips TipsFor(const std::string& chapter) {
  if (chapter == "level1") return {11, 15, 14};
  if (chapter == "level2") return {22, 23, 21};
  if (chapter == "level3") return {25, 26, 24};
  if (chapter == "level4") return {28, 29, 27};
  return {11, 11, 14};
}

struct FlowerAchievement {
  const char* id;
  int threshold;  // counted once the total exceeds it
};
// Each threshold is one below the total needed: 4 is passed at 5 flowers. The last entry goes by
// its number, not its id, and is passed at 150.
constexpr FlowerAchievement kFlowerAchievements[] = {
    {"collect_1_flower", 0},    {"collect_5_flowers", 4},    {"collect_15_flowers", 14},
    {"collect_30_flowers", 29}, {"collect_100_flowers", 99}, {"collect_200_flowers", 149},
};

// A state that is no object is replaced by an empty one, losing what it held. The member may come
// back without a usable type, so callers check it before writing into it.
rt::Value& Field(rt::Value& state, const char* key) {
  if (!state.is_object()) state = rt::Value::object();
  return state[key];
}

int Int(const rt::Value& v) { return rt::ReadInt(v).value_or(0); }

// The title a toast panel last showed (a string id).
std::string PanelTitle(rt::Runtime& r, int panel) {
  const std::string name = "txt_int_achiev_" + std::to_string(panel);
  if (!r.scene().Exists(name)) return "";
  // The string id comes first because callers compare the result with the ce_col_ and ce_ach_
  // prefixes; the plain text only stands in when there is no id.
  const std::string id = r.O(name).StringId();
  return id.empty() ? r.O(name).Text() : id;
}

}  // namespace

// Mode 0 allows tips outright and mode 3 only with the custom tutorial setting at 1; other modes
// allow none. A missing mode reads as 0 and so allows them.
bool interface_impl::TutorialsAllowed() const {
  const int mode = Int(rt::At(State(), "gamemode"));
  return mode == 0 || (mode == 3 && Int(rt::At(rt::At(State(), "custom_gamemode"), "tutorial")) == 1);
}

std::string interface_impl::Chapter() const {
  const common* c = Common();
  if (!c) return "";
  return rt::Str(rt::At(c->ProgressCommon(rt::Str(rt::At(State(), "currentprogress"))), "chapter"));
}

void interface_impl::CompleteAchiev(const std::string& id) {
  // The game services count it (pop-up hold and the all-achievements award included).
  if (auto* impl = Mod<common_impl>("common_impl")) return impl->CompleteAchiev(id);
  rt::Value& entry = Field(Field(State(), "achiev"), id.c_str());
  // Without common_impl, only an entry that is already an array of three or more elements is
  // counted.
  if (!entry.is_array() || entry.size() < 3) return;
  // Raised before ShowAchiev, which compares elements 0 and 2. With a goal of 5, going from 4 to 5
  // brings the toast; going on to 6 brings none.
  entry[0] = Int(entry[0]) + 1;
  ShowAchiev(id);
}

// ------------------------------------------------------------------------- achievement toasts

void interface_impl::AchievAdd() {
  if (auto* ui = Mod<interface>("interface"))
    ui->CustomWidgetAdd(InterfaceWidget_Achiev, "assets/interface/int_achiev", kAchiev, 250);
  // Comes after the widget is added, because the lookup finds nothing to place before that.
  if (auto* toasts = Mod<AchievApi>(kAchiev)) toasts->CheckScreen();
}

// A collectable gets a toast every time, an achievement only when its count equals its goal
// exactly. A tip may follow, once per kind: beside a panel already showing that kind, or else on
// panel 1, which is cleared for the queued toast.
void interface_impl::ShowAchiev(const std::string& achiev_name) {
  R().device().Analytics(8, achiev_name);
  const bool collectable = StartsWith(achiev_name, kCollectablePrefix);
  bool toast = collectable;
  if (!collectable) {
    const rt::Value& a = rt::At(rt::At(State(), "achiev"), achiev_name);
    toast = a.is_array() && a.size() >= 3 && rt::Num(a[0]) == rt::Num(a[2]);
  }
  auto* toasts = Mod<AchievApi>(kAchiev);
  // A tip only ever points at a toast that this call put up or queued.
  if (!toast || !toasts) return;
  // Queued first, so the name is already in the stack when SetAchiev runs.
  toasts->stack_name.push_back(achiev_name);
  toasts->SetAchiev(achiev_name);

  if (!TutorialsAllowed()) return;
  const Tips tips = TipsFor(Chapter());
  const int n = collectable ? tips.coll : tips.ach;
  const std::string prefix = collectable ? kCollectablePrefix : kAchievementPrefix;
  rt::Value& shown = Field(State(), "bonus_tutors_shown");
  if (!shown.is_object()) shown = rt::Value::object();
  const char* flag = collectable ? "coll" : "ach";
  // Either the saved flag of this kind or the finished tutorial event is enough to suppress the
  // tip.
  if (Int(rt::At(shown, flag)) != 0 || cmn().IsEventDone("tutor_" + std::to_string(n))) return;
  if (!collectable) {
    const auto* impl = Mod<common_impl>("common_impl");
    const std::string current = impl ? impl->tutorial.current : "";
    for (const char* t : kFlowerTips)
      if (current == t) return;
  }
  int panel = 0;
  // The search stops at the first match, so the lowest panel wins; 0 means that none shows this
  // kind.
  for (int i = 1; i <= 3 && !panel; ++i)
    if (StartsWith(PanelTitle(R(), i), prefix)) panel = i;
  shown[flag] = 1;
  if (panel) {
    toasts->AchMouseEnter(panel, true);
    ShowAchieveTutor(panel, n);
    return;
  }
  // No panel shows this kind: panel 1 makes room and the queued toast comes in on it and stays.
  auto block = [this, toasts] {
    cmn().Lock(1, LockOption::Room);
    if (!R().scene().Exists(kTipTimer)) R().scene().Create(kTipTimer, InterfaceWidget_Top_Name, rt::Kind::Timer);
    // The end handler captures the runtime and looks the common module up again, so unlocking does
    // not depend on this module still existing when the timer fires.
    rt::Runtime* r = &R();
    O(kTipTimer).OnEnd([r] {
      if (common* c = CurrentCommon(*r)) c->Cmn_().Lock(0);
    });
    // The room stays locked for as long as one toast takes to leave and the next to arrive.
    O(kTipTimer).TimerStart(toasts->HideAnimTime() + toasts->ShowAnimTime());
  };
  if (collectable) {
    ShowAchieveTutor(1, n);
    block();
    // Must precede AchMouseLeave below, so the queue is already reordered when panel 1 is told to
    // go.
    AchievStackSetCollFirst();
  } else {
    block();
    ShowAchieveTutor(1, n);
  }
  toasts->AchMouseLeave(1, true);
  toasts->AchMouseEnterSet(1);
}

void interface_impl::HideAchiev() {
  if (auto* toasts = Mod<AchievApi>(kAchiev)) toasts->HideAnim("show", toasts->close_id);
}

void interface_impl::ShowAchieveTutor(int panel, int tutor_ind) {
  const std::string n = std::to_string(tutor_ind);
  const std::string tip = "obj_tutorial_tutor_" + n, area = tip + "_1";
  // Panels lie 168 units apart. Panel 1 gives 0 and panel 3 gives 336, which puts the tip's y at
  // -495 and its area at 466.
  const double d = 168.0 * (panel - 1);
  if (R().scene().Exists(area)) {
    rt::Runtime* r = &R();
    // Set again on each call, so the area answers for the panel this tip points at now.
    O(area).SetHandler(rt::InputEvent::Enter, [r, panel](const rt::Pointer&) {
      if (auto* toasts = dynamic_cast<AchievApi*>(r->modules().Get(kAchiev))) toasts->AchMouseEnter(panel, false);
    });
  }
  const bool wide = R().display().widescreen;
  if (R().scene().Exists(tip)) O(tip).SetPos(wide ? -512 : -700, -(159 + d));
  if (R().scene().Exists(area)) O(area).SetPos(wide ? -80 : 69, 130 + d);
  cmn().TutorialShow("tutor_" + n, 0, wide ? 512 : 700, 159 + d, {{-320, 0, 1.57}});
}

void interface_impl::AchievStackSetCollFirst() {
  auto* toasts = Mod<AchievApi>(kAchiev);
  if (!toasts) return;
  auto& q = toasts->stack_name;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!StartsWith(*it, kCollectablePrefix)) continue;
    // The name is copied out before erase invalidates the iterator. Only the first collectable
    // moves and the rest keep their order: achievement A, collectable B, collectable C becomes B,
    // A, C.
    std::string name = *it;
    q.erase(it);
    q.insert(q.begin(), std::move(name));
    return;
  }
}

// ------------------------------------------------------------------------- multi-line tooltip

void interface_impl::PopupAchievementAdd() {
  if (auto* ui = Mod<interface>("interface"))
    ui->CustomWidgetAdd(InterfaceWidget_PopupAchievement, "assets/interface/int_popup_achievements",
                        kPopupAchievements);
}

void interface_impl::PopupAchievementShow(const std::vector<TooltipEntry>& table) {
  auto* tip = Mod<PopupAchievementsApi>(kPopupAchievements);
  if (!tip || !R().scene().Exists(kPopupAchievementsTimer)) return;
  // Overwritten rather than appended, so a second request made while the timer still runs leaves
  // only its own entries to show.
  tip->event_tmr_end = table;
  // A newer request wants a tooltip: an earlier hide still waiting for the appearance is void.
  tip->hide_after_show = false;
  rt::Runtime* r = &R();
  O(kPopupAchievementsTimer).OnEnd([r] {
    if (auto* t = dynamic_cast<PopupAchievementsApi*>(r->modules().Get(kPopupAchievements))) t->Show();
  });
  O(kPopupAchievementsTimer).TimerStart(tip->ShowTime());
}

// Stopping the timer first cancels a tooltip that has not begun to appear. One that is appearing
// gets its hide deferred, one already hiding is left alone, and otherwise the hide starts here.
void interface_impl::PopupAchievementHide() {
  if (R().scene().Exists(kPopupAchievementsTimer)) O(kPopupAchievementsTimer).TimerStop();
  auto* tip = Mod<PopupAchievementsApi>(kPopupAchievements);
  if (!tip) return;
  if (tip->IsAppearing()) {
    // Left standing otherwise: the hide flag of the last hide is still set.
    tip->hide_after_show = true;
    return;
  }
  if (tip->ishideanim) return;
  tip->ishideanim = true;
  tip->HideAnim("hide");
}

// ------------------------------------------------------------------------------------ flowers

void interface_impl::BonusAdd() {
  if (auto* ui = Mod<interface>("interface"))
    ui->CustomWidgetAdd(InterfaceWidget_Bonus, "assets/interface/int_bonus", kBonus, 250);
  if (auto* counter = Mod<BonusApi>(kBonus)) counter->CheckScreen();
}

void interface_impl::Bind(rt::Bindings& b) { b.Add("GetBonus", &interface_impl::GetBonusPressed); }

void interface_impl::GetBonusPressed(const rt::Pointer& p) {
  const std::string prefix = "spr_bonus_";
  int num = 0;
  const char* last = p.object.data() + p.object.size();
  const bool named = p.object.rfind(prefix, 0) == 0;
  // The number must fill the whole rest of the name: "spr_bonus_12" gives 12, while
  // "spr_bonus_12a" stops before the end and is refused. A wrong prefix passes an empty range, so
  // nothing is parsed.
  const auto [end, ec] = std::from_chars(named ? p.object.data() + prefix.size() : last, last, num);
  if (!named || ec != std::errc() || end != last) {
    R().trace().Warn("GetBonus: '" + p.object + "' is no flower");
    return;
  }
  GetBonus(num, rt::ReadInt(O(p.object).Data("count")).value_or(1));
}

// Starts the flight and updates the counter's display values first, then saves the flower and both
// sums, and last handles the tip and achievements. The order matters because SetBonus reads the
// saved balance.
void interface_impl::GetBonus(int num, int count) {
  if (num < 1 || num > kFlowers) {
    R().trace().Warn("GetBonus: no flower " + std::to_string(num));
    return;
  }
  rt::Value& s = State();
  auto* counter = Mod<BonusApi>(kBonus);
  cmn().PlayAudio("snd", kFlowerSound);
  // Flowers already on their way when this one was picked.
  const int flying_before = counter ? counter->fly : 0;
  AnimBonusObj("spr_bonus_" + std::to_string(num));

  const int owned = Int(rt::At(s, "bonus_count"));
  if (Int(rt::At(s, "show_bonus")) == 1) {
    if (counter) {
      counter->WaitAnim("increase");
      if (counter->state == 0 && flying_before < 1) s["bonus_count_counter"] = owned + count;
    }
  } else {
    // bonus_count does not include this flower yet, so the digits start from the old balance and
    // the landing flight can count them up.
    SetBonus();
    if (counter) counter->ShowAnim("hide");
    s["show_bonus"] = 1;
    if (counter) counter->iter = counter->state = counter->fly = 0;
    // The old target is kept as the starting value before the next line replaces it: with 7 on the
    // counter and a flower worth 1, current becomes 7 and counter 8.
    s["bonus_count_current"] = Int(rt::At(s, "bonus_count_counter"));
    s["bonus_count_counter"] = owned + count;
  }

  rt::Value& flags = Field(s, "bonus");
  if (!flags.is_array()) flags = rt::Value::array();
  while (flags.size() < static_cast<size_t>(kFlowers)) flags.push_back(0);
  // Flower 1 sits at index 0. The padding above makes every number up to kFlowers a valid index,
  // even with a short or missing saved array.
  flags[static_cast<size_t>(num - 1)] = 1;
  s["bonus_count"] = owned + count;
  // SpendBonus lowers bonus_count but not this sum, so the achievements go by flowers collected,
  // not by flowers left.
  const int total = Int(rt::At(s, "bonus_count_total")) + count;
  s["bonus_count_total"] = total;

  // Gathers the ids before any is completed, since completing one changes the entries read here.
  // If the total goes from 13 to 16 and collect_15_flowers is still at 0, 16 exceeds 14 and the id
  // is returned.
  auto reached = [&s, total] {
    std::vector<std::string> ids;
    for (const FlowerAchievement& a : kFlowerAchievements) {
      const rt::Value& entry = rt::At(rt::At(s, "achiev"), a.id);
      if (total > a.threshold && entry.is_array() && !entry.empty() && rt::Num(entry[0]) == 0) ids.push_back(a.id);
    }
    return ids;
  };
  bool hold_toast = false;
  rt::Value& shown = Field(s, "bonus_tutors_shown");
  if (!shown.is_object()) shown = rt::Value::object();
  const int tip = TipsFor(Chapter()).flower;
  if (TutorialsAllowed() && Int(rt::At(shown, "bonus")) == 0 && !cmn().IsEventDone("tutor_" + std::to_string(tip))) {
    shown["bonus"] = 1;
    if (counter) counter->BonusMouseEnter(true);
    cmn().TutorialShow("tutor_" + std::to_string(tip), 0, R().display().widescreen ? 620 : 480, 340, {{320, 0, -1.57}});
    // Has to be asked before the loop below completes the ids, because an id with a count above 0
    // no longer qualifies.
    if (Int(rt::At(shown, "ach")) == 0) hold_toast = !reached().empty();
  }
  for (const std::string& id : reached()) CompleteAchiev(id);
  if (!hold_toast) return;
  // ShowAchiev gives no achievement tip while a flower tip is current, so the new toast is held
  // from here, on the first panel with an achievement title.
  if (auto* toasts = Mod<AchievApi>(kAchiev)) {
    for (int i = 1; i <= 3; ++i) {
      if (StartsWith(PanelTitle(R(), i), kAchievementPrefix)) {
        toasts->AchMouseEnter(i, true);
        break;
      }
    }
  }
}

void interface_impl::SetBonus() {
  rt::Value& s = State();
  const int c = Int(rt::At(s, "bonus_count"));
  // Splits the balance into hundreds, tens and units: 147 gives 1, 4 and 7, so the strips go to y
  // -50, -200 and -350.
  const int h = c / 100, t = (c - 100 * h) / 10, u = c - 100 * h - 10 * t;
  if (auto* counter = Mod<BonusApi>(kBonus)) counter->iter = counter->state = 0;
  const std::array<int, 3> digits = {h, t, u};
  for (size_t i = 0; i < digits.size(); ++i) {
    const std::string strip = "spr_int_bonus_count_" + std::to_string(i + 1);
    const double y = -50.0 * digits[i];
    if (R().scene().Exists(strip)) O(strip).StopAnim(rt::Prop::Y).SetY(y);
    // The second strip follows at an offset of ten digits of 50 units each. Stopping the animation
    // first keeps a running count from overriding the new position.
    if (R().scene().Exists(strip + "_1")) O(strip + "_1").StopAnim(rt::Prop::Y).SetY(y - 500);
  }
}

void interface_impl::AnimBonusObj(const std::string& sender) {
  auto* counter = Mod<BonusApi>(kBonus);
  if (!counter || !R().scene().Exists(sender) || !R().scene().Exists(kBonus)) {
    // Without the counter there is nowhere to fly: the flower is simply taken.
    R().scene().Delete(sender);
    return;
  }
  // Measured in the counter's space before the flower is attached to it, so the change of parent
  // does not make it jump.
  const rt::Vec2 at = R().scene().PosIn(sender, kBonus);
  ++counter->fly;
  const std::string trail = "fx_" + sender;
  O(sender).SetInput(false);
  if (!R().scene().Exists(trail)) R().scene().Create(trail, kBonus, rt::Kind::Particles);
  O(trail).Attach(kBonus).SetPos(at.x, at.y).SetPicture(kFlowerTrail);
  O(sender).Attach(kBonus).SetPos(at.x, at.y);
  O(sender).Animate(rt::Prop::Pos, {{0, 3, {at.x, at.y}}, {2, 3, {-176, 0}}},
                    Safe([this, sender] { AnimBonusObjEnd(sender); }));
  // Separate tracks let the trail's x and y use different key kinds, 3 and 0, where the flower's
  // position uses 3 for both.
  O(trail).Animate(rt::Prop::X, {{0, 3, {at.x}}, {2, 3, {-176}}});
  O(trail).Animate(rt::Prop::Y, {{0, 0, {at.y}}, {2, 0, {0}}});
}

void interface_impl::AnimBonusObjEnd(const std::string& bonus_obj) {
  auto* counter = Mod<BonusApi>(kBonus);
  // Balances the increment in AnimBonusObj and comes before CountTotal, which therefore runs with
  // this flower no longer counted as flying.
  if (counter) --counter->fly;
  // The deletions below run after further animations, so they hold the runtime and a copied name
  // instead of this module.
  rt::Runtime* r = &R();
  if (R().scene().Exists(bonus_obj))
    O(bonus_obj).Animate(rt::Prop::Scale, {{0, 0, {1, 1}}, {0.3, 0, {0, 0}}},
                         [r, bonus_obj] { r->scene().Delete(bonus_obj); });
  const std::string trail = "fx_" + bonus_obj;
  if (R().scene().Exists(trail))
    O(trail).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {1}}, {0.6, 0, {0}}},
                     [r, trail] { r->scene().Delete(trail); });
  if (counter) counter->CountTotal("increase");
}

void interface_impl::ShowBonus() {
  rt::Value& s = State();
  // A counter already marked as shown is not reset or slid in again. Otherwise the target and
  // digits are set straight to the balance, with no count-up.
  if (Int(rt::At(s, "show_bonus")) == 0) {
    s["bonus_count_counter"] = Int(rt::At(s, "bonus_count"));
    SetBonus();
    if (auto* counter = Mod<BonusApi>(kBonus)) counter->ShowAnim("show");
  }
  s["show_bonus"] = 1;
}

void interface_impl::HideBonus() {
  if (auto* counter = Mod<BonusApi>(kBonus)) counter->HideAnim("show");
}

void interface_impl::SpendBonus(int count) {
  rt::Value& s = State();
  const int owned = Int(rt::At(s, "bonus_count"));
  // A negative or unaffordable count changes nothing and is not reported, so a caller that grants
  // something in return must check the balance first.
  if (count < 0 || owned < count) return;
  s["bonus_count"] = owned - count;
  s["bonus_count_counter"] = owned - count;
}

void interface_impl::RemoveFlowersTotal() {
  // Read without Field, so a save that has no flower list yet is not altered by the check.
  const rt::Value& flags = rt::At(State(), "bonus");
  if (!flags.is_array()) return;
  for (size_t i = 0; i < flags.size() && i < static_cast<size_t>(kFlowers); ++i)
    if (rt::Num(flags[i]) == 1) R().scene().Delete("spr_bonus_" + std::to_string(i + 1));
}

// ------------------------------------------------------------------- global task, secret room

void interface_impl::GlobalTaskAdd(std::optional<double> pos_z) {
  if (auto* ui = Mod<interface>("interface"))
    ui->CustomWidgetAdd(InterfaceWidget_GlobalTask, "assets/interface/int_global_task", kGlobalTask, pos_z.value_or(0));
  if (auto* banner = Mod<GlobalTaskApi>(kGlobalTask)) banner->CheckScreen();
}

void interface_impl::SetCurrentGlobalTask(int task_num) { Field(State(), "global_task_first") = task_num; }

void interface_impl::ShowGlobalTask(rt::Callback trg_after) {
  // Without the banner module trg_after is dropped and does not run, so no essential step should
  // rest on it alone.
  if (auto* banner = Mod<GlobalTaskApi>(kGlobalTask)) banner->ShowAnim(std::move(trg_after));
}

void interface_impl::HideGlobalTask() {
  if (auto* banner = Mod<GlobalTaskApi>(kGlobalTask)) banner->HideAnim();
}

void interface_impl::SecretroomAdd() {
  if (auto* ui = Mod<interface>("interface"))
    ui->CustomWidgetAdd(InterfaceWidget_Secretroom, "assets/interface/int_dialog_secretroom", kSecretroom, 260);
}

void interface_impl::ShowStarsWindow() {
  if (auto* window = Mod<SecretroomApi>(kSecretroom)) window->ShowAnim();
}

// Each widget is looked up separately, so one that was not added is skipped without keeping the
// others from being placed.
void interface_impl::CheckScreens() {
  if (auto* banner = Mod<GlobalTaskApi>(kGlobalTask)) banner->CheckScreen();
  if (auto* toasts = Mod<AchievApi>(kAchiev)) toasts->CheckScreen();
  if (auto* counter = Mod<BonusApi>(kBonus)) counter->CheckScreen();
}

}  // namespace game
