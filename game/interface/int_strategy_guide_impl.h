#pragma once
// `int_strategy_guide_impl`: the look of the strategy guide. It fades the book in and out, fades
// the pages, lays a page out by its number of pictures and binds the buttons, the picture slots and
// the zoom window to the guide's logic.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/shared/interface/widget.h"

namespace game {

class int_strategy_guide_impl : public WidgetImpl {
 public:
  static constexpr const char* kPath = "assets/interface/int_strategy_guide_impl";
  static constexpr const char* kButtonClose = "btn_int_strategy_guide_button_close";
  static constexpr const char* kButtonToc = "btn_int_strategy_guide_button_toc";
  static constexpr const char* kButtonNext = "btn_int_strategy_guide_button_next";
  static constexpr const char* kButtonPrev = "btn_int_strategy_guide_button_prev";

  // Where the text and the pictures of a page go, relative to the page container.
  struct PageLayout {
    double text_width = 300;
    std::vector<rt::Vec2> images;
  };

  void Init() override;
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  // Fades a page container in (to 1) or out (to 0) from where its alpha stands; the end reports
  // event_id to the guide.
  void PageShowAnim(const std::string& object, const std::string& event_id);
  void PageHideAnim(const std::string& object, const std::string& event_id);

  double SHOW_ANIM_TIME = 0.6;
  double HIDE_ANIM_TIME = 0.6;
  // By number of pictures, 0 to 6.
  std::array<PageLayout, 7> PAGE_CONTENT_DATA{};

 private:
  void Ended(const std::string& event_id);
  // Press runs the guide's action; hover fades the object's focus glow.
  void BindHover(const std::string& object, std::function<void()> press);
};

}  // namespace game
