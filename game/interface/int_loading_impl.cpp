/*
 * Picks the loading screen's picture and place by comparing the level name, starting from the
 * defaults, then writes both to the scene once.
 */
#include "game/interface/int_loading_impl.h"

namespace game {

void int_loading_impl::Init() { text_pos = {rt::Vec2{0, -25}, rt::Vec2{4, -77}, rt::Vec2{4, -77}, rt::Vec2{0, -25}}; }

void int_loading_impl::CheckLevel(const std::string& level) {
  std::string picture = kDefault;
  rt::Vec2 pos = text_pos[0];
  if (level == "level2") {
    picture = kSecondChapters;
    pos = text_pos[1];
  } else if (level == "level3") {
    picture = kSecondChapters;
    pos = text_pos[2];
  } else if (level == "level4") {
    // Only the place changes here; the default picture stays.
    pos = text_pos[3];
  }
  O(kPicture).SetPicture(picture).SetPos(pos.x, pos.y);
}

}  // namespace game
