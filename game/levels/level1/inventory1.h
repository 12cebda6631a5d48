#pragma once
// `inventory1`: the inventory module of chapter 1. It owns the chapter's complex items, the
// inventory items the player opens in the complex-item window, drops ingredients onto and takes
// a product out of: the cosmetics bag, the camera, the broken gnome, the broken fishing rod, the
// holey basket, the mysterious paper and the slingshot; and the diary, whose icon enters the
// balcony scene. The state of every item is the done flags of its elements: Init registers the
// handlers that rebuild it, the instant ones at the first room entry after a load, those inside
// an item when it first opens.
#include <string>

#include "game/shared/module.h"

namespace game {

class inventory1 : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mod_inventory1";
  static constexpr const char* kItemsHub = "inventory1_hub";
  static constexpr const char* kComplexHub = "obj_inventory1_complex_hub";

  void Init() override;
  void Bind(rt::Bindings& b) override;
};

}  // namespace game
