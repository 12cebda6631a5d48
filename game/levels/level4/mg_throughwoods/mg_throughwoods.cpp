/*
 * Runs a route puzzle in two phases, planning and walking. A choice click goes through SetNod and
 * two fades to CheckStart, which enables the start button when the route ends on the goal, or
 * wipes a route that has used up its points. StartMovement then plays the route: MoveWheel
 * animates one step and Arrived begins the next, while the CheckObstacles timer runs alongside;
 * both can end in Die, and the last arrival ends in Win. The saved state is an array of four,
 * [point count, route, number of walks, points of the last walk], from which DrawScene rebuilds
 * the picture. The phase flags behind Busy() keep new actions out while one runs, so whatever cuts
 * an animation short must also clear the flag its callback would have cleared.
 */
#include "game/levels/level4/mg_throughwoods/mg_throughwoods.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kPictures = "assets/levels/level4/mg_throughwoods/";
constexpr const char* kChooseSound = "assets/levels/level4/mg_throughwoods/audio/aud_clk_chooseway";
constexpr const char* kResetSound = "assets/levels/level3/mg_makepotion/audio/aud_resetmg";
constexpr const char* kWinSound = "assets/levels/level2/mg_ondoor/audio/aud_win_mg_fx";
constexpr const char* kExitSender = "throughwoods_nearvillage";
// The letters skip L, so column 10 is K and column 11 is M. Point {3, 9} reads as D9 and {9, 2} as
// J2.
constexpr const char* kColumns = "BCDEFGHIJKM";
constexpr double kXPos[] = {216, 284, 353, 421, 490, 560, 628, 696, 764, 832, 900};
constexpr double kYPos[] = {56, 125, 194, 262, 330, 399, 468, 536, 605};
// The deadly points of each row, by column letter.
constexpr const char* kDeath[] = {"CJK", "BCDK", "BCD", "BC", "EFHIJKM", "BDEFHIJKM", "HI", "BCGHI", "HI"};

using P = mg_throughwoods::Point;

// One bear's beat along x: the end points in screen pixels, the seconds taken per pixel, and the
// horizontal scale on the way out, negated on the way back so that the picture turns round.
struct BearPatrol {
  double from, to, speed, scale;
};
// The first bear needs 215 * 0.04 = 8.6 s for one leg, the second 343 * 0.03 = 10.29 s, so the two
// drift out of step with each other during a walk.
constexpr BearPatrol kBears[] = {{507, 292, 0.04, 1}, {412, 755, 0.03, -1}};

// Points are saved column first, then row; ReadPoint relies on the same order.
rt::Value ToValue(P p) { return rt::Value::array({p.c, p.r}); }
}  // namespace

// ------------------------------------------------------------------------------ the grid

int mg_throughwoods::Columns(int row) { return row <= 6 ? 11 : 8; }

// Tests the row before the column limit, since the lower three rows are shorter: {9, 6} is on the
// grid, {9, 7} is not. The lookups below index their tables with c - 1 and r - 1 and depend on
// this check.
bool mg_throughwoods::OnGrid(Point p) { return p.r >= 1 && p.r <= kRows && p.c >= 1 && p.c <= Columns(p.r); }

// Looks up the point's column letter in the string of its row. For {2, 1} the letter is C and row
// 1 holds "CJK", so it is deadly; a point off the grid counts as not deadly.
bool mg_throughwoods::Deadly(Point p) {
  if (!OnGrid(p)) return false;
  const std::string row = kDeath[p.r - 1];
  return row.find(kColumns[p.c - 1]) != std::string::npos;
}

// Off the grid the result is {0, 0}, which is a real screen position and not an error mark, so
// callers have to pass grid points.
mg_throughwoods::Pixel mg_throughwoods::Screen(Point p) {
  if (!OnGrid(p)) return {};
  return {kXPos[p.c - 1], kYPos[p.r - 1]};
}

std::string mg_throughwoods::Name(Point p) {
  if (!OnGrid(p)) return "";
  return std::string(1, kColumns[p.c - 1]) + std::to_string(p.r);
}

// Directions are numbered like a keypad read from the top left: 1 is up and left, 2 is up, 6 is
// right, 9 is down and right. For 6 this gives 5 % 3 - 1 = 1 column and 5 / 3 - 1 = 0 rows. A
// number out of range gives no step, the same as 5.
mg_throughwoods::Point mg_throughwoods::Offset(int d) {
  if (d < 1 || d > 9) return {0, 0};
  return {(d - 1) % 3 - 1, (d - 1) / 3 - 1};
}

