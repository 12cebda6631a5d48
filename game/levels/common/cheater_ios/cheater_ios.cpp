/*
 * Turns presses on an overlay window into changes of chapter, progress and room. Entries
 * registered in Bind() pass the pressed object's word or character on to CheIOS_Cheater() and
 * CheIOS_ButtonTap(). The progress and room lists are built into one shared list object, and
 * pressing a row acts on it and then closes the panel through CheIOS_clk(). Rows, search and
 * marking share the 1-based position in game().progress_names, while value_ ties the scroll thumb
 * to the list. Elements are marked before the room's event handlers are called, and the chapter's
 * end is tested after them.
 */
#include "game/levels/common/cheater_ios/cheater_ios.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/interface/int_button_hint_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/chapter_end.h"
#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_profile.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "runtime/bus.h"

namespace game {

namespace {

struct ButtonWord {
  const char* word;
  const char* object;  // "" for the words that flash nothing
  int key;             // the chapter key's code, else 0
};
// CheIOS_Cheater() rejects a word that has no row here. A row with a nonzero key goes straight to
// ChapterKey(); one with key 0 needs its own branch there.
constexpr std::array<ButtonWord, 14> kButtonWords = {{
    {"level1", "wnd_dialog_cheater_f1", 112},
    {"level2", "wnd_dialog_cheater_f2", 113},
    {"level3", "wnd_dialog_cheater_f3", 114},
    {"level4", "wnd_dialog_cheater_f4", 115},
    {"levelscr", "wnd_dialog_cheater_f5", 116},
    {"levelalt", "wnd_dialog_cheater_f6", 117},
    {"next", "wnd_dialog_cheater_next", 0},
    {"hint", "wnd_dialog_cheater_hint", 0},
    {"visible", "spr_dialog_cheater_visible", 0},
    {"rooms", "wnd_dialog_cheater_rooms", 0},
    {"progress", "wnd_dialog_cheater_progress", 0},
    {"finish", "wnd_dialog_cheater_finish", 0},
    {"drag1", "", 0},
    {"drag0", "", 0},
}};

// Rooms where the step, the hint and the lists have nothing to work on.
constexpr std::array<const char*, 4> kMenuRooms = {"rm_menu", "rm_sequel", "rm_extra", "rm_intro"};
constexpr std::array<const char*, 4> kGreyedButtons = {"wnd_dialog_cheater_hint", "wnd_dialog_cheater_next",
                                                       "wnd_dialog_cheater_rooms", "wnd_dialog_cheater_progress"};

// Matches anywhere in the name, not just at its start, and is case-sensitive.
bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// Row("obj", "progress", 5) gives "obj_dialog_cheater_progress_5". Building, whitening and
// searching the rows all rely on this one spelling.
std::string Row(const char* kind, const char* list, int i) {
  return std::string(kind) + "_dialog_cheater_" + list + "_" + std::to_string(i);
}

}  // namespace

void cheater_ios::Bind(rt::Bindings& b) {
  b.Add("CheIOS_Cheater", &cheater_ios::OnButton);
  b.Add("CheIOS_ButtonTap", &cheater_ios::OnKey);
  b.Add("CheIOS_BackspaceTap", &cheater_ios::OnBackspace);
  b.Add("CheIOS_ButtonFadeOff", &cheater_ios::OnKeyRelease);
  b.Add("CheIOS_drag", &cheater_ios::OnDrag);
  b.Add("CheIOS_dragdrop", &cheater_ios::OnDrop);
  b.Add("CheIOS_example", &cheater_ios::OnExample);
}

void cheater_ios::Init() {
  O(kWindow).Attach(rt::Scene::kInterface);
  O(kWindow).SetPos(0, 0).SetAlpha(1).SetInput(true);
  O(kButtons).SetAlpha(0).SetInput(false);
  SetListPanel(false);
  // The first call starts the timer chain that keeps the room label current.
  CheIOS_fps();
  O(kExample).SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) { example_function(); }));
}

// Re-arms its own timer on each run, so the label is refreshed about every 0.2 s. Without the core
// the text is empty but the chain goes on; an early return before TimerStart would end it for
// good.
void cheater_ios::CheIOS_fps() {
  common* c = Common();
  O(kRoomLabel).SetText(c ? c->GetCurrentRoom() : "");
  O(kRoomTimer).SetDuration(kRoomRefresh).OnEnd(Safe([this] { CheIOS_fps(); }));
  O(kRoomTimer).TimerStart(kRoomRefresh);
}

void cheater_ios::OnButton(const rt::Pointer& p) { CheIOS_Cheater(rt::Str(O(p.object).Data("word"))); }

