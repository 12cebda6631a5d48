// The new-profile and profile dialogs against the platform's profile service.
#include <fstream>
#include <functional>

#include "tests/game/dialogs/dialogs_fixture.h"

namespace dialogs_test {
namespace {

using NewProfile = DialogsFixture;

TEST_F(NewProfile, FirstKeyReplacesTheDefaultNameAndCapitalises) {
  Show("addprofile", "new");
  EXPECT_EQ(Text("ted_dialog_addprofile"), "PLAYER");
  Press("wnd_dialog_addprofile_a");
  Press("wnd_dialog_addprofile_b");
  EXPECT_EQ(Text("ted_dialog_addprofile"), "Ab");
  EXPECT_EQ(T().newprofileclick, 0);
}

TEST_F(NewProfile, FirstBackspaceEmptiesTheDefaultName) {
  Show("addprofile", "new");
  Press("wnd_dialog_addprofile_backspace");
  EXPECT_EQ(Text("ted_dialog_addprofile"), "");
}

// Keys of a real keyboard reach the focused field through the platform, not the on-screen keys'
// handlers: the first of them replaces the suggestion as the first on-screen key does, and the
// two kinds of keys mixed never lose what the other typed.
TEST_F(NewProfile, FirstKeyOfARealKeyboardReplacesTheDefaultName) {
  enum Kind { Typed, Backspace, Tap, TapBackspace };
  struct Step {
    Kind kind;
    std::string text;
  };
  struct Case {
    std::string why;
    std::vector<Step> steps;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a letter", {{Typed, "A"}, {Typed, "n"}, {Typed, "n"}, {Typed, "a"}}, "Anna"},
      {"a word at once", {{Typed, "Anna"}}, "Anna"},
      {"Backspace", {{Backspace, ""}}, ""},
      {"Backspace, then letters", {{Backspace, ""}, {Typed, "Anna"}}, "Anna"},
      {"Backspace twice", {{Backspace, ""}, {Backspace, ""}, {Typed, "B"}}, "B"},
      {"a later Backspace takes one character", {{Typed, "Ann"}, {Backspace, ""}, {Typed, "a"}}, "Ana"},
      {"a control key only", {{Typed, "\t"}, {Typed, "B"}}, "B"},
      {"typed, then the keys on the screen", {{Typed, "A"}, {Tap, "n"}, {Tap, "n"}}, "Ann"},
      {"typed, then Backspace on the screen", {{Typed, "An"}, {TapBackspace, ""}}, "A"},
      {"the screen first, then typed", {{Tap, "a"}, {Typed, "nna"}}, "Anna"},
      {"Backspace on the screen, then typed", {{TapBackspace, ""}, {Typed, "Bo"}}, "Bo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Show("addprofile", "add");
    ASSERT_EQ(Text("ted_dialog_addprofile"), "PLAYER");
    for (const Step& step : c.steps) {
      if (step.kind == Typed) rt.Call([&] { rt.input().Type(step.text); });
      if (step.kind == Backspace) rt.Call([&] { rt.input().Backspace(); });
      if (step.kind == Tap) Press("wnd_dialog_addprofile_" + step.text);
      if (step.kind == TapBackspace) Press("wnd_dialog_addprofile_backspace");
    }
    EXPECT_EQ(Text("ted_dialog_addprofile"), c.expected);
    rt.Call([&] { Add().Close(); });
    rt.Advance(0.5);
  }
}

TEST_F(NewProfile, LayoutsShowCreateOnlyOrCreateAndCancel) {
  Show("addprofile", "new");
  EXPECT_TRUE(Shows("dialog_addprofile_button_center"));
  EXPECT_FALSE(rt.O("dialog_addprofile_button_right").Visible());
  Show("addprofile", "add");
  EXPECT_FALSE(rt.O("dialog_addprofile_button_center").Visible());
  EXPECT_TRUE(Shows("dialog_addprofile_button_left"));
  EXPECT_TRUE(Shows("dialog_addprofile_button_right"));
}

// The limit counts bytes, but a character is never cut: neither by the limit nor by Backspace.
TEST_F(NewProfile, LimitAndBackspaceWorkOnWholeCharacters) {
  struct Case {
    std::vector<std::string> keys;
    int backspaces;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, 0, "Abcdefghij"},
      {{"ж", "о", "р", "а"}, 0, "Жора"},
      {{"ж", "о", "р", "а"}, 1, "Жор"},
      {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "ж"}, 0, "Abcdefghi"},  // 9 + 2 bytes > 10
      {{"a", "b", "c", "d", "e", "f", "g", "h", "ж"}, 0, "Abcdefghж"},       // exactly 10 bytes
      {{"な", "ま", "え"}, 1, "なま"},
      {{"な", "ま", "え", "ち"}, 0, "なまえ"},  // a fourth 3-byte character would make 12
  };
  for (const auto& c : cases) {
    Show("addprofile", "new");
    for (const auto& k : c.keys) Add().ButtonTap(k);
    for (int i = 0; i < c.backspaces; ++i) Add().BackspaceTap();
    EXPECT_EQ(Text("ted_dialog_addprofile"), c.expected);
    rt.Call([&] { Add().Close(); });
    rt.Advance(0.5);
  }
}

// Text typed on a real keyboard stops at the same limit, so a long name is cut, not refused.
TEST_F(NewProfile, TypedTextKeepsTheKeyboardLimit) {
  struct Case {
    std::string typed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {std::string(70, 'x'), "xxxxxxxxxx"},
      {"abcdefghiж", "abcdefghi"},
      {"Жора", "Жора"},
      {"なまえち", "なまえ"},
  };
  for (const auto& c : cases) {
    Show("addprofile", "add");
    Press("wnd_dialog_addprofile_backspace");  // the first key empties the default name
    rt.Call([&] { EXPECT_TRUE(rt.input().Type(c.typed)); });
    EXPECT_EQ(Text("ted_dialog_addprofile"), c.expected) << c.typed;
    Press("dialog_addprofile_button_left");
    EXPECT_EQ(rt.profiles().Current(), c.expected) << c.typed;
    EXPECT_TRUE(Stack().empty()) << c.typed;
  }
  EXPECT_EQ(rt.profiles().List().size(), cases.size());
}

TEST_F(NewProfile, SpaceKeyFromSceneDataAndTrimmedCreation) {
  Show("addprofile", "new");
  Press("wnd_dialog_addprofile_space");
  Press("wnd_dialog_addprofile_a");
  Press("wnd_dialog_addprofile_space");
  EXPECT_EQ(Text("ted_dialog_addprofile"), " a ");
  // The space key flashes itself.
  EXPECT_FALSE(rt.trace().Contains("missing object"));
  Press("dialog_addprofile_button_center");
  EXPECT_EQ(rt.profiles().List(), std::vector<std::string>{"a"});
  EXPECT_EQ(rt.profiles().Current(), "a");
  EXPECT_EQ(Prof().current, 1);
  EXPECT_TRUE(Stack().empty());
  // The new profile got the fresh tree, without a load.
  EXPECT_EQ(rt.State()["currentprogress"], "std");
}

TEST_F(NewProfile, RefusedNamesKeepTheDialogOpenWithItsText) {
  rt.profiles().Add("Anna");
  struct Case {
    std::string typed;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"   ", "emptyfield"},
      {"", "emptyfield"},
      {"ANNA", "existprofile"},
      {" anna ", "existprofile"},
  };
  for (const auto& c : cases) {
    Show("addprofile", "add");
    rt.O("ted_dialog_addprofile").SetText(c.typed);
    Press("dialog_addprofile_button_left");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"wnd_dialog_addprofile", "wnd_dialog_common"})) << c.typed;
    EXPECT_EQ(Box().current, c.box) << c.typed;
    EXPECT_EQ(Text("ted_dialog_addprofile"), c.typed);
    Press("dialog_common_button_center");
    Press("dialog_addprofile_button_right");
    EXPECT_TRUE(Stack().empty());
  }
  EXPECT_EQ(rt.profiles().List(), std::vector<std::string>{"Anna"});
}

