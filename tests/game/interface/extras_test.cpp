#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "game/interface/interface_impl.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

using game::interface_impl;

// Toasts with three panels: a name goes on the first free one and its title shows it.
class FakeAchiev : public FakeToastPanels {
 public:
  void CheckScreen() override { Note("CheckScreen"); }
  // Takes the front of stack_name, not the argument, which is merely noted; the caller must have
  // queued the name first. The note is made before the search, so a call is recorded even when all
  // three panels are busy, and the name then stays queued.
  void SetAchiev(const std::string& name) override {
    Note("SetAchiev " + name);
    for (int i = 0; i < 3; ++i) {
      if (busy[i] || stack_name.empty()) continue;
      busy[i] = true;
      const std::string head = stack_name.front();
      stack_name.erase(stack_name.begin());
      // Prefix test: ce_col_4 is already a text id and is kept, while collector becomes
      // ce_ach_collector.
      const bool coll = head.rfind("ce_col_", 0) == 0;
      R().O("txt_int_achiev_" + std::to_string(i + 1)).SetStringId(coll ? head : "ce_ach_" + head);
      return;
    }
  }
};

class FakePopupAchievements : public Fake, public game::PopupAchievementsApi {
 public:
  void Show() override { Note("Show " + Num(event_tmr_end.size())); }
  void HideAnim(const std::string& event) override { Note("HideAnim " + event); }
  bool IsAppearing() const override { return appearing; }
  // Set by a test to act out a show animation still running, when a hide has to be put off.
  bool appearing = false;
};

class FakeBonus : public Fake, public game::BonusApi {
 public:
  void CheckScreen() override { Note("CheckScreen"); }
  void ShowAnim(const std::string& e) override { Note("ShowAnim " + e); }
  void HideAnim(const std::string& e) override { Note("HideAnim " + e); }
  void WaitAnim(const std::string& e) override { Note("WaitAnim " + e); }
  void CountTotal(const std::string& e) override { Note("CountTotal " + e + " fly " + Num(fly)); }
  void BonusMouseEnter(bool tutor) override { Note("BonusMouseEnter " + Num(tutor)); }
  void BonusMouseLeave() override { Note("BonusMouseLeave"); }
};

class FakeGlobalTask : public Fake, public game::GlobalTaskApi {
 public:
  void CheckScreen() override { Note("CheckScreen"); }
  void ShowAnim(rt::Callback after) override { Note(std::string("ShowAnim ") + (after ? "fn" : "none")); }
  void HideAnim() override { Note("HideAnim"); }
};

class FakeSecretroom : public Fake, public game::SecretroomApi {
 public:
  void ShowAnim() override { Note("ShowAnim"); }
};

