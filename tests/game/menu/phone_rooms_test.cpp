// The sneak-peek, more-games, end and expansion-file download rooms of the menu level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/menu/rm_endroom/rm_endroom.h"
#include "game/levels/menu/rm_moregames/rm_moregames.h"
#include "game/levels/menu/rm_obb/rm_obb.h"
#include "game/levels/menu/rm_sequel/rm_sequel.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace phone_rooms_test {
namespace {

using Lines = std::vector<std::string>;
// Added to an advance so that whatever is due exactly at its end has run.
constexpr double kEps = 1e-3;
// A room change through the black screen, both fades.
constexpr double kSwitch = 1.0;

// Leaves the screen size at the runtime's own default; only the platform varies here.
rt::Options Opts(const std::string& platform) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.platform = platform;
  return o;
}

// Base for the rooms below. Derived fixtures call its SetUp first, because the modules must be
// registered before ToMenu boots, and then go on to the room they test.
class PhoneRoomsTest : public ::testing::Test {
 protected:
  explicit PhoneRoomsTest(const std::string& platform = "android") : rt(Opts(platform)) {}
  void SetUp() override { game::RegisterModules(rt.modules()); }

  // A profile, then the menu level entered at the main menu.
  void ToMenu() {
    rt.Boot();
    rt.profiles().Add("tester");
    rt.Call([&] { C().ProfileSet("tester", false); });
    rt.profiles().SaveAll();
    rt.Call([&] { C().LevelSwitch("menu", "game"); });
    rt.Advance(kSwitch);
    ASSERT_EQ(Room(), "rm_menu");
    // The boot and the level entry leave records behind. Clearing them here lets the tests expect
    // exact numbers, such as one closing report. The requests list is not cleared.
    rt.device().calls.clear();
    rt.device().TakeCalls();
    rt.device().analytics.clear();
  }
  // Waits for both fades, so the room is open when this returns. Whether it was reached is left to
  // the caller to check.
  void Goto(const std::string& room) {
    rt.Call([&] { C().GotoRoom(room); });
    rt.Advance(kSwitch + kEps);
  }
  rt::Delivery Press(const std::string& name) {
    // The result comes back through a captured reference, so Call must have run the function by
    // the time it returns; Missing remains if it was not run.
    rt::Delivery d = rt::Delivery::Missing;
    rt.Call([&] { d = rt.input().Press(name).result; });
    return d;
  }
  void Enter(const std::string& name) {
    rt.Call([&] { rt.input().Enter(name); });
  }
  void Leave(const std::string& name) {
    rt.Call([&] { rt.input().Leave(name); });
  }
  std::string Room() { return game::GetCurrentRoom(rt); }
  game::common& C() { return *game::CurrentCommon(rt); }
  // Gives the scene object itself, for the tests that read its extra() data such as the animation
  // sequence or the text id. The name must exist, since the pointer is not checked.
  rt::Object& Raw(const std::string& name) { return *rt.scene().Find(name); }
  // Counts since ToMenu or since the test last cleared the list.
  int Analytics(int code) {
    const auto& a = rt.device().analytics;
    return static_cast<int>(
        std::count_if(a.begin(), a.end(), [code](const rt::AnalyticsEvent& e) { return e.code == code; }));
  }

  rt::Runtime rt;
};

// ------------------------------------------------------------------------- sneak peek

class SequelTest : public PhoneRoomsTest {
 protected:
  // Enters by the main menu's button rather than by Goto, which also tests the way in. A fatal
  // failure during SetUp keeps the test body from running.
  void SetUp() override {
    PhoneRoomsTest::SetUp();
    ToMenu();
    ASSERT_TRUE(rt.O("menu_but_sequel").Visible()) << "online and not rated: offered";
    ASSERT_EQ(Press("menu_but_sequel"), rt::Delivery::Delivered);
    rt.Advance(kSwitch + kEps);
    ASSERT_EQ(Room(), "rm_sequel");
  }
  game::rm_sequel& Sequel() { return *rt.modules().Get<game::rm_sequel>("rm_sequel"); }
  // Pictures are numbered from 1 to 3; Screen turns the number into the object's name.
  rt::Obj Pic(int n) { return rt.O(game::rm_sequel::Screen(n)); }
};

