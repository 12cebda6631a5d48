// The final battle's ball chain on its own: the resampled tracks and the shot's geometry, the
// chain's spawning, its motion and loss, gaps that close, insertions that push, and runs that
// burst, alone and in chains of reactions, driven tick by tick with colours of the test's choosing.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <vector>

#include "game/levels/level3/mg_finale/finale_chain.h"

namespace level3_test {
namespace {

using game::finale_chain;
using Ball = finale_chain::Ball;
using V = rt::Vec2;

class FakeView : public finale_chain::View {
 public:
  int NewBallId() override { return ++last_id; }
  int DrawColor() override {
    if (colors.empty()) return 1;
    const int c = colors.front();
    colors.pop_front();
    return c;
  }
  int FiredColor() override { return fired; }
  std::optional<V> FlyingBall() override { return flying; }
  void Hit() override {
    ++hits;
    flying.reset();
  }
  void Spawned(const Ball&, V) override { ++spawned; }
  void Moved(const Ball&, V, V) override {}
  void Inserted(const Ball& b, V, V) override { inserted.push_back(b); }
  void Burst(const std::vector<Ball>& run, const std::vector<V>&) override {
    bursts.push_back(static_cast<int>(run.size()));
  }

  int last_id = 0, fired = 1, hits = 0, spawned = 0;
  std::deque<int> colors;
  std::optional<V> flying;
  std::vector<Ball> inserted;
  std::vector<int> bursts;
};

// A straight track along x, 1.5 px a point.
const finale_chain::Track& Straight() {
  static const finale_chain::Track t = [] {
    finale_chain::Track out;
    for (int i = 0; i < 2000; ++i) out.push_back({100 + 1.5 * i, 300});
    return out;
  }();
  return t;
}

Ball At(int pos, int color, bool move = true) { return Ball{0, color, pos, move}; }

std::vector<int> Colors(const finale_chain& c) {
  std::vector<int> out;
  for (const Ball& b : c.Balls()) out.push_back(b.color);
  return out;
}

class ChainTest : public ::testing::Test {
 protected:
  // Balls numbered from 1 in the order given (head first).
  void Set(std::vector<Ball> balls, std::vector<int> waiting = {}, int insert = 0) {
    for (Ball& b : balls) b.id = ++view.last_id;
    chain.SetUp(&Straight(), std::move(balls), std::move(waiting), insert);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(chain.Tick(), finale_chain::TickResult::Ran) << "tick " << i;
  }
  const Ball& B(int i) { return chain.Balls()[static_cast<size_t>(i - 1)]; }
  FakeView view;
  finale_chain chain{view};
};

// ------------------------------------------------------------------------------ geometry

TEST(FinaleTracks, ResampledTracksHaveTheirLengthsAndEvenSteps) {
  const size_t sizes[3] = {982, 1283, 1748};
  for (int s = 1; s <= 3; ++s) {
    const auto& t = finale_chain::StagePoints(s);
    ASSERT_EQ(t.size(), sizes[s - 1]) << "stage " << s;
    for (size_t i = 1; i < t.size(); ++i)
      ASSERT_NEAR(finale_chain::FindSegmentLength(t[i - 1], t[i]), 1.5, 1e-9) << s << " at " << i;
    const auto& control = finale_chain::StartStagePoints(s);
    EXPECT_EQ(t.front(), control.front());
    EXPECT_LT(finale_chain::FindSegmentLength(t.back(), control.back()), 1.5);
    // A ball size away from the start at the 24th point, not before.
    EXPECT_LT(finale_chain::FindSegmentLength(t[0], t[22]), 34) << s;
    EXPECT_GE(finale_chain::FindSegmentLength(t[0], t[23]), 34) << s;
  }
}

TEST(FinaleTracks, SegmentPointsAndLineCrossings) {
  const V p = finale_chain::FindSegmentPoint({0, 0}, {10, 20}, 1);
  EXPECT_DOUBLE_EQ(p.x, 5);
  EXPECT_DOUBLE_EQ(p.y, 10);
  const V q = finale_chain::FindSegmentPoint({0, 0}, {30, 0}, 2);
  EXPECT_DOUBLE_EQ(q.x, 20);
  const auto x = finale_chain::FindLineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0});
  ASSERT_TRUE(x);
  EXPECT_DOUBLE_EQ(x->x, 5);
  EXPECT_DOUBLE_EQ(x->y, 5);
  EXPECT_FALSE(finale_chain::FindLineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));
}

