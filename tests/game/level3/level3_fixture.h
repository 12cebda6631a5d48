#pragma once
// Chapter 3 as the platform runs it: a booted game with one profile, switched into "level3",
// optionally from a save with some steps done.
#include <string>

#include "game/levels/level3/inventory3.h"
#include "game/levels/level3/level3.h"
#include "tests/game/chapter_fixture.h"

namespace level3_test {

class Level3Test : public chapter_test::ChapterTest {
 protected:
  Level3Test() : ChapterTest("level3") {}
  void Open(const std::string& item) { OpenComplex(item); }
  // A press and a release at the object's place; lets the action end.
  void Click(const std::string& name) {
    Tap(name);
    rt.Settle();
  }
};

}  // namespace level3_test
