#include "game/levels/common/room_impl.h"

#include "game/levels/common/minigame_table.h"
#include "game/shared/room.h"

namespace game {

namespace {
// A 64 x 64 picture scaled so that it covers 1366 x 768 around the field centre.
constexpr double kBlackX = 512, kBlackY = 384;
constexpr double kBlackScaleX = 21.3438, kBlackScaleY = 12;
}  // namespace

void room_impl::Init() {
  VIA_BLACK_SCREEN = true;
  BLACK_NAME = "spr_room_black_screen";
  FADE_TIME = 1.0;
  change_inprogress = false;
}

void room_impl::PlaceBlack() { O(BLACK_NAME).SetPos(kBlackX, kBlackY).SetScale(kBlackScaleX, kBlackScaleY); }

void room_impl::Fade(const std::string& obj, double a, double b, double t, rt::Callback done) {
  if (O(obj).Exists()) O(obj).Animate(rt::Prop::Alpha, {{0, 0, {a}}, {t, 0, {b}}});
  // The step runs on the clock rather than on the animation's own end trigger: another
  // animation of the same property (a hook fading its room) would drop that trigger and leave
  // the change unfinished.
  R().clock().After(t, std::move(done));
}

rt::Callback room_impl::StepEnd(const std::string& step, bool last) {
  return Safe([this, step, last] {
    // Whatever the step meets, the change ends: a flag left set would refuse every item use.
    try {
      if (auto* r = Mod<room>("room")) r->EventAnimEnd(step);
    } catch (const std::exception& e) {
      R().ReportScriptError(e.what(), "room step " + step);
    } catch (...) {
      R().ReportScriptError("unknown exception", "room step " + step);
    }
    if (!last) return;
    change_inprogress = false;
    // Looked up again: the step's hooks may have loaded the room manager anew.
    auto* r = Mod<room>("room");
    if (!r) return;
    const bool goes_on = !r->Waiting().empty();
    r->ChangeEnded();
    // A mini-game entered on a solved board wins once the way in has ended.
    if (!goes_on && !r->Busy()) ResumeWinOf(R(), r->GetCurrent(), "");
  });
}

void room_impl::ShowBlack(const std::string& step) {
  change_inprogress = true;
  PlaceBlack();
  Fade(BLACK_NAME, 0, 1, FADE_TIME / 2, StepEnd(step, false));
  PlaceBlack();
}

void room_impl::HideBlack(const std::string& step) {
  // Also set for the first change of a level, which has no fade-in: an item use while the
  // screen uncovers is refused whatever the change.
  change_inprogress = true;
  Fade(BLACK_NAME, 1, 0, FADE_TIME / 2, StepEnd(step, true));
  PlaceBlack();
}

void room_impl::Hide(const std::string& step, const std::string& room_name) {
  change_inprogress = true;
  Fade(room_name, 1, 0, FADE_TIME, StepEnd(step, false));
}

void room_impl::Show(const std::string& step, const std::string& room_name) {
  change_inprogress = true;
  Fade(room_name, 0, 1, FADE_TIME, StepEnd(step, true));
}

}  // namespace game
