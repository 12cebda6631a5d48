#pragma once
// The one dynamic value type: profile state, bus parameters, scene data and open-ended records.
#include <nlohmann/json.hpp>
#include <string>

namespace rt {

using Value = nlohmann::json;

// Lookups that give a neutral answer instead of throwing on a missing key or a wrong type.
inline const Value& Null() {
  static const Value null_value;
  return null_value;
}
inline const Value& At(const Value& v, const std::string& key) {
  if (!v.is_object()) return Null();
  auto it = v.find(key);
  return it == v.end() ? Null() : *it;
}
inline double Num(const Value& v, double fallback = 0) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  return fallback;
}
inline bool Truth(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  return !v.is_null();
}
inline std::string Str(const Value& v, const std::string& fallback = "") {
  return v.is_string() ? v.get<std::string>() : fallback;
}

}  // namespace rt
