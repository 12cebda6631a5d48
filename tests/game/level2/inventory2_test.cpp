// The chapter 2 complex items: the fardel's and the loaf's clicks, the items used inside with the
// glow and wrong-use rules, the contents taken by a click or on closing, and the replay.
#include "tests/game/booted_chapter.h"
#include "tests/game/level2/level2_fixture.h"

namespace level2_test {
namespace {

constexpr const char* kWrong = "assets/levels/common/audio/aud_wrong";
constexpr const char* kTake = "assets/levels/common/audio/aud_takeobject";

// Each test gives a complex item, opens its window and acts inside it. Done() reads the saved
// step, InBar() the inventory bar; a step is recorded at once, while the bar is checked after the
// flight has settled.
class Inventory2Test : public Level2Test {
 protected:
  void SetUp() override {
    Level2Test::SetUp();
    Enter("2");
  }
  // Writes the records only and runs no step handler, so it suits steps whose effect is read from
  // the record later.
  void Prepare(const std::vector<std::string>& done) {
    for (const std::string& e : done) Std()[e] = {{"done", 1}, {"start", 1}};
  }
  // The same object is clicked twice: the first click does clk_fardelopen1, the second
  // clk_fardelopen2.
  void OpenFardel() {
    GiveComplex("inv_fardel");
    Open("fardel");
    Click("obj_complex_fardel_clk_fardelopen");
    Click("obj_complex_fardel_clk_fardelopen");
  }
  // The loaf has a separate place for each click, and the second does nothing before the first is
  // done.
  void BreakLoaf() {
    GiveComplex("inv_loaf");
    Open("loaf");
    Click("obj_complex_loaf_bread_click_1");
    Click("obj_complex_loaf_bread_click_2");
  }
};

TEST_F(Inventory2Test, TheFardelOpensInTwoClicksAndGivesItsContentsOnClosing) {
  OpenFardel();
  EXPECT_TRUE(Done("clk_fardelopen1"));
  EXPECT_TRUE(Done("clk_fardelopen2"));
  EXPECT_FALSE(Exists("obj_complex_fardel_clk_fardelopen"));
  EXPECT_TRUE(O("obj_complex_fardel_bag_3").Input());
  EXPECT_FALSE(Locked());
  // Called directly, without settling, so that the steps and the single sound can be checked
  // before the items reach the bar.
  rt.Call([&] { Impl().HideComplexItem(); });
  for (const char* e : {"get_lvl2matches", "get_scoop", "get_lvl2spring"}) EXPECT_TRUE(Done(e)) << e;
  EXPECT_EQ(Plays(kTake), 1) << "one take sound for the three";
  rt.Settle();
  for (const char* i : {"inv_lvl2matches", "inv_scoop", "inv_lvl2spring"}) EXPECT_TRUE(InBar(i)) << i;
  EXPECT_FALSE(InBar("inv_fardel")) << "the fardel leaves with its last content";
}

TEST_F(Inventory2Test, AContentTakenByClickLeavesTheOthersToTheClosing) {
  OpenFardel();
  // Tap and not Click: Click would settle, and the second tap would then come after the scoop had
  // flown off.
  Tap("spr_complex_fardel_scoop");
  EXPECT_TRUE(Done("get_scoop"));
  Tap("spr_complex_fardel_scoop");
  EXPECT_EQ(Plays(kTake), 1) << "a content is taken once";
  rt.Settle();
  EXPECT_EQ(Shown(), "inv_complex_fardel") << "two contents are still inside";
  rt.Call([&] { Impl().HideComplexItem(); });
  EXPECT_TRUE(Done("get_lvl2matches") && Done("get_lvl2spring"));
  // The scoop's own sound was counted above, so this 1 stands for the closing alone.
  EXPECT_EQ(Plays(kTake), 1) << "one take sound for the two";
  rt.Settle();
  EXPECT_FALSE(InBar("inv_fardel"));
}

TEST_F(Inventory2Test, ContentsWaitForTheirItemToBeFinished) {
  GiveComplex("inv_fardel");
  Open("fardel");
  // Calls the take directly, past all input, to show that the method itself refuses while the bag
  // is closed, whatever lies over the scoop.
  rt.Call([&] { rt.modules().Get<game::inventory2>("inventory2")->get_scoop(); });
  EXPECT_FALSE(Done("get_scoop")) << "the bag is still closed";
  // The closed bag lies over its contents: a press there opens it.
  Click("spr_complex_fardel_scoop");
  EXPECT_TRUE(Done("clk_fardelopen1"));
  EXPECT_FALSE(Done("clk_fardelopen2"));
  EXPECT_FALSE(Done("get_scoop"));
  CloseWindow();
  EXPECT_FALSE(Done("get_scoop")) << "closing a half-open bag takes nothing";
  EXPECT_TRUE(InBar("inv_fardel"));
  Open("fardel");
  // The first opening was kept when the window closed, so the outer bag is gone and one click is
  // enough to finish.
  EXPECT_FALSE(Exists("spr_complex_fardel_bag_1"));
  Click("obj_complex_fardel_clk_fardelopen");
  EXPECT_TRUE(Done("clk_fardelopen2")) << "the second opening follows on the next visit";
}

TEST_F(Inventory2Test, OneClickOnTheBrokenLoafTakesBothHalves) {
  BreakLoaf();
  EXPECT_EQ(BarText(), "bbt_complex_loaf_after_click");
  EXPECT_TRUE(O("spr_complex_loaf_file").Input());
  EXPECT_FALSE(Locked());
  // The tap is on the file alone, yet both takes are done with one sound, the window closes and
  // the loaf leaves the bar.
  Tap("spr_complex_loaf_file");
  EXPECT_TRUE(Done("get_file"));
  EXPECT_TRUE(Done("get_bread"));
  EXPECT_EQ(Plays(kTake), 1);
  rt.Settle();
  EXPECT_TRUE(InBar("inv_file") && InBar("inv_bread"));
  EXPECT_FALSE(InBar("inv_loaf"));
  EXPECT_EQ(Shown(), "") << "the window closes";
}

TEST_F(Inventory2Test, ALoafClosedAfterItsFirstClickKeepsItsState) {
  GiveComplex("inv_loaf");
  Open("loaf");
  // Out of order on purpose: the second place is pressed while the loaf is whole.
  Click("obj_complex_loaf_bread_click_2");
  EXPECT_FALSE(Done("clk_bread2")) << "the second click waits for the first";
  Click("obj_complex_loaf_bread_click_1");
  EXPECT_TRUE(Done("clk_bread1"));
  CloseWindow();
  EXPECT_FALSE(Done("get_file") || Done("get_bread"));
  Open("loaf");
  // After reopening, the loaf shows the state left by the first click and waits for the second.
  EXPECT_FALSE(Exists("spr_complex_loaf_bread_3"));
  EXPECT_TRUE(O("obj_complex_loaf_bread_click_2").Input());
}

// The two uses of the compass and of the cork, in either order, with the glow rule.
TEST_F(Inventory2Test, TwoUsesInEitherOrderFinishTheItem) {
  // One use on an item that needs two. The glow is expected to stay when the item can go on at
  // once, and to go out when the other part has still to be found.
  struct Case {
    const char* what;
    const char* complex_item;
    std::vector<std::string> before;  // steps done elsewhere first
    const char* element;
    const char* item;
    const char* target;
    bool glow_on;       // the glow stays on after the use
    const char* ready;  // takes input once the item is finished
    bool ready_after;   // ... already after this use
  };
  // For the compass: with no glue taken, the arrow puts the glow out and the compass takes no
  // input; with the glue already used, the same arrow finishes it, so the glow stays and the
  // compass can be taken. The cork rows show the same with feathers and needle.
  const std::vector<Case> kCases = {
      {"arrow before the glue is taken",
       "brokencompass",
       {},
       "use_arrow",
       "inv_arrow",
       "obj_complex_brokencompass_use_arrow",
       false,
       "spr_complex_brokencompass_compass",
       false},
      {"arrow after the glue",
       "brokencompass",
       {"get_magicglue", "use_magicgluecompass"},
       "use_arrow",
       "inv_arrow",
       "obj_complex_brokencompass_use_arrow",
       true,
       "spr_complex_brokencompass_compass",
       true},
      {"feathers first, needle not taken",
       "cork",
       {},
       "use_feathers",
       "inv_feathers",
       "obj_complex_cork_use_feathers",
       false,
       "obj_complex_cork_sleepydart",
       false},
      {"needle second",
       "cork",
       {"get_feathers", "use_feathers"},
       "use_needlewithsleepingpotion",
       "inv_needlewithsleepingpotion",
       "obj_complex_cork_use_needlewithsleepingpotion",
       true,
       "obj_complex_cork_sleepydart",
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The first two cases drop the same arrow on the same target, which a use removes, so the
    // chapter is entered anew for each case.
    Enter("2");
    Prepare(c.before);
    GiveComplex(std::string("inv_") + c.complex_item);
    const std::string glow = std::string("inv_") + c.complex_item + "_star_light";
    // Set by hand to a known value, so that an alpha of 0 at the end can only come from the use.
    O(glow).SetAlpha(1);
    Give(c.item);
    Open(c.complex_item);
    EXPECT_EQ(Drop(c.item, c.target), rt::Delivery::Delivered);
    EXPECT_FALSE(Exists(c.target));
    // The use blocks input until its animation has settled; the step and the glow are checked
    // after that.
    EXPECT_TRUE(Locked());
    rt.Settle();
    EXPECT_TRUE(Done(c.element));
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(InBar(c.item));
    EXPECT_EQ(O(glow).Alpha(), c.glow_on ? 1 : 0);
    EXPECT_EQ(O(c.ready).Input(), c.ready_after);
  }
}

TEST_F(Inventory2Test, TheMendedCompassFliesFromItsPictureOnClosing) {
  // With the glue already used, the arrow is the last use missing, and closing the window then
  // takes the finished compass.
  Prepare({"get_magicglue", "use_magicgluecompass"});
  GiveComplex("inv_brokencompass");
  Give("inv_arrow");
  Open("brokencompass");
  Drop("inv_arrow", "obj_complex_brokencompass_use_arrow");
  rt.Settle();
  rt.Call([&] { Impl().HideComplexItem(); });
  EXPECT_TRUE(Done("get_compass"));
  EXPECT_EQ(Plays(kTake), 1);
  rt.Settle();
  EXPECT_TRUE(InBar("inv_compass"));
  EXPECT_FALSE(InBar("inv_brokencompass"));
  EXPECT_FALSE(Exists("spr_complex_brokencompass_compass"));
}

TEST_F(Inventory2Test, AMissedUseIsAWrongUseAndChangesNothing) {
  struct Miss {
    const char* what;
    const char* open;  // the item shown, "" none
    const char* item;
    const char* target;
    std::vector<std::string> taken;
  };
  // The moon is refused both with no window open and with the wrong one open. The rune has its own
  // book open but only one of its two parts taken, so the item on the bar is not yet complete.
  const std::vector<Miss> kMisses = {
      {"the moon with the symbol closed", "", "inv_moon", "obj_complex_agonysymbol_use_moon", {}},
      {"the moon with another item open", "cork", "inv_moon", "obj_complex_agonysymbol_use_moon", {}},
      {"one rune part", "bookwithsecret", "inv_rune", "obj_complex_bookwithsecret_use_rune", {"get_rune1"}},
  };
  // The moon arrives with the town layout's win, which binds its drop.
  rt.Call([&] {
    // Marking the win and running its handler are two calls; the record alone would not bind the
    // moon's drop.
    Cmn().SetEventDone("win_townlayout");
    Cmn().CallEventHandler("win_townlayout");
  });
  rt.Settle();
  GiveComplex("inv_agonysymbol");
  GiveComplex("inv_cork");
  GiveComplex("inv_bookwithsecret");
  for (const Miss& m : kMisses) {
    SCOPED_TRACE(m.what);
    Prepare(m.taken);
    Give(m.item);
    if (*m.open) Open(m.open);
    rt.Settle();
    Drop(m.item, m.target);
    EXPECT_EQ(Plays(kWrong), 1);
    EXPECT_TRUE(Exists(m.target));
    // Checked before settling: a wrong use does not block input, unlike a use that succeeds.
    EXPECT_FALSE(Locked());
    rt.Settle();
    EXPECT_TRUE(InBar(m.item)) << "the item flies back";
    if (*m.open) CloseWindow();
  }
  // With the symbol open the moon goes in and the medallion can be taken.
  Open("agonysymbol");
  // The same item and target as in the first two misses; the only difference is that the symbol's
  // window is now open.
  Drop("inv_moon", "obj_complex_agonysymbol_use_moon");
  rt.Settle();
  EXPECT_TRUE(Done("use_moon"));
  EXPECT_TRUE(O("spr_complex_agonysymbol_agonymedallion").Input());
  Click("spr_complex_agonysymbol_agonymedallion");
  EXPECT_TRUE(Done("get_agonymedallion"));
  EXPECT_TRUE(InBar("inv_agonymedallion"));
  EXPECT_FALSE(InBar("inv_agonysymbol"));
}

// The moon is the town layout's reward: a level loaded while the scene is only started keeps its
// picture hidden and out of the bar, in every room, until the scene is won.
TEST(Inventory2MoonTest, AStartedTownLayoutShowsNoMoonUntilItIsWon) {
  struct Case {
    const char* what;
    int done;
  };
  // Both cases have start set to 1 and differ in done alone, so whatever changes between them
  // depends on the win and not on the start.
  for (const Case& c : {Case{"started", 0}, Case{"won", 1}}) {
    SCOPED_TRACE(c.what);
    booted::Chapter ch("level2");
    ch.MarkDone("std", {"opn_securityguardstation"});
    // Written and saved before the load, so the moon's state comes from loading the level and not
    // from playing the win.
    ch.rt.State()["progress"]["std"]["win_townlayout"] = {{"done", c.done}, {"start", 1}};
    ch.rt.profiles().SaveAll();
    ch.Load();
    for (const char* room : {"rm_securityguardstation", "rm_library"}) {
      ch.rt.Call([&] { ch.C().GotoRoom(room); });
      ch.rt.Settle(5);
      const rt::Obj moon = ch.rt.O("inv_moon");
      bool in_bar = false;
      // Looks through the inventory's own list, because the picture's visibility does not tell
      // whether the moon is held in the bar.
      for (const auto& e : ch.rt.modules().Get<game::int_inventory>("int_inventory")->Objects())
        in_bar = in_bar || e.name == "inv_moon";
      EXPECT_EQ(moon.Visible(), c.done == 1) << room;
      EXPECT_EQ(moon.Input(), c.done == 1) << room;
      EXPECT_EQ(in_bar, c.done == 1) << room;
    }
  }
}

TEST_F(Inventory2Test, TheRunesOpenTheBookAndItsTwoContentsCloseIt) {
  // Both rune parts are taken here; with the first alone the same drop is a wrong use.
  Prepare({"get_rune1", "get_rune2"});
  GiveComplex("inv_bookwithsecret");
  Give("inv_rune");
  Open("bookwithsecret");
  Drop("inv_rune", "obj_complex_bookwithsecret_use_rune");
  rt.Settle();
  EXPECT_TRUE(Done("use_rune"));
  EXPECT_FALSE(Exists("anm_complex_bookwithsecret_touch"));
  EXPECT_EQ(O("spr_complex_bookwithsecret_case_open").Alpha(), 1);
  EXPECT_TRUE(O("obj_complex_bookwithsecret_open").Input());
  // The first content leaves the window open, as the next check shows; the second closes it and
  // takes the book out of the bar.
  Click("spr_complex_bookwithsecret_necklace");
  EXPECT_EQ(Shown(), "inv_complex_bookwithsecret");
  Click("spr_complex_bookwithsecret_triangularkey");
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(InBar("inv_necklace") && InBar("inv_triangularkey"));
  EXPECT_FALSE(InBar("inv_bookwithsecret"));
}

TEST_F(Inventory2Test, TheClosedBookAnswersATouchWithItsReminder) {
  GiveComplex("inv_bookwithsecret");
  Open("bookwithsecret");
  // A press without a release is enough for the reminder, and it blocks input at once.
  rt.input().Press("anm_complex_bookwithsecret_touch");
  EXPECT_TRUE(Locked());
  // The cell's opening line may still be up: the reminder follows once it has faded.
  rt.Advance(0.5);
  EXPECT_EQ(BarText(), "bbt_obj_complex_bookwithsecret_use_rune");
  rt.Settle();
  EXPECT_FALSE(Locked());
}

TEST_F(Inventory2Test, AReloadWithTheFardelOpenShowsItsContentsAtTheFirstOpening) {
  // The save has both openings but none of the three takes, so the contents must still be inside
  // and the bag must show as open without a click.
  Saved({"win_stuff", "clk_fardelopen1", "clk_fardelopen2"}, "rm_corridor");
  Enter();
  EXPECT_TRUE(InBar("inv_fardel"));
  Open("fardel");
  EXPECT_EQ(O("obj_complex_fardel_bag_3").Alpha(), 1);
  for (const char* c : {"spr_complex_fardel_lvl2matches", "spr_complex_fardel_scoop", "spr_complex_fardel_lvl2spring"})
    EXPECT_TRUE(Exists(c)) << c;
  Click("spr_complex_fardel_lvl2matches");
  EXPECT_TRUE(InBar("inv_lvl2matches"));
}

}  // namespace
}  // namespace level2_test
