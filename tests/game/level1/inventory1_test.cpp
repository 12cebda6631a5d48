// The chapter 1 complex items: ingredients dropped in with the wrong-use feedback, the products
// taken by a press or by closing the item, the reminders, the bag's tutorial step and the diary.
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

constexpr const char* kWrong = "assets/levels/common/audio/aud_wrong";
constexpr const char* kTake = "assets/levels/common/audio/aud_takeobject";

class Inventory1Test : public Level1Test {
 protected:
  void SetUp() override {
    Level1Test::SetUp();
    Enter();
  }
  // Marks steps as taken in the story's record without playing them. It changes the record alone,
  // so what a step does to the scene has to come from elsewhere.
  void Prepare(const std::vector<std::string>& done) {
    for (const std::string& e : done) Std()[e] = {{"done", 1}, {"start", 1}};
  }
};

// One ingredient: what it needs, and what its phases leave in the open item.
struct UseCase {
  const char* element;
  const char* item;
  // The item's name without a prefix. The open panel is "inv_complex_" plus this name, so
  // "slingshot" is shown as "inv_complex_slingshot".
  const char* complex_item;
  std::vector<std::string> before;  // steps already done
  const char* deleted;              // the drop target, gone at once
  const char* shown;                // alpha 1 once the action completes
  const char* takes_input;          // input on once the action completes ("" none)
};

// The order of the rows counts, because they run one after another in the same level. The fishing
// line stands before the hook: its action opens the hook's drop target to input, and the hook's
// row needs that target.
const std::vector<UseCase>& UseCases() {
  static const std::vector<UseCase> kCases = {
      {"use_clip",
       "inv_clip",
       "cosmeticsbag",
       {},
       "obj_complex_cosmeticsbag_use_clip",
       "obj_complex_cosmeticsbag_bag_open",
       "obj_complex_cosmeticsbag_bag_open"},
      {"use_strawberry",
       "inv_strawberry",
       "brokengnome",
       {},
       "obj_complex_brokengnome_use_strawberry",
       "spr_complex_brokengnome_gardengnome_strawberry_sh",
       ""},
      {"use_gnomeshead",
       "inv_gnomeshead",
       "brokengnome",
       {},
       "obj_complex_brokengnome_use_gnomeshead",
       "spr_complex_brokengnome_gardengnome_head",
       "spr_complex_brokengnome_gardengnome"},
      {"use_fishingline",
       "inv_fishingline",
       "brokenfishingrod",
       {},
       "obj_complex_brokenfishingrod_use_fishingline",
       "spr_complex_brokenfishingrod_rod_part",
       "obj_complex_brokenfishingrod_use_hook"},
      {"use_hook",
       "inv_hook",
       "brokenfishingrod",
       {"use_fishingline"},
       "obj_complex_brokenfishingrod_use_hook",
       "spr_complex_brokenfishingrod_hook",
       "obj_complex_brokenfishingrod_get_fishingrod"},
      {"use_bars",
       "inv_bars",
       "holeybasket",
       {},
       "obj_complex_holeybasket_use_bars",
       "anm_complex_holeybasket_use_twigs",
       "spr_complex_holeybasket_catsbasket"},
      {"use_lemon",
       "inv_lemon",
       "mysteriouspaper",
       {},
       "obj_complex_mysteriouspaper_use_lemon",
       "anm_complex_mysteriouspaper_use_lemon",
       "spr_complex_mysteriouspaper_paperwithhint"},
      {"use_berries",
       "inv_berries",
       "slingshot",
       {},
       "obj_complex_slingshot_use_berries",
       "spr_complex_slingshot_berries",
       "spr_complex_slingshot_slingshot2"},
  };
  return kCases;
}

