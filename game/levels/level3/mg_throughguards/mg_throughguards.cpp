/*
 * Runs a walk past patrolling guards in stages: the player picks one of three paths, and the girl
 * follows it until a guard's sight zone touches her or she gets to the exit. Progress is one saved
 * stage number, where kStages + 1 means won. DrawScene sets up a stage and starts its patrols,
 * which AnimGuards keeps going leg by leg. ChoseWay takes the lock and starts a move with two
 * timers, and the walk then ends in Caught or in CheckWin, which leads to ChangeStage or Win. The
 * patrols record their leg, start time and picture, which both the live catch test and the
 * look-ahead WalkPasses read.
 */
#include "game/levels/level3/mg_throughguards/mg_throughguards.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/port.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/mg_throughguards/audio/";
constexpr const char* kChooseWay = "assets/levels/level3/mg_throughguards/audio/aud_chooseway";
constexpr const char* kWinSound = "assets/levels/level2/mg_ondoor/audio/aud_win_mg_fx";
constexpr const char* kExitSender = "throughguards_agonianhome";
constexpr const char* kNextGate = "grm_agonianhome_infrontoftower";
// The saved mark of a walk under way that reaches the exit: a game closed during it passes the
// stage at the next load.
constexpr const char* kPassing = "passing";
// The step of the walk played ahead, finer than the catch test's.
constexpr double kLookStep = 0.0025;

using P = mg_throughguards::Point;
using RP = mg_throughguards::RoutePoint;

P G(int c, int r, bool crop = false) { return mg_throughguards::Grid(c, r, crop); }
// Keeps table lookups in bounds: a won record has stage kStages + 1, which has no path, route or
// layer of its own, so callers clamp it back to the last stage.
int Held(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
}  // namespace

// ------------------------------------------------------------------------------ the board

mg_throughguards::Point mg_throughguards::Grid(int c, int r, bool crop) {
  // Columns and rows count from 1, so cell (1, 1) lies at (39, 71) and cell (3, 2) at (39 + 2 x
  // kStep, 71 + kStep).
  return {39 + kStep * (c - 1), 71 + kStep * (r - 1), crop};
}

mg_throughguards::Point mg_throughguards::Start(int stage) { return stage <= 1 ? Grid(9, 8) : Grid(9, 9); }

// Gives the corner points of a way in walking order; the exit is not among them and is added by
// the users of the path. Neighbouring points share a row or a column, which GridSteps and
// Direction count on. The flag marks the point from which the girl is drawn under the crop layer.
const std::vector<mg_throughguards::Point>& mg_throughguards::Path(int stage, int way) {
  static const std::vector<Point> kPaths[kStages][3] = {{{G(6, 8), G(6, 5), G(5, 5, true), G(5, 2), G(7, 2)},
                                                         {G(7, 8), G(7, 5), G(2, 5), G(2, 2, true), G(7, 2)},
                                                         {G(8, 8), G(8, 6), G(13, 6), G(13, 2, true), G(7, 2)}},
                                                        {{G(6, 8), G(6, 6), G(2, 6), G(2, 2, true), G(7, 2)},
                                                         {G(7, 8), G(7, 6), G(5, 6), G(5, 2, true), G(7, 2)},
                                                         {G(8, 8), G(8, 6), G(10, 6), G(10, 2, true), G(7, 2)}},
                                                        {{G(6, 8), G(6, 5), G(2, 5), G(2, 2), G(7, 2)},
                                                         {G(7, 8), G(7, 5), G(12, 5), G(12, 2), G(7, 2)},
                                                         {G(8, 8), G(8, 4), G(7, 4), G(7, 2)}}};
  return kPaths[Held(stage, 1, kStages) - 1][Held(way, 1, 3) - 1];
}

