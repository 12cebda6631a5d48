/*
 * Lays 184 text lines in one container and scrolls it past together with a logo, while timers
 * change the music and bring up sketches one after another. PreOpen builds the layout and starts
 * the scroll; Open starts the timers, whose end callbacks carry the sequence on. The skip, the
 * gate and the scroll's end meet in Exit, where leaving_ lets only the first through and the
 * destination is chosen. Close stops timers and animations, puts positions back and drops the
 * screen subscription, whose id is 0 while there is none.
 */
#include "game/levels/menu/rm_credits/rm_credits.h"

#include <algorithm>
#include <array>

#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
// The lines that follow an empty row; lines 7 and 67 follow a longer gap of their own.
constexpr std::array<int, 57> kAfterEmptyRow = {
    1,   2,   4,   6,   9,   11,  13,  19,  21,  23,  25,  28,  31,  33,  35,  45,  49,  51,  59,
    62,  66,  68,  71,  72,  74,  76,  78,  80,  82,  83,  85,  87,  89,  94,  108, 110, 115, 116,
    118, 120, 122, 124, 127, 131, 132, 134, 136, 138, 140, 158, 160, 162, 168, 174, 179, 183, 184};
constexpr double kRow = 36;

double Gap(int i) {
  if (i == 7) return 320;
  if (i == 67) return 330;
  return std::find(kAfterEmptyRow.begin(), kAfterEmptyRow.end(), i) != kAfterEmptyRow.end() ? kRow : 0;
}
}  // namespace

double rm_credits::LineY(int i) {
  double y = 0;
  for (int k = 1; k <= std::min(i, kLines); ++k) y += Gap(k) + kRow;
  return y;
}

void rm_credits::Bind(rt::Bindings& b) {
  b.Add("Exit", &rm_credits::Exit);
  b.Add("ExitEnter", &rm_credits::ExitEnter);
  b.Add("ExitLeave", &rm_credits::ExitLeave);
  b.Add("SkipMouseEnterAnim", &rm_credits::SkipMouseEnterAnim);
  b.Add("SkipMouseLeaveAnim", &rm_credits::SkipMouseLeaveAnim);
  b.Add("MouseEnter", &rm_credits::MouseEnter);
  b.Add("MouseLeave", &rm_credits::MouseLeave);
  b.Add("WideScreenUpdate", &rm_credits::WideScreenUpdate);
}

void rm_credits::Init() {
  if (auto* r = Mod<room>("room")) r->Define(Name());
  // Sketch n starts 34 + 12 * (n - 1) seconds after Open, so the tenth starts at 142 s, well
  // inside the 230 s scroll.
  first_sketch_time = 34;
  next_sketch_time = 12;
  sketch_count = kSketches;
}

void rm_credits::LayOut() {
  for (int i = 1; i <= kLines; ++i) {
    O(Line(i)).SetPos(kLineX, LineY(i)).SetFontSize(i == 1 ? 24 : 21).SetData("outline", 2);
  }
}

void rm_credits::PreOpen() {
  // Without this a room opened a second time would refuse every Exit.
  leaving_ = false;
  cmn().StopAllEnv();
  if (common* c = Common(); c && c->IsInSubRoom()) c->CloseSubRoom();
  if (auto* ui = Mod<interface>("interface")) {
    // Shown again by Exit when it returns to a chapter room, or by Close when the room is left
    // another way.
    ui->InterfaceSetVisible(false, true);
    ui->InterfaceSetInput(false);
  }
  O(kEmblem).SetAlpha(1);
  LayOut();
  for (int n = 1; n <= kSketches; ++n) O(Sketch(n)).SetAlpha(0);
  O(kTexts).SetY(kTextsStartY);
  O(kLogo).SetAlpha(0).SetY(kLogoY);
  // Texts and logo reach the same end value at the same moment. The texts cover 9873 in 230 s and
  // the logo 9517 in the 223.7 s after its hold, so both average about 43 a second and seem to
  // move together.
  O(kTexts).Animate(rt::Prop::Y, {{0, 0, {kTextsStartY}}, {kScrollTime, 0, {kTextsEndY}}});
  // The logo's scroll is the one whose end leaves the room.
  O(kLogo).Animate(rt::Prop::Y, {{0, 0, {kLogoY}}, {kLogoHold, 0, {kLogoY}}, {kScrollTime, 0, {kTextsEndY}}},
                   Safe([this] { Exit(); }));
  // The logo is invisible from 90 s on, but its Y animation must run to the end, since its
  // callback leaves the room.
  O(kLogo).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}, {59, 0, {1}}, {90, 0, {0}}});
  // Places the skip control for the present screen; the subscription below covers later changes.
  WideScreenUpdate();
  // Close sets the id back to 0; the test keeps a repeated PreOpen from subscribing twice.
  if (screen_sub_ == 0) {
    screen_sub_ = R().bus().Subscribe(
        rt::msg::kScreenChange, [this](const std::string&, const rt::Value&) { WideScreenUpdate(); }, weak_from_this());
  }
}

