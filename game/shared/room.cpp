/*
 * Runs a room change as a chain of steps joined by fades: a start function passes a step id to a
 * fade, and EventAnimEnd turns the id that comes back into the next step. Steps hand over through
 * hide_step_ and show_step_, each filled before its step and emptied by it, so an end trigger that
 * finds its record empty does nothing. Around the chain, busy_ and waiting_ hold back further
 * changes until ChangeEnded is called. Hooks may load or replace modules, so module pointers are
 * looked up again after them.
 */
#include "game/shared/room.h"

#include <array>
#include <utility>

#include "game/levels/common/room_impl.h"
#include "game/shared/subroom.h"

namespace game {

namespace {
// A room whose module did not load has no scene object: a change to it still runs its
// bookkeeping and hooks, and touches nothing.
bool Present(rt::Runtime& r, const std::string& name) { return r.scene().Exists(name); }

// A close-up that opened while the change ran (a win leading back into one) covers the new room
// as one opened by its gate does: the room takes input once it has closed.
bool UnderCloseUp(rt::Runtime& r) {
  const subroom* s = r.modules().Get<subroom>("subroom");
  // GetCurrent still names a close-up that is zooming out, so that one counts as covering too;
  // with no subroom module loaded, nothing covers the room.
  return s && !s->GetCurrent().empty();
}

// Under a close-up both input and activity stay off, the state subroom::Open puts the room below
// in.
void Uncover(rt::Runtime& r, const std::string& name) {
  if (!Present(r, name)) return;
  const bool on = !UnderCloseUp(r);
  r.O(name).SetInput(on).SetActive(on);
}
}  // namespace

namespace {

// `name` is the key under which a run-time replacement is looked up; `fn` is called on the module
// itself when there is none.
struct HookEntry {
  Hook hook;
  const char* name;
  void (GameModule::*fn)();
};
// A hook without a row here can be neither replaced nor called: CallRoomHook answers false for it.
constexpr std::array<HookEntry, 6> kHooks{{
    {kHookInit, "Init", &GameModule::Init},
    {kHookLoad, "Load", &GameModule::Load},
    {kHookPreOpen, "PreOpen", &GameModule::PreOpen},
    {kHookOpen, "Open", &GameModule::Open},
    {kHookPreClose, "PreClose", &GameModule::PreClose},
    {kHookClose, "Close", &GameModule::Close},
}};

const HookEntry* FindHook(Hook h) {
  for (const auto& e : kHooks)
    if (e.hook == h) return &e;
  return nullptr;
}

}  // namespace

bool CallRoomHook(rt::Runtime& rt, const std::string& module, Hook hook) {
  const HookEntry* entry = FindHook(hook);
  if (!entry) return false;
  // Looked up before the module, so a replacement runs even when the class lacks the hook. A
  // recorded but empty one is passed over.
  if (const rt::Callback* replaced = rt.modules().HookOverride(module, entry->name); replaced && *replaced) {
    // A copy: the replacement may restore the original hook (erasing itself) while it runs.
    rt::Callback fn = *replaced;
    fn();
    return true;
  }
  // Held for the call: a hook may load a module of the same name, replacing this instance.
  std::shared_ptr<rt::Module> keep = rt.modules().Shared(module);
  // Gives null both for a name with no module and for a module that is not a GameModule.
  auto* m = dynamic_cast<GameModule*>(keep.get());
  if (!m || !m->HasHook(hook)) return false;
  (m->*(entry->fn))();
  return true;
}

bool CallRoomHookGuarded(rt::Runtime& rt, const std::string& module, Hook hook) {
  const HookEntry* entry = FindHook(hook);
  const std::string where = "room " + module + " " + (entry ? entry->name : "hook");
  try {
    return CallRoomHook(rt, module, hook);
  } catch (const std::exception& e) {
    rt.ReportScriptError(e.what(), where);
  } catch (...) {
    rt.ReportScriptError("unknown exception", where);
  }
  // A hook that threw did start, so it counts as having run.
  return true;
}

std::string GetCurrentRoom(rt::Runtime& rt) {
  const room* r = rt.modules().Get<room>("room");
  return r ? r->GetCurrent() : std::string();
}

bool RoomChanging(rt::Runtime& rt) {
  const room* r = rt.modules().Get<room>("room");
  return r && (r->Busy() || !r->Waiting().empty());
}

bool JourneyRefused(rt::Runtime& rt, const std::string& what) {
  if (!RoomChanging(rt)) return false;
  rt.trace().Line(what + " while the room changes");
  return true;
}

void room::Init() {
  level_ = rt::Scene::kLevel;
  current_.clear();
  hide_step_.reset();
  show_step_.reset();
  is_autosave_ = false;
  busy_ = false;
  waiting_.reset();
  if (auto* impl = dynamic_cast<room_impl*>(R().modules().Load(room_impl::kPath))) impl->Init();
}

room_impl* room::Impl() const { return Mod<room_impl>("room_impl"); }

// With a change to B running, Switch("C") and then Switch("D") leave only "D" in waiting_, and
// ChangeEnded starts D.
void room::Switch(const std::string& name) {
  if (busy_) {
    if (waiting_) R().trace().Line("room: change to '" + name + "' replaces the waiting change to '" + *waiting_ + "'");
    else R().trace().Line("room: change to '" + name + "' waits for the running change to end");
    waiting_ = name;
    return;
  }
  Start(name);
}

void room::Start(const std::string& name) {
  room_impl* impl = Impl();
  if (!impl) return;  // the game half plays every fade; without it nothing can change
  // Set before any hook runs, so a Switch asked for in PreClose is already deferred.
  busy_ = true;
  if (impl->VIA_BLACK_SCREEN) StartWithBlack(name);
  else StartWithoutBlack(name);
}

void room::ChangeEnded() {
  busy_ = false;
  if (!waiting_) return;
  // Emptied before Start, so a Switch made by the next change's hooks is stored as a new waiting
  // one.
  std::string next = std::exchange(waiting_, std::nullopt).value();
  R().trace().Line("room: the waiting change to '" + next + "' starts");
  Start(next);
}

void room::Define(const std::string& name) { Park(name); }

void room::Park(const std::string& name) {
  if (Present(R(), name)) O(name).Attach(kHub);
}

void room::Save() {
  if (!R().profiles().SaveAll()) R().trace().Warn("room: saving the profiles failed");
}

// An id that matches no step is ignored.
void room::EventAnimEnd(const std::string& step) {
  using StepFn = void (room::*)();
  static const std::array<std::pair<const char*, StepFn>, 4> kSteps{{
      {kHideWithBlack, &room::HideWithBlack},
      {kShowWithBlack, &room::ShowWithBlack},
      {kHideWithoutBlack, &room::HideWithoutBlack},
      {kShowWithoutBlack, &room::ShowWithoutBlack},
  }};
  for (const auto& [id, fn] : kSteps)
    if (step == id) return (this->*fn)();
}

// Black-screen change.

void room::StartWithBlack(const std::string& name) {
  room_impl* impl = Impl();
  hide_step_ = HideStep{name, current_};
  const std::string black = impl->BLACK_NAME;
  O(black).Attach(level_);
  impl->PlaceBlack();
  O(black).SetActive(true).SetVisible(true).SetAlpha(0);
  // With no old room there is nothing to fade out, so the covered step runs at once.
  if (current_.empty()) return HideWithBlack();

  const std::string old = current_;
  CallRoomHookGuarded(R(), old, kHookPreClose);
  if (Present(R(), old)) O(old).SetInput(false).SetActive(false);
  if ((impl = Impl())) impl->ShowBlack(kHideWithBlack);  // again: the hook ran meanwhile
}

void room::HideWithBlack() {
  if (!hide_step_) return;
  // Taken out before the hooks run, so a second trigger during them finds no record.
  const HideStep step = *std::exchange(hide_step_, std::nullopt);
  if (!step.old_room.empty()) {
    CallRoomHookGuarded(R(), step.old_room, kHookClose);
    Park(step.old_room);
    // Undoes the SetActive(false) of StartWithBlack; input stays off.
    if (Present(R(), step.old_room)) O(step.old_room).SetActive(true);
  }
  // Saved after the old room's Close and while current_ still names that room.
  if (is_autosave_) Save();
  current_ = step.new_room;

  show_step_ = step.new_room;
  if (Present(R(), step.new_room)) O(step.new_room).Attach(level_);
  CallRoomHookGuarded(R(), step.new_room, kHookPreOpen);

  room_impl* impl = Impl();
  if (!impl) return;
  impl->PlaceBlack();
  // Comes after PreOpen, so these values win over what the hook set on the room object.
  if (Present(R(), step.new_room)) O(step.new_room).SetInput(false).SetActive(false).SetVisible(true).SetAlpha(1);
  // On a level's first change no fade-in ran and alpha is still 0, so full cover has to be set
  // here before HideBlack.
  O(impl->BLACK_NAME).SetActive(true).SetVisible(true).SetAlpha(1);
  impl->HideBlack(kShowWithBlack);
}

void room::ShowWithBlack() {
  if (!show_step_) return;
  const std::string name = *std::exchange(show_step_, std::nullopt);
  CallRoomHookGuarded(R(), name, kHookOpen);
  // Follows Open, so the check for a close-up also sees one that this hook has just opened.
  Uncover(R(), name);
  if (room_impl* impl = Impl()) {
    O(impl->BLACK_NAME).SetActive(false).SetVisible(false).SetAlpha(0);
    Park(impl->BLACK_NAME);
  }
}

// Cross-fade change: the old room fades out while the new one fades in.

void room::StartWithoutBlack(const std::string& name) {
  room_impl* impl = nullptr;
  const std::string old = current_;
  hide_step_ = HideStep{name, old};
  if (old.empty()) {
    HideWithoutBlack();
  } else {
    CallRoomHookGuarded(R(), old, kHookPreClose);
    // Only input goes off: unlike in the black-screen change, the old room stays active while it
    // fades.
    if (Present(R(), old)) O(old).SetInput(false);
    if ((impl = Impl())) impl->Hide(kHideWithoutBlack, old);
  }
  // Already the new room while the old one is fading, so HideWithoutBlack takes the old name from
  // its record. An autosave at the end of that fade therefore runs with current_ naming the new
  // room.
  current_ = name;

  show_step_ = name;
  if (Present(R(), name)) O(name).Attach(level_);
  CallRoomHookGuarded(R(), name, kHookPreOpen);
  // Starts fully transparent but active, ready for the fade-in.
  if (Present(R(), name)) O(name).SetInput(false).SetActive(true).SetVisible(true).SetAlpha(0);
  if ((impl = Impl())) impl->Show(kShowWithoutBlack, name);
}

// Hide and show keep separate records, so either fade may end first.
void room::HideWithoutBlack() {
  if (!hide_step_) return;
  const HideStep step = *std::exchange(hide_step_, std::nullopt);
  if (!step.old_room.empty()) {
    CallRoomHookGuarded(R(), step.old_room, kHookClose);
    Park(step.old_room);
  }
  if (is_autosave_) Save();
}

void room::ShowWithoutBlack() {
  if (!show_step_) return;
  const std::string name = *std::exchange(show_step_, std::nullopt);
  CallRoomHookGuarded(R(), name, kHookOpen);
  Uncover(R(), name);
}

void room::SetCurrentRoomActive(bool on) {
  if (current_.empty()) return;
  // Sent even when the room has no scene object, but not when no room is shown.
  if (on) R().bus().Send(rt::msg::kZoomRestore);
  if (Present(R(), current_)) O(current_).SetActive(on);
}

void room::SetCurrentRoomInput(bool on) {
  if (current_.empty()) return;
  if (Present(R(), current_)) O(current_).SetInput(on);
}

}  // namespace game