// A route has one more point than it has states: state i is the picture shown on the leg from
// point i to point i + 1. Its last point equals its first, so a patrol that wraps to leg 1 does
// not jump. The last number is how many pictures the guard has, and a third value in a point is
// the depth taken when a leg starts there.
const mg_throughguards::Route& mg_throughguards::GuardRoute(int stage, int guard) {
  static const Route k11{{{741, 149}, {117, 149}, {117, 383}, {117, 149}, {741, 149}}, {1, 2, 3, 4}, 4};
  static const Route k12{{{351, 461}, {897, 461}, {897, 227}, {897, 461}, {351, 461}}, {1, 2, 3, 4}, 4};
  static const Route k21{{{975, 149}, {585, 149}, {975, 149}}, {1, 2}, 2};
  static const Route k22{{{585, 461}, {975, 461}, {585, 461}}, {1, 2}, 2};
  static const Route k23{{{351, 149}, {351, 461}, {39, 461}, {39, 149}, {351, 149}}, {1, 2, 3, 4}, 4};
  static const Route k31{
      {{429, 383, 15}, {429, 227, 5}, {39, 227, 5}, {39, 461, 5}, {39, 227, 5}, {429, 227, 15}, {429, 383, 15}},
      {1, 2, 3, 1, 4, 3},
      4};
  static const Route k32{
      {{975, 383, 5}, {975, 227, 5}, {663, 227, 15}, {663, 383, 15}, {663, 227, 5}, {975, 227, 5}, {975, 383, 5}},
      {1, 2, 3, 1, 4, 3},
      4};
  static const Route k33{{{195, 149}, {819, 149}, {195, 149}}, {1, 2}, 2};
  static const Route k34{{{897, 461}, {507, 461}, {897, 461}}, {1, 2}, 2};
  // Rows with fewer than four guards repeat their last route only to fill the table; the clamp to
  // Guards(s) below picks the entry.
  static const Route* kRoutes[kStages][4] = {
      {&k11, &k12, &k12, &k12}, {&k21, &k22, &k23, &k23}, {&k31, &k32, &k33, &k34}};
  const int s = Held(stage, 1, kStages);
  return *kRoutes[s - 1][Held(guard, 1, Guards(s)) - 1];
}

int mg_throughguards::GridSteps(double x0, double y0, double x1, double y1) {
  // Adds the horizontal and vertical distances, which is the true length just for legs along one
  // axis. Rounding keeps a small error in the coordinates from losing a step.
  return static_cast<int>(std::lround((std::abs(x1 - x0) + std::abs(y1 - y0)) / kStep));
}

// Returns one arrival time per path point plus one for the exit, counted from the start of the
// walk. Stage 1, way 1 has legs of 3, 1, 3 and 2 steps and one more to the exit, so the times are
// 0, 3, 4, 7, 9 and 10 times kGirlStepTime.
std::vector<double> mg_throughguards::WalkTimes(int stage, int way) {
  const std::vector<Point>& q = Path(stage, way);
  std::vector<double> t{0};
  for (size_t i = 1; i < q.size(); ++i)
    t.push_back(t.back() + kGirlStepTime * GridSteps(q[i - 1].x, q[i - 1].y, q[i].x, q[i].y));
  t.push_back(t.back() + kGirlStepTime);
  return t;
}

// Picks the number of the walking picture: 1 for left, 3 for right and 2 for a vertical leg.
// Upward and downward are not told apart, and the vertical legs in the path table all go up.
int mg_throughguards::Direction(const Point& from, const Point& to) {
  if (to.x < from.x) return 1;
  if (to.x > from.x) return 3;
  return 2;
}

// Legs count from 1, so leg 1 runs from points[0] to points[1]. One step is added to the distance:
// a leg of eight steps lasts nine step times. GuardAt uses the same function, which keeps the
// predicted patrol in time with the animated one.
double mg_throughguards::LegTime(const Route& r, int leg) {
  const RoutePoint& a = r.points[static_cast<size_t>(leg - 1)];
  const RoutePoint& b = r.points[static_cast<size_t>(leg)];
  return kGuardStepTime * (GridSteps(a.x, a.y, b.x, b.y) + 1);
}

// Accepts a skip flag of 0 or 1 and a one-element state from 1 to kStages + 1. The passing mark is
// not looked at here; Load deals with it.
bool mg_throughguards::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  return s.is_array() && s.size() == 1 && rt::ReadInt(s[0], 1, kStages + 1).has_value();
}

// A missing or unreadable number counts as stage 1 and one out of range is clamped, so callers
// have to allow for kStages + 1 but for nothing beyond it.
int mg_throughguards::StageNow() { return Held(static_cast<int>(rt::Num(State_()[0], 1)), 1, kStages + 1); }

