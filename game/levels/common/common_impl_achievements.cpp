// Achievement counts with held pop-ups, and the timing of hidden-object scenes and mini-games:
// one shared 600 s countdown per scene visit and a find stopwatch per hidden-object scene.
#include <algorithm>
#include <climits>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
// CheckAchiev advances the whole row for one finished scene; the goal stored in each id's record
// decides when it is reached.
constexpr const char* kNoSkip[] = {"one_mg_without_skip", "three_mg_without_skip", "seven_mg_without_skip",
                                   "fifteen_mg_without_skip", "all_mg_without_skip"};
constexpr const char* kNoHint[] = {"one_ho_without_hint", "three_ho_without_hint", "five_ho_without_hint",
                                   "ten_ho_without_hint", "all_ho_without_hint"};
constexpr int kAnalyticsAchievement = 8;
// This many reached entries of rm_achievements_array earn "collector".
constexpr int kCollectorNeeds = 25;
constexpr double kStreakSeconds = 180;
}  // namespace

// Replayed scenes start no countdown and no find stopwatch. With no current level set this is
// false.
bool common_impl::InReplay() const { return prg().current.value_or("") == "secret"; }

// Slot 0 of a record holds the count and slot 2 the goal. A missing, empty or unreadable record
// counts as 0.
int common_impl::AchievCount(const std::string& id) const {
  const rt::Value& rec = rt::At(rt::At(State(), "achiev"), id);
  return rec.is_array() && !rec.empty() ? rt::ReadInt(rec[0]).value_or(0) : 0;
}

// While a hold is on, only the announcement waits: CompleteAchiev has already raised the count
// before it calls this.
void common_impl::OfferAchiev(const std::string& id) {
  if (pause_achiev != 0) {
    paused_achiev_tab.push_back(id);
    return;
  }
  const rt::Value& rec = rt::At(rt::At(State(), "achiev"), id);
  if (rec.is_array() && rec.size() >= 3 && rt::Num(rec[0]) == rt::Num(rec[2]))
    R().trace().Line("[ common_impl ] achievement reached: " + id);
  // The toast shows only when the goal is reached at this moment; every offer is reported.
  if (auto* gi = Mod<interface_impl>("interface_impl")) gi->ShowAchiev(id);
  else R().device().Analytics(kAnalyticsAchievement, id);
}

// Raises the count first and offers afterwards, because OfferAchiev compares the stored count with
// the goal.
void common_impl::CompleteAchiev(const std::string& id) {
  rt::Value& table = State()["achiev"];
  if (!table.is_object()) table = rt::Value::object();
  rt::Value& rec = table[id];
  // An id the defaults lack, or a damaged record, is made whole rather than crashing.
  if (!rec.is_array() || rec.size() < 3) rec = rt::Value::array({0, 0, AchievementGoal(id)});
  // Counts are whole and saved as such; one that is no whole count starts again from 0.
  rec[0] = rt::ReadInt(rec[0], 0, INT_MAX - 1).value_or(0) + 1;
  OfferAchiev(id);

  // Recounted from the records on each call, so no separate tally can drift. The collector's own
  // count must still be 0, which keeps it to a single award.
  int reached = 0;
  for (const std::string& a : game().rm_achievements_array) {
    const rt::Value& r = rt::At(table, a);
    if (r.is_array() && r.size() >= 3 && rt::Num(r[0]) >= rt::Num(r[2])) ++reached;
  }
  if (reached >= kCollectorNeeds && AchievCount("collector") == 0) {
    rt::Value& col = table["collector"];
    if (!col.is_array() || col.size() < 3) col = rt::Value::array({0, 0, 1});
    col[0] = 1;
    OfferAchiev("collector");
  }
}

// For feats that count once: after the first award the count is 1 and later calls do nothing.
void common_impl::CompleteOnce(const std::string& id) {
  if (AchievCount(id) == 0) CompleteAchiev(id);
}

void common_impl::PauseAchiev(int hold) {
  pause_achiev = hold;
  if (hold != 0) return;
  // The hold is already cleared here, otherwise OfferAchiev would queue every id again. Working on
  // a moved-out list also keeps the loop valid if an offer leads to a new hold that adds to the
  // member.
  std::vector<std::string> queued = std::move(paused_achiev_tab);
  paused_achiev_tab.clear();
  for (const std::string& id : queued) OfferAchiev(id);
}

void common_impl::CheckAchiev(const std::string& kind) {
  if (kind == "mg") {
    for (const char* id : kNoSkip) CompleteAchiev(id);
  } else if (kind == "ho") {
    for (const char* id : kNoHint) CompleteAchiev(id);
  }
}

// ------------------------------------------------------------------------------ scene timing