std::optional<int> mg_throughwoods::Direction(Point a, Point b) {
  const int dc = b.c - a.c, dr = b.r - a.r;
  if (dc < -1 || dc > 1 || dr < -1 || dr > 1 || (dc == 0 && dr == 0)) return std::nullopt;
  // The inverse of Offset: a step of one column right in the same row gives (0 + 1) * 3 + (1 + 1)
  // + 1 = 6.
  return (dr + 1) * 3 + (dc + 1) + 1;
}

// The table is indexed by direction - 1, so its order must follow the numbering of Offset.
// Diagonals use the longer picture "way_2" and the straight steps "way"; the fifth entry keeps the
// index aligned, as Direction never yields 5.
const mg_throughwoods::Trail& mg_throughwoods::TrailOf(int d) {
  static const Trail kTrails[9] = {
      {"way_2", 52, -2.36, 'y', 0, -68, -68}, {"way", 37, 3.14, 'y', 0, -68, -34}, {"way_2", 52, 2.36, 'y', 0, -68, 0},
      {"way", 37, -1.57, 'x', 0, -68, -34},   {"way", 37, 0, 'y', 0, 0, 0},        {"way", 37, 1.57, 'x', -68, 0, -34},
      {"way_2", 52, -0.79, 'y', -68, 0, -68}, {"way", 37, 0, 'y', -68, 0, -34},    {"way_2", 52, 0.79, 'y', -68, 0, 0}};
  return kTrails[std::clamp(d, 1, 9) - 1];
}

// Time follows the pixel distance, so the hero keeps one pace in all directions: D9 to D8 is 69 px
// and takes 1.38 s, while the diagonal D9 to E8 is about 97 px and takes about 1.95 s.
double mg_throughwoods::StepTime(Point a, Point b) {
  const Pixel pa = Screen(a), pb = Screen(b);
  return kSpeed * std::hypot(pb.x - pa.x, pb.y - pa.y);
}

std::optional<mg_throughwoods::Point> mg_throughwoods::ReadPoint(const rt::Value& v) {
  if (!v.is_array() || v.size() != 2) return std::nullopt;
  // The range here is that of the widest row; OnGrid then turns away columns 9 to 11 in the short
  // rows.
  const auto c = rt::ReadInt(v[0], 1, 11), r = rt::ReadInt(v[1], 1, kRows);
  if (!c || !r || !OnGrid({*c, *r})) return std::nullopt;
  return Point{*c, *r};
}

// Checks shape before content, so that the indexing below it never meets a missing element. The
// result also decides Playable, which makes this the place to extend when the layout of the state
// changes.
bool mg_throughwoods::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != 4) return false;
  // The stored count has to agree with the length of the route; SetRoute writes both together for
  // this reason.
  const auto n = rt::ReadInt(s[0], 1, kMaxSaved);
  if (!n || !s[1].is_array() || static_cast<int>(s[1].size()) != *n) return false;
  std::vector<Point> route;
  for (const rt::Value& v : s[1]) {
    const auto p = ReadPoint(v);
    // A route runs from the start by neighbouring steps and never meets itself.
    if (!p || std::find(route.begin(), route.end(), *p) != route.end()) return false;
    // The first point must be the start and each later one a neighbour of the point before it. D9,
    // D8, E7 passes; D9, D7 fails because Direction finds no single step.
    if (route.empty() ? !(*p == kStartPoint) : !Direction(route.back(), *p)) return false;
    route.push_back(*p);
  }
  if (!rt::ReadInt(s[2], 0, INT_MAX)) return false;
  if (!s[3].is_array() || s[3].size() > static_cast<size_t>(kMarkers)) return false;
  for (const rt::Value& v : s[3])
    if (!ReadPoint(v)) return false;
  return true;
}

// ------------------------------------------------------------------------------ the saved state

void mg_throughwoods::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = rt::Value::array({1, rt::Value::array({ToValue(kStartPoint)}), 0, rt::Value::array()});
}

// Leaves out entries that cannot be read and falls back to the start alone, so the result is never
// empty and callers may use back() without a test.
std::vector<mg_throughwoods::Point> mg_throughwoods::Route() {
  std::vector<Point> out;
  const rt::Value& s = State_();
  if (s.is_array() && s.size() == 4 && s[1].is_array())
    for (const rt::Value& v : s[1])
      if (auto p = ReadPoint(v)) out.push_back(*p);
  if (out.empty()) out.push_back(kStartPoint);
  return out;
}

