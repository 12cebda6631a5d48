/*
 * Runs a path puzzle on a five by five board of keys, where the path grows from a start key until
 * the whole board is pressed. The saved record holds the current point, the pressed flags and the
 * segments walked; drawing, input and win tests read it, so it must change before they run. A
 * press goes through KeyOf to PressButton, and 0.3 seconds later CheckButtInput opens the next
 * keys, wins or resets. While win_running_ is set, presses, resets, skips and a second win are
 * turned away.
 */
#include "game/levels/level1/mg_atcashregister/mg_atcashregister.h"

#include <algorithm>
#include <set>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/ho_support.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level1/mg_atcashregister/audio/";
constexpr const char* kExitSender = "atcashregister_shop";
constexpr const char* kRegister = "zz_cashregister";
constexpr const char* kDrawer = "obj_cashregister_drawer";
constexpr const char* kDrawerShadow = "spr_cashregister_drawer_over_sh";
constexpr double kPressedScale = 0.88;
constexpr double kPressedColor = 0.7;
constexpr double kHoverScale = 1.12;

// How many cells the path advances when a key is pressed, that key included. The 0 belongs to
// start cell 13, which counts as pressed from the beginning, so Enabled turns it down before its
// jump matters.
constexpr int kJumps[5][5] = {{1, 2, 0, 2, 2}, {2, 2, 1, 1, 2}, {1, 1, 1, 1, 2}, {1, 2, 2, 2, 1}, {1, 2, 1, 2, 1}};

// Cells are two-digit numbers, row then column: 34 is row 3, column 4. A step along a row changes
// the number by 1, along a column by 10.
int RowOf(int cell) { return cell / 10; }
int ColOf(int cell) { return cell % 10; }
bool OnBoard(int row, int col) { return row >= 1 && row <= 5 && col >= 1 && col <= 5; }

std::vector<rt::Key> Fade(double from, double to, double time) { return {{0, 0, {from}}, {time, 0, {to}}}; }
std::vector<rt::Key> Scale(double from, double to, double time) { return {{0, 0, {from, from}}, {time, 0, {to, to}}}; }
std::vector<rt::Key> Colour(double from, double to, double time) {
  return {{0, 0, {from, from, from}}, {time, 0, {to, to, to}}};
}

rt::Value Flags(int v) {
  rt::Value rows = rt::Value::array();
  for (int r = 0; r < 5; ++r) rows.push_back(rt::Value::array({v, v, v, v, v}));
  return rows;
}

// Smaller cell first, so a step up from 25 to 15 is stored as [15, 25], the form ValidRecord
// demands.
rt::Value Segment(int a, int b) { return rt::Value::array({std::min(a, b), std::max(a, b)}); }
}  // namespace

// ------------------------------------------------------------------------------ constants

int mg_atcashregister::Jump(int row, int col) { return OnBoard(row, col) ? kJumps[row - 1][col - 1] : 0; }

// One full solution as 24 segments in walking order from 13 to 51. It obeys the jumps: key 14
// advances two cells to 15, key 25 two more to 35, key 34 one. Skip writes it as the record's
// lines, so the order has to hold for ValidRecord.
const std::vector<std::array<int, 2>>& mg_atcashregister::RightWay() {
  static const std::vector<std::array<int, 2>> kWay = {{13, 14}, {14, 15}, {15, 25}, {25, 35}, {34, 35}, {24, 34},
                                                       {23, 24}, {23, 33}, {32, 33}, {22, 32}, {12, 22}, {11, 12},
                                                       {11, 21}, {21, 31}, {31, 41}, {41, 42}, {42, 43}, {43, 44},
                                                       {44, 45}, {45, 55}, {54, 55}, {53, 54}, {52, 53}, {51, 52}};
  return kWay;
}

const std::vector<std::string>& mg_atcashregister::AllLines() {
  static const std::vector<std::string> kLines = [] {
    std::vector<std::string> v;
    for (int r = 1; r <= max_y; ++r)
      for (int c = 1; c < max_x; ++c) v.push_back(std::to_string(Cell(r, c)) + "_" + std::to_string(Cell(r, c + 1)));
    for (int c = 1; c <= max_x; ++c)
      for (int r = 1; r < max_y; ++r) v.push_back(std::to_string(Cell(r, c)) + "_" + std::to_string(Cell(r + 1, c)));
    return v;
  }();
  return kLines;
}

