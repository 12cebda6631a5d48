/*
 * Gives rooms two halves of each step: handlers registered under the step's element, and live
 * actions that play the step and then fire those handlers. A take or click fires the element's own
 * key, while a use fires separate phase keys around its animation, so the registered names and the
 * fired names must match. `running_` holds the actions under way and the done mark the finished
 * ones; together they keep a step from playing twice. The scene helpers call their end callback
 * even when the object is missing, because the live actions release the input lock only in that
 * callback.
 */
#include "game/levels/common/chapter_room.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "runtime/missing.h"

namespace game {

namespace {
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
// Hiding and restoring both walk this one list, so a widget added here is covered by both.
const char* const kHudWidgets[] = {InterfaceWidget_Inventory, InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                                   InterfaceWidget_BtnMenu, InterfaceWidget_BtnMap};
}  // namespace

// ------------------------------------------------------------------------------ registration

void chapter_room::AddHint(const std::string& element, const std::string& type, const std::string& zz,
                           const std::string& gate, const std::string& object, const std::string& item) {
  hint_record h;
  h.type = type;
  h.room = room_;
  h.zz = zz;
  h.zz_gate = gate;
  // The type picks the field: for "get" the object is what is picked up, for other types it is
  // where the step happens. A second call for the same element replaces its record.
  if (type == "get") h.get_obj = object;
  else h.use_place = object;
  h.inv_obj = item;
  game().hint[element] = std::move(h);
}

void chapter_room::AddTake(const std::string& element, const std::string& from, std::function<void()> room,
                           std::function<void()> instant_extra, bool complex) {
  // The first four characters are cut off as the prefix, so "get_rope" gives "inv_rope". The
  // element must have at least four characters, or substr throws.
  const std::string item = "inv_" + element.substr(4);
  cmn().AddSubscriber(element, Safe([this, item, from, instant_extra, complex] {
                        if (complex) {
                          if (auto* impl = Mod<common_impl>("common_impl")) impl->InventoryComplexItemAdd(item, from);
                        } else {
                          AddItem(item, from);
                        }
                        if (instant_extra) instant_extra();
                      }));
  // An empty room handler is not subscribed at all; the item handler above is registered without a
  // room and so is independent of it.
  if (room) cmn().AddSubscriber(element, Safe(std::move(room)), room_);
}

void chapter_room::AddTake(const std::string& element, const std::string& item, const std::string& from,
                           std::function<void()> room, std::function<void()> instant_extra,
                           std::function<void()> arrived) {
  // An empty `arrived` stays an empty callback instead of being wrapped, so that whoever receives
  // it can still tell that there is nothing to run.
  rt::Callback on_arrival = arrived ? Safe(std::move(arrived)) : rt::Callback{};
  cmn().AddSubscriber(element, Safe([this, item, from, instant_extra, on_arrival] {
                        AddItem(item, from, on_arrival);
                        if (instant_extra) instant_extra();
                      }));
  if (room) cmn().AddSubscriber(element, Safe(std::move(room)), room_);
}

// Registers the same three handlers twice, for two ways of running the step. "use_rope" itself
// gets all of them, which gives the whole step in one call; "use_rope_inv", "use_rope_beg" and
// "use_rope_end" get one each, which lets UseAction spread them around the animation. The item
// removed is "inv_rope", by the same four-character cut as in AddTake.
void chapter_room::AddUse(const std::string& element, std::function<void()> beg, std::function<void()> end) {
  const std::string item = "inv_" + element.substr(4);
  auto b = Safe(std::move(beg));
  auto inv = Safe([this, item] { RemoveItem(item); });
  auto e = Safe(std::move(end));
  Cmn& c = cmn();
  c.AddSubscriber(element, b, room_);
  c.AddSubscriber(element, inv);
  c.AddSubscriber(element, e, room_);
  // Only from here on are the callbacks moved; the registrations above needed copies because each
  // handler is used twice.
  c.AddSubscriber(element + "_inv", std::move(inv), room_);
  c.AddSubscriber(element + "_beg", std::move(b), room_);
  c.AddSubscriber(element + "_end", std::move(e), room_);
}

void chapter_room::AddClick(const std::string& element, std::function<void()> room) {
  cmn().AddSubscriber(element, Safe(std::move(room)), room_);
}

// Unlike AddUse it derives no item name and removes nothing by itself: `inv` decides what happens
// to the tool, which may still be needed at another place. The phase keys come from the caller and
// must be the ones later given to UseAction.
void chapter_room::AddUseAt(const std::string& element, const std::string& room, const Phases& keys,
                            std::function<void()> inv, std::function<void()> beg, std::function<void()> end) {
  auto b = Safe(std::move(beg));
  auto i = Safe(std::move(inv));
  auto e = Safe(std::move(end));
  Cmn& c = cmn();
  c.AddSubscriber(element, b, room);
  c.AddSubscriber(element, i);
  c.AddSubscriber(element, e, room);
  c.AddSubscriber(keys.inv, std::move(i), room);
  c.AddSubscriber(keys.beg, std::move(b), room);
  c.AddSubscriber(keys.end, std::move(e), room);
}

// ------------------------------------------------------------------------------ live actions

void chapter_room::StopVoice(double fade) {
  auto* impl = Mod<common_impl>("common_impl");
  if (impl && !impl->audio.voc.empty()) R().sound().Stop(impl->audio.voc, fade);
}

// `lipsync` is taken by reference and emptied here, so a second call neither stops the video nor
// fades the still picture in again. The lock taken here is not released in this method; the caller
// gives it back when its skip ends.
void chapter_room::DialogSkipBegin(std::string& lipsync, const std::string& timer, const std::string& still) {
  cmn().PlayAudio("snd", common_impl::kClickSound);
  if (auto* ui = Mod<interface>("interface")) ui->InterfaceSetInput(true);
  cmn().Lock(1);
  if (auto* bbt = Mod<int_blackbartext>(int_blackbartext::kRoot)) bbt->Hide();
  StopVoice(1);
  if (!lipsync.empty()) {
    if (Exists(lipsync)) {
      R().clock().VideoStop(lipsync);
      Fade(lipsync, 1, 0, 0.3);
    }
    if (!still.empty()) Fade(still, 0, 1, 0.3);
    lipsync.clear();
  }
  if (Exists(timer)) O(timer).TimerStop();
}

bool chapter_room::Take(const std::string& element) {
  // A second press while the item flies takes nothing twice.
  if (Done(element)) return false;
  // Marked done before the handlers run, so a repeated press or a handler that asks Done() already
  // sees the take as made.
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element);
  cmn().PlayAudio("snd", kTakeSound);
  return true;
}

