/*
 * Plays a nine-picture mosaic straight from the saved record: the handlers read place, step and
 * position there, change them, and bring the objects on screen into line. A press, drag and drop
 * run through PicMDown, StartDrag, OnDragPic and DropPic, and a drop may swap two pictures, turn
 * one, or fix one with LockIn. LockIn, Skip and ZoomMg all lead to CheckWin, which either gives
 * input back or starts the sequence that ends in Win. The setters index the record without testing
 * its shape, so Board() or BoardSound() has to pass before a write.
 */
#include "game/levels/level1/rm_inhouse/coffeetable.h"

#include <algorithm>
#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/drag_cut.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/rm_inhouse/audio/";
constexpr const char* kGame = "obj_coffeetable_game";
constexpr const char* kParts = "obj_coffeetable_mosaic_parts";
constexpr const char* kRightPlace = "obj_coffeetable_rihgt_place";
constexpr const char* kFly = "obj_coffeetable_game_fly";
constexpr const char* kBack = "spr_coffeetable_back";
constexpr const char* kGate = "gzz_coffeetable_mmg";
constexpr const char* kBoxGame = "spr_coffeetable_box_game";
constexpr const char* kBoxAnim = "anm_coffeetable_box_open";
constexpr const char* kDownTimer = "timer_coffeetable_game_down";
constexpr int kBoxOpenFrame = 72;

rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
rt::Key K(double t, rt::Vec2 v) { return rt::Key{t, 0, {v.x, v.y}}; }
// Exact comparison is enough for Reset: StartConditions copies kStartPos into the record, so a
// picture that was not moved still holds the very same numbers.
bool Same(rt::Vec2 a, rt::Vec2 b) { return a.x == b.x && a.y == b.y; }
// Yields null for a non-array or an index past the end, so nested reads of a damaged record need
// no test at each level.
const rt::Value& Item(const rt::Value& v, size_t i) { return v.is_array() && i < v.size() ? v[i] : rt::Null(); }
}  // namespace

// Entry k-1 belongs to picture k. Picture 5 starts at step 0, already upright, so it locks as soon
// as it is dropped on its place without a single turn.
const std::array<int, coffeetable::kPictures> coffeetable::kStartSteps = {1, 5, 6, 7, 0, 2, 7, 4, 3};
const std::array<rt::Vec2, coffeetable::kPictures> coffeetable::kStartPos = {{
    {31, -208},
    {-203, 195},
    {156, 200},
    {-116, 195},
    {163, -206},
    {-164, -204},
    {-36, 208},
    {52, 197},
    {-50, -196},
}};
// Some hit circles overlap: places 4 (136, 30) and 8 (166, 28) lie about 30 apart with a radius of
// 30 each. The point (150, 29) hits both, so DropPic has to settle which one counts.
const std::array<rt::Vec2, coffeetable::kPictures> coffeetable::kPlacePos = {{
    {-127, 21},
    {-81, -24},
    {-12, 31},
    {136, 30},
    {78, -11},
    {8, -46},
    {30, -93},
    {166, 28},
    {-23, -92},
}};

// A handle without a number from 1 to 9 gives 0, which Valid refuses, so the public entries then
// do nothing.
int coffeetable::Number(const rt::Pointer& p) const {
  return rt::ReadInt(R().O(p.object).Data("n"), 1, kPictures).value_or(0);
}

// ------------------------------------------------------------------------------ record

rt::Value* coffeetable::Board() const {
  rt::Value* r = Rec();
  return r && BoardSound(*r) ? r : nullptr;
}

bool coffeetable::Started() const { return host_.cmn().IsEventDone("use_mosaic"); }
bool coffeetable::Won() const { return host_.cmn().IsEventDone(kElement); }

