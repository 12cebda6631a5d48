/*
 * Runs a puzzle in which six books are swapped two at a time until slot i holds book i. The saved
 * record keeps the arrangement as a list of book numbers by slot, and the scene positions are
 * drawn from it. OpenMg fades the board in, ChooseBook turns clicks into selections and swaps, and
 * CheckWin, run after each swap or skip, either gives input back or starts the fades that end in
 * Win. The flags opening_, in_fly and winning_ mark the animated stretches, and most entry points
 * return early while one is set. Each Lock(1) taken for an animation has to be matched by a
 * Lock(0) in a later callback or timer.
 */
#include "game/levels/level2/rm_library/shelves.h"

#include <algorithm>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kRoom = "rm_library";
constexpr const char* kGame = "obj_shelves_game";
constexpr const char* kFly = "obj_shelves_game_fly";
constexpr const char* kGate = "gzz_shelves_mmg";
constexpr const char* kBooksTouch = "anm_shelves_books_touch";
constexpr const char* kBooksOpen = "obj_shelves_books_open";
constexpr const char* kGateLeft = "obj_int_frame_subroom_frame_gate_left";
constexpr const char* kButtonLeft = "obj_int_frame_subroom_frame_button_left";
constexpr const char* kClick = "assets/levels/level1/mg_mechanism/audio/aud_clk_person";
constexpr const char* kChange = "assets/levels/level1/mg_mechanism/audio/aud_change_persons";
constexpr const char* kWinSound = "assets/levels/level2/rm_library/audio/aud_win_shelves";
constexpr const char* kWinMusic = "assets/levels/common/audio/aud_tarn8_7_mus";
constexpr const char* kFireEnv = "assets/levels/common/audio/audio2/aud_fire_env";
constexpr const char* kLibraryEnv = "assets/levels/common/audio/audio2/aud_librari_env";

// The time comes first and the interpolation last here, while rt::Key takes the interpolation
// second. This overload serves one-number properties such as alpha, the next one position and
// scale.
rt::Key K(double t, double v, int interp = 0) { return rt::Key{t, interp, {v}}; }
rt::Key K(double t, rt::Vec2 v, int interp = 0) { return rt::Key{t, interp, {v.x, v.y}}; }
}  // namespace

// Indexed by slot minus one, with the book number as value: slot 1 starts with book 4 and slot 6
// with book 2. No book starts in its own slot.
const std::array<int, shelves::kBooks> shelves::kStartState = {4, 1, 5, 6, 3, 2};
// Slot centres, three to a row: slot 5 is index 4, at (255, 120). Positions belong to slots, not
// to books.
const std::array<rt::Vec2, shelves::kBooks> shelves::kBookPos = {{
    {90, -120},
    {255, -120},
    {420, -120},
    {90, 120},
    {255, 120},
    {420, 120},
}};

// ------------------------------------------------------------------------------ record

bool shelves::Started() const { return host_.cmn().IsEventDone("use_book"); }
bool shelves::Won() const { return host_.cmn().IsEventDone(kElement); }
// Input goes on only at the end of the opening fade and off in Close, so a board that is still
// fading in does not count as shown.
bool shelves::Shown() const { return R().scene().Exists(kGame) && R().O(kGame).Input(); }

// Six entries, each within 1 to 6 and none repeated, can only be a permutation, so every book has
// exactly one slot. A list with two 3s fails at the second one. A missing skip is accepted,
// otherwise it must be 0 or 1.
bool shelves::BoardSound(const rt::Value& rec) {
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_array() || state.size() != kBooks) return false;
  std::array<bool, kBooks + 1> seen{};
  for (const rt::Value& v : state) {
    auto n = rt::ReadInt(v, 1, kBooks);
    if (!n || seen[*n]) return false;
    seen[*n] = true;
  }
  const rt::Value& skip = rt::At(rec, "skip");
  return skip.is_null() || rt::ReadInt(skip, 0, 1).has_value();
}

// Gives 0 for a bad slot, a missing record or an unreadable entry. As books count from 1, 0 never
// matches a slot number and such a board cannot pass as solved.
int shelves::State(int slot) const {
  const rt::Value* r = Rec();
  if (!r || !Valid(slot)) return 0;
  const rt::Value& state = rt::At(*r, "state");
  if (!state.is_array() || state.size() != kBooks) return 0;
  return rt::ReadInt(state[static_cast<size_t>(slot - 1)], 1, kBooks).value_or(0);
}

