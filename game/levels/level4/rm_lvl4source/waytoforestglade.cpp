/*
 * Runs a slide puzzle whose board lives in the saved record, with the scene merely drawn from it.
 * A click computes the new board, saves it and cross-fades the changed slides, and the last fade
 * leads to the win check. A win plays its sequence, is recorded and closes the close-up, while a
 * subscriber on the same event opens the way in the room. Two flags guard the play: playing_ spans
 * the time the board is shown unsolved, and busy_ blocks moves while a change is under way.
 * Nothing can be played until use_decodersolution is done.
 */
#include "game/levels/level4/rm_lvl4source/waytoforestglade.h"

#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kRoom = "rm_lvl4source";
constexpr const char* kGame = "obj_waytoforestglade_game";
constexpr const char* kZone = "gzz_waytoforestglade_mmg";
constexpr const char* kGate = "gzz_lvl4source_waytoforestglade";
constexpr const char* kBarrier = "vid_waytoforestglade_barier";
constexpr const char* kBarrierOut = "vid_waytoforestglade_barier_out";
constexpr const char* kWay = "grm_lvl4source_forestglade";
constexpr const char* kSymbols = "assets/levels/level4/rm_lvl4source/audio/aud_changesymbols";
constexpr const char* kWinSound = "assets/levels/level2/mg_ondoor/audio/aud_win_mg_fx";
constexpr const char* kResetSound = "assets/levels/level3/mg_makepotion/audio/aud_resetmg";
constexpr const char* kRoomEnv = "assets/levels/common/audio/audio4/aud_lvl4source_env";
// Length of one cross-fade. Reset and Skip wait for the same time before they go on, so their
// timers end with the fades.
constexpr double kTurn = 0.5;

rt::Key K(double t, double v, int interp = 0) { return rt::Key{t, interp, {v}}; }
std::string N(int n) { return std::to_string(n); }
}  // namespace

// Slides are numbered row by row, 1 2 3 on top. The links run both ways: 5 lists 2, and 2 lists 5.
// Keep them so when editing, or a click will no longer match the grid.
const std::array<std::array<int, 4>, waytoforestglade::kSlides> waytoforestglade::connect = {{
    {2, 4, 0, 0},
    {1, 3, 5, 0},
    {2, 6, 0, 0},
    {1, 5, 7, 0},
    {2, 4, 6, 8},
    {3, 5, 9, 0},
    {4, 8, 0, 0},
    {5, 7, 9, 0},
    {6, 8, 0, 0},
}};

std::string waytoforestglade::Face(int n, int f) { return "spr_waytoforestglade_slide_" + N(n) + "_" + N(f); }

// Works on its own copy, and a number out of range returns the board unchanged. On the start board
// {2,1,2, 1,1,2, 1,2,1} a click on slide 1 flips 1, 2 and 4, giving {1,2,2, 2,1,2, 1,2,1}.
waytoforestglade::Board waytoforestglade::Turned(Board b, int n) {
  if (n < 1 || n > kSlides) return b;
  // 3 - face swaps 1 and 2, which is why a board may hold no other value.
  auto flip = [&b](int k) { b[static_cast<size_t>(k - 1)] = 3 - b[static_cast<size_t>(k - 1)]; };
  flip(n);
  for (int m : connect[static_cast<size_t>(n - 1)])
    if (m) flip(m);
  return b;
}

bool waytoforestglade::Wins(const Board& b) {
  return std::all_of(b.begin(), b.end(), [](int f) { return f == 2; });
}

// ------------------------------------------------------------------------------ record

bool waytoforestglade::StatePlayable(const rt::Value& state) {
  if (!state.is_array() || state.size() != kSlides) return false;
  return std::all_of(state.begin(), state.end(), [](const rt::Value& f) { return rt::ReadInt(f, 1, 2).has_value(); });
}

waytoforestglade::Board waytoforestglade::Current() const {
  Board b = start;
  const rt::Value* r = Rec();
  // The whole saved state is checked before a face is read, so one bad entry brings back the full
  // start board, not a mix.
  if (!r || !r->is_object() || !r->contains("state") || !StatePlayable((*r)["state"])) return b;
  for (size_t k = 0; k < kSlides; ++k) b[k] = (*r)["state"][k].get<int>();
  return b;
}

void waytoforestglade::Write(const Board& b) {
  rt::Value* r = Rec();
  if (!r) return;
  // A record that is not an object is replaced by a fresh one, because the string index below
  // needs an object.
  if (!r->is_object()) *r = {{"done", 0}, {"start", 0}};
  rt::Value s = rt::Value::array();
  for (int f : b) s.push_back(f);
  (*r)["state"] = s;
}

