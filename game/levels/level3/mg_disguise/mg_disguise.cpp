/*
 * Runs a make-over puzzle in which the player opens one of four tool categories, takes a tool and
 * applies it to a face. Taking a tool starts a poll that watches where it is held, while three
 * tools act when dropped. A finished step first writes its flags to the saved state, then
 * CheckInput refreshes the panel, a layer fades in and CheckWin either unlocks input or ends the
 * game. One shared timer serves unlocking, hair tracing and the win, so a later use replaces the
 * earlier one. A visit counter cancels callbacks left from a closed visit.
 */
#include "game/levels/level3/mg_disguise/mg_disguise.h"

#include <algorithm>
#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/mg_disguise/audio/";
constexpr const char* kDragSound = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kWinSound = "assets/levels/level2/mg_ondoor/audio/aud_win_mg_fx";
constexpr const char* kExitSender = "disguise_agonianhome";
constexpr double kFocusScale = 1.12;
// Brightness of a spent icon on all three colour channels; a usable icon has 1.
constexpr double kSpent = 0.4;

// The shape of `state`: entries per group, and the highest value of each entry (1 for a flag).
struct GroupShape {
  // Holds limits for three entries at most. The finished-categories group has four, and
  // ValidRecord takes 1 as the limit for the fourth.
  std::array<int, 3> max;
  int size;
};
// Indexed by group number minus 1. The 2 in the third row is the lens count and the 2 in the
// fourth row the count of places done with pen_3. The powder row says 5 for its count and has size
// 2, because its second entry is a nested array that ValidRecord checks on its own.
constexpr std::array<GroupShape, mg_disguise::kGroups> kShape = {{{{1, 1, 1}, 3},
                                                                  {{1, 1, 1}, 3},
                                                                  {{1, 1, 2}, 3},
                                                                  {{1, 2, 0}, 2},
                                                                  {{1, 1, 0}, 2},
                                                                  {{1, 1, 0}, 2},
                                                                  {{5, 0, 0}, 2},
                                                                  {{1, 1, 1}, 4},
                                                                  {{1, 1, 0}, 2},
                                                                  {{1, 1, 0}, 2}}};
// Groups of state: the hair, the face, the make-up, the tattoos, the eyes, the places of tattoo
// pen 2, the powder points, the finished categories, the comb lines and the dye lines.
constexpr int kHairG = 1, kFaceG = 2, kMakeupG = 3, kTattooG = 4, kEyeG = 5, kPlaceG = 6, kPowderG = 7, kFinishedG = 8,
              kCombG = 9, kDyeG = 10;
}  // namespace

// ------------------------------------------------------------------------------ the tables

const std::array<mg_disguise::Tool, 11>& mg_disguise::Tools() {
  // Each row gives category, number within it, name and a flag. The flag is true for just the
  // three tools that act at the drop: hairpin, lipstick and pen_1. The category and number also
  // address the icon flags and the rules in CheckInput, so renumbering a tool means changing those
  // too.
  static const std::array<Tool, 11> kTools = {{{1, 1, "comb", false},
                                               {1, 2, "brush", false},
                                               {1, 3, "hairpin", true},
                                               {2, 1, "face_brush_1", false},
                                               {2, 2, "face_brush_2", false},
                                               {2, 3, "face_brush_3", false},
                                               {3, 1, "lipstick", true},
                                               {3, 2, "pen_1", true},
                                               {3, 3, "eylense", false},
                                               {4, 1, "pen_2", false},
                                               {4, 2, "pen_3", false}}};
  return kTools;
}

// Gives null for an unknown name, which OnStartDrag and StopNoDrag use as their test. A found
// pointer leads into the static table and stays valid.
const mg_disguise::Tool* mg_disguise::FindTool(const std::string& name) {
  for (const Tool& t : Tools())
    if (name == t.name) return &t;
  return nullptr;
}

double mg_disguise::IconX(int n, int i) {
  // Rows are categories and columns are tools, so IconX(2, 3) is 217. The last 0 merely fills the
  // row, as category 4 has two tools. Both numbers start at 1 and are clamped before the 1 is
  // taken off.
  static const double kMove[kCategories][3] = {{50, 143, 228}, {56, 139, 217}, {49, 139, 229}, {49, 138, 0}};
  return kMove[std::clamp(n, 1, kCategories) - 1][std::clamp(i, 1, ToolCount(n)) - 1];
}

mg_disguise::Point mg_disguise::PowderPoint(int p) {
  // The order is top, right, bottom, left, centre, and it is the order in which the marker visits
  // the points.
  static const Point kPoints[5] = {{667, 187}, {724, 292}, {668, 395}, {608, 292}, {665, 292}};
  return kPoints[std::clamp(p, 1, 5) - 1];
}

// Any number other than 2 gives the point of eye 1.
mg_disguise::Point mg_disguise::LensPoint(int eye) { return eye == 2 ? Point{716, 246} : Point{618, 247}; }

// The layout has to agree with kShape row by row, or ValidRecord rejects a record made from it.
rt::Value mg_disguise::FreshState() {
  return rt::Value::array({{0, 0, 0},
                           {0, 0, 0},
                           {0, 0, 0},
                           {0, 0},
                           {0, 0},
                           {0, 0},
                           {0, rt::Value::array({0, 0, 0, 0, 0})},
                           {0, 0, 0, 0},
                           {0, 0},
                           {0, 0}});
}

// The counts agree with their flags as ValidRecord demands: 5 for five powder points, 2 for two
// lenses and 2 for two tattoo places. Skip stores this whole value at once.
rt::Value mg_disguise::SolvedState() {
  return rt::Value::array({{1, 1, 1},
                           {1, 1, 1},
                           {1, 1, 2},
                           {1, 2},
                           {1, 1},
                           {1, 1},
                           {5, rt::Value::array({1, 1, 1, 1, 1})},
                           {1, 1, 1, 1},
                           {1, 1},
                           {1, 1}});
}

// A 1 means the icon was last shown as usable. At the start that holds for the comb, face_brush_1
// and the lenses, the three tools whose rule in CheckInput has no earlier step as its condition.
rt::Value mg_disguise::FreshIcons() { return rt::Value::array({{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0}}); }

