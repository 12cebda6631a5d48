#include "player/player.h"

#include "player/script_head.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using namespace std::string_literals;

constexpr const char* kModulePath = "tests/player/mod_player_test";

// A small module standing in for the game: a button that changes a text, a timer, a covered
// button, a button without input, a text edit and a handler that throws.
class mod_player_test : public rt::Module {
 public:
  void Bind(rt::Bindings& b) override {
    b.Add("press_ok", &mod_player_test::press_ok);
    b.Add("press_throw", &mod_player_test::press_throw);
    b.Add("enter_name", &mod_player_test::enter_name);
    b.Add("drop_on_box", &mod_player_test::drop_on_box);
  }

  bool Entry(const std::string& op, const std::vector<std::string>& args) override {
    (void)args;
    if (op != "Start") return false;
    rt::Runtime& r = R();
    Make("btn_ok", rt::Kind::Sprite, 100, 100);
    Make("btn_covered", rt::Kind::Sprite, 300, 100);
    Make("blocker", rt::Kind::Sprite, 300, 100).z = 10;
    Make("btn_off", rt::Kind::Sprite, 500, 100).input = false;
    Make("btn_throw", rt::Kind::Sprite, 700, 100);
    Make("obj_key", rt::Kind::Sprite, 100, 500);
    Make("obj_box", rt::Kind::Sprite, 300, 500);
    Make("txt_label", rt::Kind::Text, 100, 300).mutable_extra().text = "idle";
    Make("edit_name", rt::Kind::TextEdit, 500, 300);
    Make("tmr_done", rt::Kind::Timer, 0, 0);

    Handle("btn_ok", rt::InputEvent::Press, "press_ok");
    Handle("btn_covered", rt::InputEvent::Press, "press_ok");
    Handle("btn_off", rt::InputEvent::Press, "press_ok");
    Handle("btn_throw", rt::InputEvent::Press, "press_throw");
    Handle("obj_key", rt::InputEvent::Drop, "drop_on_box");
    Handle("edit_name", rt::InputEvent::Enter_Key, "enter_name");
    r.input().Focus("edit_name");

    r.O("tmr_done").SetDuration(2).OnEnd(Safe([this] { R().O("txt_label").SetText("timer done"); }));
    r.O("tmr_done").TimerStart();

    auto self = weak_from_this();
    r.bus().Subscribe(
        "Test_Ping", [this](const std::string&, const rt::Value& p) { R().State()["ping"] = p; }, self);
    // Sets the text of the named object, which may be a name no scene declares.
    r.bus().Subscribe(
        "Test_Touch",
        [this](const std::string&, const rt::Value& p) { R().O(rt::Str(rt::At(p, "name"))).SetText("x"); }, self);
    // The phone's exit call, as the quit box's yes makes it on Android.
    r.bus().Subscribe(
        "Test_Exit", [this](const std::string&, const rt::Value&) { R().device().Request("exit"); }, self);
    r.bus().Subscribe(
        rt::msg::kCheatKey, [this](const std::string&, const rt::Value& p) { R().State()["cheat"] = p["key"]; }, self);
    r.bus().Subscribe(
        rt::msg::kScriptError,
        [this](const std::string&, const rt::Value&) {
          R().State()["errors"] = rt::Num(rt::At(R().State(), "errors")) + 1;
        },
        self);
    r.State()["list"] = rt::Value::array({"a", rt::Value{{"b", 2}}});
    return true;
  }

 private:
  rt::Object& Make(const std::string& name, rt::Kind kind, double x, double y) {
    rt::Object* o = R().scene().Create(name, "", kind);
    if (!o) throw std::runtime_error("could not create " + name);
    o->x = x;
    o->y = y;
    o->width = 80;
    o->height = 40;
    return *o;
  }
  void Handle(const std::string& name, rt::InputEvent e, const std::string& handler) {
    rt::Bindings table(*this);
    Bind(table);
    R().scene().SetHandler(name, e, rt::BoundHandler{*table.Find(handler), Name(), handler});
  }

  void press_ok() {
    R().O("txt_label").SetText("pressed");
    R().State()["presses"] = rt::Num(rt::At(R().State(), "presses")) + 1;
  }
  void press_throw() { throw std::runtime_error("boom"); }
  void enter_name() { R().State()["name"] = R().O("edit_name").Text(); }
  void drop_on_box(const rt::Pointer& p) { R().State()["dropped_on"] = p.target; }
};

rt::Options TestOptions(bool cheater = false, bool strict = false) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.boot_module = kModulePath;
  o.cheater = cheater;
  o.strict = strict;
  return o;
}

void RegisterTest(rt::ModuleRegistry& r) { r.Register<mod_player_test>(kModulePath, "mod_player_test"); }

struct ScriptRun {
  int code;
  std::string out, err;
};

ScriptRun RunStream(std::istream& in, bool cheater = false, bool strict = false) {
  player::Player p(TestOptions(cheater, strict), RegisterTest);
  std::ostringstream out, err;
  int code = p.RunScript(in, out, err, "s.txt");
  return {code, out.str(), err.str()};
}

ScriptRun RunText(const std::string& script, bool cheater = false, bool strict = false) {
  std::istringstream in(script);
  return RunStream(in, cheater, strict);
}

// Objects made in the test's own scene after start, with handlers that record what reached them.
rt::Object& MakeAt(player::Player& p, const std::string& name, rt::Kind kind, rt::Rect r, int z = 0) {
  rt::Object* o = p.runtime().scene().Create(name, "", kind);
  if (!o) throw std::runtime_error("could not create " + name);
  o->x = r.x + r.w / 2;
  o->y = r.y + r.h / 2;
  o->width = r.w;
  o->height = r.h;
  o->z = z;
  return *o;
}

// Each event that reaches name is appended to the state's "heard" list as "EVENT NAME".
void Record(player::Player& p, const std::string& name, rt::InputEvent e) {
  rt::Runtime& r = p.runtime();
  r.scene().SetHandler(name, e,
                       rt::BoundHandler{[&r, name, e](const rt::Pointer&) {
                                          r.State()["heard"].push_back(std::string(rt::InputEventName(e)) + " " + name);
                                        },
                                        "test", "record"});
}

void RunAll(player::Player& p, const std::vector<std::string>& lines) {
  std::string error;
  EXPECT_TRUE(p.RunLines(lines, 0, lines.size(), &error)) << error;
}

TEST(PlayerScript, CommandsDriveTheModuleAndExpectsPass) {
  ScriptRun r = RunText(R"(# a comment, then a blank line

   start
expect get txt_label text = idle
expect get btn_ok x = 100
expect get btn_ok crop = null
expect get btn_ok data.unset = null
click btn_ok
expect get txt_label text = pressed
expect state presses = 1.0
expect press btn_covered = blocked by blocker
expect press btn_off = no input
expect press txt_label = no handler
drag obj_key
expect drop obj_key obj_box = delivered
expect state dropped_on = "obj_box"
wait 1.5
expect get txt_label text = pressed
wait 0.5
expect get txt_label text = timer done
send Test_Ping {"n": 3, "s": "x"}
expect state ping = {"s":"x","n":3}
expect state ping.n = 3
expect state list.1.b = 2
expect state list.7 = nothing at list.7
expect state no.such.path = nothing at no.such.path
type Bo  b
key 8
key 13
expect state name = "Bo  "
expect click btn_throw = delivered
expect state errors = 1
expect modules = tests/player/mod_player_test
expect profiles = current=; list=[]; status=no_profiles
expect room =
quit
bogus command never reached
)");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Answers of answer commands are printed; passing expects print nothing.
  EXPECT_EQ(r.out,
            "started\ndelivered\nno handler\nwaited 1.5 s\nwaited 0.5 s\ndelivered\ndelivered\ndelivered\ndelivered\n");
}

