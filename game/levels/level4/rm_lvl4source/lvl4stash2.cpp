/*
 * Plays a tile mosaic in which each click swaps two tiles, and keeps the order in the saved record
 * rather than in a member: Current reads it back, Write stores it, and drawing, clicks and the win
 * test go through these two. A click, a reset or a skip sets busy_, takes the lock and stores the
 * new order before anything moves. Clicks and skips end in CheckWin, which either unlocks or
 * slides the board away and records the win; a reset ends in Unlock. Init_Lvl4stash2 has to
 * register WonStash before a win, as that handler frees the stash's contents.
 */
#include "game/levels/level4/rm_lvl4source/lvl4stash2.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level4/rm_lvl4source/audio/";
constexpr const char* kWinMusic = "assets/levels/common/audio/audio3/aud_tarn8_24short_mus";
constexpr int N = lvl4stash2::kSlots;

rt::Key K(double t, double v, int interp = 0) { return rt::Key{t, interp, {v}}; }
size_t U(int i) { return static_cast<size_t>(i); }
std::string Tile(int p) { return "spr_lvl4stash_mosaic_" + std::to_string(p); }
std::string Focus(int f) { return "spr_lvl4stash_focus_" + std::to_string(f); }

// The chain each slot belongs to: the swaps never take a tile out of it.
std::array<int, N + 1> Chains() {
  std::array<int, N + 1> c{};
  // Each slot starts as the root of its own chain. Merging points the higher root at the lower, so
  // a chain ends up numbered by its lowest slot.
  for (int s = 1; s <= N; ++s) c[U(s)] = s;
  auto root = [&](int s) {
    while (c[U(s)] != s) s = c[U(s)];
    return s;
  };
  // Slot 2 has partner 8, slot 7 has 8 and slot 15 has 7, so all of them lead to slot 2: that
  // chain is 2, 7, 8 and 15.
  for (int s = 1; s <= N; ++s) {
    const int a = root(s), b = root(lvl4stash2::pos[U(s)].partner);
    if (a != b) c[U(std::max(a, b))] = std::min(a, b);
  }
  for (int s = 1; s <= N; ++s) c[U(s)] = root(s);
  return c;
}
}  // namespace

// Partners need not be mutual: a click in slot 2 swaps with slot 8, but a click in slot 8 swaps
// with slot 7. `o` is a copy, so the caller's order stays as it was.
lvl4stash2::Order lvl4stash2::Swapped(Order o, int s) {
  std::swap(o[U(s)], o[U(pos[U(s)].partner)]);
  return o;
}

// ------------------------------------------------------------------------------ record

bool lvl4stash2::StatePlayable(const rt::Value& state) {
  if (!state.is_array() || state.size() != U(N)) return false;
  static const std::array<int, N + 1> chain = Chains();
  std::array<int, N + 1> home{};  // the chain each tile starts in
  // The start order puts tile 2 in slot 1, so its home is chain 1, slots 1 and 6. Saved in any
  // other slot, it could never be brought to its place in `win`.
  for (int s = 1; s <= N; ++s) home[U(start[U(s)])] = chain[U(s)];
  std::array<bool, N + 1> seen{};
  for (int s = 1; s <= N; ++s) {
    // The saved list counts from 0 and the slots from 1, hence s - 1. One bad number, repeated
    // tile or tile outside its chain rejects the whole list.
    const auto p = rt::ReadInt(state[U(s - 1)], 1, N);
    if (!p || seen[U(*p)] || home[U(*p)] != chain[U(s)]) return false;
    seen[U(*p)] = true;
  }
  return true;
}

lvl4stash2::Order lvl4stash2::Current() const {
  const rt::Value* r = Rec();
  // Falls back to the start order without storing it, so reading never changes the record.
  if (!r || !r->is_object() || !r->contains("state") || !StatePlayable((*r)["state"])) return start;
  Order o{};
  for (int s = 1; s <= N; ++s) o[U(s)] = (*r)["state"][U(s - 1)].get<int>();
  return o;
}

int lvl4stash2::FindInd(int p) const {
  const Order o = Current();
  for (int s = 1; s <= N; ++s)
    if (o[U(s)] == p) return s;
  return 0;
}

void lvl4stash2::Write(const Order& o) {
  rt::Value* r = Rec();
  if (!r) return;
  // A record that is already an object keeps its other fields; only `state` is replaced below.
  if (!r->is_object()) *r = {{"done", 0}, {"start", 0}};
  rt::Value list = rt::Value::array();
  for (int s = 1; s <= N; ++s) list.push_back(o[U(s)]);
  (*r)["state"] = std::move(list);
}

