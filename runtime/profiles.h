#pragma once
// Player profiles: an ordered list and one save per profile, stored as JSON in a directory.
// Writes are atomic (temporary file, flush, rename). A damaged file is reported and kept aside,
// never overwritten. A profile name never becomes a path: saves are named by a number.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/files.h"
#include "runtime/value.h"

namespace rt {

class Runtime;

enum class ProfileStatus { Ok, NoProfiles, Damaged };

class Profiles {
 public:
  explicit Profiles(Runtime& rt) : rt_(rt) {}

  static constexpr size_t kMaxProfiles = 8;
  // A damaged file's copies: "<file>.damaged-1" to "<file>.damaged-16". A new copy takes the first
  // free name and never replaces a copy there; with all of them held, the oldest copy goes.
  static constexpr int kMaxDamagedCopies = 16;

  // Where the list and saves live; loads the list. Without a directory nothing is written.
  void Open(const std::filesystem::path& dir);
  const std::filesystem::path& Dir() const { return dir_; }

  // The current profile's name, or empty with the status telling why.
  std::string Current(ProfileStatus* status = nullptr) const;
  // Damaged from the load of a damaged list, of a lost one whose saves are still there, or of one
  // that does not name every save the directory holds, until the game has reported it or added a
  // profile: the list rebuilt from the saves the directory holds may already name profiles.
  ProfileStatus Status() const;
  void DamageReported() { damaged_ = false; }
  // What the load of a lost or damaged list rebuilt from the saves the directory holds: how many
  // profiles, and how many of them offered under their number, their names lost. A list that
  // reads but does not name every save (an entry skipped, or lost) keeps its profiles and takes
  // the others back: taken_back names those, in the list's order, and left_out the saves past
  // the list's bound, under the names they would take.
  struct Rebuild {
    size_t saves = 0, unnamed = 0;
    std::vector<std::string> taken_back, left_out;
  };
  const std::optional<Rebuild>& Rebuilt() const { return rebuilt_; }
  std::vector<std::string> List() const;
  // A name a new profile may take: valid UTF-8 of at most 64 bytes, no control characters, and
  // at least one character that shows (a name of spaces or of U+200B alone shows nothing).
  static bool AcceptsName(const std::string& name);
  // Adds a profile and makes it current; answers false (the platform's 0) for a name it does not
  // accept, a name already in the list or a full list.
  bool Add(const std::string& name);
  bool Delete(const std::string& name);
  bool Select(const std::string& name);

  // profile_state, the tree of the current profile (empty object when none is loaded).
  Value& State() { return state_; }
  const Value& State() const { return state_; }
  // Loads the current profile's save into the state; false when there is no save (or it is
  // damaged, in which case the file is kept aside as a damaged copy). A save the level switch
  // kept (KeepSavedState) that is gone or damaged on disk by now is taken from the kept tree and
  // written back.
  bool LoadCurrent();
  // Keeps a copy of the current profile's save as it is on disk beside it (a damaged copy),
  // for a save that reads as JSON but whose content the game finds damaged; the game then saves
  // its mended tree over it. False when no copy could be made: the file is then never written over.
  bool KeepCurrentAside(const std::string& why);
  // Saves the list, every profile's settings and the current profile's state.
  bool SaveAll();
  // Whether the state in memory is the current profile's: loaded from its save or saved as it
  // since. A fresh profile's empty tree, or the tree of the profile selected before, is not.
  bool StateIsCurrent() const { return current_ >= 0 && state_current_; }
  // Writes the platform's settings as the sound and display services hold them now, and nothing
  // else (runtime/settings.h): the settings file read at Open is applied to the services, a key
  // of it that is no setting is dropped, and a file past kMaxSettingsBytes is kept aside unread.
  bool SaveSettings();
  // Keeps the tree SaveAll just wrote for the current profile, as the reader makes it of the file,
  // so that the LoadCurrent of the level load that follows takes it instead of reading the file
  // back. The tree itself is moved aside, not copied: until LoadCurrent the state is an empty
  // object, and what is written to it then is dropped, as a read of the file would drop it. Any
  // other save, selection or change of the list, and ReleaseKept, give the tree back to the state.
  void KeepSavedState();
  // Gives the kept tree back to the state where no LoadCurrent took it.
  void ReleaseKept() { DropKept(); }
  // How many times SaveAll ran (for tests of who saves when).
  int save_count() const { return save_count_; }

  // The largest file the store reads, and so the largest it writes: a text past it is refused and
  // the file keeps what it held. The reader's own limit, lowered only by tests.
  void LimitFileBytes(std::uintmax_t bytes) { max_bytes_ = bytes; }

  // What identifies a file's version on disk: a rename or a rewrite changes it.
  struct Stamp {
    uint64_t dev = 0, ino = 0, size = 0;
    int64_t mtime_s = 0, mtime_ns = 0, ctime_s = 0, ctime_ns = 0;
    bool operator==(const Stamp&) const = default;
  };

