#pragma once
// A chapter's road as a whole: the element list walked in order against what every room, close-up,
// complex item and mini-game lets happen. Step by step, the game saved and loaded again before
// each, the step the hint offers is the next one and can be taken where it points (no soft-lock),
// where each step leaves the player the hint offers a step that can be played from there, every
// item a later step needs is in the bar or still to be taken, and no close-up a later step needs
// is gone, nor anything left to press in a close-up whose gate its last step took. Each close-up's
// last step on the list, taken as soon as the scene allows with an earlier step of the same
// close-up left undone, leaves that step to be played.
//
// `Base` is the chapter's fixture (its `Saved` and `Done` on the chapter's progress); `Chapter`
// names the chapter's road and its ways in (LevelRoad gives all but Entries from the level class):
//   static const std::vector<std::string>& Road();              the element list
//   static const std::vector<std::pair<std::string, std::string>>& MultyUse();
//   static const std::vector<std::pair<std::string, int>>& MultyObj();
//   static const std::vector<road_walk::Entry>& Entries();       steps without a hint record
//   static const std::map<std::string, std::string>& ComplexGivers();
//   static const char* Start();                                  the room the chapter starts in
//   static rt::Value& Progress(rt::Runtime&);                    the chapter's progress record
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "runtime/runtime.h"

namespace road_walk {

// A step without a hint record: where the player meets it and what there takes the input. A step
// with no object is done by entering `stand`; `zz` is opened through `gate` first.
struct Entry {
  const char* element;
  const char* stand;
  const char* gate;
  const char* zz;
  const char* object;
};

// What a chapter's level class `L` gives its road: the element list and its exception lists, the
// room a fresh start enters and the progress type; no complex item handed out by another step. A
// chapter derives from it and adds its Entries (and its ComplexGivers, where it has any).
template <class L>
struct LevelRoad {
  static const std::vector<std::string>& Road() { return L::ProgressNames(); }
  static const std::vector<std::pair<std::string, std::string>>& MultyUse() { return L::ProgressMultyUse(); }
  static const std::vector<std::pair<std::string, int>>& MultyObj() { return L::ProgressMultyObj(); }
  static const std::map<std::string, std::string>& ComplexGivers() {
    static const std::map<std::string, std::string> kNone;
    return kNone;
  }
  static const char* Start() { return L::kStartRoom; }
  static rt::Value& Progress(rt::Runtime& rt) { return rt.State()["progress"][L::kProgressType]; }
};

inline std::string Prefix(const std::string& name) { return game::common::GetObjectPrefix(name).value_or(""); }
inline std::string Tail(const std::string& name) { return game::common::GetObjectName(name).value_or(""); }
inline bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

template <class Base, class Chapter>
class RoadWalk : public Base {
 public:
  using hint_record = game::hint_record;
  using Base::C;
  using Base::CloseWindow;
  using Base::Cmn;
  using Base::Done;
  using Base::Drop;
  using Base::Exists;
  using Base::G;
  using Base::HideWindows;
  using Base::Impl;
  using Base::InBar;
  using Base::Live;
  using Base::OpenComplex;
  using Base::rt;
  using Base::Shown;
  using Base::Tap;
  using Base::Unzoom;

  static const std::vector<std::string>& Road() { return Chapter::Road(); }
  static size_t At(const std::string& e) {
    return static_cast<size_t>(std::find(Road().begin(), Road().end(), e) - Road().begin());
  }
  static std::vector<std::string> Before(size_t k) { return {Road().begin(), Road().begin() + static_cast<long>(k)}; }
  static const char* Start() { return Chapter::Start(); }
  rt::Value& Progress() { return Chapter::Progress(rt); }

