/*
 * Runs a drag puzzle over three pages of four pieces and keeps its progress in a saved record that
 * is checked before it is trusted. A drag moves a piece to a carrying layer. The drop brings it
 * back to its page, tests it against its target, writes the record and passes to CheckWin, which
 * lights a mark, turns the page or wins. Drawing and stage are read back from the record; only the
 * count of placed pieces is kept in memory, and DrawScene rebuilds it. Page turns, Reset and wins
 * lock input first and release it from the callback of their last animation, and both ways of
 * winning meet in WinEnd.
 */
#include "game/levels/level4/inventory4_notebook.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
// A folder prefix ending in a slash: StartNarration appends the voice names of kNarration to it
// directly.
constexpr const char* kVoices = "assets/levels/level4/inv_complex/inv_fathersnotebook/audio/";
constexpr const char* kDragSound = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kDropSound = "assets/levels/level1/ho_inpicture/audio/aud_drop_element";
constexpr const char* kTurnSound = "assets/levels/level1/ho_balcony/audio/aud_turnpageho";
constexpr const char* kTransporter = "transporter_layer";

// Each page's two voice lines with their black-bar texts, the second after the delay.
struct Narration {
  const char* first;
  const char* first_text;
  double delay;
  const char* second;
  const char* second_text;
};
// Indexed by page minus one, so the rows must stay in page order. Page 2, for instance, reads row
// 1: "aud_king_6_voc" at once and "aud_king_7_voc" 9.1 seconds later.
constexpr Narration kNarration[fathersnotebook::kPages] = {
    {"aud_king_4_voc", "fathers_story_voc_11", 9.1, "aud_king_5_voc", "fathers_story_voc_12"},
    {"aud_king_6_voc", "fathers_story_voc_21", 9.1, "aud_king_7_voc", "fathers_story_voc_22"},
    {"aud_king_8_voc", "fathers_story_voc_31", 6.1, "aud_king_9_voc", "fathers_story_voc_32"},
};

// A straight ramp of two keys, for example Fade(0, 1, 0.3) rises from 0 to 1 in 0.3 seconds.
std::vector<rt::Key> Fade(double from, double to, double time) { return {{0, 0, {from}}, {time, 0, {to}}}; }
}  // namespace

const std::array<std::array<fathersnotebook::Piece, fathersnotebook::kPieces>, fathersnotebook::kPages>&
fathersnotebook::items_prop() {
  // The names serve three purposes: they end the picture and target object names, they are the
  // keys in the saved record, and the drag handlers look them up. Renaming one makes BoardSound
  // reject records saved under the old name.
  static const std::array<std::array<Piece, kPieces>, kPages> kItems = {{
      {{{"axe", {-237, -56, -0.19}, {-24, -34, 0}},
        {"fishgun", {172, -232, 0}, {136, -81, 0}},
        {"lantern", {311, -38, 0}, {-117, -132, 0}},
        {"spear", {-258, -194, 0}, {94, 123, 0}}}},
      {{{"berry", {266, -195, 0}, {236, 182, 0}},
        {"bird", {-162, 135, 0}, {113, -210, 0}},
        {"fish", {-241, -160, -1.37}, {56, 98, 0}},
        {"vase", {164, -14, -0.81}, {-215, 35, 0}}}},
      {{{"belt", {-193, 198, -0.19}, {165, 156, 0}},
        {"chain", {-214, -133, 0.56}, {-139, 94, 0}},
        {"pendant", {110, -178, 0}, {80, 11, 0}},
        {"spider", {-95, -86, 0}, {272, 180, 0}}}},
  }};
  return kItems;
}

void fathersnotebook::Init_fathersnotebook() {
  right_items_sum_ = 0;
  // Registered under the panel's name, the same one WinEnd passes to CallEventHandler, which is
  // how the solved page gets shown after a win.
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] {
    if (host_.cmn().IsEventDone(kElement)) ShowSolved();
  }),
                            std::string(kPanel));
}

// ------------------------------------------------------------------------------ the saved state