// Capped at the number of marker objects, so that DrawScene can index markers by position in this
// list.
std::vector<mg_throughwoods::Point> mg_throughwoods::WalkRecord() {
  std::vector<Point> out;
  const rt::Value& s = State_();
  if (s.is_array() && s.size() == 4 && s[3].is_array())
    for (const rt::Value& v : s[3])
      if (auto p = ReadPoint(v); p && out.size() < static_cast<size_t>(kMarkers)) out.push_back(*p);
  return out;
}

int mg_throughwoods::Walks() {
  const rt::Value& s = State_();
  return s.is_array() && s.size() == 4 ? rt::ReadInt(s[2], 0, INT_MAX).value_or(0) : 0;
}

// Replaces count and route and leaves the walk count and the marks of the last walk as they are;
// that is why the marks of a failed walk outlive the wiped route.
void mg_throughwoods::SetRoute(const std::vector<Point>& route) {
  rt::Value& s = State_();
  rt::Value list = rt::Value::array();
  for (const Point& p : route) list.push_back(ToValue(p));
  s[0] = static_cast<int>(route.size());
  s[1] = std::move(list);
}

// ------------------------------------------------------------------------------ life

mg_throughwoods::mg_throughwoods() : chapter_minigame({kRoom, kElement, kHome, kEnv, kExitSender, "route"}) {}

// Reads the direction from the clicked object's own data. Zero stands for "none", which the
// handlers test before they call on; 5 is refused because it is the centre and no step.
int mg_throughwoods::Arg(const rt::Pointer& p, const char* key) const {
  const auto v = rt::ReadInt(O(p.object).Data(key), 1, 9);
  if (!v || *v == 5) {
    R().trace().Line("[ mg_throughwoods ] '" + p.object + "' gives no direction");
    return 0;
  }
  return *v;
}

void mg_throughwoods::Bind(rt::Bindings& b) {
  b.Add("SetNod", &mg_throughwoods::OnSetNod);
  b.Add("FocusNodIn", &mg_throughwoods::OnFocusNodIn);
  b.Add("FocusNodOut", &mg_throughwoods::OnFocusNodOut);
  b.Add("StartMovement", &mg_throughwoods::StartMovement);
  b.Add("FocusStartIn", &mg_throughwoods::OnFocusStartIn);
  b.Add("FocusStartOut", &mg_throughwoods::OnFocusStartOut);
}

void mg_throughwoods::OnSetNod(const rt::Pointer& p) {
  if (int d = Arg(p, "nod")) SetNod(d);
}
void mg_throughwoods::OnFocusNodIn(const rt::Pointer& p) {
  if (int d = Arg(p, "nod")) FocusNod(d, 1);
}
void mg_throughwoods::OnFocusNodOut(const rt::Pointer& p) {
  if (int d = Arg(p, "nod")) FocusNod(d, 0);
}

// Clears the run state and registers two reactions to the solved element, one for this room and
// one for the room before it. Both test IsEventDone first and do nothing while the puzzle is
// unsolved.
void mg_throughwoods::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  progress_ = stepping_ = walking_ = dying_ = resetting_ = winning_ = false;
  way_lines_ = {};
  cur_way_ = 0;
  game().hint[kElement] = hint_record{"win", kHome, kRoom, kHomeGate, "", "", ""};
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        O(kChoose).SetAlpha(0).SetInput(false);
                        O(kWinPicture).SetAlpha(1);
                        const Pixel g = Screen(kGoal);
                        O(kHero).SetPos(g.x, g.y);
                      }),
                      kRoom);
  // The place before the village is built apart: each of its objects is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        if (sc.Exists(kSourceGate)) O(kSourceGate).SetVisible(true).SetInput(true).SetAlpha(1);
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->Port().GrmEventLightOn(std::string(kSourceGate) + "_focus");
                        // The gate to this puzzle goes once it is solved, and the gate to the
                        // source, shown above, takes over.
                        if (sc.Exists(kHomeGate)) sc.Delete(kHomeGate);
                      }),
                      kHome);
}

void mg_throughwoods::PreOpen() {
  Enter();
  if (cmn().IsEventDone(kElement)) return;
  // A route saved one step past its last (the game closed before the goal test ran) is
  // discarded as that test would.
  const std::vector<Point> route = Route();
  // Twenty-three points are the start and 22 steps, as many as there are labels and trail
  // segments. A route of that length is kept only if its last point is the goal.
  if (static_cast<int>(route.size()) >= kMaxWay && !(route.back() == kGoal)) SetRoute({kStartPoint});
  DrawScene();
  // A route that ends at the goal can be walked, also after a reload.
  const bool ready = Route().back() == kGoal;
  StartButton(ready);
  O(kStartOn).SetAlpha(ready ? 1 : 0);
}

