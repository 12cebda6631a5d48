// The mini-game driver: buttons, the skip charge across leaving and re-entering, the targets of
// the reset and skip buttons, refused skips and the info texts.
#include <cmath>
#include <string>
#include <vector>

#include "game/levels/common/minigame_table.h"
#include "tests/game/interface/interface_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

// A skip button that recharges as the real one does: the whole part of share x multiplier x
// the mode's full time, or the full custom time in custom mode with the skip on.
class SkipButton : public interface_test::Fake, public game::ButtonSkipApi {
 public:
  void Show() override { Note("Show"); }
  void Hide() override { Note("Hide"); }
  // With a multiplier of 1, a share of 0.4 of 30 s runs 12 s, while 0.01 of 60 s is 0.6 s, rounds
  // down to 0 and is ready at once.
  void Reload(double share, double multiplier) override {
    auto* impl = R().modules().Get<game::common_impl>("common_impl");
    const double full = impl->FullRechargeTime("skip");
    const double run = impl->RechargesFromFull("skip") ? full : std::floor(share * multiplier * full);
    // An earlier charge is stopped before the early return below. Otherwise a reload that is ready
    // at once would leave the old timer running and Remaining would still report it.
    if (R().scene().Exists(kReloadTimer)) R().O(kReloadTimer).TimerStop();
    // A negative share lands here too: it gives a run below zero and counts as ready.
    ready_ = run <= 0;
    if (ready_) return;
    // The full time is set even when the run is shorter, because a charge is saved as a share of
    // the whole: 12 s left of 30 s is 0.4.
    SetReloadTimeFull(full);
    // The timer is created on the first reload that needs it and reused afterwards.
    if (!R().scene().Exists(kReloadTimer)) R().scene().Create(kReloadTimer, game::common::kTimers, rt::Kind::Timer);
    R().O(kReloadTimer).OnEnd([this] { ready_ = true; }).TimerStart(run);
  }
  // Either sign is enough: the flag set when the timer ends, or a clock with nothing left to run.
  bool Ready() const { return ready_ || R().clock().TimerRemaining(kReloadTimer) <= 0; }
  double Remaining() const { return R().clock().TimerRemaining(kReloadTimer); }

 private:
  // A button that was never reloaded is ready.
  bool ready_ = true;
};

// Calls are logged with the puzzle's own name, so a test can tell which puzzle a button reached as
// well as what it asked for.
class Puzzle : public game::minigame_table {
 public:
  explicit Puzzle(std::string name) : name_(std::move(name)) {}
  void Reset() override { calls.push_back("Reset " + name_); }
  void Skip() override { calls.push_back("Skip " + name_); }
  std::vector<std::string> calls;

 private:
  std::string name_;
};

// The mini-game room "mg_puzzle": itself a puzzle, it shows the driver in Open and hides it
// in PreClose as every mini-game room does.
class PuzzleRoom : public game::GameModule, public Puzzle {
 public:
  PuzzleRoom() : Puzzle("mg_puzzle") {}
  // MiniGameShow returns true on the first entry and false on a later one; the answers are kept in
  // order for the tests.
  void Open() override { first_entries.push_back(cmn().MiniGameShow()); }
  void PreClose() override { cmn().MiniGameHide(); }
  std::vector<bool> first_entries;
};

// A room holding a close-up puzzle, and an inventory module holding a complex-item puzzle.
class HolderRoom : public game::GameModule, public game::minigame_holder {
 public:
  // The key is the full name of the close-up, prefix included. Another key gives null, which means
  // there is no puzzle here. The pointer is to a member, so the room keeps ownership.
  game::minigame_table* MiniGame(const std::string& key) override { return key == "zz_coffeetable" ? &table : nullptr; }
  Puzzle table{"zz_coffeetable"};
};
class Inventory1 : public game::GameModule, public game::minigame_holder {
 public:
  // The key is the window's item name without its inv_ prefix: inv_complex_lvl3chest asks for
  // complex_lvl3chest.
  game::minigame_table* MiniGame(const std::string& key) override {
    return key == "complex_lvl3chest" ? &table : nullptr;
  }
  Puzzle table{"complex_lvl3chest"};
};

