/*
 * Runs a board of symbols from its saved record to the opened wall. The board and flags are read
 * through State(), which answers only for a record that StatePlayable accepts, and each swap,
 * reset and skip is stored without waiting for its animation. A press travels through
 * ChooseSymbol, SwitchAnim, CheckStones and CheckWin; a reset or skip rewrites the record and
 * finishes the picture from a copy of the old board. The input lock taken on the way is released
 * by the step that ends the path, while winning_ and resetting_ keep the paths from overlapping.
 */
#include "game/levels/level2/rm_lvl2camera/bed.h"

#include <set>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/hover_light.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level2/rm_lvl2camera/audio/";
constexpr const char* kGame = "obj_bed_game";
constexpr const char* kBack = "spr_bed_back";
constexpr const char* kBack2 = "spr_bed_back2";
constexpr const char* kWallTouch = "anm_bed_touch_wall";
constexpr const char* kGate = "gzz_lvl2camera_bed";
constexpr const char* kCutScene = "assets/levels/level2/rm_lvl2camera/zz_bed/cs1/anm_cs1";
constexpr const char* kCutSceneMusic = "assets/levels/common/audio/aud_tarn8_17_mus";

rt::Key K(double t, double v, int interp = 0) { return rt::Key{t, interp, {v}}; }
// Rows count from 0 in the code and from 1 in the scene, so row 0 has the drawing
// spr_bed_drawing_1.
std::string Drawing(int row) { return "spr_bed_drawing_" + std::to_string(row + 1); }
// Overlay(31, "_on") gives spr_bed_game_symbol_31_on. The layers used below are _focus under the
// pointer, _on for the selected symbol and _win for a completed row.
std::string Overlay(int num, const char* which) { return bed::Symbol(num) + which; }
}  // namespace

// The tens digit is the kind, the units digit tells symbols of one kind apart, and zeros pad the
// short rows. No row starts complete: row 0 has the kinds 1 3 2 5 2 and needs 1 5 2 1 2.
// StartConditions relies on this when it writes four zero flags, and StatePlayable takes its set
// of valid numbers from here.
const bed::Board bed::start_state = {
    {{11, 31, 21, 51, 22}, {32, 52, 23, 0, 0}, {12, 41, 33, 24, 53}, {42, 13, 54, 0, 0}}};
// Winning compares kinds, so the first slot accepts 11, 12 or 13. Skip stores these exact numbers,
// so the table must hold the same sixteen as start_state or StatePlayable would refuse the result.
const bed::Board bed::win_state = {
    {{11, 51, 21, 12, 22}, {31, 41, 32, 0, 0}, {23, 24, 52, 53, 13}, {54, 33, 42, 0, 0}}};
// Positions belong to slots, not to symbols. The {0, 0} entries lie past the end of a short row
// and are not reached, because the loops stop at kRowSlots.
const std::array<std::array<rt::Vec2, bed::kMaxSlots>, bed::kRows> bed::symbol_pos = {{
    {{{-48, -86}, {-21, -89}, {6, -88}, {26, -91}, {55, -87}}},
    {{{153, -78}, {182, -78}, {202, -74}, {0, 0}, {0, 0}}},
    {{{-44, -34}, {-9, -34}, {17, -33}, {40, -29}, {66, -29}}},
    {{{122, -11}, {156, -8}, {178, -8}, {0, 0}, {0, 0}}},
}};

// An unreadable number, or one outside 11 to 54, becomes 0, which AnimFocus ignores and which no
// slot of a playable board holds.
int bed::Number(const rt::Pointer& p) const { return rt::ReadInt(R().O(p.object).Data("n"), 11, 54).value_or(0); }

// ------------------------------------------------------------------------------ record

rt::Value* bed::Rec() const {
  rt::Value* r = closeup_puzzle::Rec();
  return r && r->is_object() ? r : nullptr;
}

// The whole state is validated on each call, so the fixed indexing by [0][r][k] and [1][r]
// elsewhere needs no checks of its own. Writing through the pointer changes the record itself.
rt::Value* bed::State() const {
  rt::Value* r = Rec();
  if (!r || !r->contains("state") || !StatePlayable((*r)["state"])) return nullptr;
  return &(*r)["state"];
}