  void SetUp() override {
    Base::SetUp();
    pristine_ = Progress();
  }
  // The save with these steps done (and no other), standing in `room`; windows and the black
  // bar's line taken away.
  void Load(const std::vector<std::string>& done, const std::string& room) {
    // The game left first: a note still open gives what its close gives to the game it is read in.
    rt.Call([&] { Cmn().HideNote(0); });
    Progress() = pristine_;
    this->Saved(done, room);
    Settled();
  }
  // The game as it stands saved and loaded again, standing in `room`.
  void Reload(const std::string& room) {
    Progress()["common"]["currentroom"] = room;
    rt.profiles().SaveAll();
    Settled();
  }
  void Settled() {
    this->Enter();
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
    DismissBar();
  }
  // A full-screen video, an input lock or a character's dialog set going runs to its end.
  void PlayedOut() {
    auto busy = [&] {
      return this->Locked() || rt.scene().TakesInput(game::common_impl::kVideoObject) ||
             rt.scene().TakesInput(game::common_impl::kDialogBar);
    };
    for (int waits = 0; waits < 20 && busy(); ++waits) rt.Settle(60);
  }
  void DismissBar() {
    if (Live("obj_int_blackbartext_transpanent")) {
      Tap("obj_int_blackbartext_transpanent");
      rt.Settle(2);
    }
  }
  // The step taken as done in the save, as its own tests play it; a hidden-object scene's win
  // with the steps played inside the scene, which its play does on the way.
  void MarkDone(const std::string& e) {
    Progress()[e]["done"] = 1;
    Progress()[e]["start"] = 1;
    const hint_record* r = Rec(e);
    if (!r || r->type != "win" || Prefix(r->zz) != "ho") return;
    for (const std::string& step : Road())
      if (const hint_record* in = Rec(step); InScene(in) && in->zz == r->zz) {
        Progress()[step]["done"] = 1;
        Progress()[step]["start"] = 1;
      }
  }

  const hint_record* Rec(const std::string& e) {
    auto it = G().hint.find(e);
    return it == G().hint.end() ? nullptr : &it->second;
  }
  std::string Screen() { return game::GetCurrentRoom(rt); }
  static const Entry* EntryOf(const std::string& e) {
    for (const Entry& x : Chapter::Entries())
      if (e == x.element) return &x;
    return nullptr;
  }

  // The room a step is played in, for a save made just before it.
  std::string StandFor(size_t k) {
    for (size_t j = k + 1; j-- > 0;) {
      const std::string& e = Road()[j];
      if (const Entry* x = EntryOf(e); x && *x->stand) return x->stand;
      if (const hint_record* r = Rec(e); r && (Prefix(r->room) == "rm" || Prefix(r->room) == "mg")) return r->room;
    }
    return Chapter::Start();
  }

  void GoTo(const std::string& room) {
    rt.Call([&] { Cmn().GotoRoom(room); });
    rt.Settle(5);
    HideWindows();
    rt.Settle(2);
    DismissBar();
  }

  // A complex item opened from the bar as the player opens it, by a click on its icon (which runs
  // the item's own opener), the bar brought round to it first.
  void OpenFromBar(const std::string& item) {
    rt.Call([&] { this->Bar().ShowObject(item); });
    rt.Settle(20);
    Tap(item);
    rt.Advance(0.6);
    if (Shown().empty()) OpenComplex(Tail(item));
  }

