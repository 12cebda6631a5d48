// The tutorial flow of the game services over the real bubble: which steps show, their buttons,
// arrows and highlights, the answers that chain, skip and lead on, and the toast and flower tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../core/core_fixture.h"
#include "game/interface/interface_impl.h"
#include "game/shared/interface/int_tutorial.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::TutorialArrow;

// On an ordinary step left is OK, right is skip and the centre button is off. The opening question
// turns the centre on for its "some" answer.
constexpr const char* kLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kRight = "obj_int_tutorial_buttons_right";
constexpr const char* kCenter = "obj_int_tutorial_buttons_center";

// Three toast panels whose busy flags and titles the test sets.
class FakeToasts : public FakeToastPanels {
 public:
  void CheckScreen() override {}
  void SetAchiev(const std::string& name) override { Note("SetAchiev " + name); }
};

// Records the pointer calls and nothing else, so a test's list of counter calls holds just the
// enter and leave requests.
class FakeCounter : public Fake, public game::BonusApi {
 public:
  void CheckScreen() override {}
  void ShowAnim(const std::string&) override {}
  void HideAnim(const std::string&) override {}
  void WaitAnim(const std::string&) override {}
  void CountTotal(const std::string&) override {}
  void BonusMouseEnter(bool tutor) override { Note("BonusMouseEnter " + Num(tutor)); }
  void BonusMouseLeave() override { Note("BonusMouseLeave"); }
};

class FakeChapterMap : public Fake, public game::MapApi {
 public:
  void Show() override {}
  void Close() override {
    Note("Close");
    // Clears the flag as well as noting the call, so the services find the map closed afterwards.
    if (auto* i = R().modules().Get<game::common_impl>("common_impl")) i->is_in_map = 0;
  }
};

class TutorialFlowTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The fakes are registered before Enter boots the game, so that loading finds them under the
    // names of the real modules.
    RegisterFake<FakeToasts>(rt.modules(), "assets/interface/int_achiev", "int_achiev");
    RegisterFake<FakeCounter>(rt.modules(), "assets/interface/int_bonus", "int_bonus");
    RegisterFake<FakeInventory>(rt.modules(), "assets/shared/interface/int_inventory", "int_inventory");
    RegisterFake<FakeChapterMap>(rt.modules(), "tests/fake/int_map", "int_map");
    setup.progress = {"tutor_enable", "opn_maptutor"};
    // Steps 1 to 29 reach to the end of the fourth chapter's range, the highest step these tests
    // ask about.
    for (int n = 1; n <= 29; ++n) setup.progress.push_back("tutor_" + std::to_string(n));
    // This runs later, during the load, so it looks the modules up at that time and captures no
    // pointers to them.
    setup.before_load = [this](game::common&) {
      auto* ui = rt.modules().Get<game::interface>("interface");
      auto* gi = rt.modules().Get<game::interface_impl>("interface_impl");
      ui->WidgetAdd(game::InterfaceWidget_Inventory, 2);
      ui->WidgetAdd(game::InterfaceWidget_BtnMap, 20);
      ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
      rt.scene().Create("int_achiev", rt::Scene::kInterface);
      gi->AchievAdd();
      gi->BonusAdd();
      for (int i = 1; i <= 3; ++i) {
        rt.scene().Create("spr_int_achiev_" + std::to_string(i), "int_achiev", rt::Kind::Sprite);
        // -183 is a panel's place when it is put away; tests move a panel from there to make it
        // count as out.
        rt.O("spr_int_achiev_" + std::to_string(i)).SetX(-183);
        rt.scene().Create("txt_int_achiev_" + std::to_string(i), "int_achiev", rt::Kind::Text);
      }
    };
  }
  void Enter(const std::string& level = "level1", int mode = 0) {
    // The first call boots the game and makes a profile; later calls reload the save, which lets a
    // loop enter again for every case with its steps unanswered.
    if (!game::CurrentCommon(rt)) {
      Boot();
      NewProfileWithSave();
    } else {
      // A case entered again starts from the save, not from what the case before left in memory
      // (the level switch would carry that over).
      rt.profiles().LoadCurrent();
    }
    EnterChapter(level);
    rt.Settle(2);
    State()["gamemode"] = mode;
    // Looked up on every entry, so the pointers belong to the modules of the current load.
    toasts = rt.modules().Get<FakeToasts>("int_achiev");
    counter = rt.modules().Get<FakeCounter>("int_bonus");
    ASSERT_TRUE(toasts && counter);
    // Throws away the calls made while loading, so that the next read starts with what the test
    // itself causes.
    Calls();
  }
  void Show(const std::string& step, double x = 512, double y = 384, const std::vector<TutorialArrow>& arrows = {}) {
    rt.Call([&] { Cmn().TutorialShow(step, 0, x, y, arrows); });
  }
  // Presses a bubble button once the bubble is fully shown.
  void Answer(const char* button) {
    rt.Advance(0.5);
    // A failed ASSERT here ends this helper but not the test that called it.
    ASSERT_EQ(rt.input().Press(button).result, rt::Delivery::Delivered) << button;
  }
  void Click(const std::string& id) {
    // Answers the current step from code: no button is pressed and no time passes, so it works
    // before the bubble is shown.
    rt.Call([&] { Impl().Tutorial_Click(id); });
  }
  bool Done(int n) { return Cmn().IsEventDone("tutor_" + std::to_string(n)); }
  std::string Shown() {
    // Gives a closing bubble and its successor time to settle. Asking therefore moves the clock,
    // so checks of a momentary state must come before it.
    rt.Advance(0.5);
    return rt.O("int_tutorial").Visible() ? rt.O("txt_int_tutorial").StringId() : "";
  }
  rt::Vec2 BubbleAt() { return rt.O("int_tutorial_impl").Pos(); }
  // Arrow n points at angle a from (x, y) relative to the bubble: it bobs up to 20 along its angle.
  ::testing::AssertionResult ArrowAt(int n, double x, double y, double a) {
    const std::string arrow = "spr_int_tutorial_arrow_" + std::to_string(n);
    if (!rt.scene().Exists(arrow)) return ::testing::AssertionFailure() << "no " << arrow;
    if (rt.O(arrow).Parent() != "int_tutorial_impl") return ::testing::AssertionFailure() << "not on the bubble";
    const rt::Vec2 p = rt.O(arrow).Pos();
    const double dx = p.x - x, dy = p.y - y;
    // Splits the offset into a part along the arrow's direction (sin a, cos a) and one across it.
    // For a = -1.57 the direction is nearly (-1, 0), so an arrow expected at x 320 and found at
    // 310 is 10 along and about 0 across. Bobbing may change the first part and never the second.
    const double along = dx * std::sin(a) + dy * std::cos(a), across = dx * std::cos(a) - dy * std::sin(a);
    if (std::abs(rt.O(arrow).Angle() - a) > 1e-9 || along < -1e-6 || along > 20 + 1e-6 || std::abs(across) > 1e-6)
      return ::testing::AssertionFailure() << arrow << " at " << p.x << "," << p.y << " angle " << rt.O(arrow).Angle();
    return ::testing::AssertionSuccess();
  }
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    // Reading consumes the new trace lines, including those without the "fake " prefix, so a
    // second call returns just what came after the first.
    for (const auto& line : rt.trace().TakeNew())
      if (line.rfind("fake ", 0) == 0) out.push_back(line.substr(5));
    return out;
  }
  std::vector<std::string> CallsOf(const std::string& module) {
    std::vector<std::string> out;
    // Reads through Calls(), so calls of other modules are lost too. To check two modules after
    // one action, read Calls() once and search the result.
    for (const auto& c : Calls())
      if (c.rfind(module + " ", 0) == 0) out.push_back(c.substr(module.size() + 1));
    return out;
  }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }

  FakeToasts* toasts = nullptr;
  FakeCounter* counter = nullptr;
};

