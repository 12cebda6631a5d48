/*
 * Runs the stone puzzle on the statue, where nine numbered stones are swapped between nine slots
 * until slot 1 holds stone 1, slot 2 stone 2 and so on. The arrangement lives in the saved record,
 * where 0 marks the slot of the stone being carried; current names that stone, and busy_ holds off
 * other actions during flights and fades. A drag runs from ChoseStone to DropStone, through
 * CheckStone if stones are swapped, and ends in SetStone, which tests for the win. Load mends a
 * damaged record before the close-up draws from it.
 */
#include "game/levels/level3/rm_wingswishstreet/statueundercover.h"

#include <cmath>
#include <set>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_wingswishstreet/audio/";
constexpr const char* kGame = "obj_statueundercover_game";
constexpr const char* kTimer = "tmr_statueundercover_timer";
constexpr const char* kMirrorShow = "obj_statueundercover_mirror_show";
constexpr const char* kMirror1 = "spr_statueundercover_mirror_1";
constexpr const char* kMirror2 = "spr_statueundercover_mirror_2";
constexpr const char* kCover1 = "spr_statueundercover_mirror_cover_1";
constexpr const char* kCover2 = "spr_statueundercover_mirror_cover_2";
constexpr double kCarried = 10;
// Makes a flight's length follow its distance: 150 pixels take 0.3 seconds.
constexpr double kSecondsPerPixel = 0.002;

rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
double Distance(rt::Vec2 a, rt::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// Centre and half sizes of the slots, in three rows of three. Neighbouring boxes overlap, for
// example those at x = -124 and x = -107 in the last row, and DropStone then takes the lower slot.
const std::array<statueundercover::Slot, statueundercover::kSlots> statueundercover::stone_pos = {{
    {-124, -194, 20, 20},
    {-97, -213, 20, 20},
    {-67, -226, 20, 20},
    {-106, 14, 20, 20},
    {-83, 27, 20, 20},
    {-57, 12, 20, 20},
    {-124, 214, 10, 20},
    {-107, 219, 10, 20},
    {-88, 227, 10, 20},
}};
// The index is the slot and the value is the stone: slot 1 starts with stone 7 and slot 4 with
// stone 1.
const statueundercover::Board statueundercover::start = {7, 3, 8, 1, 9, 4, 2, 6, 5};
const statueundercover::Board statueundercover::solved = {1, 2, 3, 4, 5, 6, 7, 8, 9};

int statueundercover::Number(const rt::Pointer& p) const {
  // Returns 0 for a missing object or a number outside 1 to 9; ChoseStone and DropStone treat 0 as
  // no stone.
  if (!R().scene().Exists(p.object)) return 0;
  return rt::ReadInt(R().O(p.object).Data("n"), 1, kSlots).value_or(0);
}

// ------------------------------------------------------------------------------ record

bool statueundercover::Running() const {
  Cmn& c = host_.cmn();
  return c.IsEventDone("use_lvl3necklace") && c.IsEventDone("use_cornucopia") && !Won();
}

bool statueundercover::Won() const { return host_.cmn().IsEventDone(kElement); }

rt::Value* statueundercover::StateList() const {
  // Returns the list inside the record itself, so writing through the pointer changes the saved
  // state. It accepts 0 for a carried stone and does not look for duplicates; null means there is
  // no usable list.
  rt::Value* r = Rec();
  if (!r || !r->is_object() || !r->contains("state")) return nullptr;
  rt::Value& s = (*r)["state"];
  if (!s.is_array() || s.size() != kSlots) return nullptr;
  for (const rt::Value& v : s)
    if (!rt::ReadInt(v, 0, kSlots)) return nullptr;
  return &s;
}

bool statueundercover::Sound(const rt::Value& state) {
  // Stricter than StateList: nine values from 1 to 9 without a repeat, so each stone is there
  // exactly once. A list with a carried stone fails because of its 0.
  if (!state.is_array() || state.size() != kSlots) return false;
  std::set<int> seen;
  for (const rt::Value& v : state) {
    const auto n = rt::ReadInt(v, 1, kSlots);
    if (!n || !seen.insert(*n).second) return false;
  }
  return true;
}

std::optional<statueundercover::Board> statueundercover::Current() const {
  const rt::Value* s = StateList();
  // There is no board while a stone is carried, so CheckWin can't succeed in the middle of a drag.
  if (!s || !Sound(*s)) return std::nullopt;
  Board b{};
  for (int i = 0; i < kSlots; ++i) b[i] = (*s)[i].get<int>();
  return b;
}

void statueundercover::WriteState(const Board& b) {
  rt::Value* r = Rec();
  if (!r || !r->is_object()) return;
  rt::Value list = rt::Value::array();
  for (int n : b) list.push_back(n);
  (*r)["state"] = list;
}

void statueundercover::StartConditions() {
  rt::Value* r = Rec();
  if (!r || !r->is_object()) return;
  (*r)["skip"] = 0;
  WriteState(start);
}

// ------------------------------------------------------------------------------ life

void statueundercover::Init_Statueundercover() {
  current = 0;
  hint_shown = false;
  steptwo_ = false;
  busy_ = false;
  // Puts the won look in place: the puzzle takes no more input, the raised hand does, and the
  // uncovered mirror stays. Alpha animations are stopped first, so that a running fade can't
  // overwrite the final value.
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] {
    if (!Won()) return;
    rt::Scene& scene = R().scene();
    if (scene.Exists(kGame)) R().O(kGame).SetInput(false);
    if (scene.Exists("obj_statueundercover_hand_up")) R().O("obj_statueundercover_hand_up").SetInput(true);
    for (const char* shown : {kCover2, "spr_wingswishstreet_statue_mirror_2"})
      if (scene.Exists(shown)) R().O(shown).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    for (const char* gone : {kCover1, kMirrorShow, "spr_wingswishstreet_statue_mirror_1"}) scene.Delete(gone);
  }),
                            "rm_wingswishstreet");
}

