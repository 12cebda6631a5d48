// The dark scene at the spring: the light that follows the pointer and ends with the scene, the
// objects that uncover the shards, shards taken in stage 1 or counted in stage 2, the assembled
// shards, the reward at the source of life, resumes after a level load, damaged saved records,
// and the replay from the extras room.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/levels/level3/ho_introubledwater/ho_introubledwater.h"
#include "tests/game/level3/ho3_fixture.h"

namespace level3_test {
namespace {

using game::ho_introubledwater;
using W = ho_introubledwater;

// Tasks are numbered from 1 in the tests and stored from 0 in the table, so task 1 is entry 0.
std::string TaskName(int k) { return W::Tasks()[static_cast<size_t>(k - 1)].name; }

// Drives ho_introubledwater inside the story chapter. Its save record holds more than the fight's:
// beside stage and finds it keeps a state for each of the twelve shards, and the helpers below
// unpack it.
class WaterTest : public Ho3Fixture {
 protected:
  void SetUp() override {
    Ho3Fixture::SetUp();
    StartChapter();
  }
  std::string type() { return rt::Str(State()["currentprogress"], "std"); }
  // Goes through type(), so that a replay, whose progress is called "secret", is read from its own
  // record and not from the story's.
  rt::Value& Water() { return Rec("win_introubledwater", type()); }
  int Stage() { return static_cast<int>(rt::Num(Water()["stage"][0])); }
  // The number of shards that stage 2 has to count: twelve less those taken during stage 1. Shards
  // taken in stage 2 do not lower it, so it is not the count on the panel.
  int Left() { return static_cast<int>(rt::Num(Water()["state"][0])); }
  // 0 is a hidden shard, 1 an uncovered one, 2 one taken in stage 1 and 3 one counted in stage 2.
  // Shards are numbered from 1, the saved list from 0.
  int ShardState(int i) { return static_cast<int>(rt::Num(Water()["state"][1][static_cast<size_t>(i - 1)])); }
  ho_introubledwater& Scene() { return *rt.modules().Get<ho_introubledwater>("ho_introubledwater"); }
  int Countdown() { return Gi().taskpanel_countdown; }
  // The object that uncovers shard i, as the scene data says.
  std::string Uncovering(int i) {
    for (const W::Task& t : W::Tasks())
      if (rt::ReadInt(O(W::Object(t.name)).Data("shard")) == i) return W::Object(t.name);
    return "";
  }
  // Waits for the object's flight to its row. Afterwards the object no longer exists, so a test
  // that needs its shard number has to read it before this call.
  void FindObject(int k) {
    ASSERT_TRUE(Click(W::Object(TaskName(k)))) << k;
    rt.Settle(2);
  }
  void TakeShard(int i) {
    ASSERT_TRUE(Click(W::Shard(i))) << i;
    rt.Settle(2);
  }
  // The further wait is for the change to stage 2, which begins once the twelfth object has
  // reached its row.
  void FindAllObjects() {
    for (int k = 1; k <= 12; ++k) FindObject(k);
    rt.Settle(4);
  }
  // A saved record: the shards' states, the stage, and the finds that agree with them.
  void SaveAt(int stage, const std::vector<int>& states, bool assembled = false) {
    // Builds the finds from the states, because the load rejects a record whose parts disagree.
    // Both callers pass twelve non-zero states, so all twelve object finds are written, whichever
    // shard an object uncovers.
    rt::Value found = rt::Value::array();
    int early = 0;
    for (int k = 1; k <= 12; ++k)
      if (states[static_cast<size_t>(k - 1)] != 0)
        found.push_back(rt::Value::object({{"task", TaskName(k)}, {"object", W::Object(TaskName(k))}}));
    for (int i = 1; i <= 12; ++i) {
      // A shard of state 3 has a find of its own under the task "shards". One of state 2 has none;
      // it shows up in the lowered count instead.
      if (states[static_cast<size_t>(i - 1)] == 3)
        found.push_back(rt::Value::object({{"task", "shards"}, {"object", W::ShardFly(i)}}));
      early += states[static_cast<size_t>(i - 1)] == 2 ? 1 : 0;
    }
    // Stands for the press on the assembled shards, the find that ends stage 2 when every shard
    // was already taken in stage 1.
    if (assembled) found.push_back(rt::Value::object({{"task", "shards"}, {"object", W::kShardsGet}}));
    rt::Value st = rt::Value::array();
    for (int s : states) st.push_back(s);
    rt::Value& r = Rec("win_introubledwater");
    r["start"] = 1;
    r["stage"] = rt::Value::array({stage, 2});
    // The saved count has to match the states. With five shards of state 2 it is 12 - 5 = 7,
    // whatever number of state 3 there is.
    r["state"] = rt::Value::array({12 - early, st});
    r["found"] = found;
    ReloadChapter();
  }
  int TraceLines() { return static_cast<int>(rt.trace().Lines().size()); }
};

// Checks the scene's data, not its behaviour. A number used twice would leave another shard
// without an object to uncover it, and that shard could not be reached in play.
TEST_F(WaterTest, TheSceneDataUncoversEveryShardByExactlyOneObject) {
  Go("ho_introubledwater");
  std::set<int> shards;
  for (const W::Task& t : W::Tasks()) {
    // The range 1 to 12 is part of the read, so a missing or outlying number stops the test here,
    // before it could be used as a shard.
    const auto i = rt::ReadInt(O(W::Object(t.name)).Data("shard"), 1, 12);
    ASSERT_TRUE(i) << t.name;
    EXPECT_TRUE(shards.insert(*i).second) << t.name << " uncovers a shard another object uncovers";
    EXPECT_EQ(rt::Str(O(W::Object(t.name)).Data("task")), t.name);
  }
  EXPECT_EQ(shards.size(), 12u);
}

TEST_F(WaterTest, FirstOpeningListsTwelveObjectsInTheDark) {
  // The fractions are chosen to tell cutting from rounding: 300.7 has to become 300, not 301. The
  // pointer is set before entering, so the light must be in place from the start without any
  // movement.
  rt.input().SetPointer({300.7, 200.2});
  Go("ho_introubledwater");
  EXPECT_EQ(Water()["stage"], rt::Value::parse("[1,2]"));
  EXPECT_EQ(Water()["state"], rt::Value::parse("[12,[0,0,0,0,0,0,0,0,0,0,0,0]]"));
  EXPECT_EQ(Countdown(), 12);
  for (const W::Task& t : W::Tasks()) EXPECT_FALSE(Exists(W::Shadow(t.name))) << "no shadow in the story: " << t.name;
  for (int i = 1; i <= 12; ++i) {
    const W::ShardPos& p = W::ShardsPos()[static_cast<size_t>(i - 1)];
    // Every shard lies at its scattered place from the beginning but takes no press, since its
    // object has not been found yet.
    EXPECT_FALSE(O(W::Shard(i)).Input()) << i;
    EXPECT_EQ(O(W::Shard(i)).Pos(), p.scattered) << i;
    EXPECT_TRUE(Exists(W::ShardShadow(i))) << i;
  }
  EXPECT_FALSE(O(W::kShardsGet).Input());
  EXPECT_EQ(O(W::kDark).Pos(), (rt::Vec2{300, 200})) << "on whole pixels";
  EXPECT_EQ(O(W::kLight).Pos(), (rt::Vec2{300, 200}));
  EXPECT_EQ(C().GetPrevRoom(), "rm_sourceoflife");
  EXPECT_TRUE(rt.sound().IsPlaying(W::kEnv));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_ho_mus"));
  EXPECT_EQ(C().Game_().hint["win_introubledwater"].zz_gate, "gho_sourceoflife_introubledwater");
  EXPECT_EQ((*C().Game_().relations)["ho_introubledwater"]["exitroom"], "rm_sourceoflife");
}

// The light is moved by a timer that runs while the scene is shown. The test follows that loop
// through its whole life: running, held, ended by leaving and started again.
TEST_F(WaterTest, TheLightFollowsThePointerOnlyWhileTheSceneIsShownAndTracesNothing) {
  Go("ho_introubledwater");
  EXPECT_TRUE(Scene().Following());
  rt.input().SetPointer({640.9, 100.5});
  rt.Advance(0.02);
  EXPECT_EQ(O(W::kLight).Pos(), (rt::Vec2{640, 100}));
  EXPECT_EQ(O(W::kDark).Pos(), (rt::Vec2{640, 100}));
  // One second holds many ticks. If each wrote a line, the trace would soon be full of them, so
  // the number of lines must not change at all.
  const int lines = TraceLines();
  rt.Advance(1);
  EXPECT_EQ(TraceLines(), lines) << "a tick writes no trace line";
  // Holding the light down stops the panning of the zoomed view until it is released.
  rt.bus().Record(true);
  // Pressing the light sends a message that stops panning, and the release sends the one that
  // allows it again. Exactly two are expected, in this order.
  ASSERT_EQ(rt.input().Press(W::kLight).result, rt::Delivery::Delivered);
  rt.input().Release(W::kLight);
  std::vector<rt::Value> moves;
  for (const auto& [name, params] : rt.bus().Sent())
    if (name == rt::msg::kMove) moves.push_back(params);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0]["move"], false);
  EXPECT_EQ(moves[1]["move"], true);
  // Leaving ends the loop, and a light held while leaving lets the view pan again.
  rt.input().Press(W::kLight);
  Go("rm_sourceoflife");
  EXPECT_FALSE(Scene().Following());
  EXPECT_FALSE(O(W::kDarkTimer).Running());
  rt::Value last_move;
  // Keeps the last of all recorded moves, because the earlier ones from the press and release are
  // still in the list.
  for (const auto& [name, params] : rt.bus().Sent())
    if (name == rt::msg::kMove) last_move = params;
  EXPECT_EQ(last_move["move"], true);
  rt.input().SetPointer({100, 100});
  rt.Advance(1);
  EXPECT_EQ(O(W::kLight).Pos(), (rt::Vec2{640, 100})) << "nothing follows past the scene";
  // Coming back starts one loop again.
  Go("ho_introubledwater");
  // The light goes straight to the pointer's present place, 100 and 100, which it ignored while
  // the scene was closed.
  EXPECT_TRUE(O(W::kDarkTimer).Running());
  EXPECT_EQ(O(W::kLight).Pos(), (rt::Vec2{100, 100}));
}

