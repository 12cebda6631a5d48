#include "game/levels/level4/rm_nearvillage/rm_nearvillage.h"

#include "game/shared/subroom.h"

namespace game {

rm_nearvillage::rm_nearvillage() : chapter_room(kRoom, kAudio) {}

void rm_nearvillage::Bind(rt::Bindings& b) {
  b.Add("OpenMg", &rm_nearvillage::OpenMg);
  b.Add("ChooseCard", &rm_nearvillage::ChooseCard);
  b.Add("OnDragMove", &rm_nearvillage::OnDragMove);
  b.Add("OnDragDrop", &rm_nearvillage::OnDragDrop);
}

minigame_table* rm_nearvillage::MiniGame(const std::string& key) {
  return key == emptystamp::kZoom ? &zz_emptystamp : nullptr;
}

void rm_nearvillage::ChooseCard(const rt::Pointer& p) {
  if (!Exists(p.object)) return;
  const auto kind = rt::ReadInt(O(p.object).Data("kind"), 1, 3);
  const auto n = rt::ReadInt(O(p.object).Data("n"), 0, 2);
  if (kind && n) zz_emptystamp.ChooseCard(*kind, *n);
}

void rm_nearvillage::Init_Subroom() {
  auto* sub = Mod<subroom>("subroom");
  if (!sub) return;
  subroom_table& stamp = sub->Define(emptystamp::kZoom);
  stamp.PreOpen = Safe([this] { zz_emptystamp.PreOpen(); });
  stamp.PreClose = Safe([this] { zz_emptystamp.PreClose(); });
  stamp.Close = Safe([this] { zz_emptystamp.Close(); });
}

void rm_nearvillage::Init() {
  Init_Subroom();
  zz_emptystamp.Init_Emptystamp();
}

void rm_nearvillage::Load() { zz_emptystamp.Load(); }

}  // namespace game