// Chapter 1 with the game's own heads-up widgets (as stand-ins) and a tutorial bubble.
class ExtrasTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterFake<FakeAchiev>(rt.modules(), "assets/interface/int_achiev", "int_achiev");
    RegisterFake<FakePopupAchievements>(rt.modules(), "assets/interface/int_popup_achievements",
                                        "int_popup_achievements");
    RegisterFake<FakeBonus>(rt.modules(), "assets/interface/int_bonus", "int_bonus");
    RegisterFake<FakeGlobalTask>(rt.modules(), "assets/interface/int_global_task", "int_global_task");
    RegisterFake<FakeSecretroom>(rt.modules(), "assets/interface/int_dialog_secretroom", "int_dialog_secretroom");
    RegisterFake<FakeTutorial>(rt.modules(), "assets/shared/interface/int_tutorial", "int_tutorial");
    setup.progress = {"tutor_11", "tutor_14", "tutor_15"};
    setup.before_load = [this](game::common&) {
      auto* impl = rt.modules().Get<interface_impl>("interface_impl");
      auto* ui = rt.modules().Get<game::interface>("interface");
      for (const char* n : {"int_achiev", "int_bonus"}) rt.scene().Create(n, rt::Scene::kInterface);
      ui->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
      impl->GlobalTaskAdd();
      impl->AchievAdd();
      impl->PopupAchievementAdd();
      impl->BonusAdd();
      for (int i = 1; i <= 3; ++i)
        rt.scene().Create("txt_int_achiev_" + std::to_string(i), "int_achiev", rt::Kind::Text);
      rt.scene().Create(interface_impl::kPopupAchievementsTimer, game::InterfaceWidget_Top_Name, rt::Kind::Timer);
      for (int i = 1; i <= 150; ++i) rt.scene().Create("spr_bonus_" + std::to_string(i), "rm_a");
    };
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    gi = rt.modules().Get<interface_impl>("interface_impl");
    toasts = rt.modules().Get<FakeAchiev>("int_achiev");
    bonus = rt.modules().Get<FakeBonus>("int_bonus");
    ASSERT_TRUE(gi && toasts && bonus);
    Calls();
  }
  // Drains the trace: lines without the fake prefix are dropped too, and a second call in a row
  // returns an empty list.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& line : rt.trace().TakeNew())
      if (line.rfind("fake ", 0) == 0) out.push_back(line.substr(5));
    return out;
  }
  // Calls of one stand-in only, without its name.
  std::vector<std::string> CallsOf(const std::vector<std::string>& calls, const std::string& module) {
    std::vector<std::string> out;
    // The space after the module name keeps one name from matching a longer one that begins the
    // same way. For int_bonus, the note "int_bonus CheckScreen" yields CheckScreen.
    for (const auto& c : calls)
      if (c.rfind(module + " ", 0) == 0) out.push_back(c.substr(module.size() + 1));
    return out;
  }
  bool Blocked() { return rt.O(interface_impl::kTopLock).Input(); }
  rt::Value& Achiev(const std::string& id) { return State()["achiev"][id]; }
  size_t Reports() { return rt.device().analytics.size(); }

  interface_impl* gi = nullptr;
  FakeAchiev* toasts = nullptr;
  FakeBonus* bonus = nullptr;
};

TEST_F(ExtrasTest, AddsPlaceTheWidgetsForTheScreen) {
  // Made during the chapter's start: the banner, the toasts and the counter placed themselves.
  rt.Call([this] { rt.bus().Send(rt::msg::kScreenMode, {{"togglefullscreen", true}, {"togglewidescreen", false}}); });
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_global_task CheckScreen", "int_achiev CheckScreen",
                                               "int_bonus CheckScreen"}));
}

TEST_F(ExtrasTest, AchievementToastOnlyAtItsGoal) {
  State()["gamemode"] = 1;  // no tips
  Achiev("collector") = {0, 0, 3};
  std::vector<std::string> toasted;
  // The first number is the count and the third the goal of 3: the toast comes at exactly 3 and
  // not again at 4, while a report goes out at all four steps.
  for (int count = 1; count <= 4; ++count) {
    Achiev("collector")[0] = count;
    gi->ShowAchiev("collector");
    for (const auto& c : CallsOf(Calls(), "int_achiev")) toasted.push_back(Num(count) + " " + c);
  }
  EXPECT_EQ(toasted, std::vector<std::string>{"3 SetAchiev collector"});
  EXPECT_EQ(rt.device().analytics.size(), 4u);
  EXPECT_EQ(rt.device().analytics.back().code, 8);
  gi->ShowAchiev("ce_col_4");
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_achiev SetAchiev ce_col_4"});
}

TEST_F(ExtrasTest, CollectableTipWithoutAPanelBringsItInOnPanelOne) {
  State()["gamemode"] = 0;
  toasts->busy[0] = toasts->busy[1] = toasts->busy[2] = true;
  for (int i = 1; i <= 3; ++i) rt.O("txt_int_achiev_" + std::to_string(i)).SetStringId("ce_ach_x");
  // With all panels busy the new name stays at the front of the queue and no title shows it, so
  // the tip has no panel of its own to point at and panel one is used.
  toasts->stack_name = {"one_ho_without_hint"};
  gi->ShowAchiev("ce_col_2");
  EXPECT_EQ(toasts->stack_name, (std::vector<std::string>{"ce_col_2", "one_ho_without_hint"}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "int_achiev SetAchiev ce_col_2",
                         "int_tutorial Show str_tutor_15 1 700,159 [{\"ang\":1.57,\"pos_x\":-320.0,\"pos_y\":0.0}]",
                         "int_achiev AchMouseLeave 1 1", "int_achiev AchMouseEnterSet 1"}));
  EXPECT_EQ(State()["bonus_tutors_shown"]["coll"], 1);
  EXPECT_EQ(rt.O("obj_tutorial_tutor_15").Exists(), false);  // the tip objects are the tutorial's
  EXPECT_TRUE(Blocked());
  // Input stays blocked for 2 s: still at 1.9 s, free at 2.0 s.
  rt.Advance(1.9);
  EXPECT_TRUE(Blocked());
  rt.Advance(0.1);
  EXPECT_FALSE(Blocked());
  // Once per profile.
  gi->ShowAchiev("ce_col_3");
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_achiev SetAchiev ce_col_3"});
}

