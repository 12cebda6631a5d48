/*
 * Runs a two-stage puppet theatre puzzle: seven templates are stacked in an accepted order, then
 * the joints of three puppets are turned until each puppet fits. Progress lives in the element
 * record, with the stage, slot entries and count in "state", the joint positions in "state2" and a
 * skip under way in "skip". Load checks that record, PreOpen draws from it, and Open resumes the
 * test, skip or win it implies. Presses write the record first and animate afterwards, holding
 * Lock(1) until a callback or the shared timer releases it. CheckWin1 leads to ChangeStage, and
 * DollFinished leads through CheckWin to Win and WinEnd.
 */
#include "game/levels/level1/mg_dollshop/mg_dollshop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/mg_dollshop/audio/";
constexpr const char* kTimer = "tmr_dollshop_timer";
constexpr const char* kUpdateTimer = "tmr_dollshop_update";
constexpr const char* kRope = "obj_dollshop_rope";
constexpr const char* kSlider = "obj_dollshop_slider";
constexpr const char* kDrager = "obj_dollshop_slider_drager";
// The handle's place on the knob, in the knob's frame: the platform moves it with the pointer,
// sideways too, and it must stay on the knob's track for the knob to go on moving the rope.
constexpr rt::Vec2 kDragerAt{0, 20};
constexpr const char* kSlid = "obj_dollshop_slid";
constexpr const char* kMinipic = "anm_dollshop_minipic";
constexpr const char* kHintBbt = "obj_dollshop_hint_bbt";
constexpr const char* kWinAnim = "anm_dollshop_win";
constexpr const char* kLastScene = "func_last_scenn";
constexpr const char* kWinOver = "spr_dollshop_winover";
constexpr const char* kSquare = "rm_square";
constexpr const char* kSquareGate = "gmg_square_dollshop";
constexpr const char* kExitSender = "dollshop_square";
constexpr const char* kEnv = "assets/levels/common/audio/aud_square_env";
constexpr const char* kMusic = "assets/levels/common/audio/aud_mg_mus";
constexpr const char* kTutorial = "tutor_13";
constexpr const char* kOpened = "opn_dollshop";
// The turn between two neighbouring joint positions: pi/7, about 0.449 radians or 25.7 degrees.
constexpr double kStep = std::numbers::pi / 7;
// How far above its resting place a puppet hangs before it comes down; the rope, the small picture
// and the slider panel also leave to this height.
constexpr double kHang = 600;
constexpr int kWonFrame = 800;

// `put_in` and `take_out` name the sequences that play in a slot as a template arrives and leaves.
// `time` is how long, in seconds, RefreshStage1 and Skip wait for the removal.
struct Template {
  const char* put_in;
  const char* take_out;
  double time;
};
// Template numbers are 1-based here as in the record, so template n is kPics[n - 1].
constexpr Template kPics[mg_dollshop::kTemplates] = {
    {"func_use_waves", "func_wrong_waves", 1.62},    {"func_use_clouds", "func_wrong_clouds", 0.47},
    {"func_use_castle", "func_wrong_castle", 1.5},   {"func_use_trees", "func_wrong_trees", 1.38},
    {"func_use_sun", "func_wrong_sun", 0.98},        {"func_use_town", "func_wrong_town", 1.67},
    {"func_use_ship", "func_wrong_ship", 0.9},       {"func_use_moon", "func_wrong_moon", 0.4},
    {"func_use_grounds", "func_wrong_grounds", 1.35}};
// The stack shown in slots 1 to 7 once stage 1 is over. It is one of the orders kAllowed accepts
// (8 in slot 1, 2 in slot 2, 9 in slot 3 and so on) and is drawn whichever accepted order the
// player used. Templates 5 and 7 stand in no accepted list.
constexpr int kWonBackdrop[mg_dollshop::kSlots] = {8, 2, 9, 4, 3, 6, 1};
// The templates each slot accepts.
const std::vector<int> kAllowed[mg_dollshop::kSlots] = {{8, 9},    {8, 9, 2}, {9, 4, 2}, {4, 3, 2},
                                                        {3, 6, 2}, {6, 1, 2}, {1}};
// Each puppet's resting origin. PlaceThread subtracts it from world positions, so moving a puppet
// in the scene means changing it here too.
constexpr double kManCor[mg_dollshop::kPuppets][2] = {{227, 334}, {470, 387}, {766, 329}};
// The offset, in the puppet's own frame, that its body moves by when it goes into the shadow; a
// fitted puppet is drawn there again on load.
constexpr double kShadowCor[mg_dollshop::kPuppets][2] = {{71, -13}, {52, -13}, {35, -25}};
// The joints that carry a thread. MouseUp picks its followers from the same numbers, so the two
// must change together.
constexpr int kThreads[] = {1, 4, 7, 10, 12};

std::string Man(int i) { return "obj_dollshop_man" + std::to_string(i); }
std::string Body(int i) { return "obj_dollshop_body_" + std::to_string(i); }
std::string Joint(int i, int j) { return "spr_dollshop_body_" + std::to_string(i) + "_" + std::to_string(j); }
std::string Thread(int i, int j) { return "spr_dollshop_thread_" + std::to_string(i) + "_" + std::to_string(j); }
std::string Slot(int s) { return "anm_dollshop_bpic" + std::to_string(s); }
std::string Pic(int n) { return "spr_dollshop_pic" + std::to_string(n); }
std::string PicBg(int n) { return "spr_dollshop_picbg" + std::to_string(n); }

// The first group holds the stage, here 1. The second holds the entries of slots 1 to 7 and, at
// index 7, how many of them count.
rt::Value StartState() { return rt::Value::array({rt::Value::array({1}), rt::Value::array({0, 0, 0, 0, 0, 0, 0, 0})}); }

std::vector<rt::Key> Line(double from, double to, double time) { return {{0, 0, {from}}, {time, 0, {to}}}; }
// `time` is counted from the start of the animation, not from the end of the hold: HoldThen(a,
// 0.8, b, 1.3) rests for 0.8 s and then moves for 0.5 s. It must be larger than `hold`.
std::vector<rt::Key> HoldThen(double from, double hold, double to, double time) {
  return {{0, 0, {from}}, {hold, 0, {from}}, {time, 0, {to}}};
}
}  // namespace

