/*
 * Runs a game in which falling symbols are caught, fly on past three sweeping dragons and fill the
 * places of a stage's sequence. A short repeating tick calls CheckGameState, which reads positions
 * and overlaps and hands over to Catch, TryPlace or Swallow; ends of animations relaunch symbols
 * and dragons. Stage and filled places live in the saved record, while fall_, fly_ and dragon_out_
 * hold what each slot and dragon is doing now. A full row leads through CheckWin to NextStage or
 * Win. The flags busy_, resetting_ and change_progress_ keep these paths from crossing, and
 * PreClose and PreOpen freeze and thaw the game's clock.
 */
#include "game/levels/level2/mg_ondoor/mg_ondoor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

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
constexpr const char* kAudio = "assets/levels/level2/mg_ondoor/audio/";
constexpr const char* kPictures = "assets/levels/level2/mg_ondoor/symbol_";
constexpr const char* kExitSender = "ondoor_library";
constexpr const char* kFirework = "fx_ondoor_firework";
constexpr const char* kCatchFlash = "spr_ondoor_boy_catch";
// The names of the delayed calls: the tick, each slot's launch, each dragon's restart.
constexpr const char* kTick = "tmr_ondoor_timer_check";
// A slot or dragon number is appended to these two names, and Reset and Skip cancel each family by
// its prefix, so neither may be the start of another delay's name.
constexpr const char* kLaunch = "tmr_ondoor_timer_fly_";
constexpr const char* kRestart = "tmr_ondoor_timer_dragon_";
constexpr double kTickTime = 0.01;
// The record's caught symbols in flight: [kind, x, y] each.
constexpr const char* kFlights = "flying";
void DropFlights(rt::Value& rec) {
  if (rec.is_object()) rec.erase(kFlights);
}

constexpr double kFallXs[mg_ondoor::kSlots] = {140, 205, 270, 335, 400};
// ResumeFlights looks for a saved x among these exact values, so a changed column makes flights
// saved with the old one be left out.
constexpr double kFlyXs[mg_ondoor::kSlots] = {570, 635, 700, 765, 830};
// A smaller value is a quicker game: a fall takes 0.9 of it, 12.6 seconds at stage 1 and 9.9 at
// stage 4.
constexpr double kSpeeds[mg_ondoor::kStages] = {14, 13, 12, 11};
// Start and end angle of each dragon's sweep; the second one turns the opposite way.
constexpr double kRanges[3][2] = {{-0.56, 0.56}, {0.56, -0.56}, {-0.56, 0.56}};
constexpr double kDragonStarts[3] = {-0.23, 0.14, 0};

std::string Picture(int kind, const char* tail = "") { return kPictures + std::to_string(kind) + tail; }
int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
}  // namespace

// ------------------------------------------------------------------------------ the rules

const std::vector<int>& mg_ondoor::Sequence(int stage) {
  // Stage n has n + 1 symbols, and the loops that run to s + 1 index these lists on that strength.
  // The last list must agree with SolvedState.
  static const std::vector<int> kSeq[kStages] = {{2, 4}, {1, 3, 2}, {4, 5, 1, 4}, {3, 1, 5, 2, 3}};
  return kSeq[Clamp(stage, 1, kStages) - 1];
}
double mg_ondoor::Speed(int stage) { return kSpeeds[Clamp(stage, 1, kStages) - 1]; }
double mg_ondoor::FallX(int column) { return kFallXs[Clamp(column, 1, kSlots) - 1]; }
double mg_ondoor::FlyX(int column) { return kFlyXs[Clamp(column, 1, kSlots) - 1]; }
std::array<double, 2> mg_ondoor::DragonRange(int dragon) {
  const auto& r = kRanges[Clamp(dragon, 1, 3) - 1];
  return {r[0], r[1]};
}
double mg_ondoor::DragonStart(int dragon) { return kDragonStarts[Clamp(dragon, 1, 3) - 1]; }

double mg_ondoor::SweepTime(int stage, int dragon, double angle) {
  const double end = DragonRange(dragon)[1];
  // The distance left is counted in whole steps of 0.0112, a hundredth of the full 1.12 sweep, and
  // each step costs a hundredth of the stage's speed. Dragon 1 at -0.23 on stage 1 has 0.79 to go,
  // which is 70 steps and 9.8 seconds. Less than one step gives 0.
  return Speed(stage) * std::floor(std::abs(end - angle) / 0.0112) / 100;
}

double mg_ondoor::DragAngle(double x, double dx) {
  if (x <= 410) return -0.56;
  if (x >= 990) return 0.56;
  // The 580 units from 410 to 990 are cut into hundredths of 5.8, so the angle moves in steps. For
  // x 710 and dx 5 the offset is 305, which is 52 whole steps and an angle of 0.0224.
  return -0.56 + 1.12 * std::floor((x + dx - 410) / 5.8) / 100;
}

// The state is the stage followed by five places, where 0 is an empty place and any other number
// is the symbol put there.
rt::Value mg_ondoor::FreshState() { return rt::Value::array({1, rt::Value::array({0, 0, 0, 0, 0})}); }
rt::Value mg_ondoor::SolvedState() { return rt::Value::array({4, rt::Value::array({3, 1, 5, 2, 3})}); }

