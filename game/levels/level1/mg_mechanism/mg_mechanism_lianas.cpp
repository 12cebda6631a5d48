// The mechanism's lianas and flags: flowers closed from the top liana down, flags opened in any
// order; both open the figurines.
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/mg_mechanism/mg_mechanism.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr int kLianas = 5;
// Each entry of Group(1) holds kFlowers flags followed by a count, so the count sits at index 3.
// Changing this number moves the count and breaks the literal index in Gone and ClkLianaFlower.
constexpr int kFlowers = 3;
constexpr int kFlagCount = 7;

std::string Liana(int l) { return "obj_mechanism_liana_" + std::to_string(l); }
std::string Flower(int l, int f, const char* look) {
  return "spr_mechanism_flower_" + std::to_string(l) + "_" + std::to_string(f) + look;
}
std::string Flag(int i) { return "spr_mechanism_flag_" + std::to_string(i); }
// Reads the count in slot 3, not the three flags, so whoever sets a flag must raise the count too.
bool Gone(const rt::Value& liana) { return rt::Num(liana[3]) >= kFlowers; }
bool AllOpen(const rt::Value& flags) {
  for (const rt::Value& f : flags)
    if (f != 1) return false;
  return true;
}
}  // namespace

bool mg_mechanism::LianasCleared(const rt::Value& lianas) {
  for (const rt::Value& liana : lianas)
    if (!Gone(liana)) return false;
  return true;
}

bool mg_mechanism::FlagsOpen(const rt::Value& flags) { return AllOpen(flags); }

// The lock taken here is released on three paths: after the shake, after the fade when flowers
// remain, or in CheckWin_lianas once the liana has faded.
void mg_mechanism::ClkLianaFlower(const rt::Pointer& p) {
  const int l = static_cast<int>(rt::Num(O(p.object).Data("liana")));
  const int f = static_cast<int>(rt::Num(O(p.object).Data("flower")));
  if (l < 1 || l > kLianas || f < 1 || f > kFlowers) return;
  rt::Value& liana = Group(1)[l - 1];
  // A closed flower returns before the lock is taken and can't be counted twice.
  if (liana[f - 1] == 1) return;
  cmn().Lock(1);
  // Testing l > 1 first keeps the index from going below zero. For l = 3 the entry read is index
  // 1, which is liana 2.
  if (l > 1 && !Gone(Group(1)[l - 2])) {
    // A liana above still hangs over this one.
    Sound("aud_xx_stick");
    O(Liana(l)).Animate(
        rt::Prop::Pos, {{0, 0, {0, 0}}, {0.15, 0, {10, -10}}, {0.3, 0, {0, 0}}, {0.45, 0, {-10, 10}}, {0.6, 0, {0, 0}}},
        Safe([this] { cmn().Lock(0); }));
    return;
  }
  Sound("aud_clk_flower");
  liana[f - 1] = 1;
  // Flag and count change together and before the fades start, so the callback below already sees
  // the new count. The third flower brings it to 3 and Gone turns true.
  liana[3] = rt::Num(liana[3]) + 1;
  O(Flower(l, f, "_on")).SetInput(false);
  Fade(Flower(l, f, "_off"), 0, 1);
  Fade(Flower(l, f, "_on"), 1, 0, 0.3, [this, l] {
    if (!Gone(Group(1)[l - 1])) {
      cmn().Lock(0);
      return;
    }
    Sound("aud_stick_dissapier");
    Fade(Liana(l), 1, 0, 0.3, [this] { CheckWin_lianas(); });
  });
}

void mg_mechanism::CheckWin_lianas() {
  cmn().Lock(0);
  // Testing the last liana is enough: ClkLianaFlower refuses a flower while the liana above
  // remains, so liana 5 can only go after 1 to 4.
  if (!Gone(Group(1)[kLianas - 1])) return;
  // Whichever half finishes second finds the other one solved, moves to stage 3 and enables the
  // figurines.
  const bool flags = Solved(2);
  SetStage(flags ? 3 : 2);
  SetSolved(1);
  O("obj_mechanism_lianas").SetInput(false);
  O("spr_mechanism_circle_part_1").SetInput(true);
  if (flags) {
    O("obj_mechanism_figures").SetInput(true);
    O("obj_mechanism_figures_2").SetInput(true);
  }
}

void mg_mechanism::FlowersFocus(const rt::Pointer& p, bool in) {
  rt::Obj on = O(p.object);
  const double s = on.Scale().x;
  // A full change from 1.0 to 1.12 takes 0.12 * 0.5 = 0.06. Leaving at 1.06 takes only 0.03.
  const double to = in ? 1.12 : 1.0;
  // The time left follows the scale reached, so a quick enter and leave never jumps.
  const double d = std::max(0.0, in ? (1.12 - s) * 0.5 : (s - 1) * 0.5);
  cmn().ShowCursor(in ? 4 : 1);
  on.Animate(rt::Prop::Scale, {{0, 0, {s, s}}, {d, 0, {to, to}}});
}

