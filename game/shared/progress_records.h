#pragma once
// The records of a progress type that a level or the menu makes sure of before anything reads them.
#include <string>

#include "runtime/runtime.h"
#include "runtime/value.h"

namespace game {

// Makes an element's record fresh where the records of a progress type hold none, or one that is
// not a table (traced: whatever it held is gone); answers whether a sound record was there.
bool EnsureElementRecord(rt::Runtime& rt, rt::Value& records, const std::string& type, const std::string& element);

}  // namespace game