bool fathersnotebook::BoardSound(const rt::Value& rec) {
  // The stage and every piece of all three pages are checked, so readers that get past this test
  // can index the record without testing each level again.
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_object() || !rt::ReadInt(rt::At(state, "stage"), 1, kPages)) return false;
  const rt::Value& pages = rt::At(state, "stage_state");
  if (!pages.is_array() || pages.size() != kPages) return false;
  for (int p = 0; p < kPages; ++p) {
    const rt::Value& page = pages[static_cast<size_t>(p)];
    // The size test and the name lookups work together: four keys in all and each of the four
    // names present leave no room for a foreign key. A page with "axe" at 3, or with a fifth
    // entry, fails.
    if (!page.is_object() || page.size() != kPieces) return false;
    // Exactly the page's own pieces, each at its start or on its target.
    for (const Piece& piece : items_prop()[static_cast<size_t>(p)])
      if (!rt::ReadInt(rt::At(page, piece.name), 1, 2)) return false;
  }
  // A record without "skip" still passes; one that has it must hold 0 or 1.
  const rt::Value& skip = rt::At(rec, "skip");
  return skip.is_null() || rt::ReadInt(skip, 0, 1).has_value();
}

int fathersnotebook::Stage() const {
  const rt::Value* r = Rec();
  // The whole board is checked on each call, so 0 stands for a missing record as well as a damaged
  // one. Callers either stop on 0 or raise it to page 1 with std::max.
  if (!r || !BoardSound(*r)) return 0;
  return static_cast<int>(rt::ReadInt(rt::At(rt::At(*r, "state"), "stage"), 1, kPages).value_or(0));
}

int fathersnotebook::PieceState(int page, const std::string& piece) const {
  const rt::Value* r = Rec();
  // Pages count from 1 while the saved array counts from 0, hence the range test here and the
  // minus one below.
  if (!r || page < 1 || page > kPages) return 0;
  const rt::Value& pages = rt::At(rt::At(*r, "state"), "stage_state");
  if (!pages.is_array() || pages.size() != kPages) return 0;
  return static_cast<int>(rt::ReadInt(rt::At(pages[static_cast<size_t>(page - 1)], piece), 1, 2).value_or(0));
}

void fathersnotebook::SetPieceState(int page, const std::string& piece, int at) {
  // Writes only into a board that passed BoardSound. The page must be 1 to 3 and the name one from
  // the table: an unknown name would add a fifth key, and the next BoardSound would then reject
  // the whole record.
  rt::Value* r = Rec();
  if (!r || !BoardSound(*r)) return;
  (*r)["state"]["stage_state"][static_cast<size_t>(page - 1)][piece] = at;
}

namespace {
rt::Value Board(int stage, int at) {
  // Built from items_prop, so its keys match what BoardSound demands. Board(1, 1) is the fresh
  // puzzle, and Board(kPages, 2) is the last page with every piece placed.
  rt::Value pages = rt::Value::array();
  for (const auto& page : fathersnotebook::items_prop()) {
    rt::Value entry = rt::Value::object();
    for (const fathersnotebook::Piece& piece : page) entry[piece.name] = at;
    pages.push_back(std::move(entry));
  }
  return {{"stage", stage}, {"stage_state", std::move(pages)}};
}
}  // namespace

void fathersnotebook::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  (*r)["skip"] = 0;
  (*r)["state"] = Board(1, 1);
}

void fathersnotebook::WinConditions() {
  // Setting "skip" to 1 is what later keeps WinEnd from entering this win in "noskipgames".
  rt::Value* r = Rec();
  if (!r) return;
  (*r)["skip"] = 1;
  (*r)["state"] = Board(kPages, 2);
}

void fathersnotebook::PrepareOpening() {
  // A damaged saved board is traced and the puzzle starts from its first page.
  if (StartsAfresh(&fathersnotebook::BoardSound, "notebook pages")) StartConditions();
}

const fathersnotebook::Piece* fathersnotebook::FindPiece(const std::string& name, int* page) const {
  // Only a prefix at the very start is cut, and the rest must match in full:
  // "spr_complex_fathersnotebook_fish" becomes "fish" and gives page 2, while "fishgun" gives page
  // 1.
  const std::string prefix = "spr_complex_fathersnotebook_";
  const std::string piece = name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
  for (int p = 0; p < kPages; ++p)
    for (const Piece& entry : items_prop()[static_cast<size_t>(p)])
      if (piece == entry.name) {
        *page = p + 1;
        // Points into the static table, so it stays valid after the call. When nothing matches,
        // *page is left as the caller set it.
        return &entry;
      }
  return nullptr;
}

