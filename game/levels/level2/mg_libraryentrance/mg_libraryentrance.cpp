/*
 * Runs a swap puzzle on twelve places: clicking two figurines exchanges them, and the board is won
 * when figurine n stands at place n throughout. The arrangement and the light flags are kept in
 * the element record, while the selection, the flight flag and the win flag live only in the
 * object. A swap writes the record first and animates afterwards; one timer then leads from the
 * flight to the light check, the win check and finally the win. The input lock is taken when a
 * swap starts and must be released by whichever step ends that chain, or by PreClose when the room
 * is left midway. Reset and Skip rewrite the record in the same way and fly the figurines from
 * their old places.
 */
#include "game/levels/level2/mg_libraryentrance/mg_libraryentrance.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/port.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/mg_libraryentrance/audio/";
constexpr const char* kExitSender = "libraryentrance_nearlibrary";

struct Pos {
  double x, y;
};
// Index 0 is place 1, so PlacePos subtracts one. The end places of both rows stand about 20 units
// lower than the inner ones.
constexpr Pos kFigPos[mg_libraryentrance::kPlaces] = {{207, 209}, {252, 186}, {426, 186}, {601, 186},
                                                      {770, 186}, {802, 208}, {207, 482}, {252, 462},
                                                      {426, 462}, {601, 462}, {770, 462}, {802, 482}};
// Out-of-range numbers are clamped rather than read past the table: 0 gives place 1 and 13 gives
// place 12.
const Pos& PlacePos(int place) { return kFigPos[std::clamp(place, 1, mg_libraryentrance::kPlaces) - 1]; }

// The first and the last light of each row: a chain of lights grows inward from them.
bool RowFirst(int light) { return light == 1 || light == 6; }
bool RowLast(int light) { return light == 5 || light == 10; }
// Leaves out the row ends 1, 6, 7 and 12; CheckLight lowers only figurines standing at inner
// places after a flight.
bool InnerPlace(int place) { return (place >= 2 && place <= 5) || (place >= 8 && place <= 11); }

std::vector<rt::Key> Fade(double from, double to, double time, int interp = 0) {
  return {{0, interp, {from}}, {time, interp, {to}}};
}
}  // namespace

// ------------------------------------------------------------------------------ the rules

const std::array<const char*, mg_libraryentrance::kLights>& mg_libraryentrance::LightNames() {
  static constexpr std::array<const char*, kLights> kNames = {"1_2", "2_3", "3_4",  "4_5",   "5_6",
                                                              "7_8", "8_9", "9_10", "10_11", "11_12"};
  return kNames;
}

int mg_libraryentrance::FindIndexLight(const std::string& name) {
  const auto& names = LightNames();
  for (int i = 0; i < kLights; ++i)
    if (name == names[static_cast<size_t>(i)]) return i + 1;
  return 0;
}

// Light 5 joins places 5 and 6, while light 6 joins 7 and 8, the extra step of one skipping the
// gap between the rows.
std::array<int, 2> mg_libraryentrance::LightPlaces(int light) {
  // Lights 1 to 5 join places 1 to 6, lights 6 to 10 places 7 to 12; none joins 6 and 7.
  const int first = light <= 5 ? light : light + 1;
  return {first, first + 1};
}

// The number must be 1 to 10, since the name table is indexed without a check; light 6 gives the
// suffix "7_8".
std::string mg_libraryentrance::Light(int light) {
  return std::string("fx_libraryentrance_light_") + LightNames()[static_cast<size_t>(light - 1)];
}

rt::Value mg_libraryentrance::StartState() {
  rt::Value s = rt::Value::array();
  for (int f : kStartState) s.push_back(f);
  return s;
}

rt::Value mg_libraryentrance::SolvedState() {
  rt::Value s = rt::Value::array();
  for (int f = 1; f <= kPlaces; ++f) s.push_back(f);
  return s;
}

// Twelve entries, each in 1 to 12 and none repeated, can only be a full permutation, so no
// separate test for a missing figurine is needed. The light flags are checked for count and range
// only, not against the arrangement.
bool mg_libraryentrance::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != kPlaces) return false;
  // One slot more than there are places, so a figurine's number indexes it directly and slot 0
  // stays unused.
  std::array<bool, kPlaces + 1> seen{};
  for (const rt::Value& v : s) {
    const auto f = rt::ReadInt(v, 1, kPlaces);
    if (!f || seen[static_cast<size_t>(*f)]) return false;
    seen[static_cast<size_t>(*f)] = true;
  }
  const rt::Value& l = rt::At(rec, "lights");
  if (!l.is_array() || l.size() != kLights) return false;
  return std::all_of(l.begin(), l.end(), [](const rt::Value& v) { return rt::ReadInt(v, 0, 1).has_value(); });
}

