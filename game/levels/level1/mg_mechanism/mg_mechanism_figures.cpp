// The mechanism's figurines and windows: two swap puzzles with a selection. A click selects, a
// second click on the same object deselects, a click on another swaps the two.
#include <array>
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/mg_mechanism/mg_mechanism.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr int kPlaces = 7;
constexpr const char* kFiguresFly = "obj_mechanism_figuress_fly";
constexpr const char* kItemsFly = "obj_mechanism_items_fly";
// Places 1 to 4 form the upper row (y 158) and 5 to 7 the lower row (y 411); index 0 is place 1.
constexpr rt::Vec2 kPlacePos[kPlaces] = {{37, 158}, {117, 158}, {196, 158}, {273, 158},
                                         {45, 411}, {125, 411}, {204, 411}};
// Both tables hold the figurine number for each place, in the same layout as group 3 of the
// record: place 1 is solved by figurine 2 and starts with figurine 4.
constexpr int kFigureWin[kPlaces] = {2, 6, 1, 3, 5, 7, 4};
constexpr int kFigureStart[kPlaces] = {4, 5, 7, 2, 1, 3, 6};

bool Upper(int place) { return place <= 4; }
std::string FigureObj(int n) { return "obj_mechanism_figure_" + std::to_string(n); }
std::string FigureSprite(int n) { return "spr_mechanism_figure_" + std::to_string(n); }
const char* RowGroup(int place) { return Upper(place) ? "obj_mechanism_figures_2" : "obj_mechanism_figures"; }
// The place (1 to 7) where figurine n stands in an order, 0 when it is not there.
int PlaceOf(const rt::Value& order, int n) {
  for (int i = 0; i < kPlaces; ++i)
    if (order[i] == n) return i + 1;
  return 0;
}

// A window slot: house, floor and slot, each from 1.
struct Slot {
  // House 0 means "no such slot". SlotOf returns it for a window that the record does not hold, so
  // it has to be ruled out before the slot is used as an index.
  int h = 0, f = 0, k = 0;
  bool operator==(const Slot&) const = default;
};
// The tens digit is the house a window belongs to. Nine windows share twelve addresses, so one
// address in each house stays without a window.
constexpr int kWindowNumbers[] = {11, 12, 13, 21, 22, 23, 31, 32, 33};
rt::Vec2 SlotPos(Slot s) {
  // Indexed by house, floor and slot, each less one, so the slot must be a real one. The {0, 0}
  // entries are the three addresses without a window; kConnect never leads to them.
  static const rt::Vec2 kPos[3][2][2] = {{{{757, 174}, {796, 174}}, {{757, 216}, {0, 0}}},
                                         {{{854, 172}, {898, 172}}, {{0, 0}, {898, 220}}},
                                         {{{951, 168}, {995, 168}}, {{951, 218}, {0, 0}}}};
  return kPos[s.h - 1][s.f - 1][s.k - 1];
}
// Only windows in neighbouring slots may swap.
std::vector<Slot> Neighbours(Slot s) {
  struct Row {
    Slot slot;
    std::vector<Slot> next;
  };
  // Every link is listed from both ends, so a swap is possible whichever of the two windows is
  // selected first. If a link is added or removed, change both rows.
  static const Row kConnect[] = {
      {{1, 1, 1}, {{1, 1, 2}, {1, 2, 1}}},
      {{1, 1, 2}, {{1, 1, 1}, {2, 1, 1}}},
      {{1, 2, 1}, {{1, 1, 1}}},
      {{2, 1, 1}, {{1, 1, 2}, {2, 1, 2}}},
      {{2, 1, 2}, {{2, 1, 1}, {2, 2, 2}, {3, 1, 1}}},
      {{2, 2, 2}, {{2, 1, 2}, {3, 2, 1}}},
      {{3, 1, 1}, {{2, 1, 2}, {3, 2, 1}, {3, 1, 2}}},
      {{3, 1, 2}, {{3, 1, 1}}},
      {{3, 2, 1}, {{2, 2, 2}, {3, 1, 1}}},
  };
  for (const Row& r : kConnect)
    if (r.slot == s) return r.next;
  return {};
}
std::string WindowName(int w) { return "spr_mechanism_window_" + std::to_string(w); }
std::string House(int h) { return "obj_mechanism_house_" + std::to_string(h); }
// This overload returns a reference into the record itself, so assigning to it changes the saved
// state.
rt::Value& At(rt::Value& houses, Slot s) { return houses[s.h - 1][s.f - 1][s.k - 1]; }
const rt::Value& At(const rt::Value& houses, Slot s) { return houses[s.h - 1][s.f - 1][s.k - 1]; }
Slot SlotOf(const rt::Value& houses, int w) {
  for (int h = 1; h <= 3; ++h)
    for (int f = 1; f <= 2; ++f)
      for (int k = 1; k <= 2; ++k)
        if (At(houses, {h, f, k}) == w) return {h, f, k};
  return {};
}
}  // namespace