void rm_credits::Open() {
  cmn().StopAllEnv();
  cmn().StopAllMus();
  cmn().PlayAudio("mus", kFirstMusic, false);
  O(kMusicTimer).OnEnd(Safe([this] { cmn().PlayAudio("mus", kSecondMusic, false); }));
  O(kMusicTimer).TimerStart(kMusicChange);
  O(kSketchTimer).OnEnd(Safe([this] { ShowSketch(1); }));
  O(kSketchTimer).TimerStart(first_sketch_time);
}

void rm_credits::ShowSketch(int n) {
  if (n < 1 || n > kSketches) return;
  // Fades in for 1 s, stays until 9 s and is gone at 10 s, which leaves 2 s of no sketch before
  // the next one starts at 12 s.
  O(Sketch(n)).Animate(rt::Prop::Alpha, {{0, 1, {0}}, {1, 1, {1}}, {9, 1, {1}}, {10, 1, {0}}});
  if (n >= sketch_count) return;
  // One timer serves all the sketches: each sets the callback for its successor and starts the
  // timer again. The last returns above, which ends the chain.
  O(kSketchTimer).OnEnd(Safe([this, n] { ShowSketch(n + 1); }));
  O(kSketchTimer).TimerStart(next_sketch_time);
}

// Exit calls this at once, before the room has closed; Close calls it again for leaves that did
// not pass through Exit.
void rm_credits::StopRunning() {
  // The room's timers stop with it: no music change or sketch after the credits are left.
  O(kMusicTimer).TimerStop();
  O(kSketchTimer).TimerStop();
}

void rm_credits::Close() {
  StopRunning();
  cmn().StopAllMus();
  O(kTexts).StopAnim(rt::Prop::Y);
  O(kLogo).StopAnim(rt::Prop::Y);
  O(kLogo).StopAnim(rt::Prop::Alpha);
  for (int n = 1; n <= kSketches; ++n) O(Sketch(n)).StopAnim(rt::Prop::Alpha);
  O(kTexts).SetY(kTextsStartY);
  O(kLogo).SetAlpha(0).SetY(kLogoY);
  if (screen_sub_ != 0) {
    R().bus().Unsubscribe(screen_sub_);
    screen_sub_ = 0;
  }
  // Left for another room rather than by the exit (a toast or the flower counter pressed on the
  // way in): the interface hidden for the credits comes back with them.
  if (!leaving_ && !cmn().is_inmenunow) {
    if (auto* ui = Mod<interface>("interface")) {
      ui->InterfaceSetVisible(true, true);
      ui->InterfaceSetInput(true);
    }
  }
}

// True while the story still runs. The gamewin flag is read from the progress named in the saved
// state, while the chapter module is found through the current progress type. Anything but a
// gamewin of true counts as not won and is enough by itself; after a win the answer is true only
// if the chapter module reports in_progress.
bool rm_credits::ReturnsToChapter() const {
  common* c = Common();
  if (!c) return false;
  const std::string type = prg().current.value_or("");
  const std::string level = rt::Str(rt::At(c->ProgressCommon(type), "chapter"));
  const std::string in_use = rt::Str(rt::At(State(), "currentprogress"));
  const bool won = rt::At(c->ProgressCommon(in_use), "gamewin") == true;
  // An empty chapter name, or a module of another type, gives null here, and then gamewin alone
  // decides.
  auto* chapter = level.empty() ? nullptr : dynamic_cast<ChapterInProgress*>(R().modules().Get(level));
  return !won || (chapter && chapter->in_progress);
}

