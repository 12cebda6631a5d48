// The hint engine: the search in story order with its exception lists, the dispatch of a found
// step to comets, circles and item markers, and the effects themselves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "tests/game/interface/interface_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using game::hint_record;
using Lines = std::vector<std::string>;

// The paths exist only for registration. SetUp ties each one to a module name, and a test loads
// just those it needs, so a test that loads none runs the hint engine without any of these
// widgets.
constexpr const char* kFakeInventory = "tests/fake/int_inventory";
constexpr const char* kFakeHint = "tests/fake/int_button_hint";
constexpr const char* kFakeWindow = "tests/fake/int_complex_inv";
constexpr const char* kFakeDialog = "tests/fake/int_dialog";
constexpr const char* kFakeBarLook = "tests/fake/int_inventory_impl";
constexpr const char* kFakeTaskPanel = "tests/fake/int_taskpanel";
constexpr const char* kFakeItemPanel = "tests/fake/int_itempanel";

// The bar's look: only its slide out is read.
class FakeBarLook : public game::WidgetImpl {
 public:
  // The line must start with "fake ", because Fakes() collects trace lines by that prefix. That
  // puts this call in one ordered list with the calls of the other fakes.
  void ShowAnim(const std::string& event_id) override {
    R().trace().Line("fake int_inventory_impl ShowAnim " + event_id);
  }
};

// A hidden-object scene of the test chapter (in rm_a, element "win_mill").
class FakeHoScene : public game::GameModule, public game::ho_scene {
 public:
  // The hint tests do not complete the scene, so there is nothing to record here.
  void HoComplete() override {}
};

// Shared ground for the search, the dispatch and the effects. Story, Done and the record builders
// write the chapter's data directly, the test then calls the hint service through Impl(), and the
// outcome is read back from the named marker objects in the scene and from the trace lines of the
// loaded fakes.
class HintTest : public ServicesFixture {
 protected:
  // The order matters. The base fixture has to exist before modules are registered, and ho_mill
  // has to be in the room list before InChapter sets the chapter up. The node int_effects_impl
  // comes last; the comet test compares circle positions in its coordinates.
  void SetUp() override {
    ServicesFixture::SetUp();
    rt.modules().Register<interface_test::FakeInventory>(kFakeInventory, "int_inventory");
    rt.modules().Register<interface_test::FakeHint>(kFakeHint, "int_button_hint");
    rt.modules().Register<interface_test::FakeComplexInv>(kFakeWindow, "int_complex_inv");
    rt.modules().Register<interface_test::FakeDialog>(kFakeDialog, "int_dialog");
    rt.modules().Register<FakeBarLook>(kFakeBarLook, "int_inventory_impl");
    rt.modules().Register<interface_test::FakeTaskPanel>(kFakeTaskPanel, "int_taskpanel");
    rt.modules().Register<interface_test::FakeItemPanel>(kFakeItemPanel, "int_itempanel");
    game::Register<FakeHoScene>(rt.modules(), "assets/levels/level1/ho_mill/mod_mill", "ho_mill");
    setup.rooms.push_back("ho_mill");
    InChapter();
    rt.scene().Create("int_effects_impl", rt::Scene::kInterface, rt::Kind::Plain);
  }
  // The chapter's story: every element gets a fresh record, not done.
  void Story(const std::vector<std::string>& names) {
    // Replaces the order of the story but leaves hint, progress_blockeduse, progress_multyuse and
    // progress_multyobj as they are. Calling it again with the same names is therefore a plain
    // reset of the done flags, which the table test relies on.
    G().progress_names = names;
    for (const std::string& e : names) Std()[e] = {{"done", 0}, {"start", 0}};
  }
  // Sets the flag straight in the data and not through Cmn(), so completing a step this way
  // triggers nothing else.
  void Done(const std::string& e) { Std()[e]["done"] = 1; }
  game::GameData& G() { return C().Game_(); }
  // Gives nullopt when the place has no step to offer. A place may be a room, a close-up or the
  // inside of a complex item.
  std::optional<std::string> Find(const std::string& place) { return Impl().FindCurrentHintPlace(place); }
  // The fixed size of 40 by 40 is enough for most targets. The scroll tests set a larger size on
  // their background sprite afterwards, since the scroll test depends on it.
  void Object(const std::string& name, const std::string& parent, double x, double y) {
    rt.scene().Create(name, parent, rt::Kind::Sprite);
    rt.O(name).SetPos(x, y).SetSize(40, 40);
  }
  bool Exists(const std::string& name) { return rt.scene().Exists(name); }
  // The place the comet of a slot points at.
  std::string CometTo(const std::string& slot) {
    // A slot is the tail of the marker's name, usually the room or the close-up, and the real
    // target is kept in the marker's "place" data. With no marker the answer is an empty string,
    // so a comparison with a target name fails cleanly and does not touch a missing object.
    const std::string marker = "obj_hint_place_" + slot;
    return Exists(marker) ? rt::Str(rt.O(marker).Data("place")) : "";
  }
  // Returns the lines written since the previous read, with the prefix cut off. Two reads in a row
  // give the second one an empty list, so an expectation covers everything that happened since the
  // last Fakes() or SkipLines().
  Lines Fakes() { return TraceSince("fake "); }
  FakeHoScene* Scene() { return rt.modules().Get<FakeHoScene>("ho_mill"); }
};

