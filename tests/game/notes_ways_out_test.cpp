// Every note the walkthroughs open, left by each way a player has of leaving it: what the note's
// own close gives (a take, a step) comes with each of them. The walkthroughs are played in process
// on one save, chapter after chapter; at each note as it first stands open the game is forked once
// for its own close, which says what the close gives, and once for each way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "player/game_queries.h"
#include "player/player.h"
#include "runtime/runtime.h"
#include "tests/game/common/fork_copy.h"
#include "tests/game/common/script_lines.h"
#include "tests/game/common/story_walk.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

// The longest a forked copy of the game may take, in seconds of real time.
constexpr unsigned kChildSeconds = 60;

using script_lines::ReadLines;
using script_lines::Run;
using script_lines::StartsWith;

std::string OpenNote(rt::Runtime& r) {
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  return impl ? impl->GetCurrentNote() : "";
}

// The steps done in the progress being played, and the items in the bar.
struct Held {
  std::set<std::string> done, items;
};

Held HeldNow(player::Player& p) {
  rt::Runtime& r = p.runtime();
  Held h;
  const std::string type = rt::Str(rt::At(r.State(), "currentprogress"));
  const rt::Value& progress = rt::At(rt::At(r.State(), "progress"), type);
  if (progress.is_object())
    for (const auto& [element, rec] : progress.items())
      if (rt::At(rec, "done") == 1) h.done.insert(element);
  std::istringstream bar(Run(p, "inventory"));
  for (std::string line; std::getline(bar, line);)
    if (StartsWith(line, "inv_")) h.items.insert(line.substr(0, line.find(' ')));
  return h;
}

std::string Encode(const Held& h) {
  std::string out;
  for (const std::string& e : h.done) out += "done " + e + "\n";
  for (const std::string& i : h.items) out += "item " + i + "\n";
  return out;
}

Held Decode(const std::string& s, bool* left) {
  Held h;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) {
    if (StartsWith(line, "done ")) h.done.insert(line.substr(5));
    if (StartsWith(line, "item ")) h.items.insert(line.substr(5));
    if (line == "stays") *left = false;
  }
  return h;
}

// A way out of an open note, as the player takes it; false when it is not open to him here.
struct WayOut {
  const char* name;
  std::function<bool(player::Player&)> take;
  bool restarts = false;  // the game starts again on its saves, which must hold the gift
};

bool Click(player::Player& p, const std::string& name) { return Run(p, "click " + name) == "delivered"; }

const std::vector<WayOut>& WaysOut() {
  static const std::vector<WayOut> ways = {
      {"the close-up's button",
       [](player::Player& p) {
         game::common* c = game::CurrentCommon(p.runtime());
         return c && c->IsInSubRoom() && Click(p, "obj_int_frame_subroom_button");
       }},
      {"a journey by the map",
       [](player::Player& p) {
         rt::Runtime& r = p.runtime();
         if (!Click(p, "obj_int_button_map")) return false;
         r.Advance(1, kFrame);
         const std::string here = game::CurrentCommon(r)->GetCurrentRoom();
         std::istringstream live(Run(p, "objects spr_int_map_rm_"));
         for (std::string line; std::getline(live, line);)
           if (line.find(' ') == std::string::npos && line != "spr_int_map_" + here && Click(p, line)) return true;
         return false;
       }},
      {"the flower counter's trip", [](player::Player& p) { return Click(p, "spr_int_bonus"); }},
      {"the back key",
       [](player::Player& p) {
         game::common* c = game::CurrentCommon(p.runtime());
         if (!c) return false;
         p.runtime().Call([&] { c->AndroidBackPressed(); }, "back key");
         return true;
       }},
      {"a scroll of the close-up",
       [](player::Player& p) {
         for (const char* side : {"left", "right", "top", "down"})
           if (Click(p, std::string("obj_int_frame_subroom_frame_button_") + side)) return true;
         return false;
       }},
      {"a hint", [](player::Player& p) { return Click(p, "obj_int_button_hint_button"); }},
      {"the main menu",
       [](player::Player& p) {
         if (!Click(p, "obj_int_button_menu")) return false;
         p.runtime().Advance(1, kFrame);
         return Click(p, "dialog_options_button_left");
       }},
      {"the application's closing",
       [](player::Player& p) {
         p.runtime().SendPlatform(rt::msg::kApplicationClosing, rt::Value::object());
         return true;
       },
       true},
  };
  return ways;
}

// What each note the walkthroughs open gives as it closes, where they open it: a note of the
// list that the walkthroughs no longer open fails too, so the list stays the story's.
const std::map<std::string, std::set<std::string>>& KnownNotes() {
  static const std::map<std::string, std::set<std::string>> notes = {
      {"obj_runawaysstuff_note", {"get_badge"}},
      {"obj_statuepieces_background_2", {"get_button1", "get_gatekey"}},
      {"spr_lvl3cabinet_note", {"clk_lvl3cabinetnote"}},
      {"spr_armchair_note", {}},
      {"spr_lantern_note", {}},
      {"spr_mailmachine_note", {}},
      {"spr_oldboat_note", {}},
      {"spr_stand_note", {}},
      {"spr_stonewall_note", {}},
      {"spr_table_note", {}},
  };
  return notes;
}

struct NoteMet {
  std::string where;                // the script line that opened it
  std::set<std::string> gives;      // what its own close gave there
  std::vector<std::string> faults;  // the ways out that withheld some of it
};