TEST(FinaleShot, ShotsEndOnTheBorderTheGunPointsAt) {
  const V s{512, 404};
  struct Case {
    V aim;
    double x, y;  // where the flight ends, NAN: not checked
  };
  const std::vector<Case> cases = {
      {{512, 300}, NAN, -68},       // straight up: the top line
      {{700, 404 - 1}, 1263, NAN},  // flat to the right: the right line
      {{300, 403}, -240, NAN},      // flat to the left: the left line
      {{600, 300}, NAN, -68},       // up and right: the top comes first
      {{512, 600}, NAN, 836},       // below the gun: on down, not back over it
      {{700, 600}, NAN, NAN},
  };
  for (const Case& c : cases) {
    const auto f = finale_chain::ShotEnd(s, c.aim);
    ASSERT_TRUE(f) << c.aim.x << " " << c.aim.y;
    if (!std::isnan(c.x)) {
      EXPECT_NEAR(f->end.x, c.x, 1.5) << c.aim.x << " " << c.aim.y;
    }
    if (!std::isnan(c.y)) {
      EXPECT_NEAR(f->end.y, c.y, 1.5) << c.aim.x << " " << c.aim.y;
    }
    // Forward of the gun, towards the aim.
    EXPECT_GT((f->end.x - s.x) * (c.aim.x - s.x) + (f->end.y - s.y) * (c.aim.y - s.y), 0);
    EXPECT_NEAR(f->len, finale_chain::FindSegmentLength(s, f->end), 1e-9);
  }
  EXPECT_FALSE(finale_chain::ShotEnd(s, s)) << "a press on the launch point gives no direction";
}

// ------------------------------------------------------------------------------ motion, spawning, loss

TEST_F(ChainTest, AChainNeverShotAtLosesAfterItsTrackAndSpawnsTwentyThreePointsApart) {
  chain.Start(&finale_chain::StagePoints(1));
  ASSERT_EQ(chain.Size(), 1);
  Ticks(22);
  EXPECT_EQ(chain.Size(), 1);
  Ticks(1);
  ASSERT_EQ(chain.Size(), 2);
  EXPECT_EQ(B(1).pos - B(2).pos, 23);
  Ticks(981 - 23);
  EXPECT_EQ(B(1).pos, 982);
  for (int i = 2; i <= chain.Size(); ++i) EXPECT_EQ(B(i - 1).pos - B(i).pos, 23) << i;
  // Noticed at the start of the next tick.
  EXPECT_EQ(chain.Tick(), finale_chain::TickResult::Lost);
  EXPECT_TRUE(view.bursts.empty()) << "spawned runs of one colour do not burst by themselves";
}

TEST_F(ChainTest, AGapClosesAtThirtyFiveAndAHalfAndTheGroupInFrontMovesOn) {
  Set({At(100, 1, false), At(60, 2)}, {1});
  // 40 points apart: the ball behind closes 17 points, to 23 apart (34.5 px).
  Ticks(17);
  EXPECT_EQ(chain.Waiting(), std::vector<int>{1});
  EXPECT_FALSE(B(1).move);
  EXPECT_EQ(B(1).pos - B(2).pos, 23);
  Ticks(1);
  EXPECT_TRUE(chain.Waiting().empty());
  EXPECT_TRUE(B(1).move);
  EXPECT_EQ(B(1).pos - B(2).pos, 23);
  Ticks(5);
  EXPECT_EQ(B(1).pos - B(2).pos, 23);
}

