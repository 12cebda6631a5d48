#pragma once
// The symbol-swap puzzle on the wall by the cell's bed (close-up "zz_bed"): sixteen symbols of
// five kinds in four rows of 5, 3, 5 and 3 slots; the player swaps any two until every slot holds
// a symbol of the kind that wins there. A completed row shows its drawing and locks its symbols;
// the four rows done, a cut scene plays and the wall opens. The board and the row flags live in
// `state` of the record "win_bed" of "std", so every swap is part of the saved profile. The room
// module holds this table (as its puzzle "zz_bed" for the skip and reset buttons) and passes the
// close-up's hooks and the symbols' handlers on to it.
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class bed : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_bed";
  static constexpr const char* kName = "bed";
  static constexpr const char* kZoom = "zz_bed";
  static constexpr int kRows = 4;
  static constexpr int kMaxSlots = 5;
  static constexpr std::array<int, kRows> kRowSlots = {5, 3, 5, 3};

  // Symbol numbers by row and slot (0 past a row's end).
  using Board = std::array<std::array<int, kMaxSlots>, kRows>;
  using Flags = std::array<int, kRows>;
  static const Board start_state;
  static const Board win_state;
  static const std::array<std::array<rt::Vec2, kMaxSlots>, kRows> symbol_pos;

  bed(GameModule& host, std::string room)
      : closeup_puzzle(host, "rm_lvl2camera", kElement, "tmr_bed_timer"), room_(std::move(room)) {}

  // Scene entries of a symbol (its number in the data "n").
  void ChooseSymbol(const rt::Pointer& p) { ChooseSymbol(Number(p)); }
  void AnimFocusIn(const rt::Pointer& p) { AnimFocus(Number(p), 1); }
  void AnimFocusOut(const rt::Pointer& p) { AnimFocus(Number(p), 0); }

  // The hint record and the win handler; run by the room's Init.
  void Init_Bed();
  // Writes the start state when the record has none, or one the puzzle cannot play from.
  void Load();
  // The close-up's hooks, as far as the puzzle is concerned.
  void PreOpen();
  void Open();
  void PreClose();

  void ChooseSymbol(int num);
  void AnimFocus(int num, int inout);
  void Reset() override;
  void Skip() override;
  void CheckWin();

  // Whether a saved `state` is a board the puzzle can play from: the sixteen symbols once each in
  // rows of the right lengths, and four flags of 0 or 1, a flag 1 only on a row that is complete.
  static bool StatePlayable(const rt::Value& state);
  static int Kind(int num) { return num / 10; }
  static bool RowMatches(const Board& b, int row);
  static bool BoardWins(const Board& b);
  static std::string Symbol(int num) { return "spr_bed_game_symbol_" + std::to_string(num); }

  int select = 0;  // the symbol chosen first, 0 when none

  // The board and the flags as the record holds them (empty when it holds none that plays).
  Board CurrentBoard() const;
  Flags CurrentFlags() const;

 private:
  bool SavedSolved() const override { return Running() && State() && BoardWins(CurrentBoard()); }
  void FinishWin() override { CheckWin(); }
  int Number(const rt::Pointer& p) const;
  rt::Value* Rec() const;    // the record when it is a table, else nullptr
  rt::Value* State() const;  // the record's `state` when it plays, else nullptr
  bool Running() const;
  bool Won() const;
  bool Busy() const;
  void StartConditions();
  void WriteState(const Board& b, const Flags& f);
  void DrawScene();
  void SwitchAnim(int num1, int num2);
  bool FindIndex(int num, int& row, int& slot) const;
  void CheckStones(bool first);
  void WinSequence();
  void OpenWall();
  void Win();
  void WonWall();
  void Reset_end(const Board& old);
  void Skip_end(const Board& old, const Flags& old_flags);
  void Sound(const std::string& name);
  void Place(int num, rt::Vec2 at);

  std::string room_;
  bool winning_ = false;  // the win sequence runs; nothing may start it again
  bool resetting_ = false;
};

}  // namespace game