void mg_throughwoods::Open() {
  if (Replay()) return ShowReplayButtons();
  if (cmn().IsEventDone(kElement)) return;
  cmn().MiniGameShow();
  cmn().StartTimePassing(kRoom);
  // A skip whose win did not end before the game closed wins at once.
  if (rt::Num(rt::At(Rec(), "skip")) == 1) {
    const Pixel g = Screen(kGoal);
    O(kHero).SetPos(g.x, g.y);
    Win();
  }
}

void mg_throughwoods::PreClose() {
  // Both this and the lock test below must be read before StopAll, which clears the flags they
  // depend on.
  const bool unsolved = !winning_ && !cmn().IsEventDone(kElement);
  Leave(unsolved);
  // A win cut short is run again from its skip mark or by a new walk; its held pop-ups show.
  if (winning_)
    if (auto* impl = Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  const bool held = Busy();
  // A step whose goal test has not run yet is settled at once.
  if (stepping_) {
    const std::vector<Point> route = Route();
    if (static_cast<int>(route.size()) >= kMaxWay && !(route.back() == kGoal)) SetRoute({kStartPoint});
  }
  StopAll();
  // The callback that would have released the lock was stopped with its animation, so the lock is
  // released here.
  if (held) cmn().Lock(0);
}

// Nothing of a step, reset, walk, death or win runs on in the closed room; the scene is left at
// rest for the next drawing.
void mg_throughwoods::StopAll() {
  // A walk cut short leaves no trail.
  if (walking_)
    for (int k = 1; k <= kSteps; ++k) O(Segment(k)).SetAlpha(0);
  // Comes after the trail loop above because StopWalk clears walking_, which that loop tests.
  StopWalk(0);
  for (int i = 1; i <= 2; ++i) {
    R().clock().StopAll(Bear(i));
    R().clock().StopSequence(BearAnim(i));
    O(BearAnim(i)).SetFrame(0);
  }
  for (const char* name :
       {kHero, kChoose, kNods, kNames, kLines, kWayPoints, kWayWrong, kStartOn, kStartLight, kWinPicture})
    R().clock().StopAll(name);
  for (int k = 1; k <= kSteps; ++k) {
    R().clock().StopAll(Label(k));
    R().clock().StopAll(CrossOut(k));
  }
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= Columns(r); ++c) R().clock().StopAll(Nod({c, r}));
  for (const char* fx : {kStopFx, kWinFx}) {
    R().clock().ParticlesStop(fx);
    O(fx).SetActive(false).SetVisible(false);
  }
  // While unsolved, the hero, the choices and the win picture return to how a fresh plan starts;
  // once solved, the win picture and the hero's place at the goal are left alone.
  if (!cmn().IsEventDone(kElement)) {
    const Pixel s = Screen(kStartPoint);
    O(kHero).SetPos(s.x, s.y).SetAlpha(1);
    O(kChoose).SetAlpha(1);
    O(kWinPicture).SetAlpha(0);
  }
  BearsHome();
  for (int i = 1; i <= 2; ++i) O(Bear(i)).SetAlpha(1);
  progress_ = stepping_ = walking_ = dying_ = resetting_ = winning_ = false;
}

// ------------------------------------------------------------------------------ helpers

void mg_throughwoods::Fade(const std::string& obj, double from, double to, double time, rt::Callback then) {
  // With no such object the callback runs at once, so a chain of fades still reaches its end and
  // releases its flags and lock.
  if (!R().scene().Exists(obj)) {
    if (then) then();
    return;
  }
  O(obj).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}}, then ? Safe(std::move(then)) : rt::Callback{});
}

void mg_throughwoods::StartButton(bool on) { O(kStart).SetInput(on); }

// ------------------------------------------------------------------------------ drawing

