// The town square of chapter 2: the first visit, the valve chain that starts the fountain, the
// horse's spring and ball in both orders, the house window's steps in its scrolling close-up,
// the hammer's three places, wrong uses, every gate-closing step played as early as its scene
// allows, and the replay of done steps at a level load.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/level2/rm_lvl2square/rm_lvl2square.h"
#include "tests/game/level2/level2_fixture.h"

namespace level2_test {
namespace {

using game::rm_lvl2square;

// The room name serves as the room the save opens in, as the key into map_rooms and as the
// expected parent of the square's fountain video.
constexpr const char* kRoom = "rm_lvl2square";
constexpr const char* kAudio = "assets/levels/level2/rm_lvl2square/audio/";

// A test calls Start, opens a close-up with Zoom, then acts through Use or Press, which let the
// scene settle, so the checks after them read a state at rest. Feedback that passes quickly needs
// DropNow or a bare Drop instead. A failed ASSERT inside a helper ends that helper only, and the
// test body goes on.
class Lvl2SquareTest : public Level2Test {
 protected:
  // The square entered from a save with `done` (and its first visit, unless `first`).
  void Start(const std::vector<std::string>& done = {}, bool first = false) {
    // A test may load the square several times: each from the progress as it was at first.
    if (!fresh_) fresh_ = Std();
    else Std() = *fresh_;
    // The music tracks last as long as a test looks at them.
    for (const char* track :
         {"assets/levels/common/audio/audio2/aud_tarn8_16_mus", "assets/levels/common/audio/aud_tarn8_4_mus",
          "assets/levels/common/audio/aud_tarn8_5_mus"})
      rt.sound().SetDuration(track, 1000);
    // The two opening steps go in front of the caller's list, so Start({"use_rope"}) saves
    // beg_level2, opn_lvl2square and use_rope. With `first` set, opn_lvl2square stays out, and the
    // square then has its first visit still to play.
    std::vector<std::string> all = {"beg_level2"};
    if (!first) all.push_back("opn_lvl2square");
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, kRoom);
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), kRoom);
  }
  // The close-up is opened by a direct call, not by a press on its gate, so a test about what lies
  // inside does not depend on the gate. The check afterwards catches a close-up that did not open.
  void Zoom(const std::string& zz) {
    rt.Call([&] { Cmn().GotoSubRoom(zz); });
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentSubRoom(), zz);
  }
  void Unzoom() {
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Settle(3);
  }
  // A press and a release on the object, then the action's time (videos and all).
  bool Press(const std::string& name) {
    // The outcome is taken from the press itself, before the release and the settling. True means
    // that the named object received it, so something else lying on top and taking the press makes
    // the result false.
    rt::Outcome down = rt.input().Press(name);
    rt.input().Release(name);
    rt.Settle(30);
    return down.result == rt::Delivery::Delivered && down.receiver == name;
  }
  void Use(const std::string& item, const std::string& target) {
    // The item is given only when the bar lacks it, so one picked up earlier in the test is used
    // as it is.
    if (!InBar(item)) Give(item);
    rt.Settle(2);
    // The bar text has to be cleared before the drop. Otherwise a bbt_wrongapply left from an
    // earlier drop would make Wrong() true for a drop that was accepted.
    O("txt_int_blackbartext").SetStringId("");
    Drop(item, target);
    rt.Settle(30);
  }
  // Reads the bar text, so it tells about the last drop only after Use or DropNow, which clear
  // that text first.
  bool Wrong() { return BarText() == "bbt_wrongapply"; }
  // Right after a drop: the wrong use's sound plays.
  bool WrongNow() { return Plays("assets/levels/common/audio/aud_wrong") > 0; }
  // Existence is tested first, so a deleted gate gives false without its properties being read. A
  // hidden gate gives false as well; a test that must tell the two apart also checks Exists.
  bool GateLive(const std::string& gate) {
    return Exists(gate) && O(gate).Visible() && O(gate).Active() && O(gate).Input();
  }
  // A hint comet or circle points at `place`.
  bool Pointed(const std::string& place) {
    // The pointer is found in one of two ways: an object with the place in its own name, or an
    // object with the obj_hint_place_ prefix that carries the place in its "place" data. The rfind
    // from position 0 is a prefix test.
    if (Exists("obj_hint_place_" + place)) return true;
    for (const std::string& n : rt.scene().Names())
      if (n.rfind("obj_hint_place_", 0) == 0 && rt::Str(O(n).Data("place")) == place) return true;
    return false;
  }
  // Empty until the first Start or StartIn of a test fills it; later ones put this progress back,
  // so steps done in one round do not leak into the next. googletest builds a new fixture for each
  // test, so nothing carries over between tests.
  std::optional<rt::Value> fresh_;
  // This is a toggle: one call goes to the other part, whichever is in view. A test that does not
  // know where the window stands should use WindowPart.
  void ScrollWindow() {
    rt.Call([&] { Impl().ScrollSubroom(); });
    rt.Settle(5);
  }
  // The house window scrolled to its right part or back to its left.
  void WindowPart(bool right) {
    // The background's X is 0 at the left part and something else at the right. With X at 0,
    // WindowPart(true) scrolls and WindowPart(false) does nothing, so repeated calls for the same
    // part are harmless.
    if ((O("obj_housewindow_background").X() != 0) != right) ScrollWindow();
  }
  // A drop whose feedback is looked at right away (a comet lives 1.5 s).
  void DropNow(const std::string& item, const std::string& target) {
    if (!InBar(item)) Give(item);
    rt.Settle(2);
    O("txt_int_blackbartext").SetStringId("");
    Drop(item, target);
    rt.Advance(0.1);
  }
};

