// Replays from the extras room: the replay table, the start and end of a replay on the progress
// "secret", and what a replayed scene calls while it runs.
#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kReplay = "secret";
}  // namespace

const std::array<rm_extra::ReplayEntry, rm_extra::kReplays>& rm_extra::Replays(ReplayKind kind) {
  static const std::array<ReplayEntry, kReplays> kHo = {{{"trunk", 1},
                                                         {"balcony", 1},
                                                         {"inpicture", 1},
                                                         {"stuff", 2},
                                                         {"townlayout", 2},
                                                         {"oldbooks", 2},
                                                         {"lvl3door", 3},
                                                         {"fight", 3},
                                                         {"introubledwater", 3},
                                                         {"fathersnotes", 4},
                                                         {"carriage", 4},
                                                         {"herbalist", 4},
                                                         {"inlair", 4}}};
  static const std::array<ReplayEntry, kReplays> kMg = {{{"dollshop", 1},
                                                         {"atcashregister", 1},
                                                         {"mechanism", 1},
                                                         {"key", 2},
                                                         {"libraryentrance", 2},
                                                         {"ondoor", 2},
                                                         {"throughguards", 3},
                                                         {"disguise", 3},
                                                         {"makepotion", 3},
                                                         {"finale", 3},
                                                         {"doorlock", 4},
                                                         {"portalrenovation", 4},
                                                         {"throughwoods", 4}}};
  return kind == ReplayKind::Ho ? kHo : kMg;
}

std::string rm_extra::ReplayRoom(ReplayKind kind, const ReplayEntry& e) {
  return (kind == ReplayKind::Ho ? "ho_" : "mg_") + std::string(e.name);
}

std::string rm_extra::PreviewPicture(ReplayKind kind, int i, bool played) {
  const std::string p = std::to_string(kReplays + 1 - i);
  const std::string base =
      kind == ReplayKind::Ho ? "assets/levels/menu/rm_extra/ho/ho_" : "assets/levels/menu/rm_extra/mg/mg_";
  return base + p + (played ? "" : "_a");
}

bool rm_extra::Played(ReplayKind kind, const ReplayEntry& e) const {
  const char* list = kind == ReplayKind::Ho ? "playedhops" : "playedgames";
  return rt::Num(rt::At(rt::At(State(), list), "win_" + std::string(e.name))) == 1;
}

namespace {
// The entry an index of `game` points at, held to the table.
int EntryIndex(int i) { return i < 1 || i > rm_extra::kReplays ? 1 : i; }
}  // namespace

void rm_extra::ShowPreview(ReplayKind kind) {
  const int i = EntryIndex(kind == ReplayKind::Ho ? game().hop_scr : game().minigame_scr);
  const ReplayEntry& e = Replays(kind)[i - 1];
  O(kind == ReplayKind::Ho ? "spr_extra_hop_back" : "spr_extra_minigame_back")
      .SetPicture(PreviewPicture(kind, i, Played(kind, e)));
}

// ------------------------------------------------------------------------------ start

void rm_extra::ClickPlay_hop() { StartReplay(ReplayKind::Ho); }
void rm_extra::ClickPlay_minigame() { StartReplay(ReplayKind::Mg); }

bool rm_extra::CheckForLoad(const std::string& name) const {
  for (const std::string& n : loaded_)
    if (n == name) return true;
  return false;
}

void rm_extra::StartReplay(ReplayKind kind) {
  Click();
  // One replay at a time: a second press while the first one starts does nothing.
  if (replay_running_) return;
  const int i = EntryIndex(kind == ReplayKind::Ho ? game().hop_scr : game().minigame_scr);
  const ReplayEntry& e = Replays(kind)[i - 1];
  if (!Played(kind, e)) {
    ShowMessageBox(kind == ReplayKind::Ho ? "playhop" : "playmg");
    return;
  }
  auto* impl = Mod<common_impl>("common_impl");
  if (!impl) return;
  // A profile made in the main menu has no replay records until the menu opens again.
  impl->CreateMenuProgress(kReplay);
  State()["currentprogress"] = kReplay;
  impl->SetCurrentProgress(kReplay);
  const std::string room = ReplayRoom(kind, e);
  // Nothing to play: the extras room stays on the story's progress.
  auto back_to_story = [&] {
    State()["currentprogress"] = "std";
    impl->SetCurrentProgress("std");
  };
  if (!CheckForLoad(e.name)) {
    if (!impl->SecretLevelLoad("level" + std::to_string(e.chapter), room)) return back_to_story();
    loaded_.push_back(e.name);
  }
  if (!GoToReplay(kind, e.name)) return back_to_story();
  replay_running_ = true;
}

