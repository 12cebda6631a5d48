// The start street: the chapter's first visit, ruby's dialog and skip, the storm grate, the wall,
// the bench and the statue, and the close-ups' gates against what still lies behind them.
#include "game/levels/level3/rm_wingswishstreet/rm_wingswishstreet.h"

#include "tests/game/level3/street_fixture.h"

namespace level3_test {
namespace {

// A gate is the place in the room that opens one close-up, by a press or by an item dropped on it.
// The tests use it in both roles: as the way in, and, once it is gone, as the sign that nothing in
// that close-up is left to play.
constexpr const char* kGrateGate = "gzz_wingswishstreet_stormgrate";
constexpr const char* kBenchGate = "gzz_wingswishstreet_bench";
constexpr const char* kStatueGate = "gzz_wingswishstreet_statueundercover";
constexpr const char* kWallGate = "gzz_wingswishstreet_wallwithvines";
constexpr const char* kHand = "obj_wingswishstreet_dialog_ruby1_hand";
constexpr const char* kSkip = "spr_character_dialog_skip";

TEST_F(WingswishTest, TheFirstEntryBeginsTheChapterOnce) {
  Enter("2");
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentRoom(), "rm_wingswishstreet");
  EXPECT_TRUE(Done("beg_level3"));
  // These four names and the count of four below belong together: the names show that the starting
  // items arrived, the count that nothing else did. After the second entry the same count is
  // enough to show that no item was handed out twice.
  for (const char* item : {"inv_fishdevice", "inv_lvl3medal", "inv_boxwrench", "inv_lvl3necklace"})
    EXPECT_TRUE(InBar(item)) << item;
  EXPECT_EQ(Bar().Objects().size(), 4u);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 0);
  EXPECT_EQ(MapRow("rm_wingswishstreet", 0), 1);
  EXPECT_EQ(Impl().MusicTrack(), game::rm_wingswishstreet::kMusic);
  EXPECT_EQ(Impl().EnvTracks().count(game::rm_wingswishstreet::kEnv), 1u);
  // Entered again: no second start, no second set of items.
  rt.profiles().SaveAll();
  // By now beg_level3 is done, so this entry takes the path of a returning player. The opening
  // line must not be in the bar text again.
  Enter();
  rt.Settle(3);
  EXPECT_EQ(Bar().Objects().size(), 4u);
  EXPECT_NE(BarText(), "bbt_wingswishstreet_open");
}

TEST_F(WingswishTest, RubysLineEndsWithTheFragmentHeldOutAndTheTask) {
  // The list stops short of clk_wingswishstreetfirst, so the room comes up with the meeting still
  // to be played. In that state the grate's gate has no press handler at all, which is stronger
  // than a press being refused.
  At({"beg_level3", "tutor_24", "tutor_25", "tutor_26"}, false);
  EXPECT_FALSE(rt.scene().GetHandler(kGrateGate, rt::InputEvent::Press)) << "the gates wait for the first click";
  Tap("obj_wingswishstreet_clk_wingswishstreetfirst");
  EXPECT_TRUE(Done("clk_wingswishstreetfirst"));
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 10);
  rt.Advance(1);
  EXPECT_EQ(BarText(), "bbt_dlg_ruby1_phrase_1");
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), game::rm_wingswishstreet::kDialog);
  // With the second already passed this makes 10.5 seconds, enough for the dialog to run out by
  // itself. Its end unlocks the input, leaves the hand shown and pressable, and removes the timer.
  // The skip tests below expect the same hand and the same unlocked input.
  rt.Advance(9.5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(kHand).Alpha(), 1);
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_FALSE(Exists("tmr_wingswishstreet_dialog_ruby1_timer"));
  // Until the fragment is taken every use is refused.
  Drop("inv_boxwrench", kGrateGate);
  // Dropping an item on a gate normally opens its close-up, as the iron pipes do on the wall. Here
  // the drop must count as a wrong use and leave the player in the room, because the fragment in
  // the hand comes first.
  EXPECT_TRUE(Wrong());
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_TRUE(Click(kHand));
  EXPECT_TRUE(Done("get_picturefragment1"));
  // The saved dialog name is emptied at the take itself, while the dialog object is only checked
  // for after three more seconds. Were the name left set, the next load would bring ruby back with
  // a fragment the player already has.
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  rt.Settle(3);
  EXPECT_FALSE(Exists(game::rm_wingswishstreet::kDialog));
  EXPECT_TRUE(InBar("inv_picturefragment"));
  EXPECT_EQ(O("inv_picturefragment1").Alpha(), 1);
  EXPECT_TRUE(Click(kGrateGate));
  rt.Settle(2);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_stormgrate");
}