TEST_F(SequelTest, ATapZoomsAPictureInAndTheNextTapZoomsItBack) {
  ASSERT_EQ(Press(game::rm_sequel::Screen(2)), rt::Delivery::Delivered);
  EXPECT_TRUE(Sequel().busy());
  EXPECT_TRUE(rt.sound().IsPlaying(game::rm_sequel::kClickSound));
  EXPECT_TRUE(rt.O("obj_port_tap_down").Input()) << "the touch blocker holds input for 0.7 s";
  EXPECT_DOUBLE_EQ(rt.O(game::rm_sequel::kCircle).X(), 0) << "the page dot of picture 2";
  // Half of the 0.3 s zoom. The direct call to ScreenDown gets round the touch blocker, so what
  // must refuse this second tap is the room's own busy state.
  rt.Advance(0.15);
  rt.Call([&] { Sequel().ScreenDown(2); });
  rt.Advance(0.15 + kEps);
  // The middle of a 1024 x 768 scene at full size. Z goes up to 11 for as long as the picture is
  // zoomed.
  EXPECT_EQ(Pic(2).Pos(), (rt::Vec2{512, 384}));
  EXPECT_DOUBLE_EQ(Pic(2).Scale().x, 1);
  EXPECT_DOUBLE_EQ(Pic(2).Z(), 11);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_sequel::kBlack).Alpha(), 0.6);
  EXPECT_TRUE(rt.O(game::rm_sequel::kBlack).Input());
  EXPECT_TRUE(rt.O(game::rm_sequel::kControls).Visible() && rt.O(game::rm_sequel::kControls).Input());
  EXPECT_FALSE(Sequel().busy());
  EXPECT_EQ(Sequel().current(), 2);
  EXPECT_EQ(Sequel().zoomed(), game::rm_sequel::Screen(2)) << "the tap while busy did not zoom it out";

  rt.Advance(0.7);  // the touch blocker is over
  // About 1 s after the first tap, so the 0.7 s blocker no longer holds the press back.
  ASSERT_EQ(Press(game::rm_sequel::Screen(2)), rt::Delivery::Delivered);
  rt.Advance(0.3 + kEps);
  // Position, scale and Z are all back at the values of slot 2; a part left behind would leave the
  // picture out of place among the others.
  EXPECT_EQ(Pic(2).Pos(), (rt::Vec2{230, 400}));
  EXPECT_DOUBLE_EQ(Pic(2).Scale().x, 0.3);
  EXPECT_DOUBLE_EQ(Pic(2).Z(), 2);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_sequel::kBlack).Alpha(), 0);
  EXPECT_FALSE(rt.O(game::rm_sequel::kBlack).Input());
  EXPECT_FALSE(rt.O(game::rm_sequel::kControls).Visible());
  EXPECT_FALSE(Sequel().zoomed());
}

