#include "runtime/profiles.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "tests/runtime/read_only_dir.h"

namespace {

namespace fs = std::filesystem;
using rt::Profiles;
using rt::ProfileStatus;
using rt::Value;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// The state a save file holds, without the name the store writes ahead of it.
Value SavedState(const fs::path& p) {
  Value v = Value::parse(ReadText(p));
  Profiles::TakeName(v);
  return v;
}

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

// Each test gets its own root; the saves live in "<root>/saves" so that anything written beside
// them shows up in the root's listing.
class ProfilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("profiles_test-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = fs::temp_directory_path() / name;
    fs::remove_all(root_);
    fs::create_directories(root_);
    dir_ = root_ / "saves";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  // A new runtime on the same directory, as at the next start of the program.
  rt::Runtime& Reopen() {
    rt::Options o;
    o.data_dir = "/nonexistent-profiles-test-data";
    o.saves_dir = dir_;
    rt_ = std::make_unique<rt::Runtime>(o);
    return *rt_;
  }
  Profiles& P() { return rt_->profiles(); }

  // The save file of the current profile, found as the only profile-N.json in the directory.
  fs::path OnlySave() {
    fs::path found;
    for (const auto& n : Listing(dir_))
      if (n.rfind("profile-", 0) == 0 && n.size() > 5 && n.substr(n.size() - 5) == ".json") {
        EXPECT_TRUE(found.empty()) << "more than one save: " << n;
        found = dir_ / n;
      }
    return found;
  }

  fs::path root_, dir_;
  std::unique_ptr<rt::Runtime> rt_;
};

TEST_F(ProfilesTest, FreshDirectoryHasNoProfiles) {
  Reopen();
  EXPECT_TRUE(fs::is_directory(dir_));
  ProfileStatus st = ProfileStatus::Ok;
  EXPECT_EQ(P().Current(&st), "");
  EXPECT_EQ(st, ProfileStatus::NoProfiles);
  EXPECT_EQ(P().Status(), ProfileStatus::NoProfiles);
  EXPECT_TRUE(P().List().empty());
  EXPECT_FALSE(P().LoadCurrent());
  EXPECT_FALSE(P().Select(""));
  EXPECT_FALSE(P().Delete(""));
  EXPECT_TRUE(P().State().is_object());
  EXPECT_TRUE(P().State().empty());
}

TEST_F(ProfilesTest, AddSelectDeleteKeepOrderAndCurrent) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State()["who"] = "anna";
  ASSERT_TRUE(P().Add("Bob"));
  EXPECT_TRUE(P().State().empty()) << "a new profile starts with an empty tree";
  ASSERT_TRUE(P().Add("Cara"));
  EXPECT_EQ(P().List(), (std::vector<std::string>{"Anna", "Bob", "Cara"}));
  EXPECT_EQ(P().Current(), "Cara");

  P().State()["who"] = "cara";
  EXPECT_FALSE(P().Select("Zed"));
  EXPECT_FALSE(P().Select("anna")) << "names are compared exactly";
  EXPECT_EQ(P().Current(), "Cara");
  EXPECT_TRUE(P().Select("Bob"));
  EXPECT_EQ(P().Current(), "Bob");
  EXPECT_EQ(P().State()["who"], "cara") << "select leaves loading to the game";

  // Deleting an entry before the current one keeps the same profile current.
  EXPECT_TRUE(P().Delete("Anna"));
  EXPECT_EQ(P().Current(), "Bob");
  EXPECT_FALSE(P().Delete("Anna"));

  // Deleting the current one falls back to the first remaining.
  EXPECT_TRUE(P().Delete("Bob"));
  EXPECT_EQ(P().Current(), "Cara");
  EXPECT_EQ(P().Status(), ProfileStatus::Ok);

  EXPECT_TRUE(P().Delete("Cara"));
  ProfileStatus st = ProfileStatus::Ok;
  EXPECT_EQ(P().Current(&st), "");
  EXPECT_EQ(st, ProfileStatus::NoProfiles);
  EXPECT_FALSE(P().LoadCurrent());
}

TEST_F(ProfilesTest, DeleteRemovesTheSaveAndTheNextStartAgrees) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State()["x"] = 1;
  ASSERT_TRUE(P().SaveAll());
  fs::path anna_save = OnlySave();
  ASSERT_FALSE(anna_save.empty());
  ASSERT_TRUE(P().Add("Bob"));
  ASSERT_TRUE(P().SaveAll());

  EXPECT_TRUE(P().Delete("Anna"));
  EXPECT_FALSE(fs::exists(anna_save));
  EXPECT_EQ(Listing(dir_).count("profiles.json"), 1u);

  Reopen();
  EXPECT_EQ(P().List(), (std::vector<std::string>{"Bob"}));
  EXPECT_EQ(P().Current(), "Bob");
}

TEST_F(ProfilesTest, RefusedNamesChangeNothing) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  const std::string longest(64, 'x');
  ASSERT_TRUE(P().Add(longest)) << "64 bytes is still allowed";
  ASSERT_TRUE(P().Select("Anna"));
  P().State()["kept"] = true;
  const auto list_before = P().List();

  // 65 bytes made of two-byte letters: the limit counts bytes, not letters.
  std::string wide;
  for (int i = 0; i < 32; ++i) wide += "\xc3\xa9";
  wide += "x";
  ASSERT_EQ(wide.size(), 65u);

  struct Case {
    const char* what;
    std::string name;
  } cases[] = {
      {"empty", ""},
      {"duplicate", "Anna"},
      {"65 bytes", std::string(65, 'x')},
      {"65 bytes of two-byte letters", wide},
      {"broken UTF-8",
       "An\xff"
       "na"},
      {"truncated UTF-8 sequence", "Anna\xc3"},
      {"encoded surrogate", "\xed\xa0\x80"},
      {"overlong slash", "\xc0\xaf"},
      // A name must show something: blanks, controls and invisible characters alone do not.
      {"a TAB", "An\tna"},
      {"a NUL", std::string("An\0na", 5)},
      {"an escape", "\x1b[31mAnna"},
      {"only a zero-width space", "\xe2\x80\x8b"},
      {"only spaces", "   "},
      {"only a no-break space", "\xc2\xa0"},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(P().Add(c.name));
    EXPECT_EQ(P().List(), list_before);
    EXPECT_EQ(P().Current(), "Anna");
    EXPECT_EQ(P().State()["kept"], true);
  }

  // A full list refuses the next one.
  for (size_t i = P().List().size(); i < Profiles::kMaxProfiles; ++i) {
    std::string name = "p";
    name += std::to_string(i);
    ASSERT_TRUE(P().Add(name));
  }
  const std::string last = P().Current();
  EXPECT_FALSE(P().Add("one too many"));
  EXPECT_EQ(P().List().size(), Profiles::kMaxProfiles);
  EXPECT_EQ(P().Current(), last);
  // Deleting one makes room again.
  ASSERT_TRUE(P().Delete("Anna"));
  EXPECT_TRUE(P().Add("one too many"));
}

TEST_F(ProfilesTest, NamesNeverBecomePaths) {
  Reopen();
  const std::vector<std::string> names = {
      "../../etc/passwd", "a/b", "/", "..", "CON", "x\\y", "profiles.json", "\xd0\x98\xd0\xb3\xd1\x80\xd0\xbe\xd0\xba"};
  for (const auto& n : names) {
    ASSERT_TRUE(P().Add(n)) << n;
    P().State()["name"] = n;
    ASSERT_TRUE(P().SaveAll()) << n;
  }
  EXPECT_EQ(Listing(root_), (std::set<std::string>{"saves"}));
  for (const auto& f : Listing(dir_)) {
    bool ours = f == "profiles.json" || f == "settings.json" ||
                (f.rfind("profile-", 0) == 0 && f.find('/') == std::string::npos);
    EXPECT_TRUE(ours) << f;
  }
  EXPECT_EQ(Listing(dir_).size(), names.size() + 2);

  Reopen();
  EXPECT_EQ(P().List(), names);
  for (const auto& n : names) {
    ASSERT_TRUE(P().Select(n));
    ASSERT_TRUE(P().LoadCurrent()) << n;
    EXPECT_EQ(P().State()["name"], n);
  }
  for (const auto& n : names) EXPECT_TRUE(P().Delete(n));
  EXPECT_EQ(Listing(root_), (std::set<std::string>{"saves"}));
  EXPECT_EQ(Listing(dir_), (std::set<std::string>{"profiles.json", "settings.json"}));
}

