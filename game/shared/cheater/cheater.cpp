/*
 * Drives a debugging panel that starts hidden and is toggled by a bus message. Bus keys and
 * on-screen buttons lead to the same methods: a step or a press in the progress list marks
 * elements done and queues their subscribers, then one run of the queue lets the room react. Lists
 * are drawn from reusable rows on numbered columns, under a hub that slides sideways. A keyboard
 * edits the console line, and review mode freezes the level, collects remarks and ends on a
 * screenshot or a timeout. Init must run first, as it binds the handlers.
 */
#include "game/shared/cheater/cheater.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_scene.h"
#include "game/levels/common/minigame_table.h"
#include "game/shared/chapter_end.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/room.h"
#include "runtime/bus.h"

namespace game {

namespace {
using cursor::CURSOR_DEFAULT;
using cursor::CURSOR_HAND;
using cursor::CURSOR_LEFT;
using cursor::CURSOR_NULL;
// The words are spliced into object names by the helpers below and by HeightChange, so a changed
// word makes the panel look for different scene objects.
constexpr std::array<const char*, 3> kLists = {"room", "progress", "execute"};
constexpr const char* kRecordBack = "assets/shared/cheater/editor_back";

std::string ListObject(const std::string& list) { return "cheater_" + list + "_list"; }
std::string ListBack(const std::string& list) { return "spr_cheater_" + list + "_back"; }
std::string Hub(const std::string& list) { return "cheater_" + list + "_names"; }
std::string Arrow(const std::string& list, const std::string& side) { return "obj_cheater_" + list + "_arrow_" + side; }
std::string ColumnName(const std::string& list, int c) { return "cheater_" + list + "_column_" + std::to_string(c); }
// Record 3 of the room list is "spr_cheater_room_3", the same name ButtonMouseEnter("room", "3")
// builds for its hover, so the two patterns must stay alike.
std::string RecordBack(const std::string& list, int n) { return "spr_cheater_" + list + "_" + std::to_string(n); }
std::string RecordText(const std::string& list, int n) { return "txt_cheater_" + list + "_" + std::to_string(n); }

std::string Numbered(const char* stem, int n) { return std::string(stem) + std::to_string(n); }
// One number ties the parts of a remark together: a handler that knows n can reach its mark, back,
// text and link by name.
std::string MarkName(int n) { return Numbered("spr_cheater_review_field_mark_", n); }
std::string BackName(int n) { return Numbered("spr_cheater_review_field_back_", n); }
std::string TextBoxName(int n) { return Numbered("ted_cheater_review_field_text_", n); }
std::string TextName(int n) { return Numbered("txt_cheater_review_field_text_", n); }
std::string LinkName(int n) { return Numbered("grd_cheater_review_field_link_", n); }
std::string EditTimerName(int n) { return Numbered("tmr_cheater_review_field_text_", n); }

// The existence test comes first, so a scene without the lock object counts as unlocked.
bool TopLocked(rt::Runtime& r) {
  return r.scene().Exists(interface_impl::kTopLock) && r.O(interface_impl::kTopLock).Input();
}

// Keyboard labels by layout and shift, a row of entries each; "zz" keeps the label as it is.
using KeyRows = std::array<std::array<const char*, 11>, 4>;
// KeyboardUpdate compares this by content, so the marker text cannot double as a real key label.
constexpr const char* zz = "zz";
// Entry [r][k] labels the key in row r + 1, place k + 1. "shift" in the third row is just a label:
// InitKeyboard gives that key a press of its own.
constexpr KeyRows kAbcUsual = {{
    {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", zz},
    {"a", "s", "d", "f", "g", "h", "j", "k", "l", zz, zz},
    {"shift", "z", "x", "c", "v", "b", "n", "m", zz, zz, zz},
    {zz, ",", zz, ".", zz, zz, zz, zz, zz, zz, zz},
}};
constexpr KeyRows kAbcShift = {{
    {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", zz},
    {"A", "S", "D", "F", "G", "H", "J", "K", "L", zz, zz},
    {"shift", "Z", "X", "C", "V", "B", "N", "M", zz, zz, zz},
    {zz, ",", zz, ".", zz, zz, zz, zz, zz, zz, zz},
}};
constexpr KeyRows kDigitsUsual = {{
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", zz},
    {"#", "/", "{", "}", "(", ")", "*", ":", "\"", zz, zz},
    {"shift", "[", "]", "+", "=", "-", "_", ";", zz, zz, zz},
    {zz, ",", zz, ".", zz, zz, zz, zz, zz, zz, zz},
}};
// Shift changes two symbols here: the slash becomes a backslash and the double quote a single one.
// The "zz" keys keep the label they already show, and since KeyDown types the label, "1" still
// types "1" under shift.
constexpr KeyRows kDigitsShift = {{
    {zz, zz, zz, zz, zz, zz, zz, zz, zz, zz, zz},
    {zz, "\\", zz, zz, zz, zz, zz, zz, "'", zz, zz},
    {"shift", zz, zz, zz, zz, zz, zz, zz, zz, zz, zz},
    {zz, ",", zz, ".", zz, zz, zz, zz, zz, zz, zz},
}};
// One word is recognised for each choice; another layout falls back to letters and another shift
// state to the plain set.
const KeyRows& Labels(const std::string& layout, const std::string& shift) {
  if (layout == "123") return shift == "shift" ? kDigitsShift : kDigitsUsual;
  return shift == "shift" ? kAbcShift : kAbcUsual;
}
}  // namespace

// Lets the scene on screen play the step itself. True tells StepOn that the scene has taken the
// step over and the element must not be marked as well; false leaves the marking to the caller.
bool FinishShownScene(rt::Runtime& r, const std::string& element) {
  common* c = CurrentCommon(r);
  if (!c) return false;
  auto* ui = r.modules().Get<interface>("interface");
  auto* impl = r.modules().Get<common_impl>("common_impl");
  const std::string complex = ui ? ui->GetCurrentComplexInv() : "";
  const std::string room = GetCurrentRoom(r);
  if (auto* scene = dynamic_cast<ho_scene*>(r.modules().Get(room)); scene && complex.empty() && !c->IsInSubRoom()) {
    // In a scene the win is handled apart from the other steps: where the room's object name is
    // "attic", "win_attic" goes to HoStepWin and another element goes to StepUse.
    if (element == "win_" + common::GetObjectName(room).value_or("")) return impl && impl->HoStepWin();
    return scene->StepUse(element);
  }
  minigame_table* target = nullptr;
  std::string name;
  // The place is tested from the front layer back: an open complex item, then a sub-room, then the
  // room itself. Each branch yields the puzzle, if there is one, and the name its win element must
  // carry.
  if (!complex.empty()) {
    // A complex item's puzzle is held by the chapter's inventory, keyed "complex_<item>".
    static const std::string kComplex = "complex_";
    const std::string key = common::GetObjectName(complex).value_or("");
    auto* holder = impl ? dynamic_cast<minigame_holder*>(r.modules().Get(impl->InventoryModuleName())) : nullptr;
    target = holder ? holder->MiniGame(key) : nullptr;
    // The key "complex_box" gives the name "box", so the element to match is "win_box". A key
    // without the prefix is used whole.
    name = key.rfind(kComplex, 0) == 0 ? key.substr(kComplex.size()) : key;
  } else if (c->IsInSubRoom()) {
    auto* holder = dynamic_cast<minigame_holder*>(r.modules().Get(room));
    target = holder ? holder->MiniGame(c->GetCurrentSubRoom()) : nullptr;
    name = common::GetObjectName(c->GetCurrentSubRoom()).value_or("");
  } else {
    target = dynamic_cast<minigame_table*>(r.modules().Get(room));
    name = common::GetObjectName(room).value_or("");
  }
  // A puzzle is skipped for its own win element alone. If "win_box" is due while another puzzle is
  // open, rec stays null and the function returns before Skip.
  const rt::Value* rec =
      target && "win_" + name == element ? c->ElementRecord(c->Prg_().current.value_or(""), element) : nullptr;
  if (!rec || rt::Num(rt::At(*rec, "done")) == 1) return false;
  // The old flag tells a fresh skip from an earlier one. Going from 0 to 1 counts as success; 1
  // before and 1 after, with done still unset and no lock, returns false, so the caller marks the
  // element.
  const bool skipped_before = rt::Num(rt::At(*rec, "skip")) == 1;
  target->Skip();
  // The record is fetched again so that the tests below read the state after Skip and do not lean
  // on a pointer taken before it.
  rec = c->ElementRecord(c->Prg_().current.value_or(""), element);
  return TopLocked(r) ||
         (rec && (rt::Num(rt::At(*rec, "done")) == 1 || (!skipped_before && rt::Num(rt::At(*rec, "skip")) == 1)));
}

// The order matters: the fields get their values before HeightChange and UpdateRoom draw from
// them, and the bus subscriptions come last, so that a message finds a panel already set up.
void cheater::Init() {
  O(kPanel).SetZ(kPanelDepth).SetVisible(false).SetActive(false).SetInput(false);
  InitButtons();
  // The review templates carry the handlers bound just now.
  InitReviewMode();
  InitKeyboard();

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
  // ButDown also flips the frame-rate refresh, but on_screen_ is still false here, so the timer
  // stays stopped at least until HandleAltF1 shows the panel.
  ButDown();
  UpdateRoom(currentroom_);

  rt::Bus& bus = R().bus();
  // weak_from_this() gives an empty pointer unless a shared_ptr already owns the panel, so Init
  // must not be called from a constructor.
  auto self = weak_from_this();
  subscriptions_.push_back(bus.Subscribe(
      rt::msg::kAltF1, [this](const std::string&, const rt::Value&) { HandleAltF1(); }, self));
  subscriptions_.push_back(bus.Subscribe(
      rt::msg::kPanelKey, [this](const std::string&, const rt::Value& p) { HotKey(p); }, self));
  subscriptions_.push_back(bus.Subscribe(
      rt::msg::kScreenChange, [this](const std::string&, const rt::Value&) { WideScreenUpdate(); }, self));
}

// The review is ended while its objects still exist, ahead of the deletions. Clearing step_waits_
// at the end makes a poll that is still pending return without stepping.
void cheater::Destroy() {
  // Marks left on the screen would keep the level without input.
  if (reviewmode_enabled_) EndReview("the panel is unloaded");
  O("hub_cheater_default").Delete();
  O(kPanel).Delete();
  O("txt_cheater_review_field").Delete();
  for (uint64_t id : subscriptions_) R().bus().Unsubscribe(id);
  subscriptions_.clear();
  step_waits_.reset();
}

// The pointer data is dropped, so an action that needs a position, such as ReviewMark, asks the
// input for it.
void cheater::BindPress(const std::string& obj, std::function<void()> press) {
  O(obj).SetHandler(rt::InputEvent::Press, SafeHandler([press](const rt::Pointer&) { press(); }));
}

void cheater::BindHover(const std::string& obj, std::function<void()> enter, std::function<void()> leave) {
  O(obj).SetHandler(rt::InputEvent::Enter, SafeHandler([enter](const rt::Pointer&) { enter(); }));
  O(obj).SetHandler(rt::InputEvent::Leave, SafeHandler([leave](const rt::Pointer&) { leave(); }));
}

// obj takes the pointer, while the sprite to tint is rebuilt from part and name. For a button to
// light up itself the two must agree: "sound" and "back" give "spr_cheater_sound_back".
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
        // The strip reveals itself under the pointer while the content is hidden; with the content
        // open its alpha is left alone.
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
  BindPress("spr_cheater_console_clear", [this] { ConsoleClearDown(); });
  BindPartHover("spr_cheater_console_clear", "console", "clear");
  BindPress(kKeyboardButton, [this] { KeyboardDown(); });
  BindHover(
      kKeyboardButton,
      [this] {
        SetCursor(CURSOR_HAND);
        const rt::Color c = O(kKeyboardButton).GetColor();
        O(kKeyboardButton).SetColor(0, c.g, c.b);
      },
      [this] {
        SetCursor(CURSOR_DEFAULT);
        const rt::Color c = O(kKeyboardButton).GetColor();
        O(kKeyboardButton).SetColor(0.9, c.g, c.b);
      });
  auto on_enter = [this](const std::string& obj, std::function<void()> fn) {
    O(obj).SetHandler(rt::InputEvent::Enter_Key, SafeHandler([fn](const rt::Pointer&) { fn(); }));
  };
  on_enter(kConsoleLine, [this] { ConsoleDown(); });
  on_enter("ted_cheater_default_review_field_text", [this] { ReviewTextEditingDone(); });
  BindPress("obj_cheater_default_review_field", [this] { ReviewMark(); });
}

void cheater::SetCursor(int id) { R().input().SetCursor(id); }

// ---- Keys and the bus -----------------------------------------------------------------------

void cheater::HandleAltF1() {
  on_screen_ = !on_screen_;
  O(kPanel).SetVisible(on_screen_).SetActive(on_screen_).SetInput(on_screen_);
  // The frame-rate label refreshes only while it can be seen.
  ShowFPS(fps_refresh_);
}

// A message without an integer "key" is ignored. Step and skip are shut off in review mode, where
// the level is inactive. Plus and minus have an effect only while a mark is being dragged, which
// ResizeMark checks.
void cheater::HotKey(const rt::Value& params) {
  const std::optional<int64_t> key = rt::ReadInt(rt::At(params, "key"));
  if (!key) return;
  switch (*key) {
    case kStepKey:
      if (!reviewmode_enabled_) Step();
      break;
    case kSkipKey:
      if (!reviewmode_enabled_) SkipVideo();
      break;
    case kPauseKey:
    case kF12Key:
      ReviewMode();
      break;
    case kPadPlusKey:
    case kPlusKey:
      ReviewMarkUp();
      break;
    case kPadMinusKey:
    case kMinusKey:
      ReviewMarkDown();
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
  // A press flips the refresh, so with the panel on screen one press freezes the frame-rate text
  // and the next sets it going again.
  ShowFPS(!fps_refresh_);
  // Without a common module the panel counts as outside the menu, and the progress and room groups
  // are shown.
  const bool in_menu = Common() && cmn().is_inmenunow;
  O("cheater_progress").SetVisible(!in_menu).SetInput(!in_menu);
  O("cheater_room").SetVisible(!in_menu).SetInput(!in_menu);
  O("cheater_execute").SetVisible(true).SetInput(true);
}

// Draws the rate once and, if allowed, starts a timer whose end calls this method again; that
// chain is the refresh. The wish is stored in fps_refresh_ even while the panel is hidden, so
// HandleAltF1 can resume it.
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

// Toggles one list and closes the others in the same pass, so at most one is open and a second
// call for the open one closes it. The list press handlers rely on that to shut their list. The
// back's blue channel shows the state: 0 for open, 1 for closed.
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

// ButtonDown leaves at most one list open, so the search can end at the first visible one, which
// the call toggles shut.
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
  // Hover lives in the red channel alone. Green and blue carry other state, such as an open list
  // or a done element, so they are read back and kept.
  O(obj).SetColor(0, c.g, c.b);
}

void cheater::ButtonMouseLeave(const std::string& part, const std::string& name) {
  SetCursor(CURSOR_DEFAULT);
  const std::string obj = "spr_cheater_" + part + "_" + name;
  const rt::Color c = O(obj).GetColor();
  // Red goes back to its resting value: 0.9 for the "back" sprites, 1 for others such as the
  // numbered room records.
  O(obj).SetColor(name == "back" ? 0.9 : 1, c.g, c.b);
}

void cheater::ChangeMode() {
  height_mode_ = height_mode_ == "custom" ? "wide" : "custom";
  HeightChange();
}

// Everything is placed from one height. With 10 the lists sit at y 20, the small blocks at -20 and
// the buttons at 0; with 30 these become 40, -40 and 20. A new block on the bar has to be moved
// here too, or it stays behind when the mode changes.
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

// Turning off stores each channel's volume before silencing it, so the copy must be taken ahead of
// the zeros. Turning on writes the copy back and drops it, and the next switch-off takes a new
// one.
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

// An empty name keeps the last known room, which RunQueue later hands to the queue. The sub-room
// line is emptied either way.
void cheater::UpdateRoom(const std::string& room) {
  if (!room.empty()) currentroom_ = room;
  O(kRoomLine).SetText(currentroom_);
  O(kSubroomLine).SetText("");
}

// The name is read from the member when the timer ends, not captured when it starts, so if two
// calls come within the delay the later name is shown.
void cheater::StartUpdateSubroom(const std::string& zz) {
  pending_subroom_ = zz;
  O(kSubroomTimer).SetDuration(kSubroomDelay).OnEnd(Safe([this] { O(kSubroomLine).SetText(pending_subroom_); }));
  O(kSubroomTimer).TimerStart(kSubroomDelay);
}

// ---- Column lists ---------------------------------------------------------------------------

void cheater::CreateColumn(const std::string& list, int c) {
  // A column is created once and attached again when a page needs it. Column c sits at
  // RECORD_WIDTH * (c - 1) and MoveList puts the hub at -RECORD_WIDTH * s, so with s = 2 column 3
  // lands at 0, the page's first place.
  const std::string name = ColumnName(list, c);
  if (!R().scene().Exists(name)) R().scene().Create(name, Hub(list), rt::Kind::Plain);
  // Columns and records stay active: in this runtime only active objects take presses.
  O(name).SetX(RECORD_WIDTH * (c - 1)).Attach(Hub(list));
}

// Makes the row's two objects on first use and afterwards refills them. The handlers are set anew
// on each call because row n may stand for a different element once the filter has changed.
void cheater::CreateRecord(const std::string& list, int n, int c, const std::string& text, rt::Handler press,
                           rt::Handler enter, rt::Handler leave, double green, double blue) {
  const std::string back = RecordBack(list, n), txt = RecordText(list, n), column = ColumnName(list, c);
  // The row within its column, counted from 0: record LINE_MAX_COUNT + 1 in column 2 gives
  // LINE_MAX_COUNT - LINE_MAX_COUNT = 0 and so starts at the top.
  const double y = ((n - 1) - (c - 1) * LINE_MAX_COUNT) * kRowPitch;
  if (!R().scene().Exists(back)) {
    R().scene().Create(txt, column, rt::Kind::Text);
    O(txt).SetFontSize(12).SetX(-80).SetFontColor(0, 0, 0).SetVisible(true).SetInput(false);
    R().scene().Create(back, column, rt::Kind::Sprite);
    O(back).SetPicture(kRecordBack).SetScale(80, 10).SetVisible(true).SetAlpha(1).SetInput(true);
    // The highest record made so far, kept per list; DetachRecords uses it as the end of its
    // sweep.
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

// Starts at the last column of the first page, which CreateColumn attaches again if the page
// reaches it. The loop ends at the first name that does not exist, so columns must be created in
// order without gaps.
void cheater::DetachColumn(const std::string& list) {
  for (int c = COLUMN_MAX_COUNT; R().scene().Exists(ColumnName(list, c)); ++c) O(ColumnName(list, c)).Detach();
}

// Takes away rows left over from a longer listing: if 40 were made and the new one ends at 25,
// rows 26 to 40 are detached. They are kept in the scene for reuse, not deleted.
void cheater::DetachRecords(const std::string& list, int from) {
  const int made = list == "room" ? records_made_room_ : records_made_progress_;
  for (int n = from; n <= made; ++n) {
    if (!R().scene().Exists(RecordBack(list, n))) continue;
    O(RecordBack(list, n)).Detach();
    O(RecordText(list, n)).Detach();
  }
}

// s is a reference to the list's stored shift, so stepping it here also moves the page that
// ProgressMouseOver counts from. At shift 0 a left press still redraws nothing, as it returns
// early.
void cheater::MoveList(const std::string& side, const std::string& list) {
  int& s = ShiftRef(list);
  if (side == "right") ++s;
  else if (side == "left" && s > 0) --s;
  else return;
  if (list == "room") ShowRooms(s);
  else ShowProgress(s);
  O(Hub(list)).SetX(-RECORD_WIDTH * s);
  // The column that slid out of view. Going right from 0 to 1 leaves column 1 behind; going left
  // from 1 to 0 leaves column COLUMN_MAX_COUNT + 1.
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

// No current progress, a missing record and a record that is not an object read as not done, so
// ProgressFindPos stops at such an element instead of passing over it.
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
  // An element that is done already is left alone, so its subscribers are not queued a second
  // time.
  if (ElementDone(element)) return;
  cmn().SetEventDone(element);
  // This just fills the queue. The subscribers run in RunQueue, which lets ProgressExecute mark a
  // whole range and run it in one go.
  cmn().AddSubscribersToQueue(element);
}

void cheater::RunQueue() {
  if (currentroom_.empty()) currentroom_ = game::GetCurrentRoom(R());
  cmn().ExecuteQueue(currentroom_);
}

void cheater::Step() { ProgressStep(); }

// Picks the first element not yet done and steps it, at once or after a wait. With everything
// done, element is empty and StepOn merely runs the queue.
void cheater::ProgressStep() {
  if (!Common()) return;
  const auto& names = game().progress_names;
  const int pos = ProgressFindPos();
  // ProgressFindPos returns the size both when the last element alone is open and when none is, so
  // the last one is checked by itself. With 5 names and 3 done, pos is 4 and names[3] is due. The
  // test for an empty list stands before names.back(), which needs an entry.
  const bool all_done = pos > static_cast<int>(names.size()) || names.empty() ||
                        (pos == static_cast<int>(names.size()) && ElementDone(names.back()));
  if (!all_done && !HasRecord(names[pos - 1])) {
    R().trace().Line("[ cheater ] no progress record for " + names[pos - 1] + "; nothing done");
    return;
  }
  const std::string element = all_done ? "" : names[pos - 1];
  // A sequence under way is not cut: its end would find its step done already and leave the
  // input locked, or the puzzle's buttons up, for good. The step waits for it and then steps
  // what it was pressed for, unless the sequence has done that itself.
  if (SequenceUnderWay() || CloseResultDialog()) {
    // One step waits at a time, and further presses are dropped. step_waits_ is an optional, so an
    // empty element also counts as waiting.
    if (step_waits_) return;
    R().trace().Line("[ cheater ] the step waits for the sequence under way");
    step_waits_ = element;
    PollStep();
    return;
  }
  StepOn(element);
}

bool cheater::SequenceUnderWay() const {
  const auto* rm = R().modules().Get<room>("room");
  // A full-screen video or cut scene holds the input as the lock does, and a win may run on
  // after it (the final battle's goes home from its video's end).
  const auto* impl = R().modules().Get<common_impl>("common_impl");
  const bool covered = impl && (impl->video_inprogress || impl->CutScenePlaying());
  return TopLocked(R()) || (rm && rm->Busy()) || covered;
}

// A question with a side effect: a dialog that is fully shown gets pressed shut. The answer stays
// true until its phase is Hidden, so the caller goes on waiting while it closes. Callers ask
// SequenceUnderWay first, so a dialog is not pressed during a sequence.
bool cheater::CloseResultDialog() {
  auto* dialog = R().modules().Get<int_dialog_ho>(int_dialog_ho::kRoot);
  if (!dialog || dialog->GetPhase() == int_dialog_ho::Phase::Hidden) return false;
  // Its close gives the scene's reward and leads out, as a load of the save does (the save names
  // the exit room already); stepped on under it, the next step would come before the reward.
  if (dialog->GetPhase() == int_dialog_ho::Phase::Shown) dialog->MouseDown();
  return true;
}

// Checks once after kStepPoll and schedules itself again while something still runs. The chain
// ends when the step is taken or when step_waits_ has been cleared in the meantime, as Destroy
// does.
void cheater::PollStep() {
  R().clock().After(kStepPoll, Safe([this] {
                      if (!step_waits_ || !Common()) return;
                      if (SequenceUnderWay() || CloseResultDialog()) return PollStep();
                      // The element is copied out and the wait cleared before StepOn, so that
                      // ProgressStep no longer sees a step as waiting.
                      const std::string element = *step_waits_;
                      step_waits_.reset();
                      StepOn(element);
                    }));
}

// Common() is dereferenced here without a test, so callers must have checked it, as ProgressStep
// and PollStep do. Whether the element is done is asked afresh, since the sequence waited for may
// have done it.
void cheater::StepOn(const std::string& element) {
  is_progress_executing_now = true;
  // The scene the player stands in plays its own step, as its skip or its last find would: marked
  // under it, a puzzle would play on, or keep its buttons, and a scene keep its finds live with
  // its win done. (Its win plays the end.)
  const bool skipped = !element.empty() && !ElementDone(element) && FinishShownScene(R(), element);
  // Taken after FinishShownScene on purpose: if the scene's own win has just finished the chapter,
  // this is already true and EndIfFinished does not enter the end room a second time. A chapter
  // finished by MarkElement or the queue still reads false here.
  const bool finished = ChapterFinished(*Common());
  if (!element.empty() && !skipped && !ElementDone(element)) MarkElement(element);
  RunQueue();
  // The flag covers the marking and the queue; it is lowered before EndIfFinished, so the end room
  // is not entered under it.
  is_progress_executing_now = false;
  EndIfFinished(finished);
}

void cheater::EndIfFinished(bool was_finished) {
  // The chapter's last step replays as a load does, and a load of a finished chapter plays its
  // end: marked and left, it would end nothing, and its save would stand for good.
  if (common* c = Common(); c && !was_finished && ChapterFinished(*c)) GotoChapterEnd(*c);
}

// Marks a range of positions, counted from 1 with both ends included, then runs the queue once.
// Pressing record 7 while 3 is the first open position marks 3 to 7, and MarkElement passes over
// those already done. Unlike StepOn, it does not ask the shown scene to play its part.
void cheater::ProgressExecute(int first, int last) {
  if (!Common()) return;
  const auto& names = game().progress_names;
  // Both ends are clamped before names is indexed. With no names last becomes 0 and first at least
  // 1, which is an empty range, so neither loop runs.
  last = std::min(last, static_cast<int>(names.size()));
  first = std::max(first, 1);
  // A range whose elements all lack their record (the menu's replay list) does nothing.
  bool any = first > last;
  for (int p = first; p <= last && !any; ++p) any = HasRecord(names[p - 1]);
  const bool finished = ChapterFinished(*Common());
  is_progress_executing_now = true;
  for (int p = first; p <= last; ++p) MarkElement(names[p - 1]);
  if (any) RunQueue();
  is_progress_executing_now = false;
  EndIfFinished(finished);
}

// Returns a position counted from 1. An empty list gives 0, so a caller must rule that out before
// using the result minus 1 as an index.
int cheater::ProgressFindPos() const {
  const auto& names = game().progress_names;
  for (size_t i = 0; i < names.size(); ++i)
    if (!ElementDone(names[i])) return static_cast<int>(i) + 1;
  return static_cast<int>(names.size());
}

// With everything done this is the last name, not an empty string; only a list without names gives
// "".
std::string cheater::ProgressFind() const {
  const auto& names = game().progress_names;
  if (names.empty()) return "";
  return names[ProgressFindPos() - 1];
}

// Without a shift the list starts over at its first page and the hub goes back to 0. With one,
// MoveList has already changed the stored shift and sets the hub itself.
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
  // A shift moves the page by one column, not by a whole page. With, say, 20 lines and 3 columns,
  // shift 0 shows records 1 to 60 and shift 1 shows 21 to 80.
  const int first = s * LINE_MAX_COUNT, page_end = (s + COLUMN_MAX_COUNT) * LINE_MAX_COUNT;
  int c = s, last_n = first;
  bool more = false;
  for (int k = first + 1; k <= static_cast<int>(listed.size()); ++k) {
    if (k > page_end) {
      more = true;
      break;
    }
    while (k > c * LINE_MAX_COUNT) CreateColumn(list, ++c);
    // k counts shown rows and p counts positions in progress_names. With elements 1 and 2 done and
    // hidden, row 1 stands for position 3. The press needs p and the row's name and hover need k,
    // so the two must not be mixed up.
    const int p = listed[k - 1];
    const bool done = ElementDone(names[p - 1]);
    // The start of the range is looked up at the press, not when the row is drawn, so progress
    // made in between is taken into account.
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
  // Rows are numbered by what is listed, so the old shift means nothing after the filter changes;
  // the list restarts at its first page.
  ShowProgress();
}

// v is the red value itself: 0 on entering, 1 on leaving. The rows from the page's first to the
// hovered one light up together, since a press there acts on the run up to that element and not on
// it alone.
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

// ---- Console line and keyboard -------------------------------------------------------------

std::string cheater::KeyBackName(int row, int place) {
  return "spr_cheater_console_keyboard_keys_" + std::to_string(row) + "_" + std::to_string(place);
}

std::string cheater::KeyLabelName(int row, int place) {
  return "txt_cheater_console_keyboard_keys_" + std::to_string(row) + "_" + std::to_string(place);
}

void cheater::ConsoleClearDown() { O(kConsoleLine).SetText(""); }

void cheater::ConsoleDown() {
  // The line is written down, never run.
  if (common* c = Common()) c->LogTrace(1, "Code executed: " + O(kConsoleLine).Text());
}

// The loop gives the keys the plain typing press and a hover. The special keys are bound after it,
// so that their own press takes the place of KeyDown while the hover stays.
void cheater::InitKeyboard() {
  layout_ = "abc";
  shift_ = "usual";
  for (int row = 1; row <= static_cast<int>(kKeyboardRows.size()); ++row) {
    for (int place = 1; place <= kKeyboardRows[row - 1]; ++place) {
      BindPress(KeyBackName(row, place), [this, row, place] { KeyDown(row, place); });
      BindHover(
          KeyBackName(row, place), [this, row, place] { KeyEnter(row, place); },
          [this, row, place] { KeyLeave(row, place); });
    }
  }
  BindPress(KeyBackName(1, 11), [this] { Backspace(); });
  BindPress(KeyBackName(3, 1), [this] { ShiftDown(); });
  // Logs the line, then toggles the keyboard, which closes it because this key can be pressed only
  // while the keyboard is shown.
  BindPress(KeyBackName(3, 9), [this] {
    ConsoleDown();
    KeyboardDown();
  });
  BindPress(KeyBackName(4, 1), [this] { Switch(); });
  BindPress(KeyBackName(4, 3), [this] { Space(); });
}

// Opening and closing both reset the layout to plain letters, so a shift or digit layout does not
// carry over to the next opening.
void cheater::KeyboardDown() {
  const bool shown = !O(kKeyboard).Visible();
  O(kKeyboard).SetVisible(shown).SetInput(shown);
  layout_ = "abc";
  shift_ = "usual";
  if (shown) KeyboardUpdate();
}

void cheater::KeyboardUpdate() {
  const KeyRows& rows = Labels(layout_, shift_);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t k = 0; k < rows[r].size(); ++k) {
      const std::string entry = rows[r][k];
      const std::string label = KeyLabelName(static_cast<int>(r) + 1, static_cast<int>(k) + 1);
      if (entry != zz && R().scene().Exists(label)) O(label).SetText(entry);
    }
  }
}

// Types the label the key shows, unless ch is given. The text is read before ShiftDown redraws the
// labels; the other way round, a shifted key would type its plain character.
void cheater::KeyDown(int row, int place, std::optional<std::string> ch) {
  const std::string add = ch ? *ch : O(KeyLabelName(row, place)).Text();
  std::string line = O(kConsoleLine).Text();
  // The field's own limit holds for the keyboard as for typing.
  const rt::Object* field = O(kConsoleLine).Raw();
  // A max_length of 0 sets no limit. With a limit of 10 and 10 characters in the line, 10 + 1 > 10
  // and the key adds nothing.
  if (!(field && field->extra().max_length > 0 &&
        static_cast<int>(line.size() + add.size()) > field->extra().max_length))
    O(kConsoleLine).SetText(line + add);
  // Shift lasts for one key: after "Q" the next press of "W" types "w". It drops back even when
  // the limit has refused the character.
  if (shift_ == "shift") ShiftDown();
}

void cheater::KeyEnter(int row, int place) {
  SetCursor(CURSOR_HAND);
  const rt::Color c = O(KeyBackName(row, place)).GetColor();
  O(KeyBackName(row, place)).SetColor(0, c.g, c.b);
}

void cheater::KeyLeave(int row, int place) {
  SetCursor(CURSOR_DEFAULT);
  const rt::Color c = O(KeyBackName(row, place)).GetColor();
  O(KeyBackName(row, place)).SetColor(1, c.g, c.b);
}

void cheater::ShiftDown() {
  shift_ = shift_ == "usual" ? "shift" : "usual";
  KeyboardUpdate();
}

void cheater::Switch() {
  // The label takes the layout being left, so the key names the one a further press returns to:
  // from "abc" it reads "abc" while the keys turn to "123".
  O(KeyLabelName(4, 1)).SetText(layout_);
  layout_ = layout_ == "abc" ? "123" : "abc";
  shift_ = "usual";
  KeyboardUpdate();
}

void cheater::Backspace() {
  // The keyboard types one-byte characters only.
  std::string line = O(kConsoleLine).Text();
  // pop_back() on an empty string is undefined, so an empty line is left as it is.
  if (line.empty()) return;
  line.pop_back();
  O(kConsoleLine).SetText(line);
}

// The blank is passed in because the key's label is not what it should type; the length limit and
// the shift reset of KeyDown still apply.
void cheater::Space() { KeyDown(4, 3, " "); }

// ---- Review mode ----------------------------------------------------------------------------

void cheater::InitReviewMode() {
  rt::Scene& scene = R().scene();
  field_tmpl_ = scene.Take("obj_cheater_default_review_field");
  mark_tmpl_ = scene.Take("spr_cheater_default_review_field_mark");
  back_tmpl_ = scene.Take("spr_cheater_default_review_field_back");
  text_tmpl_ = scene.Take("ted_cheater_default_review_field_text");
  link_tmpl_ = scene.Take("grd_cheater_default_review_field_link");
  reviewmode_enabled_ = false;
  review_mark_count_ = 0;
  review_mark_dragged_.reset();
  review_dragging_ = false;
  review_text_editing_ = false;
}

// Restores a copy of a snapshot under a new name, parent and kind. The child list is cleared
// because it names the template's children, which do not belong to the copy.
void cheater::FromTemplate(const rt::Snapshot& tmpl, const std::string& name, const std::string& parent,
                           rt::Kind kind) {
  rt::Snapshot made = tmpl;
  made.valid = true;
  made.object.name = name;
  made.object.parent = parent;
  made.object.kind = kind;
  made.object.children.clear();
  R().scene().Restore(made);
}

void cheater::ReviewMode() {
  // The first call opens the review and returns; a further one asks for the screenshot. The review
  // then stays open until ReleaseReview runs, from the saved message or from the timer.
  if (!reviewmode_enabled_) {
    reviewmode_enabled_ = true;
    O(rt::Scene::kLevel).SetActive(false);
    FromTemplate(field_tmpl_, kReviewField, kApplicationRoot, rt::Kind::Plain);
    O(kReviewLabel).Attach(kReviewField);
    O(kReviewLabel).Animate(rt::Prop::Alpha, {{0, 3, {0.5}}, {1.5, 3, {1.0}}, {3.0, 3, {0.5}}}, {}, true);
    return;
  }
  // The screenshot shows the remark being typed as plain text.
  if (review_text_editing_) ReviewTextEditingDone();
  // Subscribed before the request is sent, so that a quick answer is not missed. The test keeps a
  // repeated key from subscribing twice while one request is still pending.
  if (!saved_subscription_) {
    saved_subscription_ = R().bus().Subscribe(
        rt::msg::kScreenshotSaved, [this](const std::string&, const rt::Value&) { ReleaseReview(); }, weak_from_this());
  }
  // Review mode must not hold the level for ever when the platform never answers.
  if (!R().scene().Exists(kScreenshotTimer)) R().scene().Create(kScreenshotTimer, kReviewField, rt::Kind::Timer);
  O(kScreenshotTimer).SetDuration(kScreenshotWait).OnEnd(Safe([this] {
    EndReview("no screenshot saved within " + std::to_string(static_cast<int>(kScreenshotWait)) + " s");
  }));
  O(kScreenshotTimer).TimerStart(kScreenshotWait);
  R().bus().Send(rt::msg::kScreenshot);
}

void cheater::EndReview(const std::string& why) {
  R().trace().Line("[ cheater ] review mode ends: " + why);
  ReleaseReview();
}

// The one way out of review mode, for the saved message, the timeout and Destroy alike. The
// subscription goes first, and a call outside review mode stops after that, so calling it twice
// does no harm.
void cheater::ReleaseReview() {
  if (saved_subscription_) R().bus().Unsubscribe(*saved_subscription_);
  saved_subscription_.reset();
  if (!reviewmode_enabled_) return;
  reviewmode_enabled_ = false;
  review_text_editing_ = false;
  review_mark_dragged_.reset();
  if (review_dragging_) {
    review_dragging_ = false;
    SetCursor(CURSOR_DEFAULT);
  }
  O(kReviewLabel).StopAnim(rt::Prop::Alpha);
  // The label is reused by the next review, so it is detached before the field is deleted along
  // with its marks, texts and timers.
  if (R().scene().Exists(kReviewLabel)) O(kReviewLabel).Detach();
  O(kReviewField).Delete();
  O(rt::Scene::kLevel).SetActive(true);
}

// Starts a remark at the pointer: mark, back, text box and link. Presses are ignored while another
// remark is being typed, so the one in hand is the last numbered, and ReviewBackUpdate and
// ReviewTextEditingDone find it through review_mark_count_.
void cheater::ReviewMark() {
  if (!reviewmode_enabled_ || review_text_editing_) return;
  // The count is not reset when a review ends, so the next review carries on with new numbers.
  const int n = ++review_mark_count_;
  const rt::Vec2 at = R().scene().ToLocal(kReviewField, R().input().PointerInScene());

  FromTemplate(mark_tmpl_, MarkName(n), kReviewField, rt::Kind::Sprite);
  O(MarkName(n)).SetPos(at.x, at.y);
  O(MarkName(n))
      .SetHandler(rt::InputEvent::DragStart, SafeHandler([this, n](const rt::Pointer&) { ReviewMarkDragStart(n); }))
      .SetHandler(rt::InputEvent::DragMove, SafeHandler([this, n](const rt::Pointer&) { ReviewMarkDrag(n); }))
      .SetHandler(rt::InputEvent::Drop, SafeHandler([this, n](const rt::Pointer&) { ReviewMarkDrop(n); }));
  O(MarkName(n)).Animate(rt::Prop::Color, {{0, 3, {1, 0, 0}}, {0.3, 3, {1, 1, 1}}, {0.6, 3, {1, 0, 0}}}, {}, true);

  // The back opens towards the middle: a mark at x 600 puts it at 600 - kBackOffset, one at 300 or
  // at exactly 512 puts it to the right.
  const double back_x = at.x > 512 ? at.x - kBackOffset : at.x + kBackOffset;
  FromTemplate(back_tmpl_, BackName(n), kReviewField, rt::Kind::Sprite);
  O(BackName(n)).SetPos(back_x, at.y);
  O(BackName(n))
      .SetHandler(rt::InputEvent::DragStart, SafeHandler([this, n](const rt::Pointer&) { ReviewBackDragStart(n); }))
      .SetHandler(rt::InputEvent::DragMove, SafeHandler([this, n](const rt::Pointer&) { ReviewBackDrag(n); }))
      .SetHandler(rt::InputEvent::Drop, SafeHandler([this, n](const rt::Pointer&) { ReviewBackDrop(n); }));

  FromTemplate(text_tmpl_, TextBoxName(n), kReviewField, rt::Kind::TextEdit);
  O(TextBoxName(n)).SetPos(back_x, at.y);
  R().input().Focus(TextBoxName(n));

  FromTemplate(link_tmpl_, LinkName(n), kReviewField, rt::Kind::Grid);
  ReviewLinkUpdatePos(n);

  review_text_editing_ = true;
  R().scene().Create(EditTimerName(n), kReviewField, rt::Kind::Timer);
  O(EditTimerName(n)).SetDuration(kBackUpdate).OnEnd(Safe([this] { ReviewBackUpdate(); }));
  O(EditTimerName(n)).TimerStart(kBackUpdate);
}

// Stretches the back to the height of the typed text: a text drawn twice as high as the back
// picture gives a y scale of 2. The timer is started again on each run, and the chain ends once
// editing is over.
void cheater::ReviewBackUpdate() {
  if (!review_text_editing_) return;
  const int n = review_mark_count_;
  const rt::Vec2 scale = O(BackName(n)).Scale();
  O(BackName(n)).SetScale(scale.x, O(TextBoxName(n)).DrawnSize().y / kBackPictureHeight);
  O(EditTimerName(n)).TimerStart(kBackUpdate);
}

void cheater::ReviewTextEditingDone() {
  if (!review_text_editing_) return;
  review_text_editing_ = false;
  const int n = review_mark_count_;
  O(EditTimerName(n)).Delete();
  // The snapshot has to come before the deletion, since both the test for an empty remark and the
  // plain text below are made from it.
  const rt::Snapshot box = R().scene().Take(TextBoxName(n));
  O(TextBoxName(n)).Delete();
  // A remark left empty is removed whole, mark, back and link included, so no mark without a text
  // stays on the screenshot.
  if (!box.valid || box.object.extra().text.empty()) {
    O(MarkName(n)).Delete();
    O(BackName(n)).Delete();
    O(LinkName(n)).Delete();
    return;
  }
  const rt::Color now = O(MarkName(n)).GetColor();
  // Runs from the colour the blinking has just reached to red, so the mark settles without a jump.
  // It does not loop, unlike the blinking it takes over from.
  O(MarkName(n)).Animate(rt::Prop::Color, {{0, 3, {now.r, now.g, now.b}}, {0.3, 3, {1, 0, 0}}});
  O(MarkName(n)).SetInput(true);
  O(BackName(n)).SetInput(true);
  rt::Snapshot text = box;
  // The plain text is the box's copy without its handlers, input and focus, so it cannot be edited
  // again and does not react to Enter; dragging is left to the back behind it.
  text.object.handlers = rt::HandlerSlots{};
  text.object.input = false;
  text.object.mutable_extra().focused = false;
  FromTemplate(text, TextName(n), kReviewField, rt::Kind::Text);
}

void cheater::ReviewMarkDragStart(int n) {
  SetCursor(CURSOR_NULL);
  review_dragging_ = true;
  // Remembers which mark is held, for ResizeMark. ReviewBackDragStart does not set it, so the plus
  // and minus keys do nothing while a back is dragged.
  review_mark_dragged_ = n;
}

void cheater::ReviewMarkDrag(int n) {
  const rt::Vec2 at = R().scene().ToLocal(kReviewField, R().input().PointerInScene());
  O(MarkName(n)).SetPos(at.x, at.y);
  ReviewLinkUpdatePos(n);
}

void cheater::ReviewMarkDrop(int n) {
  (void)n;
  SetCursor(CURSOR_DEFAULT);
  review_dragging_ = false;
  review_mark_dragged_.reset();
}

void cheater::ReviewBackDragStart(int n) {
  (void)n;
  SetCursor(CURSOR_NULL);
  review_dragging_ = true;
}

// The text is an object of its own beside the back, not its child, so both are moved to the same
// point before the link is redrawn.
void cheater::ReviewBackDrag(int n) {
  const rt::Vec2 at = R().scene().ToLocal(kReviewField, R().input().PointerInScene());
  O(BackName(n)).SetPos(at.x, at.y);
  O(TextName(n)).SetPos(at.x, at.y);
  ReviewLinkUpdatePos(n);
}

void cheater::ReviewBackDrop(int n) {
  (void)n;
  SetCursor(CURSOR_DEFAULT);
  review_dragging_ = false;
}

// Draws the link from the facing edge of the mark to the facing edge of the back, as a thin
// four-cornered grid. It reads current positions and scales, so it must run after those have been
// set.
void cheater::ReviewLinkUpdatePos(int n) {
  const rt::Vec2 m = O(MarkName(n)).Pos(), b = O(BackName(n)).Pos();
  const rt::Vec2 ms = O(MarkName(n)).Scale(), bs = O(BackName(n)).Scale();
  // The angle from mark to back, in radians, picks one of four sides split at about 45 and 135
  // degrees; y grows downwards. A mark at (100, 100) and a back at (300, 150) give atan2(50, 200),
  // about 0.245, so the back lies to the right.
  const double a = std::atan2(b.y - m.y, b.x - m.x);
  rt::Vec2 me = m, be = b;
  if (a >= -0.785 && a < 0.785) {  // the back lies to the right
    me.x += kMarkHalf * ms.x;
    // The width needs no scale, because ReviewBackUpdate stretches the back in y alone; the
    // vertical cases do multiply by it.
    be.x -= kBackHalfWidth;
  } else if (a >= -2.355 && a < -0.785) {  // above
    me.y -= kMarkHalf * ms.y;
    be.y += kMarkHalf * bs.y;
  } else if (a >= 0.785 && a < 2.355) {  // below
    me.y += kMarkHalf * ms.y;
    be.y -= kMarkHalf * bs.y;
  } else {  // left
    me.x -= kMarkHalf * ms.x;
    be.x += kBackHalfWidth;
  }
  // The direction is measured again between the two edge points, as moving them off the centres
  // may have turned the line.
  const double a2 = std::atan2(be.y - me.y, be.x - me.x);
  // Steps sideways from the line by about a quarter turn, 1.57. For a level link, a2 = 0, the
  // turns give points kLinkHalfWidth above and below p. Points 0 and 2 close the mark's end, 1 and
  // 3 the back's.
  auto side = [a2](rt::Vec2 p, double turn) {
    return rt::Vec2{p.x + kLinkHalfWidth * std::cos(a2 + turn), p.y + kLinkHalfWidth * std::sin(a2 + turn)};
  };
  O(LinkName(n))
      .SetGridPoint(0, side(me, -1.57))
      .SetGridPoint(2, side(me, 1.57))
      .SetGridPoint(1, side(be, -1.57))
      .SetGridPoint(3, side(be, 1.57));
}

// Works on the mark being dragged and otherwise does nothing. The x scale sets both axes, so the
// mark keeps equal scales, and the link takes up the new size at the next drag move.
void cheater::ResizeMark(double step) {
  if (!review_mark_dragged_) return;
  const std::string mark = MarkName(*review_mark_dragged_);
  const double s = O(mark).Scale().x + step;
  O(mark).SetScale(s, s);
}

void cheater::ReviewMarkUp() { ResizeMark(0.1); }
void cheater::ReviewMarkDown() { ResizeMark(-0.1); }

// ---- Room list ------------------------------------------------------------------------------

const std::vector<std::string>& cheater::GetRoomNames() const { return game().room_names; }

// Works as ShowProgress does, with rooms in place of elements: no shift means a fresh start at the
// first page, and row p is the room's own position, since no filter applies.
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
    // Together with green this gives three tints: "rm" lowers both channels to 0.95, "mg" green
    // alone and "ho" blue alone.
    const double blue = prefix == "rm" || prefix == "ho" ? 0.95 : 1.0;
    // r is captured by value: names is a local copy that is gone by the time a row is pressed. The
    // list closes whether or not the jump was refused.
    CreateRecord(list, p, c, r, SafeHandler([this, r](const rt::Pointer&) {
                   // A jump is a journey: none is taken while a room change runs.
                   if (!JourneyRefused(R(), "[ cheater ] no jump to " + r)) cmn().GotoRoom(r);
                   ButtonDown("room");
                 }),
                 SafeHandler([this, p](const rt::Pointer&) { ButtonMouseEnter("room", std::to_string(p)); }),
                 SafeHandler([this, p](const rt::Pointer&) { ButtonMouseLeave("room", std::to_string(p)); }), green,
                 blue);
    last_n = p;
  }
  // Rows past the last one drawn may remain from a longer page, so they are detached once last_n
  // is known.
  DetachRecords(list, last_n + 1);
  SetArrow("right", list, stopped);
}

}  // namespace game