void mg_throughguards::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = rt::Value::array({1});
  rec.erase(kPassing);
}

void mg_throughguards::Load() {
  chapter_minigame::Load();
  rt::Value& rec = Rec();
  if (!rec.contains(kPassing)) return;
  // The game closed while the girl walked a way that reaches the exit: the stage is passed.
  const bool passing = rt::ReadInt(rec[kPassing]) == 1;
  // The mark is erased before it is judged, so it can pass one stage at most, even when the checks
  // below turn it down. A mark found on stage 2 makes the state 3; on the last stage it makes the
  // state won, and Open then runs the win.
  rec.erase(kPassing);
  if (!passing || Replay() || StageNow() > kStages) return;
  R().trace().Line("[ mg_throughguards ] Load: the walk under way at the closing passes stage " +
                   std::to_string(StageNow()));
  State_()[0] = StageNow() + 1;
}

// Asking for the mark in a replay erases it instead, so a replay does not leave one behind.
void mg_throughguards::SetPassing(bool on) {
  rt::Value& rec = Rec();
  if (on && !Replay()) rec[kPassing] = 1;
  else rec.erase(kPassing);
}

// ------------------------------------------------------------------------------ life

mg_throughguards::mg_throughguards() : chapter_minigame({kRoom, kElement, kHome, kEnv, kExitSender, "stage"}) {}

void mg_throughguards::Bind(rt::Bindings& b) {
  b.Add("AnimWay", &mg_throughguards::OnAnimWay);
  b.Add("StopAnimWay", &mg_throughguards::OnStopAnimWay);
  b.Add("ChoseWay", &mg_throughguards::OnChoseWay);
}

// Reads the path number from the data of the object under the pointer. Zero stands for a missing
// or out-of-range number, and the three handlers below then do nothing.
int mg_throughguards::Arg(const rt::Pointer& p) const {
  const auto v = rt::ReadInt(O(p.object).Data("way"), 1, 3);
  if (!v) {
    R().trace().Line("[ mg_throughguards ] '" + p.object + "' gives no path");
    return 0;
  }
  return *v;
}
void mg_throughguards::OnAnimWay(const rt::Pointer& p) {
  if (int w = Arg(p)) AnimWay(w);
}
void mg_throughguards::OnStopAnimWay(const rt::Pointer& p) {
  if (int w = Arg(p)) StopAnimWay(w);
}
void mg_throughguards::OnChoseWay(const rt::Pointer& p) {
  if (int w = Arg(p)) ChoseWay(w);
}

void mg_throughguards::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  started_ = false;
  // Each entry is the number of the picture a guard now shows, and also selects the sight zone
  // GirlCheck tests. It has to agree with what is on screen, so places that put the pictures back
  // to the first also refill it with 1.
  guards_.fill(1);
  walking_ = catching_ = changing_ = resetting_ = busy_ = false;
  game().hint[kElement] = hint_record{"win", kHome, kRoom, kHomeGate, "", "", ""};
  // The town house is built apart: each of its objects is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        if (sc.Exists(kNextGate)) O(kNextGate).SetActive(true).SetVisible(true).SetInput(true);
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->Port().GrmEventLightOn(std::string(kNextGate) + "_focus");
                        if (sc.Exists(kHomeGate)) sc.Delete(kHomeGate);
                      }),
                      kHome);
}

void mg_throughguards::PreOpen() {
  Enter();
  // The last stage has its own ambience. ChangeStage starts it when the stage is reached in play;
  // this covers entering the room with that stage, or the win, already saved.
  if (StageNow() >= kStages) cmn().PlayAudio("env", kDogsEnv);
  DrawScene();
}

void mg_throughguards::Open() {
  if (Replay()) return ShowReplayButtons();
  if (cmn().IsEventDone(kElement)) {
    // A won way is passed straight through.
    cmn().Lock(0);
    cmn().GotoRoom(kNext);
    return;
  }
  if (busy_) return;
  cmn().MiniGameShow();
  // Catches a record whose stage is won while the event is not yet done, as after Load has passed
  // the last stage. Win sets busy_, which the next test relies on.
  CheckWin(false);
  // A stage entered won has gone on at once; its time is no longer counted.
  if (!busy_) cmn().StartTimePassing(kRoom);
}

