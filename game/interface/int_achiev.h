#pragma once
// `int_achiev`: toasts for reached achievements and found collectables. Three panels at the left
// screen edge slide in, stay and slide back; names that find no free panel wait in the queue.
// Hovering holds a toast out; releasing on it goes to the achievements or collectables room.
#include <array>
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

class int_achiev : public SceneDepthWidget, public AchievApi {
 public:
  static constexpr const char* kPath = "assets/interface/int_achiev";
  static constexpr const char* kRoot = "int_achiev";
  static constexpr const char* kSound = "assets/levels/common/audio/aud_small_window";
  static constexpr double SHOW_ANIM_TIME = 1;
  static constexpr double HIDE_ANIM_TIME = 1;
  static constexpr double SET_ANIM_TIME = 4;
  static constexpr double kBaseX = -6;
  // A free panel waits here, or further left where a wider screen's margin would show it (RestX).
  static constexpr double kRestX = -183;
  static constexpr double kShownX = 183;
  static constexpr double kSlide = 366;
  static constexpr int kPanels = 3;
  static constexpr int kCollectables = 12;

  static std::string Panel(int i) { return "spr_int_achiev_" + std::to_string(i); }
  static std::string Picture(int i) { return "spr_int_achiev_pic_" + std::to_string(i); }
  static std::string Title(int i) { return "txt_int_achiev_" + std::to_string(i); }
  static std::string Line(int i) { return Title(i) + "_text"; }
  static std::string Counter(int i) { return Title(i) + "_collectable"; }
  static std::string Timer(int i) { return "tmr_ach_" + std::to_string(i); }

  using SceneDepthWidget::Init;
  void Init() override;
  void CheckScreen() override;
  void SetAchiev(const std::string& name) override;
  void ShowAnim(const std::string& event_id, int panel);
  void HideAnim(const std::string& event_id, int panel) override;
  void HideAchiev(int panel);
  void EventAnimEnd(const std::string& event_id, int panel);
  void AchMouseEnter(int panel, bool from_tutor) override;
  void AchMouseEnterSet(int panel) override;
  void AchMouseLeave(int panel, bool from_tutor) override;
  bool IsPanelBusy(int panel) const override { return Busy(panel); }
  void GotoAchievements() override;
  void GotoCollectable() override;

  // 1 from the moment a toast is put on the panel until its slide-out has ended; index 0 is panel 1.
  std::array<int, kPanels> busy_panel{};
  int hovered() const { return hovered_; }

 private:
  static bool Valid(int panel) { return panel >= 1 && panel <= kPanels; }
  bool Busy(int panel) const { return Valid(panel) && busy_panel[panel - 1] == 1; }
  // Where a free panel waits: past the left edge of the screen, whatever its width and the wide
  // box, so that no margin shows it.
  double RestX(int panel);
  // A free panel: parked out of sight, taking no press.
  void Park(int panel);
  void Go(const std::string& room);
  void Fill(int panel, const std::string& name);
  void StartStay(int panel);
  int hovered_ = 0;
};

// Leaves the chapter's room for the achievements or collectables room shown over it: the heads-up
// widgets lose input (the flower counter too when from_bonus), the complex item, the guide and the
// close-up close, the room changes without being recorded, and an open map closes. Answers
// whether the trip goes (it is refused under a video, a window, a dialog and a room change).
bool GotoAchievementsRoom(GameModule& from, const std::string& room, bool from_bonus);

}  // namespace game
