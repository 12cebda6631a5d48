/*
 * Lets the player turn four tumblers that scale, rotate and shift the layers of a picture until
 * they line up, then frees the lens. The tumblers' positions, 0 to 1, live in the saved record: a
 * drag writes them there, and angles and layers are computed from it. CheckWin, called when the
 * close-up opens and after a drop, and Skip both lead through Skip_anim and Win to Win_end, which
 * records the win. busy_ and the input lock cover those closing animations and Reset, and the
 * public actions refuse to start while busy_ is set.
 */
#include "game/levels/level3/rm_vitalitytower/smalltable.h"

#include <algorithm>
#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level3/rm_vitalitytower/audio/";
constexpr const char* kGrab = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kGame = "obj_smalltable_game";
constexpr const char* kDrag = "obj_smalltable_drag";
constexpr const char* kPictureWin = "spr_smalltable_picture_win";
constexpr const char* kWinAnim = "anm_smalltable_win_mmg";
constexpr const char* kLense = "spr_smalltable_lvl3lense";
constexpr double kSpin = 0.3;   // a tumbler's turn to its target or home
constexpr double kSlide = 0.5;  // the layers' move

// Whole pixels, rounded down; the tiny error of the products (12 - 60 x 0.2) is no pixel less.
double Floor(double v) { return std::floor(v + 1e-9); }
// FromLow and FromHigh walk the same range from opposite ends: for 10 to 30 and f = 0.25 they give
// 15 and 25. Values of f above 1 leave the range, which Clamp corrects later.
double FromLow(const smalltable::Range& r, double f) { return r.low + (r.high - r.low) * f; }
double FromHigh(const smalltable::Range& r, double f) { return r.high - (r.high - r.low) * f; }
double Clamp(const smalltable::Range& r, double v) { return std::clamp(v, r.low, r.high); }
rt::Key K(double t, std::vector<double> v) { return rt::Key{t, 0, std::move(v)}; }
// A pointer coordinate as a whole pixel, kept in a range an int holds whatever the platform sends.
int Pixel(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(std::floor(v), -1e6, 1e6)) : 0; }
}  // namespace

// ------------------------------------------------------------------------------ the rules

double smalltable::Angle(int num, double pos) {
  // Position 0 gives +r, 0.5 gives 0 and 1 gives -r. Tumblers 2 and 3 turn the other way: with r =
  // 40 and position 0.25 the angle is 20 for tumbler 1 and -20 for tumbler 2.
  const double r = tumbl_range[static_cast<size_t>(num - 1)];
  const double a = r - 2 * r * pos;
  return num == 2 || num == 3 ? -a : a;
}

double smalltable::PositionAt(int num, rt::Vec2 p) {
  const auto& ends = tumbl_ends[static_cast<size_t>(num - 1)];
  // Tumblers 1 and 2 follow the pointer's x, 3 and 4 its y, each measured within the close-up.
  const int v = Pixel(num <= 2 ? p.x : p.y);
  const int low = ends[0], high = ends[1];
  // Outside the track the position sticks to 0 or 1. These two returns also keep the division
  // below from ever meeting high equal to low.
  if (v <= low) return 0;
  if (v >= high) return 1;
  // Hundredths, rounded down: whole numbers, so no rounding error of the division.
  return ((v - low) * 100 / (high - low)) / 100.0;
}

