// The mechanism's centre ring: twelve segments around (512, 252), one dragged at a time; the
// segments it passes move aside. Solved in their cyclic order, in any rotation.
#include <cmath>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/mg_mechanism/mg_mechanism.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/drag_cut.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr double kStep = 0.5235988;
constexpr double kPi = 3.14159265358979323846;
constexpr rt::Vec2 kCentre{512, 252};
constexpr const char* kDrag = "obj_mechanism_drag";
constexpr const char* kDragSound = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kDropSound = "assets/levels/level1/ho_inpicture/audio/aud_drop_element";

std::string Segment(int k) { return "spr_mechanism_segment_" + std::to_string(k); }
double Target(int k, int i) { return (k - 1) * kStep - (i - 1) * kStep; }
}  // namespace

int mg_mechanism::PositionIndex(double dx, double dy) {
  const double theta = kPi - std::atan2(dx, dy);
  const int p = static_cast<int>(std::floor((theta + 0.261799) / kStep)) + 1;
  return p < 1 || p > kSegments ? 1 : p;
}

std::vector<int> mg_mechanism::ChangeState(std::vector<int>& snapshot, int p, int s, int q) {
  const int n = static_cast<int>(snapshot.size());
  // The positions other than s, in ring order.
  std::vector<int> others;
  for (int i = 1; i <= n; ++i)
    if (i != s) others.push_back(i);
  const int m = static_cast<int>(others.size());
  if (m > 0 && ((q == 1 && p == n) || (q == n && p == 1))) {
    // Crossing the seam: everything but the dragged segment turns one place along the ring.
    const int shift = q == 1 ? 1 : m - 1;
    std::vector<int> turned(snapshot);
    for (int j = 0; j < m; ++j) turned[others[(j + shift) % m] - 1] = snapshot[others[j] - 1];
    snapshot = turned;
  }
  std::vector<int> order(snapshot);
  const int dragged = snapshot[s - 1];
  if (p >= s) {
    for (int i = s; i < p; ++i) order[i - 1] = snapshot[i];
  } else {
    for (int i = s; i > p; --i) order[i - 1] = snapshot[i - 2];
  }
  order[p - 1] = dragged;
  return order;
}

void mg_mechanism::SetRing(const rt::Value& order) {
  for (int i = 1; i <= kSegments; ++i) {
    const int k = order[i - 1].get<int>();
    O(Segment(k)).SetAngle(Target(k, i));
  }
}

void mg_mechanism::MoveObjects(bool animated) {
  const rt::Value order = Group(7);
  for (int i = 1; i <= kSegments; ++i) {
    const int k = order[i - 1].get<int>();
    if (k == center_.selected_obj) continue;
    rt::Obj seg = O(Segment(k));
    double c = seg.Angle(), t = Target(k, i);
    // A turn set going by a move that the drag then took back (on one place and back within a
    // frame) has not moved the segment yet: it stops, or it would carry it off its place.
    if (c == t || !animated) {
      seg.StopAnim(rt::Prop::Angle).SetAngle(t);
      continue;
    }
    // The short way round; the constants leave a turn a hair off, set exactly by the next
    // turn that is not animated.
    if (std::fabs(t - c) > 3.141) {
      if (t > c) t = c - (6.282 - std::fabs(t - c));
      else c = t - (6.282 - std::fabs(c - t));
    }
    seg.Animate(rt::Prop::Angle, {{0, 3, {c}}, {0.2, 3, {t}}});
  }
}

