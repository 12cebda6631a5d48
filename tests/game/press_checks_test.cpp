// Presses by position in the states a player meets: the chapter walkthroughs are played in
// process through the player's script runner, one save carried from chapter to chapter, and at
// each room, close-up, dialog, note and full-screen video as it opens every object that takes
// input is looked at where it stands, with the whole interface up. Beside them, the gate lists
// checked against the scene files of their rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/registry.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/room.h"
#include "look_checks.h"
#include "player/player.h"
#include "runtime/crop.h"
#include "runtime/files.h"
#include "runtime/runtime.h"
#include "tests/game/common/rects.h"
#include "tests/game/common/script_lines.h"
#include "tests/game/common/story_walk.h"

namespace {

namespace fs = std::filesystem;

using script_lines::ReadLines;
using script_lines::StartsWith;
using script_lines::Waits;
using script_lines::WaitSeconds;
using story_walk::Opts;
using story_walk::Screen;

constexpr rt::Rect kField{0, 0, 1024, 768};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

bool HasHandler(const rt::Scene& scene, const std::string& name) {
  for (rt::InputEvent e :
       {rt::InputEvent::Press, rt::InputEvent::Release, rt::InputEvent::DragStart, rt::InputEvent::Drop}) {
    const rt::BoundHandler* h = scene.GetHandler(name, e);
    if (h && *h) return true;
  }
  return false;
}

rt::Vec2 Centre(const rt::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The part of a rectangle on the field.
rt::Rect OnField(const rt::Rect& r) {
  const double x0 = std::max(r.x, kField.x), y0 = std::max(r.y, kField.y);
  const double x1 = std::min(r.x + r.w, kField.x + kField.w), y1 = std::min(r.y + r.h, kField.y + kField.h);
  return x1 > x0 && y1 > y0 ? rt::Rect{x0, y0, x1 - x0, y1 - y0} : rt::Rect{};
}

// The least width and height of the part of an object at the field's edge that a pointer or a
// finger can still take.
constexpr double kTab = 16;

bool CoversField(const rt::Rect& r) {
  return r.x <= kField.x && r.y <= kField.y && r.x + r.w >= kField.x + kField.w && r.y + r.h >= kField.y + kField.h;
}

bool Within(const rt::Scene& scene, const std::string& name, const std::string& root) {
  return !root.empty() && (name == root || scene.IsDescendant(name, root));
}

// What stands over the moment's scene on purpose, and what it covers: the reasoned allow-list.
struct Covers {
  std::string closeup;    // the open close-up covers the room under it
  std::string note;       // an open note covers its close-up or room
  bool scrolled = false;  // a scrolling close-up moves what it holds off the field and back
};

Covers CoversNow(rt::Runtime& r) {
  Covers c;
  if (game::common* cm = game::CurrentCommon(r); cm && cm->IsInSubRoom()) c.closeup = cm->GetCurrentSubRoom();
  if (auto* impl = r.modules().Get<game::common_impl>("common_impl")) c.note = impl->GetCurrentNote();
  for (const char* gate : {"obj_int_frame_subroom_frame_gate_left", "obj_int_frame_subroom_frame_gate_right",
                           "obj_int_frame_subroom_frame_gate_top", "obj_int_frame_subroom_frame_gate_bot"})
    c.scrolled = c.scrolled || (!c.closeup.empty() && r.scene().TakesInput(gate));
  return c;
}

// Whether `top` lies over `name` on purpose:
// - a catcher of the whole field (the window stack's dark back, a dialog view, the black screen
//   of a room change, a first visit's "click anywhere");
// - the full-screen video, which holds the screen while it plays;
// - the open close-up and its frame over its room, an open note (and its backdrop) over its place;
// - the complex item's window over the scene, a tutorial tip beside what it explains and an
//   achievement's toast, which passes by itself.
bool MeantToCover(const rt::Scene& scene, const Covers& c, const std::string& top, const std::string& name) {
  if (CoversField(scene.WorldRect(top))) return true;
  // The black bar's line over the place it is written on: a press on the words dismisses them.
  // The interface's buttons stay clear of it.
  if (top == "obj_int_blackbartext_transpanent" && scene.IsDescendant(name, rt::Scene::kLevel)) return true;
  // The line gives way to the windows, the tutorial's bubble, the exits and the gates beneath it.
  if (name == look_checks::kLine && look_checks::StandsAboveTheLine(scene, top)) return true;
  // A first visit's "click anywhere", which starts the place's first scene.
  if (StartsWith(top, "obj_") && top.find("_clk_") != std::string::npos && top.ends_with("first") &&
      scene.IsDescendant(top, rt::Scene::kLevel))
    return true;
  // The inventory bar over the middle of a close-up frame's lower edge; the rest of the edge
  // takes the press.
  if (top == "spr_int_inventory" && name == "obj_int_frame_subroom_bot") return true;
  // The global task's banner, out for a while, over the room; the interface's controls beneath
  // it take their presses.
  if (top == "spr_int_global_task" && scene.IsDescendant(name, rt::Scene::kLevel)) return true;
  for (const char* root :
       {game::common_impl::kVideoObject, "int_complex_inv", "int_tutorial", "int_achiev", game::common_impl::kNoteBack})
    if (Within(scene, top, root)) return true;
  if (Within(scene, top, c.note) && !Within(scene, name, c.note)) return true;
  // The open close-up and its frame cover the room under them.
  if (!c.closeup.empty() && Within(scene, top, "int_frame_subroom") && !Within(scene, name, c.closeup)) return true;
  return Within(scene, top, c.closeup) && !Within(scene, name, c.closeup);
}

// Objects of the scene that the player can press now: they take input, have a handler and an area.
std::vector<std::string> Pressable(const rt::Scene& scene) {
  std::vector<std::string> out;
  for (const std::string& name : scene.InputObjects())
    if (!scene.WorldRect(name).Empty() && HasHandler(scene, name)) out.push_back(name);
  return out;
}

// The faults of one state, keyed by what they are so that each is told once however often the
// walk meets it, with the first state that showed it.
using Faults = std::map<std::string, std::string>;

void Note(Faults& faults, const std::string& fault, const std::string& when) { faults.emplace(fault, when); }

// A room's object whose own switches say it takes input (visible, drawn, input, a handler) while
// it or one of its parents is inactive: it looks live and never takes the click. A spent gate
// switched off with its alpha at 0 does not look live.
void CheckActive(const rt::Scene& scene, const std::string& when, Faults& faults) {
  for (const rt::Object* o : scene.DrawOrder()) {
    if (!scene.IsDescendant(o->name, rt::Scene::kLevel) || !HasHandler(scene, o->name)) continue;
    bool on = true;
    std::string inactive;
    for (const rt::Object* p = o; p && p->name != rt::Scene::kScreen; p = scene.Find(p->parent)) {
      on = on && p->visible && p->input && p->alpha > 0;
      if (!p->active && inactive.empty()) inactive = p->name;
    }
    if (on && !inactive.empty())
      Note(faults, o->name + " takes input but " + (inactive == o->name ? "is" : inactive + " is") + " inactive", when);
  }
}

// A press at the centre of each click area reaches its object, unless something meant to
// cover it stands over it.
void CheckPresses(const rt::Scene& scene, const Covers& covers, const std::string& when, Faults& faults) {
  for (const std::string& name : Pressable(scene)) {
    const rt::Rect r = scene.WorldRect(name);
    const rt::Vec2 c = Centre(r);
    // The far end of a scrolling close-up is out of its window until the close-up scrolls.
    if (const std::optional<rt::Rect> crop = rt::CropRect(scene, name); crop && !crop->Contains(c)) continue;
    if (!kField.Contains(c)) {
      // A scrolling close-up moves what it holds out of view and back.
      if (covers.scrolled && Within(scene, name, covers.closeup)) continue;
      const rt::Rect on = OnField(r);
      const rt::Object* o = scene.Find(name);
      // A picture wholly out of view (a toast at rest, an insect flown off) is not there to press.
      if (on.Empty() && o->kind == rt::Kind::Sprite && !o->picture.empty()) continue;
      // A tab at the edge of the field takes the press on the part that shows.
      if (on.w >= kTab && on.h >= kTab) {
        const std::string edge = scene.HitAbove(Centre(on), "");
        if (Within(scene, edge, name) || MeantToCover(scene, covers, edge, name)) continue;
      }
      const std::string tab = on.Empty() ? "" : ", its edge under " + scene.HitAbove(Centre(on), "");
      Note(faults,
           name + " lies off the field (centre " + std::to_string(int(c.x)) + ", " + std::to_string(int(c.y)) + tab +
               ")",
           when);
      continue;
    }
    // An animation (a touch) that takes clicks while it is not drawn: a press on nothing. A
    // sprite at alpha 0 may be a flash over the background's own picture of a button.
    const rt::Object* o = scene.Find(name);
    if (o->kind == rt::Kind::FrameAnim) {
      double alpha = 1;
      for (const rt::Object* p = o; p; p = scene.Find(p->parent)) alpha *= p->alpha;
      if (alpha <= 0) Note(faults, name + " takes clicks while not drawn (alpha 0)", when);
    }
    const std::string top = scene.HitAbove(c, "");
    if (top == name || scene.IsDescendant(top, name) || MeantToCover(scene, covers, top, name)) continue;
    Note(faults, name + " lies under " + top, when);
  }
}

// While a character dialog, a full-screen video or a cut scene plays, a press anywhere on the room
// under it is caught: nothing takes the click but its own parts and the buttons that belong to
// what plays (the dialog's bar, the video's skip). A video or a cut scene covers the black bar's
// line too, which a press would dismiss before it is read; each is told apart by what it shows.
void CheckCovers(rt::Runtime& r, const std::string& when, Faults& faults) {
  const rt::Scene& scene = r.scene();
  static const char* const kOwnButtons[] = {"obj_character_dialog_buttons", "int_dialog_video"};
  // The line carries a dialog's words; a press on them moves the dialog on.
  static const char* const kDialogButtons[] = {"obj_int_blackbartext_transpanent"};
  std::string cover, shown;
  bool clip = false;
  const rt::Value& dialog = rt::At(r.State(), "current_dialog");
  // A dialog plays while its bar rides on its view; a view left holding out an item after it is
  // the room's to cover or not.
  if (dialog.is_string() && scene.TakesInput(dialog.get<std::string>()) &&
      scene.IsDescendant("obj_character_dialog_buttons", dialog.get<std::string>()))
    cover = dialog.get<std::string>();
  if (scene.TakesInput(game::common_impl::kVideoObject)) cover = game::common_impl::kVideoObject;
  // A cut scene plays in the video dialog.
  if (const rt::Object* dialog_video = scene.Find("int_dialog_video"))
    for (const std::string& child : dialog_video->children)
      if (StartsWith(child, "cs_") && scene.TakesInput(child)) cover = child;
  if (cover == game::common_impl::kVideoObject || StartsWith(cover, "cs_")) {
    shown = " (" + scene.Find(cover)->picture + ")";
    clip = true;
  }
  if (cover.empty()) return;
  for (const std::string& name : Pressable(scene)) {
    if (Within(scene, name, cover)) continue;
    bool own = false;
    for (const char* b : kOwnButtons) own = own || Within(scene, name, b);
    for (const char* b : kDialogButtons) own = own || (!clip && Within(scene, name, b));
    // Where a press finds it: its centre, or the part of it at the field's edge.
    const rt::Rect rect = scene.WorldRect(name), on = OnField(rect);
    if (own || on.Empty()) continue;
    const rt::Vec2 at = kField.Contains(Centre(rect)) ? Centre(rect) : Centre(on);
    if (Within(scene, scene.HitAbove(at, ""), name)) Note(faults, name + " takes clicks over " + cover + shown, when);
  }
}

// A full-screen video plays in the video window: from its start to the end of its fade-out the
// shared video object stays under the window, which shows it (with its skip) and covers the
// screen with it. A video asked while the window of the one before fades out used to lose it.
void CheckVideoShown(rt::Runtime& r, const std::string& when, Faults& faults) {
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  if (!impl || !impl->video_inprogress || !r.scene().Exists(game::int_dialog_video::kRoot)) return;
  const rt::Object* video = r.scene().Find(game::common_impl::kVideoObject);
  if (!video || r.scene().IsDescendant(video->name, game::int_dialog_video::kRoot)) return;
  Note(faults, "the full-screen video " + video->picture + " plays outside the video window", when);
}

// An open note closes by a click on it: it takes input, and a press at its centre reaches it.
void CheckNote(const rt::Scene& scene, const Covers& covers, const std::string& when, Faults& faults) {
  if (covers.note.empty() || !scene.Exists(covers.note)) return;
  const rt::Rect r = scene.WorldRect(covers.note);
  if (!scene.TakesInput(covers.note) || r.Empty()) {
    Note(faults, covers.note + " is open and takes no click", when);
    return;
  }
  const std::string top = scene.HitAbove(Centre(r), "");
  if (!Within(scene, top, covers.note)) Note(faults, covers.note + " is open under " + top, when);
}

// The screen beyond the field: a wide screen's margins left and right, a tall screen's strip
// below (empty rectangles on a 1024 x 768 screen).
struct Beyond {
  const char* where;
  rt::Rect rect;
};

std::vector<Beyond> BeyondTheField(const rt::Display& d) {
  const double side = std::max(0.0, 0.5 * (d.app_w - kField.w));
  const double below = std::max(0.0, d.app_h - kField.h);
  std::vector<Beyond> out;
  if (side > 0) {
    out.push_back({"the left margin", {-side, 0, side, kField.h + below}});
    out.push_back({"the right margin", {kField.w, 0, side, kField.h + below}});
  }
  if (below > 0) out.push_back({"the strip below the field", {-side, kField.h, kField.w + 2 * side, below}});
  return out;
}

using rects::Intersect;

// A picture scaled to the field may fall short of it by a fraction of a pixel.
rt::Rect Grown(const rt::Rect& r) { return r.Empty() ? r : rt::Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}; }

// The topmost object that catches a press anywhere on the field: a full-screen video, a dialog's
// or a note's backdrop, a window's dark back, the map, the screen lock, a room's own catcher.
std::string FieldCatcher(const rt::Scene& scene) {
  std::string top;
  for (const rt::Object* o : scene.DrawOrder())
    if (o->name != rt::Scene::kScreen && scene.TakesInput(o->name) && CoversField(Grown(scene.WorldRect(o->name))))
      top = o->name;
  return top;
}

// What catches the field catches the whole screen: a press beyond the field, where anything that
// takes input reaches out to (an edge-anchored counter, a toast, a wide mini-game's field), or at
// the middle and the ends of each part beyond the field, reaches nothing drawn under the catcher.
bool CheckBeyondField(rt::Runtime& r, const std::string& when, Faults& faults) {
  const rt::Scene& scene = r.scene();
  const std::vector<Beyond> beyond = BeyondTheField(r.display());
  if (beyond.empty()) return false;
  const std::string cover = FieldCatcher(scene);
  if (cover.empty()) return false;
  std::vector<std::pair<const Beyond*, rt::Vec2>> points;
  for (const Beyond& b : beyond) {
    for (double f : {0.1, 0.5, 0.9})
      points.push_back({&b,
                        {b.rect.x + b.rect.w * (b.rect.w > b.rect.h ? f : 0.5),
                         b.rect.y + b.rect.h * (b.rect.w > b.rect.h ? 0.5 : f)}});
    for (const std::string& name : scene.InputObjects())
      if (const rt::Rect part = Intersect(scene.WorldRect(name), b.rect); !part.Empty())
        points.push_back({&b, Centre(part)});
  }
  bool found = false;
  for (const auto& [b, at] : points) {
    const std::string hit = scene.HitAbove(at, "");
    if (hit.empty() || Within(scene, hit, cover) || scene.HitAbove(at, cover) == hit) continue;
    found = true;
    Note(faults, hit + " takes a press in " + b->where + " under " + cover,
         when + " at " + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)));
  }
  return found;
}

