#pragma once
// What the save records of the story in play: the checks compare it before and after what they
// try.
#include <set>
#include <string>

#include "runtime/runtime.h"

namespace done_steps {

// The records of the progress in use; null when it has none.
inline const rt::Value& Progress(rt::Runtime& r) {
  const rt::Value& state = r.State();
  return rt::At(rt::At(state, "progress"), rt::Str(rt::At(state, "currentprogress")));
}

// The steps done in the progress in use (its "common" record left out).
inline std::set<std::string> Of(rt::Runtime& r) {
  std::set<std::string> done;
  const rt::Value& progress = Progress(r);
  if (!progress.is_object()) return done;
  for (const auto& [name, record] : progress.items())
    if (name != "common" && record.is_object() && rt::At(record, "done") == rt::Value(1)) done.insert(name);
  return done;
}

}  // namespace done_steps
