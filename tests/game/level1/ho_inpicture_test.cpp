// The picture scene: fragments dropped onto their places, the finds they allow, the tear into
// the second stage, reloads in either stage, the win and the replay.
#include <string>
#include <vector>

#include "game/interface/int_taskpanel.h"
#include "game/levels/level1/ho_inpicture/ho_inpicture.h"
#include "tests/game/level1/ho_fixture.h"

namespace level1_test {
namespace {

using Task = game::ho_inpicture::Task;

// Looks a task up by its id in the scene's own table, so the tests follow that table instead of
// repeating it. An id that is not there yields the first task, so pass ids exactly as the table
// spells them.
const Task& TaskNamed(const std::string& name) {
  for (const Task& t : game::ho_inpicture::Tasks())
    if (name == t.task) return t;
  return game::ho_inpicture::Tasks().front();
}

class PictureFixture : public HoFixture {
 protected:
  // Drags a task's fragment onto a target (its own by default).
  void Place(const std::string& task, const std::string& onto = "") {
    // Takes the real path of a drag: lift, drop, then half a second for what follows. The assert
    // guards the lift, because a fragment that cannot be lifted would make the drop meaningless. A
    // failed assert leaves this helper but not the calling test.
    const Task& t = TaskNamed(task);
    const std::string fragment = game::ho_inpicture::Fragment(t);
    const std::string target = onto.empty() ? game::ho_inpicture::Target(t) : onto;
    const rt::Outcome out = rt.input().DragStart(fragment);
    ASSERT_EQ(out.result, rt::Delivery::Delivered) << fragment << " " << out.receiver;
    rt.input().Drop(fragment, target);
    rt.Advance(0.5);
  }
  // The task's fragment must have been placed first, as its object takes no input before that. The
  // settle lets the flight end, so the next check sees the panel at rest.
  void FindTask(const std::string& task) {
    ASSERT_TRUE(Click(TaskNamed(task).findable)) << task;
    rt.Settle(3);
  }
  // Places the whole set before the first find. The last find moves the scene to its second stage,
  // so callers end up with the anchor as the one thing left.
  void PlaceAndFindAll() {
    for (const Task& t : game::ho_inpicture::Tasks()) Place(t.task);
    for (const Task& t : game::ho_inpicture::Tasks()) FindTask(t.task);
  }
  // The panel's rows as drawn: task id, objects left, mark.
  const std::vector<game::TaskRow>& Rows() {
    return rt.modules().Get<game::int_taskpanel>("int_taskpanel")->task_params;
  }
  // Adds up the marks of the rows. A mark stands for a fragment still to be placed, so the sum
  // falls with placements and not with finds.
  int Marked() {
    int n = 0;
    for (const auto& r : Rows()) n += r.marked;
    return n;
  }
  std::string BlackBar() { return rt.O("txt_int_blackbartext").StringId(); }
  // Returns a reference into the live record, so a later call sees what the scene has written
  // since. Story play uses the type "std", a replay uses "secret".
  rt::Value& Picture(const std::string& type = "std") { return Rec("win_inpicture", type); }
};

class PictureTest : public PictureFixture {
 protected:
  void SetUp() override {
    HoFixture::SetUp();
    StartChapter();
    TutorialsSeen();
    Go("rm_fishermanshouse");
  }
};

TEST_F(PictureTest, FirstOpeningMarksEveryRowAndNothingIsFindable) {
  Go("ho_inpicture");
  // Stage is a pair of current stage and number of stages. It goes from {1, 2} to {2, 2} at the
  // tear and to {3, 2} once the anchor is found, so a first number above the second means the
  // scene is won.
  EXPECT_EQ(Picture()["stage"], rt::Value::array({1, 2}));
  EXPECT_EQ(Picture()["start"], 1);
  ASSERT_EQ(Picture()["unmark"].size(), 12u);
  EXPECT_EQ(Picture()["unmark"]["archer"], (rt::Value{{"done", 0}}));
  EXPECT_EQ(Rows().size(), 12u);
  EXPECT_EQ(Marked(), 12);
  // The countdown is separate from the marks: it counts objects left to find. Both start at 12,
  // but a placement lowers just the marks.
  EXPECT_EQ(Gi().taskpanel_countdown, 12);
  for (const Task& t : game::ho_inpicture::Tasks()) EXPECT_FALSE(O(t.findable).Input()) << t.task;
  EXPECT_FALSE(O("spr_inpicture_anchor").Input());
  EXPECT_EQ(O("obj_inpicture_anchor").Alpha(), 0);
  // The scene's own steps lead the hint when nothing is findable, the mill first.
  auto* scene = rt.modules().Get<game::ho_inpicture>("ho_inpicture");
  EXPECT_EQ(scene->ho_hint_progress_names.front(), "use_homill");
  const game::hint_record& mill = C().Game_().hint["use_homill"];
  EXPECT_EQ(mill.inv_obj, "spr_inpicture_mill_drag");
  EXPECT_EQ(mill.use_place, "obj_inpicture_apply_mill");
  EXPECT_EQ(C().Game_().hint["use_hobow"].inv_obj, "spr_inpicture_bow_drag");
}

// Follows one placement through its effects: the step's record, the mark, the fragment and drop
// target removed, the painted part shown and the object opened to input.
TEST_F(PictureTest, AFragmentOnItsOwnPlaceMakesItsObjectFindable) {
  Go("ho_inpicture");
  Place("archer");
  EXPECT_EQ(Rec("use_hobow")["done"], 1);
  EXPECT_EQ(Picture()["unmark"]["archer"]["done"], 1);
  EXPECT_FALSE(Exists("spr_inpicture_bow_drag"));
  EXPECT_FALSE(Exists("obj_inpicture_apply_bow"));
  EXPECT_EQ(O("spr_inpicture_archer_2").Alpha(), 1);
  EXPECT_TRUE(O("spr_inpicture_archer").Input());
  EXPECT_FALSE(O(game::interface_impl::kTopLock).Input()) << "the blocker is off after the fade";
  EXPECT_EQ(Marked(), 11);
  EXPECT_EQ(Gi().taskpanel_countdown, 12) << "placing finds nothing";
}

TEST_F(PictureTest, AFragmentOnAnotherPlaceIsAWrongUse) {
  Go("ho_inpicture");
  Place("archer", "obj_inpicture_apply_mill");
  EXPECT_EQ(Rec("use_hobow")["done"], 0);
  EXPECT_EQ(Rec("use_homill")["done"], 0);
  // Back under the tray's parent, so the fragment is still there for another try.
  EXPECT_EQ(O("spr_inpicture_bow_drag").Parent(), "obj_inpicture_drag");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_wrong"));
  EXPECT_TRUE(Exists("obj_inpicture_apply_mill"));
  EXPECT_EQ(BlackBar(), "bbt_wrongapply");
  Click("obj_int_blackbartext_transpanent");
  rt.Settle(2);

  // A second fragment shows the states of the lift itself. While held it hangs under the flying
  // parent and is turned by 1.11; the wrong drop sets the angle back to 0.
  const rt::Outcome lift = rt.input().DragStart("spr_inpicture_scissors_drag");
  ASSERT_EQ(lift.result, rt::Delivery::Delivered) << lift.receiver;
  EXPECT_EQ(O("spr_inpicture_scissors_drag").Parent(), "obj_inpicture_drag_fly");
  EXPECT_NEAR(O("spr_inpicture_scissors_drag").Angle(), 1.11, 1e-9);
  rt.input().Drop("spr_inpicture_scissors_drag", "obj_inpicture_apply_number");
  EXPECT_EQ(O("spr_inpicture_scissors_drag").Angle(), 0);
  EXPECT_EQ(Rec("use_hoscissors")["done"], 0);
}

// A miss dropped anywhere (by the pointer, over the painting) puts the fragment back in its own
// slot of the tray, where it is lifted again and placed.
TEST_F(PictureTest, AMissedFragmentGoesBackToItsSlotAndCanBePlaced) {
  Go("ho_inpicture");
  const std::string bow = "spr_inpicture_bow_drag";
  // Measured before the lift, as the reference for where the fragment has to land afterwards.
  const rt::Rect slot = rt.scene().WorldRect(bow);
  ASSERT_EQ(rt.input().DragStart(bow).result, rt::Delivery::Delivered);
  // Releases at a point of the screen instead of naming a target, so the scene has to handle a
  // drop that hits none of the fragment's places.
  rt.input().MoveTo({300, 250});
  rt.input().ReleaseHere();
  rt.Settle(2);
  EXPECT_EQ(Rec("use_hobow")["done"], 0);
  EXPECT_EQ(O(bow).Parent(), "obj_inpicture_drag");
  const rt::Rect back = rt.scene().WorldRect(bow);
  EXPECT_EQ(back.x, slot.x);
  EXPECT_EQ(back.y, slot.y);
  Click("obj_int_blackbartext_transpanent");
  rt.Settle(2);
  // Tests the centre of the returned rectangle. Being drawn in the slot is not enough: the
  // fragment must also be the topmost object hit there, or the player could not lift it again.
  EXPECT_EQ(rt.scene().HitAbove({back.x + back.w / 2, back.y + back.h / 2}, ""), bow) << "it takes a click in the tray";
  Place("archer");
  EXPECT_EQ(Rec("use_hobow")["done"], 1);
}

TEST_F(PictureTest, TheTwelfthFindTearsThePaintingAndTheAnchorWins) {
  Go("ho_inpicture");
  for (const Task& t : game::ho_inpicture::Tasks()) Place(t.task);
  EXPECT_EQ(Gi().taskpanel_countdown, 12);
  for (const Task& t : game::ho_inpicture::Tasks()) {
    // Leaves out "number", which has to be the last task of the table. The loop then makes eleven
    // finds, and the press below is the twelfth.
    if (std::string(t.task) == "number") break;
    FindTask(t.task);
  }
  ASSERT_TRUE(Click("spr_inpicture_number"));
  // Checked before time moves on: the stage changes at the press itself, while the tear is heard
  // and the anchor appears later. A player who leaves during the flight thus already has stage two
  // on record.
  EXPECT_EQ(Picture()["stage"], rt::Value::array({2, 2}));
  EXPECT_EQ(Picture()["done"], 0);
  rt.Advance(1.2);  // the last flight
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level1/ho_inpicture/audio/aud_tearpicture"));
  EXPECT_FALSE(O("spr_inpicture_anchor").Input()) << "the anchor waits for its fade";
  rt.Settle(3);
  EXPECT_EQ(O("obj_inpicture_anchor").Alpha(), 1);
  EXPECT_TRUE(O("spr_inpicture_anchor").Input());
  // The twelve rows give way to a single one for the anchor, and the countdown starts again at 1.
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Gi().taskpanel_countdown, 1);

