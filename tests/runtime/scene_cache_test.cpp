// Scene files kept compiled between loads: a load after a change on disk sees the change, a bad
// file says so every time, and what a load builds is never shared with another load or runtime.
#include "runtime/scene_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

struct Counter : rt::Module {
  int presses = 0;
  void clk_button() { ++presses; }
  void Bind(rt::Bindings& b) override { b.Add("clk_button", &Counter::clk_button); }
};

constexpr const char* kScene = "assets/cache/mod_cache.scene.json";

std::string SceneText(int x, const std::string& extra = "") {
  return R"({"module": "counter", "objects": [
    {"name": "rm_cache", "w": 1024, "h": 768, "x": 512, "y": 384, "children": [
      {"name": "obj_button", "x": )" +
         std::to_string(x) + R"(, "w": 50, "h": 50, "data": {"n": 1},
       "sequences": {"s": {"frames": 3}}, "on": {"press": "clk_button"}})" +
         extra + "]}]}";
}

class SceneCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("scene_cache_test-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets/cache");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Write(const std::string& text) { std::ofstream(root_ / kScene, std::ios::binary) << text; }
  // An old timestamp: the file counts as settled, so only its identity is checked on a load.
  void Age() { fs::last_write_time(root_ / kScene, fs::file_time_type::clock::now() - std::chrono::hours(1)); }
  rt::Options Opts() const {
    rt::Options o;
    o.data_dir = root_;
    return o;
  }
  // A fresh level of the runtime: the scene's objects are gone, the module is loaded anew.
  static rt::Object* Reload(rt::Runtime& r, std::vector<std::string>* errors = nullptr) {
    r.scene().Reset();
    r.modules().Register<Counter>("assets/cache/mod_counter", "counter");
    r.modules().Load("assets/cache/mod_counter");
    auto e = r.LoadScene(kScene);
    if (errors) *errors = e;
    return r.scene().Find("obj_button");
  }
  fs::path root_;
};

TEST_F(SceneCacheTest, ALoadBuildsFromTheKeptFileAndNeverFromWhatTheLastLoadChanged) {
  Write(SceneText(10));
  Age();
  rt::Runtime r(Opts());
  rt::Object* o = Reload(r);
  ASSERT_NE(o, nullptr);
  o->x = 99;
  o->data["n"] = 2;
  o->sequences.clear();
  o = Reload(r);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(r.scene_cache().Compiles(), 1u);
  EXPECT_DOUBLE_EQ(o->x, 10);
  EXPECT_EQ(o->data["n"], 1);
  EXPECT_EQ(o->sequences.at("s").frames, 3);
  EXPECT_EQ(o->parent, "rm_cache");
}

TEST_F(SceneCacheTest, AFileChangedOnDiskIsReadAgain) {
  struct Case {
    const char* what;
    bool age_first;
    std::string text;
    bool age_after;
    double x;
  } cases[] = {
      // Same size, written within the timestamp tick of the first version.
      {"rewritten at once, same size", false, SceneText(20), false, 20},
      {"rewritten, same size, old time put back", true, SceneText(30), true, 30},
      {"grown", true, SceneText(4000), false, 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(SceneText(10));
    if (c.age_first) Age();
    rt::Runtime r(Opts());
    rt::Object* o = Reload(r);
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(o->x, 10);
    Write(c.text);
    if (c.age_after) Age();
    o = Reload(r);
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(o->x, c.x);
  }
}

TEST_F(SceneCacheTest, AMissingOrDamagedFileGivesItsErrorAtEveryLoad) {
  rt::Runtime r(Opts());
  Write(SceneText(10));
  ASSERT_NE(Reload(r), nullptr);
  struct Case {
    const char* what;
    std::string text;  // empty: the file is removed
    const char* error;
  } cases[] = {
      {"removed", "", "scene file not found"},
      {"cut short", SceneText(10).substr(0, 40), "damaged: not valid JSON"},
      {"not an object", "[1]", "not a JSON object"},
      {"an unknown key", SceneText(10, R"(, {"name": "obj_odd", "colour": 1})"), "unknown key 'colour'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text.empty()) fs::remove(root_ / kScene);
    else Write(c.text);
    for (int load = 0; load < 2; ++load) {
      std::vector<std::string> errors;
      Reload(r, &errors);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(kScene), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
  Write(SceneText(10));
  std::vector<std::string> errors;
  EXPECT_NE(Reload(r, &errors), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SceneCacheTest, HandlersBindToTheModuleInstanceOfTheirOwnLoadAndRuntime) {
  Write(SceneText(10));
  Age();
  rt::Runtime a(Opts()), b(Opts());
  ASSERT_NE(Reload(a), nullptr);
  ASSERT_NE(Reload(b), nullptr);
  a.scene().Find("obj_button")->x = 500;
  EXPECT_DOUBLE_EQ(b.scene().Find("obj_button")->x, 10);
  std::weak_ptr<rt::Module> first = a.modules().Shared("counter");
  // A fresh instance of the module: the next load binds to it, not to the one before.
  ASSERT_NE(Reload(a), nullptr);
  EXPECT_TRUE(first.expired());
  auto* second = a.modules().Get<Counter>("counter");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(a.input().Click("obj_button").result, rt::Delivery::Delivered);
  EXPECT_EQ(second->presses, 1);
  EXPECT_EQ(b.modules().Get<Counter>("counter")->presses, 0);
  EXPECT_EQ(b.input().Click("obj_button").result, rt::Delivery::Delivered);
  EXPECT_EQ(b.modules().Get<Counter>("counter")->presses, 1);
  EXPECT_EQ(second->presses, 1);
}

}  // namespace