bool rm_extra::GoToReplay(ReplayKind kind, const std::string& name) {
  const std::string element = "win_" + name;
  common* c = Common();
  // The steps of a scene need their records too; a profile made or chosen after the main menu
  // opened has none yet.
  if (auto* impl = Mod<common_impl>("common_impl")) impl->CreateMenuProgress(kReplay);
  rt::Value* rec = c ? c->ElementRecord(kReplay, element) : nullptr;
  if (!rec) {
    // The main menu makes every replay record; one that is missing or damaged is made afresh.
    rt::Value& progress = State()["progress"];
    if (progress.is_object() && (!progress.contains(kReplay) || !progress[kReplay].is_object()))
      progress[kReplay] = rt::Value::object();
    if (progress.is_object()) rec = &(progress[kReplay][element] = rt::Value::object());
  }
  if (!rec) {
    R().trace().Line("[ rm_extra ] no progress record for the replay of " + element);
    return false;
  }
  (*rec)["done"] = 0;
  (*rec)["start"] = 0;
  if (kind == ReplayKind::Ho) (*rec)["found"] = rt::Value::array();
  cmn().GotoRoom((kind == ReplayKind::Ho ? "ho_" : "mg_") + name, 1, true);
  return true;
}

// ------------------------------------------------------------------------------ end

void rm_extra::GoToSecretroom() { ShowMessageBox("secretroom_leave_challenge"); }

void rm_extra::GoToSecretroom_end() {
  // The result window and the leave box both end a replay; only the first one acts.
  if (!replay_running_) return;
  replay_running_ = false;
  // The scene's PreClose runs at once, still on the replay's progress.
  cmn().GotoRoom("rm_extra");
  State()["currentprogress"] = "std";
  if (auto* impl = Mod<common_impl>("common_impl")) impl->SetCurrentProgress("std");
}

// ------------------------------------------------------------------------------ scene calls

void rm_extra::GateMouseEnter(const std::string& sender, const std::string& cursor, const std::string& destination) {
  if (common* c = Common()) c->SetCursor(cursor.empty() ? "CURSOR_DEFAULT" : cursor);
  const std::string focus = "grm_" + sender + "_focus";
  if (R().scene().Exists(focus)) {
    const double a = O(focus).Alpha();
    O(focus).Animate(rt::Prop::Alpha, {{0, 0, {a}}, {kGateHoverTime * (1 - a), 0, {1}}});
  }
  if (auto* impl = Mod<common_impl>("common_impl")) impl->PopupShow(destination);
}

namespace {
std::string PuzzleName(rt::Runtime& rt, const std::optional<std::string>& name) {
  if (name) return *name;
  return common::GetObjectName(GetCurrentRoom(rt)).value_or("");
}
}  // namespace

bool rm_extra::MiniGameShow(std::optional<std::string> name) {
  const std::string element = "win_" + PuzzleName(R(), name);
  bool marked = false;
  if (!cmn().IsEventStart(element)) {
    cmn().SetEventStart(element);
    marked = true;
  }
  if (auto* ui = Mod<interface>("interface")) {
    ui->ButtonInfoShow();
    ui->ButtonResetShow();
  }
  return marked;
}

bool rm_extra::MiniGameHide(std::optional<std::string> name) {
  const std::string element = "win_" + PuzzleName(R(), name);
  if (!cmn().IsEventStart(element) || cmn().IsEventDone(element)) return false;
  if (auto* ui = Mod<interface>("interface")) {
    ui->ButtonInfoHide();
    ui->ButtonResetHide();
  }
  return true;
}

}  // namespace game