// Does not check the slot, so callers must pass one from 1 to kBooks. SwitchAnim gets its slots
// from FindIndex and stops on 0 first.
void shelves::SetState(int slot, int book) {
  if (rt::Value* r = Rec()) (*r)["state"][static_cast<size_t>(slot - 1)] = book;
}

int shelves::FindIndex(int book) const {
  for (int i = 1; i <= kBooks; ++i)
    if (State(i) == book) return i;
  return 0;
}

void shelves::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value state = rt::Value::array();
  for (int b : kStartState) state.push_back(b);
  (*r)["skip"] = 0;
  (*r)["state"] = state;
}

// ------------------------------------------------------------------------------ life

void shelves::Init_Shelves() {
  selected_figure = 0;
  in_fly = false;
  opening_ = false;
  winning_ = false;
  host_.game().hint[kElement] = hint_record{"click", kRoom, kZoom, "gzz_library_shelves", "", "", kGate};
  // The level load queues started elements too: only a won shelf is opened.
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { WonShelf(); }), kRoom);
}

void shelves::Load() {
  // BoardSound is handed over as the test for a saved record, and the start layout is written only
  // when StartsAfresh returns true.
  if (StartsAfresh(&BoardSound, "arrangement of the books")) StartConditions();
}

void shelves::WonShelf() {
  if (!Won()) return;
  rt::Scene& scene = R().scene();
  if (scene.Exists(kBooksOpen)) R().O(kBooksOpen).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
  if (scene.Exists("spr_library_shelves_books_open")) R().O("spr_library_shelves_books_open").SetAlpha(1);
  // The field takes its fly layer with it, so no book is left above the opened shelf.
  for (const char* gone : {kBooksTouch, kGame, kGate, "obj_shelves_use_book_2"}) scene.Delete(gone);
}

void shelves::PreOpen() {
  // The room's own ambience comes back in PreClose, which has to run for the won shelf too.
  host_.cmn().PlayAudio("env", kFireEnv, true);
  if (!Won()) DrawScene();
}