int coffeetable::Place(int i) const {
  const rt::Value* r = Rec();
  return r && Valid(i) ? static_cast<int>(rt::Num(Item(Item(rt::At(*r, "state"), 0), i - 1))) : 0;
}
int coffeetable::Step(int n) const {
  const rt::Value* r = Rec();
  return r && Valid(n) ? static_cast<int>(rt::Num(Item(Item(rt::At(*r, "state"), 1), n - 1))) : 0;
}
rt::Vec2 coffeetable::PosOf(int n) const {
  const rt::Value* r = Rec();
  if (!r || !Valid(n)) return {};
  const rt::Value& p = Item(rt::At(*r, "state_pos"), n - 1);
  return {rt::Num(Item(p, 0)), rt::Num(Item(p, 1))};
}
// Places and pictures count from 1, the stored lists from 0. Nothing here checks i, and n = 0
// empties the place.
void coffeetable::SetPlace(int i, int n) {
  if (rt::Value* r = Rec()) (*r)["state"][0][i - 1] = n;
}
void coffeetable::SetStep(int n, int s) {
  if (rt::Value* r = Rec()) (*r)["state"][1][n - 1] = s;
}
void coffeetable::SetPosOf(int n, rt::Vec2 p) {
  if (rt::Value* r = Rec()) (*r)["state_pos"][n - 1] = rt::Value::array({p.x, p.y});
}

bool coffeetable::Locked(int n) const { return Valid(n) && Place(n) == n && Step(n) == 0; }

bool coffeetable::Solved() const {
  for (int i = 1; i <= kPictures; ++i)
    if (!Locked(i)) return false;
  return true;
}

// Compares squares, and the rim counts as a hit. For place 1 at (-127, 21) the point (-109, 45)
// gives 18*18 + 24*24 = 900, just equal to 30*30.
bool coffeetable::CheckHit(rt::Vec2 p, int i) {
  if (!Valid(i)) return false;
  const double dx = p.x - kPlacePos[i - 1].x, dy = p.y - kPlacePos[i - 1].y;
  return dx * dx + dy * dy <= kHitRadius * kHitRadius;
}

// Two lists of nine (by place: a picture or 0, none twice; by picture: a step 0..7), nine points
// on the board, and a skip mark 0 or 1.
bool coffeetable::BoardSound(const rt::Value& rec) {
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_array() || state.size() != 2) return false;
  const rt::Value& places = state[0];
  const rt::Value& steps = state[1];
  if (!places.is_array() || places.size() != kPictures || !steps.is_array() || steps.size() != kPictures) return false;
  std::array<bool, kPictures + 1> seen{};
  for (const rt::Value& v : places) {
    auto n = rt::ReadInt(v, 0, kPictures);
    if (!n) return false;
    // Empty places may repeat, a picture may not: DropPic looks for one former place and would
    // leave a second copy behind.
    if (*n != 0 && seen[*n]) return false;
    seen[*n] = true;
  }
  for (const rt::Value& v : steps)
    if (!rt::ReadInt(v, 0, kSteps - 1)) return false;
  const rt::Value& pos = rt::At(rec, "state_pos");
  if (!pos.is_array() || pos.size() != kPictures) return false;
  for (const rt::Value& p : pos) {
    if (!p.is_array() || p.size() != 2) return false;
    for (const rt::Value& c : p)
      if (!c.is_number() || !std::isfinite(c.get<double>()) || std::abs(c.get<double>()) > kLimit) return false;
  }
  return rt::ReadInt(rt::At(rec, "skip"), 0, 1).has_value();
}

// Every picture starts loose, so all nine places are 0. Only these three keys are overwritten;
// whatever else the record holds stays.
void coffeetable::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value places = rt::Value::array(), steps = rt::Value::array(), pos = rt::Value::array();
  for (int n = 1; n <= kPictures; ++n) {
    places.push_back(0);
    steps.push_back(kStartSteps[n - 1]);
    pos.push_back(rt::Value::array({kStartPos[n - 1].x, kStartPos[n - 1].y}));
  }
  (*r)["skip"] = 0;
  (*r)["state"] = rt::Value::array({places, steps});
  (*r)["state_pos"] = pos;
}

// ------------------------------------------------------------------------------ life

void coffeetable::Init_Coffeetable() {
  wait_down_drag = false;
  winning_ = false;
  host_.game().hint[kElement] = hint_record{"click", room_, kZoom, "gzz_inhouse_coffeetable", "", "", kGate};
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { WonBox(); }), room_);
}

void coffeetable::Load() {
  if (StartsAfresh(&BoardSound, "mosaic board")) StartConditions();
}