void mg_throughguards::PreClose() {
  const bool unsolved = !busy_ && !cmn().IsEventDone(kElement);
  Leave(unsolved);
  // A walk cut short by leaving ends at the start: nothing of it runs on in a closed room, and
  // the lock it took goes with it.
  if (walking_ || catching_) {
    StopWalk();
    GirlHome(Held(StageNow(), 1, kStages));
    // Leaving in the middle of a catch can find her half faded, so the fade is stopped and she is
    // made fully visible for the next visit.
    O(kGirl).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    walking_ = catching_ = false;
    // Leaving the room gives the walk up, even one that would have reached the exit; just a game
    // closed during the walk keeps the mark.
    SetPassing(false);
    cmn().Lock(0);
  }
  if (!Replay()) return;
  // The next replay draws from scratch.
  for (int st = 1; st <= kStages; ++st) StopGuards(st);
  for (int st = 1; st <= Held(StageNow(), 1, kStages); ++st) GuardPicturesToFirst(st);
  guards_.fill(1);
  started_ = false;
}

// ------------------------------------------------------------------------------ helpers

void mg_throughguards::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_throughguards::Fade(const std::string& obj, double from, double to, double time, rt::Callback then) {
  // The object jumps to the first value at once, whatever its alpha was. An empty follow-up is
  // passed on as an empty callback, not wrapped, so that nothing tries to call an empty function.
  O(obj).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}}, then ? Safe(std::move(then)) : rt::Callback{});
}

// All waits share one timer object, so a second wait must not begin until the first has ended;
// Reset nests its two for this reason.
void mg_throughguards::After(double seconds, rt::Callback then) {
  O(kTimer).OnEnd(Safe(std::move(then))).TimerStart(seconds);
}

// ------------------------------------------------------------------------------ drawing

void mg_throughguards::DrawScene() {
  const int s = StageNow();
  if (Replay()) {
    O(Stage(2)).SetAlpha(0);
    O(Stage(3)).SetAlpha(0);
  }
  // started_ stays set between visits, so coming back to the room does not restart the patrols or
  // move the girl. Code that wants a fresh stage clears it before calling DrawScene.
  if (!started_ && s <= kStages) {
    // These three objects are shared by the stages and are moved to the layer of the current one.
    for (const std::string& child : {std::string(kWaysAnim), std::string(kGirl), std::string(kWays)})
      O(child).Attach(Stage(s));
    O(Stage(s)).SetAlpha(1);
    // Just the later layers are hidden; those of earlier stages keep the alpha they have.
    for (int st = s + 1; st <= kStages; ++st) O(Stage(st)).SetAlpha(0);
    GirlHome(s);
    O(kGirl).SetAlpha(1);
    for (int i = 1; i <= 3; ++i) {
      O(WayAnim(i)).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetFrame(0);
      R().clock().StopSequence(WayAnim(i));
    }
    for (int n = 1; n <= Guards(s); ++n) AnimGuards(s, n, 1, true);
  } else if (!started_) {
    O(Stage(kStages)).SetAlpha(1);
    O(kGirl).SetAlpha(0);
    cmn().Lock(1);
  }
  started_ = true;
}

// The girl standing at the stage's start, a child of its layer.
void mg_throughguards::GirlHome(int stage) {
  const Point p = Start(stage);
  // Attaching her to the stage layer also takes her out of the crop layer, where a walk may have
  // left her. The position follows because it is set within the new parent.
  O(kGirl).Attach(Stage(stage)).SetPos(p.x, p.y).SetZ(kGirlZ);
  O(kGirlStand).SetAlpha(1);
  R().clock().PlaySequence(kGirlStand, "", true);
  for (int d = 1; d <= 3; ++d) {
    O(GirlWalk(d)).SetAlpha(0);
    R().clock().StopSequence(GirlWalk(d));
  }
}

