#pragma once
// One virtual clock. Keyframed animations, timers, frame animations, videos, particles and flights
// all run on it; nothing here reads the wall clock.
//
// Time is kept in whole nanoseconds, so steps that add up to a due time meet it exactly however
// the time is cut; a step's length is rounded to the tick, and a trigger due less than kSlack
// after a step's end is met by that step, so rounding many short steps never loses one.
//
// Interpolation kinds of a key (the kind of the key that starts a segment shapes that segment):
//   0 linear            f(t) = t
//   1 ease in           f(t) = t^2
//   2 ease out          f(t) = 1 - (1 - t)^2
//   3 ease in and out   f(t) = t^2 (3 - 2 t)
// Any other code behaves as 0.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/scene.h"

namespace rt {

class Runtime;

// Animated properties. Pairs and triples move together.
enum class Prop { X, Y, Pos, Z, Alpha, ScaleX, ScaleY, Scale, Angle, Color, FontSize, FontColor, OffsetY };
std::optional<Prop> PropFromName(const std::string& name);
const char* PropName(Prop p);
int PropArity(Prop p);

struct Key {
  double t = 0;
  int interp = 0;
  std::vector<double> v;  // 1, 2 or 3 values by the property's arity
};

double Ease(int interp, double t);

// Kinds of the flight service.
enum class FlightKind { SceneToInventory, InventoryToPointer, PointerToInventory, SceneToTaskPanel };

struct FlightOptions {
  bool show = true;           // scene to inventory: show the object on arrival
  double end_scale = 1;       // pointer to inventory
  double time_reduction = 0;  // scene to task panel
};

class Clock {
 public:
  explicit Clock(Runtime& rt);

  static constexpr double kFlightTime = 0.8;
  static constexpr double kDefaultVideoDuration = 2.0;
  static constexpr double kMaxSettle = 600.0;

  // A trigger that keeps re-arming itself must not hold the clock for ever: one frame of an advance
  // (or one settle) fires at most this many; the rest wait, queued, for the next frame.
  static constexpr int kMaxTriggersPerCall = 100000;
  static constexpr int64_t kTicksPerSecond = 1000000000;
  static constexpr int64_t kSlack = 1000;  // ticks
  // Durations past this (about 146 years) are taken as this; sums stay far from overflow.
  static constexpr int64_t kMaxTicks = int64_t{1} << 62;
  // Ticks of a duration from outside: negative or non-finite means now.
  static int64_t Ticks(double seconds);

  double Now() const { return now_; }
  int64_t NowTicks() const { return now_ticks_; }
  // The level's own time: it stands still while the level is paused.
  double LevelNow() const;

  // A paused level's time stands still: its animations, timers, frame animations, videos,
  // particles, flights and delayed calls keep where they stand and fire nothing, while what runs
  // over the pause (Scene::SetRunsOverPause, delayed calls made so) goes on. On resume the level
  // goes on from exactly where it stood. A level's reset resumes it.
  void SetLevelPaused(bool paused);
  bool LevelPaused() const { return level_paused_; }
  // An animation of a level object that runs over the pause all the same (a pause overlay's fade
  // of the level's own layers).
  void RunOverPause(uint64_t animation);

  // Moves time forward, firing every trigger due in the interval in time order (ties in start
  // order). Triggers may start or stop anything, including new triggers due in the same interval.
  // With a step, time moves in steps of at most that length towards fixed targets (so per-frame
  // values are seen frame by frame), landing exactly on the end.
  //
  // A step is a frame: once a trigger has asked for a level switch, the advance ends with the
  // step that asked (without a step, the whole advance is that step) and answers the ticks it
  // advanced, so that the platform can switch and run the rest in the new level.
  int64_t Advance(double dt, double step = 0);
  int64_t AdvanceTicks(int64_t total, int64_t step_ticks);
  // Advances until nothing is pending or kMaxSettle has passed; answers the time advanced. A level
  // switch asked for ends it after the trigger's round, as for Advance.
  double Settle(double max_seconds = kMaxSettle);
  bool Pending() const;
  // Drops everything that runs (a level switch).
  void Reset();

