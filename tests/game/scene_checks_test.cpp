// Checks over the scene data of every level: what a player meets in any chapter, so a chapter
// added later inherits them. The scene files are found on disk (every "*.scene.json" under
// assets/levels), the chapters from the folders "levelN" beside them whose level module is
// registered, and their places from their folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "tests/game/booted_chapter.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "runtime/crop.h"
#include "runtime/files.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

fs::path Levels() { return fs::path(TEST_DATA_DIR) / "assets" / "levels"; }

std::vector<fs::path> SceneFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(Levels())) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.size() > 11 && name.ends_with(".scene.json")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The chapters: "level" and a number.
std::vector<std::string> Chapters() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(Levels())) {
    const std::string name = e.path().filename().string();
    if (e.is_directory() && name.size() > 5 && name.starts_with("level") &&
        std::all_of(name.begin() + 5, name.end(), [](unsigned char c) { return std::isdigit(c); }))
      out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// ------------------------------------------------------------------------------ the files

// Every object of a scene file with the name of its file, in the file's order.
struct FileObject {
  std::string file;
  const rt::Value* object;
  std::string Name() const { return rt::Str(rt::At(*object, "name")); }
  std::string Handler(const char* event) const { return rt::Str(rt::At(rt::At(*object, "on"), event)); }
};

void Collect(const std::string& file, const rt::Value& list, std::vector<FileObject>& out) {
  if (!list.is_array()) return;
  for (const rt::Value& o : list) {
    out.push_back({file, &o});
    Collect(file, rt::At(o, "children"), out);
  }
}

class SceneFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = SceneFiles();
    docs_.resize(files_.size());
    for (size_t k = 0; k < files_.size(); ++k) {
      ASSERT_EQ(rt::ReadJsonFile(files_[k].string(), docs_[k]), rt::DocStatus::Ok) << files_[k];
      Collect(fs::relative(files_[k], TEST_DATA_DIR).string(), rt::At(docs_[k], "objects"), objects_);
    }
  }
  std::vector<fs::path> files_;
  std::vector<rt::Value> docs_;
  std::vector<FileObject> objects_;
};