// Tests run from the gate to the place, and ApplyObj comes last in each condition, so it is asked
// only when the other conditions hold. The gate counts only while no close-up is open.
chapter_room::DropAt chapter_room::Dropped(const std::string& item, const std::string& gate, const std::string& zz,
                                           const std::string& place, bool ready, bool wrong) {
  if (!gate.empty() && Subroom().empty() && Exists(gate) && O(gate).Active() && O(gate).Visible() &&
      cmn().ApplyObj(item, gate)) {
    cmn().GotoSubRoom(zz);
    return DropAt::Gate;
  }
  // With an empty `zz` and no close-up open the two names are equal, so a place in the room itself
  // can be tested the same way. When `ready` is false, even a drop right on the place ends as
  // Wrong.
  if (Subroom() == zz && Exists(place) && ready && cmn().ApplyObj(item, place)) return DropAt::Place;
  if (wrong) cmn().WrongApply();
  return DropAt::Wrong;
}

void chapter_room::UseAction(const std::string& element, const std::string& sound,
                             std::function<void(rt::Callback)> play, std::function<void()> after, bool beg_in_play) {
  // With `beg_in_play` the begin key is passed as "", which the other overload skips; the last ""
  // leaves the room unnamed.
  UseAction(element, {element + "_inv", beg_in_play ? "" : element + "_beg", element + "_end", ""}, sound,
            std::move(play), std::move(after));
}

// The order is fixed: item and begin handlers, lock, sound, animation, then unlock, done mark, end
// handlers and `after`. `play` has to call the callback it receives, for nothing else here
// releases the lock or clears the running entry.
void chapter_room::UseAction(const std::string& element, const Phases& keys, const std::string& sound,
                             std::function<void(rt::Callback)> play, std::function<void()> after) {
  // A second drop during the animation is not a second use.
  if (Done(element) || !running_.insert(element).second) return;
  auto fire = [this](const std::string& key, const std::string& room) {
    if (key.empty()) return;
    if (room.empty()) cmn().CallEventHandler(key);
    else cmn().CallEventHandler(key, room);
  };
  fire(keys.inv, keys.room);
  fire(keys.beg, keys.room);
  cmn().Lock(1);
  if (!sound.empty()) Snd(sound);
  play(Safe([this, element, keys, after, fire] {
    running_.erase(element);
    cmn().Lock(0);
    // The element is done before the end handlers fire, so a check of Done() in them or in `after`
    // already succeeds.
    cmn().SetEventDone(element);
    fire(keys.end, keys.room);
    if (after) after();
  }));
}

// Differs from UseAction in that nothing is fired at the start: the handlers under the element's
// own key run once, after the animation and the done mark.
void chapter_room::ClickAction(const std::string& element, const std::string& sound,
                               std::function<void(rt::Callback)> play, std::function<void()> then) {
  if (Done(element) || !running_.insert(element).second) return;
  cmn().Lock(1);
  if (!sound.empty()) Snd(sound);
  play(Safe([this, element, then] {
    running_.erase(element);
    cmn().Lock(0);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element);
    if (then) then();
  }));
}