class ComplexWindow : public game::CustomWidget, public game::ComplexInvApi {
 public:
  void Init(double) override {}
  void Show(const std::string& item) override { current = item; }
  void Hide() override { current.clear(); }
  bool IsOnScreen() const override { return !current.empty(); }
  std::string GetCurrentName() const override { return current; }
  std::string current;
};

class MiniGameTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Base for the expected times: casual mode, 0, halves it to 30 s, and mode 1 uses the whole 60
    // s.
    rt.config().skip_time["casual"] = 60;
    game::Register<PuzzleRoom>(rt.modules(), "assets/levels/level1/mg_puzzle/mod_puzzle", "mg_puzzle");
    game::Register<HolderRoom>(rt.modules(), "assets/levels/level1/rm_d/mod_d", "rm_d");
    rt.modules().Register<Inventory1>("tests/fake/inventory1", "inventory1");
    rt.modules().Register<SkipButton>("tests/fake/int_button_skip", "int_button_skip");
    rt.modules().Register<interface_test::FakeHint>("tests/fake/int_button_hint", "int_button_hint");
    rt.modules().Register<interface_test::FakeInfo>("tests/fake/int_button_info", "int_button_info");
    rt.modules().Register<interface_test::FakeReset>("tests/fake/int_button_reset", "int_button_reset");
    rt.modules().Register<interface_test::FakeDialog>("tests/fake/int_dialog", "int_dialog");
    rt.modules().Register<ComplexWindow>("tests/fake/int_complex_inv", "int_complex_inv");
    setup.rooms.push_back("mg_puzzle");
    setup.rooms.push_back("rm_d");
    // One win event for each puzzle. Its record, read through Rec, holds the start mark, the saved
    // charge and the done mark.
    setup.progress = {"win_puzzle", "win_coffeetable", "win_lvl3chest"};
    InChapter();
    // Registering alone does not load these modules, so they are loaded by path once the chapter
    // is up.
    for (const char* p : {"tests/fake/inventory1", "tests/fake/int_button_skip", "tests/fake/int_button_hint",
                          "tests/fake/int_button_info", "tests/fake/int_button_reset", "tests/fake/int_dialog",
                          "tests/fake/int_complex_inv"})
      rt.modules().Load(p);
  }
  // A room change takes 1 s; the new room opens at its end.
  void Go(const std::string& room) {
    Do([&] { C().GotoRoom(room); });
    rt.Advance(1);
    // A failed ASSERT leaves this helper only; the calling test goes on after it.
    ASSERT_EQ(game::GetCurrentRoom(rt), room);
  }
  // The press itself says whether the charge is ready, so a test can choose that answer whatever
  // the real state of the button.
  void Skip(bool ready) { rt.bus().Send(game::ev::Event_ButtonSkip_Click, {{"skip_ready", ready}}); }
  SkipButton& Button() { return *rt.modules().Get<SkipButton>("int_button_skip"); }
  PuzzleRoom& Room() { return *rt.modules().Get<PuzzleRoom>("mg_puzzle"); }
  // Returns a reference into the store, so tests can plant saved values through it as well as read
  // them.
  rt::Value& Rec(const std::string& e) { return Std()[e]; }
  std::vector<std::string> Buttons() {
    std::vector<std::string> out;
    // TraceSince cuts the prefix off and gives only lines not read before, which leaves short
    // entries such as "hint Hide".
    for (const std::string& l : TraceSince("fake int_button_")) out.push_back(l);
    return out;
  }
};

TEST_F(MiniGameTest, SkipChargeIsKeptAcrossLeavingAndReentering) {
  State()["gamemode"] = 0;  // 60 s configured, halved in casual mode
  SkipLines();
  Go("mg_puzzle");
  EXPECT_EQ(Room().first_entries, std::vector<bool>{true});
  EXPECT_EQ(Rec("win_puzzle")["start"], 1);
  // The saved charge is the share still to run, so 1 is a whole recharge.
  EXPECT_EQ(Rec("win_puzzle")["skiptimer"], 1);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"hint Hide", "info Show", "reset Show", "skip Show"}));
  // The room opens at the end of the one-second change, so none of the 30 s has run yet.
  EXPECT_NEAR(Button().Remaining(), 30, 1e-6);

  rt.Advance(18);  // 12 s still to run
  Go("rm_a");
  // 30 s less 18 s leaves 12 s, and 12 / 30 is 0.4. The share is taken as the room starts to
  // close: one second later it would be 11 / 30, about 0.37.
  EXPECT_NEAR(rt::Num(Rec("win_puzzle")["skiptimer"]), 0.4, 1e-3);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"info Hide", "reset Hide", "skip Hide", "hint Show"}));

  rt.Advance(100);  // the charge does not run while the puzzle is away
  Go("mg_puzzle");
  EXPECT_EQ(Room().first_entries, (std::vector<bool>{true, false}));
  // The share turns back into time on entry: 0.4 of 30 s is 12 s, in spite of the 100 s spent in
  // rm_a.
  EXPECT_NEAR(Button().Remaining(), 12, 1e-3);
  EXPECT_FALSE(Button().Ready());
}

