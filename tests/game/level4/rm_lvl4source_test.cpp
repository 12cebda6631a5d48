// The source: the father's dialogs and their takes, the close-ups' uses and takes, the slide puzzle
// on the way to the forest glade, the stash's gate, and the finale that ends the bonus story.
#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/level4/rm_lvl4source/rm_lvl4source.h"
#include "game/shared/cheater/cheater.h"
#include "tests/game/level4/room4_fixture.h"

namespace level4_test {
namespace {

using game::waytoforestglade;
constexpr const char* kRoom = "rm_lvl4source";
constexpr const char* kSpringGate = "gzz_lvl4source_lvl4spring";
constexpr const char* kWayGate = "gzz_lvl4source_waytoforestglade";
constexpr const char* kKingGate = "gzz_lvl4source_king";
constexpr const char* kStashGate = "gzz_lvl4source_lvl4stash";
constexpr const char* kFirst = "obj_lvl4source_clk_lvl4sourcefirst";
constexpr const char* kHand1 = "obj_lvl4source_dialog_father1_hand";
constexpr const char* kHand2 = "obj_lvl4source_dialog_father2_hand";

class Lvl4SourceTest : public Room4Test {
 protected:
  // The source after the first dialog, with the puzzle part taken.
  static std::vector<std::string> Met() { return {"opn_lvl4source", "clk_lvl4sourcefirst", "get_puzzlepart"}; }
  void Here(std::vector<std::string> done = Met()) {
    At(kRoom, done);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  // Each case of a table starts from a save of its own.
  void Fresh() {
    Ext() = rt::Value::object();
    rt.State()["current_dialog"] = "";
  }
  game::rm_lvl4source& Room() { return *rt.modules().Get<game::rm_lvl4source>(kRoom); }
  void UseIn(const std::string& zz, const std::string& item, const std::string& place) {
    Give(item);
    rt.Settle(3);
    if (C().GetCurrentSubRoom() != zz) Zoom(zz);
    Use(item, place);
  }
  std::string Dialog() { return rt::Str(rt::At(rt.State(), "current_dialog")); }
  // A developer's step over the element `e`, as the cheater's progress list runs it.
  void StepOver(const std::string& e) {
    const auto& names = G().progress_names;
    const int pos = static_cast<int>(std::find(names.begin(), names.end(), e) - names.begin()) + 1;
    rt.Call([&] { rt.modules().Get<game::cheater>("cheater")->ProgressExecute(pos, pos); });
  }
  // The cup used on the sleeping king in his close-up, opened by the cup on its gate; his box
  // opened and emptied first, so that the cup is the last thing his close-up waits for.
  void CupOnTheKing() {
    std::vector<std::string> done = Met();
    for (const char* e : {"use_pattern", "get_lvl4fishdevice", "get_blueherbs", "get_codedscroll"}) done.push_back(e);
    Here(done);
    Give("inv_steamingcup");
    rt.Settle(3);
    Drop("inv_steamingcup", kKingGate);
    rt.Settle(5);
    ASSERT_EQ(C().GetCurrentSubRoom(), "zz_king");
    Use("inv_steamingcup", "obj_king_use_steamingcup");
  }
  rt::Value& Slides() { return Ext()["win_waytoforestglade"]; }
  bool Playing(const std::string& anim) {
    const rt::Object* o = rt.scene().Find(anim);
    return o && o->extra().playing;
  }
  // The way's close-up with the puzzle unlocked.
  void AtPuzzle(std::vector<std::string> more = {}) {
    std::vector<std::string> done = Met();
    for (const char* e : {"use_codedscroll", "use_decodersolution"}) done.push_back(e);
    for (const std::string& e : more) done.push_back(e);
    Here(done);
    Zoom("zz_waytoforestglade");
  }
  void Slide(int n) {
    ASSERT_TRUE(Click("obj_waytoforestglade_slide_" + std::to_string(n))) << n;
    rt.Settle(40);
  }
};

// ------------------------------------------------------------------------------ the father

TEST_F(Lvl4SourceTest, TheFirstClickPlaysTheFirstDialogToTheHeldOutPuzzlePart) {
  Here({});
  EXPECT_TRUE(Done("opn_lvl4source"));
  EXPECT_EQ(MapRow(kRoom, 0), 1);
  EXPECT_FALSE(Playing("anm_lvl4source_king_asleep"));
  ASSERT_TRUE(Click(kFirst));
  EXPECT_TRUE(Done("clk_lvl4sourcefirst"));
  EXPECT_EQ(rt.State()["global_task_first"], 18);
  EXPECT_FALSE(O("interface_root").Input());
  rt.Advance(1);
  EXPECT_EQ(Dialog(), "obj_lvl4source_dialog_father1");
  EXPECT_EQ(BarText(), "bbt_dlg_father1_phrase_1");
  rt.Advance(12);
  rt.Settle(5);
  EXPECT_TRUE(O("interface_root").Input());
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O(kHand1).Input());
  EXPECT_TRUE(Playing("anm_lvl4source_king_asleep"));
  EXPECT_FALSE(Exists(kFirst));
  // The father still holds the part out: every drop is refused until it is taken.
  Give("inv_lvl4fishingrod");
  rt.Settle(3);
  Drop("inv_lvl4fishingrod", kSpringGate);
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  Tap(kHand1);
  rt.Settle(2);
  rt.Settle(40);
  EXPECT_TRUE(Done("get_puzzlepart"));
  EXPECT_TRUE(InBar("inv_puzzlepart"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_FALSE(Exists("obj_lvl4source_dialog_father1"));
  EXPECT_FALSE(Locked());
  rt.Settle(7);
  Drop("inv_lvl4fishingrod", kSpringGate);
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl4spring");
}

TEST_F(Lvl4SourceTest, ASkippedDialogEndsOnceAndAReloadShowsItsEnd) {
  struct Case {
    const char* name;
    double before_skip;  // seconds into the dialog
  };
  for (const Case& c : {Case{"in the phrase", 3}, Case{"in the hand-over", 10.0}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    Here({});
    ASSERT_TRUE(Click(kFirst));
    rt.Advance(0.6);
    rt.Advance(c.before_skip);
    const size_t lines = rt.trace().Lines().size();
    Tap("spr_character_dialog_skip");
    rt.Settle(2);
    rt.Advance(2);
    rt.Settle(20);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(O("interface_root").Input());
    EXPECT_TRUE(O(kHand1).Input());
    EXPECT_EQ(O(kHand1).Alpha(), 1);
    EXPECT_EQ(Room().dlg_lipsync, "");
    // The timer left nothing behind: no second end later on.
    int ends = 0;
    const auto& all = rt.trace().Lines();
    for (size_t i = lines; i < all.size(); ++i) ends += all[i].find("clk_lvl4sourcefirst_end") != std::string::npos;
    rt.Advance(15);
    int later = 0;
    for (size_t i = lines; i < rt.trace().Lines().size(); ++i)
      later += rt.trace().Lines()[i].find("clk_lvl4sourcefirst_end") != std::string::npos;
    EXPECT_EQ(ends, later);
    EXPECT_EQ(Dialog(), "obj_lvl4source_dialog_father1");
  }
  Fresh();
  // A load of the done click shows the father holding the part out, with the gates working.
  At(kRoom, {"opn_lvl4source", "clk_lvl4sourcefirst"});
  EXPECT_TRUE(O(kHand1).Input());
  EXPECT_EQ(O("obj_lvl4source_dialog_father1").Alpha(), 1);
  EXPECT_TRUE(rt.scene().GetHandler(kKingGate, rt::InputEvent::Release) != nullptr);
}

// A developer's step over the take while the father still speaks replays it as a load would: his
// dialog ends as its skip would, and nothing is left refusing the input or the drops.
TEST_F(Lvl4SourceTest, AStepOverTheTakeEndsTheDialogUnderWay) {
  rt.config().cheater = true;
  for (double into : {0.2, 3.0, 10.0}) {
    SCOPED_TRACE(into);
    Fresh();
    Here({});
    ASSERT_TRUE(Click(kFirst));
    rt.Advance(into);
    StepOver("get_puzzlepart");
    rt.Settle(20);
    EXPECT_TRUE(Done("get_puzzlepart"));
    EXPECT_TRUE(InBar("inv_puzzlepart"));
    EXPECT_EQ(Dialog(), "");
    EXPECT_FALSE(Exists("obj_lvl4source_dialog_father1"));
    EXPECT_TRUE(O("interface_root").Input());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Room().dlg_lipsync, "");
    Give("inv_lvl4fishingrod");
    rt.Settle(3);
    Drop("inv_lvl4fishingrod", kSpringGate);
    rt.Settle(5);
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl4spring");
  }
}

TEST_F(Lvl4SourceTest, TheCupWakesTheKingAndTheSecondDialogHoldsOutTheDecoder) {
  ASSERT_NO_FATAL_FAILURE(CupOnTheKing());
  rt.Settle(40);
  EXPECT_TRUE(Done("use_steamingcup"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  rt.Advance(1);
  EXPECT_EQ(Dialog(), "obj_lvl4source_dialog_father2");
  EXPECT_FALSE(Locked());
  // Continue twice: each step once, the old timer's time runs nothing more.
  Tap("spr_character_dialog_continue");
  rt.Settle(2);
  Tap("spr_character_dialog_continue");
  rt.Settle(2);
  rt.Advance(1);
  rt.Settle(10);
  EXPECT_TRUE(O("interface_root").Input());
  EXPECT_TRUE(O(kHand2).Input());
  EXPECT_FALSE(O(kKingGate).Active());
  EXPECT_EQ(BarText(), "bbt_lvl4source_after_dlg_father2");
  rt.Advance(10);
  Tap(kHand2);
  rt.Settle(2);
  rt.Settle(40);
  EXPECT_TRUE(Done("get_decodersolution"));
  EXPECT_TRUE(InBar("inv_decodersolution"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_FALSE(Locked());
}

// A step over the decoder's take as the cup wakes the king, or while he speaks, ends his second
// dialog as the first: nothing is left refusing the input or the drops.
TEST_F(Lvl4SourceTest, AStepOverTheDecoderEndsTheSecondDialog) {
  rt.config().cheater = true;
  // Seconds after the cup's use: its animation, the dialog's phrase.
  for (double after : {0.1, 3.0, 6.0, 10.0}) {
    SCOPED_TRACE(after);
    Fresh();
    ASSERT_NO_FATAL_FAILURE(CupOnTheKing());
    rt.Advance(after);
    StepOver("get_decodersolution");
    rt.Settle(40);
    EXPECT_TRUE(Done("use_steamingcup"));
    EXPECT_TRUE(Done("get_decodersolution"));
    EXPECT_EQ(C().GetCurrentSubRoom(), "");
    EXPECT_EQ(Dialog(), "");
    EXPECT_FALSE(Exists("obj_lvl4source_dialog_father2"));
    EXPECT_TRUE(O("interface_root").Input());
    EXPECT_FALSE(Locked());
  }
}

TEST_F(Lvl4SourceTest, ASkippedSecondDialogEndsInTheSameState) {
  Here({"opn_lvl4source", "clk_lvl4sourcefirst", "get_puzzlepart"});
  UseIn("zz_king", "inv_steamingcup", "obj_king_use_steamingcup");
  rt.Settle(40);
  rt.Advance(1);
  ASSERT_EQ(Dialog(), "obj_lvl4source_dialog_father2");
  Tap("spr_character_dialog_skip");
  rt.Settle(2);
  rt.Advance(2);
  rt.Settle(10);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("interface_root").Input());
  EXPECT_TRUE(O(kHand2).Input());
  // The box, the herbs, the scroll and the fish device still lie before the king.
  EXPECT_TRUE(O(kKingGate).Active());
  EXPECT_FALSE(Exists("vid_lvl4source_dialog_father2_lipsync1"));
}

// The cup can wake the king before his box is opened: his close-up stays until its last take, and
// the box, the herbs, the scroll and the fish device are not stranded behind a gate gone for good.
TEST_F(Lvl4SourceTest, TheCupBeforeTheBoxKeepsTheKingsCloseUpUntilItsLastTake) {
  std::vector<std::string> done = Met();
  for (const char* e : {"use_steamingcup", "get_decodersolution"}) done.push_back(e);
  Here(done);
  ASSERT_TRUE(O(kKingGate).Active());
  UseIn("zz_king", "inv_pattern", "obj_king_use_pattern");
  ASSERT_TRUE(Done("use_pattern"));
  for (const char* take : {"spr_king_codedscroll", "spr_king_blueherbs", "spr_king_lvl4fishdevice"}) {
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_king") << take;
    ASSERT_TRUE(Click(take)) << take;
    rt.Settle(10);
  }
  for (const char* item : {"inv_codedscroll", "inv_blueherbs", "inv_lvl4fishdevice"}) EXPECT_TRUE(InBar(item)) << item;
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(O(kKingGate).Active());
  EXPECT_EQ(Dialog(), "");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("interface_root").Input());
  // A load keeps the spent close-up shut.
  Enter();
  rt.Settle(5);
  CloseWindows();
  EXPECT_FALSE(O(kKingGate).Active());
}

// ------------------------------------------------------------------------------ uses and takes

TEST_F(Lvl4SourceTest, AnItemOnItsCloseUpsGateOpensItAndElsewhereIsAWrongUse) {
  Here();
  ExpectGateDrops({{"inv_lvl4fishingrod", kSpringGate, "zz_lvl4spring"},
                   {"inv_weedkiller", kStashGate, "zz_lvl4stash"},
                   {"inv_mosaicpart", kStashGate, "zz_lvl4stash2"},
                   {"inv_lvl4bucket", kWayGate, "zz_waytoforestglade"},
                   {"inv_steamingcup", kKingGate, "zz_king"},
                   {"inv_lvl4bucket", kKingGate, ""}});
}

TEST_F(Lvl4SourceTest, ADropBeforeItsStepIsAWrongUseAndChangesNothing) {
  struct Case {
    const char* zz;
    const char* item;
    const char* place;
    const char* element;
    std::vector<std::string> done;
  };
  const std::vector<Case> cases = {
      {"zz_waytoforestglade", "inv_poisonflask", "obj_waytoforestglade_use_poisonflask", "use_poisonflask", {}},
      {"zz_waytoforestglade",
       "inv_decodersolution",
       "obj_waytoforestglade_use_decodersolution",
       "use_decodersolution",
       {}},
      {"zz_lvl4stash2", "inv_mosaicpart", "obj_lvl4stash_use_mosaicpart22", "use_mosaicpart", {"get_mosaicpart1"}},
      {"zz_lvl4stash2", "inv_beemedallion", "obj_lvl4stash_use_beemedallion", "use_beemedallion", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    Fresh();
    std::vector<std::string> done = Met();
    done.insert(done.end(), c.done.begin(), c.done.end());
    Here(done);
    UseIn(c.zz, c.item, c.place);
    EXPECT_FALSE(Done(c.element));
    EXPECT_TRUE(InBar(c.item));
    EXPECT_FALSE(Locked());
  }
}

TEST_F(Lvl4SourceTest, TheWayToTheGladeOpensStepByStep) {
  Here();
  Zoom("zz_waytoforestglade");
  EXPECT_GT(Plays("assets/levels/common/audio/audio4/aud_waytoforestglade_env"), 0);
  EXPECT_FALSE(O("spr_waytoforestglade_hornwithgunpowder").Input());
  UseIn("zz_waytoforestglade", "inv_lvl4bucket", "obj_waytoforestglade_use_lvl4bucket");
  EXPECT_TRUE(Done("use_lvl4bucket"));
  EXPECT_TRUE(Playing("anm_waytoforestglade_snake_2"));
  ASSERT_TRUE(Click("spr_waytoforestglade_hornwithgunpowder"));
  EXPECT_TRUE(InBar("inv_hornwithgunpowder"));
  UseIn("zz_waytoforestglade", "inv_poisonflask", "obj_waytoforestglade_use_poisonflask");
  rt.Settle(20);
  EXPECT_TRUE(Done("use_poisonflask"));
  EXPECT_TRUE(Done("get_snakepoison"));
  EXPECT_TRUE(InBar("inv_snakepoison"));
  EXPECT_EQ(O("obj_waytoforestglade_bucket").Alpha(), 1);
  UseIn("zz_waytoforestglade", "inv_codedscroll", "obj_waytoforestglade_use_codedscroll");
  UseIn("zz_waytoforestglade", "inv_decodersolution", "obj_waytoforestglade_use_decodersolution");
  EXPECT_TRUE(Done("use_decodersolution"));
  EXPECT_TRUE(Room().zz_waytoforestglade.Playing());
  EXPECT_FALSE(Locked());
  // Closing stores the frame and keeps the room's ambience only.
  Unzoom();
  EXPECT_FALSE(Room().zz_waytoforestglade.Playing());
  EXPECT_EQ(Plays("assets/levels/common/audio/audio4/aud_waytoforestglade_env"), 0);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio4/aud_lvl4source_env"), 1);
}

TEST_F(Lvl4SourceTest, TheScoopTakesWhatStillLiesBesideIt) {
  struct Case {
    std::vector<std::string> before;
  };
  for (const Case& c : {Case{{}}, Case{{"get_wick"}}, Case{{"get_wick", "get_lvl4pliers"}}}) {
    Fresh();
    std::vector<std::string> done = Met();
    done.push_back("use_weedkiller");
    done.push_back("win_lvl4stash");
    done.insert(done.end(), c.before.begin(), c.before.end());
    Here(done);
    // The flower puzzle's win, replayed, frees what lies in the first stage.
    Zoom("zz_lvl4stash");
    Tap("spr_lvl4stash_lvl4scoop");
    rt.Settle(10);
    for (const char* e : {"get_lvl4scoop", "get_wick", "get_lvl4pliers"}) EXPECT_TRUE(Done(e)) << e;
    Unzoom();
    // The same gate now opens the second stage.
    EXPECT_EQ(rt::Str(O(kStashGate).Data("zz")), "zz_lvl4stash2");
  }
}

// The stash's gate and the close-up go only with the last thing the second stage holds, whichever
// is taken last.
TEST_F(Lvl4SourceTest, TheStashStaysOpenWhileItsSecondStageStillHoldsSomething) {
  const std::vector<std::vector<const char*>> orders = {
      {"spr_lvl4stash_smokegenerator", "spr_lvl4stash_needle", "obj_lvl4stash_healingtouchleaves"},
      {"spr_lvl4stash_needle", "spr_lvl4stash_smokegenerator", "obj_lvl4stash_healingtouchleaves"},
      {"obj_lvl4stash_healingtouchleaves", "spr_lvl4stash_needle", "spr_lvl4stash_smokegenerator"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.front());
    Fresh();
    std::vector<std::string> done = Met();
    for (const char* e :
         {"use_weedkiller", "win_lvl4stash", "get_lvl4scoop", "get_wick", "get_lvl4pliers", "get_mosaicpart1",
          "get_mosaicpart2", "use_mosaicpart", "win_lvl4stash2", "use_beemedallion", "clk_beemedallion"})
      done.push_back(e);
    Here(done);
    // The mosaic's win and the box's click, replayed, free the three.
    for (const char* t : order) EXPECT_TRUE(O(t).Input()) << t;
    Zoom("zz_lvl4stash2");
    for (size_t k = 0; k < order.size(); ++k) {
      Tap(order[k]);
      rt.Settle(10);
      const bool last = k + 1 == order.size();
      EXPECT_EQ(Exists(kStashGate), !last) << order[k];
      EXPECT_EQ(C().GetCurrentSubRoom(), last ? "" : "zz_lvl4stash2") << order[k];
    }
    EXPECT_TRUE(InBar("inv_needle"));
    EXPECT_TRUE(InBar("inv_healingtouchleaves"));
  }
}

// The stash's road through both puzzles, each skipped by the button once charged: the weed killer
// starts the flowers at once, their win frees the first stage, the scoop turns the gate, the two
// mosaic parts start the mosaic, and its win frees the second stage; the close-up stays open.
TEST_F(Lvl4SourceTest, TheStashsUsesOpenItsPuzzlesWhoseSkipsFreeWhatTheyHold) {
  std::vector<std::string> done = Met();
  for (const char* e : {"get_mosaicpart1", "get_mosaicpart2"}) done.push_back(e);
  Here(done);
  EXPECT_FALSE(O("obj_lvl4stash_game1").Input());
  UseIn("zz_lvl4stash", "inv_weedkiller", "obj_lvl4stash_use_weedkiller");
  EXPECT_TRUE(Done("use_weedkiller"));
  EXPECT_TRUE(Room().zz_lvl4stash->Playing());
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(rt::Num(Ext()["win_lvl4stash"]["start"]), 1);
  EXPECT_TRUE(rt.scene().TakesInput("spr_lvl4stash_rose_1"));
  EXPECT_FALSE(Locked());
  rt.Advance(61);
  Tap("obj_int_button_skip_button");
  rt.Advance(3);
  EXPECT_TRUE(Done("win_lvl4stash"));
  EXPECT_EQ(rt::Num(Ext()["win_lvl4stash"]["skip"]), 1);
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl4stash");
  for (const char* gone : {"obj_lvl4stash_game1", "spr_lvl4source_stash_game", "spr_lvl4source_stash_game_leaves"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Click("spr_lvl4stash_lvl4scoop"));
  for (const char* item : {"inv_lvl4scoop", "inv_wick", "inv_lvl4pliers"}) EXPECT_TRUE(InBar(item)) << item;
  Unzoom();
  // The gate leads on to the mosaic, shown with its two holes until the parts go in.
  Tap(kStashGate);
  rt.Settle(3);
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_lvl4stash2");
  EXPECT_EQ(O("spr_lvl4stash_mosaic_14").Alpha(), 0);
  EXPECT_FALSE(Room().zz_lvl4stash2->Playing());
  EXPECT_FALSE(O("int_button_skip").Visible());
  UseIn("zz_lvl4stash2", "inv_mosaicpart", "obj_lvl4stash_use_mosaicpart22");
  EXPECT_TRUE(Done("use_mosaicpart"));
  EXPECT_EQ(O("spr_lvl4stash_mosaic_14").Alpha(), 1);
  EXPECT_EQ(O("spr_lvl4stash_mosaic_20").Alpha(), 1);
  EXPECT_TRUE(Room().zz_lvl4stash2->Playing());
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_TRUE(rt.scene().TakesInput("spr_lvl4stash_mosaic_2"));
  rt.Advance(61);
  Tap("obj_int_button_skip_button");
  rt.Advance(5);
  EXPECT_TRUE(Done("win_lvl4stash2"));
  EXPECT_EQ(rt::Num(Ext()["win_lvl4stash2"]["skip"]), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl4stash2");
  for (const char* free :
       {"obj_lvl4stash_healingtouchleaves", "spr_lvl4stash_needle", "obj_lvl4stash_use_beemedallion"})
    EXPECT_TRUE(rt.scene().TakesInput(free)) << free;
  EXPECT_EQ(O("spr_lvl4source_stash_stone_2").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_lvl4source_stash_stone_1"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_lvl4stash"));
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_lvl4stash2"));
}

// Every flower, every cancel button a link can bring and every tile can be clicked where it stands,
// with all of them taking input at once: none lies under another.
TEST_F(Lvl4SourceTest, TheStashPuzzlesPiecesLieClearOfEachOther) {
  std::vector<std::string> done = Met();
  for (const char* e : {"use_weedkiller", "use_mosaicpart"}) done.push_back(e);
  Here(done);
  auto reachable = [&](const std::string& name) {
    const rt::Rect r = rt.scene().WorldRect(name);
    return rt.scene().HitAbove({r.x + r.w / 2, r.y + r.h / 2}, name);
  };
  Zoom("zz_lvl4stash");
  std::vector<std::string> pieces;
  for (int a = 1; a <= game::lvl4stash::kFlowers; ++a) {
    pieces.push_back("spr_lvl4stash_rose_" + std::to_string(a));
    for (int b = a + 1; b <= game::lvl4stash::kFlowers; ++b) {
      const std::string cancel = "spr_lvl4stash_line_" + game::lvl4stash::Key(a, b) + "_cancel";
      EXPECT_EQ(Exists(cancel), !game::lvl4stash::Forbidden(a, b)) << cancel;
      if (Exists(cancel)) {
        O(cancel).SetInput(true).SetAlpha(1);
        pieces.push_back(cancel);
      }
    }
  }
  for (const std::string& p : pieces) {
    ASSERT_TRUE(rt.scene().TakesInput(p)) << p;
    EXPECT_EQ(reachable(p), "") << p;
  }
  Unzoom();
  Zoom("zz_lvl4stash2");
  for (int p = 1; p <= game::lvl4stash2::kSlots; ++p) {
    const std::string tile = "spr_lvl4stash_mosaic_" + std::to_string(p);
    ASSERT_TRUE(rt.scene().TakesInput(tile)) << tile;
    EXPECT_EQ(reachable(tile), "") << tile;
  }
}

// Each puzzle left halfway: the close-up's closing hides the frame and keeps the skip charge, the
// game is loaded again, and the gate opens the puzzle on as it was, with nothing chosen.
TEST_F(Lvl4SourceTest, AStashPuzzleLeftHalfwayGoesOnAfterALoadAsItWas) {
  auto through_gate = [&](const char* zz) {
    Tap(kStashGate);
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz);
  };
  std::vector<std::string> done = Met();
  done.push_back("use_weedkiller");
  Here(done);
  through_gate("zz_lvl4stash");
  for (int n : {1, 2, 4}) {
    Tap("spr_lvl4stash_rose_" + std::to_string(n));
    rt.Advance(n == 2 ? 2.2 : 0.4);
  }
  EXPECT_EQ(Room().zz_lvl4stash->Chosen(), 4);
  Unzoom();
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_TRUE(Ext()["win_lvl4stash"].contains("skiptimer"));
  Here(Met());
  through_gate("zz_lvl4stash");
  EXPECT_TRUE(Room().zz_lvl4stash->Playing());
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(Room().zz_lvl4stash->Chosen(), 0);
  EXPECT_EQ(Room().zz_lvl4stash->Current().link[1][2], 1);
  EXPECT_EQ(O("spr_lvl4stash_leave_1_1_on").Alpha(), 1);
  EXPECT_EQ(O("spr_lvl4stash_line_1_2_1").Alpha(), 1);
  EXPECT_TRUE(rt.scene().TakesInput("spr_lvl4stash_line_1_2_cancel"));
  EXPECT_FALSE(Locked());
  Tap("spr_lvl4stash_rose_4");
  rt.Advance(0.4);
  EXPECT_EQ(Room().zz_lvl4stash->Chosen(), 4) << "the flowers play on";
  Unzoom();

  // The mosaic left after two swaps.
  for (const char* e : {"win_lvl4stash", "get_lvl4scoop", "get_wick", "get_lvl4pliers", "use_mosaicpart"})
    Ext()[e] = {{"done", 1}, {"start", 1}};
  Here(Met());
  through_gate("zz_lvl4stash2");
  for (int p : {7, 1}) {
    Tap("spr_lvl4stash_mosaic_" + std::to_string(p));
    rt.Advance(0.6);
  }
  EXPECT_EQ(Room().zz_lvl4stash2->FindInd(7), 8);
  Unzoom();
  const rt::Value mosaic = Ext()["win_lvl4stash2"]["state"];
  Here(Met());
  through_gate("zz_lvl4stash2");
  EXPECT_EQ(Ext()["win_lvl4stash2"]["state"], mosaic);
  EXPECT_EQ(O("spr_lvl4stash_mosaic_7").X(), -102);
  EXPECT_EQ(O("spr_lvl4stash_mosaic_7").Y(), -26);
  EXPECT_TRUE(Room().zz_lvl4stash2->Playing());
  Tap("spr_lvl4stash_mosaic_7");
  rt.Advance(0.6);
  EXPECT_EQ(Room().zz_lvl4stash2->FindInd(7), 7);
  EXPECT_FALSE(Locked());
}

// The medallion comes from the forest glade, whose scene loads after this room's: its drop still
// reaches the box, and the box's click frees the smoke generator.
TEST_F(Lvl4SourceTest, TheMedallionFromTheGladeOpensTheBoxForTheSmokeGenerator) {
  std::vector<std::string> done = Met();
  for (const char* e : {"use_weedkiller", "win_lvl4stash", "get_lvl4scoop", "get_wick", "get_lvl4pliers",
                        "get_mosaicpart1", "get_mosaicpart2", "use_mosaicpart", "win_lvl4stash2"})
    done.push_back(e);
  Here(done);
  UseIn("zz_lvl4stash2", "inv_beemedallion", "obj_lvl4stash_use_beemedallion");
  EXPECT_TRUE(Done("use_beemedallion"));
  EXPECT_FALSE(InBar("inv_beemedallion"));
  EXPECT_FALSE(rt.scene().TakesInput("spr_lvl4stash_smokegenerator"));
  ASSERT_TRUE(Click("obj_lvl4stash_clk_beemedallion"));
  EXPECT_TRUE(Done("clk_beemedallion"));
  EXPECT_TRUE(rt.scene().TakesInput("spr_lvl4stash_smokegenerator"));
  EXPECT_FALSE(Locked());
}

TEST_F(Lvl4SourceTest, TheFishingRodCatchesTheFishAndTheWaterRunsOnlyInTheCloseUp) {
  Here();
  UseIn("zz_lvl4spring", "inv_lvl4fishingrod", "obj_lvl4spring_use_lvl4fishingrod");
  EXPECT_TRUE(Done("use_lvl4fishingrod"));
  EXPECT_TRUE(Done("get_spoiledfish"));
  EXPECT_TRUE(InBar("inv_spoiledfish"));
  EXPECT_TRUE(O("obj_lvl4spring_use_magicwatervial").Input());
  EXPECT_TRUE(Playing("vid_lvl4spring_water"));
  Unzoom();
  EXPECT_FALSE(Playing("vid_lvl4spring_water"));
}

TEST_F(Lvl4SourceTest, ATouchWhoseAnimationIsGoneLeavesTheInputFree) {
  Here({"opn_lvl4source", "clk_lvl4sourcefirst", "get_puzzlepart", "use_pattern"});
  Zoom("zz_king");
  ASSERT_FALSE(Exists("anm_king_box_touch"));
  rt.Call([&] { Room().touch_box_king(); });
  EXPECT_FALSE(Locked());
  Unzoom();
  Zoom("zz_lvl4spring");
  ASSERT_TRUE(Click("obj_lvl4spring_use_lvl4scoop"));
  EXPECT_EQ(BarText(), "bbt_obj_lvl4spring_use_lvl4scoop");
  rt.Settle(60);
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ the slide puzzle

TEST(WayToForestGladeBoard, AClickTurnsItsSlideAndItsNeighbours) {
  struct Case {
    int slide;
    int turned;
  };
  for (const Case& c : {Case{1, 3}, Case{3, 3}, Case{9, 3}, Case{2, 4}, Case{4, 4}, Case{8, 4}, Case{5, 5}}) {
    const auto b = waytoforestglade::Turned(waytoforestglade::start, c.slide);
    int n = 0;
    for (size_t k = 0; k < b.size(); ++k) n += b[k] != waytoforestglade::start[k];
    EXPECT_EQ(n, c.turned) << c.slide;
    EXPECT_EQ(waytoforestglade::Turned(b, c.slide), waytoforestglade::start) << c.slide;
  }
}

TEST(WayToForestGladeBoard, OnlyTheOneSetOfSlidesSolvesTheStartBoard) {
  int solutions = 0;
  for (int mask = 0; mask < 512; ++mask) {
    auto b = waytoforestglade::start;
    for (int n = 1; n <= 9; ++n)
      if (mask & (1 << (n - 1))) b = waytoforestglade::Turned(b, n);
    if (!waytoforestglade::Wins(b)) continue;
    ++solutions;
    EXPECT_EQ(mask, (1 << 0) | (1 << 1) | (1 << 4) | (1 << 5) | (1 << 6));
  }
  EXPECT_EQ(solutions, 1);
}

TEST_F(Lvl4SourceTest, TheSlidesWonByPlayOpenTheWayToTheGlade) {
  AtPuzzle();
  EXPECT_TRUE(Room().zz_waytoforestglade.Playing());
  for (int n : {1, 2, 5, 6}) Slide(n);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done("win_waytoforestglade"));
  EXPECT_EQ(Slides()["state"], rt::Value::array({2, 2, 2, 1, 2, 2, 1, 1, 2}));
  Slide(7);
  rt.Settle(60);
  EXPECT_TRUE(Done("win_waytoforestglade"));
  EXPECT_EQ(rt::Num(rt::At(rt.State()["noskipgames"], "win_waytoforestglade")), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists(kWayGate));
  EXPECT_TRUE(Live("grm_lvl4source_forestglade"));
  EXPECT_FALSE(Exists("vid_lvl4source_barrier"));
  // A later load shows the open way at once.
  At(kRoom, {"opn_lvl4source", "clk_lvl4sourcefirst", "get_puzzlepart", "use_codedscroll", "use_decodersolution",
             "win_waytoforestglade"});
  EXPECT_TRUE(Live("grm_lvl4source_forestglade"));
  EXPECT_FALSE(Exists(kWayGate));
}

TEST_F(Lvl4SourceTest, ASkipWinsWithoutTheNoSkipMarkAndResetOnTheStartBoardDoesNothing) {
  AtPuzzle();
  const size_t lines = rt.trace().Lines().size();
  rt.Call([&] { Room().zz_waytoforestglade.Reset(); });
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt.trace().Lines().size() >= lines, true);
  EXPECT_EQ(Plays("assets/levels/level3/mg_makepotion/audio/aud_resetmg"), 0);
  Slide(3);
  rt.Call([&] { Room().zz_waytoforestglade.Reset(); });
  rt.Settle(40);
  EXPECT_EQ(Room().zz_waytoforestglade.Current(), waytoforestglade::start);
  EXPECT_FALSE(Locked());
  rt.Call([&] { Room().zz_waytoforestglade.Skip(); });
  rt.Settle(80);
  EXPECT_TRUE(Done("win_waytoforestglade"));
  EXPECT_EQ(rt::Num(Slides()["skip"]), 1);
  EXPECT_FALSE(rt.State()["noskipgames"].is_object() && rt.State()["noskipgames"].contains("win_waytoforestglade"));
  EXPECT_FALSE(Locked());
}

TEST_F(Lvl4SourceTest, ASavedBoardIsRangeCheckedAndASolvedOneWinsOnOpening) {
  struct Case {
    const char* name;
    rt::Value state;
    bool afresh;
  };
  const std::vector<Case> cases = {
      {"a face out of range", rt::Value::array({2, 1, 2, 1, 7, 2, 1, 2, 1}), true},
      {"too short", rt::Value::array({2, 1}), true},
      {"not a list", "2,1,2", true},
      {"a fraction", rt::Value::array({2, 1, 2, 1, 1.5, 2, 1, 2, 1}), true},
      {"left halfway", rt::Value::array({1, 1, 1, 1, 1, 1, 1, 1, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Ext()["win_waytoforestglade"] = {{"done", 0}, {"start", 1}, {"skip", 0}, {"state", c.state}};
    AtPuzzle();
    if (c.afresh) {
      EXPECT_TRUE(rt.trace().Contains("out of range"));
      EXPECT_EQ(Room().zz_waytoforestglade.Current(), waytoforestglade::start);
    } else {
      EXPECT_EQ(Slides()["state"], c.state);
    }
    EXPECT_FALSE(Locked());
    // The slides play on from what was loaded.
    Slide(5);
    EXPECT_FALSE(Locked());
  }
  Ext()["win_waytoforestglade"] = {
      {"done", 0}, {"start", 1}, {"skip", 1}, {"state", rt::Value::array({2, 2, 2, 2, 2, 2, 2, 2, 2})}};
  AtPuzzle();
  rt.Settle(60);
  EXPECT_TRUE(Done("win_waytoforestglade"));
  EXPECT_FALSE(rt.State()["noskipgames"].is_object() && rt.State()["noskipgames"].contains("win_waytoforestglade"));
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ the finale

TEST_F(Lvl4SourceTest, TheVialEndsTheBonusStorySavedBeforeTheCredits) {
  std::vector<std::string> done = Met();
  done.push_back("use_lvl4fishingrod");
  done.push_back("get_spoiledfish");
  Here(done);
  const rt::Value std_before = Std();
  UseIn("zz_lvl4spring", "inv_magicwatervial", "obj_lvl4spring_use_magicwatervial");
  EXPECT_TRUE(Done("use_magicwatervial"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  for (int i = 0; i < 1200 && game::GetCurrentRoom(rt) != "rm_credits"; ++i) rt.Advance(0.05);
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_credits");
  EXPECT_TRUE(rt::Truth(rt::At(rt::At(Ext(), "common"), "gamewin")));
  EXPECT_EQ(rt::Str(rt::At(rt::At(Ext(), "common"), "currentroom")), kRoom);
  auto* chapter = dynamic_cast<game::ChapterInProgress*>(rt.modules().Get("level4"));
  ASSERT_NE(chapter, nullptr);
  EXPECT_FALSE(chapter->in_progress);
  EXPECT_EQ(Std(), std_before);
  // What the credits show is already on disk.
  rt.profiles().LoadCurrent();
  EXPECT_TRUE(rt::Truth(rt::At(rt::At(Ext(), "common"), "gamewin")));
}

}  // namespace
}  // namespace level4_test