TEST_F(SequelTest, ArrowsSlideToTheNeighbourAndWrap) {
  struct Case {
    int from, direction, to;
    double out_x, dot_x;
  };
  // Both cases go past an end: from 3 forward to 1, and from 1 back to 3. The outgoing picture
  // travels 1100 from the centre at 512 in the arrow's direction, to 1612 or -588. The page dot
  // stands at -48 for picture 1 and 47 for picture 3.
  for (const Case& c : {Case{3, 1, 1, 1612, -48}, Case{1, -1, 3, -588, 47}}) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " direction " + std::to_string(c.direction));
    rt.Call([&] { Sequel().ScreenDown(c.from); });
    // Outlasts both the 0.3 s zoom and the 0.7 s touch blocker, so that the arrow press is
    // delivered.
    rt.Advance(0.7 + kEps);
    ASSERT_EQ(Press(c.direction < 0 ? "btn_sequel_arrow_prev" : "btn_sequel_arrow_next"), rt::Delivery::Delivered);
    EXPECT_TRUE(Sequel().busy());
    rt.Call([&] { Sequel().ArrowDown(c.direction); });  // while sliding: nothing
    // Looks just before the outgoing picture is put back, hence the tolerance of 1 in its
    // position. The next advance ends 1.3 s after the press.
    rt.Advance(0.999);
    EXPECT_NEAR(Pic(c.from).X(), c.out_x, 1) << "slid out";
    rt.Advance(0.3 + kEps);
    EXPECT_EQ(Pic(c.from).Pos(), (rt::Vec2{game::rm_sequel::Home(c.from).x, game::rm_sequel::Home(c.from).y}))
        << "back in its slot";
    EXPECT_DOUBLE_EQ(Pic(c.from).Scale().x, 0.3);
    EXPECT_EQ(Pic(c.to).Pos(), (rt::Vec2{512, 384}));
    EXPECT_DOUBLE_EQ(Pic(c.to).Scale().x, 1);
    EXPECT_DOUBLE_EQ(rt.O(game::rm_sequel::kCircle).X(), c.dot_x);
    EXPECT_DOUBLE_EQ(rt.O(game::rm_sequel::kControls).Alpha(), 1);
    // Had the second ArrowDown counted, the room would be one picture further on: 2 instead of 1
    // in the first case.
    EXPECT_EQ(Sequel().current(), c.to);
    EXPECT_FALSE(Sequel().busy());
    // Zoom the new one out again for the next case.
    rt.Advance(0.1);
    // Without a number the call applies to the picture now zoomed, which the slide has changed.
    rt.Call([&] { Sequel().ScreenDown(); });
    rt.Advance(0.7 + kEps);
    EXPECT_FALSE(Sequel().zoomed());
  }
}

TEST_F(SequelTest, LeavingWithAZoomedPictureKeepsItZoomed) {
  rt.Call([&] { Sequel().ScreenDown(1); });
  rt.Advance(0.7 + kEps);
  // Leaves by the back key, with no zoom-out first.
  rt.SendPlatform(rt::msg::kBackKey);
  rt.Advance(kSwitch + kEps);
  EXPECT_EQ(Room(), "rm_menu");
  EXPECT_EQ(Analytics(0), 1) << "the screen's closing is reported";
  Goto("rm_sequel");
  // The zoom belongs to the room and outlives the visit: neither closing nor opening resets it.
  EXPECT_EQ(Sequel().zoomed(), game::rm_sequel::Screen(1));
  EXPECT_DOUBLE_EQ(Pic(1).Scale().x, 1);
}

TEST_F(SequelTest, EveryButtonReturnsToTheMainMenuAfterItsHandOver) {
  struct Case {
    const char* button;
    const char* call;  // the platform call made, none for the back button
  };
  for (const Case& c :
       {Case{"btn_sequel_rate", "rating"}, Case{"btn_sequel_feedback", "feedback"}, Case{"btn_sequel_back", ""}}) {
    SCOPED_TRACE(c.button);
    // SetUp has already opened the room for the first case; each later one starts from the main
    // menu, where the previous button led.
    if (Room() != "rm_sequel") Goto("rm_sequel");
    // Drops the calls and reports of the previous case and of coming back, so that the counts
    // below belong to this button alone.
    rt.device().TakeCalls();
    rt.device().analytics.clear();
    ASSERT_EQ(Press(c.button), rt::Delivery::Delivered);
    rt.Advance(kSwitch + kEps);
    EXPECT_EQ(Room(), "rm_menu");
    // Taking the calls also empties the list, so the result is kept here and then searched.
    const Lines calls = rt.device().TakeCalls();
    const bool asked = std::find(calls.begin(), calls.end(), c.call) != calls.end();
    EXPECT_EQ(asked, *c.call != '\0');
    EXPECT_EQ(Analytics(0), 1) << "one closing, one report";
  }
  // This list runs on through all three cases, so a count of 1 also shows that no other button
  // made the same request.
  const Lines& requests = rt.device().requests;
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "rating"), 1);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "feedback"), 1);
}

