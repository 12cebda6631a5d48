/*
 * Runs a lock puzzle of twelve numbered plates on twelve places, solved when each plate lies on
 * the place of its own number. A click selects a plate and lights its neighbours, and a click on a
 * neighbour swaps the two. The saved layout changes before the plates fly, and a timer callback
 * then settles them and tests for the win. busy_ and winning_ mark a move or a win under way, with
 * Begin and End around the timed steps. PreClose cuts all of this short when the room is left,
 * finishing a win that had begun.
 */
#include "game/levels/level4/mg_doorlock/mg_doorlock.h"

#include <algorithm>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/hover_light.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kClick = "assets/levels/level4/mg_doorlock/audio/aud_clk_lock_elem";
constexpr const char* kChange = "assets/levels/level4/mg_doorlock/audio/aud_changelockelem";
constexpr const char* kWinSound = "assets/levels/level4/mg_doorlock/audio/aud_win_doorlock";
constexpr const char* kExitSender = "doorlock_lvl4throneroom";
// The pause in which the solved layout is seen before the lock opens.
constexpr double kWinWait = 1.0;
// Used both for the slide of the holders and for the wait before WinEnd, so the win ends as the
// slide does.
constexpr double kOpening = 1.0;
}  // namespace

// ------------------------------------------------------------------------------ the board

const std::array<int, mg_doorlock::kPlaces>& mg_doorlock::StartPos() {
  // The position in the list is the place, the value the plate: place 1 starts with plate 5, and
  // plate 1 starts on place 3.
  static const std::array<int, kPlaces> kStart = {5, 9, 1, 6, 7, 11, 12, 4, 2, 8, 3, 10};
  return kStart;
}

rt::Vec2 mg_doorlock::LockPos(int p) {
  static const double kX[6] = {160, 290, 420, 550, 680, 810};
  // Two rows of six, with places outside 1 to 12 pulled to the nearest end. Place 8 gives (8 - 1)
  // % 6 = 1, so x is 290, and y is 563 for the second row.
  const int q = std::clamp(p, 1, kPlaces);
  return {kX[(q - 1) % 6], q <= 6 ? 165.0 : 563.0};
}

const std::vector<int>& mg_doorlock::Connect(int p) {
  // Neighbours are the places beside it in the row and the one facing it in the other row; place 8
  // has 7, 9 and 2. The lists must stay symmetric, so that a swap allowed one way is allowed the
  // other.
  static const std::vector<int> kConnect[kPlaces] = {{2, 7}, {1, 3, 8}, {2, 4, 9},  {3, 5, 10}, {4, 6, 11},  {5, 12},
                                                     {1, 8}, {2, 7, 9}, {3, 8, 10}, {4, 9, 11}, {5, 10, 12}, {6, 11}};
  // Returned by reference for a place out of range, so a caller whose FindIndex gave 0 simply
  // loops over nothing.
  static const std::vector<int> kNone;
  return p >= 1 && p <= kPlaces ? kConnect[p - 1] : kNone;
}

bool mg_doorlock::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != kPlaces) return false;
  // Indexed by plate number, leaving slot 0 unused. Twelve entries within 1 to 12 and no repeats
  // mean that each plate occurs exactly once; a layout with plate 5 twice is refused.
  std::array<bool, kPlaces + 1> seen{};
  for (const rt::Value& v : s) {
    const auto n = rt::ReadInt(v, 1, kPlaces);
    if (!n || seen[static_cast<size_t>(*n)]) return false;
    seen[static_cast<size_t>(*n)] = true;
  }
  return true;
}

int mg_doorlock::PlateOn(int p) {
  const rt::Value& s = Layout();
  // Gives 0 for a place that can't be read, and the callers pass over such places.
  if (!s.is_array() || p < 1 || static_cast<size_t>(p) > s.size()) return 0;
  return rt::ReadInt(s[static_cast<size_t>(p - 1)], 1, kPlaces).value_or(0);
}

int mg_doorlock::FindIndex(int n) {
  // The reverse of PlateOn, searched anew each time. n must be a real plate number, because 0
  // would match an unreadable place.
  for (int p = 1; p <= kPlaces; ++p)
    if (PlateOn(p) == n) return p;
  return 0;
}

