/*
 * Runs a table-top potion puzzle: tools are dragged from a table, flowers are ground in a mortar,
 * and powder plus water is put into four tubes until each holds its own pair. The board record is
 * the truth and the sprites follow it. A drag enters through OnStartDrag and OnDropObject,
 * DropObject picks a Use method, and that method takes the lock, writes the board, plays its
 * animation and hands over to CheckMix, which finishes, clears or leaves the tube. Since the board
 * is written before the animation, leaving halfway loses nothing: the next PreOpen settles and
 * redraws it through DrawScene. When all tubes are finished, CheckWin leads to Win and WinEnd.
 */
#include "game/levels/level3/mg_makepotion/mg_makepotion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/mg_makepotion/audio/";
constexpr const char* kDragSound = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kDropSound = "assets/levels/level1/ho_inpicture/audio/aud_drop_element";
constexpr const char* kTakeSound = "assets/levels/common/audio/aud_takeobject";
constexpr const char* kExitSender = "makepotion_advisorsoffice";
constexpr const char* kPotionShadow = "spr_makepotion_purifyingpotion_sh";
constexpr const char* kPotionSparkle = "gfx_makepotion_purifyingpotion";
constexpr const char* kCupRed = "spr_makepotion_cup_mourningflower";
constexpr const char* kCupRedPowder = "spr_makepotion_cup_mourningflower_powder";
constexpr const char* kCupYellowPowder = "spr_makepotion_cup_moonflower_powder";
constexpr const char* kSpoonStar = "spr_makepotion_spoon_stardust";
constexpr const char* kSpoonSilver = "spr_makepotion_spoon_silverdust";
// Both tilts are set in StartDrag while the tool is held and set back to 0 by ToolHome.
constexpr double kSpoonAngle = 0.48;
constexpr double kPestleAngle = -1.45;
// The frame a finished tube rests on.
constexpr int kFinishedFrame = 400;

// A rectangle given by its centre and half sizes. The borders are outside: the first tube zone
// spans x from 155 to 255, and a point at exactly 155 misses it.
struct Zone {
  double x, y, hw, hh;
  bool Holds(rt::Vec2 p) const { return std::abs(p.x - x) < hw && std::abs(p.y - y) < hh; }
};
// The zones of tubes 1 and 2 overlap where x is 155 to 177 and y is 288 to 397. HitTube tests in
// number order, so a drop at (165, 340) goes to tube 1, or to tube 2 once tube 1 is finished.
constexpr Zone kTubeZones[mg_makepotion::kTubes] = {
    {205, 297, 50, 100}, {127, 388, 50, 100}, {712, 297, 50, 100}, {813, 388, 50, 100}};
constexpr Zone kStarBowl{708, 539, 25, 25};
constexpr Zone kSilverBowl{647, 580, 25, 25};
// Each code is powder times 10 plus water, with both digits taken from the tool numbers. Tube 1
// wants 16, mourningflower with water_bottle, and tube 3 wants 35, stardust with sun_bottle.
constexpr int kWinCodes[mg_makepotion::kTubes] = {16, 26, 35, 45};
constexpr int kAnimNumbers[mg_makepotion::kTubes] = {2, 1, 4, 3};
// Tools 3 and 4, the dusts, are left out because they are never dragged themselves: the spoon
// fetches them from their bowls.
constexpr int kDraggable[] = {1, 2, 5, 6, 7, 8, 9};

// A tube's code as the game makes it: nothing, a powder, a water, a pair, or finished.
bool ValidCode(int c) {
  // The code 35 splits into powder 3 and water 5 and passes. 37 fails on its water and 50 on its
  // powder. A pair that is wrong for its tube still passes here, as CheckMix clears it when the
  // scene is drawn.
  const int powder = c / 10, water = c % 10;
  if (c == mg_makepotion::kFinished) return true;
  return powder >= 0 && powder <= 4 && (water == 0 || water == 5 || water == 6);
}
}  // namespace

// ------------------------------------------------------------------------------ the rules

std::string mg_makepotion::Word(int tool) {
  // The index is the tool number used throughout: cup content 1 or 2, spoon load 3 or 4 and the
  // digits of a tube's code all follow it. The words also build object and sequence names, so they
  // have to match the scene data.
  static const char* kWords[] = {"",           "mourningflower", "moonflower", "stardust", "silverdust",
                                 "sun_bottle", "water_bottle",   "spoon",      "pestle",   "cup"};
  return tool >= 1 && tool <= 9 ? kWords[tool] : "";
}

// Only the yellow flower has several objects, so `part` counts for it alone and is ignored for
// other tools.
std::string mg_makepotion::ToolObject(int tool, int part) {
  if (tool == kYellowFlower) return "spr_makepotion_moonflower_" + std::to_string(part);
  return "spr_makepotion_" + Word(tool);
}

// An empty name means the tool has no shadow object. Callers that may get a yellow flower test for
// it before they fade or show anything.
std::string mg_makepotion::Shadow(int tool) {
  switch (tool) {
    case kRedFlower:
    case kSunWater:
    case kWater:
    case kSpoon:
    case kPestle:
    case kMortar:
      return ToolObject(tool) + "_sh";
    default:
      return "";
  }
}

int mg_makepotion::WinCode(int tube) { return tube >= 1 && tube <= kTubes ? kWinCodes[tube - 1] : 0; }
// Neighbouring tubes trade numbers here: tubes 1, 2, 3 and 4 give 2, 1, 4 and 3. A tube out of
// range gives 0.
int mg_makepotion::AnimNumber(int tube) { return tube >= 1 && tube <= kTubes ? kAnimNumbers[tube - 1] : 0; }