// Puts up the finished look without playing anything: the opening animation is stopped and set to
// its open frame, and the game layer goes together with its gate. The Won() test keeps an unsolved
// box from losing them.
void coffeetable::WonBox() {
  if (!Won()) return;
  rt::Scene& scene = R().scene();
  if (scene.Exists("obj_coffeetable_box_open")) R().O("obj_coffeetable_box_open").SetInput(true);
  if (scene.Exists(kBoxAnim)) {
    R().clock().StopSequence(kBoxAnim);
    R().O(kBoxAnim).SetAlpha(1).SetFrame(kBoxOpenFrame);
  }
  if (scene.Exists("spr_inhouse_table_box_open")) R().O("spr_inhouse_table_box_open").SetAlpha(1);
  for (const char* gone : {kGame, kBoxGame, kGate, "spr_inhouse_table_box_closed"}) scene.Delete(gone);
}

void coffeetable::PreOpen() {
  if (!Won()) DrawScene();
}

void coffeetable::PreClose() {
  if (!Started() || Won()) return;
  host_.cmn().MiniGameHide(kName);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

// Taking input off the layer matters beyond hiding it: ZoomMg reads that flag as "already up" and
// would ignore the gate on the next visit.
void coffeetable::Close() {
  if (Won() || !R().scene().Exists(kGame)) return;
  R().O(kBack).SetPos(0, 0).SetScale(1, 1);
  R().O(kGame).SetAlpha(0).SetInput(false);
}

// ------------------------------------------------------------------------------ board

void coffeetable::DrawScene() {
  const bool started = Started();
  for (int n = 1; n <= kPictures; ++n) {
    rt::Obj pic = R().O(Pic(n)), handle = R().O(Handle(n));
    if (!pic.Exists()) continue;
    pic.StopAnims();
    if (!started) {
      // The mosaic whole, as it arrives.
      pic.SetPos(kPlacePos[n - 1].x, kPlacePos[n - 1].y).SetAngle(0).Attach(kParts);
      handle.SetPos(kPlacePos[n - 1].x, kPlacePos[n - 1].y).SetAngle(0).SetInput(false);
      continue;
    }
    // A picture in its own place is drawn from the table, not from state_pos, because Skip fills
    // the places and leaves the stored positions as they were.
    const rt::Vec2 at = Place(n) == n ? kPlacePos[n - 1] : PosOf(n);
    const double angle = AngleOf(Step(n));
    pic.SetPos(at.x, at.y).SetAngle(angle);
    handle.SetPos(at.x, at.y).SetAngle(angle);
    const bool locked = Locked(n);
    handle.SetInput(!locked);
    pic.Attach(locked ? kRightPlace : kParts);
  }
}

// Shows the whole mosaic for 0.8 seconds, then scatters the pictures for 0.5 while input is
// locked. It counts on use_mosaic being done already; otherwise the closing DrawScene would put
// the mosaic back together and switch the handles off.
void coffeetable::OpenMg() {
  rt::Value* r = Rec();
  if (!r) return;
  if (!BoardSound(*r)) StartConditions();
  Cmn& c = host_.cmn();
  c.Lock(1);
  R().O(kGame).SetAlpha(0);
  Animate(kGame, rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.8, 1)}, [this] {
    for (int n = 1; n <= kPictures; ++n) {
      rt::Obj pic = R().O(Pic(n));
      if (!pic.Exists()) continue;
      pic.Animate(rt::Prop::Pos, {K(0, kPlacePos[n - 1]), K(0.5, kStartPos[n - 1])});
      pic.Animate(rt::Prop::Angle, {K(0, 0.0), K(0.5, AngleOf(kStartSteps[n - 1]))});
    }
    Sound("aud_skip_puzzle");
    Timer(0.5, [this] {
      Cmn& hub = host_.cmn();
      hub.CallEventHandler("use_mosaic_end");
      hub.MiniGameShow();
      hub.Lock(0);
      // The flight moved only the pictures. This brings the handles to them, sets their input and
      // takes the final state from the record.
      DrawScene();
      R().O(kBack).SetPos(0, 0).SetScale(1, 1);
      R().O(kGame).SetInput(true);
    });
  });
}

void coffeetable::ZoomMg() {
  // The game layer already up (or a win under way): a second click brings nothing more.
  if (!Started() || Won() || winning_ || !R().scene().Exists(kGame) || R().O(kGame).Input()) return;
  host_.cmn().Lock(1);
  // Both keys hold the same scale, so this is a plain wait of 0.3 seconds before the layer fades
  // in.
  Animate(kBack, rt::Prop::Scale, {K(0, rt::Vec2{1, 1}), K(0.3, rt::Vec2{1, 1})}, [this] {
    Animate(kGame, rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, [this] { ZoomMg_end(); });
  });
}

