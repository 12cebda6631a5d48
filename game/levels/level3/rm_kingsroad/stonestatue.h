#pragma once
// The two stone rings in the statue on the king's road (close-up "zz_stonestatue"): six symbols
// start on the small ring; a click on the large ring hands the symbol at the meeting point over
// when the large ring's slot there is free, and turns both rings a sixth; a click on the small
// ring turns it alone. The puzzle is won when every place of the large ring holds its own symbol.
// The rings' steps and the two boards live in `state` of the record "win_stonestatue" of "std",
// so every move is part of the saved profile. The room module holds this table as its puzzle
// "zz_stonestatue" for the skip and reset buttons.
#include <array>
#include <string>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class stonestatue : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_stonestatue";
  static constexpr const char* kName = "stonestatue";
  static constexpr const char* kZoom = "zz_stonestatue";
  static constexpr int kSlots = 6;

  // Symbol numbers 1 to 6 by name; the symbol each place of the large ring wants.
  static const std::array<const char*, kSlots + 1> obj_names;
  static constexpr std::array<int, kSlots> win_pos = {5, 2, 3, 1, 6, 4};

  // The rings' steps and boards: big[k] the symbol in large-ring slot k + 1 (0 empty), small[n]
  // 1 while symbol n + 1 still sits in its small-ring slot.
  struct Board {
    int s1 = 0;
    int s2 = 0;
    std::array<int, kSlots> big{};
    std::array<int, kSlots> small{1, 1, 1, 1, 1, 1};
    bool operator==(const Board&) const = default;
  };
  static Board Solved();

  stonestatue(GameModule& host, std::string room)
      : closeup_puzzle(host, "rm_kingsroad", kElement, "tmr_stonestatue_timer"), room_(std::move(room)) {}

  // The hint record and the win handler; run by the room's Init.
  void Init_Stonestatue();
  // Writes the start state when the record holds none, or one the puzzle cannot play from.
  void Load();
  // The close-up's hooks.
  void PreOpen();
  void PreClose();
  void Close();

  void OpenMg();
  void FocusRing(int ring, int inout);
  void RotateRing1();
  void RotateRing2(bool alone);
  void Reset() override;
  void Skip() override;

  // Whether a saved `state` is one the puzzle can play from: steps 0 to 5, each symbol once, on
  // the small ring exactly while it is not on the large one.
  static bool StatePlayable(const rt::Value& state);
  static bool Wins(const Board& b);
  // The large-ring slot (1 to 6) that stands at place i after s1 steps, and back.
  static int SlotAt(int place, int s1) { return ((place + s1 - 1) % kSlots) + 1; }
  static int PlaceOf(int slot, int s1) { return (((slot - s1 - 1) % kSlots + kSlots) % kSlots) + 1; }

  // The board as the record holds it (the start board while it holds none that plays).
  Board Current() const;
  bool Playing() const { return playing_; }

 private:
  bool SavedSolved() const override { return Running() && Wins(Current()); }
  void FinishWin() override;
  bool Won() const;
  bool Running() const;  // the sun disk in and the puzzle not won
  void StartConditions();
  void Write(const Board& b);
  void DrawScene();
  void OnRing(int ring, int n, int slot);
  void CheckWin(bool ingame);
  void WinSequence();
  void Win();
  void WonStatue();
  void Unlock();
  void Glow(int n, bool on);
  static std::string Symbol(int n);

  std::string room_;
  bool playing_ = false;  // shown and taking clicks
  bool busy_ = false;     // an opening, a move, a reset, a skip or the win under way
};

}  // namespace game
