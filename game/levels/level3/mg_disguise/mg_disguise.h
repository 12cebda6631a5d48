#pragma once
// `mg_disguise`: the make-over in the town house ("assets/levels/level3/mg_disguise/mod_disguise").
// A tool panel of four categories (hair, face, make-up, tattoo) gives tools to drag onto the face:
// two comb lines and two dye lines traced down the hair, the hairpin, five powder points, two face
// brushes, the lipstick, the dot, two lenses and three tattoos. The make-over lives in the element
// record "win_disguise" of the progress type in use (`state`: ten groups of flags and counts,
// `icons`: which tool icons show usable); a replay from the extras room runs on "secret". The open
// category, the tool in hand, a trace and the powder marker are the module's for the visit.
#include <array>
#include <functional>
#include <string>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_disguise : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mg_disguise/mod_disguise";
  static constexpr const char* kRoom = "mg_disguise";
  static constexpr const char* kElement = "win_disguise";
  static constexpr const char* kHome = "rm_agonianhome";
  static constexpr const char* kHomeGate = "gmg_agonianhome_disguise";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_agonianhome_env";
  static constexpr const char* kTowerGate = "grm_vitalitytower_kingsroad";
  static constexpr const char* kTowerBlocked = "obj_vitalitytowere_kingsroad_blocked_bbt";
  static constexpr const char* kTimer = "tmr_disguise_timer";
  static constexpr const char* kPoll = "tmr_disguise_drag_check_use";
  static constexpr const char* kLineTimer = "tmr_disguise_timer_line";
  static constexpr const char* kMarker = "spr_disguise_way_2";
  static constexpr const char* kFace = "spr_disguise_face_1";
  static constexpr const char* kPowder = "spr_disguise_face_2";
  static constexpr const char* kPinned = "spr_disguise_hair_4";
  static constexpr const char* kEyes = "obj_disguise_apply_eyes";
  static constexpr const char* kLips = "obj_disguise_apply_lips";
  static constexpr const char* kCombWays = "obj_disguise_comb_ways";
  static constexpr const char* kDyeWays = "obj_disguise_dye_ways";
  static constexpr int kGroups = 10;
  static constexpr int kCategories = 4;
  static constexpr int kLineSteps = 370;  // steps of a trace, and the line's length
  static constexpr double kLineFoot = 580;
  static constexpr double kSliderStart = 217, kSliderEnd = 579;
  static constexpr double kIconsStart = -80;
  static constexpr double kPollTime = 0.05, kLineTime = 0.01;

  struct Point {
    double x = 0, y = 0;
  };
  // A tool: its category and place in the panel, its drag-start name and how it acts.
  struct Tool {
    int n = 0, i = 0;
    const char* name = "";
    bool at_drop = false;
  };
  static const std::array<Tool, 11>& Tools();
  static const Tool* FindTool(const std::string& name);
  static int ToolCount(int n) { return n == 4 ? 2 : 3; }
  // The x of tool icon i of category n while n is open.
  static double IconX(int n, int i);
  static Point PowderPoint(int p);
  static Point LensPoint(int eye);

  static rt::Value FreshState();
  static rt::Value SolvedState();
  static rt::Value FreshIcons();
  // Whether a record read back from a save holds a make-over the game can go on with: every group
  // of its shape with flags 0 or 1 and counts in range, each count matching its flags, the hair
  // steps matching their lines and the powdering its five points, the icon flags 0 or 1.
  static bool ValidRecord(const rt::Value& rec);

  static std::string Category(int n) { return "spr_disguise_icon_" + std::to_string(n); }
  static std::string ToolIcon(int n, int i) { return Category(n) + "_" + std::to_string(i); }
  static std::string DragObject(const std::string& name) { return "spr_disguise_drag_" + name; }
  static std::string Line(int typ, int side) {
    return "spr_disguise_comb_way_" + std::to_string(typ) + "_" + std::to_string(side);
  }
  static std::string Slider(int typ, int side) { return Line(typ, side) + "_slider"; }
  static std::string HairZone(int side) { return "obj_disguise_apply_hair_" + std::to_string(side); }
  // Hair layer k (1 as found, 2 combed, 3 dyed) of a side.
  static std::string Hair(int k, int side) {
    return "spr_disguise_hair_" + std::to_string(k) + "_" + std::to_string(side);
  }
  static std::string FaceLayer(int k) { return "spr_disguise_face_" + std::to_string(k); }
  static std::string Eye(int k) { return "spr_disguise_eye_" + std::to_string(k); }
  static std::string Tattoo(int k) { return "spr_disguise_tattoo_" + std::to_string(k); }
  static std::string TattooPlace(int k) { return "obj_disguise_apply_tattoo_" + std::to_string(k); }

  mg_disguise();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  // The panel and the tools.
  void FocusIcon(int num1, int num2, int inout);
  void ChooseType(int num);
  void ChooseWeapon(int typ, int num);
  void StartDrag(const std::string& name);
  void StopNoDrag(const std::string& name);
  void UseHairpin();
  void UseLipstick();
  void UsePenDot();
  // What the drag polling calls.
  void DragCheckUse(const std::string& name);
  void UseComb();
  void UseBrush();
  void UseMascara(int num);
  void UseLense();
  void UsePenTattoo1();
  void UsePenTattoo2();

  // The saved make-over: entry e (from 1) of group g (from 1); the powder points' flags; the icons.
  int Get(int g, int e);
  int PowderDone(int p);
  int IconFlag(int n, int i);
  int Open_() const { return icon_chosen_; }
  const std::string& Dragged() const { return drag_; }
  bool Tracing() const { return line_progress_; }
  bool Animating() const { return progress_; }
  int CurPowder() const { return cur_powder_; }
  bool Winning() const { return winning_; }

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& State_() { return Rec()["state"]; }
  rt::Value& Icons_() { return Rec()["icons"]; }
  void Set(int g, int e, int v);
  void SetIconFlag(int n, int i, int v);
  void SetPowderDone(int p);
  bool Won();

  void DrawScene();
  void CheckInput();
  void UnChooseType(int num, bool check, bool check_res);
  void SlideIcons(int n, bool out);
  void NoDrag();
  void EndTool();
  // Lets go of the tool in hand and of a trace under way (a reset, the skip, leaving).
  void LetGo();
  void StopTrace();
  void StartFollowHairLine(int typ, int side, double tme);
  void StartFollowHairLine2(int typ, int side, int k, double p);
  void EndFollowHairLine(int typ, int side);
  void FollowHairLine(int typ, int side);
  void BreakHairLine(int typ);
  void ShowPowderPoint(int num);
  void StopMarker();
  void CheckPowderHit();
  void CheckWin();
  void Win();

  // Tests on the tool in hand.
  bool On(const std::string& target) const;
  // The pointer, moved by shift on both axes, within dx and dy of p.
  bool PointerNear(Point p, double dx, double dy, double shift = 0) const;
  double CropY(const std::string& line) const;
  void SetCropY(const std::string& line, double y);

  void Lock();
  void Unlock();
  void StepSound();
  void Sound(const std::string& name);
  void Fade(const std::string& obj, double from, double to, double time, std::function<void()> then = {});
  void FadeIn(const std::string& obj, double time = 0.5, std::function<void()> then = {}) {
    Fade(obj, 0, 1, time, std::move(then));
  }
  void FadeOut(const std::string& obj, double time = 0.5) { Fade(obj, 1, 0, time); }
  void SetUsable(const std::string& icon);
  void SetSpent(const std::string& icon);
  void FadeToUsable(const std::string& icon);
  void FadeToSpent(const std::string& icon);
  // The callback of this visit only: one left over from a visit that ended, a skip or a reset
  // does nothing.
  std::function<void()> Owned(std::function<void()> f);
  void After(const char* timer, double seconds, std::function<void()> f);
  void StopTimer(const char* timer);

  int Arg(const rt::Pointer& p, const char* key, int lo, int hi) const;
  std::string ToolArg(const rt::Pointer& p, const char* key) const;
  void OnFocus(const rt::Pointer& p, int inout);
  void OnFocusIn(const rt::Pointer& p) { OnFocus(p, 1); }
  void OnFocusOut(const rt::Pointer& p) { OnFocus(p, 0); }
  void OnChooseType(const rt::Pointer& p);
  void OnChooseWeapon(const rt::Pointer& p);
  void OnStartDrag(const rt::Pointer& p);
  void OnStopNoDrag(const rt::Pointer& p);

  int icon_chosen_ = 0;
  std::string drag_;
  bool progress_ = false;
  bool line_progress_ = false;
  int cur_powder_ = 0;
  // The trace under way and its step time.
  int trace_typ_ = 0, trace_side_ = 0;
  double step_time_ = 0;
  bool winning_ = false;  // the make-over complete, its win under way
  bool locked_ = false;   // the input blocker is on for this game
  int visit_ = 0;
};

}  // namespace game