bool mg_makepotion::InTube(int tube, rt::Vec2 p) {
  return tube >= 1 && tube <= kTubes && kTubeZones[tube - 1].Holds(p);
}

bool mg_makepotion::InBowl(int dust, rt::Vec2 p) {
  // The point is moved 10 to the left before the test, which puts the bowl's area 10 further right
  // than its zone says: stardust is hit for x between 693 and 743, not 683 and 733.
  const rt::Vec2 q{p.x - 10, p.y};
  if (dust == kStarDust) return kStarBowl.Holds(q);
  if (dust == kSilverDust) return kSilverBowl.Holds(q);
  return false;
}

rt::Value mg_makepotion::StartState() {
  return {{"testtubes", {0, 0, 0, 0}}, {"cup", {0, 0}}, {"spoon", 0}, {"red_flower", 1}, {"moonflowers", {1, 1, 1, 1}}};
}

// The tubes hold their winning pairs here, not kFinished. CheckMix turns each into kFinished when
// DrawScene runs, so a skipped board met again on a later visit reads as won.
rt::Value mg_makepotion::SolvedState() {
  return {
      {"testtubes", {16, 26, 35, 45}}, {"cup", {0, 0}}, {"spoon", 0}, {"red_flower", 0}, {"moonflowers", {0, 0, 0, 0}}};
}

// Accepts a record only if each field has its shape and range and the ingredients add up. The play
// methods rely on this, for instance when they index the moonflowers without a check.
bool mg_makepotion::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  const rt::Value& tubes = rt::At(s, "testtubes");
  const rt::Value& cup = rt::At(s, "cup");
  const rt::Value& yellow = rt::At(s, "moonflowers");
  if (!tubes.is_array() || tubes.size() != kTubes || !cup.is_array() || cup.size() != 2 || !yellow.is_array() ||
      yellow.size() != 4)
    return false;
  int codes[kTubes] = {};
  for (int i = 0; i < kTubes; ++i) {
    const auto c = rt::ReadInt(tubes[static_cast<size_t>(i)], 0, 46);
    if (!c || !ValidCode(*c)) return false;
    codes[i] = *c;
  }
  const auto content = rt::ReadInt(cup[0], 0, 2), ground = rt::ReadInt(cup[1], 0, 1);
  const auto spoon = rt::ReadInt(rt::At(s, "spoon"), 0, 4), red = rt::ReadInt(rt::At(s, "red_flower"), 0, 1);
  // An empty mortar can't be ground, and the spoon carries only 3 or 4 (or nothing), as flowers
  // never go on it.
  if (!content || !ground || !spoon || !red || (*content == 0 && *ground == 1) || *spoon == 1 || *spoon == 2)
    return false;
  int on_plate = 0;
  for (const rt::Value& v : yellow) {
    const auto f = rt::ReadInt(v, 0, 1);
    if (!f) return false;
    on_plate += *f;
  }
  // Each flower lies in one place: the red one on the plate, in the mortar, as a tube's powder or
  // spent in tube 1; the yellow ones on the plate or whole in the mortar, or all four ground.
  int red_places = *red + (*content == 1 ? 1 : 0) + (codes[0] == kFinished ? 1 : 0);
  // Yellow powder exists at most once, since grinding uses up all four flowers. With tubes at {0,
  // 20, 0, 0} the count is 1 and the plate has to be empty.
  int yellow_powders = (*content == 2 && *ground == 1 ? 1 : 0) + (codes[1] == kFinished ? 1 : 0);
  for (int c : codes) {
    if (c == kFinished) continue;
    red_places += c / 10 == 1;
    yellow_powders += c / 10 == 2;
  }
  if (red_places != 1 || yellow_powders > 1) return false;
  if (yellow_powders == 1) return on_plate == 0;
  const bool whole_in_cup = *content == 2;
  // With no powder about, flowers missing from the plate have to lie whole in the mortar. Plate
  // {1, 0, 1, 1} is therefore valid with cup {2, 0} and invalid with cup {0, 0}.
  return whole_in_cup ? on_plate < 4 : on_plate == 4;
}

// ------------------------------------------------------------------------------ the board

int mg_makepotion::TubeCode(int tube) {
  // The board readers fall back to 0 or false on a missing or out-of-range value. TubeCode(0) is
  // thus 0 as well, the same as an empty tube, so callers of HitTube test for tube 0 separately.
  const rt::Value& t = rt::At(Board(), "testtubes");
  if (!t.is_array() || tube < 1 || static_cast<size_t>(tube) > t.size()) return 0;
  return rt::ReadInt(t[static_cast<size_t>(tube - 1)], 0, 46).value_or(0);
}
int mg_makepotion::CupContent() {
  const rt::Value& c = rt::At(Board(), "cup");
  return c.is_array() && !c.empty() ? rt::ReadInt(c[0], 0, 2).value_or(0) : 0;
}
bool mg_makepotion::CupGround() {
  const rt::Value& c = rt::At(Board(), "cup");
  return c.is_array() && c.size() > 1 && rt::ReadInt(c[1], 0, 1).value_or(0) == 1;
}
int mg_makepotion::SpoonLoad() {
  // Loads 1 and 2 lie inside the range read but stand for flowers, so they count as an empty
  // spoon.
  const int v = rt::ReadInt(rt::At(Board(), "spoon"), 0, 4).value_or(0);
  return v == kStarDust || v == kSilverDust ? v : 0;
}
bool mg_makepotion::RedOnPlate() { return rt::ReadInt(rt::At(Board(), "red_flower"), 0, 1).value_or(0) == 1; }
bool mg_makepotion::YellowOnPlate(int part) {
  const rt::Value& y = rt::At(Board(), "moonflowers");
  if (!y.is_array() || part < 1 || static_cast<size_t>(part) > y.size()) return false;
  return rt::ReadInt(y[static_cast<size_t>(part - 1)], 0, 1).value_or(0) == 1;
}

