#include <gtest/gtest.h>

#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/interface.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using game::int_dialog_ho;
using Phase = int_dialog_ho::Phase;

constexpr const char* kTake = "assets/levels/common/audio/aud_takeobject";
constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";

// A chapter whose start room is the hidden-object scene "ho_balcony", with the dialog at 260.
class DialogHoTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    game::Register<TestRoom>(rt.modules(), "assets/levels/level1/ho_balcony/mod_balcony", "ho_balcony");
    setup.rooms = {"ho_balcony", "rm_a"};
    setup.start_room = "ho_balcony";
    setup.before_load = [](game::common& c) {
      auto* ui = c.R().modules().Get<game::interface>("interface");
      ui->WidgetAdd(game::InterfaceWidget_DialogHo, 260);
      c.R().scene().Create("spr_balcony_win", "ho_balcony", rt::Kind::Sprite);
    };
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    rt.Advance(1);
    dialog = rt.modules().Get<int_dialog_ho>("int_dialog_ho");
    ASSERT_NE(dialog, nullptr);
    rt.bus().Subscribe(game::ev::Event_DialogHo_Hide,
                       [this](const std::string&, const rt::Value&) { sounds_at_event.push_back(Sounds()); });
  }
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& p : rt.sound().Active()) out.push_back(p.path);
    return out;
  }
  void ShowFully() {
    rt.Call([&] { Ui()->DialogHoShow(); });
    rt.Advance(0.6);
  }
  game::interface* Ui() { return rt.modules().Get<game::interface>("interface"); }
  bool Live(const std::string& control) { return rt.scene().TakesInput(control); }

  int_dialog_ho* dialog = nullptr;
  std::vector<std::vector<std::string>> sounds_at_event;
};

TEST_F(DialogHoTest, ShowsTheScenesWonItemAndGrows) {
  EXPECT_EQ(rt.O("int_dialog_ho").Z(), 260);
  rt.Call([&] { Ui()->DialogHoShow(); });
  EXPECT_EQ(dialog->WonItem(), "spr_balcony_win");
  EXPECT_EQ(rt.O("spr_balcony_win").Parent(), "obj_int_dialog_ho");
  EXPECT_EQ(rt.O("spr_balcony_win").Pos(), (rt::Vec2{0, 0}));
  EXPECT_EQ(dialog->GetPhase(), Phase::Growing);
  EXPECT_EQ(Ui()->ShownList(), std::vector<std::string>{"int_dialog_ho"});
  rt.Advance(0.3);
  EXPECT_NEAR(rt.O("int_dialog_ho_impl").Alpha(), 0, 1e-9);
  // Presses during the growth are not taken.
  EXPECT_FALSE(Live("obj_int_dialog_ho_button"));
  rt.input().Click("obj_int_dialog_ho_button");
  EXPECT_TRUE(sounds_at_event.empty());
  rt.Advance(0.3);
  EXPECT_EQ(dialog->GetPhase(), Phase::Shown);
  EXPECT_NEAR(rt.O("obj_int_dialog_ho_root").Scale().x, 1, 1e-9);
  EXPECT_TRUE(Live("obj_int_dialog_ho_button") && Live("obj_int_dialog_ho_get") && Live("obj_int_dialog_ho_exit"));
}

TEST_F(DialogHoTest, EachControlClosesOnceWithItsSounds) {
  struct Case {
    const char* control;
    std::vector<std::string> at_event;  // sounds already playing when the event is handled
    std::vector<std::string> after;
  } cases[] = {
      {"obj_int_dialog_ho_button", {kTake}, {kTake, kClick}},
      {"obj_int_dialog_ho_get", {kTake}, {kTake}},
      {"obj_int_dialog_ho_exit", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    rt.Advance(3);  // earlier sounds end
    sounds_at_event.clear();
    ShowFully();
    rt.input().Click(c.control);
    ASSERT_EQ(sounds_at_event.size(), 1u);
    EXPECT_EQ(sounds_at_event[0], c.at_event);
    EXPECT_EQ(Sounds(), c.after);
    EXPECT_EQ(dialog->GetPhase(), Phase::Shrinking);
    EXPECT_TRUE(Ui()->ShownList().empty());
    // A second press while it shrinks does nothing.
    rt.input().Click(c.control);
    dialog->MouseDown();
    rt.Advance(0.6);
    EXPECT_EQ(sounds_at_event.size(), 1u);
    EXPECT_EQ(dialog->GetPhase(), Phase::Hidden);
    EXPECT_FALSE(rt.O("int_dialog_ho").Visible());
    // The won item stays with the dialog for the win step's flight.
    EXPECT_EQ(rt.O("spr_balcony_win").Parent(), "obj_int_dialog_ho");
  }
}

// Nothing under the window takes a press while it is up, from the start of its growth to the end
// of its shrink: a gate of the scene pressed there would leave the scene without its reward.
TEST_F(DialogHoTest, HoldsTheScreenWhileUp) {
  rt.scene().Create("grm_balcony_a", "ho_balcony", rt::Kind::Plain);
  rt.O("grm_balcony_a").SetPos(0, 0).SetSize(1024, 768).SetInput(true);
  int gate = 0;
  rt.O("grm_balcony_a").SetHandler(rt::InputEvent::Press, [&](const rt::Pointer&) { ++gate; });
  auto press_at = [&](rt::Vec2 at) {
    rt.input().MoveTo(at);
    const rt::Outcome o = rt.input().PressHere();
    rt.input().ReleaseHere();
    return o.receiver;
  };
  // A corner of the field, the middle of its bottom edge, and a point just outside the window.
  const rt::Vec2 points[] = {{5, 5}, {512, 760}, {512, 600}};
  EXPECT_EQ(press_at(points[0]), "grm_balcony_a");
  rt.Call([&] { Ui()->DialogHoShow(); });
  for (double t : {0.0, 0.3, 0.6}) {
    rt.Advance(t == 0 ? 0 : 0.3);
    SCOPED_TRACE(t);
    for (const rt::Vec2& at : points) EXPECT_EQ(press_at(at), int_dialog_ho::kCover);
  }
  ASSERT_EQ(dialog->GetPhase(), Phase::Shown);
  rt.input().Click("obj_int_dialog_ho_button");
  ASSERT_EQ(dialog->GetPhase(), Phase::Shrinking);
  for (const rt::Vec2& at : points) EXPECT_EQ(press_at(at), int_dialog_ho::kCover);
  EXPECT_EQ(gate, 1);
  rt.Advance(0.6);
  ASSERT_EQ(dialog->GetPhase(), Phase::Hidden);
  EXPECT_EQ(press_at(points[0]), "grm_balcony_a");
  EXPECT_EQ(gate, 2);
}

TEST_F(DialogHoTest, ShowIsIgnoredUnlessHidden) {
  rt.scene().Create("spr_other_win", rt::Scene::kLevel, rt::Kind::Sprite);
  rt.Call([&] { dialog->Show("spr_balcony_win"); });
  rt.Call([&] { dialog->Show("spr_other_win"); });
  EXPECT_EQ(dialog->WonItem(), "spr_balcony_win");
  EXPECT_EQ(rt.O("spr_other_win").Parent(), rt::Scene::kLevel);
}

}  // namespace
}  // namespace core_test
