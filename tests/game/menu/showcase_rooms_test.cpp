// The achievements and collectables rooms: what they show, what flashes once, the tooltip and
// highlight under the pointer, the statuette window, and the ways out in the menu and in a chapter.
#include <gtest/gtest.h>

#include "game/interface/int_achiev.h"
#include "game/interface/int_bonus.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "rooms_fixture.h"

namespace rooms_test {
namespace {

using game::rm_achievements;
using game::rm_collectable;
// Both rooms play this one sound for their flashes, so the tests count flashes in either room with
// Playing(kFlashSound). Playing compares the path exactly and leaves out sounds that are fading.
constexpr const char* kFlashSound = "assets/levels/common/audio/aud_achive_fx";

// One record of State()["collectable"]. num is the statuette's place, counted from 1.
// first_appearance true makes the place flash on the next entry, and that entry writes it back as
// false.
rt::Value Found(int n, bool first) { return {{"num", n}, {"first_appearance", first}}; }

class ShowcaseTest : public RoomsFixture {
 protected:
  // These accessors dereference the looked-up module without a check, so they are for use after
  // ToMenu or ToChapter, when the level with its rooms is loaded.
  rm_achievements& Ach() { return *rt.modules().Get<rm_achievements>("rm_achievements"); }
  rm_collectable& Col() { return *rt.modules().Get<rm_collectable>("rm_collectable"); }
  game::common_impl& Impl() { return *rt.modules().Get<game::common_impl>("common_impl"); }
  // Reached achievement by id: count at its goal, revealed flag as given.
  void Reach(const std::string& id, int revealed = 0) {
    // A record is {count, revealed, goal}. The goal is read before the record is overwritten, so
    // it survives: {0, 0, 3} becomes {3, 0, 3}.
    const double goal = rt::Num(State()["achiev"][id][2], 1);
    State()["achiev"][id] = {goal, revealed, goal};
  }
  int Revealed(const std::string& id) { return static_cast<int>(rt::Num(State()["achiev"][id][1])); }
  // Raw() is tested before extra() is read, so a name with no object behind it reads as not
  // flashing and is not dereferenced.
  bool Flashing(const std::string& fx) { return O(fx).Raw() && O(fx).Raw()->extra().emitting; }
  // Goes straight to the room, without the clicks that lead there, and waits until it is open. A
  // failed ASSERT_EQ in here ends only this helper; the calling test runs on.
  void EnterMenuRoom(const std::string& room) {
    Call([&] { C().GotoRoom(room); });
    Pass();
    ASSERT_EQ(Shown(), room);
  }
  // Where the press led is left to the caller to check, because it does not always change the
  // room: a press on the statuette window's gate closes the window and the player stays.
  void Leave(const std::string& exit) {
    Call([&] { rt.input().Release(exit); });
    Pass();
  }
};

// ------------------------------------------------------------------------ achievements

TEST_F(ShowcaseTest, NewAchievementsFlashOnceAndCollectorNeverShows) {
  // ToMenu has to come first, since it makes the profile whose records Reach reads and rewrites.
  // The records must stand before the room is entered, because the entry decides what shows and
  // what flashes.
  ToMenu();
  Reach("one_ho_without_hint");
  Reach("three_item_ho");
  Reach("one_mg_without_skip", 1);  // flashed on an earlier visit
  // Its count is at the goal and its revealed flag is 0, just like the two new achievements above,
  // so nothing in the record itself explains why place 26 stays empty.
  Reach("collector");
  EnterMenuRoom("rm_achievements");

  // Places 1, 9 and 14 belong to the three achievements reached above, in that order. A picture
  // shows whether or not its achievement has flashed before.
  for (int i : {1, 9, 14}) EXPECT_DOUBLE_EQ(O(rm_achievements::Picture(i)).Alpha(), 1) << i;
  EXPECT_DOUBLE_EQ(O(rm_achievements::Picture(2)).Alpha(), 0);
  // The state array counts from 0 while Picture, Flash and Area count from 1: index 0 is place 1
  // and index 1 is place 2.
  EXPECT_EQ(C().Game_().rm_acievements_state[0], 1);
  EXPECT_EQ(C().Game_().rm_acievements_state[1], 0);
  EXPECT_TRUE(Flashing(rm_achievements::Flash(1)));
  EXPECT_TRUE(Flashing(rm_achievements::Flash(9)));
  EXPECT_FALSE(Flashing(rm_achievements::Flash(14)));
  // Three pictures show, but place 14 came in with its revealed flag at 1, so the count is 2 and
  // not 3.
  EXPECT_EQ(Playing(kFlashSound), 2) << "one sound per new achievement, all at once";
  // The entry itself writes these flags. They are what keeps the second visit below from flashing
  // again.
  EXPECT_EQ(Revealed("one_ho_without_hint"), 1);
  EXPECT_EQ(Revealed("three_item_ho"), 1);
  // "collector": no picture, no flash, no hover area, no revealed flag written.
  EXPECT_DOUBLE_EQ(O(rm_achievements::Picture(26)).Alpha(), 0);
  EXPECT_FALSE(Flashing(rm_achievements::Flash(26)));
  EXPECT_FALSE(O(rm_achievements::Area(26)).Input());
  EXPECT_FALSE(O(rm_achievements::Area(26)).Visible());
  EXPECT_DOUBLE_EQ(O(rm_achievements::kCollectorAppear).Alpha(), 0);
  EXPECT_EQ(Revealed("collector"), 0);

  Leave(rm_achievements::kExit);
  EXPECT_EQ(Shown(), "rm_extra");
  // Lets the two sounds of the first visit run out. Otherwise Playing would still count them after
  // the second entry.
  rt.Advance(3);
  EnterMenuRoom("rm_achievements");
  EXPECT_EQ(Playing(kFlashSound), 0) << "nothing flashes a second time";
  EXPECT_DOUBLE_EQ(O(rm_achievements::Picture(1)).Alpha(), 1);
}

TEST_F(ShowcaseTest, FromTheFlowerCounterTheNextFlowerAchievementFlashes) {
  struct Case {
    std::vector<std::string> reached;
    int flashes;  // place, 0 for none
  };
  // The order follows the places: the entry at index i stands at place 20 + i. With the first two
  // reached, the next one is index 2, so place 22 flashes; with all six reached there is no next
  // one.
  const std::vector<std::string> all = {"collect_1_flower",   "collect_5_flowers",   "collect_15_flowers",
                                        "collect_30_flowers", "collect_100_flowers", "collect_200_flowers"};
  ToMenu();
  for (const Case& k : {Case{{}, 20}, Case{{"collect_1_flower", "collect_5_flowers"}, 22}, Case{all, 0}}) {
    // The rounds share one profile, so what an earlier round reached is wiped first. The goal of 1
    // then makes Reach write {1, 1, 1}.
    for (const auto& id : all) State()["achiev"][id] = {0, 0, 1};
    // Revealed is 1, so no reached achievement can flash as new. A flash in this test can come
    // only from the counter's mark.
    for (const auto& id : k.reached) Reach(id, 1);
    // The mark must be set before the entry, which reads it, and again in each round, because
    // closing the room clears it.
    Ach().SetFromIntBonus(true);
    EnterMenuRoom("rm_achievements");
    // All six places are compared, so a second flash fails as surely as a missing one. When
    // flashes is 0 the right side is false for every i, and all six must stay dark.
    for (int i = 20; i <= 25; ++i)
      EXPECT_EQ(Flashing(rm_achievements::Flash(i)), i == k.flashes) << "place " << i << " of case " << k.flashes;
    EXPECT_EQ(Playing(kFlashSound), k.flashes ? 1 : 0);
    Leave(rm_achievements::kExit);
    EXPECT_FALSE(Ach().from_int_bonus) << "cleared as the room closes";
    rt.Advance(3);  // the flash sound ends
  }
}

TEST_F(ShowcaseTest, HoverShowsTheTooltipAndLightsOnlyPlacesNotReached) {
  ToMenu();
  Reach("three_ho_without_hint", 1);
  EnterMenuRoom("rm_achievements");

  Call([&] { rt.input().Enter(rm_achievements::Area(2)); });
  ASSERT_EQ(Tooltip().size(), 1u);
  EXPECT_EQ(Tooltip()[0].str_1, "ce_ach_three_ho_without_hint");
  EXPECT_EQ(Tooltip()[0].str_2, "ce_ach_three_ho_without_hint_text");
  // 1.2 s is the whole length of the highlight's fade, as place 5 shows below, so a highlight on
  // this place would be fully lit by now and not merely late.
  rt.Advance(1.2);
  EXPECT_DOUBLE_EQ(O(rm_achievements::Highlight(2)).Alpha(), 0) << "a reached place gets no highlight";

  Call([&] { rt.input().Enter(rm_achievements::Area(5)); });
  EXPECT_EQ(Tooltip()[0].str_1, "ce_ach_all_ho_without_hint");
  // The fade is even: half of its 1.2 s brings half of the final 0.5, which is 0.25.
  rt.Advance(0.6);
  EXPECT_NEAR(O(rm_achievements::Highlight(5)).Alpha(), 0.25, 1e-6);
  rt.Advance(0.6);
  EXPECT_NEAR(O(rm_achievements::Highlight(5)).Alpha(), 0.5, 1e-6);
  Call([&] { rt.input().Leave(rm_achievements::Area(5)); });
  rt.Advance(1.2);
  EXPECT_NEAR(O(rm_achievements::Highlight(5)).Alpha(), 0, 1e-6);
}

TEST_F(ShowcaseTest, InTheMenuTheAchievementsRoomKeepsTheMusicAndReturnsToTheExtras) {
  ToMenu();
  const std::string music = "assets/levels/common/audio/aud_tarn8_main_mus";
  // Asserted beforehand, because the check that the room leaves the music alone means nothing
  // unless the music was playing.
  ASSERT_TRUE(rt.sound().IsPlaying(music));
  EnterMenuRoom("rm_achievements");
  EXPECT_TRUE(Ach().in_rm_acievements);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_achivements_env"));
  EXPECT_TRUE(rt.sound().IsPlaying(music)) << "the room leaves the menu's music alone";
  // Released without Leave, so that the mark can be read before any time passes and the rooms
  // change.
  Call([&] { rt.input().Release(rm_achievements::kExit); });
  EXPECT_TRUE(Ach().in_rm_acievements) << "the room the player comes back to clears it";
  Pass();
  EXPECT_EQ(Shown(), "rm_extra");
  // The extras room, once open, has taken the mark and plays its own soundtrack, not the menu's.
  EXPECT_FALSE(Ach().in_rm_acievements);
  EXPECT_FALSE(rt.sound().IsPlaying(music));
}

TEST_F(ShowcaseTest, InAChapterTheAchievementsRoomHidesTheInterfaceAndReturnsToTheRoomLeft) {
  ToChapter();
  // One id for each place, with "collector" at place 26 counted in.
  EXPECT_EQ(C().Game_().rm_achievements_array.size(), 26u) << "the chapter's Init fills the ids";
  EXPECT_EQ(O("rm_achievements").Parent(), game::room::kHub);
  Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
  // Read before Pass: the counter sets the mark in the call itself, ahead of the room's entry that
  // needs it.
  EXPECT_TRUE(Ach().from_int_bonus);
  Pass();
  ASSERT_EQ(Shown(), "rm_achievements");
  rt.Advance(0.1);  // the widgets' 0.6 s fade began with PreOpen
  EXPECT_TRUE(Impl().go_acievements);
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_main_mus"));
  EXPECT_TRUE(Flashing(rm_achievements::Flash(20))) << "the first flower achievement";
  for (const char* id : ChapterWidgets()) {
    const std::string root = Root(id);
    // A widget this level does not have is passed over, so the loop checks only those with an
    // object in the scene.
    if (root.empty()) continue;
    EXPECT_FALSE(O(root).Input()) << root;
    EXPECT_DOUBLE_EQ(O(root).Alpha(), 0) << root;
  }

  Leave(rm_achievements::kExit);
  EXPECT_EQ(Shown(), "rm_b");
  // The recorded room must agree with the one on the screen. A trip that left its own room
  // recorded would fail here.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  EXPECT_FALSE(Ach().in_rm_acievements);
  EXPECT_FALSE(Impl().go_acievements);
  EXPECT_FALSE(rt.sound().IsPlaying("assets/levels/common/audio/aud_tarn8_main_mus"));
  EXPECT_FALSE(Locked());
  for (const char* id : ChapterWidgets()) {
    const std::string root = Root(id);
    if (root.empty()) continue;
    EXPECT_TRUE(O(root).Input()) << root;
    EXPECT_TRUE(O(root).Visible()) << root;
    EXPECT_DOUBLE_EQ(O(root).Alpha(), 1) << root;
  }
  // The counter and the toasts are not in ChapterWidgets(), so the loop above does not reach them
  // and they are checked by name.
  EXPECT_TRUE(O("int_bonus").Input());
  EXPECT_TRUE(O("int_achiev").Input());
}

// A trip from the chapter leaves no sequence behind: while a full-screen video plays (a press on
// the counter there passed its cover) no trip starts, and what the story did for the room while
// the player stood in the achievements room runs as he comes back, as entering the room does.
TEST_F(ShowcaseTest, ATripLeavesNoSequenceBehindAndItsRoomCatchesUpOnTheReturn) {
  ToChapter();
  int ended = 0;
  Call([&] { Impl().PlayFullscreenVideo("vid_test", [&] { ++ended; }); });
  // The counter's method is called directly and not through a click, so the video's cover plays no
  // part: the trip itself has to refuse.
  Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
  Pass();
  EXPECT_EQ(Shown(), "rm_b") << "no trip while the video plays";
  EXPECT_FALSE(Impl().go_acievements);
  // Long enough for the video to end. The player is still in rm_b afterwards, so the trip was
  // dropped and not put off, and the video's end was reported exactly once.
  rt.Advance(30);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Shown(), "rm_b");

