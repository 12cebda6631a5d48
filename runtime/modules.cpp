/*
 * Maps module paths to factories and keeps the loaded instances under their global names. Load
 * runs the factory, gives the instance its identity, publishes it in a record and then loads the
 * scene file beside it, if there is one. Lookups by name, hook overrides included, go through
 * Find, which remembers the last record it found. Registrations outlive DropAll, while instances
 * and their overrides do not.
 */
#include "runtime/modules.h"

#include <filesystem>

#include "runtime/runtime.h"

namespace rt {

// The pointer leads into the table itself and is null for an unlisted name.
const Handler* Bindings::Find(const std::string& name) const {
  auto it = table_.find(name);
  return it == table_.end() ? nullptr : &it->second;
}

std::vector<std::string> Bindings::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, fn] : table_) out.push_back(name);
  return out;
}

void ModuleRegistry::Register(const std::string& path, const std::string& name, Factory make) {
  infos_[path] = ModuleInfo{path, name, std::move(make)};
  path_by_name_[name] = path;
}

void ModuleRegistry::Unregister(const std::string& path) {
  auto it = infos_.find(path);
  if (it == infos_.end()) return;
  auto named = path_by_name_.find(it->second.name);
  // Two paths may register one name and the later takes it, so the name is erased only while it
  // still leads to this path.
  if (named != path_by_name_.end() && named->second == path) path_by_name_.erase(named);
  infos_.erase(it);
}

const ModuleInfo* ModuleRegistry::InfoByName(const std::string& name) const {
  auto it = path_by_name_.find(name);
  if (it == path_by_name_.end()) return nullptr;
  auto info = infos_.find(it->second);
  return info == infos_.end() ? nullptr : &info->second;
}

std::vector<std::string> ModuleRegistry::Paths() const {
  std::vector<std::string> out;
  for (const auto& [path, info] : infos_) out.push_back(path);
  return out;
}

Module* ModuleRegistry::Load(const std::string& path) {
  auto it = infos_.find(path);
  if (it == infos_.end()) {
    rt_.trace().Warn("no module registered at '" + path + "'");
    return nullptr;
  }
  const ModuleInfo& info = it->second;
  std::shared_ptr<Module> instance = info.make();
  // A factory that yields nothing leaves an earlier instance published.
  if (!instance) return nullptr;
  // Set only after the factory returns, so a module's constructor cannot use R(), Name() or
  // Path().
  instance->name_ = info.name;
  instance->path_ = info.path;
  instance->rt_ = &rt_;
  // A reload reuses the record in place, which keeps Find's remembered pointer good.
  auto& rec = loaded_[info.name];
  rec.instance = instance;
  rec.overrides.clear();
  // With A at 1 and B at 2, loading A again erases 1 and adds 3, so the order reads B, A. The
  // counter starts handing out at 1, which leaves 0 for a new record.
  if (rec.order) load_order_.erase(rec.order);
  rec.order = ++next_order_;
  load_order_.emplace(rec.order, info.name);
  // The scene data beside the module binds its handlers to this fresh instance.
  const std::string scene = path + ".scene.json";
  if (std::filesystem::exists(rt_.DataPath(scene))) rt_.LoadScene(scene, info.name);
  return instance.get();
}

ModuleRegistry::Record* ModuleRegistry::Find(const std::string& name) const {
  // last_name_ is read only while last_ is set. A miss is not remembered, so a module loaded later
  // is still found.
  if (last_ && *last_name_ == name) return last_;
  auto it = loaded_.find(name);
  if (it == loaded_.end()) return nullptr;
  last_name_ = &it->first;
  // The registry's own records: const only to the callers that look one up.
  last_ = const_cast<Record*>(&it->second);
  return last_;
}

Module* ModuleRegistry::Get(const std::string& name) const {
  const Record* rec = Find(name);
  return rec ? rec->instance.get() : nullptr;
}

std::shared_ptr<Module> ModuleRegistry::Shared(const std::string& name) const {
  const Record* rec = Find(name);
  return rec ? rec->instance : nullptr;
}

std::vector<std::string> ModuleRegistry::LoadedNames() const {
  std::vector<std::string> out;
  out.reserve(load_order_.size());
  for (const auto& [order, name] : load_order_) out.push_back(name);
  return out;
}

void ModuleRegistry::SetHookOverride(const std::string& module, const std::string& hook, Callback fn) {
  // Ignored for a module that is not loaded; an override lasts until it is cleared or the module
  // is loaded again or dropped.
  if (Record* rec = Find(module)) rec->overrides[hook] = std::move(fn);
}

void ModuleRegistry::ClearHookOverride(const std::string& module, const std::string& hook) {
  if (Record* rec = Find(module)) rec->overrides.erase(hook);
}

const Callback* ModuleRegistry::HookOverride(const std::string& module, const std::string& hook) const {
  const Record* rec = Find(module);
  if (!rec) return nullptr;
  auto h = rec->overrides.find(hook);
  return h == rec->overrides.end() ? nullptr : &h->second;
}

void ModuleRegistry::DropAll() {
  // Moved out first: a destructor that looks a module up must not see a half-cleared registry.
  last_ = nullptr;
  auto dying = std::move(loaded_);
  // A moved-from map has no promised content, so it is emptied explicitly.
  loaded_.clear();
  load_order_.clear();
  // The registry lets go of its instances here; one still held through Shared lives on until that
  // holder releases it.
  dying.clear();
}

}  // namespace rt
