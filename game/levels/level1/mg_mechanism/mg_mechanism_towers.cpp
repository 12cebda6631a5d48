// The mechanism's towers and gears: a pairs game of lit symbols, then ten scattered gear parts
// sent back into the train.
#include <cmath>
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/mg_mechanism/mg_mechanism.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr int kPairs = 4;
constexpr int kParts = 10;
constexpr const char* kGearsEnvPath = "assets/levels/common/audio/aud_gears_env";
// Indexed by part number minus one. Both tables must keep the same order, since Find and DrawGears
// pair entry i - 1 with part i.
constexpr rt::Vec2 kPartStart[kParts] = {{290, 329}, {684, 177}, {970, 381}, {723, 328}, {40, 169},
                                         {460, 200}, {751, 260}, {778, 144}, {834, 411}, {286, 526}};
constexpr rt::Vec2 kPartEnd[kParts] = {{666, 606}, {694, 579}, {626, 534}, {586, 539}, {609, 565},
                                       {535, 554}, {498, 585}, {492, 549}, {565, 588}, {589, 621}};

// Pair 3 has the single tower 31.
int TowersOf(int pair) { return pair == 3 ? 1 : 2; }
std::string Tower(int p, int t) { return "spr_mechanism_tower_" + std::to_string(p) + std::to_string(t); }
std::string Light(int p, int t) { return Tower(p, t) + "_on"; }
std::string Part(int i) { return "spr_mechanism_gear_part_" + std::to_string(i); }
// The train's sprite that part i fills: 1 to 11, 2 to 12, 3 to 21 ... 10 to 52.
std::string GearSprite(int i) {
  // The integer division puts two parts on each gear: part 7 gives 8 / 2 = 4 and 1, so 41; part 8
  // gives 9 / 2 = 4 and 2, so 42.
  const int a = (i + 1) / 2, b = i % 2 == 1 ? 1 : 2;
  return "spr_mechanism_gear_" + std::to_string(a) + std::to_string(b);
}
// Index 2, pair 3, is left out because its single tower has no partner to match and its flag is
// not set by play.
bool TowersDone(const rt::Value& complete) { return complete[0] == 1 && complete[1] == 1 && complete[3] == 1; }
}  // namespace

// ------------------------------------------------------------------------------ towers

void mg_mechanism::TowerMove(int pair, int tower, bool on, rt::Callback then) {
  // The lock is taken on every call. Without a callback the end of the fade releases it; with one,
  // the callback inherits the lock and has to see to its release.
  cmn().Lock(1);
  Sound("aud_clk_tower");
  O(Light(pair, tower))
      .Animate(rt::Prop::Alpha, {{0, 2, {on ? 0.0 : 1.0}}, {0.3, 2, {on ? 1.0 : 0.0}}}, Safe([this, then] {
                 if (then) then();
                 else cmn().Lock(0);
               }));
}

void mg_mechanism::ClkTower(const rt::Pointer& p) {
  const int pair = static_cast<int>(rt::Num(O(p.object).Data("pair")));
  const int tower = static_cast<int>(rt::Num(O(p.object).Data("tower")));
  // The upper bound depends on the pair, so pair 3 accepts tower 1 only.
  if (pair < 1 || pair > kPairs || tower < 1 || tower > TowersOf(pair)) return;
  // changed holds the pair and tower that are lit and waiting for a partner, and {0, 0} when none
  // is.
  rt::Value& changed = Group(5)["changed"];
  const int wp = changed[0].get<int>(), wt = changed[1].get<int>();
  if (wp == 0) {
    changed = {pair, tower};
    TowerMove(pair, tower, true, {});
  } else if (wp == pair && wt == tower) {
    // A second click on the waiting tower takes the choice back.
    changed = {0, 0};
    TowerMove(pair, tower, false, {});
  } else {
    // changed still names the first tower here, because CheckCoincidence needs it for the
    // comparison. With {1, 1} waiting, a click on tower 2 of pair 1 matches, while one on pair 4
    // hides both. The 0.5 pause leaves both symbols visible, with the lock held throughout.
    TowerMove(pair, tower, true,
              [this, pair, tower] { RunTimer(kTimer, 0.5, [this, pair, tower] { CheckCoincidence(pair, tower); }); });
  }
}

