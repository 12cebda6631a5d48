// The chapter 3 complex items: each item played through its uses and clicks, its products taken
// by a press or on closing, the replay after a reload, wrong uses, the double step of the diamond
// and the lens, the knots in their order, the reminders and the glows.
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

constexpr const char* kWrong = "assets/levels/common/audio/aud_wrong";
// Take sounds are counted right after a take or a closing, before Settle lets time run on.
constexpr const char* kTake = "assets/levels/common/audio/aud_takeobject";
// Belongs to the magic capsule: it plays when the capsule is taken by a press and not when closing
// the window takes it.
constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_25_mus";

// A step of play inside an open item: a drop of `item` on `target`, or a press on `target`.
struct Step {
  const char* item;  // nullptr: a press
  const char* target;
  const char* element;  // done once the step has ended
};
// A product: its take, the object a press on takes it, what enters the bar.
struct Product {
  // The order of an item's products counts: the tests take them from first to last and expect the
  // carrier to leave with the last one.
  const char* element;
  const char* press;
  const char* item;
};
struct Item {
  const char* name;
  // Their records are set by Prepare and their handlers do not run, so the steps are marked as
  // done without being played.
  std::vector<std::string> before;  // steps done elsewhere
  std::vector<Step> steps;
  std::vector<Product> products;
};

// In this table every step comes before the first product. The shards mix the two, with the eagle
// between their stages, and so have tests of their own. Other tests pick entries by place, 0 for
// the bag of chemicals, 3 for the item in the river mud and 9 for the broken glasses, so a new
// entry belongs at the end.
const std::vector<Item>& Items() {
  static const std::vector<Item> kItems = {
      {"bagofchemicals",
       {},
       {{"inv_bunchofkeys", "obj_complex_bagofchemicals_use_bunchofkeys", "use_bunchofkeys"}},
       {{"get_clubsamulet", "spr_complex_bagofchemicals_clubsamulet", "inv_clubsamulet"},
        {"get_potioningredients", "spr_complex_bagofchemicals_potioningredients", "inv_potioningredients"}}},
      {"bedsheets",
       {},
       {{nullptr, "obj_complex_bedsheets_clk_tiesheets1", "clk_tiesheets1"},
        {nullptr, "obj_complex_bedsheets_clk_tiesheets2", "clk_tiesheets2"},
        {nullptr, "obj_complex_bedsheets_clk_tiesheets3", "clk_tiesheets3"},
        {nullptr, "obj_complex_bedsheets_clk_tiesheets4", "clk_tiesheets4"}},
       {{"get_tiedbedsheets", "obj_complex_bedsheets_tiedsheets", "inv_tiedbedsheets"}}},
      {"fishdevice",
       {},
       {{"inv_fishdevicecharge", "obj_complex_fishdevice_use_fuel", "use_fishdevicecharge"}},
       {{"get_chargedfishdevice", "spr_complex_fishdevice_gun", "inv_chargedfishdevice"}}},
      {"iteminrivermud",
       {},
       {{"inv_silverspoon", "obj_complex_iteminrivermud_use_silverspoon", "use_silverspoon"}},
       {{"get_hairpin", "spr_complex_iteminrivermud_hairpin", "inv_hairpin"},
        {"get_sundisk", "spr_complex_iteminrivermud_sundisk", "inv_sundisk"}}},
      {"jar",
       {},
       {{"inv_tape", "obj_complex_jar_use_tape", "use_tape"}},
       {{"get_jarontape", "spr_complex_jar_jarontape", "inv_jarontape"}}},
      {"lvl3stick2",
       {},
       {{"inv_lvl3wire", "obj_complex_lvl3stick2_use_lvl3wire", "use_lvl3wire"},
        {"inv_lvl3hook", "obj_complex_lvl3stick2_use_lvl3hook", "use_lvl3hook"}},
       {{"get_stickwithhook", "spr_complex_lvl3stick2_stickwithhook", "inv_stickwithhook"}}},
      // The diamond comes out with the knife's use of the start street, done here beforehand.
      {"mask",
       {"use_sharpknifemask"},
       {{nullptr, "obj_complex_mask_clk_removemaskfromstick", "clk_removemaskfromstick"}},
       {{"get_lvl3stick1", "spr_complex_mask_lvl3stick1", "inv_lvl3stick1"},
        {"get_diamond", "spr_complex_mask_diamond", "inv_diamond"}}},
      {"oldglasscutter",
       {},
       {{nullptr, "obj_complex_oldglasscutter_clk_diamond", "clk_diamond"},
        {"inv_diamond", "obj_complex_oldglasscutter_use_diamond", "use_diamond"}},
       {{"get_glasscutter", "spr_complex_oldglasscutter_glasscutter", "inv_glasscutter"}}},
      {"paperknife",
       {},
       {{"inv_grindingstone", "obj_complex_paperknife_use_grindingstone", "use_grindingstone"}},
       {{"get_sharpknife", "spr_complex_paperknife_sharpknife", "inv_sharpknife"}}},
      {"brokenglasses",
       {},
       {{nullptr, "obj_complex_brokenglasses_clk_lvl3lense", "clk_lvl3lense"},
        {"inv_lvl3lense", "obj_complex_brokenglasses_use_lvl3lense", "use_lvl3lense"}},
       {{"get_mysteryglasses", "spr_complex_brokenglasses_mysteryglasses", "inv_mysteryglasses"}}},
  };
  return kItems;
}

