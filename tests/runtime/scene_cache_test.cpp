// Scene files kept compiled between loads: a load after a change on disk sees the change, a bad
// file says so every time, and what a load builds is never shared with another load or runtime.
#include "runtime/scene_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

// Counts the presses it receives, so a test can tell which instance of the module a handler was
// bound to. The name given in Bind has to match the text in the scene's "on" table below, since
// that text is the only link between the file and the method.
struct Counter : rt::Module {
  int presses = 0;
  void clk_button() { ++presses; }
  void Bind(rt::Bindings& b) override { b.Add("clk_button", &Counter::clk_button); }
};

// Relative to the data directory. The same text goes to LoadScene and is looked for in each error
// message, so errors are expected to name the file as the caller did.
constexpr const char* kScene = "assets/cache/mod_cache.scene.json";

// The length of the text follows the digits of x: 10 and 20 give files of equal size, 4000 one
// that is two bytes longer. The extra text lands after the button inside its "children" list, so
// it has to begin with a comma.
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
    // The process id and the test's name keep tests that run side by side out of each other's
    // files. A directory left by an interrupted run under the same name is removed before use.
    root_ = fs::temp_directory_path() / ("scene_cache_test-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets/cache");
  }
  void TearDown() override { fs::remove_all(root_); }
  // The stream is a temporary, closed at the end of the statement, so the whole text is in the
  // file before the next load or Age call.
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
    // The order matters: the module has to be loaded before the scene, because the scene file
    // names one of its methods as a handler. The result is null when the load built no button,
    // which callers check before they use it.
    r.scene().Reset();
    r.modules().Register<Counter>("assets/cache/mod_counter", "counter");
    r.modules().Load("assets/cache/mod_counter");
    auto e = r.LoadScene(kScene);
    // Replaces what the vector held, so one vector can serve several loads without old errors
    // adding up.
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
  // One change for each way an object holds its state: a plain number, a JSON value and the part
  // behind mutable_extra. Had the load handed out the kept data itself, the second load would show
  // 99, 2 and no sequence "s".
  o->x = 99;
  o->data["n"] = 2;
  o->mutable_extra().sequences.clear();
  o = Reload(r);
  ASSERT_NE(o, nullptr);
  // Without this count the test would also pass if the file were compiled anew at each load, which
  // would say nothing about the kept copy.
  EXPECT_EQ(r.scene_cache().Compiles(), 1u);
  EXPECT_DOUBLE_EQ(o->x, 10);
  EXPECT_EQ(o->data["n"], 1);
  EXPECT_EQ(o->extra().sequences.at("s").frames, 3);
  EXPECT_EQ(o->parent, "rm_cache");
}

// The template keeps only what a file changes, packed by kind of value: every key a file can set
// reaches its object, at the first load and from the kept template alike.
TEST_F(SceneCacheTest, EveryKeyOfAFileReachesItsObjectAtEveryLoad) {
  // The values differ from one another where they can, so a value that lands in the wrong field
  // shows up. The second object is a video, whose "duration" goes to a different field than that
  // of the text object.
  Write(R"({"module": "counter", "objects": [
    {"name": "txt_all", "x": 1.5, "y": -2, "z": 3, "alpha": 0.25, "scale": [2, 3], "angle": 0.5,
     "font_size": 18, "w": 40, "h": 30, "text_width": 200, "duration": 4.5, "visible": false,
     "active": false, "input": false, "loop": true, "frame": -7, "max_length": 12,
     "picture": "pic_a_resource_name_longer_than_a_short_string", "text": "hello",
     "color": [0.1, 0.2, 0.3], "font_color": [0.4, 0.5, 0.6], "input_rect": [1, 2, 3, 4],
     "crop": [5, 6, 7, 8], "data": {"k": "v"}, "sequences": {"idle": {"first": 2, "frames": 4, "fps": 12}}},
    {"name": "vid_all", "duration": 9, "fps": 30, "string_id": "str_id", "x": -0.0}]})");
  Age();
  rt::Runtime r(Opts());
  // The first pass compiles the file and the second builds from what was kept. The count after the
  // loop shows that the second pass did not compile again.
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    std::vector<std::string> errors;
    Reload(r, &errors);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const rt::Object* t = r.scene().Find("txt_all");
    const rt::Object* v = r.scene().Find("vid_all");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(t->x, 1.5);
    EXPECT_EQ(t->y, -2);
    EXPECT_EQ(t->z, 3);
    EXPECT_EQ(t->alpha, 0.25);
    EXPECT_EQ(t->scale_x, 2);
    EXPECT_EQ(t->scale_y, 3);
    EXPECT_EQ(t->angle, 0.5);
    EXPECT_EQ(t->extra().font_size, 18);
    EXPECT_EQ(t->width, 40);
    EXPECT_EQ(t->height, 30);
    EXPECT_EQ(t->extra().text_width, 200);
    EXPECT_EQ(t->extra().duration, 4.5);
    EXPECT_FALSE(t->visible);
    EXPECT_FALSE(t->active);
    EXPECT_FALSE(t->input);
    EXPECT_TRUE(t->extra().loop);
    EXPECT_EQ(t->frame, -7);
    EXPECT_EQ(t->extra().max_length, 12);
    EXPECT_EQ(t->picture, "pic_a_resource_name_longer_than_a_short_string");
    EXPECT_EQ(t->extra().text, "hello");
    EXPECT_EQ(t->extra().color, (rt::Color{0.1, 0.2, 0.3}));
    EXPECT_EQ(t->extra().font_color, (rt::Color{0.4, 0.5, 0.6}));
    EXPECT_EQ(t->extra().input_rect, (rt::Rect{1, 2, 3, 4}));
    EXPECT_EQ(t->extra().crop, (rt::Rect{5, 6, 7, 8}));
    EXPECT_EQ(t->data, (rt::Value{{"k", "v"}}));
    ASSERT_EQ(t->extra().sequences.count("idle"), 1u);
    EXPECT_EQ(t->extra().sequences.at("idle").first, 2);
    EXPECT_EQ(t->extra().sequences.at("idle").frames, 4);
    EXPECT_EQ(t->extra().sequences.at("idle").fps, 12);
    EXPECT_EQ(v->extra().video_duration, 9);
    // The 9 went to video_duration, and the general duration stays at its default.
    EXPECT_EQ(v->extra().duration, 0);
    EXPECT_EQ(v->extra().video_fps, 30);
    EXPECT_EQ(v->extra().string_id, "str_id");
    // -0.0 == 0.0 is true, so an equality check would miss a lost sign. A template that skips
    // values equal to the default by == would drop this one.
    EXPECT_TRUE(std::signbit(v->x)) << "-0 stays -0";
  }
  EXPECT_EQ(r.scene_cache().Compiles(), 1u);
}