// A skip at any moment before the give leaves the room as the dialog's own end does.
class WingswishSkipTest : public WingswishTest, public ::testing::WithParamInterface<double> {};

TEST_P(WingswishSkipTest, TheSkipEndsTheDialogAsItsEndDoes) {
  At({"beg_level3", "tutor_24", "tutor_25", "tutor_26"}, false);
  Tap("obj_wingswishstreet_clk_wingswishstreetfirst");
  rt.Advance(GetParam());
  Tap(kSkip);
  // The skip locks the input while it closes the dialog, and 0.7 seconds later the lock must be
  // off. The hand and the bench gate then have to be ready without any further click.
  EXPECT_TRUE(Locked());
  rt.Advance(0.7);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(kHand).Alpha(), 1);
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_TRUE(rt.scene().GetHandler(kBenchGate, rt::InputEvent::Release));
  // Nothing of the dialog comes after: no give, no second end.
  rt.Advance(12);
  // Twelve seconds outlast what was left of the dialog even for the earliest skip: 1.0 + 0.7 + 12
  // is 13.7 seconds, and the unskipped dialog is over by 10.5. A timer that survived the skip
  // would have fired by now and changed the lock, the task number or the hand.
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 10);
  EXPECT_TRUE(Click(kHand));
  EXPECT_TRUE(Done("get_picturefragment1"));
}

// The values are seconds after the first click. At 1.0 the first phrase is in the bar, as the test
// of the full dialog shows; 9.2 falls shortly before the point where that test finds the dialog
// ended.
INSTANTIATE_TEST_SUITE_P(Moments, WingswishSkipTest, ::testing::Values(1.0, 6.0, 9.2));

TEST_F(WingswishTest, ASaveAfterTheDialogShowsRubyHoldingTheFragment) {
  // The name has to be in the state before At brings the room up, because the room restores the
  // dialog from it. Together with clk_wingswishstreetfirst it describes a save made after ruby's
  // line and before the fragment was taken.
  rt.State()["current_dialog"] = game::rm_wingswishstreet::kDialog;
  At({"beg_level3", "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26"}, false);
  EXPECT_EQ(O(game::rm_wingswishstreet::kDialog).Parent(), "rm_wingswishstreet");
  EXPECT_EQ(O(kHand).Alpha(), 1);
  EXPECT_TRUE(O(kHand).Input());
  EXPECT_TRUE(rt.scene().GetHandler(kStatueGate, rt::InputEvent::Press));
  EXPECT_TRUE(Click(kHand));
  EXPECT_TRUE(InBar("inv_picturefragment"));
}

// ------------------------------------------------------------------------------ storm grate