// Accepts a record only if play could have produced its board: a filled place must hold the symbol
// its stage asks for, and places past the stage's sequence must be empty. At stage 1, whose
// sequence is 2 and 4, the places 0, 4, 0, 0, 0 pass, while 4, 0, 0, 0, 0 do not.
bool mg_ondoor::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  if (!s.is_array() || s.size() != 2 || !s[1].is_array() || s[1].size() != kSlots) return false;
  const auto stage = rt::ReadInt(s[0], 1, kStages);
  if (!stage) return false;
  const std::vector<int>& seq = Sequence(*stage);
  for (int p = 1; p <= kSlots; ++p) {
    const auto v = rt::ReadInt(s[1][p - 1], 0, 5);
    if (!v) return false;
    const bool asked = p <= *stage + 1;
    // The test of asked has to come before the lookup, since the sequence has no entry for places
    // beyond stage + 1.
    if (*v != 0 && (!asked || *v != seq[static_cast<size_t>(p - 1)])) return false;
  }
  return true;
}

// A stage that is not a number reads as 1, and one out of range is drawn to the nearest limit, so
// the result can index the stage tables.
int mg_ondoor::Stage() { return Clamp(static_cast<int>(rt::Num(State_()[0], 1)), 1, kStages); }
int mg_ondoor::Placed(int place) { return static_cast<int>(rt::Num(State_()[1][place - 1])); }

void mg_ondoor::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = FreshState();
  DropFlights(rec);
}

// ------------------------------------------------------------------------------ life

mg_ondoor::mg_ondoor() : chapter_minigame({kRoom, kElement, kHome, kHomeEnv, kExitSender, "game"}), clock_(*this) {}

void mg_ondoor::Bind(rt::Bindings& b) {
  b.Add("StartDragBoy", &mg_ondoor::StartDragBoy);
  b.Add("DragBoy", &mg_ondoor::DragBoy);
  b.Add("StartDragDragon", &mg_ondoor::OnStartDragDragon);
  b.Add("DragDragon", &mg_ondoor::DragDragon);
  b.Add("DragDragonStop", &mg_ondoor::DragDragonStop);
}

int mg_ondoor::Arg(const rt::Pointer& p) const {
  // The dragged object's own data says which dragon it is. Anything but 1 to 3 is traced and
  // returned as 0, which the caller takes as no dragon.
  const auto v = rt::ReadInt(O(p.object).Data("dragon"), 1, 3);
  if (!v) {
    R().trace().Line("[ mg_ondoor ] '" + p.object + "' gives no dragon");
    return 0;
  }
  return *v;
}
void mg_ondoor::OnStartDragDragon(const rt::Pointer& p) {
  if (int d = Arg(p)) StartDragDragon(d, p.pos);
}

void mg_ondoor::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  // Clearing also lifts a freeze left by an earlier visit, so delays set from here on start at
  // once.
  clock_.Clear();
  fall_.fill(0);
  fly_.fill(0);
  last_fall_col_ = last_fly_col_ = 0;
  boy_pos_tmp_ = dragon_ang_tmp_ = 0;
  cur_dragon_ = 0;
  dragon_delta_ = {0, 0};
  dragon_out_.fill(0);
  change_progress_ = secret_progress_ = busy_ = resetting_ = false;
  // Makes the next DrawScene, and only that one, take up the flights kept in the record.
  loaded_ = true;
  game().hint[kElement] = hint_record{"win", kHome, kRoom, kHomeGate, "", "", ""};
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        // Once the event is done the boy and the dragons take no more input, so a
                        // finished board can't be dragged about.
                        O(kBoy).SetInput(false);
                        O(kDragons).SetInput(false);
                      }),
                      kRoom);
  // The library is built apart: each of its objects is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        rt::Scene& sc = R().scene();
                        const char* gate = "grm_library_secondfloor";
                        const char* open = "spr_library_secondfloor_open";
                        if (sc.Exists(gate)) O(gate).SetActive(true).SetVisible(true).SetInput(true);
                        if (sc.Exists(open)) O(open).SetAlpha(1);
                        if (auto* impl = Mod<common_impl>("common_impl"))
                          impl->Port().GrmEventLightOn("grm_library_secondfloor_focus");
                        for (const char* name : {kHomeGate, "spr_library_secondfloor_game"})
                          if (sc.Exists(name)) sc.Delete(name);
                      }),
                      kHome);
}

void mg_ondoor::PreOpen() {
  Enter();
  cmn().PlayAudio("env", kDoorEnv);
  // What stood still while the room was closed goes on from there.
  clock_.Thaw();
  // DrawScene calls Tick, whose delay has the same name as the one just thawed and replaces it, so
  // there is still a single chain of ticks.
  DrawScene();
}