TEST_F(NewProfile, LetterCaseOfOtherScriptsCountsForNamesTaken) {
  rt.profiles().Add("Жора");
  Show("addprofile", "add");
  rt.O("ted_dialog_addprofile").SetText("жОРА");
  Press("dialog_addprofile_button_left");
  EXPECT_EQ(Box().current, "existprofile");
  EXPECT_EQ(game::dialog_addprofile::UpperFirst("élan"), "Élan");
  EXPECT_EQ(game::dialog_addprofile::UpperFirst("÷x"), "÷x");
  EXPECT_EQ(game::dialog_addprofile::LowerText("ÜBER Ёж"), "über ёж");
  EXPECT_EQ(game::dialog_addprofile::LowerText("\xC3"
                                               "A"),
            "\xC3"
            "a");  // a broken sequence
}

TEST_F(NewProfile, PlatformRefusalShowsExistProfile) {
  for (int i = 0; i < 8; ++i) rt.profiles().Add("p" + std::to_string(i));
  Show("addprofile", "add");
  rt.O("ted_dialog_addprofile").SetText("ninth");
  Press("dialog_addprofile_button_left");
  EXPECT_EQ(Box().current, "existprofile");
  EXPECT_EQ(rt.profiles().List().size(), 8u);
}

// Profiles that each have a save, so that selecting one loads it.
class ProfileList : public DialogsFixture {
 protected:
  void AddSaved(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      rt.profiles().Add(n);
      rt.Call([&] { C().ProfileInit(); });
      rt.State()["owner"] = n;
      rt.profiles().SaveAll();
    }
  }
};