TEST_F(TutorialFlowTest, AStepShowsOnceWithItsButtonsArrowsAndHighlightThenChains) {
  Enter();
  // The highlight is found by name, "obj_tutorial_" plus the step. The step turns its input on and
  // the answer turns it off.
  rt.scene().Create("obj_tutorial_tutor_6", "rm_a");
  Show("tutor_6", 512, 450, {{0, 120, 3.14}});
  EXPECT_EQ(Impl().tutorial.current, "tutor_6");
  EXPECT_TRUE(rt.O("obj_tutorial_tutor_6").Input());
  EXPECT_EQ(rt.O("txt_int_tutorial").StringId(), "str_tutor_6");
  EXPECT_EQ(BubbleAt(), (rt::Vec2{512, 450}));
  EXPECT_TRUE(ArrowAt(1, 0, 120, 3.14));
  // Always the blocking form.
  EXPECT_TRUE(rt.O(game::int_tutorial::kBlocker).Input());
  EXPECT_EQ(rt.O("txt_int_tutorial_buttons_left").StringId(), "str_int_tutorial_ok");
  EXPECT_EQ(rt.O("txt_int_tutorial_buttons_right").StringId(), "str_int_tutorial_skip");
  EXPECT_DOUBLE_EQ(rt.O("spr_int_tutorial_buttons_left_text").Scale().x, 0.5);
  EXPECT_DOUBLE_EQ(rt.O(kLeft).X(), -137);
  EXPECT_DOUBLE_EQ(rt.O(kRight).X(), 137);
  EXPECT_FALSE(rt.O(kCenter).Visible() || rt.O(kCenter).Active() || rt.O(kCenter).Input());

  Answer(kLeft);
  EXPECT_TRUE(Done(6));
  EXPECT_FALSE(rt.O("obj_tutorial_tutor_6").Input());
  EXPECT_EQ(Shown(), "str_tutor_7");
  // The chained step brings its own place and arrow and keeps nothing of the 512, 450 given to
  // step 6.
  EXPECT_EQ(BubbleAt(), (rt::Vec2{600, 384}));
  EXPECT_TRUE(ArrowAt(1, 240, 140, -2.6));
  Answer(kLeft);
  EXPECT_TRUE(Done(7));
  EXPECT_EQ(Shown(), "");

  // A done step never shows again.
  Show("tutor_6");
  EXPECT_EQ(Shown(), "");
  // A refused step does not become the current one, so the name stays at the last step shown.
  EXPECT_EQ(Impl().tutorial.current, "tutor_7");
}

TEST_F(TutorialFlowTest, OkOnStepSixEndsWhenStepSevenIsDone) {
  Enter();
  // With step 7 done beforehand the chain has nowhere to go, and the current step remains 6.
  Cmn().SetEventDone("tutor_7");
  Show("tutor_6");
  Answer(kLeft);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Impl().tutorial.current, "tutor_6");
}

TEST_F(TutorialFlowTest, OnlyCasualAndTutorialCustomModesTeach) {
  struct Case {
    int mode, custom_tutorial;
    // The custom flag counts in mode 3 alone: modes 1 and 2 have it set and still show nothing,
    // while mode 0 shows without it.
    bool shows;
  } cases[] = {{0, 0, true}, {1, 1, false}, {2, 1, false}, {3, 0, false}, {3, 1, true}};
  Enter();
  int step = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    State()["gamemode"] = k.mode;
    State()["custom_gamemode"]["tutorial"] = k.custom_tutorial;
    Show("tutor_" + std::to_string(step));
    EXPECT_EQ(Shown(), k.shows ? "str_tutor_" + std::to_string(step) : "");
    // A mode that does not teach marks the step done without showing it; a shown step stays open
    // until it is answered.
    EXPECT_EQ(Done(step), !k.shows);
    if (k.shows) Answer(kLeft);
    // Every case takes a fresh step, because one done in an earlier case would not show whatever
    // the mode.
    ++step;
  }
}

TEST_F(TutorialFlowTest, SkipMarksTheWholeChapterRange) {
  struct Case {
    const char* level;
    // Skip covers the chapter's whole range and not just the steps ahead: skipping at 3 also marks
    // 1 and 2, and skipping at 28 also marks 27.
    int step, first, last;
  } cases[] = {{"level1", 3, 1, 18}, {"level2", 19, 19, 23}, {"level3", 24, 24, 26}, {"level4", 28, 27, 29}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    Enter(k.level);
    ASSERT_FALSE(State()["lvl1_tutor_skip"].get<bool>());
    Show("tutor_" + std::to_string(k.step));
    Answer(kRight);
    // Going through all 29 steps also catches a range that runs over into a neighbouring chapter.
    for (int n = 1; n <= 29; ++n) EXPECT_EQ(Done(n), n >= k.first && n <= k.last) << n;
    EXPECT_TRUE(State()["lvl1_tutor_skip"].get<bool>());
    EXPECT_EQ(Shown(), "");
  }
}