// Fills what the three kinds of step share. Empty zz and gate mean that the step lies in the room
// itself. For a step inside a complex item, room is "int_complex_inv", zz is the inside of the
// item and gate is the item in the bar.
hint_record Record(const std::string& type, const std::string& room, const std::string& zz, const std::string& gate) {
  hint_record r;
  r.type = type;
  r.room = room;
  r.zz = zz;
  r.zz_gate = gate;
  return r;
}
// A get step has one target, the object to take, kept in get_obj; use_place stays empty.
hint_record Get(const std::string& room, const std::string& obj, const std::string& zz = "",
                const std::string& gate = "") {
  hint_record r = Record("get", room, zz, gate);
  r.get_obj = obj;
  return r;
}
// A use step has two things to point at: the item in inv_obj and the place in use_place. Whether
// the item's name starts with "inv_" or "spr_" decides between a marker in the bar and a second
// comet.
hint_record Use(const std::string& room, const std::string& inv, const std::string& place, const std::string& zz = "",
                const std::string& gate = "") {
  hint_record r = Record("use", room, zz, gate);
  r.inv_obj = inv;
  r.use_place = place;
  return r;
}
// A click shares use_place with the use step, but has no item and so needs no partner to be done
// first.
hint_record Click(const std::string& room, const std::string& place, const std::string& zz = "",
                  const std::string& gate = "") {
  hint_record r = Record("click", room, zz, gate);
  r.use_place = place;
  return r;
}

// ---------------------------------------------------------------------------------- the search

TEST_F(HintTest, SearchFollowsTheStoryOrderAndTheExceptionLists) {
  struct Case {
    const char* what;
    std::vector<std::string> done;
    std::optional<std::string> expect;
  };
  // The story of rm_a: a blocked get first, then uses with the three kinds of partner rules.
  Story({"get_box", "get_rope", "get_pins1", "get_pins2", "use_rope", "use_glue", "use_pins", "get_lid", "opn_door",
         "clk_lever"});
  // Only these three non-use steps get a record. get_rope, get_pins1, get_pins2 and clk_lever have
  // none, so they can act as partners or blockers but cannot be the answer of a search.
  for (const char* e : {"get_box", "get_lid", "opn_door"}) G().hint[e] = Get("rm_a", "spr_x");
  G().hint["use_rope"] = Use("rm_a", "inv_rope", "obj_hook");
  G().hint["use_glue"] = Use("rm_a", "inv_glue", "obj_vase");
  G().hint["use_pins"] = Use("rm_a", "inv_pins", "obj_board");
  // Each pair is a step and its blocker. get_box is listed twice, and only the first entry counts:
  // with get_rope done but clk_lever open, get_box stays blocked and the search goes on to
  // use_rope.
  G().progress_blockeduse = {{"get_box", "clk_lever"}, {"use_glue", "opn_door"}, {"get_box", "get_rope"}};
  // By default use_rope waits for get_rope, its namesake. An entry here names another partner
  // instead: use_glue has no get_glue in this story and waits for get_rope.
  G().progress_multyuse = {{"use_glue", "get_rope"}, {"use_pins", "get_rope"}};
  // The number is the count of parts: use_pins with 2 waits for get_pins1 and get_pins2. This
  // outweighs the multyuse entry above, so get_rope being done does not release use_pins.
  G().progress_multyobj = {{"use_pins", 2}};
  const Case cases[] = {
      {"a blocked first step hides the later gets; no use can be done", {}, std::nullopt},
      {"the first of two blockeduse entries counts", {"get_rope"}, "use_rope"},
      {"uses that cannot be done yet are passed over", {"get_rope", "get_pins1", "get_pins2", "use_rope"}, "use_pins"},
      {"the blocker done: the first step itself", {"clk_lever"}, "get_box"},
      {"a use whose partner is done but whose blocker is not", {"get_box", "use_rope", "get_rope"}, std::nullopt},
      {"multyobj needs every part whatever multyuse says",
       {"get_box", "use_rope", "get_rope", "opn_door", "use_glue"},
       std::nullopt},
      {"all parts done",
       {"get_box", "get_rope", "use_rope", "opn_door", "use_glue", "get_pins1", "get_pins2"},
       "use_pins"},
  };
  for (const Case& c : cases) {
    // Clears the flags left by the previous case. Without it the done steps would pile up and the
    // later rows would pass or fail because of earlier ones.
    Story(G().progress_names);
    for (const std::string& e : c.done) Done(e);
    EXPECT_EQ(Find("rm_a"), c.expect) << c.what;
  }
}

TEST_F(HintTest, TheEarlierStepWinsWhateverItsKind) {
  Story({"clk_bell", "get_key", "use_key"});
  G().hint["use_key"] = Use("rm_a", "inv_key", "obj_lock");
  G().hint["clk_bell"] = Click("rm_a", "obj_bell");
  // get_key has no hint record and is not a possible answer; it is done only to satisfy the
  // partner rule of use_key. With both steps open to the player, the order of the story alone
  // decides, and the bell comes first.
  Done("get_key");
  EXPECT_EQ(Find("rm_a"), "clk_bell");
  Done("clk_bell");
  EXPECT_EQ(Find("rm_a"), "use_key") << "a use is offered once its item is taken, taken or not in the bar now";
  Done("use_key");
  EXPECT_EQ(Find("rm_a"), std::nullopt);
  G().hint.erase("use_key");
  // The step is opened again after its record is erased, so the empty answer that follows is due
  // to the missing record and not to the done flag.
  Std()["use_key"]["done"] = 0;
  EXPECT_EQ(Find("rm_a"), std::nullopt) << "a removed record is out of the search at once";
}

TEST_F(HintTest, PlacesMatchRoomsCloseUpsAndComplexItems) {
  Story({"get_coin", "get_gem", "use_gem", "get_leaf"});
  // This one record can be found under two places, its room rm_a and its close-up zz_desk. A
  // different close-up, zz_shelf, does not find it although it could belong to the same room.
  G().hint["get_coin"] = Get("rm_a", "spr_coin", "zz_desk", "gzz_a_desk");
  // The item's inside is searched by its own name, inv_complex_box. Since the room field holds the
  // window's name, a search of rm_a cannot match this step.
  G().hint["get_gem"] = Get("int_complex_inv", "spr_gem", "inv_complex_box", "inv_box");
  G().hint["get_leaf"] = Get("rm_a", "spr_leaf");
  EXPECT_EQ(Find("rm_a"), "get_coin") << "a room finds the steps of its close-ups";
  EXPECT_EQ(Find("zz_desk"), "get_coin");
  EXPECT_EQ(Find("zz_shelf"), std::nullopt);
  EXPECT_EQ(Find("inv_complex_box"), "get_gem");
  // Now get_gem is the first open step of the story. The search of rm_a passes over it to
  // get_leaf, while NextStoryStep, which takes no place, still answers get_gem.
  Done("get_coin");
  EXPECT_EQ(Find("rm_a"), "get_leaf") << "a room never finds a step inside a complex item";
  EXPECT_EQ(Impl().NextStoryStep(), "get_gem") << "the story's next step, wherever it lies";
}

