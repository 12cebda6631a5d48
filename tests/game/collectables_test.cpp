// The twelve statuettes hidden over the chapters' rooms: each once in the scene data of its room
// with its two looks, met on its chapter's road taking a press at its centre, taken by that press
// and gone for good; the collectables room then shows all twelve.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/levels/menu/rm_collectable/rm_collectable.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/room.h"
#include "runtime/files.h"
#include "tests/game/booted_chapter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStatuettes = 12;

// Where each statuette lies.
struct Place {
  // Counts from 1 and ties the entry to the scene and the save: it builds the container's name and
  // is compared with the "num" of the saved records.
  int num;
  const char* level;
  const char* room;
};
const std::vector<Place> kPlaces = {
    {1, "level1", "rm_square"},      {2, "level1", "rm_inhouse"},        {3, "level1", "rm_fishermanshouse"},
    {4, "level2", "rm_lvl2camera"},  {5, "level2", "rm_lvl2square"},     {6, "level2", "rm_underpass"},
    {7, "level3", "rm_agonianhome"}, {8, "level3", "rm_infrontoftower"}, {9, "level3", "rm_sourceoflife"},
    {10, "level4", "rm_study"},      {11, "level4", "rm_kingspath"},     {12, "level4", "rm_nearvillage"}};
const char* const kChapters[] = {"level1", "level2", "level3", "level4"};
// The saves a chapter's road is cut at.
constexpr size_t kCuts = 12;

// The names are the link to the scene data: for statuette 3 the container is "obj_col_3" and its
// looks are "spr_col_3_1" and "spr_col_3_2".
std::string Container(int n) { return "obj_col_" + std::to_string(n); }
std::string Look(int n, int k) { return "spr_col_" + std::to_string(n) + "_" + std::to_string(k); }
bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// ------------------------------------------------------------------------------ the scene data

struct Found {
  // Relative to the test data folder, so it can be compared with the path built from a Place.
  std::string file;
  std::set<std::string> children;
  std::string press;
  bool input = true;
};

// Goes through the object tree depth first and collects matches at every depth under their name. A
// node without a child array ends its branch.
void Walk(const rt::Value& list, const std::string& file, std::map<std::string, std::vector<Found>>& out) {
  if (!list.is_array()) return;
  for (const rt::Value& o : list) {
    const std::string name = rt::Str(rt::At(o, "name"));
    // Matching by prefix alone also lets in containers numbered outside 1 to 12, which the count
    // of names at the end of the test then catches.
    if (StartsWith(name, "obj_col_")) {
      Found f{file, {}, rt::Str(rt::At(rt::At(o, "on"), "press")), rt::At(o, "input") != false};
      const rt::Value& kids = rt::At(o, "children");
      // Only direct children are noted, so a look nested deeper in the container would count as
      // missing.
      if (kids.is_array())
        for (const rt::Value& c : kids) f.children.insert(rt::Str(rt::At(c, "name")));
      out[name].push_back(f);
    }
    Walk(rt::At(o, "children"), file, out);
  }
}

TEST(Collectables, EachStatuetteLiesOnceInItsRoomWithItsLooksAndItsPress) {
  std::map<std::string, std::vector<Found>> found;
  const fs::path root = fs::path(TEST_DATA_DIR);
  for (const auto& e : fs::recursive_directory_iterator(root / "assets"))
    if (e.is_regular_file() && e.path().filename().string().ends_with(".scene.json")) {
      rt::Value doc;
      ASSERT_EQ(rt::ReadJsonFile(e.path().string(), doc), rt::DocStatus::Ok) << e.path();
      Walk(rt::At(doc, "objects"), fs::relative(e.path(), root).string(), found);
    }
  for (const Place& p : kPlaces) {
    const std::string name = Container(p.num);
    // The file name drops the room's "rm_" prefix: "rm_square" of level1 gives
    // "assets/levels/level1/rm_square/mod_square.scene.json".
    const std::string file = std::string("assets/levels/") + p.level + "/" + p.room + "/mod_" +
                             std::string(p.room).substr(3) + ".scene.json";
    // Indexing the map adds an empty entry for a name that was not found, so a missing statuette
    // is reported here with 0, and a doubled one with 2.
    if (found[name].size() != 1) {
      ADD_FAILURE() << name << " lies " << found[name].size() << " times in the scene data, not once";
      continue;
    }
    const Found& f = found[name].front();
    EXPECT_EQ(f.file, file) << name;
    for (int k : {1, 2}) EXPECT_TRUE(f.children.count(Look(p.num, k))) << name << " holds " << Look(p.num, k);
    EXPECT_EQ(f.press, "get_collectable") << name << " is taken by its press";
  }
  // By now the map has a key for each of the twelve, found or not, so a larger size can only come
  // from a name outside the table.
  EXPECT_EQ(found.size(), static_cast<size_t>(kStatuettes)) << "no other statuette";
}

// ------------------------------------------------------------------------------ the road

struct Game : booted::Chapter {
  using booted::Chapter::Chapter;
  bool Recorded(int n) {
    const rt::Value& list = rt::At(rt.State(), "collectable");
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [n](const rt::Value& r) { return rt::At(r, "num") == n; });
  }
  bool Locked() { return rt.scene().Exists("obj_int_top_lock") && rt.O("obj_int_top_lock").Input(); }
};