// With the layer up the check can run at once; otherwise ZoomMg brings it up first and reaches the
// same check through ZoomMg_end.
void coffeetable::FinishWin() {
  if (winning_ || !R().scene().Exists(kGame)) return;
  if (R().O(kGame).Input()) return CheckWin();
  ZoomMg();
}

void coffeetable::ZoomMg_end() {
  host_.cmn().MiniGameShow();
  // On an unfinished board this call also releases the lock taken in ZoomMg. On a board that was
  // saved solved but not yet won, it starts the win.
  CheckWin();
  if (R().scene().Exists(kGame)) {
    R().O(kBack).SetPos(0, 0).SetScale(1, 1);
    R().O(kGame).SetInput(true);
  }
}

// Opens a window of 0.5 seconds. A drop inside it is treated as a tap and turns the picture; after
// endTimerWait the same drop only moves it.
void coffeetable::PicMDown(int n) {
  if (!Valid(n) || Locked(n)) return;
  Sound("aud_clk_mosaicpart");
  wait_down_drag = true;
  Timer(kDownTimer, 0.5, [this] { endTimerWait(); });
}

void coffeetable::endTimerWait() { wait_down_drag = false; }

void coffeetable::StartDrag(int n) {
  if (!Valid(n) || Locked(n)) return;
  R().O(Pic(n)).Attach(kFly);
}

rt::Vec2 coffeetable::Frame(rt::Vec2 pointer) const {
  const rt::Vec2 origin = R().O(kZoom).WorldPos();
  return {pointer.x - origin.x, pointer.y - origin.y};
}

namespace {
// Rounds down, then clamps: 312.7 becomes 250 and -36.4 becomes -37. A loose picture stored beyond
// the limit would make BoardSound reject the whole board.
rt::Vec2 OnBoard(rt::Vec2 p) {
  auto fit = [](double v) { return std::clamp(std::floor(v), -coffeetable::kLimit, coffeetable::kLimit); };
  return {fit(p.x), fit(p.y)};
}
}  // namespace

// Moves the picture alone. The record keeps the old position until the drop, where DropPic needs
// it as the spot to return to or to hand to a displaced picture.
void coffeetable::OnDragPic(int n, rt::Vec2 pointer) {
  if (!Valid(n) || Locked(n)) return;
  const rt::Vec2 at = OnBoard(Frame(pointer));
  R().O(Pic(n)).SetPos(at.x, at.y);
}

// Shifts only the point tested against the places, not where a loose picture lands. On android a
// release at (-127, 121) is tested as (-127, 21), the centre of place 1. Without common_impl an
// ios device gets 75.
double coffeetable::TouchOffset() const {
  const std::string& platform = R().device().platform;
  if (platform == "android") return 100;
  if (platform != "ios") return 0;
  auto* impl = host_.Mod<common_impl>("common_impl");
  return impl && impl->Port().isTablet() ? 50 : 75;
}

// Picture, handle and record must move together: the handle takes the next press, and the record
// is what DrawScene restores.
void coffeetable::Lay(int n, rt::Vec2 at) {
  R().O(Pic(n)).SetPos(at.x, at.y);
  R().O(Handle(n)).SetPos(at.x, at.y);
  SetPosOf(n, at);
}

// Picture n takes `place`; the picture q that lay there goes where n lay before (into n's former
// place, or loose), gliding under locked input.
void coffeetable::Exchange(int n, int place, int former_place, rt::Vec2 former, int q, bool unlock_at_end) {
  SetPlace(place, n);
  if (former_place) SetPlace(former_place, q);
  Lay(n, kPlacePos[place - 1]);
  // Read before SetPosOf overwrites it, since the glide starts from here. The handle and the
  // record jump to the end at once; only the picture travels.
  const rt::Vec2 from = PosOf(q);
  R().O(Handle(q)).SetPos(former.x, former.y);
  SetPosOf(q, former);
  host_.cmn().Lock(1);
  // When LockIn follows, the lock must outlast this 0.3 second glide, so releasing it is left to
  // the CheckWin after the glow.
  rt::Callback end = unlock_at_end ? rt::Callback([this] { host_.cmn().Lock(0); }) : rt::Callback{};
  Animate(Pic(q), rt::Prop::Pos, {K(0, from), K(0.3, former)}, end);
}