TEST_F(ProfileList, RowsFocusAndTheNewButtonAtSevenAndEight) {
  for (int i = 1; i <= 7; ++i) rt.profiles().Add("p" + std::to_string(i));
  rt.profiles().Select("p3");
  Show("profile");
  EXPECT_EQ(Text("txt_dialog_profile_names_7"), "p7");
  EXPECT_EQ(Text("txt_dialog_profile_names_8"), "");
  EXPECT_FALSE(rt.O("txt_dialog_profile_names_8").Input());
  EXPECT_EQ(Prof().current, 3);
  EXPECT_EQ(rt.O("spr_dialog_profile_names_focus").Pos(), rt.O("txt_dialog_profile_names_3").Pos());
  EXPECT_TRUE(rt.O("dialog_profile_button_center").Input());
  EXPECT_EQ(rt.O("dialog_profile_button_center").GetColor(), (rt::Color{1, 1, 1}));

  rt.profiles().Add("p8");
  rt.Call([&] { Prof().Open("", std::nullopt); });
  EXPECT_FALSE(rt.O("dialog_profile_button_center").Input());
  EXPECT_EQ(rt.O("dialog_profile_button_center").GetColor(), (rt::Color{0.5, 0.5, 0.5}));
}

TEST_F(ProfileList, SelectingARowAndOkMakesItCurrent) {
  AddSaved({"a", "b"});
  rt.profiles().Select("a");
  Show("profile");
  Press("txt_dialog_profile_names_2");
  EXPECT_EQ(Prof().current, 2);
  Press("dialog_profile_button_left");
  EXPECT_EQ(rt.profiles().Current(), "b");
  EXPECT_EQ(rt.State()["owner"], "b");
  EXPECT_TRUE(Stack().empty());
}

