#pragma once
// `mg_portalrenovation`: the control panel of the portal in the tower
// ("assets/levels/level4/mg_portalrenovation/mod_portalrenovation"). Fifteen controls (four lamp
// buttons, three transistors in five sockets, three dials of eight positions, two sliders and three
// switches) each change only their own value; the panel is solved when every value meets the
// target (the transistors interchangeable, a slider within 8 px). The win plays the way through
// the portal and leads to the place before the village. The panel lives in the element record
// "win_portalrenovation" of the progress type in use (a replay from the extras room runs on
// "secret"); the control in hand is the module's.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/chapter_minigame.h"

namespace game {

class mg_portalrenovation : public chapter_minigame {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mg_portalrenovation/mod_portalrenovation";
  static constexpr const char* kRoom = "mg_portalrenovation";
  static constexpr const char* kElement = "win_portalrenovation";
  static constexpr const char* kHome = "rm_intower";
  static constexpr const char* kNext = "rm_nearvillage";
  static constexpr const char* kHomeEnv = "assets/levels/common/audio/audio3/aud_vitalitytower_env";
  static constexpr const char* kHomeGate = "gmg_intower_portalrenovation";
  static constexpr const char* kVideo = "assets/levels/level4/rm_intower/vid_toportal";
  static constexpr const char* kVideoMusic = "assets/levels/level4/rm_intower/audio/aud_toportal_mus";
  static constexpr const char* kTrannyGroup = "obj_portalrenovation_tranny";
  static constexpr const char* kDrag = "obj_portalrenovation_drag";
  static constexpr const char* kTimer = "tmr_portalrenovation_timer";
  static constexpr const char* kWinAnim = "anm_portalrenovation_win";
  static constexpr const char* kNote = "spr_portalrenovation_note";
  static constexpr double kSocketY = 314;
  static constexpr double kTunerMin = 45, kTunerMax = 320;

  // The five groups of the panel and their lengths.
  enum Group { kLamps = 0, kSockets = 1, kDials = 2, kSliders = 3, kSwitches = 4 };
  static constexpr std::array<int, 5> kSizes = {4, 5, 3, 2, 3};

  static rt::Value StartState();
  static rt::Value WinState();
  static double SocketX(int s);
  // Whether a panel meets the target: lamps, dials and switches equal, the sockets filled alike,
  // each slider within 8 of its target.
  static bool Solved(const rt::Value& state);
  // Whether a record read back from a save holds a panel the module can show: every group of its
  // length, every value in its range, each transistor in one socket, and skip 0 or 1.
  static bool ValidRecord(const rt::Value& rec);
  // The first socket whose centre lies within 30 px of the point, 0 when none.
  static int CheckTrannyHit(rt::Vec2 p);

  static std::string Button(int n) { return "spr_portalrenovation_button_" + std::to_string(n); }
  static std::string Lamp(int n) { return "spr_portalrenovation_lamp_" + std::to_string(n); }
  static std::string Tranny(int t) { return "spr_portalrenovation_tranny_" + std::to_string(t); }
  static std::string Shadow(int t) { return Tranny(t) + "_sh"; }
  static std::string Tumbler(int d) { return "spr_portalrenovation_tumbler_" + std::to_string(d); }
  static std::string Tuner(int k) { return "spr_portalrenovation_tuner_" + std::to_string(k); }
  static std::string Switch(int w, int v) {
    return "spr_portalrenovation_switch_" + std::to_string(w) + "_" + std::to_string(v);
  }
  static const std::array<const char*, 5>& ControlGroups();

  mg_portalrenovation();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Reset() override;
  void Skip() override;

  void ClickButton(int n);
  void ClickTumbler(int n);
  void ClickSwitch(int n, int s);
  void StartDragTuner(int n);
  void DragTuner();
  void SetTuner();
  void StartDragTranny(int t);
  void DropTranny(std::optional<rt::Vec2> point = std::nullopt);

  // Entry i (from 1) of a group as saved, 0 when the panel holds none there.
  int Entry(int group, int i);
  // The socket transistor t stands in, 0 when none.
  int FindTrannyInd(int t);
  int TrannyInHand() const { return cur_tranny_; }
  int TunerInHand() const { return cur_tuner_; }
  // A move, a reset or the skip runs, or the win: nothing else starts.
  bool Busy() const { return busy_ || moving_ || winning_; }

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& Panel() { return Rec()["state"]; }
  void SetEntry(int group, int i, int v) { Panel()[static_cast<size_t>(group)][static_cast<size_t>(i - 1)] = v; }
  void DrawScene();
  void SetSwitchPictures(int w, int v);
  void TrannyHome(int t, int s);
  double ReturnTunerX() const;
  rt::Vec2 DropPoint() const;
  // A transistor flies on the flying layer to socket s over `time`, its shadow fading in under s;
  // `then` runs on arrival.
  void SettleTranny(int t, int s, rt::Vec2 from, double time, std::function<void()> then);
  // Every control that differs from `to` animated to it, with one sound per kind; the longest time.
  double AnimateTo(const rt::Value& to);
  // A drag in hand put back: the slider at its saved value, the transistor in its socket.
  void EndDrags();
  void CheckWin();
  void Win();
  void WinEnd(bool leaving = false);

  // A control's move: the lock until its win test has run.
  void Move();
  void After(double seconds, std::function<void()> then);
  void Animate(const std::string& obj, rt::Prop p, std::vector<rt::Key> keys, std::function<void()> then = {});
  void Sound(const std::string& path);
  int Arg(const rt::Pointer& p, const char* key, int lo, int hi) const;
  void OnClickButton(const rt::Pointer& p);
  void OnClickTumbler(const rt::Pointer& p);
  void OnClickSwitch(const rt::Pointer& p);
  void OnStartDragTuner(const rt::Pointer& p);
  void OnStartDragTranny(const rt::Pointer& p);
  void OnDropTranny(const rt::Pointer& p);

  int cur_tranny_ = 0;
  int cur_tuner_ = 0;
  double tuner_tmp_ = 0;
  bool busy_ = false;    // a reset's or skip's animations
  bool moving_ = false;  // a control's move, until its win test
  bool winning_ = false;
};

}  // namespace game
