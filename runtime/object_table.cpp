#include "runtime/object_table.h"

#include <utility>

#include "runtime/scene.h"

namespace rt {

namespace {

uint64_t Load64(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

uint32_t Load32(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

uint64_t Mix(uint64_t h, uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

}  // namespace

// Eight bytes a step (the last step overlaps the one before): object names are short.
uint64_t HashName(std::string_view s) {
  const char* p = s.data();
  size_t n = s.size();
  uint64_t h = 0x2545F4914F6CDD1Dull ^ n;
  if (n > 8) {
    const char* last = p + n - 8;
    for (; p < last; p += 8) h = Mix(h, Load64(p));
    h = Mix(h, Load64(last));
  } else if (n >= 4) {
    h = Mix(h, (uint64_t{Load32(p)} << 32) | Load32(p + n - 4));
  } else if (n > 0) {
    auto b = [&](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
    h = Mix(h, (b(0) << 16) | (b(n >> 1) << 8) | b(n - 1));
  }
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

ObjectTable::~ObjectTable() { Clear(); }

size_t ObjectTable::Probe(const NameKey& key) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.obj || (s.hash == key.hash && s.obj->name == key.name)) return i;
  }
}

Object* ObjectTable::Find(const NameKey& key) const {
  if (size_ == 0) return nullptr;
  return slots_[Probe(key)].obj;
}

Object* ObjectTable::Place(size_t at, uint64_t hash, Object* o) {
  slots_[at] = {hash, o};
  ++size_;
  return o;
}

Object* ObjectTable::Insert(const NameKey& key) {
  if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
  size_t at = Probe(key);
  if (slots_[at].obj) return nullptr;
  Object* o = new Object;
  o->name = key.name;
  return Place(at, key.hash, o);
}

Object* ObjectTable::Insert(const NameKey& key, const Object& from) {
  if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
  size_t at = Probe(key);
  if (slots_[at].obj) return nullptr;
  return Place(at, key.hash, new Object(from));
}

void ObjectTable::Grow() {
  std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (!s.obj) continue;
    size_t i = s.hash & mask;
    while (slots_[i].obj) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void ObjectTable::Erase(const NameKey& key) {
  if (size_ == 0) return;
  size_t hole = Probe(key);
  Object* doomed = slots_[hole].obj;
  if (!doomed) return;
  // Backward shift: later slots of the run move up so no probe meets a gap before its entry.
  const size_t mask = slots_.size() - 1;
  for (size_t i = (hole + 1) & mask; slots_[i].obj; i = (i + 1) & mask) {
    size_t home = slots_[i].hash & mask;
    // The entry at i may fill the hole unless its home lies cyclically in (hole, i].
    bool stays = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
    if (stays) continue;
    slots_[hole] = slots_[i];
    hole = i;
  }
  slots_[hole] = Slot{};
  --size_;
  delete doomed;
}

void ObjectTable::Clear() {
  if (size_ == 0) return;
  std::vector<Slot> old;
  old.swap(slots_);
  size_ = 0;
  for (Slot& s : old) {
    delete s.obj;
    s = Slot{};
  }
  // Keep the index's room for the next level unless a destructor filled a new one meanwhile.
  if (slots_.empty()) slots_.swap(old);
}

}  // namespace rt
