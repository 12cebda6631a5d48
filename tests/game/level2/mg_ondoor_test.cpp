// The falling-symbols door: the drag and sweep rules, catches, placements, swallows, the stages
// and the win opening the library's stair, reset and skip, the game held still while its room is
// closed, damaged saved games, and the replay from the extras room.
#include <string>
#include <vector>

#include "game/levels/level2/mg_ondoor/mg_ondoor.h"
#include "runtime/bus.h"
#include "tests/game/level2/mg2_fixture.h"

namespace level2_test {
namespace {

using game::held_clock;
using game::mg_ondoor;

TEST(OnDoorRules, DraggedDragonsTakeTheirAngleFromThePointer) {
  struct Case {
    double x, dx, angle;
  };
  const std::vector<Case> cases = {{300, 0, -0.56}, {410, 0, -0.56},  {1000, 0, 0.56}, {990, -50, 0.56},
                                   {700, 0, 0},     {700, 6, 0.0112}, {411, 0, -0.56}, {985, 20, -0.56 + 1.12 * 1.02}};
  for (const Case& c : cases) EXPECT_NEAR(mg_ondoor::DragAngle(c.x, c.dx), c.angle, 1e-9) << c.x << " " << c.dx;
}

// The arguments are stage, dragon and angle. At -0.23 dragon 1 has 0.79 of 1.12 left, which is
// 0.705, cut to 0.70, and 0.70 * 14 s = 9.8 s. Dragon 2 sweeps the other way, so 0.56 is the start
// of its sweep and the end of dragon 3's.
TEST(OnDoorRules, SweepTimeIsTheShareLeftInHundredths) {
  EXPECT_NEAR(mg_ondoor::SweepTime(1, 1, -0.23), 9.8, 1e-9);
  EXPECT_NEAR(mg_ondoor::SweepTime(1, 1, -0.56), 14, 1e-9);
  EXPECT_NEAR(mg_ondoor::SweepTime(4, 2, 0.56), 11, 1e-9);
  EXPECT_NEAR(mg_ondoor::SweepTime(2, 3, 0.56), 0, 1e-9);
}

// Rest returns the keys still ahead, counted from now, with the present value as the first. A
// quarter of the way from -32 to 700 is -32 + 183 = 151, with 7.5 s to go.
TEST(OnDoorRules, AHeldAnimationGoesOnFromWhereItStood) {
  const std::vector<rt::Key> keys = {{0, 0, {-32}}, {10, 0, {700}}};
  auto rest = held_clock::Rest(keys, 2.5);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_NEAR(rest[0].v[0], 151, 1e-9);
  EXPECT_NEAR(rest[1].t, 7.5, 1e-9);
  // At 0.5 s the key at 0.3 is past and drops out. 0.2 of the 0.5 s fade is done, so the value is
  // 0.6 and 0.3 s remain. Beyond the last key a single key is left, with nothing more to play.
  rest = held_clock::Rest({{0, 0, {1}}, {0.3, 0, {1}}, {0.8, 0, {0}}}, 0.5);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_NEAR(rest[0].v[0], 0.6, 1e-9);
  EXPECT_NEAR(rest[1].t, 0.3, 1e-9);
  EXPECT_EQ(held_clock::Rest(keys, 12).size(), 1u);
}

// A state is the stage, 1 to 4, and five places. Each place holds 0 or exactly the kind the stage
// asks for there, and places the stage does not use must stay 0.
TEST(OnDoorRules, SavedGamesAreCheckedAgainstTheStagesSequences) {
  auto rec = [](rt::Value state, rt::Value skip = 0) {
    return rt::Value{{"state", std::move(state)}, {"skip", std::move(skip)}};
  };
  using V = rt::Value;
  EXPECT_TRUE(mg_ondoor::ValidRecord(rec(mg_ondoor::FreshState())));
  EXPECT_TRUE(mg_ondoor::ValidRecord(rec(mg_ondoor::SolvedState(), 1)));
  // Stage 3 asks for 4 twice, so the same kind at places 1 and 4 is sound.
  EXPECT_TRUE(mg_ondoor::ValidRecord(rec(V::array({3, V::array({4, 0, 0, 4, 0})}))));
  const std::vector<rt::Value> bad = {
      rec(V::array({0, V::array({0, 0, 0, 0, 0})})),  // no stage 0
      rec(V::array({5, V::array({0, 0, 0, 0, 0})})),
      rec(V::array({1, V::array({4, 0, 0, 0, 0})})),  // place 1 asks for 2
      rec(V::array({1, V::array({0, 0, 1, 0, 0})})),  // stage 1 has two places
      rec(V::array({2, V::array({0, 0, 0, 0})})),
      rec(V::array({2, V::array({0, 0, 9, 0, 0})})),
      rec(V::array({2})),
      rec("stage"),
      rec(mg_ondoor::FreshState(), 3),
  };
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(mg_ondoor::ValidRecord(bad[i])) << "case " << i;
}

class OnDoorBase : public Mg2Fixture {
 protected:
  void SetUp() override {
    Mg2Fixture::SetUp();
    setup.rooms = {"rm_library", "mg_ondoor"};
    setup.progress = {"win_ondoor"};
    setup.start_room = "rm_library";
    // The hook set by the base fixture is kept and run first, so this one only adds the library's
    // side of the door.
    auto base = setup.before_load;
    setup.before_load = [this, base](game::common& c) {
      base(c);
      // What the library holds of the door.
      for (const char* name : {"gmg_library_ondoor", "spr_library_secondfloor_game", "spr_library_secondfloor_open",
                               "grm_library_secondfloor"})
        if (!Exists(name)) rt.scene().Create(name, "rm_library", rt::Kind::Sprite);
      // Both start hidden or inactive, so a test that finds the stair open knows the win opened
      // it.
      O("spr_library_secondfloor_open").SetAlpha(0);
      O("grm_library_secondfloor").SetActive(false).SetVisible(false).SetInput(false);
    };
  }
  rt::Value& Door(const std::string& type = "std") { return Rec("win_ondoor", type); }
  mg_ondoor& M() { return *rt.modules().Get<mg_ondoor>("mg_ondoor"); }
  // The kind a symbol sprite shows.
  int KindOf(const std::string& sprite) {
    const std::string pic = O(sprite).Picture();
    return pic.empty() ? 0 : pic.back() - '0';
  }
  void MoveBoy(double x) {
    // The boy can stand only from 112 to 412, so an x outside that range leaves him at the nearer
    // end.
    ASSERT_EQ(rt.input().Press(mg_ondoor::kBoy).result, rt::Delivery::Delivered);
    rt.input().MoveTo({x, 560});
    rt.input().ReleaseHere();
  }
  // A symbol of that kind sent up the middle column, which no dragon sweeps.
  void SendUp(int slot, int kind) {
    // The column is set after the launch, because the launch gives the symbol a place of its own.
    // At 700 it rises clear of the dragons, and the result depends only on its kind and the stage.
    rt.Call([&] { M().SetSymbolFly(slot, kind); });
    O(mg_ondoor::Fly(slot)).SetX(700);
  }
  // Time for a symbol sent up to reach the target row.
  static double ToRow(int stage) { return mg_ondoor::Speed(stage) * (800 - 95) / 832.0; }
  // Slot 1 must be free when this is called. A symbol flies from 800 up over 832, so it reaches
  // the row at 95 after 705 / 832 of its flight; the extra 0.3 s lets the placement happen. A kind
  // the stage does not ask for is still in flight on return.
  void Place(int kind, int stage) {
    SendUp(1, kind);
    Let(ToRow(stage) + 0.3);
  }
  int Lit(int place) { return O(mg_ondoor::PlaceOn(place)).Alpha() == 1 ? 1 : 0; }
  // The book catches nothing: only the symbols a test sends up fly.
  void Quiet() { O(mg_ondoor::kBook).SetSize(0, 0); }
  // Tests that compare the record need this instead of a plain Go: a symbol caught by chance would
  // be sent up and could light a place.
  void Enter() {
    Go("mg_ondoor");
    Quiet();
  }
};

class OnDoorTest : public OnDoorBase {
 protected:
  // Boots by hand after the base's setup, and stops the test if the chapter did not open in the
  // library.
  void SetUp() override {
    OnDoorBase::SetUp();
    Boot();
    NewProfileWithSave();
    EnterChapter("level2");
    rt.Settle(2);
    ASSERT_EQ(game::GetCurrentRoom(rt), "rm_library");
  }
};

TEST_F(OnDoorTest, EntryDrawsStageOneAndLaunchesTheFallsOneByOne) {
  Enter();
  EXPECT_EQ(Door()["state"], mg_ondoor::FreshState());
  EXPECT_EQ(Door()["start"], 1);
  EXPECT_EQ(C().GetPrevRoom(), "rm_library");
  EXPECT_EQ(O(mg_ondoor::Place(1)).Picture(), "assets/levels/level2/mg_ondoor/symbol_2_hint");
  EXPECT_EQ(O(mg_ondoor::Place(2)).Picture(), "assets/levels/level2/mg_ondoor/symbol_4_hint");
  // Stage 1 uses two of the five places; the others stay hidden.
  EXPECT_EQ(O(mg_ondoor::Place(3)).Alpha(), 0);
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(O(mg_ondoor::Cloud(c)).Alpha(), 1) << c;
  EXPECT_FALSE(Locked());
  // Slot 1 fell from the start; slots 2 to 5 wait 2.8 s each after it.
  EXPECT_GE(M().FallSlot(1), 1);
  EXPECT_LE(M().FallSlot(1), 5);
  EXPECT_EQ(M().FallSlot(5), 6);
  const double before = O(mg_ondoor::Pivot(1)).Angle();
  // The fifth slot starts after 4 * 2.8 = 11.2 s, so by 11.3 s none may still be waiting.
  Let(11.3);
  for (int i = 1; i <= 5; ++i) EXPECT_NE(M().FallSlot(i), 6) << i;
  EXPECT_NE(O(mg_ondoor::Pivot(1)).Angle(), before) << "the dragons sweep";
}

// A plain Go is used here because the book has to keep its real size to catch anything.
TEST_F(OnDoorTest, TheBookCatchesOnlyAboveItsLine) {
  Go("mg_ondoor");
  const double column = O(mg_ondoor::Fall(1)).X();
  const int kind = M().FallSlot(1);
  // Away from the falls until the symbol is past the line, then under it: no catch.
  MoveBoy(column < 262 ? 412 : 112);
  while (O(mg_ondoor::Fall(1)).Y() <= 525) Let(0.05);
  MoveBoy(column);
  Let(0.3);
  EXPECT_EQ(M().FallSlot(1), kind);
  EXPECT_EQ(M().FlySlot(1), 0);
  // The next symbol of that slot is caught above the line.
  while (M().FallSlot(1) == kind && O(mg_ondoor::Fall(1)).Y() > 0) Let(0.1);
  Let(0.5);
  const double next = O(mg_ondoor::Fall(1)).X();
  const int next_kind = M().FallSlot(1);
  MoveBoy(next);
  // The count bounds the wait at 10 s, so a catch that never comes fails the test instead of
  // hanging it.
  for (int n = 0; n < 200 && M().FallSlot(1) == next_kind; ++n) Let(0.05);
  bool sent = false;
  // The catch may have gone into any free flight slot, so all of those in use are searched.
  for (int j = 1; j <= mg_ondoor::kFlySlotsUsed; ++j) sent = sent || M().FlySlot(j) == next_kind;
  EXPECT_TRUE(sent) << "caught and sent up";
  EXPECT_LE(O(mg_ondoor::Fall(1)).Y(), 520);
  Let(0.2);
  EXPECT_EQ(M().FallSlot(1), 6) << "refilled after a quarter of the stage's time";
}

TEST_F(OnDoorTest, AFifthCatchIsLostWhileFourFly) {
  Go("mg_ondoor");
  // Stage 1 asks for 2 and 4. Kinds 1 and 3 are therefore never placed and keep the four slots
  // busy while the fifth symbol is caught.
  for (int j = 1; j <= 4; ++j) SendUp(j, j % 2 ? 1 : 3);
  const double column = O(mg_ondoor::Fall(1)).X();
  const int kind = M().FallSlot(1);
  MoveBoy(column);
  for (int n = 0; n < 300 && M().FallSlot(1) == kind; ++n) Let(0.05);
  // The symbol does leave its fall slot, so it was caught. It must not take slot 5 or replace one
  // of the four in flight.
  EXPECT_NE(M().FallSlot(1), kind);
  EXPECT_EQ(M().FlySlot(5), 0);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(M().FlySlot(j), j % 2 ? 1 : 3) << j;
}

TEST_F(OnDoorTest, PlacedSymbolsLightTheLeftmostPlaceAskingAndStagesAdvance) {
  Enter();
  Place(3, 1);  // not asked at stage 1: flies on to the top
  EXPECT_EQ(Door()["state"][1], rt::Value::array({0, 0, 0, 0, 0}));
  Let(3);
  // A symbol nobody asked for flies out at the top, after which its slot is free and its sprite
  // waits at 800 again.
  EXPECT_EQ(M().FlySlot(1), 0);
  EXPECT_EQ(O(mg_ondoor::Fly(1)).Y(), 800);
  Place(4, 1);
  EXPECT_EQ(Door()["state"][1], rt::Value::array({0, 4, 0, 0, 0}));
  EXPECT_EQ(Lit(2), 1);
  EXPECT_EQ(M().FlySlot(1), 0);
  Place(2, 1);
  // The second symbol completes the stage, and the record goes straight to stage 2 with empty
  // places. Leaving during the change therefore cannot bring stage 1 back.
  EXPECT_EQ(Door()["state"], rt::Value::array({2, rt::Value::array({0, 0, 0, 0, 0})})) << "stored at once";
  EXPECT_TRUE(M().InTransition());
  EXPECT_FALSE(Locked()) << "the boy and the dragons stay free during the change";
  Let(1.5);
  EXPECT_EQ(O(mg_ondoor::Cloud(1)).Alpha(), 0);
  EXPECT_EQ(O(mg_ondoor::Place(3)).Picture(), "assets/levels/level2/mg_ondoor/symbol_2_hint");
  EXPECT_FALSE(M().InTransition());
  // Stage 3 asks for 4 at places 1 and 4: the leftmost unlit one lights first.
  Door()["state"] = rt::Value::array({3, rt::Value::array({0, 0, 0, 0, 0})});
  Go("rm_library");
  Go("mg_ondoor");
  Place(4, 3);
  EXPECT_EQ(Door()["state"][1], rt::Value::array({4, 0, 0, 0, 0}));
  Place(4, 3);
  EXPECT_EQ(Door()["state"][1], rt::Value::array({4, 0, 0, 4, 0}));
}

TEST_F(OnDoorTest, ADragonSwallowsWhatItTouchesAndLetsGoOfItsDrag) {
  Enter();
  // Dragon 3 held level across the right columns, a symbol sent up under it.
  ASSERT_EQ(rt.input().Press(mg_ondoor::Dragon(3)).result, rt::Delivery::Delivered);
  const rt::Vec2 grab = rt.input().Pointer();
  EXPECT_EQ(M().DraggedDragon(), 3);
  // The pointer holds the dragon off its centre. Taking that offset away puts pointer plus offset
  // at 700, the middle of the range, where the angle is 0.
  rt.input().MoveTo({700 - (rt.scene().WorldPos(mg_ondoor::Dragon(3)).x - grab.x), grab.y});
  EXPECT_NEAR(O(mg_ondoor::Pivot(3)).Angle(), 0, 0.02);
  // SendUp is not used, because its column is the one out of the dragons' reach. Stage 1 asks for
  // kind 4, so without the swallow this symbol would light place 2.
  rt.Call([&] { M().SetSymbolFly(2, 4); });
  O(mg_ondoor::Fly(2)).SetX(830);
  for (int n = 0; n < 200 && M().FlySlot(2) != 0; ++n) Let(0.05);
  EXPECT_EQ(M().FlySlot(2), 0);
  EXPECT_TRUE(M().DragonOut(3));
  // The drag has to end with the swallow, for the pointer would otherwise go on turning a dragon
  // that is out. It takes no input until it is back.
  EXPECT_EQ(M().DraggedDragon(), 0) << "the swallow ends the drag";
  EXPECT_TRUE(rt.input().Dragged().empty());
  EXPECT_FALSE(O(mg_ondoor::Dragon(3)).Input());
  EXPECT_EQ(Door()["state"][1], rt::Value::array({0, 0, 0, 0, 0}));
  Let(0.25);
  EXPECT_FALSE(M().DragonOut(3));
  EXPECT_NEAR(O(mg_ondoor::Pivot(3)).Angle(), -0.56, 1e-9) << "back at its sweep's start";
  Let(1.1);
  EXPECT_GT(O(mg_ondoor::Pivot(3)).Angle(), -0.56) << "and sweeping again";
}

TEST_F(OnDoorTest, DraggingTheBoyAndADragon) {
  Enter();
  ASSERT_EQ(rt.input().Press(mg_ondoor::kBoy).result, rt::Delivery::Delivered);
  rt.input().MoveTo({20, 560});
  EXPECT_EQ(O(mg_ondoor::kBoy).X(), 112);
  rt.input().MoveTo({900, 560});
  EXPECT_EQ(O(mg_ondoor::kBoy).X(), 412);
  rt.input().ReleaseHere();
  rt.input().MoveTo({200, 560});
  EXPECT_EQ(O(mg_ondoor::kBoy).X(), 412) << "the release ended the drag";
  // Dropped at 1000, dragon 1 stands past its end: it starts again from its start angle.
  ASSERT_EQ(rt.input().Press(mg_ondoor::Dragon(1)).result, rt::Delivery::Delivered);
  rt.input().MoveTo({300, 220});
  EXPECT_NEAR(O(mg_ondoor::Pivot(1)).Angle(), -0.56, 1e-9);
  rt.input().MoveTo({1000, 220});
  EXPECT_NEAR(O(mg_ondoor::Pivot(1)).Angle(), 0.56, 1e-9);
  rt.input().ReleaseHere();
  EXPECT_EQ(M().DraggedDragon(), 0);
  Let(0.5);
  // A full sweep is 1.12 in 14 s, or 0.08 a second, so half a second after the restart the dragon
  // stands near -0.52.
  EXPECT_NEAR(O(mg_ondoor::Pivot(1)).Angle(), -0.56 + 1.12 * 0.5 / 14, 0.01);
  // Dropped mid-way, dragon 2 sweeps on from there toward its end.
  ASSERT_EQ(rt.input().Press(mg_ondoor::Dragon(2)).result, rt::Delivery::Delivered);
  const rt::Vec2 grab = rt.input().Pointer();
  const double dx = rt.scene().WorldPos(mg_ondoor::Dragon(2)).x - grab.x;
  rt.input().MoveTo({700 - dx, grab.y});
  rt.input().ReleaseHere();
  Let(1);
  // Dragon 2 was let go at 0 and sweeps toward the negative end, so one second takes it to about
  // -0.08.
  EXPECT_NEAR(O(mg_ondoor::Pivot(2)).Angle(), -1.12 / 14, 0.02);
}

TEST_F(OnDoorTest, NothingMovesCatchesOrPlacesWhileTheRoomIsClosed) {
  Enter();
  SendUp(1, 4);
  // The room closes two seconds before the symbol reaches the row, so a flight that ran on unseen
  // would be placed during the long wait.
  Let(ToRow(1) - 2);
  const double fly_y = O(mg_ondoor::Fly(1)).Y();
  Go("rm_library");
  const double held_y = O(mg_ondoor::Fly(1)).Y();
  const double fall_y = O(mg_ondoor::Fall(1)).Y();
  const double dragon = O(mg_ondoor::Pivot(1)).Angle();
  EXPECT_EQ(held_y, fly_y) << "held where the room closed";
  // Two minutes is many times a sweep or a flight; anything still running would have moved or
  // finished.
  Let(120);
  EXPECT_EQ(O(mg_ondoor::Fly(1)).Y(), held_y);
  EXPECT_EQ(O(mg_ondoor::Fall(1)).Y(), fall_y);
  EXPECT_EQ(O(mg_ondoor::Pivot(1)).Angle(), dragon);
  EXPECT_EQ(M().FlySlot(1), 4);
  EXPECT_EQ(Door()["state"][1], rt::Value::array({0, 0, 0, 0, 0}));
  EXPECT_FALSE(Locked());
  Go("mg_ondoor");
  EXPECT_LT(O(mg_ondoor::Fly(1)).Y(), held_y) << "goes on from there";
  // Two seconds of flight were left, so three are enough for the placement if the symbol goes on
  // from where it was held.
  Let(3);
  EXPECT_EQ(Door()["state"][1], rt::Value::array({0, 4, 0, 0, 0}));
}

TEST_F(OnDoorTest, TheLastStageWinsOpensTheStairAndGoesBack) {
  // Stage 4 asks for 3, 1, 5, 2, 3. With place 1 already lit, the last 3 has to go to place 5,
  // which completes the game.
  Door()["state"] = rt::Value::array({4, rt::Value::array({3, 1, 5, 2, 0})});
  Save();
  ReloadChapter();
  Enter();
  EXPECT_EQ(O(mg_ondoor::Cloud(3)).Alpha(), 0);
  EXPECT_EQ(O(mg_ondoor::Cloud(4)).Alpha(), 1);
  EXPECT_EQ(Lit(4), 1);
  Place(3, 4);
  // The input is taken as soon as the last place lights, well before done is set, so nothing can
  // be moved during the win.
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Door()["done"], 0);
  Let(1.5);
  EXPECT_EQ(Door()["done"], 1);
  EXPECT_EQ(State()["noskipgames"]["win_ondoor"], 1);
  EXPECT_EQ(State()["playedgames"]["win_ondoor"], 1);
  EXPECT_FALSE(O(mg_ondoor::kBoy).Input());
  EXPECT_FALSE(O(mg_ondoor::kDragons).Input());
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_library");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("gmg_library_ondoor"));
  EXPECT_FALSE(Exists("spr_library_secondfloor_game"));
  EXPECT_EQ(O("spr_library_secondfloor_open").Alpha(), 1);
  EXPECT_TRUE(rt.scene().TakesInput("grm_library_secondfloor"));
}

TEST_F(OnDoorTest, AMissingFadeStillEndsTheGame) {
  Door()["state"] = rt::Value::array({4, rt::Value::array({3, 1, 5, 2, 0})});
  ReloadChapter();
  Enter();
  // The last cloud and the group of falls are removed before the win. It must still record done in
  // the same 1.5 s and give the input back, without waiting on objects that are not there.
  rt.scene().Delete(mg_ondoor::Cloud(4));
  rt.scene().Delete(mg_ondoor::kFallGroup);
  Place(3, 4);
  Let(1.5);
  EXPECT_EQ(Door()["done"], 1);
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_library");
  EXPECT_FALSE(Locked());
}

TEST_F(OnDoorTest, ACompleteSavedGameWinsOnEntry) {
  // Every place is lit but done is 0, as when the game closes during the win. No place is left to
  // fill, so the entry itself has to win.
  Door()["state"] = mg_ondoor::SolvedState();
  ReloadChapter();
  Go("mg_ondoor");
  EXPECT_TRUE(Locked());
  rt.Settle(5);
  EXPECT_EQ(Door()["done"], 1);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_library");
}

TEST_F(OnDoorTest, ResetAtStageThreeBringsEverythingBackToStageOne) {
  Door()["state"] = rt::Value::array({3, rt::Value::array({4, 5, 0, 0, 0})});
  ReloadChapter();
  Enter();
  MoveBoy(150);
  rt.Call([&] { M().Reset(); });
  EXPECT_TRUE(Locked());
  // The record is fresh as soon as Reset is called. The pictures follow in two halves of about
  // half a second: everything returns to its place, then the row of stage 1 fades in, and only
  // then is the input given back.
  EXPECT_EQ(Door()["state"], mg_ondoor::FreshState());
  Let(0.55);
  // 262 is the middle of the boy's range, and the two angles below are where the dragons stand at
  // the start of a game, not the ends of their sweeps.
  EXPECT_EQ(O(mg_ondoor::kBoy).X(), 262);
  EXPECT_NEAR(O(mg_ondoor::Pivot(1)).Angle(), -0.23, 1e-9);
  EXPECT_NEAR(O(mg_ondoor::Pivot(2)).Angle(), 0.14, 1e-9);
  EXPECT_EQ(O(mg_ondoor::Cloud(1)).Alpha(), 1);
  EXPECT_EQ(O(mg_ondoor::Cloud(2)).Alpha(), 1);
  EXPECT_TRUE(Locked()) << "the row fades in again first";
  Let(0.5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(O(mg_ondoor::Place(3)).Alpha(), 0);
  EXPECT_EQ(O(mg_ondoor::Place(1)).Picture(), "assets/levels/level2/mg_ondoor/symbol_2_hint");
  EXPECT_EQ(Lit(1), 0);
  EXPECT_GE(M().FallSlot(1), 1) << "play starts afresh";
  EXPECT_LE(M().FallSlot(1), 5);
  // Slot 1 falls at once and slot 2 waits its turn, the same staggered start as on entry.
  EXPECT_EQ(M().FallSlot(2), 6);
  Place(4, 1);
  EXPECT_EQ(Door()["state"][1], rt::Value::array({0, 4, 0, 0, 0})) << "placement is allowed again";
}

TEST_F(OnDoorTest, SkipBelowAndAtTheLastStage) {
  Enter();
  Place(4, 1);
  rt.Call([&] { M().Skip(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Door()["skip"], 1);
  // Skip stores the solved game first and shows it afterwards, so a leave in between is met by the
  // win on entry.
  EXPECT_EQ(Door()["state"], mg_ondoor::SolvedState());
  Let(0.6);
  // From a lower stage the row has to change to the five places of stage 4 before they light,
  // which is why done comes later than in a skip at the last stage.
  EXPECT_EQ(O(mg_ondoor::Place(5)).Picture(), "assets/levels/level2/mg_ondoor/symbol_3_hint");
  EXPECT_EQ(Lit(5), 1);
  EXPECT_EQ(O(mg_ondoor::Cloud(1)).Alpha(), 0);
  Let(1.6);
  EXPECT_EQ(Door()["done"], 1);
  EXPECT_FALSE(State()["noskipgames"].contains("win_ondoor"));
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_library");
  EXPECT_FALSE(Locked());
}

TEST_F(OnDoorTest, SkipAtTheLastStageFlashesTheLitPlaces) {
  Door()["state"] = rt::Value::array({4, rt::Value::array({3, 1, 0, 0, 0})});
  ReloadChapter();
  Enter();
  rt.Call([&] { M().Skip(); });
  // The row is already that of stage 4 and does not change. The places lit before start again from
  // 0 together with the rest, so just after the skip they are dimmer than they were.
  Let(0.1);
  EXPECT_LT(O(mg_ondoor::PlaceOn(1)).Alpha(), 0.5) << "lit ones flash from 0";
  Let(0.45);
  EXPECT_EQ(Lit(5), 1);
  Let(1.1);
  EXPECT_EQ(Door()["done"], 1);
}

TEST_F(OnDoorTest, DamagedSavedGameIsTracedAndStartsOver) {
  // Three kinds of damage go through the chapter's own loading: a wrong kind at a place, a stage
  // that does not exist, and a value that is no list.
  const std::vector<rt::Value> bad = {rt::Value::array({1, rt::Value::array({4, 0, 0, 0, 0})}),
                                      rt::Value::array({7, rt::Value::array({0, 0, 0, 0, 0})}), rt::Value("stage")};
  for (size_t i = 0; i < bad.size(); ++i) {
    Door()["state"] = bad[i];
    ReloadChapter();
    EXPECT_EQ(Door()["state"], mg_ondoor::FreshState()) << "case " << i;
    EXPECT_TRUE(Traced("[ mg_ondoor ] Load: the saved game is damaged")) << "case " << i;
  }
  Enter();
  EXPECT_FALSE(Locked());
  Place(2, 1);
  EXPECT_EQ(Door()["state"][1], rt::Value::array({2, 0, 0, 0, 0}));
}

// The game closed, or left for the main menu, while the last symbol flies up to its place: the
// save holds the flight as it stood, and back in the chapter it goes on from there and wins with
// no catch.
struct InFlightLeave {
  // True leaves for the main menu; false sends the platform's closing message while the chapter
  // stays loaded.
  bool menu;
  double delay;  // seconds from the catch to the leave
};

class OnDoorLeftInFlightTest : public OnDoorTest, public ::testing::WithParamInterface<InFlightLeave> {};

TEST_P(OnDoorLeftInFlightTest, TheLastSymbolGoesOnAndWins) {
  const InFlightLeave& leave = GetParam();
  Door()["state"] = rt::Value::array({4, rt::Value::array({3, 1, 5, 2, 0})});
  ReloadChapter();
  Enter();
  SendUp(1, 3);
  Let(leave.delay);
  // The delay must be shorter than the flight to the row at stage 4. Otherwise the symbol would be
  // placed already and the test would show nothing.
  ASSERT_EQ(M().FlySlot(1), 3) << "still flying";
  const double y = O(mg_ondoor::Fly(1)).Y();
  if (leave.menu) EnterChapter("menu", "game");
  else rt.SendPlatform(rt::msg::kApplicationClosing);
  // Leaving stores the flight but must not place the symbol early.
  ASSERT_EQ(Door()["state"][1][4], 0);

  // The chapter enters the door game the save stands in.
  Save();
  EnterChapter("level2");
  ASSERT_EQ(game::GetCurrentRoom(rt), "mg_ondoor");
  // The chapter was loaded again, so the book is made unable to catch once more; the win must come
  // from the saved symbol alone.
  Quiet();
  EXPECT_EQ(M().FlySlot(1), 3);
  // Y falls as the symbol rises, so a flight begun again from the bottom would show a larger value
  // here.
  EXPECT_LE(O(mg_ondoor::Fly(1)).Y(), y) << "goes on from where it stood";
  EXPECT_EQ(O(mg_ondoor::Fly(1)).X(), 700);
  // Only the rest of the flight is waited for. After a leave at 7.5 s, a symbol that had started
  // over would be far from the row by now.
  Let(ToRow(4) - leave.delay);
  EXPECT_EQ(Door()["state"], mg_ondoor::SolvedState());
  Let(2);
  EXPECT_EQ(Door()["done"], 1);
  rt.Settle(3);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_library");
  EXPECT_FALSE(Locked());
}

INSTANTIATE_TEST_SUITE_P(Leaves, OnDoorLeftInFlightTest,
                         ::testing::Values(InFlightLeave{false, 0.3}, InFlightLeave{false, 4},
                                           InFlightLeave{false, 7.5}, InFlightLeave{true, 0.3},
                                           InFlightLeave{true, 7.5}),
                         [](const ::testing::TestParamInfo<InFlightLeave>& p) {
                           // Test names take letters and digits but no decimal point, so the delay
                           // is written in tenths: 0.3 s after a close becomes "ClosedAfter3ds".
                           return std::string(p.param.menu ? "Menu" : "Closed") + "After" +
                                  std::to_string(static_cast<int>(p.param.delay * 10)) + "ds";
                         });

TEST_F(OnDoorTest, SavedFlightsThatCannotGoOnAreLeftOut) {
  using V = rt::Value;
  Door()["state"] = rt::Value::array({2, rt::Value::array({0, 0, 0, 0, 0})});
  // A flight is kind, column and height. In order these fail on an unknown kind, a column that
  // does not exist, a height that is no number, an entry that is no list, a height below the start
  // at 800, and a missing height. Only the last can go on.
  Door()["flying"] = V::array({V::array({9, 700, 400}), V::array({3, 701, 400}), V::array({3, 700, "x"}), "junk",
                               V::array({3, 700, 900}), V::array({3, 700}), V::array({2, 700, 400})});
  ReloadChapter();
  Enter();
  // Refused flights use up no slot: the seventh entry lands in slot 1.
  EXPECT_EQ(M().FlySlot(1), 2) << "the one sound flight";
  EXPECT_EQ(O(mg_ondoor::Fly(1)).X(), 700);
  for (int slot = 2; slot <= mg_ondoor::kSlots; ++slot) EXPECT_EQ(M().FlySlot(slot), 0) << slot;
  EXPECT_TRUE(Traced("[ mg_ondoor ] a saved flight [9,700,400] cannot go on"));

  Go("rm_library");
  // Here the whole field is no list. The damage stays with the flights; the game still opens, with
  // none in the air.
  Door()["flying"] = "many";
  ReloadChapter();
  Enter();
  EXPECT_TRUE(Traced("[ mg_ondoor ] the saved flights \"many\" are no list"));
  EXPECT_EQ(M().FlySlot(1), 0);
  EXPECT_FALSE(Locked());
}

// Replays begin in the menu, so this builds on OnDoorBase and leaves out the chapter entry of
// OnDoorTest.
class OnDoorReplayTest : public OnDoorBase {};

TEST_F(OnDoorReplayTest, EveryReplayStartsFreshAndEndsWithTheResultWindow) {
  InMenuPlayed("ondoor");
  StartMgReplay("ondoor");
  Quiet();
  auto& rec = Rec("win_ondoor", "secret");
  EXPECT_EQ(rec["state"], mg_ondoor::FreshState());
  Place(4, 1);
  Place(2, 1);
  Let(2);
  EXPECT_EQ(rec["state"][0], 2);
  // This symbol is still on its way when the replay is left, so the next one has to empty its slot
  // and bring its sprite back to 800.
  SendUp(2, 1);
  Let(3);
  EndReplay();
  StartMgReplay("ondoor");
  EXPECT_EQ(rec["state"], mg_ondoor::FreshState());
  EXPECT_EQ(O(mg_ondoor::Cloud(1)).Alpha(), 1);
  EXPECT_EQ(O(mg_ondoor::Place(3)).Alpha(), 0);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(M().FlySlot(j), 0) << "no symbol stuck in flight";
    EXPECT_EQ(O(mg_ondoor::Fly(j)).Y(), 800);
  }
  EXPECT_EQ(M().FallSlot(2), 6);
  // The record is moved to the last stage during play, without entering again. The next symbol
  // then completes the game, because stage and lit places are taken from the record.
  rec["state"] = rt::Value::array({4, rt::Value::array({3, 1, 5, 2, 0})});
  Place(3, 4);
  Let(1.6);
  EXPECT_EQ(rec["done"], 1);
  EXPECT_TRUE(O("int_dialog_secretroom").Visible());
  EXPECT_EQ(game::GetCurrentRoom(rt), "mg_ondoor");
  // The chapter's own record may not exist at all, so its presence is asked first; a replay must
  // not mark it as won.
  EXPECT_FALSE(Std().contains("win_ondoor") && rt::Num(Std()["win_ondoor"]["done"]) == 1);
}

}  // namespace
}  // namespace level2_test
