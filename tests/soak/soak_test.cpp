// The random-input soak of the menu and chapter 1, and the checks it stands on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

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
    std::vector<RunSpec> out;
    for (Start start : {Start::MenuNoProfiles, Start::Chapter1NewProfile, Start::Chapter1Halfway})
      for (const char* platform : {"pc", "android"})
        for (uint64_t seed = 1; seed <= Seeds(); ++seed) out.push_back({start, platform, seed, 0});
    const int runs_at_default = 3 * 2 * 5;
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
  std::printf("%d events; rooms:%s\n", r.events, rooms.c_str());
}

INSTANTIATE_TEST_SUITE_P(Runs, Soak, ::testing::Range<size_t>(0, Runs().size()),
                         [](const ::testing::TestParamInfo<size_t>& run) {
                           const RunSpec& s = Runs()[run.param];
                           return soak::StartName(s.start) + ("_" + s.platform) + "_seed" + std::to_string(s.seed);
                         });

TEST(SoakHarness, TheSameSeedPlaysTheSameRun) {
  const RunSpec a{Start::MenuNoProfiles, "pc", 7, 400};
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

}  // namespace
}  // namespace soak
