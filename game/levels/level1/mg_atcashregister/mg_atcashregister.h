#pragma once
// `mg_atcashregister`: the shop's cash-register keypad as a path puzzle ("assets/levels/level1/
// mg_atcashregister/mod_atcashregister"). From the start key the path jumps one or two keys at a
// time, as the pressed neighbour's face says, and may not cross itself; it is solved when it has
// covered all 25 keys. The path lives in the element record "win_atcashregister" of the progress
// type in use, so a partial path is saved with the profile. The win goes back to the shop and
// slides the register's drawer open; a replay from the extras room runs on "secret".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_atcashregister : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mg_atcashregister/mod_atcashregister";
  static constexpr const char* kRoom = "mg_atcashregister";
  static constexpr const char* kElement = "win_atcashregister";
  static constexpr const char* kShop = "rm_shop";
  static constexpr const char* kShopGate = "gmg_shop_atcashregister";
  static constexpr const char* kShopEnv = "assets/levels/common/audio/aud_shop_env";
  static constexpr const char* kTimer = "tmr_atcashregister_timer";
  static constexpr const char* kButtons = "obj_atcashregister_buttons";
  static constexpr int max_x = 5;
  static constexpr int max_y = 5;
  static constexpr int kStartCell = 13;
  static constexpr int kLastCell = 51;

  // A cell's number: 10 x row + column.
  static int Cell(int row, int col) { return 10 * row + col; }
  // The jump length shown on a key (0 on the start key).
  static int Jump(int row, int col);
  // The solution's 24 segments in path order, each {smaller cell, larger cell}.
  static const std::vector<std::array<int, 2>>& RightWay();
  // The 40 segment names' endings ("11_12" and its likes).
  static const std::vector<std::string>& AllLines();
  static std::string Key(int cell);
  static std::string Spot(int cell);
  static std::string Line(int a, int b);

  // The record's groups at the start and when solved.
  static rt::Value StartState();
  static rt::Value SolvedState();
  // Whether a record read back from a save holds a path this board can show: the current point
  // and the pressed flags on the board, the segments a chain of neighbours from the start key to
  // the current point that covers exactly the pressed cells, and the skip flag 0 or 1.
  static bool ValidRecord(const rt::Value& rec);

  mg_atcashregister();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void PressButton(int row, int col);
  void FocusButton(int row, int col, int inout);

  bool Pressed(int row, int col);
  // The current point as {column, row}.
  std::array<int, 2> Current();
  bool press_progress = false;

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  void DrawScene();
  void CheckButtInput();
  bool CheckWin();
  void Win();
  void WinEnd();
  // Whether the input test would let this key take the next press.
  bool Enabled(int row, int col);
  void RunTimer(double seconds, std::function<void()> then);
  void Sound(const std::string& name);
  void Look(int cell, bool pressed);
  void OnPress(const rt::Pointer& p);
  void OnFocusIn(const rt::Pointer& p);
  void OnFocusOut(const rt::Pointer& p);
  std::optional<std::array<int, 2>> KeyOf(const rt::Pointer& p) const;
  bool win_running_ = false;
};

}  // namespace game
