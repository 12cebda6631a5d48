#pragma once
// The mosaic on the box of the house's coffee table (close-up "zz_coffeetable"): nine pictures
// fall apart turned by whole steps; the player drags each back to its place and turns it upright,
// and the solved mosaic opens the box. The board lives in the "win_coffeetable" record of "std"
// (which place holds which picture, each picture's step and where it lies), so every move is saved
// with the profile. The room module that shows the close-up holds this table, passes on the
// close-up's hooks and lists the scene entries below in its own handler table (scene data binds
// handlers of modules); the skip and reset buttons reach it as the room's puzzle "zz_coffeetable".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/closeup_puzzle.h"

namespace game {

class coffeetable : public closeup_puzzle {
 public:
  static constexpr int kPictures = 9;
  static constexpr int kSteps = 8;             // steps 0..7; 0 is upright
  static constexpr double kStepAngle = 0.785;  // a picture at step s stands at -kStepAngle * s
  static constexpr double kLimit = 250;        // loose positions stay within -kLimit..kLimit
  static constexpr double kHitRadius = 30;
  static constexpr const char* kElement = "win_coffeetable";
  static constexpr const char* kName = "coffeetable";
  static constexpr const char* kZoom = "zz_coffeetable";

  static const std::array<int, kPictures> kStartSteps;
  static const std::array<rt::Vec2, kPictures> kStartPos;
  static const std::array<rt::Vec2, kPictures> kPlacePos;  // picture k belongs in place k

  // `room`: the room whose handlers open the box once the puzzle is won.
  coffeetable(GameModule& host, std::string room)
      : closeup_puzzle(host, "coffeetable", kElement, "tmr_coffeetable_timer"), room_(std::move(room)) {}

  // The scene entries: each handle passes its number as its data "n"; press, drag start, drag
  // move, and release or drop of a handle, and the release of the in-zoom gate.
  void PicMDown(const rt::Pointer& p) { PicMDown(Number(p)); }
  void StartDrag(const rt::Pointer& p) { StartDrag(Number(p)); }
  void OnDragPic(const rt::Pointer& p) { OnDragPic(Number(p), p.pos); }
  void DropPic(const rt::Pointer& p) { DropPic(Number(p), p.pos); }
  void ZoomMg(const rt::Pointer&) { ZoomMg(); }
  // The hint record and the opened box's handler; run by the room's Init.
  void Init_Coffeetable();
  // Restores the board from the record; a missing or damaged board starts afresh.
  void Load();
  // The close-up's hooks, as far as the puzzle is concerned.
  void PreOpen();
  void PreClose();
  void Close();

  // The first opening, right after the mosaic went on the box; ends the mosaic's use.
  void OpenMg();
  // The in-zoom gate brings the game layer up on later visits.
  void ZoomMg();
  void PicMDown(int n);
  void endTimerWait();
  void StartDrag(int n);
  void OnDragPic(int n, rt::Vec2 pointer);  // pointer in the zoomed scene
  void DropPic(int n, rt::Vec2 pointer);
  void RotatePic(int n);
  void Reset() override;
  void Skip() override;

  // The board as the record holds it (numbers 1..9; 0 for an empty place).
  int Place(int i) const;
  int Step(int n) const;
  rt::Vec2 PosOf(int n) const;
  bool Locked(int n) const;
  bool Solved() const;
  // Whether the point (in the close-up's frame) hits place i.
  static bool CheckHit(rt::Vec2 p, int i);
  // A board read from a save that the puzzle can play from.
  static bool BoardSound(const rt::Value& rec);

  static std::string Pic(int n) { return "spr_coffeetable_picture_" + std::to_string(n); }
  static std::string Handle(int n) { return Pic(n) + "_drag"; }
  static std::string Glow(int n) { return Pic(n) + "_on"; }

  bool wait_down_drag = false;

 private:
  bool SavedSolved() const override { return Started() && Board() && Solved(); }
  void FinishWin() override;
  int Number(const rt::Pointer& p) const;
  rt::Value* Board() const;  // the record when its board is sound, else nullptr
  bool Started() const;
  bool Won() const;
  void StartConditions();
  void DrawScene();
  void ZoomMg_end();
  void CheckWin();
  void Win();
  void WonBox();
  void LockIn(int n);
  void Exchange(int n, int place, int former_place, rt::Vec2 former, int q, bool unlock_at_end);
  void Lay(int n, rt::Vec2 at);
  // Nothing above picture n's handle but the close-up's own takes the press there.
  bool InReach(int n) const;
  void SetPlace(int i, int n);
  void SetStep(int n, int s);
  void SetPosOf(int n, rt::Vec2 p);
  rt::Vec2 Frame(rt::Vec2 pointer) const;
  double TouchOffset() const;
  void Sound(const std::string& name);
  static bool Valid(int n) { return n >= 1 && n <= kPictures; }
  static double AngleOf(double step) { return -kStepAngle * step; }

  std::string room_;
  bool winning_ = false;  // the win sequence runs; nothing may start it again
};

}  // namespace game
