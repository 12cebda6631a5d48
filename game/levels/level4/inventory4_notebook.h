#pragma once
// The page puzzle in the father's notebook (complex item "inv_complex_fathersnotebook"): three
// pages of four pieces each, dragged onto their places, then the last page with the bag button and
// the second map piece. The state lives in the "win_fathersnotebook" record of "ext" ({stage,
// stage_state: per page its four pieces at 1, their start, or 2, placed}), so every move is saved
// with the profile. Each page tells its part of the father's story in two voice lines. The
// chapter's inventory module holds this table; the skip and reset buttons reach it as the
// inventory's puzzle "complex_fathersnotebook".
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

  // A piece's start and target place on its page: x, y, angle.
  struct Place {
    double x, y, angle;
  };
  struct Piece {
    const char* name;  // "axe": the picture "spr_complex_fathersnotebook_axe", its target "obj_..."
    Place start, target;
  };
  static const std::array<std::array<Piece, kPieces>, kPages>& items_prop();

  explicit fathersnotebook(GameModule& host) : closeup_puzzle(host, kKey, kElement, kVoiceTimer, "ext") {}

  // The module's part of Init: the placed count forgotten, the win handler registered.
  void Init_fathersnotebook();
  // The opener's part: the saved state made sound (a missing or damaged one becomes the start
  // state, traced).
  void PrepareOpening();
  // The narration of page `page`: its first line now, its second after the page's delay.
  void StartNarration(int page = 1);
  // The window starts to close on a puzzle under way: the narration stops, the buttons go.
  void Leave();
  // Draws page `page` (0: the current one) from the saved state; `for_reset` leaves the page's
  // own visibility alone.
  void DrawScene(int page = 0, bool for_reset = false);
  // Tests the current page: a mark for the piece just placed, the page turn or the win.
  bool CheckWin();
  void Reset() override;
  void Skip() override;

  // The drag handlers of the pieces, by piece name or picture name.
  void StartDragItems(const std::string& piece);
  void DragDropItems(const std::string& piece);

  // A state read from a save that the puzzle can play from.
  static bool BoardSound(const rt::Value& rec);
  // The saved page (1 to 3), 0 without a sound state.
  int Stage() const;
  int RightItemsSum() const { return right_items_sum_; }
  static std::string Page(int page) { return "spr_complex_fathersnotebook_page_" + std::to_string(page); }
  static std::string Picture(const std::string& piece) { return "spr_complex_fathersnotebook_" + piece; }
  static std::string Target(const std::string& piece) { return "obj_complex_fathersnotebook_" + piece; }
  // The mark lit for the n-th placed piece of a page.
  static std::string Mark(int n) { return "spr_complex_fathersnotebook_green_" + std::to_string(n); }

 private:
  bool SavedSolved() const override;
  void FinishWin() override { CheckWin(); }
  void StartConditions();
  void WinConditions();
  // The last page shown with its marks: the end state of a win.
  void ShowSolved();
  void WinEnd();
  void StopNarration();
  // The saved state of a piece (1 or 2), 0 when unreadable.
  int PieceState(int page, const std::string& piece) const;
  void SetPieceState(int page, const std::string& piece, int at);
  // The page (1 to 3) and entry of a piece, nullptr for a name that is none.
  const Piece* FindPiece(const std::string& name, int* page) const;
  void SetInput(const std::string& name, bool on);
  void SetAlpha(const std::string& name, double a);

  int right_items_sum_ = 0;
};

}  // namespace game
