#pragma once
// `rm_inhouse`: the inside of the house in the chapter 1 town, entered from the courtyard
// ("assets/levels/level1/rm_inhouse/mod_inhouse"). Four close-ups: the fireplace (the fire, a
// seal half and the dish handle), the coffee table (the camera's video, the mosaic box, the toy
// rabbit's battery), the armchair (cloth, razor cut, note, basket, flower-handle box) and the
// cat's corner, which scrolls (umbrella, kitten, cat food, the second seagull half). The razor's
// one drop handler lives here, so the street's razor use is registered here too. The room keeps
// no state of its own: the progress flags and the scene hold it all.
#include <functional>
#include <string>

#include "game/levels/common/minigame_table.h"
#include "game/levels/level1/level1_room.h"
#include "game/levels/level1/rm_inhouse/coffeetable.h"
#include "game/shared/module.h"

namespace game {

class rm_inhouse : public level1_room, public minigame_holder {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_inhouse/mod_inhouse";
  static constexpr const char* kRoom = "rm_inhouse";
  static constexpr const char* kStreet = "rm_street";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_inhouse_env";

  rm_inhouse();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

  // The coffee table's mosaic: the puzzle table the reset and skip buttons act on, and its
  // handles' and in-zoom gate's scene entries.
  minigame_table* MiniGame(const std::string& key) override;
  coffeetable zz_coffeetable{*this, kRoom};
  void PicMDown(const rt::Pointer& p) { zz_coffeetable.PicMDown(p); }
  void StartDrag(const rt::Pointer& p) { zz_coffeetable.StartDrag(p); }
  void OnDragPic(const rt::Pointer& p) { zz_coffeetable.OnDragPic(p); }
  void DropPic(const rt::Pointer& p) { zz_coffeetable.DropPic(p); }
  void ZoomMg(const rt::Pointer& p) { zz_coffeetable.ZoomMg(p); }

  // Drops of the items.
  void use_bucketwithwater(const rt::Pointer& p);
  void use_mosaic(const rt::Pointer& p);
  void use_screwdriver(const rt::Pointer& p);
  void use_razor(const rt::Pointer& p);
  void use_flowerhandle(const rt::Pointer& p);
  void use_kitten(const rt::Pointer& p);
  void use_catscannedfood(const rt::Pointer& p);

  // Takes, each of the element of the same name.
  void get_seal2() { TakeStep("get_seal2"); }
  void get_dishhandle() { TakeStep("get_dishhandle"); }
  void get_camera() { TakeStep("get_camera"); }
  void get_gnomeshead() { TakeStep("get_gnomeshead"); }
  void get_battery() { TakeStep("get_battery"); }
  void get_brokengnome() { TakeStep("get_brokengnome"); }
  void get_spring() { TakeStep("get_spring"); }
  void get_seal1() { TakeStep("get_seal1"); }
  void get_holeybasket() { TakeStep("get_holeybasket"); }
  void get_umbrella() { TakeStep("get_umbrella"); }
  void get_seagull12() { TakeStep("get_seagull1"); }
  void get_seagull22();

  // Clicks: the cloth passes 1, the razor's drop 2 (it goes on into the cut).
  void clk_armchaircover(int from = 1);
  void clk_cameravideo();
  void show_note();
  void hide_note();
  void get_collectable();

  // Touch places that still want an item; the kitten's hotspots pass 1 or 2 in their data "n".
  void touch_box();
  void touch_spring();
  void touch_gnome_box();
  void touch_rabbit();
  void touch_cat();
  void touch_kitten(int n);
  void clk_armchaircover_scene(const rt::Pointer& p);
  void touch_kitten_scene(const rt::Pointer& p);

 private:
  void Init_Subroom();
  void RegisterTakes();
  void RegisterUses();
  void RegisterRazor();
  void Sub(const std::string& key, std::function<void()> fn, const std::string& room);
  void TakeRoom(const std::string& element);
  // The take, then the close-up closes when it has nothing more to give.
  void TakeStep(const std::string& element);
  // Plays a frame animation at alpha 1; `done` runs at its end.
  void Play(const std::string& obj, std::function<void()> done = {});
  // The mosaic's first opening once "use_mosaic" is done; it runs the use's "_end" and unlocks.
  void OpenMosaic();
  void use_razorinhouse_end();
  void use_catscannedfood_end();
  void CatsEat(std::function<void()> then);
  void KittenEnd();
  void FoodEnd();
  void RoomAmbience();
  void ArmchairGateRule();
  void CornerGateRule();
  void BatteryInput();
  void EatingScene();
  void Tutorial1();
  void opn_inhouse();
  // The touch animation plays while the still look it replaces is hidden, then they swap back.
  void TouchSwap(const std::string& bbt, const std::string& sound, const std::string& anim, const std::string& still);
};

}  // namespace game
