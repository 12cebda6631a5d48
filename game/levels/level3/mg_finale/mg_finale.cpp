/*
 * Puts the ball chain on screen as a mini-game of several stages: it drives the chain from a
 * one-shot timer, fires the gun and turns burst balls into stage wins. PreOpen draws the stage,
 * Open starts the chain, and MoveBalls then runs a tick and arms the timer for the next. The chain
 * calls back into this class as its View to show spawns, moves, hits and bursts. Stage, burst
 * count, last ball id and loaded colour live in the saved state, while the flags for shot, restart
 * and win guard against overlapping actions. Loss, stage change and final win all pass through
 * Reset.
 */
#include "game/levels/level3/mg_finale/mg_finale.h"

#include <algorithm>
#include <cmath>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/widget.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/mg_finale/audio/";
constexpr const char* kExitSender = "finale_vitalitytower";
constexpr const char* kHomeEnv = "assets/levels/common/audio/audio3/aud_vitalitytower_env";
constexpr const char* kColors[] = {"blue", "green", "yellow"};
constexpr int kMaxCount = 1000000;
// The saved mark of a shot in flight that wins its stage: a game closed before it lands passes
// the stage at the next load.
constexpr const char* kShotWins = "shot_wins";
// How long a shot is played ahead past its flight, for its ball to slide into the chain.
constexpr double kAheadAfterFlight = 3;

// The view of a shot played ahead: it counts the bursts, and the flight follows its line.
class AheadView : public finale_chain::View {
 public:
  // Takes the line and times of the real shot, so that the hit falls on the same tick as in the
  // battle.
  AheadView(int color, int fired, rt::Vec2 from, rt::Vec2 to, double lead, double flight)
      : color_(color), fired_(fired), from_(from), to_(to), lead_(lead), flight_(flight) {}
  double t = 0;  // seconds from now; the ball leaves the gun at `lead`
  int bursts = 0;
  // False after a hit or once the flight time is over, but true while the ball is still in the
  // gun. FlyingBall returns none in that time, so nothing can be hit before `lead`.
  bool Flying() const { return flying_ && t < lead_ + flight_; }

  int NewBallId() override { return ++id_; }
  // One fixed colour for all spawns, since the battle's coming draws are not known; ShotWinsStage
  // plays each colour in turn.
  int DrawColor() override { return color_; }
  int FiredColor() override { return fired_; }
  std::optional<rt::Vec2> FlyingBall() override {
    if (!Flying() || t < lead_) return std::nullopt;
    // The fraction of the flight done, the same straight and even motion as the picture's
    // animation. With a lead of 0.4 s and a flight of 0.8 s, t = 0.6 gives f = 0.25.
    const double f = flight_ > 0 ? (t - lead_) / flight_ : 1;
    return rt::Vec2{from_.x + (to_.x - from_.x) * f, from_.y + (to_.y - from_.y) * f};
  }
  void Hit() override { flying_ = false; }
  void Spawned(const finale_chain::Ball&, rt::Vec2) override {}
  void Moved(const finale_chain::Ball&, rt::Vec2, rt::Vec2) override {}
  void Inserted(const finale_chain::Ball&, rt::Vec2, rt::Vec2) override {}
  void Burst(const std::vector<finale_chain::Ball>& run, const std::vector<rt::Vec2>&) override {
    bursts += static_cast<int>(run.size());
  }

 private:
  int color_, fired_;
  rt::Vec2 from_, to_;
  double lead_, flight_;
  bool flying_ = true;
  int id_ = 0;
};
}  // namespace

// ------------------------------------------------------------------------------ the record

std::string mg_finale::ColorName(int color) { return kColors[std::clamp(color, 1, 3) - 1]; }