// The handler's own name in lower case, without the module that scene data may put before it.
std::string HandlerName(std::string s) {
  const size_t dot = s.rfind('.');
  if (dot != std::string::npos) s = s.substr(dot + 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A flower is collected by its press.
TEST_F(SceneFilesTest, EveryFlowerBindsItsPress) {
  int flowers = 0;
  for (const FileObject& o : objects_) {
    if (!StartsWith(o.Name(), "spr_bonus_")) continue;
    ++flowers;
    EXPECT_FALSE(o.Handler("press").empty()) << o.file << ": " << o.Name();
    EXPECT_NE(rt::At(*o.object, "input"), false) << o.file << ": " << o.Name() << " takes no press";
  }
  EXPECT_GT(flowers, 0);
}

// The won item of a hidden-object scene waits hidden until the completion dialog shows it: drawn
// in the scene before the win, it would lie over what the player is looking for.
TEST_F(SceneFilesTest, EveryWonPictureWaitsHiddenForItsDialog) {
  std::map<std::string, std::string> won;  // file -> its scene's won picture
  for (size_t k = 0; k < files_.size(); ++k)
    if (const std::string module = rt::Str(rt::At(docs_[k], "module")); StartsWith(module, "ho_"))
      won[fs::relative(files_[k], TEST_DATA_DIR).string()] = "spr_" + module.substr(3) + "_win";
  int pictures = 0;
  for (const FileObject& o : objects_) {
    const auto it = won.find(o.file);
    if (it == won.end() || o.Name() != it->second) continue;
    ++pictures;
    EXPECT_TRUE(rt::At(*o.object, "visible") == false || rt::At(*o.object, "alpha") == 0)
        << o.file << ": " << o.Name() << " is drawn in the scene";
  }
  EXPECT_GT(pictures, 0);
}

// A note (an object named "..._note" with handlers, or one whose handler closes a note) is
// closed by its release: a close on the press would leave the release of the same click to
// whatever lies under it, and a note without one stays open over its place.
TEST_F(SceneFilesTest, EveryNoteHasItsCloseHandler) {
  int notes = 0;
  for (const FileObject& o : objects_) {
    const std::string name = o.Name();
    bool closes = false, handlers = false;
    for (const char* e : {"press", "release"}) {
      const std::string h = HandlerName(o.Handler(e));
      handlers = handlers || !h.empty();
      closes = closes || ((StartsWith(h, "close") || StartsWith(h, "hide")) && h.find("note") != std::string::npos);
    }
    const bool note = (name.size() > 5 && name.ends_with("_note") && handlers) || closes;
    if (!note) continue;
    ++notes;
    EXPECT_FALSE(o.Handler("release").empty()) << o.file << ": " << name << " has no release";
    const std::string press = HandlerName(o.Handler("press"));
    EXPECT_TRUE(press.find("note") == std::string::npos) << o.file << ": " << name << " handles its note on the press";
  }
  EXPECT_GT(notes, 0);
}

// ------------------------------------------------------------------------------ names in the code

// The prefixes of scene objects that the code names by literal.
constexpr const char* kObjectPrefixes[] = {"anm_", "vid_", "obj_", "spr_", "gfx_", "fx_",  "tmr_", "grm_", "gzz_",
                                           "gho_", "gmg_", "zz_",  "inv_", "itm_", "txt_", "grd_", "pnt_", "edt_"};

// Literals with an object's prefix that name no object (record keys, audio channels, the game
// mode's switches), and objects the code acts on only when a scene holds them: the interface's
// lock that the back key turns off, notes that a scene may offer and the code only closes.
const std::set<std::string> kNotObjects = {
    "obj_name", "vid_mus", "fx_ho", "obj_int_lock", "spr_complex_brokenglasses_note", "spr_portalrenovation_note"};

struct Literal {
  std::string text;
  std::string file;
  int line = 0;
  bool joined = false;   // concatenated with more text: a prefix or a part of a name
  std::string constant;  // the constant it initialises, if any
  std::string call;      // the function whose call holds it
};

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every string literal of a source, comments left out, with what stands around it.
void Literals(const std::string& src, const std::string& file, std::vector<Literal>& out) {
  int line = 1;
  for (size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '\n') ++line;
    if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      ++line;
      continue;
    }
    if (c == '\'' && i + 2 < src.size()) {
      i += src[i + 1] == '\\' ? 3 : 2;
      continue;
    }
    if (c != '"') continue;
    const size_t start = i;
    std::string text;
    for (++i; i < src.size() && src[i] != '"'; ++i) {
      if (src[i] == '\\' && i + 1 < src.size()) ++i;
      text += src[i];
    }
    Literal l;
    l.text = text;
    l.file = file;
    l.line = line;
    size_t a = i + 1;
    while (a < src.size() && (src[a] == ' ' || src[a] == ')')) ++a;
    size_t b = start;
    while (b > 0 && (src[b - 1] == ' ' || src[b - 1] == '(')) --b;
    const std::string before = src.substr(b >= 12 ? b - 12 : 0, b >= 12 ? 12 : b);
    l.joined = (a < src.size() && src[a] == '+') || (b > 0 && src[b - 1] == '+') ||
               (before.size() >= 11 && before.ends_with("std::string") && a < src.size() && src[a] == '+');
    // `kName = "..."`, `kName[] = "..."`
    size_t e = start;
    while (e > 0 && src[e - 1] == ' ') --e;
    if (e > 0 && src[e - 1] == '=') {
      size_t n = e - 1;
      while (n > 0 && src[n - 1] == ' ') --n;
      if (n >= 2 && src[n - 1] == ']' && src[n - 2] == '[') n -= 2;
      size_t m = n;
      while (m > 0 && IdentChar(src[m - 1])) --m;
      l.constant = src.substr(m, n - m);
    }
    // A member of a constant array: `kNames[] = {"...", "..."}`.
    for (size_t k = start; l.constant.empty() && k > 0 && start - k < 2000; --k) {
      const char d = src[k - 1];
      if (d == ';' || d == '}' || d == '(' || d == ')') break;
      if (d != '{') continue;
      size_t n = k - 1;
      while (n > 0 && src[n - 1] == ' ') --n;
      if (n == 0 || src[n - 1] != '=') break;
      --n;
      while (n > 0 && src[n - 1] == ' ') --n;
      if (n >= 2 && src[n - 1] == ']' && src[n - 2] == '[') n -= 2;
      size_t m = n;
      while (m > 0 && IdentChar(src[m - 1])) --m;
      l.constant = src.substr(m, n - m);
    }
    // The innermost open call: the name before the nearest unclosed '('.
    int depth = 0;
    for (size_t k = start; k > 0 && start - k < 400; --k) {
      const char d = src[k - 1];
      if (d == ';' || d == '{' || d == '}') break;
      if (d == ')') ++depth;
      if (d == '(' && depth-- == 0) {
        size_t m = k - 1;
        while (m > 0 && IdentChar(src[m - 1])) --m;
        l.call = src.substr(m, k - 1 - m);
        break;
      }
    }
    out.push_back(l);
  }
}

