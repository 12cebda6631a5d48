// The options dialog: sliders, check boxes, the game mode and the dialog's own pause.
#include "game/shared/dialogs/dialog_options.h"

#include <algorithm>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/int_window.h"

namespace game {

namespace {
// "menu" has one button, center, which just closes. "game" has left, which leaves for the menu,
// and right, which goes on with the level.
const DialogTable::Layouts kLayouts = {
    {"menu", {false, true, false}},
    {"game", {true, false, true}},
};

// Text sizes for Japanese.
const std::pair<const char*, double> kJapaneseFonts[] = {
    {"txt_dialog_options_mus_header", 26},      {"txt_dialog_options_env_header", 26},
    {"txt_dialog_options_sfx_header", 26},      {"txt_dialog_options_voc_header", 26},
    {"txt_dialog_options_button_gamemode", 28}, {"txt_dialog_options_button_gamemode_mode", 22},
    {"txt_dialog_options_button_credits", 22},
};
}  // namespace

const std::vector<std::string>& dialog_options::Sliders() {
  static const std::vector<std::string> kSliders = {"sfx", "env", "mus", "voc", "gamma"};
  return kSliders;
}

const std::vector<std::string>& dialog_options::CheckBoxes() {
  static const std::vector<std::string> kBoxes = {"fullscreen", "widescreen", "cursor", "perfmode"};
  return kBoxes;
}

// Each slider is two objects: the handle, from which a drag measures its offset, and the knob,
// which shows the value. ScrollSet moves only the knob, so ScrollDown and ScrollDrop have to bring
// the handle along.
std::string dialog_options::Handle(const std::string& slider) { return "dialog_options_" + slider + "_scroll_slider"; }
std::string dialog_options::Knob(const std::string& slider) {
  return "spr_dialog_options_" + slider + "_scroll_slider";
}
std::string dialog_options::Light(const std::string& box) { return "spr_dialog_options_" + box + "_check_light"; }

// The inverse of SliderPlace; change both together. With a width of 200, x = 50 gives a volume of
// 0.25 but a gamma of 0.75, since gamma runs from 0.5 to 1.5. A width of 0 avoids the division and
// counts as the left end.
double dialog_options::SliderValue(const std::string& slider, double x) const {
  const double share = slider_width > 0 ? x / slider_width : 0;
  return slider == "gamma" ? share + 0.5 : share;
}

double dialog_options::SliderPlace(const std::string& slider) const {
  if (slider == "gamma") return (R().display().gamma - 0.5) * slider_width;
  return R().sound().Volume(common::GetSlideType(slider)) * slider_width;
}

// The inner max keeps the upper bound from falling below 0, as std::clamp is undefined when its
// bounds are reversed.
double dialog_options::Clamp(double x) const { return std::clamp(x, 0.0, std::max(0.0, slider_width)); }

void dialog_options::SetJapaneseFonts() {
  for (const auto& [name, size] : kJapaneseFonts) O(name).SetFontSize(size);
}

std::string dialog_options::ShownVideo() const {
  auto* video = R().modules().Get<int_dialog_video>(int_dialog_video::kRoot);
  return video ? video->GetDialogVideoActive().value_or("") : "";
}

void dialog_options::Open(const std::string& sender_name, std::optional<rt::Vec2> start) {
  (void)start;
  if (Language() == "ja") SetJapaneseFonts();
  is_open = true;
  Log("[ - ] Вызов окна опций из [ " + sender_name + " ].");
  if (auto mode = GameModeType()) O(kModeLabel).SetStringId("str_dialog_" + *mode);
  // Coming back from the game-mode dialog is no new opening: buttons, sliders, check boxes and
  // over_game_ keep what the first opening set, and the level is not paused a second time.
  if (sender_name != "gamemode") {
    C().dialog().ButtonsSet("options", kLayouts, sender_name);
    for (const auto& slider : Sliders()) {
      // Placed from the platform's value as it is: only the player's moves are clamped.
      const double x = SliderPlace(slider);
      O(Handle(slider)).SetX(x);
      O(Knob(slider)).SetX(x);
    }
    CheckSet(CheckBoxes());
    over_game_ = sender_name == "game";
    if (over_game_) R().PauseLevel(true);
  }
  R().device().Analytics(kAnalyticsOpened, "options");
  if (auto* impl = R().modules().Get<common_impl>("common_impl")) impl->Port().Scale(0);
  const std::string video = ShownVideo();
  // Kept for Close, so that the video resumed is the one paused here even if another is shown by
  // then.
  paused_video_ = video;
  if (!video.empty()) {
    resume_video_.clear();  // opened again during the close's fade: the hold is this opening's
    O(kCredits).SetActive(false).SetVisible(false).SetInput(false).SetAlpha(0);
    R().clock().VideoPause(video, true);
    R().sound().PauseAll(true);
  } else {
    O(kCredits).SetActive(true).SetVisible(true).SetInput(true).SetAlpha(1);
  }
}

void dialog_options::Close(const std::string& sender_name) {
  // Cleared first, because LevelGoesOn refuses to resume anything while the dialog counts as open.
  is_open = false;
  Log("[ - ] Закрытие окна опций: сохранение настроек.");
  R().profiles().SaveAll();  // the settings with the profiles
  C().DialogWindowHide("options");
  auto* impl = R().modules().Get<common_impl>("common_impl");
  // The video and all sounds go on with the level, once the window has faded out: the picture and
  // its music stay together.
  const std::string video = paused_video_.empty() ? ShownVideo() : paused_video_;
  paused_video_.clear();
  // Close only notes which video is due; LevelGoesOn does the resuming. Without a video the name
  // is left alone and Close ends early, as Open paused the sounds only together with a video.
  if (!video.empty()) resume_video_ = video;
  // Any other id, such as "center", only saves, hides the window and sets the port's scale back to
  // 1.
  if (sender_name == "left") {
    C().ApplicationClose();
    C().SetCursor("CURSOR_DEFAULT");
    C().LevelSwitch("menu", "game");
  } else if (sender_name == "right") {
    ResumeLevelAfterWindows(R());
    if (impl) impl->DialogCustomUpdate();
  }
  if (impl) impl->Port().Scale(1);
  if (video.empty()) return;
  // The level goes away: nothing is left to wait for.
  if (sender_name == "left") LevelGoesOn();
  else ResumeLevelAfterWindows(R());
}

void dialog_options::LevelGoesOn() {
  if (resume_video_.empty() || is_open) return;
  // The name is taken out before the resume, so a second call finds it empty and does nothing. If
  // the dialog was opened again meanwhile, the call returns above and the pause holds.
  const std::string video = std::exchange(resume_video_, "");
  R().clock().VideoPause(video, false);
  R().sound().PauseAll(false);
}

void dialog_options::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "check") return CheckDown(param);
  if (button == "gamemode") return GameMode();
  Close(button);
}

