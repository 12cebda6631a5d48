#pragma once
// The first-aid kit's code lock inside the close-up `zz_firstaidkit`: four entries on a keypad,
// each compared at once with the code at its position. Its state {counter, {four entries}} is
// the field `state` of the "std" record "win_firstaidkit", read by path on every use, so every
// press is in the saved state at once.
#include <array>
#include <optional>

#include "runtime/runtime.h"

namespace game {

class GameModule;

class firstaidkit_lock {
 public:
  static constexpr const char* kElement = "win_firstaidkit";
  static constexpr int kButtons = 9;  // keypad buttons 1 to 9; 0 is a position not yet entered
  static constexpr int kEntries = 4;
  static constexpr std::array<int, kEntries> kCode = {5, 2, 8, 2};

  explicit firstaidkit_lock(GameModule& room) : room_(room) {}

  // The room's Init: the code, the display slots, the hint record, the win's room handler.
  void Init_firstaidkit();
  // The room's Load: the start state when the record has none or holds one out of range.
  void Load();
  void StartConditions();
  void DrawScene();
  // One key press with the button number n.
  void PushButton(int n);
  // Judges the entry at position p; with none, four stored entries open the lock when they match.
  void CheckWin(std::optional<int> p);

  // The stored state (counter 1 to 5, entries); the start value when there is none.
  int Counter() const;
  std::array<int, kEntries> Entries() const;

 private:
  rt::Value* State() const;
  // A saved state the lock can go on from: the counter, entries in range and the ones stored
  // before the counter those of the code (no wrong entry whose check never ran).
  static bool StateSound(const rt::Value& state);
  void Win();
  void Wrong();
  bool Matches() const;
  void PointHint(int position);
  void SetState(int counter, const std::array<int, kEntries>& entries);

  GameModule& room_;
  std::array<int, kEntries> right_code{};
  std::array<rt::Vec2, kEntries> nums_pos{};
  bool checking_ = false;  // a press's check is under way
};

}  // namespace game