TEST_F(ExtrasTest, AchievementTipHoldsItsPanelOut) {
  State()["gamemode"] = 3;
  State()["custom_gamemode"]["tutorial"] = 1;
  toasts->busy[0] = true;
  rt.O("txt_int_achiev_1").SetStringId("ce_col_1");
  Achiev("collector") = {1, 0, 1};
  gi->ShowAchiev("collector");
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "int_achiev SetAchiev collector", "int_achiev AchMouseEnter 2 1",
                         "int_tutorial Show str_tutor_11 1 700,327 [{\"ang\":1.57,\"pos_x\":-320.0,\"pos_y\":0.0}]"}));
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(State()["bonus_tutors_shown"]["ach"], 1);
}

TEST_F(ExtrasTest, NoTipsOutsideCasualAndTutorialCustomModes) {
  struct Mode {
    int mode, tutorial;
  };
  // Modes 1 and 2 give no tip even with the custom tutorial switch on; mode 3 obeys the switch,
  // which is off here. The shown marks stay 0, so a tip held back by the mode is not used up.
  for (const Mode m : {Mode{1, 1}, Mode{2, 1}, Mode{3, 0}}) {
    State()["gamemode"] = m.mode;
    State()["custom_gamemode"]["tutorial"] = m.tutorial;
    gi->ShowAchiev("ce_col_1");
    Achiev("collector") = {1, 0, 1};
    gi->ShowAchiev("collector");
    EXPECT_TRUE(CallsOf(Calls(), "int_tutorial").empty()) << m.mode;
    EXPECT_EQ(State()["bonus_tutors_shown"], rt::Value({{"bonus", 0}, {"ach", 0}, {"coll", 0}}));
    EXPECT_FALSE(Blocked());
  }
}

TEST_F(ExtrasTest, AchievementTipWaitsWhileTheFlowerTipIsShown) {
  State()["gamemode"] = 0;
  rt.modules().Get<game::common_impl>("common_impl")->tutorial.current = "tutor_14";
  Achiev("collector") = {1, 0, 1};
  gi->ShowAchiev("collector");
  // The toast goes out but the tip does not, and its mark stays 0. That is why the next
  // achievement, below, still gets the tip once the current one is no longer tutor_14.
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_achiev SetAchiev collector"});
  EXPECT_EQ(State()["bonus_tutors_shown"]["ach"], 0);
  rt.modules().Get<game::common_impl>("common_impl")->tutorial.current = "tutor_5";
  Achiev("one_ho_without_hint") = {1, 0, 1};
  gi->ShowAchiev("one_ho_without_hint");
  EXPECT_EQ(CallsOf(Calls(), "int_tutorial").size(), 1u);
}

TEST_F(ExtrasTest, ANameWithoutAToastGetsNoTip) {
  State()["gamemode"] = 0;
  Achiev("collector") = {1, 0, 3};
  gi->ShowAchiev("collector");
  EXPECT_EQ(Calls(), std::vector<std::string>{});
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(State()["bonus_tutors_shown"]["ach"], 0);
}

TEST_F(ExtrasTest, FinishedStaySlidesItsPanelBack) {
  toasts->close_id = 2;
  gi->HideAchiev();
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_achiev HideAnim show 2"});
}

