// The tower: its first visit, the takes and uses of its three close-ups and the gates they close,
// Scott's dialog into the final battle, and the end of the main story.
#include "game/levels/level3/rm_vitalitytower/rm_vitalitytower.h"

#include <algorithm>
#include <ostream>

#include "game/shared/interface/widget.h"
#include "tests/game/level3/tower_fixture.h"

namespace level3_test {
namespace {

using game::rm_vitalitytower;
using game::smalltable;

constexpr const char* kPrince = "gzz_vitalitytower_prince";
constexpr const char* kTableGate = "gzz_vitalitytower_smalltable";
constexpr const char* kCup = "gzz_vitalitytower_memorycup";
constexpr const char* kSeven[] = {"rm_wingswishstreet", "rm_agonianhome", "rm_infrontoftower", "rm_kingsroad",
                                  "rm_sourceoflife",    "rm_throneroom",  "rm_advisorsoffice"};

// ------------------------------------------------------------------------------ the first visit

TEST_F(TowerTest, TheFirstVisitPlaysItsVideoOnceThenOpensTheMapWithTaskEleven) {
  Saved({"beg_level3", "clk_wingswishstreetfirst", "tutor_24", "tutor_25", "tutor_26"}, "rm_vitalitytower");
  Enter();
  // Marked before the video ends: a save made now does not show it again.
  EXPECT_TRUE(Done("opn_vitalitytower"));
  EXPECT_FALSE(Locked()) << "the video takes the input, not the lock";
  EXPECT_EQ(Plays("assets/levels/level3/rm_vitalitytower/audio/aud_3lvl_talk_voc"), 1);
  EXPECT_EQ(MapRow("rm_vitalitytower", 0), 0) << "the map opens when the video ends";
  for (int i = 0; i < 100 && MapRow("rm_vitalitytower", 0) == 0; ++i) rt.Advance(0.1);
  EXPECT_EQ(MapRow("rm_vitalitytower", 0), 1);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 11);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio3/aud_tarn8_21_mus"), 1);
  EXPECT_EQ(BarText(), "bbt_vitalitytower_open");
  rt.Settle(10);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio3/aud_vitalitytower_env"), 1);

