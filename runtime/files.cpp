#include "runtime/files.h"

#include <fstream>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

namespace {

void Say(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// Deepest nesting of brackets in JSON text, ignoring those inside strings.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

ReadResult ReadWhole(const fs::path& file, std::string& out, std::string* why) {
  try {
    std::error_code ec;
    auto st = fs::status(file, ec);
    if (st.type() == fs::file_type::not_found) return ReadResult::Missing;
    if (ec) {
      Say(why, ec.message());
      return ReadResult::Unreadable;
    }
    if (!fs::is_regular_file(st)) {
      Say(why, "not a regular file");
      return ReadResult::Unreadable;
    }
    auto size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
      Say(why, ec ? ec.message() : "larger than " + std::to_string(kMaxFileBytes) + " bytes");
      return ReadResult::Unreadable;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Say(why, "cannot be opened");
      return ReadResult::Unreadable;
    }
    std::string text;
    char buf[64 * 1024];
    // The size may change under us; the cap holds whatever is read.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
      text.append(buf, static_cast<size_t>(in.gcount()));
      if (text.size() > kMaxFileBytes) {
        Say(why, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return ReadResult::Unreadable;
      }
    }
    if (in.bad()) {
      Say(why, "read failed");
      return ReadResult::Unreadable;
    }
    out = std::move(text);
    return ReadResult::Ok;
  } catch (const std::exception& e) {
    // A stream buffer may throw from a failing read whatever the stream's exception mask says.
    Say(why, std::string("read failed: ") + e.what());
    return ReadResult::Unreadable;
  }
}

bool ParseJson(const std::string& text, Value& out, std::string* why) {
  if (auto nul = text.find('\0'); nul != std::string::npos) {
    Say(why, "a NUL byte at offset " + std::to_string(nul));
    return false;
  }
  if (NestingDepth(text) > kMaxJsonDepth) {
    Say(why, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return false;
  }
  Value v = Value::parse(text, nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) {
    Say(why, "not valid JSON");
    return false;
  }
  out = std::move(v);
  return true;
}

DocStatus ReadJsonFile(const fs::path& file, Value& out, std::string* why) {
  return ReadDocFile(file, ParseJson, out, why);
}

DocStatus ReadDocFile(const fs::path& file, TextParser parse, Value& out, std::string* why) {
  std::string text, reason;
  switch (ReadWhole(file, text, &reason)) {
    case ReadResult::Missing:
      return DocStatus::Missing;
    case ReadResult::Unreadable:
      Say(why, "cannot be read: " + reason);
      return DocStatus::Damaged;
    case ReadResult::Ok:
      break;
  }
  if (!parse(text, out, &reason)) {
    Say(why, reason);
    return DocStatus::Damaged;
  }
  return DocStatus::Ok;
}

}  // namespace rt
