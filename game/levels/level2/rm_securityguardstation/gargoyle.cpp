/*
 * Plays the firefly board: the pointer pushes fireflies across the close-up until they reach the
 * bottle, and the last catch closes it and wins. The board lives in the progress record as a
 * count, four positions and four flags; each tick reads it there and writes it back. One timer
 * object times the ticks and the ends of a reset or a skip, and phase_ tells which of them is
 * under way. Load has to make the record sound before play, and a reset, skip or win holds the
 * input lock until its last step.
 */
#include "game/levels/level2/rm_securityguardstation/gargoyle.h"

#include <algorithm>
#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_securityguardstation/audio/";
constexpr double kTick = 0.01;
constexpr double kFirstTick = 0.1;
constexpr double kFollow = 0.1;
constexpr double kFlight = 0.002;  // seconds per unit of distance
constexpr int kStep = 5;
constexpr int kMinX = -57, kMaxX = 383, kMinY = -381, kMaxY = 69;
constexpr gargoyle::P kRim{80, -157};
// Saved positions are whole numbers; anything far outside the close-up is no board of ours.
constexpr int kSane = 10000;

rt::Key K(double t, gargoyle::P p) { return rt::Key{t, 0, {double(p.x), double(p.y)}}; }
rt::Key K(double t, rt::Vec2 p) { return rt::Key{t, 0, {p.x, p.y}}; }
double Dist(gargoyle::P a, gargoyle::P b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }
// Gives null for a non-array or an index out of range, so Pos and IsCaught can walk a damaged
// record without a check at each step.
const rt::Value& Item(const rt::Value& v, size_t i) { return v.is_array() && i < v.size() ? v[i] : rt::Null(); }
rt::Value Pair(gargoyle::P p) { return rt::Value::array({p.x, p.y}); }
}  // namespace

const std::array<gargoyle::P, 4> gargoyle::kStartPos = {{{2, -305}, {336, -344}, {267, -147}, {185, -238}}};
// In play these are filled in the order of catching, not by firefly number: the second one caught
// goes to (16, 87), whichever it is.
const std::array<gargoyle::P, 4> gargoyle::kWinPos = {{{-38, 80}, {16, 87}, {13, 34}, {-28, 24}}};

// ------------------------------------------------------------------------------ the rules

gargoyle::P gargoyle::Push(P f, P p) {
  // The tests see the already moved x and y. A firefly at (200, -100) with the pointer at (190,
  // -100) is pushed to (205, -95) and then, as the pointer's y is now the smaller one, to (200,
  // -90). At most one test of each pair applies, so before the clamp and the rim a call moves it
  // by no more than 10 on either axis.
  int x = f.x, y = f.y;
  // Beside it: the firefly moves away sideways, and away from the pointer's height.
  auto side = [&](int dx) {
    if (y - 45 <= p.y && p.y < y + 14) {
      x += dx;
      y += kStep;
    } else if (y + 14 <= p.y && p.y <= y + 45) {
      x += dx;
      y -= kStep;
    }
  };
  if (x - 30 < p.x && p.x < x) side(kStep);
  if (x <= p.x && p.x < x + 30) side(-kStep);
  // Above or below: away vertically, and sideways away from where the pointer leans.
  auto level = [&](int dy) {
    if (x - 20 < p.x && p.x <= x + 35) {
      x -= kStep;
      y += dy;
    } else if (x - 35 <= p.x && p.x <= x - 20) {
      x += kStep;
      y += dy;
    }
  };
  if (y - 40 < p.y && p.y < y) level(kStep);
  if (y <= p.y && p.y < y + 40) level(-kStep);
  x = std::clamp(x, kMinX, kMaxX);
  y = std::clamp(y, kMinY, kMaxY);
  // The bottle's body is closed: the firefly stays on its rim.
  if (x < kRim.x && y > kRim.y) return kRim;
  return {x, y};
}

// The bounds are inclusive. Push sends a firefly with x below 80 and y greater than -157 back to
// the rim at (80, -157), which lies outside this zone, so a pushed one is caught only at a y from
// -185 to -157.
bool gargoyle::InCatchZone(P f) { return f.x >= -16 && f.x <= 64 && f.y >= -185 && f.y <= -125; }