bool bed::Running() const { return host_.cmn().IsEventDone("use_chalk") && !Won(); }
bool bed::Won() const { return host_.cmn().IsEventDone(kElement); }
// Covers the spans in which a timer or callback is still due to change the scene; ChooseSymbol,
// Reset and Skip turn back during them.
bool bed::Busy() const { return winning_ || resetting_; }

// Returns a copy, all zeros when no playable board is stored. Reset and Skip count on that copy
// staying unchanged after they rewrite the record.
bed::Board bed::CurrentBoard() const {
  Board b{};
  if (const rt::Value* s = State())
    for (int r = 0; r < kRows; ++r)
      for (int k = 0; k < kRowSlots[r]; ++k) b[r][k] = (*s)[0][r][k].get<int>();
  return b;
}

bed::Flags bed::CurrentFlags() const {
  Flags f{};
  if (const rt::Value* s = State())
    for (int r = 0; r < kRows; ++r) f[r] = (*s)[1][r].get<int>();
  return f;
}

// Row 0 is complete with 12 51 22 11 21 just as with 11 51 21 12 22.
bool bed::RowMatches(const Board& b, int row) {
  for (int k = 0; k < kRowSlots[row]; ++k)
    if (Kind(b[row][k]) != Kind(win_state[row][k])) return false;
  return true;
}

// Looks at the board alone, so a winning arrangement counts even while a row flag is still 0.
bool bed::BoardWins(const Board& b) {
  for (int r = 0; r < kRows; ++r)
    if (!RowMatches(b, r)) return false;
  return true;
}

bool bed::StatePlayable(const rt::Value& state) {
  if (!state.is_array() || state.size() != 2) return false;
  const rt::Value& board = state[0];
  const rt::Value& flags = state[1];
  if (!board.is_array() || board.size() != kRows || !flags.is_array() || flags.size() != kRows) return false;
  // Sixteen slots, each with a number from wanted and none seen twice, can only be a permutation
  // of the start board. A 14 passes the range check but is not in wanted; a second 11 fails the
  // insert into seen.
  std::set<int> wanted, seen;
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < kRowSlots[r]; ++k) wanted.insert(start_state[r][k]);
  Board b{};
  for (int r = 0; r < kRows; ++r) {
    const rt::Value& row = board[r];
    if (!row.is_array() || row.size() != static_cast<size_t>(kRowSlots[r])) return false;
    for (int k = 0; k < kRowSlots[r]; ++k) {
      const auto n = rt::ReadInt(row[k], 11, 54);
      if (!n || !wanted.count(*n) || !seen.insert(*n).second) return false;
      b[r][k] = *n;
    }
  }
  // A complete row with flag 0 is accepted, because a swap is stored before CheckStones sets the
  // flag.
  for (int r = 0; r < kRows; ++r) {
    const auto f = rt::ReadInt(flags[r], 0, 1);
    if (!f) return false;
    // A row marked done that is not complete would never be counted again.
    if (*f == 1 && !RowMatches(b, r)) return false;
  }
  return true;
}

// Rows are stored at their real lengths without the padding zeros, since StatePlayable refuses any
// other length.
void bed::WriteState(const Board& b, const Flags& f) {
  rt::Value* r = Rec();
  if (!r) return;
  rt::Value board = rt::Value::array();
  for (int row = 0; row < kRows; ++row) {
    rt::Value line = rt::Value::array();
    for (int k = 0; k < kRowSlots[row]; ++k) line.push_back(b[row][k]);
    board.push_back(line);
  }
  (*r)["state"] = rt::Value::array({board, rt::Value::array({f[0], f[1], f[2], f[3]})});
}

void bed::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  (*r)["skip"] = 0;
  WriteState(start_state, {0, 0, 0, 0});
}

// ------------------------------------------------------------------------------ life