class Inventory3Test : public Level3Test {
 protected:
  void SetUp() override {
    Level3Test::SetUp();
    Enter("2");
  }
  void Prepare(const std::vector<std::string>& done) {
    // The assignment replaces the whole record of the element, and nothing in the scene or the bar
    // changes with it.
    for (const std::string& e : done) Std()[e] = {{"done", 1}, {"start", 1}};
  }
  game::inventory3& Inv() { return *rt.modules().Get<game::inventory3>("inventory3"); }
  // Gives the item and what is used in it, opens it and plays its steps.
  void Play(const Item& it) {
    Prepare(it.before);
    GiveComplex(std::string("inv_") + it.name);
    for (const Step& s : it.steps)
      if (s.item) Give(s.item);
    rt.Settle();
    Open(it.name);
    for (const Step& s : it.steps) {
      SCOPED_TRACE(s.target);
      if (s.item) {
        EXPECT_EQ(Drop(s.item, s.target), rt::Delivery::Delivered);
        // Checked before any time passes: the use takes the lock with the drop itself and gives it
        // back by the end of Settle.
        EXPECT_TRUE(Locked()) << "a use holds input";
        rt.Settle();
      } else {
        // No Settle follows here; the checks below expect the press to have run its step to the
        // end.
        Click(s.target);
      }
      EXPECT_TRUE(Done(s.element));
      EXPECT_FALSE(Locked());
      if (s.item) {
        EXPECT_FALSE(InBar(s.item));
      }
    }
  }
  // The mask's diamond is taken by the knife's use, not by a press.
  void TakeByPress(const Product& p) {
    // Made a string first, because comparing two const char pointers with == would compare
    // addresses and not text.
    if (std::string(p.element) == "get_diamond") {
      rt.Call([&] { Inv().get_diamond(); });
    } else {
      Tap(p.press);
    }
    // Counted between the take and Settle, while the sound still plays; after Settle it could be
    // over. For the same reason the press above is a Tap, which leaves the waiting to this method.
    takes = Plays(kTake);
    rt.Settle();
  }
  int takes = 0;  // take sounds playing right after the last take
};

TEST_F(Inventory3Test, EachItemPlaysThroughAndGivesItsProductsByPress) {
  for (const Item& it : Items()) {
    SCOPED_TRACE(it.name);
    Enter("2");
    Play(it);
    const std::string carrier = std::string("inv_") + it.name;
    for (size_t k = 0; k < it.products.size(); ++k) {
      const Product& p = it.products[k];
      SCOPED_TRACE(p.element);
      TakeByPress(p);
      EXPECT_EQ(takes, 1) << "one take sound";
      EXPECT_TRUE(Done(p.element));
      EXPECT_TRUE(InBar(p.item));
      EXPECT_FALSE(Locked());
      // For the bag of chemicals with its two products this is false for the clubs amulet, so bag
      // and window stay, and true for the potion ingredients, when both go. An item with one
      // product goes at once.
      const bool last = k + 1 == it.products.size();
      EXPECT_EQ(InBar(carrier), !last) << "the carrier leaves with its last product";
      EXPECT_EQ(Shown(), last ? "" : "inv_complex_" + std::string(it.name));
    }
  }
}

