/*
 * Picks one of two ready faces by platform and deletes the other, then plays a clip in place of
 * that face each time the button turns ready.
 */
#include "game/interface/int_button_hint_impl.h"

#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kFaceVideo = "vid_int_button_hint_static";
constexpr const char* kFacePicture = "spr_int_button_hint_static";
constexpr const char* kReadyClip = "vid_int_button_hint_reload_end";
}  // namespace

void int_button_hint_impl::Init() {
  RechargeButtonLook::Init();
  const bool mac = R().device().platform == "mac";
  BUTTON_SPRITE_NAME = mac ? kFacePicture : kFaceVideo;
  if (R().scene().Exists(mac ? kFaceVideo : kFacePicture)) R().scene().Delete(mac ? kFaceVideo : kFacePicture);
  if (mac && R().scene().Exists(kFacePicture)) O(kFacePicture).SetVisible(true);
}

void int_button_hint_impl::ChangeToStatic() {
  common* c = Common();
  if (c && c->Game_().play_hint_aud) c->Cmn_().PlayAudio("snd", kReadySound);
  // The base look goes first, so that the switches below have the last word on what shows.
  RechargeButtonLook::ChangeToStatic();
  Switch(kReadyClip, true);
  // The clip is set back to its first frame because it plays again at each recharge.
  R().clock().VideoSetFrame(kReadyClip, 1);
  Switch(BUTTON_SPRITE_NAME, false);
  R().clock().VideoPlay(kReadyClip, false, Safe([this] {
                          Switch(kReadyClip, false);
                          Switch(BUTTON_SPRITE_NAME, true);
                        }));
}

}  // namespace game