int mg_libraryentrance::At(int place) { return static_cast<int>(rt::Num(Board()[place - 1])); }

int mg_libraryentrance::FindIndex(int figurine) {
  for (int p = 1; p <= kPlaces; ++p)
    if (At(p) == figurine) return p;
  return 0;
}

bool mg_libraryentrance::Lit(int light) { return rt::Num(Lights()[light - 1]) == 1; }

// Both neighbours must be right. In the start arrangement place 6 holds 6 but place 5 holds 8, so
// light 5 is not home; no other light is either.
bool mg_libraryentrance::Home(int light) {
  const auto [a, b] = LightPlaces(light);
  return At(a) == a && At(b) == b;
}

// Also called by Reset in the middle of play, so it rewrites all three fields of the record.
void mg_libraryentrance::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = StartState();
  rec["lights"] = rt::Value::array();
  for (int i = 0; i < kLights; ++i) rec["lights"].push_back(0);
}

// ------------------------------------------------------------------------------ life

mg_libraryentrance::mg_libraryentrance()
    : chapter_minigame({kRoom, kElement, kHome, kHomeEnv, kExitSender, "arrangement"}) {}

void mg_libraryentrance::Bind(rt::Bindings& b) {
  b.Add("FocusFigurineIn", &mg_libraryentrance::OnFocusIn);
  b.Add("FocusFigurineOut", &mg_libraryentrance::OnFocusOut);
  b.Add("ChooseFigurine", &mg_libraryentrance::OnChoose);
}

// The scene data gives each figurine its number.
int mg_libraryentrance::Arg(const rt::Pointer& p) const {
  // A missing or out-of-range number is traced and becomes 0, which the three handlers below treat
  // as nothing to do.
  const auto v = rt::ReadInt(O(p.object).Data("figurine"), 1, kPlaces);
  if (!v) {
    R().trace().Line("[ mg_libraryentrance ] '" + p.object + "' gives no figurine");
    return 0;
  }
  return *v;
}
void mg_libraryentrance::OnFocusIn(const rt::Pointer& p) {
  if (int f = Arg(p)) FocusFigurine(f, 1);
}
void mg_libraryentrance::OnFocusOut(const rt::Pointer& p) {
  if (int f = Arg(p)) FocusFigurine(f, 0);
}
void mg_libraryentrance::OnChoose(const rt::Pointer& p) {
  if (int f = Arg(p)) ChooseFigurine(f);
}

// Clears the session state and registers three reactions to the same element, one for each room it
// affects: this board, the room with the door, and the square. Each tests IsEventDone first, so it
// changes nothing while the puzzle is unsolved.
void mg_libraryentrance::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  selected_figure_ = 0;
  in_fly_ = busy_ = false;
  game().hint[kElement] = hint_record{"win", kHome, kRoom, kHomeGate, "", "", ""};
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (cmn().IsEventDone(kElement)) BoardInput(false);
                      }),
                      kRoom);
  // The door stands open; the rooms around it are built apart, so each object is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        const char* video = "vid_nearlibrary_door_shield";
                        const char* open = "spr_nearlibrary_door_open";
                        const char* gate = "grm_nearlibrary_library";
                        if (sc.Exists(video) && sc.Exists(open)) sc.Attach(video, open);
                        if (sc.Exists(gate)) O(gate).SetActive(true).SetVisible(true).SetInput(true);
                        if (sc.Exists(open)) O(open).SetAlpha(1);
                        if (sc.Exists(video)) R().clock().VideoPlay(video);
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->Port().GrmEventLightOn("grm_nearlibrary_library_focus");
                        for (const char* name : {kHomeGate, "spr_nearlibrary_door_figures"})
                          if (sc.Exists(name)) sc.Delete(name);
                      }),
                      kHome);
  cmn().AddSubscriber(kElement, Safe([this] {
                        const char* door = "spr_lvl2square_library_open";
                        if (cmn().IsEventDone(kElement) && R().scene().Exists(door)) O(door).SetAlpha(1);
                      }),
                      kSquare);
}

void mg_libraryentrance::PreOpen() {
  Enter();
  DrawScene();
}

