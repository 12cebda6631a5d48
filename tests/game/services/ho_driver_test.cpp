// The hidden-object scene driver: from the first find to the completion and the way out, stages,
// a scene's own ending, the replay on "secret", the rebuild after a level load and the floating
// names of finds.
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/ho_scene.h"
#include "tests/game/interface/interface_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

// The scene "ho_trunk": it counts its completions and stage calls, and may have its own ending.
class FakeTrunk : public game::GameModule, public game::ho_scene {
 public:
  // The driver needs both from the scene: the room to leave to after the completion, and the
  // elements to be marked done along with it.
  void Init() override {
    (*game().relations)["ho_trunk"]["exitroom"] = "rm_b";
    ho_hint_progress_names = {"use_a", "use_b"};
  }
  // All three hooks write to one list, so a test can check not only which of them ran but also
  // that the others did not.
  void HoComplete() override { calls.push_back("HoComplete"); }
  bool Stage(int k) override {
    calls.push_back("stage_" + std::to_string(k));
    return true;
  }
  // False by default, so the ordinary ending with the dialog runs. A test switches own_win on to
  // have win() called in its place.
  bool HasWin() const override { return own_win; }
  void win() override { calls.push_back("win"); }
  std::vector<std::string> calls;
  bool own_win = false;
};

class FakeDialogHo : public game::CustomWidget, public game::DialogHoApi {
 public:
  void Init(double) override {}
  // Keeps the name of the picture it was given and does not close by itself. A test has to call
  // DialogHo_Hide to go on past the dialog.
  void Show(const std::string& won) override { shown.push_back(won); }
  void MouseDown() override {}
  std::vector<std::string> shown;
};

class FakeResultWindow : public game::CustomWidget, public game::SecretroomApi {
 public:
  void Init(double) override {}
  // Counts the openings, so that a window shown twice would be noticed.
  void ShowAnim() override { ++shows; }
  int shows = 0;
};

class HoDriverTest : public ServicesFixture {
 protected:
  // The room and the progress names go into setup before InChapter, the fakes are loaded before
  // the scene is entered, and the sprites are created last, under the scene as their parent. The
  // assertion makes sure that the room change has really finished.
  void SetUp() override {
    ServicesFixture::SetUp();
    game::Register<FakeTrunk>(rt.modules(), "assets/levels/level1/ho_trunk/mod_trunk", "ho_trunk");
    rt.modules().Register<interface_test::FakeTaskPanel>("tests/fake/int_taskpanel", "int_taskpanel");
    rt.modules().Register<interface_test::FakeItemPanel>("tests/fake/int_itempanel", "int_itempanel");
    rt.modules().Register<FakeDialogHo>("tests/fake/int_dialog_ho", "int_dialog_ho");
    rt.modules().Register<FakeResultWindow>("tests/fake/int_dialog_secretroom", "int_dialog_secretroom");
    setup.rooms.push_back("ho_trunk");
    setup.progress = {"win_trunk", "use_a", "use_b"};
    InChapter();
    for (const char* p : {"tests/fake/int_taskpanel", "tests/fake/int_itempanel", "tests/fake/int_dialog_ho",
                          "tests/fake/int_dialog_secretroom"})
      rt.modules().Load(p);
    Do([&] { C().GotoRoom("ho_trunk"); });
    rt.Settle(3);
    ASSERT_EQ(game::GetCurrentRoom(rt), "ho_trunk");
    for (const char* o : {"obj_trunk_key1", "obj_trunk_key2", "obj_trunk_coin"}) rt.scene().Create(o, "ho_trunk");
  }
  FakeTrunk& Scene() { return *rt.modules().Get<FakeTrunk>("ho_trunk"); }
  game::interface_impl& Ui() { return *rt.modules().Get<game::interface_impl>("interface_impl"); }
  // The record's name is "win_" plus the short scene name. It holds start, done, found and,
  // depending on the scene, the stage, the unmark list and the items waiting for use.
  rt::Value& Rec() { return Std()["win_trunk"]; }
  // The scene opens with one task of two objects, as its PreOpen does.
  void OpenList() {
    // InitHo comes first because it creates the record's start and found entries, into which the
    // finds are written. The single task of two objects starts the panel's countdown at 2.
    Do([&] {
      Impl().InitHo("trunk");
      std::vector<game::TaskRecord> tasks;
      game::interface::TaskPanelTaskAdd(tasks, "key", 2, 0);
      Ui().TaskPanelShow(tasks);
    });
  }
};

