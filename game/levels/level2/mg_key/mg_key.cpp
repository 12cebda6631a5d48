/*
 * Runs the key-cutting puzzle: a press cuts with the middle nozzle at the drill's place, and the
 * cut is mixed with what that place already holds, then judged. The whole board lives in the saved
 * record as nozzle order, drill place, height, hole contents and picture keys. A move writes the
 * record first and animates afterwards, and DrawScene can rebuild the picture from the record
 * alone. Moves take the input lock and give it back when their animation or timer ends. A press
 * passes through DrillGo, MakeHole and DrillOut, and ends in CheckWin, or in ResetKey when the key
 * breaks.
 */
#include "game/levels/level2/mg_key/mg_key.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/hover_light.h"
#include "game/levels/common/port.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/mg_key/audio/";
constexpr const char* kExitSender = "key_securityguardstation";
constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_key_env";
constexpr const char* kDrill = "obj_key_drill";
constexpr const char* kKeyHolder = "obj_key_holder";
constexpr const char* kHandle = "spr_key_button_handle";
constexpr const char* kDrillButtons = "obj_key_drill_buttons";
constexpr const char* kMoveButtons = "obj_key_move_buttons";
constexpr const char* kEffect = "gfx_key_dungeonkey";

constexpr double kKeyPos[2] = {0, 12};
// Both rows are indexed by height minus 1, like kKeyPos, so the handle and the key holder must
// change together.
constexpr double kHandlePos[2][2] = {{121, 456}, {112, 532}};
constexpr double kDrillStepPos[4] = {-36, 0, 36, 72};
// Nozzle Y at rest and at the bottom of a stroke.
constexpr double kDrillGoPos[2] = {48, 92};
struct Slot {
  double x, y, angle, scale;
};
// Left, middle and right places of the nozzle holders. The middle one, upright and at full scale,
// is the working place: DrillGo cuts with the nozzle standing there.
constexpr Slot kSlots[3] = {{434, 330, -0.27, 0.75}, {516, 344, 0, 1}, {598, 330, 0.27, 0.75}};
// A cut's code is nozzle * 10 + height: nozzle 3 at height 2 gives 32.
constexpr int kCodes[6] = {11, 12, 21, 22, 31, 32};
// The contents that are not a target and still do not break the key, by place: places 1, 3 and 4
// compare only the first code.
const std::vector<int> kVariationsFirst[4] = {{12}, {}, {11, 12, 32}, {12, 22, 31, 32}};

std::string Holder(int n) { return "obj_key_drill_holder_" + std::to_string(n); }
std::string Nozzle(int n) { return "spr_key_drill_" + std::to_string(n); }

std::vector<rt::Key> Fade(double from, double to, double time, int interp = 0) {
  return {{0, interp, {from}}, {time, interp, {to}}};
}
// There and back in 0.3 seconds, so the object ends at the alpha it started from.
std::vector<rt::Key> Blink(double a, double b) { return {{0, 0, {a}}, {0.15, 0, {b}}, {0.3, 0, {a}}}; }

// Two-part names are a single content and a cut, smaller code first, and all fifteen such pairs
// are listed. Three-part names are a held pair followed by the new cut, not sorted. Combinations
// left out, such as "11_22_12", mean that the cut changes nothing.
const std::map<std::string, mg_key::Hole>& MixTable() {
  static const std::map<std::string, mg_key::Hole> kMix = {
      {"11_12", {11, 0}},    {"11_21", {21, 0}},    {"11_22", {11, 22}},    {"11_31", {31, 0}},
      {"11_32", {11, 32}},   {"12_21", {21, 0}},    {"12_22", {22, 0}},     {"12_31", {31, 0}},
      {"12_32", {32, 0}},    {"21_22", {21, 0}},    {"21_31", {21, 0}},     {"21_32", {21, 0}},
      {"22_31", {31, 0}},    {"22_32", {22, 0}},    {"31_32", {31, 0}},     {"11_22_31", {31, 0}},
      {"11_22_21", {21, 0}}, {"11_32_21", {21, 0}}, {"11_32_22", {11, 22}}, {"11_32_31", {31, 0}}};
  return kMix;
}