void mg_mechanism::CheckCoincidence(int pair, int tower) {
  rt::Value& towers = Group(5);
  const int wp = towers["changed"][0].get<int>(), wt = towers["changed"][1].get<int>();
  // Cleared after the copy into wp and wt, so neither outcome leaves a tower waiting.
  towers["changed"] = {0, 0};
  // Equal pairs are enough: ClkTower has already dealt with a click on the very same tower.
  if (wp == pair) {
    towers["complete"][pair - 1] = 1;
    O(Tower(wp, wt)).SetInput(false);
    O(Tower(pair, tower)).SetInput(false);
    // The lock is still held from TowerMove; CheckWin_towers releases it or carries it into the
    // ending.
    CheckWin_towers();
    return;
  }
  Sound("aud_symbolshide");
  // Zero would name a tower that isn't on the board, so it is left out.
  if (wp != 0) TowerMove(wp, wt, false, {});
  TowerMove(pair, tower, false, {});
}

void mg_mechanism::CheckWin_towers() {
  if (!TowersDone(Group(5)["complete"])) {
    cmn().Lock(0);
    return;
  }
  // From here the lock lasts through the sign, the sparkle and the slide, until the end callback
  // in TowersWin.
  cmn().Lock(1);
  SetStage(6);
  SetSolved(5);
  // The single tower of pair 3 serves as the sign that lights up at the win.
  Fade("spr_mechanism_tower_31_on", 0, 1, 0.3, [this] {
    Sound("aud_sign");
    O("fx_mechanism_sign_sparkle").SetActive(true).SetVisible(true);
    // Stopping first makes the particles begin afresh even if they were already running.
    R().clock().ParticlesStop("fx_mechanism_sign_sparkle");
    R().clock().ParticlesStart("fx_mechanism_sign_sparkle");
    RunTimer(kTimer, 2.6, [this] { TowersWin(); });
  });
}

void mg_mechanism::TowersWin() {
  Sound("aud_towersslide");
  O("obj_mechanism_flags_2").Animate(rt::Prop::Y, {{0, 0, {0}}, {0.5, 0, {83}}});
  // Both groups slide by the same 83 in the same time; this one alone carries the ending, so it
  // runs once.
  O("obj_mechanism_towers").Animate(rt::Prop::Y, {{0, 0, {0}}, {0.5, 0, {83}}}, Safe([this] {
                                      cmn().Lock(0);
                                      O("spr_mechanism_tower_gear").SetInput(true);
                                      O("obj_mechanism_towers").SetInput(false);
                                      O("fx_mechanism_sign_sparkle").SetActive(false).SetVisible(false);
                                    }));
}

void mg_mechanism::DrawTowers() {
  const rt::Value& towers = Group(5);
  for (int p = 1; p <= kPairs; ++p) {
    // Pair 3 isn't marked complete even after the win, so without the skip below the loop would
    // darken the lit sign.
    const bool matched = towers["complete"][p - 1] == 1;
    if (p == 3 && Solved(5)) continue;  // the sign: the frame lights it
    for (int t = 1; t <= TowersOf(p); ++t) {
      O(Tower(p, t)).SetInput(!matched);
      O(Light(p, t)).StopAnims().SetAlpha(matched ? 1 : 0);
    }
  }
  // Until the tower is placed, tower 21 and its shadow stay hidden, whatever the loop has set.
  if (!Placed(kTower)) {
    O("spr_mechanism_tower_21").SetAlpha(0);
    O("spr_mechanism_tower_21_sh").SetAlpha(0);
  }
  const int wp = towers["changed"][0].get<int>(), wt = towers["changed"][1].get<int>();
  // Must follow the loop, which has just switched off the light of every unmatched tower, the
  // waiting one included.
  if (wp != 0) O(Light(wp, wt)).SetAlpha(1);
  // The sparkle is left alone only between the towers' win and the gears' win.
  if (!Solved(5) || Solved(6)) O("fx_mechanism_sign_sparkle").SetActive(false).SetVisible(false);
}

// ------------------------------------------------------------------------------ gears

void mg_mechanism::Find(const rt::Pointer& p) {
  const int i = static_cast<int>(rt::Num(O(p.object).Data("part")));
  if (i < 1 || i > kParts || Group(6)[i - 1] == 1) return;
  cmn().Lock(1);
  Sound("aud_clk_bitofgear");
  // Marked before the flight, so a redraw in the meantime treats the part as found.
  Group(6)[i - 1] = 1;
  O(Part(i)).SetInput(false);
  const rt::Vec2 a = kPartStart[i - 1], b = kPartEnd[i - 1];
  // The time grows with the distance, giving all parts the same speed. Part 1 travels 376 across
  // and 277 down, about 467, and takes about 0.467.
  const double d = 0.001 * std::hypot(b.x - a.x, b.y - a.y);
  FlyTo(Part(i), a, b, d, [this, i] {
    // The part fades out while its sprite in the train fades in; the win check hangs on one of the
    // two so that it runs once.
    Fade(Part(i), 1, 0, 0.3, [this] { CheckWin_gears(); });
    Fade(GearSprite(i), 0, 1);
  });
}