TEST_F(HintTest, NamesOutsideTheStoryAndDamagedRecordsCountAsNotDone) {
  Story({"get_a", "use_a", "use_b"});
  G().hint["use_a"] = Use("rm_a", "inv_a", "obj_a");
  G().hint["use_b"] = Use("rm_a", "inv_b", "obj_b");
  // get_a is done and would release use_a by the default rule. The entry replaces that partner
  // with a name that has no record, so the use must stay unavailable.
  G().progress_multyuse = {{"use_a", "get_nowhere"}};
  // A string where an object is expected. Reading "done" from it has to give "not done" and must
  // not throw.
  Std()["get_b"] = "garbage";
  Done("get_a");
  EXPECT_FALSE(Impl().IsHintAvailable("use_a")) << "a partner without a record";
  EXPECT_FALSE(Impl().IsHintAvailable("use_b")) << "a damaged record";
  EXPECT_EQ(Find("rm_a"), std::nullopt);
  // Replaces the damaged string with a proper object, so this time only the value is tested: 2 is
  // not accepted as done, although it is not zero.
  State()["progress"]["std"]["get_b"] = {{"done", 2}};
  EXPECT_FALSE(Impl().IsHintAvailable("use_b")) << "a partner counts as done only at exactly 1";
  // The lookup has to be a reading one. On a JSON object operator[] would insert the missing name,
  // and a search would then leave new records in the player's progress.
  EXPECT_FALSE(Std().contains("get_nowhere")) << "the search writes nothing";
}

// ------------------------------------------------------------------------------ the dispatch

TEST_F(HintTest, AStepBehindAGateOrOutsideTheCloseUpShowsTheWayForFree) {
  // The same step is asked for from three places. From the room the target is the gate, from a
  // foreign close-up it is the close button, and from the right close-up it is the object. Only
  // the last one reloads the hint button.
  Load<interface_test::FakeHint>(kFakeHint);
  Story({"get_coin"});
  G().hint["get_coin"] = Get("rm_a", "spr_coin", "zz_desk", "gzz_a_desk");
  Object("gzz_a_desk", "rm_a", 300, 200);
  Object("spr_coin", "rm_a", 50, 60);
  Object("obj_int_frame_subroom_button", rt::Scene::kInterface, 900, 80);
  SkipLines();
  Do([&] { Impl().CheckRoomState("get_coin", "rm_a"); });
  EXPECT_EQ(CometTo("rm_a"), "gzz_a_desk");
  Do([&] { Impl().CheckRoomState("get_coin", "zz_shelf"); });
  EXPECT_FALSE(Exists("obj_hint_place_obj_int_frame_subroom_button")) << "no circle while the slot's comet flies";
  // A comet holds its slot for 3.5 seconds, so 3.6 is just enough for the next hint to be
  // accepted.
  rt.Advance(3.6);
  Do([&] { Impl().CheckRoomState("get_coin", "zz_shelf"); });
  EXPECT_TRUE(Exists("obj_hint_place_obj_int_frame_subroom_button")) << "circle on the close button";
  EXPECT_TRUE(Exists("fx_hint_place_obj_int_frame_subroom_button_2"));
  EXPECT_EQ(Fakes(), Lines{}) << "the way costs no charge";
  // No wait is needed here, because the circle is named after the button and does not occupy the
  // slot rm_a. The comet goes to rm_a and not to zz_desk because this test passes the close-up as
  // an argument only and leaves current_zz unset.
  Do([&] { Impl().CheckRoomState("get_coin", "zz_desk"); });
  EXPECT_EQ(CometTo("rm_a"), "spr_coin") << "inside the close-up its own object";
  EXPECT_EQ(Fakes(), (Lines{"int_button_hint Reload 1"}));
}

TEST_F(HintTest, AUseOpensTheBarAndMarksTheItemThenHidesItAgain) {
  auto* inv = Load<interface_test::FakeInventory>(kFakeInventory);
  Load<interface_test::FakeHint>(kFakeHint);
  Story({"get_key", "use_key"});
  G().hint["use_key"] = Use("rm_a", "inv_key", "obj_lock");
  // The item must exist as an object for the marker to appear. The next test leaves it out on
  // purpose.
  Object("inv_key", rt::Scene::kInterface, 400, 720);
  Object("obj_lock", "rm_a", 500, 300);
  SkipLines();
  Do([&] { Impl().CheckHintType("use_key"); });
  // The 1 means that the hint switched auto-hide off and owes it back when the marker ends.
  EXPECT_EQ(Impl().save_autohide, 1);
  // Auto-hide goes off before the bar is shown, so the bar stays out while the item is marked. The
  // reload comes last, after the hint has shown something.
  EXPECT_EQ(Fakes(), (Lines{"int_inventory SetAutohide 0 0", "int_inventory Show 1", "int_inventory ShowObject inv_key",
                            "int_button_hint Reload 1"}));
  EXPECT_TRUE(Exists("pfx_hint_inv_key"));
  // The timer's name is "tmr_inv_" plus the full item name, hence the doubled "inv_" for inv_key.
  EXPECT_TRUE(Exists("tmr_inv_inv_key"));
  EXPECT_EQ(rt.O("tmr_inv_inv_key").Parent(), "cmn_timers");
  EXPECT_EQ(CometTo("rm_a"), "obj_lock");
  // The marker lives for 3 seconds. Its end removes the marker and its timer, restores auto-hide
  // and then hides the bar, in that order.
  rt.Advance(3.01);
  EXPECT_EQ(Fakes(), (Lines{"int_inventory SetAutohide 1 0", "int_inventory Hide 0"}));
  EXPECT_FALSE(Exists("obj_hint_inv_key"));
  EXPECT_FALSE(Exists("tmr_inv_inv_key"));
  EXPECT_EQ(Impl().save_autohide, 0);
  EXPECT_TRUE(inv->autohide);

  // With auto-hide already off the bar is left alone, and so is auto-hide at the marker's end.
  inv->autohide = false;
  // Together with the 3.01 seconds above this makes 4.01, so the first comet has left its slot.
  // Otherwise the second hint would have no free slot for its comet.
  rt.Advance(1);
  Do([&] { Impl().CheckHintType("use_key"); });
  EXPECT_EQ(Impl().save_autohide, 0);
  rt.Advance(3.01);
  // The missing SetAutohide and Show lines are the point: a player who has auto-hide off sees no
  // change in the bar, neither at the start nor at the end.
  EXPECT_EQ(Fakes(), (Lines{"int_inventory ShowObject inv_key", "int_button_hint Reload 1"}));
}