std::string mg_atcashregister::Key(int cell) { return "spr_atcashregister_button_" + std::to_string(cell); }
std::string mg_atcashregister::Spot(int cell) { return "spr_atcashregister_spot_" + std::to_string(cell); }
std::string mg_atcashregister::Line(int a, int b) {
  return "spr_atcashregister_line_" + std::to_string(std::min(a, b)) + "_" + std::to_string(std::max(a, b));
}

// ------------------------------------------------------------------------------ the record

rt::Value mg_atcashregister::StartState() {
  // The flags are indexed by row then column, but the point is stored column first: [0][2] and {3,
  // 1} both mean cell 13.
  rt::Value pressed = Flags(0);
  pressed[0][2] = 1;
  return rt::Value::array({rt::Value::array({3, 1}), pressed});
}

rt::Value mg_atcashregister::SolvedState() { return rt::Value::array({rt::Value::array({1, 5}), Flags(1)}); }

// Accepts a record only when its three descriptions of the path agree: flags, segments and current
// point. The start board passes with no segments, since the walk stays at 13, the single pressed
// key.
bool mg_atcashregister::ValidRecord(const rt::Value& rec) {
  if (!rec.is_object() || !rt::ReadInt(rt::At(rec, "skip"), 0, 1)) return false;
  const rt::Value& state = rt::At(rec, "state");
  if (!state.is_array() || state.size() != 2 || !state[0].is_array() || state[0].size() != 2) return false;
  const auto x = rt::ReadInt(state[0][0], 1, max_x), y = rt::ReadInt(state[0][1], 1, max_y);
  if (!x || !y) return false;
  const rt::Value& rows = state[1];
  if (!rows.is_array() || rows.size() != static_cast<size_t>(max_y)) return false;
  std::set<int> pressed;
  for (int r = 1; r <= max_y; ++r) {
    const rt::Value& row = rows[r - 1];
    if (!row.is_array() || row.size() != static_cast<size_t>(max_x)) return false;
    for (int c = 1; c <= max_x; ++c) {
      const auto f = rt::ReadInt(row[c - 1], 0, 1);
      if (!f) return false;
      if (*f == 1) pressed.insert(Cell(r, c));
    }
  }
  // The segments walk from the start key through neighbours, each cell once, to the current point.
  const rt::Value& lines = rt::At(rec, "lines");
  if (!lines.is_array()) return false;
  int at = kStartCell;
  std::set<int> walked = {at};
  for (const rt::Value& seg : lines) {
    if (!seg.is_array() || seg.size() != 2) return false;
    const auto a = rt::ReadInt(seg[0], 11, 55), b = rt::ReadInt(seg[1], 11, 55);
    if (!a || !b || *a >= *b || !OnBoard(RowOf(*a), ColOf(*a)) || !OnBoard(RowOf(*b), ColOf(*b))) return false;
    if (*b - *a != 1 && *b - *a != 10) return false;
    // The next cell is the segment's other end; 0 means the segment doesn't touch the end of the
    // path. With the walk at 15, [15, 25] leads to 25 and [13, 14] fails.
    const int next = *a == at ? *b : *b == at ? *a : 0;
    if (next == 0 || !walked.insert(next).second) return false;
    at = next;
  }
  return at == Cell(*y, *x) && walked == pressed;
}

bool mg_atcashregister::Pressed(int row, int col) {
  return OnBoard(row, col) && rt::Num(Rec()["state"][1][row - 1][col - 1]) == 1;
}

// Returned as {x, y}, column before row, while Cell, Jump and Enabled take the row first. The
// fallbacks 3 and 1 are the start point.
std::array<int, 2> mg_atcashregister::Current() {
  const rt::Value& p = Rec()["state"][0];
  return {static_cast<int>(rt::Num(p[0], 3)), static_cast<int>(rt::Num(p[1], 1))};
}

void mg_atcashregister::StartConditions() {
  rt::Value& rec = Rec();
  rec["skip"] = 0;
  rec["state"] = StartState();
  rec["lines"] = rt::Value::array();
}

// ------------------------------------------------------------------------------ life

