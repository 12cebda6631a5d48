#include <gtest/gtest.h>

#include "game/interface/int_loading_impl.h"
#include "game/shared/interface/int_loading.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

using game::int_loading_impl;

// A room that notes which loading picture stands when its Init runs.
class PictureProbe : public game::GameModule {
 public:
  void Init() override { R().trace().Line("probe " + R().O(int_loading_impl::kPicture).Picture()); }
};

class LoadingScreenTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    game::Register<PictureProbe>(rt.modules(), "assets/levels/level3/rm_a/mod_a", "rm_a");
    Boot();
    NewProfileWithSave();
  }
  std::string Picture() { return rt.O(int_loading_impl::kPicture).Picture(); }
  rt::Vec2 Pos() { return rt.O(int_loading_impl::kPicture).Pos(); }

  static constexpr const char* kChapter1 = "assets/interface/resources/loading";
  static constexpr const char* kChapter2 = "assets/interface/resources/loading_lvl2";
};

TEST_F(LoadingScreenTest, EveryLevelHasTheLoadingScreenFromItsStart) {
  EXPECT_TRUE(rt.modules().Loaded("int_loading"));
  EXPECT_EQ(rt.O("int_loading_impl").Parent(), "int_loading");
  EXPECT_EQ(Picture(), kChapter1);
  // The menu's plain dialog is there too, so its add traces no missing module.
  EXPECT_TRUE(rt.modules().Loaded("int_dialog"));
  EXPECT_FALSE(rt.trace().Contains("no module registered at 'assets/shared/interface/int_dialog'"));
}

TEST_F(LoadingScreenTest, PictureAcrossLevelSwitches) {
  struct Case {
    const char* level;
    std::optional<std::string> param;
    const char* picture;
    rt::Vec2 pos;
  } cases[] = {
      {"level2", std::nullopt, kChapter2, {4, -77}}, {"menu", "game", kChapter1, {0, -25}},
      {"level3", std::nullopt, kChapter2, {4, -77}}, {"level1", std::nullopt, kChapter1, {0, -25}},
      {"level4", std::nullopt, kChapter1, {0, -25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const int levels = rt.LevelCount();
    rt.Call([&] {
      C().LevelSwitch(c.level, c.param);
      // Chosen in the old level, as the platform puts the loading screen up.
      EXPECT_TRUE(rt.LevelSwitchPending());
      EXPECT_EQ(Picture(), c.picture);
      EXPECT_EQ(Pos(), c.pos);
    });
    ASSERT_EQ(rt.LevelCount(), levels + 1);
    // And again by the new level's load, on the new level's own loading screen.
    EXPECT_EQ(Picture(), c.picture);
    EXPECT_EQ(Pos(), c.pos);
  }
}

TEST_F(LoadingScreenTest, AChaptersLoadSetsThePictureBeforeItsModulesStart) {
  SkipLines();
  EnterChapter("level3");
  EXPECT_EQ(TraceSince("probe "), std::vector<std::string>{kChapter2});
}

TEST_F(LoadingScreenTest, AnyOtherLevelGetsTheFirstChaptersPicture) {
  auto* look = rt.modules().Get<int_loading_impl>("int_loading_impl");
  ASSERT_NE(look, nullptr);
  look->CheckLevel("level2");
  look->CheckLevel("secret_level");
  EXPECT_EQ(Picture(), kChapter1);
  EXPECT_EQ(Pos(), (rt::Vec2{0, -25}));
}

}  // namespace
}  // namespace core_test