// ------------------------------------------------------------------------- more games

class MoreGamesTest : public PhoneRoomsTest {
 protected:
  // On "pc" by default; the Mac fixture passes its own platform.
  explicit MoreGamesTest(const std::string& platform = "pc") : PhoneRoomsTest(platform) {}
  void SetUp() override {
    PhoneRoomsTest::SetUp();
    ToMenu();
    Goto("rm_moregames");
    ASSERT_EQ(Room(), "rm_moregames");
  }
  rt::Obj Tile(int n) { return rt.O(game::rm_moregames::Tile(n)); }
};

TEST_F(MoreGamesTest, HoverGrowsByTheDistanceLeftAndEnteringResetsTheTiles) {
  Enter(game::rm_moregames::Tile(3));
  // The full way from 1 to 1.1 takes 0.3 s, which sets the speed for the shorter ways below.
  rt.Advance(0.3 + kEps);
  EXPECT_DOUBLE_EQ(Tile(3).Scale().x, 1.1) << "0.3 s from rest";
  // Starts half-way: 0.05 of the 0.1 is left, so the growth must take 0.15 s.
  Tile(4).SetScale(1.05, 1.05);
  Enter(game::rm_moregames::Tile(4));
  rt.Advance(0.15 + kEps);
  EXPECT_DOUBLE_EQ(Tile(4).Scale().x, 1.1) << "half the way in half the time";
  Leave(game::rm_moregames::Tile(4));
  // A quarter of the full 0.3 s covers a quarter of the way down: 1.1 - 0.025 = 1.075.
  rt.Advance(0.075);
  EXPECT_NEAR(Tile(4).Scale().x, 1.075, 1e-6);
  Tile(4).SetScale(1.05, 1.05);
  Leave(game::rm_moregames::Tile(4));
  rt.Advance(0.15 + kEps);
  EXPECT_DOUBLE_EQ(Tile(4).Scale().x, 1);

  Enter(game::rm_moregames::Tile(5));
  // Leaves tile 5 at about 1.03, and the next line hides a text. Both are disturbed on purpose, to
  // show that entering again puts them back.
  rt.Advance(0.1);  // left half-grown
  rt.O("spr_moregames_tarnwell_2_text_ce").SetAlpha(0);
  rt.Call([&] { rt.modules().Get<game::rm_moregames>("rm_moregames")->Exit(); });
  rt.Advance(kSwitch + kEps);
  EXPECT_EQ(Room(), "rm_menu");
  Goto("rm_moregames");
  // Checks every tile, not just the one left half-grown, since entering resets them all.
  for (int n = 1; n <= game::rm_moregames::kTiles; ++n) EXPECT_DOUBLE_EQ(Tile(n).Scale().x, 1) << n;
  EXPECT_DOUBLE_EQ(rt.O("spr_moregames_tarnwell_2_text_ce").Alpha(), 1);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_moregames::kEdition).Alpha(), 1);
}

TEST_F(MoreGamesTest, ATileOpensOnlyTheAddressItsStringHolds) {
  // The address comes from the string table under a key made of the tile number and the platform.
  ASSERT_EQ(Press(game::rm_moregames::Tile(3)), rt::Delivery::Delivered);
  EXPECT_EQ(rt.device().opened_urls, (Lines{rt.strings().Get("str_moregames_img_3_pc_ce")}));
  EXPECT_EQ(Room(), "rm_moregames") << "the room stays open";

  // A string that is no web address, and one that is missing, open nothing.
  rt.strings().Set("str_moregames_img_5_pc_ce", "file:///etc/passwd");
  // Tile 5 now holds a file address, so the click must be refused although the string exists.
  rt.Call([&] { rt.modules().Get<game::rm_moregames>("rm_moregames")->ClickImage(5); });
  rt.Call([&] { rt.modules().Get<game::rm_moregames>("rm_moregames")->ClickImage(8); });
  // Still just the address that tile 3 opened.
  EXPECT_EQ(rt.device().opened_urls.size(), 1u);
  EXPECT_EQ(rt.device().TakeCalls().back(), "open_url refused");
}

