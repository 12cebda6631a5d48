/*
 * Registers one placeholder module type under ten chapter 1 room paths, each built from the room's
 * name.
 */
#include "game/levels/level1/standin_rooms.h"

namespace game {

void RegisterLevel1StandIns(rt::ModuleRegistry& registry) {
  static const char* const kRooms[] = {"rm_square",         "mg_dollshop", "rm_courtyard", "rm_inhouse",
                                       "rm_street",         "rm_shop",     "mg_atcashregister", "mg_pier",
                                       "mg_mechanism",      "rm_fishermanshouse"};
  for (const std::string room : kRooms) {
    // Drops the prefix up to the first underscore: "mg_dollshop" gives "dollshop", so the path
    // ends in "mg_dollshop/mod_dollshop".
    const std::string name = room.substr(room.find('_') + 1);
    Register<level1_standin_room>(registry, "assets/levels/level1/" + room + "/mod_" + name, room);
  }
}

}  // namespace game