rt::Value* common_impl::TimingEntry(const std::string& scene) {
  // An entry is [scene, visits, seconds left] plus an optional fourth slot, 1 while paused. The
  // returned pointer leads into this list, so it must not be used after an entry is added or
  // erased.
  rt::Value& list = State()["start_room"];
  if (!list.is_array()) list = rt::Value::array();
  for (rt::Value& e : list)
    if (e.is_array() && e.size() >= 3 && rt::Str(e[0]) == scene) return &e;
  return nullptr;
}

// A running timer is asked directly; a stopped one answers with the value StopCountdown kept.
// Without the timer object the result is 0.
double common_impl::CountdownLeft() const {
  if (!R().scene().Exists(kAchievTimer)) return 0;
  return R().clock().TimerRunning(kAchievTimer) ? O(kAchievTimer).Remaining() : countdown_stopped_left_;
}

void common_impl::StopCountdown() {
  // Must be read before the timer stops, since CountdownLeft then switches to this stored value. A
  // second stop just stores the same number again.
  countdown_stopped_left_ = CountdownLeft();
  if (R().scene().Exists(kAchievTimer)) O(kAchievTimer).TimerStop();
}

void common_impl::StartTimePassing(const std::string& scene) {
  if (InReplay() || !R().scene().Exists(kAchievTimer)) return;
  // The parent marks whose visit is being timed; PauseTimePassing checks it.
  if (R().scene().Exists(scene)) O(kAchievTimer).Attach(scene);
  auto run = [this](double seconds) {
    countdown_stopped_left_ = 0;
    // At 0 the countdown only stops.
    O(kAchievTimer).OnEnd(Safe([this] { StopCountdown(); }));
    O(kAchievTimer).TimerStart(std::max(0.0, seconds));
  };
  // A known scene gains a visit. Its countdown resumes from the stored seconds if it was paused or
  // is a hidden-object scene: one left with 420 s goes on from 420, not 600.
  if (rt::Value* e = TimingEntry(scene)) {
    (*e)[1] = rt::ReadInt((*e)[1], 0, INT_MAX - 1).value_or(0) + 1;
    const bool paused = e->size() > 3 && rt::Num((*e)[3]) == 1;
    if (paused) e->erase(3);
    if (paused || common::GetObjectPrefix(scene).value_or("") == "ho") run(rt::Num((*e)[2]));
    return;
  }
  State()["start_room"].push_back(rt::Value::array({scene, 1, kSceneCountdown}));
  run(kSceneCountdown);
}

void common_impl::PauseTimePassing(const std::string& scene) {
  if (InReplay() || !R().scene().Exists(kAchievTimer) || !R().clock().TimerRunning(kAchievTimer)) return;
  // Only the countdown of this scene's visit: another scene's runs on.
  if (O(kAchievTimer).Parent() != scene) return;
  rt::Value* e = TimingEntry(scene);
  if (!e) return;
  (*e)[2] = CountdownLeft();
  if (e->size() > 3) (*e)[3] = 1;
  else e->push_back(1);
  StopCountdown();
}

// Saves the seconds left for the next visit and drops the find times, but leaves the countdown
// itself running.
void common_impl::StopwatchHoClose() {
  if (rt::Value* e = TimingEntry(game::GetCurrentRoom(R()))) (*e)[2] = CountdownLeft();
  StopFindStopwatch();
}

void common_impl::StopFindStopwatch() {
  // Cleared before the name check, so old find times go even when no hidden-object scene is shown.
  achiev.stopwatch.clear();
  const std::string sw = FindStopwatchName();
  if (!sw.empty() && R().scene().Exists(sw)) {
    O(sw).TimerStop();
    if (rt::Object* o = R().scene().Find(sw)) o->mutable_extra().elapsed = 0;
  }
}

