#pragma once
// `mg_finale`: the final battle against Scott, entered only from the tower's dialog with him
// ("assets/levels/level3/mg_finale/mod_finale"). A ball shooter in three stages: balls of three
// colours roll along the stage's track, the fish gun fires one ball at a time into the chain, and
// runs of three or more of one colour burst; 20, 25 and 30 bursts win stages 1 to 3, and a head
// reaching the track's end starts the stage again on an empty track. The third stage's win plays
// the frozen-Scott video, opens the map again and goes back to the tower. The stage and the loaded
// colour live in the element record "win_finale" of the progress type in use (a replay from the
// extras room runs on "secret"); the chain itself never outlives a scene setup.
#include <array>
#include <optional>
#include <string>

#include "game/levels/common/chapter_minigame.h"
#include "game/levels/level3/mg_finale/finale_chain.h"

namespace game {

class mg_finale : public chapter_minigame, private finale_chain::View {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mg_finale/mod_finale";
  static constexpr const char* kRoom = "mg_finale";
  static constexpr const char* kElement = "win_finale";
  static constexpr const char* kHome = "rm_vitalitytower";
  static constexpr const char* kExitGate = "grm_finale_vitalitytower";
  static constexpr const char* kField = "obj_finale_field";
  static constexpr const char* kBack = "anm_finale_back";
  static constexpr const char* kLife = "spr_finale_life";
  static constexpr const char* kGun = "anm_finale_fishgun";
  static constexpr const char* kScott = "anm_finale_scott";
  static constexpr const char* kBook = "anm_finale_book";
  static constexpr const char* kBallsHub = "obj_finale_ballshub";
  static constexpr const char* kFireHub = "obj_finale_fireballshub";
  static constexpr const char* kFlyingBall = "spr_finale_flying_ball";
  static constexpr const char* kGameTimer = "tmr_finale_gametimer";
  static constexpr const char* kResetTimer = "tmr_finale_resetskip";
  static constexpr const char* kScottIce = "spr_vitalitytower_scott_ice";
  static constexpr const char* kMusic = "assets/levels/common/audio/audio3/aud_ho_fight_mus";
  static constexpr const char* kAfterWinMusic = "assets/levels/common/audio/audio3/aud_tarn8_24short_mus";
  static constexpr const char* kVideo = "assets/levels/level3/mg_finale/vid_frozen_scott";
  static constexpr const char* kVideoMusic = "assets/levels/level3/mg_finale/audio/aud_frozen_scott_mus";
  static constexpr const char* kBallPicture = "assets/levels/level3/mg_finale/ball_";
  static constexpr const char* kBurstPicture = "assets/levels/level3/mg_finale/anm_mg_finale";
  static constexpr int kStages = 3;
  static constexpr std::array<int, kStages> kStageWinNum{20, 25, 30};
  static constexpr double kLifeDrawoffY = 274;
  static constexpr double kLoadedBallOffsetX = -20, kLoadedBallOffsetY = -66;
  static constexpr double kFireBallSpeedCoefficient = 0.0007;
  static constexpr double kResetDelay = 0.35;
  static constexpr double kFade = 0.3;
  // Frames of a gun function: the load function's last frame shows the loaded colour.
  static constexpr int kGunFrames = 25;

  static std::string ColorName(int color);
  static std::string Ball(int id) { return "spr_finale_ball_" + std::to_string(id); }
  static std::string BurstAnim(int id) { return "anm_finale_ball_" + std::to_string(id); }
  static std::string RedStone(int s) { return "spr_finale_red_stone_" + std::to_string(s); }
  static std::string GreenStone(int s) { return "spr_finale_green_stone_" + std::to_string(s); }
  // The seven rooms the tower's dialog closed on the map, in the order the win opens them.
  static const std::array<const char*, 7>& MapRooms();

  // Whether a record read back from a save holds a stage the battle can start: stage 1 to 4,
  // skip 0 or 1. The counters and the colour are checked apart (`SoundFields`).
  static bool ValidRecord(const rt::Value& rec);
  // Whether the counters and the loaded colour of a valid record can be used as they stand.
  static bool SoundFields(const rt::Value& state);

  mg_finale();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  // The reset button: the stage starts again on an empty track.
  void Reset() override { Reset(false, false); }
  void Reset(bool for_win, bool for_next_stage);
  void Skip() override;

  void StartGame();
  // The shot at a field position.
  void FireNewBall(rt::Vec2 aim);
  void MoveBalls();

  // --- what the battle holds now
  int StageNow();
  int BurstCount() { return Field("stage_del_ball_num", 0); }
  int LastBallId() { return Field("last_ball_id", 0); }
  int LoadedColor() { return Field("loaded_ball_color", 1); }
  finale_chain& Chain() { return chain_; }
  bool Ticking() const { return ticking_; }
  bool Firing() const { return fire_flag_; }
  bool Flying() const { return fly_ball_flag_; }
  bool Resetting() const { return resetting_; }
  bool Winning() const { return busy_; }

 private:
  void StartConditions() override;
  bool Playable(const rt::Value& rec) const override { return ValidRecord(rec); }
  rt::Value& State_() { return Rec()["state"]; }
  int Field(const char* name, int fallback);
  void SetField(const char* name, int v) { State_()[name] = v; }
  void DrawScene();
  void CheckWin();
  void Win();
  void WinEnd();
  void StopTick();
  void ClearShot();
  void DeleteBallPictures();
  void FireNewBallBeg();
  void FireNewBallEnd();
  void OnFire(const rt::Pointer& p);
  // Whether the shot of colour `fired`, leaving the gun in `lead` seconds, wins the stage: the
  // chain and the flight keep fixed times, so the shot is played ahead on a copy of the chain,
  // once for each colour new balls may get.
  bool ShotWinsStage(double lead, int fired);
  // The saved mark of a shot in flight that wins the stage.
  void SetShotWins(bool on);

  // Scene helpers that treat a missing object as done.
  void Snd(const std::string& name);
  void Fade(const std::string& obj, double from, double to, rt::Callback then = {});
  void Play(const std::string& obj, const std::string& seq, bool loop, rt::Callback then = {});
  // `seq` and then `idle` looping.
  void PlayThen(const std::string& obj, const std::string& seq, const std::string& idle);
  void StopOn(const std::string& obj, const std::string& seq, int frame);

  // finale_chain::View
  int NewBallId() override;
  int DrawColor() override;
  int FiredColor() override { return fire_ball_color_; }
  std::optional<rt::Vec2> FlyingBall() override;
  void Hit() override;
  void Spawned(const finale_chain::Ball& b, rt::Vec2 at) override;
  void Moved(const finale_chain::Ball& b, rt::Vec2 from, rt::Vec2 to) override;
  void Inserted(const finale_chain::Ball& b, rt::Vec2 from, rt::Vec2 to) override;
  void Burst(const std::vector<finale_chain::Ball>& run, const std::vector<rt::Vec2>& points) override;

  finale_chain chain_;
  bool ticking_ = false;    // the chain tick is armed
  bool resetting_ = false;  // the 0.35 s of a reset, a stage change or a skip, under the lock
  bool busy_ = false;       // the win under way or done
  bool fire_flag_ = false;  // the gun's fire animation plays
  bool fly_ball_flag_ = false;
  int fire_ball_color_ = 1;
  rt::Vec2 fire_start_, fire_end_;
  double fire_len_ = 0;
};

}  // namespace game
