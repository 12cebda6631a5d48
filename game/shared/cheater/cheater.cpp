#include "game/shared/cheater/cheater.h"

#include <algorithm>
#include <cstdio>

#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/room.h"
#include "runtime/bus.h"

namespace game {

namespace {
using cursor::CURSOR_DEFAULT;
using cursor::CURSOR_HAND;
using cursor::CURSOR_LEFT;
constexpr std::array<const char*, 3> kLists = {"room", "progress", "execute"};
constexpr const char* kRecordBack = "assets/shared/cheater/editor_back";

std::string ListObject(const std::string& list) { return "cheater_" + list + "_list"; }
std::string ListBack(const std::string& list) { return "spr_cheater_" + list + "_back"; }
std::string Hub(const std::string& list) { return "cheater_" + list + "_names"; }
std::string Arrow(const std::string& list, const std::string& side) { return "obj_cheater_" + list + "_arrow_" + side; }
std::string ColumnName(const std::string& list, int c) { return "cheater_" + list + "_column_" + std::to_string(c); }
std::string RecordBack(const std::string& list, int n) { return "spr_cheater_" + list + "_" + std::to_string(n); }
std::string RecordText(const std::string& list, int n) { return "txt_cheater_" + list + "_" + std::to_string(n); }
}  // namespace

void cheater::Init() {
  O(kPanel).SetZ(kPanelDepth).SetVisible(false).SetActive(false).SetInput(false);
  InitButtons();

  on_screen_ = false;
  currentroom_ = game::GetCurrentRoom(R());
  column_room_ = column_progress_ = 0;
  is_show_done_ = false;
  height_mode_ = "custom";
  is_progress_executing_now = false;
  // The switch starts where the volumes stand: off only when every channel is silent.
  sound_on_ = std::any_of(kSoundChannels.begin(), kSoundChannels.end(),
                          [this](const char* ch) { return R().sound().Volume(ch) > 0; });
  sound_kept_valid_ = false;

  HeightChange();
  ControlButtons(1, 1, 1);
  ButDown();
  UpdateRoom(currentroom_);

  rt::Bus& bus = R().bus();
  auto self = weak_from_this();
  subscriptions_.push_back(bus.Subscribe(
      rt::msg::kAltF1, [this](const std::string&, const rt::Value&) { HandleAltF1(); }, self));
  subscriptions_.push_back(bus.Subscribe(
      rt::msg::kPanelKey, [this](const std::string&, const rt::Value& p) { HotKey(p); }, self));
  subscriptions_.push_back(bus.Subscribe(
      rt::msg::kScreenChange, [this](const std::string&, const rt::Value&) { WideScreenUpdate(); }, self));
}

void cheater::Destroy() {
  O("hub_cheater_default").Delete();
  O(kPanel).Delete();
  O("txt_cheater_review_field").Delete();
  for (uint64_t id : subscriptions_) R().bus().Unsubscribe(id);
  subscriptions_.clear();
}

void cheater::BindPress(const std::string& obj, std::function<void()> press) {
  O(obj).SetHandler(rt::InputEvent::Press, SafeHandler([press](const rt::Pointer&) { press(); }));
}

void cheater::BindHover(const std::string& obj, std::function<void()> enter, std::function<void()> leave) {
  O(obj).SetHandler(rt::InputEvent::Enter, SafeHandler([enter](const rt::Pointer&) { enter(); }));
  O(obj).SetHandler(rt::InputEvent::Leave, SafeHandler([leave](const rt::Pointer&) { leave(); }));
}

void cheater::BindPartHover(const std::string& obj, const std::string& part, const std::string& name) {
  BindHover(
      obj, [this, part, name] { ButtonMouseEnter(part, name); }, [this, part, name] { ButtonMouseLeave(part, name); });
}

void cheater::BindArrow(const std::string& obj, const std::string& side, const std::string& list) {
  BindPress(obj, [this, side, list] { MoveList(side, list); });
  BindHover(
      obj, [this] { SetCursor(CURSOR_LEFT); }, [this] { SetCursor(CURSOR_DEFAULT); });
}

void cheater::InitButtons() {
  BindPress("spr_cheater_but", [this] { ButDown(); });
  BindHover(
      "spr_cheater_but",
      [this] {
        if (!O(kContent).Visible()) O("spr_cheater_but").SetAlpha(1);
        SetCursor(CURSOR_HAND);
      },
      [this] {
        if (!O(kContent).Visible()) O("spr_cheater_but").SetAlpha(0);
        SetCursor(CURSOR_DEFAULT);
      });
  BindPress(kClose, [this] { Close(); });
  BindPress("spr_cheater_sound_back", [this] { SoundOnOff(); });
  BindPartHover("spr_cheater_sound_back", "sound", "back");
  BindPress("spr_cheater_skip_back", [this] { SkipVideo(); });
  BindPartHover("spr_cheater_skip_back", "skip", "back");
  BindPress("spr_cheater_mode_back", [this] { ChangeMode(); });
  BindPartHover("spr_cheater_mode_back", "mode", "back");
  BindPress("spr_cheater_progress_back", [this] { ButtonDown("progress"); });
  BindPartHover("spr_cheater_progress_back", "progress", "back");
  BindPress("spr_cheater_progress_step", [this] { ProgressStep(); });
  BindPartHover("spr_cheater_progress_step", "progress", "step");
  BindPress("spr_cheater_progress_check_back", [this] { ProgressCheckDown(); });
  BindPartHover("spr_cheater_progress_check_back", "progress_check", "back");
  BindArrow(Arrow("progress", "left"), "left", "progress");
  BindArrow(Arrow("progress", "right"), "right", "progress");
  BindPress("spr_cheater_room_back", [this] { ButtonDown("room"); });
  BindPartHover("spr_cheater_room_back", "room", "back");
  BindArrow(Arrow("room", "left"), "left", "room");
  BindArrow(Arrow("room", "right"), "right", "room");
  BindPress("spr_cheater_execute_back", [this] { ButtonDown("execute"); });
  BindPartHover("spr_cheater_execute_back", "execute", "back");
}

void cheater::SetCursor(int id) { R().input().SetCursor(id); }

// ---- Keys and the bus -----------------------------------------------------------------------

void cheater::HandleAltF1() {
  on_screen_ = !on_screen_;
  O(kPanel).SetVisible(on_screen_).SetActive(on_screen_).SetInput(on_screen_);
  // The frame-rate label refreshes only while it can be seen.
  ShowFPS(fps_refresh_);
}

void cheater::HotKey(const rt::Value& params) {
  const std::optional<int64_t> key = rt::ReadInt(rt::At(params, "key"));
  if (!key) return;
  switch (*key) {
    case kStepKey:
      Step();
      break;
    case kSkipKey:
      SkipVideo();
      break;
    case kPauseKey:
    case kF12Key:
    case kPadPlusKey:
    case kPlusKey:
    case kPadMinusKey:
    case kMinusKey:
      R().trace().Line("[ cheater ] key " + std::to_string(*key) + ": review mode is not in this panel yet");
      break;
    default:
      break;
  }
}

// ---- Bar, labels and options ----------------------------------------------------------------

void cheater::ButDown() {
  const rt::Config& cfg = R().config();
  O(kVersionLine)
      .SetText("ver: " + cfg.engine_version + " / " + (cfg.project_version.empty() ? "unknown" : cfg.project_version));
  ShowFPS(!fps_refresh_);
  const bool in_menu = Common() && cmn().is_inmenunow;
  O("cheater_progress").SetVisible(!in_menu).SetInput(!in_menu);
  O("cheater_room").SetVisible(!in_menu).SetInput(!in_menu);
  O("cheater_execute").SetVisible(true).SetInput(true);
}

void cheater::ShowFPS(bool running) {
  char text[48];
  std::snprintf(text, sizeof text, "fps: %.1f", R().display().fps);
  O(kFpsLine).SetText(text);
  rt::Obj timer = O(kFpsTimer);
  fps_refresh_ = running;
  timer.SetDuration(kFpsPeriod).OnEnd(Safe([this, running] { ShowFPS(running); }));
  // A hidden panel keeps no timer running, so the game's own waits are not stretched by it.
  if (running && on_screen_) timer.TimerStart(kFpsPeriod);
  else timer.TimerStop();
}

void cheater::ButtonDown(const std::string& list) {
  for (const char* l : kLists) {
    bool state = false;
    if (list == l) {
      state = !O(ListObject(l)).Visible();
      O(kClose).SetInput(state);
    }
    O(ListObject(l)).SetVisible(state).SetInput(state);
    const rt::Color col = O(ListBack(l)).GetColor();
    O(ListBack(l)).SetColor(col.r, col.g, state ? 0 : 1);
    if (state) ShowList(l);
  }
}

void cheater::ShowList(const std::string& list) {
  if (list == "room") ShowRooms();
  else if (list == "progress") ShowProgress();
  // The console draws nothing.
}

void cheater::Close() {
  for (const char* l : kLists) {
    if (!O(ListObject(l)).Visible()) continue;
    ButtonDown(l);
    return;
  }
}

void cheater::ButtonMouseEnter(const std::string& part, const std::string& name) {
  SetCursor(CURSOR_HAND);
  const std::string obj = "spr_cheater_" + part + "_" + name;
  const rt::Color c = O(obj).GetColor();
  O(obj).SetColor(0, c.g, c.b);
}

void cheater::ButtonMouseLeave(const std::string& part, const std::string& name) {
  SetCursor(CURSOR_DEFAULT);
  const std::string obj = "spr_cheater_" + part + "_" + name;
  const rt::Color c = O(obj).GetColor();
  O(obj).SetColor(name == "back" ? 0.9 : 1, c.g, c.b);
}

void cheater::ChangeMode() {
  height_mode_ = height_mode_ == "custom" ? "wide" : "custom";
  HeightChange();
}

void cheater::HeightChange() {
  const double h = height_mode_ == "wide" ? 30 : 10;
  for (const char* l : kLists) {
    const std::string word = l;
    rt::Obj back = O(ListBack(word));
    back.SetScale(back.Scale().x, h);
    O("cheater_" + word + "_back").SetY(h);
    O(ListObject(word)).SetY(h + 10);
  }
  for (const char* small : {"progress_check", "console_clear", "console_keyboard"}) {
    rt::Obj spr = O(std::string("spr_cheater_") + small);
    spr.SetScale(spr.Scale().x, h);
    O(std::string("cheater_") + small).SetY(-h - 10);
  }
  rt::Obj bar = O("spr_cheater_but");
  bar.SetScale(bar.Scale().x, h).SetY(h);
  O("cheater_buttons").SetY(h - 10);
}

void cheater::SkipVideo() {
  if (auto* video = Mod<int_dialog_video>("int_dialog_video")) video->SkipClick();
}

void cheater::SoundOnOff() {
  rt::Sound& sound = R().sound();
  sound_on_ = !sound_on_;
  if (!sound_on_) {
    for (size_t i = 0; i < kSoundChannels.size(); ++i) sound_kept_[i] = sound.Volume(kSoundChannels[i]);
    sound_kept_valid_ = true;
    for (const char* ch : kSoundChannels) sound.SetVolume(ch, 0);
    return;
  }
  // Back to what the switch found; a panel that found every channel silent turns them up.
  for (size_t i = 0; i < kSoundChannels.size(); ++i)
    sound.SetVolume(kSoundChannels[i], sound_kept_valid_ ? sound_kept_[i] : kSoundOnVolume);
  sound_kept_valid_ = false;
}

void cheater::ControlButtons(int mode, int skip, int sound) {
  const std::pair<const char*, int> backs[] = {
      {"spr_cheater_mode_back", mode}, {"spr_cheater_skip_back", skip}, {"spr_cheater_sound_back", sound}};
  for (const auto& [obj, v] : backs) {
    const double c = v / 2.0 + 0.5;
    O(obj).SetColor(c, c, c);
  }
}

void cheater::UpdateRoom(const std::string& room) {
  if (!room.empty()) currentroom_ = room;
  O(kRoomLine).SetText(currentroom_);
  O(kSubroomLine).SetText("");
}

void cheater::StartUpdateSubroom(const std::string& zz) {
  pending_subroom_ = zz;
  O(kSubroomTimer).SetDuration(kSubroomDelay).OnEnd(Safe([this] { O(kSubroomLine).SetText(pending_subroom_); }));
  O(kSubroomTimer).TimerStart(kSubroomDelay);
}

// ---- Column lists ---------------------------------------------------------------------------

void cheater::CreateColumn(const std::string& list, int c) {
  const std::string name = ColumnName(list, c);
  if (!R().scene().Exists(name)) R().scene().Create(name, Hub(list), rt::Kind::Plain);
  // Columns and records stay active: in this runtime only active objects take presses.
  O(name).SetX(RECORD_WIDTH * (c - 1)).Attach(Hub(list));
}

void cheater::CreateRecord(const std::string& list, int n, int c, const std::string& text, rt::Handler press,
                           rt::Handler enter, rt::Handler leave, double green, double blue) {
  const std::string back = RecordBack(list, n), txt = RecordText(list, n), column = ColumnName(list, c);
  const double y = ((n - 1) - (c - 1) * LINE_MAX_COUNT) * kRowPitch;
  if (!R().scene().Exists(back)) {
    R().scene().Create(txt, column, rt::Kind::Text);
    O(txt).SetFontSize(12).SetX(-80).SetFontColor(0, 0, 0).SetVisible(true).SetInput(false);
    R().scene().Create(back, column, rt::Kind::Sprite);
    O(back).SetPicture(kRecordBack).SetScale(80, 10).SetVisible(true).SetAlpha(1).SetInput(true);
    int& made = list == "room" ? records_made_room_ : records_made_progress_;
    made = std::max(made, n);
  }
  O(txt).SetText(text).SetY(y);
  const rt::Color col = O(back).GetColor();
  O(back)
      .SetY(y)
      .SetHandler(rt::InputEvent::Press, std::move(press))
      .SetHandler(rt::InputEvent::Enter, std::move(enter))
      .SetHandler(rt::InputEvent::Leave, std::move(leave))
      .SetColor(col.r, green, blue);
  O(back).Attach(column);
  O(txt).Attach(column);
}

void cheater::SetArrow(const std::string& side, const std::string& list, bool on) {
  O(Arrow(list, side)).SetVisible(on).SetInput(on);
}

void cheater::DetachColumn(const std::string& list) {
  for (int c = COLUMN_MAX_COUNT; R().scene().Exists(ColumnName(list, c)); ++c) O(ColumnName(list, c)).Detach();
}

void cheater::DetachRecords(const std::string& list, int from) {
  const int made = list == "room" ? records_made_room_ : records_made_progress_;
  for (int n = from; n <= made; ++n) {
    if (!R().scene().Exists(RecordBack(list, n))) continue;
    O(RecordBack(list, n)).Detach();
    O(RecordText(list, n)).Detach();
  }
}

void cheater::MoveList(const std::string& side, const std::string& list) {
  int& s = ShiftRef(list);
  if (side == "right") ++s;
  else if (side == "left" && s > 0) --s;
  else return;
  if (list == "room") ShowRooms(s);
  else ShowProgress(s);
  O(Hub(list)).SetX(-RECORD_WIDTH * s);
  const std::string gone = ColumnName(list, side == "right" ? s : s + COLUMN_MAX_COUNT + 1);
  if (R().scene().Exists(gone)) O(gone).Detach();
  SetArrow("left", list, s != 0);
}

// ---- Progress list --------------------------------------------------------------------------

bool cheater::HasRecord(const std::string& element) const {
  common* c = Common();
  const rt::Value* rec = c && prg().current ? c->ElementRecord(*prg().current, element) : nullptr;
  return rec && rec->is_object();
}

bool cheater::ElementDone(const std::string& element) const {
  common* c = Common();
  if (!c || !prg().current) return false;
  const rt::Value* rec = c->ElementRecord(*prg().current, element);
  return rec && rec->is_object() && rt::ReadInt(rt::At(*rec, "done")) == 1;
}

void cheater::MarkElement(const std::string& element) {
  if (!HasRecord(element)) {
    // The menu level lists the replay elements, which the progress in use need not hold.
    R().trace().Line("[ cheater ] no progress record for " + element + "; nothing done");
    return;
  }
  if (ElementDone(element)) return;
  cmn().SetEventDone(element);
  cmn().AddSubscribersToQueue(element);
}

void cheater::RunQueue() {
  if (currentroom_.empty()) currentroom_ = game::GetCurrentRoom(R());
  cmn().ExecuteQueue(currentroom_);
}

void cheater::Step() { ProgressStep(); }

void cheater::ProgressStep() {
  if (!Common()) return;
  const auto& names = game().progress_names;
  const int pos = ProgressFindPos();
  const bool all_done = pos > static_cast<int>(names.size()) || names.empty() ||
                        (pos == static_cast<int>(names.size()) && ElementDone(names.back()));
  if (!all_done && !HasRecord(names[pos - 1])) {
    R().trace().Line("[ cheater ] no progress record for " + names[pos - 1] + "; nothing done");
    return;
  }
  is_progress_executing_now = true;
  if (!all_done) MarkElement(names[pos - 1]);
  RunQueue();
  is_progress_executing_now = false;
}

void cheater::ProgressExecute(int first, int last) {
  if (!Common()) return;
  const auto& names = game().progress_names;
  last = std::min(last, static_cast<int>(names.size()));
  first = std::max(first, 1);
  // A range whose elements all lack their record (the menu's replay list) does nothing.
  bool any = first > last;
  for (int p = first; p <= last && !any; ++p) any = HasRecord(names[p - 1]);
  is_progress_executing_now = true;
  for (int p = first; p <= last; ++p) MarkElement(names[p - 1]);
  if (any) RunQueue();
  is_progress_executing_now = false;
}

int cheater::ProgressFindPos() const {
  const auto& names = game().progress_names;
  for (size_t i = 0; i < names.size(); ++i)
    if (!ElementDone(names[i])) return static_cast<int>(i) + 1;
  return static_cast<int>(names.size());
}

std::string cheater::ProgressFind() const {
  const auto& names = game().progress_names;
  if (names.empty()) return "";
  return names[ProgressFindPos() - 1];
}

void cheater::ShowProgress(std::optional<int> shift) {
  const std::string list = "progress";
  if (!shift) {
    column_progress_ = 0;
    SetArrow("left", list, false);
    O(Hub(list)).SetX(0);
    DetachColumn(list);
  }
  const int s = shift.value_or(0);
  const auto& names = game().progress_names;
  // The listed positions; a page takes its share of them, so every listed element shows once
  // whatever lies done between them.
  std::vector<int> listed;
  for (size_t i = 0; i < names.size(); ++i)
    if (is_show_done_ || !ElementDone(names[i])) listed.push_back(static_cast<int>(i) + 1);
  const int first = s * LINE_MAX_COUNT, page_end = (s + COLUMN_MAX_COUNT) * LINE_MAX_COUNT;
  int c = s, last_n = first;
  bool more = false;
  for (int k = first + 1; k <= static_cast<int>(listed.size()); ++k) {
    if (k > page_end) {
      more = true;
      break;
    }
    while (k > c * LINE_MAX_COUNT) CreateColumn(list, ++c);
    const int p = listed[k - 1];
    const bool done = ElementDone(names[p - 1]);
    CreateRecord(list, k, c, names[p - 1], SafeHandler([this, p](const rt::Pointer&) {
                   ProgressExecute(ProgressFindPos(), p);
                   ButtonDown("progress");
                 }),
                 SafeHandler([this, k](const rt::Pointer&) { ProgressMouseOver(k, 0); }),
                 SafeHandler([this, k](const rt::Pointer&) { ProgressMouseOver(k, 1); }), 1.0, done ? 0.8 : 1.0);
    last_n = k;
  }
  DetachRecords(list, last_n + 1);
  SetArrow("right", list, more);
}

void cheater::ProgressCheckDown() {
  is_show_done_ = !is_show_done_;
  O(kShowDoneLabel).SetText(is_show_done_ ? "hide done" : "show done");
  ShowProgress();
}

void cheater::ProgressMouseOver(int n, int v) {
  SetCursor(v == 0 ? CURSOR_HAND : CURSOR_DEFAULT);
  for (int i = LINE_MAX_COUNT * column_progress_ + 1; i <= n; ++i) {
    const std::string back = RecordBack("progress", i);
    if (!R().scene().Exists(back)) continue;
    const rt::Color c = O(back).GetColor();
    O(back).SetColor(v, c.g, c.b);
  }
  const rt::Color a = O("spr_cheater_progress_arrow_left").GetColor();
  O("spr_cheater_progress_arrow_left").SetColor(v, a.g, a.b);
}

// ---- Room list ------------------------------------------------------------------------------

const std::vector<std::string>& cheater::GetRoomNames() const { return game().room_names; }

void cheater::ShowRooms(std::optional<int> shift) {
  const std::string list = "room";
  if (!shift) {
    column_room_ = 0;
    SetArrow("left", list, false);
    O(Hub(list)).SetX(0);
    DetachColumn(list);
  }
  const int s = shift.value_or(0);
  const std::vector<std::string> names = GetRoomNames();
  const int count = static_cast<int>(names.size());
  int c = s, last_n = s * LINE_MAX_COUNT;
  bool stopped = false;
  for (int p = s * LINE_MAX_COUNT + 1; p <= count; ++p) {
    if (p > c * LINE_MAX_COUNT) {
      if (c >= s + COLUMN_MAX_COUNT && p < count) {
        stopped = true;
        break;
      }
      CreateColumn(list, ++c);
    }
    const std::string& r = names[p - 1];
    const std::string prefix = common::GetObjectPrefix(r).value_or("");
    // Kinds by prefix; anything else keeps the plain look.
    const double green = prefix == "rm" || prefix == "mg" ? 0.95 : 1.0;
    const double blue = prefix == "rm" || prefix == "ho" ? 0.95 : 1.0;
    CreateRecord(list, p, c, r, SafeHandler([this, r](const rt::Pointer&) {
                   cmn().GotoRoom(r);
                   ButtonDown("room");
                 }),
                 SafeHandler([this, p](const rt::Pointer&) { ButtonMouseEnter("room", std::to_string(p)); }),
                 SafeHandler([this, p](const rt::Pointer&) { ButtonMouseLeave("room", std::to_string(p)); }), green,
                 blue);
    last_n = p;
  }
  DetachRecords(list, last_n + 1);
  SetArrow("right", list, stopped);
}

}  // namespace game