void mg_makepotion::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = StartState();
}

// ------------------------------------------------------------------------------ life

mg_makepotion::mg_makepotion() : chapter_minigame({kRoom, kElement, kHome, kHomeEnv, kExitSender, "board"}) {}

void mg_makepotion::Bind(rt::Bindings& b) {
  b.Add("StartDrag", &mg_makepotion::OnStartDrag);
  b.Add("DropObject", &mg_makepotion::OnDropObject);
  b.Add("get_purifyingpotion", &mg_makepotion::get_purifyingpotion);
}

// The scene data gives each tool its id and, for a yellow flower, its number.
bool mg_makepotion::Args(const rt::Pointer& p, int& name, int& part) const {
  const auto n = rt::ReadInt(O(p.object).Data("name"), 1, 9);
  // `part` may be absent from the scene data and then reads as 0. Only a yellow flower is refused
  // without it, because its object name and its place in the moonflowers array both need 1 to 4.
  const rt::Value& raw = O(p.object).Data("part");
  const auto k = raw.is_null() ? std::optional<int>(0) : rt::ReadInt(raw, 0, 4);
  if (!n || !k || (*n == kYellowFlower && *k == 0)) {
    R().trace().Line("[ mg_makepotion ] '" + p.object + "' gives no tool");
    return false;
  }
  name = *n;
  part = *k;
  return true;
}
void mg_makepotion::OnStartDrag(const rt::Pointer& p) {
  int name = 0, part = 0;
  if (Args(p, name, part)) StartDrag(name, part);
}
void mg_makepotion::OnDropObject(const rt::Pointer& p) {
  int name = 0, part = 0;
  if (Args(p, name, part)) DropObject(name, part);
}

void mg_makepotion::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  NewVisit();
  winning_ = false;
  drag_tool_ = drag_part_ = 0;
  homes_.clear();
  // The resting places are noted before any drag can change a tool's parent or position. ToolHome
  // restores from this map and does nothing for a tool that isn't in it.
  for (int tool : kDraggable)
    for (int part = 1; part <= (tool == kYellowFlower ? 4 : 1); ++part) {
      const std::string name = ToolObject(tool, part);
      if (R().scene().Exists(name)) homes_[name] = {O(name).Parent(), O(name).X(), O(name).Y()};
    }
  game().hint[kTake] = hint_record{"get", kHome, kRoom, kHomeGate, kPotionPicture, "", ""};
  // Taking the potion is split over three handlers: this one does the bookkeeping of the item and
  // the room's tasks, the other two tidy the objects of the table room and of the office.
  cmn().AddSubscriber(kTake, Safe([this] {
                        const std::string from = R().scene().Exists(kPotionPicture) ? kPotionPicture : "";
                        if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(kItem, from);
                        if (auto* map = Mod<MapRoomsApi>("int_map_impl")) map->DecreaseRoomTasks(kHome);
                      }),
                      "instant");
  cmn().AddSubscriber(kTake, Safe([this] {
                        for (const char* name : {kPotionSparkle, kPotionShadow})
                          if (R().scene().Exists(name)) R().scene().Delete(name);
                        // What is left of the taken potion takes no more clicks.
                        if (R().scene().Exists(kPotion)) O(kPotion).SetInput(false);
                      }),
                      kRoom);
  // The office is built apart: each of its objects is looked for.
  cmn().AddSubscriber(kTake, Safe([this] {
                        for (const char* name : {kHomeGate, "spr_advisorsoffice_desk_bottle2"})
                          if (R().scene().Exists(name)) R().scene().Delete(name);
                      }),
                      kHome);
  // Shows the won table: the table goes inert and the potion becomes visible and clickable. The
  // existence checks let it run again after the animation objects have been deleted.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        if (sc.Exists(kTable)) O(kTable).SetInput(false);
                        if (sc.Exists(kPotion)) O(kPotion).SetAlpha(1).SetInput(true);
                        for (const char* name : {kToBottle, kGameAnim})
                          if (sc.Exists(name)) sc.Delete(name);
                      }),
                      kRoom);
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        if (sc.Exists("obj_advisorsoffice_game_win")) O("obj_advisorsoffice_game_win").SetAlpha(1);
                        if (sc.Exists("obj_advisorsoffice_game")) sc.Delete("obj_advisorsoffice_game");
                      }),
                      kHome);
}

void mg_makepotion::PreOpen() {
  NewVisit();
  winning_ = false;
  // Enter comes before DrawScene, which reads the board and may also write to it.
  Enter();
  DrawScene();
}

void mg_makepotion::Open() {
  if (Replay()) return ShowReplayButtons();
  // A won table waits with its potion until it is taken.
  if (cmn().IsEventDone(kElement)) return;
  cmn().MiniGameShow();
  // Needed for a visit that was left after the last tube was finished or skipped but before the
  // win began. DrawScene has already settled the codes, so four finished tubes win here without
  // another move.
  CheckWin();
  // A board entered finished has won at once; its time is no longer counted.
  if (!winning_) cmn().StartTimePassing(kRoom);
}

