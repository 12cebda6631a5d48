#pragma once
// The collectables room: the 12 statuettes the chapters hide. Found ones stand animated in their
// places, unfound ones are empty places whose outline lights under the pointer; every place names
// its statuette in the multi-line tooltip, and a found one opens a window with its name, its
// description and its video. A statuette found since the last visit flashes once.
//
// The menu level reaches it from the extras room and it leads back there; every chapter loads it
// too and enters it, unrecorded, from a collectable toast: then it hides the chapter's heads-up
// widgets while shown and leads back to the chapter room the player left.
#include <array>
#include <string>

#include "game/shared/interface/widget.h"
#include "game/shared/module.h"

namespace game {

class rm_collectable : public GameModule, public CollectablesRoomApi {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_collectable/mod_collectable";
  static constexpr int kCount = 12;
  static constexpr const char* kWindow = "obj_collectable_windowed";
  static constexpr const char* kWindowHead = "txt_collectable_window_head";
  static constexpr const char* kWindowText = "txt_collectable_window_text";
  // Where the statuettes' videos wait, unseen, while no window shows them.
  static constexpr const char* kVideoHub = "obj_collectable_videos";
  static constexpr const char* kGate = "grm_collectable_previousroom";
  static constexpr const char* kExit = "spr_collectable_exit";
  static constexpr const char* kExitFocus = "spr_collectable_exit_focus";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_17_mus";
  static constexpr const char* kFlashSound = "assets/levels/common/audio/aud_achive_fx";
  static constexpr double kOutlineTime = 1.2;
  static constexpr double kOutlineLit = 0.5;
  static constexpr double kWindowFade = 0.5;
  static constexpr double kFocusTime = 0.3;

  static std::string Statuette(int n) { return "anm_collectable_" + std::to_string(n); }
  static std::string Shadow(int n) { return "spr_collectable_" + std::to_string(n) + "_sh"; }
  static std::string Outline(int n) { return "spr_collectable_" + std::to_string(n) + "_out"; }
  static std::string Flash(int n) { return "fx_collectable_" + std::to_string(n); }
  static std::string Video(int n) { return "vid_collectable_statuette_" + std::to_string(n); }
  // The place's hover and click area.
  static std::string Place(int n) { return "obj_collectable_" + std::to_string(n); }
  static std::string NameId(int n) { return "ce_col_" + std::to_string(n); }

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void PreClose() override;
  void Close() override;

  // Leaves the room: to the extras room in the menu level, else to the chapter room left.
  void Exit();
  // The back key's way out: the same as Exit.
  void Hide() { Exit(); }
  void MouseEnterBack();
  void MouseLeaveBack();
  // Hover of statuette n's place: state 1 entered, 0 left.
  void AreaEnter(int n, int state);
  // Opens the window of a found statuette; nothing for an unfound one.
  void ShowWindow(int n);
  void HideWindow(int n);

  int CollectableTotal() const override { return static_cast<int>(rm_collectable_state.size()); }
  // Flag n - 1 is 1 while statuette n is found; rebuilt at every opening.
  std::array<int, kCount> rm_collectable_state{};
  // The statuette whose window is open or opening, 0 for none.
  int window_shown() const { return window_; }

 private:
  static bool Valid(int n) { return n >= 1 && n <= kCount; }
  bool Found(int n) const { return Valid(n) && rm_collectable_state[n - 1] == 1; }
  bool InChapter() const;
  void RebuildState();
  void ExitControlsRelease(rt::Handler h);
  void ResetWindow();
  void SetLock(bool on);

  int window_ = 0;
  bool locked_ = false;
};

}  // namespace game