TEST_F(TutorialFlowTest, OpeningQuestionKeepsItsThreeAnswers) {
  Enter();
  Show("tutor_enable");
  EXPECT_EQ(rt.O("txt_int_tutorial_buttons_left").StringId(), "str_int_tutorial_yes");
  EXPECT_TRUE(rt.O(kCenter).Visible());
  Answer(kLeft);  // "yes"
  EXPECT_TRUE(Cmn().IsEventDone("tutor_enable"));
  EXPECT_EQ(Shown(), "str_tutor_2");
  EXPECT_EQ(BubbleAt(), (rt::Vec2{300, 160}));
  EXPECT_TRUE(ArrowAt(1, 120, 200, -2.42));
  // The labels were "yes" a moment ago; the step that follows must put the ordinary ones back.
  EXPECT_EQ(rt.O("txt_int_tutorial_buttons_left").StringId(), "str_int_tutorial_ok");

  // A new level: the bubble has its own buttons again; "some" keeps the steps that still teach.
  Enter();
  Show("tutor_enable");
  Answer(kCenter);
  const std::vector<int> kept = {1, 6, 11, 14, 15, 17, 18};
  // A step must be done exactly when it is not in the kept list: 6 stays open, 7 is marked.
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(Done(n), std::find(kept.begin(), kept.end(), n) == kept.end()) << n;
  // Unlike skip, this answer leaves the flag off, since some steps are still to be shown.
  EXPECT_FALSE(State()["lvl1_tutor_skip"].get<bool>());
  EXPECT_EQ(Shown(), "");
}

TEST_F(TutorialFlowTest, StepThirteenLeadsToTwelveBesideItsHighlights) {
  struct Case {
    bool wide;
    // Expected x of the two highlight areas and of the bubble, which differ between the normal and
    // the wide screen.
    double area, area_1, bubble_x;
  } cases[] = {{false, -512, 956, 512}, {true, -700, 1127, 700}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.wide);
    Enter();
    // Set after entering and before the step shows, so the positions have to be worked out when
    // step 12 appears.
    rt.display().widescreen = k.wide;
    for (const char* n : {"obj_tutorial_tutor_12", "obj_tutorial_tutor_12_1"})
      if (!rt.scene().Exists(n)) rt.scene().Create(n, "rm_a");
    Show("tutor_13");
    Answer(kLeft);
    EXPECT_EQ(Shown(), "str_tutor_12");
    EXPECT_EQ(BubbleAt(), (rt::Vec2{k.bubble_x, 431}));
    EXPECT_TRUE(ArrowAt(1, 320, 0, -1.57));
    EXPECT_DOUBLE_EQ(rt.O("obj_tutorial_tutor_12").X(), k.area);
    EXPECT_DOUBLE_EQ(rt.O("obj_tutorial_tutor_12_1").X(), k.area_1);
  }
}

// The steps that opened the bar for themselves give the player's auto-hide choice back, once.
TEST_F(TutorialFlowTest, InventoryStepsRestoreTheAutoHideOnce) {
  Enter();
  State()["inventory_autohide"] = true;
  Show("tutor_4", 350, 400, {{320, 0, -1}, {380, 246, 3.14}});
  EXPECT_TRUE(ArrowAt(2, 380, 246, 3.14));
  rt.Advance(0.5);
  // Drops the calls made while the step opened, leaving those of the answer to be compared.
  Calls();
  // The car key used while the step shows answers it from code.
  Click("empty");
  // The auto-hide choice is given back before the bar is told to hide, and the comparison holds
  // that order.
  EXPECT_EQ(CallsOf("int_inventory"), (std::vector<std::string>{"SetAutohide 1 1", "Hide 0"}));
  EXPECT_TRUE(Done(4));
  EXPECT_EQ(Shown(), "");
  // A second use of the key finds the step answered.
  Click("empty");
  EXPECT_TRUE(CallsOf("int_inventory").empty());
}

