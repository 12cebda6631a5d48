// The town model: tools found into the panel and used on the model, the parts they free placed,
// the win's blocked input and reward, resumes within a visit and after a level load, a damaged
// saved record, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level2/ho_townlayout/ho_townlayout.h"
#include "tests/game/level2/ho2_fixture.h"

namespace level2_test {
namespace {

using game::ho_townlayout;

// Plain tool names from which ho_townlayout builds its object names: "brush" stands for
// spr_townlayout_brush in the scene and itm_townlayout_brush on the panel. FindAll collects in
// this order, with the brush before the paint, since only the use of the brush depends on the
// paint, not the finding.
const std::vector<std::string> kTools = {"scissors", "brush", "lense", "compasses", "knife", "ship", "paint"};
// A use order the brush allows: the paint before it.
const std::vector<std::string> kUseOrder = {"paint", "brush", "scissors", "lense", "compasses", "knife", "ship"};
// The guard stays last: the win test places all but the last entry in a loop and then places the
// guard by name to look at the moment of winning.
const std::vector<std::string> kParts = {"arch", "grate", "tower", "wall", "window", "guard"};

// Drives the scene through clicks and drags, then reads the result from the saved records and the
// scene objects. The usual path is Find, which moves a tool to the panel, Use, which frees a part,
// and Place, which puts that part on the model.
class TownTest : public Ho2Fixture {
 protected:
  void SetUp() override {
    Ho2Fixture::SetUp();
    StartChapter();
    TutorialsSeen();
  }
  // The progress branch now being played, with "std" when the state names none. Town() goes
  // through it, so the same helper reads the replay's own record in TownReplayTest.
  std::string type() { return rt::Str(State()["currentprogress"], "std"); }
  // Returns a reference into the live state, so a test can also overwrite the record, as the
  // damaged record test does.
  rt::Value& Town() { return Rec("win_townlayout", type()); }
  // A failed ASSERT here ends only this helper; the calling test runs on, and the streamed tool
  // name tells which find failed.
  void Find(const std::string& tool) {
    ASSERT_TRUE(Click(ho_townlayout::SceneObject(tool))) << tool;
    rt.Settle(3);
  }
  // Asserts nothing, because a refused use is a valid outcome for some tests. With no target
  // given, the tool goes to its own place.
  rt::Outcome Use(const std::string& tool, const std::string& on = "") {
    rt::Outcome out = DragDrop(ho_townlayout::PanelItem(tool), on.empty() ? ho_townlayout::Place(tool) : on);
    rt.Settle(3);
    return out;
  }
  // The object that is dragged is not always named after its part: the wall is taken up as
  // spr_townlayout_wall_2, while the wall shown on the model is spr_townlayout_wall.
  static std::string Dragged(const std::string& part) {
    for (const auto& p : ho_townlayout::Parts())
      if (part == p.part) return p.dragged;
    return "";
  }
  // Pass settle as false to stop right after the drop, while input is still blocked; settling
  // would run past that state.
  void Place(const std::string& part, bool settle = true) {
    ASSERT_EQ(DragDrop(Dragged(part), ho_townlayout::Place(part)).result, rt::Delivery::Delivered) << part;
    if (settle) rt.Settle(2);
  }
  void FindAll() {
    for (const std::string& t : kTools) Find(t);
  }
  void UseAll() {
    for (const std::string& t : kUseOrder) Use(t);
  }
  // The number on the item panel counts tools not yet used, not tools not yet found: 7 after any
  // finds, 5 after two uses, 0 once all seven are used.
  int Countdown() { return rt.modules().Get<game::interface>("interface")->itempanel.countdown; }
};

TEST_F(TownTest, FirstOpeningListsTheSevenToolsToFind) {
  Go("ho_townlayout");
  EXPECT_EQ(Town()["start"], 1);
  EXPECT_EQ(Town()["found_items_for_use"], rt::Value::array());
  EXPECT_EQ(Countdown(), 7);
  for (const std::string& t : kTools) EXPECT_TRUE(O(ho_townlayout::SceneObject(t)).Input()) << t;
  EXPECT_EQ(C().GetPrevRoom(), "rm_library");
  EXPECT_TRUE(rt.sound().IsPlaying(ho_townlayout::kEnv));
  // The hint points at different kinds of object: a tool step names the item on the panel, a part
  // step the loose part in the scene.
  EXPECT_EQ(C().Game_().hint["use_lvl2hobrush"].inv_obj, "itm_townlayout_brush");
  EXPECT_EQ(C().Game_().hint["use_lvl2hotower"].inv_obj, "spr_townlayout_tower");
}

TEST_F(TownTest, AFoundToolStaysOnThePanelForUse) {
  Go("ho_townlayout");
  Find("brush");
  EXPECT_EQ(Countdown(), 7) << "a find lowers no count";
  // An entry pairs the panel item with its scene object. The list holds tools found but not used;
  // a use moves the pair to "found".
  EXPECT_EQ(Town()["found_items_for_use"],
            rt::Value::parse(R"([{"item":"itm_townlayout_brush","object":"spr_townlayout_brush"}])"));
  for (const char* gone : {"spr_townlayout_brush", "spr_townlayout_brush_shadow", "spr_townlayout_brush_1"})
    EXPECT_FALSE(Exists(gone)) << gone;
  // The three pictures above go with the find, while the one ending in _2 is shown in their place.
  EXPECT_EQ(O("spr_townlayout_brush_2").Alpha(), 1);
  EXPECT_TRUE(O("itm_townlayout_brush").Input());
}

TEST_F(TownTest, TheBrushWaitsForThePaint) {
  Go("ho_townlayout");
  Find("brush");
  Find("paint");
  // Both tools are on the panel, so the refusal comes from the order of use and not from a missing
  // find.
  Use("brush");
  EXPECT_EQ(O("txt_int_blackbartext").StringId(), "bbt_wrongapply");
  EXPECT_EQ(Rec("use_lvl2hobrush")["done"], 0);
  EXPECT_TRUE(Exists("itm_townlayout_brush"));
  EXPECT_TRUE(O("itm_townlayout_brush").Input()) << "still draggable";
  rt.Settle(1);
  Use("paint");
  EXPECT_EQ(Rec("use_lvl2hopaint")["done"], 1);
  // The paint alone leaves the uncoloured tower hidden; the brush brings it out and makes it
  // draggable.
  EXPECT_EQ(O("spr_townlayout_tower_uncolor").Alpha(), 0);
  Use("brush");
  EXPECT_EQ(Rec("use_lvl2hobrush")["done"], 1);
  EXPECT_EQ(O("spr_townlayout_tower_uncolor").Alpha(), 1);
  EXPECT_TRUE(O("spr_townlayout_tower_uncolor").Input());
  // Seven less the paint and the brush gives 5, so the refused first try with the brush was not
  // counted.
  EXPECT_EQ(Countdown(), 5);
}

TEST_F(TownTest, AToolUseBlocksInputUntilItsAnimationEnds) {
  Go("ho_townlayout");
  Find("lense");
  Find("knife");
  // Drags directly instead of calling Use, which would settle past the blocked state checked next.
  DragDrop("itm_townlayout_lense", "obj_townlayout_use_lense");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Rec("use_lvl2holense")["done"], 1);
  EXPECT_FALSE(Exists("itm_townlayout_lense")) << "gone from the panel";
  // The record and the list change at the drop, ahead of the animation; only the scene's own step
  // waits for its end.
  EXPECT_EQ(Town()["found"], rt::Value::parse(R"([{"item":"itm_townlayout_lense","object":"spr_townlayout_lense"}])"));
  EXPECT_TRUE(Exists("obj_townlayout_use_lense")) << "the step waits for the animation";
  rt.Advance(0.7);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_townlayout_use_lense"));
  // The angle is a computed fraction, so it is compared within a tolerance.
  EXPECT_NEAR(O("spr_townlayout_oculars").Angle(), -0.989999, 1e-9);
  EXPECT_TRUE(O("spr_townlayout_window_2").Input());
  EXPECT_TRUE(O("itm_townlayout_knife").Input()) << "the other tool is draggable again";
}

TEST_F(TownTest, APartOffItsPlaceGoesBackHome) {
  Go("ho_townlayout");
  Find("knife");
  Use("knife");
  // Taken before the drag, because the part changes its parent on the way. A correct return needs
  // both the old parent and the old position in it.
  const rt::Vec2 home = O("spr_townlayout_wall_2").Pos();
  rt.input().DragStart("spr_townlayout_wall_2");
  // While dragged, the part hangs under the transporter layer and its shadow is hidden; the checks
  // after the drop expect both to be undone.
  EXPECT_EQ(O("spr_townlayout_wall_2").Parent(), "transporter_layer");
  EXPECT_EQ(O("spr_townlayout_wall_2_shadow").Alpha(), 0);
  // The scene's background is a real object but not the wall's place, so this is a wrong use and
  // not a drop on nothing.
  rt.input().Drop("spr_townlayout_wall_2", "spr_townlayout_back");
  EXPECT_EQ(O("txt_int_blackbartext").StringId(), "bbt_wrongapply");
  EXPECT_EQ(O("spr_townlayout_wall_2").Parent(), "obj_townlayout_envelope");
  EXPECT_EQ(O("spr_townlayout_wall_2").Pos().x, home.x);
  EXPECT_EQ(O("spr_townlayout_wall_2").Pos().y, home.y);
  EXPECT_EQ(O("spr_townlayout_wall_2_shadow").Alpha(), 1);
  EXPECT_EQ(Rec("use_lvl2howall")["done"], 0);
  rt.Settle(1);
  Place("wall", false);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Rec("use_lvl2howall")["done"], 1);
  EXPECT_FALSE(Exists("spr_townlayout_wall_2"));
  EXPECT_EQ(O("spr_townlayout_wall").Alpha(), 1);
  rt.Advance(0.25);
  EXPECT_FALSE(Locked()) << "a placement blocks for 0.2 s";
}

