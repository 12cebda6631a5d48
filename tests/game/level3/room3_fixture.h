#pragma once
// A chapter 3 room played as the player plays it. The chapter's start and its tutorials are taken
// as seen, and the door scene is won, so the town is open.
#include <string>
#include <vector>

#include "tests/game/level3/level3_fixture.h"

namespace level3_test {

class Room3Base : public Level3Test {
 public:
  static std::vector<std::string> Begun() {
    return {"beg_level3", "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26", "win_lvl3door"};
  }
};

using Room3Test = chapter_test::RoomPlay<Room3Base>;

}  // namespace level3_test