// ------------------------------------------------------------------------------ the walk

// The field's own screen, on which the field's checks are played.
constexpr Screen kPlain{"1024x768", 1024, 768, "pc", "casual", false};

// What a player sees change: the room, the close-up, the dialog, the note, a full-screen video.
// On a wide screen the map and the windows count too: each covers the screen while it is up.
std::string Moment(player::Player& p, bool windows = false) {
  rt::Runtime& r = p.runtime();
  game::common* c = game::CurrentCommon(r);
  std::string key = game::GetCurrentRoom(r);
  if (c && c->IsInSubRoom()) key += " > " + c->GetCurrentSubRoom();
  const rt::Value& dialog = rt::At(r.State(), "current_dialog");
  if (dialog.is_string() && !dialog.get<std::string>().empty()) key += ", dialog " + dialog.get<std::string>();
  if (auto* impl = r.modules().Get<game::common_impl>("common_impl"))
    if (!impl->GetCurrentNote().empty()) key += ", note " + impl->GetCurrentNote();
  if (r.scene().TakesInput(game::common_impl::kVideoObject)) key += ", video";
  if (!windows) return key;
  if (auto* impl = r.modules().Get<game::common_impl>("common_impl"); impl && impl->is_in_map == 1) key += ", map";
  if (auto* stack = r.modules().Get<game::int_window>("int_window"); stack && !stack->Stack().empty())
    key += ", window " + stack->Stack().back();
  return key;
}

