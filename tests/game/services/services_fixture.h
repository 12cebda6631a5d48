#pragma once
// The core's test chapters with the game half loaded, and stand-in widgets that record what the
// game half asks of them: the black-bar text, the map and the tooltip.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "tests/game/core/core_fixture.h"

namespace services_test {

class FakeBlackBar : public game::CustomWidget, public game::BlackBarTextApi {
 public:
  void Init(double) override {}
  void Show(const std::string& text_id, const rt::Value&) override { shown.push_back(text_id); }
  void Hide() override {}
  std::vector<std::string> shown;
};

class FakeMap : public game::CustomWidget, public game::MapApi {
 public:
  void Init(double) override {}
  void Show() override {}
  void Close() override {
    ++closes;
    if (auto* i = R().modules().Get<game::common_impl>("common_impl")) i->is_in_map = 0;
  }
  int closes = 0;
};

class FakePopup : public game::CustomWidget, public game::PopupApi {
 public:
  void Init(double) override {}
  void Show(const std::string& text_id, const std::vector<std::string>&) override { shown.push_back(text_id); }
  void Hide() override { ++hides; }
  std::vector<std::string> shown;
  int hides = 0;
};

inline constexpr const char* kFakeBlackBar = "tests/fake/int_blackbartext";
inline constexpr const char* kFakeMap = "tests/fake/int_map";
inline constexpr const char* kFakePopup = "tests/fake/int_popup";

class ServicesFixture : public core_test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    rt.modules().Register<FakeBlackBar>(kFakeBlackBar, "int_blackbartext");
    rt.modules().Register<FakeMap>(kFakeMap, "int_map");
    rt.modules().Register<FakePopup>(kFakePopup, "int_popup");
  }

  // Boots with a profile that has a save, then enters a chapter whose first room is open.
  void InChapter(const std::string& level = "level1") {
    Boot();
    NewProfileWithSave();
    EnterChapter(level);
    rt.Settle(2);
  }

  // The window stack that real levels add, so that dialog windows open.
  void AddWindowStack() {
    rt.Call([&] { rt.modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_Window); });
  }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  template <class T>
  T* Load(const char* path) {
    return dynamic_cast<T*>(rt.modules().Load(path));
  }
  FakeBlackBar* BlackBar() { return rt.modules().Get<FakeBlackBar>("int_blackbartext"); }
  // Runs fn as a platform call (exceptions become script errors, level switches run after).
  template <class F>
  void Do(F fn) {
    rt.Call([&] { fn(); });
  }
};

}  // namespace services_test