TEST_F(WingswishTest, TheBoxWrenchTakesTheStoneFirstThenOpensTheGrate) {
  At({});
  Zoom("zz_stormgrate");
  // The stick and the jar wait for the open grate, the jar also for the cabinet key.
  Use("inv_lvl3stick1", "obj_stormgrate_use_lvl3stick1");
  EXPECT_FALSE(Done("use_lvl3stick1"));
  EXPECT_TRUE(Wrong());
  // One use of the wrench records two steps, the stone's take and the grate's opening. The stone
  // lies on the grate, so it has to reach the bar first or it would be lost when the grate goes.
  Use("inv_boxwrench", "obj_stormgrate_use_boxwrench");
  EXPECT_TRUE(Done("get_grindingstone"));
  EXPECT_TRUE(Done("use_boxwrench"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(InBar("inv_grindingstone"));
  EXPECT_FALSE(InBar("inv_boxwrench"));
  EXPECT_FALSE(Exists("spr_wingswishstreet_grate"));
  // The grate is open now, but the cabinet key has not been taken, so the jar is still refused.
  // The stick brings the key up, and the same drop of the jar then succeeds a few lines below.
  Use("inv_jarontape", "obj_stormgrate_use_jarontape");
  EXPECT_FALSE(Done("use_jarontape"));
  Use("inv_lvl3stick1", "obj_stormgrate_use_lvl3stick1");
  EXPECT_TRUE(Done("get_lvl3stick2"));
  EXPECT_TRUE(Done("get_cabinetkey"));
  EXPECT_TRUE(InBar("inv_cabinetkey"));
  // The crowbar is taken before the jar so that the jar is the last step here. That is why the
  // close-up shuts and the gate is gone at the end; the grate_crowbar row further down plays these
  // two in the opposite order.
  EXPECT_TRUE(Click("obj_stormgrate_crowbar_get"));
  Use("inv_jarontape", "obj_stormgrate_use_jarontape");
  EXPECT_TRUE(Done("get_iteminrivermud"));
  EXPECT_TRUE(InBar("inv_jarwithwater"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kGrateGate));
}

TEST_F(WingswishTest, ATouchOnTheGrateRattlesTheStoneUntilItIsTaken) {
  At({});
  Zoom("zz_stormgrate");
  // The place that takes the wrench also answers a bare press: it shows a line in the bar and has
  // to give the input back. This is tried with the stone on the grate and again after the stone
  // has been picked up by hand.
  EXPECT_TRUE(Click("obj_stormgrate_use_boxwrench"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(BarText(), "bbt_obj_stormgrate_use_boxwrench");
  EXPECT_TRUE(Click("spr_stormgrate_grindingstone"));
  rt.Settle(3);
  EXPECT_TRUE(Click("obj_stormgrate_use_boxwrench"));
  EXPECT_FALSE(Locked());
  // Its animation gone, the touch leaves the input alone.
  rt.scene().Delete("anm_stormgrate_grate_touch");
  // A touch that locked the input and waited for its animation to finish would never unlock with
  // the animation deleted, so the missing object has to be tolerated.
  Tap("obj_stormgrate_use_boxwrench");
  EXPECT_FALSE(Locked());
}

TEST_F(WingswishTest, ThePipesOnTheWallBringUpTheDoorScene) {
  At({});
  // The first drop only opens the close-up and does not spend the pipes. The second drop, on the
  // place inside, is the one that plays the step.
  Use("inv_ironpipes", kWallGate);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_wallwithvines");
  Use("inv_ironpipes", "obj_wallwithvines_use_ironpipes");
  EXPECT_TRUE(Done("use_ironpipes"));
  rt.Settle(2);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Exists(kWallGate));
  // Fitting the pipes makes the door scene available, not the way into the next room. The boards
  // stay on the house and grm_wingswishstreet_agonianhome stays dead at this point.
  EXPECT_TRUE(Live("gho_wingswishstreet_lvl3door"));
  EXPECT_EQ(O("spr_wingswishstreet_house_boards").Alpha(), 1);
  EXPECT_FALSE(Live("grm_wingswishstreet_agonianhome"));
}

// ------------------------------------------------------------------------------ bench

TEST_F(WingswishTest, TheFruitsInAnyOrderMakeTheCornucopiaTakeable) {
  At({});
  Zoom("zz_bench");
  const char* fruits[] = {"obj_bench_clk_apple", "obj_bench_clk_peach", "obj_bench_clk_grapes"};
  for (const char* f : fruits) EXPECT_TRUE(Click(f)) << f;
  // Three of the four fruits are in. The cornucopia must ignore presses until the fourth, so both
  // its input flag and a real click are tried before the pineapple goes in.
  EXPECT_FALSE(O("spr_bench_cornucopia").Input());
  EXPECT_FALSE(Click("spr_bench_cornucopia"));
  EXPECT_TRUE(Click("obj_bench_clk_pineapple"));
  EXPECT_TRUE(Done("clk_cornucopiaclick3"));
  EXPECT_TRUE(O("spr_bench_cornucopia").Input());
  EXPECT_EQ(O("spr_wingswishstreet_bench_fruits_2").Alpha(), 1);
  EXPECT_TRUE(Click("spr_bench_cornucopia"));
  EXPECT_TRUE(InBar("inv_cornucopia"));
  Use("inv_crowbar", "obj_bench_use_crowbar");
  EXPECT_TRUE(Done("get_ironpipes"));
  EXPECT_TRUE(InBar("inv_ironpipes"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_bench") << "the flower and the fragment are still there";
  EXPECT_TRUE(Live(kBenchGate));
}

TEST_F(WingswishTest, ATouchOnTheFlowerRestartsItsIdleAnimation) {
  At({});
  Zoom("zz_bench");
  // No sickle is in use here, so the press only plays the touch animation. Afterwards exactly one
  // of the two flower pictures may be visible: idle at 1 and touch at 0, or the flower would be
  // drawn twice or not at all.
  EXPECT_TRUE(Click("obj_bench_use_moonsickle"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("anm_bench_flower").Alpha(), 1);
  EXPECT_EQ(O("anm_bench_flower_touch").Alpha(), 0);
}

TEST_F(WingswishTest, TheSickleCutsTheFlowerAndLeavesTheFragmentTakeable) {
  At({"get_moonsickle"});
  Give("inv_moonsickle");
  Use("inv_moonsickle", kBenchGate);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_bench");
  Use("inv_moonsickle", "obj_bench_use_moonsickle");
  EXPECT_TRUE(Done("use_moonsickle2"));
  EXPECT_TRUE(Done("get_moonflower2"));
  EXPECT_TRUE(InBar("inv_moonflower"));
  EXPECT_TRUE(InBar("inv_moonsickle")) << "three more places wait for the sickle";
  // This map entry follows the fragment: it is 1 while the cut flower leaves the fragment lying
  // there, and back to 0 after the take.
  EXPECT_EQ(MapRow("rm_wingswishstreet", 2), 1);
  EXPECT_TRUE(Click("spr_bench_picturefragment44"));
  EXPECT_TRUE(Done("get_picturefragment4"));
  EXPECT_EQ(MapRow("rm_wingswishstreet", 2), 0);
  EXPECT_EQ(O("inv_picturefragment_num2").Alpha(), 1) << "two of four fragments";
}

// ------------------------------------------------------------------------------ statue

// The cornucopia and the necklace in either order: only the second raises the arm and starts the
// puzzle; the necklace brings its three stones in both.
class StatueOrderTest : public WingswishTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StatueOrderTest, TheSecondOfTheCornucopiaAndTheNecklaceStartsThePuzzle) {
  At({"get_cornucopia", "get_sharpknife"});
  Give("inv_cornucopia");
  Give("inv_sharpknife");
  Zoom("zz_statueundercover");
  Use("inv_cornucopia", "obj_statueundercover_use_cornucopia");
  EXPECT_FALSE(Done("use_cornucopia")) << "the statue is still covered";
  Use("inv_sharpknife", "obj_statueundercover_use_sharpknife");
  EXPECT_TRUE(Done("use_sharpknifestatue"));
  EXPECT_TRUE(InBar("inv_sharpknife")) << "the mask still waits for the knife";
  EXPECT_TRUE(Click("spr_statueundercover_spideramulet1"));
  const std::vector<std::pair<const char*, const char*>> order = {
      {"inv_cornucopia", "obj_statueundercover_use_cornucopia"},
      {"inv_lvl3necklace", "obj_statueundercover_use_lvl3necklace"}};
  // True plays the cornucopia first, since it picks order[0] and then order[1]; false starts with
  // the necklace.
  const auto& first = order[GetParam() ? 0 : 1];
  const auto& second = order[GetParam() ? 1 : 0];
  Use(first.first, first.second);
  EXPECT_FALSE(O("obj_statueundercover_game").Input());
  EXPECT_FALSE(O("int_button_skip").Visible());
  // The stones come with the necklace, not with the start of the puzzle. With true only the
  // cornucopia is in and the fourth stone is hidden; with false the necklace is in and the stone
  // already shows, though the puzzle takes no input yet.
  EXPECT_EQ(O("spr_statueundercover_game_stone_4").Alpha(), GetParam() ? 0 : 1);
  Use(second.first, second.second);
  EXPECT_TRUE(O("obj_statueundercover_game").Input());
  EXPECT_FALSE(Exists("obj_statueundercover_hand_touch"));
  EXPECT_EQ(O("obj_statueundercover_hand_up").Alpha(), 1);
  EXPECT_EQ(O("spr_statueundercover_game_stone_4").Alpha(), 1);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(Std()["win_statueundercover"]["start"], 1);
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Orders, StatueOrderTest, ::testing::Bool());

// The knife serves the mask and the statue in either order and leaves the bar with the second.
TEST_F(WingswishTest, TheKnifeOnTheMaskFirstStaysForTheStatue) {
  At({"get_mask", "clk_removemaskfromstick", "get_lvl3stick1", "get_paperknife", "use_grindingstone",
      "get_sharpknife"});
  GiveComplex("inv_mask");
  Give("inv_sharpknife");
  rt.Settle(2);
  Open("mask");
  ASSERT_EQ(Shown(), "inv_complex_mask");
  Drop("inv_sharpknife", "obj_complex_mask_use_sharpknife");
  rt.Settle(5);
  EXPECT_TRUE(Done("use_sharpknifemask"));
  EXPECT_TRUE(Done("get_diamond"));
  EXPECT_FALSE(Exists("obj_complex_mask_use_sharpknife"));
  EXPECT_TRUE(InBar("inv_sharpknife")) << "the statue still waits for it";
  EXPECT_FALSE(Locked());
  // The item's window may or may not have closed after the diamond was taken, so it is closed only
  // if something is still shown. The drop on the statue's gate needs the room in front.
  if (!Shown().empty()) CloseWindow();
  Use("inv_sharpknife", kStatueGate);
  Use("inv_sharpknife", "obj_statueundercover_use_sharpknife");
  EXPECT_TRUE(Done("use_sharpknifestatue"));
  // The mask was done earlier in this test, so the statue is the knife's second use and takes it
  // out of the bar. In the statue order test the mask is still open, and the same drop leaves the
  // knife there.
  EXPECT_FALSE(InBar("inv_sharpknife"));
  EXPECT_TRUE(O("spr_statueundercover_spideramulet1").Input());
}

// ------------------------------------------------------------------------------ gates

// A close-up's gate goes only with every step behind it done: each gate-closing step played as
// early as the scene allows, with one other step of its close-up still open, leaves the gate and
// that step playable; the open step then done, the gate goes.
struct EarlyClose {
  // The name becomes part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  const char* zz;
  const char* gate;
  std::vector<std::string> done;  // besides the meeting with ruby
  const char* item;               // "" for a click
  const char* object;
  const char* open_item;  // how the step left open is played
  const char* open_object;
  // The progress name that playing the open step must record. It is checked by itself because the
  // gate could vanish without the step having counted.
  const char* open_element;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name in place of the
// raw bytes of the struct.
void PrintTo(const EarlyClose& c, std::ostream* os) { *os << c.name; }

class WingswishEarlyCloseTest : public WingswishTest, public ::testing::WithParamInterface<EarlyClose> {};

TEST_P(WingswishEarlyCloseTest, NoGateClosesOnAStepStillToPlay) {
  const EarlyClose& c = GetParam();
  At(c.done);
  // If the listed progress had already closed the gate, nothing after this would mean anything, so
  // the test stops here.
  ASSERT_TRUE(Live(c.gate));
  Zoom(c.zz);
  if (*c.item) Use(c.item, c.object);
  else EXPECT_TRUE(Click(c.object));
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Exists(c.gate) && O(c.gate).Active()) << c.gate << " stays while " << c.open_element << " is open";
  // The early step may leave the close-up open or shut it. It is opened again only if the player
  // is no longer in it, and that also proves the gate still works.
  if (C().GetCurrentSubRoom() != c.zz) Zoom(c.zz);
  if (*c.open_item) Use(c.open_item, c.open_object);
  else EXPECT_TRUE(Click(c.open_object));
  rt.Settle(3);
  EXPECT_TRUE(Done(c.open_element));
  EXPECT_FALSE(Live(c.gate)) << c.gate << " goes with the last step";
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
}

const std::vector<std::string> kGrateOpen = {"use_boxwrench", "get_grindingstone", "use_lvl3stick1", "get_lvl3stick2",
                                             "get_cabinetkey"};
const std::vector<std::string> kPlayable = {"use_sharpknifestatue", "use_cornucopia", "use_lvl3necklace"};
// Both lists are taken by value, so the shared lists above stay unchanged when a row adds its own
// steps.
std::vector<std::string> With(std::vector<std::string> a, std::vector<std::string> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const std::vector<std::string> kFruitsIn = {"clk_cornucopiaclick1", "clk_cornucopiaclick2", "clk_cornucopiaclick3",
                                            "clk_cornucopiaclick4"};

// Take bench_pipes: the fruits, the cornucopia and the flower are done, so pressing the fragment
// is the early step and the pipes are left. The gate must stay until the crowbar records
// get_ironpipes. The last two rows are a pair that takes the amulet and the glass cutter in both
// orders.
INSTANTIATE_TEST_SUITE_P(
    Street, WingswishEarlyCloseTest,
    ::testing::Values(
        EarlyClose{"grate_crowbar", "zz_stormgrate", kGrateGate, kGrateOpen, "inv_jarontape",
                   "obj_stormgrate_use_jarontape", "", "obj_stormgrate_crowbar_get", "get_crowbar"},
        EarlyClose{"bench_pipes", "zz_bench", kBenchGate,
                   With(kFruitsIn, {"get_cornucopia", "get_moonsickle", "use_moonsickle2", "get_moonflower2"}), "",
                   "spr_bench_picturefragment44", "inv_crowbar", "obj_bench_use_crowbar", "get_ironpipes"},
        EarlyClose{
            "bench_cornucopia", "zz_bench", kBenchGate,
            With(kFruitsIn, {"use_crowbar", "get_ironpipes", "get_moonsickle", "use_moonsickle2", "get_moonflower2"}),
            "", "spr_bench_picturefragment44", "", "spr_bench_cornucopia", "get_cornucopia"},
        EarlyClose{"bench_sickle", "zz_bench", kBenchGate,
                   With(kFruitsIn, {"use_crowbar", "get_ironpipes", "get_cornucopia", "get_moonsickle",
                                    "use_moonsickle1", "use_moonsickle3", "use_moonsickle4"}),
                   "inv_moonsickle", "obj_bench_use_moonsickle", "", "spr_bench_picturefragment44",
                   "get_picturefragment4"},
        EarlyClose{"statue_amulet", "zz_statueundercover", kStatueGate,
                   With(kPlayable, {"win_statueundercover", "get_sharpknife", "use_sharpknifemask"}), "",
                   "obj_statueundercover_hand_up", "", "spr_statueundercover_spideramulet1", "get_spideramulet1"},
        EarlyClose{"statue_cutter", "zz_statueundercover", kStatueGate,
                   With(kPlayable, {"win_statueundercover", "get_sharpknife", "use_sharpknifemask"}), "",
                   "spr_statueundercover_spideramulet1", "", "obj_statueundercover_hand_up", "get_oldglasscutter"}),
    [](const ::testing::TestParamInfo<EarlyClose>& p) { return std::string(p.param.name); });

// The hint inside each close-up points only at a step that can be played there now.
TEST_F(WingswishTest, TheHintInACloseUpNamesAStepThatCanBePlayed) {
  At({});
  for (const char* zz : {"zz_stormgrate", "zz_bench", "zz_statueundercover", "zz_wallwithvines"}) {
    Zoom(zz);
    // Having no hint for a close-up is a valid answer and is passed over. If there is one, its
    // object must exist, and unless the step is a use it must also accept a press.
    const std::optional<std::string> hint = Impl().FindCurrentHintPlace(zz);
    if (hint) {
      const game::hint_record& rec = G().hint.at(*hint);
      const std::string& place = rec.type == "get" ? rec.get_obj : rec.use_place;
      EXPECT_TRUE(Exists(place)) << zz << ": " << *hint;
      if (rec.type != "use") {
        EXPECT_TRUE(O(place).Input()) << zz << ": " << *hint << " at " << place;
      }
    }
    Unzoom();
  }
}

}  // namespace
}  // namespace level3_test
