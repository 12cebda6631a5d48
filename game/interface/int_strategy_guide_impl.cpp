/*
 * Connects the strategy guide's objects on screen with the guide module. Presses on buttons,
 * picture slots and the zoom window go to the guide's methods, and the end of a book or page fade
 * comes back through Ended to its EventAnimEnd. Init must run first: it fills the layout table,
 * binds the handlers and detaches the zoom window. ShowAnim and HideAnim also enter the guide in
 * the interface's list and take it out again.
 */
#include "game/interface/int_strategy_guide_impl.h"

#include "game/shared/dialogs/dialogs.h"
#include "game/shared/fade.h"
#include "game/shared/interface/int_strategy_guide.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {

// The two text widths, the picture columns (a single one in the middle) and the picture rows.
constexpr double kTextWide = 300, kTextNarrow = 300;
constexpr double kColLeft = 200, kColRight = 400, kColSingle = 300;
constexpr double kRowTop = -140, kRowMid = 0, kRowLow = 140;

// The answer can be null, so each caller checks it before use.
int_strategy_guide* Guide(rt::Runtime& rt) { return rt.modules().Get<int_strategy_guide>(int_strategy_guide::kRoot); }

}  // namespace

void int_strategy_guide_impl::Init() {
  SetConstants({.DIRECTION = 0});
  SHOW_ANIM_TIME = 0.6;
  HIDE_ANIM_TIME = 0.6;
  // The index is the number of pictures, so the order of the rows matters. Within a row the
  // pictures run left to right, then down: with four, the third stands at (200, 0). Entry 0 has
  // text only, and the fifth of five pictures stands in the right column, at (400, 140).
  PAGE_CONTENT_DATA = {{
      {kTextWide, {}},
      {kTextNarrow, {{kColSingle, kRowTop}}},
      {kTextNarrow, {{kColSingle, kRowTop}, {kColSingle, kRowMid}}},
      {kTextNarrow, {{kColSingle, kRowTop}, {kColSingle, kRowMid}, {kColSingle, kRowLow}}},
      {kTextNarrow, {{kColLeft, kRowTop}, {kColRight, kRowTop}, {kColLeft, kRowMid}, {kColRight, kRowMid}}},
      {kTextNarrow,
       {{kColLeft, kRowTop}, {kColRight, kRowTop}, {kColLeft, kRowMid}, {kColRight, kRowMid}, {kColRight, kRowLow}}},
      {kTextNarrow,
       {{kColLeft, kRowTop},
        {kColRight, kRowTop},
        {kColLeft, kRowMid},
        {kColRight, kRowMid},
        {kColLeft, kRowLow},
        {kColRight, kRowLow}}},
  }};

  BindHover(kButtonClose, [this] {
    if (auto* g = Guide(R())) g->ButtonCloseMouseDown();
  });
  BindHover(kButtonToc, [this] {
    if (auto* g = Guide(R())) g->ButtonTOCMouseDown();
  });
  BindHover(kButtonNext, [this] {
    if (auto* g = Guide(R())) g->ButtonNextMouseDown();
  });
  BindHover(kButtonPrev, [this] {
    if (auto* g = Guide(R())) g->ButtonPrevMouseDown();
  });
  // Slots are numbered from 1, and i is captured by value, so each handler keeps its own number
  // for ImageShow.
  for (int i = 1; i <= int_strategy_guide::kSlots; ++i) {
    BindHover(int_strategy_guide::kImageSlot + std::to_string(i), [this, i] {
      if (auto* g = Guide(R())) g->ImageShow(i);
    });
  }

  // The window is bound by hand instead of through BindHover because hovering it changes the
  // cursor rather than playing a button animation.
  rt::Obj window = O(int_strategy_guide::kWindow);
  window.SetHandler(rt::InputEvent::Press, SafeHandler([this](const rt::Pointer&) {
                      if (auto* g = Guide(R())) g->ImageHide();
                    }));
  window.SetHandler(rt::InputEvent::Enter,
                    SafeHandler([this](const rt::Pointer&) { R().input().SetCursor(cursor::CURSOR_DOWN); }));
  window.SetHandler(rt::InputEvent::Leave,
                    SafeHandler([this](const rt::Pointer&) { R().input().SetCursor(cursor::CURSOR_DEFAULT); }));
  // The zoom window is out of the book until the window stack takes it.
  window.Detach();
}

// The handlers outlive this call, so they hold their own copies of the object's name and of the
// action; a reference to either parameter would dangle.
void int_strategy_guide_impl::BindHover(const std::string& object, std::function<void()> press) {
  rt::Obj o = O(object);
  o.SetHandler(rt::InputEvent::Press, SafeHandler([press](const rt::Pointer&) { press(); }));
  o.SetHandler(rt::InputEvent::Enter, SafeHandler([this, object](const rt::Pointer&) {
                 if (auto* ui = Mod<interface>("interface")) ui->ButtonMouseEnterAnim(object);
               }));
  o.SetHandler(rt::InputEvent::Leave, SafeHandler([this, object](const rt::Pointer&) {
                 if (auto* ui = Mod<interface>("interface")) ui->ButtonMouseLeaveAnim(object);
               }));
}

void int_strategy_guide_impl::ShowAnim(const std::string& event_id) {
  // The guide is listed before the fade starts, not when it ends.
  if (auto* ui = Mod<interface>("interface")) ui->AddIntToList(int_strategy_guide::kRoot);
  O(Name()).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {SHOW_ANIM_TIME, 0, {1}}},
                    Safe([this, event_id] { Ended(event_id); }));
}

void int_strategy_guide_impl::HideAnim(const std::string& event_id) {
  // The guide leaves the list at once, while the book is still fading out.
  if (auto* ui = Mod<interface>("interface")) ui->RemoveIntFromList(int_strategy_guide::kRoot);
  O(Name()).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {HIDE_ANIM_TIME, 0, {0}}},
                    Safe([this, event_id] { Ended(event_id); }));
}

// Book and page fades all finish in Ended, so the event id is the only thing that tells the guide
// which of them is over.
void int_strategy_guide_impl::PageShowAnim(const std::string& object, const std::string& event_id) {
  FadeAtFullSpeed(O(object), 1, int_strategy_guide::PAGE_FADE_TIME, 0, Safe([this, event_id] { Ended(event_id); }));
}

void int_strategy_guide_impl::PageHideAnim(const std::string& object, const std::string& event_id) {
  FadeAtFullSpeed(O(object), 0, int_strategy_guide::PAGE_FADE_TIME, 0, Safe([this, event_id] { Ended(event_id); }));
}

void int_strategy_guide_impl::Ended(const std::string& event_id) {
  if (auto* g = Guide(R())) g->EventAnimEnd(event_id);
}

}  // namespace game
