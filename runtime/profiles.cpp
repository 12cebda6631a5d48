#include "runtime/profiles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include "runtime/files.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "profiles.json";
constexpr const char* kSettingsFile = "settings.json";
constexpr size_t kMaxNameBytes = 64;
// The member a save names its profile in, ahead of the state: a list lost or damaged is rebuilt
// with the names. The store's own, never part of the state.
constexpr const char* kNameMember = "profile_name";

// A name read back from the list: kept as long as it is text at all, so that no profile saved
// before the rules for new names were set is hidden.
bool ValidName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxNameBytes && ValidUtf8(name) && name.find('\0') == std::string::npos;
}

// A name read from a save or a damaged list, as the new-profile dialog takes it: without the
// spaces around it, and empty where a new profile could not take it (control characters, nothing
// that shows).
std::string AsNewName(const std::string& raw) {
  const size_t b = raw.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  std::string name = raw.substr(b, raw.find_last_not_of(' ') - b + 1);
  return Profiles::AcceptsName(name) ? name : std::string();
}

// The list's text with each byte of broken UTF-8 inside a string written as the escape of NUL,
// which no name holds: the JSON reader refuses broken UTF-8 outright, and one entry written so
// would otherwise make the whole list unreadable and hide every other profile.
std::string MarkBrokenText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  for (size_t i = 0; i < text.size();) {
    const char ch = text[i];
    if (!in_string) {
      in_string = ch == '"';
      out += ch;
      ++i;
    } else if (ch == '\\' && i + 1 < text.size()) {
      out.append(text, i, 2);
      i += 2;
    } else if (static_cast<unsigned char>(ch) < 0x80) {
      in_string = ch != '"';
      out += ch;
      ++i;
    } else if (const size_t len = Utf8CharAt(text, i); len > 0) {
      out.append(text, i, len);
      i += len;
    } else {
      out += "\\u0000";
      ++i;
    }
  }
  return out;
}

// "profile-N.json" with N a decimal number: the only save names we read, write or remove.
bool ValidSaveName(const std::string& file) {
  const std::string prefix = "profile-", suffix = ".json";
  if (file.size() <= prefix.size() + suffix.size() || file.size() > prefix.size() + 9 + suffix.size()) return false;
  if (file.compare(0, prefix.size(), prefix) != 0) return false;
  if (file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (size_t i = prefix.size(); i < file.size() - suffix.size(); ++i)
    if (file[i] < '0' || file[i] > '9') return false;
  return true;
}

// A temporary file left by a write that never finished.
bool StaleTemp(const std::string& file) {
  auto pos = file.find(".json.tmp");
  if (pos == std::string::npos) return false;
  std::string base = file.substr(0, pos + 5);
  if (base != kListFile && base != kSettingsFile && !ValidSaveName(base)) return false;
  std::string rest = file.substr(pos + 9);
  if (rest.empty()) return true;
  if (rest[0] != '-' || rest.size() == 1) return false;
  for (size_t i = 1; i < rest.size(); ++i)
    if (rest[i] < '0' || rest[i] > '9') return false;
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

Profiles::Stamp StampOfStat(const struct stat& st) {
  return Profiles::Stamp{static_cast<uint64_t>(st.st_dev),         static_cast<uint64_t>(st.st_ino),
                         static_cast<uint64_t>(st.st_size),        static_cast<int64_t>(st.st_mtim.tv_sec),
                         static_cast<int64_t>(st.st_mtim.tv_nsec), static_cast<int64_t>(st.st_ctim.tv_sec),
                         static_cast<int64_t>(st.st_ctim.tv_nsec)};
}

// Whether the regular file holds exactly text: compared in pieces, without reading it whole. The
// stamp is the file's as it was before the compare: a change made during it shows as another.
bool Holds(const fs::path& file, const std::string& text, std::optional<Profiles::Stamp>* stamp) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == text.size();
  if (stamp && same) *stamp = StampOfStat(st);
  char buf[16384];
  for (size_t at = 0; same && at < text.size();) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, text.size() - at));
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && std::memcmp(buf, text.data() + at, static_cast<size_t>(n)) == 0;
    if (same) at += static_cast<size_t>(n);
  }
  ::close(fd);
  return same;
}

// The number of a save name ValidSaveName accepts.
int SaveNumber(const std::string& file) { return std::stoi(file.substr(std::strlen("profile-"))); }

// What a damaged list's text still tells: the name it gives each save and the current name. Its
// string pairs are read token by token, so that a list cut short or with one bad entry still
// names the entries before and after it; nothing of it is trusted beyond a string.
struct ListRemains {
  std::map<std::string, std::string> names;  // by save file
  std::string current;
};