// Starts one leg of a patrol, and the end of its move starts the next, so the chain runs until the
// stage check stops it. With first set, the picture shown before is not hidden, so the caller must
// have brought the pictures back to number 1, the state of leg 1 in the routes.
void mg_throughguards::AnimGuards(int stage, int guard, int leg, bool first) {
  // A patrol ends with its stage.
  if (StageNow() > kStages || StageNow() != stage) return;
  const Route& r = GuardRoute(stage, guard);
  const int legs = static_cast<int>(r.points.size()) - 1;
  // A route of five points has four legs, so leg 5 becomes leg 1 again.
  if (leg > legs) leg = 1;
  const int state = r.states[static_cast<size_t>(leg - 1)];
  int& shown = guards_[static_cast<size_t>(guard - 1)];
  if (!first) {
    O(GuardPicture(stage, guard, shown)).SetAlpha(0);
    R().clock().StopSequence(GuardPicture(stage, guard, shown));
  }
  shown = state;
  // The leg and its start time let GuardAt work out where this guard will be later without
  // touching the animation.
  legs_[static_cast<size_t>(guard - 1)] = leg;
  leg_start_[static_cast<size_t>(guard - 1)] = R().clock().LevelNow();
  O(GuardPicture(stage, guard, state)).SetAlpha(1);
  R().clock().PlaySequence(GuardPicture(stage, guard, state), "", true);
  const RoutePoint& a = r.points[static_cast<size_t>(leg - 1)];
  const RoutePoint& b = r.points[static_cast<size_t>(leg)];
  if (a.z >= 0) O(Guard(stage, guard)).SetZ(a.z);
  O(Guard(stage, guard))
      .Animate(rt::Prop::Pos, {{0, 0, {a.x, a.y}}, {LegTime(r, leg), 0, {b.x, b.y}}},
               Safe([this, stage, guard, leg] { AnimGuards(stage, guard, leg + 1, false); }));
}

void mg_throughguards::StopGuards(int stage) {
  for (int n = 1; n <= Guards(stage); ++n) O(Guard(stage, n)).StopAnim(rt::Prop::Pos);
}

// Every guard of the stage shows its first picture.
void mg_throughguards::GuardPicturesToFirst(int stage) {
  for (int n = 1; n <= Guards(stage); ++n) {
    const Route& r = GuardRoute(stage, n);
    for (int k = 1; k <= r.pictures; ++k) {
      O(GuardPicture(stage, n, k)).SetAlpha(k == 1 ? 1 : 0);
      if (k == 1) R().clock().PlaySequence(GuardPicture(stage, n, k), "", true);
      else R().clock().StopSequence(GuardPicture(stage, n, k));
    }
  }
}

// ------------------------------------------------------------------------------ the paths

void mg_throughguards::AnimWay(int num) {
  if (Common()) Common()->SetCursor("CURSOR_HAND");
  const std::string anm = WayAnim(num);
  // The pointer may return while StopAnimWay is still fading this path out, so the fade is stopped
  // before the path is shown again.
  O(anm).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetFrame(0);
  R().clock().PlaySequence(anm, WaySequence(Held(StageNow(), 1, kStages), num), true);
}

void mg_throughguards::StopAnimWay(int num) {
  if (Common()) Common()->SetCursor("CURSOR_DEFAULT");
  const std::string anm = WayAnim(num);
  R().clock().StopSequence(anm);
  Fade(anm, 1, 0, 0.2);
}

void mg_throughguards::ChoseWay(int num) {
  // One walk at a time, and none once the way is won or while the scene changes.
  if (Busy() || StageNow() > kStages || cmn().IsEventDone(kElement)) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", kChooseWay);
  // Stage, way and times are fixed here for the whole walk, and GirlMove, WalkPasses and the
  // timers read them, so they are set before any of those run.
  walk_stage_ = StageNow();
  walk_way_ = num;
  walk_times_ = WalkTimes(walk_stage_, num);
  walking_ = true;
  GirlMove();
  // WalkPasses takes her present rectangle as the one at the path's first point, so it comes after
  // GirlMove has given her that point. The mark is set before GirlCheck because that check can end
  // in Caught at once, which clears it.
  SetPassing(WalkPasses());
  GirlCheck();
}

