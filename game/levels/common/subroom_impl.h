#pragma once
// Subroom manager, game half: the constants and the zoom animations of a close-up. The close-up
// frame widget gets the very key lists that animate the close-up.
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class subroom_impl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_subroom_impl";

  std::string BLACK = "spr_subroom_black_screen";  // the backdrop

  // The three key lists of a zoom: alpha, position and scale (both axes).
  struct ZoomKeys {
    std::vector<rt::Key> alpha, pos, scale;
  };
  ZoomKeys ShowKeys(rt::Vec2 start, rt::Vec2 end) const;
  ZoomKeys HideKeys(rt::Vec2 start, rt::Vec2 end) const;

  void Init() override;
  // Zoom-in / zoom-out of the close-up, its backdrop and the frame; the close-up's alpha
  // animation ends by calling EventAnimEnd of `subroom` with the step.
  void Show(const std::string& step, const std::string& zz, rt::Vec2 start, rt::Vec2 end);
  void Hide(const std::string& step, const std::string& zz, rt::Vec2 start, rt::Vec2 end);
  // The close-up is open and its Open hook has run: a puzzle in it resumes a pending win.
  void Opened(const std::string& zz);

 private:
  void Play(const std::string& step, const std::string& zz, const ZoomKeys& keys, double backdrop_from,
            double backdrop_to, double time);
  double BLACK_ALP = 0.8;
  double SHOW_TIME = 0.5;
  double HIDE_TIME = 0.5;
};

}  // namespace game
