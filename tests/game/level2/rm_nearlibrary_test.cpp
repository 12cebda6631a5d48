// The place before the library: its first visit, the statue's stone heart and its two takes, the
// library door's sun key and the four figurines that lead into the library-entrance puzzle, and
// the room rebuilt from a save.
#include <string>
#include <vector>

#include "tests/game/closeup_ends.h"
#include "tests/game/level2/room_play_fixture.h"

namespace level2_test {
namespace {

// Plays one room against a list of finished steps and reads back what the room shows: recorded
// steps, bar text, objects, map rows and the open close-up. Most tests begin through Here, which
// adds the opening step to their own list, so they start in a room already visited and differ only
// in what was done before. The statue and the door are then played separately, since each has its
// own gate, close-up and final step. The close-up end tests at the bottom take their starting
// steps from a table instead.
constexpr const char* kStatueGate = "gzz_nearlibrary_statue";
constexpr const char* kDoorGate = "gzz_nearlibrary_librarydoor";
constexpr const char* kHeartPlace = "obj_statue_use_stoneheart";
constexpr const char* kFigurinePlace = "obj_librarydoor_use_librarianfigurine44";
constexpr const char* kPuzzleGate = "gmg_nearlibrary_libraryentrance";

class NearLibraryTest : public RoomPlayTest {
 protected:
  // Takes the list by value, so adding the opening step leaves the caller's vector alone. With
  // that step done, the first-visit text is out of the way of later bar checks. A failed ASSERT
  // here returns only from this helper, and the calling test would still run on.
  void Here(std::vector<std::string> done = {}) {
    done.push_back("opn_nearlibrary");
    At("rm_nearlibrary", done);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_nearlibrary");
  }
  // Names the take steps from 1 up to and including n: 3 gives get_librarianfigurine1, 2 and 3,
  // and 0 gives an empty list.
  static std::vector<std::string> Figurines(int n) {
    std::vector<std::string> out;
    for (int k = 1; k <= n; ++k) out.push_back("get_librarianfigurine" + std::to_string(k));
    return out;
  }
};

TEST_F(NearLibraryTest, TheFirstVisitOpensTheRoomOnTheMapOnce) {
  // Calls At directly because Here would mark the opening as done, and there would be no first
  // visit to see.
  At("rm_nearlibrary", {});
  EXPECT_TRUE(Done("opn_nearlibrary"));
  EXPECT_EQ(BarText(), "bbt_nearlibrary_open");
  EXPECT_EQ(MapRow("rm_nearlibrary", 0), 1);
  EXPECT_EQ(Impl().EnvTracks().count("assets/levels/common/audio/audio2/aud_nearlibrary_env"), 1u);
  Enter();
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_nearlibrary");
  // Rules out only the opening text, so another text in the bar would not fail the second entry.
  EXPECT_NE(BarText(), "bbt_nearlibrary_open");
  EXPECT_EQ(MapRow("rm_nearlibrary", 0), 1);
}

TEST_F(NearLibraryTest, AnItemOnItsCloseUpsGateOpensItAndOnTheOtherGateIsAWrongUse) {
  Here();
  // The rows cross two items with two gates, so each item is tried once on its own gate and once
  // on the other's.
  ExpectGateDrops({{"inv_stoneheart", kStatueGate, "zz_statue"},
                   {"inv_stoneheart", kDoorGate, ""},
                   {"inv_librarianfigurine", kDoorGate, "zz_librarydoor"},
                   {"inv_librarianfigurine", kStatueGate, ""}});
  // Dropping an item on a gate may open the close-up but must not carry out the item's step; that
  // takes a second use on the place inside.
  EXPECT_FALSE(Done("use_stoneheart"));
  EXPECT_FALSE(Done("use_librarianfigurine"));
}

// The figurines go into the door only all four together, and only with the sun key out of it.
struct FigurineCase {
  // How many figurines count as taken, always numbered from 1, so 3 leaves out the fourth.
  int figurines;
  bool sunkey;
  // The expected outcome; it also picks which half of the test's checks runs.
  bool plays;
};

class NearLibraryFigurinesTest : public NearLibraryTest, public ::testing::WithParamInterface<FigurineCase> {};

TEST_P(NearLibraryFigurinesTest, TheFigurinesWaitForAllFourAndForTheSunKey) {
  const FigurineCase& c = GetParam();
  std::vector<std::string> done = Figurines(c.figurines);
  if (c.sunkey) done.push_back("get_sunkey");
  Here(done);
  // Makes sure the item is in hand in every case, so that a refusal comes from the missing
  // figurine or the key and not from an empty bar.
  if (!InBar("inv_librarianfigurine")) Give("inv_librarianfigurine");
  Zoom("zz_librarydoor");
  Use("inv_librarianfigurine", kFigurinePlace);
  rt.Settle(3);
  EXPECT_EQ(Done("use_librarianfigurine"), c.plays);
  // The item leaves the bar exactly when the use is accepted; a refused use must not cost the
  // player the figurines.
  EXPECT_EQ(InBar("inv_librarianfigurine"), !c.plays);
  EXPECT_FALSE(Locked());
  // A refusal leaves the close-up open, and the checks further down describe only a door that has
  // accepted the figurines, so this branch ends the test.
  if (!c.plays) {
    EXPECT_TRUE(Wrong());
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_librarydoor");
    return;
  }
  // The door closes and the way leads straight into the puzzle; its gate stands in the room.
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(rt::Str(Std()["common"]["currentroom"]), "mg_libraryentrance");
  EXPECT_FALSE(Exists(kDoorGate));
  EXPECT_FALSE(Exists("anm_librarydoor_door_touch"));
  EXPECT_EQ(O("spr_nearlibrary_door_figures").Alpha(), 1);
  EXPECT_TRUE(Live(kPuzzleGate));
  EXPECT_EQ(rt::Str(O(kPuzzleGate).Data("room")), "mg_libraryentrance");
}

// Each refused case breaks just one condition: three figurines with the key out, then four with
// the key still in. If the room dropped either condition, one of these cases would fail. The last
// case meets both.
INSTANTIATE_TEST_SUITE_P(Cases, NearLibraryFigurinesTest,
                         ::testing::Values(FigurineCase{3, true, false}, FigurineCase{4, false, false},
                                           FigurineCase{4, true, true}));

TEST_F(NearLibraryTest, TheSunKeyIsTakenFromTheDoor) {
  Here();
  Zoom("zz_librarydoor");
  // A click without the item counts as handled and answers with a remark; it does not attempt the
  // use.
  EXPECT_TRUE(Click(kFigurinePlace));
  EXPECT_EQ(BarText(), "bbt_obj_librarydoor_use_librarianfigurine44");
  rt.Settle(3);
  EXPECT_TRUE(Click("spr_librarydoor_sunkey"));
  EXPECT_TRUE(Done("get_sunkey"));
  EXPECT_TRUE(InBar("inv_sunkey"));
  // The key has a second picture outside the close-up, which has to go in the same step or the
  // room would still show a key already taken.
  EXPECT_FALSE(Exists("spr_nearlibrary_door_key"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_librarydoor") << "the door still waits for the figurines";
  EXPECT_TRUE(Live(kDoorGate));
}

TEST_F(NearLibraryTest, TheStoneHeartOpensTheStatuesHandsOnItsTwoTakes) {
  Here({"get_librarianfigurine3", "get_stoneheart"});
  Give("inv_stoneheart");
  Zoom("zz_statue");
  // This refusal gives the later click on the same object its meaning: the hourglass becomes
  // takeable only through the heart.
  EXPECT_FALSE(Click("spr_statue_hourglass")) << "the hands hold it until the heart is in";
  EXPECT_TRUE(Click(kHeartPlace));
  EXPECT_EQ(BarText(), "bbt_obj_statue_use_stoneheart");
  rt.Settle(3);
  Use("inv_stoneheart", kHeartPlace);
  rt.Settle(3);
  EXPECT_TRUE(Done("use_stoneheart"));
  EXPECT_FALSE(InBar("inv_stoneheart"));
  EXPECT_FALSE(Exists(kHeartPlace));
  EXPECT_FALSE(Exists("anm_statue_hands_touch"));
  EXPECT_FALSE(Exists("anm_statue_hands"));
  // With the hands' objects gone, the hourglass and the compass must stand at their final places,
  // so the end of the movement is checked and not only the recorded step.
  EXPECT_EQ(O("spr_statue_hourglass").X(), -30);
  EXPECT_EQ(O("spr_statue_brokencompass").Y(), 189);
  EXPECT_EQ(O("spr_statue_niche_heart").Alpha(), 1);
  EXPECT_EQ(O("spr_statue_mouth_open").Alpha(), 1);
  EXPECT_FALSE(Locked());

  EXPECT_TRUE(Click("spr_statue_hourglass"));
  EXPECT_TRUE(InBar("inv_hourglass"));
  // After the first take entry 2 of the map row is 1, and the close-up and its gate stay because
  // the compass is still inside. The second take brings entry 2 to 0 and entry 1 to 1, and closes
  // both.
  EXPECT_EQ(MapRow("rm_nearlibrary", 2), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_statue");
  EXPECT_TRUE(Live(kStatueGate));
  EXPECT_TRUE(Click("spr_statue_brokencompass"));
  rt.Settle(3);
  EXPECT_TRUE(InBar("inv_brokencompass"));
  EXPECT_FALSE(Exists("spr_nearlibrary_compass"));
  EXPECT_EQ(MapRow("rm_nearlibrary", 2), 0);
  EXPECT_EQ(MapRow("rm_nearlibrary", 1), 1) << "both tasks done";
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kStatueGate));
}

TEST_F(NearLibraryTest, AReloadRebuildsTheStatueAndTheDoor) {
  // Every door step is in the list, but get_brokencompass is not, so the rebuilt room must show a
  // finished door beside a statue with one take left.
  Here({"get_librarianfigurine3", "get_sunkey", "get_librarianfigurine1", "get_librarianfigurine2",
        "get_librarianfigurine4", "use_librarianfigurine", "get_stoneheart", "use_stoneheart", "get_hourglass"});
  EXPECT_FALSE(Exists(kDoorGate));
  EXPECT_TRUE(Live(kPuzzleGate));
  EXPECT_EQ(O("spr_nearlibrary_door_figures").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_nearlibrary_door_key"));
  EXPECT_FALSE(InBar("inv_librarianfigurine")) << "the figurines are in the door";
  EXPECT_TRUE(InBar("inv_hourglass"));
  EXPECT_EQ(MapRow("rm_nearlibrary", 2), 1);
  // The statue stands open; the compass is still to take.
  EXPECT_TRUE(Live(kStatueGate));
  Zoom("zz_statue");
  EXPECT_FALSE(Exists("spr_statue_hourglass"));
  EXPECT_EQ(O("spr_statue_brokencompass").X(), 55);
  // The hourglass came from the save, so this click is the second take and must remove the gate
  // just as it does in unbroken play.
  EXPECT_TRUE(Click("spr_statue_brokencompass"));
  rt.Settle(3);
  EXPECT_FALSE(Exists(kStatueGate));
}

// ------------------------------------------------------------------------------ close-up ends

using closeup_ends::CloseUpEnd;

// Builds the table on the first call and keeps it until the program ends, so the returned
// reference stays valid. The two statue rows swap hourglass and compass between the final step and
// the steps already done, so each is tried as the last take. The door has one row, as its
// figurines go in as a single use.
const std::vector<CloseUpEnd>& Table() {
  static const std::vector<CloseUpEnd> kTable = {
      {"rm_nearlibrary",
       "zz_statue",
       kStatueGate,
       "get_brokencompass",
       "spr_statue_brokencompass",
       "",
       {"opn_nearlibrary", "get_librarianfigurine3", "get_stoneheart", "use_stoneheart", "get_hourglass"}},
      {"rm_nearlibrary",
       "zz_statue",
       kStatueGate,
       "get_hourglass",
       "spr_statue_hourglass",
       "",
       {"opn_nearlibrary", "get_librarianfigurine3", "get_stoneheart", "use_stoneheart", "get_brokencompass"}},
      {"rm_nearlibrary",
       "zz_librarydoor",
       kDoorGate,
       "use_librarianfigurine",
       kFigurinePlace,
       "inv_librarianfigurine",
       {"opn_nearlibrary", "get_librarianfigurine1", "get_librarianfigurine2", "get_librarianfigurine3",
        "get_librarianfigurine4"},
       {{"get_sunkey"}}},
  };
  return kTable;
}

// Joins the shared close-up checks to this level's room fixture; the table supplies everything
// that is particular to the room.
class NearLibraryEndTest : public closeup_ends::CloseUpEndTest<RoomPlayTest> {};

TEST_P(NearLibraryEndTest, ClosesOnlyWithNothingLeftInside) { Run(Begun()); }

INSTANTIATE_TEST_SUITE_P(NearLibrary, NearLibraryEndTest, ::testing::ValuesIn(closeup_ends::Cases(Table())),
                         [](const ::testing::TestParamInfo<closeup_ends::Case>& p) {
                           // GoogleTest needs a unique name for each case, made of letters, digits
                           // and underscores, so a new table row must also yield a name of its
                           // own.
                           return closeup_ends::CaseName(p.param);
                         });

}  // namespace
}  // namespace level2_test