void coffeetable::DropPic(int n, rt::Vec2 pointer) {
  if (!Valid(n) || Locked(n) || !Board()) return;
  Sound("aud_dropmosaicpart");
  R().O(Pic(n)).Attach(kParts);
  const rt::Vec2 at = Frame(pointer);
  const rt::Vec2 hit{at.x, at.y - TouchOffset()};

  int former_place = 0;
  for (int i = 1; i <= kPictures && !former_place; ++i)
    if (Place(i) == n) former_place = i;
  // The old place is emptied before any test, so a picture dropped back onto it finds it free
  // instead of meeting itself.
  if (former_place) SetPlace(former_place, 0);
  const rt::Vec2 former = PosOf(n);

  // Its own place is tried before the others, which settles overlaps in the player's favour:
  // picture 8 dropped at (150, 29) goes to place 8, while picture 3 there gets place 4, the first
  // hit in the scan.
  if (CheckHit(hit, n)) {
    // A picture found here is not locked, because a locked one sits in the place of its own
    // number. It can therefore be swapped out without a test.
    const int q = Place(n);
    if (q != 0) {
      Exchange(n, n, former_place, former, q, Step(n) != 0);
    } else {
      SetPlace(n, n);
      Lay(n, kPlacePos[n - 1]);
    }
    if (Step(n) == 0) LockIn(n);
  } else {
    int place = 0;
    for (int i = 1; i <= kPictures && !place; ++i)
      if (CheckHit(hit, i)) place = i;
    const int q = place ? Place(place) : 0;
    if (!place) {
      // Laid down first because InReach measures the handle where it now lies.
      Lay(n, OnBoard(at));
      // Loose under one of the interface's buttons the player could not take it again: it goes
      // back where it lay, as from a place its own locked picture holds.
      if (!InReach(n)) {
        Lay(n, former);
        if (former_place) SetPlace(former_place, n);
      }
    } else if (q == 0) {
      SetPlace(place, n);
      Lay(n, kPlacePos[place - 1]);
    } else if (!Locked(q)) {
      Exchange(n, place, former_place, former, q, true);
    } else {
      // Its own locked picture holds the place: n goes back where it lay.
      Lay(n, former);
      if (former_place) SetPlace(former_place, n);
    }
  }

  // A quick drop is the picture's tap; a drag cut short is no tap, however soon it ends.
  if (wait_down_drag) {
    wait_down_drag = false;
    R().O(kDownTimer).TimerStop();
    if (!DragCut(R())) RotatePic(n);
  }
}

bool coffeetable::InReach(int n) const {
  const rt::Scene& scene = R().scene();
  const rt::Rect r = scene.WorldRect(Handle(n));
  const std::string above = scene.HitAbove({r.x + r.w / 2, r.y + r.h / 2}, Handle(n));
  return above.empty() || scene.IsDescendant(above, kZoom);
}

// The turn goes on in one direction: from step 7 the picture runs from -5.495 to -6.28, almost a
// full circle, while the record gets 8 % 8 = 0. Animating to angle 0 would spin it all the way
// back. The step is stored before the animation, so a save in between already has it.
void coffeetable::RotatePic(int n) {
  if (!Valid(n) || Locked(n) || !Board()) return;
  host_.cmn().Lock(1);
  const int old_step = Step(n);
  const int next = old_step + 1;
  SetStep(n, next % kSteps);
  R().O(Handle(n)).SetAngle(AngleOf(next));
  Animate(Pic(n), rt::Prop::Angle, {K(0, AngleOf(old_step)), K(0.3, AngleOf(next))}, [this, n] {
    if (Locked(n)) LockIn(n);
    else host_.cmn().Lock(0);
  });
}