TEST_F(Inventory1Test, EachIngredientGoesIntoItsOpenItem) {
  for (const UseCase& u : UseCases()) {
    SCOPED_TRACE(u.element);
    Prepare(u.before);
    Give(u.item);
    Click(u.complex_item);
    ASSERT_EQ(Shown(), std::string("inv_complex_") + u.complex_item);
    // Ties the target to the open panel before the drop. "obj_complex_slingshot_use_berries" has
    // to belong to "inv_complex_slingshot"; for a row that names a target in another item the
    // string stays empty and the test stops here.
    const std::string target = game::inventory1::PanelOf(u.deleted) == Shown() ? u.deleted : "";
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(Drop(u.item, target), rt::Delivery::Delivered);
    EXPECT_FALSE(Exists(u.deleted)) << "the begin phase removes the drop target";
    // Between the drop and the settle the use is under way: the ingredient has left the bar and
    // input is locked, but the step is not yet done. Completion sets the record and lifts the
    // lock.
    EXPECT_FALSE(InBar(u.item));
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Done(u.element));
    rt.Settle();
    EXPECT_TRUE(Done(u.element));
    EXPECT_FALSE(Locked());
    EXPECT_EQ(O(u.shown).Alpha(), 1);
    // Rows without an object that gains input skip this check. The strawberry is one: the gnome
    // takes a press once both of its parts are in, and at that row the head is still missing.
    if (*u.takes_input) {
      EXPECT_TRUE(O(u.takes_input).Input()) << u.takes_input;
    }
    // Closes the item, because a click while one is open closes it instead of opening another. The
    // next row would otherwise find no panel shown.
    Click(u.complex_item);
    rt.Settle();
  }
}

// The three cases reach the same refusal by different ways. In the last one the right item is open
// and the right target is hit, but the target takes no input until the fishing line is in.
TEST_F(Inventory1Test, AMissedDropIsAWrongUseAndChangesNothing) {
  struct Miss {
    const char* what;
    const char* open;  // the item shown, "" none
    std::vector<std::string> before;
  };
  const std::vector<Miss> kMisses = {
      {"no item open", "", {}},
      {"another item open", "slingshot", {}},
      {"the hook before the fishing line", "brokenfishingrod", {}},
  };
  // Given once for all three cases. Each one relies on the hook having flown back to the bar in
  // the case before.
  Give("inv_hook");
  for (const Miss& m : kMisses) {
    SCOPED_TRACE(m.what);
    if (*m.open) Click(m.open);
    // The count before the drop, since earlier cases have already played the sound. One more play
    // belongs to this drop.
    const int wrong = Plays(kWrong);
    // The hook's target lies in the fishing rod whether the rod is shown or not.
    Drop("inv_hook", "obj_complex_brokenfishingrod_use_hook");
    EXPECT_EQ(Plays(kWrong), wrong + 1);
    EXPECT_FALSE(Done("use_hook"));
    EXPECT_TRUE(Exists("obj_complex_brokenfishingrod_use_hook"));
    EXPECT_FALSE(Locked());
    rt.Settle();
    EXPECT_TRUE(InBar("inv_hook")) << "the item flies back";
    if (*m.open) Click(m.open);
    rt.Settle();
  }
  // After the line the hook's target takes input and the hook goes in.
  Give("inv_fishingline");
  // The positive half of the last case: the same hook and the same target work as soon as the line
  // has been used.
  Click("brokenfishingrod");
  Drop("inv_fishingline", "obj_complex_brokenfishingrod_use_fishingline");
  rt.Settle();
  EXPECT_TRUE(O("obj_complex_brokenfishingrod_use_hook").Input());
  Drop("inv_hook", "obj_complex_brokenfishingrod_use_hook");
  rt.Settle();
  EXPECT_TRUE(Done("use_hook"));
}

TEST_F(Inventory1Test, TheProductIsTakenByItsPressOrWhenTheItemCloses) {
  for (bool by_press : {true, false}) {
    SCOPED_TRACE(by_press ? "press" : "close");
    // Puts both steps back to untouched and enters again, so the second way of taking the ring
    // starts from the same state as the first.
    Std()["use_clip"] = {{"done", 0}, {"start", 0}};
    Std()["get_diamondring"] = {{"done", 0}, {"start", 0}};
    Enter();
    Give("inv_cosmeticsbag");
    Give("inv_clip");
    Click("cosmeticsbag");
    Drop("inv_clip", "obj_complex_cosmeticsbag_use_clip");
    rt.Settle();
    const int takes = Plays(kTake);
    if (by_press) {
      EXPECT_EQ(rt.input().Press("obj_complex_cosmeticsbag_bag_open").result, rt::Delivery::Delivered);
    } else {
      // Closing while the ring is ready takes it as well, so the player cannot shut the bag and
      // leave the product behind.
      Click("cosmeticsbag");
    }
    EXPECT_TRUE(Done("get_diamondring"));
    // Both ways lead to closing the item, and closing also takes the product. The count shows that
    // a press does not set off the take twice.
    EXPECT_EQ(Plays(kTake), takes + 1) << "one take, whichever way";
    rt.Settle();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(InBar("inv_cosmeticsbag"));
    EXPECT_TRUE(InBar("inv_diamondring"));
    EXPECT_FALSE(Exists("gfx_complex_cosmeticsbag_diamondring"));
  }
}