void rm_credits::Exit() {
  // The skip, the back gate, the back key and the scroll's end may all ask: one leave only.
  if (leaving_) return;
  // Set before any switch, because Close reads it to tell this leave from one by another route.
  leaving_ = true;
  StopRunning();
  if (cmn().is_inmenunow) {
    cmn().LevelSwitch("menu", std::string("game"));
    return;
  }
  common* c = Common();
  const std::string back = c ? c->GetCurrentRoom() : "";
  // With no room name to go back to, the main menu is the fallback even while the story runs.
  if (!ReturnsToChapter() || back.empty()) {
    cmn().LevelSwitch("menu", std::string("game"));
    return;
  }
  if (auto* ui = Mod<interface>("interface")) {
    ui->InterfaceSetVisible(true, true);
    ui->InterfaceSetInput(true);
  }
  cmn().GotoRoom(back);
}

void rm_credits::ExitEnter() {
  auto fade = [this](const char* name, double from, double to, double seconds) {
    O(name).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}});
  };
  fade(kBackFxClose, O(kBackFxClose).Alpha(), 1, 0.3);
  const double a = O(kBackFocus).Alpha();
  // Shortens the fade when the glow is already partly lit: from alpha 0 it takes 1.5 s, from 0.2
  // it takes 1.2 s.
  const double t = 1.5 * (1 - a);
  fade(kBackFocus, a, 0.5, t);
  fade(kBackFx, a, 0.7, t);
  fade(kBackFx2, a, 0.7, t);
  if (auto* ui = Mod<interface>("interface")) ui->PopupShow("menu");
  R().input().SetCursor(cursor::CURSOR_DOWN);
}

void rm_credits::ExitLeave() {
  auto fade = [this](const char* name, double from, double to, double seconds) {
    O(name).Animate(rt::Prop::Alpha, {{0, 0, {from}}, {seconds, 0, {to}}});
  };
  fade(kBackFxClose, O(kBackFxClose).Alpha(), 0, 0.3);
  const double a = O(kBackFocus).Alpha();
  fade(kBackFocus, a, 0, 1);
  fade(kBackFx, a, 0, 1);
  fade(kBackFx2, a, 0, 1);
  if (auto* ui = Mod<interface>("interface")) ui->PopupHide();
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
}

void rm_credits::SkipMouseEnterAnim() {
  const double a = O(kSkipFocus).Alpha();
  // The time shrinks with the distance left, so the speed stays the same: from 0.6 up to 1 takes
  // 0.2 s, and SkipMouseLeaveAnim takes 0.3 s from 0.6 down to 0.
  O(kSkipFocus).Animate(rt::Prop::Alpha, {{0, 2, {a}}, {0.5 * (1 - a), 2, {1}}});
  R().input().SetCursor(cursor::CURSOR_HAND);
}

void rm_credits::SkipMouseLeaveAnim() {
  const double a = O(kSkipFocus).Alpha();
  O(kSkipFocus).Animate(rt::Prop::Alpha, {{0, 1, {a}}, {0.5 * a, 1, {0}}});
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
}

namespace {
// "obj_x" gives "spr_x_focus"; a sender without the prefix has no focus sprite.
std::string FocusOf(const std::string& sender) {
  // With a start position of 0, rfind matches only at the beginning of the name.
  if (sender.rfind("obj_", 0) != 0) return "";
  return "spr_" + sender.substr(4) + "_focus";
}
}  // namespace

void rm_credits::MouseEnter(const rt::Pointer& p) {
  const std::string focus = FocusOf(p.object);
  // A sender without a focus sprite in the scene still gets the hand cursor below.
  if (!focus.empty() && R().scene().Exists(focus)) {
    O(focus).Animate(rt::Prop::Alpha, {{0, 0, {O(focus).Alpha()}}, {0.5, 0, {1}}});
  }
  R().input().SetCursor(cursor::CURSOR_HAND);
}

void rm_credits::MouseLeave(const rt::Pointer& p) {
  const std::string focus = FocusOf(p.object);
  if (!focus.empty() && R().scene().Exists(focus)) {
    O(focus).Animate(rt::Prop::Alpha, {{0, 0, {O(focus).Alpha()}}, {0.5, 0, {0}}});
  }
  R().input().SetCursor(cursor::CURSOR_DEFAULT);
}

void rm_credits::WideScreenUpdate() {
  const auto& d = R().display();
  // Shifts the control by half of the width beyond 1024: an app_w of 1366 gives 1011 + 171 = 1182.
  O(kSkip).SetX(d.widescreen ? kSkipX + 0.5 * (d.app_w - 1024) : kSkipX);
}

}  // namespace game
