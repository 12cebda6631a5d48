#pragma once
// `mg_mechanism`: the chapter-final mechanism at the pier ("assets/levels/level1/mg_mechanism/
// mod_mechanism"). Seven sub-puzzles on one screen and six pieces dragged into place; the centre
// ring's solution plays the outro and hands the game over to chapter 2. Its whole state lives in
// the element record "win_mechanism" of the progress type in use; a replay from the extras room
// runs on "secret" from the start state.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_mechanism : public chapter_minigame {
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

  mg_mechanism();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  // The ring's geometry: the position (1 to 12) under a pointer offset from the centre (y down),
  // and the order after a drag from start position s to p, the pointer last having changed the
  // order at q; `snapshot` is the order as the drag began, turned in place when the drag crosses
  // the seam between 12 and 1.
  static int PositionIndex(double dx, double dy);
  static std::vector<int> ChangeState(std::vector<int>& snapshot, int p, int s, int q);
  // The windows are solved: every window stands in a house of its tens digit.
  static bool WindowsSolved(const rt::Value& houses);
  // The other sub-puzzles' groups as their last move leaves them: every liana cleared, every
  // flag open, the figurines in their places, every gear part found.
  static bool LianasCleared(const rt::Value& lianas);
  static bool FlagsOpen(const rt::Value& flags);
  static bool FiguresSolved(const rt::Value& order);
  static bool GearsFound(const rt::Value& parts);

  void StartConditions() override;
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
  // The piece back in its place under its home parent, where the scene data lays it out.
  void SendHome(Piece piece);
  // The ring turned to its order: at once, or animated (0.2 s each the short way).
  void MoveObjects(bool animated);
  void CheckWin_center();
  void Win();
  void WinEnd();

  // Lianas and flags.
  void ClkLianaFlower(const rt::Pointer& p);
  void FlowersFocusIn(const rt::Pointer& p) { FlowersFocus(p, true); }
  void FlowersFocusOut(const rt::Pointer& p) { FlowersFocus(p, false); }
  void ClkFlag(const rt::Pointer& p);
  void CheckWin_lianas();
  void CheckWin_flags();
  // Figurines and windows.
  void ClkFigurine(const rt::Pointer& p);
  void ClkWindow(const rt::Pointer& p);
  void CheckWin_figures();
  void CheckWin_windows();
  // Towers and gears.
  void ClkTower(const rt::Pointer& p);
  void Find(const rt::Pointer& p);
  void CheckWin_towers();
  void CheckWin_gears();
  // The centre ring, turned by a drag passed to "obj_mechanism_drag".
  void OnStartDrag(const rt::Pointer& p);
  void OnDrag(const rt::Pointer& p);
  void OnEndDrag(const rt::Pointer& p);

  // Selections and the ring's drag: not saved, cleared by `Init` and by every drawing.
  struct Figures {
    int selected_item = 0;
    bool in_fly = false;
  };
  struct Windows {
    int select = 0;
  };
  struct Center {
    int selected_obj = 0;
    int start_pos = 0;
    double start_ang = 0;
    int tmp_pos = 0;
    int tmp_change_pos = 0;
    std::vector<int> tmp_state;
  };
  const Figures& figures() const { return figures_; }
  const Windows& windows() const { return windows_; }
  const Center& center() const { return center_; }

  int Stage() { return static_cast<int>(rt::Num(Rec()["state"][7])); }
  bool Solved(int stage) { return rt::Num(Rec()["stages"][stage - 1]) == 1; }
  bool Placed(Piece p) { return rt::Num(Rec()["use_state"][Row(p).flag]) == 1; }
  bool Busy() const { return win_running_; }

 private:
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  void ObjectFocus(const rt::Pointer& p, bool in, int cursor, bool raise);
  void FocusHandIn(const rt::Pointer& p) { ObjectFocus(p, true, 4, false); }
  void FocusHandOut(const rt::Pointer& p) { ObjectFocus(p, false, 4, false); }
  void FocusGetIn(const rt::Pointer& p) { ObjectFocus(p, true, 3, true); }
  void FocusGetOut(const rt::Pointer& p) { ObjectFocus(p, false, 3, true); }
  // A sub-puzzle solved in the record whose end had not run yet counts as solved.
  void SettleCutEnds();
  void Explosion();
  void Reset_end();
  void RunTimer(const std::string& timer, double seconds, std::function<void()> then);
  void Sound(const std::string& name);
  void DragMode(bool on);
  void HandOver();
  void SetRing(const rt::Value& order);
  rt::Value& Group(int g) { return Rec()["state"][g - 1]; }
  void SetStage(int stage) { Rec()["state"][7] = stage; }
  void SetSolved(int stage) { Rec()["stages"][stage - 1] = 1; }
  // Alpha from one value to another in `d` seconds, code 0 on both keys.
  void Fade(const std::string& name, double from, double to, double d = 0.3, rt::Callback then = {});
  void FlyTo(const std::string& name, rt::Vec2 from, rt::Vec2 to, double d, rt::Callback then = {});

  void FlowersFocus(const rt::Pointer& p, bool in);
  void DrawLianas();
  void DrawFlags();
  void DrawFigures();
  void DrawWindows();
  void DrawTowers();
  void DrawGears();
  void Pulse(const std::string& sprite, bool on);
  void SwitchFigures(int a, int b);
  void FiguresCheckInput();
  void SwitchWindows(int a, int b);
  void CheckWindows(int a, int b);
  void TowerMove(int pair, int tower, bool on, rt::Callback then);
  void CheckCoincidence(int pair, int tower);
  void TowersWin();

  // The undo steps of a reset and the skip steps, reading the record as it stood before.
  void Reset_1(const rt::Value& before);
  void Reset_2(const rt::Value& before);
  void Reset_3(const rt::Value& before);
  void Reset_4(const rt::Value& before);
  void Reset_5(const rt::Value& before);
  void Reset_6(const rt::Value& before);
  void Reset_7();
  void SkipStep(int step, const rt::Value& before);
  void Skip_1(const rt::Value& before);
  void Skip_2(const rt::Value& before);
  void Skip_3(const rt::Value& before);
  void Skip_4(const rt::Value& before);
  void Skip_5(const rt::Value& before);
  void Skip_6(const rt::Value& before);
  void Skip_7(const rt::Value& before);

  // Where each piece lies at home, in its home parent's frame: taken from the scene at Init.
  std::array<rt::Vec2, kPieces> homes_{};
  Figures figures_;
  Windows windows_;
  Center center_;
  bool win_running_ = false;
};

}  // namespace game
