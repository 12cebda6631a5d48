// The bonus chapter's level module: its start on its own progress "ext" beside the main story,
// and the tables the chapter's modules and the hint search rely on.
#include <map>
#include <set>

#include "tests/game/element_order.h"
#include "tests/game/level4/level4_fixture.h"

namespace level4_test {
namespace {

using game::level4;

size_t Pos(const std::string& e) { return chapter_test::PosIn(level4::ProgressNames(), e); }
bool Listed(const std::string& e) { return Pos(e) < level4::ProgressNames().size(); }

TEST_F(Level4Test, AFirstEntryStartsOnExtInTheThroneRoomAndLeavesTheMainStoryAlone) {
  SavedExt({});
  const rt::Value std_before = Std();
  Enter();
  EXPECT_EQ(rt.State()["currentprogress"], "ext");
  EXPECT_EQ(Ext()["common"]["chapter"], "level4");
  EXPECT_EQ(Ext()["common"]["currentroom"], "rm_lvl4throneroom");
  EXPECT_EQ(Ext()["common"]["gamestart"], true);
  // The throne room's first entry begins the chapter with its intro; nothing else is done.
  EXPECT_EQ(Ext()["beg_level4"]["done"], 1);
  for (const std::string& e : level4::ProgressNames()) {
    if (e == "beg_level4") continue;
    EXPECT_EQ(Ext()[e]["done"], 0) << e;
    EXPECT_EQ(Ext()[e]["start"], 0) << e;
  }
  EXPECT_EQ(Std(), std_before) << "the main story's records stay as saved";
  EXPECT_TRUE(rt.modules().Get<level4>("level4")->in_progress);
  EXPECT_TRUE(G().play_hint_aud);
  EXPECT_EQ(Impl().is_in_map, 0);
  EXPECT_TRUE(G().relations.has_value());
  ASSERT_EQ(G().room_names.size(), 15u);
  EXPECT_EQ(G().room_names.front(), "rm_lvl4throneroom");
  EXPECT_EQ(G().room_names[6], "rm_lvl4source");
  EXPECT_EQ(G().room_names[8], "ho_fathersnotes");
  EXPECT_EQ(G().room_names.back(), "mg_throughwoods");
  EXPECT_EQ(G().dlg_witems_names.size(), 4u);
  // Only the throne room is open; the tower and the source never show all their tasks done.
  const std::vector<std::pair<const char*, std::array<int, 5>>> kRows = {
      {"rm_lvl4throneroom", {1, 0, 3, 0, 1}}, {"rm_kingspath", {0, 0, 3, 0, 3}},   {"rm_intower", {0, 0, 99, 0, 2}},
      {"rm_study", {0, 0, 4, 0, 4}},          {"rm_nearvillage", {0, 0, 2, 0, 3}}, {"rm_invillage", {0, 0, 1, 0, 2}},
      {"rm_lvl4source", {0, 0, 99, 0, 2}},    {"rm_forestglade", {0, 0, 1, 0, 2}}};
  ASSERT_EQ(G().map_rooms.size(), kRows.size());
  for (const auto& [room, row] : kRows) EXPECT_EQ(G().map_rooms.at(room), row) << room;
  EXPECT_EQ(G().zz_end_pos.size(), 28u);
  EXPECT_EQ(G().zz_end_pos.at("zz_kingstatue").x, 512);
  EXPECT_EQ(G().zz_end_pos.at("zz_roots").y, 330);
  // The inventory module stands before the level load: its records and handlers exist.
  EXPECT_EQ(G().hint.count("get_lvl4nails"), 1u);
  EXPECT_EQ(G().hint.at("use_fathersbookkey").zz, "inv_complex_fathersnotebook");
}

TEST_F(Level4Test, ALaterEntryResumesTheSavedExtProgressWhereItWasLeft) {
  SavedExt({"beg_level4", "get_royalnecklace", "opn_kingspath"}, "rm_kingspath");
  const rt::Value std_before = Std();
  Enter();
  EXPECT_EQ(Ext()["common"]["currentroom"], "rm_kingspath");
  for (const std::string& e : level4::ProgressNames())
    EXPECT_EQ(Ext()[e]["done"], e == "beg_level4" || e == "get_royalnecklace" || e == "opn_kingspath" ? 1 : 0) << e;
  EXPECT_EQ(Std(), std_before);
}

// The element list: every element once; the replay and the hint meet each take before the uses
// of its item, each blocker before what it blocks, and the story's fixed orders.
TEST(Level4Tables, TheElementListKeepsTheStoryOrder) {
  const auto& names = level4::ProgressNames();
  EXPECT_EQ(names.size(), 254u);
  EXPECT_EQ(names.front(), "beg_level4");
  EXPECT_EQ(names.back(), "use_magicwatervial");
  for (const char* e : {"tutor_27", "tutor_28", "tutor_29", "opn_forestglade", "opn_herbalist", "opn_intower",
                        "opn_invillage", "opn_invillagefishdevice", "opn_kingspath", "opn_lvl4source",
                        "opn_nearvillage", "opn_study", "win_fathersnotebook", "win_lvl4stash", "win_lvl4stash2",
                        "get_chisel2", "win_doorlock", "win_portalrenovation", "win_throughwoods"})
    EXPECT_TRUE(Listed(e)) << e;
  chapter_test::ExpectElementOrder(names, level4::ProgressMultyUse(), level4::ProgressMultyObj(),
                                   level4::ProgressBlockedUse());
  const std::vector<std::pair<std::string, int>>& multyobj = level4::ProgressMultyObj();
  const std::map<std::string, int> parts(multyobj.begin(), multyobj.end());
  EXPECT_EQ(parts.at("use_mappiece"), 3);
  EXPECT_EQ(parts.at("use_lvl4gear"), 3);
  // Every hinted use whose item comes from no take of its name has its partner.
  std::set<std::string> partnered;
  for (const auto& [use, take] : level4::ProgressMultyUse()) partnered.insert(use);
  EXPECT_EQ(partnered.size() + parts.size(), 36u);
  const std::vector<std::pair<const char*, const char*>> kOrder = {
      // the castle's rooms open before the first visit of the place before the village blocks them
      {"beg_level4", "opn_nearvillage"},
      {"opn_kingspath", "opn_nearvillage"},
      {"opn_study", "opn_nearvillage"},
      {"opn_intower", "opn_nearvillage"},
      // rewards of the scenes before what spends them
      {"win_carriage", "use_guardaxe"},
      {"win_fathersnotes", "use_royalcoatofarms2"},
      {"win_herbalist", "use_steamingcup"},
      {"win_inlair", "use_magicwatervial"},
      // complex items: the item, its enabling step, its parts
      {"get_bagoftools", "clk_bagoftools"},
      {"clk_bagoftools", "get_mappiece3"},
      {"get_fatherscoat", "use_glassshardcoat"},
      {"use_glassshardcoat", "get_fathersnotebook"},
      {"get_fathersnotebook", "use_fathersbookkey"},
      {"use_fathersbookkey", "win_fathersnotebook"},
      {"win_fathersnotebook", "get_bagbutton"},
      {"win_fathersnotebook", "get_mappiece2"},
      {"get_firelesscandle", "use_lvl4matchescandle"},
      {"use_lvl4matchescandle", "get_litcandle"},
      {"get_smokegenerator", "clk_smokegenerator"},
      {"clk_smokegenerator", "use_lvl4matchessmoke"},
      {"use_lvl4matchessmoke", "get_smokingsmokegenerator"},
      {"get_lvl4hairpin", "get_lockpick"},
      {"get_pot", "clk_potcover"},
      {"clk_potcover", "use_explosivesrecipe"},
      // the global task: 15, 16, 17, 21, 18, 19, 20 along the story
      {"beg_level4", "win_fathersnotes"},
      {"win_fathersnotes", "opn_nearvillage"},
      {"opn_nearvillage", "opn_invillage"},
      {"opn_invillage", "clk_lvl4sourcefirst"},
      {"clk_lvl4sourcefirst", "opn_forestglade"},
      {"opn_forestglade", "win_inlair"},
      // the way through the woods needs the three map pieces and the mended carriage wheel
      {"use_lvl4hammerwheel", "use_mappiece"},
      {"use_mappiece", "win_throughwoods"},
      {"win_throughwoods", "opn_lvl4source"}};
  for (const auto& [a, b] : kOrder) EXPECT_LT(Pos(a), Pos(b)) << a << " before " << b;
}

// The place before the village: every step stands after what its scene waits for, so the hint
// never points at a place that is not there yet; and a use that its drop handler refuses until
// another step is done has that step as its blocker, the first one the hint search reads.
TEST(Level4Tables, ThePlaceBeforeTheVillageFollowsWhatEachStepWaitsFor) {
  const std::vector<std::pair<const char*, const char*>> kWaits = {
      {"clk_opencarriage", "use_kingsmedallion1"},
      {"clk_opencarriage", "use_kingsmedallion2"},
      {"get_mappiece1", "clk_opencarriage"},
      {"win_carriage", "clk_opencarriage"},
      {"use_woodenmosaic", "get_woodenmosaic1"},
      {"use_woodenmosaic", "get_woodenmosaic2"},
      {"win_emptystamp", "use_woodenmosaic"},
      {"get_warbird", "win_emptystamp"},
      {"get_mandrakeroot1", "use_lvl4scoopstamp"},
      {"get_mosaicpart1", "get_mandrakeroot1"},
      {"get_lvl4rope", "use_apple"},
      {"get_thread", "use_apple"},
      {"use_wheelcover", "use_carriagewheel"},
      {"use_lvl4nails", "use_wheelcover"},
      {"use_lvl4hammerwheel", "use_lvl4nails"},
      // the wheel's gate stays for Heffa's rope and thread: the hammer comes after them
      {"use_lvl4hammerwheel", "get_wheelpart"},
      {"use_lvl4hammerwheel", "get_lvl4rope"},
      {"use_lvl4hammerwheel", "get_thread"},
      {"use_mappiece", "get_mappiece1"},
      {"use_mappiece", "get_mappiece2"},
      {"use_mappiece", "get_mappiece3"},
      {"use_mappiece", "use_lvl4hammerwheel"},
      {"win_throughwoods", "use_mappiece"},
      {"get_lvl4arrow", "use_arrowshaft"},
      {"use_guardaxe", "use_arrowshaft"}};
  for (const auto& [e, waits] : kWaits) EXPECT_LT(Pos(waits), Pos(e)) << e << " waits for " << waits;
}

// The source: the father's first dialog before the stash's and the king's steps that a replay
// would otherwise leave wrong, and the steps its places wait for.
TEST(Level4Tables, TheSourceFollowsWhatEachStepWaitsFor) {
  const std::vector<std::pair<const char*, const char*>> kWaits = {
      {"get_lvl4scoop", "clk_lvl4sourcefirst"},        {"use_steamingcup", "clk_lvl4sourcefirst"},
      {"get_puzzlepart", "clk_lvl4sourcefirst"},       {"use_mosaicpart", "get_mosaicpart1"},
      {"use_mosaicpart", "get_mosaicpart2"},           {"use_beemedallion", "use_mosaicpart"},
      {"use_poisonflask", "use_lvl4bucket"},           {"get_snakepoison", "use_poisonflask"},
      {"use_decodersolution", "use_codedscroll"},      {"get_spoiledfish", "use_lvl4fishingrod"},
      {"win_waytoforestglade", "use_decodersolution"}, {"opn_forestglade", "win_waytoforestglade"}};
  for (const auto& [e, waits] : kWaits) EXPECT_LT(Pos(waits), Pos(e)) << e << " waits for " << waits;
}

// A use that its action refuses until another step is done has that step as its blocker, the
// first one the hint search reads (only the first counts), so the hint never offers it early.
TEST(Level4Tables, AUseRefusedUntilAnotherStepHasItAsItsFirstBlocker) {
  const std::vector<std::pair<std::string, std::string>>& blocked = level4::ProgressBlockedUse();
  auto first_blocker = [&](const std::string& e) -> std::string {
    for (const auto& [element, blocker] : blocked)
      if (element == e) return blocker;
    return "none";
  };
  const std::vector<std::pair<const char*, const char*>> kBlockers = {
      // the place before the village
      {"use_wheelcover", "use_carriagewheel"},
      {"use_lvl4nails", "use_wheelcover"},
      {"use_lvl4hammerwheel", "use_lvl4nails"},
      {"use_guardaxe", "use_arrowshaft"},
      {"use_mappiece", "use_lvl4hammerwheel"},
      // the complex items' parts that wait for the one before
      {"use_hornwithgunpowder", "use_explosivesrecipe"},
      {"use_wick", "use_hornwithgunpowder"},
      {"use_lvl4hook", "use_threadstick"},
      {"use_pieceofflatbread", "use_lvl4hook"},
      {"use_portalamulet", "use_lvl4gear"},
      // the village
      {"use_lvl4fishdevice", "opn_invillagefishdevice"},
      {"use_lvl4pliers", "use_welllever"},
      {"use_bagbutton", "use_lvl4hammerdebris"},
      {"use_puzzlepart", "use_pickaxe"},
      {"use_trianglebutton", "use_lvl4matchesfrozen"},
      {"use_magicoil", "use_explosivepot"},
      {"use_mandrakeroot", "use_explosivepot"},
      {"use_snakepoison", "use_explosivepot"},
      {"use_blueherbs", "use_explosivepot"},
      {"use_redberries", "use_explosivepot"},
      {"use_healingtouchleaves", "use_explosivepot"},
      {"use_sieve", "use_explosivepot"},
      // the source
      {"use_beemedallion", "use_mosaicpart"},
      {"use_poisonflask", "use_lvl4bucket"},
      {"use_decodersolution", "use_codedscroll"}};
  for (const auto& [use, blocker] : kBlockers) EXPECT_EQ(first_blocker(use), blocker) << use;
}

}  // namespace
}  // namespace level4_test