TEST_F(HintTest, AUseWhoseItemIsNotInTheBarStillGivesAutoHideBack) {
  auto* inv = Load<interface_test::FakeInventory>(kFakeInventory);
  Load<interface_test::FakeHint>(kFakeHint);
  Story({"get_key", "use_key", "use_cup"});
  G().hint["use_key"] = Use("rm_a", "inv_key", "obj_lock");
  G().hint["use_cup"] = Use("rm_a", "inv_cup", "obj_lock");
  // inv_key gets no object while inv_cup does, so the first hint opens the bar without a marker
  // and the second one has a marker to run.
  Object("obj_lock", "rm_a", 500, 300);
  Object("inv_cup", rt::Scene::kInterface, 400, 720);
  Do([&] { Impl().CheckHintType("use_key"); });
  EXPECT_FALSE(inv->autohide) << "the bar is opened for the item";
  rt.Advance(1);
  // A second use hint meanwhile finds auto-hide off because of the first: it is still owed.
  Do([&] { Impl().CheckHintType("use_cup"); });
  // If the second hint simply stored the present state, it would store "off" and the player's
  // auto-hide would be lost for good. The debt of the first hint has to survive the second.
  EXPECT_EQ(Impl().save_autohide, 1);
  rt.Advance(3.01);
  EXPECT_TRUE(inv->autohide);
  EXPECT_EQ(Impl().save_autohide, 0);
}

TEST_F(HintTest, AUseOfASceneSpriteGivesTwoCometsAtOnce) {
  Load<interface_test::FakeHint>(kFakeHint);
  Story({"use_homill"});
  // The item is a sprite in the scene, not something in the bar, so it gets a comet of its own.
  // That comet uses the slot name with "_double_hint" added, which lets both fly together.
  G().hint["use_homill"] = Use("rm_a", "spr_stone", "obj_mill", "ho_mill", "gho_a_mill");
  Object("spr_stone", "rm_a", 100, 100);
  Object("obj_mill", "rm_a", 600, 400);
  Do([&] { Impl().CheckHintType("use_homill"); });
  EXPECT_EQ(CometTo("rm_a"), "obj_mill");
  EXPECT_EQ(CometTo("rm_a_double_hint"), "spr_stone");
  // The field starts at 1, as the test of the first item marker shows, so this 0 is written by the
  // hint itself: the bar was not opened and nothing is owed.
  EXPECT_EQ(Impl().save_autohide, 0);
}

TEST_F(HintTest, AScrolledAwayPlaceGetsTheScrollButtonForFree) {
  Load<interface_test::FakeHint>(kFakeHint);
  Story({"get_shell"});
  G().hint["get_shell"] = Get("rm_a", "spr_shell", "zz_beach", "gzz_a_beach");
  // The close-up holds a movable plane, obj_beach_background, and on it the wide picture and the
  // shell. Scrolling moves the plane, so whether the shell is visible depends on the plane's
  // position plus its own.
  rt.scene().Create("zz_beach", rt::Scene::kLevel, rt::Kind::Plain);
  rt.scene().Create("obj_beach_background", "zz_beach", rt::Kind::Plain);
  Object("spr_beach_back", "obj_beach_background", 0, 0);
  rt.O("spr_beach_back").SetSize(1024, 512);
  Object("spr_shell", "obj_beach_background", 300, 0);
  Object("obj_int_frame_subroom_frame_button_right", rt::Scene::kInterface, 980, 384);
  // Sets the open close-up, which also makes zz_beach the slot of the comet expected at the end.
  Cmn().current_zz = "zz_beach";
  SkipLines();
  Do([&] { Impl().CheckHintType("get_shell", true); });
  EXPECT_TRUE(Exists("obj_hint_place_obj_int_frame_subroom_frame_button_right"));
  EXPECT_FALSE(Exists("obj_hint_place_zz_beach"));
  EXPECT_EQ(Fakes(), Lines{});
  // With the plane at 0 the shell stands at 300, beyond the visible limit of 256. Moved to -512 it
  // stands at 300 - 512 = -212, inside the limit, so the second hint shows the shell itself and
  // costs a charge.
  rt.O("obj_beach_background").SetX(-512);
  Do([&] { Impl().CheckHintType("get_shell", true); });
  EXPECT_EQ(CometTo("zz_beach"), "spr_shell");
  EXPECT_EQ(Fakes(), (Lines{"int_button_hint Reload 1"}));
}

// ------------------------------------------------------------------------------- the effects

