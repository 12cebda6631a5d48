#include "game/levels/common/common_impl.h"

#include <utility>

#include "game/shared/common.h"
#include "game/shared/room.h"
#include "game/shared/dialogs/dialog_common.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"

namespace game {

// ------------------------------------------------------------------------------ port

std::string port::ios_lang() const {
  if (!rt_->device().IsMobile()) return "en";
  static const char* const kLangs[] = {"en", "ja", "ru", "de", "fr"};
  for (const char* l : kLangs)
    if (rt_->device().language == l) return l;
  return "en";
}

void port::Scale(int on, std::optional<std::string> room) {
  bool zoom = false;
  if (on == 1) {
    common* c = CurrentCommon(*rt_);
    std::string r = room ? *room : (c ? c->GetCurrentRoom() : "");
    if (r.empty()) r = "rm_intro";
    // Hidden-object scenes are the only places of this set that zoom.
    zoom = common::GetObjectPrefix(r).value_or("") == "ho";
  }
  rt_->device().multitouch = zoom;
  rt_->bus().Send(rt::msg::kZoom, rt::Value{{"zoom", zoom}});
}

void port::TapDown(double seconds) {
  static constexpr const char* kBlocker = "obj_port_tap_down";
  if (!rt_->scene().Exists(kBlocker)) return;
  rt_->O(kBlocker).SetInput(true);
  rt::Runtime* r = rt_;
  rt_->clock().After(seconds, [r] { r->O(kBlocker).SetInput(false); });
}

void port::ShowPopUp() {
  active_popup = true;
  common* c = CurrentCommon(*rt_);
  const std::string room = c ? c->GetCurrentRoom() : "";
  const double time = common::GetObjectPrefix(room).value_or("") == "ho" ? 0.5 : 2.0;
  // The timer lives in the level, so it ends with it.
  if (!rt_->scene().Exists(kPopupTimer)) {
    const std::string holder = rt_->scene().Exists(common::kTimers) ? common::kTimers : rt::Scene::kLevel;
    rt_->scene().Create(kPopupTimer, holder, rt::Kind::Timer);
  }
  rt::Runtime* r = rt_;
  rt_->O(kPopupTimer).OnEnd([r] {
    if (auto* impl = r->modules().Get<common_impl>("common_impl")) impl->Port().active_popup = false;
    if (auto* ui = r->modules().Get<interface>("interface")) ui->PopupHide();
  });
  rt_->O(kPopupTimer).TimerStart(time);
}

void common_impl::HintShowPlace(const std::string& place, const std::string& element, bool dbl) {
  (void)element;
  static constexpr const char* kLayer = "int_effects_impl";
  if (!R().scene().Exists(place) || !R().scene().Exists(kLayer)) return;
  const std::string room = cmn().current_zz.value_or(GetCurrentRoom(R()));
  const std::string marker = "obj_hint_place_" + room + (dbl ? "_double_hint" : "");
  if (R().scene().Exists(marker)) return;
  R().scene().Create(marker, kLayer, rt::Kind::Plain);
  const rt::Vec2 at = R().scene().PosIn(place, kLayer);
  O(marker).SetZ(555).SetPos(at.x, at.y).SetData("place", place);
  O(marker).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {2, 0, {1}}, {kHintMarkerTime, 0, {0}}},
                    Safe([this, marker] { R().scene().Delete(marker); }));
}

// ------------------------------------------------------------------------------ set-up

namespace {
struct CursorEntry {
  const char* name;
  const char* path;
  int system_index;
};
// In the order that gives each cursor its id.
constexpr CursorEntry kCursors[] = {
    {"CURSOR_NULL", "", 0},
    {"CURSOR_DEFAULT", "assets/cursors/cursor", 2},
    {"CURSOR_LOUPE", "assets/cursors/cursor_loupe", 10},
    {"CURSOR_GET", "assets/cursors/cursor_get", 4},
    {"CURSOR_HAND", "assets/cursors/cursor_hand", 4},
    {"CURSOR_USE", "assets/cursors/cursor_use", 4},
    {"CURSOR_DOWN", "assets/cursors/cursor_down", 10},
    {"CURSOR_UP", "assets/cursors/cursor_up", 14},
    {"CURSOR_LEFT", "assets/cursors/cursor_left", 10},
    {"CURSOR_RIGHT", "assets/cursors/cursor_right", 10},
    {"CURSOR_FINGER", "assets/cursors/cursor_finger", 10},
};

// A controller with Open only.
class OpenOnlyDialog : public Dialog {
 public:
  explicit OpenOnlyDialog(std::function<void()> open) : open_(std::move(open)) {}
  void Open(const std::string&, std::optional<rt::Vec2>) override {
    if (open_) open_();
  }
  bool HasButtonMouseDown() const override { return false; }