// Checks in three passes: the shape and range of each entry, then whether counts and flags agree,
// then the shape of the icon flags. The first mismatch rejects the whole record; nothing is
// repaired here.
bool mg_disguise::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != kGroups) return false;
  // Keeps the numbers already read, so the agreement checks below need not parse the values again.
  // The powder array is skipped and its slot stays 0.
  int v[kGroups][5] = {};
  for (size_t g = 0; g < kGroups; ++g) {
    const GroupShape& shape = kShape[g];
    if (!s[g].is_array() || s[g].size() != static_cast<size_t>(shape.size)) return false;
    for (size_t e = 0; e < s[g].size(); ++e) {
      if (g + 1 == kPowderG && e == 1) continue;
      const int hi = e < 3 ? shape.max[e] : 1;
      const auto x = rt::ReadInt(s[g][e], 0, hi);
      if (!x) return false;
      v[g][e] = *x;
    }
  }
  const rt::Value& points = s[kPowderG - 1][1];
  if (!points.is_array() || points.size() != 5) return false;
  int powdered = 0;
  for (const rt::Value& p : points) {
    const auto x = rt::ReadInt(p, 0, 1);
    if (!x) return false;
    powdered += *x;
  }
  auto both = [&](int g) { return v[g - 1][0] + v[g - 1][1]; };
  // Each count and step as its flags say: one that disagrees could never be finished.
  if (v[kPowderG - 1][0] != powdered || v[kFaceG - 1][0] != (powdered == 5 ? 1 : 0)) return false;
  // One lens counted while both eye flags are set gives 1 against 2 and is rejected. UseLense and
  // UsePenTattoo2 therefore have to change the count and the flag together.
  if (v[kMakeupG - 1][2] != both(kEyeG) || v[kTattooG - 1][1] != both(kPlaceG)) return false;
  if (v[kHairG - 1][0] != (both(kCombG) == 2 ? 1 : 0) || v[kHairG - 1][1] != (both(kDyeG) == 2 ? 1 : 0)) return false;
  // The icon flags are checked for shape and range alone, not against the state, since they merely
  // decide in CheckInput whether a change is faded or set at once.
  const rt::Value& icons = rt::At(rec, "icons");
  if (!icons.is_array() || icons.size() != kCategories) return false;
  for (int n = 1; n <= kCategories; ++n) {
    const rt::Value& row = icons[static_cast<size_t>(n - 1)];
    if (!row.is_array() || row.size() != static_cast<size_t>(ToolCount(n))) return false;
    for (const rt::Value& f : row)
      if (!rt::ReadInt(f, 0, 1)) return false;
  }
  return true;
}

// ------------------------------------------------------------------------------ the saved make-over

int mg_disguise::Get(int g, int e) {
  // Group and entry both count from 1. Anything out of range or not a number reads as 0, the same
  // as a step not done, so callers need no check of their own.
  rt::Value& s = State_();
  if (!s.is_array() || static_cast<size_t>(g) > s.size() || g < 1) return 0;
  const rt::Value& row = s[static_cast<size_t>(g - 1)];
  if (!row.is_array() || e < 1 || static_cast<size_t>(e) > row.size()) return 0;
  return rt::ReadInt(row[static_cast<size_t>(e - 1)]).value_or(0);
}

// Writes through the reference that State_ returns, and does nothing when the group or entry does
// not exist. Related counts are not adjusted: the caller sets those as well.
void mg_disguise::Set(int g, int e, int v) {
  rt::Value& s = State_();
  if (!s.is_array() || g < 1 || static_cast<size_t>(g) > s.size()) return;
  rt::Value& row = s[static_cast<size_t>(g - 1)];
  if (!row.is_array() || e < 1 || static_cast<size_t>(e) > row.size()) return;
  row[static_cast<size_t>(e - 1)] = v;
}

int mg_disguise::PowderDone(int p) {
  rt::Value& s = State_();
  if (!s.is_array() || s.size() < kPowderG) return 0;
  const rt::Value& row = s[kPowderG - 1];
  if (!row.is_array() || row.size() < 2 || !row[1].is_array() || p < 1 || static_cast<size_t>(p) > row[1].size())
    return 0;
  return rt::ReadInt(row[1][static_cast<size_t>(p - 1)]).value_or(0);
}

// Marks the point alone. CheckPowderHit raises the count next to it, and ValidRecord insists that
// both agree.
void mg_disguise::SetPowderDone(int p) {
  rt::Value& s = State_();
  if (!s.is_array() || s.size() < kPowderG) return;
  rt::Value& row = s[kPowderG - 1];
  if (!row.is_array() || row.size() < 2 || !row[1].is_array() || p < 1 || static_cast<size_t>(p) > row[1].size())
    return;
  row[1][static_cast<size_t>(p - 1)] = 1;
}

int mg_disguise::IconFlag(int n, int i) {
  rt::Value& ic = Icons_();
  if (!ic.is_array() || n < 1 || static_cast<size_t>(n) > ic.size()) return 0;
  const rt::Value& row = ic[static_cast<size_t>(n - 1)];
  if (!row.is_array() || i < 1 || static_cast<size_t>(i) > row.size()) return 0;
  return rt::ReadInt(row[static_cast<size_t>(i - 1)]).value_or(0);
}

void mg_disguise::SetIconFlag(int n, int i, int v) {
  rt::Value& ic = Icons_();
  if (!ic.is_array() || n < 1 || static_cast<size_t>(n) > ic.size()) return;
  rt::Value& row = ic[static_cast<size_t>(n - 1)];
  if (!row.is_array() || i < 1 || static_cast<size_t>(i) > row.size()) return;
  row[static_cast<size_t>(i - 1)] = v;
}

// Replaces the data without touching the scene. Reset therefore calls CheckInput after it and
// redraws once its fades have ended.
void mg_disguise::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = FreshState();
  rec["icons"] = FreshIcons();
}

// The loop asks for a non-zero value in each entry of the first four groups, which a lens count of
// 1 would already pass. The last line therefore demands 2 lenses and 2 tattoo places. The other
// groups are not consulted, because their results are summed up in these four.
bool mg_disguise::Won() {
  for (int g = kHairG; g <= kTattooG; ++g)
    for (int e = 1; e <= kShape[static_cast<size_t>(g - 1)].size; ++e)
      if (Get(g, e) == 0) return false;
  return Get(kMakeupG, 3) == 2 && Get(kTattooG, 2) == 2;
}

// ------------------------------------------------------------------------------ life

mg_disguise::mg_disguise() : chapter_minigame({kRoom, kElement, kHome, kEnv, kExitSender, "make-over"}) {}

// Failure is -1 and not 0, because 0 is a valid num2 in OnFocus, where it means the category icon
// itself.
int mg_disguise::Arg(const rt::Pointer& p, const char* key, int lo, int hi) const {
  const auto v = rt::ReadInt(O(p.object).Data(key), lo, hi);
  if (!v) {
    R().trace().Line("[ mg_disguise ] '" + p.object + "' gives no " + key);
    return -1;
  }
  return *v;
}

std::string mg_disguise::ToolArg(const rt::Pointer& p, const char* key) const {
  const std::string v = rt::Str(O(p.object).Data(key));
  if (v.empty()) R().trace().Line("[ mg_disguise ] '" + p.object + "' gives no " + key);
  return v;
}

