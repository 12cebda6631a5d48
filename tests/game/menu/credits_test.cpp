// The credits room: its layout, the scroll, the sketches and the music change, and where it leads
// from the main menu, from the options during play and after a story is won.
#include <gtest/gtest.h>

#include "game/interface/int_bonus.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/room.h"
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

using game::rm_credits;
constexpr const char* kFirstMusic = rm_credits::kFirstMusic;
constexpr const char* kSecondMusic = rm_credits::kSecondMusic;

// A chapter level module that carries the story's running mark, as every chapter's does.
class ProgressChapter : public core_test::TestChapter, public game::ChapterInProgress {
 public:
  bool Entry(const std::string& op, const std::vector<std::string>& args) override {
    in_progress = true;
    return TestChapter::Entry(op, args);
  }
};

class CreditsTest : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    game::Register<ProgressChapter>(rt.modules(), "assets/levels/level3/mod_level3", "level3");
  }
  rm_credits& Credits() { return *rt.modules().Get<rm_credits>("rm_credits"); }
  // Into the credits as the options dialog's credits button goes there.
  void FromOptions() {
    Call([&] { rt.modules().Get<game::common_impl>("common_impl")->DialogButtonCreditsMouseDown(); });
    Pass();
    ASSERT_EQ(Shown(), "rm_credits");
  }
  // Into the credits from the main menu's button.
  void FromMenu() {
    Call([&] { C().MenuCredits(); });
    Pass();
    ASSERT_EQ(Shown(), "rm_credits");
  }
  double Alpha(const std::string& name) { return O(name).Alpha(); }
};

TEST_F(CreditsTest, LinesAreLaidOutDownTheContainer) {
  EXPECT_DOUBLE_EQ(rm_credits::LineY(1), 72);
  EXPECT_DOUBLE_EQ(rm_credits::LineY(2), 144);
  EXPECT_DOUBLE_EQ(rm_credits::LineY(3), 180);
  EXPECT_DOUBLE_EQ(rm_credits::LineY(4), 252);
  EXPECT_DOUBLE_EQ(rm_credits::LineY(6), 360);
  EXPECT_DOUBLE_EQ(rm_credits::LineY(7), 716);
  EXPECT_DOUBLE_EQ(rm_credits::LineY(67) - rm_credits::LineY(66), 366);
  EXPECT_DOUBLE_EQ(rm_credits::LineY(184) - rm_credits::LineY(183), 72);

  ToMenu();
  FromMenu();
  for (int i : {1, 3, 7, 184}) {
    EXPECT_DOUBLE_EQ(O(rm_credits::Line(i)).X(), 504);
    EXPECT_DOUBLE_EQ(O(rm_credits::Line(i)).Y(), rm_credits::LineY(i));
    EXPECT_DOUBLE_EQ(O(rm_credits::Line(i)).Raw()->extra().font_size, i == 1 ? 24 : 21);
    EXPECT_EQ(O(rm_credits::Line(i)).Data("outline"), 2);
  }
  EXPECT_EQ(Credits().first_sketch_time, 34);
  EXPECT_EQ(Credits().next_sketch_time, 12);
  EXPECT_EQ(Credits().sketch_count, 10);
}

