#pragma once
// The falling-symbols game's own time: every animation and delayed call of the game goes through
// it, so that closing the room holds all of them where they stand and opening it again lets them
// go on. The platform's clock runs on while the room is closed; nothing of the game is caught,
// placed or won meanwhile.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace game {

class held_clock {
 public:
  explicit held_clock(rt::Module& owner) : owner_(owner) {}

  // A keyframed animation of one property; a new one on the same property replaces it (the old
  // one's end does not run).
  void Animate(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, std::function<void()> on_end = {});
  void Stop(const std::string& obj, rt::Prop prop);
  void StopAll(const std::string& obj);
  bool Animating(const std::string& obj, rt::Prop prop) const;

  // A call after a delay under a name; a new one under the same name replaces it.
  void After(const std::string& name, double seconds, std::function<void()> fn);
  void Cancel(const std::string& name);
  // Cancels every delayed call whose name starts with the prefix.
  void CancelAll(const std::string& prefix);
  bool Pending(const std::string& name) const { return delays_.count(name) != 0; }

  // Holds everything where it stands; Thaw lets it go on with the time it had left.
  void Freeze();
  void Thaw();
  bool Frozen() const { return frozen_; }
  // Stops everything and forgets it.
  void Clear();

  // The keys of an animation that has run `elapsed` seconds, from where it stands then.
  static std::vector<rt::Key> Rest(const std::vector<rt::Key>& keys, double elapsed);

 private:
  struct Track {
    std::vector<rt::Key> keys;
    double start = 0;    // clock time the keys start at
    double elapsed = 0;  // run time behind it when frozen
    uint64_t serial = 0;
    std::function<void()> on_end;
  };
  struct Delay {
    double due = 0;
    double left = 0;  // when frozen
    uint64_t id = 0;  // the platform's delayed call
    uint64_t serial = 0;
    std::function<void()> fn;
  };
  using TrackKey = std::pair<std::string, int>;
  void StartTrack(const TrackKey& key, Track& t);
  void StartDelay(const std::string& name, Delay& d, double seconds);
  rt::Clock& Clock() const { return owner_.R().clock(); }

  rt::Module& owner_;
  std::map<TrackKey, Track> tracks_;
  std::map<std::string, Delay> delays_;
  uint64_t next_serial_ = 1;
  bool frozen_ = false;
};

}  // namespace game
