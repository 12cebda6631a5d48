/*
 * Runs a seven-step puzzle whose whole progress sits in one saved record: solved marks per
 * sub-puzzle, marks for placed pieces, and an eight-entry state list. Input handlers change that
 * record and start an animation, while entry and reset rebuild the scene from it through
 * DrawScene. Six loose pieces link the sub-puzzles, since solving one uncovers a piece that
 * another needs before it takes input. On entry, moves cut off before their animation ended are
 * settled first, then pieces placed too early are taken back, and then the scene is drawn. Reset
 * and Skip keep a copy of the old record, write the new one, and animate from the copy. Winning
 * plays the outro, marks the element done, saves, and switches to the next level.
 */
#include "game/levels/level1/mg_mechanism/mg_mechanism.h"

#include <algorithm>
#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/mg_mechanism/audio/";
constexpr const char* kDragSound = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kDropSound = "assets/levels/level1/ho_inpicture/audio/aud_drop_element";

// Groups that stop taking input once the element is done; the subscriber in Init walks this list.
// A new clickable group has to be added here, or it stays live after the win.
const char* const kPlayGroups[] = {"obj_mechanism_center",  "obj_mechanism_items",      "obj_mechanism_apply",
                                   "obj_mechanism_puzzle",  "obj_mechanism_flags",      "obj_mechanism_towers",
                                   "obj_mechanism_figures", "obj_mechanism_figures_2",  "obj_mechanism_windows",
                                   "obj_mechanism_lianas",  "spr_mechanism_hint_button"};
const char* const kGearSprites[] = {"11", "12", "21", "22", "31", "32", "41", "42", "51", "52", "61", "62"};
// The segment a circle part fills.
constexpr int kCircleSegment[] = {4, 12, 9};
// By piece, the sub-puzzle whose solution uncovers it: before that it lies hidden (the third
// circle part under its cover) and cannot be placed.
constexpr int kUncoveredBy[] = {3, 4, 5, 1, 4, 6};

std::string Segment(int k) { return "spr_mechanism_segment_" + std::to_string(k); }

// Makes a list of n equal entries, used with 0 for a fresh record and with 1 for a solved one.
rt::Value Flags(int n, int v) {
  rt::Value a = rt::Value::array();
  for (int i = 0; i < n; ++i) a.push_back(v);
  return a;
}

bool IsFlag(const rt::Value& v) { return v.is_number() && (v == 0 || v == 1); }
bool FlagList(const rt::Value& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const rt::Value& f : v)
    if (!IsFlag(f)) return false;
  return true;
}
// Exactly the numbers of `want`, each once.
bool Permutation(const rt::Value& v, std::vector<int> want) {
  // The sizes are compared first, so after sorting a duplicate must push out a wanted number: 2,
  // 2, 3 against 1, 2, 3 differs in the first place and fails.
  if (!v.is_array() || v.size() != want.size()) return false;
  std::vector<int> got;
  for (const rt::Value& e : v) {
    if (!e.is_number_integer()) return false;
    got.push_back(e.get<int>());
  }
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  return got == want;
}
// Both ends are included, so Range(1, 7) gives seven numbers; from above to gives an empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i <= to; ++i) r.push_back(i);
  return r;
}
}  // namespace

const mg_mechanism::PieceRow& mg_mechanism::Row(Piece p) {
  // The rows are indexed by the Piece value, so their order must match the enum and also
  // kUncoveredBy, which is indexed the same way. The table is static, so the returned reference
  // stays valid after the call.
  static const PieceRow kRows[kPieces] = {
      {"use_mechanismwindow", "use_window", "spr_mechanism_wave_window", "obj_mechanism_wave_1",
       "obj_mechanism_apply_window"},
      {"use_mechanismtower", "use_tower", "spr_mechanism_house_tower", "obj_mechanism_items_2",
       "obj_mechanism_apply_tower"},
      {"use_mechanismgear", "use_gear", "spr_mechanism_tower_gear", "obj_mechanism_items", "obj_mechanism_apply_gear"},
      {"use_mechanismcircle1", "use_circlepart1", "spr_mechanism_circle_part_1", "obj_mechanism_items",
       "obj_mechanism_apply_circle"},
      {"use_mechanismcircle2", "use_circlepart2", "spr_mechanism_circle_part_2", "obj_mechanism_items_2",
       "obj_mechanism_apply_circle"},
      {"use_mechanismcircle3", "use_circlepart3", "spr_mechanism_circle_part_3", "obj_mechanism_items",
       "obj_mechanism_apply_circle"}};
  return kRows[p];
}

// ------------------------------------------------------------------------------ the record

