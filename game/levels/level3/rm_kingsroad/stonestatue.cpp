/*
 * Runs a puzzle of two rings that meet at one point, where a symbol on the small ring can pass to
 * an empty slot of the large one. The board lives in the saved record: Current reads it and Write
 * stores a move before its animation starts, so the pictures follow the record. Turning the large
 * ring sets `busy_` and the lock, runs a chain of animations and ends in CheckWin, which unlocks,
 * resets a full but wrong ring or starts the win. `playing_` marks the time the puzzle is shown
 * and open to moves.
 */
#include "game/levels/level3/rm_kingsroad/stonestatue.h"

#include <algorithm>
#include <numbers>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/hover_light.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_kingsroad/audio/";
constexpr const char* kGame = "obj_stonestatue_game";
constexpr const char* kBack = "obj_stonestatue_back";
constexpr const char* kFly = "obj_stonestatue_game_fly";
constexpr const char* kWinAnim = "anm_stonestatue_win_game";
constexpr const char* kZone = "gzz_stonestatue_mmg";
constexpr const char* kGate = "gzz_kingsroad_stonestatue";
// One sixth of a circle, 60 degrees in radians. The large ring stands at s1 steps and the small
// one at minus s2 steps, so they turn in opposite directions.
constexpr double kStep = 2 * std::numbers::pi / 6;

// The position is measured from the ring's centre, and the angle is the symbol's own, added to
// that of the ring.
struct Slot {
  double x, y, angle;
};
// Slot places of each ring in its own frame, and a symbol's angle there.
constexpr std::array<Slot, 6> kRing1 = {
    {{0, 135, -1.57}, {-117, 68, -2.53}, {-117, -68, -0.51}, {0, -135, -1.57}, {117, -68, 0.51}, {117, 68, -0.51}}};
constexpr std::array<Slot, 6> kRing2 = {
    {{0, -57, 0}, {-47, -29, -2.06}, {-47, 29, -1.07}, {0, 57, 0}, {47, 29, 1.07}, {47, -29, 2.06}}};
// The rings' centres in the flight layer.
constexpr rt::Vec2 kCentre1{9, -94};
// Slot 1 of the large ring falls at (9, 41) in the flight layer and slot 1 of the small ring at
// (10, 102). With both rings unturned these two face each other, and this is where symbols pass
// over.
constexpr rt::Vec2 kCentre2{10, 159};

rt::Key K(double t, double v, int interp = 0) { return rt::Key{t, interp, {v}}; }
rt::Key K2(double t, double x, double y) { return rt::Key{t, 0, {x, y}}; }
std::string Ring(int r) { return "obj_stonestatue_ring_" + std::to_string(r); }
// The remainder of a negative number is negative in C++, so 6 is added first: -1 gives 5, and 6
// gives 0.
int Wrap(int v) { return ((v % 6) + 6) % 6; }
// The place (1 to 6) whose target is symbol n.
int TargetPlace(int n) {
  // The index found is counted from 0, hence the 1 added. n has to be in `win_pos`; a number that
  // is not would give 7, beyond the last place.
  return static_cast<int>(std::find(stonestatue::win_pos.begin(), stonestatue::win_pos.end(), n) -
                          stonestatue::win_pos.begin()) +
         1;
}
// Slots are counted from 1, so 0, which stands for an empty slot in `big`, must not be passed in.
const Slot& R1(int slot) { return kRing1[static_cast<size_t>(slot - 1)]; }
const Slot& R2(int slot) { return kRing2[static_cast<size_t>(slot - 1)]; }
}  // namespace

// Entry 0 is a filler, as symbols are numbered from 1 and 0 means no symbol.
const std::array<const char*, stonestatue::kSlots + 1> stonestatue::obj_names = {"",       "sword",  "feather", "ladle",
                                                                                 "flower", "hammer", "arrow"};

std::string stonestatue::Symbol(int n) {
  return std::string("spr_stonestatue_game_") + obj_names[static_cast<size_t>(n)];
}

stonestatue::Board stonestatue::Solved() {
  Board b;
  // With the rings unturned, slot i stands at place i, so the wanted order can be copied straight
  // into the slots. The small ring is left empty.
  b.big = win_pos;
  b.small = {0, 0, 0, 0, 0, 0};
  return b;
}