// Every statuette takes a press at its centre somewhere on its chapter's road, with the interface
// shown; the press records it, and after its short animation it is gone and input is free. Taken,
// it does not come back at the chapter's next load, and the collectables room shows all twelve.
TEST(Collectables, EveryStatuetteIsTakenOnItsChaptersRoad) {
  // The saved list of taken statuettes, handed from one game to the next, since each cut plays in
  // a new Game. It grows over the four chapters and finally feeds the menu.
  rt::Value carried = rt::Value::array();
  // Why each statuette could not be taken, by number. A miss at one cut is no failure yet; the
  // reasons are reported only if no cut succeeds.
  std::map<int, std::set<std::string>> misses;
  std::set<int> taken;
  for (const char* level : kChapters) {
    std::vector<std::string> names;
    {
      // A first load just to read the chapter's step names; the scope ends this game before the
      // ones for the cuts are made.
      Game g(level);
      g.Load();
      names = g.C().Game_().progress_names;
    }
    // The cuts subtract 3 from this unsigned size, which would wrap round to a huge number for a
    // shorter list.
    ASSERT_GT(names.size(), 3u) << level;
    for (size_t k = 0; k < kCuts; ++k) {
      // Spreads the cuts evenly from 0 to three steps before the end: with 36 names they fall at
      // 0, 3, 6 and so on up to 33. A short list repeats some cuts.
      const size_t cut = (names.size() - 3) * k / (kCuts - 1);
      std::vector<const Place*> wanted;
      for (const Place& p : kPlaces)
        if (p.level == std::string(level) && !taken.count(p.num)) wanted.push_back(&p);
      // Once the chapter's statuettes are all taken, the later cuts are not played.
      if (wanted.empty()) break;
      Game g(level);
      // Both the carried list and the done steps are set before Load, so that the chapter comes up
      // with them.
      g.rt.State()["collectable"] = carried;
      std::vector<std::string> done;
      // Steps named "tutor_" or "beg_" count as done at every cut, even those listed after it.
      for (size_t i = 0; i < names.size(); ++i)
        if (i < cut || StartsWith(names[i], "tutor_") || StartsWith(names[i], "beg_")) done.push_back(names[i]);
      g.MarkDone("std", done);
      g.Load();
      const std::string when = std::string(level) + " at step " + std::to_string(cut);
      for (const Place* p : wanted) {
        const std::string name = Container(p->num);
        g.rt.Call([&] { g.C().GotoRoom(p->room); });
        g.rt.Advance(1.5, 1.0 / 60);
        g.LetSettle();
        if (game::GetCurrentRoom(g.rt) != p->room) {
          misses[p->num].insert(when + ": " + p->room + " does not open");
          continue;
        }
        g.ShowBar();
        rt::Scene& scene = g.rt.scene();
        if (!scene.Exists(name)) {
          misses[p->num].insert(when + ": gone from " + p->room);
          continue;
        }
        const rt::Rect r = scene.WorldRect(name);
        const rt::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        const std::string top = scene.HitAbove(centre, "");
        // The topmost object taking input at the centre must be the container itself; anything
        // else there would get the press instead.
        if (top != name) {
          misses[p->num].insert(when + ": lies under " + (top.empty() ? std::string("nothing taking input") : top));
          continue;
        }
        g.rt.input().MoveTo(centre);
        g.rt.input().PressHere();
        g.rt.input().ReleaseHere();
        // Looked at right after the release, with no time advanced: the record must not wait for
        // the animation.
        if (!g.Recorded(p->num)) {
          misses[p->num].insert(when + ": the press does not record it");
          continue;
        }
        g.rt.Advance(2);
        EXPECT_FALSE(scene.Exists(name)) << when << ": " << name << " is gone after its animation";
        EXPECT_FALSE(g.Locked()) << when << ": input is free after " << name;
        // Reached even if the two expectations above fail, as they do not stop the test; the
        // statuette is then not tried again.
        taken.insert(p->num);
      }
      // Copied before the reload and while this game still exists, so the next cut starts with
      // what was taken here.
      carried = g.rt.State()["collectable"];
      // Taken, a statuette stays gone at the next load.
      g.Load();
      // Covers the chapter's statuettes taken at earlier cuts too, not just those of this game.
      for (const Place& p : kPlaces)
        if (p.level == std::string(level) && taken.count(p.num)) {
          EXPECT_FALSE(g.rt.scene().Exists(Container(p.num))) << when << ": " << Container(p.num) << " is back";
        }
    }
  }
  for (const Place& p : kPlaces) {
    if (taken.count(p.num)) continue;
    std::string why;
    for (const std::string& w : misses[p.num]) why += (why.empty() ? "" : "; ") + w;
    ADD_FAILURE() << Container(p.num) << " in " << p.room << " is never taken (" << why << ")";
  }
  // The collectables room of the menu shows what the four chapters gave.
  Game menu("menu");
  menu.rt.Call([&] { menu.C().ProfileSet("tester", true); });
  // Written once the profile is set and saved before the switch, so the list is in place when the
  // menu's room is opened.
  menu.rt.State()["collectable"] = carried;
  menu.rt.profiles().SaveAll();
  menu.rt.Call([&] { menu.C().LevelSwitch("menu", std::string("game")); });
  menu.LetSettle();
  menu.rt.Call([&] { menu.C().GotoRoom("rm_collectable"); });
  menu.LetSettle();
  auto* room = menu.rt.modules().Get<game::rm_collectable>("rm_collectable");
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(game::GetCurrentRoom(menu.rt), "rm_collectable");
  int shown = 0;
  for (int n = 1; n <= kStatuettes; ++n) {
    // The room's state array counts from 0, so statuette 12 is at index 11. The state and the
    // drawn alpha must both be 1.
    const bool on =
        room->rm_collectable_state[n - 1] == 1 && menu.rt.O(game::rm_collectable::Statuette(n)).Alpha() == 1;
    EXPECT_TRUE(on) << "the collectables room shows statuette " << n;
    shown += on;
  }
  EXPECT_EQ(shown, kStatuettes);
}

}  // namespace
