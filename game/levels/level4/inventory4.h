#pragma once
// `inventory4`: the inventory module of the bonus chapter. It owns the steps inside the chapter's
// twelve complex items: the bag of tools, the hairpin, the father's coat, the father's notebook
// (with its page puzzle), the fireless candle and the smoke generator, which are opened up or
// taken apart, and the bow, the stick, the pot, the split part, the torn sieve and the wheel part,
// which are assembled from parts (inventory4_assembled.cpp). The state of an item is the done
// flags of its elements in "ext": Init registers the handlers that rebuild it, the instant ones at
// the first room entry after a load, those inside an item when its window first opens.
#include <string>
#include <vector>

#include "game/levels/common/table_inventory.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level4/inventory4_notebook.h"

namespace game {

class inventory4 : public table_inventory<inventory4>, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mod_inventory4";
  static constexpr const char* kItemsHub = "inventory4_hub";
  static constexpr const char* kComplexHub = "obj_inventory4_complex_hub";
  static constexpr const char* kKeyMusic = "assets/levels/common/audio/aud_tarn8_17_mus";
  static constexpr const char* kSmokeVideo = "vid_complex_smokegenerator_smoke";

  // A part dropped into a complex item (or the book key into the notebook).
  struct UseRow {
    const char* element;       // "use_lvl4arrow"
    const char* complex_item;  // "lvl4bow"
    const char* item;          // "inv_lvl4arrow": what is dropped
    const char* place;         // "obj_complex_lvl4bow_use_lvl4arrow"
    const char* needs;         // the use before it inside the item, or nullptr
    const char* sound;
    void (inventory4::*animate)(rt::Callback completed);
    void (inventory4::*inv)();  // the bar and the icon after the drop
    void (inventory4::*end)();  // the item's state after the use
  };
  static const std::vector<TakeRow>& Takes();
  static const std::vector<UseRow>& Uses();
  static const std::vector<ClickRow>& Clicks();

  inventory4() : table_inventory("inventory4") {}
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
  // The finished things, bound to a press on them in their item.
  void get_loadedbow();
  void get_lvl4fishingrod();
  void get_explosivepot();
  void get_portalactivator();
  void get_sieve();
  void get_carriagewheel();
  // Uses, bound to the drop of the used item.
  void use_fathersbookkey();
  void use_lvl4arrow();
  void use_lvl4rope();
  // The one thread serves the sieve and the stick: the place it lies over decides.
  void use_thread();
  void use_lvl4hook();
  void use_pieceofflatbread();
  // The recipe on the closed pot opens its cover first, under the same lock.
  void use_explosivesrecipe();
  void use_hornwithgunpowder();
  void use_wick();
  void use_lvl4gear();
  void use_portalamulet();
  void use_needle();
  void use_ironrim();
  void use_wheelspoke();
  // Clicks. The cap: 1 from its click place, 2 from the matches' drop, which lights it after.
  // The pot's cover likewise: 1 from its click place, 2 from the recipe's drop.
  void clk_bagoftools();
  void clk_smokegenerator(int mode);
  void clk_potcover(int num);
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
  void inv_complex_lvl4bow_close();
  void inv_complex_lvl4stick_close();
  void inv_complex_pot_close();
  void inv_complex_splitpart_close();
  void inv_complex_tornsieve_close();
  void inv_complex_wheelpart_close();

  // The notebook's page puzzle.
  fathersnotebook complex_fathersnotebook{*this};

 private:
  void RegisterUse(const UseRow& u);
  static const UseRow* FindUse(const std::string& element);
  // The drop of a use's item: played when it lies over its place and the use before it is done,
  // else a wrong use.
  void UseAction(const std::string& element);
  // A finished thing taken on the window's closing, shown at its flight source first.
  void TakeFinished(const std::string& element);
  // The take's instant part: the item out of the bar with its last part, the part in.
  void TookPart(const TakeRow& t) override;
  // A press on a part: its take (and `also`, when ready and not taken) with one take sound; the
  // window closes when `close` says so.
  void TakeByPress(const std::string& element, const std::vector<const char*>& also, bool close);
  // The clicks' window steps.
  void bagoftools_open();
  void smokegenerator_open();
  // The cap opened by the matches' drop: the village lights the generator under the same lock.
  void LightSmokeGenerator();
  // The book key's phases and its animation.
  void fathersbookkey_end();
  void anim_fathersbookkey(rt::Callback completed);

  // The assembled items: the uses' animations, their bar and icon steps, their end states.
  void Icon(const std::string& complex_item, int n);
  void DarkUnless(const std::string& complex_item, const std::string& element);
  void anim_lvl4arrow(rt::Callback completed);
  void anim_lvl4rope(rt::Callback completed);
  void anim_threadstick(rt::Callback completed);
  void anim_lvl4hook(rt::Callback completed);
  void anim_pieceofflatbread(rt::Callback completed);
  void anim_explosivesrecipe(rt::Callback completed);
  void anim_hornwithgunpowder(rt::Callback completed);
  void anim_wick(rt::Callback completed);
  void anim_lvl4gear(rt::Callback completed);
  void anim_portalamulet(rt::Callback completed);
  void anim_needle(rt::Callback completed);
  void anim_threadsieve(rt::Callback completed);
  void anim_ironrim(rt::Callback completed);
  void anim_wheelspoke(rt::Callback completed);
  void Sewing(rt::Callback completed);
  void fathersbookkey_inv();
  void lvl4arrow_inv();
  void lvl4rope_inv();
  void threadstick_inv();
  void lvl4hook_inv();
  void pieceofflatbread_inv();
  void explosivesrecipe_inv();
  void hornwithgunpowder_inv();
  void wick_inv();
  void lvl4gear_inv();
  void portalamulet_inv();
  void needle_inv();
  void threadsieve_inv();
  void ironrim_inv();
  void wheelspoke_inv();
  void lvl4arrow_end();
  void lvl4rope_end();
  void threadstick_end();
  void lvl4hook_end();
  void pieceofflatbread_end();
  void explosivesrecipe_end();
  void hornwithgunpowder_end();
  void wick_end();
  void lvl4gear_end();
  void portalamulet_end();
  void needle_end();
  void threadsieve_end();
  void ironrim_end();
  void wheelspoke_end();
  // The sieve sewn: its end state whichever part went in last.
  void SieveSewn();
  // The cover's window step, and the recipe placed once the cover is open.
  void potcover_open();
  void use_explosivesrecipe_end();

  void clk_smokegenerator_press() { clk_smokegenerator(1); }
  void clk_potcover_press() { clk_potcover(1); }
  // The sieve names the place it waits for: the thread first, then the needle.
  void touch_sieve_press() { touch_sieve(Done("use_threadsieve") ? 2 : 1); }
};

}  // namespace game
