// The message box: its types, its buttons and its actions.
#include "game/shared/dialogs/dialog_common.h"

#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_playchoice.h"
#include "game/shared/dialogs/dialog_profile.h"

namespace game {

namespace {
using B = dialog_common::Button;
const std::optional<B> kNone;
dialog_common::Type OkOnly(const std::string& func) { return {kNone, B{"ok", func}, kNone}; }
dialog_common::Type YesNo(const std::string& func) { return {B{"yes", func}, kNone, B{"no", "Close"}}; }

const char* kWallpaper = "assets/levels/menu/rm_extra/wallpaper/wall_";
const char* kConceptArt = "assets/levels/menu/rm_extra/concept_art/concept_";
const char* kSoundtrack = "assets/levels/menu/rm_extra/music/soundtrack_";
const char* kScreensaver = "assets/levels/menu/rm_extra/screensaver/screensaver/tarnwell_kessimor_ce.scr";

// Calls a handler that a module lists in its binding table (modules this one has no header of).
void CallBound(rt::Runtime& rt, const std::string& module, const std::string& handler) {
  // A module that is not there, or a handler name its table lacks, ends the call silently. The
  // table is a local one, filled by Bind just for this lookup, and the handler gets a default
  // pointer, so it suits only handlers that don't read a position.
  rt::Module* m = rt.modules().Get(module);
  if (!m) return;
  rt::Bindings table(*m);
  m->Bind(table);
  if (const rt::Handler* fn = table.Find(handler)) (*fn)(rt::Pointer{});
}
}  // namespace

const std::map<std::string, dialog_common::Type>& dialog_common::Types() {
  // Each func here has to be a key of actions_ in the constructor, because RunAction ignores a
  // name it can't find and the button would then do nothing. GoToSecretroom and goto_secretroom
  // are two different actions: the first runs a handler of rm_extra, the second switches the
  // level.
  static const std::map<std::string, Type> kTypes = {
      {"noaudio", OkOnly("NoAudio")},
      {"corrupt", OkOnly("Corrupt")},
      {"quit", YesNo("Quit")},
      {"emptyfield", OkOnly("Close")},
      {"existprofile", OkOnly("Close")},
      {"delprofile", YesNo("DelProfile")},
      {"reset", YesNo("Reset")},
      {"thxplaying", OkOnly("ThxPlaying")},
      {"fpscheck", YesNo("PerfModeOff")},
      {"secretroom_first", OkOnly("Close")},
      {"secretroom_leave_challenge", YesNo("GoToSecretroom")},
      {"bonus_level", OkOnly("Close")},
      {"bonus_level_win", OkOnly("Close")},
      {"needmorestars", OkOnly("Close")},
      {"playhop", OkOnly("Close")},
      {"playmg", OkOnly("Close")},
      {"setscr", YesNo("Setscr")},
      {"setwlp", YesNo("Setwlp")},
      {"savecart", YesNo("Savecart")},
      {"savemusic", YesNo("Savemusic")},
      {"savefailed", OkOnly("Close")},
      {"extgame", OkOnly("Close")},
      {"extcontent", OkOnly("Close")},
      {"dlg_open_bonusroom", {B{"secretroom_now", "goto_secretroom"}, kNone, B{"secretroom_later", "Close"}}},
  };
  return kTypes;
}

// The box works on its own copy of the table, so a change to buttons leaves Types() as it is. The
// actions capture this, so they are valid only while this object stays where it is.
dialog_common::dialog_common(common& owner) : CoreDialog(owner), buttons(Types()) {
  actions_ = {
      {"Close", [this] { Close(); }},
      {"NoAudio", [this] { NoAudio(); }},
      {"Corrupt", [this] { Corrupt(); }},
      {"Quit", [this] { Quit(); }},
      {"DelProfile",
       [this] {
         if (auto* p = C().dialog().As<dialog_profile>("profile")) p->DelProfile();
       }},
      {"Reset", [this] { Reset(); }},
      {"PerfModeOff", [this] { PerfModeOff(); }},
      {"ThxPlaying", [this] { ThxPlaying(); }},
      {"GoToSecretroom", [this] { GoToSecretroom(); }},
      {"goto_secretroom", [this] { goto_secretroom(); }},
      {"Setscr", [this] { Setscr(); }},
      {"Setwlp", [this] { Setwlp(); }},
      {"Savecart", [this] { Savecart(); }},
      {"Savemusic", [this] { Savemusic(); }},
  };
}

void dialog_common::Open(const std::string& dialog_type, std::optional<rt::Vec2> start) {
  (void)start;
  // An unknown type returns before anything is touched, so the box keeps its previous text,
  // buttons and current.
  auto it = buttons.find(dialog_type);
  if (it == buttons.end()) {
    R().trace().Line("[ dialog common ] unknown message box type '" + dialog_type + "'");
    return;
  }
  current = dialog_type;
  O("txt_dialog_common").SetStringId("str_dialog_common_" + dialog_type).SetVisible(true);
  for (size_t i = 0; i < 3; ++i) {
    const std::string side = kDialogSides[i];
    rt::Obj button = O(DialogButtonName("common", side));
    const std::optional<Button>& spec = it->second[i];
    if (!spec) {
      // The same three button objects serve every type, so a side without a button must lose what
      // the last type gave it. Going from "quit" to "emptyfield" hides left and right and shows
      // center.
      button.ClearHandler(rt::InputEvent::Press).SetVisible(false).SetInput(false);
      continue;
    }
    O("txt_" + button.Name()).SetStringId("str_common_" + spec->text);
    common* owner = &C();
    // The handler captures only the side and the owner, not the action. The press comes back
    // through ButtonMouseDown, which reads current at that moment.
    button.SetHandler(rt::InputEvent::Press, owner->SafeHandler([owner, side](const rt::Pointer&) {
      owner->dialog().ButtonMouseDown("common", side);
    }));
    button.SetActive(true).SetVisible(true).SetInput(true);
  }
}

void dialog_common::Close() { C().DialogWindowHide("common"); }

void dialog_common::Tell(const std::string& string_id, const rt::Value& params) {
  // Before the first box opens there is no type to explain, so the call does nothing.
  if (current) O("txt_dialog_common").SetStringId(string_id, params);
}

void dialog_common::ButtonMouseDown(const std::string& button, const std::string& param) {
  (void)param;
  if (!current) return;
  auto type = buttons.find(*current);
  if (type == buttons.end()) return;
  // Sides map to indexes 0, 1 and 2. With "reset" shown, "right" is index 2 and runs Close;
  // "center" has no entry there, so the loop ends without an action.
  for (size_t i = 0; i < 3; ++i)
    if (button == kDialogSides[i] && type->second[i]) return RunAction(type->second[i]->func);
}

void dialog_common::SetAction(const std::string& name, Action fn) {
  // An empty function is dropped and the earlier action stays; stored, it would throw when
  // RunAction calls it.
  if (fn) actions_[name] = std::move(fn);
}

void dialog_common::RunAction(const std::string& name) {
  auto it = actions_.find(name);
  if (it == actions_.end()) return;
  Action fn = it->second;  // the action may replace itself
  fn();
}

void dialog_common::SelectCurrentProfile() { C().ProfileSet(R().profiles().Current(), false); }

void dialog_common::NoAudio() {
  Close();
  C().is_enabled_show_window = true;
  SelectCurrentProfile();
}

void dialog_common::Corrupt() {
  Close();
  // Without profiles there is nothing to select, so a new one must be made. The layout "new" has
  // no cancel button, unlike "add".
  if (R().profiles().List().empty()) {
    Log("[ - ] Закрытие диалога < corrupt >: нет профилей.");
    C().DialogWindowShow("addprofile", "new", false);
    return;
  }
  SelectCurrentProfile();
}

void dialog_common::Quit() {
  if (R().device().platform == "android") R().device().Request("exit");
  else R().Quit();
}

void dialog_common::Reset() {
  auto* choice = C().dialog().As<dialog_playchoice>("playchoice");
  // The playchoice dialog holds the name of the progress to reset. Without that dialog, or with an
  // empty name, nothing is reset or saved, but the windows still change to the game-mode choice.
  const std::string prg = choice ? choice->resetprogress : "";
  if (!prg.empty()) {
    // A copy: the reset replaces the record it would otherwise point into.
    const rt::Value saved = C().ProgressCommon(prg);
    // A record that is not an object is passed as null. The save comes after the reset, so that
    // the profiles are written with the reset progress.
    C().ProgressReset(prg, saved.is_object() ? &saved : nullptr);
    R().profiles().SaveAll();
  }
  Close();
  C().DialogWindowHide("playchoice");
  C().DialogWindowShow("gamemode", "newgame", false);
}

void dialog_common::PerfModeOff() {
  // The flag becomes true here, and CheckLit in the options dialog shows the perfmode box unlit
  // while it is true.
  R().display().performance_mode = true;
  Close();
}

void dialog_common::ThxPlaying() {
  Close();
  C().LevelSwitch("menu", "game");
}

void dialog_common::GoToSecretroom() {
  Close();
  CallBound(R(), "rm_extra", "GoToSecretroom_end");
}

void dialog_common::goto_secretroom() {
  Close();
  // Stored before the switch, so that the state already names the progress the player came from
  // when the level changes.
  R().State()["secretroom_enter"] = rt::At(R().State(), "currentprogress");
  C().LevelSwitch("secretroom");
}

void dialog_common::Setscr() { FileHandedOver(R().documents().InstallScreensaver(kScreensaver), kScreensaver); }

void dialog_common::Setwlp() {
  // The path is the prefix followed by the current number, with no file extension; Savecart and
  // Savemusic build theirs the same way.
  const std::string path = kWallpaper + std::to_string(C().Game_().wallp_scr);
  FileHandedOver(R().documents().CopyPicture(path), path);
}

void dialog_common::Savecart() {
  const std::string path = kConceptArt + std::to_string(C().Game_().cart_scr);
  FileHandedOver(R().documents().CopyPicture(path), path);
}

void dialog_common::Savemusic() {
  const std::string path = kSoundtrack + std::to_string(C().Game_().num_track);
  FileHandedOver(R().documents().CopySound(path), path);
}

void dialog_common::FileHandedOver(bool ok, const std::string& path) {
  if (ok) {
    Close();
    return;
  }
  R().trace().Line("[ dialog common ] " + path + " did not reach the user's documents");
  // The window is not hidden first: the open box is refitted in place. current becomes
  // "savefailed", so the old "yes" is gone and the one button left, center, runs Close.
  Open("savefailed", std::nullopt);
}

}  // namespace game
