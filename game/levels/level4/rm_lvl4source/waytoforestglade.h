#pragma once
// The barrier on the way to the forest glade (close-up "zz_waytoforestglade"): nine slides in a
// 3 x 3 grid, each showing face 1 or 2; a click turns the slide and its orthogonal neighbours to
// their other face. All nine on face 2 win: the barrier vanishes and the room's way to the glade
// opens. The faces live in `state` of the record "win_waytoforestglade" of "ext", so every move is
// part of the saved profile. The room module holds this table as its puzzle "zz_waytoforestglade".
#include <array>
#include <string>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class waytoforestglade : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_waytoforestglade";
  static constexpr const char* kName = "waytoforestglade";
  static constexpr const char* kZoom = "zz_waytoforestglade";
  static constexpr int kSlides = 9;
  using Board = std::array<int, kSlides>;

  // The slides each slide turns with it (1-based, 0 ends a row).
  static const std::array<std::array<int, 4>, kSlides> connect;
  static constexpr Board start = {2, 1, 2, 1, 1, 2, 1, 2, 1};

  explicit waytoforestglade(GameModule& host)
      : closeup_puzzle(host, "rm_lvl4source", kElement, "tmr_waytoforestglade_timer", "ext") {}

  // The hint record and the win handler; run by the room's Init.
  void Init_Waytoforestglade();
  // Writes the start board when the record holds none, or one out of range.
  void Load();
  // The close-up's hooks.
  void PreOpen();
  void Open();
  void PreClose();

  void FocusSlide(int n, int d);
  void ClickSlide(int n);
  void Reset() override;
  void Skip() override;

  // Whether a saved `state` is nine faces, each 1 or 2.
  static bool StatePlayable(const rt::Value& state);
  static Board Turned(Board b, int n);
  static bool Wins(const Board& b);
  // The board as the record holds it (the start board while it holds none that plays).
  Board Current() const;
  bool Playing() const { return playing_; }

 private:
  bool Won() const;
  bool SavedSolved() const override { return Unlocked() && Wins(Current()); }
  // The Open hook wins a solved board already; only a board it left waits here.
  void FinishWin() override {
    if (!busy_) CheckWin();
  }
  bool Unlocked() const;
  void StartConditions();
  void Write(const Board& b);
  void DrawScene();
  void CheckWin();
  void WinSequence();
  void Win();
  void OpenWay();
  void CrossFade(int n, int from, int to, rt::Callback done = {});
  void Unlock();
  static std::string Face(int n, int f);

  bool playing_ = false;  // shown in the mini-game frame
  bool busy_ = false;     // a move, a reset, a skip or the win under way
};

}  // namespace game