TEST_F(ProfilesTest, SaveAndReopenRestoresListCurrentStateAndSettings) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State()["progress"]["std"]["common"]["currentroom"] = "rm_square";
  P().State()["list"] = Value::array({1, 2.5, "three", nullptr, false});
  ASSERT_TRUE(P().SaveAll());
  const Value anna = P().State();

  ASSERT_TRUE(P().Add("Bob"));
  P().State()["progress"]["std"]["common"]["currentroom"] = "rm_hall";
  rt_->sound().SetVolume("voice", 0.25);
  rt_->display().fullscreen = true;
  ASSERT_TRUE(P().SaveAll());
  const Value bob = P().State();

  Reopen();
  EXPECT_EQ(P().List(), (std::vector<std::string>{"Anna", "Bob"}));
  EXPECT_EQ(P().Current(), "Bob");
  EXPECT_EQ(P().Status(), ProfileStatus::Ok);
  EXPECT_TRUE(P().State().empty()) << "the save is loaded when the game asks";
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), bob);
  EXPECT_EQ(rt_->sound().Volume("voice"), 0.25);
  EXPECT_TRUE(rt_->display().fullscreen);
  ASSERT_TRUE(P().Select("Anna"));
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), anna);

  // Settings alone are written without touching the list or the saves.
  rt_->sound().SetVolume("voice", 1);
  ASSERT_TRUE(P().SaveSettings());
  Reopen();
  EXPECT_EQ(rt_->sound().Volume("voice"), 1);
  EXPECT_EQ(P().Current(), "Bob") << "the selection of Anna was never saved";
}

TEST_F(ProfilesTest, BrokenTextInTheTreeDoesNotFailTheSave) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State()["note"] = std::string("bad \xff text");
  P().State()["ok"] = 1;
  EXPECT_TRUE(P().SaveAll());
  Reopen();
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State()["ok"], 1);
}

TEST_F(ProfilesTest, DamagedListIsReportedAndKeptAside) {
  const std::vector<std::string> damaged = {
      "{\"version\":1,\"current\":\"Anna\",\"profiles\":[{\"name\":\"An",  // cut short
      "",
      "[]",
      "{\"version\":1,\"current\":\"\",\"profiles\":5}",
      "{\"version\":2,\"current\":\"\",\"profiles\":[]}",
      "{\"version\":1,\"current\":7,\"profiles\":[]}",
      // Valid up to a NUL byte; what follows must not be lost by a rewrite.
      std::string("{\"version\":1,\"current\":\"\",\"profiles\":[]}\0{\"name\":\"Anna\"}", 56),
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteText(dir_ / "profiles.json", text);
    // A save whose entry was in the lost list: it is offered again, under its number.
    WriteText(dir_ / "profile-1.json", "{\"orphan\":true}");

    Reopen();
    ProfileStatus st = ProfileStatus::Ok;
    EXPECT_EQ(P().Current(&st), "Player 1");
    EXPECT_EQ(st, ProfileStatus::Damaged);
    EXPECT_EQ(P().List(), std::vector<std::string>{"Player 1"});
    EXPECT_FALSE(P().Messages().empty());
    EXPECT_TRUE(rt_->trace().Contains("damaged"));
    ASSERT_TRUE(fs::exists(dir_ / "profiles.json.damaged-1"));
    EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-1"), text);
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State(), (Value{{"orphan", true}}));

    // Reported, the status is the rebuilt list's; the list on disk is the rebuilt one.
    P().DamageReported();
    EXPECT_EQ(P().Status(), ProfileStatus::Ok);
    ASSERT_TRUE(P().Add("Anna"));
    P().State()["mine"] = true;
    ASSERT_TRUE(P().SaveAll());
    EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-1"), text);
    EXPECT_EQ(ReadText(dir_ / "profile-1.json"), "{\"orphan\":true}");
    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Ok);
    EXPECT_EQ(P().List(), (std::vector<std::string>{"Player 1", "Anna"}));

    // Damaged again: the newer copy takes the next name, the older one stays, and Anna's save
    // gives her name.
    WriteText(dir_ / "profiles.json", "garbage");
    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
    EXPECT_EQ(P().List(), (std::vector<std::string>{"Player 1", "Anna"}));
    EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-1"), text);
    EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-2"), "garbage");
  }
}

// The list rebuilt from the saves keeps every name and the current profile that the damaged text
// still gives; a save whose name is lost (or taken, or no name) is offered under its number.
TEST_F(ProfilesTest, DamagedListIsRebuiltFromTheSavesTheFolderHolds) {
  struct Case {
    const char* label;
    std::string text;
    std::vector<std::string> names;  // of profile-1, -2 and -10, in that order
    std::string current;
  };
  const std::vector<Case> cases = {
      {"a version of no list",
       R"({"current":"Bob","profiles":[{"file":"profile-2.json","name":"Bob"},{"file":"profile-1.json","name":"Anna"}],"version":2})",
       {"Anna", "Bob", "Player 10"},
       "Bob"},
      {"cut short in an entry",
       R"({"current":"Anna","profiles":[{"name":"Anna","file":"profile-1.json"},{"file":"profile-2.json","na)",
       {"Anna", "Player 2", "Player 10"},
       "Anna"},
      {"names clashing or none",
       R"([{"file":"profile-1.json","name":"Player 2"},{"file":"profile-2.json","name":""},{"file":"profile-10.json","name":7}])",
       {"Player 2", "Player 2 (2)", "Player 10"},
       "Player 2"},
      {"an entry naming no save",
       R"({"current":"x","profiles":[{"file":"../profile-1.json","name":"x"}],"version":"1"})",
       {"Player 1", "Player 2", "Player 10"},
       "Player 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "profile-3.json");  // not a file
    for (int n : {1, 2, 10}) WriteText(dir_ / ("profile-" + std::to_string(n) + ".json"), Value{{"n", n}}.dump());
    WriteText(dir_ / "profile-x.json", "{}");
    WriteText(dir_ / "profiles.json", c.text);
    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
    EXPECT_EQ(P().List(), c.names);
    EXPECT_EQ(P().Current(), c.current);
    EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-1"), c.text);
    const int numbers[] = {1, 2, 10};
    for (size_t i = 0; i < c.names.size(); ++i) {
      ASSERT_TRUE(P().Select(c.names[i]));
      ASSERT_TRUE(P().LoadCurrent());
      EXPECT_EQ(P().State(), (Value{{"n", numbers[i]}})) << c.names[i];
    }
    Reopen();
    EXPECT_EQ(P().List(), c.names) << "the rebuilt list is written at once";
    EXPECT_EQ(P().Status(), ProfileStatus::Ok);
  }
}

// A list lost, damaged or unreadable while the saves are still there: the list is rebuilt from
// them, each profile under the name its save gives (a save of an older version, or a damaged one,
// under its number), reported as a damaged list with what was rebuilt. No save is written over or
// renumbered, and a new profile takes the next free file.
TEST_F(ProfilesTest, ALostOrDamagedListIsRebuiltWithTheNamesTheSavesGive) {
  const std::pair<const char*, std::function<void()>> faults[] = {
      {"list missing", [&] { fs::remove(dir_ / "profiles.json"); }},
      {"list damaged", [&] { WriteText(dir_ / "profiles.json", "garbage"); }},
      {"list a folder",
       [&] {
         fs::remove(dir_ / "profiles.json");
         fs::create_directories(dir_ / "profiles.json");
       }},
  };
  for (const auto& [what, fault] : faults) {
    SCOPED_TRACE(what);
    fs::remove_all(dir_);
    Reopen();
    ASSERT_TRUE(P().Add("Anna"));
    P().State()["x"] = 1;
    ASSERT_TRUE(P().SaveAll());
    ASSERT_TRUE(P().Add("Bob"));
    P().State()["y"] = 2;
    ASSERT_TRUE(P().SaveAll());
    WriteText(dir_ / "profile-3.json", "{\"cut");
    WriteText(dir_ / "profile-5.json", "{\"old\":true}");
    std::map<std::string, std::string> saves;
    for (const std::string& n : Listing(dir_))
      if (n.rfind("profile-", 0) == 0) saves[n] = ReadText(dir_ / n);
    fault();

    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
    EXPECT_EQ(P().List(), (std::vector<std::string>{"Anna", "Bob", "Player 3", "Player 5"}));
    EXPECT_EQ(P().Current(), "Anna");
    ASSERT_TRUE(P().Rebuilt());
    EXPECT_EQ(P().Rebuilt()->saves, 4u);
    EXPECT_EQ(P().Rebuilt()->unnamed, 2u);
    EXPECT_TRUE(rt_->trace().Contains(
        "profile list rebuilt from 4 save(s): \"Anna\" (profile-1.json), \"Bob\" (profile-2.json), \"Player 3\" "
        "(profile-3.json, its name lost), \"Player 5\" (profile-5.json, its name lost)"));
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State(), (Value{{"x", 1}})) << "the name is the store's, not the state's";
    ASSERT_TRUE(P().Select("Bob"));
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State(), (Value{{"y", 2}}));
    for (const auto& [file, text] : saves) EXPECT_EQ(ReadText(dir_ / file), text) << file;

    P().DamageReported();
    ASSERT_TRUE(P().Add("Cara"));
    EXPECT_TRUE(fs::exists(dir_ / "profile-4.json")) << "the next free file";
    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Ok);
    EXPECT_FALSE(P().Rebuilt());
    EXPECT_EQ(P().List(), (std::vector<std::string>{"Anna", "Bob", "Player 3", "Player 5", "Cara"}));
    for (const auto& [file, text] : saves) EXPECT_EQ(ReadText(dir_ / file), text) << file;
  }
}

