// Data from outside: whole numbers, JSON text and the files that hold it.
#include "runtime/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;
using rt::Value;

// A number that does not fit is refused with nullopt, never clamped to the nearest bound or
// rounded. 3.0 is taken as 3 because it has no fraction, while 2.5 is refused. Strings, booleans
// and arrays are not converted.
TEST(ReadInt, TakesOnlyWholeNumbersInRange) {
  struct Case {
    const char* json;
    std::optional<int> want;
  } cases[] = {
      {"0", 0},
      {"-2147483648", INT_MIN},
      {"2147483647", INT_MAX},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"9223372036854775807", std::nullopt},  // would wrap to -1
      {"18446744073709551615", std::nullopt},
      {"-9223372036854775808", std::nullopt},
      {"1e300", std::nullopt},
      {"-1e300", std::nullopt},
      {"9.3e18", std::nullopt},
      {"3.0", 3},
      {"2.5", std::nullopt},
      {"true", std::nullopt},
      {"\"7\"", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::ReadInt(Value::parse(c.json)), c.want) << c.json;
  // JSON text cannot spell NaN or infinity, so these values are built directly. NaN compares false
  // with any bound, so a check that only asks "below the least or above the greatest" would let it
  // through.
  EXPECT_EQ(rt::ReadInt(Value(std::nan(""))), std::nullopt);
  EXPECT_EQ(rt::ReadInt(Value(HUGE_VAL)), std::nullopt);
  // The optional bounds narrow the range of int: 256 and -1 are both good ints, yet lie outside 0
  // to 255.
  EXPECT_EQ(rt::ReadInt(Value(112), 0, 255), 112);
  EXPECT_EQ(rt::ReadInt(Value(256), 0, 255), std::nullopt);
  EXPECT_EQ(rt::ReadInt(Value(-1), 0, 255), std::nullopt);
}

// Puts depth openings before a 1 and as many closings after it: Nested(2, "[", "]") gives [[1]],
// and a depth of 0 gives just 1.
std::string Nested(int depth, const std::string& open, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += "1";
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(ParseJson, AFaultIsPlacedByLineAndColumn) {
  struct Case {
    std::string text;
    const char* place;
  } cases[] = {
      {"{\"a\": 1,}", "(line 1, column 9)"},
      {"{\n  \"a\": tru\n}", "(line 2, column 11)"},
      {"[1,\n2,\n\n  x]", "(line 4, column 3)"},
      {"", "(line 1, column 1)"},
  };
  for (const auto& c : cases) {
    rt::Value out;
    std::string why;
    EXPECT_FALSE(rt::ParseJson(c.text, out, &why)) << c.text;
    EXPECT_NE(why.find(c.place), std::string::npos) << c.text << ": " << why;
  }
  // The depth bound is the caller's: the player's parameters take less than a file does.
  rt::Value out;
  std::string why;
  // The bound is inclusive: 64 levels pass and 65 do not.
  EXPECT_TRUE(rt::ParseJson(Nested(64, "[", "]"), out, &why, 64));
  EXPECT_FALSE(rt::ParseJson(Nested(65, "[", "]"), out, &why, 64));
  EXPECT_EQ(why, "nested deeper than 64 levels");
  // Objects count like arrays: the outer one and the 64 inside it make 65 levels.
  EXPECT_FALSE(rt::ParseJson("{\"a\":" + Nested(64, "{\"b\":", "}") + "}", out, &why, 64));
}

TEST(ParseJson, TheWholeTextMustBeOneValueOfSaneDepth) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL. Without it the string would end at the NUL, and the
  // garbage case would be the valid text {"a":1}. The bracket cases sit on the limit: an escaped
  // quote leaves its string open, so the bracket behind it is text and 1 + (kMaxJsonDepth - 1)
  // levels pass, while after an escaped backslash the quote does close, and 1 + kMaxJsonDepth
  // levels are one too many.
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"{\"a\":1}", true},
      {" [1, \"[[[\"] ", true},
      {"{\"a\":1}\0garbage"s, false},
      {"{\"a\":1}\0"s, false},
      {"{\"a\":\"x\0y\"}"s, false},
      {"{\"a\":1} {}", false},
      {"{\"a\":1} x", false},
      {"", false},
      {Nested(rt::kMaxJsonDepth, "[", "]"), true},
      {Nested(rt::kMaxJsonDepth + 1, "[", "]"), false},
      {Nested(100000, "{\"a\":", "}"), false},
      // Brackets inside strings do not nest; an escaped backslash ends before the quote does.
      {"[\"" + std::string(1000, '[') + "\"]", true},
      {"[\"\\\"[\"," + Nested(rt::kMaxJsonDepth - 1, "[", "]") + "]", true},
      {"[\"\\\\\"," + Nested(rt::kMaxJsonDepth, "[", "]") + "]", false},
      {"{\"a\\\"\":" + Nested(rt::kMaxJsonDepth, "{\"b\":", "}") + "}", false},
  };
  for (const auto& c : cases) {
    // The marker shows whether a refused text wrote anything to the output, even a part of it.
    Value out = "untouched";
    std::string why;
    // Only the start of the text is printed, since one case is 100000 levels deep.
    EXPECT_EQ(rt::ParseJson(c.text, out, &why), c.ok) << c.text.substr(0, 40);
    if (!c.ok) {
      EXPECT_EQ(out, "untouched");
      EXPECT_FALSE(why.empty());
    }
  }
}