  int caught_up = 0;
  Call([&] {
    // The last argument ties the handler to rm_b. The event raised from the achievements room is
    // therefore held, and runs once when rm_b is entered again: neither lost nor doubled.
    C().AddSubscriber(
        "clk_tripcatchup", [&] { ++caught_up; }, "rm_b");
  });
  Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
  Pass();
  ASSERT_EQ(Shown(), "rm_achievements");
  Call([&] { C().CallEventHandler("clk_tripcatchup"); });
  EXPECT_EQ(caught_up, 0) << "bound to the room left";
  Leave(rm_achievements::kExit);
  EXPECT_EQ(Shown(), "rm_b");
  EXPECT_EQ(caught_up, 1);
}

// Asked while a room change runs, the trip would wait for the change's end and leave the new
// room's entry (its video) to play over the achievements room: it is refused at once, and the
// player stands in the room he was going to.
TEST_F(ShowcaseTest, NoTripDuringARoomChangeOrUnderADialog) {
  ToChapter();
  // Asks at the start of the change and at two moments within it. The target alternates from rm_b,
  // giving rm_c, rm_b, rm_c, so each round is a real change.
  for (double after : {0.0, 0.3, 0.9}) {
    const std::string to = Shown() == "rm_b" ? "rm_c" : "rm_b";
    Call([&] { C().GotoRoom(to); });
    rt.Advance(after);
    Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
    // Well past the end of the change, so a trip that had only been queued would have shown itself
    // by now.
    rt.Advance(3);
    EXPECT_EQ(Shown(), to) << after;
    EXPECT_FALSE(Impl().go_acievements) << after;
    EXPECT_FALSE(Ach().from_int_bonus) << after;
    EXPECT_TRUE(O("int_bonus").Input()) << after;
  }
  // Nor under a plain dialog (a refused hint's): it too would stand over the achievements room.
  Call([&] { Ui().WidgetAdd(game::InterfaceWidget_Dialog); });
  Call([&] { Ui().DialogShow("str_hardcore_hint", 512, 384); });
  rt.Advance(1);
  // Makes sure the dialog really stands and takes input; otherwise the refusal below would prove
  // nothing about dialogs.
  ASSERT_TRUE(rt.scene().TakesInput("obj_dialog_transpanent"));
  Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
  rt.Advance(3);
  EXPECT_NE(Shown(), "rm_achievements");
  Call([&] { Ui().DialogHide(); });
  rt.Advance(2);
  // The dialog must be gone before the window is tried, or it could be the cause of the next
  // refusal.
  ASSERT_FALSE(rt.scene().TakesInput("obj_dialog_transpanent"));
  // Nor while a window stands over the chapter: it would stand over the achievements room too.
  Call([&] { Ui().WidgetAdd(game::InterfaceWidget_Window); });
  Call([&] { C().DialogWindowShow("common", "noaudio", false); });
  rt.Advance(1);
  ASSERT_FALSE(rt.modules().Get<game::int_window>("int_window")->Stack().empty());
  Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
  rt.Advance(3);
  EXPECT_NE(Shown(), "rm_achievements");
  EXPECT_FALSE(Impl().go_acievements);
  auto* stack = rt.modules().Get<game::int_window>("int_window");
  // A copy, because Hide takes windows off the stack that the loop would otherwise be walking.
  const std::vector<std::string> shown = stack->Stack();
  for (const std::string& w : shown) Call([&] { stack->Hide(w); });
  rt.Advance(2);
  ASSERT_TRUE(stack->Stack().empty());
  // Once the room stands, the trip goes.
  Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
  // The same call was refused five times above, three times in the loop, then under the dialog and
  // under the window. None of the refusals may leave a block behind.
  Pass();
  EXPECT_EQ(Shown(), "rm_achievements");
}

// The trip closes what would stand over the achievements room: the strategy guide goes with the
// complex item, the close-up and the map, and the room's exit takes the press.
TEST_F(ShowcaseTest, ATripClosesTheGuide) {
  ToChapter();
  Call([&] { Ui().WidgetAdd(game::InterfaceWidget_StrategyGuide); });
  Call([&] { Ui().StrategyGuideShow(); });
  rt.Advance(1);
  auto* guide = rt.modules().Get<game::StrategyGuideApi>("int_strategy_guide");
  ASSERT_TRUE(guide && guide->isActive());
  Call([&] { rt.modules().Get<game::int_bonus>("int_bonus")->GotoSecretroom(); });
  Pass();
  ASSERT_EQ(Shown(), "rm_achievements");
  EXPECT_FALSE(guide->isActive());
  rt.Advance(1);
  EXPECT_EQ(O("int_strategy_guide").Parent(), "");
  // Click reports who received the press, which Leave does not look at. If something still covered
  // the exit, the failure would name it.
  const rt::Outcome out = rt.input().Click(rm_achievements::kExit);
  EXPECT_EQ(out.result, rt::Delivery::Delivered) << out.receiver;
  Pass();
  EXPECT_EQ(Shown(), "rm_b");
}

// What the pointer held out when the trip took the input hears no leave: the trip lets it go, and
// the counter or the toast is home again by the player's return.
TEST_F(ShowcaseTest, ATripLetsGoOfTheCounterOrToastItWasTakenBy) {
  ToChapter();
  auto* counter = rt.modules().Get<game::int_bonus>("int_bonus");
  Call([&] { counter->BonusMouseEnter(false); });
  rt.Advance(1);
  // The panel must really be out before the trip, or finding it at 0 afterwards would show
  // nothing.
  ASSERT_NEAR(O(game::int_bonus::kPanel).X(), game::int_bonus::kShownX, 1e-9);
  Call([&] { counter->GotoSecretroom(); });
  Pass();
  ASSERT_EQ(Shown(), "rm_achievements");
  // No leave event was sent, so the trip itself must have cleared this. A counter still hovered
  // would keep its panel out.
  EXPECT_FALSE(counter->hovered());
  rt.Advance(3);
  Leave(rm_achievements::kExit);
  ASSERT_EQ(Shown(), "rm_b");
  EXPECT_NEAR(O(game::int_bonus::kPanel).X(), 0, 1e-9);
  EXPECT_EQ(State()["show_bonus"], 0);

  auto* toasts = rt.modules().Get<game::int_achiev>("int_achiev");
  Reach("one_ho_without_hint");
  Call([&] { Gi().ShowAchiev("one_ho_without_hint"); });
  rt.Advance(1);
  // Panels count from 1 here and in Panel(1), while busy_panel counts from 0, so busy_panel[0]
  // below is this same toast. hovered() at 0 means no panel is held.
  Call([&] { toasts->AchMouseEnter(1, false); });
  Call([&] { toasts->GotoAchievements(); });
  Pass();
  ASSERT_EQ(Shown(), "rm_achievements");
  EXPECT_EQ(toasts->hovered(), 0);
  rt.Advance(6);
  Leave(rm_achievements::kExit);
  ASSERT_EQ(Shown(), "rm_b");
  EXPECT_EQ(toasts->busy_panel[0], 0);
  EXPECT_LE(O(game::int_achiev::Panel(1)).X(), game::int_achiev::kRestX);
}

TEST_F(ShowcaseTest, DamagedAchievementRecordsShowNothingReached) {
  ToMenu();
  State()["achiev"]["one_ho_without_hint"] = "x";
  // A record cut short: it has a count of 1 but neither flag nor goal, and must not pass for
  // reached.
  State()["achiev"]["three_ho_without_hint"] = rt::Value::array({1});
  EnterMenuRoom("rm_achievements");
  EXPECT_DOUBLE_EQ(O(rm_achievements::Picture(1)).Alpha(), 0);
  EXPECT_DOUBLE_EQ(O(rm_achievements::Picture(2)).Alpha(), 0);
  Leave(rm_achievements::kExit);
  // Now the whole table is an empty array where ids are looked up. The entry has to get through
  // that too and flash nothing.
  State()["achiev"] = rt::Value::array();
  EnterMenuRoom("rm_achievements");
  EXPECT_EQ(Playing(kFlashSound), 0);
}

// ------------------------------------------------------------------------ collectables

TEST_F(ShowcaseTest, NewStatuettesFlashOnceAndFoundOnesStandAnimated) {
  ToMenu();
  State()["collectable"] = rt::Value::array({Found(3, true), Found(7, true), Found(5, false), Found(3, true)});
  EnterMenuRoom("rm_collectable");
  // Statuette n sits at index n - 1, so 3, 5 and 7 set indices 2, 4 and 6. The second record of 3
  // changes nothing.
  EXPECT_EQ(Col().rm_collectable_state, (std::array<int, 12>{0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0}));
  // The total counts places and not finds: it is 12 with three statuettes found.
  EXPECT_EQ(Col().CollectableTotal(), 12);
  EXPECT_TRUE(Flashing(rm_collectable::Flash(3)));
  EXPECT_TRUE(Flashing(rm_collectable::Flash(7)));
  EXPECT_FALSE(Flashing(rm_collectable::Flash(5)));
  EXPECT_EQ(Playing(kFlashSound), 2) << "a statuette recorded twice flashes once";
  // Both records of statuette 3 must be cleared. One left true would make it flash again on the
  // next visit.
  for (const auto& e : State()["collectable"]) EXPECT_EQ(e["first_appearance"], false);
  // One new and one known statuette: apart from the flash, they must look the same.
  for (int n : {3, 5}) {
    EXPECT_DOUBLE_EQ(O(rm_collectable::Statuette(n)).Alpha(), 1);
    EXPECT_TRUE(O(rm_collectable::Statuette(n)).Raw()->extra().playing);
    EXPECT_DOUBLE_EQ(O(rm_collectable::Shadow(n)).Alpha(), 1);
  }
  EXPECT_DOUBLE_EQ(O(rm_collectable::Statuette(1)).Alpha(), 0);
  EXPECT_FALSE(O(rm_collectable::Statuette(1)).Raw()->extra().playing);
  EXPECT_DOUBLE_EQ(O(rm_collectable::Shadow(1)).Alpha(), 0);
  EXPECT_TRUE(rt.sound().IsPlaying(rm_collectable::kMusic));

  Leave(rm_collectable::kExit);
  EXPECT_EQ(Shown(), "rm_extra");
  EXPECT_FALSE(rt.sound().IsPlaying(rm_collectable::kMusic));
  rt.Advance(3);
  EnterMenuRoom("rm_collectable");
  EXPECT_EQ(Playing(kFlashSound), 0);
}

TEST_F(ShowcaseTest, EveryPlaceNamesItsStatuetteAndOnlyEmptyPlacesLightUp) {
  ToMenu();
  State()["collectable"] = rt::Value::array({Found(2, false)});
  EnterMenuRoom("rm_collectable");
  struct Case {
    int n;
    int cursor;
    double lit;
  };
  // Place 2 is filled: loupe cursor, outline dark. Place 4 is empty: default cursor, outline lit
  // to 0.5 after 1.2 s.
  for (const Case& k : {Case{2, game::cursor::CURSOR_LOUPE, 0}, Case{4, game::cursor::CURSOR_DEFAULT, 0.5}}) {
    Call([&] { rt.input().Enter(rm_collectable::Place(k.n)); });
    ASSERT_EQ(Tooltip().size(), 1u);
    EXPECT_EQ(Tooltip()[0].str_1, "ce_col_" + std::to_string(k.n));
    EXPECT_EQ(Tooltip()[0].str_2, "");
    EXPECT_EQ(rt.input().Cursor(), k.cursor) << k.n;
    rt.Advance(1.2);
    EXPECT_NEAR(O(rm_collectable::Outline(k.n)).Alpha(), k.lit, 1e-6) << k.n;
    Call([&] { rt.input().Leave(rm_collectable::Place(k.n)); });
    EXPECT_EQ(rt.input().Cursor(), game::cursor::CURSOR_DEFAULT);
    rt.Advance(1.2);
    EXPECT_NEAR(O(rm_collectable::Outline(k.n)).Alpha(), 0, 1e-6);
  }
  // An empty place opens no window.
  Call([&] { rt.input().Release(rm_collectable::Place(4)); });
  EXPECT_EQ(Col().window_shown(), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(ShowcaseTest, TheWindowShowsTextAndVideoAndTheExitClosesItBeforeLeaving) {
  ToMenu();
  State()["collectable"] = rt::Value::array({Found(6, false)});
  EnterMenuRoom("rm_collectable");
  const std::string video = rm_collectable::Video(6);

  Call([&] { rt.input().Release(rm_collectable::Place(6)); });
  // Checked before any time passes: number, lock, texts and video are all set by the press itself,
  // so the window is complete when its fade starts.
  EXPECT_EQ(Col().window_shown(), 6);
  EXPECT_TRUE(Locked()) << "the fade runs under the screen lock";
  EXPECT_EQ(O(rm_collectable::kWindowHead).StringId(), "ce_col_6");
  EXPECT_EQ(O(rm_collectable::kWindowText).StringId(), "ce_col_6_text");
  EXPECT_EQ(O(video).Parent(), rm_collectable::kWindow);
  EXPECT_TRUE(O(video).Raw()->extra().playing);
  EXPECT_EQ(O(video).Frame(), 0);
  rt.Advance(0.5);
  EXPECT_DOUBLE_EQ(O(rm_collectable::kWindow).Alpha(), 1);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(O(rm_collectable::kWindow).Input());
  // A second place under the open window opens nothing more.
  Call([&] { Col().ShowWindow(6); });
  // Opening takes the screen lock at once, as seen above, so an unlocked screen right after the
  // call shows that no second opening began.
  EXPECT_FALSE(Locked());

  Leave(rm_collectable::kGate);
  EXPECT_EQ(Shown(), "rm_collectable") << "the first press closes the window only";
  EXPECT_EQ(Col().window_shown(), 0);
  EXPECT_DOUBLE_EQ(O(rm_collectable::kWindow).Alpha(), 0);
  EXPECT_FALSE(O(rm_collectable::kWindow).Input());
  // The video goes back to the hub it was borrowed from, stopped and at frame 0, so the next
  // opening starts from the beginning.
  EXPECT_EQ(O(video).Parent(), rm_collectable::kVideoHub);
  EXPECT_FALSE(O(video).Raw()->extra().playing);
  EXPECT_EQ(O(video).Frame(), 0);
  EXPECT_EQ(O(rm_collectable::kWindowHead).Text(), "");
  EXPECT_EQ(O(rm_collectable::kWindowHead).StringId(), "");
  EXPECT_FALSE(Locked());

  Leave(rm_collectable::kExit);
  EXPECT_EQ(Shown(), "rm_extra");
}

TEST_F(ShowcaseTest, AWindowLeftOpenStopsWithTheRoom) {
  ToMenu();
  State()["collectable"] = rt::Value::array({Found(6, false)});
  EnterMenuRoom("rm_collectable");
  Call([&] { rt.input().Release(rm_collectable::Place(6)); });
  rt.Advance(0.2);  // the back key arrives during the fade
  Call([&] { Col().Hide(); });
  Pass();
  EXPECT_EQ(Shown(), "rm_extra");
  EXPECT_FALSE(O(rm_collectable::Video(6)).Raw()->extra().playing);
  // The opening took the lock and the fade would have released it. Leaving at 0.2 s cuts the fade
  // short, so the way out has to release it.
  EXPECT_FALSE(Locked()) << "no lock is left behind";
  EXPECT_EQ(Col().window_shown(), 0);
}

TEST_F(ShowcaseTest, DamagedCollectableRecordsFindNothing) {
  ToMenu();
  // Four ways to be wrong: a place beyond the 12, a number given as text, an entry that is no
  // object, and a fraction. Cut to a whole number, 0.5 would be place 0 and so index -1.
  State()["collectable"] = rt::Value::array({{{"num", 13}}, {{"num", "3"}}, 7, {{"num", 0.5}}});
  EnterMenuRoom("rm_collectable");
  EXPECT_EQ(Col().rm_collectable_state, (std::array<int, 12>{}));
  Leave(rm_collectable::kExit);
  // Here the list itself is no list, and the entry must still come out with twelve zeros.
  State()["collectable"] = "broken";
  EnterMenuRoom("rm_collectable");
  EXPECT_EQ(Col().rm_collectable_state, (std::array<int, 12>{}));
}

TEST_F(ShowcaseTest, InAChapterTheToastLeadsInAndTheExitBackWithTheInterface) {
  ToChapter();
  State()["collectable"] = rt::Value::array({Found(1, true)});
  // The toast's way in. From here on the interface must hide and return just as it does for the
  // counter's trip to the achievements room.
  Call([&] { rt.modules().Get<game::int_achiev>("int_achiev")->GotoCollectable(); });
  Pass();
  ASSERT_EQ(Shown(), "rm_collectable");
  rt.Advance(0.1);
  EXPECT_TRUE(Flashing(rm_collectable::Flash(1)));
  for (const char* id : ChapterWidgets()) {
    const std::string root = Root(id);
    if (root.empty()) continue;
    EXPECT_DOUBLE_EQ(O(root).Alpha(), 0) << root;
  }
  Leave(rm_collectable::kExit);
  EXPECT_EQ(Shown(), "rm_b");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_b");
  EXPECT_FALSE(Impl().go_acievements);
  for (const char* id : ChapterWidgets()) {
    const std::string root = Root(id);
    if (root.empty()) continue;
    EXPECT_TRUE(O(root).Input()) << root;
    EXPECT_DOUBLE_EQ(O(root).Alpha(), 1) << root;
  }
  EXPECT_TRUE(O("int_achiev").Input());
}

}  // namespace
}  // namespace rooms_test
