#pragma once
// A booted game with a small test chapter "level1" (and "level2" .. "level4"): the chapter's
// Start runs a setup that the test gives, then LevelLoad with its rooms "rm_a", "rm_b", "rm_c"
// and the mini-game "mg_x". Every room hook writes a "hook <room> <Hook>" trace line.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace core_test {

// What the test chapter does in its Start before LevelLoad; the parameter is the start text's.
struct ChapterSetup {
  std::vector<std::string> rooms = {"rm_a", "rm_b", "rm_c", "mg_x"};
  std::vector<std::string> progress = {"e1", "e2", "e3", "e4"};
  std::string start_room = "rm_a";
  std::string progress_type = "std";  // the bonus chapter plays on "ext"
  std::function<void(game::common&)> before_load;
  std::vector<std::string> starts;  // parameters the chapters' Start received ("-" for none)
};

// The test's setup; a test-only hook point, set by the fixture for the test's duration.
inline ChapterSetup*& ChapterHook() {
  static ChapterSetup* setup = nullptr;
  return setup;
}

class TestChapter : public game::GameModule {
 public:
  bool Entry(const std::string& op, const std::vector<std::string>& args) override {
    if (op != "Start") return false;
    ChapterSetup* s = ChapterHook();
    if (!s) return true;
    s->starts.push_back(Name() + ":" + (args.empty() ? "-" : args[0]));
    game().room_names = s->rooms;
    game().progress_names = s->progress;
    game().relations.emplace();
    for (const std::string& room : s->rooms)
      if (!R().scene().Exists(room)) R().scene().Create(room, rt::Scene::kLevel);
    if (s->before_load) s->before_load(*Common());
    std::optional<std::string> key;
    if (!args.empty()) key = args[0];
    Common()->LevelLoad(Name(), s->progress_type, s->start_room, key);
    return true;
  }
};

// A room that logs its hooks and registers, in Init, one subscriber per progress element
// ("<element> @<room>"), each writing "run <element> @<room>".
class TestRoom : public game::GameModule {
 public:
  void Init() override {
    Note("Init");
    for (const std::string& e : game().progress_names) {
      const std::string key = e, room = Name();
      rt::Runtime* r = &R();
      cmn().AddSubscriber(
          key, [r, key, room] { r->trace().Line("run " + key + " @" + room); }, room);
    }
  }
  void Load() override { Note("Load"); }
  void PreOpen() override { Note("PreOpen"); }
  void Open() override { Note("Open"); }
  void PreClose() override { Note("PreClose"); }
  void Close() override { Note("Close"); }

 private:
  void Note(const std::string& hook) { R().trace().Line("hook " + Name() + " " + hook); }
};

inline rt::Options Opts(bool cheater = false) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.cheater = cheater;
  return o;
}

inline void RegisterTestChapters(rt::ModuleRegistry& reg) {
  for (int n = 1; n <= 4; ++n) {
    const std::string level = "level" + std::to_string(n);
    game::Register<TestChapter>(reg, "assets/levels/" + level + "/mod_" + level, level);
    for (const char* room : {"rm_a", "rm_b", "rm_c", "mg_x"}) {
      const std::string r = room;
      game::Register<TestRoom>(reg, "assets/levels/" + level + "/" + r + "/mod_" + r.substr(3), r);
    }
  }
}

class CoreFixture : public ::testing::Test {
 protected:
  explicit CoreFixture(bool cheater = false) : rt(Opts(cheater)) {}

  void SetUp() override {
    ChapterHook() = &setup;
    game::RegisterModules(rt.modules());
    RegisterTestChapters(rt.modules());
  }
  void TearDown() override { ChapterHook() = nullptr; }

  // A profile with a save holding the fresh tree, as a new profile gets.
  void NewProfileWithSave(const std::string& name = "tester") {
    rt.profiles().Add(name);
    rt.Call([&] { C().ProfileSet(name, true); });
  }
  void Boot() {
    rt.Boot();
    ASSERT_NE(game::CurrentCommon(rt), nullptr);
  }
  // Switches to a chapter as the game does and lets the first room open.
  void EnterChapter(const std::string& level, std::optional<std::string> param = std::nullopt) {
    rt.Call([&] { C().LevelSwitch(level, param); });
    rt.Advance(0.5);
  }
  // Writes the saved tree of the current profile (the platform keeps it in memory).
  void Save() { rt.profiles().SaveAll(); }

  game::common& C() { return *game::CurrentCommon(rt); }
  game::Cmn& Cmn() { return C().Cmn_(); }
  rt::Value& State() { return rt.State(); }
  rt::Value& Std() { return rt.State()["progress"]["std"]; }

  // Trace lines since the last call that start with prefix (prefix removed).
  std::vector<std::string> TraceSince(const std::string& prefix) {
    std::vector<std::string> out;
    const auto& lines = rt.trace().Lines();
    for (; read_ < lines.size(); ++read_)
      if (lines[read_].rfind(prefix, 0) == 0) out.push_back(lines[read_].substr(prefix.size()));
    return out;
  }
  void SkipLines() { read_ = rt.trace().Lines().size(); }

  ChapterSetup setup;
  rt::Runtime rt;

 private:
  size_t read_ = 0;
};

}  // namespace core_test
