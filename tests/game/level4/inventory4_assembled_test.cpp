// The bonus chapter's assembled complex items: each put together from its parts and taken by a
// press or by closing, the parts refused out of order or off their place, the thread serving two
// items, the pot's cover, the sieve sewn in either order, and the rebuild after a reload.
#include "tests/game/level4/level4_fixture.h"

namespace level4_test {
namespace {

// Counted after an item is taken, to show that the take ran once and not twice.
constexpr const char* kTake = "assets/levels/common/audio/aud_takeobject";

// Gives the tests a chapter with chosen steps already done and chosen things in the bar, without
// playing the rooms that hand them out. With() builds that start, and Put() plays one accepted
// part to its end. Tests that look at a moment inside a use call Drop() and advance the clock
// themselves.
class AssembledTest : public Level4Test {
 protected:
  // Enters the chapter from a save with `done`, then puts the complex items and `items` into the
  // bar as the rooms would.
  void With(const std::vector<std::string>& done, const std::vector<std::string>& complex,
            const std::vector<std::string>& items = {}) {
    // The save has to be written before Enter(), which builds the chapter from it.
    SavedExt(done);
    Enter();
    rt.Settle();
    HideWindows();
    for (const std::string& c : complex) GiveComplex(c);
    for (const std::string& i : items) Give(i);
    rt.Settle();
  }
  // A part dropped on its place: played under the lock, the lock gone at its end.
  void Put(const std::string& item, const std::string& place) {
    SCOPED_TRACE(item);
    // Stops here if the part is missing, so a failure points at the bar and not at the drop.
    ASSERT_TRUE(InBar(item));
    Drop(item, place);
    EXPECT_FALSE(Wrong());
    // Read before any time passes: the lock must be taken by the drop itself, or a second drop
    // could start during the first.
    EXPECT_TRUE(Locked()) << "held through the use";
    rt.Settle();
    EXPECT_FALSE(Locked());
  }
};

// One complex item from its parts to the thing it becomes. The field done holds the steps that
// must come before the first part, and take is the step recorded when the result is taken.
struct Assembly {
  const char* item;  // the complex item
  std::vector<std::string> done;
  std::vector<std::pair<const char*, const char*>> parts;  // in their live order
  const char* take;
  const char* target;  // the press that takes it
  const char* result;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The splitpart row starts with three steps done because its gears go in only once all three have
// been collected.
const std::vector<Assembly>& Assemblies() {
  static const std::vector<Assembly> kAll = {
      {"lvl4bow",
       {},
       {{"inv_lvl4arrow", "obj_complex_lvl4bow_use_lvl4arrow"}, {"inv_lvl4rope", "obj_complex_lvl4bow_use_lvl4rope"}},
       "get_loadedbow",
       "obj_complex_lvl4bow_loadedbow",
       "inv_loadedbow"},
      {"lvl4stick",
       {},
       {{"inv_thread", "obj_complex_lvl4stick_use_thread"},
        {"inv_lvl4hook", "obj_complex_lvl4stick_use_lvl4hook"},
        {"inv_pieceofflatbread", "obj_complex_lvl4stick_use_pieceofflatbread"}},
       "get_lvl4fishingrod",
       "spr_complex_lvl4stick_lvl4fishingrod",
       "inv_lvl4fishingrod"},
      {"pot",
       {},
       {{"inv_explosivesrecipe", "obj_complex_pot_use_explosivesrecipe"},
        {"inv_hornwithgunpowder", "obj_complex_pot_use_hornwithgunpowder"},
        {"inv_wick", "obj_complex_pot_use_wick"}},
       "get_explosivepot",
       "spr_complex_pot_explosivepot",
       "inv_explosivepot"},
      {"splitpart",
       {"get_lvl4gear1", "get_lvl4gear2", "get_lvl4gear3"},
       {{"inv_lvl4gear", "obj_complex_splitpart_use_lvl4gear"},
        {"inv_portalamulet", "obj_complex_splitpart_use_portalamulet"}},
       "get_portalactivator",
       "spr_complex_splitpart_portalactivator",
       "inv_portalactivator"},
      {"tornsieve",
       {},
       {{"inv_needle", "obj_complex_tornsieve_use_needle"}, {"inv_thread", "obj_complex_tornsieve_use_thread"}},
       "get_sieve",
       "spr_complex_tornsieve_sieve",
       "inv_sieve"},
      {"wheelpart",
       {},
       {{"inv_ironrim", "obj_complex_wheelpart_use_ironrim"},
        {"inv_wheelspoke", "obj_complex_wheelpart_use_wheelspoke"}},
       "get_carriagewheel",
       "spr_complex_wheelpart_carriagewheel",
       "inv_carriagewheel"},
  };
  return kAll;
}

TEST_F(AssembledTest, EachItemIsAssembledAndTakenOnceByAPressOrByClosing) {
  for (const Assembly& a : Assemblies()) {
    // Both ways of taking are run for every item, since a press and a closing window must lead to
    // the same end.
    for (bool press : {true, false}) {
      SCOPED_TRACE(std::string(a.item) + (press ? " pressed" : " closed"));
      // Clears the steps of the round before; otherwise the parts would already be in and the item
      // taken.
      Ext() = rt::Value::object();
      std::vector<std::string> items;
      for (const auto& [item, place] : a.parts) items.push_back(item);
      With(a.done, {std::string("inv_") + a.item}, items);
      Open(a.item);
      // Closing before the last part takes nothing; the parts that are in stay in.
      Put(a.parts[0].first, a.parts[0].second);
      // Closing takes the result only when it is finished, so after one part this must leave the
      // item in the bar.
      CloseWindow();
      EXPECT_FALSE(ExtDone(a.take));
      EXPECT_TRUE(InBar(std::string("inv_") + a.item));
      Open(a.item);
      // Goes on from the second part, which also shows that the first one survived the closing.
      for (size_t k = 1; k < a.parts.size(); ++k) Put(a.parts[k].first, a.parts[k].second);
      // The thread stays for the other item it serves.
      for (const auto& [item, place] : a.parts) EXPECT_EQ(InBar(item), std::string(item) == "inv_thread") << item;
      if (press) {
        ASSERT_TRUE(O(a.target).Input()) << "the finished thing takes input";
        rt.input().Press(a.target);
      } else {
        rt.Call([&] { Impl().HideComplexItem(); });
      }
      // Checked before the clock moves on, so the sound has to come with the press or the closing
      // itself. A count of 2 would mean that the take ran twice.
      EXPECT_EQ(Plays(kTake), 1) << "one take sound";
      rt.Settle();
      EXPECT_TRUE(ExtDone(a.take));
      EXPECT_EQ(Shown(), "");
      EXPECT_FALSE(InBar(std::string("inv_") + a.item)) << "the complex item is gone for good";
      EXPECT_TRUE(InBar(a.result));
      EXPECT_FALSE(Locked());
    }
  }
}

TEST_F(AssembledTest, APartOutOfOrderOrOffItsPlaceIsAWrongUseAndStays) {
  // One refused drop. The steps in done bring the item to just before the part that should come
  // next, and part is a different one or is aimed at the wrong place.
  struct Case {
    const char* why;
    const char* item;  // the complex item shown
    std::vector<std::string> done;
    const char* part;
    const char* target;
  };
  // In "the bread before the hook" the thread is already in, so only the hook is missing. In "two
  // gears of three" the drop is on the right place but a gear has not been collected. In "the
  // amulet before the gears" all three are collected but not yet put in.
  const std::vector<Case> cases = {
      {"the rope before the arrow", "lvl4bow", {}, "inv_lvl4rope", "obj_complex_lvl4bow_use_lvl4rope"},
      {"the arrow on the rope's place", "lvl4bow", {}, "inv_lvl4arrow", "obj_complex_lvl4bow_use_lvl4rope"},
      {"the hook before the thread", "lvl4stick", {}, "inv_lvl4hook", "obj_complex_lvl4stick_use_lvl4hook"},
      {"the bread before the hook",
       "lvl4stick",
       {"use_threadstick"},
       "inv_pieceofflatbread",
       "obj_complex_lvl4stick_use_pieceofflatbread"},
      {"the horn before the recipe",
       "pot",
       {"clk_potcover"},
       "inv_hornwithgunpowder",
       "obj_complex_pot_use_hornwithgunpowder"},
      {"the wick before the horn",
       "pot",
       {"clk_potcover", "use_explosivesrecipe"},
       "inv_wick",
       "obj_complex_pot_use_wick"},
      {"two gears of three",
       "splitpart",
       {"get_lvl4gear1", "get_lvl4gear2"},
       "inv_lvl4gear",
       "obj_complex_splitpart_use_lvl4gear"},
      {"the amulet before the gears",
       "splitpart",
       {"get_lvl4gear1", "get_lvl4gear2", "get_lvl4gear3"},
       "inv_portalamulet",
       "obj_complex_splitpart_use_portalamulet"},
      {"the rim inside another item", "lvl4bow", {}, "inv_ironrim", "obj_complex_lvl4bow_use_lvl4arrow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Ext() = rt::Value::object();
    // Only the tested part is given, so nothing else in the bar can take its place.
    With(c.done, {std::string("inv_") + c.item}, {c.part});
    Open(c.item);
    Drop(c.part, c.target);
    EXPECT_TRUE(Wrong());
    // A refusal must not take the lock, because no use follows that would release it.
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(InBar(c.part));
    rt.Settle();
    CloseWindow();
  }
  // Outside its item's window a part is a wrong use too, even over the item's place.
  Ext() = rt::Value::object();
  With({}, {"inv_lvl4bow"}, {"inv_lvl4arrow"});
  // Dropped with no window opened: the place's name alone is not enough, its item must be the one
  // shown.
  Drop("inv_lvl4arrow", "obj_complex_lvl4bow_use_lvl4arrow");
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(InBar("inv_lvl4arrow"));
}

TEST_F(AssembledTest, TheThreadLeavesTheBarOnlyOnceItWentIntoBothItems) {
  // Either item may come first, so the thread has to look at both uses and not at a fixed last
  // one.
  for (bool stick_first : {true, false}) {
    SCOPED_TRACE(stick_first ? "stick first" : "sieve first");
    Ext() = rt::Value::object();
    With({}, {"inv_lvl4stick", "inv_tornsieve"}, {"inv_thread"});
    // Each pair holds the complex item's name and the place for the thread inside it.
    const std::pair<const char*, const char*> stick{"lvl4stick", "obj_complex_lvl4stick_use_thread"};
    const std::pair<const char*, const char*> sieve{"tornsieve", "obj_complex_tornsieve_use_thread"};
    const auto first = stick_first ? stick : sieve, second = stick_first ? sieve : stick;
    Open(first.first);
    Put("inv_thread", first.second);
    EXPECT_TRUE(InBar("inv_thread")) << "still wanted by the other item";
    CloseWindow();
    Open(second.first);
    // Put() first asserts that the thread is in the bar, which it can be only if the first use
    // left it there.
    Put("inv_thread", second.second);
    EXPECT_FALSE(InBar("inv_thread"));
    EXPECT_TRUE(ExtDone("use_threadstick") && ExtDone("use_threadsieve"));
    CloseWindow();
  }
}

TEST_F(AssembledTest, TheRecipeOnTheClosedPotMovesTheCoverFirstUnderOneLock) {
  With({}, {"inv_pot"}, {"inv_explosivesrecipe"});
  Open("pot");
  Drop("inv_explosivesrecipe", "obj_complex_pot_use_explosivesrecipe");
  // Accepted and gone at the drop, although the recipe has to wait for the cover.
  EXPECT_FALSE(InBar("inv_explosivesrecipe"));
  // The cover takes about 1.5 seconds: at 1.4 its step is not done yet, and 0.2 later it is.
  rt.Advance(1.4);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(ExtDone("clk_potcover"));
  rt.Advance(0.2);
  EXPECT_TRUE(ExtDone("clk_potcover"));
  EXPECT_TRUE(Locked()) << "the recipe fades in under the same lock";
  // The cover has moved aside; its place on the pot is at about 1.
  EXPECT_NEAR(O("obj_complex_pot_cover").X(), -204, 1e-6);
  // The recipe's own fade, which starts only after the cover has stopped. The whole use is over by
  // 1.95 seconds.
  rt.Advance(0.35);
  EXPECT_TRUE(ExtDone("use_explosivesrecipe"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_complex_pot_recipe").Alpha(), 1);
  // The place of the next part opens once the recipe is in.
  EXPECT_TRUE(O("obj_complex_pot_use_hornwithgunpowder").Input());

  // The cover clicked first gives the input back at its end; the recipe then goes in at once.
  Ext() = rt::Value::object();
  With({}, {"inv_pot"}, {"inv_explosivesrecipe"});
  Open("pot");
  Tap("obj_complex_pot_clk_potcover");
  EXPECT_TRUE(Locked());
  // The same slide as before, now with nothing waiting behind it, so the lock ends with it.
  rt.Advance(1.6);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_complex_pot_clk_potcover"));
  Drop("inv_explosivesrecipe", "obj_complex_pot_use_explosivesrecipe");
  // Only the fade is needed this time, as the cover is already away.
  rt.Advance(0.35);
  EXPECT_TRUE(ExtDone("use_explosivesrecipe"));
  EXPECT_FALSE(Locked());
}

// Whichever part goes in last starts the sewing, so the code behind both parts has to be able to
// lead to it.
TEST_F(AssembledTest, TheSieveIsSewnWhicheverPartGoesInLast) {
  for (bool needle_first : {true, false}) {
    SCOPED_TRACE(needle_first ? "needle first" : "thread first");
    Ext() = rt::Value::object();
    With({}, {"inv_tornsieve"}, {"inv_needle", "inv_thread"});
    Open("tornsieve");
    if (needle_first) {
      Put("inv_needle", "obj_complex_tornsieve_use_needle");
      EXPECT_EQ(O("spr_complex_tornsieve_needle_1").Alpha(), 1);
      // The last part is dropped without Put(), whose wait would run through the sewing and hide
      // the step checked next.
      Drop("inv_thread", "obj_complex_tornsieve_use_thread");
      // Just past the part's fade, at the start of the sewing.
      rt.Advance(0.31);
      EXPECT_EQ(O("spr_complex_tornsieve_thread").Alpha(), 1);
    } else {
      // As the first part, the thread uses Put() and gives the lock back at its end: the sewing
      // must not start without the needle.
      Put("inv_thread", "obj_complex_tornsieve_use_thread");
      Drop("inv_needle", "obj_complex_tornsieve_use_needle");
      rt.Advance(0.31);
      EXPECT_EQ(O("spr_complex_tornsieve_needle_2").Alpha(), 1) << "the threaded needle";
    }
    EXPECT_TRUE(Locked()) << "held through the sewing";
    rt.Settle();
    EXPECT_FALSE(Locked());
    EXPECT_EQ(O("spr_complex_tornsieve_sieve").Alpha(), 1);
    EXPECT_TRUE(O("spr_complex_tornsieve_sieve").Input());
    EXPECT_EQ(O("spr_complex_tornsieve_fixed").Alpha(), 1);
    // The threaded needle stays as an object and is only hidden, while the things named below are
    // removed.
    EXPECT_EQ(O("spr_complex_tornsieve_needle_2").Alpha(), 0);
    for (const char* gone :
         {"spr_complex_tornsieve_needle_1", "anm_complex_tornsieve_sieve_touch", "anm_complex_tornsieve_sewing"})
      EXPECT_FALSE(Exists(gone)) << gone;
    // Closing with the sieve finished takes it, so no press is needed.
    CloseWindow();
    EXPECT_TRUE(InBar("inv_sieve"));
  }
}

TEST_F(AssembledTest, TheWheelPartsIconShowsTheFirstPartThatWentIn) {
  // Ends just before the number that tells the icons apart: 2 for the rim, 3 for the spokes.
  const std::string icons = "assets/levels/level4/inv_complex/inv_wheelpart/inv_wheelpart_";
  for (bool rim_first : {true, false}) {
    SCOPED_TRACE(rim_first ? "rim first" : "spokes first");
    Ext() = rt::Value::object();
    With({}, {"inv_wheelpart"}, {"inv_ironrim", "inv_wheelspoke"});
    Open("wheelpart");
    const std::pair<const char*, const char*> rim{"inv_ironrim", "obj_complex_wheelpart_use_ironrim"};
    const std::pair<const char*, const char*> spokes{"inv_wheelspoke", "obj_complex_wheelpart_use_wheelspoke"};
    // Works out both orders from the same two pairs, so the checks below are written once.
    const auto first = rim_first ? rim : spokes, second = rim_first ? spokes : rim;
    const std::string icon = icons + (rim_first ? "2" : "3");
    Put(first.first, first.second);
    EXPECT_EQ(O("inv_wheelpart").Picture(), icon);
    Put(second.first, second.second);
    // The icon depends on what went in first, so the second part must not put its own in its
    // place.
    EXPECT_EQ(O("inv_wheelpart").Picture(), icon) << "the second part leaves it";
    CloseWindow();
  }
}

TEST_F(AssembledTest, AReloadShowsExactlyThePartsThatWentInAndTheIconOfTheRealState) {
  const std::string icons = "assets/levels/level4/inv_complex/inv_";
  // A set of finished steps in the save and what the rebuilt item has to show: the alpha of each
  // named picture and the icon in the bar.
  struct Case {
    const char* why;
    std::vector<std::string> done;
    const char* item;
    std::vector<std::pair<const char*, double>> alphas;
    std::string icon;  // empty: the bare icon
  };
  // A save holds which steps are done, and the pictures and the icon have to be worked out from
  // them. The needle alone leaves the torn sieve's icon bare, while the arrow alone changes the
  // bow's icon and swaps its string picture.
  const std::vector<Case> cases = {
      {"the needle alone",
       {"use_needle"},
       "tornsieve",
       {{"spr_complex_tornsieve_needle_1", 1}, {"spr_complex_tornsieve_thread", 0}},
       ""},
      {"the arrow",
       {"use_lvl4arrow"},
       "lvl4bow",
       {{"spr_complex_lvl4bow_string_2", 1}, {"spr_complex_lvl4bow_string_1", 0}},
       icons + "lvl4bow/inv_lvl4bow_2"},
      {"the pot with its wick",
       {"clk_potcover", "use_explosivesrecipe", "use_hornwithgunpowder", "use_wick"},
       "pot",
       {{"spr_complex_pot_wick", 1}, {"spr_complex_pot_explosivepot", 1}},
       icons + "pot/inv_pot_4"},
      {"the spokes alone",
       {"use_wheelspoke"},
       "wheelpart",
       {{"spr_complex_wheelpart_spokes", 1}},
       icons + "wheelpart/inv_wheelpart_3"},
      {"the rim alone",
       {"use_ironrim"},
       "wheelpart",
       {{"spr_complex_wheelpart_ironrim", 1}},
       icons + "wheelpart/inv_wheelpart_2"},
      // Both in (the window left open at the end): not the bare wheel part.
      {"rim and spokes",
       {"use_ironrim", "use_wheelspoke"},
       "wheelpart",
       {{"spr_complex_wheelpart_ironrim", 1}, {"spr_complex_wheelpart_spokes", 1}},
       icons + "wheelpart/inv_wheelpart_2"},
      // Both thread uses replayed: the second removal finds no thread and does nothing.
      {"both threads",
       {"use_threadstick", "use_threadsieve"},
       "lvl4stick",
       {{"spr_complex_lvl4stick_thread", 1}},
       icons + "lvl4stick/inv_lvl4stick_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Ext() = rt::Value::object();
    // The complex item comes into the bar only after the chapter was entered, so its icon has to
    // be right from the moment it is given.
    With(c.done, {std::string("inv_") + c.item});
    const std::string icon = "inv_" + std::string(c.item);
    // The bare icon lies in the item's own folder under the item's own name: for tornsieve the
    // path ends in inv_tornsieve/inv_tornsieve. Checked before the window opens, so opening it
    // cannot be what sets the icon.
    EXPECT_EQ(O(icon).Picture(), c.icon.empty() ? icons + c.item + "/" + icon : c.icon);
    Open(c.item);
    for (const auto& [name, alpha] : c.alphas) EXPECT_EQ(O(name).Alpha(), alpha) << name;
    // Holds in all cases: none of them gives a thread, so the replayed steps must not bring one
    // into the bar.
    EXPECT_FALSE(InBar("inv_thread"));
    CloseWindow();
  }
  // The cover went back on the pot with the wick.
  Ext() = rt::Value::object();
  // All three parts are in but the pot has not been taken, which is the state left by closing the
  // game at that point.
  With({"clk_potcover", "use_explosivesrecipe", "use_hornwithgunpowder", "use_wick"}, {"inv_pot"});
  Open("pot");
  // Close to 1 and not -204, so the cover rests on the pot again although the step that moved it
  // away is done.
  EXPECT_NEAR(O("obj_complex_pot_cover").X(), 1, 1e-6);
  EXPECT_NEAR(O("obj_complex_pot_cover").Y(), -83, 1e-6);
  // The cover cannot be moved a second time.
  EXPECT_FALSE(Exists("obj_complex_pot_clk_potcover"));
}

}  // namespace
}  // namespace level4_test