TEST_F(HoDriverTest, FromTheFirstFindToTheWayOut) {
  std::vector<std::string> rewards;
  // A subscriber stands in for the reward. It fires on win_trunk, which lets the test tell the
  // moment the flag is set from the moment the reward is given.
  Do([&] { Cmn().AddSubscriber("win_trunk", [&] { rewards.push_back("reward"); }); });
  OpenList();
  EXPECT_EQ(Rec()["start"], 1);
  EXPECT_EQ(Rec()["found"], rt::Value::array());

  // The last argument turns on the floating name. Its text is built from the object's name:
  // obj_trunk_key1 gives txt_trunk_key1_name with the string tsk_trunk_key1.
  Do([&] { Cmn().HoTaskFind("obj_trunk_key1", "key", 1); });
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_takeobject_ho"));
  EXPECT_EQ(Rec()["found"], rt::Value::parse(R"([{"task":"key","object":"obj_trunk_key1"}])"));
  EXPECT_EQ(rt.O("txt_trunk_key1_name").StringId(), "tsk_trunk_key1");
  EXPECT_EQ(Impl().achiev.stopwatch, std::vector<double>{0}) << "the first find records an interval of 0";
  EXPECT_EQ(Ui().taskpanel_countdown, 1);

  rt.Advance(1.5);
  Do([&] { Cmn().HoTaskFind("obj_trunk_key2", "key"); });
  // The size is asserted first, since reading the second entry of a shorter vector would be
  // undefined. Each entry is the time since the previous find, so 1.5 seconds of waiting give 1.5.
  ASSERT_EQ(Impl().achiev.stopwatch.size(), 2u);
  EXPECT_NEAR(Impl().achiev.stopwatch[1], 1.5, 1e-6);
  EXPECT_FALSE(rt.scene().Exists("txt_trunk_key2_name")) << "no name mode, no name";
  EXPECT_EQ(Scene().calls, std::vector<std::string>{"HoComplete"});
  EXPECT_EQ(Rec()["done"], 1);

  // The panel reports its last landing.
  Do([&] { Impl().DialogHo_Show(); });
  EXPECT_TRUE(Cmn().IsEventDone("use_a") && Cmn().IsEventDone("use_b")) << "the scene's own use elements";
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_win_ho"));
  EXPECT_EQ(rt.modules().Get<FakeDialogHo>("int_dialog_ho")->shown, std::vector<std::string>{"spr_trunk_win"});
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  EXPECT_TRUE(rewards.empty()) << "the reward waits for the dialog to close";

  // Closing the dialog gives the reward and starts the way out, and the room itself changes only
  // after the transition has settled.
  Do([&] { Impl().DialogHo_Hide(); });
  EXPECT_EQ(rewards, std::vector<std::string>{"reward"});
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_b");
}

TEST_F(HoDriverTest, StagesStartTheNextListAndOnlyThePastLastOneCompletes) {
  OpenList();
  // The pair is the current stage and the number of stages. With 2 of 2 the last list is still to
  // be played, so Stage(2) is called and the scene stays open; 3 of 2 is past the end and
  // completes it.
  Rec()["stage"] = rt::Value::array({2, 2});
  Ui().taskpanel_countdown = 0;
  Do([&] { Impl().DialogHo_Show(); });
  EXPECT_EQ(Scene().calls, std::vector<std::string>{"stage_2"});
  EXPECT_EQ(Rec()["done"], 0);
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_win_ho"));

  Rec()["stage"] = rt::Value::array({3, 2});
  Do([&] { Impl().DialogHo_Show(); });
  EXPECT_EQ(Rec()["done"], 1);
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_win_ho"));
}

TEST_F(HoDriverTest, OwnEndingRunsInPlaceOfTheDialogAlsoWithFindsMissing) {
  OpenList();
  Scene().own_win = true;
  // Stage 1 of 2 would normally lead to another list, and two objects are still missing. A scene
  // with its own ending goes to win() in spite of both, and the record and use elements are still
  // marked done.
  Rec()["stage"] = rt::Value::array({1, 2});
  Ui().taskpanel_countdown = 2;  // the developer key finishes the list early
  Do([&] { Impl().DialogHo_Show(); });
  EXPECT_EQ(Scene().calls, std::vector<std::string>{"win"});
  EXPECT_TRUE(Cmn().IsEventDone("use_a") && Cmn().IsEventDone("use_b"));
  EXPECT_EQ(Rec()["done"], 1);
  EXPECT_TRUE(rt.modules().Get<FakeDialogHo>("int_dialog_ho")->shown.empty());
}