 private:
  std::function<void()> open_;
};
}  // namespace

void common_impl::Init() {
  common* c = Common();
  if (!c) return;
  c->NewGame();
  cmn().gamemode_types = {"casual", "advanced", "hardcore", "custom"};
  is_in_map = 0;
  port_ = std::make_unique<port>(R());
  for (const CursorEntry& e : kCursors) c->CursorLoad(e.name, e.path, e.system_index);
  for (int key = 1; key <= 4; ++key) c->SetCheaterKeyF(key, "level" + std::to_string(key));
  // The level-start defaults: written into the tree in use, before any save is loaded.
  ProfileDefaults();

  c->dialog().Add("custom", std::make_unique<OpenOnlyDialog>(nullptr));
  c->dialog().Add("help", std::make_unique<OpenOnlyDialog>(nullptr));
  if (auto* box = c->dialog().As<dialog_common>("common"))
    box->SetAction("ThxPlaying", Safe([this] { DialogCommonThxPlaying(); }));
  if (auto* options = c->dialog().As<dialog_options>("options")) options->slider_width = 210;
  if (R().device().IsMobile()) {
    for (const char* row : {"dialog_options_fullscreen", "dialog_options_widescreen", "dialog_options_cursor"})
      O(row).SetVisible(false).SetActive(false).SetInput(false);
    O("spr_dialog_addprofile").SetY(R().device().platform == "ios" ? -200 : -120);
  }
  cmn().impl_bound = true;
}

void common_impl::Bind(rt::Bindings& b) {
  b.Add("DialogButtonMouseEnter", &common_impl::DialogButtonMouseEnter);
  b.Add("DialogButtonMouseLeave", &common_impl::DialogButtonMouseLeave);
}

// ------------------------------------------------------------------------------ profile defaults

rt::Value common_impl::CustomGamemodeDefaults() {
  rt::Value v = rt::Value::object();
  for (const char* k : {"item", "fx", "fx_ho", "icon", "tasks", "tutorial", "texts", "use_hint", "use_skip"}) v[k] = 1;
  v["hint_rechange"] = 90;
  v["skip_time"] = 90;
  return v;
}

namespace {
struct AchievementGoal {
  const char* id;
  int goal;
};
constexpr AchievementGoal kAchievements[] = {
    {"collect_1_flower", 1},      {"collect_5_flowers", 1},     {"collect_15_flowers", 1},
    {"collect_30_flowers", 1},    {"collect_100_flowers", 1},   {"collect_200_flowers", 1},
    {"collector", 1},             {"one_mg_without_skip", 1},   {"three_mg_without_skip", 3},
    {"seven_mg_without_skip", 5}, {"fifteen_mg_without_skip", 10}, {"all_mg_without_skip", 26},
    {"one_ho_without_hint", 1},   {"three_ho_without_hint", 3}, {"five_ho_without_hint", 5},
    {"ten_ho_without_hint", 10},  {"all_ho_without_hint", 13},  {"three_ho_three_min", 1},
    {"five_ho_three_min", 1},     {"ten_ho_three_min", 1},      {"one_mg_less_one_min", 1},
    {"one_ho_less_one_min", 1},   {"one_ho_more_ten_min", 1},   {"three_item_ho", 1},
    {"five_item_ho", 1},          {"ten_item_ho", 1},
};
}  // namespace

const std::vector<std::string>& common_impl::AchievementIds() {
  static const std::vector<std::string> kIds = [] {
    std::vector<std::string> ids;
    for (const AchievementGoal& a : kAchievements) ids.push_back(a.id);
    return ids;
  }();
  return kIds;
}

namespace {
// Each id maps to {count, revealed, goal}.
rt::Value Achievements() {
  rt::Value a = rt::Value::object();
  for (const AchievementGoal& g : kAchievements) a[g.id] = rt::Value::array({0, 0, g.goal});
  return a;
}

rt::Value DiaryByType(const rt::Value& v) { return rt::Value{{"std", v}, {"ext", v}}; }
rt::Value BonusTutorsShown() { return rt::Value{{"bonus", 0}, {"ach", 0}, {"coll", 0}}; }

// The groups that a fresh profile gets and that a level start adds to a tree lacking them.
const std::vector<std::pair<const char*, rt::Value>>& SharedDefaults() {
  static const std::vector<std::pair<const char*, rt::Value>> kDefaults = {
      {"noskipgames", rt::Value::array()},
      {"nohintho", rt::Value::array()},
      {"collect_found", rt::Value::array()},
      {"playedhops", rt::Value::array()},
      {"playedgames", rt::Value::array()},
      {"collectable", rt::Value::array()},
      {"map_diary_notes", DiaryByType(rt::Value::array())},
      {"map_diary_notes_read", DiaryByType(0)},
      {"secretroom_enter", "menu"},
      {"secretroom", rt::Value{{"prize_unlocked", {0, 0, 0}}}},
      {"lvl1_tutor_skip", false},
      {"bonus_tutors_shown", BonusTutorsShown()},
      {"achiev", Achievements()},
  };
  return kDefaults;
}
}  // namespace

