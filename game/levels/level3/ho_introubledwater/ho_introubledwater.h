#pragma once
// `ho_introubledwater`: the dark hidden-object scene at the spring of the source of life in
// chapter 3 ("assets/levels/level3/ho_introubledwater/mod_introubledwater"). A dark overlay and a
// light follow the pointer. Stage 1 names twelve objects; each one found uncovers a shard, which
// glides to its place in the assembled group when taken. Stage 2 counts the shards still lying
// scattered, or asks for the assembled group when none is left. The win gives the shards and opens
// the second spring's close-up in the source of life. Replayed from the extras room on "secret".
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/ho_scene.h"
#include "game/levels/common/ho_support.h"
#include "game/shared/interface/interface.h"
#include "game/shared/module.h"

namespace game {

class ho_introubledwater : public GameModule, public ho_scene {
 public:
  static constexpr const char* kPath = "assets/levels/level3/ho_introubledwater/mod_introubledwater";
  static constexpr const char* kRoom = "ho_introubledwater";
  static constexpr const char* kName = "introubledwater";
  static constexpr const char* kElement = "win_introubledwater";
  static constexpr const char* kExitRoom = "rm_sourceoflife";
  static constexpr const char* kExitGate = "introubledwater_sourceoflife";
  static constexpr const char* kSourceGate = "gho_sourceoflife_introubledwater";
  static constexpr const char* kSpring2Gate = "gzz_sourceoflife_spring2";
  static constexpr const char* kReward = "inv_shards";
  static constexpr const char* kWinPicture = "spr_introubledwater_win";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio3/aud_sourceoflife_env";
  static constexpr const char* kShardsGet = "obj_introubledwater_shards_get";
  static constexpr const char* kDark = "spr_introubledwater_dark";
  static constexpr const char* kLight = "obj_introubledwater_dark_transparent";
  static constexpr const char* kDarkTimer = "tmr_introubledwater_dark_timer";
  static constexpr const char* kShardsTask = "shards";
  static constexpr int kShards = 12;
  static constexpr int kStages = 2;
  static constexpr double kFollowTime = 0.01;
  static constexpr double kTravelPerPixel = 0.002;

  // A stage-1 row: its task and whether its object has a shadow.
  struct Task {
    const char* name;
    bool shadow;
  };
  static const std::array<Task, kShards>& Tasks();
  // A shard's scattered place and its place and angle in the assembled group.
  struct ShardPos {
    rt::Vec2 scattered, assembled;
    double angle;
  };
  static const std::array<ShardPos, kShards>& ShardsPos();
  static std::string Object(const std::string& task) { return "spr_introubledwater_" + task; }
  static std::string Shadow(const std::string& task) { return Object(task) + "_shadow"; }
  static std::string Shard(int i) { return "spr_introubledwater_shard_" + std::to_string(i); }
  static std::string ShardShadow(int i) { return Shard(i) + "_sh"; }
  static std::string ShardFly(int i) { return "obj_introubledwater_shard_fly_" + std::to_string(i); }
  // The glide of shard i to its place: 0.002 s per pixel of the way.
  static double TravelTime(int i);

  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void HoComplete() override;
  bool Stage(int k) override;

  // A press in the scene: a stage-1 object by its task name uncovering shard i, "shard" taking
  // shard i, or "shards_get" (the assembled shards).
  void ItemFound(const std::string& name, int i = 0);
  // Press and release of the light: the zoomed view stops panning while it is held.
  void light_down();
  void light_up();

  // The stage the module acts on: a shard taken counts on the panel only in stage 2.
  int stage = 1;
  // Whether the light follows the pointer now.
  bool Following() const { return following_; }

 private:
  void Pressed(const rt::Pointer& p);
  rt::Value* Record();
  int CurrentStage();
  // The record's shard table {shards not taken in stage 1, {state of shard 1 .. 12}}, looked up
  // on every use; null when it is damaged.
  rt::Value* StateTable();
  int ShardState(int i);
  void SetShardState(int i, int s);
  void MakeFields();
  // A saved record out of range, or whose shards disagree with its finds, starts the scene over.
  void CheckRecord();
  std::vector<TaskRecord> stages_task();
  void DrawScene();
  void FollowDark();
  void StopFollow();
  void TakeShard(int i);
  void CreateNewObjects();

  ho::SceneSnapshot start_, start_sh_, start_shards_sh_;
  bool following_ = false;
  bool light_held_ = false;
  bool complete_on_open_ = false;
};

}  // namespace game