  // A later load replays the opening: map and task, without the video, text or music.
  rt.profiles().SaveAll();
  Enter();
  rt.Settle(3);
  EXPECT_EQ(MapRow("rm_vitalitytower", 0), 1);
  EXPECT_EQ(rt::Num(rt.State()["global_task_first"]), 11);
  EXPECT_EQ(Plays("assets/levels/level3/rm_vitalitytower/audio/aud_3lvl_talk_voc"), 0);
  EXPECT_EQ(Plays("assets/levels/common/audio/audio3/aud_tarn8_21_mus"), 0);
  EXPECT_FALSE(Locked());
}

TEST_F(TowerTest, TheFirstEntryInDisguiseShowsItsTextOnce) {
  Here({"win_disguise"});
  EXPECT_TRUE(Done("opn_vitalitytowerindisguise"));
  EXPECT_FALSE(Locked());
  rt.Call([&] { Cmn().GotoRoom("rm_vitalitytower"); });
  rt.Settle(3);
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ takes and uses

TEST_F(TowerTest, TheJarOfWaterPlaysTheFlashbackAndFreesTheCupsTwoTakes) {
  Here({"get_jarwithwater"});
  Give("inv_jarwithwater");
  // Dropped on the cup's gate in the room it only opens the close-up.
  Drop("inv_jarwithwater", kCup);
  rt.Settle(3);
  ASSERT_EQ(C().GetCurrentSubRoom(), "zz_memorycup");
  EXPECT_FALSE(Done("use_jarwithwater"));
  EXPECT_FALSE(O("spr_memorycup_silverspoon").Input());
  Drop("inv_jarwithwater", "obj_memorycup_use_jarwithwater");
  rt.Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(O("vid_memorycup_use_jarwithwater").Parent(), "zz_memorycup");
  // The flashback plays between the video and the water's fade, the lock off under its dialog.
  for (int i = 0; i < 100 && Plays("assets/levels/level3/rm_vitalitytower/audio/aud_flashback_2_voc") == 0; ++i)
    rt.Advance(0.1);
  EXPECT_EQ(Plays("assets/levels/level3/rm_vitalitytower/audio/aud_flashback_2_voc"), 1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Done("use_jarwithwater"));
  rt.Settle(60);
  EXPECT_TRUE(Done("use_jarwithwater"));
  EXPECT_FALSE(InBar("inv_jarwithwater"));
  EXPECT_FALSE(Locked());
  for (const char* gone : {"spr_memorycup_water", "vid_memorycup_use_jarwithwater", "anm_memorycup_water",
                           "obj_memorycup_use_jarwithwater"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_TRUE(O("spr_memorycup_crownamulet1").Input());
  EXPECT_TRUE(O("spr_memorycup_silverspoon").Input());
}

TEST_F(TowerTest, TheHairpinOpensTheBoxAndStartsTheLensPuzzleAtOnce) {
  Here({"get_hairpin"});
  if (!InBar("inv_hairpin")) Give("inv_hairpin");
  Zoom("zz_smalltable");
  EXPECT_FALSE(O("int_button_skip").Visible()) << "no puzzle buttons before the box is open";
  Use("inv_hairpin", "obj_smalltable_use_hairpin");
  EXPECT_TRUE(Done("use_hairpin"));
  EXPECT_FALSE(InBar("inv_hairpin"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(rt::Num(Std()["win_smalltable"]["start"]), 1);
  EXPECT_TRUE(O("int_button_skip").Visible());
  EXPECT_EQ(rt.device().drag_mode, "none");
  EXPECT_TRUE(O("obj_smalltable_game").Input());
  EXPECT_EQ(O("obj_smalltable_game_tumblers").Alpha(), 1);
  EXPECT_EQ(O("obj_smalltable_boxcover").Alpha(), 1);
  EXPECT_EQ(O("spr_vitalitytower_table_chest_open").Alpha(), 1);
  for (const char* gone : {"obj_smalltable_use_hairpin", "anm_smalltable_touch_box", "anm_smalltable_use_hairpin",
                           "spr_vitalitytower_table_chest_closed"})
    EXPECT_FALSE(Exists(gone)) << gone;
  // Closing stores the skip charge and hides the buttons; the drag mode is the platform's again.
  Unzoom();
  EXPECT_FALSE(O("int_button_skip").Visible());
  EXPECT_EQ(rt.device().drag_mode, "drag");
}

TEST_F(TowerTest, TheCapsuleBeforeTheFineAmuletIsAWrongUse) {
  Here({"win_finale", "get_fineamulet", "get_livingwatercapsule", "opn_vitalitytowercapsule"});
  Give("inv_livingwatercapsule");
  Give("inv_fineamulet");
  Zoom("zz_prince");
  Use("inv_livingwatercapsule", "obj_prince_use_livingwatercapsule");
  EXPECT_TRUE(Wrong());
  EXPECT_FALSE(Done("use_livingwatercapsule"));
  EXPECT_TRUE(InBar("inv_livingwatercapsule"));
  Use("inv_fineamulet", "obj_prince_use_fineamulet");
  EXPECT_TRUE(Done("use_fineamulet"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Exists("spr_prince_glass"));
  EXPECT_TRUE(O("obj_prince_use_livingwatercapsule").Input());
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_prince");
}

// The nippers' cut (the place before the tower's step) frees the amulet; its take lights the chest.
TEST_F(TowerTest, TheSecondSpiderAmuletIsTakenOnceTheWireIsCut) {
  Here({"get_lvl3nippers", "use_lvl3nippersprince", "get_lvl3chest"});
  // What the cut leaves, as the place before the tower's step leaves it.
  rt.Call([&] {
    for (const char* gone : {"obj_prince_use_lvl3nippers", "spr_prince_wire", "anm_prince_touch_scarab"})
      rt.scene().Delete(gone);
    O("spr_prince_spideramulet2").SetInput(true);
  });
  Zoom("zz_prince");
  EXPECT_TRUE(Click("spr_prince_spideramulet2"));
  EXPECT_TRUE(Done("get_spideramulet2"));
  EXPECT_TRUE(InBar("inv_spideramulet2"));
  EXPECT_FALSE(Exists("gfx_prince_spideramulet2"));
  EXPECT_EQ(O("inv_lvl3chest_star_light").Alpha(), 1);
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_prince") << "the prince's close-up stays for the amulets to come";
  EXPECT_TRUE(Live(kPrince));
}

// A touch waits for its animation to end; with the animation gone there is nothing to wait for.
TEST_F(TowerTest, TouchingTheBoxHoldsTheInputOnlyWhileItsAnimationPlays) {
  Here();
  Zoom("zz_smalltable");
  Tap("obj_smalltable_use_hairpin");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays("assets/levels/level3/rm_vitalitytower/audio/aud_xx_lilchest"), 1);
  EXPECT_EQ(BarText(), "bbt_obj_smalltable_use_hairpin");
  rt.Settle(5);
  EXPECT_FALSE(Locked());
  rt.Call([&] { rt.scene().Delete("anm_smalltable_touch_box"); });
  rt.input().Press("obj_smalltable_use_hairpin");
  rt.input().Release("obj_smalltable_use_hairpin");
  EXPECT_FALSE(Locked());
}

// ------------------------------------------------------------------------------ gates that close

// Each close-up's takes in every order a player can give them, each as early as the scene allows:
// until the last of them the close-up stays open with its gate, and the hint inside names a step
// whose object takes input; the last take closes the close-up and its gate goes.
struct EarlyOrder {
  const char* what;
  std::string zz, gate;
  std::vector<std::string> done;
  std::vector<std::string> clicks;  // the takes, in the order played
  bool closes;                      // the last click is the close-up's last step
};

void PrintTo(const EarlyOrder& e, std::ostream* os) { *os << e.what; }

class TowerEarlyOrderTest : public TowerTest, public ::testing::WithParamInterface<EarlyOrder> {
 protected:
  bool GateLive(const std::string& gate) { return Live(gate) && O(gate).Alpha() > 0; }
};

TEST_P(TowerEarlyOrderTest, NoTakeShutsInWhatIsStillNeeded) {
  const EarlyOrder& e = GetParam();
  Here(e.done);
  Zoom(e.zz);
  for (size_t k = 0; k < e.clicks.size(); ++k) {
    SCOPED_TRACE(e.clicks[k]);
    EXPECT_TRUE(Click(e.clicks[k]));
    if (e.closes && k + 1 == e.clicks.size()) break;
    EXPECT_EQ(C().GetCurrentSubRoom(), e.zz) << "the close-up stays open";
    EXPECT_TRUE(GateLive(e.gate)) << e.gate << " stays";
    if (const auto hint = Impl().FindCurrentHintPlace(e.zz)) {
      const game::hint_record& rec = G().hint.at(*hint);
      const std::string& place = rec.type == "get" ? rec.get_obj : rec.use_place;
      EXPECT_TRUE(Exists(place) && O(place).Input()) << "the hint's " << place << " takes no input";
    }
  }
  if (!e.closes) return;
  rt.Settle(3);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_FALSE(GateLive(e.gate)) << e.gate << " goes with the close-up";
  // The room no longer shows what was taken.
  if (e.zz != "zz_smalltable") return;
  for (const char* gone : {"spr_vitalitytower_table_nuts", "spr_vitalitytower_table_lense"}) {
    EXPECT_FALSE(Exists(gone)) << gone;
  }
}

const std::vector<std::string> kCupOpen = {"get_jarwithwater", "use_jarwithwater"};
const std::vector<std::string> kLensFree = {"get_hairpin", "use_hairpin", "win_smalltable"};

INSTANTIATE_TEST_SUITE_P(Tower, TowerEarlyOrderTest,
                         ::testing::Values(EarlyOrder{"cup_spoon_first",
                                                      "zz_memorycup",
                                                      kCup,
                                                      kCupOpen,
                                                      {"spr_memorycup_silverspoon", "spr_memorycup_crownamulet1"},
                                                      true},
                                           EarlyOrder{"cup_amulet_first",
                                                      "zz_memorycup",
                                                      kCup,
                                                      kCupOpen,
                                                      {"spr_memorycup_crownamulet1", "spr_memorycup_silverspoon"},
                                                      true},
                                           EarlyOrder{"table_lens_first",
                                                      "zz_smalltable",
                                                      kTableGate,
                                                      kLensFree,
                                                      {"spr_smalltable_lvl3lense", "spr_smalltable_nuts"},
                                                      true},
                                           EarlyOrder{"table_nuts_first",
                                                      "zz_smalltable",
                                                      kTableGate,
                                                      kLensFree,
                                                      {"spr_smalltable_nuts", "spr_smalltable_lvl3lense"},
                                                      true},
                                           // The nuts before the box is open leave the box and its lens to come.
                                           EarlyOrder{"table_nuts_before_the_box",
                                                      "zz_smalltable",
                                                      kTableGate,
                                                      {"get_hairpin"},
                                                      {"spr_smalltable_nuts"},
                                                      false}),
                         [](const ::testing::TestParamInfo<EarlyOrder>& p) { return std::string(p.param.what); });

// ------------------------------------------------------------------------------ Scott's dialog

// The steps that hand the capsule over and charge the device before the tower's last entry.
std::vector<std::string> Capsule(bool charged) {
  std::vector<std::string> done = {"win_disguise", "opn_vitalitytowerindisguise", "get_livingwatercapsule"};
  if (charged) {
    done.push_back("use_fishdevicecharge");
    done.push_back("get_chargedfishdevice");
  }
  return done;
}

class TowerDialogTest : public TowerTest {
 protected:
  // The tower entered with the capsule; the device's items are handed over as the dialog's
  // picture fades in, before its start spends them.
  void Enter(bool charged) {
    for (const std::string& e : Capsule(charged)) Std()[e] = {{"done", 1}, {"start", 1}};
    for (const std::string& e : Begun()) Std()[e] = {{"done", 1}, {"start", 1}};
    Saved({}, "rm_vitalitytower");
    rt.Call([&] { C().LevelSwitch("level3"); });
    for (int i = 0; i < 200 && Tower().DialogStage() == rm_vitalitytower::Dialog::None; ++i) rt.Advance(0.01);
    ASSERT_EQ(Tower().DialogStage(), rm_vitalitytower::Dialog::Line1);
    ASSERT_EQ(rt::Str(rt.State()["current_dialog"]), "") << "the dialog has not begun yet";
    Give(charged ? "inv_chargedfishdevice" : "inv_fishdevicecharge");
    if (!charged) GiveComplex("inv_fishdevice");
    rt.Advance(1.1);
  }
  void ExpectInTheBattle() {
    EXPECT_EQ(Tower().DialogStage(), rm_vitalitytower::Dialog::None);
    EXPECT_EQ(C().GetCurrentRoom(), "mg_finale");
    EXPECT_FALSE(Exists("obj_vitalitytower_dialog_scott"));
    EXPECT_FALSE(Exists("vid_vitalitytower_dialog_scott_lipsync2"));
    EXPECT_EQ(O("spr_vitalitytower_scott_1").Alpha(), 1);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(O("interface_root").Input());
    EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
    EXPECT_EQ(Std()["common"]["currentroom"], "mg_finale");
    for (const char* room : kSeven) EXPECT_EQ(MapRow(room, 3), 1) << room;
    EXPECT_EQ(MapRow("rm_vitalitytower", 3), 0);
  }
};

TEST_F(TowerDialogTest, ScottSpeaksTwoLinesThenTheBattleBegins) {
  Enter(true);
  EXPECT_TRUE(Done("opn_vitalitytowercapsule"));
  EXPECT_EQ(O("spr_vitalitytower_scott_1").Alpha(), 1);
  EXPECT_FALSE(O("interface_root").Input());
  rt.Advance(0.5);
  EXPECT_EQ(Tower().DialogStage(), rm_vitalitytower::Dialog::Line1);
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "obj_vitalitytower_dialog_scott");
  EXPECT_EQ(Std()["common"]["currentroom"], "mg_finale") << "a restart from now on resumes in the battle";
  EXPECT_FALSE(InBar("inv_chargedfishdevice"));
  EXPECT_EQ(Tower().dlg_lipsync, "vid_vitalitytower_dialog_scott_lipsync1");
  EXPECT_EQ(BarText(), "bbt_dlg_scott_phrase_1");
  // Items are refused while he speaks.
  Give("inv_fineamulet");
  Drop("inv_fineamulet", kPrince);
  rt.Advance(0.2);
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  rt.Advance(7.9);
  EXPECT_EQ(Tower().DialogStage(), rm_vitalitytower::Dialog::Line2);
  EXPECT_EQ(Tower().dlg_lipsync, "vid_vitalitytower_dialog_scott_lipsync2");
  EXPECT_EQ(O("vid_vitalitytower_dialog_scott_lipsync2").Parent(), "obj_vitalitytower_dialog_scott");
  EXPECT_FALSE(Exists("vid_vitalitytower_dialog_scott_lipsync1"));
  // The continue button ends the second line at once; the timer cannot end it again.
  rt.input().Click("spr_character_dialog_continue");
  EXPECT_EQ(Tower().DialogStage(), rm_vitalitytower::Dialog::Closing);
  rt.Settle(5);
  ExpectInTheBattle();
  EXPECT_TRUE(Done("use_fishdevicecharge"));
}

class TowerDialogSkipTest : public TowerDialogTest, public ::testing::WithParamInterface<double> {};

TEST_P(TowerDialogSkipTest, ASkipInEitherLineLeadsIntoTheSameBattle) {
  Enter(true);
  rt.Advance(GetParam());
  ASSERT_NE(Tower().DialogStage(), rm_vitalitytower::Dialog::None);
  rt.Call([&] { Tower().skip_dlg_scott(); });
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  EXPECT_TRUE(Locked());
  // A second skip and the old timer change nothing.
  rt.Call([&] { Tower().skip_dlg_scott(); });
  rt.Settle(15);
  ExpectInTheBattle();
}

INSTANTIATE_TEST_SUITE_P(Lines, TowerDialogSkipTest, ::testing::Values(1.0, 9.0));

TEST_F(TowerDialogTest, AnUnchargedDeviceIsSpentWithItsCharge) {
  Enter(false);
  rt.Advance(1);
  EXPECT_TRUE(Done("use_fishdevicecharge"));
  EXPECT_TRUE(Done("get_chargedfishdevice"));
  EXPECT_FALSE(InBar("inv_fishdevice"));
  EXPECT_FALSE(InBar("inv_fishdevicecharge"));
}

// Without its timer and its lip-sync videos the dialog has nothing to wait for: it runs through
// into the battle and leaves nothing locked.
TEST_F(TowerDialogTest, ADialogWithoutItsTimerRunsThroughIntoTheBattle) {
  for (const std::string& e : Capsule(true)) Std()[e] = {{"done", 1}, {"start", 1}};
  for (const std::string& e : Begun()) Std()[e] = {{"done", 1}, {"start", 1}};
  Saved({}, "rm_vitalitytower");
  rt.Call([&] { C().LevelSwitch("level3"); });
  for (int i = 0; i < 200 && Tower().DialogStage() == rm_vitalitytower::Dialog::None; ++i) rt.Advance(0.01);
  ASSERT_EQ(Tower().DialogStage(), rm_vitalitytower::Dialog::Line1);
  rt.Call([&] {
    for (const char* gone : {"tmr_vitalitytower_dialog_scott_timer", "vid_vitalitytower_dialog_scott_lipsync1",
                             "vid_vitalitytower_dialog_scott_lipsync2"})
      rt.scene().Delete(gone);
  });
  rt.Settle(10);
  ExpectInTheBattle();
  EXPECT_EQ(Tower().dlg_lipsync, "");
}

// A restart once the dialog has begun: the save still names the dialog, which is over.
TEST_F(TowerTest, ARestartAfterTheDialogBeganResumesInTheBattleWithTheRoomsBlocked) {
  for (const std::string& e : Capsule(true)) Std()[e] = {{"done", 1}, {"start", 1}};
  rt.State()["current_dialog"] = "obj_vitalitytower_dialog_scott";
  At("mg_finale", {"opn_vitalitytowercapsule"});
  EXPECT_EQ(C().GetCurrentRoom(), "mg_finale");
  EXPECT_EQ(rt::Str(rt.State()["current_dialog"]), "");
  for (const char* room : kSeven) EXPECT_EQ(MapRow(room, 3), 1) << room;
  // Back in the tower before the battle is won, the way leads into it again.
  rt.Call([&] { Cmn().GotoRoom("rm_vitalitytower"); });
  rt.Settle(5);
  EXPECT_EQ(C().GetCurrentRoom(), "mg_finale");
  EXPECT_FALSE(Exists("obj_vitalitytower_dialog_scott"));
}

// ------------------------------------------------------------------------------ the end of the story

std::vector<std::string> AfterTheBattle() {
  std::vector<std::string> done = Capsule(true);
  for (const char* e : {"opn_vitalitytowercapsule", "win_finale", "get_fineamulet", "use_fineamulet"})
    done.push_back(e);
  return done;
}

TEST_F(TowerTest, TheCapsuleOnThePrinceEndsTheStorySavedBeforeTheCredits) {
  Here(AfterTheBattle());
  Give("inv_livingwatercapsule");
  Zoom("zz_prince");
  Drop("inv_livingwatercapsule", "obj_prince_use_livingwatercapsule");
  EXPECT_TRUE(Done("use_livingwatercapsule"));
  EXPECT_FALSE(InBar("inv_livingwatercapsule"));
  EXPECT_EQ(C().GetCurrentSubRoom(), "");
  EXPECT_EQ(Plays("assets/levels/level3/rm_vitalitytower/audio/aud_lvl3outro_voc"), 1);
  EXPECT_NE(Std()["common"]["gamewin"], true) << "won at the outro's end";
  // The moment the credits are entered, what was saved holds the won story.
  bool saved_won = false;
  for (int i = 0; i < 600 && game::GetCurrentRoom(rt) != "rm_credits"; ++i) rt.Advance(0.05);
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_credits");
  {
    const rt::Value live = rt.State();
    ASSERT_TRUE(rt.profiles().LoadCurrent());
    saved_won = rt::At(rt::At(rt::At(rt.State(), "progress"), "std"), "common")["gamewin"] == true;
    rt.State() = live;
  }
  EXPECT_TRUE(saved_won);
  EXPECT_EQ(Std()["common"]["gamewin"], true);
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_vitalitytower") << "the credits are not the room to resume";
  EXPECT_FALSE(rt.modules().Get<game::level3>("level3")->in_progress);
  EXPECT_FALSE(Exists(kPrince));
  EXPECT_EQ(std::count(rt.device().requests.begin(), rt.device().requests.end(), "gameplay_registration level_4"), 1);
  EXPECT_FALSE(Locked()) << "the credits take the input";
  EXPECT_EQ(O("rm_vitalitytower").GetColor().r, 0);
}

TEST_F(TowerTest, EveryLaterEntryReplaysTheOutroWithoutItsVoiceAndShowsTheCredits) {
  Std()["common"]["gamewin"] = true;
  std::vector<std::string> done = AfterTheBattle();
  done.push_back("use_livingwatercapsule");
  Saved(
      [&] {
        std::vector<std::string> all = done;
        for (const std::string& e : Begun()) all.push_back(e);
        return all;
      }(),
      "rm_vitalitytower");
  Enter();
  EXPECT_EQ(O("rm_vitalitytower").GetColor().r, 0);
  EXPECT_FALSE(O("int_inventory").Visible());
  EXPECT_FALSE(rt.modules().Get<game::level3>("level3")->in_progress) << "replayed with the capsule's step";
  EXPECT_FALSE(Exists(kPrince));
  EXPECT_EQ(Plays("assets/levels/level3/rm_vitalitytower/audio/aud_lvl3outro_voc"), 0);
  rt.Settle(20);
  EXPECT_EQ(game::GetCurrentRoom(rt), "rm_credits");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_vitalitytower");
  EXPECT_TRUE(rt.device().requests.empty() || std::count(rt.device().requests.begin(), rt.device().requests.end(),
                                                         "gameplay_registration level_4") == 0);
}

}  // namespace
}  // namespace level3_test