void mg_makepotion::PreClose() {
  const bool was_winning = winning_;
  // Nothing of this visit runs on once the room is left: its waits are dropped and what was
  // under way is drawn from the board on the next visit.
  NewVisit();
  // EndDrag knows only the tool in drag_tool_. While the spoon's dipping animation plays that
  // field is 0, although the spoon is still attached to the transporter, hence the loop over all
  // tools.
  EndDrag();
  // A spoon dipping in a bowl hangs on the pointer's layer: every tool goes back to the table.
  for (int tool : kDraggable)
    for (int part = 1; part <= (tool == kYellowFlower ? 4 : 1); ++part) ToolHome(tool, part);
  for (const char* name : {kAction, kActionSpoon, kToBottle})
    if (R().scene().Exists(name)) R().clock().StopSequence(name);
  for (int i = 1; i <= kTubes; ++i)
    for (const std::string& name : {Activation(i), ActionTube(i)})
      if (R().scene().Exists(name)) R().clock().StopSequence(name);
  // The end handler is cleared together with the timer, so a pending reset or skip can't continue
  // after the room is left.
  if (R().scene().Exists(kTimer)) O(kTimer).TimerStop().OnEnd({});
  // A win left during the potion's flow into the bottle ends now: the potion waits on the table.
  if (was_winning && !Replay()) WinEnd(true);
  // Cleared only after WinEnd, which returns at once when winning_ is false and would otherwise
  // drop the win.
  winning_ = false;
  Leave(!cmn().IsEventDone(kElement));
  if (HoldsLock()) End();
}

// ------------------------------------------------------------------------------ helpers

void mg_makepotion::Fade(const std::string& obj, double from, double to, double time, std::function<void()> then) {
  // For a missing object the continuation runs at once, before Fade returns. Callers should
  // therefore have the board written before they call. The continuation often releases the lock,
  // so dropping it would leave the game stuck.
  if (!R().scene().Exists(obj)) {
    R().trace().Warn("[ mg_makepotion ] no object '" + obj + "' to fade");
    if (then) then();
    return;
  }
  O(obj).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}}, then ? Later(std::move(then)) : rt::Callback{});
}

// A missing animation or sequence counts as ended at once, so nothing waits on it under the lock.
void mg_makepotion::Play(const std::string& obj, const std::string& sequence, std::function<void()> then) {
  const rt::Object* o = R().scene().Find(obj);
  // An empty sequence name asks only that the object exists; Win uses this for the pour into the
  // bottle.
  if (!o || (!sequence.empty() && !o->extra().sequences.count(sequence))) {
    R().trace().Warn("[ mg_makepotion ] no frame animation '" + obj + "' with '" + sequence + "' to play");
    if (then) then();
    return;
  }
  R().clock().PlaySequence(obj, sequence, false, then ? Later(std::move(then)) : rt::Callback{});
}

void mg_makepotion::After(double seconds, std::function<void()> then) {
  // Reset and Skip share this one timer. Both refuse to start while the lock is held and take it
  // before waiting, so their waits can't overlap.
  RunOnTimer(kTimer, seconds, Later(std::move(then)));
}

void mg_makepotion::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_makepotion::ClearAnim(const std::string& obj) {
  rt::Object* o = R().scene().Find(obj);
  if (!o) return;
  R().clock().StopSequence(obj);
  // The sequence name is cleared as well as stopped, so the object goes back to frame 0 with no
  // sequence set. DrawTube does this first and then sets the activation sequence again for a
  // finished tube.
  o->mutable_extra().sequence.clear();
  O(obj).StopAnims().SetFrame(0).SetAlpha(0);
}

rt::Vec2 mg_makepotion::TestPoint() const {
  rt::Vec2 p = R().input().PointerInScene();
  const rt::Device& d = R().device();
  // A finger covers what it drops on: the test looks above it.
  if (d.platform == "android") p.y -= 100;
  else if (d.platform == "ios") p.y -= d.tablet ? 50 : 75;
  return p;
}

// Finished tubes are passed over, so the callers never see kFinished and can read the result as
// plain powder and water digits.
int mg_makepotion::HitTube() {
  const rt::Vec2 p = TestPoint();
  for (int i = 1; i <= kTubes; ++i)
    if (InTube(i, p) && TubeCode(i) != kFinished) return i;
  return 0;
}

int mg_makepotion::HitBowl() {
  const rt::Vec2 p = TestPoint();
  for (int dust : {kStarDust, kSilverDust})
    if (InBowl(dust, p)) return dust;
  return 0;
}

// ------------------------------------------------------------------------------ drawing

void mg_makepotion::DrawScene() {
  // The tubes are settled before the rest is drawn, because CheckMix may undo a wrong pair left by
  // an interrupted visit and put flowers back on the plate. With 15 in tube 1, the tube becomes 0
  // and red_flower 1, and the loops below then show the flower.
  for (int i = 1; i <= kTubes; ++i) {
    CheckMix(i, false);
    DrawTube(i);
  }
  DrawCup();
  O(kSpoonStar).StopAnims().SetAlpha(SpoonLoad() == kStarDust ? 1 : 0);
  O(kSpoonSilver).StopAnims().SetAlpha(SpoonLoad() == kSilverDust ? 1 : 0);
  for (int tool : kDraggable)
    for (int part = 1; part <= (tool == kYellowFlower ? 4 : 1); ++part) {
      ToolHome(tool, part);
      bool shown = true;
      if (tool == kRedFlower) shown = RedOnPlate();
      if (tool == kYellowFlower) shown = YellowOnPlate(part);
      O(ToolObject(tool, part)).StopAnims().SetAlpha(shown ? 1 : 0).SetInput(shown);
      if (const std::string sh = Shadow(tool); !sh.empty()) O(sh).StopAnims().SetAlpha(shown ? 1 : 0);
    }
  for (const char* name : {kAction, kActionSpoon}) ClearAnim(name);
  const bool won = cmn().IsEventDone(kElement);
  // On a won board the bottle animation and the potion are left alone, as the kElement handler
  // governs them.
  if (!won) {
    ClearAnim(kToBottle);
    O(kPotion).SetAlpha(0).SetInput(false);
  }
  O(kTable).SetInput(!won);
  CheckInput();
}

