#pragma once
// `mg_throughguards`: the way past the guards, entered from the town house
// ("assets/levels/level3/mg_throughguards/mod_throughguards"). In each of three stages the player
// picks one of three paths and the girl walks it while two to four guards patrol closed routes; a
// guard's sight zone on her sends her back to the stage's start, the exit starts the next stage,
// and the third stage's exit wins and goes on to the place before the tower. The stage lives in
// the element record "win_throughguards" of the progress type in use (a replay from the extras
// room runs on "secret"); the drawn stage and the walking guards are the module's for the level.
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_throughguards : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mg_throughguards/mod_throughguards";
  static constexpr const char* kRoom = "mg_throughguards";
  static constexpr const char* kElement = "win_throughguards";
  static constexpr const char* kHome = "rm_agonianhome";
  static constexpr const char* kNext = "rm_infrontoftower";
  static constexpr const char* kHomeGate = "gmg_agonianhome_throughguards";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_throughguards_env";
  static constexpr const char* kDogsEnv = "assets/levels/common/audio/audio3/aud_dogs_env";
  static constexpr const char* kGirl = "obj_throughguards_girl";
  static constexpr const char* kGirlStand = "anm_throughguards_girl_start";
  static constexpr const char* kWays = "obj_throughguards_ways";
  static constexpr const char* kWaysAnim = "obj_throughguards_ways_anim";
  static constexpr const char* kBlack = "spr_throughguards_black_screen";
  static constexpr const char* kTimerWay = "tmr_throughguards_timer_way";
  static constexpr const char* kTimerCheck = "tmr_throughguards_timer_check";
  static constexpr const char* kTimer = "tmr_throughguards_timer";
  static constexpr int kStages = 3;
  static constexpr double kStep = 78;
  static constexpr double kGirlStepTime = 0.5;
  static constexpr double kGuardStepTime = 0.8;
  static constexpr double kCheckTime = 0.01;
  static constexpr double kGirlZ = 32, kCropZ = 8;

  struct Point {
    double x = 0, y = 0;
    bool crop = false;  // from here on the girl walks under the stage's crop layer
  };
  struct RoutePoint {
    double x = 0, y = 0;
    double z = -1;  // the depth a guard takes on the leg that starts here; -1 keeps it
  };
  struct Route {
    std::vector<RoutePoint> points;  // closed: the last equals the first
    std::vector<int> states;         // the picture state of each leg
    int pictures = 0;
  };

  // A grid point (c, r), counted from 1, in pixels of the stage layer.
  static Point Grid(int c, int r, bool crop = false);
  static Point Start(int stage);
  static Point Exit() { return {507, -78}; }
  static const std::vector<Point>& Path(int stage, int way);
  static const Route& GuardRoute(int stage, int guard);
  static int Guards(int stage) { return stage + 1; }
  static int GridSteps(double x0, double y0, double x1, double y1);
  // The key times of a walk: one for each point of the path, then the exit's.
  static std::vector<double> WalkTimes(int stage, int way);
  // The walking picture of a leg: left 1, up 2, right 3.
  static int Direction(const Point& from, const Point& to);
  static double LegTime(const Route& r, int leg);

  // Whether a record read back from a save holds a stage the game can show: 1 to 4, skip 0 or 1.
  static bool ValidRecord(const rt::Value& rec);

  static std::string Stage(int s) { return "obj_throughguards_stage_" + std::to_string(s); }
  static std::string Crop(int s) { return Stage(s) + "_crop"; }
  static std::string GirlWalk(int d) { return "anm_throughguards_girl_" + std::to_string(d); }
  static std::string WayAnim(int i) { return "anm_throughguards_way_" + std::to_string(i); }
  static std::string WaySequence(int s, int i) { return "func_lvl_" + std::to_string(s) + "_" + std::to_string(i); }
  static std::string Guard(int s, int n) {
    return "obj_throughguards_guard_" + std::to_string(s) + "_" + std::to_string(n);
  }
  static std::string GuardPicture(int s, int n, int k) {
    return "anm_throughguards_guard_" + std::to_string(s) + "_" + std::to_string(n) + "_" + std::to_string(k);
  }
  static std::string SightZone(int s, int n, int k) { return Guard(s, n) + "_" + std::to_string(k); }

  mg_throughguards();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void AnimWay(int num);
  void StopAnimWay(int num);
  void ChoseWay(int num);

  // The stored stage, held to 1..4.
  int StageNow();
  bool Started() const { return started_; }
  int GuardState(int n) const { return guards_[static_cast<size_t>(n - 1)]; }
  bool Walking() const { return walking_; }
  bool Busy() const { return busy_ || walking_ || catching_ || changing_ || resetting_; }

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& State_() { return Rec()["state"]; }
  void DrawScene();
  void AnimGuards(int stage, int guard, int leg, bool first);
  // Where guard n of the walk's stage stands at clock time t, and the picture state it shows.
  rt::Vec2 GuardAt(int n, double t, int* state) const;
  // Whether the walk just chosen reaches the exit unseen: the patrols and her path keep fixed
  // times, so the walk is played ahead on the guards' own sight zones.
  bool WalkPasses();
  // The saved mark of a walk under way that passes the stage.
  void SetPassing(bool on);
  void StopGuards(int stage);
  void GuardPicturesToFirst(int stage);
  void GirlMove();
  void GirlNextPoint();
  void GirlCheck();
  void Caught();
  void GirlHome(int stage);
  void StopWalk();
  void CheckWin(bool ingame);
  void ChangeStage(int stage);
  void Win();
  void WinEnd();
  void Fade(const std::string& obj, double from, double to, double time, rt::Callback then = {});
  void Sound(const std::string& name);
  void After(double seconds, rt::Callback then);
  int Arg(const rt::Pointer& p) const;
  void OnAnimWay(const rt::Pointer& p);
  void OnStopAnimWay(const rt::Pointer& p);
  void OnChoseWay(const rt::Pointer& p);

  bool started_ = false;
  std::array<int, 4> guards_{1, 1, 1, 1};
  // The leg each guard walks and the clock time it began.
  std::array<int, 4> legs_{1, 1, 1, 1};
  std::array<double, 4> leg_start_{};
  // The walk under way: its stage, path, key times and the next point the girl reaches.
  int walk_stage_ = 0, walk_way_ = 0;
  size_t walk_point_ = 0;
  std::vector<double> walk_times_;
  bool walking_ = false;    // a path chosen, the girl on her way
  bool catching_ = false;   // the caught girl's way back to the start
  bool changing_ = false;   // a stage change behind the black screen
  bool resetting_ = false;  // a reset's animation
  bool busy_ = false;       // the win under way or done
};

}  // namespace game