TEST_F(HoDriverTest, ReplayEndsWithTheResultWindowAndLeavesTheStoryAlone) {
  // The replay has its own branch of the progress with a fresh record. The branch is named both in
  // the saved state and in the service, and the two have to agree.
  State()["progress"]["secret"]["win_trunk"] = game::progress_element::Fresh();
  State()["currentprogress"] = "secret";
  Impl().SetCurrentProgress("secret");
  // A copy, not a reference. Otherwise the comparison at the end would hold the story against
  // itself and could not fail.
  const rt::Value story = Std();
  OpenList();
  Do([&] { Cmn().HoTaskFind("obj_trunk_key1", "key", 1); });
  EXPECT_TRUE(Impl().achiev.stopwatch.empty()) << "a replay is not timed";
  Do([&] { Impl().DialogHo_Show(); });
  const rt::Value& rec = State()["progress"]["secret"]["win_trunk"];
  EXPECT_EQ(rec["done"], 1);
  EXPECT_EQ(rt.modules().Get<FakeResultWindow>("int_dialog_secretroom")->shows, 1);
  EXPECT_TRUE(rt.modules().Get<FakeDialogHo>("int_dialog_ho")->shown.empty());
  EXPECT_EQ(Std(), story) << "no hint elements, no exit room in the story";
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_win_ho"));
}

TEST_F(HoDriverTest, ItemFindsWaitForTheirUseInAUseItemsScene) {
  // In such a scene a found item is only half the work. It waits in found_items_for_use and the
  // countdown stays at 2; its use moves it to found and brings the countdown to 1.
  Scene().use_ho_items = true;
  Do([&] { Impl().InitHo("trunk"); });
  rt.modules().Get<game::interface>("interface")->itempanel.countdown = 2;
  Do([&] { Cmn().HoItemFind("obj_trunk_coin", 1); });
  EXPECT_EQ(rt.modules().Get<game::interface>("interface")->itempanel.countdown, 2);
  EXPECT_EQ(Rec()["found_items_for_use"], rt::Value::parse(R"([{"item":"itm_trunk_coin","object":"obj_trunk_coin"}])"));
  EXPECT_EQ(Rec()["found"], rt::Value::array());

  Do([&] { Cmn().HoItemUse("coin"); });
  EXPECT_EQ(rt.modules().Get<game::interface>("interface")->itempanel.countdown, 1);
  EXPECT_EQ(Rec()["found_items_for_use"], rt::Value::array());
  // The entry is not simply moved: the object now has the name spr_trunk_coin, where the find had
  // stored obj_trunk_coin.
  EXPECT_EQ(Rec()["found"], rt::Value::parse(R"([{"item":"itm_trunk_coin","object":"spr_trunk_coin"}])"));
}

TEST_F(HoDriverTest, PlainItemFindCountsDown) {
  Do([&] { Impl().InitHo("trunk"); });
  // Taken by reference, so the value read after the find is the panel's live countdown.
  auto& countdown = rt.modules().Get<game::interface>("interface")->itempanel.countdown;
  countdown = 2;
  Do([&] { Cmn().HoItemFind("obj_trunk_coin"); });
  EXPECT_EQ(countdown, 1);
  EXPECT_EQ(Rec()["found"], rt::Value::parse(R"([{"item":"itm_trunk_coin","object":"obj_trunk_coin"}])"));
}