void mg_makepotion::DrawTube(int i) {
  // kFinished is a state, not a pair of digits, so it is tested before the code is split. A code
  // of 30 shows powder 3 and no water; 6 shows only water 6.
  const int code = TubeCode(i);
  const bool finished = code == kFinished;
  for (int p = 1; p <= 4; ++p) O(TubePowder(i, p)).StopAnims().SetAlpha(!finished && code / 10 == p ? 1 : 0);
  for (int w = 5; w <= 6; ++w) O(TubeWater(i, w)).StopAnims().SetAlpha(!finished && code % 10 == w ? 1 : 0);
  O(TubeMix(i)).StopAnims().SetAlpha(0);
  O(TubeMixWrong(i)).StopAnims().SetAlpha(0);
  O(Tube(i)).StopAnims().SetAlpha(finished ? 0 : 1);
  ClearAnim(ActionTube(i));
  const std::string act = Activation(i);
  ClearAnim(act);
  if (!finished) return;
  // A finished tube rests on the last frame of its finishing.
  if (rt::Object* o = R().scene().Find(act)) {
    const std::string seq = TubeSequence(i, "activation");
    int first = 0;
    // The resting frame is counted from the start of the activation sequence, so a sequence
    // beginning at frame 100 would rest at 500. If the sequence is not found, `first` stays 0.
    if (auto it = o->extra().sequences.find(seq); it != o->extra().sequences.end()) {
      o->mutable_extra().sequence = seq;
      first = it->second.first;
    }
    O(act).SetFrame(first + kFinishedFrame).SetAlpha(1);
  }
}

void mg_makepotion::DrawCup() {
  const int content = CupContent();
  const bool ground = CupGround();
  O(kCupRed).StopAnims().SetAlpha(content == 1 && !ground ? 1 : 0);
  // The mortar's record doesn't say which yellow flowers are in it; that follows from the plate.
  // Plate {0, 1, 1, 0} shows flowers 1 and 4 in the mortar.
  for (int j = 1; j <= 4; ++j)
    O(CupYellow(j)).StopAnims().SetAlpha(content == 2 && !ground && !YellowOnPlate(j) ? 1 : 0);
  O(kCupRedPowder).StopAnims().SetAlpha(content == 1 && ground ? 1 : 0);
  O(kCupYellowPowder).StopAnims().SetAlpha(content == 2 && ground ? 1 : 0);
}

void mg_makepotion::CheckInput() {
  O(ToolObject(kRedFlower)).SetInput(RedOnPlate());
  for (int p = 1; p <= 4; ++p) O(ToolObject(kYellowFlower, p)).SetInput(YellowOnPlate(p));
}

// ------------------------------------------------------------------------------ dragging

void mg_makepotion::ToolHome(int tool, int part) {
  const std::string name = ToolObject(tool, part);
  auto it = homes_.find(name);
  if (it == homes_.end() || !R().scene().Exists(name)) return;
  O(name).Attach(it->second.parent).SetPos(it->second.x, it->second.y).SetScale(1, 1);
  if (tool == kSpoon || tool == kPestle) O(name).SetAngle(0);
}

// A drag the game ends (leaving, a reset, the skip) puts the tool back as a refused drop does.
void mg_makepotion::EndDrag() {
  if (drag_tool_ == 0) return;
  const int tool = drag_tool_, part = drag_part_;
  // The fields are cleared before the input's drag is stopped, so a drop reported from there would
  // find nothing held and change nothing.
  drag_tool_ = drag_part_ = 0;
  if (R().input().Dragged() == ToolObject(tool, part)) R().input().StopDrag();
  ToolHome(tool, part);
  if (const std::string sh = Shadow(tool); !sh.empty() && R().scene().Exists(sh)) O(sh).StopAnims().SetAlpha(1);
}

void mg_makepotion::StartDrag(int name, int part) {
  const bool draggable = std::find(std::begin(kDraggable), std::end(kDraggable), name) != std::end(kDraggable);
  if (!draggable || HoldsLock() || winning_ || cmn().IsEventDone(kElement)) return;
  // One tool at a time: one still held goes back first.
  EndDrag();
  cmn().PlayAudio("snd", kDragSound);
  if (const std::string sh = Shadow(name); !sh.empty()) Fade(sh, O(sh).Alpha(), 0, kToolFade);
  const std::string obj = ToolObject(name, part);
  if (name == kSpoon) O(obj).SetAngle(kSpoonAngle);
  if (name == kPestle) O(obj).SetAngle(kPestleAngle);
  drag_tool_ = name;
  drag_part_ = part;
  // On the transporter the tool has a different parent, so it takes the interface's scale while
  // held. ToolHome sets it back to 1.
  const rt::Vec2 scale = O(rt::Scene::kInterface).Scale();
  O(obj).Attach(rt::Scene::kTransporter).SetScale(scale.x, scale.y);
}

