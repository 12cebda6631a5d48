#pragma once
// The small step patterns a chapter 1 room repeats: progress tests, its own sounds, timed alpha
// fades and frame animations whose end goes on under the input lock, phase subscriptions, and
// hint records. A missing animation object never holds the lock: its end comes at once.
#include <functional>
#include <initializer_list>
#include <string>

#include "game/shared/module.h"

namespace game {

class level1_room : public GameModule {
 protected:
  // `room`: the room under which the room-bound handlers are registered; `audio`: the folder of
  // the room's own sounds.
  level1_room(const char* room, const char* audio) : room_(room), audio_(audio) {}

  bool Done(const std::string& element) const;
  // A bare file name lies in the room's audio folder; a path is played as it stands.
  void Sound(const std::string& name);
  void DeleteAll(std::initializer_list<const char*> names);
  // Alpha from `from` to `to` in `secs`; `end` runs at its end (at once without the object).
  void Fade(const std::string& obj, double from, double to, double secs, std::function<void()> end = {});
  // Plays a frame animation once at alpha 1; `end` runs at its end.
  void PlayAnim(const std::string& obj, std::function<void()> end = {});
  // Plays a video object once; `end` runs at its end.
  void PlayVideo(const std::string& obj, std::function<void()> end = {});
  void Subscribe(const std::string& key, std::function<void()> fn, const std::string& room);
  // A use's handlers: under the element (`_beg` room, `_inv` instant, `_end` room) for the
  // replay, and under its three phase keys (`prefix` "_inv", "_beg", "_end" and `suffix`), all
  // bound to `room`, for the live action.
  void RegisterUse(const std::string& element, const std::string& room, std::function<void()> beg,
                   std::function<void()> inv, std::function<void()> end, const std::string& prefix = "",
                   const std::string& suffix = "");
  void Hint(const std::string& element, const std::string& type, const std::string& room, const std::string& zz,
            const std::string& zz_gate, const std::string& get_obj, const std::string& inv_obj,
            const std::string& use_place);
  void ItemAdd(const std::string& item, const std::string& from, std::function<void()> on_arrive = {});
  void ItemRemove(const std::string& item);
  void MapTask();
  // The statuette's loop of its two looks "spr_col_<n>_1" and "_2" while it is still to be found:
  // 5 s of the first, a 0.3 s cross-fade, the second until 5 s after that began, 0.3 s back.
  void MorphStatuette(int n);
  void CloseZoom();

  const char* room_;
  const char* audio_;
};

}  // namespace game