TEST_F(ProfileList, DeletingTheCurrentProfileSelectsTheFirst) {
  AddSaved({"a", "b", "c"});
  rt.profiles().Select("b");
  Show("profile");
  Press("dialog_profile_button_right");
  EXPECT_EQ(Box().current, "delprofile");
  Press("dialog_common_button_left");
  EXPECT_EQ(rt.profiles().List(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(rt.profiles().Current(), "a");
  EXPECT_EQ(Prof().current, 1);
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_profile"});
}

TEST_F(ProfileList, DeletingAnotherProfileKeepsTheCurrentOnItsMovedRow) {
  AddSaved({"a", "b", "c"});
  rt.profiles().Select("c");
  Show("profile");
  Press("txt_dialog_profile_names_1");
  Press("dialog_profile_button_right");
  Press("dialog_common_button_left");
  EXPECT_EQ(rt.profiles().List(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(rt.profiles().Current(), "c");
  EXPECT_EQ(Prof().current, 2);
  EXPECT_EQ(rt.O("spr_dialog_profile_names_focus").Pos(), rt.O("txt_dialog_profile_names_2").Pos());
}

TEST_F(ProfileList, DeletingTheLastProfileForcesANewOne) {
  rt.profiles().Add("only");
  Show("profile");
  Press("dialog_profile_button_right");
  Press("dialog_common_button_left");
  EXPECT_TRUE(rt.profiles().List().empty());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"wnd_dialog_profile", "wnd_dialog_addprofile"}));
  EXPECT_FALSE(rt.O("dialog_addprofile_button_right").Visible());  // no cancel
  EXPECT_EQ(Text("txt_dialog_profile_names_1"), "");
  // The creation refreshes the profile dialog beneath.
  rt.O("ted_dialog_addprofile").SetText("again");
  Press("dialog_addprofile_button_center");
  EXPECT_EQ(Text("txt_dialog_profile_names_1"), "again");
  EXPECT_FALSE(Add().is_fromdialogprofile);
}

TEST_F(ProfileList, CancelledNewKeepsTheRefreshForTheNextCreation) {
  rt.profiles().Add("a");
  Show("profile");
  Press("dialog_profile_button_center");
  EXPECT_EQ(Stack().back(), "wnd_dialog_addprofile");
  Press("dialog_addprofile_button_right");
  EXPECT_TRUE(Add().is_fromdialogprofile);
  Show("addprofile", "add");
  rt.O("ted_dialog_addprofile").SetText("b");
  Press("dialog_addprofile_button_left");
  EXPECT_EQ(Text("txt_dialog_profile_names_2"), "b");
  EXPECT_EQ(Prof().current, 2);
}

// Profile statuses of the platform through the start-up selection and the "corrupt" box.
class ProfileFiles : public FilesFixture {
 protected:
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
  // The platform reads the directory as it starts.
  void Reopen() { rt.profiles().Open(Dir()); }
  // An emptied directory, read anew, with one profile "hero" made current.
  void FreshHero() {
    for (const auto& e : std::filesystem::directory_iterator(Dir())) std::filesystem::remove_all(e.path());
    Reopen();
    rt.profiles().Add("hero");
    rt.Call([&] { C().ProfileInit(); });
  }
  std::vector<std::filesystem::path> Aside() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      if (e.path().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
    return out;
  }
};

TEST_F(ProfileFiles, NoProfilesOpensTheNewProfileDialog) {
  rt.Call([&] { C().SoundDeviceCheck(); });
  rt.Advance(0.5);
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_addprofile"});
  EXPECT_FALSE(rt.O("dialog_addprofile_button_right").Visible());
}

TEST_F(ProfileFiles, DamagedListShowsCorruptThenANewProfile) {
  Write(Dir() / "profiles.json", "{ not json");
  Reopen();
  rt.Call([&] { C().SoundDeviceCheck(); });
  rt.Advance(0.5);
  EXPECT_EQ(Box().current, "corrupt");
  Press("dialog_common_button_center");
  EXPECT_EQ(Stack(), std::vector<std::string>{"wnd_dialog_addprofile"});
  ASSERT_FALSE(Aside().empty());
  EXPECT_EQ(Read(Aside().front()), "{ not json");
}

TEST_F(ProfileFiles, DamagedSaveIsKeptAsideBeforeTheFreshTreeIsSaved) {
  rt.profiles().Add("hero");
  rt.State() = rt::Value{{"gamemode", 2}, {"currentprogress", "std"}};
  ASSERT_TRUE(rt.profiles().SaveAll());
  std::filesystem::path save;
  for (const auto& e : std::filesystem::directory_iterator(Dir()))
    if (e.path().filename().string().rfind("profile-", 0) == 0) save = e.path();
  ASSERT_FALSE(save.empty());
  Write(save, "{\"gamemode\": 2, \"progr");
  Reopen();

  rt.Call([&] { C().SoundDeviceCheck(); });
  rt.Advance(0.5);
  EXPECT_EQ(Box().current, "corrupt");
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_EQ(Read(Aside().front()), "{\"gamemode\": 2, \"progr");
  // Confirming selects the profile again: it now loads the fresh tree.
  Press("dialog_common_button_center");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 0);
  EXPECT_EQ(Aside().size(), 1u);
}