void mg_makepotion::DropObject(int name, int part) {
  // The part is compared only for yellow flowers; the other tools are single objects.
  const bool held = drag_tool_ == name && (name != kYellowFlower || drag_part_ == part);
  if (!held || HoldsLock() || winning_) {
    // A drop without its drag (refused at its start) changes nothing.
    ToolHome(name, part);
    return;
  }
  drag_tool_ = drag_part_ = 0;
  cmn().PlayAudio("snd", kDropSound);
  const std::string obj = ToolObject(name, part);
  // The spoon stays on the pointer's layer, because UseSpoon may put it straight back into the
  // hand after a dip. Other tools return to their own parent before the mortar test.
  if (name != kSpoon) {
    auto it = homes_.find(obj);
    O(obj).Attach(it != homes_.end() ? it->second.parent : kTable).SetScale(1, 1);
  }
  // Asked before ToolHome, so the tool is tested where it was dropped and not at its resting
  // place.
  const bool over_cup = cmn().ApplyObj(obj, kApplyCup);
  if (name != kSpoon) ToolHome(name, part);
  switch (name) {
    case kRedFlower:
      if (over_cup && CupContent() == 0) return UseRedFlower();
      break;
    case kYellowFlower:
      // Yellow flowers gather in the mortar one at a time, so content 2 still accepts more until
      // it is ground. The red flower needs an empty mortar.
      if (over_cup && YellowOnPlate(part) && (CupContent() == 0 || (CupContent() == 2 && !CupGround())))
        return UseYellowFlower(part);
      break;
    case kPestle:
      if (over_cup) return UsePestle();
      break;
    case kSpoon:
      return UseSpoon();
    case kMortar:
      return UseMortar();
    case kSunWater:
    case kWater:
      return UseBottle(name);
    default:
      break;
  }
  Refuse(name);
}

// Fades back the shadow that StartDrag faded out. The tool itself is already home by now.
void mg_makepotion::Refuse(int tool) {
  if (const std::string sh = Shadow(tool); !sh.empty()) Fade(sh, 0, 1, kToolFade);
  cmn().WrongApply();
}

// ------------------------------------------------------------------------------ the tools

void mg_makepotion::UseRedFlower() {
  Board()["red_flower"] = 0;
  Board()["cup"] = rt::Value::array({1, 0});
  O(kCupRed).SetAlpha(1);
  O(ToolObject(kRedFlower)).SetAlpha(0).SetInput(false);
}

void mg_makepotion::UseYellowFlower(int part) {
  // Parts count from 1 and the array from 0. The cup is written as {2, 0} again for each flower,
  // which changes nothing after the first.
  Board()["moonflowers"][part - 1] = 0;
  Board()["cup"] = rt::Value::array({2, 0});
  O(CupYellow(part)).SetAlpha(1);
  O(ToolObject(kYellowFlower, part)).SetAlpha(0).SetInput(false);
}

void mg_makepotion::UsePestle() {
  const int content = CupContent();
  bool plate_empty = true;
  for (int p = 1; p <= 4; ++p) plate_empty = plate_empty && !YellowOnPlate(p);
  // Grinding wants all four yellow flowers in the mortar: with one still on the plate the pestle
  // is refused. This keeps the powder all or nothing, as ValidRecord demands.
  if (CupGround() || content == 0 || (content == 2 && !plate_empty)) return Refuse(kPestle);
  Begin();
  Board()["cup"][1] = 1;
  Sound("aud_grind");
  const std::string pestle = ToolObject(kPestle), cup = ToolObject(kMortar);
  O(kAction).SetAlpha(1);
  O(cup).SetAlpha(0);
  O(pestle).SetAlpha(0);
  Play(kAction, content == 1 ? "func_mourningflower_use_beater" : "func_moonflower_use_beater",
       [this, content, pestle, cup] {
         Fade(pestle, 0, 1, kToolFade);
         // The lock is held until the pestle's shadow is back, a little longer than the grinding
         // itself.
         Fade(Shadow(kPestle), 0, 1, kToolFade, [this] { End(); });
         ClearAnim(kAction);
         O(cup).SetAlpha(1);
         if (content == 1) {
           O(kCupRed).SetAlpha(0);
           O(kCupRedPowder).SetAlpha(1);
         } else {
           for (int j = 1; j <= 4; ++j) O(CupYellow(j)).SetAlpha(0);
           O(kCupYellowPowder).SetAlpha(1);
         }
       });
}

void mg_makepotion::UseSpoon() {
  const std::string spoon = ToolObject(kSpoon);
  const int load = SpoonLoad();
  // An empty spoon can only dip and a loaded one can only pour. A loaded spoon that misses goes
  // home with its dust and can be picked up again.
  if (load == 0) {
    if (const int bowl = HitBowl()) {
      Board()["spoon"] = bowl;
      Begin();
      Sound("aud_drawpowder");
      O(kActionSpoon).SetAlpha(1);
      O(spoon).SetAlpha(0).SetInput(false);
      Play(kActionSpoon, bowl == kStarDust ? "func_use_stardust_spoon" : "func_use_silverdust_spoon",
           [this, bowl, spoon] {
             End();
             ClearAnim(kActionSpoon);
             O(spoon).SetAlpha(1).SetInput(true);
             O(bowl == kStarDust ? kSpoonStar : kSpoonSilver).SetAlpha(1);
             // The spoonful hangs on the pointer again.
             drag_tool_ = kSpoon;
             drag_part_ = 0;
             R().input().StartDrag(spoon);
           });
      return;
    }
    ToolHome(kSpoon, 0);
    return Refuse(kSpoon);
  }
  ToolHome(kSpoon, 0);
  const int tube = HitTube();
  const int code = TubeCode(tube);
  // A code of 10 or more already has a powder. Water alone passes: stardust poured into a tube
  // with code 5 gives 5 + 30 = 35, which is what tube 3 wants.
  if (tube == 0 || code >= 10) return Refuse(kSpoon);
  Begin();
  Sound("aud_strew2");
  SetTube(tube, code + 10 * load);
  Board()["spoon"] = 0;
  O(ActionTube(tube)).SetAlpha(1);
  O(spoon).SetAlpha(0);
  Play(ActionTube(tube), TubeSequence(tube, load == kStarDust ? "use_stardust_spoon" : "use_silverdust_spoon"),
       [this, tube, load, spoon] {
         ClearAnim(ActionTube(tube));
         O(kSpoonStar).SetAlpha(0);
         O(kSpoonSilver).SetAlpha(0);
         O(TubePowder(tube, load)).SetAlpha(1);
         Fade(spoon, 0, 1, kToolFade);
         Fade(Shadow(kSpoon), 0, 1, kToolFade);
         CheckMix(tube, true);
       });
}

