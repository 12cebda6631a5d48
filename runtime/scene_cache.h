#pragma once
// Scene files compiled once and kept, so that a level load builds its objects from the kept
// template instead of reading and parsing every file again. A file is read again as soon as it
// changes on disk; a missing or damaged file is never kept, so it gives its error every time.
// Only the runtime's own sources include this.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <string>
#include <vector>

#include "runtime/modules.h"
#include "runtime/scene.h"

namespace rt {

// One step of a new object's setup, in the order of its keys in the file.
struct SceneStep {
  // An error text (after "object 'NAME': "), or a binding still to resolve against the modules.
  bool is_error = false;
  bool from_on = false;  // part of the object's handler table
  std::string text;      // the error, or the event's name
  InputEvent event = InputEvent::Press;
  std::optional<std::string> module;  // none: the scene's default module
  std::string handler;
};

// The properties a file sets on a new object, kept as what differs from a fresh object: most
// objects set a handful of them, and a level builds thousands.
class ObjectDelta {
 public:
  // What the file's keys made of a fresh object of the node's kind.
  static ObjectDelta Between(const Object& fresh, const Object& set);
  void ApplyTo(Object& o) const;

 private:
  enum class Field : uint8_t {
    X,
    Y,
    Z,
    Alpha,
    ScaleX,
    ScaleY,
    Angle,
    FontSize,
    Width,
    Height,
    TextWidth,
    Duration,
    VideoDuration,
    VideoFps,
    Visible,
    Active,
    Input,
    Loop,
    FillsScreen,
    Frame,
    MaxLength,
    Picture,
    Text,
    StringId,
    Color,
    FontColor,
    InputRect,
    Crop,
    Data,
    Sequences,
  };
  // Most changes are numbers and flags, kept in 16 bytes each (flags and whole numbers exactly as
  // doubles); texts and the rarer wide values are kept apart. A cached scene holds thousands.
  struct Scalar {
    Field field;
    double value;
  };
  using Wide = std::variant<Color, std::optional<Rect>, Value, std::map<std::string, Sequence>>;
  std::vector<Scalar> scalars_;
  std::vector<std::pair<Field, std::string>> texts_;
  std::vector<std::pair<Field, Wide>> wide_;
};

// One object of the file, in the file's order (parents before their children).
struct SceneNode {
  std::string name;          // empty: an object without a name (the error names `where`)
  std::string where;         // the parent it asks for
  std::optional<Kind> kind;  // a kind the file gives
  ObjectDelta props;         // the properties the file sets on a new object
  std::vector<SceneStep> steps;
  std::string children_error;  // 'children' given but not a list
  size_t end = 0;              // one past its last descendant
  uint64_t name_hash = 0;      // HashName of name and where, taken once for every load
  uint64_t where_hash = 0;
  size_t child_count = 0;  // entries of its 'children' list: room for them is made at once
};

struct SceneTemplate {
  std::optional<std::string> module;  // the file's own default module
  std::string error;                  // a file that loads nothing ("not a JSON object", ...)
  std::vector<SceneNode> nodes;
  // The lengths of the video resources the file's module plays (resource path, seconds), and
  // the entries that are no length.
  std::vector<std::pair<std::string, double>> videos;
  std::vector<std::string> video_errors;
};

// Builds the template of a parsed scene document.
SceneTemplate CompileScene(const Value& doc);

class SceneCache {
 public:
  // The template of the scene file, compiled anew only when the file changed since it was kept.
  // Null when the file is missing or cannot be read and parsed; why holds the error then.
  std::shared_ptr<const SceneTemplate> Get(const std::filesystem::path& file, std::string& why);

  // The handler of a loaded module instance; the table is listed once per instance.
  const Handler* FindHandler(const std::shared_ptr<Module>& instance, const std::string& module,
                             const std::string& handler);
  // The whole table of that instance (its handlers and the frame functions its code plays).
  const Bindings& TableOf(const std::shared_ptr<Module>& instance, const std::string& module);
  // Forgets the handler tables (the modules are dropped).
  void DropTables() { tables_.clear(); }

  size_t Compiles() const { return compiles_; }

 private:
  // What tells a file's versions apart without reading it.
  struct Identity {
    uint64_t dev = 0, ino = 0, size = 0;
    int64_t mtime_ns = 0, ctime_ns = 0;
    bool operator==(const Identity&) const = default;
  };
  struct Entry {
    Identity id;
    std::shared_ptr<const SceneTemplate> scene;
    // A file changed within the file system's timestamp tick could change again unseen; its
    // text is kept and compared until its time is safely past.
    std::optional<std::string> text;
  };
  struct Table {
    std::weak_ptr<Module> instance;
    std::unique_ptr<Bindings> bindings;
  };
  std::map<std::string, Entry> files_;
  std::map<std::string, Table> tables_;
  size_t compiles_ = 0;
};

}  // namespace rt