ListRemains ReadRemains(const std::string& text) {
  ListRemains out;
  std::map<std::string, std::string> fields;  // of the innermost object read so far
  std::string key;
  bool after_colon = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      size_t end = i + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      if (end >= text.size()) break;
      Value literal;
      const bool is_text = ParseJson(text.substr(i, end - i + 1), literal) && literal.is_string();
      if (after_colon) {
        if (is_text) fields[key] = literal.get<std::string>();
        if (is_text && key == "current") out.current = literal.get<std::string>();
        key.clear();
        after_colon = false;
      } else {
        key = is_text ? literal.get<std::string>() : std::string();
      }
      i = end + 1;
      continue;
    }
    if (c == ':') {
      after_colon = !key.empty();
    } else if (c == '{') {
      fields.clear();
      key.clear();
      after_colon = false;
    } else if (c == '}') {
      auto name = fields.find("name"), file = fields.find("file");
      if (name != fields.end() && file != fields.end() && ValidSaveName(file->second))
        out.names.emplace(file->second, name->second);
      fields.clear();
      key.clear();
      after_colon = false;
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      key.clear();
      after_colon = false;
    }
    ++i;
  }
  return out;
}

}  // namespace

void Profiles::Note(const std::string& text) {
  messages_.push_back(text);
  rt_.trace().Warn("profiles: " + text);
}

void Profiles::Open(const fs::path& dir) {
  DropKept();
  dir_ = dir;
  entries_.clear();
  current_ = -1;
  damaged_ = false;
  rebuilt_.reset();
  state_ = Value::object();
  state_current_ = false;
  memory_saves_.clear();
  blocked_.clear();
  loaded_list_.reset();
  if (dir_.empty()) return;

  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) rt_.trace().Warn("profiles: cannot create " + dir_.string() + ": " + ec.message());

  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!StaleTemp(name)) continue;
    std::error_code rm;
    fs::remove(it->path(), rm);
  }

  LoadList();
  LoadSettings();
}

fs::path Profiles::CopyName(const fs::path& file, int n) {
  fs::path aside = file;
  aside += ".damaged-" + std::to_string(n);
  return aside;
}

std::optional<fs::path> Profiles::KeepUnderFreeName(const fs::path& file,
                                                    const std::function<bool(const fs::path&)>& put, std::string* why) {
  // A name taken between the look and the put (another run keeping a copy) sends it on to the next.
  for (int round = 0; round < 3; ++round) {
    std::optional<fs::path> free;
    // With every name held, the oldest copy gives its place: the one written least recently, the
    // lowest number among equals. A folder or a link under a name is not ours and stays.
    std::optional<fs::path> oldest;
    struct timespec oldest_time {};
    for (int n = 1; n <= kMaxDamagedCopies && !free; ++n) {
      const fs::path name = CopyName(file, n);
      struct stat st {};
      if (::lstat(name.c_str(), &st) != 0) {
        if (errno == ENOENT) free = name;
        continue;
      }
      if (!S_ISREG(st.st_mode)) continue;
      const bool older = !oldest || st.st_mtim.tv_sec < oldest_time.tv_sec ||
                         (st.st_mtim.tv_sec == oldest_time.tv_sec && st.st_mtim.tv_nsec < oldest_time.tv_nsec);
      if (older) {
        oldest = name;
        oldest_time = st.st_mtim;
      }
    }
    if (!free && oldest) {
      std::error_code ec;
      if (!fs::remove(*oldest, ec) || ec) {
        if (why) *why = "the oldest copy " + oldest->filename().string() + " cannot be removed";
        return std::nullopt;
      }
      Note(oldest->filename().string() + " removed: a file keeps at most " + std::to_string(kMaxDamagedCopies) +
           " damaged copies, and this was the oldest");
      free = oldest;
    }
    if (!free) {
      if (why) *why = "every copy name is held by something that is no copy";
      return std::nullopt;
    }
    if (put(*free)) return free;
    if (errno != EEXIST) {
      if (why) *why = std::strerror(errno);
      return std::nullopt;
    }
  }
  if (why) *why = "the copy names were taken meanwhile";
  return std::nullopt;
}

bool Profiles::KeepCopy(const std::string& file, const std::string& text, const std::string& what) {
  std::string why;
  const auto aside = KeepUnderFreeName(
      dir_ / file, [&](const fs::path& to) { return WriteNew(to, text); }, &why);
  if (aside) {
    Note(file + " had entries that were skipped; the " + what + " as it was is kept as " + aside->filename().string());
    return true;
  }
  Note(file + " had entries that were skipped and could not be kept aside (" + why + "); it will not be written over");
  blocked_.insert(file);
  return false;
}

bool Profiles::KeepAside(const fs::path& file) {
  std::string why;
  const auto aside = KeepUnderFreeName(
      file, [&](const fs::path& to) { return MoveNew(file, to); }, &why);
  if (aside) {
    Note("damaged file " + file.filename().string() + " kept as " + aside->filename().string());
    return true;
  }
  Note("damaged file " + file.filename().string() + " could not be kept aside: " + why +
       "; it will not be written over");
  blocked_.insert(file.filename().string());
  return false;
}