// A data folder of its own per test, with the files it writes.
class DataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name make the folder unique, so tests that run side by side do
    // not delete each other's files. A folder left under the same name by an earlier run is
    // removed before use.
    root_ = fs::temp_directory_path() / ("documents_test-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Write(const std::string& rel, const std::string& text) {
    // An output stream does not create missing folders, so the parents are made first.
    fs::create_directories((root_ / rel).parent_path());
    // Binary mode keeps the bytes as given, NULs and line breaks included. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before anything
    // reads it.
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  // Points a runtime at this test's folder and leaves every other option at its default. Files
  // that the runtime reads while it is constructed, such as assets/config.json, must be written
  // before it is made.
  rt::Options Opts() const {
    rt::Options o;
    o.data_dir = root_;
    return o;
  }
  // True when one single message holds both texts; two messages with one text each do not count.
  // An empty b is found in any message, so leaving it out asks for a alone.
  static bool Names(const std::vector<std::string>& errors, const std::string& a, const std::string& b = "") {
    for (const auto& e : errors)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }
  fs::path root_;
};

TEST_F(DataDir, ReadWholeReportsWhatIsNotARegularFile) {
  Write("plain.json", "{}");
  fs::create_directories(root_ / "folder.json");
  std::string text, why;
  EXPECT_EQ(rt::ReadWhole(root_ / "plain.json", text, &why), rt::ReadResult::Ok);
  EXPECT_EQ(text, "{}");
  EXPECT_EQ(rt::ReadWhole(root_ / "missing.json", text, &why), rt::ReadResult::Missing);
  // Both paths exist, so the result must be Unreadable and not Missing. /dev/null could be opened
  // and read as empty, yet it is a device and not a regular file.
  for (const fs::path& p : {root_ / "folder.json", fs::path("/dev/null")}) {
    // Cleared so that the reason from the path before cannot satisfy this check.
    why.clear();
    EXPECT_EQ(rt::ReadWhole(p, text, &why), rt::ReadResult::Unreadable) << p;
    EXPECT_NE(why.find("regular"), std::string::npos) << why;
  }
}

// Every damaged scene file is refused whole, named, and the level goes on.
TEST_F(DataDir, DamagedSceneFilesAreReportedNamingTheFile) {
  using namespace std::string_literals;
  std::string deep_children;
  // Every level adds two nestings, an object and its children array, so the 20000 levels are about
  // 40000 deep as JSON. The closing loop below must run as often as this one.
  for (int i = 0; i < 20000; ++i) deep_children += "{\"name\":\"obj_" + std::to_string(i) + "\",\"children\":[";
  deep_children += "{\"name\":\"obj_leaf\"}";
  for (int i = 0; i < 20000; ++i) deep_children += "]}";
  struct Case {
    const char* what;
    std::string text;  // empty: a folder stands where the file should be
    const char* reason;
  } cases[] = {
      {"children 20000 levels deep", "{\"objects\":[" + deep_children + "]}", "nested deeper"},
      {"data 100000 levels deep",
       "{\"objects\":[{\"name\":\"obj_deep\",\"data\":" + Nested(100000, "{\"a\":", "}") + "}]}", "nested deeper"},
      {"a folder", "", "not a regular file"},
      {"garbage after a NUL byte", "{\"objects\":[{\"name\":\"obj_nul\"}]}\0{\"objects\""s, "NUL"},
      {"cut short", "{\"objects\":[{\"name\":\"obj_cut\"", "not valid JSON"},
      // The place where the reader stopped, so that a person can find the fault.
      {"a stray comma", "{\"objects\": [\n  {\"name\": \"obj_a\"},\n  ,\n]}", "(line 3, column 3)"},
      {"a NUL on line 2", "{\"objects\":\n [\0]}"s, "a NUL byte at line 2, column 3"},
  };
  // One runtime takes all the damaged files in turn, so each load also shows that the one before
  // left it able to go on.
  rt::Runtime r(Opts());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's index in the array names its file, as in 0.scene.json. With a name of its own, a
    // case cannot pass the trace check on a line that an earlier one left. The loop must go by
    // reference for this subtraction to work.
    const std::string rel = std::string("assets/scenes/") + std::to_string(&c - cases) + ".scene.json";
    if (c.text.empty()) fs::create_directories(root_ / rel);
    else Write(rel, c.text);
    // Counted before the load, because some texts begin with a whole object: obj_nul stands
    // complete before the NUL byte and still must not be made.
    size_t count = r.scene().Count();
    auto errors = r.LoadScene(rel);
    // The message guards against an empty list, where errors[0] would be out of bounds.
    EXPECT_TRUE(Names(errors, rel, c.reason)) << (errors.empty() ? "no error" : errors[0]);
    EXPECT_TRUE(r.trace().Contains(rel));
    EXPECT_EQ(r.scene().Count(), count) << "nothing of a damaged file is made";
  }
}

