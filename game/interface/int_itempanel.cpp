/*
 * Runs the item panel as a list of entries seen through a sliding window. Show returns any earlier
 * list to the scene, puts the panel's handlers on the new items, builds a holder tree for each and
 * lets Layout place them; arrows and removals change the window start or the list and call Layout
 * again. Animations are tied to the state by event_anim_end: an id is entered before its animation
 * starts, and EventAnimEnd acts only on ids still entered, so erasing an id cancels its end. Hide
 * drops the list at once, but the items stay in their holders until the "hide" end calls
 * ReturnItems, which works from ho_items.
 */
#include "game/interface/int_itempanel.h"

#include <algorithm>

#include "game/interface/int_itempanel_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kShort = "itempanel";
constexpr const char* kMovePrefix = "item_move_";
constexpr const char* kDropPrefix = "item_drop_";
constexpr int kKeySpace = 32;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The scene the room manager shows, without its prefix.
std::string ShownScene(rt::Runtime& r) { return common::GetObjectName(GetCurrentRoom(r)).value_or(""); }
}  // namespace

// A name that yields no object name is used whole, so the holder names built from it are never
// left without an item part.
std::string int_itempanel::Short(const std::string& item) { return interface::GetObjectName(item).value_or(item); }

int_itempanel_impl* int_itempanel::Look() const { return Mod<int_itempanel_impl>(int_itempanel_impl::kLook); }

void int_itempanel::SetCursor(int id) { R().input().SetCursor(id); }

void int_itempanel::SetInventoryRowInput(bool on) {
  // In this variant both calls of a drag, off at the start and on at the drop, do nothing.
  if (variant_.keeps_inventory_row) return;
  if (R().scene().Exists(kInventoryRow)) O(kInventoryRow).SetInput(on);
}

// ------------------------------------------------------------------------------------ lifecycle

void int_itempanel::Init(double pos_z) {
  // Loaded first, since Look() finds the look by its module name and the calls below and later
  // rely on it being there.
  if (interface* ui = Ui()) ui->LoadImplementation(kShort);
  // The look has seven places and the game half opens the scene objects of the first seven
  // items, so the window keeps seven places whatever number of inventory slots is configured.
  count_visible_objects = kPlaces;
  m_left_object_index = 0;
  m_objects.reset();
  m_objects_params.clear();
  m_dragging_object.reset();
  event_anim_end.clear();
  // With this set, a Hide before the first Show returns at once.
  already_hide = true;
  first_move = false;
  ho_items = rt::Value::array();
  items_hub.clear();

  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  SubscribeScreenChange(kShort);
  Subscribe(rt::msg::kCheatKey, [this](const std::string&, const rt::Value& p) {
    // The space key sends the same event as a finished list, whatever is still on the panel.
    if (rt::ReadInt(rt::At(p, "key")) == kKeySpace) R().bus().Send(ev::Event_DialogHo_Show, rt::Value::object());
  });
}

void int_itempanel::Destroy() { UnsubscribeAll(); }

// ------------------------------------------------------------------------------------ the window

int int_itempanel::IndexOf(const std::string& item) const {
  // Gives -1 both when there is no list and when the item is not on it, so callers need no
  // separate test for a hidden panel. An item listed twice is found at its first entry.
  if (!m_objects) return -1;
  for (size_t i = 0; i < m_objects->size(); ++i)
    if ((*m_objects)[i].name == item) return static_cast<int>(i);
  return -1;
}

int int_itempanel::Place(int index) const {
  // Maps a list index to a place in the window. With the window starting at 2, index 1 gives -1,
  // index 2 gives 0, index 8 gives 6, and index 9 and all later ones share the parking place 7.
  if (index < m_left_object_index) return -1;
  if (index - m_left_object_index < count_visible_objects) return index - m_left_object_index;
  return count_visible_objects;
}

double int_itempanel::PlaceY(int place) const {
  // The flat row also parks at 0, so its moves never change y.
  if (variant_.flat) return 0;
  if (place < 0 || place >= count_visible_objects) return kParkingY;
  return int_itempanel_impl::PlaceY(place);
}

