/*
 * Exercises the runtime's string tables, guide documents, config, display, trace, sound and random
 * numbers through their public calls. The fixture gives a test a fresh data directory and a
 * Runtime set up on it, so a test writes its files first and then loads them by paths relative to
 * that directory. Sound tests move time in steps with Advance and count end callbacks in a shared
 * counter, which makes the order and size of the steps part of the check. Several refusals and
 * fallbacks are checked both by the returned value and by the line they leave in the trace.
 */
#include "runtime/services.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "runtime/media.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

// A runtime over a data directory of its own, removed after the test.
class ServicesTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir_ must stay declared before rt_: the options for
  // rt_ are made from it.
  ServicesTest() : dir_(MakeDir()), rt_(Opts(dir_)) {}
  ~ServicesTest() override {
    // The error_code overload reports a failed removal here instead of throwing, since an
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static fs::path MakeDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name separates tests and the process id separates runs in parallel, so two of them
    // do not share a directory.
    fs::path d =
        fs::temp_directory_path() / ("services_test_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    // A crashed earlier run with the same process id may have left files behind; a test for a
    // missing file must not find them.
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
  }
  static rt::Options Opts(const fs::path& d) {
    rt::Options o;
    o.data_dir = d;
    return o;
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::path p = dir_ / rel;
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the caller loads it. Binary mode keeps the bytes as given.
    std::ofstream(p, std::ios::binary) << text;
  }

  fs::path dir_;
  rt::Runtime rt_;
};

// ---- Strings ----

TEST_F(ServicesTest, StringTableFillsParameters) {
  Write("assets/strings.json", R"({
    "greet": "Hello %1, you have %2 items",
    "named": "{who} found {n} of {total}",
    "not_text": 5,
    "plain": "Plain"
  })");
  ASSERT_TRUE(rt_.strings().LoadTable("assets/strings"));
  EXPECT_TRUE(rt_.strings().Has("greet"));
  EXPECT_FALSE(rt_.strings().Has("not_text"));

  struct Case {
    std::string id;
    rt::Value params;
    std::string want;
  };
  // Array parameters fill %1, %2 by position and object parameters fill {name}. A whole double
  // prints without a fraction (3.0 gives "3", 2.5 stays "2.5"), a placeholder with no value stays
  // in the text, and an id that is unknown or not text comes back as the id itself.
  const std::vector<Case> cases = {
      {"greet", {"Ann", 3}, "Hello Ann, you have 3 items"},
      {"greet", {"Ann", 3.0}, "Hello Ann, you have 3 items"},
      {"greet", {"Ann", 2.5}, "Hello Ann, you have 2.5 items"},
      {"greet", {"Ann", -4.0}, "Hello Ann, you have -4 items"},
      {"greet", rt::Value::array({"Ann"}), "Hello Ann, you have %2 items"},
      {"greet", {"%2", "x"}, "Hello %2, you have x items"},  // filled text is not scanned again
      {"greet", rt::Value(), "Hello %1, you have %2 items"},
      {"named", {{"who", "Bo"}, {"n", 2}, {"total", 10.0}}, "Bo found 2 of 10"},
      {"named", {{"who", "Bo"}}, "Bo found {n} of {total}"},
      {"plain", rt::Value(), "Plain"},
      {"not_text", rt::Value(), "not_text"},
      {"unknown.id", {"x"}, "unknown.id"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt_.strings().Get(c.id, c.params), c.want) << c.id << " " << c.params.dump();
}

TEST_F(ServicesTest, MissingOrDamagedTableKeepsTheOldOne) {
  Write("assets/strings.json", R"({"a": "A"})");
  ASSERT_TRUE(rt_.strings().LoadTable("assets/strings"));
  Write("assets/broken.json", R"({"a": "B", )");
  Write("assets/list.json", R"(["a", "C"])");

  // Three ways to fail: no file, JSON cut short, and valid JSON whose top level is a list. The cut
  // file already holds "a": "B", so a partly applied table would show up as a changed "a".
  for (const char* path : {"assets/none", "assets/broken", "assets/list"}) {
    // Counting lines before each load ties the warning to this path; one left by an earlier path
    // cannot satisfy the check.
    size_t lines = rt_.trace().Lines().size();
    EXPECT_FALSE(rt_.strings().LoadTable(path)) << path;
    EXPECT_GT(rt_.trace().Lines().size(), lines) << path << " left no warning";
    EXPECT_EQ(rt_.strings().Get("a"), "A") << path;
  }
}

