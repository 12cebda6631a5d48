#pragma once
// A chapter inventory whose takes and clicks inside its complex items are rows of two tables: the
// rows' hint records and subscribers, the lookups, and the take of a part by a press or by the
// window's closing. `Derived` provides `Takes()` and `Clicks()` and what a take does once done.
#include <string>
#include <vector>

#include "game/levels/common/chapter_inventory.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

template <class Derived>
class table_inventory : public chapter_inventory {
 public:
  // A part (or the finished thing) taken out of a complex item.
  struct TakeRow {
    const char* element;               // "get_lvl4nails"
    const char* complex_item;          // "bagoftools"
    const char* get_obj;               // hint target, and where it flies from unless `from` says
    std::vector<const char*> needs;    // the steps that make it ready
    const char* item;                  // what goes into the bar
    std::vector<const char*> deletes;  // the sparkle, the shadows
    std::vector<const char*> with;     // the item's other parts: the item leaves with the last
    const char* from = nullptr;        // a flight source other than `get_obj`
    bool complex = false;              // what goes into the bar is a complex item itself
    const char* Source() const { return from ? from : get_obj; }
  };
  // A click inside a complex item: its element, the place the hint shows, its window step.
  struct ClickRow {
    const char* element;
    const char* complex_item;
    const char* place;
    void (Derived::*done)();  // nullptr: the chapter registers the steps itself
  };

 protected:
  using chapter_inventory::chapter_inventory;

  static std::string Panel(const std::string& complex_item) { return kPanelPrefix + complex_item; }

  static const TakeRow* FindTake(const std::string& element) {
    for (const TakeRow& t : Derived::Takes())
      if (element == t.element) return &t;
    return nullptr;
  }
  bool AllDone(const std::vector<const char*>& elements) const {
    for (const char* e : elements)
      if (!Done(e)) return false;
    return true;
  }

  // The take's instant part, what the replay runs again.
  virtual void TookPart(const TakeRow& t) = 0;

  void RegisterTake(const TakeRow& t) {
    Hint(t.element, "get", t.complex_item, t.get_obj);
    cmn().AddSubscriber(t.element, Safe([this, &t] { TookPart(t); }));
  }
  void RegisterClick(const ClickRow& c) {
    Hint(c.element, "click", c.complex_item, "", "", c.place);
    if (c.done)
      cmn().AddSubscriber(c.element, Safe([this, fn = c.done] { (static_cast<Derived*>(this)->*fn)(); }),
                          Panel(c.complex_item));
  }

  // Marks the part done and runs its handlers for the item's window; false when it is not ready
  // or already taken.
  bool Take(const std::string& element) {
    const TakeRow* t = FindTake(element);
    if (!t || Done(element) || !AllDone(t->needs)) return false;
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element, Panel(t->complex_item));
    return true;
  }
  // On closing: the parts of `takes` that are ready and not taken, with one take sound. Answers
  // whether anything was taken.
  bool TakeLeft(const std::vector<const char*>& takes) {
    std::vector<const TakeRow*> left;
    for (const char* e : takes) {
      const TakeRow* t = FindTake(e);
      if (t && !Done(e) && AllDone(t->needs)) left.push_back(t);
    }
    if (left.empty()) return false;
    cmn().PlayAudio("snd", kTakeSound);
    // The window is closing already: the takes run for it at once and close nothing.
    for (const TakeRow* t : left) {
      cmn().SetEventDone(t->element);
      cmn().CallEventHandler(t->element, Panel(t->complex_item));
    }
    return true;
  }
  // A click's end: done, its window step; unlocked unless `then` goes on under the lock.
  void Clicked(const std::string& element, const std::string& complex_item, rt::Callback then = {}) {
    End(element);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element, Panel(complex_item));
    if (then) {
      then();
      return;
    }
    cmn().Lock(0);
  }
};

}  // namespace game