  // The step's place on screen: its room, its close-up through a gate that takes the click, or
  // its complex item opened from the bar.
  ::testing::AssertionResult OpenPlace(const hint_record& r) {
    if (!Shown().empty() && Shown() != r.zz) CloseWindow();
    if (r.room == "int_complex_inv") {
      if (!InBar(r.zz_gate)) return ::testing::AssertionFailure() << r.zz_gate << " is not in the bar";
      if (Shown() != r.zz) OpenFromBar(r.zz_gate);
      if (Shown() != r.zz) return ::testing::AssertionFailure() << r.zz << " does not open";
      return ::testing::AssertionSuccess();
    }
    // A step in a mini-game, whose record names the room it leads back to and its gate there.
    if ((Prefix(r.zz) == "mg" || Prefix(r.zz) == "ho") && Screen() == r.zz) return ::testing::AssertionSuccess();
    if (Screen() != r.room) GoTo(r.room);
    if (Screen() != r.room) return ::testing::AssertionFailure() << r.room << " does not open, " << Shown() << " shows";
    if (r.zz.empty() || C().GetCurrentSubRoom() == r.zz) return ::testing::AssertionSuccess();
    if (!C().GetCurrentSubRoom().empty()) Unzoom();
    if (!Live(r.zz_gate)) return ::testing::AssertionFailure() << "the gate " << r.zz_gate << " takes no click";
    if (Prefix(r.zz) == "mg" || Prefix(r.zz) == "ho") {
      Tap(r.zz_gate);
      rt.Settle(10);
      if (Screen() != r.zz) return ::testing::AssertionFailure() << r.zz_gate << " does not lead into " << r.zz;
      return ::testing::AssertionSuccess();
    }
    rt.Call([&] { Cmn().GotoSubRoom(r.zz); });
    rt.Settle(3);
    if (C().GetCurrentSubRoom() != r.zz) return ::testing::AssertionFailure() << r.zz << " does not open";
    return ::testing::AssertionSuccess();
  }

  // A click at the middle of `place` reaches it, or an object of the scene drawn over it that
  // takes the click for it (the take's own zone, a figure's hand), once a scrolling close-up has
  // scrolled it into view: not the room's or the close-up's backdrop, a gate or the interface.
  ::testing::AssertionResult Reachable(const std::string& place, std::string* receiver = nullptr) {
    if (!Exists(place)) return ::testing::AssertionFailure() << place << " is gone";
    ScrollTo(place);
    const rt::Rect box = rt.scene().WorldRect(place);
    const rt::Vec2 mid = box.Empty() ? rt.scene().WorldPos(place) : rt::Vec2{box.x + box.w / 2, box.y + box.h / 2};
    const std::string hit = rt.scene().HitAbove(mid, "");
    if (receiver) *receiver = hit;
    static const std::set<std::string> kNotForIt = {"rm", "zz", "ho", "mg", "grm", "gzz", "gho", "gmg"};
    const bool backdrop = kNotForIt.count(Prefix(hit)) || Tail(hit).find("background") != std::string::npos;
    const bool interface = hit.find("_int_") != std::string::npos || StartsWith(hit, "int_");
    if (hit == place || (!hit.empty() && !backdrop && !interface)) return ::testing::AssertionSuccess();
    // A group without an area of its own (a puzzle's board) is played on its pieces: a click on
    // one of them reaches it.
    if (box.Empty())
      for (const std::string& piece : rt.scene().InputObjects()) {
        if (!rt.scene().IsDescendant(piece, place)) continue;
        const rt::Rect pb = rt.scene().WorldRect(piece);
        const rt::Vec2 at = pb.Empty() ? rt.scene().WorldPos(piece) : rt::Vec2{pb.x + pb.w / 2, pb.y + pb.h / 2};
        if (rt.scene().HitAbove(at, "") != piece) continue;
        if (receiver) *receiver = piece;
        return ::testing::AssertionSuccess();
      }
    return ::testing::AssertionFailure() << "a click on " << place << " reaches " << (hit.empty() ? "nothing" : hit);
  }

  // A scrolling close-up scrolls `place` into view by its frame's button.
  void ScrollTo(const std::string& place) {
    const std::string zz = C().GetCurrentSubRoom();
    if (zz.empty() || !Exists("obj_" + Tail(zz) + "_background")) return;
    if (auto button = Impl().CheckScrollSubroomHintPos(zz, Impl().GetScrollSubroomOrient(zz), place)) {
      Tap(*button);
      rt.Settle(5);
    }
  }