void Profiles::LoadList() {
  entries_.clear();
  current_ = -1;
  damaged_ = false;
  rebuilt_.reset();
  loaded_list_.reset();
  if (dir_.empty()) return;

  fs::path file = dir_ / kListFile;
  std::string text;
  switch (ReadWhole(file, text, nullptr, max_bytes_)) {
    case ReadResult::Missing:
      rt_.trace().Line("profiles: no profile list in " + dir_.string());
      // A list lost with its saves still there: they are the profiles, reported as a damaged list.
      damaged_ = RebuildList("", "profile list is missing");
      return;
    case ReadResult::Unreadable:
      damaged_ = true;
      Note("profile list cannot be read");
      KeepAside(file);
      RebuildList("", "");
      return;
    case ReadResult::Ok:
      break;
  }

  Value list;
  bool shape_ok = ParseJson(MarkBrokenText(text), list) && list.is_object();
  if (shape_ok) {
    const Value& version = At(list, "version");
    const Value& current = At(list, "current");
    shape_ok = At(list, "profiles").is_array() &&
               (version.is_null() || (version.is_number_integer() && version.get<int64_t>() == 1)) &&
               (current.is_null() || current.is_string());
  }
  if (!shape_ok) {
    damaged_ = true;
    Note("profile list is damaged");
    KeepAside(file);
    RebuildList(text, "");
    return;
  }

  bool skipped = false;
  const std::string current = Str(At(list, "current"));
  // What a skipped entry still tells of its save: the name it gave, and whether it was current.
  std::map<std::string, std::string> skipped_names;
  std::string current_file;
  for (const Value& item : list["profiles"]) {
    std::string name = Str(At(item, "name"));
    std::string save = Str(At(item, "file"));
    bool ok = ValidName(name) && ValidSaveName(save) && entries_.size() < kMaxProfiles;
    for (const Entry& e : entries_)
      if (e.name == name || e.file == save) ok = false;
    if (!ok) {
      Note("profile list entry skipped: " + item.dump(-1, ' ', false, Value::error_handler_t::replace));
      skipped = true;
      if (ValidSaveName(save)) {
        skipped_names.emplace(save, name);
        if (current_file.empty() && !name.empty() && name == current) current_file = save;
      }
      continue;
    }
    entries_.push_back({name, save});
  }

  // The next rewrite would drop what was skipped, and with it the way to those saves.
  if (skipped) loaded_list_ = std::move(text);

  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == current) current_ = static_cast<int>(i);

  // Saves that no entry names (their entries skipped, or lost from a list that still reads) are
  // taken back as a rebuild takes them, and the list is reported damaged: otherwise they stay on
  // disk and are never offered again.
  std::vector<std::string> unnamed;
  for (const std::string& save : SavesOnDisk())
    if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == save; }))
      unnamed.push_back(save);
  if (!unnamed.empty()) {
    const size_t named = entries_.size();
    Rebuild rebuild;
    const std::string told = TakeBack(unnamed, skipped_names, rebuild);
    // The profile played last stays the current one: by the file its skipped entry named, else by
    // its name.
    for (size_t i = named; i < entries_.size(); ++i) {
      rebuild.taken_back.push_back(entries_[i].name);
      if (current_ < 0 && entries_[i].file == current_file) current_ = static_cast<int>(i);
    }
    for (size_t i = named; i < entries_.size() && current_ < 0; ++i)
      if (entries_[i].name == current) current_ = static_cast<int>(i);
    // Past the list's bound a save stays where it is, and is taken back at a start once a
    // profile is deleted.
    std::string left;
    for (size_t i = entries_.size() - named; i < unnamed.size(); ++i) {
      rebuild.left_out.push_back(OfferedName(unnamed[i], skipped_names).first);
      left += (left.empty() ? ": \"" : ", \"") + rebuild.left_out.back() + "\" (" + unnamed[i] + ")";
    }
    Note("profile list does not name " + std::to_string(unnamed.size()) + " save(s) the folder holds" +
         (rebuild.taken_back.empty() ? std::string() : "; taken back" + told) +
         (left.empty() ? std::string() : "; left out of the list, which holds " + std::to_string(kMaxProfiles) + left));
    damaged_ = true;
    rebuild.saves = entries_.size();
    rebuilt_ = std::move(rebuild);
  }

  if (current_ < 0 && !entries_.empty()) {
    // A list with profiles always has a current one.
    current_ = 0;
    rt_.trace().Line("profiles: current profile \"" + current + "\" not in the list, taking the first");
  }
  rt_.trace().Line("profiles: " + std::to_string(entries_.size()) + " profile(s) loaded");
  // Written at once, as a rebuilt list is: the list on disk does not name them.
  if (rebuilt_ && !rebuilt_->taken_back.empty()) SaveList();
}

std::vector<std::string> Profiles::SavesOnDisk() {
  std::vector<std::string> saves;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!ValidSaveName(file)) continue;
    std::error_code st;
    const fs::file_type type = fs::symlink_status(it->path(), st).type();
    if (type == fs::file_type::regular) saves.push_back(file);
    // A link could lead out of the folder: what it leads to is not this folder's save. (One the
    // list names is offered as ever.)
    else if (type == fs::file_type::symlink &&
             std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == file; }))
      Note(file + " is a link, not a save; it is not offered");
  }
  std::sort(saves.begin(), saves.end(),
            [](const std::string& a, const std::string& b) { return SaveNumber(a) < SaveNumber(b); });
  return saves;
}