bool IsCode(int c) { return std::find(std::begin(kCodes), std::end(kCodes), c) != std::end(kCodes); }
// The two pairs that the mix table can produce; other contents are a single code with 0 in second
// place.
bool IsPair(const mg_key::Hole& h) { return h[0] == 11 && (h[1] == 22 || h[1] == 32); }

rt::Value Segments(const mg_key::Hole (&h)[4]) {
  rt::Value v = rt::Value::array();
  for (const auto& s : h) v.push_back(rt::Value::array({s[0], s[1]}));
  return v;
}

// Lays out the saved state: [[nozzle order, drill place], height, four holes, four picture keys].
// The accessors and ValidRecord index these positions directly, so a change here must be made
// there too. The machine part is the starting one: order 1, 2, 3, place 1, height 1.
rt::Value Board(const mg_key::Hole (&holes)[4], int key) {
  return rt::Value::array(
      {rt::Value::array({rt::Value::array({1, 2, 3}), 1}), 1, Segments(holes), rt::Value::array({key, key, key, key})});
}
}  // namespace

// ------------------------------------------------------------------------------ the rules

mg_key::Hole mg_key::Target(int segment) {
  static constexpr Hole kWin[4] = {{12, 0}, {21, 0}, {11, 32}, {31, 0}};
  return segment >= 1 && segment <= 4 ? kWin[segment - 1] : Hole{0, 0};
}

std::optional<mg_key::Hole> mg_key::Mix(const Hole& h, int code) {
  if (h[0] == 0) return Hole{code, 0};
  // Repeating a cut that is already in the hole leaves it as it is.
  if (h[0] == code || h[1] == code) return h;
  // Sorting makes the order of two cuts irrelevant: 21 over 11 and 11 over 21 both look up "11_21"
  // and give {21, 0}. A held pair keeps its stored order, so {11, 32} cut with 22 looks up
  // "11_32_22" and becomes {11, 22}.
  const std::string key = h[1] == 0 ? std::to_string(std::min(h[0], code)) + "_" + std::to_string(std::max(h[0], code))
                                    : std::to_string(h[0]) + "_" + std::to_string(h[1]) + "_" + std::to_string(code);
  const auto it = MixTable().find(key);
  if (it == MixTable().end()) return std::nullopt;
  return it->second;
}

// Finished is tested before the lists of harmless contents. Place 2 accepts every single code and
// both pairs, so no cut breaks the key there. Elsewhere the first code decides: at place 4 a first
// cut of 22 is harmless, while 11 or 21 breaks the key.
mg_key::Judge mg_key::CheckHole(int segment, const Hole& h) {
  if (h == Target(segment)) return Judge::Finished;
  if (segment == 2) return (h[1] == 0 && IsCode(h[0])) || IsPair(h) ? Judge::Acceptable : Judge::Wrong;
  if (segment < 1 || segment > 4) return Judge::Wrong;
  const auto& firsts = kVariationsFirst[segment - 1];
  return std::find(firsts.begin(), firsts.end(), h[0]) != firsts.end() ? Judge::Acceptable : Judge::Wrong;
}

// A single content gives a number and a pair gives a string, {11, 32} becoming "11_32". Readers
// rely on the type to tell a pair from the numeric marks 0 (uncut) and -1 (finished).
rt::Value mg_key::PictureKey(const Hole& h) {
  if (h[1] == 0) return h[0];
  return std::to_string(h[0]) + "_" + std::to_string(h[1]);
}

std::string mg_key::Blank(int segment) { return "spr_key_keyhole_" + std::to_string(segment) + "_0"; }

// Returns an empty name for 0 and -1, which have no content picture; callers must test for that
// before using the name as an object.
std::string mg_key::Picture(int segment, const rt::Value& key) {
  const std::string base = "spr_key_keyhole_" + std::to_string(segment) + "_";
  if (key.is_string()) return base + key.get<std::string>();
  const int k = static_cast<int>(rt::Num(key));
  return k > 0 ? base + std::to_string(k) : "";
}