TEST_F(HoDriverTest, RebuildDeletesWhatWasFoundAndShadowsOnlyWhenAsked) {
  // Tells the rebuild that finds of the task "key" have a picture of their own, here
  // spr_trunk_key1_task_img, which has to go together with the object.
  Scene().tasks_img = {"key"};
  Scene().use_ho_items = true;
  for (const char* o : {"obj_trunk_key1_shadow", "spr_trunk_key1_task_img", "itm_trunk_coin", "obj_trunk_coin_shadow",
                        "obj_trunk_cup", "obj_trunk_cup_1", "obj_trunk_cup_2", "itm_trunk_cup", "obj_trunk_cup_shadow"})
    rt.scene().Create(o, "ho_trunk");
  // The cup is found but not yet used. Its last form starts hidden and its item without input, so
  // the rebuild must bring both back, not just delete the earlier forms.
  rt.O("obj_trunk_cup_2").SetAlpha(0);
  rt.O("itm_trunk_cup").SetInput(false);
  Rec()["found"] = rt::Value::parse(R"([{"task":"key","object":"obj_trunk_key1"},
                                        {"item":"itm_trunk_coin","object":"obj_trunk_coin"}])");
  Rec()["found_items_for_use"] = rt::Value::parse(R"([{"item":"itm_trunk_cup","object":"obj_trunk_cup"}])");

  Do([&] { Impl().ProcessHoStart("trunk", false); });
  for (const char* gone : {"obj_trunk_key1", "spr_trunk_key1_task_img", "itm_trunk_coin", "obj_trunk_coin",
                           "obj_trunk_cup", "obj_trunk_cup_1"})
    EXPECT_FALSE(rt.scene().Exists(gone)) << gone;
  for (const char* kept : {"obj_trunk_key1_shadow", "obj_trunk_coin_shadow", "obj_trunk_cup_shadow"})
    EXPECT_TRUE(rt.scene().Exists(kept)) << kept;
  EXPECT_EQ(rt.O("obj_trunk_cup_2").Alpha(), 1);
  EXPECT_TRUE(rt.O("itm_trunk_cup").Input());

  // Runs over a scene where the found objects are already gone, so the rebuild also has to cope
  // with missing objects. Only the shadows are left for it to delete.
  Do([&] { Impl().ProcessHoStart("trunk", true); });
  for (const char* gone : {"obj_trunk_key1_shadow", "obj_trunk_coin_shadow", "obj_trunk_cup_shadow"})
    EXPECT_FALSE(rt.scene().Exists(gone)) << gone;
}

TEST_F(HoDriverTest, FloatingNamesOfOneObjectTakeFreeSuffixesAndGoAway) {
  Do([&] { Impl().ShowFoundName("obj_trunk_key1", "tsk_a"); });
  // The second name starts half a second after the first. At 2.1 seconds the first is gone and the
  // second, 1.6 seconds old, is still there; at 2.6 it has gone as well.
  rt.Advance(0.5);
  Do([&] { Impl().ShowFoundName("obj_trunk_key1", "tsk_b"); });
  EXPECT_EQ(rt.O("txt_trunk_key1_name_2").StringId(), "tsk_b");
  EXPECT_EQ(rt.O("obj_trunk_key1_name_2").Parent(), rt::Scene::kTransporter);
  EXPECT_EQ(rt.O("obj_trunk_key1_name_2").Z(), 200);
  rt.Advance(1.6);
  EXPECT_FALSE(rt.scene().Exists("obj_trunk_key1_name"));
  EXPECT_TRUE(rt.scene().Exists("obj_trunk_key1_name_2"));
  rt.Advance(0.5);
  EXPECT_FALSE(rt.scene().Exists("obj_trunk_key1_name_2"));
}

TEST_F(HoDriverTest, MarkedTasksUnlockOnlyOnceMarked) {
  Do([&] { Impl().InitHo("trunk"); });
  EXPECT_FALSE(Cmn().IsUnmarkedTask("trunk", "key"));
  // Tried before the task is marked, so it must not create an entry. Marking sets unmark.key.done
  // to 0, and only then can the same call unlock the task.
  Do([&] { Cmn().UnmarkTask("trunk", "key"); });
  EXPECT_FALSE(Cmn().IsUnmarkedTask("trunk", "key")) << "a task never marked is not unlocked";
  Do([&] { Cmn().SetMarkedTask("trunk", "key"); });
  EXPECT_EQ(Rec()["unmark"]["key"]["done"], 0);
  // Drops the lines of the marking, so the one SetTaskMark line expected below belongs to the
  // unlocking.
  SkipLines();
  Do([&] { Cmn().UnmarkTask("trunk", "key"); });
  EXPECT_TRUE(Cmn().IsUnmarkedTask("trunk", "key"));
  EXPECT_EQ(TraceSince("fake int_taskpanel "), std::vector<std::string>{"SetTaskMark tsk_trunk_key 0"});
}

TEST_F(HoDriverTest, DriverIgnoresAnUnknownScene) {
  // There is no scene module named ho_nosuch. Both calls have to return without creating a record,
  // or the progress would gain a scene that does not exist.
  Do([&] { Impl().InitHo("nosuch"); });
  Do([&] { Cmn().SetMarkedTask("nosuch", "key"); });
  EXPECT_FALSE(Std().contains("win_nosuch"));
}

}  // namespace
}  // namespace services_test
