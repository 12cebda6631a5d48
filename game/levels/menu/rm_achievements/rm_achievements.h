#pragma once
// The achievements room: one place per achievement. Reached ones show their picture, newly
// reached ones flash once, and hovering a place shows its name and description in the multi-line
// tooltip. "collector" (place 26) is never shown here.
//
// The menu level reaches it from the extras room and it leads back there; every chapter loads it
// too and enters it, unrecorded, from a toast, the achievements tip or the flower counter: then it
// hides the chapter's heads-up widgets and music while shown and leads back to the chapter room
// the player left.
#include <array>
#include <string>
#include <vector>

#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/shared/interface/widget.h"
#include "game/shared/module.h"

namespace game {

class rm_achievements : public GameModule,
                        public AchievementsRoomApi,
                        public AchievementsReturnFlag,
                        public RoomOverlayApi {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_achievements/mod_achievements";
  static constexpr int kPlaces = 26;
  // The last place the room ever shows; place 26 is "collector".
  static constexpr int kShown = 25;
  static constexpr int kFirstFlower = 20, kLastFlower = 25;
  static constexpr const char* kExit = "spr_achievements_exit";
  static constexpr const char* kExitFocus = "spr_achievements_exit_focus";
  static constexpr const char* kCollectorAppear = "anm_achievements_26_appear";
  static constexpr const char* kCollectorReflection = "anm_achievements_26_reflection";
  static constexpr const char* kAmbience = "assets/levels/common/audio/aud_achivements_env";
  static constexpr const char* kMusic = "assets/levels/common/audio/aud_tarn8_main_mus";
  static constexpr const char* kFlashSound = "assets/levels/common/audio/aud_achive_fx";
  static constexpr double kHighlightTime = 1.2;
  static constexpr double kHighlightLit = 0.5;
  static constexpr double kFocusTime = 0.3;

  static std::string Picture(int i) { return "spr_achievements_" + std::to_string(i); }
  static std::string Highlight(int i) { return "spr_achievements_" + std::to_string(i) + "_out"; }
  static std::string Flash(int i) { return "fx_achievements_" + std::to_string(i); }
  static std::string Area(int i) { return "obj_achievements_" + std::to_string(i); }
  // The 26 ids in display order.
  static const std::vector<std::string>& Ids();

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  void Exit();
  void Hide() override { Exit(); }
  void AreaEnter(int place, int inside);
  void MouseEnterBack();
  void MouseLeaveBack();

  void SetFromIntBonus(bool from_bonus) override { from_int_bonus = from_bonus; }
  // Set by the flower counter: the next opening points at the next flower achievement.
  bool from_int_bonus = false;

 private:
  static bool Valid(int place) { return place >= 1 && place <= kPlaces; }
  bool InChapter() const;
  // Place i's achievement has reached its goal (count at least goal) in the saved records.
  bool Reached(int place) const;
  bool Shown(int place) const;
  void HideCollector();
  void PlayFlash(int place);
};

}  // namespace game