rt::Value mg_key::StartState() {
  const Hole empty[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  // The qualified name is needed because the member Board hides the free function inside the
  // class.
  return game::Board(empty, 0);
}

// The finished places carry -1 instead of a picture key, the same mark that DrillGo writes, so
// ValidRecord accepts this state. The drill and the height are back at their starting values.
rt::Value mg_key::SolvedState() {
  const Hole solved[4] = {Target(1), Target(2), Target(3), Target(4)};
  return game::Board(solved, -1);
}

// Accepts only states that the moves can leave behind, since the accessors index the arrays
// without checking their shape.
bool mg_key::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != 4) return false;
  const rt::Value& drill = s[0];
  if (!drill.is_array() || drill.size() != 2 || !drill[0].is_array() || drill[0].size() != 3) return false;
  std::array<int, 3> order{};
  for (size_t i = 0; i < 3; ++i) {
    const auto n = rt::ReadInt(drill[0][i], 1, 3);
    if (!n) return false;
    order[i] = *n;
  }
  // The order must be a turn of 1, 2, 3, each number followed by the next one round the circle. 3,
  // 1, 2 passes, both steps giving 1; 1, 3, 2 fails, as (3 - 1 + 3) % 3 is 2. Reset depends on
  // this to get home in a single turn.
  if ((order[1] - order[0] + 3) % 3 != 1 || (order[2] - order[1] + 3) % 3 != 1) return false;
  if (!rt::ReadInt(drill[1], 1, 4) || !rt::ReadInt(s[1], 1, 2)) return false;
  const rt::Value& holes = s[2];
  const rt::Value& keys = s[3];
  if (!holes.is_array() || holes.size() != 4 || !keys.is_array() || keys.size() != 4) return false;
  for (int seg = 1; seg <= 4; ++seg) {
    const rt::Value& h = holes[seg - 1];
    if (!h.is_array() || h.size() != 2) return false;
    const auto a = rt::ReadInt(h[0], 0, 32), b = rt::ReadInt(h[1], 0, 32);
    if (!a || !b) return false;
    const Hole hole{*a, *b};
    const rt::Value& key = keys[seg - 1];
    // The picture key has to agree with the hole: 0 when uncut, -1 when finished, otherwise the
    // key derived from the contents. A breaking content is refused, because DrillGo clears the
    // holes instead of storing one.
    if (hole == Hole{0, 0}) {
      if (key != 0) return false;
    } else if (!((hole[1] == 0 && IsCode(hole[0])) || IsPair(hole))) {
      return false;
    } else if (CheckHole(seg, hole) == Judge::Finished) {
      if (key != -1) return false;
    } else if (CheckHole(seg, hole) == Judge::Wrong || key != PictureKey(hole)) {
      return false;
    }
  }
  return true;
}

// Nozzle numbers by slot, left to right; index 1 is the working nozzle.
std::array<int, 3> mg_key::Order() {
  const rt::Value& o = Board()[0][0];
  return {static_cast<int>(rt::Num(o[0], 1)), static_cast<int>(rt::Num(o[1], 2)), static_cast<int>(rt::Num(o[2], 3))};
}
int mg_key::DrillPos() { return static_cast<int>(rt::Num(Board()[0][1], 1)); }
int mg_key::Height() { return static_cast<int>(rt::Num(Board()[1], 1)); }
mg_key::Hole mg_key::Holes(int segment) {
  const rt::Value& h = Board()[2][segment - 1];
  return {static_cast<int>(rt::Num(h[0])), static_cast<int>(rt::Num(h[1]))};
}

void mg_key::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = StartState();
}

// ------------------------------------------------------------------------------ life

mg_key::mg_key() : chapter_minigame({kRoom, kElement, kHome, kHomeEnv, kExitSender, "board"}) {}

void mg_key::Bind(rt::Bindings& b) {
  b.Add("DrillChange", &mg_key::OnDrillChange);
  b.Add("DrillMove", &mg_key::OnDrillMove);
  b.Add("KeyMove", &mg_key::OnKeyMove);
  b.Add("DrillGo", &mg_key::DrillGo);
  b.Add("AnimButFocusIn", &mg_key::OnButIn);
  b.Add("AnimButFocusOut", &mg_key::OnButOut);
  b.Add("AnimDrillFocusIn", &mg_key::OnDrillIn);
  b.Add("AnimDrillFocusOut", &mg_key::OnDrillOut);
  b.Add("get_dungeonkey", &mg_key::get_dungeonkey);
}