// The back key presses "yes": on an ordinary step that is its left button, not the opening answer.
TEST_F(TutorialFlowTest, BackKeyOnAnOrdinaryStepAnswersOk) {
  Enter();
  Show("tutor_6");
  rt.Advance(0.5);
  // Despite its name, this call answers the step on screen.
  rt.Call([&] { rt.modules().Get<game::int_tutorial>("int_tutorial")->GetTutorialActive(); });
  EXPECT_TRUE(Done(6));
  EXPECT_FALSE(Done(2));
  EXPECT_EQ(Shown(), "str_tutor_7");
}

TEST_F(TutorialFlowTest, AnsweredStepIsNotAnsweredTwice) {
  Enter();
  // Step 14's answer sets this flag on its own account when it looks for an achievement tip. With
  // it set beforehand, the answer has just its counter call to make.
  State()["bonus_tutors_shown"]["ach"] = 1;
  Show("tutor_14");
  Answer(kLeft);
  EXPECT_EQ(CallsOf("int_bonus"), std::vector<std::string>{"BonusMouseLeave"});
  // Both ids are tried, as each is a separate way to answer from code, and neither may release the
  // counter again.
  Click("ok");
  Click("empty");
  EXPECT_TRUE(CallsOf("int_bonus").empty());
}

TEST_F(TutorialFlowTest, AStepAnsweredBeforeItsBubbleAppearsDoesNotAppear) {
  Enter();
  Show("tutor_3");
  rt.Advance(0.5);
  // Step 5 waits for step 3's bubble to close; code answers it first.
  Show("tutor_5");
  Click("empty");
  EXPECT_TRUE(Done(5));
  // An answer from code goes to the current step, which became 5 with the second Show, although 3
  // was the one on screen.
  EXPECT_FALSE(Done(3));
  EXPECT_EQ(Shown(), "");
}

TEST_F(TutorialFlowTest, MapClosesForAStep) {
  Enter();
  // Entering a chapter does not load this fake, so the test loads it and sets the flag itself to
  // stand on the open map.
  rt.modules().Load("tests/fake/int_map");
  Impl().is_in_map = 1;
  Calls();
  Show("tutor_10", 450, 384, {{-310, 220, 2.6}});
  EXPECT_EQ(CallsOf("int_map"), std::vector<std::string>{"Close"});
  EXPECT_EQ(Shown(), "str_tutor_10");
}

// The flower tip's answer brings on the achievement tip that waited for it.
TEST_F(TutorialFlowTest, FlowerTipHandsOnToTheAchievementTip) {
  struct Case {
    const char* name;
    bool busy[3];
    const char* titles[3];
    bool queued;
    std::string tip;  // "" for none
    // The tip stands beside the panel that shows the achievement: y 159 for panel 1 and 327 for
    // panel 2, which is 168 lower.
    double tip_y;
    // True when the achievement is still queued: panel 1 is sent away to make room, and the lock
    // holds input until the toast can appear.
    bool locks;
  } cases[] = {
      {"achievement on panel 2",
       {true, true, false},
       {"ce_col_3", "ce_ach_collector", ""},
       false,
       "str_tutor_11",
       327,
       false},
      {"achievement waiting", {true, false, false}, {"ce_col_3", "", ""}, true, "str_tutor_11", 159, true},
      {"no toasts", {false, false, false}, {"", "", ""}, false, "", 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Enter();
    for (int i = 0; i < 3; ++i) {
      toasts->busy[i] = k.busy[i];
      rt.O("txt_int_achiev_" + std::to_string(i + 1)).SetStringId(k.titles[i]);
    }
    toasts->stack_name.clear();
    if (k.queued) toasts->stack_name.push_back("collector");
    Show("tutor_14", 480, 340, {{320, 0, -1.57}});
    Answer(kLeft);
    EXPECT_TRUE(Done(14));
    EXPECT_EQ(State()["bonus_tutors_shown"]["ach"], 1);
    const std::vector<std::string> calls = Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "int_bonus BonusMouseLeave"), calls.end());
    // The second argument is 1 here, where the plain releases in the other tests pass 0, so the
    // whole string is compared.
    const bool made_room = std::find(calls.begin(), calls.end(), "int_achiev AchMouseLeave 1 1") != calls.end();
    EXPECT_EQ(made_room, k.locks);
    // Checked before Shown(), which would move the clock on while the lock is waiting to be
    // released.
    EXPECT_EQ(rt.O(game::interface_impl::kTopLock).Input(), k.locks);
    EXPECT_EQ(Shown(), k.tip);
    if (!k.tip.empty()) {
      EXPECT_EQ(BubbleAt(), (rt::Vec2{700, k.tip_y}));
      EXPECT_TRUE(ArrowAt(1, -320, 0, 1.57));
    }
    rt.Advance(2);
    EXPECT_FALSE(rt.O(game::interface_impl::kTopLock).Input());
  }
}

