#pragma once
// The per-level hubs that `common` owns and makes anew at every level start:
//   Cmn       shared operations and state of the core and the game services (`cmn`)
//   Prg       the progress type the progress flags address (`prg`)
//   GameData  the level's tables, filled by the level and room modules (`game`)
// Nothing here survives a level switch; what must survive lives in profile_state.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/scene.h"
#include "runtime/value.h"

namespace rt {
class Runtime;
}

namespace game {

// A progress handler and the room whose entry runs it: a room ("rm_"), a hidden-object scene
// ("ho_"), a mini-game ("mg_"), a complex item's object name ("inv_complex_...") or "instant".
struct subscriber {
  std::string room;
  std::function<void()> func;
};
using SubscriberPtr = std::shared_ptr<const subscriber>;

inline constexpr const char* kInstant = "instant";

// The queue of subscribers waiting for their room. Entries leave it only through a scan; a scan
// sees entries appended while it runs, and an inner scan (from a handler) works on the same queue.
// Removed entries are blanked in place and squeezed out once no scan runs, so positions stay put
// while handlers run.
class EventQueue {
 public:
  void Push(SubscriberPtr s) {
    slots_.push_back(std::move(s));
    ++live_;
  }
  // Runs and removes every live entry for `room` or "instant", in queue order.
  void Scan(const std::string& room);
  size_t Size() const { return live_; }
  bool Empty() const { return live_ == 0; }
  // The live entries, oldest first (for tests and the cheat panel).
  std::vector<SubscriberPtr> Entries() const;
  void Clear() {
    slots_.clear();
    live_ = 0;
  }

 private:
  void Compact();
  std::vector<SubscriberPtr> slots_;
  size_t live_ = 0;
  int scanning_ = 0;
};

// One progress element's record in profile_state ("progress" > type > element). The record
// itself stays in the tree: this is a view resolved from the tree on every access.
struct progress_element {
  static bool Done(const rt::Value& rec) { return rt::Num(rt::At(rec, "done")) == 1; }
  static bool Started(const rt::Value& rec) { return rt::Num(rt::At(rec, "start")) > 0; }
  static rt::Value Fresh(int done = 0, int start = 0) { return rt::Value{{"done", done}, {"start", start}}; }
};

// An entry of `hint` of `game`, keyed by progress element.
struct hint_record {
  std::string type;  // "get", "use", "click", "clk", "win"
  std::string room;
  std::string zz;
  std::string zz_gate;
  std::string get_obj;
  std::string inv_obj;
  std::string use_place;
};

// An arrow of a tutorial bubble: its place from the bubble's centre and its angle in radians.
struct TutorialArrow {
  double x = 0, y = 0, angle = 0;
};

// Options of Cmn::Lock.
enum class LockOption { None, Interface, Room };

// Plane geometry for chapter puzzles (`math` of `cmn`); points are {x, y}. Results may be
// infinite or not a number where the lines are parallel, never an error.
struct PlaneMath {
  // The point P on AB with AP : PB = d : 1.
  static rt::Vec2 FindSegmentPoint(rt::Vec2 a, rt::Vec2 b, double d);
  static double FindSegmentLength(rt::Vec2 a, rt::Vec2 b);
  // The crossing of the unbounded lines A1B1 and A2B2.
  static rt::Vec2 FindLineIntersection(rt::Vec2 a1, rt::Vec2 b1, rt::Vec2 a2, rt::Vec2 b2);
};

struct Cmn {
  explicit Cmn(rt::Runtime& rt) : rt_(&rt) {}
  rt::Runtime& R() const { return *rt_; }

  // --- type lists
  std::vector<std::string> progress_types;
  std::vector<std::string> gamemode_types;