  // Everything the step needs is at hand: its place opens and takes the click, its item is held.
  ::testing::AssertionResult Playable(const std::string& e, std::string* receiver = nullptr) {
    const hint_record* r = Rec(e);
    if (!r) return ::testing::AssertionFailure() << e << " has no hint record";
    if (auto open = OpenPlace(*r); !open) return open;
    if (r->type == "use" && Prefix(r->inv_obj) == "inv") {
      // An item is dropped on its place, which need not take clicks: it must be on screen.
      if (!InBar(r->inv_obj)) return ::testing::AssertionFailure() << r->inv_obj << " is not in the bar";
      if (Exists(r->use_place)) ScrollTo(r->use_place);
      if (!rt.scene().EffectivelyVisible(r->use_place))
        return ::testing::AssertionFailure() << r->use_place << " is not on screen";
      return ::testing::AssertionSuccess();
    }
    return Reachable(r->type == "get" ? r->get_obj : r->use_place, receiver);
  }

  // Plays the step as the player would once it is playable; true when it got done. A click that
  // first brings up what it acts on (a note) is followed by the click there, also when the first
  // click came while the close-up was still zooming in; a step whose record moves on with each
  // click (a code entered button by button) is followed while it moves.
  bool Play(const std::string& e) {
    std::string last_place;
    for (int tries = 0; tries < 12 && !Done(e); ++tries) {
      std::string receiver;
      if (!Playable(e, &receiver)) return false;
      const hint_record& r = *Rec(e);
      const std::string place = r.type == "get" ? r.get_obj : r.use_place;
      if (tries >= 3 && place == last_place) break;
      last_place = place;
      if (r.type == "use" && Prefix(r.inv_obj) == "inv") {
        // A full bar pages its items: the player's arrows bring the item into view first.
        rt.Call([&] { this->Bar().ShowObject(r.inv_obj); });
        rt.Settle(20);
        Drop(r.inv_obj, r.use_place);
      } else if (r.type == "use" && Exists(r.inv_obj + "_drag")) {
        // An object of the scene carried to its place: a press on it lifts its stand-in.
        rt.input().Press(r.inv_obj);
        Drop(r.inv_obj + "_drag", r.use_place);
        rt.Settle(10);
      } else if (r.type == "use" && !r.inv_obj.empty() && Exists(r.inv_obj)) {
        // Or the object itself, dragged there.
        Drop(r.inv_obj, r.use_place);
        rt.Settle(10);
      } else {
        Tap(receiver);
      }
      // A full-screen video or a dialog may run before the step is marked.
      for (int waits = 0; waits < 10 && !Done(e); ++waits) rt.Settle(60);
    }
    return Done(e);
  }

  // Every item a use from step k on needs is in the bar or still to be taken; every complex
  // item such a step lies in, likewise; no close-up gate of the room on screen that such a step
  // needs is gone.
  void ExpectNothingLost(size_t k) {
    for (size_t j = k; j < Road().size(); ++j) {
      const std::string& e = Road()[j];
      const hint_record* r = Rec(e);
      if (!r || Done(e) || InScene(r)) continue;
      if (r->type == "use" && Prefix(r->inv_obj) == "inv") {
        bool owed = false;
        for (const std::string& g : Givers(e, r->inv_obj)) {
          ASSERT_LT(At(g), Road().size()) << e << ": " << g << " is not on the road";
          owed = owed || !Done(g);
        }
        EXPECT_TRUE(owed || InBar(r->inv_obj)) << r->inv_obj << " for " << e << " is lost";
      }
      if (r->room == "int_complex_inv") {
        const std::string giver = ComplexGiver(r->zz_gate);
        ASSERT_LT(At(giver), Road().size()) << r->zz_gate << ": " << giver << " is not on the road";
        EXPECT_TRUE(!Done(giver) || InBar(r->zz_gate)) << r->zz_gate << " for " << e << " is lost";
      } else if (r->room == Screen() && Prefix(r->zz_gate) == "gzz") {
        EXPECT_TRUE(Exists(r->zz_gate)) << "the gate " << r->zz_gate << " to " << e << " is gone";
      }
    }
  }