std::pair<std::string, bool> Profiles::OfferedName(const std::string& file,
                                                   const std::map<std::string, std::string>& list_names) const {
  auto taken = [this](const std::string& name) {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  };
  // The save's own name first, then the one the list still gives it, each taken as a new
  // profile's name is.
  std::string name = AsNewName(NameInSave(file));
  if (name.empty() || taken(name)) {
    auto known = list_names.find(file);
    name = known != list_names.end() ? AsNewName(known->second) : std::string();
  }
  if (!name.empty() && !taken(name)) return {name, true};
  // A save whose name is lost (a save of an older version, or a damaged one) is offered under
  // its number.
  const std::string number = "Player " + std::to_string(SaveNumber(file));
  name = number;
  for (int n = 2; taken(name); ++n) name = number + " (" + std::to_string(n) + ")";
  return {name, false};
}

std::string Profiles::TakeBack(const std::vector<std::string>& saves,
                               const std::map<std::string, std::string>& list_names, Rebuild& rebuild) {
  std::string told;
  for (const std::string& file : saves) {
    if (entries_.size() >= kMaxProfiles) break;
    auto [name, named] = OfferedName(file, list_names);
    if (!named) ++rebuild.unnamed;
    told += (told.empty() ? ": \"" : ", \"") + name + "\" (" + file + (named ? ")" : ", its name lost)");
    entries_.push_back({std::move(name), file});
  }
  return told;
}

bool Profiles::RebuildList(const std::string& damaged_text, const std::string& why) {
  const std::vector<std::string> saves = SavesOnDisk();
  if (saves.empty()) return false;
  const ListRemains remains = ReadRemains(damaged_text);
  Rebuild rebuild;
  const std::string told = TakeBack(saves, remains.names, rebuild);
  const size_t left_out = saves.size() - entries_.size();
  rebuild.saves = entries_.size();
  rebuilt_ = rebuild;
  current_ = 0;
  // The current profile by the name the damaged text gives, else by the file that name was on.
  auto current_file = std::find_if(remains.names.begin(), remains.names.end(), [&](const auto& named) {
    return !remains.current.empty() && named.second == remains.current;
  });
  for (size_t i = entries_.size(); i-- > 0;)
    if (current_file != remains.names.end() && entries_[i].file == current_file->first) current_ = static_cast<int>(i);
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].name == remains.current) current_ = static_cast<int>(i);
  if (!why.empty()) Note(why);
  Note("profile list rebuilt from " + std::to_string(entries_.size()) + " save(s)" + told +
       (left_out ? "; " + std::to_string(left_out) + " more left out of the list, which holds " +
                       std::to_string(kMaxProfiles)
                 : std::string()));
  // Written at once: the list on disk, damaged, kept aside or lost, no longer names them.
  SaveList();
  return true;
}

std::string Profiles::NameInSave(const std::string& file) const {
  std::string text;
  Value tree;
  if (ReadWhole(dir_ / file, text, nullptr, max_bytes_) != ReadResult::Ok || !ParseJson(text, tree) ||
      !tree.is_object())
    return "";
  return Str(At(tree, kNameMember));
}

void Profiles::LoadSettings() {
  fs::path file = dir_ / kSettingsFile;
  std::string text, why;
  // A file past the bound is kept aside unread: a save never reads nor writes it whole again.
  switch (ReadWhole(file, text, &why, std::min(max_bytes_, kMaxSettingsBytes))) {
    case ReadResult::Missing:
      return;
    case ReadResult::Unreadable:
      Note("settings cannot be read (" + why + "); the defaults are kept");
      KeepAside(file);
      return;
    case ReadResult::Ok:
      break;
  }
  Value v;
  if (!ParseJson(text, v) || !v.is_object()) {
    Note("settings are damaged; the defaults are kept");
    KeepAside(file);
    return;
  }
  const SettingsRead read = ApplySettings(v, rt_.sound(), rt_.display());
  auto listed = [](const std::vector<std::string>& keys) {
    constexpr size_t kNamed = 8;
    std::string out;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i) out += (i ? ", " : "") + keys[i];
    if (keys.size() > kNamed) out += " and " + std::to_string(keys.size() - kNamed) + " more";
    return out;
  };
  if (!read.missing.empty())
    Note(std::string(kSettingsFile) + " gives no " + listed(read.missing) + "; the defaults are kept");
  if (!read.unusable.empty())
    Note(std::string(kSettingsFile) + " holds unusable " + listed(read.unusable) + "; the defaults are kept");
  if (!read.unknown.empty())
    Note(std::string(kSettingsFile) + " holds keys that are no settings: " + listed(read.unknown) +
         "; they are not written back");
  if (read.unusable.empty() && read.unknown.empty()) return;
  // The next save writes the services' values alone over the file: the file as it was is kept
  // beside it, and the mended one is written at once so that the next start does not copy it again.
  if (KeepCopy(kSettingsFile, text, "file")) SaveSettings();
}

std::string Profiles::Current(ProfileStatus* status) const {
  if (status) *status = Status();
  return current_ >= 0 ? entries_[current_].name : std::string();
}

ProfileStatus Profiles::Status() const {
  if (damaged_) return ProfileStatus::Damaged;
  return current_ >= 0 ? ProfileStatus::Ok : ProfileStatus::NoProfiles;
}

std::vector<std::string> Profiles::List() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

