/*
 * Runs a chain of coloured balls along a track, one tick at a time, and reports what happens
 * through a View. A tick looks for a loss first, then closes gaps and ends an insertion, moves the
 * balls, tests the fired ball and last spawns a new one. The ball list, the ascending list of
 * waiting indices and the insertion mark must agree, so a ball put into or taken out of the chain
 * renumbers the other two. A waiting index names the last ball of a group that stands with a gap
 * behind it. The static geometry helpers supply the tracks and the line of a shot.
 */
#include "game/levels/level3/mg_finale/finale_chain.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
using V = rt::Vec2;

// The wide field (x -171 to 1195, y 0 to 768) with two ball sizes around it; each line is tilted
// by a pixel so that no shot runs parallel to it. The bottom line takes the shots aimed below
// the gun, which would otherwise fly back over it to the top.
struct Border {
  V a, b;
};
constexpr Border kBorders[] = {
    {{-240, -68}, {-239, 836}}, {{-239, -68}, {1263, -69}}, {{1263, -68}, {1264, 836}}, {{-239, 836}, {1264, 837}}};
}  // namespace

// ------------------------------------------------------------------------------ geometry

double finale_chain::FindSegmentLength(V a, V b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A delta of 1 gives the midpoint and 3 a point three quarters of the way to b. A delta of -1
// makes the divisor zero, so callers must not pass it.
V finale_chain::FindSegmentPoint(V a, V b, double delta) {
  return {(a.x + delta * b.x) / (1 + delta), (a.y + delta * b.y) / (1 + delta)};
}

// Solves for t along the first line by cross products. The lines have no ends here: t may be
// negative or above 1, so a caller that cares about direction or reach must test the point itself.
std::optional<V> finale_chain::FindLineIntersection(V a1, V b1, V a2, V b2) {
  const double d1x = b1.x - a1.x, d1y = b1.y - a1.y;
  const double d2x = b2.x - a2.x, d2y = b2.y - a2.y;
  const double den = d1x * d2y - d1y * d2x;
  if (std::abs(den) < 1e-12) return std::nullopt;
  const double t = ((a2.x - a1.x) * d2y - (a2.y - a1.y) * d2x) / den;
  return V{a1.x + t * d1x, a1.y + t * d1y};
}

// A stretch is measured from the last point placed, not from the control point before it. For a
// stretch of 5 px, floor(5 / 1.5) gives 3 points, at 1.5, 3 and 4.5 px, and the next stretch
// starts from the one at 4.5.
finale_chain::Track finale_chain::SplitBallsPoints(const std::vector<V>& control) {
  Track out;
  if (control.empty()) return out;
  V cur = control.front();
  out.push_back(cur);
  for (size_t i = 1; i < control.size(); ++i) {
    const V c = control[i];
    const double len = FindSegmentLength(cur, c);
    const int n = static_cast<int>(std::floor(len / kDistanceBetweenPoints));
    // A control point nearer than 1.5 px places nothing and leaves cur where it is. Past this test
    // len is at least 1.5, so the division below cannot meet zero.
    if (n <= 0) continue;
    const V from = cur;
    const double ux = (c.x - from.x) / len, uy = (c.y - from.y) / len;
    for (int k = 1; k <= n; ++k) {
      // Measured from the start of the stretch, not from the point before, so rounding errors do
      // not add up along it.
      const double d = kDistanceBetweenPoints * k;
      out.push_back({from.x + ux * d, from.y + uy * d});
    }
    cur = out.back();
  }
  return out;
}

const std::vector<V>& finale_chain::StartStagePoints(int stage) {
  static const std::vector<V> kControl[3] = {
      {{358, 341}, {341, 357}, {321, 373}, {300, 387}, {282, 398}, {261, 408}, {242, 414}, {225, 417}, {207, 419},
       {189, 417}, {174, 412}, {160, 406}, {147, 397}, {136, 386}, {128, 371}, {124, 356}, {124, 337}, {128, 316},
       {135, 298}, {144, 279}, {155, 261}, {169, 243}, {183, 225}, {200, 208}, {218, 190}, {238, 174}, {257, 160},
       {279, 146}, {298, 134}, {318, 123}, {341, 113}, {367, 101}, {390, 93},  {413, 86},  {436, 80},  {455, 75},
       {478, 71},  {497, 67},  {521, 64},  {548, 61},  {571, 60},  {594, 59},  {620, 60},  {644, 61},  {664, 63},
       {689, 67},  {705, 69},  {720, 72},  {736, 77},  {752, 82},  {766, 87},  {784, 94},  {795, 99},  {808, 106},
       {819, 113}, {829, 121}, {839, 129}, {847, 138}, {854, 148}, {860, 157}, {865, 171}, {867, 185}, {866, 198},
       {862, 214}, {859, 224}, {855, 234}, {849, 244}, {843, 256}, {834, 268}, {822, 283}, {811, 296}, {797, 310},
       {781, 325}, {765, 339}, {750, 351}, {735, 362}, {722, 372}, {710, 379}},
      {{361, 337}, {382, 332}, {405, 329}, {424, 328}, {442, 329}, {458, 332}, {470, 336}, {482, 342}, {494, 350},
       {503, 359}, {511, 369}, {518, 381}, {523, 395}, {525, 411}, {523, 431}, {518, 449}, {513, 464}, {505, 478},
       {492, 494}, {479, 508}, {466, 521}, {450, 533}, {430, 546}, {410, 557}, {391, 565}, {368, 572}, {348, 577},
       {325, 581}, {305, 584}, {281, 585}, {260, 585}, {236, 583}, {211, 579}, {189, 572}, {174, 564}, {162, 555},
       {152, 538}, {144, 518}, {140, 500}, {139, 481}, {139, 465}, {141, 448}, {145, 431}, {151, 412}, {157, 394},
       {165, 379}, {177, 358}, {190, 336}, {206, 315}, {223, 295}, {243, 273}, {266, 250}, {284, 232}, {304, 216},
       {325, 198}, {348, 183}, {369, 168}, {392, 155}, {414, 145}, {437, 133}, {465, 121}, {494, 111}, {521, 102},
       {548, 95},  {576, 89},  {603, 84},  {628, 80},  {655, 78},  {683, 76},  {708, 76},  {732, 79},  {752, 83},
       {771, 89},  {785, 95},  {795, 101}, {805, 108}, {816, 117}, {823, 125}, {828, 134}, {833, 143}, {836, 154},
       {838, 168}, {839, 180}, {837, 195}, {833, 213}, {827, 229}, {819, 248}, {808, 267}, {796, 286}, {782, 304},
       {765, 324}, {750, 340}, {734, 355}, {722, 367}, {712, 374}},
      {{352, 336}, {380, 343}, {402, 346}, {426, 350}, {457, 352}, {485, 353}, {514, 352}, {537, 350}, {560, 346},
       {583, 340}, {604, 333}, {624, 327}, {643, 319}, {662, 310}, {682, 301}, {701, 290}, {718, 279}, {733, 267},
       {747, 254}, {759, 240}, {768, 228}, {776, 215}, {784, 200}, {789, 186}, {793, 172}, {793, 156}, {792, 141},
       {787, 126}, {780, 113}, {771, 100}, {761, 90},  {746, 79},  {727, 67},  {707, 59},  {686, 52},  {659, 46},
       {630, 43},  {598, 41},  {568, 42},  {535, 46},  {510, 50},  {482, 55},  {457, 61},  {429, 69},  {400, 78},
       {374, 88},  {348, 99},  {321, 109}, {296, 122}, {276, 134}, {260, 145}, {245, 158}, {228, 173}, {212, 189},
       {200, 204}, {190, 217}, {183, 229}, {175, 242}, {169, 257}, {162, 274}, {157, 291}, {153, 308}, {151, 327},
       {150, 346}, {151, 366}, {154, 383}, {157, 399}, {161, 416}, {166, 430}, {172, 445}, {179, 459}, {187, 473},
       {196, 485}, {205, 497}, {217, 510}, {232, 523}, {245, 533}, {258, 542}, {271, 549}, {284, 556}, {300, 563},
       {318, 571}, {339, 578}, {357, 582}, {376, 586}, {397, 590}, {419, 593}, {445, 595}, {471, 595}, {500, 595},
       {526, 593}, {554, 590}, {578, 587}, {603, 582}, {630, 574}, {658, 566}, {681, 558}, {702, 549}, {723, 539},
       {744, 527}, {761, 516}, {777, 504}, {795, 490}, {812, 474}, {826, 460}, {840, 443}, {850, 430}, {860, 417},
       {869, 401}, {876, 387}, {882, 370}, {887, 354}, {890, 336}, {889, 317}, {886, 305}, {880, 293}, {870, 284},
       {857, 278}, {842, 276}, {826, 275}, {811, 275}, {794, 280}, {781, 287}, {769, 295}, {757, 306}, {746, 319},
       {737, 331}, {730, 344}, {724, 355}, {718, 368}}};
  return kControl[std::clamp(stage, 1, 3) - 1];
}

const finale_chain::Track& finale_chain::StagePoints(int stage) {
  // Static, because a chain holds only a pointer to its track: the tracks have to outlive every
  // chain that runs on them.
  static const Track kTracks[3] = {SplitBallsPoints(StartStagePoints(1)), SplitBallsPoints(StartStagePoints(2)),
                                   SplitBallsPoints(StartStagePoints(3))};
  return kTracks[std::clamp(stage, 1, 3) - 1];
}

// Takes the border crossings ahead of the gun and keeps the nearest. From (683, 384) aimed
// straight right, the right line is crossed at (1263.5, 384), a flight of 580.5 px; the crossings
// with the other three lines lie behind the start and are dropped.
std::optional<finale_chain::Flight> finale_chain::ShotEnd(V start, V aim) {
  const double dx = aim.x - start.x, dy = aim.y - start.y;
  if (std::hypot(dx, dy) < 1e-9) return std::nullopt;
  std::optional<Flight> best;
  for (const Border& line : kBorders) {
    const auto cross = FindLineIntersection(aim, start, line.a, line.b);
    if (!cross) continue;
    // Only the way the gun points.
    if ((cross->x - start.x) * dx + (cross->y - start.y) * dy <= 0) continue;
    const double len = FindSegmentLength(start, *cross);
    if (!best || len < best->len) best = Flight{*cross, len};
  }
  return best;
}

// ------------------------------------------------------------------------------ the chain

V finale_chain::Point(int pos) const {
  // Positions count from 1, hence the index i - 1. A position off the track is pulled to its
  // nearest end; with no track or an empty one the zero point comes back.
  if (!track_ || track_->empty()) return {};
  const int i = std::clamp(pos, 1, LastIndex());
  return (*track_)[static_cast<size_t>(i - 1)];
}

void finale_chain::Clear(const Track* track) {
  track_ = track;
  balls_.clear();
  waiting_.clear();
  insert_ = 0;
}

void finale_chain::Start(const Track* track) {
  Clear(track);
  CreateBall();
}

void finale_chain::SetUp(const Track* track, std::vector<Ball> balls, std::vector<int> waiting, int insert) {
  track_ = track;
  balls_ = std::move(balls);
  waiting_ = std::move(waiting);
  // WaitingBefore, WaitingFrom and DeleteBalls read this list as ascending.
  std::sort(waiting_.begin(), waiting_.end());
  insert_ = insert;
}

// The range is cut to the chain, so a range that is empty or partly outside it does no harm.
// Callers rely on this when a group has no balls on one side.
void finale_chain::SetMove(int from, int to, bool move) {
  from = std::max(from, 1);
  to = std::min(to, Size());
  for (int i = from; i <= to; ++i) B(i).move = move;
}

int finale_chain::WaitingBefore(int i) const {
  int found = 0;
  // The list is ascending, so the last match is the largest index below i.
  for (int w : waiting_)
    if (w < i) found = w;
  return found;
}

int finale_chain::WaitingFrom(int i) const {
  for (int w : waiting_)
    if (w >= i) return w;
  return 0;
}

// The order matters: gaps and insertions are settled on the positions of the last tick, the hit
// test sees the balls where they now are, and the spawn comes last because it needs the tail's new
// position.
finale_chain::TickResult finale_chain::Tick() {
  if (!track_ || track_->empty()) return TickResult::Ran;
  // Tested before the move, so the loss is reported one tick after the head reaches the last
  // point, and nothing else runs in that tick.
  if (!Empty() && B(1).pos >= LastIndex()) return TickResult::Lost;
  CloseGaps();
  // The inserted ball starts on the same point as the hit ball. Once the hit ball has drawn a full
  // diameter ahead there is room; on a straight stretch that takes 23 points, 34.5 px.
  if (insert_ > 0 && insert_ < Size() && Dist(insert_ + 1, insert_) >= kBallsDiameter) InsertBallsEnd(insert_ + 1);
  Move();
  HitTest();
  Spawn();
  return TickResult::Ran;
}

// From the last waiting ball to the first: a ball behind that has come a ball size near ends the
// wait, and the group in front moves on.
void finale_chain::CloseGaps() {
  for (int wi = static_cast<int>(waiting_.size()) - 1; wi >= 0; --wi) {
    // A burst further down can shorten the waiting list while this loop runs, so the index is
    // checked again.
    if (wi >= static_cast<int>(waiting_.size())) continue;
    const int w = waiting_[static_cast<size_t>(wi)];
    // A tail that waits has no ball behind it yet. On a straight stretch 23 points (34.5 px) count
    // as closed and 24 points (36 px) do not, the limit being 35.5.
    if (w >= Size() || Dist(w + 1, w) > kCloseDistance) continue;
    waiting_.erase(waiting_.begin() + wi);
    const int f = WaitingBefore(w) + 1;
    bool restart = false;
    // A fired ball is still being inserted in the group in front, so part of that group stands to
    // make room. The balls arriving from behind must stop too, or they would run into it;
    // InsertBallsEnd starts them again.
    if (insert_ > 0 && insert_ + 1 >= f && insert_ + 1 <= w) {
      SetMove(w + 1, Size(), false);
      restart = true;
    } else {
      SetMove(f, w, true);
    }
    // Two groups have met. Only equal colours at the joint can make a new run, and this is how one
    // burst sets off the next.
    if (B(w).color == B(w + 1).color) CheckSameBalls(w + 1, B(w + 1).color, restart);
  }
}

void finale_chain::Move() {
  const int last = LastIndex();
  for (Ball& b : balls_) {
    if (!b.move) continue;
    const V from = Point(b.pos);
    b.pos = std::min(b.pos + 1, last);
    view_.Moved(b, from, Point(b.pos));
  }
}

// Tests from the head back and takes the first ball within a diameter, which need not be the
// nearest one.
void finale_chain::HitTest() {
  const auto flying = view_.FlyingBall();
  if (!flying) return;
  for (int i = 1; i <= Size(); ++i) {
    if (FindSegmentLength(*flying, Point(B(i).pos)) < kBallsDiameter) {
      // The flight ends before the insertion, so the position passed on is the copy taken above,
      // not a new question to the view.
      view_.Hit();
      InsertBalls(i, *flying);
      return;
    }
  }
}

void finale_chain::Spawn() {
  if (Empty()) return CreateBall();
  const int tail = Size();
  // After a burst at the tail the last ball stands still. New balls must enter all the same, or
  // nothing would ever come up behind it to end its wait.
  const bool tail_waits = !waiting_.empty() && waiting_.back() == tail;
  if ((B(tail).move || tail_waits) && FindSegmentLength(Point(1), Point(B(tail).pos)) >= kBallsDiameter) CreateBall();
}

void finale_chain::CreateBall() {
  Ball b{view_.NewBallId(), std::clamp(view_.DrawColor(), 1, 3), 1, true};
  balls_.push_back(b);
  view_.Spawned(b, Point(1));
}

// The new ball takes index n + 1 and the position of ball n. Balls behind it stop while ball n and
// those in front in its group move on, until Tick finds a diameter between the two.
void finale_chain::InsertBalls(int n, V at) {
  if (n < 1 || n > Size()) return;
  insert_ = n;
  Ball b{view_.NewBallId(), std::clamp(view_.FiredColor(), 1, 3), B(n).pos, true};
  balls_.insert(balls_.begin() + n, b);
  // A wait at n itself moves to n + 1 as well: the inserted ball is then the last of that group.
  for (int& w : waiting_)
    if (w >= n) ++w;
  // Stops only the balls up to the end of this group; a group further back keeps its own movement.
  const int behind = WaitingFrom(n + 1);
  SetMove(n + 1, behind ? behind : Size(), false);
  SetMove(WaitingBefore(n) + 1, n, true);
  view_.Inserted(B(n + 1), at, Point(B(n).pos));
}

void finale_chain::InsertBallsEnd(int k) {
  if (k < 1 || k > Size()) {
    insert_ = 0;
    return;
  }
  // The group of ball k still waits for the chain behind, so the balls that moved ahead to make
  // room stop again. Otherwise it is the tail group, and its stopped balls go on.
  if (WaitingFrom(k)) {
    SetMove(1, k - 1, false);
  } else {
    SetMove(k, Size(), true);
  }
  // Cleared before the colour check, so that a burst there does not treat the insertion as still
  // under way.
  insert_ = 0;
  CheckSameBalls(k, B(k).color);
}

// Grows a run from ball k in both directions, but only inside its group, since equal colours
// across a gap do not touch. With colours 1 2 2 2 3 and k = 3 the run is balls 2 to 4, which is
// enough to burst.
void finale_chain::CheckSameBalls(int k, int color, bool restart) {
  if (k < 1 || k > Size()) return;
  const int n = Size();
  int hi = n;
  if (k != n)
    if (int w = WaitingFrom(k)) hi = w;
  const int lo = k != 1 ? WaitingBefore(k) + 1 : 1;
  int a = k + 1;
  for (int i = k; i >= lo && B(i).color == color; --i) a = i;
  int b = k;
  for (int j = k + 1; j <= hi && B(j).color == color; ++j) b = j;
  if (b - a + 1 < 3) return;
  // When the inserted ball is in the run, its insertion ends with the burst, so the balls it held
  // up must start again.
  if (insert_ > 0 && insert_ + 1 >= a && insert_ + 1 <= b) restart = true;
  // Done before the deletion, while k and n still number the same balls; DeleteBalls may then stop
  // those in front.
  if (restart) SetMove(k, n, true);
  DeleteBalls(a, b);
}

// Removes balls a to b, then renumbers the marks. If 4 to 6 burst in a chain of ten with a wait at
// 8, that wait becomes 5, a new one is set at 3, and balls 1 to 3 stop.
void finale_chain::DeleteBalls(int a, int b) {
  const int m = b - a + 1;
  std::vector<Ball> run(balls_.begin() + (a - 1), balls_.begin() + b);
  std::vector<V> points;
  for (const Ball& r : run) points.push_back(Point(r.pos));
  view_.Burst(run, points);
  balls_.erase(balls_.begin() + (a - 1), balls_.begin() + b);

  int s = 1;
  bool end_insertion = false;
  if (insert_ > 0) {
    const int i = insert_ + 1;
    if (i >= a && i <= b) {
      insert_ = 0;
    } else if (i < a) {
      // The inserted ball is in front of the run. The balls ahead of it must keep moving to make
      // room, so the stop below begins at the inserted ball.
      s = i;
    } else {
      insert_ -= m;
      if (insert_ <= 0) {
        insert_ = 0;
        end_insertion = true;
      }
    }
  }

  // The ball just in front of the run becomes the end of a waiting group; 0 means that the run
  // began at the head and nobody waits.
  int w = a - 1;
  for (int wi = static_cast<int>(waiting_.size()) - 1; wi >= 0; --wi) {
    int& idx = waiting_[static_cast<size_t>(wi)];
    // Goes from the back: waits behind the run shift down and those inside it vanish. At the first
    // one in front the loop can end, as all earlier ones are smaller; if that one is already w, no
    // second entry is made.
    if (idx > b) {
      idx -= m;
    } else if (idx >= a) {
      waiting_.erase(waiting_.begin() + wi);
    } else {
      if (idx == w) w = 0;
      break;
    }
  }
  if (w > 0) {
    waiting_.insert(std::upper_bound(waiting_.begin(), waiting_.end(), w), w);
    SetMove(s, w, false);
  }
  // Every ball in front of the inserted one burst: it is the head now, and tested there.
  if (end_insertion) InsertBallsEnd(1);
}

}  // namespace game
