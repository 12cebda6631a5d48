// The game's bus events and the core's handlers of game and platform messages.
//
// The subscriptions are made once per run and outlive level switches, so no handler holds a
// module: each resolves the running level's `common` and `common_impl` when the message comes.
#include <cstdio>
#include <functional>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

struct common::Subscriptions {
  std::vector<uint64_t> ids;
  bool back_key = false;
};

namespace {

constexpr int kMaxDumpDepth = 32;

using Route = std::function<void(rt::Runtime&, const rt::Value&)>;

common_impl* ImplOf(rt::Runtime& rt) { return rt.modules().Get<common_impl>("common_impl"); }
interface* IfaceOf(rt::Runtime& rt) {
  return rt.modules().Get<interface>("interface");
}

// Calls fn with the running level's common_impl, when there is one.
template <class F>
void WithImpl(rt::Runtime& rt, F fn) {
  if (auto* impl = ImplOf(rt)) fn(*impl);
}

bool Flag(const rt::Value& params, const char* key) { return rt::Truth(rt::At(params, key)); }

// A message that only the game half handles, with no parameter.
Route ToImpl(void (common_impl::*handler)()) {
  return [handler](rt::Runtime& rt, const rt::Value&) { WithImpl(rt, [&](common_impl& i) { (i.*handler)(); }); };
}

// What the core does on each game event, in the order the events are defined.
const std::vector<std::pair<const char*, Route>>& GameEventRoutes() {
  static const std::vector<std::pair<const char*, Route>> kRoutes = {
      {ev::Event_ButtonGuide_Click,
       [](rt::Runtime& rt, const rt::Value&) {
         WithImpl(rt, [](common_impl& i) { i.ButtonGuide_Click(); });
         if (auto* ui = IfaceOf(rt)) ui->StrategyGuideShow();
       }},
      {ev::Event_ButtonHint_Click,
       [](rt::Runtime& rt, const rt::Value& p) {
         WithImpl(rt, [&](common_impl& i) { i.ButtonHint_Click(Flag(p, "hint_state")); });
       }},
      {ev::Event_ButtonInfo_Click, ToImpl(&common_impl::ButtonInfo_Click)},
      {ev::Event_ButtonReset_Click, ToImpl(&common_impl::ButtonReset_Click)},
      {ev::Event_ButtonSkip_Click,
       [](rt::Runtime& rt, const rt::Value& p) {
         WithImpl(rt, [&](common_impl& i) { i.ButtonSkip_Click(Flag(p, "skip_ready")); });
       }},
      {ev::Event_ButtonLock_Click,
       [](rt::Runtime& rt, const rt::Value&) {
         if (auto* ui = IfaceOf(rt)) ui->InventoryAutoHideSet(!ui->InventoryAutoHideGet());
         WithImpl(rt, [](common_impl& i) { i.ButtonLock_Click(); });
       }},
      {ev::Event_ButtonMap_Click, ToImpl(&common_impl::ButtonMap_Click)},
      {ev::Event_ButtonMenu_Click,
       [](rt::Runtime& rt, const rt::Value&) {
         WithImpl(rt, [](common_impl& i) { i.ButtonMenu_Click(); });
         if (auto* c = CurrentCommon(rt)) c->DialogWindowShow("options", "game", true);
       }},
      {ev::Event_FrameSubroom_Click,
       [](rt::Runtime& rt, const rt::Value&) {
         if (auto* c = CurrentCommon(rt)) c->CloseSubRoom();
         WithImpl(rt, [](common_impl& i) { i.FrameSubroom_Click(); });
         if (auto* ui = IfaceOf(rt)) ui->CheaterUpdateSubroom("");
       }},
      {ev::Event_Tutorial_Click,
       [](rt::Runtime& rt, const rt::Value& p) {
         WithImpl(rt, [&](common_impl& i) { i.Tutorial_Click(rt::Str(rt::At(p, "button_id"))); });
       }},
      {ev::Event_HoHint_NoObjects, ToImpl(&common_impl::HoHint_NoObjects)},
      {ev::Event_DialogHo_Show, ToImpl(&common_impl::DialogHo_Show)},
      {ev::Event_DialogHo_Hide, ToImpl(&common_impl::DialogHo_Hide)},
      {ev::Event_PanelNotification_Click,
       [](rt::Runtime& rt, const rt::Value& p) {
         const rt::Value& t = rt::At(p, "notification_type");
         const std::string type = t.is_string() ? t.get<std::string>() : t.dump();
         WithImpl(rt, [&](common_impl& i) { i.PanelNotification_Click(type); });
       }},
  };
  return kRoutes;
}

// A platform notice that the core only writes to the trace before the game half's no-op.
Route Notice(const std::string& line, void (common_impl::*hook)()) {
  return [line, hook](rt::Runtime& rt, const rt::Value&) {
    rt.trace().Line(line);
    WithImpl(rt, [&](common_impl& i) { (i.*hook)(); });
  };
}

}  // namespace

