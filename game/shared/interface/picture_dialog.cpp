/*
 * Keeps one picture by name under a dialog's root, along with the caller's two functions.
 * TakePicture swaps the picture, ReleasePicture takes it down, and ClearState only resets the
 * fields without touching the scene.
 */
#include "game/shared/interface/picture_dialog.h"

namespace game {

void PictureDialog::SetPressRect(rt::Runtime& r, const std::string& button, const std::string& text) {
  const rt::Vec2 size = r.O(text).DrawnSize();
  // A label of 200 by 40 gives w = 210 and h = 50, so the rectangle is {-210, -25, 220, 50}.
  const double w = 10 + size.x, h = 10 + size.y;
  r.O(button).SetInputRect({-w, -h / 2, w + 10, h});
}

void PictureDialog::TakePicture(const std::string& name, const std::string& root) {
  if (!object_.empty() && R().scene().Exists(object_)) O(object_).Detach();
  object_ = name;
  if (R().scene().Exists(object_)) O(object_).SetZ(-1000).Attach(root);
}

void PictureDialog::ReleasePicture() {
  if (!object_.empty() && R().scene().Exists(object_)) {
    O(object_).Detach();
    // Phones and tablets free the picture's graphics as soon as it is off screen.
    if (R().device().IsMobile())
      if (rt::Object* raw = O(object_).Raw()) raw->graphics_loaded = false;
  }
  object_.clear();
  click_ = skip_ = {};
}

void PictureDialog::ClearState() {
  event_anim_end.clear();
  object_.clear();
  click_ = skip_ = {};
  hiding_ = false;
}

void PictureDialog::RunContinue() const {
  // The local copy stays callable even if the function releases the picture, which empties click_.
  if (rt::Callback fn = click_) fn();
}

void PictureDialog::RunSkip() const {
  if (rt::Callback fn = skip_) fn();
}

}  // namespace game