std::string Profiles::NewFileName() const {
  for (int n = 1;; ++n) {
    std::string file = "profile-" + std::to_string(n) + ".json";
    bool used = false;
    for (const Entry& e : entries_)
      if (e.file == file) used = true;
    // A save on disk that no entry names (left by a damaged list) is not ours to reuse.
    if (!used && !dir_.empty()) {
      std::error_code ec;
      used = fs::symlink_status(dir_ / file, ec).type() != fs::file_type::not_found || blocked_.count(file) > 0;
    }
    if (!used) return file;
  }
}

bool Profiles::AcceptsName(const std::string& name) {
  return ValidName(name) && PlainText(name) && ShowsSomething(name);
}

bool Profiles::Add(const std::string& name) {
  if (!AcceptsName(name) || entries_.size() >= kMaxProfiles) return false;
  DropKept();
  for (const Entry& e : entries_)
    if (e.name == name) return false;
  entries_.push_back({name, NewFileName()});
  // The save first: a list that names a file not yet written reads as a damaged save.
  if (!dir_.empty()) WriteFile(entries_.back().file, SaveText(Value::object(), name));
  current_ = static_cast<int>(entries_.size()) - 1;
  damaged_ = false;
  state_ = Value::object();
  state_current_ = false;
  SaveList();
  return true;
}

bool Profiles::Delete(const std::string& name) {
  int index = -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) index = static_cast<int>(i);
  if (index < 0) return false;
  DropKept();

  std::string file = entries_[index].file;
  entries_.erase(entries_.begin() + index);
  if (current_ == index) {
    current_ = entries_.empty() ? -1 : 0;
    state_ = Value::object();
    state_current_ = false;
  } else if (current_ > index) {
    --current_;
  }

  memory_saves_.erase(file);
  if (dir_.empty()) return true;
  // The save goes only once the list no longer names it; otherwise a reopened list would show the
  // profile without its progress.
  if (SaveList() && !blocked_.count(file)) {
    std::error_code ec;
    fs::remove(dir_ / file, ec);
    if (ec) rt_.trace().Warn("profiles: cannot remove " + file + ": " + ec.message());
  }
  return true;
}

