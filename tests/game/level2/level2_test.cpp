// The chapter 2 level module: the hand-over from chapter 1, a start from a save, and the tables
// the chapter's modules and the hint search rely on.
#include <algorithm>
#include <map>
#include <set>

#include "tests/game/element_order.h"
#include "tests/game/level2/level2_fixture.h"

namespace level2_test {
namespace {

using game::level2;

size_t Pos(const std::string& e) { return chapter_test::PosIn(level2::ProgressNames(), e); }

TEST_F(Level2Test, TheHandOverStartsTheChapterAfreshInTheCell) {
  // Steps of an earlier run of the chapter are reset by the hand-over's jump.
  Saved({"beg_level2", "win_stuff", "clk_fardelopen1", "get_loaf"}, "rm_library");
  Enter("2");
  for (const std::string& e : level2::ProgressNames()) {
    // The cell's opening marks the chapter begun as it is entered.
    EXPECT_EQ(Std()[e]["done"], e == "beg_level2" ? 1 : 0) << e;
    EXPECT_EQ(Std()[e]["start"], 0) << e;
  }
  EXPECT_EQ(Std()["common"]["chapter"], "level2");
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_lvl2camera");
  EXPECT_EQ(Std()["common"]["gamestart"], true);
  EXPECT_EQ(rt::Str(rt.State()["currentprogress"]), "std");
  EXPECT_TRUE(rt.modules().Get<level2>("level2")->in_progress);
  EXPECT_TRUE(G().play_hint_aud) << "the ready sound plays only after the load";
  EXPECT_EQ(Impl().is_in_map, 0);
  EXPECT_TRUE(G().relations.has_value());
  EXPECT_EQ(G().room_names.size(), 14u);
  EXPECT_EQ(G().dlg_witems_names.size(), 4u);
  EXPECT_EQ(G().map_rooms.at("rm_lvl2camera"), (std::array<int, 5>{1, 0, 2, 0, 3}));
  EXPECT_EQ(G().map_rooms.at("rm_underpass")[2], 99) << "the underpass never shows all its tasks done";
  EXPECT_EQ(G().zz_end_pos.at("zz_librariandesk").x, 640);
  // The complex items' steps point into the complex-item window.
  const game::hint_record& h = G().hint.at("use_arrow");
  EXPECT_EQ(h.room, "int_complex_inv");
  EXPECT_EQ(h.zz, "inv_complex_brokencompass");
  EXPECT_EQ(h.zz_gate, "inv_brokencompass");
  EXPECT_EQ(h.inv_obj, "inv_arrow");
  EXPECT_EQ(h.use_place, "obj_complex_brokencompass_use_arrow");
  EXPECT_EQ(G().hint.at("clk_bread2").use_place, "spr_complex_loaf_bread_2");
}

TEST_F(Level2Test, TheChaptersScenesLoadWithEveryHandlerBound) {
  Enter("2");
  for (const std::string& line : rt.trace().Lines())
    EXPECT_EQ(line.find("scene assets/levels/level2/mod_inventory2"), std::string::npos) << line;
  for (const char* o : {"inventory2_hub", "obj_inventory2_complex_hub", "inv_complex_fardel", "inv_fardel_star_light",
                        "inv_complex_unloadedfishgun", "obj_complex_fardel_clk_fardelopen"})
    EXPECT_TRUE(Exists(o)) << o;
}

TEST_F(Level2Test, ResumingReplaysTheSavedStepsInTheSavedRoom) {
  Saved({"win_stuff", "clk_fardelopen1", "clk_fardelopen2", "get_scoop"}, "ho_stuff");
  Enter();
  EXPECT_EQ(game::GetCurrentRoom(rt), "ho_stuff");
  // Its win done, the scene shows its completion, which saves its way out as the room.
  EXPECT_EQ(Std()["common"]["currentroom"], "rm_securityguardstation");
  EXPECT_TRUE(Done("get_scoop"));
  // The instant part ran at the first entry; the fardel's inside waits for its opening.
  EXPECT_TRUE(InBar("inv_scoop"));
  EXPECT_TRUE(InBar("inv_fardel"));
  EXPECT_FALSE(Exists("gfx_complex_fardel_scoop"));
  EXPECT_TRUE(Exists("spr_complex_fardel_bag_1"));
  Open("fardel");
  EXPECT_FALSE(Exists("spr_complex_fardel_bag_1"));
  EXPECT_FALSE(Exists("obj_complex_fardel_clk_fardelopen"));
  EXPECT_EQ(O("obj_complex_fardel_bag_3").Alpha(), 1);
}

// The element list: every element once; the replay and the hint meet each take before the uses
// of its item, each giver before what it gives is spent, and the exception lists name elements.
TEST_F(Level2Test, TheElementListKeepsTheStoryOrder) {
  const auto& names = level2::ProgressNames();
  EXPECT_EQ(names.size(), 197u);
  chapter_test::ExpectElementOrder(names, level2::ProgressMultyUse(), level2::ProgressMultyObj(),
                                   level2::ProgressBlockedUse());
  const std::vector<std::pair<std::string, int>>& multyobj = level2::ProgressMultyObj();
  const std::map<std::string, int> parts(multyobj.begin(), multyobj.end());
  EXPECT_EQ(parts, (std::map<std::string, int>{{"use_dragon", 2}, {"use_rune", 2}, {"use_librarianfigurine", 4}}));
  // Givers before the steps that spend what they give, and two steps on one object in order.
  const std::vector<std::pair<const char*, const char*>> kOrder = {{"win_stuff", "get_lvl2matches"},
                                                                   {"get_loaf", "get_file"},
                                                                   {"get_loaf", "get_bread"},
                                                                   {"win_townlayout", "use_moon"},
                                                                   {"get_rune1", "use_rune"},
                                                                   {"get_rune2", "use_rune"},
                                                                   {"clk_fardelopen1", "clk_fardelopen2"},
                                                                   {"clk_bread1", "clk_bread2"},
                                                                   {"win_oldbooks", "use_rune"},
                                                                   {"get_brokencompass", "use_arrow"},
                                                                   {"get_agonysymbol", "use_moon"},
                                                                   {"get_cork", "use_feathers"},
                                                                   {"beg_level2", "opn_lvl2square"},
                                                                   {"opn_lvl2square", "opn_library"},
                                                                   {"opn_library", "use_regenerationelixir"},
                                                                   {"use_knifehandle", "win_gargoyle"},
                                                                   {"win_gargoyle", "get_lvl2knife"},
                                                                   {"win_gargoyle", "use_gargoyleeye1"},
                                                                   {"win_gargoyle", "use_gargoyleeye2"}};
  for (const auto& [a, b] : kOrder) EXPECT_LT(Pos(a), Pos(b)) << a << " before " << b;
  // Every close-up of the chapter has its end point, none at the field's centre.
  EXPECT_EQ(level2::ZzEndPos().size(), 29u);
}

}  // namespace
}  // namespace level2_test