mg_atcashregister::mg_atcashregister() : chapter_minigame({kRoom, kElement, kShop, kShopEnv, kExitSender, "path"}) {}

void mg_atcashregister::Bind(rt::Bindings& b) {
  b.Add("PressButton", &mg_atcashregister::OnPress);
  b.Add("FocusButtonIn", &mg_atcashregister::OnFocusIn);
  b.Add("FocusButtonOut", &mg_atcashregister::OnFocusOut);
}

// The scene data gives each key its row and column as object data.
std::optional<std::array<int, 2>> mg_atcashregister::KeyOf(const rt::Pointer& p) const {
  const auto row = rt::ReadInt(O(p.object).Data("row"), 1, max_y), col = rt::ReadInt(O(p.object).Data("col"), 1, max_x);
  if (!row || !col) {
    R().trace().Line("[ mg_atcashregister ] '" + p.object + "' names no key of the board");
    return std::nullopt;
  }
  return std::array<int, 2>{*row, *col};
}
void mg_atcashregister::OnPress(const rt::Pointer& p) {
  if (auto k = KeyOf(p)) PressButton((*k)[0], (*k)[1]);
}
void mg_atcashregister::OnFocusIn(const rt::Pointer& p) {
  if (auto k = KeyOf(p)) FocusButton((*k)[0], (*k)[1], 1);
}
void mg_atcashregister::OnFocusOut(const rt::Pointer& p) {
  if (auto k = KeyOf(p)) FocusButton((*k)[0], (*k)[1], 0);
}

void mg_atcashregister::Init() {
  if (room* rm = Mod<room>("room")) rm->Define(kRoom);
  press_progress = false;
  win_running_ = false;
  game().hint[kElement] = hint_record{"win", kShop, kRoom, kShopGate, "", "", ""};
  // Both test the element: a started one is queued on replay too.
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (cmn().IsEventDone(kElement)) O(kButtons).SetInput(false);
                      }),
                      kRoom);
  cmn().AddSubscriber(kElement, Safe([this] {
                        if (!cmn().IsEventDone(kElement)) return;
                        // The same position the drawer's slide in Win ends at, so a shop entered
                        // later shows the drawer as the win left it.
                        O(kDrawer).SetPos(-50, 52).SetInput(true);
                        O(kDrawerShadow).SetAlpha(1);
                        O("spr_shop_cashregister_box").SetAlpha(1);
                        O("gzz_shop_cashregister").SetInput(true).SetVisible(true).SetActive(true);
                        if (R().scene().Exists(kShopGate)) R().scene().Delete(kShopGate);
                      }),
                      kShop);
}

void mg_atcashregister::PreOpen() {
  // Both flags are cleared before DrawScene, which can start the win for a full board and set
  // win_running_ again; Open then reads it.
  press_progress = false;
  win_running_ = false;
  Enter();
  DrawScene();
}

void mg_atcashregister::Open() {
  // A full board entered again has started its win already in the input test.
  if (win_running_) return;
  if (Replay()) {
    ShowReplayButtons();
  } else if (!cmn().IsEventDone(kElement)) {
    cmn().MiniGameShow();
    cmn().StartTimePassing(kRoom);
  }
}

void mg_atcashregister::PreClose() {
  // The win hides the buttons itself and is no unsolved close.
  Leave(!win_running_ && !cmn().IsEventDone(kElement));
}

// ------------------------------------------------------------------------------ helpers

void mg_atcashregister::RunTimer(double seconds, std::function<void()> then) {
  // Press, reset and skip share this one timer. A Skip within the 0.3 seconds after a press stops
  // that press's wait and starts its own 0.5 seconds, so CheckButtInput doesn't run in the middle
  // of the fades.
  O(kTimer).TimerStop();
  O(kTimer).SetDuration(seconds).OnEnd(Safe(std::move(then))).TimerStart(seconds);
}

void mg_atcashregister::Sound(const std::string& name) { cmn().PlayAudio("snd", std::string(kAudio) + name); }

void mg_atcashregister::Look(int cell, bool pressed) {
  const double s = pressed ? kPressedScale : 1, c = pressed ? kPressedColor : 1;
  O(Key(cell)).StopAnim(rt::Prop::Scale).StopAnim(rt::Prop::Color).SetScale(s, s).SetColor(c, c, c);
}

