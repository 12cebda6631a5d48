#include "game/levels/menu/rm_menu/rm_menu.h"

#include "game/shared/common.h"

namespace game {

void rm_menu::Init() { ButtonSetPos(); }

void rm_menu::Bind(rt::Bindings& b) {
  b.Add("PlayDown", &rm_menu::PlayDown);
  b.Add("OptionsDown", &rm_menu::OptionsDown);
  b.Add("ProfileDown", &rm_menu::ProfileDown);
  b.Add("QuitDown", &rm_menu::QuitDown);
}

void rm_menu::Open() {
  State()["currentprogress"] = "std";
  common* c = Common();
  if (!c) return;
  // Each story's win is announced once per profile.
  const bool std_won = rt::Truth(rt::At(c->ProgressCommon("std"), "gamewin"));
  const bool ext_won = rt::Truth(rt::At(c->ProgressCommon("ext"), "gamewin"));
  if (std_won && !ext_won && !rt::Truth(rt::At(State(), "gamewin_dialog"))) {
    State()["gamewin_dialog"] = true;
    c->DialogWindowShow("common", "bonus_level");
  }
  if (ext_won && !rt::Truth(rt::At(State(), "gamewin_dialog_ext"))) {
    State()["gamewin_dialog_ext"] = true;
    c->DialogWindowShow("common", "bonus_level_win");
  }
}

void rm_menu::ButtonSetPos() {
  const double d = (R().display().app_w - 1024) / 2.0;
  O(kLeft).SetX(512 - d);
  O(kRight).SetX(512 + d);
}

void rm_menu::Click() { cmn().PlayAudio("snd", kClickSound); }

void rm_menu::PlayDown() {
  Click();
  // The play command follows the click after a moment.
  R().clock().After(0.5, Safe([this] {
    if (auto* c = Common()) c->MenuPlay();
  }));
}

void rm_menu::OptionsDown() {
  Click();
  if (auto* c = Common()) c->MenuOptions();
}

void rm_menu::ProfileDown() {
  Click();
  if (auto* c = Common()) c->MenuProfile();
}

void rm_menu::QuitDown() {
  Click();
  if (auto* c = Common()) c->MenuQuit();
}

}  // namespace game