TEST(PlayerScript, WaitLandsExactlyOnItsEnd) {
  player::Player p(TestOptions(), RegisterTest);
  ASSERT_TRUE(p.RunLine("start", nullptr, nullptr));
  ASSERT_TRUE(p.RunLine("wait 1", nullptr, nullptr));
  EXPECT_EQ(p.runtime().clock().Now(), 1.0);
  ASSERT_TRUE(p.RunLine("wait 0.3", nullptr, nullptr));
  ASSERT_TRUE(p.RunLine("wait 0.7", nullptr, nullptr));
  // The two-second timer is due exactly now and has fired.
  std::string answer, error;
  ASSERT_TRUE(p.RunLine("get txt_label text", &answer, &error)) << error;
  EXPECT_EQ(answer, "timer done");
  ASSERT_TRUE(p.RunLine("wait 0", nullptr, nullptr));
  ASSERT_TRUE(p.RunLine("settle", nullptr, nullptr));
  // Short waits that add up to a due time meet it.
  ASSERT_TRUE(p.RunLine("start", nullptr, nullptr));
  ASSERT_TRUE(p.RunLine("wait 0.5", nullptr, nullptr));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(p.RunLine("get txt_label text", &answer, &error)) << error;
    EXPECT_EQ(answer, "idle") << "after " << i << " waits";
    ASSERT_TRUE(p.RunLine("wait 0.3", nullptr, nullptr));
  }
  ASSERT_TRUE(p.RunLine("get txt_label text", &answer, &error)) << error;
  EXPECT_EQ(answer, "timer done");
  ASSERT_TRUE(p.RunLine("wait settle", nullptr, nullptr));
}

TEST(PlayerScript, FailuresNameScriptLineAndCause) {
  struct Case {
    std::string script;
    std::string message;  // the whole stderr line
  };
  const std::vector<Case> cases = {
      {"start\n\nexpect get txt_label text = wrong", "s.txt:3: expected wrong, got idle"},
      {"start\nexpect state presses = 2", "s.txt:2: expected 2, got nothing at presses"},
      {"bogus", "s.txt:1: unknown command 'bogus'; help lists the commands"},
      {"strat", "s.txt:1: unknown command 'strat' (did you mean start?); help lists the commands"},
      {"start\nclick btn_kk", "s.txt:2: no object btn_kk (did you mean btn_ok?)"},
      {"help nosuch", "s.txt:1: help: unknown command 'nosuch'"},
      {"help expectt", "s.txt:1: help: unknown command 'expectt' (did you mean expect?)"},
      {"click", "s.txt:1: missing argument: usage: click NAME"},
      {"press a b", "s.txt:1: too many arguments: usage: press [NAME]"},
      {"start\npress nosuch", "s.txt:2: no object nosuch"},
      {"start\ndrop obj_key nosuch", "s.txt:2: no object nosuch"},
      {"start\ndrop nosuch obj_box", "s.txt:2: no object nosuch"},
      {"start\nget nosuch text", "s.txt:2: no object nosuch"},
      {"start\nget txt_label nosuchprop", "s.txt:2: no property 'nosuchprop' on txt_label"},
      {"wait -1", "s.txt:1: wait takes seconds from 0 to 3600 or 'settle', not '-1'"},
      {"wait soon", "s.txt:1: wait takes seconds from 0 to 3600 or 'settle', not 'soon'"},
      {"wait 1e9", "s.txt:1: wait takes seconds from 0 to 3600 or 'settle', not '1e9'"},
      {"wait nan", "s.txt:1: wait takes seconds from 0 to 3600 or 'settle', not 'nan'"},
      {"key 300", "s.txt:1: key takes a key code 0..255, not '300'"},
      {"key F1", "s.txt:1: key takes a key code 0..255, not 'F1'"},
      {"send Msg {bad",
       "s.txt:1: send: bad parameters: not valid JSON: syntax error while parsing object key - invalid literal; "
       "last read: '{b'; expected string literal (line 1, column 2)"},
      {"send Msg " + std::string(65, '[') + std::string(65, ']'),
       "s.txt:1: send: bad parameters: nested deeper than 64 levels"},
      {"send Msg [1, 2]", "s.txt:1: send: the parameters are not a JSON object: [1, 2]"},
      {"state a..b", "s.txt:1: state: bad path 'a..b'"},
      {"save a..b 1", "s.txt:1: save: bad path 'a..b'"},
      {"save a {bad",
       "s.txt:1: save: bad value: not valid JSON: syntax error while parsing object key - invalid literal; "
       "last read: '{b'; expected string literal (line 1, column 2)"},
      {"save a", "s.txt:1: missing argument: usage: save PATH JSON"},
      {"start\nsave cheat 1", "s.txt:2: save: there is no current profile"},
      {"expect room", "s.txt:1: expect: usage: expect COMMAND = VALUE"},
      {"expect quit = 0", "s.txt:1: expect: 'quit' gives no answer to compare"},
      {"expect expect room = = x", "s.txt:1: expect: 'expect' gives no answer to compare"},
      {"expect nothing = x", "s.txt:1: unknown command 'nothing'; help lists the commands"},
      // A comment or nothing at all is no command to check.
      {"expect # = ", "s.txt:1: expect: no command before '='"},
      {"expect #room = x", "s.txt:1: expect: no command before '='"},
      {"expect  \t = x", "s.txt:1: expect: usage: expect COMMAND = VALUE"},
      {"type", "s.txt:1: missing argument: usage: type TEXT"},
      {"volume foo", "s.txt:1: volume: no channel 'foo'; the channels are sfx, env, soundtrack, voice"},
      {"volume sfxx 0.5",
       "s.txt:1: volume: no channel 'sfxx' (did you mean sfx?); the channels are sfx, env, soundtrack, voice"},
      // The '=' inside a send's JSON does not split; an unclosed JSON leaves no '=' to split at.
      {"start\nexpect send Test_Ping {\"a\":\"b = c\"} = not delivered",
       "s.txt:2: expected not delivered, got delivered"},
      {"expect send Test_Ping {\"a\":\"b = c\" = delivered", "s.txt:1: expect: usage: expect COMMAND = VALUE"},
  };
  for (const Case& c : cases) {
    ScriptRun r = RunText(c.script + "\nquit\n");
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_EQ(r.err, c.message + "\n") << c.script;
  }
  // The script stops at the failure: nothing after it runs.
  ScriptRun r = RunText("start\nbogus\nclick btn_ok\n");
  EXPECT_EQ(r.out, "started\n");
}