// A list lost or damaged with its profiles' saves still there: the saves are offered again under
// the names they give, the box tells that the list was rebuilt and the progress kept (and when a
// name was lost, that the profile is named after its save), and the save of the profile it goes
// on with is what is loaded and kept.
TEST_F(ProfileFiles, ALostOrDamagedListGoesOnWithTheSavesTheFolderHolds) {
  struct Case {
    const char* label;
    bool list_lost;     // else damaged
    bool name_in_save;  // else a save of an older version, without its name
    std::vector<std::string> names;
    const char* text;
  };
  const Case cases[] = {
      {"list damaged", false, true, {"hero"}, "str_dialog_common_corrupt_list"},
      {"list lost", true, true, {"hero"}, "str_dialog_common_corrupt_list"},
      {"list lost, an older save", true, false, {"Player 1"}, "str_dialog_common_corrupt_list_unnamed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FreshHero();
    rt.State()["gamemode"] = 2;
    ASSERT_TRUE(rt.profiles().SaveAll());
    if (!c.name_in_save) Write(Dir() / "profile-1.json", rt::Profiles::Serialise(rt.State()));
    const rt::Value saved = rt.State();
    if (c.list_lost) std::filesystem::remove(Dir() / "profiles.json");
    else Write(Dir() / "profiles.json", "{\"current\":\"hero\",\"profiles\":[{\"file\":\"profile-1.json\",\"na");
    Reopen();
    rt.Call([&] { C().SoundDeviceCheck(); });
    rt.Advance(0.5);
    EXPECT_EQ(Box().current, "corrupt");
    EXPECT_EQ(rt.O("txt_dialog_common").StringId(), c.text);
    rt::Value on_disk = rt::Value::parse(Read(Dir() / "profile-1.json"));
    rt::Profiles::TakeName(on_disk);
    EXPECT_EQ(on_disk, saved) << "the save made with the box is the profile's own";
    Press("dialog_common_button_center");
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(rt.profiles().List(), c.names);
    EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 2);
    EXPECT_EQ(Aside().size(), c.list_lost ? 0u : 1u);
  }
}

// A list that still reads but no longer names a profile's save (its entry skipped): the box says
// the list was damaged and names the profile taken back, or the one a full list leaves out, and the
// profile played last goes on with its progress when it is back.
TEST_F(ProfileFiles, AListThatNoLongerNamesASaveTakesItBackAndSaysSo) {
  struct Case {
    const char* label;
    int others;  // profiles the list names besides "hero"
    const char* text;
    const char* told;
    std::string current;
  };
  const Case cases[] = {
      {"taken back", 0, "str_dialog_common_corrupt_list_taken_back", "taken back, their progress kept: \"lost\".",
       "lost"},
      {"left out of a full list", 6, "str_dialog_common_corrupt_list_left_out", "deleted: \"lost\".", "hero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FreshHero();
    for (int n = 1; n <= c.others; ++n) ASSERT_TRUE(rt.profiles().Add("other" + std::to_string(n)));
    ASSERT_TRUE(rt.profiles().Add("lost"));
    rt.Call([&] { C().ProfileInit(); });
    rt.State()["gamemode"] = 2;
    ASSERT_TRUE(rt.profiles().SaveAll());
    const std::string lost_file = "profile-" + std::to_string(c.others + 2) + ".json";
    // The list written again with the profile played last under a name that the list skips.
    std::string entries = R"({"name":"hero","file":"profile-1.json"})";
    for (int n = 1; n <= c.others; ++n)
      entries +=
          R"(,{"name":"other)" + std::to_string(n) + R"(","file":"profile-)" + std::to_string(n + 1) + R"(.json"})";
    const std::string bad(65, 'x');
    entries += R"(,{"name":")" + bad + R"(","file":")" + lost_file + R"("})";
    if (c.others) entries += R"(,{"name":"spare","file":"profile-20.json"})";
    Write(Dir() / "profiles.json", R"({"version":1,"current":")" + bad + R"(","profiles":[)" + entries + "]}");
    Reopen();
    rt.Call([&] { C().SoundDeviceCheck(); });
    rt.Advance(0.5);
    EXPECT_EQ(Box().current, "corrupt");
    EXPECT_EQ(rt.O("txt_dialog_common").StringId(), c.text);
    EXPECT_NE(Text("txt_dialog_common").find(c.told), std::string::npos) << Text("txt_dialog_common");
    Press("dialog_common_button_center");
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(rt.profiles().Current(), c.current);
    if (c.current == "lost") {
      EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 2) << "its progress goes on";
    }
  }
}

