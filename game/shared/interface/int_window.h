#pragma once
// `int_window`: the stack of modal windows over a dark back. The newest window zooms in, the one
// below is shaded and loses its input; closing zooms the top back to where it came from.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/widget.h"

namespace game {

// The Android pause overlay holds the level paused until it is tapped.
bool PauseOverlayHoldsLevel(rt::Runtime& r);
// The window stack's ResumeLevel, or, when there is no stack, the level resumed at once unless the
// options over the game or the pause overlay hold it.
void ResumeLevelAfterWindows(rt::Runtime& r);

struct WindowShowParams {
  std::string window_name;         // the window object
  std::string window_module_path;  // the module that fills the window, loaded when absent
  std::string window_module_name;
  rt::Callback func;  // run once the show has started (also on a repeated show)
  rt::Vec2 window_pos_beg{512, 384};
  rt::Vec2 window_pos_end{512, 384};
};

class int_window : public WidgetCore, public OverlayApi {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_window";
  static constexpr const char* kRoot = "int_window";
  static constexpr const char* kHub = "int_window_hub";
  static constexpr const char* kBlackback = "spr_int_window_blackback";
  static constexpr double SHOW_ANIM_TIME = 0.30;
  static constexpr double BLACKBACK_ALPHA = 0.75;
  static constexpr double SHADE_RGB = 0.50;

  using WidgetCore::Init;

  void Init(double pos_z) override;
  void Destroy() override {}
  void Show(const WindowShowParams& params);
  // Closes the named window; one that is not on the stack is left alone.
  void Hide(const std::string& window_name);
  // Closes the top window, through its dialog's close when the dialog has one (the back key and
  // HideInt both come here).
  void HideOverlay() override;
  void EventAnimEnd(const std::string& event_id) override;
  // The back key: closes at most one overlay; true when it did.
  bool GetIntShown();

  const std::vector<std::string>& Stack() const { return stack_; }
  // Lets the level go on once the dark back has faded out (at once when it is not fading), so that
  // nothing of the level runs behind the closing window, where the player can neither see nor
  // touch it. Whatever holds the level by then (the options open again, the pause overlay) keeps it.
  void ResumeLevel();

 private:
  void ZoomIn(const std::string& w, rt::Vec2 beg, rt::Vec2 end);
  void ZoomOut(const std::string& w);
  bool BackKeyInChapter();

  std::vector<std::string> stack_;
  std::map<std::string, rt::Vec2> start_points_;
  bool resume_pending_ = false;  // the level goes on at the dark back's fade-out end
};

}  // namespace game