bool mg_mechanism::FiguresSolved(const rt::Value& order) {
  for (int i = 0; i < kPlaces; ++i)
    if (order[i] != kFigureWin[i]) return false;
  return true;
}

bool mg_mechanism::WindowsSolved(const rt::Value& houses) {
  // A window that is not found has house 0 and so counts as unsolved. Only the house matters, not
  // the floor or slot: window 23 may stand anywhere in house 2, since 23 / 10 = 2.
  for (int w : kWindowNumbers)
    if (SlotOf(houses, w).h != w / 10) return false;
  return true;
}

// ------------------------------------------------------------------------------ selection pulse

void mg_mechanism::Pulse(const std::string& sprite, bool on) {
  rt::Obj spr = O(sprite);
  // Keeps a sprite that is mirrored vertically mirrored while it grows and shrinks; without the
  // sign it would flip upright on the first key.
  const double sign = spr.Scale().y < 0 ? -1 : 1;
  if (on) {
    spr.Animate(rt::Prop::Scale, {{0, 2, {1, sign}}, {0.4, 2, {1.2, 1.2 * sign}}, {0.8, 1, {1, sign}}}, {}, true);
    return;
  }
  // The shrink starts from the size the pulse has reached at this moment, so the sprite eases back
  // to 1 in 0.15 s instead of jumping.
  const double c = spr.Scale().x;
  spr.StopAnim(rt::Prop::Scale).Animate(rt::Prop::Scale, {{0, 0, {c, c * sign}}, {0.15, 0, {1, sign}}});
}

// ------------------------------------------------------------------------------ figurines

void mg_mechanism::ClkFigurine(const rt::Pointer& p) {
  const int n = static_cast<int>(rt::Num(O(p.object).Data("figure")));
  if (n < 1 || n > kPlaces) return;
  Sound("aud_clk_person");
  const int selected = figures_.selected_item;
  if (selected == 0) {
    figures_.selected_item = n;
    O(FigureObj(n)).Attach(kFiguresFly);
    Pulse(FigureSprite(n), true);
  } else if (selected == n) {
    figures_.selected_item = 0;
    Pulse(FigureSprite(n), false);
    // While a swap is in flight the reattaching is left to FiguresCheckInput, which puts every
    // unselected figurine back under its row when the flight ends.
    if (!figures_.in_fly) O(FigureObj(n)).Attach(RowGroup(PlaceOf(Group(3), n)));
  } else {
    // Cleared before the swap, because FiguresCheckInput leaves the selected figurine under the
    // fly parent and would otherwise not return this one to its row.
    figures_.selected_item = 0;
    SwitchFigures(selected, n);
  }
}

void mg_mechanism::SwitchFigures(int a, int b) {
  figures_.in_fly = true;
  cmn().Lock(1);
  Sound("aud_change_persons");
  Pulse(FigureSprite(a), false);
  rt::Value& order = Group(3);
  // Both places are read before either is written. From the start order 4 5 7 2 1 3 6, swapping 4
  // and 1 gives pa = 1 and pb = 5, and the record becomes 1 5 7 2 4 3 6. The record changes before
  // the flight begins, so it already holds the result while the figurines are still moving.
  const int pa = PlaceOf(order, a), pb = PlaceOf(order, b);
  order[pa - 1] = b;
  order[pb - 1] = a;
  // Only b is lifted here; a has been under the fly parent since it was selected.
  O(FigureObj(b)).Attach(kFiguresFly);
  if (Upper(pa) != Upper(pb)) {
    // Crossing rows turns a figurine upside down on its way.
    const int down = Upper(pa) ? a : b, up = Upper(pa) ? b : a;
    O(FigureObj(down)).Animate(rt::Prop::ScaleY, {{0, 0, {1}}, {0.5, 0, {-1}}});
    O(FigureObj(up)).Animate(rt::Prop::ScaleY, {{0, 0, {-1}}, {0.5, 0, {1}}});
  }
  FlyTo(FigureObj(a), kPlacePos[pa - 1], kPlacePos[pb - 1], 0.5);
  FlyTo(FigureObj(b), kPlacePos[pb - 1], kPlacePos[pa - 1], 0.5);
  // The delay equals the flight time, so the figurines are reattached and checked only once they
  // have landed. The lock taken above is released further down that path, in CheckWin_figures.
  RunTimer(kTimer, 0.5, [this] { FiguresCheckInput(); });
}