TEST_F(HintTest, TheScrollTestKnowsTheEdgesOfTheVisiblePart) {
  rt.scene().Create("obj_wall_background", rt::Scene::kLevel, rt::Kind::Plain);
  Object("spr_wall_back", "obj_wall_background", 0, 0);
  Object("p", "obj_wall_background", 0, 0);
  // What counts is plane plus at. Horizontally a sum of 256 is still visible (0 + 256) while -256
  // is not (-512 + 256, left button). Vertically 256 is already outside (512 - 256, down button),
  // and 512 - 300 = 212 is visible.
  struct Case {
    int orient;
    double back_w, back_h, plane, at;
    std::optional<std::string> expect;
  };
  const Case cases[] = {
      {1, 1024, 512, 0, 300, "obj_int_frame_subroom_frame_button_right"},
      {1, 1024, 512, -512, 300, std::nullopt},
      {1, 1024, 512, 0, 256, std::nullopt},
      {1, 1024, 512, -512, 256, "obj_int_frame_subroom_frame_button_left"},
      {2, 512, 1024, 0, -300, "obj_int_frame_subroom_frame_button_top"},
      {2, 512, 1024, 512, -256, "obj_int_frame_subroom_frame_button_down"},
      {2, 512, 1024, 512, -300, std::nullopt},
      {3, 1024, 1024, 0, 900, std::nullopt},
  };
  for (const Case& c : cases) {
    // The same objects serve all rows, so the size and both positions are set anew each time. The
    // plane and the object move along the axis of orient and the other coordinate stays 0.
    rt.O("spr_wall_back").SetSize(c.back_w, c.back_h);
    rt.O("obj_wall_background").SetPos(c.orient == 1 ? c.plane : 0, c.orient == 2 ? c.plane : 0);
    rt.O("p").SetPos(c.orient == 1 ? c.at : 0, c.orient == 2 ? c.at : 0);
    EXPECT_EQ(Impl().CheckScrollSubroomHintPos("zz_wall", c.orient, "p"), c.expect)
        << c.orient << " plane " << c.plane << " at " << c.at;
  }
}

TEST_F(HintTest, ACometFliesInOneSecondAndFreesItsSlotAfterThreeAndAHalf) {
  Object("obj_far", "rm_a", 100, 100);
  Object("obj_other", "rm_a", 700, 100);
  Do([&] { Impl().HintShowPlace("obj_far"); });
  Do([&] { Impl().HintShowPlace("obj_other"); });
  EXPECT_EQ(CometTo("rm_a"), "obj_far") << "one comet per slot";
  EXPECT_EQ(rt.O("obj_hint_place_rm_a").Z(), 555);
  EXPECT_EQ(rt.O("fx_hint_place_rm_a").Picture(), "assets/interface/resources/hint_effect/pfx_line2");
  // The position is kept so that it can be compared with the comet after one second. The circle
  // "_2" stands at the target from the start, while the comet sets out from the fixed point 940,
  // 675.
  const rt::Vec2 circle = rt.O("fx_hint_place_rm_a_2").Pos();
  EXPECT_EQ(circle, rt.scene().PosIn("obj_far", "int_effects_impl")) << "the circle waits at the target";
  EXPECT_EQ(rt.O("fx_hint_place_rm_a").Pos(), (rt::Vec2{940, 675}));
  rt.Advance(1);
  EXPECT_EQ(rt.O("fx_hint_place_rm_a").Pos(), circle);
  EXPECT_EQ(rt.O("fx_hint_place_rm_a").Alpha(), 1);
  // At one second the comet has landed and is still fully opaque; by two seconds it has faded out.
  // The objects outlive the fade, so a slot remains taken while nothing of the comet can be seen.
  rt.Advance(1);
  EXPECT_EQ(rt.O("fx_hint_place_rm_a").Alpha(), 0);
  // Adds up to 3.49 seconds, and the next step to 3.51, which encloses the end of the slot at 3.5
  // from both sides.
  rt.Advance(1.49);
  EXPECT_TRUE(Exists("obj_hint_place_rm_a"));
  rt.Advance(0.02);
  EXPECT_FALSE(Exists("obj_hint_place_rm_a"));
  EXPECT_FALSE(Exists("fx_hint_place_rm_a_2"));
  Do([&] { Impl().HintShowPlace("obj_missing"); });
  EXPECT_FALSE(Exists("obj_hint_place_rm_a")) << "a missing place gets nothing";
}

TEST_F(HintTest, AnItemCometGoesToTheBarStripUnlessItsOwnWindowIsOpen) {
  auto* window = Load<interface_test::FakeComplexInv>(kFakeWindow);
  Object("inv_box", rt::Scene::kInterface, 100, 600);
  Do([&] { Impl().HintShowPlace("inv_box"); });
  EXPECT_EQ(rt.O("obj_hint_place_rm_a").Pos(), (rt::Vec2{0, 0}));
  rt.Advance(1);
  // The landing point does not depend on where the item is: inv_box stands at 100, 600 and the
  // comet still goes to 222, 722.
  EXPECT_EQ(rt.O("fx_hint_place_rm_a").Pos(), (rt::Vec2{222, 722}));
  EXPECT_FALSE(Exists("fx_hint_place_rm_a_2")) << "no landing circle on the strip";
  // Four seconds have passed since the first comet started, so the slot is free and the second
  // call can show what has changed.
  rt.Advance(3);
  window->on_screen = true;
  Do([&] { Impl().HintShowPlace("inv_box"); });
  EXPECT_TRUE(Exists("fx_hint_place_rm_a_2")) << "its own window shows it: the real place";
}

TEST_F(HintTest, AComplexItemsStepUsesTheWindowsSlot) {
  auto* window = Load<interface_test::FakeComplexInv>(kFakeWindow);
  window->on_screen = true;
  Story({"get_gem"});
  // The room field of this record selects the slot. HintShowPlace can only know it when the
  // element's name is passed as the second argument.
  G().hint["get_gem"] = Get("int_complex_inv", "spr_gem", "inv_complex_box", "inv_box");
  Object("spr_gem", rt::Scene::kInterface, 500, 400);
  Do([&] { Impl().HintShowPlace("spr_gem", "get_gem"); });
  EXPECT_EQ(CometTo("int_complex_inv"), "spr_gem");
  // The first comet is still flying, yet this call is not refused, because the two go to different
  // slots even though the target is the same.
  Do([&] { Impl().HintShowPlace("spr_gem"); });
  EXPECT_EQ(CometTo("rm_a"), "spr_gem") << "without its element the room's slot";
}