TEST_F(TownTest, TheSixthPartWinsAndTheMoonComesAfterTheDialog) {
  Go("ho_townlayout");
  FindAll();
  UseAll();
  EXPECT_EQ(Town()["done"], 0) << "an empty panel wins nothing";
  // With six parts k runs from 0 to 4, arch to window, which leaves the guard as the winning one.
  for (size_t k = 0; k + 1 < kParts.size(); ++k) Place(kParts[k]);
  EXPECT_EQ(Town()["done"], 0);
  Place("guard", false);
  EXPECT_EQ(Town()["done"], 1);
  // The saved room is already the library at the winning drop, although the dialog is still to
  // come.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_library");
  EXPECT_EQ(State()["nohintho"]["win_townlayout"], 1);
  EXPECT_EQ(State()["playedhops"]["win_townlayout"], 1);
  EXPECT_EQ(O("spr_townlayout_guard").Pos().x, 424) << "the last part's step runs at once";
  rt.Advance(0.5);
  EXPECT_TRUE(Locked()) << "blocked until the moon has moved";
  rt.Settle(3);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O("spr_townlayout_win").Parent(), "obj_int_dialog_ho");
  // The library's way into the scene is still there while the dialog is open; closing the dialog
  // removes it and gives the moon.
  EXPECT_TRUE(Exists("gho_library_townlayout"));
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_moon"));
  EXPECT_EQ(O("inv_agonysymbol_star_light").Alpha(), 1);
  EXPECT_FALSE(Exists("gho_library_townlayout"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_library");
}

TEST_F(TownTest, CollectedToolsComeBackOnThePanelWithinAVisitAndAfterALoad) {
  Go("ho_townlayout");
  Find("scissors");
  Find("ship");
  // Leaves one tool in each state: the scissors used, the ship found but not used, the other five
  // still in the scene.
  Use("scissors");
  Go("rm_library");
  Go("ho_townlayout");
  EXPECT_TRUE(O("itm_townlayout_ship").Input());
  EXPECT_FALSE(Exists("itm_townlayout_scissors"));
  EXPECT_FALSE(Exists("spr_townlayout_ship"));
  // Only the scissors were used, so 7 less 1; the ship still counts although it was found.
  EXPECT_EQ(Countdown(), 6);
  Go("rm_library");
  // The first return found the level still loaded. From here the scene has to be rebuilt from the
  // saved lists alone.
  ReloadChapter();
  Go("ho_townlayout");
  EXPECT_FALSE(Exists("spr_townlayout_ship")) << "collected: gone from the scene";
  EXPECT_FALSE(Exists("spr_townlayout_ship_1"));
  EXPECT_EQ(O("spr_townlayout_ship_2").Alpha(), 1);
  EXPECT_TRUE(O("itm_townlayout_ship").Input()) << "and draggable on the panel";
  for (const char* gone : {"itm_townlayout_scissors", "spr_townlayout_scissors", "spr_townlayout_scissors_shadow",
                           "obj_townlayout_use_scissors", "anm_townlayout_use_scissors"})
    EXPECT_FALSE(Exists(gone)) << "used, and its step replayed: " << gone;
  EXPECT_EQ(O("spr_townlayout_arch_paper").Alpha(), 1);
  // A tool that was never found must still be there to click after the load.
  EXPECT_TRUE(O("spr_townlayout_lense").Input());
  Use("ship");
  EXPECT_EQ(Rec("use_lvl2hoship")["done"], 1);
}

TEST_F(TownTest, ALoadedLevelReplaysTheStepsWhicheverComesFirst) {
  Go("ho_townlayout");
  FindAll();
  UseAll();
  // Two of the six parts are placed before the load, so the replay has to run all seven tool steps
  // and these two part steps, in whatever order it takes them.
  Place("tower");
  Place("guard");
  Go("rm_library");
  ReloadChapter();
  Go("ho_townlayout");
  EXPECT_FALSE(Exists("spr_townlayout_tower_uncolor"));
  // A placed tower belongs to the scene itself; before that it is a child of the uncoloured tower,
  // which is gone here.
  EXPECT_EQ(O("spr_townlayout_tower").Parent(), "ho_townlayout");
  EXPECT_FALSE(O("spr_townlayout_guard").Input()) << "a placed guard is not taken up again";
  EXPECT_EQ(O("spr_townlayout_guard").Pos().x, 424);
  EXPECT_EQ(O("spr_townlayout_color").Alpha(), 1);
  EXPECT_TRUE(O("spr_townlayout_window_2").Input());
  EXPECT_EQ(Countdown(), 0);
  // These four and the two placed before the load make six, so the win counts replayed parts as
  // well as fresh ones.
  for (const char* p : {"arch", "grate", "wall", "window"}) Place(p);
  rt.Settle(3);
  EXPECT_EQ(Town()["done"], 1);
}

TEST_F(TownTest, APaintStepReplayedAfterTheBrushKeepsTheTowerShown) {
  Go("ho_townlayout");
  Find("paint");
  Find("brush");
  Use("paint");
  Use("brush");
  // The paint's step once more, as a replay in the other order runs it.
  rt.Call([&] { Cmn().CallEventHandler("use_lvl2hopaint", std::string("ho_townlayout")); });
  // The paint's step hides the uncoloured tower when it runs first, as another test shows; run
  // after the brush it must leave the tower visible and draggable.
  EXPECT_EQ(O("spr_townlayout_tower_uncolor").Alpha(), 1);
  EXPECT_TRUE(O("spr_townlayout_tower_uncolor").Input());
}

// Saved lists that name foreign objects, twice the same tool or a use not done are traced, and
// the scene starts over with its steps not done.
TEST_F(TownTest, ADamagedSavedRecordStartsTheSceneOver) {
  // In turn: a known tool paired with a foreign object, a tool the scene does not have, the ship
  // listed twice, a knife listed as used while its step is not done, and a string where a list
  // belongs.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"found", R"([{"item":"itm_townlayout_brush","object":"ho_townlayout"}])"},
      {"found_items_for_use", R"([{"item":"itm_townlayout_flute","object":"spr_townlayout_flute"}])"},
      {"found_items_for_use",
       R"([{"item":"itm_townlayout_ship","object":"spr_townlayout_ship"},{"item":"itm_townlayout_ship","object":"spr_townlayout_ship"}])"},
      {"found", R"([{"item":"itm_townlayout_knife","object":"spr_townlayout_knife"}])"},
      {"found", R"("all")"},
  };
  Go("ho_townlayout");
  Find("paint");
  Use("paint");
  Go("rm_library");
  for (const auto& [key, list] : cases) {
    SCOPED_TRACE(list);
    // Cleared each round, or the message of an earlier case would satisfy the check for this one.
    rt.trace().Clear();
    // The last round reset the record, so a matching one with the paint used is written first.
    // Then one key is replaced; where that key is "found", the paint's entry goes with it.
    Town()["start"] = 1;
    Rec("use_lvl2hopaint")["done"] = 1;
    Town()["found"] = rt::Value::parse(R"([{"item":"itm_townlayout_paint","object":"spr_townlayout_paint"}])");
    Town()["found_items_for_use"] = rt::Value::array();
    Town()[key] = rt::Value::parse(list);
    ReloadChapter();
    EXPECT_TRUE(Traced("win_townlayout do not agree"));
    // The paint's step was marked done and is set back too, so the scene and its steps start over
    // together.
    EXPECT_EQ(Rec("use_lvl2hopaint")["done"], 0);
    Go("ho_townlayout");
    EXPECT_TRUE(Exists("ho_townlayout"));
    EXPECT_TRUE(Exists("obj_townlayout_use_paint")) << "the step is not replayed";
    for (const std::string& t : kTools) EXPECT_TRUE(O(ho_townlayout::SceneObject(t)).Input()) << t;
    EXPECT_EQ(Countdown(), 7);
    // Leaves the scene so that the next round reloads from the library as well.
    Go("rm_library");
  }
}