const std::array<const char*, 7>& mg_finale::MapRooms() {
  static const std::array<const char*, 7> kRooms{"rm_wingswishstreet", "rm_agonianhome",  "rm_infrontoftower",
                                                 "rm_kingsroad",       "rm_sourceoflife", "rm_throneroom",
                                                 "rm_advisorsoffice"};
  return kRooms;
}

// Stage kStages + 1 is valid and stands for all stages won. The counters are not tested here: Load
// repairs them alone, so that damage there does not cost the stages already won.
bool mg_finale::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& s = rt::At(rec, "state");
  return s.is_object() && rt::ReadInt(rt::At(s, "stage"), 1, kStages + 1).has_value();
}

bool mg_finale::SoundFields(const rt::Value& s) {
  return rt::ReadInt(rt::At(s, "stage_del_ball_num"), 0, kMaxCount) &&
         rt::ReadInt(rt::At(s, "last_ball_id"), 0, kMaxCount) && rt::ReadInt(rt::At(s, "loaded_ball_color"), 1, 3);
}

// Falls back when the field does not read as an integer.
int mg_finale::Field(const char* name, int fallback) {
  const rt::Value& s = State_();
  return rt::ReadInt(rt::At(s, name)).value_or(fallback);
}

int mg_finale::StageNow() { return std::clamp(Field("stage", 1), 1, kStages + 1); }

// Replaces the whole state, so a shot mark left in it goes as well.
void mg_finale::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = {{"stage", 1}, {"stage_del_ball_num", 0}, {"last_ball_id", 0}, {"loaded_ball_color", 1}};
}

void mg_finale::Load() {
  chapter_minigame::Load();
  rt::Value& s = State_();
  // The game closed while a winning shot flew: its stage is passed.
  if (s.contains(kShotWins)) {
    // The mark is removed whether it counts or not, so it can pass one stage at most.
    const bool wins = rt::ReadInt(s[kShotWins]) == 1;
    s.erase(kShotWins);
    if (wins && !Replay() && StageNow() <= kStages) {
      R().trace().Line("[ mg_finale ] Load: the shot in flight at the closing wins stage " +
                       std::to_string(StageNow()));
      // May give kStages + 1, in which case Open goes straight to the win. The counters can stay
      // as they are, because DrawScene sets them to zero.
      SetField("stage", StageNow() + 1);
    }
  }
  // A stage that stands keeps; damaged counters or colour only start that stage afresh.
  if (SoundFields(s)) return;
  R().trace().Line("[ mg_finale ] Load: the saved counters are damaged; stage " + std::to_string(StageNow()) +
                   " starts again from its start");
  s["stage_del_ball_num"] = 0;
  s["last_ball_id"] = 0;
  s["loaded_ball_color"] = 1;
}

// ------------------------------------------------------------------------------ life

mg_finale::mg_finale() : chapter_minigame({kRoom, kElement, kHome, kHomeEnv, kExitSender, "stage"}), chain_(*this) {}

void mg_finale::Bind(rt::Bindings& b) {
  // The names given here must agree with those put together later from the stage number and
  // ColorName, or Play finds no such sequence.
  b.Add("FireNewBall", &mg_finale::OnFire);
  for (int s = 1; s <= kStages; ++s) b.Function(kBack, "func_lvl_" + std::to_string(s));
  for (const char* c : kColors) {
    b.Function(kGun, std::string("func_load_fishgun_") + c);
    b.Function(kGun, std::string("func_fire_fishgun_") + c);
  }
  for (const char* f : {"func_lose", "func_scott_breath", "func_atacking_scott", "func_atacking_scott_2"})
    b.Function(kScott, f);
  for (const char* f : {"func_lose_book", "func_scott_book", "func_atacking_scott_2b"}) b.Function(kBook, f);
}

void mg_finale::OnFire(const rt::Pointer& p) { FireNewBall(p.pos); }