TEST_F(WaterTest, AnObjectFoundUncoversItsShardAndAShardTakenInStage1IsOnlyPlaced) {
  Go("ho_introubledwater");
  // Read before the find, while the clock still exists. The clock is task 1, which is why
  // FindObject(1) below uncovers this shard.
  const int shard = static_cast<int>(rt::Num(O(W::Object("clock")).Data("shard")));
  FindObject(1);
  EXPECT_EQ(Countdown(), 11);
  EXPECT_EQ(ShardState(shard), 1);
  EXPECT_TRUE(O(W::Shard(shard)).Input());
  EXPECT_EQ(Water()["found"][0], rt::Value::parse(R"({"task":"clock","object":"spr_introubledwater_clock"})"));
  // The shard glides to its place turning as it goes, and the panel does not change.
  const W::ShardPos& p = W::ShardsPos()[static_cast<size_t>(shard - 1)];
  // In stage 1 a shard is put in place at once and marked 2. It lowers the saved count from 12 to
  // 11, while the panel's 11 comes from the found clock and stays as it is.
  ASSERT_TRUE(Click(W::Shard(shard)));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/level3/ho_introubledwater/audio/aud_shatter"));
  EXPECT_FALSE(Exists(W::ShardShadow(shard)));
  EXPECT_FALSE(O(W::Shard(shard)).Input());
  EXPECT_EQ(ShardState(shard), 2);
  EXPECT_EQ(Left(), 11);
  EXPECT_EQ(Countdown(), 11);
  const double t = W::TravelTime(shard);
  // At half the time the shard must be half-way in both place and angle, so the two run evenly and
  // together.
  rt.Advance(t / 2);
  EXPECT_NEAR(O(W::Shard(shard)).X(), (p.scattered.x + p.assembled.x) / 2, 1);
  EXPECT_NEAR(O(W::Shard(shard)).Angle(), p.angle / 2, 0.01);
  // The small extra step carries the time past the end of the glide; the shard then has to stand
  // on its exact place and not merely near it.
  rt.Advance(t / 2 + 0.01);
  EXPECT_EQ(O(W::Shard(shard)).Pos(), p.assembled);
  EXPECT_NEAR(O(W::Shard(shard)).Angle(), p.angle, 1e-9);
  // Taken once: a second press takes nothing.
  rt.Call([&] { Scene().ItemFound("shard", shard); });
  EXPECT_EQ(Left(), 11);
  // A hidden shard is not taken.
  rt.Call([&] { Scene().ItemFound("shard", static_cast<int>(rt::Num(O(W::Object("jar")).Data("shard")))); });
  EXPECT_EQ(Left(), 11);
}

