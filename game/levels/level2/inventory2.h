#pragma once
// `inventory2`: the inventory module of chapter 2. It owns the steps inside the chapter's six
// complex items: the fardel and the loaf, opened by two clicks each, the agony symbol, the broken
// compass, the cork and the book with a secret, each finished by using other items inside it;
// their contents are taken by a click or on closing the item. The state of an item is the done
// flags of its elements: Init registers the handlers that rebuild it, the instant ones at the
// first room entry after a load, those inside an item when it first opens.
#include <string>
#include <vector>

#include "game/levels/common/chapter_inventory.h"

namespace game {

class inventory2 : public chapter_inventory {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mod_inventory2";
  static constexpr const char* kItemsHub = "inventory2_hub";
  static constexpr const char* kComplexHub = "obj_inventory2_complex_hub";

  // A content taken out of a complex item.
  struct TakeRow {
    const char* element;               // "get_scoop"
    const char* complex_item;          // "fardel"
    const char* get_obj;               // hint target, clicked to take
    std::vector<const char*> needs;    // steps that make the content ready
    const char* item;                  // what goes into the inventory
    const char* from;                  // where it flies from
    std::vector<const char*> deletes;  // the sparkle, the shadow
    std::vector<const char*> with;     // the other contents: the item leaves with the last one
  };
  // An item used inside a complex item.
  struct UseRow {
    const char* element;  // "use_arrow"
    const char* item;     // "inv_arrow"
    const char* target;   // "obj_complex_brokencompass_use_arrow"
    const char* sound;
    const char* glow_unless;  // the glow goes off in `_inv` unless this take is done, or nullptr
    void (inventory2::*animate)(rt::Callback completed);
    void (inventory2::*end)();
  };
  // What closing an item finished inside gives: its contents not yet taken.
  struct CloseRow {
    const char* complex_item;
    std::vector<const char*> when;
    std::vector<const char*> contents;
  };
  static const std::vector<TakeRow>& Takes();
  static const std::vector<UseRow>& Uses();
  static const std::vector<CloseRow>& Closes();

  inventory2() : chapter_inventory("inventory2") {}
  void Init() override;
  void Bind(rt::Bindings& b) override;

  // Drops of the items used inside.
  void use_moon();
  void use_rune();
  void use_arrow();
  void use_feathers();
  void use_needlewithsleepingpotion();
  // Clicks on the contents.
  void get_lvl2matches();
  void get_scoop();
  void get_lvl2spring();
  void get_file();
  void get_bread();
  void get_agonymedallion();
  void get_compass();
  void get_sleepydart();
  void get_necklace();
  void get_triangularkey();
  // Clicks inside the fardel and the loaf: num 1 the first opening, any other the second.
  void clk_fardelopen(int num);
  void clk_bread1() { clk_bread(1); }
  void clk_bread2() { clk_bread(2); }
  void touch_bookwithsecret();
  // Called by the complex-item window as its closing starts.
  void inv_complex_fardel_close() { CloseItem("fardel"); }
  void inv_complex_loaf_close() { CloseItem("loaf"); }
  void inv_complex_agonysymbol_close() { CloseItem("agonysymbol"); }
  void inv_complex_brokencompass_close() { CloseItem("brokencompass"); }
  void inv_complex_cork_close() { CloseItem("cork"); }
  void inv_complex_bookwithsecret_close() { CloseItem("bookwithsecret"); }

 private:
  void RegisterTake(const TakeRow& t);
  void RegisterUse(const UseRow& u);
  void RegisterClicks();
  void BindMoonDrop();
  static const TakeRow* FindTake(const std::string& element);
  static const UseRow* FindUse(const std::string& element);
  bool AllDone(const std::vector<const char*>& elements) const;
  // The take's instant part: the item out of the bar with its last content, the content in.
  void TookContent(const TakeRow& t);
  // Marks the content done and runs its subscribers for the item's close-up; false when it is
  // not ready or already taken.
  bool Take(const std::string& element);
  void UseAction(const std::string& element);
  void CloseItem(const std::string& complex_item);
  void clk_fardelopen_click() { clk_fardelopen(1); }
  void clk_bread(int k);

  // Animations of the uses; each calls `completed` when its completing part ends.
  void anim_moon(rt::Callback completed);
  void anim_arrow(rt::Callback completed);
  void anim_feathers(rt::Callback completed);
  void anim_needle(rt::Callback completed);
  void anim_rune(rt::Callback completed);
  // End phases of the uses.
  void moon_end();
  void arrow_end();
  void feathers_end();
  void needle_end();
  void rune_end();
  // Subscribers of the clicks.
  void fardelopen1_done();
  void fardelopen2_done();
  void bread1_done();
  void bread2_done();
};

}  // namespace game
