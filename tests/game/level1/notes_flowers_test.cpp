// Notes of the chapter's close-ups, opened from their small page and closed by their own release,
// and the flowers of the rooms, collected by a press.
#include <string>
#include <vector>

#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

// Checks two small features of the chapter's rooms from prepared saves. A note case names a room,
// a close-up, a note and the steps that make the note reachable; the parameterised test loads that
// save and takes the note through open, close and open again. The flower test picks one flower and
// reads the count and the flags in the saved state.
struct NoteCase {
  const char* room;
  const char* closeup;
  const char* note;
  std::vector<std::string> done;  // besides the chapter's start
};

class CloseUpNoteTest : public Level1RoomTest, public ::testing::WithParamInterface<NoteCase> {
 protected:
  void Start() {
    std::vector<std::string> all = {"beg_level1", "tutor_enable", "tutor_10"};
    all.insert(all.end(), GetParam().done.begin(), GetParam().done.end());
    Saved(all, GetParam().room);
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), GetParam().room);
  }
  std::string Note() { return Cmn().GetCurrentNote(); }
};

TEST_P(CloseUpNoteTest, OpensFromItsPageClosesByItsReleaseAndOpensAgainLater) {
  // The small page is found by name: spr_lantern_note has the page spr_lantern_note_small and the
  // bar text bbt_spr_lantern_note.
  const std::string note = GetParam().note, page = note + "_small";
  Start();
  Zoom(GetParam().closeup);
  EXPECT_FALSE(O(note).Input()) << "hidden while closed";
  EXPECT_EQ(O(note).Alpha(), 0);
  ASSERT_TRUE(Click(page));
  EXPECT_EQ(Note(), note) << "the click that opens it does not close it";
  EXPECT_EQ(O(note).Alpha(), 1);
  EXPECT_EQ(BarText(), "bbt_" + note);

  ASSERT_TRUE(Click(note));
  rt.Settle(2);
  EXPECT_EQ(Note(), "");
  EXPECT_FALSE(O(note).Input());
  EXPECT_EQ(O(note).Alpha(), 0);

  // Open again, left with the close-up, and met again on the next visit.
  ASSERT_TRUE(Click(page));
  EXPECT_EQ(Note(), note);
  // Leaving the close-up with the note open must clear the current note, or the next visit would
  // begin with it.
  Unzoom();
  EXPECT_EQ(Note(), "");
  Zoom(GetParam().closeup);
  ASSERT_TRUE(Click(page));
  EXPECT_EQ(Note(), note);
}

// The test name is the close-up without its first three characters, so zz_lantern becomes lantern.
// GoogleTest needs these names to be unique, so a second note in one close-up needs another
// naming.
INSTANTIATE_TEST_SUITE_P(
    Notes, CloseUpNoteTest,
    ::testing::Values(
        NoteCase{"rm_courtyard", "zz_lantern", "spr_lantern_note", {"get_knife", "opn_lantern", "opn_lanternend"}},
        NoteCase{"rm_shop", "zz_cashregister", "spr_cashregister_note", {"opn_street", "use_jack", "opn_shop"}}),
    [](const auto& note) { return std::string(note.param.closeup).substr(3); });

TEST_F(Level1RoomTest, AFlowerOfTheSquareIsCollectedByItsPressOnce) {
  Saved({"beg_level1", "tutor_enable", "clk_squarefirst"}, "rm_square");
  Enter();
  rt.Settle(3);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_square");
  ASSERT_TRUE(Click("spr_bonus_2"));
  rt.Settle(3);
  EXPECT_EQ(rt::At(rt.State(), "bonus_count"), 1);
  const rt::Value& flags = rt::At(rt.State(), "bonus");
  ASSERT_TRUE(flags.is_array() && flags.size() > 1);
  // The flags count from 0 and the flowers from 1: spr_bonus_2 sets flags[1] and leaves flags[0]
  // alone.
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 1);
  EXPECT_FALSE(Exists("spr_bonus_2") && rt.scene().TakesInput("spr_bonus_2")) << "no second pick";
}

}  // namespace
}  // namespace level1_test