void cheater_ios::OnKey(const rt::Pointer& p) { CheIOS_ButtonTap(rt::Str(O(p.object).Data("char"))); }

void cheater_ios::CheIOS_Cheater(const std::string& word) {
  const auto it =
      std::find_if(kButtonWords.begin(), kButtonWords.end(), [&](const ButtonWord& b) { return word == b.word; });
  if (it == kButtonWords.end()) {
    R().trace().Line("[ cheater_ios ] no button '" + word + "'");
    return;
  }
  common* c = Common();
  // Step(), ChapterKey() and ShowButtons() use Common() without a check of their own and rely on
  // this return.
  if (!c) return;
  if (word == "finish") {
    for (const char* type : {"std", "ext"}) c->ProgressCommonMutable(type)["gamewin"] = true;
  } else if (word == "drag1" || word == "drag0") {
    R().device().drag_mode = word == "drag1" ? "drag" : "none";
  }
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().TapDown(kTapBlock);
  // Tests the first character of the object name, so the drag words with "" skip the flash.
  if (*it->object) O(it->object).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.2, 0, {0.5}}, {0.4, 0, {1}}});

  const bool in_menu = cmn().is_inmenunow;
  if (it->key) {
    ChapterKey(it->key);
  } else if (word == "next") {
    Step();
  } else if (word == "hint") {
    if (auto* iface = Mod<interface>("interface")) iface->ButtonHintReload(0);
    if (auto* look = Mod<int_button_hint_impl>(int_button_hint_impl::kLook)) look->ChangeToStatic();
  } else if (word == "visible") {
    // The alpha doubles as the shown/hidden state. The exact comparison holds because this class
    // sets it to 0 or 1 only.
    if (O(kButtons).Alpha() == 1) {
      O(kVisibleLabel).SetText("Show");
      O(kButtons).SetAlpha(0).SetInput(false);
      // Hiding the buttons also closes an open list, which would otherwise stay on screen without
      // them.
      CheIOS_clk();
    } else {
      O(kVisibleLabel).SetText("Hide");
      ShowButtons();
    }
  } else if (word == "rooms" && !in_menu) {
    CheIOS_room_update();
    SetListPanel(true);
    // Search() works on progress rows only, so the room list comes without the keyboard.
    SetKeyboard(false);
  } else if (word == "progress" && !in_menu) {
    CheIOS_progress_update();
    SetListPanel(true);
    SetKeyboard(true);
  }
}

// The key message is sent in either case; with no profile yet, one is created and made current
// first.
void cheater_ios::ChapterKey(int code) {
  rt::Profiles& profiles = R().profiles();
  if (profiles.List().empty()) {
    profiles.Add(kCheaterProfile);
    const std::vector<std::string> list = profiles.List();
    if (!list.empty()) {
      // The new profile is taken as the last in the list and `current` counts from 1: with a
      // single profile it becomes 1. A missing dialog skips only this assignment, and the profile
      // is still set below.
      if (auto* d = Common()->dialog().As<dialog_profile>("profile")) d->current = static_cast<int>(list.size());
      Common()->ProfileSetIos(list.back(), true);
    }
  }
  R().bus().Send(rt::msg::kCheatKey, rt::Value{{"key", code}});
}

void cheater_ios::ShowButtons() {
  O(kButtons).SetAlpha(1).SetInput(true);
  // The menu level records no room of its own, so it counts as one of the menu rooms.
  const std::string room = Common()->GetCurrentRoom();
  const bool greyed = cmn().is_inmenunow || std::find(kMenuRooms.begin(), kMenuRooms.end(), room) != kMenuRooms.end();
  const double shade = greyed ? 0.5 : 1;
  // Colour and input change together, so a greyed button takes no presses, and both are restored
  // when the buttons are next shown in an ordinary room.
  for (const char* button : kGreyedButtons) O(button).SetColor(shade, shade, shade).SetInput(!greyed);
}

void cheater_ios::SetListPanel(bool shown) {
  O(kListPanel).SetAlpha(shown ? 1 : 0).SetInput(shown).SetActive(shown).SetVisible(shown);
}

void cheater_ios::SetKeyboard(bool shown) {
  O(kKeyboard).SetAlpha(shown ? 1 : 0).SetInput(shown).SetActive(shown).SetVisible(shown);
}

// ---- Progress -------------------------------------------------------------------------------

std::string cheater_ios::ProgressType() const { return rt::Str(rt::At(State(), "currentprogress")); }

