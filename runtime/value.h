#pragma once
// The one dynamic value type: profile state, bus parameters, scene data and open-ended records.
#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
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
// The one way a number from outside (a file, a save, a message) becomes an integer: a whole
// number in [lo, hi], else nothing, so the caller traces it and goes on. A cast of an
// out-of-range double is undefined, and a 64-bit integer read as int wraps.
inline std::optional<int> ReadInt(const Value& v, int lo = INT_MIN, int hi = INT_MAX) {
  int64_t n = 0;
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    n = static_cast<int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<int64_t>();
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // Both bounds are exact doubles, so the cast below is defined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -0x1p63 || d >= 0x1p63) return std::nullopt;
    n = static_cast<int64_t>(d);
  } else {
    return std::nullopt;
  }
  if (n < lo || n > hi) return std::nullopt;
  return static_cast<int>(n);
}
inline std::string Str(const Value& v, const std::string& fallback = "") {
  return v.is_string() ? v.get<std::string>() : fallback;
}

}  // namespace rt