void mg_finale::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  // Gives the chain a track but no balls; StartGame puts the first one on.
  chain_.Clear(&finale_chain::StagePoints(1));
  ticking_ = resetting_ = busy_ = fire_flag_ = fly_ball_flag_ = false;
  fire_ball_color_ = 1;
  // No hint record: the hint never points at the battle.
  cmn().AddSubscriber(kElement, Safe([this] {
                        // The handler checks the event itself, so a call before the win opens no
                        // room.
                        if (!cmn().IsEventDone(kElement)) return;
                        if (auto* map = Mod<MapRoomsApi>("int_map_impl"))
                          for (const char* r : MapRooms()) map->OpenRoom(r);
                      }));
  // The tower is built apart: its picture is looked for.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        if (R().scene().Exists(kScottIce)) O(kScottIce).SetAlpha(1);
                      }),
                      kHome);
}

void mg_finale::PreOpen() {
  if (!Replay()) {
    if (common* c = Common()) c->SetPreviousRoom(kHome);
    O(kExitGate).SetAlpha(0).SetInput(false);
  } else {
    // A fresh battle on every replay.
    StartConditions();
    // Win leaves busy_ set, and StartGame would refuse to run with it.
    busy_ = false;
    ho::BindReplayGate(*this, kExitSender);
  }
  cmn().PlayAudio("mus", kMusic, true);
  DrawScene();
}

void mg_finale::Open() {
  if (Replay()) {
    ShowReplayButtons();
    return StartGame();
  }
  if (busy_) return;
  // Won already (a save left standing in the battle): the win's way home, as its end takes it.
  if (cmn().IsEventDone(kElement)) {
    if (!ho::RefusedDuringRoomChange(*this, "the way home", true)) cmn().GotoRoom(kHome);
    return;
  }
  cmn().MiniGameShow();
  cmn().StartTimePassing(kRoom);
  // Three stages won and the win never recorded: the win at once.
  if (StageNow() > kStages) return Win();
  StartGame();
}

void mg_finale::PreClose() {
  // busy_ is set from Win onwards, so the argument is true only while the battle is still
  // undecided.
  Leave(!busy_ && !cmn().IsEventDone(kElement));
  // Nothing of the battle runs on in a closed room: the tick, a pending restart (and the lock it
  // holds) and a shot under way end here; the next entry draws the stage afresh.
  StopTick();
  // Reset takes the lock together with resetting_, and its timer callback releases it. That
  // callback is removed here, so the unlock has to be made in its place.
  if (resetting_) {
    O(kResetTimer).TimerStop().OnEnd({});
    resetting_ = false;
    cmn().Lock(0);
  }
  ClearShot();
  O(kBack).StopAnim(rt::Prop::Alpha).SetAlpha(1);
}

// ------------------------------------------------------------------------------ scene helpers

void mg_finale::Snd(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_finale::Fade(const std::string& obj, double from, double to, rt::Callback then) {
  // A missing object counts as faded at once, so that whatever hangs on `then` still happens.
  if (!R().scene().Exists(obj)) {
    if (then) then();
    return;
  }
  O(obj).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {kFade, 0, {to}}}, then ? Safe(std::move(then)) : rt::Callback{});
}

void mg_finale::Play(const std::string& obj, const std::string& seq, bool loop, rt::Callback then) {
  const rt::Object* o = R().scene().Find(obj);
  if (!o || !o->extra().sequences.count(seq)) {
    R().trace().Warn("[ mg_finale ] frame animation '" + obj + "' has no function '" + seq + "'");
    // The follow-up runs at once when the sequence is missing. The launch of a ball depends on
    // this, since it waits for the end of the gun's animation.
    if (then) then();
    return;
  }
  R().clock().PlaySequence(obj, seq, loop, then ? Safe(std::move(then)) : rt::Callback{});
}

void mg_finale::PlayThen(const std::string& obj, const std::string& seq, const std::string& idle) {
  Play(obj, seq, false, [this, obj, idle] { Play(obj, idle, true); });
}