void shelves::PreClose() {
  Cmn& c = host_.cmn();
  c.StopAllEnv(kLibraryEnv);
  c.PlayAudio("env", kLibraryEnv, true);
  if (!Started() || Won()) return;
  c.MiniGameHide(kName);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

void shelves::Close() {
  if (Started() && !Won() && R().scene().Exists(kGame)) {
    // Dropping input makes Shown false, which lets OpenMg bring the board up again on the next
    // visit.
    R().O(kGame).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetInput(false);
    // The scroll controls the field took away take input again, whatever the frame does next.
    ScrollControls(1, true);
  }
  host_.cmn().HideNote(0);
}

// ------------------------------------------------------------------------------ board

void shelves::DrawScene() {
  for (int i = 1; i <= kBooks; ++i) {
    const int b = State(i);
    if (!Valid(b) || !R().scene().Exists(Book(b))) continue;
    // A running flight is stopped first, or it would go on moving the book away from the slot the
    // record gives it.
    R().O(Book(b)).StopAnim(rt::Prop::Pos).SetPos(kBookPos[i - 1].x, kBookPos[i - 1].y);
  }
}

void shelves::ScrollControls(double alpha, bool input) {
  for (const char* control : {kGateLeft, kButtonLeft})
    if (R().scene().Exists(control)) R().O(control).StopAnim(rt::Prop::Alpha).SetAlpha(alpha).SetInput(input);
}

void shelves::OpenMg() {
  // Up already, on its way up or won: a second click on the gate brings nothing more.
  if (!Started() || Won() || opening_ || winning_ || Shown()) return;
  // A damaged arrangement is replaced before the fade, so DrawScene and the swaps work on a full
  // permutation.
  rt::Value* r = Rec();
  if (r && !BoardSound(*r)) StartConditions();
  opening_ = true;
  Cmn& c = host_.cmn();
  c.Lock(1);
  Animate(kButtonLeft, rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
  Animate(kGame, rt::Prop::Alpha, {K(0, 0), K(0.5, 1)}, [this] {
    // Cleared before the CheckWin below. The lock is also released first, because a solved board
    // takes it again for the win fades.
    opening_ = false;
    Cmn& hub = host_.cmn();
    hub.CallEventHandler("use_book_end");
    hub.MiniGameShow();
    hub.Lock(0);
    DrawScene();
    if (R().scene().Exists(kGame)) R().O(kGame).SetInput(true);
    // The close-up does not scroll away from the shown puzzle.
    ScrollControls(0, false);
    // A shelf saved in order wins as soon as it shows.
    if (SavedSolved()) CheckWin();
  });
}

bool shelves::SavedSolved() const {
  const rt::Value* r = Rec();
  if (!Started() || !r || !BoardSound(*r)) return false;
  for (int i = 1; i <= kBooks; ++i)
    if (State(i) != i) return false;
  return true;
}

// Brings a solved record to its win by either route: a visible board is checked at once, a hidden
// one is opened and OpenMg does the check when its fade ends.
void shelves::FinishWin() {
  if (winning_ || in_fly || opening_) return;
  if (Shown()) return CheckWin();
  OpenMg();
}

void shelves::FocusBook(int n, int entering) {
  const std::string glow = Book(n) + "_on";
  if (!Valid(n) || !R().scene().Exists(glow)) return;
  const double a = R().O(glow).Alpha();
  host_.cmn().ShowCursor(entering ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  const double to = entering ? 1 : 0;
  // The time shrinks with the distance left, so a quick pass of the cursor does not restart the
  // full 0.3 s. At alpha 0.25, fading in takes 0.75 * 0.3 = 0.225 s and fading out 0.075 s.
  const double seconds = (entering ? 1 - a : a) * 0.3;
  R().O(glow).StopAnim(rt::Prop::Alpha);
  if (seconds <= 0) {
    R().O(glow).SetAlpha(to);
    return;
  }
  R().O(glow).Animate(rt::Prop::Alpha, {K(0, a, 2), K(seconds, to, 2)});
}

// The first click selects, a click on the same book drops it, and a click on another swaps the
// two. The selection is cleared before the swap starts, so nothing stays selected during the
// flight.
void shelves::ChooseBook(int n) {
  if (!Valid(n) || !Shown() || in_fly || winning_ || Won()) return;
  host_.cmn().PlayAudio("snd", kClick);
  if (selected_figure == 0) {
    selected_figure = n;
    SelectAnim(n, 1);
  } else if (selected_figure == n) {
    selected_figure = 0;
    SelectAnim(n, 0);
  } else {
    const int s = selected_figure;
    selected_figure = 0;
    SwitchAnim(s, n);
  }
}

void shelves::SelectAnim(int n, int select) {
  const std::string book = Book(n);
  if (!R().scene().Exists(book)) return;
  rt::Obj o = R().O(book);
  if (select) {
    o.Attach(kFly).StopAnim(rt::Prop::Scale);
    o.Animate(rt::Prop::Scale, {K(0, rt::Vec2{1, 1}, 2), K(0.3, rt::Vec2{1.1, 1.1}, 2)});
    return;
  }
  // During a swap the book stays on the fly layer, and SwitchAnim puts it back on the board after
  // landing.
  if (!in_fly) o.Attach(kGame);
  // Shrinking starts from the current scale, so a book dropped halfway through its growth does not
  // jump to 1.1 first.
  const rt::Vec2 s = o.Scale();
  o.StopAnim(rt::Prop::Scale).Animate(rt::Prop::Scale, {K(0, s), K(0.15, rt::Vec2{1, 1})});
}

void shelves::Deselect(double seconds) {
  const int n = selected_figure;
  selected_figure = 0;
  if (!Valid(n) || !R().scene().Exists(Book(n))) return;
  // Only the scale animation is stopped, so a flight that Reset or Skip has just started for this
  // book carries on.
  R().O(Book(n)).Attach(kGame).StopAnim(rt::Prop::Scale);
  R().O(Book(n)).Animate(rt::Prop::Scale, {K(0, rt::Vec2{1.1, 1.1}), K(seconds, rt::Vec2{1, 1})});
}

// The record changes at once and the books catch up in 0.5 s. With book 4 in slot 1 and book 1 in
// slot 2, swapping them stores 1 and 4, and book 1 flies from (255, -120) to (90, -120). Both
// slots must be looked up before the writes, since FindIndex would then see the new order.
void shelves::SwitchAnim(int a, int b) {
  const int i = FindIndex(a), j = FindIndex(b);
  if (!i || !j) return;
  Cmn& c = host_.cmn();
  in_fly = true;
  c.Lock(1);
  c.PlayAudio("snd", kChange);
  SelectAnim(a, 0);
  SetState(i, b);
  SetState(j, a);
  for (int n : {a, b})
    if (R().scene().Exists(Book(n))) R().O(Book(n)).Attach(kFly);
  Animate(Book(b), rt::Prop::Pos, {K(0, kBookPos[j - 1]), K(0.5, kBookPos[i - 1])});
  Animate(Book(a), rt::Prop::Pos, {K(0, kBookPos[i - 1]), K(0.5, kBookPos[j - 1])}, [this, a, b] {
    for (int n : {a, b})
      if (R().scene().Exists(Book(n)) && R().scene().Exists(kGame)) R().O(Book(n)).Attach(kGame);
  });
  // As long as the flight. The lock and in_fly hold until CheckWin clears them.
  Timer(0.5, [this] { CheckWin(); });
}

// ------------------------------------------------------------------------------ win, reset, skip

void shelves::CheckWin() {
  // Cleared whatever the result, as this is where a swap ends.
  in_fly = false;
  Cmn& c = host_.cmn();
  bool solved = true;
  for (int i = 1; i <= kBooks; ++i) solved = solved && State(i) == i;
  if (!solved) {
    c.Lock(0);
    return;
  }
  if (winning_ || Won()) return;
  // Stays set until Win has recorded the result, which keeps Reset, Skip and further clicks out
  // during the fades.
  winning_ = true;
  c.Lock(1);
  auto* impl = host_.Mod<common_impl>("common_impl");
  if (impl) impl->PauseAchiev(1);
  c.MiniGameHide(kName);
  c.PlayAudio("snd", kWinSound);
  if (R().scene().Exists(kGate)) R().O(kGate).SetAlpha(0);
  Animate(kButtonLeft, rt::Prop::Alpha, {K(0, 0), K(1, 0), K(1.5, 1)});
  // The solved board stays visible for 1 s and fades over the next 0.5 s. The open books then take
  // another 0.5 s, so Win runs about 2 s after the check.
  Animate(kGame, rt::Prop::Alpha, {K(0, 1), K(1, 1), K(1.5, 0)}, [this] {
    Animate(kBooksTouch, rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
    Animate(kBooksOpen, rt::Prop::Alpha, {K(0, 0), K(0.5, 1)}, [this] { Win(); });
  });
}

void shelves::Win() {
  Cmn& c = host_.cmn();
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  ScrollControls(1, true);
  RecordWin();
  winning_ = false;
  c.Lock(0);
  c.PlayAudio("mus", kWinMusic);
}

void shelves::Reset() {
  rt::Value* r = Rec();
  if (!Started() || Won() || winning_ || in_fly || opening_ || !r || !BoardSound(*r)) return;
  bool moved = false;
  for (int i = 1; i <= kBooks; ++i) {
    const int b = State(i);
    // Finds the slot where this book began. Book 1 is second in kStartState, so from slot 1 it
    // flies home to slot 2.
    const int home = static_cast<int>(std::find(kStartState.begin(), kStartState.end(), b) - kStartState.begin()) + 1;
    if (home == i || !Valid(home)) continue;
    Animate(Book(b), rt::Prop::Pos, {K(0, kBookPos[i - 1]), K(0.5, kBookPos[home - 1])});
    moved = true;
  }
  const bool had_selection = selected_figure != 0;
  if (had_selection) Deselect(0.3);
  Cmn& c = host_.cmn();
  if (moved) {
    c.Lock(1);
    c.PlayAudio("snd", kChange);
    // Must follow the loop, which still reads the old arrangement through State.
    StartConditions();
    Timer(0.5, [this] { host_.cmn().Lock(0); });
  } else if (had_selection) {
    c.Lock(1);
    // Nothing flies here, so the wait only covers the 0.3 s shrink of the dropped book.
    Timer(0.3, [this] {
      host_.cmn().Lock(0);
      DrawScene();
    });
  }
}

void shelves::Skip() {
  rt::Value* r = Rec();
  if (!Started() || Won() || winning_ || in_fly || opening_ || !r) return;
  // Copied before the record is overwritten, because the flights need to know where each book
  // stood.
  std::array<int, kBooks> before{};
  for (int i = 1; i <= kBooks; ++i) before[static_cast<size_t>(i - 1)] = State(i);
  rt::Value solved = rt::Value::array();
  for (int i = 1; i <= kBooks; ++i) solved.push_back(i);
  (*r)["skip"] = 1;
  (*r)["state"] = solved;
  Cmn& c = host_.cmn();
  c.Lock(1);
  c.PlayAudio("snd", kChange);
  for (int i = 1; i <= kBooks; ++i) {
    const int b = before[static_cast<size_t>(i - 1)];
    if (!Valid(b) || b == i) continue;
    // The book number is also its target slot: book 4 in slot 1 flies from (90, -120) to (90,
    // 120).
    Animate(Book(b), rt::Prop::Pos, {K(0, kBookPos[i - 1]), K(0.5, kBookPos[b - 1])});
  }
  if (selected_figure) Deselect(0.3);
  // The record is already in order, so this check goes down the same winning path as a last swap
  // made by hand.
  Timer(0.5, [this] { CheckWin(); });
}

}  // namespace game