void bed::Init_Bed() {
  select = 0;
  winning_ = false;
  resetting_ = false;
  host_.game().hint[kElement] = hint_record{"click", room_, kZoom, kGate, "", "", "obj_bed_game"};
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] { WonWall(); }), room_);
}

void bed::Load() {
  rt::Value* r = Rec();
  if (!r) {
    // A record that is no table holds nothing the puzzle can play from: it starts afresh.
    rt::Value& st = host_.State();
    // Tells a damaged record from one that is not listed at all. Each level is tested before the
    // next is indexed, because writable indexing can add a missing key.
    const bool listed = st.is_object() && st.contains("progress") && st["progress"].is_object() &&
                        st["progress"].contains("std") && st["progress"]["std"].is_object() &&
                        st["progress"]["std"].contains(kElement);
    if (!listed) {
      R().trace().Line("[ rm_lvl2camera ] Load: no progress record '" + std::string(kElement) + "'");
      return;
    }
    R().trace().Line("[ rm_lvl2camera ] Load: the saved record of the bed is damaged; it starts again");
    // StartConditions writes nothing without a table, so a fresh one has to be in place before it
    // is called.
    st["progress"]["std"][kElement] = {{"done", 0}, {"start", 0}};
    StartConditions();
    return;
  }
  if (!r->contains("state")) {
    StartConditions();
  } else if (!StatePlayable((*r)["state"])) {
    R().trace().Line("[ rm_lvl2camera ] Load: the saved bed board is damaged; it starts again from its start");
    StartConditions();
  }
}

// Laying the scene out before the close-up shows also settles symbols left in mid-fade by an
// earlier visit.
void bed::PreOpen() {
  if (!Won()) DrawScene();
}

void bed::Open() {
  if (!Running()) return;
  host_.cmn().MiniGameShow();
  // A winning board that was stored but not yet recorded as won, for instance when the game was
  // closed during the win delay, gets its win sequence here.
  CheckWin();
}

void bed::PreClose() {
  if (!Running()) return;
  host_.cmn().MiniGameHide(kName);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

// The open wall: the room shows the hole, the puzzle's objects are gone.
void bed::WonWall() {
  // What follows sets end values instead of animating, so the result is the same whether or not
  // OpenWall's fades ran before it.
  if (!Won()) return;
  rt::Scene& scene = R().scene();
  if (scene.Exists(kBack2)) R().O(kBack2).StopAnim(rt::Prop::Alpha).SetAlpha(1).SetInput(true);
  if (scene.Exists("spr_lvl2camera_bed_hole")) R().O("spr_lvl2camera_bed_hole").SetAlpha(1);
  for (const char* paper : {"spr_bed_paper_1", "spr_bed_paper_2"})
    if (scene.Exists(paper)) R().O(paper).SetInput(false);
  for (const char* gone : {kGame, kBack, kWallTouch}) scene.Delete(gone);
}

// ------------------------------------------------------------------------------ board

bool bed::FindIndex(int num, int& row, int& slot) const {
  // row and slot are written only on success, so callers must test the result before using them.
  const Board b = CurrentBoard();
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < kRowSlots[r]; ++k)
      if (b[r][k] == num) {
        row = r;
        slot = k;
        return true;
      }
  return false;
}

void bed::Place(int num, rt::Vec2 at) {
  if (R().scene().Exists(Symbol(num))) R().O(Symbol(num)).StopAnim(rt::Prop::Pos).SetPos(at.x, at.y);
}

void bed::DrawScene() {
  if (!State()) return;
  const Board b = CurrentBoard();
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < kRowSlots[r]; ++k) {
      Place(b[r][k], symbol_pos[r][k]);
      if (R().scene().Exists(Symbol(b[r][k]))) R().O(Symbol(b[r][k])).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    }
  // Passing false restores input, drawings and win marks without sounds, flag changes or a release
  // of the lock.
  CheckStones(false);
}