// ------------------------------------------------------------------------------ the board

void mg_atcashregister::DrawScene() {
  const auto [x, y] = Current();
  const int current = Cell(y, x);
  for (int r = 1; r <= max_y; ++r)
    for (int c = 1; c <= max_x; ++c) {
      const int cell = Cell(r, c);
      const bool pressed = Pressed(r, c);
      O(Key(cell)).SetInput(false);
      // A spot marks a cell the path has left, so the current end of the path shows none.
      O(Spot(cell)).StopAnim(rt::Prop::Alpha).SetAlpha(pressed && cell != current ? 1 : 0);
      Look(cell, pressed);
    }
  for (const std::string& line : AllLines()) O("spr_atcashregister_line_" + line).StopAnim(rt::Prop::Alpha).SetAlpha(0);
  for (const rt::Value& seg : Rec()["lines"]) O(Line(seg[0].get<int>(), seg[1].get<int>())).SetAlpha(1);
  if (!cmn().IsEventDone(kElement)) CheckButtInput();
}

// Tells whether a key can be pressed now: an unpressed neighbour of the current point whose jump
// stays on the board. The jump counts the key itself, so it is compared with the cells left on
// that side. From 13, key 14 jumps 2 and 5 - 3 = 2 cells remain: enabled. From 44, key 54 jumps 2
// but 5 - 4 = 1 row remains: not enabled. Cells further along may be pressed already; PressButton
// finds that out.
bool mg_atcashregister::Enabled(int row, int col) {
  const auto [x, y] = Current();
  if (!OnBoard(row, col) || Pressed(row, col)) return false;
  const int v = Jump(row, col);
  if (row == y && col == x - 1) return v <= x - 1;
  if (row == y && col == x + 1) return v <= max_x - x;
  if (col == x && row == y - 1) return v <= y - 1;
  if (col == x && row == y + 1) return v <= max_y - y;
  return false;
}

// Decides what follows once the board is at rest: the next keys, the win or a reset. The input
// lock is released here on the first outcome alone; Win keeps it until WinEnd, Reset until its own
// DrawScene leads back here.
void mg_atcashregister::CheckButtInput() {
  for (int r = 1; r <= max_y; ++r)
    for (int c = 1; c <= max_x; ++c) O(Key(Cell(r, c))).SetInput(false);
  const auto [x, y] = Current();
  int moves = 0;
  for (const auto& [r, c] : {std::array<int, 2>{y, x - 1}, {y, x + 1}, {y - 1, x}, {y + 1, x}}) {
    if (!Enabled(r, c)) continue;
    O(Key(Cell(r, c))).SetInput(true);
    ++moves;
  }
  // The win is tested before the dead end, as a full board has no moves either and would otherwise
  // be reset.
  if (CheckWin()) return Win();
  if (moves == 0) return Reset();
  cmn().Lock(0);
  press_progress = false;
}

bool mg_atcashregister::CheckWin() {
  for (int r = 1; r <= max_y; ++r)
    for (int c = 1; c <= max_x; ++c)
      if (!Pressed(r, c)) return false;
  return true;
}

