#pragma once
// Room manager, game half: the constants of a room change and its fades. Every fade ends by
// calling EventAnimEnd of `room` with its step id.
#include <string>

#include "game/shared/module.h"

namespace game {

class room_impl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_room_impl";

  // Set by Init at every level start.
  bool VIA_BLACK_SCREEN = true;  // false: changes cross-fade
  std::string BLACK_NAME = "spr_room_black_screen";
  // True while a change runs: item uses are refused meanwhile.
  bool change_inprogress = false;

  void Init() override;
  // Fade the black picture in / out (black-screen change).
  void ShowBlack(const std::string& step);
  void HideBlack(const std::string& step);
  // Fade a room out / in (cross-fade change).
  void Hide(const std::string& step, const std::string& room);
  void Show(const std::string& step, const std::string& room);

  // Puts the 64 x 64 black picture over 1366 x 768 around the field centre.
  void PlaceBlack();

 private:
  // Animates alpha of obj from a to b over t seconds, then runs done; an object that does not
  // exist still ends on time, so a change always runs to its end.
  void Fade(const std::string& obj, double a, double b, double t, rt::Callback done);
  // The end of a fade: the room manager's step; after the last fade of a change also the flag
  // cleared and the manager told that the change has ended.
  rt::Callback StepEnd(const std::string& step, bool last);
  // A cross-fade lasts FADE_TIME; each half of a black-screen change FADE_TIME / 2.
  double FADE_TIME = 1.0;
};

}  // namespace game