void common::InitEvents() {
  // The event names are constants (namespace ev); nothing is made at run time.
}

void common::SubscribeEvents() {
  auto subs = std::make_shared<Subscriptions>();
  rt::Runtime& rt = R();
  auto on = [&](const std::string& msg, Route route) {
    subs->ids.push_back(
        rt.bus().Subscribe(msg, [&rt, route](const std::string&, const rt::Value& p) { route(rt, p); }));
  };
  for (const auto& [name, route] : GameEventRoutes()) on(name, route);

  on(rt::msg::kCheatKey, [](rt::Runtime& r, const rt::Value& p) {
    // Key codes are bytes; anything else from outside is not a key.
    const auto code = rt::ReadInt(rt::At(p, "key"), 0, 255);
    if (!code) return r.trace().Warn("cheat key " + rt::At(p, "key").dump() + " out of range; ignored");
    const int key = *code;
    if (auto* c = CurrentCommon(r)) c->CheaterKeyJump(key);
    WithImpl(r, [&](common_impl& i) { i.CheaterKeyPress(key); });
  });
  on(rt::msg::kScreenMode, [](rt::Runtime& r, const rt::Value& p) {
    if (auto* c = CurrentCommon(r)) c->ScreenModeChanged(p);
  });
  // The closing handler holds the subscriptions, so that it can remove them in any level.
  on(rt::msg::kApplicationClosing, [subs](rt::Runtime& r, const rt::Value&) {
    // An open note is left with the game: what its close gives goes into the last save.
    WithImpl(r, [](common_impl& i) { i.HideNote(0); });
    auto* c = CurrentCommon(r);
    if (c) c->ApplicationClose();
    if (c) c->UnubscribeEvents(*subs);
    WithImpl(r, [](common_impl& i) { i.Application_Closing(); });
  });
  // A phone may end a game it has put away without a word: what closing records goes into the
  // save the platform writes at the pause too.
  on(rt::msg::kApplicationPaused, [](rt::Runtime& r, const rt::Value&) {
    if (auto* c = CurrentCommon(r)) c->ApplicationClose();
  });
  on(rt::msg::kGotoMainMenu, Notice("[ common ] platform notice: go to main menu", &common_impl::GotoMainMenu));
  on(rt::msg::kFullHideWait, Notice("[ common ] platform notice: full hide wait", &common_impl::FullHideWait));
  on(rt::msg::kFullBack, Notice("[ common ] platform notice: full back", &common_impl::FullBack));
  on(rt::msg::kApplicationUnpaused,
     Notice("[ common ] platform message: application unpaused", &common_impl::Application_Unpaused));
  on(rt::msg::kScriptError, [](rt::Runtime& r, const rt::Value& p) {
    if (auto* c = CurrentCommon(r)) c->Handle_Script_Error(rt::msg::kScriptError, p);
  });
  if (rt.device().platform == "android" && !subscribe_android_back_pressed_) {
    on(rt::msg::kBackKey, [](rt::Runtime& r, const rt::Value&) {
      if (auto* c = CurrentCommon(r)) c->AndroidBackPressed();
    });
    subs->back_key = true;
    subscribe_android_back_pressed_ = true;
  }
}

void common::UnubscribeEvents(Subscriptions& subs) {
  for (uint64_t id : subs.ids) R().bus().Unsubscribe(id);
  subs.ids.clear();
}

void common::AndroidBackPressed() {
  if (auto* impl = Impl()) impl->AndroidBackPressed();
}

void common::CheaterKeyJump(int key) {
  // Developer keys reach the game only in a cheater build; a message sent by other means is
  // not trusted to restart a chapter.
  if (!R().config().cheater) return;
  const int n = key - 111;
  if (n < 1 || n > 12) return;
  auto it = cheater_key_f_.find("F" + std::to_string(n));
  if (it == cheater_key_f_.end()) return;
  // A chapter played with no profile saves nothing and leaves the menu offering a game that
  // does not exist.
  if (R().profiles().Current().empty()) {
    R().trace().Line("[ common ] function-key jump F" + std::to_string(n) + " refused: no profile");
    return;
  }
  LevelSwitch(it->second.level, std::to_string(n));
}

