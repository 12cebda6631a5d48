#pragma once
// The chapter-final mechanism in a loaded chapter 1: its record, entering its room and the
// pointer's ways into its pieces and its ring.
#include <string>

#include "game/levels/level1/mg_mechanism/mg_mechanism.h"
#include "tests/game/level1/level1_fixture.h"

namespace level1_test {

class MechanismTest : public Level1Test {
 protected:
  void SetUp() override {
    Level1Test::SetUp();
    Enter();
    rt.Settle(3);
  }
  game::mg_mechanism& M() { return *rt.modules().Get<game::mg_mechanism>("mg_mechanism"); }
  rt::Value& Rec() { return Std()["win_mechanism"]; }
  void Go() {
    rt.Call([&] { Cmn().GotoRoom("mg_mechanism"); });
    rt.Settle(2);
  }
  // Drags a piece of the scene and drops it on the target.
  void DropPiece(const std::string& piece, const std::string& target) {
    rt.input().DragStart(piece);
    rt.input().Drop(piece, target);
  }
  // Ends the full-screen video that is playing.
  void EndOutro() { rt.Settle(30); }

  // A record at the start of stage `stage`: every sub-puzzle before it solved and its piece in
  // place; `piece` says whether the stage's own piece (window, tower, gear, circle parts) is too.
  void AtStage(int stage, bool piece = true) {
    const rt::Value start = game::mg_mechanism::StartState(), solved = game::mg_mechanism::SolvedState();
    rt::Value& rec = Rec();
    rec["skip"] = 0;
    rec["state"] = start;
    rec["stages"] = rt::Value::parse("[0,0,0,0,0,0,0]");
    for (int g = 1; g < stage; ++g) {
      rec["state"][g - 1] = solved[g - 1];
      rec["stages"][g - 1] = 1;
    }
    rec["state"][7] = stage;
    auto placed = [&](int at) { return stage > at || (stage == at && piece); };
    rec["use_state"] = {{"use_window", placed(4) ? 1 : 0},      {"use_tower", placed(5) ? 1 : 0},
                        {"use_gear", placed(6) ? 1 : 0},        {"use_circlepart1", placed(7) ? 1 : 0},
                        {"use_circlepart2", placed(7) ? 1 : 0}, {"use_circlepart3", placed(7) ? 1 : 0}};
  }
  rt::Value& Group(int g) { return Rec()["state"][g - 1]; }
  int Stage() { return static_cast<int>(rt::Num(Group(8))); }
  bool Solved(int g) { return rt::Num(Rec()["stages"][g - 1]) == 1; }
  rt::Delivery Click(const std::string& name) { return rt.input().Click(name).result; }
  // Clicks and lets the click's animations end.
  void ClickAndWait(const std::string& name, double seconds = 0.4) {
    const rt::Outcome o = rt.input().Click(name);
    EXPECT_EQ(o.result, rt::Delivery::Delivered) << name << " reached " << o.receiver;
    rt.Advance(seconds);
  }
};

}  // namespace level1_test
