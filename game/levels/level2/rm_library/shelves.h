#pragma once
// The book-swap puzzle on the library's shelves (close-up "zz_shelves"): six books stand on two
// rows of three out of order; the player swaps any two until book i stands on slot i, and the
// solved shelf opens its books. The arrangement lives in the "win_shelves" record of "std" (entry
// i: the book on slot i), so every swap is saved with the profile. The library's module holds
// this table, passes on the close-up's hooks and lists the books' scene entries; the skip and
// reset buttons reach it as the room's puzzle "zz_shelves".
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class shelves : public closeup_puzzle {
 public:
  static constexpr int kBooks = 6;
  static constexpr const char* kElement = "win_shelves";
  static constexpr const char* kName = "shelves";
  static constexpr const char* kZoom = "zz_shelves";
  static const std::array<int, kBooks> kStartState;
  static const std::array<rt::Vec2, kBooks> kBookPos;  // slot i at kBookPos[i - 1], in the field

  explicit shelves(GameModule& host) : closeup_puzzle(host, "shelves", kElement, "tmr_shelves_timer") {}

  // The hint record and the won shelf's handler; run by the room's Init.
  void Init_Shelves();
  // The arrangement from the record; a missing or damaged one starts afresh (traced).
  void Load();
  // The close-up's hooks, as far as the puzzle is concerned.
  void PreOpen();
  void PreClose();
  void Close();

  // Brings the field up: right after the lost book's use, and from the in-zoom gate.
  void OpenMg();
  void FocusBook(int n, int entering);
  void ChooseBook(int n);
  void Reset() override;
  void Skip() override;

  // The book on slot i (1..6), 0 when the record holds none.
  int State(int slot) const;
  int FindIndex(int book) const;
  int Selected() const { return selected_figure; }
  // An arrangement read from a save that the puzzle can play from: a permutation of 1..6.
  static bool BoardSound(const rt::Value& rec);
  static std::string Book(int n) { return "spr_shelves_game_book_" + std::to_string(n); }

 private:
  bool SavedSolved() const override;
  void FinishWin() override;
  bool Started() const;
  bool Won() const;
  bool Shown() const;
  void StartConditions();
  void DrawScene();
  void SelectAnim(int n, int select);
  // The selection cleared as a reset or a skip clears it: the book back on the field.
  void Deselect(double seconds);
  void SwitchAnim(int a, int b);
  void CheckWin();
  void Win();
  void WonShelf();
  void SetState(int slot, int book);
  void ScrollControls(double alpha, bool input);
  static bool Valid(int n) { return n >= 1 && n <= kBooks; }

  int selected_figure = 0;
  bool in_fly = false;
  bool opening_ = false;  // the field's fade-in runs
  bool winning_ = false;  // the win sequence runs; nothing may start it again
};

}  // namespace game
