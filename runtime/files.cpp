#include "runtime/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

namespace {

void Say(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// The reader's own message without its prefix ("[json.exception.parse_error.101] parse error at
// line 1, column 2: "), whose place is given in our own words.
std::string ReaderMessage(const std::string& what) {
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string TextPlace(const std::string& text, size_t offset) {
  const size_t end = std::min(text.size(), offset);
  size_t line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {

// The common case in plain system calls: no stream and its buffer per file. Answers nothing when
// the file cannot be opened, so that the careful path below says why in its own words.
std::optional<ReadResult> ReadOpened(const fs::path& file, std::string& out, std::string* why, bool& missing,
                                     std::uintmax_t max_bytes) {
  // Non-blocking: opening a FIFO must not wait for a writer; a regular file reads as usual.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    missing = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  if (!S_ISREG(st.st_mode)) {
    Say(why, "not a regular file");
    return ReadResult::Unreadable;
  }
  if (static_cast<uintmax_t>(st.st_size) > max_bytes) {
    Say(why, "larger than " + std::to_string(max_bytes) + " bytes");
    return ReadResult::Unreadable;
  }
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t len = 0;
  // The size may change under us; the cap holds whatever is read.
  char more[4096];  // past the size seen: the end, or what grew since
  for (;;) {
    const bool within = len < text.size();
    ssize_t n = within ? ::read(fd, text.data() + len, text.size() - len) : ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Say(why, "read failed");
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    if (!within) {
      text.resize(len);
      text.append(more, static_cast<size_t>(n));
    }
    len += static_cast<size_t>(n);
    if (len > max_bytes) {
      Say(why, "larger than " + std::to_string(max_bytes) + " bytes");
      return ReadResult::Unreadable;
    }
  }
  text.resize(len);
  out = std::move(text);
  return ReadResult::Ok;
}

}  // namespace

ReadResult ReadWhole(const fs::path& file, std::string& out, std::string* why, std::uintmax_t max_bytes) {
  bool missing = false;
  if (auto done = ReadOpened(file, out, why, missing, max_bytes)) return *done;
  if (missing) return ReadResult::Missing;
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
    if (ec || size > max_bytes) {
      Say(why, ec ? ec.message() : "larger than " + std::to_string(max_bytes) + " bytes");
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
      if (text.size() > max_bytes) {
        Say(why, "larger than " + std::to_string(max_bytes) + " bytes");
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

namespace {
// The deepest the text's brackets nest outside strings: at least as deep as the reader gets
// before it stops, valid text or not.
size_t MaxNesting(const std::string& text) {
  size_t depth = 0, deepest = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

bool ParseJson(const std::string& text, Value& out, std::string* why, int max_depth) {
  if (auto nul = text.find('\0'); nul != std::string::npos) {
    Say(why, "a NUL byte at " + TextPlace(text, nul));
    return false;
  }
  // A text whose brackets never nest past the limit cannot be too deep anywhere the reader gets
  // to, so it is read without the per-value depth callback, which costs most of the reading.
  if (max_depth >= 0 && MaxNesting(text) <= static_cast<size_t>(max_depth)) {
    try {
      Value v = Value::parse(text);
      out = std::move(v);
      return true;
    } catch (const Value::parse_error& e) {
      Say(why,
          "not valid JSON: " + ReaderMessage(e.what()) + " (" + TextPlace(text, e.byte == 0 ? 0 : e.byte - 1) + ")");
      return false;
    } catch (const std::exception& e) {
      Say(why, std::string("not valid JSON: ") + e.what());
      return false;
    }
  }
  // The reader reports the depth of every value it meets; what lies deeper is dropped at once,
  // so a deep text never becomes a deep tree, and the whole text is refused below.
  bool too_deep = false;
  const Value::parser_callback_t depth_check = [&](int depth, Value::parse_event_t event, Value&) {
    const int levels =
        depth + (event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start);
    if (levels > max_depth) too_deep = true;
    return !too_deep;
  };
  Value v;
  try {
    v = Value::parse(text, depth_check);
  } catch (const Value::parse_error& e) {
    Say(why, "not valid JSON: " + ReaderMessage(e.what()) + " (" + TextPlace(text, e.byte == 0 ? 0 : e.byte - 1) + ")");
    return false;
  } catch (const std::exception& e) {
    Say(why, std::string("not valid JSON: ") + e.what());
    return false;
  }
  if (too_deep) {
    Say(why, "nested deeper than " + std::to_string(max_depth) + " levels");
    return false;
  }
  out = std::move(v);
  return true;
}

DocStatus ReadJsonFile(const fs::path& file, Value& out, std::string* why) {
  return ReadDocFile(
      file, [](const std::string& text, Value& doc, std::string* reason) { return ParseJson(text, doc, reason); }, out,
      why);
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
