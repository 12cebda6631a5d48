/*
 * Keeps the ordered item list, the window of visible slots over it and the open or closed state of
 * the bar, and leaves the drawing to the look. Adding, deleting and scrolling change the list or
 * the window start, then call Layout to move the hubs. Flights, drags and task header slides are
 * recorded in event_anim_end before the look animates them; EventAnimEnd looks the record up
 * again, so an end whose record was erased has no effect on the item. The bar closes itself
 * through Hide and its short timer, after which CloseCheck decides from the state at that moment.
 */
#include "game/shared/interface/int_inventory.h"

#include <algorithm>

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kShort = "inventory";
constexpr const char* kChaptersLook = "int_taskheader_inventory_impl";
// Event ids are one of these prefixes plus the item name, and EventAnimEnd picks its branch by the
// prefix; flights into the bar also append the add count.
constexpr const char* kFlyPrefix = "item_fly_";
constexpr const char* kDropPrefix = "item_drop_";
constexpr const char* kMovePrefix = "item_move_";

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

// Position -1 (left of the window), positions from 7 up and slots the look gives no offset for all
// get kOffSlotY.
double InventoryLook::SlotY(int p) const {
  if (p >= 0 && p < static_cast<int>(ITEM_POSITION_Y_OFFSET.size()) && p < 7) return ITEM_POSITION_Y_OFFSET[p];
  return int_inventory::kOffSlotY;
}

std::string int_inventory::Short(const std::string& item) { return interface::GetObjectName(item).value_or(item); }

InventoryLook* int_inventory::Look() const { return Mod<InventoryLook>(InventoryLook::kLook); }

// ------------------------------------------------------------------------------------ lifecycle

void int_inventory::Init(double pos_z) {
  if (interface* ui = Ui()) {
    // The look is chosen once, here, so the task header has to be loaded before the bar for the
    // chapters' look to be taken.
    if (Mod<int_taskheader>(int_taskheader::kRoot)) ui->LoadImplementation(kShort, kChaptersLook);
    else ui->LoadImplementation(kShort);
  }
  m_objects.clear();
  m_objects_params.clear();
  item_positions.clear();
  event_anim_end.clear();
  m_left_object_index = 0;
  // The configured count decides the window; a bar needs at least one slot to show anything.
  count_visible_objects = std::max(1, R().config().visible_inventory_slots);
  is_autohide = true;
  is_inventory_opened = false;
  is_opened_for_taskheader = false;
  is_mouse_over_inventory = false;
  is_objects_moving = false;
  count_fly_animation_playing = 0;
  m_dragging_object.reset();
  block_input_inventory = false;

  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  SubscribeScreenChange(kShort);
  Subscribe(Command_Inventory_DecreaseZ, [this](const std::string&, const rt::Value&) { ShiftZ(-1); });
  Subscribe(Command_Inventory_IncreaseZ, [this](const std::string&, const rt::Value&) { ShiftZ(1); });
  if (!R().scene().Exists(kActiveTimer)) R().scene().Create(kActiveTimer, kRoot, rt::Kind::Timer);
}

void int_inventory::Destroy() { UnsubscribeAll(); }

void int_inventory::ShiftZ(double dz) {
  if (R().scene().Exists(kRoot)) O(kRoot).SetZ(O(kRoot).Z() + dz);
}

void int_inventory::SetCursor(int id) { R().input().SetCursor(id); }

// ------------------------------------------------------------------------------------ the window

int int_inventory::IndexOf(const std::string& item) const {
  for (size_t i = 0; i < m_objects.size(); ++i)
    if (m_objects[i].name == item) return static_cast<int>(i);
  return -1;
}

// Maps a list index to a slot: -1 left of the window, 0 to count - 1 inside it, count for
// everything to its right. With 7 slots and a window start of 2, index 1 gives -1, index 2 gives
// 0, index 8 gives 6 and index 9 gives 7.
int int_inventory::SlotPosition(int index) const {
  if (index < m_left_object_index) return -1;
  if (index - m_left_object_index < count_visible_objects) return index - m_left_object_index;
  return count_visible_objects;
}

