/*
 * Keeps game time in whole ticks and runs what depends on it: keyframed properties, timers, frame
 * sequences, videos, particles, flights and delayed calls. Starting one stores a record under an
 * id or object name and, if it has an end, queues an event in a heap with the earliest in front.
 * AdvanceTo takes the due events, moves time to each, writes current values into the scene's
 * objects and runs the callback. Cancelling drops only the record; the event stays queued until
 * Live rejects it. While the level is paused, frozen records stand still and their events wait in
 * a separate list.
 */
#include "runtime/clock.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "runtime/runtime.h"

namespace rt {

namespace {

// The arity is the number of components a key of the property holds, and it must match the fields
// that Fields gives for it.
struct PropInfo {
  const char* name;
  Prop prop;
  int arity;
};

// A new property needs a row here and a case in Fields. Animations replace each other by property,
// not by field: "scale" and "scale_x" can run together although both write scale_x.
constexpr std::array<PropInfo, 13> kProps{{
    {"x", Prop::X, 1},
    {"y", Prop::Y, 1},
    {"pos", Prop::Pos, 2},
    {"z", Prop::Z, 1},
    {"alpha", Prop::Alpha, 1},
    {"scale_x", Prop::ScaleX, 1},
    {"scale_y", Prop::ScaleY, 1},
    {"scale", Prop::Scale, 2},
    {"angle", Prop::Angle, 1},
    {"color", Prop::Color, 3},
    {"font_size", Prop::FontSize, 1},
    {"font_color", Prop::FontColor, 3},
    {"offset_y", Prop::OffsetY, 1},
}};

const PropInfo& Info(Prop p) {
  for (const auto& i : kProps)
    if (i.prop == p) return i;
  // A property without a row reads as the first one, so its arity is 1.
  return kProps[0];
}

// The object fields a property moves, one per component; read and write use the same map.
std::array<double*, 3> Fields(Object& o, Prop p) {
  // Slots past the property's arity stay null. Animate reads the first PropArity slots without
  // testing them, so a case must fill as many as kProps states.
  switch (p) {
    case Prop::X:
      return {&o.x, nullptr, nullptr};
    case Prop::Y:
      return {&o.y, nullptr, nullptr};
    case Prop::Pos:
      return {&o.x, &o.y, nullptr};
    case Prop::Z:
      return {&o.z, nullptr, nullptr};
    case Prop::Alpha:
      return {&o.alpha, nullptr, nullptr};
    case Prop::ScaleX:
      return {&o.scale_x, nullptr, nullptr};
    case Prop::ScaleY:
      return {&o.scale_y, nullptr, nullptr};
    case Prop::Scale:
      return {&o.scale_x, &o.scale_y, nullptr};
    case Prop::Angle:
      return {&o.angle, nullptr, nullptr};
    case Prop::Color:
      return {&o.mutable_extra().color.r, &o.mutable_extra().color.g, &o.mutable_extra().color.b};
    case Prop::FontSize:
      return {&o.mutable_extra().font_size, nullptr, nullptr};
    case Prop::FontColor:
      return {&o.mutable_extra().font_color.r, &o.mutable_extra().font_color.g, &o.mutable_extra().font_color.b};
    case Prop::OffsetY:
      return {&o.mutable_extra().offset_y, nullptr, nullptr};
  }
  return {nullptr, nullptr, nullptr};
}

// Times and durations from outside: negative or non-finite values mean "now".
double Span(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// A zero, negative or non-finite rate becomes 25, so dividing by the result never divides by zero.
double Fps(double fps) { return std::isfinite(fps) && fps > 0 ? fps : 25; }

// Frames are counted from run time; the small bias keeps k/fps on frame k despite rounding.
int FrameAt(double elapsed, double fps) {
  // For example 0.29 * 100 comes out just under 29 in doubles; without the bias the floor would
  // give frame 28.
  double f = std::floor(elapsed * fps + 1e-9);
  // Written as a negation so that NaN also lands on frame 0.
  if (!(f > 0)) return 0;
  // The cap comes before the cast, because converting a double outside the range of int is
  // undefined.
  return f >= INT_MAX ? INT_MAX : static_cast<int>(f);
}

}  // namespace

std::optional<Prop> PropFromName(const std::string& name) {
  for (const auto& i : kProps)
    if (name == i.name) return i.prop;
  return std::nullopt;
}

const char* PropName(Prop p) { return Info(p).name; }

int PropArity(Prop p) { return Info(p).arity; }

// Maps progress through a segment to the share of the change made so far. Each curve takes 0 to 0
// and 1 to 1; halfway, mode 1 gives 0.25 (slow start), mode 2 gives 0.75 (slow end), and mode 3
// and the linear default give 0.5.
double Ease(int interp, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (interp) {
    case 1:
      return t * t;
    case 2:
      return 1 - (1 - t) * (1 - t);
    case 3:
      return t * t * (3 - 2 * t);
    default:
      return t;
  }
}

Clock::Clock(Runtime& rt) : rt_(rt) {}

// ---- scheduling ----

int64_t Clock::Ticks(double seconds) {
  // Infinity counts as no time at all, not as forever.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Compared as doubles, so a huge value is capped before the cast could overflow.
  return ticks >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<int64_t>(ticks);
}

// During a trigger now_ticks_ is normally the event's own time, not the end of the frame, so a
// chain of delayed calls does not drift with the frame size.
int64_t Clock::Due(double seconds) const { return now_ticks_ + Ticks(seconds); }

void Clock::SetNow(int64_t ticks) {
  // Both forms of the time change here together; setting one alone would let values and events
  // disagree.
  now_ticks_ = ticks;
  // A quotient, not a product: whole decimal times come out as the same double as their literal.
  now_ = static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

void Clock::Schedule(int64_t time, EventKind kind, uint64_t id, const std::string& obj, uint64_t gen) {
  Event e{time, next_seq_++, kind, id, obj, gen};
  // EventFrozen reads the flag in the record, so the caller must store the record and mark it
  // frozen before scheduling its end. Otherwise the event would go into the running queue and fire
  // during the pause.
  if (level_paused_ && EventFrozen(e)) {
    frozen_events_.push_back({std::move(e), now_ticks_});
    return;
  }
  events_.push_back(std::move(e));
  std::push_heap(events_.begin(), events_.end(), std::greater<Event>());
}

// ---- the level's pause ----

double Clock::LevelNow() const {
  // Time spent in finished pauses plus the current one. At 10 s, with 2 s of earlier pauses and a
  // pause begun at 9 s, the level's time is 10 - (2 + 1) = 7 s.
  const int64_t stood = paused_total_ + (level_paused_ ? now_ticks_ - paused_at_ : 0);
  return static_cast<double>(now_ticks_ - stood) / static_cast<double>(kTicksPerSecond);
}

bool Clock::FreezesNow(const std::string& obj) const { return level_paused_ && !rt_.scene().RunsOverPause(obj); }

// Whether the record behind the event is frozen. An event whose record is gone or restarted is
// not: it stays in the running queue, where AdvanceTo discards it.
bool Clock::EventFrozen(const Event& e) const {
  auto run_frozen = [&](const std::unordered_map<std::string, Run>& runs) {
    auto it = runs.find(e.obj);
    return it != runs.end() && it->second.gen == e.gen && it->second.frozen;
  };
  switch (e.kind) {
    case EventKind::AnimEnd: {
      auto it = anims_.find(e.id);
      return it != anims_.end() && it->second.frozen;
    }
    case EventKind::TimerEnd:
      return run_frozen(timers_);
    case EventKind::SequenceEnd:
      return run_frozen(sequences_);
    case EventKind::VideoEnd:
      return run_frozen(videos_);
    case EventKind::ParticlesEnd:
      return run_frozen(particles_);
    case EventKind::FlightEnd: {
      auto it = flights_.find(e.id);
      return it != flights_.end() && it->second.frozen;
    }
    case EventKind::Delayed: {
      auto it = delayed_.find(e.id);
      return it != delayed_.end() && it->second.frozen;
    }
  }
  return false;
}

void Clock::SetLevelPaused(bool paused) {
  // Repeating the current state must do nothing: a second Freeze would move paused_at_ and lose
  // the part of the pause already spent.
  if (paused == level_paused_) return;
  if (paused) Freeze();
  else Thaw();
}

void Clock::Freeze() {
  // Raised before the records are marked, because FreezesNow reads it.
  level_paused_ = true;
  paused_at_ = now_ticks_;
  // Values first, so that what stops stands exactly where this moment puts it.
  UpdateValues();
  for (auto& [id, a] : anims_)
    if (!a.over_pause) FreezeIfPaused(a, a.obj);
  for (auto* runs : {&timers_, &sequences_, &videos_, &particles_})
    for (auto& [name, r] : *runs) FreezeIfPaused(r, name);
  for (auto& [id, f] : flights_) f.frozen = FreezesNow(f.obj);
  // A delayed call has no object to ask, so its own over_pause flag decides.
  for (auto& [id, d] : delayed_) d.frozen = !d.over_pause;
  // The records must be marked by now, since EventFrozen looks at their flags. Events of frozen
  // records move to the tail and from there to the waiting list, each stamped with the time it
  // stopped.
  auto held = std::stable_partition(events_.begin(), events_.end(), [this](const Event& e) { return !EventFrozen(e); });
  for (auto it = held; it != events_.end(); ++it) frozen_events_.push_back({std::move(*it), now_ticks_});
  events_.erase(held, events_.end());
  // Partitioning breaks the heap order, so the heap is rebuilt.
  std::make_heap(events_.begin(), events_.end(), std::greater<Event>());
}

// Exempts one animation from the pause, now and in later pauses, since Freeze skips records with
// over_pause set. If it is already frozen, its end event has to come back from the waiting list as
// well, or the animation would run but never finish.
void Clock::RunOverPause(uint64_t animation) {
  auto it = anims_.find(animation);
  if (it == anims_.end()) return;
  Anim& a = it->second;
  a.over_pause = true;
  if (!a.frozen) return;
  ThawItem(a);
  for (auto f = frozen_events_.begin(); f != frozen_events_.end();) {
    if (f->event.kind != EventKind::AnimEnd || f->event.id != animation) {
      ++f;
      continue;
    }
    Requeue(*f);
    f = frozen_events_.erase(f);
  }
}

void Clock::Requeue(FrozenEvent& held) {
  // Moves the due time by as long as the event was held. One due at tick 500, frozen at 300 and
  // released at 800, is now due at 1000: still 200 ticks away. The event is moved out, so the
  // caller must drop the entry.
  held.event.time += now_ticks_ - held.frozen_at;
  events_.push_back(std::move(held.event));
  std::push_heap(events_.begin(), events_.end(), std::greater<Event>());
}

void Clock::Thaw() {
  level_paused_ = false;
  // The finished pause goes into the total, so LevelNow carries on from the value it stood at.
  paused_total_ += now_ticks_ - paused_at_;
  for (auto& [id, a] : anims_) ThawItem(a);
  for (auto* runs : {&timers_, &sequences_, &videos_, &particles_})
    for (auto& [name, r] : *runs) ThawItem(r);
  for (auto& [id, f] : flights_) f.frozen = false;
  for (auto& [id, d] : delayed_) d.frozen = false;
  // Ends of records cancelled during the pause come back too; Live rejects them when they are due.
  for (auto& h : frozen_events_) Requeue(h);
  frozen_events_.clear();
}

// An event counts only while the record it was queued for exists. Animations, flights and delayed
// calls have ids of their own, so finding the id is enough. Runs are stored by object name, and
// the same name may have been started again, so their generation must match too.
bool Clock::Live(const Event& e) const {
  auto run_live = [&](const std::unordered_map<std::string, Run>& runs) {
    auto it = runs.find(e.obj);
    return it != runs.end() && it->second.gen == e.gen;
  };
  switch (e.kind) {
    case EventKind::AnimEnd:
      return anims_.count(e.id) != 0;
    case EventKind::TimerEnd:
      return run_live(timers_);
    case EventKind::SequenceEnd:
      return run_live(sequences_);
    case EventKind::VideoEnd:
      return run_live(videos_);
    case EventKind::ParticlesEnd:
      return run_live(particles_);
    case EventKind::FlightEnd:
      return flights_.count(e.id) != 0;
    case EventKind::Delayed:
      return delayed_.count(e.id) != 0;
  }
  return false;
}

// Scans the whole queue because stale events may stand in front of the first live one, and a const
// method cannot pop them. Events held by the pause are not in this queue and do not count.
std::optional<int64_t> Clock::NextLiveTime() const {
  std::optional<int64_t> best;
  for (const auto& e : events_)
    if ((!best || e.time < *best) && Live(e)) best = e.time;
  return best;
}

// Loops, stopwatches and particles without a duration queue no end, so they do not make the clock
// pending.
bool Clock::Pending() const { return NextLiveTime().has_value(); }

// Null when the run was stopped or started anew since the event was queued.
Clock::Run* Clock::FindRun(std::unordered_map<std::string, Run>& runs, const std::string& obj, uint64_t gen) {
  auto it = runs.find(obj);
  return it != runs.end() && it->second.gen == gen ? &it->second : nullptr;
}

double Clock::RunElapsed(const Run& r) const {
  // The offset is the position at the last start, pause or seek. A run started at 10 s with offset
  // 2 stands at 5 when the time is 13 s; a paused one stays at its offset.
  return r.paused ? r.offset : r.offset + (TimeOf(r.frozen, r.frozen_at) - r.start);
}

// Gives a frame its full count of triggers. cut_ later tells Settle that due events were left
// behind, and warned_ keeps the warning from repeating.
void Clock::BeginCall() {
  budget_ = kMaxTriggersPerCall;
  cut_ = false;
  warned_ = false;
}

int64_t Clock::Advance(double dt, double step) { return AdvanceTicks(Ticks(dt), Ticks(step)); }

int64_t Clock::AdvanceTicks(int64_t total, int64_t step_ticks) {
  // A nested call would move time and take events while AdvanceTo is still in its loop.
  if (advancing_) {
    rt_.trace().Warn("clock: Advance called from a trigger; ignored");
    return 0;
  }
  const int64_t start = now_ticks_;
  // Time never passes kMaxTicks, so these sums cannot overflow.
  total = std::clamp<int64_t>(total, 0, kMaxTicks - start);
  step_ticks = std::max<int64_t>(step_ticks, 0);
  // Rounds up, so that no step is longer than asked: 10 ticks in steps of 3 make (10 + 2) / 3 = 4
  // steps. Without a step size there is one.
  int64_t steps = step_ticks > 0 ? (total + step_ticks - 1) / step_ticks : 1;
  // Even a total of 0 makes one step, so events due right now still fire. At the upper limit the
  // steps grow longer instead of time being lost.
  steps = std::clamp<int64_t>(steps, 1, kMaxSteps);
  // Fixed targets, whole ticks apart but for the remainder, so the last lands on the end.
  const int64_t each = total / steps, rest = total % steps;
  // The budget is a frame's: a loop of triggers is cut within its frame, and the triggers it left
  // queued fire in the frames after, as they would one frame at a time.
  bool warned = false;
  // With 10 ticks in 4 steps, each is 2 and rest is 2, so the targets lie 2, 5, 7 and 10 ticks
  // after the start.
  for (int64_t i = 1; i <= steps; ++i) {
    BeginCall();
    // Carries the flag over BeginCall, so one Advance warns at most once however many frames are
    // cut.
    warned_ = warned;
    AdvanceTo(start + each * i + rest * i / steps);
    warned = warned_;
    // The old level's time ends with the frame that asked for the switch.
    if (rt_.LevelSwitchPending()) return now_ticks_ - start;
  }
  return now_ticks_ - start;
}

void Clock::AdvanceTo(int64_t target) {
  if (target < now_ticks_) target = now_ticks_;
  advancing_ = true;
  while (!events_.empty() && events_.front().time <= target + kSlack) {
    // Stale events go without using up the budget or moving time.
    if (!Live(events_.front())) {
      std::pop_heap(events_.begin(), events_.end(), std::greater<Event>());
      events_.pop_back();
      continue;
    }
    if (budget_ <= 0) {
      // What is left stays queued and fires in the next frame.
      if (!warned_)
        rt_.trace().Warn("clock: more than " + std::to_string(kMaxTriggersPerCall) +
                         " triggers in one frame; the rest wait for the next frame");
      warned_ = true;
      cut_ = true;
      break;
    }
    std::pop_heap(events_.begin(), events_.end(), std::greater<Event>());
    // Taken out of the heap before it fires, because the callback may schedule new events and
    // reorder the queue.
    Event e = std::move(events_.back());
    events_.pop_back();
    --budget_;
    // An event left over from a cut frame lies in the past; it fires late, and time does not go
    // back for it.
    if (e.time > now_ticks_) SetNow(e.time);
    // The callback must see the scene as it stands at its own moment, not at the previous frame.
    UpdateValues();
    Fire(e);
  }
  // A trigger met within the slack may have moved time just past the target.
  if (target > now_ticks_) SetNow(target);
  // After a cut, too, time has reached the target, so what was left queued is overdue and comes up
  // in the next frame.
  UpdateValues();
  advancing_ = false;
}

// Runs from event to event until nothing live is queued or max_seconds have passed, and answers
// the time that went by. It stops at the last event, so the answer may be less than max_seconds.
double Clock::Settle(double max_seconds) {
  if (advancing_) {
    rt_.trace().Warn("clock: Settle called from a trigger; ignored");
    return 0;
  }
  BeginCall();
  const int64_t start = now_ticks_;
  const int64_t end = start + std::min(Ticks(max_seconds), kMaxTicks - start);
  // Every round fires at least the event it advanced to, and all rounds share one budget.
  while (auto next = NextLiveTime()) {
    // The next event lies past the limit, so the time left is spent without reaching it.
    if (*next > end) {
      AdvanceTo(end);
      break;
    }
    // An overdue event has a time before now, and the target must not go back.
    AdvanceTo(std::max(*next, now_ticks_));
    if (cut_ || rt_.LevelSwitchPending()) break;
  }
  return static_cast<double>(now_ticks_ - start) / static_cast<double>(kTicksPerSecond);
}

// Drops what is running without calling its callbacks. Time and ids go on, so an id handed out
// before the reset does not come to mean something new.
void Clock::Reset() {
  events_.clear();
  anims_.clear();
  anim_by_prop_.clear();
  timers_.clear();
  sequences_.clear();
  videos_.clear();
  particles_.clear();
  flights_.clear();
  flight_by_obj_.clear();
  delayed_.clear();
  video_seek_.clear();
  frozen_events_.clear();
  // A new level starts running.
  if (level_paused_) {
    // Books the unfinished pause as Thaw would, so LevelNow does not jump.
    paused_total_ += now_ticks_ - paused_at_;
    level_paused_ = false;
  }
}

// ---- values ----

void Clock::ApplyTo(Object& o, const Anim& a, double t) const {
  const auto& keys = a.keys;
  const int n = PropArity(a.prop);
  double local = t - a.start;
  const double period = keys.back().t;
  // A repeating animation starts over after its last key: with a period of 2 s, 5 s after the
  // start reads the keys at 1 s.
  if (a.repeat && period > 0) local = std::fmod(std::max(local, 0.0), period);

  std::array<double, 3> v{};
  // Before the first key its value holds, and after the last key that one's. A first key at 1 s
  // thus shows from the start.
  if (local <= keys.front().t) {
    std::copy_n(keys.front().v.begin(), n, v.begin());
  } else if (local >= keys.back().t) {
    std::copy_n(keys.back().v.begin(), n, v.begin());
  } else {
    // Finds the last segment that has begun; the bound i + 2 keeps a next key available. With keys
    // at 0, 1 and 3 and local 2, i is 1 and the progress is (2 - 1) / (3 - 1) = 0.5. Of two keys
    // at one time the later starts the segment, which gives a jump.
    size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].t <= local) ++i;
    const Key& k0 = keys[i];
    const Key& k1 = keys[i + 1];
    double span = k1.t - k0.t;
    // The easing comes from the key that opens the segment; the one on the last key has no effect.
    double f = span > 0 ? Ease(k0.interp, (local - k0.t) / span) : 1;
    for (int c = 0; c < n; ++c) v[c] = k0.v[c] + (k1.v[c] - k0.v[c]) * f;
  }
  auto fields = Fields(o, a.prop);
  for (int c = 0; c < n; ++c)
    if (fields[c]) *fields[c] = v[c];
}

void Clock::ApplyAnim(const Anim& a, double t) {
  if (Object* o = rt_.scene().Find(a.obj)) ApplyTo(*o, a, t);
}

Object* Clock::Resolve(const std::string& name, ObjRef& ref) const {
  Scene& scene = rt_.scene();
  // The pointer is reused only while the scene's generation is the one it was looked up under. A
  // missing object is looked up again each time.
  if (ref.ptr && ref.gen == scene.Generation()) return ref.ptr;
  ref.ptr = scene.Find(name);
  ref.gen = scene.Generation();
  return ref.ptr;
}

// Writes the values for now_ into the objects and drops the records whose object is gone, without
// calling their callbacks. Frozen records keep the values they have, but they too go when their
// object does. Particles and flights need nothing here: a flight moves by its position animation.
void Clock::UpdateValues() {
  for (auto it = anims_.begin(); it != anims_.end();) {
    Object* o = Resolve(it->second.obj, it->second.ref);
    if (!o) {
      // The iterator steps on first, because RemoveAnim erases the element it stood on.
      uint64_t id = (it++)->first;
      RemoveAnim(id, true);
      continue;
    }
    if (!it->second.frozen) ApplyTo(*o, it->second, now_);
    ++it;
  }
  for (auto it = timers_.begin(); it != timers_.end();) {
    Object* o = Resolve(it->first, it->second.ref);
    if (!o) {
      it = timers_.erase(it);
      continue;
    }
    if (it->second.frozen) {
      ++it;
      continue;
    }
    double el = now_ - it->second.start;
    // A timer stops counting at its length, while a stopwatch has none and counts on.
    o->mutable_extra().elapsed = o->extra().stopwatch ? el : std::min(el, it->second.length);
    ++it;
  }
  for (auto it = sequences_.begin(); it != sequences_.end();) {
    Object* o = Resolve(it->first, it->second.ref);
    if (!o) {
      it = sequences_.erase(it);
      continue;
    }
    const Run& r = it->second;
    if (r.frozen) {
      ++it;
      continue;
    }
    int idx = FrameAt(now_ - r.start, r.seq.fps);
    // PlaySequence makes sure of at least one frame, so the remainder is defined. With 8 frames at
    // 10 a second, 1.3 s is index 13: a loop shows 13 % 8 = 5, a single run stays on 7.
    idx = r.loop ? idx % r.seq.frames : std::min(idx, r.seq.frames - 1);
    o->frame = r.seq.first + idx;
    ++it;
  }
  for (auto it = videos_.begin(); it != videos_.end();) {
    Object* o = Resolve(it->first, it->second.ref);
    if (!o) {
      it = videos_.erase(it);
      continue;
    }
    const Run& r = it->second;
    if (!r.paused && !r.frozen) {
      double el = RunElapsed(r);
      // Wrapped before the frame is computed, so a loop returns to frame 0 after each full length.
      if (r.loop) el = std::fmod(el, r.length);
      o->frame = std::min(FrameAt(el, Fps(o->extra().video_fps)), LastVideoFrame(*o));
    }
    ++it;
  }
}

// Ends one record. Each case looks the record up, takes out what it still needs, erases it, sets
// the object's final state and calls back last, because the callback may start the same thing
// again or delete the object. When the object is gone the callback is skipped; a delayed call has
// no object and needs none.
void Clock::Fire(const Event& e) {
  Scene& scene = rt_.scene();
  switch (e.kind) {
    case EventKind::AnimEnd: {
      auto it = anims_.find(e.id);
      if (it == anims_.end()) return;
      Object* o = scene.Find(it->second.obj);
      if (o) {
        // The last key exactly: start + length - start need not give the length back.
        const Anim& a = it->second;
        auto fields = Fields(*o, a.prop);
        for (int c = 0; c < PropArity(a.prop); ++c)
          if (fields[c]) *fields[c] = a.keys.back().v[c];
      }
      Callback fn = std::move(it->second.on_end);
      // The end event carries no name (most ends are replaced before they fire): the
      // animation's own names the call.
      const std::string where = o && fn ? "animation end of " + it->second.obj : std::string();
      // Not a cancellation: a flight whose position animation has just ended must keep its record
      // until its own arrival event.
      RemoveAnim(e.id, false);
      if (o && fn) rt_.Call(fn, where);
      return;
    }
    case EventKind::TimerEnd: {
      Run* r = FindRun(timers_, e.obj, e.gen);
      if (!r) return;
      // Read before the erase, which makes r invalid.
      double length = r->length;
      timers_.erase(e.obj);
      Object* o = scene.Find(e.obj);
      if (!o) return;
      o->mutable_extra().running = false;
      o->mutable_extra().elapsed = length;
      Callback fn = o->extra().on_end;  // the trigger may delete or re-arm its own timer
      if (fn) rt_.Call(fn, "timer " + e.obj);
      return;
    }
    case EventKind::SequenceEnd: {
      Run* r = FindRun(sequences_, e.obj, e.gen);
      if (!r) return;
      Callback fn = std::move(r->on_end);
      // Computed while the run still exists. The last frame is set exactly, whatever frame the
      // last update showed.
      int last = r->seq.first + r->seq.frames - 1;
      sequences_.erase(e.obj);
      Object* o = scene.Find(e.obj);
      if (!o) return;
      o->frame = last;
      o->mutable_extra().playing = false;
      if (fn) rt_.Call(fn, "sequence end of " + e.obj);
      return;
    }
    case EventKind::VideoEnd: {
      Run* r = FindRun(videos_, e.obj, e.gen);
      if (!r) return;
      Callback fn = std::move(r->on_end);
      videos_.erase(e.obj);
      Object* o = scene.Find(e.obj);
      if (!o) return;
      o->frame = LastVideoFrame(*o);
      o->mutable_extra().playing = false;
      o->mutable_extra().paused = false;
      if (fn) rt_.Call(fn, "video end of " + e.obj);
      return;
    }
    case EventKind::ParticlesEnd: {
      Run* r = FindRun(particles_, e.obj, e.gen);
      if (!r) return;
      Callback fn = std::move(r->on_end);
      particles_.erase(e.obj);
      Object* o = scene.Find(e.obj);
      if (!o) return;
      o->mutable_extra().emitting = false;
      if (fn) rt_.Call(fn, "particles end of " + e.obj);
      return;
    }
    case EventKind::FlightEnd: {
      auto it = flights_.find(e.id);
      if (it == flights_.end()) return;
      Callback fn = std::move(it->second.on_arrive);
      FlightKind kind = it->second.kind;
      bool show = it->second.opts.show;
      DropFlight(e.id);
      Object* o = scene.Find(e.obj);
      if (!o) return;
      // Only this kind of flight sets the object's visibility on arrival, as its options ask.
      if (kind == FlightKind::SceneToInventory) o->visible = show;
      if (fn) rt_.Call(fn, "flight arrival of " + e.obj);
      return;
    }
    case EventKind::Delayed: {
      auto it = delayed_.find(e.id);
      if (it == delayed_.end()) return;
      Callback fn = std::move(it->second.fn);
      delayed_.erase(it);
      if (fn) rt_.Call(fn, "delayed call");
      return;
    }
  }
}

// ---- keyframed animations ----

uint64_t Clock::AnimKey(const std::string& obj, Prop prop) const {
  // 0 stands for no animation, as it does in the answer of Animate.
  auto it = anim_by_prop_.find({obj, static_cast<int>(prop)});
  return it == anim_by_prop_.end() ? 0 : it->second;
}

void Clock::RemoveAnim(uint64_t id, bool cancelled) {
  auto it = anims_.find(id);
  if (it == anims_.end()) return;
  Anim& a = it->second;
  // A flight whose position animation is cancelled can no longer arrive, so its record goes too.
  // The id is compared because the object's flight may belong to another animation.
  if (cancelled && a.prop == Prop::Pos) {
    auto f = flight_by_obj_.find(a.obj);
    if (f != flight_by_obj_.end()) {
      auto fl = flights_.find(f->second);
      if (fl != flights_.end() && fl->second.anim == id) DropFlight(f->second);
    }
  }
  // The animation goes: its object's name moves into the look-up key instead of being copied.
  const std::pair<std::string, int> key(std::move(a.obj), static_cast<int>(a.prop));
  auto bp = anim_by_prop_.find(key);
  // The entry goes only if it still names this animation. Animate sets it to 0 beforehand to keep
  // the entry for the new one.
  if (bp != anim_by_prop_.end() && bp->second == id) anim_by_prop_.erase(bp);
  anims_.erase(it);
}

// Starts an animation with key times in seconds from now, and answers its id, or 0 when the object
// is missing or there are no keys. A running animation of the same property is replaced, and its
// on_end is not called.
uint64_t Clock::Animate(const std::string& obj, Prop prop, std::vector<Key> keys, Callback on_end, bool repeat) {
  Object* o = rt_.scene().Find(obj);
  if (!o) {
    rt_.trace().Warn(std::string("clock: animate ") + PropName(prop) + " of missing object '" + obj + "'");
    return 0;
  }
  if (keys.empty()) return 0;

  for (auto& k : keys) k.t = Span(k.t);
  // Stable, so keys given the same time keep their order and form a jump from the first to the
  // second.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
  // Components a key leaves out hold where they were: the object's value, then the key before.
  const size_t n = static_cast<size_t>(PropArity(prop));
  auto fields = Fields(*o, prop);
  // Brings each key to exactly n components. For a position, a first key {100} gets the object's
  // own y, and a second key {200} then gets the y of the first; extra components are cut off.
  for (size_t i = 0; i < keys.size(); ++i) {
    auto& v = keys[i].v;
    if (v.size() > n) v.resize(n);
    while (v.size() < n) v.push_back(i == 0 ? *fields[v.size()] : keys[i - 1].v[v.size()]);
  }

  // One look-up finds the animation it replaces and the place of its own entry: the replaced
  // one leaves the entry (marked free) to the new one.
  std::pair<std::string, int> key(obj, static_cast<int>(prop));
  auto slot = anim_by_prop_.lower_bound(key);
  const bool taken = slot != anim_by_prop_.end() && slot->first == key;
  if (taken && slot->second) {
    const uint64_t old = slot->second;
    // Cleared before the removal, so RemoveAnim leaves the entry in the map and slot stays valid.
    slot->second = 0;
    RemoveAnim(old, true);
  }

  const double period = keys.back().t;
  if (period <= 0) repeat = false;  // a loop of no length would never let time move on
  uint64_t id = next_id_++;
  Anim& a = anims_[id];
  a.id = id;
  a.obj = obj;
  a.prop = prop;
  a.keys = std::move(keys);
  a.start = now_;
  a.repeat = repeat;
  a.on_end = std::move(on_end);
  if (taken) slot->second = id;
  else anim_by_prop_.emplace_hint(slot, std::move(key), id);
  // The first value shows at once, without waiting for the next frame.
  ApplyTo(*o, a, now_);
  // Must come before Schedule, which asks the record whether its end is to wait for the pause.
  FreezeIfPaused(a, obj);
  // An animation of no length has its end due now, but it fires in the next advance, not inside
  // this call.
  if (!repeat) Schedule(Due(period), EventKind::AnimEnd, id, std::string(), 0);
  return id;
}

// Leaves the property at its value of this moment and does not call on_end. Writing the value
// first matters, since time may have moved since the last update.
void Clock::Stop(const std::string& obj, Prop prop) {
  auto it = anims_.find(AnimKey(obj, prop));
  if (it == anims_.end()) return;
  ApplyAnim(it->second, TimeOf(it->second.frozen, it->second.frozen_at));
  RemoveAnim(it->first, true);
}

void Clock::StopAll(const std::string& obj) {
  // The ids are collected first, because removing an animation erases its entry from the map being
  // walked.
  std::vector<uint64_t> ids;
  for (auto it = anim_by_prop_.lower_bound({obj, INT_MIN}); it != anim_by_prop_.end() && it->first.first == obj; ++it)
    ids.push_back(it->second);
  for (uint64_t id : ids) {
    auto it = anims_.find(id);
    if (it == anims_.end()) continue;
    ApplyAnim(it->second, TimeOf(it->second.frozen, it->second.frozen_at));
    RemoveAnim(id, true);
  }
}

// Drops what the clock holds under an object's name, so that a new object of that name inherits
// nothing. Delayed calls carry no name and stay queued.
void Clock::Forget(const std::string& obj) {
  StopAll(obj);
  if (auto f = flight_by_obj_.find(obj); f != flight_by_obj_.end()) DropFlight(f->second);
  // Their queued ends are stale now: a run of a new object gets a new generation.
  timers_.erase(obj);
  sequences_.erase(obj);
  videos_.erase(obj);
  particles_.erase(obj);
  video_seek_.erase(obj);
}

bool Clock::IsAnimating(const std::string& obj, Prop prop) const { return AnimKey(obj, prop) != 0; }

bool Clock::IsAnimating(const std::string& obj) const {
  // INT_MIN sorts before the properties of this object, so the lower bound is its first entry if
  // it has one.
  auto it = anim_by_prop_.lower_bound({obj, INT_MIN});
  return it != anim_by_prop_.end() && it->first.first == obj;
}

// ---- timers and stopwatches ----

void Clock::TimerStart(const std::string& name, std::optional<double> duration) {
  Object* o = rt_.scene().Find(name);
  if (!o) {
    rt_.trace().Warn("clock: start of missing timer '" + name + "'");
    return;
  }
  // A given duration is kept in the object, so a later start without one uses it again.
  if (duration) o->mutable_extra().duration = Span(*duration);
  double d = Span(o->extra().duration);
  Run& r = timers_[name];
  // A restart replaces the old run. Its queued end carries the old generation and no longer
  // matches.
  r = Run{};
  r.gen = next_id_++;
  r.start = now_;
  r.length = d;
  FreezeIfPaused(r, name);
  o->mutable_extra().running = true;
  o->mutable_extra().stopwatch = false;
  o->mutable_extra().elapsed = 0;
  Schedule(Due(d), EventKind::TimerEnd, 0, name, r.gen);
}

// Stops a timer or a stopwatch without calling on_end. The elapsed time is brought up to this
// moment first, because StopwatchTime reads it from the object once the run is gone.
void Clock::TimerStop(const std::string& name) {
  Object* o = rt_.scene().Find(name);
  auto it = timers_.find(name);
  if (!o) {
    if (it != timers_.end()) timers_.erase(it);
    rt_.trace().Warn("clock: stop of missing timer '" + name + "'");
    return;
  }
  if (it != timers_.end()) {
    double el = TimeOf(it->second.frozen, it->second.frozen_at) - it->second.start;
    o->mutable_extra().elapsed = o->extra().stopwatch ? el : std::min(el, it->second.length);
    timers_.erase(it);
  }
  o->mutable_extra().running = false;
}

double Clock::TimerRemaining(const std::string& name) const {
  auto it = timers_.find(name);
  const Object* o = rt_.scene().Find(name);
  if (it == timers_.end() || !o || o->extra().stopwatch) return 0;
  const Run& r = it->second;
  // Worked out from the clock rather than from the object's elapsed field, which is only as fresh
  // as the last update.
  return std::clamp(r.length - (TimeOf(r.frozen, r.frozen_at) - r.start), 0.0, r.length);
}

bool Clock::TimerRunning(const std::string& name) const {
  // The record of a deleted object may remain until the next update, so the object is checked as
  // well.
  return timers_.count(name) != 0 && rt_.scene().Find(name) != nullptr;
}

void Clock::StopwatchStart(const std::string& name) {
  Object* o = rt_.scene().Find(name);
  if (!o) {
    rt_.trace().Warn("clock: start of missing stopwatch '" + name + "'");
    return;
  }
  // Stopwatches share the map with timers, so starting one on an object replaces a timer running
  // there. No event is queued, since a stopwatch has no end.
  Run& r = timers_[name];
  r = Run{};
  r.gen = next_id_++;
  r.start = now_;
  FreezeIfPaused(r, name);
  o->mutable_extra().running = true;
  o->mutable_extra().stopwatch = true;
  o->mutable_extra().elapsed = 0;
}

double Clock::StopwatchTime(const std::string& name) const {
  const Object* o = rt_.scene().Find(name);
  if (!o) return 0;
  auto it = timers_.find(name);
  if (it != timers_.end() && o->extra().stopwatch)
    return TimeOf(it->second.frozen, it->second.frozen_at) - it->second.start;
  return o->extra().stopwatch ? o->extra().elapsed : 0;
}

// ---- frame animations ----

void Clock::PlaySequence(const std::string& name, const std::string& sequence, bool loop, Callback on_end) {
  Object* o = rt_.scene().Find(name);
  if (!o) {
    rt_.trace().Warn("clock: sequence '" + sequence + "' of missing object '" + name + "'");
    return;
  }
  Sequence seq;
  std::string seq_name = sequence;
  // An empty name means the first of the object's sequences; if it has none, a default Sequence
  // plays, with at least one frame.
  if (sequence.empty()) {
    if (!o->extra().sequences.empty()) {
      seq_name = o->extra().sequences.begin()->first;
      seq = o->extra().sequences.begin()->second;
    }
  } else {
    auto it = o->extra().sequences.find(sequence);
    if (it == o->extra().sequences.end()) {
      rt_.trace().Warn("clock: object '" + name + "' has no sequence '" + sequence + "'");
      return;
    }
    seq = it->second;
  }
  seq.frames = std::max(seq.frames, 1);
  seq.fps = Fps(seq.fps);

  Run& r = sequences_[name];
  r = Run{};
  r.gen = next_id_++;
  r.start = now_;
  // For example 12 frames at 24 a second last 0.5 s.
  r.length = seq.frames / seq.fps;
  r.loop = loop;
  r.seq = seq;
  FreezeIfPaused(r, name);
  // A loop has no end event, so its callback would never be called and is not kept.
  if (!loop) r.on_end = std::move(on_end);
  o->mutable_extra().sequence = seq_name;
  o->frame = seq.first;
  o->mutable_extra().playing = true;
  o->mutable_extra().loop = loop;
  if (!loop) Schedule(Due(r.length), EventKind::SequenceEnd, 0, name, r.gen);
}

// The object keeps the frame it shows, and on_end is not called.
void Clock::StopSequence(const std::string& name) {
  sequences_.erase(name);
  if (Object* o = rt_.scene().Find(name)) o->mutable_extra().playing = false;
}

// ---- videos ----

void Clock::ScheduleVideoEnd(const std::string& name, Run& r, double duration) {
  // Starts a new stretch of playback from r.offset, so the caller sets the offset and the paused
  // flag first.
  r.gen = next_id_++;  // any earlier end of this run is stale now
  r.start = now_;
  r.frozen = false;
  FreezeIfPaused(r, name);
  // Only the part left to play counts: a 10 s video resumed at offset 4 ends 6 s from now. A
  // paused or looping one gets no end.
  if (!r.loop && !r.paused) Schedule(Due(duration - r.offset), EventKind::VideoEnd, 0, name, r.gen);
}

void Clock::VideoPlay(const std::string& name, bool loop, Callback on_end) {
  Object* o = rt_.scene().Find(name);
  if (!o) {
    rt_.trace().Warn("clock: play of missing video '" + name + "'");
    return;
  }
  const double d = VideoLength(*o);
  Run& r = videos_[name];
  r = Run{};
  r.length = d;
  r.loop = loop;
  // A frame set while the video was not playing becomes the starting point, once.
  auto seek = video_seek_.find(name);
  if (seek != video_seek_.end()) {
    r.offset = std::min(seek->second, d);
    video_seek_.erase(seek);
  }
  if (!loop) r.on_end = std::move(on_end);
  o->mutable_extra().playing = true;
  o->mutable_extra().paused = false;
  o->mutable_extra().loop = loop;
  o->frame = std::min(FrameAt(r.offset, Fps(o->extra().video_fps)), LastVideoFrame(*o));
  ScheduleVideoEnd(name, r, d);
}

void Clock::VideoStop(const std::string& name) {
  // Erasing the run makes its queued end stale. The seek goes too, so the next play starts from
  // the beginning, though the object still shows its last frame.
  videos_.erase(name);
  video_seek_.erase(name);
  if (Object* o = rt_.scene().Find(name)) {
    o->mutable_extra().playing = false;
    o->mutable_extra().paused = false;
  }
}

void Clock::VideoPause(const std::string& name, bool paused) {
  Object* o = rt_.scene().Find(name);
  if (!o) {
    rt_.trace().Warn("clock: pause of missing video '" + name + "'");
    return;
  }
  auto it = videos_.find(name);
  if (it == videos_.end() || it->second.paused == paused) return;
  Run& r = it->second;
  // Folds the time played so far into the offset. This must happen before the flag changes,
  // because RunElapsed reads paused and running videos differently.
  r.offset = RunElapsed(r);
  if (r.loop) r.offset = std::fmod(r.offset, r.length);
  r.paused = paused;
  o->mutable_extra().paused = paused;
  ScheduleVideoEnd(name, r, r.length);
}

void Clock::VideoSetFrame(const std::string& name, int frame) {
  Object* o = rt_.scene().Find(name);
  if (!o) {
    rt_.trace().Warn("clock: frame of missing video '" + name + "'");
    return;
  }
  frame = std::clamp(frame, 0, LastVideoFrame(*o));
  double pos = frame / Fps(o->extra().video_fps);
  o->frame = frame;
  auto it = videos_.find(name);
  if (it == videos_.end()) {
    // Nothing plays yet, so the position waits for VideoPlay; frame 50 at 25 a second is kept as 2
    // s.
    video_seek_[name] = pos;
    return;
  }
  // A running video goes on from the new position, and its end is queued afresh to match.
  it->second.offset = std::min(pos, it->second.length);
  ScheduleVideoEnd(name, it->second, it->second.length);
}

int Clock::VideoFrame(const std::string& name) const {
  const Object* o = rt_.scene().Find(name);
  return o ? o->frame : 0;
}

void Clock::SetVideoLength(const std::string& resource, double seconds) {
  if (std::isfinite(seconds) && seconds > 0) video_lengths_[resource] = seconds;
}

double Clock::VideoLength(const Object& o) const {
  // The object's own duration comes first, then the length set for its picture by SetVideoLength,
  // then the default.
  if (std::isfinite(o.extra().video_duration) && o.extra().video_duration > 0) return o.extra().video_duration;
  if (!o.picture.empty()) {
    auto it = video_lengths_.find(o.picture);
    if (it != video_lengths_.end()) return it->second;
  }
  return kDefaultVideoDuration;
}

int Clock::LastVideoFrame(const Object& o) const {
  // A part of a frame counts as one: 2 s at 25 a second make 50 frames, the last being 49, and
  // 2.01 s make 51. The small bias keeps a rounding error from adding a frame.
  double n = std::ceil(VideoLength(o) * Fps(o.extra().video_fps) - 1e-9);
  return n >= 1 ? (n >= INT_MAX ? INT_MAX - 1 : static_cast<int>(n) - 1) : 0;
}

double Clock::VideoDuration(const std::string& name) const {
  const Object* o = rt_.scene().Find(name);
  return o ? VideoLength(*o) : 0;
}

// ---- particles ----

void Clock::ParticlesStart(const std::string& name, double duration, Callback on_end) {
  Object* o = rt_.scene().Find(name);
  if (!o) {
    rt_.trace().Warn("clock: start of missing particles '" + name + "'");
    return;
  }
  Run& r = particles_[name];
  r = Run{};
  r.gen = next_id_++;
  r.start = now_;
  r.length = Span(duration);
  FreezeIfPaused(r, name);
  o->mutable_extra().emitting = true;
  // Without a positive duration the particles emit until ParticlesStop, and on_end is not kept.
  if (r.length > 0) {
    r.on_end = std::move(on_end);
    Schedule(Due(r.length), EventKind::ParticlesEnd, 0, name, r.gen);
  }
}

void Clock::ParticlesStop(const std::string& name) {
  particles_.erase(name);
  if (Object* o = rt_.scene().Find(name)) o->mutable_extra().emitting = false;
}

// ---- flights ----

void Clock::DropFlight(uint64_t id) {
  auto it = flights_.find(id);
  if (it == flights_.end()) return;
  auto bo = flight_by_obj_.find(it->second.obj);
  // The object may already have a newer flight, whose entry must stay.
  if (bo != flight_by_obj_.end() && bo->second == id) flight_by_obj_.erase(bo);
  flights_.erase(it);
}

void Clock::Fly(FlightKind kind, const std::string& obj, const std::string& target, FlightOptions opts,
                Callback on_arrive) {
  Scene& scene = rt_.scene();
  Object* o = scene.Find(obj);
  if (!o) {
    rt_.trace().Warn("clock: flight of missing object '" + obj + "'");
    return;
  }
  Vec2 world;
  // Only this kind may go without a target; it then heads for where the pointer is now. The
  // destination is fixed at the start and does not follow a moving target.
  if (kind == FlightKind::InventoryToPointer && target.empty()) {
    world = rt_.input().PointerInScene();
  } else if (scene.Find(target)) {
    world = scene.WorldPos(target);
  } else {
    rt_.trace().Warn("clock: flight of '" + obj + "' to missing object '" + target + "'");
    return;
  }
  // An object's x and y are relative to its parent, so the world position has to be converted
  // before it can serve as a key.
  Vec2 dest = o->parent.empty() ? world : scene.ToLocal(o->parent, world);
  double time = kFlightTime;
  // However large the reduction, the flight still takes at least 0.05 s.
  if (kind == FlightKind::SceneToTaskPanel) time = std::max(0.05, kFlightTime - Span(opts.time_reduction));

  StopFlight(obj);  // a new flight replaces the old one; its arrival never comes
  // The keys are read after StopFlight, so the flight starts from where the previous one left the
  // object.
  uint64_t anim = Animate(obj, Prop::Pos, {Key{0, 0, {o->x, o->y}}, Key{time, 0, {dest.x, dest.y}}});
  if (kind == FlightKind::PointerToInventory)
    Animate(obj, Prop::Scale, {Key{0, 0, {o->scale_x, o->scale_y}}, Key{time, 0, {opts.end_scale, opts.end_scale}}});

  uint64_t id = next_id_++;
  Flight& f = flights_[id];
  f.id = id;
  f.obj = obj;
  f.target = target;
  f.kind = kind;
  f.opts = opts;
  // Ties the flight to its position animation: when that is cancelled or replaced, RemoveAnim
  // drops this flight.
  f.anim = anim;
  f.frozen = FreezesNow(obj);
  f.on_arrive = std::move(on_arrive);
  flight_by_obj_[obj] = id;
  Schedule(Due(time), EventKind::FlightEnd, id, obj, 0);
}

void Clock::StopFlight(const std::string& obj) {
  auto it = flight_by_obj_.find(obj);
  if (it == flight_by_obj_.end()) return;
  uint64_t id = it->second;
  auto f = flights_.find(id);
  if (f != flights_.end()) {
    // Stopping the position drops the flight record too, so read it first.
    const uint64_t anim = f->second.anim;
    const bool scaled = f->second.kind == FlightKind::PointerToInventory;
    // Another animation may have taken over the position since; only the flight's own is stopped.
    if (AnimKey(obj, Prop::Pos) == anim) Stop(obj, Prop::Pos);
    if (scaled) Stop(obj, Prop::Scale);
  }
  // Does nothing if stopping the position has already dropped the record.
  DropFlight(id);
}

bool Clock::IsFlying(const std::string& obj) const {
  auto it = flight_by_obj_.find(obj);
  return it != flight_by_obj_.end() && flights_.count(it->second) != 0;
}

// ---- delayed calls ----

uint64_t Clock::After(double seconds, Callback fn, bool over_pause) {
  uint64_t id = next_id_++;
  // The frozen flag is settled here, before Schedule reads it, so a call made during a pause waits
  // for its end unless it runs over the pause.
  delayed_[id] = Delayed{std::move(fn), over_pause, level_paused_ && !over_pause};
  Schedule(Due(seconds), EventKind::Delayed, id, std::string(), 0);
  return id;
}

// The queued event stays behind and is discarded when its turn comes. An id that is unknown or
// already done changes nothing.
void Clock::Cancel(uint64_t id) { delayed_.erase(id); }

}  // namespace rt