void mg_mechanism::OnStartDrag(const rt::Pointer& p) {
  const int k = static_cast<int>(rt::Num(O(p.object).Data("segment")));
  if (k < 1 || k > kSegments) return;
  const rt::Value& order = Group(7);
  int pos = 0;
  for (int i = 1; i <= kSegments; ++i)
    if (order[i - 1] == k) pos = i;
  if (pos == 0) return;
  cmn().ShowCursor(1);
  center_.selected_obj = k;
  center_.tmp_pos = center_.tmp_change_pos = center_.start_pos = pos;
  center_.start_ang = kPi - (k - 1) * kStep;
  O(Segment(k)).SetZ(2);
  R().input().StartDrag(kDrag);
  cmn().PlayAudio("snd", kDragSound);
  center_.tmp_state.clear();
  for (const rt::Value& v : order) center_.tmp_state.push_back(v.get<int>());
}

void mg_mechanism::OnDrag(const rt::Pointer& p) {
  // The drag object only gathers the pointer: it stays at the centre.
  O(kDrag).SetPos(kCentre.x, kCentre.y);
  const int k = center_.selected_obj;
  if (k == 0) return;
  const double dx = p.pos.x - kCentre.x, dy = p.pos.y - kCentre.y;
  O(Segment(k)).StopAnim(rt::Prop::Angle).SetAngle(std::atan2(dx, dy) - center_.start_ang);
  const int pos = PositionIndex(dx, dy);
  if (pos != center_.tmp_pos) {
    const std::vector<int> order = ChangeState(center_.tmp_state, pos, center_.start_pos, center_.tmp_change_pos);
    Group(7) = order;
    MoveObjects(true);
    Sound("aud_move_disk_" + std::to_string(R().random().Int(1, 6)));
    center_.tmp_change_pos = pos;
  }
  center_.tmp_pos = pos;
}

void mg_mechanism::OnEndDrag(const rt::Pointer&) {
  O(kDrag).SetPos(kCentre.x, kCentre.y);
  const int k = center_.selected_obj;
  if (k == 0) return;
  O(Segment(k)).SetZ(0);
  center_.selected_obj = 0;
  // A drag cut short gives the ring back as the drag found it.
  if (DragCut(R())) Group(7) = center_.tmp_state;
  MoveObjects(false);
  CheckWin_center();
  cmn().PlayAudio("snd", kDropSound);
}

void mg_mechanism::CheckWin_center() {
  cmn().Lock(1);
  if (!RingSolved(Group(7))) {
    cmn().Lock(0);
    return;
  }
  Sound("aud_win_mechanism");
  if (!Replay()) {
    cmn().MiniGameHide();
  } else if (auto* extra = Mod<rm_extra>("rm_extra")) {
    extra->MiniGameHide();
  }
  SetSolved(7);
  rt::Value ring = rt::Value::array();
  for (int k = 1; k <= kSegments; ++k) ring.push_back(k);
  Group(7) = ring;
  MoveObjects(true);
  RunTimer(kCenterTimer, 0.5, [this] {
    O("fx_mechanism_center_win").SetActive(true).SetVisible(true);
    R().clock().ParticlesStop("fx_mechanism_center_win");
    R().clock().ParticlesStart("fx_mechanism_center_win");
    RunTimer(kTimer, 2, [this] { Win(); });
  });
}

// ------------------------------------------------------------------------------ undo and skip

void mg_mechanism::Reset_7() {
  DragMode(true);
  center_ = {};
  MoveObjects(true);
}

void mg_mechanism::Skip_7(const rt::Value& before) {
  bool missing = false;
  for (int p = kCircle1; p <= kCircle3; ++p) {
    const Piece piece = static_cast<Piece>(p);
    if (rt::Num(before["use_state"][Row(piece).flag]) == 1) continue;
    missing = true;
    static constexpr int kSegmentOf[] = {4, 12, 9};
    Fade(Segment(kSegmentOf[p - kCircle1]), 0, 1);
    Fade(Row(piece).object, 1, 0);
  }
  auto turn = [this] {
    center_ = {};
    MoveObjects(true);
    RunTimer(kCenterTimer, 0.5, [this] { CheckWin_center(); });
  };
  if (missing) RunTimer(kTimer, 0.3, turn);
  else turn();
}

}  // namespace game
