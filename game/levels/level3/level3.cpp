/*
 * Assigns the results of the level's table functions to the shared game data and constructs a
 * fresh, default relations entry in place.
 */
#include "game/levels/level3/level3.h"

#include "game/shared/hubs.h"

namespace game {

void level3::DeclareTables() {
  GameData& g = game();
  g.room_names = RoomNames();
  g.dlg_witems_names = DialogWithItems();
  g.map_rooms = MapRooms();
  g.zz_end_pos = ZzEndPos();
  g.relations.emplace();
  g.progress_names = ProgressNames();
  g.progress_blockeduse = ProgressBlockedUse();
  g.progress_multyuse = ProgressMultyUse();
  g.progress_multyobj = ProgressMultyObj();
}

}  // namespace game
