/*
 * PreOpen asks the platform about the expansion file and picks one of four paths. "download" shows
 * the hub and subscribes to the platform's messages, "error" opens the failure dialog, "ready"
 * hides the hub quickly, and any other answer fades it out. A finished download runs through
 * EndProcess and HideStep, so each path without a failure ends in EndStep, which goes to the intro
 * room. A failure ends in FailureAnswered, which quits. The member show tells the hide steps
 * whether there is still a hub to take away.
 */
#include "game/levels/menu/rm_obb/rm_obb.h"

#include <algorithm>

#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kUnknownState = "OBB_STATE_UNKOWN";
constexpr const char* kStatePrefix = "str_rm_obb_progress_";
constexpr const char* kDownloadText = "str_rm_obb_progress_download";
constexpr const char* kErrorText = "str_rm_obb_progress_error";
}  // namespace

void rm_obb::Trace(const std::string& step, const std::string& detail) const {
  R().trace().Line("[menu::obb] [" + step + "]" + (detail.empty() ? "" : " " + detail));
}

bool rm_obb::DevBuild() const { return R().config().editor || R().config().cheater; }

void rm_obb::Init() {
  Trace("Init");
  const rt::Vec2 screen = cmn().GetScreenSize();
  const double w = screen.x, h = screen.y, s = cmn().GetInterfaceScale();
  const rt::Vec2 field = cmn().GetGameFieldSize();
  // The room is drawn in screen pixels: undo the field's stretch to the screen.
  O(kBack).SetPos(w / 2, h / 2).SetScale(w / field.x, h / field.y);
  O(kHub).SetInputRect(rt::Rect{0, 0, w, h}).SetAlpha(0);
  O(kProgress).SetPos(w / 2, h).SetScale(s, s);
  // The room's factor is the reciprocal of the background's: with a field of 1024 by 768 on a
  // screen of 2048 by 1536 the background gets 2 and the room 0.5.
  O(Name()).SetScale(field.x / w, field.y / h).SetInputRect(rt::Rect{0, 0, w, h});
  need_download_obb = "ready";
}

void rm_obb::PreOpen() {
  need_download_obb = R().device().ExpansionCheck();
  Trace("PreOpen", need_download_obb);
  // Each opening may show the failure dialog once; the mark is cleared before ErrorStep can reach
  // Failure below.
  failure_shown_ = false;
  if (need_download_obb == "download") {
    ShowStep();
    // Zero of zero passes SetBar's check and counts as an empty bar, so the bar runs back to its
    // start before the first progress message.
    SetBar(0, 0);
    Subscribe(sub_state_, rt::msg::kExpansionState, [this](const rt::Value& p) { OnStateChange(p); });
    Subscribe(sub_complete_, rt::msg::kExpansionComplete, [this](const rt::Value&) { OnComplete(); });
    Subscribe(sub_progress_, rt::msg::kExpansionProgress, [this](const rt::Value& p) { OnProgress(p); });
  } else if (need_download_obb == "ready") {
    // Set although ShowStep did not run: with show false the hide step would skip its animation
    // and call EndStep at once, while the room is still in PreOpen.
    show = true;
    QuickHideStep();
  } else if (need_download_obb == "error") {
    ShowStep();
    ErrorStep();
  } else {
    show = true;
    HideStep();
  }
}

void rm_obb::Open() { Trace("Open"); }

// Unsubscribe ignores an empty flag, so this fits every path, including the ones that never
// subscribed and a download whose OnComplete has already dropped two of the three.
void rm_obb::PreClose() {
  Trace("PreClose");
  Unsubscribe(sub_state_);
  Unsubscribe(sub_progress_);
  Unsubscribe(sub_complete_);
}

void rm_obb::Close() { Trace("Close"); }

