#pragma once
// `level1_room`: the step patterns a room of chapter 1 is written with. A take registers its
// instant handler before its room handler; a use registers `_beg` (room), `_inv` (instant) and
// `_end` (room) under its element for the replay and each under its phase key for the live
// action. Scene helpers run their end at once when the object is missing, so no input lock
// waits for an end that cannot come.
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class level1_room : public GameModule {
 protected:
  // The room object (room of every room handler) and the folder of the module's own sounds.
  level1_room(const char* room, const char* audio) : room_(room), audio_(audio) {}

  const std::string& RoomName() const { return room_; }
  bool Done(const std::string& element) const;
  std::string Subroom() const;
  void CloseSubRoom();

  // ---- registration
  void Subscribe(const std::string& key, std::function<void()> fn, const std::string& room);
  void AddTake(const std::string& element, std::function<void()> instant, std::function<void()> room);
  void AddUse(const std::string& element, std::function<void()> beg, std::function<void()> inv,
              std::function<void()> end);

  // ---- live actions
  // Marks the take done, runs its handlers and plays the take sound; false when already taken.
  bool Take(const std::string& element);
  // An item dropped on its close-up's gate in the room opens the close-up (Gate); on its place
  // with the step's condition met it is the use (Place); anything else is a wrong use.
  enum class DropAt { Gate, Place, Wrong };
  DropAt Dropped(const std::string& item, const std::string& gate, const std::string& zz, const std::string& place,
                 bool condition);
  // The phases of a use around `play`, which calls its argument when the animation ends; a use
  // already under way is not played twice.
  void UseAction(const std::string& element, const std::string& sound, std::function<void(rt::Callback)> play,
                 std::function<void()> after = {});
  // A touch place: the remark and its frame animation under the input lock; nothing at all
  // once the animation is gone.
  void Touch(const std::string& sound, const std::string& bbt, const std::string& anim);
  // The cycle of a statuette's two looks while it is still to be found (10.3 s a cycle).
  void MorphStatuette(int n);

  // ---- scene helpers
  void Keys(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done = {});
  void Sequence(const std::string& obj, rt::Callback done = {});
  void Snd(const std::string& name);
  void Del(std::initializer_list<const char*> names);
  void Alpha(const std::string& obj, double a);
  void Input(const std::string& obj, bool on = true);
  void ItemAdd(const std::string& item, const std::string& from, rt::Callback arrived = {});
  void ItemRemove(const std::string& item);
  // Binds a drop handler of the module to an item that another scene declared.
  void BindDrop(const std::string& item, std::function<void()> fn);

 private:
  std::string room_;
  std::string audio_;
  std::set<std::string> running_;
};

}  // namespace game
