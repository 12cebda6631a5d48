#pragma once
// A seeded random player: presses, drags and drops whatever takes input, waits, types keys and
// sends the platform's messages, and stops at the first sign of a fault. The same seed plays the
// same run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace soak {

// Where a run starts: the menu without profiles, a new game on a new profile, or a save continued
// from the main menu. `saves` names the folder of a continued save: under the walkthrough saves
// (see WalkthroughSaves) for a walkthrough start, else under the data folder.
struct Start {
  enum class Kind { Menu, NewProfile, Continue };
  std::string name;  // "menu", "chapter1", "halfway", "level2_middle", ...
  Kind kind = Kind::Menu;
  std::string saves;
  bool from_walkthrough = false;
};

// The menu without profiles, chapter 1 on a new profile, chapter 1 from the save kept halfway
// (tests/data/level1_halfway), then the start, the middle and the end of every chapter's
// walkthrough that StoryChapters counts (the bonus chapter's "level4" as soon as its script plays
// it through; chapter 1's start is the new profile).
std::vector<Start> Starts(const std::string& data_dir);

struct RunSpec {
  Start start;
  std::string platform = "pc";
  uint64_t seed = 1;
  int steps = 1000;
};

struct RunResult {
  bool ok = true;
  int step = -1;                // the step that failed (-1: the start or a check after the steps)
  std::string what;             // the fault: the trace line, the broken record, ...
  std::string last;             // the event of the failing step
  int events = 0;               // steps played
  int chapter_events = 0;       // of them, those played in a chapter (not in the menu)
  uint64_t fingerprint = 0;     // of every step played, to tell runs apart
  std::set<std::string> rooms;  // every room the run was in
};

// The longest the game may keep input locked, in seconds of game time.
constexpr double kLongestLock = 60;

// Watches, event by event, for input held from the player too long: the top lock taking every
// click, or nothing at all taking input, for longer than kLongestLock of game time.
class LockWatch {
 public:
  // The blocker held too long, or "".
  std::string Look(rt::Runtime& r);

 private:
  static std::string Held(bool on, double now, double& since, const std::string& what);
  double top_since_ = -1;
  double none_since_ = -1;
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

// The progress ("std", "ext") the main menu continues: the current one while its game is begun and
// not won, else the other one that is; empty when neither is.
std::string ProgressToContinue(rt::Runtime& r);
// The main menu's play, then the play choice of the save's progress, as a player continues a
// save; answers the room shown then.
std::string Continue(rt::Runtime& r);

// An object shown, active and taking input; an item held in the bar.
bool Live(rt::Runtime& r, const std::string& name);
bool InBar(rt::Runtime& r, const std::string& item);

// "seed S step N: ..." for a failure message.
std::string Describe(const RunSpec& spec, const RunResult& r);

// ---- saves from the walkthroughs

// Chapter N's walkthrough script (4: the bonus chapter), and how many chapters from chapter 1 on
// have one that plays the chapter to its last step (a chapter still being built, whose
// walkthrough stops short of its end, is left out until it plays through).
std::filesystem::path Walkthrough(const std::string& data_dir, int chapter);
int StoryChapters(const std::string& data_dir);

// Where a walkthrough's saves are taken, as the line after which the copy is made (0: none). The
// middle: the first room the script names past its middle line. The end: the last check of a
// step's done before the first check of the chapter's last step, or, in a script that stops short
// of it, before the check of its own last step.
size_t MiddleCut(const std::vector<std::string>& script);
size_t EndCut(const std::vector<std::string>& script, const std::string& last_step);

// The walkthroughs played in process, in story order on one save, with a copy of the saves taken
// at each chapter's start (the saves the chapter before left), middle (the first room the script
// names past its middle line) and end (the moment the chapter's second-last step is done), each in
// a folder named like its start ("level2_middle"). False with the chapter and line in `error`.
bool MakeWalkthroughSaves(const std::string& data_dir, const std::filesystem::path& to, std::string* error);

// The folder of the walkthrough saves: SOAK_SAVES when it names one made complete (CTest makes it
// once before the soak), else made once for this process in a temporary folder. Empty with
// `error` when the walkthroughs do not play.
std::filesystem::path WalkthroughSaves(const std::string& data_dir, std::string* error);

// ---- the soft-lock check

// Continues the game saved in `saves` from the main menu and asks the hint search, as a player
// pressing the hint button would, for the step to take: "" when the game is not in a chapter, the
// chapter is finished, or the step offered (and the story's next one) can be taken where the
// hint points; else the sign of a soft-lock.
std::string SoftLockAfterRun(const std::string& data_dir, const std::string& platform,
                             const std::filesystem::path& saves);

// The same check on a running game standing in a chapter; may move it to the step's room.
std::string SoftLockSign(rt::Runtime& r);

}  // namespace soak