// The guide's path comes from scene data; it is read only inside the data folder.
TEST_F(ServicesTest, GuideDocumentsAreReadOnlyInsideTheDataFolder) {
  Write("assets/guide_en.xml", "<guide><toc header='Contents'/></guide>");
  rt::Value doc;
  EXPECT_EQ(rt_.strings().GuideDocument("assets/guide_en.xml", doc), rt::DocStatus::Ok);
  EXPECT_EQ(doc["toc"]["header"], "Contents");
  EXPECT_EQ(rt_.strings().GuideDocument("assets/guide_fr.xml", doc), rt::DocStatus::Missing);
  EXPECT_TRUE(rt_.trace().Contains("guide document 'assets/guide_fr.xml' not found"));
  // A path that leaves the folder gives Damaged rather than Missing, so a refusal can be told from
  // an absent file. The second path goes down one level and up two, ending beside the data folder;
  // the empty path is refused as well.
  for (const std::string path : {"../guide_en.xml", "assets/../../guide_en.xml", "/etc/hostname", ""}) {
    // A sentinel value: a refused call must leave the caller's document as it was.
    rt::Value out = "untouched";
    EXPECT_EQ(rt_.strings().GuideDocument(path, out), rt::DocStatus::Damaged) << path;
    EXPECT_EQ(out, "untouched") << path;
    EXPECT_TRUE(rt_.trace().Contains("guide document '" + path + "' is not a path inside")) << path;
  }
}

// ---- Config, display, trace ----

TEST_F(ServicesTest, ConfigLoadReadsKnownKeysAndSkipsBadValues) {
  rt::Config c;
  // A value of the wrong type is skipped by itself while its neighbours load: "odd" gives no hint
  // time, and the number 3 leaves engine_version at its default. "cheater" stays false although
  // true is a proper bool, so this key does not switch it on.
  c.Load(rt::Value::parse(R"({
    "visible_inventory_slots": 9,
    "hint_time": {"casual": 30, "adv": 90, "odd": "x"},
    "skip_time": {"casual": 45},
    "project_version": "2.1",
    "engine_version": 3,
    "cheater": true
  })"));
  EXPECT_EQ(c.visible_inventory_slots, 9);
  EXPECT_EQ(c.HintTime("adv"), 90.0);
  EXPECT_FALSE(c.HintTime("odd").has_value());
  EXPECT_EQ(c.SkipTime("casual"), 45.0);
  EXPECT_FALSE(c.SkipTime("adv").has_value());
  EXPECT_EQ(c.project_version, "2.1");
  EXPECT_EQ(c.engine_version, "headless-1");
  EXPECT_FALSE(c.cheater);
  // Input that is not an object leaves the earlier values in place instead of resetting them to
  // defaults.
  c.Load(rt::Value("not an object"));
  EXPECT_EQ(c.visible_inventory_slots, 9);
}

TEST_F(ServicesTest, DisplayRefusesOneModeChange) {
  rt::Display& d = rt_.display();
  // The flag works once: the refused call leaves the mode unchanged and clears the flag, so the
  // same call then succeeds. Both mode setters use it.
  d.refuse_mode_change = true;
  EXPECT_FALSE(d.SetFullscreen(true));
  EXPECT_FALSE(d.fullscreen);
  EXPECT_FALSE(d.refuse_mode_change);
  EXPECT_TRUE(d.SetFullscreen(true));
  EXPECT_TRUE(d.fullscreen);
  d.refuse_mode_change = true;
  EXPECT_FALSE(d.SetWidescreen(true));
  EXPECT_FALSE(d.widescreen);
  EXPECT_TRUE(d.SetWidescreen(true));
  EXPECT_TRUE(d.widescreen);
  d.SetScreen(1280, 720);
  EXPECT_EQ(d.app_w, 1280);
  EXPECT_EQ(d.screen_h, 720);
}