  // A puzzle or a mini-game on screen won by its skip button once charged.
  bool Skip(const std::string& e, bool check = true) {
    rt.Advance(61);
    if (!rt.scene().TakesInput("obj_int_button_skip_button")) {
      if (check) {
        ADD_FAILURE() << "no skip offered for " << e;
      }
      return false;
    }
    Tap("obj_int_button_skip_button");
    // The puzzle's own win runs before the step is marked.
    for (int waits = 0; waits < 10 && !Done(e); ++waits) rt.Settle(30);
    return Done(e);
  }

  // One step of the road from where it is played: the hint offers it and it can be played (then
  // it is played), or its way in takes the click and the puzzle or mini-game there is won by its
  // skip (false: taken as done, a hidden-object scene played in its own tests).
  // A step played inside a hidden-object scene (an item of the scene on a place of the scene):
  // the scene's own tests play it, and its win stands for it here.
  bool InScene(const hint_record* r) const { return r && r->type != "win" && Prefix(r->zz) == "ho"; }

  bool PlayStep(const std::string& e, bool check = true) {
    const hint_record* r = Rec(e);
    if (InScene(r)) return true;
    if (r && r->type != "win") {
      const std::optional<std::string> next = Impl().NextStoryStep();
      if (check) {
        EXPECT_EQ(next.value_or("none"), e) << "the hint offers another step";
      }
      if (check) {
        EXPECT_TRUE(Impl().IsHintAvailable(e)) << "the hint holds " << e << " back";
      }
      if (check) {
        EXPECT_TRUE(Playable(e)) << r->type << " step";
      }
      bool played = Play(e);
      if (!played && StartsWith(e, "win_")) played = Skip(e, check);
      if (check) {
        EXPECT_TRUE(played) << e << " was not done by its action";
      }
      return played;
    }
    if (r) {
      // A scene's win: its gate in the room it leads back to.
      if (Screen() != r->room && Screen() != r->zz) {
        if (check) {
          ADD_FAILURE() << "neither in " << r->zz << " nor in " << r->room;
        }
        return false;
      }
      if (Screen() == r->room) {
        if (check) {
          EXPECT_TRUE(Live(r->zz_gate)) << "the gate " << r->zz_gate << " to " << e << " takes no click";
        }
        if (Prefix(r->zz) != "mg" || !Live(r->zz_gate)) return false;
        Tap(r->zz_gate);
        rt.Settle(10);
      }
      return Prefix(r->zz) == "mg" && Skip(e, check);
    }
    const Entry* x = EntryOf(e);
    if (check) {
      EXPECT_NE(x, nullptr) << e << " has neither a hint record nor a way in listed here";
    }
    if (!x || !*x->stand) return false;
    if (!Shown().empty()) CloseWindow();
    if (!C().GetCurrentSubRoom().empty() && C().GetCurrentSubRoom() != x->zz) Unzoom();
    if (Screen() != x->stand && Prefix(Screen()) == "rm") GoTo(x->stand);
    if (*x->zz) {
      if (check) {
        EXPECT_TRUE(Live(x->gate)) << "the gate " << x->gate << " takes no click";
      }
      if (!Live(x->gate)) return false;
      rt.Call([&] { Cmn().GotoSubRoom(x->zz); });
      rt.Settle(3);
    }
    if (!*x->object) {
      if (*x->zz) return Skip(e, check);
      if (check) {
        EXPECT_TRUE(Done(e)) << "entering " << x->stand << " does not do it";
      }
      return Done(e);
    }
    if (Prefix(x->object) == "inv") {
      if (check) {
        EXPECT_TRUE(InBar(x->object)) << x->object << " is not in the bar";
      }
      if (!InBar(x->object)) return false;
      OpenFromBar(x->object);
      return Skip(e, check);
    }
    std::string receiver;
    if (check) {
      EXPECT_TRUE(Reachable(x->object, &receiver));
    }
    if (receiver.empty()) return false;
    Tap(receiver);
    rt.Settle(10);
    return Done(e) || (StartsWith(e, "win_") && Skip(e, check));
  }