// ------------------------------------------------------------------------------ insertion

TEST_F(ChainTest, AHitOnTheHeadPushesTheHeadAloneOnByOneBall) {
  Set({At(100, 1), At(77, 2), At(54, 3)});
  view.fired = 2;
  view.flying = V{100 + 1.5 * 101, 300};
  Ticks(1);
  EXPECT_EQ(view.hits, 1);
  ASSERT_EQ(chain.Size(), 4);
  EXPECT_EQ(chain.InsertFlag(), 1);
  EXPECT_EQ(Colors(chain), (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(B(2).pos, 101) << "the fired ball takes the head's point";
  const int tail = B(4).pos;
  const int spawned = view.spawned;
  Ticks(23);
  EXPECT_EQ(chain.InsertFlag(), 1);
  EXPECT_EQ(B(1).pos - B(2).pos, 23);
  EXPECT_EQ(B(4).pos, tail) << "the rest stands";
  EXPECT_EQ(view.spawned, spawned) << "no ball spawns while the tail stands";
  Ticks(1);
  EXPECT_EQ(chain.InsertFlag(), 0);
  EXPECT_EQ(B(1).pos - B(2).pos, 23);
  EXPECT_TRUE(B(4).move);
  EXPECT_TRUE(view.bursts.empty());
}

TEST_F(ChainTest, AHitOnAWaitingGroupPushesItsFrontAndStopsItAgainAtTheEnd) {
  // Group 1..2 waits in front of a gap; the gap in front of it (ball 1 from the head group) is
  // not closing.
  Set({At(300, 3, false), At(200, 1, false), At(177, 2, false), At(120, 3)}, {1, 3});
  view.fired = 3;
  view.flying = V{100 + 1.5 * 169, 300};
  Ticks(1);
  ASSERT_EQ(chain.InsertFlag(), 3);
  // The group from its first ball to the hit ball moves; the inserted ball stands.
  EXPECT_TRUE(B(2).move);
  EXPECT_TRUE(B(3).move);
  EXPECT_FALSE(B(4).move);
  EXPECT_FALSE(B(1).move);
  EXPECT_EQ(chain.Waiting(), (std::vector<int>{1, 4}));
  Ticks(23);
  EXPECT_EQ(chain.InsertFlag(), 3);
  Ticks(1);
  EXPECT_EQ(chain.InsertFlag(), 0);
  EXPECT_FALSE(B(2).move);
  EXPECT_FALSE(B(3).move);
  EXPECT_EQ(B(3).pos - B(4).pos, 23);
}

// ------------------------------------------------------------------------------ bursts

TEST_F(ChainTest, ThreeOfAColourBurstAfterAnInsertionAndTwoDoNot) {
  struct Case {
    std::vector<int> colors;
    int fired;
    std::vector<int> burst;
    std::vector<int> left;
    std::vector<int> waiting;
  };
  const std::vector<Case> cases = {
      {{1, 2, 2, 3}, 2, {3}, {1, 3}, {1}},
      {{1, 2, 3, 3}, 2, {}, {1, 2, 2, 3, 3}, {}},
      {{2, 2, 1, 3}, 2, {3}, {1, 3}, {}},
  };
  for (const Case& c : cases) {
    view = FakeView{};
    std::vector<Ball> balls;
    for (size_t i = 0; i < c.colors.size(); ++i) balls.push_back(At(200 - 23 * static_cast<int>(i), c.colors[i]));
    Set(balls);
    view.fired = c.fired;
    // On ball 2.
    view.flying = V{100 + 1.5 * 177, 300};
    Ticks(25);
    EXPECT_EQ(view.bursts, c.burst) << ::testing::PrintToString(c.colors);
    const std::vector<int> all = Colors(chain);
    ASSERT_GE(all.size(), c.left.size());
    const std::vector<int> front(all.begin(), all.begin() + static_cast<long>(c.left.size()));
    EXPECT_EQ(front, c.left) << ::testing::PrintToString(c.colors);
    // The ball in front of a gap waits.
    EXPECT_EQ(chain.Waiting(), c.waiting) << ::testing::PrintToString(c.colors);
  }
}

TEST_F(ChainTest, AClosingGapOfOneColourBurstsTheJoinedRun) {
  Set({At(300, 2, false), At(277, 2, false), At(240, 2), At(217, 1)}, {2});
  // A run spanning the gap does not burst until it closes.
  chain.CheckSameBalls(3, 2);
  EXPECT_TRUE(view.bursts.empty());
  Ticks(14);
  EXPECT_TRUE(view.bursts.empty());
  Ticks(1);
  ASSERT_EQ(view.bursts, std::vector<int>{3});
  EXPECT_EQ(B(1).id, 4);
  // A burst at the head leaves nothing waiting.
  EXPECT_TRUE(chain.Waiting().empty());
}

TEST_F(ChainTest, ABurstOfTheTailLeavesTheNewTailWaitingAndSpawningGoesOn) {
  Set({At(200, 1), At(177, 2), At(154, 2), At(131, 2)});
  chain.CheckSameBalls(4, 2);
  ASSERT_EQ(view.bursts, std::vector<int>{3});
  ASSERT_EQ(chain.Size(), 1);
  EXPECT_EQ(chain.Waiting(), std::vector<int>{1});
  EXPECT_FALSE(B(1).move);
  Ticks(1);
  EXPECT_EQ(chain.Size(), 2) << "a waiting tail lets balls spawn behind it";
  EXPECT_FALSE(B(1).move);
}

TEST_F(ChainTest, ABurstOfEveryBallEmptiesTheChainAndABallSpawnsInTheSameTick) {
  Set({At(200, 3), At(177, 3), At(154, 3)});
  chain.CheckSameBalls(2, 3);
  EXPECT_TRUE(chain.Empty());
  EXPECT_TRUE(chain.Waiting().empty());
  Ticks(1);
  ASSERT_EQ(chain.Size(), 1);
  EXPECT_EQ(B(1).pos, 1);
}

TEST_F(ChainTest, BurstingEveryBallInFrontOfAnInsertionEndsItAndTestsTheNewHead) {
  // Balls 1..3 of colour 2, the hit ball 3, the inserted ball 4 of colour 1 with two more behind.
  Set({At(250, 2), At(227, 2), At(210, 2), At(204, 1, false), At(181, 1, false), At(158, 1, false)}, {}, 3);
  chain.CheckSameBalls(1, 2);
  EXPECT_EQ(view.bursts, (std::vector<int>{3, 3}));
  EXPECT_TRUE(chain.Empty());
  EXPECT_EQ(chain.InsertFlag(), 0);
}

TEST_F(ChainTest, ABurstThatTakesTheInsertedBallCancelsTheInsertion) {
  Set({At(300, 1), At(250, 2), At(250, 2, false), At(227, 2, false), At(204, 3, false)}, {}, 2);
  chain.CheckSameBalls(3, 2);
  ASSERT_EQ(view.bursts, std::vector<int>{3});
  EXPECT_EQ(chain.InsertFlag(), 0);
  EXPECT_EQ(chain.Waiting(), std::vector<int>{1});
  EXPECT_FALSE(B(1).move) << "the balls in front of the gap stand";
  EXPECT_TRUE(B(2).move) << "the balls behind it close up";
}

TEST_F(ChainTest, AShotThatMissesTouchesNothing) {
  Set({At(200, 1), At(177, 2)});
  view.flying = V{100 + 1.5 * 200, 300 + 40};
  Ticks(1);
  EXPECT_EQ(view.hits, 0);
  EXPECT_TRUE(view.inserted.empty());
  EXPECT_EQ(chain.InsertFlag(), 0);
}

}  // namespace
}  // namespace level3_test
