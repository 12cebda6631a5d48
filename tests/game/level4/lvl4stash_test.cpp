// The flower links in the source's first stash: links taken and refused, removals, the win, reset
// and skip, a close-up closed and opened again, and what a save brings back.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/level4/lvl4stash_fixture.h"

namespace level4_test {
namespace {

using game::lvl4stash;

class FlowersTest : public StashTest {
 protected:
  void Shown(std::vector<std::string> done = {}) {
    done.push_back("use_weedkiller");
    Host(done);
    OpenUp(Flowers());
    ASSERT_TRUE(Flowers().Playing());
    ASSERT_FALSE(Locked());
  }
  rt::Value& Rec() { return Ext()["win_lvl4stash"]; }
  lvl4stash::Board B() { return Flowers().Current(); }
  std::string Rose(int n) { return "spr_lvl4stash_rose_" + std::to_string(n); }
  void Choose(int n) { ClickOn(Rose(n), 0.4); }
  // Two clicks for one link; the link's animation let run, a refused one to its removal.
  void Link(int a, int b) {
    Choose(a);
    ClickOn(Rose(b), 2.2);
  }
  std::string Leaf(int n, int k) {
    return "spr_lvl4stash_leave_" + std::to_string(n) + "_" + std::to_string(k) + "_on";
  }
  std::string Line(int a, int b, int k) {
    return "spr_lvl4stash_line_" + lvl4stash::Key(a, b) + "_" + std::to_string(k);
  }
  std::string Cancel(int a, int b) { return "spr_lvl4stash_line_" + lvl4stash::Key(a, b) + "_cancel"; }
};

// The solved position's pairs, one link each.
const std::vector<std::pair<int, int>> kSolution = {{1, 2},  {1, 3},   {1, 3},   {1, 4},   {1, 4},   {2, 5},  {3, 6},
                                                    {3, 7},  {4, 6},   {4, 8},   {7, 8},   {7, 10},  {8, 11}, {8, 14},
                                                    {9, 10}, {10, 11}, {10, 12}, {10, 13}, {12, 13}, {12, 13}};

TEST_F(FlowersTest, TheSolvedPositionLinkedByHandWinsWithTheLockHeldToTheWin) {
  Shown();
  for (size_t i = 0; i + 1 < kSolution.size(); ++i) {
    Link(kSolution[i].first, kSolution[i].second);
    ASSERT_FALSE(Locked()) << i;
  }
  EXPECT_EQ(B().link[1][3], 2);
  EXPECT_EQ(O(Cancel(1, 3)).Alpha(), 1);
  EXPECT_TRUE(O(Cancel(1, 3)).Input());
  // The last link: the lock stays on through the panel's fade until the win is recorded.
  Choose(12);
  rt.Call([&] { Flowers().ChoseFlower(13); });
  rt.Advance(0.6);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("win_lvl4stash"));
  rt.Advance(1.0);
  EXPECT_TRUE(Locked());
  rt.Advance(1.0);
  EXPECT_TRUE(Done("win_lvl4stash"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt.State()["noskipgames"]["win_lvl4stash"], 1);
  for (const char* free :
       {"spr_lvl4stash_lvl4pliers", "spr_lvl4stash_wick", "spr_lvl4stash_lvl4scoop", "obj_lvl4stash_use_mosaicparts"})
    EXPECT_TRUE(O(free).Input()) << free;
  EXPECT_FALSE(Exists("obj_lvl4stash_game1"));
  EXPECT_FALSE(Exists("spr_lvl4source_stash_game"));
}

struct Refusal {
  const char* name;
  std::vector<std::pair<int, int>> drawn;
  int a, b;
};
class FlowersRefusalTest : public FlowersTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FlowersRefusalTest, ARefusedLinkBlinksAndGoesLeavingTheCounts) {
  Shown();
  const Refusal& c = GetParam();
  const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
  for (auto [a, b] : c.drawn) Link(a, b);
  const lvl4stash::Board before = B();
  Choose(c.a);
  rt.Call([&] { Flowers().ChoseFlower(c.b); });
  rt.Advance(0.6);
  EXPECT_EQ(O(Line(lo, hi, 1)).Alpha(), 1) << c.name;
  EXPECT_TRUE(Locked()) << c.name;
  rt.Advance(1.6);
  EXPECT_FALSE(Locked()) << c.name;
  EXPECT_EQ(B(), before) << c.name;
  EXPECT_EQ(O(Line(lo, hi, 1)).Alpha(), 0) << c.name;
  EXPECT_EQ(O(Leaf(c.a, before.count[static_cast<size_t>(c.a)] + 1)).Alpha(), 0) << c.name;
  EXPECT_EQ(O(Cancel(lo, hi)).Alpha(), 0) << c.name;
  EXPECT_FALSE(O(Cancel(lo, hi)).Input()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Links, FlowersRefusalTest,
                         ::testing::Values(Refusal{"forbidden", {}, 1, 8}, Refusal{"forbidden reversed", {}, 13, 1},
                                           Refusal{"across 3-7", {{3, 7}}, 1, 10}),
                         [](const auto& param) { return std::to_string(param.index); });

TEST(FlowerRules, CrossingCountsOnlyInsideBothWidenedLinksAndNeverForAShareOrThePairItself) {
  lvl4stash::Board b;
  b.link[3][7] = 1;
  EXPECT_TRUE(lvl4stash::Crosses(b, 1, 10));
  EXPECT_FALSE(lvl4stash::Crosses(b, 3, 7));    // a second link of the pair
  EXPECT_FALSE(lvl4stash::Crosses(b, 1, 3));    // shares flower 3
  EXPECT_FALSE(lvl4stash::Crosses(b, 12, 13));  // meets the line only far outside the link
  // Built in order, no link of the solved position is refused.
  lvl4stash::Board up;
  for (auto [a, c] : kSolution) {
    EXPECT_FALSE(lvl4stash::Forbidden(a, c) || lvl4stash::Crosses(up, a, c)) << a << "_" << c;
    ++up.link[static_cast<size_t>(a)][static_cast<size_t>(c)];
  }
  EXPECT_EQ(lvl4stash::Solved().link, up.link);
  EXPECT_TRUE(lvl4stash::Full(lvl4stash::Solved()));
}

TEST_F(FlowersTest, ChoosingTwiceUnchoosesAndAFullFlowerTakesNoInputUntilALinkGoes) {
  Shown();
  Choose(5);
  EXPECT_EQ(Flowers().Chosen(), 5);
  EXPECT_EQ(O("spr_lvl4stash_rose_5_on").Alpha(), 1);
  Choose(5);
  EXPECT_EQ(Flowers().Chosen(), 0);
  EXPECT_EQ(O("spr_lvl4stash_rose_5_on").Alpha(), 0);
  EXPECT_FALSE(Locked());
  // Flower 5 has one leaf: one link fills it.
  Link(2, 5);
  EXPECT_FALSE(O("spr_lvl4stash_rose_5").Input());
  EXPECT_TRUE(O("spr_lvl4stash_rose_2").Input());
  Link(1, 3);
  Link(1, 3);
  // Removing one of two links keeps the pair's button; removing the last takes it.
  ClickOn(Cancel(1, 3), 0.6);
  EXPECT_EQ(B().link[1][3], 1);
  EXPECT_TRUE(O(Cancel(1, 3)).Input());
  EXPECT_EQ(O(Line(1, 3, 2)).Alpha(), 0);
  ClickOn(Cancel(2, 5), 0.6);
  EXPECT_EQ(B().count[5], 0);
  EXPECT_EQ(B().count[2], 0);
  EXPECT_TRUE(O("spr_lvl4stash_rose_5").Input());
  EXPECT_FALSE(O(Cancel(2, 5)).Input());
  EXPECT_EQ(O(Cancel(2, 5)).Alpha(), 0);
  EXPECT_FALSE(Locked());
  // A button of a pair without links does nothing.
  Run([&] { Flowers().CancelLine(2, 5); }, 0.6);
  EXPECT_EQ(B().count[2], 0);
  EXPECT_FALSE(Locked());
}

TEST_F(FlowersTest, ResetDoesNothingAtTheStartAndOtherwiseStartsAgain) {
  Shown();
  Run([&] { Flowers().Reset(); }, 0.1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays("assets/levels/level3/mg_makepotion/audio/aud_resetmg"), 0);
  Link(1, 2);
  Choose(4);
  Run([&] { Flowers().Reset(); }, 0.1);
  EXPECT_TRUE(Locked());
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(B(), lvl4stash::Board{});
  EXPECT_EQ(Flowers().Chosen(), 0);
  EXPECT_FALSE(O(Cancel(1, 2)).Input());
  EXPECT_EQ(O(Leaf(1, 1)).Alpha(), 0);
  // Play goes on after it.
  Link(1, 2);
  EXPECT_EQ(B().link[1][2], 1);
}

TEST_F(FlowersTest, SkipKeepsTheDrawnLinksOfTheSolutionAndCountsNoNoSkipWin) {
  Shown();
  Link(1, 3);
  Link(9, 10);  // of the solution
  Link(6, 11);  // not of the solution
  Choose(2);
  Run([&] { Flowers().Skip(); }, 0.1);
  EXPECT_EQ(O(Line(1, 3, 1)).Alpha(), 1);  // kept, not faded in again
  EXPECT_TRUE(Locked());
  rt.Advance(3);
  EXPECT_TRUE(Done("win_lvl4stash"));
  EXPECT_EQ(rt::Num(Rec()["skip"]), 1);
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_lvl4stash"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_lvl4stash_game1"));
}