void mg_disguise::Bind(rt::Bindings& b) {
  b.Add("FocusIcon", &mg_disguise::OnFocusIn);
  b.Add("FocusIconOff", &mg_disguise::OnFocusOut);
  b.Add("ChooseType", &mg_disguise::OnChooseType);
  b.Add("ChooseWeapon", &mg_disguise::OnChooseWeapon);
  b.Add("StartDrag", &mg_disguise::OnStartDrag);
  b.Add("StopNoDrag", &mg_disguise::OnStopNoDrag);
  b.Add("UseHairpin", &mg_disguise::UseHairpin);
  b.Add("UseLipstick", &mg_disguise::UseLipstick);
  b.Add("UsePenDot", &mg_disguise::UsePenDot);
}

void mg_disguise::OnFocus(const rt::Pointer& p, int inout) {
  const int n = Arg(p, "num1", 1, kCategories);
  // The limit for num2 depends on the category, so it is read only once num1 is known to be valid.
  const int i = n > 0 ? Arg(p, "num2", 0, ToolCount(n)) : -1;
  if (n > 0 && i >= 0) FocusIcon(n, i, inout);
}
void mg_disguise::OnChooseType(const rt::Pointer& p) {
  if (int n = Arg(p, "num1", 1, kCategories); n > 0) ChooseType(n);
}
void mg_disguise::OnChooseWeapon(const rt::Pointer& p) {
  const int n = Arg(p, "num1", 1, kCategories);
  const int i = n > 0 ? Arg(p, "num2", 1, ToolCount(n)) : -1;
  if (n > 0 && i > 0) ChooseWeapon(n, i);
}
void mg_disguise::OnStartDrag(const rt::Pointer& p) {
  const std::string name = ToolArg(p, "tool");
  if (FindTool(name)) StartDrag(name);
}
void mg_disguise::OnStopNoDrag(const rt::Pointer& p) {
  const std::string name = ToolArg(p, "drop");
  if (!name.empty()) StopNoDrag(name);
}

void mg_disguise::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  // The open category is cleared here but not in PreOpen, so it can still be open on the next
  // visit; PreClose clears it for a replay.
  icon_chosen_ = 0;
  cur_powder_ = 0;
  progress_ = line_progress_ = false;
  drag_.clear();
  trace_typ_ = trace_side_ = 0;
  step_time_ = 0;
  winning_ = locked_ = false;
  game().hint[kElement] = hint_record{"win", kHome, kRoom, kHomeGate, "", "", ""};
  // The town house and the tower are built apart: each of their objects is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        // Before the win the callback leaves the gate alone. After it the gate is
                        // deleted if present, so running the callback again changes nothing.
                        if (!cmn().IsEventDone(kElement)) return;
                        if (R().scene().Exists(kHomeGate)) R().scene().Delete(kHomeGate);
                      }),
                      kHome);
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        // The win opens the way on the tower side: the gate takes input and
                        // becomes visible, its light is switched on and the blocking object is
                        // removed.
                        if (sc.Exists(kTowerGate)) O(kTowerGate).SetInput(true).SetAlpha(1);
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->Port().GrmEventLightOn(std::string(kTowerGate) + "_focus");
                        if (sc.Exists(kTowerBlocked)) sc.Delete(kTowerBlocked);
                      }),
                      "rm_vitalitytower");
}

void mg_disguise::PreOpen() {
  // A fresh visit: nothing of the last one is in hand or under way.
  progress_ = line_progress_ = winning_ = false;
  drag_.clear();
  cur_powder_ = 0;
  // The flags above have to be cleared first. A winning_ left true would make the CheckWin call in
  // Open return at once.
  Enter();
  DrawScene();
}

void mg_disguise::Open() {
  if (Replay()) return ShowReplayButtons();
  if (cmn().IsEventDone(kElement)) {
    // A won make-over is not played again.
    cmn().Lock(0);
    cmn().GotoRoom(kHome);
    return;
  }
  cmn().MiniGameShow();
  // Steps store their flags before their fade starts, so a player who left during the last fade
  // comes back to a complete state, and this call finishes that win. In the usual case it finds
  // steps missing and just unlocks input.
  CheckWin();
  // A make-over entered complete has won at once; its time is no longer counted.
  if (!winning_) cmn().StartTimePassing(kRoom);
}

void mg_disguise::PreClose() {
  // Taken before winning_ is cleared further down, since both Leave and the time pause depend on
  // it.
  const bool unsolved = !winning_ && !cmn().IsEventDone(kElement);
  Leave(unsolved);
  // The visit's time stands still while the player is away.
  if (unsolved && !Replay())
    if (auto* impl = Mod<common_impl>("common_impl")) impl->PauseTimePassing(kRoom);
  // Nothing of the visit runs on in the closed room: the tool, a trace, the marker, the steps'
  // ends and the shared timer's trigger go; Open completes a win whose last step was made.
  LetGo();
  StopMarker();
  StopTimer(kTimer);
  // Callbacks wrapped by Owned compare against this number, so those still pending from the visit
  // do nothing from here on.
  ++visit_;
  progress_ = false;
  winning_ = false;
  cur_powder_ = 0;
  // The callback that would have unlocked input has just been cancelled, so the lock has to be
  // undone here or it would outlast the room.
  if (locked_) Unlock();
  if (Replay()) icon_chosen_ = 0;
}

// ------------------------------------------------------------------------------ helpers

std::function<void()> mg_disguise::Owned(std::function<void()> f) {
  // The visit number is captured when the callback is made. A fade begun in visit 3 that ends
  // after PreClose has raised the counter to 4 finds 3 against 4 and does nothing. Skip raises the
  // counter for the same effect within an open room.
  return [this, v = visit_, f = std::move(f)] {
    if (v == visit_) f();
  };
}

void mg_disguise::After(const char* timer, double seconds, std::function<void()> f) {
  RunOnTimer(timer, seconds, Owned(std::move(f)));
}

void mg_disguise::StopTimer(const char* timer) {
  // Clearing the end callback along with the timer leaves no trigger behind that could still run.
  if (O(timer).Exists()) O(timer).TimerStop().OnEnd({});
}

void mg_disguise::Lock() {
  // Remembers that the lock is this game's own, so PreClose can tell whether there is one to undo.
  locked_ = true;
  cmn().Lock(1);
}

void mg_disguise::Unlock() {
  locked_ = false;
  cmn().Lock(0);
}

void mg_disguise::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_disguise::StepSound() { Sound("aud_transform_" + std::to_string(R().random().Int(1, 4))); }

void mg_disguise::Fade(const std::string& obj, double from, double to, double time, std::function<void()> then) {
  if (!O(obj).Exists()) {
    // A missing layer counts as faded: the step goes on.
    R().trace().Line("[ mg_disguise ] no layer '" + obj + "'");
    if (then) then();
    return;
  }
  // An earlier fade of the same layer is stopped first, otherwise two animations would drive one
  // alpha value. Its end callback is not called from here.
  O(obj).StopAnim(rt::Prop::Alpha);
  O(obj).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}},
                 then ? Safe(Owned(std::move(then))) : rt::Callback{});
}

void mg_disguise::SetUsable(const std::string& icon) {
  O(icon).StopAnim(rt::Prop::Color).SetColor(1, 1, 1).SetInput(true);
}