void int_inventory::ClampWindow() {
  const int n = static_cast<int>(m_objects.size());
  // The inner max keeps the upper bound from going below 0 when the items do not fill the window:
  // 9 items in 7 slots allow starts 0 to 2, 3 items only 0.
  m_left_object_index = std::clamp(m_left_object_index, 0, std::max(0, n - count_visible_objects));
}

// Lists hidden items too; their pos is -1 or the window size.
std::vector<int_inventory::Slot> int_inventory::GetInvObjects() const {
  std::vector<Slot> out;
  out.reserve(m_objects.size());
  for (size_t i = 0; i < m_objects.size(); ++i) out.push_back({m_objects[i].name, SlotPosition(static_cast<int>(i))});
  return out;
}

// Holds nest: after two holds the first release only lowers the count to 1, and the second runs a
// single Layout, however many were asked for meanwhile. A release without a hold does nothing.
void int_inventory::HoldLayout(bool hold) {
  if (hold) {
    ++layout_holds_;
    return;
  }
  if (layout_holds_ == 0 || --layout_holds_ > 0 || !layout_pending_) return;
  layout_pending_ = false;
  Layout();
}

void int_inventory::Layout() {
  // Set before the hold check, so the arrows are already locked while a layout is only pending.
  is_objects_moving = true;
  if (layout_holds_ > 0) {
    layout_pending_ = true;
    return;
  }
  InventoryLook* look = Look();
  // Both arrows start switched off; the loop switches one on as soon as it meets an item beyond
  // that side of the window.
  O(kArrowLeft).SetInput(false);
  O(kArrowRight).SetInput(false);
  O(kArrowLeftOff).SetVisible(true);
  O(kArrowRightOff).SetVisible(true);
  const int m = count_visible_objects;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    const std::string& name = m_objects[i].name;
    const int now = SlotPosition(static_cast<int>(i));
    auto recorded = item_positions.find(name);
    // An item without a recorded position counts as not having moved, so it does not play the
    // entering animation.
    const int old = recorded == item_positions.end() ? now : recorded->second;
    item_positions[name] = now;
    if (now == -1) {
      O(kArrowLeft).SetInput(true);
      O(kArrowLeftOff).SetVisible(false);
    } else if (now == m) {
      O(kArrowRight).SetInput(true);
      O(kArrowRightOff).SetVisible(false);
    }
    int type = 0;
    // Compares the last and the new slot to choose the move. With 7 slots, 0 to -1 or 6 to 7
    // leaves the window (1), -1 to 0 or 7 to 6 enters it (2), and 3 to 2 only slides (0).
    if ((old >= -1 && now <= -1) || (old < m && now == m)) type = 1;
    else if ((old == -1 && now > -1) || (old == m && now < m)) type = 2;
    if (!look) continue;
    look->ItemMoveAnim(Hub(name), type, look->ITEM_POSITION_OFFSET * now, look->SlotY(now), kMovePrefix + name);
  }
  O(kMoveTimer).OnEnd(Safe([this] { is_objects_moving = false; }));
  O(kMoveTimer).TimerStart(look ? look->ITEM_MOVE_ANIM_TIME : 0.3);
}

void int_inventory::ArrowClick(const std::string& side) {
  // A click during a move is dropped, not queued, so the window goes one step per finished move.
  if (is_objects_moving) return;
  const int n = static_cast<int>(m_objects.size());
  if (side == "left" && m_left_object_index > 0) {
    --m_left_object_index;
  } else if (side == "right" && m_left_object_index + count_visible_objects < n) {
    ++m_left_object_index;
  } else {
    return;
  }
  Layout();
}

void int_inventory::ShowObject(const std::string& item) {
  const int i = IndexOf(item);
  if (i < 0) return;
  const int before = m_left_object_index;
  if (i < m_left_object_index) m_left_object_index = i;
  // Scrolls just far enough to put the item in the last slot: with 7 slots and start 0, index 8
  // gives start 2.
  if (i >= m_left_object_index + count_visible_objects) m_left_object_index = i - count_visible_objects + 1;
  ClampWindow();
  if (m_left_object_index != before) Layout();
}

// ------------------------------------------------------------------------------- adding, removing