void mg_mechanism::FiguresCheckInput() {
  figures_.in_fly = false;
  const rt::Value& order = Group(3);
  for (int i = 1; i <= kPlaces; ++i) {
    const int n = order[i - 1].get<int>();
    if (n == figures_.selected_item) continue;  // a figurine selected meanwhile stays lifted
    O(FigureObj(n)).Attach(RowGroup(i));
  }
  // A figurine on its winning place stops taking clicks, so it can no longer be selected or
  // swapped away. DrawFigures applies the same rule when the scene is drawn again.
  for (int i = 1; i <= kPlaces; ++i)
    if (order[i - 1] == kFigureWin[i - 1]) O(FigureSprite(kFigureWin[i - 1])).SetInput(false);
  CheckWin_figures();
}

void mg_mechanism::CheckWin_figures() {
  if (!FiguresSolved(Group(3))) {
    // This is where the lock from SwitchFigures ends after a swap that does not solve the puzzle;
    // the solved path holds it until the wave has slid in.
    cmn().Lock(0);
    return;
  }
  // The record is advanced before the animation starts; the callback at its end only restores
  // input.
  SetStage(4);
  SetSolved(3);
  cmn().Lock(1);
  Sound("aud_waves");
  O("obj_mechanism_figures").SetInput(false);
  O("obj_mechanism_figures_2").SetInput(false);
  O("obj_mechanism_wave_1").Animate(rt::Prop::X, {{0, 0, {-510}}, {1, 0, {0}}}, Safe([this] {
                                      cmn().Lock(0);
                                      O("obj_mechanism_wave_1").SetInput(true);
                                    }));
}

void mg_mechanism::DrawFigures() {
  // The pulse acts on the sprite, not on the figurine object placed below, so it has to be undone
  // separately, and before the selection that names the sprite is cleared.
  if (figures_.selected_item != 0) O(FigureSprite(figures_.selected_item)).StopAnims().SetScale(1, 1);
  figures_ = {};
  const rt::Value& order = Group(3);
  for (int i = 1; i <= kPlaces; ++i) {
    const int n = order[i - 1].get<int>();
    O(FigureObj(n)).StopAnims().Attach(RowGroup(i)).SetPos(kPlacePos[i - 1].x, kPlacePos[i - 1].y);
    O(FigureObj(n)).SetScale(1, Upper(i) ? 1 : -1);
    O(FigureSprite(n)).SetInput(n != kFigureWin[i - 1]);
  }
}

// ------------------------------------------------------------------------------ windows

void mg_mechanism::ClkWindow(const rt::Pointer& p) {
  // The scene data gives house and number separately: house 2 and number 3 make window 23.
  const int w = static_cast<int>(rt::Num(O(p.object).Data("house")) * 10 + rt::Num(O(p.object).Data("number")));
  rt::Value& houses = Group(4);
  const Slot slot = SlotOf(houses, w);
  // Leaves before the lock is taken, so an unknown window cannot leave the screen locked.
  if (slot.h == 0) return;
  cmn().Lock(1);
  Sound("aud_clk_window");
  const int selected = windows_.select;
  if (selected == 0) {
    windows_.select = w;
    // With a window selected, only that window and its neighbours take clicks. This is what
    // enforces the neighbour rule; SwitchWindows itself does not check it. For a window in house
    // 1, floor 2, slot 1, the only partner is the one in house 1, floor 1, slot 1.
    for (int n : kWindowNumbers) O(WindowName(n)).SetInput(false);
    O(WindowName(w)).SetInput(true);
    for (Slot s : Neighbours(slot)) {
      const int n = At(houses, s).get<int>();
      O(WindowName(n))
          .SetInput(true)
          .Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.15, 0, {0}}, {0.3, 0, {1}}, {0.45, 0, {0}}, {0.6, 0, {1}}});
    }
    // The partners blink twice in 0.6 s, and clicks stay locked until the last key.
    RunTimer(kTimer, 0.6, [this] { cmn().Lock(0); });
    O(WindowName(w)).Attach(kItemsFly);
    Pulse(WindowName(w), true);
  } else if (selected == w) {
    windows_.select = 0;
    Pulse(WindowName(w), false);
    O(WindowName(w)).Attach(House(slot.h));
    for (int n : kWindowNumbers) O(WindowName(n)).SetInput(true);
    cmn().Lock(0);
  } else {
    windows_.select = 0;
    SwitchWindows(selected, w);
  }
}

