// The father's notebook's page puzzle: pieces dragged onto their places, the page turns and the
// win, wrong drops, closing and reopening halfway, reset, skip and the narration.
#include "tests/game/let_go.h"
#include "tests/game/level4/level4_fixture.h"

namespace level4_test {
namespace {

using game::fathersnotebook;
// Joined directly with a line's bare name in Voice(), so the trailing slash has to stay.
constexpr const char* kVoices = "assets/levels/level4/inv_complex/inv_fathersnotebook/audio/";

// Each test writes a save, opens the notebook from it and then checks two sides that must agree:
// the record under win_fathersnotebook, where a piece is 1 at its start and 2 on its place, and
// the scene objects, whose names come from the fathersnotebook helpers. Pages, marks and stages
// count from 1, while items_prop() and stage_state count from 0, hence the p - 1 throughout.
class NotebookTest : public Level4Test {
 protected:
  // The unlocked notebook in the bar, opened, from a save whose notebook record holds `state`
  // (none: the puzzle's start).
  void OpenWith(const rt::Value& state = nullptr, std::vector<std::string> done = {"use_fathersbookkey"}) {
    // Written before SavedExt and Enter, so the chapter is entered with the record already there.
    // With a null state no record is written at all, and the notebook has to make its own first
    // one.
    if (!state.is_null()) Ext()["win_fathersnotebook"] = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", state}};
    done.push_back("beg_level4");  // the chapter begun: its intro has played
    SavedExt(done);
    Enter();
    rt.Settle();
    HideWindows();
    GiveComplex("inv_fathersnotebook");
    rt.Settle();
    Reopen();
  }
  void Reopen() {
    rt.Call([&] { Inv().opn_fathersnotebook(); });
    // The tests read alphas and positions straight after this, so the 0.6 s must cover the
    // window's opening.
    rt.Advance(0.6);
  }
  rt::Value& Rec() { return Ext()["win_fathersnotebook"]; }
  int At(int page, const std::string& piece) { return rt::Num(Rec()["state"]["stage_state"][page - 1][piece]); }
  // A piece dragged and dropped on `target` (its own place by default).
  void Place(const std::string& piece, std::string target = "") {
    // Worked out here because a C++ default argument cannot refer to another parameter.
    if (target.empty()) target = fathersnotebook::Target(piece);
    rt.input().DragStart(fathersnotebook::Picture(piece));
    rt.input().Drop(fathersnotebook::Picture(piece), target);
  }
  void PlacePage(int page) {
    // The drops follow each other with no Advance between them, so a piece has to be accepted
    // while the mark of the one before is still fading in. The last drop completes the page and
    // starts its turn.
    for (const auto& piece : fathersnotebook::items_prop()[static_cast<size_t>(page - 1)]) Place(piece.name);
  }
  bool Voice(const std::string& line) { return rt.sound().IsPlaying(kVoices + line); }
  // A saved board: `stage`, the pages before it solved, `placed` on the current one.
  static rt::Value Board(int stage, const std::vector<std::string>& placed = {}) {
    rt::Value pages = rt::Value::array();
    for (int p = 1; p <= fathersnotebook::kPages; ++p) {
      rt::Value page = rt::Value::object();
      for (const auto& piece : fathersnotebook::items_prop()[static_cast<size_t>(p - 1)]) {
        // Board(2, {"berry"}) gives 2 to all of page 1, 2 to berry and 1 to bird, fish and vase on
        // page 2, and 1 to all of page 3.
        bool in = p < stage;
        // A name that is not on page `stage` matches nothing and is dropped silently, so a
        // misspelt piece yields an emptier board, not an error.
        for (const std::string& x : placed) in = in || (p == stage && x == piece.name);
        page[piece.name] = in ? 2 : 1;
      }
      pages.push_back(std::move(page));
    }
    return {{"stage", stage}, {"stage_state", std::move(pages)}};
  }
};

TEST_F(NotebookTest, PlacedPiecesTurnThePagesAndTheThirdPageWinsTheNotebook) {
  OpenWith();
  ASSERT_EQ(Shown(), fathersnotebook::kPanel);
  EXPECT_EQ(O(fathersnotebook::Page(1)).Alpha(), 1);
  const auto& page1 = fathersnotebook::items_prop()[0];
  // Stops at three of the four pieces, since the fourth turns the page and its checks need their
  // own timing.
  for (int k = 0; k < 3; ++k) {
    Place(page1[static_cast<size_t>(k)].name);
    EXPECT_EQ(At(1, page1[static_cast<size_t>(k)].name), 2);
    EXPECT_FALSE(O(fathersnotebook::Picture(page1[static_cast<size_t>(k)].name)).Input()) << "placed, it stays";
    rt.Advance(0.35);
    EXPECT_EQ(O(fathersnotebook::Mark(k + 1)).Alpha(), 1);
  }
  // The number is written out and not read from items_prop(), so a changed place in the table
  // shows up here.
  EXPECT_DOUBLE_EQ(O(fathersnotebook::Picture("axe")).X(), -24);
  // The fourth piece turns the page: the fourth mark lights, all go dark, the next page comes.
  Place(page1[3].name);
  EXPECT_TRUE(Locked());
  // The record moves to stage 2 at the drop itself, while the turn on screen still runs under the
  // lock. Counted from that drop, the fourth mark is lit at 0.3 s, all marks are dark at 0.56 s,
  // and at 0.81 s the new page is in and the lock gone.
  EXPECT_EQ(Rec()["state"]["stage"], 2);
  EXPECT_TRUE(Voice("aud_king_6_voc")) << "the second page's story starts at once";
  rt.Advance(0.3);
  EXPECT_NEAR(O(fathersnotebook::Mark(4)).Alpha(), 1, 0.01);
  rt.Advance(0.26);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(O(fathersnotebook::Mark(n)).Alpha(), 0) << n;
  EXPECT_TRUE(Locked());
  rt.Advance(0.25);
  EXPECT_EQ(O(fathersnotebook::Page(2)).Alpha(), 1);
  EXPECT_EQ(O(fathersnotebook::Page(1)).Alpha(), 0);
  EXPECT_FALSE(Locked());

  PlacePage(2);
  // A page turn holds the input lock, so it has to end before the pieces of page 3 are dragged.
  rt.Settle();
  EXPECT_EQ(Rec()["state"]["stage"], 3);
  EXPECT_FALSE(Locked());
  PlacePage(3);
  EXPECT_TRUE(ExtDone("win_fathersnotebook"));
  EXPECT_TRUE(Locked()) << "held until the last page has turned";
  rt.Settle();
  EXPECT_FALSE(Voice("aud_king_9_voc")) << "the story stops at the win";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(fathersnotebook::kLastPage).Alpha(), 1);
  // An ordinary turn darkens the marks, but after the win they stay lit beside the last page.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(O(fathersnotebook::Mark(n)).Alpha(), 1) << n;
  EXPECT_EQ(rt.State()["noskipgames"]["win_fathersnotebook"], 1) << "a win by play counts";
  // The last page gives its two parts (past the tutorial of the first achievement).
  rt.Call([&] { Ui().TutorialHide(true); });
  rt.Settle();
  rt::Outcome o = rt.input().Press("spr_complex_fathersnotebook_mappiece23");
  EXPECT_EQ(o.result, rt::Delivery::Delivered) << o.receiver;
  rt.Settle();
  // Only the map piece was pressed, yet the bag button must come with it, because the notebook
  // then leaves the bar.
  EXPECT_TRUE(ExtDone("get_bagbutton") && ExtDone("get_mappiece2"));
  EXPECT_FALSE(InBar("inv_fathersnotebook"));
}

TEST_F(NotebookTest, APieceDroppedAwayFromItsPlaceIsAWrongUseAndStaysPlayable) {
  OpenWith();
  for (const char* target : {"obj_complex_fathersnotebook_fishgun", "spr_complex_fathersnotebook_check"}) {
    SCOPED_TRACE(target);
    Place("axe", target);
    EXPECT_TRUE(Wrong());
    EXPECT_EQ(At(1, "axe"), 1);
    EXPECT_TRUE(O(fathersnotebook::Picture("axe")).Input());
    EXPECT_EQ(O(fathersnotebook::Picture("axe")).Parent(), fathersnotebook::Page(1)) << "back on its page";
    rt.Settle();
  }
  // Let go by the pointer on a heads-up button or the black bar's line, the piece goes back to its
  // start on the page, where a press takes it again.
  const fathersnotebook::Place& start = fathersnotebook::items_prop()[0][0].start;
  // The start is looked up by position and the piece is dragged by name; a reordered table stops
  // the test here before it compares the axe with another piece's start.
  ASSERT_EQ(std::string(fathersnotebook::items_prop()[0][0].name), "axe");
  for (const char* over :
       {"obj_int_button_menu", "obj_int_button_guide", "obj_int_button_map", "obj_int_blackbartext_transpanent"}) {
    SCOPED_TRACE(over);
    const std::string pic = fathersnotebook::Picture("axe");
    ASSERT_EQ(let_go::LetGoAt(rt, pic, let_go::Centre(rt.scene().WorldRect(over))), pic);
    EXPECT_TRUE(Wrong());
    EXPECT_EQ(O(pic).Pos(), (rt::Vec2{start.x, start.y}));
    EXPECT_EQ(O(pic).Angle(), start.angle);
    EXPECT_EQ(let_go::NotTaken(rt, pic), "");
    rt.Settle();
  }
  // After six wrong drops, two by name and four by pointer, the right one must still count.
  Place("axe");
  EXPECT_EQ(At(1, "axe"), 2);
}

TEST_F(NotebookTest, ClosedHalfwayAndOpenedAgainItShowsThePageAsSavedWithoutTheStory) {
  OpenWith(Board(2, {"berry"}));
  // Round 0 sees the board as loaded from the save, round 1 the same board after a close and a
  // reopen, so closing may not change the record.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(O(fathersnotebook::Page(2)).Alpha(), 1);
    EXPECT_EQ(O(fathersnotebook::Page(1)).Alpha(), 0) << "a page done stays hidden";
    // berry is saved as 2 and sits on its place without input; bird is saved as 1 and waits at its
    // start, ready to be dragged.
    EXPECT_DOUBLE_EQ(O(fathersnotebook::Picture("berry")).Y(), 182);
    EXPECT_FALSE(O(fathersnotebook::Picture("berry")).Input());
    EXPECT_DOUBLE_EQ(O(fathersnotebook::Picture("bird")).X(), -162);
    EXPECT_TRUE(O(fathersnotebook::Picture("bird")).Input());
    EXPECT_EQ(O(fathersnotebook::Mark(1)).Alpha(), 1) << "the mark of the placed piece faded in";
    EXPECT_EQ(O(fathersnotebook::Mark(2)).Alpha(), 0);
    EXPECT_FALSE(Voice("aud_king_6_voc"));
    EXPECT_EQ(Rec()["start"], 1);
    CloseWindow();
    EXPECT_FALSE(InBar("inv_bagbutton"));
    Reopen();
  }
}

