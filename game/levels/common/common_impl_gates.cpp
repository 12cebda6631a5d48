// Gates: moves to rooms, scenes, mini-games and close-ups; a gate moves only on a complete
// click (press and release on the same gate); its focus picture and pop-up on hover; and the
// hover pop-ups of inventory-like objects.
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kDefaultCursor = "CURSOR_DEFAULT";
constexpr const char* kInventoryLook = "int_inventory_impl";
// A gate's focus fades out at this speed (seconds for a full fade).
constexpr double kFocusOutTime = 1;
}  // namespace

// ------------------------------------------------------------------------------ moves

void common_impl::GotoRm(const std::string& name, int need_fade) { cmn().GotoRoom("rm_" + name, need_fade); }

void common_impl::GotoHo(const std::string& name, int need_fade) {
  InventoryOffForScene("ho_" + name);
  cmn().GotoRoom("ho_" + name, need_fade);
}

void common_impl::GotoMg(const std::string& name, int need_fade) { cmn().GotoRoom("mg_" + name, need_fade); }

void common_impl::GotoZz(const std::string& name, std::optional<rt::Vec2> start) {
  if (common* c = Common()) c->GotoSubRoom("zz_" + name, start);
}

bool common_impl::HoUnfinished(const std::string& room) {
  common* c = Common();
  const std::string scene = common::GetObjectName(room).value_or("");
  const rt::Value* rec = c && !scene.empty() ? c->ElementRecord(HoProgressType(), "win_" + scene) : nullptr;
  // Without a record no panel would give the inventory its input back: leave it alone.
  if (!rec || !rec->is_object()) return false;
  if (!progress_element::Done(*rec)) return true;
  const rt::Value& stage = rt::At(*rec, "stage");
  if (stage.is_array() && stage.size() >= 2) {
    auto cur = rt::ReadInt(stage[0]), last = rt::ReadInt(stage[1]);
    return cur && last && *cur <= *last;
  }
  return false;
}

void common_impl::InventoryOffForScene(const std::string& room) {
  if (!HoUnfinished(room)) return;
  // The scene's panels give it back when they hide.
  if (R().scene().Exists(kInventoryLook)) O(kInventoryLook).SetInput(false);
  if (auto* ui = Mod<interface>("interface")) ui->WidgetSetInput(InterfaceWidget_Inventory, false);
}

// ------------------------------------------------------------------------------ press and release

void common_impl::RememberGate(const std::string& sender) {
  gate_pressed_ = sender;
  gate_released_.clear();
  // The platform runs its release call-backs before the release handler: the handler of this
  // release still finds the gate, and the next release, wherever it happens, forgets it.
  R().input().WaitRelease(Safe([this] {
    gate_released_ = gate_pressed_;
    gate_pressed_.clear();
    R().input().WaitRelease(Safe([this] { gate_released_.clear(); }));
  }));
}

bool common_impl::TakeGate(const std::string& sender) {
  const bool same = !sender.empty() && (sender == gate_pressed_ || sender == gate_released_);
  gate_pressed_.clear();
  gate_released_.clear();
  return same;
}

void common_impl::GotoRoomMDown(const std::string& sender) { RememberGate(sender); }
void common_impl::GotoSubRoomMDown(const std::string& sender) { RememberGate(sender); }

void common_impl::GotoRoomMUp(const std::string& sender, const std::string& room) {
  if (!TakeGate(sender) || room.empty()) return;
  // A room's own gates take no input during a change; a way in drawn elsewhere (an item of the
  // bar) may, and waits for the change's end like every journey.
  if (JourneyRefused(R(), "[ common_impl ] no journey to " + room)) return;
  if (common::GetObjectPrefix(room).value_or("") == "ho") InventoryOffForScene(room);
  cmn().GotoRoom(room);
}

void common_impl::GotoSubRoomMUp(const std::string& sender, const std::string& zz, std::optional<rt::Vec2> end) {
  if (!TakeGate(sender) || zz.empty()) return;
  // No start point: the close-up grows from the pointer.
  cmn().GotoSubRoom(zz, std::nullopt, end);
}

// ------------------------------------------------------------------------------ hover

