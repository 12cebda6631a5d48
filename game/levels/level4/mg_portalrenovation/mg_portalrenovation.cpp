/*
 * Runs a control panel puzzle whose whole layout is one saved record of five rows: lamps, sockets
 * holding transistors, dials, sliders and switches. Click and drop handlers write the new value to
 * the record before the pictures settle, and the end of the move calls CheckWin, which releases
 * the lock or starts the win. A solved panel goes through CheckWin, Win and WinEnd, while a replay
 * stops at Win. Reset and Skip animate from the record to a fixed layout, so they overwrite it
 * only afterwards. DrawScene rebuilds the pictures from the record, and PreClose cuts a visit
 * short.
 */
#include "game/levels/level4/mg_portalrenovation/mg_portalrenovation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level4/mg_portalrenovation/audio/";
// DragTuner appends a number from 1 to 4 to this prefix.
constexpr const char* kSlider = "assets/levels/level3/rm_vitalitytower/audio/aud_moveslider_";
constexpr const char* kDragSound = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kDropSound = "assets/levels/level1/ho_inpicture/audio/aud_drop_element";
constexpr const char* kExitSender = "portalrenovation_intower";
constexpr double kPi = 3.14159265358979323846;
// One dial position is an eighth of a turn, so positions run from 0 to 7.
constexpr double kStep = kPi / 4;
constexpr double kMove = 0.3;
constexpr double kSettle = 0.2;
// A shadow lies 8 left of its transistor's x and at a fixed y, so only its x depends on the
// socket.
constexpr double kShadowX = -8, kShadowY = 316;
// The gaps are uneven (42, then 44), so the centres come from a table and not from a formula.
constexpr double kSocketX[5] = {34, 76, 120, 164, 208};
constexpr double kTunerTolerance = 8;
// The highest and lowest value per row, indexed by group in the record's order. A socket holds 0
// when empty or a transistor from 1 to 3; a slider holds its x, from 45 to 320.
constexpr int kMaxValue[5] = {1, 3, 7, 320, 1};
constexpr int kMinValue[5] = {0, 0, 0, 45, 0};

rt::Value Groups(std::initializer_list<std::initializer_list<int>> groups) {
  rt::Value v = rt::Value::array();
  for (const auto& g : groups) {
    rt::Value row = rt::Value::array();
    for (int x : g) row.push_back(x);
    v.push_back(std::move(row));
  }
  return v;
}

// Entries count from 1, as the controls do: At(StartState(), 3, 2) reads the second slider, 180. A
// missing row, a missing entry or a value ReadInt refuses reads as 0, which for a slider lies
// below its range.
int At(const rt::Value& state, int group, int i) {
  if (!state.is_array() || static_cast<size_t>(group) >= state.size()) return 0;
  const rt::Value& g = state[static_cast<size_t>(group)];
  if (!g.is_array() || i < 1 || static_cast<size_t>(i) > g.size()) return 0;
  return rt::ReadInt(g[static_cast<size_t>(i - 1)], kMinValue[group], kMaxValue[group]).value_or(0);
}
}  // namespace

// ------------------------------------------------------------------------------ the panel

rt::Value mg_portalrenovation::StartState() {
  // Transistors 1, 2 and 3 start in sockets 1, 2 and 4.
  return Groups({{0, 1, 1, 1}, {1, 2, 0, 3, 0}, {6, 0, 4}, {45, 180}, {0, 0, 0}});
}

rt::Value mg_portalrenovation::WinState() {
  // Serves both as the target Solved compares with and as the layout Skip leaves in the record.
  return Groups({{0, 1, 0, 1}, {0, 1, 2, 0, 3}, {0, 3, 1}, {248, 112}, {0, 1, 1}});
}

// Clamping keeps the table index in range: 0 gives the first socket's x, 6 the last one's.
double mg_portalrenovation::SocketX(int s) { return kSocketX[std::clamp(s, 1, 5) - 1]; }

const std::array<const char*, 5>& mg_portalrenovation::ControlGroups() {
  static const std::array<const char*, 5> kGroups = {"obj_portalrenovation_lamps", "obj_portalrenovation_tranny",
                                                     "obj_portalrenovation_tumblers", "obj_portalrenovation_tuners",
                                                     "obj_portalrenovation_switches"};
  return kGroups;
}