TEST_F(HintTest, TheFirstItemMarkerOfALevelTurnsAutoHideOn) {
  auto* inv = Load<interface_test::FakeInventory>(kFakeInventory);
  // Auto-hide is off before any hint was asked, so its coming on at the end can only be the effect
  // of the starting value of save_autohide.
  inv->autohide = false;
  Object("inv_box", rt::Scene::kInterface, 100, 700);
  Do([&] { Impl().HintShowAnim("inv_box"); });
  // Marks the item again while its marker is still running. The check of show_hint.items at the
  // end makes sure that the repeat leaves no entry behind.
  Do([&] { Impl().HintShowAnim("inv_box"); });
  rt.Advance(3.01);
  EXPECT_TRUE(inv->autohide) << "save_autohide starts at 1";
  // The end of the first marker has used up the starting 1. From here on a marker alone leaves the
  // player's setting as it is.
  inv->autohide = false;
  Do([&] { Impl().HintShowAnim("inv_box"); });
  rt.Advance(3.01);
  EXPECT_FALSE(inv->autohide) << "later markers touch it only after a use hint asked";
  EXPECT_TRUE(Impl().show_hint.items.empty());
}

// ---------------------------------------------------------------------------- the hint button

class ButtonTest : public HintTest {
 protected:
  // The base SetUp must run first, since it registers the paths loaded here. The last line drops
  // the trace of the loading, so the first Fakes() of a test starts with its own press.
  void SetUp() override {
    HintTest::SetUp();
    Load<interface_test::FakeHint>(kFakeHint);
    Load<interface_test::FakeDialog>(kFakeDialog);
    Load<FakeBarLook>(kFakeBarLook);
    window = Load<interface_test::FakeComplexInv>(kFakeWindow);
    inv = Load<interface_test::FakeInventory>(kFakeInventory);
    // This dialog is reached through the bus and not through a module. Writing its line with the
    // common prefix keeps its place in the order of the other calls.
    rt.bus().Subscribe(game::Command_DialogHint_Show, [this](const std::string&, const rt::Value& p) {
      rt.trace().Line("fake dialog_hint Show " + rt::Str(rt::At(p, "room")));
    });
    // rm_a holds the close-up zz_desk and the scene ho_mill; rm_b is another room.
    Object("gzz_a_desk", "rm_a", 300, 200);
    Object("gho_a_mill", "rm_a", 600, 200);
    Object("obj_int_frame_subroom_button", rt::Scene::kInterface, 900, 80);
    Object("btn_int_complex_inv_impl_close", rt::Scene::kInterface, 800, 100);
    Object("spr_coin", "rm_a", 50, 60);
    Object("spr_leaf", "rm_a", 80, 60);
    Object("inv_box", rt::Scene::kInterface, 400, 720);
    SkipLines();
  }
  void Press(bool charged = true) {
    Do([&] { Impl().ButtonHint_Click(charged); });
  }
  // Tells an accepted press from a refused one: the sound also plays when there turns out to be
  // nothing to show.
  bool Sound() { return rt.sound().IsPlaying("assets/levels/common/audio/aud_use_hint"); }
  // Puts the close-up in place without opening it through the services, so no transition has to
  // run. Setting current_zz is what makes the press search the close-up and use its slot.
  void OpenCloseUp(const std::string& zz) {
    rt.scene().Create(zz, rt::Scene::kLevel, rt::Kind::Plain);
    Cmn().current_zz = zz;
  }
  interface_test::FakeComplexInv* window = nullptr;
  interface_test::FakeInventory* inv = nullptr;
};

TEST_F(ButtonTest, TheModeGateAndTheReadinessAnswerWithADialogAndNoSound) {
  // The mode is tested before the charge: mode 2 without a charge gives str_hardcore_hint, not
  // str_hardcore_notready. In mode 3 the use_hint setting decides, and in modes 0 and 1 only the
  // charge does.
  struct Case {
    int mode;
    int use_hint;
    bool charged;
    const char* dialog;
  };
  const Case cases[] = {
      {2, 1, true, "str_hardcore_hint"},      {2, 1, false, "str_hardcore_hint"},
      {3, 0, true, "str_hardcore_hint"},      {3, 1, false, "str_hardcore_notready"},
      {0, 1, false, "str_hardcore_notready"}, {1, 1, false, "str_hardcore_notready"},
  };
  for (const Case& c : cases) {
    State()["gamemode"] = c.mode;
    State()["custom_gamemode"]["use_hint"] = c.use_hint;
    Press(c.charged);
    EXPECT_EQ(Fakes(), Lines{std::string("int_dialog Show ") + c.dialog + " 512 384"}) << c.mode << " " << c.charged;
    EXPECT_FALSE(Sound());
  }
  // Only the mode is set, because the last row of the table has left use_hint at 1.
  State()["gamemode"] = 3;
  Story({"get_leaf"});
  G().hint["get_leaf"] = Get("rm_a", "spr_leaf");
  Press();
  EXPECT_TRUE(Sound()) << "custom mode with hints on behaves like casual";
  EXPECT_EQ(CometTo("rm_a"), "spr_leaf");
  EXPECT_EQ(Fakes(), (Lines{"int_button_hint Reload 1"}));
}

