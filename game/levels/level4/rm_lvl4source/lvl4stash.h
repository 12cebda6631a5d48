#pragma once
// The flower links in the first stash at the source (close-up "zz_lvl4stash"): fourteen flowers,
// each with its number of leaves; a link joins two flowers and lights a leaf of each. A link of a
// pair on the list of pairs that would run across a third flower, or one that would cross a drawn
// link, blinks and goes again. Every flower with all its leaves lit wins. The flowers' counts and
// the links of every pair live in `state` of the record "win_lvl4stash" of "ext", so every link is
// part of the saved profile. The room module holds this table as its puzzle "zz_lvl4stash" for the
// skip and reset buttons.
#include <array>
#include <string>

#include "game/levels/common/closeup_puzzle.h"
#include "runtime/scene.h"

namespace game {

class lvl4stash : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_lvl4stash";
  static constexpr const char* kName = "lvl4stash";
  static constexpr const char* kZoom = "zz_lvl4stash";
  static constexpr const char* kGame = "obj_lvl4stash_game1";
  static constexpr int kFlowers = 14;

  static constexpr std::array<int, kFlowers + 1> leaves = {0, 5, 2, 4, 4, 1, 2, 3, 4, 1, 5, 2, 3, 3, 1};
  static constexpr std::array<rt::Vec2, kFlowers + 1> rose_pos = {{{0, 0},
                                                                   {234, -52},
                                                                   {235, -206},
                                                                   {127, -42},
                                                                   {220, 185},
                                                                   {114, -165},
                                                                   {86, 95},
                                                                   {1, -189},
                                                                   {2, 174},
                                                                   {-133, -189},
                                                                   {-86, -74},
                                                                   {-72, 42},
                                                                   {-224, -113},
                                                                   {-239, 54},
                                                                   {-214, 190}}};
  // Pairs whose link would run across a third flower.
  static constexpr std::array<const char*, 14> forbidden = {"1_8",  "1_13", "2_4", "2_8",  "2_9",  "2_10", "3_12",
                                                            "4_10", "4_12", "5_9", "5_14", "7_14", "8_9",  "9_11"};

  // count[n] the lit leaves of flower n; link[a][b] (a < b) the links of the pair.
  struct Board {
    std::array<int, kFlowers + 1> count{};
    std::array<std::array<int, kFlowers + 1>, kFlowers + 1> link{};
    bool operator==(const Board&) const = default;
  };
  static Board Solved();
  static bool Full(const Board& b);
  static bool Forbidden(int a, int b);
  // Whether a link a–b (a < b) would cross a drawn link of a pair that shares no flower with it.
  static bool Crosses(const Board& board, int a, int b);
  static std::string Key(int a, int b) { return std::to_string(a) + "_" + std::to_string(b); }

  lvl4stash(GameModule& host, std::string room)
      : closeup_puzzle(host, "rm_lvl4source", kElement, "tmr_lvl4stash_timer", "ext"), room_(std::move(room)) {}

  // The win handler; run by the room's Init.
  void Init_Lvl4stash();
  // Writes the start state when the record holds none, or one the puzzle cannot play from.
  void Load();
  // The close-up's hooks.
  void PreOpen();
  void Open();
  void PreClose();

  void FocusFlower(int n, int inout);
  void FocusLine(int a, int b, int inout);
  void ChoseFlower(int n);
  void CancelLine(int a, int b) { CancelLine(a, b, false); }
  void Reset() override;
  void Skip() override;

  // Whether a saved `state` is one the puzzle can play from: each count within its flower's
  // leaves and equal to the links at that flower, no link of a forbidden pair.
  static bool StatePlayable(const rt::Value& state);
  Board Current() const;
  bool Playing() const { return playing_; }
  int Chosen() const { return chosen_; }

 private:
  bool Won() const;
  bool SavedSolved() const override { return Running() && Full(Current()); }
  // The Open hook wins a solved board already; only a board it left waits here.
  void FinishWin() override {
    if (!busy_) CheckWin();
  }
  bool Running() const;  // the weeds gone and the puzzle not won
  void StartConditions();
  void Write(const Board& b);
  void DrawScene();
  void CheckInput();
  void CheckWin();
  void Win();
  void WonStash();
  void Canceling(int a, int b, int k);
  void CancelLine(int a, int b, bool refused);
  void Unlock();
  void Fade(const std::string& obj, double to, double seconds, int interp, rt::Callback end = {});

  std::string room_;
  int chosen_ = 0;
  bool playing_ = false;  // shown in the mini-game frame and taking clicks
  bool busy_ = false;     // a link, a removal, a reset, a skip or the win under way
};

}  // namespace game