// Places stand still while slots move with the ring, so SlotAt first finds the slot now at place
// i, and its symbol is compared with the one wanted there.
bool stonestatue::Wins(const Board& b) {
  for (int i = 1; i <= kSlots; ++i)
    if (b.big[static_cast<size_t>(SlotAt(i, b.s1) - 1)] != win_pos[static_cast<size_t>(i - 1)]) return false;
  return true;
}

// ------------------------------------------------------------------------------ record

bool stonestatue::StatePlayable(const rt::Value& state) {
  // The stored form is an array of four: the turns of the large ring, the turns of the small ring,
  // the six slots of the large ring and six flags for the small one.
  if (!state.is_array() || state.size() != 4) return false;
  const auto s1 = rt::ReadInt(state[0], 0, 5), s2 = rt::ReadInt(state[1], 0, 5);
  const rt::Value& big = state[2];
  const rt::Value& small = state[3];
  if (!s1 || !s2 || !big.is_array() || big.size() != kSlots || !small.is_array() || small.size() != kSlots)
    return false;
  std::array<int, kSlots + 1> on_big{};
  for (int k = 0; k < kSlots; ++k) {
    const auto n = rt::ReadInt(big[k], 0, kSlots);
    if (!n) return false;
    // The counter is still 0 at a symbol's first appearance, so the second one is refused. Empty
    // slots are 0 and may repeat.
    if (*n != 0 && on_big[static_cast<size_t>(*n)]++) return false;
  }
  // Symbol n sits on the small ring exactly while it is not on the large one.
  for (int n = 1; n <= kSlots; ++n) {
    // With only symbol 3 on the large ring the flags must be 1, 1, 0, 1, 1, 1. A symbol on both
    // rings or on neither makes the state unplayable.
    const auto f = rt::ReadInt(small[n - 1], 0, 1);
    if (!f || (*f == 1) == (on_big[static_cast<size_t>(n)] == 1)) return false;
  }
  return true;
}

stonestatue::Board stonestatue::Current() const {
  Board b;
  const rt::Value* r = Rec();
  // A record that is absent, has no state or fails the test gives the default board, so callers
  // can use the result without checking it.
  if (!r || !r->is_object() || !r->contains("state") || !StatePlayable((*r)["state"])) return b;
  const rt::Value& s = (*r)["state"];
  b.s1 = s[0].get<int>();
  b.s2 = s[1].get<int>();
  for (size_t k = 0; k < kSlots; ++k) {
    b.big[k] = s[2][k].get<int>();
    b.small[k] = s[3][k].get<int>();
  }
  return b;
}

void stonestatue::Write(const Board& b) {
  rt::Value* r = Rec();
  if (!r) return;
  // A record that is not yet an object is replaced by a new one; in an existing object only
  // "state" is changed.
  if (!r->is_object()) *r = {{"done", 0}, {"start", 0}};
  rt::Value big = rt::Value::array(), small = rt::Value::array();
  for (size_t k = 0; k < kSlots; ++k) {
    big.push_back(b.big[k]);
    small.push_back(b.small[k]);
  }
  (*r)["state"] = rt::Value::array({b.s1, b.s2, big, small});
}

void stonestatue::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  // A default Board is the starting position. Write has made the record an object by the time
  // "skip" is cleared in it.
  Write(Board{});
  (*r)["skip"] = 0;
}

bool stonestatue::Won() const { return host_.cmn().IsEventDone(kElement); }
// True from the moment the sun disk is in until the win is recorded; opening, closing and the
// close-up's hooks depend on it.
bool stonestatue::Running() const { return host_.cmn().IsEventDone("use_sundisk") && !Won(); }

// ------------------------------------------------------------------------------ life

void stonestatue::Init_Stonestatue() {
  playing_ = false;
  busy_ = false;
  host_.game().hint[kElement] = hint_record{"click", room_, kZoom, kGate, "", "", kZone};
  // The statue's final look is set by a handler of the win event, not by the animation that leads
  // up to it.
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { WonStatue(); }), room_);
}

void stonestatue::Load() {
  // A record is kept if it is an object with a playable state; the answer from StartsAfresh
  // decides whether the starting board is written.
  auto sound = [](const rt::Value& rec) { return rec.is_object() && StatePlayable(rt::At(rec, "state")); };
  if (StartsAfresh(sound, "ring board")) StartConditions();
}

void stonestatue::PreOpen() {
  playing_ = false;
  // After the win the game layer has been deleted, so there is no board left to draw.
  if (!Won()) DrawScene();
}

