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

TEST_F(CoreOutsideNumbersTest, SavedGameModeOutOfRangeCountsAsTheFirst) {
  for (const char* mode : {"9223372036854775807", "1e300", "-1e300", "2.5", "\"2\""}) {
    SCOPED_TRACE(mode);
    rt.trace().Clear();
    State()["gamemode"] = rt::Value::parse(mode);
    EXPECT_EQ(C().GetGameMode(), 0);
    EXPECT_TRUE(rt.trace().Contains("gamemode"));
  }
  State()["gamemode"] = 2;
  EXPECT_EQ(C().GetGameMode(), 2);
}

}  // namespace
}  // namespace core_test
