// Profiles and progress records in profile_state.
#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialog_profile.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/progress_records.h"

namespace game {

namespace {
// The object under key, made an object when it is missing or of another kind (a damaged tree).
rt::Value& ObjectAt(rt::Runtime& rt, rt::Value& parent, const std::string& key) {
  if (!parent.is_object()) {
    rt.trace().Line("[ common ] profile_state: a record is not a table, replaced");
    parent = rt::Value::object();
  }
  rt::Value& v = parent[key];
  if (!v.is_object()) {
    if (!v.is_null()) rt.trace().Line("[ common ] profile_state: '" + key + "' is not a table, replaced");
    v = rt::Value::object();
  }
  return v;
}

// The chapters each story is played in, its first one first.
struct Story {
  const char* type;
  std::vector<std::string> levels;
};
const std::vector<Story>& Stories() {
  static const std::vector<Story> kStories = {{"std", {"level1", "level2", "level3"}}, {"ext", {"level4"}}};
  return kStories;
}

// Why a story's saved record cannot be played on, or empty when it can.
std::string RecordDamage(const rt::Value& records, const Story& story) {
  if (!records.is_object()) return "not a table";
  const rt::Value& head = rt::At(records, "common");
  if (!head.is_object()) return "no common record";
  const rt::Value& chapter = rt::At(head, "chapter");
  if (!chapter.is_string()) return "no chapter";
  const std::string& level = chapter.get_ref<const std::string&>();
  if (std::find(story.levels.begin(), story.levels.end(), level) != story.levels.end()) return "";
  return "chapter " + chapter.dump(-1, ' ', false, rt::Value::error_handler_t::replace) + " is none of its own";
}

// Checks the progress records of a loaded save. A damaged or missing one is kept aside as the file
// was and the story starts again from a sound record (its first chapter: nothing in the damaged
// one says which chapter was reached and with what), a won story staying won; answers whether any
// was. An empty tree is a new profile's: its records are made as the first chapter's.
bool MendProgress(common& c) {
  rt::Value& state = c.State();
  if (!state.is_object()) return false;
  if (state.empty()) {
    for (const Story& story : Stories())
      state["progress"][story.type] = rt::Value{
          {"common", {{"gamestart", false}, {"gamewin", false}, {"chapter", story.levels.front()}, {"hinttimer", 0}}}};
    return false;
  }
  std::vector<std::string> damaged;
  std::string why;
  auto progress = state.find("progress");
  if (progress == state.end() || !progress->is_object()) {
    damaged = common::ProfileTypes();
    why = progress == state.end() ? "no progress" : "progress is not a table";
  } else {
    const rt::Value& all = *progress;
    for (const Story& story : Stories()) {
      auto rec = all.find(story.type);
      const std::string damage = rec == all.end() ? "missing" : RecordDamage(*rec, story);
      if (damage.empty()) continue;
      damaged.push_back(story.type);
      why += (why.empty() ? "" : "; ") + std::string(story.type) + ": " + damage;
    }
  }
  if (damaged.empty()) return false;
  c.R().trace().Line("[ common ] profile_state: damaged progress (" + why + "); the story starts again");
  c.R().profiles().KeepCurrentAside(why);
  for (const std::string& type : damaged) {
    // A copy: the reset replaces the record it would otherwise point into.
    const rt::Value saved = rt::At(rt::At(c.State(), "progress"), type);
    const rt::Value head = rt::At(saved, "common");
    c.ProgressReset(type, head.is_object() ? &head : nullptr);
  }
  return true;
}

}  // namespace

const std::vector<std::string>& common::ProfileTypes() {
  static const std::vector<std::string> kTypes = {"std", "ext", "secret"};
  return kTypes;
}

const rt::Value& common::ProgressCommon(const std::string& type) const {
  return rt::At(rt::At(rt::At(State(), "progress"), type), "common");
}

rt::Value& common::ProgressCommonMutable(const std::string& type) {
  rt::Value& progress = ObjectAt(R(), State(), "progress");
  return ObjectAt(R(), ObjectAt(R(), progress, type), "common");
}

rt::Value* common::ElementRecord(const std::string& type, const std::string& element) {
  rt::Value& s = State();
  if (!s.is_object()) return nullptr;
  auto progress = s.find("progress");
  if (progress == s.end() || !progress->is_object()) return nullptr;
  auto records = progress->find(type);
  if (records == progress->end() || !records->is_object()) return nullptr;
  auto rec = records->find(element);
  if (rec == records->end() || !rec->is_object()) return nullptr;
  return &*rec;
}

bool EnsureElementRecord(rt::Runtime& rt, rt::Value& records, const std::string& type, const std::string& element) {
  auto rec = records.find(element);
  if (rec != records.end() && rec->is_object()) return true;
  if (rec != records.end())
    rt.trace().Line("[ common ] profile_state: record '" + element + "' of " + type + " is not a table (" +
                    std::string(rec->type_name()) + "); it starts afresh");
  records[element] = progress_element::Fresh();
  return false;
}

void common::ProfileInit() {
  LogTrace("[ - ] Инициализация глобальных переменных.");
  rt::Value fresh = rt::Value::object();
  if (project) fresh["project"] = rt::Value{{"name", project->name}, {"version", project->version}};
  fresh["gamemode"] = 0;
  fresh["inventory_autohide"] = false;
  fresh["currentprogress"] = "std";
  fresh["progress"] = rt::Value::object();
  State() = std::move(fresh);
  for (const std::string& type : ProfileTypes()) ProgressReset(type);
  if (auto* impl = Impl()) impl->ProfileInit();
}

void common::ProgressReset(const std::string& prg, const rt::Value* save) {
  const bool gamewin = save && rt::At(*save, "gamewin") == true;
  rt::Value& progress = ObjectAt(R(), State(), "progress");
  progress[prg] =
      rt::Value{{"common", {{"gamestart", false}, {"gamewin", gamewin}, {"chapter", "level"}, {"hinttimer", 0}}}};
  State()["inventory_autohide"] = false;
  if (auto* impl = Impl()) impl->ProgressReset(prg, save);
}

void common::ProfileSet(const std::string& newprofile, bool needcheck) {
  LogTrace("[ - ] Установка профиля: профиль установлен.");
  R().profiles().Select(newprofile);
  if (auto* m = Mod<rm_menu>("rm_menu")) m->SetProfileText(newprofile);
  ProfileInit();
  if (!needcheck) ProfileCheck();
  R().profiles().SaveAll();
}

void common::ProfileCheck() {
  LogTrace("[ - ] Проверка профилей.");
  rt::ProfileStatus status = rt::ProfileStatus::Ok;
  const std::string current = R().profiles().Current(&status);
  if (status == rt::ProfileStatus::Damaged) {
    LogTrace("[ - ] Проверка профилей: < profile_list > поврежден.");
    DialogWindowShow("common", "corrupt", false);
    R().profiles().DamageReported();
    // A list rebuilt from the saves names the profile the box goes on with: its save is read now,
    // so that the save made as this selection ends writes it back rather than a fresh tree, and
    // the box tells that the progress is kept. A save that does not load starts anew, as the
    // box's own text says.
    const std::optional<rt::Profiles::Rebuild>& rebuilt = R().profiles().Rebuilt();
    auto* box = dialog().As<dialog_common>("common");
    if (current.empty() || !R().profiles().LoadCurrent() || !rebuilt || !box) return;
    if (!rebuilt->taken_back.empty() || !rebuilt->left_out.empty()) {
      // A list that still reads, and no longer named some saves: the box names the profiles taken
      // back, and those a full list leaves out.
      auto quoted = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& name : names) out += (out.empty() ? "\"" : ", \"") + name + "\"";
        return out;
      };
      const bool taken = !rebuilt->taken_back.empty(), left = !rebuilt->left_out.empty();
      box->Tell(taken && left ? "str_dialog_common_corrupt_list_taken_back_left_out"
                : taken       ? "str_dialog_common_corrupt_list_taken_back"
                              : "str_dialog_common_corrupt_list_left_out",
                rt::Value{{"names", quoted(rebuilt->taken_back)}, {"left_out", quoted(rebuilt->left_out)}});
    } else {
      box->Tell(rebuilt->unnamed ? "str_dialog_common_corrupt_list_unnamed" : "str_dialog_common_corrupt_list");
    }
    return;
  }
  if (status == rt::ProfileStatus::NoProfiles) {
    LogTrace("[ - ] Проверка профилей: нет профилей.");
    if (auto* m = Mod<rm_menu>("rm_menu")) m->SetProfileText("");
    DialogWindowShow("addprofile", "new", false);
    return;
  }
  LogTrace("[ - ] Проверка профилей: существуют.");
  if (auto* d = dialog().As<dialog_profile>("profile")) d->SelectRowOf(current);
  LogTrace("[ - ] Проверка профилей: текущий выделен.");
  if (!R().profiles().LoadCurrent()) {
    // The profile service has already kept the unreadable save aside.
    LogTrace("[ - ] Проверка профилей: текущий поврежден.");
    DialogWindowShow("common", "corrupt", false);
    return;
  }
  if (MendProgress(*this)) {
    // Reported as a damaged save is; the mended tree is saved with the profile's selection.
    LogTrace("[ - ] Проверка профилей: текущий поврежден.");
    DialogWindowShow("common", "corrupt", false);
    return;
  }
  LogTrace("[ - ] Проверка профилей: текущий загружен, установка режима игры.");
  UpdateGameMode(LoadGameMode());
  StartFpsTimer();
}

std::string common::ProfileNameTrim(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

}  // namespace game

namespace game {

void common::StartFpsTimer() {
  if (!R().scene().Exists(fps_record::kTimer)) R().scene().Create(fps_record::kTimer, kTimers, rt::Kind::Timer);
  R().O(fps_record::kTimer).OnEnd(Safe([this] { fps.Check(true); })).TimerStart(fps.time);
}

}  // namespace game