// A list lost with a save that cannot be read: the box says that the profile starts anew, as it
// does.
TEST_F(ProfileFiles, ALostListWithADamagedSaveStartsTheProfileAnew) {
  Write(Dir() / "profile-1.json", "{\"gamemode\": 2, \"progr");
  Reopen();
  rt.Call([&] { C().SoundDeviceCheck(); });
  rt.Advance(0.5);
  EXPECT_EQ(Box().current, "corrupt");
  EXPECT_EQ(rt.O("txt_dialog_common").StringId(), "str_dialog_common_corrupt");
  Press("dialog_common_button_center");
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(rt.profiles().List(), std::vector<std::string>{"Player 1"});
  EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 0);
  ASSERT_EQ(Aside().size(), 1u);
  EXPECT_EQ(Read(Aside().front()), "{\"gamemode\": 2, \"progr");
}

// A save that reads as JSON but whose story records cannot be played on: reported as a damaged
// save, kept aside as it was, and the story starts again from its first chapter (a won story
// stays won), so that a start is accepted again.
TEST_F(ProfileFiles, DamagedProgressRecordStartsTheStoryAgain) {
  struct Case {
    const char* label;
    std::function<void(rt::Value&)> damage;
    const char* type;  // the damaged story
    bool won;          // the main story still won afterwards
  };
  auto std_common = [](rt::Value& s) -> rt::Value& { return s["progress"]["std"]["common"]; };
  const Case cases[] = {
      {"common missing", [](rt::Value& s) { s["progress"]["std"].erase("common"); }, "std", false},
      {"common a number", [&](rt::Value& s) { std_common(s) = 4; }, "std", false},
      {"no chapter", [&](rt::Value& s) { std_common(s).erase("chapter"); }, "std", true},
      {"chapter of no level", [&](rt::Value& s) { std_common(s)["chapter"] = "level9"; }, "std", true},
      {"chapter empty", [&](rt::Value& s) { std_common(s)["chapter"] = ""; }, "std", true},
      {"chapter a number", [&](rt::Value& s) { std_common(s)["chapter"] = 4; }, "std", true},
      {"chapter of the other story", [&](rt::Value& s) { std_common(s)["chapter"] = "level4"; }, "std", true},
      {"the menu as chapter", [](rt::Value& s) { s["progress"]["ext"]["common"]["chapter"] = "menu"; }, "ext", true},
      {"progress an array", [](rt::Value& s) { s["progress"] = rt::Value::array(); }, "std", false},
      {"std a string", [](rt::Value& s) { s["progress"]["std"] = "x"; }, "std", false},
      {"ext a number", [](rt::Value& s) { s["progress"]["ext"] = 1; }, "ext", true},
      {"progress missing", [](rt::Value& s) { s.erase("progress"); }, "std", false},
      {"std missing", [](rt::Value& s) { s["progress"].erase("std"); }, "std", false},
      {"ext missing", [](rt::Value& s) { s["progress"].erase("ext"); }, "ext", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FreshHero();
    rt.State()["gamemode"] = 2;
    std_common(rt.State())["gamewin"] = true;
    std_common(rt.State())["gamestart"] = true;
    std_common(rt.State())["chapter"] = "level2";
    rt.State()["progress"]["std"]["use_x"] = rt::Value{{"done", 1}, {"start", 1}};
    c.damage(rt.State());
    ASSERT_TRUE(rt.profiles().SaveAll());
    const std::string written = Read(Dir() / "profile-1.json");
    Reopen();

    rt.Call([&] { C().SoundDeviceCheck(); });
    rt.Advance(0.5);
    EXPECT_EQ(Box().current, "corrupt");
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(Read(Aside().front()), written);
    Press("dialog_common_button_center");
    EXPECT_TRUE(Stack().empty());

    const std::string chapter = rt::Str(rt.State()["progress"][c.type]["common"]["chapter"]);
    EXPECT_EQ(chapter, std::string(c.type) == "std" ? "level1" : "level4");
    EXPECT_TRUE(game::ChapterStartable(C(), chapter));
    EXPECT_EQ(std_common(rt.State())["gamewin"], c.won);
    EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 2) << "what lies outside the records stays";
    if (std::string(c.type) == "ext") {
      EXPECT_TRUE(rt.State()["progress"]["std"].contains("use_x")) << "the other story keeps its record";
      EXPECT_EQ(std_common(rt.State())["chapter"], "level2");
    } else {
      EXPECT_FALSE(rt.State()["progress"]["std"].contains("use_x")) << "its steps start again with it";
    }

    // Loaded again, the mended save is sound: no second box.
    Reopen();
    rt.Call([&] { C().SoundDeviceCheck(); });
    rt.Advance(0.5);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Aside().size(), 1u);
  }
}

