#pragma once
// `mg_makepotion`: the brewing of the purifying potion on the advisor's desk
// ("assets/levels/level3/mg_makepotion/mod_makepotion"). Four test tubes each want one powder and
// one water: flowers are put into the mortar and ground with the pestle, dust is taken with the
// spoon, and the mortar, the spoon and the two bottles pour into a tube. A right pair finishes the
// tube, a wrong one is thrown away and its flowers go back to the plate. Four finished tubes run
// the potion into a bottle, which waits on the table until it is taken ("get_purifyingpotion");
// the take goes back to the office. The board lives in the element record "win_makepotion" of
// the progress type in use (a replay from the extras room runs on "secret").
#include <array>
#include <functional>
#include <map>
#include <string>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_makepotion : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mg_makepotion/mod_makepotion";
  static constexpr const char* kRoom = "mg_makepotion";
  static constexpr const char* kElement = "win_makepotion";
  static constexpr const char* kTake = "get_purifyingpotion";
  static constexpr const char* kItem = "inv_purifyingpotion";
  static constexpr const char* kHome = "rm_advisorsoffice";
  static constexpr const char* kHomeEnv = "assets/levels/common/audio/audio3/aud_advisorsoffice_env";
  static constexpr const char* kHomeGate = "gmg_advisorsoffice_makepotion";
  static constexpr const char* kTable = "obj_makepotion_game";
  static constexpr const char* kPlate = "obj_makepotion_moonflowers";
  static constexpr const char* kApplyCup = "obj_makepotion_apply_to_cup";
  static constexpr const char* kAction = "anm_makepotion_action";
  static constexpr const char* kActionSpoon = "anm_makepotion_action_spoon";
  static constexpr const char* kToBottle = "anm_makepotion_potion_to_bottle";
  static constexpr const char* kGameAnim = "obj_makepotion_game_anim";
  static constexpr const char* kPotion = "obj_makepotion_purifyingpotion";
  static constexpr const char* kPotionPicture = "spr_makepotion_purifyingpotion";
  static constexpr const char* kTimer = "tmr_makepotion_timer";
  static constexpr int kTubes = 4;
  static constexpr int kFinished = 7;
  static constexpr double kToolFade = 0.15;
  static constexpr double kFade = 0.5;

  // The tools by the ids the scene data gives their drag handlers.
  enum Tool {
    kRedFlower = 1,
    kYellowFlower = 2,
    kStarDust = 3,
    kSilverDust = 4,
    kSunWater = 5,
    kWater = 6,
    kSpoon = 7,
    kPestle = 8,
    kMortar = 9
  };
  static std::string Word(int tool);
  // The tool's scene object (yellow flower `part` for the flowers) and its shadow ("" for none).
  static std::string ToolObject(int tool, int part = 0);
  static std::string Shadow(int tool);

  // A tube's code is 10 x powder + water; the win code of each tube.
  static int WinCode(int tube);
  // The number of a tube's frame sequences.
  static int AnimNumber(int tube);
  // Whether the point lies strictly inside tube `tube`'s zone, or a bowl's (3 star dust, 4 silver).
  static bool InTube(int tube, rt::Vec2 p);
  static bool InBowl(int dust, rt::Vec2 p);

  static rt::Value StartState();
  static rt::Value SolvedState();
  // Whether a record read back from a save holds a board the table can show: every field in its
  // range, and each flower in exactly one place (plate, mortar, a tube's powder or its finished
  // tube).
  static bool ValidRecord(const rt::Value& rec);

  static std::string Tube(int i) { return "obj_makepotion_tube_" + std::to_string(i); }
  static std::string TubePowder(int i, int p) {
    return "spr_makepotion_tube_" + std::to_string(i) + "_powder_" + std::to_string(p);
  }
  static std::string TubeWater(int i, int w) {
    return "spr_makepotion_tube_" + std::to_string(i) + "_water_" + std::to_string(w);
  }
  static std::string TubeMix(int i) { return "spr_makepotion_tube_" + std::to_string(i) + "_mix"; }
  static std::string TubeMixWrong(int i) { return TubeMix(i) + "_wrong"; }
  static std::string Activation(int i) { return "anm_makepotion_tube_" + std::to_string(i) + "_activation"; }
  static std::string ActionTube(int i) { return "anm_makepotion_action_tube_" + std::to_string(i); }
  static std::string CupYellow(int j) { return "spr_makepotion_cup_moonflower_" + std::to_string(j); }
  static std::string TubeSequence(int tube, const std::string& tail) {
    return "func_testtube_" + std::to_string(AnimNumber(tube)) + "_" + tail;
  }

  mg_makepotion();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void StartDrag(int name, int part);
  void DropObject(int name, int part);
  void get_purifyingpotion();

  // The board as it stands (held to its ranges).
  int TubeCode(int tube);
  int CupContent();
  bool CupGround();
  int SpoonLoad();
  bool RedOnPlate();
  bool YellowOnPlate(int part);
  // An action, the skip or the win runs under the lock.
  bool Busy() const { return HoldsLock(); }
  bool Winning() const { return winning_; }
  int DraggedTool() const { return drag_tool_; }

 private:
  struct Home {
    std::string parent;
    double x = 0, y = 0;
  };

  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& Board() { return Rec()["state"]; }
  void SetTube(int tube, int code) { Board()["testtubes"][tube - 1] = code; }

  // Drawing.
  void DrawScene();
  void DrawTube(int tube);
  void DrawCup();
  void CheckInput();
  void ClearAnim(const std::string& obj);

  // The rules of the tools.
  void UseRedFlower();
  void UseYellowFlower(int part);
  void UsePestle();
  void UseSpoon();
  void UseMortar();
  void UseBottle(int tool);
  void Refuse(int tool);
  void CheckMix(int tube, bool ingame);
  void ScrewUp(int tube, bool ingame);
  void CheckWin();
  void Win();
  void WinEnd(bool leaving = false);

  // The dragged tool put back on its place; a drag the player holds is let go first.
  void ToolHome(int tool, int part);
  void EndDrag();
  // The test point of the tubes and bowls, and the first tube not finished that it hits (0: none).
  rt::Vec2 TestPoint() const;
  int HitTube();
  int HitBowl();

  // Everything the module waits for runs through these (Later): nothing of a visit left runs after it.
  void Fade(const std::string& obj, double from, double to, double time, std::function<void()> then = {});
  void Play(const std::string& obj, const std::string& sequence, std::function<void()> then = {});
  void After(double seconds, std::function<void()> then);
  void Sound(const std::string& name);
  void OnStartDrag(const rt::Pointer& p);
  void OnDropObject(const rt::Pointer& p);
  bool Args(const rt::Pointer& p, int& name, int& part) const;

  std::map<std::string, Home> homes_;
  int drag_tool_ = 0, drag_part_ = 0;  // the tool the player holds, from drag start to drop
  bool winning_ = false;
};

}  // namespace game