// Gives nullptr for a record that is not an object too, so callers may index the result by key.
rt::Value* cheater_ios::Record(const std::string& element) const {
  common* c = Common();
  rt::Value* rec = c ? c->ElementRecord(ProgressType(), element) : nullptr;
  return rec && rec->is_object() ? rec : nullptr;
}

// An element without a record counts as not done: it stays in the progress list and can be the
// first one found by Step().
bool cheater_ios::Done(const std::string& element) const {
  const rt::Value* rec = Record(element);
  return rec && rt::ReadInt(rt::At(*rec, "done")) == 1;
}

bool cheater_ios::Mark(const std::string& element) {
  rt::Value* rec = Record(element);
  if (!rec) {
    // The menu level lists the replay elements, which the progress in use need not hold.
    R().trace().Line("[ cheater_ios ] no progress record for " + element + "; nothing done");
    return false;
  }
  // An element already done is a success, but its subscribers are not queued a second time.
  if (rt::ReadInt(rt::At(*rec, "done")) == 1) return true;
  (*rec)["done"] = 1;
  Common()->AddSubscribersToQueue(element);
  return true;
}

// With three names and only the first done, this returns 2. With no names it returns 0, which is
// why CheIOS_ProgressFind() tests for empty before subtracting 1.
int cheater_ios::CheIOS_ProgressFindIndex() const {
  const auto& names = game().progress_names;
  for (size_t i = 0; i < names.size(); ++i)
    if (!Done(names[i])) return static_cast<int>(i) + 1;
  return static_cast<int>(names.size());
}

std::string cheater_ios::CheIOS_ProgressFind() const {
  const auto& names = game().progress_names;
  return names.empty() ? "" : names[CheIOS_ProgressFindIndex() - 1];
}

void cheater_ios::Step() {
  common* c = Common();
  const auto& names = game().progress_names;
  const auto first = std::find_if(names.begin(), names.end(), [this](const std::string& e) { return !Done(e); });
  // The scene shown plays its own step, as its skip or its last find would: marked under it, a
  // puzzle would keep its buttons, and a scene its finds, with its step done.
  const bool skipped = first != names.end() && Record(*first) && FinishShownScene(R(), *first);
  // Read after the skip, not before: if the skip itself completed the chapter, this is already
  // true and the last line does not start the chapter's end again.
  const bool finished = ChapterFinished(*c);
  // A missing record stops the step before any handler runs. With everything done there is nothing
  // to mark, yet the room's handlers are still called.
  if (!skipped && first != names.end() && !Mark(*first)) return;
  c->CallRoomEventHandlers(c->GetCurrentRoom());
  // The last step replays as a load does: the chapter's end follows (a skipped puzzle's win
  // plays it itself).
  if (!finished && ChapterFinished(*c)) GotoChapterEnd(*c);
}

// Marks the undone elements from `first` to `last`, both 1-based and inclusive. With 1 to 3 done
// and row 7 pressed, it runs from 4 to 7. Without `first`, or with it past `last`, nothing is
// marked but the handlers still run. Unlike Step(), an element without a record is traced and
// passed over.
void cheater_ios::CheIOS_ProgressExecute(std::optional<int> first, int last) {
  common* c = Common();
  if (!c) return;
  const bool finished = ChapterFinished(*c);
  const auto& names = game().progress_names;
  if (first && *first <= last) {
    // Both ends are clamped to the valid positions, so an empty name list gives end 0 and the loop
    // does not run.
    const int end = std::min(last, static_cast<int>(names.size()));
    for (int i = std::max(*first, 1); i <= end; ++i)
      if (!Done(names[i - 1])) Mark(names[i - 1]);
  }
  c->CallRoomEventHandlers(c->GetCurrentRoom());
  if (!finished && ChapterFinished(*c)) GotoChapterEnd(*c);
}

// ---- Lists ----------------------------------------------------------------------------------

void cheater_ios::NewList() {
  // Both lists use this same object, so building one replaces the other. The new one starts at
  // kListTop, unscrolled.
  O(kList).Delete();
  R().scene().Create(kList, kListHolder, rt::Kind::Plain);
  O(kList).SetPos(0, kListTop).SetVisible(true).SetActive(true).SetInput(true);
}

// Returns positions in progress_names, not row numbers on screen: of five elements with 1, 2 and 4
// done, it gives {3, 5}.
std::vector<int> cheater_ios::UndoneRows() const {
  std::vector<int> rows;
  const auto& names = game().progress_names;
  for (size_t i = 0; i < names.size(); ++i)
    if (!Done(names[i])) rows.push_back(static_cast<int>(i) + 1);
  return rows;
}