rt::Value mg_mechanism::StartState() {
  // Entries by index: 0 five lianas, each with three flower flags and their sum; 1 seven flags; 2
  // the figurine order; 3 the windows by house, floor and slot, 0 meaning an empty slot; 4 the
  // towers; 5 the ten gear parts found; 6 the ring order; 7 the current stage, counted from 1.
  // SolvedState, ValidRecord and the drawing code depend on these positions.
  rt::Value lianas = rt::Value::array();
  for (int l = 0; l < 5; ++l) lianas.push_back(Flags(4, 0));
  return rt::Value::array({lianas,
                           Flags(7, 0),
                           {4, 5, 7, 2, 1, 3, 6},
                           rt::Value::parse("[[[31,32],[21,0]],[[23,33],[0,11]],[[22,12],[13,0]]]"),
                           {{"changed", {0, 0}}, {"complete", {0, 0, 0, 0}}},
                           Flags(10, 0),
                           {1, 11, 9, 2, 8, 3, 6, 10, 12, 5, 7, 4},
                           1});
}

rt::Value mg_mechanism::SolvedState() {
  rt::Value lianas = rt::Value::array();
  // The last number is the sum of the three flags before it; ValidRecord refuses a liana where the
  // two disagree.
  for (int l = 0; l < 5; ++l) lianas.push_back({1, 1, 1, 3});
  rt::Value ring = rt::Value::array();
  for (int k = 1; k <= kSegments; ++k) ring.push_back(k);
  // The third mark in "complete" is 0 even here, so a test for four ones would not recognise the
  // solved towers.
  return rt::Value::array({lianas,
                           Flags(7, 1),
                           {2, 6, 1, 3, 5, 7, 4},
                           rt::Value::parse("[[[11,12],[13,0]],[[21,22],[0,23]],[[31,32],[33,0]]]"),
                           {{"changed", {0, 0}}, {"complete", {1, 1, 0, 1}}},
                           Flags(10, 1),
                           ring,
                           7});
}

// Tests run from the outside in: each level's type and size is checked before its elements are
// indexed or converted, so the order of the tests matters. Skip relies on the result before it
// animates from a record.
bool mg_mechanism::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !IsFlag(rt::At(rec, "skip")) || !FlagList(rt::At(rec, "stages"), kStages)) return false;
  const rt::Value& use = rt::At(rec, "use_state");
  if (!use.is_object()) return false;
  for (int p = 0; p < kPieces; ++p)
    if (!IsFlag(rt::At(use, Row(static_cast<Piece>(p)).flag))) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != 8) return false;
  if (!s[0].is_array() || s[0].size() != 5) return false;
  for (const rt::Value& liana : s[0]) {
    if (!liana.is_array() || liana.size() != 4) return false;
    for (int f = 0; f < 3; ++f)
      if (!IsFlag(liana[f])) return false;
    // The fourth number must equal the sum of the flags: 1, 0, 1, 2 passes and 1, 0, 1, 3 fails.
    // The flags were checked just above, so converting them to int is allowed here.
    if (!liana[3].is_number() || liana[3] != liana[0].get<int>() + liana[1].get<int>() + liana[2].get<int>())
      return false;
  }
  if (!FlagList(s[1], 7) || !Permutation(s[2], Range(1, 7))) return false;
  // The windows: the same empty slots as the start, the nine windows each once in the others.
  const rt::Value start_windows = StartState()[3];
  rt::Value windows = rt::Value::array();
  if (!s[3].is_array() || s[3].size() != 3) return false;
  for (size_t h = 0; h < 3; ++h) {
    if (!s[3][h].is_array() || s[3][h].size() != 2) return false;
    for (size_t f = 0; f < 2; ++f) {
      if (!s[3][h][f].is_array() || s[3][h][f].size() != 2) return false;
      for (size_t k = 0; k < 2; ++k) {
        const rt::Value& w = s[3][h][f][k];
        // A slot must be empty exactly where the start has it empty. The first house starts with
        // 21 and 0 on its second floor, so there the second slot must hold 0 and the first must
        // not.
        if (!w.is_number_integer() || (w == 0) != (start_windows[h][f][k] == 0)) return false;
        if (w != 0) windows.push_back(w);
      }
    }
  }
  // Twelve slots less the three empty ones leave nine windows, so a window entered twice means
  // another is missing and the test fails.
  if (!Permutation(windows, {11, 12, 13, 21, 22, 23, 31, 32, 33})) return false;
  const rt::Value& changed = rt::At(s[4], "changed");
  if (!FlagList(rt::At(s[4], "complete"), 4) || !changed.is_array() || changed.size() != 2 ||
      !changed[0].is_number_integer() || !changed[1].is_number_integer())
    return false;
  // Zero for both means that no tower is noted as changed. Otherwise both must name a real tower:
  // 3 and 1 passes, while 3 and 2 or 0 and 1 is refused.
  const int pair = changed[0].get<int>(), tower = changed[1].get<int>();
  // Pair 3 has the single tower 31.
  if (!((pair == 0 && tower == 0) || (pair >= 1 && pair <= 4 && tower >= 1 && tower <= (pair == 3 ? 1 : 2))))
    return false;
  if (!FlagList(s[5], 10) || !Permutation(s[6], Range(1, kSegments))) return false;
  return s[7].is_number_integer() && s[7] >= 1 && s[7] <= kStages;
}

