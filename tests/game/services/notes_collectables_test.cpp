// Notes over their backdrop, the character-dialog bar, and the collectable statuettes.
#include <functional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/shared/interface/widget.h"
#include "tests/game/services/services_fixture.h"

namespace services_test {
namespace {

using game::common_impl;

// The map's diary: keeps the pages once each, as the map does.
class FakeDiary : public game::CustomWidget, public game::DiaryApi {
 public:
  void Init(double) override {}
  // A linear search drops a page already held, so the list keeps the order of first arrival: with
  // {6} in it, adding 6 and then 7 leaves {6, 7}.
  void AddDiarypage(int page) override {
    for (int p : pages)
      if (p == page) return;
    pages.push_back(page);
  }
  // Open to the tests, which preset it and then compare it whole, order included.
  std::vector<int> pages;
};

// A room with a character dialog whose skip handler the bar calls.
class DialogRoom : public game::GameModule {
 public:
  // The bound name ends in the character that the test passes to CharacterDialogButtonsShow,
  // "stranger2". The bar has to find the handler by that name for the count to rise.
  void Bind(rt::Bindings& b) override { b.Add("skip_dlg_stranger2", &DialogRoom::Skip); }
  void Skip() { ++skips; }
  int skips = 0;
};

// Holds one closed note in rm_a, a loaded diary and a black bar. Tests drive the interface through
// Do and move time with rt.Advance, so each fade can be checked at a chosen moment.
class NotesTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The fakes are registered before the chapter is entered and before Load asks for them by
    // path.
    rt.modules().Register<FakeDiary>("tests/fake/int_map_impl", "int_map_impl");
    rt.modules().Register<DialogRoom>("tests/fake/rm_corridor", "rm_corridor");
    InChapter();
    diary = Load<FakeDiary>("tests/fake/int_map_impl");
    Load<FakeBlackBar>(kFakeBlackBar);
    // A fatal failure in SetUp keeps the test body from running, so the tests use diary and
    // BlackBar() without checking them again.
    ASSERT_NE(diary, nullptr);
    ASSERT_NE(BlackBar(), nullptr);
    MakeNote("spr_stand_note", "rm_a");
  }
  // Makes a note in its closed state: transparent and without input. Its Z of 20 is what the
  // backdrop's expected 19 is measured from.
  void MakeNote(const std::string& note, const std::string& place) {
    rt.scene().Create(note, place, rt::Kind::Sprite);
    rt.O(note).SetAlpha(0).SetInput(false).SetZ(20).SetSize(100, 100);
    // The note's own click handler. The service puts it out of action during a closing fade and
    // has to give it back afterwards; note_clicks shows which handler is in place.
    rt.scene().SetHandler(note, rt::InputEvent::Release,
                          rt::BoundHandler{[this](const rt::Pointer&) { ++note_clicks; }, "rm_a", "close_note"});
  }
  // Calls the stored release handler directly, with no hit test and no look at the input flag, so
  // it also works on a closed note. A missing or empty handler is passed over.
  void Release(const std::string& note) {
    const rt::BoundHandler* h = rt.scene().GetHandler(note, rt::InputEvent::Release);
    if (h && h->fn) h->fn(rt::Pointer{note, {}, ""});
  }
  rt::Obj Back() { return rt.O(common_impl::kNoteBack); }
  FakeDiary* diary = nullptr;
  int note_clicks = 0;
};