  // --- progress subscribers and the event queue (present once the queue is set up)
  bool queue_ready = false;
  // By key; looked up once per registration and per queued element, never walked in order.
  std::unordered_map<std::string, std::vector<SubscriberPtr>> subscribers;
  EventQueue event_queue;
  // Registers a handler under a key; before the queue is set up it does nothing (traced).
  void AddSubscriber(const std::string& key, std::function<void()> func, const std::string& room = kInstant);
  // Queues the key's subscribers, then scans for room (default: the room the room manager shows).
  void CallEventHandler(const std::string& key, std::optional<std::string> room = std::nullopt);
  void AddSubscribersToQueue(const std::string& key);
  void ExecuteQueue(const std::string& room);
  // Whether a key has subscribers.
  bool IsSubscribersIncluded(const std::string& key) const;

  // --- state written at run time
  std::optional<std::string> current_zz;  // the open close-up
  bool is_inmenunow = false;
  int bError = 0;

  // --- operations of `common`, bound by the game services
  bool impl_bound = false;
  void GotoRoom(const std::string& room, int need_fade = 1, bool dontsave = false);
  void GotoSubRoom(const std::string& zz, std::optional<rt::Vec2> start = std::nullopt,
                   std::optional<rt::Vec2> end = std::nullopt);
  std::optional<std::string> GetObjectPrefix(const std::string& name) const;
  std::optional<std::string> GetObjectName(const std::string& name) const;
  void DialogWindowShow(const std::string& dlgname, const std::string& trgparam = "", bool showfromcursor = false);
  void LevelSwitch(const std::string& level, std::optional<std::string> param = std::nullopt);

  // --- progress flags on the record of `current` of `prg`; a missing record answers false and
  // is not created.
  void SetEventDone(const std::string& element);
  void SetEventStart(const std::string& element);
  bool IsEventDone(const std::string& element) const;
  bool IsEventStart(const std::string& element) const;

  // --- game services of common_impl (nothing while it is not loaded)
  // input lock and black-bar feedback
  void Lock(int state, LockOption option = LockOption::None);
  void WrongApply();
  void ShowBbt(const std::string& id = "");
  void ShowDlgBbt(const std::string& id = "");
  // audio channels: "snd", "env", "mus" (loop), "vid_mus", "voc"
  void PlayAudio(const std::string& channel, const std::string& path, bool loop = false);
  void StopAllEnv(const std::string& keep = "");
  void StopAllMus();
  void PauseAllEnv();
  void UnPauseAllEnv();
  // tutorial steps: shown once in the modes that teach, marked done at once in the others
  void TutorialShow(const std::string& element, int input = 0, double x = 512, double y = 384,
                    const std::vector<TutorialArrow>& arrows = {});
  // action cursors filtered by the game mode
  void ShowCursor(int cursor_id);
  // scene timing for achievements
  void StartTimePassing(const std::string& scene);
  void EndTimePassing(const std::string& scene);
  // gates and hover pop-ups
  void GotoRoomMDown(const std::string& sender);
  void GotoRoomMUp(const std::string& sender, const std::string& room);
  void GotoSubRoomMDown(const std::string& sender);
  void GotoSubRoomMUp(const std::string& sender, const std::string& zz, std::optional<rt::Vec2> end = std::nullopt);
  void ShowPopupInv(const std::string& label, const std::string& cursor = "");
  void HidePopupInv();
  // mini-game driver
  bool MiniGameShow(std::optional<std::string> name = std::nullopt);
  bool MiniGameHide(std::optional<std::string> name = std::nullopt);
  // hidden-object scene driver
  void InitHo(const std::string& scene);
  void HoTaskFind(const std::string& object, const std::string& task, std::optional<int> name_mode = std::nullopt);
  void HoItemFind(const std::string& object, std::optional<int> name_mode = std::nullopt);
  void HoItemUse(const std::string& item_name);
  void SetMarkedTask(const std::string& scene, const std::string& task);
  void UnmarkTask(const std::string& scene, const std::string& task);
  bool IsUnmarkedTask(const std::string& scene, const std::string& task);
  // item use
  bool ApplyObj(const std::string& item, const std::string& target);
  bool ObjIntersectCheck(const std::string& item, const std::string& target, const std::string& complex_item = "");
  void GetMultyObject(const std::string& item_name, int parts);
  bool CheckMultiObject(const std::string& item_name, int parts);

