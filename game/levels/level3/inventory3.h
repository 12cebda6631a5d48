#pragma once
// `inventory3`: the inventory module of chapter 3. It owns the steps inside the chapter's complex
// items: the bag of chemicals, the bed sheets, the fish device, the item in river mud, the jar,
// the stick, the mask, the old glass cutter, the paper knife, the broken glasses and the shards,
// and beside them the chest. The state of an item is the done flags of its elements: Init
// registers the handlers that rebuild it, the instant ones at the first room entry after a load,
// those inside an item when its window first opens.
#include <string>
#include <vector>

#include "game/levels/common/table_inventory.h"
#include "game/levels/common/minigame_table.h"
#include "game/levels/level3/inventory3_chest.h"

namespace game {

class inventory3 : public table_inventory<inventory3>, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mod_inventory3";
  static constexpr const char* kItemsHub = "inventory3_hub";
  static constexpr const char* kComplexHub = "obj_inventory3_complex_hub";
  static constexpr const char* kCapsuleMusic = "assets/levels/common/audio/aud_tarn8_25_mus";
  static constexpr const char* kSourceOfLife = "rm_sourceoflife";
  static constexpr const char* kSourceOfLifeTimer = "tmr_sourceoflife_timer";
  static constexpr const char* kGlassesPlace = "obj_sourceoflife_use_mysteryglasses";

  // An item used inside a complex item.
  struct UseRow {
    const char* element;  // "use_silverspoon"
    const char* item;     // "inv_silverspoon"
    const char* target;   // "obj_complex_iteminrivermud_use_silverspoon"
    std::string sound;
    void (inventory3::*animate)(rt::Callback completed);
    void (inventory3::*end)();
    void (inventory3::*inv_extra)();  // or nullptr
    void (inventory3::*beg_extra)();  // or nullptr
  };
  static const std::vector<TakeRow>& Takes();
  static const std::vector<UseRow>& Uses();
  static const std::vector<ClickRow>& Clicks();

  inventory3() : table_inventory("inventory3") {}
  void Init() override;
  void Bind(rt::Bindings& b) override;
  // The chest's ring puzzle, for the skip and reset buttons.
  minigame_table* MiniGame(const std::string& key) override;

  // Takes, bound to a press on the product.
  void get_potioningredients();
  void get_clubsamulet();
  void get_tiedbedsheets();
  void get_chargedfishdevice();
  void get_sundisk();
  void get_hairpin();
  void get_jarontape();
  void get_stickwithhook();
  void get_lvl3stick1();
  // Also called by the knife's use on the mask when it ends.
  void get_diamond();
  void get_glasscutter();
  void get_sharpknife();
  void get_mysteryglasses();
  void get_goldeneagle2();
  void get_magiccapsule();
  // Uses, bound to the drop of the used item.
  void use_bunchofkeys();
  void use_fishdevicecharge();
  void use_silverspoon();
  void use_tape();
  void use_lvl3wire();
  void use_lvl3hook();
  void use_diamond();
  void use_grindingstone();
  void use_lvl3lense();
  // The second half of the diamond's and the lens's use, once their click is done.
  void use_diamond_end();
  void use_lvl3lense_end();
  // Clicks. The knots take their number; the lens and the stone 1 from a press, 2 from their use.
  void clk_tiesheets(int num);
  void clk_removemaskfromstick();
  void clk_lvl3lense(int num);
  void clk_diamond(int num);
  void clk_shards();
  void clk_shards2();
  // Reminders on what waits for its item.
  void touch_bagofchemicalst();
  void touch_mud();
  void touch_diamond();
  // Called by the complex-item window as its closing starts.
  void inv_complex_bagofchemicals_close();
  void inv_complex_bedsheets_close();
  void inv_complex_fishdevice_close();
  void inv_complex_iteminrivermud_close();
  void inv_complex_jar_close();
  void inv_complex_lvl3stick2_close();
  void inv_complex_mask_close();
  void inv_complex_oldglasscutter_close();
  void inv_complex_paperknife_close();
  void inv_complex_brokenglasses_close();
  void inv_complex_shards_close();