TEST_F(WaterTest, LeavingWhileAShardGlidesFindsItInPlaceAndTheOthersTakingInput) {
  Go("ho_introubledwater");
  // (A found object is gone once it has flown into its row: its shard is read before.)
  const int gliding = static_cast<int>(rt::Num(O(W::Object(TaskName(1))).Data("shard")));
  const int lying = static_cast<int>(rt::Num(O(W::Object(TaskName(2))).Data("shard")));
  FindObject(1);
  FindObject(2);
  // The room change is asked for right after the press, so the glide is cut off. The state was
  // already saved as 2, and the next entry has to place the shard by that state.
  ASSERT_TRUE(Click(W::Shard(gliding)));
  rt.Call([&] { Cmn().GotoRoom("rm_sourceoflife"); });
  rt.Settle(3);
  Go("ho_introubledwater");
  const W::ShardPos& p = W::ShardsPos()[static_cast<size_t>(gliding - 1)];
  EXPECT_EQ(O(W::Shard(gliding)).Pos(), p.assembled);
  EXPECT_NEAR(O(W::Shard(gliding)).Angle(), p.angle, 1e-9);
  EXPECT_FALSE(O(W::Shard(gliding)).Input());
  EXPECT_TRUE(O(W::Shard(lying)).Input()) << "an uncovered shard takes input again";
  // Two objects have been found, hence 12 - 2 = 10. The gliding shard has no part in the panel's
  // count.
  EXPECT_EQ(Countdown(), 10);
  EXPECT_FALSE(Locked());
  TakeShard(lying);
  // One for the shard that was gliding and one for this one: 12 - 2 = 10. The interrupted glide
  // was counted when it began, and only once.
  EXPECT_EQ(Left(), 10);
}

