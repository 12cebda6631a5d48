/*
 * Runs a card puzzle: cards of three kinds are dragged from piles to a field, and it is won once
 * no mob has hit points left. The board lives in the saved record: Current checks and reads it
 * into a copy, the code changes the copy, and Write stores it, so an unwritten change is lost.
 * ChooseCard starts a drag, and OnDrag moves the card and has CheckWin(true) recompute the
 * strikes. A drop on the field calls CheckWin(false), which may start WinAnim and then Win.
 * playing_ tells that the puzzle is up, while busy_ shuts out input during transitions.
 */
#include "game/levels/level4/rm_nearvillage/emptystamp.h"

#include <algorithm>
#include <cmath>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/common.h"
#include "game/shared/drag_cut.h"
#include "game/shared/hubs.h"

namespace game {

namespace {
constexpr const char* kAudio = "assets/levels/level4/rm_nearvillage/audio/";
constexpr const char* kGrab = "assets/levels/level1/ho_inpicture/audio/aud_drag_element";
constexpr const char* kPut = "assets/levels/level1/ho_inpicture/audio/aud_drop_element";
constexpr const char* kWinMusic = "assets/levels/common/audio/audio2/aud_tarn8_19_mus";
constexpr const char* kGame = "obj_emptystamp_game";
constexpr const char* kBack = "obj_emptystamp_back";
constexpr const char* kPicture = "spr_emptystamp_game";
constexpr const char* kZone = "gzz_emptystamp_mmg";
constexpr const char* kGate = "gzz_nearvillage_emptystamp";
constexpr const char* kDragLayer = "obj_emptystamp_cards_drag";
constexpr const char* kField = "obj_emptystamp_cards_field";
constexpr const char* kFold = "obj_emptystamp_cards_fold";
constexpr const char* kEnemies = "txt_emptystamp_enemies";
// Kind 1 is a soldier, 2 a king and 3 the archer. The kind is used directly as the index into
// start_pos and heroes_range, but stored piles count from 0, hence the kind - 1 elsewhere.
constexpr std::array<int, 3> kKinds = {1, 2, 3};

rt::Key K(double t, double v) { return rt::Key{t, 0, {v}}; }
rt::Key K2(double t, double x, double y) { return rt::Key{t, 0, {x, y}}; }
std::string N(int n) { return std::to_string(n); }
std::string Pile(int kind) { return "spr_emptystamp_choose_card_" + N(kind); }
std::string PileCount(int kind) { return "txt_emptystamp_choose_card_" + N(kind) + "_count"; }
std::string Mark(int mob, const char* what) { return "spr_emptystamp_mob_" + N(mob) + what; }
size_t U(int i) { return static_cast<size_t>(i); }
// Compares squares, so no root is needed. The edge itself is out of reach: an offset of (30, 40)
// gives 2500, which is not below 50 * 50, so a reach of 50 misses it.
bool Within(emptystamp::Pos a, emptystamp::Pos b, int reach) {
  const long dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < static_cast<long>(reach) * reach;
}
rt::Value Ints(const auto& a) {
  rt::Value v = rt::Value::array();
  for (int x : a) v.push_back(x);
  return v;
}
// A list of `n` whole numbers from lo to hi.
bool IntList(const rt::Value& v, size_t n, int lo, int hi) {
  if (!v.is_array() || v.size() != n) return false;
  for (const rt::Value& x : v)
    if (!rt::ReadInt(x, lo, hi)) return false;
  return true;
}
}  // namespace

emptystamp::Pos emptystamp::WinPos(int kind, int n) {
  static constexpr std::array<Pos, kCards> kWin = {{{-175, -90}, {149, 14}, {211, -33}, {-108, -138}, {58, -118}}};
  return kWin[U(Slot(kind, n))];
}

emptystamp::Board emptystamp::Solved() {
  Board b;
  for (int kind : kKinds)
    for (int n = 1; n <= CardsOf(kind); ++n) b.cards[U(Slot(kind, n))] = WinPos(kind, n);
  b.hp = {0, 0, 0, 0, 0, 0};
  b.buff = {1, 1};
  b.archer_buff = 1;
  // One row per striker: soldier 1, soldier 2, the archer. Mob 5 takes 2 + 1 = 3, more than the 2
  // hit points a record may hold, so hit points are cut off at 0. These rows must match what
  // KillMobs would find for the WinPos places.
  b.strike = {{{2, 0, 2, 0, 0, 0}, {0, 0, 0, 0, 2, 2}, {0, 1, 0, 1, 1, 0}}};
  // One row per king, one column per soldier: king 1 strengthens soldier 2 and king 2 strengthens
  // soldier 1, which is why both buffs are 1.
  b.king = {{{0, 1}, {1, 0}}};
  return b;
}

int emptystamp::Living(const Board& b) {
  return static_cast<int>(std::count_if(b.hp.begin(), b.hp.end(), [](int h) { return h > 0; }));
}

// ------------------------------------------------------------------------------ record

bool emptystamp::StatePlayable(const rt::Value& rec) {
  if (!rec.is_object()) return false;
  const rt::Value& state = rt::At(rec, "state");
  const rt::Value& kill = rt::At(rec, "kill");
  // The state holds the cards, the hit points, the soldiers' buffs and the archer's buff; kill
  // holds three rows of strikes and two rows of king flags. Write must produce this same layout.
  if (!state.is_array() || state.size() != 4 || !kill.is_array() || kill.size() != 5) return false;
  const rt::Value& cards = state[0];
  if (!cards.is_array() || cards.size() != 3) return false;
  for (int kind : kKinds) {
    const rt::Value& pile = cards[U(kind - 1)];
    if (!pile.is_array() || pile.size() != U(CardsOf(kind))) return false;
    for (const rt::Value& c : pile) {
      // A plain 0 stands for a card still in its pile; a card on the field is a pair [x, y].
      if (rt::ReadInt(c, 0, 0)) continue;
      // The solution lays a king just past the borders a moved card keeps to.
      if (!c.is_array() || c.size() != 2 || !rt::ReadInt(c[0], -2 * kBorderX, 2 * kBorderX) ||
          !rt::ReadInt(c[1], -2 * kBorderY, 2 * kBorderY))
        return false;
    }
  }
  if (!IntList(state[1], kMobs, 0, 2) || !IntList(state[2], 2, 0, 1) || !IntList(state[3], 1, 0, 1)) return false;
  if (!IntList(kill[0], kMobs, 0, 2) || !IntList(kill[1], kMobs, 0, 2) || !IntList(kill[2], kMobs, 0, 1) ||
      !IntList(kill[3], 2, 0, 1) || !IntList(kill[4], 2, 0, 1))
    return false;
  // The hit points follow from the strikes.
  for (size_t m = 0; m < U(kMobs); ++m) {
    // The list checks above must come first, because get<int> relies on them. With health 2 and
    // strikes of 1, 0 and 0, the stored hit points must be 1, or the record is refused.
    const int sum = kill[0][m].get<int>() + kill[1][m].get<int>() + kill[2][m].get<int>();
    if (state[1][m].get<int>() != std::max(0, health[m] - sum)) return false;
  }
  return true;
}

emptystamp::Board emptystamp::Current() const {
  Board b;
  const rt::Value* r = Rec();
  // A missing or refused record yields a default Board, the same one StartConditions writes. Past
  // this test the indexing below needs no further checks.
  if (!r || !StatePlayable(*r)) return b;
  const rt::Value& s = (*r)["state"];
  const rt::Value& k = (*r)["kill"];
  for (int kind : kKinds)
    for (int n = 1; n <= CardsOf(kind); ++n) {
      const rt::Value& c = s[0][U(kind - 1)][U(n - 1)];
      if (c.is_array()) b.cards[U(Slot(kind, n))] = Pos{c[0].get<int>(), c[1].get<int>()};
    }
  for (size_t m = 0; m < U(kMobs); ++m) {
    b.hp[m] = s[1][m].get<int>();
    for (size_t c = 0; c < 3; ++c) b.strike[c][m] = k[c][m].get<int>();
  }
  for (size_t i = 0; i < 2; ++i) {
    b.buff[i] = s[2][i].get<int>();
    b.king[0][i] = k[3][i].get<int>();
    b.king[1][i] = k[4][i].get<int>();
  }
  b.archer_buff = s[3][0].get<int>();
  return b;
}

void emptystamp::Write(const Board& b) {
  rt::Value* r = Rec();
  if (!r) return;
  if (!r->is_object()) *r = {{"done", 0}, {"start", 0}};
  rt::Value cards = rt::Value::array();
  for (int kind : kKinds) {
    rt::Value pile = rt::Value::array();
    for (int n = 1; n <= CardsOf(kind); ++n) {
      const auto& c = b.cards[U(Slot(kind, n))];
      // An empty slot is written as 0, which stays distinct from a card lying at the origin,
      // written as [0, 0].
      pile.push_back(c ? rt::Value::array({c->x, c->y}) : rt::Value(0));
    }
    cards.push_back(pile);
  }
  (*r)["state"] = rt::Value::array({cards, Ints(b.hp), Ints(b.buff), rt::Value::array({b.archer_buff})});
  (*r)["kill"] =
      rt::Value::array({Ints(b.strike[0]), Ints(b.strike[1]), Ints(b.strike[2]), Ints(b.king[0]), Ints(b.king[1])});
}

void emptystamp::StartConditions() {
  rt::Value* r = Rec();
  if (!r) return;
  // Write goes first because it turns a record that is not an object into one; the skip mark is
  // then set on that object.
  Write(Board{});
  (*r)["skip"] = 0;
}

bool emptystamp::Won() const { return host_.cmn().IsEventDone(kElement); }
// Play is possible between two events: after use_woodenmosaic and before the win. Outside that
// span OpenMg and Close do nothing.
bool emptystamp::Running() const { return host_.cmn().IsEventDone("use_woodenmosaic") && !Won(); }

// ------------------------------------------------------------------------------ life

void emptystamp::Init_Emptystamp() {
  playing_ = false;
  busy_ = false;
  chosen_kind_ = chosen_n_ = 0;
  host_.game().hint[kElement] = hint_record{"click", room_, kZoom, kGate, "", "", kZone};
  host_.cmn().AddSubscriber(kElement, host_.Safe([this] {
    // The puzzle's objects are deleted for good here, so the event has to find the win recorded.
    // Drawing code elsewhere asks Exists before it touches an object for the same reason.
    if (!Won()) return;
    rt::Scene& scene = R().scene();
    if (scene.Exists("spr_emptystamp_warbird")) R().O("spr_emptystamp_warbird").SetInput(true);
    for (const char* gone : {kGame, kZone, kPicture, "spr_nearvillage_stamp_game"}) scene.Delete(gone);
    playing_ = false;
  }),
                            room_);
}

void emptystamp::Load() {
  if (StartsAfresh(&StatePlayable, "card board")) StartConditions();
}

// PreOpen and OpenMg switch the device's drag mode off for the puzzle; PreClose and WinAnim switch
// it back on.
void emptystamp::DragMode(bool on) { R().device().drag_mode = on ? "drag" : "none"; }

void emptystamp::PreOpen() {
  playing_ = false;
  if (Won()) return;
  DragMode(false);
  DrawScene();
}

void emptystamp::PreClose() {
  // The drag ends before the Running test, so a held card is let go on whichever path this method
  // returns.
  EndDrag();
  if (!Running()) return;
  // Only a puzzle that was shown stores the skip button's charge.
  if (playing_) host_.cmn().MiniGameHide(kName);
  DragMode(true);
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->Port().LogEvent(kElement, "close", "0");
}

void emptystamp::Close() {
  if (!Running()) return;
  playing_ = false;
  if (R().scene().Exists(kGame)) R().O(kGame).StopAnim(rt::Prop::Alpha).SetAlpha(0).SetInput(false);
}

// ------------------------------------------------------------------------------ drawing

std::string emptystamp::Card(int kind, int n) const { return "spr_emptystamp_card_" + N(kind) + "_" + N(n); }

void emptystamp::Counter(const std::string& text, int value) {
  if (R().scene().Exists(text)) R().O(text).SetText(N(value));
}

void emptystamp::PileInput(const Board& b, int kind) {
  int left = 0;
  // Counts the cards not on the field. With two cards of a kind and one of them out, the counter
  // reads 1 and the pile still takes clicks; with both out it reads 0 and the pile goes dead.
  for (int n = 1; n <= CardsOf(kind); ++n) left += b.cards[U(Slot(kind, n))] ? 0 : 1;
  Counter(PileCount(kind), left);
  if (R().scene().Exists(Pile(kind))) R().O(Pile(kind)).SetInput(left > 0);
}

void emptystamp::Marks(const Board& b, int mob, double fade) {
  const int hp = b.hp[U(mob - 1)], full = health[U(mob - 1)];
  // A mob with 2 hit points shows both life marks at 2, just the second at 1, and the death mark
  // at 0. A mob with 1 shows the first life mark, then the death mark.
  const std::array<std::pair<std::string, bool>, 3> marks = {{{Mark(mob, "_life_1"), hp == full},
                                                              {Mark(mob, "_life_2"), full == 2 && hp > 0},
                                                              {Mark(mob, "_death"), hp == 0}}};
  for (const auto& [name, on] : marks) {
    if (!R().scene().Exists(name)) continue;
    const double to = on ? 1 : 0;
    rt::Obj o = R().O(name);
    if (fade <= 0) {
      o.StopAnim(rt::Prop::Alpha).SetAlpha(to);
    } else if (o.Alpha() != to) {
      o.Animate(rt::Prop::Alpha, {K(0, o.Alpha()), K(fade, to)});
    }
  }
}

void emptystamp::DrawScene() {
  const Board b = Current();
  for (int kind : kKinds) {
    for (int n = 1; n <= CardsOf(kind); ++n) {
      const std::string card = Card(kind, n);
      if (!R().scene().Exists(card)) continue;
      const auto& at = b.cards[U(Slot(kind, n))];
      // A card without a place is put at its pile, hidden and without input, on the drag layer,
      // ready for ChooseCard to show it. StopAnims ends fades and moves left from Reset or Skip,
      // which would otherwise go on changing the card.
      const Pos p = at.value_or(start_pos[U(kind)]);
      R().O(card)
          .StopAnims()
          .Attach(at ? kField : kDragLayer)
          .SetPos(p.x, p.y)
          .SetAlpha(at ? 1 : 0)
          .SetInput(at.has_value());
    }
    PileInput(b, kind);
  }
  for (int m = 1; m <= kMobs; ++m) Marks(b, m, 0);
  Counter(kEnemies, Living(b));
}

// ------------------------------------------------------------------------------ play

void emptystamp::Unlock() {
  busy_ = false;
  host_.cmn().Lock(0);
}

void emptystamp::EndDrag() {
  // The choice is cleared after StopDrag, so that a drop reported while the drag is being stopped
  // still finds its card in OnDrag.
  if (R().input().Dragged() == kDrag) R().input().StopDrag();
  chosen_kind_ = chosen_n_ = 0;
}

void emptystamp::OpenMg() {
  if (!Running() || playing_ || busy_) return;
  busy_ = true;
  host_.cmn().Lock(1);
  Animate(kBack, rt::Prop::Scale, {rt::Key{0, 0, {1, 1}}, rt::Key{1, 0, {1.5, 1.5}}});
  Animate(kBack, rt::Prop::Pos, {K2(0, 0, 0), K2(1, 100, -125)});
  // The background zooms until time 1 while the game stays hidden, then the game appears until
  // 1.5. The callback hangs on this animation because it ends last.
  Animate(kGame, rt::Prop::Alpha, {K(0, 0), K(1, 0), K(1.5, 1)}, [this] {
    DragMode(false);
    host_.cmn().MiniGameShow();
    playing_ = true;
    if (R().scene().Exists(kGame)) R().O(kGame).SetInput(true);
    // The zoom serves just the way in: with the game at full alpha, the background returns to its
    // starting place and size.
    if (R().scene().Exists(kBack)) R().O(kBack).StopAnims().SetPos(0, 0).SetScale(1, 1);
    // A layout left with every mob dead wins now, holding the lock into the win.
    busy_ = false;
    CheckWin(false);
    if (!busy_) host_.cmn().Lock(0);
  });
}

// A live drag stores its strikes without declaring a win, so the record can hold a board with no
// living mob that is not yet won.
bool emptystamp::SavedSolved() const { return Running() && Living(Current()) == 0; }

void emptystamp::FinishWin() {
  if (busy_) return;
  // With the puzzle up the win can start directly. Otherwise OpenMg shows it first, and its
  // callback makes the same check.
  if (playing_) return CheckWin(false);
  OpenMg();
}

emptystamp::Pos emptystamp::Pointer() const {
  const rt::Vec2 at = R().scene().Exists(kZoom) ? R().scene().WorldPos(kZoom) : rt::Vec2{0, 0};
  const rt::Vec2 ptr = R().input().PointerInScene();
  // The pointer is taken relative to the close-up, then rounded down: 10.5 with the close-up at 4
  // gives 6, and -0.5 gives -1. The clamp keeps a dragged card inside the borders.
  const int x = static_cast<int>(std::floor(ptr.x - at.x));
  const int y = static_cast<int>(std::floor(ptr.y - at.y));
  return {std::clamp(x, -kBorderX, kBorderX), std::clamp(y, -kBorderY, kBorderY)};
}

void emptystamp::ChooseCard(int kind, int n) {
  // Here n = 0 asks for a card from the pile, and a higher n names a card on the field. The loop
  // below then picks the lowest free number, and the call ends if the pile is empty.
  if (!playing_ || busy_ || kind < 1 || kind > 3 || n < 0 || n > CardsOf(kind)) return;
  Board b = Current();
  const bool from_pile = n == 0;
  if (n == 0) {
    for (int k = 1; k <= CardsOf(kind) && n == 0; ++k)
      if (!b.cards[U(Slot(kind, k))]) n = k;
    if (n == 0) return;
    // Taken from its pile, the card counts as placed at the pile.
    b.cards[U(Slot(kind, n))] = start_pos[U(kind)];
    Write(b);
    if (R().scene().Exists(Card(kind, n))) R().O(Card(kind, n)).SetAlpha(1);
    PileInput(b, kind);
  } else if (!b.cards[U(Slot(kind, n))]) {
    return;  // a card in its pile is taken through the pile
  }
  chosen_kind_ = kind;
  chosen_n_ = n;
  // Kept for the drop: OnDrag sends a card back to its pile after a cut drag only if it came from
  // there.
  from_pile_ = from_pile;
  host_.cmn().PlayAudio("snd", kGrab);
  R().input().StartDrag(kDrag);
  if (common* c = host_.Common()) c->SetCursor("CURSOR_DEFAULT");
  if (R().scene().Exists(Card(kind, n))) R().O(Card(kind, n)).Attach(kDragLayer);
}

void emptystamp::OnDrag(int phase) {
  if (chosen_kind_ == 0 || !playing_ || busy_) return;
  const int kind = chosen_kind_, n = chosen_n_;
  const std::string card = Card(kind, n);
  const Pos p = Pointer();
  Board b = Current();
  if (phase != kDrop) {
    b.cards[U(Slot(kind, n))] = p;
    // Write must precede CheckWin, which reads the board afresh from the record and would
    // otherwise use the card's previous place.
    Write(b);
    if (R().scene().Exists(card)) R().O(card).SetPos(p.x, p.y);
    CheckWin(true);
    return;
  }
  host_.cmn().PlayAudio("snd", kPut);
  chosen_kind_ = chosen_n_ = 0;
  // A drag cut short puts a card taken from its pile back there, as a drop on the fold does; one
  // taken from the field has been carried back to where it lay.
  const bool to_pile = from_pile_ && DragCut(R());
  if (R().scene().Exists(card) && (to_pile || (R().scene().Exists(kFold) && host_.cmn().ApplyObj(card, kFold)))) {
    // The card leaves the board before ResetKill runs. For a king, ResetKill recomputes the
    // soldiers through Strengthen, which would find the king still in reach and give the buff
    // back.
    b.cards[U(Slot(kind, n))].reset();
    ResetKill(b, kind, n);
    Write(b);
    const Pos home = start_pos[U(kind)];
    R().O(card).Attach(kDragLayer).SetPos(home.x, home.y).SetAlpha(0).SetInput(false);
    PileInput(b, kind);
    return;
  }
  b.cards[U(Slot(kind, n))] = p;
  Write(b);
  if (R().scene().Exists(card)) R().O(card).Attach(kField).SetPos(p.x, p.y).SetInput(true);
  // A win is looked for on the drop, not during the move, so the player has to let go of the card
  // to finish.
  CheckWin(false);
}

// Both kings tested against a soldier on the board: a king in reach strengthens it; the buff goes
// only when neither does.
void emptystamp::Strengthen(Board& b, int soldier) {
  const auto& s = b.cards[U(Slot(1, soldier))];
  if (!s) return;
  for (int k = 1; k <= 2; ++k) {
    const auto& king = b.cards[U(Slot(2, k))];
    if (!king) continue;
    if (Within(*king, *s, heroes_range[2])) {
      // The flag records which king gives the buff, so that one king can leave without undoing the
      // other's. The index 2 - k below is the other king: 1 for k = 1, 0 for k = 2.
      b.king[U(k - 1)][U(soldier - 1)] = 1;
      b.buff[U(soldier - 1)] = 1;
    } else {
      b.king[U(k - 1)][U(soldier - 1)] = 0;
      // If both kings were in reach and neither is now, king 1's turn still sees king 2's old flag
      // and keeps the buff; king 2's turn then finds both flags at 0 and clears it.
      if (b.buff[U(soldier - 1)] == 1 && b.king[U(2 - k)][U(soldier - 1)] == 0) b.buff[U(soldier - 1)] = 0;
    }
  }
}

void emptystamp::KillMobs(Board& b, int kind, int n, double fade) {
  const auto& at = b.cards[U(Slot(kind, n))];
  if (!at) return;
  // The buff must be current before the hit is worked out: a soldier strikes for 1, or 2 when
  // strengthened. The archer strikes for 1 or 0, by its own buff.
  if (kind == 1) Strengthen(b, n);
  const int hit = kind == 1 ? 1 + b.buff[U(n - 1)] : b.archer_buff;
  auto& strikes = b.strike[U(kind == 1 ? n - 1 : 2)];
  for (int m = 1; m <= kMobs; ++m) {
    const int now = Within(*at, mobs_pos[U(m - 1)], heroes_range[U(kind)]) ? hit : 0;
    // An unchanged strike is skipped, so moving a card within reach of the same mob does not
    // restart its fades.
    if (strikes[U(m - 1)] == now) continue;
    strikes[U(m - 1)] = now;
    const size_t i = U(m - 1);
    // Hit points are worked out anew from the three rows, not counted down, so a mob recovers when
    // a card moves off. With health 2 and one strike of 2 it stands at 0, and at 2 again once that
    // strike is 0.
    b.hp[i] = std::max(0, health[i] - b.strike[0][i] - b.strike[1][i] - b.strike[2][i]);
    Marks(b, m, fade);
  }
  const int living = Living(b);
  // The number on the screen serves as the previous value: the sound plays only when the count of
  // living mobs differs from it, so the test must come before Counter.
  if (R().scene().Exists(kEnemies) && R().O(kEnemies).Text() != N(living))
    host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_changenaumber");
  Counter(kEnemies, living);
}

void emptystamp::ResetKill(Board& b, int kind, int n) {
  if (kind == 2) {
    for (int s = 1; s <= 2; ++s) {
      // A king has no strikes of its own. Taking it away matters to the soldiers it strengthened,
      // and then only if the other king does not strengthen them too; such a soldier falls from 2
      // to 1 and its strikes are redone.
      const bool strengthened = b.king[U(n - 1)][U(s - 1)] == 1;
      b.king[U(n - 1)][U(s - 1)] = 0;
      if (strengthened && b.king[U(2 - n)][U(s - 1)] == 0) {
        b.buff[U(s - 1)] = 0;
        if (b.cards[U(Slot(1, s))]) KillMobs(b, 1, s, 0.2);
      }
    }
    return;
  }
  // A soldier or the archer leaves the board: its row is cleared and the mobs it struck get those
  // points back, less what the other rows still take.
  auto& strikes = b.strike[U(kind == 1 ? n - 1 : 2)];
  for (int m = 1; m <= kMobs; ++m) {
    const size_t i = U(m - 1);
    if (strikes[i] == 0) continue;
    strikes[i] = 0;
    b.hp[i] = std::max(0, health[i] - b.strike[0][i] - b.strike[1][i] - b.strike[2][i]);
    Marks(b, m, 0.2);
  }
  Counter(kEnemies, Living(b));
}

void emptystamp::CheckWin(bool live) {
  Board b = Current();
  if (live) {
    const int kind = chosen_kind_, n = chosen_n_;
    if (kind == 1) {
      KillMobs(b, 1, n, 0.2);
    } else if (kind == 3) {
      const auto& at = b.cards[U(Slot(3, 1))];
      // The archer counts only on the strip from kRiverFrom to kRiverTo, both ends included.
      // Elsewhere the buff is 0, so KillMobs sets its strikes to 0 even for mobs in range; the
      // buff must therefore be set first.
      b.archer_buff = at && at->x >= kRiverFrom && at->x <= kRiverTo ? 1 : 0;
      KillMobs(b, 3, 1, 0.2);
    } else if (kind == 2) {
      const auto& king = b.cards[U(Slot(2, n))];
      for (int s = 1; s <= 2 && king; ++s) {
        const auto& soldier = b.cards[U(Slot(1, s))];
        if (!soldier) continue;
        if (Within(*king, *soldier, heroes_range[2])) {
          b.king[U(n - 1)][U(s - 1)] = 1;
          // The buff does not add up: a second king in reach sets its flag, but the soldier
          // already strikes for 2 and nothing needs redoing.
          if (b.buff[U(s - 1)] == 0) {
            b.buff[U(s - 1)] = 1;
            KillMobs(b, 1, s, 0.2);
          }
        } else {
          b.king[U(n - 1)][U(s - 1)] = 0;
          // The soldier weakens only when the other king's flag is down as well; if that one still
          // reaches it, the strikes stay as they are.
          if (b.buff[U(s - 1)] == 1 && b.king[U(2 - n)][U(s - 1)] == 0) {
            b.buff[U(s - 1)] = 0;
            KillMobs(b, 1, s, 0.2);
          }
        }
      }
    }
    // The live pass stops after storing the strikes, even with no mob left, and leaves the win to
    // the drop.
    Write(b);
    return;
  }
  if (Living(b) > 0) return;
  busy_ = true;
  host_.cmn().Lock(1);
  WinAnim();
}

void emptystamp::WinAnim() {
  // This is set before EndDrag so that OnDrag turns away a drop caused by ending the drag; it
  // could otherwise alter the finished board.
  busy_ = true;
  EndDrag();
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_win_emptystamp");
  // Paired with PauseAchiev(0) in Win, which runs when the picture's fade ends.
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(1);
  host_.cmn().MiniGameHide(kName);
  DragMode(true);
  playing_ = false;
  if (R().scene().Exists(kGame)) R().O(kGame).SetInput(false);
  Animate(kGame, rt::Prop::Alpha, {K(0, 1), K(1, 1), K(1.5, 0)});
  // The game fades out by 1.5 and the picture after it by 2, so Win waits on the later of the two.
  Animate(kPicture, rt::Prop::Alpha, {K(0, 1), K(1.5, 1), K(2, 0)}, [this] { Win(); });
}

void emptystamp::Win() {
  if (auto* impl = host_.Mod<common_impl>("common_impl")) impl->PauseAchiev(0);
  RecordWin();
  Unlock();
  host_.cmn().PlayAudio("mus", kWinMusic);
}

void emptystamp::Reset() {
  if (busy_ || !playing_) return;
  EndDrag();
  const Board b = Current();
  bool on_board = false;
  for (int kind : kKinds)
    for (int n = 1; n <= CardsOf(kind); ++n) {
      if (!b.cards[U(Slot(kind, n))]) continue;
      on_board = true;
      Animate(Card(kind, n), rt::Prop::Alpha, {K(0, 1), K(0.5, 0)});
    }
  // A copy with full hit points, used just to make Marks show the life marks again; it is not
  // written to the record.
  Board full = b;
  full.hp = health;
  for (int m = 1; m <= kMobs; ++m)
    if (b.hp[U(m - 1)] < health[U(m - 1)]) Marks(full, m, 0.5);
  // With no card on the field there is nothing to clear, so the record is left alone and the lock
  // is not taken.
  if (!on_board) return;
  busy_ = true;
  host_.cmn().Lock(1);
  // The record is cleared at once, while the cards still fade on the screen. The timer matches
  // their 0.5, and DrawScene then puts the hidden cards back at their piles.
  StartConditions();
  Timer(0.5, [this] {
    Unlock();
    DrawScene();
  });
}

void emptystamp::Skip() {
  if (busy_ || !playing_) return;
  EndDrag();
  busy_ = true;
  host_.cmn().Lock(1);
  host_.cmn().PlayAudio("snd", std::string(kAudio) + "aud_changenaumber");
  // The board is read before the solution overwrites it, since the old places are where the moves
  // below begin. EndDrag comes earlier still, so no drag is left to write over the solution.
  const Board old = Current();
  Write(Solved());
  if (rt::Value* r = Rec()) (*r)["skip"] = 1;
  for (int kind : kKinds) {
    Counter(PileCount(kind), 0);
    for (int n = 1; n <= CardsOf(kind); ++n) {
      const std::string card = Card(kind, n);
      if (!R().scene().Exists(card)) continue;
      const Pos to = WinPos(kind, n);
      const auto& at = old.cards[U(Slot(kind, n))];
      // A card from the pile fades in at its final place, one on the field slides there, and one
      // already in place is left as it is.
      if (!at) {
        R().O(card).StopAnims().Attach(kField).SetPos(to.x, to.y);
        Animate(card, rt::Prop::Alpha, {K(0, 0), K(0.5, 1)});
      } else if (!(*at == to)) {
        R().O(card).StopAnims().Attach(kField);
        Animate(card, rt::Prop::Pos, {K2(0, at->x, at->y), K2(0.5, to.x, to.y)});
      }
    }
  }
  Counter(kEnemies, 0);
  const Board solved = Solved();
  for (int m = 1; m <= kMobs; ++m)
    if (old.hp[U(m - 1)] > 0) Marks(solved, m, 0.5);
  // The wait equals the length of the moves and fades. WinAnim is called directly because the lock
  // and busy_ are already set.
  Timer(0.5, [this] { WinAnim(); });
}

}  // namespace game
