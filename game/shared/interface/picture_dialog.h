#pragma once
// What the character and story dialogs share: a picture the caller names, hung behind the dialog's
// root while it is shown, and the caller's continue and skip functions.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class PictureDialog : public WidgetCore {
 protected:
  // Fits a text button's press area to its drawn label.
  static void SetPressRect(rt::Runtime& r, const std::string& button, const std::string& text);
  // Hangs `name` behind `root`, taking down the picture shown before (it would stay behind).
  void TakePicture(const std::string& name, const std::string& root);
  // Takes the picture down and forgets it and the caller's functions.
  void ReleasePicture();
  void ClearState();
  void RunContinue() const;
  void RunSkip() const;
  // Plays a look's animation, or completes the event at once when the look is missing.
  template <class Look>
  void PlayOrEnd(Look* look, void (Look::*anim)(const std::string&), const std::string& event_id) {
    if (look) {
      (look->*anim)(event_id);
    } else {
      EventAnimEnd(event_id);
    }
  }

  std::string object_;
  rt::Callback click_, skip_;
  bool hiding_ = false;
};

}  // namespace game