void cheater_ios::CheIOS_progress_update() {
  NewList();
  const auto& names = game().progress_names;
  const std::vector<int> rows = UndoneRows();
  rt::Scene& scene = R().scene();
  for (size_t k = 0; k < rows.size(); ++k) {
    // `n` is the place on screen and `i` the position in progress_names. For undone elements {3,
    // 5}, the second row has n = 2 and i = 5: it sits at y = 32 but its objects end in "_5", which
    // lets Search() find them.
    const int n = static_cast<int>(k) + 1, i = rows[k];
    const std::string& name = names[i - 1];
    const std::string holder = Row("obj", "progress", i), back = Row("spr", "progress", i),
                      text = Row("txt", "progress", i);
    scene.Create(holder, kList, rt::Kind::Plain);
    O(holder).SetPos(0, kRowPitch * n - kRowPitch);
    scene.Create(back, holder, rt::Kind::Sprite);
    O(back).SetPicture(kRowBack).SetSize(240, 30).SetPos(0, 0);
    O(back).SetHandler(rt::InputEvent::Press, SafeHandler([this, i](const rt::Pointer&) {
                         // The first undone element is looked up at the press, since progress may
                         // have moved on after the list was built.
                         CheIOS_ProgressExecute(CheIOS_ProgressFindIndex(), i);
                         CheIOS_clk();
                       }));
    if (Has(name, "win_")) O(back).SetColor(1, 0.7, 0.7);
    else if (n % 2 == 0) O(back).SetColor(0.5, 0.5, 0.5);
    scene.Create(text, holder, rt::Kind::Text);
    // The text lies in front of the row's sprite and takes no input, leaving presses to the sprite
    // that carries the handler.
    O(text).SetFontSize(17).SetPos(-110, 0).SetZ(1).SetInput(false).SetText(name);
    if (Has(name, "win_") || Has(name, "opn_")) O(text).SetFontColor(1, 0.7, 0.7);
    else if (Has(name, "vid_") || Has(name, "clk_")) O(text).SetFontColor(0.7, 0.7, 1);
    else if (Has(name, "use_")) O(text).SetFontColor(0.7, 1, 0.7);
  }
  SetScrolling(static_cast<int>(rows.size()));
}

void cheater_ios::CheIOS_room_update() {
  NewList();
  const std::vector<std::string> rooms = game().room_names;
  rt::Scene& scene = R().scene();
  for (size_t k = 0; k < rooms.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    const std::string& name = rooms[k];
    const std::string holder = Row("obj", "room", i), back = Row("spr", "room", i), text = Row("txt", "room", i);
    scene.Create(holder, kList, rt::Kind::Plain);
    O(holder).SetPos(0, kRowPitch * i - kRowPitch);
    scene.Create(back, holder, rt::Kind::Sprite);
    O(back).SetPicture(kRowBack).SetSize(240, 30).SetPos(0, 0);
    // `name` is captured by copy, because it refers into the local `rooms`, which is gone by the
    // time the row is pressed.
    O(back).SetHandler(rt::InputEvent::Press, SafeHandler([this, name](const rt::Pointer&) {
                         // A jump is a journey: none is taken while a room change runs.
                         if (!JourneyRefused(R(), "[ cheater_ios ] no jump to " + name)) cmn().GotoRoom(name);
                         CheIOS_clk();
                       }));
    if (i % 2 == 0) O(back).SetColor(0.5, 0.5, 0.5);
    scene.Create(text, holder, rt::Kind::Text);
    O(text).SetFontSize(17).SetPos(-110, 0).SetZ(1).SetInput(false).SetText(name);
    if (Has(name, "mg_")) O(text).SetFontColor(1, 0.7, 0.7);
    else if (Has(name, "ho_")) O(text).SetFontColor(0.7, 0.7, 1);
  }
  SetScrolling(static_cast<int>(rooms.size()));
}

// Sets how far the list moves per unit of thumb travel. With 40 rows, (40 - 16) * 32 = 768 and 768
// / 474 is about 1.62; with 16 rows or fewer the bar is hidden and value_ is 0.
void cheater_ios::SetScrolling(int rows) {
  const double amount = (rows - kRowsShown) * kRowPitch;
  const bool scrolls = amount >= 1;
  value_ = scrolls ? amount / kThumbTravel : 0;
  O(kScrollBar).SetVisible(scrolls).SetInput(scrolls);
}

void cheater_ios::CheIOS_clk() {
  O(kSearch).SetText("");
  O(kSearchInfo).SetText("").SetFontColor(1, 1, 0);
  SetListPanel(false);
  O(kThumb).SetY(0);
  SetKeyboard(false);
  // With a factor of 0, a later ScrollTo() leaves the list at its top until SetScrolling() sets a
  // new one.
  value_ = 0;
}

