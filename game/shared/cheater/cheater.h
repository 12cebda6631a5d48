#pragma once
// The developers' panel of cheater builds: loaded again at the menu's start and at every level
// load. This is the part the core relies on: its life cycle, the progress step, and the room and
// close-up lines it shows.
#include <cstdint>
#include <string>

#include "game/shared/module.h"

namespace game {

class cheater : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/cheater/mod_cheater";
  static constexpr const char* kPanel = "obj_cheater_panel";
  static constexpr const char* kRoomLine = "txt_cheater_room";
  static constexpr const char* kSubroomLine = "txt_cheater_subroom";
  static constexpr double kSubroomDelay = 0.625;
  // The panel key's code (Windows virtual key Q) that steps the progress.
  static constexpr int kStepKey = 81;

  // Builds the panel under the platform's top object and listens to the panel keys.
  void Init() override;
  // Deletes the panel's objects and stops listening.
  void Destroy();
  // Marks the first element of `progress_names` that is not done as done, queues its
  // subscribers and runs the queued handlers for the panel's room (the queue runs also when
  // every element is done already).
  void Step();
  // The panel-key message: Q steps.
  void HotKey(const rt::Value& params);
  // Shows the room (none keeps the previous one) and clears the close-up line.
  void UpdateRoom(const std::string& room = "");
  // Shows the close-up ("" after one was closed) on the panel 0.625 s later.
  void StartUpdateSubroom(const std::string& zz);

  bool is_progress_executing_now = false;
  const std::string& Room() const { return room_; }

 private:
  std::string room_;
  uint64_t panel_key_ = 0;
};

}  // namespace game
