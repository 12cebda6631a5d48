// The menu's start-up checks, cursors, the project banner, the game mode and the commands
// behind the main menu's buttons.
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"

namespace game {

void common::fps_record::Check(bool is_showagain) {
  (void)is_showagain;  // the check shows nothing in this game
  rt::Runtime& rt = owner->R();
  // The first check deletes the timer; later callers (the options' quality box) find none.
  if (rt.scene().Exists(kTimer)) {
    rt.O(kTimer).TimerStop();
    rt.scene().Delete(kTimer);
  }
  is_checkdone = true;
}

void common::CheckForceFullScreen() {
  LogTrace("[ 2 ] Проверка на автоматическую смену фуллскрина.");
  if (R().display().fullscreen_forced && !menu_.is_fromgame) {
    DialogWindowShow("togglescreen", "", false);
    return;
  }
  SoundDeviceCheck();
}

void common::SoundDeviceCheck() {
  const bool no_device = !R().sound().DevicePresent();
  LogTrace(std::string("[ 2 ] Проверка аудиоустройства.: ") + (no_device ? "true" : "false"));
  is_sounddevicechecked = true;
  if (no_device && !menu_.is_fromgame) {
    is_enabled_show_window = false;
    DialogWindowShow("common", "noaudio", false);
    ProfileInit();
    // Until the box is confirmed the tree in memory must not be a fresh one standing in for a
    // good save: the platform saves it when the application closes. Reading the save back (a
    // damaged one is kept aside by the platform) makes that save write what was there.
    if (!R().profiles().Current().empty()) R().profiles().LoadCurrent();
    return;
  }
  ProfileSet(R().profiles().Current(), false);
}

void common::CursorLoad(const std::string& cur_name, const std::string& cur_path, int cur_idx) {
  (void)cur_idx;  // the headless platform has no system cursor shapes
  cursor_ids_[cur_name] = cursors_count;
  R().input().LoadCursor(cursors_count, cur_path);
  ++cursors_count;
}

std::optional<int> common::CursorId(const std::string& cur_name) const {
  auto it = cursor_ids_.find(cur_name);
  if (it == cursor_ids_.end()) return std::nullopt;
  return it->second;
}

void common::SetCursor(const std::string& cur_name) {
  if (auto id = CursorId(cur_name)) R().input().SetCursor(*id);
}

void common::ProjectSet() {
  project = ProjectRecord{R().strings().Get("window_title") + "_ce", R().config().project_version};
  if (!menu_.is_fromgame) ProjectVersion();
  CheaterReset();
}

void common::ProjectVersion() {
  const std::string stars(92, '*');
  std::string edition = "COLLECTORS ";
  if (R().config().cheater) edition += "CHEATER ";
  const ProjectRecord p = project.value_or(ProjectRecord{});
  R().trace().Line(stars);
  R().trace().Line("Project < " + p.name + " > version: " + p.version + " ( " + edition + ").");
  R().trace().Line(stars);
}

void common::UpdateGameMode(int gamemode) {
  if (auto* impl = Impl()) impl->UpdateGameMode(gamemode);
  R().bus().Send(rt::msg::kGameModeChange, rt::Value{{"mode", gamemode}});
}

int common::GetGameMode() const {
  // The save is outside data: a mode that is no whole number naming one of the four (casual,
  // advanced, hardcore, custom) counts as the first one.
  constexpr int kLastMode = 3;
  const rt::Value& state = R().State();
  const auto mode = state.find("gamemode");
  if (mode == state.end()) return 0;  // no mode yet: the fresh tree's
  if (auto n = rt::ReadInt(*mode, 0, kLastMode)) return *n;
  R().trace().Warn("gamemode " + mode->dump(-1, ' ', false, rt::Value::error_handler_t::replace) + " of the save " +
                   (mode->is_number() ? "out of range" : "is no number") + "; taken as 0");
  return 0;
}

int common::LoadGameMode() {
  const int mode = GetGameMode();
  // Every reader of the mode (the hint's look, the map's marks, the tutorials) then sees the one
  // the game plays in, and the next save keeps it.
  rt::Value& stored = State()["gamemode"];
  if (stored != rt::Value(mode)) stored = mode;
  return mode;
}

void common::MenuPlay() {
  const bool started = rt::At(ProgressCommon("std"), "gamestart") == true;
  if (started) DialogWindowShow("playchoice", "", true);
  else DialogWindowShow("gamemode", "newgame", true);
}

void common::MenuOptions() { DialogWindowShow("options", "menu", true); }
void common::MenuQuit() { DialogWindowShow("common", "quit", true); }
void common::MenuCredits() { GotoRoom("rm_credits"); }
void common::MenuExtra() { GotoRoom("rm_extra"); }
void common::MenuAchievements() { GotoRoom("rm_achievements"); }
void common::MenuProfile() { DialogWindowShow("profile", "", true); }
void common::MenuSneakPeak() { GotoRoom("rm_sequel"); }

std::string common::GetSlideType(const std::string& type) {
  static const std::map<std::string, std::string> kChannels = {
      {"mus", "soundtrack"}, {"env", "env"}, {"sfx", "sfx"}, {"voc", "voice"}, {"gamma", "gamma"}};
  auto it = kChannels.find(type);
  return it == kChannels.end() ? "" : it->second;
}

}  // namespace game
