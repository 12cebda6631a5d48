#pragma once
// The card battle on the empty stamp before the village (close-up "zz_emptystamp"): six mobs stand
// on the board; the player drags five cards out of three piles onto it, two soldiers that strike
// every mob in reach (twice as hard beside a king), two kings that strengthen the soldiers near
// them and an archer that strikes only from the river band. All six mobs dead wins. The layout,
// the hit points, the buffs and each card's strikes live in `state` and `kill` of the record
// "win_emptystamp" of "ext", so every move is part of the saved profile. The room module holds
// this table as its puzzle "zz_emptystamp" for the skip and reset buttons.
#include <array>
#include <optional>
#include <string>

#include "game/levels/common/closeup_puzzle.h"
#include "runtime/scene.h"

namespace game {

class emptystamp : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_emptystamp";
  static constexpr const char* kName = "emptystamp";
  static constexpr const char* kZoom = "zz_emptystamp";
  static constexpr const char* kDrag = "obj_emptystamp_drag";
  static constexpr int kMobs = 6;
  static constexpr int kCards = 5;  // soldiers 1 and 2, kings 1 and 2, the archer
  static constexpr int kDrop = 2;   // the drag phase of a drop

  struct Pos {
    int x = 0, y = 0;
    bool operator==(const Pos&) const = default;
  };
  static constexpr std::array<Pos, kMobs> mobs_pos = {
      {{-172, -179}, {-41, -102}, {-177, -1}, {154, -155}, {90, -41}, {204, 74}}};
  static constexpr std::array<int, kMobs> health = {1, 1, 2, 1, 2, 2};
  static constexpr std::array<int, 4> heroes_range = {0, 103, 88, 118};
  static constexpr std::array<Pos, 4> start_pos = {{{0, 0}, {-63, 184}, {8, 175}, {82, 185}}};
  static constexpr int kRiverFrom = -70, kRiverTo = 100;
  static constexpr int kBorderX = 206, kBorderY = 196;

  // A card by kind (1 soldier, 2 king, 3 archer) and number (1 or 2): its slot 0 to 4.
  static int Slot(int kind, int n) { return kind == 1 ? n - 1 : kind == 2 ? n + 1 : 4; }
  static int CardsOf(int kind) { return kind == 3 ? 1 : 2; }
  static Pos WinPos(int kind, int n);

  struct Board {
    std::array<std::optional<Pos>, kCards> cards{};  // nullopt while in its pile
    std::array<int, kMobs> hp = health;
    std::array<int, 2> buff{};  // the soldiers'
    int archer_buff = 0;
    // Strikes on each mob of soldier 1, soldier 2 and the archer; each king's effect on the soldiers.
    std::array<std::array<int, kMobs>, 3> strike{};
    std::array<std::array<int, 2>, 2> king{};
    bool operator==(const Board&) const = default;
  };
  static Board Solved();

  emptystamp(GameModule& host, std::string room)
      : closeup_puzzle(host, "rm_nearvillage", kElement, "tmr_emptystamp_timer", "ext"), room_(std::move(room)) {}

  // The constants, the hint record and the win handler; run by the room's Init.
  void Init_Emptystamp();
  // Writes the start state when the record holds none, or one the puzzle cannot play from.
  void Load();
  // The close-up's hooks.
  void PreOpen();
  void PreClose();
  void Close();

  void OpenMg();
  void ChooseCard(int kind, int n);
  void OnDrag(int phase);
  void Reset() override;
  void Skip() override;

  // Whether saved `state` and `kill` are ones the puzzle can play from.
  static bool StatePlayable(const rt::Value& rec);
  Board Current() const;
  bool Playing() const { return playing_; }
  // An opening, a reset, a skip or the win under way, holding the input.
  bool Busy() const { return busy_; }
  // The mobs still alive.
  static int Living(const Board& b);

 private:
  bool Won() const;
  bool SavedSolved() const override;
  void FinishWin() override;
  bool Running() const;  // the mosaic in place and the puzzle not won
  void StartConditions();
  void Write(const Board& b);
  void DrawScene();
  void CheckWin(bool live);
  void KillMobs(Board& b, int kind, int n, double fade);
  void ResetKill(Board& b, int kind, int n);
  void Strengthen(Board& b, int soldier);
  void WinAnim();
  void Win();
  void Unlock();
  void EndDrag();
  void Marks(const Board& b, int mob, double fade);
  void Counter(const std::string& text, int value);
  void PileInput(const Board& b, int kind);
  std::string Card(int kind, int n) const;
  Pos Pointer() const;
  void DragMode(bool on);

  std::string room_;
  int chosen_kind_ = 0, chosen_n_ = 0;
  bool from_pile_ = false;  // the card carried was taken from its pile
  bool playing_ = false;    // shown and taking the cards
  bool busy_ = false;       // an opening, a reset, a skip or the win under way
};

}  // namespace game
