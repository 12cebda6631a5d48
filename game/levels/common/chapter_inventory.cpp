/*
 * Gives the inventory's complex items the steps they share: hints, use actions in phases, touch
 * reactions and small scene helpers. A use is registered with AddUsePhases and played by PlayUse,
 * which calls the phase handlers around an animation and records the element as done. Begin and
 * End bracket each running action so that it cannot start twice, and every Lock(1) is paired with
 * a Lock(0) once the animation is over. The animation helpers go on at once when a picture is
 * missing, so an action that waits for them still ends.
 */
#include "game/levels/common/chapter_inventory.h"

#include <algorithm>
#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"

namespace game {

// A target that divides into three parts or more gives the prefix plus the third part; with fewer
// there is no panel and the result is empty.
std::string chapter_inventory::PanelOf(const std::string& target) {
  const std::vector<std::string> parts = common_impl::StringDivide(target);
  return parts.size() < 3 ? "" : kPanelPrefix + parts[2];
}

// Stores the hint under the element, replacing one already there. For the complex item "lamp" the
// panel is kPanelPrefix + "lamp" and the gate "inv_lamp".
void chapter_inventory::Hint(const std::string& element, const std::string& type, const std::string& complex_item,
                             const std::string& get_obj, const std::string& inv_obj, const std::string& use_place) {
  hint_record h;
  h.type = type;
  h.room = kComplexRoom;
  h.zz = kPanelPrefix + complex_item;
  h.zz_gate = "inv_" + complex_item;
  h.get_obj = get_obj;
  h.inv_obj = inv_obj;
  h.use_place = use_place;
  game().hint[element] = h;
}

void chapter_inventory::AddUsePhases(const std::string& element, const std::string& panel, std::function<void()> inv,
                                     std::function<void()> beg, std::function<void()> end) {
  auto i = Safe(std::move(inv));
  auto b = Safe(std::move(beg));
  auto e = Safe(std::move(end));
  // Under the element for the replay, under the phase keys for the live action.
  cmn().AddSubscriber(element, i);
  cmn().AddSubscriber(element, b, panel);
  cmn().AddSubscriber(element, e, panel);
  cmn().AddSubscriber(element + "_inv", i);
  cmn().AddSubscriber(element + "_beg", b, panel);
  cmn().AddSubscriber(element + "_end", e, panel);
}

void chapter_inventory::PlayUse(const std::string& element, const std::string& panel, const std::string& sound,
                                std::function<void(rt::Callback)> animate) {
  // A second drop during the animation is not a second use.
  if (Done(element) || !Begin(element)) return;
  cmn().CallEventHandler(element + "_inv", panel);
  cmn().CallEventHandler(element + "_beg", panel);
  cmn().Lock(1);
  if (!sound.empty()) cmn().PlayAudio("snd", sound);
  // The animation must call this callback in the end, or the lock and the running mark stay. The
  // element is recorded as done before the "_end" handlers run, so they already see Done return
  // true.
  animate(Safe([this, element, panel] {
    End(element);
    cmn().Lock(0);
    cmn().SetEventDone(element);
    cmn().CallEventHandler(element + "_end", panel);
  }));
}

void chapter_inventory::Touch(const std::string& sound, const std::string& bbt, const std::string& animation) {
  // The prefix keeps this key apart from the element keys of PlayUse. A second touch while the
  // animation runs does nothing, not even the sound.
  if (!Begin("touch:" + animation)) return;
  cmn().Lock(1);
  cmn().PlayAudio("snd", sound);
  cmn().ShowBbt(bbt);
  const rt::Object* anim = R().scene().Find(animation);
  if (!anim) {
    End("touch:" + animation);
    cmn().Lock(0);
    return;
  }
  // The input comes back after the animation's length on the clock, not on the animation's end,
  // which never fires once a step deletes or restarts the animation.
  double length = 0;
  // Only the first sequence is measured: 50 frames at 25 fps hold the input for 2 seconds. A rate
  // that is zero, negative or not finite counts as 25, which also keeps the division valid, and an
  // object without sequences gives a length of 0.
  if (!anim->extra().sequences.empty()) {
    const rt::Sequence& seq = anim->extra().sequences.begin()->second;
    const double fps = std::isfinite(seq.fps) && seq.fps > 0 ? seq.fps : 25;
    length = std::max(seq.frames, 1) / fps;
  }
  R().clock().PlaySequence(animation, "", false);
  R().clock().After(length, Safe([this, animation] {
                      End("touch:" + animation);
                      cmn().Lock(0);
                    }));
}

void chapter_inventory::CloseWindow() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->HideComplexItem();
}

void chapter_inventory::ShowComplexItemOf(const rt::Pointer& p) {
  const std::string item = common::GetObjectName(p.object).value_or("");
  if (item.empty()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->ShowComplexItem(item);
}

// ------------------------------------------------------------------------------ scene helpers

bool chapter_inventory::Done(const std::string& element) const { return cmn().IsEventDone(element); }

bool chapter_inventory::Exists(const std::string& name) const { return R().scene().Exists(name); }

void chapter_inventory::Del(const std::string& name) { R().scene().Delete(name); }

// A missing object is passed over without a warning here and in InputOn, unlike in Keys and
// PlayOnce, where a callback may be waiting.
void chapter_inventory::Alpha(const std::string& name, double a) {
  if (Exists(name)) O(name).SetAlpha(a);
}

void chapter_inventory::InputOn(const std::string& name, bool on) {
  if (Exists(name)) O(name).SetInput(on);
}

void chapter_inventory::Fade(const std::string& name, double from, double to, double time, rt::Callback done,
                             double hold_until) {
  std::vector<rt::Key> keys = {{0, 0, {from}}, {time, 0, {to}}};
  // Repeats the final value at a later time, so the animation lasts longer than the fade. With
  // time 0.5 and hold_until 2 the value is reached at 0.5 and held until 2.
  if (hold_until > time) keys.push_back({hold_until, 0, {to}});
  Keys(name, rt::Prop::Alpha, std::move(keys), std::move(done));
}

void chapter_inventory::Keys(const std::string& name, rt::Prop prop, std::vector<rt::Key> keys, rt::Callback done) {
  if (!Exists(name)) {
    // A missing picture must not hold the action: it goes on at once.
    R().trace().Warn(name_ + ": no object '" + name + "' to animate");
    if (done) done();
    return;
  }
  // Without a callback an empty one is passed on, so nothing is wrapped that could not be called.
  O(name).Animate(prop, std::move(keys), done ? Safe(std::move(done)) : rt::Callback{});
}

void chapter_inventory::PlayOnce(const std::string& name, rt::Callback done) {
  if (!Exists(name)) {
    R().trace().Warn(name_ + ": no animation '" + name + "' to play");
    if (done) done();
    return;
  }
  // The picture may have been transparent until now, so it is made visible before its sequence
  // starts.
  O(name).SetAlpha(1);
  R().clock().PlaySequence(name, "", false, done ? Safe(std::move(done)) : rt::Callback{});
}

void chapter_inventory::RemoveItem(const std::string& item) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemRemove(item);
}

void chapter_inventory::AddItem(const std::string& item, const std::string& from) {
  if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(item, from);
}

// Once the element is done the glow is left as it is, not switched on.
void chapter_inventory::GlowOffUnless(const std::string& glow, const std::string& element) {
  if (!Done(element)) Alpha(glow, 0);
}

}  // namespace game
