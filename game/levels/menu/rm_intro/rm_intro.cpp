/*
 * Runs the start-up sequence as a chain of callbacks: Init prepares the first logo, Open fades it
 * in, and each step's animation end starts the next one until VideoEnd sends the player to the
 * main menu. NextLogo only loads pictures and moves counter_ on, so it has to run before each
 * ShowLogo. The shared counter_ therefore gives the number of logos already prepared, and HideLogo
 * uses it to choose between another logo and the video.
 */
#include "game/levels/menu/rm_intro/rm_intro.h"

#include <sstream>

#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

const std::vector<rm_intro::Logo>& rm_intro::Logos() {
  static const std::vector<Logo> kLogos = {{"tolva", 256, 192}, {"miren", 2, 2}};
  return kLogos;
}

void rm_intro::Bind(rt::Bindings& b) { b.Add("HideLogo", &rm_intro::HideLogo); }

void rm_intro::Init() {
  if (!R().scene().Exists(kEmptyObj) && R().scene().Create(kEmptyObj, rt::Scene::kInterface, rt::Kind::Sprite))
    O(kEmptyObj).SetPicture(std::string(kPicturePrefix) + "ce").SetY(-50);
  O(kLogo).SetInputRect(rt::Rect{0, 0, 1024, 768});
  const rt::Display& d = R().display();
  const bool ios = R().device().platform == "ios";
  w_ = ios ? d.app_w : d.screen_w;
  h_ = ios ? d.app_h : d.screen_h;
  if (auto* r = Mod<room>("room")) r->Define(Name());
  NextLogo();
  R().bus().Send(rt::msg::kLevelLoaded);
}

void rm_intro::NextLogo() {
  const std::vector<Logo>& logos = Logos();
  if (counter_ >= static_cast<int>(logos.size())) return;
  const Logo& logo = logos[counter_++];
  // Stretches the backdrop to 1024 by 768 whatever its picture size: 256 by 192 gives a scale of 4
  // both ways, 2 by 2 gives 512 and 384.
  O(kLogoBack)
      .SetPicture(kPicturePrefix + std::string("back_") + logo.id)
      .SetScale(1024 / logo.back_w, 768 / logo.back_h);
  O(kLogoPicture).SetPicture(kPicturePrefix + std::string("logo_") + logo.id);
  // The computation below always takes the landscape size.
  if (h_ > w_) std::swap(w_, h_);
  const double sx = w_ / 1024, sy = h_ / 768;
  // This is sy / sx, which narrows the logo on wide screens: 1920 by 1080 gives 0.75, and a 4:3
  // screen gives 1.
  const double scale_x = (1024 * h_) / (768 * w_);
  O(kLogoPicture).SetScale(scale_x, O(kLogoPicture).Scale().y);
  std::ostringstream line;
  line << "w: " << w_ << " h: " << h_ << " sX: " << sx << " sY: " << sy << " ScaleX: " << scale_x;
  R().trace().Line(line.str());
  // Input stays off until ActivateLogo, so a press during the fade-in cannot start HideLogo.
  O(kLogo).SetInput(false).SetAlpha(0).SetActive(true);
}

void rm_intro::Open() {
  if (R().device().platform == "ios") {
    WaitForStart();
    return;
  }
  ShowLogo();
}

void rm_intro::WaitForStart() {
  if (R().device().may_start) {
    ShowLogo();
    return;
  }
  // Polls once a second by arming the same timer again until may_start turns true.
  O(kCanStartTimer).OnEnd(Safe([this] { WaitForStart(); })).TimerStart(1.0);
}

void rm_intro::ShowLogo() {
  O(kLogo).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kFadeTime, 0, {1}}}, Safe([this] { ActivateLogo(); }));
}

void rm_intro::ActivateLogo() {
  O(kLogo).SetInput(true).StopAnim(rt::Prop::Alpha);
  // Both keys hold alpha at 1, so this animation serves as the hold timer.
  O(kLogo).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kHoldTime, 0, {1}}}, Safe([this] { HideLogo(); }));
}

void rm_intro::HideLogo() {
  O(kLogo).SetInput(false).StopAnim(rt::Prop::Alpha);
  O(kLogo).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kFadeTime, 0, {0}}}, Safe([this] {
                     // counter_ already includes the logo now fading: with two logos it is 1 after
                     // the first fade-out and 2 after the second, which starts the video.
                     if (counter_ >= static_cast<int>(Logos().size())) {
                       PlayVideo();
                     } else {
                       NextLogo();
                       ShowLogo();
                     }
                   }));
}

void rm_intro::PlayVideo() {
  R().clock().VideoPlay(kVideo, false, Safe([this] { VideoEnd(); }));
  if (auto* ui = Mod<interface>("interface")) ui->DialogVideoShow(kVideoObject, 1, Safe([this] { VideoEnd(); }), 0);
  O(kBarTop).Animate(rt::Prop::Y, {{0, 2, {-416}}, {1, 2, {-352}}});
  O(kBarBottom).Animate(rt::Prop::Y, {{0, 2, {417}}, {1, 2, {353}}});
  cmn().PlayAudio("vid_mus", kMusic);
}

void rm_intro::VideoEnd() {
  // The skip and the video's own end both arrive here; the main menu is entered once.
  if (video_ended_) return;
  video_ended_ = true;
  if (auto* ui = Mod<interface>("interface")) ui->DialogVideoHide();
  if (!R().scene().Exists(kVideoEndTimer)) R().scene().Create(kVideoEndTimer, common::kTimers, rt::Kind::Timer);
  O(kVideoEndTimer).Attach(common::kTimers);
  // The handover waits kVideoEndDelay, and the timer object is deleted once it has fired.
  O(kVideoEndTimer).OnEnd(Safe([this] {
    cmn().GotoRoom("rm_menu");
    R().scene().Delete(kVideoEndTimer);
  }));
  O(kVideoEndTimer).TimerStart(kVideoEndDelay);
  if (R().device().IsMobile()) R().bus().Send(rt::msg::kLoadingAllowed);
}

}  // namespace game