TEST_F(NotebookTest, ResetOnTheThirdPageBringsBackTheFirstWithEveryPieceAtItsStart) {
  // Pages 1 and 2 are solved and belt is placed, so nine pieces have to go back.
  OpenWith(Board(3, {"belt"}));
  rt.Call([&] { Inv().complex_fathersnotebook.Reset(); });
  EXPECT_TRUE(Locked());
  rt.Settle();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["state"]["stage"], 1);
  EXPECT_EQ(O(fathersnotebook::Page(1)).Alpha(), 1);
  EXPECT_EQ(O(fathersnotebook::Page(3)).Alpha(), 0);
  // The hidden pages are checked as well as the visible one: a piece left at 2 on page 2 would
  // only show once play got there.
  for (int p = 1; p <= 3; ++p)
    for (const auto& piece : fathersnotebook::items_prop()[static_cast<size_t>(p - 1)]) {
      EXPECT_EQ(At(p, piece.name), 1) << piece.name;
      EXPECT_DOUBLE_EQ(O(fathersnotebook::Picture(piece.name)).X(), piece.start.x) << piece.name;
      EXPECT_TRUE(O(fathersnotebook::Picture(piece.name)).Input()) << piece.name;
    }
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(O(fathersnotebook::Mark(n)).Alpha(), 0) << n;
  Place("axe");
  EXPECT_EQ(At(1, "axe"), 2) << "the first page plays again";
}