void mg_disguise::SetSpent(const std::string& icon) {
  O(icon).StopAnim(rt::Prop::Color).SetColor(kSpent, kSpent, kSpent).SetInput(false);
}

void mg_disguise::FadeToUsable(const std::string& icon) {
  // Input is switched on at once, so the tool can be taken before the 0.3 second colour change
  // ends.
  O(icon).StopAnim(rt::Prop::Color).SetInput(true);
  O(icon).Animate(rt::Prop::Color, {{0, 0, {kSpent, kSpent, kSpent}}, {0.3, 0, {1, 1, 1}}});
}

void mg_disguise::FadeToSpent(const std::string& icon) {
  O(icon).StopAnim(rt::Prop::Color).SetInput(false);
  O(icon).Animate(rt::Prop::Color, {{0, 0, {1, 1, 1}}, {0.3, 0, {kSpent, kSpent, kSpent}}});
}

// An empty drag_ gives false, so each test of a target fails once NoDrag has run.
bool mg_disguise::On(const std::string& target) const { return !drag_.empty() && cmn().ApplyObj(drag_, target); }

// Tests a box, not a circle, with its edges included. The shift is added to both pointer
// coordinates first: with -20, half-sizes 30 and 50 and the point 667, 187, the pointer hits
// between x 657 and 717 and between y 157 and 257.
bool mg_disguise::PointerNear(Point p, double dx, double dy, double shift) const {
  const rt::Vec2 at = R().input().PointerInScene();
  return std::abs(at.x + shift - p.x) <= dx && std::abs(at.y + shift - p.y) <= dy;
}

double mg_disguise::CropY(const std::string& line) const {
  const rt::Object* o = O(line).Raw();
  // A line without a crop reads as one whose trace has not begun, the same value StopTrace sets.
  return o && o->extra().crop ? o->extra().crop->y : -kLineSteps;
}

void mg_disguise::SetCropY(const std::string& line, double y) {
  const rt::Object* o = O(line).Raw();
  if (!o) return;
  // An existing crop keeps its x, width and height and moves in y alone; the default rectangle
  // serves a line that has none yet.
  rt::Rect r = o->extra().crop.value_or(rt::Rect{-10, y, 20, static_cast<double>(kLineSteps)});
  r.y = y;
  O(line).SetCrop(r);
}

// ------------------------------------------------------------------------------ drawing

void mg_disguise::DrawScene() {
  // Has to come first: it may close the open category when that is finished, and the icon loop at
  // the end places the icons by icon_chosen_.
  CheckInput();
  const bool pinned = Get(kHairG, 3) == 1;
  // Each side shows one hair layer at a time: 1 before combing, 2 once combed, 3 once dyed.
  // Pinning hides layer 3 on both sides in favour of the single pinned-up layer.
  for (int s = 1; s <= 2; ++s) {
    const bool combed = Get(kCombG, s) == 1, dyed = Get(kDyeG, s) == 1;
    for (const std::string& o :
         {Line(1, s), Slider(1, s), Hair(1, s), Line(2, s), Slider(2, s), Hair(2, s), Hair(3, s)})
      O(o).StopAnim(rt::Prop::Alpha);
    for (const std::string& o : {Line(1, s), Slider(1, s), Hair(1, s)}) O(o).SetAlpha(combed ? 0 : 1);
    if (!combed) O(Slider(1, s)).SetY(kSliderStart);
    O(Line(2, s)).SetAlpha(dyed ? 0 : 1);
    O(Slider(2, s)).SetAlpha(dyed ? 0 : 1);
    if (!dyed) O(Slider(2, s)).SetY(kSliderStart);
    O(Hair(2, s)).SetAlpha(combed && !dyed ? 1 : 0);
    O(Hair(3, s)).SetAlpha(dyed && !pinned ? 1 : 0);
  }
  for (int k = 2; k <= 4; ++k) O(FaceLayer(k)).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  if (Get(kFaceG, 1) == 0) {
    // Each powder point adds 0.2, so three points give 0.6 and the fifth would reach 1, at which
    // stage the face layers take over.
    O(kPowder).SetAlpha(0.2 * Get(kPowderG, 1));
  } else {
    // Shows the furthest face layer alone: 4 after face_brush_3, 3 after face_brush_2, otherwise
    // 2.
    O(FaceLayer(Get(kFaceG, 3) == 1 ? 4 : Get(kFaceG, 2) == 1 ? 3 : 2)).SetAlpha(1);
  }
  // The pinned-up hair goes when the make-over starts again, as a reset fades it out.
  O(kPinned).StopAnim(rt::Prop::Alpha).SetAlpha(pinned ? 1 : 0);
  const std::pair<std::string, int> layers[] = {{"spr_disguise_lips", Get(kMakeupG, 1)},
                                                {"spr_disguise_dot", Get(kMakeupG, 2)},
                                                {Tattoo(1), Get(kTattooG, 1)},
                                                {Eye(1), Get(kEyeG, 1)},
                                                {Eye(2), Get(kEyeG, 2)},
                                                {Tattoo(2), Get(kPlaceG, 1)},
                                                {Tattoo(3), Get(kPlaceG, 2)}};
  for (const auto& [name, on] : layers) O(name).StopAnim(rt::Prop::Alpha).SetAlpha(on == 1 ? 1 : 0);
  for (int n = 1; n <= kCategories; ++n)
    for (int i = 1; i <= ToolCount(n); ++i)
      O(ToolIcon(n, i))
          .StopAnim(rt::Prop::X)
          .SetX(n == icon_chosen_ ? IconX(n, i) : kIconsStart)
          .SetVisible(n == icon_chosen_);
}

