// The hubs: the subscriber queue and the operations of `cmn`, which reach the running level's
// `common` and `common_impl` by name at call time.
#include <algorithm>
#include <string_view>
#include <typeinfo>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/room_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

// ------------------------------------------------------------------------------ EventQueue

void EventQueue::Scan(const std::string& room) {
  // The name is turned into a view at compile time, so the comparison inside the loop builds no
  // string.
  static constexpr std::string_view kInstantName = kInstant;
  // A handler can come back here through CallEventHandler or GotoRoom, so scans nest. The count
  // tells an inner scan that an outer one is still walking slots_ by index.
  ++scanning_;
  // The size is read again at every step: handlers may append entries, and an inner scan may
  // blank entries ahead of this position.
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SubscriberPtr& slot = slots_[i];
    // An entry for another room stays in its slot and waits for a scan of that room. An entry
    // whose room is kInstant runs in whichever scan meets it first.
    if (!slot || (slot->room != room && std::string_view(slot->room) != kInstantName)) continue;
    // The entry leaves its slot before its handler runs: an inner scan then finds the slot blank
    // and cannot run it a second time, and the local pointer keeps the subscriber alive if an
    // append reallocates slots_. The reference `slot` must not be used once the handler has run,
    // for the same reason.
    SubscriberPtr run = std::move(slots_[i]);
    slots_[i].reset();
    // The count of filled slots drops before the handler runs, so it already agrees with slots_ if
    // the handler pushes entries or starts another scan.
    --live_;
    if (run->func) run->func();
  }
  --scanning_;
  // Blanks are erased when no scan is left on the stack; erasing in an inner scan would shift
  // entries under the outer index and make it skip some. Example: A and B are queued for this room
  // and A's handler appends C for it; all three run in this one pass, then live_ is 0 against a
  // size of 3 and the blanks go.
  if (scanning_ == 0) Compact();
}

// Drops the blanked slots and keeps the rest in the order they were queued. When live_ equals the
// size there is no blank, and the pass is skipped.
void EventQueue::Compact() {
  if (live_ == slots_.size()) return;
  slots_.erase(std::remove(slots_.begin(), slots_.end(), nullptr), slots_.end());
}

// Gives a snapshot of the pending entries in queue order, without the blanks. The subscribers
// themselves are shared with the queue, but later scans do not change the returned list.
std::vector<SubscriberPtr> EventQueue::Entries() const {
  std::vector<SubscriberPtr> out;
  out.reserve(live_);
  for (const auto& s : slots_)
    if (s) out.push_back(s);
  return out;
}

// ------------------------------------------------------------------------------ Cmn

namespace {
// The module is looked up at each call instead of being cached, as a level change can replace it.
// Callers test for null and then do nothing.
common* C(rt::Runtime& rt) { return CurrentCommon(rt); }
}  // namespace

// Files the handler in the table under its key; it does not run until AddSubscribersToQueue has
// pushed it and a scan has matched its room. Nothing looks for duplicates, so a handler added
// twice runs twice. common::InitSubscribers empties the table and sets queue_ready, so it has to
// come first.
void Cmn::AddSubscriber(const std::string& key, std::function<void()> func, const std::string& room) {
  if (!queue_ready) {
    R().trace().Line("[ cmn ] AddSubscriber before the queue is set up, ignored: " + key);
    return;
  }
  std::vector<SubscriberPtr>& list = subscribers[key];
  // A key mostly has a few handlers (its phases and rooms): one allocation for them.
  if (list.empty()) list.reserve(4);
  list.push_back(std::make_shared<const subscriber>(room, std::move(func)));
}

// Queues the key's handlers without running them; an unknown key is no error. The table keeps its
// own pointers, so a key can fire again, and two calls before a scan queue its handlers twice.
// LevelLoad relies on the split: it queues the handlers of done or started elements, and entering
// the start room scans them.
void Cmn::AddSubscribersToQueue(const std::string& key) {
  auto it = subscribers.find(key);
  if (it == subscribers.end()) return;
  for (const SubscriberPtr& s : it->second) event_queue.Push(s);
}

