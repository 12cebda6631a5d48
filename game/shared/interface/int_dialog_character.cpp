/*
 * Runs a portrait dialog as a chain of animations, each with a pending entry in event_anim_end
 * that EventAnimEnd consumes before starting the next step. A new portrait goes through "show"; a
 * further line for the same one goes through "change_begin", the new layout and "change_proc". The
 * look gets input only when no such step is left. Hide drops every pending step and ends in
 * FinishHide, which lets go of the portrait.
 */
#include "game/shared/interface/int_dialog_character.h"

#include "game/interface/int_dialog_character_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_dialog_character::Init(double z) {
  if (interface* ui = Ui()) ui->LoadImplementation("dialog_character");
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(z);
  SubscribeScreenChange("dialog_character");
  ClearState();
  x_ = y_ = std::nullopt;
}

void int_dialog_character::Destroy() { UnsubscribeAll(); }

void int_dialog_character::Show(const std::string& text_id, const std::string& object_name, rt::Callback click_func,
                                rt::Callback skip_func, double pos_x, double pos_y) {
  ShowAt(text_id, object_name, std::move(click_func), std::move(skip_func), pos_x, pos_y);
}

// Runs while the frame is unseen or faded out. The stored position is applied even when the look
// is missing; only the resizing needs the look, and it measures the text just set.
void int_dialog_character::LayOut(const std::string& text_id) {
  O(kText).SetStringId(text_id);
  if (x_) O(kFrame).SetX(*x_);
  if (y_) O(kFrame).SetY(*y_);
  interface* ui = Ui();
  auto* look = Mod<int_dialog_character_impl>(kLook);
  if (!ui || !look) return;
  const rt::Vec2 text = O(kText).DrawnSize();
  const GridSize size = ui->GetParamsForGrid(kLook, text.x, text.y);
  ui->FrameGridSet(kRoot, {size.width, size.height, look->Constants().GRID_CORNER_W.value_or(0),
                           look->Constants().GRID_CORNER_H.value_or(0), look->Constants().GRID_MID_W.value_or(0),
                           look->Constants().GRID_MID_H.value_or(0)});
}

void int_dialog_character::ShowAt(const std::string& text_id, const std::string& object_name, rt::Callback click_func,
                                  rt::Callback skip_func, std::optional<double> pos_x, std::optional<double> pos_y) {
  auto* look = Mod<int_dialog_character_impl>(kLook);
  // A show during the fade-out starts afresh: the fading line is done with.
  if (hiding_) FinishHide();
  // Presses stay off until the steps started below have ended.
  O(kLook).SetInput(false);
  // With no portrait up, even an empty object_name takes this branch.
  if (object_.empty() || object_ != object_name) {
    TakePicture(object_name, kRoot);
    click_ = std::move(click_func);
    skip_ = std::move(skip_func);
    x_ = pos_x;
    y_ = pos_y;
    O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
    SetPressRect(R(), kSkip, "txt_int_dialog_character_skip");
    SetPressRect(R(), kContinue, "txt_int_dialog_character_continue");
    // A line change cut short by a new portrait may have left the frame partly faded.
    O(kFrame).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    LayOut(text_id);
    // Drops a line change begun for the portrait before, which would otherwise put its text over
    // this one.
    event_anim_end.clear();
    event_anim_end["show"] = rt::Value::object();
    PlayOrEnd(look, &int_dialog_character_impl::ShowAnim, "show");
    return;
  }
  // The same portrait: a further line.
  event_anim_end.erase("change_proc");
  // Holds the text until the frame has faded out. A second line arriving before then overwrites
  // it, so only the latest is laid out. The functions passed with a further line are not taken;
  // those stored with the portrait stay.
  event_anim_end["change_begin"] = rt::Value(text_id);
  // Only stored here: LayOut moves the frame at the end of "change_begin", not while the old line
  // can still be seen.
  if (pos_x) x_ = pos_x;
  if (pos_y) y_ = pos_y;
  PlayOrEnd(look, &int_dialog_character_impl::ChangeBeginAnim, "change_begin");
}

void int_dialog_character::Hide() {
  if (object_.empty() || hiding_) return;
  hiding_ = true;
  O(kLook).SetInput(false);
  // A fade-in or line change still running must not give input back during the fade-out.
  event_anim_end.clear();
  event_anim_end["hide"] = rt::Value::object();
  PlayOrEnd(Mod<int_dialog_character_impl>(kLook), &int_dialog_character_impl::HideAnim, "hide");
}

// Reached from the end of the fade and from a show that interrupts it. In the second case erasing
// "hide" matters: the old fade's end would otherwise switch off the new dialog.
void int_dialog_character::FinishHide() {
  event_anim_end.erase("hide");
  hiding_ = false;
  O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
  ReleasePicture();
  x_ = y_ = std::nullopt;
}

void int_dialog_character::EventAnimEnd(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  // Copied first, since the erase destroys the entry that holds the text.
  const rt::Value params = it->second;
  event_anim_end.erase(it);
  auto* look = Mod<int_dialog_character_impl>(kLook);
  if (event_id == "show") {
    // A line change begun during the fade-in gives input back at its own end.
    if (!event_anim_end.count("change_begin") && !event_anim_end.count("change_proc")) O(kLook).SetInput(true);
  } else if (event_id == "change_begin") {
    LayOut(params.is_string() ? params.get<std::string>() : "");
    event_anim_end["change_proc"] = rt::Value::object();
    PlayOrEnd(look, &int_dialog_character_impl::ChangeProcAnim, "change_proc");
  } else if (event_id == "change_proc") {
    // The counterpart of the check under "show": whichever of the two ends last turns input on.
    if (!event_anim_end.count("show")) O(kLook).SetInput(true);
  } else if (event_id == "hide") {
    FinishHide();
  }
}

void int_dialog_character::SkipClick() { RunSkip(); }

void int_dialog_character::ContinueClick() { RunContinue(); }

}  // namespace game
