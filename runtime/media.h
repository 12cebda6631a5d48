#pragma once
// Sound as recorded state: what plays on which channel, volumes, fades, loops and end triggers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/scene.h"

namespace rt {

class Runtime;

struct Playing {
  uint64_t id = 0;
  std::string path;
  std::string channel;
  bool loop = false;
  double volume = 1;  // the sound's own volume, times the channel's
  double started = 0;
  double duration = 0;
  double fade_in = 0;
  bool stopping = false;  // fading out
  bool paused = false;
};

class Sound {
 public:
  explicit Sound(Runtime& rt) : rt_(rt) {}

  static constexpr double kDefaultDuration = 2.0;
  static constexpr const char* kChannels[] = {"sfx", "env", "soundtrack", "voice"};

  // Durations come from asset data ("assets/sound_durations" table); others last kDefaultDuration.
  void SetDuration(const std::string& path, double seconds) { durations_[path] = seconds; }
  double Duration(const std::string& path) const;

  uint64_t Play(const std::string& path, const std::string& channel, bool loop = false, double fade_in = 0,
                double volume = 1, Callback on_end = {});
  // Stops every sound of that path; with a fade it ends after fade seconds.
  void Stop(const std::string& path, double fade = 0);
  void StopId(uint64_t id, double fade = 0);
  void StopChannel(const std::string& channel, double fade = 0);
  void PauseAll(bool paused);
  bool AllPaused() const { return paused_; }
  bool IsPlaying(const std::string& path) const;
  std::vector<Playing> Active() const;

  void SetVolume(const std::string& channel, double v);
  double Volume(const std::string& channel) const;

  bool DevicePresent() const { return device_; }
  void SetDevicePresent(bool on) { device_ = on; }

  void Reset();  // a level switch keeps nothing playing that a module started

 private:
  void Finish(uint64_t id, bool fire);
  // Arms the timer that ends a sound (fire: its on_end runs) after `seconds`.
  void Arm(uint64_t id, double seconds);
  void Disarm(uint64_t id);
  void StopOne(uint64_t id, double fade);
  Runtime& rt_;
  uint64_t next_id_ = 1;
  std::map<uint64_t, Playing> playing_;
  std::map<uint64_t, uint64_t> timer_of_;
  std::map<uint64_t, double> deadline_;   // clock time the armed timer fires
  std::map<uint64_t, double> remaining_;  // time left of a paused sound's timer
  std::map<uint64_t, Callback> on_end_;
  std::map<std::string, double> durations_;
  std::map<std::string, double> volumes_;
  bool paused_ = false;
  bool device_ = true;
};

}  // namespace rt