TEST_F(NotesTest, ANoteOpensOverItsBackdropWithTextSoundAndNewDiaryPages) {
  // Page 6 is known beforehand, so opening the note with {6, 7} may add 7 alone.
  diary->pages = {6};
  // Custom mode with its texts setting at 0: the note's own text is still expected on the black
  // bar.
  State()["gamemode"] = 3;
  State()["custom_gamemode"]["texts"] = 0;
  Do([&] { Impl().ShowNote("spr_stand_note", {6, 7}); });
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_stand_note");
  EXPECT_EQ(Cmn().GetCurrentNote(), "spr_stand_note");
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(diary->pages, (std::vector<int>{6, 7}));
  ASSERT_FALSE(BlackBar()->shown.empty());
  EXPECT_EQ(BlackBar()->shown.back(), "bbt_spr_stand_note");
  EXPECT_TRUE(rt.sound().IsPlaying(common_impl::kNoteSound));
  EXPECT_EQ(Back().Parent(), "rm_a");
  // 512, 384 is the middle of the 1024 by 768 field, the backdrop's place when no close-up is
  // open.
  EXPECT_DOUBLE_EQ(Back().X(), 512);
  EXPECT_DOUBLE_EQ(Back().Y(), 384);
  EXPECT_DOUBLE_EQ(Back().Z(), 19);
  EXPECT_DOUBLE_EQ(Back().Scale().x, 23);
  // Input is on before any time has passed; the note does not wait for its fade-in.
  EXPECT_TRUE(rt.O("spr_stand_note").Input());
  rt.Advance(0.3);
  // The two fades end at different values: the backdrop stays half transparent while the note
  // becomes opaque.
  EXPECT_DOUBLE_EQ(Back().Alpha(), 0.5);
  EXPECT_DOUBLE_EQ(rt.O("spr_stand_note").Alpha(), 1);
}

TEST_F(NotesTest, ANoteInACloseUpSitsAtTheCloseUpsCentre) {
  rt.scene().Create("zz_desk", "rm_a");
  MakeNote("spr_desk_note", "zz_desk");
  // The open close-up, as the core marks it.
  Cmn().current_zz = "zz_desk";
  // The empty page list asks for no diary entry, and the third argument names the sound that must
  // play.
  Do([&] { Impl().ShowNote("spr_desk_note", {}, "own_sound"); });
  EXPECT_EQ(Back().Parent(), "zz_desk");
  // Positions are relative to the parent, and a close-up has its origin in its middle, so the
  // centre is 0, 0 here and not 512, 384.
  EXPECT_DOUBLE_EQ(Back().X(), 0);
  EXPECT_DOUBLE_EQ(Back().Y(), 0);
  EXPECT_TRUE(rt.sound().IsPlaying("own_sound"));
}

// The fade takes 0.3 s. It is half done at 0.15 s, where a second fading close arrives, and at
// 0.25 s an immediate close cuts it short. The note's own handler must survive both, and not be
// replaced by the idle one in use during the fade.
TEST_F(NotesTest, AFadingCloseKeepsTheNoteCurrentAndItsOwnHandlerAcrossRepeatedCloses) {
  Do([&] { Impl().ShowNote("spr_stand_note"); });
  rt.Advance(0.3);
  Do([&] { Impl().HideNote(); });
  // During the fade the note's click does nothing and the note still holds item use.
  Release("spr_stand_note");
  EXPECT_EQ(note_clicks, 0);
  rt.Advance(0.15);
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_stand_note");
  EXPECT_NEAR(rt.O("spr_stand_note").Alpha(), 0.5, 1e-9);
  Do([&] { Impl().HideNote(1); });
  rt.Advance(0.1);
  Do([&] { Impl().HideNote(0); });
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_DOUBLE_EQ(rt.O("spr_stand_note").Alpha(), 0);
  EXPECT_FALSE(rt.O("spr_stand_note").Input());
  EXPECT_EQ(Back().Parent(), "");
  // The handler is called although the note's input is off, which shows that it is back in place
  // as soon as the close ends.
  Release("spr_stand_note");
  EXPECT_EQ(note_clicks, 1);
  // Runs well past the time at which the interrupted fade would have ended, so that a leftover
  // timer would show itself by disturbing the handler.
  rt.Advance(1);
  Release("spr_stand_note");
  EXPECT_EQ(note_clicks, 2);
}