std::vector<std::string> int_itempanel::Items() const {
  std::vector<std::string> out;
  if (m_objects)
    for (const Entry& e : *m_objects) out.push_back(e.name);
  return out;
}

std::optional<int> int_itempanel::PlaceOf(const std::string& item) const {
  const int i = IndexOf(item);
  if (i < 0) return std::nullopt;
  return Place(i);
}

void int_itempanel::Layout() {
  if (!m_objects || m_objects->empty()) return;
  int_itempanel_impl* look = Look();
  // Both arrows go off first and come on again only if the loop finds an item parked on their
  // side. With 9 items and the window at 1, item 0 parks left and item 8 parks right, so both are
  // on; with 7 items or fewer and the window at 0, both stay off.
  O(kArrowLeft).SetInput(false);
  O(kArrowRight).SetInput(false);
  if (look) {
    look->ArrowSetVisible("left", false);
    look->ArrowSetVisible("right", false);
  }
  const double step = int_itempanel_impl::ITEM_POSITION_OFFSET;
  const int m = count_visible_objects;
  for (size_t i = 0; i < m_objects->size(); ++i) {
    const std::string& name = (*m_objects)[i].name;
    const std::string hub = Hub(name);
    const int now = Place(static_cast<int>(i));
    // The old place is read back from where the hub stands now, so it can be a fraction while a
    // move is running: halfway to the left parking place it is -0.5. A missing hub counts as
    // already in place.
    const double old = R().scene().Exists(hub) ? O(hub).X() / step : now;
    const double x = step * now, y = PlaceY(now);
    if (now == -1 || now == m) {
      const char* side = now == -1 ? "left" : "right";
      O(now == -1 ? kArrowLeft : kArrowRight).SetInput(true);
      if (look) look->ArrowSetVisible(side, true);
    }
    if (!look) continue;
    // Right after Show the hubs are set without an animation, as there is no earlier position
    // worth moving from.
    if (first_move) {
      look->ItemSet(hub, x, now >= 0 && now < m);
      continue;
    }
    int type = 0;
    // Type 1 is an item leaving the window, which shrinks and fades out; type 2 is one coming in
    // from a parking place, which grows and fades in. Type 0 only moves. An item going from place
    // 0 to -1 gets 1, one going from 7 to 6 gets 2.
    if ((old > -1 && now == -1) || (old < m && now == m)) type = 1;
    else if ((old == -1 && now > -1) || (old == m && now < m)) type = 2;
    const std::string event_id = kMovePrefix + name;
    // Entered before the move starts. The look reports this id for x and again for y; the first
    // report removes the entry and the second finds nothing.
    event_anim_end[event_id] = rt::Value::object();
    look->ItemMoveAnim(hub, type, x, y, event_id);
  }
  first_move = false;
}

void int_itempanel::ArrowClick(const std::string& arrow) {
  if (!m_objects) return;
  const int n = static_cast<int>(m_objects->size());
  // The window moves one item per click and stops at the ends: with 9 items the start runs from 0
  // to 2, since at 2 the sum 2 + 7 reaches 9.
  if (arrow == "left" && m_left_object_index > 0) {
    --m_left_object_index;
  } else if (arrow == "right" && m_left_object_index + count_visible_objects < n) {
    ++m_left_object_index;
  } else {
    return;
  }
  Layout();
}

// ------------------------------------------------------------------------------ showing, hiding

