#pragma once
// `mg_mechanism`: the chapter-final mechanism at the pier ("assets/levels/level1/mg_mechanism/
// mod_mechanism"). Seven sub-puzzles on one screen and six pieces dragged into place; the centre
// ring's solution plays the outro and hands the game over to chapter 2. Its whole state lives in
// the element record "win_mechanism" of the progress type in use; a replay from the extras room
// runs on "secret" from the start state.
#include <string>
#include <vector>

#include "game/levels/common/minigame_table.h"
#include "game/shared/module.h"

namespace game {

class mg_mechanism : public GameModule, public minigame_table {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mg_mechanism/mod_mechanism";
  static constexpr const char* kRoom = "mg_mechanism";
  static constexpr const char* kElement = "win_mechanism";
  static constexpr const char* kPierEnv = "assets/levels/common/audio/aud_pier_env";
  static constexpr const char* kGearsEnv = "assets/levels/common/audio/aud_gears_env";
  static constexpr const char* kOutro = "assets/levels/level1/mg_mechanism/vid_outro";
  static constexpr const char* kTimer = "tmr_mechanism_timer";
  static constexpr const char* kCenterTimer = "tmr_mechanism_center_timer";
  static constexpr int kStages = 7;
  static constexpr int kSegments = 12;

  // The six pieces, in drawing order.
  enum Piece { kWindow, kTower, kGear, kCircle1, kCircle2, kCircle3, kPieces };
  struct PieceRow {
    const char* handler;
    const char* flag;  // key in `use_state`
    const char* object;
    const char* home;
    const char* target;
  };
  static const PieceRow& Row(Piece p);

  // The start and solved records' groups.
  static rt::Value StartState();
  static rt::Value SolvedState();
  // Whether a record read back from a save holds a usable mechanism.
  static bool ValidRecord(const rt::Value& rec);
  // The ring is solved: from segment 1 on, wrapping, the segments stand 1 to 12.
  static bool RingSolved(const rt::Value& order);

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override {}
  void Reset() override;
  void Skip() override;

  void StartConditions();
  void DrawScene();
  void HintClick();
  void StartDrag(const rt::Pointer& p);
  void Place(Piece piece);
  void UseWindow() { Place(kWindow); }
  void UseTower() { Place(kTower); }
  void UseGear() { Place(kGear); }
  void UseCircle1() { Place(kCircle1); }
  void UseCircle2() { Place(kCircle2); }
  void UseCircle3() { Place(kCircle3); }
  void PieceEnd(Piece piece);
  // The ring turned to its order: at once, or animated (0.2 s each the short way).
  void MoveObjects(bool animated);
  void CheckWin_center();
  void Win();
  void WinEnd();

  // The record of the progress type in use (created empty when missing).
  rt::Value& Rec();
  int Stage() { return static_cast<int>(rt::Num(Rec()["state"][7])); }
  bool Solved(int stage) { return rt::Num(Rec()["stages"][stage - 1]) == 1; }
  bool Placed(Piece p) { return rt::Num(Rec()["use_state"][Row(p).flag]) == 1; }
  bool Replay() const;
  bool Busy() const { return win_running_; }

 private:
  void ObjectFocus(const rt::Pointer& p, bool in, int cursor, bool raise);
  void FocusHandIn(const rt::Pointer& p) { ObjectFocus(p, true, 4, false); }
  void FocusHandOut(const rt::Pointer& p) { ObjectFocus(p, false, 4, false); }
  void FocusGetIn(const rt::Pointer& p) { ObjectFocus(p, true, 3, true); }
  void FocusGetOut(const rt::Pointer& p) { ObjectFocus(p, false, 3, true); }
  void Explosion();
  void Reset_end();
  void RunTimer(const std::string& timer, double seconds, std::function<void()> then);
  void Sound(const std::string& name);
  void DragMode(bool on);
  void HandOver();
  void SetRing(const rt::Value& order);
  bool win_running_ = false;
};

}  // namespace game