TEST_F(DataDir, DamagedConfigurationKeepsTheDefaultsAndSaysWhy) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text;  // empty: a folder
    const char* reason;
  } cases[] = {
      {"a folder", "", "not a regular file"},
      {"garbage after a NUL byte", "{\"visible_inventory_slots\":3}\0x"s, "NUL"},
      {"nested too deep", Nested(100000, "[", "]"), "nested deeper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves folders where the files belong, and a stream cannot write to a path
    // that is a folder, so everything goes before the next case.
    fs::remove_all(root_ / "assets");
    if (c.text.empty()) {
      fs::create_directories(root_ / "assets/config.json");
      fs::create_directories(root_ / "assets/sound_durations.json");
    } else {
      Write("assets/config.json", c.text);
      Write("assets/sound_durations.json", c.text);
    }
    rt::Runtime r(Opts());
    // 7 is the default. The NUL case sets 3 in the valid part before the NUL, so a reader that
    // used that part would give 3 here.
    EXPECT_EQ(r.config().visible_inventory_slots, 7);
    for (const char* file : {"assets/config.json", "assets/sound_durations.json"}) {
      bool named = false;
      // The file and the reason must stand in the same line. Both files are damaged alike, so a
      // reason reported for one alone must not count for the other.
      for (const auto& line : r.trace().Lines())
        named = named || (line.find(file) != std::string::npos && line.find(c.reason) != std::string::npos);
      EXPECT_TRUE(named) << file;
    }
  }
}

TEST_F(DataDir, DamagedStringTablesAndGuidesSayWhy) {
  using namespace std::string_literals;
  Write("assets/strings.json", "{\"a\":\"b\"}\0{\"c\":\"d\"}"s);
  fs::create_directories(root_ / "assets/guide_en.xml");
  rt::Runtime r(Opts());
  // The table is asked for without its extension, while the file on disk is assets/strings.json.
  // Its key "a" stands before the NUL, yet the table must not hold it.
  EXPECT_FALSE(r.strings().LoadTable("assets/strings"));
  EXPECT_FALSE(r.strings().Has("a"));
  EXPECT_TRUE(r.trace().Contains("NUL"));
  Value guide = "untouched";
  // A folder in the guide's place is Damaged, not Missing, and the output keeps its marker.
  EXPECT_EQ(r.strings().GuideDocument("assets/guide_en.xml", guide), rt::DocStatus::Damaged);
  EXPECT_EQ(guide, "untouched");
  EXPECT_TRUE(r.trace().Contains("not a regular file"));
}

