/*
 * Fills one task row of the panel by handing a colour, the task's text and its count to a string
 * pattern, on behalf of both looks.
 */
#include "game/interface/task_panel_look.h"

namespace game {

bool TaskPanelLook::WriteRow(int row, const std::string& task_id, int count, int marked, const TaskRowColors& colors) {
  if (!R().scene().Exists(RowText(row))) return false;
  rt::Color c = colors.task;
  // The later test wins, so a row with count 0 and marked 1 gets the marked colour.
  if (count < 1) c = colors.completed;
  if (marked == 1) c = colors.marked;
  const rt::Value params = {
      {"param0", c.r}, {"param1", c.g}, {"param2", c.b}, {"param3", R().strings().Get(task_id)}, {"param4", count}};
  O(RowText(row)).SetStringId(count > 1 ? kPatternMultiple : kPattern, params);
  return true;
}

}  // namespace game