void mg_mechanism::ClkFlag(const rt::Pointer& p) {
  const int i = static_cast<int>(rt::Num(O(p.object).Data("flag")));
  if (i < 1 || i > kFlagCount || Group(2)[i - 1] == 1) return;
  cmn().Lock(1);
  Sound("aud_clk_flag");
  Group(2)[i - 1] = 1;
  O(Flag(i)).SetInput(false);
  // Only this fade carries the win check, so it runs once per flag.
  Fade(Flag(i) + "_open", 0, 1, 0.3, [this] { CheckWin_flags(); });
  Fade(Flag(i), 1, 0);
}

void mg_mechanism::CheckWin_flags() {
  cmn().Lock(0);
  if (!AllOpen(Group(2))) return;
  const bool lianas = Solved(1);
  // With the lianas still hanging the stage stays as it is; CheckWin_lianas will later see group 2
  // solved and choose stage 3 itself.
  if (lianas) SetStage(3);
  SetSolved(2);
  O("obj_mechanism_flags").SetInput(false);
  if (lianas) {
    O("obj_mechanism_figures").SetInput(true);
    O("obj_mechanism_figures_2").SetInput(true);
  }
}

void mg_mechanism::DrawLianas() {
  for (int l = 1; l <= kLianas; ++l) {
    const rt::Value& liana = Group(1)[l - 1];
    // Stopping the animation and zeroing the position removes a shake caught halfway.
    O(Liana(l)).StopAnims().SetPos(0, 0);
    if (Gone(liana)) {
      O(Liana(l)).SetAlpha(0).SetInput(false);
      continue;
    }
    O(Liana(l)).SetAlpha(1).SetInput(true);
    for (int f = 1; f <= kFlowers; ++f) {
      const bool closed = liana[f - 1] == 1;
      O(Flower(l, f, "_on")).StopAnims().SetScale(1, 1).SetAlpha(closed ? 0 : 1).SetInput(!closed);
      O(Flower(l, f, "_off")).SetAlpha(closed ? 1 : 0);
    }
  }
}

void mg_mechanism::DrawFlags() {
  for (int i = 1; i <= kFlagCount; ++i) {
    const bool open = Group(2)[i - 1] == 1;
    O(Flag(i) + "_open").SetAlpha(open ? 1 : 0);
    O(Flag(i)).SetAlpha(open ? 0 : 1).SetInput(!open);
  }
}

// ------------------------------------------------------------------------------ undo and skip

void mg_mechanism::Reset_1(const rt::Value& before) {
  const rt::Value& lianas = before["state"][0];
  const rt::Value& top = lianas[0];
  // No closed flower on the top liana means none further down either, so there is nothing to fade
  // back.
  if (top[0] != 1 && top[1] != 1 && top[2] != 1) return;
  for (int l = 1; l <= kLianas; ++l) {
    for (int f = 1; f <= kFlowers; ++f) {
      if (lianas[l - 1][f - 1] != 1) continue;
      Fade(Flower(l, f, "_on"), 0, 1);
      Fade(Flower(l, f, "_off"), 1, 0);
    }
    if (Gone(lianas[l - 1])) Fade(Liana(l), 0, 1);
  }
}

void mg_mechanism::Reset_2(const rt::Value& before) {
  // Undoing this step brings back the lianas as well as the flags.
  Reset_1(before);
  for (int i = 1; i <= kFlagCount; ++i) {
    if (before["state"][1][i - 1] != 1) continue;
    Fade(Flag(i) + "_open", 1, 0);
    Fade(Flag(i), 0, 1);
  }
}

void mg_mechanism::Skip_1(const rt::Value& before) {
  Sound("aud_stick_dissapier");
  for (int l = 1; l <= kLianas; ++l)
    if (!Gone(before["state"][0][l - 1])) Fade(Liana(l), 1, 0);
  const bool flags = rt::Num(before["stages"][1]) == 1;
  // The callback runs after this function has returned, so it holds its own copy of before.
  RunTimer(kTimer, 0.3, [this, flags, before] { SkipStep(flags ? 3 : 2, before); });
}

void mg_mechanism::Skip_2(const rt::Value& before) {
  for (int i = 1; i <= kFlagCount; ++i) {
    if (before["state"][1][i - 1] == 1) continue;
    Fade(Flag(i) + "_open", 0, 1);
    Fade(Flag(i), 1, 0);
  }
  Sound("aud_clk_flag");
  RunTimer(kTimer, 0.3, [this, before] { SkipStep(3, before); });
}

}  // namespace game