void int_inventory::AddObject(const std::string& item, const std::string& object, rt::Callback on_arrive) {
  rt::Scene& scene = R().scene();
  std::string from = object;
  // Input goes off at once so that the object cannot be picked up a second time while its copy
  // flies.
  if (!from.empty() && scene.Exists(from)) O(from).SetInput(false);
  // While loading, or when the object is not in the scene, there is no flight: from is emptied and
  // the arrival function runs directly further down.
  if (!from.empty() && (R().Loading() || !scene.Exists(from))) {
    scene.Delete(from);
    from.clear();
  }
  int i = IndexOf(item);
  if (i >= 0) {
    ++m_objects[i].count;
  } else {
    // The bar shows the sprite itself: without it there is nothing to put in a slot.
    if (!scene.Exists(item)) {
      R().trace().Warn("int_inventory: no sprite '" + item + "' to add");
      return;
    }
    m_objects.push_back({item, 1, {}});
    i = static_cast<int>(m_objects.size()) - 1;
    // Take comes before the SetHandler calls, which would otherwise replace the sprite's own
    // handlers; the bar's handlers pass each event on to those through Run.
    m_objects_params.Take(scene, item);
    O(item).SetData("drag", true);
    O(item).SetHandler(rt::InputEvent::DragStart,
                       SafeHandler([this, item](const rt::Pointer& p) { ItemDragStart(item, p); }));
    O(item).SetHandler(rt::InputEvent::Drop, SafeHandler([this, item](const rt::Pointer& p) { ItemDrop(item, p); }));
    O(item).SetHandler(rt::InputEvent::Enter, SafeHandler([this, item](const rt::Pointer& p) { ItemEnter(item, p); }));
    O(item).SetHandler(rt::InputEvent::Leave, SafeHandler([this, item](const rt::Pointer& p) { ItemLeave(item, p); }));
  }
  InventoryEntry& entry = m_objects[i];
  // A later add replaces the function, so an earlier flight still in the air also ends with the
  // newest one.
  entry.func = std::move(on_arrive);
  const int count = entry.count;

  // Moves the window so that the added item is inside it, which keeps p below between 0 and the
  // window size - 1. With 7 slots and start 0, index 9 moves the start to 3 and gives p = 6.
  if (i <= m_left_object_index) {
    m_left_object_index = i;
  } else {
    while (i >= m_left_object_index + count_visible_objects) ++m_left_object_index;
  }

  InventoryLook* look = Look();
  const int p = SlotPosition(i);
  // The holders are built only on the first add, nested as hub, sub-holder, holder, sprite. Layout
  // moves the hub while drags and focus scaling act on the holder, so the two do not disturb each
  // other.
  if (count == 1) {
    const std::string hub = Hub(item), sub = SubHolder(item), holder = Holder(item);
    for (const std::string& n : {hub, sub, holder}) scene.Delete(n);
    scene.Create(hub, kHubs);
    O(hub).SetPos(look ? look->ITEM_POSITION_OFFSET * p : 0, look ? look->SlotY(p) : 0);
    item_positions[item] = p;
    scene.Create(sub, hub);
    scene.Create(holder, sub);
    O(item).SetInput(true).SetPos(0, 0).Attach(holder);
    // A closed bar keeps its items at the hidden scale, so a new one must start there too, or it
    // would show at full size before the bar opens.
    const bool closed = is_autohide && !is_inventory_opened;
    const double scale = look ? (closed ? look->ITEM_SCALE_HIDE : look->ITEM_SCALE) : 1;
    O(holder).SetZ(kItemZ).SetScale(scale, scale);
  }

  if (from.empty()) {
    // The function is copied before the call because it may delete the item, and with it the entry
    // that owns the function.
    if (rt::Callback fn = m_objects[i].func) fn();
  } else {
    // The count in both names keeps copies of the same item apart when several fly at once, such
    // as _1 and _2.
    const std::string fly = "fly_int_inventory_" + Short(item) + "_" + std::to_string(count);
    const std::string event_id = kFlyPrefix + item + "_" + std::to_string(count);
    scene.Delete(fly);
    // The world position has to be read before the object is moved to 0, 0 under the fly holder,
    // which takes over that position.
    const rt::Vec2 at = scene.WorldPos(from);
    scene.Create(fly, InterfaceWidget_Top_Name);
    O(fly).SetInput(false).SetPos(at.x, at.y);
    O(from).SetPos(0, 0).Attach(fly);
    ++count_fly_animation_playing;
    event_anim_end[event_id] = {{"item", item}, {"object", from}, {"fly", fly}, {"pos", p}, {"count", count}};
    if (look) look->ItemFlyAnim(fly, SubHolder(item), count, event_id);
  }
  // Comes after the flight was counted: with auto-hide on and no pointer over the bar, a flight
  // under way is what lets Show open it.
  Show(false);
  Layout();
}

