// Numbers the game takes from outside (the cheat key, a save's game mode) are range-checked.
#include <gtest/gtest.h>

#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

class CoreOutsideNumbersTest : public CoreFixture {
 protected:
  CoreOutsideNumbersTest() : CoreFixture(/*cheater=*/true) {}
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
  }
};

TEST_F(CoreOutsideNumbersTest, CheatKeysOutOfRangeAreTracedAndIgnored) {
  const int levels = rt.LevelCount();
  for (const char* key : {"-2147483648", "1e300", "-1e300", "9223372036854775807", "112.5", "\"112\"", "null"}) {
    SCOPED_TRACE(key);
    rt.trace().Clear();
    rt.SendPlatform(rt::msg::kCheatKey, {{"key", rt::Value::parse(key)}});
    EXPECT_EQ(rt.LevelCount(), levels);
    EXPECT_TRUE(rt.trace().Contains("cheat key")) << "out of range is traced";
  }
  EXPECT_TRUE(setup.starts.empty());
  // A jump needs a profile to save into.
  rt.profiles().Add("tester");
  rt.SendPlatform(rt::msg::kCheatKey, {{"key", 113.0}});  // F2, as a whole real
  EXPECT_EQ(setup.starts, (std::vector<std::string>{"level2:2"}));
}

// A mode that names none of the four is traced and counts as casual, and the load writes that
// back, so that every reader of the save's mode and the next save agree with the game.
TEST_F(CoreOutsideNumbersTest, SavedGameModeOutOfRangeCountsAsTheFirst) {
  for (const char* mode :
       {"9223372036854775807", "1e300", "-1e300", "2.5", "\"2\"", "99", "4", "-1", "\"x\"", "null", "[]"}) {
    SCOPED_TRACE(mode);
    rt.trace().Clear();
    State()["gamemode"] = rt::Value::parse(mode);
    EXPECT_EQ(C().GetGameMode(), 0);
    EXPECT_TRUE(rt.trace().Contains("gamemode"));
    EXPECT_EQ(C().LoadGameMode(), 0);
    EXPECT_EQ(State()["gamemode"], 0);
  }
  for (int mode : {0, 1, 2, 3}) {
    State()["gamemode"] = mode;
    rt.trace().Clear();
    EXPECT_EQ(C().LoadGameMode(), mode);
    EXPECT_EQ(State()["gamemode"], mode);
    EXPECT_FALSE(rt.trace().Contains("gamemode"));
  }
}

}  // namespace
}  // namespace core_test
