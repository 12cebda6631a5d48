#pragma once
// What the framework's task panel and the chapters' task panel do alike with their records: the
// find's object, the count, the end of a show or hide, and the hint's choice.
#include <optional>
#include <string>
#include <vector>

#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game::task_rows {

// The record of a task in the shown list, or null.
TaskRecord* Find(std::optional<std::vector<TaskRecord>>& tasks, const std::string& id);
// A found object: while a level loads it goes at once and nothing flies ("" back), else it takes
// no more input while it flies.
std::string TakeFound(GameModule& m, const std::string& object);
// One more find of the record, never past its count; the objects left.
int CountFind(TaskRecord& rec);
// The end of the panel's show (input on) or hide (the panel gone); false for any other event.
bool ShowHideEnd(GameModule& m, const std::string& root, const std::string& event_id);
// The record is complete once every object is found; then whether the whole list is.
bool CompleteAndCheckAll(std::vector<TaskRecord>& tasks, TaskRecord* rec);
// The press on the task header's tasks tab, when the header is loaded.
void SwitchToTasks(GameModule& m);
// The flight of a found object into its row, where it is deleted once it and its trail have landed.
void FlyToRow(GameModule& m, const std::string& obj, const std::string& target, rt::Callback on_arrive,
              double time_reduction);
// The runs of available objects the hint may point at (each group's first object that is still
// there and takes input; a group without one ends the run). `missing` tells whether a group had none.
std::vector<std::vector<std::string>> HintCandidates(GameModule& m, const std::vector<TaskRecord>& tasks,
                                                     bool* missing = nullptr);
// One run at random, sent to the effects as the hint.
void SendHint(GameModule& m, const std::vector<std::vector<std::string>>& candidates);

}  // namespace game::task_rows
