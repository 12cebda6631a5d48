// Gates: only a complete click on one gate moves; entering an unfinished scene takes the
// inventory's input; the focus fades and pop-ups of a hover.
#include <string>
#include <vector>

#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

// Presses, releases and hovers over gates and checks which room, cursor and pop-up result. A press
// makes the service remember that gate, and a release moves only if it names the same one, so the
// tests vary the order and the target of the two calls. Some go through the input and the handlers
// that Gate() sets, others call the service directly. The pop-up double lists the names shown and
// counts the hides.
class GatesTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Has to be named before InChapter(), so that the win_trunk record is there for the test that
    // edits it.
    setup.progress = {"win_trunk"};
    InChapter();
    popup = Load<FakePopup>(kFakePopup);
    // Two room gates and a plain spot of the room, each taking presses.
    for (const char* o : {"grm_a_b", "grm_a_c", "obj_floor"}) {
      rt.scene().Create(o, "rm_a", rt::Kind::Sprite);
      rt.O(o).SetSize(100, 100);
    }
    // The gates stand 200 apart and are 100 wide, so they do not overlap and a press meets just
    // one.
    rt.O("grm_a_b").SetPos(100, 100);
    rt.O("grm_a_c").SetPos(300, 100);
    rt.O("obj_floor").SetPos(600, 600);
    Gate("grm_a_b", "rm_b");
    Gate("grm_a_c", "rm_c");
  }
  void Gate(const std::string& gate, const std::string& room) {
    rt.O(gate).SetHandler(rt::InputEvent::Press, [this](const rt::Pointer& p) { Cmn().GotoRoomMDown(p.object); });
    // The room name is captured by value because the handler outlives this call.
    rt.O(gate).SetHandler(rt::InputEvent::Release,
                          [this, room](const rt::Pointer& p) { Cmn().GotoRoomMUp(p.object, room); });
  }
  std::string After() {
    rt.Settle(3);
    return game::GetCurrentRoom(rt);
  }
  FakePopup* popup = nullptr;
};

TEST_F(GatesTest, OnlyAPressAndReleaseOnTheSameGateMoves) {
  rt.input().Press("grm_a_b");
  rt.input().Release("grm_a_c");
  EXPECT_EQ(Impl().RememberedGate(), "");
  EXPECT_EQ(After(), "rm_a") << "released over another gate";

  rt.input().Press("grm_a_b");
  // The floor has no handlers of its own, so no gate code is called from here. The later release
  // over grm_a_b must still not complete the click.
  rt.input().Release("obj_floor");
  rt.input().Release("grm_a_b");
  EXPECT_EQ(After(), "rm_a") << "a release after the press ended elsewhere";

  rt.input().Press("grm_a_b");
  EXPECT_EQ(Impl().RememberedGate(), "grm_a_b");
  rt.input().Release("grm_a_b");
  EXPECT_EQ(Impl().RememberedGate(), "");
  EXPECT_EQ(After(), "rm_b");
}