void common::ScreenModeChanged(const rt::Value& params) {
  LogTrace("[ ! ] Изменение режима экрана: ширина = " + std::to_string(R().display().app_w) + ".");
  if (Cmn_().is_inmenunow) {
    if (auto* m = Mod<rm_menu>("rm_menu")) m->ButtonSetPos();
  }
  const rt::Value& full = rt::At(params, "togglefullscreen");
  const rt::Value& wide = rt::At(params, "togglewidescreen");
  const bool failed = full.is_boolean() && !full.get<bool>() && wide.is_boolean() && !wide.get<bool>();
  if (failed && is_enabled_show_window) {
    LogTrace("[ ! ] Изменение режима экрана: невозможно.");
    DialogWindowShow("togglescreen", common_dialog_togglescreen_is_changed_widescreen ? "wide" : "full", false);
    return;
  }
  LogTrace("[ ! ] Изменение режима экрана: установка опций.");
  if (auto* options = dialog().As<dialog_options>("options")) options->CheckSet({"fullscreen", "widescreen"});
  if (is_enabled_show_window) fps.Check(true);
  if (!Cmn_().is_inmenunow) {
    if (auto* gi = Mod<interface_impl>("interface_impl")) gi->CheckScreens();
  }
}

void common::ApplicationClose() {
  if (Cmn_().is_inmenunow) return;
  SaveInterfaceTimers();
  if (auto* ui = Interface()) ui->InventoryAutoHideSave();
}

void common::SaveInterfaceTimers() {
  const std::string shown = Room() ? Room()->GetCurrent() : "";
  const std::string type = rt::Str(rt::At(State(), "currentprogress"));
  interface* ui = Interface();
  if (!type.empty()) {
    if (GetObjectPrefix(shown).value_or("") == "mg") {
      rt::Value* rec = ElementRecord(type, "win_" + GetObjectName(shown).value_or(""));
      if (rec && rt::Num(rt::At(*rec, "start")) == 1 && rt::Num(rt::At(*rec, "done")) == 0)
        (*rec)["skiptimer"] = ui ? ui->ButtonSkipGetTime() : 0.0;
    }
    ProgressCommonMutable(type)["hinttimer"] = ui ? ui->ButtonHintGetTime() : 0.0;
  }
  if (auto* impl = Impl()) impl->SaveInterfaceTimers();
}

std::string common::TableToString(const rt::Value& table_in, int table_depth, const std::string& symbol_lf,
                                  const std::string& symbol_ct) {
  if (!table_in.is_object() && !table_in.is_array()) return "";
  std::string out = table_depth == 0 ? symbol_lf : "";
  auto text_of = [](const rt::Value& v) -> std::string {
    if (v.is_string()) return "'" + v.get<std::string>() + "'";
    if (v.is_object()) return "table: object";
    if (v.is_array()) return "table: array";
    // Bad bytes in a message must not stop the dump.
    return v.dump(-1, ' ', false, rt::Value::error_handler_t::replace);
  };
  auto line = [&](const std::string& key, const rt::Value& v) {
    for (int i = 0; i < table_depth; ++i) out += symbol_ct;
    out += key + " = " + text_of(v) + symbol_lf;
    if (!v.is_object() && !v.is_array()) return;
    // Messages come from outside: a nesting this deep is cut rather than followed.
    if (table_depth + 1 >= kMaxDumpDepth) {
      for (int i = 0; i <= table_depth; ++i) out += symbol_ct;
      out += "..." + symbol_lf;
      return;
    }
    out += TableToString(v, table_depth + 1, symbol_lf, symbol_ct);
  };
  if (table_in.is_object()) {
    for (auto it = table_in.begin(); it != table_in.end(); ++it) line(it.key(), it.value());
  } else {
    for (size_t i = 0; i < table_in.size(); ++i) line(std::to_string(i + 1), table_in[i]);
  }
  return out;
}

void common::Handle_Script_Error(const std::string& msg, const rt::Value& params) {
  (void)msg;
  if (Cmn_().bError == 1) return;
  // The guard is cleared however the dump ends.
  struct Guard {
    int& flag;
    ~Guard() { flag = 0; }
  } guard{Cmn_().bError};
  Cmn_().bError = 1;
  R().trace().Line("Handle_Script_Error sError = " + TableToString(params));
}

}  // namespace game
