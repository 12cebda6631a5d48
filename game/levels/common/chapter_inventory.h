#pragma once
// What the inventory module of every chapter shares in driving its complex items, the inventory
// items the player opens in the complex-item window: the hint records of the steps inside them,
// the phases of a use inside an item and its live action, the reminder on a place still waiting
// for its item, and scene helpers that treat a missing object as an animation already ended.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/shared/module.h"
#include "runtime/scene.h"

namespace game {

class chapter_inventory : public GameModule {
 public:
  static constexpr const char* kComplexRoom = "int_complex_inv";
  static constexpr const char* kPanelPrefix = "inv_complex_";
  static constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";

  // "inv_complex_" + the complex item the target lies in ("obj_complex_<item>_...").
  static std::string PanelOf(const std::string& target);

 protected:
  // name: the module's name, for the trace.
  explicit chapter_inventory(const char* name) : name_(name) {}

  // A hint record of a step inside `complex_item` ("fardel"): shown in the complex-item window,
  // inside the item's close-up, reached through the item's inventory sprite.
  void Hint(const std::string& element, const std::string& type, const std::string& complex_item,
            const std::string& get_obj, const std::string& inv_obj = "", const std::string& use_place = "");
  // The phases of a use inside the close-up `panel`: under the element the `_inv` handler (instant),
  // then `_beg` and `_end` (bound to the close-up), and each once more under its phase key.
  void AddUsePhases(const std::string& element, const std::string& panel, std::function<void()> inv,
                    std::function<void()> beg, std::function<void()> end);
  // The live use: `_inv` and `_beg` for the close-up, lock, sound, `animate`; at its end unlock,
  // done, `_end`. A use that is done or already under way is not played again.
  void PlayUse(const std::string& element, const std::string& panel, const std::string& sound,
               std::function<void(rt::Callback)> animate);
  // A reminder on a place still waiting for its item: lock, sound, black-bar text, the frame
  // animation once; unlocked at its end, or at once when the animation is gone.
  void Touch(const std::string& sound, const std::string& bbt, const std::string& animation);
  // Closes the complex-item window.
  void CloseWindow();
  // A complex item's icon: opens the item named after it.
  void ShowComplexItemOf(const rt::Pointer& p);

  // --- scene helpers that tolerate objects a step deleted before
  bool Done(const std::string& element) const;
  bool Exists(const std::string& name) const;
  void Del(const std::string& name);
  void Alpha(const std::string& name, double a);
  void InputOn(const std::string& name, bool on = true);
  // An alpha fade; with `hold_until` past `time` the end waits until then.
  void Fade(const std::string& name, double from, double to, double time, rt::Callback done = {},
            double hold_until = 0);
  void Keys(const std::string& name, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done = {});
  // A frame animation shown and played once; a missing one ends at once.
  void PlayOnce(const std::string& name, rt::Callback done = {});
  void RemoveItem(const std::string& item);
  void AddItem(const std::string& item, const std::string& from);
  // The glow of a complex item goes off unless `element` (the other item usable inside) is done.
  void GlowOffUnless(const std::string& glow, const std::string& element);
  // An action under way under `key`: false when it already runs, so that it does not run twice.
  bool Begin(const std::string& key) { return running_.insert(key).second; }
  void End(const std::string& key) { running_.erase(key); }

 private:
  std::string name_;
  std::set<std::string> running_;
};

}  // namespace game
