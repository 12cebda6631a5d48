#pragma once
// Chapter 2 as the platform runs it: a booted game with one profile, switched into "level2",
// optionally from a save with some steps done.
#include <string>

#include "game/levels/level2/inventory2.h"
#include "game/levels/level2/level2.h"
#include "tests/game/chapter_fixture.h"

namespace level2_test {

using chapter_test::Opts;

class Level2Test : public chapter_test::ChapterTest {
 protected:
  Level2Test() : ChapterTest("level2") {}
  void Open(const std::string& item) { OpenComplex(item); }
  // A press and a release at the object's place; lets the action end.
  void Click(const std::string& name) {
    Tap(name);
    rt.Settle();
  }
};

}  // namespace level2_test
