/*
 * Four members carry the state: zoomed_ names the picture at the centre, current_ is its number,
 * home_ is the slot it returns to, and busy_ refuses taps and arrows while pictures move.
 * ScreenDown chooses between ZoomIn and ZoomOut, and ArrowDown swaps the zoomed picture for its
 * neighbour. Each of these starts its animations together and lets one of them call SlideEnd,
 * which clears busy_. The remaining buttons leave for the main menu.
 */
#include "game/levels/menu/rm_sequel/rm_sequel.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr double kCentreX = 512, kCentreY = 384;
constexpr double kSlideOut = 1100;
constexpr const char* kAnalyticsName = "sneak_peek_closed";

// Curves: positions, angles, scales and the page dot's x and alpha ease (3); depths and the
// other alphas move linearly (0).
constexpr int kEase = 3, kLinear = 0;

std::optional<int> Arg(rt::Runtime& rt, const std::string& object) { return rt::ReadInt(rt.O(object).Data("arg")); }
}  // namespace

// A number outside 1 to 3 gets picture 1's slot, so the index stays inside the table.
const rm_sequel::Slot& rm_sequel::Home(int picture) {
  static const Slot kSlots[kPictures] = {{230, 640, 3, 0, -48}, {230, 400, 2, 0, 0}, {230, 160, 1, 0, 47}};
  return kSlots[(picture >= 1 && picture <= kPictures ? picture : 1) - 1];
}

// Enough for steps of one, which is all ArrowDown takes: 3 + 1 gives 1, and 1 - 1 gives 3.
int rm_sequel::Wrap(int picture) {
  if (picture > kPictures) return 1;
  if (picture < 1) return kPictures;
  return picture;
}

void rm_sequel::Bind(rt::Bindings& b) {
  b.Add("ScreenDown", &rm_sequel::ScreenPressed);
  b.Add("ArrowDown", &rm_sequel::ArrowPressed);
  b.Add("BackDown", &rm_sequel::BackDown);
  b.Add("SequelDown", &rm_sequel::SequelDown);
  b.Add("SequelFeedbackDown", &rm_sequel::SequelFeedbackDown);
}

void rm_sequel::Init() {
  if (auto* r = Mod<room>("room")) r->Define(Name());
}

void rm_sequel::PreClose() { R().device().Analytics(kAnalyticsClosed, kAnalyticsName); }

void rm_sequel::Click() { cmn().PlayAudio("snd", kClickSound); }

// Without the common_impl module this does nothing, and busy_ alone holds back further taps.
void rm_sequel::TapDown(double seconds) {
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().TapDown(seconds);
}

void rm_sequel::ScreenPressed(const rt::Pointer& p) { ScreenDown(Arg(R(), p.object)); }

void rm_sequel::ArrowPressed(const rt::Pointer& p) {
  // A missing direction becomes 0 and is ignored by the check below.
  const int direction = Arg(R(), p.object).value_or(0);
  if (direction == -1 || direction == 1) ArrowDown(direction);
}

void rm_sequel::ScreenDown(std::optional<int> picture) {
  if (busy_) return;
  int n = picture.value_or(current_);
  // While a picture is zoomed, a tap anywhere zooms that one out: none is left at the centre.
  if (zoomed_) n = current_;
  // current_ is 0 until the first zoom, so a tap that brings no number before then ends here.
  if (n < 1 || n > kPictures) return;
  Click();
  TapDown(kTapBlock);
  // The scale decides the direction: 1 is zoomed, 0.3 is home. Scales in between are not met here,
  // because busy_ turns taps away while a picture moves.
  if (O(Screen(n)).Scale().x == kZoomedScale) ZoomOut(n);
  else ZoomIn(n);
  busy_ = true;
}

void rm_sequel::ZoomOut(int n) {
  O(kBlack).SetInput(false);
  O(kControls).SetVisible(false).SetActive(false).SetInput(false);
  O(kBlack).Animate(rt::Prop::Alpha, {{0, kLinear, {kBlackAlpha}}, {0.2, kLinear, {0}}});
  rt::Obj pic = O(Screen(n));
  pic.Animate(rt::Prop::Pos, {{0, kEase, {kCentreX, kCentreY}}, {0.3, kEase, {home_.x, home_.y}}});
  pic.Animate(rt::Prop::Z, {{0, kLinear, {kZoomedDepth}}, {0.1, kLinear, {home_.depth}}});
  pic.Animate(rt::Prop::Angle, {{0, kEase, {0}}, {0.3, kEase, {home_.angle}}});
  pic.Animate(rt::Prop::Scale, {{0, kEase, {kZoomedScale, kZoomedScale}}, {0.3, kEase, {kHomeScale, kHomeScale}}});
  O(kCircles).Animate(rt::Prop::Alpha, {{0, kLinear, {1}}, {0.3, kLinear, {0}}}, Safe([this] { SlideEnd(); }));
  // Reset only after the keys above have taken their values from home_; done earlier, the picture
  // would fly to 0, 0.
  home_ = Slot{0, 0, 0, 0, 0};
  zoomed_.reset();
}