void mg_throughwoods::DrawScene() {
  // Works from copies of the saved route and record, so it can be called at any time to bring the
  // scene in line with the state. Running alpha fades are stopped first, as they would otherwise
  // overwrite the values set here.
  const std::vector<Point> route = Route();
  const std::vector<Point> record = WalkRecord();
  const int n = static_cast<int>(route.size());
  const int m = static_cast<int>(record.size());
  for (const char* layer : {kNods, kWayWrong, kLines, kNames}) O(layer).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= Columns(r); ++c) O(Nod({c, r})).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  O(Nod(kStartPoint)).SetAlpha(1);
  for (int k = 1; k <= kSteps; ++k) O(CrossOut(k)).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  for (int k = 1; k < n; ++k) {
    O(Nod(route[static_cast<size_t>(k)])).SetAlpha(1);
    // A route may for a moment hold a 24th point, for which there is neither label nor segment.
    if (k > kSteps) continue;
    SetWay(k);
    O(Label(k)).StopAnim(rt::Prop::Alpha).SetText(Name(route[static_cast<size_t>(k)])).SetAlpha(1);
  }
  // Hides what lies beyond the route: with three points, segments and labels 1 and 2 are in use
  // and 3 to 22 are cleared.
  for (int k = std::max(n, 1); k <= kSteps; ++k) {
    O(Segment(k)).SetAlpha(0);
    O(Label(k)).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetText("");
  }
  // The first entry of the record is the start itself, which gets no mark.
  O(Marker(1)).SetAlpha(0);
  for (int j = 2; j <= kMarkers; ++j) {
    if (j > m) {
      O(Marker(j)).SetAlpha(0);
      continue;
    }
    const Pixel p = Screen(record[static_cast<size_t>(j - 1)]);
    // The last point the walk set out for gets the stop picture. For a record of four points,
    // markers 2 and 3 show "way_cell" and marker 4 shows "stop".
    O(Marker(j)).SetPos(p.x, p.y).SetAlpha(1).SetPicture(std::string(kPictures) + (j == m ? "stop" : "way_cell"));
  }
  O(kWayPoints).StopAnim(rt::Prop::Alpha).SetAlpha(Walks() > 0 ? 1 : 0);
  MoveNods();
  if (!Replay()) return;
  // A replay starts where a walk begins.
  for (int i = 1; i <= 2; ++i) {
    O(Bear(i)).StopAnim(rt::Prop::X);
    R().clock().StopSequence(BearAnim(i));
    O(BearAnim(i)).SetFrame(0);
  }
  const Pixel s = Screen(kStartPoint);
  O(kHero).StopAnim(rt::Prop::Pos).SetPos(s.x, s.y);
  O(kWinPicture).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  O(kChoose).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  R().clock().ParticlesStop(kWinFx);
  O(kWinFx).SetActive(false).SetVisible(false);
  BearsHome();
}

bool mg_throughwoods::FindNod(Point p) {
  for (const Point& q : Route())
    if (q == p) return true;
  return false;
}

// Puts the set of choices on the last route point and offers the neighbours that are on the grid
// and not yet used. At D9 row 10 does not exist, so directions 7, 8 and 9 are off and 1, 2, 3, 4
// and 6 are offered. Input follows alpha, so a hidden choice cannot be clicked.
void mg_throughwoods::MoveNods() {
  const std::vector<Point> route = Route();
  const Point last = route.back();
  const Pixel at = Screen(last);
  O(kChoose).SetPos(at.x, at.y);
  for (int d = 1; d <= 9; ++d) {
    if (d == 5) continue;
    const Point o = Offset(d);
    const Point t{last.c + o.c, last.r + o.r};
    const bool offered = OnGrid(t) && !FindNod(t);
    O(Choice(d)).SetAlpha(offered ? 1 : 0).SetInput(offered);
  }
}

// Prepares segment k, which joins route points k - 1 and k, and notes its crop range for the walk
// to animate. It needs the route to be saved already, so SetNod calls SetRoute first.
void mg_throughwoods::SetWay(int k) {
  const std::vector<Point> route = Route();
  if (k < 1 || k > kSteps || k >= static_cast<int>(route.size())) return;
  const auto d = Direction(route[static_cast<size_t>(k - 1)], route[static_cast<size_t>(k)]);
  if (!d) return;
  const Trail& t = TrailOf(*d);
  way_lines_[static_cast<size_t>(k)] = {t.axis, t.from, t.to, t.fixed};
  SetCrop(k, t.from);
  O(SegmentPicture(k)).SetPicture(std::string(kPictures) + t.picture).SetOffsetY(t.offset).SetAngle(t.angle);
}

// Moves the 68 by 68 crop window of a segment along the axis of its trail; the other coordinate
// stays at the fixed value.
void mg_throughwoods::SetCrop(int k, double value) {
  if (k < 1 || k > kSteps) return;
  const WayLine& w = way_lines_[static_cast<size_t>(k)];
  const double x = w.axis == 'x' ? value : w.fixed;
  const double y = w.axis == 'x' ? w.fixed : value;
  O(Segment(k)).SetCrop({x, y, 68, 68});
}

// ------------------------------------------------------------------------------ planning

