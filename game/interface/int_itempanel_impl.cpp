/*
 * Draws and animates the item panel and keeps no list of its own. Pointer events on the arrows go
 * to the panel found through Panel(), the panel asks for moves with an event id, and EndOf turns
 * that id into the callback that reports back to EventAnimEnd. Found scene objects fly to their
 * picture on the panel, and only the arrival passes the find on, either to the interface or, for
 * items made of parts, to ColorFindArrived.
 */
#include "game/interface/int_itempanel_impl.h"

#include "game/interface/int_itempanel.h"
#include "game/interface/int_taskheader_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

int_itempanel* int_itempanel_impl::Panel() const { return Mod<int_itempanel>(int_itempanel::kRoot); }

rt::Callback int_itempanel_impl::EndOf(const std::string& event_id) {
  // The panel is looked up when the animation ends, not when it starts, so an end that comes after
  // the panel has gone is dropped.
  return Safe([this, event_id] {
    if (int_itempanel* panel = Panel()) panel->EventAnimEnd(event_id);
  });
}

double int_itempanel_impl::PlaceY(int place) {
  // Places outside the table, such as the parking places -1 and 7, get the parking height instead
  // of reading past the table.
  if (place < 0 || place >= static_cast<int>(ITEM_POSITION_Y_OFFSET.size())) return int_itempanel::kParkingY;
  return ITEM_POSITION_Y_OFFSET[static_cast<size_t>(place)];
}

void int_itempanel_impl::Init() {
  // No screen-edge anchoring: the panel keeps its place on every screen width.
  SetConstants({});
  // If the task header's look is loaded, its times and heights are taken over, so that both move
  // alike.
  if (Mod<int_taskheader_impl>(int_taskheader_impl::kLook)) {
    MOVE_ANIM_TIME_BEG = int_taskheader_impl::MOVE_ANIM_TIME_BEG;
    MOVE_ANIM_TIME_END = int_taskheader_impl::MOVE_ANIM_TIME_END;
    MOVE_ANIM_POS_Y_TOP = int_taskheader_impl::MOVE_ANIM_POS_Y_TOP;
    MOVE_ANIM_POS_Y_BOT = int_taskheader_impl::MOVE_ANIM_POS_Y_BOT;
  }
  for (const std::string side : {"left", "right"}) {
    const std::string arrow = "obj_int_itempanel_btn_" + side;
    if (!R().scene().Exists(arrow)) continue;
    O(arrow).SetHandler(rt::InputEvent::Press, SafeHandler([this, side](const rt::Pointer&) {
                          if (int_itempanel* panel = Panel()) panel->ArrowClick(side);
                        }));
    O(arrow).SetHandler(rt::InputEvent::Enter,
                        SafeHandler([this, side](const rt::Pointer&) { ArrowFocus(side, true); }));
    O(arrow).SetHandler(rt::InputEvent::Leave,
                        SafeHandler([this, side](const rt::Pointer&) { ArrowFocus(side, false); }));
  }
}