TEST_F(SceneCacheTest, AFileChangedOnDiskIsReadAgain) {
  // The flags say whether the first and the second version are given an old timestamp. A recent
  // one marks a file that may still be changing, an old one a file that looks settled.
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
    // Each row starts with a new runtime and the first version back on disk, so no row leans on
    // what the one before it left.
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
  // One runtime serves all rows, and the good file is loaded first. The breakage therefore meets a
  // cache that already holds a good compile, which must not be used in place of the error.
  rt::Runtime r(Opts());
  Write(SceneText(10));
  ASSERT_NE(Reload(r), nullptr);
  // The cut at 40 characters falls inside the "objects" list and leaves its brackets open. The
  // last row is valid JSON and fails only on a key that no object has.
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
    // The second load meets the same file unchanged, so a failure that was remembered without its
    // message would show here. Exactly one error is expected each time.
    for (int load = 0; load < 2; ++load) {
      std::vector<std::string> errors;
      Reload(r, &errors);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(kScene), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
  // A run of failures must not stick: once the file is good again, it loads with no error.
  Write(SceneText(10));
  std::vector<std::string> errors;
  EXPECT_NE(Reload(r, &errors), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SceneCacheTest, HandlersBindToTheModuleInstanceOfTheirOwnLoadAndRuntime) {
  Write(SceneText(10));
  Age();
  // Two runtimes read the same file at the same time, each with its own objects and its own
  // Counter.
  rt::Runtime a(Opts()), b(Opts());
  ASSERT_NE(Reload(a), nullptr);
  ASSERT_NE(Reload(b), nullptr);
  a.scene().Find("obj_button")->x = 500;
  EXPECT_DOUBLE_EQ(b.scene().Find("obj_button")->x, 10);
  // A weak pointer, because a shared one held by the test would itself keep the old instance alive
  // and the expiry check below would fail.
  std::weak_ptr<rt::Module> first = a.modules().Shared("counter");
  // A fresh instance of the module: the next load binds to it, not to the one before.
  ASSERT_NE(Reload(a), nullptr);
  // Nothing holds the old instance any longer, not even a handler bound during the first load.
  EXPECT_TRUE(first.expired());
  auto* second = a.modules().Get<Counter>("counter");
  ASSERT_NE(second, nullptr);
  // The presses are checked crosswise: the one in a leaves b at 0, and the one in b leaves a at 1.
  // A handler kept with the compiled file would send one of them to the wrong instance.
  EXPECT_EQ(a.input().Click("obj_button").result, rt::Delivery::Delivered);
  EXPECT_EQ(second->presses, 1);
  EXPECT_EQ(b.modules().Get<Counter>("counter")->presses, 0);
  EXPECT_EQ(b.input().Click("obj_button").result, rt::Delivery::Delivered);
  EXPECT_EQ(b.modules().Get<Counter>("counter")->presses, 1);
  EXPECT_EQ(second->presses, 1);
}

}  // namespace