// Starting positions, 0 to 2, for the 14 joints of each puppet. A joint is right when its position
// plus its Glitch entry is 0, so puppet 1 starts wrong at joints 3 (1 + 0) and 11 (1 - 2).
const mg_dollshop::Pose& mg_dollshop::StartPose() {
  static const Pose kPose = {{{1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0},
                              {1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0},
                              {1, 1, 1, 0, 0, 1, 0, 0, 2, 0, 1, 0, 0, 0}}};
  return kPose;
}

// Offsets added to a joint's position to get its turn away from upright. An entry of -2 makes
// position 2 the right one, and 0 makes it position 0. Entries must stay within -2 to 0, or no
// position from 0 to 2 could ever fit.
const mg_dollshop::Pose& mg_dollshop::Glitch() {
  static const Pose kGlitch = {{{-1, -1, 0, 0, 0, -1, 0, 0, 0, 0, -2, 0, 0, 0},
                                {-2, -1, 0, 0, 0, -1, 0, 0, 0, 0, -2, 0, 0, 0},
                                {0, -1, -1, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0}}};
  return kGlitch;
}

// The scene data passes the handlers' numbers as object data ("n", "man", "part").
int mg_dollshop::Arg(const rt::Pointer& p, const char* key) const {
  return static_cast<int>(rt::Num(O(p.object).Data(key)));
}

void mg_dollshop::Bind(rt::Bindings& b) {
  // The strings are the handler names the bindings look up, so they must match the scene data even
  // where the method is named differently.
  b.Add("PickPic", &mg_dollshop::OnPickPic);
  b.Add("StencilLightOn", &mg_dollshop::OnStencilOn);
  b.Add("StencilLightOff", &mg_dollshop::OnStencilOff);
  b.Add("DragStart", &mg_dollshop::OnDragStart);
  b.Add("DragSlider", &mg_dollshop::OnDragSlider);
  b.Add("DragStop", &mg_dollshop::DragStop);
  b.Add("get_spoke", &mg_dollshop::get_spoke);
  b.Add("get_fishingline", &mg_dollshop::get_fishingline);
  b.Add("MouseUp", &mg_dollshop::OnMouseUp);
  b.Add("AnimDollPartOn", &mg_dollshop::OnDollPartOn);
  b.Add("AnimDollPartOff", &mg_dollshop::OnDollPartOff);
}

void mg_dollshop::OnPickPic(const rt::Pointer& p) { PickPic(Arg(p, "n")); }
void mg_dollshop::OnStencilOn(const rt::Pointer& p) { StencilLight(Arg(p, "n"), 1); }
void mg_dollshop::OnStencilOff(const rt::Pointer& p) { StencilLight(Arg(p, "n"), 0); }
void mg_dollshop::OnDragStart(const rt::Pointer& p) { DragStart(p.pos.y); }
void mg_dollshop::OnDragSlider(const rt::Pointer& p) { DragSlider(p.pos.y); }
void mg_dollshop::OnMouseUp(const rt::Pointer& p) { MouseUp(Arg(p, "man"), Arg(p, "part")); }
void mg_dollshop::OnDollPartOn(const rt::Pointer& p) { AnimDollPart(Arg(p, "man"), Arg(p, "part"), 1); }
void mg_dollshop::OnDollPartOff(const rt::Pointer& p) { AnimDollPart(Arg(p, "man"), Arg(p, "part"), 0); }

// ------------------------------------------------------------------------------ record

rt::Value* mg_dollshop::Rec() const {
  // The record is looked up afresh on each call and not kept, as the current progress can change.
  // Null means there is no common module or no current progress; the getters then fall back to
  // stage 1 and zeros, and the setters do nothing.
  common* c = Common();
  return c && prg().current ? c->ElementRecord(*prg().current, kElement) : nullptr;
}

bool mg_dollshop::Replay() const { return ho::InReplay(*this); }

int mg_dollshop::Stage() const {
  const rt::Value* r = Rec();
  return r ? static_cast<int>(rt::Num((*r)["state"][0][0], 1)) : 1;
}
int mg_dollshop::Count() const {
  const rt::Value* r = Rec();
  // The count sits at index 7, right behind the seven slot entries. Entries beyond the count can
  // be left over from earlier stacks and mean nothing.
  return r ? static_cast<int>(rt::Num((*r)["state"][1][7])) : 0;
}
int mg_dollshop::Entry(int slot) const {
  const rt::Value* r = Rec();
  // Slots are numbered 1 to 7; a slot of 8 would read the count.
  return r ? static_cast<int>(rt::Num((*r)["state"][1][slot - 1])) : 0;
}
int mg_dollshop::Position(int man, int part) const {
  const rt::Value* r = Rec();
  return r ? static_cast<int>(rt::Num((*r)["state2"][man - 1][part - 1])) : 0;
}
void mg_dollshop::SetStage(int s) {
  if (rt::Value* r = Rec()) (*r)["state"][0][0] = s;
}
void mg_dollshop::SetCount(int c) {
  if (rt::Value* r = Rec()) (*r)["state"][1][7] = c;
}
void mg_dollshop::SetEntry(int slot, int n) {
  if (rt::Value* r = Rec()) (*r)["state"][1][slot - 1] = n;
}
void mg_dollshop::SetPosition(int man, int part, int pos) {
  if (rt::Value* r = Rec()) (*r)["state2"][man - 1][part - 1] = pos;
}

// A puppet fits when each of its joints stands at angle 0. With no record the positions read as 0,
// and since each puppet has a nonzero Glitch entry the answer is then false.
bool mg_dollshop::PuppetFits(int man) const {
  for (int j = 1; j <= kJoints; ++j)
    if (Position(man, j) + Glitch()[man - 1][j - 1] != 0) return false;
  return true;
}

void mg_dollshop::StartConditions() {
  // Puts the whole record back to the start: skip off, stage 1 with an empty stack, and the
  // puppets in StartPose.
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value pose = rt::Value::array();
  for (const auto& puppet : StartPose()) pose.push_back(rt::Value(puppet));
  (*r)["skip"] = 0;
  (*r)["state"] = StartState();
  (*r)["state2"] = pose;
}

