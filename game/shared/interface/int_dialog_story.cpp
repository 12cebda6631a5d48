/*
 * Tells a story over a picture with two independent chains in event_anim_end. The text chain,
 * "change_begin" then "change_proc", runs for every Show; the picture chain, "show", an optional
 * timer and "skip_show", runs only for a new picture. Hide stops the picture chain and plays
 * "hide", after which FinishHide lets the picture go.
 */
#include "game/shared/interface/int_dialog_story.h"

#include "game/interface/int_dialog_story_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

void int_dialog_story::Init(double z) {
  if (interface* ui = Ui()) ui->LoadImplementation("dialog_story");
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(z);
  SubscribeScreenChange("dialog_story");
  ClearState();
}

void int_dialog_story::Destroy() { UnsubscribeAll(); }

void int_dialog_story::Show(const std::string& text_id, const std::string& object_name, rt::Callback click_func,
                            rt::Callback skip_func, double skip_time, int show_character) {
  (void)show_character;
  auto* look = Mod<int_dialog_story_impl>(kLook);
  // A show during the fade-out starts afresh: the fading story is done with.
  if (hiding_) FinishHide();

  // The end of the line before is no longer awaited; the new text waits in "change_begin" until
  // the old one has faded.
  event_anim_end.erase("change_proc");
  event_anim_end["change_begin"] = rt::Value(text_id);
  PlayOrEnd(look, &int_dialog_story_impl::ChangeBeginAnim, "change_begin");
  // For the same picture only the text changes: the stored functions, the skip button and its
  // timer stay as they are.
  if (!object_.empty() && object_ == object_name) return;

  TakePicture(object_name, kRoot);
  click_ = std::move(click_func);
  skip_ = std::move(skip_func);
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  // Without a delay the button is seen at once but takes presses only after the fade-in.
  O(kSkip).SetInput(false).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetVisible(skip_time <= 0);
  // A delay still running for the picture before would bring up the skip button too early on this
  // one.
  if (R().scene().Exists(kSkipTimer)) O(kSkipTimer).TimerStop();
  event_anim_end.erase("skip_show");
  O(kContinue).SetInput(false);
  SetPressRect(R(), kSkip, "txt_int_dialog_story_skip");
  SetPressRect(R(), kContinue, "txt_int_dialog_story_continue");
  // The delay travels with the entry and starts to count when the fade-in ends. With skip_time 3,
  // the button is hidden through the fade, waits 3 on the timer, fades in and only then takes
  // presses.
  event_anim_end["show"] = rt::Value{{"tme_skip", skip_time}};
  PlayOrEnd(look, &int_dialog_story_impl::ShowAnim, "show");
}

void int_dialog_story::Hide() {
  if (object_.empty() || hiding_) return;
  hiding_ = true;
  // Presses are cut at the start of the fade, so a click on a vanishing story reaches neither
  // area.
  O(kSkip).SetInput(false);
  O(kContinue).SetInput(false);
  if (R().scene().Exists(kSkipTimer)) O(kSkipTimer).TimerStop();
  // Nothing of the shown story completes after this: no late skip, no fade-in end.
  event_anim_end.erase("show");
  event_anim_end.erase("skip_show");
  event_anim_end["hide"] = rt::Value::object();
  PlayOrEnd(Mod<int_dialog_story_impl>(kLook), &int_dialog_story_impl::HideAnim, "hide");
}

void int_dialog_story::FinishHide() {
  // When a new Show cuts the fade short, the old animation's end must find no entry, or it would
  // close the new story.
  event_anim_end.erase("hide");
  hiding_ = false;
  ReleasePicture();
  O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
}

void int_dialog_story::EventAnimEnd(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  const rt::Value params = it->second;
  event_anim_end.erase(it);
  auto* look = Mod<int_dialog_story_impl>(kLook);
  if (event_id == "change_begin") {
    // A text id that is not a string clears the line to an empty id.
    O(kText).SetStringId(params.is_string() ? params.get<std::string>() : "");
    event_anim_end["change_proc"] = rt::Value::object();
    PlayOrEnd(look, &int_dialog_story_impl::ChangeProcAnim, "change_proc");
  } else if (event_id == "show") {
    // Continuing is possible from the end of the fade-in, however long the skip button is held
    // back.
    O(kContinue).SetInput(true);
    const double delay = rt::Num(rt::At(params, "tme_skip"));
    if (delay > 0 && R().scene().Exists(kSkipTimer)) {
      O(kSkipTimer).OnEnd(Safe([this] { SkipDelayEnd(); }));
      O(kSkipTimer).TimerStart(delay);
    } else {
      // Also taken when a delay was asked for but the scene has no timer object, so the skip
      // button still appears.
      O(kSkip).SetVisible(true).SetInput(true);
    }
  } else if (event_id == "skip_show") {
    O(kSkip).SetInput(true);
  } else if (event_id == "hide") {
    FinishHide();
  }
}

void int_dialog_story::SkipDelayEnd() {
  // A delay that runs out during or after the fade-out must not bring the button back.
  if (object_.empty() || hiding_) return;
  O(kSkip).SetVisible(true);
  event_anim_end["skip_show"] = rt::Value::object();
  PlayOrEnd(Mod<int_dialog_story_impl>(kLook), &int_dialog_story_impl::SkipShowAnim, "skip_show");
}

void int_dialog_story::SkipClick() { RunSkip(); }

void int_dialog_story::ContinueClick() { RunContinue(); }

}  // namespace game