// Walks the path over the pressed key and as far as its jump says, updating the record and
// starting the animations cell by cell. Pressing 14 from 13 visits 14 and 15: segments [13, 14]
// and [14, 15] are added, spots fade in on 13 and 14, and 15 becomes the current point.
void mg_atcashregister::PressButton(int row, int col) {
  // Only a key the input test enabled moves the path; anything else would leave the board.
  if (win_running_ || press_progress || !Enabled(row, col)) return;
  cmn().Lock(1);
  Sound("aud_clk_button");
  press_progress = true;
  const int v = Jump(row, col);
  const auto [px, py] = Current();
  const int d = (px > col || py > row) ? -1 : 1;
  rt::Obj key = O(Key(Cell(row, col)));
  key.StopAnim(rt::Prop::Scale);
  // Read after the hover animation is stopped, so the first key shrinks from the size it has now
  // instead of jumping to 1.
  const double s = key.Scale().x;
  const bool along_column = px == col;
  int at = Cell(py, px);
  for (int k = 0; k < v; ++k) {
    const int r = along_column ? row + d * k : row;
    const int c = along_column ? col : col + d * k;
    const int cell = Cell(r, c);
    rt::Value& rec = Rec();
    // The point moves before the crossing test, so Reset sees the crossed cell as current. For
    // example, keys 12, 21 and 32 pressed from 13 bring the path to 32; key 22 then jumps 2 and
    // runs into 12, already pressed.
    rec["state"][0] = rt::Value::array({c, r});
    if (Pressed(r, c)) return Reset();  // the path would cross itself
    rec["state"][1][r - 1][c - 1] = 1;
    rec["lines"].push_back(Segment(at, cell));
    O(Key(cell)).Animate(rt::Prop::Scale, Scale(k == 0 ? s : 1, kPressedScale, 0.3));
    O(Key(cell)).Animate(rt::Prop::Color, Colour(1, kPressedColor, 0.3));
    O(Spot(at)).Animate(rt::Prop::Alpha, Fade(0, 1, 0.3));
    O(Line(at, cell)).Animate(rt::Prop::Alpha, Fade(0, 1, 0.3));
    at = cell;
  }
  RunTimer(0.3, [this] { CheckButtInput(); });
}

// Grows or shrinks a key as the cursor enters or leaves. The time follows the distance left: from
// 1 to 1.12 takes 0.06 seconds, from 1.06 half that, so a quick in and out keeps one speed.
void mg_atcashregister::FocusButton(int row, int col, int inout) {
  if (!OnBoard(row, col)) return;
  R().input().SetCursor(inout == 1 ? cursor::CURSOR_HAND : cursor::CURSOR_DEFAULT);
  if (press_progress || Pressed(row, col)) return;
  rt::Obj key = O(Key(Cell(row, col)));
  const double s = key.Scale().x;
  const double to = inout == 1 ? kHoverScale : 1;
  const double time = (inout == 1 ? kHoverScale - s : s - 1) * 0.5;
  if (time <= 0) return;
  key.Animate(rt::Prop::Scale, Scale(s, to, time));
}

// ------------------------------------------------------------------------------ reset and skip

void mg_atcashregister::Reset() {
  if (win_running_ || cmn().IsEventDone(kElement)) return;
  press_progress = false;
  rt::Value& rec = Rec();
  if (!rec["lines"].is_array() || rec["lines"].empty()) return;
  const auto [x, y] = Current();
  const int current = Cell(y, x);
  // The fades read the old path, so they have to be set up before StartConditions replaces the
  // record.
  for (const rt::Value& seg : rec["lines"])
    O(Line(seg[0].get<int>(), seg[1].get<int>())).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
  for (int r = 1; r <= max_y; ++r)
    for (int c = 1; c <= max_x; ++c) {
      const int cell = Cell(r, c);
      if (!Pressed(r, c)) continue;
      if (cell != kStartCell) {
        O(Key(cell)).Animate(rt::Prop::Scale, Scale(kPressedScale, 1, 0.5));
        O(Key(cell)).Animate(rt::Prop::Color, Colour(kPressedColor, 1, 0.5));
      }
      // The end of the path normally has no spot to fade; after a crossing the current cell is one
      // passed earlier, whose spot is lit.
      if (cell != current || O(Spot(cell)).Alpha() > 0) O(Spot(cell)).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
    }
  cmn().Lock(1);
  Sound("aud_reset_buttons");
  StartConditions();
  RunTimer(0.5, [this] { DrawScene(); });
}

