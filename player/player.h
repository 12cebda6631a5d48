#pragma once
// The command-line player: runs the game headless from commands, one a line.
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/registry.h"
#include "runtime/runtime.h"

namespace player {

using Registration = std::function<void(rt::ModuleRegistry&)>;

class Player {
 public:
  explicit Player(rt::Options opts = {}, Registration registration = game::RegisterModules);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  rt::Runtime& runtime() { return *rt_; }

  // Trace lines go to out as they are written (null: they are only kept). Lines written before
  // the call are written at once, so nothing from the runtime's construction is lost.
  void SetTraceStream(std::ostream* out);
  // Answers the "room" command; the game wires it to the room shown.
  void SetRoomQuery(std::function<std::string()> query) { room_query_ = std::move(query); }
  // Answers one of the questions about the game ("inventory", "task", "texts"); the game wires
  // them, and a question nobody wired answers "not available".
  void SetGameQuery(const std::string& command, std::function<std::string()> query) {
    game_queries_[command] = std::move(query);
  }
  // Runs one of the game's own commands that take a word ("give"); a command nobody wired answers
  // "not available".
  void SetGameCommand(const std::string& command, std::function<std::string(const std::string&)> run) {
    game_commands_[command] = std::move(run);
  }

  // Runs one command. True on success, with the command's answer (empty when it has none);
  // false with a message on a bad command. Never throws.
  bool RunLine(const std::string& line, std::string* answer, std::string* error);
  // Runs lines [from, to) of a script in process, up to a quit; false with the failing line
  // (counted from 1) and its message in error.
  bool RunLines(const std::vector<std::string>& script, size_t from, size_t to, std::string* error);
  // Whether the last command produced an answer to print.
  bool HasAnswer() const { return has_answer_; }
  bool QuitRequested() const { return quit_; }
  // The game mode a script plays in (casual, advanced, hardcore or custom): the lines a script
  // marks with "when" test it, and the platform the device runs on.
  bool SetGameMode(const std::string& mode);
  const std::string& GameMode() const { return game_mode_; }

  // Runs a script: answers go to out, failures to err as "SCRIPT:LINE: message". A script stops at
  // its first failure; a session (a terminal or a pipe, stop_at_failure false) prints each failure
  // and goes on. Answers 0 at the end or at quit, 1 when a command failed, on a read error of the
  // script and, in strict mode, when any name that no scene declares was used or the trace holds
  // an error (each listed on err at the line that caused it).
  int RunScript(std::istream& in, std::ostream& out, std::ostream& err, const std::string& script_name,
                bool stop_at_failure = true);

  // The longest wait a single command accepts, in seconds.
  static constexpr double kMaxWait = 3600;
  // Size of one clock step of "wait", so per-frame behaviour runs as it would at 60 frames a second.
  static constexpr double kFrame = 1.0 / 60;

 private:
  friend struct Commands;
  bool Dispatch(const std::string& line, std::string* answer, std::string* error);
  bool Expect(const std::string& rest, std::string* error);
  // "when CONDITION COMMAND": runs COMMAND when CONDITION holds, else does nothing.
  bool When(const std::string& rest, std::string* answer, std::string* error);
  // "keep NAME COMMAND": runs COMMAND and keeps its answer for "expect ... = $NAME".
  bool Keep(const std::string& rest, std::string* answer, std::string* error);
  // Strict-mode misses not reported before, each distinct text once.
  std::vector<std::string> TakeStrictMisses();
  // Error lines of the trace written since the last call (strict mode reports them).
  std::vector<std::string> TakeTraceErrors();
  // The level switches traced since the trace held `from` lines, as " (level switch: TEXT)".
  std::string LevelSwitchesSince(size_t from) const;

  std::unique_ptr<rt::Runtime> rt_;
  std::function<std::string()> room_query_;
  std::map<std::string, std::function<std::string()>> game_queries_;
  std::map<std::string, std::function<std::string(const std::string&)>> game_commands_;
  std::ostream* trace_out_ = nullptr;
  bool has_answer_ = false;
  bool quit_ = false;
  size_t strict_seen_ = 0;
  std::set<std::string> strict_reported_;
  size_t trace_errors_seen_ = 0;
  // The last drag command: a drop needs that drag to have started.
  std::string drag_name_;
  rt::Outcome drag_outcome_;
  // The object the drag command set carrying, while its button is held: up to its drop.
  std::string held_drag_;
  std::string game_mode_ = "casual";
  std::map<std::string, std::string> kept_;
};

// The commands and what they do, one a line (the player's --help and its "help" command).
const char* CommandHelp();
// The help lines of one command; empty when there is no such command.
std::string CommandHelp(const std::string& command);
// Up to three of the candidates nearest to word by edit distance, as " (did you mean a, b?)";
// empty when none is near.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates);

// Text helpers, shared with the command-line front end.
std::string Trim(const std::string& s);
std::vector<std::string> SplitWords(const std::string& s);
// The text as a reader sees it: what shows nothing (NUL, CR, a tab, a byte-order mark, a
// zero-width space, a broken byte) is written out as \0, \r, \t or \xHH per byte, so that an
// error message never hides the bytes it is about.
std::string Visible(const std::string& text);
// A script's first line without the UTF-8 byte-order mark an editor may put before it.
std::string WithoutByteOrderMark(const std::string& first_line);
// Whether two answers match: equal text, equal numbers ("1" and "1.0") or equal JSON values.
bool AnswersMatch(const std::string& expected, const std::string& actual);

}  // namespace player
