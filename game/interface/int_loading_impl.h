#pragma once
// `int_loading_impl`: the look of the loading screen; chapters 2 and 3 have a picture of their own.
#include <array>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_loading_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_loading_impl";
  static constexpr const char* kPicture = "spr_int_loading_loading";
  static constexpr const char* kDefault = "assets/interface/resources/loading";
  static constexpr const char* kSecondChapters = "assets/interface/resources/loading_lvl2";

  void Init() override;
  // Sets the picture and its place for the level about to load; unknown levels get chapter 1's.
  void CheckLevel(const std::string& level);

  // The picture's place per kind of level: chapter 1 and the menu, chapter 2, chapter 3, bonus.
  std::array<rt::Vec2, 4> text_pos{};
};

}  // namespace game