void mg_ondoor::Open() {
  if (Replay()) return ShowReplayButtons();
  if (busy_ || cmn().IsEventDone(kElement)) return;
  cmn().MiniGameShow();
  // TryPlace records a symbol at once but checks for the win only after a 0.2 second fade. A game
  // left in between comes back with a full row, and this call moves it on.
  CheckWin();
  // A game entered complete has won at once; its time is no longer counted.
  if (!busy_) cmn().StartTimePassing(kRoom);
}

void mg_ondoor::PreClose() {
  // In a replay this makes the next visit count as fresh, so DrawScene clears the board instead of
  // going on.
  secret_progress_ = false;
  Leave(!busy_ && !cmn().IsEventDone(kElement));
  // Nothing of the game moves, catches, places or wins while the player is elsewhere.
  EndDrags();
  // Letting go of a dragon starts its sweep again, so the freeze comes after EndDrags and holds
  // that sweep with the rest.
  clock_.Freeze();
}

// ------------------------------------------------------------------------------ helpers

void mg_ondoor::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_ondoor::StepSound(const char* name, double x, int& last) {
  const int at = static_cast<int>(x);
  // A sound needs at least 10 units of travel since the last one. After one at 300, 309 stays
  // silent and 310 plays and becomes the new mark; without this each small pointer move would
  // start a sound.
  if (std::abs(at - last) < 10) return;
  Sound(std::string(name) + std::to_string(R().random().Int(1, 6)));
  last = at;
}

// The object takes the from value at time 0, so callers that may interrupt another fade pass the
// current alpha to avoid a jump.
void mg_ondoor::Fade(const std::string& obj, double from, double to, double time, std::function<void()> then) {
  clock_.Animate(obj, rt::Prop::Alpha, {{0, 0, {from}}, {time, 0, {to}}}, std::move(then));
}

// Shows an effect for one second; a negative x leaves it where it stands. The stop runs under
// off_key, so firing again within that second replaces the pending stop and gives the new burst
// its full time.
void mg_ondoor::Effect(const std::string& fx, double x, const std::string& off_key) {
  rt::Obj e = O(fx);
  if (x >= 0) e.SetX(x);
  e.SetActive(true).SetVisible(true);
  R().clock().ParticlesStart(fx);
  clock_.After(off_key, 1, [this, fx] {
    R().clock().ParticlesStop(fx);
    O(fx).SetActive(false).SetVisible(false);
  });
}

// Each tick arms the next one after its check. The chain ends by itself when the game is busy,
// done or resetting, and DrawScene has to start it again.
void mg_ondoor::Tick() {
  clock_.After(kTick, kTickTime, [this] {
    CheckGameState();
    if (!busy_ && !cmn().IsEventDone(kElement) && !resetting_) Tick();
  });
}

// ------------------------------------------------------------------------------ drawing and play

void mg_ondoor::DrawScene() {
  const int s = Stage();
  // Clouds of stages already passed are hidden and the current stage's cloud still shows.
  for (int c = 1; c <= kStages; ++c) O(Cloud(c)).SetAlpha(c < s ? 0 : 1);
  const std::vector<int>& seq = Sequence(s);
  for (int p = 1; p <= kSlots; ++p) {
    if (p > s + 1) continue;
    const int kind = seq[static_cast<size_t>(p - 1)];
    O(Place(p)).SetPicture(Picture(kind, "_hint")).SetAlpha(1);
    O(PlaceOn(p)).SetPicture(Picture(kind, "_win"));
    // Lit sprites are only switched on here. Hiding those of an earlier board is left to
    // ClearBoard, which therefore runs before this on a stage change or reset.
    if (Placed(p) != 0) O(PlaceOn(p)).SetAlpha(1);
  }
  if (!cmn().IsEventDone(kElement)) Tick();
  // The exchange comes first in the condition, so the flag is used up even when a replay or a
  // finished event keeps the flights from resuming.
  if (std::exchange(loaded_, false) && !Replay() && !cmn().IsEventDone(kElement)) ResumeFlights();
  // StartPlay sets secret_progress_, so later draws in the same replay, such as those of a new
  // stage, don't wipe the board again.
  const bool fresh_replay = Replay() && !secret_progress_;
  if (fresh_replay) {
    // Nothing of the last visit is left in flight.
    clock_.Clear();
    // Clearing the clock also dropped the tick started a few lines above, so it is started once
    // more.
    Tick();
    StopPlay();
    for (int p = 1; p <= kSlots; ++p) {
      O(Place(p)).SetAlpha(0);
      O(PlaceOn(p)).SetAlpha(0);
    }
    for (int p = 1; p <= s + 1; ++p) O(Place(p)).SetAlpha(1);
  }
  // A slot waiting for its launch holds 6 and isn't free. On a stage change some slots are
  // normally taken, so the falling symbols carry on and play isn't started twice.
  const bool all_free = std::all_of(fall_.begin(), fall_.end(), [](int v) { return v == 0; });
  if (all_free || fresh_replay) StartPlay();
}

