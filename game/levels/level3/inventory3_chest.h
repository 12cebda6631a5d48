#pragma once
// The ring puzzle in the chest of chapter 3 (complex item "inv_complex_lvl3chest"): once the three
// amulets are placed, a jewel holds energy that the player passes from ring to ring of three
// turning rings, by clicking a charged part while it lines up with a part of the neighbouring
// ring, until the three amulets light. The energy lives in the "win_lvl3chest" record of "std"
// ({ring flags 3, 4 and 5, jewel flag}, {amulet flags}), so every move is saved with the profile;
// the rings' angles are not saved. The chapter's inventory module holds this table and hands it
// the chest window's opening and closing; the skip and reset buttons reach it as the inventory's
// puzzle "complex_lvl3chest".
#include <array>
#include <string>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class lvl3chest : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_lvl3chest";
  static constexpr const char* kName = "lvl3chest";
  static constexpr const char* kKey = "complex_lvl3chest";
  static constexpr const char* kPanel = "inv_complex_lvl3chest";
  static constexpr const char* kGame = "obj_complex_lvl3chest_game";
  static constexpr const char* kTimer = "tmr_complex_lvl3chest_timer";
  static constexpr const char* kJewel = "spr_complex_lvl3chest_jewell";
  static constexpr const char* kJewelOn = "spr_complex_lvl3chest_jewell_on";
  static constexpr const char* kChestEnv = "assets/levels/common/audio/audio3/aud_chest_env";
  static constexpr int kRings = 3;
  static constexpr std::array<int, kRings> kParts = {3, 4, 5};
  // Seconds per full turn of every ring, and each ring's sense (ring 2 against the other two).
  static constexpr double speed = 8;
  static constexpr std::array<int, kRings> sides = {1, -1, 1};
  // The kind of every part: 0 dead, 1 passes outward, 2 inward, 3 both ways at once.
  static constexpr std::array<std::array<int, 5>, kRings> buttons = {
      {{1, 1, 1, 0, 0}, {2, 0, 3, 1, 0}, {3, 2, 0, 3, 1}}};

  explicit lvl3chest(GameModule& host) : closeup_puzzle(host, "complex_lvl3chest", kElement, kTimer) {}

  // The module's part of Init: the live state forgotten (a level load makes the module anew).
  void Init_lvl3chest();

  // The opener's part before the window shows: the record made sound and the board drawn.
  void PrepareOpening();
  // The window fully shown: the ambience, the buttons and the win test of an unsolved puzzle.
  void Opened();
  // The window starts to close: what is under way ends, an unsolved puzzle hides its buttons and
  // gives the room its ambience back.
  void Closing();
  // The third amulet placed: the mechanism wakes.
  void Wake();

  void ClickJewell();
  void ClickPart(int ring, int ind);
  void Reset() override;
  void Skip() override;

  // The three amulets placed and the puzzle not won.
  bool Playable() const;
  bool Won() const;
  // Whether the puzzle shows its buttons now.
  bool Shown() const { return shown_; }
  // A state read from a save that the puzzle can play from.
  static bool BoardSound(const rt::Value& rec);
  static std::string Part(int ring, int ind) {
    return "spr_complex_lvl3chest_part_" + std::to_string(ring) + "_" + std::to_string(ind);
  }
  static std::string Amulet(int n) { return "spr_complex_lvl3chest_amulet_" + std::to_string(n); }
  static std::string Circle(int ring) { return "obj_complex_lvl3chest_circle_" + std::to_string(ring); }

  // The live state (0 when the record holds none).
  int Charged(int ring, int ind) const;
  int JewelFlag() const;
  int Lit(int n) const;

 private:
  bool SavedSolved() const override { return Playable() && AllLit(); }
  void FinishWin() override;
  void StartConditions();
  // The record's state, when it has none or a damaged one, becomes the start state (traced).
  void CheckBoard();
  void DrawScene();
  // The pictures of the state and the turning rings, the inputs set; no dead-end test.
  void DrawPictures();
  void RotateCircle(int num, int side);
  // The inputs of the state; a dead end blinks and resets. Answers whether it is a dead end.
  bool CheckInput();
  // Answers whether the puzzle is solved (the win then runs).
  bool CheckWin();
  // The win recorded; `unlock` false while the window's own closing holds the input.
  void Win_end(bool unlock = true);
  // The end of a transfer or of the jewel: the inputs, the win test, the input back unless a dead
  // end or the win holds it.
  void Settled(bool win_test);
  bool AllLit() const;
  // The reset's board and animation, also at the end of a dead end.
  void ResetBoard();
  void SetCharged(int ring, int ind, int v);
  void SetJewel(int v);
  void SetLit(int n, int v);
  rt::Value* StateOf();
  const rt::Value* StateOf() const;
  // The first part of `ring` (or amulet, ring 4) in numbering order that the glow of the clicked
  // part overlaps now; 0 for none.
  int Target(const std::string& from, int ring) const;
  void Glow(const std::string& name, double from, double to, double seconds, rt::Callback end = {});
  void EndRoomAmbience();
  // The puzzle's timer and animations stopped where they stand.
  void StopPuzzle();
  static bool Valid(int ring, int ind) { return ring >= 1 && ring <= kRings && ind >= 1 && ind <= kParts[ring - 1]; }

  bool drawn_ = false;    // the opening drew the board
  bool shown_ = false;    // the buttons and the chest's ambience are up
  bool busy_ = false;     // a transfer, the jewel, a dead end, a reset or a skip runs
  bool winning_ = false;  // the win sequence runs
};

}  // namespace game