// A line that gives the game input (a press, a drop, a key, ...), in its plain, "expect" or "when" form.
bool IsAction(std::string line) {
  if (StartsWith(line, "when ")) line = line.substr(std::min(line.size(), line.find(' ', 5) + 1));
  if (StartsWith(line, "expect ")) line = line.substr(7);
  for (const char* c : {"click ", "press", "release", "drag ", "drop ", "key ", "type ", "send ", "enter ", "leave "})
    if (StartsWith(line, c)) return true;
  return false;
}

struct Walk {
  Faults active, presses, covers;
  Faults videos;                    // full-screen videos that play outside the video window
  Faults beyond;                    // presses beyond the field that reach under a cover
  std::set<std::string> beyond_at;  // the script lines that showed one
  Faults line;                      // controls under the black bar's line, on every screen
  Faults looks;                     // gate effects drawn on gates that take no input
  Faults finds;                     // finds a load takes away that the game still draws
  Faults unseen;                    // objects that take presses where they are not seen
  int moments = 0;
  std::string error;
};

// Plays one walkthrough script on the saves, checking each new moment once the script has
// given it the time it waits for (before its next action).
// On a wider or taller screen only what lies beyond the field is checked; the field's own checks
// are those of the 1024 x 768 screen.
void Play(const std::string& script_name, const fs::path& saves, Walk& walk, const Screen& screen = kPlain) {
  const std::vector<std::string> script = ReadLines(fs::path(TEST_DATA_DIR) / "tests/scenarios" / script_name);
  ASSERT_FALSE(script.empty()) << script_name;
  player::Player p(Opts(saves, screen));
  story_walk::Prepare(p, screen);
  const bool beyond = screen.w != kField.w || screen.h != kField.h;
  std::string last;
  bool pending = false;
  for (size_t i = 0; i < script.size(); ++i) {
    const std::string& line = script[i];
    // What the screen shows against what takes presses, before every action.
    if (IsAction(line)) {
      const std::string at = script_name + ":" + std::to_string(i + 1);
      look_checks::CheckLineGivesWay(p.runtime(), at, walk.line);
      if (!beyond) {
        look_checks::CheckGateEffects(p.runtime(), at, walk.looks);
        look_checks::CheckFindsGone(p.runtime(), at, walk.finds);
      }
      // On every screen: a wide one shows the margins, and what lies there. About 1.5 s of the
      // normal build's CPU over the story; many times that under the sanitizers, whose build
      // plays the same story with the same geometry.
      if (!kSanitized) look_checks::CheckUnseenPresses(p.runtime(), at, walk.unseen);
    }
    if (pending && !Waits(line) && !line.empty() && line[0] != '#') {
      pending = false;
      const std::string when = script_name + ":" + std::to_string(i + 1) + " (" + last + ")";
      ++walk.moments;
      if (beyond) {
        if (CheckBeyondField(p.runtime(), when, walk.beyond)) walk.beyond_at.insert(when.substr(0, when.find(' ')));
      } else {
        CheckActive(p.runtime().scene(), when, walk.active);
        const Covers covers = CoversNow(p.runtime());
        CheckPresses(p.runtime().scene(), covers, when, walk.presses);
        CheckNote(p.runtime().scene(), covers, when, walk.covers);
        CheckCovers(p.runtime(), when, walk.covers);
        CheckVideoShown(p.runtime(), when, walk.videos);
      }
    }
    // A video may start and end within one wait (the next one asked by the trigger of the one
    // before): the wait is looked into every 0.5 s, by checks on the clock.
    if (const double seconds = beyond ? 0 : WaitSeconds(line); seconds > 0)
      for (double t = 0.5; t < seconds; t += 0.5) {
        const std::string when =
            script_name + ":" + std::to_string(i + 1) + " +" + std::to_string(t).substr(0, t < 10 ? 3 : 4) + " s";
        p.runtime().clock().After(t, [&p, &walk, when] { CheckVideoShown(p.runtime(), when, walk.videos); });
      }
    // A cover may come and go within one wait (a video the script waits out): the wait is looked
    // into every 1.5 s, by checks on the clock that leave the game as it goes; on the field's own
    // screen for what the cover lets through, on a wide one for what lies beyond the field.
    if (const double seconds = WaitSeconds(line); seconds > 0)
      for (double t = 0.5; t < seconds; t += 1.5) {
        const std::string when =
            script_name + ":" + std::to_string(i + 1) + " +" + std::to_string(t).substr(0, 3) + " s";
        p.runtime().clock().After(t, [&p, &walk, when, beyond] {
          if (!beyond) {
            CheckCovers(p.runtime(), when, walk.covers);
            return;
          }
          if (CheckBeyondField(p.runtime(), when, walk.beyond)) walk.beyond_at.insert(when.substr(0, when.find(' ')));
        });
      }
    std::string error;
    if (!p.RunLines(script, i, i + 1, &error)) {
      walk.error = script_name + " " + error;
      return;
    }
    if (p.QuitRequested()) return;
    const std::string now = Moment(p, beyond);
    if (now != last) {
      last = now;
      pending = true;
    }
  }
}