// Reads through At, so a broken entry counts as 0 and does not stop the test.
bool mg_portalrenovation::Solved(const rt::Value& state) {
  const rt::Value target = WinState();
  for (int g = 0; g < 5; ++g)
    for (int i = 1; i <= kSizes[static_cast<size_t>(g)]; ++i) {
      const int v = At(state, g, i), t = At(target, g, i);
      // The transistors are interchangeable: sockets 2, 3 and 5 must be filled and 1 and 4 empty,
      // whichever transistor stands where. Sliders pass within 8 inclusive, so 240 to 256 for the
      // target 248. The other rows must match exactly.
      const bool ok = g == kSockets   ? (v == 0) == (t == 0)
                      : g == kSliders ? std::abs(v - t) <= kTunerTolerance
                                      : v == t;
      if (!ok) return false;
    }
  return true;
}

// Checks the raw rows and not At, because At would turn a bad entry into a plausible 0.
bool mg_portalrenovation::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != 5) return false;
  // Indexed by socket value. Slot 0 counts the empty sockets and needs no test: three transistors
  // seated once each in five sockets leave two empty.
  std::array<int, 4> seen{};
  for (int g = 0; g < 5; ++g) {
    const rt::Value& row = s[static_cast<size_t>(g)];
    if (!row.is_array() || row.size() != static_cast<size_t>(kSizes[static_cast<size_t>(g)])) return false;
    for (const rt::Value& v : row) {
      const auto x = rt::ReadInt(v, kMinValue[g], kMaxValue[g]);
      if (!x) return false;
      // The range check above has limited the value to 0 to 3, so the index fits the array.
      if (g == kSockets) ++seen[static_cast<size_t>(*x)];
    }
  }
  // Each transistor in exactly one socket.
  return seen[1] == 1 && seen[2] == 1 && seen[3] == 1;
}

// Gives the socket whose centre lies within 30 (900 is 30 squared) of p, or 0. Neighbouring
// circles overlap and the lower number is taken: at socket height, x = 60 is 26 from socket 1 and
// 16 from socket 2, and gives 1.
int mg_portalrenovation::CheckTrannyHit(rt::Vec2 p) {
  for (int s = 1; s <= 5; ++s) {
    const double dx = SocketX(s) - p.x, dy = kSocketY - p.y;
    if (dx * dx + dy * dy <= 900) return s;
  }
  return 0;
}

int mg_portalrenovation::Entry(int group, int i) { return At(Panel(), group, i); }

// Expects a transistor from 1 to 3; with 0 it would find the first empty socket. Returns 0 when
// the record seats t nowhere.
int mg_portalrenovation::FindTrannyInd(int t) {
  for (int s = 1; s <= 5; ++s)
    if (Entry(kSockets, s) == t) return s;
  return 0;
}

void mg_portalrenovation::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = StartState();
}

// ------------------------------------------------------------------------------ life

mg_portalrenovation::mg_portalrenovation()
    : chapter_minigame({kRoom, kElement, kHome, kHomeEnv, kExitSender, "panel"}) {}

void mg_portalrenovation::Bind(rt::Bindings& b) {
  b.Add("ClickButton", &mg_portalrenovation::OnClickButton);
  b.Add("ClickTumbler", &mg_portalrenovation::OnClickTumbler);
  b.Add("ClickSwitch", &mg_portalrenovation::OnClickSwitch);
  b.Add("StartDragTuner", &mg_portalrenovation::OnStartDragTuner);
  // These two take no object data: they work on the slider StartDragTuner stored in cur_tuner_ and
  // do nothing while it is 0.
  b.Add("DragTuner", &mg_portalrenovation::DragTuner);
  b.Add("SetTuner", &mg_portalrenovation::SetTuner);
  b.Add("StartDragTranny", &mg_portalrenovation::OnStartDragTranny);
  b.Add("DropTranny", &mg_portalrenovation::OnDropTranny);
}

