/*
 * Keeps a record of sounds as data and ends them by clock timers; nothing here produces audio.
 * Play enters a sound under a fresh id and arms a timer for its length, and the timer's callback
 * hands the id to Finish, which clears the record and may run the end callback. The three stop
 * calls meet in StopOne, which finishes at once or re-arms the timer for the fade. PauseAll swaps
 * a pending deadline for the time left and back again. The maps share the id as key, so an ending
 * sound must leave all of them.
 */
#include "runtime/media.h"

#include <algorithm>
#include <cmath>

#include "runtime/runtime.h"

namespace rt {

namespace {

double Clamp01(double v) {
  if (!(v >= 0)) return 0;  // also NaN
  return v > 1 ? 1 : v;
}

// Negative, NaN and infinite values become 0, so a timer gets a finite delay.
double NonNegative(double v) { return v > 0 && std::isfinite(v) ? v : 0; }

bool KnownChannel(const std::string& channel) {
  for (const char* c : Sound::kChannels)
    if (channel == c) return true;
  return false;
}

}  // namespace

double Sound::Duration(const std::string& path) const {
  auto it = durations_.find(path);
  return it == durations_.end() ? kDefaultDuration : it->second;
}

uint64_t Sound::Play(const std::string& path, const std::string& channel, bool loop, double fade_in, double volume,
                     Callback on_end) {
  std::string ch = channel;
  if (!KnownChannel(ch)) {
    rt_.trace().Warn("sound '" + path + "': unknown channel '" + channel + "', using sfx");
    ch = "sfx";
  }
  // Ids start at 1, so 0 tells the caller that nothing started; on_end is then dropped without
  // running.
  if (!device_) return 0;

  uint64_t id = next_id_++;
  Playing p;
  p.id = id;
  p.path = path;
  p.channel = ch;
  p.loop = loop;
  p.volume = Clamp01(volume);
  p.started = rt_.clock().Now();
  p.duration = NonNegative(Duration(path));
  p.fade_in = NonNegative(fade_in);
  playing_[id] = p;
  if (on_end) on_end_[id] = std::move(on_end);
  // A loop has no natural end and gets no timer, so its on_end never runs: only a stop ends it.
  if (!loop) Arm(id, p.duration);
  return id;
}

void Sound::Arm(uint64_t id, double seconds) {
  // A sound has at most one timer, so a fade replaces the natural end: a 2 s sound stopped at 0.5
  // s with a fade of 1 ends at 1.5 s.
  Disarm(id);
  deadline_[id] = rt_.clock().Now() + seconds;
  // Sounds keep their own time: a paused level pauses them only through PauseAll.
  timer_of_[id] = rt_.clock().After(
      seconds,
      [this, id] {
        // The timer is spent; forget it before anything can try to cancel it.
        timer_of_.erase(id);
        deadline_.erase(id);
        auto it = playing_.find(id);
        if (it == playing_.end()) return;
        Finish(id, !it->second.stopping);
      },
      true);
}

void Sound::Disarm(uint64_t id) {
  auto t = timer_of_.find(id);
  if (t != timer_of_.end()) {
    rt_.clock().Cancel(t->second);
    timer_of_.erase(t);
  }
  deadline_.erase(id);
}

// The record is erased and the callback moved to a local before it runs, so the callback may play
// or stop sounds without meeting the finished one.
void Sound::Finish(uint64_t id, bool fire) {
  Disarm(id);
  remaining_.erase(id);
  playing_.erase(id);
  Callback cb;
  auto e = on_end_.find(id);
  if (e != on_end_.end()) {
    cb = std::move(e->second);
    on_end_.erase(e);
  }
  // Runs inside the clock's call, which already reports what escapes.
  if (fire && cb) cb();
}

void Sound::StopOne(uint64_t id, double fade) {
  auto it = playing_.find(id);
  if (it == playing_.end()) return;
  fade = NonNegative(fade);
  // Tested before the stopping flag, so a stop without fade also cuts short a fade in progress.
  if (fade == 0) {
    Finish(id, false);
    return;
  }
  Playing& p = it->second;
  if (p.stopping) return;  // already fading out; a second stop does not lengthen it
  p.stopping = true;
  on_end_.erase(id);
  if (p.paused) {
    remaining_[id] = fade;  // the fade starts when the sound resumes
  } else {
    Arm(id, fade);
  }
}

void Sound::Stop(const std::string& path, double fade) {
  // Ids are gathered first because StopOne may erase from playing_, which would invalidate the
  // loop's iterator.
  std::vector<uint64_t> ids;
  for (const auto& [id, p] : playing_)
    if (p.path == path) ids.push_back(id);
  for (uint64_t id : ids) StopOne(id, fade);
}

void Sound::StopId(uint64_t id, double fade) { StopOne(id, fade); }

void Sound::StopChannel(const std::string& channel, double fade) {
  std::vector<uint64_t> ids;
  for (const auto& [id, p] : playing_)
    if (p.channel == channel) ids.push_back(id);
  for (uint64_t id : ids) StopOne(id, fade);
}

void Sound::PauseAll(bool paused) {
  paused_ = paused;
  double now = rt_.clock().Now();
  std::vector<uint64_t> ids;
  for (const auto& [id, p] : playing_) ids.push_back(id);
  for (uint64_t id : ids) {
    auto it = playing_.find(id);
    if (it == playing_.end()) continue;
    Playing& p = it->second;
    if (paused && !p.paused) {
      p.paused = true;
      auto d = deadline_.find(id);
      if (d != deadline_.end()) {
        // A 2 s sound started at 10 has deadline 12; paused at 10.5 it keeps 1.5, and resumed at
        // 20 it ends at 21.5.
        remaining_[id] = std::max(0.0, d->second - now);
        Disarm(id);
      }
    } else if (!paused && p.paused) {
      p.paused = false;
      auto r = remaining_.find(id);
      if (r != remaining_.end()) {
        double left = r->second;
        remaining_.erase(r);
        Arm(id, left);
      }
    }
  }
}

bool Sound::IsPlaying(const std::string& path) const {
  // A sound fading out no longer counts as playing, though Active still lists it.
  for (const auto& [id, p] : playing_)
    if (p.path == path && !p.stopping) return true;
  return false;
}

std::vector<Playing> Sound::Active() const {
  std::vector<Playing> out;
  out.reserve(playing_.size());
  for (const auto& [id, p] : playing_) out.push_back(p);
  return out;
}

void Sound::SetVolume(const std::string& channel, double v) { volumes_[channel] = Clamp01(v); }

double Sound::Volume(const std::string& channel) const {
  auto it = volumes_.find(channel);
  return it == volumes_.end() ? 1.0 : it->second;
}

// End callbacks are dropped unrun. Volumes, durations and the id counter stay, so an id kept from
// before matches no later sound.
void Sound::Reset() {
  for (const auto& [id, timer] : timer_of_) rt_.clock().Cancel(timer);
  timer_of_.clear();
  deadline_.clear();
  remaining_.clear();
  playing_.clear();
  on_end_.clear();
}

}  // namespace rt