TEST_F(GatesTest, CallersOtherThanTheGateNeedTheRememberedGateToo) {
  Do([&] { Cmn().GotoRoomMUp("grm_a_b", "rm_b"); });
  EXPECT_EQ(After(), "rm_a");
  Do([&] { Cmn().GotoRoomMDown("grm_a_b"); });
  Do([&] { Cmn().GotoRoomMDown("grm_a_c"); });  // a second press replaces the first
  Do([&] { Cmn().GotoRoomMUp("grm_a_b", "rm_b"); });
  EXPECT_EQ(After(), "rm_a");
  // Gates to close-ups follow the same rule: press first, then a release with the same gate name.
  Do([&] { Cmn().GotoSubRoomMDown("gzz_box"); });
  rt.scene().Create("zz_box", rt::Scene::kLevel);
  Do([&] { Cmn().GotoSubRoomMUp("gzz_box", "zz_box"); });
  rt.Advance(1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_box");
}

TEST_F(GatesTest, EnteringAnUnfinishedSceneTakesTheInventorysInput) {
  rt.scene().Create("int_inventory_impl", rt::Scene::kLevel);
  struct Case {
    int done;
    rt::Value stage;
    bool input_after;
  };
  // With done at 0 the scene is unfinished. With done at 1 a stage decides: {2, 2} is still
  // unfinished and {3, 2} is finished. Without a stage, done alone is enough.
  const Case kCases[] = {{0, rt::Value(), false},
                         {1, rt::Value::array({2, 2}), false},
                         {1, rt::Value::array({3, 2}), true},
                         {1, rt::Value(), true}};
  for (const Case& c : kCases) {
    // Switched on again for each row, as an earlier row may have switched it off.
    rt.O("int_inventory_impl").SetInput(true);
    Std()["win_trunk"]["done"] = c.done;
    if (c.stage.is_null()) Std()["win_trunk"].erase("stage");
    else Std()["win_trunk"]["stage"] = c.stage;
    Do([&] { Impl().GotoHo("trunk"); });
    EXPECT_EQ(rt.O("int_inventory_impl").Input(), c.input_after) << c.done << " " << c.stage.dump();
    rt.Settle(3);
  }
}

TEST_F(GatesTest, HoverFadesTheFocusAndNamesTheDestination) {
  rt.scene().Create("grm_pier_fishermanshouse_focus", "rm_a");
  rt.O("grm_pier_fishermanshouse_focus").SetAlpha(0);
  Do([&] { Impl().GateMouseEnter("pier_fishermanshouse", "CURSOR_DOWN"); });
  EXPECT_EQ(popup->shown, std::vector<std::string>{"pop_fishermanshouse"});
  EXPECT_EQ(rt.input().Cursor(), *C().CursorId("CURSOR_DOWN"));
  // Half the fade-in is reached after 0.15 s, so the leave below starts in the middle of it.
  rt.Advance(0.15);
  EXPECT_NEAR(rt.O("grm_pier_fishermanshouse_focus").Alpha(), 0.5, 1e-6);
  // A leave during the fade starts from the alpha reached: 0.5 takes 0.5 s.
  Do([&] { Impl().GateMouseLeave("pier_fishermanshouse"); });
  EXPECT_EQ(rt.input().Cursor(), *C().CursorId("CURSOR_DEFAULT"));
  EXPECT_EQ(popup->hides, 1);
  rt.Advance(0.25);
  EXPECT_NEAR(rt.O("grm_pier_fishermanshouse_focus").Alpha(), 0.25, 1e-6);
  // 0.55 s after the leave, more than the 0.5 s needed, so the fade has to stop at 0.
  rt.Advance(0.3);
  EXPECT_EQ(rt.O("grm_pier_fishermanshouse_focus").Alpha(), 0);

  // A third argument names the pop-up outright. Otherwise it comes from the gate name: the part
  // after the underscore, or the whole name if there is none.
  Do([&] { Impl().GateMouseEnter("pier", "", "lighthouse"); });
  Do([&] { Impl().GateMouseEnter("pier"); });
  EXPECT_EQ(popup->shown.back(), "pop_pier");
  EXPECT_EQ(popup->shown[1], "pop_lighthouse");
}

TEST_F(GatesTest, InventoryPopupsSetTheirCursorFirst) {
  Do([&] { Cmn().ShowPopupInv("box", "CURSOR_HAND"); });
  EXPECT_EQ(popup->shown, std::vector<std::string>{"pop_box"});
  EXPECT_EQ(rt.input().Cursor(), *C().CursorId("CURSOR_HAND"));
  // Hiding also puts the default cursor back, so a caller that left it out would keep the hand.
  Do([&] { Cmn().HidePopupInv(); });
  EXPECT_EQ(rt.input().Cursor(), *C().CursorId("CURSOR_DEFAULT"));
  EXPECT_EQ(popup->hides, 1);
}

}  // namespace
}  // namespace services_test