bool gargoyle::StateSound(const rt::Value& rec) {
  if (!rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_array() || state.size() != 3) return false;
  const auto count = rt::ReadInt(state[0], 0, kFlies);
  const rt::Value& pos = state[1];
  const rt::Value& flags = state[2];
  if (!count || !pos.is_array() || pos.size() != 4 || !flags.is_array() || flags.size() != 4) return false;
  int caught = 0;
  for (size_t i = 0; i < 4; ++i) {
    const rt::Value& p = pos[i];
    if (!p.is_array() || p.size() != 2 || !rt::ReadInt(p[0], -kSane, kSane) || !rt::ReadInt(p[1], -kSane, kSane))
      return false;
    const auto flag = rt::ReadInt(flags[i], 0, 1);
    if (!flag) return false;
    // Skip sets all four flags but a count of kFlies, so only the first kFlies flags are added up.
    if (i < kFlies) caught += *flag;
  }
  // The count names the next resting place: it must be the number caught.
  return *count == caught;
}

// ------------------------------------------------------------------------------ record

rt::Value* gargoyle::Rec() const {
  common* c = host_.Common();
  return c ? c->ElementRecord("std", kElement) : nullptr;
}

bool gargoyle::Won() const { return host_.cmn().IsEventDone(kElement); }
bool gargoyle::Running() const { return host_.cmn().IsEventDone("use_knifehandle") && !Won(); }

bool gargoyle::Shown() const {
  common* c = host_.Common();
  return c && c->GetCurrentSubRoom() == kZoom;
}

int gargoyle::Caught() const {
  const rt::Value* r = Rec();
  return r ? rt::ReadInt(Item(rt::At(*r, "state"), 0), 0, kFlies).value_or(0) : 0;
}

gargoyle::P gargoyle::Pos(int i) const {
  const rt::Value* r = Rec();
  if (!r || i < 1 || i > 4) return {};
  const rt::Value& p = Item(Item(rt::At(*r, "state"), 1), i - 1);
  return {rt::ReadInt(Item(p, 0)).value_or(0), rt::ReadInt(Item(p, 1)).value_or(0)};
}

bool gargoyle::IsCaught(int i) const {
  const rt::Value* r = Rec();
  return r && i >= 1 && i <= 4 && rt::ReadInt(Item(Item(rt::At(*r, "state"), 2), i - 1)).value_or(0) == 1;
}

// Unlike Pos, this checks no index: i must be 1 to 4, and the record must already hold a board.
void gargoyle::SetPos(int i, P p) {
  if (rt::Value* r = Rec()) (*r)["state"][1][i - 1] = Pair(p);
}

void gargoyle::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value pos = rt::Value::array();
  for (const P& p : kStartPos) pos.push_back(Pair(p));
  (*r)["skip"] = 0;
  (*r)["state"] = rt::Value::array({0, pos, rt::Value::array({0, 0, 0, 0})});
}

// ------------------------------------------------------------------------------ life

void gargoyle::Init_Gargoyle() {
  phase_ = Phase::Idle;
  // Sets the won picture, but only if the win is marked, so Win marks it before calling this
  // handler. The fireflies are set down by number here, not by order of catching; the places
  // filled are the same.
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] {
    if (!Won()) return;
    rt::Scene& scene = R().scene();
    if (scene.Exists(kKnife)) R().O(kKnife).SetInput(true);
    if (scene.Exists(kWinAnim)) {
      R().clock().StopSequence(kWinAnim);
      R().O(kWinAnim).SetAlpha(1).SetFrame(kWonFrame);
    }
    for (const char* eye : {"obj_gargoyle_use_gargoyleeye1", "obj_gargoyle_use_gargoyleeye2"})
      if (scene.Exists(eye)) R().O(eye).SetInput(true);
    if (scene.Exists("spr_securityguardstation_gargoyle_bottle_2"))
      R().O("spr_securityguardstation_gargoyle_bottle_2").SetAlpha(1);
    for (const char* gone :
         {kTimer, "fx_securityguardstation_gargoyle_flies", "spr_securityguardstation_gargoyle_bottle_1"})
      scene.Delete(gone);
    for (int i = 1; i <= kFlies; ++i)
      if (scene.Exists(Fly(i))) R().O(Fly(i)).StopAnim(rt::Prop::Pos).SetPos(kWinPos[i - 1].x, kWinPos[i - 1].y);
    phase_ = Phase::Idle;
  }),
                            room_);
}

