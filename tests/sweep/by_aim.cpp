/*
 * Plays two puzzles from the live state of the runtime. Both players poll: a pass reads the
 * progress record and the scene afresh, makes at most one shot or click through the player's
 * script lines, then advances game time. For the battle, the balls in the scene become a snapshot
 * placed along the stage's track, from which a target is picked, led and tested for a free line.
 * For the chest, the overlap of parts decides the moment to click. In both, the record's done
 * decides a win, not the moves made.
 */
#include "by_aim.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game/levels/level3/inventory3_chest.h"
#include "game/levels/level3/mg_finale/finale_chain.h"
#include "game/levels/level3/mg_finale/mg_finale.h"
#include "game/shared/room.h"
#include "game/interface/interface_impl.h"
#include "tests/sweep/sweep.h"
#include "game/shared/interface/interface.h"

namespace sweep {

namespace {

using game::finale_chain;
using game::mg_finale;

struct Ball {
  rt::Vec2 at;
  int color = 0;
  int index = 0;      // the nearest point of the stage's track
  bool whole = true;  // fully grown in and not bursting
};

double Dist(rt::Vec2 a, rt::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Goes by the text after the last underscore, or the whole name when there is none; any tail but
// the three listed gives 0.
int ColorOf(const std::string& picture) {
  const std::string tail = picture.substr(picture.rfind('_') + 1);
  return tail == "blue" ? 1 : tail == "green" ? 2 : tail == "yellow" ? 3 : 0;
}

std::vector<Ball> Balls(rt::Runtime& r, const finale_chain::Track& track) {
  std::vector<Ball> balls;
  for (const std::string& name : r.O(mg_finale::kBallsHub).Children()) {
    if (name.rfind("spr_finale_ball_", 0) != 0) continue;
    rt::Obj o = r.O(name);
    Ball b{o.Pos(), ColorOf(o.Picture()), 0, o.Alpha() > 0.99 && o.Scale().x > 0.99};
    double best = 1e18;
    // The strict comparison keeps the earlier point when two are equally near.
    for (size_t i = 0; i < track.size(); ++i)
      if (const double d = Dist(track[i], b.at); d < best) best = d, b.index = static_cast<int>(i);
    balls.push_back(b);
  }
  return balls;
}

// No other ball lies near the line from `from` to `to` before it.
bool Clear(rt::Vec2 from, rt::Vec2 to, const std::vector<Ball>& balls, const Ball* target) {
  // t is the ball's projection on the line, 0 at `from` and 1 at `to`. From (0,0) to (200,0), a
  // ball at (100,30) has t 0.5 and distance 30, under 40, so it blocks.
  const double dx = to.x - from.x, dy = to.y - from.y, len2 = dx * dx + dy * dy;
  if (len2 < 1) return false;
  for (const Ball& b : balls) {
    if (&b == target) continue;
    const double t = ((b.at.x - from.x) * dx + (b.at.y - from.y) * dy) / len2;
    if (t <= 0 || t >= 1.05) continue;
    if (Dist(b.at, {from.x + t * dx, from.y + t * dy}) < 40) return false;
  }
  return true;
}

// Where a ball will be when a shot at it arrives: the chain moves one point a frame.
rt::Vec2 Lead(const Ball& b, rt::Vec2 from, const finale_chain::Track& track) {
  // The flight time is taken to the ball's present place. A flight of 0.5 s leads by 60 * 0.5 *
  // 0.8 = 24 points, held to the track's last point; the track must not be empty.
  const double flight = 0.2 + Dist(b.at, from) * mg_finale::kFireBallSpeedCoefficient + 0.02;
  const size_t j = std::min(static_cast<size_t>(b.index + static_cast<int>(60 * flight * 0.8)), track.size() - 1);
  return track[j];
}

bool OnField(rt::Vec2 p) { return p.x >= 10 && p.x <= 1010 && p.y >= 10 && p.y <= 650; }

std::optional<rt::Vec2> Aim(rt::Vec2 from, int loaded, const std::vector<Ball>& balls,
                            const finale_chain::Track& track) {
  std::vector<const Ball*> pairs, singles;
  std::vector<const Ball*> whole;
  for (const Ball& b : balls)
    if (b.whole) whole.push_back(&b);
  // Furthest along the track first: those are the ones nearest the end.
  std::sort(whole.begin(), whole.end(), [](const Ball* a, const Ball* b) { return a->index > b->index; });
  for (const Ball* b : whole) {
    if (b->color != loaded) continue;
    singles.push_back(b);
    // A partner within 26 track points puts the ball in `pairs` too, which is tried before
    // `singles`; both keep the furthest-first order.
    for (const Ball* o : whole)
      if (o != b && o->color == loaded && std::abs(o->index - b->index) <= 26) {
        pairs.push_back(b);
        break;
      }
  }
  for (const auto* group : {&pairs, &singles})
    for (const Ball* b : *group) {
      const rt::Vec2 p = Lead(*b, from, track);
      if (OnField(p) && Clear(from, p, balls, b)) return p;
    }
  // A miss to change the colour: wherever the way is free.
  for (int angle = 0; angle < 360; angle += 15) {
    const double a = angle * M_PI / 180;
    const rt::Vec2 p{from.x + 200 * std::sin(a), from.y - 200 * std::cos(a)};
    if (p.y <= 10 || p.y >= 650 || !Clear(from, p, balls, nullptr)) continue;
    bool free = true;
    // Clear ignores balls more than 5% past the end, 10 units on this 200 long line, so one 30
    // units beyond is caught here.
    for (const Ball& b : balls) free = free && Dist(b.at, p) > 40;
    if (free) return p;
  }
  return std::nullopt;
}

std::string Ask(player::Player& p, const std::string& line) {
  std::string answer, error;
  p.RunLine(line, &answer, &error);
  return error.empty() ? answer : error;
}

}  // namespace

bool PlayBattle(player::Player& p, const std::string& type, int max_shots) {
  rt::Runtime& r = p.runtime();
  auto done = [&] {
    const rt::Value& rec = rt::At(rt::At(rt::At(r.State(), "progress"), type), mg_finale::kElement);
    return rt::At(rec, "done") == rt::Value(1);
  };
  // Each pass spends either a shot or a wait, so the loop ends even if no shot ever becomes
  // possible: 20000 waits are 2000 s of game time.
  for (int shots = 0, waits = 0; shots < max_shots && waits < 20000;) {
    if (done()) return true;
    auto* m = r.modules().Get<mg_finale>(mg_finale::kRoom);
    // Being elsewhere may follow from a win, so the record gives the answer.
    if (!m || game::GetCurrentRoom(r) != mg_finale::kRoom) return done();
    const int stage = m->StageNow();
    const bool locked = r.scene().Exists(game::interface_impl::kTopLock) && r.O(game::interface_impl::kTopLock).Input();
    // The stage must be in range before StagePoints is asked for its track below.
    if (stage < 1 || stage > mg_finale::kStages || locked || m->Flying() || m->Firing() || m->Chain().Empty()) {
      r.Advance(0.1, kFrame);
      ++waits;
      continue;
    }
    const finale_chain::Track& track = finale_chain::StagePoints(stage);
    const rt::Vec2 gun = r.O(mg_finale::kGun).Pos();
    const rt::Vec2 from{gun.x + mg_finale::kLoadedBallOffsetX, gun.y + mg_finale::kLoadedBallOffsetY};
    const std::vector<Ball> balls = Balls(r, track);
    const std::optional<rt::Vec2> aim = Aim(from, m->LoadedColor(), balls, track);
    if (!aim) {
      r.Advance(0.1, kFrame);
      ++waits;
      continue;
    }
    Ask(p, "move " + std::to_string(std::lround(aim->x)) + " " + std::to_string(std::lround(aim->y)));
    Ask(p, "press");
    ++shots;
    r.Advance(0.25, kFrame);
  }
  // The last shot allowed may have won.
  return done();
}

namespace {

// A wrong type or an index past the end gives a null value, so lookups can be nested without
// checks.
const rt::Value& Ix(const rt::Value& v, size_t i) {
  static const rt::Value none;
  return v.is_array() && i < v.size() ? v[i] : none;
}

bool Locked(rt::Runtime& r) {
  return r.scene().Exists(game::interface_impl::kTopLock) && r.O(game::interface_impl::kTopLock).Input();
}

}  // namespace

bool PlayChest(player::Player& p) {
  rt::Runtime& r = p.runtime();
  using game::lvl3chest;
  auto rec = [&]() -> const rt::Value& {
    return rt::At(rt::At(rt::At(r.State(), "progress"), "std"), lvl3chest::kElement);
  };
  // Ring and part count from 1, the record from 0: ring 2, part 3 is state[0][1][2].
  auto charged = [&](int ring, int k) {
    return rt::Num(Ix(Ix(Ix(rt::At(rec(), "state"), 0), size_t(ring - 1)), size_t(k - 1))) == 1;
  };
  auto lit = [&](int n) { return rt::Num(Ix(Ix(rt::At(rec(), "state"), 1), size_t(n - 1))) == 1; };
  // Ring 4 stands for the three amulets; 0 means nothing is overlapped.
  auto target = [&](const std::string& from, int ring) {
    const int count = ring > 3 ? 3 : lvl3chest::kParts[size_t(ring - 1)];
    for (int k = 1; k <= count; ++k) {
      const std::string name = ring > 3 ? lvl3chest::Amulet(k) : lvl3chest::Part(ring, k);
      if (r.scene().Exists(name) && r.scene().Overlap(from, name)) return k;
    }
    return 0;
  };
  // Steps a single frame at a time, since an overlap may be brief.
  for (double t = 0; t < 300; t += kFrame) {
    if (rt::Num(rt::At(rec(), "done")) == 1) return true;
    auto* ui = r.modules().Get<game::interface>("interface");
    if (!ui || ui->GetCurrentComplexInv() != lvl3chest::kPanel) return false;
    // A lock counts as this frame's click: nothing is pressed, but time still advances.
    bool clicked = Locked(r);
    if (!clicked && !r.scene().InputObjects(lvl3chest::kJewel).empty()) {
      Ask(p, std::string("click ") + lvl3chest::kJewel);
      clicked = true;
    }
    for (int ring = 1; ring <= 3 && !clicked; ++ring)
      for (int k = 1; k <= lvl3chest::kParts[size_t(ring - 1)] && !clicked; ++k) {
        const int kind = lvl3chest::buttons[size_t(ring - 1)][size_t(k - 1)];
        const std::string part = lvl3chest::Part(ring, k);
        if (!charged(ring, k) || (kind != 1 && kind != 3) || r.scene().InputObjects(part).empty()) continue;
        const int to = target(part, ring + 1);
        if (!to) continue;
        // Past ring 3 a lit amulet is skipped. Otherwise the next part must be uncharged and of
        // kind 1; `ring` indexes the next ring's row because rows count from 0.
        if (ring == 3 ? lit(to) : charged(ring + 1, to) || lvl3chest::buttons[size_t(ring)][size_t(to - 1)] != 1)
          continue;
        Ask(p, "click " + part);
        clicked = true;
      }
    r.Advance(kFrame, kFrame);
  }
  return false;
}

}  // namespace sweep