// Failure is -1 and not 0, because 0 is a real value for a switch picture.
int mg_portalrenovation::Arg(const rt::Pointer& p, const char* key, int lo, int hi) const {
  const auto v = rt::ReadInt(O(p.object).Data(key), lo, hi);
  if (!v) {
    R().trace().Line("[ mg_portalrenovation ] '" + p.object + "' gives no " + key);
    return -1;
  }
  return *v;
}
void mg_portalrenovation::OnClickButton(const rt::Pointer& p) {
  if (int n = Arg(p, "button", 1, 4); n > 0) ClickButton(n);
}
void mg_portalrenovation::OnClickTumbler(const rt::Pointer& p) {
  if (int n = Arg(p, "tumbler", 1, 3); n > 0) ClickTumbler(n);
}
void mg_portalrenovation::OnClickSwitch(const rt::Pointer& p) {
  // The picture clicked tells which value it shows, so both the switch number and that value are
  // read from it.
  const int n = Arg(p, "switch", 1, 3), s = Arg(p, "value", 0, 1);
  if (n > 0 && s >= 0) ClickSwitch(n, s);
}
void mg_portalrenovation::OnStartDragTuner(const rt::Pointer& p) {
  if (int n = Arg(p, "tuner", 1, 2); n > 0) StartDragTuner(n);
}
void mg_portalrenovation::OnStartDragTranny(const rt::Pointer& p) {
  if (int t = Arg(p, "tranny", 1, 3); t > 0) StartDragTranny(t);
}
void mg_portalrenovation::OnDropTranny(const rt::Pointer& p) {
  const int t = Arg(p, "tranny", 1, 3);
  if (t <= 0) return;
  // A drop without its pick-up (refused, or put back by a reset) leaves the transistor home; one
  // caught in flight (the flying layer lies above the lock) flies on.
  if (cur_tranny_ != t) {
    // While a move runs, the transistor may be in flight, and sending it home here would cut that
    // flight short.
    if (Busy()) return;
    if (const int s = FindTrannyInd(t)) TrannyHome(t, s);
    return;
  }
  DropTranny();
}

void mg_portalrenovation::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  NewVisit();
  cur_tranny_ = cur_tuner_ = 0;
  tuner_tmp_ = 0;
  busy_ = winning_ = moving_ = false;
  game().hint[kElement] = hint_record{"win", kHome, kRoom, kHomeGate, "", "", ""};
  // Once the event is done the controls take no input; DrawScene turns it on again for a replay.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        for (const char* g : ControlGroups())
                          if (R().scene().Exists(g)) O(g).SetInput(false);
                      }),
                      kRoom);
  // The tower is built apart: its gate is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (cmn().IsEventDone(kElement) && R().scene().Exists(kHomeGate)) R().scene().Delete(kHomeGate);
                      }),
                      kHome);
}

// The flags and drags of an earlier visit are cleared before DrawScene puts the controls where the
// record has them.
void mg_portalrenovation::PreOpen() {
  NewVisit();
  busy_ = winning_ = moving_ = false;
  cur_tranny_ = cur_tuner_ = 0;
  Enter();
  DrawScene();
}

void mg_portalrenovation::Open() {
  // A replay gets its own buttons and skips the win test, the event check and the time count.
  if (Replay()) return ShowReplayButtons();
  if (cmn().IsEventDone(kElement)) return;
  cmn().MiniGameShow();
  // Releases the lock, or wins at once a panel saved solved.
  CheckWin();
  cmn().StartTimePassing(kRoom);
}

void mg_portalrenovation::PreClose() {
  const bool was_winning = winning_;
  // Nothing of this visit runs on once the room is left; the next visit draws the panel.
  NewVisit();
  // Seats the transistors where the record has them, so a flight cut off by leaving still ends in
  // its new socket.
  EndDrags();
  // The callback is emptied as well as the timer stopped, so a pending Reset or Skip step is
  // dropped. Their records were already written when the timer started.
  if (R().scene().Exists(kTimer)) O(kTimer).TimerStop().OnEnd({});
  for (int n = 1; n <= 4; ++n)
    for (const std::string& name : {Button(n), Lamp(n)}) O(name).StopAnims();
  for (int t = 1; t <= 3; ++t) {
    O(Tranny(t)).StopAnims();
    O(Shadow(t)).StopAnims();
    O(Tumbler(t)).StopAnims();
    for (int v = 0; v <= 1; ++v) O(Switch(t, v)).StopAnims();
  }
  for (int k = 1; k <= 2; ++k) O(Tuner(k)).StopAnims();
  if (R().scene().Exists(kWinAnim)) R().clock().StopSequence(kWinAnim);
  // A win left before its way through the portal ends now, once.
  if (was_winning && !Replay()) WinEnd(true);
  // Cleared only after WinEnd has had its chance, since WinEnd returns at once when winning_ is
  // false.
  winning_ = busy_ = moving_ = false;
  Leave(!cmn().IsEventDone(kElement));
  if (HoldsLock()) End();
}

