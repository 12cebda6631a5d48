// player: runs the game headless from a script of commands (or standard input).
#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "player/game_queries.h"
#include "player/player.h"

namespace {

// Exit codes: a bad command line, and a failed script (a bad command or a failed expect).
constexpr int kBadOptions = 2;
constexpr int kFailed = 1;

const char* kDescription =
    R"(Runs the game headless. Commands are read one a line from SCRIPT (or standard input when SCRIPT
is missing or "-"); answers go to standard output, the debug trace where --trace says.)";

struct Args {
  rt::Options opts;
  std::string data, saves, screen, trace_file, script;
  std::string game_mode = "casual";
  bool offline = false;
  bool documents_full = false;
};

std::string CheckLanguage(const std::string& v) {
  bool ok = !v.empty() && v.size() <= 16;
  for (char c : v) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
  return ok ? "" : "expected a code such as en or pt-BR, not '" + v + "'";
}

bool ParseScreen(const std::string& v, int* w, int* h) {
  char x = 0, extra = 0;
  return std::sscanf(v.c_str(), "%d%c%d%c", w, &x, h, &extra) == 3 && (x == 'x' || x == 'X') && *w > 0 && *h > 0 &&
         *w <= 16384 && *h <= 16384;
}

// Declares the options on app; the values land in args once app has parsed.
void DeclareOptions(CLI::App& app, Args& args) {
  app.description(kDescription);
  app.footer(player::CommandHelp());
  app.get_formatter()->column_width(24);
  app.option_defaults()->always_capture_default(false);

  app.add_option("--data", args.data, "folder holding assets/ (default: the current directory)")
      ->type_name("DIR")
      ->check(CLI::Validator(CLI::ExistingDirectory).description(""));
  app.add_option("--saves", args.saves,
                 "folder of the profiles and the settings (default: both are kept in memory only)")
      ->type_name("DIR")
      ->check(CLI::Validator([](std::string& v) { return v.empty() ? "needs a directory" : ""; }, "", ""));
  app.add_option("--platform", args.opts.platform, "pc, mac, android or ios (default: pc)")
      ->type_name("NAME")
      ->check(CLI::IsMember({"pc", "mac", "android", "ios"}).description(""));
  app.add_option("--language", args.opts.language, "interface language (default: en)")
      ->type_name("CODE")
      ->check(CLI::Validator([](std::string& v) { return CheckLanguage(v); }, "", ""));
  app.add_option("--screen", args.screen, "screen size (default: 1024x768)")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& v) {
            int w = 0, h = 0;
            return ParseScreen(v, &w, &h) ? "" : "expected WIDTHxHEIGHT such as 1024x768, not '" + v + "'";
          },
          "", ""));
  app.add_option("--game-mode", args.game_mode,
                 "the game mode a script plays in, for its \"when\" lines: casual (default), advanced, hardcore, "
                 "custom")
      ->type_name("MODE")
      ->check(CLI::IsMember({"casual", "advanced", "hardcore", "custom"}).description(""));
  app.add_flag("--cheater", args.opts.cheater, "a cheater build: developer keys reach the game");
  app.add_flag("--editor", args.opts.editor, "an editor build (with --cheater: the console's lines are traced)");
  app.add_flag("--cheat-window", args.opts.cheat_window,
               "with --cheater: every level loads the touch-screen cheat window");
  app.add_flag("--offline", args.offline, "phones and tablets: the internet check answers no connection");
  app.add_flag("--rated", args.opts.rated, "phones and tablets: the player has rated the game");
  app.add_flag("--tablet", args.opts.tablet, "phones and tablets: the device is a tablet, not a phone");
  app.add_option("--expansion", args.opts.expansion,
                 "Android: the expansion-file check answers STATE: download, ready (default), error")
      ->type_name("STATE")
      ->check(CLI::Validator(
          [](std::string& v) {
            bool ok = !v.empty() && v.size() <= 64;
            for (char ch : v) ok = ok && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_');
            return ok ? "" : "expected a state such as download, ready or error, not '" + v + "'";
          },
          "", ""));
  app.add_flag("--documents-full", args.documents_full, "copies into the user's documents fail");
  app.add_flag("--strict", args.opts.strict, "an object name that no scene declares fails the run");
  app.add_option("--trace", args.trace_file, "write the trace to FILE (default: standard error)")->type_name("FILE");
  app.add_option("SCRIPT", args.script, "the script to run (default, or \"-\": standard input)")->type_name("");
}

int Run(int argc, char** argv) {
  Args args;
  CLI::App app("", "player");
  DeclareOptions(app, args);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "player: " << e.what() << "\n(player --help lists the options)\n";
    return kBadOptions;
  }
  if (app.count("--data")) args.opts.data_dir = args.data;
  args.opts.internet = !args.offline;
  args.opts.documents_writable = !args.documents_full;
  if (app.count("--saves")) args.opts.saves_dir = args.saves;
  if (app.count("--screen")) ParseScreen(args.screen, &args.opts.screen_w, &args.opts.screen_h);

  std::ofstream trace_file;
  std::ostream* trace = &std::cerr;
  if (app.count("--trace")) {
    trace_file.open(args.trace_file);
    if (!trace_file) {
      std::cerr << "player: --trace: cannot write " << args.trace_file << "\n";
      return kBadOptions;
    }
    trace = &trace_file;
  }

  std::ifstream script_file;
  std::istream* in = &std::cin;
  std::string name = "<stdin>";
  // A script file stops at its first failure; a person at a terminal, or a pipe, goes on.
  bool stop_at_failure = false;
  if (app.count("SCRIPT") && args.script != "-") {
    stop_at_failure = true;
    name = args.script;
    // A folder opens like a file and then reads as empty: refuse it before running anything.
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
      std::cerr << name << ": cannot read the script: it is a directory\n";
      return kFailed;
    }
    script_file.open(name);
    if (!script_file) {
      std::cerr << name << ": cannot open the script: " << std::strerror(errno) << "\n";
      return kFailed;
    }
    in = &script_file;
  }

  player::Player p(args.opts);
  player::InstallGameQueries(p);
  p.SetGameMode(args.game_mode);
  p.SetTraceStream(trace);
  return p.RunScript(*in, std::cout, std::cerr, name, stop_at_failure);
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
  return kFailed;
}