// ------------------------------------------------------------------------------ the room

TEST_F(Lvl2SquareTest, TheFirstVisitOpensTheMapSetsTheTaskAndPlaysItsMusicOnce) {
  // With opn_lvl2square left out of the save, the step has to be completed by entering the room,
  // which is what the checks below look for.
  Start({}, true);
  rt.Advance(0.5);
  EXPECT_TRUE(Done("opn_lvl2square"));
  EXPECT_EQ(BarText(), "bbt_lvl2square_open");
  EXPECT_EQ(G().map_rooms.at(kRoom)[0], 1);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 7);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/audio2/aud_tarn8_16_mus"));
  EXPECT_EQ(Plays(rm_lvl2square::kEnv), 1);
  EXPECT_EQ(Plays(rm_lvl2square::kFountainEnv), 0) << "the fountain is dry";

  // Coming back: the ambience again, nothing of the first visit.
  rt.Call([&] { Cmn().StopAllMus(); });
  // The first visit left its text in the bar. Emptied here, the bar can only show text again if
  // the second entry sets it; the music is stopped above for the same reason.
  O("txt_int_blackbartext").SetStringId("");
  rt.Call([&] { Cmn().GotoRoom("ho_townlayout"); });
  rt.Settle(5);
  rt.Call([&] { Cmn().GotoRoom(kRoom); });
  rt.Advance(1.5);
  EXPECT_EQ(C().GetCurrentRoom(), kRoom);
  EXPECT_EQ(BarText(), "");
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/audio2/aud_tarn8_16_mus"));
  EXPECT_EQ(Plays(rm_lvl2square::kEnv), 1);
}

TEST_F(Lvl2SquareTest, TheStatuetteChangesItsLookUntilItIsFound) {
  Start();
  EXPECT_EQ(O("spr_col_5_1").Alpha(), 1);
  rt.Advance(5.3);
  EXPECT_EQ(O("spr_col_5_2").Alpha(), 1);
  // 5.3 s and 5.1 s make 10.4 s, just past one cycle of 10.3 s, so the first look must be back.
  rt.Advance(5.1);
  EXPECT_EQ(O("spr_col_5_1").Alpha(), 1) << "a cycle lasts 10.3 s";
  EXPECT_TRUE(Press("obj_col_5"));
  EXPECT_FALSE(Cmn().IsCollectableAvailible(5));
}

TEST_F(Lvl2SquareTest, TheWayBackToTheCorridorIsWired) {
  Start();
  ASSERT_TRUE(GateLive("grm_lvl2square_corridor"));
  // Only the gate's target is compared. The gate is not pressed, so the test does not depend on
  // the corridor's own scene.
  EXPECT_EQ(rt::Str(O("grm_lvl2square_corridor").Data("room")), "rm_corridor");
  EXPECT_FALSE(GateLive("grm_lvl2square_nearlibrary")) << "the horse still stands in the way";
}

// ------------------------------------------------------------------------------ fountain and flowerbed

TEST_F(Lvl2SquareTest, TheKnifeTheValveAndItsTurnStartTheFountain) {
  Start();
  Zoom("zz_flowerbed");
  EXPECT_FALSE(O("spr_flowerbed_knittingneedle").Input()) << "the needle lies under the flowers";
  Use("inv_lvl2knife", "obj_flowerbed_use_lvl2knife");
  EXPECT_TRUE(Done("use_lvl2knife"));
  EXPECT_FALSE(InBar("inv_lvl2knife"));
  // The load tests expect this same frame when use_lvl2knife comes from a save. Playing the step
  // and replaying it must leave the flowers in the same picture, so a change to one has to be made
  // to the other.
  EXPECT_EQ(O("anm_flowerbed_flowers").Frame(), 132);
  EXPECT_TRUE(O("spr_flowerbed_knittingneedle").Input());
  EXPECT_FALSE(Exists("spr_lvl2square_flowers_1"));
  EXPECT_EQ(O("spr_lvl2square_flowers_2").Alpha(), 1);

  Use("inv_lvl2valve", "obj_flowerbed_use_lvl2valve");
  EXPECT_TRUE(Done("use_lvl2valve"));
  // Placing the valve and turning it are two steps. The placed valve must take input now, and the
  // test stops here if it does not, since everything below depends on turning it.
  ASSERT_TRUE(O("obj_flowerbed_clk_lvl2valve").Input());

  // The Press helper would settle past the video. The bare press and release let the test look in
  // between: at 0.3 s for the lock and at 2.3 s for the closed flowerbed with the step not yet
  // done.
  rt.input().Press("obj_flowerbed_clk_lvl2valve");
  rt.input().Release("obj_flowerbed_clk_lvl2valve");
  rt.Advance(0.3);
  EXPECT_TRUE(Locked()) << "the turn holds the input";
  rt.Advance(2);
  EXPECT_EQ(C().GetCurrentSubRoom(), "") << "the flowerbed closes before the video";
  EXPECT_FALSE(Done("clk_lvl2valve")) << "done only after the video";
  EXPECT_TRUE(GateLive("gzz_lvl2square_flowerbed")) << "the rope and the needle still lie there";
  rt.Settle(30);
  EXPECT_TRUE(Done("clk_lvl2valve"));
  EXPECT_FALSE(Locked());
  // Each of the two videos must hang under its own scene, one in the room and one in the close-up.
  // The load test expects the same parents without the turn being played.
  EXPECT_EQ(O("vid_lvl2square_fountain").Parent(), kRoom);
  EXPECT_EQ(O("vid_fountain_fountain").Parent(), "zz_fountain");
  EXPECT_FALSE(Exists("spr_lvl2square_fountain_flower"));
  EXPECT_TRUE(rt.sound().IsPlaying(rm_lvl2square::kFountainEnv));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_4_mus"));

  // Near the fountain its own sound, back in the square the far one.
  Zoom("zz_fountain");
  EXPECT_TRUE(rt.sound().IsPlaying(rm_lvl2square::kNearFountainEnv));
  EXPECT_TRUE(O("obj_fountain_get_flower").Input());
  Unzoom();
  rt.Settle(5);
  EXPECT_FALSE(rt.sound().IsPlaying(rm_lvl2square::kNearFountainEnv));
  EXPECT_TRUE(rt.sound().IsPlaying(rm_lvl2square::kFountainEnv));
}