// The panel as the make-over allows it: each tool icon usable or spent, finished categories closed.
void mg_disguise::CheckInput() {
  const bool combed = Get(kHairG, 1) == 1, dyed = Get(kHairG, 2) == 1, pinned = Get(kHairG, 3) == 1;
  const bool powdered = Get(kFaceG, 1) == 1, brush2 = Get(kFaceG, 2) == 1, brush3 = Get(kFaceG, 3) == 1;
  const bool lips = Get(kMakeupG, 1) == 1, dot = Get(kMakeupG, 2) == 1;
  const int lenses = Get(kMakeupG, 3), tattoos = Get(kTattooG, 2);
  const bool tattoo1 = Get(kTattooG, 1) == 1;
  struct Rule {
    int n, i;
    bool usable, spent, fade_in;
  };
  // spent: its step is done (a tool never usable yet is only set spent).
  const Rule rules[] = {{1, 1, !combed, combed, false},
                        {1, 2, combed && !dyed, dyed, true},
                        {1, 3, dyed && !pinned, pinned, true},
                        {2, 1, !powdered, powdered, false},
                        {2, 2, powdered && !brush2, brush2, true},
                        {2, 3, brush2 && !brush3, brush3, true},
                        {3, 1, powdered && !lips, lips, false},
                        {3, 2, powdered && !dot, dot, false},
                        {3, 3, lenses < 2, lenses >= 2, false},
                        {4, 1, powdered && !tattoo1, tattoo1, false},
                        {4, 2, powdered && tattoos < 2, tattoos >= 2, false}};
  // Each tool ends in one of three states: usable, just spent, or plainly grey. The saved flag
  // keeps fades from repeating: the brush fades in when its flag is 0 and then sets it to 1, so
  // the next pass sets the colour at once. A tool that is neither usable nor spent is grey and
  // keeps its flag.
  for (const Rule& r : rules) {
    const std::string icon = ToolIcon(r.n, r.i);
    const int flag = IconFlag(r.n, r.i);
    if (r.usable) {
      if (r.fade_in && flag == 0) FadeToUsable(icon);
      else SetUsable(icon);
      SetIconFlag(r.n, r.i, 1);
    } else if (r.spent && flag == 1) {
      FadeToSpent(icon);
      SetIconFlag(r.n, r.i, 0);
    } else {
      SetSpent(icon);
    }
  }
  // Hair counts as finished with the pin, and the face with face_brush_3, because the rules above
  // let those tools come only after the earlier ones. Make-up and tattoos have no such last tool,
  // so all their parts are asked for.
  const bool finished[kCategories] = {pinned, brush3, lips && dot && lenses >= 2, tattoo1 && tattoos >= 2};
  for (int n = 1; n <= kCategories; ++n) {
    if (!finished[n - 1]) {
      SetUsable(Category(n));
    } else if (Get(kFinishedG, n) == 0) {
      Set(kFinishedG, n, 1);
      // The last argument is true because the calling step holds the lock and may have set the
      // shared timer; closing the panel must not replace that.
      if (icon_chosen_ != 0) UnChooseType(icon_chosen_, true, true);
      FadeToSpent(Category(n));
    } else {
      SetSpent(Category(n));
    }
  }
}

// ------------------------------------------------------------------------------ the panel

