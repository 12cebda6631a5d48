#pragma once
// `int_loading`: the loading screen shown while the platform replaces one level by another. The
// game only chooses its picture (CheckLevel of its look); the platform shows and removes it.
#include <string>

#include "game/shared/module.h"

namespace game {

class int_loading : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_loading";
  static constexpr const char* kRoot = "int_loading";
  static constexpr const char* kLook = "int_loading_impl";

  void Init() override;
  void Destroy() {}
};

}  // namespace game
