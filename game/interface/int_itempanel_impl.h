#pragma once
// `int_itempanel_impl`: the look of the item panel. Seven places on a gentle arch, the rise and
// fall of the panel timed with the task header, the scroll arrows, item moves between places,
// drag and drop flights, the hover zoom and the flights that bring a found item onto the panel.
#include <array>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_itempanel;

class int_itempanel_impl : public WidgetImpl, public ItemPanelLookApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_itempanel_impl";
  static constexpr const char* kLook = "int_itempanel_impl";
  static constexpr const char* kFindEffect = "assets/interface/resources/fx/ho_get_obj";

  static constexpr double ITEM_POSITION_OFFSET = 100;
  static constexpr std::array<double, 7> ITEM_POSITION_Y_OFFSET = {6, -2, -6, -8, -6, -2, 6};
  static constexpr double ITEM_SCALE = 0.62;
  static constexpr double ITEM_SCALE_FOCUS = 0.72;
  static constexpr double ITEM_MOVE_ANIM_TIME = 0.3;
  static constexpr double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  static constexpr double ARROW_ANIM_TIME = 0.3;
  static constexpr double PICTURE_FADE_TIME = 0.3;

  // Copied from the task header's look when this look starts.
  double MOVE_ANIM_TIME_BEG = 0.6;
  double MOVE_ANIM_TIME_END = 1.2;
  double MOVE_ANIM_POS_Y_TOP = 646;
  double MOVE_ANIM_POS_Y_BOT = 830;

  void Init() override;
  void ArrowSetVisible(const std::string& arrow_type, bool arrow_visible);
  void ShowAnim(const std::string& event_id) override;
  void HideAnim(const std::string& event_id) override;
  void ItemSet(const std::string& item_name, double item_position, bool item_visible);
  // move_type 0 stays inside or outside the window, 1 leaves it, 2 enters it.
  void ItemMoveAnim(const std::string& object_name, int move_type, double move_pos, double move_pos_y,
                    const std::string& event_id);
  void ItemDragAnim(const std::string& fly_name, const std::string& item_name, const std::string& event_id);
  void ItemDropAnim(const std::string& fly_name, const std::string& item_name, const std::string& event_id);
  void ItemMouseEnterAnim(const std::string& item_name, const std::string& event_id);
  void ItemMouseLeaveAnim(const std::string& item_name, const std::string& event_id);
  void HoItemContourFindAnim(const std::string& item_object_name, const std::string& item_name, int countdown,
                             bool use_ho_items) override;
  void HoItemColorFindAnim(const std::string& item_object_name, const std::string& item_name, int item_num,
                           int countdown) override;

  // The y of a visible place 0 to 6.
  static double PlaceY(int place);

 private:
  int_itempanel* Panel() const;
  rt::Callback EndOf(const std::string& event_id);
  void ArrowFocus(const std::string& arrow, bool in);
  // The particle trail that flies with a found object to the panel; deleted when it lands.
  void FlyEffect(const std::string& object, const std::string& item);
  void ColorFindArrived(const std::string& item, int item_num, int countdown);
};

}  // namespace game