void gargoyle::Load() {
  phase_ = Phase::Idle;
  rt::Value* r = Rec();
  if (!r) {
    R().trace().Line("[ gargoyle ] Load: no progress record '" + std::string(kElement) + "'");
    return;
  }
  if (!r->contains("state")) {
    StartConditions();
  } else if (!StateSound(*r)) {
    R().trace().Line("[ gargoyle ] Load: the saved firefly board is out of range; starting afresh");
    StartConditions();
  }
}

void gargoyle::PreOpen() {
  if (Won()) return;
  host_.cmn().PlayAudio("env", kGlowworm, true);
  if (Running()) DrawScene();
}

void gargoyle::Open() {
  if (!Running()) return;
  host_.cmn().MiniGameShow();
  // A board can be full without the win being marked: Skip writes its board first, and closing
  // during the flights drops the rest. CheckWin then closes the bottle.
  CheckWin();
}

void gargoyle::PreClose() {
  if (!Running()) return;
  Halt();
  host_.cmn().MiniGameHide(kName);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
  host_.cmn().StopAllEnv(env_);
}

void gargoyle::Begin() {
  if (!Running() || !Shown()) return;
  host_.cmn().MiniGameShow();
  OnTime();
}

void gargoyle::RoomClosing() {
  if (Shown()) Halt();
}

void gargoyle::RoomOpened() {
  // Only an idle board is resumed; a bottle that is still closing is left to finish.
  if (Shown() && Running() && phase_ == Phase::Idle) {
    DrawScene();
    CheckWin();
  }
}

void gargoyle::Halt() {
  if (phase_ == Phase::Winning) return;  // the bottle closes on its own and lets the input go
  if (R().scene().Exists(kTimer)) R().O(kTimer).TimerStop();
  for (int i = 1; i <= kFlies; ++i)
    if (R().scene().Exists(Fly(i))) R().O(Fly(i)).StopAnim(rt::Prop::Pos);
  // A reset or skip already wrote its board; only its flights and the input lock are left.
  if (phase_ == Phase::Resetting || phase_ == Phase::Skipping) host_.cmn().Lock(0);
  phase_ = Phase::Idle;
}

// ------------------------------------------------------------------------------ play

bool gargoyle::Arm(double seconds, rt::Callback fn) {
  // Ticks, resets and skips share this timer, so a new wait replaces the old one. False means
  // there is no timer object, and the callers then go idle or run their end step at once.
  if (!R().scene().Exists(kTimer)) return false;
  R().O(kTimer).TimerStop();
  R().O(kTimer).SetDuration(seconds).OnEnd(host_.Safe(std::move(fn))).TimerStart(seconds);
  return true;
}

void gargoyle::DrawScene() {
  // Reset ends in this method, and the lock it took is released here.
  host_.cmn().Lock(0);
  if (Arm(kFirstTick, [this] { OnTime(); })) phase_ = Phase::Ticking;
  else phase_ = Phase::Idle;
  for (int i = 1; i <= kFlies; ++i) {
    if (!R().scene().Exists(Fly(i))) continue;
    const P p = Pos(i);
    R().O(Fly(i)).StopAnim(rt::Prop::Pos).SetPos(p.x, p.y);
  }
}

gargoyle::P gargoyle::PointerInFrame() const {
  const rt::Vec2 ptr = R().input().PointerInScene();
  const rt::Vec2 zz = R().scene().Exists(kZoom) ? R().O(kZoom).WorldPos() : rt::Vec2{};
  // Unlike a plain cast, floor takes negatives down as well: -0.5 becomes -1, not 0, so the steps
  // stay even across zero.
  return {static_cast<int>(std::floor(ptr.x - zz.x - kFrameX)), static_cast<int>(std::floor(ptr.y - zz.y - kFrameY))};
}