void mg_mechanism::SwitchWindows(int a, int b) {
  cmn().Lock(1);
  Sound("aud_change_windows");
  Pulse(WindowName(a), false);
  rt::Value& houses = Group(4);
  // Both slots are looked up before the record is written: after the first assignment window b
  // would be found in two slots. They also serve as the start and end points of the two flights.
  const Slot sa = SlotOf(houses, a), sb = SlotOf(houses, b);
  At(houses, sa) = b;
  At(houses, sb) = a;
  O(WindowName(b)).Attach(kItemsFly);
  FlyTo(WindowName(a), SlotPos(sa), SlotPos(sb), 0.5);
  FlyTo(WindowName(b), SlotPos(sb), SlotPos(sa), 0.5);
  RunTimer(kTimer, 0.5, [this, a, b] { CheckWindows(a, b); });
}

void mg_mechanism::CheckWindows(int a, int b) {
  const rt::Value& houses = Group(4);
  // The record already holds the swapped layout, so each window goes under the house it has just
  // arrived in.
  for (int w : {a, b}) O(WindowName(w)).Attach(House(SlotOf(houses, w).h));
  for (int n : kWindowNumbers) O(WindowName(n)).SetInput(true);
  // Unlocked before the win check, because CheckWin_windows returns without touching the lock when
  // the puzzle is unsolved and takes it again when it is solved.
  cmn().Lock(0);
  CheckWin_windows();
}

void mg_mechanism::CheckWin_windows() {
  if (!WindowsSolved(Group(4))) return;
  SetStage(5);
  SetSolved(4);
  cmn().Lock(1);
  Sound("aud_houseslideup");
  // The flags and house 2 rise together by 116 in one second; the callback hangs on the house
  // alone, and only then do the circle part and the tower accept clicks.
  O("obj_mechanism_flags_3").Animate(rt::Prop::Y, {{0, 0, {0}}, {1, 0, {-116}}});
  O("obj_mechanism_house_2").Animate(rt::Prop::Y, {{0, 0, {0}}, {1, 0, {-116}}}, Safe([this] {
                                       cmn().Lock(0);
                                       O("spr_mechanism_circle_part_2").SetInput(true);
                                       O("spr_mechanism_house_tower").SetInput(true);
                                       O("obj_mechanism_windows").SetInput(false);
                                     }));
}

void mg_mechanism::DrawWindows() {
  windows_ = {};
  const rt::Value& houses = Group(4);
  for (int w : kWindowNumbers) {
    // Relies on the record holding all nine windows, since SlotPos cannot take house 0.
    const Slot s = SlotOf(houses, w);
    const rt::Vec2 pos = SlotPos(s);
    O(WindowName(w)).StopAnims().SetScale(1, 1).Attach(House(s.h)).SetPos(pos.x, pos.y).SetInput(true);
    // Window 31 shows only once its piece is placed (drawn with the pieces).
    if (w != 31) O(WindowName(w)).SetAlpha(1);
  }
  O(WindowName(31)).SetAlpha(Placed(kWindow) ? 1 : 0);
}

// ------------------------------------------------------------------------------ undo and skip

namespace {
// Flies every figurine of `from` that does not stand where `to` has it; crossing rows flips it.
void MoveFigurines(mg_mechanism& m, const rt::Value& from, const int* to,
                   const std::function<void(const std::string&, rt::Vec2, rt::Vec2)>& fly) {
  // The flight is handed in as a function because FlyTo is private to the class. Figurines already
  // in place are left alone. Going from the start order to the solved one, figurine 4 flies from
  // place 1 to place 7 and turns over on the way. They stay under the fly parent afterwards;
  // Skip_3 puts them back under their rows itself.
  for (int i = 1; i <= kPlaces; ++i) {
    const int n = from[i - 1].get<int>();
    int target = 0;
    for (int j = 1; j <= kPlaces; ++j)
      if (to[j - 1] == n) target = j;
    if (target == i || target == 0) continue;
    rt::Obj obj = m.O(FigureObj(n));
    obj.Attach(kFiguresFly);
    if (Upper(i) && !Upper(target)) obj.Animate(rt::Prop::ScaleY, {{0, 0, {1}}, {0.5, 0, {-1}}});
    if (!Upper(i) && Upper(target)) obj.Animate(rt::Prop::ScaleY, {{0, 0, {-1}}, {0.5, 0, {1}}});
    fly(FigureObj(n), kPlacePos[i - 1], kPlacePos[target - 1]);
  }
}
}  // namespace

