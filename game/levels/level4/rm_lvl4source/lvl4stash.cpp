/*
 * Runs a puzzle in which flowers are joined in pairs until each has as many links as it has
 * leaves. The board lives in the saved record: a move reads it through Current, changes the copy
 * and stores it with Write, while the sprites are faded separately to match. A second chosen
 * flower leads from ChoseFlower either to CheckWin or, when the link is refused, through Canceling
 * to CancelLine. An action sets busy_ and the input lock, and both stay on until its last
 * animation or timer reaches Unlock. The chosen flower is held only in memory, so Init_Lvl4stash
 * forgets it.
 */
#include "game/levels/level4/rm_lvl4source/lvl4stash.h"

#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level4/rm_lvl4source/audio/";
constexpr const char* kDragSound = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kResetSound = "assets/levels/level3/mg_makepotion/audio/aud_resetmg";
constexpr const char* kWinMusic = "assets/levels/common/audio/aud_tarn8_25_mus";
constexpr int N = lvl4stash::kFlowers;

// The time comes first here and in rt::Key, but the interpolation moves from last argument to
// second field.
rt::Key K(double t, double v, int interp = 0) { return rt::Key{t, interp, {v}}; }
std::string Flower(int n) { return "spr_lvl4stash_rose_" + std::to_string(n); }
std::string Leaf(int n, int k) { return "spr_lvl4stash_leave_" + std::to_string(n) + "_" + std::to_string(k) + "_on"; }
std::string Line(int a, int b, int k) { return "spr_lvl4stash_line_" + lvl4stash::Key(a, b) + "_" + std::to_string(k); }
std::string Cancel(int a, int b) { return "spr_lvl4stash_line_" + lvl4stash::Key(a, b) + "_cancel"; }
size_t U(int i) { return static_cast<size_t>(i); }

struct Pair {
  int a, b, links;
};
// Each pair names its smaller flower first, because only links with a < b are stored and drawn.
// The links also have to add up to each flower's leaves: flower 1 gets 1 + 2 + 2 = 5, and Skip
// reaches the win only if leaves[1] is 5 as well.
constexpr std::array<Pair, 17> kSolved = {{{1, 2, 1},
                                           {1, 3, 2},
                                           {1, 4, 2},
                                           {2, 5, 1},
                                           {3, 6, 1},
                                           {3, 7, 1},
                                           {4, 6, 1},
                                           {4, 8, 1},
                                           {7, 8, 1},
                                           {7, 10, 1},
                                           {8, 11, 1},
                                           {8, 14, 1},
                                           {9, 10, 1},
                                           {10, 11, 1},
                                           {10, 12, 1},
                                           {10, 13, 1},
                                           {12, 13, 2}}};
}  // namespace

// ------------------------------------------------------------------------------ rules

lvl4stash::Board lvl4stash::Solved() {
  Board b;
  for (const Pair& p : kSolved) {
    b.link[U(p.a)][U(p.b)] = p.links;
    b.count[U(p.a)] += p.links;
    b.count[U(p.b)] += p.links;
  }
  return b;
}

// Winning depends on the counts alone; the links are not compared with Solved, so a different
// arrangement that fills every flower wins too.
bool lvl4stash::Full(const Board& b) {
  for (int n = 1; n <= N; ++n)
    if (b.count[U(n)] != leaves[U(n)]) return false;
  return true;
}

bool lvl4stash::Forbidden(int a, int b) {
  const std::string key = Key(a, b);
  return std::any_of(forbidden.begin(), forbidden.end(), [&](const char* f) { return key == f; });
}