void chapter_room::ClickDone(const std::string& element) {
  // A click whose animation is running will finish the step itself, so giving it here as well
  // would run its handlers twice.
  if (Done(element) || running_.count(element)) return;
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element);
}

void chapter_room::Touch(const std::string& sound, const std::string& bbt, const std::string& anim,
                         std::function<void(rt::Callback)> play) {
  // The touch's own animation gone (its step done) means no end will come: do nothing.
  if (!Exists(anim)) {
    rt::TraceMissing(R(), anim, "[ " + room_ + " ] no touch animation '" + anim + "'");
    return;
  }
  // The prefix keeps touches apart from elements in the shared set: an animation with the same
  // name as a step does not block that step.
  if (!running_.insert("touch:" + anim).second) return;
  cmn().Lock(1);
  if (!sound.empty()) Snd(sound);
  if (!bbt.empty()) cmn().ShowBbt(bbt);
  auto end = Safe([this, anim] {
    running_.erase("touch:" + anim);
    cmn().Lock(0);
  });
  // A custom `play` takes over the duty to call the end callback; the default gets it from
  // Sequence.
  if (play) play(std::move(end));
  else Sequence(anim, std::move(end));
}

// Takes the input lock but has no partner for it below: LightAfterFirstVisit restores only the
// colour and the widgets, so the caller gives the lock back.
void chapter_room::DarkFirstVisit() {
  cmn().Lock(1);
  if (auto* ui = Mod<interface>("interface")) {
    for (const char* w : kHudWidgets) {
      ui->WidgetSetVisible(w, false);
      ui->WidgetSetInput(w, false);
    }
  }
  O(room_).SetColor(0, 0, 0);
}

void chapter_room::LightAfterFirstVisit() {
  O(room_).SetColor(1, 1, 1);
  if (auto* ui = Mod<interface>("interface")) {
    for (const char* w : kHudWidgets) {
      ui->WidgetSetVisible(w, true, true);
      ui->WidgetSetInput(w, true);
    }
  }
}

// ------------------------------------------------------------------------------ scene helpers

void chapter_room::Snd(const std::string& name) {
  // A slash anywhere marks a full path: "aud_door" gets the room's audio folder in front,
  // "assets/x/aud_door" is played as it is.
  cmn().PlayAudio("snd", name.find('/') == std::string::npos ? audio_ + name : name);
}

void chapter_room::Del(std::initializer_list<const char*> names) {
  for (const char* n : names) R().scene().Delete(n);
}

bool chapter_room::Exists(const std::string& obj) const { return R().scene().Exists(obj); }

namespace {
// Whether the object is there; a missing one is traced as a step passed over.
bool Present(rt::Runtime& r, const std::string& room, const std::string& obj, const char* what) {
  if (r.scene().Exists(obj)) return true;
  rt::TraceMissing(r, obj, "[ " + room + " ] no object '" + obj + "' to " + what);
  return false;
}
}  // namespace

void chapter_room::Alpha(const std::string& obj, double a) {
  // A running fade is stopped first, since it would go on writing its own alpha over the value set
  // here.
  if (Present(R(), room_, obj, "fade")) O(obj).StopAnim(rt::Prop::Alpha).SetAlpha(a);
}

void chapter_room::Input(const std::string& obj, bool on) {
  if (Present(R(), room_, obj, "switch")) O(obj).SetInput(on);
}

void chapter_room::On(const std::string& obj) {
  if (Present(R(), room_, obj, "show")) O(obj).SetVisible(true).SetActive(true).SetInput(true);
}

void chapter_room::Off(const std::string& obj) {
  // Input is left as it was; On switches it on again together with the other two.
  if (Present(R(), room_, obj, "hide")) O(obj).SetActive(false).SetVisible(false);
}

void chapter_room::Fade(const std::string& obj, double from, double to, double seconds, rt::Callback done) {
  // Two keys make the fade: from 1 to 0 in 0.3 s means alpha 1 at time 0 and alpha 0 at 0.3.
  Keys(obj, rt::Prop::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}}, std::move(done));
}

void chapter_room::Keys(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done) {
  if (!Present(R(), room_, obj, "animate")) {
    // For a missing object `done` runs at once, before this call returns, so a caller must have
    // its own state ready before it starts an animation.
    if (done) done();
    return;
  }
  O(obj).Animate(prop, std::move(keys), std::move(done));
}

void chapter_room::Sequence(const std::string& obj, rt::Callback done) { Sequence(obj, "", std::move(done)); }