void mg_doorlock::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rt::Value layout = rt::Value::array();
  for (int n : StartPos()) layout.push_back(n);
  rec["state"] = std::move(layout);
}

// ------------------------------------------------------------------------------ life

mg_doorlock::mg_doorlock() : chapter_minigame({kRoom, kElement, kHome, kHomeEnv, kExitSender, "layout"}) {}

void mg_doorlock::Bind(rt::Bindings& b) {
  b.Add("ChooseLock", &mg_doorlock::OnChooseLock);
  b.Add("FocusLock", &mg_doorlock::OnFocusIn);
  b.Add("FocusLockOff", &mg_doorlock::OnFocusOut);
}

int mg_doorlock::Arg(const rt::Pointer& p) const {
  // The plate number comes from the clicked object's own data. A bad value is traced and becomes
  // 0, which the three handlers ignore.
  const auto v = rt::ReadInt(O(p.object).Data("plate"), 1, kPlaces);
  if (!v) {
    R().trace().Line("[ mg_doorlock ] '" + p.object + "' gives no plate");
    return 0;
  }
  return *v;
}
void mg_doorlock::OnChooseLock(const rt::Pointer& p) {
  if (int n = Arg(p)) ChooseLock(n);
}
void mg_doorlock::OnFocusIn(const rt::Pointer& p) {
  if (int n = Arg(p)) FocusLock(n, 1);
}
void mg_doorlock::OnFocusOut(const rt::Pointer& p) {
  if (int n = Arg(p)) FocusLock(n, 0);
}

void mg_doorlock::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  NewVisit();
  selected_ = 0;
  busy_ = winning_ = false;
  game().hint[kElement] = hint_record{"win", kHome, kRoom, kHomeGate, "", "", ""};
  // Two handlers wait on the same event: this one sets the open look in the puzzle's room, the
  // next one changes the room the player returns to.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (cmn().IsEventDone(kElement)) OpenLook();
                      }),
                      kRoom);
  // The throne room is built apart: each of its objects is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        // The handler may be called while the puzzle is unsolved, and then it must
                        // leave the exit and the gate alone.
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        if (sc.Exists(kStudyExit)) O(kStudyExit).SetAlpha(1).SetInput(true);
                        if (sc.Exists(kDoorOpen)) O(kDoorOpen).SetAlpha(1);
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->Port().GrmEventLightOn(std::string(kStudyExit) + "_focus");
                        if (sc.Exists(kHomeGate)) sc.Delete(kHomeGate);
                      }),
                      kHome);
}

void mg_doorlock::PreOpen() {
  NewVisit();
  // selected_ is left out on purpose of this clearing: DrawScene shows the selection kept from the
  // last visit.
  busy_ = winning_ = false;
  Enter();
  DrawScene();
}

void mg_doorlock::Open() {
  if (Replay()) return ShowReplayButtons();
  // A solved puzzle is only looked at: no buttons, no win check and no time counted.
  if (cmn().IsEventDone(kElement)) return;
  cmn().MiniGameShow();
  // A layout saved solved (left during the last second) wins now.
  CheckWin();
  cmn().StartTimePassing(kRoom);
}

void mg_doorlock::PreClose() {
  // Kept in a local because WinEnd clears winning_, and the flag is needed to tell a win cut short
  // from an ordinary exit.
  const bool was_winning = winning_;
  // Nothing of this visit runs on once the room is left; the next visit draws the layout.
  NewVisit();
  // Every delayed step goes through After and so through this one timer; stopping it and dropping
  // its handler cancels whatever was pending.
  if (R().scene().Exists(kTimer)) O(kTimer).TimerStop().OnEnd({});
  for (int k = 1; k <= kPlaces; ++k) {
    for (const std::string& name : {Plate(k), Light(k), Select(k), Holder(k)})
      if (R().scene().Exists(name)) O(name).StopAnims();
  }
  // A win left while the lock opens ends now: its achievements and its record are not left
  // half done, and the next entry does not run it again.
  if (was_winning && !Replay()) WinEnd(true);
  winning_ = busy_ = false;
  Leave(!cmn().IsEventDone(kElement));
  if (HoldsLock()) End();
}

// ------------------------------------------------------------------------------ helpers