class MacMoreGamesTest : public MoreGamesTest {
 protected:
  MacMoreGamesTest() : MoreGamesTest("mac") {}
};

TEST_F(MacMoreGamesTest, OnAMacTheTilesOpenTheMacAddresses) {
  ASSERT_EQ(Press(game::rm_moregames::Tile(3)), rt::Delivery::Delivered);
  ASSERT_EQ(rt.device().opened_urls.size(), 1u);
  EXPECT_EQ(rt.device().opened_urls[0], rt.strings().Get("str_moregames_img_3_mac_ce"));
  // Makes the check above mean something: were the two strings equal, it would pass with the PC
  // address too.
  EXPECT_NE(rt.device().opened_urls[0], rt.strings().Get("str_moregames_img_3_pc_ce"));
}

// ------------------------------------------------------------------------- end room

class EndRoomTest : public PhoneRoomsTest {
 protected:
  EndRoomTest() : PhoneRoomsTest("pc") {}
  void SetUp() override {
    PhoneRoomsTest::SetUp();
    ToMenu();
    // No level loads the room; a test does.
    rt.Call([&] {
      // Does by hand what a level does for its rooms: load the module, make the room known under
      // its name, then initialise it. Goto can reach the room only after that.
      auto* m = dynamic_cast<game::GameModule*>(rt.modules().Load(game::rm_endroom::kPath));
      ASSERT_NE(m, nullptr);
      if (auto* r = rt.modules().Get<game::room>("room")) r->Define("rm_endroom");
      m->Init();
    });
  }
};

TEST_F(EndRoomTest, HidesTheInterfaceWhileOpenAndLeavesForTheMainMenu) {
  // The hint is switched on and the ambience started first, so that there is something to hide, to
  // stop and to give back.
  rt.O("int_button_hint").SetVisible(true).SetAlpha(1).SetInput(true);
  C().cmn().PlayAudio("env", "assets/levels/common/audio/aud_main_menu_env");
  Goto("rm_endroom");
  EXPECT_EQ(Room(), "rm_endroom");
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_main_menu_env")) << "ambience stopped";
  // Input goes as soon as the room opens, while the hint stays visible until its fade has ended.
  EXPECT_FALSE(rt.O("int_button_hint").Input());
  rt.Advance(0.6);
  EXPECT_FALSE(rt.O("int_button_hint").Visible()) << "faded out";

  rt.O("spr_endroom_exit_focus").SetAlpha(0.5);
  Enter("obj_endroom_exit");
  rt.Advance(0.3 + kEps);
  EXPECT_DOUBLE_EQ(rt.O("spr_endroom_exit_focus").Alpha(), 1) << "0.3 s whatever the alpha";
  Leave("obj_endroom_exit");
  rt.Advance(0.3 + kEps);
  EXPECT_NEAR(rt.O("spr_endroom_exit_focus").Alpha(), 0, 1e-9);

  ASSERT_EQ(Press("obj_endroom_exit"), rt::Delivery::Delivered);
  rt.Advance(kSwitch + kEps);
  EXPECT_EQ(Room(), "rm_menu");
  // The boot entered one level and ToMenu's switch a second. Changing rooms within the level adds
  // none.
  EXPECT_EQ(rt.LevelCount(), 2) << "inside the menu level: no level switch";
  rt.Advance(0.6);
  EXPECT_TRUE(rt.O("int_button_hint").Visible() && rt.O("int_button_hint").Input()) << "given back";
}

