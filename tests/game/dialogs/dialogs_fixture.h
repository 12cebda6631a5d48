#pragma once
// A level with the core modules, the window stack and the dialog windows, without a level
// module: tests drive the dialogs directly or through presses on their scene objects.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_addprofile.h"
#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialog_gamemode.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialog_playchoice.h"
#include "game/shared/dialogs/dialog_profile.h"
#include "game/shared/dialogs/dialog_togglescreen.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "runtime/runtime.h"

namespace dialogs_test {

inline rt::Options Opts(const std::string& platform = "pc", const std::string& language = "en",
                        const std::filesystem::path& saves = {}) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.platform = platform;
  o.language = language;
  o.saves_dir = saves;
  return o;
}

class DialogsFixture : public ::testing::Test {
 protected:
  explicit DialogsFixture(rt::Options opts = Opts()) : rt(std::move(opts)) {}

  void SetUp() override {
    game::RegisterModules(rt.modules());
    StartLevel();
  }

  // The core of a level as common's Init makes it, plus the window stack that levels add.
  void StartLevel() {
    rt.Call([&] {
      auto* m = dynamic_cast<game::common*>(rt.modules().Load(game::common::kPath));
      ASSERT_NE(m, nullptr);
      // As the first start does: the core's reactions to platform messages.
      m->InitEvents();
      m->SubscribeEvents();
      m->Init();
      m->Cmn_().is_inmenunow = true;
      if (auto* ui = rt.modules().Get<game::interface>("interface")) ui->WidgetAdd(game::InterfaceWidget_Window);
    });
  }

  game::common& C() { return *rt.modules().Get<game::common>("common"); }
  game::DialogTable& T() { return C().dialog(); }
  template <class D>
  D& Dlg(const std::string& name) {
    D* d = T().As<D>(name);
    EXPECT_NE(d, nullptr) << name;
    return *d;
  }
  game::dialog_common& Box() { return Dlg<game::dialog_common>("common"); }
  game::dialog_addprofile& Add() { return Dlg<game::dialog_addprofile>("addprofile"); }
  game::dialog_profile& Prof() { return Dlg<game::dialog_profile>("profile"); }
  game::dialog_options& Options() { return Dlg<game::dialog_options>("options"); }

  void Show(const std::string& name, const std::string& param = "", bool from_cursor = false) {
    rt.Call([&] { C().DialogWindowShow(name, param, from_cursor); });
    rt.Advance(0.5);  // the zoom ends: the window takes input
  }
  // A press delivered by the platform, then time for the window animations.
  rt::Delivery Press(const std::string& object) {
    rt::Delivery d = rt.input().Press(object).result;
    rt.input().Release(object);
    rt.Advance(0.5);
    return d;
  }
  // A controller's button as the scene data routes it.
  void Button(const std::string& dialog, const std::string& button, const std::string& param = "") {
    rt.Call([&] { T().ButtonMouseDown(dialog, button, param); });
    rt.Advance(0.5);
  }

  std::vector<std::string> Stack() {
    auto* w = rt.modules().Get<game::int_window>(game::int_window::kRoot);
    return w ? w->Stack() : std::vector<std::string>{};
  }
  bool Shows(const std::string& object) { return rt.scene().TakesInput(object) && rt.O(object).Visible(); }
  std::string Text(const std::string& object) { return rt.O(object).Text(); }
  std::string StringId(const std::string& object) { return rt.O(object).StringId(); }

  rt::Runtime rt;
};

// A profile directory of the running test alone (tests may run in parallel processes).
inline std::filesystem::path TestSavesDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string("dialogs_test_") + (info ? info->test_suite_name() : "none") + "_" +
                           (info ? info->name() : "none") + "_" + std::to_string(::getpid());
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(dir);
  return dir;
}

// A fixture whose profiles live in files.
class FilesFixture : public DialogsFixture {
 protected:
  FilesFixture() : DialogsFixture(Opts("pc", "en", TestSavesDir())) {}
  ~FilesFixture() override { std::filesystem::remove_all(Dir()); }
  std::filesystem::path Dir() const { return rt.options().saves_dir; }
};

}  // namespace dialogs_test
