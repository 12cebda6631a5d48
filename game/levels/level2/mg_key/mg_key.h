#pragma once
// `mg_key`: the guard station's drilling machine, on which a new dungeon key is cut out of a blank
// ("assets/levels/level2/mg_key/mod_key"). A turning holder carries three nozzles, the carriage
// moves over four places along the key, a lever raises or lowers the key and the push button
// drills: nozzle x 10 + height is the hole's code. Holes at one place merge by a fixed table; a
// hole that no longer fits that place's target breaks the key and every place starts blank. The
// board lives in the element record "win_key" of the progress type in use; the won key lies in
// the machine until it is taken ("get_dungeonkey"), and a replay from the extras room runs on
// "secret".
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_key : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mg_key/mod_key";
  static constexpr const char* kRoom = "mg_key";
  static constexpr const char* kElement = "win_key";
  static constexpr const char* kTake = "get_dungeonkey";
  static constexpr const char* kHome = "rm_securityguardstation";
  static constexpr const char* kHomeEnv = "assets/levels/common/audio/audio2/aud_securityguardstation_env";
  static constexpr const char* kHomeGate = "gmg_securityguardstation_key";
  static constexpr const char* kTimer = "tmr_key_timer";
  static constexpr const char* kKey = "spr_key_dungeonkey";
  static constexpr const char* kBroken = "spr_key_key_broken";

  // A place's contents: a first and a second code, 0 for none.
  using Hole = std::array<int, 2>;
  enum class Judge { Finished, Acceptable, Wrong };

  static Hole Target(int segment);
  // The contents after drilling `code` into `h`; nothing when the merge table has no entry.
  static std::optional<Hole> Mix(const Hole& h, int code);
  // Finished at the target, acceptable while it may still become it, else the key breaks.
  static Judge CheckHole(int segment, const Hole& h);
  // The picture key of contents that are not finished: the code, or the pair's text.
  static rt::Value PictureKey(const Hole& h);
  // The hole picture a picture key shows at a place ("" for the blank and for finished).
  static std::string Picture(int segment, const rt::Value& key);
  static std::string Blank(int segment);

  static rt::Value StartState();
  static rt::Value SolvedState();
  // Whether a record read back from a save holds a board the machine can show: a rotation of
  // the nozzles, places and heights in range, and at each place contents that arise in play
  // with the picture key they give.
  static bool ValidRecord(const rt::Value& rec);

  mg_key();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void DrillChange(int nozzle);
  void DrillMove(int side);
  void KeyMove(int height);
  void DrillGo();
  void AnimButFocus(const std::string& name, int inout);
  void AnimDrillFocus(int nozzle, int inout);
  void get_dungeonkey();

  // The board's parts.
  std::array<int, 3> Order();
  int DrillPos();
  int Height();
  Hole Holes(int segment);

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  void DrawScene();
  void AnmGears();
  void CheckInput();
  void MakeHole(int segment, Judge judge, const rt::Value& old_key, const rt::Value& new_key);
  void DrillOut(Judge judge, const rt::Value& broken_keys);
  void ResetKey(const rt::Value& broken_keys);
  void CheckWin();
  void Win();
  void WinEnd();
  void TurnHolders(const std::array<int, 3>& from, int direction, double time);
  void RunTimer(double seconds, std::function<void()> then);
  void Sound(const std::string& name);
  rt::Value& Board() { return Rec()["state"]; }
  int Arg(const rt::Pointer& p, const char* key, int lo, int hi) const;
  void OnDrillChange(const rt::Pointer& p);
  void OnDrillMove(const rt::Pointer& p);
  void OnKeyMove(const rt::Pointer& p);
  void OnButIn(const rt::Pointer& p);
  void OnButOut(const rt::Pointer& p);
  void OnDrillIn(const rt::Pointer& p);
  void OnDrillOut(const rt::Pointer& p);
  bool busy_ = false;  // a win under way
};

}  // namespace game