// Faults the checks find that are left open, each with what stands in the way; one that no
// longer occurs fails too, so the list only shrinks.
const std::map<std::string, std::string> kOpen = {};

// Every fault found fails, but those of the open list.
void ExpectNone(const Faults& faults) {
  for (const auto& [fault, when] : faults)
    if (!kOpen.count(fault)) ADD_FAILURE() << fault << "   [" << when << "]";
}

// The walkthroughs played once, in story order on one save, every moment checked. One test, so
// that the story is played once however the tests are shared out over processes; each kind of
// fault is told under its own trace.
TEST(WalkthroughPresses, EveryMomentOfTheStoryTakesItsPresses) {
  Walk walk;
  story_walk::PlayChain("press-checks", story_walk::kWalkthroughs, [&](const char* script, const fs::path& saves) {
    Play(script, saves, walk);
    return walk.error.empty();
  });
  EXPECT_EQ(walk.error, "");
  EXPECT_GT(walk.moments, 200);
  {
    SCOPED_TRACE("whatever takes input by its own switches is active, and so are its parents");
    ExpectNone(walk.active);
  }
  {
    SCOPED_TRACE("a press at the centre of every click area, with the interface shown, reaches its object");
    ExpectNone(walk.presses);
  }
  {
    SCOPED_TRACE("a playing dialog or full-screen video covers what lies under it; an open note takes its click");
    ExpectNone(walk.covers);
  }
  {
    SCOPED_TRACE("a full-screen video plays in the video window until its fade-out has ended");
    ExpectNone(walk.videos);
  }
  {
    SCOPED_TRACE("windows, tutorial bubbles, exits and gates stand above the black bar's line");
    ExpectNone(walk.line);
  }
  {
    SCOPED_TRACE("a gate's effect is drawn only while the gate takes input");
    ExpectNone(walk.looks);
  }
  {
    SCOPED_TRACE("a find of a hidden-object scene is drawn no more once its flight has ended, as after a load");
    ExpectNone(walk.finds);
  }
  {
    SCOPED_TRACE("nothing takes a press under a cover, outside its close-up's window or while not drawn");
    ExpectNone(walk.unseen);
  }
  // Each entry of the open list is still found: a mended one leaves the list.
  for (const auto& [fault, why] : kOpen) {
    const bool found = walk.active.count(fault) || walk.presses.count(fault) || walk.covers.count(fault) ||
                       walk.videos.count(fault) || walk.unseen.count(fault) ||
                       // the unseen presses are looked for in the normal build only
                       (kSanitized && fault.find(" takes presses ") != std::string::npos);
    EXPECT_TRUE(found) << "no longer found (" << why << "): " << fault;
  }
}