void int_itempanel::Show(const rt::Value& records, bool changetask) {
  // A list still on the panel, or one whose hiding has not ended, goes back to the scene first,
  // so that no holder is made twice and no item is left inside a holder that goes.
  if (m_objects) {
    GiveBackHandlers();
    EndDrag();
  }
  // ReturnItems needs the old ho_items and items_hub, so it has to run before both are replaced
  // below. Taking out "hide" also keeps a late end of that animation from switching off the panel
  // that is being shown.
  if (m_objects || event_anim_end.erase("hide")) ReturnItems();
  event_anim_end.erase("show");

  m_objects.emplace();
  m_objects_params.clear();
  rt::Scene& scene = R().scene();
  // Anything but an array counts as an empty list; the panel still opens, with no items.
  const rt::Value list = records.is_array() ? records : rt::Value::array();
  for (const rt::Value& rec : list) {
    const std::string item = rt::Str(rt::At(rec, "name"));
    // Entered even if the scene has no such object, so that list indexes agree with the record
    // indexes BuildHolders uses for its places.
    m_objects->push_back({item, rt::At(rec, "hint")});
    if (item.empty() || !scene.Exists(item)) continue;
    // Comes before the panel's handlers are set, because the item's own handlers are to be kept
    // here; Run calls them later from within the panel's, and GiveBackAll hands them back.
    m_objects_params.Take(scene, item);
    O(item).SetData("drag", true);
    if (variant_.items_take_input) O(item).SetInput(true);
    O(item).SetHandler(rt::InputEvent::DragStart,
                       SafeHandler([this, item](const rt::Pointer& p) { ItemDragStart(item, p); }));
    O(item).SetHandler(rt::InputEvent::Drop, SafeHandler([this, item](const rt::Pointer& p) { ItemDrop(item, p); }));
    O(item).SetHandler(rt::InputEvent::Enter, SafeHandler([this, item](const rt::Pointer& p) { ItemEnter(item, p); }));
    O(item).SetHandler(rt::InputEvent::Leave, SafeHandler([this, item](const rt::Pointer& p) { ItemLeave(item, p); }));
  }

  m_left_object_index = 0;
  // The holder of the shown scene's items: a scene named attic gives obj_attic_items. ReturnItems
  // puts the remaining items back under it.
  items_hub = "obj_" + ShownScene(R()) + "_items";
  if (scene.Exists(items_hub) && scene.Exists(kInterfaceHub)) O(items_hub).Attach(kInterfaceHub);

  already_hide = false;
  // Has to be set before the Layout call at the end, which then places the new hubs at once and
  // clears it.
  first_move = true;
  O(kRoot).SetActive(true).SetVisible(true);
  ho_items = list;
  BuildHolders(list);

  if (!changetask || variant_.always_show_anim) {
    event_anim_end["show"] = rt::Value::object();
    if (int_itempanel_impl* look = Look()) look->ShowAnim("show");
  }
  Layout();
}

void int_itempanel::BuildHolders(const rt::Value& records) {
  rt::Scene& scene = R().scene();
  const double step = int_itempanel_impl::ITEM_POSITION_OFFSET;
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string item = rt::Str(rt::At(records[i], "name"));
    if (item.empty()) continue;
    const std::string hub = Hub(item), sub = SubHolder(item), frame = Frame(item), back = Back(item);
    // Left over from a list that was never handed back (an item listed twice).
    if (scene.Exists(hub)) continue;
    // Each item gets a chain: the hub in the row moves between places, the inner holder stays in
    // the hub, and the frame in it carries the item and flies with it. The back picture lies
    // beside the frame in the inner holder, so it stays behind when the frame leaves.
    scene.Create(hub, kRow);
    const int place = static_cast<int>(i);
    O(hub).SetPos(step * place, place < count_visible_objects ? PlaceY(place) : 0);
    scene.Create(sub, hub);
    scene.Create(frame, sub);
    O(frame).SetZ(kItemZ).SetScale(int_itempanel_impl::ITEM_SCALE, int_itempanel_impl::ITEM_SCALE);
    if (scene.Exists(item)) {
      const rt::Vec2 size = scene.DrawnSize(item);
      // The input area is centred on the frame's origin: a drawn size of 80 by 60 gives a
      // rectangle from -40, -30 with that width and height.
      O(frame).SetInputRect({-size.x / 2, -size.y / 2, size.x, size.y});
      O(item).SetPos(0, 0).Attach(frame);
    }
    scene.Create(back, sub, rt::Kind::Sprite);
    O(back).SetPicture(kBackPicture).SetInput(false).SetZ(0).SetData("blend_mode", 2);
  }
}

void int_itempanel::GiveBackHandlers() { m_objects_params.GiveBackAll(R().scene()); }

void int_itempanel::EndDrag() {
  // Without a drag nothing is touched, so Show, Hide and DeleteObject may call this freely. It
  // stops the frame's flight and forgets its end, so that "item_drag" cannot mark the item as
  // dragged again afterwards.
  if (!m_dragging_object) return;
  R().clock().StopFlight(Frame(*m_dragging_object));
  m_dragging_object.reset();
  event_anim_end.erase("item_drag");
  SetInventoryRowInput(true);
  SetCursor(cursor::CURSOR_DEFAULT);
}