void waytoforestglade::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  // Write comes first, as it makes sure the record is an object before "skip" is set on it.
  Write(start);
  (*r)["skip"] = 0;
}

bool waytoforestglade::Won() const { return host_.cmn().IsEventDone(kElement); }
bool waytoforestglade::Unlocked() const { return host_.cmn().IsEventDone("use_decodersolution"); }

// ------------------------------------------------------------------------------ life

void waytoforestglade::Init_Waytoforestglade() {
  playing_ = false;
  busy_ = false;
  host_.game().hint[kElement] = hint_record{"click", kRoom, kZoom, kGate, "", "", kZone};
  // Also queued for a record merely started: only a won puzzle opens the way.
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { OpenWay(); }), kRoom);
}

void waytoforestglade::Load() {
  auto sound = [](const rt::Value& rec) { return rec.is_object() && StatePlayable(rt::At(rec, "state")); };
  if (StartsAfresh(sound, "slide board")) StartConditions();
}

void waytoforestglade::OpenWay() {
  if (!Won()) return;
  rt::Scene& scene = R().scene();
  if (scene.Exists(kWay)) R().O(kWay).SetInput(true).SetAlpha(1).SetActive(true).SetVisible(true);
  if (auto* impl = host_.Mod<common_impl>("common_impl"))
    if (impl->Port().isPortable() == 1) impl->Port().GrmEventLightOn(std::string(kWay) + "_focus");
  // The gate goes along with the barrier, so a won close-up cannot be entered from the room again.
  for (const char* gone : {kGate, kBarrier, kBarrierOut, "vid_lvl4source_barrier"}) scene.Delete(gone);
  playing_ = false;
}

void waytoforestglade::PreOpen() {
  playing_ = false;
  if (!Won()) DrawScene();
}

void waytoforestglade::Open() {
  if (!Unlocked() || Won()) return;
  host_.cmn().MiniGameShow();
  playing_ = true;
  // A saved board already solved (a skip or a last move cut off) wins now; otherwise this only
  // frees the input.
  busy_ = true;
  // For an unsolved board this ends in Unlock, which clears the busy_ set just above.
  CheckWin();
}

