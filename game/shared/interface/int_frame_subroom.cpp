#include "game/shared/interface/int_frame_subroom.h"

#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
// The look's grid constants, with the values it sets when it has not been loaded.
struct FrameGrid {
  double corner_w = 182, corner_h = 181, mid_w = 4, mid_h = 4, border_w = 24, border_h = 24;
};
}  // namespace

void int_frame_subroom::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation(kShortName);
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  block = false;
  event_anim_end.clear();
}

void int_frame_subroom::Construct(double frame_w, double frame_h, const rt::Value& extended) {
  const double w = frame_w, h = frame_h;
  // The strips lie on the close-up's own edges; their thickness comes from the scene data.
  auto strip_rect = [this](const char* strip) {
    const rt::Object* o = O(strip).Raw();
    return o && o->extra().input_rect ? *o->extra().input_rect : rt::Rect{};
  };
  for (const char* strip : {kStripTop, kStripBot}) {
    rt::Rect r = strip_rect(strip);
    O(strip).SetY(strip == kStripTop ? -h / 2 : h / 2).SetX(0).SetInputRect({-w / 2, r.y, w, r.h});
  }
  O(kStripLeft).SetX(-w / 2);
  O(kStripRight).SetX(w / 2);

  FrameGrid g;
  WidgetImpl* look = Mod<WidgetImpl>(std::string(kRoot) + "_impl");
  if (look) {
    const LookConstants& c = look->Constants();
    g.corner_w = c.GRID_CORNER_W.value_or(g.corner_w);
    g.corner_h = c.GRID_CORNER_H.value_or(g.corner_h);
    g.mid_w = c.GRID_MID_W.value_or(g.mid_w);
    g.mid_h = c.GRID_MID_H.value_or(g.mid_h);
    g.border_w = c.GRID_BORDER_W.value_or(g.border_w);
    g.border_h = c.GRID_BORDER_H.value_or(g.border_h);
  }
  const double bw = w + g.border_w, bh = h + g.border_h;
  if (interface* ui = Ui()) ui->FrameGridSet(kRoot, {bw, bh, g.corner_w, g.corner_h, g.mid_w, g.mid_h});
  (void)extended;  // the look of this game has no extension taking it
}

void int_frame_subroom::Show(const KeyList& alpha, const KeyList& pos, const KeyList& scale) {
  O(kRoot).SetVisible(true).SetActive(true).SetInput(false);
  Zoom("show", alpha, pos, scale);
}

void int_frame_subroom::Hide(const KeyList& alpha, const KeyList& pos, const KeyList& scale) {
  O(kRoot).SetInput(false);
  Zoom("hide", alpha, pos, scale);
}

void int_frame_subroom::Zoom(const std::string& event_id, const KeyList& alpha, const KeyList& pos,
                             const KeyList& scale) {
  // Only the latest zoom completes: a hide overtaking a show must not give the frame input.
  event_anim_end.clear();
  event_anim_end[event_id] = rt::Value::object();
  rt::Obj root = O(kRoot);
  if (!pos.empty()) root.Animate(rt::Prop::Pos, pos);
  if (!scale.empty()) root.Animate(rt::Prop::Scale, scale);
  if (alpha.empty()) {
    // Without an alpha animation there is no end to wait for.
    root.StopAnim(rt::Prop::Alpha);
    EventAnimEnd(event_id);
    return;
  }
  root.Animate(rt::Prop::Alpha, alpha, Safe([this, event_id] { EventAnimEnd(event_id); }));
}

void int_frame_subroom::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    O(kRoot).SetInput(true);
  } else if (event_id == "hide") {
    O(kRoot).SetVisible(false).SetActive(false);
  }
}

void int_frame_subroom::ButtonCloseClick() {
  if (block) return;
  R().bus().Send(ev::Event_FrameSubroom_Click, rt::Value::object());
}

void int_frame_subroom::FieldCloseMouseEnter() { R().input().SetCursor(cursor::CURSOR_DOWN); }

void int_frame_subroom::FieldCloseMouseLeave() { R().input().SetCursor(cursor::CURSOR_DEFAULT); }

}  // namespace game
