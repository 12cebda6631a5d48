/*
 * Runs the story dialog through its show, further lines and hide, and checks at which moment each
 * control starts or stops answering. Tell shows a picture with a text and passes functions that
 * write to the trace, and Told takes those lines back out. Three clocks matter: the fade of the
 * whole dialog, the shorter cross-fade of the text, and the delay before the skip button appears.
 * A further line touches only the text, so the delay and functions of the first show stay in force
 * until the dialog is hidden.
 */
#include <gtest/gtest.h>

#include "game/interface/int_dialog_story_impl.h"
#include "game/shared/interface/int_dialog_story.h"
#include "level_fixture.h"

namespace interface_test {
namespace {

using game::int_dialog_story;

class StoryTest : public MenuLevelTest {
 protected:
  void SetUp() override {
    MenuLevelTest::SetUp();
    ui->WidgetAdd(game::InterfaceWidget_DialogStory);
    dialog = rt.modules().Get<int_dialog_story>("int_dialog_story");
    ASSERT_NE(dialog, nullptr);
    for (const auto& line : rt.trace().TakeNew()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    for (const char* p : {"spr_story_sea", "spr_story_town"}) rt.scene().Create(p, rt::Scene::kLevel, rt::Kind::Sprite);
    rt.scene().Create("int_inventory", rt::Scene::kInterface);
  }
  // The delay counts from the end of the dialog's fade-in, not from the call.
  void Tell(const std::string& text, double delay = 0, const std::string& picture = "spr_story_sea") {
    ui->DialogStoryShow(
        picture, text, [this] { rt.trace().Line("told continue"); }, [this] { rt.trace().Line("told skip"); }, delay);
  }
  std::vector<std::string> Told() {
    std::vector<std::string> out;
    for (const auto& l : rt.trace().TakeNew())
      if (l.rfind("told ", 0) == 0) out.push_back(l.substr(5));
    return out;
  }
  bool Takes(const std::string& o) { return rt.scene().TakesInput(o); }
  std::string Text() { return O(int_dialog_story::kText).StringId(); }

  int_dialog_story* dialog = nullptr;
};

TEST_F(StoryTest, DelayedSkipAndTheContinueLabel) {
  Tell("str_story_1", 2);
  EXPECT_FALSE(O("int_inventory").Input());
  EXPECT_EQ(O("spr_story_sea").Parent(), "int_dialog_story");
  EXPECT_EQ(O("spr_story_sea").Z(), -1000);
  // Unlike the character dialog, this one makes no entry in the list of shown overlays.
  EXPECT_TRUE(ui->ShownList().empty());
  // The continue area answers from the start.
  rt.input().Press(int_dialog_story::kInput);
  EXPECT_EQ(Told(), std::vector<std::string>{"continue"});
  EXPECT_FALSE(O(int_dialog_story::kSkip).Visible());
  EXPECT_FALSE(Takes(int_dialog_story::kContinue));
  // The fade-in ends at 0.6, the delay of 2 at 2.6 and the button's own fade of 0.3 at 2.9; the
  // steps below stop 0.01 before or after these times.
  rt.Advance(0.61);
  EXPECT_TRUE(Takes(int_dialog_story::kContinue));
  rt.Advance(1.98);
  EXPECT_FALSE(O(int_dialog_story::kSkip).Visible());
  rt.Advance(0.02);  // 2.61
  EXPECT_TRUE(O(int_dialog_story::kSkip).Visible());
  // Visible comes before usable: the button takes no press until it has faded in.
  EXPECT_FALSE(Takes(int_dialog_story::kSkip));
  rt.Advance(0.28);
  EXPECT_FALSE(Takes(int_dialog_story::kSkip));
  rt.Advance(0.02);  // 2.91
  EXPECT_TRUE(Takes(int_dialog_story::kSkip));
  rt.input().Press(int_dialog_story::kSkip);
  EXPECT_EQ(Told(), std::vector<std::string>{"skip"});
}

TEST_F(StoryTest, WithoutDelayTheSkipAnswersOnceFadedIn) {
  // With delay 0 the button is there from the start and fades in with the dialog, so it answers at
  // 0.6.
  Tell("str_story_1");
  EXPECT_TRUE(O(int_dialog_story::kSkip).Visible());
  EXPECT_FALSE(Takes(int_dialog_story::kSkip));
  rt.Advance(0.61);
  EXPECT_TRUE(Takes(int_dialog_story::kSkip));
}

TEST_F(StoryTest, LinesCrossFadeTheTextOnly) {
  // Gives the text object a known value, so that the moment of the change can be seen.
  O(int_dialog_story::kText).SetStringId("str_old");
  Tell("str_story_1", 2);
  // A first show runs the text change too: the old text fades out while the dialog fades in.
  rt.Advance(0.14);
  EXPECT_EQ(Text(), "str_old");
  rt.Advance(0.02);
  EXPECT_EQ(Text(), "str_story_1");
  rt.Advance(1);
  // A further line: 0.15 s out, the text set at its end, 0.15 s in; functions and delay ignored.
  ui->DialogStoryShow("spr_story_sea", "str_story_2", {}, {}, 0);
  rt.Advance(0.14);
  EXPECT_EQ(Text(), "str_story_1");
  rt.Advance(0.02);
  EXPECT_EQ(Text(), "str_story_2");
  rt.Advance(0.15);
  EXPECT_NEAR(O(int_dialog_story::kText).Alpha(), 1, 1e-9);
  EXPECT_FALSE(O(int_dialog_story::kSkip).Visible());
  // The clock stands at 1.47 here and goes to 2.77, past the end of the delay at 2.6. The 0 passed
  // with the second line did not bring the button forward.
  rt.Advance(1.3);  // the pending delay still ends at 2.6
  EXPECT_TRUE(O(int_dialog_story::kSkip).Visible());
  // The second line came with empty functions, yet the continue function of the first still runs.
  rt.input().Press(int_dialog_story::kInput);
  EXPECT_EQ(Told(), std::vector<std::string>{"continue"});
}

TEST_F(StoryTest, HideEndsThePendingSkipAndLetsThePictureGo) {
  Tell("str_story_1", 2);
  rt.Advance(1);
  ui->DialogStoryHide();
  EXPECT_TRUE(O("int_inventory").Input());
  // The continue label stops answering at once, while the area behind it goes on until the fade
  // ends.
  EXPECT_FALSE(Takes(int_dialog_story::kContinue));
  rt.Advance(0.3);
  rt.input().Press(int_dialog_story::kInput);  // still answers until the end of the fade
  EXPECT_EQ(Told(), std::vector<std::string>{"continue"});
  rt.Advance(0.31);
  EXPECT_FALSE(O("int_dialog_story").Visible() || O("int_dialog_story").Active());
  EXPECT_EQ(O("spr_story_sea").Parent(), "");
  EXPECT_EQ(dialog->Picture(), "");
  // Runs well past 2.6, when the delay would have ended; a delay left running would bring the skip
  // button up on a hidden dialog.
  rt.Advance(5);
  EXPECT_FALSE(O(int_dialog_story::kSkip).Visible());
  dialog->Hide();  // nothing shown: ignored
  // The functions went with the hide, so direct clicks write nothing.
  dialog->SkipClick();
  dialog->ContinueClick();
  EXPECT_TRUE(Told().empty());
}

TEST_F(StoryTest, ShowDuringTheFadeOutStartsAfresh) {
  Tell("str_story_1");
  rt.Advance(0.6);
  dialog->Hide();
  rt.Advance(0.3);
  Tell("str_story_2", 0, "spr_story_town");
  // The old picture is let go as soon as the new show begins.
  EXPECT_EQ(O("spr_story_sea").Parent(), "");
  // Passes the time at which the overtaken fade-out would have ended, 0.3 from here, and the new
  // fade-in as well.
  rt.Advance(1);
  EXPECT_TRUE(O("int_dialog_story").Visible());
  EXPECT_EQ(O("spr_story_town").Parent(), "int_dialog_story");
  EXPECT_EQ(Text(), "str_story_2");
  EXPECT_TRUE(Takes(int_dialog_story::kSkip));
}

}  // namespace
}  // namespace interface_test