TEST_F(Inventory3Test, ClosingTakesEveryReadyProductWithOneSound) {
  for (const Item& it : Items()) {
    SCOPED_TRACE(it.name);
    Enter("2");
    Play(it);
    // The game's closing call is used so that the elements and the sounds can be checked before
    // time runs. The takes are recorded at once, while the items need the Settle below to reach
    // the bar.
    rt.Call([&] { Impl().HideComplexItem(); });
    for (const Product& p : it.products) EXPECT_TRUE(Done(p.element)) << p.element;
    // The bag and the river item give two products under one sound. The mask is the exception: its
    // stick and its diamond are taken separately on closing and each plays the sound.
    const bool two_tests = std::string(it.name) == "mask";
    EXPECT_EQ(Plays(kTake), two_tests ? 2 : 1);
    rt.Settle();
    for (const Product& p : it.products) EXPECT_TRUE(InBar(p.item)) << p.item;
    EXPECT_FALSE(InBar(std::string("inv_") + it.name));
    EXPECT_FALSE(Locked());
  }
}

TEST_F(Inventory3Test, ClosingAfterOnePartTakesTheOtherAndBeforeTheStepsNothing) {
  for (const Item& it : Items()) {
    SCOPED_TRACE(it.name);
    Enter("2");
    // The first half opens the item without Play, so neither its steps nor those in `before` are
    // done, and closing must leave the carrier and its products as they were.
    GiveComplex(std::string("inv_") + it.name);
    Open(it.name);
    CloseWindow();
    for (const Product& p : it.products) EXPECT_FALSE(Done(p.element)) << "not ready: " << p.element;
    EXPECT_TRUE(InBar(std::string("inv_") + it.name));
    // The second half needs a product left over after the first take; the bag, the river item and
    // the mask have one.
    if (it.products.size() < 2) continue;
    // The level starts over here, since Play gives the same item again and expects all its steps
    // still to be open.
    Enter("2");
    Play(it);
    TakeByPress(it.products[0]);
    EXPECT_EQ(Shown(), "inv_complex_" + std::string(it.name));
    CloseWindow();
    EXPECT_TRUE(Done(it.products[1].element));
    EXPECT_TRUE(InBar(it.products[0].item) && InBar(it.products[1].item));
    EXPECT_FALSE(InBar(std::string("inv_") + it.name));
  }
}

TEST_F(Inventory3Test, TheShardsGiveTheEagleThenTheCapsuleOnClosingWithoutMusic) {
  GiveComplex("inv_shards");
  Open("shards");
  Click("obj_complex_shards_clk_shards");
  EXPECT_TRUE(Done("clk_shards"));
  EXPECT_EQ(O("spr_complex_shards_1").X(), -92);
  // The second stage is shut as long as the eagle lies there, and its place takes no input until
  // the eagle has been taken.
  EXPECT_FALSE(O("obj_complex_shards_clk_shards2").Input());
  // Closing takes the product that is ready, the eagle, but does not play the second stage, so the
  // shards stay in the bar with the capsule inside.
  CloseWindow();
  EXPECT_TRUE(Done("get_goldeneagle2"));
  EXPECT_TRUE(InBar("inv_goldeneagle2"));
  EXPECT_TRUE(InBar("inv_shards")) << "the capsule is still inside";
  Open("shards");
  EXPECT_TRUE(O("obj_complex_shards_clk_shards2").Input()) << "the second stage is open at once";
  Click("obj_complex_shards_clk_shards2");
  EXPECT_TRUE(Done("clk_shards2"));
  EXPECT_FALSE(Exists("spr_complex_shards_1"));
  EXPECT_FALSE(Exists("vid_complex_shards_tobottle"));
  EXPECT_TRUE(O("spr_complex_shards_magiccapsule").Input());
  EXPECT_FALSE(Locked());
  // The music is looked for right after the closing call, before Settle, so that a short start of
  // it could not slip by unseen.
  rt.Call([&] { Impl().HideComplexItem(); });
  EXPECT_EQ(Plays(kMusic), 0);
  rt.Settle();
  EXPECT_TRUE(Done("get_magiccapsule"));
  EXPECT_TRUE(InBar("inv_magiccapsule"));
  EXPECT_FALSE(InBar("inv_shards"));
}

