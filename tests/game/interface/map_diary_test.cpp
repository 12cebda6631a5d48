// The map's diary: pages from the notes the player reads, the glow while pages are unread, the
// spreads and their arrows, and the close and back buttons while the diary is open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "map_fixture.h"

namespace interface_test {
namespace {

using game::int_map_impl;

// Tests add pages through a note or through the map's own method, then compare the diary counters
// in the state with what the open diary draws. The note sprite starts at alpha 0 in "rm_a", the
// room the player stands in.
class MapDiaryTest : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    rt.scene().Create("spr_test_note", "rm_a", rt::Kind::Sprite);
    O("spr_test_note").SetPos(200, 150).SetAlpha(0).SetSize(100, 100);
  }
  // Returns a reference into the state, so tests use it both to read the counters and to plant
  // values. The type is the progress key the diary is kept under.
  rt::Value& Diary(const std::string& field, const std::string& type = "std") { return State()[field][type]; }
  void AddPages(const std::vector<int>& pages) {
    rt.Call([&] {
      for (int p : pages) Look()->AddDiarypage(p);
    });
  }
  // The 0.3 seconds let the diary finish fading in. Shown() takes a page as shown only at full
  // alpha, so an earlier look would miss it.
  void OpenDiary() {
    OpenMap();
    EXPECT_TRUE(Delivered("obj_int_map_btn_diary"));
    rt.Advance(0.3);
  }
  // The spread shown: page numbers, whether each page shows, and whether each arrow turns.
  struct Spread {
    std::string left, right;
    bool left_page, right_page, back, next;
    bool operator==(const Spread&) const = default;
    // GoogleTest finds this function by argument lookup and prints a failed comparison readably
    // instead of as raw bytes.
    friend void PrintTo(const Spread& s, std::ostream* os) {
      *os << "pages '" << s.left << "' '" << s.right << "' shown " << s.left_page << s.right_page << " arrows "
          << s.back << s.next;
    }
  };
  // An arrow counts as turning only when it takes input and its "_na" picture is hidden, so a
  // state where the two disagree reads as false.
  Spread Shown() {
    return {O("txt_int_map_diary_page_left").Text(),
            O("txt_int_map_diary_page_right").Text(),
            O("spr_int_map_diary_left").Alpha() == 1,
            O("spr_int_map_diary_right").Alpha() == 1,
            O("obj_int_map_btn_left").Input() && O("spr_int_map_btn_left_na").Alpha() == 0,
            O("obj_int_map_btn_right").Input() && O("spr_int_map_btn_right_na").Alpha() == 0};
  }
  // Asks for the running animation rather than the alpha, because the glow may still be fading out
  // after its pulse has ended.
  bool Glowing() { return rt.clock().IsAnimating(int_map_impl::kDiaryGlow, rt::Prop::Alpha); }
};

TEST_F(MapDiaryTest, ANoteAddsItsPagesOnceAndFliesOneParticle) {
  rt.Call([&] { Cmn().ShowNote("spr_test_note", {2, 3, 4}); });
  EXPECT_EQ(Diary("map_diary_notes"), (rt::Value{2, 3, 4}));
  EXPECT_EQ(Diary("map_diary_pages"), 3);
  // The current page is a position in the list counted from 1, not a page number: after pages 2,
  // 3, 4 it is 3, and the page there is 4.
  EXPECT_EQ(Diary("map_diary_current_page"), 3);
  // Holds how many pages had been added when the diary was last opened, so 0 of 3 are read here.
  EXPECT_EQ(Diary("map_diary_notes_read"), 0);
  EXPECT_EQ(Played("aud_note_fx"), 1);
  ASSERT_TRUE(rt.scene().Exists(int_map_impl::kPageEffect));
  EXPECT_EQ(rt.scene().WorldPos(int_map_impl::kPageEffect), rt.scene().WorldPos("spr_test_note"))
      << "the particle starts at the open note";
  EXPECT_EQ(O(int_map_impl::kPageEffect).Picture(), "assets/interface/resources/map/fx/p_diary");
  rt.Advance(0.8);
  EXPECT_FALSE(rt.scene().Exists(int_map_impl::kPageEffect)) << "deleted when it reaches the map button";

  // The same note again adds nothing: no sound, no flight.
  rt.Call([&] { Cmn().HideNote(0); });
  // Played() counts sounds that are still active, so the first note's sound has to run out before
  // a count of 0 can mean that no new one started.
  rt.Advance(2);
  rt.Call([&] { Cmn().ShowNote("spr_test_note", {3}); });
  EXPECT_EQ(Diary("map_diary_notes"), (rt::Value{2, 3, 4}));
  EXPECT_EQ(Played("aud_note_fx"), 0);
  EXPECT_FALSE(rt.scene().Exists(int_map_impl::kPageEffect));
}