// The story played on the wide screens a player has, with the wide-screen option on (a tablet
// keeps it from the desktop's settings) and, once, off (the edge-anchored widgets follow the
// application's width all the same): whatever covers the field covers the margins and the strip
// below it too, so nothing under a video, a dialog, a note, the map or a window takes a
// press there. One test a screen, each playing the story once.
class WideScreenPresses : public ::testing::TestWithParam<Screen> {};

TEST_P(WideScreenPresses, CoversCatchPressesBeyondTheField) {
  const Screen& screen = GetParam();
  Walk walk;
  story_walk::PlayChain("press-checks-" + std::string(screen.name), story_walk::kWalkthroughs,
                        [&](const char* script, const fs::path& saves) {
                          Play(script, saves, walk, screen);
                          return walk.error.empty();
                        });
  EXPECT_EQ(walk.error, "");
  EXPECT_GT(walk.moments, 200);
  EXPECT_TRUE(walk.beyond_at.empty()) << walk.beyond_at.size()
                                      << " script lines where a press beyond the field reaches under a cover";
  ExpectNone(walk.beyond);
  {
    SCOPED_TRACE("windows, tutorial bubbles, exits and gates stand above the black bar's line");
    ExpectNone(walk.line);
  }
  {
    SCOPED_TRACE("nothing takes a press under a cover, outside its close-up's window or while not drawn");
    ExpectNone(walk.unseen);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WideScreenPresses,
                         ::testing::Values(Screen{"1366x768", 1366, 768, "pc", "casual", true},
                                           Screen{"1366x768_narrow", 1366, 768, "pc", "casual", false},
                                           Screen{"1920x1080", 1920, 1080, "pc", "casual", true},
                                           Screen{"1280x800", 1280, 800, "android", "hardcore", true}),
                         story_walk::ScreenName);

// ------------------------------------------------------------------------------ the dialogs

// The top window's controls: a press at the centre of each reaches it, and no two lie over each
// other (but a slider's knob over its own track, which it rides on).
void CheckWindow(rt::Runtime& r, const std::string& when, Faults& faults) {
  auto* stack = r.modules().Get<game::int_window>("int_window");
  if (!stack || stack->Stack().empty()) {
    Note(faults, "no window is shown", when);
    return;
  }
  const rt::Scene& scene = r.scene();
  const std::string window = stack->Stack().back();
  std::vector<std::string> controls;
  for (const std::string& name : Pressable(scene))
    if (Within(scene, name, window)) controls.push_back(name);
  if (controls.empty()) Note(faults, window + " has no control that takes a press", when);
  for (const std::string& name : controls) {
    const rt::Rect a = scene.WorldRect(name);
    const std::string top = scene.HitAbove(Centre(a), "");
    if (top != name && !scene.IsDescendant(top, name)) Note(faults, name + " lies under " + top, when);
    for (const std::string& other : controls) {
      if (other <= name || scene.IsDescendant(other, name) || scene.IsDescendant(name, other)) continue;
      if (other == name + "_slider" || name == other + "_slider") continue;
      const rt::Rect b = scene.WorldRect(other);
      if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
        Note(faults, name + " overlaps " + other, when);
    }
  }
}

// The game-mode dialog in its two layouts, the new game's and the options', and the custom-mode
// dialog its control opens, on the field's own screen and on a wide one.
TEST(DialogPresses, TheGameModeAndCustomDialogsTakeEveryPressWhereItsControlStands) {
  Faults faults;
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1366, 768}}) {
    const std::string screen = std::to_string(w) + "x" + std::to_string(h);
    const fs::path saves = fs::temp_directory_path() / ("press-dialogs-" + std::to_string(::getpid()));
    fs::remove_all(saves);
    fs::create_directories(saves);
    rt::Options o = Opts(saves, kPlain);
    o.screen_w = w;
    o.screen_h = h;
    {
      player::Player p(o);
      p.SetTraceStream(nullptr);
      auto run = [&](std::vector<std::string> lines) {
        std::string error;
        EXPECT_TRUE(p.RunLines(lines, 0, lines.size(), &error)) << screen << ": " << error;
      };
      auto check = [&](const std::string& what) { CheckWindow(p.runtime(), screen + ", " + what, faults); };
      run({"start", "wait 11", "expect click dialog_addprofile_button_center = delivered", "wait 2",
           "expect click menu_but_options = delivered", "wait 1",
           "expect click dialog_options_button_gamemode = delivered", "wait 1"});
      check("the options' game mode");
      run({"expect click dialog_gamemode_button_custom = delivered", "wait 1"});
      check("the custom mode from the options");
      run({"expect click dialog_custom_button_center = delivered", "wait 1",
           "expect click dialog_gamemode_button_right = delivered", "wait 1",
           "expect click dialog_options_button_center = delivered", "wait 1", "expect click menu_but_play = delivered",
           "wait 1.2"});
      check("the new game's game mode");
      run({"expect click dialog_gamemode_button_custom = delivered", "wait 1"});
      check("the custom mode from the new game");
    }
    fs::remove_all(saves);
  }
  for (const auto& [fault, when] : faults) ADD_FAILURE() << fault << "   [" << when << "]";
}