// The symbols and dragons of a visit left behind: every symbol home, every slot free, the dragons
// back and nobody dragged.
void mg_ondoor::StopPlay() {
  // StopAnims reaches the objects but not the entries clock_ keeps, so the caller clears clock_
  // first; otherwise old ends and launches would still be on record there.
  for (int i = 1; i <= kSlots; ++i) {
    O(Fall(i)).StopAnims().SetY(kFallTop).SetAlpha(1);
    O(Fly(i)).StopAnims().SetY(kFlyBottom).SetAlpha(1);
  }
  fall_.fill(0);
  fly_.fill(0);
  for (int d = 1; d <= 3; ++d) {
    O(Dragon(d)).StopAnims().SetAlpha(1).SetInput(true);
    dragon_out_[static_cast<size_t>(d - 1)] = 0;
  }
  cur_dragon_ = 0;
  change_progress_ = false;
  for (const char* group : {kFallGroup, kFlyGroup, kSequence}) O(group).StopAnims().SetAlpha(1);
}

void mg_ondoor::StartPlay() {
  secret_progress_ = true;
  // Launches are spread evenly over one stage speed: at stage 1 the slots start at 0, 2.8, 5.6,
  // 8.4 and 11.2 seconds.
  const double step = Speed(Stage()) / 5;
  for (int i = 1; i <= kSlots; ++i) Launch(i, step * (i - 1));
  for (int d = 1; d <= 3; ++d) SetDragonFly(d);
}

void mg_ondoor::Launch(int slot, double delay) {
  // 6 is no symbol kind, since those run from 1 to 5. It marks the slot as taken but not yet
  // falling, so it can't be caught and CheckSymbPlaces doesn't launch it a second time.
  fall_[static_cast<size_t>(slot - 1)] = 6;
  clock_.After(kLaunch + std::to_string(slot), delay, [this, slot] { SetSymbolFall(slot); });
}

void mg_ondoor::SetSymbolFall(int slot) {
  int column = 0, kind = 0;
  // The draw is repeated until the column differs from the previous fall's, so two symbols in a
  // row never come down the same column.
  do {
    column = R().random().Int(1, kSlots);
    kind = R().random().Int(1, 5);
  } while (column == last_fall_col_);
  fall_[static_cast<size_t>(slot - 1)] = kind;
  last_fall_col_ = column;
  const std::string name = Fall(slot);
  // Stopping a leftover fade also drops its end, which would otherwise put the new symbol back at
  // kFallTop.
  clock_.Stop(name, rt::Prop::Alpha);
  O(name).SetAlpha(1).SetX(FallX(column)).SetPicture(Picture(kind));
  clock_.Animate(name, rt::Prop::Y, {{0, 0, {kFallTop}}, {0.9 * Speed(Stage()), 0, {kFallBottom}}}, [this, slot, name] {
    // A missed symbol fades and its slot falls again at once, whereas a caught one waits for
    // CheckSymbPlaces to launch it.
    Fade(name, 1, 0, 0.2, [this, slot, name] {
      O(name).SetY(kFallTop);
      fall_[static_cast<size_t>(slot - 1)] = 0;
      SetSymbolFall(slot);
    });
  });
}

void mg_ondoor::SetSymbolFly(int slot, int kind) {
  int column = 0;
  do {
    column = R().random().Int(1, kSlots);
  } while (column == last_fly_col_);
  last_fly_col_ = column;
  FlyFrom(slot, kind, FlyX(column), kFlyBottom);
}

void mg_ondoor::FlyFrom(int slot, int kind, double x, double y) {
  fly_[static_cast<size_t>(slot - 1)] = kind;
  const std::string name = Fly(slot);
  // TryPlace and Swallow free a slot while its sprite is still fading, so a new flight can begin
  // during that fade. Without this stop the old end would move the new symbol back to kFlyBottom.
  clock_.Stop(name, rt::Prop::Alpha);
  O(name).SetAlpha(1).SetX(x).SetPicture(Picture(kind));
  // The time shrinks with the distance left, so a resumed flight keeps its pace: from halfway at
  // stage 1 it takes 7 of the 14 seconds.
  const double time = Speed(Stage()) * (y - kFlyTop) / (kFlyBottom - kFlyTop);
  clock_.Animate(name, rt::Prop::Y, {{0, 0, {y}}, {time, 0, {kFlyTop}}}, [this, slot, name] {
    // A symbol that gets to the top was neither placed nor swallowed. It is lost, its slot is
    // freed and a falling slot gets the chance to start.
    fly_[static_cast<size_t>(slot - 1)] = 0;
    O(name).SetY(kFlyBottom);
    CheckSymbPlaces();
  });
}

// Runs at the end of each check, when placed and swallowed symbols have already left fly_, so the
// record holds just the flights still under way. Slot numbers aren't saved; ResumeFlights hands
// them out anew.
void mg_ondoor::KeepFlights() {
  rt::Value flights = rt::Value::array();
  for (int j = 1; j <= kSlots; ++j)
    if (const int kind = fly_[static_cast<size_t>(j - 1)])
      flights.push_back(rt::Value::array({kind, O(Fly(j)).X(), O(Fly(j)).Y()}));
  rt::Value& rec = Rec();
  if (flights.empty()) DropFlights(rec);
  else rec[kFlights] = std::move(flights);
}