// The scene data gives each bound object its argument.
int mg_key::Arg(const rt::Pointer& p, const char* key, int lo, int hi) const {
  const auto v = rt::ReadInt(O(p.object).Data(key), lo, hi);
  if (!v) {
    R().trace().Line("[ mg_key ] '" + p.object + "' gives no " + key);
    return 0;
  }
  return *v;
}
void mg_key::OnDrillChange(const rt::Pointer& p) {
  if (int n = Arg(p, "nozzle", 1, 3)) DrillChange(n);
}
void mg_key::OnDrillMove(const rt::Pointer& p) {
  if (int s = Arg(p, "side", -1, 1)) DrillMove(s);
}
void mg_key::OnKeyMove(const rt::Pointer& p) {
  if (int h = Arg(p, "height", 1, 2)) KeyMove(h);
}
void mg_key::OnButIn(const rt::Pointer& p) { AnimButFocus(rt::Str(O(p.object).Data("button")), 1); }
void mg_key::OnButOut(const rt::Pointer& p) { AnimButFocus(rt::Str(O(p.object).Data("button")), 0); }
void mg_key::OnDrillIn(const rt::Pointer& p) {
  if (int n = Arg(p, "nozzle", 1, 3)) AnimDrillFocus(n, 1);
}
void mg_key::OnDrillOut(const rt::Pointer& p) {
  if (int n = Arg(p, "nozzle", 1, 3)) AnimDrillFocus(n, 0);
}

void mg_key::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  busy_ = false;
  game().hint[kTake] = hint_record{"get", kHome, kRoom, kHomeGate, kKey, "", ""};
  cmn().AddSubscriber(kTake, Safe([this] {
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd("inv_dungeonkey", kKey);
                      }),
                      "instant");
  // The Exists checks here and in the next subscriber let the handlers run when the object is
  // already gone.
  cmn().AddSubscriber(kTake, Safe([this] {
                        if (R().scene().Exists(kEffect)) R().scene().Delete(kEffect);
                      }),
                      kRoom);
  cmn().AddSubscriber(kTake, Safe([this] {
                        for (const char* name : {kHomeGate, "spr_securityguardstation_grind_key"})
                          if (R().scene().Exists(name)) R().scene().Delete(name);
                      }),
                      kHome);
  // Hands input over from the machine to the finished key. The check keeps the key closed to
  // clicks if the handlers run before the step is done.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        O(kKey).SetInput(true);
                        for (const char* name : {kDrill, kDrillButtons, kMoveButtons}) O(name).SetInput(false);
                      }),
                      kRoom);
}

void mg_key::PreOpen() {
  busy_ = false;
  Enter();
  cmn().PlayAudio("env", kEnv, true);
  // DrawScene comes before AnmGears because it stops the gears and sets their angle to 0.
  DrawScene();
  AnmGears();
}

void mg_key::Open() {
  if (busy_) return;
  if (Replay()) return ShowReplayButtons();
  if (cmn().IsEventDone(kElement)) return;
  cmn().MiniGameShow();
  // For an unsolved board this only releases the lock and refreshes the buttons; for a solved one
  // it starts the win and sets busy_, which is tested next.
  CheckWin();
  // A board entered solved has won at once; its time is no longer counted.
  if (!busy_) cmn().StartTimePassing(kRoom);
}

void mg_key::PreClose() { Leave(!busy_ && !cmn().IsEventDone(kElement)); }

// ------------------------------------------------------------------------------ helpers

void mg_key::RunTimer(double seconds, std::function<void()> then) { RunOnTimer(kTimer, seconds, std::move(then)); }

void mg_key::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

// ------------------------------------------------------------------------------ the board

