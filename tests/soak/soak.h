#pragma once
// A seeded random player: presses, drags and drops whatever takes input, waits, types keys and
// sends the platform's messages, and stops at the first sign of a fault. The same seed plays the
// same run.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace soak {

// Chapter1Halfway continues, from the main menu, the save kept halfway through the chapter 1
// walkthrough (tests/data/level1_halfway).
enum class Start { MenuNoProfiles, Chapter1NewProfile, Chapter1Halfway };

struct RunSpec {
  Start start = Start::MenuNoProfiles;
  std::string platform = "pc";
  uint64_t seed = 1;
  int steps = 1000;
};

struct RunResult {
  bool ok = true;
  int step = -1;                // the step that failed (-1: the start or the final save check)
  std::string what;             // the fault: the trace line, the broken record, ...
  std::string last;             // the event of the failing step
  int events = 0;               // steps played
  uint64_t fingerprint = 0;     // of every step played, to tell runs apart
  std::set<std::string> rooms;  // every room the run was in
};

// A trace line that marks a fault: a script error of the runtime, or its warning that names a
// missing handler or module.
bool IsFault(const std::string& trace_line);

// Whether every record of `fresh` is still in `saved` with a value of the same type; `why` gets
// the first record that is not.
bool KeepsEveryRecord(const rt::Value& fresh, const rt::Value& saved, std::string* why);

// The profile tree a new profile starts with.
rt::Value FreshTree(const std::string& data_dir);

RunResult Run(const RunSpec& spec, const std::string& data_dir);

// "menu", "chapter1" or "halfway".
const char* StartName(Start s);

// "seed S step N: ..." for a failure message.
std::string Describe(const RunSpec& spec, const RunResult& r);

}  // namespace soak