// A list that reads but does not name every save the folder holds (an entry skipped, or lost):
// its profiles stay, the other saves are taken back as a rebuild takes them, the current profile
// stays current when it is one of them, and the list is reported damaged and written at once.
TEST_F(ProfilesTest, AListThatDoesNotNameEverySaveTakesTheOthersBack) {
  auto entry = [](const std::string& name, const std::string& file) {
    return "{\"name\":\"" + name + "\",\"file\":\"" + file + "\"}";
  };
  const std::string anna = entry("Anna", "profile-1.json");
  struct Case {
    const char* what;
    std::string profiles, current;
    std::vector<std::string> list, taken_back;
    std::string now_current;
  };
  const std::vector<std::string> anna_bob = {"Anna", "Bob"}, bob = {"Bob"};
  const Case cases[] = {
      {"a file name that is no save's", anna + "," + entry("Bob", "../profile-2.json"), "Bob", anna_bob, bob, "Bob"},
      {"an empty name", anna + "," + entry("", "profile-2.json"), "Anna", anna_bob, bob, "Anna"},
      {"a name too long", anna + "," + entry(std::string(65, 'b'), "profile-2.json"), std::string(65, 'b'), anna_bob,
       bob, "Bob"},
      {"a NUL in the name", anna + "," + entry("B\\u0000ob", "profile-2.json"), "B\\u0000ob", anna_bob, bob, "Bob"},
      {"broken UTF-8 in the name", anna + "," + entry("B\xffob", "profile-2.json"), "B\xffob", anna_bob, bob, "Bob"},
      {"two entries on one file", anna + "," + entry("Bob", "profile-1.json"), "Bob", anna_bob, bob, "Bob"},
      {"two entries on one name", anna + "," + entry("Anna", "profile-2.json"), "Anna", anna_bob, bob, "Anna"},
      {"no entry at all", "", "", anna_bob, anna_bob, "Anna"},
      {"an entry for another save", entry("Cara", "profile-5.json"), "Cara", {"Cara", "Anna", "Bob"}, anna_bob, "Cara"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteText(dir_ / "profile-1.json", Profiles::SaveText({{"who", "anna"}}, "Anna"));
    WriteText(dir_ / "profile-2.json", Profiles::SaveText({{"who", "bob"}}, "Bob"));
    const std::string text = "{\"version\":1,\"current\":\"" + c.current + "\",\"profiles\":[" + c.profiles + "]}";
    WriteText(dir_ / "profiles.json", text);

    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
    EXPECT_EQ(P().List(), c.list);
    EXPECT_EQ(P().Current(), c.now_current);
    ASSERT_TRUE(P().Rebuilt());
    EXPECT_EQ(P().Rebuilt()->taken_back, c.taken_back);
    EXPECT_TRUE(P().Rebuilt()->left_out.empty());
    EXPECT_TRUE(rt_->trace().Contains("taken back: "));
    for (const auto& [name, who] : {std::pair{"Anna", "anna"}, std::pair{"Bob", "bob"}}) {
      ASSERT_TRUE(P().Select(name));
      ASSERT_TRUE(P().LoadCurrent());
      EXPECT_EQ(P().State(), (Value{{"who", who}}));
    }
    // A list that skipped an entry is kept aside as it was before it is written over.
    if (c.taken_back == bob) {
      EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-1"), text);
    }

    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Ok) << "the list was written at once";
    EXPECT_EQ(P().List(), c.list);
    EXPECT_EQ(P().Current(), c.now_current);
  }
}

// A full list cannot take a save back: the save stays on disk, the list is reported damaged with
// the save left out, and a start after a profile is deleted takes it back under its save's name.
TEST_F(ProfilesTest, ASaveAFullListLeavesOutIsTakenBackOnceThereIsRoom) {
  fs::create_directories(dir_);
  std::string profiles;
  for (int n = 1; n <= 8; ++n)
    profiles += "{\"name\":\"p" + std::to_string(n) + "\",\"file\":\"profile-" + std::to_string(n) + ".json\"},";
  profiles += R"({"name":"Ninth","file":"profile-9.json"})";
  auto save = [](int n) { return Profiles::SaveText({{"n", n}}, n == 9 ? "Ninth" : "p" + std::to_string(n)); };
  for (int n = 1; n <= 9; ++n) WriteText(dir_ / ("profile-" + std::to_string(n) + ".json"), save(n));
  WriteText(dir_ / "profiles.json", R"({"version":1,"current":"Ninth","profiles":[)" + profiles + "]}");

  Reopen();
  EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
  EXPECT_EQ(P().List().size(), Profiles::kMaxProfiles);
  ASSERT_TRUE(P().Rebuilt());
  EXPECT_TRUE(P().Rebuilt()->taken_back.empty());
  EXPECT_EQ(P().Rebuilt()->left_out, std::vector<std::string>{"Ninth"});
  EXPECT_TRUE(rt_->trace().Contains("left out of the list, which holds 8: \"Ninth\" (profile-9.json)"));
  P().DamageReported();
  ASSERT_TRUE(P().Delete("p3"));
  EXPECT_EQ(ReadText(dir_ / "profile-9.json"), save(9));

  Reopen();
  EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
  EXPECT_EQ(P().List().back(), "Ninth");
  EXPECT_EQ(P().Rebuilt()->taken_back, std::vector<std::string>{"Ninth"});
  ASSERT_TRUE(P().Select("Ninth"));
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), (Value{{"n", 9}}));
}

// A rebuilt profile's name is taken as the new-profile dialog takes one: the spaces around it go,
// and a name with control characters or nothing that shows gives way to the next choice. A save
// that is a link is not offered, and the trace says so.
TEST_F(ProfilesTest, ARebuiltNameIsTakenAsANewProfilesNameIs) {
  struct Case {
    const char* what;
    std::string in_save, in_list, offered;
  };
  const Case cases[] = {
      {"spaces around", "  Anna ", "", "Anna"},
      {"a tab", "An\tna", "Anna", "Anna"},
      {"an escape sequence", "\x1b[31mAnna", "", "Player 1"},
      {"a new line in both", "Anna\n", "An\nna", "Player 1"},
      {"nothing that shows", "\xe2\x80\x8b", " ", "Player 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteText(root_ / "outside.json", Profiles::SaveText({{"who", "outside"}}, "Outsider"));
    fs::create_symlink(root_ / "outside.json", dir_ / "profile-2.json");
    WriteText(dir_ / "profile-1.json", Profiles::SaveText({{"who", "anna"}}, c.in_save));
    WriteText(dir_ / "profiles.json",
              R"({"current":"x","profiles":[{"file":"profile-1.json","name":)" + Value(c.in_list).dump() + "}");
    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
    EXPECT_EQ(P().List(), std::vector<std::string>{c.offered});
    EXPECT_TRUE(rt_->trace().Contains("profile-2.json is a link, not a save; it is not offered"));
    for (const std::string& line : rt_->trace().Lines())
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) {
        return ch == '\t' || ch == '\n' || ch == '\x1b';
      })) << line;
    EXPECT_EQ(ReadText(root_ / "outside.json"), Profiles::SaveText({{"who", "outside"}}, "Outsider"));
  }
}

// A run killed right after a profile is made leaves a save the list can name: the next start
// loads it rather than reporting it damaged.
TEST_F(ProfilesTest, ANewProfilesSaveIsThereAsSoonAsTheListNamesIt) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  Reopen();
  EXPECT_EQ(P().Status(), ProfileStatus::Ok);
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), Value::object());
}

// The platform saves at closing and as the application is put away; before the current profile's
// save has been read, the tree in memory is not written over it.
TEST_F(ProfilesTest, PauseAndClosingSaveOnlyTheCurrentProfilesOwnTree) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State() = Value{{"step", 1}};
  ASSERT_TRUE(P().SaveAll());
  const fs::path save = OnlySave();
  for (const char* message : {rt::msg::kApplicationClosing, rt::msg::kApplicationPaused}) {
    SCOPED_TRACE(message);
    Reopen();
    rt_->SendPlatform(message);
    EXPECT_EQ(SavedState(save), (Value{{"step", 1}}));
  }
  int step = 1;
  for (const char* message : {rt::msg::kApplicationPaused, rt::msg::kApplicationClosing}) {
    SCOPED_TRACE(message);
    Reopen();
    ASSERT_TRUE(P().LoadCurrent());
    P().State()["step"] = ++step;
    rt_->SendPlatform(message);
    EXPECT_EQ(SavedState(save), (Value{{"step", step}}));
  }
}

TEST_F(ProfilesTest, BadEntriesAreSkipped) {
  fs::create_directories(dir_);
  WriteText(root_ / "victim.json", "{\"keep\":1}");
  WriteText(dir_ / "profile-1.json", "{\"who\":\"anna\"}");
  WriteText(dir_ / "profiles.json", R"({"version":1,"current":"Evil","profiles":[
      {"name":"Anna","file":"profile-1.json"},
      {"name":"Evil","file":"../victim.json"},
      {"name":"Abs","file":"/tmp/profile-2.json"},
      {"name":"Anna","file":"profile-3.json"},
      {"name":"Twin","file":"profile-1.json"},
      {"name":"","file":"profile-4.json"},
      {"name":5,"file":"profile-5.json"},
      {"file":"profile-6.json"},
      "not an entry",
      {"name":"Bob","file":"profile-7.json"}]})");
  Reopen();
  EXPECT_EQ(P().Status(), ProfileStatus::Ok);
  EXPECT_EQ(P().List(), (std::vector<std::string>{"Anna", "Bob"}));
  EXPECT_EQ(P().Current(), "Anna") << "an unknown current profile falls back to the first";
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State()["who"], "anna");
  EXPECT_FALSE(P().Select("Evil"));
  EXPECT_FALSE(P().Messages().empty());

  EXPECT_TRUE(P().Delete("Anna"));
  EXPECT_TRUE(P().Delete("Bob"));
  EXPECT_EQ(ReadText(root_ / "victim.json"), "{\"keep\":1}");
}