void mg_finale::StopOn(const std::string& obj, const std::string& seq, int frame) {
  ho::StopOnFrame(R(), obj, seq, frame);
}

// ------------------------------------------------------------------------------ drawing

void mg_finale::DeleteBallPictures() {
  if (!R().scene().Exists(kBallsHub)) return;
  for (const std::string& child : O(kBallsHub).Children()) R().scene().Delete(child);
}

// Brings picture and state to the start of the current stage. Stones won stay green, but the burst
// count goes back to zero, so leaving the room in mid-stage loses that stage's progress.
void mg_finale::DrawScene() {
  StopTick();
  DeleteBallPictures();
  const int stage = StageNow();
  // With all stages won there is no further track, so the last one stands in.
  chain_.Clear(&finale_chain::StagePoints(std::min(stage, kStages)));
  // Ball pictures are named by id, and the old ones were deleted above, so the numbers can start
  // again from 1.
  SetField("last_ball_id", 0);
  SetField("stage_del_ball_num", 0);
  // A shot cut short by leaving is dropped: the gun shows its loaded colour and can fire again.
  ClearShot();
  // Holds the loading animation on its last frame, with the saved colour in the gun.
  StopOn(kGun, "func_load_fishgun_" + ColorName(LoadedColor()), kGunFrames - 1);
  O(kLife).StopAnim(rt::Prop::OffsetY).StopAnim(rt::Prop::Alpha).SetOffsetY(0).SetAlpha(1);
  for (int s = 1; s <= kStages; ++s) {
    O(RedStone(s)).StopAnim(rt::Prop::Alpha).SetAlpha(s < stage ? 0 : 1);
    O(GreenStone(s)).StopAnim(rt::Prop::Alpha).SetAlpha(s < stage ? 1 : 0);
  }
  // With the three stages won, the last stage's background stands behind the win video.
  O(kBack).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  Play(kBack, "func_lvl_" + std::to_string(std::min(stage, kStages)), true);
}

// ------------------------------------------------------------------------------ the chain's run

void mg_finale::StartGame() {
  if (busy_ || StageNow() > kStages) return;
  // Start spawns the first ball, which reaches Spawned here before the timer runs.
  chain_.Start(&finale_chain::StagePoints(StageNow()));
  if (!R().scene().Exists(kGameTimer)) {
    R().trace().Line(std::string("[ mg_finale ] no timer '") + kGameTimer + "'");
    return;
  }
  // Set only when there is a timer: MoveBalls and ShotWinsStage both take it as the sign that the
  // battle runs.
  ticking_ = true;
  O(kGameTimer).OnEnd(Safe([this] { MoveBalls(); })).TimerStart(finale_chain::kTimeBetweenPoints);
}

void mg_finale::StopTick() {
  ticking_ = false;
  if (R().scene().Exists(kGameTimer)) O(kGameTimer).TimerStop();
}

void mg_finale::MoveBalls() {
  // A timer end that still arrives after StopTick changes nothing.
  if (!ticking_) return;
  if (chain_.Tick() == finale_chain::TickResult::Lost) {
    // The timer is not armed again after a loss; StartGame does that once Reset's delay is over.
    ticking_ = false;
    PlayThen(kScott, "func_lose", "func_scott_breath");
    PlayThen(kBook, "func_lose_book", "func_scott_book");
    return Reset(false, false);
  }
  // Armed before CheckWin, because a win there calls Reset, which stops the timer. The other way
  // round, the tick would run on during the restart.
  O(kGameTimer).TimerStart(finale_chain::kTimeBetweenPoints);
  CheckWin();
  // A shot that has had its end no longer wins anything at a load.
  if (!fly_ball_flag_ && !fire_flag_ && chain_.InsertFlag() == 0) SetShotWins(false);
}

// Kept in the state, where Reset and DrawScene set it back to zero along with the chain.
int mg_finale::NewBallId() {
  const int id = LastBallId() + 1;
  SetField("last_ball_id", id);
  return id;
}