// The flag holds the id the bus returned and at the same time marks the message as subscribed;
// Unsubscribe needs that id and clears the flag, after which the message can be subscribed again.
void rm_obb::Subscribe(std::optional<uint64_t>& flag, const char* msg, std::function<void(const rt::Value&)> handler) {
  if (flag) return;  // one subscription per message
  flag = R().bus().Subscribe(
      msg, [handler = std::move(handler)](const std::string&, const rt::Value& params) { handler(params); },
      weak_from_this());
}

void rm_obb::Unsubscribe(std::optional<uint64_t>& flag) {
  if (!flag) return;
  R().bus().Unsubscribe(*flag);
  flag.reset();
}

bool rm_obb::Subscribed(const std::string& msg) const {
  if (msg == rt::msg::kExpansionState) return sub_state_.has_value();
  if (msg == rt::msg::kExpansionProgress) return sub_progress_.has_value();
  if (msg == rt::msg::kExpansionComplete) return sub_complete_.has_value();
  return false;
}

void rm_obb::ShowStep() {
  Trace("ShowStep");
  show = true;
  // The hub takes input only when its fade has ended.
  O(kHub).StopAnim(rt::Prop::Alpha).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kFadeTime, 0, {1}}}, Safe([this] {
                                              O(kHub).SetInput(true);
                                            }));
  // An inactive process animation plays its start first and the "loading_edle" sequence from the
  // callback; one that is already active goes straight to "loading_edle".
  if (!O(kProcess).Active()) {
    O(kProcess).SetActive(true).SetVisible(true);
    R().clock().PlaySequence(kProcess, "loading_start", false,
                             Safe([this] { R().clock().PlaySequence(kProcess, "loading_edle", true); }));
    O(kStateText).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kTextFade, 0, {1}}});
  } else {
    O(kProcess).SetVisible(true);
    R().clock().PlaySequence(kProcess, "loading_edle", true);
  }
}

// The platform answered "error" before any download: the same way out as a download that fails.
void rm_obb::ErrorStep() {
  Trace("ErrorStep");
  Failure(R().strings().Get(kErrorText), "");
}

void rm_obb::OnProgress(const rt::Value& params) {
  const double total = rt::Num(rt::At(params, "total"));
  const double progress = rt::Num(rt::At(params, "progress"));
  // A progress of 0 leaves the state text as it is; the download text appears with the first
  // progress above 0.
  if (progress > 0) O(kStateText).SetText(R().strings().Get(kDownloadText) + "...");
  SetBar(total, progress);
}

void rm_obb::SetBar(double total, double progress) {
  if (!(progress <= total)) return;  // also refuses a progress that is not a number
  O(kBarText).SetStringId(O(kBarText).StringId(), rt::Value{{"param0", progress}, {"param1", total}});
  // A zero total gives an empty bar instead of a division by zero. For 50 of 200 the share is 0.25
  // and the target -393 + 263 * 0.25 = -327.25. The clamp keeps a negative progress at the empty
  // end.
  const double share = (progress != 0 && total != 0) ? progress / total : 0;
  const double target = std::clamp(kFillEmpty + (kFillFull - kFillEmpty) * share, kFillEmpty, kFillFull);
  // The run starts where the fill stands now, so a message that arrives during the last run moves
  // the bar on without a jump.
  const double from = O(kFill).X();
  O(kFill).Animate(rt::Prop::X, {{0, 2, {from}}, {bar_time, 2, {target}}});
}

// The state subscription stays until PreClose, so a failure state that arrives during the closing
// animation is still handled.
void rm_obb::OnComplete() {
  Trace("OnComplete");
  EndProcess();
  Unsubscribe(sub_progress_);
  Unsubscribe(sub_complete_);
}