void mg_doorlock::After(double seconds, std::function<void()> then) {
  // All waits share kTimer, so a sequence is built by calling After again from inside the
  // callback, as Skip does, not by starting two waits side by side.
  RunOnTimer(kTimer, seconds, Later(std::move(then)));
}

void mg_doorlock::Fade(const std::string& obj, double from, double to, double time) {
  if (!R().scene().Exists(obj)) return;
  O(obj).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}});
}

void mg_doorlock::Sound(const char* name) { cmn().PlayAudio("snd", name); }

// ------------------------------------------------------------------------------ drawing

void mg_doorlock::PlaceOn(int n, int p) {
  const rt::Vec2 at = LockPos(p);
  // The flight is stopped before the position is set. The plate becomes a child of its holder, so
  // it moves along when Win slides the holders apart.
  O(Plate(n)).StopAnims().Attach(Holder(p)).SetPos(at.x, at.y).SetAngle(RowAngle(p));
}

void mg_doorlock::DrawScene() {
  for (int p = 1; p <= kPlaces; ++p) {
    const int n = PlateOn(p);
    // An unreadable place is passed over, and its plate stays where it was.
    if (n == 0) continue;
    PlaceOn(n, p);
    O(Plate(n)).SetInput(true);
  }
  for (int n = 1; n <= kPlaces; ++n) {
    O(Light(n)).StopAnims().SetAlpha(0);
    O(Select(n)).StopAnims().SetAlpha(0);
  }
  if (Replay()) {
    // The last replay may have opened the lock.
    for (int p = 1; p <= kPlaces; ++p) O(Holder(p)).StopAnims().SetY(0).SetInput(true);
    selected_ = 0;
  }
  // A selection whose plate is no longer in the layout is dropped; it has no place and so no
  // neighbours to light.
  if (selected_ != 0 && FindIndex(selected_) == 0) selected_ = 0;
  if (selected_ == 0) return;
  // The selection as the player left it.
  O(Select(selected_)).SetAlpha(1);
  // Narrows the input just given to all plates down to the selected one and its neighbours, with
  // the lights set at once.
  CheckInput(false, false);
}

void mg_doorlock::CheckInput(bool value, bool animate) {
  // With a selection the call is made with false, and only that plate and its neighbours are
  // opened again below. In the starting layout, selecting plate 5 on place 1 leaves plates 5, 9
  // and 12 clickable.
  for (int n = 1; n <= kPlaces; ++n) O(Plate(n)).SetInput(value);
  if (selected_ == 0) return;
  O(Plate(selected_)).SetInput(true);
  for (int q : Connect(FindIndex(selected_))) {
    const int m = PlateOn(q);
    if (m == 0) continue;
    O(Plate(m)).SetInput(true);
    if (animate) Fade(Light(m), 0, 1, kLight);
    else O(Light(m)).StopAnims().SetAlpha(1);
  }
  if (!animate) return;
  // Clicks are held off until the lights have faded in; without animation there is nothing to wait
  // for.
  busy_ = true;
  Begin();
  After(kLight, [this] {
    busy_ = false;
    End();
  });
}

// ------------------------------------------------------------------------------ the plates

