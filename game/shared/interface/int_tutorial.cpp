/*
 * Takes the bubble round one cycle of flags: closed, showing, shown, closing and closed again.
 * Show starts only from closed and Hide only from shown, so a hide asked for during the fade-in is
 * ignored. EventAnimEnd finishes each fade and switches the input; the two Force methods move the
 * flags on early and leave that input work to the pending end.
 */
#include "game/shared/interface/int_tutorial.h"

#include "game/interface/int_tutorial_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_tutorial::Init(double pos_z) {
  if (interface* ui = Ui()) ui->LoadImplementation("tutorial");
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(pos_z);
  showing = shown = closing = false;
  closed = true;
  input = false;
  arrows_amount.reset();
  event_anim_end.clear();
  if (R().scene().Exists(kRetryTimer)) O(kRetryTimer).Attach(InterfaceWidget_Top_Name);
}

void int_tutorial::Show(const std::string& tutorial_text, bool tutorial_input, rt::Vec2 tutorial_pos,
                        const rt::Value& tutorial_arrows) {
  if (!closed) return;
  auto* look = Mod<int_tutorial_impl>(kLook);
  showing = true;
  closed = false;
  input = tutorial_input;
  arrows_amount.reset();
  if (tutorial_arrows.is_array()) {
    // Kept so that Hide can take away the same arrows; it stays empty when no array was given, and
    // Hide then skips them.
    arrows_amount = static_cast<int>(tutorial_arrows.size());
    if (look)
      for (int n = 1; n <= *arrows_amount; ++n) look->ArrowShow(n, tutorial_arrows[n - 1]);
  }
  // The text must be set before it is measured, since the frame and the press area below are sized
  // from it.
  O(kText).SetStringId(tutorial_text);

  const rt::Vec2 text = O(kText).DrawnSize();
  GridSize size{text.x, text.y};
  interface* ui = Ui();
  if (ui) {
    size = ui->GetParamsForGrid(kLook, text.x, text.y);
    // The numbers are fallbacks for the corner and middle sizes; each one gives way to the look's
    // constant where that is set.
    GridParams grid{size.width, size.height, 84, 60, 4, 4};
    if (look) {
      grid.corner_w = look->Constants().GRID_CORNER_W.value_or(grid.corner_w);
      grid.corner_h = look->Constants().GRID_CORNER_H.value_or(grid.corner_h);
      grid.mid_w = look->Constants().GRID_MID_W.value_or(grid.mid_w);
      grid.mid_h = look->Constants().GRID_MID_H.value_or(grid.mid_h);
    }
    ui->FrameGridSet(kRoot, grid);
  }
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  // The area is centred on the bubble's position: a 300 by 120 frame gives a rectangle starting at
  // -150, -60. Its input stays off until the show ends.
  O(kLook).SetInput(false).SetInputRect({-size.width / 2, -size.height / 2, size.width, size.height});
  O(kLook).SetPos(tutorial_pos.x, tutorial_pos.y).SetZ(1);
  O(kBlocker).SetInput(input);
  O(kCatcher).SetInput(false);

  event_anim_end.clear();
  // Registered before the animation starts, because an end without an entry is dropped, and
  // without a look the end is run right here.
  event_anim_end["show"] = rt::Value::object();
  if (look) {
    look->ShowAnim("show");
  } else {
    EventAnimEnd("show");
  }
}

void int_tutorial::Hide() {
  if (!shown) return;
  auto* look = Mod<int_tutorial_impl>(kLook);
  if (look && arrows_amount)
    for (int n = 1; n <= *arrows_amount; ++n) look->ArrowHide(n);
  O(kLook).SetInput(false);
  // Nothing below may be pressed while the bubble fades out.
  O(kBlocker).SetInput(true);
  O(kCatcher).SetInput(false);
  shown = false;
  closing = true;
  // Also forgets a show end still pending after ForceShowEnd, which would otherwise mark the
  // closing bubble as shown.
  event_anim_end.clear();
  event_anim_end["hide"] = rt::Value::object();
  if (look) {
    look->HideAnim("hide");
  } else {
    EventAnimEnd("hide");
  }
}

void int_tutorial::ForceShowEnd() {
  if (!showing) return;
  showing = false;
  shown = true;
}

void int_tutorial::ForceHideEnd() {
  if (!closing) return;
  // The hide entry stays registered, so its end still switches the root off, unless a new Show
  // clears the entry first.
  closing = false;
  closed = true;
}

void int_tutorial::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    showing = false;
    shown = true;
    O(kLook).SetInput(true);
    // A bubble that leaves input free gives up the blocker and lets the catcher take presses;
    // otherwise the blocker stays on.
    if (!input) {
      O(kBlocker).SetInput(false);
      O(kCatcher).SetInput(true);
    }
  } else if (event_id == "hide") {
    closing = false;
    closed = true;
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
    input = false;
  }
}

void int_tutorial::MouseDown(const std::string& button_id) {
  if (!shown) return;
  R().bus().Send(ev::Event_Tutorial_Click, {{"button_id", button_id}});
}

bool int_tutorial::GetTutorialActive() {
  if (!shown) return false;
  // More than a query: a shown bubble is answered with "yes" as if that button had been pressed.
  // The back key comes through here, and true tells it that the press was used.
  MouseDown("yes");
  return true;
}

}  // namespace game