void mg_key::DrawScene() {
  const auto order = Order();
  for (int slot = 0; slot < 3; ++slot) {
    const Slot& s = kSlots[slot];
    O(Holder(order[static_cast<size_t>(slot)]))
        .StopAnims()
        .SetPos(s.x, s.y)
        .SetAngle(s.angle)
        .SetScale(s.scale, s.scale);
  }
  for (int n = 1; n <= 3; ++n) O(Nozzle(n)).StopAnim(rt::Prop::Y).SetY(kDrillGoPos[0]);
  O(kKeyHolder).StopAnims().SetY(kKeyPos[Height() - 1]);
  O(kDrill).StopAnims().SetX(kDrillStepPos[DrillPos() - 1]);
  O(kHandle).StopAnims().SetPos(kHandlePos[Height() - 1][0], kHandlePos[Height() - 1][1]);
  for (int g = 1; g <= 4; ++g) O("spr_key_gear_" + std::to_string(g)).StopAnims().SetAngle(0);
  for (int seg = 1; seg <= 4; ++seg) {
    const rt::Value& key = Board()[3][seg - 1];
    // Every hole picture goes first: a replay quit unsolved may have left some shown.
    for (int code : kCodes) O(Picture(seg, code)).StopAnims().SetAlpha(0);
    for (const char* pair : {"11_22", "11_32"}) O(Picture(seg, pair)).StopAnims().SetAlpha(0);
    // Reduces the key to three cases: 0 shows the blank, a positive value shows a content picture,
    // and -1 shows neither. Pair strings count as positive.
    const int k = key.is_string() ? 1 : static_cast<int>(rt::Num(key));
    O(Blank(seg)).StopAnims().SetAlpha(k == 0 ? 1 : 0);
    if (k > 0) O(Picture(seg, key)).SetAlpha(1);
  }
  O(kKey).StopAnims().SetAlpha(1);
  O(kBroken).StopAnims().SetAlpha(0);
  CheckInput();
}

// Closes the buttons that would leave the range and the holder in the middle slot. It reads the
// record, so moves call it after writing their new value.
void mg_key::CheckInput() {
  const int pos = DrillPos(), height = Height();
  O("obj_key_button_left").SetInput(pos != 1);
  O("obj_key_button_right").SetInput(pos != 4);
  O("obj_key_button_up").SetInput(height != 1);
  O("obj_key_button_down").SetInput(height != 2);
  const auto order = Order();
  O(Holder(order[0])).SetInput(true);
  O(Holder(order[1])).SetInput(false);
  O(Holder(order[2])).SetInput(true);
}

void mg_key::AnmGears() {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  const double ends[4] = {kTwoPi, -kTwoPi, -kTwoPi, kTwoPi};
  const double times[4] = {8, 8, 4, 4};
  for (int g = 0; g < 4; ++g)
    O("spr_key_gear_" + std::to_string(g + 1)).Animate(rt::Prop::Angle, Fade(0, ends[g], times[g]), {}, true);
}