void lvl4stash2::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  Write(start);
  (*r)["skip"] = 0;
}

bool lvl4stash2::Won() const { return host_.cmn().IsEventDone(kElement); }
bool lvl4stash2::Running() const { return host_.cmn().IsEventDone("use_mosaicpart") && !Won(); }

// ------------------------------------------------------------------------------ life

void lvl4stash2::Init_Lvl4stash2() {
  cur_focus_ = 0;
  playing_ = false;
  busy_ = false;
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { WonStash(); }), room_);
}

void lvl4stash2::Load() {
  auto sound = [](const rt::Value& rec) { return rec.is_object() && StatePlayable(rt::At(rec, "state")); };
  if (StartsAfresh(sound, "mosaic")) StartConditions();
}

void lvl4stash2::PreOpen() {
  playing_ = false;
  if (!Won()) DrawScene();
}

void lvl4stash2::Open() {
  // Before the mosaic parts are in, this does nothing; the room calls Open again once they have
  // been placed.
  if (!Running()) return;
  host_.cmn().MiniGameShow(kName);
  playing_ = true;
  // Finishes a stored order that is already solved; otherwise only frees the input.
  if (!busy_) CheckWin();
}

void lvl4stash2::PreClose() {
  if (!Running() || !playing_) return;
  host_.cmn().MiniGameHide(kName);
  playing_ = false;
}

// The stash open and its contents free; the mosaic gone.
void lvl4stash2::WonStash() {
  if (!Won()) return;
  for (const char* item :
       {"obj_lvl4stash_healingtouchleaves", "spr_lvl4stash_needle", "obj_lvl4stash_use_beemedallion"})
    if (R().scene().Exists(item)) R().O(item).SetInput(true);
  if (R().scene().Exists("spr_lvl4source_stash_stone_2")) R().O("spr_lvl4source_stash_stone_2").SetAlpha(1);
  R().scene().Delete(kGame);
  R().scene().Delete("spr_lvl4source_stash_stone_1");
  playing_ = false;
}

// ------------------------------------------------------------------------------ drawing

void lvl4stash2::Place(const std::string& prefix, const std::string& suffix, const Order& o) {
  for (int s = 1; s <= N; ++s) {
    const int p = o[U(s)];
    const std::string tile = prefix + std::to_string(p) + suffix;
    if (!R().scene().Exists(tile)) continue;
    // A running move or turn would overwrite the values set here, so both are stopped first; an
    // alpha fade goes on.
    R().O(tile)
        .StopAnim(rt::Prop::Pos)
        .StopAnim(rt::Prop::Angle)
        .SetPos(pos[U(s)].x, pos[U(s)].y)
        .SetAngle(Angle(p, s));
  }
}

void lvl4stash2::DrawScene() {
  const Order o = Current();
  // A swap cut short leaves no tile in the flight layer.
  for (int p = 1; p <= N; ++p)
    if (R().scene().Exists(Tile(p)) && R().scene().Exists(kGame) && R().O(Tile(p)).Parent() != kGame)
      R().O(Tile(p)).Attach(kGame);
  Place("spr_lvl4stash_mosaic_", "", o);
}

// The copy's tiles carry a suffix: tile 5 is "spr_lvl4stash_mosaic_5_1" there and
// "spr_lvl4stash_mosaic_5" in the mosaic itself.
void lvl4stash2::PreDrawScene() { Place("spr_lvl4stash_mosaic_", "_1", Current()); }

// ------------------------------------------------------------------------------ play

void lvl4stash2::Unlock() {
  busy_ = false;
  host_.cmn().Lock(0);
}

void lvl4stash2::FocusMosaic(int p, int inout) {
  if (!Running()) return;
  const int s = FindInd(p);
  if (s == 0) return;
  const int f = pos[U(s)].focus;
  if (common* c = host_.Common()) c->SetCursor(inout == 0 ? "CURSOR_DEFAULT" : "CURSOR_HAND");
  cur_focus_ = inout == 0 ? 0 : f;
  if (!R().scene().Exists(Focus(f))) return;
  // The fade starts from the present alpha and takes its share of 0.3 s: from 0.4, fading in lasts
  // 0.6 * 0.3 = 0.18 s and fading out 0.12 s.
  const double a = R().O(Focus(f)).Alpha();
  const double t = inout == 0 ? a * 0.3 : (1 - a) * 0.3;
  if (t <= 0) return;
  R().O(Focus(f)).Animate(rt::Prop::Alpha, {K(0, a, 2), K(t, inout, 2)});
}