void fathersnotebook::SetInput(const std::string& name, bool on) {
  // Names without an object in the scene are passed over, so callers need no test of their own;
  // SetAlpha does the same.
  if (R().scene().Exists(name)) R().O(name).SetInput(on);
}

void fathersnotebook::SetAlpha(const std::string& name, double a) {
  if (R().scene().Exists(name)) R().O(name).SetAlpha(a);
}

// ------------------------------------------------------------------------------ drawing

void fathersnotebook::DrawScene(int page, bool for_reset) {
  // Without a sound record Stage gives 0 as well, and nothing is drawn.
  if (page == 0) page = Stage();
  if (page < 1 || page > kPages) return;
  SetAlpha(kCheck, 1);
  // Reset draws up to three pages in turn and fades the first one in itself, so showing each page
  // here would put them on screen together.
  if (!for_reset) {
    SetAlpha(Page(page), 1);
    SetInput(Page(page), true);
  }
  // The count is rebuilt from the record instead of being carried over, so it agrees with the
  // pieces after a load or a reset.
  right_items_sum_ = 0;
  for (const Piece& piece : items_prop()[static_cast<size_t>(page - 1)]) {
    const bool placed = PieceState(page, piece.name) == 2;
    const Place& at = placed ? piece.target : piece.start;
    const std::string pic = Picture(piece.name);
    if (R().scene().Exists(pic)) {
      // Animations still running on the piece are stopped first, or they could move it away from
      // the place set below.
      R().clock().StopAll(pic);
      // A piece left on the transporter by a drag that never dropped goes home.
      if (R().O(pic).Parent() != Page(page)) R().O(pic).Attach(Page(page));
      // A placed piece takes no input, so it can't be picked up again.
      R().O(pic).SetPos(at.x, at.y).SetAngle(at.angle).SetInput(!placed);
    }
    if (placed) ++right_items_sum_;
  }
  // Marks follow the number of placed pieces, not which ones: with "axe" and "spear" placed, marks
  // 1 and 2 are lit.
  for (int n = 1; n <= kPieces; ++n) SetAlpha(Mark(n), n <= right_items_sum_ ? 1 : 0);
}

void fathersnotebook::ShowSolved() {
  SetAlpha(kLastPage, 1);
  SetInput(kLastPage, true);
  SetAlpha(kCheck, 1);
  for (int n = 1; n <= kPieces; ++n) SetAlpha(Mark(n), 1);
}

// ------------------------------------------------------------------------------ the pieces

void fathersnotebook::StartDragItems(const std::string& name) {
  int page = 0;
  const Piece* piece = FindPiece(name, &page);
  if (!piece) return;
  const std::string pic = Picture(piece->name);
  host_.cmn().PlayAudio("snd", kDragSound);
  if (!R().scene().Exists(pic) || !R().scene().Exists(kTransporter)) return;
  // Drawn above everything while dragged, where it stood.
  const rt::Vec2 at = R().scene().PosIn(pic, kTransporter);
  // The position was read in the layer's own coordinates before this change of parent; setting it
  // again afterwards keeps the piece from jumping.
  R().O(pic).Attach(kTransporter);
  R().O(pic).SetPos(at.x, at.y);
}

void fathersnotebook::DragDropItems(const std::string& name) {
  Cmn& c = host_.cmn();
  int page = 0;
  const Piece* piece = FindPiece(name, &page);
  if (!piece) return;
  const std::string pic = Picture(piece->name);
  // The piece returns to its page before the drop is judged, whatever the outcome, so it isn't
  // left on the carrying layer. Its position is converted to page coordinates first.
  if (R().scene().Exists(pic) && R().scene().Exists(Page(page)) && R().O(pic).Parent() != Page(page)) {
    const rt::Vec2 at = R().scene().PosIn(pic, Page(page));
    R().O(pic).Attach(Page(page));
    R().O(pic).SetPos(at.x, at.y);
  }
  // Only a piece of the page being played, not yet placed, and over its own target counts.
  const bool playing = !c.IsEventDone(kElement) && page == Stage() && PieceState(page, piece->name) == 1;
  // The overlap test runs last, after the win event, the page and the piece's state have been
  // checked.
  if (!playing || !c.ObjIntersectCheck(pic, Target(piece->name))) {
    c.WrongApply();
    // Let go off its target the piece goes back to its start on the page, where the interface's
    // buttons leave it in reach.
    if (R().scene().Exists(pic) && PieceState(page, piece->name) == 1)
      R().O(pic).SetPos(piece->start.x, piece->start.y).SetAngle(piece->start.angle);
    return;
  }
  c.PlayAudio("snd", kDropSound);
  // The record is written before CheckWin, which decides from the record and not from what is on
  // screen.
  SetPieceState(page, piece->name, 2);
  if (R().scene().Exists(pic))
    R().O(pic).SetPos(piece->target.x, piece->target.y).SetAngle(piece->target.angle).SetInput(false);
  // Raised before CheckWin, which uses the new count to pick the mark to light.
  ++right_items_sum_;
  CheckWin();
}

