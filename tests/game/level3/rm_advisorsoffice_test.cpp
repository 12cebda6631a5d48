// The advisor's office: the first visit, the shield on the desk, the six potion ingredients in any
// order into the potion mini-game, the drawer and the gloves, the star on the books, the safe by
// code and key in either order, the shelves' seven takes, and the room rebuilt from a save.
#include <string>
#include <vector>

#include "game/levels/level3/rm_advisorsoffice/rm_advisorsoffice.h"
#include "tests/game/level3/level3_fixture.h"

namespace level3_test {
namespace {

// Starts each case from a save made of finished step names, enters the office from it, and then
// drops items, presses objects and advances the clock against the running room. At builds that
// state, Zoom brings up a close-up and Use performs a step. The assertions then read the step
// list, the item bar, the input lock and the scene objects. Time moves in explicit amounts, so a
// short advance catches the lock while an animation runs and a longer one sees it released. The
// reload cases play nothing and expect the same end states from the step names alone.
constexpr const char* kDeskGate = "gzz_advisorsoffice_deskwithchemicals";
constexpr const char* kShelvesGate = "gzz_advisorsoffice_lvl3shelves";
constexpr const char* kPotionGate = "gmg_advisorsoffice_makepotion";

struct Ingredient {
  const char* element;
  const char* item;
  const char* place;
};
// The order matters to the tests below: the rotation starts from it, and the drawer test marks the
// first five as done and plays the last one, the magic capsule, by name.
const std::vector<Ingredient> kSix = {
    {"use_moonflower", "inv_moonflower", "obj_deskwithchemicals_use_moonflower44"},
    {"use_stardust", "inv_stardust", "obj_deskwithchemicals_use_stardust"},
    {"use_silverpollen", "inv_silverpollen", "obj_deskwithchemicals_use_silverpollen"},
    {"use_mourningflower", "inv_mourningflower", "obj_deskwithchemicals_use_mourningflower"},
    {"use_potionrecipe", "inv_potionrecipe", "obj_deskwithchemicals_use_potionrecipe"},
    {"use_magiccapsule", "inv_magiccapsule", "obj_deskwithchemicals_use_magiccapsule"},
};
const std::vector<std::string> kFlowers = {"get_moonflower1", "get_moonflower2", "get_moonflower3", "get_moonflower4"};

class OfficeTest : public Level3Test {
 protected:
  // Leaving visited false keeps opn_advisorsoffice out of the save, so the opening runs on entry.
  // A failed ASSERT in here returns from At but does not stop the calling test.
  void At(std::vector<std::string> done, bool visited = true) {
    for (const char* e : {"beg_level3", "tutor_24", "tutor_25", "tutor_26"}) done.push_back(e);
    if (visited) done.push_back("opn_advisorsoffice");
    Saved(done, "rm_advisorsoffice");
    Enter();
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
    ASSERT_EQ(C().GetCurrentRoom(), "rm_advisorsoffice");
  }
  game::rm_advisorsoffice& Office() { return *rt.modules().Get<game::rm_advisorsoffice>("rm_advisorsoffice"); }
  // Gives the item first, so a test need not have earned it. The seconds decide what the caller
  // sees: 0.5 stops inside the shield's animation with the input still locked, while the default 3
  // is meant to get past a short step.
  void Use(const std::string& item, const std::string& target, double seconds = 3) {
    Give(item);
    rt.Settle(3);
    Drop(item, target);
    rt.Advance(seconds);
  }
  static std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(OfficeTest, TheFirstVisitOpensTheRoomOnce) {
  At({}, false);
  EXPECT_TRUE(Done("opn_advisorsoffice"));
  EXPECT_EQ(BarText(), "bbt_advisorsoffice_open");
  EXPECT_EQ(G().map_rooms.at("rm_advisorsoffice")[0], 1);
  HideWindows();
  // Enters again without writing a new save, so the step marked by the first visit is what keeps
  // the opening text away.
  Enter();
  rt.Settle(5);
  EXPECT_NE(BarText(), "bbt_advisorsoffice_open");
  EXPECT_EQ(G().map_rooms.at("rm_advisorsoffice")[0], 1) << "the map opening is replayed";
}

TEST_F(OfficeTest, TheShieldUncoversTheDeskAndDeskItemsOnlyThenOpenIt) {
  At({});
  EXPECT_FALSE(Live(kDeskGate));
  // A refused drop must leave the stardust in the bar, because the drop after the shield uses Drop
  // without giving the item again.
  Use("inv_stardust", kDeskGate);
  EXPECT_TRUE(Wrong()) << "the desk is covered";
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // The lock is seen at 0.5 seconds and must be gone by 1.5, after the further second below.
  Use("inv_shield", "obj_advisorsoffice_use_shield", 0.5);
  EXPECT_TRUE(Locked());
  rt.Advance(1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_shield"));
  EXPECT_TRUE(Live(kDeskGate));
  EXPECT_FALSE(Exists("spr_advisorsoffice_deck_1"));
  rt.Settle(5);
  Drop("inv_stardust", kDeskGate);
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_deskwithchemicals");
  EXPECT_TRUE(InBar("inv_stardust")) << "a gate drop only opens the close-up";
}

// The six ingredients in any order: only the sixth closes the desk and starts the potion.
class OfficePotionTest : public OfficeTest, public ::testing::WithParamInterface<int> {};

TEST_P(OfficePotionTest, TheSixthIngredientOpensThePotion) {
  // The bottle and the gloves are already dealt with, so the ingredients alone decide when the
  // desk closes. The four flower parts are needed or the moon flower would be refused.
  At(With({"use_shield", "use_potioningredients", "get_rubbergloves"}, kFlowers));
  Zoom("zz_deskwithchemicals");
  std::vector<Ingredient> order = kSix;
  // The parameter is the index that comes first. With 2 the order starts at the silver pollen and
  // ends with the stardust; with 5 the capsule comes first and the recipe last; with 0 the capsule
  // is last.
  std::rotate(order.begin(), order.begin() + GetParam(), order.end());
  for (size_t k = 0; k < order.size(); ++k) {
    Use(order[k].item, order[k].place, 10);
    ASSERT_TRUE(Done(order[k].element)) << order[k].element;
    EXPECT_FALSE(Locked());
    // Skipped for the sixth ingredient, after which the close-up is left and the potion gate
    // appears.
    if (k + 1 < order.size()) {
      EXPECT_EQ(C().GetCurrentSubRoom(), "zz_deskwithchemicals") << k;
      EXPECT_FALSE(Live(kPotionGate)) << k;
    }
  }
  rt.Settle(10);
  EXPECT_EQ(C().GetCurrentRoom(), "mg_makepotion");
  EXPECT_FALSE(Exists(kDeskGate));
  EXPECT_TRUE(Exists(kPotionGate));
  EXPECT_TRUE(O(kPotionGate).Input());
}

INSTANTIATE_TEST_SUITE_P(Orders, OfficePotionTest, ::testing::Values(0, 2, 5));

TEST_F(OfficeTest, TheMoonFlowerGoesInOnlyWithAllFourParts) {
  // Three of the four parts are done, so the drop has to be refused and the item kept.
  At({"use_shield", "get_moonflower1", "get_moonflower2", "get_moonflower3"});
  Zoom("zz_deskwithchemicals");
  Use("inv_moonflower", "obj_deskwithchemicals_use_moonflower44");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_moonflower"));
  EXPECT_TRUE(InBar("inv_moonflower"));
}

// The sixth ingredient with the drawer still shut: the desk stays open to its gloves.
TEST_F(OfficeTest, TheDeskStaysOpenWhileTheGlovesAreStillInTheDrawer) {
  std::vector<std::string> five = With({"use_shield"}, kFlowers);
  // The bound k + 1 < 6 stops after index 4, which leaves the magic capsule to be played.
  for (size_t k = 0; k + 1 < kSix.size(); ++k) five.push_back(kSix[k].element);
  At(five);
  Zoom("zz_deskwithchemicals");
  Use("inv_magiccapsule", "obj_deskwithchemicals_use_magiccapsule", 10);
  rt.Settle(10);
  EXPECT_EQ(C().GetCurrentRoom(), "mg_makepotion");
  // The sixth ingredient has already led into the mini-game, so the test walks back to the office
  // to find the desk.
  rt.Call([&] { C().GotoRoom("rm_advisorsoffice"); });
  rt.Settle(10);
  ASSERT_TRUE(Live(kDeskGate)) << "the gloves are still to come";
  Zoom("zz_deskwithchemicals");
  Use("inv_potioningredients", "obj_deskwithchemicals_use_potioningredients", 3);
  EXPECT_TRUE(Done("use_potioningredients"));
  // The drawer's offset tells its state: -132 once the bottle has opened it, and 0 again after the
  // gloves are taken.
  EXPECT_EQ(O("obj_deskwithchemicals_ingridients").Y(), -132);
  EXPECT_EQ(rt.input().Press("spr_deskwithchemicals_rubbergloves").receiver, "spr_deskwithchemicals_rubbergloves");
  rt.input().Release("spr_deskwithchemicals_rubbergloves");
  EXPECT_TRUE(Locked()) << "the drawer closes";
  rt.Advance(3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_rubbergloves"));
  EXPECT_EQ(O("obj_deskwithchemicals_ingridients").Y(), 0);
  // With the six ingredients in, the gloves were the last thing holding the desk open, so taking
  // them removes the gate and leaves the close-up.
  EXPECT_FALSE(Exists(kDeskGate));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
}

TEST_F(OfficeTest, TheDrawerJigglesUntilTheBottleOpensIt) {
  At({"use_shield"});
  Zoom("zz_deskwithchemicals");
  EXPECT_FALSE(ClickFor("spr_deskwithchemicals_rubbergloves", 2)) << "the gloves lie in the shut drawer";
  Tap("obj_deskwithchemicals_touch_hidden_shelf");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(BarText(), "bbt_obj_deskwithchemicals_use_potioningredients");
  rt.Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done("get_rubbergloves"));
}

// The safe opens by code and key in either order; the second turns the dial.
class OfficeSafeTest : public OfficeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OfficeSafeTest, CodeAndKeyInEitherOrderOpenTheSafe) {
  At({"get_lvl3star", "use_lvl3star", "get_code", "get_thorvaldskey"});
  Zoom("zz_lvl3shelves");
  const bool code_first = GetParam();
  if (code_first) {
    Use("inv_code", "obj_lvl3shelves_use_code", 1);
    EXPECT_TRUE(Done("use_code"));
    EXPECT_TRUE(O("obj_lvl3shelves_use_thorvaldskey").Input());
    EXPECT_FALSE(Exists("anm_lvl3shelves_safe_touch"));
    // The code part only remarks now.
    rt.Call([&] { Office().touch_safe(1); });
    // The handler is called directly because the object that took the press was removed when the
    // code went in. A remark here must not hold the input.
    EXPECT_FALSE(Locked());
    Use("inv_thorvaldskey", "obj_lvl3shelves_use_thorvaldskey", 1);
  } else {
    Use("inv_thorvaldskey", "obj_lvl3shelves_use_thorvaldskey", 1);
    EXPECT_TRUE(Done("use_thorvaldskey"));
    // The key alone must not open the safe: its closed door stays fully visible until the code
    // follows.
    EXPECT_EQ(O("spr_lvl3shelves_safe_closed").Alpha(), 1);
    Use("inv_code", "obj_lvl3shelves_use_code", 1);
  }
  // One second after the second item the dial is still turning; 3.5 seconds later the input has to
  // be free.
  EXPECT_TRUE(Locked()) << "the dial turns";
  rt.Advance(3.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O("obj_lvl3shelves_safe_open").Input());
  EXPECT_FALSE(Exists("spr_lvl3shelves_safe_closed"));
  EXPECT_FALSE(Exists("spr_advisorsoffice_safe_closed"));
  // The amulet and the charge come out together.
  EXPECT_TRUE(ClickFor("spr_lvl3shelves_fishdevicecharge", 30));
  EXPECT_TRUE(Done("get_fineamulet"));
  EXPECT_TRUE(Done("get_fishdevicecharge"));
  EXPECT_TRUE(InBar("inv_fineamulet"));
  EXPECT_TRUE(InBar("inv_fishdevicecharge"));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, OfficeSafeTest, ::testing::Bool());

// The safe's touch lies over the code's place: a press by position at its centre remarks on the
// safe, and the code let go at the same point still goes into its place.
TEST_F(OfficeTest, TheSafeTakesAPressAndTheCodeByPositionAtOnePoint) {
  At({"get_lvl3star", "use_lvl3star", "get_code", "get_thorvaldskey"});
  Zoom("zz_lvl3shelves");
  const rt::Rect r = rt.scene().WorldRect("anm_lvl3shelves_safe_touch");
  // Uses the centre of the touch object's rectangle, so the press and the drop hit the same point
  // and differ only in which object takes them.
  const rt::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  rt.input().MoveTo(at);
  EXPECT_EQ(rt.input().PressHere().receiver, "anm_lvl3shelves_safe_touch");
  rt.input().ReleaseHere();
  EXPECT_EQ(BarText(), "bbt_obj_lvl3shelves_use_code");
  rt.Settle(3);
  rt.input().DragStart("inv_code");
  rt.input().MoveTo(at);
  rt.input().ReleaseHere();
  rt.Settle(3);
  EXPECT_TRUE(Done("use_code"));
}

TEST_F(OfficeTest, TheStarFreesTheShelvesAndTheSeventhTakeClosesThem) {
  // Three of the seven takes are in the save: the amulet, the charge and the recipe. The sickle,
  // kingcup and lamp make six and leave the gate standing; the eagle is the seventh and closes the
  // shelves.
  At({"get_lvl3star", "use_code", "use_thorvaldskey", "get_fineamulet", "get_fishdevicecharge", "get_potionrecipe"});
  Zoom("zz_lvl3shelves");
  EXPECT_FALSE(ClickFor("spr_lvl3shelves_moonsickle", 2)) << "behind the books";
  Tap("anm_lvl3shelves_books_touch");
  EXPECT_TRUE(Locked());
  rt.Advance(2);
  EXPECT_FALSE(Locked());
  Use("inv_lvl3star", "obj_lvl3shelves_use_lvl3star", 2.5);
  EXPECT_TRUE(Done("use_lvl3star"));
  // The books have slid aside to -240, and a reload with the star used must put them at the same
  // place.
  EXPECT_EQ(O("anm_lvl3shelves_books_touch").X(), -240);
  for (const char* s : {"spr_lvl3shelves_moonsickle", "spr_lvl3shelves_kingcup", "spr_lvl3shelves_neonlamp"}) {
    EXPECT_TRUE(ClickFor(s, 30)) << s;
    EXPECT_EQ(C().GetCurrentSubRoom(), "zz_lvl3shelves") << s;
    EXPECT_TRUE(Exists(kShelvesGate));
  }
  EXPECT_TRUE(ClickFor("spr_lvl3shelves_goldeneagle1", 30));
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kShelvesGate));
}

TEST_F(OfficeTest, ALoadedGameRebuildsTheRoomFromItsSteps) {
  // The save stops halfway: the bottle is used without the gloves taken, and the code without the
  // key. The drawer must therefore come back open and the safe must show its second touch object
  // with the key's place ready.
  At({"use_shield", "use_potioningredients", "use_code", "get_lvl3star", "use_lvl3star"});
  EXPECT_TRUE(Live(kDeskGate));
  EXPECT_EQ(O("obj_deskwithchemicals_ingridients").Y(), -132);
  EXPECT_TRUE(O("obj_deskwithchemicals_ingridients").Input());
  EXPECT_TRUE(O("obj_lvl3shelves_use_thorvaldskey").Input());
  EXPECT_EQ(O("anm_lvl3shelves_safe_touch_2").Alpha(), 1);
  EXPECT_FALSE(Exists("anm_lvl3shelves_safe_touch"));
  EXPECT_EQ(O("anm_lvl3shelves_books_touch").X(), -240);
  EXPECT_TRUE(O("spr_lvl3shelves_kingcup").Input());
}

TEST_F(OfficeTest, ThePotionsStepsRebuildTheDeskAfterAReload) {
  std::vector<std::string> all = With({"use_shield", "use_potioningredients", "get_rubbergloves"}, kFlowers);
  for (const Ingredient& i : kSix) all.push_back(i.element);
  At(all);
  EXPECT_FALSE(Exists(kDeskGate));
  EXPECT_TRUE(Live(kPotionGate));
  // The reload sets the animations straight to these frames, so the desk looks finished without
  // the steps being played again.
  EXPECT_EQ(O("anm_deskwithchemicals_use_stardust").Frame(), 193);
  EXPECT_EQ(O("anm_deskwithchemicals_shelf_close").Frame(), 40);
  EXPECT_EQ(O("spr_advisorsoffice_desk_dust_silver").Alpha(), 1);
}

}  // namespace
}  // namespace level3_test