bool mg_mechanism::RingSolved(const rt::Value& order) {
  // Finds where segment 1 lies and reads on from there, wrapping at the end, so the ring counts as
  // solved in any rotation. With 11, 12, 1, 2 up to 10, the start is index 2; for k = 10 the index
  // is (2 + 10) % 12 = 0, which holds 11 as wanted.
  if (!order.is_array() || order.size() != static_cast<size_t>(kSegments)) return false;
  size_t s = 0;
  while (s < order.size() && order[s] != 1) ++s;
  if (s == order.size()) return false;
  for (int k = 0; k < kSegments; ++k)
    if (order[(s + k) % kSegments] != k + 1) return false;
  return true;
}

void mg_mechanism::StartConditions() {
  // Overwrites four fields of the record and leaves others alone. Reset must copy the record
  // before calling this if its undo steps still need the old values.
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["stages"] = Flags(kStages, 0);
  rec["state"] = StartState();
  rt::Value use = rt::Value::object();
  for (int p = 0; p < kPieces; ++p) use[Row(static_cast<Piece>(p)).flag] = 0;
  rec["use_state"] = use;
}

// ------------------------------------------------------------------------------ life

mg_mechanism::mg_mechanism()
    : chapter_minigame({kRoom, kElement, "mg_pier", kPierEnv, "mechanism_pier", "mechanism"}) {}

void mg_mechanism::Bind(rt::Bindings& b) {
  b.Add("HintClick", &mg_mechanism::HintClick);
  b.Add("ObjectFocusHandIn", &mg_mechanism::FocusHandIn);
  b.Add("ObjectFocusHandOut", &mg_mechanism::FocusHandOut);
  b.Add("ObjectFocusGetIn", &mg_mechanism::FocusGetIn);
  b.Add("ObjectFocusGetOut", &mg_mechanism::FocusGetOut);
  b.Add("StartDrag", &mg_mechanism::StartDrag);
  // These six names are the first strings of the rows in Row; a name changed in one place has to
  // be changed in the other.
  b.Add("use_mechanismwindow", &mg_mechanism::UseWindow);
  b.Add("use_mechanismtower", &mg_mechanism::UseTower);
  b.Add("use_mechanismgear", &mg_mechanism::UseGear);
  b.Add("use_mechanismcircle1", &mg_mechanism::UseCircle1);
  b.Add("use_mechanismcircle2", &mg_mechanism::UseCircle2);
  b.Add("use_mechanismcircle3", &mg_mechanism::UseCircle3);
  b.Add("ClkLianaFlower", &mg_mechanism::ClkLianaFlower);
  b.Add("FlowersFocusIn", &mg_mechanism::FlowersFocusIn);
  b.Add("FlowersFocusOut", &mg_mechanism::FlowersFocusOut);
  b.Add("ClkFlag", &mg_mechanism::ClkFlag);
  b.Add("ClkFigurine", &mg_mechanism::ClkFigurine);
  b.Add("ClkWindow", &mg_mechanism::ClkWindow);
  b.Add("ClkTower", &mg_mechanism::ClkTower);
  b.Add("Find", &mg_mechanism::Find);
  b.Add("OnStartDrag", &mg_mechanism::OnStartDrag);
  b.Add("OnDrag", &mg_mechanism::OnDrag);
  b.Add("OnEndDrag", &mg_mechanism::OnEndDrag);
}

void mg_mechanism::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  game().hint[kElement] = hint_record{"win", "mg_pier", kRoom, "gmg_pier_mechanism", "", "", ""};
  // These members are not part of the saved record, so they are cleared by hand here.
  win_running_ = false;
  figures_ = {};
  windows_ = {};
  center_ = {};
  // The home positions are read once, before a drag can move the pieces. SendHome uses them for
  // the rest of the module's life, so reading them later could record a place where a piece was
  // dropped.
  for (int p = 0; p < kPieces; ++p) {
    rt::Obj piece = O(Row(static_cast<Piece>(p)).object);
    homes_[p] = {piece.X(), piece.Y()};
  }
  cmn().AddSubscriber(kElement, Safe([this] {
                        // A notification for the element does not by itself mean that it is done,
                        // so the groups keep their input until the event check passes.
                        if (!cmn().IsEventDone(kElement)) return;
                        for (const char* group : kPlayGroups) O(group).SetInput(false);
                      }),
                      kRoom);
}

void mg_mechanism::PreOpen() {
  win_running_ = false;
  Enter();
  // Must come before the loop below, which asks which sub-puzzles are solved; both must come
  // before DrawScene, which draws whatever the record says by then.
  SettleCutEnds();
  // A piece saved as placed before it was uncovered goes back home, to be placed once it is;
  // a ring solved with it stays solved.
  if (!Solved(7))
    for (int p = 0; p < kPieces; ++p)
      if (Placed(static_cast<Piece>(p)) && !Solved(kUncoveredBy[p]))
        Rec()["use_state"][Row(static_cast<Piece>(p)).flag] = 0;
  if (Stage() != 6) cmn().PlayAudio("env", kGearsEnv);
  DrawScene();
}