void int_itempanel::Hide() {
  // Makes a second Hide harmless: the handlers go back once and one "hide" animation is started.
  if (already_hide) return;
  already_hide = true;
  GiveBackHandlers();
  // Hidden during a drag: the pointer and the inventory bar get their input back.
  EndDrag();
  m_objects.reset();
  m_left_object_index = 0;
  // Ends still to come find no list: an item flying back from a drop takes input now.
  for (auto it = event_anim_end.begin(); it != event_anim_end.end();) {
    if (it->first == "hide") {
      ++it;
      continue;
    }
    // Only drop and drag entries carry an item; the others give an empty name, which the prefix
    // test keeps from being used.
    const std::string item = rt::Str(rt::At(it->second, "item"));
    if (StartsWith(it->first, kDropPrefix) && R().scene().Exists(item)) O(item).SetInput(true);
    // erase returns the next entry, which keeps the walk over the map valid.
    it = event_anim_end.erase(it);
  }
  O(kRoot).SetInput(false);
  // Without a look there is no animation to wait for, so the end runs here and the items still go
  // back to the scene.
  event_anim_end["hide"] = rt::Value::object();
  if (int_itempanel_impl* look = Look()) look->HideAnim("hide");
  else EventAnimEnd("hide");
}

void int_itempanel::ReturnItems() {
  rt::Scene& scene = R().scene();
  if (!ho_items.is_array()) return;
  // Goes by ho_items because Hide has already dropped m_objects. Items deleted in the meantime are
  // no longer in the scene and are passed over.
  for (const rt::Value& rec : ho_items) {
    const std::string item = rt::Str(rt::At(rec, "name"));
    if (item.empty()) continue;
    // Only an item still inside its own hub is moved; one that has been attached elsewhere stays
    // there. The move has to come before the hub is deleted.
    if (scene.Exists(item) && scene.IsDescendant(item, Hub(item))) {
      if (scene.Exists(items_hub)) O(item).Attach(items_hub);
      else O(item).Detach();
    }
    scene.Delete(Hub(item));
  }
}

// ------------------------------------------------------------------------------------ removing

void int_itempanel::DeleteObject(const std::string& item_name) {
  const int i = IndexOf(item_name);
  if (already_hide || i < 0) return;
  const std::string frame = Frame(item_name);
  // Deleted while dragged, as its own drop handler may do: the cursor and the inventory row are
  // restored before the frame goes.
  if (m_dragging_object == item_name) EndDrag();
  if (R().scene().Exists(item_name)) O(item_name).Detach();

  const int n = m_left_object_index;
  const bool inside = i >= n && i < n + count_visible_objects;
  // Keeps the window filled. With 9 items and the start at 2, deleting index 4 moves the start to
  // 1, so an item comes in from the left and the right end stays full; deleting index 0 also gives
  // 1, and the visible items keep their places. With the start at 0 the later items move up
  // instead.
  if (i < n || (inside && n > 0)) --m_left_object_index;

  m_objects->erase(m_objects->begin() + i);
  m_objects_params.Forget(item_name);
  // Ends of this item's running animations are forgotten along with it.
  event_anim_end.erase(kDropPrefix + item_name);
  event_anim_end.erase(kMovePrefix + item_name);
  // Runs after the entry is gone, so the remaining items close the gap while the removed item's
  // hub is not moved.
  Layout();

  R().clock().StopFlight(frame);
  // The item was detached above, so deleting the hub would not reach it; it is deleted by its own
  // name.
  R().scene().Delete(item_name);
  R().scene().Delete(Hub(item_name));
}

// ---------------------------------------------------------------------------------- the scene

void int_itempanel::TryCompleteHo() {
  // A hidden panel has no list at all, which is not the same as an empty one, so it never reports
  // the scene as finished.
  if (m_objects && m_objects->empty()) R().bus().Send(ev::Event_DialogHo_Show, rt::Value::object());
}