TEST_F(Inventory3Test, TheShardsPressedThroughKeepTheWindowForTheSecondStage) {
  GiveComplex("inv_shards");
  Open("shards");
  // The bottle is pressed too early on purpose. The press must leave no trace, because the same
  // place is pressed again further down and has to work then.
  Click("obj_complex_shards_clk_shards2");
  EXPECT_FALSE(Done("clk_shards2")) << "the bottle waits for the eagle";
  Click("obj_complex_shards_clk_shards");
  Click("spr_complex_shards_goldeneagle2");
  EXPECT_TRUE(Done("get_goldeneagle2"));
  EXPECT_EQ(Shown(), "inv_complex_shards");
  EXPECT_TRUE(InBar("inv_shards"));
  Click("obj_complex_shards_clk_shards2");
  // A Tap and not a Click, so that the music is counted as it starts; the window closes and the
  // shards leave the bar in the Settle that follows.
  Tap("spr_complex_shards_magiccapsule");
  EXPECT_EQ(Plays(kMusic), 1);
  rt.Settle();
  EXPECT_TRUE(Done("get_magiccapsule"));
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(InBar("inv_shards"));
}

TEST_F(Inventory3Test, TheKnotsAreTiedInTheirOrderOnly) {
  GiveComplex("inv_bedsheets");
  Open("bedsheets");
  for (int n : {2, 3, 4}) {
    // The later knots take no input yet, so their handler is called directly. This shows that the
    // handler itself keeps the order, not just the places on the screen.
    rt.Call([&] { Inv().clk_tiesheets(n); });
    rt.Settle();
    EXPECT_FALSE(Done("clk_tiesheets" + std::to_string(n))) << n;
    EXPECT_FALSE(O("obj_complex_bedsheets_clk_tiesheets" + std::to_string(n)).Input()) << n;
  }
  EXPECT_FALSE(Locked());
  for (int n = 1; n <= 4; ++n) {
    const std::string place = "obj_complex_bedsheets_clk_tiesheets" + std::to_string(n);
    // Each knot opens the next one: before the first is tied place 2 is shut, and after it place 2
    // takes input while place 1 is gone.
    EXPECT_TRUE(O(place).Input()) << n;
    Click(place);
    EXPECT_TRUE(Done("clk_tiesheets" + std::to_string(n)));
    EXPECT_FALSE(Exists(place));
    EXPECT_FALSE(Locked());
    // A knot called again is not tied twice.
    rt.Call([&] { Inv().clk_tiesheets(n); });
    EXPECT_FALSE(Locked());
  }
  EXPECT_EQ(O("anm_complex_bedsheets_tiedsheets_tie_4").Frame(), 400);
  EXPECT_TRUE(O("obj_complex_bedsheets_tiedsheets").Input());
  // Tying the last knot makes the sheets ready to take but does not take them.
  EXPECT_FALSE(Done("get_tiedbedsheets"));
}