// The travel times differ from shard to shard, so the tests above ask for them and do not assume
// one value. They can be read without the scene being open.
TEST_F(WaterTest, TheFirstShardTravelsAsItsTableSays) {
  EXPECT_NEAR(W::TravelTime(1), 1.199, 0.001);
  EXPECT_NEAR(W::TravelTime(7), 0.327, 0.001);
  EXPECT_NEAR(W::TravelTime(4), 1.007, 0.001);
}

TEST_F(WaterTest, Stage2CountsOnlyTheShardsNotTakenInStage1) {
  Go("ho_introubledwater");
  std::vector<int> early;
  for (int k = 1; k <= 12; ++k) {
    const int shard = static_cast<int>(rt::Num(O(W::Object(TaskName(k))).Data("shard")));
    FindObject(k);
    // The shards of the first three objects are taken at once, the other nine are left lying. That
    // splits the twelve between the two ways of counting.
    if (k <= 3) {
      TakeShard(shard);
      early.push_back(shard);
    }
  }
  rt.Settle(4);
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(Scene().stage, 2);
  EXPECT_EQ(Left(), 9);
  EXPECT_EQ(Countdown(), 9);
  EXPECT_FALSE(O("int_dialog_ho").Visible()) << "no completion dialog between the stages";
  EXPECT_FALSE(O(W::kShardsGet).Input());
  // Looks for the lowest shard that is still lying, because the numbers taken early depend on the
  // scene's data and not on the order of the tasks.
  int next = 0;
  for (int i = 1; i <= 12 && next == 0; ++i)
    if (std::find(early.begin(), early.end(), i) == early.end()) next = i;
  TakeShard(next);
  // The same press now gives state 3, adds a find and lowers the panel from 9 to 8. Left() stays
  // at 9, as it is the total that stage 2 began with.
  EXPECT_EQ(ShardState(next), 3);
  EXPECT_EQ(Countdown(), 8);
  EXPECT_EQ(Left(), 9) << "stage 2's shards do not lower the first count";
  EXPECT_EQ(Water()["found"].back()["object"], W::ShardFly(next));
}

