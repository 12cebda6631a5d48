#pragma once
// What the two looks of the task panel (module `int_taskpanel_impl`) have alike: their module
// name, the row objects, the word patterns and the slide time, and the writing of a row's words
// and count in the colour of its state.
#include <string>

#include "game/shared/interface/widget.h"

namespace game {

// A look's row colours: a task to find, a marked task, a task found.
struct TaskRowColors {
  rt::Color task;
  rt::Color marked;
  rt::Color completed;
};

class TaskPanelLook : public WidgetImpl {
 public:
  static constexpr const char* kLook = "int_taskpanel_impl";
  static constexpr const char* kPattern = "str_int_taskpanel_pattern";
  static constexpr const char* kPatternMultiple = "str_int_taskpanel_pattern_multiple";
  static constexpr double MOVE_ANIM_TIME = 0.6;

  static std::string Row(int row) { return "obj_int_taskpanel_task_" + std::to_string(row); }
  static std::string RowText(int row) { return "txt_int_taskpanel_task_" + std::to_string(row); }
  static std::string RowLine(int row) { return Row(row) + "_line"; }

 protected:
  // The row's words and count in its colour: marked before found before plain. False when the
  // row has no text object.
  bool WriteRow(int row, const std::string& task_id, int count, int marked, const TaskRowColors& colors);
};

}  // namespace game