void mg_mechanism::Open() {
  // Outside a replay there are three cases: unfinished play shows the minigame and starts its
  // clock, a solved ring without the done event replays the outro, and a done event goes straight
  // to the next level.
  if (!Replay()) {
    if (!cmn().IsEventDone(kElement)) {
      if (Solved(7)) {
        // Left during the win: the outro plays again.
        Win();
      } else {
        cmn().MiniGameShow();
        cmn().StartTimePassing(kRoom);
      }
    }
  } else {
    ShowReplayButtons();
  }
  // Reached when the win was already recorded but the game came back to this room: there is
  // nothing left to play, so the level switch is made again.
  if (!Replay() && cmn().IsEventDone(kElement)) HandOver();
}

void mg_mechanism::PreClose() {
  // The drag mode belongs to the device, not to this scene. PieceEnd turns it off when the ring is
  // complete, and without this line that would carry over to the next room.
  DragMode(true);
  Leave(!cmn().IsEventDone(kElement));
}

// The last move of the lianas, the flags, the figurines, the windows and the gears is written at
// once and its sub-puzzle counted solved only when its animation ends: a game closed in between
// would come back to a solved group that takes no more input. The entry counts it as that end does.
void mg_mechanism::SettleCutEnds() {
  const rt::Value& s = Rec()["state"];
  // The stage is moved up but never down, so settling an earlier group cannot throw back a record
  // that is already further on.
  auto raise = [this](int stage) {
    if (Stage() < stage) SetStage(stage);
  };
  if (!Solved(1) && LianasCleared(s[0])) {
    SetSolved(1);
    // Lianas and flags can be solved in either order. If the flags are already marked the stage
    // goes to 3; if not it goes to 2, and the flag check below lifts it to 3 when it settles them.
    // Flags solved alone leave the stage where it is.
    raise(Solved(2) ? 3 : 2);
  }
  if (!Solved(2) && FlagsOpen(s[1])) {
    SetSolved(2);
    if (Solved(1)) raise(3);
  }
  if (Solved(1) && Solved(2) && !Solved(3) && FiguresSolved(s[2])) {
    SetSolved(3);
    raise(4);
  }
  // Window 31 stands in the list from the start, even while its piece is still loose, so the list
  // alone does not show that the piece was placed; that has to be asked separately.
  if (Solved(3) && Placed(kWindow) && !Solved(4) && WindowsSolved(s[3])) {
    SetSolved(4);
    raise(5);
  }
  if (Solved(5) && Placed(kGear) && !Solved(6) && GearsFound(s[5])) {
    SetSolved(6);
    raise(7);
  }
}

// ------------------------------------------------------------------------------ helpers

void mg_mechanism::RunTimer(const std::string& timer, double seconds, std::function<void()> then) {
  O(timer).SetDuration(seconds).OnEnd(Safe(std::move(then))).TimerStart(seconds);
}

void mg_mechanism::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_mechanism::Fade(const std::string& name, double from, double to, double d, rt::Callback then) {
  // The fade starts from the given value, whatever the current alpha is. Without a follow-up an
  // empty callback is passed on rather than a wrapped empty function, so nothing gets called at
  // the end.
  O(name).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {d, 0, {to}}}, then ? Safe(std::move(then)) : rt::Callback{});
}

void mg_mechanism::FlyTo(const std::string& name, rt::Vec2 from, rt::Vec2 to, double d, rt::Callback then) {
  O(name).Animate(rt::Prop::Pos, {{0, 0, {from.x, from.y}}, {d, 0, {to.x, to.y}}},
                  then ? Safe(std::move(then)) : rt::Callback{});
}

void mg_mechanism::DragMode(bool on) { R().device().drag_mode = on ? "drag" : "none"; }

void mg_mechanism::ObjectFocus(const rt::Pointer& p, bool in, int cursor, bool raise) {
  const std::string name = rt::Str(O(p.object).Data("focus"));
  if (name.empty()) return;
  rt::Obj focus = O("spr_mechanism_" + name + "_focus");
  // The time shrinks with the distance left, so a pointer moving in and out quickly keeps an even
  // speed: at alpha 0.6 fading in takes 0.4 * 0.3 = 0.12 seconds and fading out 0.6 * 0.3 = 0.18.
  const double a = focus.Alpha();
  const double d = in ? (1 - a) * 0.3 : a * 0.3;
  focus.Animate(rt::Prop::Alpha, {{0, 2, {a}}, {d, 2, {in ? 1.0 : 0.0}}});
  cmn().ShowCursor(in ? cursor : 1);
  if (raise) O("spr_mechanism_" + name).SetZ(in ? 2 : 0);
}

// ------------------------------------------------------------------------------ drawing