TEST_F(Lvl2SquareTest, TheFlaskFillsWithDarkWaterAndFliesBackBeforeTheUseCounts) {
  // These steps make the water run. The wrong-use table drops the same flask on the same place
  // without them and expects a refusal.
  Start({"use_lvl2knife", "use_lvl2valve", "clk_lvl2valve"});
  Zoom("zz_fountain");
  Use("inv_flask", "obj_fountain_use_flask");
  // One drop completes two steps: the use of the empty flask and the taking of the full one. The
  // bar swaps one item for the other, with no separate pick-up to press.
  EXPECT_TRUE(Done("use_flask"));
  EXPECT_TRUE(Done("get_flaskwithdarkwater"));
  EXPECT_FALSE(InBar("inv_flask"));
  EXPECT_TRUE(InBar("inv_flaskwithdarkwater"));
  EXPECT_FALSE(Exists("anm_fountain_use_flask"));
  EXPECT_EQ(G().map_rooms.at(kRoom)[2], 1) << "one of the square's two tasks";
  EXPECT_TRUE(GateLive("gzz_lvl2square_fountain")) << "the flower still swims there";
}

// Before the valve's turn the flower lies out of reach: the hint names nothing there, and after
// the turn the flower.
TEST_F(Lvl2SquareTest, TheHintOffersTheFlowerOnlyOnceTheFountainRuns) {
  Start({"use_lvl2knife", "use_lvl2valve"});
  Zoom("zz_fountain");
  // The hint is optional, and a missing one is compared as empty text. So no hint at all passes
  // here, and so does a hint for another step; only the flower is ruled out.
  EXPECT_NE(Impl().FindCurrentHintPlace("zz_fountain").value_or(""), "get_flower1");
  Unzoom();
  // The second start differs from the first by the valve's turn alone, so a changed hint can only
  // come from that step.
  Start({"use_lvl2knife", "use_lvl2valve", "clk_lvl2valve"});
  Zoom("zz_fountain");
  EXPECT_EQ(Impl().FindCurrentHintPlace("zz_fountain").value_or(""), "get_flower1");
  EXPECT_TRUE(O("obj_fountain_get_flower").Input());
}

// ------------------------------------------------------------------------------ wrong uses

struct WrongUse {
  // One row of the table: the item is dropped on the place inside the close-up zz, after the steps
  // in `done`. Item and place need their four-character prefixes, because the test name is cut
  // from them.
  const char* item;
  const char* zz;
  const char* place;
  std::vector<std::string> done;  // the steps before, the step's own condition left out
};
// googletest finds this printer through the type's namespace, so it must stay beside WrongUse. A
// failure then names the item and the place instead of dumping the struct's bytes.
void PrintTo(const WrongUse& w, std::ostream* os) { *os << w.item << " on " << w.place; }

class Lvl2SquareWrongUse : public Lvl2SquareTest, public ::testing::WithParamInterface<WrongUse> {};

TEST_P(Lvl2SquareWrongUse, IsRefusedAndTheItemStays) {
  const WrongUse& w = GetParam();
  Start(w.done);
  Zoom(w.zz);
  // Taken after Start and Zoom, so that entering the room and opening the close-up do not count.
  // The whole of Use lies between this and the comparison, so giving the item must leave the
  // progress unchanged too.
  const rt::Value before = Std();
  Use(w.item, w.place);
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(InBar(w.item));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Std(), before) << "no step moved";
  EXPECT_EQ(C().GetCurrentSubRoom(), w.zz);
}