void mg_mechanism::Reset_3(const rt::Value& before) {
  MoveFigurines(*this, before["state"][2], kFigureStart,
                [this](const std::string& n, rt::Vec2 a, rt::Vec2 b) { FlyTo(n, a, b, 0.5); });
  // The wave covers the scene position 0 only after the figurines were solved, so it slides out
  // only in that case.
  if (rt::Num(before["stages"][2]) == 1)
    O("obj_mechanism_wave_1").Animate(rt::Prop::X, {{0, 0, {0}}, {0.5, 0, {-510}}});
}

void mg_mechanism::Reset_4(const rt::Value& before) {
  if (rt::Num(before["use_state"]["use_window"]) == 1) {
    O("spr_mechanism_wave_window").SetInput(true);
    O("obj_mechanism_wave_1").SetInput(false);
    Fade("spr_mechanism_wave_window", 0, 1);
    Fade(WindowName(31), 1, 0);
  }
  // Copies, not references: the flight may start from an animation callback, after this call and
  // its argument are gone.
  const rt::Value houses = before["state"][3];
  const rt::Value start = StartState()[3];
  auto fly = [this, houses, start] {
    for (int w : kWindowNumbers) {
      const Slot from = SlotOf(houses, w), to = SlotOf(start, w);
      if (from == to) continue;
      O(WindowName(w)).Attach(kItemsFly);
      FlyTo(WindowName(w), SlotPos(from), SlotPos(to), 0.5);
    }
  };
  // If the houses were solved, house 2 has to come down first and the windows fly when it has
  // landed; otherwise they fly at once.
  if (rt::Num(before["stages"][3]) != 1) return fly();
  O("obj_mechanism_flags_3").Animate(rt::Prop::Y, {{0, 0, {-116}}, {0.5, 0, {0}}});
  O("obj_mechanism_house_2").Animate(rt::Prop::Y, {{0, 0, {-116}}, {0.5, 0, {0}}}, Safe(fly));
}

void mg_mechanism::Skip_3(const rt::Value& before) {
  MoveFigurines(*this, before["state"][2], kFigureWin,
                [this](const std::string& n, rt::Vec2 a, rt::Vec2 b) { FlyTo(n, a, b, 0.5); });
  Sound("aud_change_persons");
  // The earlier record is captured by value because it is passed on through a timer and an
  // animation to the next skip step, long after this call has returned.
  RunTimer(kTimer, 0.5, [this, before] {
    for (int i = 1; i <= kPlaces; ++i) O(FigureObj(kFigureWin[i - 1])).Attach(RowGroup(i));
    Sound("aud_waves");
    O("obj_mechanism_wave_1").Animate(rt::Prop::X, {{0, 0, {-510}}, {1, 0, {0}}}, Safe([this, before] {
                                        SkipStep(4, before);
                                      }));
  });
}

void mg_mechanism::Skip_4(const rt::Value& before) {
  const rt::Value houses = before["state"][3];
  auto move = [this, houses, before] {
    const rt::Value solved = SolvedState()[3];
    for (int w : kWindowNumbers) {
      const Slot from = SlotOf(houses, w), to = SlotOf(solved, w);
      if (from == to) continue;
      O(WindowName(w)).Attach(kItemsFly);
      FlyTo(WindowName(w), SlotPos(from), SlotPos(to), 0.5);
    }
    Sound("aud_change_windows");
    // The 0.8 s wait outlasts the 0.5 s flights, so every window is under its solved house before
    // house 2 starts to rise.
    RunTimer(kTimer, 0.8, [this, solved, before] {
      for (int w : kWindowNumbers) O(WindowName(w)).Attach(House(SlotOf(solved, w).h));
      Sound("aud_houseslideup");
      O("obj_mechanism_flags_3").Animate(rt::Prop::Y, {{0, 0, {0}}, {1, 0, {-116}}});
      O("obj_mechanism_house_2").Animate(rt::Prop::Y, {{0, 0, {0}}, {1, 0, {-116}}}, Safe([this, before] {
                                           SkipStep(5, before);
                                         }));
    });
  };
  // If the window piece was never placed, window 31 is still invisible: it fades in for 0.3 s
  // while the piece's sprite fades out, and the move starts when that fade ends.
  if (rt::Num(before["use_state"]["use_window"]) == 1) return move();
  Fade(WindowName(31), 0, 1, 0.3, move);
  Fade("spr_mechanism_wave_window", 1, 0);
}

}  // namespace game