// The string literals of the game's sources; `all` gets the sources' whole text.
std::vector<Literal> SourceLiterals(std::string* all) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(TEST_DATA_DIR) / "game")) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Literal> lits;
  for (const fs::path& f : files) {
    const std::string src = ReadText(f);
    if (all) *all += src + "\n";
    Literals(src, fs::relative(f, TEST_DATA_DIR).string(), lits);
  }
  return lits;
}

// The calls that mark or ask a progress record by its name.
const std::set<std::string> kRecordCalls = {"Done", "SetEventDone", "IsEventDone", "SetEventStart", "IsEventStart"};

// The identifiers that are concatenated with more text somewhere in the sources.
std::set<std::string> JoinedIdentifiers(const std::string& all) {
  std::set<std::string> out;
  for (size_t p = 0; p < all.size();) {
    if (!IdentChar(all[p]) || (p > 0 && IdentChar(all[p - 1]))) {
      ++p;
      continue;
    }
    size_t q = p;
    while (q < all.size() && IdentChar(all[q])) ++q;
    size_t a = q;
    while (a < all.size() && (all[a] == ' ' || all[a] == ')')) ++a;
    size_t b = p;
    while (b > 0 && (all[b - 1] == ' ' || all[b - 1] == '(')) --b;
    if ((a < all.size() && all[a] == '+' && (a + 1 >= all.size() || all[a + 1] != '+')) ||
        (b > 0 && all[b - 1] == '+' && (b < 2 || all[b - 2] != '+')))
      out.insert(all.substr(p, q - p));
    p = q;
  }
  return out;
}

std::set<std::string> DeclaredObjects(const std::vector<FileObject>& objects) {
  std::set<std::string> out;
  for (const FileObject& o : objects) out.insert(o.Name());
  return out;
}

void CollectAll(const fs::path& root, std::vector<FileObject>& out, std::vector<rt::Value>& keep) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().filename().string().ends_with(".scene.json")) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  keep.resize(files.size());
  for (size_t k = 0; k < files.size(); ++k) {
    ASSERT_EQ(rt::ReadJsonFile(files[k].string(), keep[k]), rt::DocStatus::Ok) << files[k];
    Collect(files[k].string(), rt::At(keep[k], "objects"), out);
  }
}