  // Where a step has left the player, what the hint button offers there: the first open step of
  // the place (or of the room behind an open close-up), with what it points at first when that is
  // not the step's own place: the close-up's gate, or the close-up's frame button.
  static constexpr const char* kFrameButton = "obj_int_frame_subroom_button";
  struct HereHint {
    std::string step;
    std::string first;
  };
  std::optional<HereHint> HintHere() {
    const std::string room = Screen();
    if (Prefix(room) == "ho" || !Shown().empty()) return std::nullopt;
    const std::string zz = C().GetCurrentSubRoom();
    const std::string here = zz.empty() ? room : zz;
    if (const std::optional<std::string> h = Impl().FindCurrentHintPlace(here)) {
      const hint_record& r = *Rec(*h);
      return HereHint{*h, r.zz.empty() || r.zz == here ? "" : r.zz_gate};
    }
    if (zz.empty()) return std::nullopt;
    if (const std::optional<std::string> h = Impl().FindCurrentHintPlace(room)) return HereHint{*h, kFrameButton};
    return std::nullopt;
  }

  // The hint offers, where the player stands, a step that can be played from there: what it
  // points at first takes the click, and the step's place takes the click or its item. The game
  // is put back as it was after the try, so the road goes on as listed.
  void ExpectTheHintHereLeadsOn() {
    const std::optional<HereHint> h = HintHere();
    if (!h) return;
    const std::string here = C().GetCurrentSubRoom().empty() ? Screen() : C().GetCurrentSubRoom();
    SCOPED_TRACE("the hint in " + here + " offers " + h->step);
    if (!h->first.empty()) {
      EXPECT_TRUE(Reachable(h->first)) << "what the hint points at first";
    }
    // The frame's button closes the close-up: the step lies in the room behind it.
    if (h->first == kFrameButton) Unzoom();
    const rt::Value saved = rt.State();
    const hint_record& r = *Rec(h->step);
    if (r.type == "win" || InScene(&r)) {
      // A scene's step: its way in takes the click; the scene's own tests play it.
      EXPECT_TRUE(OpenPlace(r)) << "the way into the scene";
    } else {
      const bool played = Play(h->step) || (StartsWith(h->step, "win_") && Skip(h->step, false));
      EXPECT_TRUE(played) << "the hint's step is not played where it points";
    }
    // A note the step left open gives what it gives to the game it was read in, not to the save.
    rt.Call([&] { Cmn().HideNote(0); });
    rt.State() = saved;
  }

  // The step after which the player holds `item`: its take, a take of one of its parts, or the
  // step the exception lists name.
  std::vector<std::string> Givers(const std::string& use, const std::string& item) {
    for (const auto& [u, partner] : Chapter::MultyUse())
      if (u == use) return {partner};
    for (const auto& [u, parts] : Chapter::MultyObj())
      if (u == use) {
        std::vector<std::string> all;
        for (int n = 1; n <= parts; ++n) all.push_back("get_" + Tail(item) + std::to_string(n));
        return all;
      }
    return {"get_" + Tail(item)};
  }
  std::string ComplexGiver(const std::string& item) {
    auto it = Chapter::ComplexGivers().find(item);
    return it != Chapter::ComplexGivers().end() ? it->second : "get_" + Tail(item);
  }