// The JSON reader refuses broken UTF-8 anywhere in a text: one entry with a broken name must not
// make the whole list unreadable and hide the other profiles. The entry is skipped and its save
// taken back under its number (it was the current profile, and stays so), the list as it was is
// kept aside before it is written again, and the other saves stay reachable.
TEST_F(ProfilesTest, AnEntryWithBrokenTextIsSkippedAndTheRestLoad) {
  const std::string broken[] = {
      "An\xff"
      "na",
      "Anna\xc3", "\xed\xa0\x80", "\xc0\xaf"};
  for (const std::string& name : broken) {
    SCOPED_TRACE(name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteText(dir_ / "profile-1.json", "{\"who\":\"bob\"}");
    WriteText(dir_ / "profile-2.json", "{\"who\":\"broken\"}");
    const std::string list =
        "{\"version\":1,\"current\":\"" + name +
        "\",\"profiles\":[{\"name\":\"Bob\",\"file\":\"profile-1.json\"},{\"name\":\"" + name +
        "\",\"file\":\"profile-2.json\"},{\"name\":\"Eve\\\\\\u00e9\",\"file\":\"profile-3.json\"}]}";
    WriteText(dir_ / "profiles.json", list);
    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Damaged);
    EXPECT_EQ(P().List(), (std::vector<std::string>{"Bob", "Eve\\\xc3\xa9", "Player 2"}));
    EXPECT_EQ(P().Current(), "Player 2");
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State()["who"], "broken");
    ASSERT_TRUE(P().Select("Bob"));
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State()["who"], "bob");
    EXPECT_TRUE(P().Add("Zoe"));
    EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-1"), list);
    EXPECT_TRUE(fs::exists(dir_ / "profile-2.json"));
  }
}

// Entries the loader skips would vanish at the next rewrite of the list, and with them the way
// to their saves: before that rewrite the list as it was is kept aside, byte for byte, once.
TEST_F(ProfilesTest, ListWithSkippedEntriesIsKeptAsideBeforeItsFirstRewrite) {
  auto entry = [](const std::string& name, const std::string& file) {
    return "{\"name\":\"" + name + "\",\"file\":\"" + file + "\"}";
  };
  std::string nine;
  for (int i = 1; i <= 9; ++i)
    nine += (i > 1 ? "," : "") + entry("p" + std::to_string(i), "profile-" + std::to_string(i) + ".json");
  struct Case {
    const char* what;
    std::string profiles;
    std::string current;
  } cases[] = {
      {"more profiles than the game holds, the current one the 9th", nine, "p9"},
      {"a name too long", entry("Anna", "profile-1.json") + "," + entry(std::string(65, 'x'), "profile-2.json"),
       "Anna"},
      {"a bad file name", entry("Anna", "profile-1.json") + "," + entry("Bob", "../profile-2.json"), "Bob"},
      {"a duplicate", entry("Anna", "profile-1.json") + "," + entry("Anna", "profile-2.json"), "Anna"},
      {"a wrong type", entry("Anna", "profile-1.json") + ",[\"Bob\",\"profile-2.json\"]", "Anna"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string text = "{\"version\":1,\"current\":\"" + c.current + "\",\n \"profiles\":[" + c.profiles + "]}";
    WriteText(dir_ / "profiles.json", text);

    Reopen();
    EXPECT_EQ(P().Status(), ProfileStatus::Ok);
    EXPECT_FALSE(fs::exists(dir_ / "profiles.json.damaged-1")) << "reading alone changes nothing";
    ASSERT_TRUE(P().SaveAll());
    EXPECT_EQ(ReadText(dir_ / "profiles.json.damaged-1"), text);
    EXPECT_TRUE(rt_->trace().Contains("profiles.json.damaged-1"));
    ASSERT_TRUE(P().Delete(P().List().back()));
    EXPECT_FALSE(fs::exists(dir_ / "profiles.json.damaged-2")) << "kept aside once";

    // The list written back reads without skipping: nothing more is kept aside.
    Reopen();
    ASSERT_TRUE(P().Add("Newer") || P().List().size() == Profiles::kMaxProfiles);
    ASSERT_TRUE(P().SaveAll());
    EXPECT_FALSE(fs::exists(dir_ / "profiles.json.damaged-2"));
  }
}

TEST_F(ProfilesTest, ListWithSkippedEntriesIsNotWrittenOverWhenItCannotBeKeptAside) {
  fs::create_directories(dir_);
  const std::string text = R"({"version":1,"current":"Anna","profiles":[{"name":"Anna","file":"profile-1.json"},
      {"name":"Anna","file":"profile-2.json"}]})";
  WriteText(dir_ / "profiles.json", text);
  Reopen();
  {
    test_support::ReadOnlyDir ro(dir_);
    ASSERT_TRUE(ro.Holds());
    EXPECT_TRUE(P().Add("Bob")) << "the profile exists in memory";
    EXPECT_FALSE(P().SaveAll());
  }
  EXPECT_EQ(ReadText(dir_ / "profiles.json"), text);
  EXPECT_FALSE(P().SaveAll());
  EXPECT_EQ(ReadText(dir_ / "profiles.json"), text) << "a list that could not be kept aside stays as it is";
  EXPECT_EQ(Listing(dir_).count("profiles.json.damaged-1"), 0u);
}

// A damaged save that cannot be kept aside (the folder cannot be written): the damaged file stays
// untouched, and the profile goes on in memory from the tree saved last.
TEST_F(ProfilesTest, UnwritableDamagedSaveGoesOnInMemory) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  ASSERT_TRUE(P().SaveAll());
  const fs::path save = OnlySave();
  WriteText(save, "{\"progress\":");
  Reopen();
  {
    test_support::ReadOnlyDir ro(dir_);
    ASSERT_TRUE(ro.Holds());
    EXPECT_FALSE(P().LoadCurrent());
    EXPECT_TRUE(rt_->trace().Contains("could not be kept aside"));
    P().State() = Value{{"fresh", true}};
    EXPECT_FALSE(P().SaveAll());
    EXPECT_TRUE(rt_->trace().Contains("cannot be written"));
    P().State() = Value::object();
    ASSERT_TRUE(P().LoadCurrent()) << "the tree saved last, from memory, not the damaged file again";
    EXPECT_EQ(P().State(), (Value{{"fresh", true}}));
  }
  EXPECT_EQ(ReadText(save), "{\"progress\":");
  EXPECT_EQ(Listing(dir_).count(save.filename().string() + ".damaged-1"), 0u);
}

TEST_F(ProfilesTest, DamagedSaveIsKeptAsideAndStateUnchanged) {
  const std::vector<std::string> damaged = {
      "{\"progress\":",  // cut short
      "",
      "[1,2,3]",
      "\"text\"",
      std::string(200000, '[') + std::string(200000, ']'),     // nested too deep to write back
      std::string("{\"gamemode\":1}\0{\"progress\":{}}", 30),  // valid only up to a NUL byte
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text.substr(0, 20));
    fs::remove_all(dir_);
    Reopen();
    ASSERT_TRUE(P().Add("Anna"));
    ASSERT_TRUE(P().SaveAll());
    const fs::path save = OnlySave();
    ASSERT_FALSE(save.empty());
    WriteText(save, text);

    Reopen();
    P().State()["fresh"] = true;
    EXPECT_FALSE(P().LoadCurrent());
    EXPECT_EQ(P().State(), (Value{{"fresh", true}}));
    EXPECT_EQ(P().Status(), ProfileStatus::Ok);
    fs::path aside = save;
    aside += ".damaged-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadText(aside), text);
    EXPECT_FALSE(P().Messages().empty());

    // The fresh tree is saved in its place; the damaged copy stays.
    ASSERT_TRUE(P().SaveAll());
    EXPECT_EQ(ReadText(aside), text);
    Reopen();
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State(), (Value{{"fresh", true}}));
  }
}

TEST_F(ProfilesTest, MissingSaveAnswersFalseAndKeepsState) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  fs::remove(OnlySave());  // removed behind the program's back
  P().State()["x"] = 1;
  EXPECT_FALSE(P().LoadCurrent());
  EXPECT_EQ(P().State()["x"], 1);
}

TEST_F(ProfilesTest, DamagedSettingsAreKeptAside) {
  fs::create_directories(dir_);
  WriteText(dir_ / "settings.json", "[\"not settings\"]");
  Reopen();
  EXPECT_EQ(rt_->display().gamma, 1);
  EXPECT_EQ(P().Status(), ProfileStatus::NoProfiles) << "settings do not damage the list";
  EXPECT_EQ(ReadText(dir_ / "settings.json.damaged-1"), "[\"not settings\"]");
  rt_->display().gamma = 1.5;
  ASSERT_TRUE(P().SaveSettings());
  EXPECT_EQ(ReadText(dir_ / "settings.json.damaged-1"), "[\"not settings\"]");
}

