#pragma once
// Chapter 1 with the real toasts, tooltip, flower counter and global-task banner, added the way a
// chapter adds them; the tips stay off (advanced mode) unless a test turns them on.
#include <gtest/gtest.h>

#include <string>

#include "../core/core_fixture.h"
#include "game/interface/interface_impl.h"

namespace interface_test {

class HudExtrasTest : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    setup.progress = {"tutor_11", "tutor_14", "tutor_15"};
    setup.before_load = [this](game::common&) {
      auto* impl = rt.modules().Get<game::interface_impl>("interface_impl");
      impl->GlobalTaskAdd();
      impl->AchievAdd();
      impl->PopupAchievementAdd();
      impl->BonusAdd();
      for (int i = 1; i <= 150; ++i) rt.scene().Create("spr_bonus_" + std::to_string(i), "rm_a");
    };
    Boot();
    NewProfileWithSave();
    EnterChapter("level1");
    State()["gamemode"] = 1;
    gi = rt.modules().Get<game::interface_impl>("interface_impl");
    ASSERT_NE(gi, nullptr);
    // Other widgets of the level may still be missing; these four and their scenes must be whole.
    for (const auto& line : rt.trace().TakeNew())
      for (const char* w : {"int_achiev", "int_bonus", "int_global_task", "int_popup_achievements"})
        EXPECT_EQ(line.find(w), std::string::npos) << line;
  }
  rt::Obj O(const std::string& name) { return rt.O(name); }
  // Instances of the sound still playing (a one-shot lasts 2 s here).
  int Playing(const std::string& path) {
    int n = 0;
    for (const auto& p : rt.sound().Active()) n += p.path == path;
    return n;
  }

  game::interface_impl* gi = nullptr;
};

}  // namespace interface_test