// A saved record the theatre can play from: the stage 1 or 2, a count of 0 to 7 standing templates
// 1 to 9 with none twice, joint positions 0 to 2, skip 0 or 1.
bool mg_dollshop::RecordSound(const rt::Value& rec) const {
  auto in = [](const rt::Value& v, int lo, int hi) {
    auto i = rt::ReadInt(v, lo, hi);
    return i.has_value();
  };
  // The shape is tested before the contents: the later indexing and get<int>() calls rely on the
  // sizes and ranges already having been checked.
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_array() || state.size() != 2 || !state[0].is_array() || state[0].size() < 1 || !state[1].is_array() ||
      state[1].size() != 8)
    return false;
  if (!in(state[0][0], 1, 2) || !in(state[1][7], 0, kSlots)) return false;
  const int c = state[1][7].get<int>();
  // One place more than there are templates, so that numbers 1 to 9 index it directly. The range
  // test on the entry comes first and keeps `n` inside it.
  std::array<bool, kTemplates + 1> seen{};
  // Just the first `c` entries are tested, as later ones may hold leftovers: a stack of 8, 5, 9
  // that loses the 5 is stored as 8, 9, 9 with a count of 2.
  for (int i = 0; i < c; ++i) {
    if (!in(state[1][i], 1, kTemplates)) return false;
    const int n = state[1][i].get<int>();
    if (seen[n]) return false;
    seen[n] = true;
  }
  const rt::Value& pose = rt::At(rec, "state2");
  if (!pose.is_array() || pose.size() != kPuppets) return false;
  for (const rt::Value& puppet : pose) {
    if (!puppet.is_array() || puppet.size() != kJoints) return false;
    for (const rt::Value& p : puppet)
      if (!in(p, 0, 2)) return false;
  }
  return in(rt::At(rec, "skip"), 0, 1);
}

// ------------------------------------------------------------------------------ life

void mg_dollshop::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  game().hint[kElement] = hint_record{"win", kSquare, kRoom, kSquareGate, "", "", ""};
  game().hint["get_spoke"] = hint_record{"get", kSquare, kRoom, kSquareGate, "spr_dollshop_spoke", "", ""};
  game().hint["get_fishingline"] = hint_record{"get", kSquare, kRoom, kSquareGate, "spr_dollshop_fishingline", "", ""};

  // The subscribers test IsEventDone before they touch the scene, so a call made while the puzzle
  // is unsolved changes nothing.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (cmn().IsEventDone(kElement)) WonScene();
                      }),
                      kRoom);
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        for (const char* item : {"spr_dollshop_spoke", "spr_dollshop_fishingline"})
                          if (R().scene().Exists(item)) O(item).SetAlpha(1).SetInput(true);
                        if (R().scene().Exists("spr_square_doll_win")) O("spr_square_doll_win").SetAlpha(1);
                        if (R().scene().Exists("spr_square_doll")) R().scene().Delete("spr_square_doll");
                      }),
                      kSquare);

  struct Item {
    const char* element;
    const char* inv;
    const char* object;
    const char* other;
  };
  for (const Item& it : {Item{"get_spoke", "inv_spoke", "spr_dollshop_spoke", "get_fishingline"},
                         Item{"get_fishingline", "inv_fishingline", "spr_dollshop_fishingline", "get_spoke"}}) {
    // The names are copied into strings because the callbacks run long after this loop's item is
    // gone.
    const std::string element = it.element, inv = it.inv, object = it.object, other = it.other;
    cmn().AddSubscriber(element, Safe([this, inv, object, element] {
                          if (auto* ui = Mod<interface>("interface")) ui->InventoryItemAdd(inv, object);
                          if (element == "get_fishingline" && R().scene().Exists("inv_brokenfishingrod_star_light"))
                            O("inv_brokenfishingrod_star_light").SetAlpha(1);
                        }));
    cmn().AddSubscriber(element, Safe([this, object] {
                          // For "spr_dollshop_spoke" these are "gfx_dollshop_spoke" and
                          // "spr_dollshop_spoke_sh": the prefix is swapped for the first and a
                          // suffix added for the second.
                          for (const std::string& o : {"gfx_" + object.substr(4), object + "_sh"})
                            if (R().scene().Exists(o)) R().scene().Delete(o);
                        }),
                        kRoom);
    cmn().AddSubscriber(element, Safe([this, other] {
                          // Both items register this test against each other, so the gate on the
                          // square goes when the second one is taken, in either order.
                          if (cmn().IsEventDone(other) && R().scene().Exists(kSquareGate))
                            R().scene().Delete(kSquareGate);
                        }),
                        kSquare);
  }

  // A direction of 1 makes a joint's first turn go upwards. The directions are not saved, so a
  // reloaded game starts them at 1 again whatever the positions are.
  for (auto& puppet : move) puppet.fill(1);
  man_ready = 0;
  is_skip = false;
  threat_1 = threat_2 = 0;
  step_ = 1;
  cur_dy_ = l_y_ = 0;
}

void mg_dollshop::Load() {
  rt::Value* r = Rec();
  if (!r) return;
  // A replay starts from a fresh board, and so does a record that has no state yet. Anything else
  // must pass RecordSound before other methods index into it.
  if (Replay() || !r->contains("state")) {
    StartConditions();
  } else if (!RecordSound(*r)) {
    R().trace().Line("[ mg_dollshop ] Load: the saved theatre state is out of range; starting afresh");
    StartConditions();
  }
}

void mg_dollshop::PreOpen() {
  if (!Replay()) {
    if (common* c = Common()) c->SetPreviousRoom(kSquare);
    cmn().StopAllEnv(kEnv);
    cmn().PlayAudio("env", kEnv);
  } else {
    // The record must be reset before DrawScene reads it, so that a replay is drawn at stage 1
    // with an empty stack.
    StartConditions();
    ho::BindReplayGate(*this, kExitSender);
  }
  cmn().PlayAudio("mus", kMusic, true);
  if (!cmn().IsEventDone(kElement)) {
    DrawScene();
    // Starts the repeating thread follower, which then re-arms its own timer until PreClose stops
    // it.
    Update();
  }
  // On the very first visit the lock is taken here and held until the end of Intro, which Open
  // starts.
  if (!Replay() && !cmn().IsEventDone(kOpened)) Lock(1);
  SetDragMode(false);
}

void mg_dollshop::Open() {
  const bool replay = Replay();
  if (!replay && !cmn().IsEventDone(kElement)) {
    cmn().MiniGameShow();
    const rt::Value* r = Rec();
    // A skip that was cut short by leaving the room is run again from the stage the record has
    // reached.
    if (r && rt::Num(rt::At(*r, "skip")) == 1) {
      Skip();
    } else if (Stage() == 1) {
      // A stack that was full when the room was left is tested again here. Before the first
      // visit's Intro this must not run: with fewer than seven templates CheckWin1 ends in
      // Lock(0), which would undo the lock taken in PreOpen.
      if (cmn().IsEventDone(kOpened)) CheckWin1();
    } else {
      // SetUpStage has already counted the fitted puppets, so a game left after the third one
      // fitted goes on to its win.
      CheckWin();
    }
    cmn().StartTimePassing(kRoom);
  }
  if (replay)
    if (auto* extra = Mod<rm_extra>("rm_extra")) extra->MiniGameShow();
  if (!replay && !cmn().IsEventDone(kOpened)) Intro();
}

