#pragma once
// `inventory1`: the inventory module of chapter 1. It owns the chapter's complex items, the
// inventory items the player opens in the complex-item window, drops ingredients onto and takes
// a product out of: the cosmetics bag, the camera, the broken gnome, the broken fishing rod, the
// holey basket, the mysterious paper and the slingshot; and the diary, whose icon enters the
// balcony scene. The state of an item is the done flags of its elements: Init registers the
// handlers that rebuild it, the instant ones at the first room entry after a load, those inside
// an item when it first opens.
#include <string>
#include <vector>

#include "game/levels/common/chapter_inventory.h"

namespace game {

class inventory1 : public chapter_inventory {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mod_inventory1";
  static constexpr const char* kItemsHub = "inventory1_hub";
  static constexpr const char* kComplexHub = "obj_inventory1_complex_hub";

  // One ingredient dropped onto a complex item.
  struct UseStep {
    const char* element;  // "use_clip"
    const char* item;     // "inv_clip"
    const char* target;   // "obj_complex_cosmeticsbag_use_clip"
    const char* sound;
    const char* blocker;  // a step that must be done first, or nullptr
    void (inventory1::*animate)(rt::Callback completed);
    void (inventory1::*inv)();
    void (inventory1::*beg)();
    void (inventory1::*end)();
  };
  // The product of a complex item and what makes it ready.
  struct TakeStep {
    const char* element;                  // "get_diamondring"
    const char* complex_item;             // "cosmeticsbag"
    const char* get_obj;                  // hint target
    const char* flight_source_to_show;    // made visible before the take, or nullptr
    std::vector<const char*> ready_when;  // use steps that must be done
    void (inventory1::*handler)();
  };
  static const std::vector<UseStep>& UseSteps();
  static const std::vector<TakeStep>& TakeSteps();
  inventory1() : chapter_inventory("inventory1") {}
  void Init() override;
  void Bind(rt::Bindings& b) override;

  // Drops of the ingredients.
  void use_clip();
  void use_gnomeshead();
  void use_strawberry();
  void use_fishingline();
  void use_hook();
  void use_bars();
  void use_lemon();
  void use_berries();
  // Presses on the finished items.
  void get_diamondring();
  void get_gardengnome();
  void get_fishingrod();
  void get_catsbasket();
  void get_paperwithhint();
  void get_slingshot2();
  // Close handlers of the complex-item window.
  void inv_complex_cosmeticsbag_close();
  void inv_complex_brokengnome_close();
  void inv_complex_brokenfishingrod_close();
  void inv_complex_holeybasket_close();
  void inv_complex_mysteriouspaper_close();
  void inv_complex_slingshot_close();
  // Reminders on the bodies of items still missing an ingredient.
  void touch_cosmeticsbag();
  void touch_holeybasket();
  void touch_brokenfishingrod();
  // Icons.
  void open_cosmeticsbag();
  void opn_hobalcony();

  // The camera.
  void clk_battery(int num);
  void clk_batteryout(int num);
  void use_battery();
  void get_wire();
  void inv_complex_camera_close();
  static constexpr const char* kCameraPanel = "inv_complex_camera";
  static constexpr const char* kCameraVideo = "vid_complex_camera_video";
  static constexpr const char* kCameraTimer = "tmr_complex_camera_timer";
  static constexpr double kSecondSubtitleDelay = 9.4;

 private:
  // Registration.
  void RegisterTake(const TakeStep& t);
  void RegisterUse(const UseStep& u);
  void RegisterCamera();
  // The use action and the take.
  const UseStep* FindUse(const std::string& element) const;
  const TakeStep* FindTake(const std::string& element) const;
  void UseAction(const std::string& element);
  void TakeAction(const std::string& element, bool close_window);
  void CloseHandler(const std::string& element);
  bool ProductReady(const TakeStep& t) const;

  // Animations of the use steps; each calls `completed` when its completing part ends.
  void anim_clip(rt::Callback completed);
  void anim_gnomeshead(rt::Callback completed);
  void anim_strawberry(rt::Callback completed);
  void anim_fishingline(rt::Callback completed);
  void anim_hook(rt::Callback completed);
  void anim_bars(rt::Callback completed);
  void anim_lemon(rt::Callback completed);
  void anim_berries(rt::Callback completed);
  // Phase handlers.
  void clip_inv();
  void clip_beg();
  void clip_end();
  void gnomeshead_inv();
  void gnomeshead_beg();
  void gnomeshead_end();
  void strawberry_inv();
  void strawberry_beg();
  void strawberry_end();
  void fishingline_inv();
  void fishingline_beg();
  void fishingline_end();
  void hook_inv();
  void hook_beg();
  void hook_end();
  void bars_inv();
  void bars_beg();
  void bars_end();
  void lemon_inv();
  void lemon_beg();
  void lemon_end();
  void berries_inv();
  void berries_beg();
  void berries_end();
  // Take handlers.
  void took_diamondring();
  void took_gardengnome();
  void took_fishingrod();
  void took_catsbasket();
  void took_paperwithhint();
  void took_slingshot2();

  // Camera steps.
  void clk_battery_click() { clk_battery(1); }
  void clk_batteryout_click() { clk_batteryout(1); }
  void BatteryInsertion();
  void CameraMessage();
  void CameraMessageEnd();
  void battery_clicked();
  void batteryout_clicked();
  void battery_inv();
  void battery_beg();
  void battery_end();
  void took_wire();
  void TakeWire();

  // The diary's press: remembers its gate id for the release.
  void hodiary_down(const rt::Pointer& p);
};

}  // namespace game