// Each saved flight goes on from where it stood, in its column; what a save cannot have written
// is traced and left out.
void mg_ondoor::ResumeFlights() {
  const rt::Value& flights = rt::At(Rec(), kFlights);
  if (flights.is_null()) return;
  if (!flights.is_array()) {
    R().trace().Line("[ mg_ondoor ] the saved flights " + flights.dump() + " are no list; none goes on");
    return;
  }
  int slot = 0;
  for (const rt::Value& f : flights) {
    const bool triple = f.is_array() && f.size() == 3;
    const auto kind = triple ? rt::ReadInt(f[0], 1, 5) : std::nullopt;
    // The fallback values lie outside what the test below accepts, so a coordinate that is not a
    // number leads to the flight being left out.
    const double x = triple ? rt::Num(f[1], -1) : -1, y = triple ? rt::Num(f[2], kFlyTop - 1) : kFlyTop - 1;
    const bool column = std::find(std::begin(kFlyXs), std::end(kFlyXs), x) != std::end(kFlyXs);
    // Flights beyond kFlySlotsUsed are refused too, the same limit Catch keeps when it looks for a
    // free slot.
    if (!kind || !column || !(y >= kFlyTop && y <= kFlyBottom) || slot >= kFlySlotsUsed) {
      R().trace().Line("[ mg_ondoor ] a saved flight " + f.dump() + " cannot go on; it is left out");
      continue;
    }
    FlyFrom(++slot, *kind, x, y);
  }
}

// Catches first, then each flying symbol is placed or swallowed; slots in ascending order.
void mg_ondoor::CheckGameState() {
  for (int i = 1; i <= kSlots; ++i) {
    const int v = fall_[static_cast<size_t>(i - 1)];
    // Below kCatchBelow a symbol has gone too far to be caught, even if it still overlaps the
    // book.
    if (v >= 1 && v <= 5 && O(Fall(i)).Y() <= kCatchBelow && R().scene().Overlap(Fall(i), kBook)) Catch(i);
  }
  for (int j = 1; j <= kSlots; ++j) {
    if (fly_[static_cast<size_t>(j - 1)] == 0) continue;
    const double y = O(Fly(j)).Y();
    const bool in_row = y >= kRowLow && y <= kRowHigh;
    // Inside the row a symbol is tried for a place and no dragon is tested. During a stage change
    // nothing may be placed, so the dragons can take it there as well.
    if (in_row && !change_progress_) {
      // The result isn't needed: a symbol that fits no empty place flies on and is tried again on
      // each tick until it leaves the row.
      TryPlace(j);
      continue;
    }
    for (int d = 1; d <= 3; ++d) {
      if (dragon_out_[static_cast<size_t>(d - 1)] || !R().scene().Overlap(Dragon(d), Fly(j))) continue;
      Swallow(d, j);
      break;
    }
  }
  KeepFlights();
}

void mg_ondoor::Catch(int slot) {
  const int kind = fall_[static_cast<size_t>(slot - 1)];
  fall_[static_cast<size_t>(slot - 1)] = 0;
  // The caught symbol takes the lowest free flying slot. With all usable slots in the air it is
  // still caught, but nothing flies up for it.
  for (int j = 1; j <= kFlySlotsUsed; ++j)
    if (fly_[static_cast<size_t>(j - 1)] == 0) {
      SetSymbolFly(j, kind);
      break;
    }
  Sound("aud_signtobook");
  const std::string name = Fall(slot);
  // Stopping the fall drops its end, which would otherwise fade the symbol as a missed one and
  // launch the slot again.
  clock_.Stop(name, rt::Prop::Y);
  Fade(name, O(name).Alpha(), 0, 0.1, [this, name] {
    O(name).SetAlpha(1).SetY(kFallTop);
    CheckSymbPlaces();
  });
  // Starting from the present alpha lets a second catch during the flash carry on without a
  // flicker. The flash is full after 0.2 seconds, holds until 0.6 and is gone at 0.8.
  const double a = O(kCatchFlash).Alpha();
  clock_.Animate(kCatchFlash, rt::Prop::Alpha, {{0, 0, {a}}, {0.2, 0, {1}}, {0.6, 0, {1}}, {0.8, 0, {0}}});
}

void mg_ondoor::CheckSymbPlaces() {
  // One call launches at most one slot, the lowest free one, after a quarter of the stage's speed
  // (3.5 seconds at stage 1). Other free slots wait for the next call.
  for (int i = 1; i <= kSlots; ++i)
    if (fall_[static_cast<size_t>(i - 1)] == 0) return Launch(i, 0.25 * Speed(Stage()));
}

