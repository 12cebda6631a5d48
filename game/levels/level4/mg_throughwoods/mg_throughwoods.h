#pragma once
// `mg_throughwoods`: the way through the woods, entered from the place before the village
// ("assets/levels/level4/mg_throughwoods/mod_throughwoods"). On a grid of points the player builds
// a route for the hero from D9 to J2, one step to a neighbouring point at a time, and starts the
// walk: a deadly point or a patrolling bear ends it in death (the route wiped, the points the walk
// set out for marked), the goal wins and goes on to the source. The route and the last walk's
// record live in the element record "win_throughwoods" of the progress type in use (a replay from
// the extras room runs on "secret"); the walk itself is the module's for the level.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_throughwoods : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mg_throughwoods/mod_throughwoods";
  static constexpr const char* kRoom = "mg_throughwoods";
  static constexpr const char* kElement = "win_throughwoods";
  static constexpr const char* kHome = "rm_nearvillage";
  static constexpr const char* kNext = "rm_lvl4source";
  static constexpr const char* kHomeGate = "gmg_nearvillage_throughwoods";
  static constexpr const char* kSourceGate = "grm_nearvillage_lvl4source";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio4/aud_nearvillage_env";
  static constexpr const char* kWalkSound = "assets/levels/level4/mg_throughwoods/audio/aud_start";
  static constexpr const char* kHero = "spr_throughwoods_hero";
  static constexpr const char* kChoose = "obj_throughwoods_nods_choose";
  static constexpr const char* kNods = "obj_throughwoods_nods";
  static constexpr const char* kNames = "obj_throughwoods_point_names";
  static constexpr const char* kLines = "obj_throughwoods_way_lines";
  static constexpr const char* kWayPoints = "obj_throughwoods_way_points";
  static constexpr const char* kWayWrong = "obj_throughwoods_way_wrong";
  static constexpr const char* kStart = "obj_throughwoods_start_button";
  static constexpr const char* kStartOn = "spr_throughwoods_start_on";
  static constexpr const char* kStartLight = "spr_throughwoods_start_light";
  static constexpr const char* kTimerCheck = "tmr_throughwoods_timer_check";
  static constexpr const char* kStopFx = "fx_throughwoods_stop";
  static constexpr const char* kWinFx = "fx_throughwoods_win";
  static constexpr const char* kWinPicture = "spr_throughwoods_win";

  static constexpr int kRows = 9;
  static constexpr int kMaxWay = 23;  // route points, the start included
  static constexpr int kSteps = 22;   // labels and trail segments
  static constexpr int kMarkers = 23;
  // The most route points a save may hold: one step on from a goal that the last step reached,
  // before the goal test discards the route.
  static constexpr int kMaxSaved = 24;
  static constexpr double kSpeed = 0.02;
  static constexpr double kCheckTime = 0.01;

  struct Point {
    int c = 0, r = 0;  // column and row, counted from 1
    bool operator==(const Point&) const = default;
  };
  struct Pixel {
    double x = 0, y = 0;
  };
  // The trail of a step by direction: picture, draw offset, angle and the crop coordinate that
  // the walk animates.
  struct Trail {
    const char* picture;
    double offset;
    double angle;
    char axis;  // 'x' or 'y'
    double from, to;
    double fixed;
  };

  static constexpr Point kStartPoint{3, 9};
  static constexpr Point kGoal{9, 2};

  static int Columns(int row);
  static bool OnGrid(Point p);
  static bool Deadly(Point p);
  static Pixel Screen(Point p);
  static std::string Name(Point p);
  // The offset of a direction 1..9 (5 is no step).
  static Point Offset(int d);
  // The direction of a step between two neighbouring points; nullopt for any other pair.
  static std::optional<int> Direction(Point a, Point b);
  static const Trail& TrailOf(int d);
  // Seconds the hero takes for a step.
  static double StepTime(Point a, Point b);
  static std::optional<Point> ReadPoint(const rt::Value& v);
  // Whether a record read back from a save holds a route and a walk record the puzzle can show.
  static bool ValidRecord(const rt::Value& rec);

  static std::string Nod(Point p) { return "spr_throughwoods_nod_" + std::to_string(p.r) + "_" + std::to_string(p.c); }
  static std::string Choice(int d) { return "spr_throughwoods_nod_choose_" + std::to_string(d); }
  static std::string Label(int k) { return "txt_throughwoods_point_" + std::to_string(k); }
  static std::string CrossOut(int k) { return "spr_throughwoods_point_" + std::to_string(k) + "_line"; }
  static std::string Segment(int k) { return "obj_throughwoods_way_" + std::to_string(k); }
  static std::string SegmentPicture(int k) { return "spr_throughwoods_way_" + std::to_string(k); }
  static std::string Marker(int j) { return "spr_throughwoods_wrong_" + std::to_string(j); }
  static std::string Bear(int i) { return "obj_throughwoods_bear_" + std::to_string(i); }
  static std::string BearAnim(int i) { return "anm_throughwoods_bear_" + std::to_string(i); }

  mg_throughwoods();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void SetNod(int d);
  void FocusNod(int d, int inout);
  void StartMovement();
  void FocusStart(int inout);

  // The saved route and walk record.
  std::vector<Point> Route();
  std::vector<Point> WalkRecord();
  int Walks();
  bool Walking() const { return walking_; }
  bool Busy() const { return progress_ || stepping_ || walking_ || dying_ || resetting_ || winning_; }
  int CurWay() const { return cur_way_; }

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& State_() { return Rec()["state"]; }
  void SetRoute(const std::vector<Point>& route);
  void DrawScene();
  void MoveNods();
  bool FindNod(Point p);
  void SetWay(int k);
  void CheckStart();
  void StartButton(bool on);
  void ResetWay(bool redraw);
  void ResetOldWay();
  void MoveWheel(int k);
  void Arrived(int k, bool deadly);
  void SetCrop(int k, double value);
  void BearMove(int i);
  void BearMoveReverse(int i);
  void BearsHome();
  void CheckObstacles();
  void Die();
  void Win();
  void WinEnd();
  void StopWalk(double fade);
  void StopAll();
  void Fade(const std::string& obj, double from, double to, double time, rt::Callback then = {});
  int Arg(const rt::Pointer& p, const char* key) const;
  void OnSetNod(const rt::Pointer& p);
  void OnFocusNodIn(const rt::Pointer& p);
  void OnFocusNodOut(const rt::Pointer& p);
  void OnFocusStartIn() { FocusStart(1); }
  void OnFocusStartOut() { FocusStart(0); }

  // Per step of the route: the trail's animated crop coordinate and its two values.
  struct WayLine {
    char axis = 'y';
    double from = 0, to = 0, fixed = 0;
  };
  std::array<WayLine, kSteps + 1> way_lines_{};
  bool progress_ = false;   // a step's choice set moving; hover previews wait
  bool stepping_ = false;   // a step added whose goal test has not run yet
  bool walking_ = false;    // the hero on the route
  bool dying_ = false;      // a death's fades
  bool resetting_ = false;  // a reset's redraw pending
  bool winning_ = false;    // the win's sequence
  int cur_way_ = 0;
  double step_start_ = 0, step_time_ = 0;
};

}  // namespace game
