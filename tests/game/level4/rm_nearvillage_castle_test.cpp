// The castle behind the place before the village: the portal's renewal can be won with steps of the
// castle still undone (the medallion and the glass shard that the way on needs among them); the
// castle's rooms close on the map only once nothing is left to do in them.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level4/level4.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

using game::level4;

constexpr int kBlocked = 3;
const char* const kCastle[] = {"rm_lvl4throneroom", "rm_kingspath", "rm_study", "rm_intower"};

class CastleBehindTest : public Room4Test {
 protected:
  // Every step up to the portal's renewal done, but these.
  static std::vector<std::string> RenewedWithout(const std::vector<std::string>& left) {
    std::vector<std::string> done;
    for (const std::string& e : level4::ProgressNames()) {
      if (e == "beg_level4" || e.rfind("tutor_", 0) == 0) continue;
      if (std::find(left.begin(), left.end(), e) == left.end()) done.push_back(e);
      if (e == "win_portalrenovation") break;
    }
    return done;
  }
  void ExpectOpen(const std::vector<std::string>& open) {
    for (const char* room : kCastle) {
      const bool stays = std::find(open.begin(), open.end(), room) != open.end();
      EXPECT_EQ(MapRow(room, kBlocked), stays ? 0 : 1) << room;
    }
  }
};

struct LeftBehind {
  const char* name;
  std::vector<std::string> left;
  std::vector<std::string> open;
};

void PrintTo(const LeftBehind& l, std::ostream* os) { *os << l.name; }

class CastleLeftBehindTest : public CastleBehindTest, public ::testing::WithParamInterface<LeftBehind> {};

TEST_P(CastleLeftBehindTest, ARoomWithAStepLeftStaysOpenOnTheMapAtTheLoad) {
  std::vector<std::string> done = RenewedWithout(GetParam().left);
  done.push_back("opn_nearvillage");
  At("rm_nearvillage", done);
  ExpectOpen(GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(
    Castle, CastleLeftBehindTest,
    ::testing::Values(
        LeftBehind{"nothing", {}, {}},
        // The medallion that the carriage door takes, still in the precipice.
        LeftBehind{"medallion", {"get_kingsmedallion1", "use_bird", "use_glassshardprecipice"}, {"rm_kingspath"}},
        // The glass shard that cuts the coat, still on the panel.
        LeftBehind{"glass_shard", {"get_glassshard", "use_glassshardprecipice"}, {"rm_kingspath", "rm_intower"}},
        // The matches of the frozen bag and the smoke, still in the glass case.
        LeftBehind{"matches", {"get_lvl4matches"}, {"rm_lvl4throneroom"}},
        // The father's notes, entered from the study, not played.
        LeftBehind{"fathers_notes", {"win_fathersnotes", "use_royalcoatofarms2"}, {"rm_study", "rm_intower"}}),
    [](const ::testing::TestParamInfo<LeftBehind>& p) { return std::string(p.param.name); });

TEST_F(CastleBehindTest, TheFirstVisitLeavesTheWayBackToAForgottenMedallion) {
  At("rm_intower", RenewedWithout({"get_kingsmedallion1", "use_bird", "use_glassshardprecipice"}));
  ASSERT_TRUE(Click("grm_intower_nearvillage"));
  rt.Settle(10);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_nearvillage");
  ASSERT_TRUE(Done("opn_nearvillage"));
  ExpectOpen({"rm_kingspath"});
  // The medallion is fetched from the king's path, which the map still travels to.
  C().GotoRoom("rm_kingspath");
  rt.Settle(10);
  Zoom("zz_precipice");
  ASSERT_TRUE(Click("spr_precipice_kingsmedallion1"));
  rt.Settle(5);
  EXPECT_TRUE(Done("get_kingsmedallion1"));
  EXPECT_TRUE(InBar("inv_kingsmedallion1"));
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level4_test