void rm_sequel::ZoomIn(int n) {
  current_ = n;
  rt::Obj pic = O(Screen(n));
  // Position, depth and angle are taken from the object itself, so ZoomOut returns it to exactly
  // where it stood. Only the dot's x comes from the table.
  home_ = Slot{pic.X(), pic.Y(), pic.Z(), pic.Angle(), Home(n).dot_x};
  zoomed_ = Screen(n);
  O(kBlack).SetInput(true);
  O(kControls).SetVisible(true).SetActive(true).SetInput(true);
  O(kBlack).Animate(rt::Prop::Alpha, {{0, kLinear, {0}}, {0.2, kLinear, {kBlackAlpha}}});
  // The controls stay invisible for 0.1 s and are fully shown at 0.4 s, slightly after SlideEnd
  // has cleared busy_ at 0.3 s.
  O(kControls).Animate(rt::Prop::Alpha, {{0, kLinear, {0}}, {0.1, kLinear, {0}}, {0.4, kLinear, {1}}});
  pic.Animate(rt::Prop::Pos, {{0, kEase, {home_.x, home_.y}}, {0.3, kEase, {kCentreX, kCentreY}}});
  pic.Animate(rt::Prop::Z, {{0, kLinear, {home_.depth}}, {0.1, kLinear, {kZoomedDepth}}});
  pic.Animate(rt::Prop::Angle, {{0, kEase, {home_.angle}}, {0.3, kEase, {0}}});
  pic.Animate(rt::Prop::Scale, {{0, kEase, {kHomeScale, kHomeScale}}, {0.3, kEase, {kZoomedScale, kZoomedScale}}});
  O(kCircles).Animate(rt::Prop::Alpha, {{0, kLinear, {0}}, {0.3, kLinear, {1}}}, Safe([this] { SlideEnd(); }));
  O(kCircle).SetX(Home(n).dot_x);
}

void rm_sequel::ArrowDown(int d) {
  if (busy_ || !zoomed_ || (d != -1 && d != 1)) return;
  TapDown(kArrowBlock);
  Click();
  // The zoomed picture slides out and is back in its slot at 1 s.
  const Slot out_home = home_;
  rt::Obj out = O(*zoomed_);
  // The two keys at 1 s make a jump: for direction 1 the picture slides to x = 512 + 1100 = 1612,
  // for -1 to x = -588, and from there it is put straight into its slot. out_home is a copy
  // because home_ is overwritten below while the keys still need the old slot.
  out.Animate(rt::Prop::Pos, {{0, kEase, {kCentreX, kCentreY}},
                              {1, kEase, {kCentreX + kSlideOut * d, kCentreY}},
                              {1, kEase, {out_home.x, out_home.y}}});
  out.Animate(rt::Prop::Z,
              {{0, kLinear, {kZoomedDepth}}, {0.8, kLinear, {kZoomedDepth}}, {0.9, kLinear, {out_home.depth}}});
  out.Animate(rt::Prop::Angle, {{0, kEase, {0}}, {1, kEase, {out_home.angle}}});
  out.Animate(rt::Prop::Scale, {{0, kEase, {kZoomedScale, kZoomedScale}}, {1, kEase, {kHomeScale, kHomeScale}}});

  // Read before current_ moves on, since the dot's animation starts from the old page.
  const double old_dot = Home(current_).dot_x;
  current_ = Wrap(current_ + d);
  const Slot& in_home = Home(current_);
  // From here on home_ belongs to the incoming picture, so that a later ZoomOut sends that one to
  // its own slot.
  home_ = in_home;
  zoomed_ = Screen(current_);

  // The dot changes place at 0.3 s, just when its alpha reaches 0, so the jump is not seen. Paging
  // on from picture 3 takes it from 47 to -48.
  O(kCircle).Animate(rt::Prop::X, {{0, kEase, {old_dot}}, {0.3, kEase, {old_dot}}, {0.3, kEase, {in_home.dot_x}}});
  O(kCircle).Animate(rt::Prop::Alpha, {{0, kEase, {1}}, {0.3, kEase, {0}}, {1.0, kEase, {1}}});
  O(kControls).Animate(rt::Prop::Alpha,
                       {{0, kLinear, {1}}, {0.3, kLinear, {0}}, {1, kLinear, {0}}, {1.3, kLinear, {1}}});

  rt::Obj in = O(*zoomed_);
  in.Animate(rt::Prop::Pos, {{0, kEase, {in_home.x, in_home.y}}, {0.3, kEase, {kCentreX, kCentreY}}});
  in.Animate(rt::Prop::Z, {{0, kLinear, {kZoomedDepth}}, {1, kLinear, {kZoomedDepth}}});
  in.Animate(rt::Prop::Angle, {{0, kEase, {0}}, {1, kEase, {in_home.angle}}});
  // The longest run of the incoming picture: it ends at 1.3 s, together with the controls' return
  // and the kArrowBlock time, and therefore it is the one that clears busy_.
  in.Animate(rt::Prop::Scale, {{0, kEase, {0.4, 0.4}}, {1.3, kEase, {kZoomedScale, kZoomedScale}}},
             Safe([this] { SlideEnd(); }));
  busy_ = true;
}

void rm_sequel::BackDown() {
  Click();
  // The closing itself reports the screen closed (PreClose), once for every way out.
  if (auto* c = Common()) c->GotoRoom("rm_menu");
}

// The room is left right after the request; no result of it is read here.
void rm_sequel::SequelDown() {
  Click();
  R().device().RatingRequest();
  if (auto* c = Common()) c->GotoRoom("rm_menu");
}

void rm_sequel::SequelFeedbackDown() {
  Click();
  R().device().FeedbackRequest();
  if (auto* c = Common()) c->GotoRoom("rm_menu");
}

}  // namespace game
