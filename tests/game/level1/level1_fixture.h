#pragma once
// Chapter 1 as the platform runs it: a booted game with one profile, switched into "level1",
// optionally from a save with some steps done. The chapter's rooms may still be bare scenes.
#include <optional>
#include <string>

#include "game/levels/level1/inventory1.h"
#include "game/levels/level1/level1.h"
#include "tests/game/chapter_fixture.h"

namespace level1_test {

using chapter_test::Opts;

class Level1Test : public chapter_test::ChapterTest {
 protected:
  Level1Test() : ChapterTest("level1") {}
  void Enter(std::optional<std::string> param = std::nullopt) {
    // The chapter taken as begun: the square's dark first visit and intro video are over.
    rt::Value& begun = rt.State()["progress"]["std"]["beg_level1"];
    if (rt::Num(rt::At(begun, "done")) != 1) {
      begun = {{"done", 1}, {"start", 1}};
      rt.profiles().SaveAll();
    }
    ChapterTest::Enter(param);
  }
  game::inventory1& Inv() { return *rt.modules().Get<game::inventory1>("inventory1"); }
  // Opens (or closes) a complex item as its icon does.
  void Click(const std::string& item) { OpenComplex(item); }
};

// A room of the chapter: its close-ups, the player's clicks and item drops, each let run for a
// few frames.
class Level1RoomTest : public Level1Test {
 protected:
  // A press and a release as the player gives them; true when either reached the object.
  bool Click(const std::string& name) { return ClickFor(name, click_frames); }
  void Use(const std::string& item, const std::string& target) {
    Drop(item, target);
    rt.Settle(use_frames);
  }

  int click_frames = 10;
  int use_frames = 10;
};

}  // namespace level1_test