bool dialog_options::CheckLit(const std::string& box) const {
  const rt::Display& d = R().display();
  if (box == "fullscreen") return d.fullscreen;
  if (box == "widescreen") return d.widescreen;
  // For the cursor and perfmode boxes the light is the reverse of the flag: lit means no system
  // cursor, or performance mode off.
  if (box == "cursor") return !d.system_cursor;
  if (box == "perfmode") return !d.performance_mode;
  return false;
}

void dialog_options::CheckSet(const std::vector<std::string>& t_check_names) {
  for (const auto& box : t_check_names) O(Light(box)).SetAlpha(CheckLit(box) ? 1 : 0);
}

void dialog_options::ReportScreenMode(const std::string& box, bool made) {
  // The headless display reports nothing itself; a real one sends this from inside its setter.
  const bool full = box == "fullscreen";
  // At most one of the two flags is true, and both are false when the display did not make the
  // change.
  R().bus().Send(rt::msg::kScreenMode,
                 rt::Value{{"togglefullscreen", made && full}, {"togglewidescreen", made && !full}});
}

void dialog_options::CheckDown(const std::string& scroll_name) {
  rt::Display& d = R().display();
  // Raised before the setter runs and lowered after the report, so that whatever handles the
  // screen-mode message in between can tell that this box caused it. An unknown name never raises
  // it, so the early return leaves nothing set.
  if (scroll_name == "widescreen") C().common_dialog_togglescreen_is_changed_widescreen = true;
  if (scroll_name == "perfmode") {
    d.performance_mode = !d.performance_mode;
    C().fps.Check(true);
  } else if (scroll_name == "fullscreen") {
    ReportScreenMode(scroll_name, d.SetFullscreen(!d.fullscreen));
  } else if (scroll_name == "widescreen") {
    ReportScreenMode(scroll_name, d.SetWidescreen(!d.widescreen));
  } else if (scroll_name == "cursor") {
    d.system_cursor = !d.system_cursor;
  } else {
    return;
  }
  C().common_dialog_togglescreen_is_changed_widescreen = false;
  // The light is read back from the display instead of being flipped, so a refused change leaves
  // it showing the real state.
  CheckSet({scroll_name});
}