bool mg_ondoor::TryPlace(int slot) {
  const int s = Stage();
  const int kind = fly_[static_cast<size_t>(slot - 1)];
  const std::vector<int>& seq = Sequence(s);
  int place = 0;
  // Places may be filled in any order, and a symbol asked for twice takes the first empty match.
  // At stage 3 the first 4 goes to place 1 and the next to place 4.
  for (int p = 1; p <= s + 1 && place == 0; ++p)
    if (Placed(p) == 0 && seq[static_cast<size_t>(p - 1)] == kind) place = p;
  if (place == 0) return false;
  // The record and the slot change before any fade starts, so the next tick neither places this
  // symbol again nor sees the place as empty.
  State_()[1][place - 1] = kind;
  fly_[static_cast<size_t>(slot - 1)] = 0;
  Sound("aud_shinesign");
  const std::string name = Fly(slot);
  clock_.Stop(name, rt::Prop::Y);
  // The win is checked when the place is fully lit, not when the symbol is recorded.
  Fade(PlaceOn(place), O(PlaceOn(place)).Alpha(), 1, 0.2, [this] { CheckWin(); });
  Fade(name, O(name).Alpha(), 0, 0.2, [this, name] { O(name).SetY(kFlyBottom).SetAlpha(1); });
  Effect(kFirework, FlyX(place), "firework");
  return true;
}

void mg_ondoor::Swallow(int dragon, int slot) {
  fly_[static_cast<size_t>(slot - 1)] = 0;
  // Whichever dragon is being dragged is let go, not just the one that swallowed. The release may
  // start a sweep of this very dragon, so the stop of its pivot below has to come later.
  EndDragonDrag();
  Sound("aud_signtodragon");
  dragon_out_[static_cast<size_t>(dragon - 1)] = 1;
  O(Dragon(dragon)).SetInput(false);
  const std::string name = Fly(slot);
  clock_.Stop(name, rt::Prop::Y);
  clock_.Stop(Pivot(dragon), rt::Prop::Angle);
  clock_.Cancel(kRestart + std::to_string(dragon));
  Fade(Dragon(dragon), O(Dragon(dragon)).Alpha(), 0, 0.2, [this, dragon] { SetDragon(dragon); });
  Fade(name, O(name).Alpha(), 0, 0.2, [this, name] { O(name).SetY(kFlyBottom).SetAlpha(1); });
  Effect("fx_ondoor_dragon_catch_" + std::to_string(dragon), -1, "dragon_fx_" + std::to_string(dragon));
}

// Sweeps from the present angle to the end of the range, and its own end calls it again. Within
// 0.01 of the end the dragon counts as arrived and jumps back to the start, so it always travels
// one way.
void mg_ondoor::SetDragonFly(int dragon) {
  const auto [from, to] = DragonRange(dragon);
  double angle = O(Pivot(dragon)).Angle();
  const bool reached = to > from ? angle >= 0.55 : angle <= -0.55;
  if (reached) angle = from;
  // A dragon dropped a hair short of its end still gets a step to take.
  const double time = std::max(kTickTime, SweepTime(Stage(), dragon, angle));
  clock_.Animate(Pivot(dragon), rt::Prop::Angle, {{0, 0, {angle}}, {time, 0, {to}}},
                 [this, dragon] { SetDragonFly(dragon); });
}

// Brings a dragon back after a swallow: it appears at the start of its range and rests a second
// before sweeping. It can be dragged in that second, and StartDragDragon then cancels the restart.
void mg_ondoor::SetDragon(int dragon) {
  O(Pivot(dragon)).SetAngle(DragonRange(dragon)[0]);
  O(Dragon(dragon)).SetAlpha(1).SetInput(true);
  dragon_out_[static_cast<size_t>(dragon - 1)] = 0;
  clock_.After(kRestart + std::to_string(dragon), 1, [this, dragon] { SetDragonFly(dragon); });
}

// ------------------------------------------------------------------------------ dragging

void mg_ondoor::StartDragBoy(const rt::Pointer& p) {
  if (busy_ || cmn().IsEventDone(kElement)) return;
  R().input().StartDrag(kDragBoy);
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  // The step sounds are measured from where the pointer took hold, so the grab itself makes none.
  boy_pos_tmp_ = static_cast<int>(std::floor(p.pos.x));
}

void mg_ondoor::DragBoy(const rt::Pointer& p) {
  // Reset moves the boy back by an animation of the same X, which a drag must not disturb.
  if (busy_ || resetting_) return;
  const double x = std::clamp(std::floor(p.pos.x), kBoyMin, kBoyMax);
  StepSound("aud_move_disk_", x, boy_pos_tmp_);
  O(kBoy).SetX(x);
}

void mg_ondoor::StartDragDragon(int dragon, rt::Vec2 pointer) {
  if (busy_ || cmn().IsEventDone(kElement) || DragonOut(dragon)) return;
  // Both the sweep and a waiting restart have to go, or the clock would turn the pivot against the
  // pointer.
  clock_.Stop(Pivot(dragon), rt::Prop::Angle);
  clock_.Cancel(kRestart + std::to_string(dragon));
  R().input().StartDrag(kDragDragon);
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  cur_dragon_ = dragon;
  const rt::Vec2 at = R().scene().WorldPos(Dragon(dragon));
  // Keeps the distance between the dragon and the point where it was gripped; DragAngle adds its x
  // part so the dragon doesn't snap to the pointer.
  dragon_delta_ = {at.x - std::floor(pointer.x), at.y - std::floor(pointer.y)};
  dragon_ang_tmp_ = static_cast<int>(std::floor(pointer.x));
}

