// Progress flags, the developer keys, the input lock and the black-bar feedback.
#include <gtest/gtest.h>

#include "game/interface/interface_impl.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using Lines = std::vector<std::string>;

// Checks the progress flags, the developer keys, the input lock and the black-bar texts by calling
// the services and then reading what they left behind in the progress records, the profile, the
// trace and the scene. Both fixtures enter a chapter before a test starts, since the flags and
// locks act on a running level. LockTest also loads a black-bar double that lists the texts shown,
// and reads the lock from the input flags of two scene objects rather than from the service.
class FlagsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
  }
};

TEST_F(FlagsTest, FlagsReadAndWriteOnlyDoneAndStart) {
  Std()["e1"] = {{"done", 0}, {"start", 2}, {"found", {"a"}}};
  EXPECT_FALSE(Cmn().IsEventDone("e1"));
  EXPECT_TRUE(Cmn().IsEventStart("e1")) << "any start above 0";
  Std()["e1"]["done"] = 2;
  EXPECT_FALSE(Cmn().IsEventDone("e1")) << "done only when exactly 1";
  SkipLines();
  // The record holds done 2 at this point, so the first call must overwrite it with 1 rather than
  // add to it. The second call shows that repeating it still leaves 1.
  Cmn().SetEventDone("e1");
  Cmn().SetEventDone("e1");
  EXPECT_EQ(Std()["e1"]["done"], 1);
  EXPECT_EQ(Std()["e1"]["start"], 2) << "done does not touch start";
  EXPECT_EQ(Std()["e1"]["found"], (rt::Value{"a"}));
  EXPECT_TRUE(TraceSince("run e1").empty()) << "a flag runs no subscriber";
}

TEST_F(FlagsTest, AnUnknownOrDamagedRecordIsTracedNeverMade) {
  // This record exists but is a string where an object is expected. The loop puts it through the
  // same calls as a missing name, and the string must survive them unchanged.
  Std()["e2"] = "garbage";
  for (const char* element : {"nosuch", "e2"}) {
    Cmn().SetEventDone(element);
    Cmn().SetEventStart(element);
    EXPECT_FALSE(Cmn().IsEventDone(element));
    EXPECT_FALSE(Cmn().IsEventStart(element));
  }
  EXPECT_FALSE(Std().contains("nosuch"));
  EXPECT_EQ(Std()["e2"], "garbage");
  EXPECT_TRUE(rt.trace().Contains("SetEventDone: no progress record for nosuch"));
  // Without a current progress type there are no records to look in, so the query has to answer
  // false instead of failing.
  C().Prg_().current.reset();
  EXPECT_FALSE(Cmn().IsEventDone("e1")) << "no progress type in use";
}

TEST_F(FlagsTest, DeveloperKeysFillTheProfile) {
  auto key = [&](int code) { Impl().CheaterKeyPress(code); };
  key(52);
  // The second press shows that the counts are set and not accumulated: they stay at 100 instead
  // of reaching 200.
  key(52);
  for (const char* k : {"bonus_count", "bonus_count_current", "bonus_count_total"}) EXPECT_EQ(State()[k], 100) << k;
  EXPECT_EQ(State()["bonus_count_counter"], 0);
  key(53);
  ASSERT_EQ(State()["collectable"].size(), 12u);
  // Entries are numbered from 1, so index 11 of the 12 holds num 12.
  EXPECT_EQ(State()["collectable"][11], (rt::Value{{"num", 12}, {"first_appearance", true}}));
  // Planted before the key so that the size of 13 proves the table is replaced; a merge would give
  // 14.
  State()["playedhops"]["win_old"] = 1;
  key(54);
  EXPECT_EQ(State()["playedhops"].size(), 13u);
  EXPECT_FALSE(State()["playedhops"].contains("win_old")) << "earlier entries are dropped";
  EXPECT_EQ(State()["playedhops"]["win_inlair"], 1);
  key(55);
  EXPECT_EQ(State()["playedgames"].size(), 13u);
  EXPECT_EQ(State()["playedgames"]["win_throughwoods"], 1);
  key(56);
  EXPECT_EQ(State()["map_diary_notes"]["ext"], (rt::Value{15, 16, 17}));
  EXPECT_EQ(State()["map_diary_notes"]["std"].size(), 14u);
  EXPECT_EQ(State()["map_diary_pages"], (rt::Value{{"std", 14}, {"ext", 3}}));
  // Music has to be playing first, or the empty track name after the next key would prove nothing.
  Impl().PlayAudio("mus", "assets/m_mus");
  key(77);
  EXPECT_EQ(Impl().MusicTrack(), "");
  const rt::Value before = State();
  key(1);
  EXPECT_EQ(State(), before) << "other keys do nothing";
}

TEST_F(FlagsTest, StringDivideKeepsEmptyParts) {
  using game::common_impl;
  // A text with n underscores gives n + 1 parts, so "a__b" has two separators and three parts, the
  // middle one empty. The empty text is the exception: it gives no parts, not one empty part.
  const std::vector<std::pair<std::string, Lines>> kCases = {
      {"obj_complex_wheelpart_use_wheelspoke", {"obj", "complex", "wheelpart", "use", "wheelspoke"}},
      {"a__b", {"a", "", "b"}},
      {"_a", {"", "a"}},
      {"a_", {"a", ""}},
      {"plain", {"plain"}},
      {"", {}},
  };
  for (const auto& [text, parts] : kCases) EXPECT_EQ(common_impl::StringDivide(text), parts) << text;
}