void mg_makepotion::UseMortar() {
  const int content = CupContent();
  const int tube = HitTube();
  const int code = TubeCode(tube);
  // Only ground content can be poured. Mourningflower powder is content 1, so a tube holding water
  // 6 becomes 6 + 10 = 16.
  if (!CupGround() || content == 0 || tube == 0 || code >= 10) return Refuse(kMortar);
  Begin();
  Sound("aud_strew1");
  SetTube(tube, code + 10 * content);
  Board()["cup"] = rt::Value::array({0, 0});
  const std::string cup = ToolObject(kMortar);
  O(ActionTube(tube)).SetAlpha(1);
  O(cup).SetAlpha(0);
  Play(ActionTube(tube), TubeSequence(tube, Word(content) + "_empty_cup"), [this, tube, content, cup] {
    ClearAnim(ActionTube(tube));
    O(kCupRedPowder).SetAlpha(0);
    O(kCupYellowPowder).SetAlpha(0);
    O(TubePowder(tube, content)).SetAlpha(1);
    Fade(cup, 0, 1, kToolFade);
    Fade(Shadow(kMortar), 0, 1, kToolFade);
    CheckMix(tube, true);
  });
}

void mg_makepotion::UseBottle(int tool) {
  const int tube = HitTube();
  const int code = TubeCode(tube);
  // The mirror of the powder test: a tube takes water only while its last digit is 0. Code 10 with
  // water_bottle becomes 16, while a tube already at 5 refuses.
  if (tube == 0 || code % 10 != 0) return Refuse(tool);
  Begin();
  Sound("aud_pouringredient");
  SetTube(tube, code + tool);
  const std::string bottle = ToolObject(tool);
  O(kAction).SetAlpha(1);
  O(bottle).SetAlpha(0);
  Play(kAction, TubeSequence(tube, tool == kSunWater ? "use_sun_bottel" : "use_water_bottel"),
       [this, tube, tool, bottle] {
         ClearAnim(kAction);
         O(TubeWater(tube, tool)).SetAlpha(1);
         Fade(bottle, 0, 1, kToolFade);
         Fade(Shadow(tool), 0, 1, kToolFade);
         CheckMix(tube, true);
       });
}

// ------------------------------------------------------------------------------ the tubes

void mg_makepotion::CheckMix(int tube, bool ingame) {
  const int code = TubeCode(tube);
  if (code == WinCode(tube)) {
    // Recorded before the fades, so leaving during the finishing animation still keeps the tube.
    SetTube(tube, kFinished);
    if (!ingame) return;
    Fade(TubePowder(tube, code / 10), 1, 0, kFade);
    Fade(TubeWater(tube, code % 10), 1, 0, kFade);
    Fade(TubeMix(tube), 0, 1, kFade, [this, tube] {
      Sound("aud_intomechanism");
      O(Activation(tube)).SetAlpha(1);
      O(Tube(tube)).SetAlpha(0);
      O(TubeMix(tube)).SetAlpha(0);
      Play(Activation(tube), TubeSequence(tube, "activation"), [this] { CheckWin(); });
    });
    return;
  }
  // Both digits are set but the pair is wrong for this tube. A single ingredient, such as 30 or 6,
  // falls through and stays in the tube.
  if (code != kFinished && code >= 10 && code % 10 != 0) return ScrewUp(tube, ingame);
  if (ingame) End();
}

void mg_makepotion::ScrewUp(int tube, bool ingame) {
  // The code is read before the tube is emptied, since the powder digit decides what goes back and
  // the fades below still need both digits.
  const int code = TubeCode(tube);
  const int powder = code / 10;
  SetTube(tube, 0);
  // Dust is lost; flowers go back to the plate.
  if (powder == kRedFlower) {
    Board()["red_flower"] = 1;
    if (ingame) {
      Fade(ToolObject(kRedFlower), 0, 1, kFade);
      Fade(Shadow(kRedFlower), 0, 1, kFade);
    }
  } else if (powder == kYellowFlower) {
    // All four flowers return together, because one portion of powder was made of all four.
    Board()["moonflowers"] = rt::Value::array({1, 1, 1, 1});
    if (ingame)
      for (int p = 1; p <= 4; ++p) Fade(ToolObject(kYellowFlower, p), 0, 1, kFade);
  }
  if (!ingame) return;
  Fade(TubePowder(tube, powder), 1, 0, kFade);
  Fade(TubeWater(tube, code % 10), 1, 0, kFade);
  Fade(TubeMixWrong(tube), 0, 1, kFade, [this, tube] {
    Sound("aud_cleenup");
    O(Activation(tube)).SetAlpha(1);
    O(Tube(tube)).SetAlpha(0);
    Play(Activation(tube), TubeSequence(tube, "wrong_activation"), [this, tube] {
      End();
      // Input is given back to returned flowers only now, after the cleaning animation, and not
      // while they fade in.
      CheckInput();
      ClearAnim(Activation(tube));
      O(Tube(tube)).SetAlpha(1);
      O(TubeMixWrong(tube)).SetAlpha(0);
    });
  });
}

// ------------------------------------------------------------------------------ the win

void mg_makepotion::CheckWin() {
  for (int i = 1; i <= kTubes; ++i)
    if (TubeCode(i) != kFinished) return End();
  Win();
}

void mg_makepotion::Win() {
  // winning_ makes the win run once. It also blocks drags, drops, Reset and Skip until WinEnd
  // clears it.
  if (winning_) return;
  winning_ = true;
  Begin();
  Sound("aud_win_makepotion");
  HideForWin();
  if (R().scene().Exists(kToBottle)) O(kToBottle).SetAlpha(1);
  Play(kToBottle, "", [this] { WinEnd(); });
}