void mg_ondoor::DragDragon(const rt::Pointer& p) {
  // The game may have ended the drag already, and then cur_dragon_ is 0 and later moves are
  // ignored.
  if (cur_dragon_ == 0) return;
  const double x = std::floor(p.pos.x);
  StepSound("aud_movewheel_", x, dragon_ang_tmp_);
  O(Pivot(cur_dragon_)).SetAngle(DragAngle(x, dragon_delta_.x));
}

void mg_ondoor::DragDragonStop(const rt::Pointer& p) {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  ReleaseDragon(p.pos.x);
}

void mg_ondoor::ReleaseDragon(double pointer_x) {
  const int d = cur_dragon_;
  // A dragon that is out isn't set moving here, because SetDragon will bring it back. With no
  // dragon held the call just clears the drag state again.
  if (d != 0 && !DragonOut(d)) {
    O(Pivot(d)).SetAngle(DragAngle(std::floor(pointer_x), dragon_delta_.x));
    SetDragonFly(d);
  }
  cur_dragon_ = 0;
  dragon_delta_ = {0, 0};
}

// A drag the game ends (a swallow, the win, a reset, leaving) lets go as the player's release does.
void mg_ondoor::EndDragonDrag() {
  rt::Input& in = R().input();
  if (cur_dragon_ == 0) return;
  if (in.Dragged() == kDragDragon) in.StopDrag();
  ReleaseDragon(in.PointerInScene().x);
}

void mg_ondoor::EndDrags() {
  EndDragonDrag();
  if (R().input().Dragged() == kDragBoy) R().input().StopDrag();
}

// ------------------------------------------------------------------------------ stages and the win

void mg_ondoor::CheckWin() {
  // Several placing fades can end close together; once the first has started a stage change or the
  // win, the others stop here.
  if (busy_ || change_progress_ || resetting_) return;
  const int s = Stage();
  for (int p = 1; p <= s + 1; ++p)
    if (Placed(p) == 0) {
      cmn().Lock(0);
      return;
    }
  if (s < kStages) return NextStage(s);
  busy_ = true;
  cmn().Lock(1);
  // With busy_ set and the tick gone, nothing more is caught, placed or swallowed while the last
  // cloud fades.
  clock_.Cancel(kTick);
  EndDrags();
  Sound("aud_oneclowdless");
  Fade(Cloud(kStages), 1, 0, 0.5, [this] { Win(); });
}

void mg_ondoor::NextStage(int s) {
  // The record moves to the new stage at once, while the old row stays on screen for another 0.8
  // seconds; leaving meanwhile keeps the new stage.
  State_()[0] = s + 1;
  State_()[1] = rt::Value::array({0, 0, 0, 0, 0});
  // Placing and win checks wait until the new row is fully shown, about 1.8 seconds from here.
  // Falling, catching and swallowing go on.
  change_progress_ = true;
  clock_.Animate(kSequence, rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {1}}, {0.8, 0, {0}}}, [this, s] {
    Sound("aud_oneclowdless");
    Fade(Cloud(s), 1, 0, 0.5, [this] {
      // The board is emptied first because DrawScene touches only the places the new stage uses.
      ClearBoard();
      DrawScene();
      Fade(kSequence, 0, 1, 0.5, [this] {
        cmn().Lock(0);
        change_progress_ = false;
      });
    });
  });
}

// The five places and their lit sprites shown empty.
void mg_ondoor::ClearBoard() {
  for (int p = 1; p <= kSlots; ++p) {
    // A lighting fade still running would make the place visible again after it has been emptied.
    clock_.Stop(PlaceOn(p), rt::Prop::Alpha);
    O(Place(p)).SetAlpha(0).SetPicture("");
    O(PlaceOn(p)).SetAlpha(0).SetPicture("");
  }
}

void mg_ondoor::Win() {
  busy_ = true;
  DropFlights(Rec());
  Sound("aud_win_mg_fx");
  HideForWin();
  Fade(kFlyGroup, O(kFlyGroup).Alpha(), 0, 1);
  // The event is settled only when the symbols have faded for a second; until then busy_ blocks
  // Reset and Skip.
  Fade(kFallGroup, O(kFallGroup).Alpha(), 0, 1, [this] {
    busy_ = false;
    cmn().Lock(0);
    if (!WinDone()) return ShowReplayResult();
    cmn().GotoRoom(kHome);
  });
}

// ------------------------------------------------------------------------------ reset and skip