// ------------------------------------------------------------------------------ the gate lists

// The names of every object a scene file declares.
void Names(const rt::Value& list, std::set<std::string>& out) {
  if (!list.is_array()) return;
  for (const rt::Value& o : list) {
    out.insert(rt::Str(rt::At(o, "name")));
    Names(rt::At(o, "children"), out);
  }
}

// Each row of a chapter's gate-glow list names a gate and its glow that its room's scene holds.
TEST(GateLists, EveryRowNamesAGateOfItsRoom) {
  rt::Options o;
  o.data_dir = TEST_DATA_DIR;
  rt::Runtime r(o);
  game::RegisterModules(r.modules());
  r.Boot();
  r.Settle(2);
  auto* impl = r.modules().Get<game::common_impl>("common_impl");
  ASSERT_NE(impl, nullptr);
  game::port& port = impl->Port();
  const std::vector<game::port::GateRow>* lists[] = {&port.list_gates_1, &port.list_gates_2, &port.list_gates_3,
                                                     &port.list_gates_4};
  int rows = 0;
  for (int chapter = 1; chapter <= 4; ++chapter) {
    for (const game::port::GateRow& row : *lists[chapter - 1]) {
      ++rows;
      const fs::path file = fs::path(TEST_DATA_DIR) / "assets/levels" / ("level" + std::to_string(chapter)) / row.room /
                            ("mod_" + row.room.substr(row.room.find('_') + 1) + ".scene.json");
      rt::Value doc;
      ASSERT_EQ(rt::ReadJsonFile(file.string(), doc), rt::DocStatus::Ok) << file;
      std::set<std::string> names;
      Names(rt::At(doc, "objects"), names);
      const std::string gate = row.focus.substr(0, row.focus.size() - 6);
      EXPECT_TRUE(names.count(row.focus)) << "level" << chapter << " " << row.room << ": no " << row.focus;
      EXPECT_TRUE(names.count(gate)) << "level" << chapter << " " << row.room << ": no " << gate;
    }
  }
  EXPECT_GT(rows, 20);
}

}  // namespace
