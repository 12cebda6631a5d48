#pragma once
// The runtime's options for a test on the game's own data, everything else as the runtime sets it.
#include "runtime/runtime.h"

namespace game_data {

inline rt::Options Opts() {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  return o;
}

}  // namespace game_data