int mg_finale::DrawColor() { return R().random().Int(1, 3); }

std::optional<rt::Vec2> mg_finale::FlyingBall() {
  // The hit test uses the picture's place in its running animation, so what counts as a hit is
  // what the player sees.
  if (!fly_ball_flag_ || !R().scene().Exists(kFlyingBall)) return std::nullopt;
  return O(kFlyingBall).Pos();
}

void mg_finale::Spawned(const finale_chain::Ball& b, rt::Vec2 at) {
  const std::string name = Ball(b.id);
  // Ids begin again at 1 after a restart, so a picture of the same name may still be there.
  R().scene().Delete(name);
  if (!R().scene().Create(name, kBallsHub, rt::Kind::Sprite)) return;
  O(name)
      .SetPicture(kBallPicture + ColorName(b.color))
      .SetSize(finale_chain::kBallsDiameter, finale_chain::kBallsDiameter)
      .SetInput(false)
      .SetPos(at.x, at.y)
      .SetScale(0, 0)
      .SetAlpha(0);
  O(name).Animate(rt::Prop::Scale, {{0, 0, {0, 0}}, {kFade, 0, {1, 1}}});
  O(name).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {kFade, 0, {1}}});
}

void mg_finale::Moved(const finale_chain::Ball& b, rt::Vec2 from, rt::Vec2 to) {
  // The animation lasts one tick, so the steps of 1.5 px join into an even motion of about 90 px a
  // second.
  O(Ball(b.id)).Animate(rt::Prop::Pos, {{0, 0, {from.x, from.y}}, {finale_chain::kTimeBetweenPoints, 0, {to.x, to.y}}});
}

void mg_finale::Inserted(const finale_chain::Ball& b, rt::Vec2 from, rt::Vec2 to) {
  const std::string name = Ball(b.id);
  R().scene().Delete(name);
  if (!R().scene().Create(name, kBallsHub, rt::Kind::Sprite)) return;
  O(name)
      .SetPicture(kBallPicture + ColorName(b.color))
      .SetSize(finale_chain::kBallsDiameter, finale_chain::kBallsDiameter)
      .SetInput(false);
  // The inserted ball stands still while those in front make room, about 23 ticks or 0.38 s on a
  // straight stretch, so Moved does not break into this slide of 0.1 s.
  O(name).Animate(rt::Prop::Pos, {{0, 0, {from.x, from.y}}, {0.1, 0, {to.x, to.y}}});
}

// Called by the chain before it erases the run. It only counts and shows; the win is left to
// CheckWin after the tick, as a Reset from here would empty the chain while it is still deleting
// balls.
void mg_finale::Burst(const std::vector<finale_chain::Ball>& run, const std::vector<rt::Vec2>& points) {
  Snd("aud_ballsexplode");
  const int stage = std::clamp(StageNow(), 1, kStages);
  // A double, so the divisions below keep their fraction. With a quota of 30, a run of 3 after 12
  // bursts moves the life picture from 12/30 to 15/30 of its full offset.
  const double total = kStageWinNum[static_cast<size_t>(stage - 1)];
  const int before = BurstCount();
  const int after = before + static_cast<int>(run.size());
  SetField("stage_del_ball_num", after);
  O(kLife).Animate(rt::Prop::OffsetY, {{0, 0, {std::floor(kLifeDrawoffY / total * before)}},
                                       {kFade, 0, {std::floor(kLifeDrawoffY / total * after)}}});
  // The burst that meets the stage's quota gets the stronger pair of animations, the book
  // included.
  if (after < total) {
    PlayThen(kScott, "func_atacking_scott", "func_scott_breath");
  } else {
    PlayThen(kScott, "func_atacking_scott_2", "func_scott_breath");
    PlayThen(kBook, "func_atacking_scott_2b", "func_scott_book");
  }
  for (size_t i = 0; i < run.size(); ++i) {
    const finale_chain::Ball& b = run[i];
    const std::string anm = BurstAnim(b.id);
    R().scene().Delete(anm);
    if (rt::Object* o = R().scene().Create(anm, kBallsHub, rt::Kind::FrameAnim)) {
      o->picture = kBurstPicture;
      o->input = false;
      // The colours lie one after another in the burst picture: blue begins at 0, green at 10 and
      // yellow at 20.
      for (int c = 1; c <= 3; ++c)
        o->mutable_extra().sequences["func_" + ColorName(c) + "_fragments"] = {(c - 1) * 10, 10, 25};
      O(anm).SetPos(points[i].x, points[i].y).SetZ(4);
      R().clock().PlaySequence(anm, "func_" + ColorName(b.color) + "_fragments", false,
                               Safe([this, anm] { R().scene().Delete(anm); }));
    }
    const std::string pic = Ball(b.id);
    O(pic).Animate(rt::Prop::Scale, {{0, 0, {1, 1}}, {kFade, 0, {0, 0}}});
    // The picture is deleted by name once it has faded; the chain no longer knows the ball by
    // then.
    O(pic).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kFade, 0, {0}}}, Safe([this, pic] { R().scene().Delete(pic); }));
  }
}

