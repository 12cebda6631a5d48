// Object names, the debug log, close-ups and the start on a phone whose expansion file is due.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/shared/subroom.h"
#include "tests/game/core/core_fixture.h"

namespace core_test {
namespace {

TEST(CoreNamesTest, PrefixAndNameSplitAtTheFirstUnderscore) {
  struct Case {
    const char* in;
    std::optional<std::string> prefix, name;
  };
  const Case cases[] = {
      {"rm_square", "rm", "square"},
      {"inv_complex_mask", "inv", "complex_mask"},
      {"rm_", "rm", ""},
      {"square", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::common::GetObjectPrefix(c.in), c.prefix) << c.in;
    EXPECT_EQ(game::common::GetObjectName(c.in), c.name) << c.in;
  }
}

TEST(CoreLogTest, TagsInACheatEditorBuildAndSilenceElsewhere) {
  for (bool dev : {true, false}) {
    rt::Options o = Opts(dev);
    o.editor = dev;
    rt::Runtime rt(o);
    game::RegisterModules(rt.modules());
    rt.Boot();
    game::common& c = *game::CurrentCommon(rt);
    rt.trace().Clear();
    c.LogTrace(4, "x");
    c.LogTrace(2, "hidden");
    c.LogTrace(9, "hidden");
    c.LogTrace("plain");
    c.LogTrace(5, "e");
    std::vector<std::string> lines;
    for (const auto& l : rt.trace().Lines())
      if (l.rfind("[ cmn.", 0) == 0) lines.push_back(l);
    if (dev) {
      EXPECT_EQ(lines,
                (std::vector<std::string>{"[ cmn.WARNING ] || x", "[ cmn.UNKNOWN ] || plain", "[ cmn.ERROR ]   || e"}));
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

class CoreSubroomTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Boot();
    NewProfileWithSave();
    setup.before_load = [](game::common& c) {
      for (const char* zz : {"zz_car", "zz_box"})
        if (!c.R().scene().Exists(zz)) c.R().scene().Create(zz, "rm_a");
    };
    EnterChapter("level1");
    rt.Advance(1);
  }
  game::subroom& Sub() { return *rt.modules().Get<game::subroom>("subroom"); }
};

TEST_F(CoreSubroomTest, EndPointTableWinsOverTheCallersPoint) {
  C().Game_().zz_end_pos["zz_car"] = {550, 384};
  rt.Call([&] { C().GotoSubRoom("zz_car", rt::Vec2{10, 10}, rt::Vec2{100, 100}); });
  EXPECT_EQ(Sub().EndPoint(), (rt::Vec2{550, 384}));
  EXPECT_EQ(Sub().StartPoint(), (rt::Vec2{10, 10}));
  EXPECT_TRUE(C().IsInSubRoom());
  rt.Advance(1);
  rt.Call([&] { C().CloseSubRoom(); });
  EXPECT_FALSE(C().IsInSubRoom()) << "false at once while the zoom-out still runs";
  EXPECT_EQ(Sub().GetCurrent(), "zz_car");
  rt.Advance(1);
  rt.Call([&] { C().GotoSubRoom("zz_box", rt::Vec2{10, 10}, rt::Vec2{100, 100}); });
  EXPECT_EQ(Sub().EndPoint(), (rt::Vec2{100, 100}));
}

TEST_F(CoreSubroomTest, IgnoredRequestLeavesTheOpenCloseUpNamed) {
  rt.Call([&] { C().GotoSubRoom("zz_car"); });
  EXPECT_EQ(Sub().EndPoint(), (rt::Vec2{512, 384}));
  rt.Call([&] { C().GotoSubRoom("zz_box"); });
  EXPECT_EQ(C().GetCurrentSubRoom(), "zz_car") << "the subroom manager ignored zz_box";
}

// A close-up asked for while another goes away is ignored, and leaves none current: the one going
// away is not, so that once it has gone drops onto the room are taken again.
TEST_F(CoreSubroomTest, RequestWhileACloseUpGoesAwayLeavesNoneCurrent) {
  for (const char* name : {"spr_key", "spr_door"}) {
    rt::Object* o = rt.scene().Create(name, "rm_a");
    ASSERT_NE(o, nullptr);
    o->width = o->height = 50;
  }
  struct Case {
    const char* label;
    double open_for;  // how long zz_car zooms in before it is closed
  };
  for (const Case& c : {Case{"during the zoom-out", 1.0}, Case{"while the close waits for the zoom-in", 0.2}}) {
    ASSERT_TRUE(C().ApplyObj("spr_key", "spr_door")) << c.label;
    rt.Call([&] { C().GotoSubRoom("zz_car"); });
    rt.Advance(c.open_for);
    rt.Call([&] { C().CloseSubRoom(); });
    rt.Call([&] { C().GotoSubRoom("zz_box"); });
    EXPECT_EQ(Sub().GetCurrent(), "zz_car") << c.label << ": the request was ignored";
    EXPECT_FALSE(C().IsInSubRoom()) << c.label;
    rt.Advance(2);
    EXPECT_EQ(Sub().GetPhase(), game::subroom::Phase::Closed) << c.label;
    EXPECT_FALSE(C().IsInSubRoom()) << c.label;
    EXPECT_EQ(C().GetCurrentSubRoom(), "") << c.label;
    EXPECT_TRUE(C().ApplyObj("spr_key", "spr_door")) << c.label;
  }
}

TEST_F(CoreSubroomTest, FrameCloseEventClosesTheCloseUp) {
  rt.Call([&] { C().GotoSubRoom("zz_car"); });
  rt.Advance(1);
  rt.Call([&] { rt.bus().Send(game::ev::Event_FrameSubroom_Click); });
  EXPECT_FALSE(C().IsInSubRoom());
  EXPECT_EQ(Sub().GetPhase(), game::subroom::Phase::Closing);
}

// A close-up asked for as a room change runs (a win leading back into it) covers the room the
// change shows as one opened by its gate does: the room and its exits take no press until it has
// closed.
TEST_F(CoreSubroomTest, ACloseUpOpenedDuringARoomChangeCoversTheRoomItShows) {
  rt::Object* exit = rt.scene().Create("grm_b_exit", "rm_b", rt::Kind::Sprite);
  ASSERT_NE(exit, nullptr);
  exit->width = exit->height = 100;
  rt.O("grm_b_exit").SetPos(60, 400);
  rt.Call([&] {
    C().GotoRoom("rm_b");
    C().GotoSubRoom("zz_car");
  });
  rt.Advance(3);
  ASSERT_EQ(game::GetCurrentRoom(rt), "rm_b");
  ASSERT_EQ(Sub().GetPhase(), game::subroom::Phase::Opened);
  EXPECT_FALSE(rt.O("rm_b").Input());
  EXPECT_FALSE(rt.O("rm_b").Active());
  EXPECT_NE(rt.scene().HitAbove({60, 400}, ""), "grm_b_exit");
  rt.Call([&] { C().CloseSubRoom(); });
  rt.Advance(1);
  EXPECT_TRUE(rt.O("rm_b").Input());
  EXPECT_TRUE(rt.O("rm_b").Active());
  EXPECT_EQ(rt.scene().HitAbove({60, 400}, ""), "grm_b_exit");
}

// The player leaving a room with its close-up open, opened or still zooming in, takes nothing of
// it along: it closes with the room, its close hook runs once, and the new room takes input only
// once its change has ended.
TEST_F(CoreSubroomTest, LeavingTheRoomClosesItsCloseUp) {
  for (const double open_for : {1.0, 0.2}) {
    SCOPED_TRACE(open_for);
    int closes = 0;
    Sub().Define("zz_car").Close = [&] { ++closes; };
    rt.Call([&] { C().GotoSubRoom("zz_car"); });
    rt.Advance(open_for);
    const std::string from = game::GetCurrentRoom(rt), to = from == "rm_b" ? "rm_a" : "rm_b";
    rt.Call([&] { C().GotoRoom(to); });
    EXPECT_FALSE(C().IsInSubRoom());
    // The close-up's zoom-out ends under the black screen; the new room is not yet open.
    rt.Advance(0.85);
    EXPECT_FALSE(rt.O(to).Input()) << "under the black screen";
    rt.Advance(2);
    EXPECT_EQ(game::GetCurrentRoom(rt), to);
    EXPECT_EQ(Sub().GetPhase(), game::subroom::Phase::Closed);
    EXPECT_EQ(rt.O("zz_car").Parent(), "");
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rt.O(to).Input());
    EXPECT_TRUE(rt.O(to).Active());
  }
}

TEST(CoreExpansionTest, AndroidStartWaitsForTheExpansionFile) {
  struct Case {
    const char* state;
    bool level_started;
    bool picture_shown;
  };
  for (const Case& c : {Case{"download", false, true}, Case{"error", false, true}, Case{"ready", true, false}}) {
    rt::Options o = Opts();
    o.platform = "android";
    rt::Runtime rt(o);
    game::RegisterModules(rt.modules());
    rt.device().expansion_state = c.state;
    rt.Boot();
    EXPECT_EQ(rt.modules().Loaded("menu"), c.level_started) << c.state;
    EXPECT_EQ(rt.O(game::common::kLoadingPicture).Visible(), c.picture_shown) << c.state;
    if (!c.level_started) {
      EXPECT_EQ(rt.device().multitouch, std::string(c.state) == "error") << c.state;
    }
  }
}

}  // namespace
}  // namespace core_test