TEST_F(Inventory1Test, TheGnomeTakesAPressOnlyWithBothPartsInEitherOrder) {
  for (bool head_first : {true, false}) {
    SCOPED_TRACE(head_first ? "head first" : "strawberry first");
    // Each order from the save, not from what the order before left in memory (the level switch
    // would carry that over).
    rt.profiles().LoadCurrent();
    Std()["use_gnomeshead"] = {{"done", 0}, {"start", 0}};
    Std()["use_strawberry"] = {{"done", 0}, {"start", 0}};
    Enter();
    // Lit beforehand so that the 0 after the first drop shows a change and not the state it
    // started in.
    O("inv_brokengnome_star_light").SetAlpha(1);
    Give("inv_gnomeshead");
    Give("inv_strawberry");
    Give("inv_brokengnome");
    Click("brokengnome");
    const char* first = head_first ? "inv_gnomeshead" : "inv_strawberry";
    const char* second = head_first ? "inv_strawberry" : "inv_gnomeshead";
    // Builds the target's name from the item's by cutting the four characters of "inv_":
    // "inv_gnomeshead" gives "obj_complex_brokengnome_use_gnomeshead".
    auto target = [](const std::string& item) { return "obj_complex_brokengnome_use_" + item.substr(4); };
    Drop(first, target(first));
    rt.Settle();
    // One part alone must not open the gnome to a press, whichever comes first. A rule tied to one
    // particular part would pass in one order and fail in the other.
    EXPECT_FALSE(O("spr_complex_brokengnome_gardengnome").Input());
    EXPECT_EQ(O("inv_brokengnome_star_light").Alpha(), 0) << "the other part was never taken";
    Drop(second, target(second));
    rt.Settle();
    EXPECT_TRUE(O("spr_complex_brokengnome_gardengnome").Input());
    // Closing the finished gnome takes the product, by the same rule as for the bag.
    Click("brokengnome");
    rt.Settle();
    EXPECT_TRUE(InBar("inv_gardengnome"));
  }
}

TEST_F(Inventory1Test, AReloadWithTheRodAssembledStillGivesTheRod) {
  // Saved before the level is entered, so both steps come from the save and not from drops. Taking
  // the rod itself is left undone: the state of a player who quit with the rod assembled.
  Saved({"use_fishingline", "use_hook"});
  Enter();
  Give("inv_brokenfishingrod");
  EXPECT_TRUE(Exists("obj_complex_brokenfishingrod_use_fishingline")) << "the item's inside waits for its opening";
  // Opening the item replays both steps on its inside. The results are checked without a settle,
  // so the rod appears assembled and not being put together.
  Click("brokenfishingrod");
  EXPECT_FALSE(Exists("obj_complex_brokenfishingrod_use_hook"));
  EXPECT_EQ(O("spr_complex_brokenfishingrod_hook").Alpha(), 1);
  EXPECT_TRUE(O("obj_complex_brokenfishingrod_get_fishingrod").Input());
  // Takes the rod by closing the item. The finished rod replaces the broken one in the bar.
  Click("brokenfishingrod");
  rt.Settle();
  EXPECT_TRUE(Done("get_fishingrod"));
  EXPECT_TRUE(InBar("inv_fishingrod"));
  EXPECT_FALSE(InBar("inv_brokenfishingrod"));
}