TEST_F(ServicesTest, TraceTakeNewAndSink) {
  // A separate trace, so that lines written by the runtime do not disturb the counts.
  rt::Trace t;
  std::vector<std::string> sunk;
  t.SetSink([&](const std::string& l) { sunk.push_back(l); });
  t.Line("one");
  t.Warn("two");
  EXPECT_EQ(t.TakeNew().size(), 2u);
  t.Line("three");
  EXPECT_EQ(t.TakeNew(), std::vector<std::string>{"three"});
  EXPECT_TRUE(t.TakeNew().empty());
  // TakeNew moves a reading mark but deletes nothing, so lines already taken can still be found.
  // The search text spans the warning prefix and the start of the message.
  EXPECT_TRUE(t.Contains("WARNING ] tw"));
  EXPECT_FALSE(t.Contains("four"));
  EXPECT_EQ(sunk.size(), 3u);
}

// ---- Sound ----

class SoundTest : public ServicesTest {
 protected:
  rt::Sound& snd_ = rt_.sound();
  int ends_ = 0;
  // The callback holds this fixture's address and adds to ends_, so one counter covers all sounds
  // started with it.
  rt::Callback Count() {
    return [this] { ++ends_; };
  }
};

TEST_F(SoundTest, EndsAfterItsDuration) {
  snd_.SetDuration("a", 1.5);
  uint64_t a = snd_.Play("a", "sfx", false, 0, 1, Count());
  uint64_t b = snd_.Play("b", "voice", false, 0, 1, Count());  // default duration
  uint64_t m = snd_.Play("m", "soundtrack", true, 0, 1, Count());
  EXPECT_LT(a, b);
  ASSERT_EQ(snd_.Active().size(), 3u);
  EXPECT_EQ(snd_.Active()[0].path, "a");
  EXPECT_EQ(snd_.Active()[2].channel, "soundtrack");

  rt_.Advance(1.4);
  EXPECT_TRUE(snd_.IsPlaying("a"));
  EXPECT_EQ(ends_, 0);
  rt_.Advance(0.2);
  EXPECT_FALSE(snd_.IsPlaying("a"));
  EXPECT_EQ(ends_, 1);
  // "b" also began at 0, so 1.6 s plus its full default have now passed. The count of 1 just above
  // holds only while the default is longer than 1.6 s.
  rt_.Advance(rt::Sound::kDefaultDuration);
  EXPECT_FALSE(snd_.IsPlaying("b"));
  EXPECT_EQ(ends_, 2);
  rt_.Advance(100);  // a loop never ends by itself
  EXPECT_TRUE(snd_.IsPlaying("m"));
  EXPECT_EQ(ends_, 2);
  ASSERT_EQ(snd_.Active().size(), 1u);
  EXPECT_EQ(snd_.Active()[0].id, m);
}

TEST_F(SoundTest, StopWithFadeEndsLaterWithoutTrigger) {
  snd_.SetDuration("a", 2);
  snd_.Play("m", "soundtrack", true, 1, 1, Count());
  snd_.Play("a", "sfx", false, 0, 1, Count());
  snd_.Play("a", "sfx", false, 0, 1, Count());
  rt_.Advance(0.5);

  // A fading sound stops counting as playing at once, yet stays in Active with stopping set until
  // the fade is over: still there after 0.9 s, gone after 1.1 s.
  snd_.Stop("m", 1.0);
  snd_.Stop("a", 1.0);  // every sound of the path
  EXPECT_FALSE(snd_.IsPlaying("m"));
  EXPECT_FALSE(snd_.IsPlaying("a"));
  ASSERT_EQ(snd_.Active().size(), 3u);
  EXPECT_TRUE(snd_.Active()[0].stopping);
  rt_.Advance(0.9);
  EXPECT_EQ(snd_.Active().size(), 3u);
  rt_.Advance(0.2);
  EXPECT_TRUE(snd_.Active().empty());
  rt_.Advance(5);  // the original ends of "a" must not fire either
  EXPECT_EQ(ends_, 0);

  uint64_t id = snd_.Play("a", "env", false, 0, 1, Count());
  snd_.Play("e", "env", true);
  // Without a fade time the stop takes effect at once, and the 5 s step below passes the 2 s
  // length of "a" to show that its end callback was dropped.
  snd_.StopId(id);
  EXPECT_FALSE(snd_.IsPlaying("a"));
  snd_.StopChannel("env");
  EXPECT_TRUE(snd_.Active().empty());
  rt_.Advance(5);
  EXPECT_EQ(ends_, 0);
}