TEST_F(MiniGameTest, LessThanAWholeSecondLeftIsReadyAtOnce) {
  State()["gamemode"] = 1;
  // The start mark makes this a return to the puzzle, so the planted charge is used instead of a
  // fresh whole one.
  Rec("win_puzzle")["start"] = 1;
  Rec("win_puzzle")["skiptimer"] = 0.01;  // 0.6 s of 60 s
  Go("mg_puzzle");
  EXPECT_TRUE(Button().Ready());
}

TEST_F(MiniGameTest, DamagedChargeFromASaveIsAFullRecharge) {
  State()["gamemode"] = 1;
  // Three kinds of damage: a text, a share below 0 and a share above 1. Both values are planted
  // anew in each round because leaving the room writes the charge again.
  for (const rt::Value& bad : {rt::Value("soon"), rt::Value(-3), rt::Value(40)}) {
    Rec("win_puzzle")["start"] = 1;
    Rec("win_puzzle")["skiptimer"] = bad;
    Go("mg_puzzle");
    // The text and 40 fall back to the full 60 s, while -3 leaves nothing to run. The type is
    // asked first because a text cannot be read as a double.
    const double expected = bad.is_number() && bad.get<double>() < 0 ? 0 : 60;
    EXPECT_NEAR(Button().Remaining(), expected, 1e-6) << bad.dump();
    Go("rm_a");
  }
}

TEST_F(MiniGameTest, LeavingAWonPuzzleLeavesTheButtonsAlone) {
  Go("mg_puzzle");
  // The win is written straight into the record, so the leave below is the only thing that could
  // touch the buttons.
  Rec("win_puzzle")["done"] = 1;
  SkipLines();
  Go("rm_a");
  EXPECT_TRUE(Buttons().empty());
}

TEST_F(MiniGameTest, RefusedSkipsShowTheirTextAndLeaveNoSkipMark) {
  struct Case {
    int mode, use_skip;
    bool ready;
    const char* dialog;  // nullptr: the skip happens
  };
  // Mode 2 refuses even a ready skip, and mode 3 does so when use_skip is off. Modes 0 and 1
  // refuse only while the charge is not ready.
  const Case kCases[] = {{2, 1, true, "skp_hardcore"},    {3, 0, true, "skp_hardcore"}, {1, 1, false, "skip_not_ready"},
                         {0, 1, false, "skip_not_ready"}, {1, 1, true, nullptr},        {3, 1, true, nullptr}};
  // The room is entered once and the mode is changed in place, so each press is judged by the mode
  // at that moment.
  Go("mg_puzzle");
  for (const Case& c : kCases) {
    State()["gamemode"] = c.mode;
    State()["custom_gamemode"]["use_skip"] = c.use_skip;
    Room().calls.clear();
    Impl().Port().skip_mg = true;  // the button marks every press
    SkipLines();
    Skip(c.ready);
    const std::string label = "mode " + std::to_string(c.mode) + " ready " + std::to_string(c.ready);
    if (c.dialog) {
      EXPECT_EQ(TraceSince("fake int_dialog "), std::vector<std::string>{std::string("Show ") + c.dialog + " 512 384"})
          << label;
      EXPECT_TRUE(Room().calls.empty()) << label;
      EXPECT_FALSE(Impl().Port().skip_mg) << label << ": the next win is not a skipped one";
    } else {
      EXPECT_EQ(Room().calls, std::vector<std::string>{"Skip mg_puzzle"}) << label;
      EXPECT_TRUE(Impl().Port().skip_mg) << label;
      // The press claimed to be ready whatever the button's state; after the skip the button must
      // be charging.
      EXPECT_FALSE(Button().Ready()) << label << ": a skip spends the charge";
    }
  }
}