void mg_atcashregister::Skip() {
  if (win_running_ || cmn().IsEventDone(kElement)) return;
  if (auto* impl = Mod<common_impl>("common_impl")) impl->Port().skip_mg = true;
  cmn().Lock(1);
  Sound("aud_reset_buttons");
  press_progress = false;
  rt::Value& rec = Rec();
  // Kept as copies, because the fades below compare the old board with the solved one already
  // written to the record.
  const rt::Value before_state = rec["state"];
  const rt::Value before_lines = rec["lines"];
  rec["skip"] = 1;
  rec["state"] = SolvedState();
  rec["lines"] = rt::Value::array();
  std::set<std::string> way;
  for (const auto& seg : RightWay()) {
    rec["lines"].push_back(rt::Value::array({seg[0], seg[1]}));
    way.insert(Line(seg[0], seg[1]));
  }

  std::set<std::string> drawn;
  for (const rt::Value& seg : before_lines) drawn.insert(Line(seg[0].get<int>(), seg[1].get<int>()));
  // Lines found in both paths stay untouched; the rest of the old path fades out and the missing
  // lines fade in.
  for (const std::string& line : drawn)
    if (!way.count(line)) O(line).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
  for (const std::string& line : way)
    if (!drawn.count(line)) O(line).Animate(rt::Prop::Alpha, Fade(0, 1, 0.5));
  const int old_current =
      Cell(static_cast<int>(rt::Num(before_state[0][1])), static_cast<int>(rt::Num(before_state[0][0])));
  // Spots end up on the whole board except the last cell of the solved path. If the player had
  // already passed that cell, its spot goes out; the player's own end point gains one, since the
  // path now runs on through it.
  for (int r = 1; r <= max_y; ++r)
    for (int c = 1; c <= max_x; ++c) {
      const int cell = Cell(r, c);
      const bool was_pressed = rt::Num(before_state[1][r - 1][c - 1]) == 1;
      if (!was_pressed) {
        O(Key(cell)).Animate(rt::Prop::Scale, Scale(1, kPressedScale, 0.5));
        O(Key(cell)).Animate(rt::Prop::Color, Colour(1, kPressedColor, 0.5));
        if (cell != kLastCell) O(Spot(cell)).Animate(rt::Prop::Alpha, Fade(0, 1, 0.5));
      } else if (cell == kLastCell && cell != old_current) {
        O(Spot(cell)).Animate(rt::Prop::Alpha, Fade(1, 0, 0.5));
      }
    }
  if (old_current != kLastCell) O(Spot(old_current)).Animate(rt::Prop::Alpha, Fade(0, 1, 0.5));
  RunTimer(0.5, [this] { Win(); });
}

// ------------------------------------------------------------------------------ the win

void mg_atcashregister::Win() {
  if (win_running_) return;
  win_running_ = true;
  cmn().Lock(1);
  Sound("aud_win_atcashregister");
  for (int r = 1; r <= max_y; ++r)
    for (int c = 1; c <= max_x; ++c) O(Key(Cell(r, c))).SetInput(false);
  // A fade from 1 to 1 serves as a half-second pause whose end callback carries the win on.
  const auto hold = Fade(1, 1, 0.5);
  if (Replay()) {
    if (auto* extra = Mod<rm_extra>("rm_extra")) extra->MiniGameHide();
    O(kButtons).Animate(rt::Prop::Alpha, hold, Safe([this] { WinEnd(); }));
    return;
  }
  cmn().MiniGameHide();
  if (auto* impl = Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  cmn().EndTimePassing(kRoom);
  O(kButtons).Animate(
      rt::Prop::Alpha, hold, Safe([this] {
        // Won as the way leads out: the drawer's slide in the shop is only its show, and a game
        // closed during it finds the drawer open rather than a solved board it no longer enters.
        WinDone(true);
        cmn().GotoRoom(kShop);
        if (common* c = Common()) c->GotoSubRoom(kRegister, rt::Vec2{811, 325});
        if (!R().scene().Exists(kDrawer)) {
          // No drawer to slide: the win must still end, or input stays locked.
          R().trace().Line("[ mg_atcashregister ] no drawer '" + std::string(kDrawer) + "' in the shop");
          return WinEnd();
        }
        O(kDrawerShadow).Animate(rt::Prop::Alpha, {{0, 0, {0}}, {0.5, 0, {0}}, {1.5, 0, {1}}});
        O(kDrawer).Animate(rt::Prop::Pos, {{0, 0, {0, 0}}, {0.5, 0, {0, 0}}, {1.5, 0, {-50, 52}}},
                           Safe([this] { WinEnd(); }));
      }));
}

// Last step of both kinds of win: clears the flag and frees the input. On replay WinDone is still
// due here; otherwise it ran before the way to the shop.
void mg_atcashregister::WinEnd() {
  win_running_ = false;
  cmn().Lock(0);
  if (Replay()) {
    WinDone();
    ShowReplayResult();
  }
}

}  // namespace game