void mg_disguise::FocusIcon(int num1, int num2, int inout) {
  const std::string icon = num2 == 0 ? Category(num1) : ToolIcon(num1, num2);
  if (!O(icon).Exists()) return;
  const double s = O(icon).Scale().x;
  const double to = inout == 1 ? kFocusScale : 1;
  if (Common()) Common()->SetCursor(inout == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  O(icon).SetZ(inout == 1 ? 10 : 4).StopAnim(rt::Prop::Scale);
  // Time follows the remaining distance: from 1 to 1.12 takes 0.06 seconds, and a return from
  // halfway takes half that. At no distance the scale is set directly.
  const double time = std::abs(to - s) * 0.5;
  if (time <= 0) {
    O(icon).SetScale(to, to);
    return;
  }
  O(icon).Animate(rt::Prop::Scale, {{0, 2, {s, s}}, {time, 2, {to, to}}});
}

// The icons of a closed category are off the field and not shown, so nothing reaches them there.
void mg_disguise::SlideIcons(int n, bool out) {
  for (int i = 1; i <= ToolCount(n); ++i) {
    const std::string icon = ToolIcon(n, i);
    const double x = IconX(n, i);
    if (out) O(icon).SetVisible(true);
    O(icon)
        .StopAnim(rt::Prop::X)
        .Animate(rt::Prop::X, {{0, 0, {out ? kIconsStart : x}}, {0.5, 0, {out ? x : kIconsStart}}},
                 out ? rt::Callback{} : Safe([this, n, icon] {
                   // If the same category was opened again during the slide, its icons have to
                   // stay visible.
                   if (icon_chosen_ != n) O(icon).SetVisible(false);
                 }));
  }
}

void mg_disguise::ChooseType(int num) {
  // A category never changes under a tool in hand, nor once the make-over is complete.
  if (!drag_.empty() || winning_) return;
  // Switching closes the old category without clearing icon_chosen_, since the new number is
  // stored right after. UnChooseType does the locking here, and both slides run together for 0.5
  // seconds.
  if (icon_chosen_ != 0 && icon_chosen_ != num) {
    Sound("aud_openmakeupinv");
    UnChooseType(icon_chosen_, false, false);
    icon_chosen_ = num;
    SlideIcons(num, true);
  } else if (icon_chosen_ == 0) {
    Lock();
    Sound("aud_openmakeupinv");
    icon_chosen_ = num;
    SlideIcons(num, true);
    After(kTimer, 0.5, [this] { Unlock(); });
  } else {
    UnChooseType(num, true, false);
  }
}

// check also marks the panel as closed. check_res means the caller looks after the lock and the
// shared timer; without it this method locks input and unlocks it after the 0.5 second slide.
void mg_disguise::UnChooseType(int num, bool check, bool check_res) {
  Sound("aud_closemakeupinv");
  if (!check_res) {
    Lock();
    After(kTimer, 0.5, [this] { Unlock(); });
  }
  if (check) icon_chosen_ = 0;
  SlideIcons(num, false);
}

// ------------------------------------------------------------------------------ taking and dropping

void mg_disguise::ChooseWeapon(int typ, int num) {
  if (!drag_.empty() || winning_) return;
  const Tool* tool = nullptr;
  for (const Tool& t : Tools())
    if (t.n == typ && t.i == num) tool = &t;
  if (!tool) return;
  if (Common()) Common()->SetCursor("CURSOR_DEFAULT");
  cmn().PlayAudio("snd", kDragSound);
  const std::string icon = ToolIcon(typ, num);
  O(icon).SetZ(4).StopAnim(rt::Prop::Scale);
  O(icon).Animate(rt::Prop::Scale, {{0, 2, {kFocusScale, kFocusScale}}, {0.3, 2, {1, 1}}});
  // The tool goes into the player's hand where the pointer stands.
  const std::string obj = DragObject(tool->name);
  // The pointer is given in scene coordinates while an object's position is relative to its
  // parent, so it is converted before the tool is placed, and the tool is placed before the drag
  // begins.
  const rt::Vec2 at = R().input().PointerInScene();
  const std::string parent = O(obj).Parent();
  const rt::Vec2 local = parent.empty() ? at : R().scene().ToLocal(parent, at);
  O(obj).SetPos(local.x, local.y);
  R().input().StartDrag(obj);
  StartDrag(tool->name);
  const std::string name = tool->name;
  if (name == "comb") {
    // Tries at once, so a trace can begin without waiting for the first poll when the pointer is
    // already over the hair.
    UseComb();
    for (int s = 1; s <= 2; ++s) SetCropY(Line(1, s), -kLineSteps);
    Fade(kCombWays, 0, 1, 0.3);
  } else if (name == "brush") {
    for (int s = 1; s <= 2; ++s) SetCropY(Line(2, s), -kLineSteps);
    Fade(kDyeWays, 0, 1, 0.3);
  } else if (name == "face_brush_1") {
    ShowPowderPoint(1);
  }
}

void mg_disguise::StartDrag(const std::string& name) {
  drag_ = DragObject(name);
  O(drag_).SetAlpha(1);
  After(kPoll, kPollTime, [this, name] { DragCheckUse(name); });
}

void mg_disguise::StopNoDrag(const std::string& name) {
  // The drop value for the lenses is "lense" while the tool table says "eylense", so that name has
  // its own branch; the other tools are found through the table.
  if (name == "comb") {
    O(DragObject("comb")).SetAlpha(0);
    Fade(kCombWays, O(kCombWays).Alpha(), 0, 0.3);
  } else if (name == "brush") {
    O(DragObject("brush")).SetAlpha(0);
    Fade(kDyeWays, O(kDyeWays).Alpha(), 0, 0.3);
  } else if (name == "lense") {
    O(DragObject("eylense")).SetAlpha(0);
  } else if (FindTool(name)) {
    O(DragObject(name)).SetAlpha(0);
  }
  // A drop never sets the shared timer: a pending win is not displaced.
  StopTimer(kPoll);
  drag_.clear();
}

// Forgets the tool and stops the poll but does not hide the object; callers that need it hidden do
// that themselves.
void mg_disguise::NoDrag() {
  drag_.clear();
  StopTimer(kPoll);
}

void mg_disguise::EndTool() {
  if (drag_.empty()) return;
  // The tool disappears now, but drag_ stays set for another 0.2 seconds. UseHairpin, UseLipstick
  // and UsePenDot rely on that: they call On after EndTool, and On fails with an empty drag_.
  O(drag_).SetAlpha(0);
  After(kTimer, 0.2, [this] { NoDrag(); });
}

void mg_disguise::LetGo() {
  // The trace goes first. The input drag is then ended only if the dragged object is this game's
  // tool, and drag_ is cleared last because the lines between still need it.
  StopTrace();
  if (!drag_.empty()) {
    if (R().input().Dragged() == drag_) R().input().StopDrag();
    O(drag_).SetAlpha(0);
  }
  for (const char* ways : {kCombWays, kDyeWays}) O(ways).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  NoDrag();
}

// ------------------------------------------------------------------------------ drag polling

void mg_disguise::DragCheckUse(const std::string& name) {
  // The tool is no longer in hand: nothing to poll.
  if (drag_ != DragObject(name)) return;
  // The timer fires once, so a branch that wants to go on watching has to arm it again. A branch
  // that returns without doing so ends the poll.
  auto again = [this, name] { After(kPoll, kPollTime, [this, name] { DragCheckUse(name); }); };
  if (name == "comb" || name == "brush") {
    const int g = name == "comb" ? kCombG : kDyeG;
    for (int s = 1; s <= 2; ++s)
      if ((On(Slider(1, s)) || On(Slider(2, s))) && !progress_ && Get(g, s) == 0)
        return name == "comb" ? UseComb() : UseBrush();
    return again();
  }
  if (name == "eylense") {
    for (int e = 1; e <= 2; ++e)
      if (PointerNear(LensPoint(e), 20, 20) && Get(kEyeG, e) == 0 && !progress_) {
        UseLense();
        break;
      }
    // UseLense can be needed twice with one tool, so the poll goes on while the tool is in hand.
    if (drag_ == DragObject(name)) again();
    return;
  }
  if (name == "face_brush_1") {
    if (On(kFace)) UseMascara(1);
    if (drag_ == DragObject(name)) again();
    return;
  }
  if (name == "face_brush_2" || name == "face_brush_3") {
    if (On(kEyes)) return UseMascara(name == "face_brush_2" ? 2 : 3);
    return again();
  }
  if (name == "pen_2") {
    if (On(TattooPlace(1))) return UsePenTattoo1();
    return again();
  }
  if (name == "pen_3") {
    if ((On(TattooPlace(2)) && Get(kPlaceG, 1) == 0 && !progress_) ||
        (On(TattooPlace(3)) && Get(kPlaceG, 2) == 0 && !progress_))
      UsePenTattoo2();
    if (drag_ == DragObject(name)) again();
    return;
  }
  // The hairpin, the lipstick and the dot pen act at the drop.
}

// ------------------------------------------------------------------------------ hair lines

void mg_disguise::UseComb() {
  // Combing traces a line in 2 seconds and dyeing in 1. If no open side is under the tool, the
  // poll is armed again until both sides are done.
  for (int s = 1; s <= 2; ++s)
    if (On(HairZone(s)) && !progress_ && Get(kCombG, s) == 0) return StartFollowHairLine(1, s, 2);
  if (Get(kHairG, 1) == 0) After(kPoll, kPollTime, [this] { DragCheckUse("comb"); });
}

void mg_disguise::UseBrush() {
  for (int s = 1; s <= 2; ++s)
    if (On(HairZone(s)) && !progress_ && Get(kDyeG, s) == 0) return StartFollowHairLine(2, s, 1);
  if (Get(kHairG, 2) == 0) After(kPoll, kPollTime, [this] { DragCheckUse("brush"); });
}

void mg_disguise::StartFollowHairLine(int typ, int side, double tme) {
  if (line_progress_) return;
  line_progress_ = true;
  trace_typ_ = typ;
  trace_side_ = side;
  // The trace is cut into kLineSteps equal pauses, so the whole line takes tme seconds.
  step_time_ = tme / kLineSteps;
  StartFollowHairLine2(typ, side, kLineSteps, kSliderStart);
  if (line_progress_) FollowHairLine(typ, side);
}

// Each call draws one step and arms the next on the shared timer. The crop runs from -kLineSteps
// to -1 while the slider moves down by 1 each time, held at kSliderEnd. When k reaches 0 the line
// is complete.
void mg_disguise::StartFollowHairLine2(int typ, int side, int k, double p) {
  if (!line_progress_) return;
  if (k <= 0) return EndFollowHairLine(typ, side);
  p = std::min(p, kSliderEnd);
  SetCropY(Line(typ, side), -k);
  O(Slider(typ, side)).SetY(p);
  After(kTimer, step_time_, [this, typ, side, k, p] { StartFollowHairLine2(typ, side, k - 1, p + 1); });
}

void mg_disguise::FollowHairLine(int typ, int side) {
  if (!line_progress_) return;
  // Armed before the test, so that a broken line can cancel it: StopTrace stops this timer.
  After(kLineTimer, kLineTime, [this, typ, side] { FollowHairLine(typ, side); });
  double y = R().input().PointerInScene().y;
  const rt::Device& d = R().device();
  // The test point lies above the pointer by an amount that depends on the device, with 20 more
  // for the brush. On Android a brush is therefore tested 120 higher than the pointer.
  if (d.platform == "android") y -= 100;
  else if (d.platform == "ios") y -= d.tablet ? 50 : 75;
  if (typ == 2) y -= 20;
  const std::string tool = DragObject(typ == 1 ? "comb" : "brush");
  const double c = CropY(Line(typ, side));
  // The target height moves down with the crop, towards kLineFoot, so the pointer has to keep pace
  // with the trace within 100 as well as stay over the hair zone.
  const bool holds = R().input().ApplyObject(tool, HairZone(side)) && std::abs(y - (kLineFoot + c)) <= 100;
  if (!holds) BreakHairLine(typ);
}

// The pointer lost the line: it starts over, and the tool still in hand may start it again.
void mg_disguise::BreakHairLine(int typ) {
  StopTrace();
  const std::string name = typ == 1 ? "comb" : "brush";
  if (drag_ == DragObject(name)) After(kPoll, kPollTime, [this, name] { DragCheckUse(name); });
}

void mg_disguise::StopTrace() {
  // LetGo calls this whether or not a line is being traced. Without this test it would stop the
  // shared timer and with it a pending unlock or win.
  if (!line_progress_) return;
  line_progress_ = false;
  StopTimer(kLineTimer);
  StopTimer(kTimer);
  SetCropY(Line(trace_typ_, trace_side_), -kLineSteps);
  O(Slider(trace_typ_, trace_side_)).SetY(kSliderStart);
}

void mg_disguise::EndFollowHairLine(int typ, int side) {
  line_progress_ = false;
  Set(typ == 1 ? kCombG : kDyeG, side, 1);
  StopTimer(kLineTimer);
  O(Line(typ, side)).SetAlpha(0);
  Fade(Slider(typ, side), 1, 0, 0.3);
  const int g = typ == 1 ? kCombG : kDyeG;
  // The hair step counts once both sides are done, and ValidRecord expects exactly that. typ
  // doubles as the entry number: 1 for combed, 2 for dyed.
  const bool both = Get(g, 1) == 1 && Get(g, 2) == 1;
  if (both) {
    Set(kHairG, typ, 1);
    CheckInput();
  }
  Lock();
  StepSound();
  FadeOut(Hair(typ, side));
  // With one side still open the make-over cannot be complete, so the input is simply unlocked.
  FadeIn(Hair(typ + 1, side), 0.5, [this, both] {
    if (both) CheckWin();
    else Unlock();
  });
}

// ------------------------------------------------------------------------------ powder

void mg_disguise::ShowPowderPoint(int num) {
  if (Get(kFaceG, 1) == 1) return StopMarker();
  // The marker goes round: after point 5 the call comes with 6 and starts at 1 again. Each pass
  // takes 0.9 seconds, and cur_powder_ names the one point that can be hit meanwhile.
  if (num > 5) num = 1;
  cur_powder_ = num;
  const Point p = PowderPoint(num);
  O(kMarker).StopAnims().SetPos(p.x, p.y).SetScale(0.8, 0.8);
  O(kMarker).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.6, 0, {1}}, {0.9, 0, {0}}},
                     Safe(Owned([this, num] { ShowPowderPoint(num + 1); })));
  O(kMarker).Animate(rt::Prop::Scale, {{0, 0, {0.8, 0.8}}, {0.6, 0, {1, 1}}});
}