void mg_dollshop::PreClose() {
  cmn().StopAllMus();
  if (!cmn().IsEventDone(kElement)) {
    if (!Replay()) {
      cmn().MiniGameHide();
    } else if (auto* extra = Mod<rm_extra>("rm_extra")) {
      extra->MiniGameHide();
    }
    if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
  }
  if (Replay()) ho::ReplayGateOff(*this, kExitSender);
  // The follower only serves the shown stage.
  if (R().scene().Exists(kUpdateTimer)) O(kUpdateTimer).TimerStop();
  // PreOpen turns the drag mode off for this room, so it is given back on the way out.
  SetDragMode(true);
}

void mg_dollshop::Intro() {
  // Marked at the start and not at the end, so leaving in the middle does not bring the
  // introduction back.
  cmn().SetEventDone(kOpened);
  Sound("aud_rope_movement_4");
  // The knob and the rope run in opposite directions, over nearly the travel DragSlider gives
  // them: knob 7 goes with rope 1192, and knob 454 with about 72.
  O(kSlider).Animate(rt::Prop::Y, Line(454, 7, 1));
  O(kRope).Animate(rt::Prop::Y, Line(72, 1192, 1), Safe([this] {
                     Sound("aud_rope_movement_6");
                     O(kSlider).Animate(rt::Prop::Y, Line(7, 454, 1));
                     O(kRope).Animate(
                         rt::Prop::Y, Line(1192, 72, 1), Safe([this] {
                           Lock(0);
                           if (cmn().IsEventDone(kTutorial)) return;
                           const bool wide = R().display().widescreen;
                           if (R().scene().Exists("obj_tutorial_tutor_13"))
                             O("obj_tutorial_tutor_13").SetX(wide ? -600 : -512);
                           if (R().scene().Exists("obj_tutorial_tutor_13_1"))
                             O("obj_tutorial_tutor_13_1").SetX(wide ? 1127 : 956);
                           if (wide) cmn().TutorialShow(kTutorial, 0, 600, 511, {{400, 0, -1.57}, {300, 120, -2.6}});
                           else cmn().TutorialShow(kTutorial, 0, 512, 511, {{320, 0, -1.57}, {400, 120, -2.6}});
                         }));
                   }));
}

// ------------------------------------------------------------------------------ set-up

void mg_dollshop::DrawScene() {
  if (Replay()) {
    // A replay may follow an earlier run in the same session, so the unsaved fields are cleared as
    // well as the record.
    for (auto& puppet : move) puppet.fill(1);
    step_ = 1;
    man_ready = 0;
    threat_1 = threat_2 = 0;
    is_skip = false;
    l_y_ = 0;
  }
  if (Stage() == 1) {
    // Restores the standing templates and their lit backgrounds; StencilLight leaves a standing
    // template's background alone, so it has to be lit here.
    for (int i = 1; i <= Count(); ++i) {
      ShowStanding(i, Entry(i));
      O(PicBg(Entry(i))).SetAlpha(1);
    }
    SetUpHanging();
  } else {
    // Stage 2 is drawn as ChangeStage leaves it: the stage 1 controls are up out of view and take
    // no input, and the fixed backdrop fills the slots.
    O(kRope).SetY(-kHang).SetInput(false);
    O(kMinipic).SetY(-kHang);
    O(kSlid).SetY(-kHang).SetInput(false);
    O(kHintBbt).SetInput(false);
    for (int s = 1; s <= kSlots; ++s) SetSlot(s, kPics[kWonBackdrop[s - 1] - 1].put_in, kWonFrame, false);
    SetUpStage();
  }
  if (!Replay()) return;
  // For a replay this undoes what an earlier win left on the objects: backdrop, puppets, panels
  // and input.
  SetUpReplay();
  O(kWinAnim).SetFrame(0);
  for (int i = 1; i <= kTemplates; ++i) {
    if (i <= kSlots) SetSlot(i, "", 0, false);
    O(Pic(i)).SetInput(true);
    O(PicBg(i)).SetAlpha(0);
  }
  O(kRope).SetY(72).SetInput(true);
  O(kMinipic).SetY(0);
  O(kSlid).SetY(0).SetInput(true);
  O(kHintBbt).SetInput(true);
}

void mg_dollshop::WonScene() {
  // The items lie with their shadows, as the win shows them (a take deletes both).
  for (const std::string item : {"spr_dollshop_spoke", "spr_dollshop_fishingline"}) {
    if (R().scene().Exists(item)) O(item).SetAlpha(1).SetInput(true);
    if (R().scene().Exists(item + "_sh")) O(item + "_sh").SetAlpha(1);
  }
  // Draws the finished theatre directly, with no animation: controls lifted away, puppets hidden
  // and the win sequence's last scene in place.
  O(kRope).SetY(-kHang);
  O(kMinipic).SetY(-kHang);
  O(kSlid).SetY(-kHang);
  for (int s = 1; s <= kSlots; ++s) SetSlot(s, kPics[kWonBackdrop[s - 1] - 1].put_in, kWonFrame, false);
  for (int i = 1; i <= kPuppets; ++i) O(Man(i)).SetAlpha(0).SetInput(false);
  O(kDrager).SetAlpha(0).SetInput(false);
  O(kHintBbt).SetInput(false);
  SetAnim(kWinAnim, kLastScene, 0, false);
  O(kWinAnim).SetAlpha(1);
  O(kWinOver).SetAlpha(1);
}

// ------------------------------------------------------------------------------ stage 1