bool Profiles::Select(const std::string& name) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) {
      if (current_ != static_cast<int>(i)) {
        state_current_ = false;
        DropKept();
      }
      current_ = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool Profiles::LoadCurrent() {
  // The kept tree is the state again, whichever way the load goes.
  std::optional<Kept> kept = std::exchange(kept_, std::nullopt);
  if (kept) state_ = std::move(kept->tree);
  DropKept();
  if (current_ < 0) return false;
  const Entry& entry = entries_[current_];
  // The state is the tree the level switch wrote to this profile's file.
  const bool switched = kept && kept->file == entry.file;
  if (dir_.empty()) {
    auto it = memory_saves_.find(entry.file);
    if (it == memory_saves_.end()) return false;
    state_ = it->second;
    state_current_ = true;
    return true;
  }

  if (auto it = memory_saves_.find(entry.file); it != memory_saves_.end()) {
    // The last save of this profile could not be written; the one in memory is the newer.
    rt_.trace().Line("profiles: save of \"" + entry.name + "\" cannot be written; the profile goes on from memory");
    state_ = it->second;
    state_current_ = true;
    return true;
  }
  fs::path file = dir_ / entry.file;
  if (switched && StampOf(file) == kept->stamp) {
    // The file is still the one just written, and the tree is what reading it gives.
    state_current_ = true;
    rt_.trace().Line("profiles: save of \"" + entry.name + "\" loaded");
    return true;
  }
  // A file changed since the switch that reads well is taken: something else wrote it later.
  std::string text;
  Value tree;
  const ReadResult read = ReadWhole(file, text, nullptr, max_bytes_);
  if (read == ReadResult::Ok && ParseJson(text, tree) && tree.is_object()) {
    TakeName(tree);
    state_ = std::move(tree);
    state_current_ = true;
    rt_.trace().Line("profiles: save of \"" + entry.name + "\" loaded");
    return true;
  }
  if (read == ReadResult::Missing) {
    if (!switched) {
      rt_.trace().Line("profiles: no save for \"" + entry.name + "\"");
      return false;
    }
    Note("save of \"" + entry.name + "\" is gone since the level switch wrote it");
  } else {
    Note("save of \"" + entry.name + "\" " + (read == ReadResult::Unreadable ? "cannot be read" : "is damaged"));
    KeepAside(file);
    if (!switched) return false;
  }
  // Lost between the switch's save and this load: the profile goes on from what the switch wrote,
  // and writes it again.
  state_current_ = true;
  if (WriteFile(entry.file, SaveText(state_, entry.name))) {
    Note("save of \"" + entry.name + "\" written again from the level switch's save");
  } else {
    rt_.trace().Line("profiles: save of \"" + entry.name +
                     "\" cannot be written again; the profile goes on from memory");
    memory_saves_[entry.file] = state_;
  }
  return true;
}

bool Profiles::KeepCurrentAside(const std::string& why) {
  DropKept();
  if (current_ < 0) return false;
  const Entry& entry = entries_[current_];
  if (dir_.empty()) {
    Note("save of \"" + entry.name + "\" is damaged (" + why + ")");
    return true;
  }
  const fs::path file = dir_ / entry.file;
  std::string text;
  switch (ReadWhole(file, text, nullptr, max_bytes_)) {
    case ReadResult::Missing:
      Note("save of \"" + entry.name + "\" is damaged (" + why + "); no file to keep aside");
      return true;
    case ReadResult::Unreadable:
      Note("save of \"" + entry.name + "\" is damaged (" + why +
           ") and cannot be read again; it will not be written over");
      blocked_.insert(entry.file);
      return false;
    case ReadResult::Ok:
      break;
  }
  std::string failed;
  const auto aside = KeepUnderFreeName(
      file, [&](const fs::path& to) { return WriteNew(to, text); }, &failed);
  if (aside) {
    Note("save of \"" + entry.name + "\" is damaged (" + why + "); kept as " + aside->filename().string());
    return true;
  }
  Note("save of \"" + entry.name + "\" is damaged (" + why + ") and could not be kept aside (" + failed +
       "); it will not be written over");
  blocked_.insert(entry.file);
  return false;
}

bool Profiles::WriteFile(const std::string& file, const std::string& text, std::optional<Stamp>* stamp) {
  if (blocked_.count(file)) {
    rt_.trace().Warn("profiles: " + file + " not written: its damaged copy is still in place");
    return false;
  }
  if (text.size() > max_bytes_) {
    // Written, it would read as damaged and be moved aside at the next load: the last text that
    // fits stays instead.
    const std::string why = file + " not written: " + std::to_string(text.size()) + " bytes, past the " +
                            std::to_string(max_bytes_) + " a load reads; the file keeps its last save";
    if (oversized_.insert(file).second) Note(why);
    else rt_.trace().Warn("profiles: " + why);
    return false;
  }
  oversized_.erase(file);
  const fs::path path = dir_ / file;
  // A file that already holds the text stays as it is: it was written whole and flushed when it
  // got it, and a save touches only the files whose text changed.
  if (Holds(path, text, stamp)) return true;
  if (!WriteAtomic(path, text, stamp)) {
    rt_.trace().Warn("profiles: cannot write " + path.string());
    return false;
  }
  return true;
}

bool Profiles::SaveList() {
  if (dir_.empty()) return true;
  if (loaded_list_) {
    // Byte for byte as it was read, before the first rewrite; tried once, as for a damaged file.
    const std::string text = std::move(*loaded_list_);
    loaded_list_.reset();
    if (!KeepCopy(kListFile, text, "list")) return false;
  }
  Value list = Value::object();
  list["version"] = 1;
  list["current"] = current_ >= 0 ? entries_[current_].name : std::string();
  Value profiles = Value::array();
  for (const Entry& e : entries_) profiles.push_back({{"name", e.name}, {"file", e.file}});
  list["profiles"] = std::move(profiles);
  return WriteFile(kListFile, Serialise(list));
}

bool Profiles::SaveSettings() {
  if (dir_.empty()) return true;
  return WriteFile(kSettingsFile, Serialise(StoredSettings(rt_.sound(), rt_.display())));
}

bool Profiles::SaveAll() {
  ++save_count_;
  DropKept();
  bool ok = SaveList();
  ok = SaveSettings() && ok;
  if (current_ >= 0) {
    state_current_ = true;
    const std::string& file = entries_[current_].file;
    std::string text;
    if (dir_.empty()) {
      memory_saves_[file] = state_;
    } else if (text = SaveText(state_, entries_[current_].name); WriteFile(file, text, &saved_stamp_)) {
      memory_saves_.erase(file);
      if (saved_stamp_) saved_file_ = file;
    } else {
      // Kept in memory, so loading the profile again goes on from here, not from an older or
      // damaged file.
      rt_.trace().Line("profiles: profile \"" + entries_[current_].name + "\" cannot be written; kept in memory");
      memory_saves_[file] = state_;
      ok = false;
    }
  }
  return ok;
}

void Profiles::DropKept() {
  // The tree moved aside is the state: it comes back before anything else reads or saves it.
  if (kept_) state_ = std::move(kept_->tree);
  kept_.reset();
  saved_file_.clear();
  saved_stamp_.reset();
}

std::optional<Profiles::Stamp> Profiles::StampOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return StampOfStat(st);
}

void Profiles::KeepSavedState() {
  if (kept_ || dir_.empty() || current_ < 0 || saved_file_ != entries_[current_].file || !saved_stamp_) return;
  if (!state_.is_object() || !ReadsBack(state_, 1)) return;
  // The tree itself takes the reader's forms and moves aside: no copy of a large save is made, and
  // what the game writes before the load is dropped, as a read of the file would drop it.
  ToReadForm(state_);
  TakeName(state_);
  kept_ = Kept{saved_file_, *saved_stamp_, std::move(state_)};
  state_ = Value::object();
}

