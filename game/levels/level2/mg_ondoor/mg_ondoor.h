#pragma once
// `mg_ondoor`: the catching game on the library's second-floor door
// ("assets/levels/level2/mg_ondoor/mod_ondoor"). Symbols of five kinds fall in five columns of the
// left half; the boy's book catches them and they fly up the right half past three sweeping
// dragons, which swallow what they touch; a symbol that reaches the target row lights the first
// unlit place of the stage's sequence that asks for its kind. Four stages of 2 to 5 places, each
// clearing a cloud; the fourth wins. The stage and its lit places live in the element record
// "win_ondoor" of the progress type in use (a replay from the extras room runs on "secret"), with
// the caught symbols flying up; the symbols and dragons in flight hold still while the room is
// closed.
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/chapter_minigame.h"
#include "game/levels/level2/mg_ondoor/held_clock.h"

namespace game {

class mg_ondoor : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mg_ondoor/mod_ondoor";
  static constexpr const char* kRoom = "mg_ondoor";
  static constexpr const char* kElement = "win_ondoor";
  static constexpr const char* kHome = "rm_library";
  static constexpr const char* kHomeEnv = "assets/levels/common/audio/audio2/aud_librari_env";
  static constexpr const char* kDoorEnv = "assets/levels/common/audio/audio2/aud_libraryentrance_env";
  static constexpr const char* kHomeGate = "gmg_library_ondoor";
  static constexpr const char* kBoy = "spr_ondoor_boy";
  static constexpr const char* kBook = "obj_ondoor_book";
  static constexpr const char* kDragBoy = "obj_ondoor_drag_boy";
  static constexpr const char* kDragDragon = "obj_ondoor_drag_dragon";
  static constexpr const char* kDragons = "obj_ondoor_dragons";
  static constexpr const char* kSequence = "obj_ondoor_sequence";
  static constexpr const char* kFallGroup = "obj_ondoor_symbols_fall";
  static constexpr const char* kFlyGroup = "obj_ondoor_symbols_fly";
  static constexpr int kSlots = 5;
  static constexpr int kFlySlotsUsed = 4;
  static constexpr int kStages = 4;
  static constexpr double kFallTop = -32, kFallBottom = 700, kFlyBottom = 800, kFlyTop = -32;
  static constexpr double kRowLow = 80, kRowHigh = 110;  // the target row's band of y
  static constexpr double kCatchBelow = 520;             // no catch once a symbol is lower
  static constexpr double kBoyMin = 112, kBoyMax = 412, kBoyStart = 262;

  // The kinds asked for by each stage (stage s has s + 1 places).
  static const std::vector<int>& Sequence(int stage);
  static double Speed(int stage);
  static double FallX(int column);
  static double FlyX(int column);
  // Start and end angle of a dragon's sweep, and the angle a reset turns it to.
  static std::array<double, 2> DragonRange(int dragon);
  static double DragonStart(int dragon);
  // The sweep time left from an angle: the stage's full-sweep time times the share left, in
  // hundredths.
  static double SweepTime(int stage, int dragon, double angle);
  // The angle a dragon dragged to pointer x takes, with the grab's x offset dx.
  static double DragAngle(double x, double dx);

  static rt::Value FreshState();
  static rt::Value SolvedState();
  // Whether a record read back from a save holds a game the door can show: a stage 1 to 4, and
  // five places each unlit (0) or lit with the kind the stage asks there, none past the stage's.
  static bool ValidRecord(const rt::Value& rec);

  static std::string Fall(int slot) { return "spr_ondoor_symbol_fall_" + std::to_string(slot); }
  static std::string Fly(int slot) { return "spr_ondoor_symbol_fly_" + std::to_string(slot); }
  static std::string Place(int place) { return "spr_ondoor_sequence_" + std::to_string(place); }
  static std::string PlaceOn(int place) { return Place(place) + "_on"; }
  static std::string Dragon(int dragon) { return "spr_ondoor_dragon_" + std::to_string(dragon); }
  static std::string Pivot(int dragon) { return "obj_ondoor_dragon_" + std::to_string(dragon); }
  static std::string Cloud(int cloud) { return "spr_ondoor_cloud_" + std::to_string(cloud); }

  mg_ondoor();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void StartDragBoy(const rt::Pointer& p);
  void DragBoy(const rt::Pointer& p);
  void StartDragDragon(int dragon, rt::Vec2 pointer);
  void DragDragon(const rt::Pointer& p);
  void DragDragonStop(const rt::Pointer& p);

  // The game as it stands: the stored stage and places, and the slots in flight.
  int Stage();
  int Placed(int place);
  int FallSlot(int slot) const { return fall_[static_cast<size_t>(slot - 1)]; }
  int FlySlot(int slot) const { return fly_[static_cast<size_t>(slot - 1)]; }
  int DraggedDragon() const { return cur_dragon_; }
  bool DragonOut(int dragon) const { return dragon_out_[static_cast<size_t>(dragon - 1)] != 0; }
  bool InTransition() const { return change_progress_; }
  held_clock& Clock() { return clock_; }
  // A caught symbol of that kind sent up a flying slot (the catch's flight).
  void SetSymbolFly(int slot, int kind);

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& State_() { return Rec()["state"]; }
  void DrawScene();
  void StartPlay();
  void SetSymbolFall(int slot);
  // A symbol of that kind flying up from (x, y) to the top, at the stage's speed.
  void FlyFrom(int slot, int kind, double x, double y);
  // The caught symbols in flight, kept in the record as they stand, so that a save holds them: a
  // game closed or left before its last symbol reached its place goes on with it at the next load.
  void KeepFlights();
  void ResumeFlights();
  void Launch(int slot, double delay);
  void CheckGameState();
  void Catch(int slot);
  void CheckSymbPlaces();
  bool TryPlace(int slot);
  void Swallow(int dragon, int slot);
  void SetDragonFly(int dragon);
  void SetDragon(int dragon);
  void ReleaseDragon(double pointer_x);
  void EndDragonDrag();
  void EndDrags();
  void CheckWin();
  void NextStage(int stage);
  void Win();
  void ClearBoard();
  void StopPlay();
  void Effect(const std::string& fx, double x, const std::string& off_key);
  void Sound(const std::string& name);
  void StepSound(const char* name, double x, int& last);
  void Fade(const std::string& obj, double from, double to, double time, std::function<void()> then = {});
  void Tick();
  int Arg(const rt::Pointer& p) const;
  void OnStartDragDragon(const rt::Pointer& p);

  held_clock clock_;
  std::array<int, kSlots> fall_{};  // 0 free, 1 to 5 the kind falling, 6 a launch pending
  std::array<int, kSlots> fly_{};   // 0 free, else the kind flying
  int last_fall_col_ = 0, last_fly_col_ = 0;
  int boy_pos_tmp_ = 0, dragon_ang_tmp_ = 0;
  int cur_dragon_ = 0;
  rt::Vec2 dragon_delta_{0, 0};
  std::array<int, 3> dragon_out_{};
  bool change_progress_ = false;
  bool secret_progress_ = false;
  bool busy_ = false;       // the win under way
  bool resetting_ = false;  // a reset's animation runs
  bool loaded_ = false;     // the record's flights still to be resumed at the first entry
};

}  // namespace game