TEST_F(FlagsTest, NotificationClickIsTraced) {
  // Sent over the bus and not to a handler directly, so the subscription has to be in place once
  // the chapter is entered.
  rt.bus().Send(game::ev::Event_PanelNotification_Click, {{"notification_type", "rate"}});
  EXPECT_TRUE(rt.trace().Contains("Notification Panel Clicked. Notification type: rate"));
}

// ------------------------------------------------------------------------------ lock

class LockTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
    Do([&] { rt.modules().Load(kFakeBlackBar); });
  }
  // True means that the lock object takes the input, so the game is blocked. Widgets() reads the
  // other way round: true there means the interface can be used.
  bool Blocker() { return rt.O(game::interface_impl::kTopLock).Input(); }
  bool Widgets() { return rt.O(rt::Scene::kInterface).Input(); }
  std::vector<std::string>& Shown() { return BlackBar()->shown; }
};

TEST_F(LockTest, LockTable) {
  using game::LockOption;
  Cmn().Lock(1);
  Cmn().Lock(1);
  EXPECT_TRUE(Blocker());
  Cmn().Lock(0);
  EXPECT_FALSE(Blocker()) << "locks are not counted";
  // Interface switches off the widgets and leaves the blocker down, while Room does the reverse. A
  // plain Lock(0) has to undo either, so a caller need not know which lock was taken.
  Cmn().Lock(1, LockOption::Interface);
  EXPECT_FALSE(Widgets());
  EXPECT_FALSE(Blocker());
  Cmn().Lock(0);
  EXPECT_TRUE(Widgets());
  Cmn().Lock(1, LockOption::Room);
  EXPECT_TRUE(Blocker());
  EXPECT_TRUE(Widgets());
  Cmn().Lock(0, LockOption::Interface);
  EXPECT_FALSE(Blocker()) << "options are ignored by an unlock";
}

TEST_F(LockTest, PlainLockSparesHiddenObjectScenesButNotTheirCloseUps) {
  rt.scene().Create("ho_x", rt::Scene::kLevel);
  Do([&] { Impl().Lock(1); });  // in rm_a
  EXPECT_TRUE(Blocker());
  Cmn().Lock(0);
  // Shown room "ho_x": the room manager's answer decides.
  Do([&] { C().GotoRoom("ho_x"); });
  rt.Settle(2);
  ASSERT_EQ(game::GetCurrentRoom(rt), "ho_x");
  Cmn().Lock(1);
  EXPECT_FALSE(Blocker());
  // Naming Room explicitly overrides the exemption that the plain lock makes for this scene.
  Cmn().Lock(1, game::LockOption::Room);
  EXPECT_TRUE(Blocker());
  Cmn().Lock(0);
  // Set by hand, because the name alone matters here. The room is still ho_x, so a lock that
  // looked only at the room would leave the blocker down.
  Cmn().current_zz = "zz_box";
  Cmn().Lock(1);
  EXPECT_TRUE(Blocker()) << "the close-up's prefix decides";
}

TEST_F(LockTest, WrongUseHoldsBlackBarTextsForAShortWhile) {
  SkipLines();
  Cmn().WrongApply();
  EXPECT_EQ(Shown(), (Lines{"bbt_wrongapply"}));
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_wrong"));
  EXPECT_EQ(rt.O(game::common_impl::kWrongTimer).Parent(), game::common::kTimers);
  rt.Advance(0.2);
  Cmn().ShowBbt("square_open");
  EXPECT_EQ(Shown().size(), 1u) << "held back, not queued";
  Cmn().ShowDlgBbt("dlg_laila1_phrase_1");
  EXPECT_EQ(Shown().back(), "bbt_dlg_laila1_phrase_1") << "dialog phrases always show";
  rt.Advance(0.15);
  EXPECT_FALSE(Impl().wrongapply_bbt_lock);
  EXPECT_EQ(rt.O(game::common_impl::kWrongTimer).Parent(), "") << "detached again";
  Cmn().ShowBbt("square_open");
  EXPECT_EQ(Shown().back(), "bbt_square_open");
  // Without a name the bare prefix is still shown; an empty name is not dropped.
  Cmn().ShowBbt();
  EXPECT_EQ(Shown().back(), "bbt_");
}

TEST_F(LockTest, ARepeatedWrongUseRestartsTheWindow) {
  Cmn().WrongApply();
  rt.Advance(0.2);
  Cmn().WrongApply();
  // This is 0.4 s after the first wrong use, when its own window would be over, as the test above
  // finds it closed at 0.35 s. The second use restarted it at 0.2 s, so it must last beyond 0.4 s
  // and be closed by 0.51 s.
  rt.Advance(0.2);
  EXPECT_TRUE(Impl().wrongapply_bbt_lock);
  rt.Advance(0.11);
  EXPECT_FALSE(Impl().wrongapply_bbt_lock);
}

TEST_F(LockTest, CustomModeWithoutTextsShowsOnlyDialogPhrases) {
  State()["gamemode"] = 3;
  // The setting counts only together with game mode 3. It silences the ordinary texts, but neither
  // the wrong-use sound nor the dialog phrases.
  State()["custom_gamemode"]["texts"] = 0;
  Cmn().WrongApply();
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Impl().wrongapply_bbt_lock) << "no window opens";
  EXPECT_TRUE(rt.sound().IsPlaying("assets/levels/common/audio/aud_wrong"));
  Cmn().ShowBbt("square_open");
  EXPECT_TRUE(Shown().empty());
  Cmn().ShowDlgBbt("father_appeal_voc_1");
  EXPECT_EQ(Shown(), (Lines{"bbt_father_appeal_voc_1"}));
}

}  // namespace
}  // namespace services_test
