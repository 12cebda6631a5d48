#pragma once
// The more-games room: seven picture tiles, each opening a web page in the user's browser, and a
// way back to the main menu. The addresses live in the string tables, one per tile and platform.
#include <string>

#include "game/shared/module.h"

namespace game {

class rm_moregames : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_moregames/mod_moregames";
  static constexpr const char* kTilePrefix = "spr_moregames_tarnwell_";
  static constexpr const char* kEdition = "spr_moregames_ce";
  static constexpr const char* kExitFocus = "spr_moregames_exit_focus";
  static constexpr int kTiles = 7;
  static constexpr double kRestScale = 1;
  static constexpr double kHoverScale = 1.1;
  static constexpr double kHoverTime = 0.3;  // for the whole way between the two scales

  static std::string Tile(int n) { return kTilePrefix + std::to_string(n); }
  // The string id that holds tile n's address on this platform.
  std::string LinkId(int n) const;

  void PreOpen() override;
  void Bind(rt::Bindings& b) override;

  void Exit();
  void MouseEnterBack();
  void MouseLeaveBack();
  void ClickImage(int n);
  void MEnterImage(int n);
  void MLeaveImage(int n);

 private:
  // Scene bindings: the tile number comes from the pressed tile's data "arg".
  void ClickImagePressed(const rt::Pointer& p);
  void MEnterImagePressed(const rt::Pointer& p);
  void MLeaveImagePressed(const rt::Pointer& p);
  void ScaleTo(int n, double target);
  void Cursor(const char* name);
};

}  // namespace game