// Rows refuse for different reasons. The valve on its own place fails because the knife has not
// cleared the flowers; the knife on the ball's place fails because it is a foreign item, though
// the screwdriver has already opened the cover.
INSTANTIATE_TEST_SUITE_P(
    Square, Lvl2SquareWrongUse,
    ::testing::Values(WrongUse{"inv_flask", "zz_fountain", "obj_fountain_use_flask", {}},
                      WrongUse{"inv_lvl2valve", "zz_flowerbed", "obj_flowerbed_use_lvl2valve", {}},
                      WrongUse{"inv_energyball", "zz_horse", "obj_horse_use_energyball", {}},
                      WrongUse{"inv_lvl2spring", "zz_horse", "obj_horse_use_lvl2spring", {}},
                      WrongUse{"inv_lvl2knife", "zz_horse", "obj_horse_use_energyball", {"use_lvl2screwdriver"}},
                      WrongUse{"inv_stick", "zz_housewindow", "obj_housewindow_use_stick", {}},
                      WrongUse{
                          "inv_knittingneedle", "zz_housewindow", "obj_housewindow_use_knittingneedle", {"use_rope"}},
                      WrongUse{"inv_sunkey", "zz_housewindow", "obj_housewindow_use_sunkey", {"use_rope", "use_stick"}},
                      WrongUse{"inv_hammer", "zz_fountain", "obj_fountain_use_flask", {}}),
    [](const ::testing::TestParamInfo<WrongUse>& c) {
      // Dropping the first four characters turns inv_flask and obj_fountain_use_flask into
      // flask_on_fountain_use_flask. googletest requires these names to be unique in the suite and
      // made of letters, digits and underscores, so two rows may not share both item and place.
      return std::string(c.param.item).substr(4) + "_on_" + std::string(c.param.place).substr(4);
    });

// An item of a close-up dropped on that close-up's gate opens it, whether its step can be done yet.
TEST_F(Lvl2SquareTest, AnItemOnItsCloseUpsGateOpensTheCloseUp) {
  const std::vector<std::pair<const char*, const char*>> kCases = {
      {"inv_flask", "zz_fountain"},        {"inv_lvl2knife", "zz_flowerbed"}, {"inv_lvl2valve", "zz_flowerbed"},
      {"inv_lvl2screwdriver", "zz_horse"}, {"inv_energyball", "zz_horse"},    {"inv_lvl2spring", "zz_horse"},
      {"inv_rope", "zz_housewindow"},      {"inv_stick", "zz_housewindow"},   {"inv_knittingneedle", "zz_housewindow"},
      {"inv_sunkey", "zz_housewindow"},    {"inv_hammer", "zz_housewindow"}};
  // A single start serves all the cases, and no step is done in between. An item that was wrongly
  // spent or a step that was wrongly completed would also disturb the cases after it.
  Start();
  for (const auto& [item, zz] : kCases) {
    // The gate's name is built from the close-up's: zz_fountain without its first three characters
    // gives gzz_lvl2square_fountain.
    const std::string gate = "gzz_lvl2square_" + std::string(zz).substr(3);
    Use(item, gate);
    EXPECT_EQ(C().GetCurrentSubRoom(), zz) << item;
    EXPECT_FALSE(Wrong()) << item;
    EXPECT_TRUE(InBar(item)) << item;
    Unzoom();
  }
}

// ------------------------------------------------------------------------------ the horse

TEST_F(Lvl2SquareTest, TheScrewdriverTakesTheStickStillLyingOverTheCover) {
  // get_stick is left out of the save on purpose, so the stick still lies there. The single use of
  // the screwdriver must then complete both get_stick and use_lvl2screwdriver.
  Start();
  Zoom("zz_horse");
  Use("inv_lvl2screwdriver", "obj_horse_use_lvl2screwdriver");
  EXPECT_TRUE(Done("get_stick"));
  EXPECT_TRUE(Done("use_lvl2screwdriver"));
  EXPECT_TRUE(InBar("inv_stick"));
  EXPECT_FALSE(InBar("inv_lvl2screwdriver"));
  EXPECT_EQ(O("spr_horse_left_cover").Alpha(), 1);
  EXPECT_TRUE(O("obj_horse_use_energyball").Input());
  EXPECT_TRUE(O("obj_horse_clk_lvl2spring").Input());
  EXPECT_FALSE(Exists("spr_lvl2square_horse_cover"));
}