// ------------------------------------------------------------------------------ the gun

void mg_finale::FireNewBall(rt::Vec2 aim) {
  // fire_flag_ covers the time from the press to the launch and fly_ball_flag_ the flight, so only
  // one shot is under way at a time.
  if (fire_flag_ || fly_ball_flag_ || busy_ || (!Replay() && cmn().IsEventDone(kElement))) return;
  const rt::Vec2 gun = O(kGun).WorldPos();
  const rt::Vec2 start{gun.x + kLoadedBallOffsetX, gun.y + kLoadedBallOffsetY};
  // A press on the launch point gives no direction, and no shot.
  const auto flight = finale_chain::ShotEnd(start, aim);
  if (!flight) return;
  // Start, end and length are fixed at the press; the launch and the play ahead both read them, so
  // the aim cannot change in between.
  fire_flag_ = true;
  fire_start_ = start;
  fire_end_ = flight->end;
  fire_len_ = flight->len;
  const std::string fire = "func_fire_fishgun_" + ColorName(LoadedColor());
  Play(kGun, fire, false, [this] { FireNewBallBeg(); });
  Snd("aud_shot");
  // The ball leaves the gun when its fire animation ends.
  double lead = 0;
  if (const rt::Object* anim = R().scene().Find(kGun); anim && anim->extra().sequences.count(fire)) {
    const rt::Sequence& seq = anim->extra().sequences.at(fire);
    // Frames over frames per second: 10 frames at 25 give 0.4 s. A missing rate counts as 25, and
    // at least one frame is assumed.
    lead = std::max(seq.frames, 1) / (seq.fps > 0 ? seq.fps : 25.0);
  }
  // Marked at the press, before the ball has even left the gun, so that a game closed from now on
  // keeps a shot that wins.
  SetShotWins(ShotWinsStage(lead, LoadedColor()));
}