bool fathersnotebook::SavedSolved() const {
  if (!host_.cmn().IsEventDone("use_fathersbookkey") || Stage() != kPages) return false;
  // Only the last page is examined, since CheckWin raises the stage to 3 only after the earlier
  // pages were completed.
  for (const Piece& piece : items_prop()[kPages - 1])
    if (PieceState(kPages, piece.name) != 2) return false;
  return true;
}

bool fathersnotebook::CheckWin() {
  Cmn& c = host_.cmn();
  const int page = Stage();
  // A stage other than 0 also proves that the record exists, which the page turn relies on when it
  // dereferences Rec(). The event test keeps a finished puzzle from winning twice.
  if (page == 0 || c.IsEventDone(kElement)) return false;
  bool complete = true;
  for (const Piece& piece : items_prop()[static_cast<size_t>(page - 1)])
    complete = complete && PieceState(page, piece.name) == 2;
  if (!complete) {
    // The second piece placed, for example, gives a count of 2 and fades in mark 2. With no piece
    // placed there is no mark to light.
    if (right_items_sum_ > 0) Animate(Mark(right_items_sum_), rt::Prop::Alpha, Fade(0, 1, 0.3));
    return false;
  }
  if (page < kPages) {
    // The page turns: the fourth mark lights, all go dark, the next page fades in.
    c.Lock(1);
    (*Rec())["state"]["stage"] = page + 1;
    // The next page starts its own count; its first placed piece must light mark 1 again.
    right_items_sum_ = 0;
    StartNarration(page + 1);
    c.PlayAudio("snd", kTurnSound);
    SetInput(Page(page), false);
    SetInput(Page(page + 1), true);
    // The first three marks are already lit and hold until 0.3 seconds, while the fourth rises in
    // that time. All are dark at 0.55, before the pages finish changing over at 0.8.
    for (int n = 1; n < kPieces; ++n) Animate(Mark(n), rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {1}}, {0.55, 0, {0}}});
    Animate(Mark(kPieces), rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {1}}, {0.55, 0, {0}}});
    Animate(Page(page), rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {1}}, {0.8, 0, {0}}});
    // The longest animation of the turn carries the callback that releases the lock, so no piece
    // can be dragged while the pages still fade.
    Animate(Page(page + 1), rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.8, 0, {1}}},
            [this] { host_.cmn().Lock(0); });
    return true;
  }
  // The last page: solved.
  c.Lock(1);
  c.MiniGameHide(std::string(kName));
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  c.PlayAudio("snd", kTurnSound);
  // Set before the fades, so the puzzle already counts as done while they play, and CheckWin,
  // Reset and Skip refuse to start again.
  c.SetEventDone(kElement);
  StopNarration();
  SetInput(Page(page), false);
  Animate(Mark(kPieces), rt::Prop::Alpha, Fade(0, 1, 0.3));
  Animate(Page(page), rt::Prop::Alpha, {{0, 0, {1}}, {0.3, 0, {1}}, {0.8, 0, {0}}});
  // Input stays locked until WinEnd runs at the end of this fade.
  Animate(kLastPage, rt::Prop::Alpha, {{0, 0, {0}}, {0.3, 0, {0}}, {0.8, 0, {1}}}, [this] { WinEnd(); });
  return true;
}