// A folder standing under a damaged file's copy name cannot be replaced: the copy takes the next
// free name, and the file is written again afterwards, never skipped for good.
TEST_F(ProfilesTest, AFolderUnderTheCopysNameSendsTheCopyToTheNextName) {
  struct Case {
    const char* file;
    std::function<void()> damage;
    std::function<void()> find;   // the store finds the damage
    std::function<void()> check;  // the store writes the file again
  };
  const Case cases[] = {
      {"settings.json", [&] { WriteText(dir_ / "settings.json", "[\"not settings\"]"); }, [] {},
       [&] {
         rt_->display().gamma = 1.5;
         EXPECT_TRUE(P().SaveSettings());
         Reopen();
         EXPECT_EQ(rt_->display().gamma, 1.5);
       }},
      {"profiles.json", [&] { WriteText(dir_ / "profiles.json", "garbage"); }, [] {},
       [&] {
         EXPECT_EQ(P().List(), std::vector<std::string>{"Anna"});
         Reopen();
         EXPECT_EQ(P().Status(), ProfileStatus::Ok);
       }},
      {"profile-1.json", [&] { WriteText(dir_ / "profile-1.json", "{\"cut"); },
       [&] { EXPECT_FALSE(P().LoadCurrent()); },
       [&] {
         P().State() = {{"fresh", true}};
         EXPECT_TRUE(P().SaveAll());
         Reopen();
         ASSERT_TRUE(P().LoadCurrent());
         EXPECT_EQ(P().State(), (Value{{"fresh", true}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(dir_);
    Reopen();
    ASSERT_TRUE(P().Add("Anna"));
    ASSERT_TRUE(P().SaveAll());
    const std::string file = c.file;
    fs::create_directories(dir_ / (file + ".damaged-1"));
    WriteText(dir_ / (file + ".damaged-1") / "mine", "kept");
    WriteText(dir_ / (file + ".damaged-3"), "older copy");
    c.damage();
    const std::string damaged = ReadText(dir_ / file);
    Reopen();
    c.find();
    EXPECT_EQ(ReadText(dir_ / (file + ".damaged-2")), damaged);
    EXPECT_EQ(ReadText(dir_ / (file + ".damaged-3")), "older copy");
    EXPECT_FALSE(rt_->trace().Contains("will not be written over"));
    c.check();
    EXPECT_EQ(ReadText(dir_ / (file + ".damaged-1") / "mine"), "kept") << "the folder is not ours";
  }
}

constexpr const char* kProfilesWarning = "[ runtime.WARNING ] profiles:";

// What the platform's settings hold at a start: the sound and display services' values.
struct SettingsSeen {
  double sfx = 1, env = 1, soundtrack = 1, voice = 1, gamma = 1;
  bool fullscreen = false, widescreen = false, system_cursor = false, performance_mode = false;
  bool operator==(const SettingsSeen&) const = default;
};

SettingsSeen SeenIn(rt::Runtime& r) {
  const auto& d = r.display();
  return {r.sound().Volume("sfx"),
          r.sound().Volume("env"),
          r.sound().Volume("soundtrack"),
          r.sound().Volume("voice"),
          d.gamma,
          d.fullscreen,
          d.widescreen,
          d.system_cursor,
          d.performance_mode};
}

std::ostream& operator<<(std::ostream& os, const SettingsSeen& s) {
  return os << "sfx " << s.sfx << " env " << s.env << " soundtrack " << s.soundtrack << " voice " << s.voice
            << " gamma " << s.gamma << " full " << s.fullscreen << " wide " << s.widescreen << " cursor "
            << s.system_cursor << " perf " << s.performance_mode;
}

TEST_F(ProfilesTest, SettingsLastFromOneStartToTheNext) {
  Reopen();
  EXPECT_EQ(SeenIn(*rt_), SettingsSeen{}) << "a fresh directory starts from the defaults";
  const SettingsSeen set{0.5, 0.25, 0, 0.75, 0.5, true, true, true, true};
  rt_->sound().SetVolume("sfx", set.sfx);
  rt_->sound().SetVolume("env", set.env);
  rt_->sound().SetVolume("soundtrack", set.soundtrack);
  rt_->sound().SetVolume("voice", set.voice);
  rt_->display().gamma = set.gamma;
  rt_->display().fullscreen = rt_->display().widescreen = true;
  rt_->display().system_cursor = rt_->display().performance_mode = true;
  ASSERT_TRUE(P().SaveSettings());
  Reopen();
  EXPECT_EQ(SeenIn(*rt_), set);
  EXPECT_FALSE(rt_->trace().Contains(kProfilesWarning)) << "a whole settings file is taken silently";
  EXPECT_EQ(Listing(dir_), std::set<std::string>{"settings.json"});
}

// A settings file that is damaged, lacks settings or holds values of the wrong type or out of
// range never stops the start: what it gives is applied, the rest keeps its default, and the file
// as it was is kept aside wherever the next save would lose something of it.
TEST_F(ProfilesTest, DamagedPartialOrIllTypedSettingsGiveTheDefaults) {
  const std::string whole =
      R"({"volume_sfx":0.5,"volume_env":0.25,"volume_soundtrack":0,"volume_voice":0.75,"gamma":0.5,)"
      R"("fullscreen":true,"widescreen":true,"system_cursor":true,"performance_mode":true})";
  SettingsSeen given{0.5, 0.25, 0, 0.75, 0.5, true, true, true, true};
  struct Case {
    std::string why;
    std::string text;
    SettingsSeen seen;
    std::string traced;  // empty: nothing traced
    bool copy_aside;     // a copy of the file as it was is kept beside it
    bool moved_aside;    // the file itself is moved aside
  };
  SettingsSeen partial;
  partial.gamma = 0.75;
  partial.fullscreen = true;
  SettingsSeen ill = given;
  ill.sfx = 1;
  ill.fullscreen = false;
  ill.gamma = 1;
  ill.widescreen = false;
  SettingsSeen range = given;
  range.env = 1;
  range.voice = 1;
  range.gamma = 1;
  // Keys that are none of the settings, as a file written by something else holds them.
  std::string foreign = "{";
  for (int k = 0; k < 4000; ++k) foreign += "\"window_" + std::to_string(k) + "\":{\"x\":" + std::to_string(k) + "},";
  const std::string past_bound = foreign + whole.substr(1);
  const std::vector<Case> cases = {
      {"whole", whole, given, "", false, false},
      {"written empty before the settings were stored", "{}", {}, "gives no volume_sfx, volume_env", false, false},
      {"partial", R"({"gamma":0.75,"fullscreen":true})", partial, "gives no volume_sfx", false, false},
      {"ill-typed",
       R"({"volume_sfx":"loud","volume_env":0.25,"volume_soundtrack":0,"volume_voice":0.75,"gamma":null,)"
       R"("fullscreen":1,"widescreen":[true],"system_cursor":true,"performance_mode":true})",
       ill, "holds unusable volume_sfx, gamma, fullscreen, widescreen", true, false},
      {"out of range",
       R"({"volume_sfx":0.5,"volume_env":-0.5,"volume_soundtrack":0,"volume_voice":1e308,"gamma":3,)"
       R"("fullscreen":true,"widescreen":true,"system_cursor":true,"performance_mode":true})",
       range, "holds unusable volume_env, volume_voice, gamma", true, false},
      {"cut short", whole.substr(0, whole.size() / 2), {}, "settings are damaged", false, true},
      {"not an object", "[0.5]", {}, "settings are damaged", false, true},
      {"not text", std::string("{\"gamma\":0.5,\"\xff\":1}"), {}, "settings are damaged", false, true},
      {"keys that are no settings", R"({"gamma":0.5,"window":{"x":10},"fullscreen":true,"volume":0.25})",
       [] {
         SettingsSeen s;
         s.gamma = 0.5;
         s.fullscreen = true;
         return s;
       }(),
       "holds keys that are no settings: volume, window; they are not written back", true, false},
      {"past the bound a settings file may hold", past_bound, {}, "settings cannot be read", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteText(dir_ / "settings.json", c.text);
    Reopen();
    EXPECT_EQ(SeenIn(*rt_), c.seen);
    if (c.traced.empty()) {
      EXPECT_FALSE(rt_->trace().Contains(kProfilesWarning));
    } else {
      EXPECT_TRUE(rt_->trace().Contains(c.traced));
    }
    const bool aside = fs::exists(dir_ / "settings.json.damaged-1");
    EXPECT_EQ(aside, c.copy_aside || c.moved_aside);
    if (aside) {
      EXPECT_EQ(ReadText(dir_ / "settings.json.damaged-1"), c.text);
    }
    EXPECT_EQ(fs::exists(dir_ / "settings.json"), !c.moved_aside);
    // The next start takes what this one holds, with nothing more kept aside.
    ASSERT_TRUE(P().SaveSettings());
    Value written;
    ASSERT_TRUE(rt::ParseJson(ReadText(dir_ / "settings.json"), written));
    std::set<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.insert(key);
    EXPECT_EQ(keys, std::set<std::string>(rt::SettingKeys().begin(), rt::SettingKeys().end()))
        << "the settings are written back, and nothing else";
    Reopen();
    EXPECT_EQ(SeenIn(*rt_), c.seen);
    EXPECT_FALSE(rt_->trace().Contains(kProfilesWarning));
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.damaged-2"));
  }
}

TEST_F(ProfilesTest, UnwritableDirectoryFailsWithoutThrowing) {
  // A regular file where the directory should be: nothing can be created or written.
  WriteText(dir_, "in the way");
  Reopen();
  EXPECT_EQ(P().Status(), ProfileStatus::NoProfiles);
  EXPECT_TRUE(P().Add("Anna")) << "the profile exists in memory even when the list cannot be written";
  EXPECT_FALSE(P().LoadCurrent()) << "nothing saved yet";
  P().State()["room"] = "rm_square";
  EXPECT_FALSE(P().SaveAll());
  EXPECT_FALSE(P().SaveSettings());
  EXPECT_TRUE(rt_->trace().Contains("\"Anna\" cannot be written"));
  P().State() = Value::object();
  ASSERT_TRUE(P().LoadCurrent()) << "what could not be written goes on from memory";
  EXPECT_EQ(P().State()["room"], "rm_square");
  EXPECT_EQ(ReadText(dir_), "in the way");
}

TEST_F(ProfilesTest, WithoutDirectoryEverythingStaysInMemory) {
  rt::Options o;
  o.data_dir = "/nonexistent-profiles-test-data";
  rt_ = std::make_unique<rt::Runtime>(o);
  EXPECT_TRUE(P().Dir().empty());
  EXPECT_EQ(P().Status(), ProfileStatus::NoProfiles);
  ASSERT_TRUE(P().Add("Anna"));
  EXPECT_FALSE(P().LoadCurrent());
  P().State()["room"] = "rm_square";
  EXPECT_TRUE(P().SaveAll());
  ASSERT_TRUE(P().Add("Bob"));
  EXPECT_FALSE(P().LoadCurrent());
  P().State()["room"] = "rm_hall";
  EXPECT_TRUE(P().SaveAll());

  ASSERT_TRUE(P().Select("Anna"));
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State()["room"], "rm_square");
  P().State()["room"] = "changed, not saved";
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State()["room"], "rm_square");

  // A deleted profile's save goes with it, even when the name comes back.
  ASSERT_TRUE(P().Delete("Bob"));
  ASSERT_TRUE(P().Add("Bob"));
  EXPECT_FALSE(P().LoadCurrent());
  EXPECT_TRUE(P().SaveSettings());
}

TEST_F(ProfilesTest, AtomicWriteReplacesWholeFiles) {
  const fs::path file = root_ / "data.json";
  ASSERT_TRUE(Profiles::WriteAtomic(file, "first"));
  EXPECT_EQ(ReadText(file), "first");
  // A temporary left by an earlier crash does not stop the next write.
  WriteText(root_ / "data.json.tmp", "stale");
  ASSERT_TRUE(Profiles::WriteAtomic(file, std::string(300000, 'z')));
  EXPECT_EQ(ReadText(file), std::string(300000, 'z'));
  ASSERT_TRUE(Profiles::WriteAtomic(file, ""));
  EXPECT_EQ(ReadText(file), "");
  EXPECT_EQ(Listing(root_), (std::set<std::string>{"data.json", "data.json.tmp"}));
}

TEST_F(ProfilesTest, FailedAtomicWriteLeavesTheOldFileAndNoTemporary) {
  // No directory for the temporary.
  EXPECT_FALSE(Profiles::WriteAtomic(root_ / "missing" / "data.json", "text"));
  EXPECT_EQ(Listing(root_), std::set<std::string>{});

  // The rename fails: the target is a directory with content.
  fs::create_directories(root_ / "target.json");
  WriteText(root_ / "target.json" / "inside", "old");
  EXPECT_FALSE(Profiles::WriteAtomic(root_ / "target.json", "new"));
  EXPECT_EQ(ReadText(root_ / "target.json" / "inside"), "old");
  EXPECT_EQ(Listing(root_), (std::set<std::string>{"target.json"}));
}

TEST_F(ProfilesTest, AtomicWriteIntoReadOnlyDirectoryKeepsOldFile) {
  const fs::path ro = root_ / "ro";
  fs::create_directories(ro);
  WriteText(ro / "data.json", "old");
  {
    test_support::ReadOnlyDir lock(ro);
    ASSERT_TRUE(lock.Holds());
    EXPECT_FALSE(Profiles::WriteAtomic(ro / "data.json", "new"));
  }
  EXPECT_EQ(ReadText(ro / "data.json"), "old");
  EXPECT_EQ(Listing(ro), (std::set<std::string>{"data.json"}));
}

// A level switch saves the state the game holds when it is the current profile's, so the next
// level's load and a run killed right after the switch both find what was written without a
// save; a tree that is not the current profile's is never written over its save.
TEST_F(ProfilesTest, ALevelSwitchSavesTheCurrentProfilesStateAndNoOtherTree) {
  struct Next : rt::Module {
    bool Entry(const std::string& op, const std::vector<std::string>&) override { return op == "Start"; }
  };
  rt::Runtime& r = Reopen();
  r.modules().Register<Next>("assets/test/mod_next", "next");
  auto switch_level = [&] { r.Call([&] { r.RequestLevelSwitch("next.Start('x');"); }); };
  // The current profile's save as a program started now reads it (null: none).
  auto saved = [&] {
    rt::Options o;
    o.data_dir = "/nonexistent-profiles-test-data";
    o.saves_dir = dir_;
    rt::Runtime next_run(o);
    return next_run.profiles().LoadCurrent() ? next_run.State() : Value();
  };

  ASSERT_TRUE(P().Add("Anna"));
  P().State()["mode"] = 1;
  switch_level();
  EXPECT_EQ(saved(), Value::object()) << "a fresh profile's tree is not its save until the game saves it";

  P().SaveAll();
  P().State()["mode"] = 2;
  const int saves = P().save_count();
  switch_level();
  EXPECT_EQ(P().save_count(), saves + 1);
  EXPECT_EQ(saved(), (Value{{"mode", 2}}));
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), (Value{{"mode", 2}})) << "the next level's load reads the same";

  // Anna's tree in memory while Bob is current is not Bob's.
  ASSERT_TRUE(P().Add("Bob"));
  P().SaveAll();
  ASSERT_TRUE(P().Select("Anna"));
  ASSERT_TRUE(P().LoadCurrent());
  ASSERT_TRUE(P().Select("Bob"));
  switch_level();
  EXPECT_EQ(saved(), Value::object());
}

// A save rewrites only the files whose text changed; a file changed or removed behind the
// program's back is written again, since what it holds is no longer what was saved.
TEST_F(ProfilesTest, SaveRewritesOnlyChangedFiles) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State() = Value{{"step", 1}};
  ASSERT_TRUE(P().SaveAll());
  const fs::path save = OnlySave(), list = dir_ / "profiles.json", settings = dir_ / "settings.json";
  auto inode = [](const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  const auto list_ino = inode(list), settings_ino = inode(settings), save_ino = inode(save);
  ASSERT_NE(list_ino, 0u);

  ASSERT_TRUE(P().SaveAll());
  EXPECT_EQ(inode(list), list_ino);
  EXPECT_EQ(inode(settings), settings_ino);
  EXPECT_EQ(inode(save), save_ino) << "nothing changed, nothing written";

  P().State()["step"] = 2;
  ASSERT_TRUE(P().SaveAll());
  EXPECT_NE(inode(save), save_ino) << "the changed save is replaced whole";
  EXPECT_EQ(inode(list), list_ino);
  EXPECT_EQ(SavedState(save), (Value{{"step", 2}}));

  fs::remove(settings);
  WriteText(save, "{\"step\":1}");
  ASSERT_TRUE(P().SaveAll());
  EXPECT_TRUE(fs::exists(settings));
  EXPECT_EQ(SavedState(save), (Value{{"step", 2}}));
  EXPECT_EQ(Listing(dir_).size(), 3u) << "no temporary left beside them";
}

TEST_F(ProfilesTest, SerialiseIsCompactAndReadsBack) {
  Value v = {{"a", Value::array({1, 2})}, {"b", {{"c", "d"}}}};
  const std::string text = Profiles::Serialise(v);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(Value::parse(text), v);
}

// Types as well as values: the reader makes a positive integer unsigned, which == does not tell.
bool SameTree(const Value& a, const Value& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !SameTree(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameTree(a[i], b[i])) return false;
    return true;
  }
  return a == b || (a.is_number_float() && std::isnan(a.get<double>()) && std::isnan(b.get<double>()));
}

// A level load takes the tree kept from the save just written, as reading that save would make it.
TEST_F(ProfilesTest, KeptSaveLoadsAsTheFileReadsBack) {
  const Value cases[] = {
      Value::object(),
      Value{{"a", 1}, {"b", -2}, {"c", 18446744073709551615ull}, {"d", true}, {"e", nullptr}, {"l", {0, 7, -7}}},
      Value{{"f", 0.1}, {"g", 1.0}, {"h", -0.0}, {"i", 1e20}, {"n", std::nan("")}, {"inf", HUGE_VAL}},
      Value{{"quote\"key", "tab\there"}, {"ctl", std::string("\x01", 1)}, {"имя", "Жук"}},
      Value{{"bad", std::string("\xff\xfe", 2)}, {"nested", {{"list", {1, {{"x", 2.5}}, "s", Value::array()}}}}},
  };
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  for (const Value& v : cases) {
    P().State() = v;
    ASSERT_TRUE(P().SaveAll());
    P().KeepSavedState();
    P().State()["changed"] = "after the save";
    ASSERT_TRUE(P().LoadCurrent());
    const Value read = SavedState(OnlySave());
    EXPECT_TRUE(SameTree(P().State(), read)) << P().State().dump() << " vs " << read.dump();
    EXPECT_TRUE(P().StateIsCurrent());
  }
}

// The kept tree is the state moved aside, not a copy: whatever comes instead of the load gives it
// back as saved, so nothing the save holds is lost or written over with the empty stand-in.
TEST_F(ProfilesTest, KeptTreeComesBackWhenNoLoadTakesIt) {
  const Value saved = {{"step", 5}, {"list", {1, 2}}, {"name", "Жук"}};
  const std::pair<const char*, std::function<void(Profiles&)>> cases[] = {
      {"a save", [](Profiles& p) { ASSERT_TRUE(p.SaveAll()); }},
      {"a release", [](Profiles& p) { p.ReleaseKept(); }},
      {"a second keep, then a release",
       [](Profiles& p) {
         p.KeepSavedState();
         p.ReleaseKept();
       }},
      {"another profile selected and back",
       [](Profiles& p) {
         ASSERT_TRUE(p.Select("Bob"));
         ASSERT_TRUE(p.Select("Anna"));
       }},
  };
  Reopen();
  ASSERT_TRUE(P().Add("Bob"));
  ASSERT_TRUE(P().Add("Anna"));
  for (const auto& [what, then] : cases) {
    P().State() = saved;
    ASSERT_TRUE(P().SaveAll());
    P().KeepSavedState();
    EXPECT_EQ(P().State(), Value::object()) << what;
    P().State()["start_room"] = Value::array();
    then(P());
    EXPECT_EQ(P().State(), saved) << what;
    EXPECT_EQ(SavedState(dir_ / "profile-2.json"), saved) << what;
  }
}

// A level start that never loads the profile still finds the state as it was saved afterwards.
TEST_F(ProfilesTest, ALevelStartWithoutALoadKeepsTheState) {
  struct Next : rt::Module {
    bool Entry(const std::string& op, const std::vector<std::string>&) override { return op == "Start"; }
  };
  rt::Runtime& r = Reopen();
  r.modules().Register<Next>("assets/test/mod_next", "next");
  ASSERT_TRUE(P().Add("Anna"));
  P().State() = {{"step", 7}};
  ASSERT_TRUE(P().SaveAll());
  r.Call([&] { r.RequestLevelSwitch("next.Start('x');"); });
  EXPECT_EQ(P().State(), (Value{{"step", 7}}));
  EXPECT_TRUE(P().StateIsCurrent());
}

// Only the file as it was written is taken: a save rewritten since, a later save and another
// profile's save are read from disk.
TEST_F(ProfilesTest, KeptSaveGivesWayToTheFile) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State() = {{"step", 1}};
  ASSERT_TRUE(P().SaveAll());
  P().KeepSavedState();
  WriteText(OnlySave(), "{\"step\":22}");
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), (Value{{"step", 22}}));

  // A file that reads well is taken even when the swap lands right after the write.
  P().State() = {{"step", 3}};
  ASSERT_TRUE(P().SaveAll());
  WriteText(dir_ / "other", "{\"step\":4}");  // of the same size
  fs::rename(dir_ / "other", OnlySave());
  P().KeepSavedState();
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), (Value{{"step", 4}}));

  ASSERT_TRUE(P().Add("Bob"));
  P().State() = {{"who", "bob"}};
  ASSERT_TRUE(P().SaveAll());
  P().KeepSavedState();
  P().ReleaseKept();
  P().State()["step"] = 4;
  ASSERT_TRUE(P().SaveAll());
  ASSERT_TRUE(P().Select("Anna"));
  ASSERT_TRUE(P().Select("Bob"));
  P().State() = Value::object();
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), (Value{{"who", "bob"}, {"step", 4}}));
}

