#pragma once
// The head of a script: its first comment lines may name the player options it runs with, a
// prepared saves folder it starts from, or the script whose saves it goes on from.
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace player {

struct ScriptHead {
  std::vector<std::string> options;  // "# player options: --cheater --platform ios", as words
  std::string saves;                 // "# saves: tests/data/level1_shop"
  std::string continues;             // "# continues: level1_walkthrough"
  // Where each was given (counted from 1); 0 when it was not.
  int options_line = 0, saves_line = 0, continues_line = 0;
};

// Reads the head: the lines at the top of a script that start with '#', up to its first other
// line. False with "LINE: message" in error when one of its lines is malformed or given twice.
bool ReadScriptHead(std::istream& in, ScriptHead* head, std::string* error);

// The options a script's head may not give: where the run reads and writes is for the one who
// runs it to say. Empty when every word may stand there, else the first one that may not.
std::string RefusedHeadOption(const std::vector<std::string>& options);

// Fills the saves folder `to` with a copy of the prepared saves folder `from`; `to` is made when
// missing. False with a message when `from` is not a folder or the copy fails.
bool CopySaves(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);

// Whether `dir` is missing or holds nothing.
bool IsEmptyFolder(const std::filesystem::path& dir);

// A folder of its own under the system's temporary folder, removed with all it holds when the
// object goes.
class TempFolder {
 public:
  TempFolder() = default;
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // Makes the folder; false with a message when it cannot.
  bool Make(const std::string& prefix, std::string* error);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace player