// ------------------------------------------------------------------------------ helpers

void mg_portalrenovation::Move() {
  // CheckWin clears this when the move ends. A path that never reaches CheckWin must clear it and
  // call End itself, as DropTranny does for a transistor without a socket.
  moving_ = true;
  Begin();
}

void mg_portalrenovation::After(double seconds, std::function<void()> then) {
  RunOnTimer(kTimer, seconds, Later(std::move(then)));
}

// A missing object counts as animated at once, so nothing waits on it under the lock.
void mg_portalrenovation::Animate(const std::string& obj, rt::Prop p, std::vector<rt::Key> keys,
                                  std::function<void()> then) {
  if (!R().scene().Exists(obj)) {
    R().trace().Warn("[ mg_portalrenovation ] no object '" + obj + "' to animate");
    // Runs within this call and not later, so callers must have stored their new values before
    // they animate.
    if (then) then();
    return;
  }
  O(obj).Animate(p, std::move(keys), then ? Later(std::move(then)) : rt::Callback{});
}

void mg_portalrenovation::Sound(const std::string& path) { cmn().PlayAudio("snd", path); }

// ------------------------------------------------------------------------------ drawing

void mg_portalrenovation::SetSwitchPictures(int w, int v) {
  // The two pictures of a switch swap alpha and input together, so just the one showing v takes
  // clicks. v must be 0 or 1.
  for (int k = 0; k <= 1; ++k) O(Switch(w, k)).StopAnims().SetAlpha(k == v ? 1 : 0).SetInput(k == v);
}

void mg_portalrenovation::TrannyHome(int t, int s) {
  const double x = SocketX(s);
  // Socket coordinates belong to the transistor group, so the picture is attached there before it
  // is placed, and the scale it took on the flying layer is undone.
  O(Tranny(t)).StopAnims().Attach(kTrannyGroup).SetScale(1, 1).SetPos(x, kSocketY);
  O(Shadow(t)).StopAnims().SetPos(x + kShadowX, kShadowY).SetAlpha(1);
}

void mg_portalrenovation::DrawScene() {
  for (int n = 1; n <= 4; ++n) {
    // A lamp's entry is 0 or 1 and serves directly as its alpha.
    O(Lamp(n)).StopAnims().SetAlpha(Entry(kLamps, n));
    O(Button(n)).StopAnims().SetAlpha(0);
  }
  for (int s = 1; s <= 5; ++s)
    if (const int t = Entry(kSockets, s)) TrannyHome(t, s);
  // Angles run negative as the position grows: position 6 stands at -6 * pi / 4, which is -1.5 pi.
  for (int d = 1; d <= 3; ++d) O(Tumbler(d)).StopAnims().SetAngle(-Entry(kDials, d) * kStep);
  for (int k = 1; k <= 2; ++k) O(Tuner(k)).StopAnims().SetX(Entry(kSliders, k));
  for (int w = 1; w <= 3; ++w) SetSwitchPictures(w, Entry(kSwitches, w));
  // A win or the finished event has turned the control groups off; a replay needs them back.
  if (Replay()) {
    ho::StopAnim(*this, kWinAnim);
    for (const char* g : ControlGroups()) O(g).SetInput(true);
  }
}

// ------------------------------------------------------------------------------ the controls

void mg_portalrenovation::ClickButton(int n) {
  if (n < 1 || n > 4 || Busy() || cmn().IsEventDone(kElement)) return;
  Move();
  Sound(std::string(kAudio) + "aud_clk_button1");
  const int old = Entry(kLamps, n), lit = old == 1 ? 0 : 1;
  // Stored before the fade, so leaving midway keeps the click and CheckWin reads the new value.
  SetEntry(kLamps, n, lit);
  Animate(Button(n), rt::Prop::Alpha, {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}});
  // The lamp holds its old look until the button's flash peaks at 0.15, then changes until 0.45.
  // It outlasts the button, so the win test hangs on the lamp.
  Animate(Lamp(n), rt::Prop::Alpha,
          {{0, 0, {static_cast<double>(old)}}, {0.15, 0, {static_cast<double>(old)}}, {0.45, 0, {double(lit)}}},
          [this] { CheckWin(); });
}