void mg_throughwoods::SetNod(int d) {
  if (Busy() || cmn().IsEventDone(kElement) || d < 1 || d > 9 || d == 5) return;
  std::vector<Point> route = Route();
  const Point o = Offset(d);
  const Point next{route.back().c + o.c, route.back().r + o.r};
  // Only an offered choice adds a step.
  if (!OnGrid(next) || FindNod(next) || static_cast<int>(route.size()) >= kMaxSaved) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", kChooseSound);
  if (Common()) Common()->SetCursor("CURSOR_DEFAULT");
  progress_ = true;
  stepping_ = true;
  route.push_back(next);
  SetRoute(route);
  const int k = static_cast<int>(route.size()) - 1;
  // The new point's node is lit here too: a touch screen gives no hover preview that lights it.
  O(Nod(next)).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  if (k <= kSteps) {
    SetWay(k);
    O(Label(k)).SetText(Name(next));
    Fade(Label(k), 0, 1, 0.3);
  }
  Fade(kChoose, 1, 0, 0.2, [this] {
    // The choices are moved between the two fades, while they are invisible.
    MoveNods();
    Fade(kChoose, 0, 1, 0.2, [this] {
      // Hover previews may resume now, but stepping_ still holds off other actions until the goal
      // test is through.
      progress_ = false;
      CheckStart();
    });
  });
}

void mg_throughwoods::CheckStart() {
  const std::vector<Point> route = Route();
  // Only the last point counts: a route that passes over the goal and goes on loses the start
  // button again.
  if (route.back() == kGoal) {
    StartButton(true);
    Fade(kStartOn, 0, 1, 0.3, [this] {
      stepping_ = false;
      cmn().Lock(0);
    });
    return;
  }
  StartButton(false);
  O(kStartOn).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  stepping_ = false;
  // Returns without unlocking, because ResetWay takes the lock itself and releases it after its
  // redraw.
  if (static_cast<int>(route.size()) >= kMaxWay) return ResetWay(true);
  cmn().Lock(0);
}

