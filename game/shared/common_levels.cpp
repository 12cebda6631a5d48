// Level switching and level loading.
#include "game/interface/int_loading_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/drag_cut.h"
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_loading.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/progress_records.h"
#include "game/shared/room.h"

namespace game {

namespace {
// A function-key start: the entry's start room (none: the chapter's own); the elements before
// the entry's element done and started, the rest fresh.
void StartAtFunctionKey(const common::CheaterKey& entry, const std::vector<std::string>& elements, rt::Value& records) {
  rt::Value& common_rec = records["common"];
  if (entry.startroom) common_rec["currentroom"] = *entry.startroom;
  else common_rec.erase("currentroom");
  int d = entry.prg_elem ? 1 : 0;
  for (const std::string& e : elements) {
    if (entry.prg_elem && e == *entry.prg_elem) d = 0;
    records[e] = progress_element::Fresh(d, d);
  }
}
}  // namespace

void common::LevelSwitch(const std::string& level, std::optional<std::string> param) {
  // The start text is handed to the platform: only known levels and plain parameters go in.
  if (!IsAcceptedStart(level, param)) {
    R().trace().Line("[ common ] LevelSwitch refused: level '" + level + "'" +
                     (param ? " parameter '" + *param + "'" : ""));
    return;
  }
  // The piece carried goes home while its level is there to take it, and the save holds it there.
  CutDrag(R());
  // An open note is left with the level: what its close gives is kept in the save.
  if (common_impl* impl = Impl()) impl->HideNote(0);
  if (R().scene().Exists(rt::Scene::kInterface)) {
    for (const std::string& child : R().O(rt::Scene::kInterface).Children())
      if (auto* w = Mod<WidgetCore>(child)) w->Destroy();
  }
  const std::string text = param ? "common.Start('" + level + "','" + *param + "');" : "common.Start('" + level + "');";
  R().bus().Send(rt::msg::kLoadingState, rt::Value{{"visible", true}});
  CheckLoadingLevel(level);
  R().RequestLevelSwitch(text);
}

void common::LoadingScreenInit() {
  // The loading screen's picture is chosen from the first level load on, so it is there before
  // any level module loads.
  if (Mod<int_loading>(int_loading::kRoot)) return;
  if (auto* w = dynamic_cast<int_loading*>(R().modules().Load(int_loading::kPath))) w->Init();
}

void common::CheckLoadingLevel(const std::string& level) {
  if (auto* look = Mod<int_loading_impl>(int_loading::kLook)) look->CheckLevel(level);
}

namespace {
// A close-up stands in its room's scene until it is first opened: there it must not cover the
// room's gates. Opening it gives it input once its zoom has ended.
void CloseUpsTakeNoInput(rt::Runtime& rt, const std::string& room) {
  const rt::Object* r = rt.scene().Find(room);
  if (!r) return;
  for (const std::string& child : r->children)
    if (common::GetObjectPrefix(child).value_or("") == "zz") rt.O(child).SetInput(false);
}
}  // namespace

void common::InitLevelModules(const std::string& level, std::optional<std::vector<std::string>> modules) {
  const std::vector<std::string> names = modules ? *modules : Game_().room_names;
  for (const std::string& m : names) {
    const std::string path = "assets/levels/" + level + "/" + m + "/mod_" + GetObjectName(m).value_or(m);
    auto* mod = dynamic_cast<GameModule*>(R().modules().Load(path));
    if (!mod) {
      R().trace().Line("[ common ] no module " + path);
      continue;
    }
    if (auto* r = Room()) r->Define(m);
    if (Game_().relations) (*Game_().relations)[m] = rt::Value::object();
    CloseUpsTakeNoInput(R(), m);
    mod->Init();
  }
}

void common::LoadLevelModules(const std::string& level, std::optional<std::vector<std::string>> modules) {
  (void)level;
  const std::vector<std::string> names = modules ? *modules : Game_().room_names;
  for (const std::string& m : names)
    if (auto* mod = Mod<GameModule>(m); mod && mod->HasHook(kHookLoad)) mod->Load();
}

void common::SetCheaterKeyF(int key, const std::string& level, std::optional<std::string> element,
                            std::optional<std::string> start_room) {
  cheater_key_f_["F" + std::to_string(key)] = CheaterKey{level, std::move(element), std::move(start_room)};
}

void common::CheaterReset() {
  if (!R().config().cheater) return;
  if (auto* old = Mod<cheater>("cheater")) old->Destroy();
  if (auto* c = dynamic_cast<cheater*>(R().modules().Load(cheater::kPath))) c->Init();
}

void common::LevelLoad(const std::string& level, const std::string& type, const std::string& start_room,
                       std::optional<std::string> key) {
  CheckLoadingLevel(level);
  InitLevelModules(level);

  if (!R().profiles().LoadCurrent()) {
    R().trace().Line("FATAL ERROR!!! Save doesn't exist!");
  } else {
    UpdateGameMode(LoadGameMode());
    State()["currentprogress"] = type;
    ProgressCommonMutable(type)["chapter"] = level;
    interface* iface = Interface();
    if (iface) {
      iface->InventoryAutoHideLoad();
      iface->ButtonHintReload(rt::Num(rt::At(ProgressCommon(type), "hinttimer")));
    }
    rt::Value& records = State()["progress"][type];
    if (key) {
      auto it = cheater_key_f_.find("F" + *key);
      if (it != cheater_key_f_.end()) StartAtFunctionKey(it->second, Game_().progress_names, records);
      else R().trace().Line("[ common ] LevelLoad: no function-key entry F" + *key);
    }
    for (const std::string& e : Game_().progress_names) {
      if (!game::EnsureElementRecord(R(), records, type, e)) continue;
      const rt::Value& rec = records[e];
      if (rt::Num(rt::At(rec, "done")) == 1 || rt::Num(rt::At(rec, "start")) == 1) AddSubscribersToQueue(e);
    }
  }

  Prg_().current = type;
  LoadLevelModules(level);
  SetCursor("CURSOR_DEFAULT");
  if (auto* r = Room()) r->SetAutosave(true);
  GotoStartRoom(start_room);
  CheaterReset();
}

void common::MenuLoad(std::optional<std::string> from_game, const std::vector<std::string>& modules) {
  R().profiles().LoadCurrent();
  menu_.is_fromgame = from_game;
  InitLevelModules("menu", modules);
  SetCursor("CURSOR_DEFAULT");
  Cmn_().is_inmenunow = true;
  is_enabled_show_window = false;

  std::string start_room = "rm_menu";
  if (!from_game) {
    start_room = "rm_intro";
    // The first opening of the main menu runs the start checks, once.
    R().modules().SetHookOverride("rm_menu", "Open", [&rt = R()] {
      if (auto* c = CurrentCommon(rt)) c->RunOneTimeMenuOpen();
    });
  }
  GotoRoom(start_room, 0);
}

void common::RunOneTimeMenuOpen() {
  if (R().scene().Exists(kTimers) && !R().scene().Exists(fps_record::kTimer))
    R().scene().Create(fps_record::kTimer, kTimers, rt::Kind::Timer);
  is_enabled_show_window = true;
  CheckForceFullScreen();
  R().modules().ClearHookOverride("rm_menu", "Open");
  if (auto* m = Mod<GameModule>("rm_menu")) m->Open();
}

}  // namespace game