TEST_F(WaterTest, AllShardsTakenInStage1LeaveTheAssembledShardsForStage2) {
  Go("ho_introubledwater");
  // Takes each shard right after its object, so that eleven are in place before the last object is
  // touched.
  for (int k = 1; k <= 11; ++k) {
    const int shard = static_cast<int>(rt::Num(O(W::Object(TaskName(k))).Data("shard"), 0));
    FindObject(k);
    TakeShard(shard);
  }
  // The last shard is taken while the last object still flies to its row: the record says stage
  // 2 already, the scene not yet, so it counts as taken in stage 1.
  const int last = static_cast<int>(rt::Num(O(W::Object(TaskName(12))).Data("shard"), 0));
  ASSERT_TRUE(Click(W::Object(TaskName(12))));
  // A tenth of a second is too short for the object to reach its row. It opens the gap between the
  // raised stage in the record and the scene's own stage.
  rt.Advance(0.1);
  EXPECT_EQ(Stage(), 2);
  ASSERT_TRUE(Click(W::Shard(last)));
  // The state depends on the scene's own stage, which is still 1 here. A 3 would leave the shard
  // counted in a stage whose list has not been set up.
  EXPECT_EQ(ShardState(last), 2);
  rt.Settle(6);
  EXPECT_EQ(Stage(), 2);
  // No shard is left to count, so stage 2 would have nothing to do. The assembled shards become
  // its one task instead, which is why the panel shows 1.
  EXPECT_EQ(Left(), 0);
  EXPECT_EQ(Countdown(), 1);
  EXPECT_TRUE(O(W::kShardsGet).Input());
  ASSERT_TRUE(Click(W::kShardsGet));
  EXPECT_EQ(Water()["stage"], rt::Value::parse("[3,2]"));
  rt.Settle(3);
  EXPECT_EQ(Water()["done"], 1);
}

TEST_F(WaterTest, TheWinGivesTheShardsAndOpensTheSecondSpring) {
  Go("ho_introubledwater");
  FindAllObjects();
  // Here none was taken early, so all twelve count in stage 2. The twelfth raises the stage to 3
  // by itself, without a press on the assembled shards.
  for (int i = 1; i <= 12; ++i) TakeShard(i);
  EXPECT_EQ(Water()["stage"], rt::Value::parse("[3,2]"));
  EXPECT_EQ(State()["nohintho"]["win_introubledwater"], 1);
  EXPECT_EQ(State()["playedhops"]["win_introubledwater"], 1);
  // The loop has to end with the last find and not with the way out, as the completion dialog
  // still opens over this room.
  EXPECT_FALSE(Scene().Following()) << "the light stops with the search";
  rt.Settle(3);
  EXPECT_EQ(Water()["done"], 1);
  EXPECT_EQ(O(W::kWinPicture).Parent(), "obj_int_dialog_ho");
  // As in the fight, the saved room changes before the dialog is closed, while the item and the
  // spring wait for it.
  EXPECT_EQ(Rec("common")["currentroom"], "rm_sourceoflife");
  CloseCompletionDialog();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
  EXPECT_TRUE(InInventory("inv_shards"));
  EXPECT_FALSE(O("inv_shards").Data("drag").get<bool>()) << "a complex item opens, it is not dragged";
  EXPECT_EQ(O("gzz_sourceoflife_spring2").Alpha(), 1);
  EXPECT_TRUE(O("gzz_sourceoflife_spring2").Input());
  EXPECT_FALSE(Exists("gho_sourceoflife_introubledwater"));
  EXPECT_FALSE(Locked());
  ReloadChapter();
  EXPECT_TRUE(InInventory("inv_shards"));
  EXPECT_FALSE(Exists("gho_sourceoflife_introubledwater"));
}

