// The village's close-ups, complex items and herbalist figures, as its parts name them.
#pragma once

namespace game::invillage {

inline constexpr const char* kWell = "zz_well";
inline constexpr const char* kDebris = "zz_debris";
inline constexpr const char* kTotem = "zz_totem";
inline constexpr const char* kPrison = "zz_prison";
inline constexpr const char* kDesk = "zz_herbalistdesk";
inline constexpr const char* kFrozen = "zz_frozen";
inline constexpr const char* kCandle = "inv_complex_firelesscandle";
inline constexpr const char* kSmoke = "inv_complex_smokegenerator";
inline constexpr const char* kHerbalist1 = "anm_invillage_herbalist_1";
inline constexpr const char* kHerbalist2 = "anm_invillage_herbalist_2";

}  // namespace game::invillage
