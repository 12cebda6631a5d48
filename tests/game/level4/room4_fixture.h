#pragma once
// A bonus chapter room played as the player plays it, on "ext": the chapter's start and its
// tutorials taken as seen, the main story won.
#include <string>
#include <vector>

#include "tests/game/level4/level4_fixture.h"

namespace level4_test {

class Room4Base : public Level4Test {
 public:
  static std::vector<std::string> Begun() { return {"beg_level4", "tutor_27", "tutor_28", "tutor_29"}; }

 protected:
  // The room fixtures save and read the chapter's own progress.
  void Saved(const std::vector<std::string>& done, const std::string& room = "") { SavedExt(done, room); }
  bool Done(const std::string& e) { return ExtDone(e); }
};

using Room4Test = chapter_test::RoomPlay<Room4Base>;

}  // namespace level4_test