void mg_libraryentrance::Open() {
  if (busy_) return;
  if (Replay()) return ShowReplayButtons();
  if (cmn().IsEventDone(kElement)) return;
  cmn().MiniGameShow();
  // Covers a record that is already solved on entry, such as one left during the last flight. On
  // an unsolved board this call also releases the lock.
  CheckWin();
  // A board entered solved has won at once; its time is no longer counted.
  if (!busy_) cmn().StartTimePassing(kRoom);
}

void mg_libraryentrance::PreClose() {
  // A move cut short by leaving ends here: its arrangement is in the record already, the next
  // entry draws it, and the lock it held is not carried into the next room.
  const bool moving = in_fly_ || O(kTimer).Running();
  O(kTimer).TimerStop();
  in_fly_ = false;
  if (moving && !busy_) cmn().Lock(0);
  // Taken before busy_ is cleared, so leaving during the win animation still counts as won.
  const bool won_or_winning = busy_ || cmn().IsEventDone(kElement);
  busy_ = false;
  Leave(!won_or_winning);
}

// ------------------------------------------------------------------------------ helpers

void mg_libraryentrance::RunTimer(double seconds, std::function<void()> then) {
  RunOnTimer(kTimer, seconds, std::move(then));
}

void mg_libraryentrance::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_libraryentrance::BoardInput(bool on) {
  O(kBoard).SetInput(on);
  // Figurines resting on the upper layer would otherwise still take clicks.
  O(kFly).SetInput(on);
}

// Attaches only when the parent really changes, so callers may ask for the layer a figurine is
// already on.
void mg_libraryentrance::ToLayer(int figurine, bool upper) {
  const std::string name = Figurine(figurine);
  if (O(name).Parent() != (upper ? kFly : kBoard)) R().scene().Attach(name, upper ? kFly : kBoard);
}

void mg_libraryentrance::FlyTo(int figurine, int from_place, int to_place) {
  const Pos &a = PlacePos(from_place), &b = PlacePos(to_place);
  // The flight lasts one second, and the callers' timers use the same length; change them
  // together.
  O(Figurine(figurine)).Animate(rt::Prop::Pos, {{0, 0, {a.x, a.y}}, {1, 0, {b.x, b.y}}});
}

// ------------------------------------------------------------------------------ the board

void mg_libraryentrance::DrawScene() {
  if (Replay()) {
    if (selected_figure_ != 0) O(Figurine(selected_figure_) + "_on").StopAnims().SetAlpha(0);
    selected_figure_ = 0;
    BoardInput(true);
    // A replay can begin after a finished one, whose win left the gears turning or turned.
    for (int g = 1; g <= 6; ++g) O("spr_libraryentrance_gear_" + std::to_string(g)).StopAnims().SetAngle(0);
  }
  for (int p = 1; p <= kPlaces; ++p) {
    const Pos& pos = PlacePos(p);
    // The position animation is stopped first so that a cut-off flight cannot move the figurine
    // again.
    O(Figurine(At(p))).StopAnim(rt::Prop::Pos).SetPos(pos.x, pos.y);
  }
  // Every pair at home shows lit here, whether or not its chain reaches a row end.
  for (int l = 1; l <= kLights; ++l) {
    // This writes the record as well as the picture, so CheckLight later accepts such a light as a
    // lit neighbour.
    if (Home(l)) Lights()[l - 1] = 1;
    const bool lit = Lit(l);
    O(Light(l)).StopAnims().SetActive(lit).SetVisible(lit).SetAlpha(lit ? 1 : 0);
  }
}

void mg_libraryentrance::AnmGears() {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  const double ends[6] = {kTwoPi, kTwoPi, -kTwoPi, -kTwoPi, kTwoPi, -kTwoPi};
  for (int g = 0; g < 6; ++g)
    O("spr_libraryentrance_gear_" + std::to_string(g + 1)).Animate(rt::Prop::Angle, Fade(0, ends[g], 8));
}