void int_inventory::ArrivalIn(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  // The params are copied and the record erased before the arrival function runs. If that function
  // deletes the item, EndFlightsOf no longer finds this flight and its count is given back only
  // once.
  const rt::Value params = it->second;
  event_anim_end.erase(it);
  R().scene().Delete(rt::Str(params["object"]));
  const int i = IndexOf(rt::Str(params["item"]));
  if (i >= 0) {
    if (rt::Callback fn = m_objects[i].func) fn();
  }
  FlightDone();
  R().scene().Delete(rt::Str(params["fly"]));
  Hide(std::nullopt);
}

void int_inventory::FlightDone() {
  if (count_fly_animation_playing > 0) --count_fly_animation_playing;
}

void int_inventory::EndFlightsOf(const std::string& item) {
  // Flights of a removed item end here: their copies go, their counts are given back, and a late
  // arrival finds no event to act on.
  for (auto it = event_anim_end.begin(); it != event_anim_end.end();) {
    const std::string& id = it->first;
    const rt::Value& params = it->second;
    // Task header events are stored as empty objects, so a record need not have an item.
    const bool mine = rt::Str(rt::At(params, "item")) == item;
    if (!mine) {
      ++it;
      continue;
    }
    if (StartsWith(id, kFlyPrefix)) {
      const std::string fly = rt::Str(params["fly"]);
      R().clock().StopFlight(fly);
      R().scene().Delete(rt::Str(params["object"]));
      R().scene().Delete(fly);
      FlightDone();
    } else if (StartsWith(id, kDropPrefix)) {
      FlightDone();
    }
    // A pending item_drag record is erased here as well, but gives nothing back, as a drag is not
    // counted as a flight.
    it = event_anim_end.erase(it);
  }
}

void int_inventory::DeleteObject(const std::string& item) {
  const int i = IndexOf(item);
  if (i < 0) return;
  const std::string holder = Holder(item);
  // Reached when the item's own drop handler uses it up: the drag ends here, and ItemDrop then
  // finds no item to fly back.
  if (m_dragging_object == item) {
    R().clock().StopFlight(holder);
    m_dragging_object.reset();
    SetCursor(cursor::CURSOR_DEFAULT);
    Hide(false);
  }
  O(item).Detach();
  const bool visible = i >= m_left_object_index && i < m_left_object_index + count_visible_objects;
  // Removing an item left of the window shifts the start so that the same items stay in view.
  // Removing a visible one pulls in the left neighbour: with start 2 and index 4 removed, the
  // start becomes 1.
  if (i < m_left_object_index) --m_left_object_index;
  else if (visible && m_left_object_index > 0) --m_left_object_index;

  m_objects.erase(m_objects.begin() + i);
  ClampWindow();
  m_objects_params.GiveBack(R().scene(), item);
  item_positions.erase(item);
  // Runs after the entry is erased and before Layout, so neither flights nor moves act on the
  // removed item.
  EndFlightsOf(item);
  Layout();

  R().clock().StopFlight(holder);
  InventoryLook* look = Look();
  if (look && look->DONT_DELETE_ITEMS) {
    if (!R().scene().Exists(kParkedItems)) R().scene().Create(kParkedItems, kRoot);
    // The flag is cleared because ItemDrop ignores an item that still has it set, which would
    // block dragging after the item is added again.
    O(item).Attach(kParkedItems).SetData("stop_dragging", 0);
  } else {
    R().scene().Delete(item);
  }
  R().scene().Delete(Hub(item));
  Hide(std::nullopt);
}