void mg_mechanism::DrawScene() {
  const bool lianas = Solved(1), flags = Solved(2), figures = Solved(3), windows = Solved(4), towers = Solved(5),
             gears = Solved(6);
  O("obj_mechanism_lianas").SetInput(!lianas);
  O("spr_mechanism_circle_part_1").SetInput(lianas);
  O("obj_mechanism_flags").SetInput(!flags);
  // The figurines need both the lianas and the flags solved, and they stop taking input once they
  // are solved themselves.
  const bool figures_open = lianas && flags && !figures;
  O("obj_mechanism_figures").SetInput(figures_open);
  O("obj_mechanism_figures_2").SetInput(figures_open);
  if (figures) {
    // This group is the home of the window piece, so bringing it from -510 to 0 brings the piece
    // along with it.
    O("obj_mechanism_wave_1").SetInput(true).SetX(0);
  } else {
    O("obj_mechanism_wave_1").SetInput(false).SetX(-510);
    O("spr_mechanism_wave_window").SetInput(true);
  }
  O("spr_mechanism_circle_part_2").SetInput(windows);
  O("spr_mechanism_house_tower").SetInput(windows);
  // The flag group gets the same shift as the house, so the two keep their places relative to each
  // other; change both values together. The towers and obj_mechanism_flags_2 are paired the same
  // way below.
  O("obj_mechanism_house_2").SetY(windows ? -116 : 0);
  O("obj_mechanism_flags_3").SetY(windows ? -116 : 0);
  O("spr_mechanism_tower_gear").SetInput(towers);
  O("obj_mechanism_towers").SetY(towers ? 83 : 0);
  O("obj_mechanism_flags_2").SetY(towers ? 83 : 0);
  O("spr_mechanism_tower_31_on").SetAlpha(towers ? 1 : 0);

  for (int p = 0; p < kPieces; ++p) {
    const Piece piece = static_cast<Piece>(p);
    // Wherever a drag left it, every entry and every reset draws the piece at home.
    SendHome(piece);
    // PieceEnd sets the same final look that follows a live placing, so a loaded scene and a
    // played one agree. The cases below draw the piece as still loose.
    if (Placed(piece)) {
      PieceEnd(piece);
      continue;
    }
    switch (piece) {
      case kWindow:
        O("spr_mechanism_window_31").SetAlpha(0);
        O("spr_mechanism_wave_window").SetAlpha(1);
        break;
      case kTower:
        O("spr_mechanism_tower_21").SetAlpha(0);
        O("spr_mechanism_tower_21_sh").SetAlpha(0);
        O("obj_mechanism_towers").SetInput(false);
        O("spr_mechanism_house_tower").SetAlpha(1);
        break;
      case kGear:
        O("obj_mechanism_apply_gear").SetInput(false);
        O("spr_mechanism_tower_gear").SetAlpha(1);
        // The video stands on its first frame as a still picture until the gear is placed;
        // PieceEnd hides it afterwards.
        O("vid_mechanism_explosion").SetAlpha(1);
        R().clock().VideoSetFrame("vid_mechanism_explosion", 0);
        O("obj_mechanism_gears").SetAlpha(0);
        O("obj_mechanism_puzzle").SetAlpha(0).SetInput(false);
        break;
      default:
        // The circle parts are the last pieces in the enum, so subtracting kCircle1 gives the
        // table index: kCircle2 gives 1, which is segment 12.
        O(Segment(kCircleSegment[p - kCircle1])).SetAlpha(0);
        O(Row(piece).object).SetAlpha(1);
        break;
    }
  }
  // Under its cover until the gears are solved; once placed it is drawn in the ring instead.
  O("spr_mechanism_circle_part_3").SetInput(gears && !Placed(kCircle3));
  // Has to follow the loop above: with the gear placed, PieceEnd has just made obj_mechanism_gears
  // visible, and here it is hidden again in favour of the spinning animation.
  if (gears) {
    O("spr_mechanism_hidden_cover").SetX(275);
    O("spr_mechanism_gear_chain").SetX(652);
    O("obj_mechanism_gears").SetAlpha(0);
    O("anm_mechanism_gears_spin").SetAlpha(1);
    R().clock().PlaySequence("anm_mechanism_gears_spin", "", true);
  }
  // With one part missing the centre takes no input. When all three are in, PieceEnd has already
  // opened it in the loop above.
  if (!Placed(kCircle1) || !Placed(kCircle2) || !Placed(kCircle3)) {
    O("obj_mechanism_center").SetInput(false);
    O("obj_mechanism_apply_circle").SetInput(false);
  }
  // A replay overrules what the loop and the gears branch have just drawn, including the animation
  // started there, so this block must stay below them.
  if (Replay()) {
    for (const char* anim : {"anm_mechanism_gears_spin", "anm_mechanism_gears_start"}) {
      R().clock().StopSequence(anim);
      O(anim).SetAlpha(0).SetFrame(0);
    }
    O("anm_mechanism_gears_spin_1").SetAlpha(1).SetFrame(0);
    R().clock().PlaySequence("anm_mechanism_gears_spin_1", "", true);
    O("spr_mechanism_hidden_cover").SetX(351);
    O("spr_mechanism_circle_part_3").SetAlpha(1).SetInput(false);
    for (int seg : kCircleSegment) O(Segment(seg)).SetAlpha(0);
  }
  DrawLianas();
  DrawFlags();
  DrawFigures();
  DrawWindows();
  DrawTowers();
  DrawGears();
  center_ = {};
  MoveObjects(false);
}