void lvl4stash2::ClickMosaic(int p) {
  if (!playing_ || busy_) return;
  const int s = FindInd(p);
  if (s == 0) return;
  const int t = pos[U(s)].partner;
  const Order before = Current();
  const int q = before[U(t)];
  const int f = cur_focus_;
  cur_focus_ = 0;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_changetriang");
  // Stored before the flight, so a swap cut short still counts. From the start order, a click on
  // tile 7 in slot 2 puts tile 4 there and tile 7 in slot 8.
  Write(Swapped(before, s));
  rt::Scene& scene = R().scene();
  for (int tile : {p, q})
    if (scene.Exists(Tile(tile)) && scene.Exists(kFly)) R().O(Tile(tile)).Attach(kFly);
  if (f != 0) Animate(Focus(f), rt::Prop::Alpha, {K(0, 1, 2), K(0.3, 0, 2)});
  auto fly = [this](int tile, int from, int to, rt::Callback end) {
    const std::string name = Tile(tile);
    Animate(name, rt::Prop::Angle, {K(0, Angle(tile, from)), K(0.5, Angle(tile, to))});
    Animate(name, rt::Prop::Pos,
            {rt::Key{0, 0, {double(pos[U(from)].x), double(pos[U(from)].y)}},
             rt::Key{0.5, 0, {double(pos[U(to)].x), double(pos[U(to)].y)}}},
            std::move(end));
  };
  fly(q, t, s, {});
  fly(p, s, t, [this, p, q] {
    for (int tile : {p, q})
      if (R().scene().Exists(Tile(tile)) && R().scene().Exists(kGame)) R().O(Tile(tile)).Attach(kGame);
  });
  // Matches the 0.5 s flight; busy_ and the lock hold until CheckWin releases them or goes on to
  // the win.
  Timer(0.5, [this] { CheckWin(); });
}

void lvl4stash2::CheckWin() {
  if (Current() != win) {
    Unlock();
    return;
  }
  busy_ = true;
  // Cleared before the slide, so that PreClose does not hide the mini-game frame a second time.
  playing_ = false;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_win_lvl4stash24");
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  host_.cmn().MiniGameHide(kName);
  // The board stands for 1 s, then moves 590 to the left over 2 s. Only the end of this slide runs
  // Win, which also lifts the achievement pause.
  Animate(kGame, rt::Prop::X, {K(0, 0), K(1, 0), K(3, -590)}, [this] { Win(); });
}

void lvl4stash2::Win() {
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  RecordWin();
  Unlock();
  host_.cmn().PlayAudio("mus", kWinMusic);
}

// Fades out the tiles standing where `to` wants another, and after 0.5 s brings the tiles of
// `to` into those slots; `then` runs 0.5 s later.
void lvl4stash2::Refill(const Order& from, const Order& to, rt::Callback then) {
  // Both orders hold the same tiles, so those faded out are the ones brought back. Tile 11 is in
  // slot 3 in both `start` and `win`, so a skip from the start leaves it alone.
  for (int s = 1; s <= N; ++s)
    if (from[U(s)] != to[U(s)]) Animate(Tile(from[U(s)]), rt::Prop::Alpha, {K(0, 1), K(0.3, 0)});
  // The orders are captured by value, since the caller's locals are gone when the timer fires.
  Timer(0.5, [this, from, to, then] {
    for (int s = 1; s <= N; ++s) {
      if (from[U(s)] == to[U(s)]) continue;
      const int p = to[U(s)];
      const std::string tile = Tile(p);
      if (R().scene().Exists(tile)) R().O(tile).StopAnims().SetPos(pos[U(s)].x, pos[U(s)].y).SetAngle(Angle(p, s));
      Animate(tile, rt::Prop::Alpha, {K(0, 0), K(0.3, 1)});
    }
    Timer(0.5, then);
  });
}

void lvl4stash2::Reset() {
  if (!playing_ || busy_) return;
  const Order old = Current();
  if (old == start) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_changetriang");
  StartConditions();
  Refill(old, start, [this] {
    Unlock();
    DrawScene();
  });
}

void lvl4stash2::Skip() {
  if (!playing_ || busy_) return;
  const Order old = Current();
  // With the solved order stored first, CheckWin reads it back after the refill and a skip wins by
  // the same path as play.
  Write(win);
  if (rt::Value* r = Rec()) (*r)["skip"] = 1;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_changetriang");
  Refill(old, win, [this] { CheckWin(); });
}

}  // namespace game