void bed::AnimFocus(int num, int inout) {
  if (num == 0) return;
  if (common* c = host_.Common()) c->SetCursor(inout ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  HoverLight(R(), Overlay(num, "_focus"), inout != 0);
}

// The first press selects, a second on the same symbol deselects, and one on another symbol swaps
// the two. The lock covers the 0.3 second fade of the mark; in a swap it is handed on through
// SwitchAnim to CheckStones.
void bed::ChooseSymbol(int num) {
  int row = 0, slot = 0;
  if (!Running() || Busy() || !FindIndex(num, row, slot)) return;
  // The symbols of a completed row stay where they are.
  if (CurrentFlags()[row] == 1) return;
  Cmn& c = host_.cmn();
  c.Lock(1);
  Sound("aud_clk_sign");
  if (select == 0) {
    select = num;
    Animate(Overlay(num, "_on"), rt::Prop::Alpha, {K(0, 0), K(0.3, 1)}, [this] { host_.cmn().Lock(0); });
  } else if (select == num) {
    select = 0;
    Animate(Overlay(num, "_on"), rt::Prop::Alpha, {K(0, 1), K(0.3, 0)}, [this] { host_.cmn().Lock(0); });
  } else {
    const int first = select;
    select = 0;
    SwitchAnim(first, num);
  }
}

// The record changes at once, the picture in two halves: both symbols fade out, trade places
// unseen and fade back in. Swapping 31 (row 0, slot 1) with 12 (row 2, slot 0) sends 31 to {-44,
// -34} and 12 to {-21, -89}.
void bed::SwitchAnim(int num1, int num2) {
  int r1 = 0, s1 = 0, r2 = 0, s2 = 0;
  rt::Value* s = State();
  if (!s || !FindIndex(num1, r1, s1) || !FindIndex(num2, r2, s2)) {
    // ChooseSymbol already holds the lock, so returning without this would leave the input dead.
    host_.cmn().Lock(0);
    return;
  }
  host_.cmn().Lock(1);
  Sound("aud_changesigns");
  (*s)[0][r1][s1] = num2;
  (*s)[0][r2][s2] = num1;
  const rt::Vec2 to1 = symbol_pos[r2][s2], to2 = symbol_pos[r1][s1];
  Animate(Symbol(num2), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
  // Both fades last 0.5 seconds, so one completion callback serves for the pair.
  Animate(Symbol(num1), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)}, [this, num1, num2, to1, to2] {
    Place(num1, to1);
    Place(num2, to2);
    // Only num1 was marked as selected, and its mark goes while the symbol is faded out.
    if (R().scene().Exists(Overlay(num1, "_on"))) R().O(Overlay(num1, "_on")).StopAnim(rt::Prop::Alpha).SetAlpha(0);
    Animate(Symbol(num2), rt::Prop::Alpha, {K(0, 0), K(0.5, 1)});
    Animate(Symbol(num1), rt::Prop::Alpha, {K(0, 0), K(0.5, 1)}, [this] { CheckStones(true); });
  });
}

// The row check. After a swap (`first`) a row completed by it is flagged and shown, and the input
// stays held until the win check a second later has run, so no swap begun in that second can be
// cut short by the check's release.
void bed::CheckStones(bool first) {
  rt::Value* s = State();
  if (!s) {
    if (first) host_.cmn().Lock(0);
    return;
  }
  const Board b = CurrentBoard();
  const Flags f = CurrentFlags();
  bool newly = false;
  // From the start board, swapping 31 with 51 and then 31 with 12 makes row 0 read 11 51 21 12 22.
  // Its flag is still 0 at that second swap, so the row is flagged and revealed; on later calls it
  // takes the second branch and is merely shown.
  for (int r = 0; r < kRows; ++r) {
    const bool match = RowMatches(b, r);
    for (int k = 0; k < kRowSlots[r]; ++k) {
      const int n = b[r][k];
      // Input follows the match, not the flag, so a complete row whose flag is still 0 is held in
      // place too.
      if (R().scene().Exists(Symbol(n))) R().O(Symbol(n)).SetInput(!match);
    }
    if (match && first && f[r] == 0) {
      (*s)[1][r] = 1;
      newly = true;
      Sound("aud_seepicture");
      // The win marks light up in the first half second and the drawing in the next, so both are
      // finished when the one-second timer calls CheckWin.
      Animate(Drawing(r), rt::Prop::Alpha, {K(0, 0), K(0.5, 0, 2), K(1, 1, 2)});
      for (int k = 0; k < kRowSlots[r]; ++k)
        Animate(Overlay(b[r][k], "_win"), rt::Prop::Alpha, {K(0, 0, 2), K(0.5, 1, 2)});
    } else if (match) {
      if (R().scene().Exists(Drawing(r))) R().O(Drawing(r)).StopAnim(rt::Prop::Alpha).SetAlpha(1);
      for (int k = 0; k < kRowSlots[r]; ++k)
        if (R().scene().Exists(Overlay(b[r][k], "_win")))
          R().O(Overlay(b[r][k], "_win")).StopAnim(rt::Prop::Alpha).SetAlpha(1);
    } else {
      for (int k = 0; k < kRowSlots[r]; ++k)
        if (R().scene().Exists(Overlay(b[r][k], "_win")))
          R().O(Overlay(b[r][k], "_win")).StopAnim(rt::Prop::Alpha).SetAlpha(0);
    }
  }
  if (newly) Timer(1, [this] { CheckWin(); });
  else if (first) host_.cmn().Lock(0);
}