// Every object, animation and video that the code names by a whole literal lies in some scene file
// (or is made by the code itself): a step that finds its object missing is passed over, so a
// name nothing declares is a step that never shows.
TEST(SceneNames, EveryObjectTheCodeNamesIsDeclared) {
  std::vector<FileObject> objects;
  std::vector<rt::Value> docs;
  CollectAll(fs::path(TEST_DATA_DIR) / "assets", objects, docs);
  const std::set<std::string> declared = DeclaredObjects(objects);
  std::set<std::string> ids;
  for (const char* table : {"strings.json", "strings_ce.json", "strings_dialogs.json"}) {
    rt::Value doc;
    if (rt::ReadJsonFile((fs::path(TEST_DATA_DIR) / "assets" / table).string(), doc) != rt::DocStatus::Ok) continue;
    for (const auto& [k, v] : doc.items()) ids.insert(k);
  }
  std::string all;
  const std::vector<Literal> lits = SourceLiterals(&all);
  // What the code makes, binds or times by name.
  std::map<std::string, std::set<std::string>> constants;
  for (const Literal& l : lits)
    if (!l.constant.empty()) constants[l.constant].insert(l.text);
  // Literals and constants given to these calls: made by the code, or texts named after a place.
  auto given_to = [&](std::initializer_list<const char*> calls) {
    std::set<std::string> out;
    for (const Literal& l : lits)
      for (const char* c : calls)
        if (l.call == c) out.insert(l.text);
    for (const char* call : calls)
      for (size_t p = all.find(std::string(call) + "("); p != std::string::npos;
           p = all.find(std::string(call) + "(", p + 1)) {
        if (p > 0 && IdentChar(all[p - 1])) continue;
        int depth = 0;
        for (size_t m = p + std::string(call).size(); m < all.size(); ++m) {
          if (all[m] == '(') ++depth;
          if (all[m] == ')' && --depth == 0) break;
          if (all[m] == 'k' && !IdentChar(all[m - 1])) {
            size_t n = m;
            while (n < all.size() && IdentChar(all[n])) ++n;
            for (const std::string& v : constants[all.substr(m, n - m)]) out.insert(v);
          }
        }
      }
    return out;
  };
  const std::set<std::string> made = given_to({"Create", "After", "FromTemplate", "Add"});
  std::set<std::string> texts;
  for (const std::string& t : given_to({"Touch", "Remark", "ShowBbt"}))
    if (t.rfind("obj_", 0) == 0) texts.insert(t);
  const std::set<std::string> joined = JoinedIdentifiers(all);
  int checked = 0;
  std::map<std::string, std::string> missing;
  for (const Literal& l : lits) {
    const bool object_like = std::any_of(std::begin(kObjectPrefixes), std::end(kObjectPrefixes), [&](const char* p) {
      return l.text.rfind(p, 0) == 0 && l.text.size() > std::string(p).size();
    });
    if (!object_like || l.text.back() == '_' || l.joined) continue;
    if (!std::all_of(l.text.begin(), l.text.end(), [](char c) { return IdentChar(c) && !std::isupper(c); })) continue;
    if (!l.constant.empty() && joined.count(l.constant)) continue;
    // A text named after the place it is shown for.
    if (ids.count(l.text) || texts.count(l.text)) continue;
    if (made.count(l.text) || kNotObjects.count(l.text)) continue;
    ++checked;
    if (!declared.count(l.text)) missing.emplace(l.text, l.file + ":" + std::to_string(l.line));
  }
  for (const auto& [name, where] : missing) ADD_FAILURE() << where << ": " << name << " lies in no scene file";
  EXPECT_GT(checked, 1000) << "the code's names were read";
}

// Every hint record of a chapter, and every element its code marks or asks by name, is a progress
// record of the chapter: a record that is not there is never done, so its hint, its replay and
// whatever waits for it never come.
TEST(SceneNames, EveryRecordAChapterAsksForIsListed) {
  const std::vector<Literal> lits = SourceLiterals(nullptr);
  int chapters = 0;
  for (const std::string& level : Chapters()) {
    booted::Chapter ch(level);
    if (!ch.rt.modules().Known("assets/levels/" + level + "/mod_" + level)) continue;
    ch.Load();
    ++chapters;
    const auto& names = ch.C().Game_().progress_names;
    const std::set<std::string> listed(names.begin(), names.end());
    for (const auto& [element, rec] : ch.C().Game_().hint)
      EXPECT_TRUE(listed.count(element)) << level << ": the hint record " << element << " has no progress record";
    const std::string folder = "game/levels/" + level + "/";
    for (const Literal& l : lits)
      if (l.file.rfind(folder, 0) == 0 && kRecordCalls.count(l.call) && !l.joined &&
          l.text.find('_') != std::string::npos && !listed.count(l.text))
        ADD_FAILURE() << l.file << ":" << l.line << ": " << l.call << " asks for " << l.text
                      << ", which has no progress record in " << level;
  }
  EXPECT_GT(chapters, 0);
}