TEST_F(Lvl2SquareTest, TheNewSpringBeforeTheOldOneIsOutRemovesItFirstUnderOneLock) {
  // clk_lvl2spring is missing from this save, so the old spring is still in the horse and the drop
  // has to play the removal before the installation.
  Start({"get_stick", "use_lvl2screwdriver"});
  Zoom("zz_horse");
  Give("inv_lvl2spring");
  rt.Settle(2);
  // A bare Drop, because Use would settle past both the moment the spring leaves the bar and the
  // span in which the lock is watched.
  Drop("inv_lvl2spring", "obj_horse_use_lvl2spring");
  EXPECT_FALSE(InBar("inv_lvl2spring")) << "the spring leaves the bar at once";
  bool unlocked = false;
  // Watches in steps of a thirtieth of a second for at most 200 steps, about 6.7 s. If the step
  // never completes, the loop still ends and the Done checks below fail.
  for (int i = 0; i < 200 && !Done("use_lvl2spring"); ++i) {
    rt.Advance(1.0 / 30);
    // Once true, the flag stays true, so even a gap of one step between the two animations is
    // caught. The second Done test leaves out the step in which the installation ends, where the
    // release of the lock is right.
    unlocked = unlocked || (!Locked() && !Done("use_lvl2spring"));
  }
  EXPECT_FALSE(unlocked) << "the input stays held from the removal to the installation";
  EXPECT_TRUE(Done("clk_lvl2spring"));
  EXPECT_TRUE(Done("use_lvl2spring"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_horse") << "without the ball no video";
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_5_mus"));
  EXPECT_TRUE(GateLive("gzz_lvl2square_horse"));
}

class Lvl2HorseOrder : public Lvl2SquareTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Lvl2HorseOrder, TheSecondOfSpringAndBallPlaysTheVideoAndOpensTheWay) {
  const bool spring_first = GetParam();
  // The old spring is already out here, so both orders test only the two uses and not the removal
  // that the new spring can bring with it.
  Start({"get_stick", "use_lvl2screwdriver", "clk_lvl2spring"});
  Zoom("zz_horse");
  Use(spring_first ? "inv_lvl2spring" : "inv_energyball",
      spring_first ? "obj_horse_use_lvl2spring" : "obj_horse_use_energyball");
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_horse") << "one of the two: the close-up stays";
  EXPECT_TRUE(GateLive("gzz_lvl2square_horse"));
  Use(spring_first ? "inv_energyball" : "inv_lvl2spring",
      spring_first ? "obj_horse_use_energyball" : "obj_horse_use_lvl2spring");
  EXPECT_TRUE(Done("use_lvl2spring"));
  EXPECT_TRUE(Done("use_energyball"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  // The horse's gate must be deleted and not merely hidden, hence Exists and not GateLive.
  EXPECT_FALSE(Exists("gzz_lvl2square_horse"));
  EXPECT_TRUE(GateLive("grm_lvl2square_nearlibrary"));
  EXPECT_EQ(O("spr_lvl2square_library_wreck").Alpha(), 1);
  EXPECT_FALSE(Exists("spr_lvl2square_library_door"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_5_mus"));
}

INSTANTIATE_TEST_SUITE_P(Square, Lvl2HorseOrder, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& c) {
  return c.param ? std::string("SpringFirst") : std::string("BallFirst");
});

// ------------------------------------------------------------------------------ the house window

TEST_F(Lvl2SquareTest, TheWindowOpensStepByStepAndGivesItsItems) {
  Start();
  Zoom("zz_housewindow");
  Use("inv_rope", "obj_housewindow_use_rope");
  EXPECT_TRUE(Done("use_rope"));
  EXPECT_EQ(O("spr_lvl2square_window_rope").Alpha(), 1);
  Use("inv_stick", "obj_housewindow_use_stick");
  EXPECT_TRUE(Done("use_stick"));
  EXPECT_EQ(O("anm_housewindow_lattice").Frame(), 153);
  EXPECT_TRUE(Press("spr_housewindow_knifehandle"));
  EXPECT_TRUE(InBar("inv_knifehandle"));
  EXPECT_TRUE(Press("spr_housewindow_dragon12"));
  EXPECT_TRUE(InBar("inv_dragon"));
  // The dragon is one item in the bar made of parts, and ProgressMultyObj lists two for it. The
  // part just found shows with alpha 1, while the other stays at 0.
  EXPECT_EQ(O("inv_dragon1").Alpha(), 1);
  EXPECT_EQ(O("inv_dragon2").Alpha(), 0);

  // The rope, the stick and the pick-ups above are played in the left part; what follows is played
  // in the right one. A drop on a place scrolled out of view is refused, so this scroll cannot be
  // moved further down.
  ScrollWindow();
  Use("inv_knittingneedle", "obj_housewindow_use_knittingneedle");
  EXPECT_TRUE(Done("use_knittingneedle"));
  EXPECT_EQ(O("anm_housewindow_window").Frame(), 108);
  EXPECT_TRUE(Press("spr_housewindow_gargoyleeye2"));
  EXPECT_TRUE(Press("spr_housewindow_librarianfigurine24"));
  // Pressing spr_housewindow_librarianfigurine24 must show part 2 of the figurine, and
  // ProgressMultyObj gives the figurine four parts. The parts may be found in any order, so each
  // has its own object in the bar.
  EXPECT_EQ(O("inv_librarianfigurine2").Alpha(), 1);
  Use("inv_sunkey", "obj_housewindow_use_sunkey");
  EXPECT_EQ(O("anm_housewindow_box").Frame(), 85);
  EXPECT_TRUE(Press("spr_housewindow_librarianfigurine44"));
  EXPECT_TRUE(GateLive("gzz_lvl2square_housewindow")) << "the boards are still nailed";

  // The hammer on the boards: the nails, then the wood; the hammer stays; the window is spent.
  Use("inv_hammer", "obj_housewindow_use_hammer");
  EXPECT_TRUE(Done("use_hammerwindow"));
  EXPECT_TRUE(InBar("inv_crookednails"));
  EXPECT_TRUE(InBar("inv_piecesofwood"));
  EXPECT_TRUE(InBar("inv_hammer"));
  EXPECT_FALSE(Exists("gzz_lvl2square_housewindow"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
}

TEST_F(Lvl2SquareTest, APlaceScrolledOutOfViewTakesNoItemAndTheCometShowsTheWay) {
  Start();
  Zoom("zz_housewindow");
  ScrollWindow();
  const std::string left = "obj_int_frame_subroom_frame_button_left";
  DropNow("inv_rope", "obj_housewindow_use_rope");
  EXPECT_FALSE(Done("use_rope"));
  EXPECT_TRUE(WrongNow());
  EXPECT_TRUE(InBar("inv_rope"));
  EXPECT_TRUE(Pointed(left));

  // Dropped on the scroll button itself (its gate lies over it): the wrong use alone.
  rt.Settle(300);
  // The comet of the first drop must be gone before the next one. Otherwise the check that nothing
  // points at the button would find the old comet.
  ASSERT_FALSE(Pointed(left));
  DropNow("inv_rope", "obj_int_frame_subroom_frame_gate_left");
  EXPECT_TRUE(WrongNow());
  EXPECT_FALSE(Pointed(left));

  // Back at the left part the boards lie out of view.
  rt.Settle(5);
  ScrollWindow();
  // The mirror of the first case: the window is back at its left part, so the pointer must now
  // name the right button.
  DropNow("inv_hammer", "obj_housewindow_use_hammer");
  EXPECT_FALSE(Done("use_hammerwindow"));
  EXPECT_TRUE(Pointed("obj_int_frame_subroom_frame_button_right"));
}

TEST_F(Lvl2SquareTest, TheHammerAfterTheBoardsIsAWrongUse) {
  Start({"use_hammerwindow", "get_crookednails", "get_piecesofwood"});
  Zoom("zz_housewindow");
  ScrollWindow();
  EXPECT_FALSE(Exists("obj_housewindow_use_hammer"));
  // The hammer's own place no longer exists after the boards are gone, so the drop goes on the
  // window's background, and it must be refused there with the hammer kept.
  Use("inv_hammer", "spr_housewindow_back");
  EXPECT_TRUE(Wrong());
  EXPECT_TRUE(InBar("inv_hammer"));
}

// ------------------------------------------------------------------------------ the hammer elsewhere

// The hammer at the guard station's desk and at the library's stair, in those rooms.
class Lvl2HammerElsewhere : public Lvl2SquareTest {
 protected:
  // Works as Start does and shares its progress snapshot, but opens any room of the chapter. The
  // opening steps of the guard station and the library's rooms are saved as well, so that their
  // first visits do not play into the test.
  void StartIn(const std::string& room, const std::vector<std::string>& done) {
    if (!fresh_) fresh_ = Std();
    else Std() = *fresh_;
    std::vector<std::string> all = {"beg_level2", "opn_lvl2square", "opn_securityguardstation", "opn_nearlibrary",
                                    "opn_library"};
    all.insert(all.end(), done.begin(), done.end());
    Saved(all, room);
    Enter();
    rt.Settle(3);
    ASSERT_EQ(C().GetCurrentRoom(), room);
  }
};

TEST_F(Lvl2HammerElsewhere, TheDeskNeedsTheCrookedNailsAndKeepsTheHammer) {
  StartIn("rm_securityguardstation", {});
  Zoom("zz_securityguarddesk");
  Use("inv_hammer", "obj_securityguarddesk_use_hammer");
  EXPECT_TRUE(Wrong()) << "no nails on the desk yet";
  EXPECT_FALSE(Done("use_hammerdesk"));

  // The level is loaded again from the first progress with one more step. The refusal above and
  // the success below therefore differ only by use_crookednails.
  StartIn("rm_securityguardstation", {"use_crookednails"});
  Zoom("zz_securityguarddesk");
  Use("inv_hammer", "obj_securityguarddesk_use_hammer");
  rt.Advance(1);
  // The desk's hammer blow plays as the scene declares it.
  for (const std::string& line : rt.trace().Lines()) EXPECT_EQ(line.find("has no function"), std::string::npos) << line;
  EXPECT_TRUE(Done("use_hammerdesk"));
  EXPECT_TRUE(InBar("inv_hammer"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("obj_securityguarddesk_use_hammer"));
  EXPECT_FALSE(Exists("anm_securityguarddesk_use_hammer"));
  EXPECT_EQ(O("spr_securityguardstation_desk_nails_2").Alpha(), 1);
  // The blow makes the straight nails ready to be taken: their pick-up place must accept input,
  // since taking them is the next step at the desk.
  EXPECT_TRUE(O("obj_securityguarddesk_get_straightnails").Input());
  EXPECT_TRUE(O("obj_securityguarddesk_straightnails").Active());
}

// Done while the game opens in the square, the desk's part waits for the guard station.
TEST_F(Lvl2HammerElsewhere, ALoadInTheSquareRebuildsTheDeskOnlyInTheGuardStation) {
  StartIn(kRoom, {"use_crookednails", "use_hammerdesk"});
  EXPECT_TRUE(Exists("obj_securityguarddesk_use_hammer"));
  rt.Call([&] { Cmn().GotoRoom("rm_securityguardstation"); });
  rt.Settle(5);
  ASSERT_EQ(C().GetCurrentRoom(), "rm_securityguardstation");
  EXPECT_FALSE(Exists("obj_securityguarddesk_use_hammer"));
  EXPECT_EQ(O("spr_securityguardstation_desk_nails_2").Alpha(), 1);
}

TEST_F(Lvl2HammerElsewhere, TheStairSpendsTheHammerAndOpensTheShelves) {
  StartIn("rm_library", {"use_piecesofwood"});
  Zoom("zz_stair");
  Use("inv_hammer", "obj_stair_use_hammer");
  EXPECT_TRUE(Wrong()) << "the nails are not in the stair yet";
  EXPECT_TRUE(InBar("inv_hammer"));

  // The second load adds the nails and nothing else. The window and desk steps are not in this
  // save, yet the stair must still take the hammer, so spending it cannot depend on its other uses
  // having been made.
  StartIn("rm_library", {"use_piecesofwood", "use_straightnails"});
  Zoom("zz_stair");
  Give("inv_hammer");
  rt.Settle(2);
  // Dropped without Use, which would settle to the end and could not show that the hammer leaves
  // the bar at once and not after the animation.
  Drop("inv_hammer", "obj_stair_use_hammer");
  EXPECT_FALSE(InBar("inv_hammer")) << "the hammer leaves at once";
  rt.Settle(30);
  EXPECT_TRUE(Done("use_hammerstair"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("gzz_library_stair"));
  EXPECT_TRUE(GateLive("gzz_library_shelves"));
}

// ------------------------------------------------------------------------------ gate-closing steps

// The steps whose last one retires a close-up's gate, each played as early as the scene allows,
// in every order, with a leave and a return after each: the gate stays until the last, which
// retires it and closes the close-up.
struct GateRule {
  const char* zz;
  const char* gate;
  std::vector<std::string> saved;  // what the scene needs before the steps can be played
  // Play splits each entry at single spaces, so an extra space would end up in a name. Every
  // permutation is played, so steps that depend on one another do not belong here; the earlier one
  // goes into `saved`.
  std::vector<std::string> steps;  // "click OBJ" or "use ITEM PLACE"
  bool deleted;                    // the gate goes (else it only hides)
};
void PrintTo(const GateRule& r, std::ostream* os) { *os << r.zz; }

class Lvl2SquareGateRule : public Lvl2SquareTest, public ::testing::WithParamInterface<GateRule> {
 protected:
  // For "use inv_flask obj_fountain_use_flask" the first space gives the kind "use" and the second
  // separates the item from the place. Whatever is not "click" is treated as a use.
  void Play(const GateRule& r, const std::string& step) {
    const size_t sp = step.find(' ');
    const std::string kind = step.substr(0, sp), rest = step.substr(sp + 1);
    const bool window = std::string(r.zz) == "zz_housewindow";
    if (kind == "click") {
      // The figurine parts lie in the window's right part and the dragon in the left. Another
      // click on the right side would need its name added to this test.
      if (window) WindowPart(rest.find("librarianfigurine") != std::string::npos);
      ASSERT_TRUE(Press(rest)) << rest;
    } else {
      const size_t sp2 = rest.find(' ');
      const std::string item = rest.substr(0, sp2), place = rest.substr(sp2 + 1);
      // Each use in the window scrolls to the right part, which suits the hammer. A row that plays
      // the rope or the stick would need the left part here.
      if (window) WindowPart(true);
      Use(item, place);
    }
  }
};

TEST_P(Lvl2SquareGateRule, TheGateGoesOnlyWithTheLastStepInAnyOrder) {
  const GateRule& r = GetParam();
  std::vector<size_t> order(r.steps.size());
  // The order has to begin ascending, because next_permutation returns false only on wrapping
  // round to that order. Started elsewhere, it would skip orders. Two steps give 2 rounds, three
  // give 6 and four give 24, each with its own level load.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  do {
    SCOPED_TRACE(::testing::PrintToString(order));
    Start(r.saved);
    for (size_t k = 0; k < order.size(); ++k) {
      // After the first step the close-up has been left, so it is opened again here before the
      // next one.
      if (C().GetCurrentSubRoom() != r.zz) Zoom(r.zz);
      Play(r, r.steps[order[k]]);
      // Every step but the last must leave the gate usable. The valve's turn closes the flowerbed
      // by itself even when the rope or the needle remains, so the close-up is left below only if
      // it is still open.
      if (k + 1 < order.size()) {
        EXPECT_TRUE(GateLive(r.gate)) << r.steps[order[k]] << " left the gate";
        // Leave and come back mid-puzzle.
        if (C().GetCurrentSubRoom() == r.zz) Unzoom();
        EXPECT_TRUE(GateLive(r.gate));
      }
    }
    EXPECT_EQ(C().GetCurrentSubRoom(), "") << "the last step closes the close-up";
    EXPECT_FALSE(GateLive(r.gate));
    // GateLive is false for a hidden gate and for a deleted one alike; this line tells them apart.
    // The flowerbed's gate must still exist, and the other three must be gone.
    EXPECT_EQ(Exists(r.gate), !r.deleted);
    EXPECT_FALSE(Locked());
  } while (std::next_permutation(order.begin(), order.end()));
}

// `saved` holds what makes each listed step playable in any order. The fountain's row needs the
// valve turned, since the flower takes no input before that. The horse's row leaves the old spring
// in, so its new spring also has to bring about the removal.
INSTANTIATE_TEST_SUITE_P(
    Square, Lvl2SquareGateRule,
    ::testing::Values(
        GateRule{"zz_fountain",
                 "gzz_lvl2square_fountain",
                 {"use_lvl2knife", "use_lvl2valve", "clk_lvl2valve"},
                 {"click obj_fountain_get_flower", "use inv_flask obj_fountain_use_flask"},
                 true},
        GateRule{
            "zz_flowerbed",
            "gzz_lvl2square_flowerbed",
            {"use_lvl2knife", "use_lvl2valve"},
            {"click spr_flowerbed_rope", "click spr_flowerbed_knittingneedle", "click obj_flowerbed_clk_lvl2valve"},
            false},
        GateRule{"zz_horse",
                 "gzz_lvl2square_horse",
                 {"get_stick", "use_lvl2screwdriver"},
                 {"use inv_lvl2spring obj_horse_use_lvl2spring", "use inv_energyball obj_horse_use_energyball"},
                 true},
        GateRule{"zz_housewindow",
                 "gzz_lvl2square_housewindow",
                 {"use_rope", "use_stick", "get_knifehandle", "use_knittingneedle", "get_gargoyleeye2", "use_sunkey"},
                 {"click spr_housewindow_dragon12", "click spr_housewindow_librarianfigurine24",
                  "click spr_housewindow_librarianfigurine44", "use inv_hammer obj_housewindow_use_hammer"},
                 true}),
    [](const ::testing::TestParamInfo<GateRule>& c) { return std::string(c.param.zz).substr(3); });

// ------------------------------------------------------------------------------ replay

TEST_F(Lvl2SquareTest, ALoadAfterTheValveRebuildsTheRunningFountain) {
  // The turn, the rope and the needle are the three steps the flowerbed's gate waits for. With all
  // of them saved, the load itself must hide the gate, though none is played.
  Start({"use_lvl2knife", "use_lvl2valve", "clk_lvl2valve", "get_rope", "get_knittingneedle"});
  EXPECT_EQ(O("vid_lvl2square_fountain").Parent(), kRoom);
  EXPECT_EQ(O("vid_fountain_fountain").Parent(), "zz_fountain");
  EXPECT_FALSE(Exists("spr_lvl2square_fountain_flower"));
  EXPECT_TRUE(rt.sound().IsPlaying(rm_lvl2square::kFountainEnv));
  EXPECT_FALSE(GateLive("gzz_lvl2square_flowerbed"));
  EXPECT_TRUE(Exists("gzz_lvl2square_flowerbed")) << "hidden, not deleted";
  EXPECT_TRUE(InBar("inv_rope"));
  EXPECT_TRUE(InBar("inv_knittingneedle"));
  EXPECT_EQ(O("anm_flowerbed_flowers").Frame(), 132);
  EXPECT_FALSE(Locked());
}

TEST_F(Lvl2SquareTest, ALoadWithTheHorseDoneOpensTheWayWithoutTheVideo) {
  Start({"get_stick", "use_lvl2screwdriver", "use_energyball", "use_lvl2spring", "clk_lvl2spring"});
  EXPECT_FALSE(Exists("gzz_lvl2square_horse"));
  EXPECT_TRUE(GateLive("grm_lvl2square_nearlibrary"));
  EXPECT_FALSE(Impl().video_inprogress);
  // The bar is rebuilt from the steps: the stick was taken and not yet used, so it is there; the
  // new spring was used, so it is not.
  EXPECT_TRUE(InBar("inv_stick"));
  EXPECT_FALSE(InBar("inv_lvl2spring"));
  EXPECT_FALSE(Locked());
}

TEST_F(Lvl2SquareTest, ALoadWithTheWindowSpentRebuildsItsItemsAndKeepsTheHammer) {
  Start({"use_rope", "use_stick", "get_knifehandle", "use_knittingneedle", "get_gargoyleeye2", "get_librarianfigurine2",
         "get_dragon1", "use_sunkey", "get_librarianfigurine4", "use_hammerwindow", "get_crookednails",
         "get_piecesofwood", "use_hammerdesk"});
  EXPECT_FALSE(Exists("gzz_lvl2square_housewindow"));
  for (const char* item : {"inv_knifehandle", "inv_gargoyleeye2", "inv_dragon", "inv_librarianfigurine",
                           "inv_crookednails", "inv_piecesofwood"})
    EXPECT_TRUE(InBar(item)) << item;
  EXPECT_FALSE(InBar("inv_rope"));
  // The save holds get_librarianfigurine2 and get_librarianfigurine4, so exactly those parts must
  // show. Part 1 was not found and stays at alpha 0, although the figurine itself is in the bar.
  EXPECT_EQ(O("inv_librarianfigurine2").Alpha(), 1);
  EXPECT_EQ(O("inv_librarianfigurine4").Alpha(), 1);
  EXPECT_EQ(O("inv_librarianfigurine1").Alpha(), 0);
  // The same frame that using the sun key leaves in play, reached here by the replay alone.
  EXPECT_EQ(O("anm_housewindow_box").Frame(), 85);
  EXPECT_EQ(O("spr_lvl2square_window_sundoor_2").Alpha(), 1);
}

// A frame function the scene lacks is an animation already ended: the step completes and the
// input comes back.
TEST_F(Lvl2SquareTest, AMissingFrameFunctionLeavesNoInputLocked) {
  Start();
  // The function is removed after Start, because the object exists only once the scene is loaded,
  // and before the drop that would play it.
  rt.O("anm_flowerbed_flowers").Raw()->mutable_extra().sequences.erase("func_use_bugs");
  Zoom("zz_flowerbed");
  Use("inv_lvl2knife", "obj_flowerbed_use_lvl2knife");
  EXPECT_TRUE(Done("use_lvl2knife"));
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace level2_test
