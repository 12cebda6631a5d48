#include <gtest/gtest.h>

#include <type_traits>

#include "game/shared/interface/int_window.h"
#include "interface_fixture.h"

namespace interface_test {
namespace {

// Every typed API is abstract, so a widget that misses one of its methods cannot be built.
template <class... T>
constexpr bool kAllAbstract = (std::is_abstract_v<T> && ...);
static_assert(
    kAllAbstract<
        game::WidgetCore, game::CustomWidget, game::SceneDepthWidget, game::OverlayApi, game::SkipClickApi,
        game::InventoryApi, game::ButtonLockApi, game::TaskHeaderApi, game::TaskPanelApi, game::ItemPanelApi,
        game::ButtonHintApi, game::ButtonSkipApi, game::ButtonInfoApi, game::ButtonResetApi, game::BlackBarTextApi,
        game::DialogApi, game::DialogHoApi, game::DialogVideoApi, game::DialogCharacterApi, game::DialogStoryApi,
        game::FrameSubroomApi, game::PopupApi, game::TutorialApi, game::PanelNotificationApi, game::StrategyGuideApi,
        game::MapApi, game::RoomOverlayApi, game::ComplexInvApi, game::TaskPanelLookApi, game::ItemPanelLookApi,
        game::AchievApi, game::PopupAchievementsApi, game::BonusApi, game::GlobalTaskApi, game::SecretroomApi>);

// A hint button whose Reload takes a float by slip: without `override` it is a new overload, and
// the widget stays abstract instead of answering neutrally.
class MisspeltHint : public Fake, public game::ButtonHintApi {
 public:
  void Show() override {}
  void Hide() override {}
  void Reload(float share) { (void)share; }
  double GetTime() const override { return 0; }
};
static_assert(std::is_abstract_v<MisspeltHint>);
static_assert(!std::is_abstract_v<FakeHint>);

// Constants the framework reads are the base's alone: no public field to shadow or leave unset.
template <class T>
concept HasLookFields = requires(T& look) {
  look.DIRECTION;
}
|| requires(T& look) { look.GRID_FIXED_W; };
template <class T>
concept HasSkipField = requires(T& skip) {
  skip.RELOAD_TIME_FULL;
};
template <class T>
concept HasTimeFields = requires(T& w) {
  w.SHOW_ANIM_TIME;
}
|| requires(T& w) { w.HIDE_ANIM_TIME; }
|| requires(T& w) { w.SHOW_TIME; };
static_assert(!HasTimeFields<game::AchievApi> && !HasTimeFields<game::PopupAchievementsApi>);
template <class T>
concept SetFromOutside = requires(T& look) {
  look.SetConstants(game::LookConstants{});
};
static_assert(!HasLookFields<game::WidgetImpl> && !HasSkipField<game::ButtonSkipApi>);
static_assert(!SetFromOutside<game::WidgetImpl>);

// A skip button that keeps a field of the old constant's name: the facade still reads what the
// base was told.
class ShadowingSkip : public FakeSkip {
 public:
  double RELOAD_TIME_FULL = 99;
};

TEST_F(UiTest, SkipChargeReadsTheBaseEvenBesideAShadowingField) {
  RegisterFake<ShadowingSkip>(rt.modules(), "assets/shared/interface/int_button_skip", "int_button_skip");
  ui->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
  ui->ButtonSkipReload(1);
  rt.Advance(2.5);
  EXPECT_NEAR(ui->ButtonSkipGetTime(), 0.75, 1e-9);
}

// A custom widget whose Init takes no z, like the achievement toasts.
class SceneDepthProbe : public game::SceneDepthWidget {
 public:
  void Init() override {
    O(Name()).Attach(rt::Scene::kInterface);
    R().trace().Line("fake " + Name() + " Init");
  }
};

TEST_F(UiTest, WidgetsWithoutADepthKeepTheirSceneDepth) {
  RegisterFake<SceneDepthProbe>(rt.modules(), "tests/custom/int_toast", "int_toast");
  RegisterFake<Fake>(rt.modules(), "tests/custom/int_custom", "int_custom");
  struct Case {
    std::optional<double> z;
    double scene_z;
  };
  // No z (the add gives 0) and a passed z alike leave the scene's depth.
  const Case cases[] = {{std::nullopt, 37}, {250, 12}, {0, 5}};
  for (const Case& c : cases) {
    rt.scene().Delete("int_toast");
    rt.scene().Create("int_toast");
    O("int_toast").SetZ(c.scene_z);
    Calls();
    ui->CustomWidgetAdd("InterfaceWidget_Toast", "tests/custom/int_toast", "int_toast", c.z);
    EXPECT_EQ(Calls(), std::vector<std::string>{"int_toast Init"});
    EXPECT_EQ(O("int_toast").Z(), c.scene_z);
  }
  // A custom widget that takes a z is always given one: 0 when the add has none.
  ui->CustomWidgetAdd("InterfaceWidget_MyCustom", "tests/custom/int_custom", "int_custom");
  EXPECT_EQ(Calls(), std::vector<std::string>{"int_custom Init 0"});
}

TEST_F(UiTest, OneWayInPerOperation) {
  const std::string dir = "assets/shared/interface/";
  RegisterFake<FakeGuide>(rt.modules(), dir + "int_strategy_guide", "int_strategy_guide");
  RegisterFake<FakeComplexInv>(rt.modules(), dir + "int_complex_inv", "int_complex_inv");
  RegisterFake<FakeMap>(rt.modules(), dir + "int_map", "int_map");
  ui->WidgetAdd(game::InterfaceWidget_StrategyGuide);
  ui->WidgetAdd(game::InterfaceWidget_Map, 200);
  ui->ComplexInvAdd();
  Calls();
  // The facade and the shown-overlay list reach the same show and hide of each widget.
  ui->MapShow();
  ui->AddIntToList("int_map");
  ui->HideInt();
  ui->StrategyGuideShow(2);
  ui->AddIntToList("int_strategy_guide");
  ui->HideInt();
  ui->ComplexInvShow("box");
  ui->ComplexInvHide();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"int_map Show", "int_map Close", "int_strategy_guide Show 2",
                                      "int_strategy_guide Hide", "int_complex_inv Show box", "int_complex_inv Hide"}));
}

}  // namespace
}  // namespace interface_test