TEST_F(WaterTest, ALevelLoadInStage2LaysTheShardsOutByTheirStates) {
  // Five shards taken in stage 1, two in stage 2, five uncovered.
  SaveAt(2, {2, 2, 2, 2, 2, 3, 3, 1, 1, 1, 1, 1});
  EXPECT_FALSE(Traced("starts over"));
  Go("ho_introubledwater");
  for (int i = 1; i <= 12; ++i) {
    const W::ShardPos& p = W::ShardsPos()[static_cast<size_t>(i - 1)];
    // States 2 and 3 look the same on the screen: in place, turned, without shadow and without
    // input. They differ in the counting alone.
    const bool taken = i <= 7;
    EXPECT_EQ(O(W::Shard(i)).Pos(), taken ? p.assembled : p.scattered) << i;
    EXPECT_NEAR(O(W::Shard(i)).Angle(), taken ? p.angle : 0, 1e-9) << i;
    EXPECT_EQ(Exists(W::ShardShadow(i)), !taken) << i;
    EXPECT_EQ(O(W::Shard(i)).Input(), !taken) << i;
  }
  for (int k = 1; k <= 12; ++k) EXPECT_FALSE(Exists(W::Object(TaskName(k)))) << k;
  // Seven shards were left for stage 2 and two of those are already found, so 7 - 2 = 5 remain,
  // which are the five uncovered ones.
  EXPECT_EQ(Countdown(), 5);
  EXPECT_EQ(Scene().stage, 2);
  TakeShard(8);
  EXPECT_EQ(Countdown(), 4);
  EXPECT_EQ(ShardState(8), 3);
}

TEST_F(WaterTest, EnteringPastTheLastStageShowsTheCompletionOnceTheWayInHasEnded) {
  // Twelve shards of state 2 give a count of 0, and the assembled shards are on record as the last
  // find. That is a finished search whose completion has not been shown yet.
  SaveAt(3, std::vector<int>(12, 2), true);
  EXPECT_FALSE(Traced("starts over"));
  rt.Call([&] { Cmn().GotoRoom("ho_introubledwater"); });
  // Still on the way in. The completion must not start during the room change, so `done` has to be
  // missing at this point.
  rt.Advance(0.9);
  EXPECT_NE(Water()["done"], 1);
  rt.Settle(3);
  EXPECT_EQ(Water()["done"], 1);
  EXPECT_FALSE(Traced("waits for the running change"));
  CloseCompletionDialog();
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
  EXPECT_TRUE(InInventory("inv_shards"));
}

TEST_F(WaterTest, AStageAskedForDuringARoomChangeIsRefused) {
  Go("ho_introubledwater");
  rt.Call([&] {
    Cmn().GotoRoom("rm_sourceoflife");
    Scene().Stage(2);
  });
  EXPECT_TRUE(Traced("[ ho_introubledwater ] stage_2: a room change is under way; refused"));
  // The refusal has to come before the scene's own stage is changed. With a 2 left there, a shard
  // taken later would be counted in the wrong stage.
  EXPECT_EQ(Scene().stage, 1);
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_sourceoflife");
}

