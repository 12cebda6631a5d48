#include "runtime/bus.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace rt {

namespace {

// A weak_ptr made from a real owner has a control block even once expired; an empty one has none.
bool HasOwner(const std::weak_ptr<void>& owner) {
  std::weak_ptr<void> none;
  return owner.owner_before(none) || none.owner_before(owner);
}

}  // namespace

uint64_t Bus::Subscribe(const std::string& msg, BusHandler fn, std::weak_ptr<void> owner) {
  uint64_t id = next_id_++;
  bool owned = HasOwner(owner);
  // Ids only grow, so each message's list stays sorted by id.
  subs_[msg].push_back(Sub{id, std::move(fn), std::move(owner), owned});
  msg_of_[id] = msg;
  return id;
}

void Bus::Unsubscribe(uint64_t id) {
  auto m = msg_of_.find(id);
  if (m == msg_of_.end()) return;
  auto list = subs_.find(m->second);
  if (list != subs_.end()) {
    auto& v = list->second;
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const Sub& s, uint64_t want) { return s.id < want; });
    if (it != v.end() && it->id == id) v.erase(it);
    if (v.empty()) subs_.erase(list);
  }
  msg_of_.erase(m);
}

bool Bus::IsSubscribed(uint64_t id) const {
  auto m = msg_of_.find(id);
  if (m == msg_of_.end()) return false;
  auto list = subs_.find(m->second);
  if (list == subs_.end()) return false;
  for (const Sub& s : list->second)
    if (s.id == id) return !(s.owned && s.owner.expired());
  return false;
}

size_t Bus::SubscriberCount(const std::string& msg) const {
  auto list = subs_.find(msg);
  if (list == subs_.end()) return 0;
  return static_cast<size_t>(std::count_if(list->second.begin(), list->second.end(),
                                           [](const Sub& s) { return !(s.owned && s.owner.expired()); }));
}

void Bus::Send(const std::string& message, const Value& params) {
  if (recording_) sent_.emplace_back(message, params);
  auto list = subs_.find(message);
  if (list == subs_.end()) return;

  std::vector<uint64_t> ids;
  ids.reserve(list->second.size());
  for (const Sub& s : list->second) ids.push_back(s.id);
  // A handler may send, subscribe or unsubscribe; the arguments may alias something it changes.
  const std::string msg = message;
  const Value args = params;

  for (uint64_t id : ids) {
    // Look the subscription up again each time: the list may have changed under us.
    auto cur = subs_.find(msg);
    if (cur == subs_.end()) return;
    auto& v = cur->second;
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const Sub& s, uint64_t want) { return s.id < want; });
    if (it == v.end() || it->id != id) continue;
    if (it->owned && it->owner.expired()) {
      Unsubscribe(id);
      continue;
    }
    BusHandler fn = it->fn;  // the subscription may be dropped while it runs
    if (!fn) continue;
    rt_.Call([&] { fn(msg, args); }, "bus " + msg);
  }
}

}  // namespace rt
