#pragma once
// A chapter's progress order as the hint follows it: standing where the road has brought the
// player, with every step listed before a given one done, the hint names a step that can be played
// there now: a press on what it shows plays the step or opens the close-up that holds it, and no
// dialog that refuses item uses is running. `Base` is the chapter's fixture (its `Saved` and
// `Done` on the chapter's progress).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "runtime/runtime.h"

namespace road_walk {

struct RoadPoint {
  const char* name;
  const char* before;   // every step listed before this one is done
  const char* room;     // where the player stands
  const char* complex;  // a complex item opened there, "" for none
};

template <class Base>
class HintOrder : public Base {
 protected:
  void ExpectThePlayableStepNamed(const std::vector<std::string>& names, const RoadPoint& p) {
    rt::Runtime& run = this->rt;
    const auto at = std::find(names.begin(), names.end(), p.before);
    ASSERT_NE(at, names.end()) << p.before << " is not listed";
    this->Saved(std::vector<std::string>(names.begin(), at), p.room);
    this->Enter();
    run.Settle(30);
    this->HideWindows();
    run.Settle(5);
    ASSERT_EQ(this->C().GetCurrentRoom(), p.room);
    std::string here = p.room;
    if (*p.complex) {
      this->OpenComplex(p.complex);
      here = this->Shown();
      ASSERT_FALSE(here.empty()) << p.complex << " did not open";
    }
    const std::optional<std::string> hint = this->Impl().FindCurrentHintPlace(here);
    if (!hint) {
      // Nothing to play here: the hint leads on to where the next step lies.
      const std::optional<std::string> next = this->Impl().NextStoryStep();
      ASSERT_TRUE(next) << "no step left at " << here;
      EXPECT_NE(this->G().hint.at(*next).room, here) << *next;
      return;
    }
    const game::hint_record rec = this->G().hint.at(*hint);
    // Outside its close-up or scene the hint shows its gate, which opens it; else the step's own
    // place, where the step is played.
    if (rec.type == "use") {
      EXPECT_EQ(rt::Str(rt::At(run.State(), "current_dialog")), "") << *hint << " while a dialog refuses item uses";
    }
    if (!rec.zz.empty() && rec.zz != here) {
      ASSERT_TRUE(this->Exists(rec.zz_gate)) << *hint << " at " << rec.zz_gate;
      this->Tap(rec.zz_gate);
      run.Settle(5);
      // A scene's gate leads into the scene.
      const bool closeup = rec.zz.rfind("zz_", 0) == 0;
      EXPECT_EQ(closeup ? this->C().GetCurrentSubRoom() : this->C().GetCurrentRoom(), rec.zz)
          << *hint << " at " << rec.zz_gate;
      return;
    }
    if (rec.type == "use") {
      ASSERT_TRUE(this->InBar(rec.inv_obj)) << *hint << ": " << rec.inv_obj;
      run.Call([&] { this->Bar().ShowObject(rec.inv_obj); });
      run.Settle(20);
      this->Drop(rec.inv_obj, rec.use_place);
      run.Settle(30);
      EXPECT_TRUE(this->Done(*hint)) << *hint << " at " << rec.use_place;
      return;
    }
    const std::string place = rec.type == "get" ? rec.get_obj : rec.use_place;
    ASSERT_TRUE(this->Exists(place)) << *hint << " at " << place;
    // A take held out by a figure is clicked where it lies: the hand over it takes the click.
    std::string target = place;
    if (!run.scene().TakesInput(place)) {
      const rt::Rect box = run.scene().WorldRect(place);
      const rt::Vec2 mid = box.Empty() ? run.scene().WorldPos(place) : rt::Vec2{box.x + box.w / 2, box.y + box.h / 2};
      if (std::string hit = run.scene().HitAbove(mid, ""); !hit.empty()) target = hit;
    }
    this->Tap(target);
    run.Settle(5);
    if (rec.type == "win") {
      EXPECT_NE(this->C().GetCurrentRoom(), p.room) << *hint << ": " << place << " leads nowhere";
    } else {
      EXPECT_TRUE(this->Done(*hint)) << *hint << " at " << place;
    }
  }
};

// The chapter's points as cases of one parameterized test, each named by its point (PointName).
template <class Base>
class HintOrderCases : public HintOrder<Base>, public ::testing::WithParamInterface<RoadPoint> {};

inline std::string PointName(const ::testing::TestParamInfo<RoadPoint>& p) { return p.param.name; }

}  // namespace road_walk
