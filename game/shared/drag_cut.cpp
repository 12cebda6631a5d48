#include "game/shared/drag_cut.h"

#include "game/shared/common.h"

namespace game {

namespace {
constexpr const char* kCutting = "drag_cut";
}  // namespace

void CutDrag(rt::Runtime& rt) {
  if (common* c = CurrentCommon(rt)) c->Game_().extra[kCutting] = true;
  rt.input().CancelDrag();
  // Looked up again: the drop may have left the level, and its hubs with it.
  if (common* c = CurrentCommon(rt)) c->Game_().extra.erase(kCutting);
}

bool DragCut(rt::Runtime& rt) {
  common* c = CurrentCommon(rt);
  return c && c->Game_().extra.contains(kCutting);
}

}  // namespace game