void Cmn::ExecuteQueue(const std::string& room) {
  // A level's load replays every item the player took: the bar is laid out once after the replay,
  // not again at each item.
  interface* ui = R().Loading() ? R().modules().Get<interface>("interface") : nullptr;
  // Outside a load, or with no interface module, there is no layout to hold and the scan runs
  // directly.
  if (!ui) return event_queue.Scan(room);
  ui->InventoryHoldLayout(true);
  auto release = [this] {
    // The interface is fetched again by name, so no pointer is kept across handlers that may do
    // anything to the modules.
    if (interface* now = R().modules().Get<interface>("interface")) now->InventoryHoldLayout(false);
  };
  // The hold must be lifted on the failing path too, or the bar would stay held; the exception
  // then goes on to the caller.
  try {
    event_queue.Scan(room);
  } catch (...) {
    release();
    throw;
  }
  release();
}

// Queues the key's handlers, then scans for the given room or, without one, the current room.
// Example: a key has handlers for rm_a and rm_b and fires in rm_a; the first runs now, the second
// stays queued until rm_b is scanned, as common::GotoRoom does on a saved move there.
void Cmn::CallEventHandler(const std::string& key, std::optional<std::string> room) {
  if (!queue_ready) return;
  AddSubscribersToQueue(key);
  ExecuteQueue(room ? *room : GetCurrentRoom(R()));
}

// Asks the table, not the queue: the answer stays true after the key's handlers have run.
bool Cmn::IsSubscribersIncluded(const std::string& key) const {
  auto it = subscribers.find(key);
  return it != subscribers.end() && !it->second.empty();
}

void Cmn::GotoRoom(const std::string& room, int need_fade, bool dontsave) {
  if (auto* c = C(R())) c->GotoRoom(room, need_fade, dontsave);
}

// Without a start the close-up opens from the pointer's position. The end given here yields to the
// level's own zz_end_pos entry for this close-up, and with neither it is (512, 384).
void Cmn::GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start, std::optional<rt::Vec2> end) {
  if (auto* c = C(R())) c->GotoSubRoom(zz, start, end);
}

// Both split at the first underscore: "zz_door_key" gives the prefix "zz" and the name "door_key".
// A name with no underscore gives nullopt. They are static, so they work with no level running.
std::optional<std::string> Cmn::GetObjectPrefix(const std::string& name) const { return common::GetObjectPrefix(name); }
std::optional<std::string> Cmn::GetObjectName(const std::string& name) const { return common::GetObjectName(name); }

void Cmn::DialogWindowShow(const std::string& dlgname, const std::string& trgparam, bool showfromcursor) {
  if (auto* c = C(R())) c->DialogWindowShow(dlgname, trgparam, showfromcursor);
}

void Cmn::LevelSwitch(const std::string& level, std::optional<std::string> param) {
  if (auto* c = C(R())) c->LevelSwitch(level, param);
}

namespace {
// Every operation below asks for it: the name is made once and the exact class needs no cast.
common_impl* Impl(rt::Runtime& rt) {
  static const std::string kName = "common_impl";
  rt::Module* m = rt.modules().Get(kName);
  // An exact type match allows the cheap static cast. A class derived from common_impl takes the
  // dynamic_cast below, which gives null for a missing or unrelated module.
  if (m && typeid(*m) == typeid(common_impl)) return static_cast<common_impl*>(m);
  return dynamic_cast<common_impl*>(m);
}
}  // namespace

void Cmn::SetEventDone(const std::string& element) {
  if (auto* i = Impl(R())) i->SetEventDone(element);
}
void Cmn::SetEventStart(const std::string& element) {
  if (auto* i = Impl(R())) i->SetEventStart(element);
}
// False means either that the element is not done or that no common_impl is loaded; callers cannot
// tell the two apart.
bool Cmn::IsEventDone(const std::string& element) const {
  auto* i = Impl(R());
  return i && i->IsEventDone(element);
}
bool Cmn::IsEventStart(const std::string& element) const {
  auto* i = Impl(R());
  return i && i->IsEventStart(element);
}

void Cmn::Lock(int state, LockOption option) {
  if (auto* i = Impl(R())) i->Lock(state, option);
}
void Cmn::WrongApply() {
  if (auto* i = Impl(R())) i->WrongApply();
}
void Cmn::ShowBbt(const std::string& id) {
  if (auto* i = Impl(R())) i->ShowBbt(id);
}
void Cmn::ShowDlgBbt(const std::string& id) {
  if (auto* i = Impl(R())) i->ShowDlgBbt(id);
}