void waytoforestglade::PreClose() {
  if (!Unlocked() || Won()) return;
  // After a win sequence has begun the frame is already hidden and playing_ is false, so it is not
  // hidden twice.
  if (playing_) host_.cmn().MiniGameHide(kName);
  playing_ = false;
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

// ------------------------------------------------------------------------------ drawing

void waytoforestglade::DrawScene() {
  const Board b = Current();
  for (int n = 1; n <= kSlides; ++n)
    for (int f = 1; f <= 2; ++f) {
      const std::string face = Face(n, f);
      if (R().scene().Exists(face))
        R().O(face).StopAnim(rt::Prop::Alpha).SetAlpha(b[static_cast<size_t>(n - 1)] == f ? 1 : 0);
    }
}

void waytoforestglade::CrossFade(int n, int from, int to, rt::Callback done) {
  Animate(Face(n, to), rt::Prop::Alpha, {K(0, 0), K(kTurn, 1)});
  // Both fades last equally long, so hanging the callback on the outgoing face alone makes it run
  // once.
  Animate(Face(n, from), rt::Prop::Alpha, {K(0, 1), K(kTurn, 0)}, std::move(done));
}

// ------------------------------------------------------------------------------ play

void waytoforestglade::Unlock() {
  busy_ = false;
  host_.cmn().Lock(0);
}

void waytoforestglade::FocusSlide(int n, int d) {
  if (n < 1 || n > kSlides || !playing_) return;
  const int f = Current()[static_cast<size_t>(n - 1)];
  const std::string shown = Face(n, f) + "_on";
  const double a = R().scene().Exists(shown) ? R().O(shown).Alpha() : 0;
  // The time shrinks with the distance left. Entering at alpha 0.25 takes 0.75 * 0.3 = 0.225,
  // leaving from there 0.075, so a quick pass of the pointer keeps an even speed.
  const double t = d == 0 ? a * 0.3 : (1 - a) * 0.3;
  if (common* c = host_.Common()) c->SetCursor(d == 0 ? "CURSOR_DEFAULT" : "CURSOR_HAND");
  auto fade = [this, t, d](const std::string& obj, double from) {
    if (!R().scene().Exists(obj)) return;
    if (t <= 0) R().O(obj).StopAnim(rt::Prop::Alpha).SetAlpha(d);
    else R().O(obj).Animate(rt::Prop::Alpha, {K(0, from, 2), K(t, d, 2)});
  };
  // Both faces get the highlight, so it stays when the slide turns under the pointer.
  fade(Face(n, 1) + "_on", a);
  fade(Face(n, 2) + "_on", a);
  for (int m : connect[static_cast<size_t>(n - 1)]) {
    if (!m) continue;
    const std::string light = "spr_waytoforestglade_slide_" + N(m) + "_light";
    if (R().scene().Exists(light)) fade(light, R().O(light).Alpha());
  }
}

void waytoforestglade::ClickSlide(int n) {
  if (n < 1 || n > kSlides || !playing_ || busy_) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", kSymbols);
  const Board old = Current();
  const Board now = Turned(old, n);
  // Saved before the fades start, so a move cut short is kept. If it solved the board, Open finds
  // it and wins.
  Write(now);
  for (int k = 1; k <= kSlides; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    // The clicked slide is left out here and faded last, since its fade carries the single win
    // check.
    if (old[i] == now[i] || k == n) continue;
    CrossFade(k, old[i], now[i]);
  }
  const size_t i = static_cast<size_t>(n - 1);
  CrossFade(n, old[i], now[i], [this] { CheckWin(); });
}

void waytoforestglade::CheckWin() {
  if (!Wins(Current())) {
    Unlock();
    return;
  }
  WinSequence();
}

void waytoforestglade::WinSequence() {
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", kWinSound);
  auto* impl = host_.Mod<common_impl>("common_impl");
  if (impl) impl->PauseAchiev(1);
  if (playing_) host_.cmn().MiniGameHide(kName);
  playing_ = false;
  if (R().scene().Exists(kGame)) R().O(kGame).SetInput(false);
  Animate("spr_waytoforestglade_game_win", rt::Prop::Alpha, {K(0, 0), K(0.5, 1)});
  // The third key holds full alpha from 0.5 to 1, which delays the barrier's exit until the scroll
  // has been seen.
  Animate("spr_waytoforestglade_scroll_win", rt::Prop::Alpha, {K(0, 0), K(0.5, 1), K(1, 1)}, [this] {
    host_.cmn().StopAllEnv(kRoomEnv);
    host_.cmn().PlayAudio("env", kRoomEnv);
    R().scene().Delete(kBarrier);
    // Without the video there is no end to wait for, so the win is recorded at once and the player
    // is not left locked.
    if (!R().scene().Exists(kBarrierOut)) {
      R().trace().Line("[ rm_lvl4source ] no barrier video '" + std::string(kBarrierOut) + "'");
      Win();
      return;
    }
    if (R().scene().Exists(kZoom)) R().O(kBarrierOut).Attach(kZoom);
    R().O(kBarrierOut).SetAlpha(1).SetVisible(true);
    R().clock().VideoPlay(kBarrierOut, false, host_.Safe([this] { Win(); }));
  });
}

void waytoforestglade::Win() {
  if (Won()) return;
  // Pairs with the PauseAchiev(1) at the start of the win sequence.
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  RecordWin(std::string(kRoom));
  Unlock();
  if (common* c = host_.Common()) c->CloseSubRoom();
}

void waytoforestglade::Reset() {
  if (busy_ || !playing_) return;
  const Board b = Current();
  bool acted = false;
  for (int n = 1; n <= kSlides; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    if (b[i] == start[i]) continue;
    acted = true;
    CrossFade(n, b[i], start[i]);
  }
  // A board already at its start is left without sound, lock or timer.
  if (!acted) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", kResetSound);
  StartConditions();
  Timer(kTurn, [this] { Unlock(); });
}

void waytoforestglade::Skip() {
  if (busy_ || !playing_) return;
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", kSymbols);
  // The old board is read before the solved one is saved, since it tells which slides still have
  // to fade.
  const Board old = Current();
  Board solved;
  solved.fill(2);
  Write(solved);
  if (rt::Value* r = Rec()) (*r)["skip"] = 1;
  for (int n = 1; n <= kSlides; ++n)
    if (old[static_cast<size_t>(n - 1)] != 2) CrossFade(n, 1, 2);
  // The timer carries the win check, not a fade, so it runs whatever the number of slides that
  // turned.
  Timer(kTurn, [this] { CheckWin(); });
}

}  // namespace game