// ------------------------------------------------------------------------------ a chapter played

using booted::Opts;

struct Chapter : booted::Chapter {
  using booted::Chapter::Chapter;
  void Enter(const std::string& type, const std::vector<std::string>& done) {
    MarkDone(type, done);
    Load();
  }
};

// The custom mode with the sparkles off and the hidden-object glow on, applied at a chapter's
// start: the effect update finds a room's gates in its gate group "obj_<room>_gates" only, and a
// close-up's effects through its gate there, so every gate of every room shows the mode's picture
// and so does every effect of the close-up its gate opens.
TEST(SceneChecks, TheGameModeReachesEveryGateOfEveryRoom) {
  const std::string kNoSparkle = "assets/levels/common/fx/empty", kHoGlow = "assets/levels/common/fx/ho_effect";
  int chapters = 0;
  for (const std::string& level : Chapters()) {
    Chapter ch(level);
    if (!ch.rt.modules().Known("assets/levels/" + level + "/mod_" + level)) continue;
    ch.Load();
    ++chapters;
    auto* impl = ch.rt.modules().Get<game::common_impl>("common_impl");
    ASSERT_NE(impl, nullptr);
    rt::Value& state = ch.rt.State();
    state["gamemode"] = 3;
    state["custom_gamemode"]["fx"] = 0;
    state["custom_gamemode"]["fx_ho"] = 1;
    ch.rt.Call([&] { impl->DialogCustomUpdate(); });
    const rt::Scene& scene = ch.rt.scene();
    const std::vector<std::string> names = scene.Names();
    auto where = [&](const std::string& name) {
      return level + ": " + name + " (under " + scene.Find(name)->parent + ")";
    };
    int gates = 0;
    for (const std::string& room : ch.C().Game_().room_names) {
      const std::string n = room.substr(room.find('_') + 1);
      for (const std::string kind : {"gho", "gzz", "gmg"}) {
        const std::string head = kind + "_" + n + "_";
        for (const std::string& gate : names) {
          if (!StartsWith(gate, head.c_str()) || gate.ends_with("_focus")) continue;
          ++gates;
          EXPECT_EQ(scene.Find(gate)->picture, kind == "gho" ? kHoGlow : kNoSparkle) << where(gate);
          if (kind != "gzz") continue;
          const std::string zz = "zz_" + gate.substr(head.size());
          EXPECT_TRUE(scene.Exists(zz)) << where(gate) << " opens no " << zz;
          for (const std::string& fx : names) {
            if (!StartsWith(fx, "gfx_") && !StartsWith(fx, "gzz_") && !StartsWith(fx, "gmg_")) continue;
            if (!scene.IsDescendant(fx, zz)) continue;
            EXPECT_EQ(scene.Find(fx)->picture, kNoSparkle) << where(fx) << " in " << zz << " of " << gate;
          }
        }
      }
    }
    EXPECT_GT(gates, 10) << level;
  }
  EXPECT_GT(chapters, 0);
}

// An object the player can click: it takes input now, has a handler and an area.
bool Clickable(rt::Scene& scene, const rt::Object& o) {
  if (!scene.TakesInput(o.name) || scene.WorldRect(o.name).Empty()) return false;
  for (rt::InputEvent e : {rt::InputEvent::Press, rt::InputEvent::Release, rt::InputEvent::DragStart}) {
    const rt::BoundHandler* h = scene.GetHandler(o.name, e);
    if (h && *h) return true;
  }
  return false;
}