  ASSERT_TRUE(Click("spr_inpicture_anchor"));
  EXPECT_FALSE(Exists("spr_inpicture_anchor_sh"));
  // The stage and the two win records are written at the press. The record's own "done" is checked
  // after the settle, when the closing sequence has run.
  EXPECT_EQ(Picture()["stage"], rt::Value::array({3, 2}));
  EXPECT_EQ(State()["nohintho"]["win_inpicture"], 1);
  EXPECT_EQ(State()["playedhops"]["win_inpicture"], 1);
  rt.Settle(3);
  EXPECT_EQ(Picture()["done"], 1);
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_fishermanshouse");
  EXPECT_EQ(O("spr_inpicture_win").Parent(), "obj_int_dialog_ho");

  // The reward and the changes in the house are checked after the dialog closes: the anchor in the
  // inventory, the hole shown and the way into the scene gone.
  CloseCompletionDialog();
  EXPECT_TRUE(InInventory("inv_anchor"));
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_fishermanshouse");
  EXPECT_EQ(O("spr_fishermanshouse_ho_hole").Alpha(), 1);
  EXPECT_FALSE(Exists("gho_fishermanshouse_inpicture"));
  EXPECT_FALSE(Exists("spr_fishermanshouse_ho_anchor"));
  for (const Task& t : game::ho_inpicture::Tasks()) EXPECT_EQ(Rec(game::ho_inpicture::Element(t))["done"], 1) << t.task;
}

TEST_F(PictureTest, AReloadInStageOneReplaysPlacementsAndFinds) {
  Go("ho_inpicture");
  // Five placed and three of them found gives three kinds of task to restore: found (mill, storm,
  // birdcage), placed but not found (knight, archer), and untouched, such as the bat.
  for (const char* t : {"mill", "storm", "knight", "archer", "birdcage"}) Place(t);
  for (const char* t : {"mill", "storm", "birdcage"}) FindTask(t);
  Go("rm_fishermanshouse");
  ReloadChapter();
  Go("ho_inpicture");
  for (const char* gone : {"spr_inpicture_mill", "spr_inpicture_storm", "obj_inpicture_birdcage",
                           "spr_inpicture_mill_drag", "obj_inpicture_apply_archer", "spr_inpicture_bow_drag"})
    EXPECT_FALSE(Exists(gone)) << gone;
  for (const char* shown : {"spr_inpicture_mill_2", "spr_inpicture_knight_2", "spr_inpicture_archer_2"})
    EXPECT_EQ(O(shown).Alpha(), 1) << shown;
  EXPECT_TRUE(O("spr_inpicture_knight").Input());
  EXPECT_TRUE(O("spr_inpicture_archer").Input());
  EXPECT_FALSE(O("spr_inpicture_bat").Input());
  // Finds and placements are restored separately: 12 - 3 finds leaves 9 to find, and 12 - 5
  // placements leaves 7 marks.
  EXPECT_EQ(Gi().taskpanel_countdown, 9);
  EXPECT_EQ(Marked(), 7);
  int done_rows = 0;
  // A found task keeps its row with a count of 0, so the three finds show up as three finished
  // rows.
  for (const auto& r : Rows()) done_rows += r.count == 0 ? 1 : 0;
  EXPECT_EQ(done_rows, 3);
}

TEST_F(PictureTest, AReloadInStageTwoShowsTheAnchorAtOnce) {
  Go("ho_inpicture");
  PlaceAndFindAll();
  ASSERT_EQ(Picture()["stage"], rt::Value::array({2, 2}));
  Go("rm_fishermanshouse");
  ReloadChapter();
  Go("ho_inpicture");
  EXPECT_EQ(O("obj_inpicture_anchor").Alpha(), 1);
  EXPECT_TRUE(O("spr_inpicture_anchor").Input());
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0].name, "tsk_inpicture_anchor");
  // The restored scene goes straight to the result of the tear, without playing its sound a second
  // time.
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/level1/ho_inpicture/audio/aud_tearpicture"));
}