// ------------------------------------------------------------------------------ opening, closing

void int_inventory::Show(bool pointer_over) {
  is_mouse_over_inventory = pointer_over;
  // An open bar only takes the new hover state; its timer is not started again.
  if (is_inventory_opened) return;
  if (!(count_fly_animation_playing > 0 || !is_autohide || pointer_over)) return;
  // Holds the bar's background without input while it opens. The next animation end of whatever
  // kind lifts this in EventAnimEnd and restarts the active timer.
  block_input_inventory = true;
  O(kBack).SetInput(false);
  O(kActiveTimer).OnEnd(Safe([this] { Hide(false); }));
  O(kActiveTimer).TimerStart(kActiveTime);
  is_inventory_opened = true;
  if (InventoryLook* look = Look()) look->ShowAnim("show");
}

// Only asks for closing: the decision falls in CloseCheck after kCloseDelay. Without a value the
// hover state stays as it was.
void int_inventory::Hide(std::optional<bool> pointer_over) {
  if (pointer_over) is_mouse_over_inventory = *pointer_over;
  O(kMoveTimer).OnEnd(Safe([this] { CloseCheck(); }));
  O(kMoveTimer).TimerStart(kCloseDelay);
}

void int_inventory::CloseCheck() {
  if (!is_inventory_opened || is_opened_for_taskheader || is_mouse_over_inventory) return;
  if (count_fly_animation_playing > 0 || !is_autohide || m_dragging_object) return;
  is_inventory_opened = false;
  if (InventoryLook* look = Look()) look->HideAnim("hide");
}

void int_inventory::SetAutohide(bool on, bool force) {
  is_autohide = on;
  // Switching auto-hide on leaves an open bar open until the next Hide; switching it off opens the
  // bar only when forced.
  if (on || !force) return;
  is_inventory_opened = true;
  if (InventoryLook* look = Look()) look->ForceShow();
}

void int_inventory::ShowForTaskHeader() {
  // Dropping the opposite record makes a late end of the hide slide return early in EventAnimEnd
  // instead of marking the bar closed again.
  event_anim_end.erase("taskheader_hide");
  event_anim_end["taskheader_show"] = rt::Value::object();
  if (InventoryLook* look = Look()) look->TaskHeaderShowAnim("taskheader_show");
  is_opened_for_taskheader = true;
  is_inventory_opened = true;
}

void int_inventory::HideForTaskHeader() {
  event_anim_end.erase("taskheader_show");
  event_anim_end["taskheader_hide"] = rt::Value::object();
  if (InventoryLook* look = Look()) look->TaskHeaderHideAnim("taskheader_hide");
  is_opened_for_taskheader = false;
  is_inventory_opened = false;
}

void int_inventory::Switch() {
  if (auto* header = Mod<int_taskheader>(int_taskheader::kRoot)) header->MouseDown("inventory");
}

// --------------------------------------------------------------------------------- animation ends

void int_inventory::EventAnimEnd(const std::string& event_id) {
  // Placed before the branches so that ends with no branch of their own, such as the hover
  // scaling, also give the input back.
  if (block_input_inventory) {
    O(kActiveTimer).OnEnd(Safe([this] { Hide(false); }));
    O(kActiveTimer).TimerStart(kActiveTime);
    O(kBack).SetInput(true);
    block_input_inventory = false;
  }
  if (StartsWith(event_id, kFlyPrefix)) {
    ArrivalIn(event_id);
  } else if (StartsWith(event_id, kMovePrefix)) {
    // The first hub to arrive unlocks the arrows; the others are not waited for.
    is_objects_moving = false;
  } else if (StartsWith(event_id, kDropPrefix)) {
    ArrivalBack(event_id.substr(std::string(kDropPrefix).size()));
  } else if (event_id == "item_drag") {
    auto it = event_anim_end.find(event_id);
    // ItemDrop erases this record, so a drop made before the holder reached the pointer is not
    // turned back into a drag.
    if (it == event_anim_end.end()) return;
    const std::string item = rt::Str(it->second["item"]);
    event_anim_end.erase(it);
    if (IndexOf(item) < 0) return;
    m_dragging_object = item;
    O(item).SetInput(true);
  } else if (event_id == "taskheader_hide") {
    if (!event_anim_end.erase(event_id)) return;
    is_opened_for_taskheader = false;
    is_inventory_opened = false;
  } else if (event_id == "taskheader_show") {
    event_anim_end.erase(event_id);
  }
}