void statueundercover::Load() {
  rt::Value* r = Rec();
  if (!r) {
    R().trace().Line("[ rm_wingswishstreet ] Load: no progress record '" + std::string(kElement) + "'");
    return;
  }
  if (!r->is_object()) {
    R().trace().Line("[ rm_wingswishstreet ] Load: the saved record of the statue is damaged; it starts again");
    *r = {{"done", 0}, {"start", 0}};
    StartConditions();
    return;
  }
  if (!r->contains("state")) {
    StartConditions();
    return;
  }
  rt::Value& s = (*r)["state"];
  // A whole arrangement is kept as it is; everything below deals with a list that fails this test.
  if (Sound(s)) return;
  // A save made while a stone was carried: its slot is the one marked 0, and the stone missing
  // from the others goes back there.
  if (const rt::Value* live = StateList()) {
    std::set<int> seen;
    int empty = -1, zeros = 0;
    for (int i = 0; i < kSlots; ++i) {
      const int n = (*live)[i].get<int>();
      if (n == 0) {
        empty = i;
        ++zeros;
      } else {
        seen.insert(n);
      }
    }
    // One 0 and eight different stones leave exactly one stone missing. From 7, 0, 8, 1, 9, 4, 2,
    // 6, 5 stone 3 is missing, so it goes back to slot 2. Any other pattern can't be rebuilt and
    // starts again.
    if (zeros == 1 && seen.size() == kSlots - 1) {
      for (int n = 1; n <= kSlots; ++n)
        if (!seen.count(n)) s[empty] = n;
      R().trace().Line("[ rm_wingswishstreet ] Load: a stone saved while carried goes back to slot " +
                       std::to_string(empty + 1));
      return;
    }
  }
  R().trace().Line("[ rm_wingswishstreet ] Load: the saved statue stones are damaged; they start again from the start");
  StartConditions();
}

void statueundercover::PreOpen() {
  if (!Won()) DrawScene();
}

void statueundercover::Open() {
  if (!Running()) return;
  host_.cmn().MiniGameShow();
  // A saved board may already be solved without the win being recorded, as Skip writes the solved
  // order before its fades have ended. Opening the close-up then finishes the win.
  CheckWin();
}

