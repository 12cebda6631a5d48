#pragma once
// `mg_doorlock`: the lock of the door from the throne room to the study
// ("assets/levels/level4/mg_doorlock/mod_doorlock"). Twelve plates stand on twelve places in two
// rows of six; the player selects a plate and exchanges it with one on a neighbour place until
// plate n stands on place n, and the lock opens. The layout lives in the element record
// "win_doorlock" of the progress type in use (a replay from the extras room runs on "secret");
// the selection is the module's for the level.
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_doorlock : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mg_doorlock/mod_doorlock";
  static constexpr const char* kRoom = "mg_doorlock";
  static constexpr const char* kElement = "win_doorlock";
  static constexpr const char* kHome = "rm_lvl4throneroom";
  static constexpr const char* kHomeEnv = "assets/levels/common/audio/audio3/aud_throneroom_env";
  static constexpr const char* kHomeGate = "gmg_lvl4throneroom_doorlock";
  static constexpr const char* kStudyExit = "grm_lvl4throneroom_study";
  static constexpr const char* kDoorOpen = "spr_lvl4throneroom_door_open";
  static constexpr const char* kFly = "obj_doorlock_lock_fly";
  static constexpr const char* kTimer = "tmr_doorlock_timer";
  static constexpr int kPlaces = 12;
  static constexpr double kOpen = 85;      // how far each row moves when the lock opens
  static constexpr double kTurned = 3.14;  // the angle of a plate on the lower row
  static constexpr double kLight = 0.3;
  static constexpr double kMove = 0.5;

  // The plate standing on each place at the start.
  static const std::array<int, kPlaces>& StartPos();
  // The centre of place p (1 to 12).
  static rt::Vec2 LockPos(int p);
  static double RowAngle(int p) { return p <= 6 ? 0 : kTurned; }
  // The places next to p: left and right in its row, the one above or below.
  static const std::vector<int>& Connect(int p);
  // Whether a record read back from a save holds a layout the lock can show: the twelve plates,
  // each once, and skip 0 or 1.
  static bool ValidRecord(const rt::Value& rec);

  static std::string Plate(int n) { return "spr_doorlock_lock_" + std::to_string(n); }
  static std::string Light(int n) { return Plate(n) + "_light"; }
  static std::string Select(int n) { return Plate(n) + "_select"; }
  static std::string Holder(int p) { return "obj_doorlock_lock_" + std::to_string(p); }

  mg_doorlock();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void ChooseLock(int n);
  void FocusLock(int n, int on);

  int Selected() const { return selected_; }
  // The plate on place p (0 when the layout holds none there).
  int PlateOn(int p);
  // The place plate n stands on, 0 when none.
  int FindIndex(int n);
  // Plates move, a selection lights up, or the win runs: clicks, reset and skip wait.
  bool Busy() const { return busy_ || winning_; }

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& Layout() { return Rec()["state"]; }
  void DrawScene();
  // Every plate's input set to value; a selected plate and the plates on its neighbour places
  // take input with their highlights lit (faded in under the lock when animated).
  void CheckInput(bool value, bool animate);
  void SelectAnim(int n);
  void SwitchAnim(int a, int b);
  void CheckLocks(int a, int b, int i, int j);
  // The fading out of a selection's overlay and of the highlights lit for it.
  void DropSelectionLights();
  // Plate n flies from place `from` to place `to` on the flying layer, turned when it changes rows.
  void Fly(int n, int from, int to);
  void PlaceOn(int n, int p);
  void CheckWin();
  void Win();
  void WinEnd(bool leaving = false);
  // The lock's open look: the holders moved towards each other, their input off.
  void OpenLook();

  void After(double seconds, std::function<void()> then);
  void Fade(const std::string& obj, double from, double to, double time);
  void Sound(const char* name);
  int Arg(const rt::Pointer& p) const;
  void OnChooseLock(const rt::Pointer& p);
  void OnFocusIn(const rt::Pointer& p);
  void OnFocusOut(const rt::Pointer& p);

  int selected_ = 0;
  bool busy_ = false;
  bool winning_ = false;
};

}  // namespace game
