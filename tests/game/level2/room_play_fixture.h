#pragma once
// A chapter 2 room played as the player plays it. The chapter's start and its tutorials are taken
// as seen, so no tutorial bubble stands over the room.
#include <string>
#include <vector>

#include "tests/game/level2/level2_fixture.h"

namespace level2_test {

class RoomPlayBase : public Level2Test {
 public:
  static std::vector<std::string> Begun() {
    return {"beg_level2", "tutor_19", "tutor_20", "tutor_21", "tutor_22", "tutor_23"};
  }
};

using RoomPlayTest = chapter_test::RoomPlay<RoomPlayBase>;

}  // namespace level2_test