TEST_F(EndRoomTest, FromAChapterTheExitStartsTheMenuLevelAtTheMainMenu) {
  Goto("rm_endroom");
  // The exit goes by this flag: in the menu level it changes the room, elsewhere it switches the
  // level, which raises the count from 2 to 3.
  C().cmn().is_inmenunow = false;  // as in a chapter
  ASSERT_EQ(Press("obj_endroom_exit"), rt::Delivery::Delivered);
  rt.Advance(kSwitch + kEps);
  EXPECT_EQ(rt.LevelCount(), 3);
  EXPECT_EQ(Room(), "rm_menu") << "not the intro";
}

// ------------------------------------------------------------------------- expansion download

class ObbTest : public PhoneRoomsTest {
 protected:
  // Sets both developer flags at once, and in the constructor, so that they are in place before
  // SetUp boots.
  explicit ObbTest(bool dev = false) : PhoneRoomsTest("android") { rt.config().editor = rt.config().cheater = dev; }
  void SetUp() override {
    PhoneRoomsTest::SetUp();
    ToMenu();
  }
  // Enters the room with the check answering `answer`; the screen's PreOpen has run.
  void EnterObb(const std::string& answer) {
    // The answer has to be ready before the room change, because the room asks for the state while
    // it opens.
    rt.device().expansion_state = answer;
    rt.Call([&] { C().GotoRoom("rm_obb"); });
    // Half of kSwitch: the old room has faded out and the new one is prepared but still black.
    rt.Advance(0.5 + kEps);
  }
  game::rm_obb& Obb() { return *rt.modules().Get<game::rm_obb>("rm_obb"); }
  void Send(const char* msg, rt::Value params = rt::Value::object()) { rt.SendPlatform(msg, params); }
  double FillX() { return rt.O(game::rm_obb::kFill).X(); }
};

TEST_F(ObbTest, WithTheFileThereTheScreenNeverShowsAndTheIntroFollows) {
  EnterObb("ready");
  EXPECT_FALSE(rt.O(game::rm_obb::kHub).Visible());
  EXPECT_FALSE(rt.O(game::rm_obb::kHub).Input());
  EXPECT_LE(rt.O(game::rm_obb::kHub).Alpha(), 0.2);
  // The rest of the room change, a short wait, and then another whole change to the intro.
  rt.Advance(0.5 + 0.2 + kSwitch);
  EXPECT_EQ(Room(), "rm_intro");
  // Leaving the room ends its subscription, so a late state message no longer reaches it.
  EXPECT_FALSE(Obb().Subscribed(rt::msg::kExpansionState));
  const Lines calls = rt.device().TakeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "expansion_check"), calls.end());
}