// ------------------------------------------------------------------------------ pieces

void mg_mechanism::StartDrag(const rt::Pointer& p) {
  cmn().PlayAudio("snd", kDragSound);
  // While dragged, the piece hangs on a separate group; Place puts it back under its home group on
  // every path.
  O(p.object).Attach("obj_mechanism_items_fly");
}

void mg_mechanism::SendHome(Piece piece) {
  const PieceRow& row = Row(piece);
  // The piece is attached before it is positioned, because the stored coordinates were read while
  // it hung under its home group.
  O(row.object).Attach(row.home).SetPos(homes_[piece].x, homes_[piece].y);
}

void mg_mechanism::Place(Piece piece) {
  const PieceRow& row = Row(piece);
  O(row.object).Attach(row.home);
  // A piece still hidden is never placed, whatever let it be dragged.
  if (!Solved(kUncoveredBy[piece])) {
    SendHome(piece);
    return;
  }
  if (!cmn().ApplyObj(row.object, row.target)) {
    cmn().WrongApply();
    // Let go off its target the piece goes home: where it was let go a button or a margin's
    // toast may lie over it.
    SendHome(piece);
    return;
  }
  // The mark is written before the animation starts, so a game closed during the fade comes back
  // with the piece placed and DrawScene completes its look.
  Rec()["use_state"][row.flag] = 1;
  O(row.object).SetAlpha(0);
  cmn().Lock(1);
  cmn().PlayAudio("snd", kDropSound);
  // This lifts the lock taken above, and only then opens the next group through PieceEnd. The
  // piece is captured by value because the callback runs after Place has returned.
  auto done = [this, piece] {
    cmn().Lock(0);
    PieceEnd(piece);
  };
  switch (piece) {
    case kWindow:
      O("spr_mechanism_window_31").Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}}, Safe(done));
      break;
    case kTower:
      O("spr_mechanism_tower_21_sh").Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}});
      O("spr_mechanism_tower_21").Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}}, Safe(done));
      break;
    case kGear:
      // Does not use `done`: the explosion is a longer chain that lifts the lock and calls
      // PieceEnd itself in its last step.
      Explosion();
      break;
    default:
      O(Segment(kCircleSegment[piece - kCircle1])).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}}, Safe(done));
      break;
  }
}

void mg_mechanism::Explosion() {
  // Each step starts in the end callback of the one before: fade, gear sequence, video, highlight
  // timer. The lock from Place is held throughout, so a step that failed to call the next would
  // leave the input locked.
  O("anm_mechanism_gears_start")
      .Animate(
          rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}}, Safe([this] {
            Sound("aud_gearsstick");
            O("obj_mechanism_gears").SetAlpha(0);
            O("anm_mechanism_gears_start").SetAlpha(1);
            R().clock().PlaySequence(
                "anm_mechanism_gears_start", "", false, Safe([this] {
                  cmn().StopAllEnv(kPierEnv);
                  cmn().PlayAudio("env", kPierEnv);
                  Sound("aud_mechanismexplode");
                  O("vid_mechanism_explosion").SetAlpha(1);
                  O("obj_mechanism_gears").SetAlpha(1);
                  O("anm_mechanism_gears_start").SetAlpha(0);
                  for (const char* g : kGearSprites)
                    O(std::string("spr_mechanism_gear_") + g).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}});
                  // The puzzle waits through the first 0.5 seconds, while the gear sprites fade
                  // out, and fades in during the next 0.5.
                  O("obj_mechanism_puzzle").Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.5, 0, {0}}, {1, 0, {1}}});
                  R().clock().VideoPlay("vid_mechanism_explosion", false, Safe([this] {
                                          for (int i = 1; i <= 10; ++i)
                                            O("spr_mechanism_gear_part_" + std::to_string(i) + "_focus")
                                                .Animate(rt::Prop::Alpha,
                                                         {{0, 2, {0}}, {0.3, 2, {1}}, {1.3, 1, {1}}, {1.6, 1, {0}}});
                                          // The 1.6 seconds match the last key of the highlights
                                          // above, so the gear parts take input just as the
                                          // highlights have faded. Change the two together.
                                          RunTimer(kTimer, 1.6, [this] {
                                            cmn().Lock(0);
                                            PieceEnd(kGear);
                                          });
                                        }));
                }));
          }));
  // Runs at once, not at the end of the chain: the old spin fades out in the same 0.3 seconds in
  // which the starting animation fades in.
  O("anm_mechanism_gears_spin_1").Animate(rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
}