// A save lost between the level switch's write and the next level's load (removed, damaged, a
// folder in its place) is taken from the tree the switch kept, and written again; a damaged one
// is kept aside first.
TEST_F(ProfilesTest, ASaveLostAfterTheLevelSwitchGoesOnFromWhatTheSwitchWrote) {
  // The next level's start: the fault, then its load.
  struct Next : rt::Module {
    explicit Next(std::function<void()> start) : start_(std::move(start)) {}
    bool Entry(const std::string& op, const std::vector<std::string>&) override {
      start_();
      return op == "Start";
    }
    std::function<void()> start_;
  };
  const std::pair<const char*, std::function<void(const fs::path&)>> faults[] = {
      {"removed", [](const fs::path& f) { fs::remove(f); }},
      {"cut short", [](const fs::path& f) { WriteText(f, "{\"step\""); }},
      {"emptied", [](const fs::path& f) { WriteText(f, ""); }},
      {"a folder",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       }},
  };
  const Value saved = {{"step", 5}, {"room", "rm_street"}, {"list", {1, 2.5, "x"}}};
  for (const auto& [what, fault] : faults) {
    SCOPED_TRACE(what);
    fs::remove_all(dir_);
    rt::Runtime& r = Reopen();
    ASSERT_TRUE(P().Add("Anna"));
    P().State() = saved;
    ASSERT_TRUE(P().SaveAll());
    const fs::path save = OnlySave();
    const std::string written = ReadText(save);
    bool loaded = false;
    r.modules().Register("assets/test/mod_next", "next", [&] {
      return std::make_shared<Next>([&] {
        fault(save);
        loaded = P().LoadCurrent();
      });
    });
    r.Call([&] { r.RequestLevelSwitch("next.Start('x');"); });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(P().State(), saved);
    EXPECT_TRUE(P().StateIsCurrent());
    EXPECT_FALSE(P().Messages().empty());
    EXPECT_EQ(ReadText(save), written) << "written again";
    const bool damaged = std::string(what) != "removed";
    EXPECT_EQ(fs::exists(fs::path(save.string() + ".damaged-1")), damaged);

    Reopen();
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State(), saved);
  }
}