TEST_F(ObbTest, ADownloadShowsItsProgressAndEndsInTheIntro) {
  EnterObb("download");
  EXPECT_TRUE(Obb().show);
  EXPECT_EQ(Raw(game::rm_obb::kProcess).extra().sequence, "loading_start");
  // Covers the screen's fade-in and the end of the starting animation.
  rt.Advance(0.6 + kEps);
  EXPECT_DOUBLE_EQ(rt.O(game::rm_obb::kHub).Alpha(), 1);
  EXPECT_TRUE(rt.O(game::rm_obb::kHub).Input());
  EXPECT_EQ(Raw(game::rm_obb::kProcess).extra().sequence, "loading_edle") << "after the start, the idle loop";
  EXPECT_DOUBLE_EQ(rt.O(game::rm_obb::kStateText).Alpha(), 1);
  for (const char* m : {rt::msg::kExpansionState, rt::msg::kExpansionProgress, rt::msg::kExpansionComplete})
    EXPECT_TRUE(Obb().Subscribed(m)) << m;

  struct Case {
    rt::Value params;
    double fill_x;
    const char* counter;
  };
  // The fill moves from -393 when empty to -130 when full, 263 in all: 50 of 100 gives -393 +
  // 131.5 = -261.5. A total of 0 gives an empty bar and no division. The order counts, since the
  // third case expects the second one's values to stay.
  const Case cases[] = {
      {{{"total", 0}, {"progress", 0}}, -393, "0 / 0"},
      {{{"total", 100}, {"progress", 50}}, -261.5, "50 / 100"},
      {{{"total", 100}, {"progress", 150}}, -261.5, "50 / 100"},  // above its total: unchanged
      {rt::Value::object(), -393, "0 / 0"},                       // missing fields count as 0
      {{{"total", 100}, {"progress", 100}}, -130, "100 / 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params.dump());
    Send(rt::msg::kExpansionProgress, c.params);
    // The bar glides to its new place, so its position is read 0.1 s after the message.
    rt.Advance(0.1 + kEps);
    EXPECT_DOUBLE_EQ(FillX(), c.fill_x);
    // The text object holds a string id and parameters, not the finished text, so the counter is
    // put together through the string table.
    EXPECT_EQ(rt.strings().Get(Raw(game::rm_obb::kBarText).extra().string_id,
                               Raw(game::rm_obb::kBarText).extra().text_params),
              c.counter);
  }
  EXPECT_EQ(rt.O(game::rm_obb::kStateText).Text(), rt.strings().Get("str_rm_obb_progress_download") + "...");

  // Completion: the processing animation ends first, then the screen fades out.
  Send(rt::msg::kExpansionComplete);
  EXPECT_EQ(Raw(game::rm_obb::kProcess).extra().sequence, "loading_end");
  EXPECT_FALSE(Obb().Subscribed(rt::msg::kExpansionProgress));
  EXPECT_FALSE(Obb().Subscribed(rt::msg::kExpansionComplete));
  EXPECT_TRUE(Obb().Subscribed(rt::msg::kExpansionState)) << "kept until the room closes";
  EXPECT_DOUBLE_EQ(rt.O(game::rm_obb::kHub).Alpha(), 1);
  // The ending animation has run: its object is inactive and the screen takes no input, but the
  // room has not changed yet.
  rt.Advance(0.4 + kEps);
  EXPECT_FALSE(rt.O(game::rm_obb::kProcess).Active());
  EXPECT_FALSE(rt.O(game::rm_obb::kHub).Input());
  EXPECT_EQ(Room(), "rm_obb");
  rt.Advance(0.6 + kSwitch);
  EXPECT_EQ(Room(), "rm_intro");
  EXPECT_FALSE(Obb().Subscribed(rt::msg::kExpansionState));
  // If it were still heard, 5 of 10 would pull the bar back from -130 to -261.5.
  Send(rt::msg::kExpansionProgress, {{"total", 10}, {"progress", 5}});
  EXPECT_DOUBLE_EQ(FillX(), -130) << "no longer listening";
}

TEST_F(ObbTest, OnlyTheDownloadersFailureStatesEndInTheFailureDialog) {
  EnterObb("download");
  rt.Advance(0.6);
  // A state that is not a failure is let pass with no dialog, while the download goes on.
  Send(rt::msg::kExpansionState, {{"stateCode", 14}, {"state", "STATE_DOWNLOADING"}});
  EXPECT_EQ(rt.device().Dialog(), nullptr) << "14 is no failure";
  EXPECT_EQ(rt.O(game::rm_obb::kStateText).Text(), "") << "no state text outside developer builds";
  int unsubscribe_runs = 0;
  // Counts how often the failure path announces "unsubscribe" to the other modules.
  C().cmn().AddSubscriber("unsubscribe", [&unsubscribe_runs] { ++unsubscribe_runs; });
  for (int code : {15, 19}) {
    SCOPED_TRACE(code);
    // Clears what the pass before may have left, then leaves the room and enters it again, so that
    // each code meets a fresh screen.
    rt.device().CloseDialog();
    rt.device().ShowWaitIndicator(false);
    rt.Advance(kSwitch);  // the entry's change has ended
    rt.Call([&] { C().GotoRoom("rm_menu"); });
    rt.Advance(kSwitch + kEps);
    EnterObb("download");
    // Read after entering again, so that only the answer to the dialog adds to the difference.
    const int runs_before = unsubscribe_runs;
    Send(rt::msg::kExpansionState, {{"stateCode", code}, {"state", "STATE_FAILED"}});
    const rt::DeviceDialog* dialog = rt.device().Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->name, "downloaderror");
    EXPECT_EQ(dialog->fields, (rt::Value{{"state", ""}, {"state_code", ""}})) << "empty outside developer builds";
    EXPECT_TRUE(rt.device().wait_indicator);
    Send(rt::msg::kExpansionState, {{"stateCode", code}, {"state", "STATE_FAILED"}});
    // The pointer is compared, not just the name: a repeated failure must leave the open dialog in
    // place rather than put up a new one.
    EXPECT_EQ(rt.device().Dialog(), dialog) << "one failure dialog";
    EXPECT_FALSE(rt.device().quit_requested);
    // Code 15 is answered with one button and 19 with the other, so both ways out are covered.
    rt.Call([&] { rt.device().AnswerDialog(code == 15); });
    EXPECT_EQ(unsubscribe_runs, runs_before + 1);
    EXPECT_EQ(rt.device().Dialog(), nullptr);
    EXPECT_FALSE(rt.device().wait_indicator);
    EXPECT_TRUE(rt.device().quit_requested) << "either button quits";
    // The flag stays set once a quit was asked for; left alone, it would fail the check before the
    // answer in the next pass.
    rt.device().quit_requested = false;
  }
}

