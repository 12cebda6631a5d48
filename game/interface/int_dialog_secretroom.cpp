/*
 * Runs the window through the states Hidden, Growing, Shown and Shrinking, where a press may cut
 * the growing short. ShowAnim opens it, MouseDwn starts the closing, and EventAnimEnd moves the
 * state on when a scale animation ends. The map event_anim_end holds the ids still awaited, so an
 * end whose id is not in it changes nothing. Once the shrinking is over, control passes to the
 * module "rm_extra".
 */
#include "game/interface/int_dialog_secretroom.h"

#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"

namespace game {

void int_dialog_secretroom::Init() {
  state_ = State::Hidden;
  event_anim_end.clear();
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
  // The exit area has no press handler until the "show" animation has ended.
  O(kExit).ClearHandler(rt::InputEvent::Press);
}

void int_dialog_secretroom::Bind(rt::Bindings& b) {
  b.Add("MouseDwn", &int_dialog_secretroom::MouseDwn);
  b.Add("ButtonMouseEnter", &int_dialog_secretroom::ButtonMouseEnter);
  b.Add("ButtonMouseLeave", &int_dialog_secretroom::ButtonMouseLeave);
}

void int_dialog_secretroom::ShowAnim() {
  // Once open, a second win report must not restart it; while shrinking the return is under way.
  if (state_ != State::Hidden) return;
  state_ = State::Growing;
  cmn().PlayAudio("snd", kWinSound);
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  event_anim_end["show"] = rt::Value::object();
  O(kRoot).Animate(rt::Prop::Alpha, {{0, 2, {0}}, {kAnimTime / 2, 2, {0}}, {kAnimTime, 2, {1}}});
  O(kBody).Animate(rt::Prop::Scale, {{0, 2, {0, 0}}, {kAnimTime, 2, {1, 1}}}, Safe([this] { EventAnimEnd("show"); }));
}

void int_dialog_secretroom::MouseDwn() {
  // A press counts during the growing too. While the window shrinks or is hidden it is ignored, so
  // a double click cannot start a second return.
  if (state_ != State::Growing && state_ != State::Shown) return;
  cmn().PlayAudio("snd", kClickSound);
  O(kExit).ClearHandler(rt::InputEvent::Press);
  O(kRoot).SetInput(false);
  HideAnim("hide");
}

void int_dialog_secretroom::HideAnim(const std::string& event_id) {
  state_ = State::Shrinking;
  // The growing, if still running, is replaced and ends nothing.
  event_anim_end.erase("show");
  event_anim_end[event_id] = rt::Value::object();
  O(kRoot).Animate(rt::Prop::Alpha, {{0, 1, {1}}, {kAnimTime / 2, 1, {0}}});
  O(kBody).Animate(rt::Prop::Scale, {{0, 1, {1, 1}}, {kAnimTime, 1, {0, 0}}},
                   Safe([this, event_id] { EventAnimEnd(event_id); }));
}

void int_dialog_secretroom::EventAnimEnd(const std::string& event_id) {
  // Erasing gives 0 for an id that is not awaited, such as a "show" already removed by HideAnim.
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    state_ = State::Shown;
    O(kExit).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) { MouseDwn(); }));
    O(kRoot).SetInput(true);
  } else if (event_id == "hide") {
    // The window is hidden and its state reset before the room is looked up, so both failure
    // branches below leave it ready to be shown again.
    state_ = State::Hidden;
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
    rt::Module* extra = R().modules().Get("rm_extra");
    if (!extra) {
      R().trace().Warn("int_dialog_secretroom: no rm_extra to return to");
      return;
    }
    // The room fills a temporary table with its handlers, so its method is found by name and this
    // code needs no knowledge of the room's class.
    rt::Bindings table(*extra);
    extra->Bind(table);
    if (const rt::Handler* back = table.Find("GoToSecretroom_end")) {
      (*back)(rt::Pointer{});
    } else {
      R().trace().Warn("int_dialog_secretroom: rm_extra has no GoToSecretroom_end");
    }
  }
}

void int_dialog_secretroom::ButtonMouseEnter() {
  R().input().SetCursor(cursor::CURSOR_HAND);
  const double a = O(kFocus).Alpha();
  // The time shrinks with the way left to go: from alpha 0.25 the fade takes 0.75 * 0.3 = 0.225 s,
  // so a half-lit highlight neither jumps nor slows down.
  O(kFocus).Animate(rt::Prop::Alpha, {{0, 2, {a}}, {(1 - a) * kHoverTime, 2, {1}}});
}

void int_dialog_secretroom::ButtonMouseLeave() {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  const double a = O(kFocus).Alpha();
  O(kFocus).Animate(rt::Prop::Alpha, {{0, 1, {a}}, {a * kHoverTime, 1, {0}}});
}

}  // namespace game