// A save the game wrote itself loads without a word; a flag that is no boolean counts as unset.
TEST_F(ProfileFiles, SoundRecordsLoadAsTheyWereAndFlagsAreBooleans) {
  rt.profiles().Add("hero");
  rt.Call([&] { C().ProfileInit(); });
  rt.State()["progress"]["std"]["common"]["chapter"] = "level3";
  rt.State()["progress"]["std"]["common"]["gamestart"] = true;
  rt.State()["progress"]["std"]["common"]["gamewin"] = "x";
  ASSERT_TRUE(rt.profiles().SaveAll());
  const rt::Value saved = rt.State();
  Reopen();
  rt.Call([&] { C().SoundDeviceCheck(); });
  rt.Advance(0.5);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Aside().empty());
  EXPECT_EQ(rt.State()["progress"], saved["progress"]);
  Show("playchoice");
  EXPECT_FALSE(rt.O("obj_dialog_playchoice_ext").Visible()) << "a won story is one whose flag is true";
}

// A saved game mode that names none of the four is traced, and the game plays casual and saves
// that back, as it does for a mode that is no number.
TEST_F(ProfileFiles, AGameModeOutOfRangeIsTracedAndSavedAsCasual) {
  const std::pair<const char*, const char*> modes[] = {
      {"99", "out of range"}, {"-1", "out of range"}, {"\"x\"", "is no number"}, {"null", "is no number"}};
  for (const auto& [mode, why] : modes) {
    SCOPED_TRACE(mode);
    FreshHero();
    rt.State()["gamemode"] = rt::Value::parse(mode);
    ASSERT_TRUE(rt.profiles().SaveAll());
    Reopen();
    rt.trace().Clear();
    rt.Call([&] { C().SoundDeviceCheck(); });
    rt.Advance(0.5);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(rt.trace().Contains(std::string("gamemode ") + mode + " of the save " + why + "; taken as 0"));
    EXPECT_EQ(rt.State()["gamemode"], 0);
    Reopen();
    ASSERT_TRUE(rt.profiles().LoadCurrent());
    EXPECT_EQ(rt.State()["gamemode"], 0);
  }
}

// Without a sound device the box waits for a confirmation; closing the application meanwhile
// must not write a fresh tree over the player's good save.
TEST_F(ProfileFiles, NoAudioBoxKeepsTheGoodSaveUntilConfirmed) {
  rt.profiles().Add("hero");
  rt.Call([&] { C().ProfileInit(); });
  rt.State()["gamemode"] = 2;
  rt.State()["currentprogress"] = "ext";
  ASSERT_TRUE(rt.profiles().SaveAll());
  Reopen();
  rt.sound().SetDevicePresent(false);
  rt.Call([&] { C().SoundDeviceCheck(); });
  rt.Advance(0.5);
  EXPECT_EQ(Box().current, "noaudio");
  EXPECT_FALSE(C().is_enabled_show_window);
  rt.profiles().SaveAll();  // as the platform does at closing
  Reopen();
  ASSERT_TRUE(rt.profiles().LoadCurrent());
  EXPECT_EQ(rt.State()["currentprogress"], "ext");

  Press("dialog_common_button_center");
  EXPECT_TRUE(C().is_enabled_show_window);
  EXPECT_EQ(rt::Num(rt.State()["gamemode"]), 2);
}

}  // namespace
}  // namespace dialogs_test
