/*
 * Parses the '#' lines at the top of a script into a ScriptHead and handles folders for a run:
 * testing whether one is empty, copying prepared saves, and making a temporary folder that removes
 * itself. The functions share no state. The parser, the copy and the temporary folder answer false
 * with a message on failure, and the filesystem calls take an error_code so that they report
 * instead of throwing.
 */
#include "player/script_head.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "player/player.h"

namespace player {

namespace fs = std::filesystem;

namespace {

// The member pointer says where the line number goes and also identifies the directive when its
// value is stored.
struct Directive {
  const char* prefix;
  int ScriptHead::*line;
};

// A script name as CTest names its test: letters, digits and '_'.
bool IsStem(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char ch : s)
    if (!std::isalnum(ch) && ch != '_') return false;
  return true;
}

}  // namespace

bool ReadScriptHead(std::istream& in, ScriptHead* head, std::string* error) {
  static const Directive kDirectives[] = {{"# player options:", &ScriptHead::options_line},
                                          {"# saves:", &ScriptHead::saves_line},
                                          {"# continues:", &ScriptHead::continues_line}};
  *head = {};
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    if (line_no == 1) line = WithoutByteOrderMark(line);
    if (line.empty() || line[0] != '#') break;
    for (const Directive& d : kDirectives) {
      const std::string prefix = d.prefix;
      if (line.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string value = Trim(line.substr(prefix.size()));
      // Cuts the leading "# " and the final colon: "# saves:" has 8 characters, so substr(2, 5)
      // gives "saves".
      const std::string what = prefix.substr(2, prefix.size() - 3);
      // Line numbers count from 1, so a nonzero field means this directive was already seen.
      if (head->*d.line) {
        *error = std::to_string(line_no) + ": " + what + " given twice (first on line " +
                 std::to_string(head->*d.line) + ")";
        return false;
      }
      head->*d.line = line_no;
      // An options line may be empty and gives an empty list; the other two need a value.
      if (d.line == &ScriptHead::options_line) {
        head->options = SplitWords(value);
      } else if (value.empty()) {
        *error = std::to_string(line_no) + ": " + what + ": needs " +
                 (d.line == &ScriptHead::saves_line ? "a saves folder" : "a script name");
        return false;
      } else if (d.line == &ScriptHead::saves_line) {
        head->saves = value;
      } else if (!IsStem(value)) {
        *error = std::to_string(line_no) + ": continues: '" + value +
                 "' is not a script name (letters, digits and '_', no folder or .txt)";
        return false;
      } else {
        head->continues = value;
      }
    }
  }
  if (head->saves_line && head->continues_line) {
    *error = std::to_string(std::max(head->saves_line, head->continues_line)) +
             ": a script starts from a prepared save or continues another script, not both";
    return false;
  }
  return true;
}

std::string RefusedHeadOption(const std::vector<std::string>& options) {
  static const char* const kRefused[] = {"--data", "--saves", "--trace", "--help", "-h"};
  for (const std::string& w : options)
    for (const char* r : kRefused) {
      const std::string name = r;
      // "--data" and "--data=x" are refused, "--database" is not.
      if (w == name || w.rfind(name + "=", 0) == 0) return name;
    }
  return "";
}

bool IsEmptyFolder(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return true;
  return fs::is_directory(dir, ec) && fs::is_empty(dir, ec) && !ec;
}

bool CopySaves(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    *error = "cannot read the saves " + from.string() + ": not a folder";
    return false;
  }
  fs::create_directories(to, ec);
  // A file already in the target is not overwritten: the copy reports it as an error.
  if (!ec) fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) {
    *error = "cannot copy the saves " + from.string() + " into " + to.string() + ": " + ec.message();
    return false;
  }
  return true;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

bool TempFolder::Make(const std::string& prefix, std::string* error) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    *error = "no temporary folder: " + ec.message();
    return false;
  }
  std::string name = (base / (prefix + "XXXXXX")).string();
  // mkdtemp writes the chosen name over the six X's, so it needs the string's own buffer.
  if (!mkdtemp(name.data())) {
    *error = "cannot make a temporary folder in " + base.string();
    return false;
  }
  // Set only once the folder exists, so the destructor has nothing to remove after a failed Make.
  path_ = name;
  return true;
}

}  // namespace player