smalltable::Layer smalltable::LayerAt(int layer, const Positions& s) {
  // One tumbler can drive several values and one value can depend on two tumblers, so a turn moves
  // more than one layer. Tumbler 2, for example, shifts all three, while tumbler 1 scales layers 1
  // and 3 in opposite directions. Indices into s are one less than the tumbler's number.
  const LayerRanges& r = params_range[static_cast<size_t>(layer - 1)];
  Layer l{};
  switch (layer) {
    case 1:
      l = {FromLow(r.scale, s[0]), FromLow(r.ang, s[2]), Floor(FromHigh(r.pos_x, s[1])),
           Floor(FromHigh(r.pos_y, s[1]))};
      break;
    case 2:
      l = {FromHigh(r.scale, s[2]), FromHigh(r.ang, s[2]), Floor(FromHigh(r.pos_x, s[1] + s[3])),
           Floor(FromLow(r.pos_y, s[1] + s[3]))};
      break;
    default:
      l = {FromHigh(r.scale, s[0]), FromLow(r.ang, s[3]), Floor(FromLow(r.pos_x, s[1])),
           Floor(FromLow(r.pos_y, s[1] + s[3] / 2))};
      break;
  }
  // Needed because the combined shifts can pass 1: with s[1] = 0.8 and s[3] = 0.6 the factor is
  // 1.4, and FromHigh on a range from 0 to 60 would give -24. The clamp holds the layer at 0.
  return {Clamp(r.scale, l.scale), Clamp(r.ang, l.ang), Clamp(r.pos_x, l.x), Clamp(r.pos_y, l.y)};
}

bool smalltable::Solved(const Positions& s) {
  for (int i = 0; i < kTumblers; ++i) {
    // Each tumbler may be up to 0.15 off its target, and all must fit at once. With a target of
    // 0.5, 0.6 is accepted and 0.7 is not.
    const double lo = tumbl_win[static_cast<size_t>(i)] - 0.15, hi = tumbl_win[static_cast<size_t>(i)] + 0.15;
    if (s[static_cast<size_t>(i)] < lo || s[static_cast<size_t>(i)] > hi) return false;
  }
  return true;
}

bool smalltable::StatePlayable(const rt::Value& state) {
  // The exact length matters as much as the values: Current indexes the array by tumbler without
  // another check. Values must be finite numbers from 0 to 1, the range PositionAt produces.
  if (!state.is_array() || state.size() != kTumblers) return false;
  for (const rt::Value& v : state)
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 1) return false;
  return true;
}

// ------------------------------------------------------------------------------ the record

bool smalltable::Running() const { return host_.cmn().IsEventDone("use_hairpin") && !Won(); }
bool smalltable::Won() const { return host_.cmn().IsEventDone(kElement); }

smalltable::Positions smalltable::Current() const {
  const rt::Value* r = Rec();
  // A missing or unusable record yields the starting positions, so drawing and the win check
  // always have a full set to work with.
  if (!r || !r->is_object() || !r->contains("state") || !StatePlayable((*r)["state"])) return tumbl_start;
  Positions s{};
  for (int i = 0; i < kTumblers; ++i) s[static_cast<size_t>(i)] = (*r)["state"][static_cast<size_t>(i)].get<double>();
  return s;
}

void smalltable::Write(const Positions& s) {
  rt::Value* r = Rec();
  // Without a record the move is dropped silently, and the next Current still returns the starting
  // positions.
  if (!r || !r->is_object()) return;
  (*r)["state"] = rt::Value::array({s[0], s[1], s[2], s[3]});
}

void smalltable::StartConditions() {
  rt::Value* r = Rec();
  if (!r || !r->is_object()) return;
  (*r)["skip"] = 0;
  Write(tumbl_start);
}

// ------------------------------------------------------------------------------ life

void smalltable::Init_Smalltable() {
  // Clears what a drag or animation cut short in an earlier visit may have left; a stale busy_
  // would block the puzzle for good.
  cur_tumbler = 0;
  ang_tmp = 0;
  busy_ = false;
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { WonScene(); }), "rm_vitalitytower");
}

void smalltable::Load() {
  if (!Rec()) {
    // A record that is no table holds nothing the puzzle can play from: it starts afresh.
    rt::Value& st = host_.State();
    // The record is looked up in the raw state to tell two cases apart: an entry that is absent,
    // which is only logged, and one that exists but is not usable as a table, which is replaced.
    // Each level is checked as an object before the next is read.
    const bool listed = st.is_object() && st.contains("progress") && st["progress"].is_object() &&
                        st["progress"].contains("std") && st["progress"]["std"].is_object() &&
                        st["progress"]["std"].contains(kElement);
    if (!listed) {
      R().trace().Line("[ rm_vitalitytower ] Load: no progress record '" + std::string(kElement) + "'");
      return;
    }
    R().trace().Line("[ rm_vitalitytower ] Load: the saved record of the lens puzzle is damaged; it starts again");
    // A table must stand here before StartConditions runs, since that returns without writing when
    // it finds no object.
    st["progress"]["std"][kElement] = {{"done", 0}, {"start", 0}};
    StartConditions();
    return;
  }
  if (StartsAfresh([](const rt::Value& rec) { return StatePlayable(rt::At(rec, "state")); }, "lens tumblers"))
    StartConditions();
}

