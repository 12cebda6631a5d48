#pragma once
// Modules: a registry from module path to factory. Loading a path makes a fresh instance and
// publishes it under its global name; the level switch drops them all.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/scene.h"

namespace rt {

class Runtime;
class Module;

// The handler table of a module class: scene names paired with member functions.
class Bindings {
 public:
  explicit Bindings(Module& m) : module_(m) {}
  template <class T>
  void Add(const std::string& name, void (T::*fn)());
  template <class T>
  void Add(const std::string& name, void (T::*fn)(const Pointer&));
  const Handler* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  // A frame function (named frame sequence) of a frame animation that the module's code plays:
  // the module's scene load reports one that its scene data does not give the object, as it
  // reports a handler the module lacks.
  void Function(const std::string& object, const std::string& function) { functions_.emplace_back(object, function); }
  const std::vector<std::pair<std::string, std::string>>& Functions() const { return functions_; }

 private:
  Module& module_;
  std::map<std::string, Handler> table_;
  std::vector<std::pair<std::string, std::string>> functions_;
};

class Module : public std::enable_shared_from_this<Module> {
 public:
  virtual ~Module() = default;
  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  Runtime& R() const { return *rt_; }

  // Lists the handlers that scene data may bind.
  virtual void Bind(Bindings& b) { (void)b; }
  // An entry the platform calls by name with text arguments (the start text); false: no entry.
  virtual bool Entry(const std::string& op, const std::vector<std::string>& args) {
    (void)op;
    (void)args;
    return false;
  }

  // Wraps a callback so that it does nothing once this instance is gone.
  template <class F>
  Callback Safe(F f) {
    std::weak_ptr<Module> self = weak_from_this();
    return [self, f]() mutable {
      if (auto alive = self.lock()) f();
    };
  }
  template <class F>
  Handler SafeHandler(F f) {
    std::weak_ptr<Module> self = weak_from_this();
    return [self, f](const Pointer& p) mutable {
      if (auto alive = self.lock()) f(p);
    };
  }

 private:
  friend class ModuleRegistry;
  std::string name_;
  std::string path_;
  Runtime* rt_ = nullptr;
};

template <class T>
void Bindings::Add(const std::string& name, void (T::*fn)()) {
  std::weak_ptr<Module> self = module_.weak_from_this();
  table_[name] = [self, fn](const Pointer&) {
    if (auto alive = self.lock()) (static_cast<T*>(alive.get())->*fn)();
  };
}
template <class T>
void Bindings::Add(const std::string& name, void (T::*fn)(const Pointer&)) {
  std::weak_ptr<Module> self = module_.weak_from_this();
  table_[name] = [self, fn](const Pointer& p) {
    if (auto alive = self.lock()) (static_cast<T*>(alive.get())->*fn)(p);
  };
}

using Factory = std::function<std::shared_ptr<Module>()>;

struct ModuleInfo {
  std::string path;
  std::string name;  // the global name the instance is published under
  Factory make;
};

class ModuleRegistry {
 public:
  explicit ModuleRegistry(Runtime& rt) : rt_(rt) {}

  void Register(const std::string& path, const std::string& name, Factory make);
  template <class T>
  void Register(const std::string& path, const std::string& name) {
    Register(path, name, [] { return std::make_shared<T>(); });
  }
  // Forgets a registration (an install that lacks a module); a loaded instance stays.
  void Unregister(const std::string& path);
  bool Known(const std::string& path) const { return infos_.count(path) != 0; }
  const ModuleInfo* InfoByName(const std::string& name) const;
  std::vector<std::string> Paths() const;

  // Makes a fresh instance of the module at path, publishes it under its name (replacing an
  // earlier instance) and loads the scene data beside it. nullptr when the path is unknown.
  Module* Load(const std::string& path);
  Module* Get(const std::string& name) const;
  template <class T>
  T* Get(const std::string& name) const {
    return dynamic_cast<T*>(Get(name));
  }
  std::shared_ptr<Module> Shared(const std::string& name) const;
  bool Loaded(const std::string& name) const { return Get(name) != nullptr; }
  std::vector<std::string> LoadedNames() const;

  // Replaced hooks live in the record of the module, not in the class.
  void SetHookOverride(const std::string& module, const std::string& hook, Callback fn);
  void ClearHookOverride(const std::string& module, const std::string& hook);
  const Callback* HookOverride(const std::string& module, const std::string& hook) const;

  // Drops every instance (a level switch). Registrations stay.
  void DropAll();

 private:
  struct Record {
    std::shared_ptr<Module> instance;
    std::map<std::string, Callback> overrides;
    uint64_t order = 0;  // its key in load_order_; 0 before its first load
  };
  // The record of a loaded module by name. The game asks for the same few modules again and
  // again, so the last one found is tried first (records never move while loaded_ holds them).
  Record* Find(const std::string& name) const;
  Runtime& rt_;
  std::map<std::string, ModuleInfo> infos_;  // by path
  std::map<std::string, std::string> path_by_name_;
  std::map<std::string, Record> loaded_;  // by name
  // Names by load order: a module loaded again moves to the end without a search of the list.
  std::map<uint64_t, std::string> load_order_;
  uint64_t next_order_ = 0;
  mutable const std::string* last_name_ = nullptr;  // the key of last_ in loaded_
  mutable Record* last_ = nullptr;
};

}  // namespace rt