void mg_finale::FireNewBallBeg() {
  // ClearShot lowers the flag, so an animation end that comes late launches nothing.
  if (!fire_flag_) return;
  fire_flag_ = false;
  fly_ball_flag_ = true;
  // Taken before the next colour is drawn, because SetField below overwrites the loaded one.
  fire_ball_color_ = LoadedColor();
  const int next = DrawColor();
  SetField("loaded_ball_color", next);
  R().scene().Delete(kFlyingBall);
  if (R().scene().Create(kFlyingBall, kFireHub, rt::Kind::Sprite)) {
    O(kFlyingBall)
        .SetPicture(kBallPicture + ColorName(fire_ball_color_))
        .SetSize(finale_chain::kBallsDiameter, finale_chain::kBallsDiameter)
        .SetInput(false);
    O(kFlyingBall)
        .Animate(rt::Prop::Pos,
                 {{0, 0, {fire_start_.x, fire_start_.y}},
                  {kFireBallSpeedCoefficient * fire_len_, 0, {fire_end_.x, fire_end_.y}}},
                 Safe([this] { FireNewBallEnd(); }));
  } else {
    // Without a picture there is no flight, and the flag would block the gun for good.
    fly_ball_flag_ = false;
  }
  Play(kGun, "func_load_fishgun_" + ColorName(next), false);
  // Worked out afresh with no lead, since the chain has moved on since the press.
  SetShotWins(fly_ball_flag_ && ShotWinsStage(0, fire_ball_color_));
}

// Plays the shot on copies of the chain, once for each spawn colour, and says yes only if it wins
// with all three. The real chain and the saved counters are not touched.
bool mg_finale::ShotWinsStage(double lead, int fired) {
  const int stage = StageNow();
  if (Replay() || !ticking_ || stage > kStages) return false;
  const int need = kStageWinNum[static_cast<size_t>(stage - 1)] - BurstCount();
  const double flight = kFireBallSpeedCoefficient * fire_len_;
  const double dt = finale_chain::kTimeBetweenPoints;
  // The first tick ahead comes when the running timer ends, not a full step from now; otherwise
  // chain and flight would be out of step.
  const double first = R().clock().TimerRunning(kGameTimer) ? R().clock().TimerRemaining(kGameTimer) : dt;
  // An upper limit for the loop. A lead of 0.4 s, a flight of 0.6 s and the 3 s added make 4 s,
  // which gives 240 ticks.
  const int ticks = static_cast<int>((lead + flight + kAheadAfterFlight) / dt) + 1;
  for (int color = 1; color <= 3; ++color) {
    AheadView view(color, fired, fire_start_, fire_end_, lead, flight);
    finale_chain ahead(chain_, view);
    bool won = false;
    for (int k = 0; k < ticks && !won; ++k) {
      view.t = first + k * dt;
      // A loss before the quota is met ends this pass with no win, and so the whole answer is no.
      if (ahead.Tick() == finale_chain::TickResult::Lost) break;
      won = view.bursts >= need;
      // The shot has had its end: it flew out or its ball has slid into the chain.
      if (!view.Flying() && ahead.InsertFlag() == 0) break;
    }
    if (!won) return false;
  }
  return true;
}

// The key exists only while the mark stands, which is why Load can ask for it with contains.
void mg_finale::SetShotWins(bool on) {
  rt::Value& s = State_();
  if (on) s[kShotWins] = 1;
  else if (s.is_object()) s.erase(kShotWins);
}

// Ends a flight for every cause: the border reached, a hit, or a shot cleared. It also runs with
// no ball in flight, hence the test before the animation is stopped.
void mg_finale::FireNewBallEnd() {
  fly_ball_flag_ = false;
  if (R().scene().Exists(kFlyingBall)) O(kFlyingBall).StopAnim(rt::Prop::Pos);
  R().scene().Delete(kFlyingBall);
}

void mg_finale::Hit() {
  Snd("aud_target");
  FireNewBallEnd();
}

void mg_finale::ClearShot() {
  if (fire_flag_ && R().scene().Exists(kGun)) R().clock().StopSequence(kGun);
  // Lowered even if the gun's animation was stopped, because FireNewBallBeg goes by this flag.
  fire_flag_ = false;
  FireNewBallEnd();
  SetShotWins(false);
}

// ------------------------------------------------------------------------------ stages and the win

