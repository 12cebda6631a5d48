/*
 * Runs keyframed animations and named delays on the platform clock while keeping its own copy of
 * each in two maps. Freeze takes them off the platform clock and notes the time run or the time
 * left; Thaw cuts the keys down with Rest and starts both kinds again. Entries carry a serial
 * number, so an end that belongs to a replaced entry finds a different serial and does nothing.
 */
#include "game/levels/level2/mg_ondoor/held_clock.h"

#include <algorithm>

namespace game {

// Builds the remaining keys with the current value as a new key at time 0. With keys at 0 s (value
// 0) and 10 s (value 100) and 4 s elapsed, if the easing gives 0.4 for 0.4, the result is 40 at 0
// s and 100 at 6 s.
std::vector<rt::Key> held_clock::Rest(const std::vector<rt::Key>& keys, double elapsed) {
  if (keys.empty()) return keys;
  if (elapsed <= keys.front().t) {
    std::vector<rt::Key> out = keys;
    for (rt::Key& k : out) k.t -= elapsed;
    return out;
  }
  if (elapsed >= keys.back().t) return {{0, keys.back().interp, keys.back().v}};
  // The two returns above leave elapsed strictly between the first and last key times, so there
  // are at least two keys and the search stops inside the list.
  size_t i = 1;
  while (keys[i].t < elapsed) ++i;
  const rt::Key &a = keys[i - 1], &b = keys[i];
  const double span = b.t - a.t;
  const double f = span > 0 ? rt::Ease(a.interp, (elapsed - a.t) / span) : 1;
  rt::Key now{0, a.interp, a.v};
  for (size_t n = 0; n < now.v.size() && n < b.v.size(); ++n) now.v[n] = a.v[n] + (b.v[n] - a.v[n]) * f;
  std::vector<rt::Key> out = {now};
  for (; i < keys.size(); ++i) out.push_back({keys[i].t - elapsed, keys[i].interp, keys[i].v});
  return out;
}

void held_clock::StartTrack(const TrackKey& key, Track& t) {
  t.start = Clock().LevelNow();
  const uint64_t serial = t.serial;
  Clock().Animate(key.first, static_cast<rt::Prop>(key.second), t.keys, owner_.Safe([this, key, serial] {
    auto it = tracks_.find(key);
    if (it == tracks_.end() || it->second.serial != serial) return;
    // The end is moved out and the entry erased before the call, because the end may animate the
    // same property again and that new entry must survive.
    std::function<void()> fn = std::move(it->second.on_end);
    tracks_.erase(it);
    if (fn) fn();
  }));
}

void held_clock::Animate(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys,
                         std::function<void()> on_end) {
  const TrackKey key{obj, static_cast<int>(prop)};
  if (!owner_.R().scene().Exists(obj)) {
    // A missing object's animation counts as played: what waits on its end still comes, in time.
    owner_.R().trace().Line("[ " + owner_.Name() + " ] no object '" + obj + "' to animate");
    const double time = keys.empty() ? 0 : keys.back().t;
    After("anim " + obj + " " + rt::PropName(prop), time, std::move(on_end));
    return;
  }
  Track& t = tracks_[key];
  t = Track{std::move(keys), 0, 0, next_serial_++, std::move(on_end)};
  if (frozen_) {
    // While frozen the track is only stored, with elapsed 0, and Thaw starts it from its first
    // key.
    Clock().Stop(obj, prop);
    return;
  }
  StartTrack(key, t);
}

void held_clock::Stop(const std::string& obj, rt::Prop prop) {
  tracks_.erase({obj, static_cast<int>(prop)});
  Clock().Stop(obj, prop);
}

void held_clock::StopAll(const std::string& obj) {
  for (auto it = tracks_.begin(); it != tracks_.end();) it = it->first.first == obj ? tracks_.erase(it) : ++it;
  Clock().StopAll(obj);
}

bool held_clock::Animating(const std::string& obj, rt::Prop prop) const {
  return tracks_.count({obj, static_cast<int>(prop)}) != 0;
}

void held_clock::StartDelay(const std::string& name, Delay& d, double seconds) {
  d.due = Clock().LevelNow() + seconds;
  const uint64_t serial = d.serial;
  d.id = Clock().After(seconds, owner_.Safe([this, name, serial] {
    auto it = delays_.find(name);
    if (it == delays_.end() || it->second.serial != serial) return;
    std::function<void()> fn = std::move(it->second.fn);
    delays_.erase(it);
    if (fn) fn();
  }));
}

void held_clock::After(const std::string& name, double seconds, std::function<void()> fn) {
  Cancel(name);
  Delay& d = delays_[name];
  d = Delay{0, std::max(0.0, seconds), 0, next_serial_++, std::move(fn)};
  if (!frozen_) StartDelay(name, d, d.left);
}

void held_clock::Cancel(const std::string& name) {
  auto it = delays_.find(name);
  if (it == delays_.end()) return;
  // An id of 0 means the platform holds no call for this delay, as after Freeze.
  if (it->second.id) Clock().Cancel(it->second.id);
  delays_.erase(it);
}

void held_clock::CancelAll(const std::string& prefix) {
  for (auto it = delays_.begin(); it != delays_.end();) {
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix; an empty prefix matches every name.
    if (it->first.rfind(prefix, 0) != 0) {
      ++it;
      continue;
    }
    if (it->second.id) Clock().Cancel(it->second.id);
    it = delays_.erase(it);
  }
}

void held_clock::Freeze() {
  if (frozen_) return;
  frozen_ = true;
  const double now = Clock().LevelNow();
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    const auto prop = static_cast<rt::Prop>(it->first.second);
    // One that ended without its end (its object gone) is forgotten.
    if (!Clock().IsAnimating(it->first.first, prop)) {
      it = tracks_.erase(it);
      continue;
    }
    it->second.elapsed = now - it->second.start;
    Clock().Stop(it->first.first, prop);
    ++it;
  }
  for (auto& [name, d] : delays_) {
    // A call due at 12.5 with the clock at 11 keeps 1.5 seconds; one already overdue keeps 0.
    d.left = std::max(0.0, d.due - now);
    Clock().Cancel(d.id);
    d.id = 0;
  }
}

void held_clock::Thaw() {
  if (!frozen_) return;
  frozen_ = false;
  for (auto& [key, t] : tracks_) {
    // The shortened keys replace the old ones and StartTrack sets a new start, so elapsed must go
    // back to 0; a second freeze then counts only the time since this thaw.
    t.keys = Rest(t.keys, t.elapsed);
    t.elapsed = 0;
    StartTrack(key, t);
  }
  for (auto& [name, d] : delays_) StartDelay(name, d, d.left);
}

void held_clock::Clear() {
  for (const auto& [key, t] : tracks_) Clock().Stop(key.first, static_cast<rt::Prop>(key.second));
  tracks_.clear();
  for (const auto& [name, d] : delays_)
    if (d.id) Clock().Cancel(d.id);
  delays_.clear();
  frozen_ = false;
}

}  // namespace game