void Cmn::PlayAudio(const std::string& channel, const std::string& path, bool loop) {
  if (auto* i = Impl(R())) i->PlayAudio(channel, path, loop ? 1 : 0);
}
void Cmn::StopAllEnv(const std::string& keep) {
  if (auto* i = Impl(R())) i->StopAllEnv(keep);
}
void Cmn::StopAllMus() {
  if (auto* i = Impl(R())) i->StopAllMus();
}
void Cmn::PauseAllEnv() {
  if (auto* i = Impl(R())) i->PauseAllEnv();
}
void Cmn::UnPauseAllEnv() {
  if (auto* i = Impl(R())) i->UnPauseAllEnv();
}

void Cmn::TutorialShow(const std::string& element, int input, double x, double y,
                       const std::vector<TutorialArrow>& arrows) {
  if (auto* i = Impl(R())) i->TutorialShow(element, input, x, y, arrows);
}

void Cmn::ShowCursor(int cursor_id) {
  if (auto* i = Impl(R())) i->ShowCursor(cursor_id);
}

void Cmn::StartTimePassing(const std::string& scene) {
  if (auto* i = Impl(R())) i->StartTimePassing(scene);
}
void Cmn::EndTimePassing(const std::string& scene) {
  if (auto* i = Impl(R())) i->EndTimePassing(scene);
}

void Cmn::GotoRoomMDown(const std::string& sender) {
  if (auto* i = Impl(R())) i->GotoRoomMDown(sender);
}
void Cmn::GotoRoomMUp(const std::string& sender, const std::string& room) {
  if (auto* i = Impl(R())) i->GotoRoomMUp(sender, room);
}
void Cmn::GotoSubRoomMDown(const std::string& sender) {
  if (auto* i = Impl(R())) i->GotoSubRoomMDown(sender);
}
void Cmn::GotoSubRoomMUp(const std::string& sender, const std::string& zz, std::optional<rt::Vec2> end) {
  if (auto* i = Impl(R())) i->GotoSubRoomMUp(sender, zz, end);
}
void Cmn::ShowPopupInv(const std::string& label, const std::string& cursor) {
  if (auto* i = Impl(R())) i->ShowPopupInv(label, cursor);
}
void Cmn::HidePopupInv() {
  if (auto* i = Impl(R())) i->HidePopupInv();
}
bool Cmn::MiniGameShow(std::optional<std::string> name) {
  auto* i = Impl(R());
  return i && i->MiniGameShow(std::move(name));
}
bool Cmn::MiniGameHide(std::optional<std::string> name) {
  auto* i = Impl(R());
  return i && i->MiniGameHide(std::move(name));
}
void Cmn::InitHo(const std::string& scene) {
  if (auto* i = Impl(R())) i->InitHo(scene);
}
void Cmn::HoTaskFind(const std::string& object, const std::string& task, std::optional<int> name_mode) {
  if (auto* i = Impl(R())) i->HoTaskFind(object, task, name_mode);
}
void Cmn::HoItemFind(const std::string& object, std::optional<int> name_mode) {
  if (auto* i = Impl(R())) i->HoItemFind(object, name_mode);
}
void Cmn::HoItemUse(const std::string& item_name) {
  if (auto* i = Impl(R())) i->HoItemUse(item_name);
}
void Cmn::SetMarkedTask(const std::string& scene, const std::string& task) {
  if (auto* i = Impl(R())) i->SetMarkedTask(scene, task);
}
void Cmn::UnmarkTask(const std::string& scene, const std::string& task) {
  if (auto* i = Impl(R())) i->UnmarkTask(scene, task);
}
bool Cmn::IsUnmarkedTask(const std::string& scene, const std::string& task) {
  auto* i = Impl(R());
  return i && i->IsUnmarkedTask(scene, task);
}

// With no common_impl the answer is false, the same as for a drop that was not accepted.
bool Cmn::ApplyObj(const std::string& item, const std::string& target) {
  auto* i = Impl(R());
  return i && i->ApplyObj(item, target);
}
bool Cmn::ObjIntersectCheck(const std::string& item, const std::string& target, const std::string& complex_item) {
  auto* i = Impl(R());
  return i && i->ObjIntersectCheck(item, target, complex_item);
}
void Cmn::GetMultyObject(const std::string& item_name, int parts) {
  if (auto* i = Impl(R())) i->GetMultyObject(item_name, parts);
}
bool Cmn::CheckMultiObject(const std::string& item_name, int parts) {
  auto* i = Impl(R());
  return i && i->CheckMultiObject(item_name, parts);
}

