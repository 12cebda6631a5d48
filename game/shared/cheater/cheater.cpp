#include "game/shared/cheater/cheater.h"

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/bus.h"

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
  if (!panel_key_)
    panel_key_ = R().bus().Subscribe(
        rt::msg::kPanelKey, [this](const std::string&, const rt::Value& p) { HotKey(p); }, weak_from_this());
}

void cheater::Destroy() {
  O(kPanel).Delete();
  if (panel_key_) R().bus().Unsubscribe(panel_key_);
  panel_key_ = 0;
}

void cheater::HotKey(const rt::Value& params) {
  if (rt::ReadInt(rt::At(params, "key")) == kStepKey) Step();
}

void cheater::Step() {
  common* c = Common();
  if (!c || !prg().current) return;
  is_progress_executing_now = true;
  for (const std::string& e : game().progress_names) {
    if (cmn().IsEventDone(e)) continue;
    cmn().SetEventDone(e);
    cmn().AddSubscribersToQueue(e);
    break;
  }
  if (room_.empty()) room_ = game::GetCurrentRoom(R());
  cmn().ExecuteQueue(room_);
  is_progress_executing_now = false;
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
