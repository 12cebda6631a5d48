/*
 * Carries the platform settings between the sound and display services and a JSON document. One
 * table pairs each key with a getter and a checking setter; saving, applying and the key list all
 * walk it, so a row added there reaches all three. A value that fails its check costs only its own
 * setting, and the rest are still applied.
 */
#include "runtime/settings.h"

#include <algorithm>
#include <optional>

#include "runtime/media.h"
#include "runtime/services.h"

namespace rt {

namespace {

// The gamma the display takes: the options' slider gives 0.5 to 1.5.
constexpr double kGammaMin = 0.5, kGammaMax = 1.5;

std::optional<double> ReadShare(const Value& v, double lo, double hi) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // Both bounds are allowed. The test is negated as a whole so that NaN, which fails every
  // comparison, is refused too.
  if (!(d >= lo && d <= hi)) return std::nullopt;
  return d;
}

std::optional<bool> ReadFlag(const Value& v) {
  // There is no conversion: 1 or "true" counts as unusable.
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

struct Setting {
  std::string key;
  Value (*get)(const Sound&, const Display&);
  // False when the value is unusable; the service is then left as it is.
  bool (*set)(const Value&, Sound&, Display&);
};

// The field is a template argument, not a capture, because only lambdas without captures convert
// to the plain function pointers in Setting.
template <bool Display::*Field>
Setting Flag(const char* key) {
  return {key, [](const Sound&, const Display& d) { return Value(d.*Field); },
          [](const Value& v, Sound&, Display& d) {
            const auto flag = ReadFlag(v);
            if (flag) d.*Field = *flag;
            return flag.has_value();
          }};
}

// The key is given whole: GCC 12 misreads a literal joined with the channel's name as an overread.
template <int Channel>
Setting Volume(const char* key) {
  // Channel is an index into Sound::kChannels, so the numbers in the table's volume rows must
  // follow the order of that array.
  return {key, [](const Sound& s, const Display&) { return Value(s.Volume(Sound::kChannels[Channel])); },
          [](const Value& v, Sound& s, Display&) {
            const auto share = ReadShare(v, 0, 1);
            if (share) s.SetVolume(Sound::kChannels[Channel], *share);
            return share.has_value();
          }};
}

const std::vector<Setting>& Table() {
  static const std::vector<Setting> kTable = {
      Volume<0>("volume_sfx"),
      Volume<1>("volume_env"),
      Volume<2>("volume_soundtrack"),
      Volume<3>("volume_voice"),
      {"gamma", [](const Sound&, const Display& d) { return Value(d.gamma); },
       [](const Value& v, Sound&, Display& d) {
         const auto gamma = ReadShare(v, kGammaMin, kGammaMax);
         if (gamma) d.gamma = *gamma;
         return gamma.has_value();
       }},
      Flag<&Display::fullscreen>("fullscreen"),
      Flag<&Display::widescreen>("widescreen"),
      Flag<&Display::system_cursor>("system_cursor"),
      Flag<&Display::performance_mode>("performance_mode"),
  };
  return kTable;
}

}  // namespace

const std::vector<std::string>& SettingKeys() {
  // Built once from the table, so the keys keep the order of its rows.
  static const std::vector<std::string> kKeys = [] {
    std::vector<std::string> keys;
    for (const Setting& s : Table()) keys.push_back(s.key);
    return keys;
  }();
  return kKeys;
}

Value StoredSettings(const Sound& sound, const Display& display) {
  Value doc = Value::object();
  for (const Setting& s : Table()) doc[s.key] = s.get(sound, display);
  return doc;
}

SettingsRead ApplySettings(const Value& doc, Sound& sound, Display& display) {
  SettingsRead read;
  for (const Setting& s : Table()) {
    const Value& v = At(doc, s.key);
    // Presence is tested apart from the value: {"gamma": null} lists gamma as unusable, {} lists
    // it as missing. A document that is not an object lists every key as missing.
    if (!doc.is_object() || !doc.contains(s.key)) read.missing.push_back(s.key);
    else if (!s.set(v, sound, display)) read.unusable.push_back(s.key);
  }
  if (!doc.is_object()) return read;
  for (const auto& [key, value] : doc.items())
    if (std::find(SettingKeys().begin(), SettingKeys().end(), key) == SettingKeys().end()) read.unknown.push_back(key);
  return read;
}

}  // namespace rt
