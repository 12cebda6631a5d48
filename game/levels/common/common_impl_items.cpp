// Item use: the drop tests of the use handlers, complex items opened in their own panel, and items
// collected in numbered parts.
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/room_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kInvClickSound = "assets/levels/common/audio/aud_inv_clk";
constexpr const char* kComplexPrefix = "inv_complex_";
// The one mini-game the player passes through like a location: a complex item opens over it.
constexpr const char* kPier = "mg_pier";
}  // namespace

bool common_impl::ApplyObj(const std::string& item, const std::string& target) {
  common* c = Common();
  if (!c || !c->ApplyObj(item, target)) return false;
  if (auto* ri = Mod<room_impl>("room_impl"); ri && ri->change_inprogress) return false;
  if (auto* ui = Mod<interface>("interface"); ui && !ui->GetCurrentComplexInv().empty()) return false;
  if (!GetCurrentNote().empty()) return false;
  // A saved value that is no text names no dialog: it must not hold the player for good.
  if (!rt::Str(rt::At(State(), "current_dialog")).empty()) return false;
  return !video_inprogress;
}

bool common_impl::ObjIntersectCheck(const std::string& item, const std::string& target,
                                    const std::string& complex_item) {
  std::string panel = complex_item;
  if (panel.empty()) {
    const std::vector<std::string> parts = StringDivide(target);
    // "obj_complex_<item>_use_<used>": without a third part the target names no complex item.
    if (parts.size() < 3 || parts[2].empty()) return false;
    panel = kComplexPrefix + parts[2];
  }
  auto* ui = Mod<interface>("interface");
  if (!ui || ui->GetCurrentComplexInv() != panel) return false;
  if (!R().scene().Exists(item) || !R().scene().Exists(target)) return false;
  return R().scene().Overlap(item, target);
}

void common_impl::ShowComplexItem(const std::string& item_name) {
  auto* ui = Mod<interface>("interface");
  common* c = Common();
  if (!ui || !c) return;
  const std::string panel = kComplexPrefix + item_name;
  // In a mini-game the item leads back to its room, a journey: none is taken while a room change
  // runs, and the item does not open over the mini-game either.
  const std::string shown = game::GetCurrentRoom(R());
  const bool leaves = common::GetObjectPrefix(shown).value_or("") == "mg" && shown != kPier;
  if (leaves && JourneyRefused(R(), "[ common_impl ] no journey back from " + shown + " for " + panel)) return;
  // Back to the room first: the journey closes what stood over the mini-game, the item opens
  // over the room.
  if (leaves) {
    const std::string back = c->GetPrevRoom();
    if (!back.empty()) cmn().GotoRoom(back);
  }
  if (ui->GetCurrentComplexInv().empty()) {
    PlayAudio("snd", kInvClickSound);
    // Steps done inside the item before a level load are applied before it shows.
    c->CallRoomEventHandlers(panel);
    ui->ComplexInvShow(panel);
  } else {
    ui->ComplexInvHide();
  }
  if (c->IsInSubRoom()) c->CloseSubRoom();
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->DialogHintHide();
}

void common_impl::HideComplexItem() {
  if (auto* ui = Mod<interface>("interface")) ui->ComplexInvHide();
}

void common_impl::InventoryComplexItemAdd(const std::string& inv_object, const std::string& scene_object,
                                          rt::Callback on_arrive) {
  auto* ui = Mod<interface>("interface");
  if (!ui) return;
  ui->InventoryItemAdd(inv_object, scene_object, std::move(on_arrive));
  // A complex item acts only on its click.
  if (R().scene().Exists(inv_object)) O(inv_object).SetData("drag", false);
}

void common_impl::GetMultyObject(const std::string& item_name, int parts) {
  const std::string base = "inv_" + item_name;
  auto alpha = [this](const std::string& name, double a) {
    if (R().scene().Exists(name)) O(name).SetAlpha(a);
  };
  int taken = 0;
  for (int k = 1; k <= parts; ++k) {
    const bool done = cmn().IsEventDone("get_" + item_name + std::to_string(k));
    taken += done ? 1 : 0;
    alpha(base + std::to_string(k), done ? 1 : 0);
  }
  // Every counter goes, the one for no part included, so only the current count shows.
  for (int k = 0; k <= parts; ++k) alpha(base + "_num" + std::to_string(k), 0);
  alpha(base + "_num" + std::to_string(taken), 1);
}

bool common_impl::CheckMultiObject(const std::string& item_name, int parts) {
  for (int k = 1; k <= parts; ++k)
    if (!cmn().IsEventDone("get_" + item_name + std::to_string(k))) return false;
  return true;
}

std::string common_impl::InventoryModuleName() const {
  common* c = Common();
  if (!c) return "";
  const std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress")));
  const std::string chapter = rt::Str(rt::At(c->ProgressCommon(type), "chapter"));
  for (const char* level : {"level1", "level2", "level3", "level4"})
    if (chapter == level) return std::string("inventory") + chapter.back();
  R().trace().Line("[ common_impl ] no inventory module for chapter '" + chapter + "'");
  return "";
}

}  // namespace game
