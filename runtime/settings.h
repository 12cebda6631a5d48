#pragma once
// The platform's own settings as they are stored beside the profiles: the four channel volumes,
// the gamma, full screen, wide screen, the system pointer and the performance mode. The sound and
// display services hold them while the game runs; the store takes them from there as it saves and
// gives them back at start. The document holds these nine values and nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace rt {

class Sound;
class Display;

// The keys of the stored document, in the order they are written.
const std::vector<std::string>& SettingKeys();

// The nine values written, pretty-printed, are a few hundred bytes: a larger file is not a
// settings file and is never read whole.
constexpr std::uintmax_t kMaxSettingsBytes = 64u << 10;

// The document of the services' values: the settings keys alone.
Value StoredSettings(const Sound& sound, const Display& display);

// What a stored document gave: the keys it lacks, those it holds with a value of the wrong type
// or out of range (each of them keeps the service's default) and the keys that are none of the
// settings (never written back).
struct SettingsRead {
  std::vector<std::string> missing;
  std::vector<std::string> unusable;
  std::vector<std::string> unknown;
};

// Applies every usable setting of the document to the services.
SettingsRead ApplySettings(const Value& doc, Sound& sound, Display& display);

}  // namespace rt