void mg_key::AnimButFocus(const std::string& name, int inout) {
  R().input().SetCursor(inout == 1 ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  if (name.empty()) return;
  HoverLight(R(), "spr_key_button_" + name + "_light", inout == 1);
}

void mg_key::AnimDrillFocus(int nozzle, int inout) {
  R().input().SetCursor(inout == 1 ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  const double a = O(Nozzle(nozzle) + "_on").Alpha();
  // The time shrinks with the distance left: at alpha 0.4 fading in takes 0.18 seconds and fading
  // out 0.12. A light already at its end gives 0 and is left alone.
  const double time = inout == 1 ? 0.3 * (1 - a) : 0.3 * a;
  if (time <= 0) return;
  for (const std::string& light : {Nozzle(nozzle) + "_on", "spr_key_drill_holder_" + std::to_string(nozzle) + "_on"})
    O(light).Animate(rt::Prop::Alpha, Fade(a, inout, time, 2));
}

// ------------------------------------------------------------------------------ the moves

void mg_key::TurnHolders(const std::array<int, 3>& from, int direction, double time) {
  // Slot of each holder before and after: +1 moves 1 -> 2 -> 3 -> 1, -1 the other way.
  for (int slot = 0; slot < 3; ++slot) {
    const int to = (slot + direction + 3) % 3;
    const Slot &a = kSlots[slot], &b = kSlots[to];
    rt::Obj h = O(Holder(from[static_cast<size_t>(slot)]));
    // The holder leaving the middle gets the highest Z, the one entering it the next, and the one
    // crossing from end to end the lowest.
    h.SetZ(slot == 1 ? 10 : (slot == 0) == (direction == 1) ? 5 : 0);
    h.Animate(rt::Prop::Pos, {{0, 2, {a.x, a.y}}, {time, 2, {b.x, b.y}}});
    h.Animate(rt::Prop::Angle, Fade(a.angle, b.angle, time, 2));
    h.Animate(rt::Prop::Scale, {{0, 2, {a.scale, a.scale}}, {time, 2, {b.scale, b.scale}}});
  }
}

void mg_key::DrillChange(int nozzle) {
  if (busy_ || cmn().IsEventDone(kElement)) return;
  const auto order = Order();
  // A nozzle missing from the order gives slot 3, which the next test turns away too.
  const int slot = static_cast<int>(std::find(order.begin(), order.end(), nozzle) - order.begin());
  if (slot != 0 && slot != 2) return;  // the working nozzle takes no clicks
  cmn().Lock(1);
  Sound("aud_changenozzle");
  // The clicked nozzle always ends in the middle. With order 1, 2, 3, a click on 1 turns by +1 to
  // 3, 1, 2, and a click on 3 turns by -1 to 2, 3, 1.
  const int direction = slot == 0 ? 1 : -1;
  const std::array<int, 3> next = direction == 1 ? std::array<int, 3>{order[2], order[0], order[1]}
                                                 : std::array<int, 3>{order[1], order[2], order[0]};
  Board()[0][0] = rt::Value::array({next[0], next[1], next[2]});
  CheckInput();
  // The timer must last as long as the turn below, or input would return while the holders still
  // move.
  RunTimer(1, [this] { cmn().Lock(0); });
  TurnHolders(order, direction, 1);
}

void mg_key::DrillMove(int side) {
  if (busy_ || cmn().IsEventDone(kElement) || (side != -1 && side != 1)) return;
  cmn().Lock(1);
  Sound("aud_moveleftright");
  // Clamping keeps the place a valid index; a move past an end animates on the spot and still
  // releases the lock.
  const int old = DrillPos(), pos = std::clamp(old + side, 1, 4);
  Board()[0][1] = pos;
  CheckInput();
  O(side == -1 ? "spr_key_button_left_on" : "spr_key_button_right_on").Animate(rt::Prop::Alpha, Blink(0, 1));
  O(kDrill).Animate(rt::Prop::X, Fade(kDrillStepPos[old - 1], kDrillStepPos[pos - 1], 0.5, 2),
                    Safe([this] { cmn().Lock(0); }));
}

void mg_key::KeyMove(int height) {
  if (busy_ || cmn().IsEventDone(kElement) || height < 1 || height > 2) return;
  cmn().Lock(1);
  Sound("aud_upanddown");
  Board()[1] = height;
  CheckInput();
  // With two heights, the starting position is taken to be the other one. CheckInput keeps this
  // true by closing the button of the current height.
  const int other = 3 - height;
  O(height == 1 ? "obj_key_button_up" : "obj_key_button_down").Animate(rt::Prop::Alpha, Blink(1, 0));
  O(kKeyHolder).Animate(rt::Prop::Y, Fade(kKeyPos[other - 1], kKeyPos[height - 1], 0.5, 2), Safe([this] {
                          cmn().Lock(0);
                        }));
  O(kHandle).Animate(rt::Prop::Pos, {{0, 2, {kHandlePos[other - 1][0], kHandlePos[other - 1][1]}},
                                     {0.5, 2, {kHandlePos[height - 1][0], kHandlePos[height - 1][1]}}});
}

// Settles the result in the record at once and then plays it. For example, nozzle 3 at height 2
// over {11, 0} at place 3 gives code 32, contents {11, 32} and Finished. The old and new picture
// keys go into the callbacks, because the record may already have been cleared by the time they
// run.
void mg_key::DrillGo() {
  if (busy_ || cmn().IsEventDone(kElement)) return;
  cmn().Lock(1);
  Sound("aud_push");
  const int seg = DrillPos();
  const int nozzle = Order()[1];
  const int code = nozzle * 10 + Height();
  rt::Value& keys = Board()[3];
  const rt::Value old_key = keys[seg - 1];
  const Hole before = Holes(seg);
  Hole now = before;
  // An unlisted mix or an unchanged hole keeps its contents and its picture key.
  if (const auto mixed = Mix(before, code); mixed && *mixed != before) {
    now = *mixed;
    keys[seg - 1] = PictureKey(now);
  }
  Board()[2][seg - 1] = rt::Value::array({now[0], now[1]});
  const Judge judge = CheckHole(seg, now);
  rt::Value broken = rt::Value::array();
  if (judge == Judge::Finished) {
    keys[seg - 1] = -1;
  } else if (judge == Judge::Wrong) {
    // Puts the old key back before the keys are kept in broken: the screen still shows the old
    // picture, and ResetKey must know which pictures to hide. Only holes and keys start afresh;
    // nozzle order, drill place and height stay.
    keys[seg - 1] = old_key;
    broken = keys;
    rt::Value& rec = Rec();
    const rt::Value fresh = StartState();
    rec["state"][2] = fresh[2];
    rec["state"][3] = fresh[3];
  }
  const rt::Value new_key = judge == Judge::Wrong ? old_key : keys[seg - 1];
  O("spr_key_button_push_on").Animate(rt::Prop::Alpha, Blink(0, 1));
  O(Nozzle(nozzle))
      .Animate(rt::Prop::Y, Fade(kDrillGoPos[0], kDrillGoPos[1], 1, 2),
               Safe([this, seg, judge, old_key, new_key, broken] {
                 // Runs at the bottom of the stroke, so the hole changes while the nozzle is down.
                 // For a broken key, the drill rises only after the broken picture has faded in.
                 MakeHole(seg, judge, old_key, new_key);
                 if (judge != Judge::Wrong) return DrillOut(judge, broken);
                 Sound("aud_brokekey");
                 O(kKey).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
                 O(kBroken).Animate(rt::Prop::Alpha, Fade(0, 1, 0.5),
                                    Safe([this, judge, broken] { DrillOut(judge, broken); }));
               }));
}

// A finished hole shows neither the blank nor a content picture, so only Acceptable turns a new
// one on. The old key may be -1 when a further cut spoils a finished place: {11, 32} cut with 22
// is merely Acceptable again, and there is no old picture to hide.
void mg_key::MakeHole(int segment, Judge judge, const rt::Value& old_key, const rt::Value& new_key) {
  if (judge == Judge::Wrong) return;
  const bool old_blank = !old_key.is_string() && rt::Num(old_key) == 0;
  if (old_blank) O(Blank(segment)).SetAlpha(0);
  else if (const std::string pic = Picture(segment, old_key); !pic.empty()) O(pic).SetAlpha(0);
  if (judge == Judge::Acceptable) O(Picture(segment, new_key)).SetAlpha(1);
}

// The lock taken by DrillGo is still held here. CheckWin releases it for an unsolved board,
// ResetKey after the new key has faded in.
void mg_key::DrillOut(Judge judge, const rt::Value& broken_keys) {
  const int nozzle = Order()[1];
  O(Nozzle(nozzle)).Animate(rt::Prop::Y, Fade(kDrillGoPos[1], kDrillGoPos[0], 1, 2), Safe([this, judge, broken_keys] {
                              if (judge == Judge::Wrong) return ResetKey(broken_keys);
                              CheckWin();
                            }));
}

// Works from the keys as they were before the break, since the record is already empty. The
// pictures are switched while the key is at alpha 0, and then the fresh key and the broken one
// cross-fade.
void mg_key::ResetKey(const rt::Value& broken_keys) {
  for (int seg = 1; seg <= 4; ++seg) {
    const rt::Value& key = broken_keys[seg - 1];
    const int k = key.is_string() ? 1 : static_cast<int>(rt::Num(key));
    if (k == 0) continue;
    O(Blank(seg)).SetAlpha(1);
    if (k > 0) O(Picture(seg, key)).SetAlpha(0);
  }
  CheckInput();
  O(kKey).Animate(rt::Prop::Alpha, Fade(0, 1, 0.5));
  O(kBroken).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5), Safe([this] { cmn().Lock(0); }));
}

