#pragma once
// What the inventory bar and the item panel share about the items they hold: each item's own drag,
// drop, enter and leave handlers, kept aside while the panel handles those events and given back
// when the item leaves it, and the item flights both ask of the runtime.
#include <array>
#include <map>
#include <string>

#include "runtime/runtime.h"

namespace game {

class OwnItemHandlers {
 public:
  // Keeps the item's own handlers (the panel then binds its own in their place).
  void Take(const rt::Scene& scene, const std::string& item);
  // Binds the item's own handlers back (clearing those it had none for) and forgets them.
  void GiveBack(rt::Scene& scene, const std::string& item);
  void GiveBackAll(rt::Scene& scene);
  // Runs the item's own handler for `e`, if it had one.
  void Run(const std::string& item, rt::InputEvent e, const rt::Pointer& p) const;
  void Forget(const std::string& item) { own_.erase(item); }
  void clear() { own_.clear(); }

 private:
  static constexpr std::array<rt::InputEvent, 4> kEvents = {rt::InputEvent::DragStart, rt::InputEvent::Drop,
                                                            rt::InputEvent::Enter, rt::InputEvent::Leave};
  using Handlers = std::array<rt::BoundHandler, 4>;
  static void Bind(rt::Scene& scene, const std::string& item, const Handlers& own);
  std::map<std::string, Handlers> own_;
};

// The three item flights of a panel: from the scene into it, out of it to the pointer, and from the
// pointer back into it.
void FlyItemIn(rt::Runtime& r, const std::string& obj, const std::string& target, rt::Callback on_arrive, bool show);
void FlyItemToPointer(rt::Runtime& r, const std::string& obj, rt::Callback on_arrive);
void FlyItemBack(rt::Runtime& r, const std::string& obj, const std::string& target, rt::Callback on_arrive,
                 double end_scale);

}  // namespace game