TEST(PlayerScript, KeptAnswersCompareLaterAndWhenLinesRunOnTheirPlatformOrMode) {
  // A kept answer is compared as the answer was, even after the state moved on.
  ScriptRun ok = RunText(R"(start
click btn_ok
keep presses state presses
expect state presses = $presses
click btn_ok
expect state presses = 2
when android click btn_ok
when hardcore,ios click btn_ok
expect state presses = 2
when !android click btn_ok
when pc,android click btn_ok
when casual expect state presses = 4
when !casual expect state presses = 99
)");
  EXPECT_EQ(ok.code, 0) << ok.err;
  // The keep's answer is printed like the command's; a skipped line prints nothing.
  EXPECT_EQ(ok.out, "started\ndelivered\n1.0\ndelivered\ndelivered\ndelivered\n");

  const std::vector<std::pair<std::string, std::string>> failures = {
      {"start\nclick btn_ok\nkeep p state presses\nclick btn_ok\nexpect state presses = $p",
       "s.txt:5: expected $p (1.0), got 2.0"},
      {"expect room = $never", "s.txt:1: expect: no answer kept as never (keep NAME COMMAND keeps one)"},
      {"keep room", "s.txt:1: keep: usage: keep NAME COMMAND"},
      {"keep a-b room", "s.txt:1: keep: usage: keep NAME COMMAND"},
      {"keep q quit", "s.txt:1: keep: 'quit' gives no answer to keep"},
      {"keep q expect room = ", "s.txt:1: keep: 'expect' gives no answer to keep"},
      {"keep q nosuch", "s.txt:1: unknown command 'nosuch'; help lists the commands"},
      {"when android", "s.txt:1: when: usage: when [!]WORD[,WORD] COMMAND"},
      {"when ! room", "s.txt:1: when: usage: when [!]WORD[,WORD] COMMAND"},
      {"when linux room",
       "s.txt:1: when: 'linux' is neither a platform (pc, mac, android, ios) nor a game mode (casual, advanced, "
       "hardcore, custom)"},
      // A skipped line is still checked.
      {"when pc,linux room",
       "s.txt:1: when: 'linux' is neither a platform (pc, mac, android, ios) nor a game mode (casual, advanced, "
       "hardcore, custom)"},
      {"when pc bogus", "s.txt:1: unknown command 'bogus'; help lists the commands"},
      {"expect when pc room = x", "s.txt:1: expect: 'when' gives no answer to compare"},
  };
  for (const auto& [script, message] : failures) {
    ScriptRun r = RunText(script + "\nquit\n");
    EXPECT_EQ(r.code, 1) << script;
    EXPECT_EQ(r.err, message + "\n") << script;
  }

  // On an Android device in hardcore mode the other lines run.
  rt::Options android = TestOptions();
  android.platform = "android";
  player::Player p(android, RegisterTest);
  EXPECT_FALSE(p.SetGameMode("nightmare"));
  ASSERT_TRUE(p.SetGameMode("hardcore"));
  std::istringstream in(
      "start\nwhen android click btn_ok\nwhen !hardcore click btn_ok\nwhen casual,pc click btn_ok\n"
      "when hardcore click btn_ok\nexpect state presses = 2\n");
  std::ostringstream out, err;
  EXPECT_EQ(p.RunScript(in, out, err, "s.txt"), 0) << err.str();
}

TEST(PlayerScript, ExpectSplitsOutsideJsonAndTypeKeepsItsText) {
  ScriptRun r = RunText(R"(start
expect send Test_Ping {"a":"b = c", "d":["=", " = "]} = delivered
expect state ping.a = "b = c"
expect state ping.d = ["=", " = "]
expect type  a=b  = delivered
key 13
expect state name = " a=b "
)"
                        "key 8\nkey 8\nkey 8\nkey 8\nkey 8\n"
                        "type   two  spaces   \r\nkey 13\nexpect state name = \"  two  spaces   \"\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // Outside a send's JSON the first '=' splits, so the rest of the line is the value.
  ScriptRun value = RunText("start\nexpect get txt_label text = idle = idle\n");
  EXPECT_EQ(value.err, "s.txt:2: expected idle = idle, got idle\n");
}

TEST(PlayerScript, UnreadableScriptFails) {
  // A folder opens as a stream and then fails to read; so does a stream whose reads fail midway.
  std::ifstream folder(TEST_DATA_DIR "/tests");
  ASSERT_TRUE(folder.is_open());
  ScriptRun dir = RunStream(folder);
  EXPECT_EQ(dir.code, 1);
  EXPECT_EQ(dir.err, "s.txt:0: cannot read the script\n");

  struct FailingBuf : std::streambuf {
    std::string text = "start\nclick btn_ok\n";
    bool given = false;
    int_type underflow() override {
      if (given) throw std::runtime_error("read error");
      given = true;
      setg(text.data(), text.data(), text.data() + text.size());
      return traits_type::to_int_type(text[0]);
    }
  } buf;
  std::istream broken(&buf);
  ScriptRun mid = RunStream(broken);
  EXPECT_EQ(mid.code, 1);
  EXPECT_EQ(mid.out, "started\ndelivered\n") << "the lines read before the failure ran";
  EXPECT_EQ(mid.err, "s.txt:2: cannot read the script\n");
}

TEST(PlayerScript, StrictRunFailsListingEveryUnknownName) {
  const std::string script =
      "start\nsend Test_Touch {\"name\":\"txt_lable\"}\nsend Test_Touch {\"name\":\"txt_lable\"}\n"
      "send Test_Touch {\"name\":\"txt_label\"}\nsend Test_Touch {\"name\":\"btn_okk\"}\n"
      "expect get txt_label text = x\n";
  ScriptRun strict = RunText(script, false, true);
  EXPECT_EQ(strict.code, 1);
  EXPECT_EQ(strict.err,
            "s.txt:2: strict: unknown object 'txt_lable'\n"
            "s.txt:5: strict: unknown object 'btn_okk'\n"
            "s.txt: strict: object names that no scene declares were used\n");
  EXPECT_EQ(RunText(script + "quit\n", false, true).code, 1) << "quit does not hide the misses";
  ScriptRun plain = RunText(script);
  EXPECT_EQ(plain.code, 0) << plain.err;
}

