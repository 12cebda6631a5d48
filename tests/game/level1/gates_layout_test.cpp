// The rooms' gates lie clear of the interface's widgets and of one another: a click at a gate's
// centre reaches that gate.
#include <string>
#include <vector>

#include "tests/game/level1/level1_fixture.h"

namespace level1_test {
namespace {

bool IsGate(const std::string& name) {
  const bool gate = name.rfind("grm_", 0) == 0 || name.rfind("gmg_", 0) == 0 || name.rfind("gho_", 0) == 0;
  return gate && name.find("_focus") == std::string::npos;
}

TEST_F(Level1Test, EveryOpenGateTakesAClickAtItsCentre) {
  // The story far on, so that the gates stand open; the mechanism's win would end the chapter.
  std::vector<std::string> done;
  for (const std::string& e : game::level1::ProgressNames())
    if (e != "use_gear" && e != "win_mechanism" && e != "win_pier") done.push_back(e);
  Saved(done);
  Enter();
  int checked = 0;
  for (const std::string room :
       {"rm_square", "rm_courtyard", "rm_inhouse", "rm_street", "rm_shop", "mg_pier", "rm_fishermanshouse"}) {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Settle(4);
    ASSERT_EQ(C().GetCurrentRoom(), room);
    for (const rt::Object* o : rt.scene().DrawOrder()) {
      if (!IsGate(o->name) || !rt.scene().TakesInput(o->name)) continue;
      const rt::Rect r = rt.scene().WorldRect(o->name);
      const std::string top = rt.scene().HitAbove({r.x + r.w / 2, r.y + r.h / 2}, "");
      EXPECT_EQ(top, o->name) << "in " << room;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10) << "the gates stand open";
}

}  // namespace
}  // namespace level1_test