  // Keyframed animation. Starting one on a property that already animates replaces it (the old
  // one's end trigger does not fire). The first key's value is applied at once.
  uint64_t Animate(const std::string& obj, Prop prop, std::vector<Key> keys, Callback on_end = {}, bool repeat = false);
  // Stops the animation where it stands; no trigger fires.
  void Stop(const std::string& obj, Prop prop);
  void StopAll(const std::string& obj);
  // Drops everything that runs on an object that goes away: animations, flight, timer, frame
  // sequence, video and particles. No trigger of them fires, and an object made later under the
  // same name starts with nothing running.
  void Forget(const std::string& obj);
  bool IsAnimating(const std::string& obj, Prop prop) const;
  bool IsAnimating(const std::string& obj) const;
  size_t AnimationCount() const { return anims_.size(); }

  // Timers are scene objects; the trigger is the object's on_end.
  void TimerStart(const std::string& name, std::optional<double> duration = {});
  void TimerStop(const std::string& name);
  double TimerRemaining(const std::string& name) const;
  bool TimerRunning(const std::string& name) const;
  // Stopwatches count up from 0 until stopped.
  void StopwatchStart(const std::string& name);
  double StopwatchTime(const std::string& name) const;

  // Frame animations play a named sequence (empty: the first one declared, else frame 0 only).
  void PlaySequence(const std::string& name, const std::string& sequence, bool loop, Callback on_end = {});
  void StopSequence(const std::string& name);

  // Videos play for their duration; the end trigger fires at the end unless they loop. An object
  // without a duration of its own plays for the length its picture (the video resource) has,
  // which scene data declares; else for the default length.
  void SetVideoLength(const std::string& resource, double seconds);
  void VideoPlay(const std::string& name, bool loop = false, Callback on_end = {});
  void VideoStop(const std::string& name);
  void VideoPause(const std::string& name, bool paused);
  void VideoSetFrame(const std::string& name, int frame);
  int VideoFrame(const std::string& name) const;
  double VideoDuration(const std::string& name) const;

  // Particle systems: emit for a duration (0: until stopped), trigger when they end.
  void ParticlesStart(const std::string& name, double duration = 0, Callback on_end = {});
  void ParticlesStop(const std::string& name);

  // Flights move an object onto another's world position and report arrival once.
  void Fly(FlightKind kind, const std::string& obj, const std::string& target, FlightOptions opts, Callback on_arrive);
  void StopFlight(const std::string& obj);
  bool IsFlying(const std::string& obj) const;

  // A plain delayed call on the clock, owned by no object: part of the level (it waits while the
  // level is paused) unless it runs over the pause (the platform's own services).
  uint64_t After(double seconds, Callback fn, bool over_pause = false);
  void Cancel(uint64_t id);

 private:
  // The object a run drives, found by name once and kept while no object is destroyed, so that a
  // frame looks nothing up.
  struct ObjRef {
    Object* ptr = nullptr;
    uint64_t gen = 0;
  };
  struct Anim {
    uint64_t id = 0;
    std::string obj;
    ObjRef ref;
    Prop prop = Prop::X;
    std::vector<Key> keys;
    double start = 0;
    bool repeat = false;
    bool over_pause = false;
    bool frozen = false;  // held by a paused level since frozen_at
    double frozen_at = 0;
    Callback on_end;
  };
  enum class EventKind { AnimEnd, TimerEnd, SequenceEnd, VideoEnd, ParticlesEnd, FlightEnd, Delayed };
  struct Event {
    int64_t time;
    uint64_t seq;
    EventKind kind;
    uint64_t id;      // animation / flight / delayed id
    std::string obj;  // object for object-based events
    uint64_t gen;     // generation of the object's run, to drop stale events
    bool operator>(const Event& o) const { return time != o.time ? time > o.time : seq > o.seq; }
  };
  struct Run {  // a running timer, sequence, video or particle system
    uint64_t gen = 0;
    double start = 0;
    double length = 0;
    double offset = 0;  // run time already behind it at `start` (videos resume or seek)
    bool paused = false;
    bool loop = false;
    bool frozen = false;  // held by a paused level since frozen_at
    double frozen_at = 0;
    Sequence seq;     // frame animations
    Callback on_end;  // sequences, videos and particles; timers use the object's
    ObjRef ref;
  };
  struct Flight {
    uint64_t id = 0;
    std::string obj, target;
    FlightKind kind;
    FlightOptions opts;
    uint64_t anim = 0;
    bool frozen = false;
    Callback on_arrive;
  };
  struct Delayed {
    Callback fn;
    bool over_pause = false;
    bool frozen = false;
  };
  struct FrozenEvent {
    Event event;
    int64_t frozen_at;  // ticks
  };

