/*
 * Builds a framed tooltip from the entries in event_tmr_end and animates it. Show has Layout turn
 * the entries into text lines and measure them, picks a place near the pointer and starts
 * ShowAnim; both animations end in EventAnimEnd. The flags appearing_, ishideanim and
 * hide_after_show carry the state between these steps, so that a hide wanted during the growth can
 * run after it. The line holder lives from Layout until the end of a hide.
 */
#include "game/interface/int_popup_achievements.h"

#include <algorithm>

#include "game/shared/interface/interface.h"

namespace game {

void int_popup_achievements::Init() {
  SetShowTime(0.35);
  ishideanim = false;
  hide_after_show = false;
  appearing_ = false;
  event_tmr_end.clear();
  event_anim_end.clear();
  event_anim_end["show"] = rt::Value::object();
  event_anim_end["hide"] = rt::Value::object();
  if (R().scene().Exists(kTimer)) O(kTimer).Attach(InterfaceWidget_Top_Name);
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetActive(false).SetVisible(false);
}

void int_popup_achievements::MakeLine(const std::string& name, const std::string& from_template) {
  // A line left by an earlier layout is reused as it is; Layout overwrites its text and colour.
  if (R().scene().Exists(name)) return;
  rt::Snapshot snap = R().scene().Take(from_template);
  // Without a usable template the line becomes a bare text object, and Layout still fills and
  // places it.
  if (!snap.valid) {
    R().scene().Create(name, kHub, rt::Kind::Text);
    return;
  }
  snap.object.name = name;
  snap.object.parent = kHub;
  // The copy must not claim the children that belong to the template.
  snap.object.children.clear();
  R().scene().Restore(snap);
}

rt::Vec2 int_popup_achievements::Layout() {
  if (!R().scene().Exists(kHub)) R().scene().Create(kHub, kFrame, rt::Kind::Plain);
  const double y1 = O(kHeaderTemplate).Y(), y2 = O(kDescriptionTemplate).Y();
  double height = 0, width = 0;
  for (size_t i = 1; i <= event_tmr_end.size(); ++i) {
    const TooltipEntry& e = event_tmr_end[i - 1];
    const std::string header = Header(i), description = Description(i);
    MakeLine(header, kHeaderTemplate);
    MakeLine(description, kDescriptionTemplate);
    O(header).SetStringId(e.str_1).SetY(y1 + height + 2).SetFontColor(e.color_r_1, e.color_g_1, e.color_b_1);
    const bool has_description = !e.str_2.empty();
    if (has_description) {
      O(description).SetStringId(e.str_2).SetFontColor(e.color_r_2, e.color_g_2, e.color_b_2);
    } else {
      // A reused line must not keep the description of the entry it showed before.
      const rt::Object* t = O(kDescriptionTemplate).Raw();
      O(description).SetStringId(t ? t->extra().string_id : "").SetText(t ? t->extra().text : "");
      if (t) O(description).SetFontColor(t->extra().font_color.r, t->extra().font_color.g, t->extra().font_color.b);
    }
    const rt::Vec2 hs = O(header).DrawnSize();
    const rt::Vec2 ds = has_description ? O(description).DrawnSize() : rt::Vec2{};
    O(description).SetY(height + y2 + hs.y / 2 + ds.y / 2 + 2);
    // Each entry adds the distance between the two templates and both drawn heights. With y1 = 0,
    // y2 = 20, a header 20 high and a description 16 high, the first header stands at 2, its
    // description at 20 + 10 + 8 + 2 = 40, and the next header at 56 + 2 = 58. Without a
    // description ds is zero, so only the distance and the header count.
    height += (y2 - y1) + hs.y + ds.y;
    width = std::max({width, hs.x, ds.x});
  }
  // Lines of a longer list shown before would stand below this one.
  for (size_t i = event_tmr_end.size() + 1; R().scene().Exists(Header(i)); ++i) {
    // Lines are numbered from 1 without gaps, so the first missing header ends the loop.
    R().scene().Delete(Header(i));
    R().scene().Delete(Description(i));
  }
  // The lines run downwards from the holder, so it is raised by half their height to centre them;
  // the 15 is half of the 30 added to the frame's height.
  O(kHub).SetY(-height / 2 + 15);
  return {width + 60, height + 30};
}

void int_popup_achievements::Show() {
  // Measured at full size: the root is still shrunk from the last hide.
  O(kRoot).StopAnim(rt::Prop::Scale).SetScale(1, 1);
  const rt::Vec2 size = Layout();
  const double w = size.x, h = size.y;
  const rt::Vec2 p = R().input().Pointer();
  rt::Vec2 e = p;
  O(kRoot).SetActive(true).SetVisible(true).SetPos(p.x, p.y);

  const auto& d = R().display();
  // The layout is 1024 wide, and a wider screen shows an equal strip on either side: with app_w =
  // 1366, extra is 171 and the visible range runs from -171 to 1195.
  const double extra = d.widescreen ? std::max(0.0, 0.5 * (d.app_w - 1024)) : 0;
  const double left = -extra, right = 1024 + extra;
  // The frame is placed by its centre. With left = 0 and w = 200, a pointer at 50 gives 120, which
  // leaves 20 between the frame and the screen edge.
  if (p.x <= left + w / 2) e.x = left + w / 2 + 20;
  if (p.x >= right - w / 2) e.x = right - w / 2 - 20;
  if (p.y <= h) {
    // No room above the pointer: below it, and beside it (the pointer is 32 wide).
    e.y = p.y + h / 2 + 20;
    // This replaces the x chosen above. With left = 0 and w = 200, a pointer at 150 gives 302, so
    // the frame starts 52 to its right (the pointer's 32 and a gap of 20); a pointer at 500 gives
    // 380, so the frame ends 20 to its left.
    e.x = p.x <= left + w ? p.x + w / 2 + 52 : p.x - w / 2 - 20;
  } else {
    e.y = p.y - h / 2 - 20;
  }
  if (interface* ui = Ui())
    ui->FrameGridSet(kRoot, {.grid_w = w,
                             .grid_h = h,
                             .corner_w = GRID_CORNER_W,
                             .corner_h = GRID_CORNER_H,
                             .mid_w = GRID_MID_W,
                             .mid_h = GRID_MID_H});
  ShowAnim(p, e, "show");
}

void int_popup_achievements::ShowAnim(rt::Vec2 from, rt::Vec2 to, const std::string& event_id) {
  appearing_ = true;
  event_anim_end[event_id] = rt::Value::object();
  O(kRoot).Animate(rt::Prop::Pos, {{0, 1, {from.x, from.y}}, {kAnimTime, 1, {to.x, to.y}}});
  O(kRoot).Animate(rt::Prop::Scale, {{0, 1, {0, 0}}, {kAnimTime, 1, {1, 1}}});
  // The three tracks last equally long, and only this one carries the callback, so the end is
  // reported once.
  O(kRoot).Animate(rt::Prop::Alpha, {{0, 1, {0}}, {kAnimTime, 1, {1}}},
                   Safe([this, event_id] { EventAnimEnd(event_id); }));
}

void int_popup_achievements::HideAnim(const std::string& event_id) {
  appearing_ = false;
  event_anim_end[event_id] = rt::Value::object();
  // A growth still under way would otherwise go on moving the root while it shrinks.
  O(kRoot).StopAnim(rt::Prop::Pos);
  O(kRoot).Animate(rt::Prop::Scale, {{0, 2, {1, 1}}, {kAnimTime, 2, {0, 0}}});
  O(kRoot).Animate(rt::Prop::Alpha, {{0, 2, {1}}, {kAnimTime, 2, {0}}},
                   Safe([this, event_id] { EventAnimEnd(event_id); }));
}

void int_popup_achievements::EventAnimEnd(const std::string& event_id) {
  if (event_id == "show") {
    appearing_ = false;
    ishideanim = false;
    if (hide_after_show) {
      // A hide asked for while it grew: carried out now, so no tooltip is left standing.
      hide_after_show = false;
      ishideanim = true;
      HideAnim("hide");
    }
  } else if (event_id == "hide") {
    // The holder goes with the hide; the next Layout finds it missing and creates it again.
    R().scene().Delete(kHub);
    O(kRoot).SetActive(false).SetVisible(false);
  }
}

}  // namespace game