// Whole numbers of scene data: out of range is an error and the field keeps its value.
TEST_F(DataDir, SceneNumbersOutOfRangeAreRefused) {
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"frame", "9223372036854775807"},
      {"frame", "1e300"},
      {"frame", "-2147483649"},
      {"frame", "1.5"},
      {"max_length", "9223372036854775807"},
      {"max_length", "-1e300"},
      {"sequences", "{\"s\":{\"frames\":1e300}}"},
      {"sequences", "{\"s\":{\"frames\":0}}"},
      {"sequences", "{\"s\":{\"frames\":9223372036854775807}}"},
      {"sequences", "{\"s\":{\"frames\":2,\"first\":2147483647}}"},  // its last frame is no int
      {"sequences", "{\"s\":{\"frames\":2,\"first\":-1}}"},
      {"sequences", "{\"s\":{\"frames\":2,\"first\":1e300}}"},
  };
  rt::Runtime r(Opts());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    // Each case makes an object with a name of its own, so Find below cannot return one from an
    // earlier case.
    const std::string name = "anm_" + std::to_string(&c - cases);
    const std::string rel = "assets/numbers/" + name + ".scene.json";
    // The value is pasted in as raw JSON, so the reader meets the number just as the table spells
    // it.
    Write(rel, "{\"objects\":[{\"name\":\"" + name + "\",\"" + c.key + "\":" + c.value + "}]}");
    auto errors = r.LoadScene(rel);
    EXPECT_TRUE(Names(errors, name, std::string("bad value of '") + c.key + "'"));
    const rt::Object* o = r.scene().Find(name);
    // Unlike a damaged file, a bad field does not cost the object: it is made, and the field stays
    // at its default.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->frame, 0);
    EXPECT_EQ(o->extra().max_length, 0);
    EXPECT_TRUE(o->extra().sequences.empty());
  }
  // In range they are taken, a whole real too.
  Write("assets/numbers/good.scene.json",
        R"({"objects":[{"name":"anm_good","frame":3.0,"max_length":10,
                       "sequences":{"s":{"frames":2,"first":2147483646}}}]})");
  EXPECT_TRUE(r.LoadScene("assets/numbers/good.scene.json").empty());
  const rt::Object* good = r.scene().Find("anm_good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->frame, 3);
  EXPECT_EQ(good->extra().max_length, 10);
  // The largest start that two frames allow: the last frame is 2147483646 + 2 - 1 = 2147483647,
  // which is INT_MAX. Starting one higher, as in the refused case above, would need 2147483648.
  EXPECT_EQ(good->extra().sequences.at("s").first, 2147483646);
}

TEST_F(DataDir, PropertyWritesOutOfRangeAreRefused) {
  rt::Runtime r(Opts());
  r.scene().Create("anm_x");
  r.scene().Create("edt_x");
  // The same values that a scene file may not hold are refused when written at run time: SetProp
  // returns false, and the property keeps its 0.
  for (const char* v : {"9223372036854775807", "1e300", "-1e300", "2.5"}) {
    SCOPED_TRACE(v);
    EXPECT_FALSE(r.scene().SetProp("anm_x", "frame", Value::parse(v)));
    EXPECT_FALSE(r.scene().SetProp("edt_x", "max_length", Value::parse(v)));
    EXPECT_EQ(r.scene().Find("anm_x")->frame, 0);
    EXPECT_EQ(r.scene().Find("edt_x")->extra().max_length, 0);
  }
  EXPECT_TRUE(r.trace().Contains("bad value"));
  // A refused write does not lock the property; a good one still goes through.
  EXPECT_TRUE(r.scene().SetProp("anm_x", "frame", Value(4)));
  EXPECT_EQ(r.scene().Find("anm_x")->frame, 4);
}

TEST_F(DataDir, OutsideSizesOutOfRangeAreTracedAndIgnored) {
  Write("assets/config.json", "{\"visible_inventory_slots\":9223372036854775807}");
  rt::Runtime r(Opts());
  EXPECT_EQ(r.config().visible_inventory_slots, 7);
  EXPECT_TRUE(r.trace().Contains("visible_inventory_slots"));
  // A message is taken whole or not at all: the second has a good width of 800, but its negative
  // height keeps the width at 1024 too. -2147483648 fits an int, so a size has a narrower range
  // than int.
  for (const char* size : {R"({"width":1e300,"height":600})", R"({"width":800,"height":-2147483648})",
                           R"({"width":9223372036854775807})"}) {
    SCOPED_TRACE(size);
    r.SendPlatform(rt::msg::kScreenChange, Value::parse(size));
    EXPECT_EQ(r.display().screen_w, 1024);
    EXPECT_EQ(r.display().screen_h, 768);
  }
  EXPECT_TRUE(r.trace().Contains("out of range"));
  // A size that is left out keeps its value, so the height stays 768.
  r.SendPlatform(rt::msg::kScreenChange, Value{{"width", 800}});
  EXPECT_EQ(r.display().screen_w, 800);
  EXPECT_EQ(r.display().screen_h, 768);
}

}  // namespace
