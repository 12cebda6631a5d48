// The flowers hidden over the chapters' rooms and close-ups: each once in the scene data, bound to
// the pick-up, met where the player stands on the chapter's road, taken by a press at its centre
// with the interface shown, and kept through a save and a load, so that the counter and every
// flower achievement can be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "tests/game/booted_chapter.h"
#include "tests/game/common/hud_clear.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "runtime/files.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFlowers = 150;
constexpr const char* kPrefix = "spr_bonus_";
// The saves a chapter's road is cut at: enough for every close-up's gate to be met open.
constexpr size_t kCuts = 16;

// How many flowers each chapter hides.
const std::map<std::string, int> kPerChapter = {{"level1", 30}, {"level2", 40}, {"level3", 40}, {"level4", 40}};

// The flower achievements and the total each one needs to be passed.
const std::vector<std::pair<std::string, int>> kAchievements = {
    {"collect_1_flower", 0},    {"collect_5_flowers", 4},    {"collect_15_flowers", 14},
    {"collect_30_flowers", 29}, {"collect_100_flowers", 99}, {"collect_200_flowers", 149}};

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// The count of an achievement in a profile's record {count, revealed, goal}.
int Counted(const rt::Value& profile, const std::string& id) {
  const rt::Value& rec = rt::At(rt::At(profile, "achiev"), id);
  return rec.is_array() && !rec.empty() ? static_cast<int>(rt::Num(rec[0])) : 0;
}

// ------------------------------------------------------------------------------ the scene data

struct Flower {
  int num = 0;
  std::string level;  // "levelN"
  std::string file;
  std::string room;   // the room module whose scene holds it
  std::string place;  // the room or close-up it lies in
  std::string name() const { return kPrefix + std::to_string(num); }
};

struct FlowerData {
  std::vector<Flower> flowers;
  std::vector<std::string> faults;
};

int FlowerNumber(const std::string& name) {
  const std::string tail = name.substr(std::string(kPrefix).size());
  if (tail.empty() || tail.size() > 3 ||
      !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(tail);
}

void Walk(const rt::Value& list, const std::string& place, const std::string& file, const std::string& level,
          const std::string& room, FlowerData& out) {
  if (!list.is_array()) return;
  for (const rt::Value& o : list) {
    const std::string name = rt::Str(rt::At(o, "name"));
    const std::string here = StartsWith(name, "rm_") || StartsWith(name, "zz_") ? name : place;
    if (StartsWith(name, kPrefix)) {
      Flower f{FlowerNumber(name), level, file, room, place};
      if (f.num < 1 || f.num > kFlowers) out.faults.push_back(file + ": " + name + " has no number from 1 to 150");
      if (level.empty() || room.empty()) out.faults.push_back(file + ": " + name + " lies outside the chapters' rooms");
      else if (place.empty()) out.faults.push_back(file + ": " + name + " lies in no room or close-up");
      if (rt::Str(rt::At(rt::At(o, "on"), "press")) != "interface_impl.GetBonus")
        out.faults.push_back(file + ": " + name + " does not bind its press to the pick-up");
      if (rt::At(o, "input") == false) out.faults.push_back(file + ": " + name + " takes no press");
      const rt::Value& count = rt::At(rt::At(o, "data"), "count");
      if (!count.is_null() && count != 1) out.faults.push_back(file + ": " + name + " is worth " + count.dump());
      out.flowers.push_back(f);
    }
    Walk(rt::At(o, "children"), here, file, level, room, out);
  }
}

// Every flower of every scene file, with the chapter and the place it lies in.
const FlowerData& Flowers() {
  static const FlowerData data = [] {
    FlowerData d;
    const fs::path root = fs::path(TEST_DATA_DIR) / "assets";
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && e.path().filename().string().ends_with(".scene.json")) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      const fs::path rel = fs::relative(path, root);
      std::vector<std::string> parts;
      for (const auto& p : rel) parts.push_back(p.string());
      // assets/levels/levelN/rm_x/mod_x.scene.json
      const bool room_file =
          parts.size() == 4 && parts[0] == "levels" && kPerChapter.count(parts[1]) && StartsWith(parts[2], "rm_");
      rt::Value doc;
      if (rt::ReadJsonFile(path.string(), doc) != rt::DocStatus::Ok) continue;
      Walk(rt::At(doc, "objects"), "", rel.string(), room_file ? parts[1] : "", room_file ? parts[2] : "", d);
    }
    return d;
  }();
  return data;
}

