#pragma once
// The firefly herding in the guard station's gargoyle close-up ("zz_gargoyle"): once the knife
// handle stands before the gargoyle as an open bottle, three fireflies flee from the pointer and
// the player herds each into the bottle's mouth; the third caught closes the bottle. The board
// lives in the "win_gargoyle" record of "std" (the count caught, four positions, four caught
// flags), so every tick's move is saved with the profile. The tick runs only while the close-up
// is open and the puzzle plays: a win, a skip, a reset or a close takes it over or stops it, so
// nothing moves behind a closed close-up. The room module holds this table and passes on the
// close-up's hooks; the skip and reset buttons reach it as the room's puzzle "zz_gargoyle".
#include <array>
#include <string>
#include <vector>

#include "game/levels/common/minigame_table.h"
#include "game/shared/module.h"

namespace game {

class gargoyle : public minigame_table {
 public:
  static constexpr const char* kElement = "win_gargoyle";
  static constexpr const char* kName = "gargoyle";
  static constexpr const char* kZoom = "zz_gargoyle";
  static constexpr const char* kTimer = "tmr_gargoyle_timer";
  static constexpr const char* kWinAnim = "anm_gargoyle_win_game";
  static constexpr const char* kBottle = "spr_gargoyle_bottle";
  static constexpr const char* kKnife = "obj_gargoyle_firefly_game";
  static constexpr const char* kGlowworm = "assets/levels/common/audio/audio2/aud_xx_glowworm_env";
  static constexpr int kFlies = 3;
  static constexpr int kWonFrame = 72;

  // A position in the fireflies' frame (whole units, y down).
  struct P {
    int x = 0, y = 0;
    bool operator==(const P&) const = default;
  };
  static const std::array<P, 4> kStartPos;
  static const std::array<P, 4> kWinPos;
  static constexpr P kDepth{5, -23};  // every flight into or out of the bottle passes here
  static constexpr P kMouth{25, -157};
  // The fireflies' frame lies this far from the close-up's position.
  static constexpr double kFrameX = -163, kFrameY = 156;

  // `room`: the room whose handler shows the won bottle; `env`: the room's ambience.
  gargoyle(GameModule& host, std::string room, std::string env)
      : host_(host), room_(std::move(room)), env_(std::move(env)) {}

  // One tick of a free firefly at `f` with the pointer at `p`: the four push tests, the bounds
  // and the bottle's body.
  static P Push(P f, P p);
  static bool InCatchZone(P f);
  // A record read back from a save that the puzzle can play from: three entries, a count of
  // 0..3 that matches the caught flags, four whole-number positions and flags, and `skip` 0 or 1.
  static bool StateSound(const rt::Value& rec);

  // The win handler; run by the room's Init.
  void Init_Gargoyle();
  // Puts the start board in the record when it holds none, or none the puzzle can play from.
  void Load();
  // The close-up's hooks, as far as the puzzle is concerned.
  void PreOpen();
  void Open();
  void PreClose();
  // The knife handle in place: the puzzle shows its buttons and ticks from now on.
  void Begin();
  // The room is left or entered again with the close-up still open.
  void RoomClosing();
  void RoomOpened();

  void DrawScene();
  void OnTime();
  void CheckWin();
  void Win();
  void Reset() override;
  void Skip() override;

  // The board as the record holds it.
  int Caught() const;
  P Pos(int i) const;  // i = 1..4
  bool IsCaught(int i) const;
  // The knife handle placed and the puzzle not won.
  bool Running() const;
  bool Ticking() const { return phase_ == Phase::Ticking; }
  static std::string Fly(int i) { return "anm_gargoyle_firefly_" + std::to_string(i); }

 private:
  enum class Phase { Idle, Ticking, Resetting, Skipping, Winning };
  rt::Runtime& R() const { return host_.R(); }
  rt::Value* Rec() const;
  bool Won() const;
  bool Shown() const;  // the close-up is the one open
  void StartConditions();
  void SetPos(int i, P p);
  P PointerInFrame() const;
  // Stops the tick and whatever flights run; a reset or skip under way lets the input go, and
  // the board it wrote stays for the next opening.
  void Halt();
  // The tick timer armed with `fn`; false when the timer is gone.
  bool Arm(double seconds, rt::Callback fn);
  void CloseBottle();
  void Animate(const std::string& obj, std::vector<rt::Key> keys, rt::Callback end = {});
  void Sound(const std::string& name);

  GameModule& host_;
  std::string room_;
  std::string env_;
  Phase phase_ = Phase::Idle;
};

}  // namespace game