void gargoyle::OnTime() {
  // Nothing ticks behind a closed close-up, after the win or while a reset or skip flies.
  if (!Running() || !Shown() || phase_ == Phase::Resetting || phase_ == Phase::Skipping || phase_ == Phase::Winning) {
    if (phase_ == Phase::Ticking) phase_ = Phase::Idle;
    return;
  }
  // The next tick is armed before the work, so that a win found by CheckWin below can stop it;
  // armed afterwards, the timer would run on.
  if (!Arm(kTick, [this] { OnTime(); })) {
    phase_ = Phase::Idle;
    return;
  }
  phase_ = Phase::Ticking;
  const P pointer = PointerInFrame();
  for (int i = 1; i <= kFlies; ++i) {
    if (IsCaught(i)) continue;
    const P to = Push(Pos(i), pointer);
    SetPos(i, to);
    if (!R().scene().Exists(Fly(i))) continue;
    // The board moves at once, while the picture follows over 0.1 s from where it is drawn and is
    // sent on anew by the next tick. Catches go by the board, not by the drawn place.
    const rt::Vec2 shown = R().O(Fly(i)).Pos();
    R().O(Fly(i)).Animate(rt::Prop::Pos, {K(0, shown), K(kFollow, to)});
  }
  CheckWin();
}

void gargoyle::CheckWin() {
  if (phase_ == Phase::Winning || phase_ == Phase::Resetting || phase_ == Phase::Skipping || Won()) return;
  rt::Value* r = Rec();
  if (!r || !StateSound(*r)) return;
  int count = Caught();
  for (int i = 1; i <= kFlies && count < kFlies; ++i) {
    const P at = Pos(i);
    if (IsCaught(i) || !InCatchZone(at)) continue;
    // Several fireflies can be caught in one pass. The raised count picks the resting place, and
    // it changes together with the flag, since StateSound refuses a board where the two disagree.
    ++count;
    rt::Value& state = (*r)["state"];
    state[0] = count;
    state[2][i - 1] = 1;
    const P rest = kWinPos[count - 1];
    SetPos(i, rest);
    Sound("aud_glowwormtocan");
    Animate(Fly(i), {K(0, at), K(0.2, kDepth), K(0.5, rest)});
  }
  if (count < kFlies) return;
  phase_ = Phase::Winning;
  if (R().scene().Exists(kTimer)) R().O(kTimer).TimerStop();
  Cmn& c = host_.cmn();
  c.Lock(1);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  c.StopAllEnv(env_);
  Sound("aud_closebotle");
  CloseBottle();
}

void gargoyle::CloseBottle() {
  rt::Callback win = host_.Safe([this] { Win(); });
  if (!R().scene().Exists(kWinAnim)) {
    // No bottle to close: the win comes at once, so the input is not left locked.
    R().trace().Line("[ gargoyle ] no animation '" + std::string(kWinAnim) + "'");
    return win();
  }
  R().O(kWinAnim).SetAlpha(1);
  R().clock().PlaySequence(kWinAnim, "", false, win);
}

void gargoyle::Win() {
  if (Won()) return;
  Cmn& c = host_.cmn();
  auto* impl = host_.Mod<common_impl>("common_impl");
  if (impl) impl->PauseAchiev(0);
  c.MiniGameHide(kName);
  c.SetEventDone(kElement);
  c.CallEventHandler(kElement);
  const rt::Value* r = Rec();
  rt::Value& noskip = host_.State()["noskipgames"];
  // A win is entered as unskipped only while skip is 0, and only once. Skip writes 1 there;
  // StartConditions puts 0 back.
  if (r && rt::Num(rt::At(*r, "skip")) == 0 && !(noskip.is_object() && noskip.contains(kElement))) {
    if (!noskip.is_object()) noskip = rt::Value::object();
    noskip[kElement] = 1;
    if (impl) impl->CheckAchiev("mg");
  }
  phase_ = Phase::Idle;
  c.Lock(0);
}

