/*
 * Shows one line at a time and swaps texts only between fades. Show and Hide start an animation of
 * the look under the id "show" or "hide" and note that id in event_anim_end; EventAnimEnd acts
 * only on an id still noted there. After Show of a, b and c in quick succession, c replaces b in
 * waiting_ and follows a.
 */
#include "game/shared/interface/int_blackbartext.h"

#include "game/interface/int_blackbartext_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
const char* kShortName = "blackbartext";
}

void int_blackbartext::Init(double z) {
  if (interface* ui = Ui()) ui->LoadImplementation(kShortName);
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(z);
  O(kRoot).SetInput(false);
  event_anim_end.clear();
  shown_ = false;
  waiting_.reset();
  SubscribeScreenChange(kShortName);
}

void int_blackbartext::Destroy() { UnsubscribeAll(); }

void int_blackbartext::Show(const std::string& text_id, const rt::Value& extended) {
  Request r{text_id, extended};
  if (!shown_) {
    PutUp(r);
    return;
  }
  // A line is up: the newest request waits for the fade-out, which starts again from full.
  waiting_ = std::move(r);
  StartHide();
}

void int_blackbartext::Hide() {
  if (!shown_) return;
  shown_ = false;
  waiting_.reset();
  StartHide();
}

void int_blackbartext::PutUp(const Request& r) {
  shown_ = true;
  O(kRoot).SetInput(false);
  O(kText).SetStringId(r.text);
  ShowExtended(r.text, r.extended);
  // Drops a fade-out still awaited, so its late end cannot act on the new line.
  event_anim_end.erase("hide");
  event_anim_end["show"] = rt::Value::object();
  if (auto* look = Mod<int_blackbartext_impl>(kLook)) look->ShowAnim("show");
}

void int_blackbartext::StartHide() {
  O(kRoot).SetInput(false);
  event_anim_end.erase("show");
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_blackbartext_impl>(kLook)) look->HideAnim("hide");
}

void int_blackbartext::EventAnimEnd(const std::string& event_id) {
  if (!event_anim_end.erase(event_id)) return;
  if (event_id == "show") {
    O(kRoot).SetInput(true);
  } else if (event_id == "hide" && waiting_) {
    // The text changes only now, while the bar is transparent.
    const Request next = std::move(*waiting_);
    // Moving from the optional's content leaves it engaged; without this reset Waiting() would
    // still report a queued text.
    waiting_.reset();
    PutUp(next);
  }
}

}  // namespace game