// Every clickable object under `place` (close-ups apart unless `place` is one) that a click at
// its centre does not reach, with what it reaches instead. A catcher of the place's own that
// covers the whole field (a first visit's "click anywhere") stands over everything on purpose.
std::vector<std::string> Covered(rt::Scene& scene, const std::string& place, const std::string& how, int& checked) {
  std::vector<std::string> out;
  for (const rt::Object* o : scene.DrawOrder()) {
    if (o->name != place && !scene.IsDescendant(o->name, place)) continue;
    bool in_closeup = false;
    for (std::string p = o->name; !p.empty() && p != place; p = scene.Find(p)->parent)
      in_closeup = in_closeup || StartsWith(p, "zz_");
    if (in_closeup || !Clickable(scene, *o)) continue;
    ++checked;
    const rt::Rect r = scene.WorldRect(o->name);
    const rt::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // The far end of a scrolling close-up is out of its window until the close-up scrolls.
    if (const std::optional<rt::Rect> crop = rt::CropRect(scene, o->name); crop && !crop->Contains(centre)) continue;
    const std::string top = scene.HitAbove(centre, "");
    if (top == o->name || scene.IsDescendant(top, o->name)) continue;
    const rt::Rect t = scene.WorldRect(top);
    if (scene.IsDescendant(top, place) && t.w >= 1024 && t.h >= 768) continue;
    out.push_back(place + " (" + how + "): " + o->name + " lies under " + top);
  }
  return out;
}

// The bar forced open, or left to hide itself and given the time to slide away.
void SetBar(Chapter& ch, bool open) {
  auto* bar = ch.rt.modules().Get<game::int_inventory>("int_inventory");
  if (!bar) return;
  ch.rt.Call([&] {
    if (open) {
      bar->SetAutohide(false, true);
    } else {
      bar->SetAutohide(true, false);
      bar->Hide(false);
    }
  });
  ch.rt.Advance(3);
}

// Lets passing texts and fades end: a black-bar text stays a few seconds.
void LetSettle(Chapter& ch) {
  ch.rt.Settle(10);
  ch.CloseWindows();
  if (auto* bbt = ch.rt.modules().Get<game::int_blackbartext>(game::int_blackbartext::kRoot))
    ch.rt.Call([&] { bbt->Hide(); });
  ch.rt.Settle(2);
}

std::vector<std::string> CloseUps(rt::Scene& scene, const std::string& place) {
  std::vector<std::string> out;
  for (const rt::Object* o : scene.DrawOrder())
    if (StartsWith(o->name, "zz_") && scene.IsDescendant(o->name, place)) out.push_back(o->name);
  return out;
}