void common_impl::GateMouseEnter(const std::string& sender, const std::string& cursor, const std::string& label) {
  if (common* c = Common()) c->SetCursor(cursor.empty() ? kDefaultCursor : cursor);
  const std::string focus = "grm_" + sender + "_focus";
  if (R().scene().Exists(focus)) {
    const double a = O(focus).Alpha();
    O(focus).Animate(rt::Prop::Alpha, {{0, 0, {a}}, {animtime * (1 - a), 0, {1}}});
  }
  std::string shown = label;
  if (shown.empty()) {
    const size_t cut = sender.rfind('_');
    shown = cut == std::string::npos ? sender : sender.substr(cut + 1);
  }
  PopupShow(shown);
}

void common_impl::GateMouseLeave(const std::string& sender) {
  if (common* c = Common()) c->SetCursor(kDefaultCursor);
  const std::string focus = "grm_" + sender + "_focus";
  if (R().scene().Exists(focus)) {
    const double a = O(focus).Alpha();
    O(focus).Animate(rt::Prop::Alpha, {{0, 0, {a}}, {kFocusOutTime * a, 0, {0}}});
  }
  PopupHide();
}

void common_impl::PopupShow(const std::string& label) {
  if (auto* ui = Mod<interface>("interface")) ui->PopupShow("pop_" + label);
}

void common_impl::PopupHide() {
  if (auto* ui = Mod<interface>("interface")) ui->PopupHide();
}

void common_impl::ShowPopupInv(const std::string& label, const std::string& cursor) {
  if (common* c = Common()) c->SetCursor(cursor.empty() ? kDefaultCursor : cursor);
  PopupShow(label);
}

void common_impl::HidePopupInv() {
  if (common* c = Common()) c->SetCursor(kDefaultCursor);
  PopupHide();
}

// ------------------------------------------------------------------------------ scene handlers

namespace {
std::optional<rt::Vec2> PointOf(const rt::Value& v) {
  if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
    return rt::Vec2{v[0].get<double>(), v[1].get<double>()};
  return std::nullopt;
}
std::string LessGatePrefix(const std::string& name) { return name.rfind("grm_", 0) == 0 ? name.substr(4) : name; }
}  // namespace

void common_impl::GateRoomDown(const rt::Pointer& p) { GotoRoomMDown(p.object); }
void common_impl::GateRoomUp(const rt::Pointer& p) { GotoRoomMUp(p.object, rt::Str(O(p.object).Data("room"))); }
void common_impl::GateSubRoomDown(const rt::Pointer& p) { GotoSubRoomMDown(p.object); }
void common_impl::GateSubRoomUp(const rt::Pointer& p) {
  GotoSubRoomMUp(p.object, rt::Str(O(p.object).Data("zz")), PointOf(O(p.object).Data("end")));
}
void common_impl::GateEnter(const rt::Pointer& p) {
  GateMouseEnter(LessGatePrefix(p.object), rt::Str(O(p.object).Data("cursor")), rt::Str(O(p.object).Data("label")));
}
void common_impl::GateLeave(const rt::Pointer& p) { GateMouseLeave(LessGatePrefix(p.object)); }
void common_impl::PopupInvEnter(const rt::Pointer& p) {
  ShowPopupInv(rt::Str(O(p.object).Data("label")), rt::Str(O(p.object).Data("cursor")));
}
void common_impl::PopupInvLeave(const rt::Pointer&) { HidePopupInv(); }

void common_impl::BindGates(rt::Bindings& b) {
  b.Add("GotoRoomMDown", &common_impl::GateRoomDown);
  b.Add("GotoRoomMUp", &common_impl::GateRoomUp);
  b.Add("GotoSubRoomMDown", &common_impl::GateSubRoomDown);
  b.Add("GotoSubRoomMUp", &common_impl::GateSubRoomUp);
  b.Add("GateMouseEnter", &common_impl::GateEnter);
  b.Add("GateMouseLeave", &common_impl::GateLeave);
  b.Add("ShowPopupInv", &common_impl::PopupInvEnter);
  b.Add("HidePopupInv", &common_impl::PopupInvLeave);
}

}  // namespace game