TEST_F(CreditsTest, ScrollSketchesAndMusicRunOnTheirTimesAndTheEndLeavesForTheMenu) {
  ToMenu();
  rt.sound().SetDuration(kFirstMusic, 300);
  rt.sound().SetDuration(kSecondMusic, 300);
  Call([&] { C().MenuCredits(); });
  rt.Advance(0.5);  // PreOpen: the scroll starts while the black screen is still up
  EXPECT_TRUE(rt.clock().IsAnimating(rm_credits::kTexts, rt::Prop::Y));
  EXPECT_DOUBLE_EQ(Alpha(rm_credits::kEmblem), 1);
  EXPECT_FALSE(O(rt::Scene::kInterface).Input());
  rt.Advance(0.5);  // Open
  EXPECT_TRUE(rt.sound().IsPlaying(kFirstMusic));
  EXPECT_NEAR(O(rm_credits::kTexts).Y(), 700 - 0.5 * 9873.0 / 230, 1e-6);
  EXPECT_DOUBLE_EQ(O(rm_credits::kLogo).Y(), 344) << "the logo holds until 6.3 s";

  // Sketch n starts 34 + 12 (n - 1) s after Open and is visible for 10 s.
  rt.Advance(34);
  EXPECT_NEAR(Alpha(rm_credits::Sketch(1)), 0, 1e-9);
  rt.Advance(1);
  EXPECT_NEAR(Alpha(rm_credits::Sketch(1)), 1, 1e-9);
  rt.Advance(9);
  EXPECT_NEAR(Alpha(rm_credits::Sketch(1)), 0, 1e-9);
  EXPECT_NEAR(Alpha(rm_credits::Sketch(2)), 0, 1e-9);
  rt.Advance(3);  // 47 s: sketch 2 started at 46 s
  EXPECT_GT(Alpha(rm_credits::Sketch(2)), 0.9);
  rt.Advance(132 - 47 - 0.01);
  EXPECT_TRUE(rt.sound().IsPlaying(kFirstMusic));
  EXPECT_FALSE(rt.sound().IsPlaying(kSecondMusic));
  rt.Advance(0.01);
  EXPECT_TRUE(rt.sound().IsPlaying(kSecondMusic));
  rt.Advance(143 - 132);  // sketch 10 started at 142 s
  EXPECT_GT(Alpha(rm_credits::Sketch(10)), 0.9);
  rt.Advance(152 - 143);
  EXPECT_NEAR(Alpha(rm_credits::Sketch(10)), 0, 1e-9);
  EXPECT_FALSE(O(rm_credits::kSketchTimer).Running()) << "ten sketches, no eleventh";

  // The logo's scroll ends 230 s after PreOpen (229.5 s after Open) and leaves for the main menu.
  const int levels = rt.LevelCount();
  rt.Advance(229.4 - 152);
  EXPECT_EQ(rt.LevelCount(), levels);
  rt.Advance(0.2);
  EXPECT_EQ(rt.LevelCount(), levels + 1);
  rt.Advance(1);
  EXPECT_EQ(Shown(), "rm_menu");
}

TEST_F(CreditsTest, SkippingLeavesOnceAndTheRoomsTimersStopWithIt) {
  ToChapter();
  FromOptions();
  EXPECT_EQ(C().GetPrevRoom(), "rm_b");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b") << "the credits are not recorded";
  rt.Advance(100);
  Call([&] { rt.input().Release(rm_credits::kSkip); });
  Call([&] { Credits().Exit(); });  // the back key right after: no second leave
  EXPECT_TRUE(Credits().leaving());
  Pass();
  EXPECT_EQ(Shown(), "rm_b");
  EXPECT_FALSE(rt.modules().Get<game::room>("room")->Busy());
  EXPECT_TRUE(O(rt::Scene::kInterface).Input());
  EXPECT_TRUE(O(rt::Scene::kInterface).Visible());
  EXPECT_FALSE(rt.sound().IsPlaying(kFirstMusic));
  EXPECT_FALSE(O(rm_credits::kMusicTimer).Running());
  EXPECT_FALSE(O(rm_credits::kSketchTimer).Running());
  EXPECT_FALSE(rt.clock().IsAnimating(rm_credits::kLogo, rt::Prop::Y));
  EXPECT_DOUBLE_EQ(O(rm_credits::kTexts).Y(), 700);
  EXPECT_DOUBLE_EQ(Alpha(rm_credits::kLogo), 0);
  // Past the scroll's end and the music change: nothing of the credits runs on.
  rt.Advance(200);
  EXPECT_EQ(Shown(), "rm_b");
  EXPECT_FALSE(rt.sound().IsPlaying(kSecondMusic));

  // Entering again starts from the beginning.
  FromOptions();
  EXPECT_FALSE(Credits().leaving());
  EXPECT_TRUE(O(rm_credits::kSketchTimer).Running());
  EXPECT_NEAR(O(rm_credits::kSketchTimer).Remaining(), 34, 1e-6);
}

// The flower counter, still out when the options lead into the credits, takes the player on to
// the achievements room; its exit gives the chapter back with the interface the credits hid.
TEST_F(CreditsTest, LeftForTheAchievementsTheCreditsGiveTheInterfaceBack) {
  ToChapter();
  FromOptions();
  Call([&] { rt.modules().Get<game::int_bonus>(game::int_bonus::kRoot)->GotoSecretroom(); });
  Pass();
  ASSERT_EQ(Shown(), "rm_achievements");
  Call([&] { rt.input().Release(game::rm_achievements::kExit); });
  Pass();
  EXPECT_EQ(Shown(), "rm_b");
  EXPECT_TRUE(O(rt::Scene::kInterface).Visible());
  EXPECT_TRUE(O(rt::Scene::kInterface).Input());
  for (const char* id : ChapterWidgets()) {
    const std::string root = Root(id);
    if (root.empty()) continue;
    EXPECT_TRUE(rt.scene().TakesInput(root)) << root;
  }
}