// ------------------------------------------------------------------------------ reset and skip

void mg_key::Reset() {
  if (busy_ || cmn().IsEventDone(kElement)) return;
  if (Board() == StartState()) return;
  // Grows to the longest animation started below. From place 4 the drill needs 0.5 * 3 = 1.5
  // seconds, longer than the one-second turn of the holders.
  double time = 0.5;
  for (int seg = 1; seg <= 4; ++seg) {
    const rt::Value& key = Board()[3][seg - 1];
    const int k = key.is_string() ? 1 : static_cast<int>(rt::Num(key));
    if (k == 0) continue;
    O(Blank(seg)).Animate(rt::Prop::Alpha, Fade(0, 1, 0.5));
    if (k > 0) O(Picture(seg, key)).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
  }
  if (Height() == 2) {
    Sound("aud_upanddown");
    O(kKeyHolder).Animate(rt::Prop::Y, Fade(kKeyPos[1], kKeyPos[0], 0.5, 2));
    O(kHandle).Animate(rt::Prop::Pos,
                       {{0, 2, {kHandlePos[1][0], kHandlePos[1][1]}}, {0.5, 2, {kHandlePos[0][0], kHandlePos[0][1]}}});
  }
  if (const int pos = DrillPos(); pos != 1) {
    Sound("aud_moveleftright");
    const double t = 0.5 * (pos - 1);
    O(kDrill).Animate(rt::Prop::X, Fade(kDrillStepPos[pos - 1], kDrillStepPos[0], t, 2));
    time = std::max(time, t);
  }
  if (const auto order = Order(); order != std::array<int, 3>{1, 2, 3}) {
    Sound("aud_changenozzle");
    // One turn always restores 1, 2, 3: from 2, 3, 1 it is +1, from 3, 1, 2 it is -1.
    TurnHolders(order, order[0] == 2 ? 1 : -1, 1);
    time = std::max(time, 1.0);
  }
  cmn().Lock(1);
  // The record is replaced only now because the animations above read their starting points from
  // it. DrawScene then settles the objects on the new state.
  StartConditions();
  RunTimer(time, [this] {
    cmn().Lock(0);
    DrawScene();
  });
}