void mg_mechanism::PieceEnd(Piece piece) {
  const PieceRow& row = Row(piece);
  // Sets final values without animating, since it serves both the end of a live placing and
  // DrawScene on entry. The Solved checks are for the latter: a group whose puzzle is already
  // solved must not get its input back.
  switch (piece) {
    case kWindow:
      O("spr_mechanism_window_31").SetAlpha(1);
      O(row.target).SetInput(false);
      O(row.object).SetAlpha(0).SetInput(false);
      if (!Solved(4)) O("obj_mechanism_windows").SetInput(true);
      break;
    case kTower:
      O("spr_mechanism_tower_21").SetAlpha(1);
      O("spr_mechanism_tower_21_sh").SetAlpha(1);
      O(row.target).SetInput(false);
      O(row.object).SetAlpha(0).SetInput(false);
      if (!Solved(5)) O("obj_mechanism_towers").SetInput(true);
      break;
    case kGear:
      O(row.target).SetInput(false);
      O(row.object).SetAlpha(0).SetInput(false);
      O("vid_mechanism_explosion").SetAlpha(0);
      R().clock().VideoSetFrame("vid_mechanism_explosion", 0);
      O("obj_mechanism_gears").SetAlpha(1);
      O("anm_mechanism_gears_start").SetAlpha(0).SetFrame(0);
      R().clock().StopSequence("anm_mechanism_gears_spin_1");
      O("anm_mechanism_gears_spin_1").SetAlpha(0).SetFrame(0);
      if (!Solved(6)) O("obj_mechanism_puzzle").SetInput(true).SetAlpha(1);
      break;
    default:
      O(Segment(kCircleSegment[piece - kCircle1])).SetAlpha(1);
      O(row.object).SetAlpha(0).SetInput(false);
      // The parts may go in in different orders, so each one checks for all three and whichever
      // completes the set opens the centre.
      if (Placed(kCircle1) && Placed(kCircle2) && Placed(kCircle3)) {
        O("obj_mechanism_center").SetInput(true);
        O("obj_mechanism_apply_circle").SetInput(false);
        DragMode(false);
      }
      break;
  }
}

// ------------------------------------------------------------------------------ hint button

void mg_mechanism::HintClick() {
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_menu_clk");
  const int stage = Stage();
  std::string text = "info_mechanism_" + std::to_string(stage);
  // Stages 5 and 6 begin with a piece to place, and until then they use a text of their own: stage
  // 5 without the tower gives "info_mechanism_5_1", with it "info_mechanism_5".
  if (stage == 5 && !Placed(kTower)) text += "_1";
  if (stage == 6 && !Placed(kGear)) text += "_1";
  if (auto* ui = Mod<interface>("interface")) ui->DialogShow(text);
  cmn().Lock(1);
  O("spr_mechanism_hint_button")
      .Animate(rt::Prop::Scale, {{0, 0, {1, 1}}, {0.15, 0, {0.9, 0.9}}, {0.3, 0, {1, 1}}},
               Safe([this] { cmn().Lock(0); }));
}

// ------------------------------------------------------------------------------ reset and skip

void mg_mechanism::Reset() {
  // A copy and not a reference, because StartConditions overwrites the record while the undo steps
  // and the piece fades below still need the old values.
  const rt::Value before = Rec();
  const int stage = Stage();
  // A placed piece fades back in at home, not where it was dropped.
  for (int p = 0; p < kPieces; ++p) SendHome(static_cast<Piece>(p));
  // Beyond stage 1 something has surely changed, so the record is reset at once. At stage 1 the
  // block further down first looks for a change, so an untouched puzzle makes no reset sound.
  if (stage > 1) {
    cmn().Lock(1);
    Sound("aud_reset_mechanism");
    StartConditions();
  }
  // The undo steps read the record as it stood before the reset.
  Reset_2(before);
  if (stage == 1) {
    // Nothing below the top liana can be closed before the top liana has a flower closed.
    const rt::Value& top = before["state"][0][0];
    bool anything = top[0] == 1 || top[1] == 1 || top[2] == 1;
    for (const rt::Value& f : before["state"][1]) anything = anything || f == 1;
    if (anything) {
      cmn().Lock(1);
      Sound("aud_reset_mechanism");
      StartConditions();
    }
  }
  // The tests add up, so every stage reached so far is undone: at stage 5 the steps 2, 3, 4 and 5
  // run, and 6 and 7 do not.
  if (stage >= 3) Reset_3(before);
  if (stage >= 4) Reset_4(before);
  if (stage >= 5) Reset_5(before);
  if (stage >= 6) Reset_6(before);
  if (stage >= 7) Reset_7();
  for (int p = kCircle1; p <= kCircle3; ++p) {
    // Only parts that were in the ring before the reset are exchanged: the segment fades out while
    // the loose piece fades in at home.
    if (rt::Num(before["use_state"][Row(static_cast<Piece>(p)).flag]) != 1) continue;
    Fade(Segment(kCircleSegment[p - kCircle1]), 1, 0);
    Fade(Row(static_cast<Piece>(p)).object, 0, 1);
  }
  RunTimer(kTimer, stage <= 2 ? 0.5 : 1.0, [this] { Reset_end(); });
}

