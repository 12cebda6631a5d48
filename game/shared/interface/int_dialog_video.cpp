#include "game/shared/interface/int_dialog_video.h"

#include "game/interface/int_dialog_video_impl.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
const char* kShortName = "dialog_video";
}

void int_dialog_video::Init(double z) {
  if (interface* ui = Ui()) ui->LoadImplementation(kShortName);
  current_.reset();
  skip_ = {};
  hiding_ = skipped_ = false;
  waiting_.reset();
  event_anim_end.clear();
  O(kRoot).Attach(rt::Scene::kInterface);
  O(kRoot).SetZ(z);
  Subscribe(rt::msg::kSubtitle, [this](const std::string& msg, const rt::Value& p) { ShowSubtitle(msg, p); });
  SubscribeScreenChange(kShortName);
}

void int_dialog_video::Destroy() { UnsubscribeAll(); }

void int_dialog_video::Show(const std::string& video, int input_block, rt::Callback skip, double skip_delay) {
  if (current_) {
    // The video before is on its way out: the next one comes up as soon as it is gone, rather
    // than playing unseen with nothing over the screen.
    if (hiding_) waiting_ = WaitingShow{video, input_block, std::move(skip), skip_delay};
    return;
  }
  // A delay below 0 (or not a number) offers the skip at once, as 0 does.
  if (!(skip_delay > 0)) skip_delay = 0;
  auto* look = Mod<int_dialog_video_impl>(kLook);
  O(kRoot).SetActive(true).SetVisible(true).SetInput(true);
  O(kSkip).SetInput(false).SetVisible(skip_delay == 0);
  O(kSkipTimer).TimerStop();
  // The press area reaches from the label's width left of the button to 10 right of it.
  const rt::Vec2 label = O(kSkipLabel).DrawnSize();
  const double sw = 10 + label.x, sh = 10 + label.y;
  O(kSkip).SetInputRect({-sw, -sh / 2, sw + 10, sh});
  current_ = video;
  skip_ = std::move(skip);
  hiding_ = skipped_ = false;
  // Behind the dialog's own objects.
  O(video).SetZ(kVideoZ).Attach(kRoot);
  O(kInput).SetInput(input_block != 0);
  event_anim_end.clear();
  event_anim_end["show"] = rt::Value{{"skip_time", skip_delay}};
  if (look) look->ShowAnim("show");
}

void int_dialog_video::Hide() {
  if (!current_) return;
  if (hiding_) {
    // The video that waited has ended already.
    waiting_.reset();
    return;
  }
  hiding_ = true;
  O(kSkip).SetInput(false);
  O(kSkipTimer).TimerStop();
  // From here the skip button stays dead: a show or skip fade still running completes nothing.
  event_anim_end.erase("show");
  event_anim_end.erase("skip_show");
  event_anim_end["hide"] = rt::Value::object();
  if (auto* look = Mod<int_dialog_video_impl>(kLook)) look->HideAnim("hide");
}

void int_dialog_video::EventAnimEnd(const std::string& event_id) {
  auto it = event_anim_end.find(event_id);
  if (it == event_anim_end.end()) return;
  const rt::Value ev = it->second;
  event_anim_end.erase(it);
  if (event_id == "show") {
    const double delay = rt::Num(rt::At(ev, "skip_time"));
    if (delay <= 0) {
      O(kSkip).SetInput(true);
      return;
    }
    O(kSkipTimer).OnEnd(Safe([this] { SkipDelayOver(); }));
    O(kSkipTimer).TimerStart(delay);
  } else if (event_id == "skip_show") {
    O(kSkip).SetInput(true);
  } else if (event_id == "hide") {
    const std::string video = current_.value_or("");
    std::optional<WaitingShow> next = std::move(waiting_);
    waiting_.reset();
    O(video).Detach();
    // The shared full-screen video object may be the next one to show: it keeps its graphics.
    if (R().device().IsMobile() && !(next && next->video == video)) {
      // A large video or animation must not stay in memory once it is gone.
      if (rt::Object* raw = O(video).Raw()) raw->graphics_loaded = false;
    }
    current_.reset();
    hiding_ = false;
    O(kRoot).SetActive(false).SetVisible(false).SetInput(false);
    if (next) Show(next->video, next->input_block, std::move(next->skip), next->skip_delay);
  }
}

void int_dialog_video::SkipDelayOver() {
  if (!current_ || hiding_) return;
  O(kSkip).SetVisible(true);
  event_anim_end["skip_show"] = rt::Value::object();
  if (auto* look = Mod<int_dialog_video_impl>(kLook)) look->SkipShowAnim("skip_show");
}

void int_dialog_video::SkipClick() {
  if (!current_ || hiding_ || skipped_ || !skip_) return;
  skipped_ = true;
  // A copy: the skip function usually hides the dialog, and a later show replaces it.
  rt::Callback fn = skip_;
  fn();
}

void int_dialog_video::ShowSubtitle(const std::string& msg, const rt::Value& params) {
  (void)msg;
  if (rt::Num(rt::At(params, "show")) != 1) {
    HideSubtitle();
    return;
  }
  O(kSubtitleText).SetStringId(rt::Str(rt::At(params, "text_id")));
  if (auto* look = Mod<int_dialog_video_impl>(kLook)) look->SubtitleShowAnim("subtitle_show");
}

void int_dialog_video::HideSubtitle() {
  if (auto* look = Mod<int_dialog_video_impl>(kLook)) look->SubtitleHideAnim("subtitle_hide");
}

}  // namespace game