// The hub's fade waits for the "loading_end" sequence. With the process animation inactive there
// is no ending to wait for, and finish runs directly.
void rm_obb::EndProcess() {
  auto finish = [this] {
    O(kProcess).SetActive(false).SetVisible(false);
    HideStep();
  };
  if (!O(kProcess).Active()) {
    finish();
    return;
  }
  R().clock().PlaySequence(kProcess, "loading_end", false, Safe(finish));
  O(kStateText).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kTextFade, 0, {0}}});
  O(kBar).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kTextFade, 0, {0}}});
}

void rm_obb::OnStateChange(const rt::Value& params) {
  // A missing or unreadable code becomes 0, which IsFailure does not count as a failure. The state
  // is read as a string only after the type check, and anything else becomes an empty name.
  const int code = rt::ReadInt(rt::At(params, "stateCode")).value_or(0);
  const std::string state = rt::At(params, "state").is_string() ? params["state"].get<std::string>() : "";
  Trace("OnStateChange", std::to_string(code) + " " + state);
  const std::string text = R().strings().Get(kStatePrefix + state);
  if (DevBuild()) {
    O(kStateText).SetText(text);
    if (state == kUnknownState) R().trace().Line("UNKOWN stateCode= " + std::to_string(code) + " " + text);
  }
  if (!IsFailure(code)) return;
  // Narrower than DevBuild, which needs just one of the two flags: the dialog gets the text and
  // code only when both are set, otherwise two empty fields.
  const bool full_dev = R().config().editor && R().config().cheater;
  Failure(full_dev ? text : "", full_dev ? std::to_string(code) : "");
}

void rm_obb::Failure(const std::string& state_text, const std::string& state_code) {
  // One failure dialog: a later failure state while it is open changes nothing.
  if (failure_shown_) return;
  failure_shown_ = true;
  Trace("Failure");
  // Bring the interface layers above the room, where they exist.
  if (R().scene().Exists("int_control")) O("int_control").SetZ(1000000);
  if (R().scene().Exists("hub_int_window")) O("hub_int_window").SetZ(1000);
  rt::Device& device = R().device();
  device.ShowWaitIndicator(true);
  rt::DeviceDialog dialog;
  dialog.name = kFailureDialog;
  dialog.fields = rt::Value{{"state", state_text}, {"state_code", state_code}};
  dialog.accept = Safe([this] { FailureAnswered(); });
  dialog.reject = Safe([this] { FailureAnswered(); });
  device.ShowDialog(std::move(dialog));
}

// Undoes what Failure put up, the dialog and the wait indicator, before it quits.
void rm_obb::FailureAnswered() {
  Trace("FailureAnswered");
  cmn().CallEventHandler("unsubscribe");
  R().device().CloseDialog();
  R().device().ShowWaitIndicator(false);
  R().Quit();
}

void rm_obb::HideStep() {
  Trace("HideStep");
  if (!show) {
    EndStep();
    return;
  }
  // Cleared before the fade starts, so a second call during the fade takes the branch above and
  // ends the step at once.
  show = false;
  O(kHub).SetInput(false).StopAnim(rt::Prop::Alpha);
  O(kHub).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kFadeTime, 0, {0}}}, Safe([this] { EndStep(); }));
}

void rm_obb::QuickHideStep() {
  Trace("QuickHideStep");
  if (!show) {
    EndStep();
    return;
  }
  show = false;
  // The hub disappears here, so the short alpha run that follows serves to delay EndStep by
  // kQuickTime.
  O(kHub).SetInput(false).SetVisible(false);
  O(kHub).Animate(rt::Prop::Alpha, {{0, 0, {kQuickFrom}}, {kQuickTime, 0, {0}}}, Safe([this] { EndStep(); }));
}

// Sets the hub's final state again because the hide steps also come here without a fade when show
// is already false.
void rm_obb::EndStep() {
  Trace("EndStep");
  O(kHub).StopAnim(rt::Prop::Alpha).SetInput(false).SetAlpha(0);
  O(kText).SetText("");
  O(kTextTimer).TimerStop();
  cmn().GotoRoom("rm_intro");
}

}  // namespace game