TEST_F(CreditsTest, AChapterReturnsToPlayUntilItsStoryIsWonAndOver) {
  struct Case {
    bool won;
    bool in_progress;
    bool back_to_room;
  };
  Boot();
  NewProfileWithSave();
  setup.before_load = [this](game::common&) {
    if (auto* m = dynamic_cast<game::GameModule*>(rt.modules().Load(rm_credits::kPath))) m->Init();
  };
  // The last case leaves the chapter for the menu level.
  for (const Case& k :
       {Case{false, false, true}, Case{false, true, true}, Case{true, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "won " << k.won << ", in progress " << k.in_progress);
    EnterChapter("level3");
    rt.Call([&] { C().GotoRoom("rm_c"); });
    Pass();
    auto* chapter = dynamic_cast<game::ChapterInProgress*>(rt.modules().Get("level3"));
    ASSERT_NE(chapter, nullptr);
    // The story's last step: won, no longer in progress, then the credits unrecorded.
    Std()["common"]["gamewin"] = k.won;
    chapter->in_progress = k.in_progress;
    Call([&] { C().GotoRoom("rm_credits", 0, true); });
    Pass();
    const int levels = rt.LevelCount();
    Call([&] { rt.input().Release(rm_credits::kSkip); });
    Pass();
    EXPECT_EQ(rt.LevelCount() == levels, k.back_to_room);
    EXPECT_EQ(Shown(), k.back_to_room ? "rm_c" : "rm_menu");
    EXPECT_EQ(C().Cmn_().is_inmenunow, !k.back_to_room);
  }
}

TEST_F(CreditsTest, FromTheMainMenuTheCreditsReloadTheMenuAndTheBackKeyLeavesToo) {
  ToMenu();
  FromMenu();
  const int levels = rt.LevelCount();
  Call([&] { rt.input().Enter("grm_credits_back"); });
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DOWN);
  rt.Advance(0.3);
  EXPECT_NEAR(Alpha(rm_credits::kBackFxClose), 1, 1e-9);
  EXPECT_NEAR(Alpha(rm_credits::kBackFocus), 0.5 * 0.3 / 1.5, 1e-6);
  Call([&] { rt.input().Leave("grm_credits_back"); });
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);

  // The back key of phones and tablets leaves by the room's own exit.
  auto* impl = rt.modules().Get<game::common_impl>("common_impl");
  Call([&] {
    impl->EnableAndroidBackButton(true);
    impl->AndroidBackPressed();
  });
  EXPECT_EQ(rt.LevelCount(), levels + 1);
  rt.Advance(1);
  EXPECT_EQ(Shown(), "rm_menu") << "the main menu, not the intro";
  EXPECT_TRUE(C().Cmn_().is_inmenunow);
}

TEST_F(CreditsTest, TheSkipControlStaysAtTheRightEdge) {
  ToMenu();
  FromMenu();
  EXPECT_DOUBLE_EQ(O(rm_credits::kSkip).X(), 1011);
  rt.display().widescreen = true;
  rt.SendPlatform(rt::msg::kScreenChange, {{"width", 1366}, {"height", 768}});
  EXPECT_DOUBLE_EQ(O(rm_credits::kSkip).X(), 1011 + 0.5 * (rt.display().app_w - 1024));
  // The hover of the skip control eases its focus in and out.
  Call([&] { rt.input().Enter(rm_credits::kSkip); });
  rt.Advance(0.25);
  EXPECT_NEAR(Alpha(rm_credits::kSkipFocus), 0.75, 1e-6);
  Call([&] { rt.input().Leave(rm_credits::kSkip); });
  rt.Advance(0.375 / 2);
  EXPECT_NEAR(Alpha(rm_credits::kSkipFocus), 0.75 * (1 - 0.25), 1e-6);

  // Other controls: "obj_x" lights "spr_x_focus" in 0.5 s.
  rt.scene().Create("obj_credits_link", "rm_credits");
  rt.scene().Create("spr_credits_link_focus", "obj_credits_link");
  O("spr_credits_link_focus").SetAlpha(0);
  Call([&] { Credits().MouseEnter({"obj_credits_link", {}, ""}); });
  rt.Advance(0.25);
  EXPECT_NEAR(Alpha("spr_credits_link_focus"), 0.5, 1e-6);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_HAND);
  Call([&] { Credits().MouseLeave({"obj_credits_link", {}, ""}); });
  rt.Advance(0.5);
  EXPECT_NEAR(Alpha("spr_credits_link_focus"), 0, 1e-6);
  EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
}

}  // namespace
}  // namespace rooms_test