  // A close-up's last step on the road that takes its gate away leaves nothing in it that takes a
  // press: an object the step gave a press (a box it opened) could never be reached again.
  void ExpectNothingLeftToPress(size_t k) {
    const hint_record* r = Rec(Road()[k]);
    if (!r || Prefix(r->zz) != "zz" || Prefix(r->zz_gate) != "gzz" || !Exists(r->zz)) return;
    for (size_t j = k + 1; j < Road().size(); ++j)
      if (const hint_record* later = Rec(Road()[j]); later && later->zz == r->zz) return;
    if (this->Live(r->zz_gate)) return;
    const rt::Scene& scene = rt.scene();
    for (const std::string& name : scene.Names()) {
      if (!scene.IsDescendant(name, r->zz) || !this->O(name).Input() || known_left_.count(name)) continue;
      const rt::BoundHandler* press = scene.GetHandler(name, rt::InputEvent::Press);
      const rt::BoundHandler* release = scene.GetHandler(name, rt::InputEvent::Release);
      EXPECT_FALSE((press && *press) || (release && *release))
          << name << " takes presses in " << r->zz << ", whose gate " << r->zz_gate << " went with " << Road()[k];
    }
  }

  // Step by step along the road, the game saved and loaded again before each step, standing where
  // the step is played: the hint offers the step, its place takes the click and its item is held;
  // every item and complex item a later step needs is held or still to be taken; no close-up gate
  // of the room a later step needs is gone. Each step is then played as the player plays it; a
  // scene's or a puzzle's win, played in its own tests, is taken as done once its way in takes the
  // click. The walk ends before `end` (the whole road by default).
  void WalkTheRoad(size_t end = static_cast<size_t>(-1), size_t begin = 0) {
    end = std::min(end, Road().size());
    Load({}, Chapter::Start());
    if (begin > 0) Load(Before(begin), StandFor(begin));
    for (size_t k = begin; k < end; ++k) {
      const std::string& e = Road()[k];
      SCOPED_TRACE(std::to_string(k) + " " + e + ", standing in " + Screen());
      // A step taken as done in the save leaves the scene as it was: nothing to ask the hint there.
      bool played = true;
      if (!Done(e)) {
        ExpectNothingLost(k);
        played = PlayStep(e, !known_.count(e)) && Done(e);
        if (!played) MarkDone(e);
      }
      rt.Settle(30);
      // What the step set going (a full-screen video, a dialog) runs to its end before the save.
      for (int waits = 0; waits < 20 && this->Locked(); ++waits) rt.Settle(60);
      HideWindows();
      rt.Settle(2);
      if (played) ExpectNothingLeftToPress(k);
      // While the tutorial leads, it says what to press, not the hint.
      if (hint_here_ && played && k + 1 < end && !StartsWith(Road()[k + 1], "tutor_") && !known_.count(e))
        ExpectTheHintHereLeadsOn();
      if (k + 1 < end) Reload(StandFor(k + 1));
    }
  }

  // The walk asks the hint where each step leaves the player (on by default).
  bool hint_here_ = true;
  // Steps of a known fault, each with its reason where the chapter lists it: played or taken as
  // done without their checks, and no hint asked where they leave the player.
  std::set<std::string> known_;
  // Objects of a known fault left taking presses in a close-up whose gate went with its last step
  // (the chapter lists them with the reason); a new one fails.
  std::set<std::string> known_left_;

