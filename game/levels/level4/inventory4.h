#pragma once
// `inventory4`: the inventory module of the bonus chapter. It owns the steps inside the chapter's
// complex items: the bag of tools, the hairpin, the father's coat, the father's notebook (with its
// page puzzle), the fireless candle and the smoke generator. The icons of the bow, the stick, the
// pot, the split part, the torn sieve and the wheel part open them; their assembly steps are not
// here yet. The state of an
// item is the done flags of its elements in "ext": Init registers the handlers that rebuild it,
// the instant ones at the first room entry after a load, those inside an item when its window
// first opens.
#include <string>
#include <vector>

#include "game/levels/common/chapter_inventory.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level4/inventory4_notebook.h"

namespace game {

class inventory4 : public chapter_inventory, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mod_inventory4";
  static constexpr const char* kItemsHub = "inventory4_hub";
  static constexpr const char* kComplexHub = "obj_inventory4_complex_hub";
  static constexpr const char* kKeyMusic = "assets/levels/common/audio/aud_tarn8_17_mus";
  static constexpr const char* kSmokeVideo = "vid_complex_smokegenerator_smoke";

  // A part taken out of a complex item.
  struct TakeRow {
    const char* element;               // "get_lvl4nails"
    const char* complex_item;          // "bagoftools"
    const char* get_obj;               // the part's picture: hint target and flight source
    std::vector<const char*> needs;    // the item's enabling steps
    const char* item;                  // what goes into the bar
    std::vector<const char*> deletes;  // the sparkle, the shadows
    std::vector<const char*> with;     // the item's other parts: the item leaves with the last
    bool complex;                      // the part is a complex item itself
  };
  // A click inside a complex item.
  struct ClickRow {
    const char* element;
    const char* complex_item;
    const char* place;
  };
  static const std::vector<TakeRow>& Takes();
  static const std::vector<ClickRow>& Clicks();

  inventory4() : chapter_inventory("inventory4") {}
  void Init() override;
  void Bind(rt::Bindings& b) override;
  // The notebook's page puzzle, for the skip and reset buttons.
  minigame_table* MiniGame(const std::string& key) override;

  // Takes, bound to a press on the part.
  void get_lvl4nails();
  void get_welllever();
  void get_mappiece3();
  void get_pattern();
  void get_lockpick();
  void get_kingsmedallion2();
  void get_fathersnotebook();
  void get_bagbutton();
  void get_mappiece2();
  void get_litcandle();
  void get_smokingsmokegenerator();
  // The book key dropped on the notebook's lock.
  void use_fathersbookkey();
  // Clicks. The cap: 1 from its click place, 2 from the matches' drop, which lights it after.
  void clk_bagoftools();
  void clk_smokegenerator(int mode);
  // Reminders on what waits for its item.
  void touch_coat();
  void touch_fathersbook();
  void touch_sieve(int mode);
  // The notebook's pieces dragged and dropped.
  void StartDragItems(const rt::Pointer& p) { complex_fathersnotebook.StartDragItems(p.object); }
  void DragDropItems(const rt::Pointer& p) { complex_fathersnotebook.DragDropItems(p.object); }
  // The icons that open their item with more than the plain opening.
  void opn_fathersnotebook();
  void opn_smokegenerator();
  // Called by the complex-item window as its closing starts.
  void inv_complex_bagoftools_close();
  void inv_complex_lvl4hairpin_close();
  void inv_complex_fatherscoat_close();
  void inv_complex_fathersnotebook_close();
  void inv_complex_firelesscandle_close();
  void inv_complex_smokegenerator_close();

  // The notebook's page puzzle.
  fathersnotebook complex_fathersnotebook{*this};

 private:
  void RegisterTake(const TakeRow& t);
  void RegisterClick(const ClickRow& c);
  void RegisterKey();
  static const TakeRow* FindTake(const std::string& element);
  bool AllDone(const std::vector<const char*>& elements) const;
  // The take's instant part: the item out of the bar with its last part, the part in.
  void TookPart(const TakeRow& t);
  // Marks the part done and runs its handlers for the item's window; false when the item is not
  // ready or the part already taken.
  bool Take(const std::string& element);
  // A press on a part: its take (and `also`, when ready and not taken) with one take sound; the
  // window closes when `close` says so.
  void TakeByPress(const std::string& element, const std::vector<const char*>& also, bool close);
  // On closing: the parts of `takes` that are ready and not taken, with one take sound.
  bool TakeLeft(const std::vector<const char*>& takes);
  // A click's end: done, its window step; unlocked unless `then` goes on under the lock.
  void Clicked(const std::string& element, const std::string& complex_item, rt::Callback then = {});
  // The clicks' window steps.
  void bagoftools_open();
  void smokegenerator_open();
  // The cap opened by the matches' drop: the village lights the generator under the same lock.
  void LightSmokeGenerator();
  // The book key's phases and its animation.
  void fathersbookkey_end();
  void anim_fathersbookkey(rt::Callback completed);

  void clk_smokegenerator_press() { clk_smokegenerator(1); }
  // The sieve names the place it waits for: the thread first, then the needle.
  void touch_sieve_press() { touch_sieve(Done("use_threadsieve") ? 2 : 1); }
};

}  // namespace game
