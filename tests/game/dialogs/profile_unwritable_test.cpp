// A damaged save in a profile folder that cannot be written: the "corrupt" box is confirmed once
// and the game leads on with the fresh profile in memory, the damaged file untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/game/dialogs/dialogs_fixture.h"
#include "tests/runtime/read_only_dir.h"

namespace dialogs_test {
namespace {

namespace fs = std::filesystem;

class UnwritableProfiles : public FilesFixture {
 protected:
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(UnwritableProfiles, ConfirmingTheCorruptBoxLeadsOnWithTheFreshProfile) {
  rt.profiles().Add("hero");
  rt.State() = rt::Value{{"gamemode", 2}, {"currentprogress", "std"}};
  ASSERT_TRUE(rt.profiles().SaveAll());
  fs::path save;
  for (const auto& e : fs::directory_iterator(Dir()))
    if (e.path().filename().string().rfind("profile-", 0) == 0) save = e.path();
  ASSERT_FALSE(save.empty());
  const std::string damaged = "{\"gamemode\": 2, \"progr";
  std::ofstream(save) << damaged;
  rt.profiles().Open(Dir());  // as the platform does when it starts
  {
    test_support::ReadOnlyDir ro(Dir());
    ASSERT_TRUE(ro.Holds());
    rt.Call([&] { C().SoundDeviceCheck(); });
    rt.Advance(0.5);
    ASSERT_EQ(Box().current, "corrupt");
    Press("dialog_common_button_center");
    EXPECT_TRUE(Stack().empty()) << "the box does not open again";
    EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 0) << "the fresh profile";
    EXPECT_EQ(rt.State()["currentprogress"], "std");
    EXPECT_TRUE(rt.trace().Contains("\"hero\" cannot be written"));
  }
  EXPECT_EQ(Read(save), damaged);
}

}  // namespace
}  // namespace dialogs_test