// Gives guard n's place and picture state at clock time t by running forward from the leg recorded
// by AnimGuards. With four legs of 2 seconds and leg 3 begun at 10, t = 15 passes leg 4 at 12 and
// enters leg 1 at 14, halfway along it. The time must not lie before the recorded start, since the
// loop only goes forward.
rt::Vec2 mg_throughguards::GuardAt(int n, double t, int* state) const {
  const Route& r = GuardRoute(walk_stage_, n);
  const int legs = static_cast<int>(r.points.size()) - 1;
  int leg = std::clamp(legs_[static_cast<size_t>(n - 1)], 1, legs);
  double start = leg_start_[static_cast<size_t>(n - 1)];
  while (t > start + LegTime(r, leg)) {
    start += LegTime(r, leg);
    leg = leg % legs + 1;
  }
  *state = r.states[static_cast<size_t>(leg - 1)];
  const RoutePoint& a = r.points[static_cast<size_t>(leg - 1)];
  const RoutePoint& b = r.points[static_cast<size_t>(leg)];
  const double f = std::clamp((t - start) / LegTime(r, leg), 0.0, 1.0);
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// Plays the chosen walk ahead in one go and tells whether no sight zone meets the girl up to the
// exit. The answer only decides the saved mark; the live walk is still judged by GirlCheck.
bool mg_throughguards::WalkPasses() {
  rt::Scene& sc = R().scene();
  const int s = walk_stage_;
  const std::vector<Point>& q = Path(s, walk_way_);
  if (!sc.Exists(kGirl) || q.empty()) return false;
  // The girl and the sight zones keep their shapes; they only move with her and their guard.
  const rt::Rect girl = sc.WorldRect(kGirl);
  const double now = R().clock().LevelNow();
  struct Sight {
    rt::Vec2 at;                    // the guard now
    std::array<rt::Rect, 5> zones;  // by picture state
  };
  std::vector<Sight> sights;
  for (int n = 1; n <= Guards(s); ++n) {
    Sight g;
    int state = 0;
    g.at = GuardAt(n, now, &state);
    // Zones are measured for the four picture states, not just the one now shown, because a guard
    // may turn during the walk. Index 0 stays unused.
    for (int k = 1; k < static_cast<int>(g.zones.size()); ++k)
      if (sc.Exists(SightZone(s, n, k))) g.zones[static_cast<size_t>(k)] = sc.WorldRect(SightZone(s, n, k));
    sights.push_back(g);
  }
  std::vector<rt::Vec2> keys;
  for (const Point& p : q) keys.push_back({p.x, p.y});
  // The exit makes the list as long as walk_times_, so both can be read with the same index.
  keys.push_back({Exit().x, Exit().y});
  const double end = walk_times_.back();
  // Capping the step at the end makes the arrival at the exit a tested moment too, after which the
  // loop returns true.
  for (double tau = 0;; tau = std::min(end, tau + kLookStep)) {
    size_t i = 0;
    while (i + 2 < keys.size() && tau >= walk_times_[i + 1]) ++i;
    // Finds her place within the current leg. On stage 1, way 1, a time of 3.5 girl steps falls
    // between the arrivals at 3 and 4, so she is halfway from the second point to the third.
    const double span = walk_times_[i + 1] - walk_times_[i];
    const double f = span > 0 ? std::clamp((tau - walk_times_[i]) / span, 0.0, 1.0) : 1;
    rt::Rect her = girl;
    her.x += keys[i].x + (keys[i + 1].x - keys[i].x) * f - keys[0].x;
    her.y += keys[i].y + (keys[i + 1].y - keys[i].y) * f - keys[0].y;
    for (int n = 1; n <= Guards(s); ++n) {
      const Sight& g = sights[static_cast<size_t>(n - 1)];
      int state = 0;
      const rt::Vec2 at = GuardAt(n, now + tau, &state);
      if (state < 1 || state >= static_cast<int>(g.zones.size())) continue;
      rt::Rect zone = g.zones[static_cast<size_t>(state)];
      // The zone was measured with the guard at g.at, so moving it by the guard's change of place
      // gives its rectangle at the later time.
      zone.x += at.x - g.at.x;
      zone.y += at.y - g.at.y;
      if (her.Intersects(zone)) return false;
    }
    if (tau >= end) return true;
  }
}

// Starts one move through the whole path, whose end at the exit calls CheckWin. The move knows
// nothing of pictures or layers; a separate timer calls GirlNextPoint at each corner for those,
// with both taking their times from walk_times_.
void mg_throughguards::GirlMove() {
  const std::vector<Point>& q = Path(walk_stage_, walk_way_);
  std::vector<rt::Key> keys;
  for (size_t i = 0; i < q.size(); ++i) keys.push_back({walk_times_[i], 0, {q[i].x, q[i].y}});
  keys.push_back({walk_times_.back(), 0, {Exit().x, Exit().y}});
  O(kGirl).Animate(rt::Prop::Pos, std::move(keys), Safe([this] { CheckWin(true); }));
  O(kGirlStand).SetAlpha(0);
  R().clock().StopSequence(kGirlStand);
  const std::string first = GirlWalk(Direction(q[0], q[1]));
  O(first).SetAlpha(1);
  R().clock().PlaySequence(first, "", true);
  walk_point_ = 1;
  O(kTimerWay).OnEnd(Safe([this] { GirlNextPoint(); })).TimerStart(walk_times_[1]);
}

// The girl at point walk_point_: under the crop layer from a marked point on, and the picture of
// the leg that starts there.
void mg_throughguards::GirlNextPoint() {
  if (!walking_) return;
  const std::vector<Point>& q = Path(walk_stage_, walk_way_);
  const size_t p = walk_point_;
  if (p >= q.size()) return;
  if (q[p].crop) O(kGirl).Attach(Crop(walk_stage_)).SetZ(kCropZ);
  const Point exit = Exit();
  const int ended = Direction(q[p - 1], q[p]);
  const int next = p + 1 < q.size() ? Direction(q[p], q[p + 1]) : Direction(q[p], exit);
  // The old picture is hidden before the new one is shown, because both can be the same when two
  // legs run in one direction; the other way round she would vanish.
  O(GirlWalk(ended)).SetAlpha(0);
  R().clock().StopSequence(GirlWalk(ended));
  O(GirlWalk(next)).SetAlpha(1);
  R().clock().PlaySequence(GirlWalk(next), "", true);
  ++walk_point_;
  // The timer gets the time between two corners, not the time since the start. After the last path
  // point it is not started again, and the move alone brings her to the exit.
  if (walk_point_ < q.size()) O(kTimerWay).TimerStart(walk_times_[walk_point_] - walk_times_[p]);
}

void mg_throughguards::GirlCheck() {
  if (!walking_) return;
  // The next check is set up before the guards are tested; when one of them sees her, Caught stops
  // this timer through StopWalk.
  O(kTimerCheck).OnEnd(Safe([this] { GirlCheck(); })).TimerStart(kCheckTime);
  const int s = walk_stage_;
  for (int n = 1; n <= Guards(s); ++n) {
    const std::string zone = SightZone(s, n, guards_[static_cast<size_t>(n - 1)]);
    if (R().scene().Overlap(kGirl, zone)) return Caught();
  }
}

// The walk's timers and move stop; no trigger of them runs.
void mg_throughguards::StopWalk() {
  for (const char* t : {kTimerCheck, kTimerWay}) O(t).TimerStop().OnEnd({});
  O(kGirl).StopAnim(rt::Prop::Pos);
}

// Ends the walk without changing the stage, so the player tries the same stage again. The lock
// taken by ChoseWay is held until she has faded back in, and catching_ tells PreClose that this is
// still running. The guards go on with their patrols meanwhile.
void mg_throughguards::Caught() {
  StopWalk();
  walking_ = false;
  SetPassing(false);
  catching_ = true;
  R().sound().Stop(kChooseWay, 0.5);
  Sound("aud_catch");
  const int s = walk_stage_;
  Fade(kGirl, 1, 0, 0.5, [this, s] {
    GirlHome(s);
    Fade(kGirl, 0, 1, 0.5, [this] {
      catching_ = false;
      cmn().Lock(0);
    });
  });
}

// ------------------------------------------------------------------------------ stages and the win

void mg_throughguards::CheckWin(bool ingame) {
  // Called with false when the room opens, to pick up a stage number already won, and with true
  // when the girl's move ends at the exit.
  O(kTimerCheck).TimerStop().OnEnd({});
  if (!ingame) {
    if (StageNow() > kStages && !busy_) Win();
    return;
  }
  if (!walking_) return;
  walking_ = false;
  O(kTimerWay).TimerStop().OnEnd({});
  // Finishing stage 1 gives 2; finishing the last gives kStages + 1, which goes to Win and not to
  // another stage. The lock from ChoseWay is still held and is released by ChangeStage or WinEnd.
  const int s = Held(StageNow(), 1, kStages) + 1;
  State_()[0] = s;
  SetPassing(false);
  if (s > kStages) return Win();
  ChangeStage(s);
}

void mg_throughguards::ChangeStage(int s) {
  changing_ = true;
  StopGuards(s - 1);
  // The new stage is drawn once the screen is black, so the swap of layers and the girl's return
  // to the start are not seen.
  Fade(kBlack, 0, 1, 0.5, [this, s] {
    guards_.fill(1);
    started_ = false;
    DrawScene();
    if (s == kStages) cmn().PlayAudio("env", kDogsEnv);
    Fade(kBlack, 1, 0, 0.5, [this] {
      changing_ = false;
      cmn().Lock(0);
    });
  });
}

void mg_throughguards::Win() {
  // A second call while the win is under way, or after the story win, does nothing.
  if (busy_) return;
  busy_ = true;
  if (Replay()) {
    if (auto* extra = Mod<rm_extra>("rm_extra")) extra->MiniGameHide();
  } else {
    cmn().MiniGameHide();
    cmn().EndTimePassing(kRoom);
  }
  WinEnd();
}

void mg_throughguards::WinEnd() {
  cmn().Lock(0);
  if (WinDone()) cmn().GotoRoom(kNext);
  else ShowReplayResult();
  cmn().PlayAudio("snd", kWinSound);
  // A replay is drawn anew next time; the story's way is won for good.
  if (Replay()) busy_ = false;
}

// ------------------------------------------------------------------------------ reset and skip

void mg_throughguards::Reset() {
  if (Busy() || cmn().IsEventDone(kElement)) return;
  const int old = StageNow();
  if (old > kStages) return;
  resetting_ = true;
  cmn().Lock(1);
  if (old >= 2) {
    // The record goes back to stage 1 before the fade begins. Patrol legs of the old stage that
    // end during the fade therefore find another stage number in AnimGuards and are not continued.
    StartConditions();
    Fade(kBlack, 0, 1, 0.5, [this, old] {
      StopGuards(old);
      // Stages up to the old one may have been played and left with other pictures showing, so
      // they are all put back.
      for (int st = 1; st <= old; ++st) GuardPicturesToFirst(st);
      guards_.fill(1);
      started_ = false;
      DrawScene();
      Fade(kBlack, 1, 0, 0.5, [this] {
        resetting_ = false;
        cmn().Lock(0);
      });
    });
    return;
  }
  // On stage 1 the record already holds the starting state, so just the scene is restarted: the
  // guards fade out, are put back while unseen and fade in again, 0.6 seconds in all under the
  // lock.
  StopGuards(1);
  StopWalk();
  for (int n = 1; n <= Guards(1); ++n) Fade(Guard(1, n), 1, 0, 0.3);
  After(0.3, [this] {
    GuardPicturesToFirst(1);
    for (int n = 1; n <= Guards(1); ++n) Fade(Guard(1, n), 0, 1, 0.3);
    guards_.fill(1);
    started_ = false;
    DrawScene();
    // The same timer again, from its own trigger.
    After(0.3, [this] {
      resetting_ = false;
      cmn().Lock(0);
    });
  });
}

void mg_throughguards::Skip() {
  // A skip waits for what runs under the lock: nothing of a walk or a change runs after the win.
  if (Busy() || cmn().IsEventDone(kElement) || Replay()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  rt::Value& rec = Rec();
  rec["skip"] = 1;
  // The state is written as won before Win runs. Patrols still moving end by themselves, since
  // AnimGuards starts no new leg once the stage is past kStages.
  rec["state"] = rt::Value::array({kStages + 1});
  Win();
}

}  // namespace game
