// player: runs the game headless from a script of commands (or standard input).
#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "player/game_queries.h"
#include "player/player.h"
#include "player/script_head.h"

namespace {

// Exit codes: a bad command line, and a failed script (a bad command or a failed expect).
constexpr int kBadOptions = 2;
constexpr int kFailed = 1;

const char* kDescription =
    R"(Runs the game headless. Commands are read one a line from SCRIPT (or standard input when SCRIPT
is missing or "-"); answers go to standard output, the debug trace where --trace says.
A script's first comment lines may give its own options ("# player options: --cheater"; those of
the command line win), a prepared saves folder it plays on a copy of ("# saves: DIR", relative to
--data; with --saves, an empty or missing folder gets the copy) or the script whose saves it goes
on from ("# continues: STEM": it needs --saves holding what STEM left).)";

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

// A saves folder that exists, or one that can be made: nothing is ever saved into a file, nor
// under one, nor through a link that leads nowhere, to nothing or round a loop (the folder could
// not be made there).
std::string CheckSavesFolder(const std::string& v) {
  namespace fs = std::filesystem;
  if (v.empty()) return "needs a directory";
  auto where = [&](const fs::path& p, const std::string& what) {
    return p == fs::path(v) ? "'" + v + "' " + what : "'" + v + "' lies under '" + p.string() + "', which " + what;
  };
  bool looped = false;
  for (fs::path p = v; !p.empty(); p = p.parent_path()) {
    std::error_code ec, link_ec;
    const auto st = fs::status(p, ec);
    if (fs::is_symlink(fs::symlink_status(p, link_ec)) && (st.type() == fs::file_type::not_found || ec)) {
      std::error_code read_ec;
      const fs::path target = fs::read_symlink(p, read_ec);
      return where(p, "is a link to '" + target.string() + "', which leads nowhere");
    }
    // A path through a link loop: the link that loops lies further up.
    const bool loops = ec == std::errc::too_many_symbolic_link_levels;
    looped = looped || loops;
    if (st.type() == fs::file_type::not_found || loops) {
      if (p == p.parent_path()) break;
      continue;
    }
    // What cannot be looked at (no permission) is for the run to report as it saves.
    if (ec || fs::is_directory(st)) break;
    return where(p, "is not a directory");
  }
  return looped ? "'" + v + "' leads round a loop of links" : "";
}

bool ParseScreen(const std::string& v, int* w, int* h) {
  char x = 0, extra = 0;
  return std::sscanf(v.c_str(), "%d%c%d%c", w, &x, h, &extra) == 3 && (x == 'x' || x == 'X') && *w > 0 && *h > 0 &&
         *w <= 16384 && *h <= 16384;
}

