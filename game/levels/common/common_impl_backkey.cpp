// The back key: closes what is open or steps back one screen.
#include <algorithm>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_credits/rm_credits.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/shared/common.h"
#include "game/shared/drag_cut.h"
#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kBackKeyWaits = "back_key_waits";
// Where a back key pressed during a locked sequence waits for its end.
rt::Value Place(common& c, rt::Runtime& r) {
  return {{"room", game::GetCurrentRoom(r)}, {"zz", c.IsInSubRoom() ? c.GetCurrentSubRoom() : ""}};
}
}  // namespace

void common_impl::EnableAndroidBackButton(bool on) {
  enable_android_back_button = on;
  R().trace().Line(std::string("cmn.EnableAndroidBackButton private.enable_android_back_button = ") +
                   (on ? "true" : "false"));
}

int common_impl::FindIndexAndroid(const std::vector<std::string>& list, const std::string& element) {
  auto it = std::find(list.begin(), list.end(), element);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

void common_impl::AndroidBackPressed() {
  common* c = Common();
  if (!c) return;
  const std::string shown = game::GetCurrentRoom(R());
  const rt::ProfileStatus status = R().profiles().Status();
  if (status == rt::ProfileStatus::NoProfiles || (status == rt::ProfileStatus::Damaged && shown == "rm_menu")) return;
  if (!enable_android_back_button) return;
  // The pause overlay lies over everything, the level held under it: the key is the overlay's.
  if (auto* pause = Mod<int_pause>(int_pause::kRoot); pause && pause->BackKey()) return;
  if (R().scene().Exists("obj_int_lock") && O("obj_int_lock").Input()) O("obj_int_lock").SetInput(false);
  // A sequence that holds the input is not cut, which would leave its step half played and the
  // input locked for good: the key waits for its end and then acts where it was pressed. One that
  // ended somewhere else has done what the key asked.
  rt::Value& extra = game().extra;
  if (R().scene().Exists(interface_impl::kTopLock) && O(interface_impl::kTopLock).Input()) {
    if (!extra.contains(kBackKeyWaits)) extra[kBackKeyWaits] = Place(*c, R());
    return;
  }
  if (extra.contains(kBackKeyWaits)) {
    // A sequence that unlocks as it leaves for another room (a won puzzle's way on) ends there.
    const room* rm = Mod<room>("room");
    const bool here = extra[kBackKeyWaits] == Place(*c, R()) && !(rm && rm->Busy());
    extra.erase(kBackKeyWaits);
    if (!here) return;
  }
  // Under a character dialog nothing the key would open could take a press; the credits turn the
  // interface off themselves and leave on the key.
  if (!O(rt::Scene::kInterface).Input() && shown != "rm_credits") return;
  // Whatever the key does, the piece the other hand carries goes home first.
  CutDrag(R());
  // A hidden-object scene's end window hands out the scene's item as it closes, from the scene:
  // the key closes it as its exit area does once it stands, and leaves it be while it grows.
  if (auto* won = Mod<int_dialog_ho>(int_dialog_ho::kRoot); won && won->GetPhase() != int_dialog_ho::Phase::Hidden) {
    if (won->GetPhase() == int_dialog_ho::Phase::Shown) won->MouseDown();
    return;
  }
  auto* stack = Mod<int_window>("int_window");
  // A plain dialog (a refusal, a mini-game's info) stands over the room: the key closes it first,
  // as a press on it does, unless a window lies over it.
  if ((!stack || stack->Stack().empty()) && PlainDialogStands()) {
    if (auto* ui = Mod<interface>("interface")) ui->DialogHide();
    return;
  }
  if (stack && stack->GetIntShown()) return;
  if (c->IsInSubRoom()) {
    c->CloseSubRoom();
    return;
  }
  // The key's ways back are journeys: none is taken while a room change runs.
  auto go = [&](const std::string& to) {
    if (JourneyRefused(R(), "[ common_impl ] back key: no journey to " + to)) return;
    c->GotoRoom(to);
  };
  if (shown == "rm_achievements" || shown == "rm_collectable") {
    const std::string back = c->GetCurrentRoom();
    go(back.empty() ? "rm_extra" : back);
    return;
  }
  if (shown == "rm_credits") {
    if (auto* credits = Mod<rm_credits>("rm_credits")) credits->Exit();
    return;
  }
  if (shown == "rm_extra" || shown == "rm_sequel") {
    go("rm_menu");
    return;
  }
  if (shown == "rm_menu") {
    auto* menu = Mod<rm_menu>("rm_menu");
    if (menu && menu->sub_menu_active) menu->closeGearSubMenu();
    else c->MenuQuit();
    return;
  }
  const std::string prefix = common::GetObjectPrefix(shown).value_or("");
  const bool chapter = !game().room_names.empty();
  if ((prefix == "rm" && chapter) || prefix == "mg") {
    R().bus().Send(ev::Event_ButtonMenu_Click);
    return;
  }
  if (prefix != "ho") return;
  if (!chapter) {
    // A scene replayed from the extras room leaves through its challenge box, as its exit gate does.
    c->DialogWindowShow("common", "secretroom_leave_challenge", false);
    return;
  }
  std::string exitroom;
  if (game().relations) {
    auto it = game().relations->find(shown);
    if (it != game().relations->end()) exitroom = rt::Str(rt::At(it->second, "exitroom"));
  }
  const auto& rooms = game().room_names;
  if (exitroom.empty() || std::find(rooms.begin(), rooms.end(), exitroom) == rooms.end()) {
    R().trace().Line("[ common_impl ] back key: no known exit room for " + shown);
    return;
  }
  go(exitroom);
}

}  // namespace game
