#pragma once
// A step passed over because its object is not there.
#include <string>

namespace rt {

class Runtime;

// Traces `line` (a warning); in strict mode a name that no scene of the level declared (not one
// deleted on the way) fails the run as an unknown object too.
void TraceMissing(Runtime& r, const std::string& name, const std::string& line);

}  // namespace rt