// Dropping the diamond or the lens before its click does both steps, input held throughout.
TEST_F(Inventory3Test, TheDiamondAndTheLensBeforeTheirClickDoBothStepsLocked) {
  struct Case {
    const char* complex_item;
    const char* item;
    const char* target;
    const char* click;
    const char* use;
    const char* click_sound;
    const char* use_sound;
    const char* ready;
  };
  const std::vector<Case> kCases = {
      {"oldglasscutter", "inv_diamond", "obj_complex_oldglasscutter_use_diamond", "clk_diamond", "use_diamond",
       "assets/levels/level3/inv_complex/inv_oldglasscutter/audio/aud_stoneremove",
       "assets/levels/level3/inv_complex/inv_oldglasscutter/audio/aud_diamond",
       "spr_complex_oldglasscutter_glasscutter"},
      {"brokenglasses", "inv_lvl3lense", "obj_complex_brokenglasses_use_lvl3lense", "clk_lvl3lense", "use_lvl3lense",
       "assets/levels/level3/inv_complex/inv_brokenglasses/audio/aud_sensremove",
       "assets/levels/level3/inv_complex/inv_brokenglasses/audio/aud_newlens",
       "spr_complex_brokenglasses_mysteryglasses"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.complex_item);
    Enter("2");
    GiveComplex(std::string("inv_") + c.complex_item);
    Give(c.item);
    rt.Settle();
    Open(c.complex_item);
    EXPECT_EQ(Drop(c.item, c.target), rt::Delivery::Delivered);
    // The sound of the first step starts with the drop, but its element is not done before that
    // step ends, so the two checks together show that the sequence is at its beginning.
    EXPECT_EQ(Plays(c.click_sound), 1);
    EXPECT_FALSE(Done(c.click));
    // Held frame by frame from the drop until the use has ended.
    bool use_sound = false;
    // At most 600 frames of 1/60 s, which is 10 s; a sequence that never ends leaves the loop and
    // fails at the checks of the elements. Going frame by frame would catch a lock let go for a
    // moment between the two steps, which one long Advance would hide.
    for (int frame = 0; frame < 600 && !Done(c.use); ++frame) {
      ASSERT_TRUE(Locked()) << "frame " << frame;
      rt.Advance(1.0 / 60, 1.0 / 60);
      // Kept once it is true, because the sound begins in the middle of the sequence and may have
      // ended before the loop does.
      use_sound = use_sound || Plays(c.use_sound) > 0;
    }
    EXPECT_TRUE(Done(c.click));
    EXPECT_TRUE(Done(c.use));
    EXPECT_TRUE(use_sound);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(InBar(c.item));
    EXPECT_TRUE(O(c.ready).Input());
  }
}

TEST_F(Inventory3Test, AMissedUseIsAWrongUseAndChangesNothing) {
  struct Miss {
    const char* what;
    const char* open;  // the item shown, "" none
    const char* item;
    const char* target;
    const char* element;
  };
  // The diamond's target is the one that accepts it in the test above; here it is refused because
  // the cutter is closed. The hook likewise waits for the wire, and the keys need their own bag to
  // be the open item.
  const std::vector<Miss> kMisses = {
      {"the keys with the bag closed", "", "inv_bunchofkeys", "obj_complex_bagofchemicals_use_bunchofkeys",
       "use_bunchofkeys"},
      {"the keys in another item", "jar", "inv_bunchofkeys", "obj_complex_bagofchemicals_use_bunchofkeys",
       "use_bunchofkeys"},
      {"the tape on the bar", "jar", "inv_tape", "inv_jar", "use_tape"},
      {"the hook before the wire", "lvl3stick2", "inv_lvl3hook", "obj_complex_lvl3stick2_use_lvl3hook", "use_lvl3hook"},
      {"the diamond with the cutter closed", "", "inv_diamond", "obj_complex_oldglasscutter_use_diamond",
       "use_diamond"},
  };
  // The carriers are given once for all cases, so a miss that changed something would carry over
  // into the cases and checks after it.
  for (const char* c : {"inv_bagofchemicals", "inv_jar", "inv_lvl3stick2", "inv_oldglasscutter"}) GiveComplex(c);
  for (const Miss& m : kMisses) {
    SCOPED_TRACE(m.what);
    Give(m.item);
    rt.Settle();
    // An empty name means that no window is opened for this case, and none is closed at its end.
    if (*m.open) Open(m.open);
    // The difference counts and not the total, as the sound of an earlier miss may still be in the
    // number.
    const int wrong = Plays(kWrong);
    // The result of the drop is left open, since the cases aim at closed windows and at the bar;
    // the wrong sound and the item's return are what they have in common.
    Drop(m.item, m.target);
    EXPECT_EQ(Plays(kWrong), wrong + 1);
    EXPECT_FALSE(Locked());
    rt.Settle();
    EXPECT_FALSE(Done(m.element));
    EXPECT_TRUE(InBar(m.item)) << "the item flies back";
    if (*m.open) CloseWindow();
  }
  EXPECT_TRUE(Exists("obj_complex_lvl3stick2_use_lvl3hook"));
  EXPECT_TRUE(Exists("spr_complex_oldglasscutter_diamond_1")) << "the stone is still there";
  EXPECT_FALSE(Done("clk_diamond"));
}