TEST_F(ExtrasTest, MultiLineTooltipDelayAndSingleHide) {
  auto* tip = rt.modules().Get<FakePopupAchievements>("int_popup_achievements");
  gi->PopupAchievementShow({{"str_a", "str_b"}, {"str_c", ""}});
  // Nothing has appeared by 0.3 s, and hiding then cancels the pending show: the next second
  // brings no Show. The hide is still passed on, but a second hide in a row is not.
  rt.Advance(0.3);
  gi->PopupAchievementHide();
  rt.Advance(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_popup_achievements HideAnim hide"});
  gi->PopupAchievementHide();
  EXPECT_EQ(Calls(), std::vector<std::string>{});

  gi->PopupAchievementShow({{"str_a", ""}});
  rt.Advance(0.35);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_popup_achievements Show 1"});
  // During the appearance the hide waits for its end instead of being lost.
  tip->appearing = true;
  gi->PopupAchievementHide();
  EXPECT_TRUE(tip->hide_after_show);
  EXPECT_EQ(Calls(), std::vector<std::string>{});
  // A new request must clear the postponed hide, or the fresh tooltip would still carry the order
  // to close after appearing.
  gi->PopupAchievementShow({{"str_a", ""}});
  EXPECT_FALSE(tip->hide_after_show);
}

TEST_F(ExtrasTest, FirstFlowerRollsInWithItsTipAndAchievement) {
  State()["gamemode"] = 0;
  // Flower numbers start at 1 and the saved list at 0, so flower 3 sets bonus[2]. The total rises
  // at once, while bonus_count_current is still 0 with the flower in the air.
  gi->GetBonus(3, 1);
  const auto calls = Calls();
  EXPECT_EQ(CallsOf(calls, "int_bonus"), (std::vector<std::string>{"ShowAnim hide", "BonusMouseEnter 1"}));
  EXPECT_EQ(CallsOf(calls, "int_tutorial"),
            std::vector<std::string>{"Show str_tutor_14 1 480,340 [{\"ang\":-1.57,\"pos_x\":320.0,\"pos_y\":0.0}]"});
  EXPECT_EQ(CallsOf(calls, "int_achiev"),
            (std::vector<std::string>{"SetAchiev collect_1_flower", "AchMouseEnter 1 1"}));
  EXPECT_EQ(Achiev("collect_1_flower")[0], 1);
  EXPECT_EQ(State()["bonus"][2], 1);
  EXPECT_EQ(State()["bonus_count"], 1);
  EXPECT_EQ(State()["bonus_count_counter"], 1);
  EXPECT_EQ(State()["bonus_count_current"], 0);
  EXPECT_EQ(State()["show_bonus"], 1);
  EXPECT_EQ(State()["bonus_tutors_shown"]["bonus"], 1);
  // The flower flies to the counter and lands after 2 s.
  EXPECT_EQ(rt.O("spr_bonus_3").Parent(), "int_bonus");
  EXPECT_FALSE(rt.O("spr_bonus_3").Input());
  rt.Advance(2);
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_bonus CountTotal increase fly -1"});
  rt.Advance(0.7);
  EXPECT_FALSE(rt.scene().Exists("spr_bonus_3"));
  EXPECT_FALSE(rt.scene().Exists("fx_spr_bonus_3"));
}

TEST_F(ExtrasTest, SecondFlowerInFlightIsRolledWithTheFirst) {
  State()["gamemode"] = 1;
  gi->GetBonus(1, 1);
  // Half a second into the first flight of 2 s, so both flowers are in the air. The counter has
  // already been called out, and the second pick leads to WaitAnim instead of another ShowAnim.
  rt.Advance(0.5);
  gi->GetBonus(2, 1);
  EXPECT_EQ(State()["bonus_count_counter"], 2);  // the first landing rolls both steps
  EXPECT_EQ(CallsOf(Calls(), "int_bonus"), (std::vector<std::string>{"ShowAnim hide", "WaitAnim increase"}));
  // A third pick while one is already flying leaves the target to the landings.
  gi->GetBonus(4, 1);
  EXPECT_EQ(State()["bonus_count_counter"], 2);
}

TEST_F(ExtrasTest, FlowerAchievementsCountOnceEach) {
  State()["gamemode"] = 1;
  std::vector<std::string> counted;
  // Picks one flower that adds count to the total and stores each toast as total:name. Calls()
  // runs inside, so the notes of one pick cannot be credited to the next.
  auto pick = [&](int num, int count) {
    gi->GetBonus(num, count);
    for (const auto& c : CallsOf(Calls(), "int_achiev"))
      if (c.rfind("SetAchiev ", 0) == 0)
        counted.push_back(Num(State()["bonus_count_total"].get<int>()) + ":" + c.substr(10));
  };
  pick(1, 1);
  pick(2, 2);
  pick(3, 2);  // 3 to 5
  // The first three picks bring the total to 1, 3 and 5; these 147 single ones take it to 152,
  // past the last goal, so a repeated toast would show.
  for (int n = 4; n <= 150; ++n) pick(n, 1);
  EXPECT_EQ(counted,
            (std::vector<std::string>{"1:collect_1_flower", "5:collect_5_flowers", "15:collect_15_flowers",
                                      "30:collect_30_flowers", "100:collect_100_flowers", "150:collect_200_flowers"}));
}

TEST_F(ExtrasTest, CollectedFlowersAndCounterDigits) {
  State()["bonus"][0] = 1;
  State()["bonus"][6] = 1;
  gi->RemoveFlowersTotal();
  EXPECT_FALSE(rt.scene().Exists("spr_bonus_1"));
  EXPECT_FALSE(rt.scene().Exists("spr_bonus_7"));
  EXPECT_TRUE(rt.scene().Exists("spr_bonus_2"));

  for (int d = 1; d <= 3; ++d)
    for (const std::string s : {"", "_1"})
      rt.scene().Create("spr_int_bonus_count_" + std::to_string(d) + s, "int_bonus");
  State()["bonus_count"] = 105;
  gi->SetBonus();
  // Each digit moves its strip by 50: 105 gives 1 x 50, 0 x 50 and 5 x 50, hundreds first. The
  // second strip lies ten digits, 10 x 50 = 500, further on.
  const double want[] = {-50, 0, -250};
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(rt.O("spr_int_bonus_count_" + std::to_string(d)).Y(), want[d - 1]);
    EXPECT_EQ(rt.O("spr_int_bonus_count_" + std::to_string(d) + "_1").Y(), want[d - 1] - 500);
  }
  // 106 is more than the 105 held, so nothing is spent; the 5 below comes off both the total and
  // the counter's target.
  gi->SpendBonus(106);
  EXPECT_EQ(State()["bonus_count"], 105);
  gi->SpendBonus(5);
  EXPECT_EQ(State()["bonus_count"], 100);
  EXPECT_EQ(State()["bonus_count_counter"], 100);
}

