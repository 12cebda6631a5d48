#pragma once
// What the rooms of every chapter share in playing their steps: the registration patterns of takes,
// uses and clicks, the live action of a take and of a use, the drop test (gate, place or wrong
// use), touch remarks, and scene helpers that treat a missing object as an animation that has
// already ended, so that no step waits with the input blocked for an end that cannot come.
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/shared/hubs.h"
#include "game/shared/module.h"

namespace game {

class chapter_room : public GameModule {
 public:
  // room: the room object ("rm_street"); audio: the module's own sound folder, ending in "/".
  chapter_room(const char* room, const char* audio) : room_(room), audio_(audio) {}

 protected:
  const std::string& Room() const { return room_; }
  bool Done(const std::string& element) const { return cmn().IsEventDone(element); }

  // --- hint records ("get": object is `get_obj`; "use" and "click": object is `use_place`)
  void AddHint(const std::string& element, const std::string& type, const std::string& zz, const std::string& gate,
               const std::string& object, const std::string& item = "");

  // --- registration
  // A take: the instant handler (item into the bar, then `instant_extra`) and the room handler.
  void AddTake(const std::string& element, const std::string& from, std::function<void()> room,
               std::function<void()> instant_extra = {}, bool complex = false);
  // The same for an item not named after the element (a part of a multi-part item): `item` flies
  // in from `from`, then `arrived` runs on its arrival (at once during a level load).
  void AddTake(const std::string& element, const std::string& item, const std::string& from, std::function<void()> room,
               std::function<void()> instant_extra, std::function<void()> arrived);
  // A use: under the element `_beg` (room), `_inv` (instant, the item leaves the bar), `_end`
  // (room); under each phase key the same handler for the room.
  void AddUse(const std::string& element, std::function<void()> beg, std::function<void()> end);
  // A click: one room handler under its name.
  void AddClick(const std::string& element, std::function<void()> room);
  // A use of a tool with several places, in `room` (a room or a complex item): under the element
  // `beg` (room), `inv` (instant), `end` (room); under each phase key of `keys` its handler for the
  // room. `keys.room` is not read.
  struct Phases;
  void AddUseAt(const std::string& element, const std::string& room, const Phases& keys, std::function<void()> inv,
                std::function<void()> beg, std::function<void()> end);

  // --- live actions
  // Marks the take done, runs its handlers and plays the take sound; false when already taken.
  bool Take(const std::string& element);
  // The voice that plays, stopped with a fade.
  void StopVoice(double fade);
  // The first steps of a character dialog's skip: the click, the interface back, input held until
  // the skip ends, the bar text gone, the voice and the lip-sync stopped (the still picture shown
  // again when given), the dialog's timer stopped.
  void DialogSkipBegin(std::string& lipsync, const std::string& timer, const std::string& still = "");
  enum class DropAt { Gate, Place, Wrong };
  // The drop test of a use in a close-up: over its gate (in the room) the close-up opens, over its
  // place (in that close-up, with `ready`) the caller plays the use; anything else is a wrong use.
  // With `wrong` false a miss is only answered, so that a tool's handler can test its next place.
  DropAt Dropped(const std::string& item, const std::string& gate, const std::string& zz, const std::string& place,
                 bool ready, bool wrong = true);
  // `_inv`, `_beg`, lock, sound, `play`; at its end unlock, done, `_end`, then `after`. A use that
  // is done or already under way is not played again. With `beg_in_play` the `_beg` key is left to
  // `play`, which runs it partway through.
  void UseAction(const std::string& element, const std::string& sound, std::function<void(rt::Callback)> play,
                 std::function<void()> after = {}, bool beg_in_play = false);
  // The same for a use whose phase keys are not named after its element (one item's handler
  // serving several elements: "use_knife_inv1"), fired for `room` ("": the room on screen).
  struct Phases {
    std::string inv, beg, end, room;
  };
  void UseAction(const std::string& element, const Phases& keys, const std::string& sound,
                 std::function<void(rt::Callback)> play, std::function<void()> after = {});
  // A click with an animation: lock, sound, `play`; at its end unlock, done, its handlers, `then`.
  void ClickAction(const std::string& element, const std::string& sound, std::function<void(rt::Callback)> play,
                   std::function<void()> then = {});
  // A click's step given at once, without its animation, where its place is left before the click
  // (what a note's close gives): nothing when it is done or its animation runs already.
  void ClickDone(const std::string& element);
  // A remark on a place still waiting for its item: lock, sound, black-bar text, `play` (by
  // default the frame animation `anim` once); unlock at its end. Without `anim` there is nothing
  // to wait for and nothing happens. Without `sound` it plays silently.
  void Touch(const std::string& sound, const std::string& bbt, const std::string& anim,
             std::function<void(rt::Callback)> play = {});

  // --- the dark first visit: the room black, the heads-up widgets hidden and the input locked
  // until its video has played; then the room lit and the widgets faded in.
  void DarkFirstVisit();
  void LightAfterFirstVisit();

  // --- scene helpers
  void Snd(const std::string& name);  // a bare name lies in the module's audio folder
  void Del(std::initializer_list<const char*> names);
  void Alpha(const std::string& obj, double a);
  void Input(const std::string& obj, bool on = true);
  void On(const std::string& obj);   // input, active and visible
  void Off(const std::string& obj);  // active and visible off
  bool Exists(const std::string& obj) const;
  void Fade(const std::string& obj, double from, double to, double seconds, rt::Callback done = {});
  void Keys(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done = {});
  void Sequence(const std::string& obj, rt::Callback done = {});
  // The same from the named frame function `seq` of the animation; one the object lacks has
  // nothing to wait for.
  void Sequence(const std::string& obj, const std::string& seq, rt::Callback done = {});
  // The animation left on `frame` of its function `seq`, not playing.
  void StopOn(const std::string& obj, const std::string& seq, int frame);
  void PlayVideo(const std::string& obj, rt::Callback done = {});

  // --- services
  void AddItem(const std::string& item, const std::string& from, rt::Callback arrived = {});
  void RemoveItem(const std::string& item);
  // Binds a drop handler of the module to an item that another scene declared.
  void BindDrop(const std::string& item, std::function<void()> fn);
  void MapTask();
  void MapOpen();
  void AddDiaryPage(int page);
  void LightGate(const std::string& gate);  // the gate on and its focus glowing
  std::string Subroom() const;
  void CloseSubRoom();
  // Runs `fn` after `seconds` on the room's timer moved under the core's holder, so the delay runs
  // on in a close-up and in other rooms; the timer goes back under the room when it fires.
  void DelayOutside(const std::string& timer, double seconds, std::function<void()> fn);
  // The cycle of statuette n's two looks while it is still to be found (10.3 s a cycle).
  void MorphStatuette(int n);
  // Tutorials show: casual mode, or custom mode with its tutorials on.
  bool TutorialMode() const;

 private:
  std::string room_;
  std::string audio_;
  std::set<std::string> running_;
};

}  // namespace game