// Intersects the two endless lines first, then asks whether that point lies on both segments.
bool lvl4stash::Crosses(const Board& board, int a, int b) {
  const rt::Vec2 p = rose_pos[U(a)], q = rose_pos[U(b)];
  // The margin of 5 gives level and upright segments a box with some area. With both ends at y =
  // 100 the strict comparisons would let nothing through; widened, they accept 95 to 105.
  auto inside = [](rt::Vec2 x, rt::Vec2 s, rt::Vec2 e) {
    return std::min(s.x, e.x) - 5 < x.x && x.x < std::max(s.x, e.x) + 5 && std::min(s.y, e.y) - 5 < x.y &&
           x.y < std::max(s.y, e.y) + 5;
  };
  for (int i = 1; i < N; ++i)
    for (int m = i + 1; m <= N; ++m) {
      // Links sharing a flower with the new one meet it at that flower, which is no crossing. This
      // also skips the pair's own link, so a second link between the same two flowers can be
      // added.
      if (board.link[U(i)][U(m)] == 0 || i == a || i == b || m == a || m == b) continue;
      const rt::Vec2 r = rose_pos[U(i)], s = rose_pos[U(m)];
      const rt::Vec2 x = PlaneMath::FindLineIntersection(p, q, r, s);
      if (inside(x, p, q) && inside(x, r, s)) return true;
    }
  return false;
}

// ------------------------------------------------------------------------------ record

bool lvl4stash::StatePlayable(const rt::Value& state) {
  if (!state.is_array() || state.size() != 2) return false;
  const rt::Value& counts = state[0];
  const rt::Value& pairs = state[1];
  // Only the upper triangle is stored: row a - 1 holds the partners a + 1 to N, so the link 3-7 is
  // at pairs[2][3].
  if (!counts.is_array() || counts.size() != U(N) || !pairs.is_array() || pairs.size() != U(N - 1)) return false;
  std::array<int, N + 1> at{};
  for (int a = 1; a < N; ++a) {
    const rt::Value& row = pairs[U(a - 1)];
    if (!row.is_array() || row.size() != U(N - a)) return false;
    for (int b = a + 1; b <= N; ++b) {
      // A pair can't have more links than its smaller flower has leaves: with 5 and 2 leaves the
      // limit is 2.
      const auto v = rt::ReadInt(row[U(b - a - 1)], 0, std::min(leaves[U(a)], leaves[U(b)]));
      if (!v || (*v != 0 && Forbidden(a, b))) return false;
      at[U(a)] += *v;
      at[U(b)] += *v;
    }
  }
  // The counts repeat what the links already say, so each must equal the sum gathered above;
  // otherwise the whole state is rejected.
  for (int n = 1; n <= N; ++n) {
    const auto c = rt::ReadInt(counts[U(n - 1)], 0, leaves[U(n)]);
    if (!c || *c != at[U(n)]) return false;
  }
  return true;
}

lvl4stash::Board lvl4stash::Current() const {
  Board b;
  const rt::Value* r = Rec();
  // A missing or unplayable state yields a default board, so callers never see half-read data.
  if (!r || !r->is_object() || !r->contains("state") || !StatePlayable((*r)["state"])) return b;
  const rt::Value& s = (*r)["state"];
  for (int n = 1; n <= N; ++n) b.count[U(n)] = s[0][U(n - 1)].get<int>();
  for (int a = 1; a < N; ++a)
    for (int c = a + 1; c <= N; ++c) b.link[U(a)][U(c)] = s[1][U(a - 1)][U(c - a - 1)].get<int>();
  return b;
}

void lvl4stash::Write(const Board& b) {
  rt::Value* r = Rec();
  if (!r) return;
  // An existing object keeps its other fields; only a record of another kind is replaced.
  if (!r->is_object()) *r = {{"done", 0}, {"start", 0}};
  rt::Value counts = rt::Value::array(), pairs = rt::Value::array();
  for (int n = 1; n <= N; ++n) counts.push_back(b.count[U(n)]);
  for (int a = 1; a < N; ++a) {
    rt::Value row = rt::Value::array();
    for (int c = a + 1; c <= N; ++c) row.push_back(b.link[U(a)][U(c)]);
    pairs.push_back(std::move(row));
  }
  (*r)["state"] = rt::Value::array({counts, pairs});
}

void lvl4stash::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  // Write goes first because it turns a record that is no object into one, which the skip key then
  // needs.
  Write(Board{});
  (*r)["skip"] = 0;
}

bool lvl4stash::Won() const { return host_.cmn().IsEventDone(kElement); }
// The game is live from the moment the weedkiller is used until the win is recorded.
bool lvl4stash::Running() const { return host_.cmn().IsEventDone("use_weedkiller") && !Won(); }

// ------------------------------------------------------------------------------ life

void lvl4stash::Init_Lvl4stash() {
  chosen_ = 0;
  playing_ = false;
  busy_ = false;
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { WonStash(); }), room_);
}

