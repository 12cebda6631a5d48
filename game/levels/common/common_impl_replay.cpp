// Loading a chapter's scene or mini-game into the menu level for a replay from the extras room.
#include "game/interface/int_loading_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_loading.h"
#include "game/shared/room.h"

namespace game {

GameModule* common_impl::SecretLevelLoad(const std::string& level, const std::string& scene_room) {
  const std::string prefix = common::GetObjectPrefix(scene_room).value_or("");
  const std::optional<std::string> name = common::GetObjectName(scene_room);
  // The path is built from these names: only chapters and scene kinds the game has.
  if (!common::IsKnownLevel(level) || level == "menu" || (prefix != "ho" && prefix != "mg") || !name || name->empty()) {
    R().trace().Line("[ common_impl ] SecretLevelLoad: no replay of '" + scene_room + "' in '" + level + "'");
    return nullptr;
  }
  if (auto* look = Mod<int_loading_impl>(int_loading::kLook)) look->CheckLevel(level);
  const std::string path = "assets/levels/" + level + "/" + scene_room + "/mod_" + *name;
  if (!R().modules().Known(path)) {
    R().trace().Line("[ common_impl ] SecretLevelLoad: no module " + path);
    return nullptr;
  }
  auto* mod = dynamic_cast<GameModule*>(R().modules().Load(path));
  if (!mod) {
    R().trace().Line("[ common_impl ] SecretLevelLoad: " + path + " is not a game module");
    return nullptr;
  }
  if (auto* rm = Mod<room>("room")) rm->Define(scene_room);
  // A scene's Init writes its exit room there.
  if (prefix == "ho" && game().relations) (*game().relations)[scene_room] = rt::Value::object();
  mod->Init();
  if (mod->HasHook(kHookLoad)) mod->Load();
  return mod;
}

}  // namespace game