// Writes the solved board into the record, fades out the remaining blanks and pictures, and lets
// CheckWin find the win as it would after a last cut. Finished places have nothing to fade. The
// lock stays on until WinEnd.
void mg_key::Skip() {
  if (busy_ || cmn().IsEventDone(kElement) || Replay()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  cmn().Lock(1);
  for (int seg = 1; seg <= 4; ++seg) {
    const rt::Value& key = Board()[3][seg - 1];
    const int k = key.is_string() ? 1 : static_cast<int>(rt::Num(key));
    if (k == -1) continue;
    O(k == 0 ? Blank(seg) : Picture(seg, key)).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
  }
  rt::Value& rec = Rec();
  rec["skip"] = 1;
  rec["state"] = SolvedState();
  RunTimer(0.5, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ the win

void mg_key::CheckWin() {
  if (busy_) return;
  for (int seg = 1; seg <= 4; ++seg)
    if (Holes(seg) != Target(seg)) {
      cmn().Lock(0);
      return CheckInput();
    }
  cmn().Lock(1);
  Sound("aud_win_mechanism");
  Win();
}

void mg_key::Win() {
  // Moves, Reset and Skip all return early while this is set; WinEnd clears it half a second
  // later.
  busy_ = true;
  HideForWin();
  RunTimer(0.5, [this] { WinEnd(); });
}

void mg_key::WinEnd() {
  busy_ = false;
  cmn().Lock(0);
  if (WinDone()) return;
  // The machine stays inert: the replay's key is not to be taken.
  for (const char* name : {kDrill, kDrillButtons, kMoveButtons}) O(name).SetInput(false);
  ShowReplayResult();
}

void mg_key::get_dungeonkey() {
  // The key can be taken once, after the puzzle's step is done and never during a replay. The take
  // is marked done before its subscribers run, and the room change comes last.
  if (Replay() || !cmn().IsEventDone(kElement) || cmn().IsEventDone(kTake)) return;
  cmn().SetEventDone(kTake);
  cmn().CallEventHandler(kTake);
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  cmn().GotoRoom(kHome);
}

}  // namespace game
