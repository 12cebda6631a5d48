// The twelve collectable statuettes: taken once per profile, with a toast and a short morph under
// the input lock, and gone from every later level load. Also the question whether a flower is taken.
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "runtime/missing.h"

namespace game {

namespace {
std::string Container(int n) { return "obj_col_" + std::to_string(n); }
std::string Look(int n, int k) { return "spr_col_" + std::to_string(n) + "_" + std::to_string(k); }
}  // namespace

void common_impl::GetCollectable(int n) {
  if (n < 1 || n > kCollectables) {
    R().trace().Warn("[ common_impl ] GetCollectable: no collectable " + std::to_string(n));
    return;
  }
  // A statuette already recorded (a second click before the input went off) is not counted again.
  if (IsCollectableAvailible(n)) {
    rt::Value& list = State()["collectable"];
    if (!list.is_array()) list = rt::Value::array();
    list.push_back(rt::Value{{"num", n}, {"first_appearance", true}});
  }
  O(Container(n)).SetInput(false);
  if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowAchiev("ce_col_" + std::to_string(n));
  GetCollectableAnim(n);
}

void common_impl::GetCollectableAnim(int n) {
  Lock(1);
  const std::string box = Container(n);
  if (!R().scene().Exists(box)) {
    rt::TraceMissing(R(), box, "[ common_impl ] GetCollectableAnim: no statuette '" + box + "'");
    // Nothing to animate: the lock is not left on.
    GetCollectableAnimEnd(n);
    return;
  }
  O(box).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {1, 0, {1}}, {1.3, 0, {0}}},
                 Safe([this, n] { GetCollectableAnimEnd(n); }));
  const double a2 = O(Look(n, 2)).Alpha(), a1 = O(Look(n, 1)).Alpha();
  O(Look(n, 2)).StopAnims().Animate(rt::Prop::Alpha, {{0, 0, {a2}}, {0.2, 0, {1}}});
  O(Look(n, 1)).StopAnims().Animate(rt::Prop::Alpha, {{0, 0, {a1}}, {0.2, 0, {0}}});
  O(Look(n, 2))
      .Animate(rt::Prop::Scale, {{0, 0, {1, 1}},
                                 {0.2, 0, {1, 1}},
                                 {0.4, 0, {1.2, 1.2}},
                                 {0.6, 0, {1, 1}},
                                 {0.8, 0, {1.2, 1.2}},
                                 {1.0, 0, {1, 1}}});
  const std::string fx = "fx_col_" + std::to_string(n);
  if (!R().scene().Exists(fx)) R().scene().Create(fx, box, rt::Kind::Particles);
  O(fx).SetZ(99).SetPicture(kCollectableFx);
  R().clock().ParticlesStart(fx);
}

void common_impl::GetCollectableAnimEnd(int n) {
  R().scene().Delete(Container(n));
  Lock(0);
}

void common_impl::RemoveCollectable() {
  const rt::Value& list = rt::At(State(), "collectable");
  if (!list.is_array()) return;
  for (const rt::Value& rec : list) {
    // A damaged record names nothing and is passed over.
    const auto n = rt::ReadInt(rt::At(rec, "num"), 1, kCollectables);
    if (n) R().scene().Delete(Container(*n));
  }
}

bool common_impl::IsCollectableAvailible(int n) const {
  const rt::Value& list = rt::At(R().State(), "collectable");
  if (!list.is_array()) return true;
  for (const rt::Value& rec : list)
    if (rt::ReadInt(rt::At(rec, "num")) == n) return false;
  return true;
}

bool common_impl::IsFlowersTaken(int n) const {
  const rt::Value& flags = rt::At(R().State(), "bonus");
  if (n < 1 || !flags.is_array() || static_cast<size_t>(n) > flags.size()) return false;
  return rt::ReadInt(flags[static_cast<size_t>(n - 1)]) == 1;
}

}  // namespace game
