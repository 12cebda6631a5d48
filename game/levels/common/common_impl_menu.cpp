// The main menu's fly-out and portal video before a chapter starts, and the plane geometry that
// chapter puzzles use.
#include <cmath>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"

namespace game {

namespace {

struct MenuFlight {
  const char* name;
  rt::Vec2 from;
  rt::Vec2 to;
};
// Start positions are fixed, not read from the objects; every end lies off the field.
constexpr MenuFlight kMenuFlights[] = {
    {"but_profile", {512, 51}, {512, -130}},    {"logo", {884, 144}, {1390, 144}},
    {"but_play", {512, 669}, {512, 840}},       {"but_options", {282, 610}, {-300, 610}},
    {"but_strguide", {129, 535}, {-300, 535}},  {"but_help", {895, 535}, {1320, 535}},
    {"but_quit", {743, 610}, {1320, 610}},      {"but_extra", {185, 65}, {-340, 65}},
    {"but_moregames", {111, 454}, {-300, 454}},
};

}  // namespace

void common_impl::MenuMorph(rt::Callback action) {
  Lock(1);
  for (const MenuFlight& f : kMenuFlights) {
    const std::string object = std::string("menu_") + f.name;
    if (!R().scene().Exists(object)) continue;
    O(object).Animate(rt::Prop::Pos, {{0, 0, {f.from.x, f.from.y}}, {1, 0, {f.to.x, f.to.y}}});
  }
  auto portal = [this, action = std::move(action)]() mutable {
    PlayAudio("snd", kPortalSound);
    PlayFullscreenVideo(kPortalVideo, Safe([this, action] {
                          O("rm_menu").SetColor(0, 0, 0);
                          Lock(0);
                          if (action) action();
                        }),
                        "", "", 1, 10, true);
  };
  if (R().scene().Exists(kMenuTimer)) {
    O(kMenuTimer).OnEnd(Safe(std::move(portal)));
    O(kMenuTimer).TimerStart(1);
  } else {
    // Without the menu room's timer the transition still reaches its action.
    R().clock().After(1, Safe(std::move(portal)));
  }
}

rt::Vec2 PlaneMath::FindSegmentPoint(rt::Vec2 a, rt::Vec2 b, double d) {
  return {(a.x + d * b.x) / (1 + d), (a.y + d * b.y) / (1 + d)};
}

double PlaneMath::FindSegmentLength(rt::Vec2 a, rt::Vec2 b) {
  return std::pow((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y), 0.5);
}

rt::Vec2 PlaneMath::FindLineIntersection(rt::Vec2 a1, rt::Vec2 b1, rt::Vec2 a2, rt::Vec2 b2) {
  const double x1 = a1.x, y1 = a1.y, x2 = b1.x, y2 = b1.y;
  const double x3 = a2.x, y3 = a2.y, x4 = b2.x, y4 = b2.y;
  const double x = ((x1 * y2 - x2 * y1) * (x3 - x4) - (x3 * y4 - x4 * y3) * (x1 - x2)) /
                   ((x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4));
  // y comes from a line that is not vertical: the second one when it can, else the first.
  if (x4 != x3) return {x, y3 + (x - x3) * (y4 - y3) / (x4 - x3)};
  return {x, y1 + (x - x1) * (y2 - y1) / (x2 - x1)};
}

}  // namespace game
