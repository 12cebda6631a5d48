// The random-input soak of the menu and every chapter, and the checks it stands on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/room.h"
#include "soak.h"

namespace soak {
namespace {

// Events per build, shared out over every run below.
constexpr int kEventsPerBuild = 100000;

// SOAK_SEEDS=N plays N seeds per start and platform (5 by default) with as many events each, for
// a deeper soak on a developer's machine.
uint64_t Seeds() {
  const char* env = std::getenv("SOAK_SEEDS");
  const long n = env ? std::strtol(env, nullptr, 10) : 0;
  return n > 0 && n <= 10000 ? static_cast<uint64_t>(n) : 5;
}

const std::vector<RunSpec>& Runs() {
  static const std::vector<RunSpec> runs = [] {
    const std::vector<Start> starts = Starts(TEST_DATA_DIR);
    std::vector<RunSpec> out;
    for (const Start& start : starts)
      for (const char* platform : {"pc", "android"})
        for (uint64_t seed = 1; seed <= Seeds(); ++seed) out.push_back({start, platform, seed, 0});
    const int runs_at_default = static_cast<int>(starts.size()) * 2 * 5;
    const int steps = (kEventsPerBuild + runs_at_default - 1) / runs_at_default;
    for (RunSpec& r : out) r.steps = steps;
    return out;
  }();
  return runs;
}

class Soak : public ::testing::TestWithParam<size_t> {};

TEST_P(Soak, PlaysWithoutFaultAndKeepsTheSave) {
  const RunSpec& spec = Runs()[GetParam()];
  const RunResult r = soak::Run(spec, TEST_DATA_DIR);
  EXPECT_TRUE(r.ok) << Describe(spec, r);
  std::string rooms;
  for (const std::string& room : r.rooms) rooms += " " + room;
  std::printf("%d events, %d in a chapter; rooms:%s\n", r.events, r.chapter_events, rooms.c_str());
}

INSTANTIATE_TEST_SUITE_P(Runs, Soak, ::testing::Range<size_t>(0, Runs().size()),
                         [](const ::testing::TestParamInfo<size_t>& run) {
                           const RunSpec& s = Runs()[run.param];
                           return s.start.name + ("_" + s.platform) + "_seed" + std::to_string(s.seed);
                         });

TEST(SoakHarness, TheSameSeedPlaysTheSameRun) {
  const RunSpec a{Starts(TEST_DATA_DIR).front(), "pc", 7, 400};
  RunSpec b = a;
  b.seed = 8;
  const RunResult first = soak::Run(a, TEST_DATA_DIR), again = soak::Run(a, TEST_DATA_DIR),
                  other = soak::Run(b, TEST_DATA_DIR);
  EXPECT_EQ(first.fingerprint, again.fingerprint);
  EXPECT_EQ(first.events, again.events);
  EXPECT_NE(first.fingerprint, other.fingerprint);
}

TEST(SoakHarness, FaultLines) {
  struct Case {
    const char* line;
    bool fault;
  } cases[] = {
      {"[ runtime.ERROR ] script error in click x: boom", true},
      {"[ runtime.ERROR ] scene a.json: object 'b': module 'm' has no handler 'h' (press)", true},
      {"[ runtime.WARNING ] no module registered at 'assets/levels/x/mod_x'", true},
      {"[ runtime.WARNING ] [ common_impl ] CharacterDialogButtonsShow: no handler h of rm_a", true},
      {"[ runtime.WARNING ] clock: start of missing timer 'tmr_x'", false},
      {"hook rm_a Open", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFault(c.line), c.fault) << c.line;
}

TEST(SoakHarness, SaveCheckFindsLostAndRetypedRecords) {
  const rt::Value fresh = rt::Value::parse(R"({"a":{"b":1,"c":"x","n":null},"l":[1,2],"f":true})");
  struct Case {
    const char* saved;
    bool keeps;
    const char* why;
  } cases[] = {
      {R"({"a":{"b":2.5,"c":"y","n":{}},"l":[],"f":false,"extra":1})", true, ""},
      {R"({"a":{"c":"x"},"l":[1,2],"f":true})", false, "profile_state.a.b: missing"},
      {R"({"a":{"b":"1","c":"x"},"l":[1,2],"f":true})", false, "profile_state.a.b: number became string"},
      {R"({"a":{"b":1,"c":"x","n":null},"l":{},"f":true})", false, "profile_state.l: array became object"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(KeepsEveryRecord(fresh, rt::Value::parse(c.saved), &why), c.keeps) << c.saved;
    EXPECT_EQ(why, c.why);
  }
}

// A copy of one of the walkthrough saves, removed again at the end.
class WalkthroughSave {
 public:
  explicit WalkthroughSave(const std::string& name) {
    std::string error;
    const std::filesystem::path all = WalkthroughSaves(TEST_DATA_DIR, &error);
    EXPECT_FALSE(all.empty()) << error;
    dir_ = std::filesystem::temp_directory_path() / ("soak-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    if (!all.empty()) std::filesystem::copy(all / name, dir_, std::filesystem::copy_options::recursive);
  }
  ~WalkthroughSave() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

std::vector<Start> WalkthroughStarts() {
  std::vector<Start> out;
  for (const Start& s : Starts(TEST_DATA_DIR))
    if (s.from_walkthrough) out.push_back(s);
  return out;
}

TEST(SoakHarness, EveryChapterHasItsWalkthroughStarts) {
  std::vector<std::string> names;
  for (const Start& s : WalkthroughStarts()) names.push_back(s.name);
  ASSERT_GE(StoryChapters(TEST_DATA_DIR), 3);
  for (const char* name : {"level1_middle", "level1_end", "level2_start", "level2_middle", "level2_end", "level3_start",
                           "level3_middle", "level3_end"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Where the saves are cut: the middle at the first room named past the middle line; the end
// after the last other step's done check before the chapter's last step, or before the script's
// own last step when it stops short of the chapter's end.
TEST(SoakHarness, WalkthroughCuts) {
  const std::string a = "expect state progress.std.get_a.done = 1", b = "expect state progress.std.use_b.done = 1",
                    last = "expect state progress.ext.win_end.done = 1";
  struct Case {
    const char* what;
    std::vector<std::string> script;
    size_t middle, end;
  } cases[] = {
      {"to the chapter's end",
       {"expect room = rm_x", a, "wait 1", b, "wait 1", b, "expect room = rm_menu", "expect room = rm_y", last, a},
       8,
       6},
      {"stopping short", {a, "wait 1", "wait 1", "expect room = rm_x", b, "wait 1", a}, 4, 5},
      {"no room past the middle", {"expect room = rm_x", a, "wait 1", "expect room = rm_menu"}, 0, 0},
      {"the last step next to the first", {a, "expect room = rm_x", last}, 2, 1},
      {"the last step first", {last, "expect room = rm_x", a}, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MiddleCut(c.script), c.middle) << c.what;
    EXPECT_EQ(EndCut(c.script, "win_end"), c.end) << c.what;
  }
}

// The saves the walkthroughs leave at their starts, middles and ends continue in the room they
// were saved in, and show no sign of a soft-lock: the check finds none where the story goes on.
TEST(SoakHarness, WalkthroughSavesContinueWithoutSoftLock) {
  for (const Start& start : WalkthroughStarts()) {
    WalkthroughSave save(start.saves);
    EXPECT_EQ(SoftLockAfterRun(TEST_DATA_DIR, "pc", save.dir()), "") << start.name;
  }
}

// A game continued from a walkthrough save, standing in its chapter.
struct Continued {
  explicit Continued(const std::filesystem::path& saves) : r(Opts(saves)) {
    game::RegisterModules(r.modules());
    r.Boot();
    r.Advance(11, 1.0 / 60);
    const std::string type = rt::Str(rt::At(r.State(), "currentprogress"));
    r.Call([&] { r.input().Click("menu_but_play"); }, "test");
    r.Advance(1.2, 1.0 / 60);
    r.Call([&] { r.input().Click("dialog_playchoice_" + type + "_button_play"); }, "test");
    r.Advance(10, 1.0 / 60);
  }
  static rt::Options Opts(const std::filesystem::path& saves) {
    rt::Options o;
    o.data_dir = TEST_DATA_DIR;
    o.saves_dir = saves;
    return o;
  }
  game::common_impl& Impl() { return *r.modules().Get<game::common_impl>("common_impl"); }
  game::GameData& G() { return game::CurrentCommon(r)->Game_(); }
  rt::Runtime r;
};

// The check finds each sign of a soft-lock: the story's next step made one the hint cannot offer
// or the player cannot take.
TEST(SoakHarness, SoftLockSigns) {
  struct Case {
    const char* what;
    std::function<void(game::hint_record&)> damage;
    const char* sign;
  } cases[] = {
      {"no step has a hint", nullptr, "the hint search offers no step"},
      {"its room is gone", [](game::hint_record& h) { h.room = "rm_nowhere"; }, "does not open"},
      {"its place is gone",
       [](game::hint_record& h) {
         h.zz.clear();
         h.type = "get";
         h.get_obj = "obj_nowhere";
       },
       "obj_nowhere is gone"},
      {"its item is lost",
       [](game::hint_record& h) {
         h.zz.clear();
         h.type = "use";
         h.inv_obj = "inv_nowhere";
       },
       "inv_nowhere is not in the bar"},
      {"its close-up's way in is gone",
       [](game::hint_record& h) {
         h.zz = "zz_nowhere";
         h.zz_gate = "gzz_nowhere";
       },
       "gzz_nowhere, takes no click"},
  };
  WalkthroughSave save("level2_middle");
  for (const Case& c : cases) {
    Continued game(save.dir());
    ASSERT_NE(game::CurrentCommon(game.r), nullptr);
    ASSERT_EQ(SoftLockSign(game.r), "") << c.what;
    const std::optional<std::string> next = game.Impl().NextStoryStep();
    ASSERT_TRUE(next.has_value());
    if (c.damage) {
      game::hint_record& rec = game.G().hint.at(*next);
      rec.room = game::GetCurrentRoom(game.r);
      c.damage(rec);
    } else {
      game.G().hint.clear();
    }
    EXPECT_NE(SoftLockSign(game.r).find(c.sign), std::string::npos) << c.what << ": " << SoftLockSign(game.r);
  }
}

// A scene opened by a click on its item in the bar (the hint points at the item) is playable while
// the item is in the bar and takes the click: it is no complex item that opens a window.
TEST(SoakHarness, ASceneOpenedFromItsItemInTheBar) {
  WalkthroughSave save("level2_middle");
  Continued game(save.dir());
  ASSERT_NE(game::CurrentCommon(game.r), nullptr);
  auto* bar = game.r.modules().Get<game::int_inventory>("int_inventory");
  ASSERT_TRUE(bar && !bar->Objects().empty());
  const std::string item = bar->Objects().front().name;
  const std::optional<std::string> next = game.Impl().NextStoryStep();
  ASSERT_TRUE(next.has_value());
  game::hint_record& rec = game.G().hint.at(*next);
  rec.room = "int_complex_inv";
  rec.zz = "ho_elsewhere";
  rec.zz_gate = item;
  EXPECT_EQ(SoftLockSign(game.r), "") << item;
  game.r.O(item).SetInput(false);
  EXPECT_NE(SoftLockSign(game.r).find(item + ", takes no click"), std::string::npos) << SoftLockSign(game.r);
  rec.zz_gate = "inv_nowhere";
  EXPECT_NE(SoftLockSign(game.r).find("inv_nowhere is not in the bar"), std::string::npos) << SoftLockSign(game.r);
}

// A room that leads on by itself into a scene whose win comes first on the road (the tower back
// into the open final battle) is the road, not a soft-lock; the steps behind the battle wait for it.
TEST(SoakHarness, ARoomThatLeadsIntoTheOpenSceneBeforeTheStepIsNoSoftLock) {
  WalkthroughSave save("level3_end");
  Continued game(save.dir());
  ASSERT_NE(game::CurrentCommon(game.r), nullptr);
  rt::Value& progress = game.r.State()["progress"]["std"];
  ASSERT_EQ(rt::Num(rt::At(rt::At(progress, "opn_vitalitytowercapsule"), "done")), 1);
  // Back before the battle's win, standing on the way to the tower.
  progress["win_finale"]["done"] = 0;
  progress["use_livingwatercapsule"]["done"] = 0;
  game.r.Call([&] { game::CurrentCommon(game.r)->Cmn_().GotoRoom("rm_kingsroad"); }, "test");
  game.r.Settle(5);
  ASSERT_EQ(game::GetCurrentRoom(game.r), "rm_kingsroad");
  EXPECT_EQ(SoftLockSign(game.r), "");
  EXPECT_EQ(game::GetCurrentRoom(game.r), "mg_finale");
}

// Input held from the player counts in game time and from the moment it is taken; giving it back
// starts the count afresh.
TEST(SoakHarness, InputHeldLongerThanAMinute) {
  WalkthroughSave save("level2_middle");
  Continued game(save.dir());
  rt::Runtime& r = game.r;
  rt::Obj lock = r.O(game::interface_impl::kTopLock);
  LockWatch watch;
  lock.SetInput(true);
  EXPECT_EQ(watch.Look(r), "");
  r.Advance(kLongestLock - 1, 1.0 / 60);
  EXPECT_EQ(watch.Look(r), "");
  lock.SetInput(false);
  EXPECT_EQ(watch.Look(r), "");
  lock.SetInput(true);
  EXPECT_EQ(watch.Look(r), "");
  r.Advance(kLongestLock - 1, 1.0 / 60);
  EXPECT_EQ(watch.Look(r), "");
  r.Advance(2, 1.0 / 60);
  EXPECT_NE(watch.Look(r).find("the input lock obj_int_top_lock held for 61 s"), std::string::npos) << watch.Look(r);
}

}  // namespace
}  // namespace soak