void mg_portalrenovation::ClickTumbler(int n) {
  if (n < 1 || n > 3 || Busy() || cmn().IsEventDone(kElement)) return;
  Move();
  Sound(std::string(kAudio) + "aud_clk_button2");
  const int p = Entry(kDials, n);
  // The record wraps while the picture does not: from 7 the entry becomes 0.
  SetEntry(kDials, n, (p + 1) % 8);
  // From 7 the dial turns on to -2 pi, which shows position 0.
  Animate(Tumbler(n), rt::Prop::Angle, {{0, 0, {-p * kStep}}, {kMove, 0, {-(p + 1) * kStep}}}, [this] { CheckWin(); });
}

void mg_portalrenovation::ClickSwitch(int n, int s) {
  if (n < 1 || n > 3 || s < 0 || s > 1 || Busy() || cmn().IsEventDone(kElement)) return;
  // Only the shown picture takes clicks; one for the other value changes nothing.
  if (Entry(kSwitches, n) != s) return;
  Move();
  Sound(std::string(kAudio) + "aud_clk_button3");
  const int v = s == 1 ? 0 : 1;
  SetEntry(kSwitches, n, v);
  // Input passes to the other picture at once, while the two are still fading into each other.
  O(Switch(n, s)).SetInput(false);
  Animate(Switch(n, s), rt::Prop::Alpha, {{0, 0, {1}}, {kMove, 0, {0}}});
  O(Switch(n, v)).SetInput(true);
  Animate(Switch(n, v), rt::Prop::Alpha, {{0, 0, {0}}, {kMove, 0, {1}}}, [this] { CheckWin(); });
}

double mg_portalrenovation::ReturnTunerX() const {
  // The floor makes x whole, so the integer SetTuner stores matches the picture: a pointer at
  // 137.8 gives 137 for both, if that lies between the limits.
  return std::clamp(std::floor(R().input().PointerInScene().x), kTunerMin, kTunerMax);
}