// A picture upright in its own place stays there: it glows and the board is tested.
void coffeetable::LockIn(int n) {
  // Clearing the flag stops DropPic from treating the same quick drop as a tap once the picture is
  // fixed.
  wait_down_drag = false;
  R().O(Handle(n)).SetInput(false);
  R().O(Pic(n)).Attach(kRightPlace);
  host_.cmn().Lock(1);
  Animate(Glow(n), rt::Prop::Alpha, {K(0, 0), K(0.3, 1), K(0.6, 1), K(0.9, 0)}, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ win, reset, skip

void coffeetable::CheckWin() {
  Cmn& c = host_.cmn();
  if (!Solved()) {
    c.Lock(0);
    return;
  }
  // Returns without unlocking on purpose: the running win holds the lock and releases it in Win.
  if (winning_ || Won()) return;
  winning_ = true;
  c.Lock(1);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  Sound("aud_winmosaic");
  for (int n = 1; n <= kPictures; ++n) R().O(Handle(n)).SetInput(false);
  R().O(kBoxAnim).SetAlpha(1);
  R().O(kBoxGame).SetAlpha(0);
  Animate(kGame, rt::Prop::Alpha, {K(0, 1), K(0.5, 1), K(1, 0)}, [this] {
    R().O(kGate).SetActive(false).SetVisible(false);
    rt::Callback win = host_.Safe([this] { Win(); });
    // Without the animation object nothing would call back, so the win is recorded directly and
    // the lock is still released.
    if (!R().scene().Exists(kBoxAnim)) return win();
    R().clock().PlaySequence(kBoxAnim, "", false, win);
  });
}

// Ends what CheckWin began: the achievement pause and the input lock. winning_ falls only after
// RecordWin, so a CheckWin reached from there cannot start a second win.
void coffeetable::Win() {
  Cmn& c = host_.cmn();
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  c.MiniGameHide(kName);
  RecordWin();
  winning_ = false;
  c.Lock(0);
}

void coffeetable::Reset() {
  if (!Started() || Won() || winning_ || !Board()) return;
  // With every picture at its start position and step there is nothing to undo, and the call ends
  // without a sound or a lock.
  bool moved = false;
  for (int n = 1; n <= kPictures; ++n) {
    rt::Obj pic = R().O(Pic(n));
    const rt::Vec2 from = PosOf(n);
    if (!Same(from, kStartPos[n - 1])) {
      pic.Animate(rt::Prop::Pos, {K(0, from), K(0.5, kStartPos[n - 1])});
      moved = true;
    }
    if (Step(n) != kStartSteps[n - 1]) {
      pic.Animate(rt::Prop::Angle, {K(0, AngleOf(Step(n))), K(0.5, AngleOf(kStartSteps[n - 1]))});
      moved = true;
    }
  }
  if (!moved) return;
  host_.cmn().Lock(1);
  Sound("aud_clk_mosaicpart");
  wait_down_drag = false;
  R().O(kDownTimer).TimerStop();
  for (int n = 1; n <= kPictures; ++n) R().O(Handle(n)).SetInput(false);
  // Must follow the loop above, whose animations take their starting points from the old record.
  StartConditions();
  Timer(0.5, [this] {
    host_.cmn().Lock(0);
    DrawScene();
  });
}

void coffeetable::Skip() {
  rt::Value* r = Board();
  if (!Started() || Won() || winning_ || !r) return;
  host_.cmn().Lock(1);
  Sound("aud_skip_puzzle");
  wait_down_drag = false;
  R().O(kDownTimer).TimerStop();
  for (int n = 1; n <= kPictures; ++n) {
    rt::Obj pic = R().O(Pic(n));
    R().O(Handle(n)).SetInput(false);
    if (Place(n) != n) pic.Animate(rt::Prop::Pos, {K(0, PosOf(n)), K(0.5, kPlacePos[n - 1])});
    if (Step(n) != 0) pic.Animate(rt::Prop::Angle, {K(0, AngleOf(Step(n))), K(0.5, 0.0)});
  }
  rt::Value places = rt::Value::array(), steps = rt::Value::array();
  for (int n = 1; n <= kPictures; ++n) {
    places.push_back(n);
    steps.push_back(0);
  }
  (*r)["skip"] = 1;
  (*r)["state"] = rt::Value::array({places, steps});
  // The board is stored as solved already; the wait lets the pictures arrive before the ordinary
  // win runs.
  Timer(0.5, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ helpers

void coffeetable::Sound(const std::string& name) { host_.cmn().PlayAudio("snd", kAudio + name); }

}  // namespace game