namespace {

// Renames from to to, never over anything already there: false with errno EEXIST when to is held.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: the name is looked at first.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Makes a rename into the file's folder durable; a failure here leaves a complete file either way.
void SyncFolderOf(const fs::path& file) {
  fs::path parent = file.parent_path();
  if (parent.empty()) parent = ".";
  int dfd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Writes text to a temporary file beside file, flushes it and renames it to file: over what file
// held, or, without replace, only where nothing is (false, errno EEXIST, when something is). On
// failure errno tells why and nothing is left behind.
bool WriteAndRename(const fs::path& file, const std::string& text, bool replace, struct stat* written) {
  fs::path tmp;
  int fd = -1;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    tmp = file;
    tmp += n == 0 ? std::string(".tmp") : ".tmp-" + std::to_string(n);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) {
    errno = EBUSY;  // not the name asked for: a hundred temporaries of it are in the way
    return false;
  }

  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (ok) ok = replace ? ::rename(tmp.c_str(), file.c_str()) == 0 : RenameNoReplace(tmp, file);
  // The stamp of the file written, from its own descriptor once the rename is done: a stat of the
  // path could already find another file put there.
  if (ok && written && ::fstat(fd, written) != 0) *written = {};
  const int failure = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = failure;
    return false;
  }
  SyncFolderOf(file);
  return true;
}

}  // namespace

bool Profiles::WriteAtomic(const fs::path& file, const std::string& text, std::optional<Stamp>* stamp) {
  if (stamp) stamp->reset();
  struct stat st {};
  if (!WriteAndRename(file, text, true, &st)) return false;
  if (stamp && st.st_ino != 0) *stamp = StampOfStat(st);
  return true;
}

bool Profiles::WriteNew(const fs::path& file, const std::string& text) {
  return WriteAndRename(file, text, false, nullptr);
}

bool Profiles::MoveNew(const fs::path& from, const fs::path& to) {
  if (!RenameNoReplace(from, to)) return false;
  SyncFolderOf(to);
  return true;
}

namespace {

// The text grows in a buffer of its own: one capacity check per token, not per character.
class JsonOut {
 public:
  explicit JsonOut(size_t hint) : buf_(hint, '\0') {}
  char* Room(size_t n) {
    if (buf_.size() - len_ < n) [[unlikely]]
      Grow(n);
    return buf_.data() + len_;
  }
  void Put(char c) {
    *Room(1) = c;
    ++len_;
  }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    len_ += text.size();
  }
  void Quoted(std::string_view text) {
    char* p = Room(text.size() + 2);
    *p = '"';
    std::memcpy(p + 1, text.data(), text.size());
    p[text.size() + 1] = '"';
    len_ += text.size() + 2;
  }
  // Counts bytes already written at Room().
  void Advance(size_t n) { len_ += n; }
  std::string Take() {
    buf_.resize(len_);
    return std::move(buf_);
  }

 private:
  [[gnu::noinline]] void Grow(size_t n) { buf_.resize(std::max(buf_.size() * 2, len_ + n)); }

  std::string buf_;
  size_t len_ = 0;
};

// Bytes a string cannot hold as they are: controls, the quote, the backslash and, so that
// broken UTF-8 is mended, everything past ASCII.
constexpr std::array<bool, 256> kNeedsCare = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return t;
}();

// Text from the game may hold broken UTF-8; it is replaced rather than failing the whole save.
void WriteJsonString(JsonOut& out, const std::string& s) {
  for (unsigned char c : s) {
    if (kNeedsCare[c]) {
      out.Put(Value(s).dump(-1, ' ', false, Value::error_handler_t::replace));
      return;
    }
  }
  out.Quoted(s);
}

template <class N>
void WriteInteger(JsonOut& out, N n) {
  char* p = out.Room(24);
  auto r = std::to_chars(p, p + 24, n);
  out.Advance(static_cast<size_t>(r.ptr - p));
}