void mg_libraryentrance::FocusFigurine(int figurine, int inout) {
  rt::Obj fig = O(Figurine(figurine));
  const double s = fig.Scale().x;
  if (inout == 1) {
    R().input().SetCursor(cursor::CURSOR_HAND);
    ToLayer(figurine, true);
    // The time follows the distance left, so a reversed zoom keeps its pace: from scale 1 it takes
    // 0.06 s, from 1.06 only 0.03 s. At full size the time is not positive and no animation
    // starts.
    const double time = (1.12 - s) * 0.5;
    if (time > 0) fig.Animate(rt::Prop::Scale, {{0, 2, {s, s}}, {time, 2, {1.12, 1.12}}});
  } else {
    R().input().SetCursor(cursor::CURSOR_DEFAULT);
    // During a flight the figurine stays on the upper layer; CheckLight lowers it after landing if
    // its place is an inner one.
    if (!in_fly_) ToLayer(figurine, false);
    const double time = (s - 1) * 0.5;
    if (time > 0) fig.Animate(rt::Prop::Scale, {{0, 2, {s, s}}, {time, 2, {1, 1}}});
  }
  Sound("aud_figurezoom");
}

// The first click selects, a second on the same figurine deselects, and one on another figurine
// swaps the two. The selection is cleared before the swap starts, so the next click begins a new
// pair.
void mg_libraryentrance::ChooseFigurine(int figurine) {
  if (busy_ || in_fly_ || cmn().IsEventDone(kElement) || FindIndex(figurine) == 0) return;
  Sound("aud_clk_figure");
  if (selected_figure_ == 0) {
    selected_figure_ = figurine;
    SelectAnim(figurine, true);
  } else if (selected_figure_ == figurine) {
    selected_figure_ = 0;
    SelectAnim(figurine, false);
  } else {
    const int first = selected_figure_;
    selected_figure_ = 0;
    SwitchAnim(first, figurine);
  }
}

void mg_libraryentrance::SelectAnim(int figurine, bool on) {
  rt::Obj light = O(Figurine(figurine) + "_on");
  if (on) {
    ToLayer(figurine, true);
    light.Animate(rt::Prop::Alpha, Fade(0, 1, 0.2, 2));
    return;
  }
  if (!in_fly_) ToLayer(figurine, false);
  O(Figurine(figurine)).StopAnim(rt::Prop::Scale);
  light.Animate(rt::Prop::Alpha, Fade(1, 0, 0.15));
}

void mg_libraryentrance::SwitchAnim(int a, int b) {
  // Set before SelectAnim, which would otherwise drop the first figurine to the lower layer just
  // before it flies.
  in_fly_ = true;
  cmn().Lock(1);
  Sound("aud_changefigurines");
  SelectAnim(a, false);
  // Both places are looked up before either is written, because after one write a figurine would
  // be on the board twice. Swapping 11 and 2 at the start gives pa = 2 and pb = 11; both then
  // stand at home, and CheckLight turns on lights 1 and 10.
  const int pa = FindIndex(a), pb = FindIndex(b);
  Board()[pa - 1] = b;
  Board()[pb - 1] = a;
  ToLayer(a, true);
  ToLayer(b, true);
  // Runs after the record is changed, since Home reads the new arrangement.
  CheckLight_Out();
  FlyTo(a, pa, pb);
  FlyTo(b, pb, pa);
  RunTimer(1, [this] { CheckLight(); });
}

// Puts out only lights whose own pair is broken; one further along the chain stays lit while its
// two figurines are home.
void mg_libraryentrance::CheckLight_Out() {
  for (int l = 1; l <= kLights; ++l) {
    if (!Lit(l) || Home(l)) continue;
    Lights()[l - 1] = 0;
    O(Light(l)).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
  }
}

void mg_libraryentrance::LightOn(int light) {
  Lights()[light - 1] = 1;
  // StopAnims ends a fade that may still be running, so that the full alpha holds.
  O(Light(light)).StopAnims().SetActive(true).SetVisible(true).SetAlpha(1);
  R().clock().ParticlesStart(Light(light));
}