// After a reload the instant handlers rebuild the bar and the window handlers the window, at
// its first opening.
TEST_F(Inventory3Test, AReplayRebuildsTheBarAndTheWindow) {
  struct Case {
    const char* complex_item;
    // A save may stop halfway. The shards with their eagle taken and the stick with its wire in
    // must open at their next step, and they have nothing to give on closing, so their last list
    // is empty.
    std::vector<std::string> done;
    std::vector<const char*> in_bar;
    std::vector<const char*> gone;  // deleted in the window
    std::vector<const char*> ready;
    std::vector<const char*> taken_on_close;
  };
  const std::vector<Case> kCases = {
      {"jar", {"use_tape"}, {}, {"obj_complex_jar_use_tape"}, {"spr_complex_jar_jarontape"}, {"get_jarontape"}},
      {"iteminrivermud",
       {"use_silverspoon", "get_hairpin"},
       {"inv_hairpin"},
       {"anm_complex_iteminrivermud_mud_touch", "spr_complex_iteminrivermud_hairpin"},
       {"spr_complex_iteminrivermud_sundisk"},
       {"get_sundisk"}},
      {"bedsheets",
       {"clk_tiesheets1", "clk_tiesheets2", "clk_tiesheets3", "clk_tiesheets4"},
       {},
       {"obj_complex_bedsheets_clk_tiesheets1", "obj_complex_bedsheets_clk_tiesheets4"},
       {"obj_complex_bedsheets_tiedsheets"},
       {"get_tiedbedsheets"}},
      {"oldglasscutter",
       {"clk_diamond", "use_diamond"},
       {},
       {"spr_complex_oldglasscutter_diamond_1", "obj_complex_oldglasscutter_use_diamond"},
       {"spr_complex_oldglasscutter_glasscutter"},
       {"get_glasscutter"}},
      {"shards",
       {"clk_shards", "get_goldeneagle2"},
       {"inv_goldeneagle2"},
       {"obj_complex_shards_clk_shards"},
       {"obj_complex_shards_clk_shards2"},
       {}},
      {"lvl3stick2",
       {"use_lvl3wire"},
       {},
       {"obj_complex_lvl3stick2_use_lvl3wire"},
       {"obj_complex_lvl3stick2_use_lvl3hook"},
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.complex_item);
    Enter("2");
    Saved(c.done, "rm_wingswishstreet");
    Enter();
    // Looked at before any window is opened, so these items come from the replay at the entry and
    // not from the closing further down.
    for (const char* i : c.in_bar) EXPECT_TRUE(InBar(i)) << i;
    // The giving room puts the carrier in the bar.
    GiveComplex(std::string("inv_") + c.complex_item);
    Open(c.complex_item);
    // A deleted object must be gone, not merely hidden, because its press or drop would otherwise
    // be offered a second time.
    for (const char* g : c.gone) EXPECT_FALSE(Exists(g)) << g;
    for (const char* r : c.ready) EXPECT_TRUE(O(r).Input()) << r;
    CloseWindow();
    for (const char* t : c.taken_on_close) EXPECT_TRUE(Done(t)) << t;
    EXPECT_FALSE(Locked());
  }
}