void mg_finale::CheckWin() {
  if (resetting_ || busy_) return;
  const int stage = StageNow();
  if (stage > kStages || BurstCount() < kStageWinNum[static_cast<size_t>(stage - 1)]) return;
  Fade(RedStone(stage), 1, 0);
  Fade(GreenStone(stage), 0, 1);
  Snd("aud_hpless");
  // Raised before Reset, which picks the next track by it. The stage passed is kept in `stage` for
  // the stones above.
  SetField("stage", stage + 1);
  SetShotWins(false);
  if (stage + 1 > kStages) return Reset(true, false);
  const std::string next = "func_lvl_" + std::to_string(stage + 1);
  // Fades out, changes the background while it cannot be seen, and fades in again.
  Fade(kBack, 1, 0, [this, next] {
    Play(kBack, next, true);
    Fade(kBack, 0, 1);
  });
  Reset(false, true);
}

// Serves three cases: a loss (false, false), the next stage (false, true) and the final win (true,
// false). It clears the chain, waits for kResetDelay under a lock, then starts the stage anew or
// goes to Win.
void mg_finale::Reset(bool for_win, bool for_next_stage) {
  // One restart at a time; a won battle stands.
  if (resetting_ || busy_ || (!Replay() && cmn().IsEventDone(kElement))) return;
  if (!for_win && !for_next_stage) Snd("aud_resetmg");
  if (!for_win) {
    Fade(kLife, 1, 0, [this] {
      // The offset jumps back while the picture is faded out, so the refill is not seen.
      O(kLife).StopAnim(rt::Prop::OffsetY).SetOffsetY(0);
      Fade(kLife, 0, 1);
    });
  }
  // An empty chain restarts nothing, but a skip and a stage change go on all the same.
  if (chain_.Empty() && !for_win && !for_next_stage) return;
  // Taken after all the early returns, so each lock has its unlock, in the callback below or in
  // PreClose.
  cmn().Lock(1);
  StopTick();
  for (const finale_chain::Ball& b : chain_.Balls()) {
    const std::string pic = Ball(b.id);
    O(pic).Animate(rt::Prop::Scale, {{0, 0, {1, 1}}, {kFade, 0, {0, 0}}});
    O(pic).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kFade, 0, {0}}}, Safe([this, pic] { R().scene().Delete(pic); }));
  }
  // Only after the loop above, which still needs the balls' ids to fade their pictures.
  chain_.Clear(&finale_chain::StagePoints(std::min(StageNow(), kStages)));
  SetField("last_ball_id", 0);
  SetField("stage_del_ball_num", 0);
  SetShotWins(false);
  resetting_ = true;
  RunOnTimer(kResetTimer, kResetDelay, [this, for_win] {
    // Lowered before going on, so that PreClose does not unlock a second time.
    resetting_ = false;
    cmn().Lock(0);
    if (for_win) return Win();
    StartGame();
  });
}

void mg_finale::Skip() {
  // A skip waits for a restart under way; a replay has no skip.
  if (busy_ || resetting_ || Replay() || cmn().IsEventDone(kElement)) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  rt::Value& rec = Rec();
  rec["skip"] = 1;
  // Set before the delay of Reset, so a record loaded in this state still leads to the win when
  // the room opens.
  SetField("stage", kStages + 1);
  Reset(true, false);
}

void mg_finale::Win() {
  if (busy_) return;
  // Stays set after the win: it refuses shots, restarts and a second call, until Init or a
  // replay's PreOpen clears it.
  busy_ = true;
  StopTick();
  HideForWin();
  // A replay shows its result at once, without the video or the way home.
  if (Replay()) {
    WinDone();
    return ShowReplayResult();
  }
  cmn().PlayFullscreenVideo(kVideo, Safe([this] { WinEnd(); }), kVideoMusic, "");
}

void mg_finale::WinEnd() {
  // A win already recorded is not carried out twice.
  if (cmn().IsEventDone(kElement)) return;
  O(kRoom).SetColor(0, 0, 0);
  WinDone();
  cmn().GotoRoom(kHome);
  cmn().PlayAudio("mus", kAfterWinMusic, false);
}

}  // namespace game
