#pragma once
// The lens puzzle in the tower's small-table close-up ("zz_smalltable"): four tumblers turned by
// dragging move, grow and turn three translucent picture layers; with every tumbler near its
// target the layers line up into one picture and the lens is freed. The four positions (0 to 1 in
// hundredths) live in `state` of the record "win_smalltable" of "std", so every drag is part of
// the saved profile. The tower holds this table as its puzzle "zz_smalltable" for the skip and
// reset buttons and passes the close-up's hooks and the drag handlers on to it.
#include <array>
#include <string>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class smalltable : public closeup_puzzle {
 public:
  static constexpr const char* kElement = "win_smalltable";
  static constexpr const char* kName = "smalltable";
  static constexpr const char* kZoom = "zz_smalltable";
  static constexpr int kTumblers = 4;
  static constexpr int kLayers = 3;
  using Positions = std::array<double, kTumblers>;

  // The angle at either end of each tumbler's travel.
  static constexpr std::array<double, kTumblers> tumbl_range = {0.5, 0.6, 0.7, 0.7};
  // The pointer coordinate (from the close-up's origin) at position 0 and at position 1; tumblers
  // 1 and 2 follow x, 3 and 4 follow y.
  static constexpr std::array<std::array<int, 2>, kTumblers> tumbl_ends = {
      {{134, 200}, {124, 190}, {88, 160}, {94, 162}}};
  static constexpr Positions tumbl_win = {0.6, 0.2, 0.2, 0.7};
  static constexpr Positions tumbl_start = {0.5, 0.5, 0.5, 0.5};
  // One value of a picture layer: its range.
  struct Range {
    double low, high;
  };
  struct LayerRanges {
    Range scale, pos_x, pos_y, ang;
  };
  static constexpr std::array<LayerRanges, kLayers> params_range = {{
      {{0.4, 1.4}, {-48, 12}, {-40, 10}, {-0.9, 3.9}},
      {{0.58, 1.18}, {-3, 27}, {-9, 11}, {-3.9, 0.9}},
      {{0.6, 1.6}, {-6, 24}, {-10, 10}, {-1.4, 0.6}},
  }};
  struct Layer {
    double scale, ang, x, y;
  };

  explicit smalltable(GameModule& host) : closeup_puzzle(host, "rm_vitalitytower", kElement, kTimer) {}

  // The scene's entries: a tumbler pressed (its number in the data "n"), the drag handle moved and
  // dropped.
  void StartDrag(int num);
  void OnDrag();
  void DropTumbler();
  void Reset() override;
  void Skip() override;

  // The win handler; run by the tower's Init.
  void Init_Smalltable();
  // Writes the start positions when the record has none, or none the puzzle can play from.
  void Load();
  // The close-up's hooks, as far as the puzzle is concerned.
  void PreOpen() { DrawScene(); }
  void Open();
  void PreClose();

  // Whether a saved `state` holds four positions from 0 to 1.
  static bool StatePlayable(const rt::Value& state);
  static double Angle(int num, double pos);
  static Layer LayerAt(int layer, const Positions& s);
  static bool Solved(const Positions& s);
  // The position of tumbler `num` with the pointer at `p` (from the close-up's origin).
  static double PositionAt(int num, rt::Vec2 p);
  static std::string Tumbler(int num) { return "obj_smalltable_tumbler_" + std::to_string(num); }
  static std::string Picture(int layer) { return "spr_smalltable_picture_" + std::to_string(layer); }

  // The live positions (the start positions while the record holds none that plays).
  Positions Current() const;
  int cur_tumbler = 0;
  int ang_tmp = 0;

 private:
  static constexpr const char* kTimer = "tmr_smalltable_game_timer";
  bool SavedSolved() const override { return Running() && Solved(Current()); }
  void FinishWin() override { CheckWin(); }
  bool Running() const;
  bool Won() const;
  void StartConditions();
  void Write(const Positions& s);
  void DrawScene();
  void MovePictures();
  double ReturnNewPos(int num);
  void CheckWin();
  void Skip_anim(const Positions& from);
  void Win();
  void Win_end();
  void WonScene();
  void EndDrag();
  void DragMode(bool on);
  void Sound(const std::string& name);

  bool busy_ = false;  // a win, reset or skip runs; the input is held until it ends
};

}  // namespace game
