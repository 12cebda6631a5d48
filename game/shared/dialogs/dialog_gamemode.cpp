// The game-mode dialog: marks one of the four modes and applies it on closing.
#include "game/shared/dialogs/dialog_gamemode.h"

#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_options.h"

namespace game {

namespace {
// "newgame" has only center, which starts the chapter. "options" has left, which applies the mode
// and returns to the options, and right, which leaves the mode as it was.
const DialogTable::Layouts kLayouts = {
    {"newgame", {false, true, false}},
    {"options", {true, false, true}},
};
std::string Head(const std::string& mode) { return "dialog_gamemode_" + mode; }
}  // namespace

void dialog_gamemode::Open(const std::string& sender_name, std::optional<rt::Vec2> start) {
  (void)start;
  if (Language() == "ja")
    for (const auto& mode : C().Cmn_().gamemode_types) O("txt_" + Head(mode) + "_desc").SetFontSize(22);
  C().dialog().ButtonsSet("gamemode", kLayouts, sender_name);
  // An unknown sender keeps the layout of the opening before.
  if (kLayouts.count(sender_name)) layout_ = sender_name;
  if (auto mode = GameModeType()) CheckDown(*mode);
}

void dialog_gamemode::CheckDown(const std::string& gamemode_name) {
  for (const auto& mode : C().Cmn_().gamemode_types) {
    // The lights are the dialog's only record of the choice, as MarkedMode reads their alpha back.
    // The marked one must be exactly 1, and a name outside gamemode_types turns all of them off,
    // so closing then applies no mode.
    const bool on = mode == gamemode_name;
    O("spr_" + Head(mode) + "_check_light").SetAlpha(on ? 1 : 0);
    O("spr_" + Head(mode) + "_check_2").SetAlpha(on ? 1 : 0);
    O("fx_" + Head(mode) + "_light").SetActive(on).SetVisible(on);
  }
}

std::optional<int> dialog_gamemode::MarkedMode() const {
  const auto& modes = C().Cmn_().gamemode_types;
  for (size_t i = 0; i < modes.size(); ++i) {
    const rt::Obj light = O("spr_" + Head(modes[i]) + "_check_light");
    // The result is the position in gamemode_types: if the third mode is lit, it is 2. That number
    // goes into the state.
    if (light.Exists() && light.Alpha() == 1) return static_cast<int>(i);
  }
  return std::nullopt;
}

void dialog_gamemode::Close(const std::string& sender_name) {
  if (sender_name == "center") {
    // Checked first: a refused start leaves the dialog open and nothing changed.
    const std::string prg = rt::Str(rt::At(R().State(), "currentprogress"), "std");
    if (!ChapterStartable(C(), rt::Str(rt::At(C().ProgressCommon(prg), "chapter")))) return;
  }
  C().DialogWindowHide("gamemode");
  // Only "right" discards the choice. The back key passes "" and so applies the marked mode, but
  // neither returns to the options nor starts a chapter.
  if (sender_name != "right") {
    if (auto mode = MarkedMode()) {
      R().State()["gamemode"] = *mode;
      C().UpdateGameMode(*mode);
    }
  }
  if (sender_name == "left") {
    // With the sender "gamemode" the options dialog renews its mode label but skips the setup of
    // its sliders, check boxes and buttons.
    if (auto* options = C().dialog().As<dialog_options>("options")) options->Open("gamemode", std::nullopt);
  } else if (sender_name == "center") {
    C().SetCursor("CURSOR_NULL");
    const std::string prg = rt::Str(rt::At(R().State(), "currentprogress"), "std");
    rt::Value& rec = C().ProgressCommonMutable(prg);
    rec["gamestart"] = true;
    StartChapterFromMenu(C(), rt::Str(rt::At(rec, "chapter")));
  }
}

void dialog_gamemode::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "check") return CheckDown(param);
  Close(button);
}

}  // namespace game