TEST_F(ExtrasTest, GlobalTaskAndResultWindowForward) {
  gi->SetCurrentGlobalTask(4);
  EXPECT_EQ(State()["global_task_first"], 4);
  gi->ShowGlobalTask();
  gi->HideGlobalTask();
  gi->ShowStarsWindow();  // not added in a chapter
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int_global_task ShowAnim none", "int_global_task HideAnim"}));
}

TEST_F(ExtrasTest, WideScreenTipsStandBesideTheirPanels) {
  // A wide screen, whose left margin holds the tip's area.
  rt.display().SetScreen(1366, 768);
  rt.display().widescreen = true;
  rt.scene().Create("obj_tutorial_tutor_11", rt::Scene::kInterface);
  rt.scene().Create("obj_tutorial_tutor_11_1", rt::Scene::kInterface);
  rt.O("obj_tutorial_tutor_11_1").SetInputRect({-10, -10, 20, 20});
  State()["gamemode"] = 0;
  // Called directly with panel 2 and tip 11, so no toast note comes first. The tip object lands at
  // the negative of the point it is shown at, 512,327.
  gi->ShowAchieveTutor(2, 11);
  EXPECT_EQ(rt.O("obj_tutorial_tutor_11").Pos(), (rt::Vec2{-512, -327}));
  EXPECT_EQ(rt.O("obj_tutorial_tutor_11_1").Pos(), (rt::Vec2{-80, 298}));
  EXPECT_EQ(Calls(), std::vector<std::string>{
                         "int_tutorial Show str_tutor_11 1 512,327 [{\"ang\":1.57,\"pos_x\":-320.0,\"pos_y\":0.0}]"});
  // Moving the pointer onto the tip's second object is passed on to panel 2, the panel the tip was
  // opened for. The last argument is 0 here and 1 when the tip itself brings the panel out.
  rt.input().Enter("obj_tutorial_tutor_11_1");
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_achiev AchMouseEnter 2 0"});

  gi->GetBonus(9, 1);
  EXPECT_EQ(CallsOf(Calls(), "int_tutorial"),
            std::vector<std::string>{"Show str_tutor_14 1 620,340 [{\"ang\":-1.57,\"pos_x\":320.0,\"pos_y\":0.0}]"});
}

}  // namespace
}  // namespace interface_test