TEST_F(Inventory3Test, ATouchShowsItsReminderAndTheUseEndsIt) {
  struct Case {
    const char* complex_item;
    const char* touch;
    const char* bbt;
  };
  const std::vector<Case> kCases = {
      {"bagofchemicals", "anm_complex_bagofchemicals_touch", "bbt_obj_complex_bagofchemicals_use_bunchofkeys"},
      {"iteminrivermud", "anm_complex_iteminrivermud_mud_touch", "bbt_obj_complex_iteminrivermud_use_silverspoon"},
      {"mask", "anm_complex_mask_touch_diamond", "bbt_obj_complex_mask_use_sharpknife"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.complex_item);
    Enter("2");
    GiveComplex(std::string("inv_") + c.complex_item);
    Open(c.complex_item);
    rt.Advance(5);
    // Pressed through the input and without waiting, so that the lock can be seen from the first
    // moment and the text in the bar half a second later.
    rt.input().Press(c.touch);
    EXPECT_TRUE(Locked());
    rt.Advance(0.5);
    EXPECT_EQ(BarText(), c.bbt);
    rt.Settle();
    EXPECT_FALSE(Locked());
    CloseWindow();
  }
  // After the silent touches, the use itself is played for two of the items: the touch areas are
  // removed with it, so the reminder cannot come back once it has been followed.
  Enter("2");
  Play(Items()[0]);
  EXPECT_FALSE(Exists("anm_complex_bagofchemicals_touch"));
  Enter("2");
  Play(Items()[3]);
  EXPECT_FALSE(Exists("anm_complex_iteminrivermud_mud_touch"));
}

TEST_F(Inventory3Test, TheGlassesTakenOutsideTheSourceOfLifeDoNotJiggle) {
  // Entry 9 of the table is the broken glasses; closing the window then takes the repaired ones
  // into the bar.
  Play(Items()[9]);
  CloseWindow();
  // The resting place is read once the closing is over. Two seconds later the glasses must be at
  // exactly this place, and no movement may be running on them, which also rules out one that has
  // just passed through its start.
  const rt::Vec2 rest = O("inv_mysteryglasses").Pos();
  rt.Advance(2);
  EXPECT_TRUE(InBar("inv_mysteryglasses"));
  EXPECT_FALSE(rt.clock().IsAnimating("inv_mysteryglasses", rt::Prop::Pos));
  EXPECT_EQ(O("inv_mysteryglasses").Pos(), rest);
}

TEST_F(Inventory3Test, TheGlowsOfTheMaskTheStickAndTheCutter) {
  GiveComplex("inv_mask");
  GiveComplex("inv_oldglasscutter");
  GiveComplex("inv_lvl3stick2");
  // These two lights are set by hand to see whether they go out or stay. The light of the cutter
  // is left alone, so when it shines further down, taking the diamond has lit it.
  for (const char* g : {"inv_mask_star_light", "inv_lvl3stick2_star_light"}) O(g).SetAlpha(1);
  Open("mask");
  Click("obj_complex_mask_clk_removemaskfromstick");
  Click("spr_complex_mask_lvl3stick1");
  EXPECT_EQ(O("inv_mask_star_light").Alpha(), 0) << "nothing more for the mask yet";
  EXPECT_EQ(O("inv_mask").Picture(), "assets/levels/level3/inv_complex/inv_mask/inv_mask_2");
  // The knife counts as ground although no stone was used, which is enough for its take to be
  // called directly without opening its window.
  Prepare({"use_grindingstone"});
  rt.Call([&] { Inv().get_sharpknife(); });
  rt.Settle();
  EXPECT_EQ(O("inv_mask_star_light").Alpha(), 1) << "the sharp knife is for the mask";
  // With the knife's use recorded the diamond can be taken, and the glow moves on to the cutter,
  // the item that needs it.
  Prepare({"use_sharpknifemask"});
  rt.Call([&] { Inv().get_diamond(); });
  rt.Settle();
  EXPECT_EQ(O("inv_oldglasscutter_star_light").Alpha(), 1);
  // Only the record of the hook's take is set and no hook is given, so the light kept on after the
  // wire goes in follows from the record.
  Prepare({"get_lvl3hook"});
  Give("inv_lvl3wire");
  rt.Settle();
  Open("lvl3stick2");
  Drop("inv_lvl3wire", "obj_complex_lvl3stick2_use_lvl3wire");
  rt.Settle();
  EXPECT_EQ(O("inv_lvl3stick2_star_light").Alpha(), 1) << "the hook is held";
  EXPECT_EQ(O("inv_lvl3stick2").Picture(), "assets/levels/level3/inv_complex/inv_lvl3stick2/inv_lvl3stick2_2");
}

}  // namespace
}  // namespace level3_test