  // The chest: the click on its icon, the amulets' drops, the takes out of the opened chest, and
  // the window's calls as it is fully shown and as it starts to close.
  void opn_lvl3chest();
  void use_dragonflyamulet();
  void use_spideramulet1();
  void use_spideramulet2();
  void get_beautybag();
  void get_supervisorsbadge();
  void get_supervisorsphoto();
  void inv_complex_lvl3chest_open();
  void inv_complex_lvl3chest_close();

  // The chest's ring puzzle.
  lvl3chest complex_lvl3chest{*this};

 private:
  // The chest's ring puzzle set up.
  void Init_lvl3chest();
  // The chest's hint records and subscribers.
  void RegisterChest();
  // An amulet dropped on its place in the open chest.
  void PlaceAmulet(int n);
  // The glow of the chest's icon after amulet `n` left the bar.
  void ChestGlow(int n);
  void AmuletPlaced(int n);
  // A take out of the opened chest: done, its handlers for the window; false when not ready.
  bool TakeFromChest(const std::string& element);
  void TookFromChest(const std::string& element);
  void TakeFromChestAndClose(const std::string& element);
  void ClickJewell() { complex_lvl3chest.ClickJewell(); }
  // A ring part pressed: its ring and number from its name.
  void ClickPartOf(const rt::Pointer& p);
  void RegisterUse(const UseRow& u);
  static const UseRow* FindUse(const std::string& element);
  // The carrier's extra clicks and the eagle's take beside their table rows.
  void RegisterClickRow(const ClickRow& c);
  void RegisterTakeRow(const TakeRow& t);
  // The take's instant part: the carrier out of the bar with its last product, the product in.
  void TookPart(const TakeRow& t) override;
  // A press on a product: the take, its sound, and the window closes with the last product.
  void TakeAndClose(const std::string& element);
  void UseAction(const std::string& element);
  // The diamond and the lens: a use that first does its click when the click is not done.
  void UseAfterClick(const std::string& element, const std::string& click, void (inventory3::*click_fn)(int));
  void UseContinuation(const std::string& element);
  void SourceOfLifeFollowUp();
  void Frame(const std::string& name, int frame);

  void clk_tiesheets1() { clk_tiesheets(1); }
  void clk_tiesheets2() { clk_tiesheets(2); }
  void clk_tiesheets3() { clk_tiesheets(3); }
  void clk_tiesheets4() { clk_tiesheets(4); }
  void clk_lvl3lense_press() { clk_lvl3lense(1); }
  void clk_diamond_press() { clk_diamond(1); }

  // Animations of the uses; each calls `completed` when its completing part ends.
  void anim_bunchofkeys(rt::Callback completed);
  void anim_fishdevicecharge(rt::Callback completed);
  void anim_silverspoon(rt::Callback completed);
  void anim_tape(rt::Callback completed);
  void anim_lvl3wire(rt::Callback completed);
  void anim_lvl3hook(rt::Callback completed);
  void anim_diamond(rt::Callback completed);
  void anim_grindingstone(rt::Callback completed);
  void anim_lvl3lense(rt::Callback completed);
  // Phases of the uses.
  void lvl3wire_inv();
  void silverspoon_beg();
  void bunchofkeys_end();
  void fishdevicecharge_end();
  void silverspoon_end();
  void tape_end();
  void lvl3wire_end();
  void lvl3hook_end();
  void diamond_end();
  void grindingstone_end();
  void lvl3lense_end();
  // Window steps of the clicks.
  void tiesheets1_done() { KnotDone(1); }
  void tiesheets2_done() { KnotDone(2); }
  void tiesheets3_done() { KnotDone(3); }
  void tiesheets4_done();
  void KnotDone(int num);
  void removemaskfromstick_done();
  void lvl3lense_done();
  void diamond_clicked();
  void shards_done();
  void shards2_beg();
  void shards2_end();
};

}  // namespace game