void Cmn::PlayFullscreenVideo(const std::string& video, std::function<void()> trigger, const std::string& music,
                              const std::string& voice, int skip_music, double skip_delay, bool no_bars) {
  // Without a common_impl the trigger is discarded uncalled, so whatever was to follow the video
  // does not happen. PlayCutScene treats its trigger the same way.
  if (auto* i = Impl(R()))
    i->PlayFullscreenVideo(video, std::move(trigger), music, voice, skip_music, skip_delay, no_bars);
}
void Cmn::PlayCutScene(const std::string& name, const std::string& resource, std::vector<double> times,
                       std::function<void()> trigger, const std::string& music, const std::string& voice,
                       int skip_music) {
  if (auto* i = Impl(R()))
    i->PlayCutScene(name, resource, std::move(times), std::move(trigger), music, voice, skip_music);
}

void Cmn::ShowNote(const std::string& note, const std::vector<int>& pages, const std::string& sound,
                   rt::Callback gives) {
  if (auto* i = Impl(R())) i->ShowNote(note, pages, sound, std::move(gives));
}
void Cmn::HideNote(int anim) {
  if (auto* i = Impl(R())) i->HideNote(anim);
}
std::string Cmn::GetCurrentNote() const {
  auto* i = Impl(R());
  return i ? i->GetCurrentNote() : std::string();
}
void Cmn::GetCollectable(int n) {
  if (auto* i = Impl(R())) i->GetCollectable(n);
}
void Cmn::RemoveCollectable() {
  if (auto* i = Impl(R())) i->RemoveCollectable();
}
bool Cmn::IsCollectableAvailible(int n) const {
  auto* i = Impl(R());
  // Unlike the other queries here, this one answers true when no common_impl is loaded.
  return !i || i->IsCollectableAvailible(n);
}
bool Cmn::IsFlowersTaken(int n) const {
  auto* i = Impl(R());
  return i && i->IsFlowersTaken(n);
}

bool Cmn::IsPC() const { return !R().device().IsMobile(); }

// Scales a position in either of its forms. An array gives a new pair, dropping elements past the
// second: with Kx 0.5 and Ky 1, [400, 300] becomes [200, 300]. An object has its pos_x and pos_y
// scaled in this by-value copy, and anything else comes back unchanged.
rt::Value Cmn::CorrectCoords(rt::Value coords) const {
  if (coords.is_null()) return coords;
  if (coords.is_array() && coords.size() >= 2)
    return rt::Value::array({rt::Num(coords[0]) * Kx(), rt::Num(coords[1]) * Ky()});
  CorrectCoords(&coords);
  return coords;
}

// Changes the caller's object in place and returns the same pointer, so a second call on it scales
// it again. Null and non-objects pass through untouched.
rt::Value* Cmn::CorrectCoords(rt::Value* named) const {
  if (!named || !named->is_object()) return named;
  (*named)["pos_x"] = rt::Num(rt::At(*named, "pos_x")) * Kx();
  (*named)["pos_y"] = rt::Num(rt::At(*named, "pos_y")) * Ky();
  return named;
}

rt::Vec2 Cmn::CorrectCoordsTutorial(rt::Vec2 p) const {
  // With a factor below 1, both halves of the field move towards its middle. Example: on an axis
  // 1000 long with k 0.75, 100 becomes 100 * 1.25 = 125 and 900 becomes 675. A factor of 1 changes
  // nothing.
  auto axis = [](double v, double half, double k) { return v < half ? v * (2 - k) : v * k; };
  return {axis(p.x, field.x / 2, Kx()), axis(p.y, field.y / 2, Ky())};
}

// Dividing by Kx and Ky takes the screen factors back out before the interface's own scale goes
// in: a scale_x of 1 with Kx 0.8 and interface_scale 1.2 becomes 1.5. It works in place and must
// run once per table, as a repeat would apply the factors again.
rt::Value& Cmn::CorrectInterfaceScale(rt::Value& t) const {
  if (!t.is_object()) return t;
  t["scale_x"] = rt::Num(rt::At(t, "scale_x")) / Kx() * interface_scale;
  t["scale_y"] = rt::Num(rt::At(t, "scale_y")) / Ky() * interface_scale;
  return t;
}

}  // namespace game
