#pragma once
// `int_inventory`: the inventory bar at the foot of the field. It keeps the items in the order of
// their first addition, shows a window of consecutive slots with an arrow on each side, flies new
// items in from where they were taken, lets the player drag an item onto the scene (the item's own
// drop handler decides the use) and flies it back when the drop left it in the bar. With auto-hide
// on it opens on hover or a flight and closes itself shortly after. Everything drawn lies in its
// look `int_inventory_impl`, which reports each animation's end to EventAnimEnd.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/item_handlers.h"
#include "game/shared/interface/widget.h"

namespace game {

// One item of the bar.
struct InventoryEntry {
  std::string name;   // the item's sprite, "inv_" + item name; unique in the bar
  int count = 1;      // adds since it entered the bar; one slot whatever the count
  rt::Callback func;  // arrival function of the latest add
};

// What the bar asks of its look. Two look files declare the module int_inventory_impl: the
// chapters' look beside the task header, and a default one.
class int_inventory;

class InventoryLook : public WidgetImpl {
 public:
  static constexpr const char* kLook = "int_inventory_impl";

  virtual void ForceShow() = 0;
  virtual void TaskHeaderShowAnim(const std::string& event_id) = 0;
  virtual void TaskHeaderHideAnim(const std::string& event_id) = 0;
  // The item animations both looks share: the standard flights, a hub's move (its y too when
  // `with_y`) and the focus scale under the pointer. Each ends in the bar's EventAnimEnd.
  virtual void ItemFlyAnim(const std::string& fly, const std::string& sub, int count, const std::string& event_id);
  virtual void ItemDragAnim(const std::string& holder, const std::string& sub, const std::string& event_id);
  virtual void ItemDropAnim(const std::string& holder, const std::string& sub, const std::string& event_id);
  // move_type 0 position only, 1 leaving the window (shrinks and fades), 2 entering it.
  virtual void ItemMoveAnim(const std::string& hub, int move_type, double x, double y, const std::string& event_id) = 0;
  virtual void ItemMouseEnterAnim(const std::string& holder, const std::string& event_id);
  virtual void ItemMouseLeaveAnim(const std::string& holder, const std::string& event_id);

  // The y of a hub in slot position p: the look's offset for slots 0 to 6, else 16.
  double SlotY(int p) const;

  double ITEM_POSITION_OFFSET = 82;
  std::vector<double> ITEM_POSITION_Y_OFFSET;
  double ITEM_SCALE = 0.7;
  double ITEM_SCALE_HIDE = 0;
  double ITEM_MOVE_ANIM_TIME = 0.3;
  bool DONT_DELETE_ITEMS = false;
  static constexpr double ITEM_MOUSE_OVER_ANIM_TIME = 0.15;
  static constexpr double ITEM_SCALE_FOCUS = 0.8;

 protected:
  int_inventory* Bar() const;
  rt::Callback EndOf(const std::string& event_id);
  // The end of the slide away for the task header: the bar's event ends, and a bar that does not
  // hide itself comes back at once.
  rt::Callback TaskHeaderHideEnd(const std::string& event_id);
  void MoveHub(const std::string& hub, int move_type, double x, double y, bool with_y, const std::string& event_id);
};

class int_inventory : public WidgetCore, public InventoryApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_inventory";
  static constexpr const char* kRoot = "int_inventory";
  static constexpr const char* kBack = "spr_int_inventory";
  static constexpr const char* kHubs = "obj_int_inventory";
  static constexpr const char* kArrowLeft = "obj_int_inventory_btn_left";
  static constexpr const char* kArrowRight = "obj_int_inventory_btn_right";
  static constexpr const char* kArrowLeftOff = "spr_int_inventory_btn_left_na";
  static constexpr const char* kArrowRightOff = "spr_int_inventory_btn_right_na";
  static constexpr const char* kMoveTimer = "tmr_int_inventory_items_move";
  static constexpr const char* kActiveTimer = "int_inventory_timer_active_portable";
  static constexpr const char* kParkedItems = "int_inventory_items_hub";
  static constexpr double kActiveTime = 10;
  static constexpr double kCloseDelay = 0.1;
  static constexpr double kItemZ = 13;
  // y of every position outside the look's slot offsets.
  static constexpr double kOffSlotY = 16;

  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  void AddObject(const std::string& item, const std::string& object, rt::Callback on_arrive) override;
  void DeleteObject(const std::string& item) override;
  void ShowObject(const std::string& item) override;
  // "left" or "right": scrolls the window by one entry.
  void ArrowClick(const std::string& side);
  void Show(bool pointer_over) override;
  void Hide(std::optional<bool> pointer_over) override;
  void SetAutohide(bool on, bool force) override;
  bool GetAutohide() const override { return is_autohide; }
  std::optional<std::string> GetDraggingObject() const { return m_dragging_object; }
  void ShowForTaskHeader() override;
  void HideForTaskHeader() override;
  void HoldLayout(bool hold) override;
  // A press on the task header's inventory tab, when the header is loaded.
  void Switch();
  struct Slot {
    std::string name;
    int pos = 0;
  };
  std::vector<Slot> GetInvObjects() const;
  void EventAnimEnd(const std::string& event_id) override;
  // Flight requests of the look.
  void StdItemFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                           int first_copy = 0);
  void StdItemDragAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive);
  void StdItemDropAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                            double end_scale);

  // Read by tests and the look.
  const std::vector<InventoryEntry>& Objects() const { return m_objects; }
  int WindowStart() const { return m_left_object_index; }
  int WindowSize() const { return count_visible_objects; }
  bool IsOpened() const { return is_inventory_opened; }
  bool IsOpenedForTaskHeader() const { return is_opened_for_taskheader; }
  int FlightsUnderWay() const { return count_fly_animation_playing; }
  bool IsObjectsMoving() const { return is_objects_moving; }
  // Object names of an item's holders.
  static std::string Short(const std::string& item);
  static std::string Hub(const std::string& item) { return "hub_int_inventory_" + Short(item); }
  static std::string SubHolder(const std::string& item) { return "sub_int_inventory_" + Short(item); }
  static std::string Holder(const std::string& item) { return "itm_int_inventory_" + Short(item); }

 private:
  // The sprite's own handlers, kept while it is in the bar.

  InventoryLook* Look() const;
  int IndexOf(const std::string& item) const;
  int SlotPosition(int index) const;
  void ClampWindow();
  void Layout();
  void CloseCheck();
  void ArrivalIn(const std::string& event_id);
  void ArrivalBack(const std::string& item);
  void EndFlightsOf(const std::string& item);
  void FlightDone();
  void ItemDragStart(const std::string& item, const rt::Pointer& p);
  void ItemDrop(const std::string& item, const rt::Pointer& p);
  void ItemEnter(const std::string& item, const rt::Pointer& p);
  void ItemLeave(const std::string& item, const rt::Pointer& p);
  void SetCursor(int id);
  void ShiftZ(double dz);

  std::vector<InventoryEntry> m_objects;
  OwnItemHandlers m_objects_params;
  std::map<std::string, int> item_positions;
  int m_left_object_index = 0;
  int count_visible_objects = 7;
  bool is_autohide = true;
  bool is_inventory_opened = false;
  bool is_opened_for_taskheader = false;
  bool is_mouse_over_inventory = false;
  bool is_objects_moving = false;
  int count_fly_animation_playing = 0;
  std::optional<std::string> m_dragging_object;
  bool block_input_inventory = false;
  int layout_holds_ = 0;
  bool layout_pending_ = false;
};

}  // namespace game