// Declares the options on app; the values land in args once app has parsed. A script's head
// declares no script, no help and nothing of where the run reads and writes.
void DeclareOptions(CLI::App& app, Args& args, bool head = false) {
  app.description(kDescription);
  app.footer(player::CommandHelp());
  app.get_formatter()->column_width(24);
  app.option_defaults()->always_capture_default(false);

  if (head) {
    app.set_help_flag();
  } else {
    app.add_option("--data", args.data, "folder holding assets/ (default: the current directory)")
        ->type_name("DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""));
    app.add_option("--saves", args.saves,
                   "folder of the profiles and the settings, made when missing (default: both are kept in memory "
                   "only); a file, a link that leads nowhere or round a loop, or a path under one, exits 2. A "
                   "damaged file there is kept as FILE.damaged-N, never over an older copy; past 16 copies of one "
                   "file the oldest goes")
        ->type_name("DIR")
        ->check(CLI::Validator([](std::string& v) { return CheckSavesFolder(v); }, "", ""));
  }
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
  if (head) return;
  app.add_option("--trace", args.trace_file, "write the trace to FILE (default: standard error)")->type_name("FILE");
  app.add_option("SCRIPT", args.script, "the script to run (default, or \"-\": standard input)")->type_name("");
}

// The script's own options under those of the command line: where both give a value, the command
// line's wins. False with a message when the script's do not parse or name what they may not.
bool ParseWithHead(int argc, char** argv, const player::ScriptHead& head, const std::string& name, Args* args,
                   std::unique_ptr<CLI::App>* app, std::string* message) {
  const std::string where = name + ":" + std::to_string(head.options_line) + ": player options: ";
  if (const std::string refused = player::RefusedHeadOption(head.options); !refused.empty()) {
    *message = where + refused + " is for the command line to give";
    return false;
  }
  Args layered;
  CLI::App own("", "player");
  DeclareOptions(own, layered, true);
  try {
    own.parse(std::vector<std::string>(head.options.rbegin(), head.options.rend()));
  } catch (const CLI::ParseError& e) {
    *message = where + e.what();
    return false;
  }
  // The command line parsed once already; parsed again over the script's own values, it wins.
  auto cli = std::make_unique<CLI::App>("", "player");
  DeclareOptions(*cli, layered);
  cli->parse(argc, argv);
  *args = layered;
  *app = std::move(cli);
  return true;
}

int Run(int argc, char** argv) {
  Args args;
  auto app = std::make_unique<CLI::App>("", "player");
  DeclareOptions(*app, args);
  try {
    app->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app->help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "player: " << player::Visible(e.what()) << "\n(player --help lists the options)\n";
    return kBadOptions;
  }

  std::ifstream script_file;
  std::istream* in = &std::cin;
  std::string name = "<stdin>";
  player::ScriptHead head;
  // A script file stops at its first failure; a person at a terminal, or a pipe, goes on.
  bool stop_at_failure = false;
  if (app->count("SCRIPT") && args.script != "-") {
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
    std::string why;
    if (!player::ReadScriptHead(script_file, &head, &why)) {
      std::cerr << name << ":" << player::Visible(why) << "\n";
      return kBadOptions;
    }
    script_file.clear();
    script_file.seekg(0);
    if (head.options_line && !ParseWithHead(argc, argv, head, name, &args, &app, &why)) {
      std::cerr << player::Visible(why) << "\n";
      return kBadOptions;
    }
    in = &script_file;
  }
  if (app->count("--data")) args.opts.data_dir = args.data;
  args.opts.internet = !args.offline;
  args.opts.documents_writable = !args.documents_full;
  if (app->count("--saves")) args.opts.saves_dir = args.saves;
  if (!args.screen.empty()) ParseScreen(args.screen, &args.opts.screen_w, &args.opts.screen_h);

  // Declared before the player, so that it goes after the player has saved for the last time.
  player::TempFolder temp_saves;
  if (head.continues_line && !app->count("--saves")) {
    std::cerr << name << ":" << head.continues_line << ": the script goes on from the saves that " << head.continues
              << " left: run " << head.continues << ".txt with --saves DIR first, then this script with the same "
              << "--saves DIR\n";
    return kBadOptions;
  }
  if (head.saves_line) {
    std::filesystem::path from = head.saves;
    if (from.is_relative()) from = args.opts.data_dir / from;
    std::string why;
    bool copied = true;
    if (!app->count("--saves")) {
      // The prepared save stays as it is: the run plays, and autosaves, on a copy.
      copied = temp_saves.Make("player-saves-", &why) && player::CopySaves(from, temp_saves.path(), &why);
      args.opts.saves_dir = temp_saves.path();
    } else if (player::IsEmptyFolder(args.opts.saves_dir)) {
      copied = player::CopySaves(from, args.opts.saves_dir, &why);
    } else {
      std::cerr << "player: --saves " << args.saves << " holds files already: the script plays on them, not on a "
                << "copy of " << head.saves << "\n";
    }
    if (!copied) {
      std::cerr << name << ":" << head.saves_line << ": saves: " << why << "\n";
      return kFailed;
    }
  }

  std::ofstream trace_file;
  std::ostream* trace = &std::cerr;
  if (app->count("--trace")) {
    trace_file.open(args.trace_file);
    if (!trace_file) {
      std::cerr << "player: --trace: cannot write " << args.trace_file << "\n";
      return kBadOptions;
    }
    trace = &trace_file;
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