// Without the kept tree, a missing save is still none and a damaged one is still reported.
TEST_F(ProfilesTest, ALostSaveWithoutALevelSwitchIsNoneAsEver) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  P().State() = {{"step", 1}};
  ASSERT_TRUE(P().SaveAll());
  P().KeepSavedState();
  P().ReleaseKept();
  WriteText(OnlySave(), "{\"step\"");
  P().State() = {{"held", true}};
  EXPECT_FALSE(P().LoadCurrent());
  EXPECT_EQ(P().State(), (Value{{"held", true}}));
  EXPECT_TRUE(fs::exists(dir_ / "profile-1.json.damaged-1"));
}

// What the store writes it reads back: a save past the read limit is refused and reported, the
// file keeps the last save that fits, the game goes on from memory, and nothing is moved aside.
TEST_F(ProfilesTest, ASavePastTheReadLimitIsRefusedAndTheLastOneKept) {
  struct Next : rt::Module {
    bool Entry(const std::string& op, const std::vector<std::string>&) override { return op == "Start"; }
  };
  constexpr size_t kLimit = 4096;
  rt::Runtime& r = Reopen();
  r.modules().Register<Next>("assets/test/mod_next", "next");
  P().LimitFileBytes(kLimit);
  ASSERT_TRUE(P().Add("Anna"));
  P().State() = {{"pad", std::string(kLimit - 50, 'a')}};
  ASSERT_TRUE(P().SaveAll()) << "just under the limit";
  const std::string good = ReadText(OnlySave());
  ASSERT_LE(good.size(), kLimit);
  ASSERT_GT(good.size(), kLimit - 30);

  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    P().State()["pad"] = std::string(kLimit + level, 'b');
    P().State()["level"] = level;
    const Value held = P().State();
    r.Call([&] { r.RequestLevelSwitch("next.Start('x');"); });
    ASSERT_TRUE(P().LoadCurrent());
    EXPECT_EQ(P().State(), held) << "the next level goes on from what the game held";
    EXPECT_EQ(ReadText(OnlySave()), good);
  }
  EXPECT_FALSE(P().SaveAll());
  EXPECT_EQ(ReadText(OnlySave()), good);
  const auto messages = P().Messages();
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.find("past the 4096") != std::string::npos; }),
            1)
      << "reported once, not at every save";
  for (const std::string& name : Listing(dir_)) EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;

  Reopen();
  P().LimitFileBytes(kLimit);
  ASSERT_TRUE(P().LoadCurrent());
  EXPECT_EQ(P().State(), SavedState(OnlySave()));
  // A save that fits again is written, and a later one too large reported again.
  P().State()["pad"] = "short";
  ASSERT_TRUE(P().SaveAll());
  EXPECT_EQ(Value::parse(ReadText(OnlySave()))["pad"], "short");
  P().State()["pad"] = std::string(kLimit, 'c');
  EXPECT_FALSE(P().SaveAll());
  EXPECT_EQ(Value::parse(ReadText(OnlySave()))["pad"], "short");
  EXPECT_EQ(P().Messages().size(), 1u);
}