// The page is added directly, with no note shown, so there is no object to start from and the
// particle appears at the middle of the 1024 x 768 field.
TEST_F(MapDiaryTest, APageWithNoNoteOrCloseUpOpenFliesFromTheFieldCentre) {
  AddPages({5});
  ASSERT_TRUE(rt.scene().Exists(int_map_impl::kPageEffect));
  EXPECT_EQ(rt.scene().WorldPos(int_map_impl::kPageEffect), (rt::Vec2{512, 384}));
}

// A spread starts at an odd position. Three pages put the current page at 3, so the numbers are
// "3" and "4"; the right number is written although no fourth page exists, and only the page
// picture stays hidden.
TEST_F(MapDiaryTest, SpreadsFollowTheCurrentPage) {
  struct Case {
    const char* name;
    std::vector<int> pages;
    Spread spread;
  };
  const Case cases[] = {
      {"empty", {}, {"", "", false, false, false, false}},
      {"one page", {1}, {"1", "2", true, false, false, false}},
      {"three at once: the newest spread", {2, 3, 4}, {"3", "4", true, false, true, false}},
      {"four", {1, 2, 3, 4}, {"3", "4", true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one state, so each starts by clearing what the last one left. The list is
    // zeroed here too and becomes an empty list again just below.
    for (const char* f : {"map_diary_notes", "map_diary_pages", "map_diary_current_page", "map_diary_notes_read"})
      Diary(f) = 0;
    Diary("map_diary_notes") = rt::Value::array();
    AddPages(c.pages);
    OpenDiary();
    EXPECT_EQ(Shown(), c.spread);
    // The empty case is skipped because size() - 1 would wrap around on an unsigned zero.
    if (!c.pages.empty()) {
      // Integer division finds the index of the spread's left page: 3 pages give 2 / 2 * 2 = 2,
      // which is page 4 of {2, 3, 4}; 4 pages give 3 / 2 * 2 = 2, which is page 3.
      EXPECT_EQ(O("txt_int_map_diary_left").StringId(),
                "str_diary_page_" + std::to_string(c.pages[(c.pages.size() - 1) / 2 * 2]));
    }
    // The diary is closed before the map, since a map closed under an open diary would open with
    // it in the next case.
    rt.Call([&] { Look()->HideDiary(); });
    rt.Call([&] { Look()->CloseLd(); });
    rt.Advance(0.3);
  }
}

TEST_F(MapDiaryTest, TheArrowsTurnWholeSpreads) {
  AddPages({11, 12, 13, 14, 15});
  OpenDiary();
  EXPECT_EQ(Shown(), (Spread{"5", "6", true, false, true, false}));
  // The number on the paper is the position, 5, while picture and text follow the page itself, 15.
  EXPECT_EQ(O("spr_int_map_diary_left").Picture(), "assets/interface/resources/map/map_diary/diary_page_15");
  EXPECT_TRUE(Delivered("obj_int_map_btn_left"));
  EXPECT_FALSE(O("obj_int_map_btn_left").Input() || O("obj_int_map_btn_right").Input())
      << "no arrow turns again before the new spread shows";
  EXPECT_EQ(Played("aud_turnpage"), 1);
  EXPECT_EQ(Diary("map_diary_current_page"), 3);
  // The new spread is in place after 0.3 seconds; the diary needs another 0.3 to be back at full
  // alpha.
  rt.Advance(0.3);
  EXPECT_EQ(Shown(), (Spread{"3", "4", true, true, true, true}));
  EXPECT_EQ(O("txt_int_map_diary_right").StringId(), "str_diary_page_14");
  rt.Advance(0.3);
  EXPECT_EQ(O(int_map_impl::kDiary).Alpha(), 1);
  // From an even current page the right arrow goes to the next spread's left page.
  Diary("map_diary_current_page") = 2;
  // Redraws from the planted position 2, the right page of the first spread. Turning by two from
  // there would give 4, but the next spread starts at 3.
  rt.Call([&] { Look()->SetDiary(); });
  EXPECT_TRUE(Delivered("obj_int_map_btn_right"));
  EXPECT_EQ(Diary("map_diary_current_page"), 3);
}

TEST_F(MapDiaryTest, TheDiaryButtonGlowsUntilTheNewPagesAreSeen) {
  OpenMap();
  EXPECT_FALSE(Glowing()) << "an empty diary has nothing unread";
  rt.Call([&] { Look()->CloseLd(); });
  rt.Advance(0.3);
  AddPages({1, 2});
  OpenMap();
  EXPECT_TRUE(Glowing());
  rt.Advance(1);
  EXPECT_NEAR(O(int_map_impl::kDiaryGlow).Alpha(), 1, 1e-9);
  EXPECT_TRUE(Delivered("obj_int_map_btn_diary"));
  // Opening the diary stores the page count as read. A later third page makes 3 against 2, and the
  // glow returns.
  EXPECT_EQ(Diary("map_diary_notes_read"), 2);
  EXPECT_FALSE(Glowing());
  rt.Advance(0.3);
  EXPECT_EQ(O(int_map_impl::kDiaryGlow).Alpha(), 0);
  rt.Call([&] { Look()->HideDiary(); });
  rt.Call([&] { Look()->CloseLd(); });
  rt.Advance(0.3);
  OpenMap();
  EXPECT_FALSE(Glowing()) << "seen pages glow no more";
  rt.Call([&] { Look()->CloseLd(); });
  rt.Advance(0.3);
  AddPages({3});
  OpenMap();
  EXPECT_TRUE(Glowing());
}

// Both buttons act on release and share the same order: the first release closes the diary, and a
// second one, after the fade, closes the map.
TEST_F(MapDiaryTest, CloseAndBackCloseTheDiaryBeforeTheMap) {
  for (const char* button : {int_map_impl::kClose, int_map_impl::kBtnBack}) {
    SCOPED_TRACE(button);
    OpenDiary();
    EXPECT_TRUE(Look()->DiaryOpen());
    EXPECT_TRUE(O(int_map_impl::kDiaryBack).Input());
    EXPECT_EQ(Played("aud_taskjournal"), 1);
    EXPECT_EQ(rt.input().Press("spr_int_map_rm_a").receiver, int_map_impl::kDiaryBack)
        << "the open diary covers the locations";
    EXPECT_TRUE(Delivered(button, rt::InputEvent::Release));
    EXPECT_FALSE(Look()->DiaryOpen());
    EXPECT_FALSE(O(int_map_impl::kClose).Input()) << "the close button waits for the fade";
    rt.Advance(0.3);
    EXPECT_NEAR(O(int_map_impl::kDiaryBack).Alpha(), 0, 1e-9);
    EXPECT_TRUE(O(int_map_impl::kClose).Input());
    EXPECT_EQ(InMap(), 1);
    EXPECT_TRUE(Delivered(button, rt::InputEvent::Release));
    EXPECT_EQ(InMap(), 0);
    // Lets the map close and the journal sound end, so the next button again counts exactly one.
    rt.Advance(2);
  }
}

TEST_F(MapDiaryTest, AMapClosedUnderTheOpenDiaryOpensWithIt) {
  Step("e2");
  OpenDiary();
  // The room change closes the map without touching the diary's open state, which is why the next
  // opening shows the diary at once.
  rt.Call([&] { Cmn().GotoRoom("rm_b"); });
  rt.Advance(1.1);
  EXPECT_FALSE(O("int_map").Visible());
  OpenMap();
  EXPECT_TRUE(Look()->DiaryOpen());
  EXPECT_EQ(O(int_map_impl::kDiaryBack).Alpha(), 1);
  EXPECT_TRUE(Delivered(int_map_impl::kClose, rt::InputEvent::Release));
  EXPECT_EQ(InMap(), 1) << "its close button still closes the diary first";
}

TEST_F(MapDiaryTest, EachProgressTypeKeepsItsOwnDiary) {
  AddPages({1, 2});
  State()["currentprogress"] = "ext";
  // Page 2 is already in the "std" diary but is still added here, since duplicates are looked for
  // within one progress type.
  AddPages({2, 15});
  EXPECT_EQ(Diary("map_diary_notes", "std"), (rt::Value{1, 2}));
  EXPECT_EQ(Diary("map_diary_notes", "ext"), (rt::Value{2, 15}));
  EXPECT_EQ(Diary("map_diary_current_page", "std"), 2);
  // A replay has no diary of its own.
  State()["currentprogress"] = "secret";
  AddPages({3});
  EXPECT_FALSE(State()["map_diary_notes"].contains("secret"));
}

TEST_F(MapDiaryTest, ADamagedDiaryIsReadAsFarAsItMakesSense) {
  // A value that is no list reads as no pages, so the position 9 has nothing to point at and both
  // page numbers stay empty.
  Diary("map_diary_notes") = "not a list";
  Diary("map_diary_current_page") = 9;
  OpenDiary();
  EXPECT_EQ(Shown(), (Spread{"", "", false, false, false, false}));
  rt.Call([&] { Look()->HideDiary(); });
  rt.Advance(0.3);
  // A current page beyond the pages shows the last spread there is.
  AddPages({1, 2, 3});
  // Position 9 is held to the last of three pages, which gives the spread 3 and 4 with an empty
  // right side.
  Diary("map_diary_current_page") = 9;
  rt.Call([&] { Look()->ShowDiary(); });
  EXPECT_EQ(Shown(), (Spread{"3", "4", true, false, true, false}));
  EXPECT_EQ(Diary("map_diary_notes"), (rt::Value{1, 2, 3}));
}

}  // namespace
}  // namespace interface_test