// Runs the same scene from the menu's replay, with the helpers of TownTest.
class TownReplayTest : public TownTest {
 protected:
  // Calls the set-up of Ho2Fixture and skips that of TownTest, which would start the chapter
  // instead of staying in the menu.
  void SetUp() override {
    Ho2Fixture::SetUp();
    InMenu("win_townlayout");
  }
};

TEST_F(TownReplayTest, ASecondReplayStartsFromTheWholeModel) {
  StartReplay("townlayout");
  EXPECT_EQ(Town()["start"], 1);
  EXPECT_TRUE(O("int_button_hint").Input());
  FindAll();
  UseAll();
  // Only two of six parts are placed, so the first replay ends unfinished, and the second must
  // undo finds, uses and placements alike.
  Place("arch");
  Place("tower");
  EndReplay();
  EXPECT_EQ(State()["currentprogress"], "std");
  StartReplay("townlayout");
  for (const std::string& t : kTools) {
    EXPECT_TRUE(O(ho_townlayout::SceneObject(t)).Input()) << t;
    EXPECT_TRUE(Exists("spr_townlayout_" + t + "_1")) << t;
    EXPECT_EQ(O("spr_townlayout_" + t + "_2").Alpha(), 0) << t;
  }
  for (const char* back : {"obj_townlayout_use_paint", "anm_townlayout_use_scissors", "spr_townlayout_arch_2",
                           "spr_townlayout_tower_uncolor", "spr_townlayout_scissors_shadow"})
    EXPECT_TRUE(Exists(back)) << back;
  // The tower is back under the uncoloured one, where the brush's step needs it; placing it had
  // moved it out.
  EXPECT_EQ(O("spr_townlayout_tower").Parent(), "spr_townlayout_tower_uncolor");
  EXPECT_EQ(O("spr_townlayout_arch").Alpha(), 0);
  // Names the "secret" branch outright, since this is where a replay keeps the records of its
  // steps.
  EXPECT_EQ(Rec("use_lvl2hopaint", "secret")["done"], 0);
  EXPECT_EQ(Countdown(), 7);
  FindAll();
  UseAll();
  for (const std::string& p : kParts) Place(p);
  rt.Settle(3);
  EXPECT_EQ(Town()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible()) << "the result window";
  EXPECT_FALSE(O("grm_townlayout_library").Input());
  // The win in the chapter sets this entry to 1; a win in the replay must leave it out.
  EXPECT_FALSE(State()["nohintho"].contains("win_townlayout"));
}

// A profile made or chosen after the main menu opened has no replay records of the steps yet.
TEST_F(TownReplayTest, AReplayMakesTheRecordsOfItsSteps) {
  // Removes the records of the tool steps only; the scene's own record stays. The knife's use
  // below has to create its record again.
  for (const auto& t : ho_townlayout::Tools()) State()["progress"]["secret"].erase(t.element);
  StartReplay("townlayout");
  Find("knife");
  Use("knife");
  EXPECT_EQ(Rec("use_lvl2hoknife", "secret")["done"], 1);
  EXPECT_TRUE(O("spr_townlayout_wall_2").Input()) << "the step has run";
}

}  // namespace
}  // namespace level2_test