void lvl4stash::Load() {
  auto sound = [](const rt::Value& rec) { return rec.is_object() && StatePlayable(rt::At(rec, "state")); };
  if (StartsAfresh(sound, "flower board")) StartConditions();
}

void lvl4stash::PreOpen() {
  playing_ = false;
  if (!Won()) DrawScene();
}

void lvl4stash::Open() {
  if (!Running()) return;
  host_.cmn().MiniGameShow(kName);
  // Set before CheckWin, which clears it again when the stored board is already full.
  playing_ = true;
  // Finishes a stored position that is already full; otherwise only frees the input.
  if (!busy_) CheckWin();
}

void lvl4stash::PreClose() {
  // CheckWin hides the game itself and clears playing_, so closing after a finished board doesn't
  // hide it twice.
  if (!Running() || !playing_) return;
  host_.cmn().MiniGameHide(kName);
  playing_ = false;
}

// The stash's contents free, the flowers gone.
void lvl4stash::WonStash() {
  if (!Won()) return;
  for (const char* item :
       {"spr_lvl4stash_lvl4pliers", "spr_lvl4stash_wick", "obj_lvl4stash_use_mosaicparts", "spr_lvl4stash_lvl4scoop"})
    if (R().scene().Exists(item)) R().O(item).SetInput(true);
  R().scene().Delete(kGame);
  R().scene().Delete("spr_lvl4source_stash_game");
  playing_ = false;
}

// ------------------------------------------------------------------------------ drawing

void lvl4stash::Fade(const std::string& obj, double to, double seconds, int interp, rt::Callback end) {
  // The fade starts from the opposite alpha, not the current one: fading to 0 begins at 1. Fading
  // out something already hidden would make it flash, so callers fade only what is in the opposite
  // state.
  Animate(obj, rt::Prop::Alpha, {K(0, 1 - to, interp), K(seconds, to, interp)}, std::move(end));
}

// Brings the sprites in line with the record at once, stopping alpha animations that would
// otherwise go on overwriting the values set here.
void lvl4stash::DrawScene() {
  rt::Scene& scene = R().scene();
  const Board b = Current();
  for (int n = 1; n <= N; ++n)
    for (int k = 1; k <= leaves[U(n)]; ++k)
      if (scene.Exists(Leaf(n, k))) R().O(Leaf(n, k)).StopAnim(rt::Prop::Alpha).SetAlpha(k <= b.count[U(n)] ? 1 : 0);
  for (int a = 1; a < N; ++a)
    for (int c = a + 1; c <= N; ++c) {
      const int links = b.link[U(a)][U(c)];
      if (scene.Exists(Cancel(a, c)))
        R().O(Cancel(a, c)).StopAnim(rt::Prop::Alpha).SetAlpha(links > 0 ? 1 : 0).SetInput(links > 0);
      // Only lines of stored links are touched. Code that removes a link has to fade out its line
      // itself.
      for (int k = 1; k <= links; ++k)
        if (scene.Exists(Line(a, c, k))) R().O(Line(a, c, k)).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    }
  CheckInput();
}

// A full flower can be neither chosen nor linked to.
void lvl4stash::CheckInput() {
  const Board b = Current();
  for (int n = 1; n <= N; ++n)
    if (R().scene().Exists(Flower(n))) R().O(Flower(n)).SetInput(b.count[U(n)] != leaves[U(n)]);
}

// ------------------------------------------------------------------------------ play

void lvl4stash::Unlock() {
  busy_ = false;
  host_.cmn().Lock(0);
}

void lvl4stash::FocusFlower(int n, int inout) {
  if (n < 1 || n > N || !R().scene().Exists(Flower(n))) return;
  if (common* c = host_.Common()) c->SetCursor(inout == 0 ? "CURSOR_DEFAULT" : "CURSOR_HAND");
  const double s = R().O(Flower(n)).Scale().x;
  const double to = inout == 0 ? 1 : 1.12;
  // The time follows the distance left, so the speed stays the same: 1 to 1.12 takes 0.06 s, and
  // turning back from 1.06 takes 0.03 s. At the target already, no animation is started.
  const double t = std::abs(to - s) * 0.5;
  if (t <= 0) return;
  R().O(Flower(n)).Animate(rt::Prop::Scale, {rt::Key{0, 2, {s, s}}, rt::Key{t, 2, {to, to}}});
}