  static constexpr int64_t kMaxSteps = 1000000;  // steps of one stepped advance

  Object* Resolve(const std::string& name, ObjRef& ref) const;
  int64_t Due(double seconds) const;
  void Schedule(int64_t time, EventKind kind, uint64_t id, const std::string& obj, uint64_t gen);
  void ApplyAnim(const Anim& a, double t);
  void ApplyTo(Object& o, const Anim& a, double t) const;
  void UpdateValues();
  void Fire(const Event& e);
  uint64_t AnimKey(const std::string& obj, Prop prop) const;
  Run* FindRun(std::unordered_map<std::string, Run>& runs, const std::string& obj, uint64_t gen);
  // Removes an animation; a cancelled one (replaced, stopped, object gone) also ends its flight.
  void RemoveAnim(uint64_t id, bool cancelled);
  bool Live(const Event& e) const;
  std::optional<int64_t> NextLiveTime() const;
  // One round towards target; false when the call's trigger budget ran out.
  void AdvanceTo(int64_t target);
  void SetNow(int64_t ticks);
  // Starts an outside call: a fresh trigger budget.
  void BeginCall();
  double RunElapsed(const Run& r) const;
  // The time a run or animation stands at: a frozen one stands where the pause found it.
  double TimeOf(bool frozen, double frozen_at) const { return frozen ? frozen_at : now_; }
  bool FreezesNow(const std::string& obj) const;
  template <class T>
  void FreezeIfPaused(T& item, const std::string& obj) {
    if (FreezesNow(obj)) {
      item.frozen = true;
      item.frozen_at = now_;
    }
  }
  // The item goes on from where the pause found it.
  template <class T>
  void ThawItem(T& item) {
    if (!item.frozen) return;
    item.start += now_ - item.frozen_at;
    item.frozen = false;
  }
  // A held end back in the queue, as long after now as it was due after its freeze.
  void Requeue(FrozenEvent& held);
  bool EventFrozen(const Event& e) const;
  void Freeze();
  void Thaw();
  void ScheduleVideoEnd(const std::string& name, Run& r, double duration);
  void DropFlight(uint64_t id);

  Runtime& rt_;
  int64_t now_ticks_ = 0;
  double now_ = 0;  // now_ticks_ in seconds
  uint64_t next_seq_ = 1;
  uint64_t next_id_ = 1;
  std::vector<Event> events_;       // a min-heap on (time, seq); a vector so Pending can scan it
  std::map<uint64_t, Anim> anims_;  // by id, in start order
  std::map<std::pair<std::string, int>, uint64_t> anim_by_prop_;
  std::unordered_map<std::string, Run> timers_, sequences_, videos_, particles_;
  std::map<uint64_t, Flight> flights_;
  std::unordered_map<std::string, uint64_t> flight_by_obj_;
  std::map<uint64_t, Delayed> delayed_;
  std::vector<FrozenEvent> frozen_events_;  // ends held by the paused level
  bool level_paused_ = false;
  int64_t paused_at_ = 0;                                  // ticks
  int64_t paused_total_ = 0;                               // ticks the level stood still before the current pause
  std::unordered_map<std::string, double> video_seek_;     // position set before a video plays
  std::unordered_map<std::string, double> video_lengths_;  // by video resource
  double VideoLength(const Object& o) const;
  int LastVideoFrame(const Object& o) const;
  bool advancing_ = false;
  int budget_ = kMaxTriggersPerCall;  // triggers the running call may still fire
  bool cut_ = false;                  // the running frame ran out of budget
  bool warned_ = false;               // the cut is traced once a call
};

}  // namespace rt
