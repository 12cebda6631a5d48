#pragma once
// The scene's objects by name: an open-addressing index over objects that each live in their own
// allocation, so an object never moves while it lives. The index keys on the object's own name (no
// second copy) and keeps each name's hash, so a look-up compares names only on a full hash match.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace rt {

struct Object;

// A name with its hash, to look it up more than once for the price of one hash.
struct NameKey {
  std::string_view name;
  uint64_t hash;
};

uint64_t HashName(std::string_view s);
inline NameKey KeyOf(std::string_view name) { return {name, HashName(name)}; }

class ObjectTable {
 public:
  ObjectTable() = default;
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;
  ~ObjectTable();

  Object* Find(const NameKey& key) const;
  // A new default object named key.name, or null when the name is taken.
  Object* Insert(const NameKey& key);
  // A new object copied from `from` (which carries the name), or null when the name is taken.
  Object* Insert(const NameKey& key, const Object& from);
  // Takes the object out of the index before destroying it; a missing name does nothing.
  void Erase(const NameKey& key);
  // Destroys every object; look-ups made meanwhile (from a destructor) find nothing.
  void Clear();

  size_t size() const { return size_; }
  template <class F>
  void ForEach(F&& f) const {
    for (const Slot& s : slots_)
      if (s.obj) f(*s.obj);
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    Object* obj = nullptr;  // null: empty
  };
  // The slot holding the key, or the empty slot where it would go.
  size_t Probe(const NameKey& key) const;
  Object* Place(size_t at, uint64_t hash, Object* o);
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, at most 3/4 full
  size_t size_ = 0;
};

}  // namespace rt