void int_itempanel::ShowHoHint() {
  if (already_hide || !m_objects) return;
  rt::Scene& scene = R().scene();
  const std::string ho = ShownScene(R());
  const rt::Value* rec =
      Common() ? Common()->ElementRecord(prg().current.value_or(rt::Str(rt::At(State(), "currentprogress"), "std")),
                                         "win_" + ho)
               : nullptr;
  const rt::Value& parts = rec ? rt::At(*rec, "item_parts") : rt::Null();
  const auto* scene_module = dynamic_cast<const ho_scene*>(R().modules().Get("ho_" + ho));
  const bool use_items = scene_module && scene_module->use_ho_items;

  const int n = static_cast<int>(m_objects->size());
  std::vector<int> candidates;
  if (parts.is_array() && !variant_.plain_hint) {
    for (int i = 0; i < n && i < static_cast<int>(parts.size()); ++i) {
      const rt::Value& pair = parts[static_cast<size_t>(i)];
      if (!pair.is_array() || pair.size() < 2) continue;
      // A pair holds the parts found and the parts needed: [1, 3] makes the item a candidate, [3,
      // 3] does not. These candidates come from the whole list, not just from the window.
      if (rt::Num(pair[0]) < rt::Num(pair[1])) candidates.push_back(i);
    }
  } else {
    const int last = std::min(count_visible_objects, n - m_left_object_index);
    for (int pos = m_left_object_index + 1; pos <= last; ++pos) {
      const rt::Value& hint = (*m_objects)[static_cast<size_t>(pos - 1)].hint;
      if (use_items && hint.is_string() && !variant_.plain_hint) {
        const std::string obj = hint.get<std::string>();
        // For scenes whose items are used, a hint whose scene object is gone or takes no input is
        // no help, so the item is passed over.
        if (!scene.Exists(obj) || !O(obj).Input()) continue;
      }
      candidates.push_back(pos - 1);
    }
  }
  if (candidates.empty()) {
    if (!variant_.plain_hint) R().bus().Send(ev::Event_HoHint_NoObjects, rt::Value::object());
    return;
  }
  const Entry& pick = (*m_objects)[static_cast<size_t>(
      candidates[static_cast<size_t>(R().random().Int(0, static_cast<int>(candidates.size()) - 1))])];
  auto target = [&](const std::string& obj) {
    // An object that is not in the scene is still sent as a target, with the position 0, 0.
    const rt::Vec2 at = scene.Exists(obj) ? scene.WorldPos(obj) : rt::Vec2{0, 0};
    return rt::Value{{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", obj}};
  };
  rt::Value hint = rt::Value::array();
  if (variant_.plain_hint) {
    // Always the panel item and then its scene object.
    hint.push_back(target(pick.name));
    if (pick.hint.is_string()) hint.push_back(target(pick.hint.get<std::string>()));
  } else if (pick.hint.is_string()) {
    hint.push_back(target(pick.name));
    hint.push_back(target(pick.hint.get<std::string>()));
  } else if (pick.hint.is_array()) {
    for (const rt::Value& group : pick.hint) {
      // Of each group only the first name is tried, and the first one that exists becomes the
      // single target. For [["a", "b"], ["c"]] without a in the scene, the hint points at c and
      // never at b.
      if (!group.is_array() || group.empty() || !group[0].is_string()) continue;
      const std::string first = group[0].get<std::string>();
      if (!scene.Exists(first)) continue;
      hint.push_back(target(first));
      break;
    }
  }
  R().bus().Send(Command_Effect_ShowHoHint, {{"hint", hint}});
}

// --------------------------------------------------------------------------------- animation ends

void int_itempanel::EventAnimEnd(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  // An end whose entry is gone was cancelled or has been handled already, and is ignored.
  if (it == event_anim_end.end()) return;
  // Copied because the entry is erased before the work starts; the branches below may then change
  // the map.
  const rt::Value params = it->second;
  event_anim_end.erase(it);
  if (event_id == "show") {
    if (!already_hide) O(kRoot).SetInput(true);
  } else if (event_id == "hide") {
    O(kRoot).SetActive(false).SetVisible(false);
    ReturnItems();
  } else if (event_id == "item_drag") {
    const std::string item = rt::Str(rt::At(params, "item"));
    // The item may have left the list while its frame was flying to the pointer.
    if (IndexOf(item) < 0 || !R().scene().Exists(item)) return;
    m_dragging_object = item;
    O(item).SetInput(true);
  } else if (StartsWith(event_id, kDropPrefix)) {
    const std::string item = event_id.substr(std::string(kDropPrefix).size());
    // The drop left the item where the pointer let it go; it sits in its frame again.
    if (IndexOf(item) >= 0 && R().scene().Exists(item)) O(item).SetInput(true).SetPos(0, 0);
  }
}

// ------------------------------------------------------------------------------------ flights

void int_itempanel::StdItemFlyAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                                        int first_item) {
  FlyItemIn(R(), obj, target, std::move(on_arrive), first_item != 0);
}

void int_itempanel::StdItemDragAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive) {
  (void)target;  // the frame leaves its inner holder for the pointer
  FlyItemToPointer(R(), obj, std::move(on_arrive));
}

