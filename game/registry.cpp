/*
 * Fills one module registry: RegisterModules passes the same registry to each registration
 * function in turn. The shared and level folders' functions are declared here by hand, while the
 * two interface ones rely on the included headers.
 */
#include "game/registry.h"

#include "game/interface/register.h"
#include "game/shared/interface/register.h"

namespace game {

// The folders' registration lists.
void RegisterShared(rt::ModuleRegistry& registry);
void RegisterLevelsCommon(rt::ModuleRegistry& registry);
void RegisterLevelsMenu(rt::ModuleRegistry& registry);
void RegisterLevelsLevel1(rt::ModuleRegistry& registry);
void RegisterLevel1Ho(rt::ModuleRegistry& registry);
void RegisterLevel1Theatre(rt::ModuleRegistry& registry);
void RegisterLevelsLevel2(rt::ModuleRegistry& registry);
void RegisterLevelsLevel3(rt::ModuleRegistry& registry);
void RegisterLevelsLevel4(rt::ModuleRegistry& registry);

// A new folder's function needs a call here too; declared alone, it registers nothing.
void RegisterModules(rt::ModuleRegistry& registry) {
  RegisterShared(registry);
  RegisterInterface(registry);
  RegisterInterfaceGame(registry);
  RegisterLevelsCommon(registry);
  RegisterLevelsMenu(registry);
  RegisterLevelsLevel1(registry);
  RegisterLevel1Ho(registry);
  RegisterLevel1Theatre(registry);
  RegisterLevelsLevel2(registry);
  RegisterLevelsLevel3(registry);
  RegisterLevelsLevel4(registry);
}

}  // namespace game