TEST_F(FlowersTest, AChosenFlowerOutlivesACloseAndTheFlowersTakeClicksAgainAfterIt) {
  Shown();
  Link(1, 2);
  Choose(4);
  CloseUp(Flowers());
  EXPECT_FALSE(Flowers().Playing());
  // Closed, the flowers take no clicks.
  Run([&] { Flowers().ChoseFlower(6); }, 0.6);
  EXPECT_EQ(B().link[4][6], 0);
  EXPECT_FALSE(Locked());
  OpenUp(Flowers());
  EXPECT_EQ(Flowers().Chosen(), 4);
  Run([&] { Flowers().ChoseFlower(6); }, 0.6);
  EXPECT_EQ(B().link[4][6], 1);
  EXPECT_EQ(O(Leaf(1, 1)).Alpha(), 1);
  EXPECT_TRUE(O(Cancel(1, 2)).Input());
  EXPECT_FALSE(Locked());
}

TEST_F(FlowersTest, BeforeTheWeedKillerTheFlowersAreDrawnButNotPlayed) {
  Host({});
  OpenUp(Flowers());
  EXPECT_FALSE(Flowers().Playing());
  Run([&] { Flowers().ChoseFlower(1); }, 0.6);
  EXPECT_EQ(Flowers().Chosen(), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(FlowersTest, AStoredFullPositionWinsOnOpeningAndAPartOneComesBack) {
  Host({"use_weedkiller"});
  // A position saved halfway comes back as it was.
  Link(1, 2);  // not shown: takes no click
  EXPECT_EQ(B().link[1][2], 0);
  rt.Call([&] { Rec()["state"][1][0][0] = 1; });
  rt.Call([&] { Rec()["state"][0][0] = 1; });
  rt.Call([&] { Rec()["state"][0][1] = 1; });
  OpenUp(Flowers());
  EXPECT_EQ(B().link[1][2], 1);
  EXPECT_EQ(O(Leaf(1, 1)).Alpha(), 1);
  EXPECT_EQ(O(Line(1, 2, 1)).Alpha(), 1);
  CloseUp(Flowers());
  // Every flower full without the win marked: the opening finishes it, a skip still counted.
  rt.Call([&] {
    auto solved = lvl4stash::Solved();
    rt::Value counts = rt::Value::array(), pairs = rt::Value::array();
    for (int n = 1; n <= 14; ++n) counts.push_back(solved.count[static_cast<size_t>(n)]);
    for (int a = 1; a < 14; ++a) {
      rt::Value row = rt::Value::array();
      for (int c = a + 1; c <= 14; ++c) row.push_back(solved.link[static_cast<size_t>(a)][static_cast<size_t>(c)]);
      pairs.push_back(row);
    }
    Rec()["state"] = rt::Value::array({counts, pairs});
    Rec()["skip"] = 1;
  });
  OpenUp(Flowers());
  rt.Advance(2);
  EXPECT_TRUE(Done("win_lvl4stash"));
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_lvl4stash"));
  EXPECT_FALSE(Locked());
}

class FlowersDamagedTest : public FlowersTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FlowersDamagedTest, ADamagedSaveStartsTheFlowersAfresh) {
  Saved({"use_weedkiller"});
  Ext()["win_lvl4stash"] = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", rt::Value::parse(GetParam())}};
  rt.profiles().SaveAll();
  Shown();
  EXPECT_TRUE(rt.trace().Contains("the saved flower board is out of range")) << GetParam();
  EXPECT_EQ(B(), lvl4stash::Board{});
  EXPECT_EQ(Rec()["state"][0].size(), 14u);
  Link(1, 2);
  EXPECT_EQ(B().link[1][2], 1);
}

// A link 1–2 written with the counts agreeing, then each damage.
INSTANTIATE_TEST_SUITE_P(
    Saves, FlowersDamagedTest,
    ::testing::Values("7", "[]", "[[1,1,0,0,0,0,0,0,0,0,0,0,0,0]]",
                      // a count above its leaves
                      "[[9,0,0,0,0,0,0,0,0,0,0,0,0,0],[[0,0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0],[0,0,0,0],[0,0,0],[0,0],[0]]]",
                      // counts that disagree with the links
                      "[[1,0,0,0,0,0,0,0,0,0,0,0,0,0],[[0,0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0],[0,0,0,0],[0,0,0],[0,0],[0]]]",
                      // a link of the forbidden pair 1–8
                      "[[1,0,0,0,0,0,0,1,0,0,0,0,0,0],[[0,0,0,0,0,0,1,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0],[0,0,0,0],[0,0,0],[0,0],[0]]]",
                      // a pair list of the wrong length, a negative and a text
                      "[[0,0,0,0,0,0,0,0,0,0,0,0,0,0],[[0,0,0],[0]]]",
                      "[[-1,0,0,0,0,0,0,0,0,0,0,0,0,0],[[0,0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0],[0,0,0,0],[0,0,0],[0,0],[0]]]",
                      "[[\"a\",0,0,0,0,0,0,0,0,0,0,0,0,0],[[0,0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0],"
                      "[0,0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0],[0,0,0,0],[0,0,0],[0,0],[0]]]"),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace level4_test