TEST_F(WaterTest, ADamagedSavedRecordStartsTheSceneOver) {
  struct Case {
    const char* what;
    const char* field;
    const char* value;
  };
  // Each row spoils one field of a fresh record. A count of 9 fails because no shard has state 2,
  // so it would have to be 12; a shard of state 1 fails because the finds are empty and nothing
  // could have uncovered it.
  const std::vector<Case> cases = {
      {"stage past the end", "stage", "[8,2]"},
      {"wrong count of stages", "stage", "[1,5]"},
      {"stage as text", "stage", "\"1\""},
      {"a shard state out of range", "state", "[12,[0,0,0,7,0,0,0,0,0,0,0,0]]"},
      {"too few shard states", "state", "[12,[0,0,0]]"},
      {"a count that disagrees", "state", "[9,[0,0,0,0,0,0,0,0,0,0,0,0]]"},
      {"a shard taken in stage 2 during stage 1", "state", "[12,[3,0,0,0,0,0,0,0,0,0,0,0]]"},
      {"a shard uncovered without its find", "state", "[12,[1,0,0,0,0,0,0,0,0,0,0,0]]"},
      {"state as a table", "state", "{\"a\":1}"},
      {"a find of another object", "found", R"([{"task":"clock","object":"spr_introubledwater_jar"}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.trace().Clear();
    rt::Value& r = Rec("win_introubledwater");
    r["start"] = 1;
    // Starts from a valid record in every pass and then replaces one field, so a reset can be
    // traced to that field and not to what an earlier case left behind.
    r["stage"] = rt::Value::parse("[1,2]");
    r["state"] = rt::Value::parse("[12,[0,0,0,0,0,0,0,0,0,0,0,0]]");
    r["found"] = rt::Value::array();
    r[c.field] = rt::Value::parse(c.value);
    ReloadChapter();
    EXPECT_TRUE(Traced("[ ho_introubledwater ] saved record of win_introubledwater is out of range"));
    EXPECT_EQ(Water()["stage"], rt::Value::parse("[1,2]"));
    EXPECT_EQ(Water()["state"], rt::Value::parse("[12,[0,0,0,0,0,0,0,0,0,0,0,0]]"));
    EXPECT_EQ(Water()["found"], rt::Value::array());
    Go("ho_introubledwater");
    EXPECT_EQ(Countdown(), 12);
    EXPECT_FALSE(O(W::Shard(1)).Input());
    Go("rm_sourceoflife");
  }
}

// Replays start from the menu level, not from the chapter.
class WaterReplayTest : public WaterTest {
 protected:
  // Goes past WaterTest::SetUp, which would start the chapter, and begins in the menu with the
  // scene ready for replay.
  void SetUp() override {
    Ho3Fixture::SetUp();
    InMenu("win_introubledwater");
  }
};

TEST_F(WaterReplayTest, AReplayStartsWithEveryObjectAndShadowAndEndsInTheResultWindow) {
  StartReplay("introubledwater");
  EXPECT_EQ(Stage(), 1);
  // The story shows no shadows, the replay does, but not for every object: the table's `shadow`
  // flag says which have one.
  for (const W::Task& t : W::Tasks()) EXPECT_EQ(Exists(W::Shadow(t.name)), t.shadow) << t.name;
  EXPECT_TRUE(O("grm_introubledwater_sourceoflife").Input());
  FindObject(1);
  EXPECT_FALSE(Exists(W::Shadow("clock"))) << "a shadow goes with its object";
  EXPECT_TRUE(Exists(W::Shadow("turtle")));
  for (int k = 2; k <= 12; ++k) FindObject(k);
  rt.Settle(4);
  for (int i = 1; i <= 12; ++i) TakeShard(i);
  rt.Settle(3);
  EXPECT_EQ(Water()["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_FALSE(O("grm_introubledwater_sourceoflife").Input());
  EXPECT_FALSE(Scene().Following());
  // A replay without a hint still earns no entry for the story, and the shards do not reach the
  // inventory.
  EXPECT_FALSE(State()["nohintho"].contains("win_introubledwater"));
  EXPECT_FALSE(InInventory("inv_shards"));
  EndReplay();
  // Played again: everything is back, the shards hidden at their scattered places with shadows.
  StartReplay("introubledwater");
  EXPECT_EQ(Water()["state"], rt::Value::parse("[12,[0,0,0,0,0,0,0,0,0,0,0,0]]"));
  EXPECT_EQ(Scene().stage, 1);
  EXPECT_EQ(Countdown(), 12);
  for (const W::Task& t : W::Tasks()) {
    EXPECT_TRUE(Exists(W::Object(t.name))) << t.name;
    EXPECT_EQ(Exists(W::Shadow(t.name)), t.shadow) << t.name;
  }
  for (int i = 1; i <= 12; ++i) {
    // The shards must be back at their scattered places with input closed. The flying pictures
    // must exist again too, since stage 2 names them in its finds.
    EXPECT_EQ(O(W::Shard(i)).Pos(), W::ShardsPos()[static_cast<size_t>(i - 1)].scattered) << i;
    EXPECT_FALSE(O(W::Shard(i)).Input()) << i;
    EXPECT_TRUE(Exists(W::ShardShadow(i))) << i;
    EXPECT_TRUE(Exists(W::ShardFly(i))) << i;
  }
  EXPECT_TRUE(Scene().Following());
}

}  // namespace
}  // namespace level3_test
