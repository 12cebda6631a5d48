/*
 * Delays, places and animates the tooltip. Show stores the request in waiting_ and starts the
 * timer; when it ends, Appear takes the request, sizes the frame to the text and works out the end
 * point, and EventAnimEnd closes the appearance or the disappearance. Hide acts by phase: a
 * waiting request is dropped, a tooltip still appearing is marked in hide_pending_, and one fully
 * shown starts to disappear at once.
 */
#include "game/shared/interface/int_popup.h"

#include "game/interface/int_popup_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
const char* kShortName = "popup";

bool IsGameTooltip(const std::string& text) {
  // The marker counts anywhere in the id, not only at its start.
  return text.find("pop_") != std::string::npos || text.find("inv_") != std::string::npos;
}
}  // namespace

void int_popup::Init(double z) {
  if (interface* ui = Ui()) ui->LoadImplementation(kShortName);
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(z);
  SHOW_TIME = 0.35;
  hidden_ = true;
  appearing_ = hide_pending_ = false;
  waiting_.reset();
  event_anim_end.clear();
  O(kTimer).Attach(InterfaceWidget_Top_Name);
}

void int_popup::Show(const std::string& text_id, const std::vector<std::string>& params) {
  waiting_ = Request{text_id, params};
  // A newer request wants a tooltip: an earlier hide still waiting for the appearance is void.
  hide_pending_ = false;
  O(kTimer).OnEnd(Safe([this] { Appear(); }));
  O(kTimer).TimerStart(SHOW_TIME);
}

void int_popup::Hide() {
  O(kTimer).TimerStop();
  waiting_.reset();
  if (hidden_) return;
  if (appearing_) {
    hide_pending_ = true;
    return;
  }
  StartHide();
}

void int_popup::StartHide() {
  // IsHidden answers true from the start of the disappearance, so a second Hide does not start it
  // again while it runs.
  hidden_ = true;
  event_anim_end.erase("show");
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_popup_impl>(kLook)) {
    look->HideAnim("hide");
  } else {
    EventAnimEnd("hide");
  }
}

void int_popup::Appear() {
  if (!waiting_) return;
  const Request req = std::move(*waiting_);
  waiting_.reset();
  hidden_ = false;
  hide_pending_ = false;

  rt::Vec2 s = R().input().PointerInScene();
  if (IsGameTooltip(req.text)) {
    s = kGamePoint;
    if (auto* impl = Mod<common_impl>("common_impl"); impl && !impl->Port().active_popup) impl->Port().ShowPopUp();
  }
  rt::Value params = rt::Value::array();
  for (const std::string& p : req.params) params.push_back(p);
  O(kText).SetStringId(req.text, params);
  // Measured at full size: the root may still be shrunk from the last disappearance.
  O(kRoot).SetActive(true).SetVisible(true).SetPos(s.x, s.y).SetScale(1, 1);

  auto* look = Mod<int_popup_impl>(kLook);
  const rt::Vec2 text = O(kText).DrawnSize();
  const double w = text.x + (look ? look->Constants().GRID_BORDER_W.value_or(0) : 0);
  const double h = text.y + (look ? look->Constants().GRID_BORDER_H.value_or(0) : 0);
  const double gap_x = look ? look->OFFSET_POS_X : 20, gap_y = look ? look->OFFSET_POS_Y : 20;
  // The visible width may exceed the field by the same amount on both sides: with a display 200
  // wider, off is 100 and x runs from -100 to kFieldW + 100.
  const double off = (R().display().app_w - interface::kFieldW) / 2;
  const double min_x = -off, max_x = interface::kFieldW + off;

  rt::Vec2 e = s;
  if (s.x < min_x + w / 2) e.x = min_x + w / 2 + gap_x;
  if (s.x > max_x - w / 2) e.x = max_x - w / 2 - gap_x;
  // The point e is the middle of the frame. With h 80 and gaps of 20, a pointer at y 300 gives 300
  // - 40 - 20 = 240, above it; at y 50 there is no room and the frame goes to 50 + 40 + 20 = 110.
  if (s.y < h) {
    // No room above the pointer: below it and to one side.
    e.x = s.x < min_x + w ? s.x + w / 2 + gap_x + kPointerW : s.x - w / 2 - gap_x;
    e.y = s.y + h / 2 + gap_y;
  } else {
    e.y = s.y - h / 2 - gap_y;
  }

  if (interface* ui = Ui()) {
    GridParams grid;
    grid.grid_w = w;
    grid.grid_h = h;
    if (look) {
      grid.corner_w = look->Constants().GRID_CORNER_W.value_or(0);
      grid.corner_h = look->Constants().GRID_CORNER_H.value_or(0);
      grid.mid_w = look->Constants().GRID_MID_W.value_or(0);
      grid.mid_h = look->Constants().GRID_MID_H.value_or(0);
    }
    ui->FrameGridSet(kRoot, grid);
  }
  // A disappearance still running is void now; its end would switch off the tooltip that is coming
  // up.
  event_anim_end.erase("hide");
  event_anim_end["show"] = rt::Value::object();
  appearing_ = true;
  if (look) {
    look->ShowAnim(s, e, "show");
  } else {
    O(kRoot).SetPos(e.x, e.y);
    EventAnimEnd("show");
  }
}

void int_popup::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    appearing_ = false;
    if (hide_pending_) {
      hide_pending_ = false;
      StartHide();
    }
  } else if (event_id == "hide") {
    O(kRoot).SetActive(false).SetVisible(false);
  }
}

}  // namespace game