void mg_makepotion::WinEnd(bool leaving) {
  // Reached from the end of the bottle animation or from PreClose with `leaving` set. The flag
  // lets only the first of them count.
  if (!winning_) return;
  winning_ = false;
  End();
  if (WinDone(leaving)) return;
  // The replay's table stays inert under the result window; its potion is not to be taken.
  O(kTable).SetInput(false);
  ShowReplayResult();
}

void mg_makepotion::get_purifyingpotion() {
  // The potion can be taken once, only after the win and never in a replay. The event is marked
  // done before its handlers are called, so a second click stops here.
  if (Replay() || !cmn().IsEventDone(kElement) || cmn().IsEventDone(kTake)) return;
  cmn().SetEventDone(kTake);
  cmn().CallEventHandler(kTake);
  cmn().PlayAudio("snd", kTakeSound);
  cmn().GotoRoom(kHome);
}

// ------------------------------------------------------------------------------ reset and skip

void mg_makepotion::Reset() {
  if (HoldsLock() || winning_ || cmn().IsEventDone(kElement)) return;
  EndDrag();
  // Flowers need no test of their own: one that has left the plate is in the mortar or in a tube,
  // and both are looked at.
  bool something = CupContent() != 0 || SpoonLoad() != 0;
  for (int i = 1; i <= kTubes; ++i) something = something || TubeCode(i) != 0;
  if (!something) return;
  for (int i = 1; i <= kTubes; ++i) {
    const int code = TubeCode(i);
    if (code == kFinished) {
      Fade(Tube(i), 0, 1, kFade);
      Fade(Activation(i), 1, 0, kFade);
      continue;
    }
    if (code / 10 != 0) Fade(TubePowder(i, code / 10), 1, 0, kFade);
    if (code % 10 != 0) Fade(TubeWater(i, code % 10), 1, 0, kFade);
  }
  const int content = CupContent();
  if (CupGround()) Fade(content == 1 ? kCupRedPowder : kCupYellowPowder, 1, 0, kFade);
  else if (content == 1) Fade(kCupRed, 1, 0, kFade);
  else if (content == 2)
    for (int j = 1; j <= 4; ++j)
      if (!YellowOnPlate(j)) Fade(CupYellow(j), 1, 0, kFade);
  if (const int load = SpoonLoad()) Fade(load == kStarDust ? kSpoonStar : kSpoonSilver, 1, 0, kFade);
  if (!RedOnPlate()) {
    Fade(ToolObject(kRedFlower), 0, 1, kFade);
    Fade(Shadow(kRedFlower), 0, 1, kFade);
  }
  for (int p = 1; p <= 4; ++p)
    if (!YellowOnPlate(p)) Fade(ToolObject(kYellowFlower, p), 0, 1, kFade);
  Begin();
  Sound("aud_resetmg");
  // The start board is written only after the fades above were chosen from the old one. DrawScene
  // then redraws from the new board once they are over.
  StartConditions();
  After(kFade, [this] {
    DrawScene();
    End();
  });
}

void mg_makepotion::Skip() {
  if (HoldsLock() || winning_ || cmn().IsEventDone(kElement) || Replay()) return;
  EndDrag();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  Begin();
  std::vector<int> open;
  for (int i = 1; i <= kTubes; ++i) {
    if (TubeCode(i) == kFinished) continue;
    open.push_back(i);
    const std::string act = Activation(i);
    if (rt::Object* o = R().scene().Find(act)) {
      R().clock().StopSequence(act);
      // Each open tube gets its activation animation on frame 0, invisible, so it can fade in
      // while the plain tube fades out, ready to play after the wait.
      o->mutable_extra().sequence = TubeSequence(i, "activation");
      O(act).SetAlpha(0).SetFrame(0);
    }
    Fade(Tube(i), 1, 0, kFade);
    Fade(act, 0, 1, kFade);
  }
  const int content = CupContent();
  if (CupGround()) Fade(content == 1 ? kCupRedPowder : kCupYellowPowder, 1, 0, kFade);
  else if (content == 1) Fade(kCupRed, 1, 0, kFade);
  else if (content == 2)
    for (int j = 1; j <= 4; ++j)
      if (!YellowOnPlate(j)) Fade(CupYellow(j), 1, 0, kFade);
  if (const int load = SpoonLoad()) Fade(load == kStarDust ? kSpoonStar : kSpoonSilver, 1, 0, kFade);
  if (RedOnPlate()) {
    Fade(ToolObject(kRedFlower), 1, 0, kFade);
    Fade(Shadow(kRedFlower), 1, 0, kFade);
  }
  for (int p = 1; p <= 4; ++p)
    if (YellowOnPlate(p)) Fade(ToolObject(kYellowFlower, p), 1, 0, kFade);
  rt::Value& rec = Rec();
  rec["skip"] = 1;
  // Written before the wait and after the old board was used for the fades. If the room is left
  // during the wait, the next visit finds the solved board and wins in Open.
  rec["state"] = SolvedState();
  CheckInput();
  // The list of open tubes is copied into the callback, because the board no longer tells which
  // tubes the skip had to finish.
  After(kFade, [this, open] {
    Sound("aud_intomechanism");
    if (open.empty()) return Win();
    for (int i : open) {
      // The animations start together and only the last tube's carries the win, so Win is called
      // once. With tubes 2 and 4 open, it follows the end of tube 4.
      const bool last = i == open.back();
      Play(Activation(i), TubeSequence(i, "activation"), last ? std::function<void()>([this] { Win(); }) : nullptr);
    }
  });
}

}  // namespace game