// The rooms, hidden-object scenes and mini-games of a level: its folders that hold their scene.
std::vector<std::string> Places(const std::string& level) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(Levels() / level)) {
    const std::string name = e.path().filename().string();
    if (!e.is_directory() || name.size() < 4 || name[2] != '_') continue;
    if (!StartsWith(name, "rm_") && !StartsWith(name, "ho_") && !StartsWith(name, "mg_")) continue;
    if (fs::exists(e.path() / ("mod_" + name.substr(3) + ".scene.json"))) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Visits every place of the level and each close-up in it, with the bar open and hidden, and
// lists every clickable object that a click at its centre does not reach.
// Returns how many objects it checked.
int CheckPlaces(Chapter& ch, const std::string& type, const std::string& when, std::set<std::string>& faults) {
  int checked = 0;
  rt::Value& rec = ch.rt.State()["progress"][type];
  for (const std::string& room : Places(ch.level)) {
    // A hidden-object scene or mini-game takes input while it is unsolved.
    const bool game = StartsWith(room, "ho_") || StartsWith(room, "mg_");
    if (game && rt::Num(rt::At(rt::At(rec, "win_" + room.substr(3)), "done")) == 1) continue;
    auto arrive = [&] {
      ch.rt.Call([&] { ch.C().GotoRoom(room); });
      ch.rt.Advance(1.5, 1.0 / 60);
      return game::GetCurrentRoom(ch.rt) == room;
    };
    // A room that hands over at once (the download screen with its files in place) is never met.
    if (!arrive()) continue;
    LetSettle(ch);
    // A room that moves on by itself (logos, a download screen) is met as it arrives.
    if (game::GetCurrentRoom(ch.rt) != room && !arrive()) continue;
    const std::vector<std::string> closeups = CloseUps(ch.rt.scene(), room);
    // A hidden-object scene shows its own panel instead of the bar.
    const bool bar = !StartsWith(room, "ho_") && ch.rt.modules().Get<game::int_inventory>("int_inventory");
    for (bool open : {true, false}) {
      if (!bar && !open) break;
      const std::string how = when + (bar ? (open ? ", bar open" : ", bar hidden") : "");
      if (bar) SetBar(ch, open);
      for (const std::string& f : Covered(ch.rt.scene(), room, how, checked)) faults.insert(f);
      for (const std::string& zz : closeups) {
        ch.rt.Call([&] { ch.C().GotoSubRoom(zz); });
        LetSettle(ch);
        if (bar) SetBar(ch, open);
        if (ch.C().GetCurrentSubRoom() != zz) {
          faults.insert(ch.level + " " + how + ": " + zz + " does not open");
          continue;
        }
        for (const std::string& f : Covered(ch.rt.scene(), zz, how, checked)) faults.insert(f);
        ch.rt.Call([&] { ch.C().CloseSubRoom(); });
        LetSettle(ch);
      }
    }
  }
  return checked;
}

// Every object that takes input, where and when it does, takes a click at its centre with the
// interface shown: nothing of the interface (bar, heads-up buttons) and nothing else of its
// place lies over it. Each chapter is played at its start, halfway and near its end (short of
// the last steps, which hand over to the next chapter), its tutorials seen.
TEST(SceneChecks, EveryObjectThatTakesInputTakesAClickAtItsCentre) {
  std::set<std::string> faults;
  {
    Chapter menu("menu");
    menu.rt.Call([&] { menu.C().ProfileSet("tester", true); });
    menu.rt.Call([&] { menu.C().LevelSwitch("menu", std::string("game")); });
    LetSettle(menu);
    EXPECT_GT(CheckPlaces(menu, "std", "menu", faults), 10) << "the menu's rooms take input";
  }
  const std::vector<std::string> chapters = Chapters();
  ASSERT_FALSE(chapters.empty());
  int played = 0;
  for (const std::string& level : chapters) {
    std::vector<std::string> names;
    std::string type;
    bool all_rooms = true;
    {
      Chapter ch(level);
      // A chapter whose level module is not written yet has only its scene files checked.
      if (!ch.rt.modules().Known("assets/levels/" + level + "/mod_" + level)) continue;
      ch.Enter("std", {});
      names = ch.C().Game_().progress_names;
      type = ch.C().Prg_().current.value_or("");
      for (const std::string& room : ch.C().Game_().room_names)
        if (!ch.rt.modules().Known("assets/levels/" + level + "/" + room + "/mod_" + room.substr(room.find('_') + 1)))
          all_rooms = false;
    }
    ASSERT_GT(names.size(), 3u) << level << " lists its steps";
    ++played;
    for (size_t cut : {size_t{0}, names.size() / 2, names.size() - 3}) {
      Chapter ch(level);
      std::vector<std::string> done;
      for (size_t k = 0; k < names.size(); ++k)
        if (k < cut || StartsWith(names[k], "tutor_") || StartsWith(names[k], "beg_")) done.push_back(names[k]);
      ch.Enter(type, done);
      const std::string when = level + " at step " + std::to_string(cut);
      const int places = CheckPlaces(ch, type, when, faults);
      // A chapter still missing some of its rooms may have nothing left that takes input.
      if (all_rooms) {
        EXPECT_GT(places, 10) << when;
      }
    }
  }
  EXPECT_GT(played, 0) << "a chapter is played";
  for (const auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