void statueundercover::PreClose() {
  // A stone still carried goes back into its slot, and the mirror shows its own picture again, so
  // the close-up reopens on a whole arrangement with its mirror working.
  if (!R().input().Dragged().empty() && R().input().Dragged().rfind("spr_statueundercover_game_stone_", 0) == 0)
    R().input().StopDrag();
  // While busy_ is set the record already holds a whole arrangement, so there is no empty slot to
  // fill.
  if (current != 0 && !busy_) PutBack();
  HideHintAtOnce();
  if (!Running()) return;
  host_.cmn().MiniGameHide(kName);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

// ------------------------------------------------------------------------------ stones

void statueundercover::Place(int stone, int slot) {
  const std::string s = Stone(stone);
  if (!R().scene().Exists(s) || slot < 0 || slot >= kSlots) return;
  // Stops a running flight before setting the position, since the animation would otherwise go on
  // moving the stone.
  R().O(s).StopAnim(rt::Prop::Pos).SetPos(stone_pos[slot].x, stone_pos[slot].y).SetZ(0);
}

void statueundercover::DrawScene() {
  const rt::Value* s = StateList();
  if (!s) return;
  for (int i = 0; i < kSlots; ++i) {
    const int n = (*s)[i].get<int>();
    if (n != 0) Place(n, i);
  }
}

// A stone whose drop never came (the close-up left, another stone taken) goes home: the slot
// marked 0.
void statueundercover::PutBack() {
  rt::Value* s = StateList();
  const int stone = current;
  // Cleared before the list is tested, so the carry ends even when there is no slot to write to.
  current = 0;
  if (!s) return;
  for (int i = 0; i < kSlots; ++i)
    if ((*s)[i].get<int>() == 0) {
      (*s)[i] = stone;
      Place(stone, i);
      return;
    }
}

void statueundercover::PickUp(int stone) {
  Snd("aud_dragstone");
  if (hint_shown) HideHint();
  if (R().scene().Exists(Stone(stone))) R().O(Stone(stone)).SetZ(kCarried);
}

void statueundercover::ChoseStone(int stone) {
  rt::Value* s = StateList();
  if (stone == 0 || !s || !Running() || busy_) return;
  // Only one slot may be marked 0, so a stone still carried goes home before another is lifted.
  // Lifting the same stone again skips the marking below.
  if (current != 0 && current != stone) PutBack();
  PickUp(stone);
  if (current == 0)
    for (int i = 0; i < kSlots; ++i)
      if ((*s)[i].get<int>() == stone) (*s)[i] = 0;
  current = stone;
}

rt::Vec2 statueundercover::TestPoint() {
  // Gives the point to test, in the close-up's own coordinates. Touch platforms shift it up, and
  // steptwo_ shifts it down by 50 for one call: a pointer y of 400 on an ios phone becomes 400 -
  // 75 + 50 = 375 before the origin is subtracted.
  rt::Vec2 p = R().input().PointerInScene();
  const rt::Device& d = R().device();
  if (d.platform == "android") p.y -= 100;
  else if (d.platform == "ios") p.y -= d.tablet ? 50 : 75;
  if (steptwo_) {
    steptwo_ = false;
    p.y += 50;
  }
  const rt::Vec2 origin = R().scene().WorldPos(kZoom);
  return {p.x - origin.x, p.y - origin.y};
}

void statueundercover::Fly(int stone, rt::Vec2 from, int slot, double seconds, rt::Callback landed) {
  const std::string s = Stone(stone);
  const rt::Vec2 to{stone_pos[slot].x, stone_pos[slot].y};
  // Without a stone or a flight time, landed is called at once. The callers rely on it to clear
  // busy_ and release the lock.
  if (!R().scene().Exists(s) || seconds <= 0) {
    if (R().scene().Exists(s)) R().O(s).StopAnim(rt::Prop::Pos).SetPos(to.x, to.y);
    landed();
    return;
  }
  R().O(s).StopAnim(rt::Prop::Pos).SetPos(from.x, from.y);
  Animate(s, rt::Prop::Pos, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}}, std::move(landed));
}