class NotesWayOut : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("notes-ways-out-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "main" / "saves");
    fs::current_path(dir_ / "main");
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }

  // From the note standing open: `leave` is played, the game runs on a while, and what the player
  // holds then comes back (with "stays" when the note is still open).
  std::string Try(player::Player& p, const std::function<bool(player::Player&)>& leave, bool restarts = false) {
    // The game goes on in a copy of its own, on a copy of the saves.
    return fork_copy::Run(dir_ / "main" / "saves", dir_ / ("child-" + std::to_string(++children_)), kChildSeconds, [&] {
      rt::Runtime& r = p.runtime();
      if (!leave(p)) return std::string("closed\nstays\n");
      if (restarts) {
        // What the saves hold, as the menu of a new start reads them.
        rt::Options o = r.options();
        player::Player again(o);
        again.SetTraceStream(nullptr);
        player::InstallGameQueries(again);
        std::string answer, error;
        again.RunLine("start", &answer, &error);
        again.runtime().Advance(11, kFrame);
        return Encode(HeldNow(again));
      }
      // A way that led to the main menu saved what it gave: the menu level holds it.
      for (int i = 0; i < 4; ++i) r.Advance(3, kFrame);
      return Encode(HeldNow(p)) + (OpenNote(r).empty() ? "" : "stays\n");
    });
  }

  void Check(player::Player& p, const std::string& note, const std::string& where) {
    const Held before = HeldNow(p);
    const std::string own = Try(p, [&note](player::Player& q) {
      rt::Runtime& rr = q.runtime();
      const rt::BoundHandler* h = rr.scene().GetHandler(note, rt::InputEvent::Release);
      if (!h || !*h) return false;
      const rt::Handler fn = h->fn;
      rr.Call([&] { fn(rt::Pointer{note, rr.scene().WorldPos(note), ""}); }, "release " + note);
      return true;
    });
    bool left = true;
    const Held closed = Decode(own, &left);
    NoteMet& met = met_[note];
    met.where = where;
    for (const std::string& e : closed.done)
      if (!before.done.count(e)) met.gives.insert(e);
    std::set<std::string> items;
    for (const std::string& i : closed.items)
      if (!before.items.count(i)) items.insert(i);
    if (!left) met.faults.push_back("its own close leaves it open");
    for (const WayOut& way : WaysOut()) {
      bool gone = true;
      const std::string out = Try(p, way.take, way.restarts);
      if (!out.empty() && out[0] == '\x01') {
        met.faults.push_back(std::string(way.name) + ": " + out.substr(1));
        continue;
      }
      const Held after = Decode(out, &gone);
      if (!gone) continue;  // not a way out of this note here
      ++left_by_[way.name];
      for (const std::string& e : met.gives)
        if (!after.done.count(e)) met.faults.push_back(std::string(way.name) + " withholds " + e);
      for (const std::string& i : items)
        if (!after.items.empty() && !after.items.count(i))
          met.faults.push_back(std::string(way.name) + " keeps " + i + " out of the bar");
    }
  }

  fs::path home_, dir_;
  int children_ = 0;
  std::map<std::string, NoteMet> met_;
  std::map<std::string, int> left_by_;  // how many notes each way out left
};

TEST_F(NotesWayOut, EveryWayOutOfANoteGivesWhatItsCloseGives) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  o.saves_dir = "saves";
  for (const char* name : story_walk::kWalkthroughs) {
    // Each chapter's script starts the game anew on the saves the one before left.
    player::Player p(o);
    p.SetTraceStream(nullptr);
    player::InstallGameQueries(p);
    const std::vector<std::string> script = ReadLines(fs::path(TEST_DATA_DIR) / "tests/scenarios" / name);
    ASSERT_FALSE(script.empty()) << name;
    std::string pending;  // a note opened by the line before, looked at once its opening has played
    for (size_t i = 0; i < script.size(); ++i) {
      const std::string& line = script[i];
      const bool waits = StartsWith(line, "wait") || StartsWith(line, "expect wait");
      if (!pending.empty() && !waits && !line.empty() && line[0] != '#') {
        if (OpenNote(p.runtime()) == pending && !met_.count(pending))
          Check(p, pending, std::string(name) + ":" + std::to_string(i));
        pending.clear();
      }
      std::string error;
      ASSERT_TRUE(p.RunLines(script, i, i + 1, &error)) << name << " " << error;
      if (p.QuitRequested()) break;
      const std::string note = OpenNote(p.runtime());
      if (!note.empty() && !met_.count(note)) pending = note;
    }
  }
  for (const auto& [note, met] : met_) {
    for (const std::string& fault : met.faults) ADD_FAILURE() << note << ": " << fault << "   [" << met.where << "]";
    const auto known = KnownNotes().find(note);
    if (known == KnownNotes().end()) {
      ADD_FAILURE() << "a note the list does not know: " << note << "   [" << met.where << "]";
      continue;
    }
    EXPECT_EQ(met.gives, known->second) << note << " closed by its own release   [" << met.where << "]";
  }
  for (const auto& [note, gives] : KnownNotes()) EXPECT_TRUE(met_.count(note)) << "no walkthrough opens " << note;
  // Each way but the hint leaves some note: the hint points within the place the note is read in.
  for (const WayOut& way : WaysOut()) {
    if (std::string(way.name) == "a hint") continue;
    EXPECT_GT(left_by_[way.name], 0) << way.name << " left no note";
  }
}

}  // namespace