void mg_doorlock::FocusLock(int n, int on) {
  if (n < 1 || n > kPlaces) return;
  if (common* c = Common()) c->SetCursor(on ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  // While a plate is selected, the neighbours' lights show the possible moves. Hovering must not
  // touch them, or moving the pointer away would put one out.
  if (selected_ != 0 && n != selected_) return;
  HoverLight(R(), Light(n), on != 0, kLight);
}

void mg_doorlock::ChooseLock(int n) {
  if (n < 1 || n > kPlaces || Busy() || cmn().IsEventDone(kElement) || FindIndex(n) == 0) return;
  // Every way on from here must reach End: directly in the two short branches, through
  // CheckInput's timer after a selection, and through CheckWin after a swap.
  Begin();
  Sound(kClick);
  if (selected_ == 0) return SelectAnim(n);
  if (n == selected_) {
    // Comes before selected_ is cleared, because it reads selected_ to know which lights to fade.
    DropSelectionLights();
    selected_ = 0;
    CheckInput(true, false);
    End();
    return;
  }
  const std::vector<int>& near = Connect(FindIndex(selected_));
  if (std::find(near.begin(), near.end(), FindIndex(n)) == near.end()) {
    // Only the neighbours take input while a plate is selected; anything else changes nothing.
    End();
    return;
  }
  const int a = selected_;
  // Cleared before the swap, so that CheckInput in CheckLocks finds no selection and opens all
  // plates again.
  selected_ = 0;
  SwitchAnim(a, n);
}

void mg_doorlock::SelectAnim(int n) {
  // Set first, since CheckInput works out the neighbours from it.
  selected_ = n;
  CheckInput(false, true);
  Fade(Select(n), 0, 1, kLight);
}

void mg_doorlock::DropSelectionLights() {
  if (selected_ == 0) return;
  Fade(Select(selected_), 1, 0, kLight);
  // Neighbours are looked up in the current layout, so this must run before the layout changes.
  for (int q : Connect(FindIndex(selected_)))
    if (const int m = PlateOn(q)) Fade(Light(m), 1, 0, kLight);
}

void mg_doorlock::Fly(int n, int from, int to) {
  const rt::Vec2 a = LockPos(from), b = LockPos(to);
  // Both swapped plates are moved to the common flying layer, so each must be handed back to a
  // holder by PlaceOn when it lands.
  O(Plate(n)).StopAnims().Attach(kFly).SetPos(a.x, a.y).SetAngle(RowAngle(from));
  // The plate turns only when the two places have different row angles.
  if (RowAngle(from) != RowAngle(to))
    O(Plate(n)).Animate(rt::Prop::Angle, {{0, 0, {RowAngle(from)}}, {kMove, 0, {RowAngle(to)}}});
  O(Plate(n)).Animate(rt::Prop::Pos, {{0, 0, {a.x, a.y}}, {kMove, 0, {b.x, b.y}}});
}

void mg_doorlock::SwitchAnim(int a, int b) {
  busy_ = true;
  Begin();
  Sound(kChange);
  // Both places are read before the layout is written; afterwards each lookup would give the other
  // plate's place.
  const int i = FindIndex(a), j = FindIndex(b);
  // The lights lit for the selection go with it, b's among them.
  Fade(Select(a), 1, 0, kLight);
  for (int q : Connect(i))
    if (const int m = PlateOn(q)) Fade(Light(m), 1, 0, kLight);
  // Saved before the flight, so leaving the room in mid-air keeps the swap. From the starting
  // layout, swapping plates 5 and 9 puts 9 on place 1 and 5 on place 2.
  Layout()[i - 1] = b;
  Layout()[j - 1] = a;
  Fly(a, i, j);
  Fly(b, j, i);
  After(kMove, [this, a, b, i, j] { CheckLocks(a, b, i, j); });
}

void mg_doorlock::CheckLocks(int a, int b, int i, int j) {
  // Each plate lands on the place the other one left, matching the layout already written.
  PlaceOn(a, j);
  PlaceOn(b, i);
  CheckInput(true, false);
  busy_ = false;
  // The lock stays held until the win check has run.
  CheckWin();
}

// ------------------------------------------------------------------------------ the win

void mg_doorlock::CheckWin() {
  // The first plate off its own number ends the check and gives control back to the player.
  for (int p = 1; p <= kPlaces; ++p)
    if (PlateOn(p) != p) return End();
  // Set before the pause, so that PreClose can finish the win if the room is left during it.
  winning_ = true;
  Begin();
  After(kWinWait, [this] { Win(); });
}

void mg_doorlock::Win() {
  // Skip comes here without CheckWin, so the flag has to be set here too; WinEnd does nothing
  // without it.
  winning_ = true;
  HideForWin();
  for (int p = 1; p <= kPlaces; ++p)
    O(Holder(p)).Animate(rt::Prop::Y, {{0, 0, {0}}, {kOpening, 0, {p <= 6 ? kOpen : -kOpen}}});
  Sound(kWinSound);
  After(kOpening, [this] { WinEnd(); });
}

void mg_doorlock::WinEnd(bool leaving) {
  // The flag lets one win end only once, whether the timer or PreClose gets here first.
  if (!winning_) return;
  winning_ = false;
  End();
  if (WinDone(leaving)) {
    // When the room is already being left, no further change of room is asked for.
    if (!leaving) cmn().GotoRoom(kHome);
    return;
  }
  // The replay's lock stays shut to clicks under the result window.
  for (int p = 1; p <= kPlaces; ++p) O(Holder(p)).SetInput(false);
  ShowReplayResult();
}

void mg_doorlock::OpenLook() {
  for (int p = 1; p <= kPlaces; ++p) {
    // This runs as an event handler, so the holders are looked for before they are touched. It
    // sets the end positions of Win's slide without motion.
    if (!R().scene().Exists(Holder(p))) continue;
    O(Holder(p)).StopAnims().SetInput(false).SetY(p <= 6 ? kOpen : -kOpen);
  }
}

// ------------------------------------------------------------------------------ reset and skip

void mg_doorlock::Reset() {
  if (Busy() || cmn().IsEventDone(kElement)) return;
  const bool had_selection = selected_ != 0;
  if (had_selection) {
    Sound(kClick);
    DropSelectionLights();
  }
  bool moved = false;
  const std::array<int, kPlaces>& start = StartPos();
  for (int p = 1; p <= kPlaces; ++p) {
    const int n = PlateOn(p);
    // Looks up where the plate belongs at the start: plate 9 is second in the list, so its home is
    // place 2.
    const int home = static_cast<int>(std::find(start.begin(), start.end(), n) - start.begin()) + 1;
    if (n == 0 || home == p) continue;
    Fly(n, p, home);
    moved = true;
  }
  // With no selection and every plate at home there is nothing to do, and the lock isn't taken.
  if (!had_selection && !moved) return;
  busy_ = true;
  Begin();
  if (moved && !had_selection) Sound(kChange);
  // The layout is replaced only after the flights were started from the old one; DrawScene then
  // settles the plates by the new one.
  StartConditions();
  selected_ = 0;
  for (int n = 1; n <= kPlaces; ++n) O(Plate(n)).SetInput(false);
  After(kMove, [this] {
    DrawScene();
    busy_ = false;
    End();
  });
}

void mg_doorlock::Skip() {
  if (Busy() || cmn().IsEventDone(kElement) || Replay()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  // The old layout is copied first, because the flights and the lights to put out depend on where
  // the plates were before the record is overwritten.
  std::array<int, kPlaces> old{};
  for (int p = 1; p <= kPlaces; ++p) old[static_cast<size_t>(p - 1)] = PlateOn(p);
  rt::Value& rec = Rec();
  rec["skip"] = 1;
  rt::Value solved = rt::Value::array();
  for (int n = 1; n <= kPlaces; ++n) solved.push_back(n);
  // The solved layout is saved before any animation. If the player leaves before Win starts, the
  // next Open finds it solved and CheckWin completes the win.
  rec["state"] = std::move(solved);
  busy_ = true;
  Begin();
  Sound(kChange);
  if (selected_ != 0) {
    Sound(kClick);
    // The lights are those of the layout before the skip.
    Fade(Select(selected_), 1, 0, kLight);
    // Should the selected plate be missing from the old layout, this gives 13, for which Connect
    // returns an empty list.
    const int at = static_cast<int>(std::find(old.begin(), old.end(), selected_) - old.begin()) + 1;
    for (int q : Connect(at))
      if (const int m = old[static_cast<size_t>(q - 1)]) Fade(Light(m), 1, 0, kLight);
  }
  for (int p = 1; p <= kPlaces; ++p) {
    const int n = old[static_cast<size_t>(p - 1)];
    // A plate's number is also its solved place, so plate 5 on place 1 flies to place 5 and a
    // plate already there stays put.
    if (n != 0 && n != p) Fly(n, p, n);
  }
  selected_ = 0;
  for (int n = 1; n <= kPlaces; ++n) O(Plate(n)).SetInput(false);
  After(kMove, [this] {
    // The plates go back to their holders before Win, or they would stay behind when the holders
    // slide. A second wait of the same length shows the solved lock first.
    for (int n = 1; n <= kPlaces; ++n) PlaceOn(n, n);
    After(kMove, [this] {
      busy_ = false;
      Win();
    });
  });
}

}  // namespace game