// Settles a won scene: awards first, then the countdown is stopped and the entry removed. A scene
// without an entry earns nothing here.
void common_impl::EndTimePassing(const std::string& scene) {
  const std::string kind = common::GetObjectPrefix(scene).value_or("");
  if (kind == "mg")
    Port().LogEvent("win_" + common::GetObjectName(game::GetCurrentRoom(R())).value_or(""), "close", "1");
  rt::Value* e = TimingEntry(scene);
  if (!e) return;
  const rt::Value* rec = nullptr;
  if (common* c = Common(); c && prg().current)
    rec = c->ElementRecord(*prg().current, "win_" + common::GetObjectName(scene).value_or(""));
  // A skipped mini-game earns no time award and leaves the streak alone, yet its entry is still
  // removed below.
  const bool skipped = kind == "mg" && rec && rt::Num(rt::At(*rec, "skip")) == 1;
  if (!skipped) {
    // The won visit's time goes into its own entry, whatever room the manager shows: another
    // scene's stored time is never overwritten.
    const double left = CountdownLeft();
    (*e)[2] = left;
    StopFindStopwatch();
    const double used = kSceneCountdown - left;
    const int visits = rt::ReadInt((*e)[1]).value_or(1);
    rt::Value& s = State();
    // A first visit may take any time; a later one counts only within 180 s. With 420 s left, used
    // is 600 - 420 = 180, which still qualifies.
    if (visits == 1 || used <= kStreakSeconds) {
      if (used <= 60) CompleteOnce(kind == "mg" ? "one_mg_less_one_min" : "one_ho_less_one_min");
      if (kind == "ho") {
        if (left <= 0) {
          s["ho_count"] = 0;
          CompleteOnce("one_ho_more_ten_min");
        } else if (used <= kStreakSeconds) {
          // Consecutive hidden-object wins within 180 s build the streak, kept in the saved state.
          // A slower win resets it to 0.
          const int streak = rt::ReadInt(rt::At(s, "ho_count"), 0, INT_MAX - 1).value_or(0) + 1;
          s["ho_count"] = streak;
          if (streak == 10) CompleteOnce("ten_ho_three_min");
          else if (streak == 5) CompleteOnce("five_ho_three_min");
          else if (streak == 3) CompleteOnce("three_ho_three_min");
        } else {
          s["ho_count"] = 0;
        }
      }
    } else {
      s["ho_count"] = 0;
    }
  }
  StopCountdown();
  // Runs last because erasing invalidates e. With the entry gone, the next visit starts as visit 1
  // with the full countdown.
  rt::Value& list = State()["start_room"];
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].is_array() && !list[i].empty() && rt::Str(list[i][0]) == scene) {
      list.erase(i);
      break;
    }
  }
}

// ------------------------------------------------------------------------------ find speed

std::string common_impl::FindStopwatchName() const {
  // The name depends on the room shown now, so start and end of a find must happen in the same
  // room. Empty means no hidden-object scene is shown.
  const std::string shown = game::GetCurrentRoom(R());
  if (common::GetObjectPrefix(shown).value_or("") != "ho") return "";
  return "tmr_" + common::GetObjectName(shown).value_or("") + "_object_achiev";
}

void common_impl::StopwatchHoStart() {
  if (InReplay()) return;
  const std::string sw = FindStopwatchName();
  if (sw.empty()) return;
  // The timer is created on first use, under the shown room if that exists as an object.
  if (!R().scene().Exists(sw)) {
    const std::string shown = game::GetCurrentRoom(R());
    R().scene().Create(sw, R().scene().Exists(shown) ? shown : "", rt::Kind::Timer);
  }
  R().clock().StopwatchStart(sw);
}

bool common_impl::SceneUnfinished() const {
  common* c = Common();
  const std::string shown = game::GetCurrentRoom(R());
  const rt::Value* rec = nullptr;
  if (c && prg().current) rec = c->ElementRecord(*prg().current, "win_" + common::GetObjectName(shown).value_or(""));
  const rt::Value& stage = rec ? rt::At(*rec, "stage") : rt::Null();
  auto* ui = Mod<interface>("interface");
  if (ui && ui->itempanel.countdown > 0) return true;
  // Unfinished while the first number does not exceed the second: [3, 3] still has a step to go,
  // [4, 3] is done. The item panel's countdown, checked above, takes precedence.
  if (stage.is_array() && stage.size() >= 2) return rt::Num(stage[0]) <= rt::Num(stage[1]);
  auto* gi = Mod<interface_impl>("interface_impl");
  return gi && gi->taskpanel_countdown > 0;
}

void common_impl::StopwatchHoEnd() {
  if (InReplay()) return;
  const std::string sw = FindStopwatchName();
  if (sw.empty() || !R().scene().Exists(sw)) return;
  // Read before the timer is stopped and its elapsed time zeroed.
  const double t = R().clock().StopwatchTime(sw);
  O(sw).TimerStop();
  if (rt::Object* o = R().scene().Find(sw)) o->mutable_extra().elapsed = 0;
  std::vector<double>& list = achiev.stopwatch;
  list.push_back(t);
  if (list.size() >= 3) {
    static const std::pair<size_t, const char*> kWindows[] = {
        {3, "three_item_ho"}, {5, "five_item_ho"}, {10, "ten_item_ho"}};
    // Looks for 3, 5 or 10 consecutive finds averaging at most one second each: 0.8 + 1.1 + 0.9 =
    // 2.8 s earns the three-item award. All windows are summed again after each find; CompleteOnce
    // absorbs the repeats.
    for (size_t start = 0; start < list.size(); ++start) {
      for (const auto& [k, id] : kWindows) {
        if (start + k > list.size()) continue;
        double sum = 0;
        for (size_t i = start; i < start + k; ++i) sum += list[i];
        if (sum <= static_cast<double>(k)) CompleteOnce(id);
      }
    }
  }
  // Times the next find, so each entry in the list is the gap since the previous one.
  if (SceneUnfinished()) R().clock().StopwatchStart(sw);
}

}  // namespace game