TEST_F(MiniGameTest, ResetWorksInEveryModeWhateverTheCharge) {
  Go("mg_puzzle");
  for (int mode : {0, 1, 2, 3}) {
    State()["gamemode"] = mode;
    rt.bus().Send(game::ev::Event_ButtonReset_Click, {});
  }
  // One reset for each of the four modes, though the charge has only just begun.
  EXPECT_EQ(Room().calls.size(), 4u);
}

TEST_F(MiniGameTest, ButtonsActOnTheCloseUpPuzzleThenTheComplexItemPuzzle) {
  State()["gamemode"] = 0;
  Go("rm_d");
  auto& room = *rt.modules().Get<HolderRoom>("rm_d");
  auto& inventory = *rt.modules().Get<Inventory1>("inventory1");
  rt.scene().Create("zz_coffeetable", rt::Scene::kLevel);
  Do([&] { C().GotoSubRoom("zz_coffeetable"); });
  rt.Advance(1);
  bool first = false;
  // No name is given, so the open close-up supplies it: zz_coffeetable leads to the record
  // win_coffeetable.
  Do([&] { first = Cmn().MiniGameShow(); });
  EXPECT_TRUE(first);
  EXPECT_EQ(Rec("win_coffeetable")["start"], 1) << "a close-up puzzle is named by its close-up";
  SkipLines();
  rt.bus().Send(game::ev::Event_ButtonInfo_Click, {});
  rt.bus().Send(game::ev::Event_ButtonReset_Click, {});
  Skip(true);
  EXPECT_EQ(room.table.calls, (std::vector<std::string>{"Reset zz_coffeetable", "Skip zz_coffeetable"}));
  EXPECT_EQ(TraceSince("fake int_dialog "), std::vector<std::string>{"Show info_coffeetable 512 384"});

  // The close-up comes first when the buttons look for a puzzle, so it is closed before the
  // complex item's turn.
  Do([&] { C().CloseSubRoom(); });
  rt.Advance(1);
  rt.modules().Get<ComplexWindow>("int_complex_inv")->current = "inv_complex_lvl3chest";
  // Here the name is passed in. It picks the record win_lvl3chest, while the info text keeps the
  // complex_ part.
  Do([&] { first = Cmn().MiniGameShow(std::string("lvl3chest")); });
  EXPECT_TRUE(first);
  EXPECT_EQ(Rec("win_lvl3chest")["start"], 1);
  rt.bus().Send(game::ev::Event_ButtonInfo_Click, {});
  rt.bus().Send(game::ev::Event_ButtonReset_Click, {});
  EXPECT_EQ(inventory.table.calls, std::vector<std::string>{"Reset complex_lvl3chest"});
  EXPECT_EQ(TraceSince("fake int_dialog "), std::vector<std::string>{"Show info_complex_lvl3chest 512 384"});
  // Still the two calls from before: the second reset went to the inventory's puzzle and not to
  // the room's.
  EXPECT_EQ(room.table.calls.size(), 2u);
}

TEST_F(MiniGameTest, ComplexItemPuzzleOfAnUncheckedChapterHasNoTarget) {
  Go("rm_d");
  rt.modules().Get<ComplexWindow>("int_complex_inv")->current = "inv_complex_lvl3chest";
  // The chapter name contains a known one but is not one, so it yields no inventory module. The
  // inventory is loaded and its item is open, and still the reset reaches no puzzle.
  Std()["common"]["chapter"] = "level1/../x";
  rt.bus().Send(game::ev::Event_ButtonReset_Click, {});
  EXPECT_TRUE(rt.modules().Get<Inventory1>("inventory1")->table.calls.empty());
}

TEST_F(MiniGameTest, InfoInAMiniGameRoomNamesTheRoom) {
  Go("mg_puzzle");
  SkipLines();
  rt.bus().Send(game::ev::Event_ButtonInfo_Click, {});
  // The room's prefix is dropped for the text: mg_puzzle gives info_puzzle.
  EXPECT_EQ(TraceSince("fake int_dialog "), std::vector<std::string>{"Show info_puzzle 512 384"});
}

}  // namespace
}  // namespace services_test