TEST_F(ButtonTest, ARoomPointsAtTheGateAndTheCloseUpShowsTheStep) {
  Story({"get_coin", "get_leaf", "use_leaf", "clk_bell"});
  G().hint["get_coin"] = Get("rm_a", "spr_coin", "zz_desk", "gzz_a_desk");
  G().hint["use_leaf"] = Use("rm_a", "spr_leaf", "obj_nest");
  // Releases use_leaf, which needs its namesake get done. It becomes the room's own step for the
  // last part of the test.
  Done("get_leaf");
  Press();
  EXPECT_EQ(CometTo("rm_a"), "gzz_a_desk");
  EXPECT_EQ(Fakes(), Lines{}) << "no recharge for the way";
  OpenCloseUp("zz_desk");
  // The comet to the gate is still flying in the slot rm_a, but the open close-up has a slot of
  // its own, so the press works without a wait.
  Press();
  EXPECT_EQ(CometTo("zz_desk"), "spr_coin");
  EXPECT_EQ(Fakes(), (Lines{"int_button_hint Reload 1"}));
  rt.Advance(4);
  // A close-up whose own step is blocked while the room has one: the close button.
  G().progress_blockeduse = {{"get_coin", "clk_bell"}};
  Press();
  EXPECT_TRUE(Exists("obj_hint_place_obj_int_frame_subroom_button"));
  EXPECT_EQ(Fakes(), Lines{});
}

TEST_F(ButtonTest, AnOpenComplexItemIsSearchedFirst) {
  Story({"get_gem", "get_leaf"});
  G().hint["get_gem"] = Get("int_complex_inv", "spr_gem", "inv_complex_box", "inv_box");
  G().hint["get_leaf"] = Get("rm_a", "spr_leaf");
  Object("spr_gem", rt::Scene::kInterface, 500, 400);
  window->on_screen = true;
  Press();
  EXPECT_EQ(CometTo("int_complex_inv"), "spr_gem") << "inside the item, even with a step in the room";
  EXPECT_EQ(Fakes(), (Lines{"int_button_hint Reload 1"}));
  // With the gem taken the window has no step left, but the room has one. The window covers the
  // room, so the way leads over its close button and is free, just as for a close-up.
  Done("get_gem");
  rt.Advance(4);
  Press();
  EXPECT_TRUE(Exists("obj_hint_place_btn_int_complex_inv_impl_close")) << "the room's step: out of the window first";
  EXPECT_EQ(Fakes(), Lines{});
}

TEST_F(ButtonTest, TheNextStepInAClosedComplexItemMarksItsItemForFree) {
  Story({"get_gem", "get_leaf"});
  G().hint["get_gem"] = Get("int_complex_inv", "spr_gem", "inv_complex_box", "inv_box");
  // Blocking get_leaf by get_gem leaves the room without a step of its own, so the press falls
  // back on the next step of the story, which lies in an item whose window is closed.
  G().progress_blockeduse = {{"get_leaf", "get_gem"}};
  G().hint["get_leaf"] = Get("rm_a", "spr_leaf");
  Press();
  EXPECT_EQ(Fakes(), (Lines{"int_inventory_impl ShowAnim show", "int_inventory ShowObject inv_box"}));
  EXPECT_TRUE(Exists("obj_hint_inv_box"));
  EXPECT_EQ(CometTo("rm_a"), "inv_box");
}

TEST_F(ButtonTest, AnotherRoomsStepOpensTheGoToLocationDialog) {
  Story({"get_coin", "get_rag"});
  G().hint["get_coin"] = Get("rm_b", "spr_coin", "zz_shelf", "gzz_b_shelf");
  Press();
  EXPECT_EQ(Fakes(), (Lines{"dialog_hint Show rm_b", "int_complex_inv Hide"}));
  // The element's name is remembered while the dialog is open, and that is what stops the second
  // press. The test clears it by hand where the closing dialog would.
  EXPECT_EQ(Impl().show_hint.dialog, "get_coin");
  Press();
  EXPECT_EQ(Fakes(), Lines{}) << "nothing while the dialog is open";
  EXPECT_TRUE(Sound());
  Impl().show_hint.dialog.clear();
  Press();
  EXPECT_EQ(Fakes(), (Lines{"dialog_hint Show rm_b", "int_complex_inv Hide"}));

  // Without a close-up in the record every press opens it anew.
  G().hint["get_coin"] = Get("rm_b", "spr_coin");
  Impl().show_hint.dialog.clear();
  Press();
  Press();
  EXPECT_EQ(Fakes(),
            (Lines{"dialog_hint Show rm_b", "int_complex_inv Hide", "dialog_hint Show rm_b", "int_complex_inv Hide"}));
  EXPECT_EQ(Impl().show_hint.dialog, "");
}

TEST_F(ButtonTest, AStepOfThisRoomThatCannotBeDoneYetIsShownAllTheSame) {
  Story({"get_key", "use_key"});
  // get_key has no record and is still open, so the search of the room yields nothing. The press
  // then takes the next step of the story, use_key, and shows it without asking whether it can be
  // done.
  G().hint["use_key"] = Use("rm_a", "inv_key", "spr_leaf");
  Press();
  EXPECT_EQ(CometTo("rm_a"), "spr_leaf");
  EXPECT_FALSE(inv->autohide) << "the bar opens for the item, which is not taken yet";
  EXPECT_EQ(Fakes(), (Lines{"int_inventory SetAutohide 0 0", "int_inventory Show 1", "int_button_hint Reload 1",
                            "int_complex_inv Hide"}));
  rt.Advance(3.01);
  EXPECT_TRUE(inv->autohide) << "no marker ran, yet auto-hide comes back";
  EXPECT_EQ(Fakes(), (Lines{"int_inventory SetAutohide 1 0", "int_inventory Hide 0"}));
  Done("get_key");
  Done("use_key");
  rt.Advance(1);
  Press();
  EXPECT_TRUE(Sound());
  EXPECT_EQ(Fakes(), Lines{}) << "the story is done: nothing, no recharge";
}

