#pragma once
// `rm_shop`: the chapter 1 shop off the street ("assets/levels/level1/rm_shop/mod_shop"). Three
// close-ups: the cash register (two buttons and a handle complete it and lead into the path
// puzzle; its drawer then holds the hook), the cabinet (the badge and a press open its doors on
// the wrench and the broken fishing rod) and the stand (drawers opened by the elephant and the cat
// amulet, the can the opener opens, the flower handle, the pruners and the case files). The room
// keeps no state of its own.
#include <string>

#include "game/levels/level1/level1_room.h"

namespace game {

class rm_shop : public level1_room {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_shop/mod_shop";
  static constexpr const char* kRoom = "rm_shop";
  static constexpr const char* kEnv = "assets/levels/common/audio/aud_shop_env";

  rm_shop();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;

  void get_hieroglyph() { Take("get_hieroglyph"); }
  void get_hook();
  void get_wrench();
  void get_brokenfishingrod();
  void get_flowerhandle() { Take("get_flowerhandle"); }
  void get_pruners() { Take("get_pruners"); }
  void get_catscannedfood();

  void use_button1(const rt::Pointer& p);
  void use_button2(const rt::Pointer& p);
  void use_cashregisterhandle(const rt::Pointer& p);
  void use_badge(const rt::Pointer& p);
  void use_opener(const rt::Pointer& p);
  void use_amuletcat(const rt::Pointer& p);
  void use_elephant(const rt::Pointer& p);

  void clk_badge();
  // The drawers' slides, run at the end of their locks' placing with the input still blocked.
  void clk_elephant(rt::Callback done = {});
  void clk_amuletcat(rt::Callback done = {});

  // Numbered touch places carry their number in the object's data "n".
  void touch_caabinetdoor();
  void touch_stand_drawer(int n);
  void touch_cashregister(int n);
  void open_cashregister_note();
  void open_case_files();
  void turn_note_page(int n);
  void close_case_files();

 private:
  void touch_stand_drawer_scene(const rt::Pointer& p);
  void touch_cashregister_scene(const rt::Pointer& p);
  void turn_note_page_scene(const rt::Pointer& p);
  void Init_Subroom();
  void InitTakes();
  void InitUses();
  void RegisterUse(const std::string& element, const std::string& place, std::function<void()> end,
                   std::function<void()> beg_extra = {});
  bool RegisterComplete() const;
  void CompleteRegister();
  void FilesInput();
  void CanInput();
  void RegisterUseDrop(const std::string& element);
  void Drawer(const std::string& drawer, const std::string& content, const std::string& lock, rt::Vec2 to, bool shadow,
              rt::Callback done);
  void Pulse(const std::string& obj, rt::Callback done);
};

}  // namespace game
