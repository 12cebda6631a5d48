#pragma once
// Documents from outside (scene files, configuration, string tables, the profile list, saves):
// read whole from regular files, and taken only when the whole text is one JSON value of sane
// depth. Anything else is damaged, with a reason for the message that names the file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/value.h"

namespace rt {

// Trees are copied, walked and written back recursively, so deeper text is refused up front.
constexpr int kMaxJsonDepth = 512;
// Larger files are not ours; reading them whole could exhaust memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

enum class ReadResult { Ok, Missing, Unreadable };

// Reads a regular file whole. A folder, a device, a file larger than max_bytes or a failing read
// is Unreadable, with the reason in why. Never throws.
ReadResult ReadWhole(const std::filesystem::path& file, std::string& out, std::string* why = nullptr,
                     std::uintmax_t max_bytes = kMaxFileBytes);

// Parses text that is one JSON value and nothing after it (a NUL byte would end the parse early
// and hide what follows), nested at most max_depth deep. False with the reason otherwise, which
// names the line and column where the reader stopped; out is left alone then.
bool ParseJson(const std::string& text, Value& out, std::string* why = nullptr, int max_depth = kMaxJsonDepth);

// "line L, column C" of a byte offset of text (both from 1), for messages about a damaged file.
std::string TextPlace(const std::string& text, size_t offset);

enum class DocStatus { Ok, Missing, Damaged };

// Both steps: Ok with out set, Missing, or Damaged with the reason (unreadable or not JSON).
DocStatus ReadJsonFile(const std::filesystem::path& file, Value& out, std::string* why = nullptr);

// The same two steps with any parser of the whole text (false with the reason when it refuses).
using TextParser = bool (*)(const std::string& text, Value& out, std::string* why);
DocStatus ReadDocFile(const std::filesystem::path& file, TextParser parse, Value& out, std::string* why = nullptr);

}  // namespace rt