bool mg_mechanism::GearsFound(const rt::Value& parts) {
  for (const rt::Value& f : parts)
    if (f != 1) return false;
  return true;
}

void mg_mechanism::CheckWin_gears() {
  if (!GearsFound(Group(6))) {
    cmn().Lock(0);
    return;
  }
  SetStage(7);
  SetSolved(6);
  cmn().Lock(1);
  cmn().PlayAudio("env", kGearsEnvPath);
  Sound("aud_slidemetalpart");
  // The still gears give way to the spinning animation, which loops.
  O("obj_mechanism_gears").SetAlpha(0);
  O("anm_mechanism_gears_spin").SetAlpha(1);
  R().clock().PlaySequence("anm_mechanism_gears_spin", "", true);
  // The cover's slide holds the lock, and the circle part behind it takes input only at the end,
  // and only if it hasn't been placed already.
  O("spr_mechanism_hidden_cover").Animate(rt::Prop::X, {{0, 0, {351}}, {1, 0, {275}}}, Safe([this] {
                                            cmn().Lock(0);
                                            O("spr_mechanism_circle_part_3").SetInput(!Placed(kCircle3));
                                          }));
  O("spr_mechanism_gear_chain").Animate(rt::Prop::X, {{0, 0, {456}}, {1, 0, {652}}});
}

void mg_mechanism::DrawGears() {
  const bool placed = Placed(kGear);
  for (int i = 1; i <= kParts; ++i) {
    // Before the gear is placed no part counts as found and the train shows all its sprites.
    // Afterwards a sprite shows only if its part is found.
    const bool found = placed && Group(6)[i - 1] == 1;
    O(GearSprite(i)).StopAnims().SetAlpha(!placed || found ? 1 : 0);
    O(Part(i)).StopAnims().SetAlpha(found ? 0 : 1).SetInput(!found);
    if (!found) O(Part(i)).SetPos(kPartStart[i - 1].x, kPartStart[i - 1].y);
  }
}

// ------------------------------------------------------------------------------ undo and skip

void mg_mechanism::Reset_5(const rt::Value& before) {
  const rt::Value& towers = before["state"][4];
  // Undoes the placing too: the tower returns to the house and leaves the board.
  if (rt::Num(before["use_state"]["use_tower"]) == 1) {
    Fade("spr_mechanism_house_tower", 0, 1);
    Fade("spr_mechanism_tower_21", 1, 0, 0.5);
    Fade("spr_mechanism_tower_21_sh", 1, 0, 0.5);
  }
  // A waiting tower is the only lit one of its pair, so it fades alone, unlike the two of a
  // matched pair.
  const int wp = towers["changed"][0].get<int>(), wt = towers["changed"][1].get<int>();
  for (int p = 1; p <= kPairs; ++p) {
    if (towers["complete"][p - 1] == 1 && p != 3) {
      Fade(Light(p, 1), 1, 0);
      Fade(Light(p, 2), 1, 0);
    } else if (wp == p) {
      Fade(Light(wp, wt), 1, 0);
    } else if (p == 3 && O(Light(3, 1)).Alpha() > 0) {
      // The sign's light isn't kept in the state once the towers are solved, so its current alpha
      // decides.
      Fade(Light(3, 1), 1, 0);
    }
  }
  // The groups slide back only if the towers had been solved; otherwise they are still at 0 and
  // would jump to 83.
  if (rt::Num(before["stages"][4]) == 1) {
    O("obj_mechanism_flags_2").Animate(rt::Prop::Y, {{0, 0, {83}}, {0.5, 0, {0}}});
    O("obj_mechanism_towers").Animate(rt::Prop::Y, {{0, 0, {83}}, {0.5, 0, {0}}});
  }
}

