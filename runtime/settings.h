#pragma once
// The platform's own settings as they are stored beside the profiles: the four channel volumes,
// the gamma, full screen, wide screen, the system pointer and the performance mode. The sound and
// display services hold them while the game runs; the store takes them from there as it saves and
// gives them back at start.
#include <string>
#include <vector>

#include "runtime/value.h"

namespace rt {

class Sound;
class Display;

// The keys of the stored document, in the order they are written.
const std::vector<std::string>& SettingKeys();

// Writes the services' values into the document; keys it does not know stay as they are.
void StoreSettings(Value& doc, const Sound& sound, const Display& display);

// What a stored document gave: the keys it lacks and those it holds with a value of the wrong type
// or out of range. Each of them keeps the service's default.
struct SettingsRead {
  std::vector<std::string> missing;
  std::vector<std::string> unusable;
};

// Applies every usable setting of the document to the services.
SettingsRead ApplySettings(const Value& doc, Sound& sound, Display& display);

}  // namespace rt