void mg_disguise::StopMarker() {
  O(kMarker).StopAnims().SetAlpha(0);
  cur_powder_ = 0;
}

void mg_disguise::UseMascara(int num) {
  if (num == 1) return CheckPowderHit();
  EndTool();
  Set(kFaceG, num, 1);
  Lock();
  CheckInput();
  StepSound();
  // Layer numbers run one ahead of the brushes: face_brush_2 brings in layer 3 and face_brush_3
  // layer 4.
  FadeIn(FaceLayer(num + 1), 0.5, [this] { CheckWin(); });
}

void mg_disguise::CheckPowderHit() {
  const int n = cur_powder_;
  // A point already powdered is still visited by the marker but counts once. progress_ holds off
  // the next hit until the last fade has ended.
  if (n < 1 || n > 5 || progress_ || PowderDone(n) == 1) return;
  if (!PointerNear(PowderPoint(n), 30, 50, -20)) return;
  const int count = Get(kPowderG, 1) + 1;
  Set(kPowderG, 1, count);
  SetPowderDone(n);
  progress_ = true;
  // The third hit, for example, fades the powder from 0.4 to 0.6.
  Fade(kPowder, 0.2 * (count - 1), 0.2 * count, 0.3, [this] { progress_ = false; });
  if (count < 5) return;
  Set(kFaceG, 1, 1);
  Lock();
  CheckInput();
  StepSound();
  const double a = O(kMarker).Alpha();
  O(kMarker).StopAnims();
  // No win check follows: face_brush_2 becomes usable only through this step, so the make-over
  // still has steps left.
  Fade(kMarker, a, 0, 0.3, [this] {
    const std::string brush = DragObject("face_brush_1");
    // The platform gives no drop for a drag the game ends: the brush is put down here.
    if (drag_ == brush) {
      if (R().input().Dragged() == brush) R().input().StopDrag();
      O(brush).SetAlpha(0);
      NoDrag();
    }
    Unlock();
  });
}

// ------------------------------------------------------------------------------ single uses

void mg_disguise::UseHairpin() {
  // Only the hairpin in hand acts; one let go by a reset or the skip is only put down.
  const bool held = drag_ == DragObject("hairpin");
  O(DragObject("hairpin")).SetAlpha(0);
  if (!held) return;
  // Runs before the target test, so a miss also puts the tool away; WrongApply then answers the
  // miss and no flag changes.
  EndTool();
  if (!On(Hair(3, 1)) && !On(Hair(3, 2))) return cmn().WrongApply();
  Set(kHairG, 3, 1);
  Lock();
  CheckInput();
  StepSound();
  for (int s = 1; s <= 2; ++s) Fade(Hair(3, s), O(Hair(3, s)).Alpha(), 0, 0.5);
  FadeIn(kPinned, 0.5, [this] { CheckWin(); });
}

void mg_disguise::UseLipstick() {
  const bool held = drag_ == DragObject("lipstick");
  O(DragObject("lipstick")).SetAlpha(0);
  if (!held) return;
  EndTool();
  if (!On(kLips)) return cmn().WrongApply();
  Set(kMakeupG, 1, 1);
  Lock();
  CheckInput();
  StepSound();
  FadeIn("spr_disguise_lips", 0.5, [this] { CheckWin(); });
}

void mg_disguise::UsePenDot() {
  const bool held = drag_ == DragObject("pen_1");
  O(DragObject("pen_1")).SetAlpha(0);
  if (!held) return;
  EndTool();
  if (!On(kFace)) return cmn().WrongApply();
  Set(kMakeupG, 2, 1);
  Lock();
  CheckInput();
  StepSound();
  FadeIn("spr_disguise_dot", 0.3, [this] { CheckWin(); });
}

