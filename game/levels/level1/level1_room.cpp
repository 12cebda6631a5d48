#include "game/levels/level1/level1_room.h"

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
}  // namespace

bool level1_room::Done(const std::string& element) const { return cmn().IsEventDone(element); }

std::string level1_room::Subroom() const {
  common* c = Common();
  return c ? c->GetCurrentSubRoom() : std::string();
}

void level1_room::CloseSubRoom() {
  if (common* c = Common()) c->CloseSubRoom();
}

// ------------------------------------------------------------------------------ registration

void level1_room::Subscribe(const std::string& key, std::function<void()> fn, const std::string& room) {
  cmn().AddSubscriber(key, Safe(std::move(fn)), room);
}

void level1_room::AddTake(const std::string& element, std::function<void()> instant, std::function<void()> room) {
  Subscribe(element, std::move(instant), kInstant);
  Subscribe(element, std::move(room), room_);
}

void level1_room::AddUse(const std::string& element, std::function<void()> beg, std::function<void()> inv,
                         std::function<void()> end) {
  Subscribe(element, beg, room_);
  Subscribe(element, inv, kInstant);
  Subscribe(element, end, room_);
  Subscribe(element + "_inv", inv, room_);
  Subscribe(element + "_beg", beg, room_);
  Subscribe(element + "_end", end, room_);
}

// ------------------------------------------------------------------------------ live actions

bool level1_room::Take(const std::string& element) {
  // A second press during the flight takes nothing twice.
  if (Done(element)) return false;
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element);
  cmn().PlayAudio("snd", kTakeSound);
  return true;
}

level1_room::DropAt level1_room::Dropped(const std::string& item, const std::string& gate, const std::string& zz,
                                         const std::string& place, bool condition) {
  if (Subroom().empty() && R().scene().Exists(gate) && O(gate).Active() && O(gate).Visible() &&
      cmn().ApplyObj(item, gate)) {
    cmn().GotoSubRoom(zz);
    return DropAt::Gate;
  }
  if (condition && Subroom() == zz && R().scene().Exists(place) && cmn().ApplyObj(item, place)) return DropAt::Place;
  cmn().WrongApply();
  return DropAt::Wrong;
}

void level1_room::UseAction(const std::string& element, const std::string& sound,
                            std::function<void(rt::Callback)> play, std::function<void()> after) {
  if (Done(element) || !running_.insert(element).second) return;
  cmn().CallEventHandler(element + "_inv");
  cmn().CallEventHandler(element + "_beg");
  cmn().Lock(1);
  Snd(sound);
  play(Safe([this, element, after] {
    running_.erase(element);
    cmn().Lock(0);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element + "_end");
    if (after) after();
  }));
}

void level1_room::Touch(const std::string& sound, const std::string& bbt, const std::string& anim) {
  if (!R().scene().Exists(anim)) return;
  cmn().Lock(1);
  Snd(sound);
  cmn().ShowBbt(bbt);
  R().clock().PlaySequence(anim, "", false, Safe([this] { cmn().Lock(0); }));
}

void level1_room::MorphStatuette(int n) {
  const std::string first = "spr_col_" + std::to_string(n) + "_1", second = "spr_col_" + std::to_string(n) + "_2";
  if (!R().scene().Exists(first) || !R().scene().Exists(second)) return;
  O(first).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  O(second).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  // 5 s of the first look, 0.3 s cross-fade, the second until 5 s after it began, 0.3 s back.
  O(second).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {5, 0, {0}}, {5.3, 0, {1}}, {10, 0, {1}}, {10.3, 0, {0}}});
  O(first).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {5, 0, {1}}, {5.3, 0, {0}}, {10, 0, {0}}, {10.3, 0, {1}}},
                   Safe([this, n] {
                     if (cmn().IsCollectableAvailible(n)) MorphStatuette(n);
                   }));
}

// ------------------------------------------------------------------------------ scene helpers

void level1_room::Keys(const std::string& obj, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done) {
  if (!R().scene().Exists(obj)) {
    R().trace().Warn("[ " + Name() + " ] no object '" + obj + "' to animate");
    if (done) done();
    return;
  }
  O(obj).Animate(prop, std::move(keys), std::move(done));
}

void level1_room::Sequence(const std::string& obj, rt::Callback done) {
  if (!R().scene().Exists(obj)) {
    R().trace().Warn("[ " + Name() + " ] no frame animation '" + obj + "' to play");
    if (done) done();
    return;
  }
  R().clock().PlaySequence(obj, "", false, std::move(done));
}

void level1_room::Snd(const std::string& name) {
  cmn().PlayAudio("snd", name.find('/') == std::string::npos ? audio_ + name : name);
}

void level1_room::Del(std::initializer_list<const char*> names) {
  for (const char* n : names) R().scene().Delete(n);
}

void level1_room::Alpha(const std::string& obj, double a) {
  if (R().scene().Exists(obj)) O(obj).StopAnim(rt::Prop::Alpha).SetAlpha(a);
}

void level1_room::Input(const std::string& obj, bool on) {
  if (R().scene().Exists(obj)) O(obj).SetInput(on);
}

void level1_room::ItemAdd(const std::string& item, const std::string& from, rt::Callback arrived) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(item, from, std::move(arrived));
}

void level1_room::ItemRemove(const std::string& item) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemRemove(item);
}

void level1_room::BindDrop(const std::string& item, std::function<void()> fn) {
  if (!R().scene().Exists(item)) {
    R().trace().Warn("[ " + Name() + " ] no item '" + item + "' to take its drop");
    return;
  }
  O(item).SetHandler(rt::InputEvent::Drop, SafeHandler([fn](const rt::Pointer&) { fn(); }));
}

}  // namespace game