void statueundercover::DropStone(int stone) {
  rt::Value* s = StateList();
  if (stone == 0 || !s) return;
  // A drop of a stone that is not carried (its carry was ended) only puts it back in its place.
  if (busy_ || stone != current || !Running()) {
    if (stone != current)
      for (int i = 0; i < kSlots; ++i)
        if ((*s)[i].get<int>() == stone) Place(stone, i);
    return;
  }
  int home = -1;
  for (int i = 0; i < kSlots && home < 0; ++i)
    if ((*s)[i].get<int>() == 0) home = i;
  // With no slot marked 0 there is nowhere to return the stone, so the carry is dropped and the
  // stones are drawn again from the record.
  if (home < 0) {
    current = 0;
    DrawScene();
    return;
  }
  Cmn& c = host_.cmn();
  // The lock and busy_ stay on until the last flight lands and SetStone clears them.
  c.Lock(1);
  busy_ = true;
  Snd("aud_dropstone");
  const rt::Vec2 pt = TestPoint();
  int target = -1;
  for (int i = 0; i < kSlots && target < 0; ++i) {
    const Slot& box = stone_pos[i];
    // The stone's own slot holds 0 and is skipped, so a drop over it counts as a miss and takes
    // the stone home.
    if ((*s)[i].get<int>() != 0 && std::abs(pt.x - box.x) < box.half_w && std::abs(pt.y - box.y) < box.half_h)
      target = i;
  }
  if (target < 0) {
    (*s)[home] = stone;
    current = 0;
    const double t = Distance(pt, {stone_pos[home].x, stone_pos[home].y}) * kSecondsPerPixel;
    Fly(stone, pt, home, t, [this, stone] { SetStone(stone); });
    return;
  }
  // On the start board, stone 1 from slot 4 dropped on slot 1 meets stone 7. Stone 1 goes to slot
  // 1 and stone 7 to slot 4, giving 1, 3, 8, 7, 9, 4, 2, 6, 5.
  const int displaced = (*s)[target].get<int>();
  if (R().scene().Exists(Stone(stone))) R().O(Stone(stone)).SetZ(0);
  // The swap is saved whole at once: the displaced stone's flight home is only shown.
  (*s)[target] = stone;
  (*s)[home] = displaced;
  Fly(stone, pt, target, 0.2, [this, displaced, home] { CheckStone(displaced, home); });
}

// The displaced stone of a swap goes to the slot the dropped one came from.
void statueundercover::CheckStone(int stone, int home) {
  rt::Value* s = StateList();
  // Without a list the swap can't be finished, so the lock and busy_ are released here; SetStone
  // will not be reached.
  if (!s) {
    busy_ = false;
    current = 0;
    host_.cmn().Lock(0);
    return;
  }
  // Must be set before TestPoint, which uses it up. The displaced stone starts its flight from
  // that point near the pointer.
  steptwo_ = true;
  PickUp(stone);
  current = stone;
  Snd("aud_dropstone");
  const rt::Vec2 pt = TestPoint();
  (*s)[home] = stone;
  current = 0;
  const double t = Distance(pt, {stone_pos[home].x, stone_pos[home].y}) * kSecondsPerPixel;
  Fly(stone, pt, home, t, [this, stone] { SetStone(stone); });
}

void statueundercover::SetStone(int stone) {
  // Both ways a drop can end meet here. busy_ has to be cleared before CheckWin, which returns at
  // once while it is set.
  host_.cmn().Lock(0);
  if (R().scene().Exists(Stone(stone))) R().O(Stone(stone)).SetZ(0);
  busy_ = false;
  CheckWin();
}

// ------------------------------------------------------------------------------ win

void statueundercover::CheckWin() {
  Cmn& c = host_.cmn();
  if (Won() || busy_) return;
  const std::optional<Board> b = Current();
  if (!b || *b != solved) {
    // Releases the lock when the board is not solved. Skip_end leaves unlocking to this method.
    c.Lock(0);
    return;
  }
  busy_ = true;
  c.Lock(1);
  Snd("aud_win_statue");
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  if (hint_shown) HideHint();
  // The two covers change over between 0.5 and 1 second, after a short hold. Only the second fade
  // carries the callback, so Win runs once.
  Animate(kCover1, rt::Prop::Alpha, {K(0, 1), K(0.5, 1), K(1, 0)});
  Animate(kCover2, rt::Prop::Alpha, {K(0, 0), K(0.5, 0), K(1, 1)}, [this] { Win(); });
}

void statueundercover::Win() {
  Cmn& c = host_.cmn();
  // Ends the pause that CheckWin began with PauseAchiev(1).
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  c.MiniGameHide(kName);
  RecordWin();
  busy_ = false;
  c.Lock(0);
}

// ------------------------------------------------------------------------------ mirror

void statueundercover::ShowHint() {
  if (hint_shown || Won()) return;
  Snd("aud_clk_mirror");
  hint_shown = true;
  if (R().scene().Exists(kMirrorShow)) R().O(kMirrorShow).SetInput(false);
  // The fade takes 0.3 of these 2.3 seconds, so the other picture stays in full view for about 2.
  Timer(2.3, [this] { HideHint(); });
  Animate(kMirror1, rt::Prop::Alpha, {K(0, 1), K(0.3, 0)});
  Animate(kMirror2, rt::Prop::Alpha, {K(0, 0), K(0.3, 1)});
}

