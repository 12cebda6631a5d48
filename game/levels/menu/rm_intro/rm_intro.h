#pragma once
// The intro room of a boot: two start-up logos, each faded in, held (a press cuts the hold short)
// and faded out, then the intro video in the video dialog, which the player can skip, then the
// main menu. On iOS it first waits until the platform lets the game start.
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class rm_intro : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_intro/mod_intro";
  static constexpr const char* kLogo = "obj_intro_logo";
  static constexpr const char* kLogoBack = "spr_intro_logo_back";
  static constexpr const char* kLogoPicture = "spr_intro_logo";
  static constexpr const char* kCanStartTimer = "tmr_intro_gamecanstart";
  static constexpr const char* kVideo = "vid_intro_video";
  static constexpr const char* kVideoObject = "obj_intro_video";
  static constexpr const char* kVideoEndTimer = "tmr_intro_videoend";
  static constexpr const char* kEmptyObj = "empty_obj";
  static constexpr const char* kBarTop = "spr_int_dialog_video_top";
  static constexpr const char* kBarBottom = "spr_int_dialog_video_bot";
  static constexpr const char* kPicturePrefix = "assets/levels/menu/rm_intro/";
  static constexpr const char* kMusic = "assets/levels/menu/rm_intro/audio/aud_preintro_mus";
  static constexpr double kFadeTime = 0.8;
  static constexpr double kHoldTime = 1.5;
  static constexpr double kVideoEndDelay = 0.6;

  struct Logo {
    std::string id;
    double back_w, back_h;  // size of the background picture
  };
  // The logos in the order they show.
  static const std::vector<Logo>& Logos();

  void Init() override;
  void Open() override;
  void Bind(rt::Bindings& b) override;

  // Steps of the logo sequence; HideLogo is also the logo's press handler.
  void NextLogo();
  void ShowLogo();
  void ActivateLogo();
  void HideLogo();
  void PlayVideo();
  // The video's end and the skip control both come here; only the first hands over.
  void VideoEnd();

  int counter() const { return counter_; }

 private:
  void WaitForStart();
  int counter_ = 0;
  double w_ = 1024, h_ = 768;
  bool video_ended_ = false;
};

}  // namespace game