void int_itempanel_impl::ArrowFocus(const std::string& arrow, bool in) {
  R().input().SetCursor(in ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  const std::string focus = "spr_int_itempanel_btn_" + arrow + "_focus";
  if (!R().scene().Exists(focus)) return;
  // A fade moves at one speed, however far the previous one got.
  const double a = O(focus).Alpha();
  // From alpha 0.25 the fade in takes three quarters of ARROW_ANIM_TIME, and the fade out one
  // quarter.
  if (in) O(focus).Animate(rt::Prop::Alpha, {{0, 2, {a}}, {(1 - a) * ARROW_ANIM_TIME, 2, {1}}});
  else O(focus).Animate(rt::Prop::Alpha, {{0, 1, {a}}, {a * ARROW_ANIM_TIME, 1, {0}}});
}

void int_itempanel_impl::ArrowSetVisible(const std::string& arrow_type, bool arrow_visible) {
  const std::string arrow = "obj_int_itempanel_btn_" + arrow_type;
  if (R().scene().Exists(arrow)) O(arrow).SetVisible(arrow_visible);
}

void int_itempanel_impl::ShowAnim(const std::string& event_id) {
  // Always starts from the bottom, wherever the panel was. The second key repeats that height, so
  // the panel waits there before it rises.
  O(kLook).Animate(rt::Prop::Y,
                   {{0, 0, {MOVE_ANIM_POS_Y_BOT}},
                    {MOVE_ANIM_TIME_BEG, 0, {MOVE_ANIM_POS_Y_BOT}},
                    {MOVE_ANIM_TIME_END, 2, {MOVE_ANIM_POS_Y_TOP}}},
                   EndOf(event_id));
}

void int_itempanel_impl::HideAnim(const std::string& event_id) {
  // Starts from the present y, so hiding during a rise does not jump. The last key holds the
  // bottom height, which delays the reported end until after that wait.
  O(kLook).Animate(rt::Prop::Y,
                   {{0, 0, {O(kLook).Y()}},
                    {MOVE_ANIM_TIME_BEG, 1, {MOVE_ANIM_POS_Y_BOT}},
                    {MOVE_ANIM_TIME_END, 0, {MOVE_ANIM_POS_Y_BOT}}},
                   EndOf(event_id));
}

void int_itempanel_impl::ItemSet(const std::string& item_name, double item_position, bool item_visible) {
  if (!R().scene().Exists(item_name)) return;
  const double v = item_visible ? 1 : 0;
  // Visible means alpha and scale 1, hidden means both 0. These are the values ItemMoveAnim ends
  // on, so a later move can start from either. y is not touched.
  O(item_name).SetX(item_position).SetAlpha(v).SetScale(v, v);
}

void int_itempanel_impl::ItemMoveAnim(const std::string& object_name, int move_type, double move_pos, double move_pos_y,
                                      const std::string& event_id) {
  // A missing hub reports no end.
  if (!R().scene().Exists(object_name)) return;
  rt::Obj o = O(object_name);
  const double t = ITEM_MOVE_ANIM_TIME;
  // Both axes report the same id; the panel acts on the first report and finds no entry for the
  // second.
  o.Animate(rt::Prop::X, {{0, 3, {o.X()}}, {t, 3, {move_pos}}}, EndOf(event_id));
  o.Animate(rt::Prop::Y, {{0, 3, {o.Y()}}, {t, 3, {move_pos_y}}}, EndOf(event_id));
  if (move_type != 1 && move_type != 2) return;
  // Type 1 goes to 0 and type 2 to 1, for scale and alpha alike, each from its present value.
  const double to = move_type == 1 ? 0 : 1;
  const int kind = move_type == 1 ? 2 : 1;
  const rt::Vec2 s = o.Scale();
  o.Animate(rt::Prop::Scale, {{0, kind, {s.x, s.y}}, {t, kind, {to, to}}});
  o.Animate(rt::Prop::Alpha, {{0, kind, {o.Alpha()}}, {t, kind, {to}}});
}

void int_itempanel_impl::ItemDragAnim(const std::string& fly_name, const std::string& item_name,
                                      const std::string& event_id) {
  if (int_itempanel* panel = Panel()) panel->StdItemDragAnimation(fly_name, item_name, EndOf(event_id));
}

void int_itempanel_impl::ItemDropAnim(const std::string& fly_name, const std::string& item_name,
                                      const std::string& event_id) {
  // The frame flies back to ITEM_SCALE, the scale BuildHolders gave it.
  if (int_itempanel* panel = Panel()) panel->StdItemDropAnimation(fly_name, item_name, EndOf(event_id), ITEM_SCALE);
}

void int_itempanel_impl::ItemMouseEnterAnim(const std::string& item_name, const std::string& event_id) {
  if (!R().scene().Exists(item_name)) return;
  // Read from the frame, so an enter during the shrinking of an earlier leave grows on from there.
  const rt::Vec2 s = O(item_name).Scale();
  O(item_name).Animate(rt::Prop::Scale,
                       {{0, 3, {s.x, s.y}}, {ITEM_MOUSE_OVER_ANIM_TIME, 3, {ITEM_SCALE_FOCUS, ITEM_SCALE_FOCUS}}},
                       EndOf(event_id));
}

void int_itempanel_impl::ItemMouseLeaveAnim(const std::string& item_name, const std::string& event_id) {
  if (!R().scene().Exists(item_name)) return;
  const rt::Vec2 s = O(item_name).Scale();
  O(item_name).Animate(rt::Prop::Scale, {{0, 3, {s.x, s.y}}, {ITEM_MOUSE_OVER_ANIM_TIME, 3, {ITEM_SCALE, ITEM_SCALE}}},
                       EndOf(event_id));
}

// ------------------------------------------------------------------------------ found items

void int_itempanel_impl::FlyEffect(const std::string& object, const std::string& item) {
  const std::string effect = object + "_effect";
  rt::Scene& scene = R().scene();
  // The name is fixed by the object, so an effect left from an earlier flight is removed before a
  // new one is created.
  scene.Delete(effect);
  scene.Create(effect, object, rt::Kind::Particles);
  O(effect).SetPicture(kFindEffect).SetInput(false);
  R().clock().ParticlesStart(effect);
  rt::Callback gone = Safe([this, effect] { R().scene().Delete(effect); });
  // The effect makes its own flight to the picture and is deleted on arrival; without a panel it
  // is deleted right away.
  if (int_itempanel* panel = Panel()) panel->StdItemFlyAnimation(effect, item, gone, 0);
  else gone();
}

void int_itempanel_impl::HoItemContourFindAnim(const std::string& item_object_name, const std::string& item_name,
                                               int countdown, bool use_ho_items) {
  rt::Callback arrived = Safe([this, item_object_name, item_name, countdown, use_ho_items] {
    if (auto* impl = Mod<interface_impl>("interface_impl")) {
      // An item to be used stays on the panel and becomes usable; any other is taken off, with the
      // countdown passed along.
      if (use_ho_items) impl->ItemPanelItemEnableToUse(item_name);
      else impl->ItemPanelItemRemove(item_name, countdown);
    }
    R().scene().Delete(item_object_name);
  });
  rt::Scene& scene = R().scene();
  int_itempanel* panel = Panel();
  // Without an object to fly or a picture to reach the find is handed over at once: a flight
  // that never starts would never report, and the list could never finish.
  if (!panel || !scene.Exists(item_object_name) || !scene.Exists(item_name)) {
    arrived();
    return;
  }
  // No input during the flight, so the same object cannot be clicked and found a second time.
  O(item_object_name).SetInput(false);
  FlyEffect(item_object_name, item_name);
  panel->StdItemFlyAnimation(item_object_name, item_name, arrived, 0);
}

void int_itempanel_impl::HoItemColorFindAnim(const std::string& item_object_name, const std::string& item_name,
                                             int item_num, int countdown) {
  rt::Callback arrived = Safe([this, item_object_name, item_name, item_num, countdown] {
    // Deleted before the find is passed on. Here the entry stays on the panel and only its picture
    // changes.
    R().scene().Delete(item_object_name);
    ColorFindArrived(item_name, item_num, countdown);
  });
  rt::Scene& scene = R().scene();
  int_itempanel* panel = Panel();
  if (!panel || !scene.Exists(item_object_name) || !scene.Exists(item_name)) {
    arrived();
    return;
  }
  FlyEffect(item_object_name, item_name);
  panel->StdItemFlyAnimation(item_object_name, item_name, arrived, 0);
}

void int_itempanel_impl::ColorFindArrived(const std::string& item, int item_num, int countdown) {
  const std::string room = GetCurrentRoom(R());
  if (common::GetObjectPrefix(room).value_or("") != "ho") {
    // The player left the scene while the part flew.
    if (countdown == 0) {
      if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ItemPanelHide();
    }
    return;
  }
  if (countdown == 0) R().bus().Send(ev::Event_DialogHo_Show, rt::Value::object());
  const std::string ho = common::GetObjectName(room).value_or("");
  const std::string type = prg().current.value_or(rt::Str(rt::At(State(), "currentprogress"), "std"));
  const rt::Value* rec = Common() ? Common()->ElementRecord(type, "win_" + ho) : nullptr;
  const rt::Value& parts = rec ? rt::At(*rec, "item_parts") : rt::Null();
  // item_num counts from 1, so 3 reads parts[2]; numbers outside the list change no picture.
  if (!parts.is_array() || item_num < 1 || item_num > static_cast<int>(parts.size())) return;
  const rt::Value& pair = parts[static_cast<size_t>(item_num - 1)];
  const int k = pair.is_array() && !pair.empty() ? rt::ReadInt(pair[0]).value_or(0) : 0;
  if (k < 1) return;
  // The first number of the pair names the picture to show. With the pair [2, 3] and the item
  // itm_vase, itm_vase_2 fades in and itm_vase_1 fades out; at 1 there is no earlier picture to
  // remove.
  const std::string now = item + "_" + std::to_string(k);
  if (R().scene().Exists(now)) O(now).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {PICTURE_FADE_TIME, 0, {1}}});
  const std::string before = item + "_" + std::to_string(k - 1);
  if (k > 1 && R().scene().Exists(before)) {
    // Its own fade in may still be running. It is stopped first, so the fade out starts from the
    // alpha it had reached and nothing else changes that value.
    O(before).StopAnim(rt::Prop::Alpha);
    O(before).Animate(rt::Prop::Alpha, {{0, 0, {O(before).Alpha()}}, {PICTURE_FADE_TIME, 0, {0}}});
  }
}

}  // namespace game
