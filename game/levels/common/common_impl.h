#pragma once
// The game half of the core, loaded at every level start: it makes `game` anew, writes the
// game's defaults into profile_state, registers the function keys and binds its operations into
// `cmn`. The core calls its hooks around room and close-up changes and forwards the game's bus
// events to its handlers. This is the small set the core relies on; the hint engine, the scene
// drivers and the media services are not here yet, so their handlers do nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/module.h"
#include "runtime/scene.h"

namespace game {

// The touch-device layer, made anew with common_impl. It reports a portable device everywhere,
// so every touch step of the core runs on computers too.
struct port {
  explicit port(rt::Runtime& rt) : rt_(&rt) {}
  int isPortable() const { return 1; }
  std::string ios_lang() const;
  // 0: pinch zoom and multi-touch off; 1: the zoom rule for the room.
  void Scale(int on, std::optional<std::string> room = std::nullopt);
  // Turns the touch blocker "obj_port_tap_down" on for that many seconds.
  void TapDown(double seconds);
  void GrmLightOn(const std::string& room) { (void)room; }
  void VideoResizeInRoom(const std::string& room) { (void)room; }
  // A game tooltip hides by itself: 0.5 s in a hidden-object scene, else 2 s.
  void ShowPopUp();
  static constexpr const char* kPopupTimer = "tmr_port_show_popup";
  bool active_popup = false;

 private:
  rt::Runtime* rt_;
};

class common_impl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_common_impl";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";

  void Init() override;
  void Bind(rt::Bindings& b) override;

  // The game's level-start defaults: groups missing from the tree in use are added.
  void ProfileDefaults();
  // Profile defaults, called last by ProfileInit / ProgressReset of `common`.
  void ProfileInit();
  void ProgressReset(const std::string& prg, const rt::Value* save);

  // Hooks of the core.
  void GotoRoom(const std::string& room, int need_fade, bool dontsave);
  void GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start, std::optional<rt::Vec2> end);
  void UpdateGameMode(int gamemode) { (void)gamemode; }
  void SaveInterfaceTimers() {}
  void Application_Closing() {}
  void GotoMainMenu() {}
  void FullHideWait() {}
  void FullBack() {}
  void Application_Unpaused() {}

  // Game event handlers; the services behind them come with the game services.
  void ButtonGuide_Click() {}
  void ButtonHint_Click(bool hint_state) { (void)hint_state; }
  void ButtonInfo_Click() {}
  void ButtonReset_Click() {}
  void ButtonSkip_Click(bool skip_ready) { (void)skip_ready; }
  void ButtonLock_Click() {}
  void ButtonMap_Click() {}
  void ButtonMenu_Click() {}
  void FrameSubroom_Click() {}
  void Tutorial_Click(const std::string& button_id) { (void)button_id; }
  void HoHint_NoObjects() {}
  void DialogHo_Show() {}
  void DialogHo_Hide() {}
  void PanelNotification_Click(const std::string& notification_type);
  void CheaterKeyPress(int key) { (void)key; }
  void AndroidBackPressed() {}

  // Dialog support.
  void DialogButtonMouseDown(const std::string& dialog, const std::string& button, const std::string& param);
  // Hover handlers of a dialog's standard buttons "dialog_<name>_button_<side>", bound by scene data.
  void DialogButtonMouseEnter(const rt::Pointer& p);
  void DialogButtonMouseLeave(const rt::Pointer& p);
  // Closes the message box and goes back to the main menu.
  void DialogCommonThxPlaying();

  // The progress type the flags address during a replay in the menu level.
  void SetCurrentProgress(const std::string& type);

  // The hint marker: one "obj_hint_place_<room>" at a time per room, under the effects look.
  // Until the hint engine draws its comets the marker only stands there for its 3.5 s.
  void HintShowPlace(const std::string& place, const std::string& element = "", bool dbl = false);
  static constexpr double kHintMarkerTime = 3.5;

  // Records of the game services that other modules read.
  int is_in_map = 0;
  struct ShowHint {
    std::string dialog;
  } show_hint;
  struct Tutorial {
    std::string current;
  } tutorial;
  port& Port() { return *port_; }

  // The game defaults of a fresh profile (also used by a reset of custom_gamemode).
  static rt::Value CustomGamemodeDefaults();
  static const std::vector<std::string>& AchievementIds();

 private:
  void FocusFade(const rt::Pointer& p, double to);
  std::unique_ptr<port> port_;
};

}  // namespace game
