#pragma once
// The leave sweep: a chapter's walkthrough cut after every action, and at each cut, after a few
// delays, the player leaves: the Android back key, closing the game and starting it again on its
// saves, or leaving for the main menu and continuing. Each leave runs in a forked copy of the game
// as it stands at the cut, so the walkthrough is played once. After the leave the input lock must
// come off, nothing done may be lost, what the game was finishing on its own must still get done
// once the player stands where he stood, and the hint search must offer a step that can be taken.
// One leave a cut, in turn, plays the rest of the walkthrough instead of the hint check (from
// everywhere but a puzzle under way), and the chapter must still reach its end. At every cut the
// level is also paused a minute under the options (and on Android the app's pause): it must stand
// exactly as it stood, and the rest of the walkthrough must play on after it with its own answers.
// On Android the app is also put away in the middle of the lock the action sets going.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/scene.h"

namespace player {
class Player;
}
namespace rt {
class Runtime;
}

namespace sweep {

// The frame the sweep's players advance by.
constexpr double kFrame = 1.0 / 60;
// How long the input may stay locked after a leave, in seconds of game time.
constexpr double kLockBound = 30;
// How long the game is left to finish on its own what the last action set going.
constexpr double kRunOn = 10;
// One player line: its answer, or its error.
std::string Do(player::Player& p, const std::string& line);
// The game left to finish on its own what the last action set going, a full-screen video it
// plays included.
void RunOn(rt::Runtime& r);
// The first fault the game traced, as "fault: LINE"; "" when there is none.
std::string Fault(rt::Runtime& r);
// The words of a line, each once.
std::set<std::string> WordSet(const std::string& s);
// The screen lock of a sequence is on.
bool TopLocked(rt::Runtime& r);
// The game stands in one of the chapter's own rooms, the chapter not over.
bool InChapter(rt::Runtime& r);
// The game run on until the screen lock is off and something takes input, for kLockBound at the
// most: "" then, else what still holds the input.
std::string Unlocked(rt::Runtime& r);
// The dialogs standing over the game answered by their buttons, as the player answers them (a
// scene's end dialog hands out its item only so).
void AnswerDialogs(player::Player& p);

// The flower counter, which leads to the achievements room on a wide screen, and that room's exit.
constexpr const char* kCounter = "spr_int_bonus";
constexpr const char* kAchievementsExit = "spr_achievements_exit";
// The counter's tab on the screen, where a press reaches it: its part left of the screen's right
// edge; nothing when it is not out.
std::optional<rt::Vec2> CounterTab(rt::Runtime& r);
// A find the hidden-object scene the player stands in lists twice; "" when none.
std::string FoundTwice(rt::Runtime& r);

// The last four are no leaves of the game: the options' (and the app's) pause of the level, a
// trip to the achievements room by the flower counter and back, tried apart from the leaves, the
// presses at a hidden-object scene's result dialog and the journeys asked during a walk.
enum class Leave { BackKey, Close, Menu, Pause, Counter, ResultDialog, Walk };

struct Variant {
  Leave leave;
  double delay;  // seconds of game time after the action
};

// The leaves tried at every cut.
const std::vector<Variant>& Variants();
std::string Name(Leave leave);
std::string Name(const Variant& v);

// The action a script line plays ("click X", "drop A B", "press at X Y"), or "" for a line that
// plays none (a wait, a question, a check). `last_move` is the pointer's last "move" line.
std::string Action(const std::string& line, const std::string& last_move);

// A known open fault: the action it follows in the chapter's walkthrough and the leave that
// shows it; the sweep reports it without failing.
struct Known {
  int chapter;
  const char* action;
  Leave leave;
  const char* why;
};
const std::vector<Known>& KnownOpen();

struct Options {
  std::string data_dir;
  int chapter = 1;
  int part = 0;
  int parts = 1;
  std::string saves_from;  // the saves the chapter starts on ("" for a new profile)
  std::string platform = "android";
  std::string game_mode = "hardcore";
  // The step sweep: a cheater build, and at each cut the step key in place of the leaves.
  bool step = false;
  // The re-entry sweep: in the middle of each stage of every hidden-object scene, the scene left by
  // every way out and entered again, in place of the leaves.
  bool reentry = false;
};

// Plays the chapter's walkthrough and sweeps the cuts of its part; prints what it found and
// answers the process's exit code (0: nothing but the known open faults).
int Sweep(const Options& opts);

}  // namespace sweep