void mg_libraryentrance::CheckLight() {
  in_fly_ = false;
  for (int p = 1; p <= kPlaces; ++p)
    if (InnerPlace(p)) ToLayer(At(p), false);
  bool any = false;
  // From the left ends inward, then from the right ends; a light needs its neighbour towards
  // the row end lit (lit in this same pass counts).
  for (int l = 1; l <= kLights; ++l)
    if (Home(l) && !Lit(l) && (RowFirst(l) || Lit(l - 1))) {
      LightOn(l);
      any = true;
    }
  // The descending order lets a light count on the neighbour lit just before it. With places 4, 5
  // and 6 right and 3 wrong, the first pass lights nothing there, then this one lights 5 and after
  // it 4. Lights 1 and 6 are absent because the first pass already handles them without a
  // neighbour.
  for (int l : {10, 9, 8, 7, 5, 4, 3, 2})
    if (Home(l) && !Lit(l) && (RowLast(l) || Lit(l + 1))) {
      LightOn(l);
      any = true;
    }
  if (!any) {
    // With no new light the chain ends here, so the lock is released; otherwise it is held until
    // CheckWin.
    cmn().Lock(0);
    return;
  }
  Sound("aud_bluelight");
  RunTimer(0.5, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ reset and skip

void mg_libraryentrance::Reset() {
  if (busy_ || in_fly_ || cmn().IsEventDone(kElement)) return;
  bool flies = false;
  for (int p = 1; p <= kPlaces; ++p) {
    const int f = At(p);
    // The place where this figurine starts: 11 is found at index 1 of kStartState, so it flies to
    // place 2.
    const int home = static_cast<int>(std::find(kStartState.begin(), kStartState.end(), f) - kStartState.begin()) + 1;
    if (home == p) continue;
    flies = true;
    ToLayer(f, true);
    FlyTo(f, p, home);
  }
  const int sel = selected_figure_;
  if (sel != 0) {
    O(Figurine(sel) + "_on").Animate(rt::Prop::Alpha, Fade(1, 0, 0.3));
    selected_figure_ = 0;
  }
  for (int l = 1; l <= kLights; ++l)
    if (Lit(l)) O(Light(l)).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
  // Returns before the lock is taken, because no timer would follow to release it.
  if (!flies && sel == 0) return;
  cmn().Lock(1);
  if (flies) {
    Sound("aud_changefigurines");
    // Must come after the loops above, which still read the old arrangement and the old light
    // flags.
    StartConditions();
  }
  // One second matches the flights, 0.3 s the fading of the selection alone.
  RunTimer(flies ? 1 : 0.3, [this] {
    cmn().Lock(0);
    DrawScene();
  });
}

void mg_libraryentrance::Skip() {
  if (busy_ || in_fly_ || cmn().IsEventDone(kElement) || Replay()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  cmn().Lock(1);
  Sound("aud_changefigurines");
  // Taken before the record is overwritten: the flights start from the old places, and the timer
  // step lights only what was dark.
  const rt::Value arrangement = Board();
  const rt::Value lights = Lights();
  rt::Value& rec = Rec();
  rec["skip"] = 1;
  // The solved state is recorded before the figurines move, so leaving during the flight loses
  // nothing.
  rec["state"] = SolvedState();
  rec["lights"] = rt::Value::array();
  for (int l = 0; l < kLights; ++l) rec["lights"].push_back(1);
  for (int p = 1; p <= kPlaces; ++p) {
    const int f = static_cast<int>(rt::Num(arrangement[p - 1]));
    if (f == p) continue;
    ToLayer(f, true);
    // Figurine f belongs at place f, so its number serves as the destination too.
    FlyTo(f, p, f);
  }
  if (selected_figure_ != 0) {
    O(Figurine(selected_figure_) + "_on").Animate(rt::Prop::Alpha, Fade(1, 0, 0.3));
    selected_figure_ = 0;
  }
  RunTimer(1, [this, lights] {
    for (int l = 1; l <= kLights; ++l)
      if (rt::Num(lights[l - 1]) != 1) LightOn(l);
    Sound("aud_bluelight");
    // Goes straight to Win without CheckWin, with the lock from the start of the skip still held.
    RunTimer(0.5, [this] { Win(); });
  });
}

// ------------------------------------------------------------------------------ the win

void mg_libraryentrance::CheckWin() {
  // Only the arrangement decides the win; the lights are not consulted. The first misplaced
  // figurine releases the lock and ends the check.
  if (busy_) return;
  for (int p = 1; p <= kPlaces; ++p)
    if (At(p) != p) {
      cmn().Lock(0);
      return;
    }
  cmn().Lock(1);
  Win();
}

void mg_libraryentrance::Win() {
  // From here until WinEnd this flag turns away clicks, Reset, Skip and a second CheckWin.
  busy_ = true;
  Sound("aud_win_libraryentrance");
  HideForWin();
  AnmGears();
  // WinEnd comes after 1.5 s although the gears' turn is set to 8 s, so they are still moving when
  // it runs.
  RunTimer(1.5, [this] { WinEnd(); });
}

void mg_libraryentrance::WinEnd() {
  busy_ = false;
  cmn().Lock(0);
  // Either the player is sent to the door's room, or the board stays on show with its input off
  // and the replay result is displayed.
  if (WinDone()) return cmn().GotoRoom(kHome);
  BoardInput(false);
  ShowReplayResult();
}

}  // namespace game