// Moves the list against the thumb. With 40 rows, a thumb at 237 (half its travel) puts the list
// at -233 - 384 = -617. The clamp keeps the list within its ends however far the pointer goes.
void cheater_ios::ScrollTo(double y) {
  y = std::clamp(y, 0.0, kThumbTravel);
  O(kThumb).SetY(y);
  O(kList).SetY(kListTop - y * value_);
}

void cheater_ios::CheIOS_drag() { ScrollTo(R().input().PointerInScene().y - 20); }

// Takes a further offset by platform on top of the drag's 20: for a pointer at y = 300, an iOS
// tablet gives 230, other iOS devices 205 and Android 180.
void cheater_ios::CheIOS_dragdrop() {
  double y = R().input().PointerInScene().y - 20;
  const rt::Device& device = R().device();
  if (device.platform == "android") y -= 100;
  else if (device.platform == "ios") y -= device.tablet ? 50 : 75;
  ScrollTo(y);
}

// ---- Keyboard and search --------------------------------------------------------------------

void cheater_ios::CheIOS_ButtonTap(const std::string& key) {
  if (key.empty()) return;
  // Stored before the flash, because CheIOS_ButtonFadeOn() takes the key to flash from here.
  last_key_ = key;
  R().sound().Play(kKeySound, "sfx");
  CheIOS_ButtonFadeOn();
  const std::string object = kKeyPrefix + key;
  std::string text = O(kSearch).Text();
  // At 15 characters the tap still sounds and flashes, but the text and the search result stay as
  // they are.
  if (text.size() >= kSearchMax) return;
  // Appends the last character of the key. The check for an empty key above guarantees that it
  // does not come from the prefix.
  O(kSearch).SetText(text + object.back());
  Search();
}

void cheater_ios::CheIOS_BackspaceTap() {
  R().sound().Play(kKeySound, "sfx");
  if (last_key_) CheIOS_ButtonFadeOn();
  std::string text = O(kSearch).Text();
  if (text.empty()) {
    O(kSearchInfo).SetText("").SetFontColor(1, 1, 0);
    WhiteRows();
    return;
  }
  // A shorter text can match rows the longer one had darkened, and Search() only darkens, so the
  // rows are whitened first. Typing needs no such reset: a longer text cannot match a row the
  // shorter one missed.
  WhiteRows();
  text.pop_back();
  O(kSearch).SetText(text);
  if (text.empty()) O(kSearchInfo).SetText("").SetFontColor(1, 1, 0);
  else Search();
}

void cheater_ios::WhiteRows() {
  for (int i : UndoneRows()) {
    const std::string holder = Row("obj", "progress", i);
    // Colours the holder, not the back sprite, which keeps the stripe and "win_" tint set there.
    // The existence check covers undone elements that have no row at the moment.
    if (R().scene().Exists(holder)) O(holder).SetColor(1, 1, 1);
  }
}

void cheater_ios::Search() {
  const std::string text = O(kSearch).Text();
  const auto& names = game().progress_names;
  int found = 0;
  for (int i : UndoneRows()) {
    if (Has(names[i - 1], text.c_str())) {
      ++found;
      continue;
    }
    const std::string holder = Row("obj", "progress", i);
    if (R().scene().Exists(holder)) O(holder).SetColor(0.3, 0.3, 0.3);
  }
  if (found == 0) {
    O(kSearchInfo).SetText("Not Found").SetFontColor(1, 0, 0);
    // With no match every existing row was just darkened, so they are turned white again and only
    // the red message shows the failure.
    WhiteRows();
  } else {
    O(kSearchInfo).SetText("Found: " + std::to_string(found)).SetFontColor(1, 1, 0);
  }
}

void cheater_ios::CheIOS_ButtonFadeOn() {
  if (!last_key_) return;
  O(kKeyPrefix + *last_key_)
      .Animate(rt::Prop::Color, {{0, 0, {1, 1, 1}}, {0.15, 0, {0.6, 0.6, 0.6}}, {0.3, 0, {1, 1, 1}}});
}

// ---- The back key ---------------------------------------------------------------------------

void cheater_ios::example_function() {
  R().trace().Line("[ cheater_ios ] back key");
  CheIOS_example();
}

void cheater_ios::CheIOS_example() {
  // Without the common_impl module the press does nothing.
  if (auto* impl = Mod<common_impl>("common_impl")) impl->AndroidBackPressed();
}

}  // namespace game