void statueundercover::HideHint() {
  if (!hint_shown) return;
  hint_shown = false;
  Snd("aud_mirrorclose");
  // The timer is stopped and its callback cleared, so a hint hidden early is not followed by a
  // second hide.
  if (R().scene().Exists(kTimer)) R().O(kTimer).TimerStop().OnEnd({});
  Animate(kMirror1, rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, [this] {
    // The mirror becomes clickable only after it has faded back, and not if a hint is showing
    // again by then.
    if (R().scene().Exists(kMirrorShow) && !hint_shown) R().O(kMirrorShow).SetInput(true);
  });
  Animate(kMirror2, rt::Prop::Alpha, {K(0, 1), K(0.3, 0)});
}

void statueundercover::HideHintAtOnce() {
  // Sets the end state with no sound or fade, as PreClose needs it while the close-up is leaving.
  if (!hint_shown) return;
  hint_shown = false;
  rt::Scene& scene = R().scene();
  if (scene.Exists(kTimer)) R().O(kTimer).TimerStop().OnEnd({});
  if (scene.Exists(kMirror1)) R().O(kMirror1).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  if (scene.Exists(kMirror2)) R().O(kMirror2).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  if (scene.Exists(kMirrorShow)) R().O(kMirrorShow).SetInput(true);
}

// ------------------------------------------------------------------------------ reset, skip

void statueundercover::Reset() {
  if (!Running() || busy_) return;
  if (current != 0) PutBack();
  if (hint_shown) HideHint();
  const std::optional<Board> old = Current();
  if (!old) return;
  // Only stones that are out of their starting slots fade out. If none are, the method ends before
  // it takes the lock or plays a sound.
  bool differs = false;
  for (int i = 0; i < kSlots; ++i)
    if ((*old)[i] != start[i]) {
      differs = true;
      Animate(Stone((*old)[i]), rt::Prop::Alpha, {K(0, 1), K(0.3, 0)});
    }
  if (!differs) return;
  busy_ = true;
  host_.cmn().Lock(1);
  Snd("aud_dragstone");
  // The record is reset before the fade ends, so a save made meanwhile holds a whole board. The
  // old one is kept in was, as Reset_end needs it to know which slots changed.
  StartConditions();
  const Board was = *old;
  Timer(0.3, [this, was] { Reset_end(was); });
}

void statueundercover::Reset_end(const Board& old) {
  for (int i = 0; i < kSlots; ++i) {
    if (old[i] == start[i]) continue;
    // The stone is moved while it is invisible and then fades in at its new slot.
    Place(start[i], i);
    Animate(Stone(start[i]), rt::Prop::Alpha, {K(0, 0), K(0.3, 1)});
  }
  Snd("aud_dropstone");
  Timer(0.3, [this] {
    busy_ = false;
    host_.cmn().Lock(0);
  });
}

void statueundercover::Skip() {
  rt::Value* r = Rec();
  if (!Running() || busy_ || !r || !r->is_object()) return;
  if (current != 0) PutBack();
  const std::optional<Board> old = Current();
  busy_ = true;
  host_.cmn().Lock(1);
  Snd("aud_dragstone");
  (*r)["skip"] = 1;
  WriteState(solved);
  if (hint_shown) HideHint();
  // A damaged arrangement (none to fade) has every stone laid again.
  Board was{};
  if (old) was = *old;
  for (int i = 0; i < kSlots; ++i)
    if (was[i] != i + 1 && was[i] != 0) Animate(Stone(was[i]), rt::Prop::Alpha, {K(0, 1), K(0.3, 0)});
  Timer(0.3, [this, was] { Skip_end(was); });
}

void statueundercover::Skip_end(const Board& old) {
  for (int i = 0; i < kSlots; ++i) {
    if (old[i] == i + 1) continue;
    Place(i + 1, i);
    Animate(Stone(i + 1), rt::Prop::Alpha, {K(0, 0), K(0.3, 1)});
  }
  Snd("aud_dropstone");
  Timer(0.3, [this] {
    busy_ = false;
    // The record already holds the solved order, so this starts the normal win, which also
    // releases the lock in the end.
    CheckWin();
  });
}

void statueundercover::Snd(const std::string& name) { host_.cmn().PlayAudio("snd", kAudio + name); }

}  // namespace game