TEST_F(PictureTest, AnUnknownFindIsIgnored) {
  Go("ho_inpicture");
  auto* scene = rt.modules().Get<game::ho_inpicture>("ho_inpicture");
  // Calls the scene directly, since no press could produce these arguments: an object paired with
  // another task's id, and a fragment name that no task has.
  rt.Call([&] {
    scene->FindTask("spr_inpicture_mill", "anchor");
    scene->start_drag("teapot_drag");
  });
  EXPECT_EQ(Picture()["found"], rt::Value::array());
}

class PictureReplayTest : public PictureFixture {
 protected:
  void SetUp() override {
    HoFixture::SetUp();
    InMenu("win_inpicture");
  }
};

TEST_F(PictureReplayTest, EveryReplayStartsFromTheFullTray) {
  StartReplay("inpicture");
  EXPECT_EQ(Picture("secret")["stage"], rt::Value::array({1, 2}));
  EXPECT_EQ(Picture("secret")["unmark"]["mill"], (rt::Value{{"done", 0}, {"start", 0}}));
  EXPECT_TRUE(O("int_button_hint").Input());
  // Leaves the first run half played, with the mill placed and found and the bat merely placed.
  // The second start must undo both states.
  Place("mill");
  Place("bat");
  FindTask("mill");
  EXPECT_EQ(Rec("use_homill", "secret")["done"], 1);
  EndReplay();

  StartReplay("inpicture");
  EXPECT_EQ(Rec("use_homill", "secret")["done"], 0);
  EXPECT_EQ(Rec("use_hobat", "secret")["done"], 0);
  for (const Task& t : game::ho_inpicture::Tasks()) {
    EXPECT_EQ(O(game::ho_inpicture::Fragment(t)).Parent(), "obj_inpicture_drag") << t.task;
    EXPECT_TRUE(Exists(game::ho_inpicture::Target(t))) << t.task;
    EXPECT_FALSE(O(t.findable).Input()) << t.task;
    EXPECT_EQ(O(game::ho_inpicture::Part(t)).Alpha(), 0) << t.task;
  }
  EXPECT_EQ(Marked(), 12);

  // The story's progress just before the win, to compare with afterwards. The replay may change
  // its own "secret" record and nothing here.
  const rt::Value story = Std();
  PlaceAndFindAll();
  ASSERT_TRUE(Click("spr_inpicture_anchor"));
  rt.Settle(3);
  EXPECT_EQ(Picture("secret")["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(InInventory("inv_anchor"));
  EXPECT_EQ(Std(), story);
}

}  // namespace
}  // namespace level1_test