void mg_portalrenovation::StartDragTuner(int n) {
  if (n < 1 || n > 2 || Busy() || cmn().IsEventDone(kElement)) return;
  Sound(kDragSound);
  if (common* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  // The slider only follows the pointer's x; the drag object is what the platform drags.
  R().input().StartDrag(kDrag);
  cur_tuner_ = n;
  // Marks where the last slide sound was due; DragTuner measures travel from here.
  tuner_tmp_ = R().input().PointerInScene().x;
}

void mg_portalrenovation::DragTuner() {
  if (cur_tuner_ == 0) return;
  const double x = ReturnTunerX();
  // One sound per 10 units of travel: from a mark at 100, x = 109 is silent, 110 sounds and
  // becomes the new mark.
  if (std::abs(x - tuner_tmp_) >= 10) {
    Sound(kSlider + std::to_string(R().random().Int(1, 4)));
    tuner_tmp_ = x;
  }
  O(Tuner(cur_tuner_)).SetX(x);
}

// The record changes only on release. Until then a drag has moved just the picture, which lets
// EndDrags restore the old place.
void mg_portalrenovation::SetTuner() {
  if (cur_tuner_ == 0) return;
  const double x = ReturnTunerX();
  const int k = cur_tuner_;
  SetEntry(kSliders, k, static_cast<int>(x));
  cur_tuner_ = 0;
  tuner_tmp_ = 0;
  O(Tuner(k)).SetX(x);
  // No animation follows a release, so the win test runs directly and without a Move before it.
  CheckWin();
  Sound(kDropSound);
}

void mg_portalrenovation::StartDragTranny(int t) {
  // A transistor without a socket is refused, since a drop that misses would have no place to
  // return to.
  if (t < 1 || t > 3 || Busy() || cmn().IsEventDone(kElement) || FindTrannyInd(t) == 0) return;
  Sound(kDragSound);
  cur_tranny_ = t;
  if (common* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  Animate(Shadow(t), rt::Prop::Alpha, {{0, 0, {1}}, {0.15, 0, {0}}});
  // The flying layer lies outside the interface, so the transistor takes over the interface's
  // scale to keep its size.
  const rt::Vec2 scale = O(rt::Scene::kInterface).Scale();
  O(Tranny(t)).Attach(rt::Scene::kTransporter).SetScale(scale.x, scale.y);
}

// The result is both the point tested against the sockets and the start of the flight. On android
// a touch at y = 400 is tested at 300.
rt::Vec2 mg_portalrenovation::DropPoint() const {
  rt::Vec2 p = R().input().PointerInScene();
  const rt::Device& d = R().device();
  // A finger covers what it drops on: the test looks above it.
  if (d.platform == "android") p.y -= 100;
  else if (d.platform == "ios") p.y -= d.tablet ? 50 : 75;
  return p;
}

// Flies t on the flying layer from a scene point to socket s, seats it with TrannyHome and then
// runs the follow-up. Both ends are converted to that layer's coordinates; the record is the
// caller's to change.
void mg_portalrenovation::SettleTranny(int t, int s, rt::Vec2 from, double time, std::function<void()> then) {
  const rt::Vec2 to = R().scene().ToLocal(rt::Scene::kTransporter, {SocketX(s), kSocketY});
  const rt::Vec2 start = R().scene().ToLocal(rt::Scene::kTransporter, from);
  O(Shadow(t)).StopAnims().SetPos(SocketX(s) + kShadowX, kShadowY);
  Animate(Tranny(t), rt::Prop::Pos, {{0, 0, {start.x, start.y}}, {time, 0, {to.x, to.y}}},
          [this, t, s, then = std::move(then)] {
            TrannyHome(t, s);
            if (then) then();
          });
}

// Ends a drag in one of three ways: back home after a miss, an exchange with the transistor in the
// socket, or a plain move. A given point replaces the pointer's and gets no finger offset.
void mg_portalrenovation::DropTranny(std::optional<rt::Vec2> point) {
  const int t = cur_tranny_;
  if (t == 0) return;
  Move();
  Sound(kDropSound);
  const rt::Vec2 p = point ? *point : DropPoint();
  const int s = CheckTrannyHit(p);
  const int h = FindTrannyInd(t);
  // No flight starts here, so no CheckWin would follow to release the lock.
  if (h == 0) {
    cur_tranny_ = 0;
    moving_ = false;
    return End();
  }
  if (s == 0) {
    // Home again, no change.
    cur_tranny_ = 0;
    // The way home takes 0.001 per unit of distance, so 200 units take 0.2.
    const double time = 0.001 * std::hypot(p.x - SocketX(h), p.y - kSocketY);
    O(Shadow(t)).StopAnims().SetPos(SocketX(h) + kShadowX, kShadowY);
    // The shadow is fully shown when the flight ends, however short it is.
    std::vector<rt::Key> keys{{0, 0, {0}}};
    if (time > 0.05) keys.push_back({time - 0.05, 0, {0}});
    keys.push_back({time, 0, {1}});
    Animate(Shadow(t), rt::Prop::Alpha, std::move(keys));
    // Nothing changed, yet CheckWin must run: it ends the move.
    SettleTranny(t, h, p, time, [this] { CheckWin(); });
    return;
  }
  const int u = Entry(kSockets, s);
  // A transistor dropped on its own socket gives u equal to t and falls through to the plain
  // settling below.
  if (u != 0 && u != t) {
    // The two change places; the lock stays until the displaced one has settled and the win test
    // has run, so that nothing picks it up in flight.
    SetEntry(kSockets, s, t);
    // Both entries change before either flight: transistor 1 from socket 1 dropped on 3 in socket
    // 4 turns {1, 2, 0, 3, 0} into {3, 2, 0, 1, 0}.
    SetEntry(kSockets, h, u);
    cur_tranny_ = u;
    Animate(Shadow(t), rt::Prop::Alpha, {{0, 0, {0}}, {kSettle, 0, {1}}});
    // The displaced one leaves only after t is seated, and CheckWin hangs on the second flight
    // alone.
    SettleTranny(t, s, p, kSettle, [this, u, h] {
      const rt::Vec2 at{SocketX(h), kSocketY};
      // u lifted from its place and dropped on t's old socket, drag and drop sounds together.
      Sound(kDragSound);
      Animate(Shadow(u), rt::Prop::Alpha, {{0, 0, {1}}, {0.15, 0, {0}}});
      const rt::Vec2 scale = O(rt::Scene::kInterface).Scale();
      const rt::Vec2 local = R().scene().ToLocal(rt::Scene::kTransporter, at);
      O(Tranny(u)).Attach(rt::Scene::kTransporter).SetScale(scale.x, scale.y).SetPos(local.x, local.y);
      cur_tranny_ = 0;
      Sound(kDropSound);
      Animate(Shadow(u), rt::Prop::Alpha, {{0, 0, {0}}, {kSettle, 0, {1}}});
      SettleTranny(u, h, at, kSettle, [this] { CheckWin(); });
    });
    return;
  }
  // Without this test a drop on the home socket would write t and then erase it with the 0.
  if (s != h) {
    SetEntry(kSockets, s, t);
    SetEntry(kSockets, h, 0);
  }
  cur_tranny_ = 0;
  Animate(Shadow(t), rt::Prop::Alpha, {{0, 0, {0}}, {kSettle, 0, {1}}});
  SettleTranny(t, s, p, kSettle, [this] { CheckWin(); });
}

// A drag the game ends (leaving) puts its control back where the panel has it.
void mg_portalrenovation::EndDrags() {
  const std::string& dragged = R().input().Dragged();
  if (cur_tuner_ != 0) {
    // The dragged x was not stored yet, so the record still has the place from before the drag.
    O(Tuner(cur_tuner_)).SetX(Entry(kSliders, cur_tuner_));
    if (dragged == kDrag) R().input().StopDrag();
  }
  if (cur_tranny_ != 0) {
    if (dragged == Tranny(cur_tranny_)) R().input().StopDrag();
  }
  cur_tuner_ = cur_tranny_ = 0;
  tuner_tmp_ = 0;
  // Seats all three, which also takes a dragged transistor off the flying layer.
  for (int s = 1; s <= 5; ++s)
    if (const int t = Entry(kSockets, s)) TrannyHome(t, s);
}

// ------------------------------------------------------------------------------ the win

void mg_portalrenovation::CheckWin() {
  moving_ = false;
  // A win already under way must not start its animation and sound a second time.
  if (winning_) return;
  if (!Solved(Panel())) return End();
  winning_ = true;
  // The lock is held through the win animation; Win releases it.
  Begin();
  Sound(std::string(kAudio) + "aud_win_portal");
  ho::PlayOnce(*this, kWinAnim, Later([this] { Win(); }));
}

void mg_portalrenovation::Win() {
  End();
  HideForWin();
  // A replay shows its result here, without the video and without the way to the next room.
  if (Replay()) {
    for (const char* g : ControlGroups()) O(g).SetInput(false);
    winning_ = false;
    WinDone();
    return ShowReplayResult();
  }
  cmn().PlayFullscreenVideo(kVideo, Later([this] { WinEnd(); }), kVideoMusic, "");
}

void mg_portalrenovation::WinEnd(bool leaving) {
  // Both the end of the video and PreClose can come here; the flag lets the first one through and
  // stops the second.
  if (!winning_) return;
  winning_ = false;
  WinDone(leaving);
  if (R().scene().Exists(kRoom)) O(kRoom).SetColor(0, 0, 0);
  // When the player is already leaving, the room change under way stands.
  if (!leaving) cmn().GotoRoom(kNext);
}

// ------------------------------------------------------------------------------ reset and skip

double mg_portalrenovation::AnimateTo(const rt::Value& to) {
  // Moves only the pictures and returns the longest time, 0 when nothing differs. It reads the old
  // values from the record, so call it before overwriting them. From the start to the win layout
  // the first dial is slowest, 6 steps at 0.1, which gives 0.6.
  double lamps = 0, trannies = 0, dials = 0, sliders = 0, switches = 0;
  for (int n = 1; n <= 4; ++n) {
    const int v = Entry(kLamps, n), w = At(to, kLamps, n);
    if (v == w) continue;
    Animate(Lamp(n), rt::Prop::Alpha, {{0, 0, {double(v)}}, {kMove, 0, {double(w)}}});
    lamps = kMove;
  }
  for (int s = 1; s <= 5; ++s) {
    const int t = Entry(kSockets, s);
    if (t == 0 || t == At(to, kSockets, s)) continue;
    int home = 0;
    // Looks up where the target seats this transistor. One that stays, or that the target does not
    // seat, is left alone.
    for (int q = 1; q <= 5; ++q)
      if (At(to, kSockets, q) == t) home = q;
    if (home == 0 || home == s) continue;
    // Time grows with distance: socket 1 to socket 3 is 86 units and takes 0.172.
    const double time = 0.002 * std::abs(SocketX(home) - SocketX(s));
    Animate(Tranny(t), rt::Prop::X, {{0, 0, {SocketX(s)}}, {time, 0, {SocketX(home)}}});
    Animate(Shadow(t), rt::Prop::X, {{0, 0, {SocketX(s) + kShadowX}}, {time, 0, {SocketX(home) + kShadowX}}});
    trannies = std::max(trannies, time);
  }
  for (int d = 1; d <= 3; ++d) {
    const int p = Entry(kDials, d), p0 = At(to, kDials, d);
    if (p == p0) continue;
    // Through the numbers between, never across the step from 7 to 0.
    const double time = 0.1 * std::abs(p - p0);
    Animate(Tumbler(d), rt::Prop::Angle, {{0, 0, {-p * kStep}}, {time, 0, {-p0 * kStep}}});
    dials = std::max(dials, time);
  }
  for (int k = 1; k <= 2; ++k) {
    const int x = Entry(kSliders, k), x0 = At(to, kSliders, k);
    if (x == x0) continue;
    // From 45 to 248 is 203 units, which takes 0.406.
    const double time = 0.002 * std::abs(x - x0);
    Animate(Tuner(k), rt::Prop::X, {{0, 0, {double(x)}}, {time, 0, {double(x0)}}});
    sliders = std::max(sliders, time);
  }
  for (int w = 1; w <= 3; ++w) {
    const int v = Entry(kSwitches, w), v0 = At(to, kSwitches, w);
    if (v == v0) continue;
    Animate(Switch(w, v), rt::Prop::Alpha, {{0, 0, {1}}, {kMove, 0, {0}}});
    Animate(Switch(w, v0), rt::Prop::Alpha, {{0, 0, {0}}, {kMove, 0, {1}}});
    switches = kMove;
  }
  // One sound per kind of control, however many of that kind move; transistors move silently.
  if (lamps > 0) Sound(std::string(kAudio) + "aud_clk_button1");
  if (dials > 0) Sound(std::string(kAudio) + "aud_clk_button2");
  if (sliders > 0) Sound("assets/levels/level3/rm_vitalitytower/audio/aud_moveslider_2");
  if (switches > 0) Sound(std::string(kAudio) + "aud_clk_button3");
  return std::max({lamps, trannies, dials, sliders, switches});
}

void mg_portalrenovation::Reset() {
  if (Busy() || cmn().IsEventDone(kElement)) return;
  if (auto* impl = Mod<common_impl>("common_impl"); impl && impl->GetCurrentNote() == kNote) cmn().HideNote(1);
  // Dragged controls go back first, because AnimateTo starts its movements from the recorded
  // places.
  EndDrags();
  const double longest = AnimateTo(StartState());
  // The panel already stands at the start, so neither the lock nor the timer is needed.
  if (longest <= 0) return;
  busy_ = true;
  Begin();
  // The start layout is stored while the pictures still move, so leaving midway keeps the reset.
  StartConditions();
  After(longest, [this] {
    busy_ = false;
    End();
    DrawScene();
  });
}

void mg_portalrenovation::Skip() {
  if (Busy() || cmn().IsEventDone(kElement) || Replay()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) {
    impl->Port().skip_mg = true;
    if (impl->GetCurrentNote() == kNote) cmn().HideNote(1);
  }
  EndDrags();
  busy_ = true;
  Begin();
  // Unlike Reset, this goes on when nothing has to move: a slider off its exact target but within
  // tolerance is no obstacle, and the timer step must still run to reach CheckWin.
  const double longest = AnimateTo(WinState());
  rt::Value& rec = Rec();
  // StartConditions sets this mark back to 0.
  rec["skip"] = 1;
  rec["state"] = WinState();
  After(longest, [this] {
    busy_ = false;
    DrawScene();
    // The record now holds the win layout, so this starts the same win as a panel solved by hand.
    // The lock stays held, with no End in between.
    CheckWin();
  });
}

}  // namespace game