  // full-screen videos, cut scenes and geometry
  void PlayFullscreenVideo(const std::string& video, std::function<void()> trigger = {}, const std::string& music = "",
                           const std::string& voice = "", int skip_music = 1, double skip_delay = 3.5,
                           bool no_bars = false);
  void PlayCutScene(const std::string& name, const std::string& resource, std::vector<double> times,
                    std::function<void()> trigger = {}, const std::string& music = "", const std::string& voice = "",
                    int skip_music = 1);
  PlaneMath math;

  // notes
  // `gives`: what the note's close gives, given once on whichever way the note is left.
  void ShowNote(const std::string& note, const std::vector<int>& pages = {}, const std::string& sound = "",
                rt::Callback gives = {});
  void HideNote(int anim = 1);
  std::string GetCurrentNote() const;
  // collectables and flowers
  void GetCollectable(int n);
  void RemoveCollectable();
  bool IsCollectableAvailible(int n) const;
  bool IsFlowersTaken(int n) const;

  // --- screen functions
  bool IsPC() const;
  rt::Vec2 GetScreenSize() const { return screen; }
  rt::Vec2 GetGameFieldSize() const { return field; }
  // Named fields pos_x / pos_y scaled in place (and returned); a pair {x, y} gives a new pair.
  rt::Value CorrectCoords(rt::Value coords) const;
  rt::Value* CorrectCoords(rt::Value* named) const;
  rt::Vec2 CorrectCoords(rt::Vec2 p) const { return {p.x * Kx(), p.y * Ky()}; }
  rt::Vec2 CorrectCoordsTutorial(rt::Vec2 p) const;
  double GetInterfaceScale() const { return interface_scale; }
  rt::Value& CorrectInterfaceScale(rt::Value& t) const;
  double Kx() const { return screen.x / field.x; }
  double Ky() const { return screen.y / field.y; }

  // Screen values, set by the core's start.
  rt::Vec2 screen{1024, 768};
  rt::Vec2 field{1024, 768};
  double interface_scale = 1;

 private:
  rt::Runtime* rt_;
};

struct Prg {
  // "std", "ext" or "secret"; unset while the level's modules run their Init.
  std::optional<std::string> current;
};

struct GameData {
  std::map<std::string, hint_record> hint;
  std::vector<std::string> room_names;      // module load order
  std::vector<std::string> progress_names;  // replay order
  // Per-module records (a hidden-object scene keeps its `exitroom` there); absent until made.
  std::optional<std::map<std::string, rt::Value>> relations;
  std::map<std::string, rt::Vec2> zz_end_pos;
  std::vector<std::string> rm_achievements_array;
  // The achievements room's reached flags by place (index 0 is place 1).
  std::vector<int> rm_acievements_state;
  // Map room -> {open, all tasks done, tasks left, blocked, collectables}.
  std::map<std::string, std::array<int, 5>> map_rooms;
  std::vector<std::string> dlg_witems_names;
  // The hint search's exception lists: {element, blocker}, {use, partner}, {use, number of parts}.
  std::vector<std::pair<std::string, std::string>> progress_blockeduse, progress_multyuse;
  std::vector<std::pair<std::string, int>> progress_multyobj;
  // The extras room's shown entries: wallpaper, concept art, soundtrack, screensaver and the
  // hidden-object and mini-game replays.
  int wallp_scr = 1, cart_scr = 1, num_track = 1;
  int screen_scr = 1, hop_scr = 1, minigame_scr = 1;
  // The hint button's ready sound plays only once the chapter has set this (after its level load).
  bool play_hint_aud = false;
  // Open-ended per-scene entries.
  rt::Value extra = rt::Value::object();
};

}  // namespace game
