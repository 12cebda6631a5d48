// The scene's name index: look-ups agree with a plain set through growth and deletions (which
// shift later entries back), objects never move while they live, and clearing keeps it usable.
#include "runtime/object_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "runtime/scene.h"

namespace {

using rt::KeyOf;
using rt::Object;
using rt::ObjectTable;

std::string NameOf(int i) { return (i % 3 ? "spr_item_" : "o") + std::to_string(i); }

TEST(ObjectTable, AgreesWithASetThroughChurn) {
  ObjectTable table;
  std::map<std::string, Object*> ref;
  std::mt19937 rng(7);
  for (int step = 0; step < 20000; ++step) {
    const std::string name = NameOf(static_cast<int>(rng() % 3000));
    if (rng() % 3 == 0) {
      table.Erase(KeyOf(name));
      ref.erase(name);
    } else {
      Object* made = table.Insert(KeyOf(name));
      auto it = ref.find(name);
      if (it != ref.end()) {
        EXPECT_EQ(made, nullptr) << name;
      } else {
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->name, name);
        ref[name] = made;
      }
    }
    ASSERT_EQ(table.size(), ref.size());
    if (step % 997 == 0)
      for (int i = 0; i < 3000; ++i) {
        auto it = ref.find(NameOf(i));
        // The same object as when it was made: growth and deletions never move one.
        ASSERT_EQ(table.Find(KeyOf(NameOf(i))), it == ref.end() ? nullptr : it->second) << NameOf(i);
      }
  }
  size_t seen = 0;
  table.ForEach([&](const Object& o) {
    ++seen;
    EXPECT_TRUE(ref.count(o.name)) << o.name;
  });
  EXPECT_EQ(seen, ref.size());
}

TEST(ObjectTable, ClearEmptiesAndStaysUsable) {
  ObjectTable table;
  for (int i = 0; i < 500; ++i) ASSERT_NE(table.Insert(KeyOf(NameOf(i))), nullptr);
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find(KeyOf(NameOf(1))), nullptr);
  table.Erase(KeyOf(NameOf(1)));  // missing: nothing happens
  Object* again = table.Insert(KeyOf(NameOf(1)));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(table.Find(KeyOf(NameOf(1))), again);
  EXPECT_EQ(table.size(), 1u);
}

TEST(ObjectTable, EmptyAndShortNames) {
  ObjectTable table;
  EXPECT_EQ(table.Find(KeyOf("")), nullptr);
  for (const char* n : {"a", "ab", "abc", "abcd", "abcdefgh", "abcdefghi", "b", "ba"})
    ASSERT_NE(table.Insert(KeyOf(n)), nullptr) << n;
  for (const char* n : {"a", "ab", "abc", "abcd", "abcdefgh", "abcdefghi", "b", "ba"})
    EXPECT_EQ(table.Find(KeyOf(n))->name, n);
  EXPECT_EQ(table.Find(KeyOf("abcdefg")), nullptr);
  EXPECT_NE(rt::HashName("ab"), rt::HashName("ba"));
}

}  // namespace