void mg_mechanism::Reset_6(const rt::Value& before) {
  R().clock().StopSequence("anm_mechanism_gears_spin");
  // Back to the first frame, so the next showing doesn't begin in the middle of a turn.
  O("anm_mechanism_gears_spin").SetAlpha(0).SetFrame(0);
  O("obj_mechanism_gears").SetAlpha(1);
  if (rt::Num(before["use_state"]["use_gear"]) == 1) {
    Fade("spr_mechanism_tower_gear", 0, 1);
    // The parts return to their starting places only after the puzzle has faded out, so the jump
    // isn't seen.
    Fade("obj_mechanism_puzzle", 1, 0, 0.3, [this] {
      for (int i = 1; i <= kParts; ++i)
        O(Part(i)).SetAlpha(1).SetInput(true).SetPos(kPartStart[i - 1].x, kPartStart[i - 1].y);
    });
    for (int i : {1, 2, 3, 4, 5, 9, 10}) Fade(GearSprite(i), 0, 1);
    for (int i : {6, 7, 8})
      if (before["state"][5][i - 1] == 1) Fade(GearSprite(i), 1, 0);
  }
  if (rt::Num(before["stages"][5]) == 1) {
    O("spr_mechanism_hidden_cover").Animate(rt::Prop::X, {{0, 0, {275}}, {0.5, 0, {351}}});
    O("spr_mechanism_gear_chain").Animate(rt::Prop::X, {{0, 0, {652}}, {0.5, 0, {456}}});
  }
}

void mg_mechanism::Skip_5(const rt::Value& before) {
  // A copy, because the lambda below may run long after the caller's value is gone.
  const rt::Value towers = before["state"][4];
  // Shared by both paths: run at once when the tower is already placed, or after tower 21 has
  // faded in.
  auto lights = [this, towers, before] {
    const int wp = towers["changed"][0].get<int>(), wt = towers["changed"][1].get<int>();
    for (int p = 1; p <= kPairs; ++p) {
      // Matched pairs are lit already, and so is the waiting tower skipped below. Pair 3 isn't
      // complete, so the sign lights here too.
      if (towers["complete"][p - 1] == 1) continue;
      for (int t = 1; t <= TowersOf(p); ++t)
        if (!(p == wp && t == wt)) Fade(Light(p, t), 0, 1);
    }
    Sound("aud_clk_tower");
    RunTimer(kTimer, 0.6, [this, before] {
      Sound("aud_towersslide");
      O("obj_mechanism_flags_2").Animate(rt::Prop::Y, {{0, 0, {0}}, {0.5, 0, {83}}});
      // The skip is completed only when the slide ends, after everything has reached its solved
      // position.
      O("obj_mechanism_towers").Animate(rt::Prop::Y, {{0, 0, {0}}, {0.5, 0, {83}}}, Safe([this, before] {
                                          SkipStep(6, before);
                                        }));
    });
  };
  if (rt::Num(before["use_state"]["use_tower"]) == 1) return lights();
  Fade("spr_mechanism_tower_21_sh", 0, 1);
  Fade("spr_mechanism_tower_21", 0, 1, 0.3, lights);
  Fade("spr_mechanism_house_tower", 1, 0);
}

void mg_mechanism::Skip_6(const rt::Value& before) {
  // The common ending of both paths. It takes before by value because it runs from a fade or a
  // timer.
  auto finish = [this, before] {
    Sound("aud_slidemetalpart");
    O("anm_mechanism_gears_spin").SetAlpha(1);
    R().clock().PlaySequence("anm_mechanism_gears_spin", "", true);
    O("obj_mechanism_gears").SetAlpha(0);
    O("spr_mechanism_gear_chain").Animate(rt::Prop::X, {{0, 0, {456}}, {0.5, 0, {652}}});
    O("spr_mechanism_hidden_cover").Animate(rt::Prop::X, {{0, 0, {351}}, {0.5, 0, {275}}}, Safe([this, before] {
                                              SkipStep(7, before);
                                            }));
  };
  if (rt::Num(before["use_state"]["use_gear"]) != 1) {
    // No explosion: the repaired train is shown spinning at once.
    R().clock().PlaySequence("anm_mechanism_gears_spin", "", true);
    Fade("anm_mechanism_gears_spin", 0, 1, 0.3, finish);
    Fade("spr_mechanism_tower_gear", 1, 0);
    Fade("anm_mechanism_gears_spin_1", 1, 0);
    return;
  }
  cmn().PlayAudio("env", kGearsEnvPath);
  Fade("obj_mechanism_puzzle", 1, 0);
  for (int i = 1; i <= kParts; ++i)
    if (before["state"][5][i - 1] != 1) Fade(GearSprite(i), 0, 1);
  // Gives the fades above time to finish before the still gears are swapped for the spinning ones.
  RunTimer(kTimer, 0.5, finish);
}

}  // namespace game
