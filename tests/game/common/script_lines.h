#pragma once
// A player script read and played line by line in process: how the checks that walk the story
// look at the game between its lines.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "player/player.h"

namespace script_lines {

inline bool StartsWith(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One player line: its answer, or its error.
inline std::string Run(player::Player& p, const std::string& line) {
  std::string answer, error;
  p.RunLine(line, &answer, &error);
  return error.empty() ? answer : error;
}

// A line where the player stands still and the game settles what he did.
inline bool Waits(const std::string& line) {
  return StartsWith(line, "wait") || StartsWith(line, "settle") || StartsWith(line, "expect wait");
}

// The seconds of a plain "wait N" line (its "expect" form too), or 0.
inline double WaitSeconds(const std::string& line) {
  const std::string rest = StartsWith(line, "expect wait ") ? line.substr(12)
                           : StartsWith(line, "wait ")      ? line.substr(5)
                                                            : "";
  char* end = nullptr;
  const double s = rest.empty() ? 0 : std::strtod(rest.c_str(), &end);
  return end && end != rest.c_str() && s > 0 ? s : 0;
}

}  // namespace script_lines
