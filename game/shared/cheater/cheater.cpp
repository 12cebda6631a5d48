#include "game/shared/cheater/cheater.h"

#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

void cheater::Init() {
  rt::Scene& scene = R().scene();
  if (!scene.Exists(kPanel)) {
    // Above the interface, taking no presses of the game.
    scene.Create(kPanel, rt::Scene::kInterfaceOuter, rt::Kind::Plain);
    O(kPanel).SetZ(700).SetInput(false);
    scene.Create(kRoomLine, kPanel, rt::Kind::Text);
    scene.Create(kSubroomLine, kPanel, rt::Kind::Text);
    O(kRoomLine).SetPos(10, 10).SetInput(false);
    O(kSubroomLine).SetPos(10, 30).SetInput(false);
  }
  O(kPanel).SetActive(true).SetVisible(true);
  UpdateRoom(game::GetCurrentRoom(R()));
}

void cheater::Destroy() { O(kPanel).Delete(); }

void cheater::Step() {
  common* c = Common();
  if (!c || !prg().current) return;
  for (const std::string& e : game().progress_names) {
    if (cmn().IsEventDone(e)) continue;
    is_progress_executing_now = true;
    cmn().SetEventDone(e);
    cmn().CallEventHandler(e, room_);
    is_progress_executing_now = false;
    return;
  }
}

void cheater::UpdateRoom(const std::string& room) {
  if (!room.empty()) room_ = room;
  O(kRoomLine).SetText(room_);
  O(kSubroomLine).SetText("");
}

void cheater::StartUpdateSubroom(const std::string& zz) {
  R().clock().After(kSubroomDelay, Safe([this, zz] { O(kSubroomLine).SetText(zz); }));
}

}  // namespace game
