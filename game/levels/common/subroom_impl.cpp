#include "game/levels/common/subroom_impl.h"

#include "game/levels/common/minigame_table.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"

namespace game {

void subroom_impl::Opened(const std::string& zz) { ResumeWinOf(R(), GetCurrentRoom(R()), zz); }

void subroom_impl::Init() {
  BLACK = "spr_subroom_black_screen";
  BLACK_ALP = 0.8;
  SHOW_TIME = 0.5;
  HIDE_TIME = 0.5;
}

// The zoom-in grows out of the start point with an ease at its end; the zoom-out is linear.
subroom_impl::ZoomKeys subroom_impl::ShowKeys(rt::Vec2 start, rt::Vec2 end) const {
  return {{{0, 0, {0}}, {SHOW_TIME, 1, {1}}},
          {{0, 0, {start.x, start.y}}, {SHOW_TIME, 1, {end.x, end.y}}},
          {{0, 0, {0, 0}}, {SHOW_TIME, 1, {1, 1}}}};
}

subroom_impl::ZoomKeys subroom_impl::HideKeys(rt::Vec2 start, rt::Vec2 end) const {
  return {{{0, 0, {1}}, {HIDE_TIME, 0, {0}}},
          {{0, 0, {end.x, end.y}}, {HIDE_TIME, 0, {start.x, start.y}}},
          {{0, 0, {1, 1}}, {HIDE_TIME, 0, {0, 0}}}};
}

void subroom_impl::Show(const std::string& step, const std::string& zz, rt::Vec2 start, rt::Vec2 end) {
  const ZoomKeys keys = ShowKeys(start, end);
  Play(step, zz, keys, 0, BLACK_ALP, SHOW_TIME);
  if (auto* ui = Mod<interface>("interface")) ui->ShowFrameSubroom(keys.alpha, keys.pos, keys.scale);
}

void subroom_impl::Hide(const std::string& step, const std::string& zz, rt::Vec2 start, rt::Vec2 end) {
  const ZoomKeys keys = HideKeys(start, end);
  Play(step, zz, keys, BLACK_ALP, 0, HIDE_TIME);
  if (auto* ui = Mod<interface>("interface")) ui->HideFrameSubroom(keys.alpha, keys.pos, keys.scale);
}

void subroom_impl::Play(const std::string& step, const std::string& zz, const ZoomKeys& keys, double backdrop_from,
                        double backdrop_to, double time) {
  rt::Callback done = Safe([this, step] {
    if (auto* s = Mod<subroom>("subroom")) s->EventAnimEnd(step);
  });
  rt::Obj z = O(zz);
  if (z.Exists()) {
    z.Animate(rt::Prop::Alpha, keys.alpha);
    z.Animate(rt::Prop::Pos, keys.pos);
    z.Animate(rt::Prop::Scale, keys.scale);
  }
  // The step runs on the clock, not on the alpha animation's end trigger: a missing close-up
  // object or another animation of its alpha would drop that trigger and leave the manager busy.
  R().clock().After(time, std::move(done));
  O(BLACK).Animate(rt::Prop::Alpha, {{0, 0, {backdrop_from}}, {time, 0, {backdrop_to}}});
}

}  // namespace game
