#pragma once
// `rm_lvl2camera`: the prison cell, where chapter 2 begins ("assets/levels/level2/rm_lvl2camera/
// mod_lvl2camera"). The opening sets the chapter's first global task; the close-ups hold the loaf
// at the grate, the feathers and glass at the window and the bed with its sign, screwdriver and
// cork. The bed's symbol-swap board lives in the record "win_bed" and is checked when read back.
#include <array>
#include <string>

#include "game/levels/common/chapter_room.h"

namespace game {

class rm_lvl2camera : public chapter_room {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_lvl2camera/mod_lvl2camera";
  static constexpr const char* kRoom = "rm_lvl2camera";
  static constexpr const char* kEnv = "assets/levels/common/audio/audio2/aud_lvl2camera_env";
  static constexpr int kGlobalTask = 6;

  // The bed board: four rows of 5, 3, 5 and 3 slots holding the sixteen symbols by number.
  using Board = std::array<std::array<int, 5>, 4>;
  static constexpr std::array<int, 4> kRowSlots = {5, 3, 5, 3};
  static const Board kStartBoard;
  static const Board kWinBoard;

  rm_lvl2camera();
  void Bind(rt::Bindings& b) override;
  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

  void get_loaf() { Take("get_loaf"); }
  void get_feathers();
  void get_glass();
  void get_cork() { Take("get_cork"); }
  void get_securityguardsign2() { Take("get_securityguardsign2"); }
  void get_lvl2screwdriver();

  // Whether a record's `state` is a board of the sixteen symbols, each once, with four 0/1 flags.
  static bool BedStatePlayable(const rt::Value& state);
  rt::Value& BedRecord();

 private:
  void Init_Subroom();
  void Init_Bed();
  void InitTakes();
  void opn_lvl2camera();
  void BedStartConditions();
};

}  // namespace game