TEST(Flowers, EveryChapterHidesItsShareEachFlowerOnceAndBound) {
  const FlowerData& d = Flowers();
  for (const std::string& f : d.faults) ADD_FAILURE() << f;
  std::map<int, std::vector<std::string>> seen;
  std::map<std::string, int> per_chapter;
  for (const Flower& f : d.flowers) {
    seen[f.num].push_back(f.file);
    ++per_chapter[f.level];
  }
  for (int n = 1; n <= kFlowers; ++n) {
    EXPECT_EQ(seen[n].size(), 1u) << kPrefix << n << " in " << ::testing::PrintToString(seen[n]);
  }
  for (const auto& [level, count] : kPerChapter) EXPECT_EQ(per_chapter[level], count) << level;
  EXPECT_EQ(d.flowers.size(), static_cast<size_t>(kFlowers));
}

// ------------------------------------------------------------------------------ a chapter played

// The profile's flower record, carried from one game to the next as the saves carry it.
const char* const kFlowerFields[] = {
    "bonus",      "bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current",
    "show_bonus", "achiev",      "bonus_tutors_shown"};

// A booted game with one profile, switched into a chapter on a save with some steps done.
struct Game : booted::Chapter {
  using booted::Chapter::Chapter;
  game::common_impl* Impl() { return rt.modules().Get<game::common_impl>("common_impl"); }
  void Enter(const std::vector<std::string>& done, const rt::Value& flowers) {
    if (flowers.is_object())
      for (const auto& [k, v] : flowers.items()) rt.State()[k] = v;
    MarkDone("std", done);
    Load();
  }
  rt::Value FlowerFields() {
    rt::Value out = rt::Value::object();
    for (const char* k : kFlowerFields)
      if (rt.State().contains(k)) out[k] = rt.State()[k];
    return out;
  }
  int Total() { return static_cast<int>(rt::Num(rt::At(rt.State(), "bonus_count_total"))); }
  // What the flower counter holds.
  int Held() { return static_cast<int>(rt::Num(rt::At(rt.State(), "bonus_count"))); }
  bool Taken(int num) {
    const rt::Value& flags = rt::At(rt.State(), "bonus");
    return flags.is_array() && flags.size() >= static_cast<size_t>(num) && flags[num - 1] == 1;
  }
  rt::Vec2 Centre(const std::string& name) {
    const rt::Rect r = rt.scene().WorldRect(name);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // A press and a release where the player points.
  void PressAt(rt::Vec2 p) {
    rt.input().MoveTo(p);
    rt.input().PressHere();
    rt.input().ReleaseHere();
  }
};

bool Overlap(const rt::Rect& a, const rt::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool HasHandler(rt::Scene& scene, const std::string& name) {
  for (rt::InputEvent e : {rt::InputEvent::Press, rt::InputEvent::Release, rt::InputEvent::DragStart,
                           rt::InputEvent::Drop, rt::InputEvent::Enter}) {
    const rt::BoundHandler* h = scene.GetHandler(name, e);
    if (h && *h) return true;
  }
  return false;
}

// Everything of `place` (its close-ups apart) that takes input now or later: a gate, a take, a use
// place. The place's own backdrop and a catcher as large as the place are no such thing. A flower
// drawn above one of them and overlapping it would take its presses and its drops.
std::vector<std::string> InputOf(rt::Scene& scene, const std::string& place) {
  std::vector<std::string> out;
  const rt::Rect whole = StartsWith(place, "zz_") ? scene.WorldRect(place) : rt::Rect{0, 0, 1024, 768};
  for (const rt::Object* o : scene.DrawOrder()) {
    if (!scene.IsDescendant(o->name, place) || StartsWith(o->name, kPrefix)) continue;
    bool in_closeup = false;
    for (std::string p = o->parent; !p.empty() && p != place; p = scene.Find(p)->parent)
      in_closeup = in_closeup || StartsWith(p, "zz_");
    // A use place may take only drops, which the dragged item handles.
    const bool zone = StartsWith(o->name, "obj_") &&
                      (o->name.find("_use_") != std::string::npos || o->name.find("_clk_") != std::string::npos);
    const bool gate = o->name.size() > 4 && o->name[0] == 'g' && o->name.find('_') == 3;
    if (in_closeup || !(HasHandler(scene, o->name) || zone || gate)) continue;
    const rt::Rect r = scene.WorldRect(o->name);
    if (r.Empty() || (r.w >= whole.w * 0.95 && r.h >= whole.h * 0.95)) continue;
    out.push_back(o->name);
  }
  return out;
}

// What one flower met when it was looked for.
struct Meeting {
  bool taken = false;
  std::set<std::string> misses;  // why the looks did not take it
};

class FlowerRoad {
 public:
  explicit FlowerRoad(std::vector<std::string>& faults) : faults_(faults) {
    for (const Flower& f : Flowers().flowers) flowers_[f.num] = f;
  }

  // Plays every chapter on saves cut at several steps of its road, carrying the flowers taken from
  // one game to the next.
  void Play() {
    for (const auto& [level, count] : kPerChapter) {
      std::vector<std::string> names;
      {
        Game g(level);
        g.Enter({}, carried_);
        names = g.C().Game_().progress_names;
        rooms_ = g.C().Game_().room_names;
      }
      ASSERT_GT(names.size(), 3u) << level;
      // Short of the last steps, which hand over to the next chapter.
      std::vector<size_t> cuts;
      for (size_t k = 0; k < kCuts; ++k) cuts.push_back((names.size() - 3) * k / (kCuts - 1));
      for (size_t cut : cuts) {
        Game g(level);
        std::vector<std::string> done;
        for (size_t k = 0; k < names.size(); ++k)
          if (k < cut || StartsWith(names[k], "tutor_") || StartsWith(names[k], "beg_")) done.push_back(names[k]);
        g.Enter(done, carried_);
        const std::string when = level + " at step " + std::to_string(cut);
        CheckGone(g, when + ", loaded");
        for (const std::string& room : rooms_)
          if (StartsWith(room, "rm_")) Visit(g, room, when);
        // Saved by the room changes on the way, and loaded again.
        const int total = g.Total();
        g.Load();
        EXPECT_EQ(g.Total(), total) << when << ": the flowers taken are kept";
        CheckGone(g, when + ", loaded again");
        carried_ = g.FlowerFields();
      }
    }
  }

  std::map<int, Meeting>& Met() { return met_; }
  // What lay over a heads-up button, with the first flower that showed it.
  const std::map<std::string, std::string>& Hud() const { return hud_; }
  const rt::Value& Carried() const { return carried_; }

 private:
  // A flower taken never comes back, and its record stays.
  void CheckGone(Game& g, const std::string& when) {
    for (const auto& [num, m] : met_) {
      if (!m.taken || flowers_[num].level != g.level) continue;
      EXPECT_TRUE(g.Taken(num)) << when << ": " << kPrefix << num << " is recorded";
      EXPECT_FALSE(g.rt.scene().Exists(kPrefix + std::to_string(num))) << when << ": " << kPrefix << num << " is back";
    }
  }

  std::string GateOf(Game& g, const std::string& room, const std::string& zz) {
    rt::Scene& scene = g.rt.scene();
    for (const rt::Object* o : scene.DrawOrder()) {
      if (!StartsWith(o->name, "gzz_") || !scene.IsDescendant(o->name, room)) continue;
      const std::string data_zz = rt::Str(rt::At(o->data, "zz"));
      const std::string named = "zz_" + o->name.substr(o->name.rfind('_') + 1);
      if (data_zz == zz || (data_zz.empty() && named == zz)) {
        if (!scene.TakesInput(o->name) || scene.HitAbove(g.Centre(o->name), "") != o->name) continue;
        return o->name;
      }
    }
    return "";
  }

  void Visit(Game& g, const std::string& room, const std::string& when) {
    std::set<std::string> places;
    for (const auto& [num, f] : flowers_)
      if (f.level == g.level && f.room == room && !met_[num].taken) places.insert(f.place);
    if (places.empty()) return;
    g.rt.Call([&] { g.C().GotoRoom(room); });
    g.rt.Advance(1.5, 1.0 / 60);
    g.LetSettle();
    if (game::GetCurrentRoom(g.rt) != room) return;
    g.ShowBar();
    if (places.count(room)) Look(g, room, when);
    for (const std::string& zz : places) {
      if (zz == room) continue;
      const std::string gate = GateOf(g, room, zz);
      if (gate.empty()) {
        Missed(room, zz, when + ": no gate into " + zz + " takes a press");
        continue;
      }
      g.PressAt(g.Centre(gate));
      g.LetSettle();
      if (g.C().GetCurrentSubRoom() != zz) {
        Missed(room, zz, when + ": " + gate + " does not open " + zz);
        if (!g.C().GetCurrentSubRoom().empty()) g.rt.Call([&] { g.C().CloseSubRoom(); });
        g.LetSettle();
        continue;
      }
      g.ShowBar();
      Look(g, zz, when);
      g.rt.Call([&] { g.C().CloseSubRoom(); });
      g.LetSettle();
    }
  }

  void Missed(const std::string& room, const std::string& place, const std::string& why) {
    for (auto& [num, f] : flowers_)
      if (f.room == room && f.place == place && !met_[num].taken) met_[num].misses.insert(why);
  }

  // Every flower of `place` not taken yet: pressed at its centre, where nothing else lies.
  void Look(Game& g, const std::string& place, const std::string& when) {
    rt::Scene& scene = g.rt.scene();
    const std::vector<std::string> inputs = InputOf(scene, place);
    std::map<std::string, size_t> order;
    for (const rt::Object* o : scene.DrawOrder()) order.emplace(o->name, order.size());
    for (auto& [num, f] : flowers_) {
      Meeting& m = met_[num];
      if (f.level != g.level || f.place != place || m.taken) continue;
      const std::string name = f.name();
      if (!scene.Exists(name)) {
        m.misses.insert(when + ": gone from " + place);
        continue;
      }
      const rt::BoundHandler* h = scene.GetHandler(name, rt::InputEvent::Press);
      if (!h || !*h) {
        m.misses.insert(when + ": its press is not bound");
        continue;
      }
      const rt::Rect r = scene.WorldRect(name);
      if (r.x < 0 || r.y < 0 || r.x + r.w > 1024 || r.y + r.h > 768) {
        m.misses.insert(when + ": off the field");
        continue;
      }
      for (const std::string& other : inputs)
        if (order[name] > order[other] && Overlap(r, scene.WorldRect(other)))
          covers_.insert(f.file + ": " + name + " covers " + other + " of " + place);
      const std::string top = scene.HitAbove(g.Centre(name), "");
      if (top != name) {
        m.misses.insert(when + ": lies under " + (top.empty() ? std::string("nothing that takes input") : top));
        continue;
      }
      const int before = g.Total(), held = g.Held();
      g.PressAt(g.Centre(name));
      // While the counter slides in, rolls and stays, it and the flowers' toasts leave every
      // heads-up button clear, at every screen.
      for (int k = 0; k < 6; ++k) {
        g.rt.Advance(0.5);
        for (const std::string& fault : hud_clear::Faults(g.rt)) hud_.emplace(fault, when + ", " + name + " taken");
      }
      if (!g.Taken(num) || g.Total() != before + 1 || g.Held() != held + 1) {
        m.misses.insert(when + ": the press does not take it onto the counter");
        continue;
      }
      m.taken = true;
      for (const auto& [id, above] : kAchievements) {
        EXPECT_EQ(Counted(g.rt.State(), id), g.Total() > above ? 1 : 0) << id << " at " << g.Total() << " flowers";
      }
    }
    for (const std::string& c : covers_) faults_.push_back(c);
    covers_.clear();
  }

  std::vector<std::string>& faults_;
  std::map<int, Flower> flowers_;
  std::map<int, Meeting> met_;
  std::set<std::string> covers_;
  std::map<std::string, std::string> hud_;
  std::vector<std::string> rooms_;
  rt::Value carried_ = rt::Value::object();
};

// Every flower is met on its chapter's road and taken by a press at its centre; taken, it stays
// taken through a save and a load, and the flowers of all four chapters together reach the last
// flower achievement. While the counter is out for a flower, no heads-up button lies under it or
// under the toasts the flowers raise.
TEST(Flowers, EveryFlowerIsTakenOnTheRoadAndKept) {
  std::vector<std::string> faults;
  FlowerRoad road(faults);
  road.Play();
  for (const Flower& f : Flowers().flowers) {
    const Meeting& m = road.Met()[f.num];
    if (m.taken) continue;
    std::string why;
    for (const std::string& w : m.misses) why += (why.empty() ? "" : "; ") + w;
    faults.push_back(f.file + ": " + f.name() + " in " + f.place + " never taken (" + why + ")");
  }
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  for (const std::string& f : faults) ADD_FAILURE() << f;
  for (const auto& [fault, when] : road.Hud()) ADD_FAILURE() << fault << " (first " << when << ")";
  const rt::Value& carried = road.Carried();
  EXPECT_EQ(rt::At(carried, "bonus_count_total"), kFlowers);
  EXPECT_EQ(rt::At(carried, "bonus_count"), kFlowers);
  for (const auto& [id, above] : kAchievements) EXPECT_EQ(Counted(carried, id), 1) << id;
}

}  // namespace

namespace {

// The first flower a profile takes brings the flower tip of the chapter it is taken in.
struct TipCase {
  const char* level;
  const char* tip;
};

class FlowerTipTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(FlowerTipTest, TheFirstFlowerOfAProfileShowsTheChaptersTip) {
  Game g(GetParam().level);
  std::vector<std::string> done;
  {
    Game first(GetParam().level);
    first.Enter({}, rt::Value::object());
    for (const std::string& e : first.C().Game_().progress_names)
      if ((StartsWith(e, "tutor_") && e != GetParam().tip) || StartsWith(e, "beg_")) done.push_back(e);
  }
  g.Enter(done, rt::Value::object());
  std::string taken;
  for (const std::string& room : g.C().Game_().room_names) {
    if (!StartsWith(room, "rm_")) continue;
    g.rt.Call([&] { g.C().GotoRoom(room); });
    g.rt.Advance(1.5, 1.0 / 60);
    g.LetSettle();
    if (game::GetCurrentRoom(g.rt) != room) continue;
    g.ShowBar();
    for (const Flower& f : Flowers().flowers) {
      if (f.level != g.level || f.place != room || !g.rt.scene().Exists(f.name())) continue;
      if (g.rt.scene().HitAbove(g.Centre(f.name()), "") != f.name()) continue;
      g.PressAt(g.Centre(f.name()));
      g.rt.Advance(1);
      taken = f.name();
      break;
    }
    if (!taken.empty()) break;
  }
  ASSERT_FALSE(taken.empty()) << "a flower of " << g.level << " is taken at its start";
  ASSERT_NE(g.Impl(), nullptr);
  EXPECT_EQ(g.Impl()->tutorial.current, GetParam().tip) << taken;
  EXPECT_EQ(rt::At(rt::At(g.rt.State(), "bonus_tutors_shown"), "bonus"), 1);
  EXPECT_EQ(Counted(g.rt.State(), "collect_1_flower"), 1);
  EXPECT_EQ(g.Total(), 1);
}

INSTANTIATE_TEST_SUITE_P(Chapters, FlowerTipTest,
                         ::testing::Values(TipCase{"level1", "tutor_14"}, TipCase{"level2", "tutor_21"},
                                           TipCase{"level3", "tutor_24"}, TipCase{"level4", "tutor_27"}),
                         [](const auto& c) { return std::string(c.param.level); });

}  // namespace