// ------------------------------------------------------------------------------------ flights

void int_inventory::StdItemFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                                        int first_copy) {
  FlyItemIn(R(), obj, target, std::move(on_arrive), first_copy != 0);
}

void int_inventory::StdItemDragAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive) {
  (void)target;  // the holder leaves its sub-holder for the pointer
  FlyItemToPointer(R(), obj, std::move(on_arrive));
}

void int_inventory::StdItemDropAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                                         double end_scale) {
  FlyItemBack(R(), obj, target, std::move(on_arrive), end_scale);
}

// ---------------------------------------------------------------------------- dragging, hovering

void int_inventory::ItemDragStart(const std::string& item, const rt::Pointer& p) {
  // Complex items open on a click and are not dragged.
  const rt::Value drag = O(item).Data("drag");
  // Only an explicit false stops the drag; a missing or non-boolean value lets it go on.
  if (drag.is_boolean() && !drag.get<bool>()) return;
  SetCursor(cursor::CURSOR_NULL);
  event_anim_end["item_drag"] = {{"item", item}};
  if (InventoryLook* look = Look()) look->ItemDragAnim(Holder(item), SubHolder(item), "item_drag");
  m_dragging_object = item;
  O(item).SetInput(false);
  m_objects_params.Run(item, rt::InputEvent::DragStart, p);
}

void int_inventory::ItemDrop(const std::string& item, const rt::Pointer& p) {
  // The item is still flying back from its last drop; going on would count a second flight for it.
  if (R().scene().Exists(item) && rt::Num(O(item).Data("stop_dragging")) == 1) return;
  const std::string holder = Holder(item);
  R().clock().StopFlight(holder);
  event_anim_end.erase("item_drag");
  O(item).SetInput(false);
  // Runs while m_dragging_object is still set, so that DeleteObject, if the handler calls it,
  // recognises the drag and ends it.
  m_objects_params.Run(item, rt::InputEvent::Drop, p);
  const std::optional<std::string> dragged = m_dragging_object;
  m_dragging_object.reset();
  SetCursor(cursor::CURSOR_DEFAULT);
  // Taken out of the bar by its use: nothing flies back.
  if (IndexOf(item) < 0 || !R().scene().Exists(item)) return;
  if (!dragged) {
    // An item that is not dragged (a complex item) still went along with the pointer: it sits in
    // its holder again, taking input.
    O(item).SetPos(0, 0).SetInput(true);
    return;
  }
  // Stays 1 until ArrivalBack, or until DeleteObject parks the sprite.
  O(item).SetData("stop_dragging", 1);
  ++count_fly_animation_playing;
  const std::string event_id = kDropPrefix + item;
  event_anim_end[event_id] = {{"item", item}};
  if (InventoryLook* look = Look()) look->ItemDropAnim(holder, SubHolder(item), event_id);
}

void int_inventory::ArrivalBack(const std::string& item) {
  // Returns when the record is gone, as after EndFlightsOf, which has already given the flight
  // back.
  if (!event_anim_end.erase(kDropPrefix + item)) return;
  if (R().scene().Exists(item)) {
    // The drop left the sprite where the pointer let it go; it sits in its holder again.
    O(item).SetInput(true).SetPos(0, 0).SetData("stop_dragging", 0);
  }
  FlightDone();
  Hide(false);
}

void int_inventory::ItemEnter(const std::string& item, const rt::Pointer& p) {
  if (InventoryLook* look = Look()) look->ItemMouseEnterAnim(Holder(item), "item_menter");
  Show(true);
  m_objects_params.Run(item, rt::InputEvent::Enter, p);
}

// Leaves the hover state alone, as the pointer may still be over the bar; the active timer's
// Hide(false) clears it later.
void int_inventory::ItemLeave(const std::string& item, const rt::Pointer& p) {
  if (InventoryLook* look = Look()) look->ItemMouseLeaveAnim(Holder(item), "item_mleave");
  m_objects_params.Run(item, rt::InputEvent::Leave, p);
}