void stonestatue::PreClose() {
  if (!Running()) return;
  // Only a puzzle that was shown stores the skip button's charge: a close-up opened and closed
  // without the puzzle would store a charge left from another puzzle.
  if (playing_) host_.cmn().MiniGameHide(kName);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

void stonestatue::Close() {
  if (!Running()) return;
  playing_ = false;
  // The running fade is stopped first so that it cannot change the alpha again. The layer is left
  // hidden and without input, as OpenMg expects when it fades it in.
  if (R().scene().Exists(kGame)) R().O(kGame).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetInput(false);
}

// The statue's hand opens on the shield and the club; the puzzle is gone.
void stonestatue::WonStatue() {
  if (!Won()) return;
  rt::Scene& scene = R().scene();
  // The two items become visible and can be taken from here on.
  for (const char* item : {"spr_stonestatue_shield", "spr_stonestatue_indianclub"})
    if (scene.Exists(item)) R().O(item).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
  if (scene.Exists("spr_stonestatue_hand_2")) R().O("spr_stonestatue_hand_2").SetAlpha(1);
  if (scene.Exists("spr_stonestatue_hand_2_bl")) R().O("spr_stonestatue_hand_2_bl").SetAlpha(1).SetInput(true);
  // Deleting the zone and the game layer leaves no way back into the puzzle.
  for (const char* gone : {"spr_stonestatue_hand_1", kWinAnim, kGame, kZone}) scene.Delete(gone);
  playing_ = false;
}

// ------------------------------------------------------------------------------ drawing

void stonestatue::OnRing(int ring, int n, int slot) {
  const std::string sym = Symbol(n);
  if (!R().scene().Exists(sym)) return;
  // The position and angle belong to the ring's own frame, so the symbol is attached to the ring
  // and then moves with it. Animations are stopped first, or one still running would carry it off
  // again.
  const Slot& s = ring == 1 ? R1(slot) : R2(slot);
  R().O(sym).StopAnims().Attach(Ring(ring)).SetPos(s.x, s.y).SetAngle(s.angle);
}

void stonestatue::Glow(int n, bool on) {
  const std::string glow = Symbol(n) + "_on";
  if (R().scene().Exists(glow)) R().O(glow).StopAnim(rt::Prop::Alpha).SetAlpha(on ? 1 : 0);
}

void stonestatue::DrawScene() {
  const Board b = Current();
  if (R().scene().Exists(Ring(1))) R().O(Ring(1)).StopAnims().SetAngle(b.s1 * kStep);
  if (R().scene().Exists(Ring(2))) R().O(Ring(2)).StopAnims().SetAngle(-b.s2 * kStep);
  // On the small ring symbol n has its home in slot n, which is why a flag for each symbol is
  // enough there. The large ring has to store which symbol each slot holds.
  for (int n = 1; n <= kSlots; ++n)
    if (b.small[static_cast<size_t>(n - 1)] == 1) OnRing(2, n, n);
  for (int k = 1; k <= kSlots; ++k)
    if (int n = b.big[static_cast<size_t>(k - 1)]) OnRing(1, n, k);
  // Lights the symbols that stand at their wanted place after the ring's turns, and darkens the
  // others on the large ring.
  for (int i = 1; i <= kSlots; ++i)
    if (int n = b.big[static_cast<size_t>(SlotAt(i, b.s1) - 1)]) Glow(n, n == win_pos[static_cast<size_t>(i - 1)]);
}

// ------------------------------------------------------------------------------ play

void stonestatue::Unlock() {
  busy_ = false;
  host_.cmn().Lock(0);
}

void stonestatue::OpenMg() {
  // Nothing happens before the disk is in, after the win, while the puzzle is already shown or
  // during another animation.
  if (!Running() || playing_ || busy_) return;
  busy_ = true;
  host_.cmn().Lock(1);
  // The background grows and shifts during the first second while the game stays invisible; the
  // game then fades in by 1.5, and the background is put back in place.
  Animate(kBack, rt::Prop::Scale, {rt::Key{0, 0, {1, 1}}, rt::Key{1, 0, {1.5, 1.5}}});
  Animate(kBack, rt::Prop::X, {K(0, 0), K(1, 100)});
  Animate(kGame, rt::Prop::Alpha, {K(0, 0), K(1, 0), K(1.5, 1)}, [this] {
    host_.cmn().MiniGameShow();
    playing_ = true;
    if (R().scene().Exists(kGame)) R().O(kGame).SetInput(true);
    if (R().scene().Exists(kBack)) R().O(kBack).StopAnims().SetX(0).SetScale(1, 1);
    // The check unlocks, or holds the lock into a reset or the win.
    CheckWin(false);
  });
}

void stonestatue::FinishWin() {
  // If the puzzle is shown the board is checked at once. Otherwise it is opened first, and OpenMg
  // ends with the same check, so a board stored as solved leads to the win either way.
  if (busy_) return;
  if (playing_) return CheckWin(false);
  OpenMg();
}

void stonestatue::FocusRing(int ring, int inout) {
  const std::string hl = "spr_stonestatue_ring_" + std::to_string(ring) + "_on";
  if (!R().scene().Exists(hl)) return;
  if (common* c = host_.Common()) c->SetCursor(inout == 0 ? "CURSOR_DEFAULT" : "CURSOR_HAND");
  HoverLight(R(), hl, inout != 0);
}

void stonestatue::RotateRing1() {
  if (!playing_ || busy_) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_clk_largedisk");
  Board b = Current();
  // These are the slots now at the meeting point. With s2 = 5 and s1 = 2, symbol 6 faces slot 3 of
  // the large ring.
  const int j = b.s2 + 1, k = b.s1 + 1;
  const int old_s1 = b.s1, old_s2 = b.s2;
  // The symbol passes over only if it is still on the small ring and the slot facing it is empty;
  // otherwise the rings just turn.
  const bool hand_over = b.small[static_cast<size_t>(j - 1)] == 1 && b.big[static_cast<size_t>(k - 1)] == 0;
  if (hand_over) {
    b.small[static_cast<size_t>(j - 1)] = 0;
    b.big[static_cast<size_t>(k - 1)] = j;
  }
  b.s1 = Wrap(b.s1 + 1);
  b.s2 = Wrap(b.s2 + 1);
  // The finished move is stored before anything is animated. The later steps read it back, so
  // RotateRing2 finds the small ring's turn already counted.
  Write(b);
  const int s1 = b.s1;
  auto turn = [this, s1] {
    // When s1 has wrapped from 5 to 0 the turn starts at minus one step, which looks the same as
    // five. Starting from five would send the ring back through 300 degrees.
    const double from = (s1 == 0 ? -1 : s1 - 1) * kStep;
    Animate(Ring(1), rt::Prop::Angle, {K(0, from), K(0.5, s1 * kStep)}, [this] { RotateRing2(false); });
  };
  if (!hand_over) {
    turn();
    return;
  }
  const std::string sym = Symbol(j);
  // Without the sprite the flight is left out but the turn still runs, because the chain has to
  // reach CheckWin for the lock to be released.
  if (!R().scene().Exists(sym)) {
    turn();
    return;
  }
  // The flight starts from slot 1's place, not slot j's, since the turned ring has brought slot j
  // there. The ring's angle is added to the slot's, so the symbol does not jump when it leaves the
  // ring.
  R().O(sym)
      .StopAnims()
      .Attach(kFly)
      .SetPos(kCentre2.x + R2(1).x, kCentre2.y + R2(1).y)
      .SetAngle(-old_s2 * kStep + R2(j).angle);
  R().O(sym).Animate(rt::Prop::Angle, {K(0, R().O(sym).Angle()), K(0.5, old_s1 * kStep + R1(k).angle)});
  Animate(sym, rt::Prop::Pos,
          {K2(0, kCentre2.x + R2(1).x, kCentre2.y + R2(1).y), K2(0.5, kCentre1.x + R1(1).x, kCentre1.y + R1(1).y)},
          [this, j, k, turn] {
            // The large ring has not turned yet, so attaching the symbol to slot k leaves it where
            // the flight ended; after that it turns with the ring.
            OnRing(1, j, k);
            turn();
          });
}

void stonestatue::RotateRing2(bool alone) {
  if (alone) {
    if (!playing_ || busy_) return;
    busy_ = true;
    host_.cmn().Lock(1);
    host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_clk_smalldisk");
    Board b = Current();
    // The end angle is taken before wrapping: from 5 the ring goes on to six steps, a full circle,
    // and the next turn starts from 0 with the same look.
    Animate(Ring(2), rt::Prop::Angle, {K(0, -b.s2 * kStep), K(0.5, -(b.s2 + 1) * kStep)});
    b.s2 = Wrap(b.s2 + 1);
    Write(b);
    // The large ring has not changed, so no check for a win is needed and the lock goes when the
    // turn ends.
    Timer(0.5, [this] { Unlock(); });
    return;
  }
  // RotateRing1 has already stored the new turn, so the animation runs from one step before it.
  // Nothing is written here.
  const int s2 = Current().s2;
  Animate(Ring(2), rt::Prop::Angle, {K(0, -(s2 - 1) * kStep), K(0.5, -s2 * kStep)});
  Timer(0.5, [this] { CheckWin(true); });
}

void stonestatue::CheckWin(bool ingame) {
  const Board b = Current();
  bool won = true, changed = false;
  const int prev_s1 = Wrap(b.s1 - 1);
  for (int i = 1; i <= kSlots; ++i) {
    const int want = win_pos[static_cast<size_t>(i - 1)];
    const int now = b.big[static_cast<size_t>(SlotAt(i, b.s1) - 1)];
    // The same board read one turn earlier. A symbol that was right there and is not now has just
    // left its place, so its light goes out.
    const int before = b.big[static_cast<size_t>(SlotAt(i, prev_s1) - 1)];
    if (now != want) {
      won = false;
      if (ingame && before == want) {
        Glow(want, false);
        changed = true;
      }
    } else if (ingame) {
      host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_shinesigns");
      Glow(want, true);
      changed = true;
    }
  }
  // Once the small ring is empty no further symbol can pass over, so a wrong order can no longer
  // be mended by turning.
  const bool all_placed = std::all_of(b.small.begin(), b.small.end(), [](int f) { return f == 0; });
  if (won) {
    WinSequence();
    return;
  }
  // A full ring that stands wrong starts again by itself.
  auto reset = [this] {
    // Reset refuses to run while `busy_` is set, so the flag is dropped just before the call. The
    // lock has been held through the delay.
    busy_ = false;
    Reset();
  };
  // When a light has changed, the wait is 0.3 longer in both cases, which leaves time to see it.
  if (!changed) {
    if (!all_placed) Unlock();
    else Timer(0.5, reset);
  } else {
    if (!all_placed) Timer(0.3, [this] { Unlock(); });
    else Timer(0.8, reset);
  }
}

void stonestatue::WinSequence() {
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_win_mmg_fx");
  auto* impl = host_.Mod<common_impl>("common_impl");
  if (impl) impl->PauseAchiev(1);
  host_.cmn().MiniGameHide(kName);
  // Cleared after MiniGameHide so that PreClose does not make that call a second time.
  playing_ = false;
  if (R().scene().Exists(kGame)) R().O(kGame).SetInput(false);
  Animate(kGame, rt::Prop::Alpha, {K(0, 1), K(1, 1), K(1.5, 0)}, [this] {
    // A missing animation must not stop the chain: Win still has to record the result, end the
    // pause begun above and release the lock.
    if (!R().scene().Exists(kWinAnim)) {
      R().trace().Line("[ rm_kingsroad ] no win animation '" + std::string(kWinAnim) + "'");
      Win();
      return;
    }
    R().O(kWinAnim).SetAlpha(1);
    R().clock().PlaySequence(kWinAnim, "", false, host_.Safe([this] { Win(); }));
  });
}

void stonestatue::Win() {
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  RecordWin();
  Unlock();
}

void stonestatue::Reset() {
  // Refused during another move or while the puzzle is not shown.
  if (busy_ || !playing_) return;
  const Board b = Current();
  double longest = 0;
  bool acted = false;
  if (b.s1 != 0) {
    // The time grows with the way back: 0.3 for each step of the large ring and 0.2 for each of
    // the small one. With s1 = 4 and s2 = 3 they take 1.2 and 0.6, and the lock is held for the
    // longer.
    const double d = 0.3 * b.s1;
    Animate(Ring(1), rt::Prop::Angle, {K(0, b.s1 * kStep), K(d, 0)});
    longest = std::max(longest, d);
    acted = true;
  }
  if (b.s2 != 0) {
    const double d = 0.2 * b.s2;
    Animate(Ring(2), rt::Prop::Angle, {K(0, -b.s2 * kStep), K(d, 0)});
    longest = std::max(longest, d);
    acted = true;
  }
  for (int n = 1; n <= kSlots; ++n) {
    // Symbols still on the small ring need no flight; they come home as the ring turns back.
    if (b.small[static_cast<size_t>(n - 1)] != 0) continue;
    const auto at = std::find(b.big.begin(), b.big.end(), n);
    const int q = PlaceOf(static_cast<int>(at - b.big.begin()) + 1, b.s1);
    const std::string sym = Symbol(n);
    acted = true;
    longest = std::max(longest, 0.5);
    if (!R().scene().Exists(sym)) continue;
    R().O(sym)
        .StopAnims()
        .Attach(kFly)
        .SetPos(kCentre1.x + R1(q).x, kCentre1.y + R1(q).y)
        .SetAngle(b.s1 * kStep + R1(q).angle);
    // The target is slot n's position with the small ring unturned, because that is where the ring
    // will stand when the reset ends.
    R().O(sym).Animate(rt::Prop::Pos, {K2(0, kCentre1.x + R1(q).x, kCentre1.y + R1(q).y),
                                       K2(0.5, kCentre2.x + R2(n).x, kCentre2.y + R2(n).y)});
    R().O(sym).Animate(rt::Prop::Angle, {K(0, R().O(sym).Angle()), K(0.5, R2(n).angle)});
  }
  for (int i = 1; i <= kSlots; ++i) {
    const int n = b.big[static_cast<size_t>(SlotAt(i, b.s1) - 1)];
    if (n != 0 && n == win_pos[static_cast<size_t>(i - 1)]) {
      Glow(n, false);
      R().trace().Line("reset name:" + Symbol(n) + "_on --> 0");
    }
  }
  // A board already in its starting position needs no lock, sound or waiting.
  if (!acted) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_resetskip");
  // The starting board is stored at once, and the animations run from the copy read before it.
  // DrawScene then takes the symbols out of the flight layer and puts them back on the ring.
  StartConditions();
  Timer(longest, [this] {
    Unlock();
    DrawScene();
  });
}

void stonestatue::Skip() {
  if (busy_ || !playing_) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_resetskip");
  const Board old = Current();
  // The solved board is stored first, and the flights are worked out from the old copy. CheckWin
  // reads the record afterwards and starts the usual win sequence.
  Write(Solved());
  if (rt::Value* r = Rec()) (*r)["skip"] = 1;
  auto fly = [this](int n, rt::Vec2 from, double from_angle, rt::Vec2 to, double to_angle) {
    Glow(n, true);
    const std::string sym = Symbol(n);
    if (!R().scene().Exists(sym)) return;
    R().O(sym).StopAnims().Attach(kFly).SetPos(from.x, from.y).SetAngle(from_angle);
    R().O(sym).Animate(rt::Prop::Pos, {K2(0, from.x, from.y), K2(0.5, to.x, to.y)});
    R().O(sym).Animate(rt::Prop::Angle, {K(0, from_angle), K(0.5, to_angle)});
  };
  for (int n = 1; n <= kSlots; ++n) {
    if (old.small[static_cast<size_t>(n - 1)] != 1) continue;
    const int q = TargetPlace(n);
    // Finds where slot n stands after the small ring's turns. For n = 2 and s2 = 4, Wrap(-3) is 3,
    // so the symbol starts from place 4.
    const Slot& at = R2(Wrap(n - old.s2 - 1) + 1);
    fly(n, {kCentre2.x + at.x, kCentre2.y + at.y}, -old.s2 * kStep + R2(n).angle,
        {kCentre1.x + R1(q).x, kCentre1.y + R1(q).y}, old.s1 * kStep + R1(SlotAt(q, old.s1)).angle);
  }
  for (int k = 1; k <= kSlots; ++k) {
    const int n = old.big[static_cast<size_t>(k - 1)];
    if (n == 0) continue;
    const int p = PlaceOf(k, old.s1);
    // A symbol already at its wanted place stays where it is; the others cross straight to theirs.
    if (win_pos[static_cast<size_t>(p - 1)] == n) continue;
    const int q = TargetPlace(n);
    fly(n, {kCentre1.x + R1(p).x, kCentre1.y + R1(p).y}, old.s1 * kStep + R1(p).angle,
        {kCentre1.x + R1(q).x, kCentre1.y + R1(q).y}, R1(q).angle);
  }
  // The wait matches the length of the flights, so the win begins when the symbols have landed.
  Timer(0.5, [this] { CheckWin(false); });
}

}  // namespace game
