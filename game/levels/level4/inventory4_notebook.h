#pragma once
// The page puzzle in the father's notebook (complex item "inv_complex_fathersnotebook"): three
// pages of four pieces each, dragged onto their places, then the last page with the bag button and
// the second map piece. The state lives in the "win_fathersnotebook" record of "ext" ({stage,
// stage_state: per page its four pieces at 1, their start, or 2, placed}), so every move is saved
// with the profile. The chapter's inventory module holds this table; the skip and reset buttons
// reach it as the inventory's puzzle "complex_fathersnotebook".
#include <array>
#include <string>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class fathersnotebook : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_fathersnotebook";
  static constexpr const char* kName = "fathersnotebook";
  static constexpr const char* kKey = "complex_fathersnotebook";
  static constexpr const char* kPanel = "inv_complex_fathersnotebook";
  static constexpr const char* kVoiceTimer = "tmr_complex_fathersnotebook_voc";
  static constexpr const char* kLastPage = "spr_complex_fathersnotebook_page_4";
  static constexpr const char* kCheck = "spr_complex_fathersnotebook_check";
  static constexpr int kPages = 3;
  static constexpr int kPieces = 4;

  explicit fathersnotebook(GameModule& host) : closeup_puzzle(host, kKey, kElement, kVoiceTimer, "ext") {}

  // The module's part of Init: the placed count forgotten, the win handler registered.
  void Init_fathersnotebook();
  // The opener's part: the saved state made sound (a missing or damaged one becomes the start
  // state, traced).
  void PrepareOpening();
  // The key opened the notebook: the narration of the first page.
  void StartNarration();
  // The window starts to close on a puzzle under way: the narration stops, the buttons go.
  void Leave();
  // Drawing and testing the current page.
  void DrawScene();
  bool CheckWin();
  void Reset() override;
  void Skip() override;

  // The drag handlers of the pieces.
  void StartDragItems(const std::string& piece);
  void DragDropItems(const std::string& piece);

  // A state read from a save that the puzzle can play from.
  static bool BoardSound(const rt::Value& rec);
  // The saved page (1 to 3), 0 without a sound state.
  int Stage() const;
  // The mark lit for piece `n` of the last page.
  static std::string Mark(int n) { return "spr_complex_fathersnotebook_mark_" + std::to_string(n); }

 private:
  void StartConditions();
  void WinConditions();
  // The last page shown with its marks: the end state of a win.
  void ShowSolved();

  int right_items_sum_ = 0;
};

}  // namespace game