// ------------------------------------------------------------------------------ win

void bed::CheckWin() {
  // During the win sequence the lock belongs to that sequence, so this return leaves it alone.
  if (Won() || winning_) return;
  if (!State() || !BoardWins(CurrentBoard())) {
    host_.cmn().Lock(0);
    return;
  }
  WinSequence();
}

void bed::WinSequence() {
  winning_ = true;
  resetting_ = false;
  Cmn& c = host_.cmn();
  c.Lock(1);
  // Paired with PauseAchiev(0) in Win.
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  c.MiniGameHide(kName);
  Timer(1.5, [this] {
    Cmn& hub = host_.cmn();
    // The lock is off during the cut scene, but winning_ stays set, so Busy still turns away
    // presses, resets and skips.
    hub.Lock(0);
    hub.PlayCutScene("runes", kCutScene, {0, 10.8, 17.8, 27, 39}, host_.Safe([this] { OpenWall(); }), kCutSceneMusic,
                     std::string(kAudio) + "aud_flashback_voc", 0);
  });
}

void bed::OpenWall() {
  host_.cmn().Lock(1);
  Sound("aud_openhiddenplace");
  Animate(kGame, rt::Prop::Alpha, {K(0, 1), K(0.3, 1), K(0.6, 0)});
  Animate(kWallTouch, rt::Prop::Alpha, {K(0, 1), K(0.5, 1), K(1, 0)});
  Animate(kBack2, rt::Prop::Alpha, {K(0, 0), K(0.5, 0), K(1, 1)});
  // This is one of the longest fades, so its end marks the whole change as finished; the board
  // itself is gone after 0.6 seconds.
  Animate(kBack, rt::Prop::Alpha, {K(0, 1), K(0.5, 1), K(1, 0)}, [this] { Win(); });
}

void bed::Win() {
  Cmn& c = host_.cmn();
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  // winning_ drops only after RecordWin has returned, so a CheckWin reached from within it would
  // turn back.
  RecordWin();
  winning_ = false;
  c.Lock(0);
}

// ------------------------------------------------------------------------------ reset, skip