void mg_ondoor::Reset() {
  if (busy_ || resetting_ || cmn().IsEventDone(kElement)) return;
  const int s = Stage();
  // A slot waiting with 6 counts here too, so a game whose launches have begun can be reset even
  // with nothing placed.
  bool something = s > 1 || std::any_of(fall_.begin(), fall_.end(), [](int v) { return v != 0; });
  for (int p = 1; p <= kSlots && !something; ++p) something = Placed(p) != 0;
  if (!something) return;
  resetting_ = true;
  if (s >= 2) {
    // In a stage change these fades replace the one it is running on the sequence or on a cloud,
    // and a replaced animation's end doesn't run, so its remaining steps never come.
    Fade(kSequence, O(kSequence).Alpha(), 0, 0.5);
    for (int c = 1; c < s; ++c) Fade(Cloud(c), O(Cloud(c)).Alpha(), 1, 0.5);
  } else {
    // At stage 1 the row stays the same, so only the lit sprites fade and the hints remain until
    // the board is cleared.
    for (int p = 1; p <= kSlots; ++p)
      if (Placed(p) != 0) Fade(PlaceOn(p), O(PlaceOn(p)).Alpha(), 0, 0.5);
  }
  cmn().Lock(1);
  EndDrags();
  clock_.Cancel(kTick);
  clock_.CancelAll(kLaunch);
  clock_.CancelAll(kRestart);
  for (int i = 1; i <= kSlots; ++i) {
    // The ends are dropped with the animations; otherwise a finished fall or flight could launch
    // new symbols in the middle of the reset.
    clock_.StopAll(Fall(i));
    clock_.StopAll(Fly(i));
  }
  // A stage change under way is cut short: the reset shows stage 1.
  change_progress_ = false;
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  // The record is fresh right away and the picture follows. Stage() therefore gives 1 from here
  // on, and the steps below use s for the stage that was left.
  rec["state"] = FreshState();
  DropFlights(rec);
  if (O(kBoy).X() != kBoyStart) Sound("aud_move_disk_2");
  Fade(kFallGroup, O(kFallGroup).Alpha(), 0, 0.5);
  Fade(kFlyGroup, O(kFlyGroup).Alpha(), 0, 0.5);
  clock_.Animate(kBoy, rt::Prop::X, {{0, 0, {O(kBoy).X()}}, {0.5, 0, {kBoyStart}}});
  for (int d = 1; d <= 3; ++d) {
    clock_.StopAll(Dragon(d));
    // A swallowed dragon may have been stopped in its fade, losing the end that would call
    // SetDragon, so it is made visible and usable here.
    O(Dragon(d)).SetAlpha(1).SetInput(true);
    dragon_out_[static_cast<size_t>(d - 1)] = 0;
    clock_.Animate(Pivot(d), rt::Prop::Angle, {{0, 0, {O(Pivot(d)).Angle()}}, {0.5, 0, {DragonStart(d)}}});
  }
  Sound("aud_movewheel_5");
  // Waits as long as the fades and the moves of the boy and dragons take, so the symbols are put
  // back unseen.
  clock_.After("tmr_ondoor_timer", 0.5, [this, s] {
    ClearBoard();
    for (int i = 1; i <= kSlots; ++i) {
      O(Fall(i)).SetAlpha(1).SetY(kFallTop).SetPicture("");
      O(Fly(i)).SetAlpha(1).SetY(kFlyBottom).SetPicture("");
    }
    // With every falling slot free again, the DrawScene below starts play anew along with the
    // tick.
    fall_.fill(0);
    fly_.fill(0);
    O(kFallGroup).SetAlpha(1);
    O(kFlyGroup).SetAlpha(1);
    auto done = [this] {
      resetting_ = false;
      cmn().Lock(0);
      DrawScene();
    };
    if (s >= 2) Fade(kSequence, 0, 1, 0.5, done);
    else done();
  });
}

void mg_ondoor::Skip() {
  if (busy_ || resetting_ || cmn().IsEventDone(kElement) || Replay()) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  busy_ = true;
  cmn().Lock(1);
  EndDrags();
  clock_.Cancel(kTick);
  clock_.CancelAll(kLaunch);
  clock_.CancelAll(kRestart);
  const int s = Stage();
  rt::Value& rec = Rec();
  // The solved record is written before the show begins, so the board counts as complete however
  // far the fades get.
  rec["skip"] = 1;
  rec["state"] = SolvedState();
  DropFlights(rec);
  change_progress_ = false;
  const std::vector<int>& last = Sequence(kStages);
  // Before the last stage another row is on screen, so it fades out, is swapped for the last
  // sequence and fades in, and Win follows after about a second. At the last stage the row is
  // already right and its places only light up.
  if (s < kStages) {
    Fade(kSequence, O(kSequence).Alpha(), 0, 0.5, [this, last] {
      Sound("aud_shinesign");
      for (int p = 1; p <= kSlots; ++p) {
        const int kind = last[static_cast<size_t>(p - 1)];
        O(Place(p)).SetPicture(Picture(kind, "_hint")).SetAlpha(1);
        O(PlaceOn(p)).SetPicture(Picture(kind, "_win")).SetAlpha(1);
      }
      Fade(kSequence, 0, 1, 0.5, [this] { Win(); });
    });
  } else {
    for (int p = 1; p <= kSlots; ++p) Fade(PlaceOn(p), 0, 1, 0.5);
    clock_.After("tmr_ondoor_timer", 0.5, [this] { Win(); });
  }
  Sound("aud_oneclowdless");
  // Clouds before stage s are gone already, so fading starts with the current one.
  for (int c = s; c <= kStages; ++c) Fade(Cloud(c), O(Cloud(c)).Alpha(), 0, 0.5);
}

}  // namespace game