TEST_F(SoundTest, PauseSuspendsTheEnd) {
  snd_.SetDuration("a", 2);
  snd_.Play("a", "sfx", false, 0, 1, Count());
  snd_.Play("m", "soundtrack", true);
  rt_.Advance(0.5);
  snd_.Stop("m", 1.0);
  // At the pause "a" has 1.5 s left and the fade of "m" 1 s. The 10 s step uses up neither; after
  // resuming, "m" goes between 0.9 and 1.1 s and "a" between 1.4 and 1.6 s.
  snd_.PauseAll(true);
  EXPECT_TRUE(snd_.AllPaused());
  for (const rt::Playing& p : snd_.Active()) EXPECT_TRUE(p.paused) << p.path;
  rt_.Advance(10);
  EXPECT_EQ(snd_.Active().size(), 2u);
  EXPECT_EQ(ends_, 0);

  snd_.PauseAll(false);
  rt_.Advance(0.9);  // the fade-out had 1 s left
  EXPECT_EQ(snd_.Active().size(), 2u);
  rt_.Advance(0.2);
  EXPECT_EQ(snd_.Active().size(), 1u);
  rt_.Advance(0.3);  // "a" had 1.5 s left
  EXPECT_EQ(ends_, 0);
  rt_.Advance(0.2);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(snd_.Active().empty());
}

TEST_F(SoundTest, ChannelsVolumesAndMissingDevice) {
  // An unknown channel does not fail the call: the sound plays on "sfx" and the trace names the
  // channel asked for.
  uint64_t id = snd_.Play("x", "no_such_channel");
  EXPECT_NE(id, 0u);
  EXPECT_EQ(snd_.Active().at(0).channel, "sfx");
  EXPECT_TRUE(rt_.trace().Contains("no_such_channel"));

  struct Case {
    double in, want;
  };
  // Volumes are clamped to 0..1, so -1 gives 0 and 3 gives 1. The last case leaves "voice" at 0,
  // which the check after Reset relies on.
  for (Case c : {Case{0.4, 0.4}, Case{-1, 0}, Case{3, 1}, Case{0, 0}}) {
    snd_.SetVolume("voice", c.in);
    EXPECT_DOUBLE_EQ(snd_.Volume("voice"), c.want) << c.in;
  }
  EXPECT_DOUBLE_EQ(snd_.Volume("env"), 1);

  snd_.Reset();
  EXPECT_TRUE(snd_.Active().empty());
  EXPECT_DOUBLE_EQ(snd_.Volume("voice"), 0);  // volumes outlive a reset

  snd_.SetDevicePresent(false);
  // Id 0 means nothing was started. The end callback is not called either, so a caller that waits
  // for it must check the id.
  EXPECT_EQ(snd_.Play("x", "sfx", false, 0, 1, Count()), 0u);
  EXPECT_TRUE(snd_.Active().empty());
  rt_.Advance(10);
  EXPECT_EQ(ends_, 0);
}

// ---- Random ----

TEST(RandomTest, SameSeedSameSequence) {
  rt::Random a, b, c;
  a.Seed(42);
  b.Seed(42);
  c.Seed(43);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    int x = a.Int(0, 1000);
    EXPECT_EQ(x, b.Int(0, 1000));
    double r = a.Real();
    EXPECT_EQ(r, b.Real());
    if (x != c.Int(0, 1000)) differs = true;
    // Draws and drops a number so that c stays at the same position as a and b; a difference then
    // comes from the seed, not from a shifted sequence.
    c.Real();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, StaysWithinBounds) {
  rt::Random r;
  struct Case {
    int lo, hi, min, max;
  };
  // Reversed bounds such as 6, 1 act as 1..6, and both ends can be drawn. The full int range is
  // included because hi - lo does not fit in an int there.
  for (Case c : {Case{1, 6, 1, 6}, Case{6, 1, 1, 6}, Case{-3, 2, -3, 2}, Case{5, 5, 5, 5},
                 Case{INT_MIN, INT_MAX, INT_MIN, INT_MAX}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Int(c.lo, c.hi);
      ASSERT_GE(v, c.min) << c.lo << ".." << c.hi;
      ASSERT_LE(v, c.max) << c.lo << ".." << c.hi;
      seen.insert(v);
    }
    // The subtraction is done in long long, as INT_MAX - INT_MIN would overflow. Only narrow
    // ranges must show every value: 2000 draws over at most six values practically cannot miss
    // one.
    if (c.max - static_cast<long long>(c.min) < 10) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min + 1)) << c.lo << ".." << c.hi;
    }
  }
  for (int i = 0; i < 2000; ++i) {
    double v = r.Real();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}

}  // namespace
