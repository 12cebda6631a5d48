#pragma once
// The mosaic in the second stash at the source (close-up "zz_lvl4stash2"): 21 triangular tiles in
// 21 slots; a click on a tile swaps it with the tile in its slot's partner slot, both turning over
// on the way. Every slot holding its own tile wins. The tiles' order lives in `state` of the
// record "win_lvl4stash2" of "ext", so every swap is part of the saved profile. The first stash
// shows a copy of the mosaic in the stored order. The room module holds this table as its puzzle
// "zz_lvl4stash2" for the skip and reset buttons.
#include <array>
#include <string>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class lvl4stash2 : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_lvl4stash2";
  static constexpr const char* kName = "lvl4stash2";
  static constexpr const char* kZoom = "zz_lvl4stash2";
  static constexpr const char* kGame = "obj_lvl4stash_game2";
  static constexpr const char* kFly = "obj_lvl4stash_game2_fly";
  static constexpr int kSlots = 21;
  static constexpr double kTurned = 3.14;

  struct Slot {
    int x, y, type, partner, focus;
  };
  // Index 0 unused: slots, tiles and highlights count from 1.
  static constexpr std::array<Slot, kSlots + 1> pos = {
      {{0, 0, 0, 0, 0},       {-189, -103, 1, 6, 1}, {-102, -103, 1, 8, 2}, {-11, -103, 1, 10, 3}, {79, -103, 1, 12, 4},
       {168, -103, 1, 14, 5}, {-189, -26, 2, 1, 1},  {-145, -26, 1, 8, 6},  {-102, -26, 2, 7, 6},  {-56, -26, 1, 10, 7},
       {-11, -26, 2, 9, 7},   {34, -26, 1, 12, 8},   {79, -26, 2, 11, 8},   {124, -26, 1, 14, 9},  {168, -26, 2, 13, 9},
       {-145, 52, 2, 7, 10},  {-102, 52, 1, 17, 11}, {-56, 52, 2, 9, 12},   {-11, 52, 1, 19, 13},  {34, 52, 2, 11, 14},
       {79, 52, 1, 21, 15},   {124, 52, 2, 13, 16}}};
  using Order = std::array<int, kSlots + 1>;
  static constexpr Order start = {0, 2, 7, 11, 17, 21, 1, 6, 4, 8, 5, 10, 16, 15, 19, 3, 9, 12, 14, 13, 18, 20};
  static constexpr Order win = {0, 1, 6, 11, 16, 20, 2, 3, 7, 8, 12, 13, 17, 18, 21, 4, 5, 9, 10, 14, 15, 19};
  static constexpr Order home_type = {0, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 2};

  // The angle of tile p in slot s.
  static double Angle(int p, int s) {
    return pos[static_cast<size_t>(s)].type == home_type[static_cast<size_t>(p)] ? 0 : kTurned;
  }
  // Order after a click on the tile in slot s.
  static Order Swapped(Order o, int s);

  lvl4stash2(GameModule& host, std::string room)
      : closeup_puzzle(host, "rm_lvl4source", kElement, "tmr_lvl4stash2_timer", "ext"), room_(std::move(room)) {}

  // The win handler; run by the room's Init.
  void Init_Lvl4stash2();
  // Writes the start order when the record holds none, or one the puzzle cannot play from.
  void Load();
  // The mosaic close-up's hooks.
  void PreOpen();
  void Open();
  void PreClose();
  // The first stash's copy of the mosaic, laid out from the stored order.
  void PreDrawScene();

  void FocusMosaic(int p, int inout);
  void ClickMosaic(int p);
  void Reset() override;
  void Skip() override;

  // Whether a saved `state` is one the puzzle can play from: 21 tiles, each once, each in the
  // chain of slots that its swaps keep it in.
  static bool StatePlayable(const rt::Value& state);
  // The order as the record holds it (the start order while it holds none that plays).
  Order Current() const;
  // The slot of tile p, 0 when it is in none.
  int FindInd(int p) const;
  bool Playing() const { return playing_; }

 private:
  bool Won() const;
  bool SavedSolved() const override { return Running() && Current() == win; }
  // The Open hook wins a solved board already; only a board it left waits here.
  void FinishWin() override {
    if (!busy_) CheckWin();
  }
  bool Running() const;  // both mosaic parts in and the puzzle not won
  void StartConditions();
  void Write(const Order& o);
  void DrawScene();
  void Place(const std::string& prefix, const std::string& suffix, const Order& o);
  void CheckWin();
  void Win();
  void WonStash();
  void Refill(const Order& from, const Order& to, rt::Callback then);
  void Unlock();

  std::string room_;
  int cur_focus_ = 0;
  bool playing_ = false;  // shown in the mini-game frame and taking clicks
  bool busy_ = false;     // a swap, a reset, a skip or the win under way
};

}  // namespace game
