#pragma once
// The extras room: seven tabs on one screen (the bonus chapter, the screensaver, wallpapers,
// concept art, a music player with five soundtracks and the hidden-object and mini-game
// replays), links to the achievements and collectables rooms, and the replays themselves: a
// scene won in its chapter is loaded into the menu level and played on the progress "secret",
// which is all a replay ever writes, until its exit gate or its result window brings the player
// back here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"

namespace game {

class rm_extra : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_extra/mod_extra";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr const char* kPlayButton = "obj_extra_btn_play";
  static constexpr const char* kDownButtons = "obj_extra_downbuttons";
  static constexpr const char* kSoundtrack = "assets/levels/menu/rm_extra/music/soundtrack_";
  static constexpr int kTracks = 5;
  static constexpr int kReplays = 13;
  static constexpr double kTrackFadeIn = 1.0;
  static constexpr double kTrackSwitchFade = 1.5;
  static constexpr double kTrackCloseFade = 0.5;
  static constexpr double kHoverTime = 0.2;
  static constexpr double kArrowTime = 0.15;
  static constexpr double kGateHoverTime = 0.3;

  // The two replay lists in tab order; entry i shows the preview picture 14 - i.
  enum class ReplayKind { Ho, Mg };
  struct ReplayEntry {
    const char* name;  // the module name without its prefix
    int chapter;       // 1 to 4
  };
  static const std::array<ReplayEntry, kReplays>& Replays(ReplayKind kind);
  // "ho_<n>" or "mg_<n>".
  static std::string ReplayRoom(ReplayKind kind, const ReplayEntry& e);
  // The preview of entry i (1 to 13); "_a" marks a scene not yet won in its chapter.
  static std::string PreviewPicture(ReplayKind kind, int i, bool played);

  void Init() override;
  void Bind(rt::Bindings& b) override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

  // Hover of the room's buttons: alpha 1 on enter, 0 on leave.
  void BtnExtraMouse(double alpha, const std::string& sender);
  // A tab button "obj_extra_btn_<tab>".
  void ClickBtnMenu(const std::string& sender);
  // The shared play button, by the tab shown.
  void ClickPlay_gameplay();
  void ClickPlay_screensaver();
  void ClickPlay_wallpaper();
  void ClickPlay_conceptart();
  void ClickPlay_music();
  void ClickPlay_hop();
  void ClickPlay_minigame();
  // The tabs' arrows; sender: the arrow pressed.
  void ClickLeft_wallpaper(const std::string& sender);
  void ClickRight_wallpaper(const std::string& sender);
  void ClickLeft_conceptart(const std::string& sender);
  void ClickRight_conceptart(const std::string& sender);
  void ClickLeft_screensaver(const std::string& sender);
  void ClickRight_screensaver(const std::string& sender);
  void ClickLeft_hop(const std::string& sender);
  void ClickRight_hop(const std::string& sender);
  void ClickLeft_minigame(const std::string& sender);
  void ClickRight_minigame(const std::string& sender);
  // A play or pause button of the music player ("spr_extra_music_play_<n>" / "..._pause_<n>").
  void ClkMusicPlayPause(const std::string& sender);
  void BonusroomDown();
  void AchDown();

  // What a replayed scene calls while it runs.
  // Its exit gate's release: asks whether to leave.
  void GoToSecretroom();
  // Ends the replay: back to this room, then the progress "std" again.
  void GoToSecretroom_end();
  // Its exit gate's hover: sender "<scene>_<room>", the glow "grm_<sender>_focus".
  void GateMouseEnter(const std::string& sender, const std::string& cursor = "",
                      const std::string& destination = "extra");
  // The puzzle buttons of a replayed mini-game; no name: the room shown less its prefix.
  bool MiniGameShow(std::optional<std::string> name = std::nullopt);
  bool MiniGameHide(std::optional<std::string> name = std::nullopt);

  // The scenes loaded into this menu level by replays, in load order.
  const std::vector<std::string>& LoadedReplays() const { return loaded_; }
  // True from a replay's start to its end.
  bool ReplayRunning() const { return replay_running_; }

 private:
  void Click();
  // Hover handlers bound by the scene data (enter and leave of one control).
  void BtnExtraMouseEnter(const rt::Pointer& p) { BtnExtraMouse(1, p.object); }
  void BtnExtraMouseLeave(const rt::Pointer& p) { BtnExtraMouse(0, p.object); }
  void ClickBtnMenuAt(const rt::Pointer& p) { ClickBtnMenu(p.object); }
  void ClkMusicPlayPauseAt(const rt::Pointer& p) { ClkMusicPlayPause(p.object); }
  template <void (rm_extra::*Fn)(const std::string&)>
  void Arrow(const rt::Pointer& p) {
    (this->*Fn)(p.object);
  }
  // One arrow step; answers the tab's new index.
  int Paging(int index, const std::string& word, const std::string& counter, int count, int dir,
             const std::string& sender, const std::string& tab);
  void ShowPreview(ReplayKind kind);
  bool Played(ReplayKind kind, const ReplayEntry& e) const;
  void ShowTrack(int k, bool playing, bool focus);
  void StartTrack(int k);
  // Starting a replay.
  void StartReplay(ReplayKind kind);
  bool CheckForLoad(const std::string& name) const;
  // False when the scene's record cannot be made (a damaged tree): nothing is entered then.
  bool GoToReplay(ReplayKind kind, const std::string& name);
  void ShowMessageBox(const std::string& type);

  std::vector<std::string> loaded_;
  bool replay_running_ = false;
};

}  // namespace game
