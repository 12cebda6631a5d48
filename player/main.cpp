// player: runs the game headless from a script of commands (or standard input).
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/room.h"
#include "player/player.h"

namespace {

const char* kUsage = R"(usage: player [options] [SCRIPT]

Runs the game headless. Commands are read one a line from SCRIPT (or standard input when SCRIPT
is missing or "-"); answers go to standard output, the debug trace where --trace says.

options:
  --data DIR            folder holding assets/ (default: the current directory)
  --saves DIR           profile folder (default: profiles are kept in memory only)
  --platform NAME       pc, android or ios (default: pc)
  --language CODE       interface language (default: en)
  --screen WxH          screen size (default: 1024x768)
  --cheater             a cheater build: developer keys reach the game
  --editor              an editor build
  --strict              an object name that no scene declares is an error
  --trace FILE          write the trace to FILE (default: standard error)
  --help                this text

commands:
  start                       the platform's first call
  press NAME | release NAME | click NAME | enter NAME | leave NAME
  drag NAME | drop NAME TARGET
  type TEXT                   text into the focused text edit
  key CODE                    a key (112..123 are F1..F12, 8 backspace, 13 Enter)
  send MESSAGE [JSON]         a platform message with parameters
  wait SECONDS | wait settle  advance the clock (settle: until nothing is pending)
  settle                      the same as "wait settle"
  room                        the room shown
  get NAME PROP               a property of a scene object
  state [PATH]                profile_state, or the subtree at a dotted path, as JSON
  profiles                    the profile list and the current profile
  trace                       the trace lines since the last trace command
  modules                     the registered module paths
  expect COMMAND = VALUE      fail unless the command's answer equals VALUE
  quit                        stop here
)";

struct Args {
  rt::Options opts;
  std::optional<std::string> trace_file;
  std::optional<std::string> script;
  bool help = false;
};

// Fills args from argv; on a bad option answers false with the message in *error.
bool ParseArgs(int argc, char** argv, Args* args, std::string* error) {
  std::vector<std::string> words(argv + 1, argv + argc);
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word = words[i];
    std::optional<std::string> inline_value;
    if (word.rfind("--", 0) == 0) {
      if (auto eq = word.find('='); eq != std::string::npos) {
        inline_value = word.substr(eq + 1);
        word = word.substr(0, eq);
      }
    }
    auto value = [&](std::string* out) {
      if (inline_value) {
        *out = *inline_value;
        return true;
      }
      if (i + 1 >= words.size()) {
        *error = word + " needs a value";
        return false;
      }
      *out = words[++i];
      return true;
    };
    auto flag = [&](bool* out) {
      if (inline_value) {
        *error = word + " takes no value";
        return false;
      }
      *out = true;
      return true;
    };
    std::string v;
    if (word == "--help" || word == "-h") {
      args->help = true;
    } else if (word == "--cheater") {
      if (!flag(&args->opts.cheater)) return false;
    } else if (word == "--editor") {
      if (!flag(&args->opts.editor)) return false;
    } else if (word == "--strict") {
      if (!flag(&args->opts.strict)) return false;
    } else if (word == "--data") {
      if (!value(&v)) return false;
      std::error_code ec;
      if (!std::filesystem::is_directory(v, ec)) {
        *error = "--data: not a directory: " + v;
        return false;
      }
      args->opts.data_dir = v;
    } else if (word == "--saves") {
      if (!value(&v)) return false;
      if (v.empty()) {
        *error = "--saves needs a directory";
        return false;
      }
      args->opts.saves_dir = v;
    } else if (word == "--platform") {
      if (!value(&v)) return false;
      if (v != "pc" && v != "android" && v != "ios") {
        *error = "--platform: expected pc, android or ios, not '" + v + "'";
        return false;
      }
      args->opts.platform = v;
    } else if (word == "--language") {
      if (!value(&v)) return false;
      bool ok = !v.empty() && v.size() <= 16;
      for (char c : v) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
      if (!ok) {
        *error = "--language: expected a code such as en or pt-BR, not '" + v + "'";
        return false;
      }
      args->opts.language = v;
    } else if (word == "--screen") {
      if (!value(&v)) return false;
      int w = 0, h = 0;
      char x = 0, extra = 0;
      bool ok = std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 && (x == 'x' || x == 'X') &&
                w > 0 && h > 0 && w <= 16384 && h <= 16384;
      if (!ok) {
        *error = "--screen: expected WIDTHxHEIGHT such as 1024x768, not '" + v + "'";
        return false;
      }
      args->opts.screen_w = w;
      args->opts.screen_h = h;
    } else if (word == "--trace") {
      if (!value(&v)) return false;
      args->trace_file = v;
    } else if (word.size() > 1 && word[0] == '-') {
      *error = "unknown option " + word;
      return false;
    } else if (args->script) {
      *error = "only one script may be given (" + *args->script + ", " + word + ")";
      return false;
    } else {
      args->script = word;
    }
  }
  return true;
}

int Run(int argc, char** argv) {
  Args args;
  std::string error;
  if (!ParseArgs(argc, argv, &args, &error)) {
    std::cerr << "player: " << error << "\n(player --help lists the options)\n";
    return 2;
  }
  if (args.help) {
    std::cout << kUsage;
    return 0;
  }

  std::ofstream trace_file;
  std::ostream* trace = &std::cerr;
  if (args.trace_file) {
    trace_file.open(*args.trace_file);
    if (!trace_file) {
      std::cerr << "player: --trace: cannot write " << *args.trace_file << "\n";
      return 2;
    }
    trace = &trace_file;
  }

  std::ifstream script_file;
  std::istream* in = &std::cin;
  std::string name = "<stdin>";
  if (args.script && *args.script != "-") {
    name = *args.script;
    script_file.open(name);
    if (!script_file) {
      std::cerr << name << ": cannot open the script\n";
      return 1;
    }
    in = &script_file;
  }

  player::Player p(args.opts);
  p.SetRoomQuery([&p] { return game::GetCurrentRoom(p.runtime()); });
  p.SetTraceStream(trace);
  return p.RunScript(*in, std::cout, std::cerr, name);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "player: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "player: unexpected failure\n";
  }
  return 1;
}