void mg_dollshop::PickPic(int n) {
  // A press on a standing template takes it out; a press on another one puts it into the next free
  // slot. The record changes at once, and the lock is held until the animation ends.
  if (n < 1 || n > kTemplates) {
    R().trace().Line("[ mg_dollshop ] PickPic: no template " + std::to_string(n));
    return;
  }
  if (Stage() != 1 || cmn().IsEventDone(kElement)) return;
  const int c = Count();
  int p = 0;
  for (int i = 1; i <= c && !p; ++i)
    if (Entry(i) == n) p = i;
  if (p) {
    // Closes the gap in the record: taking slot 2 out of 8, 5, 9 moves the 9 into slot 2. The
    // pictures still show the old order until the callback below.
    for (int i = p; i < c; ++i) SetEntry(i, Entry(i + 1));
    SetCount(c - 1);
    Lock(1);
    Sound("aud_reset_templates");
    SetAnim(Slot(p), kPics[n - 1].take_out, 0, true, Safe([this, p] {
              const int now = Count();
              // The removal has ended in slot `p`, so the slots from there on are redrawn from the
              // shifted record and the one behind the last is emptied.
              for (int i = p; i <= now; ++i) ShowStanding(i, Entry(i));
              if (now + 1 <= kSlots) SetSlot(now + 1, "", 0, false);
              Lock(0);
            }));
    return;
  }
  if (c >= kSlots) return;  // a full stack is being tested
  Sound("aud_clk_template");
  Lock(1);
  SetCount(c + 1);
  SetEntry(c + 1, n);
  SetAnim(Slot(c + 1), kPics[n - 1].put_in, 0, true, Safe([this, c] {
            Lock(0);
            // The stack is tested after the seventh template has finished arriving, not when it is
            // pressed.
            if (c + 1 == kSlots) CheckWin1();
          }));
}

void mg_dollshop::CheckWin1() {
  Lock(1);
  // There are three outcomes: an accepted full stack changes the stage, a refused full stack is
  // cleared, and a partial one is simply unlocked. In the first two the lock passes on to the
  // method called.
  const int c = Count();
  bool accepted = Stage() == 1 && c == kSlots;
  for (int s = 1; accepted && s <= kSlots; ++s) {
    const auto& allowed = kAllowed[s - 1];
    accepted = std::find(allowed.begin(), allowed.end(), Entry(s)) != allowed.end();
  }
  if (accepted) return ChangeStage();
  if (c == kSlots) return RefreshStage1();
  Lock(0);
}

void mg_dollshop::RefreshStage1() {
  Lock(1);
  const int c = Count();
  // The removals play together, so the wait is the longest of them and not their sum: with
  // templates 8 and 9 standing it is 1.35 s, not 1.75 s.
  double wait = 0;
  for (int i = 1; i <= c; ++i) {
    const int n = Entry(i);
    O(Pic(n)).SetInput(true);
    O(PicBg(n)).Animate(rt::Prop::Alpha, Line(1, 0, 0.2));
    SetAnim(Slot(i), kPics[n - 1].take_out, 0, true);
    wait = std::max(wait, kPics[n - 1].time);
  }
  if (wait > 0) Sound("aud_reset_templates");
  SetCount(0);
  Timer(wait, [this] { Lock(0); });
}

