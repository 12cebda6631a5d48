#pragma once
// The sneak-peek room of phones and tablets: three preview pictures that zoom in on a tap and
// page with two arrows while zoomed, a rate button, a feedback button and a way back to the main
// menu. Its state lives as long as the menu level and is not reset on entering.
#include <optional>
#include <string>

#include "game/shared/module.h"

namespace game {

class rm_sequel : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_sequel/mod_sequel";
  static constexpr const char* kScreenPrefix = "spr_sequel_screen_";
  static constexpr const char* kBlack = "spr_sequel_screen_black";
  static constexpr const char* kControls = "obj_sequel_btn_screen_hub";
  static constexpr const char* kCircles = "spr_sequel_circles";
  static constexpr const char* kCircle = "spr_sequel_circle";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr int kPictures = 3;
  static constexpr double kZoomedScale = 1;
  static constexpr double kHomeScale = 0.3;
  static constexpr double kZoomedDepth = 11;
  static constexpr double kBlackAlpha = 0.6;
  static constexpr double kTapBlock = 0.7;
  static constexpr double kArrowBlock = 1.3;
  static constexpr int kAnalyticsClosed = 0;

  struct Slot {
    double x, y, depth, angle, dot_x;
  };
  // Home slot and page dot of picture 1 to 3.
  static const Slot& Home(int picture);
  static std::string Screen(int picture) { return kScreenPrefix + std::to_string(picture); }

  void Init() override;
  void Open() override {}
  void PreClose() override;
  void Bind(rt::Bindings& b) override;

  // A tap on a picture (its number, or none for the current picture): zooms it in, or the
  // zoomed picture out.
  void ScreenDown(std::optional<int> picture = std::nullopt);
  // Slides from the zoomed picture to the previous (-1) or next (1) one.
  void ArrowDown(int direction);
  void BackDown();
  void SequelDown();
  void SequelFeedbackDown();

  int current() const { return current_; }
  bool busy() const { return busy_; }
  const std::optional<std::string>& zoomed() const { return zoomed_; }

 private:
  // Scene bindings: the number or direction comes from the pressed object's data "arg".
  void ScreenPressed(const rt::Pointer& p);
  void ArrowPressed(const rt::Pointer& p);
  void Click();
  void TapDown(double seconds);
  void SlideEnd() { busy_ = false; }
  void ZoomIn(int picture);
  void ZoomOut(int picture);
  static int Wrap(int picture);

  int current_ = 0;
  bool busy_ = false;
  std::optional<std::string> zoomed_;
  Slot home_{0, 0, 0, 0, 0};
};

}  // namespace game
