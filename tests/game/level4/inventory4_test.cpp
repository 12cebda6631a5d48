// The bonus chapter's complex items: their enabling steps, the takes by press and by closing, the
// book key, the smoke generator's cap, and the rebuild after a reload.
#include "tests/game/level4/level4_fixture.h"

namespace level4_test {
namespace {

// Counted with Plays() to tell one take of several items from several separate takes.
constexpr const char* kTake = "assets/levels/common/audio/aud_takeobject";

// With() stops with the item in the bar and its window closed; each test opens the window itself,
// so it can first add items or mark events. The tests then follow three things that have to move
// together: the events done, the bar's entries and the window shown.
class Inventory4Test : public Level4Test {
 protected:
  // Enters the chapter from a save with `done`, then puts the complex `item` into the bar.
  void With(const std::vector<std::string>& done, const std::string& item) {
    // The save has to be in place before Enter, which builds the chapter from it. Windows that
    // come up at the start are hidden before the item is given, so that Shown() later speaks of
    // the item's window alone.
    SavedExt(done);
    Enter();
    rt.Settle();
    HideWindows();
    GiveComplex(item);
    rt.Settle();
  }
};

TEST_F(Inventory4Test, TheBagOfToolsGivesNothingBeforeItsClickAndEverythingAfterIt) {
  With({"beg_level4"}, "inv_bagoftools");
  Open("bagoftools");
  // With clk_bagoftools not done, closing must take nothing: the bag stays in the bar and no take
  // sound is heard.
  CloseWindow();
  EXPECT_FALSE(ExtDone("get_lvl4nails"));
  EXPECT_TRUE(InBar("inv_bagoftools"));
  EXPECT_FALSE(Played(kTake));

  Open("bagoftools");
  Tap("obj_complex_bagoftools_clk_bagoftools");
  EXPECT_TRUE(Locked()) << "held through the bag's fade";
  rt.Advance(0.6);
  EXPECT_TRUE(ExtDone("clk_bagoftools"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_complex_bagoftools_clk_bagoftools"));
  EXPECT_EQ(O("spr_complex_bagoftools_mappiece33").Alpha(), 1);
  // Closing the window is what takes the parts here, as none was pressed. The sound is counted
  // before Settle, the events and the bar after it.
  rt.Call([&] { Impl().HideComplexItem(); });
  EXPECT_EQ(Plays(kTake), 1) << "one take sound for the three";
  rt.Settle();
  for (const char* e : {"get_lvl4nails", "get_welllever", "get_mappiece3"}) EXPECT_TRUE(ExtDone(e)) << e;
  EXPECT_FALSE(InBar("inv_bagoftools"));
  for (const char* i : {"inv_lvl4nails", "inv_welllever", "inv_mappiece"}) EXPECT_TRUE(InBar(i)) << i;
  rt.Settle();
  // The part called mappiece33 in the window arrives as piece 3 under the shared inv_mappiece
  // entry.
  EXPECT_EQ(O("inv_mappiece3").Alpha(), 1);
  EXPECT_EQ(O("inv_mappiece_num1").Alpha(), 1);
}

TEST_F(Inventory4Test, EachTakeOfTheBagRunsOnceAndTheThirdClosesTheWindow) {
  // The click is already done in the save, so the bag opens with its parts ready to take.
  With({"beg_level4", "clk_bagoftools"}, "inv_bagoftools");
  Open("bagoftools");
  Press("spr_complex_bagoftools_lvl4nails");
  // Pressed again on purpose: the nails are taken already, so the bar must still hold two entries
  // and not three.
  Press("spr_complex_bagoftools_lvl4nails");
  EXPECT_EQ(Shown(), "inv_complex_bagoftools");
  EXPECT_EQ(Bar().Objects().size(), 2u) << "the bag and one nails entry";
  Press("spr_complex_bagoftools_welllever");
  EXPECT_EQ(Shown(), "inv_complex_bagoftools");
  // With the nails and the lever gone this is the last part, so its take also closes the window
  // and removes the bag.
  Press("spr_complex_bagoftools_mappiece33");
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(InBar("inv_bagoftools"));
}

TEST_F(Inventory4Test, TheHairpinComesApartAtOnePressOrAtClosing) {
  struct Case {
    const char* press;  // nullptr: closed without a press
  };
  // All three ways lead to the same end: a press on either part takes both, and so does closing
  // without a press.
  for (const Case& c :
       {Case{nullptr}, Case{"spr_complex_lvl4hairpin_pattern"}, Case{"spr_complex_lvl4hairpin_lockpick"}}) {
    SCOPED_TRACE(c.press ? c.press : "closed");
    // Cleared for each case, so that get_pattern and get_lockpick set by one cannot satisfy the
    // checks of the next.
    Ext() = rt::Value::object();
    With({"beg_level4"}, "inv_lvl4hairpin");
    Open("lvl4hairpin");
    if (c.press) Press(c.press);
    else CloseWindow();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(ExtDone("get_pattern"));
    EXPECT_TRUE(ExtDone("get_lockpick"));
    EXPECT_FALSE(InBar("inv_lvl4hairpin"));
    EXPECT_TRUE(InBar("inv_pattern") && InBar("inv_lockpick"));
  }
}

TEST_F(Inventory4Test, TheCoatGivesItsPartsOnlyAfterItsCutAndTheNotebookIsAComplexItem) {
  With({"beg_level4"}, "inv_fatherscoat");
  Open("fatherscoat");
  CloseWindow();
  EXPECT_FALSE(ExtDone("get_kingsmedallion2"));
  EXPECT_TRUE(InBar("inv_fatherscoat"));

  // The cut is the rooms' step; done, the coat's handlers for the window run at its opening.
  rt.Call([&] {
    // Marked done before its handler is called, so that the opening and closing below already find
    // the coat cut.
    Cmn().SetEventDone("use_glassshardcoat");
    Cmn().CallEventHandler("use_glassshardcoat", std::string("inv_complex_fatherscoat"));
  });
  Open("fatherscoat");
  CloseWindow();
  EXPECT_TRUE(ExtDone("get_kingsmedallion2"));
  EXPECT_TRUE(ExtDone("get_fathersnotebook"));
  EXPECT_FALSE(InBar("inv_fatherscoat"));
  EXPECT_TRUE(InBar("inv_kingsmedallion2"));
  EXPECT_TRUE(InBar("inv_fathersnotebook"));
}

TEST_F(Inventory4Test, TheSolvedNotebookGivesTheBagButtonAndThenTheMapPiece) {
  // A press on the button keeps the window open; the map piece takes what is left and closes.
  With({"beg_level4", "use_fathersbookkey", "win_fathersnotebook"}, "inv_fathersnotebook");
  rt.Call([&] { Inv().opn_fathersnotebook(); });
  rt.Advance(0.6);
  ASSERT_EQ(Shown(), "inv_complex_fathersnotebook");
  EXPECT_EQ(O("spr_complex_fathersnotebook_page_4").Alpha(), 1) << "the solved notebook opens on its last page";
  EXPECT_EQ(O("spr_complex_fathersnotebook_green_4").Alpha(), 1);
  Press("spr_complex_fathersnotebook_bagbutton");
  EXPECT_TRUE(ExtDone("get_bagbutton"));
  EXPECT_EQ(Shown(), "inv_complex_fathersnotebook");
  Press("spr_complex_fathersnotebook_mappiece23");
  EXPECT_TRUE(ExtDone("get_mappiece2"));
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(InBar("inv_fathersnotebook"));
}

TEST_F(Inventory4Test, TheMapPieceFirstTakesTheBagButtonTooWithOneSound) {
  With({"beg_level4", "use_fathersbookkey", "win_fathersnotebook"}, "inv_fathersnotebook");
  Open("fathersnotebook");
  // Pressed through rt.input() with Settle left for later: both events and the single sound are
  // checked right at the press, the closed window and the bar afterwards.
  rt.input().Press("spr_complex_fathersnotebook_mappiece23");
  EXPECT_TRUE(ExtDone("get_bagbutton") && ExtDone("get_mappiece2"));
  EXPECT_EQ(Plays(kTake), 1);
  rt.Settle();
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(InBar("inv_bagbutton") && InBar("inv_mappiece"));
}

TEST_F(Inventory4Test, TheBookKeyOpensTheNotebookOnItsFirstPageAsAMiniGame) {
  // use_fathersbookkey is not done, so the notebook opens still locked, with the object that takes
  // the key in place.
  With({"beg_level4"}, "inv_fathersnotebook");
  Give("inv_fathersbookkey");
  rt.Settle();
  // Away from its lock the key is a wrong use and stays.
  rt.Call([&] { Inv().opn_fathersnotebook(); });
  rt.Advance(0.6);
  Drop("inv_fathersbookkey", "spr_complex_fathersnotebook_check");
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(InBar("inv_fathersbookkey"));
  rt.Settle();
  Drop("inv_fathersbookkey", "obj_complex_fathersnotebook_use_fathersbookkey");
  // At the drop the input locks, the key leaves the bar and its target is deleted, so the key
  // cannot be used twice while the notebook opens. The event and the first page are checked 1.2 s
  // later, when the opening animation is gone too.
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(InBar("inv_fathersbookkey"));
  EXPECT_FALSE(Exists("obj_complex_fathersnotebook_use_fathersbookkey"));
  rt.Advance(1.2);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(ExtDone("use_fathersbookkey"));
  EXPECT_FALSE(Exists("anm_complex_fathersnotebook_notebook"));
  EXPECT_EQ(O("spr_complex_fathersnotebook_page_1").Alpha(), 1);
  // No record was prepared for this test, so start and stage 1 must have been written by the
  // unlocking itself.
  EXPECT_EQ(Ext()["win_fathersnotebook"]["start"], 1) << "shown as a mini-game";
  EXPECT_EQ(Ext()["win_fathersnotebook"]["state"]["stage"], 1);
  EXPECT_EQ(Impl().MusicTrack(), game::inventory4::kKeyMusic);
  // Closing the unsolved notebook takes nothing and gives the hint button back.
  CloseWindow();
  EXPECT_FALSE(ExtDone("get_bagbutton"));
  EXPECT_TRUE(InBar("inv_fathersnotebook"));
}

TEST_F(Inventory4Test, ADamagedSavedNotebookIsTracedAndStartsFromItsFirstPage) {
  SavedExt({"beg_level4", "use_fathersbookkey"});
  // The first three are broken in form: stage 7 where there are three pages, a string in place of
  // the pages, and an unknown piece a with state 9. The fourth has belt on page 1 where spear
  // belongs, and the last gives spear a 3 where a piece is only ever 1 or 2.
  for (const rt::Value& bad : {rt::Value{{"stage", 7}}, rt::Value{{"stage", 2}, {"stage_state", "x"}},
                               rt::Value{{"stage", 1}, {"stage_state", {{{"a", 9}}, {}, {}}}},
                               // The right shape, but a piece of another page and a state past 2.
                               rt::Value{{"stage", 1},
                                         {"stage_state",
                                          {{{"axe", 1}, {"fishgun", 1}, {"lantern", 1}, {"belt", 1}},
                                           {{"berry", 1}, {"bird", 1}, {"fish", 1}, {"vase", 1}},
                                           {{"belt", 1}, {"chain", 1}, {"pendant", 1}, {"spider", 1}}}}},
                               rt::Value{{"stage", 2},
                                         {"stage_state",
                                          {{{"axe", 2}, {"fishgun", 2}, {"lantern", 2}, {"spear", 3}},
                                           {{"berry", 1}, {"bird", 1}, {"fish", 1}, {"vase", 1}},
                                           {{"belt", 1}, {"chain", 1}, {"pendant", 1}, {"spider", 1}}}}}}) {
    SCOPED_TRACE(bad.dump());
    Ext()["win_fathersnotebook"] = {{"done", 0}, {"start", 1}, {"state", bad}};
    // SavedExt ran once before the loop, so each round has to save its changed record itself
    // before Enter.
    rt.profiles().SaveAll();
    Enter();
    rt.Settle();
    HideWindows();
    GiveComplex("inv_fathersnotebook");
    rt.Call([&] { Inv().opn_fathersnotebook(); });
    rt.Advance(0.6);
    EXPECT_TRUE(rt.trace().Contains("out of range"));
    // Also holds for the boards saved at stage 2: a damaged record is dropped whole and not
    // repaired, even where its stage alone would be valid. The size of 3 shows that the pages were
    // built anew.
    EXPECT_EQ(Ext()["win_fathersnotebook"]["state"]["stage"], 1);
    EXPECT_EQ(Ext()["win_fathersnotebook"]["state"]["stage_state"].size(), 3u);
    CloseWindow();
  }
}

TEST_F(Inventory4Test, TheNotebooksSkipSolvesItAndShowsTheLastPage) {
  With({"beg_level4", "use_fathersbookkey"}, "inv_fathersnotebook");
  rt.Call([&] { Inv().opn_fathersnotebook(); });
  rt.Advance(0.6);
  // Called on page 1 with nothing placed, so one skip has to pass all three pages and end on the
  // last. The win is marked and skip set to 1, but noskipgames gets no entry, which is kept for a
  // win by play.
  rt.Call([&] { Inv().complex_fathersnotebook.Skip(); });
  rt.Settle();
  EXPECT_TRUE(ExtDone("win_fathersnotebook"));
  EXPECT_EQ(Ext()["win_fathersnotebook"]["skip"], 1);
  EXPECT_FALSE(rt.State()["noskipgames"].contains("win_fathersnotebook"));
  EXPECT_EQ(O("spr_complex_fathersnotebook_page_4").Alpha(), 1);
  EXPECT_FALSE(Locked());
}

TEST_F(Inventory4Test, TheCapOpensOnceAndGivesTheInputBack) {
  With({"beg_level4"}, "inv_smokegenerator");
  rt.Call([&] { Inv().opn_smokegenerator(); });
  rt.Advance(0.6);
  Tap("obj_complex_smokegenerator_clk_smokegenerator");
  EXPECT_TRUE(Locked());
  // The handler is called directly because the lock would hold back a second tap. Run twice during
  // one opening, it must still leave the input free after 0.6 s.
  rt.Call([&] { Inv().clk_smokegenerator(1); });
  rt.Advance(0.6);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(ExtDone("clk_smokegenerator"));
  // The place for the matches takes input only now that the cap is open.
  EXPECT_TRUE(O("obj_complex_smokegenerator_use_lvl4matches").Input());
  EXPECT_EQ(O("spr_complex_smokegenerator_cover_open").Alpha(), 1);
  EXPECT_FALSE(Exists("obj_complex_smokegenerator_clk_smokegenerator"));
}

TEST_F(Inventory4Test, TheMatchesOnTheClosedCapNeverLeaveTheInputLocked) {
  // The lighting belongs to the village: the cap opens, the village lights the generator under
  // the same lock, and the lock goes at the lighting's end.
  With({"beg_level4"}, "inv_smokegenerator");
  Open("smokegenerator");
  // Called with 2, the handler goes on from the cap to the lighting. After 0.6 s only the cap's
  // event is checked, not the lock, because the village still holds it until the lighting ends.
  rt.Call([&] { Inv().clk_smokegenerator(2); });
  rt.Advance(0.6);
  EXPECT_TRUE(ExtDone("clk_smokegenerator"));
  rt.Settle(30);
  EXPECT_TRUE(ExtDone("use_lvl4matchessmoke"));
  EXPECT_FALSE(Locked());
}

TEST_F(Inventory4Test, AReminderGivesTheInputBackAlsoWhenItsAnimationIsGone) {
  // Its animation deleted under it (as the cut deletes the coat's), the reminder still ends.
  for (bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "played out");
    Ext() = rt::Value::object();
    With({"beg_level4"}, "inv_fatherscoat");
    Open("fatherscoat");
    Tap("anm_complex_fatherscoat_coat_touch");
    EXPECT_TRUE(Locked());
    EXPECT_EQ(BarText(), "bbt_obj_complex_fatherscoat_use_glassshard");
    // Deleted after the tap has taken the lock, so the release cannot depend on the animation
    // playing to its end. Both rounds must be free at the same 1.05 s.
    if (deleted) rt.Call([&] { rt.scene().Delete("anm_complex_fatherscoat_coat_touch"); });
    rt.Advance(1.05);
    EXPECT_FALSE(Locked());
    CloseWindow();
  }
}

TEST_F(Inventory4Test, AReloadRebuildsTheBarFromTheTakes) {
  // The hairpin is fully taken apart, while the bag is clicked with only its nails taken. With()
  // is not used, as it would put an item into the bar itself.
  SavedExt({"beg_level4", "get_lvl4hairpin", "get_pattern", "get_lockpick", "get_bagoftools", "clk_bagoftools",
            "get_lvl4nails"});
  // The rooms that hand the carriers out are not here: their items are given as they would.
  Enter();
  rt.Settle();
  EXPECT_TRUE(InBar("inv_pattern") && InBar("inv_lockpick"));
  EXPECT_TRUE(InBar("inv_lvl4nails"));
  // get_welllever is not in the save, so the lever must stay out of the bar although the bag it
  // comes from was opened.
  EXPECT_FALSE(InBar("inv_welllever"));
}

}  // namespace
}  // namespace level4_test