TEST(PlayerScript, AnswersMatchAsTextNumbersOrJson) {
  struct Case {
    const char* expected;
    const char* actual;
    bool match;
  };
  const Case cases[] = {
      {"idle", "idle", true},
      {" idle ", "idle\n", true},
      {"idle", "Idle", false},
      {"1", "1.0", true},
      {"-0.5", "-5e-1", true},
      {"1", "2", false},
      {"1", "1x", false},
      {"0x10", "16", false},
      {"{}", "{ }", true},
      {"[1,2]", "[1, 2]", true},
      {"[1,2]", "[2,1]", false},
      {"\"a\"", "a", false},
      {"", "", true},
      {"null", "", false},
      // Several numbers, one by one, laid out alike.
      {"112 270 200 60.0", "112 270 200 60", true},
      {"1 2", "1.0 2e0", true},
      {"1 2", "1 3", false},
      {"1 2", "1  2", false},
      {"1 2", "1 2 3", false},
      {"1 x", "1.0 x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(player::AnswersMatch(c.expected, c.actual), c.match) << c.expected << " vs " << c.actual;
}

TEST(PlayerKeys, CheatKeysReachTheGameOnlyInACheaterBuild) {
  ScriptRun plain = RunText("start\nexpect key 112 = not delivered\nexpect state cheat = nothing at cheat\n");
  EXPECT_EQ(plain.code, 0) << plain.err;
  ScriptRun cheater = RunText("start\nexpect key 123 = delivered\nexpect state cheat = 123\n", true);
  EXPECT_EQ(cheater.code, 0) << cheater.err;
  // Without a focused text edit, typing and the edit keys reach nothing.
  ScriptRun unfocused = RunText("expect type x = no focus\nexpect key 8 = no focus\nexpect key 13 = no focus\n");
  EXPECT_EQ(unfocused.code, 0) << unfocused.err;
}

// The edit keys reach a focused field however empty it is; an Enter that the field has no
// handler for says so.
TEST(PlayerKeys, EditKeysReachAFocusedFieldEmptyOrNot) {
  player::Player p(TestOptions(), RegisterTest);
  RunAll(p, {"start", "expect key 8 = delivered", "type ab", "expect key 8 = delivered", "expect key 8 = delivered",
             "expect get edit_name text = ", "expect key 8 = delivered", "expect key 13 = delivered",
             "expect state name = \"\""});
  MakeAt(p, "edit_plain", rt::Kind::TextEdit, {400, 600, 200, 40});
  RunAll(p, {"expect click edit_plain = no handler", "expect key 13 = no handler", "expect key 8 = delivered",
             "expect type z = delivered", "expect get edit_plain text = z"});
}

TEST(PlayerCommands, SendRefusesParametersWithTextAfterANulByte) {
  player::Player p(TestOptions(), RegisterTest);
  ASSERT_TRUE(p.RunLine("start", nullptr, nullptr));
  std::string answer, error;
  EXPECT_FALSE(p.RunLine(std::string("send Test_Ping {\"n\":1}\0{\"m\":2}", 30), &answer, &error));
  EXPECT_NE(error.find("a NUL byte at line 1, column 8"), std::string::npos) << error;
  EXPECT_TRUE(p.runtime().State()["ping"].is_null());
}

TEST(PlayerCommands, TraceAnswersOnlyNewLines) {
  player::Player p(TestOptions(), RegisterTest);
  std::string answer, error;
  ASSERT_TRUE(p.RunLine("trace", &answer, &error));
  p.runtime().trace().Line("first");
  p.runtime().trace().Line("second");
  ASSERT_TRUE(p.RunLine("trace", &answer, &error));
  EXPECT_EQ(answer, "first\nsecond");
  EXPECT_TRUE(p.HasAnswer());
  ASSERT_TRUE(p.RunLine("trace", &answer, &error));
  EXPECT_EQ(answer, "");
}

TEST(PlayerCommands, TracedLooksThroughTheWholeRunAndSeesALevelSwitch) {
  player::Player p(TestOptions(), RegisterTest);
  std::string answer, error;
  p.runtime().trace().Line("one two  three");
  ASSERT_TRUE(p.RunLine("trace", &answer, &error));
  // Lines already read by "trace" still count; the text is the rest of the line, blanks included.
  for (const auto& [line, want] : std::vector<std::pair<std::string, std::string>>{
           {"traced two  three", "yes"}, {"traced two three", "no"}, {"traced four", "no"}}) {
    ASSERT_TRUE(p.RunLine(line, &answer, &error)) << line;
    EXPECT_EQ(answer, want) << line;
  }
  EXPECT_FALSE(p.RunLine("traced", &answer, &error));
  // The start text a level switch hands over is traced, a refused one is not.
  EXPECT_FALSE(p.runtime().RequestLevelSwitch("common.Start('x'); os.exit()"));
  ASSERT_TRUE(p.RunLine("traced level switch: common.Start('x'", &answer, &error));
  EXPECT_EQ(answer, "no");
  p.runtime().Call([&] { p.runtime().RequestLevelSwitch("common.Start('level2','2');"); }, "test");
  ASSERT_TRUE(p.RunLine("traced level switch: common.Start('level2','2');", &answer, &error));
  EXPECT_EQ(answer, "yes");
}

TEST(PlayerCommands, TraceStreamGetsEveryLine) {
  player::Player p(TestOptions(), RegisterTest);
  p.runtime().trace().Line("before the stream");
  std::ostringstream trace;
  p.SetTraceStream(&trace);
  p.runtime().trace().Line("after");
  EXPECT_EQ(trace.str(), "before the stream\nafter\n");
}

TEST(PlayerCommands, RoomAnswersTheWiredQuery) {
  player::Player p(TestOptions(), RegisterTest);
  std::string answer, error;
  ASSERT_TRUE(p.RunLine("room", &answer, &error));
  EXPECT_EQ(answer, "");
  p.SetRoomQuery([] { return std::string("rm_square"); });
  ASSERT_TRUE(p.RunLine("expect room = rm_square", &answer, &error)) << error;
}

TEST(PlayerCommands, ObjectsListsWhatTakesInputNow) {
  // Without input (btn_off) or without a handler (blocker) an object is not listed; a covered one
  // is, marked with its cover, and one that only takes keys is marked as no click reaching it.
  ScriptRun r = RunText(
      "start\n"
      "objects\n"
      "objects btn_\n"
      "objects nothing_\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "started\nbtn_covered blocked by blocker\nbtn_ok\nbtn_throw\nedit_name no handler\nobj_key\n"
            "btn_covered blocked by blocker\nbtn_ok\nbtn_throw\n\n");
}

TEST(PlayerCommands, PointerMovesDragsAndReleasesWhereItStands) {
  // A drag follows the pointer and its release drops onto what lies under it; a press or release
  // without a name goes to the topmost object at the pointer, a covered one to its cover.
  ScriptRun r = RunText(
      "start\n"
      "drag obj_key\n"
      "expect move 310 505 = no handler\n"
      "expect get obj_key x = 310\n"
      "expect release = delivered to obj_key\n"
      "expect state dropped_on = \"obj_box\"\n"
      "expect get obj_key x = 310\n"
      "expect move 110 105 = moved\n"
      "expect press = delivered to btn_ok\n"
      "expect state presses = 1.0\n"
      "expect release = no handler on btn_ok\n"
      "move 310 105\n"
      "expect press = no handler on blocker\n"
      "expect state presses = 1.0\n"
      "move 900 700\n"
      "expect press = nothing at 900 700\n"
      "expect release = nothing at 900 700\n"
      "move 1 x\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("s.txt:18: move takes two numbers X Y"), std::string::npos) << r.err;
}

TEST(PlayerCommands, APointerOffTheScreenIsClampedToItAndSaysSo) {
  struct Case {
    int screen_w, screen_h;
    std::string move, answer;
    std::string where;  // the pointer afterwards, as a press there answers
  };
  const std::vector<Case> cases = {
      {1024, 768, "move 99999 -99999", "moved (clamped to the screen: 1023 0)", "nothing at 1023 0"},
      {1024, 768, "move -5 767.5", "moved (clamped to the screen: 0 767.5)", "nothing at 0 767.5"},
      {1024, 768, "move 1023.5 0", "moved", "nothing at 1023.5 0"},
      {1024, 768, "move 1024 768", "moved (clamped to the screen: 1023 767)", "nothing at 1023 767"},
      // The screen is the game's: a wide screen's margins lie either side of the field (-171 to
      // 1195 on 1366, -128 to 1152 on 1280, -448 to 1472 on 1920), a tall one's strip below it.
      // A screen smaller than the field keeps the field.
      {1366, 768, "move -171 300", "moved", "nothing at -171 300"},
      {1366, 768, "move -172 300", "moved (clamped to the screen: -171 300)", "nothing at -171 300"},
      {1366, 768, "move 1194.5 300", "moved", "nothing at 1194.5 300"},
      {1366, 768, "move 1300 300", "moved (clamped to the screen: 1194 300)", "nothing at 1194 300"},
      {1280, 800, "move -100 790", "moved", "nothing at -100 790"},
      {1280, 800, "move 1200 800", "moved (clamped to the screen: 1151 799)", "nothing at 1151 799"},
      {1920, 1080, "move -500 1079", "moved (clamped to the screen: -448 1079)", "nothing at -448 1079"},
      {1920, 1080, "move 1471 0", "moved", "nothing at 1471 0"},
      {800, 600, "move 1000 700", "moved", "nothing at 1000 700"},
      {800, 600, "move 1100 -1", "moved (clamped to the screen: 1023 0)", "nothing at 1023 0"},
  };
  for (const Case& c : cases) {
    rt::Options o = TestOptions();
    o.screen_w = c.screen_w;
    o.screen_h = c.screen_h;
    player::Player p(o, RegisterTest);
    std::string answer, error;
    ASSERT_TRUE(p.RunLine("start", &answer, &error)) << error;
    ASSERT_TRUE(p.RunLine(c.move, &answer, &error)) << c.move << ": " << error;
    EXPECT_EQ(answer, c.answer) << c.move << " on " << c.screen_w << "x" << c.screen_h;
    ASSERT_TRUE(p.RunLine("press", &answer, &error)) << error;
    EXPECT_EQ(answer, c.where) << c.move << " on " << c.screen_w << "x" << c.screen_h;
  }
  // A drag follows the pointer to the screen's edge, and the answer is the drag's own.
  ScriptRun r = RunText(
      "start\n"
      "drag obj_key\n"
      "expect move 5000 505 = no handler (clamped to the screen: 1023 505)\n"
      "expect get obj_key x = 1023\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(PlayerCommands, DeviceQuitAgreesWithThePhonesExitCall) {
  ScriptRun r = RunText(
      "start\n"
      "expect device quit = false\n"
      "expect send Test_Exit {} = delivered\n"
      "expect device requests = [\"exit\"]\n"
      "expect device quit = true\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(PlayerCommands, QuitStopsTheScriptWithSuccess) {
  ScriptRun r = RunText("modules\nquit\nbogus\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "tests/player/mod_player_test\n");
}

TEST(PlayerRobustness, JunkLinesNeverThrowOrCrash) {
  player::Player p(TestOptions(), RegisterTest);
  ASSERT_TRUE(p.RunLine("start", nullptr, nullptr));
  const std::vector<std::string> words = {"start",     "press",
                                          "release",   "click",
                                          "enter",     "leave",
                                          "drag",      "drop",
                                          "move",      "type",
                                          "key",       "send",
                                          "wait",      "settle",
                                          "room",      "get",
                                          "state",     "profiles",
                                          "trace",     "modules",
                                          "expect",    "=",
                                          "btn_ok",    "obj_key",
                                          "txt_label", "edit_name",
                                          "{",         "}",
                                          "[",         "\"",
                                          "0",         "-1",
                                          "1e308",     "0.0001",
                                          ".",         "..",
                                          "text",      "x",
                                          "Test_Ping", "{\"a\":[[[[1]]]]}",
                                          "\xff\xfe",  std::string("\0z", 2),
                                          "\t",        "#"};
  std::mt19937 gen(7);
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    int n = static_cast<int>(gen() % 6);
    for (int k = 0; k < n; ++k) line += words[gen() % words.size()] + (gen() % 4 ? " " : "");
    if (gen() % 10 == 0)
      for (int k = 0; k < 20; ++k) line += static_cast<char>(gen() % 256);
    if (line.rfind("quit", 0) == 0) continue;
    std::string answer, error;
    EXPECT_NO_THROW(p.RunLine(line, &answer, &error)) << line;
  }
  // Deep nesting and a very long line are refused or taken without harm.
  std::string deep = "send Msg {\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::string deep_error;
  EXPECT_FALSE(p.RunLine(deep, nullptr, &deep_error));
  EXPECT_NE(deep_error.find("nested deeper"), std::string::npos) << deep_error;
  std::string brackets_in_text = "send Msg {\"a\":\"" + std::string(1000, '[') + "\"}";
  EXPECT_TRUE(p.RunLine(brackets_in_text, nullptr, nullptr));
  EXPECT_NO_THROW(p.RunLine("type " + std::string(100000, 'a'), nullptr, nullptr));
  // The player still answers after the junk.
  std::string answer, error;
  EXPECT_TRUE(p.RunLine("profiles", &answer, &error)) << error;
  EXPECT_EQ(answer.rfind("current=", 0), 0u);
}

}  // namespace

TEST(PlayerSession, ATerminalOrPipeGoesOnAfterAFailureAndFailsAtItsEnd) {
  player::Player p(TestOptions(), RegisterTest);
  std::istringstream in("start\nstrat\nclick btn_kk\nexpect state presses = 2\nclick btn_ok\n");
  std::ostringstream out, err;
  EXPECT_EQ(p.RunScript(in, out, err, "<stdin>", false), 1);
  EXPECT_EQ(err.str(),
            "<stdin>:2: unknown command 'strat' (did you mean start?); help lists the commands\n"
            "<stdin>:3: no object btn_kk (did you mean btn_ok?)\n"
            "<stdin>:4: expected 2, got nothing at presses\n");
  EXPECT_EQ(out.str(), "started\ndelivered\n") << "the lines after each failure ran";
  std::istringstream good("start\nclick btn_ok\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(p.RunScript(good, out2, err2, "<stdin>", false), 0) << err2.str();
}

TEST(PlayerSession, AStrictRunFailsOnAnErrorInTheTrace) {
  const std::string script = "start\nclick btn_throw\nclick btn_ok\n";
  ScriptRun strict = RunText(script, false, true);
  EXPECT_EQ(strict.code, 1);
  EXPECT_NE(strict.err.find("s.txt:2: strict: the trace holds an error: [ runtime.ERROR ] script error in"),
            std::string::npos)
      << strict.err;
  EXPECT_NE(strict.err.find("s.txt: strict: the trace holds errors\n"), std::string::npos) << strict.err;
  EXPECT_EQ(strict.out, "started\ndelivered\ndelivered\n") << "the script runs on";
  EXPECT_EQ(RunText(script).code, 0) << "without --strict a script error is the game's own business";
}

// By name an object is pressed at the middle of its part on the screen, so a cover over that part
// catches the press as it would catch a player's; an object wholly off the screen is not pressed.
// `objects` marks each one as the click answers.
TEST(PlayerPointer, ByNameAnObjectIsPressedWhereItShowsAndNeverOffTheScreen) {
  struct Case {
    int screen_w, screen_h;
    const char* name;
    const char* answer;
  };
  const std::vector<Case> cases = {
      // Half past the field's left edge, its shown half under a cover; on 1920 the margin shows
      // the whole of it, and its middle is clear.
      {1024, 768, "btn_edge", "blocked by cover_edge"},
      {1920, 1080, "btn_edge", "delivered"},
      // Past the field's right edge: off a 1024 screen, its left end on a 1920 one (to 1472).
      {1024, 768, "btn_far", "off the screen"},
      {1366, 768, "btn_far", "off the screen"},
      {1920, 1080, "btn_far", "delivered"},
      // Below a 768 screen's bottom, and on a 1080 one's strip below the field.
      {1024, 768, "btn_low", "off the screen"},
      {1920, 1080, "btn_low", "delivered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(c.screen_w) + "x" + std::to_string(c.screen_h));
    rt::Options o = TestOptions();
    o.screen_w = c.screen_w;
    o.screen_h = c.screen_h;
    player::Player p(o, RegisterTest);
    RunAll(p, {"start"});
    MakeAt(p, "btn_edge", rt::Kind::Sprite, {-60, 680, 80, 40});
    MakeAt(p, "cover_edge", rt::Kind::Sprite, {0, 680, 20, 40}, 10);
    MakeAt(p, "btn_far", rt::Kind::Sprite, {1460, 680, 80, 40});
    MakeAt(p, "btn_low", rt::Kind::Sprite, {600, 900, 80, 40});
    for (const char* name : {"btn_edge", "cover_edge", "btn_far", "btn_low"}) Record(p, name, rt::InputEvent::Press);
    std::string answer, error;
    ASSERT_TRUE(p.RunLine(std::string("objects ") + c.name, &answer, &error)) << error;
    EXPECT_EQ(answer, std::string(c.answer) == "delivered" ? c.name : std::string(c.name) + " " + c.answer);
    ASSERT_TRUE(p.RunLine(std::string("click ") + c.name, &answer, &error)) << error;
    EXPECT_EQ(answer, c.answer);
    const rt::Value& heard = rt::At(p.runtime().State(), "heard");
    if (std::string(c.answer) == "off the screen") {
      EXPECT_TRUE(heard.is_null()) << heard.dump();
      // Nor does it reach by any other event by name.
      for (const char* command : {"press ", "release ", "enter ", "leave ", "drag "}) {
        ASSERT_TRUE(p.RunLine(command + std::string(c.name), &answer, &error)) << error;
        EXPECT_EQ(answer, "off the screen") << command;
      }
      ASSERT_TRUE(p.RunLine("press", &answer, &error));
      EXPECT_EQ(answer, "nothing at 512 384") << "the pointer stays where it stood";
    } else {
      const std::string receiver = answer == "delivered" ? c.name : answer.substr(answer.rfind(' ') + 1);
      EXPECT_EQ(heard, rt::Value::array({"press " + receiver}));
    }
  }
}

// A crop hides from the pointer what it hides from the eye: by name an object is pressed on the
// part its holder's crop shows, and one the crop hides wholly is out of reach.
TEST(PlayerPointer, ByNameAnObjectIsPressedOnlyWhereItsHoldersCropShowsIt) {
  player::Player p(TestOptions(), RegisterTest);
  RunAll(p, {"start"});
  MakeAt(p, "obj_window", rt::Kind::Plain, {700, 600, 0, 0}).mutable_extra().crop = rt::Rect{-100, -100, 200, 200};
  for (const auto& [name, x] :
       {std::pair{"crop_shown", 0.0}, std::pair{"crop_half", 100.0}, std::pair{"crop_hidden", 300.0}}) {
    rt::Object* o = p.runtime().scene().Create(name, "obj_window", rt::Kind::Sprite);
    ASSERT_NE(o, nullptr);
    o->x = x;
    o->width = o->height = 40;
    Record(p, name, rt::InputEvent::Press);
  }
  std::string answer, error;
  ASSERT_TRUE(p.RunLine("objects crop_", &answer, &error)) << error;
  EXPECT_EQ(answer, "crop_half\ncrop_hidden off the screen\ncrop_shown");
  RunAll(p, {"expect click crop_shown = delivered", "expect click crop_half = delivered",
             "expect click crop_hidden = off the screen"});
  EXPECT_EQ(p.runtime().input().PointerInScene().x, 790) << "the middle of its part in the crop";
  EXPECT_EQ(rt::At(p.runtime().State(), "heard"), rt::Value::array({"press crop_shown", "press crop_half"}));
}

// A move hovers what it comes over: the topmost object at the pointer hears its enter, the one it
// left its leave; a covered object is not hovered, and a drag in progress hovers nothing.
TEST(PlayerPointer, MoveHoversTheTopmostObjectUnderThePointer) {
  player::Player p(TestOptions(), RegisterTest);
  RunAll(p, {"start"});
  for (const char* name : {"btn_ok", "btn_covered", "blocker", "obj_box"}) {
    Record(p, name, rt::InputEvent::Enter);
    Record(p, name, rt::InputEvent::Leave);
  }
  RunAll(p, {"expect move 110 105 = moved", "move 120 110", "move 310 105", "move 900 700", "drag obj_key",
             "move 300 500", "move 900 700"});
  EXPECT_EQ(rt::At(p.runtime().State(), "heard"),
            rt::Value::array({"enter btn_ok", "leave btn_ok", "enter blocker", "leave blocker"}));
}

// A press on an object that drags (a knob, an item), by position or by its name, carries it with
// the next moves and drops it at the release; a press and release without a move drags nothing.
TEST(PlayerPointer, APressDragsWhatItHoldsOnTheMoveByPositionOrByName) {
  struct Form {
    const char* label;
    std::string press;  // the press on obj_key and its answer
  };
  const Form forms[] = {
      {"by position", "move 100 500\nexpect press = no handler on obj_key"},
      {"by name", "expect press obj_key = no handler"},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.label);
    ScriptRun r = RunText(
        "start\n"
        "move 100 500\n"
        "expect press = no handler on obj_key\n"
        "expect release = no handler on obj_key\n"
        "expect state dropped_on = nothing at dropped_on\n"
        "expect get obj_key x = 100\n"
        "expect click obj_key = no handler\n"
        "move 200 500\n"
        "expect get obj_key x = 100\n" +
        f.press +
        "\n"
        "move 200 500\n"
        "expect get obj_key x = 200\n"
        "expect move 310 505 = no handler\n"
        "expect get obj_key x = 310\n"
        "expect release = delivered to obj_key\n"
        "expect state dropped_on = \"obj_box\"\n"
        // A press on what does not drag moves nothing.
        "expect press btn_ok = delivered\n"
        "move 150 300\n"
        "expect get btn_ok x = 100\n"
        "release\n");
    EXPECT_EQ(r.code, 0) << r.err;
  }
}

// An item as the inventory bar has them: its drag takes its input until the drop gives it back,
// and the drop records the target it was let go on.
void MakeItem(player::Player& p, const std::string& name, rt::Rect at) {
  MakeAt(p, name, rt::Kind::Sprite, at);
  rt::Runtime& r = p.runtime();
  r.scene().SetHandler(name, rt::InputEvent::DragStart,
                       rt::BoundHandler{[&r, name](const rt::Pointer&) {
                                          r.O(name).SetInput(false);
                                          r.State()["heard"].push_back("drag " + name);
                                        },
                                        "test", "item_drag"});
  r.scene().SetHandler(name, rt::InputEvent::Drop,
                       rt::BoundHandler{[&r, name](const rt::Pointer& drop) {
                                          r.O(name).SetInput(true);
                                          r.State()["heard"].push_back("drop " + name + " on " + drop.target);
                                        },
                                        "test", "item_drop"});
}

// One pointer holds one drag: a press, click or release by name while an item is carried is that
// drag's release where the pointer stands, and goes no further; a second drag, or a drop of
// something else, lets the first go in the same way. Dropped, the item takes its drag again.
TEST(PlayerPointer, InputByNameDuringADragIsThatDragsRelease) {
  struct Case {
    std::string command, answer;
    std::string dragged_after;
  };
  const Case cases[] = {
      {"release obj_item", "dropped obj_item at 310 505", ""},
      {"press btn_ok", "dropped obj_item at 310 505", ""},
      {"click btn_ok", "dropped obj_item at 310 505", ""},
      {"press", "delivered to obj_item", ""},
      {"drag obj_key", "dropped obj_item at 310 505; no handler", "obj_key"},
      {"drop obj_key obj_box", "dropped obj_item at 310 505; not dragged", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    player::Player p(TestOptions(), RegisterTest);
    RunAll(p, {"start"});
    MakeItem(p, "obj_item", {700, 600, 80, 40});
    RunAll(p, {"expect drag obj_item = delivered", "move 310 505"});
    std::string answer, error;
    ASSERT_TRUE(p.RunLine(c.command, &answer, &error)) << error;
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(p.runtime().input().Dragged(), c.dragged_after);
    const rt::Value& state = p.runtime().State();
    EXPECT_EQ(rt::At(state, "heard"), rt::Value::array({"drag obj_item", "drop obj_item on obj_box"}));
    EXPECT_TRUE(rt::At(state, "presses").is_null()) << "the button under the drag is not pressed";
    // Let go, the item takes its drag again.
    if (!c.dragged_after.empty()) RunAll(p, {"release"});
    RunAll(p, {"expect get obj_item x = 310", "expect drag obj_item = delivered"});
  }
}

// A drag by name carries what takes part in a drag (a handler of its start, moves or drop), as a
// press and a move would; anything else answers no handler and stays where it lies.
TEST(PlayerPointer, ADragByNameCarriesOnlyWhatDrags) {
  struct Case {
    const char* name;
    bool carried;
  };
  for (const Case c : {Case{"btn_ok", false}, Case{"obj_box", false}, Case{"obj_key", true}}) {
    SCOPED_TRACE(c.name);
    player::Player p(TestOptions(), RegisterTest);
    RunAll(p, {"start"});
    const std::string x = p.runtime().scene().GetProp(c.name, "x").dump();
    RunAll(p, {std::string("expect drag ") + c.name + " = no handler", "move 600 650"});
    EXPECT_EQ(p.runtime().input().Dragged(), c.carried ? c.name : "");
    RunAll(p, {std::string("expect get ") + c.name + " x = " + (c.carried ? "600" : x)});
  }
}

// A sound that waits paused (the pause overlay holds the level, and its music with it) says so.
TEST(PlayerCommands, SoundsMarkWhatLoopsAndWhatWaitsPaused) {
  player::Player p(TestOptions(), RegisterTest);
  RunAll(p, {"start"});
  rt::Sound& sound = p.runtime().sound();
  sound.Play("aud/music", "soundtrack", true);
  sound.Play("aud/click", "sfx");
  std::string answer, error;
  ASSERT_TRUE(p.RunLine("sounds", &answer, &error));
  EXPECT_EQ(answer, "aud/music soundtrack looped\naud/click sfx");
  sound.PauseAll(true);
  ASSERT_TRUE(p.RunLine("sounds music", &answer, &error));
  EXPECT_EQ(answer, "aud/music soundtrack looped paused");
  sound.PauseAll(false);
  ASSERT_TRUE(p.RunLine("sounds click", &answer, &error));
  EXPECT_EQ(answer, "aud/click sfx");
}

// A drop onto a target wholly off the screen reaches no pointer: it answers as a click does and
// drops nothing, and the drag goes on to a target on the screen.
TEST(PlayerCommands, ADropOntoATargetOffTheScreenDropsNothing) {
  player::Player p(TestOptions(), RegisterTest);
  RunAll(p, {"start"});
  MakeAt(p, "obj_parked", rt::Kind::Sprite, {1100, 100, 80, 40});
  RunAll(p, {"drag obj_key", "expect drop obj_key obj_parked = off the screen", "expect get obj_key x = 100",
             "expect state dropped_on = nothing at dropped_on", "expect drop obj_key obj_box = delivered",
             "expect state dropped_on = \"obj_box\""});
}

TEST(PlayerCommands, ADropNeedsItsDragAndAnswersWhatBlockedIt) {
  ScriptRun r = RunText(
      "start\n"
      "expect drop obj_key obj_box = not dragged\n"
      "expect state dropped_on = nothing at dropped_on\n"
      "expect drag btn_covered = blocked by blocker\n"
      "expect drop btn_covered obj_box = blocked by blocker\n"
      "expect drag obj_key = no handler\n"
      "expect drop obj_key obj_box = delivered\n"
      "expect state dropped_on = \"obj_box\"\n"
      "expect drop obj_key obj_box = not dragged\n"
      "expect drop obj_key nosuch = no object nosuch\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "s.txt:10: no object nosuch\n");
}

// A script saved with a UTF-8 byte-order mark runs from its first command; the mark is only an
// editor's at the very start.
TEST(PlayerScript, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  ScriptRun r = RunText("\xEF\xBB\xBFstart\nexpect get txt_label text = idle\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "started\n");
  r = RunText("start\n\xEF\xBB\xBFstart\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("s.txt:2: unknown command"), std::string::npos) << r.err;
}

// A message names what the script holds with the bytes that show nothing written out, so that a
// mark, a carriage return or a NUL inside a line is seen where it stands.
TEST(PlayerScript, MessagesWriteOutTheBytesThatShowNothing) {
  struct Case {
    std::string script, message;
  };
  const Case cases[] = {
      {"start\n\xEF\xBB\xBFstart\n", "s.txt:2: unknown command '\\xEF\\xBB\\xBFstart'"},
      {"start\rroom\r", "s.txt:1: unknown command 'start\\rroom'"},
      {"start\nget btn_ok\0 x\n"s, "s.txt:2: no object btn_ok\\0 (did you mean btn_ok, btn_off?)"},
      {"start\nget\tbtn_ok \xE2\x80\x8Bx\n", "s.txt:2: no property '\\xE2\\x80\\x8Bx' on btn_ok"},
      {"start\nexpect get txt_label text = idl\xC3\n", "s.txt:2: expected idl\\xC3, got idle"},
      {"start\nexpect get txt_label text = d\xC3\xA9j\xC3\xA0\n", "s.txt:2: expected d\xC3\xA9j\xC3\xA0, got idle"},
  };
  for (const Case& c : cases) {
    const ScriptRun r = RunText(c.script);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find_first_of(";\n")), c.message);
  }
}

// A rectangle is where a press by name lands: an object without an area answers its position
// with no size, and a click presses it there.
TEST(PlayerCommands, RectOfAnObjectWithoutAnAreaIsItsPosition) {
  player::Player p(TestOptions(), RegisterTest);
  RunAll(p, {"start"});
  MakeAt(p, "dot", rt::Kind::Sprite, {300, 600, 0, 0});
  Record(p, "dot", rt::InputEvent::Press);
  RunAll(p, {"expect get dot rect = 300 600 0 0", "expect get btn_ok rect = 60 80 80 40",
             "expect click dot = delivered", "expect press = nothing at 300 600"});
  EXPECT_EQ(rt::At(p.runtime().State(), "heard"), rt::Value::array({"press dot"}));
}

TEST(PlayerCommands, SendSaysWhenNobodyListensAndStartWaitSettleSayWhatTheyDid) {
  ScriptRun r = RunText(
      "expect start = started\n"
      "expect send Test_Ping {} = delivered\n"
      "expect send Nobody_Listens {} = no subscriber\n"
      "expect wait 0.5 = waited 0.5 s\n"
      "expect settle = settled after 1.5 s\n"
      "expect get txt_label text = timer done\n"
      "expect wait settle = settled after 0 s\n"
      "expect get btn_ok rect = 60 80 80 40\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(PlayerCommands, HelpListsTheCommandsOrOne) {
  player::Player p(TestOptions(), RegisterTest);
  std::string answer, error;
  ASSERT_TRUE(p.RunLine("help", &answer, &error));
  EXPECT_EQ(answer, player::CommandHelp());
  // Every command of the table has its help lines.
  for (const char* name : {"start",  "press",   "release",  "move",      "click",     "enter",  "leave", "drag",
                           "drop",   "type",    "key",      "send",      "wait",      "settle", "room",  "get",
                           "state",  "save",    "profiles", "inventory", "give",      "task",   "texts", "trace",
                           "traced", "modules", "objects",  "device",    "documents", "expect", "help",  "quit"}) {
    ASSERT_TRUE(p.RunLine(std::string("help ") + name, &answer, &error)) << name << ": " << error;
    EXPECT_NE(answer.find(name), std::string::npos) << name;
  }
  ASSERT_TRUE(p.RunLine("help drop", &answer, &error));
  EXPECT_EQ(answer,
            "  drop NAME TARGET            the dragged NAME onto TARGET; needs the drag of NAME in progress\n"
            "                              (else: not dragged, or what blocked the drag; another drag's item\n"
            "                              is dropped where the pointer stands); off the screen for a TARGET\n"
            "                              wholly off it, and the drag goes on");
  EXPECT_FALSE(p.RunLine("help dorp", &answer, &error));
  EXPECT_EQ(error, "help: unknown command 'dorp' (did you mean drop?)");
}

TEST(PlayerScriptHead, ReadsOptionsSavesAndContinuesFromTheLeadingComments) {
  struct Case {
    std::string script;
    player::ScriptHead head;
    std::string error;  // empty: the head reads
  };
  const std::vector<Case> cases = {
      {"# saves: tests/data/level1_shop\n# The shop.\nstart\n", {{}, "tests/data/level1_shop", "", 0, 1, 0}, ""},
      {"# A note first.\n# player options: --platform ios  --cheater\r\n# saves: d\n",
       {{"--platform", "ios", "--cheater"}, "d", "", 2, 3, 0},
       ""},
      {"# continues: level1_walkthrough\n", {{}, "", "level1_walkthrough", 0, 0, 1}, ""},
      {"# player options:\n", {{}, "", "", 1, 0, 0}, ""},
      // An editor's byte-order mark before the first line.
      {"\xEF\xBB\xBF# saves: d\n", {{}, "d", "", 0, 1, 0}, ""},
      // The head ends at the first line that is no comment; what follows is the script's own.
      {"start\n# saves: d\n", {}, ""},
      {"\n# saves: d\n", {}, ""},
      {"# saves:\n", {}, "1: saves: needs a saves folder"},
      {"# continues: ../level1_walkthrough.txt\n",
       {},
       "1: continues: '../level1_walkthrough.txt' is not a script name (letters, digits and '_', no folder or .txt)"},
      {"# saves: a\n# saves: b\n", {}, "2: saves given twice (first on line 1)"},
      {"# player options: --cheater\n#\n# player options: --editor\n",
       {},
       "3: player options given twice (first on line 1)"},
      {"# saves: a\n# continues: level1_walkthrough\n",
       {},
       "2: a script starts from a prepared save or continues another script, not both"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.script);
    player::ScriptHead head;
    std::string error;
    const bool ok = player::ReadScriptHead(in, &head, &error);
    EXPECT_EQ(ok, c.error.empty()) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
    if (!ok) continue;
    EXPECT_EQ(head.options, c.head.options) << c.script;
    EXPECT_EQ(head.saves, c.head.saves) << c.script;
    EXPECT_EQ(head.continues, c.head.continues) << c.script;
    EXPECT_EQ(head.options_line, c.head.options_line) << c.script;
    EXPECT_EQ(head.saves_line, c.head.saves_line) << c.script;
    EXPECT_EQ(head.continues_line, c.head.continues_line) << c.script;
  }
  EXPECT_EQ(player::RefusedHeadOption({"--cheater", "--platform", "ios"}), "");
  EXPECT_EQ(player::RefusedHeadOption({"--cheater", "--saves=/tmp/x"}), "--saves");
  EXPECT_EQ(player::RefusedHeadOption({"--trace", "f"}), "--trace");
  EXPECT_EQ(player::RefusedHeadOption({"--database"}), "") << "only the option itself";
}

TEST(PlayerScriptHead, APreparedSaveIsCopiedAndTheTemporaryCopyGoes) {
  namespace fs = std::filesystem;
  player::TempFolder work;
  std::string error;
  ASSERT_TRUE(work.Make("player-test-", &error)) << error;
  const fs::path from = work.path() / "prepared";
  fs::create_directories(from / "sub");
  std::ofstream(from / "profiles.json") << "{}";
  std::ofstream(from / "sub" / "profile-1.json") << "{\"a\":1}";

  EXPECT_TRUE(player::IsEmptyFolder(work.path() / "missing"));
  EXPECT_FALSE(player::IsEmptyFolder(from));
  EXPECT_FALSE(player::IsEmptyFolder(from / "profiles.json")) << "a file is no empty folder";
  // Into a folder not there yet, with what the prepared save holds below it.
  const fs::path to = work.path() / "run" / "saves";
  ASSERT_TRUE(player::CopySaves(from, to, &error)) << error;
  EXPECT_TRUE(fs::is_regular_file(to / "profiles.json"));
  EXPECT_TRUE(fs::is_regular_file(to / "sub" / "profile-1.json"));
  EXPECT_FALSE(player::CopySaves(work.path() / "nothing", to, &error));
  EXPECT_EQ(error, "cannot read the saves " + (work.path() / "nothing").string() + ": not a folder");

  fs::path gone;
  {
    player::TempFolder temp;
    ASSERT_TRUE(temp.Make("player-saves-", &error)) << error;
    gone = temp.path();
    EXPECT_TRUE(player::IsEmptyFolder(gone));
    ASSERT_TRUE(player::CopySaves(from, gone, &error)) << error;
  }
  EXPECT_FALSE(fs::exists(gone)) << "the temporary copy is removed with all it holds";
  EXPECT_TRUE(fs::is_regular_file(from / "sub" / "profile-1.json")) << "the prepared save stays";
}

TEST(PlayerText, DidYouMeanOffersTheNearestNames) {
  const std::vector<std::string> names = {"btn_ok", "btn_okay", "btn_cancel", "obj_key"};
  EXPECT_EQ(player::DidYouMean("btn_ko", names), " (did you mean btn_ok?)");
  EXPECT_EQ(player::DidYouMean("btn_oky", names), " (did you mean btn_ok, btn_okay?)") << "nearest first";
  EXPECT_EQ(player::DidYouMean("obj_kye", names), " (did you mean obj_key?)");
  EXPECT_EQ(player::DidYouMean("zzz", names), "");
  EXPECT_EQ(player::DidYouMean("btn_ok", names), " (did you mean btn_okay?)") << "the word itself is not offered";
}