// ------------------------------------------------------------------------------ the looks' share

int_inventory* InventoryLook::Bar() const { return Mod<int_inventory>(int_inventory::kRoot); }

// The bar is looked up when the animation ends, not when it starts, so an end that comes after the
// bar is gone does nothing.
rt::Callback InventoryLook::EndOf(const std::string& event_id) {
  return Safe([this, event_id] {
    if (int_inventory* bar = Bar()) bar->EventAnimEnd(event_id);
  });
}

rt::Callback InventoryLook::TaskHeaderHideEnd(const std::string& event_id) {
  return Safe([this, event_id] {
    if (int_inventory* bar = Bar()) {
      bar->EventAnimEnd(event_id);
      // EventAnimEnd has just erased the record for this id, so reusing it for ShowAnim does not
      // mark the bar closed a second time.
      if (!bar->GetAutohide()) ShowAnim(event_id);
    }
  });
}

void InventoryLook::ItemFlyAnim(const std::string& fly, const std::string& sub, int count,
                                const std::string& event_id) {
  if (int_inventory* bar = Bar()) bar->StdItemFlyAnimation(fly, sub, EndOf(event_id), count == 1 ? 1 : 0);
}

void InventoryLook::ItemDragAnim(const std::string& holder, const std::string& sub, const std::string& event_id) {
  if (int_inventory* bar = Bar()) bar->StdItemDragAnimation(holder, sub, EndOf(event_id));
}

void InventoryLook::ItemDropAnim(const std::string& holder, const std::string& sub, const std::string& event_id) {
  if (int_inventory* bar = Bar()) bar->StdItemDropAnimation(holder, sub, EndOf(event_id), ITEM_SCALE);
}

void InventoryLook::MoveHub(const std::string& hub, int move_type, double x, double y, bool with_y,
                            const std::string& event_id) {
  if (!R().scene().Exists(hub)) return;
  rt::Obj o = O(hub);
  const double t = ITEM_MOVE_ANIM_TIME;
  // Starts from the hub's present x, so a move that interrupts another goes on from there without
  // a jump.
  o.Animate(rt::Prop::X, {{0, 3, {o.X()}}, {t, 3, {x}}}, EndOf(event_id));
  if (with_y) o.Animate(rt::Prop::Y, {{0, 3, {o.Y()}}, {t, 3, {y}}}, EndOf(event_id));
  if (move_type == 0) return;
  // Scale and alpha share one target: 0 when leaving the window, 1 when entering it.
  const double to = move_type == 1 ? 0 : 1;
  const int kind = move_type == 1 ? 2 : 1;
  const rt::Vec2 s = o.Scale();
  o.Animate(rt::Prop::Scale, {{0, kind, {s.x, s.y}}, {t, kind, {to, to}}});
  o.Animate(rt::Prop::Alpha, {{0, kind, {o.Alpha()}}, {t, kind, {to}}});
}

void InventoryLook::ItemMouseEnterAnim(const std::string& holder, const std::string& event_id) {
  if (!R().scene().Exists(holder)) return;
  // Starting from the present scale lets a quick enter and leave reverse smoothly, by default
  // between 0.7 and 0.8.
  const rt::Vec2 s = O(holder).Scale();
  O(holder).Animate(rt::Prop::Scale,
                    {{0, 3, {s.x, s.y}}, {ITEM_MOUSE_OVER_ANIM_TIME, 3, {ITEM_SCALE_FOCUS, ITEM_SCALE_FOCUS}}},
                    EndOf(event_id));
}

void InventoryLook::ItemMouseLeaveAnim(const std::string& holder, const std::string& event_id) {
  if (!R().scene().Exists(holder)) return;
  const rt::Vec2 s = O(holder).Scale();
  O(holder).Animate(rt::Prop::Scale, {{0, 3, {s.x, s.y}}, {ITEM_MOUSE_OVER_ANIM_TIME, 3, {ITEM_SCALE, ITEM_SCALE}}},
                    EndOf(event_id));
}

}  // namespace game
