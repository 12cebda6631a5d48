// Start-up: the platform's start call, the hubs and the core modules of a level.
#include "game/shared/common.h"

#include <cctype>
#include <typeinfo>

#include "game/levels/common/common_impl.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"

namespace game {

// Looks the module up on each call rather than keeping the pointer, so a reloaded `common` is
// picked up at once.
common* CurrentCommon(rt::Runtime& rt) {
  // Asked for on nearly every game call: the name is made once, and the exact class needs no
  // search of the hierarchy (another class under that name still goes through the cast).
  static const std::string kName = "common";
  rt::Module* m = rt.modules().Get(kName);
  // The null test must come first, since typeid on a dereferenced null pointer throws. An exact
  // type match is what makes the static_cast valid.
  if (m && typeid(*m) == typeid(common)) return static_cast<common*>(m);
  // A null `m` passes through the cast as nullptr, so callers must allow for that result.
  return dynamic_cast<common*>(m);
}

room* common::Room() const { return Mod<room>("room"); }
subroom* common::Subroom() const { return Mod<subroom>("subroom"); }
interface* common::Interface() const {
  return Mod<interface>("interface");
}
common_impl* common::Impl() const { return Mod<common_impl>("common_impl"); }

// Made on first use, so a call before the first Start gets an empty hub. Init replaces the object,
// so a reference must not be kept across a Start.
Cmn& common::Cmn_() {
  if (!cmn_) cmn_ = std::make_unique<Cmn>(R());
  return *cmn_;
}
Prg& common::Prg_() {
  if (!prg_) prg_ = std::make_unique<Prg>();
  return *prg_;
}
GameData& common::Game_() {
  if (!game_) game_ = std::make_unique<GameData>();
  return *game_;
}

// False means the operation is not handled here. Arguments after the second are ignored.
bool common::Entry(const std::string& op, const std::vector<std::string>& args) {
  if (op != "Start") return false;
  std::optional<std::string> point, param;
  if (!args.empty()) point = args[0];
  if (args.size() > 1) param = args[1];
  Start(point, param);
  return true;
}

bool common::IsKnownLevel(const std::string& level) {
  static const char* const kLevels[] = {"menu", "level1", "level2", "level3", "level4"};
  for (const char* l : kLevels)
    if (level == l) return true;
  return false;
}

// An empty parameter passes; "a-1" fails on the dash. The loop variable is unsigned because
// isalnum is undefined for negative char values.
bool common::IsPlainParam(const std::string& param) {
  for (unsigned char ch : param)
    if (!std::isalnum(ch)) return false;
  return true;
}

void common::Start(std::optional<std::string> point, std::optional<std::string> param) {
  LoadingScreenInit();
  R().strings().LoadTable("assets/strings");
  R().strings().LoadTable("assets/strings_ce");

  // Runs before Init: on "download" or "error" Start returns with no hubs rebuilt and no level
  // loaded, leaving the picture up.
  if (R().device().platform == "android") {
    const std::string state = R().device().ExpansionCheck();
    R().trace().Line("expansion file: " + state);
    if (state == "download" || state == "error") {
      ShowLoadingPicture(state == "download");
      return;
    }
    if (state == "ready") {
      R().O(kLoadingPicture).SetInput(false).SetVisible(false).SetActive(false).SetAlpha(0);
    }
  }

  // Only the bare application start subscribes; a start that names a level skips this, so handlers
  // are not added again.
  if (!point && !param) {
    InitEvents();
    SubscribeEvents();
  }

  Init();

  std::string level = point.value_or("menu");
  // The level name becomes part of the module path, so only listed names get through. For example,
  // "level9" with parameter "x" starts the menu with no parameter, while "level2" loads
  // assets/levels/level2/mod_level2.
  if (!IsAcceptedStart(level, param)) {
    R().trace().Line("[ common ] start refused for level '" + level + "'" +
                     (param ? " with parameter '" + *param + "'" : "") + "; starting the menu");
    level = "menu";
    param.reset();
  }
  const std::string path = "assets/levels/" + level + "/mod_" + level;
  rt::Module* m = R().modules().Load(path);
  if (!m) {
    R().trace().Line("[ common ] no level module " + path);
    return;
  }
  std::vector<std::string> args;
  if (param) args.push_back(*param);
  if (!m->Entry("Start", args)) R().trace().Line("[ common ] level module " + level + " has no Start");
}

// Reuses the picture if it exists. Without `full_lock` multitouch and zoom stay as they were.
void common::ShowLoadingPicture(bool full_lock) {
  if (!R().scene().Exists(kLoadingPicture)) R().scene().Create(kLoadingPicture, rt::Scene::kLevel, rt::Kind::Sprite);
  R().O(kLoadingPicture).Attach(rt::Scene::kLevel).SetInput(true).SetVisible(true).SetActive(true).SetAlpha(1);
  if (full_lock) {
    R().device().multitouch = false;
    R().bus().Send(rt::msg::kZoom, rt::Value{{"zoom", false}});
  }
}

void common::Bind(rt::Bindings& b) { BindDialogs(b); }

// The hubs are replaced before any module loads, so each module's Init already sees the new ones.
void common::Init() {
  cmn_ = std::make_unique<Cmn>(R());
  prg_ = std::make_unique<Prg>();
  game_ = std::make_unique<GameData>();
  Cmn_().progress_types = {"std", "ext"};
  Cmn_().gamemode_types = {"casual", "advanced", "hardcore"};

  // Each core module is initialised before the next one is loaded: later ones use earlier ones.
  static const char* const kCore[] = {room::kPath, subroom::kPath, interface::kPath, common_impl::kPath};
  for (const char* path : kCore) {
    // A path that yields no GameModule is skipped without a trace, and the loop goes on.
    if (auto* m = dynamic_cast<GameModule*>(R().modules().Load(path))) m->Init();
    // The dialog registry is made over the interface; the game half completes it in its Init.
    if (std::string(path) == interface::kPath) InitCoreDialogs(*this);
  }

  InitSubscribers();

  if (!R().scene().Exists(kTimers)) R().scene().Create(kTimers, rt::Scene::kLevel, rt::Kind::Plain);
  logging_ = R().config().cheater && R().config().editor;
  is_enabled_show_window = true;
  SetupScreen();
}

// Dereferences `cmn_` directly, so it may run only after Init has made the hub.
void common::SetupScreen() {
  Cmn& c = *cmn_;
  c.field = {1024, 768};
  c.screen = {static_cast<double>(R().display().screen_w), static_cast<double>(R().display().screen_h)};
  R().trace().Line("screen: platform " + R().device().platform + ", screen " + std::to_string(R().display().screen_w) +
                   "x" + std::to_string(R().display().screen_h) + ", field 1024x768");
  const double kx = c.Kx(), ky = c.Ky();
  // The smaller factor wins: 1.25 and 1.5 give a scale of 1.25.
  c.interface_scale = kx <= ky ? kx : ky;
}

}  // namespace game