void lvl4stash::FocusLine(int a, int b, int inout) {
  const std::string hl = Cancel(a, b) + "_on";
  if (!R().scene().Exists(hl)) return;
  if (common* c = host_.Common()) c->SetCursor(inout == 0 ? "CURSOR_DEFAULT" : "CURSOR_HAND");
  const double h = R().O(hl).Alpha();
  // A highlight at 0.4 needs 0.18 s to reach 1 and 0.12 s to reach 0. As inout also serves as the
  // target alpha, it has to be 0 or 1.
  const double t = inout == 0 ? h * 0.3 : (1 - h) * 0.3;
  if (t <= 0) return;
  R().O(hl).Animate(rt::Prop::Alpha, {K(0, h, 2), K(t, inout, 2)});
}

void lvl4stash::ChoseFlower(int n) {
  if (!playing_ || busy_ || n < 1 || n > N) return;
  Board b = Current();
  if (b.count[U(n)] == leaves[U(n)]) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", kDragSound);
  // The first click chooses a flower, a click on the same one drops it, and a click on another
  // goes on to link the two.
  if (chosen_ == 0 || chosen_ == n) {
    const bool choose = chosen_ == 0;
    chosen_ = choose ? n : 0;
    Fade(Flower(n) + "_on", choose ? 1 : 0, 0.3, choose ? 2 : 1, [this] { Unlock(); });
    return;
  }
  const int c = chosen_;
  chosen_ = 0;
  const int a = std::min(n, c), z = std::max(n, c);
  // These are the next leaves and line to show, taken before the board changes. With counts 2 and
  // 0 and no link yet, they are 3, 1 and 1.
  const int p = b.count[U(a)] + 1, q = b.count[U(z)] + 1, k = b.link[U(a)][U(z)] + 1;
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_linkflowers");
  // A refused link is still drawn like an accepted one but never written, so the record needs no
  // undoing when it is taken back.
  const bool refused = Forbidden(a, z) || Crosses(b, a, z);
  if (!refused) {
    ++b.link[U(a)][U(z)];
    ++b.count[U(a)];
    ++b.count[U(z)];
    Write(b);
  }
  Fade(Flower(c) + "_on", 0, 0.3, 1);
  Fade(Leaf(a, p), 1, 0.5, 1);
  Fade(Leaf(z, q), 1, 0.5, 1);
  // Only an accepted first link brings the pair's cancel button; a refused one leaves it as it is.
  if (!refused && b.link[U(a)][U(z)] == 1) {
    const std::string button = Cancel(a, z);
    Fade(button, 1, 0.5, 0, [this, button] {
      if (R().scene().Exists(button)) R().O(button).SetInput(true);
    });
  }
  // This fade carries the action on, so the input stays locked until CheckWin or CancelLine has
  // finished.
  Fade(Line(a, z, k), 1, 0.5, 0, [this, a, z, k, refused] {
    if (refused) Canceling(a, z, k);
    else CheckWin();
  });
}

void lvl4stash::Canceling(int a, int b, int k) {
  // The blinking ends at full alpha, which is where the fade-out in CancelLine starts.
  Animate(Line(a, b, k), rt::Prop::Alpha, {K(0, 1), K(0.3, 1), K(0.5, 0), K(0.7, 1), K(0.9, 0), K(1.1, 1)},
          [this, a, b] { CancelLine(a, b, true); });
}