void mg_dollshop::StencilLight(int n, int alp) {
  if (n < 1 || n > kTemplates) return;
  // The background of a standing template stays lit when the pointer comes or goes; the picture
  // itself still grows and shrinks.
  bool stands = false;
  for (int i = 1; i <= Count(); ++i) stands = stands || Entry(i) == n;
  const bool on = alp == 1;
  if (!stands) O(PicBg(n)).Animate(rt::Prop::Alpha, Line(on ? 0 : 1, on ? 1 : 0, 0.2));
  O(Pic(n)).Animate(rt::Prop::Scale,
                    {{0, 0, {on ? 1 : 1.05, on ? 1 : 1.05}}, {0.2, 0, {on ? 1.05 : 1, on ? 1.05 : 1}}});
  R().input().SetCursor(on ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  // These three backgrounds also stretch sideways, each between its own two widths; the rest
  // return here. Leaving swaps the ends, so the same values play backwards.
  double from = 0, to = 0;
  if (n == 6) from = 0.98, to = 1.04;
  else if (n == 8) from = 1.03, to = 1.08;
  else if (n == 9) from = 0.96, to = 1.00;
  else return;
  if (!on) std::swap(from, to);
  O(PicBg(n)).Animate(rt::Prop::ScaleX, Line(from, to, 0.2));
}

void mg_dollshop::DragStart(double pointer_y) {
  Sound("aud_clk_rope");
  const double handle = O(kDrager).WorldPos().y;
  // Remembers how far from the handle's origin it was grabbed, so the knob does not jump to the
  // pointer on the first move.
  cur_dy_ = pointer_y - handle;
  l_y_ = handle;
}

void mg_dollshop::DragSlider(double pointer_y) {
  // Turns the pointer into a handle height and keeps it within 21 to 475, so the knob stops at the
  // ends of its track while the pointer moves on.
  const double h = std::clamp(pointer_y - cur_dy_, 21.0, 475.0);
  const double y = h + cur_dy_;
  // A rope sound needs more than 8 units of travel since the last one, which keeps small moves
  // from starting a sound each time.
  if (std::abs(y - l_y_) > 8) {
    l_y_ = y;
    Sound("aud_rope_movement_" + std::to_string(R().random().Int(1, 6)));
  }
  // The rope moves about 2.5 times as far as the knob and the other way. At h = 21 the knob is at
  // 7 and the rope at 1192; at h = 475 they are at 461 and 52.
  O(kRope).SetY(std::floor((h - 496) * -2.51));
  O(kSlider).SetY(std::floor(h - 14));
  O(kDrager).SetX(kDragerAt.x);
}

void mg_dollshop::DragStop() {
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
  O(kDrager).SetPos(kDragerAt.x, kDragerAt.y);
  Lock(0);
}

void mg_dollshop::ChangeStage() {
  Sound("aud_2nd_part");
  O(kHintBbt).SetInput(false);
  O(kSlid).SetInput(false);
  O(kRope).SetInput(false);
  // The stage is saved before the animations, so a game left during them opens at stage 2.
  SetStage(2);
  Lock(1);
  O(kRope).Animate(rt::Prop::Y, HoldThen(O(kRope).Y(), 0.3, -kHang, 0.7));
  O(kMinipic).Animate(rt::Prop::Y, HoldThen(0, 0.3, -kHang, 0.7));
  O(kSlid).Animate(rt::Prop::Y, HoldThen(0, 0.3, -kHang, 0.7));
  for (int i = 1; i <= kPuppets; ++i) {
    const double y = kManCor[i - 1][1];
    rt::Callback end;
    // The three puppets come down with the same timing, so the last one's callback stands for them
    // all: input is enabled and the lock released once, after the landing.
    if (i == kPuppets)
      end = Safe([this] {
        for (int k = 1; k <= kPuppets; ++k) O(Man(k)).SetInput(true);
        Lock(0);
        cmn().ShowBbt("dollshop_doll_sister");
      });
    O(Man(i)).Animate(rt::Prop::Y, HoldThen(y - kHang, 0.8, y, 1.3), end);
  }
}

// ------------------------------------------------------------------------------ win and items

void mg_dollshop::Win() {
  // Stops a second win if the puzzle is already marked as solved.
  if (cmn().IsEventDone(kElement)) return;
  if (!Replay()) {
    cmn().MiniGameHide();
    if (auto* impl = Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
    cmn().EndTimePassing(kRoom);
  } else if (auto* extra = Mod<rm_extra>("rm_extra")) {
    extra->MiniGameHide();
  }
  Sound("aud_win_dollshop");
  for (int i = 1; i <= kPuppets; ++i) {
    const double y = kManCor[i - 1][1];
    rt::Callback end;
    // The puppets rise together, and the last one's end starts the closing sequence once for all
    // three.
    if (i == kPuppets)
      end = Safe([this] {
        R().clock().PlaySequence(kWinAnim, "", false, Safe([this] {
                                   // A replay goes straight to its ending and does not show the
                                   // items to take.
                                   if (Replay()) return WinEnd();
                                   SetAnim(kWinAnim, kLastScene, 0, false);
                                   for (const char* o : {"spr_dollshop_fishingline", "spr_dollshop_fishingline_sh",
                                                         "spr_dollshop_spoke_sh", "spr_dollshop_spoke", kWinOver})
                                     if (R().scene().Exists(o)) O(o).SetAlpha(1);
                                   WinEnd();
                                 }));
      });
    O(Man(i)).Animate(rt::Prop::Y, HoldThen(y, 0.5, y - kHang, 1), end);
  }
}

void mg_dollshop::WinEnd() {
  Lock(0);
  // The event must be marked before CallEventHandler below, as the subscribers set up in Init do
  // nothing while it is not done.
  cmn().SetEventDone(kElement);
  SetDragMode(true);
  if (Replay()) {
    if (auto* impl = Mod<interface_impl>("interface_impl")) impl->ShowStarsWindow();
    return;
  }
  cmn().CallEventHandler(kElement);
  ho::MiniGameWon(*this, kElement);
}

void mg_dollshop::TakeItem(const std::string& element, const std::string& other) {
  // Items can be taken after the win, and each one once.
  if (!cmn().IsEventDone(kElement) || cmn().IsEventDone(element)) return;
  cmn().SetEventDone(element);
  cmn().CallEventHandler(element);
  cmn().PlayAudio("snd", "assets/levels/common/audio/aud_takeobject");
  // The second item taken, whichever it is, sends the player back to the square.
  if (cmn().IsEventDone(other)) cmn().GotoRoom(kSquare);
}

void mg_dollshop::get_spoke() { TakeItem("get_spoke", "get_fishingline"); }
void mg_dollshop::get_fishingline() { TakeItem("get_fishingline", "get_spoke"); }

// ------------------------------------------------------------------------------ buttons

void mg_dollshop::Reset() {
  if (cmn().IsEventDone(kElement)) return;
  // The slider's handle is back on the slider whatever a drag left of it.
  O(kDrager).SetPos(kDragerAt.x, kDragerAt.y);
  if (Stage() == 2) return ResetPuppets();
  if (Count() == 0) return;
  Lock(1);
  // RefreshStage1 has to come before the record is overwritten: it reads the standing templates
  // from it to play their removal.
  RefreshStage1();
  if (rt::Value* r = Rec()) (*r)["state"] = StartState();
}

void mg_dollshop::Skip() {
  if (cmn().IsEventDone(kElement)) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  // Saved straight away, so that Open can take the skip up again if the room is left before it
  // ends.
  if (rt::Value* r = Rec()) (*r)["skip"] = 1;
  Lock(1);
  is_skip = true;
  for (int i = 1; i <= kPuppets; ++i) O(Man(i)).SetInput(false);
  // With the stack already solved, what remains is to straighten the puppets.
  if (Stage() == 2) return Straighten();

  Sound("aud_reset_templates");
  const int c = Count();
  double wait = 0;
  for (int i = 1; i <= c; ++i) {
    const int n = Entry(i);
    O(Pic(n)).SetInput(true);
    SetAnim(Slot(i), kPics[n - 1].take_out, 0, true);
    wait = std::max(wait, kPics[n - 1].time);
  }
  SetCount(0);
  // Waits for the longest removal and 0.3 s more, then fills the slots with the fixed backdrop and
  // brings the puppets down as ChangeStage does, with a longer hold.
  Timer(wait + 0.3, [this] {
    for (int s = 1; s <= kSlots; ++s) SetAnim(Slot(s), kPics[kWonBackdrop[s - 1] - 1].put_in, 0, true);
    SetStage(2);
    O(kRope).Animate(rt::Prop::Y, HoldThen(O(kRope).Y(), 0.3, -kHang, 0.7));
    O(kMinipic).Animate(rt::Prop::Y, HoldThen(0, 0.3, -kHang, 0.7));
    O(kSlid).Animate(rt::Prop::Y, HoldThen(0, 0.3, -kHang, 0.7));
    for (int i = 1; i <= kPuppets; ++i) {
      const double y = kManCor[i - 1][1];
      std::vector<rt::Key> keys = HoldThen(y - kHang, 1.4, y, 1.8);
      rt::Callback end;
      if (i == kPuppets) {
        // The last puppet rests for 0.2 s more after landing at 1.8 s, so Straighten starts at 2.0
        // s with the puppets in place.
        keys.push_back({2.0, 0, {y}});
        end = Safe([this] { Straighten(); });
      }
      O(Man(i)).Animate(rt::Prop::Y, keys, end);
    }
    Sound("aud_2nd_part");
  });
}

// ------------------------------------------------------------------------------ puppets

void mg_dollshop::MouseUp(int man, int part) {
  if (man < 1 || man > kPuppets || part < 1 || part > kJoints) {
    R().trace().Line("[ mg_dollshop ] MouseUp: no joint " + std::to_string(part) + " of puppet " + std::to_string(man));
    return;
  }
  // A fitted puppet, or one still hanging, takes no turn.
  if (Stage() != 2 || !O(Man(man)).Input() || PuppetFits(man)) return;
  Lock(1);
  const int pos = Position(man, part);
  int& dir = move[man - 1][part - 1];
  // A joint swings back and forth between 0 and 2. `dir` refers into `move`, so the reversal
  // lasts. Puppet 1's joint 3 starts at 1 and must reach 0: its presses give 2, then 1, then 0,
  // three in all.
  if (pos + dir < 0 || pos + dir > 2) dir = -dir;
  const int step = dir;
  step_ = step;
  Sound("aud_dollpartmovement_" + std::to_string(R().random().Int(1, 6)));
  // Chooses which threads Update moves during the turn. Joints 3, 6 and 9 carry the thread on the
  // next number, and 11 carries 12. Joint 1 moves two, which Update knows by the value 1.
  if (part == 3 || part == 6 || part == 9 || part == 11) {
    threat_1 = man;
    threat_2 = part == 11 ? 12 : part + 1;
  } else if (part == 1) {
    threat_1 = man;
    threat_2 = 1;
  }
  // The turn is saved as it starts: a game closed during it finds the joint where it goes.
  SetPosition(man, part, pos + step);
  O(Joint(man, part))
      .Animate(rt::Prop::Angle, Line(JointAngle(man, part, pos), JointAngle(man, part, pos + step), 0.3),
               Safe([this, man] {
                 // The position is already saved, so this tests the pose just reached. When the
                 // puppet fits, the lock stays on until DollFinished ends.
                 if (PuppetFits(man)) {
                   O(Man(man)).SetInput(false);
                   ++man_ready;
                   Timer(0.3, [this, man] { DollFinished(man); });
                 } else {
                   Lock(0);
                 }
                 threat_1 = threat_2 = 0;
               }));
}

void mg_dollshop::AnimDollPart(int man, int part, int inout) {
  if (man < 1 || man > kPuppets || part < 1 || part > kJoints) return;
  const std::string on = Joint(man, part) + "_on";
  const double a = O(on).Alpha();
  const double target = inout == 1 ? 1 : 0;
  R().input().SetCursor(inout == 1 ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  // The fade lasts in proportion to what is left of it: going in from alpha 0.4 takes 0.6 x 0.3 =
  // 0.18 s. A part already at its target has no time left and is set directly.
  const double time = (inout == 1 ? 1 - a : a) * 0.3;
  if (time <= 0) {
    O(on).SetAlpha(target);
    return;
  }
  O(on).Animate(rt::Prop::Alpha, {{0, 2, {a}}, {time, 2, {target}}});
}

void mg_dollshop::PlaceThread(int man, int joint, double dy) {
  const std::string thread = Thread(man, joint);
  if (!R().scene().Exists(thread)) return;
  const rt::Vec2 at = O(Joint(man, joint)).WorldPos();
  // Turns the joint's world position into one relative to the puppet's resting origin. `dy` makes
  // up for a puppet that still hangs: with puppet 1 at 334 - 600 = -266, a joint at -200 gives
  // -200 - 334 + 600 = 66, the same as when it is down.
  O(thread).SetPos(at.x - kManCor[man - 1][0], at.y - kManCor[man - 1][1] + dy);
}

void mg_dollshop::Update() {
  if (threat_1 && threat_2) {
    // Joint 1 moves the joints that carry threads 4 and 7, so both are placed; any other value is
    // the number of the one thread to move.
    if (threat_2 == 1) {
      PlaceThread(threat_1, 4);
      PlaceThread(threat_1, 7);
    } else {
      PlaceThread(threat_1, threat_2);
    }
  }
  // While a skip or a reset runs, joints of several puppets move at once, so the threads of all
  // three are placed on each tick.
  if (is_skip)
    for (int i = 1; i <= kPuppets; ++i)
      for (int j : kThreads) PlaceThread(i, j);
  if (!R().scene().Exists(kUpdateTimer)) return;
  O(kUpdateTimer).TimerStop();
  // Re-arms itself about every 0.03 s, so the threads keep up with joints that are being animated.
  O(kUpdateTimer).SetDuration(0.03).OnEnd(Safe([this] { Update(); })).TimerStart(0.03);
}

void mg_dollshop::SetUpHanging() {
  for (int i = 1; i <= kPuppets; ++i) {
    for (int j = 1; j <= kJoints; ++j) O(Joint(i, j)).SetAngle(JointAngle(i, j, Position(i, j)));
    for (int j : kThreads) PlaceThread(i, j, kHang);
  }
}

void mg_dollshop::SetUpStage() {
  // Counted afresh from the saved positions; CheckWin relies on this when a saved game is opened.
  man_ready = 0;
  for (int i = 1; i <= kPuppets; ++i) {
    O(Man(i)).SetY(kManCor[i - 1][1]).SetAlpha(1).SetInput(true);
    for (int j = 1; j <= kJoints; ++j) O(Joint(i, j)).SetAngle(JointAngle(i, j, Position(i, j)));
    if (PuppetFits(i)) {
      O(Man(i)).SetInput(false);
      // A fitted puppet is drawn as DollFinished leaves it: moved into its shadow, darkened and
      // without input.
      O(Body(i)).SetPos(kShadowCor[i - 1][0], kShadowCor[i - 1][1]).SetColor(0.6, 0.6, 0.6);
      ++man_ready;
    }
    // The threads hang from the joints where they stand, a fitted puppet's in its shadow.
    for (int j : kThreads) PlaceThread(i, j);
  }
}

void mg_dollshop::SetUpReplay() {
  for (int i = 1; i <= kPuppets; ++i) {
    // The puppets go back up out of view, and what DollFinished changes on them is undone: its
    // sequence hidden, the body visible, white and at its own origin.
    O(Man(i)).SetPos(kManCor[i - 1][0], kManCor[i - 1][1] - kHang).SetInput(false);
    SetAnim("anm_dollshop_win" + std::to_string(i), "", 0, false);
    O("anm_dollshop_win" + std::to_string(i)).SetAlpha(0);
    O(Body(i)).SetPos(0, 0).SetColor(1, 1, 1).SetAlpha(1);
    for (int j = 1; j <= kJoints; ++j) O(Joint(i, j)).SetAngle(JointAngle(i, j, Position(i, j)));
    for (int j : kThreads) PlaceThread(i, j, kHang);
  }
}

void mg_dollshop::CheckWin() {
  is_skip = false;
  // Called after each finished puppet and on opening, so it often ends here. The third one leads
  // to the win after 1.5 s.
  if (man_ready != kPuppets) return;
  Lock(1);
  Timer(1.5, [this] { Win(); });
}

void mg_dollshop::DollFinished(int num) {
  Lock(1);
  Sound("aud_dolltoshadow");
  const std::string anim = "anm_dollshop_win" + std::to_string(num);
  O(anim).SetFrame(0).SetAlpha(1);
  // The body is hidden while its transformation sequence plays in its place, and comes back when
  // that ends.
  O(Body(num)).SetAlpha(0);
  O(Man(num)).SetInput(false);
  R().clock().PlaySequence(anim, "", false, Safe([this, num, anim] {
                             O(Body(num)).SetAlpha(1);
                             O(anim).SetAlpha(0);
                             const double* to = kShadowCor[num - 1];
                             O(Body(num)).Animate(rt::Prop::Color, {{0, 0, {1, 1, 1}}, {0.4, 0, {0.6, 0.6, 0.6}}});
                             O(Body(num)).Animate(rt::Prop::Pos, {{0, 0, {0, 0}}, {0.4, 0, {to[0], to[1]}}},
                                                  Safe([this] {
                                                    // The lock is released before CheckWin, which takes
                                                    // it again if this was the last puppet; the other
                                                    // way round would leave the win unlocked.
                                                    Lock(0);
                                                    CheckWin();
                                                  }));
                             // The threads hang from the joints and go into the shadow with them.
                             for (int j : kThreads) {
                               const std::string thread = Thread(num, j);
                               if (!R().scene().Exists(thread)) continue;
                               const double x = O(thread).X(), y = O(thread).Y();
                               // The thread's target is worked out from where it is now, so it
                               // keeps its place relative to the moving body.
                               O(thread).Animate(rt::Prop::Pos, {{0, 0, {x, y}}, {0.4, 0, {x + to[0], y + to[1]}}});
                             }
                           }));
}

void mg_dollshop::ResetPuppets() {
  rt::Value* r = Rec();
  if (!r) return;
  // A copy of the old positions, needed after the record is overwritten: it gives the angles to
  // start from and tells which puppets had fitted.
  const rt::Value old = (*r)["state2"];
  rt::Value pose = rt::Value::array();
  for (const auto& puppet : StartPose()) pose.push_back(rt::Value(puppet));
  (*r)["state2"] = pose;
  man_ready = 0;
  if (old == pose) return;
  // Makes Update carry the threads along while the joints and bodies move back. The timer below
  // ends this after 1 s, well past the longest animation of 0.4 s.
  is_skip = true;
  Lock(1);
  for (int i = 1; i <= kPuppets; ++i) {
    O(Man(i)).SetInput(true);
    bool fitted = true;
    for (int j = 1; j <= kJoints; ++j) {
      const int was = static_cast<int>(rt::Num(old[i - 1][j - 1]));
      fitted = fitted && was + Glitch()[i - 1][j - 1] == 0;
      O(Joint(i, j)).Animate(rt::Prop::Angle, Line(JointAngle(i, j, was), JointAngle(i, j, Position(i, j)), 0.3));
    }
    // Puppets that had fitted stand in their shadow and must come out of it as well; the others
    // have only their joints to turn.
    if (!fitted) continue;
    const double* from = kShadowCor[i - 1];
    O(Body(i)).Animate(rt::Prop::Pos, {{0, 0, {from[0], from[1]}}, {0.4, 0, {0, 0}}});
    O(Body(i)).Animate(rt::Prop::Color, {{0, 0, {0.6, 0.6, 0.6}}, {0.4, 0, {1, 1, 1}}});
  }
  Timer(1, [this] {
    Lock(0);
    is_skip = false;
  });
}

void mg_dollshop::Straighten() {
  std::vector<int> marked;
  for (int i = 1; i <= kPuppets; ++i) {
    // Puppets that already fitted are in their shadow and are not sent there again. The test uses
    // the saved positions, which this method leaves unchanged.
    if (!PuppetFits(i)) marked.push_back(i);
    for (int j = 1; j <= kJoints; ++j) {
      const double from = O(Joint(i, j)).Angle();
      O(Joint(i, j)).Animate(rt::Prop::Angle, Line(from, 0, 0.3));
    }
  }
  // Set before any DollFinished ends, so each of their CheckWin calls starts the win delay. They
  // share one timer, so a later call restarts the delay.
  man_ready = kPuppets;
  Timer(0.6, [this, marked] {
    for (int i : marked) DollFinished(i);
    // Covers the case where no puppet was marked and no DollFinished will call CheckWin.
    Timer(3.3, [this] { CheckWin(); });
  });
}

// ------------------------------------------------------------------------------ helpers

void mg_dollshop::Timer(double seconds, rt::Callback fn) {
  if (!R().scene().Exists(kTimer)) {
    R().trace().Line("[ mg_dollshop ] no timer '" + std::string(kTimer) + "'");
    return;
  }
  // There is one timer for the whole puzzle: a new delay replaces a pending one, whose callback
  // then does not run. Callers must not count on two delays at once.
  O(kTimer).TimerStop();
  O(kTimer).SetDuration(seconds).OnEnd(Safe(std::move(fn))).TimerStart(seconds);
}

void mg_dollshop::SetAnim(const std::string& obj, const std::string& anim, int frame, bool play, rt::Callback end) {
  rt::Object* o = O(obj).Raw();
  if (!o) return;
  // The old sequence is stopped before the new name and frame are set. `end` is handed on when a
  // named sequence is played; for a still picture, or an object that is not there, it is dropped
  // without being called.
  R().clock().StopSequence(obj);
  o->mutable_extra().sequence = anim;
  O(obj).SetFrame(frame);
  if (play && !anim.empty()) R().clock().PlaySequence(obj, anim, false, std::move(end));
}

void mg_dollshop::SetSlot(int slot, const std::string& anim, int frame, bool play, rt::Callback end) {
  SetAnim(Slot(slot), anim, frame, play, std::move(end));
}

void mg_dollshop::ShowStanding(int slot, int n) {
  // A slot without a valid template number is shown empty. A standing template is the first frame
  // of its removal sequence, held still.
  if (n < 1 || n > kTemplates) return SetSlot(slot, "", 0, false);
  SetSlot(slot, kPics[n - 1].take_out, 0, false);
}

void mg_dollshop::Sound(const std::string& name) { cmn().PlayAudio("snd", kAudio + name); }

void mg_dollshop::Lock(int state) { cmn().Lock(state); }

void mg_dollshop::SetDragMode(bool on) { R().device().drag_mode = on ? "drag" : "none"; }

// For puppet 2's joint 1, with an offset of -2, position 1 gives -pi/7 and position 2 gives 0,
// which is upright.
double mg_dollshop::JointAngle(int man, int part, int pos) const { return (pos + Glitch()[man - 1][part - 1]) * kStep; }

}  // namespace game