void gargoyle::Reset() {
  rt::Value* r = Rec();
  if (!Running() || !Shown() || phase_ != Phase::Ticking || !r || !StateSound(*r)) return;
  double longest = 0;
  for (int i = 1; i <= kFlies; ++i) {
    const P from = Pos(i), to = kStartPos[i - 1];
    if (from == to) continue;
    // A flight of 300 units lasts 0.6 s. The resting places all lie farther than that from the
    // start places, so the last key of a caught firefly comes after its 0.4 s key.
    const double t = kFlight * Dist(from, to);
    longest = std::max(longest, t);
    if (IsCaught(i)) Animate(Fly(i), {K(0, from), K(0.2, kDepth), K(0.4, kMouth), K(t, to)});
    else Animate(Fly(i), {K(0, from), K(t, to)});
  }
  if (longest == 0) return;
  host_.cmn().Lock(1);
  // The flights above were worked out from the old board, so it is overwritten only now, before
  // they land.
  StartConditions();
  phase_ = Phase::Resetting;
  if (!Arm(longest, [this] { DrawScene(); })) DrawScene();
}

void gargoyle::Skip() {
  rt::Value* r = Rec();
  if (!Running() || !Shown() || phase_ != Phase::Ticking || !r || !StateSound(*r)) return;
  Cmn& c = host_.cmn();
  c.Lock(1);
  Sound("aud_glowwormtocan");
  int n = Caught();
  std::array<P, kFlies> old{};
  std::array<bool, kFlies> was{};
  for (int i = 1; i <= kFlies; ++i) {
    old[i - 1] = Pos(i);
    was[i - 1] = IsCaught(i);
  }
  rt::Value pos = rt::Value::array();
  for (const P& p : kWinPos) pos.push_back(Pair(p));
  (*r)["skip"] = 1;
  (*r)["state"] = rt::Value::array({kFlies, pos, rt::Value::array({1, 1, 1, 1})});
  double longest = 0;
  for (int i = 1; i <= kFlies; ++i) {
    if (was[i - 1]) continue;
    // n starts at the number already caught, so with two in the bottle the next goes to
    // kWinPos[2]. Firefly 1 from its start (2, -305) to (-38, 80) has d1 = 425 and d2 of about
    // 231.5: it is at kMouth after 0.463 s, at kDepth after 0.663 s and at rest after 1.313 s. As
    // d1 is at least 180, the last leg takes 0.36 s or more and the keys stay in order.
    const P from = old[i - 1], to = kWinPos[n++];
    const double d1 = std::hypot(180.0, double(from.y - to.y));
    const double d2 = std::hypot(double(from.x - to.x), 228.0);
    const double tv = kFlight * d2, t = kFlight * d1 + tv;
    longest = std::max(longest, t);
    Animate(Fly(i), {K(0, from), K(tv, kMouth), K(tv + 0.2, kDepth), K(t, to)});
  }
  c.StopAllEnv(env_);
  c.PlayAudio("env", env_, true);
  phase_ = Phase::Skipping;
  // The lock taken at the start of the skip is kept through the closing of the bottle; Win
  // releases it.
  auto close = [this] {
    phase_ = Phase::Winning;
    if (R().scene().Exists(kBottle)) R().O(kBottle).SetAlpha(0);
    CloseBottle();
  };
  if (!Arm(longest, close)) close();
}

// ------------------------------------------------------------------------------ helpers

void gargoyle::Animate(const std::string& obj, std::vector<rt::Key> keys, rt::Callback end) {
  // An absent object still runs end at once, so a step that waits for it goes on.
  if (!R().scene().Exists(obj)) {
    if (end) end();
    return;
  }
  R().O(obj).Animate(rt::Prop::Pos, std::move(keys), end ? host_.Safe(std::move(end)) : rt::Callback{});
}

void gargoyle::Sound(const std::string& name) { host_.cmn().PlayAudio("snd", kAudio + name); }

}  // namespace game