void lvl4stash::CancelLine(int a, int b, bool refused) {
  if (a < 1 || b > N || a >= b) return;
  Board board = Current();
  int k = 0, p = 0, q = 0;
  if (refused) {
    // The refused link is on screen but not in the record, so its leaves and line are one past the
    // stored numbers, the same ones ChoseFlower showed.
    k = board.link[U(a)][U(b)] + 1;
    p = board.count[U(a)] + 1;
    q = board.count[U(b)] + 1;
  } else {
    // The pair's button is live only between actions.
    if (!playing_ || busy_ || board.link[U(a)][U(b)] == 0) return;
    busy_ = true;
    k = board.link[U(a)][U(b)]--;
    p = board.count[U(a)]--;
    q = board.count[U(b)]--;
    Write(board);
  }
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", kResetSound);
  Fade(Leaf(a, p), 0, 0.5, 1);
  Fade(Leaf(b, q), 0, 0.5, 1);
  // The button goes with the pair's last link only. Its input is cut at once rather than after the
  // fade.
  if (!refused && board.link[U(a)][U(b)] == 0) {
    const std::string button = Cancel(a, b);
    if (R().scene().Exists(button)) R().O(button).SetInput(false);
    Fade(button, 0, 0.5, 0);
  }
  Fade(Line(a, b, k), 0, 0.5, 0, [this] {
    CheckInput();
    Unlock();
  });
}

void lvl4stash::CheckWin() {
  CheckInput();
  if (!Full(Current())) {
    Unlock();
    return;
  }
  // With busy_ set, Open doesn't start the ending a second time, and the cleared playing_ turns
  // further moves away.
  busy_ = true;
  playing_ = false;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_win_lvl4stash2");
  // Paused here for the length of the ending, and resumed in Win when the 1.5 s animation is over.
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  host_.cmn().MiniGameHide(kName);
  Animate(kGame, rt::Prop::Alpha, {K(0, 1), K(1, 1), K(1.5, 0)}, [this] { Win(); });
}

void lvl4stash::Win() {
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  RecordWin();
  Unlock();
  host_.cmn().PlayAudio("mus", kWinMusic);
}

void lvl4stash::Reset() {
  if (!playing_ || busy_) return;
  const Board b = Current();
  bool acted = false;
  for (int n = 1; n <= N; ++n)
    for (int k = 1; k <= b.count[U(n)]; ++k) {
      Fade(Leaf(n, k), 0, 0.5, 0);
      acted = true;
    }
  // This loop needn't set acted: a stored link always counts at both its flowers, so the leaf loop
  // has already done so.
  for (int a = 1; a < N; ++a)
    for (int c = a + 1; c <= N; ++c) {
      const int links = b.link[U(a)][U(c)];
      if (links == 0) continue;
      Fade(Cancel(a, c), 0, 0.5, 0);
      for (int k = 1; k <= links; ++k) Fade(Line(a, c, k), 0, 0.5, 0);
    }
  if (chosen_ != 0) {
    Fade(Flower(chosen_) + "_on", 0, 0.5, 1);
    chosen_ = 0;
    acted = true;
  }
  // An empty board with no flower chosen returns before the lock is taken, as no timer would
  // release it.
  if (!acted) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", kResetSound);
  StartConditions();
  // The wait equals the length of the fades, so DrawScene doesn't cut them short; it then switches
  // the buttons off and the flowers on.
  Timer(0.5, [this] {
    Unlock();
    DrawScene();
  });
}

void lvl4stash::Skip() {
  if (!playing_ || busy_) return;
  // Read before Write replaces it, since the fades below show only the difference between the two
  // boards.
  const Board old = Current();
  const Board solved = Solved();
  Write(solved);
  if (rt::Value* r = Rec()) (*r)["skip"] = 1;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_linkflowers");
  for (int n = 1; n <= N; ++n)
    for (int k = old.count[U(n)] + 1; k <= leaves[U(n)]; ++k) Fade(Leaf(n, k), 1, 0.5, 0);
  for (int a = 1; a < N; ++a)
    for (int c = a + 1; c <= N; ++c) {
      const int h = old.link[U(a)][U(c)], w = solved.link[U(a)][U(c)];
      if (h == 0 && w > 0) Fade(Cancel(a, c), 1, 0.5, 0);
      if (h > 0 && w == 0) Fade(Cancel(a, c), 0, 0.5, 0);
      for (int k = h + 1; k <= w; ++k) Fade(Line(a, c, k), 1, 0.5, 0);
      for (int k = w + 1; k <= h; ++k) Fade(Line(a, c, k), 0, 0.5, 0);
    }
  if (chosen_ != 0) {
    Fade(Flower(chosen_) + "_on", 0, 0.5, 1);
    chosen_ = 0;
  }
  // Once the fades are over, the solved board takes the same way to the win as a played one.
  Timer(0.5, [this] { CheckWin(); });
}

}  // namespace game