void smalltable::Open() {
  if (!Running()) return;
  host_.cmn().MiniGameShow();
  DragMode(false);
  // The saved positions may already be solved: Skip_anim writes the winning positions about a
  // second before the win is recorded. If the game was left in between, opening the close-up
  // completes the win instead of showing a solved puzzle that waits.
  CheckWin();
}

void smalltable::PreClose() {
  // Comes before the Running test, so a held tumbler is let go even when the puzzle is not in
  // play.
  EndDrag();
  if (!Running()) return;
  host_.cmn().MiniGameHide(kName);
  DragMode(true);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

// The freed lens and the table's won look, live and at every level load.
void smalltable::WonScene() {
  // The handler does nothing until the win is on record, so Win_end has to record it before this
  // look can appear.
  if (!Won()) return;
  rt::Scene& scene = R().scene();
  if (scene.Exists(kGame)) R().O(kGame).SetInput(false);
  if (scene.Exists(kLense)) R().O(kLense).SetInput(true);
  if (scene.Exists(kWinAnim)) {
    // Playback stops first, or the running sequence would move on from the frame set here.
    R().clock().StopSequence(kWinAnim);
    R().O(kWinAnim).SetFrame(60);
  }
  for (const char* o : {"spr_vitalitytower_table_lense_open", "spr_vitalitytower_table_game_win"})
    if (scene.Exists(o)) R().O(o).StopAnim(rt::Prop::Alpha).SetAlpha(1);
  scene.Delete("spr_vitalitytower_table_game");
}

// ------------------------------------------------------------------------------ drawing

void smalltable::DrawScene() {
  const Positions s = Current();
  rt::Scene& scene = R().scene();
  for (int n = 1; n <= kTumblers; ++n)
    if (scene.Exists(Tumbler(n)))
      R().O(Tumbler(n)).StopAnim(rt::Prop::Angle).SetAngle(Angle(n, s[static_cast<size_t>(n - 1)]));
  if (!Won()) {
    MovePictures();
    return;
  }
  // The same end values as in Skip_anim, the win picture at 0.5 and the layers at 0, so a redraw
  // after the win matches the animated result.
  if (scene.Exists(kPictureWin)) R().O(kPictureWin).StopAnim(rt::Prop::Alpha).SetAlpha(0.5);
  for (int l = 1; l <= kLayers; ++l)
    if (scene.Exists(Picture(l))) R().O(Picture(l)).StopAnim(rt::Prop::Alpha).SetAlpha(0);
}

void smalltable::MovePictures() {
  const Positions s = Current();
  for (int l = 1; l <= kLayers; ++l) {
    if (!R().scene().Exists(Picture(l))) continue;
    const Layer v = LayerAt(l, s);
    R().O(Picture(l))
        .StopAnim(rt::Prop::Scale)
        .StopAnim(rt::Prop::Pos)
        .StopAnim(rt::Prop::Angle)
        .SetScale(v.scale, v.scale)
        .SetPos(v.x, v.y)
        .SetAngle(v.ang);
  }
}

// ------------------------------------------------------------------------------ dragging

void smalltable::StartDrag(int num) {
  // Refuses number 0, which the room passes for an object without a valid number, and any drag
  // during a closing animation or a reset.
  if (num < 1 || num > kTumblers || !Running() || busy_) return;
  Sound(kGrab);
  // Despite its name ang_tmp holds the pointer's x at the last slider sound, not an angle; OnDrag
  // measures from it.
  ang_tmp = Pixel(R().input().PointerInScene().x);
  cur_tumbler = num;
  R().input().StartDrag(kDrag);
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
}

double smalltable::ReturnNewPos(int num) {
  const rt::Vec2 at = R().scene().Exists(kZoom) ? R().scene().WorldPos(kZoom) : rt::Vec2{0, 0};
  const rt::Vec2 ptr = R().input().PointerInScene();
  // The pointer is made relative to the close-up's corner, because the tumblers' tracks are given
  // in its coordinates.
  const double pos = PositionAt(num, {std::floor(ptr.x - at.x), std::floor(ptr.y - at.y)});
  Positions s = Current();
  s[static_cast<size_t>(num - 1)] = pos;
  // Written before the layers are redrawn, since MovePictures reads the record and not s. The
  // position is thus kept at each movement, not only at the drop.
  Write(s);
  MovePictures();
  return Angle(num, pos);
}

void smalltable::OnDrag() {
  if (cur_tumbler == 0 || busy_ || !Running()) return;
  const double angle = ReturnNewPos(cur_tumbler);
  const int x = Pixel(R().input().PointerInScene().x);
  // A sound comes after at least 10 pixels of horizontal travel since the last one. From a mark of
  // 200, x = 209 is silent; 210 plays and becomes the new mark.
  if (std::abs(x - ang_tmp) >= 10) {
    Sound(std::string(kAudio) + "aud_moveslider_" + std::to_string(1 + R().random().Int(0, 3)));
    ang_tmp = x;
  }
  if (R().scene().Exists(Tumbler(cur_tumbler))) R().O(Tumbler(cur_tumbler)).SetAngle(angle);
}

void smalltable::DropTumbler() {
  // The number is taken and the drag state cleared before the guards, so a refused drop does not
  // leave a tumbler held.
  const int num = cur_tumbler;
  cur_tumbler = 0;
  ang_tmp = 0;
  if (num == 0 || busy_ || !Running()) return;
  const double angle = ReturnNewPos(num);
  if (R().scene().Exists(Tumbler(num))) R().O(Tumbler(num)).SetAngle(angle);
  // The win is tested only on release, so sweeping a tumbler through its target does not end the
  // puzzle.
  CheckWin();
}

// A drag that the game ends (a close, a reset, a skip) lets go without a turn.
void smalltable::EndDrag() {
  // Stops the drag only if it is this puzzle's own, leaving an inventory item in the player's hand
  // alone.
  if (R().input().Dragged() == kDrag) R().input().StopDrag();
  cur_tumbler = 0;
  ang_tmp = 0;
}

// ------------------------------------------------------------------------------ win, reset, skip

void smalltable::CheckWin() {
  if (busy_ || !Running() || !Solved(Current())) return;
  // Set before anything else, so neither a second check nor a drag, reset or skip can start during
  // the closing animation. It stays set, with the lock, until Win_end.
  busy_ = true;
  EndDrag();
  Cmn& c = host_.cmn();
  c.Lock(1);
  auto* impl = host_.Mod<common_impl>("common_impl");
  if (impl) impl->PauseAchiev(0);
  c.MiniGameHide(kName);
  DragMode(true);
  Skip_anim(Current());
  // One second is the length of the longest animation in Skip_anim, the cross-fade, so the win
  // follows once the picture stands.
  Timer(1, [this] { Win(); });
}

void smalltable::Skip_anim(const Positions& from) {
  for (int n = 1; n <= kTumblers; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    // A solved tumbler may still be off by up to 0.15; this turns it the rest of the way to its
    // exact target.
    Animate(Tumbler(n), rt::Prop::Angle, {K(0, {Angle(n, from[i])}), K(kSpin, {Angle(n, tumbl_win[i])})});
  }
  // The start angles above come from the from argument, so overwriting the record here does not
  // disturb them.
  Write(tumbl_win);
  for (int l = 1; l <= kLayers; ++l) {
    const std::string pic = Picture(l);
    if (!R().scene().Exists(pic)) continue;
    // The layers start from where they stand on screen and slide to position 0, scale 1 and angle
    // 0, the aligned picture.
    const rt::Vec2 at = R().O(pic).Pos();
    const double scale = R().O(pic).Scale().x, ang = R().O(pic).Angle();
    Animate(pic, rt::Prop::Pos, {K(0, {at.x, at.y}), K(kSlide, {0, 0})});
    Animate(pic, rt::Prop::Scale, {K(0, {scale, scale}), K(kSlide, {1, 1})});
    Animate(pic, rt::Prop::Angle, {K(0, {ang}), K(kSlide, {0})});
    // The layers hold their 0.5 opacity while they slide and fade out in the second half, as the
    // whole picture fades in below. Both change over at 0.5 s, when the slide ends.
    Animate(pic, rt::Prop::Alpha, {K(0, {0.5}), K(0.5, {0.5}), K(1, {0})});
  }
  Animate(kPictureWin, rt::Prop::Alpha, {K(0, {0}), K(0.5, {0}), K(1, {0.5})});
}

void smalltable::Win() {
  Sound(std::string(kAudio) + "aud_win_smalltable");
  if (!R().scene().Exists(kWinAnim)) {
    R().trace().Line("[ rm_vitalitytower ] no win animation '" + std::string(kWinAnim) + "'");
    // Without the animation no end callback would come, and the input would stay locked; the win
    // is finished directly instead.
    Win_end();
    return;
  }
  R().clock().PlaySequence(kWinAnim, "", false, host_.Safe([this] { Win_end(); }));
}

void smalltable::Win_end() {
  // Lets the win be recorded once only: a second call finds busy_ already cleared.
  if (!busy_) return;
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  RecordWin();
  busy_ = false;
  host_.cmn().Lock(0);
}

void smalltable::Reset() {
  if (busy_ || !Running()) return;
  EndDrag();
  // Taken before StartConditions overwrites the record, as both the tumblers and the layers need
  // their old positions to move from.
  const Positions s = Current();
  bool moved = false;
  for (int n = 1; n <= kTumblers; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    // A tumbler already at its start gets no animation, and if that holds for all of them the
    // reset ends below without a lock or a sound.
    if (s[i] == tumbl_start[i]) continue;
    moved = true;
    Animate(Tumbler(n), rt::Prop::Angle, {K(0, {Angle(n, s[i])}), K(kSpin, {0})});
  }
  if (!moved) return;
  busy_ = true;
  host_.cmn().Lock(1);
  Sound(std::string(kAudio) + "aud_moveslider_1");
  // The record returns to the start at once and the animations only catch up, so a save made
  // during the slide already holds the reset puzzle.
  StartConditions();
  for (int l = 1; l <= kLayers; ++l) {
    const std::string pic = Picture(l);
    if (!R().scene().Exists(pic)) continue;
    const Layer from = LayerAt(l, s), to = LayerAt(l, tumbl_start);
    Animate(pic, rt::Prop::Pos, {K(0, {from.x, from.y}), K(kSlide, {to.x, to.y})});
    Animate(pic, rt::Prop::Scale, {K(0, {from.scale, from.scale}), K(kSlide, {to.scale, to.scale})});
    Animate(pic, rt::Prop::Angle, {K(0, {from.ang}), K(kSlide, {to.ang})});
  }
  // The layers' 0.5 s outlasts the tumblers' 0.3 s, so the input returns when both are at rest.
  Timer(kSlide, [this] {
    busy_ = false;
    host_.cmn().Lock(0);
  });
}

void smalltable::Skip() {
  if (busy_ || !Running()) return;
  busy_ = true;
  EndDrag();
  // Kept before Skip_anim writes the winning positions, so the tumblers turn from where the player
  // left them.
  const Positions from = Current();
  Cmn& c = host_.cmn();
  c.Lock(1);
  c.MiniGameHide(kName);
  DragMode(true);
  Sound(std::string(kAudio) + "aud_moveslider_2");
  // Marks the win as skipped in the record; StartConditions sets the mark back to 0 when the
  // puzzle starts again.
  if (rt::Value* r = Rec(); r && r->is_object()) (*r)["skip"] = 1;
  Skip_anim(from);
  Timer(1, [this] { Win(); });
}

// ------------------------------------------------------------------------------ services

void smalltable::DragMode(bool on) { R().device().drag_mode = on ? "drag" : "none"; }

void smalltable::Sound(const std::string& name) { host_.cmn().PlayAudio("snd", name); }

}  // namespace game