TEST_F(ButtonTest, InAHiddenObjectSceneAPressRechargesWhenItShowsSomething) {
  Story({"win_mill", "use_homill", "use_hostone"});
  G().hint["use_homill"] = Use("rm_a", "spr_stone", "obj_mill", "ho_mill", "gho_a_mill");
  // The press behaves differently inside a hidden-object scene, so the room change must be
  // complete first. The assertion stops the test if 1.5 seconds were not enough.
  Do([&] { Cmn().GotoRoom("ho_mill"); });
  rt.Advance(1.5);
  ASSERT_EQ(game::GetCurrentRoom(rt), "ho_mill");
  auto* tasks = Load<interface_test::FakeTaskPanel>(kFakeTaskPanel);
  auto* items = Load<interface_test::FakeItemPanel>(kFakeItemPanel);
  // Takes the item panel out of the press, so only the task panel appears in the trace. Setting it
  // back to false later shows that the item panel is asked second.
  items->already_hide = true;
  Object("spr_stone", "ho_mill", 100, 100);
  Object("obj_mill", "ho_mill", 500, 400);
  // These are the scene's own steps, used when the panels have no object left to point at. The
  // first open one, use_homill, has a sprite as its item and so gives two comets.
  Scene()->ho_hint_progress_names = {"use_homill", "use_hostone"};
  SkipLines();
  tasks->points_at_task = true;
  Press();
  EXPECT_EQ(Fakes(), (Lines{"int_complex_inv Hide", "int_taskpanel ShowHoHint", "int_button_hint Reload 1"}));
  EXPECT_EQ(Std()["win_mill"]["is_hint"], 1);
  EXPECT_EQ(Std()["win_mill"]["clk_hint"], 1);
  // The panels found nothing: the scene's own first open step, two comets.
  Do([&] { Impl().HoHint_NoObjects(); });
  EXPECT_EQ(CometTo("ho_mill"), "obj_mill");
  EXPECT_EQ(CometTo("ho_mill_double_hint"), "spr_stone");
  items->already_hide = false;
  Press();
  // The first reload belongs to HoHint_NoObjects above, whose lines had not been read yet. The
  // remaining four come from the press.
  EXPECT_EQ(Fakes(), (Lines{"int_button_hint Reload 1", "int_complex_inv Hide", "int_taskpanel ShowHoHint",
                            "int_itempanel ShowHoHint", "int_button_hint Reload 1"}));
  // Neither panel points at anything: the press is not spent and not counted.
  tasks->points_at_task = false;
  // Earlier presses have already set the mark. It is removed so that a wrongly counted press would
  // show up as a new one.
  Std()["win_mill"].erase("is_hint");
  rt.Advance(4);
  SkipLines();
  Press();
  EXPECT_EQ(Fakes(), (Lines{"int_complex_inv Hide", "int_taskpanel ShowHoHint", "int_itempanel ShowHoHint"}));
  EXPECT_FALSE(Std()["win_mill"].contains("is_hint"));
}

TEST_F(ButtonTest, APairHintPointsAtAPairThatTakesInputOrAtTheTurnedUpObjectsPartner) {
  Do([&] { Cmn().GotoRoom("ho_mill"); });
  rt.Advance(1.5);
  using V = rt::Value;
  // The pairs are stored under the short scene name, "mill" without "ho_". An object may be paired
  // with itself, and such a pair gives one comet.
  G().extra["mill"]["double_hint"] =
      V::array({V::array({"spr_a", "spr_b"}), V::array({"spr_c", "spr_c"}), V::array({"spr_d", "spr_e"})});
  for (const char* o : {"spr_a", "spr_b", "spr_c", "spr_d", "spr_e"}) Object(o, "ho_mill", 100, 100);
  // One object of the first pair and one of the last stop taking input, which is enough to rule
  // out both pairs and leave spr_c.
  for (const char* o : {"spr_a", "spr_d"}) rt.O(o).SetInput(false);
  SkipLines();
  Press();
  EXPECT_EQ(CometTo("ho_mill"), "spr_c") << "the only pair whose objects both take input";
  EXPECT_FALSE(Exists("obj_hint_place_ho_mill_double_hint")) << "one object twice: one comet";
  EXPECT_EQ(Fakes(), (Lines{"int_complex_inv Hide", "int_button_hint Reload 1"}));
  rt.Advance(4);
  // With spr_e turned up, the answer is the other half of its pair, spr_d. The input test does not
  // apply here, as spr_d has had its input switched off.
  Scene()->changed_name = {"spr_e"};
  Press();
  EXPECT_EQ(CometTo("ho_mill"), "spr_d") << "the partner, taking input or not";
  rt.Advance(4);
  rt.O("spr_c").SetInput(false);
  Scene()->changed_name = {""};
  // Replaces the whole record, which drops the marks left by the earlier presses, so their absence
  // at the end speaks for the last press alone.
  Std()["win_mill"] = {{"done", 0}, {"start", 1}};
  Press();
  EXPECT_FALSE(Exists("obj_hint_place_ho_mill")) << "no pair takes input: nothing";
  // Two presses but the lines of only one: the last press neither hides the window nor reloads the
  // button.
  EXPECT_EQ(Fakes(), (Lines{"int_complex_inv Hide", "int_button_hint Reload 1"}))
      << "the partner's hint recharges; a hint that shows nothing is not spent";
  EXPECT_FALSE(Std()["win_mill"].contains("is_hint")) << "nor counted as a hint used";
  EXPECT_FALSE(Std()["win_mill"].contains("clk_hint"));
}

TEST_F(ButtonTest, AStepWhosePlaceIsGoneShowsNothingAndIsNotSpent) {
  Story({"get_gem"});
  G().hint["get_gem"] = Get("int_complex_inv", "spr_gem", "inv_complex_box", "inv_box");
  window->on_screen = true;
  Press();
  EXPECT_FALSE(Exists("obj_hint_place_int_complex_inv"));
  EXPECT_EQ(Fakes(), Lines{});
  Object("spr_gem", rt::Scene::kInterface, 500, 400);
  // The failed press has taken no slot, so this one succeeds at once, without time having to pass.
  Press();
  EXPECT_EQ(CometTo("int_complex_inv"), "spr_gem");
  EXPECT_EQ(Fakes(), (Lines{"int_button_hint Reload 1"}));
}

}  // namespace
}  // namespace services_test
