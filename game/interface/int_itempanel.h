#pragma once
// `int_itempanel`: the item panel of hidden-object scenes whose list is made of pictures. It keeps
// the listed items in a window of seven places with a parking place at either end, scrolls it with
// two arrows, lets items collected for use be dragged onto the scene (the item's own drop handler
// decides the use) and flies them back when the drop left them on the panel. It alone marks itself
// shown or hidden at once in Show and Hide; the end of its animation only turns input on, or hands
// the remaining items back to the scene. Everything drawn lies in its look `int_itempanel_impl`.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/item_handlers.h"
#include "game/shared/interface/widget.h"

namespace game {

class int_itempanel_impl;

class int_itempanel : public WidgetCore, public ItemPanelApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_itempanel";
  static constexpr const char* kRoot = "int_itempanel";
  static constexpr const char* kRow = "obj_int_itempanel";
  static constexpr const char* kArrowLeft = "obj_int_itempanel_btn_left";
  static constexpr const char* kArrowRight = "obj_int_itempanel_btn_right";
  static constexpr const char* kInterfaceHub = "interface_hub";
  static constexpr const char* kInventoryRow = "obj_int_inventory";
  static constexpr const char* kBackPicture = "assets/interface/resources/item_back";
  static constexpr int kPlaces = 7;
  static constexpr double kItemZ = 13;
  // y of the parking places at either end of the window.
  static constexpr double kParkingY = 16;

  using WidgetCore::Init;
  void Init(double pos_z) override;
  void Destroy() override;
  void Show(const rt::Value& ho_items, bool changetask) override;
  void Hide() override;
  void DeleteObject(const std::string& item_name) override;
  // "left" or "right".
  void ArrowClick(const std::string& arrow);
  void ShowHoHint() override;
  void TryCompleteHo() override;
  void EventAnimEnd(const std::string& event_id) override;
  const rt::Value& HoItems() const override { return ho_items; }
  bool AlreadyHide() const override { return already_hide; }

  // Flight requests of the look.
  void StdItemFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                           int first_item = 0);
  void StdItemDragAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive);
  void StdItemDropAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                            double scale_end);

  // Read by tests and the look.
  int WindowStart() const { return m_left_object_index; }
  int WindowSize() const { return count_visible_objects; }
  // Item objects in window-list order; empty while hidden.
  std::vector<std::string> Items() const;
  // The place of a listed item: -1 and 7 park outside the window; nullopt when not listed.
  std::optional<int> PlaceOf(const std::string& item) const;
  std::optional<std::string> Dragging() const { return m_dragging_object; }

  // Names of an item's objects on the panel.
  static std::string Short(const std::string& item);
  static std::string Hub(const std::string& item) { return "hub_int_itempanel_" + Short(item); }
  static std::string SubHolder(const std::string& item) { return "sub_int_itempanel_" + Short(item); }
  static std::string Frame(const std::string& item) { return "itm_int_itempanel_" + Short(item); }
  static std::string Back(const std::string& item) { return "spr_int_itempanel_" + Short(item) + "_back"; }

  bool already_hide = true;
  rt::Value ho_items = rt::Value::array();

 protected:
  // Where the framework's default panel differs from this one.
  struct Variant {
    bool flat = false;                 // every holder at y 0: moves run along x only
    bool always_show_anim = false;     // a list change shows with the animation too
    bool items_take_input = false;     // Show gives every item input
    bool keeps_inventory_row = false;  // a drag leaves the inventory bar's input alone
    bool plain_hint = false;           // visible items only, two targets, nothing without a candidate
  };
  explicit int_itempanel(Variant v) : variant_(v) {}

 public:
  int_itempanel() = default;

 private:
  struct Entry {
    std::string name;
    rt::Value hint;
  };

  int_itempanel_impl* Look() const;
  int IndexOf(const std::string& item) const;
  int Place(int index) const;
  double PlaceY(int place) const;
  void Layout();
  void BuildHolders(const rt::Value& records);
  void GiveBackHandlers();
  // The end of hiding: the items still listed go back to the scene's holder, the holders go.
  void ReturnItems();
  void EndDrag();
  void ItemDragStart(const std::string& item, const rt::Pointer& p);
  void ItemDrop(const std::string& item, const rt::Pointer& p);
  void ItemEnter(const std::string& item, const rt::Pointer& p);
  void ItemLeave(const std::string& item, const rt::Pointer& p);
  void SetCursor(int id);
  void SetInventoryRowInput(bool on);

  int count_visible_objects = kPlaces;
  std::optional<std::vector<Entry>> m_objects;
  int m_left_object_index = 0;
  OwnItemHandlers m_objects_params;
  std::optional<std::string> m_dragging_object;
  bool first_move = false;
  std::string items_hub;
  Variant variant_;
};

}  // namespace game

namespace game::framework {

// The framework's default item panel ("assets/shared/interface/int_itempanel"), which a level gets
// only when it adds the item panel without a module path: a flat row whose items all take input,
// a list change that rises again, a drag that leaves the inventory bar alone, and a hint on the
// visible items that points at the panel item and its scene object, silent without a candidate.
class int_itempanel : public game::int_itempanel {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_itempanel";
  int_itempanel() : game::int_itempanel(Variant{true, true, true, true, true}) {}
  void Init(double pos_z) override;
};

}  // namespace game::framework
