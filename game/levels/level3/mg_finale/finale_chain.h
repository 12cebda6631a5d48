#pragma once
// The ball chain of the final battle: a track resampled into points 1.5 px apart, a chain of
// coloured balls that advances one point a tick, new balls entering at the track's start, a fired
// ball inserted where it hits, runs of three or more of one colour bursting, the gaps they leave
// closing from behind while the balls in front wait, and the loss when the head reaches the end.
//
// The chain knows no scene: what it shows, sounds and counts goes through `View`, which the
// mini-game implements, so a test drives the chain tick by tick with colours of its choosing.
// Indices count from 1 as the battle counts them: ball 1 is the head, the last ball the tail.
#include <optional>
#include <vector>

#include "runtime/scene.h"

namespace game {

class finale_chain {
 public:
  static constexpr double kDistanceBetweenPoints = 1.5;
  static constexpr double kTimeBetweenPoints = 0.0166666675;
  static constexpr double kBallsDiameter = 34;
  static constexpr double kCloseDistance = kBallsDiameter + kDistanceBetweenPoints;

  using Track = std::vector<rt::Vec2>;

  struct Ball {
    int id = 0;
    int color = 1;  // 1 "blue", 2 "green", 3 "yellow"
    int pos = 1;    // index of the ball's track point, from 1
    bool move = true;
  };

  class View {
   public:
    virtual ~View() = default;
    // The number of the next ball made (counts every ball since the chain was emptied).
    virtual int NewBallId() = 0;
    // A colour drawn evenly from 1 to 3 for a spawned ball.
    virtual int DrawColor() = 0;
    // The colour of the ball in flight, which a hit inserts.
    virtual int FiredColor() = 0;
    // Where the fired ball is now; none while no ball flies.
    virtual std::optional<rt::Vec2> FlyingBall() = 0;
    // A hit: the flight ends there, before the inserted ball is made.
    virtual void Hit() = 0;
    virtual void Spawned(const Ball& b, rt::Vec2 at) = 0;
    virtual void Moved(const Ball& b, rt::Vec2 from, rt::Vec2 to) = 0;
    // The fired ball's picture at `from`, sliding onto the hit ball's point `to`.
    virtual void Inserted(const Ball& b, rt::Vec2 from, rt::Vec2 to) = 0;
    // A run bursts (in chain order), each ball on its own track point.
    virtual void Burst(const std::vector<Ball>& run, const std::vector<rt::Vec2>& points) = 0;
  };

  enum class TickResult { Ran, Lost };

  // --- geometry
  static double FindSegmentLength(rt::Vec2 a, rt::Vec2 b);
  // The point dividing A..B in the ratio delta: (A + delta B) / (1 + delta).
  static rt::Vec2 FindSegmentPoint(rt::Vec2 a, rt::Vec2 b, double delta);
  // The crossing of the line through a1, b1 with the line through a2, b2; none when parallel.
  static std::optional<rt::Vec2> FindLineIntersection(rt::Vec2 a1, rt::Vec2 b1, rt::Vec2 a2, rt::Vec2 b2);
  // Control points into points exactly 1.5 px apart; each stretch's remainder is cut.
  static Track SplitBallsPoints(const std::vector<rt::Vec2>& control);
  // The resampled track of stage 1 to 3 (made once).
  static const Track& StagePoints(int stage);
  static const std::vector<rt::Vec2>& StartStagePoints(int stage);

  // Where a shot from `start` aimed at `aim` leaves the wide field: the nearest crossing, in the
  // aimed direction, of the border lines two ball sizes outside it. None for an aim on the start
  // point itself, which gives no direction.
  struct Flight {
    rt::Vec2 end;
    double len = 0;
  };
  static std::optional<Flight> ShotEnd(rt::Vec2 start, rt::Vec2 aim);

  // --- the chain
  explicit finale_chain(View& view) : view_(view) {}
  // A copy of `other`'s chain that reports to `view`, to play a shot ahead.
  finale_chain(const finale_chain& other, View& view)
      : view_(view), track_(other.track_), balls_(other.balls_), waiting_(other.waiting_), insert_(other.insert_) {}

  // Empties the chain on `track` (nothing shown: the caller clears the pictures).
  void Clear(const Track* track);
  // One ball at the track's start.
  void Start(const Track* track);
  TickResult Tick();

  // The steps of a tick, open for tests that set a chain up by hand.
  void CreateBall();  // a spawn at the track's start
  void InsertBalls(int n, rt::Vec2 at);
  void CheckSameBalls(int k, int color, bool restart = false);

  // Test set-up: the chain as given (head first), the waiting list and the insertion mark.
  void SetUp(const Track* track, std::vector<Ball> balls, std::vector<int> waiting = {}, int insert = 0);

  const std::vector<Ball>& Balls() const { return balls_; }
  const std::vector<int>& Waiting() const { return waiting_; }
  int InsertFlag() const { return insert_; }
  bool Empty() const { return balls_.empty(); }
  int Size() const { return static_cast<int>(balls_.size()); }
  rt::Vec2 Point(int pos) const;
  int LastIndex() const { return track_ ? static_cast<int>(track_->size()) : 0; }

 private:
  Ball& B(int i) { return balls_[static_cast<size_t>(i - 1)]; }
  const Ball& B(int i) const { return balls_[static_cast<size_t>(i - 1)]; }
  double Dist(int i, int j) const { return FindSegmentLength(Point(B(i).pos), Point(B(j).pos)); }
  void SetMove(int from, int to, bool move);
  // The nearest waiting index below i (0 when none) and the first at or above i (0 when none).
  int WaitingBefore(int i) const;
  int WaitingFrom(int i) const;
  void CloseGaps();
  void InsertBallsEnd(int k);
  void DeleteBalls(int a, int b);
  void Move();
  void HitTest();
  void Spawn();

  View& view_;
  const Track* track_ = nullptr;
  std::vector<Ball> balls_;
  std::vector<int> waiting_;  // ascending
  int insert_ = 0;            // the hit ball while a fired ball is inserted behind it
};

}  // namespace game