TEST_F(ObbTest, AnErrorAnswerShowsTheScreenAndTheFailureDialog) {
  EnterObb("error");
  EXPECT_TRUE(Obb().show);
  // The dialog is there as soon as the room has been prepared, with no state message sent.
  ASSERT_NE(rt.device().Dialog(), nullptr);
  rt.Call([&] { rt.device().AnswerDialog(false); });
  EXPECT_TRUE(rt.device().quit_requested);
}

TEST_F(ObbTest, AnUnknownAnswerFadesTheScreenOutAndGoesOn) {
  EnterObb("paused_by_user");
  EXPECT_FALSE(rt.O(game::rm_obb::kHub).Input());
  // The second half of the room change, the 0.6 s fade-out and the change to the intro. An answer
  // the room does not know counts neither as a download nor as a failure.
  rt.Advance(0.5 + 0.6 + kSwitch);
  EXPECT_EQ(Room(), "rm_intro");
  EXPECT_EQ(rt.device().Dialog(), nullptr);
}

class DevObbTest : public ObbTest {
 protected:
  // Runs the same room with the editor and cheater flags on.
  DevObbTest() : ObbTest(true) {}
};

TEST_F(DevObbTest, DeveloperBuildsShowTheStateAndPassItToTheDialog) {
  EnterObb("download");
  Send(rt::msg::kExpansionState, {{"stateCode", 3}, {"state", "OBB_STATE_UNKOWN"}});
  // The state's name is appended to a fixed prefix to find its text, so the spelling in the
  // message must match the key in the string table exactly.
  EXPECT_EQ(rt.O(game::rm_obb::kStateText).Text(), rt.strings().Get("str_rm_obb_progress_OBB_STATE_UNKOWN"));
  EXPECT_TRUE(rt.trace().Contains("UNKOWN stateCode= 3"));
  Send(rt::msg::kExpansionState, {{"stateCode", 16}, {"state", "STATE_FAILED"}});
  ASSERT_NE(rt.device().Dialog(), nullptr);
  // The dialog gets the translated state and the code as text, "16", where other builds leave both
  // fields empty.
  EXPECT_EQ(rt.device().Dialog()->fields,
            (rt::Value{{"state", rt.strings().Get("str_rm_obb_progress_STATE_FAILED")}, {"state_code", "16"}}));
}

}  // namespace
}  // namespace phone_rooms_test