void fathersnotebook::WinEnd() {
  Cmn& c = host_.cmn();
  auto* impl = host_.Mod<common_impl>("common_impl");
  if (impl) impl->PauseAchiev(0);
  // The win handler shows the last page for the notebook's window.
  c.CallEventHandler(kElement, std::string(kPanel));
  const rt::Value* r = Rec();
  rt::Value& noskip = host_.State()["noskipgames"];
  // A win by play is entered once: a skipped puzzle has "skip" at 1, and one already listed is
  // passed over.
  if (r && rt::Num(rt::At(*r, "skip")) == 0 && !(noskip.is_object() && noskip.contains(kElement))) {
    // A key that was absent comes back as null from the lookup above, so it is made an object
    // before the entry is written.
    if (!noskip.is_object()) noskip = rt::Value::object();
    noskip[kElement] = 1;
    if (impl) impl->CheckAchiev("mg");
  }
  // Releases the lock taken by CheckWin or Skip, whichever led here.
  c.Lock(0);
}

// ------------------------------------------------------------------------------ the narration

void fathersnotebook::StartNarration(int page) {
  if (page < 1 || page > kPages) return;
  Cmn& c = host_.cmn();
  const Narration& n = kNarration[page - 1];
  // From page 2 on, a voice line still playing is stopped first, so two lines don't talk over each
  // other.
  if (page > 1) {
    if (auto* impl = host_.Mod<common_impl>("common_impl"); impl && !impl->audio.voc.empty())
      R().sound().Stop(impl->audio.voc, 1);
  }
  c.PlayAudio("voc", std::string(kVoices) + n.first);
  c.ShowDlgBbt(n.first_text);
  // Copied into strings that the callback owns, because it runs long after this call has returned.
  const std::string second = std::string(kVoices) + n.second;
  const std::string second_text = n.second_text;
  // Restarting the timer replaces a second line still pending.
  Timer(n.delay, [this, second, second_text] {
    host_.cmn().PlayAudio("voc", second);
    host_.cmn().ShowDlgBbt(second_text);
  });
}

void fathersnotebook::StopNarration() {
  if (auto* impl = host_.Mod<common_impl>("common_impl"); impl && !impl->audio.voc.empty())
    R().sound().Stop(impl->audio.voc, 1);
  // The handler is removed along with stopping the timer, so a second line still waiting is
  // dropped.
  if (R().scene().Exists(kVoiceTimer)) R().O(kVoiceTimer).OnEnd({}).TimerStop();
}

void fathersnotebook::Leave() {
  StopNarration();
  host_.cmn().MiniGameHide(std::string(kName));
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

// ------------------------------------------------------------------------------ the buttons

void fathersnotebook::Reset() {
  Cmn& c = host_.cmn();
  // Works only between the use of the key and the win.
  if (c.IsEventDone(kElement) || !c.IsEventDone("use_fathersbookkey")) return;
  c.Lock(1);
  const int page = std::max(Stage(), 1);
  SetInput(Page(page), false);
  Animate(Page(page), rt::Prop::Alpha, Fade(1, 0, 0.3), [this] {
    // Read before StartConditions sets the stage back to 1. From page 3 the loop then draws pages
    // 3, 2 and 1; page 1 must come last, because each draw overwrites the count and the marks.
    const int s = std::max(Stage(), 1);
    StartConditions();
    // Every piece of the pages played so far goes back to its start; the marks go dark.
    for (int p = s; p >= 1; --p) DrawScene(p, true);
    SetInput(Page(1), true);
    Animate(Page(1), rt::Prop::Alpha, Fade(0, 1, 0.3), [this] { host_.cmn().Lock(0); });
  });
}

void fathersnotebook::Skip() {
  Cmn& c = host_.cmn();
  if (c.IsEventDone(kElement)) return;
  c.Lock(1);
  c.MiniGameHide(std::string(kName));
  c.SetEventDone(kElement);
  // Only the missing marks fade in: with two pieces placed, marks 3 and 4.
  for (int n = right_items_sum_ + 1; n <= kPieces; ++n) Animate(Mark(n), rt::Prop::Alpha, Fade(0, 1, 0.3));
  // Read before WinConditions moves the stage to 3; afterwards the fade would act on page 3 and
  // not on the page the player sees.
  const int page = std::max(Stage(), 1);
  WinConditions();
  SetInput(Page(page), false);
  Animate(Page(page), rt::Prop::Alpha, Fade(1, 0, 0.5));
  // The narration plays on; the win ends as a win by play, without the achievement.
  Animate(kLastPage, rt::Prop::Alpha, Fade(0, 1, 0.5), [this] { WinEnd(); });
}

}  // namespace game