// The text std::to_chars gives a finite double, found without its general search for the reals
// saves hold most: whole numbers below 10^4 and numbers of at most six decimals between 10^-3
// and 10^9. There the shortest text that reads back is the one decimal of the fewest places
// that does (places 10^-6 apart are wider than the double's step), and it prints in fixed
// notation. Returns its length, 0 for any other number.
size_t ShortFixedReal(double d, char* p) {
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  const double a = std::fabs(d);
  if (!(a >= 1e-3 && a < 1e9)) return 0;
  for (int places = 0; places <= 6; ++places) {
    // Below 10^15 the product is within a fraction of an eighth of the decimal's digits.
    const double digits = std::nearbyint(a * kScale[places]);
    if (digits / kScale[places] != a) continue;
    if (places == 0 && a >= 1e4) return 0;  // whole numbers from 10^4 on may print as 1e+04
    char* at = p;
    if (d < 0) *at++ = '-';
    uint64_t n = static_cast<uint64_t>(digits);
    char tmp[24];
    int len = 0;
    for (int i = 0; i < places; ++i, n /= 10) tmp[len++] = static_cast<char>('0' + n % 10);
    tmp[len++] = '.';
    do {
      tmp[len++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    while (len > 0) *at++ = tmp[--len];
    if (places == 0) *at++ = '0';  // a real stays a real when it is read back: "12.0"
    return static_cast<size_t>(at - p);
  }
  return 0;
}

void WriteJson(JsonOut& out, const Value& v);

// An object's members, each after `sep` ('{' opens the object, ',' goes on after members already
// written), but the one named `skip`.
void WriteMembers(JsonOut& out, const Value::object_t& members, char sep, const char* skip = nullptr) {
  for (const auto& [key, value] : members) {
    if (skip && key == skip) continue;
    out.Put(sep);
    sep = ',';
    WriteJsonString(out, key);
    out.Put(':');
    WriteJson(out, value);
  }
}

void WriteJson(JsonOut& out, const Value& v) {
  using T = Value::value_t;
  switch (v.type()) {
    case T::object: {
      const auto& members = v.get_ref<const Value::object_t&>();
      if (members.empty()) return out.Put("{}");
      WriteMembers(out, members, '{');
      out.Put('}');
      return;
    }
    case T::array: {
      const auto& items = v.get_ref<const Value::array_t&>();
      if (items.empty()) return out.Put("[]");
      char sep = '[';
      for (const auto& x : items) {
        out.Put(sep);
        sep = ',';
        WriteJson(out, x);
      }
      out.Put(']');
      return;
    }
    case T::string:
      return WriteJsonString(out, v.get_ref<const std::string&>());
    case T::boolean:
      return out.Put(v.get<bool>() ? std::string_view("true") : std::string_view("false"));
    case T::number_integer:
      return WriteInteger(out, v.get<int64_t>());
    case T::number_unsigned:
      return WriteInteger(out, v.get<uint64_t>());
    case T::number_float: {
      double d = v.get<double>();
      if (!std::isfinite(d)) return out.Put("null");
      char* p = out.Room(34);
      if (const size_t n = ShortFixedReal(d, p)) return out.Advance(n);
      auto r = std::to_chars(p, p + 32, d);
      const size_t n = static_cast<size_t>(r.ptr - p);
      // A real stays a real when it is read back.
      const bool whole = std::string_view(p, n).find_first_of(".e") == std::string_view::npos;
      out.Advance(n);
      if (whole) out.Put(".0");
      return;
    }
    case T::binary:
      return out.Put(v.dump());
    case T::null:
    case T::discarded:
      return out.Put("null");
  }
}

// A string as the reader gives it back from the writer's text: bytes the writer escapes come back
// as they were; text past ASCII goes through the same mending the writer applies.
bool PastAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

std::string AsReadString(const std::string& s) {
  if (PastAscii(s))
    return Value::parse(Value(s).dump(-1, ' ', false, Value::error_handler_t::replace)).get<std::string>();
  return s;
}

}  // namespace

// Whether the reader gives the text Serialise writes for v back as v in the reader's forms: false
// for a binary value, keys the mending merges or changes, and nesting the reader refuses.
bool Profiles::ReadsBack(const Value& v, int depth) {
  using T = Value::value_t;
  switch (v.type()) {
    case T::object:
      if (depth >= kMaxJsonDepth) return false;
      for (const auto& [key, value] : v.get_ref<const Value::object_t&>())
        if ((PastAscii(key) && AsReadString(key) != key) || !ReadsBack(value, depth + 1)) return false;
      return true;
    case T::array:
      if (depth >= kMaxJsonDepth) return false;
      for (const Value& item : v.get_ref<const Value::array_t&>())
        if (!ReadsBack(item, depth + 1)) return false;
      return true;
    case T::binary:
      return false;
    default:
      return true;
  }
}

// Gives v, in place, the forms the reader makes of its text: a positive integer reads back
// unsigned, a number that is not finite as null, and text past ASCII as the writer mends it.
void Profiles::ToReadForm(Value& v) {
  using T = Value::value_t;
  switch (v.type()) {
    case T::object:
      for (auto& [key, value] : v.get_ref<Value::object_t&>()) ToReadForm(value);
      return;
    case T::array:
      for (Value& item : v.get_ref<Value::array_t&>()) ToReadForm(item);
      return;
    case T::string: {
      std::string& s = v.get_ref<std::string&>();
      if (PastAscii(s)) s = AsReadString(s);
      return;
    }
    case T::number_integer:
      if (const int64_t n = v.get<int64_t>(); n >= 0) v = static_cast<uint64_t>(n);
      return;
    case T::number_float:
      if (!std::isfinite(v.get<double>())) v = nullptr;
      return;
    case T::discarded:
      v = nullptr;
      return;
    default:
      return;
  }
}

namespace {

// Written by hand over the tree: the same text as the library's compact dump, about twice as fast.
// With a name, an object's members follow the store's own name member (one of the state's by
// that name is not written: on reading the member is the store's).
std::string WriteText(const Value& v, const std::string* name) {
  // Saves keep their size from one write to the next: start from the last one's.
  static thread_local size_t last_size = 4096;
  JsonOut out(last_size + last_size / 8 + (name ? name->size() + 20 : 0));
  if (name && v.is_object()) {
    out.Put("{\"");
    out.Put(kNameMember);
    out.Put("\":");
    WriteJsonString(out, *name);
    WriteMembers(out, v.get_ref<const Value::object_t&>(), ',', kNameMember);
    out.Put('}');
  } else {
    WriteJson(out, v);
  }
  std::string text = out.Take();
  last_size = std::max<size_t>(text.size(), 256);
  return text;
}

}  // namespace

std::string Profiles::Serialise(const Value& v) { return WriteText(v, nullptr); }

std::string Profiles::SaveText(const Value& state, const std::string& name) { return WriteText(state, &name); }

void Profiles::TakeName(Value& tree) {
  if (tree.is_object()) tree.erase(kNameMember);
}

}  // namespace rt