TEST_F(NotebookTest, SkipOnAPageSolvesItWithoutTheAchievementAndTheStoryPlaysOn) {
  // One piece short of a full page, so that the spear turns it in play and starts the second
  // page's story. A board saved at stage 2 would open silently.
  OpenWith(Board(1, {"axe", "fishgun", "lantern"}));
  Place("spear");
  rt.Settle(1);
  ASSERT_TRUE(Voice("aud_king_6_voc"));
  Place("berry");
  rt.Call([&] { Inv().complex_fathersnotebook.Skip(); });
  EXPECT_TRUE(ExtDone("win_fathersnotebook"));
  EXPECT_TRUE(Locked());
  rt.Advance(0.35);
  // berry is already placed, so the skip has marks 2 to 4 left to light.
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(O(fathersnotebook::Mark(n)).Alpha(), 1) << n;
  rt.Advance(0.2);
  EXPECT_EQ(O(fathersnotebook::kLastPage).Alpha(), 1);
  EXPECT_EQ(O(fathersnotebook::Page(2)).Alpha(), 0);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Rec()["skip"], 1);
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_fathersnotebook"));
  // This is 9.65 s after the skip. A win by play stops the story, but a skip has to leave the
  // waiting line alone.
  rt.Advance(9.1);
  EXPECT_TRUE(Voice("aud_king_7_voc")) << "the pending second line still plays";
}

TEST_F(NotebookTest, TheKeyStartsTheFirstPagesStoryAndClosingStopsIt) {
  // OpenWith is not used because its default save has the key already used, and here the key's use
  // is what starts the story.
  SavedExt({"beg_level4"});
  Enter();
  rt.Settle();
  HideWindows();
  GiveComplex("inv_fathersnotebook");
  Give("inv_fathersbookkey");
  rt.Settle();
  Reopen();
  Drop("inv_fathersbookkey", "obj_complex_fathersnotebook_use_fathersbookkey");
  rt.Advance(1.2);
  ASSERT_TRUE(ExtDone("use_fathersbookkey"));
  EXPECT_TRUE(Voice("aud_king_4_voc"));
  EXPECT_EQ(BarText(), "bbt_fathers_story_voc_11");
  rt.Advance(4);
  CloseWindow();
  // Gives a second line that is still waiting the time to come, so that its absence means closing
  // cancelled it.
  rt.Advance(10);
  EXPECT_FALSE(Voice("aud_king_5_voc")) << "the second line never comes once closed";
  Reopen();
  EXPECT_FALSE(Voice("aud_king_4_voc")) << "reopening does not tell it again";
}

}  // namespace
}  // namespace level4_test
