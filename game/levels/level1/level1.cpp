/*
 * Fills the shared game data with the chapter's tables: rooms, map rows, close-up end points,
 * progress order and the hint exceptions.
 */
#include "game/levels/level1/level1.h"

#include "game/shared/hubs.h"

namespace game {

void level1::DeclareTables() {
  GameData& g = game();
  g.room_names = RoomNames();
  g.map_rooms = MapRooms();
  g.zz_end_pos = ZzEndPos();
  g.progress_names = ProgressNames();
  g.progress_blockeduse = ProgressBlockedUse();
  g.progress_multyuse = ProgressMultyUse();
  g.progress_multyobj = ProgressMultyObj();
  g.relations.emplace();
}

}  // namespace game