void common_impl::ProfileDefaults() {
  rt::Value& s = State();
  if (!s.is_object()) s = rt::Value::object();
  // Only what the tree lacks: a loaded save keeps its own values.
  for (const auto& [key, value] : SharedDefaults())
    if (!s.contains(key)) s[key] = value;
}

void common_impl::ProfileInit() {
  rt::Value& s = State();
  s["custom_gamemode"] = CustomGamemodeDefaults();
  s["bonus"] = rt::Value::array();
  for (int i = 0; i < 150; ++i) s["bonus"].push_back(0);
  for (const char* k : {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current", "show_bonus"})
    s[k] = 0;
  s["current_dialog"] = "";
  s["gamewin_dialog"] = false;
  s["gamewin_dialog_ext"] = false;
  s["global_task_first"] = 0;
  for (const auto& [key, value] : SharedDefaults()) s[key] = value;
}

void common_impl::ProgressReset(const std::string& prg, const rt::Value* save) {
  (void)save;
  rt::Value& s = State();
  s["map_diary_pages"] = DiaryByType(0);
  s["map_diary_current_page"] = DiaryByType(0);
  s["map_diary_notes"] = DiaryByType(rt::Value::array());
  s["map_diary_notes_read"] = DiaryByType(0);
  s["current_dialog"] = "";
  s["lvl1_tutor_skip"] = false;
  s["bonus_tutors_shown"] = BonusTutorsShown();
  s["start_room"] = rt::Value::object();
  s["custom_gamemode"] = CustomGamemodeDefaults();
  s["ho_count"] = 0;
  s["global_task_first"] = 0;
  common* c = Common();
  if (!c) return;
  if (prg == "std") {
    s["currentprogress"] = "std";
    c->ProgressCommonMutable("std")["chapter"] = "level1";
  } else if (prg == "ext") {
    c->ProgressCommonMutable("ext")["chapter"] = "level4";
    const rt::Value& std_rec = c->ProgressCommon("std");
    if (rt::Truth(rt::At(std_rec, "gamewin")) || rt::Truth(rt::At(std_rec, "gamestart"))) s["currentprogress"] = "ext";
  }
}

// ------------------------------------------------------------------------------ hooks and handlers

void common_impl::GotoRoom(const std::string& room, int need_fade, bool dontsave) {
  (void)room;
  (void)need_fade;
  (void)dontsave;
  if (is_in_map == 1) is_in_map = 0;
}

void common_impl::GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start, std::optional<rt::Vec2> end) {
  (void)zz;
  (void)start;
  (void)end;
}

void common_impl::PanelNotification_Click(const std::string& notification_type) {
  R().trace().Line("Notification Panel Clicked. Notification type: " + notification_type);
}

void common_impl::SetCurrentProgress(const std::string& type) { prg().current = type; }

void common_impl::DialogButtonMouseDown(const std::string& dialog, const std::string& button, const std::string& param) {
  R().trace().Line("[ common_impl ] dialog " + dialog + " button " + button + (param.empty() ? "" : " " + param));
  cmn().PlayAudio("snd", kClickSound);
}

void common_impl::DialogButtonMouseEnter(const rt::Pointer& p) {
  if (auto* c = Common()) c->SetCursor("CURSOR_HAND");
  FocusFade(p, 1);
}

void common_impl::DialogButtonMouseLeave(const rt::Pointer& p) {
  if (auto* c = Common()) c->SetCursor("CURSOR_DEFAULT");
  FocusFade(p, 0);
}

void common_impl::FocusFade(const rt::Pointer& p, double to) {
  // "dialog_<name>_button_<side>" fades "spr_dialog_<name>_button_<side>_focus".
  const std::string focus = "spr_" + p.object + "_focus";
  if (!R().scene().Exists(focus)) return;
  const double from = O(focus).Alpha();
  const double time = (to > from ? to - from : from - to) * 0.3;
  O(focus).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}});
}

void common_impl::DialogCommonThxPlaying() {
  common* c = Common();
  if (!c) return;
  c->DialogWindowHide("common");
  c->LevelSwitch("menu", std::string("game"));
}

}  // namespace game
