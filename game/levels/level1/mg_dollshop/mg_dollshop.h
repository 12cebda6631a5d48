#pragma once
// `mg_dollshop`: the puppet theatre on the town square ("assets/levels/level1/mg_dollshop/mod_dollshop").
// Stage 1 stacks seven backdrops in an accepted order; stage 2 poses three puppets joint by joint.
// The win leaves the spoke and the fishing line on the stage. The stage, the stack and the joint
// positions live in the "win_dollshop" record itself, so every move is saved with the profile.
// Replayed from the extras room on the progress type "secret".
#include <array>
#include <string>

#include "game/levels/common/minigame_table.h"
#include "game/shared/module.h"

namespace game {

class mg_dollshop : public GameModule, public minigame_table {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mg_dollshop/mod_dollshop";
  static constexpr const char* kRoom = "mg_dollshop";
  static constexpr const char* kElement = "win_dollshop";
  static constexpr int kSlots = 7;
  static constexpr int kTemplates = 9;
  static constexpr int kPuppets = 3;
  static constexpr int kJoints = 14;
  using Pose = std::array<std::array<int, kJoints>, kPuppets>;

  // Start positions and the joints' offsets; a joint fits when position + offset is 0.
  static const Pose& StartPose();
  static const Pose& Glitch();

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  void Reset() override;
  void Skip() override;

  // Stage 1.
  void PickPic(int n);
  void StencilLight(int n, int alp);
  void DragStart(double pointer_y);
  void DragSlider(double pointer_y);
  void DragStop();
  // Stage 2.
  void MouseUp(int man, int part);
  void AnimDollPart(int man, int part, int inout);
  // The items of the won stage.
  void get_spoke();
  void get_fishingline();

  // The working state, read from the record.
  int Stage() const;
  int Count() const;
  int Entry(int slot) const;  // slot 1..7
  int Position(int man, int part) const;
  int man_ready = 0;
  bool is_skip = false;
  int threat_1 = 0, threat_2 = 0;
  std::array<std::array<int, kJoints>, kPuppets> move{};

 private:
  rt::Value* Rec() const;
  bool Replay() const;
  bool PuppetFits(int man) const;
  void StartConditions();
  bool RecordSound(const rt::Value& rec) const;
  void DrawScene();
  void CheckWin1();
  void RefreshStage1();
  void ChangeStage();
  void Win();
  void WinEnd();
  void WonScene();
  void Intro();
  void TakeItem(const std::string& element, const std::string& other);

  // Puppets.
  void SetUpHanging();
  void SetUpStage();
  void SetUpReplay();
  void Update();
  void PlaceThread(int man, int joint, double dy = 0);
  void CheckWin();
  void DollFinished(int num);
  void ResetPuppets();
  void Straighten();

  // Scene-data entries.
  int Arg(const rt::Pointer& p, const char* key) const;
  void OnPickPic(const rt::Pointer& p);
  void OnStencilOn(const rt::Pointer& p);
  void OnStencilOff(const rt::Pointer& p);
  void OnDragStart(const rt::Pointer& p);
  void OnDragSlider(const rt::Pointer& p);
  void OnMouseUp(const rt::Pointer& p);
  void OnDollPartOn(const rt::Pointer& p);
  void OnDollPartOff(const rt::Pointer& p);

  // Objects.
  void SetAnim(const std::string& obj, const std::string& anim, int frame, bool play, rt::Callback end = {});
  void Timer(double seconds, rt::Callback fn);
  void SetSlot(int slot, const std::string& anim, int frame, bool play, rt::Callback end = {});
  void ShowStanding(int slot, int n);
  void Sound(const std::string& name);
  void Lock(int state);
  void SetDragMode(bool on);
  double JointAngle(int man, int part, int pos) const;
  void SetCount(int c);
  void SetEntry(int slot, int n);
  void SetStage(int s);
  void SetPosition(int man, int part, int pos);

  int step_ = 1;
  double cur_dy_ = 0, l_y_ = 0;
};

}  // namespace game