  // Writes text to the file atomically; answers false on any failure. With stamp, gives the
  // stamp of the file written, taken from the file itself once it is in place.
  static bool WriteAtomic(const std::filesystem::path& file, const std::string& text,
                          std::optional<Stamp>* stamp = nullptr);
  // The text of a state as it is written (for benchmarks and tests).
  static std::string Serialise(const Value& v);
  // The text of a profile's save: its state, and its name ahead of it so that a list lost or
  // damaged can be rebuilt with the names. Reading it back, TakeName drops the name again.
  static std::string SaveText(const Value& state, const std::string& name);
  static void TakeName(Value& tree);

  std::vector<std::string> Messages() const { return messages_; }

 private:
  struct Entry {
    std::string name;
    std::string file;  // "profile-N.json"
  };
  void LoadList();
  // Entries for the saves the directory holds, after the list was lost or kept aside as damaged:
  // each takes the name its save gives, else the one the damaged text still gives, else its
  // number. Traces why (when given) and what was rebuilt; false when there are no saves.
  bool RebuildList(const std::string& damaged_text, const std::string& why);
  // The saves "profile-N.json" the directory holds as files, by number; a link is traced and left.
  std::vector<std::string> SavesOnDisk();
  // The name a save is offered under among the entries there are: the one its save gives, else
  // the one list_names (by file) gives, each taken as the new-profile dialog takes a name, else
  // its number; and whether it is a name it was given rather than its number.
  std::pair<std::string, bool> OfferedName(const std::string& file,
                                           const std::map<std::string, std::string>& list_names) const;
  // Appends an entry for each save under its offered name, up to the list's bound. Counts the
  // numbered ones in rebuild; answers what it took, for the trace.
  std::string TakeBack(const std::vector<std::string>& saves, const std::map<std::string, std::string>& list_names,
                       Rebuild& rebuild);
  // The profile name a save file gives, or empty.
  std::string NameInSave(const std::string& file) const;
  void LoadSettings();
  bool SaveList();
  // Renames a damaged file to a copy name of its own; false when it stays in place.
  bool KeepAside(const std::filesystem::path& file);
  // Writes a copy of text as read from a file of the directory beside it, as for a damaged file;
  // when that fails the file is never written over.
  bool KeepCopy(const std::string& file, const std::string& text, const std::string& what);
  static std::filesystem::path CopyName(const std::filesystem::path& file, int n);
  // Puts a damaged file's copy under the first name "<file>.damaged-N" that nothing holds, N from 1
  // to kMaxDamagedCopies; put makes it there without replacing what a name holds (false with
  // errno EEXIST when something came in between). With every name held, the oldest copy is
  // removed for it, traced. The name the copy took, or none, with why.
  std::optional<std::filesystem::path> KeepUnderFreeName(const std::filesystem::path& file,
                                                         const std::function<bool(const std::filesystem::path&)>& put,
                                                         std::string* why);
  // As WriteAtomic, to a name nothing holds; false with errno EEXIST when something does.
  static bool WriteNew(const std::filesystem::path& file, const std::string& text);
  // Renames from to to where nothing is under that name; false with errno EEXIST when something is.
  static bool MoveNew(const std::filesystem::path& from, const std::filesystem::path& to);
  std::string NewFileName() const;
  // Writes one file of the directory; a file whose damaged copy could not be kept aside is never
  // written over, nor one with a text the store would not read back. With stamp, gives the
  // stamp of the file as written (or as found holding the text).
  bool WriteFile(const std::string& file, const std::string& text, std::optional<Stamp>* stamp = nullptr);
  void Note(const std::string& text);
  void DropKept();

  static std::optional<Stamp> StampOf(const std::filesystem::path& file);
  static bool ReadsBack(const Value& v, int depth);
  static void ToReadForm(Value& v);

  Runtime& rt_;
  std::filesystem::path dir_;
  std::vector<Entry> entries_;
  int current_ = -1;
  bool damaged_ = false;
  std::optional<Rebuild> rebuilt_;
  Value state_ = Value::object();
  std::vector<std::string> messages_;
  // Saves held in memory by file name: all of them without a directory, else those whose last
  // write failed, so that LoadCurrent answers what was saved last.
  std::map<std::string, Value> memory_saves_;
  // The list's text as read, while entries it held were skipped and it is not yet rewritten.
  std::optional<std::string> loaded_list_;
  std::set<std::string> blocked_;
  // Files whose last text was refused for its size, reported once until one fits again.
  std::set<std::string> oversized_;
  std::uintmax_t max_bytes_ = kMaxFileBytes;
  bool state_current_ = false;
  int save_count_ = 0;
  // The save file the last SaveAll wrote the state to (empty when none), with its stamp as written.
  std::string saved_file_;
  std::optional<Stamp> saved_stamp_;
  struct Kept {
    std::string file;
    Stamp stamp;
    Value tree;
  };
  std::optional<Kept> kept_;
};

}  // namespace rt