void mg_disguise::UsePenTattoo1() {
  EndTool();
  Set(kTattooG, 1, 1);
  Lock();
  CheckInput();
  StepSound();
  FadeIn(Tattoo(1), 0.5, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ two-place uses

void mg_disguise::UseLense() {
  int eye = 0;
  for (int e = 1; e <= 2 && eye == 0; ++e)
    if (PointerNear(LensPoint(e), 20, 20) && Get(kEyeG, e) == 0 && !progress_) eye = e;
  if (eye == 0) return;
  progress_ = true;
  // 3 - eye is the other eye. When that one is done already, this is the last lens and the tool is
  // put away; otherwise it stays in hand.
  if (Get(kEyeG, 3 - eye) == 1) EndTool();
  Set(kMakeupG, 3, Get(kMakeupG, 3) + 1);
  Set(kEyeG, eye, 1);
  Lock();
  CheckInput();
  FadeIn(Eye(eye), 0.5, [this] { CheckWin(); });
}

void mg_disguise::UsePenTattoo2() {
  int place = 0;
  // Place 1 belongs to the objects numbered 2 and place 2 to those numbered 3, as number 1 is the
  // tattoo of pen_2. Hence the place + 1 in the fade below.
  if (On(TattooPlace(2)) && Get(kPlaceG, 1) == 0 && !progress_) place = 1;
  else if (On(TattooPlace(3)) && Get(kPlaceG, 2) == 0 && !progress_) place = 2;
  if (place == 0) return;
  progress_ = true;
  if (Get(kPlaceG, 3 - place) == 1) {
    EndTool();
    StepSound();
  }
  Set(kTattooG, 2, Get(kTattooG, 2) + 1);
  Set(kPlaceG, place, 1);
  Lock();
  CheckInput();
  FadeIn(Tattoo(place + 1), 0.5, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ reset and skip

void mg_disguise::Reset() {
  if (winning_ || (!Replay() && cmn().IsEventDone(kElement))) return;
  // The tool in hand and a trace under way go with the make-over.
  LetGo();
  bool needed = false;
  // Starts a layer from its present alpha, which may be in the middle of a fade, and notes that
  // there was something to undo.
  auto out = [&](const std::string& obj) {
    Fade(obj, O(obj).Alpha(), 0, 0.5);
    needed = true;
  };
  const bool pinned = Get(kHairG, 3) == 1;
  if (Get(kFaceG, 3) == 1) out(FaceLayer(4));
  if (Get(kFaceG, 2) == 1) out(FaceLayer(3));
  if (Get(kFaceG, 1) == 1) out(FaceLayer(2));
  const int points = Get(kPowderG, 1);
  if (points > 0 && Get(kFaceG, 1) == 0) out(kPowder);
  if (pinned) out(kPinned);
  if (Get(kMakeupG, 1) == 1) out("spr_disguise_lips");
  if (Get(kMakeupG, 2) == 1) out("spr_disguise_dot");
  if (Get(kTattooG, 1) == 1) out(Tattoo(1));
  for (int e = 1; e <= 2; ++e)
    if (Get(kEyeG, e) == 1) out(Eye(e));
  for (int k = 1; k <= 2; ++k)
    if (Get(kPlaceG, k) == 1) out(Tattoo(k + 1));
  // If layers are already fading, Reset sets the lock and the timer itself below. If not,
  // UnChooseType handles them, so closing the panel alone still locks and unlocks properly.
  if (icon_chosen_ != 0) UnChooseType(icon_chosen_, true, needed);
  for (int s = 1; s <= 2; ++s) {
    const bool combed = Get(kCombG, s) == 1, dyed = Get(kDyeG, s) == 1;
    if (combed && !dyed) out(Hair(2, s));
    if (dyed && !pinned) out(Hair(3, s));
    if (combed) {
      Set(kCombG, s, 0);
      O(Line(1, s)).SetAlpha(1);
      FadeIn(Hair(1, s));
      needed = true;
    }
    if (dyed) {
      Set(kDyeG, s, 0);
      O(Line(2, s)).SetAlpha(1);
    }
  }
  icon_chosen_ = 0;
  if (!needed) return;
  Lock();
  // Comes after the flags have been read, because they decide which layers fade out.
  StartConditions();
  CheckInput();
  After(kTimer, 0.5, [this] {
    Unlock();
    DrawScene();
  });
}

void mg_disguise::Skip() {
  if (Replay() || winning_ || cmn().IsEventDone(kElement)) return;
  LetGo();
  StopMarker();
  // The steps under way end with the skip: only its own win check follows.
  ++visit_;
  progress_ = false;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  Lock();
  Sound("aud_transform_1");
  // A copy, needed because the state is overwritten just below while the fades depend on what had
  // been done before.
  const rt::Value before = State_();
  rt::Value& rec = Rec();
  rec["skip"] = 1;
  rec["state"] = SolvedState();
  rec["icons"] = rt::Value::array({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0}});
  if (icon_chosen_ != 0) UnChooseType(icon_chosen_, true, true);
  auto was = [&](int g, int e) {
    return rt::ReadInt(before[static_cast<size_t>(g - 1)][static_cast<size_t>(e - 1)]) == 1;
  };
  if (!was(kFaceG, 3)) FadeIn(FaceLayer(4));
  const bool pinned = was(kHairG, 3);
  if (!pinned) FadeIn(kPinned);
  if (!was(kMakeupG, 1)) FadeIn("spr_disguise_lips");
  if (!was(kMakeupG, 2)) FadeIn("spr_disguise_dot");
  if (!was(kTattooG, 1)) FadeIn(Tattoo(1));
  for (int e = 1; e <= 2; ++e)
    if (!was(kEyeG, e)) FadeIn(Eye(e));
  for (int k = 1; k <= 2; ++k)
    if (!was(kPlaceG, k)) FadeIn(Tattoo(k + 1));
  for (int s = 1; s <= 2; ++s) {
    const bool combed = was(kCombG, s), dyed = was(kDyeG, s);
    // Fades out the one hair layer each side was showing. A side that was combed but not dyed, for
    // example, loses layer 2 while the pinned-up hair fades in.
    if (!combed) Fade(Hair(1, s), O(Hair(1, s)).Alpha(), 0, 0.5);
    if (combed && !dyed) Fade(Hair(2, s), O(Hair(2, s)).Alpha(), 0, 0.5);
    if (dyed && !pinned) Fade(Hair(3, s), O(Hair(3, s)).Alpha(), 0, 0.5);
  }
  After(kTimer, 0.5, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ the win

void mg_disguise::CheckWin() {
  progress_ = false;
  if (winning_) return;
  // Steps lock input before their fade and end here, so this unlock is the other half of that
  // pair.
  if (!Won()) return Unlock();
  // Set before the one-second wait, so the panel, Reset and Skip refuse to act during it and a
  // second call does not start the win again.
  winning_ = true;
  Lock();
  cmn().PlayAudio("snd", kWinSound);
  HideForWin();
  After(kTimer, 1, [this] { Win(); });
}

void mg_disguise::Win() {
  Unlock();
  // When WinDone returns false the result is shown in place; otherwise the player goes back to the
  // home room. Input is unlocked first in both cases.
  if (!WinDone()) return ShowReplayResult();
  cmn().GotoRoom(kHome);
}

}  // namespace game