TEST_F(Inventory1Test, ReminderShowsWhatIsMissingUnderTheLock) {
  struct Reminder {
    const char* complex_item;
    const char* body;
    const char* text;
    std::vector<std::string> before;
  };
  const std::vector<Reminder> kReminders = {
      {"cosmeticsbag", "anm_complex_cosmeticsbag_bag_touch", "bbt_obj_complex_cosmeticsbag_use_clip", {}},
      {"holeybasket", "anm_complex_holeybasket_basket_touch", "bbt_obj_complex_holeybasket_use_bars", {}},
      {"brokenfishingrod",
       "anm_complex_brokenfishingrod_fishingrod",
       "bbt_obj_complex_brokenfishingrod_use_fishingline",
       {}},
  };
  for (const Reminder& r : kReminders) {
    SCOPED_TRACE(r.complex_item);
    Click(r.complex_item);
    // Pressing the body of an item with a missing part brings up its reminder. The lock holds from
    // the press until the frame animation ends, which keeps a second press from starting it again.
    EXPECT_EQ(rt.input().Press(r.body).result, rt::Delivery::Delivered);
    EXPECT_TRUE(Locked());
    rt.Settle();
    EXPECT_EQ(BarText(), r.text);
    EXPECT_FALSE(Locked()) << "the frame animation's end unlocks";
    Click(r.complex_item);
    rt.Settle();
  }
  // With texts off in custom mode the sound and the animation still play.
  rt.State()["gamemode"] = 3;
  rt.State()["custom_gamemode"]["texts"] = 0;
  // Removes the text left by the last reminder of the loop. It would otherwise still be read below
  // and look like an answer to this press.
  O("txt_int_blackbartext").SetStringId("");
  Click("holeybasket");
  rt.Call([&] { rt.input().Press("anm_complex_holeybasket_basket_touch"); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(BarText(), "");
  EXPECT_TRUE(Played("assets/levels/level1/inv_complex/inv_holeybasket/audio/aud_xx_basket"));
  rt.Settle();
  EXPECT_FALSE(Locked());
}

TEST_F(Inventory1Test, TheBagsFirstClickTeachesOnlyInCasualMode) {
  // Mode 0 is casual and shows the tutorial; mode 1 stands for play without it. The step's record
  // is reset on each turn, as the casual turn would otherwise decide what the second one finds.
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Std()["tutor_9"] = {{"done", 0}, {"start", 0}};
    rt.State()["gamemode"] = mode;
    rt.Call([&] { rt.input().Press("inv_cosmeticsbag"); });
    Give("inv_cosmeticsbag");
    rt.Call([&] { Inv().open_cosmeticsbag(); });
    // A short advance instead of a settle, enough for the panel to be shown while the tutorial is
    // still up to be checked.
    rt.Advance(0.6);
    EXPECT_EQ(Shown(), "inv_complex_cosmeticsbag");
    if (mode == 0) {
      EXPECT_FALSE(Done("tutor_9"));
      EXPECT_EQ(Impl().tutorial.current, "tutor_9");
    } else {
      // Without the tutorial the step is closed at once, so it does not come up later in the same
      // story.
      EXPECT_TRUE(Done("tutor_9")) << "only marked done";
    }
    Click("cosmeticsbag");
    rt.Settle();
  }
}

TEST_F(Inventory1Test, TheDiaryRecordsTheRoomItWasOpenedIn) {
  Give("inv_hodiary");
  rt.Settle();
  // Press and release go in together as one full click on the icon.
  rt.Call([&] {
    rt.input().Press("inv_hodiary");
    rt.input().Release("inv_hodiary");
  });
  EXPECT_EQ(Std()["win_balcony"]["exitroom"], "rm_square");
  // Pressed again from inside the scene itself, the recorded way out stays.
  rt.Settle();
  // The scene is created and defined by hand where the level has not done so yet, and entered if
  // the click has not led there. The second opening needs the scene as current room.
  if (!Exists("ho_balcony")) {
    rt.scene().Create("ho_balcony", rt::Scene::kLevel);
    rt.Call([&] { rt.modules().Get<game::room>("room")->Define("ho_balcony"); });
  }
  if (game::GetCurrentRoom(rt) != "ho_balcony") {
    rt.Call([&] { Cmn().GotoRoom("ho_balcony"); });
    rt.Settle();
  }
  ASSERT_EQ(game::GetCurrentRoom(rt), "ho_balcony");
  rt.Call([&] { Inv().opn_hobalcony(); });
  rt.Settle();
  // Had the second opening recorded the current room, the way out of the scene would be the scene
  // itself and the player could not leave it.
  EXPECT_EQ(Std()["win_balcony"]["exitroom"], "rm_square");
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_balcony");
}

TEST_F(Inventory1Test, AnIconOpensItsItemAndClosesTheOpenOne) {
  Give("inv_camera");
  Give("inv_slingshot");
  rt.Settle();
  EXPECT_EQ(rt.input().Press("inv_camera").result, rt::Delivery::Delivered);
  rt.Advance(0.6);
  EXPECT_EQ(Shown(), "inv_complex_camera");
  // A press on a different icon goes into closing the open item and is used up by that. The
  // slingshot therefore needs the second press below.
  rt.input().Press("inv_slingshot");
  rt.Settle();
  EXPECT_EQ(Shown(), "") << "a click while an item is open closes it";
  rt.input().Press("inv_slingshot");
  rt.Advance(0.6);
  EXPECT_EQ(Shown(), "inv_complex_slingshot");
}

}  // namespace
}  // namespace level1_test