void int_itempanel::StdItemDropAnimation(const std::string& obj, const std::string& target, rt::Callback on_arrive,
                                         double scale_end) {
  FlyItemBack(R(), obj, target, std::move(on_arrive), scale_end);
}

// ---------------------------------------------------------------------------- dragging, hovering

void int_itempanel::ItemDragStart(const std::string& item, const rt::Pointer& p) {
  if (IndexOf(item) < 0) return;
  SetInventoryRowInput(false);
  m_dragging_object = item;
  // No input while the frame flies to the pointer; the "item_drag" end turns it on again so that
  // the item can be dropped.
  O(item).SetInput(false);
  SetCursor(cursor::CURSOR_NULL);
  event_anim_end["item_drag"] = {{"item", item}};
  if (int_itempanel_impl* look = Look()) look->ItemDragAnim(Frame(item), SubHolder(item), "item_drag");
  SetCursor(cursor::CURSOR_NULL);
  // The item's own handler runs last, when the drag is fully set up, so it may call back into the
  // panel.
  m_objects_params.Run(item, rt::InputEvent::DragStart, p);
}

void int_itempanel::ItemDrop(const std::string& item, const rt::Pointer& p) {
  if (IndexOf(item) < 0) return;
  SetInventoryRowInput(true);
  // A drop can come before the frame has reached the pointer; that flight and its end are
  // cancelled before the item's handler runs.
  R().clock().StopFlight(Frame(item));
  event_anim_end.erase("item_drag");
  O(item).SetInput(false);
  // m_dragging_object is still set here, so a DeleteObject from within the handler also ends the
  // drag.
  m_objects_params.Run(item, rt::InputEvent::Drop, p);
  // Taken off the panel by its use: nothing flies back.
  if (IndexOf(item) >= 0 && R().scene().Exists(item)) {
    SetCursor(cursor::CURSOR_DEFAULT);
    const std::string event_id = kDropPrefix + item;
    event_anim_end[event_id] = {{"item", item}};
    if (int_itempanel_impl* look = Look()) look->ItemDropAnim(Frame(item), SubHolder(item), event_id);
    else EventAnimEnd(event_id);
  }
  m_dragging_object.reset();
  SetCursor(cursor::CURSOR_DEFAULT);
}

void int_itempanel::ItemEnter(const std::string& item, const rt::Pointer& p) {
  // The hover ids are never entered in event_anim_end, so their ends are ignored.
  if (int_itempanel_impl* look = Look()) look->ItemMouseEnterAnim(Frame(item), "item_menter");
  m_objects_params.Run(item, rt::InputEvent::Enter, p);
}

void int_itempanel::ItemLeave(const std::string& item, const rt::Pointer& p) {
  if (int_itempanel_impl* look = Look()) look->ItemMouseLeaveAnim(Frame(item), "item_mleave");
  m_objects_params.Run(item, rt::InputEvent::Leave, p);
}

}  // namespace game

namespace game::framework {

void int_itempanel::Init(double pos_z) {
  // Has to run first, as it sets already_hide to true and would undo the line below.
  game::int_itempanel::Init(pos_z);
  // Not yet known as hidden: a hide before the first show still runs its animation.
  already_hide = false;
}

}  // namespace game::framework
