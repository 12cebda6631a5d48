/*
 * Sets up the close-up frame: its grid constants, the handlers of the close button and the edge
 * strips, and the highlights of the close button and scroll controls. Closing is left to the logic
 * widget's ButtonCloseClick, whichever part was pressed. The close button is wired in Init, while
 * the scroll controls reach their hover handlers through the names added in Bind. All the
 * highlight fades end in Fade, which builds the sprite's name from a short control name.
 */
#include "game/interface/int_frame_subroom_impl.h"

#include <cmath>

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_frame_subroom.h"

namespace game {

namespace {
// Init gives the same three handlers to each strip listed here.
constexpr const char* kStrips[] = {int_frame_subroom::kStripTop, int_frame_subroom::kStripBot,
                                   int_frame_subroom::kStripLeft, int_frame_subroom::kStripRight};
}  // namespace

void int_frame_subroom_impl::Init() {
  SetConstants({.GRID_CORNER_W = 182,
                .GRID_CORNER_H = 181,
                .GRID_MID_W = 4,
                .GRID_MID_H = 4,
                .GRID_BORDER_W = 24,
                .GRID_BORDER_H = 24});

  // Copied into the handlers, which outlive Init; the frame is looked up at each event and may be
  // null.
  auto frame = [this] { return Mod<int_frame_subroom>(int_frame_subroom::kRoot); };
  O(kButton).SetHandler(rt::InputEvent::Press, SafeHandler([this, frame](const rt::Pointer&) {
                          if (auto* f = frame()) f->ButtonCloseClick();
                          // The click sounds also while closing is blocked.
                          cmn().PlayAudio("snd", kClickSound);
                        }));
  O(kButton).SetHandler(rt::InputEvent::Enter,
                        SafeHandler([this](const rt::Pointer&) { ButtonCloseMouseEnterAnim("button"); }));
  O(kButton).SetHandler(rt::InputEvent::Leave,
                        SafeHandler([this](const rt::Pointer&) { ButtonCloseMouseLeaveAnim("button"); }));
  // A strip closes like the button but without the click sound, and its hover goes to the logic
  // widget instead of a highlight fade here.
  for (const char* strip : kStrips) {
    O(strip).SetHandler(rt::InputEvent::Press, SafeHandler([frame](const rt::Pointer&) {
                          if (auto* f = frame()) f->ButtonCloseClick();
                        }));
    O(strip).SetHandler(rt::InputEvent::Enter, SafeHandler([frame](const rt::Pointer&) {
                          if (auto* f = frame()) f->FieldCloseMouseEnter();
                        }));
    O(strip).SetHandler(rt::InputEvent::Leave, SafeHandler([frame](const rt::Pointer&) {
                          if (auto* f = frame()) f->FieldCloseMouseLeave();
                        }));
  }
}

void int_frame_subroom_impl::Bind(rt::Bindings& b) {
  // These strings are what the scene data refers to, so renaming one means changing that data too.
  b.Add("ScrollControlMouseEnter", &int_frame_subroom_impl::ScrollControlMouseEnter);
  b.Add("ScrollControlMouseLeave", &int_frame_subroom_impl::ScrollControlMouseLeave);
}

// A scroll button or gate names its highlight by its own name; the scene data may give the cursor.
std::string int_frame_subroom_impl::ControlName(const std::string& object) {
  // Cuts the prefix off: "obj_int_frame_subroom_left" becomes "left", from which Fade makes
  // "spr_int_frame_subroom_left_focus". A name that does not begin with the prefix is returned
  // whole.
  const std::string prefix = "obj_int_frame_subroom_";
  return object.rfind(prefix, 0) == 0 ? object.substr(prefix.size()) : object;
}

void int_frame_subroom_impl::ScrollControlMouseEnter(const rt::Pointer& sender) {
  // If "cursor" does not read as an integer, the hand cursor is used.
  const rt::Value c = O(sender.object).Data("cursor");
  GateMouseEnterAnim(ControlName(sender.object), rt::ReadInt(c).value_or(cursor::CURSOR_HAND));
}

void int_frame_subroom_impl::ScrollControlMouseLeave(const rt::Pointer& sender) {
  GateMouseLeaveAnim(ControlName(sender.object));
}

void int_frame_subroom_impl::ButtonCloseMouseEnterAnim(const std::string& butt, const std::string& butt2) {
  R().input().SetCursor(cursor::CURSOR_HAND);
  Fade(butt, true);
  // An empty butt2, the default, means that only one highlight fades.
  if (!butt2.empty()) Fade(butt2, true);
}

void int_frame_subroom_impl::ButtonCloseMouseLeaveAnim(const std::string& butt, const std::string& butt2) {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  Fade(butt, false);
  if (!butt2.empty()) Fade(butt2, false);
}

void int_frame_subroom_impl::GateMouseEnterAnim(const std::string& butt, int cursor) {
  R().input().SetCursor(cursor);
  Fade(butt, true);
}

void int_frame_subroom_impl::GateMouseLeaveAnim(const std::string& butt) {
  // Leaving restores the default cursor, whatever cursor the control had set on entering.
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  Fade(butt, false);
}

void int_frame_subroom_impl::Fade(const std::string& butt, bool in) {
  // The name must match a sprite in the scene exactly, so a new control needs a highlight named by
  // this pattern.
  FocusFadeAtFullSpeed(R(), "spr_int_frame_subroom_" + butt + "_focus", in, kHoverTime);
}

}  // namespace game