void mg_throughwoods::FocusNod(int d, int inout) {
  // The target is reckoned from the last route point, which SetNod has already moved on. A leave
  // event arriving during the step would therefore dim the wrong node, so it is ignored.
  if (progress_ || d < 1 || d > 9 || d == 5) return;
  const Point last = Route().back();
  const Point o = Offset(d);
  const Point t{last.c + o.c, last.r + o.r};
  if (!OnGrid(t)) return;
  const std::string nod = Nod(t);
  const double a = O(nod).Alpha();
  if (Common()) Common()->SetCursor(inout ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  const double to = inout ? 1 : 0;
  // Starts from the current alpha and scales the time to the way left, so quick moves in and out
  // do not jump: from 0.4 up to 1 takes 0.18 s.
  O(nod).Animate(rt::Prop::Alpha, {{0, 2, {a}}, {std::abs(to - a) * 0.3, 2, {to}}});
}

void mg_throughwoods::FocusStart(int inout) {
  // The light reacts only while the button takes input, that is, while the route can be walked.
  if (!O(kStart).Input()) return;
  const double a = O(kStartLight).Alpha();
  if (Common()) Common()->SetCursor(inout ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  const double to = inout ? 1 : 0;
  O(kStartLight).Animate(rt::Prop::Alpha, {{0, 2, {a}}, {std::abs(to - a) * 0.3, 2, {to}}});
}

// ------------------------------------------------------------------------------ reset

void mg_throughwoods::Reset() {
  if (Busy() || cmn().IsEventDone(kElement)) return;
  progress_ = false;
  if (O(kStartOn).Alpha() > 0) {
    StartButton(false);
    Fade(kStartOn, 1, 0, 0.3);
  }
  if (Route().size() > 1) ResetWay(true);
  if (Walks() > 0) ResetOldWay();
}

// With redraw it is a complete action with its own lock, flag and DrawScene. Without it, Die is
// the caller: the lock is held already, and Die redraws after its own fade. The faded layers stay
// transparent until DrawScene sets them back to 1, so one of the two must follow.
void mg_throughwoods::ResetWay(bool redraw) {
  progress_ = false;
  if (redraw) {
    cmn().Lock(1);
    resetting_ = true;
  }
  SetRoute({kStartPoint});
  cmn().PlayAudio("snd", kResetSound);
  Fade(kNames, 1, 0, 0.5);
  Fade(kNods, 1, 0, 0.5,
       redraw ? rt::Callback([this] {
         DrawScene();
         resetting_ = false;
         cmn().Lock(0);
       })
              : rt::Callback{});
  // Begins at the current alpha because on a death the choices are already faded out from the
  // start of the walk.
  Fade(kChoose, O(kChoose).Alpha(), 0, 0.2, [this] {
    MoveNods();
    Fade(kChoose, 0, 1, 0.2);
  });
}

// Empties the record at once, so the redraw that ResetWay runs half a second later finds no marks
// to bring back.
void mg_throughwoods::ResetOldWay() {
  rt::Value& s = State_();
  s[2] = 0;
  s[3] = rt::Value::array();
  Fade(kWayWrong, 1, 0, 0.5);
}

// ------------------------------------------------------------------------------ the walk

void mg_throughwoods::StartMovement() {
  if (Busy() || cmn().IsEventDone(kElement) || !(Route().back() == kGoal) || Route().size() < 2) return;
  cmn().Lock(1);
  walking_ = true;
  R().sound().Play(kWalkSound, "sfx", true, 1.0);
  rt::Value& s = State_();
  s[2] = Walks() + 1;
  s[3] = rt::Value::array({ToValue(kStartPoint)});
  Fade(kChoose, 1, 0, 0.2);
  Fade(kWayPoints, 1, 0, 0.3, [this] {
    for (int j = 1; j <= kMarkers; ++j) O(Marker(j)).SetAlpha(0);
  });
  StartButton(false);
  Fade(kStartOn, 1, 0, 0.3);
  MoveWheel(1);
  for (int i = 1; i <= 2; ++i) {
    O(BearAnim(i)).SetFrame(0);
    R().clock().PlaySequence(BearAnim(i), "", true);
    BearMove(i);
  }
  CheckObstacles();
}

// Walks step k, from route point k - 1 to point k. The target goes into the record as the step
// begins, so a bear met halfway still leaves the mark of the point the hero was heading for.
void mg_throughwoods::MoveWheel(int k) {
  const std::vector<Point> route = Route();
  if (k < 1 || k >= static_cast<int>(route.size()) || k > kSteps) return;
  cur_way_ = k;
  const Point a = route[static_cast<size_t>(k - 1)], b = route[static_cast<size_t>(k)];
  State_()[3].push_back(ToValue(b));
  const double t = StepTime(a, b);
  const Pixel pa = Screen(a), pb = Screen(b);
  O(Marker(k + 1)).SetPos(pb.x, pb.y).SetPicture(std::string(kPictures) + "way_cell").SetAlpha(1);
  SetWay(k);
  O(Segment(k)).SetPos(pa.x, pa.y).SetAlpha(1);
  // CheckObstacles works out the trail's progress from these two values.
  step_start_ = R().clock().LevelNow();
  step_time_ = t;
  // Whether the target is deadly is settled as the step begins.
  const bool deadly = Deadly(b);
  O(kHero).Animate(rt::Prop::Pos, {{0, 0, {pa.x, pa.y}}, {t, 0, {pb.x, pb.y}}},
                   Safe([this, k, deadly] { Arrived(k, deadly); }));
}

void mg_throughwoods::Arrived(int k, bool deadly) {
  // A bear may have ended the walk already; then this arrival counts for nothing.
  if (!walking_) return;
  // The timer samples the trail at intervals and may stop just short, so the end value is set
  // here.
  SetCrop(k, way_lines_[static_cast<size_t>(k)].to);
  if (deadly) return Die();
  Fade(CrossOut(k), 0, 1, 0.3);
  // The route has one point more than steps: with five points the arrival of step 4 wins.
  if (k == static_cast<int>(Route().size()) - 1) return Win();
  MoveWheel(k + 1);
}

// Walks the outward leg and hands over to BearMoveReverse, which hands back, so the patrol runs
// until StopAnim or a clock stop removes the pending callback.
void mg_throughwoods::BearMove(int i) {
  const BearPatrol& b = kBears[i - 1];
  O(Bear(i)).SetScale(b.scale, 1);
  O(Bear(i)).Animate(rt::Prop::X, {{0, 0, {b.from}}, {b.speed * std::abs(b.to - b.from), 0, {b.to}}},
                     Safe([this, i] { BearMoveReverse(i); }));
}

void mg_throughwoods::BearMoveReverse(int i) {
  const BearPatrol& b = kBears[i - 1];
  O(Bear(i)).SetScale(-b.scale, 1);
  O(Bear(i)).Animate(rt::Prop::X, {{0, 0, {b.to}}, {b.speed * std::abs(b.to - b.from), 0, {b.from}}},
                     Safe([this, i] { BearMove(i); }));
}

void mg_throughwoods::BearsHome() {
  for (int i = 1; i <= 2; ++i) {
    const BearPatrol& b = kBears[i - 1];
    O(Bear(i)).StopAnim(rt::Prop::X).SetX(b.from).SetScale(b.scale, 1);
  }
}

void mg_throughwoods::CheckObstacles() {
  if (!walking_) return;
  // Armed again before the overlap test, so that the StopWalk inside Die cancels this very timer.
  O(kTimerCheck).OnEnd(Safe([this] { CheckObstacles(); })).TimerStart(kCheckTime);
  // The trail of the step walked follows the hero.
  if (cur_way_ >= 1 && cur_way_ <= kSteps && step_time_ > 0) {
    const WayLine& w = way_lines_[static_cast<size_t>(cur_way_)];
    // Progress runs from 0 to 1 over the step. On D9 to D8, 0.69 s into 1.38 s gives 0.5, and the
    // crop goes from 0 towards -68, so it stands at -34.
    const double f = std::clamp((R().clock().LevelNow() - step_start_) / step_time_, 0.0, 1.0);
    SetCrop(cur_way_, w.from + (w.to - w.from) * f);
  }
  for (int i = 1; i <= 2; ++i)
    if (R().scene().Overlap(kHero, Bear(i))) return Die();
}

// The walking sound, the obstacle check and the hero's move stop; no trigger of them runs.
void mg_throughwoods::StopWalk(double fade) {
  walking_ = false;
  R().sound().Stop(kWalkSound, fade);
  O(kTimerCheck).TimerStop().OnEnd({});
  O(kHero).StopAnim(rt::Prop::Pos);
}

// Reached from an arrival or from a bear; the flag test lets just the first of them through. The
// lock taken by StartMovement stays on until the hero has faded back in at the start.
void mg_throughwoods::Die() {
  if (!walking_) return;
  StopWalk(1.0);
  dying_ = true;
  for (int i = 1; i <= 2; ++i) O(Bear(i)).StopAnim(rt::Prop::X);
  // Marker k + 1 belongs to the target of step k, since marker numbers follow route points counted
  // from 1.
  O(Marker(cur_way_ + 1)).SetPicture(std::string(kPictures) + "stop");
  ResetWay(false);
  Fade(kLines, 1, 0, 0.5);
  Fade(kWayPoints, 0, 1, 0.5);
  for (int i = 1; i <= 2; ++i) Fade(Bear(i), 1, 0, 0.5);
  O(kStopFx).SetActive(true).SetVisible(true);
  R().clock().ParticlesStart(kStopFx);
  Fade(kHero, 1, 0, 0.5, [this] {
    // Redraws from the route wiped above and the record, which ResetWay leaves alone, while the
    // hero is invisible.
    DrawScene();
    for (int i = 1; i <= 2; ++i) {
      R().clock().StopSequence(BearAnim(i));
      O(BearAnim(i)).SetFrame(0);
    }
    const Pixel s = Screen(kStartPoint);
    O(kHero).SetPos(s.x, s.y);
    R().clock().ParticlesStop(kStopFx);
    O(kStopFx).SetActive(false).SetVisible(false);
    BearsHome();
    for (int i = 1; i <= 2; ++i) Fade(Bear(i), 0, 1, 0.5);
    Fade(kHero, 0, 1, 0.5, [this] {
      dying_ = false;
      cmn().Lock(0);
    });
  });
}

// ------------------------------------------------------------------------------ win and skip

void mg_throughwoods::Win() {
  if (winning_ || cmn().IsEventDone(kElement)) return;
  walking_ = false;
  winning_ = true;
  cmn().Lock(1);
  R().sound().Stop(kWalkSound, 0.5);
  O(kTimerCheck).TimerStop().OnEnd({});
  cmn().PlayAudio("snd", kWinSound);
  HideForWin();
  O(kWinFx).SetActive(true).SetVisible(true);
  R().clock().ParticlesStart(kWinFx);
  // The bears patrol on while the win shows.
  O(kWinPicture).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}, {1, 0, {1}}}, Safe([this] { WinEnd(); }));
}

// Runs one second after Win: the picture fades in for half of it and stands for the rest. When
// WinDone reports false, the replay result is shown and the room does not change.
void mg_throughwoods::WinEnd() {
  winning_ = false;
  cmn().Lock(0);
  if (!WinDone()) return ShowReplayResult();
  cmn().GotoRoom(kNext);
}

void mg_throughwoods::Skip() {
  if (Busy() || cmn().IsEventDone(kElement) || Replay()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  cmn().Lock(1);
  winning_ = true;
  // Written before the fades, so that a room closed during them finds the mark on the next Open
  // and wins at once.
  Rec()["skip"] = 1;
  Fade(kHero, 1, 0, 0.5, [this] {
    const Pixel g = Screen(kGoal);
    O(kHero).SetPos(g.x, g.y);
    Fade(kHero, 0, 1, 0.5, [this] {
      // Win turns away when winning_ is set, so the flag that guarded the fades is dropped just
      // before the call, and Win sets it again.
      winning_ = false;
      Win();
    });
  });
}

}  // namespace game
