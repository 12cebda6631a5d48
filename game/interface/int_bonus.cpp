/*
 * Slides a counter panel in and out at the screen edge and rolls its three-digit number to a
 * stored value. CountTotal works out the number of steps and their direction, then Draw and Step
 * run as a chain in which the end of one step starts the next until iter is 0. While state is 1 a
 * further CountTotal only retargets that chain. Entering the panel stops the stay timer; leaving
 * it, or the end of an "increase" roll with no hover, starts the timer that sends the panel back.
 */
#include "game/interface/int_bonus.h"

#include <cmath>

#include "game/interface/int_achiev.h"
#include "game/interface/interface_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"

namespace game {

namespace {
int Field(const rt::Value& state, const char* key) { return rt::ReadInt(rt::At(state, key)).value_or(0); }
bool Near(double a, double b) { return std::abs(a - b) < 0.5; }
}  // namespace

// For 3 steps the sum is 0.3 + 0.15 + 0.1 = 0.55 s, so each step lasts about 0.18 s: longer rolls
// take more time in all but less per step.
double int_bonus::StepTime(int steps) {
  if (steps <= 0) return 0;
  double total = 0.3;
  for (int k = 2; k <= steps; ++k) total += 0.3 / k;
  return total / steps;
}

void int_bonus::Init() {
  iter = state = fly = event_id = 0;
  hovered_ = false;
  step_time_ = 0.3;
  roll_event_.clear();
  O(kRoot).Attach(rt::Scene::kInterface);
}

void int_bonus::Bind(rt::Bindings& b) {
  b.Add("GotoSecretroom", &int_bonus::GotoSecretroom);
  b.Add("BonusMouseEnter", &int_bonus::MouseEnter);
  b.Add("BonusMouseLeave", &int_bonus::BonusMouseLeave);
}

void int_bonus::CheckScreen() {
  const auto& d = R().display();
  O(kRoot).SetX(d.widescreen ? kBaseX + 0.5 * (d.app_w - 1024) : kBaseX);
}

void int_bonus::Slide(double to, double time) {
  // Starting from the present place lets a slide turn round midway without a jump.
  const double from = O(kPanel).X();
  O(kPanel).Animate(rt::Prop::X, {{0, 2, {from}}, {time, 2, {to}}});
}

void int_bonus::ShowAnim(const std::string& event) {
  (void)event;
  if (!hovered_) cmn().PlayAudio("snd", kOpenSound);
  O(kTimer).TimerStop();
  Slide(kShownX, kShowTime);
}

void int_bonus::HideAnim(const std::string& event) {
  (void)event;
  cmn().PlayAudio("snd", kCloseSound);
  State()["show_bonus"] = 0;
  Slide(0, kHideTime);
}

void int_bonus::WaitAnim(const std::string& event) {
  (void)event;
  O(kTimer).OnEnd(Safe([this] {
    if (auto* gi = Mod<interface_impl>("interface_impl")) {
      gi->HideBonus();
    } else {
      HideAnim("show");
    }
  }));
  O(kTimer).TimerStart(kStayTime);
}

void int_bonus::BonusMouseEnter(bool from_tutor) {
  if (!from_tutor) R().input().SetCursor(cursor::CURSOR_HAND);
  hovered_ = true;
  O(kTimer).TimerStop();
  ShowAnim("show");
}

void int_bonus::BonusMouseLeave() {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  hovered_ = false;
  WaitAnim("show");
}

void int_bonus::CountTotal(const std::string& event) {
  O(kPanel).StopAnim(rt::Prop::X);
  O(kTimer).TimerStop();
  rt::Value& s = State();
  int current = Field(s, "bonus_count_current");
  // Steps not drawn yet are folded back: current is then where the step in progress ends.
  if (state == 1) current += event_id == 1 ? -iter : (event_id == -1 ? iter : 0);
  // If a roll up to 7 still has 2 steps undrawn, current is 7 - 2 = 5 here, so the new steps count
  // from 5.
  int steps = Field(s, "bonus_count_counter") - current;
  // The roll aims at bonus_count_counter as it stood on entry; only after that is the key refilled
  // from bonus_count, for the next call.
  s["bonus_count_current"] = Field(s, "bonus_count_counter");
  s["bonus_count_counter"] = Field(s, "bonus_count");
  if (steps < 0) {
    event_id = -1;
    steps = -steps;
  } else if (steps > 0) {
    event_id = 1;
  }
  iter = steps;
  if (steps > 0) step_time_ = StepTime(steps);
  if (state == 1) return;  // the running chain goes on with the new target
  state = 1;
  roll_event_ = event;
  Draw();
}

void int_bonus::Draw() {
  if (iter <= 0) {
    state = 0;
    // Under a hover no stay starts here, since BonusMouseLeave will start it.
    if (roll_event_ == "increase" && !hovered_) WaitAnim(roll_event_);
    return;
  }
  --iter;
  Step(3, Safe([this] { Draw(); }));
}

void int_bonus::Step(int digit, rt::Callback on_end) {
  const std::string a = Strip(digit), b = Strip2(digit);
  const double ya = O(a).Y(), yb = O(b).Y();
  const bool up = event_id == 1;
  // A strip is 10 cells of 50 high. A step up out of the last cell (y = -450) or down out of the
  // first (y = 0) carries into the digit before.
  const double edge = up ? -(kStripH - kDigitH) : 0;
  if (digit > 1 && (Near(ya, edge) || Near(yb, edge))) Step(digit - 1, {});
  // Both tests read the places from before any move.
  double na = ya, nb = yb;
  if (up) {
    // A strip that has passed by its full height goes behind its twin: with a at -500 and b at 0,
    // a jumps to 500 and glides to 450 while b glides to -50.
    if (ya <= -kStripH + 0.5) na = yb + kStripH;
    if (yb <= -kStripH + 0.5) nb = ya + kStripH;
  } else {
    if (ya >= kDigitH - 0.5) na = yb - kStripH;
    if (yb >= kDigitH - 0.5) nb = ya - kStripH;
  }
  cmn().PlayAudio("snd", kNumberSound);
  const double dy = -kDigitH * event_id;
  O(a).Animate(rt::Prop::Y, {{0, 0, {na}}, {step_time_, 0, {na + dy}}});
  O(b).Animate(rt::Prop::Y, {{0, 0, {nb}}, {step_time_, 0, {nb + dy}}}, std::move(on_end));
}

void int_bonus::GotoSecretroom() {
  // The trip takes the counter's input, so no leave follows the press that held it out: it is let
  // go here, and its stay sends it home.
  if (GotoAchievementsRoom(*this, "rm_achievements", true) && hovered_) BonusMouseLeave();
}

}  // namespace game
