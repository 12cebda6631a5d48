#pragma once
// The stone puzzle of the uncovered statue in the start street (close-up "zz_statueundercover"):
// nine stones stand in nine slots in a wrong order; a stone dragged onto another swaps the two,
// until stone i stands in slot i. The mirror shows the target picture for a moment. The
// arrangement lives in `state` of "win_statueundercover" of "std" (slot i holds stone state[i],
// 0 for the slot whose stone is carried), so every move is in the saved profile at once.
#include <array>
#include <optional>
#include <string>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class statueundercover : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_statueundercover";
  static constexpr const char* kName = "statueundercover";
  static constexpr const char* kZoom = "zz_statueundercover";
  static constexpr int kSlots = 9;
  using Board = std::array<int, kSlots>;  // slot i (0-based) holds stone board[i]

  struct Slot {
    double x, y, half_w, half_h;
  };
  static const std::array<Slot, kSlots> stone_pos;
  static const Board start;
  static const Board solved;

  explicit statueundercover(GameModule& host)
      : closeup_puzzle(host, "rm_wingswishstreet", kElement, "tmr_statueundercover_timer") {}

  // The win handler; run by the room's Init.
  void Init_Statueundercover();
  // A saved arrangement read back: none or a damaged one starts from the start; a stone saved
  // while carried goes back into its slot.
  void Load();
  // The close-up's hooks, as far as the puzzle is concerned.
  void PreOpen();
  void Open();
  void PreClose();

  void ChoseStone(int stone);
  void DropStone(int stone);
  void ShowHint();
  void Reset() override;
  void Skip() override;
  void CheckWin();

  // Playable: both uses done and no win yet.
  bool Running() const;
  bool Won() const;
  // The arrangement as the record holds it, when it is one the puzzle can play from.
  std::optional<Board> Current() const;
  // Whether a saved `state` is nine stones 1 to 9, once each.
  static bool Sound(const rt::Value& state);
  static std::string Stone(int n) { return "spr_statueundercover_game_stone_" + std::to_string(n); }
  int Number(const rt::Pointer& p) const;

  int current = 0;          // the stone carried, 0 when none
  bool hint_shown = false;  // the mirror shows the target picture

 private:
  bool SavedSolved() const override { return Running() && Current() == solved; }
  void FinishWin() override { CheckWin(); }
  rt::Value* StateList() const;
  void StartConditions();
  void WriteState(const Board& b);
  void DrawScene();
  void HideHint();
  void HideHintAtOnce();
  void Place(int stone, int slot);
  void PickUp(int stone);
  void PutBack();
  rt::Vec2 TestPoint();
  void Fly(int stone, rt::Vec2 from, int slot, double seconds, rt::Callback landed);
  void SetStone(int stone);
  void CheckStone(int stone, int home);
  void Win();
  void Reset_end(const Board& old);
  void Skip_end(const Board& old);
  void Snd(const std::string& name);

  bool steptwo_ = false;  // the drop of a displaced stone during a swap
  bool busy_ = false;     // a drop, reset, skip or win runs: nothing else may start
};

}  // namespace game