void chapter_room::Sequence(const std::string& obj, const std::string& seq, rt::Callback done) {
  if (!Exists(obj)) {
    rt::TraceMissing(R(), obj, "[ " + room_ + " ] no frame animation '" + obj + "' to play");
    if (done) done();
    return;
  }
  const rt::Object* o = R().scene().Find(obj);
  // An empty `seq` skips this check and goes to PlaySequence as it is. A named function that the
  // object lacks counts as already ended, so that a waiting action still gets its unlock.
  if (!seq.empty() && (!o || !o->extra().sequences.count(seq))) {
    R().trace().Warn("[ " + room_ + " ] frame animation '" + obj + "' has no function '" + seq + "'");
    if (done) done();
    return;
  }
  R().clock().PlaySequence(obj, seq, false, std::move(done));
}

void chapter_room::StopOn(const std::string& obj, const std::string& seq, int frame) {
  ho::StopOnFrame(R(), obj, seq, frame);
}

void chapter_room::PlayVideo(const std::string& obj, rt::Callback done) {
  if (!Exists(obj)) {
    rt::TraceMissing(R(), obj, "[ " + room_ + " ] no video '" + obj + "' to play");
    if (done) done();
    return;
  }
  R().clock().VideoPlay(obj, false, std::move(done));
}

// ------------------------------------------------------------------------------ services

void chapter_room::AddItem(const std::string& item, const std::string& from, rt::Callback arrived) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(item, from, std::move(arrived));
}

void chapter_room::BindDrop(const std::string& item, std::function<void()> fn) {
  if (!Exists(item)) {
    rt::TraceMissing(R(), item, "[ " + room_ + " ] no item '" + item + "' to take its drop");
    return;
  }
  // The pointer is dropped because the handler tests its target by object names, as Dropped does.
  O(item).SetHandler(rt::InputEvent::Drop, SafeHandler([fn](const rt::Pointer&) { fn(); }));
}

void chapter_room::RemoveItem(const std::string& item) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemRemove(item);
}

void chapter_room::MapTask() {
  if (auto* map = Mod<MapRoomsApi>("int_map_impl")) map->DecreaseRoomTasks(room_);
}

void chapter_room::MapOpen() {
  if (auto* map = Mod<MapRoomsApi>("int_map_impl")) map->OpenRoom(room_);
}

void chapter_room::AddDiaryPage(int page) {
  if (auto* diary = Mod<DiaryApi>("int_map_impl")) diary->AddDiarypage(page);
}

void chapter_room::LightGate(const std::string& gate) {
  On(gate);
  // The glow belongs to a separate object named after the gate: "grm_yard" lights
  // "grm_yard_focus".
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().GrmEventLightOn(gate + "_focus");
}

std::string chapter_room::Subroom() const {
  common* c = Common();
  // Without `common` the answer is the same empty string that Dropped reads as no close-up open.
  return c ? c->GetCurrentSubRoom() : std::string();
}

void chapter_room::CloseSubRoom() {
  if (common* c = Common()) c->CloseSubRoom();
}

// Without the timer object nothing is scheduled and `fn` does not run, unlike the animation
// helpers, which end at once.
void chapter_room::DelayOutside(const std::string& timer, double seconds, std::function<void()> fn) {
  if (!Exists(timer)) return;
  O(timer)
      .Attach(common::kTimers)
      .SetDuration(seconds)
      .OnEnd(Safe([this, timer, fn] {
        // The timer may have been deleted during the wait, so it is looked up again. It goes back
        // under the room before `fn` runs, so `fn` finds it in its usual place.
        if (Exists(timer)) O(timer).Attach(room_);
        fn();
      }))
      .TimerStart(seconds);
}

void chapter_room::MorphStatuette(int n) {
  const std::string first = "spr_col_" + std::to_string(n) + "_1", second = "spr_col_" + std::to_string(n) + "_2";
  // Both looks are needed: if either is gone the cycle stops here and is not queued again.
  if (!Present(R(), room_, first, "morph") || !Present(R(), room_, second, "morph")) return;
  O(first).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  O(second).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  // 5 s of the first look, 0.3 s cross-fade, the second until 5 s after it began, 0.3 s back.
  O(second).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {5, 0, {0}}, {5.3, 0, {1}}, {10, 0, {1}}, {10.3, 0, {0}}});
  // Only this animation carries the callback that starts the next cycle. At 10.3 s the first look
  // is back at alpha 1 and the second at 0, the values each cycle starts from, so the repeat shows
  // no jump. Once the collectable is no longer available the cycle is not renewed.
  O(first).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {5, 0, {1}}, {5.3, 0, {0}}, {10, 0, {0}}, {10.3, 0, {1}}},
                   Safe([this, n] {
                     if (cmn().IsCollectableAvailible(n)) MorphStatuette(n);
                   }));
}

bool chapter_room::TutorialMode() const {
  auto* impl = Mod<common_impl>("common_impl");
  // Without common_impl the answer is false.
  return impl && impl->TutorialsShown();
}

}  // namespace game
