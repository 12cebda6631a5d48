/*
 * Keeps the handlers of items held by a panel, keyed by item name, and starts item flights on the
 * runtime clock. Slot k of a stored set belongs to kEvents[k] when it is taken, bound and run
 * alike. Take must come before the panel binds its own handlers, otherwise the copy would hold the
 * panel's.
 */
#include "game/shared/interface/item_handlers.h"

namespace game {

void OwnItemHandlers::Take(const rt::Scene& scene, const std::string& item) {
  Handlers own;
  for (size_t k = 0; k < kEvents.size(); ++k)
    if (const rt::BoundHandler* h = scene.GetHandler(item, kEvents[k])) own[k] = *h;
  // A second Take replaces the stored set, so it must not come while the panel's handlers are
  // bound.
  own_[item] = own;
}

void OwnItemHandlers::Bind(rt::Scene& scene, const std::string& item, const Handlers& own) {
  for (size_t k = 0; k < kEvents.size(); ++k) {
    if (own[k]) scene.SetHandler(item, kEvents[k], own[k]);
    else scene.ClearHandler(item, kEvents[k]);
  }
}

void OwnItemHandlers::GiveBack(rt::Scene& scene, const std::string& item) {
  auto it = own_.find(item);
  if (it == own_.end()) return;
  // An item already gone from the scene gets nothing bound, but its entry is still dropped.
  if (scene.Exists(item)) Bind(scene, item, it->second);
  own_.erase(it);
}

void OwnItemHandlers::GiveBackAll(rt::Scene& scene) {
  for (const auto& [item, own] : own_)
    if (scene.Exists(item)) Bind(scene, item, own);
  own_.clear();
}

void OwnItemHandlers::Run(const std::string& item, rt::InputEvent e, const rt::Pointer& p) const {
  auto it = own_.find(item);
  if (it == own_.end()) return;
  for (size_t k = 0; k < kEvents.size(); ++k) {
    // An empty slot means the item had no handler for the event, and nothing runs.
    if (kEvents[k] != e || !it->second[k]) continue;
    rt::Handler fn = it->second[k].fn;  // the handler may take the item off the panel
    fn(p);
    return;
  }
}

void FlyItemIn(rt::Runtime& r, const std::string& obj, const std::string& target, rt::Callback on_arrive, bool show) {
  rt::FlightOptions opts;
  opts.show = show;
  r.clock().Fly(rt::FlightKind::SceneToInventory, obj, target, opts, std::move(on_arrive));
}

void FlyItemToPointer(rt::Runtime& r, const std::string& obj, rt::Callback on_arrive) {
  r.clock().Fly(rt::FlightKind::InventoryToPointer, obj, "", {}, std::move(on_arrive));
}

void FlyItemBack(rt::Runtime& r, const std::string& obj, const std::string& target, rt::Callback on_arrive,
                 double end_scale) {
  rt::FlightOptions opts;
  opts.end_scale = end_scale;
  r.clock().Fly(rt::FlightKind::PointerToInventory, obj, target, opts, std::move(on_arrive));
}

}  // namespace game