void mg_mechanism::Reset_end() {
  cmn().Lock(0);
  // For a loose window piece the loop in DrawScene changes only alphas and does not close the
  // window group, so the groups are closed here before the redraw.
  for (const char* group :
       {"obj_mechanism_windows", "obj_mechanism_towers", "obj_mechanism_puzzle", "obj_mechanism_center"})
    O(group).SetInput(false);
  O("obj_mechanism_gears").SetAlpha(0);
  // PieceEnd stopped and hid this animation when the gear was placed, so it has to be shown and
  // started again for the fresh puzzle.
  O("anm_mechanism_gears_spin_1").SetAlpha(1);
  R().clock().PlaySequence("anm_mechanism_gears_spin_1", "", true);
  DrawScene();
}

void mg_mechanism::Skip() {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  cmn().Lock(1);
  rt::Value& rec = State()["progress"]["std"][kElement];
  // The skip steps animate from the state before the skip.
  rt::Value before = rec;
  // The skip steps index into this copy, so a record with the wrong shape is replaced by a
  // complete starting one.
  if (!ValidRecord(before)) {
    before = {{"skip", 0}, {"stages", Flags(kStages, 0)}, {"state", StartState()}, {"use_state", rt::Value::object()}};
    for (int p = 0; p < kPieces; ++p) before["use_state"][Row(static_cast<Piece>(p)).flag] = 0;
  }
  // The solved record is written before the animations, so leaving in the middle of them still
  // leaves every stage solved, and the next entry goes on to the win.
  rec["skip"] = 1;
  rec["stages"] = Flags(kStages, 1);
  rec["state"] = SolvedState();
  rt::Value use = rt::Value::object();
  for (int p = 0; p < kPieces; ++p) use[Row(static_cast<Piece>(p)).flag] = 1;
  rec["use_state"] = use;
  // Starts at the stage the player had reached, with 1 as the fallback if the entry holds no
  // number.
  SkipStep(static_cast<int>(rt::Num(before["state"][7], 1)), before);
}

void mg_mechanism::SkipStep(int step, const rt::Value& before) {
  switch (step) {
    case 1:
      return Skip_1(before);
    case 2:
      return Skip_2(before);
    case 3:
      return Skip_3(before);
    case 4:
      return Skip_4(before);
    case 5:
      return Skip_5(before);
    case 6:
      return Skip_6(before);
    default:
      return Skip_7(before);
  }
}

// ------------------------------------------------------------------------------ the win

void mg_mechanism::Win() {
  // The centre's timers and the entry during the win cannot both run the outro.
  if (win_running_) return;
  win_running_ = true;
  DragMode(true);
  cmn().Lock(0);
  cmn().StopAllEnv();
  O("obj_mechanism_center").SetInput(false);
  // A replay ends with its result screen; it plays no outro and does not switch the level.
  if (Replay()) {
    WinDone();
    return ShowReplayResult();
  }
  if (auto* impl = Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  cmn().EndTimePassing(kRoom);
  // The done event is not set until the video's end callback runs. Left before that, the record
  // still shows a solved ring without the event, and Open calls Win again; PreOpen has cleared
  // win_running_ by then.
  cmn().PlayFullscreenVideo(kOutro, Safe([this] { WinEnd(); }), "assets/levels/level1/mg_mechanism/audio/aud_outro_mus",
                            "assets/levels/level1/mg_mechanism/audio/aud_outro_voc");
}

void mg_mechanism::WinEnd() {
  // Blackens the room so that the puzzle does not show between the end of the video and the level
  // switch.
  O(kRoom).SetColor(0, 0, 0);
  if (auto* ui = Mod<interface>("interface")) {
    for (const char* w : {InterfaceWidget_Inventory, InterfaceWidget_BtnHint, InterfaceWidget_BtnGuide,
                          InterfaceWidget_BtnMenu, InterfaceWidget_BtnMap}) {
      ui->WidgetSetVisible(w, false, false);
      ui->WidgetSetInput(w, false);
    }
  }
  // Must precede HandOver, which saves the profiles and switches the level: a win recorded after
  // that would not be in the save.
  WinDone();
  HandOver();
}

void mg_mechanism::HandOver() {
  rt::Value& common_rec = State()["progress"]["std"]["common"];
  common_rec["chapter"] = "level2";
  common_rec["currentroom"] = "rm_lvl2camera";
  // The next level starts from the game's defaults and the saved profile: whatever the win
  // wrote (the element done, the played lists, the chapter) must be saved before the switch.
  R().profiles().SaveAll();
  cmn().LevelSwitch("level2", "2");
}

}  // namespace game