TEST_F(NotesTest, AFadeEndsClosedAndHideWithoutNoteDoesNothing) {
  Do([&] { Impl().HideNote(); });
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  Do([&] { Impl().ShowNote("spr_stand_note"); });
  // The close begins in the middle of the fade-in and still lasts its full 0.3 s: the note is
  // current at 0.29 s and gone at 0.31 s.
  rt.Advance(0.1);
  Do([&] { Impl().HideNote(); });
  rt.Advance(0.29);
  EXPECT_EQ(Impl().GetCurrentNote(), "spr_stand_note");
  rt.Advance(0.02);
  EXPECT_EQ(Impl().GetCurrentNote(), "");
  EXPECT_FALSE(rt.O("spr_stand_note").Input());
  Release("spr_stand_note");
  EXPECT_EQ(note_clicks, 1);
}

// What a note's close gives comes once, with whichever way the note goes: a fade, a hide at once
// (its place closing), another note read in its stead, or the level left with it open.
TEST_F(NotesTest, WhatTheCloseGivesComesOnceWithEveryWayOut) {
  MakeNote("spr_desk_note", "rm_a");
  struct Case {
    const char* way;
    std::function<void()> leave;
  };
  // The order matters: the last case leaves the chapter in which the notes were made.
  const Case cases[] = {
      {"its fade", [&] { Impl().HideNote(1); }},
      {"at once", [&] { Impl().HideNote(0); }},
      {"twice",
       [&] {
         Impl().HideNote(1);
         Impl().HideNote(0);
       }},
      {"another note", [&] { Impl().ShowNote("spr_desk_note"); }},
      {"the level", [&] { C().LevelSwitch("menu", "game"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // The "another note" case ends with the desk note open. It is closed at once, so the next case
    // starts with no current note.
    if (!Impl().GetCurrentNote().empty()) Do([&] { Impl().HideNote(0); });
    int given = 0;
    // The fourth argument is the action owed on closing. It holds a reference to this pass's
    // counter, so it has to run before the pass ends.
    Do([&] { Impl().ShowNote("spr_stand_note", {}, "", [&given] { ++given; }); });
    rt.Advance(0.3);
    // Opening and reading the note must not trigger the action.
    EXPECT_EQ(given, 0);
    Do(c.leave);
    // Longer than the 0.3 s fade, so a late or second call would be counted too.
    rt.Advance(0.5);
    EXPECT_EQ(given, 1);
    if (std::string(c.way) == "the level") break;
  }
}

TEST_F(NotesTest, DialogBarShowsSkipOnlyAndCallsTheRoomsSkipHandler) {
  auto* room = Load<DialogRoom>("tests/fake/rm_corridor");
  rt.scene().Create("obj_corridor_dialog_stranger2", "rm_a");
  // A display wider than the 1024 field: (1366 - 1024) / 2 = 171, the shift added to the bar's X
  // in the checks below.
  rt.display().app_w = 1366;
  Do([&] { Impl().CharacterDialogButtonsShow("corridor", "stranger2", 1); });
  EXPECT_EQ(rt::Str(State()["current_dialog"]), "obj_corridor_dialog_stranger2");
  rt::Obj bar = rt.O(common_impl::kDialogBar);
  EXPECT_EQ(bar.Parent(), "obj_corridor_dialog_stranger2");
  EXPECT_FALSE(rt.O(common_impl::kDialogContinue).Input());
  EXPECT_DOUBLE_EQ(rt.O(common_impl::kDialogContinue).Alpha(), 0);
  // The bar starts at 1106 and slides 158 to the left, to 948, in half a second. It takes no input
  // until it has arrived.
  EXPECT_DOUBLE_EQ(bar.X(), 1106 + 171);
  EXPECT_FALSE(bar.Input());
  rt.Advance(0.5);
  EXPECT_DOUBLE_EQ(bar.X(), 948 + 171);
  EXPECT_TRUE(bar.Input());
  Release(common_impl::kDialogSkip);
  EXPECT_EQ(room->skips, 1);

  Do([&] { Impl().CharacterDialogButtonsHide(); });
  EXPECT_FALSE(bar.Input());
  rt.Advance(0.4);
  // The skip handler stays for the whole slide out and is removed when the bar is detached from
  // the dialog at the end.
  EXPECT_NE(rt.scene().GetHandler(common_impl::kDialogSkip, rt::InputEvent::Release), nullptr);
  rt.Advance(0.1);
  EXPECT_DOUBLE_EQ(bar.X(), 1106 + 171);
  EXPECT_EQ(bar.Parent(), "");
  const rt::BoundHandler* h = rt.scene().GetHandler(common_impl::kDialogSkip, rt::InputEvent::Release);
  // A missing entry and an empty handler both count as removed.
  EXPECT_TRUE(h == nullptr || !*h);
  // Hiding the bar does not clear the name of the current dialog.
  EXPECT_EQ(rt::Str(State()["current_dialog"]), "obj_corridor_dialog_stranger2");
}

// A dialog object centred on the field carries the bar at the bar's own places on the field: its
// buttons show at the lower right, where a press reaches them.
TEST_F(NotesTest, DialogBarOnACentredDialogViewSlidesOntoTheField) {
  Load<DialogRoom>("tests/fake/rm_corridor");
  rt.scene().Create("obj_corridor_dialog_stranger2", "rm_a");
  // The dialog's own position would push its children right and down by 512, 384 unless the bar
  // made up for it.
  rt.O("obj_corridor_dialog_stranger2").SetPos(512, 384);
  Do([&] { Impl().CharacterDialogButtonsShow("corridor", "stranger2", 2); });
  rt.Advance(0.5);
  for (const char* button : {common_impl::kDialogSkip, common_impl::kDialogContinue}) {
    // World coordinates include the parent's position, so this tests where the button really lies
    // on the field.
    const rt::Rect r = rt.scene().WorldRect(button);
    const rt::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    EXPECT_TRUE((rt::Rect{0, 0, 1024, 768}.Contains(centre))) << button << " at " << centre.x << ", " << centre.y;
    EXPECT_NEAR(centre.y, 700, 1e-9) << button;
  }
}

// A full fade takes 0.3 s and a partial one its share. From 0.6 up to 1 is 0.4 of the way, 0.12 s:
// unfinished at 0.11 s, done at 0.121 s. From 0.6 down to 0 takes 0.18 s, checked at 0.17 s and
// 0.181 s.
TEST_F(NotesTest, DialogButtonHighlightFadesTakeTheRemainingDistance) {
  rt::Obj focus = rt.O("spr_character_dialog_skip_focus");
  focus.SetAlpha(0.6);
  Do([&] { Impl().CharacterDialogButtonMouseEnter("skip"); });
  rt.Advance(0.11);
  EXPECT_LT(focus.Alpha(), 1);
  rt.Advance(0.011);
  EXPECT_DOUBLE_EQ(focus.Alpha(), 1);
  EXPECT_DOUBLE_EQ(rt.O("txt_character_dialog_skip_focus").Alpha(), 1);
  focus.SetAlpha(0.6);
  Do([&] { Impl().CharacterDialogButtonMouseLeave("skip"); });
  rt.Advance(0.17);
  EXPECT_GT(focus.Alpha(), 0);
  rt.Advance(0.011);
  EXPECT_NEAR(focus.Alpha(), 0, 1e-9);
}

// Holds collectable 1 in rm_a. The tests read the outcome from the saved state, the scene, the
// lock object and the analytics list.
class CollectablesTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    InChapter();
    MakeCollectable(1);
  }
  // Builds the object with its two pictures. The second starts at 0.3, so that its rise to 1 can
  // be told from having been opaque all along.
  void MakeCollectable(int n) {
    const std::string s = std::to_string(n);
    rt.scene().Create("obj_col_" + s, "rm_a");
    rt.O("obj_col_" + s).SetSize(50, 50);
    rt.scene().Create("spr_col_" + s + "_1", "obj_col_" + s, rt::Kind::Sprite);
    rt.scene().Create("spr_col_" + s + "_2", "obj_col_" + s, rt::Kind::Sprite);
    rt.O("spr_col_" + s + "_2").SetAlpha(0.3);
  }
  // The lock is an object over the scene; it is on exactly when that object takes input.
  bool Locked() { return rt.O(game::interface_impl::kTopLock).Input(); }
  // A toast is recognised by its analytics event of code 8 carrying the id. The whole list is
  // searched, since other events may follow it.
  bool Toasted(const std::string& id) {
    for (const rt::AnalyticsEvent& e : rt.device().analytics)
      if (e.code == 8 && e.name == id) return true;
    return false;
  }
};

// The pictures cross over in the first 0.2 s. At 1.25 s the object and the lock are both still
// there, and at 1.35 s both are gone.
TEST_F(CollectablesTest, TakingOneRecordsItToastsAndRemovesItUnderTheLock) {
  Do([&] { Cmn().GetCollectable(1); });
  // Fatal on a wrong size, because the next line reads element 0.
  ASSERT_EQ(State()["collectable"].size(), 1u);
  EXPECT_EQ(State()["collectable"][0], (rt::Value{{"num", 1}, {"first_appearance", true}}));
  EXPECT_FALSE(rt.O("obj_col_1").Input());
  EXPECT_TRUE(Toasted("ce_col_1"));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(rt.O("fx_col_1").Parent(), "obj_col_1");
  rt.Advance(0.2);
  EXPECT_DOUBLE_EQ(rt.O("spr_col_1_2").Alpha(), 1);
  EXPECT_NEAR(rt.O("spr_col_1_1").Alpha(), 0, 1e-9);
  rt.Advance(1.05);
  EXPECT_TRUE(rt.scene().Exists("obj_col_1"));
  EXPECT_TRUE(Locked());
  rt.Advance(0.1);
  EXPECT_FALSE(rt.scene().Exists("obj_col_1"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Cmn().IsCollectableAvailible(1));
  EXPECT_TRUE(Cmn().IsCollectableAvailible(2));
  // A repeated call records nothing twice and leaves no lock on.
  Do([&] { Cmn().GetCollectable(1); });
  EXPECT_EQ(State()["collectable"].size(), 1u);
  EXPECT_FALSE(Locked());
}

TEST_F(CollectablesTest, AFoundCollectableStaysGoneAfterAReload) {
  Do([&] { Cmn().GetCollectable(1); });
  // Lets the removal finish before the state is saved.
  rt.Settle(3);
  Save();
  EnterChapter("level2");
  rt.Settle(2);
  // Puts the object back as a freshly built scene would have it; the saved record alone must cause
  // its removal. Number 4 has no record and has to stay.
  MakeCollectable(1);
  MakeCollectable(4);
  // Damaged records are passed over.
  State()["collectable"].push_back(rt::Value{{"num", "x"}});
  // The first bad record has text where a number belongs, the second a number for which no object
  // exists. Neither may stop the pass over the list.
  State()["collectable"].push_back(rt::Value{{"num", 99}});
  Do([&] { Cmn().RemoveCollectable(); });
  EXPECT_FALSE(rt.scene().Exists("obj_col_1"));
  EXPECT_TRUE(rt.scene().Exists("obj_col_4"));
  EXPECT_FALSE(Cmn().IsCollectableAvailible(1));
  EXPECT_TRUE(Cmn().IsCollectableAvailible(4));
}

// Flowers are numbered from 1 and their slots from 0, so slot 149 answers for number 150. Numbers
// outside 1 to 150 give false and do not reach a slot.
TEST_F(CollectablesTest, FlowersTakenByTheirSlot) {
  State()["bonus"][149] = 1;
  EXPECT_TRUE(Cmn().IsFlowersTaken(150));
  EXPECT_FALSE(Cmn().IsFlowersTaken(149));
  for (int bad : {0, 151, -3}) EXPECT_FALSE(Cmn().IsFlowersTaken(bad));
}

// A number that is refused must leave no record, and must not leave the lock on with nothing to
// release it.
TEST_F(CollectablesTest, AnUnknownNumberChangesNothing) {
  Do([&] { Cmn().GetCollectable(13); });
  EXPECT_TRUE(State()["collectable"].empty());
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace services_test