TEST_F(TutorialFlowTest, ToastStepsReleaseTheirPanels) {
  Enter();
  // Panel 2 stays free, and the expected calls show that it is then left alone.
  toasts->busy[0] = toasts->busy[2] = true;
  // Skip releases the busy panels.
  Show("tutor_15");
  Answer(kRight);
  EXPECT_EQ(CallsOf("int_achiev"), (std::vector<std::string>{"AchMouseLeave 1 0", "AchMouseLeave 3 0"}));

  // OK releases the panels that are out.
  Enter();
  rt.O("spr_int_achiev_1").SetX(183);
  // Any place away from -183 will do: at -100 the panel is part-way and is still released.
  rt.O("spr_int_achiev_3").SetX(-100);
  Show("tutor_11");
  Answer(kLeft);
  EXPECT_EQ(CallsOf("int_achiev"), (std::vector<std::string>{"AchMouseLeave 1 0", "AchMouseLeave 3 0"}));
  EXPECT_TRUE(Done(11));
  EXPECT_FALSE(Done(12));
}

TEST_F(TutorialFlowTest, ToastTipsLeadIntoTheirRooms) {
  struct Case {
    int step;
    // A member pointer lets the table name the method, which is then called on the current module
    // as (Impl().*k.click)().
    void (game::common_impl::*click)();
    const char* room;
  } cases[] = {{11, &game::common_impl::Tutorial11_Click, "GotoAchievements"},
               {15, &game::common_impl::Tutorial15_Click, "GotoCollectable"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    Enter();
    toasts->busy[1] = true;
    Show("tutor_" + std::to_string(k.step));
    rt.Advance(0.5);
    Calls();
    rt.Call([&] { (Impl().*k.click)(); });
    // The same flag is set for both rooms, the collectables as well as the achievements.
    EXPECT_TRUE(Impl().go_acievements);
    EXPECT_TRUE(Done(k.step));
    const std::vector<std::string> calls = CallsOf("int_achiev");
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(std::find(calls.begin(), calls.end(), k.room), calls.end());
    // The release has to be the last call, after the room has been asked for; panel 2 is the one
    // that was made busy.
    EXPECT_EQ(calls.back(), "AchMouseLeave 2 0");
    EXPECT_EQ(Shown(), "");
  }
}

// The map button's own step: once in chapter 1 of the story, after the courtyard's step.
TEST_F(TutorialFlowTest, MapButtonShowsItsStepOnce) {
  Enter();
  rt.Advance(1);
  rt.input().Press("obj_int_button_map");
  EXPECT_EQ(Shown(), "");
  // The press before step 10 must not use up the one showing, or the second press would bring
  // nothing.
  EXPECT_FALSE(Cmn().IsEventDone("opn_maptutor"));
  Cmn().SetEventDone("tutor_10");
  rt.input().Press("obj_int_button_map");
  // The press marks opn_maptutor at once, while step 16 itself is done when its bubble is
  // answered.
  EXPECT_TRUE(Cmn().IsEventDone("opn_maptutor"));
  EXPECT_EQ(Shown(), "str_tutor_16");
  Answer(kLeft);
  EXPECT_TRUE(Done(16));
}

}  // namespace
}  // namespace interface_test