 private:
  rt::Value pristine_;
};

// A fresh game for one case of a loop.
template <class Walk>
struct Fresh : Walk {
  Fresh() { this->SetUp(); }
  void TestBody() override {}
};

// A close-up (or complex item) and the steps the road plays in it, in their order.
struct Closeup {
  std::string gate;
  std::vector<std::string> steps;
};

// Every close-up's (and complex item's) last step on the road, taken as soon as the scene lets it
// with one earlier step of the same close-up left undone: from the save before that step, the road
// is played on without it (and without what cannot be played without it); if the scene then takes
// the last step, the close-up stays for the step left, unless that went along with it, and the
// step can still be played. Close-ups whose last step lies at or past `end` are left out.
// Close-ups named in `known` (a known fault, listed with its reason where the chapter calls this)
// are left out too.
template <class Walk>
void TakeEachLastStepEarly(size_t end = static_cast<size_t>(-1), const std::set<std::string>& known = {}) {
  const std::vector<std::string>& road = Walk::Road();
  end = std::min(end, road.size());
  std::vector<Closeup> closeups;
  {
    Fresh<Walk> probe;
    probe.Load({}, Walk::Start());
    std::map<std::string, size_t> at;
    for (const std::string& e : road) {
      const game::hint_record* r = probe.Rec(e);
      if (!r || r->zz_gate.empty() || r->type == "win") continue;
      if (!at.count(r->zz_gate)) {
        at[r->zz_gate] = closeups.size();
        closeups.push_back({r->zz_gate, {}});
      }
      closeups[at[r->zz_gate]].steps.push_back(e);
    }
  }
  int played = 0;
  for (const Closeup& c : closeups) {
    const std::string& last = c.steps.back();
    if (Walk::At(last) >= end || known.count(c.gate)) continue;
    for (size_t i = 0; i + 1 < c.steps.size(); ++i) {
      const std::string& other = c.steps[i];
      SCOPED_TRACE(last + " before " + other + " in " + c.gate);
      Fresh<Walk> t;
      t.Load({}, Walk::Start());
      t.Load(Walk::Before(Walk::At(other)), t.StandFor(Walk::At(other)));
      // A step the one before it does at once (a take at the end of a use) is never left undone.
      if (t.Done(other) || !t.Playable(other)) continue;
      if (Walk::At(other) > 0) {
        t.Load(Walk::Before(Walk::At(other) - 1), t.StandFor(Walk::At(other) - 1));
        if (t.PlayStep(road[Walk::At(other) - 1], false) && t.Done(other)) continue;
      }
      t.Load(Walk::Before(Walk::At(other)), t.StandFor(Walk::At(other)));
      for (size_t j = Walk::At(other) + 1; j < Walk::At(last); ++j) {
        const std::string& e = road[j];
        const bool stepped = !t.Done(e) && t.PlayStep(e, false);
        // What it set going plays out before the next press, as the player waits for it.
        t.PlayedOut();
        if (t.Done(e) || stepped || !t.Rec(e) || t.Rec(e)->type != "win") continue;
        // A hidden-object scene's win, played in its own tests, taken as done from its way in.
        if (!t.Live(t.Rec(e)->zz_gate)) continue;
        t.Progress()[e]["done"] = 1;
        t.Reload(t.StandFor(j + 1));
      }
      // The scene does not let the last step come first: nothing to strand.
      if (t.Done(other) || !t.PlayStep(last, false)) continue;
      ++played;
      // A take that closes its close-up (the showcase's key) refuses its gate until the close-up
      // has zoomed out: the player waits for that before he clicks the gate again.
      t.PlayedOut();
      t.rt.Settle(5);
      const game::hint_record* r = t.Rec(last);
      ASSERT_NE(r, nullptr);
      // Closing a complex item takes what it still holds.
      if (r->room == "int_complex_inv") t.CloseWindow();
      if (t.Done(other)) continue;  // taken along
      const game::hint_record* left = t.Rec(other);
      // A step that moves elsewhere by design (a fragment carried into another spring) is played
      // there; the road's walk and the room's own tests play it.
      if (!left || left->zz_gate != c.gate) continue;
      if (r->room == "int_complex_inv") {
        EXPECT_TRUE(t.InBar(c.gate)) << c.gate << " left the bar";
      } else {
        if (!t.C().GetCurrentSubRoom().empty()) t.Unzoom();
        if (t.Done(other)) continue;  // given by a note left with the close-up
        EXPECT_TRUE(t.Live(c.gate)) << "the gate " << c.gate << " closed";
      }
      EXPECT_TRUE(t.Playable(other)) << other << " is left behind";
    }
  }
  EXPECT_GT(played, 0);
}

}  // namespace road_walk
