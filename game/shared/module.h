#pragma once
// Base of every game module: access to the runtime and to the per-level hubs that `common` owns,
// and the optional life hooks of rooms. A hook left at the base's empty default counts as absent;
// the registration helper records which hooks a class overrides, at compile time.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/runtime.h"

namespace game {

class common;
struct Cmn;
struct Prg;
struct GameData;

enum Hook : uint32_t {
  kHookInit = 1u << 0,
  kHookLoad = 1u << 1,
  kHookPreOpen = 1u << 2,
  kHookOpen = 1u << 3,
  kHookPreClose = 1u << 4,
  kHookClose = 1u << 5,
  kHookPreScroll = 1u << 6,
  kHookScroll = 1u << 7,
};

class GameModule : public rt::Module {
 public:
  // The level's `common` (always loaded while a level runs) and its hubs.
  common* Common() const;
  Cmn& cmn() const;
  Prg& prg() const;
  GameData& game() const;
  rt::Value& State() const { return R().State(); }
  rt::Obj O(const std::string& name) const { return R().O(name); }
  template <class T>
  T* Mod(const std::string& name) const {
    return R().modules().Get<T>(name);
  }

  // Life hooks; rooms, scenes and mini-games override those they have.
  virtual void Init() {}
  virtual void Load() {}
  virtual void PreOpen() {}
  virtual void Open() {}
  virtual void PreClose() {}
  virtual void Close() {}
  virtual void PreScroll(int direction) { (void)direction; }
  virtual void Scroll(int direction) { (void)direction; }

  bool HasHook(Hook h) const { return (hooks_ & h) != 0; }
  uint32_t Hooks() const { return hooks_; }

 private:
  template <class T>
  friend std::shared_ptr<rt::Module> MakeModule();
  uint32_t hooks_ = 0;
};

// Which hooks T overrides: a member pointer whose class is still the base means "not declared".
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Init), void (GameModule::*)()>) m |= kHookInit;
  if constexpr (!std::is_same_v<decltype(&T::Load), void (GameModule::*)()>) m |= kHookLoad;
  if constexpr (!std::is_same_v<decltype(&T::PreOpen), void (GameModule::*)()>) m |= kHookPreOpen;
  if constexpr (!std::is_same_v<decltype(&T::Open), void (GameModule::*)()>) m |= kHookOpen;
  if constexpr (!std::is_same_v<decltype(&T::PreClose), void (GameModule::*)()>) m |= kHookPreClose;
  if constexpr (!std::is_same_v<decltype(&T::Close), void (GameModule::*)()>) m |= kHookClose;
  if constexpr (!std::is_same_v<decltype(&T::PreScroll), void (GameModule::*)(int)>) m |= kHookPreScroll;
  if constexpr (!std::is_same_v<decltype(&T::Scroll), void (GameModule::*)(int)>) m |= kHookScroll;
  return m;
}

template <class T>
std::shared_ptr<rt::Module> MakeModule() {
  auto m = std::make_shared<T>();
  if constexpr (std::is_base_of_v<GameModule, T>) static_cast<GameModule&>(*m).hooks_ = HookMaskOf<T>();
  return m;
}

// Registers a module class under its path and global name.
template <class T>
void Register(rt::ModuleRegistry& registry, const std::string& path, const std::string& name) {
  registry.Register(path, name, &MakeModule<T>);
}

// A chapter's level module's mark that its story still runs; only the story's final step clears
// it. Leaving the credits during a chapter reads it.
struct ChapterInProgress {
  virtual ~ChapterInProgress() = default;
  bool in_progress = false;
};

// The loaded module of that name as a game module (nullptr when absent).
GameModule* FindModule(rt::Runtime& rt, const std::string& name);

}  // namespace game