void dialog_options::ScrollDown(const std::string& scroll_name) {
  const rt::Obj knob = O(Knob(scroll_name));
  if (!knob.Exists()) return;
  const double pointer_x = R().input().PointerInScene().x;
  // The pointer is in scene coordinates and the knob's X is local, so only the distance between
  // them is added. With the knob at local 40 and scene 340, a press at 365 gives 65, then held
  // within the slider.
  const double x = Clamp(knob.X() + (pointer_x - knob.WorldPos().x));
  // The handle follows at once, because a drag that starts now takes its offset from the handle's
  // place.
  O(Handle(scroll_name)).SetX(x);
  ScrollSet(scroll_name, x);
}

void dialog_options::ScrollDrag(const std::string& scroll_name) {
  C().SetCursor("CURSOR_HAND");
  const double pointer_x = R().input().PointerInScene().x;
  // The first drag step notes where the slider was gripped, so that the knob doesn't jump to the
  // pointer. With the pointer at 365 and the handle at 65 the offset is 300; moving to 380 then
  // gives 80. ScrollDrop clears the flag for the next drag.
  if (!is_slider_startdrag) {
    is_slider_startdrag = true;
    slider_offx = pointer_x - O(Handle(scroll_name)).X();
  }
  ScrollSet(scroll_name, Clamp(pointer_x - slider_offx));
  ScrollPlaySound(scroll_name);
}

void dialog_options::ScrollDrop(const std::string& scroll_name) {
  is_slider_startdrag = false;
  const rt::Obj knob = O(Knob(scroll_name));
  // The knob holds the clamped place, so the handle is put there, and a drag past the end doesn't
  // carry over into the next one.
  O(Handle(scroll_name)).SetPos(knob.X(), knob.Y());
  ScrollSet(scroll_name, knob.X());
  ScrollStopSound(scroll_name);
}

void dialog_options::ScrollSet(const std::string& scroll_name, double new_x) {
  const std::string channel = common::GetSlideType(scroll_name);
  // A name without a channel changes nothing. Otherwise the new value applies at every step of a
  // drag, while the profiles are saved only in Close.
  if (channel.empty()) return;
  O(Knob(scroll_name)).SetX(new_x);
  if (channel == "gamma") R().display().gamma = SliderValue(scroll_name, new_x);
  else R().sound().SetVolume(channel, SliderValue(scroll_name, new_x));
}

void dialog_options::ScrollPlaySound(const std::string& scroll_name) {
  auto it = is_slider_startplay.find(scroll_name);
  // Drag steps come in quick succession, so the flag keeps each one from starting the sample
  // again. ScrollStopSound clears it, from the drop or from the callback given to Play. A slider
  // without an entry in the map has no sample.
  if (it == is_slider_startplay.end() || it->second) return;
  const std::string path = kSamplePrefix + scroll_name;
  R().sound().Play(path, common::GetSlideType(scroll_name), false, 0, 1,
                   C().Safe([this, scroll_name] { ScrollStopSound(scroll_name); }));
  it->second = true;
}

void dialog_options::ScrollStopSound(const std::string& scroll_name) {
  auto it = is_slider_startplay.find(scroll_name);
  if (it == is_slider_startplay.end()) return;
  it->second = false;
  R().sound().Stop(kSamplePrefix + scroll_name);
}

// Close is not called here, so is_open, the level's pause and the held video last through the mode
// choice.
void dialog_options::GameMode() { C().DialogWindowShow("gamemode", "options", true); }

void dialog_options::Link(const std::string& what) {
  C().Cmn_().PlayAudio("snd", kLinkSound);
  R().device().OpenLink(what);
}

void dialog_options::TermsDown() { Link("terms"); }
void dialog_options::SupportDown() { Link("support"); }
void dialog_options::PolicyDown() { Link("privacy"); }

}  // namespace game