// A file damaged again and again keeps every copy, each under the next free name: a new copy never
// replaces an older one, whichever way the file was found damaged.
TEST_F(ProfilesTest, ANewDamagedCopyNeverReplacesAnOlderOne) {
  struct Case {
    const char* what;
    std::string file;
    std::function<std::string(int)> damage;  // damages the file the n-th time; the copy's text
    std::function<void()> find;              // the store finds it
  };
  const Case cases[] = {
      {"a save that does not read", "profile-1.json",
       [&](int n) {
         const std::string text = "{\"cut " + std::to_string(n);
         WriteText(dir_ / "profile-1.json", text);
         return text;
       },
       [&] {
         Reopen();
         EXPECT_FALSE(P().LoadCurrent());
         ASSERT_TRUE(P().SaveAll());
       }},
      {"a save the game finds damaged", "profile-1.json",
       [&](int n) {
         WriteText(dir_ / "profile-1.json", Value{{"n", n}}.dump());
         return Value{{"n", n}}.dump();
       },
       [&] {
         Reopen();
         ASSERT_TRUE(P().LoadCurrent());
         EXPECT_TRUE(P().KeepCurrentAside("no records"));
       }},
      {"a list that does not read", "profiles.json",
       [&](int n) {
         const std::string text = "garbage " + std::to_string(n);
         WriteText(dir_ / "profiles.json", text);
         return text;
       },
       [&] { Reopen(); }},
      {"a list with an entry skipped", "profiles.json",
       [&](int n) {
         const std::string text =
             R"({"version":1,"current":"Anna","profiles":[{"name":"Anna","file":"profile-1.json"},)"
             R"({"name":"","file":"profile-)" +
             std::to_string(n + 10) + R"(.json"}]})";
         WriteText(dir_ / "profiles.json", text);
         return text;
       },
       [&] {
         Reopen();
         ASSERT_TRUE(P().SaveAll());
       }},
      {"settings that do not read", "settings.json",
       [&](int n) {
         const std::string text = "[" + std::to_string(n) + "]";
         WriteText(dir_ / "settings.json", text);
         return text;
       },
       [&] {
         Reopen();
         ASSERT_TRUE(P().SaveSettings());
       }},
      {"settings with a key that is no setting", "settings.json",
       [&](int n) {
         const std::string text = Value{{"gamma", 1}, {"mine", n}}.dump();
         WriteText(dir_ / "settings.json", text);
         return text;
       },
       [&] { Reopen(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    Reopen();
    ASSERT_TRUE(P().Add("Anna"));
    ASSERT_TRUE(P().SaveAll());
    WriteText(dir_ / (c.file + ".damaged-x"), "not a copy");
    WriteText(dir_ / "other.json.damaged-1", "another file's");
    std::vector<std::string> copies;
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      copies.push_back(c.damage(n));
      c.find();
      for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(ReadText(dir_ / (c.file + ".damaged-" + std::to_string(i + 1))), copies[i]);
      EXPECT_FALSE(fs::exists(dir_ / (c.file + ".damaged-" + std::to_string(n + 1))));
    }
    EXPECT_EQ(ReadText(dir_ / (c.file + ".damaged-x")), "not a copy");
    EXPECT_EQ(ReadText(dir_ / "other.json.damaged-1"), "another file's");
  }
}

// With every copy name held, the oldest copy (the one written least recently) gives its place to
// the new one, and the trace says which went and why; a folder or a link under a name stays.
TEST_F(ProfilesTest, PastTheBoundTheOldestDamagedCopyGoesAndIsTraced) {
  Reopen();
  ASSERT_TRUE(P().Add("Anna"));
  ASSERT_TRUE(P().SaveAll());
  const std::string save = "profile-1.json";
  auto copy = [&](int n) { return dir_ / (save + ".damaged-" + std::to_string(n)); };
  const auto now = fs::file_time_type::clock::now();
  for (int n = 1; n <= Profiles::kMaxDamagedCopies; ++n) {
    if (n == 2) {
      fs::create_directories(copy(n));
      continue;
    }
    if (n == 3) {
      fs::create_symlink("elsewhere", copy(n));
      continue;
    }
    WriteText(copy(n), "copy " + std::to_string(n));
    // Copy 7 is the oldest, copy 9 the next oldest.
    const int age = n == 7 ? 1000 : n == 9 ? 900 : 100 - n;
    fs::last_write_time(copy(n), now - std::chrono::hours(age));
  }
  for (const auto& [damage, gone] : {std::pair{"{\"first", 7}, std::pair{"{\"second", 9}}) {
    SCOPED_TRACE(damage);
    WriteText(dir_ / save, damage);
    Reopen();
    EXPECT_FALSE(P().LoadCurrent());
    EXPECT_EQ(ReadText(copy(gone)), damage);
    EXPECT_TRUE(rt_->trace().Contains(save + ".damaged-" + std::to_string(gone) + " removed: a file keeps at most " +
                                      std::to_string(Profiles::kMaxDamagedCopies) +
                                      " damaged copies, and this was the oldest"));
    EXPECT_FALSE(fs::exists(copy(Profiles::kMaxDamagedCopies + 1)));
  }
  EXPECT_TRUE(fs::is_directory(copy(2)));
  EXPECT_TRUE(fs::is_symlink(copy(3)));
  for (int n = 4; n <= Profiles::kMaxDamagedCopies; ++n)
    if (n != 7 && n != 9) {
      EXPECT_EQ(ReadText(copy(n)), "copy " + std::to_string(n));
    }
}

}  // namespace

namespace {

// The hand-written writer must give text the library reads back as the same tree.
TEST(ProfilesSerialise, ReadsBackAsTheSameTree) {
  const rt::Value cases[] = {
      rt::Value::object(),
      rt::Value::array(),
      rt::Value{{"a", 1}, {"b", -2}, {"c", 18446744073709551615ull}, {"d", true}, {"e", nullptr}},
      rt::Value{{"f", 0.1}, {"g", 1.0}, {"h", -0.0}, {"i", 1e20}, {"j", 1e-7}, {"k", 123456.789}},
      rt::Value{{"quote\"key", "tab\there"}, {"back\\slash", "line\nfeed"}, {"ctl", std::string("\x01", 1)}},
      rt::Value{{"имя", "Жук"}, {"jp", "さくら"}},
      rt::Value{{"nested", {{"list", {1, {{"x", 2.5}}, "s", rt::Value::array()}}}}},
  };
  for (const auto& v : cases) {
    std::string text = rt::Profiles::Serialise(v);
    rt::Value back = rt::Value::parse(text);
    EXPECT_EQ(back, v) << text;
    // Reals stay reals, integers stay integers.
    EXPECT_EQ(back.dump(), v.dump()) << text;
  }
  rt::Value broken = {{"bad", std::string("\xff\xfe", 2)}};
  EXPECT_NO_THROW(rt::Value::parse(rt::Profiles::Serialise(broken)));
  rt::Value nan = {{"n", std::nan("")}};
  EXPECT_EQ(rt::Profiles::Serialise(nan), "{\"n\":null}");
}

// Reals are written as the shortest text that reads back, as std::to_chars gives it (a whole
// number with ".0"), on either side of every bound of the writer's short cuts.
TEST(ProfilesSerialise, WritesRealsAsTheirShortestText) {
  auto expected = [](double d) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return "[" + s + "]";
  };
  std::vector<double> reals = {
      0.0,        -0.0, 1e-3,      0.00099999, 0.001,   0.0015, 9999.0, 10000.0,           1e9, 999999999.5, 1e9 + 0.5,
      123456.789, 0.1,  0.2 + 0.1, 1.0 / 3,    2.0 / 3, 5e-324, 1e300,  4503599627370497.0};
  std::mt19937_64 gen(7);
  for (int i = 0; i < 20000; ++i) {
    const double sign = i % 2 ? -1 : 1;
    reals.push_back(sign * static_cast<double>(gen() % 4000000) / 8);
    reals.push_back(sign * static_cast<double>(gen() % 2000000000) / std::pow(10.0, static_cast<double>(gen() % 9)));
    reals.push_back(sign * std::ldexp(static_cast<double>(gen() >> 11), static_cast<int>(gen() % 80) - 60));
  }
  for (const double d : reals) {
    const std::string text = rt::Profiles::Serialise(rt::Value::array({d}));
    ASSERT_EQ(text, expected(d)) << "for " << d;
  }
}

// Strings are checked a word at a time: a byte that needs escaping, or one past ASCII, is found
// at every place in a string and in its tail, and the text is the library's compact dump.
TEST(ProfilesSerialise, EscapesAByteAnywhereInAString) {
  for (const char c : {'"', '\\', '\x01', '\x1f', '\n', ' ', '\x7f', '\xc3', '\xff'}) {
    for (size_t at = 0; at < 19; ++at) {
      std::string s(19, 'a');
      s[at] = c;
      const rt::Value v = {{"k", s}, {s, 1}};
      EXPECT_EQ(rt::Profiles::Serialise(v), v.dump(-1, ' ', false, rt::Value::error_handler_t::replace))
          << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " at " << at;
    }
  }
}

}  // namespace