void bed::Reset() {
  if (!Running() || Busy() || !State()) return;
  const Board old = CurrentBoard();
  const Flags flags = CurrentFlags();
  bool needed = false;
  // Exact numbers are compared, not kinds: 12 in the slot of 11 counts as changed although the
  // kind is the same.
  for (int r = 0; r < kRows; ++r) {
    for (int k = 0; k < kRowSlots[r]; ++k)
      if (old[r][k] != start_state[r][k]) {
        needed = true;
        Animate(Symbol(old[r][k]), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
      }
    if (flags[r] == 1) Animate(Drawing(r), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
  }
  if (select != 0) Animate(Overlay(select, "_on"), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
  Cmn& c = host_.cmn();
  // The board is at its start and only the selection mark has to fade. With nothing moved and
  // nothing selected, neither branch runs and no lock is taken.
  if (!needed && select != 0) {
    c.Lock(1);
    select = 0;
    resetting_ = true;
    Timer(0.5, [this] {
      resetting_ = false;
      host_.cmn().Lock(0);
    });
  } else if (needed) {
    c.Lock(1);
    Sound("aud_changesigns");
    select = 0;
    resetting_ = true;
    StartConditions();
    // The record now holds the start board, so the old one travels by value to tell Reset_end
    // which slots were faded out.
    Timer(0.5, [this, old] { Reset_end(old); });
  }
}

void bed::Reset_end(const Board& old) {
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < kRowSlots[r]; ++k) {
      if (old[r][k] == start_state[r][k]) continue;
      const int n = start_state[r][k];
      Place(n, symbol_pos[r][k]);
      if (R().scene().Exists(Overlay(n, "_win"))) R().O(Overlay(n, "_win")).StopAnim(rt::Prop::Alpha).SetAlpha(0);
      Animate(Symbol(n), rt::Prop::Alpha, {K(0, 0), K(0.5, 1)});
    }
  // No row of the start board is complete, so DrawScene gives the symbols of formerly finished
  // rows their input back.
  Timer(0.5, [this] {
    resetting_ = false;
    host_.cmn().Lock(0);
    DrawScene();
  });
}

void bed::Skip() {
  rt::Value* r = Rec();
  if (!Running() || Busy() || !State() || !r) return;
  Cmn& c = host_.cmn();
  c.Lock(1);
  Sound("aud_changesigns");
  // Both copies must be taken before WriteState replaces the record's board and flags.
  const Board old = CurrentBoard();
  const Flags old_flags = CurrentFlags();
  (*r)["skip"] = 1;
  // The winning board is stored before anything moves, so if the puzzle is left during the fade,
  // Open can still finish the win.
  WriteState(win_state, {1, 1, 1, 1});
  for (int row = 0; row < kRows; ++row)
    for (int k = 0; k < kRowSlots[row]; ++k)
      if (old[row][k] != win_state[row][k]) Animate(Symbol(old[row][k]), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
  if (select != 0) Animate(Overlay(select, "_on"), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
  select = 0;
  resetting_ = true;
  Timer(0.5, [this, old, old_flags] { Skip_end(old, old_flags); });
}

// Slots of finished rows can change here too: a 12 where win_state has 11 is replaced although its
// kind was right.
void bed::Skip_end(const Board& old, const Flags& old_flags) {
  for (int r = 0; r < kRows; ++r) {
    for (int k = 0; k < kRowSlots[r]; ++k) {
      if (old[r][k] == win_state[r][k]) continue;
      const int n = win_state[r][k];
      Place(n, symbol_pos[r][k]);
      Animate(Symbol(n), rt::Prop::Alpha, {K(0, 0), K(0.5, 1)});
    }
    if (old_flags[r] == 0) {
      Animate(Drawing(r), rt::Prop::Alpha, {K(0, 0), K(0.5, 1)});
      // The old numbers pick the right marks: symbols from unfinished rows are the ones whose _win
      // layer is still dark, wherever the skip has put them.
      for (int k = 0; k < kRowSlots[r]; ++k) Animate(Overlay(old[r][k], "_win"), rt::Prop::Alpha, {K(0, 0), K(0.5, 1)});
    }
  }
  for (int r = 0; r < kRows; ++r)
    for (int k = 0; k < kRowSlots[r]; ++k)
      if (R().scene().Exists(Symbol(win_state[r][k]))) R().O(Symbol(win_state[r][k])).SetInput(false);
  Sound("aud_seepicture");
  // The stored board wins, so CheckWin goes straight on to WinSequence and the lock is held
  // without a gap.
  Timer(0.5, [this] {
    resetting_ = false;
    CheckWin();
  });
}

// ------------------------------------------------------------------------------ helpers

void bed::Sound(const std::string& name) { host_.cmn().PlayAudio("snd", kAudio + name); }

}  // namespace game
